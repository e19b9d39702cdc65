/*
 * Reads a grid configuration written as one nested WIX list and turns it into dimension names and
 * partition counts. processFile drives the work: loadFile reads the expression,
 * parseRoutingSpaceName takes off the optional name, and the first element of what follows selects
 * the plain form (parsePartitions) or the subspace form (parseSubspace, then
 * parseSubspacePartitions). In the subspace form the dimensions and default counts must be in
 * place before single subspaces can override them. Many bad entries are logged and skipped, so a
 * false result can still leave a partly filled model.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

using namespace QORRti;

namespace {

// Only a cons cell passes, so a null object fails, and car and cdr may be called once this holds.
// Loops over cdr use it as their end test.
bool isList(DtlObjPtr const& x) { return !x.isNull() && x->tag() == DtlConsTag; }
bool isSymbol(DtlObjPtr const& x) { return !x.isNull() && x->tag() == DtlSymbolTag; }
bool isNumber(DtlObjPtr const& x) { return !x.isNull() && (x->tag() == DtlFixnumTag || x->tag() == DtlFlonumTag); }

// Floating values are truncated; values beyond the int range are clamped so nothing overflows.
int numberValue(DtlObjPtr const& x) {
  // The caller must have checked isNumber first, since x is dereferenced without a null test.
  if (x->tag() == DtlFixnumTag) return x->fixnum();
  double v = x->flonum();
  // NaN fails both range comparisons below, and converting it to int is undefined.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  // Truncation goes toward zero: 2.9 gives 2, and 0.5 gives 0, which the partition count checks
  // then refuse.
  return static_cast<int>(v);
}

DtString symbolText(DtlObjPtr const& x) { return DtString(x->pname()); }

// Counts the elements of a proper list; a dotted tail is not counted.
int listLength(DtlObjPtr x) {
  int n = 0;
  while (isList(x)) {
    ++n;
    x = x->cdr();
  }
  return n;
}

// The index starts at 0. Past the end the result is a null object, which isList, isSymbol and
// isNumber all reject, so callers can test the result directly.
DtlObjPtr nth(DtlObjPtr x, int index) {
  while (index-- > 0 && isList(x)) x = x->cdr();
  return isList(x) ? x->car() : DtlObjPtr();
}

// The full unsigned 64-bit range, which print divides by a count to show the width of one
// partition: a count of 4 gives 4611686018427387903.
constexpr std::uint64_t theMaxWidth = 18446744073709551615ULL;

}  // namespace

DtFixedGridConfiguration::DtFixedGridConfiguration()
    : myExpression(0),
      myEmpty(true),
      myRoutingSpaceName("HlaGlobalSpace"),
      mySubspaceCount(1),
      myDefaultPartitionCount(1) {}

// Only the parsed results are copied. The new object has no expression or environment and counts
// as having nothing loaded.
DtFixedGridConfiguration::DtFixedGridConfiguration(DtFixedGridConfiguration const& other)
    : myExpression(0), myEmpty(true), mySubspaceCount(1), myDefaultPartitionCount(1) {
  copyModel(other);
}

DtFixedGridConfiguration& DtFixedGridConfiguration::operator=(DtFixedGridConfiguration const& other) {
  if (this != &other) {
    myEnvironment.reset();
    myExpression = DtlObjPtr(0);
    copyModel(other);
  }
  return *this;
}

DtFixedGridConfiguration::~DtFixedGridConfiguration() {
  myExpression = DtlObjPtr();
  myEnvironment.reset();
}

void DtFixedGridConfiguration::copyModel(DtFixedGridConfiguration const& other) {
  myFileName = other.myFileName;
  myRoutingSpaceName = other.myRoutingSpaceName;
  mySubspaceDimensionName = other.mySubspaceDimensionName;
  mySubspaceCount = other.mySubspaceCount;
  myDefaultPartitionCount = other.myDefaultPartitionCount;
  myDimensions = other.myDimensions;
  myDimensionIndex = other.myDimensionIndex;
  myGridPartitions = other.myGridPartitions;
}

DtString const& DtFixedGridConfiguration::routingSpaceName() const { return myRoutingSpaceName; }
DtString const& DtFixedGridConfiguration::subspaceDimensionName() const { return mySubspaceDimensionName; }
std::vector<DtString> const& DtFixedGridConfiguration::dimensions() const { return myDimensions; }
std::vector<DtFixedGridConfiguration::DtGridPartition> const& DtFixedGridConfiguration::gridPartition() const {
  return myGridPartitions;
}

// Returns -1 for an unknown name. The map behind it is filled by parseSubspace.
int DtFixedGridConfiguration::dimensionIndex(DtString const& name) const {
  auto it = myDimensionIndex.find(name);
  return it == myDimensionIndex.end() ? -1 : it->second;
}

// Forgets the loaded file and its expression but leaves the parsed names, dimensions and
// partitions, so a load that fails early does not disturb them.
void DtFixedGridConfiguration::clear() {
  myExpression = DtlObjPtr(0);
  myEnvironment.reset();
  myFileName = "";
  myEmpty = true;
}

// True means that the file could be read, even if it held no expression; processFile tells that
// case apart through myEmpty.
bool DtFixedGridConfiguration::loadFile(DtFilename const& fileName) {
  clear();
  DtFilename located;
  if (!DtLocateConfigFile(fileName, located)) {
    DtInfo << "Could not locate DDM Fixed Grid Configuration file " << fileName << std::endl;
    return false;
  }
  myFileName = located;
  FILE* file = std::fopen(located.c_str(), "r");
  if (file == nullptr) {
    DtInfo << "Could not open DDM Fixed Grid Configuration file " << located << std::endl;
    return false;
  }
  // There is no return inside the try block, so fclose below is reached after a good read and
  // after a DtException alike. The stream goes out of scope before the file is closed.
  bool read = false;
  try {
    myEnvironment.reset(new DtWixEnvironment());
    DtlFileInputStream stream(file);
    DtlObjPtr expression = DtcRead(&stream, myEnvironment->env());
    // The end of input is recognised by comparing the result with the interned symbol eof.
    myEmpty = DtcEq(expression, DtcIntern("eof", myEnvironment->env()));
    myExpression = expression;
    read = true;
  } catch (DtException const&) {
    myExpression = DtlObjPtr(0);
    myEnvironment.reset();
    DtInfo << "Error loading DDM Fixed Grid Configuration file " << located << std::endl;
  }
  std::fclose(file);
  return read;
}

// Accepts (name ((dimension count) ...)) or (name (symbol dimension count (dimensions) [default]
// (partitions))), where the leading name may be left out. The text of the symbol that opens the
// second form is not checked, only its type.
bool DtFixedGridConfiguration::processFile(DtFilename const& fileName) {
  if (!loadFile(fileName)) return false;
  DtVerbose << "Loading DDM Fixed Grid Configuration " << myFileName << std::endl;
  if (myEmpty) {
    DtInfo << "File appears to be empty\n";
    return false;
  }
  if (!isList(myExpression)) {
    DtInfo << "Invalid configuration: expecting initial WIX list\n";
    return false;
  }
  DtlObjPtr body = parseRoutingSpaceName(myExpression);
  if (!isList(body)) {
    DtInfo << "Invalid configuration: expecting secondary WIX list\n";
    return false;
  }
  DtlObjPtr first = body->car();
  if (isList(first)) return parsePartitions(body);
  if (isSymbol(first)) {
    DtlObjPtr partitions = parseSubspace(body->cdr());
    if (!isList(partitions)) {
      DtInfo << "Invalid configuration: expecting partitions WIX list\n";
      return false;
    }
    return parseSubspacePartitions(partitions);
  }
  DtInfo << "Invalid configuration: expecting Partitions.\n";
  return false;
}

// Needs a non-empty list. It returns the single element after the name, not the rest of the list:
// (s ((x 4))) yields ((x 4)), and without a name the first element itself is returned.
DtlObjPtr DtFixedGridConfiguration::parseRoutingSpaceName(DtlObjPtr expression) {
  // Set first, so a file without a name gets the default and not the name from an earlier load.
  myRoutingSpaceName = "HlaGlobalSpace";
  DtlObjPtr rest = expression;
  if (isSymbol(rest->car())) {
    myRoutingSpaceName = symbolText(rest->car());
    rest = rest->cdr();
  }
  return isList(rest) ? rest->car() : DtlObjPtr();
}

bool DtFixedGridConfiguration::parsePartitions(DtlObjPtr partitions) {
  if (!isList(partitions)) {
    DtInfo << "Empty partitions list.\n";
    return false;
  }
  // Only a malformed pair makes the result false; a duplicate or a count of 0 or less is logged
  // and skipped without failing the load.
  bool ok = true;
  // The plain form has one unnamed partition that holds every count.
  myGridPartitions.assign(1, DtGridPartition());
  mySubspaceCount = 1;
  std::set<DtString> seen;
  for (DtlObjPtr rest = partitions; isList(rest); rest = rest->cdr()) {
    DtlObjPtr pair = rest->car();
    if (!isList(pair) || listLength(pair) != 2 || !isSymbol(nth(pair, 0)) || !isNumber(nth(pair, 1))) {
      DtInfo << "Invalid dimension partition.\n";
      ok = false;
      continue;
    }
    DtString name = symbolText(nth(pair, 0));
    int count = numberValue(nth(pair, 1));
    // The name is recorded before its count is checked, so (x 0) followed by (x 4) drops both: the
    // first for its count, the second as a duplicate.
    if (!seen.insert(name).second) {
      DtInfo << "Duplicate dimension " << name << " ignored.\n";
      continue;
    }
    if (count <= 0) {
      // Negative counts would wrap to huge unsigned values; they are refused like zero.
      DtInfo << "Invalid dimension partition " << name << ". Value must be greater than 0.\n";
      continue;
    }
    // Name and count are added together after all checks, so a refused pair adds to neither list.
    myDimensions.push_back(name);
    myGridPartitions[0].myPartitions.push_back(static_cast<unsigned int>(count));
  }
  return ok;
}

// Takes the list after the opening symbol, stores the header values and returns the partitions
// list still to be parsed. A null or non-list result makes processFile report the failure.
DtlObjPtr DtFixedGridConfiguration::parseSubspace(DtlObjPtr subspace) {
  if (!isList(subspace)) return subspace;
  int length = listLength(subspace);
  // Four elements are the form without a default count, five the form with one.
  if (length < 4 || length > 5) {
    DtInfo << "Incorrect number of subspace parameters " << length << std::endl;
    return DtlObjPtr();
  }
  DtlObjPtr dimension = nth(subspace, 0);
  DtlObjPtr count = nth(subspace, 1);
  DtlObjPtr dimensionList = nth(subspace, 2);
  if (!isSymbol(dimension) || !isNumber(count) || !isList(dimensionList)) {
    DtInfo << "Incorrect type of subspace parameters: expecting (symbol number list [number] list)\n";
    return DtlObjPtr();
  }
  int subspaces = numberValue(count);
  // A count of 0 passes; it creates no partitions, so every index given later is refused.
  if (subspaces < 0 || subspaces > theMaxSubspaces) {
    DtInfo << "Incorrect subspace count " << subspaces << "; expecting 0 to " << theMaxSubspaces << std::endl;
    return DtlObjPtr();
  }
  // The subspace fields and dimensions are first changed here, after the checks above, so a
  // refused header leaves them as they were.
  mySubspaceDimensionName = symbolText(dimension);
  mySubspaceCount = subspaces;
  myDefaultPartitionCount = 1;
  // Has to run before the index map and the blank partition below, which both take their size from
  // myDimensions.
  parseDimensions(dimensionList);
  DtlObjPtr fourth = nth(subspace, 3);
  DtlObjPtr partitions;
  if (isNumber(fourth)) {
    int defaultCount = numberValue(fourth);
    // A count of 0 or less would give every dimension no partition, or wrap to a huge unsigned count.
    if (defaultCount <= 0) {
      DtInfo << "Default partition count must be greater than 0; using 1.\n";
      defaultCount = 1;
    }
    myDefaultPartitionCount = defaultCount;
    // With only four elements and a number in fourth place this is null, and processFile then
    // reports the missing list.
    partitions = nth(subspace, 4);
  } else {
    partitions = fourth;
  }
  myDimensionIndex.clear();
  for (std::size_t i = 0; i < myDimensions.size(); ++i) myDimensionIndex[myDimensions[i]] = static_cast<int>(i);
  DtGridPartition blank;
  // With dimensions (x y) and a default of 2, each subspace starts as {2, 2}; an entry (0 (a (x
  // 8))) later makes subspace 0 {8, 2}.
  blank.myPartitions.assign(myDimensions.size(), static_cast<unsigned int>(myDefaultPartitionCount));
  // Replacing all the partitions also empties their names, which parseSubspacePartitions uses to
  // tell whether a subspace is already defined.
  myGridPartitions.assign(static_cast<std::size_t>(mySubspaceCount), blank);
  return partitions;
}

// Items that are not symbols, duplicates and those over the limit are logged and left out, without
// failing the load.
void DtFixedGridConfiguration::parseDimensions(DtlObjPtr dimensions) {
  myDimensions.clear();
  std::set<DtString> seen;
  for (DtlObjPtr rest = dimensions; isList(rest); rest = rest->cdr()) {
    DtlObjPtr item = rest->car();
    if (!isSymbol(item)) {
      DtInfo << "Bad dimension: expecting symbol\n";
      continue;
    }
    DtString name = symbolText(item);
    if (!seen.insert(name).second) {
      DtInfo << "Duplicate dimension " << name << " ignored.\n";
      continue;
    }
    // Every subspace gets a count per dimension: bounded here, a few bytes of file would ask for subspaces times
    // dimensions counts.
    if (static_cast<int>(myDimensions.size()) >= theMaxDimensions) {
      DtInfo << "Bad dimension: too many dimensions\n";
      continue;
    }
    myDimensions.push_back(name);
  }
}

// Each entry has the form (index (name (dimension count) ...)). Subspaces without an entry keep
// the default counts and an empty name.
bool DtFixedGridConfiguration::parseSubspacePartitions(DtlObjPtr partitions) {
  if (!isList(partitions)) {
    DtInfo << "Empty subspace partitions list.\n";
    return false;
  }
  // A bad entry makes the result false, but the entries after it are still applied.
  bool ok = true;
  std::set<DtString> used;
  for (DtlObjPtr rest = partitions; isList(rest); rest = rest->cdr()) {
    DtlObjPtr entry = rest->car();
    if (!isList(entry) || listLength(entry) != 2 || !isNumber(nth(entry, 0)) || !isList(nth(entry, 1))) {
      DtInfo << "Invalid subspace partition parameter\n";
      ok = false;
      continue;
    }
    int index = numberValue(nth(entry, 0));
    // The index is checked as an int, before the cast to size_t would turn a negative value into a
    // huge one.
    if (index < 0 || index >= mySubspaceCount || index >= static_cast<int>(myGridPartitions.size())) {
      DtInfo << "Partition has invalid index " << index << " that exceeds number of partitions " << mySubspaceCount
             << std::endl;
      ok = false;
      continue;
    }
    DtlObjPtr inner = nth(entry, 1);
    if (!isSymbol(inner->car())) {
      DtInfo << "Invalid partition parameters for subspace " << index << std::endl;
      ok = false;
      continue;
    }
    DtString name = symbolText(inner->car());
    DtGridPartition& partition = myGridPartitions[static_cast<std::size_t>(index)];
    // A non-empty name marks the subspace as taken, so the first definition of an index stays and
    // later ones are refused.
    if (!partition.myName.isEmpty()) {
      DtInfo << "Partition with name " << name << " specifies index of " << index
             << " that has already been defined with name " << partition.myName << std::endl;
      ok = false;
      continue;
    }
    partition.myName = name;
    // Two subspaces may share a name; this is only logged.
    if (!used.insert(name).second) DtInfo << "Partition name " << name << " reused in partition " << index << std::endl;
    for (DtlObjPtr dims = inner->cdr(); isList(dims); dims = dims->cdr()) {
      DtlObjPtr pair = dims->car();
      if (!isList(pair) || listLength(pair) != 2 || !isSymbol(nth(pair, 0)) || !isNumber(nth(pair, 1))) {
        DtInfo << "Invalid subspace dimension parameter for " << name << "\n";
        ok = false;
        continue;
      }
      DtString dimension = symbolText(nth(pair, 0));
      int position = dimensionIndex(dimension);
      if (position < 0 || position >= static_cast<int>(partition.myPartitions.size())) {
        DtInfo << "Unknown dimension " << dimension << " found in partition " << name << std::endl;
        ok = false;
        continue;
      }
      int count = numberValue(nth(pair, 1));
      // Nothing is written here: the count keeps its present value, which is the default unless an
      // earlier pair in this entry changed it.
      if (count <= 0) {
        DtInfo << "Dimension partitions must be greater than 0.\n";
        DtInfo << "Setting partitions to default for dimension " << dimension << " in subspace " << name << std::endl;
        continue;
      }
      // If a dimension is listed twice with valid counts, the later one replaces the earlier.
      partition.myPartitions[static_cast<std::size_t>(position)] = static_cast<unsigned int>(count);
    }
  }
  return ok;
}

void DtFixedGridConfiguration::print() const {
  DtDebug << "Fixed Grid Configuration " << myFileName << std::endl;
  if (myRoutingSpaceName.isEmpty()) {
    DtDebug << "Routing space not defined\n";
  } else {
    DtDebug << "Routing space name     : " << myRoutingSpaceName << std::endl;
  }
  if (mySubspaceDimensionName.isEmpty()) {
    DtDebug << "Subspace not defined\n";
  } else {
    DtDebug << "Subspace dimension     : " << mySubspaceDimensionName << std::endl;
    DtDebug << "Partition size         : " << mySubspaceCount;
    // Leaves out the width for a single subspace and avoids dividing by zero when the count is 0.
    if (mySubspaceCount > 1) DtDebug << "(" << theMaxWidth / static_cast<std::uint64_t>(mySubspaceCount) << ")";
    DtDebug << std::endl;
    DtDebug << "Default partition size : " << myDefaultPartitionCount << std::endl;
  }
  DtDebug << "Number dimensions      : " << myDimensions.size() << std::endl;
  DtDebug << "Dimensions             : ";
  for (DtString const& d : myDimensions) DtDebug << d << " ";
  DtDebug << std::endl;
  DtDebug << "Subspace partitions    : " << myGridPartitions.size() << std::endl;
  DtDebug << "Index Name NumberPartitions(PartitionWidth) ...\n";
  for (std::size_t i = 0; i < myGridPartitions.size(); ++i) {
    DtGridPartition const& p = myGridPartitions[i];
    char head[64];
    std::snprintf(head, sizeof head, "%3d ", static_cast<int>(i));
    DtDebug << head;
    std::string name(p.myName.c_str());
    // Pads short names to 32 columns so the counts line up; longer names are printed whole.
    if (name.size() < 32) name.append(32 - name.size(), ' ');
    DtDebug << name << " ";
    for (unsigned int count : p.myPartitions) {
      char cell[64];
      std::snprintf(cell, sizeof cell, "%3u", count);
      DtDebug << cell;
      // Widths appear only when there are several subspaces, and the test on count guards the
      // division: a count of 3 prints 6148914691236517205.
      if (mySubspaceCount > 1 && count > 0) {
        std::snprintf(cell, sizeof cell, "(%10" PRIu64 ") ", theMaxWidth / count);
        DtDebug << cell;
      }
    }
    DtDebug << std::endl;
  }
}

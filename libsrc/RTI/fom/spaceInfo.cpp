/*
 * Keeps the dimensions of one space in an ordered list in which a dimension's handle is its index.
 * addDim does the main work: it picks a place for the new dimension, inserts it, renumbers those
 * behind it and adjusts the two remembered positions, the first MOM dimension and the default one.
 * Ordinary dimensions normally come first, then the MOM's, then the default. myDimensionHandles
 * repeats the handles as a set and is rebuilt when the list is renumbered or copied. Build macros
 * select the naming and placing rules of the HLA generation.
 */
#include "spaceInfo.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <cstring>
#include <limits>

#include "lrcGeneration.h"

using QORRti::DtString;

#if defined(QOR_LRC_1516)
// The MOM dimensions of a 1516-2000 FDD.
char const* const DtSpaceInfo::theServiceGroupName = "ServiceGroup";
char const* const DtSpaceInfo::theFederateName = "Federate";
#else
char const* const DtSpaceInfo::theServiceGroupName = "HLAserviceGroup";
char const* const DtSpaceInfo::theFederateName = "HLAfederate";
#endif
char const* const DtSpaceInfo::theDefaultDimName = "HLAdefaultDim";

namespace {
std::uint64_t const theMax = std::numeric_limits<std::uint64_t>::max();
// The answer of dimHandle for an unknown name; it keeps this 32-bit value even where unsigned long
// is 64 bits wide.
unsigned long const theNotFound = 4294967295UL;
}  // namespace

DtDimInfo::DtDimInfo() : myHandle(0), myMaxBound(theMax), myLowerBound(0), myUpperBound(theMax), myExcluded(true) {}

// The bounds come as lower, upper, max, while addDim takes max, lower, upper; the types are the
// same, so the compiler does not catch a mix-up.
DtDimInfo::DtDimInfo(char const* name, std::uint64_t handle, bool excluded, DtString const& normalization,
                     std::uint64_t lower, std::uint64_t upper, std::uint64_t max)
    : myName(name),
      myHandle(handle),
      myMaxBound(max),
      myLowerBound(lower),
      myUpperBound(upper),
      myExcluded(excluded),
      myNormalization(normalization) {}

void DtDimInfo::setName(char const* name) {
  if (name) myName = name;
}

void DtDimInfo::print() const {
  QORRti::DtInfo("-  (%03d)%s max: %lu lower: %lu upper: %lu excluded: %s %s\n", static_cast<int>(myHandle),
                 myName.c_str(), static_cast<unsigned long>(myMaxBound), static_cast<unsigned long>(myLowerBound),
                 static_cast<unsigned long>(myUpperBound), myExcluded ? "true" : "false", myNormalization.c_str());
}

DtSpaceInfo::DtSpaceInfo() : DtSpaceInfo("", 0) {}

// A position of -1 means that the space has no such dimension yet. The two reference dimensions
// are patterns for checkMomDimensionSpec and are not in the list.
DtSpaceInfo::DtSpaceInfo(char const* name, std::int64_t handle)
    : myName(name),
      myHandle(handle),
      myFirstMomDimension(-1),
      myDefaultDimension(-1),
      myServiceGroupReference(theServiceGroupName, 0, true, "Normalize Service Group service", 0, 1, 7),
      myFederateReference(theFederateName, 0, true, "Normalize Federate Handle service", 0, theMax, theMax) {}

DtSpaceInfo::DtSpaceInfo(DtSpaceInfo const& o)
    : myName(o.myName),
      myHandle(o.myHandle),
      myFirstMomDimension(o.myFirstMomDimension),
      myDefaultDimension(o.myDefaultDimension),
      myDimensions(o.myDimensions),
      myServiceGroupReference(o.myServiceGroupReference),
      myFederateReference(o.myFederateReference) {
  rebuildHandles();
}

// The reference dimensions are not assigned, since every space is built with the same ones.
DtSpaceInfo& DtSpaceInfo::operator=(DtSpaceInfo const& o) {
  if (this == &o) return *this;
  myName = o.myName;
  myHandle = o.myHandle;
  myFirstMomDimension = o.myFirstMomDimension;
  myDefaultDimension = o.myDefaultDimension;
  myDimensions = o.myDimensions;
  rebuildHandles();
  return *this;
}

void DtSpaceInfo::rebuildHandles() {
  myDimensionHandles.clear();
  for (DtDimInfo const& d : myDimensions) myDimensionHandles.insert(d.handle());
}

#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
// Any definition of the MOM dimensions is taken here: a 1516-2000 FDD's MOM dimensions are checked once the whole
// FDD is read (under strict checking), and an HLA 1.3 FED file has no built-in definition of them to keep.
void DtSpaceInfo::checkMomDimensionSpec(char const*, bool, DtString const&, std::uint64_t, std::uint64_t,
                                        std::uint64_t) const {}
#else
// Runs before addDim changes anything, so a throw leaves the space as it was. Other names pass
// unchecked.
void DtSpaceInfo::checkMomDimensionSpec(char const* name, bool excluded, DtString const& normalization,
                                        std::uint64_t maxBound, std::uint64_t, std::uint64_t) const {
  if (std::strcmp(name, theServiceGroupName) == 0) {
    if (excluded != myServiceGroupReference.excluded() || maxBound != myServiceGroupReference.maxBound() ||
        normalization != myServiceGroupReference.normalization()) {
      throw QORApi::ErrorReadingFDD(L"Invalid HLAserviceGroup specification");
    }
  } else if (std::strcmp(name, theFederateName) == 0) {
    // The maximum bound is not compared here, unlike the service group's, so an FDD may give its
    // own.
    if (excluded != myFederateReference.excluded() || normalization != myFederateReference.normalization()) {
      throw QORApi::ErrorReadingFDD(L"Invalid HLAfederate specification");
    }
  }
}
#endif

// With ordered, a dimension goes to its alphabetical place within its group, and an equal name met
// on the way makes it a duplicate, which is ignored. Without it, the list's names are not compared
// and the dimension is appended.
void DtSpaceInfo::addDim(char const* name, bool interop, bool ordered, bool excluded, DtString const& normalization,
                         std::uint64_t maxBound, std::uint64_t lowerBound, std::uint64_t upperBound, bool merging) {
  if (name == nullptr) return;
  checkMomDimensionSpec(name, excluded, normalization, maxBound, lowerBound, upperBound);
  std::int32_t count = static_cast<std::int32_t>(myDimensions.size());
  std::int32_t searchStart = 0;
  std::int32_t searchEnd = count;
#if defined(QOR_LRC_1516)
  // A 1516-2000 space places its default and MOM dimensions whatever the interoperability flag says.
  bool const named = true;
#else
  bool const named = interop;
#endif
#if defined(QOR_LRC_13)
  // An HLA 1.3 space keeps its default dimension last whatever the interoperability flag says, and places
  // dimensions named like the MOM's by name like any other: a FED file has no MOM dimensions of its own.
  bool isDefault = std::strcmp(name, theDefaultDimName) == 0;
  bool isMom = false;
  (void)named;
#else
  bool isDefault = named && std::strcmp(name, theDefaultDimName) == 0;
  bool isMom = named && (std::strcmp(name, theServiceGroupName) == 0 || std::strcmp(name, theFederateName) == 0);
#endif
  if (isMom) {
    // The MOM group reaches from its first member to the default dimension or the end of the list.
    // In an ordered [A, B, default] the first MOM dimension searches the empty range at 2, is
    // inserted there and pushes the default to 3.
    if (myDefaultDimension >= 0) searchEnd = myDefaultDimension;
    if (myFirstMomDimension < 0) myFirstMomDimension = searchEnd;
    searchStart = myFirstMomDimension;
  } else if (isDefault) {
    if (myDefaultDimension >= 0) {
      QORRti::DtVerbose("Warning: attempted to add duplicate dimension %s to space %s\n", name, myName.c_str());
      return;
    }
    // The default goes to the end: its empty search range makes position equal count, which leads
    // to the append below.
    myDefaultDimension = count;
    searchStart = count;
  } else if (merging && interop) {
    // A merge searches the full list, so the MOM and default dimensions do not bound the place.
    searchEnd = count;
  } else {
    // Ordinary dimensions stay before the MOM group or, without one, before the default. In an
    // ordered [A, C, default], B stops at C and takes index 1, and C and the default become 2 and
    // 3.
    searchEnd = myFirstMomDimension >= 0 ? myFirstMomDimension : (myDefaultDimension >= 0 ? myDefaultDimension : count);
  }
  std::int32_t position = searchEnd;
  if (ordered) {
    for (std::int32_t i = searchStart; i < searchEnd; ++i) {
      int cmp = std::strcmp(name, myDimensions[i].name().c_str());
      if (cmp == 0) {
        QORRti::DtVerbose("Warning: attempted to add duplicate dimension %s to space %s\n", name, myName.c_str());
        return;
      }
      if (cmp < 0) {
        position = i;
        break;
      }
    }
  }
  DtDimInfo* added;
  if (ordered && position < count) {
    myDimensions.insert(myDimensions.begin() + position,
                        DtDimInfo(name, static_cast<std::uint64_t>(position), excluded, "", 0, theMax, theMax));
#if defined(QOR_LRC_1516)
    // A 1516-2000 space compares its positions unsigned: an unset one (-1) lies past every insertion point and
    // becomes 0 at the first insertion.
    std::uint32_t const at = static_cast<std::uint32_t>(position);
    if (!isMom && static_cast<std::uint32_t>(myFirstMomDimension) >= at) ++myFirstMomDimension;
    if (static_cast<std::uint32_t>(myDefaultDimension) >= at) ++myDefaultDimension;
#else
    // A MOM dimension lands at or behind the start of its group, so that start stays put:
    // HLAfederate inserted at 2 before HLAserviceGroup leaves the group beginning at 2.
    if (myFirstMomDimension != -1 && myFirstMomDimension >= position && !isMom) ++myFirstMomDimension;
    if (myDefaultDimension != -1 && myDefaultDimension >= position && !isDefault) ++myDefaultDimension;
#endif
    // The dimensions behind the new one have shifted, and dimByHandle relies on handle and index
    // being equal.
    for (std::size_t i = static_cast<std::size_t>(position); i < myDimensions.size(); ++i) myDimensions[i].setHandle(i);
    rebuildHandles();
    // Taken after the insertion, which may move the elements.
    added = &myDimensions[static_cast<std::size_t>(position)];
  } else {
    myDimensions.emplace_back(name, static_cast<std::uint64_t>(count), excluded, "", 0, theMax, theMax);
    myDimensionHandles.insert(static_cast<std::uint64_t>(count));
    added = &myDimensions.back();
  }
  // Both branches create the dimension with the full range; its real bounds are set here.
  added->setUpperBound(upperBound);
  added->setLowerBound(lowerBound);
  added->setMaxBound(maxBound);
  added->setExcluded(excluded);
  added->setNormalization(normalization);
}

bool DtSpaceInfo::isName(char const* name) const { return name != nullptr && myName.caseCompare(name); }

// The last match wins when several dimensions answer to the name. The pointer leads into the list,
// so the next addDim may invalidate it.
DtDimInfo const* DtSpaceInfo::dimByName(char const* name) const {
  if (name == nullptr) return nullptr;
  DtDimInfo const* found = nullptr;
  for (DtDimInfo const& d : myDimensions) {
    if (d.isName(name)) found = &d;
  }
  return found;
}

DtDimInfo* DtSpaceInfo::dimByName(char const* name) {
  return const_cast<DtDimInfo*>(static_cast<DtSpaceInfo const*>(this)->dimByName(name));
}

DtDimInfo const* DtSpaceInfo::dimByHandle(unsigned long handle) const {
  return handle < myDimensions.size() ? &myDimensions[handle] : nullptr;
}

DtDimInfo* DtSpaceInfo::dimByHandle(unsigned long handle) {
  return handle < myDimensions.size() ? &myDimensions[handle] : nullptr;
}

unsigned long DtSpaceInfo::dimHandle(char const* name) const {
  DtDimInfo const* d = dimByName(name);
  return d ? d->handle() : theNotFound;
}

// Null for an unknown handle, where dimHandle answers an unknown name with theNotFound.
char const* DtSpaceInfo::dimName(unsigned long handle) const {
  DtDimInfo const* d = dimByHandle(handle);
  return d ? d->name().c_str() : nullptr;
}

void DtSpaceInfo::print() const {
  QORRti::DtInfo("+ (%03d)%s %d dims\n", static_cast<int>(myHandle), myName.c_str(),
                 static_cast<int>(myDimensions.size()));
  for (DtDimInfo const& d : myDimensions) d.print();
}

bool DtSpaceInfo::operator==(DtSpaceInfo const& o) const {
  if (myName != o.myName || myHandle != o.myHandle) return false;
  if (myDimensions.size() < o.myDimensions.size()) return false;
  for (std::size_t i = 0; i < o.myDimensions.size(); ++i) {
    if (!(o.myDimensions[i] == myDimensions[i])) return false;
  }
  return true;
}

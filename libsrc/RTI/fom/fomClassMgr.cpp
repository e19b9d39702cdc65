/*
 * Holds the class tables of an object model: one vector of owned records for object classes and
 * one for interaction classes, where a record's handle equals its position. A name index beside
 * each vector answers lookups by class name, and null entries in a vector are reserved handles. A
 * class is normally inserted in name order, with the management classes kept as a block at the
 * end, so handles can shift while a model is loading. A merge or the backwards-compatible order
 * appends instead. A bulk read puts records at the end of their block and sorts once when the
 * outermost read ends. The model type has to be set before classes are added, since it decides the
 * sort block, the privilege attribute's name and how names are looked up.
 */
#include "fomClassMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "classNameRules.h"
#if defined(QOR_LRC_13)
// The engine's MOM names its classes as the 1516-2010 MOM does; the HLA 1.3 FED file has their HLA 1.3 names.
#include "momNames13.h"
// Assigns to the variable passed as name, so the lines after the macro work with the HLA 1.3 name.
#define QOR_MOM_NAME(name, cls) name = DtMomName13(name, cls)
#else
// Here the arguments disappear and the name is used as the caller gave it.
#define QOR_MOM_NAME(name, cls) (void)0
#endif
using QORRti::DtString;

// While this is null, create builds a plain DtFomClassMgr.
DtFomClassMgr::DtCreatorFunction DtFomClassMgr::theCreator = nullptr;

namespace {
std::uint64_t const theMax64 = std::numeric_limits<std::uint64_t>::max();

// For a rooted record name the key below the root decides the match with every name that isName accepts (the
// prefix tests there are case-sensitive, as here); an unrooted record is checked with isName itself.
std::string_view objectKey(char const* name, bool& rooted) { return DtNameBelowRoot(name, theObjectRoots, rooted); }
// The view points into the caller's text and lives no longer than it. "HLAinteractionRoot.A.B",
// "InteractionRoot.A.B" and "A.B" all give the key "A.B", the first two with rooted true and the
// last with rooted false.
std::string_view interactionKey(char const* name, bool& rooted) {
  return DtNameBelowRoot(name, theInteractionRoots, rooted);
}

// The MOM block of HLA 1.3 and IEEE 1516-2000 FOMs: the component below the root is the manager's.
bool isMomClass(char const* name, QORRti::DtFomType type) {
  DtString rest(name);
  if (!rest.snipFront('.')) return false;
  rest.snipBack('.', true);
  // The component counts only together with its own model type: "Manager" in an HLA 1.3 model,
  // "HLAmanager" in an IEEE 1516-2000 one. For another type the answer is no, so sortedRange opens
  // no block and the management classes are sorted among the rest.
  return (type == QORRti::DtFomType13 && rest == "Manager") || (type == QORRti::DtFomType1516 && rest == "HLAmanager");
}

// Cuts each wide character down to one char. ASCII text passes unchanged; characters beyond the
// range of char do not survive.
DtString narrow(std::wstring const& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c);
  return DtString(out);
}

// Where a sorted class insertion searches: the MOM block of HLA 1.3 and 1516-2000 FOMs stays at the end, so
// MOM classes search the block and the others the classes before it (moving the block up by one).
struct SortedRange {
  // The range is half open: first is included, end is not.
  std::size_t first;
  std::size_t end;
  // True when sortedRange has already advanced the caller's firstMom. A caller that then inserts
  // nothing must take one off again.
  bool movedMomBlock;
};

// With 10 records and firstMom 7, an ordinary class gets [0, 7) and firstMom becomes 8, because
// its insertion will push the block up by one. A management class gets [7, 10) and firstMom stays
// 7.
SortedRange sortedRange(char const* name, QORRti::DtFomType type, std::size_t size, std::int32_t& firstMom) {
  SortedRange range{0, size, false};
  if (isMomClass(name, type)) {
    // The first management class opens the block at the current end. With 10 records firstMom
    // becomes 10 and the range is [10, 10), which is empty, so callers must cope with an empty
    // range.
    if (firstMom < 0) firstMom = static_cast<std::int32_t>(size);
    range.first = static_cast<std::size_t>(firstMom);
  } else if (firstMom >= 0) {
    range.end = static_cast<std::size_t>(firstMom);
    // Counted before the insertion happens, which is why the duplicate branches of the callers
    // count it back.
    ++firstMom;
    range.movedMomBlock = true;
  }
  return range;
}

// Puts the record at the position (appending at the end) and renumbers the records behind it.
template <class Record>
void placeRecord(std::vector<Record*>& records, std::size_t position, Record* record) {
  // Inserting at 2 among 5 records moves the old records 2 to 4 to 3 to 5, and all of them, with
  // the new one, get their new handles. Handles read before the call may therefore name another
  // class afterwards.
  if (position < records.size()) {
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(position), record);
    for (std::size_t i = position; i < records.size(); ++i) {
      // A null entry is a reserved handle and has no record to number.
      if (records[i]) records[i]->setHandle(i);
    }
  } else {
    // Nothing moves here, so the record must already carry the old size of the vector as its
    // handle.
    records.push_back(record);
  }
}

template <class Record>
bool namePresent(std::vector<Record*> const& records, char const* name, std::size_t first, std::size_t end) {
  // An end of 0 stands for the whole vector, so an empty range at the front cannot be expressed
  // here; callers have to rule it out first.
  if (end == 0) end = records.size();
  for (std::size_t i = first; i < end && i < records.size(); ++i) {
    if (records[i] && std::strcmp(records[i]->name().c_str(), name) == 0) return true;
  }
  return false;
}

// Finds the first place in the range whose name is not below the given one, comparing bytes. With
// the names A, C and E in [0, 3), D gives 2 and F gives 3. The range must already be in order for
// the insertion to keep it so.
template <class Record>
std::size_t namePosition(std::vector<Record*> const& records, char const* name, std::size_t first, std::size_t end) {
  if (end == 0) end = records.size();
  for (std::size_t i = first; i < end && i < records.size(); ++i) {
    if (records[i] && std::strcmp(name, records[i]->name().c_str()) <= 0) return i;
  }
  // Every name in the range sorts before this one, so it goes right behind the range, which for
  // ordinary classes is just in front of the management block.
  return end;
}

// An exact name within [first, end), found through the name index; an index that holds case-insensitive names
// is scanned instead.
template <class Index, class Record>
bool indexedNamePresent(Index const& index, std::string_view key, std::vector<Record*> const& records, char const* name,
                        std::size_t first, std::size_t end) {
  if (index.caseInsensitive != 0) return namePresent(records, name, first, end);
  auto const* entries = index.find(key);
  if (!entries) return false;
  for (auto const& entry : *entries) {
    std::size_t const h = entry.record->handle();
    // An equal key is not yet the same name: "HLAobjectRoot.A" and "ObjectRoot.A" share the key
    // "A". The full spelling decides, and the handle, being the position, tells whether the record
    // is in the block searched.
    if (h >= first && h < end && std::strcmp(entry.record->name().c_str(), name) == 0) return true;
  }
  return false;
}

// Whether the records of [first, end) are all there and in strictly ascending name order.
template <class Record>
bool inNameOrder(std::vector<Record*> const& records, std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    if (!records[i]) return false;
    // Equal neighbours fail as well, so a vector that holds one name twice in a row does not count
    // as ordered.
    if (i > first && std::strcmp(records[i - 1]->name().c_str(), records[i]->name().c_str()) >= 0) return false;
  }
  return true;
}

// The two blocks of a vector (the classes, then the management classes from firstMom on) in order?
template <class Record>
bool blocksInNameOrder(std::vector<Record*> const& records, std::int32_t firstMom) {
  // Without a management block the split is at the end and the second block is empty, which counts
  // as ordered.
  std::size_t const split = firstMom < 0 ? records.size() : static_cast<std::size_t>(firstMom);
  return split <= records.size() && inNameOrder(records, 0, split) && inNameOrder(records, split, records.size());
}

// Sorts each block by name and numbers every record by its place.
template <class Record>
void sortBlocks(std::vector<Record*>& records, std::int32_t firstMom) {
  // The records are dereferenced without a null test, here and in the numbering below, so the
  // vector must hold no reserved entries. endBulkRead checks that first.
  auto const byName = [](Record const* a, Record const* b) {
    return std::strcmp(a->name().c_str(), b->name().c_str()) < 0;
  };
  auto const split = records.begin() + (firstMom < 0 ? static_cast<std::ptrdiff_t>(records.size()) : firstMom);
  std::sort(records.begin(), split, byName);
  std::sort(split, records.end(), byName);
  // Only positions and handles change. The records stay where they are in memory, so base class
  // links and index entries, which hold pointers, remain valid.
  for (std::size_t i = 0; i < records.size(); ++i) records[i]->setHandle(i);
}

// Null entries need no test, since deleting a null pointer does nothing. The vector is cleared so
// that no dangling pointers stay in it.
template <class Record>
void DtDeleteVectorOfPointers(std::vector<Record*>& records) {
  for (Record* r : records) delete r;
  records.clear();
}

// The destination holds a copy of every source record, null entries (reserved handles) kept in place.
template <class Record>
void DtDeepCopyPointerIntoVector(std::vector<Record*>& destination, std::vector<Record*> const& source) {
  // Releases what the destination owned before. Starting from an empty vector also makes each copy
  // land at the position of its source, which the relinking by handle depends on.
  DtDeleteVectorOfPointers(destination);
  destination.reserve(source.size());
  for (Record const* r : source) destination.push_back(r ? new Record(*r) : nullptr);
}

// Applied to each source record: links its copy to the copy of its base class, so that the copies' base links
// point into the destination rather than back into the source.
template <class Record>
class DtBaseLinkReconstructor {
 public:
  explicit DtBaseLinkReconstructor(std::vector<Record*>& destination) : myDestination(destination) {}
  void operator()(Record const* source) const {
    // The source's handle is used as the index of its copy, which works because both vectors have
    // the same layout.
    if (!source || source->handle() >= myDestination.size() || !myDestination[source->handle()]) return;
    Record* base = nullptr;
    // A source without a base class leaves base null, and its copy becomes a root as well.
    if (source->baseClass() && source->baseClass()->handle() < myDestination.size())
      base = myDestination[source->baseClass()->handle()];
    myDestination[source->handle()]->setBaseClass(base);
  }

 private:
  std::vector<Record*>& myDestination;
};
}  // namespace

// The table is open addressed with linear probing, and a slot without entries is a free one. Its
// size starts at 64 and doubles, so it stays a power of two and hash & mask can replace a
// division.
template <class Record>
void DtFomClassMgr::NameIndex<Record>::add(Record* record, std::string_view key, bool rooted) {
  // HLA 1.3 names ignore case, which a hash of the exact key cannot serve. One such record is
  // enough to make lookups scan the vector, so the record's type must be set before it is added
  // here.
  if (record->fomType() == QORRti::DtFomType13) ++caseInsensitive;
  // Keeps at least half of the slots free. With 64 slots the 32nd key still fits, as 32 * 2 is not
  // above 64; the next call sees 33 * 2 = 66 and grows the table to 128.
  if ((used + 1) * 2 > slots.size()) {
    std::vector<Slot> old;
    old.swap(slots);
    slots.resize(old.empty() ? 64 : old.size() * 2);
    for (Slot& o : old) {
      if (o.entries.empty()) continue;
      std::size_t mask = slots.size() - 1;
      // The stored hash is used again with the wider mask. The old keys are all different, so a
      // free slot is all that has to be found.
      std::size_t i = o.hash & mask;
      while (!slots[i].entries.empty()) i = (i + 1) & mask;
      slots[i] = std::move(o);
    }
  }
  std::size_t hash = hashOf(key);
  std::size_t mask = slots.size() - 1;
  // The loop ends because the table always has free slots. It stops either at the slot of this
  // very key or at the first free one.
  std::size_t i = hash & mask;
  while (!slots[i].entries.empty() && !(slots[i].hash == hash && slots[i].key == key)) i = (i + 1) & mask;
  Slot& slot = slots[i];
  // A new key takes the slot. The entry appended below is what marks it as taken, so the two steps
  // belong together.
  if (slot.entries.empty()) {
    slot.hash = hash;
    slot.key = key;
    ++used;
  }
  // One key can have several records, for instance the same class under both root spellings.
  // Lookups have to choose among them.
  slot.entries.push_back(Entry{record, rooted});
}

// To be called once for each record placed in the vector. While no HLA 1.3 record is indexed, a
// lookup consults nothing but the index, and a record left out would not be found by name.
void DtFomClassMgr::indexObjectClass(DtObjectClassInfo* record) {
  bool rooted;
  std::string_view key = objectKey(record->name().c_str(), rooted);
  myObjectIndex.add(record, key, rooted);
}

void DtFomClassMgr::indexInteractionClass(DtInteractionClassInfo* record) {
  bool rooted;
  std::string_view key = interactionKey(record->name().c_str(), rooted);
  myInteractionIndex.add(record, key, rooted);
}

// Needed after the records themselves have been replaced, as in a copy, because entries hold
// record pointers. A mere change of position needs no rebuild.
void DtFomClassMgr::rebuildIndexes() {
  myObjectIndex.clear();
  myInteractionIndex.clear();
  for (DtObjectClassInfo* r : myObjectClasses) {
    if (r) indexObjectClass(r);
  }
  for (DtInteractionClassInfo* r : myInteractionClasses) {
    if (r) indexInteractionClass(r);
  }
}

// Uses the index unless an HLA 1.3 record is present, and otherwise scans. Both ways prefer the
// first match at or after last, wrapping round at the end, so a name that fits several records
// gives the same record whichever way is taken.
template <class Record>
Record* DtFomClassMgr::lookupByName(char const* name, std::vector<Record*> const& records,
                                    NameIndex<Record> const& index, std::uint64_t& last, bool objects) const {
  if (name == nullptr) return nullptr;
  std::size_t size = records.size();
  // The position kept from an earlier lookup can lie beyond a vector that has become shorter.
  if (last > size) last = 0;
  if (index.caseInsensitive == 0) {
    bool rooted;
    std::string_view key = objects ? objectKey(name, rooted) : interactionKey(name, rooted);
    std::vector<typename NameIndex<Record>::Entry> const* entries = index.find(key);
    // With the index in use a missing key is a final answer; there is no scan behind it.
    if (!entries) return nullptr;
    // An empty key (a root name, or a name that ends at the root's dot) is always checked in full.
    bool checkAll = key.empty();
    Record* best = nullptr;
    std::size_t bestDistance = size + 1;
    for (auto const& entry : *entries) {
      // A rooted record with a nonempty key is accepted on the key alone: "A.B" finds
      // "HLAobjectRoot.A.B" without a call of isName.
      if ((checkAll || !entry.rooted) && !entry.record->isName(name)) continue;
      if (entries->size() == 1) {
        best = entry.record;
        break;
      }
      std::size_t h = entry.record->handle();
      // The distance walked forward from last. With size 10 and last 7, handle 7 is at 0, handle 8
      // at 1 and handle 2 at 2 + 10 - 7 = 5. The result is always below size, so the starting
      // value of size + 1 loses to the first match.
      std::size_t distance = h >= last ? h - last : h + size - last;
      if (distance < bestDistance) {
        best = entry.record;
        bestDistance = distance;
      }
    }
    // A hit becomes the next starting point, so asking for an ambiguous name again returns the
    // same record. A miss leaves last alone.
    if (best) last = best->handle();
    return best;
  }
  // Starting at last makes a repeated lookup succeed at the first step. For an empty vector the
  // body does not run, so there is no remainder by zero.
  for (std::size_t n = 0; n < size; ++n) {
    std::size_t i = (last + n) % size;
    if (records[i] && records[i]->isName(name)) {
      last = i;
      return records[i];
    }
  }
  return nullptr;
}

void DtFomClassMgr::recordInsertionError(QORApi::Exception const& e) {
  // The standard text is "<ClassName>  <message>"; the message alone is the reason.
  std::wstring text = e.what();
  // Splits at the first pair of spaces: "SomeError  bad name" leaves "bad name". Text without such
  // a pair is kept whole. Unlike the duplicate class branches, this replaces a reason that is
  // already there.
  std::size_t gap = text.find(L"  ");
  myInsertionError = narrow(gap == std::wstring::npos ? text : text.substr(gap + 2));
}

DtFomClassMgr::DtFomClassMgr()
    : myFomFileCrc(0),
      firstMomObjectClass(-1),
      firstMomInteractionClass(-1),
      numPredefinedSpaces(2),
      myExtend13and1516interop(false),
      myBackwardsCompatibleOrder(false),
      myModuleMerging(false),
      myDistributor(nullptr),
      myPreferRidSwitches(false),
      lastClassIndex(0),
      lastInteractionIndex(0) {
  init();
}

// The delegated constructor has run init with default settings. The settings are read here and
// init runs again at the end, because the predefined spaces depend on them.
DtFomClassMgr::DtFomClassMgr(DtRIDParameters* params) : DtFomClassMgr() {
  mySpaces.clear();
  if (!params) {
    init();
    return;
  }
  myExtend13and1516interop = params->extend13and1516interop() != 0;
  myBackwardsCompatibleOrder = params->enableFomBackwardsCompatibility();
  myModuleMerging = params->fomModuleMerging() != 0;
  // These setters must run while myPreferRidSwitches is still false, its value from the delegated
  // constructor. Once it is true, setConveyRegionDesignatorSets drops what it is given.
  if (params->preferRidToFedSwitchTable()) {
    setDefaultInteractionRelevanceAdvisory(params->interactionRelevanceAdvisorySwitch());
    setDefaultObjectClassRelevanceAdvisory(params->objectClassRelevanceAdvisorySwitch());
    setDefaultAttributeRelevanceAdvisory(params->attributeRelevanceAdvisorySwitch());
    setDefaultAttributeScopeAdvisory(params->attributeScopeAdvisorySwitch());
    setDefaultConveyRegionDesignatorSets(params->conveyRegionDesignatorSwitch());
    setAutoProvide(params->autoProvideSwitch());
    setConveyRegionDesignatorSets(params->conveyRegionDesignatorSwitch());
    setConveyProducingFederate(params->conveyProducingFederateSwitch());
    setAttributeScopeAdvisory(params->attributeScopeAdvisorySwitch());
    setAttributeRelevanceAdvisory(params->attributeRelevanceAdvisorySwitch());
    setObjectClassRelevanceAdvisory(params->objectClassRelevanceAdvisorySwitch());
    setInteractionRelevanceAdvisory(params->interactionRelevanceAdvisorySwitch());
    setServiceReporting(params->serviceReportingSwitch());
    setExceptionReporting(params->exceptionReportingSwitch());
    setDelaySubscriptionEvaluation(params->delaySubscriptionEvaluationSwitch());
  }
  // From here on the conveyRegionDesignatorSets value taken from the parameters can no longer be
  // changed through this class's setter.
  myPreferRidSwitches = params->preferRidToFedSwitchTable();
  setStrictFomChecking(params->strictFomChecking() != 0);
  // Replaces the spaces made with the default flags, now that the interoperability and ordering
  // settings are known.
  init();
}

// The spaces are copied by value and the class records one by one, so changes to either manager's
// classes do not reach the other. The lookup positions start again at 0.
DtFomClassMgr::DtFomClassMgr(DtFomClassMgr const& o)
    : QORRti::DtFedTarget(o),
      myFomFileCrc(o.myFomFileCrc),
      firstMomObjectClass(o.firstMomObjectClass),
      firstMomInteractionClass(o.firstMomInteractionClass),
      mySpaces(o.mySpaces),
      numPredefinedSpaces(o.numPredefinedSpaces),
      myExtend13and1516interop(o.myExtend13and1516interop),
      myBackwardsCompatibleOrder(o.myBackwardsCompatibleOrder),
      myModuleMerging(o.myModuleMerging),
      myDistributor(o.myDistributor),
      myFedFileNames(o.myFedFileNames),
      myPreferRidSwitches(o.myPreferRidSwitches),
      myDatatypeReferences(o.myDatatypeReferences),
      lastClassIndex(0),
      lastInteractionIndex(0) {
  deepCopyClasses(o);
  // The index is built anew rather than copied, because the source's entries point to the source's
  // records.
  rebuildIndexes();
}

void DtFomClassMgr::deepCopyClasses(DtFomClassMgr const& o) {
  DtDeepCopyPointerIntoVector(myObjectClasses, o.myObjectClasses);
  DtDeepCopyPointerIntoVector(myInteractionClasses, o.myInteractionClasses);
  // A pass of its own after all records are copied, so that a base class can be linked wherever it
  // stands in the vector. Until then a copy may still point to a base in the source.
  std::for_each(o.myObjectClasses.begin(), o.myObjectClasses.end(),
                DtBaseLinkReconstructor<DtObjectClassInfo>(myObjectClasses));
  std::for_each(o.myInteractionClasses.begin(), o.myInteractionClasses.end(),
                DtBaseLinkReconstructor<DtInteractionClassInfo>(myInteractionClasses));
}

DtFomClassMgr::~DtFomClassMgr() {
  DtDeleteVectorOfPointers(myObjectClasses);
  DtDeleteVectorOfPointers(myInteractionClasses);
}

// The caller owns the manager returned.
DtFomClassMgr* DtFomClassMgr::create(DtRIDParameters* params) {
  if (theCreator) return theCreator(params);
  return new DtFomClassMgr(params);
}

void DtFomClassMgr::setCreatorFunction(DtCreatorFunction creator) {
  // Installing create itself would make it call itself without end. The request is ignored and the
  // creator already set stays.
  if (creator == &DtFomClassMgr::create) return;
  theCreator = creator;
}

DtFomClassMgr* DtFomClassMgr::clone() const { return new DtFomClassMgr(*this); }

// Can be run repeatedly, as it starts from an empty list. The default space must come first, since
// its dimension is added through index 0 and classes without a named space use space number 0.
void DtFomClassMgr::init() {
  mySpaces.clear();
  mySpaces.emplace_back("HlaDefaultSpace", 0);
#if defined(QOR_LRC_13)
  // A FED file read the backwards-compatible way numbers its routing spaces from 1, as before there was a
  // global space. Interoperating with 1516 federates needs the global space (the RID checks turn the old way
  // off then).
  if (!myBackwardsCompatibleOrder || myExtend13and1516interop) mySpaces.emplace_back("HlaGlobalSpace", 1);
#else
  mySpaces.emplace_back("HlaGlobalSpace", 1);
#endif
  mySpaces[0].addDim(DtSpaceInfo::theDefaultDimName, myExtend13and1516interop, true, true, DtString(), theMax64, 0,
                     theMax64, false);
  // Taken from the list rather than assumed: it is 2, or 1 when the global space is left out.
  numPredefinedSpaces = mySpaces.size();
}

void DtFomClassMgr::setFomType(QORRti::DtFomType type) { QORRti::DtFedTarget::setFomType(type); }

// A value that arrives after the RID switches were given preference is dropped without a message.
void DtFomClassMgr::setConveyRegionDesignatorSets(bool value) {
  if (!myPreferRidSwitches) QORRti::DtFedTarget::setConveyRegionDesignatorSets(value);
}

// Callers pass the size of the vector, so reserved null entries use up the limit too. It is a
// limit on handles, not on classes.
bool DtFomClassMgr::roomForClass(char const* name, std::size_t count, char const* kind) const {
  if (count < theMaxClasses) return true;
  QORRti::DtWarn("Cannot add class %s: the FOM already holds %lu %s class handles.\n", name,
                 static_cast<unsigned long>(theMaxClasses), kind);
  return false;
}

// ---- Object classes.

bool DtFomClassMgr::addObjClass(char const* name, char const* parent) {
  return addObjClass(name, parent, QORRti::DtSharingPublishSubscribe, DtString());
}

bool DtFomClassMgr::addObjClass(char const* name, char const* parent, QORRti::DtSharingType_enum sharing,
                                DtString const& semantics) {
  if (name == nullptr) return false;
  DtObjectClassInfo* parentRecord = nullptr;
  if (parent) {
    // The base class must have been added before its subclasses. It may be named in any spelling
    // that classByName accepts.
    parentRecord = classByName(parent);
    if (!parentRecord) {
      QORRti::DtInfo("Cannot add class %s: %s is not a valid base class.\n", name, parent);
      return false;
    }
  }
  if (!roomForClass(name, myObjectClasses.size(), "object")) return false;
  // The first subclass of a root that still has no attributes triggers this, so the privilege to
  // delete becomes the root's first attribute. Its name comes from the model type in force at this
  // moment.
  if (parentRecord && !parentRecord->baseClass() && parentRecord->numAttributes() == 0) {
    DtString const& privilege = DtAttrInfo::privilegeToDeleteName(myFomType);
    QORRti::DtInfo << "ObjectRoot class missing privilegeToDeleteObject (or privilegeToDelete).\nForcing insertion as "
                      "(attribute "
                   << privilege.c_str() << " reliable timestamp)\n";
    recordingErrors([&] {
      return parentRecord->addAttr(privilege.c_str(), QORRti::DtReliable, QORRti::DtTimeStamp, 0, sharing,
                                   QORRti::DtFomUpdateNA, DtString(), QORRti::DtOwnershipDivestAcquire, semantics,
                                   !myBackwardsCompatibleOrder);
    });
  }
  // Appending leaves the handles already given out as they are, while a sorted insertion renumbers
  // the records behind the new one.
  DtObjectClassInfo* added = (myMergeInProgress || myBackwardsCompatibleOrder)
                                 ? addObjClassUnsorted(name, parent, sharing, semantics, parentRecord)
                                 : addObjClassSorted(name, parent, sharing, semantics, parentRecord);
  return added != nullptr;
}

DtObjectClassInfo* DtFomClassMgr::addObjClassSorted(char const* name, char const*, QORRti::DtSharingType_enum sharing,
                                                    DtString const& semantics, DtObjectClassInfo* parent) {
  // This may already have moved firstMomObjectClass up, so each way out from here must either
  // insert a record or take the step back.
  SortedRange range = sortedRange(name, myFomType, myObjectClasses.size(), firstMomObjectClass);
  // Being inside a bulk read is not enough: if the vector was out of order when the read began, it
  // will not be sorted at the end, and each insertion searches for its place.
  bool const bulk = myBulkDepth > 0 && myBulkObjects;
  bool rooted;
  // An empty range is not searched (an end of 0 would stand for the whole vector).
  if (range.end > range.first &&
      (bulk ? indexedNamePresent(myObjectIndex, objectKey(name, rooted), myObjectClasses, name, range.first, range.end)
            : objectClassPresent(name, range.first, range.end))) {
    QORRti::DtWarn("Warning: attempted to add duplicate object class %s\n", name);
    // The reason a refused read gives, not only the console (issue 55: a malformed model says what is wrong).
    if (myInsertionError.isEmpty())
      myInsertionError = DtString("attempted to add duplicate object class ") + name;
    // Nothing is inserted, so the block did not move after all. Without this the block would seem
    // to begin one record too late.
    if (range.movedMomBlock) --firstMomObjectClass;
    return nullptr;
  }
  // In a bulk read the record goes to the end of its block, and the block is sorted when the read ends.
  std::size_t position =
      bulk || range.end <= range.first ? range.end : objectClassPosition(name, range.first, range.end);
  // In a bulk read with the management block at [7, 10), an ordinary class is created with
  // position 7 and the block moves to [8, 11).
  auto* record = new DtObjectClassInfo(name, parent, position, sharing, semantics);
  // Set before the record is indexed, because the index reads the type to decide whether names
  // ignore case.
  record->setFomType(myFomType);
  placeRecord(myObjectClasses, position, record);
  indexObjectClass(record);
  return record;
}

DtObjectClassInfo* DtFomClassMgr::addObjClassUnsorted(char const* name, char const*, QORRti::DtSharingType_enum sharing,
                                                      DtString const& semantics, DtObjectClassInfo* parent) {
  auto* record = new DtObjectClassInfo(name, parent, myObjectClasses.size(), sharing, semantics);
  record->setFomType(myFomType);
  myObjectClasses.push_back(record);
  // Handle 2 is reserved once the second class is in: the classes get handles 0, 1, 3, 4 and so
  // on. Code that walks the vector must therefore test for null.
  if (myObjectClasses.size() == 2) myObjectClasses.push_back(nullptr);
  indexObjectClass(record);
  return record;
}

// Reads can be nested, and only the outermost one decides whether the sorting is put off. Every
// call needs its endBulkRead, or the vectors stay unsorted.
void DtFomClassMgr::beginBulkRead() {
  if (myBulkDepth++ > 0) return;
  // Classes kept in file order, with their reserved slots, are never sorted at the end of the read.
  myBulkObjects = !myBackwardsCompatibleOrder && blocksInNameOrder(myObjectClasses, firstMomObjectClass);
  myBulkInteractions = !myBackwardsCompatibleOrder && blocksInNameOrder(myInteractionClasses, firstMomInteractionClass);
}

void DtFomClassMgr::endBulkRead() {
  // A call without a matching begin does nothing. With depth 2 the first call only counts down to
  // 1; the second reaches 0 and sorts.
  if (myBulkDepth <= 0 || --myBulkDepth > 0) return;
  // Only blocks that are whole are sorted: a record added unsorted meanwhile (a merge) leaves reserved slots.
  auto whole = [](auto const& records) {
    return std::find(records.begin(), records.end(), nullptr) == records.end();
  };
  // Handles change here. One obtained during the read must not be kept past this point, while
  // record pointers can be.
  if (myBulkObjects && whole(myObjectClasses)) sortBlocks(myObjectClasses, firstMomObjectClass);
  if (myBulkInteractions && whole(myInteractionClasses)) sortBlocks(myInteractionClasses, firstMomInteractionClass);
  myBulkObjects = myBulkInteractions = false;
  // The remembered positions belong to the order before the sort. The index needs no such reset,
  // as it holds pointers.
  lastClassIndex = 0;
  lastInteractionIndex = 0;
}

// Passes on the rule that an end of 0 means the whole vector, as objectClassPosition does too.
// Both are linear searches.
bool DtFomClassMgr::objectClassPresent(char const* name, std::size_t first, std::size_t end) const {
  return namePresent(myObjectClasses, name, first, end);
}

std::size_t DtFomClassMgr::objectClassPosition(char const* name, std::size_t first, std::size_t end) const {
  return namePosition(myObjectClasses, name, first, end);
}

bool DtFomClassMgr::attrPresent(char const* name, DtObjectClassInfo const* objectClass, std::size_t first,
                                std::size_t end) const {
  if (!objectClass || !name) return false;
  // As with the class searches, an end of 0 means all attributes.
  if (end == 0) end = objectClass->numAttributes();
  for (std::size_t i = first; i < end && i < objectClass->numAttributes(); ++i) {
    if (objectClass->attrs()[i].name() == name) return true;
  }
  return false;
}

bool DtFomClassMgr::addAttribute(char const* objectClass, char const* name, QORRti::DtTransportType transport,
                                 QORRti::DtOrderType order, char const* space) {
  return addAttribute(objectClass, name, transport, order, QORRti::DtSharingPublishSubscribe, QORRti::DtFomUpdateNA,
                      DtString(), QORRti::DtOwnershipNoTransfer, DtString(), space);
}

bool DtFomClassMgr::addAttribute(char const* objectClass, char const* name, QORRti::DtTransportType transport,
                                 QORRti::DtOrderType order, QORRti::DtSharingType_enum sharing,
                                 QORRti::DtFomUpdateType_enum updateType, DtString const& updateCondition,
                                 QORRti::DtOwnershipType_enum ownership, DtString const& semantics, char const* space) {
  return recordingErrors([&]() -> bool {
    DtObjectClassInfo* record = classByName(objectClass);
    if (!record || name == nullptr) {
      QORRti::DtInfo("Cannot add attribute %s: %s is not a valid class name.\n", name ? name : "",
                     objectClass ? objectClass : "");
      return false;
    }
    bool sorted = !myBackwardsCompatibleOrder;
    // Handle 0 is the root. If its first attribute is not the privilege under the model's own
    // name, the privilege is put in ahead of it, whether or not a warning is given.
    if (record->handle() == 0 && record->numAttributes() == 0 &&
        !DtAttrInfo::nameIsPrivilegeToDelete(name, myFomType)) {
      // Issue 55 asked that a module that declares the privilege first under a name of its own generation (the
      // standard MIM's HLAprivilegeToDelete, a FED file's privilegeToDelete) is not warned: it gets the privilege
      // under the name this object model uses as well, and only a root whose first attribute is another one is
      // warned of.
      bool const declared = std::strcmp(name, "HLAprivilegeToDelete") == 0 ||
                            DtAttrInfo::nameIsPrivilegeToDelete(name, QORRti::DtFomType13) ||
                            DtAttrInfo::nameIsPrivilegeToDelete(name, QORRti::DtFomType1516e);
      if (declared) {
        // Nothing to say.
      } else if (myFomType == QORRti::DtFomType13) {
        QORRti::DtWarn << "The attribute privilegeToDeleteObject (or privilegeToDelete)  must be first attribute in "
                          "ObjectRoot.\nForcing insertion of \"privilegeToDeleteObject reliable timestamp\"\n";
      } else {
        QORRti::DtWarn << "HLAprivilegeToDeleteObject must be first attribute in HLAobjectRoot.\nForcing insertion "
                          "of  \"HLAprivilegeToDeleteObject reliable timestamp\"\n";
      }
      // This comes before the requested attribute, which is still added below.
      record->addAttr(DtAttrInfo::privilegeToDeleteName(myFomType).c_str(), QORRti::DtReliable, QORRti::DtTimeStamp,
                      sharing, QORRti::DtFomUpdateNA, DtString(), QORRti::DtOwnershipNoTransfer, DtString(), sorted);
    }
    // Without a named space the attribute gets space number 0, the default space made by init.
    if (!space) {
      return record->addAttr(name, transport, order, 0, sharing, updateType, updateCondition, ownership, semantics,
                             sorted) != nullptr;
    }
    unsigned long spaceNumber = spaceHandle(space, true);
    bool added = record->addAttr(name, transport, order, static_cast<std::int64_t>(spaceNumber), sharing, updateType,
                                 updateCondition, ownership, semantics, sorted) != nullptr;
    if (myExtend13and1516interop) {
      if (DtSpaceInfo const* s = spaceByName(space)) {
        // The names are copied out first, so the loop that adds dimensions does not read the
        // space's own list while addAttributeDimension runs.
        std::vector<DtString> dims;
        for (std::size_t i = 0; i < s->dimensionCount(); ++i) {
          if (char const* d = s->dimName(i)) dims.emplace_back(d);
        }
        for (DtString const& d : dims) addAttributeDimension(objectClass, name, d.c_str());
      }
    }
    // Tells about the attribute alone; the outcome of adding the dimensions is not part of it.
    return added;
  });
}

// Not const, because a hit moves lastClassIndex. The manager keeps ownership of the record
// returned.
DtObjectClassInfo* DtFomClassMgr::classByName(char const* name) {
  QOR_MOM_NAME(name, nullptr);
  return lookupByName(name, myObjectClasses, myObjectIndex, lastClassIndex, true);
}

// Null has two meanings here: the handle is past the end, or it is a reserved one without a class.
DtObjectClassInfo* DtFomClassMgr::classByHandle(unsigned long handle) const {
  return handle < myObjectClasses.size() ? myObjectClasses[handle] : nullptr;
}

unsigned long DtFomClassMgr::classHandle(char const* name, bool throwIfMissing) {
  DtObjectClassInfo* record = classByName(name);
  if (record) return record->handle();
  if (throwIfMissing) throw QORApi::NameNotFound(L"");
  return theInvalidHandle;
}

// The text belongs to the class record and is valid no longer than the record.
char const* DtFomClassMgr::className(unsigned long handle, bool throwIfMissing) const {
  DtObjectClassInfo const* record = classByHandle(handle);
  if (record) return record->name().c_str();
  if (throwIfMissing) throw QORApi::ObjectClassNotDefined(L"");
  return nullptr;
}

// throwIfMissing concerns an unknown class. For an attribute the class does not have, the result
// is whatever the record's own attrHandle gives.
unsigned long DtFomClassMgr::attrHandle(char const* name, unsigned long classHandle, bool throwIfMissing) {
  DtObjectClassInfo const* record = classByHandle(classHandle);
  if (!record) {
    if (throwIfMissing) throw QORApi::ObjectClassNotDefined(L"");
    return theInvalidHandle;
  }
#if defined(QOR_LRC_13)
  // A FED file merged with the standard MIM on its way through the dorazad comes back in the 1516-2010 form,
  // where the root's privilege to delete keeps its 1516-2010 name: the engine's name is tried after the HLA 1.3
  // one.
  char const* const engineName = name;
  QOR_MOM_NAME(name, record->name().c_str());
  // This compares pointers, not text: they differ only if the macro put another string in place of
  // the name. The engine's name is then tried when the renamed one has no attribute.
  if (name != engineName && !record->attrByName(name)) return record->attrHandle(engineName);
#endif
  return record->attrHandle(name);
}

char const* DtFomClassMgr::attrName(unsigned long handle, unsigned long classHandle, bool throwIfMissing) const {
  DtObjectClassInfo const* record = classByHandle(classHandle);
  if (!record) {
    if (throwIfMissing) throw QORApi::ObjectClassNotDefined(L"");
    return nullptr;
  }
  return record->attrName(handle).c_str();
}

// Creates the root on first use, so asking for it can change an empty model. Whatever stands at
// position 0 is taken to be the root.
DtObjectClassInfo* DtFomClassMgr::objectRootClass() {
  if (myObjectClasses.empty()) addObjClass("HLAobjectRoot", nullptr);
  return myObjectClasses.empty() ? nullptr : myObjectClasses[0];
}

// ---- Interaction classes.

bool DtFomClassMgr::addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport,
                                  QORRti::DtOrderType order, char const* space) {
  return addInterClass(name, parent, transport, order, QORRti::DtSharingPublishSubscribe, DtString(), space);
}

bool DtFomClassMgr::addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport,
                                  QORRti::DtOrderType order, QORRti::DtSharingType_enum sharing,
                                  DtString const& semantics, char const* space) {
  if (name == nullptr) return false;
  DtInteractionClassInfo* parentRecord = nullptr;
  if (parent) {
    parentRecord = interactionByName(parent);
    if (!parentRecord) {
      QORRti::DtInfo("Cannot add class %s: %s is not a valid base class.\n", name, parent);
      return false;
    }
  }
  // Checked before anything is changed, so a refused class leaves the vector and its management
  // block untouched.
  if (!roomForClass(name, myInteractionClasses.size(), "interaction")) return false;
  std::int64_t spaceNumber =
      space ? static_cast<std::int64_t>(recordingErrors([&] { return spaceHandle(space, true); })) : 0;
  DtInteractionClassInfo* added =
      (myMergeInProgress || myBackwardsCompatibleOrder)
          ? addInterClassUnsorted(name, parent, transport, order, spaceNumber, parentRecord, sharing, semantics)
          : addInterClassSorted(name, parent, transport, order, spaceNumber, parentRecord, sharing, semantics);
  bool result = added != nullptr;
  if (result && space && myExtend13and1516interop) {
    if (DtSpaceInfo const* s = spaceByName(space)) {
      std::vector<DtString> dims;
      for (std::size_t i = 0; i < s->dimensionCount(); ++i) {
        if (char const* d = s->dimName(i)) dims.emplace_back(d);
      }
      for (DtString const& d : dims) result = addInteractionDimension(name, d.c_str());
    }
  }
  return result;
}

DtInteractionClassInfo* DtFomClassMgr::addInterClassSorted(char const* name, char const*,
                                                           QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                                           std::int64_t spaceNumber, DtInteractionClassInfo* parent,
                                                           QORRti::DtSharingType_enum sharing,
                                                           DtString const& semantics) {
  // The same steps as for object classes, with the interaction vector's own management block and
  // bulk flag.
  SortedRange range = sortedRange(name, myFomType, myInteractionClasses.size(), firstMomInteractionClass);
  bool const bulk = myBulkDepth > 0 && myBulkInteractions;
  bool rooted;
  if (range.end > range.first && (bulk ? indexedNamePresent(myInteractionIndex, interactionKey(name, rooted),
                                                            myInteractionClasses, name, range.first, range.end)
                                       : interactionClassPresent(name, range.first, range.end))) {
    QORRti::DtWarn("Warning: attempted to add duplicate interaction class %s\n", name);
    // The reason a refused read gives, not only the console (issue 55: a malformed model says what is wrong).
    if (myInsertionError.isEmpty())
      myInsertionError = DtString("attempted to add duplicate interaction class ") + name;
    // Takes back the step made by sortedRange, since no record goes in.
    if (range.movedMomBlock) --firstMomInteractionClass;
    return nullptr;
  }
  std::size_t position =
      bulk || range.end <= range.first ? range.end : interactionClassPosition(name, range.first, range.end);
  auto* record = new DtInteractionClassInfo(name, parent, position, sharing, semantics, transport, order);
  record->setSpaceHandle(spaceNumber);
  record->setTransport(transport);
  record->setOrder(order);
  // As for object classes, the type must be known before indexInteractionClass runs.
  record->setFomType(myFomType);
  placeRecord(myInteractionClasses, position, record);
  // Parameters usually follow their class, so a scanning lookup for the class just added hits at
  // its first step.
  lastInteractionIndex = record->handle();
  indexInteractionClass(record);
  return record;
}

DtInteractionClassInfo* DtFomClassMgr::addInterClassUnsorted(char const* name, char const*,
                                                             QORRti::DtTransportType transport,
                                                             QORRti::DtOrderType order, std::int64_t spaceNumber,
                                                             DtInteractionClassInfo* parent,
                                                             QORRti::DtSharingType_enum sharing,
                                                             DtString const& semantics) {
  auto* record =
      new DtInteractionClassInfo(name, parent, myInteractionClasses.size(), sharing, semantics, transport, order);
  record->setSpaceHandle(spaceNumber);
  record->setFomType(myFomType);
  myInteractionClasses.push_back(record);
  // Set before the reserved entries are appended, so that it names the new record and not an empty
  // slot.
  lastInteractionIndex = myInteractionClasses.size() - 1;
  // Two handles are reserved here, against one for object classes: the third interaction class
  // gets handle 4, where the third object class gets 3.
  if (myInteractionClasses.size() == 2) {
    myInteractionClasses.push_back(nullptr);
    myInteractionClasses.push_back(nullptr);
  }
  indexInteractionClass(record);
  return record;
}

bool DtFomClassMgr::interactionClassPresent(char const* name, std::size_t first, std::size_t end) const {
  return namePresent(myInteractionClasses, name, first, end);
}

std::size_t DtFomClassMgr::interactionClassPosition(char const* name, std::size_t first, std::size_t end) const {
  return namePosition(myInteractionClasses, name, first, end);
}

bool DtFomClassMgr::addParameter(char const* interactionClass, char const* name) {
  return addParameter(interactionClass, name, DtString());
}

bool DtFomClassMgr::addParameter(char const* interactionClass, char const* name, DtString const& semantics) {
  DtInteractionClassInfo* record = interactionByName(interactionClass);
  if (!record || name == nullptr) {
    QORRti::DtInfo("Cannot add parameter %s: %s is not a valid class name.\n", name ? name : "",
                   interactionClass ? interactionClass : "");
    return false;
  }
  recordingErrors([&] {
    // Parameters are kept sorted under the same condition as attributes: not when the
    // backwards-compatible order is on.
    record->addParam(name, semantics, !myBackwardsCompatibleOrder);
    return true;
  });
  return true;
}

DtInteractionClassInfo* DtFomClassMgr::interactionByName(char const* name) {
  QOR_MOM_NAME(name, nullptr);
  return lookupByName(name, myInteractionClasses, myInteractionIndex, lastInteractionIndex, false);
}

DtInteractionClassInfo* DtFomClassMgr::interactionByHandle(unsigned long handle) const {
  return handle < myInteractionClasses.size() ? myInteractionClasses[handle] : nullptr;
}

// As with object classes, the root is made on demand. It gets best-effort transport, receive order
// and the default space.
DtInteractionClassInfo* DtFomClassMgr::interactionRootClass() {
  if (myInteractionClasses.empty()) {
    addInterClass("HLAinteractionRoot", nullptr, QORRti::DtBestEffort, QORRti::DtReceive, nullptr);
  }
  return myInteractionClasses.empty() ? nullptr : myInteractionClasses[0];
}

unsigned long DtFomClassMgr::interactionHandle(char const* name, bool throwIfMissing) {
  DtInteractionClassInfo* record = interactionByName(name);
  if (record) return record->handle();
  if (throwIfMissing) throw QORApi::NameNotFound(L"");
  return theInvalidHandle;
}

char const* DtFomClassMgr::interactionName(unsigned long handle, bool throwIfMissing) const {
  DtInteractionClassInfo const* record = interactionByHandle(handle);
  if (record) return record->name().c_str();
  if (throwIfMissing) throw QORApi::InteractionClassNotDefined(L"");
  return nullptr;
}

// The class is resolved before the name, because the HLA 1.3 spelling of a parameter is looked up
// together with the name of its class.
unsigned long DtFomClassMgr::paramHandle(char const* name, unsigned long interactionHandle, bool throwIfMissing) {
  DtInteractionClassInfo const* record = interactionByHandle(interactionHandle);
  if (!record) {
    if (throwIfMissing) throw QORApi::InteractionClassNotDefined(L"");
    return theInvalidHandle;
  }
  QOR_MOM_NAME(name, record->name().c_str());
  return record->paramHandle(name);
}

char const* DtFomClassMgr::paramName(unsigned long handle, unsigned long interactionHandle, bool throwIfMissing) const {
  DtInteractionClassInfo const* record = interactionByHandle(interactionHandle);
  if (!record) {
    if (throwIfMissing) throw QORApi::InteractionClassNotDefined(L"");
    return nullptr;
  }
  return record->paramName(handle).c_str();
}

// The class counts are vector sizes and include reserved entries: two object classes added in file
// order are reported as 3, though only two are printed.
void DtFomClassMgr::print() const {
  QORRti::DtInfo("FOM number object classes %d\n", static_cast<int>(myObjectClasses.size()));
  for (DtSpaceInfo const& s : mySpaces) s.print();
  QORRti::DtInfo("\n\nFOM number object classes %d\n", static_cast<int>(myObjectClasses.size()));
  for (DtObjectClassInfo const* r : myObjectClasses) {
    if (r) r->print();
  }
  QORRti::DtInfo("\n\nFOM number interaction classes %d\n", static_cast<int>(myInteractionClasses.size()));
  for (DtInteractionClassInfo const* r : myInteractionClasses) {
    if (r) r->print();
  }
}

/*
 * Joins a region with the default ranges of dimensions it leaves out, and answers dimension, range
 * and overlap questions for the two together. The constructor and setRegion both run attach and
 * then, where defaults apply, buildDefaultExtent; the order matters, because attach resets the
 * dimension set that the defaults are merged into. A realization registers with its region, leaves
 * it on destruction, and records the region sets that use it. The entry lists at the end map
 * realization handles to pointers they do not own.
 */
#include "regionRealization.h"

#include <RTI/Exception.h>

#include "lrcGeneration.h"
#if defined(QOR_LRC_13)
#include <RTIexcept.hh>
#endif

#include <algorithm>

#include "distributedRegion.h"
#include "interactionClassInfo.h"
#include "objRegSet.h"
#include "regionSet.h"
#include "spaceInfo.h"

namespace {

bool shareDimension(std::set<unsigned long> const& a, std::set<unsigned long> const& b) {
  for (unsigned long d : a)
    if (b.count(d)) return true;
  return false;
}

// The region against one extent: the extent overlaps any of the region's extents, seen from its side.
bool regionAgainstExtent(DtDistributedRegion const& region, DtRegionExtent const& extent) {
  return region.intersect(extent);
}

// Gives the key for the interaction lists below. A null set or one without a class falls to key 0,
// the same fallback DtInteractionRegionSet::unregister uses.
std::uint64_t classOf(DtInteractionRegionSet const* set) {
  return set && set->classDesc() ? static_cast<std::uint64_t>(set->classDesc()->handle()) : 0;
}

// A realization needs an engine region in a routing space.
[[noreturn]] void throwNoRegion() {
#if defined(QOR_LRC_13)
  throw RTI::RTIinternalError("Error constructing region realization");
#else
  throw QORApi::RTIinternalError(L"Error constructing region realization");
#endif
}

}  // namespace

DtRegionRealization::DtRegionRealization() = default;

DtRegionRealization::DtRegionRealization(std::uint64_t handle, DtDistributedRegion* region,
                                         std::set<unsigned long> const* defaultDimensions)
    : myHandle(handle) {
  // Checked before anything is attached, so a throw from here leaves no registration behind; the
  // destructor does not run for a constructor that threw.
  if (!region || !region->space()) throwNoRegion();
  myRegion = region;
  attach(region);
  if (defaultDimensions) {
    myDefaultDimensions = *defaultDimensions;
    buildDefaultExtent();
  }
}

DtRegionRealization::~DtRegionRealization() {
  if (myRegion) myRegion->removeRealization(myHandle);
  removeAllRegSets();
}

void DtRegionRealization::attach(DtDistributedRegion* region) {
  myRegion = region;
  region->addRealization(this);
  myRegionHandle = region->handle();
  // The assignment drops defaults merged earlier, so buildDefaultExtent has to run after this to
  // put them back.
  myDimensions = region->dimensionHandles();
}

// Merges the default dimensions into myDimensions and makes a new extent from the space's records.
// With region dimensions {1, 2} and defaults {2, 3}, myDimensions becomes {1, 2, 3} while the
// extent holds 2 and 3; getDimensionExtent still prefers the region's range for 2.
void DtRegionRealization::buildDefaultExtent() {
  myDimensions.insert(myDefaultDimensions.begin(), myDefaultDimensions.end());
  myDefaultExtent = std::make_unique<DtRegionExtent>();
  DtSpaceInfo const* space = myRegion ? myRegion->space() : nullptr;
  for (unsigned long d : myDefaultDimensions) {
    DtDimInfo const* info = space ? space->dimByHandle(d) : nullptr;
    // A dimension the space does not hold has no record to read its default range from.
    if (!info) continue;
    myDefaultExtent->addDimension(d);
    myDefaultExtent->setMaxBound(d, info->maxBound());
    myDefaultExtent->setUpperBound(d, info->upperBound());
    myDefaultExtent->setLowerBound(d, info->lowerBound());
  }
}

void DtRegionRealization::setRegion(DtDistributedRegion* region) {
  if (!region || !region->space()) throwNoRegion();
  attach(region);
  if (!myDefaultDimensions.empty()) buildDefaultExtent();
}

std::uint64_t DtRegionRealization::regionHandle() const { return myRegion ? myRegion->handle() : myRegionHandle; }
DtSpaceInfo const* DtRegionRealization::space() const { return myRegion ? myRegion->space() : nullptr; }
std::uint64_t DtRegionRealization::getSpaceHandle() const { return myRegion ? myRegion->getSpaceHandle() : 0; }

std::set<unsigned long> DtRegionRealization::dimensionHandles(bool withDefaults) const {
  // With false the region is asked at the time of the call; otherwise the answer is the union
  // stored by attach and buildDefaultExtent, as it stood at the last attachment.
  if (!withDefaults && myRegion) return myRegion->dimensionHandles();
  return myDimensions;
}

bool DtRegionRealization::hasDimension(unsigned long dimension, bool withDefaults) const {
  if (myRegion && myRegion->hasDimension(dimension)) return true;
  return withDefaults && myDefaultDimensions.count(dimension) != 0;
}

bool DtRegionRealization::inUse() const {
  for (auto const& e : myObjPub)
    if (e.second && e.second->inUse()) return true;
  for (auto const& e : myObjSub)
    if (e.second && e.second->inUse()) return true;
  for (auto const& e : interSubRegSetsByClass)
    if (e.second && e.second->inUse()) return true;
  return false;
}

bool DtRegionRealization::isMemberObjPub(std::uint64_t object) const {
  for (auto const& e : myObjPub)
    if (auto const* set = dynamic_cast<DtObjectRegionSet const*>(e.second); set && set->isMemberObject(object))
      return true;
  return false;
}

DtDimBounds DtRegionRealization::getDimensionExtent(unsigned long extent, unsigned long dimension) const {
  // These APIs take a dimension the realization lacks as an error; the invalid-extent value would reach the
  // federate as that dimension's bounds, a wrong answer.
#if defined(QOR_LRC_1516)
  if (!hasDimension(dimension, true)) throw QORApi::RegionDoesNotContainSpecifiedDimension(L"Error accessing region");
#elif defined(QOR_LRC_13)
  if (!hasDimension(dimension, true)) throw RTI::ArrayIndexOutOfBounds("");
#endif
  // The region's own range wins over a default for the same dimension. The extent index matters
  // just on this path; the default extent is asked by dimension alone.
  if (myRegion && myRegion->hasDimension(dimension)) return myRegion->getDimensionExtent(extent, dimension);
  if (!myDefaultExtent) return DtRegionExtent::theInvalidExtent;
  return myDefaultExtent->getRangeBound(dimension);
}

// Makes up to three tests in order: region against region, the other region against this default
// extent, this region against the other's default extent. A test counts when its two sides share a
// dimension, and all that count must succeed; after a failure, tested is true and result false,
// which skips the rest. Take region {1} with defaults {2} against region {2} with defaults {1}:
// the regions share nothing, so the second test covers dimension 2 and, if it overlaps, the third
// covers dimension 1.
bool DtRegionRealization::intersect(DtRegionRealization const& other) const {
  std::set<unsigned long> const ad = dimensionHandles(false), bd = other.dimensionHandles(false);
  std::set<unsigned long> const& af = myDefaultDimensions;
  std::set<unsigned long> const& bf = other.myDefaultDimensions;
  bool result = false, tested = false;
  // Two sides with space handle 0 overlap. If one side has 0, the other must have a dimension, its
  // own or a default; with none, the last check cannot change the answer, as that side's default
  // set is empty.
  if (other.getSpaceHandle() == 0) {
    result = getSpaceHandle() == 0 || !ad.empty() || !af.empty();
  } else if (getSpaceHandle() == 0) {
    result = !bd.empty() || !bf.empty();
  } else {
    // Both space handles are nonzero here, and getSpaceHandle gives 0 without a region, so
    // myRegion is set on both sides.
    if (shareDimension(ad, bd)) {
      tested = true;
      result = myRegion->intersect(*other.myRegion);
    }
    if ((!tested || result) && myDefaultExtent && shareDimension(bd, af)) {
      tested = true;
      result = regionAgainstExtent(*other.myRegion, *myDefaultExtent);
    }
    if ((!tested || result) && other.myDefaultExtent && shareDimension(ad, bf)) {
      tested = true;
      result = regionAgainstExtent(*myRegion, *other.myDefaultExtent);
    }
  }
  // Default ranges of one dimension are identical, so a common default dimension always overlaps.
  if (!result && !tested) result = shareDimension(af, bf);
  return result;
}

void DtRegionRealization::addObjPubRegSet(DtRegionSet* set) {
  if (set) myObjPub.add(set->regionSetHandle(), set);
}
void DtRegionRealization::removeObjPubRegSet(DtRegionSet* set) {
  if (set) myObjPub.remove(set->regionSetHandle());
}
void DtRegionRealization::addObjSubRegSet(DtRegionSet* set) {
  if (set) myObjSub.add(set->regionSetHandle(), set);
}
void DtRegionRealization::removeObjSubRegSet(DtRegionSet* set) {
  if (set) myObjSub.remove(set->regionSetHandle());
}
void DtRegionRealization::addObjPasRegSet(DtRegionSet* set) {
  if (set) myObjPas.add(set->regionSetHandle(), set);
}
void DtRegionRealization::removeObjPasRegSet(DtRegionSet* set) {
  if (set) myObjPas.remove(set->regionSetHandle());
}

void DtRegionRealization::addInterPubRegSet(DtInteractionRegionSet* set) {
  if (set) myInterPub.add(classOf(set), set);
}
void DtRegionRealization::removeInterPubRegSet(DtInteractionRegionSet* set) {
  // A class can have several publication sets, so removal needs the set handle besides the class,
  // unlike the subscription lists.
  if (set) myInterPub.remove(classOf(set), set->regionSetHandle(), false);
}
void DtRegionRealization::addInterSubRegSet(DtInteractionRegionSet* set) {
  if (set) interSubRegSetsByClass.add(classOf(set), set);
}
void DtRegionRealization::removeInterSubRegSet(DtInteractionRegionSet* set) {
  // Removes whatever set is stored for the class, even if it is not the one passed;
  // DtInteractionRegionSet::unregister therefore compares first.
  if (set) interSubRegSetsByClass.remove(classOf(set));
}
void DtRegionRealization::addInterPasRegSet(DtInteractionRegionSet* set) {
  if (set) interPasRegSetsByClass.add(classOf(set), set);
}
void DtRegionRealization::removeInterPasRegSet(DtInteractionRegionSet* set) {
  if (set) interPasRegSetsByClass.remove(classOf(set));
}
DtRegionSetList* DtRegionRealization::interPubRegSetList(std::uint64_t classHandle) const {
  return myInterPub.lookup(classHandle);
}
DtInteractionRegionSet* DtRegionRealization::interSubRegSet(std::uint64_t classHandle) const {
  return interSubRegSetsByClass.lookup(classHandle);
}
DtInteractionRegionSet* DtRegionRealization::interPasRegSet(std::uint64_t classHandle) const {
  return interPasRegSetsByClass.lookup(classHandle);
}

void DtRegionRealization::removeAllRegSets() {
  myObjPub.clear();
  myObjSub.clear();
  myObjPas.clear();
  myInterPub.destroyAll();
  interSubRegSetsByClass.clear();
  interPasRegSetsByClass.clear();
}

// ---- entry lists -------------------------------------------------------------------------------------------

bool DtRegionEntryList::operator==(DtRegionEntryList const& other) const {
  // std::equal gets no end for the other map, so without this check it could run past a shorter
  // one.
  if (myMap.size() != other.myMap.size()) return false;
  return std::equal(myMap.begin(), myMap.end(), other.myMap.begin(),
                    [](Map::value_type const& a, Map::value_type const& b) { return a.first == b.first; });
}

bool DtRegionEntryList::contains(DtRegionEntryList const& other) const {
  if (myMap.size() < other.myMap.size()) return false;
  if (myMap.size() == other.myMap.size()) return *this == other;
  for (auto const& entry : other.myMap)
    if (!hasKey(entry.first)) return false;
  return true;
}

bool DtRegionEntryList::contains(DtRegionEntryList const* other, std::uint64_t handle) const {
  return lookup(handle) != nullptr && (!other || contains(*other));
}

bool DtRegionEntryList::contains(DtRegionEntryList const* other, DtRegionRealization const* realization) const {
  return realization && contains(other, realization->handle());
}

unsigned long DtRegionEntryList::commonRegions(DtRegionEntryList const& other) const {
  unsigned long count = 0;
  for (auto const& entry : other.myMap) count += hasKey(entry.first) ? 1 : 0;
  return count;
}

bool DtRegionEntryList::equal(DtRegionEntryList const* base, std::uint64_t h) const {
  unsigned long const n = base ? base->size() : 0, m = size();
  if (m < n || !hasKey(h)) return false;
  if (!base) return m == 1;
  if (!contains(*base)) return false;
  bool const inBase = base->lookup(h) != nullptr;
  // For base {1, 2} with realizations stored, list {1, 2} equals base plus 2 because n and m are
  // both 2, and list {1, 2, 3} equals base plus 3 because m is n + 1.
  return (n == m && inBase) || (m == n + 1 && !inBase);
}

bool DtRegionEntryList::equal(DtRegionEntryList const* base, DtRegionRealization const* realization) const {
  return realization && equal(base, realization->handle());
}

// Counts instead of building the union: k starts at the size of other and drops by one for a key
// that base also has, so n + k ends as the size of the union. With base {1, 2} and other {2, 3}, k
// goes from 2 to 1, and list {1, 2, 3} matches because 2 + 1 is 3.
bool DtRegionEntryList::equal(DtRegionEntryList const* base, DtRegionEntryList const& other) const {
  unsigned long const n = base ? base->size() : 0, m = size();
  unsigned long k = other.size();
  if (m > n + k) return false;
  if (base && !contains(*base)) return false;
  for (auto const& entry : other.myMap) {
    if (!hasKey(entry.first)) return false;
    if (base && base->lookup(entry.first)) --k;
  }
  return n + k == m;
}

// emplace leaves an existing entry alone, so adding a bare handle does not wipe out a realization
// already stored under it.
void DtRegionEntryList::addRegionHdl(std::uint64_t handle) { myMap.emplace(handle, nullptr); }

void DtRegionEntryList::addRegion(DtRegionRealization* realization) {
  if (realization) myMap[realization->handle()] = realization;
}

void DtRegionEntryList::addRegions(DtRegionEntryList const& other) {
  for (auto const& entry : other.myMap) myMap[entry.first] = entry.second;
}

DtRegionRealization* DtRegionEntryList::lookup(std::uint64_t handle) const {
  auto it = myMap.find(handle);
  return it == myMap.end() ? nullptr : it->second;
}

void DtRegionEntryList::remove(DtRegionEntryList const& other) {
  for (auto const& entry : other.myMap) myMap.erase(entry.first);
}

void DtRegionEntryListWithAttributes::addAttributeSet(DtAttributeHandleSet const& set) {
  myAttributes = myAttributes.setUnion(set);
}

void DtRegionEntryListWithAttributes::removeAttributeSet(DtAttributeHandleSet const& set) {
  myAttributes = myAttributes.removeSetIntersection(set);
}

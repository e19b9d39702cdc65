/*
 * Stores region sets by handle and searches them by their regions, so that an existing set can be
 * found for a wanted combination. The plus and minus searches try the set passed in first, then
 * walk the list and compare; they create nothing, and null means that no stored set fits or that
 * no region would be left. The by-class list makes a class's list on first use and hands it its
 * own ownership flag, which decides whether the sets die with that list. Entries are taken out of
 * a list before they are deleted.
 */
#include "regionSetList.h"

#include "regionSet.h"

void DtRegionSetList::add(std::uint64_t handle, DtRegionSet* set, DtRegionSet** previous) {
  DtRegionSet* const old = DtHandleList<DtRegionSet>::add(handle, set);
  if (previous) *previous = old;
}

DtRegionSet* DtRegionSetList::getRegionSetAddHandle(std::uint64_t h, DtRegionSet const* set) const {
  if (set && set->isMemberRegion(h)) return const_cast<DtRegionSet*>(set);
  // Unlike in the Sub searches, a null set does not end the search here; equal then gets a null
  // base.
  DtRegionEntryList const* base = set ? &set->regionList() : nullptr;
  for (auto const& entry : *this)
    if (entry.second && entry.second->regionList().equal(base, h)) return entry.second;
  return nullptr;
}

DtRegionSet* DtRegionSetList::getRegionSetAddHandleList(DtRegionEntryList const& list, DtRegionSet const* set) const {
  if (set && set->isMemberRegions(list)) return const_cast<DtRegionSet*>(set);
  DtRegionEntryList const* base = set ? &set->regionList() : nullptr;
  // The size test comes first so that begin() is not dereferenced on an empty map. A lone null
  // entry goes through the list comparison.
  bool const single = list.size() == 1 && list.map().begin()->second;
  for (auto const& entry : *this) {
    if (!entry.second) continue;
    DtRegionEntryList const& mine = entry.second->regionList();
    if (single ? mine.equal(base, list.map().begin()->second->handle()) : mine.equal(base, list)) return entry.second;
  }
  return nullptr;
}

DtRegionSet* DtRegionSetList::getRegionSetSubHandle(std::uint64_t h, DtRegionSet const* set) const {
  if (!set) return nullptr;
  if (!set->isMemberRegion(h)) return const_cast<DtRegionSet*>(set);
  if (set->regionCount() == 1) return nullptr;
  for (auto const& entry : *this) {
    DtRegionSet* r = entry.second;
    // Together the three tests mean "set without h". For set {1,2,3} and h 2, {1,3} passes: it
    // lacks 2, shares 2 of its 2 regions, and 2 + 1 = 3. {1} fails on the count and {1,4} on the
    // shared regions.
    if (r && !r->isMemberRegion(h) && set->commonRegions(*r) == r->regionCount() &&
        r->regionCount() + 1 == set->regionCount())
      return r;
  }
  return nullptr;
}

DtRegionSet* DtRegionSetList::getRegionSetSubHandleList(DtRegionEntryList const& list, DtRegionSet const* set) const {
  if (!set) return nullptr;
  // The number of regions to take away; listed regions that the set lacks do not count. For set
  // {1,2,3,4} and list {2,4,9} it is 2, so the loop looks for a set of 4 - 2 = 2 regions, all from
  // the set and none from the list: {1,3}.
  unsigned long const c = set->commonRegions(list);
  if (c == 0) return const_cast<DtRegionSet*>(set);
  if (c == set->regionCount()) return nullptr;
  for (auto const& entry : *this) {
    DtRegionSet* r = entry.second;
    if (r && r->commonRegions(list) == 0 && set->commonRegions(*r) == r->regionCount() &&
        r->regionCount() == set->regionCount() - c)
      return r;
  }
  return nullptr;
}

DtRegionSet* DtRegionSetList::getRegionSet(DtRegionEntryList const& list) const {
  for (auto const& entry : *this)
    if (entry.second && entry.second->regionList() == list) return entry.second;
  return nullptr;
}

void DtRegionSetList::destroy(std::uint64_t handle) {
  // A list that owns nothing only forgets the entry here, and the set lives on.
  DtRegionSet* set = remove(handle);
  if (myOwnsSets) delete set;
}

void DtRegionSetList::destroyAll() {
  if (myOwnsSets) {
    // Deleting a set may reach back into this list through its realizations: take each out first.
    while (!empty()) {
      std::uint64_t const handle = begin()->first;
      delete remove(handle);
    }
  }
  clear();
}

void DtRegionSetList::removeRegionSets(DtHandleList<DtRegionSet> const& candidates, DtHandleList<DtRegionSet>& moved) {
  for (auto const& entry : candidates) {
    DtRegionSet* set = entry.second;
    // The set's own handle is looked up, not the key it has among the candidates. Sets that this
    // list does not hold are skipped, and moved ones are not deleted.
    if (!set || !contains(set->regionSetHandle())) continue;
    remove(set->regionSetHandle());
    moved.add(set->regionSetHandle(), set);
  }
}

// ---- by class -------------------------------------------------------------------------------------------------

void DtRegionSetListByClass::add(std::uint64_t classHandle, DtRegionSetList* list, DtRegionSetList** previous) {
  DtRegionSetList* const old = DtHandleList<DtRegionSetList>::add(classHandle, list);
  // A caller that passes previous takes over the replaced list. Otherwise it is deleted, except
  // when the same list is stored again, which would leave a dangling entry.
  if (previous)
    *previous = old;
  else if (old != list)
    delete old;
}

void DtRegionSetListByClass::add(std::uint64_t classHandle, DtRegionSet* set) {
  if (set) (*this)[classHandle]->add(set->regionSetHandle(), set);
}

DtRegionSet* DtRegionSetListByClass::remove(std::uint64_t classHandle, std::uint64_t setHandle, bool deleteEmpty) {
  DtRegionSetList* list = lookup(classHandle);
  if (!list) return nullptr;
  DtRegionSet* set = list->remove(setHandle);
  // The set is already out of the list, so destroying an owning class list cannot delete the set
  // about to be returned.
  if (deleteEmpty && list->empty()) destroy(classHandle);
  return set;
}

DtRegionSetList* DtRegionSetListByClass::operator[](std::uint64_t classHandle) {
  DtRegionSetList* list = lookup(classHandle);
  if (!list) {
    list = new DtRegionSetList(myOwnsSets);
    DtHandleList<DtRegionSetList>::add(classHandle, list);
  }
  return list;
}

void DtRegionSetListByClass::destroy(std::uint64_t classHandle) { delete remove(classHandle); }

void DtRegionSetListByClass::destroyAll() {
  while (!empty()) delete remove(begin()->first);
}

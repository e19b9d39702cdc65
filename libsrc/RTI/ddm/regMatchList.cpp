/*
 * Maintains match records on two levels: class handle to list, then matched set's handle to the
 * record of the sets matching it. Adding creates the missing levels on the way down, while
 * removing only looks them up and so creates nothing. The by-class container deletes its lists in
 * any case; its ownership flag is passed to the lists it makes and decides whether they delete
 * their records.
 */
#include "regMatchList.h"

#include "regionSet.h"

void DtRegionMatches::addMatch(DtRegionSet* set) {
  if (set) myMatches.add(set->regionSetHandle(), set);
}

void DtRegionMatches::removeMatch(DtRegionSet* set) {
  if (set) myMatches.remove(set->regionSetHandle());
}

void DtRegionMatchList::add(std::uint64_t handle, DtRegionMatches* matches, DtRegionMatches** previous) {
  DtRegionMatches* const old = DtHandleList<DtRegionMatches>::add(handle, matches);
  if (previous) *previous = old;
}

void DtRegionMatchList::addMatch(DtRegionSet& matching, DtRegionSet& matched) {
  DtRegionMatches* record = lookup(matched.regionSetHandle());
  if (!record) {
    record = new DtRegionMatches(&matched);
    DtHandleList<DtRegionMatches>::add(matched.regionSetHandle(), record);
  }
  record->addMatch(&matching);
}

void DtRegionMatchList::removeMatch(DtRegionSet& matching, DtRegionSet& matched) {
  DtRegionMatches* record = lookup(matched.regionSetHandle());
  if (!record) return;
  record->removeMatch(&matching);
  // The record goes with its last match, so the local pointer must not be used after this.
  if (record->empty()) destroy(matched.regionSetHandle());
}

void DtRegionMatchList::destroy(std::uint64_t handle) {
  // Unlinking comes before the delete, which lets destroyAll advance by taking the first entry
  // until none is left.
  DtRegionMatches* record = remove(handle);
  if (ownsMatches) delete record;
}

void DtRegionMatchList::destroyAll() {
  while (!empty()) destroy(begin()->first);
}

void DtRegionMatchListByClass::add(std::uint64_t classHandle, DtRegionMatchList* list, DtRegionMatchList** previous) {
  DtRegionMatchList* const old = DtHandleList<DtRegionMatchList>::add(classHandle, list);
  // A caller passing previous receives the displaced list and becomes responsible for it.
  // Otherwise it is deleted here, unless the same list was filed again, which would leave a
  // dangling entry.
  if (previous)
    *previous = old;
  else if (old != list)
    delete old;
}

void DtRegionMatchListByClass::add(std::uint64_t classHandle, DtRegionMatches* matches) {
  if (!matches || !matches->regionSet()) return;
  (*this)[classHandle]->add(matches->regionSet()->regionSetHandle(), matches);
}

void DtRegionMatchListByClass::addMatch(std::uint64_t classHandle, DtRegionSet& matching, DtRegionSet& matched) {
  (*this)[classHandle]->addMatch(matching, matched);
}

void DtRegionMatchListByClass::remove(std::uint64_t classHandle, std::uint64_t handle) {
  // The record goes as the class list's own flag says: taken out of an owning list alone, it would leak, since
  // nothing else holds it.
  if (DtRegionMatchList* list = lookup(classHandle)) list->destroy(handle);
}

void DtRegionMatchListByClass::removeMatch(std::uint64_t classHandle, DtRegionSet& matching, DtRegionSet& matched) {
  if (DtRegionMatchList* list = lookup(classHandle)) list->removeMatch(matching, matched);
}

// Never returns null: a missing list is made and filed, so use lookup for a mere query.
DtRegionMatchList* DtRegionMatchListByClass::operator[](std::uint64_t classHandle) {
  DtRegionMatchList* list = lookup(classHandle);
  if (!list) {
    list = new DtRegionMatchList(ownsMatches);
    DtHandleList<DtRegionMatchList>::add(classHandle, list);
  }
  return list;
}

void DtRegionMatchListByClass::destroyAll() {
  while (!empty()) delete remove(begin()->first);
}

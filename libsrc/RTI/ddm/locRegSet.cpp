/*
 * Applies the rules of the derived sets to pairs that already match, after one side has lost
 * attributes of a class. Both removals work out what is left, put it to the four-argument rule
 * and, when that says no, drop the class match on both sides, so that neither set keeps a match
 * the other has dropped.
 */
#include "locRegSet.h"

#include <iterator>

#include "objectClassInfo.h"

void DtLocalRegionSet::evaluateMatchingAfterLocalRemove(DtObjectClassInfo const& classDesc,
                                                        DtAttributeHandleSet const& removed,
                                                        QORRti::DtList& unmatched) {
  DtAttributeHandleSet const* mine = attributes(classDesc.handle());
  // A class without an entry goes to the rule as an empty remainder.
  DtAttributeHandleSet const remaining = mine ? *mine : DtAttributeHandleSet();
  // The next set is taken first: only the set at hand can leave the list.
  for (auto it = matchList().begin(); it != matchList().end();) {
    auto* m = static_cast<DtObjectRegionSet*>(it->second);
    it = std::next(it);
    if (!m || evaluateMatchingAfterLocalRemove(*m, classDesc, removed, remaining)) continue;
    removeMatch(m->regionSetHandle(), classDesc.handle());
    m->removeMatch(regionSetHandle(), classDesc.handle());
    // Another class may still hold the pair together, so it is listed only when no class match is
    // left.
    if (!isMatch(m->regionSetHandle())) unmatched.add(m);
  }
}

bool DtLocalRegionSet::evaluateMatchingAfterRemoteRemove(DtObjectRegionSet& remote, DtObjectClassInfo const& classDesc,
                                                         DtAttributeHandleSet const& removed) {
  DtAttributeHandleSet const* theirs = remote.attributes(classDesc.handle());
  DtAttributeHandleSet const remaining = theirs ? *theirs : DtAttributeHandleSet();
  if (!evaluateMatchingAfterRemoteRemove(remote, classDesc, removed, remaining)) {
    removeMatch(remote.regionSetHandle(), classDesc.handle());
    remote.removeMatch(regionSetHandle(), classDesc.handle());
  }
  return isMatch(remote.regionSetHandle());
}

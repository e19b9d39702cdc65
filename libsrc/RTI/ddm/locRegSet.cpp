#include "locRegSet.h"

#include <vector>

#include "objectClassInfo.h"

void DtLocalRegionSet::evaluateMatchingAfterLocalRemove(DtObjectClassInfo const& classDesc,
                                                        DtAttributeHandleSet const& removed,
                                                        std::list<DtObjectRegionSet*>& unmatched) {
  DtAttributeHandleSet const* mine = attributes(classDesc.handle());
  DtAttributeHandleSet const remaining = mine ? *mine : DtAttributeHandleSet();
  // The matches change while they are walked: walk a copy.
  std::vector<DtObjectRegionSet*> matched;
  for (auto const& entry : matchList()) matched.push_back(static_cast<DtObjectRegionSet*>(entry.second));
  for (DtObjectRegionSet* m : matched) {
    if (!m || evaluateMatchingAfterLocalRemove(*m, classDesc, removed, remaining)) continue;
    removeMatch(m->regionSetHandle(), classDesc.handle());
    m->removeMatch(regionSetHandle(), classDesc.handle());
    if (!isMatch(m->regionSetHandle())) unmatched.push_back(m);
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

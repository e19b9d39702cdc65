/*
 * Works out which subscription classes of a remote region set match the classes published through
 * this set, and keeps the outcome as records on the publishing class descriptors. The after-add
 * functions pair the changed side with each association of the other side and hand every pair to
 * evaluateMatchingAfterAdd. The after-remove functions drop records for the lost attributes and
 * report whether a match remains. The move functions switch records between the matching and
 * overlap kinds. Whether a remote set counts as an overlap must be settled before an add is
 * evaluated, since that picks the kind of record.
 */
#include "pubRegSet.h"

#include "objectClassInfo.h"

namespace {

// The evaluation functions take classes by const reference, yet the records live on the class, so
// the cast is what lets them write. The descriptor passed in must not itself be a const object.
DtObjectClassInfo& record(DtObjectClassInfo const& cls) { return const_cast<DtObjectClassInfo&>(cls); }

bool matches(DtObjectClassInfo const& publisher, DtObjectClassInfo const* subscriber) {
  return subscriber && publisher.isOfClass(subscriber->handle());
}

}  // namespace

DtPubRegionSet::DtPubRegionSet(std::uint64_t handle, DtRegionEntryList const& list) {
  setRegionSetHandle(handle);
  for (auto const& entry : list.map()) {
    // An entry without a realization has nothing to register with and stays out of the region
    // list.
    if (!entry.second) continue;
    DtRegionSet::addRegion(entry.second);
    entry.second->addObjPubRegSet(this);
  }
}

void DtPubRegionSet::addRegions(DtRegionEntryList const& list) {
  DtRegionSet::addRegions(list);
  // Registers with the realizations of the passed list only, not with those this set held before.
  for (auto const& entry : list.map())
    if (entry.second) entry.second->addObjPubRegSet(this);
}

bool DtPubRegionSet::evaluateMatchingAfterAdd(std::uint64_t h, DtObjectClassInfo const& publisher,
                                              DtObjectClassInfo const& subscriber, DtAttributeHandleSet const& pubAttrs,
                                              DtAttributeHandleSet const& subAttrs) const {
  if (!publisher.isOfClass(subscriber.handle())) return false;
  // With published attributes 3, 5, 7 and subscribed 5, 7, 9, the record gets 5 and 7. An empty
  // intersection leaves no record and reports no match.
  DtAttributeHandleSet const common = pubAttrs.setIntersection(subAttrs);
  if (common.isEmpty()) return false;
  if (isOverlap(h))
    record(publisher).addOverlapSub(h, common);
  else
    record(publisher).addMatchingSub(h, common);
  return true;
}

bool DtPubRegionSet::evaluateMatchingAfterLocalAdd(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                                   DtAttributeHandleSet const& added) const {
  bool result = false;
  // The loop does not stop at the first match, because each matching remote class has to leave its
  // own record.
  for (auto const& entry : remote.attributeAssociations()) {
    if (!entry.second->classDesc()) continue;
    if (evaluateMatchingAfterAdd(remote.regionSetHandle(), classDesc, *entry.second->classDesc(), added,
                                 entry.second->attributes()))
      result = true;
  }
  return result;
}

bool DtPubRegionSet::evaluateMatchingAfterRemoteAdd(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                                    DtAttributeHandleSet const& added) const {
  bool result = false;
  // Here the added attributes are the subscribed ones, so this set's associations take the
  // publisher's place in the call.
  for (auto const& entry : attributeAssociations()) {
    if (!entry.second->classDesc()) continue;
    if (evaluateMatchingAfterAdd(remote.regionSetHandle(), *entry.second->classDesc(), classDesc,
                                 entry.second->attributes(), added))
      result = true;
  }
  return result;
}

bool DtPubRegionSet::evaluateMatchingAfterLocalRemove(DtObjectRegionSet const& remote,
                                                      DtObjectClassInfo const& classDesc,
                                                      DtAttributeHandleSet const& removed,
                                                      DtAttributeHandleSet const& remaining) const {
  bool result = false;
  for (auto const& entry : remote.attributeAssociations()) {
    if (!matches(classDesc, entry.second->classDesc())) continue;
    // An attribute another object of the class still associates here keeps its record: dropped, that object's
    // updates of it would no longer reach the subscribers of the remote set.
    DtAttributeHandleSet const lost =
        entry.second->attributes().setIntersection(removed).removeSetIntersection(remaining);
    if (!lost.isEmpty()) record(classDesc).removeMatchingSub(remote.regionSetHandle(), lost);
    // Suppose the remote class has 1, 2, 3, with 1 and 2 removed and 2 remaining: the record loses
    // 1, and attribute 2 makes the result true. Once the result is true only this test is skipped;
    // the removals go on for the other classes.
    if (!result && !remaining.isEmpty() && !entry.second->attributes().setIntersection(remaining).isEmpty())
      result = true;
  }
  return result;
}

bool DtPubRegionSet::evaluateMatchingAfterRemoteRemove(DtObjectRegionSet const& remote,
                                                       DtObjectClassInfo const& classDesc,
                                                       DtAttributeHandleSet const& removed,
                                                       DtAttributeHandleSet const& remaining) const {
  bool result = false;
  for (auto const& entry : attributeAssociations()) {
    DtObjectClassInfo* publisher = entry.second->classDesc();
    // The publishers vary here while the subscription class is fixed, so one remote removal can
    // touch several local class descriptors.
    if (!publisher || !publisher->isOfClass(classDesc.handle())) continue;
    DtAttributeHandleSet const lost = entry.second->attributes().setIntersection(removed);
    if (!lost.isEmpty()) publisher->removeMatchingSub(remote.regionSetHandle(), lost);
    if (!result && !remaining.isEmpty() && !entry.second->attributes().setIntersection(remaining).isEmpty())
      result = true;
  }
  return result;
}

void DtPubRegionSet::moveAttrToOverlap(DtObjectRegionSet& set) {
  // The records already hold their attributes, so the handle of the set is enough to move them.
  for (auto const& entry : attributeAssociations())
    if (entry.second->classDesc()) entry.second->classDesc()->moveToOverlapSub(set.regionSetHandle());
}

void DtPubRegionSet::moveAttrToMatching(DtObjectRegionSet& set) {
  for (auto const& entry : attributeAssociations()) {
    DtObjectClassInfo* publisher = entry.second->classDesc();
    if (!publisher) continue;
    DtAttributeHandleSet const* theirs = set.attributes(publisher->handle());
    if (theirs) publisher->moveToMatchingSub(set.regionSetHandle(), *theirs);
  }
}

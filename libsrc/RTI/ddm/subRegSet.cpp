/*
 * Keeps the subscribing classes' records of matching remote publication sets in step as
 * attributes, regions or overlaps change. The add methods intersect both sides' attributes and
 * file the common ones under the publication set's handle, as overlapping or merely matching. The
 * remove methods take away what no current subscription set of the attribute still covers, and the
 * move methods shift shared attributes between the two kinds of record. In the Local variants the
 * class passed in is the subscribing one, in the Remote variants the publishing one.
 */
#include "subRegSet.h"

#include "attrInfo.h"
#include "objectClassInfo.h"

namespace {

// The class records carry the match state; the sets only read theirs.
DtObjectClassInfo& record(DtObjectClassInfo const& cls) { return const_cast<DtObjectClassInfo&>(cls); }

// A publication class matches a subscription class it is or derives from.
bool matches(DtObjectClassInfo const* publisher, DtObjectClassInfo const& subscriber) {
  // The direction matters: a publisher of a base class does not match a subscriber to a class
  // derived from it. A publisher without a class record matches nothing.
  return publisher && publisher->isOfClass(subscriber.handle());
}

}  // namespace

void DtSubRegionSet::addRegions(DtRegionEntryList const& list, bool active) {
  // The base call fills this set's region list; the loop then makes each realization point back to
  // this set, in its active or its passive role.
  DtRegionSet::addRegions(list);
  for (auto const& entry : list.map()) {
    if (!entry.second) continue;
    if (active)
      entry.second->addObjSubRegSet(this);
    else
      entry.second->addObjPasRegSet(this);
  }
}

bool DtSubRegionSet::evaluateMatchingAfterLocalAdd(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                                   DtAttributeHandleSet const& added) const {
  bool result = false;
  std::uint64_t const h = remote.regionSetHandle();
  for (auto const& entry : remote.attributeAssociations()) {
    if (!matches(entry.second->classDesc(), classDesc)) continue;
    // Only newly added attributes that the remote class also associates are filed: with {1,2}
    // associated and {2,3} added, just 2. An empty intersection leaves the records and the result
    // untouched.
    DtAttributeHandleSet const common = entry.second->attributes().setIntersection(added);
    if (common.isEmpty()) continue;
    result = true;
    if (isOverlap(h))
      record(classDesc).addOverlapPub(h, common);
    else
      record(classDesc).addMatchingPub(h, common);
  }
  return result;
}

bool DtSubRegionSet::evaluateMatchingAfterRemoteAdd(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                                    DtAttributeHandleSet const& added) const {
  bool result = false;
  std::uint64_t const h = remote.regionSetHandle();
  for (auto const& entry : attributeAssociations()) {
    DtObjectClassInfo* subscriber = entry.second->classDesc();
    // The roles are swapped against the local variant: classDesc publishes, and each class this
    // set subscribes is tested as the possible base.
    if (!subscriber || !matches(&classDesc, *subscriber)) continue;
    DtAttributeHandleSet const common = entry.second->attributes().setIntersection(added);
    if (common.isEmpty()) continue;
    result = true;
    if (isOverlap(h))
      subscriber->addOverlapPub(h, common);
    else
      subscriber->addMatchingPub(h, common);
  }
  return result;
}

bool DtSubRegionSet::evaluateMatchingAfterRegionModification(DtObjectRegionSet const& remote) const {
  bool result = false;
  for (auto const& entry : attributeAssociations()) {
    if (!entry.second->classDesc()) continue;
    // All attributes of the class count as added, so every match is filed anew under the current
    // overlap state. The loop does not stop at the first match, because each class has its own
    // records to update.
    if (evaluateMatchingAfterLocalAdd(remote, *entry.second->classDesc(), entry.second->attributes())) result = true;
  }
  return result;
}

namespace {

// An attribute stays matched while another active or passive set of the class subscribes it overlapping h.
bool stillCovered(DtObjectClassInfo const& subscriber, unsigned long attribute, std::uint64_t h) {
  // Reads the sets that the attribute's record names at the time of the call, so a set being
  // removed still counts for as long as it is recorded there. An attribute unknown to the class is
  // not covered.
  DtAttrInfo const* info = subscriber.attrByHandle(attribute);
  if (!info) return false;
  DtSubRegionSet const* active = subSetOf(info->subRegionSet());
  DtSubRegionSet const* passive = subSetOf(info->pasRegionSet());
  return (active && active->isOverlap(h)) || (passive && passive->isOverlap(h));
}

}  // namespace

bool DtSubRegionSet::evaluateMatchingAfterLocalRemove(DtObjectRegionSet const& remote,
                                                      DtObjectClassInfo const& classDesc,
                                                      DtAttributeHandleSet const& removed,
                                                      DtAttributeHandleSet const& remaining) const {
  bool result = false;
  std::uint64_t const h = remote.regionSetHandle();
  for (auto const& entry : remote.attributeAssociations()) {
    if (!matches(entry.second->classDesc(), classDesc)) continue;
    // With {1,2,3} associated remotely, {1,2} removed and {3} remaining, lost is {1,2}. If
    // attribute 2 still has a passive set overlapping h, only 1 is taken from the records, and the
    // result is true because of 3.
    DtAttributeHandleSet const lost = entry.second->attributes().setIntersection(removed);
    DtAttributeHandleSet gone;
    for (unsigned long i = 0; i < lost.size(); ++i) {
      unsigned long const a = lost.getHandle(i);
      if (!stillCovered(classDesc, a, h)) gone.add(a);
    }
    if (!gone.isEmpty()) record(classDesc).removeMatchingPub(h, gone);
    // The result tells whether a matching class still shares a remaining attribute; overlap plays
    // no part in it. Once it is true the test is skipped, but the loop goes on to clean up for the
    // other classes.
    if (!result && !remaining.isEmpty() && !entry.second->attributes().setIntersection(remaining).isEmpty())
      result = true;
  }
  return result;
}

bool DtSubRegionSet::evaluateMatchingAfterRemoteRemove(DtObjectRegionSet const& remote,
                                                       DtObjectClassInfo const& classDesc,
                                                       DtAttributeHandleSet const& removed,
                                                       DtAttributeHandleSet const& remaining) const {
  bool result = false;
  std::uint64_t const h = remote.regionSetHandle();
  for (auto const& entry : attributeAssociations()) {
    DtObjectClassInfo* subscriber = entry.second->classDesc();
    if (!subscriber || !matches(&classDesc, *subscriber)) continue;
    DtAttributeHandleSet const lost = entry.second->attributes().setIntersection(removed);
    DtAttributeHandleSet gone;
    for (unsigned long i = 0; i < lost.size(); ++i) {
      unsigned long const a = lost.getHandle(i);
      // Two conditions must hold to keep a match: the remote set still associates the attribute
      // with the publishing class, and a local set still overlaps. When the remote side has
      // dropped the attribute, local coverage cannot save it.
      if (!(remote.isMemberAttributes(classDesc.handle(), a) && stillCovered(*subscriber, a, h))) gone.add(a);
    }
    if (!gone.isEmpty()) subscriber->removeMatchingPub(h, gone);
    if (!result && !remaining.isEmpty() && !entry.second->attributes().setIntersection(remaining).isEmpty())
      result = true;
  }
  return result;
}

namespace {

using MovePub = void (DtObjectClassInfo::*)(unsigned long, DtAttributeHandleSet const&);

// Each subscribing class moves the attributes it shares with the publication set between its record lists.
void moveShared(DtObjectRegionSet const& mine, DtObjectRegionSet const& set, MovePub move) {
  // This set is only read; the changes land in the class records, and the member pointer chooses
  // the direction. Classes for which the publication set has no attributes are skipped.
  for (auto const& entry : mine.attributeAssociations()) {
    DtObjectClassInfo* subscriber = entry.second->classDesc();
    if (!subscriber) continue;
    DtAttributeHandleSet theirs;
    if (!set.attributesOf(subscriber->handle(), theirs) || theirs.isEmpty()) continue;
    (subscriber->*move)(set.regionSetHandle(), entry.second->attributes().setIntersection(theirs));
  }
}

}  // namespace

void DtSubRegionSet::moveAttrToOverlap(DtObjectRegionSet& set) {
  moveShared(*this, set, &DtObjectClassInfo::moveToOverlapPub);
}

void DtSubRegionSet::moveAttrToMatching(DtObjectRegionSet& set) {
  moveShared(*this, set, &DtObjectClassInfo::moveToMatchingPub);
}

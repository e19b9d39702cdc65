// Remote subscriptions, region subscriptions and the matching and overlapping lists of an object class.

#include "declarationSink.h"
#include "objectClassInfo.h"
#include "regionSetFace.h"

namespace {
// Tracks which remote federates subscribe to which attributes of a class, and the class's own
// subscriptions by region set. Plain remote subscriptions are kept twice, as a handle set per
// federate in myRemoteSubscriptions and as subscribers in each attribute; remoteSubscribe and
// removeSubscriptions change both and then call updateRelevance. The matching and overlapping
// lists hold attribute sets by key, and the move methods shift attributes from one list to the
// other. The combined sets are derived from the plain and region subscriptions. Map keys are cut
// to 32 bits here, so lookups must use this function too.
std::uint32_t key32(unsigned long value) { return static_cast<std::uint32_t>(value); }
}  // namespace

// Goes by the presence of an entry, which is why deleteRemoteSubscription erases a set once it is
// empty.
bool DtObjectClassInfo::remoteFederateIsSubscribed(unsigned long federate) const {
  return myRemoteSubscriptions.count(key32(federate)) != 0;
}

// The pointer leads into the map and dies with its entry, so a caller about to change the
// subscription copies the set first.
DtAttributeHandleSet const* DtObjectClassInfo::remoteSubscription(unsigned long federate) const {
  auto it = myRemoteSubscriptions.find(key32(federate));
  return it == myRemoteSubscriptions.end() ? nullptr : it->second.get();
}

// With {1, 2} stored and {2, 3} given, replace leaves {2, 3} and a plain add leaves {1, 2, 3}. For
// a federate's first set the flag makes no difference.
void DtObjectClassInfo::addRemoteSubscription(unsigned long federate, DtAttributeHandleSet const& set, bool replace) {
  auto& entry = myRemoteSubscriptions[key32(federate)];
  if (!entry) {
    entry.reset(new DtAttributeHandleSet(set));
  } else if (replace) {
    *entry = set;
  } else {
    *entry = entry->setUnion(set);
  }
}

void DtObjectClassInfo::addRemoteSubscription(unsigned long federate, unsigned long attribute) {
  auto& entry = myRemoteSubscriptions[key32(federate)];
  if (!entry) entry.reset(new DtAttributeHandleSet(0));
  entry->add(attribute);
}

void DtObjectClassInfo::deleteRemoteSubscription(unsigned long federate, DtAttributeHandleSet const& set) {
  auto it = myRemoteSubscriptions.find(key32(federate));
  if (it == myRemoteSubscriptions.end()) return;
  *it->second = it->second->removeSetIntersection(set);
  if (it->second->isEmpty()) myRemoteSubscriptions.erase(it);
}

// Applies a federate's new set to the map and to the attributes. Without replace the set is added;
// with it, attributes held before and absent from the set are dropped.
void DtObjectClassInfo::remoteSubscribe(DtAttributeHandleSet const& set, unsigned long federate, bool replace,
                                        DtDeclarationSink* mgr) {
  DtAttributeHandleSet old(0);
  if (replace) {
    // Copied before the map changes, since replacing overwrites the stored set and the dropped
    // attributes are worked out from the old one.
    if (DtAttributeHandleSet const* stored = remoteSubscription(federate)) old = *stored;
  }
  if (!set.isEmpty()) {
    addRemoteSubscription(federate, set, replace);
  } else {
    // An empty set adds nothing, but with replace it withdraws the whole subscription: the entry
    // goes here and the attributes are cleared below.
    if (!replace) return;
    if (!old.isEmpty()) deleteRemoteSubscription(federate, old);
  }
  bool doRegister = false;
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long h = set.getHandle(i);
    if (h >= myAttrs.size()) continue;
    DtAttrInfo& a = myAttrs[h];
    // Has to be asked before the federate is added to the attribute, or it would no longer look
    // new. One registration serves the class, however many attributes set the flag.
    if (a.published() && !a.remoteFederateIsSubscribed(federate) && !a.remoteFederateIsSubscribedWithRegion(federate))
      doRegister = true;
    a.addRemoteSubscription(federate);
  }
  if (replace) {
    // Going from {1, 2, 3} to {2, 4} drops {1, 3}. Without replace old is empty, so nothing is
    // dropped.
    DtAttributeHandleSet dropped = old.removeSetIntersection(set);
    for (unsigned long i = 0; i < dropped.size(); ++i) {
      unsigned long h = dropped.getHandle(i);
      if (h < myAttrs.size()) myAttrs[h].deleteRemoteSubscription(federate);
    }
  }
  if (doRegister && mgr) mgr->addPendingRegister(myHandle, federate);
  updateRelevance(set, federate, mgr, false);
}

// A passive subscription is not stored here: it may raise a pending registration, goes down to the
// subclasses, and then takes the given attributes out of the federate's remote subscription, or
// all of them under replace.
void DtObjectClassInfo::remotePassiveSubscribe(DtAttributeHandleSet const& set, unsigned long federate, bool replace,
                                               DtDeclarationSink* mgr) {
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long h = set.getHandle(i);
    if (h >= myAttrs.size()) continue;
    DtAttrInfo const& a = myAttrs[h];
    if (a.published() && !a.remoteFederateIsSubscribed(federate) && !a.remoteFederateIsSubscribedWithRegion(federate)) {
      if (mgr) mgr->addPendingRegister(myHandle, federate);
      break;
    }
  }
  for (DtObjectClassInfo* sub : mySubclasses) sub->remotePassiveSubscribe(set, federate, replace, mgr);
  if (replace) {
    remoteSubscribe(DtAttributeHandleSet(0), federate, true, mgr);
  } else {
    remoteUnsubscribeAttributes(federate, set, mgr);
  }
}

// Expressed as a replacement by what remains: {1, 2, 3} less {2} calls remoteSubscribe with {1,
// 3}, which drops 2 from the map and the attribute alike. A federate with no entry changes
// nothing.
void DtObjectClassInfo::remoteUnsubscribeAttributes(unsigned long federate, DtAttributeHandleSet const& set,
                                                    DtDeclarationSink* mgr) {
  DtAttributeHandleSet const* stored = remoteSubscription(federate);
  if (!stored) return;
  DtAttributeHandleSet rest = stored->removeSetIntersection(set);
  remoteSubscribe(rest, federate, true, mgr);
}

void DtObjectClassInfo::removeSubscriptions(unsigned long federate, DtDeclarationSink* mgr, bool noRegister) {
  DtAttributeHandleSet removed(0);
  if (DtAttributeHandleSet const* stored = remoteSubscription(federate)) {
    // A copy is needed, as the next call erases the entry that stored points to.
    removed = *stored;
    deleteRemoteSubscription(federate, removed);
  }
  DtAttributeHandleSet relevance(removed);
  for (std::size_t i = 0; i < myAttrs.size(); ++i) {
    DtAttrInfo& a = myAttrs[i];
    if (a.remoteFederateIsSubscribedWithRegion(federate)) {
      a.deleteRemoteSubscriptionWithRegion(federate);
      relevance.add(i);
    }
    if (removed.isMember(i)) a.deleteRemoteSubscription(federate);
  }
  if (!relevance.isEmpty()) updateRelevance(relevance, federate, mgr, noRegister);
}

// A region set of 0 removes the federate's region subscription from the given attributes. The
// change is recorded in the attributes alone; myRemoteSubscriptions stays untouched.
void DtObjectClassInfo::remoteSubscribeWithRegion(DtAttributeHandleSet const& set, unsigned long federate,
                                                  unsigned long regionSet, DtDeclarationSink* mgr) {
  bool doRegister = false;
  for (std::size_t i = 0; i < myAttrs.size(); ++i) {
    if (!set.isMember(i)) continue;
    DtAttrInfo& a = myAttrs[i];
    if (regionSet != 0) {
      if (a.published() && !a.remoteFederateIsSubscribed(federate) && !a.remoteFederateIsSubscribedWithRegion(federate))
        doRegister = true;
      a.addRemoteSubscriptionWithRegion(federate, regionSet);
    } else {
      a.deleteRemoteSubscriptionWithRegion(federate);
    }
  }
  if (doRegister && mgr) mgr->addPendingRegister(myHandle, federate);
  updateRelevance(set, federate, mgr, false);
}

unsigned long DtObjectClassInfo::remoteRegionSubscription(unsigned long federate, unsigned long attribute) const {
  if (attribute >= myAttrs.size()) return 0;
  return myAttrs[attribute].remoteRegionSubscription(federate);
}

void DtObjectClassInfo::addSet(SetList& list, unsigned long key, DtAttributeHandleSet const& set) {
  auto& entry = list[key32(key)];
  if (entry) {
    *entry = entry->setUnion(set);
  } else {
    entry.reset(new DtAttributeHandleSet(set));
  }
}

// An emptied entry is erased because subscribeOverlaps answers by the entry's presence.
void DtObjectClassInfo::removeSet(SetList& list, unsigned long key, DtAttributeHandleSet const& set) {
  auto it = list.find(key32(key));
  if (it == list.end()) return;
  *it->second = it->second->removeSetIntersection(set);
  if (it->second->isEmpty()) list.erase(it);
}

// Moves the whole entry. An existing target takes the union; otherwise the set itself changes
// owner and the erase removes an empty pointer.
void DtObjectClassInfo::moveSet(SetList& from, SetList& to, unsigned long key) {
  auto it = from.find(key32(key));
  if (it == from.end()) return;
  auto target = to.find(key32(key));
  if (target != to.end()) {
    *target->second = target->second->setUnion(*it->second);
  } else {
    to[key32(key)] = std::move(it->second);
  }
  from.erase(it);
}

// Moves only the attributes found in both: with {1, 2, 3} stored and {2, 3, 4} asked for, {2, 3}
// moves and {1} stays.
void DtObjectClassInfo::moveSet(SetList& from, SetList& to, unsigned long key, DtAttributeHandleSet const& set) {
  auto it = from.find(key32(key));
  if (it == from.end()) return;
  DtAttributeHandleSet moved = it->second->setIntersection(set);
  *it->second = it->second->removeSetIntersection(moved);
  std::unique_ptr<DtAttributeHandleSet> spare;
  if (it->second->isEmpty()) {
    // The entry is used up, so its set object is kept for the target list instead of allocating
    // another.
    spare = std::move(it->second);
    from.erase(it);
  }
  if (moved.isEmpty()) return;
  auto target = to.find(key32(key));
  if (target != to.end()) {
    *target->second = target->second->setUnion(moved);
  } else if (spare) {
    *spare = moved;
    to[key32(key)] = std::move(spare);
  } else {
    to[key32(key)].reset(new DtAttributeHandleSet(moved));
  }
}

void DtObjectClassInfo::addMatchingPub(unsigned long key, DtAttributeHandleSet const& set) {
  addSet(myMatchingPubs, key, set);
}
void DtObjectClassInfo::addOverlapPub(unsigned long key, DtAttributeHandleSet const& set) {
  addSet(myOverlapPubs, key, set);
}
void DtObjectClassInfo::moveToOverlapPub(unsigned long key, DtAttributeHandleSet const& set) {
  moveSet(myMatchingPubs, myOverlapPubs, key, set);
}
void DtObjectClassInfo::moveToMatchingPub(unsigned long key, DtAttributeHandleSet const& set) {
  moveSet(myOverlapPubs, myMatchingPubs, key, set);
}
void DtObjectClassInfo::removeMatchingPub(unsigned long key, DtAttributeHandleSet const& set) {
  removeSet(myMatchingPubs, key, set);
  removeSet(myOverlapPubs, key, set);
}
void DtObjectClassInfo::addMatchingSub(unsigned long key, DtAttributeHandleSet const& set) {
  addSet(myMatchingSubs, key, set);
}
void DtObjectClassInfo::addOverlapSub(unsigned long key, DtAttributeHandleSet const& set) {
  addSet(myOverlapSubs, key, set);
}
void DtObjectClassInfo::moveToOverlapSub(unsigned long key) { moveSet(myMatchingSubs, myOverlapSubs, key); }
void DtObjectClassInfo::moveToMatchingSub(unsigned long key, DtAttributeHandleSet const& set) {
  moveSet(myOverlapSubs, myMatchingSubs, key, set);
}
void DtObjectClassInfo::removeMatchingSub(unsigned long key, DtAttributeHandleSet const& set) {
  removeSet(myMatchingSubs, key, set);
  removeSet(myOverlapSubs, key, set);
}

// mySubsByRegion owns the record and myActiveSubsByRegion only points to it, so attributes added
// to the record show through both maps.
void DtObjectClassInfo::subscribeByRegion(DtRegionSetFace const& regionSet, DtAttributeHandleSet const& set,
                                          bool active) {
  std::uint32_t key = key32(regionSet.regionSetHandle());
  auto& entry = mySubsByRegion[key];
  if (entry) {
    entry->addAttributes(set);
  } else {
    entry.reset(new DtSubByRegionAttributes(regionSet.regionSetHandle(), set, regionSet.hasDimensions()));
  }
  if (active) {
    auto it = myActiveSubsByRegion.find(key);
    if (it == myActiveSubsByRegion.end()) {
      myActiveSubsByRegion[key] = entry.get();
    } else if (it->second != entry.get()) {
      it->second->addAttributes(set);
    }
  }
  if (regionSet.hasDimensions()) {
    myCombinedSubscribedAttrs = entry->attributes().setUnion(myCombinedSubscribedAttrs);
    if (active) myCombinedActiveAttrs = myActiveSubsByRegion[key]->attributes().setUnion(myCombinedActiveAttrs);
  }
}

void DtObjectClassInfo::unsubscribeByRegion(unsigned long regionSet, DtAttributeHandleSet const& set) {
  auto it = mySubsByRegion.find(key32(regionSet));
  if (it != mySubsByRegion.end()) {
    it->second->removeAttributes(set);
    if (it->second->attributes().isEmpty()) {
      // The active map's pointer goes first, before the record it points to is destroyed.
      myActiveSubsByRegion.erase(it->first);
      mySubsByRegion.erase(it);
    }
  }
  // Recounted from scratch, since an attribute may be held by another route: 3 removed from one
  // region set stays combined if a second still has it.
  collectSubscribedAttributes();
}

DtAttributeHandleSet const* DtObjectClassInfo::getSubscribeByRegion(unsigned long regionSet) const {
  auto it = mySubsByRegion.find(key32(regionSet));
  return it == mySubsByRegion.end() ? nullptr : &it->second->attributes();
}

void DtObjectClassInfo::getSubscribeByRegionList(std::set<unsigned long>& regions) const {
  regions.clear();
  for (auto const& e : mySubsByRegion) regions.insert(e.second->regionHandle());
}

void DtObjectClassInfo::collectSubscribedAttributes() {
  myCombinedSubscribedAttrs = mySubscribedAttrs;
  for (auto const& e : mySubsByRegion) {
    myCombinedSubscribedAttrs = myCombinedSubscribedAttrs.setUnion(e.second->attributes());
  }
  myCombinedActiveAttrs = myActiveAttrs;
  for (auto const& e : myActiveSubsByRegion) {
    myCombinedActiveAttrs = myCombinedActiveAttrs.setUnion(e.second->attributes());
  }
}

// Leaves the plain subscription sets alone; collectSubscribedAttributes must run afterwards to
// fill the combined sets from them, as applySaved does.
void DtObjectClassInfo::emptyRegionLists() {
  myCombinedSubscribedAttrs.empty();
  myCombinedActiveAttrs.empty();
  myMatchingPubs.clear();
  myOverlapPubs.clear();
  myMatchingSubs.clear();
  myOverlapSubs.clear();
  myActiveSubsByRegion.clear();
  mySubsByRegion.clear();
}

// A key with no entry yields the shared empty set, so there is a set to refer to either way; a
// reference to a stored set lasts only as long as its entry.
DtAttributeHandleSet const& DtObjectClassInfo::overlapSubscribedAttrs(unsigned long regionSet) const {
  auto it = myOverlapPubs.find(key32(regionSet));
  return it == myOverlapPubs.end() ? theEmptySet : *it->second;
}

DtAttributeHandleSet const& DtObjectClassInfo::subscribedActiveAttrs(unsigned long regionSet) const {
  if (regionSet == 0) return myCombinedActiveAttrs;
  auto it = myOverlapPubs.find(key32(regionSet));
  return it == myOverlapPubs.end() ? theEmptySet : *it->second;
}

// An attribute has to be in the combined active set and in the set for this region set; with 0
// both are the same set. An attribute whose own subscription region set has no dimensions is
// refused.
bool DtObjectClassInfo::isActiveSubscribed(unsigned long attribute, unsigned long regionSet) const {
  DtAttrInfo const* a = attrByHandle(attribute);
  if (!a || !myCombinedActiveAttrs.isMember(attribute) || !subscribedActiveAttrs(regionSet).isMember(attribute))
    return false;
  if (a->subRegionSet() && !a->subRegionSet()->hasDimensions()) return false;
  return true;
}

bool DtObjectClassInfo::subscribeOverlaps(unsigned long regionSet) const {
  if (regionSet == 0) return !myCombinedSubscribedAttrs.isEmpty();
  return myOverlapPubs.count(key32(regionSet)) != 0;
}

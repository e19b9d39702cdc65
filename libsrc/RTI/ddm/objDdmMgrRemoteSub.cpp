// The object DDM manager's side of the other federates' region subscriptions on this federate's own objects:
// which remote subscription sets need each owned attribute, kept as subscriptions arrive and leave and as the
// regions of either side move, and the turn-updates-on and turn-updates-off advisories they drive.
#include <QOR/qzutil/qzPrint.h>

#include <map>
#include <utility>
#include <vector>

#include "fomClassMgr.h"
#include "objDdmMgr.h"
#include "objectClassInfo.h"
#include "rtiObject.h"

namespace {

// Handles first: an advisory is a callback, inside which the federate may delete objects.
std::vector<std::uint64_t> handlesOf(DtObjectMgr::ObjectMap const& objects) {
  std::vector<std::uint64_t> handles;
  handles.reserve(objects.size());
  for (auto const& entry : objects) handles.push_back(entry.first);
  return handles;
}

}  // namespace

// Null means that no set is stored for this federate, class and attribute. The lookup goes level
// by level with find, because operator[] would insert empty entries and cannot be used in a const
// method.
DtRemoteRegionSet* DtObjectDataDistMgr::attrSubRegionSet(std::uint64_t federate, std::uint64_t classHandle,
                                                         unsigned long a) const {
  auto byFederate = attrSubRegionSets.find(federate);
  if (byFederate == attrSubRegionSets.end()) return nullptr;
  auto byClass = byFederate->second.find(classHandle);
  if (byClass == byFederate->second.end()) return nullptr;
  auto byAttribute = byClass->second.find(a);
  return byAttribute == byClass->second.end() ? nullptr : byAttribute->second;
}

// Each federate, class and attribute holds one set, so a second call with the same three keys
// replaces the first pointer. Missing levels are created on the way.
void DtObjectDataDistMgr::setAttrSubRegionSet(std::uint64_t federate, std::uint64_t classHandle, unsigned long a,
                                              DtRemoteRegionSet* set) {
  attrSubRegionSets[federate][classHandle][a] = set;
}

// Emptied inner lists stay.
void DtObjectDataDistMgr::removeAttrSubRegionSet(std::uint64_t federate, std::uint64_t classHandle, unsigned long a) {
  auto byFederate = attrSubRegionSets.find(federate);
  if (byFederate == attrSubRegionSets.end()) return;
  auto byClass = byFederate->second.find(classHandle);
  // Only the pointer leaves the table; the region set it points to is not deleted here.
  if (byClass != byFederate->second.end()) byClass->second.erase(a);
}

// Issues the advisories for one object after its remote subscriptions have changed. The caller
// must copy updateOnAttrs() before the change and pass it as before. With onFirst false the loop
// runs off, then on; with true it runs on, then off.
void DtObjectDataDistMgr::adviseUpdates(std::uint64_t object, DtAttributeHandleSet const& before, bool onFirst) {
  if (!attributeRelevanceSwitch()) return;
  for (bool on : {onFirst, !onFirst}) {
    // Looked up again on each pass, since the first advisory may have led the federate to delete
    // the object, and a record kept from before it would then dangle.
    DtRtiObject const* record = knownObj(object);
    if (!record) return;
    if (on)
      turnUpdatesOn(*record, before);
    else
      turnUpdatesOff(*record, before);
  }
}

void DtObjectDataDistMgr::remoteSubscribeRegion(std::uint64_t classHandle, DtAttributeHandleSet const& attributes,
                                                std::uint64_t federate, std::uint64_t h) {
  for (std::uint64_t handle : handlesOf(ownedObjects())) {
    DtRtiObject* object = ownedObj(handle);
    // The class must be exactly the one at which the federate discovered the object. An object it
    // has not discovered yet is skipped here and picks up the stored sets in setDiscoveredClass.
    if (!object || !object->isDiscovered(federate) || object->discoveredClass(federate) != classHandle) continue;
    // Advised against the state before a removal of the same call, so that a subscription moving from one
    // set to another is one change, not an off and an on.
    DtAttributeHandleSet before;
    // Say attributes 1 and 2 were on, and a removal took 2 off and left {1, 2} pending. If the new
    // set brings 2 back, before and the current state are both {1, 2}, so there is no net change
    // to advise.
    auto pending = pendingRemoteUnsubscribe.find(handle);
    if (pending != pendingRemoteUnsubscribe.end()) {
      before = std::move(pending->second);
      // Erased before advising, so that processRemoteUnsubscribeRegion does not handle the same
      // removal a second time.
      pendingRemoteUnsubscribe.erase(pending);
    } else {
      before = object->updateOnAttrs();
    }
    object->remoteSubscribeRegion(federate, h, attributes);
    adviseUpdates(handle, before, false);
  }
}

// Takes the subscription off the objects but advises nothing itself; the state from before is left
// for remoteSubscribeRegion or processRemoteUnsubscribeRegion to use. With no callback inside the
// loop, the object map can be walked directly.
void DtObjectDataDistMgr::removeRemoteSubscribeRegion(std::uint64_t classHandle, std::uint64_t federate,
                                                      std::uint64_t h, DtAttributeHandleSet const& attributes) {
  for (auto const& entry : ownedObjects()) {
    DtRtiObject& object = *entry.second;
    if (!object.isDiscovered(federate) || object.discoveredClass(federate) != classHandle) continue;
    DtAttributeHandleSet const on = object.updateOnAttrs();
    if (on.isEmpty()) continue;
    // emplace keeps an entry that is already there. After two removals, from {1, 2} to {1} and
    // then to nothing, the pending state is still {1, 2}, the one before the first.
    if (attributeRelevanceSwitch()) pendingRemoteUnsubscribe.emplace(entry.first, on);
    object.remoteUnsubscribeRegion(federate, h, attributes);
  }
}

void DtObjectDataDistMgr::processRemoteUnsubscribeRegion() {
  std::map<std::uint64_t, DtAttributeHandleSet> pending;
  // Swapped out first, so that a callback which leads to new removals fills a fresh map and does
  // not disturb this loop.
  pending.swap(pendingRemoteUnsubscribe);
  for (auto const& entry : pending)
    if (DtRtiObject const* object = ownedObj(entry.first)) turnUpdatesOff(*object, entry.second);
}

// Called with a remote set whose overlap with the publications may have changed; every owned
// object its federate has discovered is tested again.
void DtObjectDataDistMgr::processRemoteScopeChanges(DtRemoteRegionSet& set) {
  std::uint64_t const federate = set.federateHandle(), h = set.regionSetHandle();
  for (std::uint64_t handle : handlesOf(ownedObjects())) {
    DtRtiObject* object = ownedObj(handle);
    if (!object || !object->isDiscovered(federate)) continue;
    DtAttributeHandleSet const* subscribed = set.attributes(object->discoveredClass(federate));
    if (!subscribed) continue;
    // Limited to attributes that are both owned and subscribed through this set, so other
    // attributes keep their state.
    DtAttributeHandleSet const retest = object->ownedAttrs().setIntersection(*subscribed);
    if (retest.isEmpty()) continue;
    // Copied before the set is taken off, so that an attribute which still overlaps afterwards
    // counts as unchanged.
    DtAttributeHandleSet const before = object->updateOnAttrs();
    // Taken off and put back: the object tests each attribute's publication set against the set again.
    object->remoteUnsubscribeRegion(federate, h, retest);
    object->remoteSubscribeRegion(federate, h, retest);
    adviseUpdates(handle, before, false);
  }
}

// Connects a newly discovered object to the region subscriptions its federate already holds at
// that class.
void DtObjectDataDistMgr::setDiscoveredClass(DtRtiObject& object, std::uint64_t federate, std::uint64_t classHandle) {
  DtObjectMgr::setDiscoveredClass(object, federate, classHandle);
  // An unknown class was reported and changed nothing.
  if (!fom()->classByHandle(classHandle)) return;
  std::map<std::uint64_t, DtAttributeHandleSet> bySet;
  DtAttributeHandleSet const owned = object.ownedAttrs();
  for (unsigned long i = 0; i < owned.size(); ++i) {
    unsigned long const a = owned.getHandle(i);
    auto const* publication = static_cast<DtPubRegionSet const*>(object.regionSet(a));
    DtRemoteRegionSet* subscription = attrSubRegionSet(federate, classHandle, a);
    // An attribute counts only if it has a publication set, the federate has a subscription set
    // for it, and the two overlap.
    if (!publication || !subscription || !publication->isOverlap(subscription->regionSetHandle())) continue;
    // Grouped by remote set for one call per set: if 3 and 5 come through set 8 and 4 through set
    // 9, the object gets {3, 5} for 8 and {4} for 9.
    bySet[subscription->regionSetHandle()].add(a);
  }
  for (auto const& entry : bySet) object.remoteSubscribeRegion(federate, entry.first, entry.second);
}

// Finds which attributes of the object the remote set subscribes to. Use out only when the result
// is true.
bool DtObjectDataDistMgr::subscribedThrough(DtRtiObject const& object, DtRemoteRegionSet const& set,
                                            DtAttributeHandleSet const* within, DtAttributeHandleSet& out) const {
  std::uint64_t const federate = set.federateHandle();
  if (object.isDiscovered(federate)) {
    DtAttributeHandleSet const* subscribed = set.attributes(object.discoveredClass(federate));
    if (!subscribed) return false;
    out = *subscribed;
  } else if (!object.actualClass() || !set.attributesMatching(*object.actualClass(), out)) {
    // Not discovered yet: the subscriptions at any class the object is of.
    return false;
  }
  // A null within sets no limit. With {1, 2, 3} subscribed, within {2, 7} gives {2} and true,
  // while within {7} gives an empty set and false.
  if (within) out = out.setIntersection(*within);
  return !out.isEmpty();
}

// Removal takes the same attributes as the addition, also for an object its federate has not discovered yet:
// a subscription added before the discovery must not outlive the overlap.
void DtObjectDataDistMgr::changeRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set,
                                                      DtAttributeHandleSet const* within, bool add) {
  DtAttributeHandleSet attributes;
  if (!subscribedThrough(object, set, within, attributes)) return;
  if (add)
    object.remoteSubscribeRegion(set.federateHandle(), set.regionSetHandle(), attributes);
  else
    object.remoteUnsubscribeRegion(set.federateHandle(), set.regionSetHandle(), attributes);
}

void DtObjectDataDistMgr::addRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set) {
  changeRemoteSubscribeRegion(object, set, nullptr, true);
}

void DtObjectDataDistMgr::addRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set,
                                                   DtAttributeHandleSet const& within) {
  changeRemoteSubscribeRegion(object, set, &within, true);
}

void DtObjectDataDistMgr::removeRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set) {
  changeRemoteSubscribeRegion(object, set, nullptr, false);
}

void DtObjectDataDistMgr::removeRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set,
                                                      DtAttributeHandleSet const& within) {
  changeRemoteSubscribeRegion(object, set, &within, false);
}

// Applies the remote sets that began or ceased to overlap this publication set to each object
// associated with it, limited to the attributes associated there.
void DtObjectDataDistMgr::updateRemoteSubscribeRegion(DtPubRegionSet& set, RemoteSets added, RemoteSets removed) {
  std::vector<std::pair<std::uint64_t, DtAttributeHandleSet>> records;
  // The attributes are copied along with the handles, because a callback may delete objects while
  // the later records are still to be handled.
  for (auto const& entry : set.objectAssociations()) records.emplace_back(entry.first, entry.second->attributes());
  for (auto const& record : records) {
    DtRtiObject* object = knownObj(record.first);
    if (!object) continue;
    // Taken once, ahead of both loops, so an attribute that loses one remote set and gains another
    // in the same update stays on without an advisory.
    DtAttributeHandleSet const before = object->updateOnAttrs();
    for (DtRemoteRegionSet* remote : added) addRemoteSubscribeRegion(*object, *remote, record.second);
    for (DtRemoteRegionSet* remote : removed) removeRemoteSubscribeRegion(*object, *remote, record.second);
    adviseUpdates(record.first, before, true);
  }
}

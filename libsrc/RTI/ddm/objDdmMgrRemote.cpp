// The object DDM manager's side of the other federates: their region sets and associations, region changes
// and deletions, the scope of objects in the default region, and the announcements collected during a tick.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/FederateAmbassador.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "connectMgr.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "objDdmMgr.h"
#include "objectClassInfo.h"
#include "rtiMsgs.h"
#include "rtiObject.h"

namespace {

// Messages deliver attribute handles as a vector, while the association code below works with
// unions, intersections and differences. Both message handlers for associations and the request
// handler convert here first.
DtAttributeHandleSet attributeSet(std::vector<unsigned long> const& handles) {
  DtAttributeHandleSet set;
  for (unsigned long h : handles) set.add(h);
  return set;
}

}  // namespace

// Handle 0 stands for the default region, which has its own realization; other handles are looked
// up among the remote regions. Null means the region is not known here or there is no DDM manager,
// and the region-set handlers below then store the bare handle instead of a realization.
DtRegionRealization* DtObjectDataDistMgr::realizationFor(std::uint64_t handle) const {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!ddm) return nullptr;
  return handle == 0 ? ddm->defaultRegionRealization() : ddm->remoteRegionRealization(handle);
}

// ---- region-set messages ---------------------------------------------------------------------------------------

void DtObjectDataDistMgr::processPubRegionSet(DtObjRegSetMsg const& message) {
  if (sentHere(message)) return;
  std::uint64_t const h = message.regionSetHandle();
  // A set that is already known stays as it is, so a repeated announcement neither replaces the
  // set nor allocates a second one.
  if (myRemotePubRegionSets.contains(h)) return;
  auto* set = new DtRemoteRegionSet();
  set->setRegionSetHandle(h);
  set->setFederateHandle(message.federateHandle());
  set->setAddress(message.address());
  addrMap().addRemoteAddrMap(static_cast<long>(h), message.address());
  std::vector<unsigned int> regions;
  message.regions(regions);
  // A known region is linked in both directions: the set lists the region, and the region lists
  // the set, which is how a later change or deletion of the region finds the set. An unknown
  // region leaves its handle in the set, and processNotifyRegion binds it once the region is
  // announced.
  for (unsigned int r : regions) {
    if (DtRegionRealization* realization = realizationFor(r)) {
      set->addRegion(realization);
      realization->addObjPubRegSet(set);
    } else {
      QORRti::DtVerbose << "Could not find remote publish region " << static_cast<unsigned long>(r) << "\n";
      set->addRegionHdl(r);
    }
  }
  myRemotePubRegionSets.add(h, set);
  // The remote publication set is compared with the active and the passive subscription sets, and
  // both results go into the same two overlap lists. Whether the channel is accepted is asked
  // after this, when the overlaps of the new set have been recorded.
  evaluateRegionSetOverlap(mySubRegionSets, subOverlaps, subMatchOverlaps, *set, false, nullptr, nullptr);
  evaluateRegionSetOverlap(myPasRegionSets, subOverlaps, subMatchOverlaps, *set, false, nullptr, nullptr);
  if (acceptObjectChannel(h) && ddmMgr()) ddmMgr()->joinObjectRegionSet(set->address(), h);
}

// The counterpart of processPubRegionSet for remote subscriptions. The new set is compared with
// the local publication sets, and no address is recorded and no group joined, because object data
// does not arrive over a subscription set's channel.
void DtObjectDataDistMgr::processSubRegionSet(DtObjRegSetMsg const& message) {
  std::uint64_t const h = message.regionSetHandle();
  if (getRemoteSubRegionSet(h)) return;
  auto* set = new DtRemoteRegionSet();
  set->setRegionSetHandle(h);
  set->setFederateHandle(message.federateHandle());
  myRemoteSubRegionSets.add(h, set);
  std::vector<unsigned int> regions;
  message.regions(regions);
  for (unsigned int r : regions) {
    if (DtRegionRealization* realization = realizationFor(r)) {
      set->addRegion(realization);
      realization->addObjSubRegSet(set);
    } else {
      QORRti::DtVerbose << "Could not find remote subscription region " << static_cast<unsigned long>(r) << "\n";
      set->addRegionHdl(r);
    }
  }
  evaluateRegionSetOverlap(myPubRegionSets, pubOverlaps, pubMatchOverlaps, *set, false, nullptr, nullptr);
}

// ---- publication associations --------------------------------------------------------------------------------

DtRemoteRegionSet* DtObjectDataDistMgr::attrPubRegionSet(std::uint64_t object, unsigned long a) const {
  // The table of real region sets is asked first and the default set second. An attribute is meant
  // to be in one of the two stores at a time, which setAttrPubRegionSet maintains; null means that
  // no remote association is recorded for it.
  auto it = attrPubRegionSets.find(object);
  if (it != attrPubRegionSets.end()) {
    auto entry = it->second.find(a);
    if (entry != it->second.end()) return entry->second;
  }
  auto d = attrPubDefaultRegionSets.find(object);
  if (d != attrPubDefaultRegionSets.end() && d->second.isMember(a)) return myDefaultRemotePubRegionSet.get();
  return nullptr;
}

// Records the one remote publication set of an attribute and clears the other store when the
// attribute changes sides. If attribute 5 is recorded with set 12 and is now given the default
// set, it is not among the defaults yet, so its entry for 12 is erased before 5 is added to them.
// Null clears both stores.
void DtObjectDataDistMgr::setAttrPubRegionSet(std::uint64_t object, unsigned long a, DtRemoteRegionSet* set) {
  if (!set) {
    removeAttrPubAllRegionSet(object, a);
    return;
  }
  if (set->regionSetHandle() == 0) {
    DtAttributeHandleSet& defaults = attrPubDefaultRegionSets[object];
    if (!defaults.isMember(a)) removeAttrPubRegionSet(object, a);
    defaults.add(a);
    return;
  }
  auto& table = attrPubRegionSets[object];
  // An attribute without an entry in this table may still be among the defaults, so it is taken
  // out there. One that already has an entry merely changes sets, and the defaults need no visit.
  if (table.find(a) == table.end()) removeAttrPubDefaultRegionSet(object, a);
  table[a] = set;
}

void DtObjectDataDistMgr::removeAttrPubRegionSet(std::uint64_t object, unsigned long a) {
  auto it = attrPubRegionSets.find(object);
  if (it == attrPubRegionSets.end()) return;
  it->second.erase(a);
  // An object's row goes with its last attribute, so objects without region associations do not
  // accumulate empty rows.
  if (it->second.empty()) attrPubRegionSets.erase(it);
}

void DtObjectDataDistMgr::removeAttrPubDefaultRegionSet(std::uint64_t object, unsigned long a) {
  auto d = attrPubDefaultRegionSets.find(object);
  if (d == attrPubDefaultRegionSets.end()) return;
  d->second.remove(a);
  if (d->second.isEmpty()) attrPubDefaultRegionSets.erase(d);
}

void DtObjectDataDistMgr::removeAttrPubDefaultRegionSet(std::uint64_t object) {
  attrPubDefaultRegionSets.erase(object);
}

void DtObjectDataDistMgr::removeAttrPubAllRegionSet(std::uint64_t object, unsigned long a) {
  removeAttrPubRegionSet(object, a);
  removeAttrPubDefaultRegionSet(object, a);
}

// The result replaces whatever the caller's set held, and it is empty for an object without
// default associations.
void DtObjectDataDistMgr::getDefaultPubRegionSetAttrList(std::uint64_t object, DtAttributeHandleSet& out) const {
  auto d = attrPubDefaultRegionSets.find(object);
  out = d == attrPubDefaultRegionSets.end() ? DtAttributeHandleSet() : d->second;
}

void DtObjectDataDistMgr::processAssocPubReg(DtAssocPubRegMsg const& message) {
  std::uint64_t const object = message.objectHandle();
  // This federate's own announcement changes no association when it comes back. It only serves to
  // collect the remote subscriptions of a known object when the discovered class is not being
  // sent.
  if (sentHere(message)) {
    DtRtiObject* known = knownObj(object);
    if (known && !params()->sendDiscoveredClass()) collectRemoteSubscriptions(*known);
    return;
  }
  std::uint64_t const h = message.regionSetHandle();
  DtRemoteRegionSet* set = getRemotePubRegionSet(h);
  if (!set && h == 0) set = myDefaultRemotePubRegionSet.get();
  if (!set) {
    QORRti::DtInfo("Region Set does not exist for received Associate Region %ld\n", static_cast<long>(h));
    return;
  }
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  QORRti::DtString const name = message.objName();
  processAssocPubReg(message.federateHandle(), *set, object, name.c_str(), message.classHandle(), attributeSet(handles),
                     message.isRemoveAssociation() != 0);
}

// Applies an association or its removal in a fixed order: the attributes leave their former sets,
// join this one, the object is discovered if it is unknown, and its scope is evaluated last. Scope
// evaluation reads the associations, so running it earlier would compare against the old state.
void DtObjectDataDistMgr::processAssocPubReg(std::uint64_t federate, DtRemoteRegionSet& set, std::uint64_t o,
                                             char const* name, std::uint64_t classHandle,
                                             DtAttributeHandleSet const& attributes, bool remove) {
  std::uint64_t const h = set.regionSetHandle();
  DtRtiObject* object = knownObj(o);
  // For a known object its class here decides, not the class named in the message, which may
  // differ; classHandle is corrected to match below. The message's class is used only for an
  // object not known yet.
  DtObjectClassInfo* cls = object ? object->knownClass() : fom()->classByHandle(classHandle);
  if (!cls) {
    QORRti::DtVerbose("Class descriptor %ld does not exist for received Associate Region %ld\n",
                      static_cast<long>(classHandle), static_cast<long>(h));
    return;
  }
  if (object) classHandle = cls->handle();
  // The attributes this set does not hold for the object yet. If the set holds {3,4} and the
  // message names {4,5}, fresh is {5} and the set is re-evaluated with {4,5}; if the message names
  // {3,4} again, fresh is empty and the matching is skipped. It also stays empty for removals and
  // for the default set.
  DtAttributeHandleSet fresh;
  if (!remove && h != 0) {
    DtAttributeHandleSet const* before = set.objectAttributes(o);
    fresh = before ? attributes.removeSetIntersection(*before) : attributes;
  }
  evaluateMatchingRemotePubForRemove(&set, o, cls, remove, attributes);
  if (!fresh.isEmpty()) {
    // Adding attributes can create the first match that makes this federate accept the channel.
    // The state before is kept so that the group is joined only on the change from not accepted to
    // accepted.
    bool const accepted = acceptObjectChannel(h);
    set.addAttributes(o, name ? name : "", cls, attributes);
    evaluateMatchingRemotePubAfterAdd(mySubRegionSets, set, *cls, attributes);
    evaluateMatchingRemotePubAfterAdd(myPasRegionSets, set, *cls, attributes);
    if (!accepted && acceptObjectChannel(h) && ddmMgr()) ddmMgr()->joinObjectRegionSet(set.address(), h);
  }
  // Cleared while a restore is under way and again for an object unknown until now. It governs
  // only the scope callbacks of the default-region branch at the end; the scope itself is updated
  // either way.
  bool notify = !(federateMgr() && federateMgr()->restoreBegun());
  if (!remove && !object && acceptObjectChannel(h)) {
    object = processNewObj(o, classHandle, name, attributes, h, federate);
    // Discovery can end with this manager retired, and none of its state may be used after that.
    if (retired()) return;
    if (object && h == 0 && object->inScope()) addObjectDefaultByClass(object);
    if (!object && params()->smartForwardingLevel() > 0)
      sendNotDiscoveredMsgForSmartForwarding(o, *cls, federate, &attributes);
    notify = false;
  }
  if (!object) {
    // An object this federate deleted locally: its owner learns that it is no longer discovered here.
    if (forgetLocallyDeleted(o)) sendRemoveDiscoverMsg(o, 0, federate);
    return;
  }
  // The sender becomes the recorded owner only if the association names attribute 0; an
  // association of other attributes leaves the owner as it was.
  if (attributes.isMember(0)) object->setOwnerHandle(federate);
  if (h != 0) {
    if (remove)
      set.evaluateScopeUpdates(*object, attributes, *this);
    else
      set.evaluateScopeUpdates(*object, *this);
  } else {
    // evaluateScopeUpdates adds the object's default attributes itself, so an association needs to
    // name none. Removed attributes have already left the defaults and would be overlooked if they
    // were not passed here.
    evaluateScopeUpdates(*object, remove ? attributes : DtAttributeHandleSet(), notify, notify);
  }
}

// ---- subscription associations -------------------------------------------------------------------------------

void DtObjectDataDistMgr::processAssocSubReg(DtAssocSubRegMsg const& message) {
  if (sentHere(message)) return;
  DtObjectClassInfo* cls = fom()->classByHandle(message.classHandle());
  if (!cls) return;
  std::uint64_t const h = message.regionSetHandle();
  DtRemoteRegionSet* set = h != 0 ? getRemoteSubRegionSet(h) : myDefaultRemoteSubRegionSet.get();
  if (!set) {
    QORRti::DtInfo("Region Set does not exist for received (Un)Subscribe Region %d\n", static_cast<int>(h));
    return;
  }
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  processAssocSubReg(*set, *cls, attributeSet(handles), message.federateHandle());
}

// A subscription set gives up and gains attributes in the same order as a publication set: the
// attributes first leave the set this federate named before, then join the new one. The default
// set gets no attributes of its own; naming it only undoes earlier region subscriptions. The class
// record is told in both cases.
void DtObjectDataDistMgr::processAssocSubReg(DtRemoteRegionSet& set, DtObjectClassInfo& cls,
                                             DtAttributeHandleSet const& attributes, std::uint64_t federate) {
  std::uint64_t const h = set.regionSetHandle(), c = cls.handle();
  evaluateMatchingRemoteSubForRemove(federate, &set, &cls, attributes);
  if (h != 0) {
    set.addAttributes(&cls, attributes);
    evaluateMatchingRemoteSubAfterAdd(set, cls, attributes);
    remoteSubscribeRegion(c, attributes, federate, h);
  } else {
    processRemoteUnsubscribeRegion();
  }
  cls.remoteSubscribeWithRegion(attributes, static_cast<unsigned long>(federate), static_cast<unsigned long>(h), this);
}

// The attributes leave the remote publication set they were associated with before (all of them with
// `removeAll`; otherwise only from a set other than `set` and the default one).
void DtObjectDataDistMgr::evaluateMatchingRemotePubForRemove(DtRemoteRegionSet* set, std::uint64_t o,
                                                             DtObjectClassInfo* cls, bool removeAll,
                                                             DtAttributeHandleSet const& attributes) {
  // Attributes are grouped by the set they leave, so that each former set is re-evaluated once
  // after all of them have moved, and not once per attribute while the move is half done.
  std::vector<DtRemoteRegionSetAttributes> moved;
  for (unsigned long i = 0; i < attributes.size(); ++i) {
    unsigned long const a = attributes.getHandle(i);
    DtRemoteRegionSet* previous = attrPubRegionSet(o, a);
    // If attribute 4 is with set 7 and the message associates it with set 9, it leaves 7. If the
    // message names 7 again, it stays. If it was with the default set, nothing is taken from that
    // set and only the record changes. A removal takes it out of whichever set it has.
    if (previous && (removeAll || (previous != set && previous->regionSetHandle() != 0))) {
      regionSetAttributes(moved, previous).attributes.add(a);
      previous->removeAttribute(o, cls, a);
    }
    if (removeAll)
      removeAttrPubAllRegionSet(o, a);
    else
      setAttrPubRegionSet(o, a, set);
  }
  for (DtRemoteRegionSetAttributes& entry : moved) {
    std::uint64_t const ph = entry.regionSet->regionSetHandle();
    // Losing these attributes may remove the last match of the former set. Acceptance is read
    // before and after the evaluation, and the group is left only if this step ended it.
    bool const accepted = acceptObjectChannel(ph);
    evaluateMatchingRemotePubAfterRemove(*entry.regionSet, *cls, entry.attributes);
    if (accepted && !acceptObjectChannel(ph) && ddmMgr()) ddmMgr()->dropObjectRegionSet(entry.regionSet->address(), ph);
  }
}

// The attributes leave the remote subscription set federate F named for them before.
void DtObjectDataDistMgr::evaluateMatchingRemoteSubForRemove(std::uint64_t federate, DtRemoteRegionSet* set,
                                                             DtObjectClassInfo* cls,
                                                             DtAttributeHandleSet const& attributes) {
  std::uint64_t const h = set->regionSetHandle(), c = cls->handle();
  std::vector<DtRemoteRegionSetAttributes> moved;
  for (unsigned long i = 0; i < attributes.size(); ++i) {
    unsigned long const a = attributes.getHandle(i);
    DtRemoteRegionSet* previous = attrSubRegionSet(federate, c, a);
    // An attribute that is already with this set stays untouched, so repeating a subscription
    // moves nothing and triggers no re-evaluation of a former set.
    if (previous && previous != set) {
      regionSetAttributes(moved, previous).attributes.add(a);
      previous->removeAttribute(c, a);
      // For the default set the record must be erased here, because the assignment below is
      // skipped for handle 0 and would leave the attribute pointing at the set it has just left.
      if (h == 0 || h == 1) removeAttrSubRegionSet(federate, c, a);
    }
    if (h != 0) setAttrSubRegionSet(federate, c, a, set);
  }
  for (DtRemoteRegionSetAttributes& entry : moved) {
    // The objects' records of the remote subscription are withdrawn under the former set's handle,
    // not the new one, before that set's matches are evaluated again.
    removeRemoteSubscribeRegion(c, federate, entry.regionSet->regionSetHandle(), entry.attributes);
    evaluateMatchingRemoteSubAfterRemove(*entry.regionSet, *cls, entry.attributes);
  }
}

void DtObjectDataDistMgr::processResign(DtResignMsg const& message) {
  if (sentHere(message)) return;
  DtObjectMgr::processResign(message);
  // The table is keyed by federate first, so one erase drops the resigned federate's records for
  // its classes and attributes together.
  attrSubRegionSets.erase(message.federateHandle());
}

// ---- regions ---------------------------------------------------------------------------------------------------

void DtObjectDataDistMgr::notifyAboutRegionModification(DtRegionRealization& r) {
  // Without a default publication set the distributed DDM is not set up in this manager, and there
  // are no region sets to maintain. The other region handlers begin with the same test.
  if (!myDefaultPubRegionSet) return;
  // The region's lists are copied before anything is evaluated, so that changes to them during the
  // loops cannot invalidate the iteration.
  std::vector<DtRegionSet*> pubs, subs, pas;
  for (auto const& e : r.objPubRegSetList()) pubs.push_back(e.second);
  for (auto const& e : r.objSubRegSetList()) subs.push_back(e.second);
  for (auto const& e : r.objPasRegSetList()) pas.push_back(e.second);
  for (DtRegionSet* p : pubs) {
    RemoteSets added, gone;
    // Only the overlaps that involve the changed region r need to be computed again. The remote
    // sets that began or ceased to overlap come back in added and gone, and the subscription
    // records of the objects are corrected from these differences alone.
    evaluateRegionOverlap(myRemoteSubRegionSets, pubOverlaps, pubMatchOverlaps, *pub(p), true, &added, &gone, r);
    addrMap().addAddrMapDelay(static_cast<long>(p->regionSetHandle()));
    if (!added.empty() || !gone.empty()) updateRemoteSubscribeRegion(*pub(p), added, gone);
  }
  // Active and passive subscription sets get the same treatment and share the overlap lists; they
  // differ only in the list of the region that names them.
  for (std::vector<DtRegionSet*> const* list : {&subs, &pas}) {
    for (DtRegionSet* s : *list) {
      DtSubRegionSet& set = *sub(s);
      RemoteSets added, gone;
      evaluateRegionOverlap(myRemotePubRegionSets, subOverlaps, subMatchOverlaps, set, true, &added, &gone, r);
      if (!added.empty()) {
        // The pair may match only now that it overlaps: the class records learn the overlap attributes.
        for (DtRemoteRegionSet* remote : added) set.evaluateMatchingAfterRegionModification(*remote);
        // The class records were updated just above, so objects associated with the newly
        // overlapping sets can now be discovered. This comes before their groups are joined.
        discoverAssociatedObjects(added);
        joinRegionSetGroups(added);
      }
      if (!gone.empty()) dropRegionSetGroups(gone);
      // Scope is evaluated for the remote sets that still match, not only for those in added: a
      // region can change its extent without starting or ending an overlap. The match list is
      // copied because it may change during the evaluation.
      std::vector<DtRemoteRegionSet*> matched;
      for (auto const& e : set.matchList()) matched.push_back(rem(e.second));
      for (DtRemoteRegionSet* remote : matched)
        if (remote) remote->evaluateScopeUpdates(*this);
    }
  }
}

// Handles a remote region that has been announced or changed. A new region is first bound to the
// sets that named it early; after that, new and changed regions take the same path, since the
// region's own lists now name the sets to evaluate.
void DtObjectDataDistMgr::processNotifyRegion(DtRegionRealization& r, bool isNew) {
  if (!myDefaultPubRegionSet) return;
  if (isNew) {
    // The sets that named r before it was known hold its bare handle, for which isMemberRegion is false: asked
    // that, no set would ever be bound and none evaluated against r. The key itself is what they share.
    for (auto const& e : myRemotePubRegionSets) {
      // A set is bound if it knows the handle but has no realization for it yet. The second test
      // keeps a set that is already bound from being linked twice.
      if (!e.second->regionList().hasKey(r.handle()) || e.second->region(r.handle())) continue;
      e.second->addRegion(&r);
      r.addObjPubRegSet(e.second);
    }
    for (auto const& e : myRemoteSubRegionSets) {
      if (!e.second->regionList().hasKey(r.handle()) || e.second->region(r.handle())) continue;
      e.second->addRegion(&r);
      r.addObjSubRegSet(e.second);
    }
  }
  // These are copies, taken after the binding above, so that newly bound sets are included and
  // later changes to the region's lists do not disturb the loops.
  std::vector<DtRemoteRegionSet*> pubs, subs;
  for (auto const& e : r.objPubRegSetList()) pubs.push_back(rem(e.second));
  for (auto const& e : r.objSubRegSetList()) subs.push_back(rem(e.second));
  for (DtRemoteRegionSet* remote : pubs) {
    if (!myRemotePubRegionSets.contains(remote->regionSetHandle())) continue;
    // Else an HLA 1.3 federate would be given the set's region as it was before this announcement.
    remote->recalculateBoundingRegion();
    std::uint64_t const h = remote->regionSetHandle();
    // The evaluations below can change the acceptance in either direction. Comparing before with
    // now leaves the group when the last overlap has gone, joins it when the first one appears,
    // and does neither when nothing changed.
    bool const before = acceptObjectChannel(h);
    RemoteSets added;
    evaluateRegionOverlap(mySubRegionSets, subOverlaps, subMatchOverlaps, *remote, false, &added, nullptr, r);
    evaluateRegionOverlap(myPasRegionSets, subOverlaps, subMatchOverlaps, *remote, false, &added, nullptr, r);
    if (!added.empty()) discoverAssociatedObjects(added);
    bool const now = acceptObjectChannel(h);
    if (before && !now && ddmMgr()) ddmMgr()->dropObjectRegionSet(remote->address(), h);
    if (!before && now && ddmMgr()) {
      ddmMgr()->joinObjectRegionSet(remote->address(), h);
      // While the channel was not accepted, objects associated with this set were passed over by
      // processAssocPubReg, so they are looked for now.
      remote->discoverObjects(*this);
    }
    remote->evaluateScopeUpdates(*this);
  }
  for (DtRemoteRegionSet* remote : subs) {
    if (!myRemoteSubRegionSets.contains(remote->regionSetHandle())) continue;
    // A changed remote subscription region concerns what this federate publishes. It is compared
    // with the local publication sets, and the scope changes it causes are processed afterwards.
    evaluateRegionOverlap(myPubRegionSets, pubOverlaps, pubMatchOverlaps, *remote, false, nullptr, nullptr, r);
    processRemoteScopeChanges(*remote);
  }
}

void DtObjectDataDistMgr::deleteRegion(DtRegionRealization& r) {
  if (!myDefaultPubRegionSet) return;
  // The local address entries are looked up through the region's list of publication sets, which
  // the loop below empties, so they have to go first.
  for (auto const& e : r.objPubRegSetList()) addrMap().removeLocalAddrMap(static_cast<long>(e.first));
  struct Kind {
    DtRegionSetList* sets;
    DtRegionSetList* uses;
    DtRegionMatchList* overlaps;
    DtRegionMatchList* matchOverlaps;
    int which;
  };
  // Each row ties the manager's list of one kind of set to the region's list of the same kind and
  // to the overlap lists in which such sets appear. Active and passive subscriptions use the same
  // overlap lists.
  for (Kind k : {Kind{&myPubRegionSets, &r.objPubRegSetList(), &pubOverlaps, &pubMatchOverlaps, 0},
                 Kind{&mySubRegionSets, &r.objSubRegSetList(), &subOverlaps, &subMatchOverlaps, 1},
                 Kind{&myPasRegionSets, &r.objPasRegSetList(), &subOverlaps, &subMatchOverlaps, 2}}) {
    DtHandleList<DtRegionSet> moved;
    // The affected sets are handed over in moved, and the loop runs over that list. It can
    // therefore take sets out of the region's own lists without disturbing its iteration.
    k.sets->removeRegionSets(*k.uses, moved);
    for (auto const& e : moved) {
      auto* set = static_cast<DtObjectRegionSet*>(e.second);
      if (k.which == 0) r.removeObjPubRegSet(set);
      if (k.which == 1) r.removeObjSubRegSet(set);
      if (k.which == 2) r.removeObjPasRegSet(set);
      QORRti::DtList overlapped;
      // Empties the set's own overlap records and returns the sets it overlapped. The pairs must
      // leave both shared lists before the set is deleted, or those lists would keep pointing at
      // freed memory.
      set->emptyOverlaps(&overlapped);
      for (QORRti::DtListItem* item = overlapped.first(); item; item = item->next()) {
        auto* other = static_cast<DtObjectRegionSet*>(item->data());
        k.overlaps->removeMatch(*set, *other);
        k.matchOverlaps->removeMatch(*set, *other);
      }
      delete set;
    }
  }
}

void DtObjectDataDistMgr::processDeleteRegion(DtRegionRealization& r) {
  if (!myDefaultPubRegionSet) return;
  DtHandleList<DtRegionSet> pubs, subs;
  // The sets are taken out of the manager's lists first and processed from pubs and subs, so the
  // region's lists can shrink inside the loops.
  myRemotePubRegionSets.removeRegionSets(r.objPubRegSetList(), pubs);
  myRemoteSubRegionSets.removeRegionSets(r.objSubRegSetList(), subs);
  for (auto const& e : pubs) {
    auto* set = rem(e.second);
    r.removeObjPubRegSet(set);
    // A channel no local set may use any more is left: kept joined for a deleted set, the group would never be
    // left and would count against the system's group limit.
    bool const accepted = acceptObjectChannel(e.first);
    // The acceptance had to be read before this line: once the overlaps and matches are destroyed,
    // there is no longer any way to tell that the group had been joined.
    subOverlaps.destroy(e.first);
    subMatchOverlaps.destroy(e.first);
    // The match list would otherwise keep the deleted set.
    subMatches.destroy(e.first);
    if (accepted && ddmMgr()) ddmMgr()->dropObjectRegionSet(set->address(), e.first);
    for (auto const& o : set->objectAssociations()) attrPubRegionSets.erase(o.first);
    // The set's address goes with it: kept, the map would grow with every remote region deleted.
    addrMap().removeRemoteAddrMap(static_cast<long>(e.first));
    // The address for leaving the group and the list of associated objects are both read from the
    // set, so it is deleted last.
    delete set;
  }
  // Remote subscription sets have no group to leave and no address entry to erase; what remains is
  // to unlink them and clear the publication-side lists.
  for (auto const& e : subs) {
    auto* set = rem(e.second);
    r.removeObjSubRegSet(set);
    pubOverlaps.destroy(e.first);
    pubMatchOverlaps.destroy(e.first);
    pubMatches.destroy(e.first);
    delete set;
  }
}

void DtObjectDataDistMgr::deleteSubRegionSet(DtSubRegionSet* set) {
  if (!set) return;
  std::uint64_t const h = set->regionSetHandle();
  // The lookup compares pointers, not just handles, so the set is removed only from a list that
  // really holds this object.
  bool const active = mySubRegionSets.lookup(h) == set, passive = myPasRegionSets.lookup(h) == set;
  for (auto const& e : set->regionList().map()) {
    // A region known only by its handle has no realization, and so no list to leave.
    if (!e.second) continue;
    if (active) e.second->removeObjSubRegSet(set);
    if (passive) e.second->removeObjPasRegSet(set);
  }
  if (active) mySubRegionSets.remove(h);
  if (passive) myPasRegionSets.remove(h);
  QORRti::DtList overlapped;
  set->emptyOverlaps(&overlapped);
  // Remote sets whose channel this deletion makes unwanted are gathered once each and handled in
  // one call after the local set is gone.
  RemoteSets drops;
  for (QORRti::DtListItem* item = overlapped.first(); item; item = item->next()) {
    auto* other = static_cast<DtObjectRegionSet*>(item->data());
    bool const accepted = acceptObjectChannel(other->regionSetHandle());
    subOverlaps.removeMatch(*set, *other);
    subMatchOverlaps.removeMatch(*set, *other);
    // Left in the match list, the deleted set would be read by the next matching evaluation of the remote set; and
    // a channel only it still accepted would stay joined with nothing left to leave it.
    subMatches.removeMatch(*set, *other);
    if (accepted && !acceptObjectChannel(other->regionSetHandle()))
      addOnce(drops, static_cast<DtRemoteRegionSet*>(other));
  }
  delete set;
  dropRegionSetGroups(drops);
}

// ---- default-region scope --------------------------------------------------------------------------------------

void DtObjectDataDistMgr::addObjectDefaultByClass(DtRtiObject* object) {
  defaultObjectsByClass[object->knownClassHandle()].insert(object->id());
}

void DtObjectDataDistMgr::removeObjectDefaultByClass(DtRtiObject* object) {
  auto it = defaultObjectsByClass.find(object->knownClassHandle());
  if (it != defaultObjectsByClass.end()) it->second.erase(object->id());
}

// Null means that no object of the class has been entered. After removals the result can also be
// an empty set, so a non-null result does not promise an object. The pointer leads into the live
// index, which the two methods above change.
std::set<std::uint64_t> const* DtObjectDataDistMgr::objectDefaultByClass(std::uint64_t classHandle) const {
  auto it = defaultObjectsByClass.find(classHandle);
  return it == defaultObjectsByClass.end() ? nullptr : &it->second;
}

// Brings the default-region scope of an object in line with the class's active subscription. With
// defaults {3,4}, set {5}, scope {4,5} and subscription {3,4}, relevant is {3,4,5}, current {4,5}
// and wanted {3,4}; so 3 enters and 5 leaves. Attributes in scope through other region sets are
// outside relevant and stay untouched.
void DtObjectDataDistMgr::evaluateScopeUpdates(DtRtiObject& object, DtAttributeHandleSet const& set, bool notifyIn,
                                               bool notifyOut) {
  DtObjectClassInfo* cls = object.knownClass();
  if (!cls) return;
  DtAttributeHandleSet defaults;
  getDefaultPubRegionSetAttrList(object.id(), defaults);
  DtAttributeHandleSet const relevant = set.setUnion(defaults);
  DtAttributeHandleSet const current = object.inScopeAttrs().setIntersection(relevant);
  DtAttributeHandleSet const wanted = cls->subscribedActiveAttrs(0).setIntersection(defaults);
  DtAttributeHandleSet const in = wanted.removeSetIntersection(current);
  DtAttributeHandleSet const out = current.removeSetIntersection(wanted);
  QORApi::FederateAmbassador* ambassador = connectMgr() ? connectMgr()->fedAmb() : nullptr;
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(object.id());
  if (!in.isEmpty()) {
    // The scope is changed before the callback, so code the federate runs from it finds the new
    // state. The change does not depend on notifyIn or the scope switch, which suppress only the
    // callback.
    object.addToScope(in);
    if (notifyIn && attributeScopeSwitch() && ambassador) {
      std::set<QORApi::AttributeHandle> handles;
      in.fillHandleSet(handles);
      ambassador->attributesInScope(instance, handles);
    }
    // With auto-provide on, the owner is asked for values of the attributes that have just
    // entered, not for those that were in scope before.
    if (fom() && fom()->autoProvide())
      sendRequestMsg(2, object.id(), in, QORApi::VariableLengthData(), true, DtRtiMsg::defaultRegionSet(), 0);
    addObjectDefaultByClass(&object);
  }
  if (!out.isEmpty()) {
    object.removeFromScope(out);
    // The federate is told of attributes leaving scope only while it still subscribes the class,
    // with or without regions. After an unsubscribe the scope shrinks silently.
    if (notifyOut && attributeScopeSwitch() && ambassador && (cls->subscribed() || cls->subscribedWithRegions())) {
      std::set<QORApi::AttributeHandle> handles;
      out.fillHandleSet(handles);
      ambassador->attributesOutOfScope(instance, handles);
    }
    // One attribute still in scope keeps the object in the index.
    if (!object.inScope()) removeObjectDefaultByClass(&object);
  }
}

// Unlike evaluateScopeUpdates, this does not consult the subscription: whatever part of the set is
// in scope leaves it. Nothing happens, and no callback is made, if none of it was in scope.
void DtObjectDataDistMgr::evaluateOutOfScopeUpdates(DtRtiObject& object, DtAttributeHandleSet const& set, bool notify) {
  DtAttributeHandleSet const out = object.inScopeAttrs().setIntersection(set);
  if (out.isEmpty()) return;
  object.removeFromScope(out);
  if (!object.inScope()) removeObjectDefaultByClass(&object);
  QORApi::FederateAmbassador* ambassador = connectMgr() ? connectMgr()->fedAmb() : nullptr;
  if (notify && attributeScopeSwitch() && ambassador) {
    std::set<QORApi::AttributeHandle> handles;
    out.fillHandleSet(handles);
    ambassador->attributesOutOfScope(QORApi::makeObjectInstanceHandle(object.id()), handles);
  }
}

// Walks from the class towards the root and returns the nearest one whose subscription overlaps
// the channel, so a subscription of the class itself wins over one of its base classes. A null
// class gives null.
DtObjectClassInfo* DtObjectDataDistMgr::firstSubscribedClass(DtObjectClassInfo* cls, std::uint64_t channel) const {
  for (; cls; cls = cls->baseClass())
    if (cls->subscribeOverlaps(static_cast<unsigned long>(channel))) return cls;
  return nullptr;
}

void DtObjectDataDistMgr::removeObjectAssociations(DtRtiObject* object) {
  if (!object || !myDefaultPubRegionSet) return;
  removeRemoteObjectAssociations(*object);
  removeLocalObjectAssociations(*object);
}

void DtObjectDataDistMgr::removeRemoteObjectAssociations(DtRtiObject& remote) {
  DtRtiObject* const object = &remote;
  std::uint64_t const o = object->id();
  DtObjectClassInfo* cls = object->knownClass();
  removeObjectDefaultByClass(object);
  removeAttrPubDefaultRegionSet(o);
  auto table = attrPubRegionSets.find(o);
  if (table != attrPubRegionSets.end() && cls) {
    // The attributes are grouped by set and removed from it while the object's row still exists.
    // The row is then erased before the sets are evaluated, so the evaluation finds the object's
    // region associations already gone.
    std::vector<DtRemoteRegionSetAttributes> groups;
    for (auto const& e : table->second) {
      regionSetAttributes(groups, e.second).attributes.add(e.first);
      e.second->removeAttribute(o, cls, e.first);
    }
    attrPubRegionSets.erase(table);
    for (DtRemoteRegionSetAttributes& g : groups) {
      std::uint64_t const h = g.regionSet->regionSetHandle();
      bool const accepted = acceptObjectChannel(h);
      evaluateMatchingRemotePubAfterRemove(*g.regionSet, *cls, g.attributes);
      if (accepted && !acceptObjectChannel(h) && ddmMgr()) ddmMgr()->dropObjectRegionSet(g.regionSet->address(), h);
    }
  }
}

// This federate's own object leaves its publication sets.
void DtObjectDataDistMgr::removeLocalObjectAssociations(DtRtiObject& own) {
  DtRtiObject* const object = &own;
  std::uint64_t const o = object->id();
  DtObjectClassInfo* cls = object->knownClass();
  // Only attributes owned by this federate or by the RTI can be in local publication sets on the
  // object's behalf, so the others are not looked at.
  DtAttributeHandleSet const mine = object->ownedAttrs().setUnion(object->rtiOwnedAttrs());
  std::vector<DtPubRegionSetAttributes> groups;
  for (unsigned long i = 0; i < mine.size(); ++i) {
    unsigned long const a = mine.getHandle(i);
    auto* set = pub(object->regionSet(a));
    // A set that is absent or no longer registered with this manager is skipped; its attributes
    // need no matching evaluation.
    if (!set || !myPubRegionSets.contains(set->regionSetHandle())) continue;
    regionSetAttributes(groups, set).attributes.add(a);
    set->removeAttribute(o, cls, a);
  }
  for (DtPubRegionSetAttributes& g : groups)
    if (cls) evaluateMatchingLocalPubAfterRemove(*g.regionSet, *cls, g.attributes);
}

// ---- collected announcements -----------------------------------------------------------------------------------

void DtObjectDataDistMgr::collectPendingPubRegSet(DtObjectRegionSet& set) {
  // Handle 0 is not collected because receivers already have their own default set. The search
  // keeps a set that is requested repeatedly from being announced more than once per flush.
  std::uint64_t const h = set.regionSetHandle();
  if (h == 0 || std::find(collectedPubRegSets.begin(), collectedPubRegSets.end(), h) != collectedPubRegSets.end())
    return;
  connectMgr()->activateTransmitDelay();
  collectedPubRegSets.push_back(h);
}

void DtObjectDataDistMgr::collectPendingSubRegSet(DtObjectRegionSet& set) {
  std::uint64_t const h = set.regionSetHandle();
  if (h == 0 || std::find(collectedSubRegSets.begin(), collectedSubRegSets.end(), h) != collectedSubRegSets.end())
    return;
  connectMgr()->activateTransmitDelay();
  collectedSubRegSets.push_back(h);
}

// Requests for the same object and set merge into one record until the flush: {1,2} followed by
// {2,3} leaves a single association for {1,2,3}.
void DtObjectDataDistMgr::collectPendingAssocPubReg(DtPubRegionSet& set, DtRtiObject& object,
                                                    DtAttributeHandleSet const& attributes) {
  auto& byObject = collectedAssocPubReg[object.id()];
  connectMgr()->activateTransmitDelay();
  auto it = byObject.find(set.regionSetHandle());
  if (it == byObject.end())
    it =
        byObject.emplace(set.regionSetHandle(), PubRecord{&set, set.regionSetHandle(), &object, DtAttributeHandleSet()})
            .first;
  it->second.attributes = it->second.attributes.setUnion(attributes);
}

// Merges requests in the same way as for publications, but by class and subscription set.
void DtObjectDataDistMgr::collectPendingAssocSubReg(DtSubRegionSet& set, DtObjectClassInfo& cls,
                                                    DtAttributeHandleSet const& attributes, std::uint64_t federate) {
  auto& byClass = collectedAssocSubReg[cls.handle()];
  connectMgr()->activateTransmitDelay();
  // Every federate that asks before the flush hears it, not only the first.
  if (smartInternal()) insertSubRegMask(cls.handle(), federate);
  auto it = byClass.find(set.regionSetHandle());
  if (it == byClass.end())
    it =
        byClass.emplace(set.regionSetHandle(), SubRecord{&set, set.regionSetHandle(), &cls, DtAttributeHandleSet(), {}})
            .first;
  it->second.attributes = it->second.attributes.setUnion(attributes);
}

void DtObjectDataDistMgr::insertSubRegMask(std::uint64_t classHandle, std::uint64_t federate) {
  insertBitMask(subRegMasks, classHandle, federate);
}

DtBitMask const* DtObjectDataDistMgr::subRegMask(std::uint64_t classHandle) const {
  auto found = subRegMasks.find(classHandle);
  return found == subRegMasks.end() ? nullptr : found->second.get();
}

// Announcements are restricted to the federates that asked only if this holds. Otherwise
// collectPendingAssocSubReg records no masks.
bool DtObjectDataDistMgr::smartInternal() const {
  return params()->useDorAzad() && params()->internalMsgSmartForwardingWhenUsingDorazad() != 0;
}

void DtObjectDataDistMgr::collectPendingRegisterWithRegion(DtRtiObject& object) {
  // An object whose time-stamped deletion has gone out is not announced again (see DtObjectMgr::resendRegister).
  if (!myDefaultPubRegionSet || tsoDeletionPending(object.objHandle())) return;
  // The object's attributes are split by publication set. If it has {1,2,3} and 1 and 3 are with
  // set 9, then 2 is queued with the default set and {1,3} with set 9.
  DtAttributeHandleSet const all = object.ownedAttrs().setUnion(object.rtiOwnedAttrs());
  DtAttributeHandleSet none;
  std::vector<DtPubRegionSetAttributes> groups;
  for (unsigned long i = 0; i < all.size(); ++i) {
    unsigned long const a = all.getHandle(i);
    auto* set = pub(object.regionSet(a));
    if (!set) {
      none.add(a);
      continue;
    }
    regionSetAttributes(groups, set).attributes.add(a);
  }
  if (!none.isEmpty()) collectPendingAssocPubReg(*myDefaultPubRegionSet, object, none);
  for (DtPubRegionSetAttributes& g : groups) {
    // Three things are queued per set: its regions, the set itself and the association. A receiver
    // needs them in that order, and the flush sends them so.
    if (ddmMgr()) ddmMgr()->addPendingNotifyRegion(*g.regionSet);
    collectPendingPubRegSet(*g.regionSet);
    collectPendingAssocPubReg(*g.regionSet, object, g.attributes);
  }
}

void DtObjectDataDistMgr::checkForRegionalSubscribe(DtObjectClassInfo& cls, std::uint64_t federate) {
  if (myDefaultPubRegionSet && cls.subscribedWithRegions()) collectPendingSubscribeWithRegion(cls, federate);
}

// Only the active sets are announced; passive ones never are.
void DtObjectDataDistMgr::collectPendingSubscribeWithRegion(DtObjectClassInfo& cls, std::uint64_t federate) {
  std::set<unsigned long> handles;
  cls.getSubscribeByRegionList(handles);
  for (unsigned long h : handles) {
    DtSubRegionSet* set = getSubRegionSet(h);
    DtAttributeHandleSet const* attributes = cls.getSubscribeByRegion(h);
    // A handle without a matching active set, or without attributes recorded in the class, has
    // nothing to announce.
    if (!set || !attributes) continue;
    if (ddmMgr()) ddmMgr()->addPendingNotifyRegion(*set);
    if (h != 0) collectPendingSubRegSet(*set);
    collectPendingAssocSubReg(*set, cls, *attributes, federate);
  }
}

bool DtObjectDataDistMgr::collectedEmpty() const {
  return collectedPubRegSets.empty() && collectedSubRegSets.empty() && collectedAssocPubReg.empty() &&
         collectedAssocSubReg.empty();
}

void DtObjectDataDistMgr::processCollectedPubRegSet(DtDdmUpdateType update) {
  // While transmission is delayed the collected handles stay where they are, and a later flush
  // takes them. The other three flush methods begin in the same way.
  if (!connectMgr() || connectMgr()->delayTransmit()) return;
  // The regions the sets name go first, so that the receivers know them.
  if (ddmMgr()) ddmMgr()->sendPendingNotifyRegion(false);
  std::vector<std::uint64_t> pubs;
  // The swap leaves an empty list behind, so anything collected while sending waits for the next
  // flush and does not extend the loop.
  pubs.swap(collectedPubRegSets);
  // The list holds handles and not pointers, so a set deleted after it was collected is simply not
  // found.
  for (std::uint64_t h : pubs)
    if (DtPubRegionSet* set = getPubRegionSet(h)) sendRegionSetMsg(DtObjRegSetPublication, *set, update, nullptr);
}

void DtObjectDataDistMgr::processCollectedSubRegSet() {
  if (!connectMgr() || connectMgr()->delayTransmit()) return;
  if (ddmMgr()) ddmMgr()->sendPendingNotifyRegion(false);
  std::vector<std::uint64_t> subs;
  subs.swap(collectedSubRegSets);
  for (std::uint64_t h : subs)
    if (DtSubRegionSet* set = getSubRegionSet(h))
      sendRegionSetMsg(DtObjRegSetSubscription, *set, DtDdmUpdateDirected, nullptr);
}

void DtObjectDataDistMgr::processCollectedAssocPubReg(DtDdmUpdateType update) {
  if (!connectMgr() || connectMgr()->delayTransmit()) return;
  auto assocPub = std::move(collectedAssocPubReg);
  // A moved-from map is valid but its content is unspecified; clearing it guarantees that the next
  // collection starts empty.
  collectedAssocPubReg.clear();
  bool const smart = smartInternal();
  for (auto const& byObject : assocPub)
    for (auto const& e : byObject.second) {
      // Set and object are looked up again by handle, and the pointers kept in the record are not
      // followed: either may have been deleted between collection and flush.
      DtPubRegionSet* set = getPubRegionSet(e.first);
      DtRtiObject* object = ownedObj(byObject.first);
      // The MOM's own object is the RTI's and not among the owned ones; a late subscriber needs its association too.
      if (!object) {
        object = allObj(byObject.first);
        if (object && object->rtiOwnedAttrs().isEmpty()) object = nullptr;
      }
      // Associations with a set that has no dimensions are not sent. When this holds for the
      // default set, sendPendingRegister and resendRegister send the plain registration instead.
      if (!set || !set->hasDimensions() || !object) continue;
      // Only the federates that asked for the class's registrations; every federate when none is recorded.
      DtBitMask* mask = smart ? registrationMask(object->knownClassHandle()) : nullptr;
      sendAssocPublishRegionMsg(e.first, object->id(), object->objName(), object->knownClassHandle(), false,
                                e.second.attributes, update, mask);
      // Sending can retire this manager; the remaining records are then abandoned, and its members
      // are not touched again.
      if (retired()) return;
    }
  clearRegistrationMasks();
}

void DtObjectDataDistMgr::processCollectedAssocSubReg() {
  if (!connectMgr() || connectMgr()->delayTransmit()) return;
  auto assocSub = std::move(collectedAssocSubReg);
  collectedAssocSubReg.clear();
  for (auto const& byClass : assocSub) {
    DtBitMask const* asked = subRegMask(byClass.first);
    for (auto const& e : byClass.second) {
      // A set that was deleted or is no longer active since the request is passed over.
      if (!getSubRegionSet(e.first)) continue;
      // Sending consumes the mask: each record of the class goes to the same federates.
      std::unique_ptr<DtBitMask> mask = asked ? std::make_unique<DtBitMask>(*asked) : nullptr;
      sendAssocSubscribeRegionMsg(e.first, byClass.first, e.second.attributes, mask.get());
    }
  }
  // The flush consumed the masks: a later one names the federates that ask anew.
  for (auto& entry : subRegMasks) entry.second->reset(false);
}

void DtObjectDataDistMgr::postTick() {
  DtObjectMgr::postTick();
  if (retired()) return;
  // Sets go out before the associations that name them: a receiver that does not know the set
  // discards the association, as processAssocPubReg and processAssocSubReg do here.
  if (!collectedPubRegSets.empty()) processCollectedPubRegSet(DtDdmUpdateDirected);
  if (!collectedSubRegSets.empty()) processCollectedSubRegSet();
  if (!collectedAssocPubReg.empty()) processCollectedAssocPubReg(DtDdmUpdateDirected);
  if (!collectedAssocSubReg.empty()) processCollectedAssocSubReg();
}

void DtObjectDataDistMgr::sendPendingRegister() {
  if (!myDefaultPubRegionSet) {
    DtObjectMgr::sendPendingRegister();
    return;
  }
  DtConnectionMgr* cm = connectMgr();
  if (!cm || cm->delayTransmit()) return;
  // The requests are copied and cleared before anything is sent, so a registration requested in
  // the meantime is kept for the next round and not lost with the clearing.
  std::set<std::uint64_t> const objects = pendingObjectRegistrations(), classes = pendingClassRegistrations();
  clearPendingRegistrations();
  // Objects kept until a time-stamped deletion is carried out stay among the owned ones until then.
  for (std::uint64_t o : objects)
    if (DtRtiObject* object = ownedObj(o)) collectPendingRegisterWithRegion(*object);
  // The map of owned objects is copied, so the loop does not depend on it staying unchanged. An
  // object that was also requested individually is collected twice without harm, since its records
  // merge.
  for (std::uint64_t c : classes)
    for (auto const& entry : ObjectMap(ownedObjects()))
      if (entry.second->actualClass() && entry.second->actualClass()->isOfClass(c))
        collectPendingRegisterWithRegion(*entry.second);
  // As at registration: while the default set announces nothing, federates that subscribe without regions
  // learn of the objects from the plain registrations.
  if (!myDefaultPubRegionSet->hasDimensions()) {
    // Retirement is tested on each pass, because sending one registration can retire the manager
    // before the next.
    for (std::uint64_t o : objects)
      if (DtRtiObject* object = retired() ? nullptr : ownedObj(o)) DtObjectMgr::resendRegister(object, nullptr);
    for (std::uint64_t c : classes)
      if (!retired()) resendMultiRegister(c);
  }
  if (retired()) return;
  if (!collectedPubRegSets.empty()) processCollectedPubRegSet(DtDdmUpdateDirected);
  if (!collectedAssocPubReg.empty())
    processCollectedAssocPubReg(DtDdmUpdateDirected);
  else
    clearRegistrationMasks();
}

// ---- the object manager's hooks --------------------------------------------------------------------------------

void DtObjectDataDistMgr::sendRegister(DtRtiObject* object) {
  if (!object) return;
  // The DDM state may not have been set up when the first object is registered. It is attempted
  // here, and if there is still no default set, the plain registration alone is sent.
  if (!myDefaultPubRegionSet && ddmMgr()) resetDdm();
  if (myDefaultPubRegionSet) {
    // A newly registered object starts with its attributes, including those the RTI owns,
    // associated with the default region.
    DtRegionEntryListWithAttributes list;
    list.addRegion(ddmMgr()->defaultRegionRealization());
    list.addAttributeSet(object->ownedAttrs().setUnion(object->rtiOwnedAttrs()));
    registerAssociateRegionForUpdates(list, object);
    // The default set announces nothing when it has no dimensions: the plain registration then tells the
    // federates that subscribe without regions.
    if (myDefaultPubRegionSet->hasDimensions()) return;
  }
  DtObjectMgr::sendRegister(object);
}

void DtObjectDataDistMgr::resendRegister(DtRtiObject* object, DtBitMask* mask) {
  if (!object) return;
  collectPendingRegisterWithRegion(*object);
  bool plain = !myDefaultPubRegionSet;
  DtAttributeHandleSet const all = object->ownedAttrs().setUnion(object->rtiOwnedAttrs());
  // One attribute without dimensions is enough to require the plain registration as well, and the
  // loop stops at the first one found. With attributes 1 and 2 dimensioned and 3 not, plain
  // becomes true at 3.
  for (unsigned long i = 0; i < all.size() && !plain; ++i) plain = object->attrHasDimensions(all.getHandle(i)) == false;
  // Testing plain first also protects the dereference: without a default set plain is true, and
  // the second operand is not evaluated.
  if (plain || !myDefaultPubRegionSet->hasDimensions()) DtObjectMgr::resendRegister(object, mask);
}

void DtObjectDataDistMgr::processRequest(DtRequestMsg const& message) {
  if (sentHere(message)) return;
  DtConnectionMgr* cm = connectMgr();
  if (!acceptRequestChannel(message.regionSet())) return;
  // Only class requests that can be served at once are handled here. Object requests, and those
  // that arrive while update requests are delayed, go to the base manager.
  if (!cm || message.requestType() != DtRequestMsg::DtRequestByClass || cm->allProvideUpdateRequestsDelayed()) {
    DtObjectMgr::processRequest(message);
    return;
  }
  // A class request with regions is served only for the attributes whose publication sets its region reaches.
  DtRemoteRegionSet const* remote = message.regionSet() != 0 ? getRemoteSubRegionSet(message.regionSet()) : nullptr;
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  DtAttributeHandleSet const requested = attributeSet(handles);
  // A copy, since providing updates can reach the federate's code and change the owned objects.
  // Retirement is tested before each object for the same reason.
  ObjectMap const owned = ownedObjects();
  for (auto const& entry : owned) {
    if (retired()) return;
    if (!entry.second->isOfActualClass(message.objectClassHandle())) continue;
    if (remote)
      provideAttrValueUpdate(entry.second, requested, message.tag(), *remote);
    else
      DtObjectMgr::provideAttrValueUpdate(entry.second, requested, message.tag());
  }
}

// Narrows a request to owned attributes the requester's region can reach. An attribute without a
// publication set is not limited by regions and is selected. If {1,2,3} are requested, 1 and 2 are
// owned, 1 has no set and the set of 2 does not overlap, only 1 is provided.
void DtObjectDataDistMgr::provideAttrValueUpdate(DtRtiObject const* object, DtAttributeHandleSet const& set,
                                                 QORApi::VariableLengthData const& tag,
                                                 DtRemoteRegionSet const& remote) {
  DtAttributeHandleSet const owned = object->self()->filterOwned(set);
  DtAttributeHandleSet selected;
  for (unsigned long i = 0; i < owned.size(); ++i) {
    unsigned long const a = owned.getHandle(i);
    auto const* publication = static_cast<DtObjectRegionSet const*>(object->regionSet(a));
    if (!publication || publication->isOverlap(remote.regionSetHandle())) selected.add(a);
  }
  // If no attribute remains, the federate is not asked for an update at all.
  if (!selected.isEmpty()) DtObjectMgr::provideAttrValueUpdate(object, selected, tag);
}

// The object DDM manager: default sets, region-set handles and creation, the announcements it sends, the
// pending association queues and the matching and overlap of local and remote region sets.
#include "objDdmMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>

#include <algorithm>
#include <memory>
#include <string>

#include "DtToWString.h"
#include "connectMgr.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "managerHost.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "rtiMsgs.h"
#include "rtiObject.h"

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// The pair no longer matches: both sides and both match lists forget it.
void unmatch(DtRegionMatchList& matches, DtRegionMatchList& matchOverlaps, DtLocalRegionSet& local,
             DtRemoteRegionSet& remote) {
  // Any plain overlap record stays, since losing attributes moves no region. If the attributes
  // match again later, evaluateMatchingAfterAdd finds isOverlap still true and enters the pair in
  // matchOverlaps without a new region test.
  local.removeMatchOverlap(remote.regionSetHandle());
  remote.removeMatchOverlap(local.regionSetHandle());
  matches.removeMatch(local, remote);
  matchOverlaps.removeMatch(local, remote);
}

}  // namespace

// The handlers go in before any default set exists. Until ready() can have those sets built, the
// callbacks drop what arrives.
DtObjectDataDistMgr::DtObjectDataDistMgr(DtManagerHost* manager) : DtObjectMgr(manager) { registerHandlers(true); }

DtObjectDataDistMgr::~DtObjectDataDistMgr() {
  destroyRegionLists();
  registerHandlers(false);
}

void DtObjectDataDistMgr::registerHandlers(bool add) {
  DtConnectionMgr* cm = connectMgr();
  // Asking for the state already in force does nothing, so no callback is added or removed twice.
  // Without a connection manager the flag stays as it was, and a later call can still do the work.
  if (!cm || add == myHandlersAdded) return;
  myHandlersAdded = add;
  if (add) {
    cm->addMsgCallback(DtAssocPubRegMsgKind, &DtObjectDataDistMgr::assocPubCallback, this, false);
    cm->addMsgCallback(DtAssocSubRegMsgKind, &DtObjectDataDistMgr::assocSubCallback, this, false);
    cm->addMsgCallback(DtObjRegSetMsgKind, &DtObjectDataDistMgr::processRegionSet, this, false);
  } else {
    // Each removal repeats the kind, function, object and flag of its adding above. Keep the two
    // groups in step: a handler left behind would be called with a pointer to a destroyed manager.
    cm->removeMsgCallback(DtAssocPubRegMsgKind, &DtObjectDataDistMgr::assocPubCallback, this, false);
    cm->removeMsgCallback(DtAssocSubRegMsgKind, &DtObjectDataDistMgr::assocSubCallback, this, false);
    cm->removeMsgCallback(DtObjRegSetMsgKind, &DtObjectDataDistMgr::processRegionSet, this, false);
  }
}

void DtObjectDataDistMgr::processRegionSet(DtRtiMsg const& message, void* self) {
  // registerHandlers hands over `this` as a DtObjectDataDistMgr pointer, so the void pointer must
  // be cast back to exactly that type. The message cast rests on this handler being registered for
  // its one message kind.
  auto* manager = static_cast<DtObjectDataDistMgr*>(self);
  auto const& m = static_cast<DtObjRegSetMsg const&>(message);
  // retired() is asked first because ready() is more than a test: it may build the default sets,
  // which a retired manager should not start doing.
  if (manager->retired() || !manager->ready()) return;
  if (m.regionSetType() == DtObjRegSetPublication) manager->processPubRegionSet(m);
  if (m.regionSetType() == DtObjRegSetSubscription) manager->processSubRegionSet(m);
}

void DtObjectDataDistMgr::assocPubCallback(DtRtiMsg const& message, void* self) {
  auto* manager = static_cast<DtObjectDataDistMgr*>(self);
  if (!manager->retired() && manager->ready())
    manager->processAssocPubReg(static_cast<DtAssocPubRegMsg const&>(message));
}

void DtObjectDataDistMgr::assocSubCallback(DtRtiMsg const& message, void* self) {
  auto* manager = static_cast<DtObjectDataDistMgr*>(self);
  if (!manager->retired() && manager->ready())
    manager->processAssocSubReg(static_cast<DtAssocSubRegMsg const&>(message));
}

// Skips null and repeats and keeps the order of first arrival. The lists built this way drive
// channel joins and drops, where a repeat would ask the DDM manager twice for the same set.
void DtObjectDataDistMgr::addOnce(RemoteSets& sets, DtRemoteRegionSet* set) {
  if (set && std::find(sets.begin(), sets.end(), set) == sets.end()) sets.push_back(set);
}

// The answer is 0 without a connection manager, so a region-set handle made at that point would
// carry no federate part.
std::uint64_t DtObjectDataDistMgr::fedHandle() const { return connectMgr() ? connectMgr()->fedHandle() : 0; }

// Without a connection manager no message counts as sent here, whatever handle it carries.
bool DtObjectDataDistMgr::sentHere(DtRtiMsg const& message) const {
  return connectMgr() && message.federateHandle() == connectMgr()->fedHandle();
}

// Null has three causes: no federate manager, no DDM manager, or a DDM manager of another type,
// which dynamic_cast turns into null. Callers have to test for it.
DtDistributedDataDistMgr* DtObjectDataDistMgr::ddmMgr() const {
  return federateMgr() ? dynamic_cast<DtDistributedDataDistMgr*>(federateMgr()->ddmMgr()) : nullptr;
}

bool DtObjectDataDistMgr::ready() {
  // Without a DDM manager at this manager's set-up the default sets follow once one is there, so that what others
  // announce before this federate's first region service is kept, not dropped.
  DtDistributedDataDistMgr* ddm = myDefaultPubRegionSet ? nullptr : ddmMgr();
  // The default region is checked here because resetDdm throws without it. In a message callback
  // the message is then dropped and the next one tries again.
  if (ddm && ddm->defaultRegionRealization()) resetDdm();
  return myDefaultPubRegionSet != nullptr;
}

DtObjectMgr* DtObjectDataDistMgr::postJoinInit() {
  DtObjectMgr::postJoinInit();
  // The federate manager makes every manager before it sets any up: the DDM manager's default region is there.
  if (ddmMgr()) resetDdm();
  return this;
}

void DtObjectDataDistMgr::resetDdm() {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  // This comes before anything is destroyed, so a failure leaves the existing sets as they were.
  if (!ddm || !ddm->defaultRegionRealization())
    throw QORApi::RTIinternalError(L"The object DDM manager needs the DDM manager's default region");
  destroyRegionLists();
  DtRegionRealization* d = ddm->defaultRegionRealization();
  std::uint64_t const federate = fedHandle();
  // The default publication set and the default active subscription set can share handle 0 because
  // they live in separate lists. The passive default takes 1. Other methods test for these
  // numbers, for example when they decide what to announce, so the numbers cannot change here
  // alone.
  myDefaultPubRegionSet = new DtPubRegionSet(0, d);
  myDefaultSubRegionSet = new DtSubRegionSet(0, d);
  myDefaultPasRegionSet = new DtSubRegionSet(1, d);
  myDefaultRemotePubRegionSet = std::make_unique<DtRemoteRegionSet>(0, d);
  myDefaultRemoteSubRegionSet = std::make_unique<DtRemoteRegionSet>(0, d);
  for (DtRegionSet* set :
       {static_cast<DtRegionSet*>(myDefaultPubRegionSet), static_cast<DtRegionSet*>(myDefaultSubRegionSet),
        static_cast<DtRegionSet*>(myDefaultPasRegionSet)})
    set->setFederateHandle(federate);
  // From here the lists answer for the three local defaults: destroyRegionLists clears the lists
  // and then only nulls the pointers. The two remote defaults are in no list and belong to their
  // unique_ptr.
  myPubRegionSets.add(0, myDefaultPubRegionSet);
  mySubRegionSets.add(0, myDefaultSubRegionSet);
  myPasRegionSets.add(1, myDefaultPasRegionSet);
}

void DtObjectDataDistMgr::destroyRegionLists() {
  // Match records first: the region sets they name go next.
  for (DtRegionMatchList* list :
       {&subMatches, &subOverlaps, &subMatchOverlaps, &pubMatches, &pubOverlaps, &pubMatchOverlaps})
    list->destroyAll();
  myRemotePubRegionSets.destroyAll();
  myRemoteSubRegionSets.destroyAll();
  myPubRegionSets.destroyAll();
  mySubRegionSets.destroyAll();
  myPasRegionSets.destroyAll();
  myDefaultRemotePubRegionSet.reset();
  myDefaultRemoteSubRegionSet.reset();
  // A null myDefaultPubRegionSet is the sign, for ready() and for registration with a region, that
  // the default sets must be built. A stale pointer here would pass for a finished set-up.
  myDefaultPubRegionSet = nullptr;
  myDefaultSubRegionSet = nullptr;
  myDefaultPasRegionSet = nullptr;
  attrPubRegionSets.clear();
  attrPubDefaultRegionSets.clear();
  defaultObjectsByClass.clear();
  attrSubRegionSets.clear();
  pendingRemoteUnsubscribe.clear();
  collectedPubRegSets.clear();
  collectedSubRegSets.clear();
  collectedAssocPubReg.clear();
  collectedAssocSubReg.clear();
}

// Only checks that this many further handles can be had and reserves none, so a caller can find
// out before it changes anything. It throws when they cannot.
void DtObjectDataDistMgr::requireRegionSetHandles(std::size_t count) const {
  if (count == 0) return;
  // The number of the last set asked for: with 5 as the next number and a count of 3 the sets
  // would be 5, 6 and 7, so the last is 7.
  std::uint64_t const last = nextRegionSetNumber + count - 1;
  // Beyond its block a federate's handle would name another federate's set: refuse rather than wrap.
  if (last > theRegionSetsPerFederate + 1)
    throw QORApi::RTIinternalError(L"A federate can make at most 100000 region sets");
  // The bound of one past the block size fits numbers that start at 2, after the default handles 0
  // and 1. With blocks of 100000, number 100001 of federate 1 gives handle 200001, and number 2 of
  // federate 2 gives 200002, so the two blocks touch but do not share a handle.
  std::uint64_t const federate = fedHandle();
  DtRegionSet::requireWireHandle(last + federate * theRegionSetsPerFederate, federate);
}

// The federate's block offset is added to a running number: with blocks of 100000, number 5 in
// federate 3 gives 300005. The check comes first, so a refused request uses up no number.
std::uint64_t DtObjectDataDistMgr::uniqueRegionSetHandle() {
  requireRegionSetHandles(1);
  std::uint64_t const federate = fedHandle();
  return nextRegionSetNumber++ + federate * theRegionSetsPerFederate;
}

// Handle 0, the default set, is accepted without a lookup. Any other remote publication set must
// both match and overlap a local subscription set, since subMatchOverlaps holds only such pairs.
bool DtObjectDataDistMgr::acceptObjectChannel(std::uint64_t handle) const {
  return handle == 0 || subMatchOverlaps.contains(handle);
}

// Looser than acceptObjectChannel: the remote subscription set only has to overlap a local
// publication set, whether or not their attributes match.
bool DtObjectDataDistMgr::acceptRequestChannel(std::uint64_t handle) const {
  return handle == 0 || pubOverlaps.contains(handle);
}

// ---- announcements ---------------------------------------------------------------------------------------------

void DtObjectDataDistMgr::sendRegionSetMsg(DtObjRegSetType type, DtRegionSet& set, DtDdmUpdateType update,
                                           DtBitMask* mask) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = cm ? static_cast<DtObjRegSetMsg*>(cm->create(DtObjRegSetMsgKind)) : nullptr;
  // Nothing has been created that needs freeing at this return. Later the message goes to the
  // connection manager, which deletes it in either send call, so it must not be touched after
  // that.
  if (!message) return;
  message->setRegionSetType(type);
  message->setRegionSetHandle(set.regionSetHandle());
  message->setAddress(set.address());
  set.fillInRegions(message);
  if (update == DtDdmUpdateDirected) {
    cm->sendDirectedStampedAndDelete(message, cm->internalTransportType(), mask, anyAddr());
    return;
  }
  // Sent to every federate: under internal smart forwarding it names them all.
  if (smartInternal()) {
    DtBitMask all(DtRtiMtdDestinationList::getMaxDestinations());
    all.reset(true);
    DtRtiMtdDestinationList(message).set(all, 0);
  }
  cm->sendStampedAnonymousAndDelete(message, cm->internalTransportType(), anyAddr());
}

void DtObjectDataDistMgr::sendAssocPublishRegionMsg(std::uint64_t h, std::uint64_t object, char const* name,
                                                    std::uint64_t classHandle, bool remove,
                                                    DtAttributeHandleSet const& attributes, DtDdmUpdateType update,
                                                    DtBitMask* mask) {
  DtPubRegionSet* set = getPubRegionSet(h);
  DtConnectionMgr* cm = connectMgr();
  // An unknown handle or a missing connection manager stops both messages, so no association goes
  // out for a set that cannot be described.
  if (!set || !cm) return;
  // The set goes out ahead of the association, which names it only by handle: a receiver needs the
  // regions before the handle means anything to it.
  sendRegionSetMsg(DtObjRegSetPublication, *set, update, mask);
  auto* message = static_cast<DtAssocPubRegMsg*>(cm->create(DtAssocPubRegMsgKind));
  if (!message) return;
  message->setRegionSetHandle(h);
  message->setObjectHandle(object);
  message->setObjName(name);
  message->setClassHandle(classHandle);
  message->setRemoveAssociation(remove ? 1 : 0);
  message->setAttrHandles(attributes);
  switch (update) {
    case DtDdmUpdateDirected:
      cm->sendDirectedStampedAndDelete(message, cm->internalTransportType(), mask, anyAddr());
      break;
    case DtDdmUpdateAll:
      // Sent to every federate: under internal smart forwarding it names them all.
      if (smartInternal()) {
        DtBitMask all(DtRtiMtdDestinationList::getMaxDestinations());
        all.reset(true);
        DtRtiMtdDestinationList(message).set(all, 0);
      }
      cm->sendStampedAnonymousAndDelete(message, cm->internalTransportType(), anyAddr());
      break;
    case DtDdmUpdateLocal:
      // The message is handled in place as if it had come in. With sender 0, sentHere does not
      // take it for one of this federate's own messages, as long as this federate's handle is not
      // 0.
      message->setFederateHandle(0);
      processAssocPubReg(*message);
      // This message was never given to the connection manager, so it has to be freed here, unlike
      // in the two sending cases.
      delete message;
      break;
    default:
      QORRti::DtDebug << "DtObjectDataDistMgr::sendAssocPublishRegionMsg: unknown object type\n";
      delete message;
  }
}

void DtObjectDataDistMgr::sendAssocSubscribeRegionMsg(std::uint64_t h, std::uint64_t classHandle,
                                                      DtAttributeHandleSet const& attributes, DtBitMask* mask) {
  DtSubRegionSet* set = getSubRegionSet(h);
  DtConnectionMgr* cm = connectMgr();
  if (!set || !cm) return;
  // As with publications, the set is described before the association that names it.
  sendRegionSetMsg(DtObjRegSetSubscription, *set, DtDdmUpdateDirected, mask);
  auto* message = static_cast<DtAssocSubRegMsg*>(cm->create(DtAssocSubRegMsgKind));
  if (!message) return;
  message->set(h, classHandle, DtMsgHandles(attributes));
  cm->sendDirectedStampedAndDelete(message, cm->internalTransportType(), mask, anyAddr());
  // Clears the caller's mask once both messages have used it, so that the same federates are not
  // addressed again by the next flush. The early returns above leave the mask as it was.
  if (mask) mask->reset(false);
}

// ---- region-set creation ---------------------------------------------------------------------------------------

template <class Set>
Set* DtObjectDataDistMgr::newOwnRegionSet() {
  // A handle that cannot be had leaves nothing behind.
  auto set = std::make_unique<Set>();
  set->setRegionSetHandle(uniqueRegionSetHandle());
  set->setFederateHandle(fedHandle());
  return set.release();
}

DtSubRegionSet* DtObjectDataDistMgr::newSubRegionSet(DtSubRegionSet* old, bool active) {
  auto* set = newOwnRegionSet<DtSubRegionSet>();
  if (old) set->addRegions(old->regionList(), active);
  return set;
}

DtPubRegionSet* DtObjectDataDistMgr::newPubRegionSet() {
  auto* set = newOwnRegionSet<DtPubRegionSet>();
  // Each new publication set gets a channel of its own from the DDM manager. Without one the set
  // keeps the address it was constructed with.
  if (DtDistributedDataDistMgr* ddm = ddmMgr()) set->setAddress(ddm->freeChannel());
  // The entry is keyed by the set's handle, the same key that addAddrMapDelay is given later. The
  // handle must therefore be final before this call.
  addrMap().addLocalAddrMap(static_cast<long>(set->regionSetHandle()), set->address());
  return set;
}

DtPubRegionSet* DtObjectDataDistMgr::createPubRegionSet(DtRegionEntryList const& list, DtDdmUpdateType type) {
  DtPubRegionSet* set = newPubRegionSet();
  set->addRegions(list);
  myPubRegionSets.add(set->regionSetHandle(), set);
  sendRegionSetMsg(DtObjRegSetPublication, *set, type, nullptr);
  // No joins or drops are collected for a publication set: the object channels this federate
  // listens to depend on its subscription sets, as acceptObjectChannel shows.
  evaluateRegionSetOverlap(myRemoteSubRegionSets, pubOverlaps, pubMatchOverlaps, *set, true, nullptr, nullptr);
  return set;
}

DtPubRegionSet* DtObjectDataDistMgr::createPubRegionSet(DtRegionRealization& r, DtPubRegionSet* old, bool add) {
  DtPubRegionSet* result = myDefaultPubRegionSet;
  // The default set serves when the region is the default one, or when a removal would leave
  // nothing: taking region 5 from a set of just 5 ends here. Everything else makes a new set, and
  // the old one is not changed, since other attributes may still use it.
  if (!(r.handle() == 0 || (!add && (!old || old->regionCount() == 1)))) {
    result = newPubRegionSet();
    // The default set's region is not carried over, as it would stand beside the specific ones.
    // Adding region 7 to the set of 5 gives 5 and 7, but adding it to the default set gives 7
    // alone.
    if (old && old->regionSetHandle() != 0) result->addRegions(old->regionList());
    if (add) {
      result->addRegion(&r);
      r.addObjPubRegSet(result);
    } else {
      result->removeRegion(r.handle());
      r.removeObjPubRegSet(result);
    }
    myPubRegionSets.add(result->regionSetHandle(), result);
    sendRegionSetMsg(DtObjRegSetPublication, *result, DtDdmUpdateDirected, nullptr);
  }
  // This also runs for the default set, which may have been evaluated before. evaluateOverlap acts
  // only on a change, so pairs already recorded are not entered again.
  evaluateRegionSetOverlap(myRemoteSubRegionSets, pubOverlaps, pubMatchOverlaps, *result, true, nullptr, nullptr);
  return result;
}

DtPubRegionSet* DtObjectDataDistMgr::createPubRegionSet(DtRegionEntryList const& list, DtPubRegionSet* old, bool add) {
  DtPubRegionSet* result = myDefaultPubRegionSet;
  // The removal leaves nothing when the list holds each region of the old set. With an old set of
  // 5 and 7, the list 5, 7, 9 has two in common, equal to the count of two, so the default set
  // serves. The list 5 has one in common, and a new set with 7 is made.
  bool const toDefault = !add && (!old || old->regionCount() == old->commonRegions(list));
  if (!toDefault) {
    result = newPubRegionSet();
    if (old && old->regionSetHandle() != 0) result->addRegions(old->regionList());
    for (auto const& entry : list.map()) {
      if (!entry.second) continue;
      if (add) {
        result->addRegion(entry.second);
        entry.second->addObjPubRegSet(result);
      } else {
        result->removeRegion(entry.first);
        entry.second->removeObjPubRegSet(result);
      }
    }
    myPubRegionSets.add(result->regionSetHandle(), result);
    sendRegionSetMsg(DtObjRegSetPublication, *result, DtDdmUpdateDirected, nullptr);
  }
  evaluateRegionSetOverlap(myRemoteSubRegionSets, pubOverlaps, pubMatchOverlaps, *result, true, nullptr, nullptr);
  return result;
}

void DtObjectDataDistMgr::enterSubRegionSet(DtSubRegionSet* set, bool active) {
  (active ? mySubRegionSets : myPasRegionSets).add(set->regionSetHandle(), set);
  // Only active sets are announced here. The default set is left out because the region of set 0
  // is not particular to this federate's subscriptions.
  if (active && set->regionSetHandle() != 0)
    sendRegionSetMsg(DtObjRegSetSubscription, *set, DtDdmUpdateDirected, nullptr);
}

void DtObjectDataDistMgr::evaluateNewLocalSubSet(DtSubRegionSet& set) {
  RemoteSets joins, drops;
  // Channels are joined here only for pairs that already match. A set just made has no attributes
  // matched yet, so its joins come later, when evaluateMatchingLocalSubAfterAdd reports a pair
  // that newly matches and overlaps.
  evaluateRegionSetOverlap(myRemotePubRegionSets, subOverlaps, subMatchOverlaps, set, true, &joins, &drops);
  if (!joins.empty()) joinRegionSetGroups(joins);
  if (!drops.empty()) dropRegionSetGroups(drops);
}

DtSubRegionSet* DtObjectDataDistMgr::createSubRegionSet(DtRegionRealization& r, DtSubRegionSet* old, bool add,
                                                        bool active) {
  // Adding a region the set already has, or removing one it lacks, changes nothing, so the old set
  // itself is the answer.
  if (old && old->isMemberRegion(r.handle()) == add) return old;
  DtSubRegionSet* deflt = active ? myDefaultSubRegionSet : myDefaultPasRegionSet;
  DtSubRegionSet* result = nullptr;
  // The default set serves when the outcome is the default region alone: either it is the first
  // region added, or one of two regions is removed and the default region is the other. From
  // regions 0 and 5, removing 5 gives the default set, while removing 0 makes a new set with 5.
  bool const toDefault = (add && !old && r.handle() == 0) ||
                         (!add && r.handle() != 0 && old && old->regionCount() == 2 && old->isMemberRegion(0));
  if (toDefault) {
    result = deflt;
    (active ? mySubRegionSets : myPasRegionSets).add(deflt->regionSetHandle(), deflt);
  } else {
    // The old set is copied, not altered, because other classes or attributes may still be
    // subscribed with it.
    result = newSubRegionSet(old, active);
    if (add) {
      result->addRegion(&r);
      active ? r.addObjSubRegSet(result) : r.addObjPasRegSet(result);
    } else {
      result->removeRegion(r.handle());
      active ? r.removeObjSubRegSet(result) : r.removeObjPasRegSet(result);
    }
    enterSubRegionSet(result, active);
  }
  evaluateNewLocalSubSet(*result);
  return result;
}

DtSubRegionSet* DtObjectDataDistMgr::createSubRegionSet(DtRegionEntryList const& list, DtSubRegionSet* old, bool add,
                                                        bool active) {
  DtSubRegionSet* deflt = active ? myDefaultSubRegionSet : myDefaultPasRegionSet;
  DtRegionEntryList resulting;
  // The outcome is worked out on a scratch list first, so that no handle is spent when the default
  // set turns out to fit. From 0, 5 and 7, removing 5 and 7 leaves only region 0 and gives the
  // default set.
  if (old) resulting.addRegions(old->regionList());
  if (add)
    resulting.addRegions(list);
  else
    resulting.remove(list);
  DtSubRegionSet* result = nullptr;
  if (resulting.size() == 1 && resulting.hasKey(0)) {
    result = deflt;
    (active ? mySubRegionSets : myPasRegionSets).add(deflt->regionSetHandle(), deflt);
  } else {
    result = newSubRegionSet(old, active);
    if (add) {
      result->addRegions(list, active);
    } else {
      for (auto const& entry : list.map()) {
        // Entries without a realization are passed over, since the region itself has to be told
        // that the set no longer uses it.
        if (!entry.second) continue;
        result->removeRegion(entry.first);
        active ? entry.second->removeObjSubRegSet(result) : entry.second->removeObjPasRegSet(result);
      }
    }
    enterSubRegionSet(result, active);
  }
  evaluateNewLocalSubSet(*result);
  return result;
}

DtPubRegionSet* DtObjectDataDistMgr::addPubRegion(DtRegionRealization& r, DtPubRegionSet* old) {
  // The default set counts as no set at all, so the result holds just the new region and the
  // default region does not linger in it.
  if (old && old->regionSetHandle() == 0) old = nullptr;
  // An existing set with the wanted regions is used again, which saves a handle, a channel and an
  // announcement. Only when there is none is a new set made.
  if (DtRegionSet* found = myPubRegionSets.getRegionSetAddHandle(r.handle(), old)) return pub(found);
  return createPubRegionSet(r, old, true);
}

DtPubRegionSet* DtObjectDataDistMgr::addPubRegionList(DtRegionEntryList const& list, DtPubRegionSet* old) {
  if (old && old->regionSetHandle() == 0) old = nullptr;
  if (DtRegionSet* found = myPubRegionSets.getRegionSetAddHandleList(list, old)) return pub(found);
  return createPubRegionSet(list, old, true);
}

DtPubRegionSet* DtObjectDataDistMgr::removePubRegion(DtRegionRealization& r, DtPubRegionSet* old) {
  if (!old) return nullptr;
  if (DtRegionSet* found = myPubRegionSets.getRegionSetSubHandle(r.handle(), old)) return pub(found);
  if (old->regionCount() >= 2) return createPubRegionSet(r, old, false);
  // What is left here is a set of at most one region. Taking away the default region leaves no
  // set, and taking away any other falls back to the default set.
  return r.handle() == 0 ? nullptr : myDefaultPubRegionSet;
}

DtPubRegionSet* DtObjectDataDistMgr::removePubRegionList(DtRegionEntryList const& list, DtPubRegionSet* old) {
  // Without a region in common there is nothing to take away, so the old set comes back unchanged,
  // null included.
  if (!old || old->commonRegions(list) == 0) return old;
  if (DtRegionSet* found = myPubRegionSets.getRegionSetSubHandleList(list, old)) return pub(found);
  DtPubRegionSet* made = createPubRegionSet(list, old, false);
  return made ? made : myDefaultPubRegionSet;
}

DtSubRegionSet* DtObjectDataDistMgr::addSubRegion(DtRegionRealization& r, DtSubRegionSet* old, bool active) {
  DtRegionSetList& sets = active ? mySubRegionSets : myPasRegionSets;
  // Unlike addPubRegion, this passes the default set on as it is, so its region stays: the default
  // set plus region 5 gives a set of 0 and 5. A subscription by default and one by region can hold
  // side by side.
  if (DtRegionSet* found = sets.getRegionSetAddHandle(r.handle(), old)) return sub(found);
  return createSubRegionSet(r, old, true, active);
}

DtSubRegionSet* DtObjectDataDistMgr::addSubRegionList(DtRegionEntryList const& list, DtSubRegionSet* old, bool active) {
  DtRegionSetList& sets = active ? mySubRegionSets : myPasRegionSets;
  if (DtRegionSet* found = sets.getRegionSetAddHandleList(list, old)) return sub(found);
  return createSubRegionSet(list, old, true, active);
}

DtSubRegionSet* DtObjectDataDistMgr::removeSubRegion(DtRegionRealization& r, DtSubRegionSet* old, bool active) {
  if (!old) return nullptr;
  DtRegionSetList& sets = active ? mySubRegionSets : myPasRegionSets;
  DtRegionSet* found = sets.getRegionSetSubHandle(r.handle(), old);
  // A new set is made only if a region would be left. With a single region and no set found, the
  // result is empty and the attributes are no longer subscribed with regions.
  if (!found && old->regionCount() >= 2) return createSubRegionSet(r, old, false, active);
  return sub(found);
}

DtSubRegionSet* DtObjectDataDistMgr::removeSubRegion(DtRegionEntryList const& list, DtSubRegionSet* old, bool active) {
  if (!old || old->commonRegions(list) == 0) return old;
  DtRegionSetList& sets = active ? mySubRegionSets : myPasRegionSets;
  if (DtRegionSet* found = sets.getRegionSetSubHandleList(list, old)) return sub(found);
  // Nothing left but what the list takes away: the attributes are no longer subscribed with regions.
  if (old->regionCount() >= 2 && old->regionCount() > old->commonRegions(list))
    return createSubRegionSet(list, old, false, active);
  return nullptr;
}

// ---- registration with regions ---------------------------------------------------------------------------------

void DtObjectDataDistMgr::registerAssociateRegionForUpdates(DtRegionEntryListWithAttributes& list,
                                                            DtRtiObject* object) {
  if (!object || list.attributes().isEmpty()) return;
  DtAttributeHandleSet const attributes = list.attributes();
  // Objects registered with the same regions share one publication set. An existing set only has
  // its address mapping delayed, while a new one is announced and tested for overlap as it is
  // created.
  DtPubRegionSet* set = pub(myPubRegionSets.getRegionSet(list));
  if (set)
    addrMap().addAddrMapDelay(static_cast<long>(set->regionSetHandle()));
  else
    set = createPubRegionSet(list, static_cast<DtDdmUpdateType>(object->updateType()));
  // A set without dimensions is not announced, the same rule that processPendingAssocPubReg
  // follows.
  if (set->hasDimensions())
    sendAssocPublishRegionMsg(set->regionSetHandle(), object->id(), object->objName(), object->actualClassHandle(),
                              false, attributes, static_cast<DtDdmUpdateType>(object->updateType()), nullptr);
  QORRti::DtString const name = object->objName() ? object->objName() : "";
  for (unsigned long i = 0; i < attributes.size(); ++i) {
    unsigned long const a = attributes.getHandle(i);
    // The link is kept in both directions: the object knows the set for each attribute, and the
    // set knows which attributes of which object it carries. Both have to be entered together.
    object->setRegionSet(a, set);
    set->addAttribute(object->objHandle(), name, object->actualClass(), a);
  }
  // Matching goes by object class, so without a class there is nothing to evaluate. It comes after
  // the loop, when the set already holds the new attributes.
  if (object->actualClass()) evaluateMatchingLocalPubAfterAdd(*set, *object->actualClass(), attributes);
}

void DtObjectDataDistMgr::registerAssociateRegionForUpdates(DtRtiObject& object, DtAttributeHandleSet const& set,
                                                            DtRegion& region) {
  // The cast is to a reference, so a region of any other type throws std::bad_cast instead of
  // giving null.
  registerAssociateDistributedRegionForUpdates(object, set, dynamic_cast<DtDistributedRegion&>(region));
}

void DtObjectDataDistMgr::registerAssociateDistributedRegionForUpdates(DtRtiObject& object,
                                                                       DtAttributeHandleSet const& set,
                                                                       DtDistributedRegion& region) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!ddm) return;
  // Registration may come before any default set exists. The test matters, because resetDdm
  // destroys every region set there is and must not run once sets are in use.
  if (!myDefaultPubRegionSet) resetDdm();
  DtRegionRealization* realization = ddm->getRegionRealization(&region, nullptr);
  if (!realization) return;
  DtRegionEntryListWithAttributes list;
  list.addRegion(realization);
  list.addAttributeSet(set);
  registerAssociateRegionForUpdates(list, &object);
}

// ---- pending association queues --------------------------------------------------------------------------------

DtObjectDataDistMgr::PubRecord& DtObjectDataDistMgr::queue(PubQueue& q, DtPubRegionSet& set, DtRtiObject& object) {
  for (PubRecord& r : q)
    if (r.handle == set.regionSetHandle()) return r;
  q.push_back(PubRecord{&set, set.regionSetHandle(), &object, DtAttributeHandleSet()});
  return q.back();
}

DtObjectDataDistMgr::SubRecord& DtObjectDataDistMgr::queue(SubQueue& q, DtSubRegionSet& set, DtObjectClassInfo& cls) {
  for (SubRecord& r : q)
    if (r.handle == set.regionSetHandle()) return r;
  q.push_back(SubRecord{&set, set.regionSetHandle(), &cls, DtAttributeHandleSet(), {}});
  return q.back();
}

void DtObjectDataDistMgr::addPendingAssocPubRegAdd(DtPubRegionSet& set, DtRtiObject& object, unsigned long a) {
  queue(pendingAssocPubRegAdd, set, object).attributes.add(a);
}
void DtObjectDataDistMgr::addPendingAssocPubRegRemove(DtPubRegionSet& set, DtRtiObject& object, unsigned long a) {
  queue(pendingAssocPubRegRemove, set, object).attributes.add(a);
}
void DtObjectDataDistMgr::addPendingUnassocPubReg(DtPubRegionSet& set, DtRtiObject& object, unsigned long a) {
  queue(pendingUnassocPubReg, set, object).attributes.add(a);
}
void DtObjectDataDistMgr::addPendingAssocSubRegAdd(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a) {
  queue(pendingAssocSubRegAdd, set, cls).attributes.add(a);
}
void DtObjectDataDistMgr::addPendingAssocSubRegRemove(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a) {
  queue(pendingAssocSubRegRemove, set, cls).attributes.add(a);
}
void DtObjectDataDistMgr::addPendingUnassocSubReg(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a,
                                                  DtSubRegionSet* cover) {
  // The record keeps all attributes that leave the set, and `covering` notes which of them another
  // set still subscribes to. The flush uses this to tell a change of regions from a real loss of
  // the subscription.
  SubRecord& r = queue(pendingUnassocSubReg, set, cls);
  r.attributes.add(a);
  if (cover) r.covering[cover].add(a);
}
void DtObjectDataDistMgr::addPendingAssocPasRegAdd(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a) {
  queue(pendingAssocPasRegAdd, set, cls).attributes.add(a);
}
void DtObjectDataDistMgr::addPendingAssocPasRegRemove(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a) {
  queue(pendingAssocPasRegRemove, set, cls).attributes.add(a);
}
void DtObjectDataDistMgr::addPendingUnassocPasReg(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a,
                                                  DtSubRegionSet* cover) {
  SubRecord& r = queue(pendingUnassocPasReg, set, cls);
  r.attributes.add(a);
  if (cover) r.covering[cover].add(a);
}

void DtObjectDataDistMgr::processPendingAssocPubReg() {
  // The queues are emptied by swapping before any work is done, so whatever is queued during the
  // flush waits for the next one and is neither lost nor walked over while the loops run.
  PubQueue unassoc, remove, add;
  unassoc.swap(pendingUnassocPubReg);
  remove.swap(pendingAssocPubRegRemove);
  add.swap(pendingAssocPubRegAdd);
  for (PubRecord& r : unassoc) {
    if (r.attributes.isEmpty() || !r.set->hasDimensions()) continue;
    // To every federate, also under smart forwarding: the registration masks name only the federates that asked
    // since the last flush, which empties them, so directed there the unassociation would never reach a federate
    // that learnt the object earlier, and it would keep the attributes in a set the object has left.
    sendAssocPublishRegionMsg(r.handle, r.object->id(), r.object->objName(), r.object->knownClassHandle(), true,
                              r.attributes, DtDdmUpdateDirected, nullptr);
  }
  // Removals are evaluated before the adds, so that the matches left at the end are those the
  // added attributes call for.
  for (PubRecord& r : remove) {
    if (r.attributes.isEmpty() || !r.object->knownClass()) continue;
    evaluateMatchingLocalPubAfterRemove(*r.set, *r.object->knownClass(), r.attributes);
  }
  for (PubRecord& r : add) {
    if (r.attributes.isEmpty() || !r.set->hasDimensions()) continue;
    // The delay is entered before the association goes out, as for an existing set in
    // registerAssociateRegionForUpdates.
    addrMap().addAddrMapDelay(static_cast<long>(r.handle));
    sendAssocPublishRegionMsg(r.handle, r.object->id(), r.object->objName(), r.object->knownClassHandle(), false,
                              r.attributes, DtDdmUpdateDirected, nullptr);
    if (r.object->knownClass()) evaluateMatchingLocalPubAfterAdd(*r.set, *r.object->knownClass(), r.attributes);
  }
}

void DtObjectDataDistMgr::processPendingSubRegAssoc() {
  processPendingClassRegAssoc(true, pendingUnassocSubReg, pendingAssocSubRegRemove, pendingAssocSubRegAdd);
}

void DtObjectDataDistMgr::processPendingPasRegAssoc() {
  processPendingClassRegAssoc(false, pendingUnassocPasReg, pendingAssocPasRegRemove, pendingAssocPasRegAdd);
}

// The active and the passive queue differ only where `active` says.
void DtObjectDataDistMgr::processPendingClassRegAssoc(bool active, SubQueue& pendingUnassoc, SubQueue& pendingRemove,
                                                      SubQueue& pendingAdd) {
  SubQueue unassoc, remove, add;
  unassoc.swap(pendingUnassoc);
  remove.swap(pendingRemove);
  add.swap(pendingAdd);
  // Joins and drops are gathered over both loops below and settled once at the end. Acting at once
  // would leave and rejoin the channel of a set that one record gives up and another takes on.
  RemoteSets joins, drops;
  for (SubRecord& r : unassoc) {
    if (r.attributes.isEmpty()) continue;
    std::vector<DtRemoteRegionSet*> matched;
    // The remotes are copied first, so that the loop below stays valid even if the match list
    // changes during the scope updates.
    for (auto const& entry : r.set->matchList()) matched.push_back(rem(entry.second));
    // An active unassociation is announced as an association with handle 0, the default
    // subscription set. The passive queue announces nothing at this point.
    if (active) sendAssocSubscribeRegionMsg(0, r.cls->handle(), r.attributes, nullptr);
    for (DtRemoteRegionSet* remote : matched) {
      if (!remote) continue;
      DtAttributeHandleSet working = r.attributes;
      for (auto const& cover : r.covering) {
        // Attributes still covered by another set go out of scope for this remote only if that
        // other set does not also match and overlap it.
        if (!cover.first->isMatchOverlap(remote->regionSetHandle()))
          remote->evaluateOutOfScopeUpdates(cover.second, *this);
        // Covered attributes are taken out as the loop goes: with 3, 4 and 5 leaving the set and 4
        // covered elsewhere, `working` ends as 3 and 5, the ones no set covers any more.
        working = working.removeSetIntersection(cover.second);
      }
      if (!working.isEmpty()) {
        // These attributes are no longer covered by any set, so the scope state is updated with
        // the advisory switch off. The old value is put back at once, because the switch is shared
        // by the whole manager.
        bool const advise = attributeScopeSwitch();
        setAttributeScopeSwitch(false);
        remote->evaluateOutOfScopeUpdates(working, *this);
        setAttributeScopeSwitch(advise);
      }
    }
    // Objects known through the default set have no remote set in the match list, so they are
    // handled here one by one.
    if (std::set<std::uint64_t> const* known = objectDefaultByClass(r.cls->handle())) {
      DtAttributeHandleSet working = r.attributes, undimensioned;
      for (auto const& cover : r.covering) {
        // Attributes under a cover without dimensions are collected apart. With 3, 4 and 5
        // leaving, 3 covered without dimensions and 4 covered with them, `undimensioned` is 3 and
        // `working` is 5, while 4 is in neither.
        if (!cover.first->hasDimensions()) undimensioned = undimensioned.setUnion(cover.second);
        working = working.removeSetIntersection(cover.second);
      }
      // The set is copied because `known` points into the manager's own table, which may change
      // while the objects are updated. An object that has gone in the meantime is skipped below.
      std::set<std::uint64_t> const objects = *known;
      for (std::uint64_t o : objects) {
        DtRtiObject* object = knownObj(o);
        if (!object) continue;
        if (!undimensioned.isEmpty()) evaluateOutOfScopeUpdates(*object, undimensioned, true);
        if (!working.isEmpty()) evaluateOutOfScopeUpdates(*object, working, false);
      }
    }
  }
  for (SubRecord& r : remove) {
    if (r.attributes.isEmpty()) continue;
    if (!active) r.set->removeAttributes(r.cls->handle(), r.attributes);
    // Matches are dropped before the class gives up the subscription, and remotes whose channel is
    // no longer wanted are collected in `drops`.
    evaluateMatchingLocalSubAfterRemove(*r.set, *r.cls, r.attributes, &drops);
    r.cls->unsubscribeByRegion(r.handle, r.attributes);
    // Deletion comes last, once the steps above have finished with the set, and only if nothing
    // else uses it. The default set is kept even when unused, since the manager still points to
    // it.
    if (active && !r.set->inUse() && r.set != myDefaultSubRegionSet) deleteSubRegionSet(r.set);
  }
  for (SubRecord& r : add) {
    if (r.attributes.isEmpty()) continue;
    if (active && r.handle != 0) sendAssocSubscribeRegionMsg(r.handle, r.cls->handle(), r.attributes, nullptr);
    // A passive set is announced with a plain subscribe message, not with a region association.
    // Handles 0 and 1 are the defaults and send nothing here.
    if (!active && r.handle != 0 && r.handle != 1)
      sendSubscribeMsg(r.cls->handle(), true, false, r.attributes, static_cast<DtBitMask*>(nullptr));
    // This has to come before the match list is read below, because it enters the new pairs whose
    // scope is then evaluated.
    evaluateMatchingLocalSubAfterAdd(*r.set, *r.cls, r.attributes, joins);
    r.cls->subscribeByRegion(*r.set, r.attributes, active);
    std::vector<DtRemoteRegionSet*> matched;
    for (auto const& entry : r.set->matchList()) matched.push_back(rem(entry.second));
    for (DtRemoteRegionSet* remote : matched)
      if (remote) remote->evaluateScopeUpdates(*this);
  }
  applyChannels(joins, drops);
}

// Settles the two lists against each other: a set in both is neither joined nor dropped, since its
// channel is open already and still needed. With B and C to join and A and B to drop, only C is
// joined and only A dropped. Both lists are taken by value, so `drops` can be shortened freely.
void DtObjectDataDistMgr::applyChannels(RemoteSets joins, RemoteSets drops) {
  RemoteSets joined;
  for (DtRemoteRegionSet* set : joins) {
    auto it = std::find(drops.begin(), drops.end(), set);
    if (it != drops.end()) {
      drops.erase(it);
      continue;
    }
    joined.push_back(set);
  }
  joinRegionSetGroups(joined);
  dropRegionSetGroups(drops);
}

// Without a DDM manager there are no channels to join and the call does nothing. The sets are used
// without a null test, which addOnce allows by leaving null out.
void DtObjectDataDistMgr::joinRegionSetGroups(RemoteSets const& sets) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!ddm) return;
  for (DtRemoteRegionSet* set : sets) ddm->joinObjectRegionSet(set->address(), set->regionSetHandle());
}

void DtObjectDataDistMgr::dropRegionSetGroups(RemoteSets const& sets) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!ddm) return;
  // A set that another local set still matches and overlaps keeps its channel.
  for (DtRemoteRegionSet* set : sets)
    if (!acceptObjectChannel(set->regionSetHandle())) ddm->dropObjectRegionSet(set->address(), set->regionSetHandle());
}

// ---- matching and overlap --------------------------------------------------------------------------------------

int DtObjectDataDistMgr::evaluateMatchingAfterAdd(DtRegionMatchList& matches, DtRegionMatchList& matchOverlaps,
                                                  DtLocalRegionSet& local, DtRemoteRegionSet& remote,
                                                  DtObjectClassInfo const& cls, DtAttributeHandleSet const& attributes,
                                                  bool localAdd) {
  std::uint64_t const h = remote.regionSetHandle();
  // Read before addMatch below, which would make the answer true in every case.
  bool const before = local.isMatch(h);
  bool const now = localAdd ? local.evaluateMatchingAfterLocalAdd(remote, cls, attributes)
                            : local.evaluateMatchingAfterRemoteAdd(remote, cls, attributes);
  if (!now) return 0;
  remote.addMatch(&local, cls.handle());
  local.addMatch(&remote, cls.handle());
  matches.addMatch(local, remote);
  // The match is recorded even without overlap. If the regions meet later, evaluateOverlap finds
  // it and completes the pair.
  if (!local.isOverlap(h)) return 0;
  if (before) return 1;
  remote.addMatchOverlap(&local);
  local.addMatchOverlap(&remote);
  matchOverlaps.addMatch(local, remote);
  return 2;
}

void DtObjectDataDistMgr::evaluateMatchingLocalPubAfterAdd(DtPubRegionSet& set, DtObjectClassInfo const& cls,
                                                           DtAttributeHandleSet const& attributes) {
  // The partners are copied out of the list before any pair is evaluated, as in the methods that
  // follow, so a change to the list cannot upset the loop.
  std::vector<DtRemoteRegionSet*> remotes;
  for (auto const& entry : myRemoteSubRegionSets) remotes.push_back(rem(entry.second));
  for (DtRemoteRegionSet* r : remotes)
    if (r) evaluateMatchingAfterAdd(pubMatches, pubMatchOverlaps, set, *r, cls, attributes, true);
}

void DtObjectDataDistMgr::evaluateMatchingRemotePubAfterAdd(DtRegionSetList const& locals, DtRemoteRegionSet& remote,
                                                            DtObjectClassInfo const& cls,
                                                            DtAttributeHandleSet const& attributes) {
  std::vector<DtSubRegionSet*> sets;
  for (auto const& entry : locals) sets.push_back(sub(entry.second));
  for (DtSubRegionSet* l : sets)
    if (l) evaluateMatchingAfterAdd(subMatches, subMatchOverlaps, *l, remote, cls, attributes, false);
}

void DtObjectDataDistMgr::evaluateMatchingLocalSubAfterAdd(DtSubRegionSet& set, DtObjectClassInfo const& cls,
                                                           DtAttributeHandleSet const& attributes, RemoteSets& joins) {
  std::vector<DtRemoteRegionSet*> remotes;
  for (auto const& entry : myRemotePubRegionSets) remotes.push_back(rem(entry.second));
  for (DtRemoteRegionSet* r : remotes) {
    if (!r) continue;
    int const result = evaluateMatchingAfterAdd(subMatches, subMatchOverlaps, set, *r, cls, attributes, true);
    // Only a pair that is new needs its channel joined. The joins are handed back and not made
    // here, so that the flush can weigh them against its drops.
    if (result == 2) addOnce(joins, r);
    // This also runs when the pair matched before, since the added attributes may make further
    // objects of the remote set discoverable.
    if (result != 0) r->discoverObjects(*this);
  }
}

void DtObjectDataDistMgr::evaluateMatchingRemoteSubAfterAdd(DtRemoteRegionSet& remote, DtObjectClassInfo const& cls,
                                                            DtAttributeHandleSet const& attributes) {
  std::vector<DtPubRegionSet*> sets;
  for (auto const& entry : myPubRegionSets) sets.push_back(pub(entry.second));
  for (DtPubRegionSet* p : sets)
    if (p) evaluateMatchingAfterAdd(pubMatches, pubMatchOverlaps, *p, remote, cls, attributes, false);
}

void DtObjectDataDistMgr::evaluateMatchingAfterLocalRemove(DtRegionMatchList& matches, DtRegionMatchList& matchOverlaps,
                                                           DtLocalRegionSet& local, DtObjectClassInfo const& cls,
                                                           DtAttributeHandleSet const& attributes, RemoteSets* drops) {
  QORRti::DtList unmatched;
  // The local set drops the class matches itself and lists only partners that match for no class
  // any more. What remains here is the record of the pair as a whole.
  local.evaluateMatchingAfterLocalRemove(cls, attributes, unmatched);
  for (QORRti::DtListItem* item = unmatched.first(); item; item = item->next()) {
    // The list stores untyped pointers that were put in as DtObjectRegionSet, so they are cast
    // back to that type first and only then down to the remote set.
    auto* set = static_cast<DtObjectRegionSet*>(item->data());
    if (!set) continue;
    auto* remote = static_cast<DtRemoteRegionSet*>(set);
    // Asked before and after unmatch: the channel goes only if this pair was the last to need it.
    // If another local set still matches and overlaps the remote one, the second answer stays true
    // and nothing is dropped.
    bool const accepted = acceptObjectChannel(remote->regionSetHandle());
    unmatch(matches, matchOverlaps, local, *remote);
    if (drops && accepted && !acceptObjectChannel(remote->regionSetHandle())) addOnce(*drops, remote);
  }
}

void DtObjectDataDistMgr::evaluateMatchingAfterRemoteRemove(DtRegionMatchList& matches,
                                                            DtRegionMatchList& matchOverlaps, DtRemoteRegionSet& remote,
                                                            DtObjectClassInfo const& cls,
                                                            DtAttributeHandleSet const& attributes) {
  // The copy is needed: the call in the loop removes the class match from the remote set too, and
  // so changes the very list that would be walked.
  std::vector<DtLocalRegionSet*> locals;
  for (auto const& entry : remote.matchList()) locals.push_back(static_cast<DtLocalRegionSet*>(entry.second));
  for (DtLocalRegionSet* local : locals) {
    // True means the two still match for some class, so the record of the pair stays.
    if (!local || local->evaluateMatchingAfterRemoteRemove(remote, cls, attributes)) continue;
    unmatch(matches, matchOverlaps, *local, remote);
  }
}

void DtObjectDataDistMgr::evaluateMatchingLocalPubAfterRemove(DtLocalRegionSet& set, DtObjectClassInfo const& cls,
                                                              DtAttributeHandleSet const& attributes) {
  // No drops are asked for, since publication sets open no object channels.
  evaluateMatchingAfterLocalRemove(pubMatches, pubMatchOverlaps, set, cls, attributes, nullptr);
}

void DtObjectDataDistMgr::evaluateMatchingLocalSubAfterRemove(DtLocalRegionSet& set, DtObjectClassInfo const& cls,
                                                              DtAttributeHandleSet const& attributes,
                                                              RemoteSets* drops) {
  evaluateMatchingAfterLocalRemove(subMatches, subMatchOverlaps, set, cls, attributes, drops);
}

void DtObjectDataDistMgr::evaluateMatchingRemotePubAfterRemove(DtRemoteRegionSet& set, DtObjectClassInfo const& cls,
                                                               DtAttributeHandleSet const& attributes) {
  evaluateMatchingAfterRemoteRemove(subMatches, subMatchOverlaps, set, cls, attributes);
}

void DtObjectDataDistMgr::evaluateMatchingRemoteSubAfterRemove(DtRemoteRegionSet& set, DtObjectClassInfo const& cls,
                                                               DtAttributeHandleSet const& attributes) {
  evaluateMatchingAfterRemoteRemove(pubMatches, pubMatchOverlaps, set, cls, attributes);
}

void DtObjectDataDistMgr::evaluateRegionSetOverlap(DtRegionSetList const& partners, DtRegionMatchList& overlaps,
                                                   DtRegionMatchList& matchOverlaps, DtObjectRegionSet& set,
                                                   bool isLocal, RemoteSets* joins, RemoteSets* drops) {
  evaluateOverlap(partners, overlaps, matchOverlaps, set, isLocal, joins, drops, nullptr);
}

void DtObjectDataDistMgr::evaluateRegionOverlap(DtRegionSetList const& partners, DtRegionMatchList& overlaps,
                                                DtRegionMatchList& matchOverlaps, DtObjectRegionSet& set, bool isLocal,
                                                RemoteSets* joins, RemoteSets* drops,
                                                DtRegionRealization const& changed) {
  // `changed` has to be a region of `set`. The shortcut in evaluateOverlap relies on that when the
  // set has a single region.
  evaluateOverlap(partners, overlaps, matchOverlaps, set, isLocal, joins, drops, &changed);
}

// The list is taken by value, so discovery cannot alter it during the loop. Its entries must not
// be null.
void DtObjectDataDistMgr::discoverAssociatedObjects(RemoteSets sets) {
  for (DtRemoteRegionSet* set : sets) set->discoverObjects(*this);
}

void DtObjectDataDistMgr::evaluateOverlap(DtRegionSetList const& partners, DtRegionMatchList& overlaps,
                                          DtRegionMatchList& matchOverlaps, DtObjectRegionSet& set, bool isLocal,
                                          RemoteSets* joins, RemoteSets* drops, DtRegionRealization const* changed) {
  std::vector<DtObjectRegionSet*> others;
  for (auto const& entry : partners) others.push_back(static_cast<DtObjectRegionSet*>(entry.second));
  for (DtObjectRegionSet* other : others) {
    if (!other) continue;
    // The caller says which side `set` is on, and the partners are the other side. The remote one
    // must really be a DtRemoteRegionSet, as it is cast to that when it is put in `joins` or
    // `drops`.
    DtObjectRegionSet& local = isLocal ? set : *other;
    DtObjectRegionSet& remote = isLocal ? *other : set;
    bool const before = local.isOverlap(remote.regionSetHandle());
    // With a changed region, that region is tried alone first. If it misses, the whole set still
    // counts, but only if it has other regions: with 5 and 7 in the set and 7 changed, 5 may still
    // overlap. With 7 alone the first test has settled it.
    bool now = false;
    if (changed)
      now = other->intersect(*changed) || (set.regionCount() >= 2 && other->intersect(set));
    else
      now = other->intersect(set);
    // Only a change is acted on. If the pair overlaps as before, or still does not, all records
    // stay, so repeating the evaluation is harmless.
    if (before && !now) {
      // The attributes are moved while the pair is still recorded as overlapping. The match itself
      // survives, ready for the regions to meet again.
      if (local.isMatch(remote.regionSetHandle())) local.moveAttrToMatching(remote);
      local.removeOverlap(remote.regionSetHandle());
      remote.removeOverlap(local.regionSetHandle());
      overlaps.removeMatch(local, remote);
      matchOverlaps.removeMatch(local, remote);
      // The remote set is listed even if another local set still needs it. dropRegionSetGroups
      // asks acceptObjectChannel about that, and by then matchOverlaps no longer holds this pair.
      if (drops) addOnce(*drops, static_cast<DtRemoteRegionSet*>(&remote));
    } else if (!before && now) {
      local.addOverlap(&remote);
      remote.addOverlap(&local);
      overlaps.addMatch(local, remote);
      // Overlap alone opens no channel. Only a pair that also matches is entered as a match
      // overlap and listed for joining. Otherwise evaluateMatchingAfterAdd does so once attributes
      // match.
      if (local.isMatch(remote.regionSetHandle())) {
        local.moveAttrToOverlap(remote);
        local.addMatchOverlap(&remote);
        remote.addMatchOverlap(&local);
        matchOverlaps.addMatch(local, remote);
        if (joins) addOnce(*joins, static_cast<DtRemoteRegionSet*>(&remote));
      }
    }
  }
}

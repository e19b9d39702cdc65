/*
 * Matches the region sets of interaction publications and subscriptions, local against remote, and
 * derives from their overlaps which channels are accepted and which channel groups are joined.
 * Received announcements become remote sets, whose regions are resolved through the DDM manager
 * and which are then compared with the active and passive sets of the nearest subscribed class.
 * Local sets are announced the other way: they are queued while a transmit delay runs and sent
 * from postTick. Sets are held by raw pointer in several tables at once, so a set has to leave the
 * overlaps, match lists and pending queues before it is deleted.
 */
#include "interDdmMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <algorithm>

#include "connectMgr.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "interactionGate.h"
#include "managerHost.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

using QORRti::DtInetAddr;

namespace {

DtInetAddr const& anyAddr() { return DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// Meant for maps of pointers: an absent key gives null, and the map is not grown by asking.
template <typename Map>
typename Map::mapped_type lookupIn(Map const& map, std::uint64_t key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

// Takes the pointer out of the list and leaves the set itself alive; deleting it is up to the
// caller.
void forget(std::vector<DtInteractionRegionSet*>& list, DtInteractionRegionSet* set) {
  list.erase(std::remove(list.begin(), list.end(), set), list.end());
}

}  // namespace

// A set without a class description counts as class 0.
std::uint64_t DtInterDataDistMgr::classOf(DtInteractionRegionSet const& set) {
  return set.classDesc() ? static_cast<std::uint64_t>(set.classDesc()->handle()) : 0;
}

DtInteractionMgr* DtInterDataDistMgr::create(DtManagerHost* federateMgr) { return new DtInterDataDistMgr(federateMgr); }

// The connection manager is handed this object's address, which comes back as self in
// processRegionSet. The flag records that a callback exists, so that retire knows whether there is
// one to take away.
DtInterDataDistMgr::DtInterDataDistMgr(DtManagerHost* federateMgr) : DtInteractionMgr(federateMgr) {
  if (DtConnectionMgr* cm = connectMgr()) {
    DtInterRegSetMsg::addCallback(cm, &DtInterDataDistMgr::processRegionSet, this);
    myCallbackAdded = true;
  }
}

DtInterDataDistMgr::~DtInterDataDistMgr() { DtInterDataDistMgr::retire(); }

// The callback holds a raw pointer to this manager and has to go before the object does. Clearing
// the flag first makes a second call, such as the destructor's after an explicit retire, skip the
// removal.
void DtInterDataDistMgr::retire() {
  destroyRegionLists();
  myDefaultRemotePubRegSets.clear();
  if (myCallbackAdded) {
    myCallbackAdded = false;
    if (DtConnectionMgr* cm = connectMgr())
      DtInterRegSetMsg::removeCallback(cm, &DtInterDataDistMgr::processRegionSet, this);
  }
  DtInteractionMgr::retire();
}

void DtInterDataDistMgr::postJoinInit() {
  DtInteractionMgr::postJoinInit();
  resetDdm();
}

// Null when the federate runs another kind of DDM manager, so the result is tested before use.
DtDistributedDataDistMgr* DtInterDataDistMgr::ddmMgr() const {
  return dynamic_cast<DtDistributedDataDistMgr*>(federateMgr()->ddmMgr());
}

DtInteractionClassInfo* DtInterDataDistMgr::classRecord(std::uint64_t classHandle) const {
  return fom() ? fom()->interactionByHandle(classHandle) : nullptr;
}

std::uint64_t DtInterDataDistMgr::fedHandle() const { return connectMgr() ? connectMgr()->fedHandle() : 0; }

// ---- handles ---------------------------------------------------------------------------------------------------

std::uint64_t DtInterDataDistMgr::uniqueHandle(std::uint64_t& counter, std::set<std::uint64_t>& inUse) {
  std::uint64_t const federate = fedHandle();
  std::uint64_t const base = federate * theHandlesPerFederate;
  // Only handles that travel whole in the messages are given out: the pool ends where they stop.
  DtRegionSet::requireWireHandle(base + theStartRegSetId, federate);
  // The subtraction is unsigned and relies on the check above having ruled out a base beyond the
  // largest wire handle.
  std::uint64_t const last = std::min(theLastRegSetId, DtRegionSet::theLargestWireHandle - base);
  std::uint64_t const start = counter;
  std::uint64_t n = counter++;
  if (counter > last + 1) counter = n = theStartRegSetId;
  std::uint64_t h = n + base;
  // Bounded by the pool's size, whatever counter a restore brought.
  for (std::uint64_t tries = theStartRegSetId; tries <= theLastRegSetId + 1; ++tries) {
    if (inUse.insert(h).second) return h;
    ++counter;
    ++h;
    if (counter > last + 1 || h > base + last) {
      counter = theStartRegSetId;
      h = theStartRegSetId + base;
    }
    // Back at the starting counter, the whole round has been tried.
    if (counter == start) break;
  }
  throw QORApi::RTIinternalError(L"Interaction region set handle pool exhausted");
}

std::uint64_t DtInterDataDistMgr::uniquePubRegSetHandle() {
  return uniqueHandle(myNextPubRegSetId, myPubRegSetHandles);
}
std::uint64_t DtInterDataDistMgr::uniqueSubRegSetHandle() {
  return uniqueHandle(myNextSubRegSetId, mySubRegSetHandles);
}

// ---- acceptance ------------------------------------------------------------------------------------------------

bool DtInterDataDistMgr::acceptInteractionChannel(std::uint64_t classHandle, std::uint64_t channel) const {
  if ((params() && params()->dataDistMgmt() == 0) || channel == 0) return true;
  DtRegionSetList const* list = myAcceptedChannels.lookup(classHandle);
  return list && list->contains(channel);
}

bool DtInterDataDistMgr::acceptInteraction(DtInteractionMsg const& message) {
  if (!DtInteractionMgr::acceptInteraction(message)) return false;
  return acceptInteractionChannel(message.handle(), message.channel());
}

// ---- address maps ----------------------------------------------------------------------------------------------

void DtInterDataDistMgr::addLocalAddrMap(std::uint64_t classHandle, std::uint64_t regionSet,
                                         DtInetAddr const& address) {
  myLocalAddrMap[classHandle].emplace(regionSet, address);
  addAddrMapDelay(classHandle, regionSet);
}

void DtInterDataDistMgr::removeLocalAddrMap(std::uint64_t classHandle, std::uint64_t regionSet) {
  auto it = myLocalAddrMap.find(classHandle);
  if (it != myLocalAddrMap.end()) {
    it->second.erase(regionSet);
    if (it->second.empty()) myLocalAddrMap.erase(it);
  }
  removeAddrMapDelay(classHandle, regionSet);
}

// Sends stay on the class address until the set's delay has run out, and also when no address is
// entered for the set. The channel is used here as the region set handle.
DtInetAddr DtInterDataDistMgr::localAddrMap(unsigned long classHandle, unsigned long channel) {
  DtInetAddr const classAddress = DtInteractionMgr::localAddrMap(classHandle, channel);
  if (!addrMapDelayExpired(classHandle, channel)) return classAddress;
  auto it = myLocalAddrMap.find(classHandle);
  if (it == myLocalAddrMap.end()) return classAddress;
  auto entry = it->second.find(channel);
  return entry == it->second.end() ? classAddress : entry->second;
}

void DtInterDataDistMgr::addRemoteAddrMap(std::uint64_t classHandle, std::uint64_t regionSet,
                                          DtInetAddr const& address) {
  myRemoteAddrMap[classHandle].emplace(regionSet, address);
}

void DtInterDataDistMgr::removeRemoteAddrMap(std::uint64_t classHandle, std::uint64_t regionSet) {
  auto it = myRemoteAddrMap.find(classHandle);
  if (it == myRemoteAddrMap.end()) return;
  it->second.erase(regionSet);
  if (it->second.empty()) myRemoteAddrMap.erase(it);
}

// The any-address stands for a set that has no entry.
DtInetAddr DtInterDataDistMgr::remoteAddrMap(std::uint64_t classHandle, std::uint64_t regionSet) const {
  auto it = myRemoteAddrMap.find(classHandle);
  if (it == myRemoteAddrMap.end()) return anyAddr();
  auto entry = it->second.find(regionSet);
  return entry == it->second.end() ? anyAddr() : entry->second;
}

void DtInterDataDistMgr::addAddrMapDelay(std::uint64_t classHandle, std::uint64_t regionSet) {
  std::unique_ptr<QORRti::DtClock>& clock = myAddrMapDelays[classHandle][regionSet];
  if (clock)
    clock->init();
  else
    clock = std::make_unique<QORRti::DtClock>();
}

void DtInterDataDistMgr::removeAddrMapDelay(std::uint64_t classHandle, std::uint64_t regionSet) {
  auto it = myAddrMapDelays.find(classHandle);
  if (it == myAddrMapDelays.end()) return;
  it->second.erase(regionSet);
  if (it->second.empty()) myAddrMapDelays.erase(it);
}

// A set without a clock counts as expired. With a delay of 5, an elapsed time of 3 answers false
// and an elapsed time of 5 answers true. The clock is dropped on expiry, so later calls take the
// short way out through the missing entry.
bool DtInterDataDistMgr::addrMapDelayExpired(std::uint64_t classHandle, std::uint64_t regionSet) {
  auto it = myAddrMapDelays.find(classHandle);
  if (it == myAddrMapDelays.end()) return true;
  auto clock = it->second.find(regionSet);
  if (clock == it->second.end()) return true;
  double const delay = params() ? static_cast<double>(params()->addressDelay()) : 0.0;
  if (delay > clock->second->elapsedRealTime()) return false;
  removeAddrMapDelay(classHandle, regionSet);
  return true;
}

// ---- registries ------------------------------------------------------------------------------------------------

void DtInterDataDistMgr::addLocalPubRegSet(std::uint64_t classHandle, DtInteractionRegionSet* set) {
  if (set) myLocalPubRegSets.add(classHandle, set);
}

DtInteractionRegionSet* DtInterDataDistMgr::localPubRegSet(std::uint64_t classHandle, std::uint64_t handle) const {
  DtRegionSetList const* list = myLocalPubRegSets.lookup(classHandle);
  return list ? asInter(list->lookup(handle)) : nullptr;
}

// A class has one active set; a new one takes the old one's place in the map without deleting it.
void DtInterDataDistMgr::addLocalSubRegSet(std::uint64_t classHandle, DtInteractionRegionSet* set) {
  if (set) myLocalSubRegSets[classHandle] = set;
}

// Undoes the overlaps, the class entry and the handle reservation, but does not delete the set.
// The overlaps go first, while both sides can still be reached. Channel groups stay joined until
// syncChannels runs next.
void DtInterDataDistMgr::removeLocalSubRegSet(DtInteractionRegionSet* set) {
  if (!set) return;
  removeLocalOverlap(*set);
  auto it = myLocalSubRegSets.find(classOf(*set));
  // The class may already point to a successor, whose entry must survive the removal of the old
  // set.
  if (it != myLocalSubRegSets.end() && it->second == set) myLocalSubRegSets.erase(it);
  mySubRegSetHandles.erase(set->regionSetHandle());
}

DtInteractionRegionSet* DtInterDataDistMgr::localSubRegSet(std::uint64_t classHandle) const {
  return lookupIn(myLocalSubRegSets, classHandle);
}

void DtInterDataDistMgr::addPassiveRegSet(std::uint64_t classHandle, DtInteractionRegionSet* set) {
  if (set) myPassiveRegSets[classHandle] = set;
}

// The passive counterpart of removeLocalSubRegSet; both kinds draw their handles from the same
// subscription pool, so the handle is released there.
void DtInterDataDistMgr::removePassiveRegSet(DtInteractionRegionSet* set) {
  if (!set) return;
  removeLocalOverlap(*set);
  auto it = myPassiveRegSets.find(classOf(*set));
  if (it != myPassiveRegSets.end() && it->second == set) myPassiveRegSets.erase(it);
  mySubRegSetHandles.erase(set->regionSetHandle());
}

DtInteractionRegionSet* DtInterDataDistMgr::passiveRegSet(std::uint64_t classHandle) const {
  return lookupIn(myPassiveRegSets, classHandle);
}

void DtInterDataDistMgr::addRemotePubRegSet(std::uint64_t classHandle, DtInteractionRegionSet* set) {
  if (set) myRemotePubRegSets.add(classHandle, set);
}

// Only the registry entry goes: overlaps, match lists and the set itself are left as they are.
// discardRemotePubRegSet does the complete removal.
void DtInterDataDistMgr::removeRemotePubRegSet(std::uint64_t classHandle, std::uint64_t handle) {
  myRemotePubRegSets.remove(classHandle, handle, false);
}

DtInteractionRegionSet* DtInterDataDistMgr::remotePubRegSet(std::uint64_t classHandle, std::uint64_t handle) const {
  DtRegionSetList const* list = myRemotePubRegSets.lookup(classHandle);
  return list ? asInter(list->lookup(handle)) : nullptr;
}

// Filed by federate first and class second, so a federate has one subscription set per class and
// processResign can take all of its sets in one step.
void DtInterDataDistMgr::addRemoteSubRegSet(DtInteractionRegionSet* set) {
  if (set) myRemoteSubRegSets[set->federateHandle()][classOf(*set)] = set;
}

// The pointer comparison protects a set that has since replaced this one. Pass dropIfEmpty as
// false when a new set of the same federate follows at once, so that the federate's map is kept
// for it.
void DtInterDataDistMgr::removeRemoteSubRegSet(DtInteractionRegionSet* set, bool dropIfEmpty) {
  if (!set) return;
  auto it = myRemoteSubRegSets.find(set->federateHandle());
  if (it == myRemoteSubRegSets.end()) return;
  auto entry = it->second.find(classOf(*set));
  if (entry != it->second.end() && entry->second == set) it->second.erase(entry);
  if (dropIfEmpty && it->second.empty()) myRemoteSubRegSets.erase(it);
}

DtInteractionRegionSet* DtInterDataDistMgr::remoteSubRegSet(std::uint64_t federate, std::uint64_t classHandle) const {
  auto it = myRemoteSubRegSets.find(federate);
  return it == myRemoteSubRegSets.end() ? nullptr : lookupIn(it->second, classHandle);
}

// Handle 0 is left undeleted here, while destroyPasSet makes that exception for handle 1.
void DtInterDataDistMgr::destroySubSet(DtInteractionRegionSet* set) {
  if (!set || set->regionSetHandle() == 0) return;
  forgetPendingReferences(set);
  delete set;
}

void DtInterDataDistMgr::destroyPasSet(DtInteractionRegionSet* set) {
  if (!set || set->regionSetHandle() == 1) return;
  forgetPendingReferences(set);
  delete set;
}

// Clears the set from the two tables of regions awaited by handle and from the two announcement
// queues. It has to run before a delete, because a region arriving later or the next postTick
// would otherwise reach a dead pointer. Table entries left without sets are erased during the
// walk, which therefore continues from the iterator erase returns.
void DtInterDataDistMgr::forgetPendingReferences(DtInteractionRegionSet* set) {
  for (auto* table : {&myPendingPubRegionRefs, &myPendingSubRegionRefs})
    for (auto it = table->begin(); it != table->end();) {
      forget(it->second, set);
      it = it->second.empty() ? table->erase(it) : std::next(it);
    }
  forget(myPendingPubRegSets, set);
  forget(myPendingSubRegSets, set);
}

void DtInterDataDistMgr::moveMatch(std::uint64_t from, std::uint64_t to, DtInteractionRegionSet* set) {
  if (!set) return;
  myMatchRegSets.remove(from, set->regionSetHandle(), true);
  myMatchRegSets.add(to, set);
}

// ---- overlap ---------------------------------------------------------------------------------------------------

void DtInterDataDistMgr::evaluateOverlap(DtInteractionRegionSet& local, DtInteractionRegionSet& remote) {
  std::uint64_t const c = classOf(remote), h = remote.regionSetHandle();
  bool const was = local.isOverlap(h);
  if (local.intersect(remote)) {
    if (was) return;
    local.addOverlap(&remote);
    remote.addOverlap(&local);
    myAcceptedChannels.add(c, &remote);
  } else if (was) {
    local.removeOverlap(h);
    remote.removeOverlap(local.regionSetHandle());
    if (remote.overlapCount() == 0) myAcceptedChannels.remove(c, h, true);
  }
}

void DtInterDataDistMgr::evaluateLocalOverlap(DtRegionSetList const& list, DtInteractionRegionSet& local) {
  // A copy: evaluating may not change the list, but the caller's list may be one the evaluation edits.
  DtRegionSetList const sets(list);
  for (auto const& entry : sets)
    if (entry.second) evaluateOverlap(local, *asInter(entry.second));
  syncChannels();
}

// Files the remote sets of the list for matching under the local set's class, out of the old
// class's match list where one is given, and evaluates each against the local set. With an old
// class, overlaps that counted for the earlier subscription are cleared first, so that acceptance
// is decided afresh.
void DtInterDataDistMgr::evaluateLocalMatchOverlap(DtRegionSetList const& list, DtInteractionClassInfo* oldClass,
                                                   DtInteractionClassInfo*, DtInteractionRegionSet& local) {
  std::uint64_t const k = classOf(local);
  // Works on a copy, so edits to the registries during the walk cannot disturb it.
  DtRegionSetList const sets(list);
  for (auto const& entry : sets) {
    DtInteractionRegionSet* r = asInter(entry.second);
    if (!r) continue;
    if (oldClass) {
      myMatchRegSets.remove(oldClass->handle(), r->regionSetHandle(), true);
      if (myAcceptedChannels.lookup(classOf(*r))) {
        r->emptyOverlaps();
        myAcceptedChannels.remove(classOf(*r), r->regionSetHandle(), true);
      }
    }
    myMatchRegSets.add(k, r);
    evaluateOverlap(local, *r);
  }
  syncChannels();
}

// Walks down the class tree and stops at subclasses with a subscription of their own, since their
// publications are matched there. If A and its grandchild C are subscribed but B between them is
// not, a call for A covers the sets of A and B and leaves those of C alone.
void DtInterDataDistMgr::evaluateLocalOverlapSubClasses(DtInteractionClassInfo* oldClass,
                                                        DtInteractionClassInfo* record, DtInteractionRegionSet& local) {
  if (!record) return;
  if (DtRegionSetList const* list = myRemotePubRegSets.lookup(record->handle()))
    evaluateLocalMatchOverlap(*list, oldClass, record, local);
  for (DtInteractionClassInfo* sub : record->subclasses())
    if (sub && !subscribed(sub->handle())) evaluateLocalOverlapSubClasses(oldClass, sub, local);
}

void DtInterDataDistMgr::evaluateRemoteOverlap(DtInteractionRegionSet& remote, DtInteractionClassInfo* record) {
  // Accepted channels are kept under the remote set's own class, which the receiving side reads too.
  if (DtInteractionClassInfo* s = firstSubscribedClass(record)) {
    if (DtInteractionRegionSet* active = localSubRegSet(s->handle())) evaluateOverlap(*active, remote);
    if (DtInteractionRegionSet* passive = passiveRegSet(s->handle())) evaluateOverlap(*passive, remote);
  }
  syncChannels();
}

// Each turn removes the overlap it has just looked at, so the list shrinks until first() gives
// null. The remote side is updated as well, and its channel is refused once no local set overlaps
// it any more.
void DtInterDataDistMgr::removeLocalOverlap(DtInteractionRegionSet& local) {
  while (DtRegionSet* first = local.overlaps().first()) {
    DtInteractionRegionSet* r = asInter(first);
    local.removeOverlap(r->regionSetHandle());
    r->removeOverlap(local.regionSetHandle());
    if (r->overlapCount() == 0) myAcceptedChannels.remove(classOf(*r), r->regionSetHandle(), true);
  }
}

// Unlike removeLocalOverlap this leaves the accepted channels alone; discardRemotePubRegSet
// removes the set's channel right after.
void DtInterDataDistMgr::removeRemoteOverlap(DtInteractionRegionSet& remote) {
  while (DtRegionSet* first = remote.overlaps().first()) {
    DtInteractionRegionSet* l = asInter(first);
    remote.removeOverlap(l->regionSetHandle());
    l->removeOverlap(remote.regionSetHandle());
  }
}

// The channel groups follow the accepted remote publication sets as a whole: a group is joined while some
// local set overlaps some set sending on it, and left only when none does, however many local sets came and
// went in between. Joining and leaving at each single evaluation would leave a group that the passive (or
// active) set still needs when the other one stops overlapping, and its interactions would be lost; and a
// replaced set's overlaps, removed without a leave, would keep groups nobody needs.
void DtInterDataDistMgr::syncChannels() {
  // Keyed by class and set handle. Sets without an overlap or without a real address have no group
  // to join.
  std::map<std::pair<std::uint64_t, std::uint64_t>, DtInetAddr> wanted;
  for (auto const& cls : myRemotePubRegSets)
    for (auto const& entry : *cls.second) {
      auto* r = asInter(entry.second);
      if (r && r->overlapCount() != 0 && !r->address().isAnyAddr())
        wanted.emplace(std::make_pair(classOf(*r), r->regionSetHandle()), r->address());
    }
  DtDistributedDataDistMgr* ddm = ddmMgr();
  for (auto it = myJoinedChannels.begin(); it != myJoinedChannels.end();) {
    auto want = wanted.find(it->first);
    // A changed address counts as no longer wanted: the group is left under the old address here
    // and joined under the new one in the second loop. If set 12 of class 5 moves from address A
    // to B, A is dropped first and B joined after it.
    if (want != wanted.end() && want->second == it->second) {
      ++it;
      continue;
    }
    if (ddm) ddm->dropInteractionRegionSet(it->second, it->first.first, it->first.second);
    it = myJoinedChannels.erase(it);
  }
  for (auto const& want : wanted) {
    if (myJoinedChannels.count(want.first)) continue;
    if (ddm) ddm->joinInteractionRegionSet(want.second, want.first.first, want.first.second);
    myJoinedChannels.emplace(want.first, want.second);
  }
}

// Leaves the joined groups without looking at overlaps; a later syncChannels would join again what
// is still wanted.
void DtInterDataDistMgr::dropAllChannels() {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  for (auto const& joined : myJoinedChannels)
    if (ddm) ddm->dropInteractionRegionSet(joined.second, joined.first.first, joined.first.second);
  myJoinedChannels.clear();
}

// ---- announcements ---------------------------------------------------------------------------------------------

void DtInterDataDistMgr::sendRegionSetMsg(unsigned type, DtInteractionRegionSet& set, std::uint64_t classHandle,
                                          bool anonymous, bool dualTransmit) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = cm ? static_cast<DtInterRegSetMsg*>(cm->create(DtInterRegSetMsgKind)) : nullptr;
  if (!message) return;
  message->setRegionSetType(type);
  message->setRegionSetHandle(set.regionSetHandle());
  message->setClassHandle(classHandle);
  message->setAddress(set.address());
  set.fillInRegions(message);
  QORRti::DtTransportType const t = cm->internalTransportType();
  bool const twice = dualTransmit && t != QORRti::DtBestEffort;
  if (anonymous) {
    if (twice) cm->sendStampedAnonymous(*message, QORRti::DtBestEffort, anyAddr());
    cm->sendStampedAnonymousAndDelete(message, t, anyAddr());
  } else {
    if (twice) cm->sendStamped(*message, QORRti::DtBestEffort, anyAddr());
    cm->sendStampedAndDelete(message, t, anyAddr());
  }
}

// A set queued repeatedly before the next send is announced once, with the regions it has by then.
void DtInterDataDistMgr::addPendingPubRegSet(DtInteractionRegionSet* set) {
  if (set && std::find(myPendingPubRegSets.begin(), myPendingPubRegSets.end(), set) == myPendingPubRegSets.end())
    myPendingPubRegSets.push_back(set);
}

void DtInterDataDistMgr::addPendingSubRegSet(DtInteractionRegionSet* set) {
  if (set && std::find(myPendingSubRegSets.begin(), myPendingSubRegSets.end(), set) == myPendingSubRegSets.end())
    myPendingSubRegSets.push_back(set);
}

// Queues the local publication sets of the class and of its subclasses, together with their
// regions, for a fresh announcement. The transmit delay is started before anything is queued, and
// postTick holds the queues back while it lasts.
void DtInterDataDistMgr::addPendingAssociatePubRegions(DtInteractionClassInfo* record) {
  if (!record) return;
  if (DtConnectionMgr* cm = connectMgr()) cm->activateTransmitDelay();
  if (DtRegionSetList const* list = myLocalPubRegSets.lookup(record->handle())) {
    DtDistributedDataDistMgr* ddm = ddmMgr();
    for (auto const& entry : *list) {
      if (!entry.second) continue;
      if (ddm) ddm->addPendingNotifyRegion(*entry.second);
      addPendingPubRegSet(asInter(entry.second));
    }
  }
  for (DtInteractionClassInfo* sub : record->subclasses()) addPendingAssociatePubRegions(sub);
}

// Covers the class alone, without its subclasses, and does nothing when it has no subscription
// region set.
void DtInterDataDistMgr::addPendingAssociateSubRegions(DtInteractionClassInfo* record) {
  if (!record || !record->subRegionSet()) return;
  if (DtConnectionMgr* cm = connectMgr()) cm->activateTransmitDelay();
  if (DtDistributedDataDistMgr* ddm = ddmMgr()) ddm->addPendingNotifyRegion(*interactionSetOf(record->subRegionSet()));
  addPendingSubRegSet(interactionSetOf(record->subRegionSet()));
}

void DtInterDataDistMgr::checkForRegionalSubscribe(DtInteractionClassInfo* record) {
  if (record && record->subRegionSet()) addPendingAssociateSubRegions(record);
}

// The MOM's reports are not the federate's publications, yet a late subscriber must learn their region sets too.
void DtInterDataDistMgr::checkForRegionalPublish(DtInteractionClassInfo* record) {
  if (!record) return;
  DtInteractionGate const* mom = federateMgr() ? federateMgr()->interactionGate() : nullptr;
  if (record->published() || (mom && mom->isMomPublishedInteraction(record->handle())))
    addPendingAssociatePubRegions(record);
}

// Announces the queued sets once the transmit delay is over; until then they stay queued.
// Retirement is checked after the base class has done its tick, before the queues are touched.
void DtInterDataDistMgr::postTick() {
  DtInteractionMgr::postTick();
  if (retired()) return;
  DtConnectionMgr* cm = connectMgr();
  if (!cm || cm->delayTransmit()) return;
  std::vector<DtInteractionRegionSet*> pubs, subs;
  // The queues are emptied before sending, so a set queued during the sends waits for the next
  // tick and does not disturb the loops.
  pubs.swap(myPendingPubRegSets);
  subs.swap(myPendingSubRegSets);
  for (DtInteractionRegionSet* set : pubs)
    if (set->hasDimensions()) sendRegionSetMsg(DtInterPubRegSet, *set, classOf(*set), false, false);
  for (DtInteractionRegionSet* set : subs)
    if (set->regionSetHandle() != 0 && set->hasDimensions())
      sendRegionSetMsg(DtInterSubRegSet, *set, classOf(*set), false, false);
}

// Withdraws a publication set and deletes it. The set with handle 0 leaves the registry but is
// neither announced nor deleted.
void DtInterDataDistMgr::deleteLocalPubRegSet(DtInteractionRegionSet* set) {
  if (!set) return;
  std::uint64_t const c = classOf(*set), h = set->regionSetHandle();
  myLocalPubRegSets.remove(c, h, false);
  if (h == 0) return;
  // A queued announcement would read the set after it is deleted.
  forget(myPendingPubRegSets, set);
  // The regions are emptied before the send, so the last message carries none. The set is read
  // while that message is filled in, and its handle returns to the pool after it, hence the delete
  // at the very end.
  set->emptyRegions();
  if (set->hasDimensions()) sendRegionSetMsg(DtInterPubRegSet, *set, c, false, false);
  myPubRegSetHandles.erase(h);
  delete set;
}

// ---- received region sets --------------------------------------------------------------------------------------

void DtInterDataDistMgr::processRegionSet(DtInterRegSetMsg const& regionSet, void* self) {
  auto* manager = static_cast<DtInterDataDistMgr*>(self);
  if (manager->retired()) return;
  switch (regionSet.regionSetType()) {
    case DtInterPubRegSet:
      manager->processPubRegionSet(regionSet);
      break;
    case DtInterSubRegSet:
      manager->processSubRegionSet(regionSet);
      break;
    default:
      break;
  }
}

namespace {

// The message's region handles; false when its count promises more than it carries.
bool regionsOf(DtInterRegSetMsg const& message, std::vector<unsigned int>& regions) {
  message.regions(regions);
  if (regions.size() == message.numberRegions()) return true;
  QORRti::DtWarn("Interaction region set %lu from federate %lu names %lu regions but carries %lu; ignored\n",
                 static_cast<unsigned long>(message.regionSetHandle()),
                 static_cast<unsigned long>(message.federateHandle()),
                 static_cast<unsigned long>(message.numberRegions()), static_cast<unsigned long>(regions.size()));
  return false;
}

}  // namespace

// Links the set with the realizations of its regions, in both directions, so that either can be
// found from the other. Region 0 means the default region; other numbers are looked up among the
// remote regions. An unknown region is entered by handle and the set is noted as waiting for it.
void DtInterDataDistMgr::resolveRegions(std::vector<unsigned int> const& regions, DtInteractionRegionSet& set,
                                        bool publication) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  for (unsigned int r : regions) {
    DtRegionRealization* realization =
        !ddm ? nullptr : (r == 0 ? ddm->defaultRegionRealization() : ddm->remoteRegionRealization(r));
    if (realization) {
      set.addRegion(realization);
      if (publication)
        realization->addInterPubRegSet(&set);
      else
        realization->addInterSubRegSet(&set);
      continue;
    }
    QORRti::DtVerbose << (publication ? "Could not find interaction publish region "
                                      : "Could not find interaction subscription region ")
                      << r << "\n";
    set.addRegionHdl(r);
    // The realization's announcement may still be on its way (a best-effort copy overtakes it, a re-announcement
    // follows it): kept as a bare handle only, the set would never overlap and its interactions would be lost.
    if (publication)
      addPendingPubRegionReference(r, &set);
    else
      addPendingSubRegionReference(r, &set);
  }
}

// Builds a remote set from a publication announcement. The federate's own messages are skipped,
// and a set already known under that class and handle is kept, so a second copy of an announcement
// has no effect. Class and region count are checked before the set is allocated.
void DtInterDataDistMgr::processPubRegionSet(DtInterRegSetMsg const& message) {
  std::uint64_t const f = message.federateHandle();
  if (f == fedHandle()) return;
  std::uint64_t const h = message.regionSetHandle(), c = message.classHandle();
  if (remotePubRegSet(c, h)) return;
  DtInteractionClassInfo* record = classRecord(c);
  if (!record) {
    QORRti::DtWarn("Invalid interaction class handle %lu received for region set %lu\n", static_cast<unsigned long>(c),
                   static_cast<unsigned long>(h));
    return;
  }
  std::vector<unsigned int> regions;
  if (!regionsOf(message, regions)) return;
  auto* set = new DtInteractionRegionSet(record);
  set->setRegionSetHandle(h);
  set->setFederateHandle(f);
  set->setAddress(message.address());
  addRemoteAddrMap(c, h, set->address());
  resolveRegions(regions, *set, true);
  processPubRegionSet(set, *record);
}

// Files the set under its own class, and for matching under the nearest subscribed class. With a
// base class A subscribed and the set published on its unsubscribed subclass B, the registry holds
// it under B and the match list under A. Without a subscription both use B.
void DtInterDataDistMgr::processPubRegionSet(DtInteractionRegionSet* set, DtInteractionClassInfo& record) {
  if (!set) return;
  std::uint64_t const a = record.handle();
  addRemotePubRegSet(a, set);
  if (DtInteractionClassInfo* s = firstSubscribedClass(&record)) {
    myMatchRegSets.add(s->handle(), set);
    evaluateRemoteOverlap(*set, s);
  } else {
    myMatchRegSets.add(a, set);
  }
}

// Keeps one subscription set per federate and class. Suppose set 7 is stored: a message without
// regions ends the subscription whatever its handle, one with regions and handle 7 is taken as a
// repeat, and one with regions and handle 9 replaces the set.
void DtInterDataDistMgr::processSubRegionSet(DtInterRegSetMsg const& message) {
  std::uint64_t const f = message.federateHandle();
  if (f == fedHandle()) return;
  std::uint64_t const h = message.regionSetHandle(), c = message.classHandle();
  DtInteractionRegionSet* old = remoteSubRegSet(f, c);
  DtInteractionClassInfo* record = classRecord(c);
  std::vector<unsigned int> regions;
  // Checked before the stored set is touched, so an incomplete message leaves the existing
  // subscription in place.
  if (!regionsOf(message, regions)) return;
  auto invalid = [&] {
    QORRti::DtWarn("Invalid interaction class handle %lu received for region set %lu\n", static_cast<unsigned long>(c),
                   static_cast<unsigned long>(h));
  };
  if (old && regions.empty()) {
    if (!record) return invalid();
    // The subscription is recorded under the set's own handle: another handle in the message would leave it.
    record->remoteUnsubscribeRegion(f, old->regionSetHandle(), this);
    removeRemoteSubRegSet(old, true);
    forgetPendingReferences(old);
    delete old;
    return;
  }
  if (old && old->regionSetHandle() == h) return;
  if (!record) return invalid();
  if (old) {
    // The federate's map is kept even if empty, as the new set goes into it below.
    removeRemoteSubRegSet(old, false);
    forgetPendingReferences(old);
    delete old;
  }
  auto* set = new DtInteractionRegionSet(record);
  set->setRegionSetHandle(h);
  set->setFederateHandle(f);
  resolveRegions(regions, *set, false);
  processSubRegionSet(set, *record);
  // The new subscriber may have missed earlier announcements, so the local publications of the
  // class and its subclasses are queued again.
  addPendingAssociatePubRegions(record);
}

// The set is registered before the class record learns of the subscription, so a lookup made from
// there already finds it.
void DtInterDataDistMgr::processSubRegionSet(DtInteractionRegionSet* set, DtInteractionClassInfo& record) {
  if (!set) return;
  addRemoteSubRegSet(set);
  record.remoteSubscribe(set->federateHandle(), set->regionSetHandle(), this);
}

void DtInterDataDistMgr::processResign(DtResignMsg const& message) {
  DtInteractionMgr::processResign(message);
  std::uint64_t const federate = message.federateHandle();
  if (federate == fedHandle()) return;
  // The federate's publication sets go, and with them the channels only they needed.
  std::vector<DtInteractionRegionSet*> gone;
  for (auto const& cls : myRemotePubRegSets)
    for (auto const& entry : *cls.second)
      if (entry.second && entry.second->federateHandle() == federate) gone.push_back(asInter(entry.second));
  // The sets were collected first because discarding edits the registry that the loop above walks.
  for (DtInteractionRegionSet* r : gone) discardRemotePubRegSet(r);
  auto subs = myRemoteSubRegSets.find(federate);
  if (subs != myRemoteSubRegSets.end()) {
    // Copied because the erase below destroys the original map; the sets are thus out of the
    // registry before they are deleted.
    std::map<std::uint64_t, DtInteractionRegionSet*> const sets = subs->second;
    myRemoteSubRegSets.erase(subs);
    for (auto const& entry : sets) {
      forgetPendingReferences(entry.second);
      delete entry.second;
    }
  }
  syncChannels();
}

// Takes a remote publication set out of the places that point to it and then deletes it. Class and
// handle are read first, since they serve as keys to the end. The groups are not synchronized
// here, so that processResign can discard several sets and do it once.
void DtInterDataDistMgr::discardRemotePubRegSet(DtInteractionRegionSet* r) {
  std::uint64_t const c = classOf(*r), h = r->regionSetHandle();
  removeRemoteOverlap(*r);
  myAcceptedChannels.remove(c, h, true);
  // It may be filed for matching under the class itself or under a subscribed base class.
  for (DtInteractionClassInfo* k = r->classDesc(); k; k = k->baseClass()) myMatchRegSets.remove(k->handle(), h, true);
  forgetPendingReferences(r);
  myRemotePubRegSets.remove(c, h, false);
  delete r;
}

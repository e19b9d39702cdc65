/*
 * Keeps the records of object instances and connects them to messages, queries and the tick.
 * Records sit in several lists, each searchable by handle and by name, and deleteObj() takes a
 * record out of all of them before freeing it. Messages arrive through callbacks registered with
 * the connection manager and go on to virtual handlers. Work that has to wait is queued and
 * flushed in preTick() and postTick(). The constructor registers the callbacks, postJoinInit()
 * adds the time-ordered removal queue, and retire() or the destructor takes the callbacks back.
 */
#include "objectMgr.h"

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>

#include <cassert>
#include <cstdio>
#include <vector>

#include "classTallySink.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "managerHost.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "rtiHandMsgs.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "updateWriter.h"

// Both hooks are process-wide and start out null; a set theCreator wins over theInternalCreator.
DtObjectMgr::Creator DtObjectMgr::theCreator = nullptr;
DtObjectMgr::Creator DtObjectMgr::theInternalCreator = nullptr;

// With neither hook set the caller gets a plain DtObjectMgr, and in each case a creator must
// accept the same host pointer.
DtObjectMgr* DtObjectMgr::create(DtManagerHost* manager) {
  if (theCreator) return theCreator(manager);
  if (theInternalCreator) return theInternalCreator(manager);
  return new DtObjectMgr(manager);
}

DtObjectMgr::DtObjectMgr(DtManagerHost* manager)
    : myUpdateWriter(new DtUpdateWriter),
      myFederateMgr(manager),
      myAddrMap(0, manager && manager->connectMgr() ? params()->addressDelay() : 0.0f) {
  assert(myFederateMgr && "myFederateMgr");
  DtRIDParameters* rid = params();
  // The shift leaves as many high bits of a 32-bit value as the largest federate count needs: if
  // that count takes 7 bits, the shift is 25.
  mySlotShift = 32 - DtBitsRequiredToRepresent(static_cast<unsigned long>(rid->maxNumFederates()));
  // Without a FOM the three advisory switches keep the values they had before this block.
  if (DtFomClassMgr* model = fom()) {
    myClassRelevance = model->objectClassRelevanceAdvisory();
    myAttributeRelevance = model->attributeRelevanceAdvisory();
    myAttributeScope = model->attributeScopeAdvisory();
  }
  // All four conditions must hold. With time management on, for example, the result is false
  // whatever the transport and distribution settings are; with data distribution on, a fixed grid
  // is needed as well.
  mySingleMessageUpdates = (rid->fomDataTransportTypeControl() == 1 || !rid->useDorAzad()) && rid->timeMgmt() == 0 &&
                           (rid->dataDistMgmt() == 0 || rid->ddmFixedGrid() != 0) && !rid->enableUpdateRateReduction();
  if (useHlaNamePrefix()) myNamePrefix = "HLA_";
  DtRtiObject::setUseDiscoveredClass(rid->sendDiscoveredClass() != 0);
  // This must come before registerCallbacks(), which asks the message classes for their current
  // kinds, and those follow this process-wide switch. It is only turned on here, so a manager
  // without data distribution does not turn it off for another.
  if (rid->dataDistMgmt() != 0) DtUpdateMsg::setChannelIncluded(true);
  registerCallbacks(true);
  myUpdateKinds = {DtUpdateRoMsgKind, DtDdmUpdateRoMsgKind, DtUpdateTsoMsgKind, DtDdmUpdateTsoMsgKind};
  myDeleteKinds = {DtDeleteRoMsgKind, DtDeleteTsoMsgKind};
}

DtObjectMgr::~DtObjectMgr() {
  destroyObjectLists();
  // Callbacks go in two steps, updates first and the rest after the removal queue is gone. After
  // retire() both steps are skipped, because it has already removed them all.
  if (!myRetired) registerCallbacks(false, true, false);
  if (myRemovalQueue) {
    myRemovalQueue->deleteAll();
    myRemovalQueue.reset();
  }
  myPendingTsoDeletions.clear();
  if (!myRetired) registerCallbacks(false, false, true);
  myRegistrationMasks.clear();
  mySubscriptionMasks.clear();
  myDiscoveryMasks.clear();
  myNonDiscoveryMasks.clear();
}

// Each handler is a static member that calls the manager's virtual handler of the same name, so that a
// variant's override receives the message.
#define DT_OBJ_TRAMPOLINE(Msg, handler) \
  [](Msg const& message, void* self) { static_cast<DtObjectMgr*>(self)->handler(message); }

// Adds or removes the message callbacks in two groups, chosen by updates and others. Without a
// connection manager it does nothing. Both directions run through the same code, so a callback
// added here is also covered by the removal.
void DtObjectMgr::registerCallbacks(bool add, bool updates, bool others) {
  DtConnectionMgr* cm = connectMgr();
  if (!cm) return;
  using UpdateFn = void (*)(DtUpdateMsg const&, void*);
  // The static pointer keeps the function the same on each call, so removal passes exactly what
  // was added.
  static UpdateFn const update = DT_OBJ_TRAMPOLINE(DtUpdateMsg, processUpdate);
  // The kinds follow the process-wide channel switch; they are kept so that removal takes back exactly them.
  if (add) {
    myRegisteredUpdateKinds[0] = DtUpdateRoMsg::kindNow();
    myRegisteredUpdateKinds[1] = DtUpdateTsoMsg::kindNow();
  }
  for (DtRtiMsgKind kind : myRegisteredUpdateKinds) {
    if (!updates) break;
    if (add)
      DtMsgAddCallback(cm, kind, update, this, false);
    else
      DtMsgRemoveCallback(cm, kind, update, this, false);
  }
// Each use gets its own static handler pointer, shared by its add and remove branch. The ## before
// __VA_ARGS__ drops the comma when no further argument is given, as for RegObj.
#define DT_OBJ_CALLBACK(Name, handler, ...)                                                           \
  do {                                                                                                \
    static void (*const fn)(Dt##Name##Msg const&, void*) = DT_OBJ_TRAMPOLINE(Dt##Name##Msg, handler); \
    if (add)                                                                                          \
      Dt##Name##Msg::addCallback(cm, fn, this, ##__VA_ARGS__);                                        \
    else                                                                                              \
      Dt##Name##Msg::removeCallback(cm, fn, this, ##__VA_ARGS__);                                     \
  } while (0)
  if (!others) return;
  // With useDorAzad on, the two reservation requests are not added. Removal runs for them in
  // either case, so it does not depend on the parameter still having its earlier value.
  if (!add || !params()->useDorAzad()) {
    DT_OBJ_CALLBACK(ReserveName, processReserveName, false);
    DT_OBJ_CALLBACK(ReserveMultiName, processReserveMultiName, false);
  }
  DT_OBJ_CALLBACK(NameReserved, processNameReserved, false);
  DT_OBJ_CALLBACK(MultiNameReserved, processMultiNameReserved, false);
  DT_OBJ_CALLBACK(RegObj, processRegister);
  DT_OBJ_CALLBACK(MultiRegObj, processMultiRegister);
  DT_OBJ_CALLBACK(DiscObj, processDiscover);
  DT_OBJ_CALLBACK(ReqDiscObj, processRequestDiscover);
  DT_OBJ_CALLBACK(DeleteRo, processDelete);
  DT_OBJ_CALLBACK(DeleteTso, processDeleteTso);
  DT_OBJ_CALLBACK(LocDel, processLocDelete);
  DT_OBJ_CALLBACK(PubObj, processPub);
  DT_OBJ_CALLBACK(UnpubObj, processUnpub);
  DT_OBJ_CALLBACK(SubObj, processSub, false);
  DT_OBJ_CALLBACK(UnsubObj, processUnsub, false);
  DT_OBJ_CALLBACK(Request, processRequest, false);
  DT_OBJ_CALLBACK(Ownership, processOwnership);
  DT_OBJ_CALLBACK(QueryTransport, processQueryTransport);
  DT_OBJ_CALLBACK(QueryInterTransport, processQueryInterTransport);
#undef DT_OBJ_CALLBACK
}
#undef DT_OBJ_TRAMPOLINE

// The ambassador is read through the connection manager, which must exist. The depth is raised
// last, once both members are in place.
DtObjectMgr::Delivery::Delivery(DtObjectMgr& manager)
    : myManager(manager), myAmbassador(manager.connectMgr()->fedAmb()) {
  ++myManager.myCallbackDepth;
}

// Takes the manager out of service without deleting it: callbacks are removed and queued work is
// dropped unsent. Object records stay until the destructor. A second call returns at once, and
// from then on preTick() and postTick() do nothing.
void DtObjectMgr::retire() {
  if (myRetired) return;
  myRetired = true;
  registerCallbacks(false);
  myPendingStartUpdates.clear();
  myPendingStopUpdates.clear();
  myPendingStartReg.clear();
  myPendingStopReg.clear();
  myPendingClassRegistrations.clear();
  myPendingObjectRegistrations.clear();
  myPendingSubscriptions.clear();
  myPendingRemovals.clear();
  myPendingRequests.clear();
  myPendingDivestNotifications.clear();
  myPendingDiscoveries.clear();
  myPendingNonDiscoveries.clear();
}

DtObjectMgr* DtObjectMgr::postJoinInit() {
  // The time-ordered removal queue arrives with time management; without it deletions are receive-ordered.
  if (!myPostJoined && params()->timeMgmt() != 0) {
    if (DtLogicalTimeFactory* factory = connectMgr()->logicalTimeFactory(0)) {
      myRemovalQueue = std::make_unique<DtRtiMsgQueue>(factory, nullptr, nullptr);
      myRemovalQueue->setTimeConstrained(true);
    }
  }
  // Set even if no factory was available, so a later call does not try again to create the queue.
  // It also keeps a second call from replacing a queue that may hold messages.
  myPostJoined = true;
  return this;
}

// The settings below are read through the connection manager on each call and not cached, so one
// must exist.
DtRIDParameters* DtObjectMgr::params() const { return connectMgr()->params(); }
bool DtObjectMgr::useHlaNamePrefix() const { return params()->enableHlaObjectNamePrefix(); }
int DtObjectMgr::smartForwardingLevel() const { return params()->smartForwardingLevel(); }
bool DtObjectMgr::routeToAllByDefault() const { return params()->routeToAllByDefault(); }
float DtObjectMgr::forwardingDelay() const { return params()->forwardingDelay(); }
int DtObjectMgr::dataDistMgmt() const { return params()->dataDistMgmt(); }

bool DtObjectMgr::fromSelf(DtRtiMsg const& message) const {
  return message.federateHandle() == connectMgr()->fedHandle();
}

// Puts the federation handle above the low 16 bits: federation 3 and federate 5 give 0x30005. Bits
// above 16 in the argument are masked off, so passing 0x30005 again gives the same result.
std::uint64_t DtObjectMgr::fullFederateHandle(std::uint64_t federate) const {
  return (static_cast<std::uint64_t>(connectMgr()->fedExHandle()) << 16) | (federate & 0xFFFF);
}

QORRti::DtInetAddr DtObjectMgr::offsetAddress(QORRti::DtInetAddr const& address, std::uint32_t offset) {
  QORRti::DtU128 value = address.toU128();
  unsigned long const low = value.myLow + offset;
  // An unsigned sum smaller than its operand has wrapped, so 1 is carried into the high half. With
  // the low half at its maximum and an offset of 2, low becomes 1 and high grows by one.
  if (low < value.myLow) ++value.myHigh;
  value.myLow = low;
  return QORRti::DtInetAddr(value, static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(address.family()),
                            static_cast<unsigned int>(address.prefix()));
}

// ---- queries -------------------------------------------------------------------------------------------------

std::uint64_t DtObjectMgr::objectHandle(char const* name) const {
  // Only known objects can be found by the public look-ups; a null name is treated like an unknown
  // one and throws.
  DtRtiObject const* object = name ? knownObj(name) : nullptr;
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  return object->objHandle();
}

char const* DtObjectMgr::objectName(std::uint64_t handle) const {
  DtRtiObject const* object = knownObj(handle);
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  // An object without a name gives an empty string, so callers do not get null.
  return object->objName() ? object->objName() : "";
}

std::uint64_t DtObjectMgr::objectClass(std::uint64_t handle) const {
  DtRtiObject const* object = knownObj(handle);
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  // This is the class under which the object is known here; the tallies below count by the actual
  // class instead.
  return object->knownClassHandle();
}

bool DtObjectMgr::subscribed(std::uint64_t classHandle) const {
  DtObjectClassInfo const* cls = fom()->classByHandle(classHandle);
  // A class the model does not have counts as not subscribed and raises no exception.
  return cls && cls->subscribed();
}

bool DtObjectMgr::published(std::uint64_t classHandle) const {
  DtObjectClassInfo const* cls = fom()->classByHandle(classHandle);
  return cls && cls->published();
}

double DtObjectMgr::getUpdateRateForAttribute(std::uint64_t object, std::uint64_t attribute) {
  DtRtiObject const* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  return record->getUpdateRate(attribute);
}

unsigned long DtObjectMgr::numObjectsOwned() const {
  unsigned long n = 0;
  // Being in the owned list is not enough, as an object may be there for other attributes; only
  // those whose privilege to delete is held are counted.
  for (auto const& entry : myOwned.byHandle) n += entry.second->ownPriviledgeToDelete() ? 1 : 0;
  return n;
}

namespace {
// One counter per class of the model (handles 0 to numClasses - 1; an object of a class beyond them is not
// counted), then one entry per class with objects the test accepts, in ascending class handle.
template <typename Accept>
void tallyByClass(DtObjectMgr::ObjectMap const& objects, unsigned long numClasses, Accept const& accept,
                  DtClassTallySink& list) {
  std::vector<long> counts(numClasses, 0);
  for (auto const& entry : objects) {
    std::uint64_t const cls = entry.second->actualClassHandle();
    if (cls < numClasses && accept(*entry.second)) ++counts[cls];
  }
  // Two objects of class 4 and one of class 1 give the entries (1, 1) and (4, 2); classes with a
  // count of zero are left out.
  for (unsigned long cls = 0; cls < numClasses; ++cls)
    if (counts[cls] != 0) list.append(cls, counts[cls]);
}
}  // namespace

void DtObjectMgr::getObjectsOwned(DtClassTallySink& list) const {
  tallyByClass(
      myOwned.byHandle, fom()->numClasses(), [](DtRtiObject const& o) { return o.ownPriviledgeToDelete(); }, list);
}
void DtObjectMgr::getObjectsUpdated(DtClassTallySink& list) const {
  tallyByClass(
      myAll.byHandle, fom()->numClasses(),
      [](DtRtiObject const& o) { return o.ownerHandle() != 0 && o.hasBeenUpdated(); }, list);
}
void DtObjectMgr::getObjectsReflected(DtClassTallySink& list) const {
  tallyByClass(
      myAll.byHandle, fom()->numClasses(),
      [](DtRtiObject const& o) { return o.ownerHandle() != 0 && o.hasBeenReflected(); }, list);
}

bool DtObjectMgr::isAcquistionPending() const {
  // One outstanding request of either kind, unconditional or if-available, on one object is
  // enough.
  for (auto const& entry : myAll.byHandle)
    if (!entry.second->uncondRequestedAttrs().isEmpty() || !entry.second->ifAvailRequestedAttrs().isEmpty())
      return true;
  return false;
}

void DtObjectMgr::throwIfAcquisitionPending(std::uint64_t classHandle, DtAttributeHandleSet const& set) const {
  for (auto const& entry : myAll.byHandle) {
    DtRtiObject const* object = entry.second;
    if (object->knownClassHandle() != classHandle) continue;
    DtAttributeHandleSet const requested = object->uncondRequestedAttrs().setUnion(object->ifAvailRequestedAttrs());
    // Both kinds of request are joined before the comparison, and the first object with an overlap
    // ends the search. Requests for attributes 2 and 3 against a set of 3 and 4 throw because of
    // 3; an empty set does not throw.
    if (!requested.setIntersection(set).isEmpty()) throw QORApi::OwnershipAcquisitionPending(L"");
  }
}

// ---- object lists --------------------------------------------------------------------------------------------

void DtObjectMgr::add(List& list, DtRtiObject* object) {
  // An entry with the same handle or name is replaced, not refused. Objects without a name share
  // the empty key, so the name map finds only the last of them.
  list.byHandle[object->objHandle()] = object;
  list.byName[object->objName() ? object->objName() : ""] = object;
}

// Takes the record out of one list and returns it without deleting it, or null when the handle is
// not there. The record must still be alive, since its name is needed for the second map.
DtRtiObject* DtObjectMgr::remove(List& list, std::uint64_t handle) {
  auto found = list.byHandle.find(handle);
  if (found == list.byHandle.end()) return nullptr;
  DtRtiObject* object = found->second;
  list.byHandle.erase(found);
  auto named = list.byName.find(object->objName() ? object->objName() : "");
  // A later object of the same name replaced this one in the name map: erasing its entry would lose that object's
  // look-up by name.
  if (named != list.byName.end() && named->second == object) list.byName.erase(named);
  return object;
}

DtRtiObject* DtObjectMgr::find(List const& list, std::uint64_t handle) {
  auto found = list.byHandle.find(handle);
  return found == list.byHandle.end() ? nullptr : found->second;
}

// A null name searches for the empty key, the one used for objects without a name.
DtRtiObject* DtObjectMgr::find(List const& list, char const* name) {
  auto found = list.byName.find(name ? name : "");
  return found == list.byName.end() ? nullptr : found->second;
}

void DtObjectMgr::addKnownObj(DtRtiObject* object) {
  add(myKnown, object);
  // The flag on the record follows membership in the known list, so the two are changed together
  // here and in removeKnownObj().
  object->setIsKnown(true);
  myRemovedKnownAs.erase(object->objHandle());
}

void DtObjectMgr::removeKnownObj(std::uint64_t handle) {
  if (DtRtiObject* object = remove(myKnown, handle)) object->setIsKnown(false);
}

void DtObjectMgr::removeFromAllLists(DtRtiObject* object) {
  // Copied once, so the four removals use the same handle. A list that does not hold the object is
  // left unchanged, and the record is not freed.
  std::uint64_t const handle = object->objHandle();
  removeAllObj(handle);
  removeKnownObj(handle);
  removeOwnedObj(handle);
  removeLrcManagedObj(handle);
}

// Frees a record, and accepts null. The lists are cleared first and the name released next,
// because both steps read from the record; the delete has to stay last. With keepName the name
// remains marked as used.
void DtObjectMgr::deleteObj(DtRtiObject* object, bool keepName) {
  if (!object) return;
  removeFromAllLists(object);
  if (!keepName && object->objName()) resetNameUsed(object->objName());
  if (params()->forceFullCompliance() != 0) myNotifiedDivestitures.erase(object->objHandle());
  delete object;
}

void DtObjectMgr::destroyObjectLists() {
  myAddrMap.empty();
  destroyRetained(nullptr);
  while (!myAll.byHandle.empty()) {
    // The key is copied because the record and its map entry may be gone when it is used below. If
    // a record filed under 7 calls itself 9, the removal looks for 9 and entry 7 goes only with
    // the final erase.
    std::uint64_t const key = myAll.byHandle.begin()->first;
    DtRtiObject* object = myAll.byHandle.begin()->second;
    if (object->rtiOwned(0))
      removeFromAllLists(object);  // a MOM instance: its publisher deletes it
    else
      deleteObj(object, false);
    // A record filed under another handle than its own would otherwise hold the loop for good.
    myAll.byHandle.erase(key);
  }
}

// ---- advisory switches ---------------------------------------------------------------------------------------

// The HLA 1.3 API has no switch-is-on or switch-is-off exceptions: a repeat succeeds silently there.
#if defined(QOR_LRC_13)
constexpr bool theSwitchRepeatsRefused = false;
#else
constexpr bool theSwitchRepeatsRefused = true;
#endif

// The test comes before the change, so a refused repeat leaves the switch as it was. The other
// five switch methods follow the same pattern.
void DtObjectMgr::enableClassRelevanceSwitch() {
  if (classRelevanceSwitch() && theSwitchRepeatsRefused) throw QORApi::ObjectClassRelevanceAdvisorySwitchIsOn(L"");
  setClassRelevanceSwitch(true);
}
void DtObjectMgr::disableClassRelevanceSwitch() {
  if (!classRelevanceSwitch() && theSwitchRepeatsRefused) throw QORApi::ObjectClassRelevanceAdvisorySwitchIsOff(L"");
  setClassRelevanceSwitch(false);
}
void DtObjectMgr::enableAttributeRelevanceSwitch() {
  if (attributeRelevanceSwitch() && theSwitchRepeatsRefused) throw QORApi::AttributeRelevanceAdvisorySwitchIsOn(L"");
  setAttributeRelevanceSwitch(true);
}
void DtObjectMgr::disableAttributeRelevanceSwitch() {
  if (!attributeRelevanceSwitch() && theSwitchRepeatsRefused) throw QORApi::AttributeRelevanceAdvisorySwitchIsOff(L"");
  setAttributeRelevanceSwitch(false);
}
void DtObjectMgr::enableAttributeScopeSwitch() {
  if (attributeScopeSwitch() && theSwitchRepeatsRefused) throw QORApi::AttributeScopeAdvisorySwitchIsOn(L"");
  setAttributeScopeSwitch(true);
}
void DtObjectMgr::disableAttributeScopeSwitch() {
  if (!attributeScopeSwitch() && theSwitchRepeatsRefused) throw QORApi::AttributeScopeAdvisorySwitchIsOff(L"");
  setAttributeScopeSwitch(false);
}

// ---- tick ----------------------------------------------------------------------------------------------------

void DtObjectMgr::preTick() {
  // Divest notifications are flushed before the tick as well as after it, so those already waiting
  // go out first.
  if (!myRetired) invokePendingDivestNotification();
}

void DtObjectMgr::postTick() {
  if (myRetired) return;
  // Stops are sent before starts, for registration as well as for updates, so starts flushed in
  // the same tick come last.
  sendPendingStopReg();
  sendPendingStartReg();
  sendPendingStopUpdates();
  sendPendingStartUpdates();
  sendPendingRemovals();
  sendPendingRegister();
  sendPendingSubscription();
  sendPendingRequestAttributes();
  invokePendingDivestNotification();
  // Purging waits until the queues above are flushed, and discoveries are sent only after it.
  purgeDeletedObjects();
  sendPendingDiscoveries();
}

// The object manager's declarations: local publication and subscription with their messages, the pending
// work other parts queue and the per-tick flushes, class multicast groups, the declarations of other
// federates and update requests.
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>

#include "asyConMgr.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#if defined(QOR_LRC_13)
#include <RTIexcept.hh>
#endif

namespace {

// The IPv4 wildcard address. The sends below pass it where an address is asked for, and the
// federate handle or mask narrows the receivers instead.
QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

std::set<QORApi::AttributeHandle> handleSet(DtAttributeHandleSet const& set) {
  std::set<QORApi::AttributeHandle> out;
  set.fillHandleSet(out);
  return out;
}

// Builds the set from the handle list a message carries; it undoes what the senders do when they
// write a set into a message.
DtAttributeHandleSet setOf(std::vector<unsigned long> const& handles) {
  DtAttributeHandleSet set;
  for (unsigned long h : handles) set.add(h);
  return set;
}

// Callers get a reference and need no null test: a handle the FOM does not know ends the service
// call with ObjectClassNotDefined before any state changes or any message goes out.
DtObjectClassInfo& classOrThrow(DtFomClassMgr* fom, std::uint64_t handle) {
  DtObjectClassInfo* cls = fom->classByHandle(handle);
  if (!cls) throw QORApi::ObjectClassNotDefined(L"");
  return *cls;
}

}  // namespace

// ---- local declarations --------------------------------------------------------------------------------------

namespace {

void checkAttributes(DtRIDParameters* params, DtObjectClassInfo& cls, DtAttributeHandleSet const& set) {
  // With error checking switched off nothing is tested, so the code after this call cannot rely on
  // each handle naming an attribute of the class.
  if (!params->errorChecking()) return;
  if (set.hasOutOfRangeHandle()) throw QORApi::AttributeNotDefined(L"");
  for (unsigned long i = 0; i < set.size(); ++i)
    if (!cls.attrByHandle(set.getHandle(i))) throw QORApi::AttributeNotDefined(L"");
}

}  // namespace

#if defined(QOR_LRC_13)
// An HLA 1.3 publication replaces the class's earlier one: attributes left out are unpublished (and released by
// the federate's objects of the class), an empty set unpublishes every attribute, and a non-empty one always
// carries the privilege to delete (attribute 0).
void DtObjectMgr::publish(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  // The class lookup throws whatever the error checking setting is; only the attribute check below
  // can be switched off.
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
  checkAttributes(params(), cls, set);
  DtAttributeHandleSet copy = set;
  bool const hadPrivilege = cls.publishedAttrs().isMember(0);
  if (!copy.isEmpty()) copy.add(0);
  // What the new publication leaves out: the attributes published so far minus the new set. With
  // {0,1,2} published and {1} asked for, copy is {0,1} and dropped is {2}. An empty request leaves
  // copy empty, so all of {0,1,2} is dropped.
  DtAttributeHandleSet const dropped = cls.publishedAttrs().removeSetIntersection(copy);
  // This comes before the divestiture and before the class record changes, so a refusal here
  // leaves the earlier publication standing and sends nothing.
  throwIfAcquisitionPending(classHandle, dropped);
  divestAllInstances(classHandle, dropped);
  cls.publish(copy, this, true, false);
  if (!hadPrivilege && cls.publishedAttrs().isMember(0)) copy.add(0);
  sendPublishMsg(classHandle, copy);
}
#else
void DtObjectMgr::publish(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
  checkAttributes(params(), cls, set);
  // In this variant publications add up, so an empty set has nothing to add and sends no message.
  // An undefined class has thrown by now all the same.
  if (set.isEmpty()) return;
  DtAttributeHandleSet copy = set;
  // Taken before the class record changes, to tell whether this call is the one that brings in
  // attribute 0.
  bool const hadPrivilege = cls.publishedAttrs().isMember(0);
  cls.publish(copy, this, false, false);
  // Publishing may give the class attribute 0 without the caller naming it. It is then added to
  // the message, so that other federates hear of the same set the class record holds. A caller
  // publishing {3} on a fresh class may thus send {0,3}.
  if (!hadPrivilege && cls.publishedAttrs().isMember(0)) copy.add(0);
  sendPublishMsg(classHandle, copy);
}
#endif

// Withdraws every attribute of the class through the shared overload, and tells the class record
// that the whole class goes rather than a selection.
void DtObjectMgr::unpublishClass(std::uint64_t classHandle) {
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
  unpublishAttributes(cls, cls.allAttrs(), true);
}

void DtObjectMgr::unpublishAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  unpublishAttributes(classOrThrow(fom(), classHandle), set, false);
}

// Common path of both unpublish services. The order matters: the pending acquisition check may
// throw and so comes first, then the class record changes, then ownership of the instances'
// attributes is settled, and the message goes out last.
void DtObjectMgr::unpublishAttributes(DtObjectClassInfo& cls, DtAttributeHandleSet const& set, bool wholeClass) {
#if defined(QOR_LRC_13)
  // HLA 1.3 refuses to withdraw a publication the class does not have.
  if (!cls.published()) throw RTI::ObjectClassNotPublished("");
#endif
  // A copy, because attribute 0 may be added to it below while the caller's set stays as it was.
  DtAttributeHandleSet copy = set;
  throwIfAcquisitionPending(cls.handle(), copy);
  bool const hadPrivilege = cls.publishedAttrs().isMember(0);
  cls.unpublishAttributes(copy, wholeClass, this);
  // When the withdrawal also takes away the privilege to delete, attribute 0 joins the set, so the
  // divestiture and the message below cover it as well.
  if (hadPrivilege && !cls.publishedAttrs().isMember(0)) copy.add(0);
#if !defined(QOR_LRC_13)
  // Ownership goes with the publication: waiting confirmations are granted, then the rest goes to the first
  // requesters or stays with this LRC. HLA 1.3 confirms no divestiture, so it has none waiting.
  confirmAllInstancesPendingDivestitures(cls.handle(), copy);
#endif
  divestAllInstances(cls.handle(), copy);
  sendUnpublishMsg(cls.handle(), copy);
}

#if defined(QOR_LRC_13)
// An HLA 1.3 subscription replaces the class's earlier one, and the message says so; an empty set leaves the
// class unsubscribed.
void DtObjectMgr::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) {
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
  checkAttributes(params(), cls, set);
  // Group membership follows the change from unsubscribed to subscribed and back, so the earlier
  // state has to be read before the class record is replaced.
  bool const was = cls.subscribed();
  cls.subscribe(set, !active, true);
  sendSubscribeMsg(classHandle, !active, true, set, std::uint64_t(0));
  if (!was && cls.subscribed()) {
    // The negative rate makes multicast() use the class's own highest subscribed rate.
    addClassMulticast(&cls, -1.0f);
  } else if (was && !cls.subscribed()) {
    // As an unsubscription: the captured reflections of the class go, or the federate would be handed values of a
    // class it no longer subscribes after the call returned; the groups are left, so that the next subscription's
    // join stays paired with the leave of a later unsubscription and the class's traffic ends with it.
    removeClassMulticast(&cls, -1.0f);
    // Only the asynchronous connection manager captures callbacks for later delivery; with another
    // connection manager the cast gives null and there is nothing to drop.
    if (auto* capturing = dynamic_cast<DtAsyncConnectionMgr*>(connectMgr()))
      capturing->dropCapturedReflections(cls.handle());
  }
}
#else
// Adds to what the class already subscribes. Only the call that takes the class from unsubscribed
// to subscribed joins the multicast groups; a later call widens the attribute set and sends its
// message, but does not join again.
void DtObjectMgr::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) {
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
  checkAttributes(params(), cls, set);
  // An empty set adds nothing, so no message goes out and the class stays as it was.
  if (set.isEmpty()) return;
  bool const was = cls.subscribed();
  cls.subscribe(set, !active, false);
  sendSubscribeMsg(classHandle, !active, false, set, std::uint64_t(0));
  if (!was) addClassMulticast(&cls, -1.0f);
}
#endif

void DtObjectMgr::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active,
                            QORRti::DtString const& rateName) {
  // An empty designator still sets the rate: 0, which lifts the rate an earlier subscription asked for.
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
  checkAttributes(params(), cls, set);
  if (set.isEmpty()) return;
  bool const was = cls.subscribed();
  cls.subscribe(set, !active, false);
  // The rate is stored before the groups are joined, because the join below passes -1 and
  // multicast() then asks the class for its highest subscribed rate.
  cls.setSubscribedRate(fom()->updateRateByName(rateName), rateName, true);
  sendSubscribeMsg(classHandle, !active, false, set, std::uint64_t(0));
  if (!was) addClassMulticast(&cls, -1.0f);
}

void DtObjectMgr::unsubscribeClass(std::uint64_t classHandle) {
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
#if defined(QOR_LRC_13)
  if (!cls.subscribed()) throw RTI::ObjectClassNotSubscribed("");
#endif
  // Naming all attributes leaves nothing subscribed, so the shared overload goes on to leave the
  // groups and drop captured reflections.
  unsubscribeAttributes(cls, cls.allAttrs());
}

void DtObjectMgr::unsubscribeAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
  checkAttributes(params(), cls, set);
#if defined(QOR_LRC_13)
  if (!cls.subscribed()) throw RTI::ObjectClassNotSubscribed("");
#endif
  unsubscribeAttributes(cls, set);
}

// Shared end of both unsubscribe services. The message carries just the attributes withdrawn,
// while groups and captured reflections are touched only when the class has no subscription left.
void DtObjectMgr::unsubscribeAttributes(DtObjectClassInfo& cls, DtAttributeHandleSet const& set) {
  cls.unsubscribeAttributes(set);
  sendUnsubscribeMsg(cls.handle(), set);
  // If {1,2} is subscribed and {1} is withdrawn, the class still counts as subscribed and keeps
  // its groups, since reflections of 2 must go on arriving.
  if (!cls.subscribed()) {
    removeClassMulticast(&cls, -1.0f);
    // Reflections model 2 captured before this call are not delivered after it.
    if (auto* capturing = dynamic_cast<DtAsyncConnectionMgr*>(connectMgr()))
      capturing->dropCapturedReflections(cls.handle());
  }
}

// ---- declaration messages ------------------------------------------------------------------------------------

void DtObjectMgr::sendPublishMsg(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  // If no message can be created the announcement is skipped without an error; the caller's change
  // to the class record stands.
  auto* message = static_cast<DtPubObjMsg*>(connectMgr()->create(DtPubObjMsgKind));
  if (!message) return;
  message->set(classHandle, set);
  // The send also disposes of the message, so it must not be used after this call.
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::sendUnpublishMsg(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  auto* message = static_cast<DtUnpubObjMsg*>(connectMgr()->create(DtUnpubObjMsgKind));
  if (!message) return;
  message->set(classHandle, set);
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::sendUnsubscribeMsg(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  auto* message = static_cast<DtUnsubObjMsg*>(connectMgr()->create(DtUnsubObjMsgKind));
  if (!message) return;
  message->set(classHandle, set);
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

// Sends a subscription either to the federates set in a mask or to one federate handle. A given
// mask takes precedence and the handle is then ignored.
void DtObjectMgr::sendSubscribeMsgTo(std::uint64_t classHandle, bool passive, bool replacement,
                                     DtAttributeHandleSet const& set, std::uint64_t federate, DtBitMask* mask) {
  auto* message = static_cast<DtSubObjMsg*>(connectMgr()->create(DtSubObjMsgKind));
  if (!message) return;
  message->set(classHandle, passive ? 1ul : 0ul, replacement ? 1ul : 0ul, set);
  if (mask) {
    connectMgr()->sendDirectedStampedAndDelete(message, connectMgr()->internalTransportType(), mask, anyAddr());
    // Cleared only after the send has used it. The queueing code keeps the mask object for the
    // class, so stale bits would send the next subscription to federates that did not ask for it.
    mask->reset(false);
  } else {
    connectMgr()->sendDirectedStampedAndDelete(message, connectMgr()->internalTransportType(), federate, anyAddr());
  }
}

// This overload and the one taking a mask differ only in the last argument. A plain 0 would fit
// both an integer and a null pointer, which is why callers write std::uint64_t(0) to reach this
// one.
void DtObjectMgr::sendSubscribeMsg(std::uint64_t classHandle, bool passive, bool replacement,
                                   DtAttributeHandleSet const& set, std::uint64_t federate) {
  sendSubscribeMsgTo(classHandle, passive, replacement, set, federate, nullptr);
}

// A null mask is allowed: the send then falls back to federate 0, as for a local subscription.
void DtObjectMgr::sendSubscribeMsg(std::uint64_t classHandle, bool passive, bool replacement,
                                   DtAttributeHandleSet const& set, DtBitMask* mask) {
  sendSubscribeMsgTo(classHandle, passive, replacement, set, 0, mask);
}

// ---- advisories ----------------------------------------------------------------------------------------------

void DtObjectMgr::turnUpdatesOn(DtRtiObject const& object, DtAttributeHandleSet const& before) {
  // Once a restore has begun the federate gets no advisory, and the change is not queued for
  // later.
  if (myFederateMgr->restoreBegun()) return;
  DtAttributeHandleSet const now = object.updateOnAttrs().removeSetIntersection(before);
  if (!now.isEmpty())
    deliver()->turnUpdatesOnForObjectInstance(QORApi::makeObjectInstanceHandle(object.objHandle()), handleSet(now));
}

// The reverse difference: attributes that were on in the snapshot and no longer are. With {1,2,3}
// before and {1} now, {2,3} is reported.
void DtObjectMgr::turnUpdatesOff(DtRtiObject const& object, DtAttributeHandleSet const& before) {
  if (myFederateMgr->restoreBegun()) return;
  DtAttributeHandleSet const off = before.removeSetIntersection(object.updateOnAttrs());
  if (!off.isEmpty())
    deliver()->turnUpdatesOffForObjectInstance(QORApi::makeObjectInstanceHandle(object.objHandle()), handleSet(off));
}

// ---- queueing pending work -----------------------------------------------------------------------------------

void DtObjectMgr::addPendingStartUpdates(std::uint64_t object, DtAttributeHandleSet const& set) {
  // The switch is read when the work is queued, not when it is flushed, so an entry already queued
  // is still delivered if the switch goes off meanwhile.
  if (attributeRelevanceSwitch()) myPendingStartUpdates.emplace_back(object, set);
}

void DtObjectMgr::addPendingStopUpdates(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  if (attributeRelevanceSwitch()) myPendingStopUpdates.emplace_back(classHandle, set);
}

void DtObjectMgr::addPendingStartReg(unsigned long classHandle) {
  // The queue is a set, so several requests for one class before the next flush end in a single
  // callback.
  if (classRelevanceSwitch()) myPendingStartReg.insert(classHandle);
}

void DtObjectMgr::addPendingStopReg(unsigned long classHandle) {
  if (classRelevanceSwitch()) myPendingStopReg.insert(classHandle);
}

namespace {

// Both settings are needed before per-class destination masks are kept for registrations and
// subscriptions. Otherwise those masks are not filled and the sends are not narrowed by them.
bool smartInternal(DtRIDParameters* params) {
  return params->useDorAzad() && params->internalMsgSmartForwardingWhenUsingDorazad() != 0;
}

}  // namespace

// Queues a class whose objects are to be announced again. The queue is kept free of overlap: a
// class already covered by a queued ancestor is not added, and queued descendants of a newly added
// class are removed, so no object is announced twice through two related classes.
void DtObjectMgr::addPendingRegister(unsigned long classHandle, unsigned long federate) {
  if (restoreInProgress()) return;
  // Starts the transmit delay, so that requests arriving close together can be merged before
  // sendPendingRegister() lets them out.
  connectMgr()->activateTransmitDelay();
  DtObjectClassInfo const* cls = fom()->classByHandle(classHandle);
  bool covered = false;
  for (auto it = myPendingClassRegistrations.begin(); it != myPendingClassRegistrations.end();) {
    DtObjectClassInfo const* pending = fom()->classByHandle(*it);
    // The requested class descends from a queued one, whose announcement will include it. If
    // Vehicle is queued and Truck derives from it, a request for Truck adds nothing.
    if (cls && cls->isOfClass(*it)) {
      covered = true;
      ++it;
    } else if (pending && pending->isOfClass(classHandle)) {
      // The other way round, a request for Vehicle replaces a queued Truck. Continuing from the
      // iterator erase() returns keeps the loop valid after the removal.
      it = myPendingClassRegistrations.erase(it);
    } else {
      ++it;
    }
  }
  if (!covered) myPendingClassRegistrations.insert(classHandle);
  // Recorded even when the class is covered, because the asking federate still has to be among the
  // receivers for this class and its subclasses.
  if (smartInternal(params())) insertRegBitMask(classHandle, federate);
}

void DtObjectMgr::addPendingRegisterForObject(std::uint64_t object) {
  if (!restoreInProgress()) myPendingObjectRegistrations.insert(object);
}

// Queues only the class handle. The attributes are read from the class record at the flush, so the
// message states the subscription as it is then, not as it was when queued.
void DtObjectMgr::addPendingSubscription(std::uint64_t classHandle, std::uint64_t federate) {
  myPendingSubscriptions.insert(classHandle);
  if (smartInternal(params())) insertSubBitMask(classHandle, federate);
}

void DtObjectMgr::addPendingRemoval(std::uint64_t object) { myPendingRemovals.push_back(object); }

// Requests for one object are merged until the flush: {1} followed by {1,2} gives one callback for
// {1,2}. Their tags are not kept.
void DtObjectMgr::addPendingRequestAttrs(std::uint64_t object, DtAttributeHandleSet const& set) {
  DtAttributeHandleSet& entry = myPendingRequests[object];
  entry = entry.setUnion(set);
}

void DtObjectMgr::addPendingDivestNotification(std::uint64_t object, DtAttributeHandleSet const& set) {
  DtAttributeHandleSet& entry = myPendingDivestNotifications[object];
  entry = entry.setUnion(set);
}

// Groups the notices by federate and then by class, so that the flush can send one message for
// many objects. The federate is recorded as a destination in the class's mask and also serves as
// the key that becomes the owner in a discovery message.
void DtObjectMgr::addPendingDiscovery(std::uint64_t object, std::uint64_t classHandle, std::uint64_t federate,
                                      bool notDiscovered) {
  Notices& notices = notDiscovered ? myPendingNonDiscoveries : myPendingDiscoveries;
  if (notDiscovered)
    insertNonDiscBitMask(classHandle, federate);
  else
    insertDiscBitMask(classHandle, federate);
  notices[federate][classHandle].insert(object);
}

// Marks a federate in the mask kept under the key, creating the mask on first use. Federate 0
// stands for everyone and fills the whole mask instead of setting one bit.
void DtObjectMgr::insertBitMask(std::map<std::uint64_t, std::unique_ptr<DtBitMask>>& masks, std::uint64_t key,
                                std::uint64_t federate) {
  std::unique_ptr<DtBitMask>& mask = masks[key];
  if (!mask) {
    unsigned const n = DtRtiMtdDestinationList::getMaxDestinations();
    // A mask has room for at least one destination, even while the destination list reports a
    // maximum of 0.
    mask = std::make_unique<DtBitMask>(n == 0 ? 1 : n);
  }
  if (federate == 0)
    mask->reset(true);
  else
    DtRtiMtdDestinationList::setBit(*mask, federate, true);
}

// The pointer stays owned by the map and dies with clearRegistrationMasks() or the flush in
// sendPendingRegister(), so callers must not keep it. Null means that no destinations were
// recorded for the class.
DtBitMask* DtObjectMgr::registrationMask(std::uint64_t classHandle) const {
  auto found = myRegistrationMasks.find(classHandle);
  return found == myRegistrationMasks.end() ? nullptr : found->second.get();
}

void DtObjectMgr::clearRegistrationMasks() { myRegistrationMasks.clear(); }

void DtObjectMgr::clearPendingRegistrations() {
  myPendingObjectRegistrations.clear();
  myPendingClassRegistrations.clear();
}

void DtObjectMgr::insertSubBitMask(std::uint64_t classHandle, std::uint64_t federate) {
  insertBitMask(mySubscriptionMasks, classHandle, federate);
}

void DtObjectMgr::insertDiscBitMask(std::uint64_t classHandle, std::uint64_t federate) {
  insertBitMask(myDiscoveryMasks, classHandle, federate);
}

void DtObjectMgr::insertNonDiscBitMask(std::uint64_t classHandle, std::uint64_t federate) {
  insertBitMask(myNonDiscoveryMasks, classHandle, federate);
}

// Announcing a class covers the objects of its subclasses too, so the federate is entered for the
// whole subtree. A handle the FOM does not know gets its own mask and no descent.
void DtObjectMgr::insertRegBitMask(std::uint64_t classHandle, std::uint64_t federate) {
  insertBitMask(myRegistrationMasks, classHandle, federate);
  if (DtObjectClassInfo const* cls = fom()->classByHandle(classHandle))
    for (DtObjectClassInfo const* sub : cls->subclasses()) insertRegBitMask(sub->handle(), federate);
}

// ---- flushes -------------------------------------------------------------------------------------------------

void DtObjectMgr::sendPendingStopReg() {
  // Works on a copy, so a callback that queues more work cannot disturb the loop. Each class is
  // tested again just before delivery: it may have been unpublished since it was queued, and a
  // callback may have retired this manager.
  if (!myFederateMgr->restoreBegun())
    for (std::uint64_t c : std::set<std::uint64_t>(myPendingStopReg))
      if (!myRetired && published(c)) deliver()->stopRegistrationForObjectClass(QORApi::makeObjectClassHandle(c));
  // The queue is emptied during a restore as well, so advisories held at that time are dropped
  // rather than put off.
  myPendingStopReg.clear();
}

void DtObjectMgr::sendPendingStartReg() {
  if (!myFederateMgr->restoreBegun())
    for (std::uint64_t c : std::set<std::uint64_t>(myPendingStartReg))
      if (!myRetired) deliver()->startRegistrationForObjectClass(QORApi::makeObjectClassHandle(c));
  myPendingStartReg.clear();
}

void DtObjectMgr::sendPendingStopUpdates() {
  // The queue is moved out first, so that whatever a callback queues lands in the fresh queue and
  // waits for the next flush. The clear() is needed because a moved-from container has no
  // guaranteed content.
  auto pending = std::move(myPendingStopUpdates);
  myPendingStopUpdates.clear();
  // The entry names a class, so the owned objects are searched for those known as exactly that
  // class. The object map is copied because the federate may change ownership from inside the
  // callback.
  for (auto const& entry : pending)
    for (auto const& owned : ObjectMap(ownedObjects()))
      if (!myRetired && owned.second->knownClassHandle() == entry.first)
        deliver()->turnUpdatesOffForObjectInstance(QORApi::makeObjectInstanceHandle(owned.first),
                                                   handleSet(owned.second->ownedAttrs().setIntersection(entry.second)));
}

void DtObjectMgr::sendPendingStartUpdates() {
  auto pending = std::move(myPendingStartUpdates);
  myPendingStartUpdates.clear();
  // Placed after the queue was taken over, so a restore discards these entries.
  if (myFederateMgr->restoreBegun()) return;
  // The object is looked up again, since it may have been deleted or divested after queueing. The
  // set is cut down to what is owned now: {1,2} queued with only 2 still owned reports {2}.
  for (auto const& entry : pending)
    if (DtRtiObject const* object = myRetired ? nullptr : ownedObj(entry.first))
      deliver()->turnUpdatesOnForObjectInstance(QORApi::makeObjectInstanceHandle(entry.first),
                                                handleSet(object->ownedAttrs().setIntersection(entry.second)));
}

// Remembers the class under which the federate knew an object that is about to be removed. It
// matters only while callbacks are being captured, when a callback can be looked at after the
// object's own record has gone.
void DtObjectMgr::noteRemovedKnown(std::uint64_t handle) {
  auto const* capturing = dynamic_cast<DtAsyncConnectionMgr const*>(connectMgr());
  if (!capturing || !capturing->capturesCallbacks() || capturing->outsideCapture()) return;
  DtRtiObject* const object = knownObj(handle);
  if (DtObjectClassInfo const* const known = object ? object->knownClass() : nullptr)
    myRemovedKnownAs[handle] = known->handle();
}

// Null means either that no removal was noted for the object or that the noted class handle is no
// longer found in the FOM.
DtObjectClassInfo const* DtObjectMgr::removedKnownClass(std::uint64_t handle) const {
  auto const at = myRemovedKnownAs.find(handle);
  return at == myRemovedKnownAs.end() ? nullptr : fom()->classByHandle(at->second);
}

void DtObjectMgr::callRemove(std::uint64_t object, QORApi::VariableLengthData const& tag, std::uint64_t producer) {
  // Must come before the callback, while knownObj() can still find the object and its known class.
  noteRemovedKnown(object);
#if defined(QOR_LRC_1516)
  // The 1516-2000 removal names no producing federate.
  (void)producer;
  deliver()->removeObjectInstance(QORApi::makeObjectInstanceHandle(object), tag, QORApi::RECEIVE);
#else
  QORApi::SupplementalRemoveInfo info;
  // The producer is filled in only when the federation conveys it; otherwise the info goes out
  // without a producing federate.
  if (fom()->conveyProducingFederate()) {
    info.hasProducingFederate = true;
    info.producingFederate = QORApi::makeFederateHandle(fullFederateHandle(producer));
  }
  deliver()->removeObjectInstance(QORApi::makeObjectInstanceHandle(object), tag, QORApi::RECEIVE, info);
#endif
}

void DtObjectMgr::sendPendingRemovals() {
  static char const theTag[] = "Deleted by Resignation";
  // Both conditions are read again for each entry. Removals queued by a callback are delivered in
  // the same run, and delivery stops as soon as a callback retires this manager.
  while (!myPendingRemovals.empty() && !myRetired) {
    std::uint64_t const object = myPendingRemovals.front();
    // Taken off the queue before the callback, so that a nested flush cannot deliver the same
    // removal twice.
    myPendingRemovals.pop_front();
    // sizeof counts the terminating zero, so the tag is 23 bytes long for 22 visible characters.
    // No message from another federate lies behind this call, so this LRC's own federate handle is
    // given as producer.
    callRemove(object, QORApi::VariableLengthData(theTag, sizeof theTag), connectMgr()->fedHandle());
  }
}

void DtObjectMgr::sendPendingRegister() {
  // While the transmit delay runs nothing is lost: the queues stay as they are and a later tick
  // sends them.
  if (connectMgr()->delayTransmit()) return;
  // An object that is no longer owned here is passed over.
  for (std::uint64_t handle : myPendingObjectRegistrations)
    if (DtRtiObject* object = ownedObj(handle)) resendRegister(object, nullptr);
  // Retained deleted objects are not announced again: their deletion has already been sent, and a receiver
  // ignores a deletion of an object it does not know, so a federate discovering one now would keep it for ever.
  for (std::uint64_t c : myPendingClassRegistrations) resendMultiRegister(c);
  // The masks go after the announcements and together with the queues, so federates recorded for
  // this round do not carry over into the next.
  myRegistrationMasks.clear();
  clearPendingRegistrations();
}

void DtObjectMgr::sendPendingSubscription() {
  if (connectMgr()->delayTransmit()) return;
  for (std::uint64_t c : myPendingSubscriptions) {
    DtObjectClassInfo const* cls = fom()->classByHandle(c);
    // The class may have been unsubscribed, or left with only passive subscriptions, since it was
    // queued. There is then nothing active to announce.
    if (!cls || cls->subscribedActiveAttrs().isEmpty()) continue;
    // Sent as active and as a replacement, because it carries the complete active set of the
    // class. Where no mask was recorded, the map lookup yields a null one and the message goes out
    // under federate 0.
    sendSubscribeMsg(c, false, true, cls->subscribedActiveAttrs(), mySubscriptionMasks[c].get());
  }
  myPendingSubscriptions.clear();
}

void DtObjectMgr::sendPendingRequestAttributes() {
  // Two delays hold these back: the general transmit delay and the one for provide requests. The
  // merged sets stay queued until both are over.
  if (connectMgr()->delayTransmit() || connectMgr()->delayAutoProvide()) return;
  auto pending = std::move(myPendingRequests);
  myPendingRequests.clear();
  for (auto const& entry : pending) {
    DtRtiObject* object = myRetired ? nullptr : ownedObj(entry.first);
    if (!object) continue;
    // Ownership may have changed while the request waited, so only attributes still owned are
    // asked for, and an empty remainder makes no callback. The tag is empty because one callback
    // may answer several requests.
    DtAttributeHandleSet const owned = object->filterOwned(entry.second);
    if (!owned.isEmpty())
      deliver()->provideAttributeValueUpdate(QORApi::makeObjectInstanceHandle(entry.first), handleSet(owned),
                                             QORApi::VariableLengthData());
  }
}

void DtObjectMgr::invokePendingDivestNotification() {
  // Taken over before the callbacks run, so a divestiture the federate starts while answering
  // waits for the next flush.
  auto pending = std::move(myPendingDivestNotifications);
  myPendingDivestNotifications.clear();
  for (auto const& entry : pending)
    if (!myRetired)
      deliver()->requestDivestitureConfirmation(QORApi::makeObjectInstanceHandle(entry.first), handleSet(entry.second));
}

// The stored value is the time until which a deleted object is remembered. Entries with a time
// before now go; one whose time equals now stays until a later call.
void DtObjectMgr::purgeDeletedObjects() {
  if (myRecentlyDeleted.empty()) return;
  double const now = myClock.absRealTime();
  for (auto it = myRecentlyDeleted.begin(); it != myRecentlyDeleted.end();)
    it = it->second < now ? myRecentlyDeleted.erase(it) : std::next(it);
}

// Sends the notice for a single object at once, where sendPendingDiscoveries() bundles many. A
// given mask decides the receivers, otherwise the federate handle does.
void DtObjectMgr::sendDiscoverMsgTo(std::uint64_t handle, std::uint64_t classHandle, std::uint64_t owner,
                                    std::uint64_t federate, DtBitMask* mask, bool remove) {
  auto* message = static_cast<DtDiscObjMsg*>(connectMgr()->create(DtDiscObjMsgKind));
  if (!message) return;
  message->setObjHandle(handle);
  message->setClassHandle(classHandle);
  message->setOwnerHandle(owner);
  message->setRemoveDiscover(remove ? 1 : 0);
  if (mask)
    connectMgr()->sendDirectedStampedAndDelete(message, connectMgr()->internalTransportType(), mask, anyAddr());
  else
    connectMgr()->sendDirectedStampedAndDelete(message, connectMgr()->internalTransportType(), federate, anyAddr());
}

void DtObjectMgr::sendPendingDiscoveries() {
  double const now = myClock.absRealTime();
  // Notices go out at most once per bundling period; what is queued meanwhile waits and shares a
  // message.
  if (now < myNextNoticeTime) return;
  // The first pass sends the discoveries, the second the withdrawn ones. Both use the same message
  // kind and differ in the remove flag, the queue and the masks.
  for (int pass = 0; pass < 2; ++pass) {
    bool const remove = pass == 1;
    Notices& notices = remove ? myPendingNonDiscoveries : myPendingDiscoveries;
    auto& masks = remove ? myNonDiscoveryMasks : myDiscoveryMasks;
    for (auto const& byOwner : notices) {
      for (auto const& byClass : byOwner.second) {
        auto* message = static_cast<DtDiscObjMsg*>(connectMgr()->create(DtDiscObjMsgKind));
        if (!message) continue;
        message->setClassHandle(byClass.first);
        // A withdrawn discovery names no owner.
        message->setOwnerHandle(remove ? 0 : byOwner.first);
        message->setRemoveDiscover(remove ? 1 : 0);
        // One message carries every object of this class queued under this federate, so ten
        // discoveries of one class cost one message instead of ten.
        message->setObjHandles(std::set<unsigned long>(byClass.second.begin(), byClass.second.end()));
        std::unique_ptr<DtBitMask>& mask = masks[byClass.first];
        connectMgr()->sendDirectedStampedAndDelete(message, connectMgr()->internalTransportType(), mask.get(),
                                                   anyAddr());
        mask.reset();
      }
    }
    notices.clear();
  }
  // With a delay of 0.5 and a flush at 10.0, calls before 10.5 return at once. The time moves on
  // even when nothing was queued, so a notice arriving just after an empty flush waits for the
  // next period too.
  myNextNoticeTime = now + params()->discoveryMsgBundlingDelay();
}

// ---- class multicast -----------------------------------------------------------------------------------------

void DtObjectMgr::multicast(DtObjectClassInfo* cls, float rate, bool join) {
  if (!cls) return;
  QORRti::DtInetAddr const base = cls->destinationAddress();
  if (base.isMulticast()) {
    auto apply = [&](QORRti::DtInetAddr const& group) {
      if (join)
        connectMgr()->listenToMulticastGroup(group, cls->destinationDevice());
      else
        connectMgr()->dropMulticastGroup(group, anyAddr());
    };
    if (!params()->enableUpdateRateReduction()) {
      apply(base);
    } else {
      // A negative rate stands for the class's own highest subscribed rate; 0 means no limit.
      float const r = rate < 0.0f ? cls->maxSubscribedRate() : rate;
      // With rate reduction a class has the base group at offset 0 and one group for each update
      // rate. With four rates, no limit selects offsets 0 to 4, and a rate at position 2 selects
      // offsets 1 and 2. A rate for which position 0 comes back is treated as no limit.
      std::uint32_t first = 0, last = static_cast<std::uint32_t>(fom()->numUpdateRates());
      std::uint32_t const position = r > 0.0f ? fom()->positionOfRate(r) : 0;
      if (position > 0) {
        first = 1;
        last = position;
      }
      for (std::uint32_t i = first; i <= last; ++i) apply(offsetAddress(base, i));
    }
  }
  // On leaving, each subclass works out the groups from its own subscribed rate. On joining, the
  // caller's rate is handed down, and -1 again lets each subclass use its own.
  for (DtObjectClassInfo* sub : cls->subclasses()) multicast(sub, join ? rate : -1.0f, join);
}

void DtObjectMgr::addClassMulticast(DtObjectClassInfo* cls, float rate) { multicast(cls, rate, true); }
void DtObjectMgr::removeClassMulticast(DtObjectClassInfo* cls, float rate) { multicast(cls, rate, false); }

// ---- declarations of other federates -------------------------------------------------------------------------

template <class Msg>
DtObjectClassInfo* DtObjectMgr::remoteDeclaration(Msg const& message, std::uint64_t classHandle, char const* what,
                                                  DtAttributeHandleSet& set) {
  // A federate's own declaration was applied locally before it was sent and must not be taken for
  // another federate's. Null tells the caller to do nothing.
  if (fromSelf(message)) return nullptr;
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) {
    // An unknown class is reported and ignored, not thrown, because the error would not belong to
    // any call the local federate made.
    QORRti::DtVerbose("Ignoring %s message for undefined class %d\n", what, static_cast<int>(classHandle));
    return nullptr;
  }
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  set = setOf(handles);
  return cls;
}

// Answers a new publisher with this federate's matching subscriptions, so that it learns who wants
// its updates even if the subscriptions were made before it joined.
void DtObjectMgr::processPub(DtPubObjMsg const& message) {
  DtAttributeHandleSet published;
  DtObjectClassInfo* cls = remoteDeclaration(message, message.objectClassHandle(), "publish", published);
  if (!cls) return;
  std::uint64_t const publisher = message.federateHandle();
  // Climbs from the published class to the root, because a subscription to a base class also takes
  // in objects of this one. Publishing Truck is thus answered with a subscription held on Vehicle.
  for (DtObjectClassInfo* c = cls; c; c = c->baseClass()) {
    // Only active subscriptions that share an attribute with the publication are worth an answer.
    if (!published.setIntersection(c->subscribedActiveAttrs()).isEmpty()) {
      // The delay is started before it is tested, so this very publication can already be held
      // back. The answer then goes into the queue and joins those for other publishers.
      connectMgr()->activateTransmitDelay();
      if (!connectMgr()->delayTransmit())
        sendSubscribeMsg(c->handle(), false, true, c->subscribedActiveAttrs(), publisher);
      else
        addPendingSubscription(c->handle(), publisher);
    }
    checkForRegionalSubscribe(*c, publisher);
  }
  notifyDivestedAttributes(cls->handle(), published);
}

// Another federate's unpublication changes nothing in the state kept here.
void DtObjectMgr::processUnpub(DtUnpubObjMsg const&) {}

// Applies another federate's subscription both to the class record and to the objects owned here.
// A passive one first withdraws the federate's active interest in these attributes from the
// objects and then enters the passive one, so it can turn updates off but not on.
void DtObjectMgr::processSub(DtSubObjMsg const& message) {
  DtAttributeHandleSet set;
  DtObjectClassInfo* cls = remoteDeclaration(message, message.objectClassHandle(), "subscribe", set);
  if (!cls) return;
  std::uint64_t const federate = message.federateHandle();
  if (!message.isPassive()) {
    remoteSubscribe(*cls, set, federate, false);
    cls->remoteSubscribe(set, federate, false, this);
  } else {
    cls->remotePassiveSubscribe(set, federate, message.replacement() != 0, this);
    remoteUnsubscribe(cls->handle(), set, federate);
    remotePassiveSubscribe(*cls, set, federate, false);
  }
}

void DtObjectMgr::processUnsub(DtUnsubObjMsg const& message) {
  DtAttributeHandleSet set;
  DtObjectClassInfo* cls = remoteDeclaration(message, message.objectClassHandle(), "unsubscribe", set);
  if (!cls) return;
  // The class record is updated before the objects, so advisories raised by the object pass find
  // the class already without this subscription.
  cls->remoteUnsubscribeAttributes(message.federateHandle(), set, this);
  remoteUnsubscribe(cls->handle(), set, message.federateHandle());
}

// Enters the subscription on each owned object it concerns. The snapshot of the attributes with
// updates on is taken per object before the change, and the advisories report the difference.
void DtObjectMgr::remoteSubscribe(DtObjectClassInfo& cls, DtAttributeHandleSet const& set, std::uint64_t federate,
                                  bool) {
  bool const byDiscovery = params()->sendDiscoveredClass() != 0;
  for (auto const& entry : ownedObjects()) {
    DtRtiObject* object = entry.second;
    // When federates report the class under which they discovered an object, that class must match
    // exactly; otherwise it is enough that the object's known class is the subscribed one or falls
    // under it.
    bool const concerned =
        byDiscovery ? object->discoveredClass(federate) == cls.handle() : object->isOfKnownClass(cls.handle());
    if (!concerned) continue;
    DtAttributeHandleSet const before = object->updateOnAttrs();
    object->remoteSubscribe(federate, set);
    if (attributeRelevanceSwitch()) {
      turnUpdatesOn(*object, before);
      // Each advisory runs federate code that may retire this manager, so the loop ends at once
      // instead of going on through the owned objects.
      if (myRetired) return;
      turnUpdatesOff(*object, before);
      if (myRetired) return;
    }
  }
}

// Selects objects as the active case does, but compares no snapshots: a passive subscription gives
// the owner no reason to start updating.
void DtObjectMgr::remotePassiveSubscribe(DtObjectClassInfo& cls, DtAttributeHandleSet const& set,
                                         std::uint64_t federate, bool) {
  bool const byDiscovery = params()->sendDiscoveredClass() != 0;
  for (auto const& entry : ownedObjects()) {
    DtRtiObject* object = entry.second;
    bool const concerned =
        byDiscovery ? object->discoveredClass(federate) == cls.handle() : object->isOfKnownClass(cls.handle());
    if (concerned) object->remotePassiveSubscribe(federate, set);
  }
}

void DtObjectMgr::remoteUnsubscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set,
                                    std::uint64_t federate) {
  for (auto const& entry : ownedObjects()) {
    DtRtiObject* object = entry.second;
    // Only objects the federate discovered as exactly this class are affected. One it discovered
    // under another class is served by that other subscription and keeps its updates.
    if (!object->isDiscovered(federate) || object->discoveredClass(federate) != classHandle) continue;
    DtAttributeHandleSet const before = object->updateOnAttrs();
    object->remoteUnsubscribe(federate, set);
    if (attributeRelevanceSwitch()) turnUpdatesOff(*object, before);
    if (myRetired) return;
  }
}

// ---- update requests -----------------------------------------------------------------------------------------

void DtObjectMgr::sendRequestMsg(unsigned type, std::uint64_t handle, DtAttributeHandleSet const& set,
                                 QORApi::VariableLengthData const& tag, bool anonymous, std::uint64_t regionSet,
                                 std::uint64_t federate) {
#if defined(QOR_LRC_13)
  // HLA 1.3 never asks for values by itself, neither on discovery nor when attributes come into scope.
  if (type == DtRequestMsg::DtAutoRequestById) return;
#endif
  auto* message = static_cast<DtRequestMsg*>(connectMgr()->create(DtRequestMsgKind));
  if (!message) return;
  message->setRequestType(type);
  message->setIdField(handle);
  message->setRegionSet(regionSet);
  message->setTag(tag);
  message->setAttrHandles(set);
  // The anonymous form differs only in the send call; the content of the message is the same.
  if (anonymous)
    connectMgr()->sendDirectedStampedAnonymousAndDelete(message, connectMgr()->internalTransportType(), federate,
                                                        anyAddr());
  else
    connectMgr()->sendDirectedStampedAndDelete(message, connectMgr()->internalTransportType(), federate, anyAddr());
}

void DtObjectMgr::requestObjectUpdate(std::uint64_t object, DtAttributeHandleSet const& set,
                                      QORApi::VariableLengthData const& tag) {
  DtRtiObject const* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  // Subtracting the known class's attributes from the request must leave nothing. With attributes
  // {0,1,2}, a request for {1,5} leaves {5} and is refused. An object without a known class has
  // nothing to check against and is refused the same way. This check does not depend on the error
  // checking setting.
  if (set.hasOutOfRangeHandle() || !record->knownClass() ||
      !set.removeSetIntersection(record->knownClass()->allAttrs()).isEmpty())
    throw QORApi::AttributeNotDefined(L"");
  sendRequestMsg(DtRequestMsg::DtRequestById, object, set, tag, false, DtRtiMsg::defaultRegionSet(), 0);
}

// Checks the attributes itself, so an undefined one is refused even when error checking is off.
// The region set limits the request and is passed on unchanged in the message.
void DtObjectMgr::requestClassUpdate(std::uint64_t classHandle, DtAttributeHandleSet const& set,
                                     QORApi::VariableLengthData const& tag, std::uint64_t regionSet) {
  DtObjectClassInfo& cls = classOrThrow(fom(), classHandle);
  if (set.hasOutOfRangeHandle()) throw QORApi::AttributeNotDefined(L"");
  for (unsigned long i = 0; i < set.size(); ++i)
    if (!cls.attrByHandle(set.getHandle(i))) throw QORApi::AttributeNotDefined(L"");
  sendRequestMsg(DtRequestMsg::DtRequestByClass, classHandle, set, tag, false, regionSet, 0);
}

// Answers another federate's request for values. It either asks the local federate at once, with
// the requester's tag, or merges the request into the queue that sendPendingRequestAttributes()
// empties.
void DtObjectMgr::processRequest(DtRequestMsg const& message) {
  if (fromSelf(message)) return;
  // Started before the delay is read below, so the first request of a burst can already be held
  // back.
  connectMgr()->activateAutoProvideDelay();
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  DtAttributeHandleSet const requested = setOf(handles);
  bool const allDelayed = connectMgr()->allProvideUpdateRequestsDelayed();
  auto handleOne = [&](DtRtiObject* object, bool delayed) {
    if (delayed) {
      // Reduced to owned attributes before queueing, so objects with nothing to provide do not
      // fill the queue.
      DtAttributeHandleSet const owned = object->filterOwned(requested);
      if (!owned.isEmpty()) addPendingRequestAttrs(object->objHandle(), owned);
    } else {
      provideAttrValueUpdate(object, requested, message.tag());
    }
  };
  if (message.requestType() == DtRequestMsg::DtRequestByClass) {
    bool const delayed = connectMgr()->delayAutoProvide() && allDelayed;
    // A copy, because providing values runs federate code that may register, delete or divest
    // objects during the loop.
    ObjectMap const owned = ownedObjects();
    for (auto const& entry : owned)
      if (!myRetired && entry.second->isOfActualClass(message.objectClassHandle())) handleOne(entry.second, delayed);
    return;
  }
  DtRtiObject* object = ownedObj(message.id());
  if (!object) return;
  // An automatic request waits whenever the provide delay is running. One made explicitly by a
  // federate waits only if all requests are set to be delayed, and is otherwise handed on at once.
  bool const delayed =
      connectMgr()->delayAutoProvide() && (message.requestType() == DtRequestMsg::DtAutoRequestById || allDelayed);
  handleOne(object, delayed);
}

// Asks the federate for the owned part of the set, or queues it while transmission is delayed. A
// queued request loses its tag, and the flush later calls back with an empty one.
void DtObjectMgr::provideAttrValueUpdate(DtRtiObject const* object, DtAttributeHandleSet const& set,
                                         QORApi::VariableLengthData const& tag) {
  DtAttributeHandleSet const owned = object->self()->filterOwned(set);
  if (owned.isEmpty()) return;
  connectMgr()->activateTransmitDelay();
  if (connectMgr()->delayTransmit()) {
    addPendingRequestAttrs(object->objHandle(), owned);
    return;
  }
  deliver()->provideAttributeValueUpdate(QORApi::makeObjectInstanceHandle(object->objHandle()), handleSet(owned), tag);
}

// Asks for fresh values of every owned object that has attributes with updates on. The map is
// copied because callbacks may change ownership, and the retired test stops the loop before the
// next object is touched.
void DtObjectMgr::autoProvideAttrValueUpdate() {
  ObjectMap const owned = ownedObjects();
  for (auto const& entry : owned) {
    if (myRetired) return;
    DtAttributeHandleSet const on = entry.second->updateOnAttrs();
    if (!on.isEmpty()) provideAttrValueUpdate(entry.second, on, QORApi::VariableLengthData());
  }
}

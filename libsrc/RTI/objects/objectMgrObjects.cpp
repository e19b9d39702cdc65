// The object manager's instances: handles and names, registration and its announcement, discovery and the
// discovered-class exchange, deletion, the object share of resignation, owner changes and transport queries.
#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "DtToWString.h"
#include "ahvps.h"
#include "asyConMgr.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiHandMsgs.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "timeMgr.h"
#if defined(QOR_LRC_13)
#include <RTI.hh>

#include "exceptions13.h"
#endif

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

DtAttributeHandleSet setOf(std::vector<unsigned long> const& handles) {
  DtAttributeHandleSet set;
  for (unsigned long h : handles) set.add(h);
  return set;
}

std::set<QORApi::AttributeHandle> handleSet(DtAttributeHandleSet const& set) {
  std::set<QORApi::AttributeHandle> out;
  set.fillHandleSet(out);
  return out;
}

}  // namespace

// ---- handles -------------------------------------------------------------------------------------------------

std::uint64_t DtObjectMgr::ownSlot() const {
  // The slot must fit its bits and differ between federates: without smart-forwarding destinations the
  // destination index is the whole handle, so it is reduced to the slot's range here.
  std::uint64_t const slots = std::uint64_t(1) << (32 - mySlotShift);
  return DtRtiMtdDestinationList::destinationIndex(connectMgr()->fedHandle()) % slots;
}

std::uint64_t DtObjectMgr::nextOffsetId() {
  if (static_cast<std::int32_t>(myNextObjectNumber) > params()->maxObjectsPerFederate()) return 0;
  return (ownSlot() << mySlotShift) + myNextObjectNumber++;
}

std::uint64_t DtObjectMgr::findReusableHandle() {
  auto take = [this]() {
    std::uint64_t handle = nextOffsetId();
    if (handle == 0) {
      myNextObjectNumber = 1;
      handle = nextOffsetId();
    }
    return handle;
  };
  std::uint64_t const first = take();
  if (first == 0 || !knownObj(first)) return first;
  for (std::uint64_t h = take(); h != first && h != 0; h = take())
    if (!knownObj(h)) return h;
  return 0;
}

std::uint64_t DtObjectMgr::uniqueHandle() {
  std::uint64_t handle = 0;
  if (!myHandlesExhausted) {
    handle = nextOffsetId();
    if (static_cast<std::int32_t>(myNextObjectNumber) > params()->maxObjectsPerFederate()) myHandlesExhausted = true;
    if (handle != 0) return handle;
  }
  if (params()->reuseReleasedObjectHandles()) handle = findReusableHandle();
  if (handle != 0) return handle;
  QORRti::DtString const text = QORRti::DtString("Exceeded maximum allowed number of objects per federate: ") +
                                std::to_string(params()->maxObjectsPerFederate()).c_str();
  DtAssistantPopupHelper::popupAssistantMessage(text, QORRti::DtWarn);
  throw QORApi::RTIinternalError(QORRti::DtToWString(text));
}

void DtObjectMgr::getUniqueName(std::uint64_t handle, QORRti::DtString& out) const {
  out = myNamePrefix + std::to_string(handle).c_str();
}

bool DtObjectMgr::objectWasCreatedByFederate(DtRtiObject const& object, std::uint64_t federate) const {
  std::uint64_t const slots = std::uint64_t(1) << (32 - mySlotShift);
  return object.objHandle() != 0 && federateHandleSlotFromObjectHandle(object.objHandle()) ==
                                        DtRtiMtdDestinationList::destinationIndex(federate) % slots;
}

void DtObjectMgr::warnSlotClash(std::uint64_t federate, std::uint64_t objectHandle) {
  if (!mySlotClashesReported.insert(federate).second) return;
  QORRti::DtWarn(
      "QOR RTI: federate %lu registered object %lu in this federate's object handle slot; objects of "
      "the two federates would share handles, so that object is ignored here.\n",
      static_cast<unsigned long>(federate), static_cast<unsigned long>(objectHandle));
}

// ---- names ---------------------------------------------------------------------------------------------------

namespace {

bool reservedPrefix(std::string const& name) {
  return name.size() > 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'h' &&
         std::tolower(static_cast<unsigned char>(name[1])) == 'l' &&
         std::tolower(static_cast<unsigned char>(name[2])) == 'a';
}

}  // namespace

bool DtObjectMgr::hlaPrefixRefused(std::string const& name) const { return useHlaNamePrefix() && reservedPrefix(name); }

bool DtObjectMgr::generatedNameTaken(char const* name) const {
  return myReservedNames.count(name) != 0 || myUsedNames.count(name) != 0 || allObj(name) != nullptr;
}

void DtObjectMgr::reserveObjectInstanceName(std::string const& name) {
  // Refused also in HLA 1.3, where the federate manager reserves before a named registration and then waits:
  // returning without a request would have it wait out the answer and fail with "no response from dorazad".
  if (hlaPrefixRefused(name)) throw QORApi::IllegalName(L"reserveObjectInstanceName");
  sendReserveNameMsg(name);
}

void DtObjectMgr::reserveMultipleObjectInstanceName(std::set<std::wstring> const& names) {
  for (std::wstring const& name : names)
    if (hlaPrefixRefused(QORRti::DtToString(name))) throw QORApi::IllegalName(L"reserveMultipleObjectInstanceNames");
  auto* message = static_cast<DtReserveMultiNameMsg*>(connectMgr()->create(DtReserveMultiNameMsgKind));
  if (!message) return;
  message->setRequestingFederate(connectMgr()->fedHandle());
  message->setObjectNames(names);
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::releaseObjectInstanceName(std::string const& name) {
  if (!myReservedNames.count(name))
    throw QORApi::ObjectInstanceNameNotReserved(L"Attempted release of an unreserved name");
  resetNameReservation(name);
  auto* message = static_cast<DtReleaseMultiNameMsg*>(connectMgr()->create(DtReleaseMultiNameMsgKind));
  if (!message) return;
  message->setObjectNames(std::set<std::wstring>{QORRti::DtToWString(name.c_str())});
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::releaseMultipleObjectInstanceNames(std::set<std::wstring> const& names) {
  for (std::wstring const& wide : names) {
    std::string const name = QORRti::DtToString(wide);
    if (!myReservedNames.count(name))
      throw QORApi::ObjectInstanceNameNotReserved(L"Attempted release of an unreserved name");
    resetNameReservation(name);
  }
  auto* message = static_cast<DtReleaseMultiNameMsg*>(connectMgr()->create(DtReleaseMultiNameMsgKind));
  if (!message) return;
  message->setObjectNames(names);
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::sendReserveNameMsg(std::string const& name) {
  auto* message = static_cast<DtReserveNameMsg*>(connectMgr()->create(DtReserveNameMsgKind));
  if (!message) return;
  message->setRequestingFederate(connectMgr()->fedHandle());
  message->setObjectName(name.c_str());
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::resetNameUsed(std::string const& name) { myUsedNames.erase(name); }

void DtObjectMgr::resetNameReservation(std::string const& name) {
  myUsedNames.erase(name);
  myReservedNames.erase(name);
}

void DtObjectMgr::processReserveName(DtReserveNameMsg const& message) {
  // Without a dorazad every federate answers its own reservation when the message comes back to it.
  if (!fromSelf(message)) return;
  std::string const name = message.objectName().c_str();
  // The HLA 1.3 API has no reservation callbacks: there the name is only recorded.
  if (myReservedNames.count(name) || allObj(name.c_str())) {
#if !defined(QOR_LRC_13)
    deliver()->objectInstanceNameReservationFailed(QORRti::DtToWString(name.c_str()));
#endif
    return;
  }
  myReservedNames.insert(name);
#if !defined(QOR_LRC_13)
  deliver()->objectInstanceNameReservationSucceeded(QORRti::DtToWString(name.c_str()));
#endif
}

void DtObjectMgr::processReserveMultiName(DtReserveMultiNameMsg const& message) {
  // Answered like a single name: without a dorazad nobody else answers, and the federate would wait for ever.
  if (!fromSelf(message)) return;
  std::set<std::wstring> names;
  message.getObjectNames(names);
  std::vector<std::string> narrow;
  for (std::wstring const& name : names) {
    narrow.push_back(QORRti::DtToString(name));
    if (myReservedNames.count(narrow.back()) || allObj(narrow.back().c_str())) {
#if defined(QOR_ENGINE_VALUES_1516E)
      deliver()->multipleObjectInstanceNameReservationFailed(names);
#endif
      return;
    }
  }
  myReservedNames.insert(narrow.begin(), narrow.end());
#if defined(QOR_ENGINE_VALUES_1516E)
  deliver()->multipleObjectInstanceNameReservationSucceeded(names);
#endif
}

void DtObjectMgr::processNameReserved(DtNameReservedMsg const& message) {
  if (message.requestingFederate() != (connectMgr()->fedHandle() & 0xFFFF)) return;
  std::string const name = message.objectName().c_str();
  if (message.result()) myReservedNames.insert(name);
#if !defined(QOR_LRC_13)
  std::wstring const wide = QORRti::DtToWString(name.c_str());
  if (message.result())
    deliver()->objectInstanceNameReservationSucceeded(wide);
  else
    deliver()->objectInstanceNameReservationFailed(wide);
#endif
}

void DtObjectMgr::processMultiNameReserved(DtMultiNameReservedMsg const& message) {
  if (message.requestingFederate() != (connectMgr()->fedHandle() & 0xFFFF)) return;
  std::set<std::wstring> const names = message.getObjects();
  if (message.result()) {
    for (std::wstring const& name : names) myReservedNames.insert(QORRti::DtToString(name));
#if defined(QOR_ENGINE_VALUES_1516E)
    deliver()->multipleObjectInstanceNameReservationSucceeded(names);
#endif
  } else {
#if defined(QOR_ENGINE_VALUES_1516E)
    deliver()->multipleObjectInstanceNameReservationFailed(names);
#endif
  }
}

// ---- registration --------------------------------------------------------------------------------------------

std::uint64_t DtObjectMgr::registerObj(std::uint64_t classHandle) {
  std::uint64_t handle = uniqueHandle();
  QORRti::DtString name;
  getUniqueName(handle, name);
  // A federate may reserve and register the very name a later handle makes: that handle's name is passed over,
  // so that an unnamed registration never fails with ObjectInstanceNameInUse on a name the RTI picks itself.
  for (std::int32_t tries = 0; tries < params()->maxObjectsPerFederate() && generatedNameTaken(name.c_str()); ++tries) {
    handle = uniqueHandle();
    getUniqueName(handle, name);
  }
  return registerObj(classHandle, handle, name.c_str())->objHandle();
}

std::uint64_t DtObjectMgr::registerObj(std::uint64_t classHandle, std::string const& name) {
#if defined(QOR_LRC_13)
  // HLA 1.3 keeps no set of used names: where the RID asks for it the federate manager has reserved the name
  // before, and a name is taken only while an object has it. The RTI's own prefix is refused as a name taken.
  if (hlaPrefixRefused(name)) throw QORApi::ObjectInstanceNameInUse(L"HLA prefix not allowed");
#else
  bool const reservation = params()->enableNameReservation();
  if (reservation) {
    if (!myReservedNames.count(name)) throw QORApi::ObjectInstanceNameNotReserved(L"");
    if (myUsedNames.count(name) || allObj(name.c_str())) throw QORApi::ObjectInstanceNameInUse(L"");
  }
#endif
  // The class is checked before a handle is taken, so that a refused registration uses none up: refusals would
  // otherwise exhaust the range, and a later registration fail as over the limit with few objects registered.
  DtObjectClassInfo const* cls = fom()->classByHandle(classHandle);
  if (!cls) throw QORApi::ObjectClassNotDefined(L"");
  if (!cls->published()) throw QORApi::ObjectClassNotPublished(L"");
  if (allObj(name.c_str())) throw QORApi::ObjectInstanceNameInUse(L"");
  DtRtiObject* object = registerObj(classHandle, uniqueHandle(), name.c_str());
#if !defined(QOR_LRC_13)
  if (reservation) myUsedNames.insert(name);
#endif
  return object->objHandle();
}

DtRtiObject* DtObjectMgr::registerObj(std::uint64_t classHandle, std::uint64_t handle, char const* name) {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw QORApi::ObjectClassNotDefined(L"");
  if (!cls->published()) throw QORApi::ObjectClassNotPublished(L"");
  if (allObj(name)) throw QORApi::ObjectInstanceNameInUse(L"");
  DtRtiObject* object = DtRtiObject::createRegisteredObject(handle, name, cls, DtUpdateObject);
  object->initUpdateRates(fom()->getUpdateRates());
  if (!params()->routeToAllByDefault())
    object->setTimeToUseDestinations(QORRti::DtAbsRealTime() + params()->forwardingDelay());
  else
    object->setAllDestinations();
  object->setOwnerHandle(connectMgr()->fedHandle());
  addAllObj(object);
  addKnownObj(object);
  addOwnedObj(object);
  if (!object->lrcManagedAttrs().isEmpty()) addLrcManagedObj(object);
  sendRegister(object);
  if (!object->ownPriviledgeToDelete()) {
    DtAttributeHandleSet privilege;
    privilege.add(0);
    sendOwnershipMsg(DtResetOwner, handle, privilege, connectMgr()->fedHandle(), DtRtiMsg::theDefaultTag);
  }
  return object;
}

void DtObjectMgr::sendRegister(DtRtiObject* object) { sendRegisterMsg(object, nullptr); }
// An object whose time-stamped deletion has gone out stays owned until GALT reaches its time, but is not
// announced again: a federate that took the deletion while it did not know the object would discover it after
// its deletion and keep it for ever.
void DtObjectMgr::resendRegister(DtRtiObject* object, DtBitMask* mask) {
  if (tsoDeletionPending(object->objHandle())) return;
  sendRegisterMsg(object, mask);
}

void DtObjectMgr::sendRegisterMsg(DtRtiObject* object, DtBitMask* mask) {
  auto* message = static_cast<DtRegObjMsg*>(connectMgr()->create(DtRegObjMsgKind));
  if (!message) return;
  message->setObjHandle(object->objHandle());
  message->setObjName(object->objName() ? object->objName() : "");
  message->setClassHandle(object->actualClassHandle());
  message->setAttrHandles(object->rtiOwnedAttrs().setUnion(object->ownedAttrs()));
  sendRegisterMsg(message, object, mask);
}

void DtObjectMgr::sendRegisterMsg(DtRtiMsg* message, DtRtiObject* object, DtBitMask* mask) {
  DtConnectionMgr* cm = connectMgr();
  switch (object->updateType()) {
    case DtUpdateObject:
      if (mask)
        cm->sendDirectedStampedAndDelete(message, cm->internalTransportType(), mask, anyAddr());
      else
        cm->sendDirectedStampedAndDelete(message, cm->internalTransportType(), std::uint64_t(0), anyAddr());
      return;
    case DtUpdateMomFederate:
      if (params()->useDorAzad() && params()->internalMsgSmartForwardingWhenUsingDorazad() != 0) {
        DtBitMask all(DtRtiMtdDestinationList::getMaxDestinations());
        all.reset(true);
        DtRtiMtdDestinationList(message).set(all, 0);
      }
      cm->sendStampedAnonymousAndDelete(message, cm->internalTransportType(), anyAddr());
      return;
    case DtUpdateMomFederation:
      message->setFederateHandle(0);
      message->setSequenceNumber(cm->sequenceNumber());
      cm->incrementSequenceNumber();
      cm->handleMsg(*message);
      delete message;
      return;
  }
  QORRti::DtDebug << "DtObjectMgr::sendRegisterMsg: object has unknown type; nothing sent\n";
  delete message;
}

void DtObjectMgr::resendMultiRegister(std::uint64_t classHandle) {
  std::map<std::uint64_t, DtMultiRegisterMessageToSend> open;
  auto flush = [this](std::uint64_t cls, DtMultiRegisterMessageToSend const& batch) {
    auto found = myRegistrationMasks.find(cls);
    sendRegisterMsg(batch.message, batch.first, found == myRegistrationMasks.end() ? nullptr : found->second.get());
  };
  for (auto const& entry : ownedObjects()) {
    DtRtiObject* object = entry.second;
    if (!object->isOfActualClass(classHandle) || tsoDeletionPending(object->objHandle())) continue;
    std::uint64_t const cls = object->actualClassHandle();
    DtMultiRegisterMessageToSend& batch = open[cls];
    if (!batch.message) {
      auto* message = static_cast<DtMultiRegObjMsg*>(connectMgr()->create(DtMultiRegObjMsgKind));
      if (!message) continue;
      message->setClassHandle(cls);
      message->setAttrHandles(object->rtiOwnedAttrs().setUnion(object->ownedAttrs()));
      batch.message = message;
      batch.first = object;
    }
    static_cast<DtMultiRegObjMsg*>(batch.message)
        ->insertObject(object->objHandle(), object->objName() ? object->objName() : "");
    if (++batch.count >= 100) {
      flush(cls, batch);
      batch = DtMultiRegisterMessageToSend();
    }
  }
  for (auto const& entry : open)
    if (entry.second.message) flush(entry.first, entry.second);
}

void DtObjectMgr::collectRemoteSubscriptions(DtRtiObject& object) {
  DtAttributeHandleSet const before = object.updateOnAttrs();
  std::set<std::uint64_t> met;
  for (DtObjectClassInfo* cls = object.actualClass(); cls; cls = cls->baseClass())
    for (auto const& subscriber : cls->subscribedFederates())
      if (met.insert(subscriber.first).second) object.setDiscoveredClass(subscriber.first, *cls);
  if (attributeRelevanceSwitch()) {
    turnUpdatesOn(object, before);
    if (!myRetired) turnUpdatesOff(object, before);
  }
}

// ---- discovery -----------------------------------------------------------------------------------------------

DtObjectClassInfo* DtObjectMgr::firstSubscribedClass(DtObjectClassInfo* cls, std::uint64_t) const {
  for (; cls; cls = cls->baseClass())
    if (cls->subscribed()) return cls;
  return nullptr;
}

DtRtiObject* DtObjectMgr::processNewObj(std::uint64_t handle, std::uint64_t classHandle, char const* name,
                                        DtAttributeHandleSet const& set, std::uint64_t channel, std::uint64_t owner) {
  DtObjectClassInfo* registered = fom()->classByHandle(classHandle);
  DtObjectClassInfo* discovered = firstSubscribedClass(registered, channel);
  if (!discovered) return nullptr;
  DtAttributeHandleSet const kept = set.setIntersection(discovered->subscribedAttrs(channel));
  if (kept.isEmpty()) return nullptr;
  return discoverObject(handle, name, registered, discovered, kept, owner, set.isMember(0));
}

DtRtiObject* DtObjectMgr::discoverObject(std::uint64_t handle, char const* name, DtObjectClassInfo* registered,
                                         DtObjectClassInfo* discovered, DtAttributeHandleSet const& set,
                                         std::uint64_t owner, bool setOwner) {
  // Removed at a time GALT has not passed yet: a registration re-sent meanwhile does not bring it back.
  if (removedObjectIsRetained(handle)) return nullptr;
  if (knownObj(name ? name : "")) {
    QORRti::DtWarn("QOR RTI: Duplicate object name %s.\n", name ? name : "");
    QORRti::DtWarn(" Ignoring the second one, with handle %d\n.", static_cast<int>(handle));
    return nullptr;
  }
  DtRtiObject* object = allObj(handle);
  if (object) {
    object->setKnownClass(discovered);
  } else {
    object = DtRtiObject::createDiscoveredObject(handle, name, registered, discovered, DtUpdateObject);
    addAllObj(object);
  }
  if (setOwner) object->setOwnerHandle(owner);
  addKnownObj(object);
  // Known again, the object needs no answer to its owner's next announcement: kept, the handle of every object
  // deleted locally and discovered again would stay for the federate's whole life.
  myLocallyDeleted.erase(handle);
  std::wstring const wide = QORRti::DtToWString(name ? name : "");
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(handle);
  QORApi::ObjectClassHandle const known = QORApi::makeObjectClassHandle(object->knownClassHandle());
#if defined(QOR_LRC_1516)
  deliver()->discoverObjectInstance(instance, known, wide);  // the 1516-2000 discovery names no producer
#else
  if (fom()->conveyProducingFederate())
    deliver()->discoverObjectInstance(instance, known, wide, QORApi::makeFederateHandle(fullFederateHandle(owner)));
  else
    deliver()->discoverObjectInstance(instance, known, wide);
#endif
  // The federate may have resigned in the callback: the model and the connection are gone.
  if (myRetired) return object;
#if defined(QOR_LRC_1516)
  // The 1516-2000 notice names the federate whose message made the object known, owner recorded or not.
  std::uint64_t const noticeOwner = owner;
#else
  std::uint64_t const noticeOwner = object->ownerHandle();
#endif
  if (params()->discoveryMsgBundlingDelay() > 0.0f)
    addPendingDiscovery(handle, object->knownClassHandle(), noticeOwner, false);
  else
    sendDiscoverMsg(handle, object->knownClassHandle(), noticeOwner);
  object->addToScope(set);
  if (myFederateMgr->restoreBegun()) return object;
  if (attributeScopeSwitch()) deliver()->attributesInScope(instance, handleSet(set));
  if (myRetired) return object;
#if !defined(QOR_LRC_13)
  // HLA 1.3 has no automatic provide-update request on discovery.
  if (fom()->autoProvide())
    sendRequestMsg(DtRequestMsg::DtAutoRequestById, handle, set, QORApi::VariableLengthData(), true,
                   DtRtiMsg::defaultRegionSet(), owner);
#endif
  return object;
}

void DtObjectMgr::processRegister(DtRegObjMsg const& message) {
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  DtAttributeHandleSet const set = setOf(handles);
  std::uint64_t const federate = message.federateHandle();
  std::uint64_t const handle = message.objHandle();
  if (fromSelf(message)) {
    if (DtRtiObject* object = knownObj(handle))
      if (params()->sendDiscoveredClass() == 0) collectRemoteSubscriptions(*object);
    return;
  }
  if (DtRtiObject* object = knownObj(handle)) {
    // A registration naming an object whose privilege to delete this federate holds comes from a federate
    // whose handles share this federate's slot: it must not take the object over.
    // Without the privilege in its set it is an attribute owner announcing the object again.
    if (ownedObj(handle) && object->ownPriviledgeToDelete()) {
      if (set.isMember(0)) warnSlotClash(federate, handle);
      return;
    }
    // The registering federate claims the privilege for itself only.
    if (set.isMember(0)) object->setOwnerHandle(federate);
    return;
  }
  DtObjectClassInfo* registered = fom()->classByHandle(message.classHandle());
  DtRtiObject* discovered = nullptr;
  if (registered) {
    DtObjectClassInfo* cls = firstSubscribedClass(registered, 0);
    if (cls) {
      DtAttributeHandleSet const kept = set.setIntersection(cls->subscribedAttrs(0));
      if (!kept.isEmpty())
        discovered =
            discoverObject(handle, message.objName().c_str(), registered, cls, kept, federate, set.isMember(0));
    }
  } else {
    QORRti::DtWarn(
        "QOR RTI: registration of object %lu from federate %lu names object class %lu, which this "
        "federate's object model does not define; the object is ignored.\n",
        static_cast<unsigned long>(handle), static_cast<unsigned long>(federate),
        static_cast<unsigned long>(message.classHandle()));
  }
  if (discovered) return;
  if (myLocallyDeleted.erase(handle)) sendRemoveDiscoverMsg(handle, 0, federate);
  if (registered && params()->smartForwardingLevel() > 0 && params()->routeToAllByDefault())
    sendNotDiscoveredMsgForSmartForwarding(handle, *registered, federate, &set);
}

void DtObjectMgr::processMultiRegister(DtMultiRegObjMsg const& message) {
  std::vector<DtMsgRegisteredObject> objects;
  message.objects(objects);
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  for (DtMsgRegisteredObject const& entry : objects) {
    if (myRetired) return;
    auto* single = static_cast<DtRegObjMsg*>(connectMgr()->create(DtRegObjMsgKind));
    if (!single) return;
    std::unique_ptr<DtRegObjMsg> owner(single);
    single->setFederateHandle(message.federateHandle());
    single->setObjHandle(entry.handle);
    single->setObjName(entry.name.c_str());
    single->setClassHandle(message.classHandle());
    single->setAttrHandles(handles);
    processRegister(*single);
  }
}

void DtObjectMgr::sendDiscoverMsg(std::uint64_t handle, std::uint64_t classHandle, std::uint64_t owner) {
  if (params()->sendDiscoveredClass() != 0) sendDiscoverMsgTo(handle, classHandle, owner, owner, nullptr, false);
}

void DtObjectMgr::sendDiscoverMsg(std::uint64_t handle, std::uint64_t classHandle, std::uint64_t owner,
                                  DtBitMask* mask) {
  if (params()->sendDiscoveredClass() != 0) sendDiscoverMsgTo(handle, classHandle, owner, 0, mask, false);
}

void DtObjectMgr::sendRemoveDiscoverMsg(std::uint64_t handle, std::uint64_t classHandle, std::uint64_t federate) {
  bool const routed = params()->smartForwardingLevel() != 0 && params()->routeToAllByDefault();
  if (params()->sendDiscoveredClass() != 0 || routed)
    sendDiscoverMsgTo(handle, classHandle, 0, federate, nullptr, true);
}

void DtObjectMgr::processDiscover(DtDiscObjMsg const& message) {
  std::vector<unsigned int> handles;
  message.getObjHandles(handles);
  std::uint64_t const federate = message.federateHandle();
  for (unsigned int handle : handles) {
    DtRtiObject* object = myRetired ? nullptr : ownedObj(handle);
    if (!object) continue;
    DtAttributeHandleSet const before = object->updateOnAttrs();
    if (!message.removeDiscover()) {
      setDiscoveredClass(*object, federate, message.classHandle());
      if (object->ownerHandle() == connectMgr()->fedHandle() && message.ownerHandle() != connectMgr()->fedHandle()) {
        DtAttributeHandleSet privilege;
        privilege.add(0);
        sendOwnershipMsg(DtResetOwner, handle, privilege, connectMgr()->fedHandle(), DtRtiMsg::theDefaultTag);
      }
    } else {
      object->removeDiscoveredClass(federate);
    }
    if (attributeRelevanceSwitch()) {
      turnUpdatesOn(*object, before);
      if (!myRetired) turnUpdatesOff(*object, before);
    }
  }
}

void DtObjectMgr::processRequestDiscover(DtReqDiscObjMsg const& message) {
  DtRtiObject* object = knownObj(message.objHandle());
  if (!object) return;
  if (fromSelf(message)) {
    if (params()->smartForwardingLevel() > 0 && params()->routeToAllByDefault() && object->actualClass())
      sendNotDiscoveredMsgForSmartForwarding(object->objHandle(), *object->actualClass(), connectMgr()->fedHandle(),
                                             static_cast<DtAttributeHandleSet const*>(nullptr));
    return;
  }
  if (params()->discoveryMsgBundlingDelay() > 0.0f) {
    addPendingDiscovery(object->objHandle(), object->knownClassHandle(), object->ownerHandle(), false);
    return;
  }
  std::unique_ptr<DtBitMask> mask(object->getAttributeOwnerDestinationMask(nullptr));
  sendDiscoverMsg(object->objHandle(), object->knownClassHandle(), object->ownerHandle(), mask.get());
}

void DtObjectMgr::setDiscoveredClass(DtRtiObject& object, std::uint64_t federate, std::uint64_t classHandle) {
  DtObjectClassInfo const* cls = fom()->classByHandle(classHandle);
  if (!cls) {
    QORRti::DtWarn("Received an unknown discovered class handle %lu from federate %lu\n",
                   static_cast<unsigned long>(classHandle), static_cast<unsigned long>(federate));
    return;
  }
  object.setDiscoveredClass(federate, *cls);
}

void DtObjectMgr::sendNotDiscoveredMsgForSmartForwarding(std::uint64_t handle, DtObjectClassInfo const& cls,
                                                         std::uint64_t federate, DtAttributeHandleSet const* set) {
  DtAttributeHandleSet const& considered = set ? *set : cls.allAttrs();
  bool reliable = params()->fomDataTransportTypeControl() == 2;
  for (unsigned long i = 0; i < considered.size() && !reliable; ++i)
    reliable = cls.attrByHandle(considered.getHandle(i)) && cls.attrTransport(considered.getHandle(i)) == 1;
  if (!reliable) return;
  if (params()->discoveryMsgBundlingDelay() <= 0.0f)
    sendRemoveDiscoverMsg(handle, cls.handle(), federate);
  else
    addPendingDiscovery(handle, cls.handle(), federate, true);
}

void DtObjectMgr::sendNotDiscoveredMsgForSmartForwarding(std::uint64_t handle, DtObjectClassInfo const& cls,
                                                         std::uint64_t federate, DtAhvps const* values) {
  if (!values)
    return sendNotDiscoveredMsgForSmartForwarding(handle, cls, federate,
                                                  static_cast<DtAttributeHandleSet const*>(nullptr));
  DtAttributeHandleSet set;
  for (unsigned i = 0; i < values->size(); ++i) set.add(values->getHandle(i));
  sendNotDiscoveredMsgForSmartForwarding(handle, cls, federate, &set);
}

// ---- deletion ------------------------------------------------------------------------------------------------

// Past RTI_maxNumFederates federates two federates share a handle slot: another federate's deletion of its own
// object would otherwise delete this federate's object of the same handle, still registered everywhere else.
bool DtObjectMgr::refusesForeignDelete(DtRtiObject const& object, std::uint64_t federate) const {
  if (!ownedObj(object.objHandle()) || !object.ownPriviledgeToDelete()) return false;
  QORRti::DtWarn(
      "QOR RTI: federate %lu asked to delete object %lu, whose privilege to delete this federate holds; "
      "the deletion is ignored.\n",
      static_cast<unsigned long>(federate), static_cast<unsigned long>(object.objHandle()));
  return true;
}

bool DtObjectMgr::holdsPrivilegeToDelete(std::uint64_t handle) const {
  DtRtiObject const* object = knownObj(handle);
  return object && object->ownPriviledgeToDelete();
}

std::uint64_t DtObjectMgr::deleteObj(std::uint64_t handle, QORApi::LogicalTime const* time,
                                     QORApi::VariableLengthData const& tag) {
  DtRtiObject* object = knownObj(handle);
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  if (!object->ownPriviledgeToDelete()) throw QORApi::DeletePrivilegeNotHeld(L"");
  DtTimeMgr* clock = timeMgr();
#if defined(QOR_LRC_1516E)
  // The 1516-2000 and HLA 1.3 services check the time themselves, under their own names, before they get here.
  if (time && params()->timeMgmt() != 0 && (!clock || !clock->acceptsTimedSend(*time)))
    throw QORApi::InvalidLogicalTime(L"Unable to process deleteObjectInstance.");
#endif
  if (time && clock && clock->isTimeRegulating() && object->attrOrder(0) == 1) return deleteObjTso(object, *time, tag);
  removeObjectAssociations(object);
  deleteObj(object, false);
  return sendDeleteMsg(handle, 0, time, tag);
}

std::uint64_t DtObjectMgr::sendDeleteMsg(std::uint64_t handle, unsigned order, QORApi::LogicalTime const* time,
                                         QORApi::VariableLengthData const& tag) {
  DtTimeMgr* clock = timeMgr();
  if (!time || !clock) {
    auto* message = static_cast<DtDeleteRoMsg*>(connectMgr()->create(DtDeleteRoMsgKind));
    if (!message) return 0;
    message->set(handle, tag);
    connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
    return 0;
  }
  auto* message = static_cast<DtDeleteTsoMsg*>(connectMgr()->create(DtDeleteTsoMsgKind));
  if (!message) return 0;
  std::uint64_t const serial = order == 1 ? clock->nextSerialNumber() : 0;
  message->setId(static_cast<std::uint32_t>(handle));
  message->setOrderType(order);
  message->setTime(*time);
  message->setTag(tag);
  message->setSerialNumber(serial);
  message->setFederateHandle(connectMgr()->fedHandle());
  // One beyond GALT waits in the removal queue until GALT passes it (or it is retracted).
  if (order == 1 && clock->galt() < *time)
    if (DtRtiMsgQueue* queue = removalQueue()) queue->queueMsg(*message);
  connectMgr()->sendLoopback(message);
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
  return serial;
}

void DtObjectMgr::processDelete(DtDeleteRoMsg const& message) {
  DtRtiObject* object = knownObj(message.id());
  // A deleted object is not announced again: nothing is left to answer.
  if (!object) {
    myLocallyDeleted.erase(message.id());
    return;
  }
  if (!fromSelf(message)) {
    if (refusesForeignDelete(*object, message.federateHandle())) return;
    callRemove(object->objHandle(), message.tag(), message.federateHandle());
  }
  removeObjectAssociations(object);
  if (params()->processUnknownUpdatesForDiscovery())
    myRecentlyDeleted[object->objHandle()] = myClock.absRealTime() + params()->responseInterval();
  deleteObj(object, false);
}

void DtObjectMgr::processDeleteTso(DtDeleteTsoMsg const& message) {
  DtRtiObject* object = knownObj(message.id());
  if (!object) {
    myLocallyDeleted.erase(message.id());
    return;
  }
  // An own deletion takes effect from the table of pending deletions once GALT reaches its time
  // (checkPendingTsoRemoveObject), its message held in the removal queue since the sending while GALT was short of
  // it. Queued there again from its looped-back copy, the deletion would wait twice: a retraction takes out one
  // copy, and the other would still delete the object.
  if (fromSelf(message) || refusesForeignDelete(*object, message.federateHandle())) return;
  removeTsoDeleted(object, message);
}

void DtObjectMgr::localDeleteObj(std::uint64_t handle) {
  DtRtiObject* object = knownObj(handle);
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  if (!object->ownedAttrs().isEmpty()) throw QORApi::FederateOwnsAttributes(L"");
#if !defined(QOR_LRC_13)
  // HLA 1.3 lets a federate forget an object while its own acquisitions of it are pending.
  if (!object->uncondRequestedAttrs().isEmpty() || !object->ifAvailRequestedAttrs().isEmpty())
    throw QORApi::OwnershipAcquisitionPending(L"");
#endif
  forgetKnownObj(object);
}

bool DtObjectMgr::discoveryStillDue(std::uint64_t handle) {
  DtRtiObject* object = knownObj(handle);
  // Removed since: its removal follows the discovery, as the federate was told of both.
  if (!object) return true;
  DtObjectClassInfo* const known = object->knownClass();
  if (known && firstSubscribedClass(object->actualClass(), 0) == known) return true;
  forgetKnownObj(object);
  return false;
}

void DtObjectMgr::forgetKnownObj(DtRtiObject* object) {
  std::uint64_t const handle = object->objHandle();
  removeObjectAssociations(object);
  if (lrcManagedObj(handle) || !object->rtiOwnedAttrs().isEmpty() || !object->ownedAttrs().isEmpty())
    removeKnownObj(handle);
  else
    deleteObj(object, true);
  sendLocalDeleteMsg(handle);
  if (params()->sendDiscoveredClass() != 0) myLocallyDeleted.insert(handle);
  if (auto* capturing = dynamic_cast<DtAsyncConnectionMgr*>(connectMgr())) capturing->dropCapturedReflectionsOf(handle);
}

void DtObjectMgr::sendLocalDeleteMsg(std::uint64_t handle) {
  auto* message = static_cast<DtLocDelMsg*>(connectMgr()->create(DtLocDelMsgKind));
  if (!message) return;
  message->set(handle);
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::processLocDelete(DtLocDelMsg const& message) {
  DtRtiObject* object = ownedObj(message.objHandle());
  if (!object || object->ownedAttrs().isEmpty()) return;
  resendRegister(object, nullptr);
  if (params()->sendDiscoveredClass() == 0) collectRemoteSubscriptions(*object);
}

int DtObjectMgr::evaluateSubscription(DtRtiMsg const& message) const {
  DtRtiMsgKind const kind = message.msgKind();
  if (myDeleteKinds.count(kind)) return fromSelf(message) ? 0 : 1;
  if (myUpdateKinds.count(kind)) {
    if (fromSelf(message)) return 0;
    return knownObj(static_cast<DtUpdateMsg const&>(message).objHandle()) ? 1 : 0;
  }
  return -1;
}

// ---- resignation ---------------------------------------------------------------------------------------------

void DtObjectMgr::testResign(QORApi::ResignAction const& action) {
  bool const ownsObjects = !myOwned.byHandle.empty();
#if defined(QOR_LRC_13)
  // HLA 1.3 refuses only what ownership forbids: deleting objects without the privilege to delete them, or
  // leaving owned objects behind; a pending acquisition refuses nothing.
  if (action == QORApi::DELETE_OBJECTS && myOwned.byHandle.size() != numObjectsOwned())
    throw QORApi::FederateOwnsAttributes(L"");
  if (action == QORApi::NO_ACTION && ownsObjects) throw QORApi::FederateOwnsAttributes(L"");
  return;
#endif
  switch (action) {
    case QORApi::UNCONDITIONALLY_DIVEST_ATTRIBUTES:
    case QORApi::DELETE_OBJECTS_THEN_DIVEST:
      if (isAcquistionPending()) throw QORApi::OwnershipAcquisitionPending(L"");
      break;
    case QORApi::DELETE_OBJECTS:
      if (myOwned.byHandle.size() != numObjectsOwned()) throw QORApi::FederateOwnsAttributes(L"");
      if (isAcquistionPending()) throw QORApi::OwnershipAcquisitionPending(L"");
      break;
    case QORApi::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS:
      if (ownsObjects) throw QORApi::FederateOwnsAttributes(L"");
      break;
    case QORApi::CANCEL_THEN_DELETE_THEN_DIVEST:
      break;
    case QORApi::NO_ACTION:
    default:
      if (ownsObjects) throw QORApi::FederateOwnsAttributes(L"");
      if (isAcquistionPending()) throw QORApi::OwnershipAcquisitionPending(L"");
      break;
  }
}

void DtObjectMgr::prepareToResign(QORApi::ResignAction const& action) {
  bool const deleting = action == QORApi::DELETE_OBJECTS || action == QORApi::DELETE_OBJECTS_THEN_DIVEST ||
                        action == QORApi::CANCEL_THEN_DELETE_THEN_DIVEST;
  bool const cancelling =
      action == QORApi::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS || action == QORApi::CANCEL_THEN_DELETE_THEN_DIVEST;
  bool const divesting = action == QORApi::UNCONDITIONALLY_DIVEST_ATTRIBUTES ||
                         action == QORApi::DELETE_OBJECTS_THEN_DIVEST ||
                         action == QORApi::CANCEL_THEN_DELETE_THEN_DIVEST;
#if defined(QOR_LRC_13)
  // The HLA 1.3 federates that see the objects go learn from the tag why.
  static char const theResignTag[] = "Resign action was delete.";
  QORApi::VariableLengthData const removalTag(theResignTag, sizeof theResignTag);
#else
  QORApi::VariableLengthData const& removalTag = DtRtiMsg::theDefaultTag;
#endif
  ObjectMap const all = allObjects();
  for (auto const& entry : all) {
    DtRtiObject* object = entry.second;
    if (cancelling) {
      DtAttributeHandleSet const requested = object->uncondRequestedAttrs().setUnion(object->ifAvailRequestedAttrs());
      if (!requested.isEmpty()) sendOwnershipMsg(DtCancelAcquire, entry.first, requested, 0, DtRtiMsg::theDefaultTag);
    }
    if (deleting && object->ownPriviledgeToDelete()) {
#if !defined(QOR_LRC_13)
      // A time-stamped deletion already on its way stays the object's deletion: the others remove it at its
      // time, with its tag. A second, receive-order deletion would overtake it and remove the object at the
      // others before that time, so the updates they hold for earlier times would find it gone (lost data).
      // Here it only leaves the lists. (HLA 1.3 deletes it now, in receive order, with the resign tag; the timed
      // deletion then finds nothing to remove.)
      if (tsoDeletionPending(entry.first)) {
        myPendingTsoDeletions.erase(entry.first);
        removeNow(object);
        continue;
      }
#endif
      // The name is taken before the deletion, which may have deleted the record when it throws.
      std::string const name = object->objName() ? object->objName() : "";
#if defined(QOR_LRC_13)
      try {
        deleteObj(entry.first, nullptr, removalTag);
      } catch (QORApi::Exception const& e) {
        // The failure as the HLA 1.3 federate would have seen it: its class and its reason.
        QORRti::DtWarn("Exception deleting owned object %s(%lu) %s\n", name.c_str(),
                       static_cast<unsigned long>(entry.first), DtDescribe13(e).c_str());
      }
#else
      try {
        deleteObj(entry.first, nullptr, removalTag);
      } catch (...) {
        QORRti::DtWarn("Exception deleting owned object %s(%lu)\n", name.c_str(),
                       static_cast<unsigned long>(entry.first));
      }
#endif
      continue;
    }
    // A divesting resignation divests unconditionally: the waiting requesters are served first, the other
    // publishers are offered the rest; what nobody takes, and what this LRC holds, goes to another federate's LRC.
    if (divesting && !object->ownedAttrs().isEmpty()) {
      DtAttributeHandleSet const owned = object->ownedAttrs();
      DtAttributeHandleSet divested;
      divestOwnership(entry.first, owned, DtUnconditional, divested, DtRtiMsg::theDefaultTag);
    }
    releaseAllAttributes(object);
    if (object->rtiOwnedAttrs().isEmpty()) deleteObj(object, false);
  }
}

void DtObjectMgr::processResign(DtResignMsg const& message) {
  if (fromSelf(message)) return;
  std::uint64_t const federate = message.federateHandle();
  auto deletes = [](unsigned long action) { return action == 2 || action == 3 || action == 6; };
  QORApi::ResignAction const directive = myFederateMgr->getAutomaticResignDirective();
  bool const ownDirectiveDeletes = directive == QORApi::DELETE_OBJECTS ||
                                   directive == QORApi::DELETE_OBJECTS_THEN_DIVEST ||
                                   directive == QORApi::CANCEL_THEN_DELETE_THEN_DIVEST;
  bool const orphans = ownDirectiveDeletes && deletes(message.resignAction());
  for (unsigned long c = 0; c < fom()->numClasses(); ++c)
    if (DtObjectClassInfo* cls = fom()->classByHandle(c)) cls->removeSubscriptions(federate, this, true);
  static char const theTag[] = "Appears to have been orphaned.";
  ObjectMap const all = allObjects();
  for (auto const& entry : all) {
    if (myRetired) return;
    DtRtiObject* object = entry.second;
    DtAttributeHandleSet const requested = object->requestedByFed(federate, true);
    if (!requested.isEmpty()) object->cancelAllRemoteRequests(requested);
    bool const left = object->ownerHandle() == federate ||
                      (object->ownerHandle() == 0 && objectWasCreatedByFederate(*object, federate));
    // An object whose time-stamped deletion by the resigning federate still waits here for its time is not an
    // orphan: that deletion removes it, with its tag. Nor is one whose attributes this federate still owns:
    // removing it would take those attributes away from their owner (lost data).
    if (orphans && left && !ownedObj(entry.first) && !deletionWaits(entry.first, federate)) {
      // Only a known object is removed with a callback: one held here undiscovered was never announced.
      if (knownObj(entry.first)) callRemove(entry.first, QORApi::VariableLengthData(theTag, sizeof theTag), federate);
      removeObjectAssociations(object);
      deleteObj(object, false);
    } else if (!object->ownedAttrs().isEmpty()) {
      DtAttributeHandleSet const before = object->updateOnAttrs();
      object->removeDiscoveredClass(federate);
      if (attributeRelevanceSwitch()) turnUpdatesOff(*object, before);
    }
  }
}

// ---- ownership messages and transport queries ----------------------------------------------------------------

void DtObjectMgr::sendOwnershipMsg(DtOwnerMsgKind kind, std::uint64_t object, DtAttributeHandleSet const& set,
                                   std::uint64_t federate, QORApi::VariableLengthData const& tag) {
  auto* message = static_cast<DtOwnershipMsg*>(connectMgr()->create(DtOwnershipMsgKind));
  if (!message) return;
  message->setOwnerMsgKind(kind);
  message->setObjHandle(object);
  message->setAttrHandles(set);
  message->setRecipientFederate(federate & 0xFFFF);
  message->setTag(tag);
  if (DtRtiObject const* record = allObj(object)) message->setClassHandle(record->actualClassHandle());
  connectMgr()->sendStampedAndDelete(message, ownershipTransport(), anyAddr());
}

void DtObjectMgr::processOwnership(DtOwnershipMsg const& message) {
  std::uint64_t const sender = message.federateHandle();
  // Every kind acts for or on behalf of its sender: a message that names no federate is not acted on (issue 21).
  if (sender == 0 || sender > 0xFFFF) {
    QORRti::DtWarn("QOR RTI: ignoring an ownership message of kind %u that names no sending federate (%lu).\n",
                   static_cast<unsigned>(message.ownerMsgKind()), static_cast<unsigned long>(sender));
    return;
  }
  // A MOM transfer is completed by its own sender.
  if (fromSelf(message) && message.ownerMsgKind() != DtMomTransfer) return;
  unsigned const kind = static_cast<unsigned>(message.ownerMsgKind());
  std::vector<unsigned long> attributes;
  message.attrHandles(attributes);
  if (kind == DtNotOwned || kind == DtOwnedByRti || kind == DtInformOwner) {
    // Answers to an ownership query: only the asking federate reports them.
    if (message.recipientFederate() != (connectMgr()->fedHandle() & 0xFFFF) || attributes.empty()) return;
    QORApi::ObjectInstanceHandle const object = QORApi::makeObjectInstanceHandle(message.objHandle());
    QORApi::AttributeHandle const attribute = QORApi::makeAttributeHandle(attributes.front());
    if (kind == DtNotOwned)
      deliver()->attributeIsNotOwned(object, attribute);
    else if (kind == DtOwnedByRti)
      deliver()->attributeIsOwnedByRTI(object, attribute);
    else  // The full handle in every build: the one the owner's join returned and a local answer gives.
      deliver()->informAttributeOwnership(object, attribute, QORApi::makeFederateHandle(fullFederateHandle(sender)));
    return;
  }
  if (kind == DtQueryOwner) {
    if (!attributes.empty()) processQueryOwner(message.objHandle(), attributes.front(), sender);
    return;
  }
  if (processTransfer(message)) return;
  if (kind == DtResetOwner) {
    // A federate may name only itself as the new owner: a claim for another federate is not acted on (issue 21).
    if (message.recipientFederate() != (sender & 0xFFFF)) {
      QORRti::DtWarn(
          "QOR RTI: federate %lu named federate %lu as owner of object %lu; only a federate's own claim "
          "is accepted, so the owner is unchanged.\n",
          static_cast<unsigned long>(sender), static_cast<unsigned long>(message.recipientFederate()),
          static_cast<unsigned long>(message.objHandle()));
      return;
    }
    // Every record counts, also one held here for a federate that never discovered the instance.
    resetOwner(sender, message.objHandle());
    return;
  }
  DtRtiObject* object = knownObj(message.objHandle());
  if (!object) return;
  // Never reached in the HLA 1.3 build: it has no such query, and processTransfer reports kind 16 as unknown.
  if (kind == DtQueryAttrTransportType) {
    std::vector<unsigned long> const& handles = attributes;
    DtRtiObject* owned = ownedObj(message.objHandle());
    if (!owned || handles.empty() || !owned->owned(handles.front())) return;
    sendAttrQueryFoundMsg(message.recipientFederate(), message.objHandle(), handles.front(),
                          owned->attrTransport(handles.front()));
  }
}

void DtObjectMgr::sendAttrQueryFoundMsg(std::uint64_t recipient, std::uint64_t object, unsigned long attribute,
                                        unsigned long transport) {
  auto* answer = static_cast<DtQueryTransportMsg*>(connectMgr()->create(DtQueryTransportMsgKind));
  if (!answer) return;
  answer->set(recipient, static_cast<unsigned long>(DtQueryTransportMsg::DtAttributeQuery), object, attribute,
              transport, 0ul);
  connectMgr()->sendStampedAndDelete(answer, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::queryOwnership(std::uint64_t object, std::uint64_t attribute) {
  DtRtiObject* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  if (!record->knownClass() || !record->knownClass()->attrByHandle(attribute)) throw QORApi::AttributeNotDefined(L"");
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(object);
  QORApi::AttributeHandle const handle = QORApi::makeAttributeHandle(attribute);
  if (record->owned(attribute)) {
    deliver()->informAttributeOwnership(instance, handle,
                                        QORApi::makeFederateHandle(fullFederateHandle(connectMgr()->fedHandle())));
  } else if (record->rtiOwned(attribute)) {
    deliver()->attributeIsOwnedByRTI(instance, handle);
  } else if (record->lrcManagedAttrs().isMember(attribute)) {
    // Held, also when this federate divested it unconditionally and nobody took it: answered here, since a query
    // sent on would find no owner to answer it and the federate would wait for ever (issue 21).
    deliver()->attributeIsNotOwned(instance, handle);
  } else {
    DtAttributeHandleSet one;
    one.add(attribute);
    sendOwnershipMsg(DtQueryOwner, object, one, 0, DtRtiMsg::theDefaultTag);
  }
}

void DtObjectMgr::processQueryOwner(std::uint64_t object, std::uint64_t attribute, std::uint64_t federate) {
  DtRtiObject const* record = allObj(object);
  if (!record) return;
  DtOwnerMsgKind kind;
  if (record->owned(attribute))
    kind = DtInformOwner;
  else if (record->rtiOwned(attribute))
    kind = DtOwnedByRti;
  else if (record->lrcManagedAttrs().isMember(attribute))  // also held divested: every query is answered (issue 21)
    kind = DtNotOwned;
  else
    return;
  DtAttributeHandleSet one;
  one.add(attribute);
  sendOwnershipMsg(kind, object, one, federate, DtRtiMsg::theDefaultTag);
}

void DtObjectMgr::queryAttributeTransportationType(std::uint64_t object, std::uint64_t attribute) {
  DtRtiObject* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  if (record->owned(attribute)) {
#if defined(QOR_ENGINE_VALUES_1516E)
    deliver()->reportAttributeTransportationType(
        QORApi::makeObjectInstanceHandle(object), QORApi::makeAttributeHandle(attribute),
        record->attrTransport(attribute) == 1 ? QORApi::RELIABLE : QORApi::BEST_EFFORT);
#endif
    return;
  }
  DtAttributeHandleSet one;
  one.add(attribute);
  sendOwnershipMsg(DtQueryAttrTransportType, object, one, connectMgr()->fedHandle(), DtRtiMsg::theDefaultTag);
}

void DtObjectMgr::processQueryTransport(DtQueryTransportMsg const& message) {
  if (message.recipientFederate() != (connectMgr()->fedHandle() & 0xFFFF)) return;
  // The 1516-2000 API has neither the query nor its reports: the answer has no receiver there.
  [[maybe_unused]] QORApi::TransportationType const type =
      message.transportationType() == 1 ? QORApi::RELIABLE : QORApi::BEST_EFFORT;
  if (message.queryTransportMsgKind() == DtQueryTransportMsg::DtAttributeQuery) {
#if defined(QOR_ENGINE_VALUES_1516E)
    deliver()->reportAttributeTransportationType(QORApi::makeObjectInstanceHandle(message.objHandle()),
                                                 QORApi::makeAttributeHandle(message.handle()), type);
#endif
  } else {
#if defined(QOR_ENGINE_VALUES_1516E)
    deliver()->reportInteractionTransportationType(
        QORApi::makeFederateHandle(fullFederateHandle(message.federateHandle())),
        QORApi::makeInteractionClassHandle(message.handle()), type);
#endif
  }
}

// The answer is the class's current transportation as the named federate sees it: this federate answers at
// once, another through a query it answers with a kind-127 message of the interaction kind.
void DtObjectMgr::queryInteractionTransportationType(unsigned long federate, unsigned long interactionClass) {
  // The interaction manager's refusal, empty text, for either federate: a query about another federate for a
  // class no FOM holds would return as success and never be answered.
  DtInteractionClassInfo* info = fom() ? fom()->interactionByHandle(interactionClass) : nullptr;
  if (!info) throw QORApi::InteractionClassNotDefined(L"");
  unsigned long const me = connectMgr()->fedHandle() & 0xFFFF;
  // A class this federate does not publish is answered with its FOM transportation: the service declares no
  // InteractionClassNotPublished, and the other federates answer such a query the same way.
  if (federate == me) {
#if defined(QOR_ENGINE_VALUES_1516E)
    deliver()->reportInteractionTransportationType(QORApi::makeFederateHandle(fullFederateHandle(federate)),
                                                   QORApi::makeInteractionClassHandle(interactionClass),
                                                   QORApi::makeTransportType(info->transport()));
#endif
    return;
  }
  sendInterQueryMsg(federate, interactionClass, me);
}

void DtObjectMgr::sendInterQueryMsg(std::uint64_t recipient, unsigned long interactionClass, std::uint64_t sender) {
  auto* query = static_cast<DtQueryInterTransportMsg*>(connectMgr()->create(DtQueryInterTransportMsgKind));
  if (!query) return;
  query->set(recipient, interactionClass, sender);
  connectMgr()->sendStampedAndDelete(query, connectMgr()->internalTransportType(), anyAddr());
}

void DtObjectMgr::processQueryInterTransport(DtQueryInterTransportMsg const& message) {
  unsigned long const me = connectMgr()->fedHandle() & 0xFFFF;
  if (message.recipientFederate() != me) return;
  // A class this model lacks has no transportation to answer with (the interaction manager would throw here).
  DtInteractionClassInfo* info = fom() ? fom()->interactionByHandle(message.handle()) : nullptr;
  if (!info) return;
  // Answered also for a class this federate does not publish: a refusal here would leave the asker unanswered.
  sendInterQueryFoundMsg(message.sendingFederate(), 0, message.handle(), static_cast<unsigned long>(info->transport()));
}

// The answering federate travels in the header only: the asker reads it from there.
void DtObjectMgr::sendInterQueryFoundMsg(std::uint64_t recipient, std::uint64_t object, unsigned long interactionClass,
                                         unsigned long transport) {
  auto* answer = static_cast<DtQueryTransportMsg*>(connectMgr()->create(DtQueryTransportMsgKind));
  if (!answer) return;
  answer->set(recipient, static_cast<unsigned long>(DtQueryTransportMsg::DtInteractionQuery), object, interactionClass,
              transport, 0ul);
  connectMgr()->sendStampedAndDelete(answer, connectMgr()->internalTransportType(), anyAddr());
}

#include "fedAmbCallbackQueue1516.h"

#include <QOR/qzutil/qzPrint.h>

#include "connectMgr.h"
#include "fedAmbCallback1516.h"
#include "fedTimeFactory.h"

using namespace rti1516;

DtCallbackQueue::DtCallbackQueue(DtCallbackOwner* federateMgr) : myFederateMgr(federateMgr), myName("HLAcallbackQueue") {
  if (!myFederateMgr) QORRti::DtWarn << "CallbackQueue instantiated with NULL federate manager\n";
}

DtCallbackQueue::~DtCallbackQueue() {}

DtRtiMsg* DtCallbackQueue::popMessage() {
  if (myCallbackMsgs.empty()) return nullptr;
  DtRtiMsg* message = myCallbackMsgs.front().release();
  myCallbackMsgs.pop_front();
  myHeld = myCallbackMsgs.size();
  return message;
}

std::unique_ptr<LogicalTime> DtCallbackQueue::copyTime(LogicalTime const& time) {
  std::unique_ptr<LogicalTime> copy;
  DtConnectionMgr* manager = myFederateMgr ? myFederateMgr->connectMgr() : nullptr;
  DtLogicalTimeFactory* factory = manager ? manager->logicalTimeFactory(0) : nullptr;
  if (factory) {
    copy = factory->makeInitial();
    if (copy) *copy = time;
  }
  return copy;
}

void DtCallbackQueue::queueCallback(DtFedAmbCallbackMsg* message, bool stamp) {
  std::unique_ptr<DtRtiMsg> owned(message);
  message->setSerialNumber(++myCaptured);
  if (stamp && myFederateMgr)
    message->setFedEx(static_cast<int>(static_cast<std::uint32_t>(myFederateMgr->fedExHandle())));
  myCallbackMsgs.push_back(std::move(owned));
  myHeld = myCallbackMsgs.size();
}

void DtCallbackQueue::putBack(DtRtiMsg* message) {
  std::unique_ptr<DtRtiMsg> owned(message);
  if (auto* record = dynamic_cast<DtFedAmbCallbackMsg*>(message)) {
    owned.release();
    queueCallback(record, false);
  }
}

template <typename Record, typename... Args>
bool DtCallbackQueue::capture(Args&&... args) {
  if (!myQueueEnabled) return false;
  queueCallback(new DtFedAmbCallbackMsg(std::make_unique<Record>(std::forward<Args>(args)...)), true);
  return true;
}

// Each callback: dropped without a next ambassador, captured while enabled, else passed on. The record's
// arguments (a copy of the time among them) are made only while capturing.
#define DT_QUEUE_OR_PASS(name, params, args, record, ...)       \
  void DtCallbackQueue::name params {                           \
    FederateAmbassador* next = fedAmb();                        \
    if (!next) return;                                          \
    if (myQueueEnabled && capture<record>(__VA_ARGS__)) return; \
    next->name args;                                            \
  }
#define DT_WSTRING(kind) DtCallbackWithWString<DtFedAmbCall_##kind>
#define DT_VOID(kind) DtFedAmbCallbackVoid<DtFedAmbCall_##kind>
#define DT_OPT_TAG(kind) DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_##kind>
#define DT_OPT_FEDERATE(kind) DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_##kind>

DT_QUEUE_OR_PASS(synchronizationPointRegistrationSucceeded, (std::wstring const& label), (label),
                 DT_WSTRING(synchronizationPointRegistrationSucceeded), label)
DT_QUEUE_OR_PASS(synchronizationPointRegistrationFailed,
                 (std::wstring const& label, SynchronizationFailureReason reason), (label, reason),
                 DtCbSynchronizationPointRegistrationFailed, label, reason)
DT_QUEUE_OR_PASS(announceSynchronizationPoint, (std::wstring const& label, VariableLengthData const& tag),
                 (label, tag), DtCbAnnounceSynchronizationPoint, label, tag)
DT_QUEUE_OR_PASS(federationSynchronized, (std::wstring const& label), (label), DT_WSTRING(federationSynchronized),
                 label)
DT_QUEUE_OR_PASS(initiateFederateSave, (std::wstring const& label), (label), DT_WSTRING(initiateFederateSave), label)
DT_QUEUE_OR_PASS(initiateFederateSave, (std::wstring const& label, LogicalTime const& time), (label, time),
                 DtCbInitiateFederateSaveWithTime, label, myQueueEnabled ? copyTime(time) : nullptr)
DT_QUEUE_OR_PASS(federationSaved, (), (), DT_VOID(federationSaved))
DT_QUEUE_OR_PASS(federationNotSaved, (SaveFailureReason reason), (reason), DtCbFederationNotSaved, reason)
DT_QUEUE_OR_PASS(federationSaveStatusResponse, (FederateHandleSaveStatusPairVector const& list), (list),
                 DtCbFederationSaveStatusResponse, list)
DT_QUEUE_OR_PASS(requestFederationRestoreSucceeded, (std::wstring const& label), (label),
                 DT_WSTRING(requestFederationRestoreSucceeded), label)
DT_QUEUE_OR_PASS(requestFederationRestoreFailed, (std::wstring const& label), (label),
                 DT_WSTRING(requestFederationRestoreFailed), label)
DT_QUEUE_OR_PASS(federationRestoreBegun, (), (), DT_VOID(federationRestoreBegun))
DT_QUEUE_OR_PASS(initiateFederateRestore, (std::wstring const& label, FederateHandle handle), (label, handle),
                 DtCbInitiateFederateRestore, label, handle)
DT_QUEUE_OR_PASS(federationRestored, (), (), DT_VOID(federationRestored))
DT_QUEUE_OR_PASS(federationNotRestored, (RestoreFailureReason reason), (reason), DtCbFederationNotRestored, reason)
DT_QUEUE_OR_PASS(federationRestoreStatusResponse, (FederateHandleRestoreStatusPairVector const& list), (list),
                 DtCbFederationRestoreStatusResponse, list)
DT_QUEUE_OR_PASS(startRegistrationForObjectClass, (ObjectClassHandle theClass), (theClass),
                 DtCallbackWithObjectClass<DtFedAmbCall_startRegistrationForObjectClass>, theClass)
DT_QUEUE_OR_PASS(stopRegistrationForObjectClass, (ObjectClassHandle theClass), (theClass),
                 DtCallbackWithObjectClass<DtFedAmbCall_stopRegistrationForObjectClass>, theClass)
DT_QUEUE_OR_PASS(turnInteractionsOn, (InteractionClassHandle handle), (handle),
                 DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOn>, handle)
DT_QUEUE_OR_PASS(turnInteractionsOff, (InteractionClassHandle handle), (handle),
                 DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOff>, handle)
DT_QUEUE_OR_PASS(objectInstanceNameReservationSucceeded, (std::wstring const& name), (name),
                 DT_WSTRING(objectInstanceNameReservationSucceeded), name)
DT_QUEUE_OR_PASS(objectInstanceNameReservationFailed, (std::wstring const& name), (name),
                 DT_WSTRING(objectInstanceNameReservationFailed), name)
DT_QUEUE_OR_PASS(discoverObjectInstance, (ObjectInstanceHandle object, ObjectClassHandle cls, std::wstring const& name),
                 (object, cls, name), DtCbDiscoverObjectInstance, object, cls, name)

// The time is copied only when the callback is captured: a forwarded callback passes the caller's own.
#define DT_TIME_COPY myQueueEnabled ? copyTime(time) : nullptr

DT_QUEUE_OR_PASS(reflectAttributeValues,
                 (ObjectInstanceHandle object, AttributeHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type),
                 (object, values, tag, sent, type), DtCbReflectAttributeValues, object, values, tag, sent, type)
DT_QUEUE_OR_PASS(reflectAttributeValues,
                 (ObjectInstanceHandle object, AttributeHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, RegionHandleSet const& regions),
                 (object, values, tag, sent, type, regions), DtCbReflectAttributeValues, object, values, tag, sent,
                 type, regions)
DT_QUEUE_OR_PASS(reflectAttributeValues,
                 (ObjectInstanceHandle object, AttributeHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, LogicalTime const& time, OrderType received),
                 (object, values, tag, sent, type, time, received), DtCbReflectAttributeValues, object, values, tag,
                 sent, type, DT_TIME_COPY, received)
DT_QUEUE_OR_PASS(reflectAttributeValues,
                 (ObjectInstanceHandle object, AttributeHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, LogicalTime const& time, OrderType received,
                  RegionHandleSet const& regions),
                 (object, values, tag, sent, type, time, received, regions), DtCbReflectAttributeValues, object,
                 values, tag, sent, type, DT_TIME_COPY, received, regions)
DT_QUEUE_OR_PASS(reflectAttributeValues,
                 (ObjectInstanceHandle object, AttributeHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, LogicalTime const& time, OrderType received,
                  MessageRetractionHandle retraction),
                 (object, values, tag, sent, type, time, received, retraction), DtCbReflectAttributeValues, object,
                 values, tag, sent, type, DT_TIME_COPY, received, retraction)
DT_QUEUE_OR_PASS(reflectAttributeValues,
                 (ObjectInstanceHandle object, AttributeHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, LogicalTime const& time, OrderType received,
                  MessageRetractionHandle retraction, RegionHandleSet const& regions),
                 (object, values, tag, sent, type, time, received, retraction, regions), DtCbReflectAttributeValues,
                 object, values, tag, sent, type, DT_TIME_COPY, received, retraction, regions)

DT_QUEUE_OR_PASS(receiveInteraction,
                 (InteractionClassHandle cls, ParameterHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type),
                 (cls, values, tag, sent, type), DtCbReceiveInteraction, cls, values, tag, sent, type)
DT_QUEUE_OR_PASS(receiveInteraction,
                 (InteractionClassHandle cls, ParameterHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, RegionHandleSet const& regions),
                 (cls, values, tag, sent, type, regions), DtCbReceiveInteraction, cls, values, tag, sent, type,
                 regions)
DT_QUEUE_OR_PASS(receiveInteraction,
                 (InteractionClassHandle cls, ParameterHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, LogicalTime const& time, OrderType received),
                 (cls, values, tag, sent, type, time, received), DtCbReceiveInteraction, cls, values, tag, sent, type,
                 DT_TIME_COPY, received)
DT_QUEUE_OR_PASS(receiveInteraction,
                 (InteractionClassHandle cls, ParameterHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, LogicalTime const& time, OrderType received,
                  RegionHandleSet const& regions),
                 (cls, values, tag, sent, type, time, received, regions), DtCbReceiveInteraction, cls, values, tag,
                 sent, type, DT_TIME_COPY, received, regions)
DT_QUEUE_OR_PASS(receiveInteraction,
                 (InteractionClassHandle cls, ParameterHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, LogicalTime const& time, OrderType received,
                  MessageRetractionHandle retraction),
                 (cls, values, tag, sent, type, time, received, retraction), DtCbReceiveInteraction, cls, values, tag,
                 sent, type, DT_TIME_COPY, received, retraction)
DT_QUEUE_OR_PASS(receiveInteraction,
                 (InteractionClassHandle cls, ParameterHandleValueMap const& values, VariableLengthData const& tag,
                  OrderType sent, TransportationType type, LogicalTime const& time, OrderType received,
                  MessageRetractionHandle retraction, RegionHandleSet const& regions),
                 (cls, values, tag, sent, type, time, received, retraction, regions), DtCbReceiveInteraction, cls,
                 values, tag, sent, type, DT_TIME_COPY, received, retraction, regions)

DT_QUEUE_OR_PASS(removeObjectInstance, (ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent),
                 (object, tag, sent), DtCbRemoveObjectInstance, object, tag, sent)
DT_QUEUE_OR_PASS(removeObjectInstance,
                 (ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent, LogicalTime const& time,
                  OrderType received),
                 (object, tag, sent, time, received), DtCbRemoveObjectInstance, object, tag, sent, DT_TIME_COPY,
                 received)
DT_QUEUE_OR_PASS(removeObjectInstance,
                 (ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent, LogicalTime const& time,
                  OrderType received, MessageRetractionHandle retraction),
                 (object, tag, sent, time, received, retraction), DtCbRemoveObjectInstance, object, tag, sent,
                 DT_TIME_COPY, received, retraction)

DT_QUEUE_OR_PASS(attributesInScope, (ObjectInstanceHandle object, AttributeHandleSet const& attributes),
                 (object, attributes), DT_OPT_TAG(attributesInScope), object, attributes)
DT_QUEUE_OR_PASS(attributesOutOfScope, (ObjectInstanceHandle object, AttributeHandleSet const& attributes),
                 (object, attributes), DT_OPT_TAG(attributesOutOfScope), object, attributes)
DT_QUEUE_OR_PASS(provideAttributeValueUpdate,
                 (ObjectInstanceHandle object, AttributeHandleSet const& attributes, VariableLengthData const& tag),
                 (object, attributes, tag), DT_OPT_TAG(provideAttributeValueUpdate), object, attributes, tag)
DT_QUEUE_OR_PASS(turnUpdatesOnForObjectInstance, (ObjectInstanceHandle object, AttributeHandleSet const& attributes),
                 (object, attributes), DT_OPT_TAG(turnUpdatesOnForObjectInstance), object, attributes)
DT_QUEUE_OR_PASS(turnUpdatesOffForObjectInstance, (ObjectInstanceHandle object, AttributeHandleSet const& attributes),
                 (object, attributes), DT_OPT_TAG(turnUpdatesOffForObjectInstance), object, attributes)
DT_QUEUE_OR_PASS(requestAttributeOwnershipAssumption,
                 (ObjectInstanceHandle object, AttributeHandleSet const& attributes, VariableLengthData const& tag),
                 (object, attributes, tag), DT_OPT_TAG(requestAttributeOwnershipAssumption), object, attributes, tag)
DT_QUEUE_OR_PASS(requestDivestitureConfirmation, (ObjectInstanceHandle object, AttributeHandleSet const& attributes),
                 (object, attributes), DT_OPT_TAG(requestDivestitureConfirmation), object, attributes)
DT_QUEUE_OR_PASS(attributeOwnershipAcquisitionNotification,
                 (ObjectInstanceHandle object, AttributeHandleSet const& attributes, VariableLengthData const& tag),
                 (object, attributes, tag), DT_OPT_TAG(attributeOwnershipAcquisitionNotification), object, attributes,
                 tag)
DT_QUEUE_OR_PASS(attributeOwnershipUnavailable, (ObjectInstanceHandle object, AttributeHandleSet const& attributes),
                 (object, attributes), DT_OPT_TAG(attributeOwnershipUnavailable), object, attributes)
DT_QUEUE_OR_PASS(requestAttributeOwnershipRelease,
                 (ObjectInstanceHandle object, AttributeHandleSet const& attributes, VariableLengthData const& tag),
                 (object, attributes, tag), DT_OPT_TAG(requestAttributeOwnershipRelease), object, attributes, tag)
DT_QUEUE_OR_PASS(confirmAttributeOwnershipAcquisitionCancellation,
                 (ObjectInstanceHandle object, AttributeHandleSet const& attributes), (object, attributes),
                 DT_OPT_TAG(confirmAttributeOwnershipAcquisitionCancellation), object, attributes)
DT_QUEUE_OR_PASS(informAttributeOwnership,
                 (ObjectInstanceHandle object, AttributeHandle attribute, FederateHandle owner),
                 (object, attribute, owner), DT_OPT_FEDERATE(informAttributeOwnership), object, attribute, owner)
DT_QUEUE_OR_PASS(attributeIsNotOwned, (ObjectInstanceHandle object, AttributeHandle attribute), (object, attribute),
                 DT_OPT_FEDERATE(attributeIsNotOwned), object, attribute)
DT_QUEUE_OR_PASS(attributeIsOwnedByRTI, (ObjectInstanceHandle object, AttributeHandle attribute),
                 (object, attribute), DT_OPT_FEDERATE(attributeIsOwnedByRTI), object, attribute)
DT_QUEUE_OR_PASS(timeRegulationEnabled, (LogicalTime const& time), (time),
                 DtCallbackWithTime<DtFedAmbCall_timeRegulationEnabled>, DT_TIME_COPY)
DT_QUEUE_OR_PASS(timeConstrainedEnabled, (LogicalTime const& time), (time),
                 DtCallbackWithTime<DtFedAmbCall_timeConstrainedEnabled>, DT_TIME_COPY)
DT_QUEUE_OR_PASS(timeAdvanceGrant, (LogicalTime const& time), (time),
                 DtCallbackWithTime<DtFedAmbCall_timeAdvanceGrant>, DT_TIME_COPY)
DT_QUEUE_OR_PASS(requestRetraction, (MessageRetractionHandle handle), (handle), DtCbRequestRetraction, handle)

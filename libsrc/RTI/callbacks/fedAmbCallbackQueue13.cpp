#include "fedAmbCallbackQueue13.h"

#include <QOR/qzutil/qzPrint.h>

#include <cstdint>

#include "connectMgr.h"
#include "fedAmbCallback13.h"
#include "fedMgr.h"
#include "fedTimeFactory.h"

DtCallbackQueue13::DtCallbackQueue13(DtFederateMgr* federateMgr) : myFederateMgr(federateMgr), myName("HLAcallbackQueue") {
  if (!myFederateMgr) QORRti::DtWarn << "CallbackQueue instantiated with NULL federate manager\n";
}

DtCallbackQueue13::~DtCallbackQueue13() {}

DtRtiMsg* DtCallbackQueue13::popMessage() {
  if (myCallbackMsgs.empty()) return nullptr;
  DtRtiMsg* message = myCallbackMsgs.front().release();
  myCallbackMsgs.pop_front();
  return message;
}

// Only while the current federation execution has its time factory: the copy is then a new zero time of the
// federate's own time class, from its time library, given the value.
std::unique_ptr<RTI::FedTime> DtCallbackQueue13::copyTime(RTI::FedTime const& time) {
  std::unique_ptr<RTI::FedTime> copy;
  DtConnectionMgr* manager = myFederateMgr ? myFederateMgr->connectMgr() : nullptr;
  DtLogicalTimeFactory* factory = manager ? manager->logicalTimeFactory(0) : nullptr;
  if (factory) {
    copy.reset(RTI::FedTimeFactory::makeZero());
    if (copy) *copy = time;
  }
  return copy;
}

void DtCallbackQueue13::queueCallback(DtFedAmbCallbackMsg13* message, bool stamp) {
  std::unique_ptr<DtRtiMsg> owned(message);
  if (stamp && myFederateMgr)
    message->setFedEx(static_cast<int>(static_cast<std::uint32_t>(myFederateMgr->fedExHandle())));
  myCallbackMsgs.push_back(std::move(owned));
}

template <typename Record, typename... Args>
bool DtCallbackQueue13::capture(Args&&... args) {
  if (!myQueueEnabled) return false;
  queueCallback(new DtFedAmbCallbackMsg13(std::make_unique<Record>(std::forward<Args>(args)...)), true);
  return true;
}

// Each callback: dropped without a next ambassador, captured while enabled, else passed on with the very
// arguments given.
#define DT_QUEUE_OR_PASS(name, params, args, record, ...) \
  void DtCallbackQueue13::name params {                     \
    RTI::FederateAmbassador* next = fedAmb();             \
    if (!next) return;                                    \
    if (capture<record>(__VA_ARGS__)) return;             \
    next->name args;                                      \
  }
#define DT_STRING(kind) DtCallbackWithString13<DtFedAmbCall13_##kind>
#define DT_VOID(kind) DtFedAmbCallbackVoid13<DtFedAmbCall13_##kind>
#define DT_OPT_TAG(kind) DtCallbackWithObjectAttributesOptTag13<DtFedAmbCall13_##kind>
#define DT_OPT_FEDERATE(kind) DtCallbackWithObjectAttributeOptFederate13<DtFedAmbCall13_##kind>
#define DT_TIMED(kind) DtCallbackWithTime13<DtFedAmbCall13_##kind>
// The time is copied only when the callback is captured: a forwarded callback passes the caller's own.
#define DT_TIME_COPY myQueueEnabled ? copyTime(time) : nullptr

DT_QUEUE_OR_PASS(synchronizationPointRegistrationSucceeded, (char const* label), (label),
                 DT_STRING(synchronizationPointRegistrationSucceeded), label)
DT_QUEUE_OR_PASS(synchronizationPointRegistrationFailed, (char const* label), (label),
                 DT_STRING(synchronizationPointRegistrationFailed), label)
DT_QUEUE_OR_PASS(announceSynchronizationPoint, (char const* label, char const* tag), (label, tag),
                 DtCallbackWithTwoStrings13<DtFedAmbCall13_announceSynchronizationPoint>, label, tag)
DT_QUEUE_OR_PASS(federationSynchronized, (char const* label), (label), DT_STRING(federationSynchronized), label)
DT_QUEUE_OR_PASS(initiateFederateSave, (char const* label), (label), DT_STRING(initiateFederateSave), label)
DT_QUEUE_OR_PASS(federationSaved, (), (), DT_VOID(federationSaved))
DT_QUEUE_OR_PASS(federationNotSaved, (), (), DT_VOID(federationNotSaved))
DT_QUEUE_OR_PASS(requestFederationRestoreSucceeded, (char const* label), (label),
                 DT_STRING(requestFederationRestoreSucceeded), label)
DT_QUEUE_OR_PASS(requestFederationRestoreFailed, (char const* label, char const* reason), (label, reason),
                 DtCallbackWithTwoStrings13<DtFedAmbCall13_requestFederationRestoreFailed>, label, reason)
DT_QUEUE_OR_PASS(federationRestoreBegun, (), (), DT_VOID(federationRestoreBegun))
DT_QUEUE_OR_PASS(initiateFederateRestore, (char const* label, RTI::FederateHandle handle), (label, handle),
                 DtCbInitiateFederateRestore13, label, handle)
DT_QUEUE_OR_PASS(federationRestored, (), (), DT_VOID(federationRestored))
DT_QUEUE_OR_PASS(federationNotRestored, (), (), DT_VOID(federationNotRestored))
DT_QUEUE_OR_PASS(startRegistrationForObjectClass, (RTI::ObjectClassHandle theClass), (theClass),
                 DtCallbackWithObjectClass13<DtFedAmbCall13_startRegistrationForObjectClass>, theClass)
DT_QUEUE_OR_PASS(stopRegistrationForObjectClass, (RTI::ObjectClassHandle theClass), (theClass),
                 DtCallbackWithObjectClass13<DtFedAmbCall13_stopRegistrationForObjectClass>, theClass)
DT_QUEUE_OR_PASS(turnInteractionsOn, (RTI::InteractionClassHandle handle), (handle),
                 DtCallbackWithInteractionClass13<DtFedAmbCall13_turnInteractionsOn>, handle)
DT_QUEUE_OR_PASS(turnInteractionsOff, (RTI::InteractionClassHandle handle), (handle),
                 DtCallbackWithInteractionClass13<DtFedAmbCall13_turnInteractionsOff>, handle)
DT_QUEUE_OR_PASS(discoverObjectInstance, (RTI::ObjectHandle object, RTI::ObjectClassHandle cls, char const* name),
                 (object, cls, name), DtCbDiscoverObjectInstance13, object, cls, name)
DT_QUEUE_OR_PASS(reflectAttributeValues,
                 (RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values, RTI::FedTime const& time,
                  char const* tag, RTI::EventRetractionHandle retraction),
                 (object, values, time, tag, retraction), DtCbReflectAttributeValues13, object, values, DT_TIME_COPY,
                 tag, retraction)
DT_QUEUE_OR_PASS(reflectAttributeValues,
                 (RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values, char const* tag),
                 (object, values, tag), DtCbReflectAttributeValues13, object, values, tag)
DT_QUEUE_OR_PASS(receiveInteraction,
                 (RTI::InteractionClassHandle cls, RTI::ParameterHandleValuePairSet const& values,
                  RTI::FedTime const& time, char const* tag, RTI::EventRetractionHandle retraction),
                 (cls, values, time, tag, retraction), DtCbReceiveInteraction13, cls, values, DT_TIME_COPY, tag,
                 retraction)
DT_QUEUE_OR_PASS(receiveInteraction,
                 (RTI::InteractionClassHandle cls, RTI::ParameterHandleValuePairSet const& values, char const* tag),
                 (cls, values, tag), DtCbReceiveInteraction13, cls, values, tag)
DT_QUEUE_OR_PASS(removeObjectInstance,
                 (RTI::ObjectHandle object, RTI::FedTime const& time, char const* tag,
                  RTI::EventRetractionHandle retraction),
                 (object, time, tag, retraction), DtCbRemoveObjectInstance13, object, DT_TIME_COPY, tag, retraction)
DT_QUEUE_OR_PASS(removeObjectInstance, (RTI::ObjectHandle object, char const* tag), (object, tag),
                 DtCbRemoveObjectInstance13, object, tag)

#define DT_QUEUE_SET(name, tagged)                                                                          \
  DT_QUEUE_OR_PASS(name, (RTI::ObjectHandle object, RTI::AttributeHandleSet const& attributes), (object, attributes), \
                   DT_OPT_TAG(name), object, attributes)
DT_QUEUE_SET(attributesInScope, false)
DT_QUEUE_SET(attributesOutOfScope, false)
DT_QUEUE_SET(provideAttributeValueUpdate, false)
DT_QUEUE_SET(turnUpdatesOnForObjectInstance, false)
DT_QUEUE_SET(turnUpdatesOffForObjectInstance, false)
DT_QUEUE_OR_PASS(requestAttributeOwnershipAssumption,
                 (RTI::ObjectHandle object, RTI::AttributeHandleSet const& attributes, char const* tag),
                 (object, attributes, tag), DT_OPT_TAG(requestAttributeOwnershipAssumption), object, attributes, tag)
DT_QUEUE_SET(attributeOwnershipDivestitureNotification, false)
DT_QUEUE_SET(attributeOwnershipAcquisitionNotification, false)
DT_QUEUE_SET(attributeOwnershipUnavailable, false)
DT_QUEUE_OR_PASS(requestAttributeOwnershipRelease,
                 (RTI::ObjectHandle object, RTI::AttributeHandleSet const& attributes, char const* tag),
                 (object, attributes, tag), DT_OPT_TAG(requestAttributeOwnershipRelease), object, attributes, tag)
DT_QUEUE_SET(confirmAttributeOwnershipAcquisitionCancellation, false)
#undef DT_QUEUE_SET

DT_QUEUE_OR_PASS(informAttributeOwnership,
                 (RTI::ObjectHandle object, RTI::AttributeHandle attribute, RTI::FederateHandle owner),
                 (object, attribute, owner), DT_OPT_FEDERATE(informAttributeOwnership), object, attribute, owner)
DT_QUEUE_OR_PASS(attributeIsNotOwned, (RTI::ObjectHandle object, RTI::AttributeHandle attribute), (object, attribute),
                 DT_OPT_FEDERATE(attributeIsNotOwned), object, attribute)
DT_QUEUE_OR_PASS(attributeOwnedByRTI, (RTI::ObjectHandle object, RTI::AttributeHandle attribute), (object, attribute),
                 DT_OPT_FEDERATE(attributeOwnedByRTI), object, attribute)
DT_QUEUE_OR_PASS(timeRegulationEnabled, (RTI::FedTime const& time), (time), DT_TIMED(timeRegulationEnabled),
                 DT_TIME_COPY)
DT_QUEUE_OR_PASS(timeConstrainedEnabled, (RTI::FedTime const& time), (time), DT_TIMED(timeConstrainedEnabled),
                 DT_TIME_COPY)
DT_QUEUE_OR_PASS(timeAdvanceGrant, (RTI::FedTime const& time), (time), DT_TIMED(timeAdvanceGrant), DT_TIME_COPY)
DT_QUEUE_OR_PASS(requestRetraction, (RTI::EventRetractionHandle retraction), (retraction), DtCbRequestRetraction13,
                 retraction)

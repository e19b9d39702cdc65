#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>

#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "momWrapper.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"
#include "testManager.h"

using namespace rti1516;

using Arguments = std::vector<DtMomArgument>;

namespace {

constexpr DtServiceGroup theFederation = 0, theObject = 2;

}  // namespace

// ---- federation management ----------------------------------------------------------------------------------

void DtMomWrapper::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                          SynchronizationFailureReason reason) {
  relay(
      "synchronizationPointRegistrationFailed", theFederation,
      [&](FederateAmbassador* next) { next->synchronizationPointRegistrationFailed(label, reason); }, label, reason);
}

void DtMomWrapper::federationSynchronized(std::wstring const& label) {
  relay(
      "federationSynchronized", theFederation, [&](FederateAmbassador* next) { next->federationSynchronized(label); },
      label);
}

void DtMomWrapper::initiateFederateRestore(std::wstring const& label, FederateHandle handle) {
  relay(
      "initiateFederateRestore", theFederation,
      [&](FederateAmbassador* next) { next->initiateFederateRestore(label, handle); }, label, handle);
}

void DtMomWrapper::federationRestoreStatusResponse(FederateHandleRestoreStatusPairVector const& statuses) {
  relay(
      "federationRestoreStatusResponse", theFederation,
      [&](FederateAmbassador* next) { next->federationRestoreStatusResponse(statuses); }, statuses);
}

// ---- discovery, reflection, interactions and removal --------------------------------------------------------
//
// The 1516-2000 reports of these callbacks give every argument in its plain form, at any verbose level.

void DtMomWrapper::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                          std::wstring const& name) {
  countDiscovered();
  relay(
      "discoverObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->discoverObjectInstance(object, cls, name); }, object, cls, name);
}

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport) {
  relay(
      "reflectAttributeValues", theObject,
      [&](FederateAmbassador* next) { next->reflectAttributeValues(object, values, tag, sent, transport); }, object,
      values, tag, sent, transport);
}

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          RegionHandleSet const& regions) {
  relay(
      "reflectAttributeValues", theObject,
      [&](FederateAmbassador* next) { next->reflectAttributeValues(object, values, tag, sent, transport, regions); },
      object, values, tag, sent, transport, regions);
}

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          LogicalTime const& time, OrderType received) {
  relay(
      "reflectAttributeValues", theObject,
      [&](FederateAmbassador* next) {
        next->reflectAttributeValues(object, values, tag, sent, transport, time, received);
      },
      object, values, tag, sent, transport, time, received);
}

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          LogicalTime const& time, OrderType received, RegionHandleSet const& regions) {
  relay(
      "reflectAttributeValues", theObject,
      [&](FederateAmbassador* next) {
        next->reflectAttributeValues(object, values, tag, sent, transport, time, received, regions);
      },
      object, values, tag, sent, transport, time, received, regions);
}

// This overload has always been reported with a blank after its name; managers that read the reports know it so.
void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          LogicalTime const& time, OrderType received,
                                          MessageRetractionHandle retraction) {
  relay(
      "reflectAttributeValues ", theObject,
      [&](FederateAmbassador* next) {
        next->reflectAttributeValues(object, values, tag, sent, transport, time, received, retraction);
      },
      object, values, tag, sent, transport, time, received, retraction);
}

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          LogicalTime const& time, OrderType received,
                                          MessageRetractionHandle retraction, RegionHandleSet const& regions) {
  relay(
      "reflectAttributeValues", theObject,
      [&](FederateAmbassador* next) {
        next->reflectAttributeValues(object, values, tag, sent, transport, time, received, retraction, regions);
      },
      object, values, tag, sent, transport, time, received, retraction, regions);
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport) {
  relay(
      "receiveInteraction", theObject,
      [&](FederateAmbassador* next) { next->receiveInteraction(cls, values, tag, sent, transport); }, cls, values, tag,
      sent, transport);
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      RegionHandleSet const& regions) {
  relay(
      "receiveInteraction", theObject,
      [&](FederateAmbassador* next) { next->receiveInteraction(cls, values, tag, sent, transport, regions); }, cls,
      values, tag, sent, transport, regions);
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      LogicalTime const& time, OrderType received) {
  relay(
      "receiveInteraction", theObject,
      [&](FederateAmbassador* next) { next->receiveInteraction(cls, values, tag, sent, transport, time, received); },
      cls, values, tag, sent, transport, time, received);
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      LogicalTime const& time, OrderType received, RegionHandleSet const& regions) {
  relay(
      "receiveInteraction", theObject,
      [&](FederateAmbassador* next) {
        next->receiveInteraction(cls, values, tag, sent, transport, time, received, regions);
      },
      cls, values, tag, sent, transport, time, received, regions);
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      LogicalTime const& time, OrderType received, MessageRetractionHandle retraction) {
  relay(
      "receiveInteraction", theObject,
      [&](FederateAmbassador* next) {
        next->receiveInteraction(cls, values, tag, sent, transport, time, received, retraction);
      },
      cls, values, tag, sent, transport, time, received, retraction);
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      LogicalTime const& time, OrderType received, MessageRetractionHandle retraction,
                                      RegionHandleSet const& regions) {
  relay(
      "receiveInteraction", theObject,
      [&](FederateAmbassador* next) {
        next->receiveInteraction(cls, values, tag, sent, transport, time, received, retraction, regions);
      },
      cls, values, tag, sent, transport, time, received, retraction, regions);
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent) {
  countRemoved();
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->removeObjectInstance(object, tag, sent); }, object, tag, sent);
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                        LogicalTime const& time, OrderType received) {
  countRemoved();
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->removeObjectInstance(object, tag, sent, time, received); }, object, tag,
      sent, time, received);
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                        LogicalTime const& time, OrderType received,
                                        MessageRetractionHandle retraction) {
  countRemoved();
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->removeObjectInstance(object, tag, sent, time, received, retraction); },
      object, tag, sent, time, received, retraction);
}

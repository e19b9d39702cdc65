#include "fedAmbCallback13.h"

#include <QOR/qzutil/qzExceptions.h>

#include <string>

namespace {

char const* const theKindNames[] = {
    "synchronizationPointRegistrationSucceeded",
    "synchronizationPointRegistrationFailed",
    "announceSynchronizationPoint",
    "federationSynchronized",
    "initiateFederateSave",
    "federationSaved",
    "federationNotSaved",
    "requestFederationRestoreSucceeded",
    "requestFederationRestoreFailed",
    "federationRestoreBegun",
    "initiateFederateRestore",
    "federationRestored",
    "federationNotRestored",
    "startRegistrationForObjectClass",
    "stopRegistrationForObjectClass",
    "turnInteractionsOn",
    "turnInteractionsOff",
    "discoverObjectInstance",
    "reflectAttributeValues",
    "reflectAttributeValuesT",
    "receiveInteraction",
    "receiveInteractionT",
    "removeObjectInstance",
    "removeObjectInstanceT",
    "attributesInScope",
    "attributesOutOfScope",
    "provideAttributeValueUpdate",
    "turnUpdatesOnForObjectInstance",
    "turnUpdatesOffForObjectInstance",
    "requestAttributeOwnershipAssumption",
    "attributeOwnershipDivestitureNotification",
    "attributeOwnershipAcquisitionNotification",
    "attributeOwnershipUnavailable",
    "requestAttributeOwnershipRelease",
    "confirmAttributeOwnershipAcquisitionCancellation",
    "informAttributeOwnership",
    "attributeIsNotOwned",
    "attributeOwnedByRTI",
    "timeRegulationEnabled",
    "timeConstrainedEnabled",
    "timeAdvanceGrant",
    "requestRetraction",
    "invalid",
};
static_assert(sizeof theKindNames / sizeof theKindNames[0] == DtFedAmbCall_invalid + 1, "one name per kind");

char const* textOf(QORRti::DtString const& text) { return text.isEmpty() ? "" : text.c_str(); }

// Index by index, reading the size again each time: length, then value, then handle, as the set offers them.
template <typename Owned, typename Set>
void copyPairs(Owned& copy, Set const& set) {
  for (RTI::ULong i = 0; i < set.size(); ++i) {
    RTI::ULong const length = set.getValueLength(i);
    RTI::ULong ignored = 0;
    char const* value = set.getValuePointer(i, ignored);
    RTI::Handle const handle = set.getHandle(i);
    copy->add(handle, value, length);
  }
}

}  // namespace

char const* callbackKindToString(DtFedAmbCallKind kind) {
  if (kind < DtFedAmbCall_synchronizationPointRegistrationSucceeded || kind > DtFedAmbCall_invalid)
    return "UnknownCallbackKind";
  return theKindNames[kind];
}

DtFedAmbCallback::~DtFedAmbCallback() {}

DtOwnedAttributeSet DtCopyAttributeSet(RTI::AttributeHandleSet const& set) {
  DtOwnedAttributeSet copy(RTI::AttributeHandleSetFactory::create(set.size()));
  for (RTI::ULong i = 0; i < set.size(); ++i) copy->add(set.getHandle(i));
  return copy;
}

DtOwnedAttributeValues DtCopyAttributeValues(RTI::AttributeHandleValuePairSet const& set) {
  DtOwnedAttributeValues copy(RTI::AttributeSetFactory::create(set.size()));
  copyPairs(copy, set);
  return copy;
}

DtOwnedParameterValues DtCopyParameterValues(RTI::ParameterHandleValuePairSet const& set) {
  DtOwnedParameterValues copy(RTI::ParameterSetFactory::create(set.size()));
  copyPairs(copy, set);
  return copy;
}

void DtThrowMissingTime(char const* callback) {
  DT_THROW(QORRti::DtException, (std::string("Error evoking callback ") + callback + ": time is NULL!").c_str());
}

DtCbInitiateFederateRestore::DtCbInitiateFederateRestore(char const* label, unsigned int federate)
    : DtFedAmbCallback(DtFedAmbCall_initiateFederateRestore), myLabel(label ? label : ""), myFederate(federate) {}

DtCbInitiateFederateRestore::~DtCbInitiateFederateRestore() {}

void DtCbInitiateFederateRestore::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (ambassador) ambassador->initiateFederateRestore(textOf(myLabel), myFederate);
}

DtCbDiscoverObjectInstance::DtCbDiscoverObjectInstance(unsigned int object, unsigned int objectClass,
                                                       char const* name)
    : DtFedAmbCallback(DtFedAmbCall_discoverObjectInstance),
      myObject(object),
      myClass(objectClass),
      myName(name ? name : "") {}

DtCbDiscoverObjectInstance::~DtCbDiscoverObjectInstance() {}

void DtCbDiscoverObjectInstance::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (ambassador) ambassador->discoverObjectInstance(myObject, myClass, textOf(myName));
}

DtCbReflectAttributeValues::DtCbReflectAttributeValues(unsigned int object,
                                                       RTI::AttributeHandleValuePairSet const& values,
                                                       char const* tag)
    : DtFedAmbCallback(DtFedAmbCall_reflectAttributeValues),
      myObject(object),
      myValues(DtCopyAttributeValues(values)),
      myTag(tag ? tag : "") {}

DtCbReflectAttributeValues::DtCbReflectAttributeValues(unsigned int object,
                                                       RTI::AttributeHandleValuePairSet const& values,
                                                       DtOwnedTime time, char const* tag,
                                                       RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback(DtFedAmbCall_reflectAttributeValuesT),
      myObject(object),
      myValues(DtCopyAttributeValues(values)),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {}

DtCbReflectAttributeValues::~DtCbReflectAttributeValues() {}

void DtCbReflectAttributeValues::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if (callbackKind() == DtFedAmbCall_reflectAttributeValues) {
    ambassador->reflectAttributeValues(myObject, *myValues, textOf(myTag));
    return;
  }
  if (!myTime) DtThrowMissingTime("reflectAttributeValues");
  ambassador->reflectAttributeValues(myObject, *myValues, *myTime, textOf(myTag), myRetraction);
}

DtCbReceiveInteraction::DtCbReceiveInteraction(unsigned int interaction,
                                               RTI::ParameterHandleValuePairSet const& values, char const* tag)
    : DtFedAmbCallback(DtFedAmbCall_receiveInteraction),
      myInteraction(interaction),
      myValues(DtCopyParameterValues(values)),
      myTag(tag ? tag : "") {}

DtCbReceiveInteraction::DtCbReceiveInteraction(unsigned int interaction,
                                               RTI::ParameterHandleValuePairSet const& values, DtOwnedTime time,
                                               char const* tag, RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback(DtFedAmbCall_receiveInteractionT),
      myInteraction(interaction),
      myValues(DtCopyParameterValues(values)),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {}

DtCbReceiveInteraction::~DtCbReceiveInteraction() {}

void DtCbReceiveInteraction::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if (callbackKind() == DtFedAmbCall_receiveInteraction) {
    ambassador->receiveInteraction(myInteraction, *myValues, textOf(myTag));
    return;
  }
  if (!myTime) DtThrowMissingTime("receiveInteraction");
  ambassador->receiveInteraction(myInteraction, *myValues, *myTime, textOf(myTag), myRetraction);
}

DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(unsigned int object, char const* tag)
    : DtFedAmbCallback(DtFedAmbCall_removeObjectInstance), myObject(object), myTag(tag ? tag : "") {}

DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(unsigned int object, DtOwnedTime time, char const* tag,
                                                   RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback(DtFedAmbCall_removeObjectInstanceT),
      myObject(object),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {}

DtCbRemoveObjectInstance::~DtCbRemoveObjectInstance() {}

void DtCbRemoveObjectInstance::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if (callbackKind() == DtFedAmbCall_removeObjectInstance) {
    ambassador->removeObjectInstance(myObject, textOf(myTag));
    return;
  }
  if (!myTime) DtThrowMissingTime("removeObjectInstance");
  ambassador->removeObjectInstance(myObject, *myTime, textOf(myTag), myRetraction);
}

DtCbRequestRetraction::DtCbRequestRetraction(RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback(DtFedAmbCall_requestRetraction), myRetraction(retraction) {}

DtCbRequestRetraction::~DtCbRequestRetraction() {}

void DtCbRequestRetraction::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (ambassador) ambassador->requestRetraction(myRetraction);
}

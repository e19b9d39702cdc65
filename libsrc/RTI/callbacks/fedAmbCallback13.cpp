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
static_assert(sizeof theKindNames / sizeof theKindNames[0] == DtFedAmbCall13_invalid + 1, "one name per kind");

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

char const* callbackKindToString(DtFedAmbCallKind13 kind) {
  if (kind < DtFedAmbCall13_synchronizationPointRegistrationSucceeded || kind > DtFedAmbCall13_invalid)
    return "UnknownCallbackKind";
  return theKindNames[kind];
}

DtFedAmbCallback13::~DtFedAmbCallback13() {}

DtOwnedAttributeSet13 DtCopyAttributeSet(RTI::AttributeHandleSet const& set) {
  DtOwnedAttributeSet13 copy(RTI::AttributeHandleSetFactory::create(set.size()));
  for (RTI::ULong i = 0; i < set.size(); ++i) copy->add(set.getHandle(i));
  return copy;
}

DtOwnedAttributeValues13 DtCopyAttributeValues(RTI::AttributeHandleValuePairSet const& set) {
  DtOwnedAttributeValues13 copy(RTI::AttributeSetFactory::create(set.size()));
  copyPairs(copy, set);
  return copy;
}

DtOwnedParameterValues13 DtCopyParameterValues(RTI::ParameterHandleValuePairSet const& set) {
  DtOwnedParameterValues13 copy(RTI::ParameterSetFactory::create(set.size()));
  copyPairs(copy, set);
  return copy;
}

void DtThrowMissingTime(char const* callback) {
  DT_THROW(QORRti::DtException, (std::string("Error evoking callback ") + callback + ": time is NULL!").c_str());
}

DtCbInitiateFederateRestore13::DtCbInitiateFederateRestore13(char const* label, unsigned int federate)
    : DtFedAmbCallback13(DtFedAmbCall13_initiateFederateRestore), myLabel(label ? label : ""), myFederate(federate) {}

DtCbInitiateFederateRestore13::~DtCbInitiateFederateRestore13() {}

void DtCbInitiateFederateRestore13::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (ambassador) ambassador->initiateFederateRestore(textOf(myLabel), myFederate);
}

DtCbDiscoverObjectInstance13::DtCbDiscoverObjectInstance13(unsigned int object, unsigned int objectClass,
                                                       char const* name)
    : DtFedAmbCallback13(DtFedAmbCall13_discoverObjectInstance),
      myObject(object),
      myClass(objectClass),
      myName(name ? name : "") {}

DtCbDiscoverObjectInstance13::~DtCbDiscoverObjectInstance13() {}

void DtCbDiscoverObjectInstance13::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (ambassador) ambassador->discoverObjectInstance(myObject, myClass, textOf(myName));
}

DtCbReflectAttributeValues13::DtCbReflectAttributeValues13(unsigned int object,
                                                       RTI::AttributeHandleValuePairSet const& values,
                                                       char const* tag)
    : DtFedAmbCallback13(DtFedAmbCall13_reflectAttributeValues),
      myObject(object),
      myValues(DtCopyAttributeValues(values)),
      myTag(tag ? tag : "") {}

DtCbReflectAttributeValues13::DtCbReflectAttributeValues13(unsigned int object,
                                                       RTI::AttributeHandleValuePairSet const& values,
                                                       DtOwnedTime13 time, char const* tag,
                                                       RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback13(DtFedAmbCall13_reflectAttributeValuesT),
      myObject(object),
      myValues(DtCopyAttributeValues(values)),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {}

DtCbReflectAttributeValues13::~DtCbReflectAttributeValues13() {}

void DtCbReflectAttributeValues13::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if (callbackKind() == DtFedAmbCall13_reflectAttributeValues) {
    ambassador->reflectAttributeValues(myObject, *myValues, textOf(myTag));
    return;
  }
  if (!myTime) DtThrowMissingTime("reflectAttributeValues");
  ambassador->reflectAttributeValues(myObject, *myValues, *myTime, textOf(myTag), myRetraction);
}

DtCbReceiveInteraction13::DtCbReceiveInteraction13(unsigned int interaction,
                                               RTI::ParameterHandleValuePairSet const& values, char const* tag)
    : DtFedAmbCallback13(DtFedAmbCall13_receiveInteraction),
      myInteraction(interaction),
      myValues(DtCopyParameterValues(values)),
      myTag(tag ? tag : "") {}

DtCbReceiveInteraction13::DtCbReceiveInteraction13(unsigned int interaction,
                                               RTI::ParameterHandleValuePairSet const& values, DtOwnedTime13 time,
                                               char const* tag, RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback13(DtFedAmbCall13_receiveInteractionT),
      myInteraction(interaction),
      myValues(DtCopyParameterValues(values)),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {}

DtCbReceiveInteraction13::~DtCbReceiveInteraction13() {}

void DtCbReceiveInteraction13::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if (callbackKind() == DtFedAmbCall13_receiveInteraction) {
    ambassador->receiveInteraction(myInteraction, *myValues, textOf(myTag));
    return;
  }
  if (!myTime) DtThrowMissingTime("receiveInteraction");
  ambassador->receiveInteraction(myInteraction, *myValues, *myTime, textOf(myTag), myRetraction);
}

DtCbRemoveObjectInstance13::DtCbRemoveObjectInstance13(unsigned int object, char const* tag)
    : DtFedAmbCallback13(DtFedAmbCall13_removeObjectInstance), myObject(object), myTag(tag ? tag : "") {}

DtCbRemoveObjectInstance13::DtCbRemoveObjectInstance13(unsigned int object, DtOwnedTime13 time, char const* tag,
                                                   RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback13(DtFedAmbCall13_removeObjectInstanceT),
      myObject(object),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {}

DtCbRemoveObjectInstance13::~DtCbRemoveObjectInstance13() {}

void DtCbRemoveObjectInstance13::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if (callbackKind() == DtFedAmbCall13_removeObjectInstance) {
    ambassador->removeObjectInstance(myObject, textOf(myTag));
    return;
  }
  if (!myTime) DtThrowMissingTime("removeObjectInstance");
  ambassador->removeObjectInstance(myObject, *myTime, textOf(myTag), myRetraction);
}

DtCbRequestRetraction13::DtCbRequestRetraction13(RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback13(DtFedAmbCall13_requestRetraction), myRetraction(retraction) {}

DtCbRequestRetraction13::~DtCbRequestRetraction13() {}

void DtCbRequestRetraction13::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (ambassador) ambassador->requestRetraction(myRetraction);
}

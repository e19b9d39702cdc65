#pragma once

// Every callback of the HLA 1.3 RTI::FederateAmbassador, in its declaration order, as
// X(name, (parameter list), (argument list)). The links of the callback chain that forward, record or print
// every callback expand this list instead of writing the 42 callbacks by hand.

#include <RTI.hh>

// clang-format off
#define DT_FEDAMB_CALLBACK_LIST_13(X) \
  X(synchronizationPointRegistrationSucceeded, (char const* label), (label)) \
  X(synchronizationPointRegistrationFailed, (char const* label), (label)) \
  X(announceSynchronizationPoint, (char const* label, char const* tag), (label, tag)) \
  X(federationSynchronized, (char const* label), (label)) \
  X(initiateFederateSave, (char const* label), (label)) \
  X(federationSaved, (), ()) \
  X(federationNotSaved, (), ()) \
  X(requestFederationRestoreSucceeded, (char const* label), (label)) \
  X(requestFederationRestoreFailed, (char const* label, char const* reason), (label, reason)) \
  X(federationRestoreBegun, (), ()) \
  X(initiateFederateRestore, (char const* label, RTI::FederateHandle handle), (label, handle)) \
  X(federationRestored, (), ()) \
  X(federationNotRestored, (), ()) \
  X(startRegistrationForObjectClass, (RTI::ObjectClassHandle theClass), (theClass)) \
  X(stopRegistrationForObjectClass, (RTI::ObjectClassHandle theClass), (theClass)) \
  X(turnInteractionsOn, (RTI::InteractionClassHandle theHandle), (theHandle)) \
  X(turnInteractionsOff, (RTI::InteractionClassHandle theHandle), (theHandle)) \
  X(discoverObjectInstance, (RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, char const* theObjectName), (theObject, theObjectClass, theObjectName)) \
  X(reflectAttributeValues, (RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& theAttributes, RTI::FedTime const& theTime, char const* theTag, RTI::EventRetractionHandle theHandle), (theObject, theAttributes, theTime, theTag, theHandle)) \
  X(reflectAttributeValues, (RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& theAttributes, char const* theTag), (theObject, theAttributes, theTag)) \
  X(receiveInteraction, (RTI::InteractionClassHandle theInteraction, RTI::ParameterHandleValuePairSet const& theParameters, RTI::FedTime const& theTime, char const* theTag, RTI::EventRetractionHandle theHandle), (theInteraction, theParameters, theTime, theTag, theHandle)) \
  X(receiveInteraction, (RTI::InteractionClassHandle theInteraction, RTI::ParameterHandleValuePairSet const& theParameters, char const* theTag), (theInteraction, theParameters, theTag)) \
  X(removeObjectInstance, (RTI::ObjectHandle theObject, RTI::FedTime const& theTime, char const* theTag, RTI::EventRetractionHandle theHandle), (theObject, theTime, theTag, theHandle)) \
  X(removeObjectInstance, (RTI::ObjectHandle theObject, char const* theTag), (theObject, theTag)) \
  X(attributesInScope, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(attributesOutOfScope, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(provideAttributeValueUpdate, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(turnUpdatesOnForObjectInstance, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(turnUpdatesOffForObjectInstance, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(requestAttributeOwnershipAssumption, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& offeredAttributes, char const* theTag), (theObject, offeredAttributes, theTag)) \
  X(attributeOwnershipDivestitureNotification, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& releasedAttributes), (theObject, releasedAttributes)) \
  X(attributeOwnershipAcquisitionNotification, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& securedAttributes), (theObject, securedAttributes)) \
  X(attributeOwnershipUnavailable, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(requestAttributeOwnershipRelease, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& candidateAttributes, char const* theTag), (theObject, candidateAttributes, theTag)) \
  X(confirmAttributeOwnershipAcquisitionCancellation, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(informAttributeOwnership, (RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute, RTI::FederateHandle theOwner), (theObject, theAttribute, theOwner)) \
  X(attributeIsNotOwned, (RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute), (theObject, theAttribute)) \
  X(attributeOwnedByRTI, (RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute), (theObject, theAttribute)) \
  X(timeRegulationEnabled, (RTI::FedTime const& theFederateTime), (theFederateTime)) \
  X(timeConstrainedEnabled, (RTI::FedTime const& theFederateTime), (theFederateTime)) \
  X(timeAdvanceGrant, (RTI::FedTime const& theTime), (theTime)) \
  X(requestRetraction, (RTI::EventRetractionHandle theHandle), (theHandle))
// clang-format on

#pragma once

// Every callback of rti1516::FederateAmbassador, in the standard's declaration order, as
// X(name, (parameter list), (argument list)). Wrappers that forward, record or print every callback
// expand this list instead of writing the 56 callbacks by hand.

#include <RTI/FederateAmbassador.h>

// clang-format off
#define DT_FEDAMB_CALLBACKS_1516(X) \
  X(synchronizationPointRegistrationSucceeded, (std::wstring const& label), (label)) \
  X(synchronizationPointRegistrationFailed, (std::wstring const& label, rti1516::SynchronizationFailureReason reason), (label, reason)) \
  X(announceSynchronizationPoint, (std::wstring const& label, rti1516::VariableLengthData const& theUserSuppliedTag), (label, theUserSuppliedTag)) \
  X(federationSynchronized, (std::wstring const& label), (label)) \
  X(initiateFederateSave, (std::wstring const& label), (label)) \
  X(initiateFederateSave, (std::wstring const& label, rti1516::LogicalTime const& theTime), (label, theTime)) \
  X(federationSaved, (), ()) \
  X(federationNotSaved, (rti1516::SaveFailureReason theSaveFailureReason), (theSaveFailureReason)) \
  X(federationSaveStatusResponse, (rti1516::FederateHandleSaveStatusPairVector const& theFederateStatusVector), (theFederateStatusVector)) \
  X(requestFederationRestoreSucceeded, (std::wstring const& label), (label)) \
  X(requestFederationRestoreFailed, (std::wstring const& label), (label)) \
  X(federationRestoreBegun, (), ()) \
  X(initiateFederateRestore, (std::wstring const& label, rti1516::FederateHandle handle), (label, handle)) \
  X(federationRestored, (), ()) \
  X(federationNotRestored, (rti1516::RestoreFailureReason theRestoreFailureReason), (theRestoreFailureReason)) \
  X(federationRestoreStatusResponse, (rti1516::FederateHandleRestoreStatusPairVector const& theFederateStatusVector), (theFederateStatusVector)) \
  X(startRegistrationForObjectClass, (rti1516::ObjectClassHandle theClass), (theClass)) \
  X(stopRegistrationForObjectClass, (rti1516::ObjectClassHandle theClass), (theClass)) \
  X(turnInteractionsOn, (rti1516::InteractionClassHandle theHandle), (theHandle)) \
  X(turnInteractionsOff, (rti1516::InteractionClassHandle theHandle), (theHandle)) \
  X(objectInstanceNameReservationSucceeded, (std::wstring const& theObjectInstanceName), (theObjectInstanceName)) \
  X(objectInstanceNameReservationFailed, (std::wstring const& theObjectInstanceName), (theObjectInstanceName)) \
  X(discoverObjectInstance, (rti1516::ObjectInstanceHandle theObject, rti1516::ObjectClassHandle theObjectClass, std::wstring const& theObjectInstanceName), (theObject, theObjectClass, theObjectInstanceName)) \
  X(reflectAttributeValues, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theAttributeValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType)) \
  X(reflectAttributeValues, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theAttributeValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::RegionHandleSet const& theSentRegionHandleSet), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theSentRegionHandleSet)) \
  X(reflectAttributeValues, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theAttributeValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder)) \
  X(reflectAttributeValues, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theAttributeValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder, rti1516::RegionHandleSet const& theSentRegionHandleSet), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theSentRegionHandleSet)) \
  X(reflectAttributeValues, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theAttributeValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theHandle)) \
  X(reflectAttributeValues, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theAttributeValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle, rti1516::RegionHandleSet const& theSentRegionHandleSet), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theHandle, theSentRegionHandleSet)) \
  X(receiveInteraction, (rti1516::InteractionClassHandle theInteraction, rti1516::ParameterHandleValueMap const& theParameterValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType)) \
  X(receiveInteraction, (rti1516::InteractionClassHandle theInteraction, rti1516::ParameterHandleValueMap const& theParameterValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::RegionHandleSet const& theSentRegionHandleSet), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theSentRegionHandleSet)) \
  X(receiveInteraction, (rti1516::InteractionClassHandle theInteraction, rti1516::ParameterHandleValueMap const& theParameterValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder)) \
  X(receiveInteraction, (rti1516::InteractionClassHandle theInteraction, rti1516::ParameterHandleValueMap const& theParameterValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder, rti1516::RegionHandleSet const& theSentRegionHandleSet), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theSentRegionHandleSet)) \
  X(receiveInteraction, (rti1516::InteractionClassHandle theInteraction, rti1516::ParameterHandleValueMap const& theParameterValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theHandle)) \
  X(receiveInteraction, (rti1516::InteractionClassHandle theInteraction, rti1516::ParameterHandleValueMap const& theParameterValues, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle, rti1516::RegionHandleSet const& theSentRegionHandleSet), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theHandle, theSentRegionHandleSet)) \
  X(removeObjectInstance, (rti1516::ObjectInstanceHandle theObject, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder), (theObject, theUserSuppliedTag, sentOrder)) \
  X(removeObjectInstance, (rti1516::ObjectInstanceHandle theObject, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder), (theObject, theUserSuppliedTag, sentOrder, theTime, receivedOrder)) \
  X(removeObjectInstance, (rti1516::ObjectInstanceHandle theObject, rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle), (theObject, theUserSuppliedTag, sentOrder, theTime, receivedOrder, theHandle)) \
  X(attributesInScope, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(attributesOutOfScope, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(provideAttributeValueUpdate, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes, rti1516::VariableLengthData const& theUserSuppliedTag), (theObject, theAttributes, theUserSuppliedTag)) \
  X(turnUpdatesOnForObjectInstance, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(turnUpdatesOffForObjectInstance, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(requestAttributeOwnershipAssumption, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& offeredAttributes, rti1516::VariableLengthData const& theUserSuppliedTag), (theObject, offeredAttributes, theUserSuppliedTag)) \
  X(requestDivestitureConfirmation, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& releasedAttributes), (theObject, releasedAttributes)) \
  X(attributeOwnershipAcquisitionNotification, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& securedAttributes, rti1516::VariableLengthData const& theUserSuppliedTag), (theObject, securedAttributes, theUserSuppliedTag)) \
  X(attributeOwnershipUnavailable, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(requestAttributeOwnershipRelease, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& candidateAttributes, rti1516::VariableLengthData const& theUserSuppliedTag), (theObject, candidateAttributes, theUserSuppliedTag)) \
  X(confirmAttributeOwnershipAcquisitionCancellation, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(informAttributeOwnership, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandle theAttribute, rti1516::FederateHandle theOwner), (theObject, theAttribute, theOwner)) \
  X(attributeIsNotOwned, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandle theAttribute), (theObject, theAttribute)) \
  X(attributeIsOwnedByRTI, (rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandle theAttribute), (theObject, theAttribute)) \
  X(timeRegulationEnabled, (rti1516::LogicalTime const& theFederateTime), (theFederateTime)) \
  X(timeConstrainedEnabled, (rti1516::LogicalTime const& theFederateTime), (theFederateTime)) \
  X(timeAdvanceGrant, (rti1516::LogicalTime const& theTime), (theTime)) \
  X(requestRetraction, (rti1516::MessageRetractionHandle theHandle), (theHandle))
// clang-format on

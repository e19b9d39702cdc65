#pragma once

// Every callback of rti1516e::FederateAmbassador, in the standard's declaration order, as
// X(name, (parameter list), (argument list)). Wrappers that forward, record or print every callback
// expand this list instead of writing sixty near-identical functions by hand.

#include <RTI/FederateAmbassador.h>

// clang-format off
#define DT_FEDAMB_CALLBACKS_1516E(X) \
  X(connectionLost, (std::wstring const& faultDescription), (faultDescription)) \
  X(reportFederationExecutions, (rti1516e::FederationExecutionInformationVector const& theFederationExecutionInformationList), (theFederationExecutionInformationList)) \
  X(synchronizationPointRegistrationSucceeded, (std::wstring const& label), (label)) \
  X(synchronizationPointRegistrationFailed, (std::wstring const& label, rti1516e::SynchronizationPointFailureReason reason), (label, reason)) \
  X(announceSynchronizationPoint, (std::wstring const& label, rti1516e::VariableLengthData const& theUserSuppliedTag), (label, theUserSuppliedTag)) \
  X(federationSynchronized, (std::wstring const& label, rti1516e::FederateHandleSet const& failedToSyncSet), (label, failedToSyncSet)) \
  X(initiateFederateSave, (std::wstring const& label), (label)) \
  X(initiateFederateSave, (std::wstring const& label, rti1516e::LogicalTime const& theTime), (label, theTime)) \
  X(federationSaved, (), ()) \
  X(federationNotSaved, (rti1516e::SaveFailureReason theSaveFailureReason), (theSaveFailureReason)) \
  X(federationSaveStatusResponse, (rti1516e::FederateHandleSaveStatusPairVector const& theFederateStatusVector), (theFederateStatusVector)) \
  X(requestFederationRestoreSucceeded, (std::wstring const& label), (label)) \
  X(requestFederationRestoreFailed, (std::wstring const& label), (label)) \
  X(federationRestoreBegun, (), ()) \
  X(initiateFederateRestore, (std::wstring const& label, std::wstring const& federateName, rti1516e::FederateHandle handle), (label, federateName, handle)) \
  X(federationRestored, (), ()) \
  X(federationNotRestored, (rti1516e::RestoreFailureReason theRestoreFailureReason), (theRestoreFailureReason)) \
  X(federationRestoreStatusResponse, (rti1516e::FederateRestoreStatusVector const& theFederateRestoreStatusVector), (theFederateRestoreStatusVector)) \
  X(startRegistrationForObjectClass, (rti1516e::ObjectClassHandle theClass), (theClass)) \
  X(stopRegistrationForObjectClass, (rti1516e::ObjectClassHandle theClass), (theClass)) \
  X(turnInteractionsOn, (rti1516e::InteractionClassHandle theHandle), (theHandle)) \
  X(turnInteractionsOff, (rti1516e::InteractionClassHandle theHandle), (theHandle)) \
  X(objectInstanceNameReservationSucceeded, (std::wstring const& theObjectInstanceName), (theObjectInstanceName)) \
  X(objectInstanceNameReservationFailed, (std::wstring const& theObjectInstanceName), (theObjectInstanceName)) \
  X(multipleObjectInstanceNameReservationSucceeded, (std::set<std::wstring> const& theObjectInstanceNames), (theObjectInstanceNames)) \
  X(multipleObjectInstanceNameReservationFailed, (std::set<std::wstring> const& theObjectInstanceNames), (theObjectInstanceNames)) \
  X(discoverObjectInstance, (rti1516e::ObjectInstanceHandle theObject, rti1516e::ObjectClassHandle theObjectClass, std::wstring const& theObjectInstanceName), (theObject, theObjectClass, theObjectInstanceName)) \
  X(discoverObjectInstance, (rti1516e::ObjectInstanceHandle theObject, rti1516e::ObjectClassHandle theObjectClass, std::wstring const& theObjectInstanceName, rti1516e::FederateHandle producingFederate), (theObject, theObjectClass, theObjectInstanceName, producingFederate)) \
  X(reflectAttributeValues, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleValueMap const& theAttributeValues, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::TransportationType theType, rti1516e::SupplementalReflectInfo theReflectInfo), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theReflectInfo)) \
  X(reflectAttributeValues, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleValueMap const& theAttributeValues, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::TransportationType theType, rti1516e::LogicalTime const& theTime, rti1516e::OrderType receivedOrder, rti1516e::SupplementalReflectInfo theReflectInfo), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theReflectInfo)) \
  X(reflectAttributeValues, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleValueMap const& theAttributeValues, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::TransportationType theType, rti1516e::LogicalTime const& theTime, rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle theHandle, rti1516e::SupplementalReflectInfo theReflectInfo), (theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theHandle, theReflectInfo)) \
  X(receiveInteraction, (rti1516e::InteractionClassHandle theInteraction, rti1516e::ParameterHandleValueMap const& theParameterValues, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::TransportationType theType, rti1516e::SupplementalReceiveInfo theReceiveInfo), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theReceiveInfo)) \
  X(receiveInteraction, (rti1516e::InteractionClassHandle theInteraction, rti1516e::ParameterHandleValueMap const& theParameterValues, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::TransportationType theType, rti1516e::LogicalTime const& theTime, rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo theReceiveInfo), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theReceiveInfo)) \
  X(receiveInteraction, (rti1516e::InteractionClassHandle theInteraction, rti1516e::ParameterHandleValueMap const& theParameterValues, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::TransportationType theType, rti1516e::LogicalTime const& theTime, rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle theHandle, rti1516e::SupplementalReceiveInfo theReceiveInfo), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theHandle, theReceiveInfo)) \
  X(removeObjectInstance, (rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::SupplementalRemoveInfo theRemoveInfo), (theObject, theUserSuppliedTag, sentOrder, theRemoveInfo)) \
  X(removeObjectInstance, (rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& theTime, rti1516e::OrderType receivedOrder, rti1516e::SupplementalRemoveInfo theRemoveInfo), (theObject, theUserSuppliedTag, sentOrder, theTime, receivedOrder, theRemoveInfo)) \
  X(removeObjectInstance, (rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& theTime, rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle theHandle, rti1516e::SupplementalRemoveInfo theRemoveInfo), (theObject, theUserSuppliedTag, sentOrder, theTime, receivedOrder, theHandle, theRemoveInfo)) \
  X(attributesInScope, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(attributesOutOfScope, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(provideAttributeValueUpdate, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes, rti1516e::VariableLengthData const& theUserSuppliedTag), (theObject, theAttributes, theUserSuppliedTag)) \
  X(turnUpdatesOnForObjectInstance, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(turnUpdatesOnForObjectInstance, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes, std::wstring const& updateRateDesignator), (theObject, theAttributes, updateRateDesignator)) \
  X(turnUpdatesOffForObjectInstance, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(confirmAttributeTransportationTypeChange, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet theAttributes, rti1516e::TransportationType theTransportation), (theObject, theAttributes, theTransportation)) \
  X(reportAttributeTransportationType, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandle theAttribute, rti1516e::TransportationType theTransportation), (theObject, theAttribute, theTransportation)) \
  X(confirmInteractionTransportationTypeChange, (rti1516e::InteractionClassHandle theInteraction, rti1516e::TransportationType theTransportation), (theInteraction, theTransportation)) \
  X(reportInteractionTransportationType, (rti1516e::FederateHandle federateHandle, rti1516e::InteractionClassHandle theInteraction, rti1516e::TransportationType theTransportation), (federateHandle, theInteraction, theTransportation)) \
  X(requestAttributeOwnershipAssumption, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& offeredAttributes, rti1516e::VariableLengthData const& theUserSuppliedTag), (theObject, offeredAttributes, theUserSuppliedTag)) \
  X(requestDivestitureConfirmation, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& releasedAttributes), (theObject, releasedAttributes)) \
  X(attributeOwnershipAcquisitionNotification, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& securedAttributes, rti1516e::VariableLengthData const& theUserSuppliedTag), (theObject, securedAttributes, theUserSuppliedTag)) \
  X(attributeOwnershipUnavailable, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(requestAttributeOwnershipRelease, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& candidateAttributes, rti1516e::VariableLengthData const& theUserSuppliedTag), (theObject, candidateAttributes, theUserSuppliedTag)) \
  X(confirmAttributeOwnershipAcquisitionCancellation, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes), (theObject, theAttributes)) \
  X(informAttributeOwnership, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandle theAttribute, rti1516e::FederateHandle theOwner), (theObject, theAttribute, theOwner)) \
  X(attributeIsNotOwned, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandle theAttribute), (theObject, theAttribute)) \
  X(attributeIsOwnedByRTI, (rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandle theAttribute), (theObject, theAttribute)) \
  X(timeRegulationEnabled, (rti1516e::LogicalTime const& theFederateTime), (theFederateTime)) \
  X(timeConstrainedEnabled, (rti1516e::LogicalTime const& theFederateTime), (theFederateTime)) \
  X(timeAdvanceGrant, (rti1516e::LogicalTime const& theTime), (theTime)) \
  X(requestRetraction, (rti1516e::MessageRetractionHandle theHandle), (theHandle))
// clang-format on

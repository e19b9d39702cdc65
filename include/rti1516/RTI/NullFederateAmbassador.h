/*
 * Supplies empty bodies for the RTI's callbacks so that a federate can override a few and still be
 * a concrete class. An instance is passed to joinFederationExecution by reference, so it has to
 * outlive the membership. Callbacks are delivered while the federate evokes them, and several
 * expect a service call in answer, which an empty body does not make. The override keyword makes a
 * signature that drifts from FederateAmbassador a compile error here.
 */
#pragma once

#include <RTI/FederateAmbassador.h>
#include <RTI/SpecificConfig.h>

namespace rti1516 {

// Every callback does nothing; a federate derives from it to implement only those it needs.
class RTI_EXPORT NullFederateAmbassador : public FederateAmbassador {
 public:
  NullFederateAmbassador() {}
  ~NullFederateAmbassador() override {}

  // One of this pair reports the outcome of registerFederationSynchronizationPoint.
  void synchronizationPointRegistrationSucceeded(std::wstring const&) override {}
  void synchronizationPointRegistrationFailed(std::wstring const&, SynchronizationFailureReason) override {}
  // The federation is synchronized on a label only after the federates concerned call
  // synchronizationPointAchieved, so leaving this empty holds the others up unless the call is
  // made elsewhere.
  void announceSynchronizationPoint(std::wstring const&, VariableLengthData const&) override {}
  void federationSynchronized(std::wstring const&) override {}
  // The answer to either form is federateSaveBegun, then federateSaveComplete or
  // federateSaveNotComplete. Overriding just one form in a derived class hides the other name
  // there, though a call through the base still reaches the empty body.
  void initiateFederateSave(std::wstring const&) override {}
  void initiateFederateSave(std::wstring const&, LogicalTime const&) override {}
  void federationSaved() override {}
  void federationNotSaved(SaveFailureReason) override {}
  void federationSaveStatusResponse(FederateHandleSaveStatusPairVector const&) override {}
  void requestFederationRestoreSucceeded(std::wstring const&) override {}
  void requestFederationRestoreFailed(std::wstring const&) override {}
  void federationRestoreBegun() override {}
  // Answered with federateRestoreComplete or federateRestoreNotComplete. The handle is the
  // federate's own in the restored state and can differ from the one it got on joining.
  void initiateFederateRestore(std::wstring const&, FederateHandle) override {}
  void federationRestored() override {}
  void federationNotRestored(RestoreFailureReason) override {}
  void federationRestoreStatusResponse(FederateHandleRestoreStatusPairVector const&) override {}
  void startRegistrationForObjectClass(ObjectClassHandle) override {}
  void stopRegistrationForObjectClass(ObjectClassHandle) override {}
  void turnInteractionsOn(InteractionClassHandle) override {}
  void turnInteractionsOff(InteractionClassHandle) override {}
  void objectInstanceNameReservationSucceeded(std::wstring const&) override {}
  void objectInstanceNameReservationFailed(std::wstring const&) override {}
  // Later callbacks name the object only by this instance handle, so a federate that needs its
  // class or name should record them here.
  void discoverObjectInstance(ObjectInstanceHandle, ObjectClassHandle, std::wstring const&) override {}
  // The overloads differ in whether they carry a time, a retraction handle and regions. An update
  // arrives through just one of them, so a federate that overrides a single form drops the updates
  // delivered through the rest.
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType) override {}
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, RegionHandleSet const&) override {}
  // The first OrderType is the order the message was sent in, the second the order it was received
  // in. They can differ, as when a timestamped update reaches a federate that is not time
  // constrained.
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, LogicalTime const&, OrderType) override {}
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, LogicalTime const&, OrderType,
                              RegionHandleSet const&) override {}
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, LogicalTime const&, OrderType,
                              MessageRetractionHandle) override {}
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, LogicalTime const&, OrderType, MessageRetractionHandle,
                              RegionHandleSet const&) override {}
  // Same pattern of forms as reflectAttributeValues, with parameters in place of attributes.
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType) override {}
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, RegionHandleSet const&) override {}
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, LogicalTime const&, OrderType) override {}
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, LogicalTime const&, OrderType, RegionHandleSet const&) override {}
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, LogicalTime const&, OrderType, MessageRetractionHandle) override {}
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, LogicalTime const&, OrderType, MessageRetractionHandle,
                          RegionHandleSet const&) override {}
  void removeObjectInstance(ObjectInstanceHandle, VariableLengthData const&, OrderType) override {}
  void removeObjectInstance(ObjectInstanceHandle, VariableLengthData const&, OrderType, LogicalTime const&,
                            OrderType) override {}
  // The retraction handle is the one a later requestRetraction names, so keep it if the removal
  // may have to be undone.
  void removeObjectInstance(ObjectInstanceHandle, VariableLengthData const&, OrderType, LogicalTime const&, OrderType,
                            MessageRetractionHandle) override {}
  void attributesInScope(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  void attributesOutOfScope(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  // Asks the owner for current values; the usual answer is updateAttributeValues.
  void provideAttributeValueUpdate(ObjectInstanceHandle, AttributeHandleSet const&,
                                   VariableLengthData const&) override {}
  void turnUpdatesOnForObjectInstance(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  void turnUpdatesOffForObjectInstance(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  void requestAttributeOwnershipAssumption(ObjectInstanceHandle, AttributeHandleSet const&,
                                           VariableLengthData const&) override {}
  // A negotiated divestiture stays open until the federate calls confirmDivestiture.
  void requestDivestitureConfirmation(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  void attributeOwnershipAcquisitionNotification(ObjectInstanceHandle, AttributeHandleSet const&,
                                                 VariableLengthData const&) override {}
  void attributeOwnershipUnavailable(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  void requestAttributeOwnershipRelease(ObjectInstanceHandle, AttributeHandleSet const&,
                                        VariableLengthData const&) override {}
  void confirmAttributeOwnershipAcquisitionCancellation(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  void informAttributeOwnership(ObjectInstanceHandle, AttributeHandle, FederateHandle) override {}
  void attributeIsNotOwned(ObjectInstanceHandle, AttributeHandle) override {}
  void attributeIsOwnedByRTI(ObjectInstanceHandle, AttributeHandle) override {}
  void timeRegulationEnabled(LogicalTime const&) override {}
  void timeConstrainedEnabled(LogicalTime const&) override {}
  // Ends the advancing state begun by an advance request; until it arrives, another request throws
  // InTimeAdvancingState.
  void timeAdvanceGrant(LogicalTime const&) override {}
  void requestRetraction(MessageRetractionHandle) override {}
};

}  // namespace rti1516

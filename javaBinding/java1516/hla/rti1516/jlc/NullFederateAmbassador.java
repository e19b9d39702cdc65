package hla.rti1516.jlc;

import hla.rti1516.*;

/** A federate ambassador that ignores every callback; federates override the ones they need. */
public class NullFederateAmbassador implements FederateAmbassador {
  public NullFederateAmbassador() {}

  @Override
  public void synchronizationPointRegistrationSucceeded(String label) throws FederateInternalError {}

  @Override
  public void synchronizationPointRegistrationFailed(String label, SynchronizationPointFailureReason reason)
      throws FederateInternalError {}

  @Override
  public void announceSynchronizationPoint(String label, byte[] tag) throws FederateInternalError {}

  @Override
  public void federationSynchronized(String label) throws FederateInternalError {}

  @Override
  public void initiateFederateSave(String label) throws UnableToPerformSave, FederateInternalError {}

  @Override
  public void initiateFederateSave(String label, LogicalTime time)
      throws InvalidLogicalTime, UnableToPerformSave, FederateInternalError {}

  @Override
  public void federationSaved() throws FederateInternalError {}

  @Override
  public void federationNotSaved(SaveFailureReason reason) throws FederateInternalError {}

  @Override
  public void federationSaveStatusResponse(FederateHandleSaveStatusPair[] response) throws FederateInternalError {}

  @Override
  public void requestFederationRestoreSucceeded(String label) throws FederateInternalError {}

  @Override
  public void requestFederationRestoreFailed(String label) throws FederateInternalError {}

  @Override
  public void federationRestoreBegun() throws FederateInternalError {}

  @Override
  public void initiateFederateRestore(String label, FederateHandle federateHandle)
      throws SpecifiedSaveLabelDoesNotExist, CouldNotInitiateRestore, FederateInternalError {}

  @Override
  public void federationRestored() throws FederateInternalError {}

  @Override
  public void federationNotRestored(RestoreFailureReason reason) throws FederateInternalError {}

  @Override
  public void federationRestoreStatusResponse(FederateHandleRestoreStatusPair[] response)
      throws FederateInternalError {}

  @Override
  public void startRegistrationForObjectClass(ObjectClassHandle theClass)
      throws ObjectClassNotPublished, FederateInternalError {}

  @Override
  public void stopRegistrationForObjectClass(ObjectClassHandle theClass)
      throws ObjectClassNotPublished, FederateInternalError {}

  @Override
  public void turnInteractionsOn(InteractionClassHandle theHandle)
      throws InteractionClassNotPublished, FederateInternalError {}

  @Override
  public void turnInteractionsOff(InteractionClassHandle theHandle)
      throws InteractionClassNotPublished, FederateInternalError {}

  @Override
  public void objectInstanceNameReservationSucceeded(String objectName) throws UnknownName, FederateInternalError {}

  @Override
  public void objectInstanceNameReservationFailed(String objectName) throws UnknownName, FederateInternalError {}

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
      String objectName) throws CouldNotDiscover, ObjectClassNotRecognized, FederateInternalError {}

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError {}

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, RegionHandleSet sentRegions)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError {}

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError {}

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, RegionHandleSet sentRegions)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError {}

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, MessageRetractionHandle retractionHandle)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, InvalidLogicalTime,
      FederateInternalError {}

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, MessageRetractionHandle retractionHandle, RegionHandleSet sentRegions)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, InvalidLogicalTime,
      FederateInternalError {}

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      FederateInternalError {}

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, RegionHandleSet sentRegions)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      FederateInternalError {}

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      FederateInternalError {}

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, RegionHandleSet regions)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      FederateInternalError {}

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, MessageRetractionHandle messageRetractionHandle)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      InvalidLogicalTime, FederateInternalError {}

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] tag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, MessageRetractionHandle messageRetractionHandle, RegionHandleSet sentRegions)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      InvalidLogicalTime, FederateInternalError {}

  @Override
  public void removeObjectInstance(ObjectInstanceHandle theObject, byte[] tag, OrderType sentOrdering)
      throws ObjectInstanceNotKnown, FederateInternalError {}

  @Override
  public void removeObjectInstance(ObjectInstanceHandle theObject, byte[] tag, OrderType sentOrdering,
      LogicalTime theTime, OrderType receivedOrdering) throws ObjectInstanceNotKnown, FederateInternalError {}

  @Override
  public void removeObjectInstance(ObjectInstanceHandle theObject, byte[] tag, OrderType sentOrdering,
      LogicalTime theTime, OrderType receivedOrdering, MessageRetractionHandle retractionHandle)
      throws ObjectInstanceNotKnown, InvalidLogicalTime, FederateInternalError {}

  @Override
  public void attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError {}

  @Override
  public void attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError {}

  @Override
  public void provideAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes,
      byte[] tag) throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotOwned, FederateInternalError {}

  @Override
  public void turnUpdatesOnForObjectInstance(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotOwned, FederateInternalError {}

  @Override
  public void turnUpdatesOffForObjectInstance(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotOwned, FederateInternalError {}

  @Override
  public void requestAttributeOwnershipAssumption(ObjectInstanceHandle theObject,
      AttributeHandleSet offeredAttributes, byte[] tag) throws ObjectInstanceNotKnown, AttributeNotRecognized,
      AttributeAlreadyOwned, AttributeNotPublished, FederateInternalError {}

  @Override
  public void requestDivestitureConfirmation(ObjectInstanceHandle theObject, AttributeHandleSet offeredAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotOwned,
      AttributeDivestitureWasNotRequested, FederateInternalError {}

  @Override
  public void attributeOwnershipAcquisitionNotification(ObjectInstanceHandle theObject,
      AttributeHandleSet securedAttributes, byte[] tag) throws ObjectInstanceNotKnown, AttributeNotRecognized,
      AttributeAcquisitionWasNotRequested, AttributeAlreadyOwned, AttributeNotPublished, FederateInternalError {}

  @Override
  public void attributeOwnershipUnavailable(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeAlreadyOwned,
      AttributeAcquisitionWasNotRequested, FederateInternalError {}

  @Override
  public void requestAttributeOwnershipRelease(ObjectInstanceHandle theObject,
      AttributeHandleSet candidateAttributes, byte[] tag)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotOwned, FederateInternalError {}

  @Override
  public void confirmAttributeOwnershipAcquisitionCancellation(ObjectInstanceHandle theObject,
      AttributeHandleSet theAttributes) throws ObjectInstanceNotKnown, AttributeNotRecognized,
      AttributeAlreadyOwned, AttributeAcquisitionWasNotCanceled, FederateInternalError {}

  @Override
  public void informAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute,
      FederateHandle theOwner) throws ObjectInstanceNotKnown, AttributeNotRecognized, FederateInternalError {}

  @Override
  public void attributeIsNotOwned(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, FederateInternalError {}

  @Override
  public void attributeIsOwnedByRTI(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, FederateInternalError {}

  @Override
  public void timeRegulationEnabled(LogicalTime time)
      throws InvalidLogicalTime, NoRequestToEnableTimeRegulationWasPending, FederateInternalError {}

  @Override
  public void timeConstrainedEnabled(LogicalTime time)
      throws InvalidLogicalTime, NoRequestToEnableTimeConstrainedWasPending, FederateInternalError {}

  @Override
  public void timeAdvanceGrant(LogicalTime theTime)
      throws InvalidLogicalTime, JoinedFederateIsNotInTimeAdvancingState, FederateInternalError {}

  @Override
  public void requestRetraction(MessageRetractionHandle theHandle) throws FederateInternalError {}
}

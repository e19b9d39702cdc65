package hla.rti1516;

/** The callbacks of the RTI to a joined federate. */
public interface FederateAmbassador {
  // ---- federation management ----
  void synchronizationPointRegistrationSucceeded(String synchronizationPointLabel) throws FederateInternalError;

  void synchronizationPointRegistrationFailed(String synchronizationPointLabel,
      SynchronizationPointFailureReason reason) throws FederateInternalError;

  void announceSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag)
      throws FederateInternalError;

  void federationSynchronized(String synchronizationPointLabel) throws FederateInternalError;

  void initiateFederateSave(String label) throws UnableToPerformSave, FederateInternalError;

  void initiateFederateSave(String label, LogicalTime time)
      throws InvalidLogicalTime, UnableToPerformSave, FederateInternalError;

  void federationSaved() throws FederateInternalError;

  void federationNotSaved(SaveFailureReason reason) throws FederateInternalError;

  void federationSaveStatusResponse(FederateHandleSaveStatusPair[] response) throws FederateInternalError;

  void requestFederationRestoreSucceeded(String label) throws FederateInternalError;

  void requestFederationRestoreFailed(String label) throws FederateInternalError;

  void federationRestoreBegun() throws FederateInternalError;

  void initiateFederateRestore(String label, FederateHandle federateHandle)
      throws SpecifiedSaveLabelDoesNotExist, CouldNotInitiateRestore, FederateInternalError;

  void federationRestored() throws FederateInternalError;

  void federationNotRestored(RestoreFailureReason reason) throws FederateInternalError;

  void federationRestoreStatusResponse(FederateHandleRestoreStatusPair[] response) throws FederateInternalError;

  // ---- declaration management ----
  void startRegistrationForObjectClass(ObjectClassHandle theClass)
      throws ObjectClassNotPublished, FederateInternalError;

  void stopRegistrationForObjectClass(ObjectClassHandle theClass)
      throws ObjectClassNotPublished, FederateInternalError;

  void turnInteractionsOn(InteractionClassHandle theHandle)
      throws InteractionClassNotPublished, FederateInternalError;

  void turnInteractionsOff(InteractionClassHandle theHandle)
      throws InteractionClassNotPublished, FederateInternalError;

  // ---- object management ----
  void objectInstanceNameReservationSucceeded(String objectName) throws UnknownName, FederateInternalError;

  void objectInstanceNameReservationFailed(String objectName) throws UnknownName, FederateInternalError;

  void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass, String objectName)
      throws CouldNotDiscover, ObjectClassNotRecognized, FederateInternalError;

  void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError;

  void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, RegionHandleSet sentRegions)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError;

  void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError;

  void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, RegionHandleSet sentRegions)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError;

  void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, MessageRetractionHandle retractionHandle)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, InvalidLogicalTime,
      FederateInternalError;

  void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, MessageRetractionHandle retractionHandle, RegionHandleSet sentRegions)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, InvalidLogicalTime,
      FederateInternalError;

  void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      FederateInternalError;

  void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, RegionHandleSet sentRegions)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      FederateInternalError;

  void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      FederateInternalError;

  void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, RegionHandleSet regions)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      FederateInternalError;

  void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, MessageRetractionHandle messageRetractionHandle)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      InvalidLogicalTime, FederateInternalError;

  void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
      byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport, LogicalTime theTime,
      OrderType receivedOrdering, MessageRetractionHandle messageRetractionHandle, RegionHandleSet sentRegions)
      throws InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed,
      InvalidLogicalTime, FederateInternalError;

  void removeObjectInstance(ObjectInstanceHandle theObject, byte[] userSuppliedTag, OrderType sentOrdering)
      throws ObjectInstanceNotKnown, FederateInternalError;

  void removeObjectInstance(ObjectInstanceHandle theObject, byte[] userSuppliedTag, OrderType sentOrdering,
      LogicalTime theTime, OrderType receivedOrdering) throws ObjectInstanceNotKnown, FederateInternalError;

  void removeObjectInstance(ObjectInstanceHandle theObject, byte[] userSuppliedTag, OrderType sentOrdering,
      LogicalTime theTime, OrderType receivedOrdering, MessageRetractionHandle retractionHandle)
      throws ObjectInstanceNotKnown, InvalidLogicalTime, FederateInternalError;

  void attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError;

  void attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed, FederateInternalError;

  void provideAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes,
      byte[] userSuppliedTag)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotOwned, FederateInternalError;

  void turnUpdatesOnForObjectInstance(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotOwned, FederateInternalError;

  void turnUpdatesOffForObjectInstance(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotOwned, FederateInternalError;

  // ---- ownership management ----
  void requestAttributeOwnershipAssumption(ObjectInstanceHandle theObject, AttributeHandleSet offeredAttributes,
      byte[] userSuppliedTag)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeAlreadyOwned, AttributeNotPublished,
      FederateInternalError;

  void requestDivestitureConfirmation(ObjectInstanceHandle theObject, AttributeHandleSet offeredAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotOwned,
      AttributeDivestitureWasNotRequested, FederateInternalError;

  void attributeOwnershipAcquisitionNotification(ObjectInstanceHandle theObject,
      AttributeHandleSet securedAttributes, byte[] userSuppliedTag)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeAcquisitionWasNotRequested,
      AttributeAlreadyOwned, AttributeNotPublished, FederateInternalError;

  void attributeOwnershipUnavailable(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeAlreadyOwned,
      AttributeAcquisitionWasNotRequested, FederateInternalError;

  void requestAttributeOwnershipRelease(ObjectInstanceHandle theObject, AttributeHandleSet candidateAttributes,
      byte[] userSuppliedTag)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotOwned, FederateInternalError;

  void confirmAttributeOwnershipAcquisitionCancellation(ObjectInstanceHandle theObject,
      AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, AttributeAlreadyOwned,
      AttributeAcquisitionWasNotCanceled, FederateInternalError;

  void informAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute,
      FederateHandle theOwner) throws ObjectInstanceNotKnown, AttributeNotRecognized, FederateInternalError;

  void attributeIsNotOwned(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, FederateInternalError;

  void attributeIsOwnedByRTI(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws ObjectInstanceNotKnown, AttributeNotRecognized, FederateInternalError;

  // ---- time management ----
  void timeRegulationEnabled(LogicalTime time)
      throws InvalidLogicalTime, NoRequestToEnableTimeRegulationWasPending, FederateInternalError;

  void timeConstrainedEnabled(LogicalTime time)
      throws InvalidLogicalTime, NoRequestToEnableTimeConstrainedWasPending, FederateInternalError;

  void timeAdvanceGrant(LogicalTime theTime)
      throws InvalidLogicalTime, JoinedFederateIsNotInTimeAdvancingState, FederateInternalError;

  void requestRetraction(MessageRetractionHandle theHandle) throws FederateInternalError;
}

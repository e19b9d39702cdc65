package hla.rti;

/** The callbacks the RTI makes on a federate, during tick. */
public interface FederateAmbassador {
  void synchronizationPointRegistrationSucceeded(String synchronizationPointLabel) throws FederateInternalError;

  void synchronizationPointRegistrationFailed(String synchronizationPointLabel) throws FederateInternalError;

  void announceSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag) throws
      FederateInternalError;

  void federationSynchronized(String synchronizationPointLabel) throws FederateInternalError;

  void initiateFederateSave(String label) throws UnableToPerformSave, FederateInternalError;

  void federationSaved() throws FederateInternalError;

  void federationNotSaved() throws FederateInternalError;

  void requestFederationRestoreSucceeded(String label) throws FederateInternalError;

  void requestFederationRestoreFailed(String label, String reason) throws FederateInternalError;

  void federationRestoreBegun() throws FederateInternalError;

  void initiateFederateRestore(String label, int federateHandle) throws SpecifiedSaveLabelDoesNotExist,
      CouldNotRestore, FederateInternalError;

  void federationRestored() throws FederateInternalError;

  void federationNotRestored() throws FederateInternalError;

  void startRegistrationForObjectClass(int theClass) throws ObjectClassNotPublished, FederateInternalError;

  void stopRegistrationForObjectClass(int theClass) throws ObjectClassNotPublished, FederateInternalError;

  void turnInteractionsOn(int theHandle) throws InteractionClassNotPublished, FederateInternalError;

  void turnInteractionsOff(int theHandle) throws InteractionClassNotPublished, FederateInternalError;

  void discoverObjectInstance(int theObject, int theObjectClass, String objectName) throws CouldNotDiscover,
      ObjectClassNotKnown, FederateInternalError;

  void reflectAttributeValues(int theObject, ReflectedAttributes theAttributes, byte[] userSuppliedTag) throws
      ObjectNotKnown, AttributeNotKnown, FederateOwnsAttributes, FederateInternalError;

  void reflectAttributeValues(int theObject, ReflectedAttributes theAttributes, byte[] userSuppliedTag, LogicalTime
      theTime, EventRetractionHandle retractionHandle) throws ObjectNotKnown, AttributeNotKnown,
      FederateOwnsAttributes, InvalidFederationTime, FederateInternalError;

  void receiveInteraction(int interactionClass, ReceivedInteraction theInteraction, byte[] userSuppliedTag) throws
      InteractionClassNotKnown, InteractionParameterNotKnown, FederateInternalError;

  void receiveInteraction(int interactionClass, ReceivedInteraction theInteraction, byte[] userSuppliedTag,
      LogicalTime theTime, EventRetractionHandle eventRetractionHandle) throws InteractionClassNotKnown,
      InteractionParameterNotKnown, InvalidFederationTime, FederateInternalError;

  void removeObjectInstance(int theObject, byte[] userSuppliedTag) throws ObjectNotKnown, FederateInternalError;

  void removeObjectInstance(int theObject, byte[] userSuppliedTag, LogicalTime theTime, EventRetractionHandle
      retractionHandle) throws ObjectNotKnown, InvalidFederationTime, FederateInternalError;

  void attributesInScope(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown, AttributeNotKnown,
      FederateInternalError;

  void attributesOutOfScope(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown, AttributeNotKnown,
      FederateInternalError;

  void provideAttributeValueUpdate(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotKnown, AttributeNotOwned, FederateInternalError;

  void turnUpdatesOnForObjectInstance(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotOwned, FederateInternalError;

  void turnUpdatesOffForObjectInstance(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotOwned, FederateInternalError;

  void requestAttributeOwnershipAssumption(int theObject, AttributeHandleSet offeredAttributes, byte[]
      userSuppliedTag) throws ObjectNotKnown, AttributeNotKnown, AttributeAlreadyOwned, AttributeNotPublished,
      FederateInternalError;

  void attributeOwnershipDivestitureNotification(int theObject, AttributeHandleSet releasedAttributes) throws
      ObjectNotKnown, AttributeNotKnown, AttributeNotOwned, AttributeDivestitureWasNotRequested,
      FederateInternalError;

  void attributeOwnershipAcquisitionNotification(int theObject, AttributeHandleSet securedAttributes) throws
      ObjectNotKnown, AttributeNotKnown, AttributeAcquisitionWasNotRequested, AttributeAlreadyOwned,
      AttributeNotPublished, FederateInternalError;

  void attributeOwnershipUnavailable(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotKnown, AttributeAlreadyOwned, AttributeAcquisitionWasNotRequested, FederateInternalError;

  void requestAttributeOwnershipRelease(int theObject, AttributeHandleSet candidateAttributes, byte[] userSuppliedTag)
      throws ObjectNotKnown, AttributeNotKnown, AttributeNotOwned, FederateInternalError;

  void confirmAttributeOwnershipAcquisitionCancellation(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotKnown, AttributeAlreadyOwned, AttributeAcquisitionWasNotCanceled,
      FederateInternalError;

  void informAttributeOwnership(int theObject, int theAttribute, int theOwner) throws ObjectNotKnown,
      AttributeNotKnown, FederateInternalError;

  void attributeIsNotOwned(int theObject, int theAttribute) throws ObjectNotKnown, AttributeNotKnown,
      FederateInternalError;

  void attributeOwnedByRTI(int theObject, int theAttribute) throws ObjectNotKnown, AttributeNotKnown,
      FederateInternalError;

  void timeRegulationEnabled(LogicalTime theFederateTime) throws InvalidFederationTime,
      EnableTimeRegulationWasNotPending, FederateInternalError;

  void timeConstrainedEnabled(LogicalTime theFederateTime) throws InvalidFederationTime,
      EnableTimeConstrainedWasNotPending, FederateInternalError;

  void timeAdvanceGrant(LogicalTime theTime) throws InvalidFederationTime, TimeAdvanceWasNotInProgress,
      FederateInternalError;

  void requestRetraction(EventRetractionHandle theHandle) throws EventNotKnown, FederateInternalError;
}

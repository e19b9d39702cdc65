package hla.rti.jlc;

import hla.rti.*;

/** A federate ambassador that ignores every callback: a federate overrides those it needs. */
public class NullFederateAmbassador implements FederateAmbassador {
  @Override
  public void synchronizationPointRegistrationSucceeded(String synchronizationPointLabel) throws FederateInternalError
      {}

  @Override
  public void synchronizationPointRegistrationFailed(String synchronizationPointLabel) throws FederateInternalError {}

  @Override
  public void announceSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag) throws
      FederateInternalError {}

  @Override
  public void federationSynchronized(String synchronizationPointLabel) throws FederateInternalError {}

  @Override
  public void initiateFederateSave(String label) throws UnableToPerformSave, FederateInternalError {}

  @Override
  public void federationSaved() throws FederateInternalError {}

  @Override
  public void federationNotSaved() throws FederateInternalError {}

  @Override
  public void requestFederationRestoreSucceeded(String label) throws FederateInternalError {}

  @Override
  public void requestFederationRestoreFailed(String label, String reason) throws FederateInternalError {}

  @Override
  public void federationRestoreBegun() throws FederateInternalError {}

  @Override
  public void initiateFederateRestore(String label, int federateHandle) throws SpecifiedSaveLabelDoesNotExist,
      CouldNotRestore, FederateInternalError {}

  @Override
  public void federationRestored() throws FederateInternalError {}

  @Override
  public void federationNotRestored() throws FederateInternalError {}

  @Override
  public void startRegistrationForObjectClass(int theClass) throws ObjectClassNotPublished, FederateInternalError {}

  @Override
  public void stopRegistrationForObjectClass(int theClass) throws ObjectClassNotPublished, FederateInternalError {}

  @Override
  public void turnInteractionsOn(int theHandle) throws InteractionClassNotPublished, FederateInternalError {}

  @Override
  public void turnInteractionsOff(int theHandle) throws InteractionClassNotPublished, FederateInternalError {}

  @Override
  public void discoverObjectInstance(int theObject, int theObjectClass, String objectName) throws CouldNotDiscover,
      ObjectClassNotKnown, FederateInternalError {}

  @Override
  public void reflectAttributeValues(int theObject, ReflectedAttributes theAttributes, byte[] userSuppliedTag) throws
      ObjectNotKnown, AttributeNotKnown, FederateOwnsAttributes, FederateInternalError {}

  @Override
  public void reflectAttributeValues(int theObject, ReflectedAttributes theAttributes, byte[] userSuppliedTag,
      LogicalTime theTime, EventRetractionHandle retractionHandle) throws ObjectNotKnown, AttributeNotKnown,
      FederateOwnsAttributes, InvalidFederationTime, FederateInternalError {}

  @Override
  public void receiveInteraction(int interactionClass, ReceivedInteraction theInteraction, byte[] userSuppliedTag)
      throws InteractionClassNotKnown, InteractionParameterNotKnown, FederateInternalError {}

  @Override
  public void receiveInteraction(int interactionClass, ReceivedInteraction theInteraction, byte[] userSuppliedTag,
      LogicalTime theTime, EventRetractionHandle eventRetractionHandle) throws InteractionClassNotKnown,
      InteractionParameterNotKnown, InvalidFederationTime, FederateInternalError {}

  @Override
  public void removeObjectInstance(int theObject, byte[] userSuppliedTag) throws ObjectNotKnown, FederateInternalError
      {}

  @Override
  public void removeObjectInstance(int theObject, byte[] userSuppliedTag, LogicalTime theTime, EventRetractionHandle
      retractionHandle) throws ObjectNotKnown, InvalidFederationTime, FederateInternalError {}

  @Override
  public void attributesInScope(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotKnown, FederateInternalError {}

  @Override
  public void attributesOutOfScope(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotKnown, FederateInternalError {}

  @Override
  public void provideAttributeValueUpdate(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotKnown, AttributeNotOwned, FederateInternalError {}

  @Override
  public void turnUpdatesOnForObjectInstance(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotOwned, FederateInternalError {}

  @Override
  public void turnUpdatesOffForObjectInstance(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotOwned, FederateInternalError {}

  @Override
  public void requestAttributeOwnershipAssumption(int theObject, AttributeHandleSet offeredAttributes, byte[]
      userSuppliedTag) throws ObjectNotKnown, AttributeNotKnown, AttributeAlreadyOwned, AttributeNotPublished,
      FederateInternalError {}

  @Override
  public void attributeOwnershipDivestitureNotification(int theObject, AttributeHandleSet releasedAttributes) throws
      ObjectNotKnown, AttributeNotKnown, AttributeNotOwned, AttributeDivestitureWasNotRequested, FederateInternalError
      {}

  @Override
  public void attributeOwnershipAcquisitionNotification(int theObject, AttributeHandleSet securedAttributes) throws
      ObjectNotKnown, AttributeNotKnown, AttributeAcquisitionWasNotRequested, AttributeAlreadyOwned,
      AttributeNotPublished, FederateInternalError {}

  @Override
  public void attributeOwnershipUnavailable(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotKnown, AttributeAlreadyOwned, AttributeAcquisitionWasNotRequested, FederateInternalError {}

  @Override
  public void requestAttributeOwnershipRelease(int theObject, AttributeHandleSet candidateAttributes, byte[]
      userSuppliedTag) throws ObjectNotKnown, AttributeNotKnown, AttributeNotOwned, FederateInternalError {}

  @Override
  public void confirmAttributeOwnershipAcquisitionCancellation(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotKnown, AttributeAlreadyOwned, AttributeAcquisitionWasNotCanceled,
      FederateInternalError {}

  @Override
  public void informAttributeOwnership(int theObject, int theAttribute, int theOwner) throws ObjectNotKnown,
      AttributeNotKnown, FederateInternalError {}

  @Override
  public void attributeIsNotOwned(int theObject, int theAttribute) throws ObjectNotKnown, AttributeNotKnown,
      FederateInternalError {}

  @Override
  public void attributeOwnedByRTI(int theObject, int theAttribute) throws ObjectNotKnown, AttributeNotKnown,
      FederateInternalError {}

  @Override
  public void timeRegulationEnabled(LogicalTime theFederateTime) throws InvalidFederationTime,
      EnableTimeRegulationWasNotPending, FederateInternalError {}

  @Override
  public void timeConstrainedEnabled(LogicalTime theFederateTime) throws InvalidFederationTime,
      EnableTimeConstrainedWasNotPending, FederateInternalError {}

  @Override
  public void timeAdvanceGrant(LogicalTime theTime) throws InvalidFederationTime, TimeAdvanceWasNotInProgress,
      FederateInternalError {}

  @Override
  public void requestRetraction(EventRetractionHandle theHandle) throws EventNotKnown, FederateInternalError {}
}

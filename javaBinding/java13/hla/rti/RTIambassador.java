package hla.rti;

/**
 * The services a federate asks of the RTI. Handles are ints; user-supplied tags are bytes; times are the
 * federate's own LogicalTime and LogicalTimeInterval objects.
 */
public interface RTIambassador {

  // Federation management
  void createFederationExecution(String executionName, java.net.URL fed) throws FederationExecutionAlreadyExists,
      CouldNotOpenFED, ErrorReadingFED, ConcurrentAccessAttempted, RTIinternalError;
  void destroyFederationExecution(String executionName) throws FederatesCurrentlyJoined,
      FederationExecutionDoesNotExist, ConcurrentAccessAttempted, RTIinternalError;
  int joinFederationExecution(String federateType, String federationExecutionName, FederateAmbassador
      federateReference) throws FederateAlreadyExecutionMember, FederationExecutionDoesNotExist, CouldNotOpenFED,
      ErrorReadingFED, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  int joinFederationExecution(String federateType, String federationExecutionName, FederateAmbassador
      federateReference, MobileFederateServices serviceReferences) throws FederateAlreadyExecutionMember,
      FederationExecutionDoesNotExist, CouldNotOpenFED, ErrorReadingFED, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void resignFederationExecution(int resignAction) throws FederateOwnsAttributes, FederateNotExecutionMember,
      InvalidResignAction, ConcurrentAccessAttempted, RTIinternalError;
  void registerFederationSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag) throws
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void registerFederationSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag,
      FederateHandleSet synchronizationSet) throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void synchronizationPointAchieved(String synchronizationPointLabel) throws SynchronizationLabelNotAnnounced,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void requestFederationSave(String label, LogicalTime theTime) throws FederationTimeAlreadyPassed,
      InvalidFederationTime, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError;
  void requestFederationSave(String label) throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void federateSaveBegun() throws SaveNotInitiated, FederateNotExecutionMember, ConcurrentAccessAttempted,
      RestoreInProgress, RTIinternalError;
  void federateSaveComplete() throws SaveNotInitiated, FederateNotExecutionMember, ConcurrentAccessAttempted,
      RestoreInProgress, RTIinternalError;
  void federateSaveNotComplete() throws SaveNotInitiated, FederateNotExecutionMember, ConcurrentAccessAttempted,
      RestoreInProgress, RTIinternalError;
  void requestFederationRestore(String label) throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void federateRestoreComplete() throws RestoreNotRequested, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RTIinternalError;
  void federateRestoreNotComplete() throws RestoreNotRequested, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RTIinternalError;

  // Declaration management
  void publishObjectClass(int theClass, AttributeHandleSet attributeList) throws ObjectClassNotDefined,
      AttributeNotDefined, OwnershipAcquisitionPending, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void unpublishObjectClass(int theClass) throws ObjectClassNotDefined, ObjectClassNotPublished,
      OwnershipAcquisitionPending, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void publishInteractionClass(int theInteraction) throws InteractionClassNotDefined, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void unpublishInteractionClass(int theInteraction) throws InteractionClassNotDefined, InteractionClassNotPublished,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void subscribeObjectClassAttributes(int theClass, AttributeHandleSet attributeList) throws ObjectClassNotDefined,
      AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError;
  void subscribeObjectClassAttributesPassively(int theClass, AttributeHandleSet attributeList) throws
      ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void unsubscribeObjectClass(int theClass) throws ObjectClassNotDefined, ObjectClassNotSubscribed,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void subscribeInteractionClass(int theClass) throws InteractionClassNotDefined, FederateLoggingServiceCalls,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void subscribeInteractionClassPassively(int theClass) throws InteractionClassNotDefined,
      FederateLoggingServiceCalls, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void unsubscribeInteractionClass(int theClass) throws InteractionClassNotDefined, InteractionClassNotSubscribed,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;

  // Object management
  int registerObjectInstance(int theClass, String theObject) throws ObjectClassNotDefined, ObjectClassNotPublished,
      ObjectAlreadyRegistered, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  int registerObjectInstance(int theClass) throws ObjectClassNotDefined, ObjectClassNotPublished,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  EventRetractionHandle updateAttributeValues(int theObject, SuppliedAttributes theAttributes, byte[] userSuppliedTag,
      LogicalTime theTime) throws ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidFederationTime,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void updateAttributeValues(int theObject, SuppliedAttributes theAttributes, byte[] userSuppliedTag) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  EventRetractionHandle sendInteraction(int theInteraction, SuppliedParameters theParameters, byte[] userSuppliedTag,
      LogicalTime theTime) throws InteractionClassNotDefined, InteractionClassNotPublished,
      InteractionParameterNotDefined, InvalidFederationTime, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void sendInteraction(int theInteraction, SuppliedParameters theParameters, byte[] userSuppliedTag) throws
      InteractionClassNotDefined, InteractionClassNotPublished, InteractionParameterNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  EventRetractionHandle deleteObjectInstance(int objectHandle, byte[] userSuppliedTag, LogicalTime theTime) throws
      ObjectNotKnown, DeletePrivilegeNotHeld, InvalidFederationTime, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void deleteObjectInstance(int objectHandle, byte[] userSuppliedTag) throws ObjectNotKnown, DeletePrivilegeNotHeld,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void localDeleteObjectInstance(int objectHandle) throws ObjectNotKnown, FederateOwnsAttributes,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void changeAttributeTransportationType(int theObject, AttributeHandleSet theAttributes, int theType) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidTransportationHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void changeInteractionTransportationType(int theClass, int theType) throws InteractionClassNotDefined,
      InteractionClassNotPublished, InvalidTransportationHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void requestObjectAttributeValueUpdate(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError;
  void requestClassAttributeValueUpdate(int theClass, AttributeHandleSet theAttributes) throws ObjectClassNotDefined,
      AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  // Ownership management
  void unconditionalAttributeOwnershipDivestiture(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void negotiatedAttributeOwnershipDivestiture(int theObject, AttributeHandleSet theAttributes, byte[]
      userSuppliedTag) throws ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeAlreadyBeingDivested,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void attributeOwnershipAcquisition(int theObject, AttributeHandleSet desiredAttributes, byte[] userSuppliedTag)
      throws ObjectNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished,
      FederateOwnsAttributes, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void attributeOwnershipAcquisitionIfAvailable(int theObject, AttributeHandleSet desiredAttributes) throws
      ObjectNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, FederateOwnsAttributes,
      AttributeAlreadyBeingAcquired, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  AttributeHandleSet attributeOwnershipReleaseResponse(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, FederateWasNotAskedToReleaseAttribute,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void cancelNegotiatedAttributeOwnershipDivestiture(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeDivestitureWasNotRequested,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void cancelAttributeOwnershipAcquisition(int theObject, AttributeHandleSet theAttributes) throws ObjectNotKnown,
      AttributeNotDefined, AttributeAlreadyOwned, AttributeAcquisitionWasNotRequested, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void queryAttributeOwnership(int theObject, int theAttribute) throws ObjectNotKnown, AttributeNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  boolean isAttributeOwnedByFederate(int theObject, int theAttribute) throws ObjectNotKnown, AttributeNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;

  // Time management
  void enableTimeRegulation(LogicalTime theFederateTime, LogicalTimeInterval theLookahead) throws
      TimeRegulationAlreadyEnabled, EnableTimeRegulationPending, TimeAdvanceAlreadyInProgress, InvalidFederationTime,
      InvalidLookahead, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError;
  void disableTimeRegulation() throws TimeRegulationWasNotEnabled, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void enableTimeConstrained() throws TimeConstrainedAlreadyEnabled, EnableTimeConstrainedPending,
      TimeAdvanceAlreadyInProgress, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void disableTimeConstrained() throws TimeConstrainedWasNotEnabled, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void timeAdvanceRequest(LogicalTime theTime) throws InvalidFederationTime, FederationTimeAlreadyPassed,
      TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending, EnableTimeConstrainedPending,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void timeAdvanceRequestAvailable(LogicalTime theTime) throws InvalidFederationTime, FederationTimeAlreadyPassed,
      TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending, EnableTimeConstrainedPending,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void nextEventRequest(LogicalTime theTime) throws InvalidFederationTime, FederationTimeAlreadyPassed,
      TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending, EnableTimeConstrainedPending,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void nextEventRequestAvailable(LogicalTime theTime) throws InvalidFederationTime, FederationTimeAlreadyPassed,
      TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending, EnableTimeConstrainedPending,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void flushQueueRequest(LogicalTime theTime) throws InvalidFederationTime, FederationTimeAlreadyPassed,
      TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending, EnableTimeConstrainedPending,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void enableAsynchronousDelivery() throws AsynchronousDeliveryAlreadyEnabled, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void disableAsynchronousDelivery() throws AsynchronousDeliveryAlreadyDisabled, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  LogicalTime queryLBTS() throws FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  LogicalTime queryFederateTime() throws FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  LogicalTime queryMinNextEventTime() throws FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void modifyLookahead(LogicalTimeInterval theLookahead) throws InvalidLookahead, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  LogicalTimeInterval queryLookahead() throws FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void retract(EventRetractionHandle theHandle) throws InvalidRetractionHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void changeAttributeOrderType(int theObject, AttributeHandleSet theAttributes, int theType) throws ObjectNotKnown,
      AttributeNotDefined, AttributeNotOwned, InvalidOrderingHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void changeInteractionOrderType(int theClass, int theType) throws InteractionClassNotDefined,
      InteractionClassNotPublished, InvalidOrderingHandle, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  // Data distribution management
  Region createRegion(int spaceHandle, int numberOfExtents) throws SpaceNotDefined, InvalidExtents,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void notifyAboutRegionModification(Region theRegion) throws RegionNotKnown, InvalidExtents,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void deleteRegion(Region theRegion) throws RegionNotKnown, RegionInUse, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  int registerObjectInstanceWithRegion(int theClass, int[] theAttributes, Region[] theRegions) throws
      ObjectClassNotDefined, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, RegionNotKnown,
      InvalidRegionContext, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError;
  int registerObjectInstanceWithRegion(int theClass, String theObject, int[] theAttributes, Region[] theRegions)
      throws ObjectClassNotDefined, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished,
      RegionNotKnown, InvalidRegionContext, ObjectAlreadyRegistered, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void associateRegionForUpdates(Region theRegion, int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, InvalidRegionContext, RegionNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void unassociateRegionForUpdates(Region theRegion, int theObject) throws ObjectNotKnown, InvalidRegionContext,
      RegionNotKnown, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError;
  void subscribeObjectClassAttributesWithRegion(int theClass, Region theRegion, AttributeHandleSet attributeList)
      throws ObjectClassNotDefined, AttributeNotDefined, RegionNotKnown, InvalidRegionContext,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void subscribeObjectClassAttributesPassivelyWithRegion(int theClass, Region theRegion, AttributeHandleSet
      attributeList) throws ObjectClassNotDefined, AttributeNotDefined, RegionNotKnown, InvalidRegionContext,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void unsubscribeObjectClassWithRegion(int theClass, Region theRegion) throws ObjectClassNotDefined, RegionNotKnown,
      ObjectClassNotSubscribed, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void subscribeInteractionClassWithRegion(int theClass, Region theRegion) throws InteractionClassNotDefined,
      RegionNotKnown, InvalidRegionContext, FederateLoggingServiceCalls, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void subscribeInteractionClassPassivelyWithRegion(int theClass, Region theRegion) throws InteractionClassNotDefined,
      RegionNotKnown, InvalidRegionContext, FederateLoggingServiceCalls, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;
  void unsubscribeInteractionClassWithRegion(int theClass, Region theRegion) throws InteractionClassNotDefined,
      InteractionClassNotSubscribed, RegionNotKnown, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  EventRetractionHandle sendInteractionWithRegion(int theInteraction, SuppliedParameters theParameters, byte[]
      userSuppliedTag, Region theRegion, LogicalTime theTime) throws InteractionClassNotDefined,
      InteractionClassNotPublished, InteractionParameterNotDefined, InvalidFederationTime, RegionNotKnown,
      InvalidRegionContext, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError;
  void sendInteractionWithRegion(int theInteraction, SuppliedParameters theParameters, byte[] userSuppliedTag, Region
      theRegion) throws InteractionClassNotDefined, InteractionClassNotPublished, InteractionParameterNotDefined,
      RegionNotKnown, InvalidRegionContext, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  void requestClassAttributeValueUpdateWithRegion(int theClass, AttributeHandleSet theAttributes, Region theRegion)
      throws ObjectClassNotDefined, AttributeNotDefined, RegionNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError;

  // Support services
  int getObjectClassHandle(String theName) throws NameNotFound, FederateNotExecutionMember, ConcurrentAccessAttempted,
      RTIinternalError;
  String getObjectClassName(int theHandle) throws ObjectClassNotDefined, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  int getAttributeHandle(String theName, int whichClass) throws ObjectClassNotDefined, NameNotFound,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError;
  String getAttributeName(int theHandle, int whichClass) throws ObjectClassNotDefined, AttributeNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError;
  int getInteractionClassHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  String getInteractionClassName(int theHandle) throws InteractionClassNotDefined, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  int getParameterHandle(String theName, int whichClass) throws InteractionClassNotDefined, NameNotFound,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError;
  String getParameterName(int theHandle, int whichClass) throws InteractionClassNotDefined,
      InteractionParameterNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError;
  int getObjectInstanceHandle(String theName) throws ObjectNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  String getObjectInstanceName(int theHandle) throws ObjectNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  int getRoutingSpaceHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  String getRoutingSpaceName(int theHandle) throws SpaceNotDefined, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  int getDimensionHandle(String theName, int whichSpace) throws SpaceNotDefined, NameNotFound,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError;
  String getDimensionName(int theHandle, int whichSpace) throws SpaceNotDefined, DimensionNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError;
  int getAttributeRoutingSpaceHandle(int theHandle, int whichClass) throws ObjectClassNotDefined, AttributeNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError;
  int getObjectClass(int theObject) throws ObjectNotKnown, FederateNotExecutionMember, ConcurrentAccessAttempted,
      RTIinternalError;
  int getInteractionRoutingSpaceHandle(int theHandle) throws InteractionClassNotDefined, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  int getTransportationHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  String getTransportationName(int theHandle) throws InvalidTransportationHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  int getOrderingHandle(String theName) throws NameNotFound, FederateNotExecutionMember, ConcurrentAccessAttempted,
      RTIinternalError;
  String getOrderingName(int theHandle) throws InvalidOrderingHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError;
  void enableClassRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void disableClassRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void enableAttributeRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void disableAttributeRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void enableAttributeScopeAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void disableAttributeScopeAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void enableInteractionRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  void disableInteractionRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError;
  int getRegionToken(Region theRegion) throws FederateNotExecutionMember, ConcurrentAccessAttempted, RegionNotKnown,
      RTIinternalError;
  Region getRegion(int regionToken) throws FederateNotExecutionMember, ConcurrentAccessAttempted, RegionNotKnown,
      RTIinternalError;

  // Processing time for the RTI: callbacks arrive inside tick
  void tick() throws SpecifiedSaveLabelDoesNotExist, ConcurrentAccessAttempted, RTIinternalError;
}

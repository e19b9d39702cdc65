package hla.rti1516;

/** The services of the RTI to one federate. */
public interface RTIambassador {
  // ---- federation management ----
  void createFederationExecution(String executionName, java.net.URL fdd)
      throws FederationExecutionAlreadyExists, CouldNotOpenFDD, ErrorReadingFDD, RTIinternalError;

  void destroyFederationExecution(String executionName)
      throws FederatesCurrentlyJoined, FederationExecutionDoesNotExist, RTIinternalError;

  FederateHandle joinFederationExecution(String federateType, String federationExecutionName,
      FederateAmbassador federateReference, MobileFederateServices serviceReferences)
      throws FederateAlreadyExecutionMember, FederationExecutionDoesNotExist, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void resignFederationExecution(ResignAction resignAction)
      throws OwnershipAcquisitionPending, FederateOwnsAttributes, FederateNotExecutionMember, RTIinternalError;

  void registerFederationSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag)
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void registerFederationSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag,
      FederateHandleSet synchronizationSet)
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void synchronizationPointAchieved(String synchronizationPointLabel)
      throws SynchronizationPointLabelNotAnnounced, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void requestFederationSave(String label)
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void requestFederationSave(String label, LogicalTime theTime)
      throws LogicalTimeAlreadyPassed, InvalidLogicalTime, FederateUnableToUseTime, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void federateSaveBegun() throws SaveNotInitiated, FederateNotExecutionMember, RestoreInProgress, RTIinternalError;

  void federateSaveComplete()
      throws FederateHasNotBegunSave, FederateNotExecutionMember, RestoreInProgress, RTIinternalError;

  void federateSaveNotComplete()
      throws FederateHasNotBegunSave, FederateNotExecutionMember, RestoreInProgress, RTIinternalError;

  void queryFederationSaveStatus() throws FederateNotExecutionMember, RestoreInProgress, RTIinternalError;

  void requestFederationRestore(String label)
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void federateRestoreComplete()
      throws RestoreNotRequested, FederateNotExecutionMember, SaveInProgress, RTIinternalError;

  void federateRestoreNotComplete()
      throws RestoreNotRequested, FederateNotExecutionMember, SaveInProgress, RTIinternalError;

  void queryFederationRestoreStatus() throws FederateNotExecutionMember, SaveInProgress, RTIinternalError;

  // ---- declaration management ----
  void publishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void unpublishObjectClass(ObjectClassHandle theClass)
      throws ObjectClassNotDefined, OwnershipAcquisitionPending, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void unpublishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws ObjectClassNotDefined, AttributeNotDefined, OwnershipAcquisitionPending, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void publishInteractionClass(InteractionClassHandle theInteraction)
      throws InteractionClassNotDefined, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void unpublishInteractionClass(InteractionClassHandle theInteraction)
      throws InteractionClassNotDefined, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void subscribeObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void subscribeObjectClassAttributesPassively(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void unsubscribeObjectClass(ObjectClassHandle theClass)
      throws ObjectClassNotDefined, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void unsubscribeObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void subscribeInteractionClass(InteractionClassHandle theClass)
      throws InteractionClassNotDefined, FederateServiceInvocationsAreBeingReportedViaMOM,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void subscribeInteractionClassPassively(InteractionClassHandle theClass)
      throws InteractionClassNotDefined, FederateServiceInvocationsAreBeingReportedViaMOM,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void unsubscribeInteractionClass(InteractionClassHandle theClass)
      throws InteractionClassNotDefined, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  // ---- object management ----
  void reserveObjectInstanceName(String theObjectName)
      throws IllegalName, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass)
      throws ObjectClassNotDefined, ObjectClassNotPublished, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass, String theObjectName)
      throws ObjectClassNotDefined, ObjectClassNotPublished, ObjectInstanceNameNotReserved,
      ObjectInstanceNameInUse, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void updateAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
      byte[] userSuppliedTag)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  MessageRetractionReturn updateAttributeValues(ObjectInstanceHandle theObject,
      AttributeHandleValueMap theAttributes, byte[] userSuppliedTag, LogicalTime theTime)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidLogicalTime,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void sendInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap theParameters,
      byte[] userSuppliedTag)
      throws InteractionClassNotPublished, InteractionClassNotDefined, InteractionParameterNotDefined,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  MessageRetractionReturn sendInteraction(InteractionClassHandle theInteraction,
      ParameterHandleValueMap theParameters, byte[] userSuppliedTag, LogicalTime theTime)
      throws InteractionClassNotPublished, InteractionClassNotDefined, InteractionParameterNotDefined,
      InvalidLogicalTime, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void deleteObjectInstance(ObjectInstanceHandle objectHandle, byte[] userSuppliedTag)
      throws DeletePrivilegeNotHeld, ObjectInstanceNotKnown, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  MessageRetractionReturn deleteObjectInstance(ObjectInstanceHandle objectHandle, byte[] userSuppliedTag,
      LogicalTime theTime)
      throws DeletePrivilegeNotHeld, ObjectInstanceNotKnown, InvalidLogicalTime, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void localDeleteObjectInstance(ObjectInstanceHandle objectHandle)
      throws ObjectInstanceNotKnown, FederateOwnsAttributes, OwnershipAcquisitionPending,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void changeAttributeTransportationType(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes,
      TransportationType theType) throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void changeInteractionTransportationType(InteractionClassHandle theClass, TransportationType theType)
      throws InteractionClassNotDefined, InteractionClassNotPublished, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void requestAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes,
      byte[] userSuppliedTag)
      throws ObjectInstanceNotKnown, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void requestAttributeValueUpdate(ObjectClassHandle theClass, AttributeHandleSet theAttributes,
      byte[] userSuppliedTag)
      throws ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  // ---- time management ----
  void enableTimeRegulation(LogicalTimeInterval theLookahead)
      throws TimeRegulationAlreadyEnabled, InvalidLookahead, InTimeAdvancingState, RequestForTimeRegulationPending,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void disableTimeRegulation() throws TimeRegulationIsNotEnabled, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void enableTimeConstrained() throws TimeConstrainedAlreadyEnabled, InTimeAdvancingState,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void disableTimeConstrained() throws TimeConstrainedIsNotEnabled, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void timeAdvanceRequest(LogicalTime theTime)
      throws InvalidLogicalTime, LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void timeAdvanceRequestAvailable(LogicalTime theTime)
      throws InvalidLogicalTime, LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void nextMessageRequest(LogicalTime theTime)
      throws InvalidLogicalTime, LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void nextMessageRequestAvailable(LogicalTime theTime)
      throws InvalidLogicalTime, LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void flushQueueRequest(LogicalTime theTime)
      throws InvalidLogicalTime, LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  LogicalTime queryLogicalTime() throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  // ---- support services ----
  ObjectClassHandle getObjectClassHandle(String theName)
      throws NameNotFound, FederateNotExecutionMember, RTIinternalError;

  String getObjectClassName(ObjectClassHandle theHandle)
      throws InvalidObjectClassHandle, FederateNotExecutionMember, RTIinternalError;

  AttributeHandle getAttributeHandle(ObjectClassHandle whichClass, String theName)
      throws InvalidObjectClassHandle, NameNotFound, FederateNotExecutionMember, RTIinternalError;

  InteractionClassHandle getInteractionClassHandle(String theName)
      throws NameNotFound, FederateNotExecutionMember, RTIinternalError;

  ParameterHandle getParameterHandle(InteractionClassHandle whichClass, String theName)
      throws InvalidInteractionClassHandle, NameNotFound, FederateNotExecutionMember, RTIinternalError;

  void enableCallbacks() throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void disableCallbacks() throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  /** Delivers at most one callback; whether more wait. */
  boolean evokeCallback(double approximateMinimumTimeInSeconds) throws FederateNotExecutionMember,
      RTIinternalError;

  /** Delivers callbacks for at least the minimum and at most the maximum time; whether more wait. */
  boolean evokeMultipleCallbacks(double approximateMinimumTimeInSeconds, double approximateMaximumTimeInSeconds)
      throws FederateNotExecutionMember, RTIinternalError;

  AttributeHandleFactory getAttributeHandleFactory() throws FederateNotExecutionMember;

  AttributeHandleSetFactory getAttributeHandleSetFactory() throws FederateNotExecutionMember;

  AttributeHandleValueMapFactory getAttributeHandleValueMapFactory() throws FederateNotExecutionMember;

  AttributeSetRegionSetPairListFactory getAttributeSetRegionSetPairListFactory() throws FederateNotExecutionMember;

  DimensionHandleFactory getDimensionHandleFactory() throws FederateNotExecutionMember;

  DimensionHandleSetFactory getDimensionHandleSetFactory() throws FederateNotExecutionMember;

  FederateHandleFactory getFederateHandleFactory() throws FederateNotExecutionMember;

  FederateHandleSetFactory getFederateHandleSetFactory() throws FederateNotExecutionMember;

  InteractionClassHandleFactory getInteractionClassHandleFactory() throws FederateNotExecutionMember;

  ObjectClassHandleFactory getObjectClassHandleFactory() throws FederateNotExecutionMember;

  ObjectInstanceHandleFactory getObjectInstanceHandleFactory() throws FederateNotExecutionMember;

  ParameterHandleFactory getParameterHandleFactory() throws FederateNotExecutionMember;

  ParameterHandleValueMapFactory getParameterHandleValueMapFactory() throws FederateNotExecutionMember;

  RegionHandleSetFactory getRegionHandleSetFactory() throws FederateNotExecutionMember;

  String getHLAversion();
  // ---- ownership management ----
  void unconditionalAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void negotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes,
      byte[] userSuppliedTag) throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned,
      AttributeAlreadyBeingDivested, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void confirmDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, byte[] userSuppliedTag)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeDivestitureWasNotRequested,
      NoAcquisitionPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void attributeOwnershipAcquisition(ObjectInstanceHandle theObject, AttributeHandleSet desiredAttributes,
      byte[] userSuppliedTag) throws ObjectInstanceNotKnown, ObjectClassNotPublished, AttributeNotDefined,
      AttributeNotPublished, FederateOwnsAttributes, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void attributeOwnershipAcquisitionIfAvailable(ObjectInstanceHandle theObject, AttributeHandleSet desiredAttributes)
      throws ObjectInstanceNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished,
      FederateOwnsAttributes, AttributeAlreadyBeingAcquired, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  AttributeHandleSet attributeOwnershipDivestitureIfWanted(ObjectInstanceHandle theObject,
      AttributeHandleSet theAttributes) throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void cancelNegotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeDivestitureWasNotRequested,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void cancelAttributeOwnershipAcquisition(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeAlreadyOwned, AttributeAcquisitionWasNotRequested,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void queryAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws ObjectInstanceNotKnown, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  boolean isAttributeOwnedByFederate(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws ObjectInstanceNotKnown, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  // ---- the rest of time management ----
  void enableAsynchronousDelivery() throws AsynchronousDeliveryAlreadyEnabled, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void disableAsynchronousDelivery() throws AsynchronousDeliveryAlreadyDisabled, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  TimeQueryReturn queryGALT() throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  TimeQueryReturn queryLITS() throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void modifyLookahead(LogicalTimeInterval theLookahead) throws TimeRegulationIsNotEnabled, InvalidLookahead,
      InTimeAdvancingState, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  LogicalTimeInterval queryLookahead() throws TimeRegulationIsNotEnabled, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void retract(MessageRetractionHandle theHandle) throws InvalidMessageRetractionHandle, TimeRegulationIsNotEnabled,
      MessageCanNoLongerBeRetracted, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void changeAttributeOrderType(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, OrderType theType)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void changeInteractionOrderType(InteractionClassHandle theClass, OrderType theType)
      throws InteractionClassNotDefined, InteractionClassNotPublished, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  // ---- data distribution management ----
  RegionHandle createRegion(DimensionHandleSet dimensions) throws InvalidDimensionHandle,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void commitRegionModifications(RegionHandleSet regions) throws InvalidRegion, RegionNotCreatedByThisFederate,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void deleteRegion(RegionHandle region) throws InvalidRegion, RegionNotCreatedByThisFederate,
      RegionInUseForUpdateOrSubscription, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  ObjectInstanceHandle registerObjectInstanceWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions) throws ObjectClassNotDefined, ObjectClassNotPublished,
      AttributeNotDefined, AttributeNotPublished, InvalidRegion, RegionNotCreatedByThisFederate, InvalidRegionContext,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void associateRegionsForUpdates(ObjectInstanceHandle theObject, AttributeSetRegionSetPairList attributesAndRegions)
      throws ObjectInstanceNotKnown, AttributeNotDefined, InvalidRegion, RegionNotCreatedByThisFederate,
      InvalidRegionContext, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  void unassociateRegionsForUpdates(ObjectInstanceHandle theObject,
      AttributeSetRegionSetPairList attributesAndRegions) throws ObjectInstanceNotKnown, AttributeNotDefined,
      InvalidRegion, RegionNotCreatedByThisFederate, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void subscribeObjectClassAttributesWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions) throws ObjectClassNotDefined, AttributeNotDefined,
      InvalidRegion, RegionNotCreatedByThisFederate, InvalidRegionContext, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void subscribeObjectClassAttributesPassivelyWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions) throws ObjectClassNotDefined, AttributeNotDefined,
      InvalidRegion, RegionNotCreatedByThisFederate, InvalidRegionContext, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void unsubscribeObjectClassAttributesWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions) throws ObjectClassNotDefined, AttributeNotDefined,
      InvalidRegion, RegionNotCreatedByThisFederate, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void subscribeInteractionClassWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws InteractionClassNotDefined, InvalidRegion, RegionNotCreatedByThisFederate, InvalidRegionContext,
      FederateServiceInvocationsAreBeingReportedViaMOM, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void subscribeInteractionClassPassivelyWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws InteractionClassNotDefined, InvalidRegion, RegionNotCreatedByThisFederate, InvalidRegionContext,
      FederateServiceInvocationsAreBeingReportedViaMOM, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void unsubscribeInteractionClassWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws InteractionClassNotDefined, InvalidRegion, RegionNotCreatedByThisFederate, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void sendInteractionWithRegions(InteractionClassHandle theInteraction, ParameterHandleValueMap theParameters,
      RegionHandleSet regions, byte[] userSuppliedTag) throws InteractionClassNotDefined,
      InteractionClassNotPublished, InteractionParameterNotDefined, InvalidRegion, RegionNotCreatedByThisFederate,
      InvalidRegionContext, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  DimensionHandle getDimensionHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      RTIinternalError;

  RangeBounds getRangeBounds(RegionHandle region, DimensionHandle dimension) throws InvalidRegion,
      RegionDoesNotContainSpecifiedDimension, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError;

  void setRangeBounds(RegionHandle region, DimensionHandle dimension, RangeBounds bounds) throws InvalidRegion,
      RegionNotCreatedByThisFederate, RegionDoesNotContainSpecifiedDimension, InvalidRangeBound,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;
  String getAttributeName(ObjectClassHandle whichClass, AttributeHandle theHandle) throws InvalidObjectClassHandle,
      InvalidAttributeHandle, AttributeNotDefined, FederateNotExecutionMember, RTIinternalError;

  String getInteractionClassName(InteractionClassHandle theHandle)
      throws InvalidInteractionClassHandle, FederateNotExecutionMember, RTIinternalError;

  String getParameterName(InteractionClassHandle whichClass, ParameterHandle theHandle)
      throws InvalidInteractionClassHandle, InvalidParameterHandle, InteractionParameterNotDefined,
      FederateNotExecutionMember, RTIinternalError;

  ObjectInstanceHandle getObjectInstanceHandle(String theName)
      throws ObjectInstanceNotKnown, FederateNotExecutionMember, RTIinternalError;

  String getObjectInstanceName(ObjectInstanceHandle theHandle)
      throws ObjectInstanceNotKnown, FederateNotExecutionMember, RTIinternalError;

  String getDimensionName(DimensionHandle theHandle)
      throws InvalidDimensionHandle, FederateNotExecutionMember, RTIinternalError;

  ObjectClassHandle getKnownObjectClassHandle(ObjectInstanceHandle theObject)
      throws ObjectInstanceNotKnown, FederateNotExecutionMember, RTIinternalError;

  void enableObjectClassRelevanceAdvisorySwitch() throws ObjectClassRelevanceAdvisorySwitchIsOn, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void disableObjectClassRelevanceAdvisorySwitch() throws ObjectClassRelevanceAdvisorySwitchIsOff, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void enableAttributeRelevanceAdvisorySwitch() throws AttributeRelevanceAdvisorySwitchIsOn, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void disableAttributeRelevanceAdvisorySwitch() throws AttributeRelevanceAdvisorySwitchIsOff, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void enableAttributeScopeAdvisorySwitch() throws AttributeScopeAdvisorySwitchIsOn, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void disableAttributeScopeAdvisorySwitch() throws AttributeScopeAdvisorySwitchIsOff, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void enableInteractionRelevanceAdvisorySwitch() throws InteractionRelevanceAdvisorySwitchIsOn, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  void disableInteractionRelevanceAdvisorySwitch() throws InteractionRelevanceAdvisorySwitchIsOff, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;
  ObjectInstanceHandle registerObjectInstanceWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions, String theObject) throws ObjectClassNotDefined,
      ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, InvalidRegion,
      RegionNotCreatedByThisFederate, InvalidRegionContext, ObjectInstanceNameNotReserved, ObjectInstanceNameInUse,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError;

  MessageRetractionReturn sendInteractionWithRegions(InteractionClassHandle theInteraction,
      ParameterHandleValueMap theParameters, RegionHandleSet regions, byte[] userSuppliedTag, LogicalTime theTime)
      throws InteractionClassNotDefined, InteractionClassNotPublished, InteractionParameterNotDefined, InvalidRegion,
      RegionNotCreatedByThisFederate, InvalidRegionContext, InvalidLogicalTime, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  void requestAttributeValueUpdateWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList theSet,
      byte[] userSuppliedTag) throws ObjectClassNotDefined, AttributeNotDefined, InvalidRegion,
      RegionNotCreatedByThisFederate, InvalidRegionContext, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError;

  long getDimensionUpperBound(DimensionHandle theHandle)
      throws InvalidDimensionHandle, FederateNotExecutionMember, RTIinternalError;

  DimensionHandleSet getAvailableDimensionsForClassAttribute(ObjectClassHandle theClass, AttributeHandle theHandle)
      throws InvalidObjectClassHandle, InvalidAttributeHandle, AttributeNotDefined, FederateNotExecutionMember,
      RTIinternalError;

  DimensionHandleSet getAvailableDimensionsForInteractionClass(InteractionClassHandle theClass)
      throws InvalidInteractionClassHandle, FederateNotExecutionMember, RTIinternalError;

  DimensionHandleSet getDimensionHandleSet(RegionHandle region) throws InvalidRegion, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError;

  TransportationType getTransportationType(String theName)
      throws InvalidTransportationName, FederateNotExecutionMember, RTIinternalError;

  String getTransportationName(TransportationType theType)
      throws InvalidTransportationType, FederateNotExecutionMember, RTIinternalError;

  OrderType getOrderType(String theName) throws InvalidOrderName, FederateNotExecutionMember, RTIinternalError;

  String getOrderName(OrderType theType) throws InvalidOrderType, FederateNotExecutionMember, RTIinternalError;

  long normalizeFederateHandle(FederateHandle federateHandle)
      throws FederateNotExecutionMember, InvalidFederateHandle, RTIinternalError;

  long normalizeServiceGroup(ServiceGroup group) throws FederateNotExecutionMember, RTIinternalError;
}

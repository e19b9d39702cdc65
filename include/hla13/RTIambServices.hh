#pragma once

#include "RTIexcept.hh"
#include "RTIsets.hh"
#include "RTItime.hh"
#include "RTItypes.hh"

namespace RTI {

// The services a federate calls on the RTI. The federate builds the ambassador with its default constructor
// (there is no factory and no connect service) and gives the RTI its processing time through tick(). The
// comment above each service names every exception it may throw; "joined" stands for
// FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress and
// RTIinternalError, "member" for FederateNotExecutionMember, ConcurrentAccessAttempted and RTIinternalError.
// Returned names are new character arrays that the caller frees with delete[].
class RTI_EXPORT RTIambassador {
 public:
  // MemoryExhausted, RTIinternalError
  RTIambassador();
  // RTIinternalError
  ~RTIambassador();

  RTIambassador(RTIambassador const&) = delete;
  RTIambassador& operator=(RTIambassador const&) = delete;

  // Federation management

  // FederationExecutionAlreadyExists, CouldNotOpenFED, ErrorReadingFED, ConcurrentAccessAttempted,
  // RTIinternalError
  void createFederationExecution(char const* executionName, char const* FED);
  // FederatesCurrentlyJoined, FederationExecutionDoesNotExist, ConcurrentAccessAttempted, RTIinternalError
  void destroyFederationExecution(char const* executionName);
  // FederateAlreadyExecutionMember, FederationExecutionDoesNotExist, CouldNotOpenFED, ErrorReadingFED,
  // ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError
  FederateHandle joinFederationExecution(char const* yourName, char const* executionName,
                                         FederateAmbassador* federateAmbassadorReference);
  // FederateOwnsAttributes, InvalidResignAction, member
  void resignFederationExecution(ResignAction theAction);
  // joined
  void registerFederationSynchronizationPoint(char const* label, char const* theTag);
  // joined
  void registerFederationSynchronizationPoint(char const* label, char const* theTag, FederateHandleSet const& syncSet);
  // SynchronizationPointLabelWasNotAnnounced, joined
  void synchronizationPointAchieved(char const* label);
  // FederationTimeAlreadyPassed, InvalidFederationTime, joined
  void requestFederationSave(char const* label, FedTime const& theTime);
  // joined
  void requestFederationSave(char const* label);
  // SaveNotInitiated, FederateNotExecutionMember, ConcurrentAccessAttempted, RestoreInProgress,
  // RTIinternalError
  void federateSaveBegun();
  // SaveNotInitiated, FederateNotExecutionMember, ConcurrentAccessAttempted, RestoreInProgress,
  // RTIinternalError
  void federateSaveComplete();
  // SaveNotInitiated, FederateNotExecutionMember, ConcurrentAccessAttempted, RestoreInProgress,
  // RTIinternalError
  void federateSaveNotComplete();
  // joined
  void requestFederationRestore(char const* label);
  // RestoreNotRequested, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
  // RTIinternalError
  void federateRestoreComplete();
  // RestoreNotRequested, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
  // RTIinternalError
  void federateRestoreNotComplete();

  // Declaration management

  // ObjectClassNotDefined, AttributeNotDefined, OwnershipAcquisitionPending, joined
  void publishObjectClass(ObjectClassHandle theClass, AttributeHandleSet const& attributeList);
  // ObjectClassNotDefined, ObjectClassNotPublished, OwnershipAcquisitionPending, joined
  void unpublishObjectClass(ObjectClassHandle theClass);
  // InteractionClassNotDefined, joined
  void publishInteractionClass(InteractionClassHandle theInteraction);
  // InteractionClassNotDefined, InteractionClassNotPublished, joined
  void unpublishInteractionClass(InteractionClassHandle theInteraction);
  // ObjectClassNotDefined, AttributeNotDefined, joined
  void subscribeObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet const& attributeList,
                                      Boolean active = RTI_TRUE);
  // ObjectClassNotDefined, ObjectClassNotSubscribed, joined
  void unsubscribeObjectClass(ObjectClassHandle theClass);
  // InteractionClassNotDefined, FederateLoggingServiceCalls, joined
  void subscribeInteractionClass(InteractionClassHandle theClass, Boolean active = RTI_TRUE);
  // InteractionClassNotDefined, InteractionClassNotSubscribed, joined
  void unsubscribeInteractionClass(InteractionClassHandle theClass);

  // Object management

  // ObjectClassNotDefined, ObjectClassNotPublished, ObjectAlreadyRegistered, joined
  ObjectHandle registerObjectInstance(ObjectClassHandle theClass, char const* theObject);
  // ObjectClassNotDefined, ObjectClassNotPublished, joined
  ObjectHandle registerObjectInstance(ObjectClassHandle theClass);
  // ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidFederationTime, joined
  EventRetractionHandle updateAttributeValues(ObjectHandle theObject, AttributeHandleValuePairSet const& theAttributes,
                                              FedTime const& theTime, char const* theTag);
  // ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, joined
  void updateAttributeValues(ObjectHandle theObject, AttributeHandleValuePairSet const& theAttributes,
                             char const* theTag);
  // InteractionClassNotDefined, InteractionClassNotPublished, InteractionParameterNotDefined,
  // InvalidFederationTime, joined
  EventRetractionHandle sendInteraction(InteractionClassHandle theInteraction,
                                        ParameterHandleValuePairSet const& theParameters, FedTime const& theTime,
                                        char const* theTag);
  // InteractionClassNotDefined, InteractionClassNotPublished, InteractionParameterNotDefined, joined
  void sendInteraction(InteractionClassHandle theInteraction, ParameterHandleValuePairSet const& theParameters,
                       char const* theTag);
  // ObjectNotKnown, DeletePrivilegeNotHeld, InvalidFederationTime, joined
  EventRetractionHandle deleteObjectInstance(ObjectHandle theObject, FedTime const& theTime, char const* theTag);
  // ObjectNotKnown, DeletePrivilegeNotHeld, joined
  void deleteObjectInstance(ObjectHandle theObject, char const* theTag);
  // ObjectNotKnown, FederateOwnsAttributes, joined
  void localDeleteObjectInstance(ObjectHandle theObject);
  // ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidTransportationHandle, joined
  void changeAttributeTransportationType(ObjectHandle theObject, AttributeHandleSet const& theAttributes,
                                         TransportationHandle theType);
  // InteractionClassNotDefined, InteractionClassNotPublished, InvalidTransportationHandle, joined
  void changeInteractionTransportationType(InteractionClassHandle theClass, TransportationHandle theType);
  // ObjectNotKnown, AttributeNotDefined, joined
  void requestObjectAttributeValueUpdate(ObjectHandle theObject, AttributeHandleSet const& theAttributes);
  // ObjectClassNotDefined, AttributeNotDefined, joined
  void requestClassAttributeValueUpdate(ObjectClassHandle theClass, AttributeHandleSet const& theAttributes);

  // Ownership management

  // ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, joined
  void unconditionalAttributeOwnershipDivestiture(ObjectHandle theObject, AttributeHandleSet const& theAttributes);
  // ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeAlreadyBeingDivested, joined
  void negotiatedAttributeOwnershipDivestiture(ObjectHandle theObject, AttributeHandleSet const& theAttributes,
                                               char const* theTag);
  // ObjectNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, FederateOwnsAttributes,
  // joined
  void attributeOwnershipAcquisition(ObjectHandle theObject, AttributeHandleSet const& desiredAttributes,
                                     char const* theTag);
  // ObjectNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, FederateOwnsAttributes,
  // AttributeAlreadyBeingAcquired, joined
  void attributeOwnershipAcquisitionIfAvailable(ObjectHandle theObject, AttributeHandleSet const& desiredAttributes);
  // ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, FederateWasNotAskedToReleaseAttribute, joined
  AttributeHandleSet* attributeOwnershipReleaseResponse(ObjectHandle theObject,
                                                        AttributeHandleSet const& theAttributes);
  // ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeDivestitureWasNotRequested, joined
  void cancelNegotiatedAttributeOwnershipDivestiture(ObjectHandle theObject, AttributeHandleSet const& theAttributes);
  // ObjectNotKnown, AttributeNotDefined, AttributeAlreadyOwned, AttributeAcquisitionWasNotRequested, joined
  void cancelAttributeOwnershipAcquisition(ObjectHandle theObject, AttributeHandleSet const& theAttributes);
  // ObjectNotKnown, AttributeNotDefined, joined
  void queryAttributeOwnership(ObjectHandle theObject, AttributeHandle theAttribute);
  // ObjectNotKnown, AttributeNotDefined, joined
  Boolean isAttributeOwnedByFederate(ObjectHandle theObject, AttributeHandle theAttribute);

  // Time management

  // TimeRegulationAlreadyEnabled, EnableTimeRegulationPending, TimeAdvanceAlreadyInProgress,
  // InvalidFederationTime, InvalidLookahead, joined
  void enableTimeRegulation(FedTime const& theFederateTime, FedTime const& theLookahead);
  // TimeRegulationWasNotEnabled, joined
  void disableTimeRegulation();
  // TimeConstrainedAlreadyEnabled, EnableTimeConstrainedPending, TimeAdvanceAlreadyInProgress, joined
  void enableTimeConstrained();
  // TimeConstrainedWasNotEnabled, joined
  void disableTimeConstrained();
  // InvalidFederationTime, FederationTimeAlreadyPassed, TimeAdvanceAlreadyInProgress,
  // EnableTimeRegulationPending, EnableTimeConstrainedPending, joined
  void timeAdvanceRequest(FedTime const& theTime);
  // InvalidFederationTime, FederationTimeAlreadyPassed, TimeAdvanceAlreadyInProgress,
  // EnableTimeRegulationPending, EnableTimeConstrainedPending, joined
  void timeAdvanceRequestAvailable(FedTime const& theTime);
  // InvalidFederationTime, FederationTimeAlreadyPassed, TimeAdvanceAlreadyInProgress,
  // EnableTimeRegulationPending, EnableTimeConstrainedPending, joined
  void nextEventRequest(FedTime const& theTime);
  // InvalidFederationTime, FederationTimeAlreadyPassed, TimeAdvanceAlreadyInProgress,
  // EnableTimeRegulationPending, EnableTimeConstrainedPending, joined
  void nextEventRequestAvailable(FedTime const& theTime);
  // InvalidFederationTime, FederationTimeAlreadyPassed, TimeAdvanceAlreadyInProgress,
  // EnableTimeRegulationPending, EnableTimeConstrainedPending, joined
  void flushQueueRequest(FedTime const& theTime);
  // AsynchronousDeliveryAlreadyEnabled, joined
  void enableAsynchronousDelivery();
  // AsynchronousDeliveryAlreadyDisabled, joined
  void disableAsynchronousDelivery();
  // joined; the time is filled in
  void queryLBTS(FedTime& theTime);
  // joined; the time is filled in
  void queryFederateTime(FedTime& theTime);
  // joined; the time is filled in
  void queryMinNextEventTime(FedTime& theTime);
  // InvalidLookahead, joined
  void modifyLookahead(FedTime const& theLookahead);
  // joined; the time is filled in
  void queryLookahead(FedTime& theTime);
  // InvalidRetractionHandle, joined
  void retract(EventRetractionHandle theHandle);
  // ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidOrderingHandle, joined
  void changeAttributeOrderType(ObjectHandle theObject, AttributeHandleSet const& theAttributes,
                                OrderingHandle theType);
  // InteractionClassNotDefined, InteractionClassNotPublished, InvalidOrderingHandle, joined
  void changeInteractionOrderType(InteractionClassHandle theClass, OrderingHandle theType);

  // Data distribution management

  // SpaceNotDefined, InvalidExtents, joined
  Region* createRegion(SpaceHandle theSpace, ULong numberOfExtents);
  // RegionNotKnown, InvalidExtents, joined
  void notifyAboutRegionModification(Region& theRegion);
  // RegionNotKnown, RegionInUse, joined
  void deleteRegion(Region* theRegion);
  // ObjectClassNotDefined, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, RegionNotKnown,
  // InvalidRegionContext, ObjectAlreadyRegistered, joined
  ObjectHandle registerObjectInstanceWithRegion(ObjectClassHandle theClass, char const* theObject,
                                                AttributeHandle theAttributes[], Region* theRegions[],
                                                ULong theNumberOfHandles);
  // ObjectClassNotDefined, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, RegionNotKnown,
  // InvalidRegionContext, joined
  ObjectHandle registerObjectInstanceWithRegion(ObjectClassHandle theClass, AttributeHandle theAttributes[],
                                                Region* theRegions[], ULong theNumberOfHandles);
  // ObjectNotKnown, AttributeNotDefined, InvalidRegionContext, RegionNotKnown, joined
  void associateRegionForUpdates(Region& theRegion, ObjectHandle theObject, AttributeHandleSet const& theAttributes);
  // ObjectNotKnown, InvalidRegionContext, RegionNotKnown, joined
  void unassociateRegionForUpdates(Region& theRegion, ObjectHandle theObject);
  // ObjectClassNotDefined, AttributeNotDefined, RegionNotKnown, InvalidRegionContext, joined
  void subscribeObjectClassAttributesWithRegion(ObjectClassHandle theClass, Region& theRegion,
                                                AttributeHandleSet const& attributeList, Boolean active = RTI_TRUE);
  // ObjectClassNotDefined, RegionNotKnown, ObjectClassNotSubscribed, joined
  void unsubscribeObjectClassWithRegion(ObjectClassHandle theClass, Region& theRegion);
  // InteractionClassNotDefined, RegionNotKnown, InvalidRegionContext, FederateLoggingServiceCalls, joined
  void subscribeInteractionClassWithRegion(InteractionClassHandle theClass, Region& theRegion,
                                           Boolean active = RTI_TRUE);
  // InteractionClassNotDefined, InteractionClassNotSubscribed, RegionNotKnown, joined
  void unsubscribeInteractionClassWithRegion(InteractionClassHandle theClass, Region& theRegion);
  // InteractionClassNotDefined, InteractionClassNotPublished, InteractionParameterNotDefined,
  // InvalidFederationTime, RegionNotKnown, InvalidRegionContext, joined
  EventRetractionHandle sendInteractionWithRegion(InteractionClassHandle theInteraction,
                                                  ParameterHandleValuePairSet const& theParameters,
                                                  FedTime const& theTime, char const* theTag, Region const& theRegion);
  // InteractionClassNotDefined, InteractionClassNotPublished, InteractionParameterNotDefined, RegionNotKnown,
  // InvalidRegionContext, joined
  void sendInteractionWithRegion(InteractionClassHandle theInteraction,
                                 ParameterHandleValuePairSet const& theParameters, char const* theTag,
                                 Region const& theRegion);
  // ObjectClassNotDefined, AttributeNotDefined, RegionNotKnown, joined
  void requestClassAttributeValueUpdateWithRegion(ObjectClassHandle theClass, AttributeHandleSet const& theAttributes,
                                                  Region const& theRegion);

  // Support services

  // NameNotFound, member
  ObjectClassHandle getObjectClassHandle(char const* theName);
  // ObjectClassNotDefined, member
  char* getObjectClassName(ObjectClassHandle theHandle);
  // ObjectClassNotDefined, NameNotFound, member
  AttributeHandle getAttributeHandle(char const* theName, ObjectClassHandle whichClass);
  // ObjectClassNotDefined, AttributeNotDefined, member
  char* getAttributeName(AttributeHandle theHandle, ObjectClassHandle whichClass);
  // NameNotFound, member
  InteractionClassHandle getInteractionClassHandle(char const* theName);
  // InteractionClassNotDefined, member
  char* getInteractionClassName(InteractionClassHandle theHandle);
  // InteractionClassNotDefined, NameNotFound, member
  ParameterHandle getParameterHandle(char const* theName, InteractionClassHandle whichClass);
  // InteractionClassNotDefined, InteractionParameterNotDefined, member
  char* getParameterName(ParameterHandle theHandle, InteractionClassHandle whichClass);
  // ObjectNotKnown, member
  ObjectHandle getObjectInstanceHandle(char const* theName);
  // ObjectNotKnown, member
  char* getObjectInstanceName(ObjectHandle theHandle);
  // NameNotFound, member
  SpaceHandle getRoutingSpaceHandle(char const* theName);
  // SpaceNotDefined, member
  char* getRoutingSpaceName(SpaceHandle theHandle);
  // SpaceNotDefined, NameNotFound, member
  DimensionHandle getDimensionHandle(char const* theName, SpaceHandle whichSpace);
  // SpaceNotDefined, DimensionNotDefined, member
  char* getDimensionName(DimensionHandle theHandle, SpaceHandle whichSpace);
  // ObjectClassNotDefined, AttributeNotDefined, member
  SpaceHandle getAttributeRoutingSpaceHandle(AttributeHandle theHandle, ObjectClassHandle whichClass);
  // ObjectNotKnown, member
  ObjectClassHandle getObjectClass(ObjectHandle theObject);
  // InteractionClassNotDefined, member
  SpaceHandle getInteractionRoutingSpaceHandle(InteractionClassHandle theHandle);
  // NameNotFound, member
  TransportationHandle getTransportationHandle(char const* theName);
  // InvalidTransportationHandle, member
  char* getTransportationName(TransportationHandle theHandle);
  // NameNotFound, member
  OrderingHandle getOrderingHandle(char const* theName);
  // InvalidOrderingHandle, member
  char* getOrderingName(OrderingHandle theHandle);
  // RegionNotKnown, member
  RegionToken getRegionToken(Region* theRegion);
  // RegionNotKnown, member
  Region* getRegion(RegionToken theToken);
  // joined
  void enableClassRelevanceAdvisorySwitch();
  // joined
  void disableClassRelevanceAdvisorySwitch();
  // joined
  void enableAttributeRelevanceAdvisorySwitch();
  // joined
  void disableAttributeRelevanceAdvisorySwitch();
  // joined
  void enableAttributeScopeAdvisorySwitch();
  // joined
  void disableAttributeScopeAdvisorySwitch();
  // joined
  void enableInteractionRelevanceAdvisorySwitch();
  // joined
  void disableInteractionRelevanceAdvisorySwitch();

  // Runs the RTI's passes until one finds no work; never waits.
  // SpecifiedSaveLabelDoesNotExist, ConcurrentAccessAttempted, RTIinternalError
  Boolean tick();
  // Runs passes for at least minimum and at most maximum seconds, waiting for traffic between idle passes.
  // SpecifiedSaveLabelDoesNotExist, ConcurrentAccessAttempted, RTIinternalError
  Boolean tick(TickTime minimum, TickTime maximum);

  // The LRC's private data cell; federates leave it alone.
  void* privateData;
};

}  // namespace RTI

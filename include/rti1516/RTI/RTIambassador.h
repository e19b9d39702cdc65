#pragma once

#include <RTI/Enums.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/Handle.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/RangeBounds.h>
#include <RTI/SpecificConfig.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>

#include <string>

namespace rti1516 {

// The services a federate calls on the RTI. Made by RTIambassadorFactory, which also connects: this API has
// no connect service. The comment above each service names every exception it may throw; "joined" stands for
// FederateNotExecutionMember, SaveInProgress, RestoreInProgress and RTIinternalError.
class RTI_EXPORT RTIambassador {
 protected:
  RTIambassador();

 public:
  virtual ~RTIambassador();

  // Federation management

  // FederationExecutionAlreadyExists, CouldNotOpenFDD, ErrorReadingFDD, RTIinternalError
  virtual void createFederationExecution(std::wstring const& federationExecutionName,
                                         std::wstring const& fullPathNameToTheFDDfile,
                                         std::wstring const& logicalTimeImplementationName = L"") = 0;
  // FederatesCurrentlyJoined, FederationExecutionDoesNotExist, RTIinternalError
  virtual void destroyFederationExecution(std::wstring const& federationExecutionName) = 0;
  // FederateAlreadyExecutionMember, FederationExecutionDoesNotExist, SaveInProgress, RestoreInProgress,
  // RTIinternalError
  virtual FederateHandle joinFederationExecution(std::wstring const& federateType,
                                                 std::wstring const& federationExecutionName,
                                                 FederateAmbassador& federateAmbassador) = 0;
  // OwnershipAcquisitionPending, FederateOwnsAttributes, FederateNotExecutionMember, RTIinternalError
  virtual void resignFederationExecution(ResignAction resignAction) = 0;
  // joined
  virtual void registerFederationSynchronizationPoint(std::wstring const& label,
                                                      VariableLengthData const& theUserSuppliedTag) = 0;
  // joined
  virtual void registerFederationSynchronizationPoint(std::wstring const& label,
                                                      VariableLengthData const& theUserSuppliedTag,
                                                      FederateHandleSet const& syncSet) = 0;
  // SynchronizationPointLabelNotAnnounced, joined
  virtual void synchronizationPointAchieved(std::wstring const& label) = 0;
  // joined
  virtual void requestFederationSave(std::wstring const& label) = 0;
  // LogicalTimeAlreadyPassed, InvalidLogicalTime, FederateUnableToUseTime, joined
  virtual void requestFederationSave(std::wstring const& label, LogicalTime const& theTime) = 0;
  // SaveNotInitiated, FederateNotExecutionMember, RestoreInProgress, RTIinternalError
  virtual void federateSaveBegun() = 0;
  // FederateHasNotBegunSave, FederateNotExecutionMember, RestoreInProgress, RTIinternalError
  virtual void federateSaveComplete() = 0;
  // FederateHasNotBegunSave, FederateNotExecutionMember, RestoreInProgress, RTIinternalError
  virtual void federateSaveNotComplete() = 0;
  // FederateNotExecutionMember, RestoreInProgress, RTIinternalError
  virtual void queryFederationSaveStatus() = 0;
  // joined
  virtual void requestFederationRestore(std::wstring const& label) = 0;
  // RestoreNotRequested, FederateNotExecutionMember, SaveInProgress, RTIinternalError
  virtual void federateRestoreComplete() = 0;
  // RestoreNotRequested, FederateNotExecutionMember, SaveInProgress, RTIinternalError
  virtual void federateRestoreNotComplete() = 0;
  // FederateNotExecutionMember, SaveInProgress, RTIinternalError
  virtual void queryFederationRestoreStatus() = 0;

  // Declaration management

  // ObjectClassNotDefined, AttributeNotDefined, joined
  virtual void publishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet const& attributeList) = 0;
  // ObjectClassNotDefined, OwnershipAcquisitionPending, joined
  virtual void unpublishObjectClass(ObjectClassHandle theClass) = 0;
  // ObjectClassNotDefined, AttributeNotDefined, OwnershipAcquisitionPending, joined
  virtual void unpublishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet const& attributeList) = 0;
  // InteractionClassNotDefined, joined
  virtual void publishInteractionClass(InteractionClassHandle theInteraction) = 0;
  // InteractionClassNotDefined, joined
  virtual void unpublishInteractionClass(InteractionClassHandle theInteraction) = 0;
  // ObjectClassNotDefined, AttributeNotDefined, joined
  virtual void subscribeObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet const& attributeList,
                                              bool active = true) = 0;
  // ObjectClassNotDefined, joined
  virtual void unsubscribeObjectClass(ObjectClassHandle theClass) = 0;
  // ObjectClassNotDefined, AttributeNotDefined, joined
  virtual void unsubscribeObjectClassAttributes(ObjectClassHandle theClass,
                                                AttributeHandleSet const& attributeList) = 0;
  // InteractionClassNotDefined, FederateServiceInvocationsAreBeingReportedViaMOM, joined
  virtual void subscribeInteractionClass(InteractionClassHandle theClass, bool active = true) = 0;
  // InteractionClassNotDefined, joined
  virtual void unsubscribeInteractionClass(InteractionClassHandle theClass) = 0;

  // Object management

  // IllegalName, joined
  virtual void reserveObjectInstanceName(std::wstring const& theObjectInstanceName) = 0;
  // ObjectClassNotDefined, ObjectClassNotPublished, joined
  virtual ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass) = 0;
  // ObjectClassNotDefined, ObjectClassNotPublished, ObjectInstanceNameNotReserved, ObjectInstanceNameInUse, joined
  virtual ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass,
                                                      std::wstring const& theObjectInstanceName) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, joined
  virtual void updateAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                     VariableLengthData const& theUserSuppliedTag) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidLogicalTime, joined
  virtual MessageRetractionHandle updateAttributeValues(ObjectInstanceHandle theObject,
                                                        AttributeHandleValueMap const& theAttributeValues,
                                                        VariableLengthData const& theUserSuppliedTag,
                                                        LogicalTime const& theTime) = 0;
  // InteractionClassNotPublished, InteractionClassNotDefined, InteractionParameterNotDefined, joined
  virtual void sendInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                               VariableLengthData const& theUserSuppliedTag) = 0;
  // InteractionClassNotPublished, InteractionClassNotDefined, InteractionParameterNotDefined, InvalidLogicalTime,
  // joined
  virtual MessageRetractionHandle sendInteraction(InteractionClassHandle theInteraction,
                                                  ParameterHandleValueMap const& theParameterValues,
                                                  VariableLengthData const& theUserSuppliedTag,
                                                  LogicalTime const& theTime) = 0;
  // DeletePrivilegeNotHeld, ObjectInstanceNotKnown, joined
  virtual void deleteObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const& theUserSuppliedTag) = 0;
  // DeletePrivilegeNotHeld, ObjectInstanceNotKnown, InvalidLogicalTime, joined
  virtual MessageRetractionHandle deleteObjectInstance(ObjectInstanceHandle theObject,
                                                       VariableLengthData const& theUserSuppliedTag,
                                                       LogicalTime const& theTime) = 0;
  // ObjectInstanceNotKnown, FederateOwnsAttributes, OwnershipAcquisitionPending, joined
  virtual void localDeleteObjectInstance(ObjectInstanceHandle theObject) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, joined
  virtual void changeAttributeTransportationType(ObjectInstanceHandle theObject,
                                                 AttributeHandleSet const& theAttributes,
                                                 TransportationType theType) = 0;
  // InteractionClassNotDefined, InteractionClassNotPublished, joined
  virtual void changeInteractionTransportationType(InteractionClassHandle theClass, TransportationType theType) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, joined
  virtual void requestAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes,
                                           VariableLengthData const& theUserSuppliedTag) = 0;
  // ObjectClassNotDefined, AttributeNotDefined, joined
  virtual void requestAttributeValueUpdate(ObjectClassHandle theClass, AttributeHandleSet const& theAttributes,
                                           VariableLengthData const& theUserSuppliedTag) = 0;

  // Ownership management

  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, joined
  virtual void unconditionalAttributeOwnershipDivestiture(ObjectInstanceHandle theObject,
                                                          AttributeHandleSet const& theAttributes) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeAlreadyBeingDivested, joined
  virtual void negotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject,
                                                       AttributeHandleSet const& theAttributes,
                                                       VariableLengthData const& theUserSuppliedTag) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeDivestitureWasNotRequested,
  // NoAcquisitionPending, joined
  virtual void confirmDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet const& confirmedAttributes,
                                  VariableLengthData const& theUserSuppliedTag) = 0;
  // ObjectInstanceNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished,
  // FederateOwnsAttributes, joined
  virtual void attributeOwnershipAcquisition(ObjectInstanceHandle theObject,
                                             AttributeHandleSet const& desiredAttributes,
                                             VariableLengthData const& theUserSuppliedTag) = 0;
  // ObjectInstanceNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished,
  // FederateOwnsAttributes, AttributeAlreadyBeingAcquired, joined
  virtual void attributeOwnershipAcquisitionIfAvailable(ObjectInstanceHandle theObject,
                                                        AttributeHandleSet const& desiredAttributes) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, joined
  virtual void attributeOwnershipDivestitureIfWanted(ObjectInstanceHandle theObject,
                                                     AttributeHandleSet const& theAttributes,
                                                     AttributeHandleSet& theDivestedAttributes) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeDivestitureWasNotRequested, joined
  virtual void cancelNegotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject,
                                                             AttributeHandleSet const& theAttributes) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeAlreadyOwned, AttributeAcquisitionWasNotRequested, joined
  virtual void cancelAttributeOwnershipAcquisition(ObjectInstanceHandle theObject,
                                                   AttributeHandleSet const& theAttributes) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, joined
  virtual void queryAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, joined
  virtual bool isAttributeOwnedByFederate(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;

  // Time management

  // TimeRegulationAlreadyEnabled, InvalidLookahead, InTimeAdvancingState, RequestForTimeRegulationPending, joined
  virtual void enableTimeRegulation(LogicalTimeInterval const& theLookahead) = 0;
  // TimeRegulationIsNotEnabled, joined
  virtual void disableTimeRegulation() = 0;
  // TimeConstrainedAlreadyEnabled, InTimeAdvancingState, RequestForTimeConstrainedPending, joined
  virtual void enableTimeConstrained() = 0;
  // TimeConstrainedIsNotEnabled, joined
  virtual void disableTimeConstrained() = 0;
  // The five advance requests: InvalidLogicalTime, LogicalTimeAlreadyPassed, InTimeAdvancingState,
  // RequestForTimeRegulationPending, RequestForTimeConstrainedPending, joined
  virtual void timeAdvanceRequest(LogicalTime const& theTime) = 0;
  virtual void timeAdvanceRequestAvailable(LogicalTime const& theTime) = 0;
  virtual void nextMessageRequest(LogicalTime const& theTime) = 0;
  virtual void nextMessageRequestAvailable(LogicalTime const& theTime) = 0;
  virtual void flushQueueRequest(LogicalTime const& theTime) = 0;
  // AsynchronousDeliveryAlreadyEnabled, joined
  virtual void enableAsynchronousDelivery() = 0;
  // AsynchronousDeliveryAlreadyDisabled, joined
  virtual void disableAsynchronousDelivery() = 0;
  // joined; false when there is no such time
  virtual bool queryGALT(LogicalTime& theTime) = 0;
  // joined
  virtual void queryLogicalTime(LogicalTime& theTime) = 0;
  // joined; false when there is no such time
  virtual bool queryLITS(LogicalTime& theTime) = 0;
  // TimeRegulationIsNotEnabled, InvalidLookahead, InTimeAdvancingState, joined
  virtual void modifyLookahead(LogicalTimeInterval const& theLookahead) = 0;
  // TimeRegulationIsNotEnabled, joined
  virtual void queryLookahead(LogicalTimeInterval& interval) = 0;
  // InvalidRetractionHandle, TimeRegulationIsNotEnabled, MessageCanNoLongerBeRetracted, joined
  virtual void retract(MessageRetractionHandle theHandle) = 0;
  // ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, joined
  virtual void changeAttributeOrderType(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes,
                                        OrderType theType) = 0;
  // InteractionClassNotDefined, InteractionClassNotPublished, joined
  virtual void changeInteractionOrderType(InteractionClassHandle theClass, OrderType theType) = 0;

  // Data distribution management

  // InvalidDimensionHandle, joined
  virtual RegionHandle createRegion(DimensionHandleSet const& theDimensions) = 0;
  // RegionNotCreatedByThisFederate, InvalidRegion, joined
  virtual void commitRegionModifications(RegionHandleSet const& theRegionHandleSet) = 0;
  // RegionInUseForUpdateOrSubscription, RegionNotCreatedByThisFederate, InvalidRegion, joined
  virtual void deleteRegion(RegionHandle theRegion) = 0;
  // InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotPublished,
  // AttributeNotDefined, ObjectClassNotPublished, ObjectClassNotDefined, joined
  virtual ObjectInstanceHandle registerObjectInstanceWithRegions(
      ObjectClassHandle theClass,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector) = 0;
  // ObjectInstanceNameInUse, ObjectInstanceNameNotReserved, and those of the form without a name
  virtual ObjectInstanceHandle registerObjectInstanceWithRegions(
      ObjectClassHandle theClass,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector,
      std::wstring const& theObjectInstanceName) = 0;
  // InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined,
  // ObjectInstanceNotKnown, joined
  virtual void associateRegionsForUpdates(
      ObjectInstanceHandle theObject,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector) = 0;
  // RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectInstanceNotKnown, joined
  virtual void unassociateRegionsForUpdates(
      ObjectInstanceHandle theObject,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector) = 0;
  // InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined,
  // ObjectClassNotDefined, joined
  virtual void subscribeObjectClassAttributesWithRegions(
      ObjectClassHandle theClass,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector,
      bool active = true) = 0;
  // RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectClassNotDefined, joined
  virtual void unsubscribeObjectClassAttributesWithRegions(
      ObjectClassHandle theClass,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector) = 0;
  // FederateServiceInvocationsAreBeingReportedViaMOM, InvalidRegionContext, RegionNotCreatedByThisFederate,
  // InvalidRegion, InteractionClassNotDefined, joined
  virtual void subscribeInteractionClassWithRegions(InteractionClassHandle theClass,
                                                    RegionHandleSet const& theRegionHandleSet, bool active = true) = 0;
  // RegionNotCreatedByThisFederate, InvalidRegion, InteractionClassNotDefined, joined
  virtual void unsubscribeInteractionClassWithRegions(InteractionClassHandle theClass,
                                                      RegionHandleSet const& theRegionHandleSet) = 0;
  // InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, InteractionParameterNotDefined,
  // InteractionClassNotPublished, InteractionClassNotDefined, joined
  virtual void sendInteractionWithRegions(InteractionClassHandle theInteraction,
                                          ParameterHandleValueMap const& theParameterValues,
                                          RegionHandleSet const& theRegionHandleSet,
                                          VariableLengthData const& theUserSuppliedTag) = 0;
  // InvalidLogicalTime, and those of the form without a time
  virtual MessageRetractionHandle sendInteractionWithRegions(InteractionClassHandle theInteraction,
                                                             ParameterHandleValueMap const& theParameterValues,
                                                             RegionHandleSet const& theRegionHandleSet,
                                                             VariableLengthData const& theUserSuppliedTag,
                                                             LogicalTime const& theTime) = 0;
  // InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined,
  // ObjectClassNotDefined, joined
  virtual void requestAttributeValueUpdateWithRegions(ObjectClassHandle theClass,
                                                      AttributeHandleSetRegionHandleSetPairVector const& theSet,
                                                      VariableLengthData const& theUserSuppliedTag) = 0;

  // Support services; each also throws FederateNotExecutionMember and RTIinternalError.

  // NameNotFound
  virtual ObjectClassHandle getObjectClassHandle(std::wstring const& theName) = 0;
  // InvalidObjectClassHandle
  virtual std::wstring getObjectClassName(ObjectClassHandle theHandle) = 0;
  // InvalidObjectClassHandle, NameNotFound
  virtual AttributeHandle getAttributeHandle(ObjectClassHandle whichClass, std::wstring const& theAttributeName) = 0;
  // InvalidObjectClassHandle, InvalidAttributeHandle, AttributeNotDefined
  virtual std::wstring getAttributeName(ObjectClassHandle whichClass, AttributeHandle theHandle) = 0;
  // NameNotFound
  virtual InteractionClassHandle getInteractionClassHandle(std::wstring const& theName) = 0;
  // InvalidInteractionClassHandle
  virtual std::wstring getInteractionClassName(InteractionClassHandle theHandle) = 0;
  // InvalidInteractionClassHandle, NameNotFound
  virtual ParameterHandle getParameterHandle(InteractionClassHandle whichClass, std::wstring const& theName) = 0;
  // InvalidInteractionClassHandle, InvalidParameterHandle, InteractionParameterNotDefined
  virtual std::wstring getParameterName(InteractionClassHandle whichClass, ParameterHandle theHandle) = 0;
  // ObjectInstanceNotKnown
  virtual ObjectInstanceHandle getObjectInstanceHandle(std::wstring const& theName) = 0;
  // ObjectInstanceNotKnown
  virtual std::wstring getObjectInstanceName(ObjectInstanceHandle theHandle) = 0;
  // NameNotFound
  virtual DimensionHandle getDimensionHandle(std::wstring const& theName) = 0;
  // InvalidDimensionHandle
  virtual std::wstring getDimensionName(DimensionHandle theHandle) = 0;
  // InvalidDimensionHandle
  virtual unsigned long getDimensionUpperBound(DimensionHandle theHandle) = 0;
  // InvalidObjectClassHandle, InvalidAttributeHandle, AttributeNotDefined
  virtual DimensionHandleSet getAvailableDimensionsForClassAttribute(ObjectClassHandle theClass,
                                                                     AttributeHandle theHandle) = 0;
  // ObjectInstanceNotKnown
  virtual ObjectClassHandle getKnownObjectClassHandle(ObjectInstanceHandle theObject) = 0;
  // InvalidInteractionClassHandle
  virtual DimensionHandleSet getAvailableDimensionsForInteractionClass(InteractionClassHandle theClass) = 0;
  // InvalidTransportationName
  virtual TransportationType getTransportationType(std::wstring const& transportationName) = 0;
  // InvalidTransportationType
  virtual std::wstring getTransportationName(TransportationType transportationType) = 0;
  // InvalidOrderName
  virtual OrderType getOrderType(std::wstring const& orderName) = 0;
  // InvalidOrderType
  virtual std::wstring getOrderName(OrderType orderType) = 0;
  // The advisory switches: <Switch>IsOn (enable) or <Switch>IsOff (disable), SaveInProgress, RestoreInProgress
  virtual void enableObjectClassRelevanceAdvisorySwitch() = 0;
  virtual void disableObjectClassRelevanceAdvisorySwitch() = 0;
  virtual void enableAttributeRelevanceAdvisorySwitch() = 0;
  virtual void disableAttributeRelevanceAdvisorySwitch() = 0;
  virtual void enableAttributeScopeAdvisorySwitch() = 0;
  virtual void disableAttributeScopeAdvisorySwitch() = 0;
  virtual void enableInteractionRelevanceAdvisorySwitch() = 0;
  virtual void disableInteractionRelevanceAdvisorySwitch() = 0;
  // InvalidRegion, SaveInProgress, RestoreInProgress
  virtual DimensionHandleSet getDimensionHandleSet(RegionHandle theRegionHandle) = 0;
  // InvalidRegion, RegionDoesNotContainSpecifiedDimension, SaveInProgress, RestoreInProgress
  virtual RangeBounds getRangeBounds(RegionHandle theRegionHandle, DimensionHandle theDimensionHandle) = 0;
  // InvalidRegion, RegionNotCreatedByThisFederate, RegionDoesNotContainSpecifiedDimension, InvalidRangeBound,
  // SaveInProgress, RestoreInProgress
  virtual void setRangeBounds(RegionHandle theRegionHandle, DimensionHandle theDimensionHandle,
                              RangeBounds const& theRangeBounds) = 0;
  // InvalidFederateHandle
  virtual unsigned long normalizeFederateHandle(FederateHandle theFederateHandle) = 0;
  // InvalidServiceGroup
  virtual unsigned long normalizeServiceGroup(ServiceGroupIndicator theServiceGroup) = 0;
  // Delivers at most one callback; true when one was delivered.
  virtual bool evokeCallback(double approximateMinimumTimeInSeconds) = 0;
  virtual bool evokeMultipleCallbacks(double approximateMinimumTimeInSeconds,
                                      double approximateMaximumTimeInSeconds) = 0;
  // SaveInProgress, RestoreInProgress
  virtual void enableCallbacks() = 0;
  virtual void disableCallbacks() = 0;

  // Handles from their encodings; no exception list, a wrong size gives an invalid handle.
  virtual FederateHandle decodeFederateHandle(VariableLengthData const& encodedValue) const = 0;
  virtual ObjectClassHandle decodeObjectClassHandle(VariableLengthData const& encodedValue) const = 0;
  virtual InteractionClassHandle decodeInteractionClassHandle(VariableLengthData const& encodedValue) const = 0;
  virtual ObjectInstanceHandle decodeObjectInstanceHandle(VariableLengthData const& encodedValue) const = 0;
  virtual AttributeHandle decodeAttributeHandle(VariableLengthData const& encodedValue) const = 0;
  virtual ParameterHandle decodeParameterHandle(VariableLengthData const& encodedValue) const = 0;
  virtual DimensionHandle decodeDimensionHandle(VariableLengthData const& encodedValue) const = 0;
  virtual MessageRetractionHandle decodeMessageRetractionHandle(VariableLengthData const& encodedValue) const = 0;
  virtual RegionHandle decodeRegionHandle(VariableLengthData const& encodedValue) const = 0;
};

}  // namespace rti1516

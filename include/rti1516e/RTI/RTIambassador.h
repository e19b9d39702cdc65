/*
 * Declares the abstract call surface through which a federate drives the RTI; the services are
 * pure virtual, so calls dispatch to a concrete ambassador. A federate connects, creates or finds
 * a federation execution, joins it, works with handles looked up by name, and finally resigns and
 * disconnects. Many void services only accept a request, and the outcome arrives later through the
 * FederateAmbassador given to connect, so a normal return does not mean completion. In the evoked
 * callback model those callbacks are delivered while evokeCallback or evokeMultipleCallbacks runs.
 * Message-sending overloads that take a LogicalTime return a handle that retract accepts.
 */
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

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rti1516e {

// The services a federate calls on the RTI. Made by RTIambassadorFactory.
class RTI_EXPORT RTIambassador {
 protected:
  // Protected, so outside code cannot construct the base on its own; a derived ambassador runs
  // this as part of its own construction.
  RTIambassador();

 public:
  // Virtual because createRTIambassador returns a unique_ptr to this base. Deleting a derived
  // ambassador through that pointer would otherwise be undefined behaviour.
  virtual ~RTIambassador();

  // Federation management
  virtual void connect(FederateAmbassador& federateAmbassador, CallbackModel theCallbackModel,
                       std::wstring const& localSettingsDesignator = L"") = 0;
  // A joined federate has to resign before it disconnects. After this no further callbacks can be
  // expected until connect is called again.
  virtual void disconnect() = 0;

  // Shorthand for a single FOM module; a plain string does not convert implicitly to a vector, so
  // the second argument's type picks the overload.
  virtual void createFederationExecution(std::wstring const& federationExecutionName, std::wstring const& fomModule,
                                         std::wstring const& logicalTimeImplementationName = L"") = 0;
  // Creating an execution does not make the caller a member, so joinFederationExecution must still
  // follow. A name already in use is reported by an exception, which a federate that merely wants
  // the execution to exist has to expect.
  virtual void createFederationExecution(std::wstring const& federationExecutionName,
                                         std::vector<std::wstring> const& fomModules,
                                         std::wstring const& logicalTimeImplementationName = L"") = 0;
  // The third argument is the MIM here, but the time implementation name in
  // createFederationExecution. Switching between the two method names therefore changes what that
  // string means without a compile error.
  virtual void createFederationExecutionWithMIM(std::wstring const& federationExecutionName,
                                                std::vector<std::wstring> const& fomModules,
                                                std::wstring const& mimModule,
                                                std::wstring const& logicalTimeImplementationName = L"") = 0;
  // Succeeds only when no federate is still joined, so the last member must resign first.
  virtual void destroyFederationExecution(std::wstring const& federationExecutionName) = 0;
  // The answer comes by callback as a FederationExecutionInformationVector, which gives each
  // execution's name and time implementation.
  virtual void listFederationExecutions() = 0;

  // Chosen for two strings, with or without a vector after them. The first string is the federate
  // type, and the RTI supplies the federate name.
  virtual FederateHandle joinFederationExecution(
      std::wstring const& federateType, std::wstring const& federationExecutionName,
      std::vector<std::wstring> const& additionalFomModules = std::vector<std::wstring>()) = 0;
  // A third string selects this overload and shifts the arguments: (L"viewer", L"exec") joins with
  // type viewer, while (L"v1", L"viewer", L"exec") joins under the name v1 with type viewer. The
  // name must be unique in the execution.
  virtual FederateHandle joinFederationExecution(
      std::wstring const& federateName, std::wstring const& federateType, std::wstring const& federationExecutionName,
      std::vector<std::wstring> const& additionalFomModules = std::vector<std::wstring>()) = 0;
  // The action decides what becomes of attributes the federate still owns, objects it may delete
  // and acquisitions still pending. The connection outlives the resignation, so the federate can
  // join again or disconnect.
  virtual void resignFederationExecution(ResignAction resignAction) = 0;

  // With no set given, the point concerns the whole federation. Whether the label was accepted is
  // told by callback, since another federate may already be using it.
  virtual void registerFederationSynchronizationPoint(std::wstring const& label,
                                                      VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void registerFederationSynchronizationPoint(std::wstring const& label,
                                                      VariableLengthData const& theUserSuppliedTag,
                                                      FederateHandleSet const& synchronizationSet) = 0;
  // Call this after the point has been announced to this federate. Passing false still counts as
  // reaching the point, so the others are not held back; the federate is then listed as failed
  // when synchronization is reported.
  virtual void synchronizationPointAchieved(std::wstring const& label, bool successfully = true) = 0;

  // Begins a sequence: the RTI tells each federate to save, the federate calls federateSaveBegun,
  // stores its state, and then reports either federateSaveComplete or federateSaveNotComplete.
  virtual void requestFederationSave(std::wstring const& label) = 0;
  // Ties the save to a logical time instead of starting it as soon as possible.
  virtual void requestFederationSave(std::wstring const& label, LogicalTime const& theTime) = 0;
  virtual void federateSaveBegun() = 0;
  virtual void federateSaveComplete() = 0;
  // One such report is enough to make the save fail for the whole federation.
  virtual void federateSaveNotComplete() = 0;
  virtual void abortFederationSave() = 0;
  // Answered by callback with a FederateHandleSaveStatusPairVector.
  virtual void queryFederationSaveStatus() = 0;

  // The label must name an earlier save. A federate may hold a different handle after the restore,
  // so handles kept outside the saved state need care.
  virtual void requestFederationRestore(std::wstring const& label) = 0;
  virtual void federateRestoreComplete() = 0;
  virtual void federateRestoreNotComplete() = 0;
  virtual void abortFederationRestore() = 0;
  // Answered by callback with a FederateRestoreStatusVector, whose entries carry both the old and
  // the new handle.
  virtual void queryFederationRestoreStatus() = 0;

  // Declaration management
  virtual void publishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet const& attributeList) = 0;
  // Withdraws the whole class, whereas unpublishObjectClassAttributes withdraws only the listed
  // attributes.
  virtual void unpublishObjectClass(ObjectClassHandle theClass) = 0;
  virtual void unpublishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet const& attributeList) = 0;
  virtual void publishInteractionClass(InteractionClassHandle theInteraction) = 0;
  virtual void unpublishInteractionClass(InteractionClassHandle theInteraction) = 0;
  // With active set to false, updates still arrive, but the subscription does not count as
  // interest when publishers are advised. The designator names an update rate defined in the FOM;
  // getUpdateRateValue gives its number.
  virtual void subscribeObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet const& attributeList,
                                              bool active = true, std::wstring const& updateRateDesignator = L"") = 0;
  virtual void unsubscribeObjectClass(ObjectClassHandle theClass) = 0;
  virtual void unsubscribeObjectClassAttributes(ObjectClassHandle theClass,
                                                AttributeHandleSet const& attributeList) = 0;
  virtual void subscribeInteractionClass(InteractionClassHandle theClass, bool active = true) = 0;
  virtual void unsubscribeInteractionClass(InteractionClassHandle theClass) = 0;

  // Object management
  virtual void reserveObjectInstanceName(std::wstring const& theObjectInstanceName) = 0;
  virtual void releaseObjectInstanceName(std::wstring const& theObjectInstanceName) = 0;
  // The names are reserved together or not at all, and the result comes by callback.
  virtual void reserveMultipleObjectInstanceName(std::set<std::wstring> const& theObjectInstanceNames) = 0;
  virtual void releaseMultipleObjectInstanceName(std::set<std::wstring> const& theObjectInstanceNames) = 0;
  // The class must be published by the caller. The handle is returned at once, and the RTI picks
  // the instance name.
  virtual ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass) = 0;
  // The name must have been reserved first, and reservation finishes only with its success
  // callback, so calling this straight after reserveObjectInstanceName is too early.
  virtual ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass,
                                                      std::wstring const& theObjectInstanceName) = 0;
  // Has no time stamp and hence no retraction handle: once sent, the update cannot be taken back.
  virtual void updateAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                     VariableLengthData const& theUserSuppliedTag) = 0;
  // For a time-regulating federate the time may not lie below its logical time plus lookahead.
  // Granted 10 with a lookahead of 2, the earliest usable stamp is 12.
  virtual MessageRetractionHandle updateAttributeValues(ObjectInstanceHandle theObject,
                                                        AttributeHandleValueMap const& theAttributeValues,
                                                        VariableLengthData const& theUserSuppliedTag,
                                                        LogicalTime const& theTime) = 0;
  virtual void sendInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                               VariableLengthData const& theUserSuppliedTag) = 0;
  virtual MessageRetractionHandle sendInteraction(InteractionClassHandle theInteraction,
                                                  ParameterHandleValueMap const& theParameterValues,
                                                  VariableLengthData const& theUserSuppliedTag,
                                                  LogicalTime const& theTime) = 0;
  // The caller must hold the privilege to delete the instance, which is itself an attribute that
  // can change owner.
  virtual void deleteObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const& theUserSuppliedTag) = 0;
  virtual MessageRetractionHandle deleteObjectInstance(ObjectInstanceHandle theObject,
                                                       VariableLengthData const& theUserSuppliedTag,
                                                       LogicalTime const& theTime) = 0;
  // Forgets the instance for this federate alone; others keep it, and this federate may discover
  // it again.
  virtual void localDeleteObjectInstance(ObjectInstanceHandle theObject) = 0;
  virtual void requestAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes,
                                           VariableLengthData const& theUserSuppliedTag) = 0;
  // Selected by the handle type: an object class asks about all its instances, an instance handle
  // about just one. The owners are asked to supply values, which then arrive as ordinary
  // reflections.
  virtual void requestAttributeValueUpdate(ObjectClassHandle theClass, AttributeHandleSet const& theAttributes,
                                           VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void requestAttributeTransportationTypeChange(ObjectInstanceHandle theObject,
                                                        AttributeHandleSet const& theAttributes,
                                                        TransportationType theType) = 0;
  virtual void queryAttributeTransportationType(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;
  virtual void requestInteractionTransportationTypeChange(InteractionClassHandle theClass,
                                                          TransportationType theType) = 0;
  virtual void queryInteractionTransportationType(FederateHandle theFederate,
                                                  InteractionClassHandle theInteraction) = 0;

  // Ownership management
  virtual void unconditionalAttributeOwnershipDivestiture(ObjectInstanceHandle theObject,
                                                          AttributeHandleSet const& theAttributes) = 0;
  // Ownership stays with the caller until a taker is found and confirmDivestiture is called, so
  // the attributes must be kept up to date meanwhile.
  virtual void negotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject,
                                                       AttributeHandleSet const& theAttributes,
                                                       VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void confirmDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet const& confirmedAttributes,
                                  VariableLengthData const& theUserSuppliedTag) = 0;
  // May ask the present owner to give the attributes up, unlike
  // attributeOwnershipAcquisitionIfAvailable, which takes only those that are free.
  virtual void attributeOwnershipAcquisition(ObjectInstanceHandle theObject,
                                             AttributeHandleSet const& desiredAttributes,
                                             VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void attributeOwnershipAcquisitionIfAvailable(ObjectInstanceHandle theObject,
                                                        AttributeHandleSet const& desiredAttributes) = 0;
  virtual void attributeOwnershipReleaseDenied(ObjectInstanceHandle theObject,
                                               AttributeHandleSet const& theAttributes) = 0;
  // The result comes back through theDivestedAttributes, not by callback. It may hold fewer
  // attributes than were offered, so the caller still owns the rest.
  virtual void attributeOwnershipDivestitureIfWanted(ObjectInstanceHandle theObject,
                                                     AttributeHandleSet const& theAttributes,
                                                     AttributeHandleSet& theDivestedAttributes) = 0;
  virtual void cancelNegotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject,
                                                             AttributeHandleSet const& theAttributes) = 0;
  // The attributes may be granted before the cancellation takes hold, so wait for the callback to
  // learn which happened.
  virtual void cancelAttributeOwnershipAcquisition(ObjectInstanceHandle theObject,
                                                   AttributeHandleSet const& theAttributes) = 0;
  virtual void queryAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;
  // Answers immediately, but only for the calling federate; queryAttributeOwnership finds the
  // actual owner and replies by callback.
  virtual bool isAttributeOwnedByFederate(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;

  // Time management
  virtual void enableTimeRegulation(LogicalTimeInterval const& theLookahead) = 0;
  virtual void disableTimeRegulation() = 0;
  virtual void enableTimeConstrained() = 0;
  virtual void disableTimeConstrained() = 0;
  // Only one advance can be pending, and the federate's time moves when the grant callback
  // arrives, not when this returns.
  virtual void timeAdvanceRequest(LogicalTime const& theTime) = 0;
  // After this grant, messages stamped with the granted time may still arrive; after
  // timeAdvanceRequest they may not.
  virtual void timeAdvanceRequestAvailable(LogicalTime const& theTime) = 0;
  // The grant can come earlier than asked: a request for 20 with the next message at 14 delivers
  // that message and grants 14.
  virtual void nextMessageRequest(LogicalTime const& theTime) = 0;
  virtual void nextMessageRequestAvailable(LogicalTime const& theTime) = 0;
  // Delivers the queued timestamped messages without waiting for ordering to be guaranteed, so
  // later arrivals may carry smaller stamps.
  virtual void flushQueueRequest(LogicalTime const& theTime) = 0;
  // Lets receive-order messages reach a time-constrained federate even while it has no advance
  // pending.
  virtual void enableAsynchronousDelivery() = 0;
  virtual void disableAsynchronousDelivery() = 0;
  // Writes into the caller's object, which must be of the federation's time representation;
  // getTimeFactory()->makeInitial() gives a fitting one. Use theTime only when the result is true,
  // since a bound need not exist.
  virtual bool queryGALT(LogicalTime& theTime) = 0;
  virtual void queryLogicalTime(LogicalTime& theTime) = 0;
  virtual bool queryLITS(LogicalTime& theTime) = 0;
  virtual void modifyLookahead(LogicalTimeInterval const& theLookahead) = 0;
  virtual void queryLookahead(LogicalTimeInterval& interval) = 0;
  // Works only while the message's time is still far enough ahead of the sender, so an old handle
  // can be refused.
  virtual void retract(MessageRetractionHandle theHandle) = 0;
  virtual void changeAttributeOrderType(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes,
                                        OrderType theType) = 0;
  virtual void changeInteractionOrderType(InteractionClassHandle theClass, OrderType theType) = 0;

  // Data distribution management
  virtual RegionHandle createRegion(DimensionHandleSet const& theDimensions) = 0;
  // Bounds set with setRangeBounds take effect only here. Until then matching goes on with the
  // earlier bounds.
  virtual void commitRegionModifications(RegionHandleSet const& theRegionHandleSet) = 0;
  virtual void deleteRegion(RegionHandle const& theRegion) = 0;
  // Each pair applies its regions to its own attribute set, so one call can give different
  // attributes different regions.
  virtual ObjectInstanceHandle registerObjectInstanceWithRegions(
      ObjectClassHandle theClass,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector) = 0;
  virtual ObjectInstanceHandle registerObjectInstanceWithRegions(
      ObjectClassHandle theClass,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector,
      std::wstring const& theObjectInstanceName) = 0;
  virtual void associateRegionsForUpdates(
      ObjectInstanceHandle theObject,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector) = 0;
  virtual void unassociateRegionsForUpdates(
      ObjectInstanceHandle theObject,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector) = 0;
  virtual void subscribeObjectClassAttributesWithRegions(
      ObjectClassHandle theClass,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector,
      bool active = true, std::wstring const& updateRateDesignator = L"") = 0;
  virtual void unsubscribeObjectClassAttributesWithRegions(
      ObjectClassHandle theClass,
      AttributeHandleSetRegionHandleSetPairVector const& theAttributeHandleSetRegionHandleSetPairVector) = 0;
  virtual void subscribeInteractionClassWithRegions(InteractionClassHandle theClass,
                                                    RegionHandleSet const& theRegionHandleSet, bool active = true) = 0;
  virtual void unsubscribeInteractionClassWithRegions(InteractionClassHandle theClass,
                                                      RegionHandleSet const& theRegionHandleSet) = 0;
  virtual void sendInteractionWithRegions(InteractionClassHandle theInteraction,
                                          ParameterHandleValueMap const& theParameterValues,
                                          RegionHandleSet const& theRegionHandleSet,
                                          VariableLengthData const& theUserSuppliedTag) = 0;
  virtual MessageRetractionHandle sendInteractionWithRegions(InteractionClassHandle theInteraction,
                                                             ParameterHandleValueMap const& theParameterValues,
                                                             RegionHandleSet const& theRegionHandleSet,
                                                             VariableLengthData const& theUserSuppliedTag,
                                                             LogicalTime const& theTime) = 0;
  virtual void requestAttributeValueUpdateWithRegions(ObjectClassHandle theClass,
                                                      AttributeHandleSetRegionHandleSetPairVector const& theSet,
                                                      VariableLengthData const& theUserSuppliedTag) = 0;

  // Support services
  virtual ResignAction getAutomaticResignDirective() = 0;
  virtual void setAutomaticResignDirective(ResignAction resignAction) = 0;
  virtual FederateHandle getFederateHandle(std::wstring const& theName) = 0;
  virtual std::wstring getFederateName(FederateHandle theHandle) = 0;
  virtual ObjectClassHandle getObjectClassHandle(std::wstring const& theName) = 0;
  virtual std::wstring getObjectClassName(ObjectClassHandle theHandle) = 0;
  // Gives the class under which this federate knows the instance, which may be a superclass of the
  // one it was registered with.
  virtual ObjectClassHandle getKnownObjectClassHandle(ObjectInstanceHandle theObject) = 0;
  virtual ObjectInstanceHandle getObjectInstanceHandle(std::wstring const& theName) = 0;
  virtual std::wstring getObjectInstanceName(ObjectInstanceHandle theHandle) = 0;
  // An attribute name is resolved within a class, so the class handle is part of the lookup.
  virtual AttributeHandle getAttributeHandle(ObjectClassHandle whichClass, std::wstring const& theAttributeName) = 0;
  virtual std::wstring getAttributeName(ObjectClassHandle whichClass, AttributeHandle theHandle) = 0;
  virtual double getUpdateRateValue(std::wstring const& updateRateDesignator) = 0;
  virtual double getUpdateRateValueForAttribute(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;
  virtual InteractionClassHandle getInteractionClassHandle(std::wstring const& theName) = 0;
  virtual std::wstring getInteractionClassName(InteractionClassHandle theHandle) = 0;
  virtual ParameterHandle getParameterHandle(InteractionClassHandle whichClass, std::wstring const& theName) = 0;
  virtual std::wstring getParameterName(InteractionClassHandle whichClass, ParameterHandle theHandle) = 0;
  virtual OrderType getOrderType(std::wstring const& orderName) = 0;
  virtual std::wstring getOrderName(OrderType orderType) = 0;
  virtual TransportationType getTransportationType(std::wstring const& transportationName) = 0;
  virtual std::wstring getTransportationName(TransportationType transportationType) = 0;
  virtual DimensionHandleSet getAvailableDimensionsForClassAttribute(ObjectClassHandle theClass,
                                                                     AttributeHandle theHandle) = 0;
  virtual DimensionHandleSet getAvailableDimensionsForInteractionClass(InteractionClassHandle theClass) = 0;
  virtual DimensionHandle getDimensionHandle(std::wstring const& theName) = 0;
  virtual std::wstring getDimensionName(DimensionHandle theHandle) = 0;
  virtual unsigned long getDimensionUpperBound(DimensionHandle theHandle) = 0;
  virtual DimensionHandleSet getDimensionHandleSet(RegionHandle theRegionHandle) = 0;
  virtual RangeBounds getRangeBounds(RegionHandle theRegionHandle, DimensionHandle theDimensionHandle) = 0;
  // The range includes its lower bound and excludes its upper one. On a dimension whose upper
  // bound is 100, 0 to 100 covers everything and 0 to 50 does not overlap 50 to 100. Call
  // commitRegionModifications afterwards.
  virtual void setRangeBounds(RegionHandle theRegionHandle, DimensionHandle theDimensionHandle,
                              RangeBounds const& theRangeBounds) = 0;
  // Maps a handle to a number usable as a coordinate on a dimension, for building ranges.
  virtual unsigned long normalizeFederateHandle(FederateHandle theFederateHandle) = 0;
  virtual unsigned long normalizeServiceGroup(ServiceGroup theServiceGroup) = 0;
  virtual void enableObjectClassRelevanceAdvisorySwitch() = 0;
  virtual void disableObjectClassRelevanceAdvisorySwitch() = 0;
  virtual void enableAttributeRelevanceAdvisorySwitch() = 0;
  virtual void disableAttributeRelevanceAdvisorySwitch() = 0;
  virtual void enableAttributeScopeAdvisorySwitch() = 0;
  virtual void disableAttributeScopeAdvisorySwitch() = 0;
  virtual void enableInteractionRelevanceAdvisorySwitch() = 0;
  virtual void disableInteractionRelevanceAdvisorySwitch() = 0;
  // Delivers at most one callback, waiting about the given time if none is ready. True means more
  // are pending, so a loop can continue without sleeping.
  virtual bool evokeCallback(double approximateMinimumTimeInSeconds) = 0;
  // Keeps delivering for at least the first time, and up to about the second while callbacks
  // remain.
  virtual bool evokeMultipleCallbacks(double approximateMinimumTimeInSeconds,
                                      double approximateMaximumTimeInSeconds) = 0;
  virtual void enableCallbacks() = 0;
  // Holds callbacks back until enableCallbacks, so anything waiting for a grant or confirmation
  // also waits.
  virtual void disableCallbacks() = 0;

  // The factory of the joined federation's logical time representation.
  virtual std::unique_ptr<LogicalTimeFactory> getTimeFactory() const = 0;

  // Handles from their encodings.
  virtual FederateHandle decodeFederateHandle(VariableLengthData const& encodedValue) const = 0;
  // Each handle type has its own decoder, so the receiver must already know which kind the bytes
  // hold.
  virtual ObjectClassHandle decodeObjectClassHandle(VariableLengthData const& encodedValue) const = 0;
  virtual InteractionClassHandle decodeInteractionClassHandle(VariableLengthData const& encodedValue) const = 0;
  virtual ObjectInstanceHandle decodeObjectInstanceHandle(VariableLengthData const& encodedValue) const = 0;
  virtual AttributeHandle decodeAttributeHandle(VariableLengthData const& encodedValue) const = 0;
  virtual ParameterHandle decodeParameterHandle(VariableLengthData const& encodedValue) const = 0;
  virtual DimensionHandle decodeDimensionHandle(VariableLengthData const& encodedValue) const = 0;
  virtual MessageRetractionHandle decodeMessageRetractionHandle(VariableLengthData const& encodedValue) const = 0;
  virtual RegionHandle decodeRegionHandle(VariableLengthData const& encodedValue) const = 0;
};

}  // namespace rti1516e

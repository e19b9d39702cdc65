/*
 * Forms the receiving half of a federate's link with the RTI, as an abstract class without data
 * members. Control enters from the RTI; data comes as const references to strings, maps, sets,
 * times and tags, with handles and enums by value, and a refusal leaves as an exception.
 * Reflections, interactions and removals are overload families whose longer signatures add a
 * timestamp, a retraction handle or, except for removals, the sent regions. Exchanges of several
 * steps, such as save, restore and ownership transfer, have to be tracked by the implementing
 * class.
 */
#pragma once

#include <RTI/Enums.h>
#include <RTI/Exception.h>
#include <RTI/Handle.h>
#include <RTI/LogicalTime.h>
#include <RTI/SpecificConfig.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>

#include <string>

namespace rti1516 {

// The callbacks through which the RTI reaches a federate, in the standard's declaration order. Every callback
// may throw FederateInternalError; the comments name the further exceptions a callback may throw.
class RTI_EXPORT FederateAmbassador {
 public:
  // Defined out of line, so a federate has to link with the library that provides it although the
  // callbacks are abstract. It runs only while a derived object is being constructed.
  FederateAmbassador();
  // Declared ahead of the callbacks, whereas the HLA 1.3 class puts it last. The order shapes the
  // virtual table, so after moving it or inserting a callback both the RTI and the federates have
  // to be rebuilt.
  virtual ~FederateAmbassador();

  // Federation management
  virtual void synchronizationPointRegistrationSucceeded(std::wstring const& label) = 0;
  // Carries an enumerated reason, so a federate can branch on the cause; the HLA 1.3 form returns
  // the label alone.
  virtual void synchronizationPointRegistrationFailed(std::wstring const& label,
                                                      SynchronizationFailureReason reason) = 0;
  // The tag is a block of bytes with its own size, not a C string, so it may contain zero bytes
  // and should not be read up to a NUL.
  virtual void announceSynchronizationPoint(std::wstring const& label,
                                            VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void federationSynchronized(std::wstring const& label) = 0;
  // The form for a save without a scheduled time; the overload below brings the logical time of a
  // scheduled one. Overriding just one of the two leaves the derived class abstract and hides the
  // other name in it.
  virtual void initiateFederateSave(std::wstring const& label) = 0;
  // InvalidLogicalTime
  virtual void initiateFederateSave(std::wstring const& label, LogicalTime const& theTime) = 0;
  virtual void federationSaved() = 0;
  // Takes the place of federationSaved() when the save fails. Like that callback it names no
  // label, so the federate relies on the one it got from initiateFederateSave().
  virtual void federationNotSaved(SaveFailureReason theSaveFailureReason) = 0;
  // Answers a status query with one pair per federate. It is a snapshot of progress and does not
  // end the save; only federationSaved() or federationNotSaved() does.
  virtual void federationSaveStatusResponse(FederateHandleSaveStatusPairVector const& theFederateStatusVector) = 0;
  virtual void requestFederationRestoreSucceeded(std::wstring const& label) = 0;
  virtual void requestFederationRestoreFailed(std::wstring const& label) = 0;
  // Brings no label: the label and the handle follow in initiateFederateRestore(). That handle can
  // differ from the one the federate held before, so a cached own handle has to be replaced then.
  virtual void federationRestoreBegun() = 0;
  // SpecifiedSaveLabelDoesNotExist, CouldNotInitiateRestore
  virtual void initiateFederateRestore(std::wstring const& label, FederateHandle handle) = 0;
  virtual void federationRestored() = 0;
  virtual void federationNotRestored(RestoreFailureReason theRestoreFailureReason) = 0;
  virtual void federationRestoreStatusResponse(
      FederateHandleRestoreStatusPairVector const& theFederateStatusVector) = 0;

  // Declaration management; ObjectClassNotPublished or InteractionClassNotPublished
  virtual void startRegistrationForObjectClass(ObjectClassHandle theClass) = 0;
  // Advice that registering instances of the class is of no use to others at present. It does not
  // withdraw the publication, and startRegistrationForObjectClass() can follow again later.
  virtual void stopRegistrationForObjectClass(ObjectClassHandle theClass) = 0;
  virtual void turnInteractionsOn(InteractionClassHandle theHandle) = 0;
  virtual void turnInteractionsOff(InteractionClassHandle theHandle) = 0;

  // Object management
  // UnknownName
  virtual void objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) = 0;
  // Reservation is asynchronous, so a federate may register an instance under a chosen name only
  // after the success callback. After this one the name is not available to it and another has to
  // be tried.
  virtual void objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) = 0;
  // CouldNotDiscover, ObjectClassNotKnown
  virtual void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                      std::wstring const& theObjectInstanceName) = 0;
  // The reflections: ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed; with a retraction
  // handle also InvalidLogicalTime
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType) = 0;
  // Same event as above plus the regions it was sent with. Throughout the family the region set is
  // the last parameter, so each form with regions differs from its partner by that one argument.
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType, RegionHandleSet const& theSentRegionHandleSet) = 0;
  // Adds the timestamp and the order of delivery. The two orders can differ: a message sent in
  // timestamp order reaches a federate that is not time constrained in receive order, so decisions
  // about delivery belong to receivedOrder, not sentOrder.
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType, LogicalTime const& theTime,
                                      OrderType receivedOrder) = 0;
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                      RegionHandleSet const& theSentRegionHandleSet) = 0;
  // The handle identifies this message in a later requestRetraction(). A federate that wants to
  // undo a reflection has to store the handle together with what it changed.
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                      MessageRetractionHandle theHandle) = 0;
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                      MessageRetractionHandle theHandle,
                                      RegionHandleSet const& theSentRegionHandleSet) = 0;
  // The receptions: InteractionClassNotRecognized, InteractionParameterNotRecognized, InteractionClassNotSubscribed;
  // with a retraction handle also InvalidLogicalTime
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType) = 0;
  // The six receptions mirror the six reflections: untimed, timed, and timed with a retraction
  // handle, each with and without regions. A change to how one form is handled usually has to be
  // made in all six.
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType, RegionHandleSet const& theSentRegionHandleSet) = 0;
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder) = 0;
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                  RegionHandleSet const& theSentRegionHandleSet) = 0;
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                  MessageRetractionHandle theHandle) = 0;
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                  MessageRetractionHandle theHandle, RegionHandleSet const& theSentRegionHandleSet) = 0;
  // The removals: ObjectInstanceNotKnown; with a retraction handle also InvalidLogicalTime
  virtual void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const& theUserSuppliedTag,
                                    OrderType sentOrder) = 0;
  // Removals come in three forms only, as they carry no regions. After this callback theObject no
  // longer names an instance known to the federate, so state kept under that handle can be
  // dropped.
  virtual void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const& theUserSuppliedTag,
                                    OrderType sentOrder, LogicalTime const& theTime, OrderType receivedOrder) = 0;
  virtual void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const& theUserSuppliedTag,
                                    OrderType sentOrder, LogicalTime const& theTime, OrderType receivedOrder,
                                    MessageRetractionHandle theHandle) = 0;
  // ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotSubscribed
  virtual void attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  virtual void attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  // ObjectInstanceNotKnown, AttributeNotRecognized, AttributeNotOwned
  virtual void provideAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes,
                                           VariableLengthData const& theUserSuppliedTag) = 0;
  // Advice for the listed attributes only; other attributes of the same instance keep their state.
  // It therefore has to be tracked per instance and attribute, not per instance.
  virtual void turnUpdatesOnForObjectInstance(ObjectInstanceHandle theObject,
                                              AttributeHandleSet const& theAttributes) = 0;
  virtual void turnUpdatesOffForObjectInstance(ObjectInstanceHandle theObject,
                                               AttributeHandleSet const& theAttributes) = 0;

  // Ownership management; ObjectInstanceNotKnown, AttributeNotRecognized and the state exceptions of each
  // (AttributeAlreadyOwned, AttributeNotPublished, AttributeNotOwned, AttributeDivestitureWasNotRequested,
  // AttributeAcquisitionWasNotRequested, AttributeAcquisitionWasNotCanceled)
  virtual void requestAttributeOwnershipAssumption(ObjectInstanceHandle theObject,
                                                   AttributeHandleSet const& offeredAttributes,
                                                   VariableLengthData const& theUserSuppliedTag) = 0;
  // Ownership has not moved yet: the federate keeps the attributes until it confirms the
  // divestiture through the RTI ambassador. The HLA 1.3 callback at this place is a notification
  // after the fact.
  virtual void requestDivestitureConfirmation(ObjectInstanceHandle theObject,
                                              AttributeHandleSet const& releasedAttributes) = 0;
  // From here on the federate owns the listed attributes. The set can be smaller than the one
  // asked for, with the rest arriving in further calls, so pending requests have to be reduced by
  // this set, not cleared.
  virtual void attributeOwnershipAcquisitionNotification(ObjectInstanceHandle theObject,
                                                         AttributeHandleSet const& securedAttributes,
                                                         VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void attributeOwnershipUnavailable(ObjectInstanceHandle theObject,
                                             AttributeHandleSet const& theAttributes) = 0;
  // A request, not a loss of ownership: the attributes stay with this federate until it releases
  // them.
  virtual void requestAttributeOwnershipRelease(ObjectInstanceHandle theObject,
                                                AttributeHandleSet const& candidateAttributes,
                                                VariableLengthData const& theUserSuppliedTag) = 0;
  // Only this callback settles a cancellation. The acquisition can still win the race, in which
  // case attributeOwnershipAcquisitionNotification() arrives for the attributes instead.
  virtual void confirmAttributeOwnershipAcquisitionCancellation(ObjectInstanceHandle theObject,
                                                                AttributeHandleSet const& theAttributes) = 0;
  virtual void informAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute,
                                        FederateHandle theOwner) = 0;
  // One of three possible answers to an ownership query about a single attribute: another callback
  // names the owning federate, this one says there is none, and the next says that the RTI owns
  // it.
  virtual void attributeIsNotOwned(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;
  virtual void attributeIsOwnedByRTI(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;

  // Time management; InvalidLogicalTime, NoRequestToEnableTimeRegulationWasPending,
  // NoRequestToEnableTimeConstrainedWasPending or JoinedFederateIsNotInTimeAdvancingState as they apply
  virtual void timeRegulationEnabled(LogicalTime const& theFederateTime) = 0;
  // Time constraint takes effect with this callback, not with the request that led to it;
  // theFederateTime is the federate's logical time at that moment.
  virtual void timeConstrainedEnabled(LogicalTime const& theFederateTime) = 0;
  // Ends the time-advancing state. The granted time can be earlier than the requested one: after a
  // next-message request for 10 with a message at 7, the grant is 7. A federate therefore sets its
  // clock from theTime, not from its request.
  virtual void timeAdvanceGrant(LogicalTime const& theTime) = 0;
  // MessageRetractionHandle of a message already delivered
  virtual void requestRetraction(MessageRetractionHandle theHandle) = 0;
};

}  // namespace rti1516

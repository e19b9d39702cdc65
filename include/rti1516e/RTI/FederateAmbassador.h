/*
 * Declares the abstract interface that a federate implements to be told about events in its
 * federation. Control runs from the RTI into the federate: the federate asks for something through
 * its ambassador, and the outcome arrives later as one of these calls. Many callbacks therefore
 * come as pairs or groups, in which one member reports success and another failure, or one
 * switches an activity on and another switches it off. The class holds no data, and apart from the
 * constructor and destructor its members are pure virtual, so a concrete federate has to implement
 * each overload.
 */
#pragma once

#include <RTI/Enums.h>
#include <RTI/Exception.h>
#include <RTI/Handle.h>
#include <RTI/LogicalTime.h>
#include <RTI/SpecificConfig.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>

#include <set>
#include <string>

namespace rti1516e {

// The callbacks through which the RTI reaches a federate. A callback may throw only FederateInternalError.
class RTI_EXPORT FederateAmbassador {
 public:
  FederateAmbassador();
  // Virtual, so an implementation can be destroyed through a pointer to this interface.
  virtual ~FederateAmbassador();

  // None of the callbacks has an exception specification, so the compiler does not enforce the
  // rule on what may be thrown; an implementation has to catch its own errors and translate them.
  virtual void connectionLost(std::wstring const& faultDescription) = 0;
  virtual void reportFederationExecutions(
      FederationExecutionInformationVector const& theFederationExecutionInformationList) = 0;
  // This and the failure callback answer the federate that registered the label. The announcement
  // below is a separate event, which also reaches federates that did not register it, so work for
  // the point belongs there.
  virtual void synchronizationPointRegistrationSucceeded(std::wstring const& label) = 0;
  virtual void synchronizationPointRegistrationFailed(std::wstring const& label,
                                                      SynchronizationPointFailureReason reason) = 0;
  virtual void announceSynchronizationPoint(std::wstring const& label,
                                            VariableLengthData const& theUserSuppliedTag) = 0;
  // Closes the synchronization point. An empty failedToSyncSet means that no federate reported
  // failure; otherwise the set holds the handles of those that did.
  virtual void federationSynchronized(std::wstring const& label, FederateHandleSet const& failedToSyncSet) = 0;
  virtual void initiateFederateSave(std::wstring const& label) = 0;
  // The timed form of the save instruction. Both overloads ask the federate to save under the
  // label, and the outcome for the whole federation follows as federationSaved or
  // federationNotSaved.
  virtual void initiateFederateSave(std::wstring const& label, LogicalTime const& theTime) = 0;
  virtual void federationSaved() = 0;
  virtual void federationNotSaved(SaveFailureReason theSaveFailureReason) = 0;
  virtual void federationSaveStatusResponse(FederateHandleSaveStatusPairVector const& theFederateStatusVector) = 0;
  // Success here means only that the request was accepted. The restore itself proceeds through
  // federationRestoreBegun and initiateFederateRestore, and ends with federationRestored or
  // federationNotRestored.
  virtual void requestFederationRestoreSucceeded(std::wstring const& label) = 0;
  virtual void requestFederationRestoreFailed(std::wstring const& label) = 0;
  virtual void federationRestoreBegun() = 0;
  // The name and handle are those the federate has in the restored state. They can differ from the
  // ones it got on joining, so a cached handle must be replaced with this one.
  virtual void initiateFederateRestore(std::wstring const& label, std::wstring const& federateName,
                                       FederateHandle handle) = 0;
  virtual void federationRestored() = 0;
  virtual void federationNotRestored(RestoreFailureReason theRestoreFailureReason) = 0;
  virtual void federationRestoreStatusResponse(FederateRestoreStatusVector const& theFederateRestoreStatusVector) = 0;
  virtual void startRegistrationForObjectClass(ObjectClassHandle theClass) = 0;
  virtual void stopRegistrationForObjectClass(ObjectClassHandle theClass) = 0;
  virtual void turnInteractionsOn(InteractionClassHandle theHandle) = 0;
  virtual void turnInteractionsOff(InteractionClassHandle theHandle) = 0;
  virtual void objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) = 0;
  virtual void objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) = 0;
  // One call answers for a whole set of names, unlike the single-name pair above. Being a
  // std::set, it holds each name once, in sorted order.
  virtual void multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const& theObjectInstanceNames) = 0;
  virtual void multipleObjectInstanceNameReservationFailed(std::set<std::wstring> const& theObjectInstanceNames) = 0;
  virtual void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                      std::wstring const& theObjectInstanceName) = 0;
  // Differs from the overload above only by the producing federate. An implementation usually
  // sends both to one routine, so that an instance is recorded whichever form arrives.
  virtual void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                      std::wstring const& theObjectInstanceName, FederateHandle producingFederate) = 0;
  // The three overloads carry the same update with growing detail: without a time, with a time,
  // and with a time and a retraction handle. This one has no receivedOrder, because without a
  // timestamp there is no second order to tell apart.
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType, SupplementalReflectInfo theReflectInfo) = 0;
  // sentOrder and receivedOrder can differ: a message sent in timestamp order reaches a federate
  // that is not time constrained in receive order. Code that depends on time-ordered delivery must
  // test receivedOrder.
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                      SupplementalReflectInfo theReflectInfo) = 0;
  // theHandle identifies this message in a later requestRetraction, so a federate that supports
  // retraction has to store it with the effects of the update.
  virtual void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                      VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                      TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                      MessageRetractionHandle theHandle, SupplementalReflectInfo theReflectInfo) = 0;
  // Follows the same three-step pattern as reflectAttributeValues, with parameters in place of
  // attributes and no object instance.
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType, SupplementalReceiveInfo theReceiveInfo) = 0;
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                  SupplementalReceiveInfo theReceiveInfo) = 0;
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValueMap const& theParameterValues,
                                  VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                  TransportationType theType, LogicalTime const& theTime, OrderType receivedOrder,
                                  MessageRetractionHandle theHandle, SupplementalReceiveInfo theReceiveInfo) = 0;
  // Same three forms again, for deletion. After it the instance handle no longer names a known
  // object, so state kept under it can be dropped.
  virtual void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const& theUserSuppliedTag,
                                    OrderType sentOrder, SupplementalRemoveInfo theRemoveInfo) = 0;
  virtual void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const& theUserSuppliedTag,
                                    OrderType sentOrder, LogicalTime const& theTime, OrderType receivedOrder,
                                    SupplementalRemoveInfo theRemoveInfo) = 0;
  virtual void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const& theUserSuppliedTag,
                                    OrderType sentOrder, LogicalTime const& theTime, OrderType receivedOrder,
                                    MessageRetractionHandle theHandle, SupplementalRemoveInfo theRemoveInfo) = 0;
  virtual void attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  virtual void attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  virtual void provideAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes,
                                           VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void turnUpdatesOnForObjectInstance(ObjectInstanceHandle theObject,
                                              AttributeHandleSet const& theAttributes) = 0;
  // Adds the designator of an update rate; the overload above gives none.
  virtual void turnUpdatesOnForObjectInstance(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes,
                                              std::wstring const& updateRateDesignator) = 0;
  virtual void turnUpdatesOffForObjectInstance(ObjectInstanceHandle theObject,
                                               AttributeHandleSet const& theAttributes) = 0;
  // theAttributes is taken by value here, unlike the other attribute sets in this class. An
  // override must repeat that exactly: with a const reference it would be a different function,
  // and the derived class would stay abstract.
  virtual void confirmAttributeTransportationTypeChange(ObjectInstanceHandle theObject,
                                                        AttributeHandleSet theAttributes,
                                                        TransportationType theTransportation) = 0;
  virtual void reportAttributeTransportationType(ObjectInstanceHandle theObject, AttributeHandle theAttribute,
                                                 TransportationType theTransportation) = 0;
  virtual void confirmInteractionTransportationTypeChange(InteractionClassHandle theInteraction,
                                                          TransportationType theTransportation) = 0;
  virtual void reportInteractionTransportationType(FederateHandle federateHandle, InteractionClassHandle theInteraction,
                                                   TransportationType theTransportation) = 0;
  virtual void requestAttributeOwnershipAssumption(ObjectInstanceHandle theObject,
                                                   AttributeHandleSet const& offeredAttributes,
                                                   VariableLengthData const& theUserSuppliedTag) = 0;
  // The attributes are not yet given away when this arrives; the federate keeps them until it
  // confirms the divestiture.
  virtual void requestDivestitureConfirmation(ObjectInstanceHandle theObject,
                                              AttributeHandleSet const& releasedAttributes) = 0;
  virtual void attributeOwnershipAcquisitionNotification(ObjectInstanceHandle theObject,
                                                         AttributeHandleSet const& securedAttributes,
                                                         VariableLengthData const& theUserSuppliedTag) = 0;
  // The negative answer to an acquisition that was to succeed only if the attributes were free.
  // attributeOwnershipAcquisitionNotification is the positive one.
  virtual void attributeOwnershipUnavailable(ObjectInstanceHandle theObject,
                                             AttributeHandleSet const& theAttributes) = 0;
  virtual void requestAttributeOwnershipRelease(ObjectInstanceHandle theObject,
                                                AttributeHandleSet const& candidateAttributes,
                                                VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void confirmAttributeOwnershipAcquisitionCancellation(ObjectInstanceHandle theObject,
                                                                AttributeHandleSet const& theAttributes) = 0;
  // An ownership query for an attribute is answered by one of three callbacks: this one when a
  // federate owns it, attributeIsNotOwned, or attributeIsOwnedByRTI.
  virtual void informAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute,
                                        FederateHandle theOwner) = 0;
  virtual void attributeIsNotOwned(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;
  virtual void attributeIsOwnedByRTI(ObjectInstanceHandle theObject, AttributeHandle theAttribute) = 0;
  // Time regulation takes effect with this callback, not when the request returns. theFederateTime
  // is the logical time the federate then has.
  virtual void timeRegulationEnabled(LogicalTime const& theFederateTime) = 0;
  virtual void timeConstrainedEnabled(LogicalTime const& theFederateTime) = 0;
  // Ends the time-advancing state. The granted time can be earlier than the one requested: a
  // next-message request to 10 with a message waiting at 7 is granted 7, so continue from theTime.
  virtual void timeAdvanceGrant(LogicalTime const& theTime) = 0;
  // Carries the handle delivered earlier with a timed message; the federate looks it up and undoes
  // what that message caused.
  virtual void requestRetraction(MessageRetractionHandle theHandle) = 0;
};

}  // namespace rti1516e

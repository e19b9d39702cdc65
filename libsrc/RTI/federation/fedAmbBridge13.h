/*
 * Receives the callbacks of a rti1516e federate ambassador and passes them on as calls on one
 * RTI::FederateAmbassador, held by plain pointer. It derives from the null ambassador, so a
 * callback that is not overridden here, such as the answer to an object name reservation, ends in
 * that base's empty body. The overrides return nothing, so a failure can reach the engine only as
 * an exception. Besides the pointer, the object keeps one noted restore refusal, a label and a
 * reason, which has to be noted before the engine reports that refusal.
 */
#pragma once

#include <RTI.hh>
#include <RTI/NullFederateAmbassador.h>

#include <string>

// The last link of the HLA 1.3 engine's callback chain: the engine delivers in its 1516-2010 value vocabulary,
// the bridge hands each callback to the HLA 1.3 federate ambassador in the API's own forms. Handles become 32-bit
// numbers (a handle that does not fit is refused, never truncated), tags NUL-terminated texts (the empty tag a
// null pointer), values RTI sets the RTI made, times the RTI::FedTime that the engine's time holds; a time goes
// with time-stamp-ordered receipt only, the rest takes the form without one. Callbacks that the HLA 1.3 API does
// not have are dropped. An RTI:: exception thrown by the federate reaches the engine as
// rti1516e::FederateInternalError with the exception's class name and reason.
class DtFedAmbBridge13 : public rti1516e::NullFederateAmbassador {
 public:
  // The pointer is stored as given, with no test for null; the refusal label and reason start out
  // empty.
  explicit DtFedAmbBridge13(RTI::FederateAmbassador* federate) : myFederate(federate) {}
  ~DtFedAmbBridge13() override;

  RTI::FederateAmbassador* federate() const { return myFederate; }
  // The HLA 1.3 callback names why a restore request failed, which the engine's form does not carry: the reason
  // goes with the next refusal of that label.
  void noteRestoreRefusal(std::wstring const& label, char const* reason);
  // A plain write without lock or atomic, and the previous ambassador is not deleted here. In
  // processing models 2 and 3 callbacks can run on the receive thread, so a swap must not overlap
  // a callback in progress.
  void setFederate(RTI::FederateAmbassador* federate) { myFederate = federate; }

  // HLA 1.3 has no such callback; the callback queue of processing model 2 still tells the removal it reports.
  void connectionLost(std::wstring const& faultDescription) override;
  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override;
  // The HLA 1.3 callback takes the label alone and has no parameter for the reason.
  void synchronizationPointRegistrationFailed(std::wstring const& label,
                                              rti1516e::SynchronizationPointFailureReason reason) override;
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag) override;
  // HLA 1.3 reports the label only, so there is no parameter through which the federates in the
  // failed set could be named.
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const& failed) override;
  void initiateFederateSave(std::wstring const& label) override;
  // HLA 1.3 has one form of this callback, with the label alone; the time of a scheduled save has
  // no parameter there. Both overloads need an override, or a timed save would end in the base's
  // empty body and the federate would not be asked to save.
  void initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const& time) override;
  void federationSaved() override;
  void federationNotSaved(rti1516e::SaveFailureReason reason) override;
  void requestFederationRestoreSucceeded(std::wstring const& label) override;
  // Works with noteRestoreRefusal: the label is what ties the two together. With a reason noted
  // for "alpha", a refusal of "beta" must not be given alpha's reason.
  void requestFederationRestoreFailed(std::wstring const& label) override;
  void federationRestoreBegun() override;
  // The HLA 1.3 form identifies the federate by handle and has no parameter for its name.
  // DtFederateMgr::isJoinedFederate reads an API handle as the execution number above the low 16
  // bits: execution 2, federate 5 is 131077, which fits in 32 bits.
  void initiateFederateRestore(std::wstring const& label, std::wstring const& federateName,
                               rti1516e::FederateHandle handle) override;
  void federationRestored() override;
  void federationNotRestored(rti1516e::RestoreFailureReason reason) override;

  void startRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) override;
  void stopRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) override;
  void turnInteractionsOn(rti1516e::InteractionClassHandle theClass) override;
  void turnInteractionsOff(rti1516e::InteractionClassHandle theClass) override;

  // Refusing an oversized handle matters from here on, because the federate uses this number for
  // the object in its later calls. Cut to 32 bits, 4294967303 would become 7 and could be mistaken
  // for another object.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name) override;
  // HLA 1.3 has no parameter for the producer. This overload is still needed: left to the base, a
  // discovery raised in this form would be lost and later reflections would name an object unknown
  // to the federate.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle producer) override;
  // Receipt without a time. The HLA 1.3 signature has no parameters for order, transport or the
  // supplemental information.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType transport, rti1516e::SupplementalReflectInfo info) override;
  // The received order, not the presence of a time, selects the form. An update sent with time 5.0
  // but received in receive order goes to the federate without the 5.0.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::SupplementalReflectInfo info) override;
  // The HLA 1.3 timed form also takes an event retraction handle. It must match the one
  // requestRetraction later gives for the same message, or the federate cannot tell which event to
  // undo.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                              rti1516e::SupplementalReflectInfo info) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType transport, rti1516e::SupplementalReceiveInfo info) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo info) override;
  // The three overloads differ as those of reflectAttributeValues do, so a change to the choice of
  // form or to the retraction handle belongs in both families, and in removeObjectInstance.
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                          rti1516e::SupplementalReceiveInfo info) override;
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sentOrder, rti1516e::SupplementalRemoveInfo info) override;
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                            rti1516e::OrderType receivedOrder, rti1516e::SupplementalRemoveInfo info) override;
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                            rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                            rti1516e::SupplementalRemoveInfo info) override;
  void attributesInScope(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& set) override;
  void attributesOutOfScope(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& set) override;
  // The HLA 1.3 callback has no tag parameter.
  void provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& set,
                                   rti1516e::VariableLengthData const& tag) override;
  void turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                      rti1516e::AttributeHandleSet const& set) override;
  // HLA 1.3 has no update rates, so the rate has no place in its callback.
  void turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& set,
                                      std::wstring const& rate) override;
  void turnUpdatesOffForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                       rti1516e::AttributeHandleSet const& set) override;

  void requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle object,
                                           rti1516e::AttributeHandleSet const& offered,
                                           rti1516e::VariableLengthData const& tag) override;
  // The 1516-2010 form expects the federate to answer with confirmDivestiture, a service that HLA
  // 1.3 lacks; there a divestiture is told through attributeOwnershipDivestitureNotification.
  void requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle object,
                                      rti1516e::AttributeHandleSet const& released) override;
  // The HLA 1.3 notification has no tag parameter.
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle object,
                                                 rti1516e::AttributeHandleSet const& secured,
                                                 rti1516e::VariableLengthData const& tag) override;
  void attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle object,
                                     rti1516e::AttributeHandleSet const& set) override;
  void requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle object,
                                        rti1516e::AttributeHandleSet const& candidates,
                                        rti1516e::VariableLengthData const& tag) override;
  void confirmAttributeOwnershipAcquisitionCancellation(rti1516e::ObjectInstanceHandle object,
                                                        rti1516e::AttributeHandleSet const& set) override;
  void informAttributeOwnership(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute,
                                rti1516e::FederateHandle owner) override;
  void attributeIsNotOwned(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute) override;
  void attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute) override;

  // The HLA 1.3 build of DtFederateMgr::adoptTimeFactory makes its factory from the fed time
  // library whatever time name the federation gives, and refuses a federation whose time it cannot
  // serve. The conversion to RTI::FedTime here and in the next two callbacks relies on that.
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override;
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override;
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override;
  void requestRetraction(rti1516e::MessageRetractionHandle retraction) override;

 private:
  // Kept in the engine's wide form, so it can be compared with the label of a refusal without
  // conversion. There is room for one label and its reason, not for a list of outstanding
  // requests.
  std::wstring myRefusedLabel;
  std::string myRefusalReason;
  RTI::FederateAmbassador* myFederate;
};

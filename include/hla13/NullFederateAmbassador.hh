/*
 * Gives every callback of the HLA 1.3 federate ambassador an empty body, so that a derived class
 * compiles with only the callbacks it cares about. The RTI calls these methods while the federate
 * gives it time to do so, and an event whose callback is not overridden is dropped without a
 * trace. The class holds no state of its own. Since each method is marked override, a signature
 * that no longer matches the base stops the build instead of quietly becoming a new method.
 */
#pragma once

#include "federateAmbServices.hh"

// A federate ambassador whose callbacks all do nothing: a federate derives from it and overrides the callbacks
// it needs.
class RTI_EXPORT NullFederateAmbassador : public RTI::FederateAmbassador {
 public:
  void synchronizationPointRegistrationSucceeded(char const*) override {}
  void synchronizationPointRegistrationFailed(char const*) override {}
  // Ignoring the announcement leaves the point unachieved by this federate, so a federation that
  // waits for it does not synchronize until the federate reports the point achieved by other
  // means.
  void announceSynchronizationPoint(char const*, char const*) override {}
  void federationSynchronized(char const*) override {}
  // A save needs an answer: the federate is expected to report that it began and completed its
  // save. With the empty body no such report is made.
  void initiateFederateSave(char const*) override {}
  void federationSaved() override {}
  void federationNotSaved() override {}
  void requestFederationRestoreSucceeded(char const*) override {}
  void requestFederationRestoreFailed(char const*, char const*) override {}
  void federationRestoreBegun() override {}
  // As with a save, the RTI waits for the federate to report the outcome of its restore, which
  // this body does not do.
  void initiateFederateRestore(char const*, RTI::FederateHandle) override {}
  void federationRestored() override {}
  void federationNotRestored() override {}
  void startRegistrationForObjectClass(RTI::ObjectClassHandle) override {}
  void stopRegistrationForObjectClass(RTI::ObjectClassHandle) override {}
  void turnInteractionsOn(RTI::InteractionClassHandle) override {}
  void turnInteractionsOff(RTI::InteractionClassHandle) override {}
  void discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, char const*) override {}
  // Overloaded with and without a time. Overriding just one in a derived class hides the other
  // name there, and messages arriving through the other overload still end in the empty body, so a
  // federate that may get both kinds overrides both.
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const&, RTI::FedTime const&,
                              char const*, RTI::EventRetractionHandle) override {}
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const&, char const*) override {}
  // The same pairing as for reflectAttributeValues: the form with time and retraction handle and
  // the plain form are overridden separately.
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&, RTI::FedTime const&,
                          char const*, RTI::EventRetractionHandle) override {}
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&, char const*) override {}
  void removeObjectInstance(RTI::ObjectHandle, RTI::FedTime const&, char const*, RTI::EventRetractionHandle) override {}
  void removeObjectInstance(RTI::ObjectHandle, char const*) override {}
  void attributesInScope(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  void attributesOutOfScope(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  // Doing nothing means that another federate's request for current values gets no update from
  // this one.
  void provideAttributeValueUpdate(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  void turnUpdatesOnForObjectInstance(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  void turnUpdatesOffForObjectInstance(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  void requestAttributeOwnershipAssumption(RTI::ObjectHandle, RTI::AttributeHandleSet const&, char const*) override {}
  void attributeOwnershipDivestitureNotification(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  void attributeOwnershipAcquisitionNotification(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  void attributeOwnershipUnavailable(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  // The empty body gives nothing up: the attributes stay owned here, and the federate asking for
  // them keeps waiting.
  void requestAttributeOwnershipRelease(RTI::ObjectHandle, RTI::AttributeHandleSet const&, char const*) override {}
  void confirmAttributeOwnershipAcquisitionCancellation(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override {}
  void informAttributeOwnership(RTI::ObjectHandle, RTI::AttributeHandle, RTI::FederateHandle) override {}
  void attributeIsNotOwned(RTI::ObjectHandle, RTI::AttributeHandle) override {}
  void attributeOwnedByRTI(RTI::ObjectHandle, RTI::AttributeHandle) override {}
  void timeRegulationEnabled(RTI::FedTime const&) override {}
  void timeConstrainedEnabled(RTI::FedTime const&) override {}
  // A federate that requests a time advance and loops until a flag is set has to override this one
  // to set it, or the loop does not end.
  void timeAdvanceGrant(RTI::FedTime const&) override {}
  void requestRetraction(RTI::EventRetractionHandle) override {}

  ~NullFederateAmbassador() override {}
};

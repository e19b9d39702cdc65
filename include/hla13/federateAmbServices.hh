/*
 * Declares the interface a federate implements so that the RTI can call into it. Every callback is
 * pure virtual, so a federate's class can be instantiated only when all of them are overridden,
 * overloads included. The class holds no data: an event arrives purely in the arguments, as
 * handles, C strings and const references to sets and times, and a refusal goes back as an
 * exception. Several callbacks are steps of one exchange, such as the restore callbacks, so an
 * implementation has to keep its own state between them.
 */
#pragma once

#include "RTIexcept.hh"
#include "RTIsets.hh"
#include "RTItime.hh"
#include "RTItypes.hh"

namespace RTI {

// The callbacks the RTI delivers to the federate while it ticks. The comment above each callback names the
// exceptions the federate may throw from it; every one may also throw FederateInternalError. The destructor
// comes after the callbacks.
class RTI_EXPORT FederateAmbassador {
 public:
  // Federation management

  virtual void synchronizationPointRegistrationSucceeded(char const* label) = 0;
  // The other outcome of a registration request. Only the label comes back, with no reason code,
  // so a federate with several registrations pending tells them apart by label alone.
  virtual void synchronizationPointRegistrationFailed(char const* label) = 0;
  // The federate answers through the RTI ambassador once it has reached the point. The tag comes
  // without a length, so only its terminating NUL marks the end and it cannot carry embedded zero
  // bytes.
  virtual void announceSynchronizationPoint(char const* label, char const* tag) = 0;
  // Closes the exchange that announceSynchronizationPoint() opened for the same label. Points with
  // different labels can be open at once, so progress has to be tracked per label.
  virtual void federationSynchronized(char const* label) = 0;
  // UnableToPerformSave
  virtual void initiateFederateSave(char const* label) = 0;
  // Success outcome of a save begun by initiateFederateSave(). It names no label, so a federate
  // that records which save completed has to remember the label from that earlier callback.
  virtual void federationSaved() = 0;
  // Delivered in place of federationSaved(), with neither label nor cause. A federate can get it
  // although its own part of the save went well.
  virtual void federationNotSaved() = 0;
  // Means that the request was accepted, not that any state has been restored. The restore itself
  // ends later, in federationRestored() or federationNotRestored().
  virtual void requestFederationRestoreSucceeded(char const* label) = 0;
  virtual void requestFederationRestoreFailed(char const* label, char const* reason) = 0;
  // Precedes initiateFederateRestore(), which brings the label and the federate handle to restore
  // under. Nothing can be loaded yet, because this callback does not say which save is meant.
  virtual void federationRestoreBegun() = 0;
  // SpecifiedSaveLabelDoesNotExist, CouldNotRestore
  virtual void initiateFederateRestore(char const* label, FederateHandle handle) = 0;
  // Reports that the whole federation is restored, not just this federate, so normal work resumes
  // here and not when the federate's own state is loaded.
  virtual void federationRestored() = 0;
  virtual void federationNotRestored() = 0;

  // Declaration management

  // ObjectClassNotPublished
  virtual void startRegistrationForObjectClass(ObjectClassHandle theClass) = 0;
  // ObjectClassNotPublished
  virtual void stopRegistrationForObjectClass(ObjectClassHandle theClass) = 0;
  // InteractionClassNotPublished
  virtual void turnInteractionsOn(InteractionClassHandle theHandle) = 0;
  // InteractionClassNotPublished
  virtual void turnInteractionsOff(InteractionClassHandle theHandle) = 0;

  // Object management

  // CouldNotDiscover, ObjectClassNotKnown
  virtual void discoverObjectInstance(ObjectHandle theObject, ObjectClassHandle theObjectClass,
                                      char const* theObjectName) = 0;
  // ObjectNotKnown, AttributeNotKnown, FederateOwnsAttributes, InvalidFederationTime
  virtual void reflectAttributeValues(ObjectHandle theObject, AttributeHandleValuePairSet const& theAttributes,
                                      FedTime const& theTime, char const* theTag, EventRetractionHandle theHandle) = 0;
  // ObjectNotKnown, AttributeNotKnown, FederateOwnsAttributes
  virtual void reflectAttributeValues(ObjectHandle theObject, AttributeHandleValuePairSet const& theAttributes,
                                      char const* theTag) = 0;
  // InteractionClassNotKnown, InteractionParameterNotKnown, InvalidFederationTime
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValuePairSet const& theParameters, FedTime const& theTime,
                                  char const* theTag, EventRetractionHandle theHandle) = 0;
  // InteractionClassNotKnown, InteractionParameterNotKnown
  virtual void receiveInteraction(InteractionClassHandle theInteraction,
                                  ParameterHandleValuePairSet const& theParameters, char const* theTag) = 0;
  // ObjectNotKnown, InvalidFederationTime
  virtual void removeObjectInstance(ObjectHandle theObject, FedTime const& theTime, char const* theTag,
                                    EventRetractionHandle theHandle) = 0;
  // ObjectNotKnown
  virtual void removeObjectInstance(ObjectHandle theObject, char const* theTag) = 0;
  // ObjectNotKnown, AttributeNotKnown
  virtual void attributesInScope(ObjectHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  // ObjectNotKnown, AttributeNotKnown
  virtual void attributesOutOfScope(ObjectHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  // ObjectNotKnown, AttributeNotKnown, AttributeNotOwned
  virtual void provideAttributeValueUpdate(ObjectHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  // ObjectNotKnown, AttributeNotOwned
  virtual void turnUpdatesOnForObjectInstance(ObjectHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  // ObjectNotKnown, AttributeNotOwned
  virtual void turnUpdatesOffForObjectInstance(ObjectHandle theObject, AttributeHandleSet const& theAttributes) = 0;

  // Ownership management

  // ObjectNotKnown, AttributeNotKnown, AttributeAlreadyOwned, AttributeNotPublished
  virtual void requestAttributeOwnershipAssumption(ObjectHandle theObject, AttributeHandleSet const& offeredAttributes,
                                                   char const* theTag) = 0;
  // ObjectNotKnown, AttributeNotKnown, AttributeNotOwned, AttributeDivestitureWasNotRequested
  virtual void attributeOwnershipDivestitureNotification(ObjectHandle theObject,
                                                         AttributeHandleSet const& releasedAttributes) = 0;
  // ObjectNotKnown, AttributeNotKnown, AttributeAcquisitionWasNotRequested, AttributeAlreadyOwned,
  // AttributeNotPublished
  virtual void attributeOwnershipAcquisitionNotification(ObjectHandle theObject,
                                                         AttributeHandleSet const& securedAttributes) = 0;
  // ObjectNotKnown, AttributeNotKnown, AttributeAlreadyOwned, AttributeAcquisitionWasNotRequested
  virtual void attributeOwnershipUnavailable(ObjectHandle theObject, AttributeHandleSet const& theAttributes) = 0;
  // ObjectNotKnown, AttributeNotKnown, AttributeNotOwned
  virtual void requestAttributeOwnershipRelease(ObjectHandle theObject, AttributeHandleSet const& candidateAttributes,
                                                char const* theTag) = 0;
  // ObjectNotKnown, AttributeNotKnown, AttributeAlreadyOwned, AttributeAcquisitionWasNotCanceled
  virtual void confirmAttributeOwnershipAcquisitionCancellation(ObjectHandle theObject,
                                                                AttributeHandleSet const& theAttributes) = 0;
  // ObjectNotKnown, AttributeNotKnown
  virtual void informAttributeOwnership(ObjectHandle theObject, AttributeHandle theAttribute,
                                        FederateHandle theOwner) = 0;
  // ObjectNotKnown, AttributeNotKnown
  virtual void attributeIsNotOwned(ObjectHandle theObject, AttributeHandle theAttribute) = 0;
  // ObjectNotKnown, AttributeNotKnown
  virtual void attributeOwnedByRTI(ObjectHandle theObject, AttributeHandle theAttribute) = 0;

  // Time management

  // InvalidFederationTime, EnableTimeRegulationWasNotPending
  virtual void timeRegulationEnabled(FedTime const& theFederateTime) = 0;
  // InvalidFederationTime, EnableTimeConstrainedWasNotPending
  virtual void timeConstrainedEnabled(FedTime const& theFederateTime) = 0;
  // InvalidFederationTime, TimeAdvanceWasNotInProgress
  virtual void timeAdvanceGrant(FedTime const& theTime) = 0;
  // EventNotKnown
  virtual void requestRetraction(EventRetractionHandle theHandle) = 0;

  // Virtual, so that deleting through a base pointer also runs the federate's own destructor. Its
  // place matters: declaration order shapes the virtual table, and moving it ahead of the
  // callbacks would shift their entries for code that is already compiled.
  virtual ~FederateAmbassador() {}
};

}  // namespace RTI

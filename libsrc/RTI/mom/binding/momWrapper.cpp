/*
 * Stands in the chain of federate ambassadors and passes callbacks on to the next one while giving
 * the MOM a view of them. A callback goes either to relay, with its arguments listed after the
 * call, or to deliver, with an argument count and a function that fills the slots. Callbacks that
 * change the save, restore or time state first tell the MOM manager, so its update comes before
 * the federate hears of the change. The manager pointer is borrowed and may be null, in which case
 * the updates are skipped and the callback still goes on. The discover and remove counts are
 * atomics read and cleared independently of each other.
 */
#include "momWrapper.h"

#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>

#include "handleHelper.h"
#include "managerHost.h"

using namespace QORApi;

using Arguments = std::vector<DtMomArgument>;

// The wrapper's state and counts, shared by both 1516 generations; each generation's callbacks are in its layer.

DtMomArgument const DtMomWrapper::theDfltMomArgument;
DtMomArgument const DtMomWrapper::theDfltRetVal;

// Starts with no next ambassador. While there is none, the callbacks that test fedAmb() return
// without touching the manager or delivering anything.
DtMomWrapper::DtMomWrapper(DtMomMgr* momMgr) : DtFedAmbWrapper(nullptr), myMomMgr(momMgr) {}

// The copy shares the manager and takes over the counts but not the place in the chain: the base
// starts with null, so the copy needs a next ambassador of its own. The counts go through the
// getters because an atomic cannot be copied; they are two separate loads, not one joint snapshot.
DtMomWrapper::DtMomWrapper(DtMomWrapper const& other)
    : DtFedAmbWrapper(nullptr),
      myMomMgr(other.myMomMgr),
      myDiscoverCount(other.objectDiscoverCount()),
      myRemoveCount(other.objectRemoveCount()) {}

// Takes over the manager pointer alone. Unlike the copy constructor it leaves this wrapper's
// counts as they are, and it does not touch the next ambassador either.
DtMomWrapper& DtMomWrapper::operator=(DtMomWrapper const& other) {
  if (this != &other) myMomMgr = other.myMomMgr;
  return *this;
}

// The manager is not owned, so it is forgotten and not deleted.
DtMomWrapper::~DtMomWrapper() { myMomMgr = nullptr; }

// Clears the two counts and leaves the manager and the chain alone. Relaxed order is enough
// because no other data is published through the counts; a reader on another thread may see one
// already cleared and the other not yet.
void DtMomWrapper::reset() {
  myDiscoverCount.store(0, std::memory_order_relaxed);
  myRemoveCount.store(0, std::memory_order_relaxed);
}

// Without a manager the level is 0.
int DtMomWrapper::verboseLevel() const { return myMomMgr ? myMomMgr->verboseLevel() : 0; }

// This and the next two accessors hand a missing manager on as null, so callers have to test the
// result.
DtManagerHost* DtMomWrapper::fedMgr() { return myMomMgr ? myMomMgr->federateMgr() : nullptr; }

DtFomClassMgr* DtMomWrapper::fomMgr() { return myMomMgr ? myMomMgr->fom() : nullptr; }

DtObjectMgr* DtMomWrapper::objMgr() { return myMomMgr ? myMomMgr->objMgr() : nullptr; }

// The value is a momentary one: with relaxed order it says nothing about what other threads have
// done to other data.
std::uint64_t DtMomWrapper::objectRemoveCount() const { return myRemoveCount.load(std::memory_order_relaxed); }

std::uint64_t DtMomWrapper::objectDiscoverCount() const { return myDiscoverCount.load(std::memory_order_relaxed); }

// ---- the callbacks both generations have in one form -------------------------------------------------------

namespace {

// The service groups in the order of the HLA interface, counted from 0. A callback passes its
// group next to its name, so a new callback must choose the group of the service it belongs to,
// not the one of its neighbour here.
constexpr DtServiceGroup theFederation = 0, theDeclaration = 1, theObject = 2, theOwnership = 3, theTime = 4;

// Fills the slots in the order of the callback's parameters: object, attributes, tag. A null tag
// leaves in[2] untouched, so a callback without a tag announces 2 arguments and passes nullptr,
// and one with a tag announces 3 and passes its address. The count given to deliver and the
// pointer given here must agree, or a slot is missing or left unfilled.
void objectSetTag(Arguments& in, ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                  VariableLengthData const* tag) {
  in[0] = object;
  in[1] = attributes;
  if (tag) in[2] = *tag;
}

}  // namespace

// The usual form for a callback that needs no manager update. The function receives the next
// ambassador from relay, so there is no null test here, and the arguments after it repeat the
// callback's own in the same order. The capture is by reference, so the function must not be kept
// beyond this call.
void DtMomWrapper::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  relay(
      "synchronizationPointRegistrationSucceeded", theFederation,
      [&](FederateAmbassador* next) { next->synchronizationPointRegistrationSucceeded(label); }, label);
}

// The label and tag appear twice on purpose: once captured for the federate's callback and once as
// the arguments for relay.
void DtMomWrapper::announceSynchronizationPoint(std::wstring const& label, VariableLengthData const& tag) {
  relay(
      "announceSynchronizationPoint", theFederation,
      [&](FederateAmbassador* next) { next->announceSynchronizationPoint(label, tag); }, label, tag);
}

void DtMomWrapper::initiateFederateSave(std::wstring const& label) {
  // Tested first so that without a next ambassador the manager is not updated either. The callback
  // uses deliver rather than relay because the manager call has to stand between this test and the
  // delivery.
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // The state is updated before delivery, so whatever the federate does inside its callback finds
  // the manager already told.
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "initiateFederateSave", theFederation, 1, [&] { next->initiateFederateSave(label); },
      [&](Arguments& in) { in[0] = label; });
}

// The timed form keeps the same service name as the untimed one; the argument count, 2 here
// against 1 there, tells the two apart.
void DtMomWrapper::initiateFederateSave(std::wstring const& label, LogicalTime const& time) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "initiateFederateSave", theFederation, 2, [&] { next->initiateFederateSave(label, time); },
      [&](Arguments& in) {
        // The slots follow the parameter order, label then time, and the count of 2 above covers
        // in[0] and in[1].
        in[0] = label;
        in[1] = time;
      });
}

// The end of a save makes two manager calls, the federate state and then the last save, both
// before the federate is told. There are no arguments, so the count is 0 and the fill function
// does nothing.
void DtMomWrapper::federationSaved() {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) {
    myMomMgr->updateFederateState();
    myMomMgr->updateLastSave();
  }
  deliver(
      "federationSaved", theFederation, 0, [&] { next->federationSaved(); }, [](Arguments&) {});
}

// Makes the same two manager calls in the same order as federationSaved, and adds the reason as
// the single argument.
void DtMomWrapper::federationNotSaved(SaveFailureReason reason) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) {
    myMomMgr->updateFederateState();
    myMomMgr->updateLastSave();
  }
  deliver(
      "federationNotSaved", theFederation, 1, [&] { next->federationNotSaved(reason); },
      [&](Arguments& in) { in[0] = reason; });
}

// A report and not a change of state, so it is relayed with no manager update.
void DtMomWrapper::federationSaveStatusResponse(FederateHandleSaveStatusPairVector const& statuses) {
  relay(
      "federationSaveStatusResponse", theFederation,
      [&](FederateAmbassador* next) { next->federationSaveStatusResponse(statuses); }, statuses);
}

// The answer to the request is relayed without a state update; that follows in
// federationRestoreBegun.
void DtMomWrapper::requestFederationRestoreSucceeded(std::wstring const& label) {
  relay(
      "requestFederationRestoreSucceeded", theFederation,
      [&](FederateAmbassador* next) { next->requestFederationRestoreSucceeded(label); }, label);
}

void DtMomWrapper::requestFederationRestoreFailed(std::wstring const& label) {
  relay(
      "requestFederationRestoreFailed", theFederation,
      [&](FederateAmbassador* next) { next->requestFederationRestoreFailed(label); }, label);
}

// The first restore callback that updates the federate state, ahead of telling the federate.
void DtMomWrapper::federationRestoreBegun() {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "federationRestoreBegun", theFederation, 0, [&] { next->federationRestoreBegun(); }, [](Arguments&) {});
}

// Ends the restore with another state update. Unlike federationSaved it leaves the last save
// alone.
void DtMomWrapper::federationRestored() {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "federationRestored", theFederation, 0, [&] { next->federationRestored(); }, [](Arguments&) {});
}

// The failure path updates the state as the success path does, so the manager is told of the end
// of the restore either way.
void DtMomWrapper::federationNotRestored(RestoreFailureReason reason) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "federationNotRestored", theFederation, 1, [&] { next->federationNotRestored(reason); },
      [&](Arguments& in) { in[0] = reason; });
}

// The declaration callbacks from here to turnInteractionsOff carry one class handle and change
// nothing in the manager.
void DtMomWrapper::startRegistrationForObjectClass(ObjectClassHandle cls) {
  relay(
      "startRegistrationForObjectClass", theDeclaration,
      [&](FederateAmbassador* next) { next->startRegistrationForObjectClass(cls); }, cls);
}

void DtMomWrapper::stopRegistrationForObjectClass(ObjectClassHandle cls) {
  relay(
      "stopRegistrationForObjectClass", theDeclaration,
      [&](FederateAmbassador* next) { next->stopRegistrationForObjectClass(cls); }, cls);
}

void DtMomWrapper::turnInteractionsOn(InteractionClassHandle cls) {
  relay(
      "turnInteractionsOn", theDeclaration, [&](FederateAmbassador* next) { next->turnInteractionsOn(cls); }, cls);
}

void DtMomWrapper::turnInteractionsOff(InteractionClassHandle cls) {
  relay(
      "turnInteractionsOff", theDeclaration, [&](FederateAmbassador* next) { next->turnInteractionsOff(cls); }, cls);
}

// The object callbacks from here on are passed along under the object group, with the name or the
// object and its attributes as arguments.
void DtMomWrapper::objectInstanceNameReservationSucceeded(std::wstring const& name) {
  relay(
      "objectInstanceNameReservationSucceeded", theObject,
      [&](FederateAmbassador* next) { next->objectInstanceNameReservationSucceeded(name); }, name);
}

void DtMomWrapper::objectInstanceNameReservationFailed(std::wstring const& name) {
  relay(
      "objectInstanceNameReservationFailed", theObject,
      [&](FederateAmbassador* next) { next->objectInstanceNameReservationFailed(name); }, name);
}

void DtMomWrapper::attributesInScope(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  relay(
      "attributesInScope", theObject, [&](FederateAmbassador* next) { next->attributesInScope(object, attributes); },
      object, attributes);
}

void DtMomWrapper::attributesOutOfScope(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  relay(
      "attributesOutOfScope", theObject,
      [&](FederateAmbassador* next) { next->attributesOutOfScope(object, attributes); }, object, attributes);
}

// The tag is the third argument, after the object and the attributes, as in the ownership
// callbacks that carry one.
void DtMomWrapper::provideAttributeValueUpdate(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                               VariableLengthData const& tag) {
  relay(
      "provideAttributeValueUpdate", theObject,
      [&](FederateAmbassador* next) { next->provideAttributeValueUpdate(object, attributes, tag); }, object, attributes,
      tag);
}

void DtMomWrapper::turnUpdatesOnForObjectInstance(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  relay(
      "turnUpdatesOnForObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->turnUpdatesOnForObjectInstance(object, attributes); }, object, attributes);
}

void DtMomWrapper::turnUpdatesOffForObjectInstance(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  relay(
      "turnUpdatesOffForObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->turnUpdatesOffForObjectInstance(object, attributes); }, object, attributes);
}

// The ownership callbacks on an attribute set fill their slots through objectSetTag. This one has
// a tag, hence the count of 3 and the address of the tag.
void DtMomWrapper::requestAttributeOwnershipAssumption(ObjectInstanceHandle object, AttributeHandleSet const& offered,
                                                       VariableLengthData const& tag) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "requestAttributeOwnershipAssumption", theOwnership, 3,
      [&] { next->requestAttributeOwnershipAssumption(object, offered, tag); },
      [&](Arguments& in) { objectSetTag(in, object, offered, &tag); });
}

// No tag in this callback, hence the count of 2 and the null pointer, which keeps objectSetTag
// from writing a third slot.
void DtMomWrapper::requestDivestitureConfirmation(ObjectInstanceHandle object, AttributeHandleSet const& released) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "requestDivestitureConfirmation", theOwnership, 2,
      [&] { next->requestDivestitureConfirmation(object, released); },
      [&](Arguments& in) { objectSetTag(in, object, released, nullptr); });
}

// The secured attributes take the second slot and the tag the third; the manager is not called for
// a change of ownership here.
void DtMomWrapper::attributeOwnershipAcquisitionNotification(ObjectInstanceHandle object,
                                                             AttributeHandleSet const& secured,
                                                             VariableLengthData const& tag) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "attributeOwnershipAcquisitionNotification", theOwnership, 3,
      [&] { next->attributeOwnershipAcquisitionNotification(object, secured, tag); },
      [&](Arguments& in) { objectSetTag(in, object, secured, &tag); });
}

void DtMomWrapper::attributeOwnershipUnavailable(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "attributeOwnershipUnavailable", theOwnership, 2,
      [&] { next->attributeOwnershipUnavailable(object, attributes); },
      [&](Arguments& in) { objectSetTag(in, object, attributes, nullptr); });
}

void DtMomWrapper::requestAttributeOwnershipRelease(ObjectInstanceHandle object, AttributeHandleSet const& candidates,
                                                    VariableLengthData const& tag) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "requestAttributeOwnershipRelease", theOwnership, 3,
      [&] { next->requestAttributeOwnershipRelease(object, candidates, tag); },
      [&](Arguments& in) { objectSetTag(in, object, candidates, &tag); });
}

// Same shape as attributeOwnershipUnavailable: two arguments, no tag.
void DtMomWrapper::confirmAttributeOwnershipAcquisitionCancellation(ObjectInstanceHandle object,
                                                                    AttributeHandleSet const& attributes) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "confirmAttributeOwnershipAcquisitionCancellation", theOwnership, 2,
      [&] { next->confirmAttributeOwnershipAcquisitionCancellation(object, attributes); },
      [&](Arguments& in) { objectSetTag(in, object, attributes, nullptr); });
}

// Carries a single attribute handle instead of a set, so objectSetTag does not fit and relay takes
// the three arguments directly.
void DtMomWrapper::informAttributeOwnership(ObjectInstanceHandle object, AttributeHandle attribute,
                                            FederateHandle owner) {
  relay(
      "informAttributeOwnership", theOwnership,
      [&](FederateAmbassador* next) { next->informAttributeOwnership(object, attribute, owner); }, object, attribute,
      owner);
}

void DtMomWrapper::attributeIsNotOwned(ObjectInstanceHandle object, AttributeHandle attribute) {
  relay(
      "attributeIsNotOwned", theOwnership,
      [&](FederateAmbassador* next) { next->attributeIsNotOwned(object, attribute); }, object, attribute);
}

void DtMomWrapper::attributeIsOwnedByRTI(ObjectInstanceHandle object, AttributeHandle attribute) {
  relay(
      "attributeIsOwnedByRTI", theOwnership,
      [&](FederateAmbassador* next) { next->attributeIsOwnedByRTI(object, attribute); }, object, attribute);
}

// The manager is told before the federate, and without the time: updateTimeRegulating takes no
// argument, while the time goes to the federate and into the single slot.
void DtMomWrapper::timeRegulationEnabled(LogicalTime const& time) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateTimeRegulating();
  deliver(
      "timeRegulationEnabled", theTime, 1, [&] { next->timeRegulationEnabled(time); },
      [&](Arguments& in) { in[0] = time; });
}

// The counterpart for the constrained side, with the same order of null test, manager update and
// delivery.
void DtMomWrapper::timeConstrainedEnabled(LogicalTime const& time) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateTimeConstrained();
  deliver(
      "timeConstrainedEnabled", theTime, 1, [&] { next->timeConstrainedEnabled(time); },
      [&](Arguments& in) { in[0] = time; });
}

// Two manager calls precede the delivery, and their order matters: switchToGrantedTime comes first
// so that updateTimeState runs after the switch. Both come before the federate's callback, so a
// new advance requested from inside that callback cannot overtake them.
void DtMomWrapper::timeAdvanceGrant(LogicalTime const& time) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) {
    myMomMgr->switchToGrantedTime();
    myMomMgr->updateTimeState();
  }
  deliver(
      "timeAdvanceGrant", theTime, 1, [&] { next->timeAdvanceGrant(time); }, [&](Arguments& in) { in[0] = time; });
}

// Belongs to the time group although its argument is a message handle; nothing in the manager
// changes.
void DtMomWrapper::requestRetraction(MessageRetractionHandle handle) {
  relay(
      "requestRetraction", theTime, [&](FederateAmbassador* next) { next->requestRetraction(handle); }, handle);
}

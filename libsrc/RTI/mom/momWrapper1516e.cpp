/*
 * Passes RTI callbacks on to the ambassador returned by fedAmb() and, besides that, describes them
 * for reporting by name, service group and arguments. Plain callbacks go through relay, which gets
 * the call and the arguments together. Callbacks that fill their argument slots by hand, or update
 * the MOM manager between the ambassador check and the call, use deliver with a slot count, a
 * closure making the call and a closure filling the slots. Where myMomMgr is set, its counters and
 * state are updated before the federate is called. Object and interaction records are fetched just
 * to enrich arguments, and only at a nonzero verbosity.
 */
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>

#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momWrapper.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"
#include "testManager.h"

using namespace rti1516e;

using Arguments = std::vector<DtMomArgument>;

namespace {

// Second argument of the relay and deliver calls below. The group is picked call by call and does
// not follow the section headings: the name reservation callbacks stand in the declaration
// section, yet pass theObject, which is 2.
constexpr DtServiceGroup theFederation = 0, theDeclaration = 1, theObject = 2, theOwnership = 3, theTime = 4;

}  // namespace

// Finds the object manager's record for a handle so that an argument can be described in more
// detail. Null is a normal result: at verbosity 0, without an object manager, or when allObj has
// nothing to return. Callers therefore test the pointer before they read from it.
DtRtiObject* DtMomWrapper::objectRecord(ObjectInstanceHandle const& handle) {
  // Leaving here at verbosity 0 spares both the handle conversion and the lookup, which matters
  // because reflections come through this path one by one.
  if (verboseLevel() == 0) return nullptr;
  DtObjectMgr* objects = objMgr();
  return objects ? objects->allObj(makeObjectInstanceHandleImpl(handle)) : nullptr;
}

// Counterpart of objectRecord for interaction classes, asking the FOM class manager instead of the
// object manager. It gives null under the same kinds of condition, so the result may be passed on
// as an optional record but not dereferenced unchecked.
DtInteractionClassInfo* DtMomWrapper::interactionRecord(InteractionClassHandle const& handle) {
  if (verboseLevel() == 0) return nullptr;
  DtFomClassMgr* fom = fomMgr();
  return fom ? fom->interactionByHandle(makeInteractionClassHandleImpl(handle)) : nullptr;
}

// A lost connection is handed on and never reported.
void DtMomWrapper::connectionLost(std::wstring const& faultDescription) {
  // Goes to the base class directly, past both relay and deliver, so no name, group or argument
  // list is put together for this callback.
  DtFedAmbWrapper::connectionLost(faultDescription);
}

// ---- federation management ----------------------------------------------------------------------------------

void DtMomWrapper::reportFederationExecutions(FederationExecutionInformationVector const& list) {
  // The pattern of the relay calls: the closure receives the ambassador as its parameter, so no
  // fedAmb() check is needed here, and the values after the closure are the arguments in the order
  // of the callback's own parameters. Adding a parameter to a callback means changing both the
  // closure and that trailing list.
  relay(
      "reportFederationExecutions", theFederation,
      [&](FederateAmbassador* next) { next->reportFederationExecutions(list); }, list);
}

void DtMomWrapper::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  relay(
      "synchronizationPointRegistrationSucceeded", theFederation,
      [&](FederateAmbassador* next) { next->synchronizationPointRegistrationSucceeded(label); }, label);
}

void DtMomWrapper::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                          SynchronizationPointFailureReason reason) {
  // The failure reason follows the label as a second argument, so a failed registration is
  // described with two arguments where a successful one has just the label.
  relay(
      "synchronizationPointRegistrationFailed", theFederation,
      [&](FederateAmbassador* next) { next->synchronizationPointRegistrationFailed(label, reason); }, label, reason);
}

void DtMomWrapper::announceSynchronizationPoint(std::wstring const& label, VariableLengthData const& tag) {
  relay(
      "announceSynchronizationPoint", theFederation,
      [&](FederateAmbassador* next) { next->announceSynchronizationPoint(label, tag); }, label, tag);
}

void DtMomWrapper::federationSynchronized(std::wstring const& label, FederateHandleSet const& failed) {
  relay(
      "federationSynchronized", theFederation,
      [&](FederateAmbassador* next) { next->federationSynchronized(label, failed); }, label, failed);
}

void DtMomWrapper::initiateFederateSave(std::wstring const& label) {
  // Fetched once and kept, so the pointer that was tested is the one the closure calls. With no
  // ambassador the method ends here, before the MOM manager is touched and before anything is
  // delivered.
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // No state is handed over; the call just prompts the manager to bring its federate state up to
  // date. It stands before deliver, so whatever the federate does inside the callback comes after
  // the update.
  if (myMomMgr) myMomMgr->updateFederateState();
  // The count must cover the highest slot the filler writes: here 1, for in[0]. Arguments is a
  // std::vector and its operator[] does not check the index, so a count that is too small would
  // mean writing past the end. Both closures capture by reference and are valid only until this
  // method returns.
  deliver(
      "initiateFederateSave", theFederation, 1, [&] { next->initiateFederateSave(label); },
      [&](Arguments& in) { in[0] = label; });
}

// Shares its name with the untimed overload, so the two are told apart by their arguments: one
// slot there, two here.
void DtMomWrapper::initiateFederateSave(std::wstring const& label, LogicalTime const& time) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "initiateFederateSave", theFederation, 2, [&] { next->initiateFederateSave(label, time); },
      [&](Arguments& in) {
        in[0] = label;
        // The time takes the second slot, after the label, as in the callback's signature; that is
        // why the count above is 2 and not 1.
        in[1] = time;
      });
}

void DtMomWrapper::federationSaved() {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Without a MOM manager both updates are skipped, but the federate is still called. With one,
  // the federate state is updated first and the last save second, and both are finished before the
  // federate hears that the save is complete.
  if (myMomMgr) {
    myMomMgr->updateFederateState();
    myMomMgr->updateLastSave();
  }
  // A callback without parameters passes a count of 0 and a filler that does nothing. The filler
  // must stay empty, since there is no slot it could write to.
  deliver(
      "federationSaved", theFederation, 0, [&] { next->federationSaved(); }, [](Arguments&) {});
}

void DtMomWrapper::federationNotSaved(SaveFailureReason reason) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) {
    myMomMgr->updateFederateState();
    myMomMgr->updateLastSave();
  }
  // The reason is the sole argument, so slot 0 and a count of 1 belong together.
  deliver(
      "federationNotSaved", theFederation, 1, [&] { next->federationNotSaved(reason); },
      [&](Arguments& in) { in[0] = reason; });
}

void DtMomWrapper::federationSaveStatusResponse(FederateHandleSaveStatusPairVector const& statuses) {
  relay(
      "federationSaveStatusResponse", theFederation,
      [&](FederateAmbassador* next) { next->federationSaveStatusResponse(statuses); }, statuses);
}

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

void DtMomWrapper::federationRestoreBegun() {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // The state update needs only the manager, while the call below needs the ambassador, which was
  // checked first. A missing manager therefore never keeps the federate from learning that the
  // restore has begun.
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "federationRestoreBegun", theFederation, 0, [&] { next->federationRestoreBegun(); }, [](Arguments&) {});
}

void DtMomWrapper::initiateFederateRestore(std::wstring const& label, std::wstring const& federateName,
                                           FederateHandle handle) {
  // Three arguments in signature order: label, federate name, handle. The two strings have the
  // same type, so swapping them in the trailing list would still compile and would mislabel the
  // report.
  relay(
      "initiateFederateRestore", theFederation,
      [&](FederateAmbassador* next) { next->initiateFederateRestore(label, federateName, handle); }, label,
      federateName, handle);
}

void DtMomWrapper::federationRestored() {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "federationRestored", theFederation, 0, [&] { next->federationRestored(); }, [](Arguments&) {});
}

// Follows the same path as federationRestored, with the failure reason as its one argument.
void DtMomWrapper::federationNotRestored(RestoreFailureReason reason) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateFederateState();
  deliver(
      "federationNotRestored", theFederation, 1, [&] { next->federationNotRestored(reason); },
      [&](Arguments& in) { in[0] = reason; });
}

void DtMomWrapper::federationRestoreStatusResponse(FederateRestoreStatusVector const& statuses) {
  relay(
      "federationRestoreStatusResponse", theFederation,
      [&](FederateAmbassador* next) { next->federationRestoreStatusResponse(statuses); }, statuses);
}

// ---- declaration management and name reservation ------------------------------------------------------------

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

namespace {
// The latency tests' own class: its callbacks are the test manager's, never the federate's, and go unreported.
bool isLatencyTestClass(DtMomMgr* mom, InteractionClassHandle const& cls) {
  // Walks from the MOM manager to the federate manager to the test manager, and a null at any step
  // carries through to the last line. The answer is then false, so a wrapper lacking one of the
  // three treats the class as an ordinary one.
  DtFederateMgr* federate = mom ? mom->federateMgr() : nullptr;
  DtTestManager* tests = federate ? federate->testMgr() : nullptr;
  // The short circuit means the handle is converted only when there is a test manager to ask.
  return tests && tests->isTestInteractionClassHandle(rti1516e::makeInteractionClassHandleImpl(cls));
}
}  // namespace

void DtMomWrapper::turnInteractionsOn(InteractionClassHandle cls) {
  // Must be decided before relay is reached, because relay is what would describe the callback for
  // reporting. For a test class the call goes straight to the ambassador, if there is one.
  if (isLatencyTestClass(momMgr(), cls)) {
    if (FederateAmbassador* next = fedAmb()) next->turnInteractionsOn(cls);
    // Needed even when no ambassador was found: falling through would send the test class into
    // relay, and with an ambassador present it could be called a second time.
    return;
  }
  relay(
      "turnInteractionsOn", theDeclaration, [&](FederateAmbassador* next) { next->turnInteractionsOn(cls); }, cls);
}

void DtMomWrapper::turnInteractionsOff(InteractionClassHandle cls) {
  // Same test as in turnInteractionsOn. The two must agree on what counts as a test class, or a
  // class could be reported as switched on and never as switched off, or the reverse.
  if (isLatencyTestClass(momMgr(), cls)) {
    if (FederateAmbassador* next = fedAmb()) next->turnInteractionsOff(cls);
    return;
  }
  relay(
      "turnInteractionsOff", theDeclaration, [&](FederateAmbassador* next) { next->turnInteractionsOff(cls); }, cls);
}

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

// The whole set travels as a single argument, so reserving five names gives one callback with one
// argument, not five.
void DtMomWrapper::multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const& names) {
  relay(
      "multipleObjectInstanceNameReservationSucceeded", theObject,
      [&](FederateAmbassador* next) { next->multipleObjectInstanceNameReservationSucceeded(names); }, names);
}

void DtMomWrapper::multipleObjectInstanceNameReservationFailed(std::set<std::wstring> const& names) {
  relay(
      "multipleObjectInstanceNameReservationFailed", theObject,
      [&](FederateAmbassador* next) { next->multipleObjectInstanceNameReservationFailed(names); }, names);
}

// ---- discovery, reflection, interactions and removal --------------------------------------------------------

void DtMomWrapper::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                          std::wstring const& name) {
  // Counted before the ambassador check, so a discovery adds to the count even when there is
  // nobody to pass it to. The state updates for saving, restoring and time stand after that check
  // instead.
  if (myMomMgr) myMomMgr->countObjectDiscovered();
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // The records are looked up after the federate was told: by then the object manager holds the object.
  deliver(
      "discoverObjectInstance", theObject, 3, [&] { next->discoverObjectInstance(object, cls, name); },
      [&](Arguments& in) {
        // One lookup serves both the object and its class. At verbosity 0 the record is null, and
        // the arguments are then built from the bare handles.
        DtRtiObject const* record = objectRecord(object);
        in[0].assignVerbose(object, record, verboseLevel());
        // The conditional protects knownClass() from a null record. What is looked up is the class
        // known for the object, while cls, the class handed to the callback, remains the handle
        // being described.
        in[1].assignVerbose(cls, record ? record->knownClass() : nullptr, verboseLevel());
        in[2] = name;
      });
}

void DtMomWrapper::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls, std::wstring const& name,
                                          FederateHandle producer) {
  // Each overload counts for itself and neither calls the other, so one discovery callback adds
  // one whichever form is used.
  if (myMomMgr) myMomMgr->countObjectDiscovered();
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // One slot more than the overload without a producer: slots 0 to 2 are filled in the same way,
  // and the producing federate goes into slot 3.
  deliver(
      "discoverObjectInstance", theObject, 4, [&] { next->discoverObjectInstance(object, cls, name, producer); },
      [&](Arguments& in) {
        DtRtiObject const* record = objectRecord(object);
        in[0].assignVerbose(object, record, verboseLevel());
        in[1].assignVerbose(cls, record ? record->knownClass() : nullptr, verboseLevel());
        in[2] = name;
        in[3] = producer;
      });
}

namespace {

// The first five arguments of a reflection or a received interaction: what is named, its values, the tag, the
// order it was sent in and its transport.
template <class Handle, class Record, class Values>
void valuesAndDelivery(Arguments& in, int level, Handle const& handle, Record const* record, Values const& values,
                       VariableLengthData const& tag, OrderType sent, TransportationType transport) {
  // The template lets an object record and an interaction class record share this code; the record
  // may be null in either case. Slots 0 to 4 are written unconditionally, so a caller needs room
  // for at least five and adds its own arguments from slot 5 on.
  in[0].assignVerbose(handle, record, level);
  // The same record is passed along with the value map as with the handle, so the values are
  // described against the object or interaction class they belong to.
  in[1].assignVerbose(values, record, level);
  in[2].assignVerbose(tag, level);
  // This is the order the message was sent in. The order it was received in exists only in the
  // timed overloads, where it follows the time in slot 6.
  in[3] = sent;
  in[4] = transport;
}

}  // namespace

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          SupplementalReflectInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Six slots: five from valuesAndDelivery plus the supplemental info. In the three reflection
  // overloads the info is last, so it moves with the count: slot 5 of 6, slot 7 of 8, slot 8 of 9.
  deliver(
      "reflectAttributeValues", theObject, 6,
      [&] { next->reflectAttributeValues(object, values, tag, sent, transport, info); },
      [&](Arguments& in) {
        // objectRecord runs inside the filler, so the lookup is made only if the filler is run. It
        // reads the verbosity for itself, so a nonzero level can still arrive together with a null
        // record, for instance when there is no object manager.
        valuesAndDelivery(in, verboseLevel(), object, objectRecord(object), values, tag, sent, transport);
        in[5] = info;
      });
}

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          LogicalTime const& time, OrderType received, SupplementalReflectInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "reflectAttributeValues", theObject, 8,
      [&] { next->reflectAttributeValues(object, values, tag, sent, transport, time, received, info); },
      [&](Arguments& in) {
        valuesAndDelivery(in, verboseLevel(), object, objectRecord(object), values, tag, sent, transport);
        // Time and received order take slots 5 and 6, which pushes the supplemental info from slot
        // 5 to slot 7.
        in[5] = time;
        in[6] = received;
        in[7] = info;
      });
}

// This overload has always been reported with a blank after its name; managers that read the reports know it so.
void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          LogicalTime const& time, OrderType received,
                                          MessageRetractionHandle retraction, SupplementalReflectInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "reflectAttributeValues ", theObject, 9,
      [&] { next->reflectAttributeValues(object, values, tag, sent, transport, time, received, retraction, info); },
      [&](Arguments& in) {
        valuesAndDelivery(in, verboseLevel(), object, objectRecord(object), values, tag, sent, transport);
        in[5] = time;
        in[6] = received;
        // The retraction handle goes between the received order and the info, in the order of the
        // signature. With it the highest slot is 8, hence the count of 9.
        in[7] = retraction;
        in[8] = info;
      });
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      SupplementalReceiveInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "receiveInteraction", theObject, 6, [&] { next->receiveInteraction(cls, values, tag, sent, transport, info); },
      [&](Arguments& in) {
        // Built like a reflection, but the record comes from interactionRecord, so the parameters
        // are described against the interaction class rather than an object.
        valuesAndDelivery(in, verboseLevel(), cls, interactionRecord(cls), values, tag, sent, transport);
        in[5] = info;
      });
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      LogicalTime const& time, OrderType received, SupplementalReceiveInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Same slot layout as the timed reflection: five shared slots, then time, received order and
  // info, giving 8.
  deliver(
      "receiveInteraction", theObject, 8,
      [&] { next->receiveInteraction(cls, values, tag, sent, transport, time, received, info); },
      [&](Arguments& in) {
        valuesAndDelivery(in, verboseLevel(), cls, interactionRecord(cls), values, tag, sent, transport);
        in[5] = time;
        in[6] = received;
        in[7] = info;
      });
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      LogicalTime const& time, OrderType received, MessageRetractionHandle retraction,
                                      SupplementalReceiveInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "receiveInteraction", theObject, 9,
      [&] { next->receiveInteraction(cls, values, tag, sent, transport, time, received, retraction, info); },
      [&](Arguments& in) {
        valuesAndDelivery(in, verboseLevel(), cls, interactionRecord(cls), values, tag, sent, transport);
        in[5] = time;
        in[6] = received;
        // Slot 7 holds the retraction handle here but the supplemental info in the overload
        // without one, so code that reads these arguments by position has to look at the count
        // first.
        in[7] = retraction;
        in[8] = info;
      });
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                        SupplementalRemoveInfo info) {
  // Counted before relay and without regard to an ambassador, matching the way discoveries are
  // counted. If only one side depended on the ambassador, the two totals would drift apart.
  if (myMomMgr) myMomMgr->countObjectRemoved();
  // No record is looked up for a removal; the object is passed as its plain handle, unlike in
  // discovery and reflection.
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->removeObjectInstance(object, tag, sent, info); }, object, tag, sent, info);
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                        LogicalTime const& time, OrderType received, SupplementalRemoveInfo info) {
  if (myMomMgr) myMomMgr->countObjectRemoved();
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->removeObjectInstance(object, tag, sent, time, received, info); }, object,
      tag, sent, time, received, info);
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                        LogicalTime const& time, OrderType received, MessageRetractionHandle retraction,
                                        SupplementalRemoveInfo info) {
  // The three removal overloads each count once and do not call one another, so a removal is not
  // counted twice.
  if (myMomMgr) myMomMgr->countObjectRemoved();
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) {
        next->removeObjectInstance(object, tag, sent, time, received, retraction, info);
      },
      object, tag, sent, time, received, retraction, info);
}

// ---- scope, update control and transportation ---------------------------------------------------------------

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

void DtMomWrapper::turnUpdatesOnForObjectInstance(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                                  std::wstring const& rate) {
  // Has the same name as the overload without a rate; the third argument is what sets the two
  // apart in a report.
  relay(
      "turnUpdatesOnForObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->turnUpdatesOnForObjectInstance(object, attributes, rate); }, object,
      attributes, rate);
}

void DtMomWrapper::turnUpdatesOffForObjectInstance(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  relay(
      "turnUpdatesOffForObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->turnUpdatesOffForObjectInstance(object, attributes); }, object, attributes);
}

void DtMomWrapper::confirmAttributeTransportationTypeChange(ObjectInstanceHandle object, AttributeHandleSet attributes,
                                                            TransportationType transport) {
  relay(
      "confirmAttributeTransportationTypeChange", theOwnership,
      [&](FederateAmbassador* next) { next->confirmAttributeTransportationTypeChange(object, attributes, transport); },
      object, attributes, transport);
}

void DtMomWrapper::reportAttributeTransportationType(ObjectInstanceHandle object, AttributeHandle attribute,
                                                     TransportationType transport) {
  relay(
      "reportAttributeTransportationType", theOwnership,
      [&](FederateAmbassador* next) { next->reportAttributeTransportationType(object, attribute, transport); }, object,
      attribute, transport);
}

void DtMomWrapper::confirmInteractionTransportationTypeChange(InteractionClassHandle cls,
                                                              TransportationType transport) {
  relay(
      "confirmInteractionTransportationTypeChange", theOwnership,
      [&](FederateAmbassador* next) { next->confirmInteractionTransportationTypeChange(cls, transport); }, cls,
      transport);
}

void DtMomWrapper::reportInteractionTransportationType(FederateHandle federate, InteractionClassHandle cls,
                                                       TransportationType transport) {
  relay(
      "reportInteractionTransportationType", theOwnership,
      [&](FederateAmbassador* next) { next->reportInteractionTransportationType(federate, cls, transport); }, federate,
      cls, transport);
}

// ---- ownership ----------------------------------------------------------------------------------------------

namespace {

// Fills the slots for the ownership callbacks that concern a set of attributes. A null tag means
// the callback has none: slot 2 is then left alone, so those callers can pass a count of 2, while
// callers with a tag must pass 3.
void objectSetTag(Arguments& in, ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                  VariableLengthData const* tag) {
  in[0] = object;
  in[1] = attributes;
  if (tag) in[2] = *tag;
}

}  // namespace

void DtMomWrapper::requestAttributeOwnershipAssumption(ObjectInstanceHandle object, AttributeHandleSet const& offered,
                                                       VariableLengthData const& tag) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // The count of 3 and the &tag in the filler belong together. The address is that of the
  // callback's own parameter, so it holds for as long as this method runs.
  deliver(
      "requestAttributeOwnershipAssumption", theOwnership, 3,
      [&] { next->requestAttributeOwnershipAssumption(object, offered, tag); },
      [&](Arguments& in) { objectSetTag(in, object, offered, &tag); });
}

void DtMomWrapper::requestDivestitureConfirmation(ObjectInstanceHandle object, AttributeHandleSet const& released) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // This callback carries no tag, hence nullptr and a count of 2. Passing a tag here without
  // raising the count would write in[2] beyond the slots asked for.
  deliver(
      "requestDivestitureConfirmation", theOwnership, 2,
      [&] { next->requestDivestitureConfirmation(object, released); },
      [&](Arguments& in) { objectSetTag(in, object, released, nullptr); });
}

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

void DtMomWrapper::confirmAttributeOwnershipAcquisitionCancellation(ObjectInstanceHandle object,
                                                                    AttributeHandleSet const& attributes) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "confirmAttributeOwnershipAcquisitionCancellation", theOwnership, 2,
      [&] { next->confirmAttributeOwnershipAcquisitionCancellation(object, attributes); },
      [&](Arguments& in) { objectSetTag(in, object, attributes, nullptr); });
}

void DtMomWrapper::informAttributeOwnership(ObjectInstanceHandle object, AttributeHandle attribute,
                                            FederateHandle owner) {
  // Concerns one attribute, not a set, so objectSetTag does not fit and the three values go
  // through relay as they are.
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

// ---- time ---------------------------------------------------------------------------------------------------

void DtMomWrapper::timeRegulationEnabled(LogicalTime const& time) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Done after the ambassador check and before the call, so the manager's view of time regulation
  // is refreshed by the time the federate reacts to the callback.
  if (myMomMgr) myMomMgr->updateTimeRegulating();
  deliver(
      "timeRegulationEnabled", theTime, 1, [&] { next->timeRegulationEnabled(time); },
      [&](Arguments& in) { in[0] = time; });
}

void DtMomWrapper::timeConstrainedEnabled(LogicalTime const& time) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  if (myMomMgr) myMomMgr->updateTimeConstrained();
  deliver(
      "timeConstrainedEnabled", theTime, 1, [&] { next->timeConstrainedEnabled(time); },
      [&](Arguments& in) { in[0] = time; });
}

void DtMomWrapper::timeAdvanceGrant(LogicalTime const& time) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // The switch to granted time comes before the time state update, and both come before the grant
  // is passed on. Anything the federate starts from within timeAdvanceGrant, such as asking for
  // its next advance, thus follows this bookkeeping instead of being overtaken by it.
  if (myMomMgr) {
    myMomMgr->switchToGrantedTime();
    myMomMgr->updateTimeState();
  }
  deliver(
      "timeAdvanceGrant", theTime, 1, [&] { next->timeAdvanceGrant(time); }, [&](Arguments& in) { in[0] = time; });
}

// Touches no manager state and passes on just the retraction handle, so relay is enough, in
// contrast to the other callbacks of the time group.
void DtMomWrapper::requestRetraction(MessageRetractionHandle handle) {
  relay(
      "requestRetraction", theTime, [&](FederateAmbassador* next) { next->requestRetraction(handle); }, handle);
}

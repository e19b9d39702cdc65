/*
 * Turns federate callbacks into held messages or lets them through to the next ambassador. Each
 * callback method takes the same path: it fetches the next ambassador, leaves if there is none,
 * then either builds a record with capture(), which hands it to queueCallback(), or calls the next
 * ambassador at once. Messages are numbered and appended by queueCallback() and given out oldest
 * first by popMessage(), so replay keeps the order of arrival. These methods share the deque, the
 * count myCaptured, the size in myHeld and the switch myQueueEnabled. Logical times go through
 * copyTime() first, since a record must own its time.
 */
#include "fedAmbCallbackQueue1516e.h"

#include <QOR/qzutil/qzPrint.h>

#include "connectMgr.h"
#include "DtToWString.h"
#include "fedAmbCallback1516e.h"
#include "fedTimeFactory.h"

using namespace rti1516e;

// A null manager is only reported, not refused: callbacks are still captured and passed on. What
// is lost is the federation stamp in queueCallback() and the time copies, since copyTime() then
// finds no factory. The manager is kept as a plain pointer and is not deleted here, so it must
// outlive the queue.
DtCallbackQueue::DtCallbackQueue(DtCallbackOwner* federateMgr) : myFederateMgr(federateMgr), myName("HLAcallbackQueue") {
  if (!myFederateMgr) QORRti::DtWarn << "CallbackQueue instantiated with NULL federate manager\n";
}

// Messages still held are freed with the deque, whose elements own them; they are not delivered.
DtCallbackQueue::~DtCallbackQueue() {}

// Hands out the oldest message and gives up its ownership. An empty queue gives null, so a caller
// can drain it by calling until null comes back. The switch myQueueEnabled is not looked at, so
// messages can still be taken after capturing was switched off.
DtRtiMsg* DtCallbackQueue::popMessage() {
  if (myCallbackMsgs.empty()) return nullptr;
  // The release has to come before the pop: the element owns its message, and popping it first
  // would delete the object that is about to be returned.
  DtRtiMsg* message = myCallbackMsgs.front().release();
  myCallbackMsgs.pop_front();
  // Set from the deque after each change, here and in queueCallback(). With three messages held,
  // one pop leaves 2. Another method that changes the deque has to set it as well.
  myHeld = myCallbackMsgs.size();
  return message;
}

// LogicalTime is abstract, so a copy needs an object of the federation's concrete time type: the
// factory makes one and the value is then assigned to it. The result is empty without a manager, a
// connection manager or a factory, or when the factory makes nothing. The callbacks hand that
// empty pointer on to the record unchecked.
std::unique_ptr<LogicalTime> DtCallbackQueue::copyTime(LogicalTime const& time) {
  std::unique_ptr<LogicalTime> copy;
  // Either step may yield null, and the null carries through to the factory, so the single test
  // below covers all the cases.
  DtConnectionMgr* manager = myFederateMgr ? myFederateMgr->connectMgr() : nullptr;
  DtLogicalTimeFactory* factory = manager ? manager->logicalTimeFactory(0) : nullptr;
  if (factory) {
    copy = factory->makeInitial();
    // The assignment operator of LogicalTime is virtual, so the concrete type takes over the
    // value. The initial time from the factory serves only as an object of the right type; its own
    // value is overwritten.
    if (copy) *copy = time;
  }
  return copy;
}

// Takes the message over, so it must not be null and nobody else may own it. The first message
// gets serial number 1, the next 2, and numbers are not reused after a pop. The switch is not
// tested here: capture() does that before it calls, while putBack() queues whatever the switch
// says.
void DtCallbackQueue::queueCallback(DtFedAmbCallbackMsg* message, bool tag) {
  // Owned from the first statement on, so that an exception in a later step, such as a failed
  // append, frees the message instead of leaking it.
  std::unique_ptr<DtRtiMsg> owned(message);
  // Numbered, so that the connection manager can drop what was captured before the federate unsubscribed or
  // left: replayed later, such callbacks would reach a federate to which the standard no longer gives them.
  message->setSerialNumber(++myCaptured);
  // Without the tag, or without a manager, the federation number in the message stays as it was.
  // The handle passes through 32 unsigned bits before it becomes an int, so a value above
  // 2147483647 is stored as a negative number and a comparison must convert in the same way.
  if (tag && myFederateMgr)
    message->setFedEx(static_cast<int>(static_cast<std::uint32_t>(myFederateMgr->fedExHandle())));
  // New messages join at the back and popMessage() takes from the front, which keeps the order of
  // arrival. The deque owns the message from here on.
  myCallbackMsgs.push_back(std::move(owned));
  myHeld = myCallbackMsgs.size();
}

// Takes ownership of any message but requeues only callback messages; one of another type is freed
// when owned goes out of scope, and null does nothing. A requeued message joins at the back,
// behind those already held, and gets the next serial number, so myCaptured rises here too.
void DtCallbackQueue::putBack(DtRtiMsg* message) {
  std::unique_ptr<DtRtiMsg> owned(message);
  if (auto* record = dynamic_cast<DtFedAmbCallbackMsg*>(message)) {
    // Ownership moves on to queueCallback(), which wraps the same pointer again. Without this
    // release two owners would delete one message.
    owned.release();
    // False leaves a federation stamp that the message already carries as it is.
    queueCallback(record, false);
  }
}

// Record is named by the caller and the other types are deduced, so the arguments after the tag
// select the record's constructor. The result tells the caller whether it is done: true means
// queued, false means that nothing was built and the callback still has to be passed on.
template <typename Record, typename... Args>
bool DtCallbackQueue::capture(bool tag, Args&&... args) {
  // Needed although the macro tests the switch as well, because connectionLost() calls capture()
  // directly.
  if (!myQueueEnabled) return false;
  // The record belongs to its message and the message to the queue, so freeing the message frees
  // the record too.
  queueCallback(new DtFedAmbCallbackMsg(std::make_unique<Record>(std::forward<Args>(args)...)), tag);
  return true;
}

// Each callback: dropped without a next ambassador, captured while enabled, else passed on. The record's
// arguments (a copy of the time among them) are made only while capturing.
#define DT_QUEUE_OR_PASS(name, args, capturing) \
  FederateAmbassador* next = nextAmb();         \
  if (!next) return;                            \
  if (myQueueEnabled && (capturing)) return;    \
  next->name args;

namespace {

// A lost connection captured on the receive thread: model 2 hears there that the dorazad removed the federate.
// The federate's calls fail from the notice's delivery on, with the error the other models raise after it.
// Recorded while the queue captures, as every other callback is: passed on at once, the notice would reach an
// evoked federate on the receive thread, outside its evoke calls, where the standard never calls it.
class DtCbConnectionLost : public DtFedAmbCallback {
 public:
  // The text is copied because the caller's reference need not last until the replay. The manager
  // is only pointed to and must still exist when the record is evoked.
  DtCbConnectionLost(std::wstring const& text, DtCallbackOwner* federateMgr)
      : DtFedAmbCallback(DtFedAmbCall_connectionLost), myText(text), myFederateMgr(federateMgr) {}
  // Delivers the notice and then, if the federate was removed, throws in place of returning. With
  // a removal and a federate that throws, the federate's exception is swallowed and
  // RTIinternalError leaves instead. Without a removal the federate's own exception passes through
  // and a normal return stays normal.
  void evokeCallback(FederateAmbassador* ambassador) const override {
    // Asked before the delivery and also for a null ambassador, so the removal is known whatever
    // happens in the federate's code. The short circuit also means that a true result implies a
    // manager that is not null, on which the throw below relies.
    bool const removal = myFederateMgr && myFederateMgr->takeRemovalNotice();
    if (ambassador) {
      try {
        ambassador->connectionLost(myText);
      } catch (...) {
        // The federate's failure to take the notice must not hide the removal itself.
        if (!removal) throw;
      }
    }
    // Comes after the delivery, so the federate has been told of the lost connection before its
    // call fails with the reason for the resignation.
    if (removal) throw RTIinternalError(QORRti::DtToWString(myFederateMgr->forcedResignation().c_str()));
  }

 private:
  std::wstring myText;
  DtCallbackOwner* myFederateMgr;
};

}  // namespace

// Follows the same steps as the macro but written out: dropped without a next ambassador, then
// captured, else passed on.
void DtCallbackQueue::connectionLost(std::wstring const& faultDescription) {
  FederateAmbassador* next = nextAmb();
  if (!next) return;
  // Not stamped, because the notice concerns the connection and not one joined federation; a stamp
  // would tie its delivery to a membership that the loss may have ended. The manager goes along so
  // that the record can ask for the removal at replay.
  if (capture<DtCbConnectionLost>(false, faultDescription, myFederateMgr)) return;
  next->connectionLost(faultDescription);
}

void DtCallbackQueue::reportFederationExecutions(FederationExecutionInformationVector const& list) {
  // Left unstamped, since a federate may ask for this list without having joined a federation. In
  // these macro calls a comma is protected only by round brackets, not by angle brackets, so a
  // record type with two template arguments would need an alias first.
  DT_QUEUE_OR_PASS(reportFederationExecutions, (list), capture<DtCbReportFederationExecutions>(false, list));
}

void DtCallbackQueue::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  // Stamped with the joined federation, as are the callbacks below. The kind in the template
  // argument has to match the method called, because the record otherwise looks the same for
  // several callbacks.
  DT_QUEUE_OR_PASS(synchronizationPointRegistrationSucceeded, (label),
                   capture<DtCallbackWithWString<DtFedAmbCall_synchronizationPointRegistrationSucceeded>>(true, label));
}

void DtCallbackQueue::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                             SynchronizationPointFailureReason reason) {
  // The reason is an enumeration value and the label is copied, so the record depends on nothing
  // of the caller's.
  DT_QUEUE_OR_PASS(synchronizationPointRegistrationFailed, (label, reason),
                   capture<DtCbSynchronizationPointRegistrationFailed>(true, label, reason));
}

void DtCallbackQueue::announceSynchronizationPoint(std::wstring const& label, VariableLengthData const& tag) {
  DT_QUEUE_OR_PASS(announceSynchronizationPoint, (label, tag),
                   capture<DtCbAnnounceSynchronizationPoint>(true, label, tag));
}

void DtCallbackQueue::federationSynchronized(std::wstring const& label, FederateHandleSet const& failed) {
  // The one user of this record that also gives the set of failed federates; the others leave it
  // empty.
  DT_QUEUE_OR_PASS(federationSynchronized, (label, failed),
                   capture<DtCallbackWithWString<DtFedAmbCall_federationSynchronized>>(true, label, failed));
}

void DtCallbackQueue::initiateFederateSave(std::wstring const& label) {
  DT_QUEUE_OR_PASS(initiateFederateSave, (label),
                   capture<DtCallbackWithWString<DtFedAmbCall_initiateFederateSave>>(true, label));
}

void DtCallbackQueue::initiateFederateSave(std::wstring const& label, LogicalTime const& time) {
  // The time is copied inside the macro's last argument, which is evaluated only while the queue
  // is enabled. A callback that is passed on costs no factory call and hands over the caller's own
  // time.
  DT_QUEUE_OR_PASS(initiateFederateSave, (label, time),
                   capture<DtCbInitiateFederateSaveWithTime>(true, label, copyTime(time)));
}

void DtCallbackQueue::federationSaved() {
  // There are no arguments to keep, so the kind alone makes up the record.
  DT_QUEUE_OR_PASS(federationSaved, (), capture<DtFedAmbCallbackVoid<DtFedAmbCall_federationSaved>>(true));
}

void DtCallbackQueue::federationNotSaved(SaveFailureReason reason) {
  DT_QUEUE_OR_PASS(federationNotSaved, (reason), capture<DtCbFederationNotSaved>(true, reason));
}

void DtCallbackQueue::federationSaveStatusResponse(FederateHandleSaveStatusPairVector const& list) {
  // The whole list is copied, so the replay shows the status as it was at capture, not as it is
  // when the federate evokes.
  DT_QUEUE_OR_PASS(federationSaveStatusResponse, (list), capture<DtCbFederationSaveStatusResponse>(true, list));
}

void DtCallbackQueue::requestFederationRestoreSucceeded(std::wstring const& label) {
  DT_QUEUE_OR_PASS(requestFederationRestoreSucceeded, (label),
                   capture<DtCallbackWithWString<DtFedAmbCall_requestFederationRestoreSucceeded>>(true, label));
}

void DtCallbackQueue::requestFederationRestoreFailed(std::wstring const& label) {
  DT_QUEUE_OR_PASS(requestFederationRestoreFailed, (label),
                   capture<DtCallbackWithWString<DtFedAmbCall_requestFederationRestoreFailed>>(true, label));
}

void DtCallbackQueue::federationRestoreBegun() {
  // Restore notices share the deque with the other callbacks, so the federate gets them in the
  // order begun, initiate, restored if that is how they arose.
  DT_QUEUE_OR_PASS(federationRestoreBegun, (),
                   capture<DtFedAmbCallbackVoid<DtFedAmbCall_federationRestoreBegun>>(true));
}

void DtCallbackQueue::initiateFederateRestore(std::wstring const& label, std::wstring const& federateName,
                                              FederateHandle handle) {
  // The federate name goes along only when the call is passed on; the record takes just the label
  // and the handle.
  DT_QUEUE_OR_PASS(initiateFederateRestore, (label, federateName, handle),
                   capture<DtCbInitiateFederateRestore>(true, label, handle));
}

void DtCallbackQueue::federationRestored() {
  DT_QUEUE_OR_PASS(federationRestored, (), capture<DtFedAmbCallbackVoid<DtFedAmbCall_federationRestored>>(true));
}

void DtCallbackQueue::federationNotRestored(RestoreFailureReason reason) {
  DT_QUEUE_OR_PASS(federationNotRestored, (reason), capture<DtCbFederationNotRestored>(true, reason));
}

void DtCallbackQueue::federationRestoreStatusResponse(FederateRestoreStatusVector const& list) {
  DT_QUEUE_OR_PASS(federationRestoreStatusResponse, (list), capture<DtCbFederationRestoreStatusResponse>(true, list));
}

void DtCallbackQueue::startRegistrationForObjectClass(ObjectClassHandle theClass) {
  // Start and stop for one class are both kept and not merged: on, off, on is replayed as three
  // calls.
  DT_QUEUE_OR_PASS(startRegistrationForObjectClass, (theClass),
                   capture<DtCallbackWithObjectClass<DtFedAmbCall_startRegistrationForObjectClass>>(true, theClass));
}

void DtCallbackQueue::stopRegistrationForObjectClass(ObjectClassHandle theClass) {
  DT_QUEUE_OR_PASS(stopRegistrationForObjectClass, (theClass),
                   capture<DtCallbackWithObjectClass<DtFedAmbCall_stopRegistrationForObjectClass>>(true, theClass));
}

void DtCallbackQueue::turnInteractionsOn(InteractionClassHandle handle) {
  DT_QUEUE_OR_PASS(turnInteractionsOn, (handle),
                   capture<DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOn>>(true, handle));
}

void DtCallbackQueue::turnInteractionsOff(InteractionClassHandle handle) {
  DT_QUEUE_OR_PASS(turnInteractionsOff, (handle),
                   capture<DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOff>>(true, handle));
}

void DtCallbackQueue::objectInstanceNameReservationSucceeded(std::wstring const& name) {
  // The parameter called name does not clash with the macro's parameter of the same name, as macro
  // arguments are put in without being searched for parameters again.
  DT_QUEUE_OR_PASS(objectInstanceNameReservationSucceeded, (name),
                   capture<DtCallbackWithWString<DtFedAmbCall_objectInstanceNameReservationSucceeded>>(true, name));
}

void DtCallbackQueue::objectInstanceNameReservationFailed(std::wstring const& name) {
  DT_QUEUE_OR_PASS(objectInstanceNameReservationFailed, (name),
                   capture<DtCallbackWithWString<DtFedAmbCall_objectInstanceNameReservationFailed>>(true, name));
}

void DtCallbackQueue::multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const& names) {
  // The set of names is copied as a whole and stays one callback, so the federate gets one answer
  // for its one request.
  DT_QUEUE_OR_PASS(
      multipleObjectInstanceNameReservationSucceeded, (names),
      capture<DtCallbackWithWStringArray<DtFedAmbCall_multipleObjectInstanceNameReservationSucceeded>>(true, names));
}

void DtCallbackQueue::multipleObjectInstanceNameReservationFailed(std::set<std::wstring> const& names) {
  DT_QUEUE_OR_PASS(
      multipleObjectInstanceNameReservationFailed, (names),
      capture<DtCallbackWithWStringArray<DtFedAmbCall_multipleObjectInstanceNameReservationFailed>>(true, names));
}

void DtCallbackQueue::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle objectClass,
                                             std::wstring const& name) {
  // Without a producer the shorter constructor is taken, which leaves the producer at its default
  // and lets the replay choose the matching overload.
  DT_QUEUE_OR_PASS(discoverObjectInstance, (object, objectClass, name),
                   capture<DtCbDiscoverObjectInstance>(true, object, objectClass, name));
}

void DtCallbackQueue::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle objectClass,
                                             std::wstring const& name, FederateHandle producer) {
  // The fourth argument alone tells this overload's record from the one above.
  DT_QUEUE_OR_PASS(discoverObjectInstance, (object, objectClass, name, producer),
                   capture<DtCbDiscoverObjectInstance>(true, object, objectClass, name, producer));
}

void DtCallbackQueue::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                             VariableLengthData const& tag, OrderType sent, TransportationType type,
                                             SupplementalReflectInfo info) {
  DT_QUEUE_OR_PASS(reflectAttributeValues, (object, values, tag, sent, type, info),
                   capture<DtCbReflectAttributeValues>(true, object, values, tag, sent, type, info));
}

void DtCallbackQueue::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                             VariableLengthData const& tag, OrderType sent, TransportationType type,
                                             LogicalTime const& time, OrderType received,
                                             SupplementalReflectInfo info) {
  DT_QUEUE_OR_PASS(
      reflectAttributeValues, (object, values, tag, sent, type, time, received, info),
      capture<DtCbReflectAttributeValues>(true, object, values, tag, sent, type, copyTime(time), received, info));
}

void DtCallbackQueue::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                             VariableLengthData const& tag, OrderType sent, TransportationType type,
                                             LogicalTime const& time, OrderType received,
                                             MessageRetractionHandle retraction, SupplementalReflectInfo info) {
  DT_QUEUE_OR_PASS(reflectAttributeValues, (object, values, tag, sent, type, time, received, retraction, info),
                   capture<DtCbReflectAttributeValues>(true, object, values, tag, sent, type, copyTime(time), received,
                                                       retraction, info));
}

void DtCallbackQueue::receiveInteraction(InteractionClassHandle interaction, ParameterHandleValueMap const& values,
                                         VariableLengthData const& tag, OrderType sent, TransportationType type,
                                         SupplementalReceiveInfo info) {
  // Uses the same record layout as the reflect callbacks, with an interaction class as the handle
  // and parameters as the values.
  DT_QUEUE_OR_PASS(receiveInteraction, (interaction, values, tag, sent, type, info),
                   capture<DtCbReceiveInteraction>(true, interaction, values, tag, sent, type, info));
}

void DtCallbackQueue::receiveInteraction(InteractionClassHandle interaction, ParameterHandleValueMap const& values,
                                         VariableLengthData const& tag, OrderType sent, TransportationType type,
                                         LogicalTime const& time, OrderType received, SupplementalReceiveInfo info) {
  DT_QUEUE_OR_PASS(
      receiveInteraction, (interaction, values, tag, sent, type, time, received, info),
      capture<DtCbReceiveInteraction>(true, interaction, values, tag, sent, type, copyTime(time), received, info));
}

void DtCallbackQueue::receiveInteraction(InteractionClassHandle interaction, ParameterHandleValueMap const& values,
                                         VariableLengthData const& tag, OrderType sent, TransportationType type,
                                         LogicalTime const& time, OrderType received,
                                         MessageRetractionHandle retraction, SupplementalReceiveInfo info) {
  DT_QUEUE_OR_PASS(receiveInteraction, (interaction, values, tag, sent, type, time, received, retraction, info),
                   capture<DtCbReceiveInteraction>(true, interaction, values, tag, sent, type, copyTime(time), received,
                                                   retraction, info));
}

void DtCallbackQueue::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                           SupplementalRemoveInfo info) {
  // Queued behind any updates already held for the same object, so the federate sees those before
  // the removal.
  DT_QUEUE_OR_PASS(removeObjectInstance, (object, tag, sent, info),
                   capture<DtCbRemoveObjectInstance>(true, object, tag, sent, info));
}

void DtCallbackQueue::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                           LogicalTime const& time, OrderType received, SupplementalRemoveInfo info) {
  // The order in which it was sent and the order in which it was received are separate arguments
  // of one type; swapping them would compile.
  DT_QUEUE_OR_PASS(removeObjectInstance, (object, tag, sent, time, received, info),
                   capture<DtCbRemoveObjectInstance>(true, object, tag, sent, copyTime(time), received, info));
}

void DtCallbackQueue::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                           LogicalTime const& time, OrderType received,
                                           MessageRetractionHandle retraction, SupplementalRemoveInfo info) {
  DT_QUEUE_OR_PASS(
      removeObjectInstance, (object, tag, sent, time, received, retraction, info),
      capture<DtCbRemoveObjectInstance>(true, object, tag, sent, copyTime(time), received, retraction, info));
}

// The sixteen attribute and transportation callbacks share one record layout.
#define DT_OPT_TAG(kind) DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_##kind>

void DtCallbackQueue::attributesInScope(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  // This form gives just the object and its attributes; the record's other fields stay at their
  // defaults.
  DT_QUEUE_OR_PASS(attributesInScope, (object, attributes),
                   capture<DT_OPT_TAG(attributesInScope)>(true, object, attributes));
}

void DtCallbackQueue::attributesOutOfScope(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  DT_QUEUE_OR_PASS(attributesOutOfScope, (object, attributes),
                   capture<DT_OPT_TAG(attributesOutOfScope)>(true, object, attributes));
}

void DtCallbackQueue::provideAttributeValueUpdate(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                                  VariableLengthData const& tag) {
  // The user tag is the third argument and its type picks the constructor, since a designator or a
  // transportation type could stand in the same place.
  DT_QUEUE_OR_PASS(provideAttributeValueUpdate, (object, attributes, tag),
                   capture<DT_OPT_TAG(provideAttributeValueUpdate)>(true, object, attributes, tag));
}

void DtCallbackQueue::turnUpdatesOnForObjectInstance(ObjectInstanceHandle object,
                                                     AttributeHandleSet const& attributes) {
  DT_QUEUE_OR_PASS(turnUpdatesOnForObjectInstance, (object, attributes),
                   capture<DT_OPT_TAG(turnUpdatesOnForObjectInstance)>(true, object, attributes));
}

void DtCallbackQueue::turnUpdatesOnForObjectInstance(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                                     std::wstring const& designator) {
  // The overload with a designator has a kind of its own, with the suffix _u, so that the replay
  // can tell it from the one without.
  DT_QUEUE_OR_PASS(turnUpdatesOnForObjectInstance, (object, attributes, designator),
                   capture<DT_OPT_TAG(turnUpdatesOnForObjectInstance_u)>(true, object, attributes, designator));
}

void DtCallbackQueue::turnUpdatesOffForObjectInstance(ObjectInstanceHandle object,
                                                      AttributeHandleSet const& attributes) {
  DT_QUEUE_OR_PASS(turnUpdatesOffForObjectInstance, (object, attributes),
                   capture<DT_OPT_TAG(turnUpdatesOffForObjectInstance)>(true, object, attributes));
}

void DtCallbackQueue::confirmAttributeTransportationTypeChange(ObjectInstanceHandle object,
                                                               AttributeHandleSet attributes, TransportationType type) {
  // The attribute set comes by value here, but the record still makes its own copy.
  DT_QUEUE_OR_PASS(confirmAttributeTransportationTypeChange, (object, attributes, type),
                   capture<DT_OPT_TAG(confirmAttributeTransportationTypeChange)>(true, object, attributes, type));
}

void DtCallbackQueue::reportAttributeTransportationType(ObjectInstanceHandle object, AttributeHandle attribute,
                                                        TransportationType type) {
  // One attribute instead of a set: the handle's type leads to a different constructor and a
  // different field than in the call above.
  DT_QUEUE_OR_PASS(reportAttributeTransportationType, (object, attribute, type),
                   capture<DT_OPT_TAG(reportAttributeTransportationType)>(true, object, attribute, type));
}

void DtCallbackQueue::confirmInteractionTransportationTypeChange(InteractionClassHandle interaction,
                                                                 TransportationType type) {
  // No object is involved, so the record's object handle and attribute set stay at their defaults.
  DT_QUEUE_OR_PASS(confirmInteractionTransportationTypeChange, (interaction, type),
                   capture<DT_OPT_TAG(confirmInteractionTransportationTypeChange)>(true, interaction, type));
}

void DtCallbackQueue::reportInteractionTransportationType(FederateHandle federate, InteractionClassHandle interaction,
                                                          TransportationType type) {
  // The federate handle comes first and is stored next to the interaction class, which sets this
  // form apart from the confirmation.
  DT_QUEUE_OR_PASS(reportInteractionTransportationType, (federate, interaction, type),
                   capture<DT_OPT_TAG(reportInteractionTransportationType)>(true, federate, interaction, type));
}

void DtCallbackQueue::requestAttributeOwnershipAssumption(ObjectInstanceHandle object,
                                                          AttributeHandleSet const& attributes,
                                                          VariableLengthData const& tag) {
  // Ownership callbacks with a tag keep it with the attribute set; those without one replay with
  // no tag argument.
  DT_QUEUE_OR_PASS(requestAttributeOwnershipAssumption, (object, attributes, tag),
                   capture<DT_OPT_TAG(requestAttributeOwnershipAssumption)>(true, object, attributes, tag));
}

void DtCallbackQueue::requestDivestitureConfirmation(ObjectInstanceHandle object,
                                                     AttributeHandleSet const& attributes) {
  DT_QUEUE_OR_PASS(requestDivestitureConfirmation, (object, attributes),
                   capture<DT_OPT_TAG(requestDivestitureConfirmation)>(true, object, attributes));
}

void DtCallbackQueue::attributeOwnershipAcquisitionNotification(ObjectInstanceHandle object,
                                                                AttributeHandleSet const& attributes,
                                                                VariableLengthData const& tag) {
  DT_QUEUE_OR_PASS(attributeOwnershipAcquisitionNotification, (object, attributes, tag),
                   capture<DT_OPT_TAG(attributeOwnershipAcquisitionNotification)>(true, object, attributes, tag));
}

void DtCallbackQueue::attributeOwnershipUnavailable(ObjectInstanceHandle object, AttributeHandleSet const& attributes) {
  DT_QUEUE_OR_PASS(attributeOwnershipUnavailable, (object, attributes),
                   capture<DT_OPT_TAG(attributeOwnershipUnavailable)>(true, object, attributes));
}

void DtCallbackQueue::requestAttributeOwnershipRelease(ObjectInstanceHandle object,
                                                       AttributeHandleSet const& attributes,
                                                       VariableLengthData const& tag) {
  DT_QUEUE_OR_PASS(requestAttributeOwnershipRelease, (object, attributes, tag),
                   capture<DT_OPT_TAG(requestAttributeOwnershipRelease)>(true, object, attributes, tag));
}

void DtCallbackQueue::confirmAttributeOwnershipAcquisitionCancellation(ObjectInstanceHandle object,
                                                                       AttributeHandleSet const& attributes) {
  DT_QUEUE_OR_PASS(confirmAttributeOwnershipAcquisitionCancellation, (object, attributes),
                   capture<DT_OPT_TAG(confirmAttributeOwnershipAcquisitionCancellation)>(true, object, attributes));
}

#undef DT_OPT_TAG

void DtCallbackQueue::informAttributeOwnership(ObjectInstanceHandle object, AttributeHandle attribute,
                                               FederateHandle owner) {
  // Uses the record for one attribute and an optional federate, here with the owner given.
  DT_QUEUE_OR_PASS(informAttributeOwnership, (object, attribute, owner),
                   capture<DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_informAttributeOwnership>>(
                       true, object, attribute, owner));
}

void DtCallbackQueue::attributeIsNotOwned(ObjectInstanceHandle object, AttributeHandle attribute) {
  DT_QUEUE_OR_PASS(
      attributeIsNotOwned, (object, attribute),
      capture<DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_attributeIsNotOwned>>(true, object, attribute));
}

void DtCallbackQueue::attributeIsOwnedByRTI(ObjectInstanceHandle object, AttributeHandle attribute) {
  DT_QUEUE_OR_PASS(
      attributeIsOwnedByRTI, (object, attribute),
      capture<DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_attributeIsOwnedByRTI>>(true, object, attribute));
}

void DtCallbackQueue::timeRegulationEnabled(LogicalTime const& time) {
  // The granted starting time is copied like the others, and the copy moves into the record.
  DT_QUEUE_OR_PASS(timeRegulationEnabled, (time),
                   capture<DtCallbackWithTime<DtFedAmbCall_timeRegulationEnabled>>(true, copyTime(time)));
}

void DtCallbackQueue::timeConstrainedEnabled(LogicalTime const& time) {
  DT_QUEUE_OR_PASS(timeConstrainedEnabled, (time),
                   capture<DtCallbackWithTime<DtFedAmbCall_timeConstrainedEnabled>>(true, copyTime(time)));
}

void DtCallbackQueue::timeAdvanceGrant(LogicalTime const& time) {
  // A grant waits in the same deque as the timed messages, so it can't overtake those captured
  // before it. Delivering it on another path would let the federate advance before it had seen
  // them.
  DT_QUEUE_OR_PASS(timeAdvanceGrant, (time),
                   capture<DtCallbackWithTime<DtFedAmbCall_timeAdvanceGrant>>(true, copyTime(time)));
}

void DtCallbackQueue::requestRetraction(MessageRetractionHandle handle) {
  // Queued in turn, so a request for a message that is still held comes after that message.
  DT_QUEUE_OR_PASS(requestRetraction, (handle), capture<DtCbRequestRetraction>(true, handle));
}

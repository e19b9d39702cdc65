/*
 * Stands in the federate ambassador chain and, while capturing is enabled, turns each HLA 1.3
 * callback into a queued message instead of calling the next ambassador. A callback method builds
 * a record through capture, which wraps it in a message and hands it to push, the one place where
 * messages are numbered and appended. popMessage later gives the oldest message to the caller,
 * whose evokeCallback replays the record from the chain's first ambassador. With capturing off,
 * callbacks go directly to the next ambassador on the calling thread. The chain, its host and the
 * federate manager are borrowed, so they must outlive the queue and its messages.
 */
#include "fedAmbCallbackQueue13.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include "DtToWString.h"
#include "connectMgr.h"
#include "fedTimeFactory13.h"
#include "fedWrapChain13.h"

namespace QORHla13 {

namespace {

// Guards the constructor below: an empty record throws while the members are being initialised, so
// a message that exists has a record and its methods need no null test.
DtFedAmbCallback* requireCallback(std::unique_ptr<DtFedAmbCallback>& callback) {
  if (!callback) DT_THROW(QORRti::DtException, "Error instantiating a message callback: callback parameters is NULL!");
  return callback.release();
}

// The lost connection's notice, which HLA 1.3 has no callback for: the removal it tells of fails the federate's
// evoke on the federate's thread, with the error the other models raise after it.
class DtConnectionLostMsg : public DtRtiMsg, public DtCapturedCallback {
 public:
  // The manager is borrowed and may be null, in which case evoking the message does nothing. There
  // is no callback record here, only the message header.
  explicit DtConnectionLostMsg(DtCallbackOwner* federateMgr) : myFederateMgr(federateMgr) {
    setAllowedDuringSave(true);
    initDtRtiMsg(DtRtiMsgHeaderSize, DtCallbackMsgKind, nullptr);
  }
  DtRtiMsg* clone(bool) const override {
    DT_THROW(QORRti::DtException, "Error attempting to clone a message callback!");
  }
  void printData(DtLogicalTimeFactory*) const override { QORRti::DtVerbose << "connectionLost\n"; }
  DtRtiMsgKind internalDtRtiMsgKind() const override { return DtCallbackMsgKind; }
  void evokeCallback(QORApi::FederateAmbassador*) const override {
    // The ambassador argument is ignored, because the outcome is an exception and not a call. It
    // is thrown only if takeRemovalNotice answers true, and its text is what forcedResignation
    // gives at the time of the evoke, not at the time of queueing.
    if (myFederateMgr && myFederateMgr->takeRemovalNotice())
      throw rti1516e::RTIinternalError(QORRti::DtToWString(myFederateMgr->forcedResignation().c_str()));
  }
  // The notice concerns no object, attribute or time, so each query gives its negative answer and
  // leaves the output argument alone. Code that scans the queue can therefore treat it like any
  // other captured callback.
  bool reflectionOf(std::uint64_t&) const override { return false; }
  bool discoveryOf(std::uint64_t&) const override { return false; }
  bool removalOf(std::uint64_t&) const override { return false; }
  std::size_t keepReflected(std::function<bool(std::uint64_t)> const&) const override { return 0; }
  bool carriesTime() const override { return false; }

 private:
  DtCallbackOwner* myFederateMgr;
};

// The RTI's own set by its copy constructor; any other through the interface, as taking another class's set for
// the RTI's would read it out of bounds.
DtAttributeHandleSet13 copySet(RTI::AttributeHandleSet const& set) {
  // Either path returns a set by value, which the record can keep after the caller's reference has
  // gone. The cast is made on the address, so a set of another class gives null here and is copied
  // handle by handle below, without a bad_cast exception.
  if (auto const* own = dynamic_cast<DtAttributeHandleSet13 const*>(&set)) return *own;
  DtAttributeHandleSet13 copy;
  for (RTI::ULong i = 0; i < set.size(); ++i) copy.add(set.getHandle(i));
  return copy;
}

}  // namespace

// Takes over the record but only borrows chain and owner, and both may be null. Without a chain,
// evoking warns and returns; without an owner, the time callbacks are replayed but not reported.
DtFedAmbCallbackMsg::DtFedAmbCallbackMsg(std::unique_ptr<DtFedAmbCallback> callback, DtFedAmbWrapperChain13* chain,
                                         DtCallbackOwner* owner)
    : myCallback(requireCallback(callback)), myChain(chain), myOwner(owner) {
  setAllowedDuringSave(true);
  initDtRtiMsg(DtRtiMsgHeaderSize, DtCallbackMsgKind, nullptr);
}

DtFedAmbCallbackMsg::~DtFedAmbCallbackMsg() {}

DtRtiMsg* DtFedAmbCallbackMsg::clone(bool) const {
  DT_THROW(QORRti::DtException, "Error attempting to clone a message callback!");
}

void DtFedAmbCallbackMsg::printData(DtLogicalTimeFactory*) const {
  QORRti::DtVerbose << callbackKindToString(myCallback->callbackKind()) << "("
                    << static_cast<int>(myCallback->callbackKind()) << ")\n";
}

void DtFedAmbCallbackMsg::evokeCallback(QORApi::FederateAmbassador*) const {
  // The ambassador passed in is not used. The entry point is looked up at replay and not at
  // capture, so a change made to the chain while the message waited takes effect.
  RTI::FederateAmbassador* const entry = myChain ? myChain->first() : nullptr;
  if (!entry) {
    QORRti::DtWarn << "Error, could not evoke message callback: Federate Ambassador is null!";
    return;
  }
  // The time manager counts the time callbacks still on their way to the federate; the engine's link of the time
  // manager saw them when they were captured.
  if (myOwner) {
    // The owner is told before the federate is called, so an exception from the federate's
    // callback cannot keep the delivery from being counted. A captured grant, for example, first
    // reports DtTimeCallback::grant and then runs the record on entry. Other kinds are not
    // reported.
    switch (myCallback->callbackKind()) {
      case DtFedAmbCall_timeAdvanceGrant:
        myOwner->timeCallbackDelivered(DtTimeCallback::grant);
        break;
      case DtFedAmbCall_timeRegulationEnabled:
        myOwner->timeCallbackDelivered(DtTimeCallback::regulationEnabled);
        break;
      case DtFedAmbCall_timeConstrainedEnabled:
        myOwner->timeCallbackDelivered(DtTimeCallback::constrainedEnabled);
        break;
      default:
        break;
    }
  }
  myCallback->evokeCallback(entry);
}

bool DtFedAmbCallbackMsg::reflectionOf(std::uint64_t& object) const {
  auto const* reflection = dynamic_cast<DtCbReflectAttributeValues const*>(myCallback.get());
  if (!reflection) return false;
  // HLA 1.3 object handles are plain numbers already, so the value only widens to 64 bits and
  // needs no handle conversion. On false, object keeps the caller's value.
  object = reflection->object();
  return true;
}

bool DtFedAmbCallbackMsg::discoveryOf(std::uint64_t& object) const {
  auto const* discovery = dynamic_cast<DtCbDiscoverObjectInstance const*>(myCallback.get());
  if (!discovery) return false;
  object = discovery->object();
  return true;
}

bool DtFedAmbCallbackMsg::removalOf(std::uint64_t& object) const {
  auto const* removal = dynamic_cast<DtCbRemoveObjectInstance const*>(myCallback.get());
  if (!removal) return false;
  object = removal->object();
  return true;
}

// The HLA 1.3 handles are the engine's own numbers (the bridge refuses those that do not fit).
std::size_t DtFedAmbCallbackMsg::keepReflected(std::function<bool(std::uint64_t)> const& keep) const {
  // The cast is to a non-const record because keepValues edits it in place, even though the
  // message is const here. Each attribute number widens to 64 bits before it reaches keep.
  auto* const reflection = dynamic_cast<DtCbReflectAttributeValues*>(myCallback.get());
  if (!reflection) return 0;
  return reflection->keepValues([&keep](unsigned int attribute) { return keep(attribute); });
}

bool DtFedAmbCallbackMsg::carriesTime() const {
  // Only reflections, interactions and removals with a time count. A time advance grant also holds
  // a time but falls to the default and gives false, as it is not an event from another federate.
  switch (myCallback->callbackKind()) {
    case DtFedAmbCall_reflectAttributeValuesT:
    case DtFedAmbCall_receiveInteractionT:
    case DtFedAmbCall_removeObjectInstanceT:
      return true;
    default:
      return false;
  }
}

// A null manager is only warned about: the messages then carry no federation handle stamp and the
// times are not copied. A null implementor leaves myChain null as well. Otherwise myChain points
// into the implementor, which therefore has to live longer than this queue.
DtCallbackQueue::DtCallbackQueue(DtCallbackOwner* federateMgr, DtFedAmbChainHost13* implementor)
    : myFederateMgr(federateMgr),
      myImplementor(implementor),
      myChain(implementor ? &implementor->fedAmbChain13() : nullptr),
      myName("HLAcallbackQueue") {
  if (!myFederateMgr) QORRti::DtWarn << "CallbackQueue instantiated with NULL federate manager\n";
}

// The connection manager deletes its queue; the chain lets go of it first.
DtCallbackQueue::~DtCallbackQueue() {
  // The chain is asked who holds the name before anything is removed. If adding this queue was
  // refused, or another wrapper holds the same name, find does not return this object and the
  // chain is left as it is.
  if (myImplementor && myChain && myChain->find(myName) == this) myImplementor->removeFedAmbWrapper13(myName);
}

// Passes ownership of the oldest message to the caller, who must delete it or give it to putBack.
// An empty queue gives null.
DtRtiMsg* DtCallbackQueue::popMessage() {
  if (myCallbackMsgs.empty()) return nullptr;
  // The pointer has to be released before pop_front, which destroys the element: in the other
  // order the message would be deleted and the caller left with a dangling pointer.
  DtRtiMsg* message = myCallbackMsgs.front().release();
  myCallbackMsgs.pop_front();
  // myHeld repeats the size of the container, so it is set again after each removal here and each
  // addition in push.
  myHeld = myCallbackMsgs.size();
  return message;
}

// Takes the message over again and appends it at the end, not at the front. With A numbered 1 and
// B numbered 2, popping A and putting it back leaves B, A, and A is now number 3. The false keeps
// any federation handle stamped at the first capture.
void DtCallbackQueue::putBack(DtRtiMsg* message) { push(std::unique_ptr<DtRtiMsg>(message), false); }

// The caller's time is a reference that is good only for the duration of the callback, so a record
// needs its own copy. The result is null if there is no federate manager, no connection manager or
// no logical time factory; the callback is still captured, with a null time in its record.
std::unique_ptr<RTI::FedTime> DtCallbackQueue::copyTime(RTI::FedTime const& time) {
  std::unique_ptr<RTI::FedTime> copy;
  DtConnectionMgr* manager = myFederateMgr ? myFederateMgr->connectMgr() : nullptr;
  if (manager && manager->logicalTimeFactory(0)) copy = DtCopyFedTime13(time);
  return copy;
}

// The raw pointer is wrapped at once, so the message is freed even if push throws.
void DtCallbackQueue::queueCallback(DtFedAmbCallbackMsg* message, bool stamp) {
  push(std::unique_ptr<DtRtiMsg>(message), stamp);
}

// Every message enters the queue here, whether captured, put back or the notice of a lost
// connection. A null pointer is ignored and uses up no serial number.
void DtCallbackQueue::push(std::unique_ptr<DtRtiMsg> owned, bool stamp) {
  if (!owned) return;
  DtRtiMsg* const message = owned.get();
  // The counter goes up before it is used and is never set back here, so serial numbers follow the
  // order of queueing. Three pushes in a row on a counter at 0 give 1, 2 and 3, and a message that
  // is put back gets a fresh number.
  message->setSerialNumber(++myCaptured);
  // The handle goes through an unsigned 32-bit value to fit the message's int field, so only its
  // low 32 bits are kept: 5 stays 5, and 4294967295 becomes -1 on the usual platforms. Put-back
  // messages and the connection notice skip this step.
  if (stamp && myFederateMgr)
    message->setFedEx(static_cast<int>(static_cast<std::uint32_t>(myFederateMgr->fedExHandle())));
  myCallbackMsgs.push_back(std::move(owned));
  myHeld = myCallbackMsgs.size();
}

// Builds the record in place from the callback's arguments, wraps it with the chain and the
// manager, and queues it with a stamp. True means the callback is now held, and the caller must
// not pass it on as well, or the federate would get it twice.
template <typename Record, typename... Args>
bool DtCallbackQueue::capture(Args&&... args) {
  // This test comes too late to save the cost of the arguments, which are evaluated before the
  // call. That is why the macro below tests myQueueEnabled first, ahead of any copyTime or
  // copySet.
  if (!myQueueEnabled) return false;
  queueCallback(new DtFedAmbCallbackMsg(std::make_unique<Record>(std::forward<Args>(args)...), myChain, myFederateMgr),
                true);
  return true;
}

// Goes around the chain and the record classes, as there is no ambassador method to call for it.
// It needs no next ambassador, but like the callbacks it is queued only while capturing is
// enabled, and otherwise it is dropped.
void DtCallbackQueue::queueConnectionLost() {
  if (!myQueueEnabled) return;
  push(std::make_unique<DtConnectionLostMsg>(myFederateMgr), false);
}

// Each callback: dropped without a next ambassador, captured while enabled, else passed on. The record's
// arguments (a copy of the time among them) are made only while capturing.
#define DT_QUEUE_OR_PASS13(name, args, capturing) \
  RTI::FederateAmbassador* next = fedAmb();       \
  if (!next) return;                              \
  if (myQueueEnabled && (capturing)) return;      \
  next->name args;

// The pattern for the callbacks below: the macro declares next and may return from the method
// itself, so nothing placed after it would run for a captured callback. With capturing on, the
// label goes into a record and next is not called; with it off, next gets the label directly. The
// argument list is in parentheses so that its commas do not split it into several macro arguments.
void DtCallbackQueue::synchronizationPointRegistrationSucceeded(char const* label) {
  DT_QUEUE_OR_PASS13(synchronizationPointRegistrationSucceeded, (label),
                     capture<DtCallbackWithString<DtFedAmbCall_synchronizationPointRegistrationSucceeded>>(label));
}
void DtCallbackQueue::synchronizationPointRegistrationFailed(char const* label) {
  DT_QUEUE_OR_PASS13(synchronizationPointRegistrationFailed, (label),
                     capture<DtCallbackWithString<DtFedAmbCall_synchronizationPointRegistrationFailed>>(label));
}
void DtCallbackQueue::announceSynchronizationPoint(char const* label, char const* tag) {
  // The record type is chosen by the shape of the arguments and the kind is its template
  // parameter. The kind must name the same callback as the first macro argument, since nothing
  // checks that the captured and the direct route agree.
  DT_QUEUE_OR_PASS13(announceSynchronizationPoint, (label, tag),
                     capture<DtCallbackWithTwoStrings<DtFedAmbCall_announceSynchronizationPoint>>(label, tag));
}
void DtCallbackQueue::federationSynchronized(char const* label) {
  DT_QUEUE_OR_PASS13(federationSynchronized, (label),
                     capture<DtCallbackWithString<DtFedAmbCall_federationSynchronized>>(label));
}
void DtCallbackQueue::initiateFederateSave(char const* label) {
  DT_QUEUE_OR_PASS13(initiateFederateSave, (label),
                     capture<DtCallbackWithString<DtFedAmbCall_initiateFederateSave>>(label));
}
void DtCallbackQueue::federationSaved() {
  // The empty parentheses are the argument list pasted after the name, so the direct route becomes
  // a call without arguments. The record holds only its kind.
  DT_QUEUE_OR_PASS13(federationSaved, (), capture<DtFedAmbCallbackVoid<DtFedAmbCall_federationSaved>>());
}
void DtCallbackQueue::federationNotSaved() {
  DT_QUEUE_OR_PASS13(federationNotSaved, (), capture<DtFedAmbCallbackVoid<DtFedAmbCall_federationNotSaved>>());
}
void DtCallbackQueue::requestFederationRestoreSucceeded(char const* label) {
  DT_QUEUE_OR_PASS13(requestFederationRestoreSucceeded, (label),
                     capture<DtCallbackWithString<DtFedAmbCall_requestFederationRestoreSucceeded>>(label));
}
void DtCallbackQueue::requestFederationRestoreFailed(char const* label, char const* reason) {
  DT_QUEUE_OR_PASS13(requestFederationRestoreFailed, (label, reason),
                     capture<DtCallbackWithTwoStrings<DtFedAmbCall_requestFederationRestoreFailed>>(label, reason));
}
void DtCallbackQueue::federationRestoreBegun() {
  DT_QUEUE_OR_PASS13(federationRestoreBegun, (), capture<DtFedAmbCallbackVoid<DtFedAmbCall_federationRestoreBegun>>());
}
void DtCallbackQueue::initiateFederateRestore(char const* label, RTI::FederateHandle handle) {
  // This callback has its own record class, because no shared template used here takes a string
  // together with a federate handle.
  DT_QUEUE_OR_PASS13(initiateFederateRestore, (label, handle), capture<DtCbInitiateFederateRestore>(label, handle));
}
void DtCallbackQueue::federationRestored() {
  DT_QUEUE_OR_PASS13(federationRestored, (), capture<DtFedAmbCallbackVoid<DtFedAmbCall_federationRestored>>());
}
void DtCallbackQueue::federationNotRestored() {
  DT_QUEUE_OR_PASS13(federationNotRestored, (), capture<DtFedAmbCallbackVoid<DtFedAmbCall_federationNotRestored>>());
}
void DtCallbackQueue::startRegistrationForObjectClass(RTI::ObjectClassHandle theClass) {
  DT_QUEUE_OR_PASS13(startRegistrationForObjectClass, (theClass),
                     capture<DtCallbackWithObjectClass<DtFedAmbCall_startRegistrationForObjectClass>>(theClass));
}
void DtCallbackQueue::stopRegistrationForObjectClass(RTI::ObjectClassHandle theClass) {
  DT_QUEUE_OR_PASS13(stopRegistrationForObjectClass, (theClass),
                     capture<DtCallbackWithObjectClass<DtFedAmbCall_stopRegistrationForObjectClass>>(theClass));
}
void DtCallbackQueue::turnInteractionsOn(RTI::InteractionClassHandle theHandle) {
  DT_QUEUE_OR_PASS13(turnInteractionsOn, (theHandle),
                     capture<DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOn>>(theHandle));
}
void DtCallbackQueue::turnInteractionsOff(RTI::InteractionClassHandle theHandle) {
  DT_QUEUE_OR_PASS13(turnInteractionsOff, (theHandle),
                     capture<DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOff>>(theHandle));
}
void DtCallbackQueue::discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass,
                                             char const* theObjectName) {
  // The record class matters beyond replay: discoveryOf recognises a discovery by this very type
  // and reads the object from it.
  DT_QUEUE_OR_PASS13(discoverObjectInstance, (theObject, theObjectClass, theObjectName),
                     capture<DtCbDiscoverObjectInstance>(theObject, theObjectClass, theObjectName));
}
void DtCallbackQueue::reflectAttributeValues(RTI::ObjectHandle theObject,
                                             RTI::AttributeHandleValuePairSet const& theAttributes,
                                             RTI::FedTime const& theTime, char const* theTag,
                                             RTI::EventRetractionHandle theHandle) {
  // Only the captured route copies the time; the direct route passes on the caller's own
  // reference. The record class is shared with the overload that has no time, and the arguments
  // select its constructor.
  DT_QUEUE_OR_PASS13(
      reflectAttributeValues, (theObject, theAttributes, theTime, theTag, theHandle),
      capture<DtCbReflectAttributeValues>(theObject, theAttributes, copyTime(theTime), theTag, theHandle));
}
void DtCallbackQueue::reflectAttributeValues(RTI::ObjectHandle theObject,
                                             RTI::AttributeHandleValuePairSet const& theAttributes,
                                             char const* theTag) {
  // No time and no retraction handle are given to the record, just as the next ambassador's
  // matching overload takes neither.
  DT_QUEUE_OR_PASS13(reflectAttributeValues, (theObject, theAttributes, theTag),
                     capture<DtCbReflectAttributeValues>(theObject, theAttributes, theTag));
}
void DtCallbackQueue::receiveInteraction(RTI::InteractionClassHandle theInteraction,
                                         RTI::ParameterHandleValuePairSet const& theParameters,
                                         RTI::FedTime const& theTime, char const* theTag,
                                         RTI::EventRetractionHandle theHandle) {
  // The time is copied as for a reflection. The interaction stays queued even if copyTime gives
  // null, as capture does not look at its arguments.
  DT_QUEUE_OR_PASS13(
      receiveInteraction, (theInteraction, theParameters, theTime, theTag, theHandle),
      capture<DtCbReceiveInteraction>(theInteraction, theParameters, copyTime(theTime), theTag, theHandle));
}
void DtCallbackQueue::receiveInteraction(RTI::InteractionClassHandle theInteraction,
                                         RTI::ParameterHandleValuePairSet const& theParameters, char const* theTag) {
  DT_QUEUE_OR_PASS13(receiveInteraction, (theInteraction, theParameters, theTag),
                     capture<DtCbReceiveInteraction>(theInteraction, theParameters, theTag));
}
void DtCallbackQueue::removeObjectInstance(RTI::ObjectHandle theObject, RTI::FedTime const& theTime, char const* theTag,
                                           RTI::EventRetractionHandle theHandle) {
  // The object in this record is what removalOf reports, for the timed and the untimed removal
  // alike.
  DT_QUEUE_OR_PASS13(removeObjectInstance, (theObject, theTime, theTag, theHandle),
                     capture<DtCbRemoveObjectInstance>(theObject, copyTime(theTime), theTag, theHandle));
}
void DtCallbackQueue::removeObjectInstance(RTI::ObjectHandle theObject, char const* theTag) {
  DT_QUEUE_OR_PASS13(removeObjectInstance, (theObject, theTag), capture<DtCbRemoveObjectInstance>(theObject, theTag));
}

// Writes a whole method from one name, which is used three times: as the method, as the call on
// the next ambassador and, pasted onto DtFedAmbCall_, as the record's kind. So attributesInScope
// needs a kind called DtFedAmbCall_attributesInScope, and a name without one does not compile. The
// attribute set is copied, because the caller's set is only lent for the call.
#define DT_QUEUE_ATTRIBUTES13(name)                                                                             \
  void DtCallbackQueue::name(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes) {       \
    DT_QUEUE_OR_PASS13(                                                                                         \
        name, (theObject, theAttributes),                                                                       \
        capture<DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_##name>>(theObject, copySet(theAttributes))); \
  }
// These nine callbacks share one signature, an object and an attribute set without a tag. One with
// a further argument has to be written out, like the two ownership requests below.
DT_QUEUE_ATTRIBUTES13(attributesInScope)
DT_QUEUE_ATTRIBUTES13(attributesOutOfScope)
DT_QUEUE_ATTRIBUTES13(provideAttributeValueUpdate)
DT_QUEUE_ATTRIBUTES13(turnUpdatesOnForObjectInstance)
DT_QUEUE_ATTRIBUTES13(turnUpdatesOffForObjectInstance)
DT_QUEUE_ATTRIBUTES13(attributeOwnershipDivestitureNotification)
DT_QUEUE_ATTRIBUTES13(attributeOwnershipAcquisitionNotification)
DT_QUEUE_ATTRIBUTES13(attributeOwnershipUnavailable)
DT_QUEUE_ATTRIBUTES13(confirmAttributeOwnershipAcquisitionCancellation)
#undef DT_QUEUE_ATTRIBUTES13

void DtCallbackQueue::requestAttributeOwnershipAssumption(RTI::ObjectHandle theObject,
                                                          RTI::AttributeHandleSet const& offeredAttributes,
                                                          char const* theTag) {
  // The same record template as in the generated methods, here with its optional tag. The set is
  // copied only when capturing; the direct route passes the caller's set through.
  DT_QUEUE_OR_PASS13(requestAttributeOwnershipAssumption, (theObject, offeredAttributes, theTag),
                     capture<DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestAttributeOwnershipAssumption>>(
                         theObject, copySet(offeredAttributes), theTag));
}
void DtCallbackQueue::requestAttributeOwnershipRelease(RTI::ObjectHandle theObject,
                                                       RTI::AttributeHandleSet const& candidateAttributes,
                                                       char const* theTag) {
  DT_QUEUE_OR_PASS13(requestAttributeOwnershipRelease, (theObject, candidateAttributes, theTag),
                     capture<DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestAttributeOwnershipRelease>>(
                         theObject, copySet(candidateAttributes), theTag));
}
void DtCallbackQueue::informAttributeOwnership(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute,
                                               RTI::FederateHandle theOwner) {
  // The owner is the optional last argument of this record. The two callbacks that follow use the
  // same template without it and are told apart by their kind alone.
  DT_QUEUE_OR_PASS13(informAttributeOwnership, (theObject, theAttribute, theOwner),
                     capture<DtCallbackWithObjectAttributeOptFederate<DtFedAmbCall_informAttributeOwnership>>(
                         theObject, theAttribute, theOwner));
}
void DtCallbackQueue::attributeIsNotOwned(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute) {
  DT_QUEUE_OR_PASS13(
      attributeIsNotOwned, (theObject, theAttribute),
      capture<DtCallbackWithObjectAttributeOptFederate<DtFedAmbCall_attributeIsNotOwned>>(theObject, theAttribute));
}
void DtCallbackQueue::attributeOwnedByRTI(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute) {
  DT_QUEUE_OR_PASS13(
      attributeOwnedByRTI, (theObject, theAttribute),
      capture<DtCallbackWithObjectAttributeOptFederate<DtFedAmbCall_attributeOwnedByRTI>>(theObject, theAttribute));
}
void DtCallbackQueue::timeRegulationEnabled(RTI::FedTime const& theFederateTime) {
  // At replay this kind makes the message report regulationEnabled to the manager before the
  // federate hears of it, so the kind given here has to match the case in evokeCallback.
  DT_QUEUE_OR_PASS13(timeRegulationEnabled, (theFederateTime),
                     capture<DtCallbackWithTime<DtFedAmbCall_timeRegulationEnabled>>(copyTime(theFederateTime)));
}
void DtCallbackQueue::timeConstrainedEnabled(RTI::FedTime const& theFederateTime) {
  DT_QUEUE_OR_PASS13(timeConstrainedEnabled, (theFederateTime),
                     capture<DtCallbackWithTime<DtFedAmbCall_timeConstrainedEnabled>>(copyTime(theFederateTime)));
}
void DtCallbackQueue::timeAdvanceGrant(RTI::FedTime const& theTime) {
  // With capturing on, a grant is held with its own copy of the time, and the federate sees it
  // only when the message is popped and evoked. Callbacks captured before it come out first, so
  // the federate gets those events ahead of the grant.
  DT_QUEUE_OR_PASS13(timeAdvanceGrant, (theTime),
                     capture<DtCallbackWithTime<DtFedAmbCall_timeAdvanceGrant>>(copyTime(theTime)));
}
void DtCallbackQueue::requestRetraction(RTI::EventRetractionHandle theHandle) {
  // The handle is a small value passed by itself, so neither copySet nor copyTime is needed.
  DT_QUEUE_OR_PASS13(requestRetraction, (theHandle), capture<DtCbRequestRetraction>(theHandle));
}
#undef DT_QUEUE_OR_PASS13

}  // namespace QORHla13

// Makes the queue and puts it at the front of the implementor's chain. The returned pointer is the
// owner, while the chain gets only a raw pointer, which the queue's destructor takes out again.
// Without an implementor there is no chain to join and the result is null; a null federateMgr
// still gives a queue, with a warning.
std::unique_ptr<DtCallbackCapture> DtMakeCallbackQueue13(DtCallbackOwner* federateMgr,
                                                         DtFedAmbChainHost13* implementor) {
  if (!implementor) return nullptr;
  auto queue = std::make_unique<QORHla13::DtCallbackQueue>(federateMgr, implementor);
  // Not added as an ordinary link after a refusal: the chain owns those, and the connection manager deletes its
  // queue, which would be deleted twice.
  if (!implementor->addFedAmbWrapperAtFront13(queue->name(), queue.get()))
    QORRti::DtWarn << "DtAsyncConnectionMgr::init cannot add Asynchronous Process Message FedAmb Wrapper at front\n";
  // The queue is returned even when the chain refused it. It then gets no callbacks from the
  // chain, but the caller still has a valid object to which queueConnectionLost and putBack can
  // add messages.
  return queue;
}

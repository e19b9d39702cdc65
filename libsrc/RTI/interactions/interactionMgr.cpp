/*
 * Carries a federate's interaction declarations and messages to and from the other federates. A
 * local declaration changes the class record in the object model and is then announced; remote
 * announcements update the same records or are answered with this federate's subscriptions.
 * Sending checks the record, builds a message and passes it to the connection manager; receiving
 * finds the nearest subscribed class and calls the ambassador. Answers and advisories that must
 * wait are kept in pending lists, which postTick empties. A callback may retire the manager, so
 * work that follows one tests myRetired first.
 */
#include "interactionMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>

#include <cassert>
#include <vector>

#include "connectMgr.h"
#if defined(QOR_LRC_13)
#include "conveyedRegion13.h"
#endif
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "metadataDestList.h"
#include "interactionGate.h"
#include "messageClock.h"
#include "pHandValSet.h"
#include "regionSetFace.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

using QORRti::DtInetAddr;

namespace {

// The IPv4 wildcard address goes with every declaration message, and also with an interaction
// whose class has no record to name an address.
DtInetAddr const& anyAddr() { return DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// The value references of a parameter map in one walk (positional access would be quadratic).
// The mask in as many bits as a destination list carries. Class records made before the destination count
// was known keep longer masks; their bits above the count are never set, since a federate's bit is its handle
// modulo that count.
DtBitMask& fitted(DtBitMask& mask) {
  // A count of zero means that no destination count is set; the mask then stays as it is, as does
  // one that already has the right length.
  unsigned const count = DtRtiMtdDestinationList::getMaxDestinations();
  if (count == 0 || mask.length() == count) return mask;
  DtBitMask copy(count);
  copy.reset(false);
  // Copies the bits both masks have. With a count of 64, a mask of 128 bits keeps bits 0 to 63,
  // while a mask of 32 bits is copied whole and bits 32 to 63 stay clear.
  for (unsigned i = 0; i < count && i < mask.length(); ++i)
    if (mask.getBit(i)) copy.setBit(i, true);
  mask = copy;
  return mask;
}

#if defined(QOR_LRC_13)
// Collects a message's parameters as entries in wire order, pointing into the message.
struct DtWireCollector {
  DtPhvps::WireEntries& entries;
  // Stores the pointer, not the bytes, so the entry is valid only as long as the message. The cast
  // is needed because setDataPointer takes a non-const pointer; nothing is written through it
  // here.
  void addPointer(unsigned long handle, char const* bytes, unsigned long length) {
    entries.emplace_back(QORApi::makeParameterHandle(handle), QORApi::VariableLengthData());
    entries.back().second.setDataPointer(const_cast<char*>(bytes), length);
  }
  // Builds the value from the bytes instead of pointing at them, so this entry holds its own copy
  // and does not depend on the message.
  void add(unsigned long handle, char const* bytes, unsigned long length) {
    entries.emplace_back(QORApi::makeParameterHandle(handle), QORApi::VariableLengthData(bytes, length));
  }
};
#endif

}  // namespace

// Both creators are shared by the whole process and start out null, so create makes a plain
// DtInteractionMgr until one is set.
DtInteractionMgr::Creator DtInteractionMgr::theCreator = nullptr;
DtInteractionMgr::Creator DtInteractionMgr::theInternalCreator = nullptr;

// The creator set through setCreatorFunction wins over the internal one, and the class itself is
// the last choice. The fallback object comes from a plain new, so deleting it is up to the caller.
DtInteractionMgr* DtInteractionMgr::create(DtManagerHost* federateMgr) {
  if (theCreator) return theCreator(federateMgr);
  if (theInternalCreator) return theInternalCreator(federateMgr);
  return new DtInteractionMgr(federateMgr);
}

void DtInteractionMgr::setCreatorFunction(Creator creator) {
  // Installing create itself would make it call itself without end, so that value is ignored. Null
  // is accepted and takes the creator out again.
  if (creator != &DtInteractionMgr::create) theCreator = creator;
}

void DtInteractionMgr::setInternalCreatorFunction(Creator creator) {
  if (creator != &DtInteractionMgr::create) theInternalCreator = creator;
}

// Without a connection manager the object is still built, but no callback is registered and the
// two message kinds keep their initial values.
DtInteractionMgr::DtInteractionMgr(DtManagerHost* federateMgr)
    : myFederateMgr(federateMgr), myRoKind(DtInteractionRoMsgKind), myTsoKind(DtInteractionTsoMsgKind) {
  assert(myFederateMgr && "myFederateMgr");
  // The object model gives only the starting state of the switch; the enable and disable calls
  // change this manager's own copy.
  if (fom()) myRelevanceAdvisory = fom()->interactionRelevanceAdvisory();
  // A static setting of the message class, so it holds for interaction messages in general and not
  // just for those of this manager. It is only ever turned on here.
  if (params() && params()->dataDistMgmt() != 0) DtInteractionMsg::setChannelIncluded(true);
  // Under smart forwarding the class records must number their destination bits as the destination lists do.
  if (DtRtiMsg::smartForwardingEnabled() && DtRtiMtdDestinationList::getMaxDestinations() != 0) {
    DtClassRouting::setMaxDestinations(DtRtiMtdDestinationList::getMaxDestinations());
    DtClassRouting::setSmartForwardingEnabled(true);
  }
  // Lists receive-order and time-stamped interactions, each with and without data distribution,
  // whatever kinds are registered below. evaluateSubscription uses it to tell interactions from
  // other messages.
  myInteractionKinds = {DtInteractionRoMsgKind, DtDdmInteractionRoMsgKind, DtInteractionTsoMsgKind,
                        DtDdmInteractionTsoMsgKind};
  DtConnectionMgr* cm = connectMgr();
  if (!cm) return;
  // The kinds are read once and kept, so that retire later removes exactly the registrations made
  // here, whatever kindNow would answer by then.
  myRoKind = DtInteractionRoMsg::kindNow();
  myTsoKind = DtInteractionTsoMsg::kindNow();
  // The connection manager keeps a raw pointer to this object, which the static handlers cast
  // back. Each registration must therefore be removed before the object goes.
  for (auto const& entry : handlers()) cm->addMsgCallback(entry.first, entry.second, this, false);
}

// Calling retire here removes the callbacks if nobody did so earlier; otherwise the next message
// would reach a destroyed object.
DtInteractionMgr::~DtInteractionMgr() {
  destroyInteractionLists();
  retire();
}

void DtInteractionMgr::retire() {
  // The advisory lists are cleared before the flag is tested, so a second call still drops
  // whatever was queued after the first one.
  myPendingStartInters.clear();
  myPendingStopInters.clear();
  if (myRetired) return;
  // The flag makes the removal below happen once. It also stops processInteraction and the
  // advisory loops, which may be further up the call stack when a callback retires the manager.
  myRetired = true;
  DtConnectionMgr* cm = connectMgr();
  if (!cm) return;
  for (auto const& entry : handlers()) cm->removeMsgCallback(entry.first, entry.second, this, false);
}

// ---- access ------------------------------------------------------------------------------------------------

DtConnectionMgr* DtInteractionMgr::connectMgr() const { return myFederateMgr->connectMgr(); }
// Null without a connection manager. The small readers below turn that into defaults that switch
// the features off: level 0, no routing to all, no delay, no data distribution.
DtRIDParameters* DtInteractionMgr::params() const {
  DtConnectionMgr* cm = connectMgr();
  return cm ? cm->params() : nullptr;
}
DtFomClassMgr* DtInteractionMgr::fom() const { return myFederateMgr->fom(); }
DtMessageClock* DtInteractionMgr::clock() const { return myFederateMgr->messageClock(); }

int DtInteractionMgr::smartForwardingLevel() const { return params() ? params()->smartForwardingLevel() : 0; }
bool DtInteractionMgr::routeToAllByDefault() const { return params() && params()->routeToAllByDefault(); }
float DtInteractionMgr::forwardingDelay() const { return params() ? params()->forwardingDelay() : 0.0f; }
int DtInteractionMgr::dataDistMgmt() const { return params() ? params()->dataDistMgmt() : 0; }

// Throws when there is no object model or the handle is unknown, so callers can use the result
// without a null test.
DtInteractionClassInfo* DtInteractionMgr::recordOf(unsigned long classHandle) const {
  DtInteractionClassInfo* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  if (!record) throw QORApi::InteractionClassNotDefined(L"");
  return record;
}

// The unknown class is reported before the unpublished one, because recordOf runs first.
DtInteractionClassInfo* DtInteractionMgr::publishedRecordOf(unsigned long classHandle) const {
  DtInteractionClassInfo* record = recordOf(classHandle);
  if (!record->published()) throw QORApi::InteractionClassNotPublished(L"");
  return record;
}

// ---- declarations ------------------------------------------------------------------------------------------

void DtInteractionMgr::publish(unsigned long classHandle) {
  // The record comes first: an unknown handle throws here, before anything has been announced to
  // the other federates.
  recordOf(classHandle)->publish(this);
  sendPublishMsg(classHandle);
}

void DtInteractionMgr::unpublish(unsigned long classHandle) {
#if defined(QOR_LRC_13)
  // HLA 1.3 refuses to withdraw a publication the class does not have.
  publishedRecordOf(classHandle)->unpublish();
#else
  // In the other generations only an unknown class is refused here; the publication state is not
  // tested before the withdrawal.
  recordOf(classHandle)->unpublish();
#endif
  sendUnpublishMsg(classHandle);
}

void DtInteractionMgr::subscribe(unsigned long classHandle, bool active) {
  DtInteractionClassInfo* record = recordOf(classHandle);
  // Read before the record changes, so that only the step from unsubscribed to subscribed joins
  // the multicast groups. Subscribing again, for instance to go from active to passive, announces
  // the new mode but joins nothing twice.
  bool const wasSubscribed = record->subscribed() != 0;
  if (DtInteractionGate const* mom = myFederateMgr ? myFederateMgr->interactionGate() : nullptr)
    mom->prepareForSubscribe(record);
  // Reached only if the gate above did not throw, so a refused subscription leaves the record, the
  // announcements and the groups as they were.
  record->subscribe(active);
  // The message carries the passive flag, hence the negation. The cast selects the overload that
  // takes a mask rather than a single federate's handle.
  sendSubscribeMsg(classHandle, !active, static_cast<DtBitMask*>(nullptr));
  if (!wasSubscribed) addClassMulticast(record);
}

void DtInteractionMgr::unsubscribe(unsigned long classHandle) {
  DtInteractionClassInfo* record = recordOf(classHandle);
  if (record->subscribed() == 1) {
    // False only when the class is subscribed with a region whose set has a nonzero handle; a
    // plain subscription gives true. The receivers hand the flag on to their record's
    // remoteUnsubscribe.
    bool const forSmartForwarding =
        !(record->subscribedWithRegion() && record->subRegionSet() && record->subRegionSet()->regionSetHandle() != 0);
    sendUnsubscribeMsg(classHandle, forSmartForwarding);
  }
  // Must be taken before unsubscribe clears the state that the multicast test below depends on.
  bool const wasSubscribed = record->subscribed() != 0;
  record->unsubscribe();
  // Only a class this federate joined the groups for leaves them: a withdrawal of a class never subscribed
  // would take a membership from another subscribed class of the same group address, and the federate would
  // lose that class's interactions.
  if (wasSubscribed) removeClassMulticast(record);
}

bool DtInteractionMgr::subscribed(unsigned long classHandle) {
  return subscribed(fom() ? fom()->interactionByHandle(classHandle) : nullptr);
}

// A subscription with regions counts even when the plain state is 0. A null record gives false,
// which lets the overload by handle pass on a failed lookup.
bool DtInteractionMgr::subscribed(DtInteractionClassInfo const* record) {
  return record && (record->subscribed() != 0 || record->subscribedWithRegion());
}

bool DtInteractionMgr::published(unsigned long classHandle) {
  DtInteractionClassInfo const* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  return record && record->published();
}

// Walks from the class towards the root and returns the nearest subscribed one. If C derives from
// B and B from A, and A and B are subscribed, a C interaction is delivered as B. A null record
// gives null.
DtInteractionClassInfo* DtInteractionMgr::firstSubscribedClass(DtInteractionClassInfo* record) {
  for (DtInteractionClassInfo* c = record; c; c = c->baseClass())
    if (subscribed(c)) return c;
  return nullptr;
}

QORRti::DtTransportType DtInteractionMgr::getTransport(unsigned long classHandle) {
  return publishedRecordOf(classHandle)->transport();
}

// Changes only the local record; send reads the transport from there for each message, so the
// change applies from the next interaction on.
void DtInteractionMgr::setTransport(unsigned long classHandle, QORRti::DtTransportType transport) {
  publishedRecordOf(classHandle)->setTransport(transport);
}

// The order takes effect only while the federate is time-regulating; send uses receive order
// otherwise, whatever is set here.
void DtInteractionMgr::setOrder(unsigned long classHandle, QORRti::DtOrderType order) {
  publishedRecordOf(classHandle)->setOrder(order);
}

void DtInteractionMgr::requestInteractionTransportationTypeChange(unsigned long classHandle,
                                                                  QORRti::DtTransportType transport) {
  // Throws for an unknown or unpublished class, so the confirmation below is given only for a
  // change that was made.
  setTransport(classHandle, transport);
  QORApi::FederateAmbassador* ambassador = connectMgr() ? connectMgr()->fedAmb() : nullptr;
#if defined(QOR_ENGINE_VALUES_1516E)
  // The 1516-2000 API has no confirmation callback: the change itself is all the federate gets.
  CallbackScope scope(*this);
  if (ambassador)
    ambassador->confirmInteractionTransportationTypeChange(QORApi::makeInteractionClassHandle(classHandle),
                                                           QORApi::makeTransportType(transport));
#else
  (void)ambassador;
#endif
}

void DtInteractionMgr::subscribeInteractionClassWithRegions(unsigned long, std::set<QORApi::RegionHandle> const&,
                                                            bool) {}
void DtInteractionMgr::unsubscribeInteractionClassWithRegions(unsigned long, std::set<QORApi::RegionHandle> const&) {}
unsigned long DtInteractionMgr::send(unsigned long, DtPhvps const&, std::set<QORApi::RegionHandle> const&,
                                     QORApi::LogicalTime const*, QORApi::VariableLengthData const&, bool) {
  return 0;
}

// ---- announcements -----------------------------------------------------------------------------------------

void DtInteractionMgr::sendPublishMsg(unsigned long classHandle) {
  // The announcement functions share one pattern: the connection manager creates the message, a
  // null result means nothing is sent, and the final call takes the message over, so it must not
  // be used afterwards. They need a connection manager to be present.
  DtConnectionMgr* cm = connectMgr();
  auto* message = static_cast<DtPubInterMsg*>(cm->create(DtPubInterMsgKind));
  if (!message) return;
  message->set(classHandle);
  cm->sendStampedAndDelete(message, cm->internalTransportType(), anyAddr());
}

void DtInteractionMgr::sendUnpublishMsg(unsigned long classHandle) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = static_cast<DtUnpubInterMsg*>(cm->create(DtUnpubInterMsgKind));
  if (!message) return;
  message->set(classHandle);
  cm->sendStampedAndDelete(message, cm->internalTransportType(), anyAddr());
}

// Directed to one federate: processPub uses this to answer the publisher whose announcement has
// just arrived.
void DtInteractionMgr::sendSubscribeMsg(unsigned long classHandle, bool passive, unsigned long federate) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = static_cast<DtSubInterMsg*>(cm->create(DtSubInterMsgKind));
  if (!message) return;
  message->set(classHandle, passive);
  cm->sendDirectedStampedAndDelete(message, cm->internalTransportType(), federate, anyAddr());
}

void DtInteractionMgr::sendSubscribeMsg(unsigned long classHandle, bool passive, DtBitMask* destinations) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = static_cast<DtSubInterMsg*>(cm->create(DtSubInterMsgKind));
  if (!message) return;
  message->set(classHandle, passive);
  cm->sendDirectedStampedAndDelete(message, cm->internalTransportType(), destinations, anyAddr());
  // The masks passed by sendPendingSubscription stay in their map after use. Clearing them here
  // keeps the next round from addressing federates that have already been told.
  if (destinations) destinations->reset(false);
}

void DtInteractionMgr::sendUnsubscribeMsg(unsigned long classHandle, bool forSmartForwarding) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = static_cast<DtUnsubInterMsg*>(cm->create(DtUnsubInterMsgKind));
  if (!message) return;
  message->set(classHandle, forSmartForwarding);
  cm->sendStampedAndDelete(message, cm->internalTransportType(), anyAddr());
}

// ---- sending -----------------------------------------------------------------------------------------------

unsigned long DtInteractionMgr::send(unsigned long classHandle, DtPhvps const& values, QORApi::LogicalTime const* time,
                                     QORApi::VariableLengthData const& tag, unsigned long channel, bool rtiOriginated) {
  // The record is fetched first but tested only after the save and restore checks, so an unknown
  // handle sent during a save raises SaveInProgress and not InteractionClassNotDefined.
  DtInteractionClassInfo* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  // Which MOM interactions may pass during a save or restore is the MOM manager's to say; every other
  // interaction of the federate's is refused, in every generation and also without a MOM manager (issue 82):
  // sent inside the window it would belong to neither side of the saved state.
  if (!rtiOriginated && myFederateMgr) {
    DtInteractionGate const* mom = myFederateMgr->interactionGate();
    // Without a gate the inner condition is false, so every interaction is refused. Messages the
    // RTI originates do not get here.
    if (myFederateMgr->saveInitiated() && !(mom && mom->interactionAllowedDuringSave(classHandle)))
      throw QORApi::SaveInProgress(L"Only MOM resignFederation, saveBegun, or saveComplete interaction allowed");
    if (myFederateMgr->restoreBegun() && !(mom && mom->interactionAllowedDuringRestore(classHandle)))
      throw QORApi::RestoreInProgress(L"Only MOM resignFederation or restoreBegun interaction allowed");
  }
  if (!record) throw QORApi::InteractionClassNotDefined(L"");
  // The RTI may send classes the federate has not published, such as its own reports; only the
  // federate's calls need a publication.
  if (!rtiOriginated && !record->published()) throw QORApi::InteractionClassNotPublished(L"");
  DtRIDParameters* p = params();
  // The check looks up each parameter in turn, so it runs only when the parameters ask for error
  // checking and the set has a map.
  if (p && p->errorChecking() && values.getImplementation()) {
    for (auto const& entry : *values.getImplementation())
      if (!record->paramByHandle(QORApi::makeParameterHandleImpl(entry.first)))
        throw QORApi::InteractionParameterNotDefined(L"");
  }
  QORRti::DtTransportType transport = record->transport();
  int const control = p ? p->fomDataTransportTypeControl() : 0;
  // The order of these two tests matters. Control 2 forces reliable for all, and control 1 forces
  // best effort last, so it also overrides the reliable choice for messages of the RTI. Any other
  // value leaves the federate's messages with the transport of the record.
  if (rtiOriginated || control == 2) transport = QORRti::DtReliable;
  if (control == 1) transport = QORRti::DtBestEffort;
  // Order and serial number follow the time manager only while this federate is time-regulating; a stamp of
  // a federate that is not regulating still travels, in receive order and without a serial number.
  QORRti::DtOrderType order = QORRti::DtReceive;
  unsigned long serial = 0;
  // Messages of the RTI skip the clock altogether, so they go in receive order with serial number
  // 0.
  DtMessageClock* clock = rtiOriginated ? nullptr : this->clock();
  if (clock && clock->isTimeRegulating()) {
    order = record->order();
    // A number is drawn only for time-stamp order. A regulating federate that sends a
    // receive-order class uses none up, and the call returns 0.
    if (order == QORRti::DtTimeStamp) serial = clock->nextSerialNumber();
  }
  sendInteractionMsg(classHandle, values, transport, order, time, tag, serial, channel, rtiOriginated);
  // The receiver makes its retraction handle from the sender's handle and this number, so the
  // value returned must be the one that travelled in the message.
  return serial;
}

void DtInteractionMgr::sendInteractionMsg(unsigned long classHandle, DtPhvps const& values,
                                          QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                          QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                                          unsigned long serial, unsigned long channel, bool rtiOriginated) {
  DtConnectionMgr* cm = connectMgr();
  // The parameters' references in one walk of the map (positional access would be quadratic), on the stack;
  // the message from the pool (issue 62). A set with entries of its own (an HLA 1.3 federate's) goes in their order, a
  // handle given twice as two entries.
  DtPhvps::Map const* map = values.getImplementation();
  DtPhvps::WireEntries const* ordered = values.wireOrder();
  auto entry = map ? map->begin() : DtPhvps::Map::const_iterator();
  // The reference points at the bytes inside the parameter set and copies nothing, so the set must
  // stay unchanged until the message has been made.
  auto const refOf = [](auto const& pair) {
    return DtMsgValueRef{QORApi::makeParameterHandleImpl(pair.first), static_cast<char const*>(pair.second.data()),
                         static_cast<unsigned long>(pair.second.size())};
  };
  // Entries in wire order take precedence over the map, since they may be more numerous: a handle
  // given twice counts as two entries there and as one in the map. With neither, the message has
  // no parameters.
  std::size_t const count = ordered ? ordered->size() : map ? map->size() : 0;
  // The map branch ignores the index and moves one iterator forward, so the array must call this
  // once for each element, in rising order.
  DtMsgValueRefArray const refs(count, [&](std::size_t i, DtMsgValueRef& ref) {
    if (ordered) {
      ref = refOf((*ordered)[i]);
      return;
    }
    ref = refOf(*entry);
    ++entry;
  });
  // The presence of a time picks the message type, not the order. A federate that is not
  // regulating and sends with a time gets a time-stamped message marked as receive order, with
  // serial number 0. The pointer owns the message until release, so the early return below frees
  // it.
  std::unique_ptr<DtRtiMsg> message(
      time ? static_cast<DtRtiMsg*>(DtInteractionTsoMsg::make(
                 classHandle, refs.data(), refs.size(), static_cast<unsigned long>(order), *time, tag, serial, channel))
           : DtInteractionRoMsg::make(classHandle, refs.data(), refs.size(), tag, channel));
  message->setTransportType(transport);
  DtInteractionClassInfo* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  int const level = smartForwardingLevel();
  if (level != 0 && record) {
    // A local copy, so the bit added below for this federate does not end up in the class record.
    DtBitMask mask = record->getDestinations(true);
    if (level > 1) {
      // From level 2 on, this federate's own subscription makes it a destination of what the RTI
      // sends on its behalf. With that bit set the mask cannot be empty, so the skip applies only
      // to the other case.
      if (rtiOriginated && subscribed(record)) {
        DtRtiMtdDestinationList::setBit(mask, cm->fedHandle(), true);
      } else if (mask.isEmpty()) {
        QORRti::DtVerbose << "Skipping send for message of kind: " << DtRtiMsg::kindToString(message->msgKind())
                          << " Destination list is Empty - no subscribers.\n";
        // Neither sent nor counted, as transmitInteraction is passed over. The caller still gets
        // its serial number, which was drawn before this point.
        return;
      }
    }
    // The list works on the message itself, so it must be filled in before the message is handed
    // over below.
    DtRtiMtdDestinationList destinations(message.get());
    destinations.set(fitted(mask), 0);
  }
  transmitInteraction(message.release(), classHandle, channel, transport, rtiOriginated);
}

void DtInteractionMgr::transmitInteraction(DtRtiMsg* message, unsigned long classHandle, unsigned long channel,
                                           QORRti::DtTransportType transport, bool rtiOriginated) {
  DtConnectionMgr* cm = connectMgr();
  DtInetAddr const address = localAddrMap(classHandle, channel);
  if (rtiOriginated) {
    // Anonymous messages are left out of the sent tally, which counts what the federate itself
    // sends.
    cm->sendStampedAnonymousAndDelete(message, transport, address);
    return;
  }
  cm->sendStampedAndDelete(message, transport, address);
  // The message is gone by now, so the tally works from the handle and transport passed in.
  fastIncrementSentTally(classHandle, transport);
}

// The address depends only on the class here; the channel has no influence. A class without a
// record gets the wildcard address.
DtInetAddr DtInteractionMgr::localAddrMap(unsigned long classHandle, unsigned long) {
  DtInteractionClassInfo const* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  return record ? record->destinationAddress() : anyAddr();
}

void DtInteractionMgr::incrementSentTally(unsigned long classHandle, QORRti::DtTransportType transport) {
  if (DtInteractionClassInfo* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr)
    record->incrementSentTally(transport);
}

void DtInteractionMgr::incrementReceivedTally(unsigned long classHandle, QORRti::DtTransportType transport) {
  if (DtInteractionClassInfo* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr)
    record->incrementReceiveTally(transport);
}

// Tallies are kept only while the MOM service is available. Testing that first saves the class
// lookup on each message when nobody can ask for the counts.
void DtInteractionMgr::fastIncrementSentTally(unsigned long classHandle, QORRti::DtTransportType transport) {
  if (params() && params()->momServiceAvailable()) incrementSentTally(classHandle, transport);
}

void DtInteractionMgr::fastIncrementReceivedTally(unsigned long classHandle, QORRti::DtTransportType transport) {
  if (params() && params()->momServiceAvailable()) incrementReceivedTally(classHandle, transport);
}

// ---- receiving ---------------------------------------------------------------------------------------------

bool DtInteractionMgr::acceptInteraction(DtInteractionMsg const& message) {
  // Drops what this federate sent itself and the network brought back. Messages the RTI sends
  // anonymously are judged by the handle they carry.
  return message.federateHandle() != connectMgr()->fedHandle();
}

void DtInteractionMgr::reportUnknownClass(unsigned long classHandle) {
#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
  // The class is reported and the message dropped in either case; the generations differ only in
  // whether this shows as a warning or as verbose output.
  QORRti::DtWarn("Received interaction of unknown class %d\n", static_cast<int>(classHandle));
#else
  QORRti::DtVerbose("Received interaction of unknown class %d\n", static_cast<int>(classHandle));
#endif
}

// Leaves the set empty, so this class by itself never matches regions; processInteraction then
// takes its paths for an empty set.
void DtInteractionMgr::calculateRegionSet(DtInteractionClassInfo const*, DtInteractionClassInfo const*, unsigned long,
                                          std::set<QORApi::RegionHandle>&) {}

void DtInteractionMgr::processInteraction(DtInteractionMsg const& message) {
  // A message may still arrive after retirement, for example from further up the call stack, and
  // must not reach the ambassador then.
  if (myRetired || !acceptInteraction(message)) return;
  unsigned long const classHandle = message.handle();
  DtInteractionClassInfo* sent = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  if (!sent) {
    reportUnknownClass(classHandle);
    return;
  }
  // The sent class may be one the federate never subscribed: the nearest subscribed base class
  // takes the delivery, and its handle is the one passed to the callback.
  DtInteractionClassInfo* delivered = firstSubscribedClass(sent);
  if (!delivered) return;
  // The class itself subscribed gets every parameter of the message; a base class only those it defines.
  DtInteractionClassInfo const* const filter = delivered == sent ? nullptr : delivered;
  DtPhvps::Map parameters;
  DtPhvps values(&parameters);
  // Suppose B defines x and its subclass C adds y. A C interaction delivered as C brings x and y;
  // delivered as B, the filter leaves x only.
  message.getParams(values, true, filter);
  std::set<QORApi::RegionHandle> regions;
  calculateRegionSet(sent, delivered, message.channel(), regions);

  DtMessageClock* clock = this->clock();
  // Without a clock a time in the message is ignored, and the interaction goes out through the
  // callback that has no time.
  bool const timed = message.hasTime() && clock;
  QORApi::LogicalTime const* time = nullptr;
  if (timed) {
    time = DtMessageClock::messageTime(message, connectMgr()->logicalTimeFactory(0));
    // A time this federate's factory cannot decode (another time implementation, damaged bytes) gives no time:
    // delivered as time-stamped it would be dereferenced as null, so it is dropped with a warning.
    if (!time) {
      QORRti::DtWarn(
          "QOR RTI: time-stamped interaction of class %lu from federate %lu carries a time this federate "
          "cannot decode; it is dropped.\n",
          classHandle, static_cast<unsigned long>(message.federateHandle()));
      return;
    }
  }
#if defined(QOR_LRC_1516)
  // The 1516-2000 callbacks carry the region set itself: the matched regions, an empty set where the FOM conveys
  // region designators for a class with dimensions, and no region argument otherwise.
  DtFomClassMgr* model = fom();
  // A set with matches is always passed on. An empty one is passed only when designators are
  // conveyed and the delivered class has dimensions, so that the federate can tell "no regions"
  // from "not applicable".
  bool const withRegions =
      !regions.empty() || (model->conveyRegionDesignatorSets() && !delivered->dimensions().empty());
  QORApi::FederateAmbassador* ambassador = connectMgr()->fedAmb();
  CallbackScope scope(*this);
  QORApi::InteractionClassHandle const deliveredClass = QORApi::makeInteractionClassHandle(delivered->handle());
  QORApi::OrderType const sentOrder = QORApi::makeOrderType(static_cast<QORRti::DtOrderType>(message.orderType()));
  QORApi::TransportationType const transport =
      QORApi::makeTransportType(static_cast<QORRti::DtTransportType>(message.transportType()));
  QORApi::VariableLengthData const& tag = message.tag();
  // Without an ambassador the callback is left out, but the code after it still runs and counts
  // the message as received.
  if (!ambassador) {
  } else if (!timed) {
    if (withRegions)
      ambassador->receiveInteraction(deliveredClass, parameters, tag, sentOrder, transport, regions);
    else
      ambassador->receiveInteraction(deliveredClass, parameters, tag, sentOrder, transport);
  } else {
    // A federate that is not time-constrained gets everything in receive order, so a message sent
    // in time-stamp order arrives marked TIMESTAMP as sent and RECEIVE as received.
    QORApi::OrderType const receivedOrder = clock->isTimeConstrained() ? sentOrder : QORApi::RECEIVE;
    if (sentOrder == QORApi::RECEIVE) {
      if (withRegions)
        ambassador->receiveInteraction(deliveredClass, parameters, tag, sentOrder, transport, *time, receivedOrder,
                                       regions);
      else
        ambassador->receiveInteraction(deliveredClass, parameters, tag, sentOrder, transport, *time, receivedOrder);
    } else {
      // Made only for time-stamp order, since receive-order messages carry no serial number that
      // could identify them. It depends on the order sent, not on the order received.
      QORApi::MessageRetractionHandle const retraction =
          QORApi::makeMessageRetractionHandle(message.federateHandle(), message.serialNumber());
      if (withRegions)
        ambassador->receiveInteraction(deliveredClass, parameters, tag, sentOrder, transport, *time, receivedOrder,
                                       retraction, regions);
      else
        ambassador->receiveInteraction(deliveredClass, parameters, tag, sentOrder, transport, *time, receivedOrder,
                                       retraction);
    }
  }
#else
#if defined(QOR_LRC_13)
  // The HLA 1.3 federate gets the parameters as they travelled: in order, a handle sent twice twice. The map
  // beside them holds the last value of each handle.
  DtPhvps::WireEntries wire;
  // The collected entries point into the message, which outlives them because both the list and
  // the callback end within this function.
  DtWireCollector collect{wire};
  // A second pass over the same message with the same filter, so that the list and the map cover
  // the same parameters; only repeats and order differ.
  message.getParams(collect, true, filter);
  DtWireOrder<DtPhvps::Map> const marked(parameters, wire);
  // And with the sender's region the DDM found for them, which the federate reads from its parameter set.
  DtConveyedRegion13<DtPhvps::Map> const conveyed(parameters);
#endif
  QORApi::SupplementalReceiveInfo info;
  DtFomClassMgr* model = fom();
  if (model->conveyProducingFederate()) {
    info.hasProducingFederate = true;
    // Joins the federation handle and the federate handle in one value: federate 5 in federation 2
    // gives 5 | (2 << 16), which is 131077. The federate handle must fit in the lower 16 bits for
    // the two parts to stay apart.
    info.producingFederate =
        QORApi::makeFederateHandle(message.federateHandle() | (myFederateMgr->fedExHandle() << 16));
  }
  if (!regions.empty()) {
    info.hasSentRegions = true;
    info.sentRegions = regions;
  } else if (model->conveyRegionDesignatorSets() && !delivered->dimensions().empty()) {
    // Nothing matched, but designators are conveyed: an untimed delivery to a regional
    // subscription says that regions were sent and leaves the set empty. In the other cases the
    // field stays marked as absent.
    info.hasSentRegions = !timed && delivered->subscribedWithRegion();
  }
  QORApi::FederateAmbassador* ambassador = connectMgr()->fedAmb();
  CallbackScope scope(*this);
  QORApi::InteractionClassHandle const deliveredClass = QORApi::makeInteractionClassHandle(delivered->handle());
  QORApi::OrderType const sentOrder = QORApi::makeOrderType(static_cast<QORRti::DtOrderType>(message.orderType()));
  QORApi::TransportationType const transport =
      QORApi::makeTransportType(static_cast<QORRti::DtTransportType>(message.transportType()));
  if (!ambassador) {
  } else if (!timed) {
    ambassador->receiveInteraction(deliveredClass, parameters, message.tag(), sentOrder, transport, info);
  } else {
    // Received order follows the sent order only for a time-constrained federate; the retraction
    // handle below still depends on the order sent.
    QORApi::OrderType const receivedOrder = clock->isTimeConstrained() ? sentOrder : QORApi::RECEIVE;
    if (sentOrder == QORApi::RECEIVE)
      ambassador->receiveInteraction(deliveredClass, parameters, message.tag(), sentOrder, transport, *time,
                                     receivedOrder, info);
    else
      ambassador->receiveInteraction(
          deliveredClass, parameters, message.tag(), sentOrder, transport, *time, receivedOrder,
          QORApi::makeMessageRetractionHandle(message.federateHandle(), message.serialNumber()), info);
  }
#endif
  // The federate may have retired this manager from inside the callback; nothing more is looked up
  // or counted then.
  if (myRetired) return;
  // Counted under the class that was sent, not the base class it may have been delivered as.
  fastIncrementReceivedTally(classHandle, static_cast<QORRti::DtTransportType>(message.transportType()));
}

// Gives -1 for a message that is no interaction, 1 when its class or a base class is subscribed,
// and 0 otherwise, including for an unknown class.
int DtInteractionMgr::evaluateSubscription(DtRtiMsg const& message) {
  // Must come before the cast below, which is valid only for the kinds in this set.
  if (!myInteractionKinds.count(message.msgKind())) return -1;
  auto const& interaction = static_cast<DtInteractionMsg const&>(message);
  DtInteractionClassInfo* record = fom() ? fom()->interactionByHandle(interaction.handle()) : nullptr;
  return firstSubscribedClass(record) ? 1 : 0;
}

// ---- remote declarations -----------------------------------------------------------------------------------

void DtInteractionMgr::processPub(DtPubInterMsg const& message) {
  DtConnectionMgr* cm = connectMgr();
  DtInteractionClassInfo* record =
      remoteRecord(message, message.handle(), "Ignoring publish message for undefined class %d\n");
  if (!record) return;
  unsigned long const publisher = message.federateHandle();
  // The base classes are answered too, since a subscription to any of them also takes interactions
  // of the published class.
  for (DtInteractionClassInfo* walked = record; walked; walked = walked->baseClass()) {
    cm->activateTransmitDelay();
    // 1 is an active subscription and 2 a passive one. Any other value goes to the branch for
    // classes that are not subscribed.
    std::uint32_t const mode = walked->subscribed();
    if (mode == 1 || mode == 2) {
      bool const passive = mode == 2;
      if (cm->delayTransmit())
        addPendingSubscription(walked->handle(), passive, publisher);
      else
        sendSubscribeMsg(walked->handle(), passive, publisher);
    } else if (smartForwardingLevel() > 0 && routeToAllByDefault()) {
      // A class that is not subscribed is answered only with smart forwarding on and routing to
      // all as the default. The flag tells a full withdrawal from one that leaves a regional
      // subscription in place.
      bool const forSmartForwarding = !walked->subscribedWithRegion();
      if (cm->delayTransmit())
        addPendingUnsubscription(walked->handle(), forSmartForwarding);
      else
        sendUnsubscribeMsg(walked->handle(), forSmartForwarding);
    }
    checkForRegionalSubscribe(walked);
  }
}

// Returns null for this federate's own announcements, silently, and for unknown classes, with a
// verbose line. The format text must hold exactly one %d for the handle.
DtInteractionClassInfo* DtInteractionMgr::remoteRecord(DtRtiMsg const& message, unsigned long classHandle,
                                                       char const* ignoring) {
  if (message.federateHandle() == connectMgr()->fedHandle()) return nullptr;
  DtInteractionClassInfo* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  if (!record) QORRti::DtVerbose(ignoring, static_cast<int>(classHandle));
  return record;
}

void DtInteractionMgr::processSub(DtSubInterMsg const& message) {
  DtInteractionClassInfo* record =
      remoteRecord(message, message.handle(), "Ignoring subscribe message for undefined class %d\n");
  if (!record) return;
  unsigned long const federate = message.federateHandle();
  if (message.isPassive()) {
    // The federate is withdrawn first and then entered as passive, so that one going from active
    // to passive does not stay entered as active.
    record->remoteUnsubscribe(federate, this, false);
    record->remotePassiveSubscribe(federate, this);
  } else {
    record->remoteSubscribe(federate, this);
  }
  checkForRegionalPublish(record);
}

void DtInteractionMgr::processUnsub(DtUnsubInterMsg const& message) {
  DtInteractionClassInfo* record =
      remoteRecord(message, message.handle(), "Ignoring unsubscribe message for undefined class %d\n");
  if (!record) return;
  record->remoteUnsubscribe(message.federateHandle(), this, message.isForSmartForwarding());
}

void DtInteractionMgr::processResign(DtResignMsg const& message) {
  unsigned long const federate = message.federateHandle();
  if (federate == connectMgr()->fedHandle() || !fom()) return;
  // Handles are taken to run from 0 up to the count, and a gap is skipped. Each class is visited
  // because nothing here records which ones the federate had subscribed.
  for (unsigned long handle = 0; handle < fom()->numInteractions(); ++handle)
    if (DtInteractionClassInfo* record = fom()->interactionByHandle(handle))
      record->remoteUnsubscribe(federate, this, false);
}

// ---- pending work ------------------------------------------------------------------------------------------

void DtInteractionMgr::addPendingStartInters(unsigned long classHandle) {
  // The switch is tested when the advisory arises, not when it is delivered: one queued while it
  // was on still goes out after it is turned off.
  if (myRelevanceAdvisory) myPendingStartInters.push_back(classHandle);
}

void DtInteractionMgr::addPendingStopInters(unsigned long classHandle) {
  if (myRelevanceAdvisory) myPendingStopInters.push_back(classHandle);
}

namespace {

// Each entry leaves the list before its callback, so that a federate that throws, or declares from inside the
// callback, never sees an advisory twice.
template <class Deliver>
void deliverAll(std::deque<unsigned long>& pending, bool drop, bool const& retired, Deliver deliver) {
  // Dropped advisories are not kept for later; what arose before a restore would describe a state
  // that no longer holds.
  if (drop) {
    pending.clear();
    return;
  }
  // The flag comes by reference, so that a callback that retires the manager ends the loop at the
  // next test. A copy would never show the change.
  while (!pending.empty() && !retired) {
    unsigned long const handle = pending.front();
    pending.pop_front();
    deliver(QORApi::makeInteractionClassHandle(handle));
  }
}

}  // namespace

void DtInteractionMgr::sendPendingStartInters() {
  QORApi::FederateAmbassador* ambassador = connectMgr()->fedAmb();
  CallbackScope scope(*this);
  // Whether to drop is decided once, before the first callback. A missing ambassador counts as a
  // reason to drop, so the function below never runs with a null pointer.
  deliverAll(myPendingStartInters, myFederateMgr->restoreBegun() || !ambassador, myRetired,
             [&](QORApi::InteractionClassHandle h) { ambassador->turnInteractionsOn(h); });
}

void DtInteractionMgr::sendPendingStopInters() {
  QORApi::FederateAmbassador* ambassador = connectMgr()->fedAmb();
  CallbackScope scope(*this);
  deliverAll(myPendingStopInters, myFederateMgr->restoreBegun() || !ambassador, myRetired,
             [&](QORApi::InteractionClassHandle h) { ambassador->turnInteractionsOff(h); });
}

// Gathers the federates that a held-back subscription of this class must still reach, one mask for
// each class. The first use of a handle leaves a null entry in the map, which is filled below.
void DtInteractionMgr::insertBitMask(PendingMasks& masks, unsigned long classHandle, unsigned long federate) {
  std::unique_ptr<DtBitMask>& mask = masks[classHandle];
  if (!mask) {
    // A mask of at least one bit: with no destination count set, setBit reduces nothing and ignores what lies
    // beyond the mask.
    unsigned const bits = DtRtiMtdDestinationList::getMaxDestinations();
    mask = std::make_unique<DtBitMask>(bits == 0 ? 1 : bits);
    mask->reset(false);
  }
  // Handle 0 stands for every federate and sets all bits. Any other handle sets one: with 64
  // destinations, federate 67 sets bit 3.
  if (federate == 0)
    mask->reset(true);
  else
    DtRtiMtdDestinationList::setBit(*mask, federate, true);
}

void DtInteractionMgr::addPendingSubscription(unsigned long classHandle, bool passive, unsigned long federate) {
  DtRIDParameters* p = params();
  // Without these two settings no mask is made, and sendPendingSubscription later passes null for
  // the class.
  if (p && p->useDorAzad() && p->internalMsgSmartForwardingWhenUsingDorazad())
    insertBitMask(myPendingDestinations, classHandle, federate);
  (passive ? myPendingPassive : myPendingActive).insert(classHandle);
  // The latest decision wins: a subscription cancels a withdrawal still waiting for the same
  // class, so that the two are not sent one after the other.
  myPendingWithdrawals.erase(classHandle);
  myPendingFullWithdrawals.erase(classHandle);
}

void DtInteractionMgr::addPendingUnsubscription(unsigned long classHandle, bool forSmartForwarding) {
  (forSmartForwarding ? myPendingFullWithdrawals : myPendingWithdrawals).insert(classHandle);
  // The counterpart of addPendingSubscription: the waiting subscriptions of the class are dropped,
  // both active and passive.
  myPendingActive.erase(classHandle);
  myPendingPassive.erase(classHandle);
}

void DtInteractionMgr::sendPendingSubscription() {
  // While the delay lasts everything stays queued, and the next postTick tries again.
  if (connectMgr()->delayTransmit()) return;
  for (bool const passive : {true, false}) {
    std::set<unsigned long> pending;
    // The set is emptied by the swap before the first send, so a subscription queued meanwhile
    // goes into the fresh set and does not disturb this loop.
    pending.swap(passive ? myPendingPassive : myPendingActive);
    // The index creates a null entry for a class without a mask, so the mask overload gets null
    // then. After a send with a mask, that mask is empty again.
    for (unsigned long handle : pending) sendSubscribeMsg(handle, passive, myPendingDestinations[handle].get());
  }
}

void DtInteractionMgr::sendPendingUnsubscription() {
  if (connectMgr()->delayTransmit()) return;
  for (bool const full : {true, false}) {
    std::set<unsigned long> pending;
    // The true pass sends the full withdrawals and the false pass the others; the flag in the
    // message is thus the one each entry was queued with.
    pending.swap(full ? myPendingFullWithdrawals : myPendingWithdrawals);
    for (unsigned long handle : pending) sendUnsubscribeMsg(handle, full);
  }
}

void DtInteractionMgr::postTick() {
  // Runs every tick: with nothing held back each step would only find its list empty.
  if (myPendingStopInters.empty() && myPendingStartInters.empty() && myPendingActive.empty() &&
      myPendingPassive.empty() && myPendingWithdrawals.empty() && myPendingFullWithdrawals.empty())
    return;
  sendPendingStopInters();
  sendPendingStartInters();
  // An advisory callback may have retired the manager, and the held-back announcements must not be
  // sent for it any more.
  if (myRetired) return;
  sendPendingSubscription();
  sendPendingUnsubscription();
}

// ---- switches and multicast --------------------------------------------------------------------------------

// HLA 1.3 sets or clears the switch whatever its state: a repeat succeeds silently.
#if defined(QOR_LRC_13)
constexpr bool theSwitchRepeatsRefused = false;
#else
// Everywhere else, enabling a switch that is on or disabling one that is off throws and leaves the
// state unchanged.
constexpr bool theSwitchRepeatsRefused = true;
#endif

void DtInteractionMgr::enableRelevanceAdvisorySwitch() {
  if (myRelevanceAdvisory && theSwitchRepeatsRefused) throw QORApi::InteractionRelevanceAdvisorySwitchIsOn(L"");
  myRelevanceAdvisory = true;
}

void DtInteractionMgr::disableRelevanceAdvisorySwitch() {
  if (!myRelevanceAdvisory && theSwitchRepeatsRefused) throw QORApi::InteractionRelevanceAdvisorySwitchIsOff(L"");
  myRelevanceAdvisory = false;
}

// Joins the groups of the class and, by recursion, of all classes below it: a subclass interaction
// is also delivered to a subscriber of the base class and may travel on a group of its own.
// Unicast addresses need no membership.
void DtInteractionMgr::addClassMulticast(DtInteractionClassInfo* record) {
  if (record->destinationAddress().isMulticast())
    connectMgr()->listenToMulticastGroup(record->destinationAddress(), record->destinationDevice());
  for (DtInteractionClassInfo* sub : record->subclasses()) addClassMulticast(sub);
}

// Visits the same classes under the same condition as addClassMulticast. The two must stay alike,
// or memberships would be left over or taken away from another class.
void DtInteractionMgr::removeClassMulticast(DtInteractionClassInfo* record) {
  if (record->destinationAddress().isMulticast())
    connectMgr()->dropMulticastGroup(record->destinationAddress(), anyAddr());
  for (DtInteractionClassInfo* sub : record->subclasses()) removeClassMulticast(sub);
}

// ---- message trampolines -----------------------------------------------------------------------------------

// The handlers take the message as the connection manager passes it and cast it to the class of its kind, so
// that no function is ever called through a pointer of another type.
void DtInteractionMgr::onInteraction(DtRtiMsg const& message, void* self) {
  // The pointer is the one given at registration, and the cast to the message class holds because
  // handlers pairs this function with interaction kinds only.
  static_cast<DtInteractionMgr*>(self)->processInteraction(static_cast<DtInteractionMsg const&>(message));
}
void DtInteractionMgr::onPub(DtRtiMsg const& message, void* self) {
  static_cast<DtInteractionMgr*>(self)->processPub(static_cast<DtPubInterMsg const&>(message));
}
void DtInteractionMgr::onUnpub(DtRtiMsg const& message, void* self) {
  static_cast<DtInteractionMgr*>(self)->processUnpub(static_cast<DtUnpubInterMsg const&>(message));
}
void DtInteractionMgr::onSub(DtRtiMsg const& message, void* self) {
  static_cast<DtInteractionMgr*>(self)->processSub(static_cast<DtSubInterMsg const&>(message));
}
void DtInteractionMgr::onUnsub(DtRtiMsg const& message, void* self) {
  static_cast<DtInteractionMgr*>(self)->processUnsub(static_cast<DtUnsubInterMsg const&>(message));
}

// The constructor and retire both go through this one table, so a kind added here is registered
// and removed alike. A new pair needs a handler that casts to the message class of its kind.
std::vector<std::pair<DtRtiMsgKind, DtInteractionMgr::Handler>> DtInteractionMgr::handlers() const {
  return {{myRoKind, &DtInteractionMgr::onInteraction},  {myTsoKind, &DtInteractionMgr::onInteraction},
          {DtPubInterMsgKind, &DtInteractionMgr::onPub}, {DtUnpubInterMsgKind, &DtInteractionMgr::onUnpub},
          {DtSubInterMsgKind, &DtInteractionMgr::onSub}, {DtUnsubInterMsgKind, &DtInteractionMgr::onUnsub}};
}

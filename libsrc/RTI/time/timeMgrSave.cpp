// Timed saves, and the time manager's share of the save file: one state packet, then one packet per message
// waiting in the time-ordered queue. Time-stamp-ordered messages come first in queue order, then the
// receive-ordered ones the queue holds back, so that nothing the federate has not yet been given is lost by a
// save and restore. A restore reads and checks all of it before anything changes: a manager left half restored
// would mix the saved state with the one it had.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <memory>
#include <vector>

#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "msgFactory.h"
#include "retractList.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "rtiSaveFile.h"
#include "savePacket.h"
#include "timeMgr.h"

namespace {
// The kind of a message packet carries the transport type: save writes 15 for transport type 1 and
// 16 for anything else, and restore turns them back into 1 and 0.
constexpr unsigned int theStateKind = 14;
constexpr unsigned int theReliableMsgKind = 15;
constexpr unsigned int theBestEffortMsgKind = 16;
// Smallest state packet that restore accepts. The test comes before the first field is read.
constexpr std::size_t theStateHeadLength = 53;

// A time or an interval: its encoded length, then its bytes.
template <class Value>
void putEncoded(DtSavePacketWriter& out, Value const& value) {
  // A value that encodes to 8 bytes takes 12 in the packet, 4 for the length and 8 for the bytes.
  // sizeNeededForVariant counts the same way and has to change with this.
  std::size_t const n = value.encodedLength();
  std::vector<unsigned char> bytes(n);
  value.encode(bytes.data(), n);
  out.putU32(static_cast<unsigned int>(n));
  out.putBytes(bytes.data(), n);
}

void putTime(DtSavePacketWriter& out, QORApi::LogicalTime const& time) { putEncoded(out, time); }

void putTimeInterval(DtSavePacketWriter& out, QORApi::LogicalTimeInterval const& interval) {
  putEncoded(out, interval);
}

// Null when the field runs past the packet or decode refuses its bytes (a copy: decode wants them writable).
template <class Decode>
auto getEncoded(DtSavePacketReader& in, Decode decode) -> decltype(decode(nullptr, 0)) {
  // The length comes from the file and is not trusted: getBytes answers null if fewer bytes are
  // left, and that is tested before the copy is made.
  unsigned int const n = in.getU32();
  unsigned char const* bytes = in.getBytes(n);
  if (!bytes) return nullptr;
  try {
    std::vector<unsigned char> copy(bytes, bytes + n);
    return decode(copy.data(), copy.size());
  } catch (QORApi::Exception const&) {
    // The reader is marked as failed as well, so that the loop over the retraction records, which
    // tests ok(), stops at a value that cannot be decoded.
    in.fail();
    return nullptr;
  }
}

// Null when the field runs past the packet or its bytes are not a time of this federation's kind.
std::unique_ptr<QORApi::LogicalTime> getTime(DtSavePacketReader& in, DtLogicalTimeFactory& factory) {
  return getEncoded(in, [&](void* bytes, std::size_t n) { return factory.decode(bytes, n); });
}

std::unique_ptr<QORApi::LogicalTimeInterval> getTimeInterval(DtSavePacketReader& in, DtLogicalTimeFactory& factory) {
  return getEncoded(in, [&](void* bytes, std::size_t n) { return factory.decodeInterval(bytes, n); });
}

// Returns false so that restore can warn and leave in one statement. Each use of it comes before
// the first member is changed.
bool refuse() {
  QORRti::DtWarn << "TimeMgr received an incorrect save packet, restore aborted\n";
  return false;
}

// Missing parameters count as disabled.
bool saveRestoreEnabled(DtRIDParameters const* params) {
  return params && params->enableSaveRestoreWhenUsingDorazad() && params->useDorAzad();
}
}  // namespace

// ---- timed saves ----------------------------------------------------------------------------------------------

void DtTimeMgr::testSaveTime(QORApi::LogicalTime const& time) {
#if defined(QOR_LRC_13)
  // HLA 1.3 makes both checks whatever the regulation state; a GALT not yet defined is no bound.
  if (!validTsoSendTime(time))
    throw QORApi::LogicalTimeAlreadyPassed(L"Save time is less than logical time plus lookahead.");
  // A save at GALT itself is refused too: with GALT at 10, a save time of 10 throws and 11 passes.
  if (!galt().isFinal() && !(galt() < time)) throw QORApi::InvalidLogicalTime(L"Save time is less equal galt.");
#else
  // A regulating federate is held to its own send bound and leaves before the GALT checks, so it
  // may schedule a save while GALT is undefined. With a send bound of 12, 12 is accepted and 11
  // throws.
  if (myTimeRegulating) {
    if (!validTsoSendTime(time))
      throw QORApi::LogicalTimeAlreadyPassed(L"Save time is less than logical time (or request time) plus lookahead.");
    return;
  }
  // processLbts clears this flag when the accepted bound is the final time, so a federate that
  // does not regulate cannot schedule a save while the federation has no bound.
  if (!myGaltIsValid) throw QORApi::FederateUnableToUseTime(L"Galt not defined.");
  if (!galt().isFinal() && !(galt() < time)) throw QORApi::InvalidLogicalTime(L"Save time is less equal galt.");
#endif
}

// The argument is left as it was when no save time has been announced, so the result must be
// tested before the time is used.
bool DtTimeMgr::getSaveTime(QORApi::LogicalTime& time) const {
  if (!mySaveTimeSet) return false;
  time = *mySaveTime;
  return true;
}

// The executive announces the save time only after the bounds it has sent before the request, which may let this
// federate be granted past the time it asked for: its grants stop at the time from the request on.
void DtTimeMgr::saveRequested(QORApi::LogicalTime const& time) {
  // Created at the first request and reused by later ones. Whether its value counts is told by
  // mySaveTimeRequested, not by the pointer.
  if (!myRequestedSaveTime) myRequestedSaveTime = myTimeFactory->makeInitial();
  *myRequestedSaveTime = time;
  mySaveTimeRequested = true;
}

// The earlier of the announced and the requested save time, or null when there is neither.
// Announced 20 and requested 15 gives 15; announced 20 alone gives 20. The pointer refers to a
// member, so a caller that goes on to change the save state must copy the value first.
QORApi::LogicalTime const* DtTimeMgr::saveStopTime() const {
  if (!mySaveTimeRequested) return mySaveTimeSet ? mySaveTime.get() : nullptr;
  if (mySaveTimeSet && *mySaveTime < *myRequestedSaveTime) return mySaveTime.get();
  return myRequestedSaveTime.get();
}

void DtTimeMgr::resetSaveTime(bool completed) {
  if (completed) {
    // The time must be copied before mySaveTime is overwritten below, and while mySaveTimeSet
    // still holds. After saveFinished has cleared that flag, getSaveTime answers false and the
    // last save time would be marked as not valid. The same happens, as intended by the flag, when
    // the completed save had no time.
    if (!myLastSaveTime) myLastSaveTime = myTimeFactory->makeInitial();
    myLastSaveTimeValid = getSaveTime(*myLastSaveTime);
  }
  mySaveLabel = QORRti::DtString();
  *mySaveTime = myTimeFactory->initial();
}

// The pointer alone is not enough: the object stays allocated when a later save without a time
// clears the valid flag.
bool DtTimeMgr::getLastSaveTime(QORApi::LogicalTime& time) const {
  if (!myLastSaveTimeValid || !myLastSaveTime) return false;
  time = *myLastSaveTime;
  return true;
}

void DtTimeMgr::setLastSaveTime(QORApi::LogicalTime const& time) {
  if (!myLastSaveTime) myLastSaveTime = myTimeFactory->makeInitial();
  *myLastSaveTime = time;
}

void DtTimeMgr::processSaveTime(DtSaveTimeMsg const& message) {
  if (!saveRestoreEnabled(params())) {
    QORRti::DtWarn << "Received a Save Time message with save/restore service disabled.\n";
    return;
  }
  QORApi::LogicalTime const* time = decoded([&] { return message.time(myTimeFactory); });
  // Leaving before any member changes keeps an earlier announced time, and a request still waiting
  // for its announcement, in force.
  if (!time) {
    QORRti::DtWarn << "Received a Save Time message without a readable time; no timed save scheduled.\n";
    return;
  }
  mySaveTimeSet = true;
  // From here on the announced time takes over from the requested one. Were the request left
  // standing, saveStopTime would go on comparing the two and could stop grants at a time that is
  // no longer wanted.
  mySaveTimeRequested = false;
  *mySaveTime = *time;
  mySaveLabel = message.label();
  myFederateMgr->setSaveLabel(mySaveLabel);
}

void DtTimeMgr::processSaveInitiateConstrained(DtSaveInitiateConstrainedMsg const&) {
  if (!saveRestoreEnabled(params())) {
    QORRti::DtWarn << "Received a Save Initiate Constrained message with save/restore service disabled.\n";
    return;
  }
  if (!myTimeConstrained || !mySaveTimeSet) return;
  // A timed save needs both this message and a grant held at the save time, and they may come in
  // either order. If the grant is already held, checkTimedSave starts the save now; if not,
  // holdGrantForSave calls it again later. With no request open and no asynchronous delivery, a
  // held grant makes the save wait for startDeferredSave instead.
  mySaveInitiateConstrainedSeen = true;
  if (myRequestingTimeAdvance || myRequestingNextEvent || myFlushQueue || myMsgQueue->asynchronous())
    checkTimedSave();
  else
    mySaveInitiateDeferred = myGrantHeldForSave;
}

// A federate waiting for its regulation to start can make no request until it starts, and it may start only
// once the save has let the others advance: it saves as one waiting in a request does.
void DtTimeMgr::processSaveInitiate() {
  bool const requestOpen = myRequestingTimeAdvance || myRequestingNextEvent || myFlushQueue || myRegulationHeld;
  // An unconstrained federate saves at once. A constrained one with an announced save time does
  // nothing here, for its save waits for the message handled in processSaveInitiateConstrained.
  // Without a save time it saves now if it is waiting in a request, and otherwise leaves the save
  // to startDeferredSave.
  if (!myTimeConstrained) {
    if (mySaveTimeSet)
      myFederateMgr->initiateTimedSave(*mySaveTime);
    else
      myFederateMgr->initiateSave();
  } else if (!mySaveTimeSet) {
    if (requestOpen)
      myFederateMgr->initiateSave();
    else
      mySaveInitiateDeferred = true;
  }
}

bool DtTimeMgr::timeForSave(QORApi::LogicalTime const& time) {
  QORApi::LogicalTime const* stop = saveStopTime();
  if (!myTimeConstrained || !stop) return false;
  // With a stop time of 20, a candidate of 19 is granted as usual and 21 is held. At exactly 20 a
  // plain request is held, while an "available" request is let through, since it can be granted at
  // the same time again and the federate is not yet done with time 20.
  return *stop < time || (!timeAvailable() && *stop == time);
}

// Called from both sides, when the executive's message arrives and when a grant becomes held; the
// call that finds both conditions met starts the save. Clearing both flags at the end keeps a
// further call from starting it a second time.
void DtTimeMgr::checkTimedSave() {
  if (!myTimeConstrained || !myGrantHeldForSave || !mySaveInitiateConstrainedSeen) return;
  myFederateMgr->initiateTimedSave(*mySaveTime);
  sendInitiatedSaveMsg();
  myGrantHeldForSave = false;
  mySaveInitiateConstrainedSeen = false;
}

bool DtTimeMgr::startDeferredSave() {
  // The flag stays set after the save has been started: saveFinished reads it to tell
  // postSaveFinished that a deferred save was done, and clears it then.
  if (!mySaveInitiateDeferred) return false;
  if (mySaveTimeSet) {
    myFederateMgr->initiateTimedSave(*mySaveTime);
    sendInitiatedSaveMsg();
  } else {
    myFederateMgr->initiateSave();
  }
  return true;
}

// Returns true when the grant to the candidate must wait for a save, or when this manager was
// retired while delivering messages. False means that no hold applies at this moment, either
// because the candidate does not reach the save time or because the federation's bound does not
// yet allow the limit.
bool DtTimeMgr::holdGrantForSave(QORApi::LogicalTime const& candidate, bool deliver, bool sendRequest) {
  if (!timeForSave(candidate)) return false;
  TempTime limit(*this);
  *limit = *saveStopTime();
  // Matches timeForSave, which lets an "available" request be granted at the save time itself.
  // With an epsilon of 1 and a save time of 20, the limit becomes 21, so that messages stamped 20
  // are covered as well.
  if (timeAvailable()) addInterval(*limit, myTimeFactory->epsilon());
  if (!canGrantImmediately(*limit)) return false;
  if (deliver) checkMsgQueue(*limit);
  // Delivering messages runs federate callbacks, which can retire this manager. The test stands
  // before any member is changed or any message is sent.
  if (myRetired) return true;
  // Remembers that the next-event request is not complete, so that postSaveFinished evaluates it
  // again rather than granting the held time. For a request to 30, a candidate of 25 counts as
  // interrupted even after an event was delivered; a candidate of 30 does so only if none was.
  if (myRequestingNextEvent) myInterruptedNextEvent = !myEventWasDelivered || candidate < requestedTime();
  // A held flush still goes to its candidate: without the request the federation's bound would wait on it.
  if (sendRequest && time() < candidate) {
    // The reduction has to come first, because the message carries the working lookahead that
    // belongs to the candidate time.
    if (myModifyingLookahead) reduceLookahead(candidate);
    sendTimeAdvanceRequestMsg(candidate, workingLookahead());
  }
  setPendingGrant(candidate);
  // Must be set before the call below, which returns without doing anything while no grant is
  // held. The pending grant is recorded earlier still, because that call may start the save at
  // once.
  myGrantHeldForSave = true;
  checkTimedSave();
  return true;
}

void DtTimeMgr::saveFinished() {
  // The two "done" flags are taken from the save flags before those are cleared; in the other
  // order postSaveFinished would find nothing to resume.
  myDeferredSaveDone = mySaveInitiateDeferred;
  // A request that was not yet announced counts too, for saveStopTime has been stopping grants at
  // it and they must be looked at again.
  myTimedSaveDone = mySaveTimeSet || mySaveTimeRequested;
  mySaveTimeRequested = false;
  mySaveInitiateDeferred = false;
  mySaveTimeSet = false;
  myGrantHeldForSave = false;
  mySaveInitiateConstrainedSeen = false;
}

void DtTimeMgr::postSaveFinished() {
  Active active(*this);
  // Relies on saveFinished having run. With the save flags cleared, saveStopTime is null and
  // holdGrantForSave no longer holds anything, so checkGalt can decide afresh on whatever request
  // is open. This goes before the pending grant, which was computed under the save's limit.
  if (myDeferredSaveDone || myTimedSaveDone || myRegulationHeld) {
    myDeferredSaveDone = false;
    myTimedSaveDone = false;
    checkGalt(false);
  } else if (myInterruptedNextEvent) {
    checkGalt(myRequestingNextEvent);
  } else if (myPendingGrant) {
    // The grant is made from a copy, so that the time passed on does not refer to the member that
    // holds the pending grant.
    TempTime grant(*this);
    *grant = pendingGrant();
    invokeGrant(*grant);
    myRequestingNextEvent = false;
    myFlushQueue = false;
    myRequestingTimeAdvance = false;
  }
}

void DtTimeMgr::sendInitiatedSaveMsg() { sendTimeMsg(connectMgr()->create(DtInitiatedSaveMsgKind)); }

void DtTimeMgr::sendSaveTimeAdvanceMsg() { sendTimeMsg(connectMgr()->create(DtSaveTimeAdvanceMsgKind)); }

// ---- the save file ------------------------------------------------------------------------------------------

void DtTimeMgr::dumpSaveState(char const* heading) const {
  auto& out = QORRti::DtDebug;
  out << heading << "\n"
      << "isTimeConstrained = " << myTimeConstrained << "\n"
      << "isTimeRegulating = " << myTimeRegulating << "\n"
      << "myEnableTimeRegulationPending = " << myEnableTimeRegulationPending << "\n"
      << "myEnableTimeConstrainedPending = " << myEnableTimeConstrainedPending << "\n"
      << "myRequestingTimeAdvance = " << myRequestingTimeAdvance << "\n"
      << "myRequestingNextEvent = " << myRequestingNextEvent << "\n"
      << "myCheckGalt = " << myCheckGalt << "\n"
      << "myFlushQueue = " << myFlushQueue << "\n"
      << "myAdvancingTime = " << myAdvancingTime << "\n"
      << "myTimeAvailableState = " << myTimeAvailableState << "\n"
      << "myAdjustedLookahead = " << myAdjustedLookahead << "\n"
      << "myAdjustedWorkingLookahead = " << myAdjustedWorkingLookahead << "\n"
      << "myGaltIsValid = " << myGaltIsValid << "\n"
      << "myNeraRemovedLookaheadAdjustment = " << myNeraRemovedLookaheadAdjustment << "\n"
      << "myTsoEventWasServiced = " << myTsoEventWasServiced << "\n"
      << "myPendingConstrainedSync = " << myPendingConstrainedSync << "\n"
      << "myModifyingLookahead = " << myModifyingLookahead << "\n"
      << "myMsgQueue->asynchronous() = " << myMsgQueue->asynchronous() << "\n"
      << "myInterruptedNextEvent = " << myInterruptedNextEvent << "\n"
      << "myPendingGrant = " << myPendingGrant << "\n"
      << "myEventWasDelivered = " << myEventWasDelivered << "\n"
      << "mySerialNumber = " << mySerialNumber << "\n"
      << "myNerCycle = " << myNerCycle << "\n"
      << "myMsgQueue->count() = " << myMsgQueue->count() << "\n";
  // One time to a statement: processLbts copies the text of one fedTimeString call before it makes
  // the next, and separate statements do without that copy.
  out << "myLits = " << fedTimeString(*myLits) << "\n";
  out << "myLots = " << fedTimeString(*myLots) << "\n";
  out << "myGalt = " << fedTimeString(*myGalt) << "\n";
  out << "myFederateTime = " << fedTimeString(*myFederateTime) << "\n";
  out << "myRequestedTime = " << fedTimeString(*myRequestedTime) << "\n";
  out << "myPendingGrantTime = " << fedTimeString(*myPendingGrantTime) << "\n";
  out << "myEventTime = " << fedTimeString(*myEventTime) << "\n";
}

// Must count what save writes after the fixed fields. With encodings of 8 bytes, the seven times
// and three intervals take 10 * 12 = 120 bytes, each retraction record 16 (serial number, length,
// time) and a held regulation start 12.
std::uint32_t DtTimeMgr::sizeNeededForVariant() const {
  std::size_t size = 0;
  for (QORApi::LogicalTime const* t : {myLits.get(), myLots.get(), myGalt.get(), myFederateTime.get(),
                                       myRequestedTime.get(), myPendingGrantTime.get(), myEventTime.get()})
    size += 4 + t->encodedLength();
  for (QORApi::LogicalTimeInterval const* i : {myLookahead.get(), myRequestedLookahead.get(), myWorkingLookahead.get()})
    size += 4 + i->encodedLength();
  if (myRetractList)
    for (DtRetractInfo const* r : *myRetractList) size += 8 + r->time()->encodedLength();
  if (myRegulationHeld) size += 4 + myRegulationStart->encodedLength();
  return static_cast<std::uint32_t>(size);
}

bool DtTimeMgr::save(DtRtiSaveFile& file) {
  // restore assigns these by index, here and in the second array. An entry added, removed or moved
  // must be changed there as well, or each flag after it is read into the wrong member.
  bool const flags[] = {myTimeConstrained,
                        myTimeRegulating,
                        myEnableTimeRegulationPending,
                        myEnableTimeConstrainedPending,
                        myRequestingTimeAdvance,
                        myRequestingNextEvent,
                        myCheckGalt,
                        myFlushQueue,
                        myAdvancingTime};
  bool const moreFlags[] = {myAdjustedLookahead,        myAdjustedWorkingLookahead,      myGaltIsValid,
                            myTsoEventWasServiced,      myPendingConstrainedSync,        myModifyingLookahead,
                            myMsgQueue->asynchronous(), myInterruptedNextEvent,          myPendingGrant,
                            myEventWasDelivered,        myNeraRemovedLookaheadAdjustment};
  // Collected first because the state packet, written before the messages, states how many follow.
  // The pointers are borrowed from the queue, which must not change until the last one is written.
  std::vector<DtRtiMsg const*> queued;
  for (DtSortedListItem* item = myMsgQueue->first(); item; item = item->next())
    queued.push_back(static_cast<DtRtiMsg const*>(item->data()));
  for (auto const& message : myMsgQueue->receiveOrderMsgs()) queued.push_back(message.get());

  if (QORRti::DtDebug.okToPrint()) dumpSaveState("DtTimeMgr::save");

  DtSavePacketWriter out(theStateKind);
  for (bool f : flags) out.putBool(f);
  out.putU8(myTimeAvailableState & 0xffu);
  for (bool f : moreFlags) out.putBool(f);
  // restore skips this byte, the two zero bytes and the zero word further down by fixed counts of
  // 1, 2 and 4, so their sizes have to stay as they are.
  out.putU8(1);
  // A regulation waiting for GALT to reach its start: the start follows the retraction records.
  out.putBool(myRegulationHeld);
  out.putZeros(2);
  out.putU32(static_cast<unsigned int>(mySerialNumber));
  out.putU32(static_cast<unsigned int>(myNerCycle));
  out.putU32(0);
  out.putU32(myRetractList ? static_cast<unsigned int>(myRetractList->size()) : 0u);
  out.putU32(static_cast<unsigned int>(queued.size()));
  // Times and intervals are mixed in this sequence and carry no tag saying which is which. restore
  // must read them in the same order, since it decodes intervals by another factory function than
  // times.
  putTime(out, *myLits);
  putTime(out, *myLots);
  putTime(out, *myGalt);
  putTime(out, *myFederateTime);
  putTimeInterval(out, *myLookahead);
  putTime(out, *myRequestedTime);
  putTimeInterval(out, *myRequestedLookahead);
  putTimeInterval(out, *myWorkingLookahead);
  putTime(out, *myPendingGrantTime);
  putTime(out, *myEventTime);
  if (myRetractList) {
    for (DtRetractInfo const* r : *myRetractList) {
      out.putU32(static_cast<unsigned int>(r->serialNumber()));
      putTime(out, *r->time());
    }
  }
  // Written last and only when the flag above says so; restore uses that flag to decide whether to
  // expect it.
  if (myRegulationHeld) putTime(out, *myRegulationStart);
  // A failed write ends the save at once, and packets written before it stay in the file. The
  // caller learns of it from the result.
  if (!out.writeTo(file)) return false;

  for (DtRtiMsg const* message : queued) {
    DtSavePacketWriter record(message->transportType() == 1 ? theReliableMsgKind : theBestEffortMsgKind);
    record.putBytes(message->bytes(), static_cast<std::size_t>(message->length()));
    if (!record.writeTo(file)) return false;
  }
  return true;
}

// Nothing to prepare: restore empties the retraction list and the message queue itself, once the
// file has proved good.
void DtTimeMgr::prepareToRestore() {}

bool DtTimeMgr::restore(DtRtiSaveFile& file) {
  DtSavePacketReader in(file.readNextPacket());
  if (!in.ok() || in.kind() != theStateKind || in.length() < theStateHeadLength) return refuse();
  bool flags[9];
  for (bool& f : flags) f = in.getBool();
  unsigned int const availableState = in.getU8();
  bool moreFlags[11];
  for (bool& f : moreFlags) f = in.getBool();
  in.skip(1);
  bool const held = in.getBool();
  in.skip(2);
  unsigned long const serial = in.getU32();
  unsigned long const cycle = in.getU32();
  in.skip(4);
  unsigned int const retractions = in.getU32();
  unsigned int const messages = in.getU32();
  DtLogicalTimeFactory& factory = *myTimeFactory;
  auto savedLits = getTime(in, factory);
  auto savedLots = getTime(in, factory);
  auto savedGalt = getTime(in, factory);
  auto savedFederateTime = getTime(in, factory);
  auto savedLookahead = getTimeInterval(in, factory);
  auto savedRequested = getTime(in, factory);
  auto savedRequestedLookahead = getTimeInterval(in, factory);
  auto savedWorkingLookahead = getTimeInterval(in, factory);
  auto savedPendingGrant = getTime(in, factory);
  auto savedEventTime = getTime(in, factory);
  // Each record takes at least its serial number and a time length.
  if (!in.canHold(retractions, 8)) return refuse();
  std::vector<std::pair<unsigned long, std::unique_ptr<QORApi::LogicalTime>>> records;
  for (unsigned int i = 0; i < retractions && in.ok(); ++i) {
    unsigned long const number = in.getU32();
    auto time = getTime(in, factory);
    if (time) records.emplace_back(number, std::move(time));
  }
  std::unique_ptr<QORApi::LogicalTime> savedStart = held ? getTime(in, factory) : nullptr;
  // Bytes left over are refused like missing ones, as they show that the packet was not laid out
  // as read here. A null start is an error only when the held flag promised one.
  if (!in.atEnd() || (held && !savedStart) || !savedLits || !savedLots || !savedGalt || !savedFederateTime || !savedLookahead ||
      !savedRequested || !savedRequestedLookahead || !savedWorkingLookahead || !savedPendingGrant || !savedEventTime)
    return refuse();

  // Holds the decoded messages apart from the queue, so that a bad packet further on drops them
  // and leaves the queue as it was.
  std::vector<std::unique_ptr<DtRtiMsg>> restored;
  DtDfltMsgFactory const decoder;
  for (unsigned int i = 0; i < messages; ++i) {
    DtSavePacketReader packet(file.readNextPacket());
    // Also ends the loop when the state packet promised more messages than the file has.
    if (!packet.ok() || (packet.kind() != theReliableMsgKind && packet.kind() != theBestEffortMsgKind)) return refuse();
    std::size_t const length = packet.remaining();
    unsigned char const* bytes = packet.getBytes(length);
    // The message is checked as a received packet is: its sizes against the bytes there.
    std::unique_ptr<DtRtiMsg> message = bytes ? decoder.decode(bytes, length, nullptr) : nullptr;
    if (!message) return refuse();
    // The executive's handle is taken from the present connection, not from the saved message.
    message->setFedEx(static_cast<int>(connectMgr()->fedExHandle()));
    message->setTransportType(packet.kind() == theReliableMsgKind ? 1 : 0);
    restored.push_back(std::move(message));
  }

  // The file is good: the saved state replaces the current one.
  myTimeConstrained = flags[0];
  myTimeRegulating = flags[1];
  myEnableTimeRegulationPending = flags[2];
  // A start the executive gave before the restore is no start in the restored federation; one saved with the
  // wait is, for the executive restores the federate as regulating from it.
  myRegulationHeld = held;
  if (held) *myRegulationStart = *savedStart;
  myEnableTimeConstrainedPending = flags[3];
  myRequestingTimeAdvance = flags[4];
  myRequestingNextEvent = flags[5];
  // An open advance or next-event request turns this on even if it was saved as off. For example,
  // flags[6] false with flags[4] true gives true.
  myCheckGalt = flags[6] || myRequestingTimeAdvance || myRequestingNextEvent;
  myFlushQueue = flags[7];
  myAdvancingTime = flags[8];
  setTimeAvailableState(availableState);
  myAdjustedLookahead = moreFlags[0];
  myAdjustedWorkingLookahead = moreFlags[1];
  myGaltIsValid = moreFlags[2];
  myTsoEventWasServiced = moreFlags[3];
  myPendingConstrainedSync = moreFlags[4];
  myModifyingLookahead = moreFlags[5];
  // Kept aside until the queue has been emptied and given its other settings below.
  bool const asynchronous = moreFlags[6];
  myInterruptedNextEvent = moreFlags[7];
  myPendingGrant = moreFlags[8];
  myEventWasDelivered = moreFlags[9];
  myNeraRemovedLookaheadAdjustment = moreFlags[10];
  mySerialNumber = serial;
  myNerCycle = cycle;
  // The file carries no save time, so the restored federate starts with none announced or
  // requested, and saveStopTime holds back no grant.
  mySaveTimeSet = false;
  mySaveTimeRequested = false;
  mySaveInitiateDeferred = false;
  mySaveInitiateConstrainedSeen = false;
  *myLits = *savedLits;
  *myLots = *savedLots;
  *myGalt = *savedGalt;
  *myFederateTime = *savedFederateTime;
  *myLookahead = *savedLookahead;
  *myRequestedTime = *savedRequested;
  *myRequestedLookahead = *savedRequestedLookahead;
  *myWorkingLookahead = *savedWorkingLookahead;
  *myPendingGrantTime = *savedPendingGrant;
  *myEventTime = *savedEventTime;
  // Without a retraction list the saved records are read past and dropped.
  if (myRetractList) {
    myRetractList->deleteAll(myTimeFactory->final());
    for (auto& record : records) myRetractList->add(new DtRetractInfo(record.first, std::move(record.second)));
  }
  myMsgQueue->deleteAll();
  myMsgQueue->setTimestamp(time());
  // workingLookahead chooses between two members by myModifyingLookahead, so all three must have
  // been restored before this call.
  myMsgQueue->setLookahead(workingLookahead());
  myMsgQueue->setTimeRegulating(myTimeRegulating);
  myMsgQueue->setTimeConstrained(myTimeConstrained);
  myMsgQueue->setTimeAdvancing(myAdvancingTime);
  followArrivalDelivery();
  // An open plain advance from 10 to 30 sets the bound to 30; in all other states, next-event and
  // flush requests included, it is the current time, 10.
  setQueueBound(myRequestingTimeAdvance ? requestedTime() : time());
  myMsgQueue->setAsynchronous(asynchronous);
  // Put back last, in file order, when the queue already has the restored time, lookahead and
  // modes.
  for (auto const& message : restored) myMsgQueue->restoreMsg(*message);

  if (QORRti::DtDebug.okToPrint()) dumpSaveState("DtTimeMgr::Restore");
  return true;
}

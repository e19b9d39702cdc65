// Time management of a federation execution: the regulating and constrained federates' records and the
// LBTS and NER bounds sent to the federation.

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "connectMgr.h"
#include "fedExec.h"
#include "fedTimeFactory.h"
#include "rtiMsgs.h"

namespace {

template <class Msg, void (DtFedExec::*Handler)(Msg const&)>
void dispatch(DtRtiMsg const& msg, void* exec) {
  (static_cast<DtFedExec*>(exec)->*Handler)(static_cast<Msg const&>(msg));
}

struct TimeHandlerRow {
  DtRtiMsgKind kind;
  DtConnectionMgr::Handler handler;
};
TimeHandlerRow const theTimeHandlers[] = {
    {DtSyncPointMsgKind, dispatch<DtSyncPointMsg, &DtFedExec::processSyncPoint>},
    {DtSyncPointQueryMsgKind, dispatch<DtSyncPointQueryMsg, &DtFedExec::processSyncPointQuery>},
    {DtEnableRegulationMsgKind, dispatch<DtEnableRegulationMsg, &DtFedExec::processEnableRegulation>},
    {DtEnableConstrainedMsgKind, dispatch<DtEnableConstrainedMsg, &DtFedExec::processEnableConstrained>},
    {DtTimeAdvanceRequestMsgKind, dispatch<DtTimeAdvanceRequestMsg, &DtFedExec::processTimeAdvanceRequest>},
    {DtDisableMsgKind, dispatch<DtDisableMsg, &DtFedExec::processDisable>},
    {DtConstrainedSyncMsgKind, dispatch<DtConstrainedSyncMsg, &DtFedExec::processConstrainedSync>},
    {DtNextEventRequestMsgKind, dispatch<DtNextEventRequestMsg, &DtFedExec::processNextEventRequest>},
};

// "Empty", or each record's federate handle followed by ", "; the count of records.
unsigned int timesToString(DtTimeInfoList const& list, QORRti::DtString& text) {
  unsigned int count = 0;
  text = list.first() ? "" : "Empty";
  for (DtSortedListItem* item = list.first(); item; item = item->next(), ++count)
    text += (std::to_string(static_cast<DtTimeInfo*>(item->data())->federateHandle()) + ", ").c_str();
  return count;
}

std::string handlesText(DtTimeInfoList const& list) {
  QORRti::DtString text;
  timesToString(list, text);
  return text.string();
}

DtTimeInfo* recordOf(DtTimeInfoItem const* item) { return item ? item->timeInfo() : nullptr; }

// A fixed line on the debug stream; a silent stream is not even handed the text (every request writes a few).
void debugLine(char const* text) {
  if (QORRti::DtDebug.okToPrint()) QORRti::DtDebug << text;
}

}  // namespace

void DtFedExec::registerTimeAndSyncHandlers(bool add) {
  for (auto const& row : theTimeHandlers) {
    if (add)
      myConnectionMgr->addMsgCallback(row.kind, row.handler, this, false);
    else
      myConnectionMgr->removeMsgCallback(row.kind, row.handler, this, false);
  }
}

void DtFedExec::deleteTimeRecords() {
  std::set<DtTimeInfo*> records;
  DtTimeInfoList* lists[] = {&myRegulatingFederates, &myConstrainedFederates, &myPendingConstrained,
                             &mySpareTimeInfos,      &myPendingRegulation,    &myNerFederates,
                             &myNerRequested,        &myPendingNerResponses};
  for (DtTimeInfoList* list : lists) {
    for (DtSortedListItem* item = list->first(); item; item = item->next())
      records.insert(static_cast<DtTimeInfo*>(item->data()));
    list->removeAll();
  }
  myConstrainedSyncWaiting.removeAll();
  myConstrainedSyncHeld.clear();
  myNerShares.clear();
  for (DtTimeInfo* record : records) delete record;
}

bool DtFedExec::acceptTimeMsg(DtRtiMsg const& msg) const { return myTimeFactory && fromMember(msg); }

bool DtFedExec::readTimeLookahead(DtTimeLookaheadMsg const& msg, rti1516e::LogicalTime const*& time,
                                  rti1516e::LogicalTimeInterval const*& lookahead) {
  try {
    // Null unless the value lies inside the message; an empty value decodes to nothing.
    char* const t = const_cast<char*>(msg.timePtr());
    char* const l = const_cast<char*>(msg.lookaheadPtr());
    if (t && l && msg.timeSize() != 0 && msg.lookaheadSize() != 0) {
      myReadTime->decode(t, msg.timeSize());
      myReadLookahead->decode(l, msg.lookaheadSize());
      // Comparisons with a value that is not a number all fail, so such a value is refused here too.
      if (myTimeFactory->initial() <= *myReadTime && *myReadTime <= myTimeFactory->final() &&
          myTimeFactory->zero() <= *myReadLookahead) {
        time = myReadTime.get();
        lookahead = myReadLookahead.get();
        return true;
      }
    }
  } catch (rti1516e::Exception const&) {
  }
  QORRti::DtWarn("%s from federate %lu carries no valid time and lookahead; ignored.\n", msg.kindString(),
                 msg.federateHandle());
  return false;
}

std::unique_ptr<rti1516e::LogicalTime> DtFedExec::getTempTime() {
  if (!myTempTimePool.first()) return myTimeFactory->makeInitial();
  std::unique_ptr<rti1516e::LogicalTime> time(
      static_cast<rti1516e::LogicalTime*>(myTempTimePool.remove(myTempTimePool.first())));
  time->setInitial();
  return time;
}

void DtFedExec::putTempTime(std::unique_ptr<rti1516e::LogicalTime> time) {
  if (time) myTempTimePool.add(time.release());
}

void DtFedExec::destroyTempTimePool() {
  while (QORRti::DtListItem* item = myTempTimePool.first())
    delete static_cast<rti1516e::LogicalTime*>(myTempTimePool.remove(item));
}

// --- Derived values.

unsigned long DtFedExec::minLbtsFederate() const {
  DtTimeInfo* r = recordOf(myRegulatingFederates.firstTimeItem());
  return r ? r->federateHandle() : 0;
}
rti1516e::LogicalTime const& DtFedExec::minLbts() const {
  DtTimeInfo* r = recordOf(myRegulatingFederates.firstTimeItem());
  return r ? r->lbts() : *myFinalTime;
}
rti1516e::LogicalTime const& DtFedExec::lagLbts() const {
  DtTimeInfo* r = myRegulatingFederates.secondInfo();
  return r ? r->lbts() : *myFinalTime;
}
bool DtFedExec::minTimeAvailable() const {
  DtTimeInfo* r = recordOf(myNerFederates.firstTimeItem());
  return r && r->isTimeAvailable();
}
bool DtFedExec::lagTimeAvailable() const {
  DtTimeInfo* r = myNerFederates.secondInfo();
  return r && r->isTimeAvailable();
}
unsigned long DtFedExec::minNerLbtsFederate() const {
  DtTimeInfo* r = recordOf(myNerFederates.firstTimeItem());
  return r ? r->federateHandle() : 0;
}
rti1516e::LogicalTime const& DtFedExec::minNerLbts() const {
  DtTimeInfo* r = recordOf(myNerFederates.firstTimeItem());
  return r ? r->nerLbts() : *myFinalTime;
}
unsigned long DtFedExec::lagNerLbtsFederate() const {
  DtTimeInfo* r = myNerFederates.secondInfo();
  return r ? r->federateHandle() : 0;
}
rti1516e::LogicalTime const& DtFedExec::lagNerLbts() const {
  DtTimeInfo* r = myNerFederates.secondInfo();
  return r ? r->nerLbts() : *myFinalTime;
}
bool DtFedExec::minNerPending() const {
  DtTimeInfo* r = recordOf(myNerFederates.firstTimeItem());
  return r && r->isNerPending();
}
bool DtFedExec::lagNerPending() const {
  DtTimeInfo* r = myNerFederates.secondInfo();
  return r && r->isNerPending();
}

// --- Senders. Time traffic travels reliably whatever the internal transport: a lost bound or answer would
// hold federates back for good.

void DtFedExec::sendTimeMsg(DtRtiMsg* msg) {
  msg->setFedEx(static_cast<int>(myHandle));
  myConnectionMgr->sendAndDelete(msg, QORRti::DtReliable,
                                 QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

void DtFedExec::sendLbtsMsg() {
  if (!myFinalTime) return;
  unsigned long const laggard = minLbtsFederate();
  rti1516e::LogicalTime const* const floor = heldRegulationFloor();
  rti1516e::LogicalTime const& time = floor ? *floor : minLbts();
  rti1516e::LogicalTime const& lag = floor ? *floor : lagLbts();
  sendLbtsMsg(laggard, time, lag);
}

void DtFedExec::sendLbtsMsg(unsigned long laggard, rti1516e::LogicalTime const& time,
                            rti1516e::LogicalTime const& lag) {
  auto* msg = static_cast<DtLbtsMsg*>(myConnectionMgr->create(DtLbtsMsgKind));
  if (!msg) return;
  msg->set(laggard, time, lag);
  sendTimeMsg(msg);
}

void DtFedExec::sendRegulationEnabledMsg(unsigned long handle, rti1516e::LogicalTime const& time) {
  auto* msg = static_cast<DtRegulationEnabledMsg*>(myConnectionMgr->create(DtRegulationEnabledMsgKind));
  if (!msg) return;
  msg->set(handle, time);
  sendTimeMsg(msg);
}

void DtFedExec::sendConstrainedEnabledMsg(unsigned long handle, rti1516e::LogicalTime const& time,
                                          rti1516e::LogicalTime const& lbts) {
  auto* msg = static_cast<DtConstrainedEnabledMsg*>(myConnectionMgr->create(DtConstrainedEnabledMsgKind));
  if (!msg) return;
  msg->set(handle, time, lbts);
  sendTimeMsg(msg);
}

void DtFedExec::sendNerLbtsMsg(unsigned long cycle, unsigned long laggard, bool nerPending, bool lagNerPending,
                               rti1516e::LogicalTime const& time, rti1516e::LogicalTime const& lag) {
  auto* msg = static_cast<DtNerLbtsMsg*>(myConnectionMgr->create(DtNerLbtsMsgKind));
  if (!msg) return;
  msg->set(cycle, laggard, nerPending, lagNerPending, time, lag);
  sendTimeMsg(msg);
}

void DtFedExec::sendSyncConstrainedMsg() {
  DtRtiMsg* msg = myConnectionMgr->create(DtSyncConstrainedMsgKind);
  if (msg) sendTimeMsg(msg);
}

void DtFedExec::sendResumeConstrainedMsg(unsigned long laggard, rti1516e::LogicalTime const& time,
                                         rti1516e::LogicalTime const& lag) {
  auto* msg = static_cast<DtResumeConstrainedMsg*>(myConnectionMgr->create(DtResumeConstrainedMsgKind));
  if (!msg) return;
  msg->set(laggard, time, lag);
  sendTimeMsg(msg);
}

void DtFedExec::sendSaveTimeMsg(char const* label, rti1516e::LogicalTime const& time) {
  auto* msg = static_cast<DtSaveTimeMsg*>(myConnectionMgr->create(DtSaveTimeMsgKind));
  if (!msg) return;
  msg->set(label, time);
  sendTimeMsg(msg);
}

// --- Regulation.

void DtFedExec::processEnableRegulation(DtEnableRegulationMsg const& msg) {
  if (!acceptTimeMsg(msg)) return;
  rti1516e::LogicalTime const* time = nullptr;
  rti1516e::LogicalTimeInterval const* lookahead = nullptr;
  if (!readTimeLookahead(msg, time, lookahead)) return;
  if (myRegulatingFederates.count() <= 2 && myConstrainedFederates.count() != 0) {
    processPendingRegulation(msg.federateHandle(), *time, *lookahead);
    return;
  }
  processEnableRegulation(msg.federateHandle(), *time, *lookahead);
}

// A constrained federate that is not held may have been granted up to the bound it was last sent before its
// request for that time reached us, so the records may lag behind its time, and its RTI does not take a bound
// lower than the one it has. So the new regulator's first LBTS may not lie below any bound sent to such a
// federate: the largest is the one of the constrained federate with the most regulators below it, taken from the
// lists as they stand (no regulator's LBTS goes down), and the largest share of a next-event bound it was sent,
// which its RTI keeps above any lower plain bound. The federates the constrained-sync exchange holds answered
// with their times and take the lower bound that ends the hold; one constrained meanwhile is not held.
void DtFedExec::raiseAboveSentBounds(unsigned long handle, rti1516e::LogicalTime& start,
                                     rti1516e::LogicalTimeInterval const& lookahead) {
  rti1516e::LogicalTime const* highest = nullptr;
  for (DtSortedListItem* item = myConstrainedFederates.first(); item; item = item->next()) {
    unsigned long const constrained = static_cast<DtTimeInfo*>(item->data())->federateHandle();
    if (constrained == handle || std::find(myConstrainedSyncHeld.begin(), myConstrainedSyncHeld.end(), constrained) !=
                                     myConstrainedSyncHeld.end())
      continue;
    // A final share is no bound: the next bound of any kind replaces it.
    if (rti1516e::LogicalTime const* share = nerShareOf(constrained); share && (!highest || *highest < *share))
      highest = share;
    // Its bound: the smallest LBTS among the regulators other than itself (and the newcomer).
    for (DtSortedListItem* reg = myRegulatingFederates.first(); reg; reg = reg->next()) {
      DtTimeInfo const* regulator = static_cast<DtTimeInfo*>(reg->data());
      if (regulator->federateHandle() == constrained || regulator->federateHandle() == handle) continue;
      if (!highest || *highest < regulator->lbts()) highest = &regulator->lbts();
      break;
    }
  }
  if (!highest || highest->isFinal()) return;
  liftStart(start, lookahead, *highest, false);
}

// The sum itself is what the federates see as the new regulator's LBTS, so it is the sum that is checked: in
// floating point (floor - lookahead) + lookahead may come out below floor, and an epsilon added to the start
// vanishes in the sum where the sum reaches a power of two (15 + epsilon + 1 is 16). So the target of the sum
// moves up by epsilons at floor's own scale until the start taken back from it gives a sum that reaches floor.
void DtFedExec::liftStart(rti1516e::LogicalTime& start, rti1516e::LogicalTimeInterval const& lookahead,
                          rti1516e::LogicalTime const& floor, bool strict) {
  std::unique_ptr<rti1516e::LogicalTime> probe = getTempTime();
  std::unique_ptr<rti1516e::LogicalTime> target = getTempTime();
  std::unique_ptr<rti1516e::LogicalTime> candidate = getTempTime();
  auto reaches = [&] { return strict ? floor < *probe : floor <= *probe; };
  DtSetSumOrFinal(*probe, start, lookahead);
  if (!reaches()) {
    try {
      *target = floor;
      if (strict) *target += myTimeFactory->epsilon();
      // A few steps at most: each moves the sum by about one unit of floor's last place.
      for (int step = 0; step < 64; ++step) {
        *candidate = *target;
        *candidate -= lookahead;
        DtSetSumOrFinal(*probe, *candidate, lookahead);
        if (reaches()) {
          start = *candidate;
          break;
        }
        *target += myTimeFactory->epsilon();
      }
    } catch (rti1516e::Exception const&) {
    }
  }
  putTempTime(std::move(probe));
  putTempTime(std::move(target));
  putTempTime(std::move(candidate));
}

void DtFedExec::processPendingRegulation(unsigned long handle, rti1516e::LogicalTime const& time,
                                         rti1516e::LogicalTimeInterval const& lookahead) {
  // A repeated request (the LRC never sends one; another client may) replaces the held one: served twice, it
  // would leave a second record of the federate behind, lost to every list.
  delete myPendingRegulation.removeByHandle(handle);
  myPendingRegulation.add(new DtTimeInfo(handle, time, lookahead, *myTimeFactory));
  if (myConstrainedSyncWaiting.first()) return;
  myConstrainedSyncHeld.clear();
  for (DtSortedListItem* item = myConstrainedFederates.first(); item; item = item->next()) {
    auto* record = static_cast<DtTimeInfo*>(item->data());
    myConstrainedSyncWaiting.add(record);
    myConstrainedSyncHeld.push_back(record->federateHandle());
  }
  sendSyncConstrainedMsg();
}

void DtFedExec::processConstrainedSync(DtConstrainedSyncMsg const& msg) {
  if (!acceptTimeMsg(msg)) return;
  unsigned long handle = msg.federateHandle();
  QORRti::DtListItem* awaited = myConstrainedSyncWaiting.first();
  while (awaited && static_cast<DtTimeInfo*>(awaited->data())->federateHandle() != handle) awaited = awaited->next();
  if (!awaited) return;
  myConstrainedSyncWaiting.remove(awaited);
  // An answer without usable values still counts as the answer: the recorded values stand.
  rti1516e::LogicalTime const* time = nullptr;
  rti1516e::LogicalTimeInterval const* lookahead = nullptr;
  DtTimeInfo* record = myConstrainedFederates.lookupByHandle(handle);
  if (record && readTimeLookahead(msg, time, lookahead)) {
    // The answer is the federate's time now. A regulator waiting in a request has promised its requested time
    // plus lookahead, and the others' bounds rest on that promise: an answer that would lower it is not taken,
    // or they would wait for a request it never makes again. A federate waiting in a request may already have
    // been handed messages up to its bound, above the time it answers: an answer below the recorded request is
    // not taken either, or the new regulator could start below what it was handed.
    std::unique_ptr<rti1516e::LogicalTime> lbts = getTempTime();
    DtSetSumOrFinal(*lbts, *time, *lookahead);
    if (record->isRegulating() ? record->lbts() <= *lbts : record->time() <= *time) {
      myConstrainedFederates.adjust(handle, *time, *lookahead);
      // A regulator's LBTS moved with its time: its own list must stay in order too. The bound this gives
      // goes out with ResumeConstrained.
      myRegulatingFederates.adjust(record);
    }
    putTempTime(std::move(lbts));
  }
  if (!myConstrainedSyncWaiting.first()) completeConstrainedSync();
}

void DtFedExec::completeConstrainedSync() {
  while (DtTimeInfoItem* item = myPendingRegulation.firstTimeItem()) {
    std::unique_ptr<DtTimeInfo> held(item->timeInfo());
    myPendingRegulation.remove(item);
    processEnableRegulation(held->federateHandle(), held->time(), held->lookahead());
  }
  // The bound that ends the hold replaces whatever the held federates kept as GALT.
  for (unsigned long held : myConstrainedSyncHeld) myNerShares.erase(held);
  myConstrainedSyncHeld.clear();
  DtTimeInfo* first = recordOf(myRegulatingFederates.firstTimeItem());
  if (first)
    sendResumeConstrainedMsg(first->federateHandle(), first->lbts(), lagLbts());
  else
    sendResumeConstrainedMsg(0, *myFinalTime, *myFinalTime);
}

bool DtFedExec::dropConstrainedSyncWaiting(unsigned long handle) {
  if (!myConstrainedSyncWaiting.first()) return false;
  for (QORRti::DtListItem* item = myConstrainedSyncWaiting.first(); item;) {
    QORRti::DtListItem* next = item->next();
    if (static_cast<DtTimeInfo*>(item->data())->federateHandle() == handle) myConstrainedSyncWaiting.remove(item);
    item = next;
  }
  return !myConstrainedSyncWaiting.first();
}

void DtFedExec::processEnableRegulation(unsigned long handle, rti1516e::LogicalTime const& time,
                                        rti1516e::LogicalTimeInterval const& lookahead) {
  DtTimeInfo* latest = myConstrainedFederates.maxInfo(handle);
  DtTimeInfo* pending = myPendingConstrained.maxInfo(handle);
  if (pending && (!latest || latest->time() < pending->time())) latest = pending;
  std::unique_ptr<rti1516e::LogicalTime> start = getTempTime();
  *start = time;
  raiseAboveSentBounds(handle, *start, lookahead);
  // The first LBTS of the new regulator may not lie below what a constrained federate has reached, nor at it
  // when that federate's time is not available.
  if (latest) liftStart(*start, lookahead, latest->time(), !latest->isTimeAvailable());
  // A federate has one record: a repeated request reuses the one it already regulates with, where a new one
  // would push the first out of the lists and leave it lost.
  DtTimeInfo* record = myRegulatingFederates.lookupByHandle(handle);
  if (!record) record = myConstrainedFederates.lookupByHandle(handle);
  if (!record) record = myPendingConstrained.lookupByHandle(handle);
  if (record) {
    record->setTime(*start);
    record->setLookahead(lookahead);
    myConstrainedFederates.adjust(record);
    myPendingConstrained.adjust(record);
  } else {
    record = new DtTimeInfo(handle, *start, lookahead, *myTimeFactory);
    record->setIsTimeAvailable(true);
  }
  record->setNerTime(*start);
  record->setNerLookahead(lookahead);
  record->setIsRegulating(true);
  myNerBound.valid = false;
  record->setIsNerPending(false);
  myNerFederates.add(record);
  myRegulatingFederates.add(record);
  if (record == myRegulatingFederates.minInfo(0) || record == myRegulatingFederates.secondInfo()) sendLbtsMsg();
  sendRegulationEnabledMsg(handle, record->time());
  putTempTime(std::move(start));
}

void DtFedExec::disableFederateTimeRegulation(unsigned long handle) {
  DtTimeInfo* record = myRegulatingFederates.lookupByHandle(handle);
  if (!record) return;
  removeRegulatingEntry(record);
  if (!myConstrainedFederates.lookupByHandle(handle) && !myPendingConstrained.lookupByHandle(handle)) delete record;
}

void DtFedExec::removeRegulatingEntry(DtTimeInfo* record) {
  if (!record) return;
  unsigned long handle = record->federateHandle();
  DtTimeInfo* oldFirst = recordOf(myRegulatingFederates.firstTimeItem());
  DtTimeInfo* oldSecond = myRegulatingFederates.secondInfo();
  myRegulatingFederates.removeByHandle(handle);
  record->setIsRegulating(false);
  if (record == oldFirst) {
    std::unique_ptr<rti1516e::LogicalTime> bound = getTempTime();
    *bound = minLbts();
    checkPendingConstrained(*bound);
    sendLbtsMsg();
    putTempTime(std::move(bound));
  } else if (record == oldSecond) {
    std::unique_ptr<rti1516e::LogicalTime> bound = getTempTime();
    *bound = lagLbts();
    checkPendingConstrained(oldFirst, *bound);
    sendLbtsMsg();
    putTempTime(std::move(bound));
  }
  myNerFederates.removeByHandle(handle);
  // Only regulators answer NER cycles: a federate that stopped regulating is never awaited, or no cycle
  // would start again.
  myPendingNerResponses.removeByHandle(handle);
  if (!myConstrainedFederates.lookupByHandle(handle)) {
    myNerRequested.removeByHandle(handle);
    record->setIsNerPending(false);
  }
  checkNerCycle(handle);
}

// --- Constraint.

void DtFedExec::processEnableConstrained(DtEnableConstrainedMsg const& msg) {
  if (!acceptTimeMsg(msg)) return;
  rti1516e::LogicalTime const* time = nullptr;
  rti1516e::LogicalTimeInterval const* lookahead = nullptr;
  if (!readTimeLookahead(msg, time, lookahead)) return;
  unsigned long handle = msg.federateHandle();
  // A federate has one record, also when it asks again: a new one would push the first out of the list and leave it
  // lost.
  DtTimeInfo* record = myRegulatingFederates.lookupByHandle(handle);
  DtTimeInfo* earlier = myConstrainedFederates.removeByHandle(handle);
  DtTimeInfo* held = myPendingConstrained.removeByHandle(handle);
  if (!earlier) earlier = held;
  if (record) {
    adjustRegulatingEntry(record, *time, *lookahead, true);
  } else if (earlier) {
    record = earlier;
    record->setTime(*time);
    record->setLookahead(*lookahead);
  } else {
    record = new DtTimeInfo(handle, *time, *lookahead, *myTimeFactory);
  }
  if (!becomeConstrained(record)) myPendingConstrained.add(record);
}

void DtFedExec::keepNerShare(unsigned long handle, rti1516e::LogicalTime const& bound) {
  rti1516e::LogicalTime const* kept = nerShareOf(handle);
  if (!kept || *kept < bound) startNerShare(handle, bound);
}

void DtFedExec::startNerShare(unsigned long handle, rti1516e::LogicalTime const& bound) {
  std::unique_ptr<rti1516e::LogicalTime>& kept = myNerShares[handle];
  if (!kept) kept = myTimeFactory->makeInitial();
  *kept = bound;
}

rti1516e::LogicalTime const* DtFedExec::nerShareOf(unsigned long handle) const {
  auto const kept = myNerShares.find(handle);
  return kept != myNerShares.end() && !kept->second->isFinal() ? kept->second.get() : nullptr;
}

// A federate constrained while the exchange runs is not held by it, and one given no bound at all would be granted
// any time at once: its requests reach us after the held regulators started below them, and their messages would
// lie in its past. Every held regulator's first LBTS lies at or above its requested time plus lookahead.
rti1516e::LogicalTime const* DtFedExec::heldRegulationFloor() const {
  if (myRegulatingFederates.count() != 0) return nullptr;
  DtTimeInfo* first = recordOf(myPendingRegulation.firstTimeItem());
  return first ? &first->lbts() : nullptr;
}

rti1516e::LogicalTime const* DtFedExec::nerBoundFor(unsigned long handle) const {
  if (!myNerBound.valid) return nullptr;
  return handle == myNerBound.laggard ? myNerBound.lag.get() : myNerBound.time.get();
}

// Regulators waiting in next-event requests send no time-advance request until granted, so their LBTS stays at
// their time while the NER bound runs ahead of it; a federate that regulates with zero lookahead starts an epsilon
// above the others and would wait for an LBTS that only its own constraint lets move. So the NER bound counts too.
bool DtFedExec::becomeConstrained(DtTimeInfo* record) {
  DtTimeInfo* other = myRegulatingFederates.minInfo(record->federateHandle());
  rti1516e::LogicalTime const* bound = other ? &other->lbts() : myFinalTime.get();
  rti1516e::LogicalTime const* const floor = heldRegulationFloor();
  if (floor) bound = floor;
  if (!(record->time() <= *bound)) {
    rti1516e::LogicalTime const* ner = floor ? nullptr : nerBoundFor(record->federateHandle());
    if (!ner || !(record->time() <= *ner)) return false;
    bound = ner;
  }
  myConstrainedFederates.add(record);
  record->setIsConstrained(true);
  record->setIsTimeAvailable(true);
  // The enabling sets the federate's GALT to its bound.
  startNerShare(record->federateHandle(), *bound);
  sendConstrainedEnabledMsg(record->federateHandle(), record->time(), *bound);
  return true;
}

void DtFedExec::checkPendingConstrained(rti1516e::LogicalTime const& bound) {
  for (DtSortedListItem* item = myPendingConstrained.first(); item;) {
    DtSortedListItem* next = item->next();
    checkPendingConstrained(static_cast<DtTimeInfo*>(item->data()), bound);
    item = next;
  }
}

// The same test as the request's own: a bound that reaches the federate's time lets it in. Waiting for one
// beyond it would hold for good several zero-lookahead regulators waiting at the same time, none of which may
// advance its bound before it is constrained.
void DtFedExec::checkPendingConstrained(DtTimeInfo* record, rti1516e::LogicalTime const& given) {
  if (!record || myPendingConstrained.lookupByHandle(record->federateHandle()) != record) return;
  rti1516e::LogicalTime const* const floor = heldRegulationFloor();
  rti1516e::LogicalTime const& bound = floor && *floor < given ? *floor : given;
  if (!(record->time() <= bound)) return;
  myPendingConstrained.removeByHandle(record->federateHandle());
  myConstrainedFederates.add(record);
  record->setIsConstrained(true);
  record->setIsTimeAvailable(true);
  startNerShare(record->federateHandle(), bound);
  sendConstrainedEnabledMsg(record->federateHandle(), record->time(), bound);
}

// --- Advancing.

void DtFedExec::processTimeAdvanceRequest(DtTimeAdvanceRequestMsg const& msg) {
  if (!acceptTimeMsg(msg)) return;
  unsigned long handle = msg.federateHandle();
  bool available = msg.timeAvailable() != 0;
  DtTimeInfo* constrained = myConstrainedFederates.lookupByHandle(handle);
  DtTimeInfo* regulating = myRegulatingFederates.lookupByHandle(handle);
  if (!constrained && !regulating) return;
  rti1516e::LogicalTime const* time = nullptr;
  rti1516e::LogicalTimeInterval const* lookahead = nullptr;
  if (!readTimeLookahead(msg, time, lookahead)) return;
  if (regulating) {
    myNerRequested.removeByHandle(handle);
    adjustRegulatingEntry(regulating, *time, *lookahead, available);
  }
  if (constrained) {
    // A federate has one record: when it also regulates, the values are already set.
    if (constrained != regulating) {
      constrained->setTime(*time);
      constrained->setLookahead(*lookahead);
      constrained->setIsTimeAvailable(available);
    }
    myConstrainedFederates.adjust(constrained);
    if (myRegulatingFederates.count() == 0) {
      sendLbtsMsg();
      // The bound a waiting timed save needs may have come with it: started here, not at the next tick.
      checkTimedSave();
    }
  }
}

void DtFedExec::adjustRegulatingEntry(DtTimeInfo* record, rti1516e::LogicalTime const& time,
                                      rti1516e::LogicalTimeInterval const& lookahead, bool timeAvailable) {
  debugLine("{   DtFedExec::adjustRegulatingEntry\n");
  DtTimeInfo* oldFirst = recordOf(myRegulatingFederates.firstTimeItem());
  DtTimeInfo* oldSecond = myRegulatingFederates.secondInfo();
  std::unique_ptr<rti1516e::LogicalTime> oldMin = getTempTime();
  std::unique_ptr<rti1516e::LogicalTime> oldLag = getTempTime();
  *oldMin = minLbts();
  *oldLag = lagLbts();
  record->setTime(time);
  record->setLookahead(lookahead);
  record->setIsTimeAvailable(timeAvailable);
  myRegulatingFederates.adjust(record);
  DtTimeInfo* newFirst = recordOf(myRegulatingFederates.firstTimeItem());
  DtTimeInfo* newSecond = myRegulatingFederates.secondInfo();
  if (QORRti::DtDebug.okToPrint()) myRegulatingFederates.printData("LBTS", false, true);
  std::unique_ptr<rti1516e::LogicalTime> bound = getTempTime();
  if (newFirst != oldFirst || (record == oldFirst && *oldMin < newFirst->lbts())) {
    *bound = minLbts();
    checkPendingConstrained(*bound);
    sendLbtsMsg();
    checkTimedSave();
  } else if (newSecond != oldSecond || (newSecond && record == newSecond && *oldLag < newSecond->lbts())) {
    *bound = lagLbts();
    checkPendingConstrained(newFirst, *bound);
    sendLbtsMsg();
  }
  record->setIsNerPending(false);
  myNerFederates.adjust(record);
  if (QORRti::DtDebug.okToPrint()) myNerFederates.printData("NERLBTS", false, false);
  checkNerCycle(record->federateHandle());
  putTempTime(std::move(oldMin));
  putTempTime(std::move(oldLag));
  putTempTime(std::move(bound));
  debugLine("}\n");
}

void DtFedExec::processNextEventRequest(DtNextEventRequestMsg const& msg) {
  debugLine("{   DtFedExec::processNextEventRequest\n");
  if (!acceptTimeMsg(msg)) return;
  unsigned long handle = msg.federateHandle();
  DtTimeInfo* record = myNerFederates.lookupByHandle(handle);
  if (!record) record = myConstrainedFederates.lookupByHandle(handle);
  if (!record) {
    QORRti::DtWarn("Received NER from %lu but federate is not constrained nor regulating\n", handle);
    return;
  }
  rti1516e::LogicalTime const* time = nullptr;
  rti1516e::LogicalTimeInterval const* lookahead = nullptr;
  if (!readTimeLookahead(msg, time, lookahead)) return;
  bool waiting = msg.waitingForEvent() != 0;
  if (!myNerRequested.lookupByHandle(handle) && waiting) {
    myNerRequested.add(record);
    myNerChange = true;
  }
  // The cycle number travels in 32 bits.
  if (msg.nerCycle() == (myNerCycle & 0xFFFFFFFFul)) myPendingNerResponses.removeByHandle(handle);
  myNerSeenCycles[handle] = msg.nerCycle();
  std::unique_ptr<rti1516e::LogicalTime> before = getTempTime();
  *before = record->nerLbts();
  record->setNerTime(*time);
  record->setNerLookahead(*lookahead);
  if (record->isRegulating() && *before < record->nerLbts()) myNerRiseCycles[handle] = myNerCycle + 1;
  putTempTime(std::move(before));
  record->setIsTimeAvailable(msg.timeAvailable() != 0);
  record->setIsNerPending(waiting);
  myNerFederates.adjust(record);
  // The record is shared: the other lists sorted by NER LBTS would otherwise be left out of order.
  myNerRequested.adjust(record);
  myPendingNerResponses.adjust(record);
  if (QORRti::DtDebug.okToPrint()) myNerFederates.printData("NERLBTS", false, false);
  checkNerCycle(handle);
  debugLine("}\n");
}

void DtFedExec::checkNerCycle(unsigned long) {
  mySaveTimeFlag2 = false;
  if (QORRti::DtDebug.okToPrint()) {
    QORRti::DtString a, b, c, d;
    setPrintableString(*myNerLbts, a);
    setPrintableString(minNerLbts(), b);
    setPrintableString(*myLagNerLbts, c);
    setPrintableString(lagNerLbts(), d);
    QORRti::DtDebug << "DtFedExec::checkNerCycle\n"
                    << "myNerRequested - " << handlesText(myNerRequested).c_str() << " myPendingNerResponses - "
                    << handlesText(myPendingNerResponses).c_str() << " myNerChange - " << (myNerChange ? 'T' : 'F')
                    << "\n\tmyNerFederate       - " << myNerFederate << " myNerLbts    - " << a.c_str()
                    << " minNerLbtsFederate  - " << minNerLbtsFederate() << " minNerLbts   - " << b.c_str()
                    << "\n\tmyLagNerFederate    - " << myLagNerFederate << " myLagNerLbts - " << c.c_str()
                    << " lagNerLbtsFederate  - " << lagNerLbtsFederate() << " lagNerLbts   - " << d.c_str() << "\n";
  }
  if (myNerRequested.count() == 0 || myPendingNerResponses.count() != 0) return;
  bool changed = myNerChange || myNerBoundsHeldBack || myNerFederate != minNerLbtsFederate() ||
                 myLagNerFederate != lagNerLbtsFederate() || *myNerLbts < minNerLbts() || *myLagNerLbts < lagNerLbts();
  if (!changed) return;
  if (*myNerLbts > minNerLbts()) QORRti::DtDebug << "Warning: NER LBTS moved backwards!\n";
  std::unique_ptr<rti1516e::LogicalTime> previous = getTempTime();
  *previous = *myNerLbts;
  ++myNerCycle;
  myNerChange = false;
  *myNerLbts = minNerLbts();
  *myLagNerLbts = lagNerLbts();
  myNerFederate = minNerLbtsFederate();
  myLagNerFederate = lagNerLbtsFederate();
  std::unique_ptr<rti1516e::LogicalTime> lag = getTempTime();
  std::unique_ptr<rti1516e::LogicalTime> bound = getTempTime();
  std::unique_ptr<rti1516e::LogicalTime> probe = getTempTime();
  *lag = *myLagNerLbts;
  *bound = *myNerLbts;
  bool lagPending = lagNerPending();
  bool heldBack = false;
  for (DtSortedListItem* item = myRegulatingFederates.first(); item; item = item->next()) {
    DtTimeInfo* record = static_cast<DtTimeInfo*>(item->data());
    if (!record->isRegulating()) continue;
    myPendingNerResponses.add(record);
    // The earliest time stamp this regulator could send once it advanced to the smallest NER LBTS. Its
    // next-event request may stop at an event below that, which another regulator sent before its NER LBTS rose
    // and which it had not yet received when it last answered: it goes no further than the last cycle's bound
    // let it until it has answered a cycle sent after the rise. Such a regulator bounds every other federate,
    // not the laggard alone: when two rise in one cycle, the one that is not the laggard takes the time, and
    // its plain grant must not pass what the regulator may still send. The smallest's own NER LBTS may be
    // such a stale answer too.
    bool const stale = *previous < *myNerLbts && nerAnswerPredatesRise(record->federateHandle());
    bool const smallest = record->federateHandle() == myNerFederate;
    if (smallest && !stale) continue;
    DtSetSumOrFinal(*probe, stale ? *previous : *myNerLbts, record->lookahead());
    if (!record->isTimeAvailable() && record->lookahead() == myTimeFactory->zero()) {
      try {
        *probe += myTimeFactory->epsilon();
      } catch (rti1516e::Exception const&) {
      }
    }
    if (stale) {
      heldBack = true;
      if (*probe < *bound) *bound = *probe;
    }
    if (!smallest && *probe < *lag) {
      *lag = *probe;
      lagPending = true;
    }
  }
  myNerBoundsHeldBack = heldBack;
  putTempTime(std::move(previous));
  if (QORRti::DtDebug.okToPrint())
    QORRti::DtDebug << "\nmyPendingNerResponses - " << handlesText(myPendingNerResponses).c_str() << "\n";
  sendNerLbtsMsg(myNerCycle, minNerLbtsFederate(), minNerPending(), lagPending, *bound, *lag);
  if (!myNerBound.time) {
    myNerBound.time = myTimeFactory->makeInitial();
    myNerBound.lag = myTimeFactory->makeInitial();
  }
  myNerBound.valid = true;
  myNerBound.laggard = minNerLbtsFederate();
  *myNerBound.time = *bound;
  *myNerBound.lag = *lag;
  for (DtSortedListItem* item = myConstrainedFederates.first(); item; item = item->next()) {
    unsigned long const constrained = static_cast<DtTimeInfo*>(item->data())->federateHandle();
    keepNerShare(constrained, *nerBoundFor(constrained));
  }
  putTempTime(std::move(lag));
  putTempTime(std::move(bound));
  putTempTime(std::move(probe));
  // After the bound, so that a federate enabled here holds it when its callback comes.
  for (DtSortedListItem* item = myPendingConstrained.first(); item;) {
    DtSortedListItem* next = item->next();
    auto* record = static_cast<DtTimeInfo*>(item->data());
    if (rti1516e::LogicalTime const* bound = nerBoundFor(record->federateHandle()))
      checkPendingConstrained(record, *bound);
    item = next;
  }
}

bool DtFedExec::nerAnswerPredatesRise(unsigned long handle) const {
  auto const seen = myNerSeenCycles.find(handle);
  std::uint32_t const answered = seen == myNerSeenCycles.end() ? 0u : static_cast<std::uint32_t>(seen->second);
  for (auto const& [riser, cycle] : myNerRiseCycles) {
    // A rise beyond the next cycle belongs to the run before a restore, whose cycles counted further.
    if (riser == handle || cycle > myNerCycle + 1) continue;
    // Cycle numbers travel in 32 bits and may wrap.
    if (static_cast<std::int32_t>(answered - static_cast<std::uint32_t>(cycle)) < 0) return true;
  }
  return false;
}

// --- Leaving time management.

void DtFedExec::processDisable(DtDisableMsg const& msg) {
  if (!acceptTimeMsg(msg)) return;
  unsigned long handle = msg.federateHandle();
  switch (msg.serviceType()) {
    case 0:
      disableFederateTimeRegulation(handle);
      break;
    case 1: {
      bool exchangeDone = dropConstrainedSyncWaiting(handle);
      myNerShares.erase(handle);
      DtTimeInfo* record = myConstrainedFederates.removeByHandle(handle);
      if (!record) record = myPendingConstrained.removeByHandle(handle);
      if (record) {
        if (myRegulatingFederates.lookupByHandle(handle)) {
          record->setIsConstrained(false);
        } else {
          myNerFederates.removeByHandle(handle);
          myNerRequested.removeByHandle(handle);
          myPendingNerResponses.removeByHandle(handle);
          delete record;
        }
      }
      if (exchangeDone) completeConstrainedSync();
      break;
    }
    default:
      break;
  }
}

void DtFedExec::resignFederateTime(unsigned long handle) {
  if (!myTimeFactory) return;
  myNerSeenCycles.erase(handle);
  myNerRiseCycles.erase(handle);
  // The running exchange no longer waits for the leaver; its entry goes before its record does.
  bool exchangeDone = dropConstrainedSyncWaiting(handle);
  DtTimeInfo* regulating = myRegulatingFederates.lookupByHandle(handle);
  myNerFederates.removeByHandle(handle);
  myNerRequested.removeByHandle(handle);
  myPendingNerResponses.removeByHandle(handle);
  if (regulating) removeRegulatingEntry(regulating);
  std::unique_ptr<DtTimeInfo> heldRequest(myPendingRegulation.removeByHandle(handle));
  // The new bound may have moved the leaver from the pending list to the constrained one: one record either way.
  DtTimeInfo* constrained = myConstrainedFederates.removeByHandle(handle);
  DtTimeInfo* pending = myPendingConstrained.removeByHandle(handle);
  myNerShares.erase(handle);
  std::set<DtTimeInfo*> records{regulating, constrained, pending};
  records.erase(nullptr);
  for (DtTimeInfo* record : records) delete record;
  if (exchangeDone) completeConstrainedSync();
}

// Time advance requests, grants and the delivery of time-stamp-ordered messages on the way.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <string>
#include <vector>

#include "asyConMgr.h"
#include "connectMgr.h"
#include "fedAmbCallbackMsg.h"
#include "fedAmbCallbackQueue1516e.h"  // the queue of every 1516 generation
#include "fedTimeFactory.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "retractList.h"
#include "rtiMsgQueue.h"
#include "timeDebug.h"
#include "timeMgr.h"
#include "timeOrderedObjects.h"

// ---- requests ----------------------------------------------------------------------------------------------

void DtTimeMgr::checkAdvanceRequest(QORApi::LogicalTime const& time) {
  if (regulationPendingForFederate()) throw QORApi::RequestForTimeRegulationPending(L"");
  if (constrainedPendingForFederate()) throw QORApi::RequestForTimeConstrainedPending(L"");
  if (advancingForFederate()) throw QORApi::InTimeAdvancingState(L"");
  // Written so that a time that compares false with everything is refused too.
  if (!(myTimeFactory->initial() <= time)) throw QORApi::InvalidLogicalTime(L"");
  if (time < this->time()) throw QORApi::LogicalTimeAlreadyPassed(L"");
}

void DtTimeMgr::timeAdvanceRequest(QORApi::LogicalTime const& time) {
  checkAdvanceRequest(time);
  myRequestingTimeAdvance = true;
  checkDue();
  setTimeAvailableState(timeAvailable() ? DtTimeAvailableUntilGrant : DtTimeNotAvailable);
  setRequestedTime(time);
  setTimeAdvancing(true);
  if (myModifyingLookahead) {
    reduceLookahead(time);
  } else {
    adjustZeroLookahead(false);
  }
  sendTimeAdvanceRequestMsg(time, workingLookahead());
  sendNerMessage();
}

void DtTimeMgr::timeAdvanceRequestAvailable(QORApi::LogicalTime const& time) {
  checkAdvanceRequest(time);
  myRequestingTimeAdvance = true;
  checkDue();
  setRequestedTime(time);
  setTimeAvailableState(DtTimeAvailable);
  setTimeAdvancing(true);
  if (this->time() < time) {
    if (myModifyingLookahead) {
      reduceLookahead(time);
    } else {
      resetZeroLookahead();
    }
    sendTimeAdvanceRequestMsg(time, workingLookahead());
    sendNerMessage();
  }
}

void DtTimeMgr::nextEventRequest(QORApi::LogicalTime const& time) {
  checkAdvanceRequest(time);
  myRequestingNextEvent = true;
  myEventWasDelivered = false;
  checkDue();
  setTimeAvailableState(timeAvailable() ? DtTimeAvailableUntilGrant : DtTimeNotAvailable);
  setRequestedTime(time);
  setTimeAdvancing(true);
  adjustZeroLookahead(false);
  myNerDuringLookaheadModification = myModifyingLookahead;
}

void DtTimeMgr::nextEventRequestAvailable(QORApi::LogicalTime const& time) {
  checkAdvanceRequest(time);
  myRequestingNextEvent = true;
  myEventWasDelivered = false;
  setRequestedTime(time);
  setTimeAvailableState(DtTimeAvailable);
  setTimeAdvancing(true);
  if (myAdjustedLookahead && this->time() < time) {
    myNeraRemovedLookaheadAdjustment = true;
    resetZeroLookahead();
  }
  myNerDuringLookaheadModification = myModifyingLookahead;
  checkDue();
}

void DtTimeMgr::flushQueueRequest(QORApi::LogicalTime const& time) {
  checkAdvanceRequest(time);
  myFlushQueue = true;
  checkDue();
  setTimeAdvancing(true);
  setRequestedTime(time);
  setTimeAvailableState(DtTimeAvailable);
  // IEEE 1516-2010 lets a flushing federate send under the available forms' rule: a zero lookahead is zero
  // again once the request may move time on (the grant's announcement then carries it too).
  if (this->time() < time) resetZeroLookahead();
}

// ---- the per-tick check --------------------------------------------------------------------------------------

DtAsyncConnectionMgr* DtTimeMgr::checkingReceiveThread() {
  DtConnectionMgr* connection = connectMgr();
  if (connection != myCastConnection) {
    myCastConnection = connection;
    myAsyncConnection = dynamic_cast<DtAsyncConnectionMgr*>(connection);
  }
  DtAsyncConnectionMgr* async = myAsyncConnection;
  return async && async->outsideCapture() ? async : nullptr;
}

bool DtTimeMgr::leaveCheckToReceiveThread() {
  DtAsyncConnectionMgr* async = checkingReceiveThread();
  if (!async) return false;
  if (myCheckGalt || (myRequestingNextEvent && !myEventWasDelivered && myMsgQueue->isDirty()))
    async->wakeReceiveThread();
  return true;
}

void DtTimeMgr::checkDue() {
  myCheckGalt = true;
  if (DtAsyncConnectionMgr* async = checkingReceiveThread()) async->wakeReceiveThread();
}

void DtTimeMgr::postTick() {
  if (myRetired || myFederateMgr->restoreBegun() || myFederateMgr->saveInitiated()) return;
  if (leaveCheckToReceiveThread()) return;
  Active active(*this);
  if (myCheckGalt) {
    checkGalt(myRequestingNextEvent);
  } else if (myRequestingNextEvent && !myEventWasDelivered && myMsgQueue->isDirty()) {
    checkNextEventRequest();
    if (!myRetired && myEventWasDelivered) sendNerMessage();
  }
  myMsgQueue->clean();
}

// The due flag is cleared first, so that a request the federate makes from inside a callback of this check
// keeps its own; a check that a callback's exception cuts short stays due.
void DtTimeMgr::checkGalt(bool sendNer) {
  myCheckGalt = false;
  try {
    checkHeldRegulation();
    if (!myRetired && myRequestingNextEvent) checkNextEventRequest();
    if (!myRetired && myRequestingTimeAdvance) checkTimeAdvanceRequest();
    if (!myRetired && myFlushQueue) flushMsgQueue(requestedTime());
    if (myRetired) return;
    DtTimeOrderedObjects* objects = myFederateMgr->timeOrderedObjects();
    if (objects) objects->checkPendingTsoRemoveObject();
    checkTimedSave();
    if (sendNer) sendNerMessage();
  } catch (...) {
    myCheckGalt = true;
    throw;
  }
}

bool DtTimeMgr::canGrantImmediately(QORApi::LogicalTime const& time) { return canGrantImmediately(time, galt()); }

bool DtTimeMgr::canGrantImmediately(QORApi::LogicalTime const& time, QORApi::LogicalTime const& bound) {
  if (myPendingConstrainedSync) return false;
  if (!myTimeConstrained) return true;
  if (time < bound) return true;
  if (!timeAvailable()) return false;
  return time == bound;
}

bool DtTimeMgr::canDeliverImmediately(QORApi::LogicalTime const& time, QORApi::LogicalTime const& bound) {
  if (myPendingConstrainedSync) return false;
  if (!myTimeConstrained) return true;
  return time <= bound;
}

bool DtTimeMgr::advanceTime(QORApi::LogicalTime const& time) {
  bool const moved = this->time() < time;
  setTimeAdvancing(false);
  if (moved) {
    resetZeroLookahead();
    setTime(time);
  }
  return moved;
}

// Every piece of state the grant settles changes before the federate hears of it: a callback that throws
// cannot leave the request open to be granted a second time, and a request the federate makes from inside
// the callback is its own.
void DtTimeMgr::invokeGrant(QORApi::LogicalTime const& time) {
  if (myModifyingLookahead) commitLookaheadModifcation();
  advanceTime(time);
  myPendingGrant = false;
  if (myTimeAvailableState == DtTimeAvailableUntilGrant) setTimeAvailableState(DtTimeNotAvailable);
  myRequestingTimeAdvance = false;
  myRequestingNextEvent = false;
  myFlushQueue = false;
  if (capturingQueue()) ++myGrantsInFlight;
  if (QORApi::FederateAmbassador* entry = callbackEntry("timeAdvanceGrant")) entry->timeAdvanceGrant(this->time());
}

// ---- delivery ----------------------------------------------------------------------------------------------

// Model 2's queue is the connection manager's; in the other models the federate manager's queue of the callbacks
// held while a service waits stands at the chain's front.
DtCallbackCapture* DtTimeMgr::capturingQueue() {
  DtCallbackCapture* queue = connectMgr()->callbackCapture();
  if (!queue) queue = dynamic_cast<DtCallbackQueue*>(connectMgr()->fedAmb());
  return queue && queue->queueEnabled() ? queue : nullptr;
}

DtTimeMgr::DeliveryBatch::DeliveryBatch(DtTimeMgr& manager) : myManager(manager) {
  if (myManager.myBatchDepth++ > 0) return;
  myManager.myHeldQueue = myManager.capturingQueue();
  if (DtCallbackCapture* queue = myManager.myHeldQueue) {
    while (DtRtiMsg* held = queue->popMessage()) myManager.myHeldCallbacks.emplace_back(held);
  }
}

DtTimeMgr::DeliveryBatch::~DeliveryBatch() {
  if (--myManager.myBatchDepth > 0) return;
  DtCallbackCapture* queue = myManager.myHeldQueue;
  myManager.myHeldQueue = nullptr;
  if (queue)
    for (auto& held : myManager.myHeldCallbacks) queue->putBack(held.release());
  myManager.myHeldCallbacks.clear();
}

// In processing model 2 the callback queue at the front of the chain holds the callbacks for the federate's
// thread, so the wrapper behind it never sees them here: the records this message added are looked at
// instead. They are set aside in order and go back to the queue when the delivery batch ends.
bool DtTimeMgr::deliver(DtRtiMsg const& message) {
  connectMgr()->processMsg(message);
  if (myBatchDepth > 0) {
    if (DtCallbackCapture* queue = myHeldQueue) {
      while (DtRtiMsg* held = queue->popMessage()) {
        myHeldCallbacks.emplace_back(held);
        auto const* record = dynamic_cast<DtCapturedCallback const*>(held);
        if (record && record->carriesTime()) myTsoEventWasServiced = true;
      }
    }
  }
  return myTsoEventWasServiced;
}

bool DtTimeMgr::checkMsgQueue(QORApi::LogicalTime const& time, QORApi::LogicalTime& firstEvent) {
  DeliveryBatch batch(*this);
  myTsoEventWasServiced = false;
  bool found = false;
  // While the executive holds the constrained federates, only receive-ordered messages may go.
  bool const held = myPendingConstrainedSync && myTimeConstrained;
  while (std::unique_ptr<DtRtiMsg> message{myRetired ? nullptr
                                           : held    ? myMsgQueue->nextReceiveOrderMsg()
                                                     : myMsgQueue->nextMsg(time)}) {
    deliver(*message);
    if (!found && myTsoEventWasServiced) {
      found = true;
      if (QORApi::LogicalTime const* stamp = message->time(myTimeFactory)) firstEvent = *stamp;
    }
  }
  return found;
}

void DtTimeMgr::deliverReceiveOrdered() {
  DeliveryBatch batch(*this);
  while (std::unique_ptr<DtRtiMsg> message{myRetired ? nullptr : myMsgQueue->nextReceiveOrderMsg()})
    deliver(*message);
}

void DtTimeMgr::checkMsgQueue(QORApi::LogicalTime const& time) {
  TempTime scratch(*this);
  checkMsgQueue(time, *scratch);
}

void DtTimeMgr::processNextTsoEvents(QORApi::LogicalTime const& bound, QORApi::LogicalTime& out,
                                     QORApi::LogicalTime const& galt) {
  DeliveryBatch batch(*this);
  myTsoEventWasServiced = false;
  while (!myRetired) {
    DtRtiMsg const* next = myMsgQueue->peekNextTsoMsg();
    QORApi::LogicalTime const* stamp = next ? next->time(myTimeFactory) : nullptr;
    if (myTsoEventWasServiced || !stamp || !(*stamp <= bound) || !canDeliverImmediately(*stamp, galt)) break;
    std::unique_ptr<DtRtiMsg> message(myMsgQueue->removeNextTsoMsg());
    out = *stamp;
    deliver(*message);
  }
  if (myRetired) return;
  if (myTsoEventWasServiced) {
    TempTime event(*this);
    *event = out;
    checkMsgQueue(*event);
    myEventWasDelivered = true;
    setEventTime(*event);
  } else {
    out = bound;
  }
}

// ---- the checks of the three kinds of request ----------------------------------------------------------------

void DtTimeMgr::checkTimeAdvanceRequest() {
  dtTimeDebugLine("{   DtTimeMgr::checkTimeAdvanceRequest\n");
  if (startDeferredSave()) return;
  checkMsgQueue(myTimeFactory->initial());
  if (myRetired) return;
  TempTime target(*this);
  *target = requestedTime();
  if (holdGrantForSave(*target, true)) return;
  if (canGrantImmediately(*target)) {
    if (myTimeConstrained) checkMsgQueue(*target);
    if (myRetired) return;
    invokeGrant(*target);
  } else {
    checkMsgQueue(galt());
    setQueueBound(*target);
  }
  dtTimeDebugLine("}\n");
}

void DtTimeMgr::checkNextEventRequest() {
  if (QORRti::DtDebug.okToPrint()) {
    std::string const requested = fedTimeString(requestedTime());
    std::string const event = fedTimeString(eventTime());
    std::string const bound = fedTimeString(galt());
    std::string const epsilon = fedIntervalString(myTimeFactory->epsilon());
    QORRti::DtDebug(
        "{   DtTimeMgr::checkNextEventRequest req: %c cycle: %lu  waiting: %c req: %s event: %s galt: %s "
        "epsilon: %s cangrant: %c\n",
        myRequestingNextEvent ? 'T' : 'F', myNerCycle, myEventWasDelivered ? 'F' : 'T', requested.c_str(),
        event.c_str(), bound.c_str(), epsilon.c_str(), canGrantImmediately(eventTime()) ? 'T' : 'F');
  }
  if (startDeferredSave()) return;
  bool const deliveredBefore = myEventWasDelivered;
  // A constrained federate's time-stamped messages wait for the delivery step below, also those at its own
  // time: taken here, they would not count as the request's first event, and the request would go on to the
  // next time stamp.
  if (myTimeConstrained)
    deliverReceiveOrdered();
  else
    checkMsgQueue(myTimeFactory->initial());
  if (myRetired) return;
  myInterruptedNextEvent = false;
  TempTime target(*this);
  if (!myTimeConstrained) {
    *target = requestedTime();
  } else {
    TempTime limit(*this);
    *limit = myEventWasDelivered ? eventTime() : requestedTime();
    // Whether the save time has come is asked of the request's own bound: asked of the save time itself, an
    // "available" request would be granted that time again and again and the save would never start. Past it,
    // the delivery stops there (an epsilon beyond while time is available), so the hold below catches it.
    if (timeForSave(*limit)) {
      *limit = *saveStopTime();
      if (timeAvailable()) addInterval(*limit, myTimeFactory->epsilon());
    }
    processNextTsoEvents(*limit, *target, galt());
    if (myRetired) return;
  }
  // A next-event request tells the executive nothing of its time until it is granted: held at the save, it
  // sends its candidate as a flush does, or the federation's bound, and with it the save, would wait on it.
  if (holdGrantForSave(*target, false, true)) return;
  if (canGrantImmediately(*target, galt())) {
    if (time() <= *target) {
      if (myModifyingLookahead) reduceLookahead(*target);
      sendTimeAdvanceRequestMsg(*target, workingLookahead());
      myNeraRemovedLookaheadAdjustment = false;
    } else if (myNeraRemovedLookaheadAdjustment) {
      if (!lookahead().isZero()) {
        myNeraRemovedLookaheadAdjustment = false;
      } else {
        adjustZeroLookahead(true);
      }
    }
    invokeGrant(*target);
  } else if (!deliveredBefore && myEventWasDelivered) {
    sendTimeAdvanceRequestMsg(*target, workingLookahead());
    setQueueBound(*target);
    followArrivalDelivery();
  }
  dtTimeDebugLine("}\n");
}

void DtTimeMgr::flushMsgQueue(QORApi::LogicalTime const& time) {
  if (startDeferredSave()) return;
  // While the executive holds the constrained federates GALT does not count yet (a regulator is being let in
  // below it): only receive-ordered messages go, and the resume's check grants.
  if (myPendingConstrainedSync && myTimeConstrained) {
    checkMsgQueue(myTimeFactory->initial());
    return;
  }
  // The smallest of the requested time, GALT and the first delivered event's time: never beyond the request.
  TempTime grant(*this);
  *grant = canGrantImmediately(time) ? time : galt();
  if (holdGrantForSave(*grant, false, true)) return;
  TempTime event(*this);
  *event = myTimeFactory->initial();
  TempTime final(*this);
  final->setFinal();
  if (checkMsgQueue(*final, *event) && *event < *grant) *grant = *event;
  if (myRetired) return;
  if (this->time() < *grant) {
    if (myModifyingLookahead) reduceLookahead(*grant);
    sendTimeAdvanceRequestMsg(*grant, workingLookahead());
  }
  invokeGrant(*grant);
}

// ---- the next-event bound ----------------------------------------------------------------------------------

void DtTimeMgr::sendNerMessage() {
  dtTimeDebugLine("{   DtTimeMgr::sendNerMessage\n");
  if (!myTimeRegulating && !myRegulationHeld) {
    dtTimeDebugLine("}\n");
    return;
  }
  TempTime lower(*this);
  *lower = eventTime();
  // What the federate sent at or below its own time can no longer be retracted and bounds nothing: the event time
  // may lag behind the time after a grant that delivered no event, and such a send would hold the federate's
  // next-event bound, and with it its own next grant, at its time for good.
  bool includeLower = true;
  if (!(time() < *lower)) {
    *lower = time();
    includeLower = false;
  }
  bool const waiting = myRequestingNextEvent && !myEventWasDelivered;
  TempTime upper(*this);
  // A regulator held at its start has promised nothing below it.
  if (myRegulationHeld) {
    *upper = *myRegulationStart;
  } else if (myRequestingTimeAdvance) {
    *upper = requestedTime();
  } else if (!myRequestingNextEvent) {
    *upper = time();
  } else if (myEventWasDelivered) {
    *upper = eventTime();
  } else {
    *upper = requestedTime();
    // An event already queued below the requested time, held back only by GALT, is where the request stops: once
    // granted there the federate may send from its time stamp on, not from the requested time.
    if (myTimeConstrained) {
      DtRtiMsg const* next = myMsgQueue->peekNextTsoMsg();
      QORApi::LogicalTime const* stamp = next ? next->time(myTimeFactory) : nullptr;
      if (stamp && *stamp < *upper) *upper = *stamp;
    }
  }
  addInterval(*upper, workingLookahead());
  DtRetractInfo const* earliest = myRetractList ? myRetractList->minRetraction(*lower, *upper, includeLower, false) : nullptr;
  if (QORRti::DtDebug.okToPrint()) {
    std::string const low = fedTimeString(*lower);
    std::string const high = fedTimeString(*upper);
    QORRti::DtString times;
    QORRti::DtDebug("lower: %s upper: %s times: %s \n", low.c_str(), high.c_str(),
                    retractionTimesToString(myRetractList.get(), times).c_str());
  }
  if (earliest) {
    dtTimeDebugLine("found retract entry\n");
    sendNextEventRequestMsg(*earliest->time(), myTimeFactory->epsilon(), waiting, timeAvailable(), myNerCycle);
  } else {
    dtTimeDebugLine("no retract entry\n");
    sendNextEventRequestMsg(*upper, myTimeFactory->zero(), waiting, timeAvailable(), myNerCycle);
  }
  dtTimeDebugLine("}\n");
}

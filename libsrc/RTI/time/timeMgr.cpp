#include "timeMgr.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <cassert>

#include "DtToWString.h"
#include "connectMgr.h"
#if defined(QOR_LRC_1516)
#include "fedAmbCallbackQueue1516.h"
#else
#include "fedAmbCallbackQueue1516e.h"
#endif
#include "fedTimeFactory.h"
#if defined(QOR_LRC_13)
#include "fedTimeFactory13.h"
#endif
#include "fedWrapChain.h"
#include "fomClassMgr.h"
#include "managerHost.h"
#include "retractList.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "timeOrderedObjects.h"
#include "tsoFedAmb.h"

DtTimeMgr::Creator DtTimeMgr::theCreator = nullptr;

namespace {

QORRti::DtString tempString;
char const* const fedPosInfinity = "positiveInfinity";

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

}  // namespace

char const* fedTimeString(QORApi::LogicalTime const& time) {
  if (time.isFinal()) {
    tempString = fedPosInfinity;
  } else {
    tempString = QORRti::DtToString(time.toString()).c_str();
  }
  return tempString.c_str();
}

char const* fedIntervalString(QORApi::LogicalTimeInterval const& interval) {
#if defined(QOR_LRC_13)
  // Times and lookaheads share one type in this build, so a lookahead can be infinite as well.
  if (const_cast<RTI::FedTime&>(DtFedTimeOf13(interval)).isPositiveInfinity()) {
    tempString = fedPosInfinity;
    return tempString.c_str();
  }
#endif
  tempString = QORRti::DtToString(interval.toString()).c_str();
  return tempString.c_str();
}

QORRti::DtString& retractionTimesToString(DtRetractInfoList const* list, QORRti::DtString& out) {
  if (!list || list->empty()) {
    out = "empty";
    return out;
  }
  std::string text;
  for (DtRetractInfo const* record : *list) {
    text += fedTimeString(*record->time());
    text += ", ";
  }
  out = text.c_str();
  return out;
}

void DtTimeMgr::addInterval(QORApi::LogicalTime& time, QORApi::LogicalTimeInterval const& interval) {
  if (time.isFinal()) return;
  try {
    time += interval;
  } catch (QORApi::IllegalTimeArithmetic const&) {
    time.setFinal();
  }
}

DtTimeMgr* DtTimeMgr::create(DtManagerHost* manager) {
  if (theCreator) return theCreator(manager);
  return new DtTimeMgr(manager);
}

void DtTimeMgr::setCreatorFunction(Creator creator) {
  if (creator != &DtTimeMgr::create) theCreator = creator;
}

// ---- construction ------------------------------------------------------------------------------------------

DtTimeMgr::DtTimeMgr(DtManagerHost* manager) : myFederateMgr(manager), myTimeFactory(nullptr) {
  assert(myFederateMgr != nullptr && "myFederateMgr");
  DtConnectionMgr* connection = connectMgr();
  if (!connection) throw QORRti::DtException("the time manager needs a connection manager");
  myTimeFactory = connection->logicalTimeFactory(0);
  if (!myTimeFactory) throw QORRti::DtException("the time manager needs the federation's logical time factory");

  DtFomClassMgr* model = fom();
  if (model && model->delaySubscriptionEvaluation()) {
    myMsgQueue = std::make_unique<DtRtiMsgQueue>(myTimeFactory, nullptr, nullptr);
  } else {
    myMsgQueue =
        std::make_unique<DtRtiMsgQueue>(myTimeFactory, myFederateMgr->timeOrderedObjects(), myFederateMgr->interMgr());
  }
  DtRIDParameters* rid = params();
  if (!rid || rid->nextEventRequestAndRetractServiceEnabled())
    myRetractList = std::make_unique<DtRetractInfoList>(myTimeFactory);

  for (auto* time : {&myLits, &myLots, &myGalt, &myFederationLbts, &myFederateTime, &myRequestedTime, &myEventTime,
                     &myPendingGrantTime, &mySaveTime, &myRegulationStart})
    *time = myTimeFactory->makeInitial();
  myLits->setFinal();
  myGalt->setFinal();
  myFederationLbts->setFinal();
#if defined(QOR_LRC_13)
  // The executive keeps an HLA 1.3 federation's times as doubles and says "no bound" with its final time, the
  // largest finite double (big-endian on the wire); the federate's own time library may read that as a plain
  // time, its positive infinity being another value. A library that cannot read it leaves this empty.
  try {
    unsigned char noBound[8] = {0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    myExecutiveFinal = myTimeFactory->decode(noBound, sizeof noBound);
  } catch (...) {
    myExecutiveFinal.reset();
  }
#endif
  for (auto* interval : {&myLookahead, &myRequestedLookahead, &myWorkingLookahead})
    *interval = myTimeFactory->makeZero();

  myMsgQueue->setTimestamp(lits());
  myMsgQueue->setLookahead(workingLookahead());
  connection->setMsgQueue(myMsgQueue.get());
  connection->setRetractList(myRetractList.get());
  myTsoWrapper = new DtTsoEventFedAmb(this);
  connection->addFedAmbWrapper(theTsoEventFedAmbName, myTsoWrapper);
  registerHandlers(true);
}

void DtTimeMgr::retire() {
  if (myRetired) return;
  myRetired = true;
  DtConnectionMgr* connection = connectMgr();
  if (!connection) return;
  registerHandlers(false);
  myRetiredWrapper.reset(connection->removeFedAmbWrapper(theTsoEventFedAmbName));
  if (connection->msgQueue() == myMsgQueue.get()) connection->setMsgQueue(nullptr);
  if (connection->retractList() == myRetractList.get()) connection->setRetractList(nullptr);
}

// The factory may already be gone when a retired manager is deleted: nothing here makes a time.
DtTimeMgr::~DtTimeMgr() {
  retire();
  myRetiredWrapper.reset();
  if (myMsgQueue) myMsgQueue->deleteAll();
  myRetractList.reset();
  myMsgQueue.reset();
  destroyTempTimePool();
}

// Every kind the time manager takes in: the message class, its handler and the member it calls.
#define DT_TIME_HANDLERS(X)                                                        \
  X(DtRegulationEnabledMsg, regulationEnabledHandler, processRegulationEnabled)    \
  X(DtConstrainedEnabledMsg, constrainedEnabledHandler, processConstrainedEnabled) \
  X(DtLbtsMsg, lbtsHandler, processLbts)                                           \
  X(DtNerLbtsMsg, nerLbtsHandler, processNerLbts)                                  \
  X(DtSyncConstrainedMsg, syncConstrainedHandler, processSyncConstrained)          \
  X(DtResumeConstrainedMsg, resumeConstrainedHandler, processResumeConstrained)    \
  X(DtRetractMsg, retractHandler, processRetract)                                  \
  X(DtSaveTimeMsg, saveTimeHandler, processSaveTime, false)                        \
  X(DtSaveInitiateConstrainedMsg, saveInitiateConstrainedHandler, processSaveInitiateConstrained)

void DtTimeMgr::registerHandlers(bool add) {
  DtConnectionMgr* c = connectMgr();
#define DT_ADD_HANDLER(Msg, handler, member, ...) Msg::addCallback(c, &handler, this, ##__VA_ARGS__);
#define DT_REMOVE_HANDLER(Msg, handler, member, ...) Msg::removeCallback(c, &handler, this, ##__VA_ARGS__);
  if (add) {
    DT_TIME_HANDLERS(DT_ADD_HANDLER)
  } else {
    DT_TIME_HANDLERS(DT_REMOVE_HANDLER)
  }
#undef DT_ADD_HANDLER
#undef DT_REMOVE_HANDLER
}

// A handler may still be called in the dispatch that retired the manager.
#define DT_DEFINE_HANDLER(Msg, handler, member, ...)        \
  void DtTimeMgr::handler(Msg const& message, void* self) { \
    auto* manager = static_cast<DtTimeMgr*>(self);          \
    if (manager->myRetired) return;                         \
    Active active(*manager);                                \
    manager->member(message);                               \
  }
DT_TIME_HANDLERS(DT_DEFINE_HANDLER)
#undef DT_DEFINE_HANDLER
#undef DT_TIME_HANDLERS

// ---- accessors ---------------------------------------------------------------------------------------------

DtConnectionMgr* DtTimeMgr::connectMgr() const { return myFederateMgr->connectMgr(); }

DtRIDParameters* DtTimeMgr::params() const {
  DtConnectionMgr* connection = connectMgr();
  return connection ? connection->params() : nullptr;
}

DtFomClassMgr* DtTimeMgr::fom() const { return myFederateMgr->fom(); }

void DtTimeMgr::setTime(QORApi::LogicalTime const& time) {
  *myFederateTime = time;
  *myLots = time;
  addInterval(*myLots, workingLookahead());
  if (time < federationLbts()) {
    *myEventTime = time;
  } else {
    *myEventTime = federationLbts();
  }
  if (myRetractList) myRetractList->deleteAll(eventTime());
  myMsgQueue->setTimestamp(time);
}

void DtTimeMgr::setGalt(QORApi::LogicalTime const& time) { *myGalt = time; }

void DtTimeMgr::setPendingGrant(QORApi::LogicalTime const& time) {
  *myPendingGrantTime = time;
  myPendingGrant = true;
}

void DtTimeMgr::setTimeAdvancing(bool on) {
  myAdvancingTime = on;
  myMsgQueue->setTimeAdvancing(on);
  followArrivalDelivery();
}

// A next-event request takes its first event out of the queue itself: one handed to the federate on arrival
// would not stop the request, which would go on to the next time stamp. Once the event is chosen, what arrives
// up to its time may go at once.
void DtTimeMgr::followArrivalDelivery() {
  myMsgQueue->setDeliverOnArrival(!(myAdvancingTime && myRequestingNextEvent && !myEventWasDelivered));
}

bool DtTimeMgr::timeAvailable() const { return myTimeAvailableState == 1 || myTimeAvailableState == 5; }

void DtTimeMgr::setTimeAvailableState(unsigned int state) {
  myTimeAvailableState = state;
  myMsgQueue->setTimeAvailable(state != 0 && state != 2);
}

std::unique_ptr<QORApi::LogicalTime> DtTimeMgr::getTempTime() {
  if (myTempTimePool.empty()) return myTimeFactory->makeInitial();
  std::unique_ptr<QORApi::LogicalTime> time = std::move(myTempTimePool.back());
  myTempTimePool.pop_back();
  return time;
}

void DtTimeMgr::putTempTime(std::unique_ptr<QORApi::LogicalTime> time) {
  if (time) myTempTimePool.push_back(std::move(time));
}

QORApi::FederateAmbassador* DtTimeMgr::callbackEntry(char const* callback) {
  QORApi::FederateAmbassador* entry = connectMgr()->fedAmb();
  if (!entry)
    QORRti::DtWarn("The %s callback could not be delivered: the federate has no ambassador in the callback chain\n",
                   callback);
  return entry;
}

bool DtTimeMgr::queueMsg(DtRtiMsg const& message) { return myMsgQueue->queueMsg(message); }

// GALT alone would hand the federate, on arrival, messages later than the time it asked for, before its grant.
void DtTimeMgr::setQueueBound(QORApi::LogicalTime const& limit) {
  QORApi::LogicalTime const& most = myPendingConstrainedSync ? time() : limit;
  myMsgQueue->setGalt(galt() < most ? galt() : most);
}

// ---- regulation and constraint -----------------------------------------------------------------------------

void DtTimeMgr::enableTimeRegulation(QORApi::LogicalTimeInterval const& lookahead) {
  // Enabled by the receive thread but not yet reported, it is still pending for the federate.
  if (myTimeRegulating && myRegulationInFlight == 0) throw QORApi::TimeRegulationAlreadyEnabled(L"");
  if (regulationPendingForFederate()) throw QORApi::RequestForTimeRegulationPending(L"");
  if (advancingForFederate()) throw QORApi::InTimeAdvancingState(L"");
  checkLookahead(lookahead);
  setLookahead(lookahead);
  myEnableTimeRegulationPending = true;
  sendEnableTimeRegulationMsg(requestedTime(), workingLookahead());
}

#if defined(QOR_LRC_13)
void DtTimeMgr::enableTimeRegulation(QORApi::LogicalTime const& start, QORApi::LogicalTimeInterval const& lookahead) {
  if (myTimeRegulating) throw QORApi::TimeRegulationAlreadyEnabled(L"");
  if (regulationPendingForFederate()) throw QORApi::RequestForTimeRegulationPending(L"");
  if (advancingForFederate()) throw QORApi::InTimeAdvancingState(L"");
  // The time library reports a lookahead it cannot compare as a bad time; to the federate it is a bad lookahead.
  // Its other exceptions reach the federate as they are.
  try {
    checkLookahead(lookahead);
  } catch (RTI::InvalidFederationTime const&) {
    throwForeignLookahead();
  }
  if (start < time() || (myTimeConstrained && !(start == time()))) throw QORApi::InvalidLogicalTime(L"");
  // The request carries the requested time, which the executive answers with.
  setRequestedTime(start);
  enableTimeRegulation(lookahead);
}
#endif

// The executive starts a new regulator where its first messages reach no constrained federate below a time that
// federate may already have been granted, which may lie beyond this federate's own GALT. A constrained federate
// may not pass its GALT: messages below that start are still to come to it. So it waits at its time, regulating
// for the executive (its next-event answers promise the start plus lookahead), until GALT reaches the start;
// then it takes every message up to the start and hears that it regulates. While it waits, its enabling stays
// pending for the federate, which neither advances nor sends time-stamped messages meanwhile.
void DtTimeMgr::processRegulationEnabled(DtRegulationEnabledMsg const& message) {
  if (message.requestingFederate() != connectMgr()->fedHandle() || !myEnableTimeRegulationPending || myRegulationHeld)
    return;
  QORApi::LogicalTime const* time = wireTime(decoded([&] { return message.time(myTimeFactory); }), message, "time");
  if (!time) return;
  if (myTimeConstrained && this->time() < *time) {
    *myRegulationStart = *time;
    myRegulationHeld = true;
    checkHeldRegulation();
    // A save initiated meanwhile waited for a request the federate cannot make before it regulates.
    if (myRegulationHeld) startDeferredSave();
    return;
  }
  completeRegulation(*time);
}

// Not during a save or restore: the federate saves, or is restored into, the wait itself.
void DtTimeMgr::checkHeldRegulation() {
  if (!myRegulationHeld || myRetired || myFederateMgr->saveInitiated() || myFederateMgr->restoreBegun()) return;
  if (myTimeConstrained && (myPendingConstrainedSync || !(*myRegulationStart <= galt()))) return;
  TempTime start(*this);
  *start = *myRegulationStart;
  myRegulationHeld = false;
  completeRegulation(*start);
}

void DtTimeMgr::completeRegulation(QORApi::LogicalTime const& time) {
  myEnableTimeRegulationPending = false;
  myTimeRegulating = true;
  // Up to the start every message is due before the federate hears it: below it they would be past.
  if (myTimeConstrained && this->time() < time) checkMsgQueue(time);
  if (myRetired) return;
  advanceTime(time);
  myMsgQueue->setTimeRegulating(true);
  checkMsgQueue(this->time());
  if (myRetired) return;
  if (capturingQueue()) ++myRegulationInFlight;
  if (QORApi::FederateAmbassador* entry = callbackEntry("timeRegulationEnabled"))
    entry->timeRegulationEnabled(this->time());
}

void DtTimeMgr::disableTimeRegulation() {
  if (!myTimeRegulating) throw QORApi::TimeRegulationIsNotEnabled(L"");
  sendDisableMsg(DtTimeRegulationService);
  myTimeRegulating = false;
  myMsgQueue->setTimeRegulating(false);
  DtTimeOrderedObjects* objects = myFederateMgr->timeOrderedObjects();
  if (objects) objects->checkPendingTsoRemoveObject();
}

void DtTimeMgr::enableTimeConstrained() {
  if (myTimeConstrained && myConstrainedInFlight == 0) throw QORApi::TimeConstrainedAlreadyEnabled(L"");
  if (constrainedPendingForFederate()) throw QORApi::RequestForTimeConstrainedPending(L"");
  if (advancingForFederate()) throw QORApi::InTimeAdvancingState(L"");
  myEnableTimeConstrainedPending = true;
  sendEnableTimeConstrainedMsg(time(), workingLookahead());
}

void DtTimeMgr::processConstrainedEnabled(DtConstrainedEnabledMsg const& message) {
  if (message.requestingFederate() != connectMgr()->fedHandle() || !myEnableTimeConstrainedPending) return;
  QORApi::LogicalTime const* time = wireTime(decoded([&] { return message.time(myTimeFactory); }), message, "time");
  QORApi::LogicalTime const* bound = wireTime(decoded([&] { return message.lbts(myTimeFactory); }), message, "bound");
  if (!time || !bound) return;
  myEnableTimeConstrainedPending = false;
  myTimeConstrained = true;
  setLits(*bound);
  setGalt(*bound);
  setFederationLbts(galt());
  advanceTime(*time);
  myMsgQueue->setTimestamp(this->time());
  // The queue hands a message at once to an advancing federate when it is below the queue's bound: that bound
  // is never one left from before the federate was constrained (no bound at all after a restore of an
  // unconstrained federate), which would let later messages pass in arrival order, nor beyond the federate's own
  // time, for the first request may ask for less than GALT, and without any regulating federate the first bound
  // to come may be lower than the final time.
  setQueueBound(this->time());
  myMsgQueue->setTimeConstrained(true);
  checkMsgQueue(this->time());
  if (myRetired) return;
  if (capturingQueue()) ++myConstrainedInFlight;
  if (QORApi::FederateAmbassador* entry = callbackEntry("timeConstrainedEnabled"))
    entry->timeConstrainedEnabled(this->time());
}

void DtTimeMgr::disableTimeConstrained() {
  if (!myTimeConstrained) throw QORApi::TimeConstrainedIsNotEnabled(L"");
  sendDisableMsg(DtTimeConstraintService);
  myTimeConstrained = false;
  myMsgQueue->setTimeConstrained(false);
  checkDue();
  myGalt->setFinal();
  myFederationLbts->setFinal();
  Active active(*this);
  checkMsgQueue(time());
}

void DtTimeMgr::enableAsynchronousDelivery() {
  if (myMsgQueue->asynchronous()) throw QORApi::AsynchronousDeliveryAlreadyEnabled(L"");
  myMsgQueue->setAsynchronous(true);
  Active active(*this);
  checkMsgQueue(*myFederateTime);
}

void DtTimeMgr::disableAsynchronousDelivery() {
  if (!myMsgQueue->asynchronous()) throw QORApi::AsynchronousDeliveryAlreadyDisabled(L"");
  myMsgQueue->setAsynchronous(false);
}

// ---- queries -----------------------------------------------------------------------------------------------

bool DtTimeMgr::queryLBTS(QORApi::LogicalTime& time, bool) {
  time = galt();
  return galtIsValid();
}

bool DtTimeMgr::queryFederateTime(QORApi::LogicalTime& time, bool) {
  time = this->time();
  return myTimeRegulating || myTimeConstrained;
}

bool DtTimeMgr::queryMinNextEventTime(QORApi::LogicalTime& time, bool) {
  DtRtiMsg const* next = myMsgQueue->peekNextTsoMsg();
  QORApi::LogicalTime const* stamp = nullptr;
  if (next) {
    try {
      stamp = next->time(myTimeFactory);
    } catch (QORApi::Exception const&) {
      stamp = nullptr;
    }
  }
  if (stamp && *stamp < lits()) {
    time = *stamp;
  } else {
    time = lits();
  }
  return galtIsValid() || next != nullptr;
}

// ---- sending -----------------------------------------------------------------------------------------------

// Time messages always travel reliably: a lost request or answer would stall the federation, so the
// setting for other internal messages does not apply to them.
void DtTimeMgr::sendTimeMsg(DtRtiMsg* message) {
  if (!message) return;
  connectMgr()->sendStampedAndDelete(message, QORRti::DtReliable, anyAddr());
}

void DtTimeMgr::fillTimeLookahead(DtRtiMsg& message, QORApi::LogicalTime const& time,
                                  QORApi::LogicalTimeInterval const& lookahead, bool waiting, bool available,
                                  unsigned long cycle) {
  auto& body = static_cast<DtTimeLookaheadMsg&>(message);
  body.setTime(time);
  body.setLookahead(lookahead);
  body.setWaitingForEvent(waiting ? 1 : 0);
  body.setTimeAvailable(available ? 1 : 0);
  body.setNerCycle(cycle & 0xFFFFFFFFul);
}

void DtTimeMgr::sendEnableTimeRegulationMsg(QORApi::LogicalTime const& time,
                                            QORApi::LogicalTimeInterval const& lookahead) {
  DtRtiMsg* message = connectMgr()->create(DtEnableRegulationMsgKind);
  if (!message) return;
  fillTimeLookahead(*message, time, lookahead, false, false, 0);
  sendTimeMsg(message);
}

// The time-available state travels in the message's own time-available field, as in the next-event
// request, which is where the executive reads it.
void DtTimeMgr::sendEnableTimeConstrainedMsg(QORApi::LogicalTime const& time,
                                             QORApi::LogicalTimeInterval const& lookahead) {
  DtRtiMsg* message = connectMgr()->create(DtEnableConstrainedMsgKind);
  if (!message) return;
  fillTimeLookahead(*message, time, lookahead, false, timeAvailable(), 0);
  sendTimeMsg(message);
}

void DtTimeMgr::sendTimeAdvanceRequestMsg(QORApi::LogicalTime const& time,
                                          QORApi::LogicalTimeInterval const& lookahead) {
  if (!myTimeRegulating && !myTimeConstrained) return;
  DtRtiMsg* message = connectMgr()->create(DtTimeAdvanceRequestMsgKind);
  if (!message) return;
  fillTimeLookahead(*message, time, lookahead, false, timeAvailable(), myNerCycle);
  sendTimeMsg(message);
}

void DtTimeMgr::sendNextEventRequestMsg(QORApi::LogicalTime const& time, QORApi::LogicalTimeInterval const& lookahead,
                                        bool waiting, bool available, unsigned long cycle) {
  if (!myTimeRegulating && !myTimeConstrained) return;
  DtRtiMsg* message = connectMgr()->create(DtNextEventRequestMsgKind);
  if (!message) return;
  fillTimeLookahead(*message, time, lookahead, waiting, available, cycle);
  sendTimeMsg(message);
}

void DtTimeMgr::sendConstrainedSyncMsg(QORApi::LogicalTime const& time, QORApi::LogicalTimeInterval const& lookahead) {
  if (!myTimeRegulating && !myTimeConstrained) return;
  DtRtiMsg* message = connectMgr()->create(DtConstrainedSyncMsgKind);
  if (!message) return;
  fillTimeLookahead(*message, time, lookahead, false, false, 0);
  sendTimeMsg(message);
}

void DtTimeMgr::sendDisableMsg(DtTimeServiceType type) {
  auto* message = static_cast<DtDisableMsg*>(connectMgr()->create(DtDisableMsgKind));
  if (!message) return;
  message->setServiceType(type);
  sendTimeMsg(message);
}

void DtTimeMgr::sendRetractMsg(unsigned long serial) {
  auto* message = static_cast<DtRetractMsg*>(connectMgr()->create(DtRetractMsgKind));
  if (!message) return;
  message->setSerialNumber(serial);
  sendTimeMsg(message);
}

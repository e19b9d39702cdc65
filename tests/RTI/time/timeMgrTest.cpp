// The time manager on its own: regulation and constraint handshakes, the request checks and their errors,
// the grant rules, time-stamp-ordered delivery, lookahead and the send bounds.
#include <RTI/Exception.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "exceptionText.h"
#include "fedAmbCallback1516e.h"
#include "fedAmbCallbackQueue1516e.h"
#include "retractList.h"
#include "timeTestUtil.h"

using namespace timetest;

namespace {

using Lines = std::vector<std::wstring>;

// Adds nothing to the fixture and serves to name the suite. These tests run with the fixture's
// default float time, and IntegerTimeTest below is the variant for integer time.
class TimeMgrTest : public TimeFixture {};

}  // namespace

// ---- regulation and constraint ---------------------------------------------------------------------------------

TEST_F(TimeMgrTest, RegulationIsPendingUntilTheExecutiveAnswersThisFederate) {
  // The request only goes out here. `isTimeRegulating` changes when the executive's answer for
  // this federate is processed, and in between the pending flag is set.
  tm->enableTimeRegulation(L(2));
  ASSERT_EQ((std::vector<std::string>{"0/2"}), sentTimes(DtEnableRegulationMsgKind)) << "the last requested time";
  EXPECT_TRUE(tm->enableTimeRegulationPending());
  regulationEnabled(7, theOther);
  EXPECT_FALSE(tm->isTimeRegulating()) << "an answer for another federate is ignored";
  regulationEnabled(7);
  EXPECT_TRUE(tm->isTimeRegulating());
  EXPECT_FALSE(tm->enableTimeRegulationPending());
  // The answer's time 7 is later than the federate's 0, so it becomes the federate's time, and
  // LOTS follows as 7 + 2 = 9.
  EXPECT_EQ(7.0, value(tm->time()));
  EXPECT_EQ(9.0, value(tm->lots()));
  EXPECT_EQ((Lines{L"regulation 7"}), federate.lines);
  regulationEnabled(9);
  EXPECT_EQ(7.0, value(tm->time())) << "an answer with no request pending is ignored";
}

TEST_F(TimeMgrTest, AnEarlierRegulationTimeLeavesTimeAndLotsAlone) {
  tm->timeAdvanceRequest(T(10));
  tm->postTick();
  // The request carries the time already reached, 10, with lookahead 1.
  tm->enableTimeRegulation(L(1));
  EXPECT_EQ((std::vector<std::string>{"10/1"}), sentTimes(DtEnableRegulationMsgKind));
  // Taking over the answer's time 4 would move the federate back from 10. Time therefore stays at
  // 10, LOTS is 10 + 1 = 11, and the federate is told 10.
  regulationEnabled(4);
  EXPECT_EQ(10.0, value(tm->time()));
  EXPECT_EQ(11.0, value(tm->lots()));
  EXPECT_EQ((Lines{L"grant 10", L"regulation 10"}), federate.lines);
}

TEST_F(TimeMgrTest, ConstraintTakesTheBoundAndTimeOfTheAnswer) {
  tm->enableTimeConstrained();
  EXPECT_EQ(1u, connection.sentOf<DtRtiMsg>(DtEnableConstrainedMsgKind).size());
  // The answer brings two times: the federate's own, 3, and the bound, 8.
  constrainedEnabled(3, T(8));
  EXPECT_TRUE(tm->isTimeConstrained());
  EXPECT_EQ(8.0, value(tm->galt()));
  EXPECT_EQ(8.0, value(tm->lits()));
  EXPECT_EQ(3.0, value(tm->time()));
  EXPECT_EQ((Lines{L"constrained 3"}), federate.lines);
  rti1516e::HLAfloat64Time galt;
  EXPECT_FALSE(tm->queryLBTS(galt, true)) << "the answer sets GALT but not its validity";
  EXPECT_EQ(8.0, value(galt));
}

TEST_F(TimeMgrTest, DisablingSendsTheServiceAndClearsTheBounds) {
  regulateAndConstrain(1, T(5));
  tm->timeAdvanceRequest(T(20));
  tm->postTick();
  EXPECT_TRUE(federate.lines.empty()) << "GALT 5 holds the request back";
  tm->disableTimeConstrained();
  // Without constraint there is no bound. GALT becomes the final time, which lies above every
  // request.
  EXPECT_TRUE(tm->galt().isFinal());
  tm->postTick();
  EXPECT_EQ((Lines{L"grant 20"}), federate.lines) << "checked again at once, without waiting for a bound";
  tm->disableTimeRegulation();
  auto disables = connection.sentOf<DtDisableMsg>(DtDisableMsgKind);
  ASSERT_EQ(2u, disables.size());
  // The two messages differ by service type: 1 for constraint, which was disabled first, and 0 for
  // regulation.
  EXPECT_EQ(1u, disables[0]->serviceType());
  EXPECT_EQ(0u, disables[1]->serviceType());
}

// Time messages go reliably whatever the internal transport of other messages is.
TEST_F(TimeMgrTest, EveryTimeMessageTravelsReliably) {
  // The connection's own default is best effort here, so a reliable time message shows that the
  // time manager chose the transport itself.
  EXPECT_EQ(QORRti::DtBestEffort, connection.internalTransportType());
  regulateAndConstrain(1, T(5));
  tm->timeAdvanceRequest(T(2));
  tm->disableTimeRegulation();
  // Without this check the loop below would pass if nothing had been sent at all.
  ASSERT_FALSE(connection.transports.empty());
  for (QORRti::DtTransportType transport : connection.transports) EXPECT_EQ(QORRti::DtReliable, transport);
}

// ---- the errors, each with the standard's empty text -----------------------------------------------------------

TEST_F(TimeMgrTest, EachRefusedRequestNamesItsReasonAndChangesNothing) {
  // One row of the table: `setUp` brings the manager into the state, `call` makes the refused
  // request, and `what` is the exception's name, two spaces and its text. For most errors the text
  // is empty.
  struct Case {
    char const* name;
    std::function<void(TimeMgrTest&)> setUp;
    std::function<void(DtTimeMgr&)> call;
    std::wstring what;
  };
  auto none = [](TimeMgrTest&) {};
  // An answer with time 0 ends the handshake without moving the federate.
  auto regulating = [](TimeMgrTest& t) {
    t.tm->enableTimeRegulation(L(1));
    t.regulationEnabled(0);
  };
  auto constrained = [](TimeMgrTest& t) {
    t.tm->enableTimeConstrained();
    t.constrainedEnabled(0, T(1));
  };
  // No tick, so the request stays open. `atTen` below does tick and ends up idle at time 10.
  auto advancing = [](TimeMgrTest& t) { t.tm->timeAdvanceRequest(T(1)); };
  auto atTen = [](TimeMgrTest& t) {
    t.tm->timeAdvanceRequest(T(10));
    t.tm->postTick();
  };
  // A lookahead of another time library is named as such, with the implementation it must be of.
  std::wstring const FOREIGN =
      L"InvalidLookahead  the lookahead is not a time interval of the federation's time implementation HLAfloat64Time";
  std::vector<Case> const cases = {
      {"regulation pending", [](TimeMgrTest& t) { t.tm->enableTimeRegulation(L(1)); },
       [](DtTimeMgr& m) { m.timeAdvanceRequest(T(1)); }, L"RequestForTimeRegulationPending  "},
      {"constraint pending", [](TimeMgrTest& t) { t.tm->enableTimeConstrained(); },
       [](DtTimeMgr& m) { m.nextEventRequest(T(1)); }, L"RequestForTimeConstrainedPending  "},
      {"advancing", advancing, [](DtTimeMgr& m) { m.flushQueueRequest(T(2)); }, L"InTimeAdvancingState  "},
      {"below the initial time", none, [](DtTimeMgr& m) { m.timeAdvanceRequestAvailable(T(-1)); },
       L"InvalidLogicalTime  "},
      {"passed", atTen, [](DtTimeMgr& m) { m.nextEventRequestAvailable(T(9)); }, L"LogicalTimeAlreadyPassed  "},
      {"regulation twice", regulating, [](DtTimeMgr& m) { m.enableTimeRegulation(L(1)); },
       L"TimeRegulationAlreadyEnabled  "},
      {"regulation while pending", [](TimeMgrTest& t) { t.tm->enableTimeRegulation(L(1)); },
       [](DtTimeMgr& m) { m.enableTimeRegulation(L(1)); }, L"RequestForTimeRegulationPending  "},
      {"regulation while advancing", advancing, [](DtTimeMgr& m) { m.enableTimeRegulation(L(1)); },
       L"InTimeAdvancingState  "},
      {"negative lookahead", none, [](DtTimeMgr& m) { m.enableTimeRegulation(L(-1)); }, L"InvalidLookahead  "},
      {"lookahead of another time", none,
       [](DtTimeMgr& m) { m.enableTimeRegulation(rti1516e::HLAinteger64Interval(1)); }, FOREIGN},
      {"constraint twice", constrained, [](DtTimeMgr& m) { m.enableTimeConstrained(); },
       L"TimeConstrainedAlreadyEnabled  "},
      {"constraint while advancing", advancing, [](DtTimeMgr& m) { m.enableTimeConstrained(); },
       L"InTimeAdvancingState  "},
      {"disable regulation", none, [](DtTimeMgr& m) { m.disableTimeRegulation(); }, L"TimeRegulationIsNotEnabled  "},
      {"disable constraint", none, [](DtTimeMgr& m) { m.disableTimeConstrained(); }, L"TimeConstrainedIsNotEnabled  "},
      {"modify without regulation", none, [](DtTimeMgr& m) { m.modifyLookahead(L(1)); },
       L"TimeRegulationIsNotEnabled  "},
      {"modify while advancing",
       [](TimeMgrTest& t) {
         t.tm->enableTimeRegulation(L(1));
         t.regulationEnabled(0);
         t.tm->timeAdvanceRequest(T(1));
       },
       [](DtTimeMgr& m) { m.modifyLookahead(L(1)); }, L"InTimeAdvancingState  "},
      {"modify negative", regulating, [](DtTimeMgr& m) { m.modifyLookahead(L(-2)); }, L"InvalidLookahead  "},
      {"modify to another time", regulating, [](DtTimeMgr& m) { m.modifyLookahead(rti1516e::HLAinteger64Interval(1)); },
       FOREIGN},
      {"query lookahead", none,
       [](DtTimeMgr& m) {
         // The object passed in is of the right time type, so the only reason left for a refusal
         // is that the federate is not regulating.
         rti1516e::HLAfloat64Interval la;
         m.queryLookahead(la, true);
       },
       L"TimeRegulationIsNotEnabled  "},
      {"asynchronous twice", [](TimeMgrTest& t) { t.tm->enableAsynchronousDelivery(); },
       [](DtTimeMgr& m) { m.enableAsynchronousDelivery(); }, L"AsynchronousDeliveryAlreadyEnabled  "},
      {"synchronous twice", none, [](DtTimeMgr& m) { m.disableAsynchronousDelivery(); },
       L"AsynchronousDeliveryAlreadyDisabled  "},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a new manager, so no state is left over from the row before.
    make();
    c.setUp(*this);
    connection.clearSent();
    // Time and advancing flag are taken after `setUp`, since some rows move the time or leave a
    // request open on purpose.
    double const time = value(tm->time());
    bool const advancing = tm->timeAdvancing();
    // The call must throw exactly the expected error. An order of checks that reported another
    // reason first would fail here too.
    EXPECT_EQ(c.what, whatOf([&] { c.call(*tm); }));
    EXPECT_TRUE(connection.sent.empty()) << "a refused request sends nothing";
    EXPECT_EQ(time, value(tm->time()));
    EXPECT_EQ(advancing, tm->timeAdvancing());
  }
}

// ---- grants ----------------------------------------------------------------------------------------------------

TEST_F(TimeMgrTest, AFederateThatIsNeitherRegulatingNorConstrainedIsGrantedAtTheNextTick) {
  // The five advance services are run one after the other on the same manager. With neither role
  // they should behave alike.
  for (auto request : std::vector<std::function<void(rti1516e::LogicalTime const&)>>{
           [&](rti1516e::LogicalTime const& t) { tm->timeAdvanceRequest(t); },
           [&](rti1516e::LogicalTime const& t) { tm->timeAdvanceRequestAvailable(t); },
           [&](rti1516e::LogicalTime const& t) { tm->nextEventRequest(t); },
           [&](rti1516e::LogicalTime const& t) { tm->nextEventRequestAvailable(t); },
           [&](rti1516e::LogicalTime const& t) { tm->flushQueueRequest(t); }}) {
    // Each request starts from the time the last grant reached: 2.5, 5, 7.5 and so on up to 12.5.
    // A fixed time would soon lie in the federate's past and be refused.
    double const next = value(tm->time()) + 2.5;
    request(T(next));
    EXPECT_TRUE(federate.lines.empty()) << "granted at the tick, not inside the service";
    tm->postTick();
    EXPECT_EQ((Lines{L"grant " + T(next).toString()}), federate.lines);
    EXPECT_FALSE(tm->timeAdvancing());
    federate.lines.clear();
  }
  EXPECT_TRUE(connection.sent.empty()) << "no time messages without regulation or constraint";
}

// A plain request is granted only strictly below GALT, an "available" one also at GALT.
TEST_F(TimeMgrTest, GrantRulesAgainstGalt) {
  // `available` and `nextEvent` together choose one of four services. No messages are queued, so a
  // next-event request follows the same rule against GALT as a time advance.
  struct Case {
    char const* name;
    double request;
    bool available;
    bool nextEvent;
    bool granted;
  };
  for (Case const& c : {Case{"TAR below", 9, false, false, true}, Case{"TAR at", 10, false, false, false},
                        Case{"TARA at", 10, true, false, true}, Case{"TARA above", 11, true, false, false},
                        Case{"NER at", 10, false, true, false}, Case{"NERA at", 10, true, true, true}}) {
    SCOPED_TRACE(c.name);
    make();
    constrain(0);
    // The bound arrives before the request is made, so the tick below is what decides about the
    // grant.
    lbts(10);
    if (c.nextEvent) {
      c.available ? tm->nextEventRequestAvailable(T(c.request)) : tm->nextEventRequest(T(c.request));
    } else {
      c.available ? tm->timeAdvanceRequestAvailable(T(c.request)) : tm->timeAdvanceRequest(T(c.request));
    }
    tm->postTick();
    EXPECT_EQ(c.granted, federate.lines == Lines{L"grant " + T(c.request).toString()}) << federate.lines.size();
    // A refused grant leaves the request open and does not cancel it, so a later bound can still
    // grant it.
    EXPECT_EQ(!c.granted, tm->timeAdvancing());
  }
}

TEST_F(TimeMgrTest, ABoundThatArrivesGrantsTheWaitingRequestInsideItsHandler) {
  regulateAndConstrain(1, T(2));
  tm->timeAdvanceRequest(T(5));
  tm->postTick();
  EXPECT_TRUE(federate.lines.empty());
  EXPECT_EQ((std::vector<std::string>{"5/1"}), sentTimes(DtTimeAdvanceRequestMsgKind));
  // Besides the request itself, "5/1", the executive gets the earliest time this federate may
  // still send for: 5 + 1 = 6.
  EXPECT_EQ((std::vector<std::string>{"6/0"}), sentTimes(DtNextEventRequestMsgKind)) << "time plus lookahead";
  // The bound 6 is strictly above the requested 5, so the waiting request is granted inside the
  // handler, without another tick.
  lbts(6);
  EXPECT_EQ((Lines{L"grant 5"}), federate.lines);
  EXPECT_EQ(6.0, value(tm->lots()));
}

TEST_F(TimeMgrTest, TimeStampedMessagesArriveInTimeOrderAndNeverBelowTheGrantedTime) {
  constrain(0);
  // 8 is the answer for a message taken over by the queue. A message delivered at once answers 0,
  // as the receive-ordered test shows.
  EXPECT_EQ(8, arriveTso(7, 1));
  EXPECT_EQ(8, arriveTso(3, 2));
  EXPECT_EQ(8, arriveTso(5, 3));
  EXPECT_EQ(8, arriveTso(12, 4));
  tm->timeAdvanceRequest(T(10));
  // The bound 11 is above the request for 10, so the messages up to 10 go out sorted, with the
  // grant behind them. The one at 12 stays queued for the next advance.
  lbts(11);
  EXPECT_EQ((Lines{L"event 3", L"event 5", L"event 7", L"grant 10"}), federate.lines);
  federate.lines.clear();
  CaptureNotify warn(QORRti::DtWarn, 1);
  // The federate has already been granted 10. Delivering 9 now would break the promise that the
  // grant gave.
  EXPECT_EQ(8, arriveTso(9, 5)) << "taken, and dropped: it lies before the federate's time";
  EXPECT_TRUE(warn.contains("dropped"));
  tm->timeAdvanceRequest(T(20));
  lbts(30);
  EXPECT_EQ((Lines{L"event 12", L"grant 20"}), federate.lines);
}

TEST_F(TimeMgrTest, ReceiveOrderedMessagesWaitForAnAdvanceAndGoAtOnceDuringOne) {
  constrain(5);
  EXPECT_EQ(8, arriveRo()) << "held while idle";
  tm->timeAdvanceRequest(T(10));
  // Delivering this one at once would let it overtake the message held since the idle phase.
  EXPECT_EQ(8, arriveRo()) << "behind the held one, even during an advance";
  EXPECT_TRUE(federate.lines.empty());
  tm->postTick();
  EXPECT_EQ((Lines{L"receive-order", L"receive-order"}), federate.lines) << "both at the check";
  // The request for 10 is still open because GALT is only 5, and the tick has emptied the queue.
  // There is nothing left to overtake.
  EXPECT_EQ(0, arriveRo()) << "nothing held, during an advance: at once";
  EXPECT_EQ(3u, federate.lines.size());
  make();
  constrain(5);
  // With asynchronous delivery a receive-ordered message does not need an open advance, so it
  // reaches the idle federate.
  tm->enableAsynchronousDelivery();
  EXPECT_EQ(0, arriveRo()) << "with asynchronous delivery: at once";
  EXPECT_EQ((Lines{L"receive-order"}), federate.lines);
}

// The worked case: messages at 5 and 7, GALT 8, next-event request to 9.
TEST_F(TimeMgrTest, NextEventRequestDeliversTheFirstEventAndIsGrantedItsTime) {
  regulateAndConstrain(1, T(8));
  lbts(8);
  arriveTso(5, 1);
  arriveTso(7, 2);
  // The event at 5 is below GALT 8, so it ends the request early: the grant is 5 and not 9.
  // Delivering 7 as well would hand out a message beyond the granted time.
  tm->nextEventRequest(T(9));
  tm->postTick();
  EXPECT_EQ((Lines{L"event 5", L"grant 5"}), federate.lines);
  EXPECT_EQ(5.0, value(tm->time()));
  ASSERT_NE(nullptr, tm->msgQueue()->peekNextTsoMsg());
  EXPECT_EQ(2u, tm->msgQueue()->peekNextTsoMsg()->serialNumber()) << "the message at 7 stays queued";
}

TEST_F(TimeMgrTest, NextEventMessagesWithoutCallbacksAreConsumedAndTheRequestedTimeGranted) {
  constrain(20);
  lbts(20);
  // With this set, the messages cause no callback at the federate, as if they concerned objects it
  // does not know.
  unknownObjects = true;
  arriveTso(5, 1);
  arriveTso(7, 2);
  // A next-event request ends at an event the federate really sees. Both messages, 5 and 7, are
  // used up without a callback, so the search goes on to the requested 9, which is below GALT 20.
  tm->nextEventRequest(T(9));
  tm->postTick();
  EXPECT_EQ((Lines{L"grant 9"}), federate.lines);
  EXPECT_EQ(nullptr, tm->msgQueue()->peekNextTsoMsg());
}

TEST_F(TimeMgrTest, NextEventWaitingForAMessageIsGrantedWhenItArrives) {
  regulateAndConstrain(1, T(4));
  lbts(4);
  // Nothing is queued and GALT is 4, so the request can neither find an event nor reach 9.
  tm->nextEventRequest(T(9));
  tm->postTick();
  EXPECT_TRUE(federate.lines.empty());
  auto ner = connection.sentOf<DtTimeLookaheadMsg>(DtNextEventRequestMsgKind);
  ASSERT_FALSE(ner.empty());
  // The message tells the executive that this federate is waiting for an event. Its time is the
  // request plus lookahead, 9 + 1 = 10.
  EXPECT_EQ(1u, ner.back()->waitingForEvent());
  EXPECT_EQ(10.0, value(*ner.back()->time(&factory)));
  arriveTso(6, 1);
  tm->postTick();
  EXPECT_TRUE(federate.lines.empty()) << "GALT 4 holds the message at 6 back";
  // The bound 7 is above the message at 6, so the event is delivered and the grant takes its time,
  // all inside the handler.
  lbts(7);
  EXPECT_EQ((Lines{L"event 6", L"grant 6"}), federate.lines);
}

TEST_F(TimeMgrTest, FlushDeliversEverythingAndIsGrantedAtTheFirstEvent) {
  constrain(6);
  lbts(6);
  arriveTso(8, 1);
  arriveTso(12, 2);
  arriveRo();
  // A flush delivers messages beyond GALT as well, here 8 and 12 against GALT 6. The grant may not
  // follow them: it is the lowest of the request 20, GALT 6 and the first event 8.
  tm->flushQueueRequest(T(20));
  tm->postTick();
  EXPECT_EQ((Lines{L"receive-order", L"event 8", L"event 12", L"grant 6"}), federate.lines)
      << "the lower of GALT (6) and the first event (8)";
  make();
  constrain(50);
  lbts(50);
  arriveTso(30, 1);
  arriveTso(40, 2);
  // Now the first event, 30, is the lowest of request 35, GALT 50 and event. The message at 40 is
  // delivered although it lies beyond the request.
  tm->flushQueueRequest(T(35));
  tm->postTick();
  EXPECT_EQ((Lines{L"event 30", L"event 40", L"grant 30"}), federate.lines);
}

TEST_F(TimeMgrTest, WhileTheExecutiveHoldsConstrainedFederatesNothingIsGrantedOrDelivered) {
  regulateAndConstrain(1, T(10));
  lbts(10);
  // The executive stops the constrained federates with this message, and each answers it. Until
  // the resume message arrives, the manager neither grants nor delivers.
  auto hold = create<DtSyncConstrainedMsg>(DtSyncConstrainedMsgKind);
  connection.processMsg(*hold);
  EXPECT_TRUE(tm->pendingConstrainedSync());
  EXPECT_EQ(1u, connection.sentOf<DtRtiMsg>(DtConstrainedSyncMsgKind).size());
  arriveTso(2, 1);
  // The message at 2 and the request for 5 are both below GALT 10, so without the hold the tick
  // would deliver the one and grant the other.
  tm->timeAdvanceRequest(T(5));
  tm->postTick();
  EXPECT_TRUE(federate.lines.empty());
  auto resume = create<DtResumeConstrainedMsg>(DtResumeConstrainedMsgKind);
  // The resume message carries the bound that applies from now on. Processing it also checks the
  // open request, so no tick is needed.
  resume->setTime(T(10));
  resume->setLagLbts(finalTime());
  connection.processMsg(*resume);
  EXPECT_EQ((Lines{L"event 2", L"grant 5"}), federate.lines);
}

TEST_F(TimeMgrTest, ARegulatingFederateThatIsNotConstrainedAnswersTheHoldAndIsNotHeld) {
  tm->enableTimeRegulation(L(1));
  regulationEnabled(0);
  connection.clearSent();
  auto hold = create<DtSyncConstrainedMsg>(DtSyncConstrainedMsgKind);
  // The executive still needs the answer with this federate's time and lookahead, "0/1". Holding
  // it would make no sense, since no bound restrains a federate that is not constrained.
  connection.processMsg(*hold);
  EXPECT_FALSE(tm->pendingConstrainedSync());
  EXPECT_EQ((std::vector<std::string>{"0/1"}), sentTimes(DtConstrainedSyncMsgKind));
}

// ---- mended faults -------------------------------------------------------------------------------------------

TEST_F(TimeMgrTest, AGrantIsGivenOnceEvenWhenTheFederateThrowsFromIt) {
  // The recorder notes the grant before it calls `onGrant`, so the line is there even though the
  // callback throws.
  federate.onGrant = [](rti1516e::LogicalTime const&) { throw rti1516e::FederateInternalError(L"grant refused"); };
  tm->timeAdvanceRequest(T(4));
  EXPECT_THROW(tm->postTick(), rti1516e::FederateInternalError);
  // The callback no longer throws, so a grant repeated by the following ticks would show up as a
  // second line.
  federate.onGrant = nullptr;
  tm->postTick();
  tm->postTick();
  EXPECT_EQ((Lines{L"grant 4"}), federate.lines);
  EXPECT_FALSE(tm->timeAdvancing());
  EXPECT_NO_THROW(tm->timeAdvanceRequest(T(5))) << "the next request is accepted";
}

TEST_F(TimeMgrTest, ARequestMadeInsideTheGrantCallbackIsKept) {
  int requests = 0;
  federate.onGrant = [&](rti1516e::LogicalTime const& t) {
    // The new request is made while the grant that allows it is still being delivered. If the
    // manager cleared its open request after the callback and not before, this one would be lost.
    if (++requests < 3) tm->timeAdvanceRequest(T(value(t) + 1));
  };
  tm->timeAdvanceRequest(T(1));
  // Three ticks are enough for three grants. The two further ones show that the last grant, which
  // makes no new request, is not repeated.
  for (int i = 0; i < 5; ++i) tm->postTick();
  EXPECT_EQ((Lines{L"grant 1", L"grant 2", L"grant 3"}), federate.lines);
  EXPECT_FALSE(tm->timeAdvancing());
  EXPECT_EQ(DtTimeMgr::DtTimeNotAvailable, tm->timeAvailableState());
}

// A message that arrives while the federate advances goes at once only up to GALT and never beyond what the open
// request may be given: not beyond the bound the constraint came with, nor during the executive's hold.
TEST_F(TimeMgrTest, AMessageArrivingDuringAnAdvanceGoesAtOnceOnlyUpToTheRequest) {
  // GALT is 3 from the constraint's answer, and the request goes only to 1. Both messages below
  // are within GALT but beyond the request, and delivering them now would put them ahead of the
  // grant to 1.
  constrain(3);
  tm->timeAdvanceRequest(T(1));
  arriveTso(3, 1);
  arriveTso(2, 2);
  EXPECT_TRUE(federate.lines.empty()) << "below the constraint's bound but beyond the request";
  tm->postTick();
  EXPECT_EQ((Lines{L"grant 1"}), federate.lines);
  federate.lines.clear();
  tm->timeAdvanceRequest(T(2));
  // 2.5 is below GALT 3 but above the open request for 2, so it waits while the tick delivers the
  // message at 2.
  arriveTso(2.5, 3);
  EXPECT_TRUE(federate.lines.empty()) << "one step later";
  tm->postTick();
  EXPECT_EQ((Lines{L"event 2", L"grant 2"}), federate.lines);
  federate.lines.clear();
  tm->timeAdvanceRequest(T(3));
  // A plain request for 3 is not granted at GALT 3. The bound 4 lets it through, together with the
  // two messages still queued, 2.5 and 3.
  lbts(4);
  EXPECT_EQ((Lines{L"event 2.5", L"event 3", L"grant 3"}), federate.lines);
}

TEST_F(TimeMgrTest, NothingArrivingDuringTheExecutivesHoldGoesAtOnce) {
  constrain(10);
  auto hold = create<DtSyncConstrainedMsg>(DtSyncConstrainedMsgKind);
  connection.processMsg(*hold);
  tm->timeAdvanceRequest(T(5));
  tm->postTick();
  // 7 lies beyond the request for 5 and 4 within it. Neither may go during the hold, although GALT
  // 10 is above both.
  arriveTso(7, 1);
  arriveTso(4, 2);
  EXPECT_TRUE(federate.lines.empty());
  auto resume = create<DtResumeConstrainedMsg>(DtResumeConstrainedMsgKind);
  resume->setTime(T(10));
  resume->setLagLbts(finalTime());
  // After the resume, 4 is delivered and 5 granted. The message at 7 stays in the queue.
  connection.processMsg(*resume);
  EXPECT_EQ((Lines{L"event 4", L"grant 5"}), federate.lines);
}

// A regulator enabled while the executive holds the constrained federates may bound them below their GALT: the
// bound that ends the hold replaces GALT, so that nothing passes the new regulator's first messages.
TEST_F(TimeMgrTest, TheBoundEndingTheHoldReplacesAHigherGalt) {
  constrain(0);
  tm->timeAdvanceRequest(T(17));
  // A plain request for 17 is not granted at GALT 17, so it remains open throughout the hold.
  lbts(17);
  EXPECT_TRUE(federate.lines.empty());
  auto hold = create<DtSyncConstrainedMsg>(DtSyncConstrainedMsgKind);
  connection.processMsg(*hold);
  auto resume = create<DtResumeConstrainedMsg>(DtResumeConstrainedMsgKind);
  // 15.5 is lower than the GALT of 17 reached before the hold and is taken all the same.
  resume->setTime(T(15.5));
  resume->setLagLbts(finalTime());
  connection.processMsg(*resume);
  EXPECT_EQ(15.5, value(tm->galt()));
  // With GALT at 15.5 this message has to wait, although the request goes to 17. The one at 15
  // arrives later but is within the bound and is delivered at once.
  arriveTso(16, 1);
  arriveTso(15, 2);
  EXPECT_EQ((Lines{L"event 15"}), federate.lines);
  lbts(14);
  EXPECT_EQ(14.0, value(tm->galt())) << "a plain bound after it replaces it, also a lower one";
  // 18 is above the request for 17, so the held message at 16 goes out and the grant follows.
  lbts(18);
  EXPECT_EQ((Lines{L"event 15", L"event 16", L"grant 17"}), federate.lines);
}

TEST_F(TimeMgrTest, PlainBoundsReplaceGaltAndNextEventBoundsAreOnlyRaised) {
  constrain(0);
  // One step of the table: `ner` chooses the kind of bound message, `bound` is what it carries,
  // and `galt` is what must stand afterwards. The steps share one manager, so each depends on the
  // ones before it.
  struct Step {
    bool ner;
    double bound;
    double galt;
    char const* what;
  };
  // A bound from a next-event bound message can only be raised, until a plain bound above it takes over; any
  // other bound replaces the one before.
  for (Step const& s : {Step{false, 20, 20, "the first bound"}, Step{false, 15, 15, "a lower plain bound replaces it"},
                        Step{true, 20, 20, "a next-event bound after a plain one"},
                        Step{false, 15, 20, "a lower plain bound is kept out"},
                        Step{false, 20, 20, "so is an equal one"},
                        Step{true, 18, 20, "the next-event bound still stands: a lower one of its own kind neither"},
                        Step{false, 25, 25, "a higher plain bound takes over"},
                        Step{true, 22, 22, "then a lower next-event bound is taken"},
                        Step{true, 21, 22, "and itself only raised"}, Step{false, 30, 30, "a higher plain bound"}}) {
    // Tracing the middle: the next-event bound 20 replaces the plain 15 and then keeps out 15, 20
    // and 18. The plain 25 takes over, after which the lower next-event bound 22 is accepted,
    // because the bound it replaces is a plain one.
    s.ner ? nerLbts(s.bound) : lbts(s.bound);
    EXPECT_EQ(s.galt, value(tm->galt())) << (s.ner ? "next-event bound " : "bound ") << s.bound << ": " << s.what;
    EXPECT_EQ(s.galt, value(tm->lits()));
  }
  // The final time stands for the absence of any bound. It passes the next-event rule, being above
  // whatever stands, but it does not make GALT valid for a query.
  lbts(finalTime());
  EXPECT_TRUE(tm->galt().isFinal()) << "no bound at all is above every bound";
  rti1516e::HLAfloat64Time galt;
  EXPECT_FALSE(tm->queryLBTS(galt, true));
  // After "no bound" a finite one has to be taken although it is far lower, or the federate could
  // advance past a new regulator.
  lbts(3);
  EXPECT_EQ(3.0, value(tm->galt())) << "a bound replaces none";
}

TEST_F(TimeMgrTest, TheLaggardTakesItsOwnBoundAndTheFederationBoundIsKept) {
  constrain(0);
  // The message names this federate as the laggard and brings a bound of 14 for it, besides the 10
  // for the federation. A federate is not limited by its own promise, so 14 becomes its GALT.
  lbts(T(10), theSelf, T(14));
  EXPECT_EQ(14.0, value(tm->galt()));
  EXPECT_EQ(10.0, value(tm->federationLbts()));
  rti1516e::HLAfloat64Time galt;
  EXPECT_TRUE(tm->queryLBTS(galt, true));
  EXPECT_EQ(14.0, value(galt));
}

TEST_F(TimeMgrTest, BoundsThatAreNoTimesAreRefusedAndNeverUsed) {
  constrain(0);
  lbts(10);
  CaptureNotify warn(QORRti::DtWarn, 1);
  // Three bad bounds follow: one that is not a number, one below the initial time, and a message
  // without any time.
  auto bad = create<DtLbtsMsg>(DtLbtsMsgKind);
  bad->setTime(T(50));
  // Not a number in place of 50: the same 8 bytes, all exponent and mantissa bits set.
  rti1516e::VariableLengthData const encoded = T(50).encode();
  char* bytes = bad->bytes();
  // The limit `i + 8 <= length` keeps the comparison and the overwrite inside the message.
  for (int i = 0; i + 8 <= bad->length(); ++i) {
    if (std::memcmp(bytes + i, encoded.data(), 8) == 0) std::memset(bytes + i, 0xFF, 8);
  }
  connection.processMsg(*bad);
  auto negative = create<DtLbtsMsg>(DtLbtsMsgKind);
  negative->setTime(T(-4));
  connection.processMsg(*negative);
  auto empty = create<DtNerLbtsMsg>(DtNerLbtsMsgKind);
  connection.processMsg(*empty);
  // Both the federate's bound and the federation's keep the 10 that arrived before the bad
  // messages.
  EXPECT_EQ(10.0, value(tm->galt()));
  EXPECT_EQ(10.0, value(tm->federationLbts()));
  std::string const text = warn.text();
  EXPECT_NE(std::string::npos,
            text.find("LbtsMsgKind message from federate 0 refused: its bound is not a valid logical time"))
      << text;
  EXPECT_NE(std::string::npos, text.find("NerLbtsMsgKind message from federate 0 refused: its bound is missing"))
      << text;
}

TEST_F(TimeMgrTest, RequestsCarryTheCycleOfTheLastNextEventBound) {
  regulateAndConstrain(1, T(0));
  // The second argument is the cycle number that the bound message carries.
  nerLbts(5, 7);
  EXPECT_EQ(7u, tm->nerCycle());
  nerLbts(6, 6);
  EXPECT_EQ(6u, tm->nerCycle()) << "the message's cycle is taken as it comes";
  tm->nextEventRequest(T(9));
  tm->postTick();
  auto ner = connection.sentOf<DtTimeLookaheadMsg>(DtNextEventRequestMsgKind);
  ASSERT_FALSE(ner.empty());
  // The request goes out with the cycle 6 of the latest bound, and not with the highest seen, 7.
  EXPECT_EQ(6u, ner.back()->nerCycle());
  nerLbts(6, 8);
  EXPECT_EQ(8u, tm->nerCycle());
}

// In processing model 2 the callback queue holds callbacks for the federate's thread; the next-event request
// still stops at the first event, since the held records are looked at.
TEST_F(TimeMgrTest, NextEventStopsAtTheFirstEventWhenCallbacksAreHeldForTheFederatesThread) {
  // The same numbers as in the test without a queue above, so the outcome must be the same: the
  // event at 5 and the grant at 5.
  regulateAndConstrain(1, T(8));
  lbts(8);
  arriveTso(5, 1);
  arriveTso(7, 2);
  auto* queue = new DtCallbackQueue(&federateMgr);
  // At the front of the wrappers the queue receives each callback before the federate does and can
  // keep it.
  ASSERT_TRUE(connection.addFedAmbWrapperAtFront("HLAcallbackQueue", queue));
  queue->enableQueue();
  // A record that is no event is already waiting in the queue. The manager must not take it for
  // the first event, nor conclude from it that an event was delivered.
  queue->announceSynchronizationPoint(L"held before", rti1516e::VariableLengthData());
  tm->nextEventRequest(T(9));
  tm->postTick();
  queue->disableQueue();
  EXPECT_TRUE(federate.lines.empty()) << "nothing reaches the federate on this thread";
  TimeRecorder replayed;
  std::vector<DtFedAmbCallKind> kinds;
  // `popMessage` hands over the record, and the smart pointer deletes it after each round. The
  // loop ends when the queue returns null.
  while (std::unique_ptr<DtRtiMsg> held{queue->popMessage()}) {
    auto const& record = static_cast<DtFedAmbCallbackMsg const&>(*held);
    kinds.push_back(record.callback().callbackKind());
    // Replays the held callback into a second recorder, playing the part of the federate's own
    // thread.
    record.evokeCallback(&replayed);
  }
  EXPECT_EQ((std::vector<DtFedAmbCallKind>{DtFedAmbCall_announceSynchronizationPoint,
                                           DtFedAmbCall_removeObjectInstance_huomoc, DtFedAmbCall_timeAdvanceGrant}),
            kinds);
  EXPECT_EQ((Lines{L"event 5", L"grant 5"}), replayed.lines);
  // The wrapper was created by this test, and removing it hands it back, so it is deleted here.
  delete connection.removeFedAmbWrapper("HLAcallbackQueue");
}

// ---- lookahead -------------------------------------------------------------------------------------------------

TEST_F(TimeMgrTest, AReducedLookaheadTakesEffectAsTimeAdvances) {
  regulateAndConstrain(10, finalTime());
  tm->timeAdvanceRequest(T(100));
  // The bound 200 grants the request for 100 inside its handler. With lookahead 10 the federate
  // has now promised to send nothing below 110.
  lbts(200);
  connection.clearSent();
  tm->modifyLookahead(L(4));
  EXPECT_TRUE(connection.sent.empty()) << "nothing is sent for a reduction";
  // The promise of 110 still binds at 103, so the lookahead shrinks only to 110 - 103 = 7 and not
  // at once to 4.
  tm->timeAdvanceRequest(T(103));
  EXPECT_EQ((std::vector<std::string>{"103/7"}), sentTimes(DtTimeAdvanceRequestMsgKind)) << "10 less the 3 advanced";
  tm->postTick();
  EXPECT_EQ(7.0, value(tm->lookahead()));
  EXPECT_FALSE(tm->validTsoSendTime(T(109.5))) << "the old promise of 110 holds";
  EXPECT_TRUE(tm->validTsoSendTime(T(110)));
  connection.clearSent();
  // At 110 nothing of the old promise is left, since 110 - 110 = 0 is less than 4. From here on
  // the requested lookahead of 4 applies.
  tm->timeAdvanceRequest(T(110));
  EXPECT_EQ((std::vector<std::string>{"110/4"}), sentTimes(DtTimeAdvanceRequestMsgKind));
  tm->postTick();
  EXPECT_EQ(4.0, value(tm->lookahead()));
  rti1516e::HLAfloat64Interval la;
  tm->queryLookahead(la, true);
  EXPECT_EQ(4.0, value(la));
}

TEST_F(TimeMgrTest, ALargerLookaheadTakesEffectAtOnceAndIsAnnounced) {
  regulateAndConstrain(2, finalTime());
  // Raising the lookahead breaks no promise: at time 0 the send bound moves from 2 up to 5. Others
  // can advance further because of it, so it is sent at once.
  tm->modifyLookahead(L(5));
  EXPECT_EQ((std::vector<std::string>{"0/5"}), sentTimes(DtNextEventRequestMsgKind));
  EXPECT_EQ((std::vector<std::string>{"0/5"}), sentTimes(DtTimeAdvanceRequestMsgKind));
  EXPECT_EQ(5.0, value(tm->lots()));
}

TEST_F(TimeMgrTest, AZeroLookaheadPromisesEpsilonDuringAPlainRequestButShowsZero) {
  regulateAndConstrain(0, T(1));
  tm->timeAdvanceRequest(T(0.5));
  auto tar = connection.sentOf<DtTimeLookaheadMsg>(DtTimeAdvanceRequestMsgKind);
  ASSERT_EQ(1u, tar.size());
  auto la = tar[0]->lookahead(&factory);
  ASSERT_NE(nullptr, la);
  // With lookahead zero, a plain request still promises to send nothing at the requested time
  // itself. The smallest interval, epsilon, says so to the executive.
  EXPECT_TRUE(la->isEpsilon());
  // Starts at 3, so a query that failed to fill the object would be noticed.
  rti1516e::HLAfloat64Interval shown(3.0);
  tm->queryLookahead(shown, true);
  EXPECT_TRUE(shown.isZero());
  tm->postTick();
  EXPECT_EQ((Lines{L"grant 0.5"}), federate.lines);
  tm->modifyLookahead(L(0));
  // An available request lets the federate still send at the granted time, so once the grant moves
  // time from 0.5 to 0.75 the lookahead is a true zero again.
  tm->timeAdvanceRequestAvailable(T(0.75));
  tm->postTick();
  EXPECT_TRUE(tm->lookahead().isZero()) << "an available request that moves time removes the substitute";
}

TEST_F(TimeMgrTest, TheSendBoundIsLotsWhenIdleAndTheRequestedTimePlusLookaheadWhileAdvancing) {
  regulateAndConstrain(2, finalTime());
  // Idle at time 0 with lookahead 2, the bound is LOTS = 2, and a send exactly at the bound is
  // legal.
  EXPECT_TRUE(tm->validTsoSendTime(T(2)));
  EXPECT_FALSE(tm->validTsoSendTime(T(1.9)));
  EXPECT_FALSE(tm->validRetractTime(T(2))) << "at the bound: legal to send, too late to retract";
  EXPECT_TRUE(tm->validRetractTime(T(2.1)));
  tm->timeAdvanceRequest(T(5));
  // While the request for 5 is open the bound is 5 + 2 = 7, even though the federate's time is
  // still 0.
  EXPECT_FALSE(tm->validTsoSendTime(T(6)));
  EXPECT_TRUE(tm->validTsoSendTime(T(7)));
  EXPECT_EQ(L"InvalidLogicalTime  6 is below this federate's send bound", whatOf([&] { tm->stampTsoSend(T(6)); }));
  // Stamping checks the bound and gives out a serial number. A stamp that succeeds moves the next
  // number on by one.
  unsigned long const first = tm->stampTsoSend(T(7));
  EXPECT_EQ(first + 1, tm->nextSerialNumber());
}

// ---- queries ---------------------------------------------------------------------------------------------------

TEST_F(TimeMgrTest, QueriesFillTheCallersObjects) {
  // The odd starting value 99 makes it visible whether the query wrote into the object.
  rti1516e::HLAfloat64Time t(99);
  EXPECT_FALSE(tm->queryFederateTime(t, true));
  EXPECT_EQ(0.0, value(t)) << "filled even when it answers false";
  EXPECT_FALSE(tm->queryMinNextEventTime(t, true));
  // Nothing is queued and no bound stands, so the earliest next event is the final time.
  EXPECT_TRUE(t.isFinal());
  constrain(20);
  arriveTso(7, 1);
  // GALT is 20 and the queued message is at 7, so the answer is the lower of the two.
  EXPECT_TRUE(tm->queryMinNextEventTime(t, true)) << "a queued message makes it true while GALT is not valid";
  EXPECT_EQ(7.0, value(t));
  EXPECT_TRUE(tm->queryFederateTime(t, true));
}

TEST(TimeMgrStrings, TheFinalTimeIsPositiveInfinity) {
  EXPECT_STREQ("positiveInfinity", fedTimeString(finalTime()));
  EXPECT_STREQ("2.5", fedTimeString(T(2.5)));
  EXPECT_STREQ("0.5", fedIntervalString(L(0.5)));
  QORRti::DtString out;
  EXPECT_STREQ("empty", retractionTimesToString(nullptr, out).c_str());
}

TEST(TimeMgrCreation, TheCreatorIsUsedAndCreateItselfIsIgnored) {
  // Using `create` as its own creator would call itself without end, so this setting must have no
  // effect.
  DtTimeMgr::setCreatorFunction(&DtTimeMgr::create);
  // Static, because only a lambda that captures nothing converts to the plain function pointer the
  // setter takes.
  static int made = 0;
  DtTimeMgr::setCreatorFunction([](DtManagerHost*) -> DtTimeMgr* {
    ++made;
    return nullptr;
  });
  EXPECT_EQ(nullptr, DtTimeMgr::create(nullptr));
  EXPECT_EQ(1, made);
  // The creator is shared by the whole process. Left in place, it would give later tests a null
  // manager.
  DtTimeMgr::setCreatorFunction(nullptr);
}

// ---- lock-step in both time representations ---------------------------------------------------------------------

namespace {

// Regulating and constrained with lookahead 1, the executive's part played by the test: each step another
// federate's update at the step's time and a receive-ordered message arrive, this federate asks for the step,
// and the bound the other federate's request allows arrives.
void lockStep(TimeFixture& f) {
  // The first bound is 1, equal to the first step, so even step 1 cannot be granted before its new
  // bound arrives.
  f.regulateAndConstrain(1, *f.at(1));
  for (int step = 1; step <= 50; ++step) {
    f.arriveTso(step, static_cast<unsigned long>(step));
    f.arriveRo();
    f.tm->timeAdvanceRequest(*f.at(step));
    // GALT still equals the step here, and a plain request needs it to be higher. The tick only
    // hands out the receive-ordered message.
    f.tm->postTick();
    // The bound step + 1 releases the event and the grant. It also leaves GALT equal to the next
    // step, so each round starts in the same position.
    f.lbts(step + 1);
    // The expected text comes from the time object itself, since the two representations may print
    // the same step differently.
    std::wstring const now = f.at(step)->toString();
    ASSERT_EQ((Lines{L"receive-order", L"event " + now, L"grant " + now}), f.federate.lines) << "step " << step;
    ASSERT_EQ(now, f.tm->time().toString());
    // With lookahead 1 the send bound after the grant is exactly step + 1, so the step itself is
    // already too early.
    ASSERT_TRUE(f.tm->validTsoSendTime(*f.at(step + 1)));
    ASSERT_FALSE(f.tm->validTsoSendTime(*f.at(step)));
    f.federate.lines.clear();
  }
  EXPECT_EQ(50u, f.connection.sentOf<DtRtiMsg>(DtTimeAdvanceRequestMsgKind).size()) << "one request a step";
}

class IntegerTimeTest : public TimeFixture {
 public:
  // Passes the integer time factory and its name to the fixture, whose helpers `at`, `intervalOf`
  // and `finalOf` then yield integer times.
  IntegerTimeTest() : TimeFixture(std::make_unique<rti1516e::HLAinteger64TimeFactory>(), "HLAinteger64Time") {}
};

}  // namespace

// The same fifty steps run in both representations, so a difference in comparing, adding or
// encoding times would show in one of them.
TEST_F(TimeMgrTest, LockStepWithFloatTime) { lockStep(*this); }
TEST_F(IntegerTimeTest, LockStepWithIntegerTime) { lockStep(*this); }

// Integer time has no room above its final time: a request for it is granted, and time plus lookahead stays final.
TEST_F(IntegerTimeTest, TheFinalTimePlusLookaheadStaysFinal) {
  tm->enableTimeRegulation(*intervalOf(3));
  regulationEnabled(0);
  // The federate is regulating but not constrained, so no bound holds back even a request for the
  // last possible time.
  tm->timeAdvanceRequest(*finalOf());
  EXPECT_NO_THROW(tm->postTick());
  // The first line is the report that regulation was enabled, the second the grant.
  ASSERT_EQ(2u, federate.lines.size());
  EXPECT_EQ(L"grant " + finalOf()->toString(), federate.lines[1]);
  EXPECT_TRUE(tm->time().isFinal());
  // Simply adding the lookahead 3 to the largest integer would overflow to a low value, and with
  // it the send bound would fall far below the federate's time.
  EXPECT_TRUE(tm->lots().isFinal());
}

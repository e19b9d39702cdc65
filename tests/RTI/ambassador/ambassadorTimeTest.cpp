// The ambassador's time services with time management switched on, on a joined stand-in federate manager that
// owns a real time manager: the services reach it through the implementor's gate, its errors come back with
// the standard's texts, and its callbacks reach the federate through the ambassador's chain.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "exceptionText.h"
#include "retractList.h"
#include "timeTestUtil.h"

using namespace timetest;

namespace {

// Both accessors return null until the fixture fills the owning pointer after connecting, and
// again once TearDown has reset it. The time manager and the message clock are one object, so they
// can't be swapped separately.
class TimeFederateMgr : public FakeFederateMgr {
 public:
  DtTimeMgr* timeMgr() const override { return time.get(); }
  DtMessageClock* messageClock() const override { return time.get(); }
  // The base tick runs first, then the time manager's own. The null check matters because this
  // manager exists from connect to disconnect, while the time manager covers a shorter span inside
  // it.
  void posttick() override {
    FakeFederateMgr::posttick();
    if (time) time->postTick();
  }
  std::unique_ptr<DtTimeMgr> time;
};

// Borrowed pointer to the manager made last. The creator is installed as a bare function address
// with no state of its own, so this global is how the fixture gets hold of the object it made.
TimeFederateMgr* theTimeFederateMgr = nullptr;
DtFederateMgr* makeTimeFederateMgr(DtRIDParameters*, DtAmbassadorFace*, DtConnectionMgr* manager,
                                   std::shared_ptr<DtStewardLrcClient>) {
  theTimeFederateMgr = new TimeFederateMgr;
  theTimeFederateMgr->manager = manager;
  return theTimeFederateMgr;
}

// Reaches the joined state by hand, without creating or joining a federation. The steps in SetUp
// depend on each other: creator, connect, parameters, factory and handle, joined flag, and the
// time manager last.
class AmbassadorTime : public ::testing::Test {
 public:
  AmbassadorTime() : factory(std::make_unique<rti1516e::HLAfloat64TimeFactory>(), "HLAfloat64Time") {}
  void SetUp() override {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    // Has to come before connect: SetUp dereferences theTimeFederateMgr soon afterwards, and
    // makeTimeFederateMgr is what sets it.
    DtFederateMgr::setCreatorFunction(&makeTimeFederateMgr);
    ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
    // With HLA_EVOKED, callbacks wait until the federate evokes them, which is why grant() has to
    // pump for its answer.
    ambassador->connect(federate, rti1516e::HLA_EVOKED,
                        L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
                        L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) "
                        L"(setqb RTI_processingModel 0)");
    // An unchecked downcast from the standard interface to the library's own ambassador class,
    // giving the tests the parameters and the connection manager behind it.
    implementor = static_cast<DtRTIambassador*>(ambassador.get())->getImplementation();
    // Without the dorazad the settings switch time management off; these tests stand in for one.
    implementor->params()->setTimeMgmt(1);
    connection = implementor->nakedConnectMgr();
    // Registers the address of a fixture member, so it has to be taken out again under the same
    // index, 0, before the fixture dies.
    connection->addLogicalTimeFactory(0, &factory);
    // The regulation answers and the federate's own retraction handles in the tests carry theSelf,
    // so they match the handle set here.
    connection->setFederateHandle(theSelf);
    theTimeFederateMgr->joined = true;
    theTimeFederateMgr->time = std::make_unique<DtTimeMgr>(theTimeFederateMgr);
  }
  void TearDown() override {
    // Undoes SetUp from the inside out: the time manager goes while the connection and the factory
    // still exist. The joined flag is cleared before disconnect because the standard refuses to
    // disconnect a joined federate.
    theTimeFederateMgr->time.reset();
    theTimeFederateMgr->joined = false;
    connection->removeLogicalTimeFactory(0);
    ambassador->disconnect();
    ambassador.reset();
    // The creator functions are static and outlive the ambassador. Left installed,
    // makeTimeFederateMgr would also serve later tests in the same process.
    DtFederateMgr::setCreatorFunction(nullptr);
    DtConnectionMgr::setCreatorFunction(nullptr);
    DtConnectionMgr::setInternalCreatorFunction(nullptr);
  }
  // Drops earlier lines, then evokes up to 20 times, stopping at the first round that records
  // something. The bound turns a missing grant into "none" instead of a hang. Call it after the
  // request, since anything recorded before is lost.
  std::wstring grant() {
    federate.lines.clear();
    for (int i = 0; i < 20 && federate.lines.empty(); ++i) ambassador->evokeMultipleCallbacks(0.0, 0.01);
    return federate.lines.empty() ? L"none" : federate.lines.back();
  }

  // Members are destroyed in reverse order, so the ambassador goes before the recorder and the
  // factory it was given.
  DtLogicalTimeFactory factory;
  TimeRecorder federate;
  std::unique_ptr<rti1516e::RTIambassador> ambassador;
  DtRtiAmbassadorImplementor* implementor = nullptr;
  DtConnectionMgr* connection = nullptr;
};

}  // namespace

TEST_F(AmbassadorTime, AdvancesAreGrantedThroughEvokeAndQueriesFillTheFederatesTimes) {
  ambassador->timeAdvanceRequest(T(5));
  // The advance to 5 is still pending, so a second request is refused and doesn't replace it: the
  // grant below is for 5, not 6. The expected text is the exception's name, two spaces and the
  // detail; with no detail the trailing spaces still count.
  EXPECT_EQ(L"InTimeAdvancingState  ", whatOf([&] { ambassador->timeAdvanceRequestAvailable(T(6)); }));
  EXPECT_EQ(L"grant 5", grant());
  // A next message request may be granted at the time of an earlier queued message. None is queued
  // here, so the grant comes at the requested 7.
  ambassador->nextMessageRequest(T(7));
  EXPECT_EQ(L"grant 7", grant());
  ambassador->flushQueueRequest(T(8));
  EXPECT_EQ(L"grant 8", grant());
  rti1516e::HLAfloat64Time t;
  ambassador->queryLogicalTime(t);
  EXPECT_EQ(8.0, t.getTime());
  // No federate is regulating, so there is no bound to report: the query returns false and sets t,
  // which held 8, to the final time.
  EXPECT_FALSE(ambassador->queryGALT(t));
  EXPECT_TRUE(t.isFinal());
  // The federate stands at 8, so 7 lies in its past. The -3 below is also less than 8 but gets
  // InvalidLogicalTime, so validity is checked before the comparison with the current time.
  EXPECT_EQ(L"LogicalTimeAlreadyPassed  ", whatOf([&] { ambassador->timeAdvanceRequest(T(7)); }));
  EXPECT_EQ(L"InvalidLogicalTime  ", whatOf([&] { ambassador->nextMessageRequestAvailable(T(-3)); }));
}

// A time that is not a number compares with nothing: each request refuses it as no valid time, and the refusal
// leaves the federate free to ask again.
TEST_F(AmbassadorTime, ATimeThatIsNotANumberIsRefusedByEveryRequest) {
  rti1516e::HLAfloat64Time const nan(std::nan(""));
  struct Case {
    char const* name;
    std::function<void()> call;
    std::wstring expected;
  };
  // The first five calls take a time, the last an interval, hence its different exception. A plain
  // "less than" check would let these values through, since every such comparison with NaN is
  // false.
  std::vector<Case> const cases = {
      {"timeAdvanceRequest", [&] { ambassador->timeAdvanceRequest(nan); }, L"InvalidLogicalTime  "},
      {"timeAdvanceRequestAvailable", [&] { ambassador->timeAdvanceRequestAvailable(nan); }, L"InvalidLogicalTime  "},
      {"nextMessageRequest", [&] { ambassador->nextMessageRequest(nan); }, L"InvalidLogicalTime  "},
      {"nextMessageRequestAvailable", [&] { ambassador->nextMessageRequestAvailable(nan); }, L"InvalidLogicalTime  "},
      {"flushQueueRequest", [&] { ambassador->flushQueueRequest(nan); }, L"InvalidLogicalTime  "},
      {"enableTimeRegulation", [&] { ambassador->enableTimeRegulation(L(std::nan(""))); }, L"InvalidLookahead  "},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, whatOf(c.call)) << c.name;
  // Had one of the refused requests stayed pending, this call would throw InTimeAdvancingState.
  ambassador->timeAdvanceRequest(T(1));
  EXPECT_EQ(L"grant 1", grant());
  rti1516e::HLAfloat64Time t;
  ambassador->queryLogicalTime(t);
  EXPECT_EQ(1.0, t.getTime());
}

TEST_F(AmbassadorTime, RegulationAndConstraintAnswersReachTheFederate) {
  ambassador->enableTimeRegulation(L(2));
  EXPECT_EQ(L"RequestForTimeRegulationPending  ", whatOf([&] { ambassador->enableTimeRegulation(L(2)); }));
  // A pending regulation request blocks advances too, and under its own exception rather than
  // InTimeAdvancingState.
  EXPECT_EQ(L"RequestForTimeRegulationPending  ", whatOf([&] { ambassador->timeAdvanceRequest(T(1)); }));
  // The test plays the answering side. The static_cast holds because the kind passed to create
  // matches the type, and the unique_ptr owns the message while processMsg borrows it.
  std::unique_ptr<DtRegulationEnabledMsg> answer(
      static_cast<DtRegulationEnabledMsg*>(connection->create(DtRegulationEnabledMsgKind)));
  answer->setRequestingFederate(theSelf);
  answer->setTime(T(3));
  connection->processMsg(*answer);
  // Nothing is evoked between processMsg and this check, so the callback is delivered inside
  // processMsg itself.
  EXPECT_EQ((std::vector<std::wstring>{L"regulation 3"}), federate.lines);
  EXPECT_EQ(L"TimeRegulationAlreadyEnabled  ", whatOf([&] { ambassador->enableTimeRegulation(L(2)); }));
  rti1516e::HLAfloat64Interval lookahead;
  // The lookahead is the 2 that was requested, not the 3 in the answer, which is the time at which
  // regulation starts.
  ambassador->queryLookahead(lookahead);
  EXPECT_EQ(2.0, lookahead.getInterval());
  // Raising the lookahead from 2 to 3 shows at once, with no time advance in between.
  ambassador->modifyLookahead(L(3));
  ambassador->queryLookahead(lookahead);
  EXPECT_EQ(3.0, lookahead.getInterval());
  EXPECT_EQ(L"InvalidLookahead  ", whatOf([&] { ambassador->modifyLookahead(L(-1)); }));
  EXPECT_EQ(L"InvalidLookahead  ", whatOf([&] { ambassador->modifyLookahead(L(std::nan(""))); }));
  ambassador->queryLookahead(lookahead);
  EXPECT_EQ(3.0, lookahead.getInterval()) << "a refused lookahead changes nothing";
  ambassador->enableTimeConstrained();
  EXPECT_EQ(L"RequestForTimeConstrainedPending  ", whatOf([&] { ambassador->enableTimeConstrained(); }));
  // Disabling needs no answer: it has taken effect by the next call, which is refused.
  ambassador->disableTimeRegulation();
  EXPECT_EQ(L"TimeRegulationIsNotEnabled  ", whatOf([&] { ambassador->disableTimeRegulation(); }));
}

// A time stamp below the regulating federate's time plus lookahead is refused before any manager is asked; one at
// the bound passes the check (this stand-in federate has no managers, which is the next refusal).
TEST_F(AmbassadorTime, ATimedSendBelowTheLookaheadBoundIsRefusedWithTheServicesText) {
  ambassador->enableTimeRegulation(L(2));
  std::unique_ptr<DtRegulationEnabledMsg> answer(
      static_cast<DtRegulationEnabledMsg*>(connection->create(DtRegulationEnabledMsgKind)));
  answer->setRequestingFederate(theSelf);
  answer->setTime(T(3));
  connection->processMsg(*answer);
  rti1516e::InteractionClassHandle const fire = rti1516e::makeInteractionClassHandle(1);
  rti1516e::ObjectInstanceHandle const object = rti1516e::makeObjectInstanceHandle(5);
  rti1516e::VariableLengthData const tag;
  struct Case {
    double time;
    std::function<void(double)> call;
    std::wstring expected;
  };
  // The answer put the federate at 3 and the lookahead is 2, so the bound is 5. A stamp of 4.5 is
  // refused, while 5 passes and fails later for want of a manager. NaN needs its own row because
  // "t < 5" is false for it.
  std::vector<Case> const cases = {
      {4.5, [&](double t) { ambassador->sendInteraction(fire, {}, tag, T(t)); },
       L"InvalidLogicalTime  Unable to process sendInteraction."},
      {4.5, [&](double t) { ambassador->updateAttributeValues(object, {}, tag, T(t)); },
       L"InvalidLogicalTime  Unable to process updateAttributeValues."},
      {std::nan(""), [&](double t) { ambassador->sendInteraction(fire, {}, tag, T(t)); },
       L"InvalidLogicalTime  Unable to process sendInteraction."},
      {5, [&](double t) { ambassador->sendInteraction(fire, {}, tag, T(t)); },
       L"RTIinternalError  sendInteraction: the federate has no interaction manager"},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, whatOf([&] { c.call(c.time); })) << c.time;
}

// The order changes check the handle, then hand the change to the manager.
TEST_F(AmbassadorTime, TheOrderChangesCheckTheHandleAndReachTheManagers) {
  EXPECT_EQ(L"InteractionClassNotDefined  Unable to process changeInteractionOrderType, invalid handle.", whatOf([&] {
              ambassador->changeInteractionOrderType(rti1516e::InteractionClassHandle(), rti1516e::TIMESTAMP);
            }));
  // A well-formed handle passes the first check, so the call gets as far as looking for the
  // manager. The differing texts show which step refused.
  EXPECT_EQ(L"RTIinternalError  The joined federate has no interaction manager.", whatOf([&] {
              ambassador->changeInteractionOrderType(rti1516e::makeInteractionClassHandle(1), rti1516e::TIMESTAMP);
            }));
  EXPECT_EQ(L"RTIinternalError  The joined federate has no object manager.", whatOf([&] {
              ambassador->changeAttributeOrderType(rti1516e::makeObjectInstanceHandle(5), {}, rti1516e::TIMESTAMP);
            }));
}

TEST_F(AmbassadorTime, RetractChecksTheHandleThenHandsTheRecordToTheTimeManager) {
  EXPECT_EQ(L"InvalidMessageRetractionHandle  Unable to process retract, invalid handle.",
            whatOf([&] { ambassador->retract(rti1516e::MessageRetractionHandle()); }));
  // An empty detail marks the time manager's refusal; the ambassador's own carries a sentence.
  EXPECT_EQ(L"InvalidMessageRetractionHandle  ",
            whatOf([&] { ambassador->retract(rti1516e::makeMessageRetractionHandle(theOther, 4)); }))
      << "another federate's message, refused by the time manager";
  // Regulation was off for the foreign handle above as well, yet that gave a handle error, so
  // ownership is checked before regulation.
  EXPECT_EQ(L"TimeRegulationIsNotEnabled  ",
            whatOf([&] { ambassador->retract(rti1516e::makeMessageRetractionHandle(theSelf, 4)); }));
}

TEST_F(AmbassadorTime, EachGateReadsItsOwnSwitches) {
  // The switch is changed on the live parameters without reconnecting, so the gate reads it at the
  // time of the call.
  implementor->params()->setNextEventRequestAndRetractServiceEnabled(false);
  EXPECT_EQ(
      L"RTIinternalError  nextMessageRequestAvailable disabled, check your RID settings for timeMgmt and "
      L"nextEventRequestAndRetractServiceEnabled",
      whatOf([&] { ambassador->nextMessageRequestAvailable(T(1)); }));
  EXPECT_EQ(
      L"RTIinternalError  retract disabled, check your RID settings for timeMgmt and "
      L"nextEventRequestAndRetractServiceEnabled",
      whatOf([&] { ambassador->retract(rti1516e::makeMessageRetractionHandle(theSelf, 4)); }));
  ambassador->timeAdvanceRequest(T(1));
  EXPECT_EQ(L"grant 1", grant()) << "the plain advance has no such switch";
  // Retraction is still switched off from above and time management now is too, yet the invalid
  // handle is what gets reported.
  implementor->params()->setTimeMgmt(0);
  implementor->params()->setForceFullCompliance(1);
  EXPECT_EQ(L"InvalidMessageRetractionHandle  Unable to process retract, invalid handle.",
            whatOf([&] { ambassador->retract(rti1516e::MessageRetractionHandle()); }))
      << "with full compliance the handle is checked before the gate";
}

namespace {
// Connecting installs the asynchronous connection manager process-wide; later tests expect none.
class AmbassadorTimeJoin : public ::testing::Test {
 public:
  // The tests disconnect by themselves; resetting the ambassador also covers one that stops early
  // at an ASSERT.
  void TearDown() override {
    ambassador.reset();
    DtConnectionMgr::setInternalCreatorFunction(nullptr);
  }

 protected:
  // Connects without the dorazad, turns time management on, creates the federation and joins it as "clock".
  void joinClock(std::wstring const& federation) {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
    ambassador->connect(federate, rti1516e::HLA_EVOKED,
                        L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 27343) (setqb RTI_useDorAzad 0) "
                        L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) "
                        L"(setqb RTI_flushTimeoutInterval 0.2)");
    implementor = static_cast<DtRTIambassador*>(ambassador.get())->getImplementation();
    // Has to fall between connect and join: the parameters are reached through the connected
    // implementor, and the join decides whether a time manager is made.
    implementor->params()->setTimeMgmt(1);
    // The adjacent literals join into one, and the leading L"" makes the whole path wide.
    ambassador->createFederationExecution(federation, L"" QOR_TEST_DATA_DIR "/vehicles.xml");
    ambassador->joinFederationExecution(L"clock", federation);
  }
  // Evokes a bounded while for the first callback line.
  void evokeFirstLine() {
    // Unlike grant(), this keeps earlier lines, so comparing the whole vector afterwards also
    // exposes an unexpected extra callback.
    for (int i = 0; i < 20 && federate.lines.empty(); ++i) ambassador->evokeMultipleCallbacks(0.0, 0.01);
  }

  TimeRecorder federate;
  std::unique_ptr<rti1516e::RTIambassador> ambassador;
  DtRtiAmbassadorImplementor* implementor = nullptr;
};
}  // namespace

// The federate manager without the dorazad makes the time manager at join when time management is on, and
// removes it, with its queue and retraction list, at resignation.
TEST_F(AmbassadorTimeJoin, TheTimeManagerLivesFromJoinToResignation) {
  joinClock(L"Lifetime");
  DtTimeMgr* manager = implementor->nakedFedMgr()->timeMgr();
  // ASSERT rather than EXPECT, because the next lines dereference the pointer.
  ASSERT_NE(nullptr, manager);
  // The connection manager holds the same queue and list objects, not copies. That is why both
  // must read null after resignation; otherwise they would point at destroyed objects.
  EXPECT_EQ(manager->msgQueue(), implementor->nakedConnectMgr()->msgQueue());
  EXPECT_EQ(manager->retractList(), implementor->nakedConnectMgr()->retractList());
  ambassador->timeAdvanceRequest(rti1516e::HLAfloat64Time(2.5));
  evokeFirstLine();
  EXPECT_EQ((std::vector<std::wstring>{L"grant 2.5"}), federate.lines);
  ambassador->resignFederationExecution(rti1516e::NO_ACTION);
  EXPECT_EQ(nullptr, implementor->nakedFedMgr()->timeMgr());
  EXPECT_EQ(nullptr, implementor->nakedConnectMgr()->msgQueue());
  EXPECT_EQ(nullptr, implementor->nakedConnectMgr()->retractList());
  ambassador->disconnect();
}

// A federate may resign from inside the grant: the time manager whose check raised it is retired, not deleted
// under its own feet, and goes at the next tick.
TEST_F(AmbassadorTimeJoin, AFederateMayResignFromInsideItsGrant) {
  joinClock(L"LastStep");
  // The callback runs inside evokeMultipleCallbacks, with the time manager that raised the grant
  // still on the call stack.
  federate.onGrant = [&](rti1516e::LogicalTime const&) { ambassador->resignFederationExecution(rti1516e::NO_ACTION); };
  ambassador->timeAdvanceRequest(rti1516e::HLAfloat64Time(1));
  evokeFirstLine();
  EXPECT_EQ((std::vector<std::wstring>{L"grant 1"}), federate.lines);
  EXPECT_FALSE(implementor->nakedFedMgr()->isJoined());
  // The accessor reads null at once, even though the retired object may still await its removal.
  EXPECT_EQ(nullptr, implementor->nakedFedMgr()->timeMgr());
  EXPECT_EQ(nullptr, implementor->nakedConnectMgr()->msgQueue());
  // This tick runs outside any callback, so the retired manager can go before the disconnect.
  ambassador->evokeMultipleCallbacks(0.0, 0.01);
  ambassador->disconnect();
}

// Joining again and resigning once more inside the same grant leaves the first retired manager alive until
// its callback returns.
TEST_F(AmbassadorTimeJoin, ResignRejoinResignInsideOneGrant) {
  joinClock(L"Twice");
  // The first resignation retires the manager that is calling, the join makes a second, and the
  // next resignation retires that one too. Retiring the second must therefore not free the first,
  // whose code is still running.
  federate.onGrant = [&](rti1516e::LogicalTime const&) {
    ambassador->resignFederationExecution(rti1516e::NO_ACTION);
    // Resigning leaves the federation in existence, so it can be joined again by name without
    // being created anew.
    ambassador->joinFederationExecution(L"clock", L"Twice");
    ambassador->enableAsynchronousDelivery();
    ambassador->resignFederationExecution(rti1516e::NO_ACTION);
  };
  ambassador->timeAdvanceRequest(rti1516e::HLAfloat64Time(1));
  evokeFirstLine();
  // One line shows that the second join did not inherit the advance to 1; a second grant would
  // also have run the callback again.
  EXPECT_EQ((std::vector<std::wstring>{L"grant 1"}), federate.lines);
  EXPECT_FALSE(implementor->nakedFedMgr()->isJoined());
  ambassador->evokeMultipleCallbacks(0.0, 0.01);
  ambassador->disconnect();
}

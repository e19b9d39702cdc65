// What a federate's test manager does with test requests, subscriptions and resignations of other federates, and
// how its initiator test numbers and paces test interactions: one real federate, joined without the dorazad in a
// private network namespace, whose handlers are handed the messages that its connection manager and its
// assistant client would hand them. Its status messages are read where they leave, at the assistant client. The
// federate never evokes while the handlers are driven, so no tick starts a trial in between.

#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/assistant/assistantTestMgrStatusMsg.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "connectMgr.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "federateSteps.h"
#include "fomClassMgr.h"
#include "initiatorLatencyTest.h"
#include "metadataTestId.h"
#include "privateNetns.h"
#include "rtiMsgs.h"
#include "simpleFedMgr.h"
#include "testManager.h"

namespace {

struct Status {
  bool enabled, capable, continuous, queued;
  unsigned int initiated, reports;
};

// The federate's assistant client, recording each test-manager status it is asked to send.
class StatusClient : public DtStewardLrcClient {
 public:
  StatusClient() : DtStewardLrcClient(0) {}
  bool sendMsg(DtAssistantMsg const& msg) override {
    if (auto const* s = dynamic_cast<DtAssistantTestMgrStatusMsg const*>(&msg))
      statuses.push_back({s->testingEnabled(), s->testCapable(), s->continuousTesting(), s->testInProgress(),
                          s->numTestsInitiated(), s->numTestReports()});
    return false;
  }
  void deliver(DtAssistantMsg const& msg) { dispatchMsg(msg); }
  std::vector<Status> statuses;
};

DtFederateMgr* theMgr = nullptr;
std::shared_ptr<StatusClient> theClient;

DtFederateMgr* makeRecorded(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                            std::shared_ptr<DtStewardLrcClient>) {
  theClient = std::make_shared<StatusClient>();
  theMgr = DtSimpleFederateMgr::create(params, implementor, connectMgr, theClient);
  return theMgr;
}

// One federate joined alone, with the given extra settings, for the length of a test body.
class Lone {
 public:
  explicit Lone(std::wstring const& extra = L"") {
    DtFederateMgr::setCreatorFunction(&makeRecorded);
    rti = daztest::connectedWith(federate, QorTest::steps::withoutDorazad(L"239.17.0.26", 27351) + extra);
    daztest::createIfMissing(*rti, L"Requests", daztest::theVehicles);
    rti->joinFederationExecution(L"Lone", L"lone", L"Requests");
  }
  ~Lone() {
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Requests");
    rti->disconnect();
    DtFederateMgr::setCreatorFunction(nullptr);
  }
  DtTestManager* tests() const { return theMgr ? theMgr->testMgr() : nullptr; }
  unsigned long own() const { return theMgr->connectMgr()->fedHandle(); }

  rti1516e::NullFederateAmbassador federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
};

// The targets of the queued trials, in queue order.
std::vector<unsigned int> queuedTargets(DtTestManager const& tests) {
  std::vector<unsigned int> targets;
  for (auto const& trial : tests.trialQueue()) targets.push_back(trial.target);
  return targets;
}

// One step of a script: what is handed to the manager, and what it must then hold and have sent.
struct Step {
  char const* what;
  enum Action { Assistant, Executive, ExecutiveOther, Subscribe, Unsubscribe, Resign, Disable } action;
  unsigned long federate;  // the sender, for subscriptions and resignations; 0 = this federate itself
  bool run, continuous, halt, observing;
  std::vector<unsigned int> queued;  // the targets queued afterwards
  bool continuousAfter;
  unsigned int initiatedAfter;
  int statusesSent;      // status messages this step sends
  int capableSent = -1;  // when a status is sent: test capable in the last one (-1 not checked)
};

}  // namespace

// The request rules of the test manager, step by step: who may ask, what is queued for whom, when continuous
// testing starts and stops, and which changes tell the assistant.
TEST(LatencyRequests, RequestsSubscriptionsAndResignationsFollowTheirRules) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Lone fed;
    DtTestManager* tests = fed.tests();
    ASSERT_NE(nullptr, tests) << "the federate has no test manager";
    ASSERT_TRUE(tests->networkTestingEnabled());
    DtFomClassMgr* fom = theMgr->fom();
    ASSERT_NE(nullptr, fom);
    unsigned long const testClass = fom->interactionHandle("---testLatency", true);
    ASSERT_TRUE(tests->isTestInteractionClassHandle(testClass));
    unsigned long const own = fed.own();
    // Other federates' numbers; they need not exist for the manager's bookkeeping.
    unsigned long const a = own + 70, b = own + 71, c = own + 72;

    using S = Step;
    std::vector<Step> const script = {
        {"a kind-113 request for another initiator changes nothing",
         S::ExecutiveOther,
         0,
         true,
         true,
         false,
         true,
         {},
         false,
         0,
         0},
        {"a run request while no federate is known queues nothing but counts",
         S::Assistant,
         0,
         true,
         false,
         false,
         true,
         {},
         false,
         1,
         1,
         0},
        {"the federate's own subscription is ignored", S::Subscribe, 0, false, false, false, false, {}, false, 1, 0},
        {"the first federate to subscribe makes the manager test capable",
         S::Subscribe,
         a,
         false,
         false,
         false,
         false,
         {},
         false,
         1,
         1,
         1},
        {"a second subscriber sends no status", S::Subscribe, b, false, false, false, false, {}, false, 1, 0},
        {"a run request queues one trial per known federate, in handle order",
         S::Assistant,
         0,
         true,
         false,
         false,
         true,
         {static_cast<unsigned int>(a), static_cast<unsigned int>(b)},
         false,
         2,
         1,
         1},
        {"the resign of a known federate removes its queued trials",
         S::Resign,
         a,
         false,
         false,
         false,
         false,
         {static_cast<unsigned int>(b)},
         false,
         2,
         0},
        {"a continuous request turns continuous testing on",
         S::Assistant,
         0,
         false,
         true,
         false,
         true,
         {static_cast<unsigned int>(b)},
         true,
         2,
         1,
         1},
        {"in continuous mode a new subscriber gets a trial at once",
         S::Subscribe,
         c,
         false,
         false,
         false,
         false,
         {static_cast<unsigned int>(b), static_cast<unsigned int>(c)},
         true,
         2,
         0},
        {"the only observer withdrawing empties the queue and stops continuous testing, then its run is queued",
         S::Assistant,
         0,
         true,
         false,
         false,
         false,
         {static_cast<unsigned int>(b), static_cast<unsigned int>(c)},
         false,
         3,
         1,
         1},
        {"continuous and halt together stop testing and empty the queue silently",
         S::Assistant,
         0,
         false,
         true,
         true,
         true,
         {},
         false,
         3,
         0},
        {"the executive's own request is taken", S::Executive, 0, false, false, false, true, {}, false, 3, 1, 1},
        {"disabling testing empties the queue", S::Disable, 0, false, false, false, false, {}, false, 3, 1, 1},
        {"a request while disabled queues and counts nothing",
         S::Assistant,
         0,
         true,
         false,
         false,
         false,
         {},
         false,
         3,
         1,
         1},
        {"an unsubscription removes a known federate", S::Unsubscribe, b, false, false, false, false, {}, false, 3, 0},
        {"the last known federate going makes the manager incapable",
         S::Unsubscribe,
         c,
         false,
         false,
         false,
         false,
         {},
         false,
         3,
         1,
         0},
    };

    unsigned int lastTrial = 0;
    for (Step const& step : script) {
      SCOPED_TRACE(step.what);
      std::size_t const before = theClient->statuses.size();
      unsigned long const sender = step.federate ? step.federate : own;
      switch (step.action) {
        case S::Assistant: {
          DtAssistantChangeLatencyTestModeMsg request(step.continuous, step.halt);
          request.setRunTest(step.run);
          request.setObservingResults(step.observing);
          request.setNumInteractions(2);
          request.setInteractionPeriod(250);
          request.setPayloadBytes(8);
          theClient->deliver(request);
          break;
        }
        case S::Executive:
        case S::ExecutiveOther: {
          DtChangeLatencyTestModeMsg request(step.continuous, step.halt);
          request.setRunTest(step.run);
          request.setObservingResults(step.observing);
          request.setInitiator(static_cast<unsigned int>(
              (step.action == S::Executive ? theMgr->federateHandle() : theMgr->federateHandle() + 1) & 0xFFFF));
          request.setNumInteractions(2);
          request.setInteractionPeriod(250);
          tests->processChangeLatencyTestStatus(static_cast<DtRtiMsg const&>(request));
          break;
        }
        case S::Subscribe: {
          DtSubInterMsg sub;
          sub.set(testClass, false);
          sub.setFederateHandle(sender);
          DtTestManager::processSub(sub, tests);
          break;
        }
        case S::Unsubscribe: {
          DtUnsubInterMsg unsub;
          unsub.setHandle(testClass);
          unsub.setFederateHandle(sender);
          DtTestManager::processUnsub(unsub, tests);
          break;
        }
        case S::Resign: {
          DtResignMsg resign;
          resign.setFederateHandle(sender);
          tests->processResign(resign);
          break;
        }
        case S::Disable:
          tests->disableNetworkTesting();
          break;
      }
      if (step.action == S::ExecutiveOther) {
        EXPECT_TRUE(tests->observers().empty()) << "observers changed";
      }
      EXPECT_EQ(step.queued, queuedTargets(*tests));
      EXPECT_EQ(step.continuousAfter, tests->continuous());
      EXPECT_EQ(step.initiatedAfter, tests->testsInitiated());
      ASSERT_EQ(before + step.statusesSent, theClient->statuses.size());
      if (step.statusesSent && step.capableSent >= 0) {
        EXPECT_EQ(step.capableSent == 1, theClient->statuses.back().capable);
      }
      if (step.statusesSent) {
        Status const& s = theClient->statuses.back();
        EXPECT_EQ(tests->networkTestingEnabled(), s.enabled);
        EXPECT_EQ(step.continuousAfter, s.continuous);
        EXPECT_EQ(!step.queued.empty(), s.queued);
        EXPECT_EQ(step.initiatedAfter, s.initiated);
      }
      // Every trial queued gets the next trial id.
      for (auto const& trial : tests->trialQueue()) {
        if (trial.trialId > lastTrial) {
          EXPECT_EQ(lastTrial + 1, trial.trialId);
          lastTrial = trial.trialId;
        }
      }
    }
    std::set<DtTestManager::DtInitiatorByType_e> const executiveOnly{DtTestManager::DtInitiatorByFedExec};
    EXPECT_EQ(executiveOnly, tests->observers()) << "the assistant withdrew last; the executive stays";
    EXPECT_TRUE(tests->knownFederates().empty());
  });
}

namespace {

// Test ids of federate f with a per-federate limit run from f times the limit up to the next multiple, then start
// again; an initiator sends one interaction per run when asked for none, and at most one per period.
void checkNumberingAndPacing(unsigned int limit) {
  SCOPED_TRACE("limit " + std::to_string(limit));
  QOR_RUN_IN_PRIVATE_NETNS({
    Lone fed(L" (setqb RTI_maxObjectsPerFederate " + std::to_wstring(limit) + L")");
    DtTestManager* tests = fed.tests();
    ASSERT_NE(nullptr, tests);
    DtInitiatorLatencyTest* initiator = tests->initiatorTest();
    ASSERT_NE(nullptr, initiator);
    ASSERT_EQ(limit, static_cast<unsigned int>(theMgr->params()->maxObjectsPerFederate()));
    unsigned int const first = static_cast<unsigned int>(fed.own()) * limit;
    EXPECT_EQ(first, initiator->currTestId());
    EXPECT_TRUE(tests->isInitiatorOfTestID(first));
    EXPECT_TRUE(tests->isInitiatorOfTestID(first + limit - 1));
    EXPECT_FALSE(tests->isInitiatorOfTestID(first + limit));
    EXPECT_FALSE(tests->isInitiatorOfTestID(first - 1));
    // Past the last id of the range (or the 16-bit counter's end, for a larger limit) the ids start again.
    unsigned int const span = limit < 65536u ? limit : 65536u;
    for (unsigned int i = 0; i + 1 < span; ++i) initiator->consumeTestId();
    EXPECT_EQ(first + span - 1, initiator->currTestId());
    initiator->consumeTestId();
    EXPECT_EQ(first, initiator->currTestId());

    // A trial asked for with no interactions sends one, then ends once its run is found exhausted (after the
    // pause that follows a run's last interaction).
    unsigned long const target = fed.own() + 70;
    EXPECT_TRUE(initiator->canInitiateTest());
    initiator->initiateLatencyTest(1, 0, 4, 0.01, target);
    EXPECT_FALSE(initiator->canInitiateTest());
    int sent = 0;
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!initiator->canInitiateTest() && std::chrono::steady_clock::now() < end) {
      if (initiator->tick()) ++sent;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(initiator->canInitiateTest()) << "the trial never ended";
    EXPECT_EQ(1, sent);
    unsigned int id = 0;
    unsigned long to = 0;
    QORRti::DtTransportType transport = QORRti::DtReliable;
    unsigned int payload = 0;
    initiator->getCurrentTestInfo(id, to, transport, payload);
    EXPECT_EQ(first, id);
    EXPECT_EQ(target, to);
    EXPECT_EQ(QORRti::DtBestEffort, transport) << "without the dorazad every interaction is best effort";
    EXPECT_EQ(4u, payload);

    // Two ticks within one period send once.
    initiator->initiateLatencyTest(2, 3, 0, 30.0, target);
    bool opened = false;
    for (int spin = 0; spin < 1000000 && !opened; ++spin) opened = initiator->tick();
    ASSERT_TRUE(opened) << "the second trial's first interaction never went";
    EXPECT_FALSE(initiator->tick()) << "a second interaction within the period";
  });
}

}  // namespace

TEST(LatencyRequests, TestIdsStayInTheirFederatesRangeAndTrialsArePaced) {
  for (unsigned int limit : {1000u, 8388607u}) checkNumberingAndPacing(limit);
}

// A bare message of one kind from one sender, on which a test id can be hung.
class SentMsg : public DtRtiMsg {
 public:
  SentMsg(DtRtiMsgKind kind, unsigned long sender) : myKind(kind) {
    initDtRtiMsg(40, kind, nullptr);
    setFederateHandle(sender);
  }
  DtRtiMsg* clone(bool) const override { return nullptr; }
  DtRtiMsgKind internalDtRtiMsgKind() const override { return myKind; }

 private:
  DtRtiMsgKind myKind;
};

// A message read from a connection gets its receive stamp only when it is an interaction of another federate that
// carries a test id; the test id is found only on interactions.
TEST(LatencyRequests, OnlyAnotherFederatesInteractionWithATestIdIsStampedOnReceipt) {
  struct Case {
    char const* what;
    DtRtiMsgKind kind;
    bool own, withId;
    bool found, stamped;
  } const cases[] = {
      {"another federate's interaction with a test id", DtInteractionRoMsgKind, false, true, true, true},
      {"another federate's time-stamped interaction with a test id", DtInteractionTsoMsgKind, false, true, true, true},
      {"this federate's own interaction with a test id", DtInteractionRoMsgKind, true, true, true, false},
      {"another federate's interaction without a test id", DtInteractionRoMsgKind, false, false, false, false},
      {"another federate's update with a test id", DtUpdateRoMsgKind, false, true, false, false},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    Lone fed;
    DtTestManager* tests = fed.tests();
    ASSERT_NE(nullptr, tests);
    unsigned long const own = theMgr->federateHandle();
    unsigned int next = 4242;
    for (Case const& c : cases) {
      SentMsg msg(c.kind, c.own ? own : own + 1);
      ASSERT_EQ(c.own, msg.federateHandle() == own) << c.what;
      unsigned int const id = next++;
      if (c.withId) ASSERT_TRUE(DtRtiMtdTestId(&msg).set(id)) << c.what;
      unsigned int read = 0;
      EXPECT_EQ(c.found, tests->getTestIDFromMetaData(msg, read)) << c.what;
      if (c.found) EXPECT_EQ(id, read) << c.what;
      EXPECT_EQ(c.stamped, tests->addReceiveTimeStampIfNecessary(msg)) << c.what;
    }
  });
}

// The average tick period is unknown (-1) until ticks with a non-zero count have been measured, and is measured at
// the ticks.
TEST(LatencyRequests, TheTickPeriodIsUnknownUntilMeasured) {
  DtTestManager tests(true);
  EXPECT_EQ(-1.0f, tests.averageTickPeriod());
  tests.calculateTickTime(0);
  EXPECT_EQ(-1.0f, tests.averageTickPeriod());
  for (unsigned long n = 1; n <= 2500; ++n) tests.calculateTickTime(n);
  // Ticks a few microseconds apart or less: known once any time has passed.
  for (int spin = 0; spin < 1000000 && tests.averageTickPeriod() <= 0; ++spin) tests.calculateTickTime(2500);
  float const measured = tests.averageTickPeriod();
  EXPECT_GT(measured, 0.0f);
  EXPECT_LT(measured, 1.0f);
  // Measured at the ticks: a pause without ticks leaves the period as the last tick found it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(measured, tests.averageTickPeriod());
}

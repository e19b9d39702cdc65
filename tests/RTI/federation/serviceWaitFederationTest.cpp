// Services that wait for the dorazad's answer (create, join, save request, resign with its response), through
// the real dorazad and the standard API. An evoked federate gets no callback inside such a service: the
// callbacks that arrive meanwhile come at its next evoke, in every evoked processing model. A federate with
// immediate callbacks may call these services from inside a callback and gets its answer.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "privateNetns.h"
#include "tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace {

using namespace rti1516e;
using QorTest::steps::data;
using QorTest::steps::evokeUntil;
using QorTest::steps::failureOf;

std::wstring settingsFor(int model) {
  return daztest::federateSettings(false, "(setqb RTI_processingModel " + std::to_string(model) + ")\n");
}

// Counts callbacks, and those that came while the test said a service call was under way.
class Watcher : public NullFederateAmbassador {
 public:
  void reportFederationExecutions(FederationExecutionInformationVector const&) override { seen("report"); }
  void synchronizationPointRegistrationSucceeded(std::wstring const&) override { seen("registered"); }
  void announceSynchronizationPoint(std::wstring const&, VariableLengthData const&) override { seen("announced"); }
  void initiateFederateSave(std::wstring const&) override { seen("save"); }

  void seen(std::string const& what) {
    ++callbacks;
    if (inService) inside += what + " ";
    last = what;
  }
  bool inService = false;
  int callbacks = 0;
  std::string inside, last;
};

// Runs the service with the watcher told so; what came inside it.
std::string insideOf(Watcher& federate, std::function<void()> const& service) {
  federate.inside.clear();
  federate.inService = true;
  service();
  federate.inService = false;
  return federate.inside;
}

TEST(ServiceWaits, AnEvokedFederateGetsNoCallbackInsideAWaitingServiceOnlyAtTheNextEvoke) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("service-waits");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    for (int model : {0, 1, 2}) {
      SCOPED_TRACE("processing model " + std::to_string(model));
      std::wstring const federation = L"Waits" + std::to_wstring(model);
      Watcher federate;
      auto rti = daztest::connectedWith(federate, settingsFor(model));
      // The answer to the list request comes before the create's own answer.
      rti->listFederationExecutions();
      EXPECT_EQ("", insideOf(federate, [&] { rti->createFederationExecution(federation, daztest::theVehicles); }));
      EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.callbacks > 0; })) << "the report never came";
      EXPECT_EQ("report", federate.last);

      federate.callbacks = 0;
      rti->joinFederationExecution(L"watcher", L"Watcher", federation);
      // Registration and announcement come before the answer to the save request.
      rti->registerFederationSynchronizationPoint(L"point", data("tag"));
      EXPECT_EQ("", insideOf(federate, [&] { rti->requestFederationSave(L"label"); }));
      EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.last == "save"; })) << "the save never began";
      EXPECT_EQ(3, federate.callbacks) << "registered, announced, then the save";
      rti->federateSaveBegun();
      rti->federateSaveComplete();
      QorTest::steps::evokeFor(*rti, 0.3);
      rti->synchronizationPointAchieved(L"point");
      QorTest::steps::evokeFor(*rti, 0.3);
      EXPECT_EQ("none", failureOf([&] { rti->resignFederationExecution(NO_ACTION); }));
      daztest::destroyOnceResigned(*rti, federation);
      rti->disconnect();
    }
  });
}

// Immediate callbacks: each callback may run one service that waits for the dorazad; its outcome is kept.
class Immediate : public NullFederateAmbassador {
 public:
  void reportFederationExecutions(FederationExecutionInformationVector const&) override { run("report"); }
  void announceSynchronizationPoint(std::wstring const& label, VariableLengthData const&) override {
    run(std::string(label.begin(), label.end()));
  }
  void initiateFederateSave(std::wstring const&) override {
    rti->federateSaveBegun();
    rti->federateSaveComplete();
  }
  void federationSaved() override { note("saved", "none"); }

  void run(std::string const& when) {
    std::function<void()> service;
    {
      std::lock_guard<std::mutex> lock(mutex);
      service = std::move(services[when]);
    }
    if (service) note(when, failureOf(service));
  }
  void note(std::string const& when, std::string const& outcome) {
    std::lock_guard<std::mutex> lock(mutex);
    outcomes[when] = outcome;
  }
  // The outcome of what ran at that callback, once there is one within the bound, else "never".
  std::string outcomeOf(std::string const& when) {
    for (int i = 0; i < 300; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = outcomes.find(when);
        if (found != outcomes.end()) return found->second;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "never";
  }

  RTIambassador* rti = nullptr;
  std::mutex mutex;
  std::map<std::string, std::function<void()>> services;
  std::map<std::string, std::string> outcomes;
};

TEST(ServiceWaits, ImmediateCallbacksMayCreateJoinRequestASaveAndResignWithTheAnswerOfTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("immediate-waits");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    Immediate federate;
    auto rti = daztest::connectedWith(federate, daztest::federateSettings(), HLA_IMMEDIATE);
    federate.rti = rti.get();
    federate.services["report"] = [&] {
      rti->createFederationExecution(L"Inside", daztest::theVehicles);
      rti->joinFederationExecution(L"inside", L"Inside", L"Inside");
    };
    federate.services["save"] = [&] { rti->requestFederationSave(L"label"); };
    federate.services["bye"] = [&] { rti->resignFederationExecution(NO_ACTION); };
    rti->listFederationExecutions();
    EXPECT_EQ("none", federate.outcomeOf("report")) << "create and join inside the report";
    rti->registerFederationSynchronizationPoint(L"save", data(""));
    EXPECT_EQ("none", federate.outcomeOf("save")) << "the save request inside the announcement";
    EXPECT_EQ("none", federate.outcomeOf("saved")) << "the save itself";
    rti->registerFederationSynchronizationPoint(L"bye", data(""));
    EXPECT_EQ("none", federate.outcomeOf("bye")) << "the resignation inside the announcement";
    daztest::destroyOnceResigned(*rti, L"Inside");
    rti->disconnect();
  });
}

// How often the calling thread has given up the processor of its own accord so far.
long voluntarySwitches() {
  std::ifstream status("/proc/thread-self/status");
  std::string line;
  std::string const key = "voluntary_ctxt_switches:";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
  return -1;
}

// Where the receive thread handles the answers (models 2 and 3) the caller of a create or join sleeps until the
// receive thread has handled something, not at a fixed short pace: while the dorazad is stopped, a join that
// waits for it wakes about as often as the receive thread goes round (every RTI_IOPeriod when idle, or for the
// heartbeats that arrive), far below the thousand wake-ups a second of a millisecond's poll.
class ServiceWaitWakeUps : public ::testing::TestWithParam<int> {};

TEST_P(ServiceWaitWakeUps, AJoinWaitingForAStoppedDorazadSleepsUntilTheReceiveThreadHandlesSomething) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("service-wakeups");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    Watcher federate;
    auto rti = daztest::connectedWith(federate, settingsFor(model), model == 3 ? HLA_IMMEDIATE : HLA_EVOKED);
    rti->createFederationExecution(L"Wakes", daztest::theVehicles);
    pid_t const executive = dorazad.dorazadPid();
    ASSERT_GT(executive, 0);
    ASSERT_EQ(0, ::kill(executive, SIGSTOP));
    // Let go after a while, so that the join's answer comes late but well within the join's own limit. The clock
    // starts first: on a loaded machine the join may begin well after the thread that lets go.
    long const before = voluntarySwitches();
    auto const started = std::chrono::steady_clock::now();
    std::thread resume([executive] {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      ::kill(executive, SIGCONT);
    });
    std::string const joined = failureOf([&] { rti->joinFederationExecution(L"late", L"Late", L"Wakes"); });
    double const waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    long const switches = voluntarySwitches() - before;
    resume.join();
    ::kill(executive, SIGCONT);
    EXPECT_EQ("none", joined);
    ASSERT_GE(before, 0) << "no switch count for this thread";
    EXPECT_GT(waited, 0.5) << "the join did not wait for the stopped dorazad";
    EXPECT_LT(static_cast<double>(switches) / waited, 100.0)
        << switches << " wake-ups in " << waited << " s of waiting";
    EXPECT_EQ("none", failureOf([&] { rti->resignFederationExecution(NO_ACTION); }));
    daztest::destroyOnceResigned(*rti, L"Wakes");
    rti->disconnect();
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ServiceWaitWakeUps, ::testing::Values(2, 3));

}  // namespace

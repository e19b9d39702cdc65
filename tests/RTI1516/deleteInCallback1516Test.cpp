// A 1516-2000 federate that ends its connection from inside a callback (the API has no disconnect: it deletes its
// ambassador there), having resigned there first or still joined, in every processing model, through the dorazad
// in a private network namespace: it neither crashes nor hangs, no callback reaches it afterwards, and a new
// ambassador joins under the same name (at once after the resignation; once the dorazad dropped the silent member
// otherwise). Meanwhile another federate resigns and joins again in a loop and stays sound, and destroys the
// federation at the end.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "childReport.h"
#include "dorazad1516.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using QorTest::checkInto;
using QorTest::ForkedFederate;
using QorTest::readReport;
using QorTest::startForked;
using QorTest::steps::data;
using QorTest::steps::failureOf;
using QorTest::steps::hear;
using QorTest::steps::say;

std::wstring const theFederation = L"DeleteInside2000";

std::wstring settingsFor(int model) {
  return daztest::federateSettings(true, "(setqb RTI_processingModel " + std::to_string(model) + ")\n");
}

// Waits a little: evoking in the evoked models, asleep in model 3.
void serve(rti1516::RTIambassador& rti, int model, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (model == 3)
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    else
      rti.evokeMultipleCallbacks(0.002, 0.004);
  }
}

// At its first interaction: resigns (when asked to) and deletes its ambassador, inside the callback.
class Leaver : public rti1516::NullFederateAmbassador {
 public:
  explicit Leaver(bool resignFirst) : myResignFirst(resignFirst) {}
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const&, rti1516::OrderType,
                          rti1516::TransportationType) override {
    leave();
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::RegionHandleSet const&) override {
    leave();
  }
  void leave() {
    if (left) {
      ++after;
      return;
    }
    if (!rti) return;
    if (myResignFirst) resigned = failureOf([&] { rti->resignFederationExecution(rti1516::NO_ACTION); });
    rti.reset();
    left = true;
  }

  std::unique_ptr<rti1516::RTIambassador> rti;
  std::atomic<bool> left{false};
  std::atomic<int> after{0};
  std::string resigned = "none";

 private:
  bool myResignFirst;
};

std::string runLeaver(int model, bool resignFirst, int toTest) {
  std::string failures;
  auto const check = checkInto(failures);
  Leaver federate(resignFirst);
  std::unique_ptr<rti1516::RTIambassador> rti = fed1516::ambassador(settingsFor(model), 20);
  rti->joinFederationExecution(L"Leaver", theFederation, federate);
  rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"Signal"));
  say(toTest, 'j');
  // Only this frame evokes on it; the callback deletes it.
  rti1516::RTIambassador* const ambassador = rti.get();
  federate.rti = std::move(rti);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (!federate.left && std::chrono::steady_clock::now() < deadline) {
    if (model == 3)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    else
      ambassador->evokeMultipleCallbacks(0.01, 0.05);
  }
  if (!federate.left) return "no interaction came, or the callback did not return";
  check(federate.resigned == "none", "the resignation inside the callback: " + federate.resigned);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  check(federate.after == 0, std::to_string(federate.after) + " callbacks after the ambassador went");
  // The name is free again: at once after a resignation, after the dorazad's time-out for a member that went
  // silent while joined.
  Leaver again(false);
  std::unique_ptr<rti1516::RTIambassador> next = fed1516::ambassador(settingsFor(model), 20);
  std::string why;
  for (int attempt = 0; attempt < 100; ++attempt) {
    why = failureOf([&] { next->joinFederationExecution(L"Leaver", theFederation, again); });
    if (why == "none" || resignFirst) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  check(why == "none", "joining again: " + why);
  if (why == "none") next->resignFederationExecution(rti1516::NO_ACTION);
  return failures;
}

// Joins, sends a signal, serves a little and resigns, round after round, until told to end ('q'); then destroys
// the federation once every member has gone.
std::string runLooper(int model, int toTest, int fromTest) {
  std::string failures;
  auto const check = checkInto(failures);
  rti1516::NullFederateAmbassador federate;
  std::unique_ptr<rti1516::RTIambassador> rti = fed1516::ambassador(settingsFor(model), 20);
  fed1516::createIfMissing(*rti, theFederation);
  bool told = false, greeted = false;
  for (int round = 0; round < 100000 && !told && failures.empty(); ++round) {
    std::string const why = failureOf([&] {
      rti->joinFederationExecution(L"Looper", theFederation, federate);
      rti1516::InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
      rti->publishInteractionClass(signal);
      rti->sendInteraction(signal, rti1516::ParameterHandleValueMap(), data("s"));
      if (!greeted) say(toTest, 'j');
      greeted = true;
      serve(*rti, model, 0.02);
      rti->resignFederationExecution(rti1516::NO_ACTION);
    });
    check(why == "none", "round " + std::to_string(round) + ": " + why);
    told = hear(fromTest, 0) == 'q';
  }
  if (!told) told = hear(fromTest, 60000) == 'q';
  check(told, "never told to end");
  std::string why;
  for (int i = 0; i < 100; ++i) {
    why = failureOf([&] { rti->destroyFederationExecution(theFederation); });
    if (why == "none" || why.find("oined") == std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  check(why == "none", "the federation could not be destroyed: " + why);
  return failures;
}

// Ends what is still running when it goes.
struct Reaper {
  std::vector<ForkedFederate*> federates;
  ~Reaper() {
    for (ForkedFederate* f : federates) {
      int status = 0;
      if (f->pid > 0 && ::waitpid(f->pid, &status, WNOHANG) == 0) {
        ::kill(f->pid, SIGKILL);
        ::waitpid(f->pid, &status, 0);
      }
    }
  }
};

// "" when the forked federate exited by itself within the milliseconds, else how it ended.
std::string endOf(ForkedFederate& f, int millis) {
  int status = 0;
  for (int waited = 0; waited < millis; waited += 20) {
    if (::waitpid(f.pid, &status, WNOHANG) == f.pid) {
      f.pid = -1;
      return WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status)) : "";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return "still running";
}

class DeleteInsideCallback2000 : public ::testing::TestWithParam<int> {};

TEST_P(DeleteInsideCallback2000, TheFederateGoesCleanlyAndItsResignationTakesEffect) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("delete-inside2000");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ForkedFederate looper;
    Reaper reaper{{&looper}};
    // The looper runs in the other callback model.
    int const looperModel = model == 3 ? 1 : 3;
    ASSERT_TRUE(startForked(looper, 200, [looperModel](int up, int down) { return runLooper(looperModel, up, down); }));
    ASSERT_TRUE(hear(looper.up[0], 'j', 30000)) << "the looper did not join";
    for (bool const resignFirst : {true, false}) {
      SCOPED_TRACE(resignFirst ? "resign, then delete the ambassador" : "delete the ambassador joined");
      ForkedFederate leaver;
      Reaper leaverReaper{{&leaver}};
      ASSERT_TRUE(
          startForked(leaver, 90, [model, resignFirst](int up, int) { return runLeaver(model, resignFirst, up); }));
      EXPECT_TRUE(hear(leaver.up[0], 'j', 30000)) << "the leaver did not join";
      EXPECT_EQ("", readReport(leaver.result[0], "leaver", 80000));
      EXPECT_EQ("", endOf(leaver, 20000));
    }
    say(looper.down[1], 'q');
    EXPECT_EQ("", readReport(looper.result[0], "looper", 60000));
    EXPECT_EQ("", endOf(looper, 20000));
  });
}

// Models 0 to 2 evoke, model 3 calls back on the LRC's own thread.
INSTANTIATE_TEST_SUITE_P(Models, DeleteInsideCallback2000, ::testing::Values(0, 1, 2, 3),
                         [](testing::TestParamInfo<int> const& info) { return "Model" + std::to_string(info.param); });

}  // namespace

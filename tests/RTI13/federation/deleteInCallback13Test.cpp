// An HLA 1.3 federate that ends its connection from inside a callback (the API has no disconnect: it deletes its
// ambassador there), having resigned there first or still joined, in every processing model, through the dorazad
// in a private network namespace: it neither crashes nor hangs, no callback reaches it afterwards, and a new
// ambassador joins under the same name (at once after the resignation; once the dorazad dropped the silent member
// otherwise). Meanwhile another federate resigns and joins again in a loop and stays sound, and destroys the
// federation at the end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <RTI.hh>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "DeleteInside13";

// The settings of a federate of the processing model, in a file of the test's directory for the ambassadors that
// this process makes afterwards.
void useModel(QorTest::TempDir const& dir, int model) {
  std::wstring const settings =
      daztest::federateSettings(false,
                                "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_enableNameReservation 0)\n"
                                "(setqb RTI_processingModel " +
                                    std::to_string(model) + ")\n");
  useSettings(dir, "model" + std::to_string(model) + ".rid", std::string(settings.begin(), settings.end()));
}

// Waits a little: ticking in the evoked models, asleep in model 3.
void serve(RTI::RTIambassador& rti, int model, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (model == 3)
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    else
      rti.tick(0.002, 0.004);
  }
}

// At its first interaction: resigns (when asked to) and deletes its ambassador, inside the callback.
class Leaver : public NullFederateAmbassador {
 public:
  explicit Leaver(bool resignFirst) : myResignFirst(resignFirst) {}
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&, char const*) override {
    leave();
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&, RTI::FedTime const&,
                          char const*, RTI::EventRetractionHandle) override {
    leave();
  }
  void leave() {
    if (left) {
      ++after;
      return;
    }
    if (!rti) return;
    if (myResignFirst) resigned = failureOf([&] { rti->resignFederationExecution(RTI::NO_ACTION); });
    rti.reset();
    left = true;
  }

  std::unique_ptr<RTI::RTIambassador> rti;
  std::atomic<bool> left{false};
  std::atomic<int> after{0};
  std::string resigned;

 private:
  bool myResignFirst;
};

std::string runLeaver(int model, bool resignFirst, int toTest) {
  std::string failures;
  auto const check = checkInto(failures);
  Leaver federate(resignFirst);
  std::unique_ptr<RTI::RTIambassador> rti = joinedTo(theFederation, "Leaver", federate);
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Signal"));
  say(toTest, 'j');
  // Only this frame ticks on it; the callback deletes it.
  RTI::RTIambassador* const ambassador = rti.get();
  federate.rti = std::move(rti);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (!federate.left && std::chrono::steady_clock::now() < deadline) {
    if (model == 3)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    else
      ambassador->tick(0.01, 0.05);
  }
  if (!federate.left) return "no interaction came, or the callback did not return";
  check(federate.resigned.empty(), "the resignation inside the callback: " + federate.resigned);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  check(federate.after == 0, std::to_string(federate.after) + " callbacks after the ambassador went");
  // The name is free again: at once after a resignation, after the dorazad's time-out for a member that went
  // silent while joined.
  Leaver again(false);
  std::unique_ptr<RTI::RTIambassador> next = createdAmbassador(theFederation);
  std::string why;
  for (int attempt = 0; attempt < 100; ++attempt) {
    why = failureOf([&] { next->joinFederationExecution("Leaver", theFederation, &again); });
    if (why.empty() || resignFirst) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  check(why.empty(), "joining again: " + why);
  if (why.empty()) next->resignFederationExecution(RTI::NO_ACTION);
  return failures;
}

// Joins, sends a signal, serves a little and resigns, round after round, until told to end ('q'); then destroys
// the federation once every member has gone.
std::string runLooper(int model, int toTest, int fromTest) {
  std::string failures;
  auto const check = checkInto(failures);
  NullFederateAmbassador federate;
  std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador(theFederation);
  bool told = false, greeted = false;
  for (int round = 0; round < 100000 && !told && failures.empty(); ++round) {
    std::string const why = failureOf([&] {
      rti->joinFederationExecution("Looper", theFederation, &federate);
      RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
      rti->publishInteractionClass(signal);
      rti->sendInteraction(signal, *parameters({}), "s");
      if (!greeted) say(toTest, 'j');
      greeted = true;
      serve(*rti, model, 0.02);
      rti->resignFederationExecution(RTI::NO_ACTION);
    });
    check(why.empty(), "round " + std::to_string(round) + ": " + why);
    told = hear(fromTest, 0) == 'q';
  }
  if (!told) told = hear(fromTest, 60000) == 'q';
  check(told, "never told to end");
  std::string why;
  for (int i = 0; i < 100; ++i) {
    why = failureOf([&] { rti->destroyFederationExecution(theFederation); });
    if (why.find("FederatesCurrentlyJoined") == std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  check(why.empty(), "the federation could not be destroyed: " + why);
  return failures;
}

class DeleteInsideCallback13 : public ::testing::TestWithParam<int> {};

TEST_P(DeleteInsideCallback13, TheFederateGoesCleanlyAndItsResignationTakesEffect) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("delete-inside13");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    // The looper runs in the other callback model.
    int const looperModel = model == 3 ? 1 : 3;
    Forked looper(200, [&](int up, int down) {
      useModel(dir, looperModel);
      return runLooper(looperModel, up, down);
    });
    ASSERT_TRUE(looper.started());
    ASSERT_EQ('j', looper.hear(40000)) << "the looper did not join";
    for (bool const resignFirst : {true, false}) {
      SCOPED_TRACE(resignFirst ? "resign, then delete the ambassador" : "delete the ambassador joined");
      Forked leaver(90, [&](int up, int) {
        useModel(dir, model);
        return runLeaver(model, resignFirst, up);
      });
      ASSERT_TRUE(leaver.started());
      EXPECT_EQ('j', leaver.hear(40000)) << "the leaver did not join";
      EXPECT_EQ("", leaver.report(80000));
    }
    looper.say('q');
    EXPECT_EQ("", looper.report(60000));
  });
}

// Models 0 to 2 tick, model 3 calls back on the LRC's own thread.
INSTANTIATE_TEST_SUITE_P(Models, DeleteInsideCallback13, ::testing::Values(0, 1, 2, 3),
                         [](testing::TestParamInfo<int> const& info) { return "Model" + std::to_string(info.param); });

}  // namespace

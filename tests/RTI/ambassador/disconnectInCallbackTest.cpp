// A federate that disconnects from inside a callback, having resigned there first or still joined, in every
// processing model: the resignation takes effect at once, the disconnect is refused with
// CallNotAllowedFromWithinCallback (the connection that delivers the callback cannot be cleared under it), and the
// federate neither crashes nor hangs. Outside the callback it disconnects, connects again and joins under the same
// name. Meanwhile two other federates resign and join again in a loop and stay sound; the last of them destroys the
// federation, which holds no member once everyone has resigned.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace rti1516e;
using QorTest::checkInto;
using QorTest::ForkedFederate;
using QorTest::readReport;
using QorTest::startForked;
using QorTest::steps::data;
using QorTest::steps::failureOf;
using QorTest::steps::hear;
using QorTest::steps::say;

std::wstring const theFederation = L"LeaveInside";
std::wstring const theSignals = L"" QOR_TEST_DATA_DIR "/signals.xml";

// Each federate reads the object model from its own disk: these tests are about leaving, not about handing
// module files out.
std::wstring settingsFor(int model) {
  return daztest::federateSettings(false, "(setqb RTI_processingModel " + std::to_string(model) + ")\n");
}

CallbackModel callbackModelOf(int model) { return model == 3 ? HLA_IMMEDIATE : HLA_EVOKED; }

std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// The class name of what the call threw and its text, or "none".
template <class F>
std::string outcomeOf(F const& f) {
  try {
    f();
  } catch (CallNotAllowedFromWithinCallback const& e) {
    return "CallNotAllowedFromWithinCallback: " + narrow(e.what());
  } catch (FederatesCurrentlyJoined const& e) {
    return "FederatesCurrentlyJoined: " + narrow(e.what());
  } catch (Exception const& e) {
    return "other: " + narrow(e.what());
  }
  return "none";
}

// At its first interaction: resigns (when asked to) and disconnects, from inside the callback.
class Leaver : public NullFederateAmbassador {
 public:
  Leaver(bool resignFirst) : myResignFirst(resignFirst) {}
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, SupplementalReceiveInfo) override {
    leave();
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, LogicalTime const&, OrderType, SupplementalReceiveInfo) override {
    leave();
  }
  void leave() {
    RTIambassador* const ambassador = rti.load();
    if (!ambassador || entered.exchange(true)) return;
    if (myResignFirst) resigned = outcomeOf([&] { ambassador->resignFederationExecution(NO_ACTION); });
    disconnected = outcomeOf([&] { ambassador->disconnect(); });
    left = true;
  }

  // Set by the main thread, read by the receive thread of the immediate model.
  std::atomic<RTIambassador*> rti{nullptr};
  std::atomic<bool> entered{false}, left{false};
  std::string resigned = "none", disconnected;

 private:
  bool myResignFirst;
};

struct Case {
  int model;
  bool resignFirst;
};

std::string nameOf(Case const& c) {
  return "model " + std::to_string(c.model) + (c.resignFirst ? ", resign then disconnect" : ", disconnect joined");
}

// The federate that leaves inside its callback; its findings.
std::string runLeaver(Case const& c, int toTest) {
  std::string failures;
  auto const check = checkInto(failures);
  Leaver federate(c.resignFirst);
  std::unique_ptr<RTIambassador> rti = daztest::connectedWith(federate, settingsFor(c.model), callbackModelOf(c.model));
  rti->joinFederationExecution(L"Leaver", theFederation);
  rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"Signal"));
  say(toTest, 'j');
  federate.rti = rti.get();
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (!federate.left && std::chrono::steady_clock::now() < deadline) {
    if (c.model == 3)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    else
      rti->evokeMultipleCallbacks(0.01, 0.05);
  }
  if (!federate.left) return "no interaction came, or the callback did not return";
  check(federate.resigned == "none", "the resignation inside the callback: " + federate.resigned);
  check(federate.disconnected.find("CallNotAllowedFromWithinCallback: ") == 0 &&
            federate.disconnected.find("disconnect call not allowed from within a callback.") != std::string::npos,
        "the disconnect inside the callback: " + federate.disconnected);
  // Still connected: a later evoke works, and a federate still joined resigns now.
  if (c.model != 3) check(failureOf([&] { rti->evokeMultipleCallbacks(0.01, 0.05); }) == "none", "evoke after it");
  if (!c.resignFirst) {
    std::string const why = failureOf([&] { rti->resignFederationExecution(NO_ACTION); });
    check(why == "none", "the resignation after the callback: " + why);
  }
  std::string why = failureOf([&] { rti->disconnect(); });
  check(why == "none", "the disconnect after the callback: " + why);
  // The name is free again: the resignation reached the federation.
  why = failureOf([&] {
    Leaver again(false);
    rti->connect(again, callbackModelOf(c.model), settingsFor(c.model));
    rti->joinFederationExecution(L"Leaver", theFederation);
    rti->resignFederationExecution(NO_ACTION);
    rti->disconnect();
  });
  check(why == "none", "connecting and joining again: " + why);
  return failures;
}

class Counter : public NullFederateAmbassador {
 public:
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, SupplementalReceiveInfo) override {
    ++heard;
  }
  std::atomic<int> heard{0};
};

// A federate that joins, sends a signal, serves a little and resigns, round after round, until told to end ('q');
// the last one destroys the federation then.
std::string runLooper(int model, std::wstring const& name, bool destroys, int toTest, int fromTest) {
  std::string failures;
  auto const check = checkInto(failures);
  Counter federate;
  std::unique_ptr<RTIambassador> rti = daztest::connectedWith(federate, settingsFor(model), callbackModelOf(model));
  daztest::createIfMissing(*rti, theFederation, theSignals);
  bool told = false, greeted = false;
  for (int round = 0; round < 100000 && !told && failures.empty(); ++round) {
    std::string const why = failureOf([&] {
      rti->joinFederationExecution(name, theFederation);
      InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
      rti->publishInteractionClass(signal);
      rti->subscribeInteractionClass(signal);
      rti->sendInteraction(signal, ParameterHandleValueMap(), data("s"));
      if (!greeted) say(toTest, 'j');
      greeted = true;
      for (int i = 0; i < 5; ++i) {
        if (model == 3)
          std::this_thread::sleep_for(std::chrono::milliseconds(4));
        else
          rti->evokeMultipleCallbacks(0.002, 0.004);
      }
      rti->resignFederationExecution(NO_ACTION);
    });
    check(why == "none", "round " + std::to_string(round) + ": " + why);
    told = hear(fromTest, 0) == 'q';
  }
  if (!told) told = hear(fromTest, 60000) == 'q';
  check(told, "never told to end");
  if (destroys) {
    // The leavers and the other looper have resigned: at most a short wait for the last resignation.
    std::string why;
    for (int i = 0; i < 50; ++i) {
      why = outcomeOf([&] { rti->destroyFederationExecution(theFederation); });
      if (why.find("FederatesCurrentlyJoined") == std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    check(why == "none", "the federation could not be destroyed: " + why);
  }
  std::string const why = failureOf([&] { rti->disconnect(); });
  check(why == "none", "disconnect: " + why);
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

// How a forked federate ended: "" when it exited by itself, else the signal or "running".
std::string endOf(ForkedFederate& f, int millis) {
  int status = 0;
  for (int waited = 0; waited < millis; waited += 20) {
    pid_t const r = ::waitpid(f.pid, &status, WNOHANG);
    if (r == f.pid) {
      f.pid = -1;
      if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
      return "";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return "still running";
}

class DisconnectInsideCallback : public ::testing::TestWithParam<int> {};

TEST_P(DisconnectInsideCallback, IsRefusedAfterTheResignationTookEffect) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("disconnect-inside");
    // The dorazad and the federates find the object model by its name there.
    ::setenv("RTI_CONFIG", QOR_TEST_DATA_DIR, 1);
    daztest::DorazadRun dorazad(dir, false);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ForkedFederate immediate, evoked;
    Reaper reaper{{&immediate, &evoked}};
    ASSERT_TRUE(startForked(immediate, 200,
                            [](int up, int down) { return runLooper(3, L"ImmediateLooper", false, up, down); }));
    ASSERT_TRUE(hear(immediate.up[0], 'j', 30000)) << "the immediate looper did not join";
    ASSERT_TRUE(
        startForked(evoked, 200, [](int up, int down) { return runLooper(1, L"EvokedLooper", true, up, down); }));
    ASSERT_TRUE(hear(evoked.up[0], 'j', 30000)) << "the evoked looper did not join";
    for (bool const resignFirst : {true, false}) {
      Case const c{model, resignFirst};
      SCOPED_TRACE(nameOf(c));
      ForkedFederate leaver;
      Reaper leaverReaper{{&leaver}};
      ASSERT_TRUE(startForked(leaver, 90, [c](int up, int) { return runLeaver(c, up); }));
      EXPECT_TRUE(hear(leaver.up[0], 'j', 30000)) << "the leaver did not join";
      EXPECT_EQ("", readReport(leaver.result[0], "leaver", 80000));
      EXPECT_EQ("", endOf(leaver, 20000));
    }
    say(immediate.down[1], 'q');
    EXPECT_EQ("", readReport(immediate.result[0], "immediate looper", 60000));
    EXPECT_EQ("", endOf(immediate, 20000));
    say(evoked.down[1], 'q');
    EXPECT_EQ("", readReport(evoked.result[0], "evoked looper", 60000));
    EXPECT_EQ("", endOf(evoked, 20000));
  });
}

// Models 0 to 2 evoke (HLA_EVOKED), model 3 calls back on the LRC's own thread (HLA_IMMEDIATE).
INSTANTIATE_TEST_SUITE_P(Models, DisconnectInsideCallback, ::testing::Values(0, 1, 2, 3),
                         [](testing::TestParamInfo<int> const& info) { return "Model" + std::to_string(info.param); });

}  // namespace

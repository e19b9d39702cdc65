// A federate whose hubrelay dies: the loss reaches it once, as connectionLost and one warning, in every
// processing model, and the services after it refuse with NotConnected instead of reporting success. After a
// disconnect it connects again, to a federation of its own without a dorazad, and the new connection's services
// work: what the ambassador kept of the lost connection (its manager, whether the loss is final) went with it.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

class LossWatcher : public rti1516e::NullFederateAmbassador {
 public:
  void connectionLost(std::wstring const&) override { ++lost; }
  std::atomic<int> lost{0};
};

struct Case {
  int model;
  rti1516e::CallbackModel callbacks;
};

// Every processing model, the last one with its callbacks delivered at once.
std::vector<Case> const theModels{Case{0, rti1516e::HLA_EVOKED}, Case{1, rti1516e::HLA_EVOKED},
                                  Case{2, rti1516e::HLA_EVOKED}, Case{3, rti1516e::HLA_IMMEDIATE}};

std::string caseName(::testing::TestParamInfo<Case> const& info) { return "Model" + std::to_string(info.param.model); }

size_t occurrences(std::string const& text, std::string const& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// What the federate found, one bit each.
enum : long long {
  theLostOnce = 1,
  theUpdateRefused = 2,
  theResignRefused = 4,
  theDestroyRefused = 8,
  theDisconnected = 16,
  // An evoke during or after the loss threw something other than NotConnected.
  theEvokeThrewOther = 32,
  // An evoke during or after the loss threw NotConnected.
  theEvokeRefused = 64,
};

// What the federate found after the reconnection, one bit each.
enum : long long {
  theLost = 1,
  theReconnected = 4,
  theUpdatedAgain = 8,
  theDisconnectedAgain = 16,
};

// Publishes the position of a vehicle and registers one.
rti1516e::ObjectInstanceHandle registerCar(rti1516e::RTIambassador& rti, rti1516e::AttributeHandle& position) {
  rti1516e::ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  position = rti.getAttributeHandle(vehicle, L"position");
  rti.publishObjectClassAttributes(vehicle, {position});
  return rti.registerObjectInstance(vehicle);
}

// Waits for the federate to join, kills the hubrelay, tells the federate and returns what it reports (-1 when it
// reports nothing in time).
long long loseTheHubrelay(QorTest::TempDir& dir, DorazadRun& dorazad, ChildFederate& federate) {
  long long step = 0;
  EXPECT_TRUE(federate.read(step, 30000)) << "the federate did not join in time\n" << dorazad.stop();
  EXPECT_EQ(1, step);
  if (step != 1) return -1;
  std::ifstream pidFile(dir.file("hubrelay.pid"));
  pid_t hubrelay = -1;
  pidFile >> hubrelay;
  EXPECT_GT(hubrelay, 0);
  if (hubrelay <= 0) return -1;
  EXPECT_EQ(0, ::kill(hubrelay, SIGKILL));
  federate.say('k');
  long long flags = 0;
  EXPECT_TRUE(federate.read(flags, 40000)) << "the federate did not report in time";
  EXPECT_EQ(0, federate.finish());
  return flags;
}

class ConnectionLoss : public ::testing::TestWithParam<Case> {};

TEST_P(ConnectionLoss, IsReportedOnceAndLaterServicesRefuse) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("connection-loss");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const output = dir.file("federate.log");
    ChildFederate federate([&](ChildFederate& self) {
      if (!std::freopen(output.c_str(), "w", stdout)) return 6;
      ::dup2(::fileno(stdout), 2);
      LossWatcher watcher;
      std::string const extra =
          "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n(setqb RTI_reconnectEnabled 0)\n";
      auto rti = connectedWith(watcher, federateSettings(false, extra), c.callbacks);
      rti->createFederationExecution(L"Loss", theVehicles);
      rti->joinFederationExecution(L"lonely", L"Driver", L"Loss");
      rti1516e::AttributeHandle position;
      rti1516e::ObjectInstanceHandle const car = registerCar(*rti, position);
      self.report(1);
      if (self.awaitWord() != 'k') return 5;
      // Evoke on through the loss and well past it: the loss is told once, not on every call.
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
      auto quietUntil = deadline;
      long long evoked = 0;
      while (std::chrono::steady_clock::now() < quietUntil) {
        try {
          rti->evokeMultipleCallbacks(0.001, 0.005);
        } catch (rti1516e::NotConnected const&) {
          evoked |= theEvokeRefused;
        } catch (rti1516e::Exception const&) {
          evoked |= theEvokeThrewOther;
        }
        if (watcher.lost > 0 && quietUntil == deadline)
          quietUntil = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      }
      long long flags = (watcher.lost == 1 ? static_cast<long long>(theLostOnce) : 0) | evoked;
      try {
        rti->updateAttributeValues(car, {{position, rti1516e::VariableLengthData("x", 1)}},
                                   rti1516e::VariableLengthData());
      } catch (rti1516e::NotConnected const&) {
        flags |= theUpdateRefused;
      }
      try {
        rti->resignFederationExecution(rti1516e::NO_ACTION);
      } catch (rti1516e::NotConnected const&) {
        flags |= theResignRefused;
      }
      try {
        rti->destroyFederationExecution(L"Loss");
      } catch (rti1516e::NotConnected const&) {
        flags |= theDestroyRefused;
      }
      try {
        rti->disconnect();
        flags |= theDisconnected;
      } catch (rti1516e::Exception const&) {
      }
      std::fflush(stdout);
      self.report(flags);
      return 0;
    });
    long long const flags = loseTheHubrelay(dir, dorazad, federate);
    ASSERT_GE(flags, 0);
    std::string const text = QorTest::readFile(output);
    EXPECT_TRUE(flags & theLostOnce) << "connectionLost was not delivered exactly once\n" << text;
    EXPECT_TRUE(flags & theUpdateRefused) << "an update after the loss did not throw NotConnected";
    EXPECT_TRUE(flags & theResignRefused) << "resign after the loss did not throw NotConnected";
    EXPECT_TRUE(flags & theDestroyRefused) << "destroy after the loss did not throw NotConnected";
    EXPECT_TRUE(flags & theDisconnected) << "disconnect after the loss failed";
    // Model 3 tells the loss on its receive thread; its evokes need not throw at all.
    if (c.model != 3) {
      EXPECT_TRUE(flags & theEvokeRefused) << "no evoke after the loss threw NotConnected";
    }
    EXPECT_FALSE(flags & theEvokeThrewOther) << "an evoke after the loss threw another exception\n" << text;
    EXPECT_LE(occurrences(text, "TCP connection has been broken"), 2u) << text.substr(0, 2000);
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ConnectionLoss, ::testing::ValuesIn(theModels), caseName);

class ReconnectAfterLoss : public ::testing::TestWithParam<Case> {};

TEST_P(ReconnectAfterLoss, TheNewConnectionsServicesWork) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("reconnect-after-loss");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const output = dir.file("federate.log");
    ChildFederate federate([&](ChildFederate& self) {
      if (!std::freopen(output.c_str(), "w", stdout)) return 6;
      ::dup2(::fileno(stdout), 2);
      LossWatcher watcher;
      std::string const model = "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n";
      auto rti =
          connectedWith(watcher, federateSettings(false, model + "(setqb RTI_reconnectEnabled 0)\n"), c.callbacks);
      rti->createFederationExecution(L"Lost", theVehicles);
      rti->joinFederationExecution(L"lonely", L"Driver", L"Lost");
      rti1516e::AttributeHandle position;
      rti1516e::ObjectInstanceHandle car = registerCar(*rti, position);
      self.report(1);
      if (self.awaitWord() != 'k') return 5;
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
      while (watcher.lost == 0 && std::chrono::steady_clock::now() < deadline) {
        try {
          rti->evokeMultipleCallbacks(0.001, 0.005);
        } catch (rti1516e::NotConnected const&) {
          // The evoke that finds the link gone says so; connectionLost still comes.
        }
      }
      long long flags = watcher.lost > 0 ? static_cast<long long>(theLost) : 0;
      rti1516e::AttributeHandleValueMap const values{{position, rti1516e::VariableLengthData("x", 1)}};
      try {
        rti->updateAttributeValues(car, values, rti1516e::VariableLengthData());
      } catch (rti1516e::NotConnected const&) {
        flags |= theUpdateRefused;
      }
      try {
        rti->disconnect();
      } catch (rti1516e::Exception const&) {
      }
      try {
        rti->connect(watcher, c.callbacks,
                     QorTest::steps::withoutDorazad(L"239.17.0.41", 27441) + std::wstring(model.begin(), model.end()));
        flags |= theReconnected;
        rti->createFederationExecution(L"Again", theVehicles);
        rti->joinFederationExecution(L"again", L"Driver", L"Again");
        car = registerCar(*rti, position);
        rti1516e::AttributeHandleValueMap const again{{position, rti1516e::VariableLengthData("y", 1)}};
        rti->updateAttributeValues(car, again, rti1516e::VariableLengthData());
        rti->evokeMultipleCallbacks(0.0, 0.01);
        flags |= theUpdatedAgain;
        rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
        rti->destroyFederationExecution(L"Again");
        rti->disconnect();
        flags |= theDisconnectedAgain;
      } catch (rti1516e::Exception const& e) {
        std::printf("after the reconnection: %ls\n", e.what().c_str());
      }
      std::fflush(stdout);
      self.report(flags);
      return 0;
    });
    long long const flags = loseTheHubrelay(dir, dorazad, federate);
    ASSERT_GE(flags, 0);
    std::string const text = QorTest::readFile(output);
    EXPECT_TRUE(flags & theLost) << "connectionLost was not delivered\n" << text;
    EXPECT_TRUE(flags & theUpdateRefused) << "an update after the loss did not throw NotConnected";
    EXPECT_TRUE(flags & theReconnected) << "the second connect failed\n" << text;
    EXPECT_TRUE(flags & theUpdatedAgain) << "the services of the new connection failed\n" << text;
    EXPECT_TRUE(flags & theDisconnectedAgain) << "leaving the new connection failed\n" << text;
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ReconnectAfterLoss, ::testing::ValuesIn(theModels), caseName);

}  // namespace

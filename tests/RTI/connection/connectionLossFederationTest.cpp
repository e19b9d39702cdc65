// A federate whose hubrelay dies: the loss reaches it once, as connectionLost and one warning, in every
// processing model, and the services after it refuse with NotConnected instead of reporting success.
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

#include "privateNetns.h"
#include "tempDir.h"
#include "dorazadFederation.h"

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

std::string caseName(::testing::TestParamInfo<Case> const& info) {
  return "Model" + std::to_string(info.param.model);
}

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
};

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
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
      rti->publishObjectClassAttributes(vehicle, {position});
      rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
      self.report(1);
      if (self.awaitWord() != 'k') return 5;
      // Evoke on through the loss and well past it: the loss is told once, not on every call.
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
      auto quietUntil = deadline;
      while (std::chrono::steady_clock::now() < quietUntil) {
        try {
          rti->evokeMultipleCallbacks(0.001, 0.005);
        } catch (rti1516e::RTIinternalError const&) {
        }
        if (watcher.lost > 0 && quietUntil == deadline)
          quietUntil = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      }
      long long flags = watcher.lost == 1 ? theLostOnce : 0;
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
    long long step = 0;
    ASSERT_TRUE(federate.read(step, 30000)) << "the federate did not join in time\n" << dorazad.stop();
    ASSERT_EQ(1, step);
    std::ifstream pidFile(dir.file("hubrelay.pid"));
    pid_t hubrelay = -1;
    pidFile >> hubrelay;
    ASSERT_GT(hubrelay, 0);
    ASSERT_EQ(0, ::kill(hubrelay, SIGKILL));
    federate.say('k');
    long long flags = 0;
    ASSERT_TRUE(federate.read(flags, 40000)) << "the federate did not report in time";
    EXPECT_EQ(0, federate.finish());
    std::string const text = QorTest::readFile(output);
    EXPECT_TRUE(flags & theLostOnce) << "connectionLost was not delivered exactly once\n" << text;
    EXPECT_TRUE(flags & theUpdateRefused) << "an update after the loss did not throw NotConnected";
    EXPECT_TRUE(flags & theResignRefused) << "resign after the loss did not throw NotConnected";
    EXPECT_TRUE(flags & theDestroyRefused) << "destroy after the loss did not throw NotConnected";
    EXPECT_TRUE(flags & theDisconnected) << "disconnect after the loss failed";
    EXPECT_LE(occurrences(text, "TCP connection has been broken"), 2u) << text.substr(0, 2000);
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ConnectionLoss,
                         ::testing::Values(Case{0, rti1516e::HLA_EVOKED}, Case{1, rti1516e::HLA_EVOKED},
                                           Case{2, rti1516e::HLA_EVOKED}, Case{3, rti1516e::HLA_IMMEDIATE}),
                         caseName);

}  // namespace

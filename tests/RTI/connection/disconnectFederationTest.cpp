// Leaving a federation at once after a burst: a standard-API federate in a process of its own sends numbered
// reliable interactions, resigns and disconnects right away; another federate receives every one of them, once
// and in the order sent. The disconnect waits only for what it has to (the send queue going out, the forwarder's
// acknowledgement): with an I/O period of several seconds it still returns long before one period has passed,
// in every processing model, through the dorazad and its hubrelay and without them.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

int const theBurst = 300;
// Far longer than any disconnect may take: a wait for the end of an I/O period shows at once.
double const theIOPeriod = 4.0;

struct LeaveCase {
  int model;         // RTI_processingModel of the leaving federate
  bool dorazad;      // through the dorazad and its hubrelay, else federates alone on a multicast group
  char const* name;  // of the test instance
};

std::wstring settings(LeaveCase const& leave, int model, double ioPeriod) {
  std::string const own = "(setqb RTI_processingModel " + std::to_string(model) + ")\n(setqb RTI_IOPeriod " +
                          std::to_string(ioPeriod) + ")\n";
  if (leave.dorazad) return daztest::federateSettings(false, own);
  return withoutDorazad(L"239.17.0.61", 27461) + std::wstring(own.begin(), own.end());
}

class Counter : public NullFederateAmbassador {
 public:
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const& values, VariableLengthData const&,
                          OrderType, TransportationType, SupplementalReceiveInfo) override {
    std::uint32_t serial = 0;
    if (values.size() == 1 && values.begin()->second.size() == sizeof serial)
      std::memcpy(&serial, values.begin()->second.data(), sizeof serial);
    std::lock_guard<std::mutex> lock(mutex);
    serials.push_back(serial);
  }
  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return serials.size();
  }
  std::mutex mutex;
  std::vector<std::uint32_t> serials;
};

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& settings,
                                      std::wstring const& name, InteractionClassHandle& fire, ParameterHandle& target,
                                      bool immediate = false) {
  auto rti = daztest::connectedWith(federate, settings, immediate ? HLA_IMMEDIATE : HLA_EVOKED);
  try {
    rti->createFederationExecution(L"Leave", daztest::theVehicles);
  } catch (FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(name, L"Leave", L"Leave");
  fire = rti->getInteractionClassHandle(L"Fire");
  target = rti->getParameterHandle(fire, L"target");
  return rti;
}

std::string runReceiver(int toTest, int fromTest, LeaveCase const& leave) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Counter federate;
  InteractionClassHandle fire;
  ParameterHandle target;
  auto rti = joined(federate, settings(leave, 1, 0.1), L"receiver", fire, target);
  rti->subscribeInteractionClass(fire);
  say(toTest, 'j');
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (federate.count() < static_cast<std::size_t>(theBurst) && std::chrono::steady_clock::now() < end &&
         hear(fromTest, 0) == 0)
    rti->evokeMultipleCallbacks(0.005, 0.02);
  // What may still be on its way after the sender said it left.
  evokeUntil(
      *rti, [&] { return federate.count() >= static_cast<std::size_t>(theBurst); }, 5.0);
  {
    std::lock_guard<std::mutex> lock(federate.mutex);
    check(federate.serials.size() == static_cast<std::size_t>(theBurst),
          "received " + std::to_string(federate.serials.size()) + " of " + std::to_string(theBurst));
    for (std::size_t i = 0; i < federate.serials.size(); ++i) {
      if (federate.serials[i] != i) {
        check(false, "interaction " + std::to_string(i) + " was number " + std::to_string(federate.serials[i]));
        break;
      }
    }
  }
  say(toTest, 'r');
  rti->resignFederationExecution(NO_ACTION);
  try {
    rti->destroyFederationExecution(L"Leave");
  } catch (Exception const&) {
  }
  rti->disconnect();
  return failures;
}

std::string runSender(int toTest, int fromTest, LeaveCase const& leave) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  NullFederateAmbassador federate;
  InteractionClassHandle fire;
  ParameterHandle target;
  // Processing model 3 is the immediate callback model.
  bool const immediate = leave.model == 3;
  auto rti = joined(federate, settings(leave, leave.model, theIOPeriod), L"sender", fire, target, immediate);
  rti->publishInteractionClass(fire);
  say(toTest, 'j');
  char word = 0;
  auto const wait = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (word == 0 && std::chrono::steady_clock::now() < wait) {
    word = hear(fromTest, immediate ? 20 : 0);
    if (word == 0 && !immediate) rti->evokeMultipleCallbacks(0.005, 0.02);
  }
  check(word == 'g', "the test never said go");
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(theBurst); ++i) {
    VariableLengthData value;
    value.setData(&i, sizeof i);
    rti->sendInteraction(fire, {{target, value}}, VariableLengthData());
  }
  rti->resignFederationExecution(NO_ACTION);
  auto const started = std::chrono::steady_clock::now();
  rti->disconnect();
  double const took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  check(took < theIOPeriod / 2, "the disconnect took " + std::to_string(took) + " s");
  say(toTest, 'l');
  return failures;
}

class LeaveAfterBurst : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveAfterBurst, EveryInteractionSentBeforeTheDisconnectArrivesAndTheDisconnectWaitsNoPeriod) {
  LeaveCase const leave = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("leave-after-burst");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (leave.dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir);
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    QorTest::ForkedFederate receiver, sender;
    QorTest::ForkedReaper reaper{receiver, sender};
    ASSERT_TRUE(QorTest::startForked(receiver, 60, [&](int up, int down) { return runReceiver(up, down, leave); }));
    ASSERT_TRUE(hear(receiver.up[0], 'j', 20000)) << "the receiver did not join";
    ASSERT_TRUE(QorTest::startForked(sender, 60, [&](int up, int down) { return runSender(up, down, leave); }));
    ASSERT_TRUE(hear(sender.up[0], 'j', 20000)) << "the sender did not join";
    say(sender.down[1], 'g');
    EXPECT_TRUE(hear(sender.up[0], 'l', 40000)) << "the sender did not leave";
    say(receiver.down[1], 'l');
    EXPECT_TRUE(hear(receiver.up[0], 'r', 40000)) << "the receiver did not finish";
    EXPECT_EQ("", QorTest::readReport(sender.result[0], "sender", 20000));
    EXPECT_EQ("", QorTest::readReport(receiver.result[0], "receiver", 20000));
  });
}

INSTANTIATE_TEST_SUITE_P(Models, LeaveAfterBurst,
                         ::testing::Values(LeaveCase{0, true, "Model0"}, LeaveCase{1, true, "Model1"},
                                           LeaveCase{2, true, "Model2"}, LeaveCase{3, true, "Model3"},
                                           LeaveCase{1, false, "Model1WithoutDorazad"},
                                           LeaveCase{2, false, "Model2WithoutDorazad"}),
                         [](::testing::TestParamInfo<LeaveCase> const& info) { return std::string(info.param.name); });

}  // namespace

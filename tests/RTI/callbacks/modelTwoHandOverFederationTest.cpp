// Processing model 2 through the real dorazad and the standard API: only the receive thread handles what arrives,
// under the service-call lock that an evoke holds from its start to its end. An evoke that finds nothing to deliver
// lets the receive thread in to hand over what it read, so that what arrives during a long evoke comes within it;
// a burst reaches the federate whole and in order however it evokes.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace rti1516e;
using QorTest::steps::data;
using QorTest::steps::numberOf;

std::wstring settingsFor(int model, bool busyWait) {
  std::string extra = "(setqb RTI_processingModel " + std::to_string(model) + ")\n";
  if (busyWait) extra += "(setqb RTI_useBusyWaitForTickMinMax 1)\n";
  return daztest::federateSettings(false, extra);
}

// Notes the number each Fire carries, on the thread that delivers it.
class Counter : public NullFederateAmbassador {
 public:
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const& values, VariableLengthData const&,
                          OrderType, TransportationType, SupplementalReceiveInfo) override {
    auto const found = values.find(target);
    numbers.push_back(found == values.end() ? -1 : numberOf(found->second));
    deliveredOn = std::this_thread::get_id();
    ++count;
  }
  ParameterHandle target;
  std::vector<int> numbers;
  std::thread::id deliveredOn;
  std::atomic<int> count{0};
};

// A model-2 receiver and a sender of the given model, both joined, the receiver subscribed to Fire and the sender
// publishing it; the first Fire the receiver got (number 0, sent until one arrives) shows the path is open.
struct Federation {
  Counter receiver;
  NullFederateAmbassador quiet;
  std::unique_ptr<RTIambassador> rx, tx;
  InteractionClassHandle fire;
  ParameterHandle target;

  ::testing::AssertionResult open(std::wstring const& name, bool busyWait, int senderModel) {
    rx = daztest::connectedWith(receiver, settingsFor(2, busyWait));
    rx->createFederationExecution(name, daztest::theVehicles);
    rx->joinFederationExecution(L"receiver", L"Receiver", name);
    receiver.target = rx->getParameterHandle(rx->getInteractionClassHandle(L"Fire"), L"target");
    rx->subscribeInteractionClass(rx->getInteractionClassHandle(L"Fire"));
    tx = daztest::connectedWith(quiet, settingsFor(senderModel, false));
    tx->joinFederationExecution(L"sender", L"Sender", name, {daztest::theVehicles});
    fire = tx->getInteractionClassHandle(L"Fire");
    target = tx->getParameterHandle(fire, L"target");
    tx->publishInteractionClass(fire);
    // Bounded: a subscription the sender has not heard of yet may keep the first ones from going out.
    for (int i = 0; i < 200 && receiver.count == 0; ++i) {
      send(0);
      tx->evokeMultipleCallbacks(0.0, 0.01);
      rx->evokeCallback(0.02);
    }
    if (receiver.count == 0) return ::testing::AssertionFailure() << "no Fire reached the receiver";
    // What else of the opening is still under way arrives now.
    QorTest::steps::evokeFor(*rx, 0.3);
    receiver.numbers.clear();
    receiver.count = 0;
    return ::testing::AssertionSuccess();
  }
  void send(int number) { tx->sendInteraction(fire, {{target, data(std::to_string(number))}}, data("go")); }
  void close(std::wstring const& name) {
    tx->resignFederationExecution(NO_ACTION);
    tx->disconnect();
    rx->resignFederationExecution(NO_ACTION);
    daztest::destroyOnceResigned(*rx, name);
    rx->disconnect();
  }
};

// The receiver busy-waits in evokeCallback: the evoke never sleeps and never lets go of the lock by waiting. Each
// Fire, sent before the evoke begins or while it runs, is delivered by that one evoke, on the federate's thread;
// were the receive thread kept out for the evoke's length, the evoke would end empty at its bound.
struct BusyCase {
  char const* name;
  int senderModel;
  bool sentDuringEvoke;
};

class ModelTwoBusyEvoke : public ::testing::TestWithParam<BusyCase> {};

TEST_P(ModelTwoBusyEvoke, AnEvokeThatFindsNothingLetsTheReceiveThreadHandOverWhatArrivesMeanwhile) {
  BusyCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runWithDorazadIf(true, "model-two-busy", [&](daztest::DorazadRun*) {
      std::wstring const name = L"Busy";
      Federation federation;
      ASSERT_TRUE(federation.open(name, true, c.senderModel));
      int const rounds = 5;
      for (int n = 1; n <= rounds; ++n) {
        SCOPED_TRACE("Fire " + std::to_string(n));
        std::thread sender;
        if (c.sentDuringEvoke) {
          // Sent once the receiver is (about to be) inside its evoke; the order of the two does not matter here.
          sender = std::thread([&federation, n] { federation.send(n); });
        } else {
          federation.send(n);
        }
        bool const delivered = federation.rx->evokeCallback(10.0);
        if (sender.joinable()) sender.join();
        ASSERT_TRUE(delivered) << "the evoke ended at its bound with nothing delivered";
        ASSERT_EQ(n, federation.receiver.count.load()) << "one Fire per evoke";
        EXPECT_EQ(n, federation.receiver.numbers.back());
        EXPECT_EQ(std::this_thread::get_id(), federation.receiver.deliveredOn);
      }
      federation.close(name);
    });
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelTwoBusyEvoke,
                         ::testing::Values(BusyCase{"SentBeforeFromModelOne", 1, false},
                                           BusyCase{"SentDuringFromModelOne", 1, true},
                                           BusyCase{"SentBeforeFromModelTwo", 2, false},
                                           BusyCase{"SentDuringFromModelTwo", 2, true}),
                         [](::testing::TestParamInfo<BusyCase> const& info) { return info.param.name; });

// A burst of reliable Fires reaches a model-2 receiver whole and in order, whether it sleeps in its evokes, polls
// with short ones, or busy-waits in long ones, and whether the burst comes while it evokes or before.
struct BurstCase {
  char const* name;
  bool busyWait;
  std::function<void(RTIambassador&)> evoke;
  bool sentBeforeEvoking;
};

class ModelTwoBurst : public ::testing::TestWithParam<BurstCase> {};

TEST_P(ModelTwoBurst, EveryFireOfTheBurstArrivesOnceAndInOrder) {
  BurstCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runWithDorazadIf(true, "model-two-burst", [&](daztest::DorazadRun*) {
      std::wstring const name = L"Burst";
      Federation federation;
      ASSERT_TRUE(federation.open(name, c.busyWait, 1));
      int const burst = 3000;
      std::vector<int> expected;
      for (int n = 1; n <= burst; ++n) expected.push_back(n);
      std::thread sender([&] {
        for (int n = 1; n <= burst; ++n) federation.send(n);
      });
      if (c.sentBeforeEvoking) sender.join();
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (federation.receiver.count < burst && std::chrono::steady_clock::now() < deadline) c.evoke(*federation.rx);
      if (sender.joinable()) sender.join();
      QorTest::steps::expectSequence([](bool ok, std::string const& what) { EXPECT_TRUE(ok) << what; }, "Fire",
                                     federation.receiver.numbers, expected);
      EXPECT_EQ(std::this_thread::get_id(), federation.receiver.deliveredOn);
      federation.close(name);
    });
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelTwoBurst,
    ::testing::Values(
        BurstCase{"AsleepInEvokeCallback", false, [](RTIambassador& rti) { rti.evokeCallback(0.1); }, false},
        BurstCase{"PollingShortEvokes", false, [](RTIambassador& rti) { rti.evokeMultipleCallbacks(0.0, 0.001); },
                  false},
        BurstCase{"BusyLongEvokes", true, [](RTIambassador& rti) { rti.evokeMultipleCallbacks(0.2, 0.2); }, false},
        BurstCase{"PollingAfterTheBurstWasSent", false,
                  [](RTIambassador& rti) { rti.evokeMultipleCallbacks(0.0, 0.001); }, true}),
    [](::testing::TestParamInfo<BurstCase> const& info) { return info.param.name; });

}  // namespace

// A time advance request made right after best-effort and reliable updates, with no evoke between them, through the
// dorazad: a constrained receiver is granted a time only once the regulating sender has asked for it, so every update
// the sender made before that request must have been delivered to the receiver before the grant, whatever path each
// took (the datagram socket, the forwarder's TCP connection, a bundle the sender gathered, its send queue). Checked
// at every grant of a run of rounds, for several orders of the sends, with the sender granted at once (unconstrained)
// or in lock-step with the receiver, in every processing model.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theFom = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
std::wstring const theFederation = L"RequestAfterUpdates";
constexpr int theRounds = 300;

// What the sender sends in each round before its request: the best-effort update (speed), the reliable one
// (position), in the order given.
enum class Order { BestEffortThenReliable, ReliableThenBestEffort, BestEffortOnly, ReliableOnly };

struct Case {
  int model;
  Order order;
  // The sender is constrained and the receiver regulating too: each is granted only once the other has asked.
  bool lockStep;
};

bool sendsBestEffort(Order o) { return o != Order::ReliableOnly; }
bool sendsReliable(Order o) { return o != Order::BestEffortOnly; }

std::wstring settings(int model) { return QorTest::pairSettings(model, true); }

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name, int model) {
  std::unique_ptr<RTIambassador> rti = daztest::connectedWith(federate, settings(model));
  daztest::createIfMissing(*rti, theFederation, theFom);
  rti->joinFederationExecution(name, theFederation);
  return rti;
}

VariableLengthData numbered(int n) { return QorTest::steps::numbered(n, 16); }

// Records the numbers of each kind as they come and, at each grant, what had come by then; callbacks may come from
// the receive thread.
class Receiver : public daztest::DiscoveringFederate {
 public:
  void timeConstrainedEnabled(LogicalTime const&) override { constrained = true; }
  void timeRegulationEnabled(LogicalTime const&) override { regulating = true; }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& value : values) (value.first == position ? positions : speeds).push_back(numberOf(value.second));
  }
  void timeAdvanceGrant(LogicalTime const& time) override {
    std::lock_guard<std::mutex> lock(mutex);
    grants.push_back(Grant{dynamic_cast<HLAfloat64Time const&>(time).getTime(), speeds.size(), positions.size()});
    granted = true;
  }

  struct Grant {
    double time;
    std::size_t speeds, positions;
  };
  std::atomic<bool> constrained{false}, regulating{false}, granted{false};
  AttributeHandle position;
  std::mutex mutex;
  std::vector<int> speeds, positions;
  std::vector<Grant> grants;
};

class Sender : public NullFederateAmbassador {
 public:
  void timeRegulationEnabled(LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(LogicalTime const&) override { granted = true; }
  std::atomic<bool> regulating{false}, constrained{false}, granted{false};
};

// The numbers 1..n, each once and in order, are the first n received.
bool firstInOrder(std::vector<int> const& got, std::size_t n) {
  if (got.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (got[i] != static_cast<int>(i) + 1) return false;
  return true;
}

std::string runReceiver(int toTest, int fromTest, Case const& c) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Receiver federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Receiver", c.model);
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  federate.position = rti->getAttributeHandle(vehicle, L"position");
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed"), federate.position});
  rti->enableTimeConstrained();
  check(evokeUntil(
            *rti, [&] { return federate.constrained.load(); }, 15.0),
        "time constraint was never enabled");
  if (c.lockStep) {
    rti->enableTimeRegulation(HLAfloat64Interval(1.0));
    check(evokeUntil(
              *rti, [&] { return federate.regulating.load(); }, 15.0),
          "regulation was never enabled");
  }
  say(toTest, 'j');
  check(evokeUntil(
            *rti, [&] { return federate.discovered.load(); }, 15.0),
        "the receiver never discovered the car");
  say(toTest, 'd');
  // The car is registered before its sender regulates: a request made before then would be granted by no regulator.
  check(evokeUntilWord(*rti, fromTest, 30.0) == 'g', "the test never said go");
  for (int k = 1; k <= theRounds && failures.empty(); ++k) {
    federate.granted = false;
    rti->timeAdvanceRequest(HLAfloat64Time(k));
    check(evokeUntil(
              *rti, [&] { return federate.granted.load(); }, 20.0),
          "no grant of " + std::to_string(k));
  }
  {
    std::lock_guard<std::mutex> lock(federate.mutex);
    check(federate.grants.size() == static_cast<std::size_t>(theRounds),
          "granted " + std::to_string(federate.grants.size()) + " times");
    for (std::size_t i = 0; i < federate.grants.size(); ++i) {
      Receiver::Grant const& g = federate.grants[i];
      std::size_t const k = i + 1;
      std::string const at = "at the grant of " + std::to_string(g.time) + ": ";
      check(g.time == static_cast<double>(k), at + "granted instead of " + std::to_string(k));
      // The sender had asked for k, or more, once every update numbered up to k had gone.
      if (sendsBestEffort(c.order))
        check(g.speeds >= k, at + std::to_string(g.speeds) + " best-effort updates of the " + std::to_string(k) +
                                 " sent before the request");
      if (sendsReliable(c.order))
        check(g.positions >= k, at + std::to_string(g.positions) + " reliable updates of the " + std::to_string(k) +
                                    " sent before the request");
      if (!failures.empty()) break;
    }
    if (sendsBestEffort(c.order)) check(firstInOrder(federate.speeds, theRounds), "best-effort updates out of order");
    if (sendsReliable(c.order)) check(firstInOrder(federate.positions, theRounds), "reliable updates out of order");
  }
  say(toTest, 'r');
  daztest::leaveWhenTold(*rti, fromTest, theFederation, true);
  return failures;
}

std::string runSender(int toTest, int fromTest, Case const& c) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Sender federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender", c.model);
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {speed, position});
  ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  rti->enableTimeRegulation(HLAfloat64Interval(1.0));
  check(evokeUntil(
            *rti, [&] { return federate.regulating.load(); }, 15.0),
        "regulation was never enabled");
  if (c.lockStep) {
    rti->enableTimeConstrained();
    check(evokeUntil(
              *rti, [&] { return federate.constrained.load(); }, 15.0),
          "time constraint was never enabled");
  }
  say(toTest, 'j');
  check(evokeUntilWord(*rti, fromTest, 30.0) == 'g', "the test never said go");
  auto const bestEffort = [&](int k) { rti->updateAttributeValues(car, {{speed, numbered(k)}}, data("")); };
  auto const reliable = [&](int k) { rti->updateAttributeValues(car, {{position, numbered(k)}}, data("")); };
  // The sender stands at time 0 with lookahead 1: its request for k lets the receiver have k.
  for (int k = 1; k <= theRounds && failures.empty(); ++k) {
    federate.granted = false;
    std::string const why = failureOf([&] {
      switch (c.order) {
        case Order::BestEffortThenReliable:
          bestEffort(k);
          reliable(k);
          break;
        case Order::ReliableThenBestEffort:
          reliable(k);
          bestEffort(k);
          break;
        case Order::BestEffortOnly:
          bestEffort(k);
          break;
        case Order::ReliableOnly:
          reliable(k);
          break;
      }
      rti->timeAdvanceRequest(HLAfloat64Time(k));
    });
    check(why == "none", "round " + std::to_string(k) + ": " + why);
    // Unconstrained, the sender is granted at once and goes on with the next updates while its request is still on
    // its way; in lock-step it waits for the receiver's request.
    check(evokeUntil(
              *rti, [&] { return federate.granted.load(); }, 20.0),
          "the sender got no grant of " + std::to_string(k));
  }
  say(toTest, 's');
  daztest::leaveWhenTold(*rti, fromTest, theFederation, false);
  return failures;
}

char const* orderName(Order o) {
  switch (o) {
    case Order::BestEffortThenReliable:
      return "BestEffortThenReliable";
    case Order::ReliableThenBestEffort:
      return "ReliableThenBestEffort";
    case Order::BestEffortOnly:
      return "BestEffortOnly";
    case Order::ReliableOnly:
      return "ReliableOnly";
  }
  return "";
}

class RequestAfterUpdates : public ::testing::TestWithParam<Case> {};

TEST_P(RequestAfterUpdates, EveryUpdateSentBeforeTheRequestIsDeliveredBeforeTheGrantItAllows) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runWithDorazadIf(true, "request-after-updates", [&](daztest::DorazadRun*) {
      QorTest::ForkedPair pair;
      ASSERT_TRUE(pair.start(
          150, [&](int up, int down) { return runReceiver(up, down, c); },
          [&](int up, int down) { return runSender(up, down, c); }));
      // The pair has started once the sender regulates.
      say(pair.receiver.down[1], 'g');
      say(pair.sender.down[1], 'g');
      EXPECT_TRUE(hear(pair.sender.up[0], 's', 90000)) << "the sender did not finish its rounds";
      EXPECT_TRUE(hear(pair.receiver.up[0], 'r', 90000)) << "the receiver did not finish its rounds";
      pair.end();
    });
  });
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (int model = 0; model <= 3; ++model) {
    all.push_back({model, Order::BestEffortThenReliable, true});
    all.push_back({model, Order::ReliableThenBestEffort, false});
    all.push_back({model, Order::BestEffortOnly, false});
    all.push_back({model, Order::ReliableOnly, true});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, RequestAfterUpdates, ::testing::ValuesIn(cases()),
                         [](::testing::TestParamInfo<Case> const& info) {
                           return "Model" + std::to_string(info.param.model) + orderName(info.param.order) +
                                  (info.param.lockStep ? "InLockStep" : "SenderUnconstrained");
                         });

}  // namespace

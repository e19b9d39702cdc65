// A burst of updates from a standard-API federate process, with other sends of the same federate between them: every
// update arrives once and in the order sent, and so does every interleaved message, in every processing model.
// - A best-effort burst, without and through the dorazad, interleaved with a reliable interaction, a reliable update
//   (which without a dorazad travels on the best-effort connection too) and through the dorazad a time advance
//   request: the sender writes the updates of a burst into its datagram bundle on its own thread.
// - A reliable burst through the dorazad, interleaved with a best-effort update, a reliable interaction and a time
//   advance request: the sender gathers the reliable messages into a bundle of the TCP socket's layout on its own
//   thread. A receiver that stops reading for a while during the burst holds the sender back through the
//   connections, and nothing reliable is lost once it reads again (best-effort updates may then be dropped, but
//   never repeated or reordered).
// When the sender stops sending and stays silent (no call into the RTI at all where a send thread runs), the last
// messages of the burst still arrive. Then the federation is idle, and none of its processes keeps a core busy.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "idleCheck.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theFom = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
unsigned short const thePort = 27451;
std::wstring const theFederation = L"Gather";

// The burst's transport, the processing model, with or without the dorazad, and how long the receiver stops
// reading once the burst has begun (0: never).
struct Gather {
  bool reliable;
  int model;
  bool dorazad;
  int pauseMs;
};

// The updates of the burst; after every update whose number leaves this remainder modulo theInterleaveEvery, one of
// the other sends, taking turns (time requests only through the dorazad).
int updatesOf(Gather const& g) { return g.reliable ? 6000 : 3000; }
constexpr int theInterleaveEvery = 7;
constexpr int theInterleaveAt = 3;
enum Interleaved { Interaction, OtherUpdate, TimeRequest };

int kinds(Gather const& g) { return g.dorazad ? 3 : 2; }

// The send interleaved after update n, if any.
std::optional<Interleaved> interleavedAfter(int n, Gather const& g) {
  if (n % theInterleaveEvery != theInterleaveAt) return std::nullopt;
  return static_cast<Interleaved>((n / theInterleaveEvery) % kinds(g));
}

// The numbers carried by the interleaved sends of one kind, in the order they are sent.
std::vector<int> expectedOf(Interleaved kind, Gather const& g) {
  std::vector<int> numbers;
  for (int n = 0; n < updatesOf(g); ++n)
    if (interleavedAfter(n, g) == kind) numbers.push_back(n);
  return numbers;
}

std::wstring settings(Gather const& g) { return QorTest::pairSettings(g.model, g.dorazad, L"239.17.0.51", thePort); }

VariableLengthData numbered(int n) { return QorTest::steps::numbered(n, 100); }

// The numbers received of each kind, from whichever thread delivers callbacks: the burst's updates carry "burst"
// (the position's attribute for a reliable burst, the speed's for a best-effort one).
class Receiver : public daztest::DiscoveringFederate {
 public:
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& value : values) (value.first == burst ? bursts : others).push_back(numberOf(value.second));
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const& values, VariableLengthData const&,
                          OrderType, TransportationType, SupplementalReceiveInfo) override {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& value : values) fires.push_back(numberOf(value.second));
  }
  bool complete(Gather const& g) {
    std::lock_guard<std::mutex> lock(mutex);
    // Best-effort updates may be dropped while the receiver does not read.
    return bursts.size() >= static_cast<std::size_t>(updatesOf(g)) &&
           (g.pauseMs != 0 || others.size() >= expectedOf(OtherUpdate, g).size()) &&
           fires.size() >= expectedOf(Interaction, g).size();
  }
  std::size_t received() {
    std::lock_guard<std::mutex> lock(mutex);
    return bursts.size() + others.size() + fires.size();
  }

  AttributeHandle burst;
  std::mutex mutex;
  std::vector<int> bursts, others, fires;
};

// The vehicles' speed is best effort and their position reliable.
struct Joined {
  std::unique_ptr<RTIambassador> rti;
  ObjectClassHandle vehicle;
  AttributeHandle speed, position;
  InteractionClassHandle fire;
  ParameterHandle target;
  AttributeHandle burst(Gather const& g) const { return g.reliable ? position : speed; }
  AttributeHandle other(Gather const& g) const { return g.reliable ? speed : position; }
};

Joined join(FederateAmbassador& federate, std::wstring const& name, Gather const& g) {
  Joined j;
  j.rti = QorTest::joinedPairFederate(federate, settings(g), g.dorazad, theFederation, theFom, name);
  j.vehicle = j.rti->getObjectClassHandle(L"Vehicle");
  j.speed = j.rti->getAttributeHandle(j.vehicle, L"speed");
  j.position = j.rti->getAttributeHandle(j.vehicle, L"position");
  j.fire = j.rti->getInteractionClassHandle(L"Fire");
  j.target = j.rti->getParameterHandle(j.fire, L"target");
  return j;
}

std::string runReceiver(int toTest, int fromTest, Gather const& g) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Receiver federate;
  Joined j = join(federate, L"Receiver", g);
  federate.burst = j.burst(g);
  j.rti->subscribeObjectClassAttributes(j.vehicle, {j.speed, j.position});
  j.rti->subscribeInteractionClass(j.fire);
  say(toTest, 'j');
  if (!evokeUntil(
          *j.rti, [&] { return federate.discovered.load(); }, 15.0)) {
    say(toTest, 'x');
    return "the receiver never discovered the car";
  }
  say(toTest, 'd');
  check(hear(fromTest, 'b', 15000), "the burst did not start");
  if (g.pauseMs != 0) {
    // Reads nothing for a while once the burst is under way: what the sender sends meanwhile waits on the way.
    evokeUntil(
        *j.rti, [&] { return federate.received() > 100; }, 10.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(g.pauseMs));
  }
  // Takes everything until all came or nothing came for three seconds: the sender is silent after its burst.
  std::size_t last = 0;
  auto quiet = std::chrono::steady_clock::now();
  while (!federate.complete(g) && std::chrono::steady_clock::now() - quiet < std::chrono::seconds(3)) {
    j.rti->evokeMultipleCallbacks(0.01, 0.05);
    if (federate.received() != last) {
      last = federate.received();
      quiet = std::chrono::steady_clock::now();
    }
  }
  say(toTest, 'r');
  {
    std::lock_guard<std::mutex> lock(federate.mutex);
    std::vector<int> all(updatesOf(g));
    for (int n = 0; n < updatesOf(g); ++n) all[n] = n;
    std::string const burst = g.reliable ? "reliable update" : "best-effort update";
    std::string const other = g.reliable ? "best-effort update" : "reliable update";
    expectSequence(check, burst, federate.bursts, all);
    if (g.pauseMs == 0)
      expectSequence(check, other, federate.others, expectedOf(OtherUpdate, g));
    else
      expectInOrder(check, other, federate.others, expectedOf(OtherUpdate, g));
    expectSequence(check, "interaction", federate.fires, expectedOf(Interaction, g));
  }
  // Serves the federation until the sender has resigned.
  daztest::leaveWhenTold(*j.rti, fromTest, theFederation, g.dorazad);
  return failures;
}

std::string runSender(int toTest, int fromTest, Gather const& g) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  QorTest::RegulatingSender federate;
  Joined j = join(federate, L"Sender", g);
  j.rti->publishObjectClassAttributes(j.vehicle, {j.speed, j.position});
  j.rti->publishInteractionClass(j.fire);
  ObjectInstanceHandle const car = j.rti->registerObjectInstance(j.vehicle);
  if (g.dorazad) {
    j.rti->enableTimeRegulation(HLAfloat64Interval(1.0));
    check(evokeUntil(
              *j.rti, [&] { return federate.regulating.load(); }, 15.0),
          "regulation was never enabled");
  }
  say(toTest, 'j');
  // Evokes while it waits, so that the registration leaves (a synchronous federate sends on its ticks).
  check(evokeUntilWord(*j.rti, fromTest, 20) == 'g', "the test never said go");
  double time = 0;
  for (int n = 0; n < updatesOf(g) && failures.empty(); ++n) {
    std::string why = failureOf([&] { j.rti->updateAttributeValues(car, {{j.burst(g), numbered(n)}}, data("")); });
    check(why == "none", "update " + std::to_string(n) + ": " + why);
    std::optional<Interleaved> const other = interleavedAfter(n, g);
    if (!other) continue;
    why = failureOf([&] {
      if (*other == Interaction) j.rti->sendInteraction(j.fire, {{j.target, numbered(n)}}, data(""));
      if (*other == OtherUpdate) j.rti->updateAttributeValues(car, {{j.other(g), numbered(n)}}, data(""));
      if (*other == TimeRequest) {
        federate.advancing = true;
        time += 1.0;
        j.rti->timeAdvanceRequest(HLAfloat64Time(time));
      }
    });
    check(why == "none", "the send after update " + std::to_string(n) + ": " + why);
    // The grant is waited for at once: the burst goes on from the evoke that delivers it.
    if (other == TimeRequest)
      check(evokeUntil(
                *j.rti, [&] { return !federate.advancing.load(); }, 10.0),
            "no grant of " + std::to_string(time));
  }
  say(toTest, 'u');
  awaitEnd(*j.rti, fromTest, g.model == 0);
  j.rti->resignFederationExecution(DELETE_OBJECTS);
  j.rti->disconnect();
  return failures;
}

class Gathered : public ::testing::TestWithParam<Gather> {};

TEST_P(Gathered, EveryUpdateAndInterleavedSendArrivesOnceInOrderNoneStaysBehindAndTheIdleFederationRests) {
  Gather const g = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runWithDorazadIf(g.dorazad, "gather", [&](daztest::DorazadRun* run) {
      QorTest::ForkedPair pair;
      ASSERT_TRUE(pair.start(
          90, [&](int up, int down) { return runReceiver(up, down, g); },
          [&](int up, int down) { return runSender(up, down, g); }));
      EXPECT_EQ('r', pair.burst(g.reliable ? 90000 : 60000));
      std::vector<std::pair<char const*, pid_t>> federation = {{"sender", pair.sender.pid},
                                                               {"receiver", pair.receiver.pid}};
      if (run) federation.insert(federation.end(), {{"dorazad", run->dorazadPid()}, {"hubrelay", run->hubrelayPid()}});
      // The federates now only wait (for callbacks, or for the test's word where a receive thread runs).
      QorTest::expectIdle(federation);
      pair.end();
    });
  });
}

std::vector<Gather> cases() {
  std::vector<Gather> all;
  for (int model = 0; model <= 3; ++model) {
    all.push_back({false, model, false, 0});
    all.push_back({false, model, true, 0});
    all.push_back({true, model, true, 0});
    all.push_back({true, model, true, 1500});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, Gathered, ::testing::ValuesIn(cases()),
                         [](::testing::TestParamInfo<Gather> const& info) {
                           Gather const& g = info.param;
                           return std::string(g.reliable ? "ReliableBurst" : "BestEffortBurst") + "Model" +
                                  std::to_string(g.model) + (g.dorazad ? "ThroughDorazad" : "WithoutDorazad") +
                                  (g.pauseMs != 0 ? "ReceiverPauses" : "");
                         });

}  // namespace

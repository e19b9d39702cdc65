// A burst of reliable updates through the dorazad from a standard-API federate process, with other sends of the same
// federate between them (a best-effort update, a reliable interaction, a time advance request): every reliable
// message arrives once and in the order sent, and the best-effort updates in order, in every processing model. The
// sender gathers the reliable messages of a burst into a bundle of the TCP socket's layout on its own thread; when it
// stops sending and stays silent (no call into the RTI at all where a send thread runs), the last messages of the
// burst still arrive. A receiver that stops reading for a while during the burst holds the sender back through the
// connections, and nothing reliable is lost once it reads again.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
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
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theFom = L"" QOR_TEST_DATA_DIR "/vehicles.xml";

// A processing model, and how long the receiver stops reading once the burst has begun (0: never).
struct Gather {
  int model;
  int pauseMs;
};

// The updates of the burst; after every update whose number leaves this remainder modulo theInterleaveEvery, one of
// the other sends, taking turns.
constexpr int theUpdates = 6000;
constexpr int theInterleaveEvery = 7;
constexpr int theInterleaveAt = 3;
enum Interleaved { Interaction, BestEffortUpdate, TimeRequest };

int kinds(Gather const&) { return 3; }

// The send interleaved after update n, if any.
std::optional<Interleaved> interleavedAfter(int n, Gather const& g) {
  if (n % theInterleaveEvery != theInterleaveAt) return std::nullopt;
  return static_cast<Interleaved>((n / theInterleaveEvery) % kinds(g));
}

// The numbers carried by the interleaved sends of one kind, in the order they are sent.
std::vector<int> expectedOf(Interleaved kind, Gather const& g) {
  std::vector<int> numbers;
  for (int n = 0; n < theUpdates; ++n)
    if (interleavedAfter(n, g) == kind) numbers.push_back(n);
  return numbers;
}

std::wstring settings(Gather const& g) {
  std::string const extra =
      "(setqb RTI_processingModel " + std::to_string(g.model) + ") (setqb RTI_socketReceiveBufferSize 4000000)";
  return daztest::federateSettings(false, extra);
}

// A 100-byte value that starts with its number.
VariableLengthData numbered(int n) {
  char value[100] = {};
  std::snprintf(value, sizeof value, "%d", n);
  return VariableLengthData(value, sizeof value);
}

int numberOf(VariableLengthData const& value) {
  std::string const text(static_cast<char const*>(value.data()), value.size());
  return std::atoi(text.c_str());
}

// The numbers received of each kind, from whichever thread delivers callbacks.
class Receiver : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(ObjectInstanceHandle, ObjectClassHandle, std::wstring const&) override {
    discovered = true;
  }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n,
                              FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& value : values) (value.first == position ? positions : speeds).push_back(numberOf(value.second));
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const& values, VariableLengthData const&,
                          OrderType, TransportationType, SupplementalReceiveInfo) override {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& value : values) fires.push_back(numberOf(value.second));
  }
  bool complete(Gather const& g) {
    std::lock_guard<std::mutex> lock(mutex);
    // Best-effort updates may be dropped while the receiver does not read.
    return positions.size() >= static_cast<std::size_t>(theUpdates) &&
           (g.pauseMs != 0 || speeds.size() >= expectedOf(BestEffortUpdate, g).size()) &&
           fires.size() >= expectedOf(Interaction, g).size();
  }
  std::size_t received() {
    std::lock_guard<std::mutex> lock(mutex);
    return speeds.size() + positions.size() + fires.size();
  }

  std::atomic<bool> discovered{false};
  AttributeHandle position;
  std::mutex mutex;
  std::vector<int> speeds, positions, fires;
};

class Sender : public NullFederateAmbassador {
 public:
  void timeRegulationEnabled(LogicalTime const&) override { regulating = true; }
  void timeAdvanceGrant(LogicalTime const&) override { advancing = false; }
  std::atomic<bool> regulating{false};
  std::atomic<bool> advancing{false};
};

struct Joined {
  std::unique_ptr<RTIambassador> rti;
  ObjectClassHandle vehicle;
  AttributeHandle speed, position;
  InteractionClassHandle fire;
  ParameterHandle target;
};

Joined join(FederateAmbassador& federate, std::wstring const& name, Gather const& g) {
  Joined j;
  j.rti = daztest::connectedWith(federate, settings(g));
  try {
    j.rti->createFederationExecution(L"ReliableGather", theFom);
  } catch (FederationExecutionAlreadyExists const&) {
  }
  j.rti->joinFederationExecution(name, L"ReliableGather");
  j.vehicle = j.rti->getObjectClassHandle(L"Vehicle");
  j.speed = j.rti->getAttributeHandle(j.vehicle, L"speed");
  j.position = j.rti->getAttributeHandle(j.vehicle, L"position");
  j.fire = j.rti->getInteractionClassHandle(L"Fire");
  j.target = j.rti->getParameterHandle(j.fire, L"target");
  return j;
}

// Whether the numbers are among the expected ones, each at most once and in order; adds what differs to the findings.
void expectInOrder(std::function<void(bool, std::string const&)> const& check, std::string const& what,
                   std::vector<int> const& got, std::vector<int> const& expected) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    while (next < expected.size() && expected[next] != got[i]) ++next;
    if (next == expected.size()) {
      check(false, what + " " + std::to_string(i) + " was number " + std::to_string(got[i]) +
                       ": not sent, repeated or out of order");
      return;
    }
    ++next;
  }
}

// Whether the numbers are exactly the expected ones, in order; adds what differs to the findings.
void expectSequence(std::function<void(bool, std::string const&)> const& check, std::string const& what,
                    std::vector<int> const& got, std::vector<int> const& expected) {
  check(got.size() == expected.size(),
        what + ": received " + std::to_string(got.size()) + " of " + std::to_string(expected.size()));
  for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i) {
    if (got[i] != expected[i]) {
      check(false, what + " " + std::to_string(i) + " was number " + std::to_string(got[i]) + ", not " +
                       std::to_string(expected[i]));
      return;
    }
  }
}

std::string runReceiver(int toTest, int fromTest, Gather const& g) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Receiver federate;
  Joined j = join(federate, L"Receiver", g);
  federate.position = j.position;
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
    std::vector<int> all(theUpdates);
    for (int n = 0; n < theUpdates; ++n) all[n] = n;
    expectSequence(check, "reliable update", federate.positions, all);
    if (g.pauseMs == 0) {
      expectSequence(check, "best-effort update", federate.speeds, expectedOf(BestEffortUpdate, g));
    } else {
      expectInOrder(check, "best-effort update", federate.speeds, expectedOf(BestEffortUpdate, g));
    }
    expectSequence(check, "interaction", federate.fires, expectedOf(Interaction, g));
  }
  // Serves the federation until the sender has resigned.
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (hear(fromTest, 0) != 'e' && std::chrono::steady_clock::now() < end) j.rti->evokeMultipleCallbacks(0.01, 0.02);
  j.rti->resignFederationExecution(NO_ACTION);
  try {
    daztest::destroyOnceResigned(*j.rti, L"ReliableGather", 50);
  } catch (FederationExecutionDoesNotExist const&) {
  }
  j.rti->disconnect();
  return failures;
}

std::string runSender(int toTest, int fromTest, Gather const& g) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Sender federate;
  Joined j = join(federate, L"Sender", g);
  j.rti->publishObjectClassAttributes(j.vehicle, {j.speed, j.position});
  j.rti->publishInteractionClass(j.fire);
  ObjectInstanceHandle const car = j.rti->registerObjectInstance(j.vehicle);
  j.rti->enableTimeRegulation(HLAfloat64Interval(1.0));
  check(evokeUntil(
            *j.rti, [&] { return federate.regulating.load(); }, 15.0),
        "regulation was never enabled");
  say(toTest, 'j');
  // Evokes while it waits, so that the registration leaves (a synchronous federate sends on its ticks).
  check(evokeUntilWord(*j.rti, fromTest, 20) == 'g', "the test never said go");
  double time = 0;
  for (int n = 0; n < theUpdates && failures.empty(); ++n) {
    std::string why = failureOf([&] { j.rti->updateAttributeValues(car, {{j.position, numbered(n)}}, data("")); });
    check(why == "none", "update " + std::to_string(n) + ": " + why);
    std::optional<Interleaved> const other = interleavedAfter(n, g);
    if (!other) continue;
    why = failureOf([&] {
      if (*other == Interaction) j.rti->sendInteraction(j.fire, {{j.target, numbered(n)}}, data(""));
      if (*other == BestEffortUpdate) j.rti->updateAttributeValues(car, {{j.speed, numbered(n)}}, data(""));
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

void runGather(Gather const& g) {
  QorTest::ForkedPair pair;
  ASSERT_TRUE(pair.start(
      90, [&](int up, int down) { return runReceiver(up, down, g); },
      [&](int up, int down) { return runSender(up, down, g); }));
  say(pair.sender.down[1], 'g');
  say(pair.receiver.down[1], 'b');
  char const received = hear(pair.receiver.up[0], 90000);
  EXPECT_EQ('r', received);
  pair.end();
}

class ReliableGather : public ::testing::TestWithParam<Gather> {};

TEST_P(ReliableGather, EveryReliableMessageArrivesOnceAndInOrderWithTheInterleavedSendsAndNoneStaysBehind) {
  Gather const g = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("reliable-gather");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    runGather(g);
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ReliableGather,
                         ::testing::Values(Gather{0, 0}, Gather{1, 0}, Gather{2, 0}, Gather{3, 0}, Gather{0, 1500},
                                           Gather{1, 1500}, Gather{2, 1500}, Gather{3, 1500}),
                         [](::testing::TestParamInfo<Gather> const& info) {
                           return "Model" + std::to_string(info.param.model) +
                                  (info.param.pauseMs != 0 ? "ReceiverPauses" : "ReceiverKeepsUp");
                         });

}  // namespace

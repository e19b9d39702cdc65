// Bursts of reliable updates between two standard-API federate processes that meet without a dorazad: every
// update must arrive, once and in the order sent.
//
// A best-effort burst to a receiver that keeps up: the receive thread hands what it reads to the federate's thread
// in batches, and every update still arrives once and in order, in every processing model, also where the
// receiver evokes again inside its reflections (the nested evoke takes the rest of a batch, and the next). With
// values whose sizes go up and down every value arrives whole, and a reflection's values are still intact after an
// evoke nested in it has delivered the next ones.
//
// A receiver that keeps up, over a link slower than the sender (loopback shaped by a token bucket, a small socket
// send buffer): the sender's datagram socket would block again and again, and each message it did not take must
// wait and go first once the socket drains, never be dropped.
//
// A receiver that pauses (disabled): a sender that outruns it would have to wait instead of the updates being
// dropped on the way (socket buffers, the receive queue's limit). Without a dorazad every update, reliable ones
// too, travels as a multicast datagram with no acknowledgement, retransmission or flow control, so a paused
// receiver loses most of the burst (in the kernel's receive buffer and at the receive queue's limit). Run with
// --gtest_also_run_disabled_tests.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "childReport.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";
unsigned short const thePort = 27433;

// One way to send a burst: how many updates, whether the receiver pauses before it evokes, the extra settings, the
// attribute updated (reliable or best effort) and how often the receiver evokes inside a reflection (0: never).
struct Burst {
  int model;
  int updates;
  int pauseMs;
  std::wstring extra;
  std::wstring attribute = L"position";
  int nestedEvery = 0;
  bool variedSizes = false;
};

// More than the receive queue holds (RTI_maxIOQueue) and more than the socket buffers take.
Burst pausedReceiver(int model) {
  return {model, 40000, 1500, L" (setqb RTI_maxIOQueue 5000) (setqb RTI_socketReceiveBufferSize 200000)"};
}

// Many times what the smallest send buffer holds, over a link that drains it slowly.
Burst slowLink(int model) { return {model, 1500, 0, L" (setqb RTI_socketSendBufferSize 15000)"}; }

std::wstring settings(Burst const& burst) {
  return withoutDorazad(L"239.17.0.43", thePort) + L" (setqb RTI_processingModel " + std::to_wstring(burst.model) +
         L")" + burst.extra;
}

// A value that starts with its number in the burst: 100 bytes, or with varied sizes one of a few lengths, some
// larger and some smaller than the one before, filled after the number with a pattern of the number.
std::size_t valueSize(int n, bool varied) {
  static std::size_t const sizes[] = {100, 900, 24, 1300, 60, 500};
  return varied ? sizes[n % 6] : 100;
}
char patternByte(int n, std::size_t j) { return static_cast<char>((n * 31 + static_cast<int>(j) * 7) & 0xFF); }
constexpr std::size_t theNumberBytes = 16;

VariableLengthData numbered(int n, bool varied) {
  std::vector<char> value(valueSize(n, varied), 0);
  std::snprintf(value.data(), theNumberBytes, "%d", n);
  if (varied)
    for (std::size_t j = theNumberBytes; j < value.size(); ++j) value[j] = patternByte(n, j);
  return VariableLengthData(value.data(), value.size());
}

// Empty when the value is whole, else what is wrong with it.
std::string wrongValue(VariableLengthData const& value, bool varied) {
  if (value.size() < theNumberBytes) return "a value of " + std::to_string(value.size()) + " bytes";
  char const* bytes = static_cast<char const*>(value.data());
  int const n = std::atoi(bytes);
  if (value.size() != valueSize(n, varied))
    return "update " + std::to_string(n) + " has " + std::to_string(value.size()) + " bytes";
  if (!varied) return "";
  for (std::size_t j = theNumberBytes; j < value.size(); ++j) {
    if (bytes[j] != patternByte(n, j)) return "update " + std::to_string(n) + " differs at byte " + std::to_string(j);
  }
  return "";
}

// The numbers of the reflected values, from whichever thread delivers callbacks.
class Receiver : public daztest::DiscoveringFederate {
 public:
  Receiver(int nestedEvery, bool varied) : myNestedEvery(nestedEvery), myVaried(varied) {}

  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& v, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    std::size_t seen = 0;
    {
      std::lock_guard<std::mutex> lock(mutex);
      for (auto const& value : v) {
        numbers.push_back(std::atoi(static_cast<char const*>(value.second.data())));
        std::string const wrong = wrongValue(value.second, myVaried);
        if (!wrong.empty() && faults.size() < 10) faults.push_back(wrong);
      }
      seen = numbers.size();
    }
    // Another reflection delivered inside this one; only one level deep.
    if (myNestedEvery > 0 && rti && !myNested && seen % myNestedEvery == 0) {
      myNested = true;
      try {
        rti->evokeCallback(0.0);
      } catch (...) {
        myNested = false;
        throw;
      }
      myNested = false;
      // What this reflection was given is still its own after the next ones were delivered.
      std::lock_guard<std::mutex> lock(mutex);
      for (auto const& value : v) {
        std::string const wrong = wrongValue(value.second, myVaried);
        if (!wrong.empty() && faults.size() < 10) faults.push_back("after a nested evoke: " + wrong);
      }
    }
  }
  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return numbers.size();
  }

  std::mutex mutex;
  std::vector<int> numbers;
  std::vector<std::string> faults;
  RTIambassador* rti = nullptr;

 private:
  int const myNestedEvery;
  bool const myVaried;
  bool myNested = false;
};

struct Joined {
  std::unique_ptr<RTIambassador> rti;
  ObjectClassHandle vehicle;
  AttributeHandle position;
};

Joined join(NullFederateAmbassador& federate, std::wstring const& name, Burst const& burst) {
  Joined j;
  j.rti = RTIambassadorFactory().createRTIambassador();
  j.rti->connect(federate, HLA_EVOKED, settings(burst));
  try {
    j.rti->createFederationExecution(L"Burst", theCars);
  } catch (FederationExecutionAlreadyExists const&) {
  }
  j.rti->joinFederationExecution(name, L"Burst");
  j.vehicle = j.rti->getObjectClassHandle(L"Vehicle");
  j.position = j.rti->getAttributeHandle(j.vehicle, burst.attribute);
  return j;
}

// The receiver: discovers the car, then (when the burst says so) does not evoke while the burst starts, then takes
// it all.
std::string runReceiver(int toTest, int fromTest, Burst const& burst) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Receiver federate(burst.nestedEvery, burst.variedSizes);
  Joined j = join(federate, L"Receiver", burst);
  federate.rti = j.rti.get();
  j.rti->subscribeObjectClassAttributes(j.vehicle, {j.position});
  say(toTest, 'j');
  if (!evokeUntil(
          *j.rti, [&] { return federate.discovered.load(); }, 10.0)) {
    say(toTest, 'x');
    return "the receiver never discovered the car";
  }
  say(toTest, 'd');
  check(hear(fromTest, 'b', 10000), "the burst did not start");
  std::this_thread::sleep_for(std::chrono::milliseconds(burst.pauseMs));
  // Takes the updates until all came or none came for two seconds.
  evokeWhileArriving(*j.rti, [&] { return federate.count(); }, static_cast<std::size_t>(burst.updates), 2.0);
  say(toTest, 'r');
  {
    std::lock_guard<std::mutex> lock(federate.mutex);
    check(federate.numbers.size() == static_cast<std::size_t>(burst.updates),
          "received " + std::to_string(federate.numbers.size()) + " of " + std::to_string(burst.updates) + " updates");
    for (std::string const& fault : federate.faults) check(false, fault);
    for (std::size_t i = 0; i < federate.numbers.size(); ++i) {
      if (federate.numbers[i] != static_cast<int>(i)) {
        check(false, "update " + std::to_string(i) + " was number " + std::to_string(federate.numbers[i]));
        break;
      }
    }
  }
  hear(fromTest, 'e', 10000);
  j.rti->resignFederationExecution(NO_ACTION);
  j.rti->disconnect();
  return failures;
}

// The sender: registers the car, then sends the burst as fast as its calls return.
std::string runSender(int toTest, int fromTest, Burst const& burst) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  NullFederateAmbassador federate;
  Joined j = join(federate, L"Sender", burst);
  j.rti->publishObjectClassAttributes(j.vehicle, {j.position});
  ObjectInstanceHandle const car = j.rti->registerObjectInstance(j.vehicle);
  say(toTest, 'j');
  // Evokes while it waits, so that the registration leaves (a synchronous federate sends on its ticks).
  check(evokeUntilWord(*j.rti, fromTest, 15) == 'g', "the test never said go");
  for (int n = 0; n < burst.updates && failures.empty(); ++n) {
    std::string const why = failureOf([&] {
      j.rti->updateAttributeValues(car, {{j.position, numbered(n, burst.variedSizes)}}, data(""));
    });
    check(why == "none", "update " + std::to_string(n) + ": " + why);
    if (n % 256 == 0) j.rti->evokeMultipleCallbacks(0.0, 0.0);
  }
  say(toTest, 'u');
  // Keeps serving the federation until the receiver has all.
  awaitEnd(*j.rti, fromTest, true, 40);
  j.rti->resignFederationExecution(DELETE_OBJECTS);
  j.rti->disconnect();
  return failures;
}

// Runs the receiver and the sender of a burst in the namespace the caller made and checks their reports.
void runBurst(Burst const& burst) {
  QorTest::ForkedPair pair;
  ASSERT_TRUE(pair.start(
      60, [&](int up, int down) { return runReceiver(up, down, burst); },
      [&](int up, int down) { return runSender(up, down, burst); }, 15000, 15000));
  // Both end their parts before the reports are read: the sender may wait for the receiver.
  EXPECT_EQ('r', pair.burst(40000));
  pair.end(20000);
}

class ReliableBurstWithoutDorazad : public ::testing::TestWithParam<int> {};

TEST_P(ReliableBurstWithoutDorazad, DISABLED_EveryUpdateArrivesInOrderThoughTheReceiverPaused) {
  Burst const burst = pausedReceiver(GetParam());
  QOR_RUN_IN_PRIVATE_NETNS({ runBurst(burst); });
}

// Loopback that takes datagrams more slowly than a sender writes them, as a real network does: what waits for the
// link stays charged to the sender's socket, which then would block. Deeper than any send buffer, so the link
// itself drops nothing.
std::string shapeLoopback() {
  return QorTest::detail::runProgram(
      {"tc", "qdisc", "add", "dev", "lo", "root", "tbf", "rate", "1mbit", "burst", "16kb", "limit", "8mb"});
}

TEST_P(ReliableBurstWithoutDorazad, EveryUpdateArrivesInOrderOverALinkSlowerThanTheSender) {
  Burst const burst = slowLink(GetParam());
  QOR_RUN_IN_PRIVATE_NETNS({
    std::string const why = shapeLoopback();
    if (!why.empty()) {
      std::cerr << "cannot shape the loopback link: " << why << std::endl;
      ::_exit(77);  // skipped, as where no namespace can be made
    }
    runBurst(burst);
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ReliableBurstWithoutDorazad, ::testing::Values(0, 1, 2, 3));

// Several batches' worth, all of which the receiver's socket buffer holds should the receiver fall behind a while.
Burst bestEffort(int model, int nestedEvery) {
  Burst burst{model, 6000, 0, L" (setqb RTI_socketReceiveBufferSize 4000000)"};
  burst.attribute = L"speed";
  burst.nestedEvery = nestedEvery;
  return burst;
}

class BestEffortBurstWithoutDorazad : public ::testing::TestWithParam<Burst> {};

TEST_P(BestEffortBurstWithoutDorazad, EveryUpdateArrivesOnceAndInOrder) {
  Burst const burst = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({ runBurst(burst); });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, BestEffortBurstWithoutDorazad,
                         ::testing::Values(bestEffort(0, 0), bestEffort(1, 0), bestEffort(2, 0), bestEffort(3, 0),
                                           bestEffort(0, 7), bestEffort(1, 7), bestEffort(2, 7)),
                         [](::testing::TestParamInfo<Burst> const& info) {
                           return "Model" + std::to_string(info.param.model) +
                                  (info.param.nestedEvery ? "NestedEvoke" : "");
                         });

// Values of sizes that go up and down, best effort and reliable, the receiver evoking inside its reflections where
// the model lets it: each value whole, and still whole after the nested evoke.
Burst varied(int model, std::wstring const& attribute, int nestedEvery) {
  Burst burst{model, 3000, 0, L" (setqb RTI_socketReceiveBufferSize 4000000)"};
  burst.attribute = attribute;
  burst.nestedEvery = nestedEvery;
  burst.variedSizes = true;
  return burst;
}

class VariedSizeBurstWithoutDorazad : public ::testing::TestWithParam<Burst> {};

TEST_P(VariedSizeBurstWithoutDorazad, EveryValueArrivesWholeOnceAndInOrder) {
  Burst const burst = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({ runBurst(burst); });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, VariedSizeBurstWithoutDorazad,
                         ::testing::Values(varied(0, L"speed", 0), varied(0, L"speed", 5), varied(1, L"speed", 5),
                                           varied(2, L"speed", 5), varied(3, L"speed", 0), varied(0, L"position", 5),
                                           varied(1, L"position", 5), varied(2, L"position", 5)),
                         [](::testing::TestParamInfo<Burst> const& info) {
                           return "Model" + std::to_string(info.param.model) +
                                  (info.param.attribute == L"speed" ? "BestEffort" : "Reliable") +
                                  (info.param.nestedEvery ? "NestedEvoke" : "");
                         });

}  // namespace

// Bursts of updates between two standard-API federate processes on the host's shared-memory queue, with the
// dorazad on the queue too (it starts the queue manager): the sender writes far more than the ring holds.
//
// Reliable updates arrive all, once and in the order sent, in every processing model, whether the receiver keeps
// up or stops evoking for a while at the start of the burst (a pause shorter than the queue's stall timeout): the
// sender is held back by the full ring and its bounded kept messages instead of its updates being lost, also while
// as many busy loops as the host has processors take the processors from the federates, the dorazad and the queue
// manager. Best-effort updates never arrive twice or out of order.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "forkedPair.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using namespace shmtest;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";

struct Burst {
  int model;
  bool reliable;
  int pauseMs;
  int updates;
  int evokeEvery = 256;     // the sender evokes once every so many updates
  bool besideLoad = false;  // a busy loop per processor runs beside the federation
};
void PrintTo(Burst const& b, std::ostream* out) {
  *out << (b.reliable ? "reliable" : "best effort") << ", processing model " << b.model << ", receiver pauses "
       << b.pauseMs << " ms, " << b.updates << " updates, sender evokes every " << b.evokeEvery
       << (b.besideLoad ? ", beside busy loops" : "");
}

// Busy loops, each a process group of its own bounded by timeout(1), ended with their groups when the scope ends.
class BusyLoops {
 public:
  BusyLoops(unsigned int count, unsigned int seconds) {
    std::string const bound = std::to_string(seconds);
    char const* const argv[] = {"/usr/bin/timeout", bound.c_str(), "/bin/bash", "-c", "while :; do :; done", nullptr};
    for (unsigned int i = 0; i < count; ++i) {
      pid_t const pid = ::fork();
      if (pid == 0) {
        ::setpgid(0, 0);
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
      }
      if (pid > 0) myPids.push_back(pid);
    }
  }
  ~BusyLoops() {
    for (pid_t const pid : myPids) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
    }
    for (pid_t const pid : myPids) ::waitpid(pid, nullptr, 0);
  }
  BusyLoops(BusyLoops const&) = delete;
  BusyLoops& operator=(BusyLoops const&) = delete;

 private:
  std::vector<pid_t> myPids;
};

class Receiver : public daztest::DiscoveringFederate {
 public:
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& value : values) numbers.push_back(numberOf(value.second));
  }
  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return numbers.size();
  }
  std::mutex mutex;
  std::vector<int> numbers;
};

struct Joined {
  std::unique_ptr<RTIambassador> rti;
  ObjectClassHandle vehicle;
  AttributeHandle attribute;
};

Joined join(NullFederateAmbassador& federate, std::wstring const& name, std::wstring const& settings,
            Burst const& burst) {
  Joined j;
  j.rti = RTIambassadorFactory().createRTIambassador();
  j.rti->connect(federate, HLA_EVOKED, settings);
  daztest::createIfMissing(*j.rti, L"ShmBurst", theCars);
  j.rti->joinFederationExecution(name, L"ShmBurst");
  j.vehicle = j.rti->getObjectClassHandle(L"Vehicle");
  j.attribute = j.rti->getAttributeHandle(j.vehicle, burst.reliable ? L"position" : L"speed");
  return j;
}

std::string runReceiver(int toTest, int fromTest, std::wstring const& settings, Burst const& burst) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Receiver federate;
  Joined j = join(federate, L"Receiver", settings, burst);
  j.rti->subscribeObjectClassAttributes(j.vehicle, {j.attribute});
  say(toTest, 'j');
  if (!evokeUntil(*j.rti, [&] { return federate.discovered.load(); }, 20.0)) {
    say(toTest, 'x');
    return "the receiver never discovered the car";
  }
  say(toTest, 'd');
  check(hear(fromTest, 'b', 20000), "the burst did not start");
  // Not one evoke meanwhile: the ring fills behind this subscriber.
  std::this_thread::sleep_for(std::chrono::milliseconds(burst.pauseMs));
  evokeWhileArriving(*j.rti, [&] { return federate.count(); }, static_cast<std::size_t>(burst.updates), 3.0);
  say(toTest, 'r');
  {
    std::lock_guard<std::mutex> lock(federate.mutex);
    std::vector<int> sent(static_cast<std::size_t>(burst.updates));
    for (int n = 0; n < burst.updates; ++n) sent[static_cast<std::size_t>(n)] = n;
    if (burst.reliable) {
      expectSequence(check, "reliable update", federate.numbers, sent);
    } else {
      expectInOrder(check, "best-effort update", federate.numbers, sent);
      check(!federate.numbers.empty(), "no best-effort update arrived");
    }
  }
  hear(fromTest, 'e', 20000);
  j.rti->resignFederationExecution(NO_ACTION);
  j.rti->disconnect();
  return failures;
}

std::string runSender(int toTest, int fromTest, std::wstring const& settings, Burst const& burst) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  NullFederateAmbassador federate;
  Joined j = join(federate, L"Sender", settings, burst);
  j.rti->publishObjectClassAttributes(j.vehicle, {j.attribute});
  ObjectInstanceHandle const car = j.rti->registerObjectInstance(j.vehicle);
  say(toTest, 'j');
  check(evokeUntilWord(*j.rti, fromTest, 20) == 'g', "the test never said go");
  // As fast as the calls return, evoking now and then as a main loop does.
  for (int n = 0; n < burst.updates && failures.empty(); ++n) {
    std::string const why =
        failureOf([&] { j.rti->updateAttributeValues(car, {{j.attribute, numbered(n, 100)}}, data("")); });
    check(why == "none", "update " + std::to_string(n) + ": " + why);
    if (n % burst.evokeEvery == burst.evokeEvery - 1) j.rti->evokeMultipleCallbacks(0.0, 0.0);
  }
  say(toTest, 'u');
  awaitEnd(*j.rti, fromTest, true, 60);
  j.rti->resignFederationExecution(DELETE_OBJECTS);
  j.rti->disconnect();
  return failures;
}

class ShmBurst : public ::testing::TestWithParam<Burst> {};

TEST_P(ShmBurst, EveryReliableUpdateArrivesOnceAndInOrderAndNoneTwiceOrLate) {
  Burst const burst = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-burst");
    QueueGuard queue(QorTest::uniqueShmName("burst"));
    std::string const shared = daztest::sharedRid(false, sharedMemorySettings(queue.name(), 1) +
                                                             "(setqb RTI_processingModel " +
                                                             std::to_string(burst.model) + ")\n");
    std::string const rid = dir.file("shm.rid", shared + "(setqb RTI_resignResponseEnabled 1)\n");
    std::wstring const settings = L"RTI_RID_FILE " + std::wstring(rid.begin(), rid.end());
    {
      ShmDorazad dorazad(dir, rid);
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0))
          << "the dorazad did not come up on the queue:\n"
          << dorazad.log();
      BusyLoops const load(burst.besideLoad ? std::max(1u, std::thread::hardware_concurrency()) : 0, 150);
      QorTest::ForkedPair pair;
      ASSERT_TRUE(pair.start(
          120, [&](int up, int down) { return runReceiver(up, down, settings, burst); },
          [&](int up, int down) { return runSender(up, down, settings, burst); }, 30000, 30000));
      EXPECT_EQ('r', pair.burst(90000));
      pair.end(30000);
      dorazad.stop();
      std::string const log = dorazad.log();
      EXPECT_EQ(log.find("broken"), std::string::npos) << log;
      EXPECT_EQ(log.find("unsubscribing stalled"), std::string::npos) << log;
    }
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there";
  });
}

// The ring holds 4000 buckets: every burst is several rings long. The pause stays well below the stall timeout.
// A sender that evokes after every update finds the ring full at nearly every evoke, and what it kept must still
// leave by the later ticks alone. Beside the busy loops any process of the federation may lose its processor at any
// step, for longer than a ring takes to fill.
INSTANTIATE_TEST_SUITE_P(Bursts, ShmBurst,
                         ::testing::Values(Burst{0, true, 0, 30000}, Burst{0, true, 300, 30000},
                                           Burst{1, true, 300, 30000}, Burst{2, true, 300, 30000},
                                           Burst{3, true, 0, 30000}, Burst{0, false, 0, 30000},
                                           Burst{2, false, 300, 30000}, Burst{1, true, 300, 30000, 1},
                                           Burst{0, true, 300, 30000, 1}, Burst{0, true, 0, 100000, 256, true},
                                           Burst{3, true, 0, 100000, 256, true},
                                           Burst{0, true, 0, 100000, 1, true}));

}  // namespace

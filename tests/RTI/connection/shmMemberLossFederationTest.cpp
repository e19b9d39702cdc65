// A member of a federation on the shared-memory queue alone (mode 1) that dies or stops: a lock-step pair and a
// sender that keeps the ring full, the dorazad on the queue, heartbeats off so that only the queue can tell. A
// killed federate is resigned and its partner granted again; a federate stopped past the queue's stall bound is
// told its connection is lost when it runs again, and its partner goes on; a killed dorazad, or one dropped as
// stalled, is reported to every federate; a stop of the dorazad below the bound, or of the queue manager even
// past it, is no death: everyone goes on. At the end nothing is left: no process, segment or key file.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// What the children show the test, in memory shared with them: the grants each lock-step federate has had, the
// updates the sender has made, and who was told of a lost connection.
struct Progress {
  std::atomic<long> grants[2];
  std::atomic<long> sent;
  std::atomic<int> lost[3];
};

class Watcher : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    regulating = true;
    timeAdvanceGrant(time);
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    timeAdvanceGrant(time);
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void connectionLost(std::wstring const&) override { lost = true; }
  std::atomic<bool> regulating{false}, constrained{false}, lost{false};
  std::atomic<double> granted{0};
};

std::unique_ptr<rti1516e::RTIambassador> joined(Watcher& federate, std::wstring const& settings,
                                                std::wstring const& name) {
  // One connect: a failed attempt may already have started a queue manager.
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, settings);
  createIfMissing(*rti, L"Loss", theVehicles);
  rti->joinFederationExecution(name, L"Driver", L"Loss");
  return rti;
}

// Runs until told 'q' (then resigns) or told of the lost connection; a service refused after the loss ends it too.
int lockStep(ChildFederate& self, std::wstring const& settings, int index, Progress* progress) {
  Watcher federate;
  auto rti = joined(federate, settings, index == 0 ? L"first" : L"second");
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  rti->enableTimeConstrained();
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!(federate.regulating && federate.constrained) && std::chrono::steady_clock::now() < deadline)
    rti->evokeMultipleCallbacks(0.01, 0.05);
  self.report(1);
  // Both step only once both are regulating: a federate alone would run ahead without bound.
  if (self.evokeUntilWord(*rti, 120.0) != 'g') return 3;
  double next = federate.granted + 1.0;
  try {
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(next));
    while (std::chrono::steady_clock::now() < deadline) {
      if (self.awaitWord(0) == 'q') {
        rti->resignFederationExecution(rti1516e::NO_ACTION);
        rti->disconnect();
        return 0;
      }
      rti->evokeMultipleCallbacks(0.0, 0.01);
      if (federate.lost) break;
      if (federate.granted >= next) {
        progress->grants[index] = static_cast<long>(next);
        next += 1.0;
        rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(next));
      }
    }
  } catch (rti1516e::Exception const&) {
    // After the loss every service is refused.
  }
  if (federate.lost) progress->lost[index] = 1;
  return federate.lost ? 0 : 4;
}

// Updates without end, a few at a time, so that a reader that stops holds the ring full within moments.
int flood(ChildFederate& self, std::wstring const& settings, Progress* progress) {
  Watcher federate;
  auto rti = joined(federate, settings, L"sender");
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  self.report(1);
  char const value[150] = "moving";
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  try {
    while (std::chrono::steady_clock::now() < deadline && !federate.lost) {
      if (self.awaitWord(0) == 'q') {
        rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
        rti->disconnect();
        return 0;
      }
      for (int i = 0; i < 20; ++i)
        rti->updateAttributeValues(car, {{position, rti1516e::VariableLengthData(value, sizeof value)}},
                                   rti1516e::VariableLengthData());
      progress->sent += 20;
      rti->evokeMultipleCallbacks(0.0, 0.001);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  } catch (rti1516e::Exception const&) {
  }
  if (federate.lost) progress->lost[2] = 1;
  return federate.lost ? 0 : 4;
}

enum class Target { theFederate, theDorazad, theQueueManager };
enum class Outcome {
  // Every federate goes on.
  theAllGoOn,
  // The first lock-step federate is gone or told of the loss; its partner and the sender go on.
  thePartnerGoesOn,
  // Every federate is told its connection is lost.
  theAllAreTold,
};

struct Case {
  char const* name;
  Target target;
  // 0: killed; else stopped this many seconds. The stall bound is two response intervals, 6 s here; a sender
  // waits 10 s for room before it gives the queue up.
  int stopSeconds;
  Outcome outcome;
};
void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

class ShmMemberLoss : public ::testing::TestWithParam<Case> {};

TEST_P(ShmMemberLoss, EverySurvivorGoesOnOrIsToldWithinTheBound) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-member-loss");
    QueueGuard queue(QorTest::uniqueShmName("mloss"));
    std::string const rid = dir.file(
        "shm.rid", sharedRid(false, sharedMemorySettings(queue.name(), 1)) +
                       "(setqb RTI_resignResponseEnabled 1)\n(setqb RTI_flushTimeoutInterval 0.2)\n"
                       "(setqb RTI_enableFederateHeartbeat 0)\n(setqb RTI_responseInterval 3.0)\n");
    std::wstring const settings = L"RTI_RID_FILE " + wide(rid);
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};
    ShmDorazad dorazad(dir, rid);
    ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 60.0)) << dorazad.log();
    ASSERT_TRUE(dorazad.awaitRunning(60.0)) << dorazad.log();
    pid_t const manager = queueManagerOf(queue.name());
    ASSERT_GT(manager, 0);
    {
      ChildFederate first([&](ChildFederate& self) { return lockStep(self, settings, 0, progress); }, 150);
      ChildFederate second([&](ChildFederate& self) { return lockStep(self, settings, 1, progress); }, 150);
      ChildFederate sender([&](ChildFederate& self) { return flood(self, settings, progress); }, 150);
      long long step = 0;
      for (ChildFederate* child : {&first, &second, &sender}) {
        ASSERT_TRUE(child->read(step, 90000)) << dorazad.log();
        ASSERT_EQ(step, 1);
      }
      first.say('g');
      second.say('g');
      // The federation runs: the pair in step, the sender's updates going.
      ASSERT_TRUE(waitFor([&] { return progress->grants[0] >= 5 && progress->grants[1] >= 5; }, 60.0))
          << progress->grants[0] << " " << progress->grants[1] << "\n"
          << dorazad.log();
      ASSERT_TRUE(waitFor([&] { return progress->sent >= 2000; }, 60.0)) << dorazad.log();

      pid_t const target = c.target == Target::theFederate  ? first.pid()
                           : c.target == Target::theDorazad ? dorazad.pid()
                                                            : manager;
      if (c.stopSeconds == 0) {
        ::kill(target, SIGKILL);
      } else {
        ::kill(target, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::seconds(c.stopSeconds));
        ::kill(target, SIGCONT);
      }
      long const firstAt = progress->grants[0], secondAt = progress->grants[1], sentAt = progress->sent;
      // Within the bound (the stall bound and the queue manager's look once a second, with room for a loaded host).
      constexpr double theBound = 40.0;
      if (c.outcome == Outcome::theAllGoOn) {
        EXPECT_TRUE(waitFor([&] { return progress->grants[0] >= firstAt + 3 && progress->grants[1] >= secondAt + 3; },
                            theBound))
            << "the pair stays at " << progress->grants[0] << " " << progress->grants[1] << "\n"
            << dorazad.log();
        EXPECT_TRUE(waitFor([&] { return progress->sent >= sentAt + 2000; }, theBound)) << "the sender stays";
      } else if (c.outcome == Outcome::thePartnerGoesOn) {
        EXPECT_TRUE(waitFor([&] { return progress->grants[1] >= secondAt + 3; }, theBound))
            << "the partner is not granted again: " << progress->grants[1] << "\n"
            << dorazad.log();
        EXPECT_TRUE(waitFor([&] { return progress->sent >= sentAt + 2000; }, theBound)) << "the sender stays";
        if (c.stopSeconds != 0) {
          // The stopped one, running again, hears that it was dropped.
          EXPECT_TRUE(waitFor([&] { return progress->lost[0] == 1; }, theBound)) << "the stopped federate is not told";
        }
      } else {
        EXPECT_TRUE(waitFor(
            [&] { return progress->lost[0] == 1 && progress->lost[1] == 1 && progress->lost[2] == 1; }, theBound))
            << "told: " << progress->lost[0] << progress->lost[1] << progress->lost[2] << "\n"
            << dorazad.log();
      }
      EXPECT_EQ(progress->lost[1], c.outcome == Outcome::theAllAreTold ? 1 : 0);
      EXPECT_EQ(progress->lost[2], c.outcome == Outcome::theAllAreTold ? 1 : 0);
      if (c.outcome == Outcome::theAllGoOn) EXPECT_EQ(progress->lost[0], 0);
      bool const firstEnds = c.target == Target::theFederate && c.outcome == Outcome::thePartnerGoesOn;
      for (ChildFederate* child : {&first, &second, &sender}) child->say('q');
      if (c.target == Target::theFederate && c.stopSeconds == 0) {
        EXPECT_EQ(first.finish(5.0), -1);  // killed
      } else {
        EXPECT_EQ(first.finish(60.0), 0) << (firstEnds ? "the stopped federate was not told" : "");
      }
      EXPECT_EQ(second.finish(60.0), 0);
      EXPECT_EQ(sender.finish(60.0), 0);
    }
    if (c.target == Target::theDorazad && c.outcome == Outcome::theAllAreTold) {
      // A killed dorazad is gone; one dropped from the queue ends by itself.
      int status = 0;
      EXPECT_TRUE(dorazad.endedByItself(30.0, status) || c.stopSeconds == 0) << dorazad.log();
    } else {
      dorazad.stop();
    }
    EXPECT_TRUE(queue.endedByItself(30.0)) << "the queue manager, its segment or its key file is left\n"
                                            << dorazad.log();
    progress->~Progress();
    ::munmap(shared, sizeof(Progress));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Members, ShmMemberLoss,
    ::testing::Values(Case{"FederateKilled", Target::theFederate, 0, Outcome::thePartnerGoesOn},
                      Case{"FederateStoppedBriefly", Target::theFederate, 3, Outcome::theAllGoOn},
                      Case{"FederateStoppedPastTheBound", Target::theFederate, 10, Outcome::thePartnerGoesOn},
                      Case{"DorazadKilled", Target::theDorazad, 0, Outcome::theAllAreTold},
                      Case{"DorazadStoppedBriefly", Target::theDorazad, 3, Outcome::theAllGoOn},
                      Case{"DorazadStoppedPastTheBound", Target::theDorazad, 10, Outcome::theAllAreTold},
                      Case{"QueueManagerStoppedBriefly", Target::theQueueManager, 3, Outcome::theAllGoOn},
                      Case{"QueueManagerStoppedPastTheStallBound", Target::theQueueManager, 7, Outcome::theAllGoOn}),
    [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace

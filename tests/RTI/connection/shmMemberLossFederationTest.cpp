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
#include "shmLossFederates.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;
using namespace shmloss;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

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
    std::string const rid =
        dir.file("shm.rid", sharedRid(false, sharedMemorySettings(queue.name(), 1)) +
                                "(setqb RTI_resignResponseEnabled 1)\n(setqb RTI_flushTimeoutInterval 0.2)\n"
                                "(setqb RTI_enableFederateHeartbeat 0)\n(setqb RTI_responseInterval 3.0)\n");
    std::wstring const settings = L"RTI_RID_FILE " + wide(rid);
    SharedProgress shared;
    Progress* const progress = shared.get();
    ASSERT_NE(progress, nullptr);
    ShmDorazad dorazad(dir, rid);
    ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 60.0)) << dorazad.log();
    ASSERT_TRUE(dorazad.awaitRunning(60.0)) << dorazad.log();
    pid_t const manager = queueManagerOf(queue.name());
    ASSERT_GT(manager, 0);
    {
      ChildFederate first(
          [&](ChildFederate& self) { return lockStep(self, settings, L"Loss", L"first", 0, progress, false); }, 150);
      ChildFederate second(
          [&](ChildFederate& self) { return lockStep(self, settings, L"Loss", L"second", 1, progress, false); }, 150);
      ChildFederate sender([&](ChildFederate& self) { return flood(self, settings, L"Loss", progress); }, 150);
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
        EXPECT_TRUE(waitFor([&] { return progress->lost[0] == 1 && progress->lost[1] == 1 && progress->lost[2] == 1; },
                            theBound))
            << "told: " << progress->lost[0] << progress->lost[1] << progress->lost[2] << "\n"
            << dorazad.log();
      }
      EXPECT_EQ(progress->lost[1], c.outcome == Outcome::theAllAreTold ? 1 : 0);
      EXPECT_EQ(progress->lost[2], c.outcome == Outcome::theAllAreTold ? 1 : 0);
      if (c.outcome == Outcome::theAllGoOn) {
        EXPECT_EQ(progress->lost[0], 0);
      }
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

// A federate on the shared-memory queue bridged to the hubrelay (mode 2) that dies or stops, with its lock-step
// partner on the network and a sender of updates on the queue beside it, heartbeats off so that only the queue can
// tell. The sender keeps the queue manager and its bridge in use, so that the loss is one federate's, not the
// bridge's. A killed one is resigned by the dorazad and its partner granted again; one stopped past the queue's
// stall bound is dropped from the queue, resigned, and told its connection is lost when it runs again; a short stop
// is no death. At the end nothing is left: no process, segment or key file.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>

#include <atomic>
#include <chrono>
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

struct Case {
  char const* name;
  // 0: killed; else stopped this many seconds. The stall bound is two response intervals, 6 s here.
  int stopSeconds;
  // Whether the federate on the queue is gone from the federation (resigned by the dorazad).
  bool resigned;
};
void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

class ShmBridgeMemberLoss : public ::testing::TestWithParam<Case> {};

TEST_P(ShmBridgeMemberLoss, TheDorazadResignsAFederateTheQueueLostAndItsPartnerGoesOn) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-bridge-loss");
    QueueGuard queue(QorTest::uniqueShmName("bloss"));
    // Heartbeats off on both sides: the dorazad learns of the loss from the queue or not at all.
    Network const net = networkWith("(setqb RTI_enableFederateHeartbeat 0)\n(setqb RTI_responseInterval 3.0)\n");
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const managerLog = dir.file("queueManager.log");
    std::string const rid = dir.file("shm.rid", sharedRid(false,
                                                          sharedMemorySettings(queue.name(), 2) +
                                                              "(setqb RTI_sharedMemExecLogFileName \"" + managerLog +
                                                              "\")\n(setqb RTI_resignResponseEnabled 1)\n"
                                                              "(setqb RTI_flushTimeoutInterval 0.2)\n",
                                                          net));
    std::wstring const onQueue = L"RTI_RID_FILE " + wide(rid);
    std::wstring const onNetwork = federateSettings(false, std::string(), net);
    SharedProgress shared;
    Progress* const progress = shared.get();
    ASSERT_NE(progress, nullptr);
    auto logs = [&] {
      return "the queue manager's log:\n" + QorTest::readFile(managerLog) + "\nthe dorazad's log:\n" + dorazad.log();
    };
    {
      ChildFederate first(
          [&](ChildFederate& self) { return lockStep(self, onQueue, L"BridgeLoss", L"onQueue", 0, progress, true); },
          150);
      // The sender comes once the first is on the queue, so that it does not start a second queue manager.
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 60.0)) << logs();
      ChildFederate second(
          [&](ChildFederate& self) {
            return lockStep(self, onNetwork, L"BridgeLoss", L"onNetwork", 1, progress, false);
          },
          150);
      ChildFederate sender([&](ChildFederate& self) { return flood(self, onQueue, L"BridgeLoss", progress); }, 150);
      long long step = 0;
      for (ChildFederate* child : {&first, &second, &sender}) {
        ASSERT_TRUE(child->read(step, 90000)) << logs();
        ASSERT_EQ(step, 1);
      }
      first.say('g');
      second.say('g');
      // The federation runs: the pair in step across the bridge, the sender's updates read.
      ASSERT_TRUE(waitFor([&] { return progress->grants[0] >= 5 && progress->grants[1] >= 5; }, 60.0))
          << progress->grants[0] << " " << progress->grants[1] << "\n"
          << logs();
      ASSERT_TRUE(waitFor([&] { return progress->reflected >= 1000; }, 60.0)) << logs();

      if (c.stopSeconds == 0) {
        ::kill(first.pid(), SIGKILL);
      } else {
        ::kill(first.pid(), SIGSTOP);
        std::this_thread::sleep_for(std::chrono::seconds(c.stopSeconds));
        ::kill(first.pid(), SIGCONT);
      }
      long const firstAt = progress->grants[0], secondAt = progress->grants[1], sentAt = progress->sent;
      // Within the bound (the stall bound and the queue manager's look once a second, with room for a loaded host).
      constexpr double theBound = 40.0;
      EXPECT_TRUE(waitFor([&] { return progress->grants[1] >= secondAt + 3; }, theBound))
          << "the partner on the network is not granted again: " << progress->grants[1] << "\n"
          << logs();
      EXPECT_TRUE(waitFor([&] { return progress->sent >= sentAt + 2000; }, theBound)) << "the sender stays";
      if (c.resigned) {
        EXPECT_TRUE(
            waitFor([&] { return dorazad.log().find("forcing resignation of") != std::string::npos; }, theBound))
            << "the dorazad did not resign the federate the queue lost\n"
            << logs();
        // The stopped one, running again, hears that it was dropped.
        if (c.stopSeconds != 0) {
          EXPECT_TRUE(waitFor([&] { return progress->lost[0] == 1; }, theBound)) << "the stopped one is not told";
        }
      } else {
        EXPECT_TRUE(waitFor([&] { return progress->grants[0] >= firstAt + 3; }, theBound))
            << "the federate on the queue does not go on after its stop\n"
            << logs();
        EXPECT_EQ(progress->lost[0], 0);
        EXPECT_EQ(dorazad.log().find("forcing resignation of"), std::string::npos) << logs();
      }
      EXPECT_EQ(progress->lost[1], 0);
      EXPECT_EQ(progress->lost[2], 0);
      for (ChildFederate* child : {&first, &second, &sender}) child->say('q');
      EXPECT_EQ(first.finish(c.stopSeconds == 0 ? 5.0 : 60.0), c.stopSeconds == 0 ? -1 : 0);
      EXPECT_EQ(second.finish(60.0), 0);
      EXPECT_EQ(sender.finish(60.0), 0);
    }
    // The queue manager ends once its last federate has gone, and takes its segment and key file with it.
    EXPECT_TRUE(queue.endedByItself(30.0)) << "the queue manager, its segment or its key file is left\n" << logs();
  });
}

INSTANTIATE_TEST_SUITE_P(OnTheQueue, ShmBridgeMemberLoss,
                         ::testing::Values(Case{"Killed", 0, true}, Case{"StoppedBriefly", 3, false},
                                           Case{"StoppedPastTheStallBound", 10, true}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace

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
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// What the children show the test, in memory shared with them: the grants of each lock-step federate (0 on the
// queue, 1 on the network), the sender's updates, the reflections the queue's federate had, and who was told of
// a lost connection.
struct Progress {
  std::atomic<long> grants[2];
  std::atomic<long> sent;
  std::atomic<long> reflected;
  std::atomic<int> lost[3];
};

class Watcher : public rti1516e::NullFederateAmbassador {
 public:
  explicit Watcher(Progress* progress = nullptr) : myProgress(progress) {}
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
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    if (myProgress) ++myProgress->reflected;
  }
  void connectionLost(std::wstring const&) override { lost = true; }
  std::atomic<bool> regulating{false}, constrained{false}, lost{false};
  std::atomic<double> granted{0};

 private:
  Progress* myProgress;
};

std::unique_ptr<rti1516e::RTIambassador> joined(Watcher& federate, std::wstring const& settings,
                                                std::wstring const& name) {
  // One connect: a failed attempt on the queue may already have started a queue manager.
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, settings);
  createIfMissing(*rti, L"BridgeLoss", theVehicles);
  rti->joinFederationExecution(name, L"Driver", L"BridgeLoss");
  return rti;
}

// Steps until told 'q' (then resigns) or told of the lost connection. The one on the queue takes the sender's
// updates, so that a stopped reader holds the ring full.
int lockStep(ChildFederate& self, std::wstring const& settings, int index, Progress* progress) {
  Watcher federate(progress);
  auto rti = joined(federate, settings, index == 0 ? L"onQueue" : L"onNetwork");
  if (index == 0) {
    rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
    rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")});
  }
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

// Updates without end on the queue, a few at a time.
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
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};
    auto logs = [&] {
      return "the queue manager's log:\n" + QorTest::readFile(managerLog) + "\nthe dorazad's log:\n" + dorazad.log();
    };
    {
      ChildFederate first([&](ChildFederate& self) { return lockStep(self, onQueue, 0, progress); }, 150);
      // The sender comes once the first is on the queue, so that it does not start a second queue manager.
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 60.0)) << logs();
      ChildFederate second([&](ChildFederate& self) { return lockStep(self, onNetwork, 1, progress); }, 150);
      ChildFederate sender([&](ChildFederate& self) { return flood(self, onQueue, progress); }, 150);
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
    progress->~Progress();
    ::munmap(shared, sizeof(Progress));
  });
}

INSTANTIATE_TEST_SUITE_P(OnTheQueue, ShmBridgeMemberLoss,
                         ::testing::Values(Case{"Killed", 0, true}, Case{"StoppedBriefly", 3, false},
                                           Case{"StoppedPastTheStallBound", 10, true}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace

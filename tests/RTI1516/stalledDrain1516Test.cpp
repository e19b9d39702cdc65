// A 1516-2000 federate has no disconnect: its resignation is the last call that can tell it that reliable updates
// it sent did not leave. The hubrelay is stopped while a sender's updates are still queued: resign raises
// RTIinternalError naming the undelivered bytes when nothing moved for the drain's bound (or the link broke), and
// returns as usual once a hubrelay stopped for less than the bound goes on.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "dorazad1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

// More than the kernel's buffers hold on both ends (16 MiB), so that some stays in the sender's own queue.
int const theStalledUpdates = 4000;
std::size_t const theValueBytes = 4096;

daztest::Network network() {
  daztest::Network net;
  net.federateTimeout = "60.0";
  return net;
}

// The resignation does not wait for the dorazad's answer, which waits behind the queue: the drain is the
// resignation's own.
std::wstring settingsFor(int model) {
  return daztest::federateSettings(
      false, "(setqb RTI_processingModel " + std::to_string(model) + ")\n(setqb RTI_resignResponseEnabled 0)\n",
      network());
}

enum class Hubrelay { StaysStopped, Resumes, IsKilled };

struct StallCase {
  char const* name;
  int model;
  Hubrelay hubrelay;
  long long told;  // 0: resign returned; 1: RTIinternalError naming bytes
};

// Joins and registers a car (reporting -1), waits for 'g', sends the updates (reporting how many were accepted),
// then resigns, reporting 0 when it returned, 1 for RTIinternalError naming bytes, 2 for anything else.
int runStalledSender(ChildFederate& self, int model) {
  fed1516::Recorder federate;
  auto rti = fed1516::ambassador(settingsFor(model), 40);
  fed1516::createIfMissing(*rti, L"Stalled2000");
  rti->joinFederationExecution(L"sender", L"Stalled2000", federate);
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  auto const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  auto const car = rti->registerObjectInstance(vehicle);
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'g') return 3;
  std::string const value(theValueBytes, 'x');
  long long accepted = 0;
  for (int n = 0; n < theStalledUpdates; ++n) {
    try {
      rti1516::AttributeHandleValueMap values;
      values[position] = rti1516::VariableLengthData(value.data(), value.size());
      rti->updateAttributeValues(car, values, rti1516::VariableLengthData());
      ++accepted;
    } catch (rti1516::Exception const&) {
      break;
    }
  }
  self.report(accepted);
  long long told = 0;
  try {
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  } catch (rti1516::RTIinternalError const& e) {
    std::fprintf(stderr, "stalled sender: %ls\n", e.what().c_str());
    told = e.what().find(L"bytes") != std::wstring::npos ? 1 : 2;
  } catch (rti1516::Exception const& e) {
    std::fprintf(stderr, "stalled sender: %ls\n", e.what().c_str());
    told = 2;
  }
  self.report(told);
  return 0;
}

class StalledDrain2000 : public ::testing::TestWithParam<StallCase> {};

TEST_P(StalledDrain2000, ResignDeliversEverythingOrRaisesWithTheUndeliveredBytes) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StallCase const c = GetParam();
    QorTest::TempDir dir("stalled-drain-2000");
    DorazadRun dorazad(dir, false, network());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    pid_t const hubrelay = dorazad.hubrelayPid();
    ASSERT_GT(hubrelay, 0);
    ChildFederate sender([c](ChildFederate& self) { return runStalledSender(self, c.model); }, 150);
    long long ready = 0;
    ASSERT_TRUE(sender.read(ready, 60000) && ready == -1) << "the sender did not join";
    ASSERT_EQ(0, ::kill(hubrelay, SIGSTOP));
    struct Resume {
      pid_t pid;
      ~Resume() { ::kill(pid, SIGCONT); }
    } resume{hubrelay};
    sender.say('g');
    long long accepted = -1, told = -1;
    ASSERT_TRUE(sender.read(accepted, 60000)) << "the sender did not finish sending";
    EXPECT_EQ(theStalledUpdates, accepted);
    if (c.hubrelay != Hubrelay::StaysStopped) {
      // Well inside the drain's bound of no progress.
      std::this_thread::sleep_for(std::chrono::seconds(3));
      ::kill(hubrelay, c.hubrelay == Hubrelay::Resumes ? SIGCONT : SIGKILL);
    }
    ASSERT_TRUE(sender.read(told, 100000)) << "the sender did not leave";
    EXPECT_EQ(c.told, told) << (c.told == 1 ? "a drain that could not finish returned without RTIinternalError naming bytes"
                                            : "a drain that finished raised");
    ::kill(hubrelay, SIGCONT);
    EXPECT_EQ(0, sender.finish(30.0));
  });
}

StallCase const theCases[] = {
    {"SynchronousStalled", 0, Hubrelay::StaysStopped, 1}, {"EvokedStalled", 1, Hubrelay::StaysStopped, 1},
    {"SynchronousResumed", 0, Hubrelay::Resumes, 0},      {"EvokedResumed", 1, Hubrelay::Resumes, 0},
    {"SynchronousKilled", 0, Hubrelay::IsKilled, 1},      {"EvokedKilled", 1, Hubrelay::IsKilled, 1},
};

INSTANTIATE_TEST_SUITE_P(Models, StalledDrain2000, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<StallCase> const& info) { return info.param.name; });

// A hubrelay that goes on all the while: a resignation right after many updates returns once all of them left,
// and the receiver gets every one.
int const theManyUpdates = 50000;

class Counter : public fed1516::Recorder {
 public:
  using fed1516::Recorder::reflectAttributeValues;
  void discoverObjectInstance(rti1516::ObjectInstanceHandle, rti1516::ObjectClassHandle,
                              std::wstring const&) override {
    discovered = true;
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const&, rti1516::OrderType,
                              rti1516::TransportationType) override {
    count += static_cast<long long>(values.size());
  }
  bool discovered = false;
  long long count = 0;
};

// Joins and subscribes (reporting -1), evokes until it discovered the car (reporting -2), then until every update
// came or none came for 10 s, reporting the count.
int runCounter(ChildFederate& self) {
  Counter federate;
  auto rti = fed1516::ambassador(settingsFor(0), 40);
  fed1516::createIfMissing(*rti, L"Stalled2000");
  rti->joinFederationExecution(L"receiver", L"Stalled2000", federate);
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")});
  self.report(-1);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!federate.discovered && std::chrono::steady_clock::now() < deadline) rti->evokeMultipleCallbacks(0.01, 0.05);
  if (!federate.discovered) return 3;
  self.report(-2);
  auto quiet = std::chrono::steady_clock::now();
  long long last = 0;
  while (federate.count < theManyUpdates && std::chrono::steady_clock::now() - quiet < std::chrono::seconds(10)) {
    rti->evokeMultipleCallbacks(0.01, 0.05);
    if (federate.count != last) {
      last = federate.count;
      quiet = std::chrono::steady_clock::now();
    }
  }
  self.report(federate.count);
  rti->resignFederationExecution(rti1516::NO_ACTION);
  return 0;
}

// Joins and registers (reporting -1), waits for 'g', sends the updates and resigns at once, reporting the updates
// accepted and 0 when the resignation returned.
int runManySender(ChildFederate& self, int model) {
  fed1516::Recorder federate;
  auto rti = fed1516::ambassador(settingsFor(model), 40);
  fed1516::createIfMissing(*rti, L"Stalled2000");
  rti->joinFederationExecution(L"sender", L"Stalled2000", federate);
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  auto const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  auto const car = rti->registerObjectInstance(vehicle);
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'g') return 3;
  std::string const value(100, 'x');
  long long accepted = 0;
  for (int n = 0; n < theManyUpdates; ++n) {
    rti1516::AttributeHandleValueMap values;
    values[position] = rti1516::VariableLengthData(value.data(), value.size());
    rti->updateAttributeValues(car, values, rti1516::VariableLengthData());
    ++accepted;
  }
  self.report(accepted);
  long long told = 0;
  try {
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  } catch (rti1516::Exception const& e) {
    std::fprintf(stderr, "sender: %ls\n", e.what().c_str());
    told = 1;
  }
  self.report(told);
  return 0;
}

class ReliableResign2000 : public ::testing::TestWithParam<int> {};

TEST_P(ReliableResign2000, EveryUpdateSentBeforeAResignationArrives) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const model = GetParam();
    QorTest::TempDir dir("reliable-resign-2000");
    DorazadRun dorazad(dir, false, network());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate receiver([](ChildFederate& self) { return runCounter(self); }, 150);
    long long ready = 0;
    ASSERT_TRUE(receiver.read(ready, 60000) && ready == -1) << "the receiver did not join";
    ChildFederate sender([model](ChildFederate& self) { return runManySender(self, model); }, 150);
    ASSERT_TRUE(sender.read(ready, 60000) && ready == -1) << "the sender did not join";
    ASSERT_TRUE(receiver.read(ready, 60000) && ready == -2) << "the receiver saw no car";
    sender.say('g');
    long long accepted = -1, told = -1, count = -1;
    ASSERT_TRUE(sender.read(accepted, 90000)) << "the sender did not finish sending";
    ASSERT_TRUE(sender.read(told, 90000)) << "the sender did not resign";
    EXPECT_EQ(0, told) << "the resignation raised though the hubrelay went on";
    ASSERT_TRUE(receiver.read(count, 90000)) << "no count";
    EXPECT_EQ(accepted, count) << "updates sent before the resignation were lost";
    EXPECT_EQ(0, sender.finish(30.0));
    EXPECT_EQ(0, receiver.finish(30.0));
  });
}

INSTANTIATE_TEST_SUITE_P(Models, ReliableResign2000, ::testing::Values(0, 1),
                         [](::testing::TestParamInfo<int> const& info) {
                           return info.param == 0 ? std::string("SynchronousSender") : std::string("EvokedSender");
                         });

}  // namespace

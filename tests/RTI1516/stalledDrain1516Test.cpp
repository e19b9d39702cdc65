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

}  // namespace

// An HLA 1.3 federate has no disconnect: its resignation is the last call that can tell it that reliable updates
// it sent did not leave. The hubrelay is stopped while a sender's updates are still queued: resign raises
// RTIinternalError naming the undelivered bytes when nothing moved for the drain's bound (or the link broke), and
// returns as usual once a hubrelay stopped for less than the bound goes on.
#include <gtest/gtest.h>
#include <signal.h>

#include <RTI.hh>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Stalled13";
// More than the kernel's buffers hold on both ends (16 MiB), so that some stays in the sender's own queue.
int const theStalledUpdates = 4000;
std::size_t const theValueBytes = 4096;

enum class Hubrelay { StaysStopped, Resumes, IsKilled };

struct StallCase {
  char const* name;
  int model;
  Hubrelay hubrelay;
  char outcome;  // what the sender's resignation did
};

// Joins and registers a car ('j'), waits for 'g', sends the updates ('s' once all were accepted), then resigns and
// says what came of it before its ambassador closes: 'r' returned, 'b' RTIinternalError naming bytes, 'x' another
// exception (its text is the report).
std::string runStalledSender(int up, int down) {
  Recorder federate;
  auto rti = joinedTo(theFederation, "sender", federate);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  RTI::AttributeHandle const position = rti->getAttributeHandle("position", vehicle);
  rti->publishObjectClass(vehicle, *attributes({position}));
  RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle);
  say(up, 'j');
  if (!tickUntilWord(*rti, down, 'g', 60)) return "no go";
  auto const update = values({{position, std::string(theValueBytes, 'x')}});
  for (int n = 0; n < theStalledUpdates; ++n) rti->updateAttributeValues(car, *update, "");
  say(up, 's');
  try {
    rti->resignFederationExecution(RTI::DELETE_OBJECTS);
  } catch (RTI::RTIinternalError const& e) {
    std::fprintf(stderr, "stalled sender: %s\n", exceptionText(e).c_str());
    bool const named = exceptionText(e).find("bytes") != std::string::npos;
    say(up, named ? 'b' : 'x');
    return named ? "" : exceptionText(e);
  }
  say(up, 'r');
  return "";
}

class StalledDrain13 : public testing::TestWithParam<StallCase> {};

TEST_P(StalledDrain13, ResignDeliversEverythingOrRaisesWithTheUndeliveredBytes) {
  StallCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("stalled-drain-13");
    daztest::Network net;
    net.federateTimeout = "60.0";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    // The resignation does not wait for the dorazad's answer, which waits behind the queue: the drain is the
    // resignation's own.
    std::wstring const wide = daztest::federateSettings(
        false,
        "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_resignResponseEnabled "
        "0)\n(setqb RTI_processingModel " +
            std::to_string(c.model) + ")\n",
        net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    pid_t const hubrelay = dorazad.hubrelayPid();
    ASSERT_GT(hubrelay, 0);
    Forked sender(150, [](int up, int down) { return runStalledSender(up, down); });
    ASSERT_TRUE(sender.started());
    ASSERT_EQ('j', sender.hear(60000)) << "the sender did not join\n" << dorazad.log();
    ASSERT_EQ(0, ::kill(hubrelay, SIGSTOP));
    struct Resume {
      pid_t pid;
      ~Resume() { ::kill(pid, SIGCONT); }
    } resume{hubrelay};
    sender.say('g');
    ASSERT_EQ('s', sender.hear(60000)) << "the sender did not finish sending";
    if (c.hubrelay != Hubrelay::StaysStopped) {
      // Well inside the drain's bound of no progress.
      std::this_thread::sleep_for(std::chrono::seconds(3));
      ::kill(hubrelay, c.hubrelay == Hubrelay::Resumes ? SIGCONT : SIGKILL);
    }
    EXPECT_EQ(c.outcome, sender.hear(100000)) << "'r' returned, 'b' raised naming bytes, 'x' raised otherwise";
    // The ambassador's close then goes as usual.
    ::kill(hubrelay, SIGCONT);
    EXPECT_EQ("", sender.report(100000));
  });
}

StallCase const theCases[] = {
    {"SynchronousStalled", 0, Hubrelay::StaysStopped, 'b'}, {"EvokedStalled", 1, Hubrelay::StaysStopped, 'b'},
    {"SynchronousResumed", 0, Hubrelay::Resumes, 'r'},      {"EvokedResumed", 1, Hubrelay::Resumes, 'r'},
    {"SynchronousKilled", 0, Hubrelay::IsKilled, 'b'},      {"EvokedKilled", 1, Hubrelay::IsKilled, 'b'},
};

INSTANTIATE_TEST_SUITE_P(Models, StalledDrain13, testing::ValuesIn(theCases),
                         [](testing::TestParamInfo<StallCase> const& info) { return info.param.name; });

}  // namespace

// A 1516-2000 federate joined through a real dorazad and hubrelay in a private network namespace loses its
// reliable connection when both are killed under it. Its API has no callback for that: the loss is written once
// on the warning stream, by the receive processing that finds it, in each processing model of the asynchronous
// connection manager; where the federate's thread hears of it, its call fails saying the connection is broken.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

struct Case {
  int model;
  int port;
  char const* group;
};

std::size_t countOf(std::string const& text, std::string const& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++count;
  return count;
}

class ConnectionLost2000 : public testing::TestWithParam<Case> {};

TEST_P(ConnectionLost2000, TheLossIsWrittenOnce) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lost2000");
    daztest::Network net;
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    Recorder federate;
    auto rti = ambassador(
        daztest::federateSettings(false,
                                  "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n"
                                  "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n",
                                  net),
        20);
    createIfMissing(*rti, L"Lost2000");
    rti->joinFederationExecution(L"Alone", L"Lost2000", federate);
    rti->evokeMultipleCallbacks(0.1, 0.3);

    std::string const line = "Lost reliable connection to dorazad (or Hubrelay).\n";
    std::string warnings;
    {
      CaptureNotify warn(QORRti::DtWarn);
      pid_t const hubrelay = dorazad.hubrelayPid();
      ASSERT_GT(hubrelay, 0);
      ::kill(hubrelay, SIGKILL);
      dorazad.killDorazad();
      // Evokes until the loss is written and, where the federate's thread hears of it (models 1 and 2), a call
      // fails; within the bound.
      std::string failure = "none";
      auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while ((warn.text().find(line) == std::string::npos || (c.model != 3 && failure == "none")) &&
             std::chrono::steady_clock::now() < end)
        failure = QorTest::steps::failureOf([&] { rti->evokeMultipleCallbacks(0.01, 0.05); });
      if (c.model != 3) {
        EXPECT_NE(std::string::npos, failure.find("TCP connection has been broken")) << "the loss: " << failure;
      }
      // Later calls do not write it again.
      for (int i = 0; i < 3; ++i) QorTest::steps::failureOf([&] { rti->evokeMultipleCallbacks(0.01, 0.05); });
      warnings = warn.text();
    }
    EXPECT_EQ(1u, countOf(warnings, line)) << warnings;
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ConnectionLost2000,
                         testing::Values(Case{1, 27536, "239.17.0.136"}, Case{2, 27537, "239.17.0.137"},
                                         Case{3, 27538, "239.17.0.138"}),
                         [](testing::TestParamInfo<Case> const& info) {
                           return "Model" + std::to_string(info.param.model);
                         });

}  // namespace

// The dorazad program starting its own hubrelay connects to it as soon as the hubrelay says it is ready: the
// real dorazad, run under strace (its main thread, where the start-up runs), and the real hubrelay, inside a
// private network namespace. No plain sleep (a select or pselect6 with no descriptors, a nanosleep) is made on
// the way to its first answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"

namespace {

bool straceWorks() { return std::system("strace -qq -o /dev/null true > /dev/null 2>&1") == 0; }

TEST(DorazadStartup, TheDorazadConnectsToItsHubrelayOnceItIsReadyWithoutSleeping) {
  if (!straceWorks()) GTEST_SKIP() << "strace is not installed or may not trace here";
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-startup");
    std::string const trace = dir.file("trace.txt");
    daztest::Network net;
    net.launcher = {"/usr/bin/env",
                    "strace",
                    "-qq",
                    "-o",
                    trace,
                    "-e",
                    "trace=select,pselect6,poll,ppoll,nanosleep,clock_nanosleep"};
    // The leak check cannot run under a tracer.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    {
      daztest::DorazadRun dorazad(dir, false, net);
      ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start\n" << dorazad.log();
      ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound\n" << dorazad.log();
    }
    ::unsetenv("ASAN_OPTIONS");
    std::string const calls = QorTest::readFile(trace);
    // Its waits for traffic are there; its sleeps must not be.
    ASSERT_NE(std::string::npos, calls.find("poll")) << "nothing traced:\n" << calls;
    std::istringstream lines(calls);
    std::string line;
    while (std::getline(lines, line)) {
      bool const sleep = line.find("select(0, NULL, NULL, NULL,") != std::string::npos ||
                         line.find("select6(0, NULL, NULL, NULL,") != std::string::npos ||
                         line.find("nanosleep(") != std::string::npos;
      EXPECT_FALSE(sleep) << line;
    }
  });
}

}  // namespace

// The test programs are started from processes that run threads of their own (a joined federate's, the time
// library's virtual machine): a lock such a thread holds at the fork stays held in the child until it execs, so
// the started program must get to its exec without taking one.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "programRun.h"

namespace {

// Another thread of this process keeps taking the environment's lock while programs start that get variables of
// their own.
TEST(ProgramStart, StartsWhileAnotherThreadHoldsTheEnvironmentLock) {
  ::setenv("QOR_TEST_BUSY", "0", 1);
  std::atomic<bool> stop{false};
  std::thread busy([&] {
    for (unsigned long i = 0; !stop; ++i) {
      // Overwriting a variable that exists leaves the environment's array in place for the readers.
      ::setenv("QOR_TEST_BUSY", (i & 1) ? "1" : "0", 1);
    }
  });
  std::vector<int> statuses;
  for (int start = 0; start < 12 && (statuses.empty() || statuses.back() == 2); ++start) {
    // No arguments: the partner program says how it is used and ends with 2.
    QorTest::ProgramRun run("rti1516_partner2010", {}, {{"QOR_TEST_STARTED", std::string("yes")}}, {}, 20);
    statuses.push_back(run.started() ? run.waitForExit(10) : -2);
    if (statuses.back() == 2) {
      EXPECT_NE(std::string::npos, run.errors().find("usage:")) << run.errors();
    }
  }
  stop = true;
  busy.join();
  ::unsetenv("QOR_TEST_BUSY");
  EXPECT_EQ(std::vector<int>(12, 2), statuses) << "-1: a start that never reached the program";
}

}  // namespace

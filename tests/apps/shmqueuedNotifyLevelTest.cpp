// The notify level of the queue manager programs of every generation: -q wins over -n, and the command line wins
// over the level the RID file gives, once the file is loaded. What the program says at the info level (its about
// line, the shared-memory-disabled notice) shows whether the level let it through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programRun.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;

TEST(ShmqueuedNotifyLevel, QuietWinsOverTheLevelAndTheCommandLineOverTheRidFile) {
  struct Case {
    int ridLevel;
    std::vector<std::string> args;
    bool infoShown;
  };
  std::vector<Case> const cases = {
      {2, {}, true},
      {2, {"-n", "0"}, false},
      {2, {"-q", "-n", "4"}, false},
      {2, {"-n", "4", "-q"}, false},
      {0, {}, false},
      {0, {"-n", "2"}, true},
  };
  QorTest::TempDir dir("shmqueuedNotify");
  for (char const* program : {"shmqueued1516e", "shmqueued1516", "shmqueued"}) {
    for (Case const& c : cases) {
      std::string const rid = dir.file("level" + std::to_string(c.ridLevel) + ".rid",
                                       "(setqb RTI_notifyLevel " + std::to_string(c.ridLevel) +
                                           ")\n(setqb RTI_sharedMemoryMode 0)\n");
      std::vector<std::string> args = c.args;
      args.insert(args.end(), {"-R", rid});
      std::string trace = std::string(program) + " RID level " + std::to_string(c.ridLevel);
      for (std::string const& a : c.args) trace += " " + a;
      SCOPED_TRACE(trace);
      ProgramRun run(program, args, {{"RTI_ASSISTANT_DISABLE", "1"}});
      EXPECT_EQ(run.waitForExit(30), 0) << run.output() << run.errors();
      std::string const said = run.output() + run.errors();
      bool const about = said.find("QOR RTI " QOR_VERSION_TEXT " HLA ") != std::string::npos;
      bool const notice = said.find("Shared memory is disabled in RID. Exiting normally.") != std::string::npos;
      EXPECT_EQ(about, c.infoShown) << said;
      EXPECT_EQ(notice, c.infoShown) << said;
    }
  }
}

}  // namespace

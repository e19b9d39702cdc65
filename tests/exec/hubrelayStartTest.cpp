#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "captureNotify.h"
#include "execTestUtil.h"
#include "runInChild.h"

using namespace exectest;

namespace {

// An executive whose forwarder program is a script of the test.
class ScriptedForwarderDorAzad : public DtDorAzad {
 public:
  ScriptedForwarderDorAzad(DtRIDParameters* params, std::string program)
      : DtDorAzad(params, nullptr, false, DtRtiConnectionInfoDataPair()), myProgram(std::move(program)) {}
  QORRti::DtString hubrelayProgram() const override { return myProgram.c_str(); }

 private:
  std::string myProgram;
};

class HubrelayStartTest : public ::testing::Test {
 protected:
  std::string script(std::string const& body) {
    std::string path = dir.file("hubrelay", "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }

  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-hub"};
};

}  // namespace

TEST_F(HubrelayStartTest, VerdictOnStandardErrorDecides) {
  struct Case {
    char const* body;
    int result;
    bool started;
  } const cases[] = {
      {"printf 'Hubrelay is ready.\\n' >&2", 0, true},
      {"printf 'Hubrelay is shutting down.\\n' >&2", 2, false},
      {"printf 'starting\\n' >&2; printf 'Hubrelay is ready.\\n' >&2", 0, true},
  };
  auto params = ridFrom(dir, plainRid() + "(setqb RTI_responseInterval 1.0)\n");
  for (auto const& c : cases) {
    ScriptedForwarderDorAzad exec(params.get(), script(c.body));
    EXPECT_EQ(exec.startHubrelay(params.get()), c.result) << c.body;
    EXPECT_EQ(exec.forwarderStarted(), c.started) << c.body;
  }
}

// A forwarder that gives no verdict before the deadline, also one that closes its end of the pipe first, counts as
// started, without a word: the connection attempt decides. It is not one this dorazad shuts down.
TEST_F(HubrelayStartTest, SilentForwarderCountsAsStartedAfterTheDeadline) {
  auto params = ridFrom(dir, plainRid() + "(setqb RTI_responseInterval 0.05)\n");
  for (char const* body : {"exec sleep 2", "exec 2>&-; exec sleep 2", "printf 'starting\\n' >&2; exec sleep 2"}) {
    ScriptedForwarderDorAzad exec(params.get(), script(body));
    CaptureNotify info(QORRti::DtInfo, 2);
    auto const begin = std::chrono::steady_clock::now();
    EXPECT_EQ(exec.startHubrelay(params.get()), 0) << body;
    double const waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_GE(waited, 0.45) << body << ": the forwarder gets the whole time";
    EXPECT_FALSE(exec.forwarderStarted()) << body;
    EXPECT_EQ(info.text(), "") << body;
    exec.shutdownForwarderIfCreated();
    EXPECT_EQ(FakeConnMgr::last() ? FakeConnMgr::last()->shutdowns : 0, 0) << body;
  }
}

TEST_F(HubrelayStartTest, MissingProgramIsReported) {
  auto params = ridFrom(dir, plainRid());
  ScriptedForwarderDorAzad exec(params.get(), dir.file("none"));
  EXPECT_EQ(exec.startHubrelay(params.get()), 2);
  EXPECT_FALSE(exec.forwarderStarted());
}

// The forwarder-started flag is set once, when the started forwarder said it is ready, and never cleared: it alone
// decides whether a shutdown asked for reaches the forwarder, each time it is asked.
TEST_F(HubrelayStartTest, AStartedForwarderStaysOneThisDorazadShutsDown) {
  auto params = ridFrom(dir, plainRid());
  ScriptedForwarderDorAzad exec(params.get(), script("printf 'Hubrelay is ready.\\n' >&2"));
  ASSERT_EQ(exec.startHubrelay(params.get()), 0);
  CaptureNotify info(QORRti::DtInfo, 2);
  exec.shutdownForwarderIfCreated();
  EXPECT_TRUE(exec.forwarderStarted());
  exec.shutdownForwarderIfCreated();
  EXPECT_EQ(FakeConnMgr::last()->shutdowns, 2);
  EXPECT_EQ(info.text(),
            "DtDorAzad shutting down the forwarder it started \nDtDorAzad shutting down the forwarder it started \n");
}

namespace {

// The dorazad run on rid alone, expected to end with status 1.
QorTest::ChildResult failedDorazadRun(std::string const& rid) {
  std::string const program = std::string(QOR_BIN_DIR) + "/dorazad";
  auto result = QorTest::runInChild(
      [&] {
        ::execl(program.c_str(), "dorazad", "-R", rid.c_str(), static_cast<char*>(nullptr));
        return 99;
      },
      30);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 1);
  return result;
}

}  // namespace

// A mistake in the dorazad's RID file is told at its line, as a user reads it: no signature of the code that found it.
TEST(DorazadProgram, ARidFileMistakeIsToldAtItsLine) {
  QorTest::TempDir dir("exec-prog");
  std::string const rid =
      dir.file("paren.rid",
               "(setqb RTI_useDorAzad 1)\n;\n;\n(setqb RTI_tcpPort 16418)\n;\n;\n;\n;\n"
               "(setqb RTI_notifyLevel 1\n(setqb RTI_timeMgmt 1)\n(setqb RTI_dataDistMgmt 1)\n;end\n");
  auto const result = failedDorazadRun(rid);
  EXPECT_NE(result.output.find(rid + " line 9: WIX Error: Missing \")\" to close the \"(\" of line 9"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("dorazad: Error reading WIX from RID file at: " + rid + "\n"), std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find("loadLispFile("), std::string::npos) << result.output;
}

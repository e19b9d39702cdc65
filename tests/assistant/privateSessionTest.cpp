// The test programs' own desktop session: made at the start and removed at the end, and one that a killed program
// left behind is removed by the next program that starts, while the sessions of running programs stay.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "privateSession.h"
#include "runInChild.h"
#include "tempDir.h"

namespace {

namespace fs = std::filesystem;

// A process id that no process has: a child that has ended and been reaped.
pid_t endedProcess() {
  pid_t const child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(PrivateSession, AProgramRemovesTheSessionsOfEndedProgramsAndItsOwn) {
  QorTest::TempDir tmp("session-parent");
  struct Left {
    char const* name;
    long owner;  // 0: no owner file
    bool stays;
  };
  Left const left[] = {{"qor-session-ended", endedProcess(), false},
                       {"qor-session-running", ::getpid(), true},
                       {"qor-session-unowned", 0, true},
                       {"qor-other-ended", endedProcess(), true}};
  for (Left const& l : left) {
    fs::create_directories(tmp.path() + "/" + l.name + "/home");
    if (l.owner != 0) std::ofstream(tmp.path() + "/" + l.name + "/owner") << l.owner << "\n";
  }
  std::string const parent = tmp.path();
  QorTest::ChildResult const result = QorTest::runInChild([&] {
    ::setenv("TMPDIR", parent.c_str(), 1);
    QorTest::PrivateSession session;
    if (session.root().empty()) return 3;
    // Its home is the session's, and it is recorded as its program's.
    if (std::string(std::getenv("HOME")) != session.root() + "/home") return 4;
    std::ifstream owner(session.root() + "/owner");
    long pid = 0;
    owner >> pid;
    return pid == ::getpid() ? 0 : 5;
  });
  ASSERT_TRUE(result.exited) << result.output;
  EXPECT_EQ(result.exitCode, 0) << result.output;
  for (Left const& l : left)
    EXPECT_EQ(fs::exists(tmp.path() + "/" + l.name), l.stays) << l.name;
  // The child's own session went with it.
  int sessions = 0;
  for (auto const& entry : fs::directory_iterator(tmp.path()))
    sessions += entry.path().filename().string().rfind("qor-session-", 0) == 0;
  EXPECT_EQ(sessions, 2) << "only the running program's and the one without an owner are left";
}

}  // namespace

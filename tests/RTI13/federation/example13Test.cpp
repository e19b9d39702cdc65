// The HLA 1.3 example federate as a user runs it: a sender and a receiver process without the dorazad in a
// private network namespace; the receiver collects every step and sounds its horn, and both end with success.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "federation13.h"
#include "privateNetns.h"
#include "runInChild.h"
#include "tempDir.h"

namespace {

// The example program with its arguments, its output to the log.
pid_t start(std::string const& log, std::vector<std::string> const& args) {
  pid_t const pid = ::fork();
  if (pid == 0) {
    ::alarm(60);  // survives the exec
    std::FILE* out = std::freopen(log.c_str(), "w", stdout);
    if (out) ::dup2(::fileno(stdout), 2);
    std::vector<char*> argv;
    for (std::string const& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(args.front().c_str(), argv.data());
    ::_exit(99);
  }
  return pid;
}

int exitCode(pid_t pid, double seconds) {
  int status = 0;
  if (!QorTest::waitChild(pid, status, seconds)) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Example13, TheReceiverGetsEveryStepAndBothEndWell) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("car13");
    std::string const rid = dir.file("car13.rid", fed13::withoutDorazad("239.17.0.44", 27444,
                                                                        "(setqb RTI_timeMgmt 0)\n"
                                                                        "(setqb RTI_dataDistMgmt 0)\n"));
    std::string const program = std::string(QOR_BIN_DIR) + "/example-car13";
    auto const args = [&](char const* role) {
      return std::vector<std::string>{program,   role, "--federation", "Car13Test", "--rid", rid,
                                      "--steps", "4",  "--timeout",    "20"};
    };
    pid_t const sender = start(dir.file("sender.log"), args("send"));
    pid_t const receiver = start(dir.file("receiver.log"), args("receive"));
    int const received = exitCode(receiver, 40);
    int const sent = exitCode(sender, 40);
    std::string const receiverLog = QorTest::readFile(dir.file("receiver.log"));
    EXPECT_EQ(0, received) << receiverLog;
    EXPECT_EQ(0, sent) << QorTest::readFile(dir.file("sender.log"));
    EXPECT_NE(std::string::npos, receiverLog.find("car13: 4 steps received")) << receiverLog;
  });
}

// The hubrelay daemon's standard descriptors: whichever way it was started, once it serves its LAN, 0, 1 and 2 are
// /dev/null, so that no connection it accepts lands on them (where a stray write to standard error would reach a
// client, and a close of standard error would end it).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "forwarderTestNet.h"
#include "hubrelayRun.h"
#include "rawRtiClient.h"
#include "runInChild.h"

namespace {

constexpr int theConnectKind = 73;
constexpr unsigned short thePort = 24611;

std::string target(pid_t pid, int fd) {
  char buf[256] = {};
  std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("(closed)");
}

// Starts bin/hubrelay with its standard descriptors closed, as a careless service manager might; returns once
// the starting process has ended (the daemon goes on).
void runWithStandardDescriptorsClosed(std::vector<std::string> args, std::vector<std::string> env) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    for (auto& e : env) ::putenv(&e[0]);
    std::string prog = std::string(QOR_BIN_DIR) + "/hubrelay";
    std::vector<char*> argv{&prog[0]};
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    ::alarm(10);
    ::close(0);
    ::close(1);
    ::close(2);
    ::execv(prog.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  QorTest::waitChild(pid, status, 10.0);
}

struct Start {
  char const* how;
  bool sharedPipes;
  bool closedAtStart;
};

void PrintTo(Start const& start, std::ostream* out) { *out << start.how; }

// Starts the daemon as the case says, connects clients and reads where its descriptors 0, 1 and 2 lead.
void expectNullDescriptors(Start const& start) {
  QorTest::TempDir dir("hubrelayfds");
  std::string pidFile = dir.file("hubrelay.pid");
  std::vector<std::string> args{"-M", "-d", "-T", std::to_string(thePort), "-t", "127.0.0.1"};
  if (start.sharedPipes) args.push_back("-S");
  std::vector<std::string> env{"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path(), "RTI_ASSISTANT_DISABLE=1"};
  if (start.closedAtStart) {
    runWithStandardDescriptorsClosed(args, env);
  } else {
    QorTest::ProgramRun r = QorTest::runHubrelay(args, env);
    // The dorazad's way: the pipe carries the verdict, then its end.
    if (start.sharedPipes) {
      EXPECT_EQ(r.err, "Hubrelay is ready.\n") << start.how;
    }
  }
  ASSERT_TRUE(QorTest::waitForFile(pidFile, 10.0)) << start.how;
  std::vector<std::unique_ptr<RawRtiClient>> clients;
  for (int i = 0; i < 4; ++i) {
    clients.push_back(std::make_unique<RawRtiClient>(thePort));
    EXPECT_FALSE(clients.back()->readKind(theConnectKind, 3000).empty()) << start.how << " client " << i;
  }
  std::string text = QorTest::readFile(pidFile);
  for (int i = 0; i < 50 && text.empty(); ++i) {
    ::usleep(20000);
    text = QorTest::readFile(pidFile);
  }
  ASSERT_FALSE(text.empty()) << start.how;
  pid_t pid = std::stoi(text);
  for (int fd = 0; fd < 3; ++fd) EXPECT_EQ(target(pid, fd), "/dev/null") << start.how << ", descriptor " << fd;
  // The connections are still served: one more client is greeted.
  RawRtiClient late(thePort);
  EXPECT_FALSE(late.readKind(theConnectKind, 3000).empty()) << start.how;
  EXPECT_TRUE(QorTest::endDaemon(pidFile)) << start.how;
}

}  // namespace

class HubrelayDescriptors : public ::testing::TestWithParam<Start> {};

// Each start in a test of its own: a namespace child inherits the failures its parent recorded before.
TEST_P(HubrelayDescriptors, StandardDescriptorsAreDevNullWhileServing) {
  Start const start = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([&start] { expectNullDescriptors(start); }));
}

INSTANTIATE_TEST_SUITE_P(Starts, HubrelayDescriptors,
                         ::testing::Values(Start{"started by the dorazad (-S, standard error a pipe)", true, false},
                                           Start{"started by hand", false, false},
                                           Start{"started by hand with 0, 1 and 2 closed", false, true},
                                           Start{"started with -S and 0, 1 and 2 closed", true, true}));

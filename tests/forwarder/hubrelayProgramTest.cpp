#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "rawRtiClient.h"
#include "tempDir.h"

namespace {

struct ProgramRun {
  int status = -1;
  std::string err;
  std::string out;
};

// Runs bin/hubrelay with its own process group, reads its standard error and output to their ends (bounded) and
// waits for the process that was started; the daemon it may leave is the caller's to end.
ProgramRun runHubrelay(std::vector<std::string> args, std::vector<std::string> env, int seconds = 10) {
  int errPipe[2], outPipe[2];
  if (::pipe(errPipe) != 0 || ::pipe(outPipe) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(errPipe[1], 2);
    ::dup2(outPipe[1], 1);
    ::close(errPipe[0]);
    ::close(outPipe[0]);
    ::close(errPipe[1]);
    ::close(outPipe[1]);
    for (auto& e : env) ::putenv(&e[0]);
    std::string prog = std::string(QOR_BIN_DIR) + "/hubrelay";
    std::vector<char*> argv{&prog[0]};
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    ::alarm(static_cast<unsigned>(seconds));
    ::execv(prog.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(errPipe[1]);
  ::close(outPipe[1]);
  ProgramRun r;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool errOpen = true, outOpen = true;
  while ((errOpen || outOpen) && std::chrono::steady_clock::now() < end) {
    pollfd p[2] = {{errOpen ? errPipe[0] : -1, POLLIN, 0}, {outOpen ? outPipe[0] : -1, POLLIN, 0}};
    if (::poll(p, 2, 100) <= 0) continue;
    char buf[512];
    if (p[0].revents) {
      ssize_t n = ::read(errPipe[0], buf, sizeof buf);
      if (n <= 0)
        errOpen = false;
      else
        r.err.append(buf, n);
    }
    if (p[1].revents) {
      ssize_t n = ::read(outPipe[0], buf, sizeof buf);
      if (n <= 0)
        outOpen = false;
      else
        r.out.append(buf, n);
    }
  }
  ::close(errPipe[0]);
  ::close(outPipe[0]);
  int st = 0;
  for (int i = 0; i < 100 && ::waitpid(pid, &st, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (::waitpid(pid, &st, WNOHANG) == 0) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &st, 0);
  }
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Ends the daemon named in the pid file (SIGTERM runs its shut-down, SIGKILL if it lingers).
bool endDaemon(std::string const& pidFile) {
  for (int i = 0; i < 50 && QorTest::readFile(pidFile).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::string text = QorTest::readFile(pidFile);
  if (text.empty()) return false;
  pid_t pid = std::stoi(text);
  // The daemon is not our child: once it exits it is gone or a zombie of whoever adopted it.
  auto alive = [pid] {
    std::string stat = QorTest::readFile("/proc/" + std::to_string(pid) + "/stat");
    return !stat.empty() && stat.find(") Z") == std::string::npos;
  };
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100 && alive(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!alive()) return true;
  ::kill(pid, SIGKILL);
  return false;
}

}  // namespace

TEST(HubrelayProgram, ReadyOnThePipeThenEndOfFileAndPidFile) {
  QorTest::TempDir dir("hubrelay");
  std::string pidFile = dir.file("hubrelay.pid");
  std::string port = std::to_string(RawRtiClient::freeLoopbackPort());
  ProgramRun r = runHubrelay({"-M", "-S", "-d", "-T", port, "-t", "127.0.0.1"},
                             {"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path()});
  // The daemon works in a known directory, not wherever it was started.
  std::string pid0 = QorTest::readFile(pidFile);
  char cwd[4096] = {};
  ssize_t n = pid0.empty() ? -1 : ::readlink(("/proc/" + pid0 + "/cwd").c_str(), cwd, sizeof cwd - 1);
  EXPECT_GT(n, 0);
  char real[4096] = {};
  EXPECT_EQ(std::string(cwd), std::string(::realpath(dir.path().c_str(), real) ? real : ""));
  EXPECT_TRUE(endDaemon(pidFile));  // SIGTERM runs the shut-down
  struct stat st {};
  ASSERT_EQ(::stat(pidFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0022, 0u);  // nothing the daemon makes is writable by others
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Hubrelay is ready.\n");
  std::string pid = QorTest::readFile(pidFile);
  EXPECT_FALSE(pid.empty());
  EXPECT_EQ(pid.find('\n'), std::string::npos);
}

TEST(HubrelayProgram, PortInUseIsReported) {
  QorTest::TempDir dir("hubrelay");
  std::string pidFile = dir.file("first.pid");
  std::string port = std::to_string(RawRtiClient::freeLoopbackPort());
  ProgramRun first = runHubrelay({"-M", "-S", "-d", "-T", port, "-t", "127.0.0.1"}, {"RTI_PID_PATH=" + pidFile});
  ASSERT_EQ(first.err, "Hubrelay is ready.\n");
  std::string log = dir.file("second.pid");
  ProgramRun second = runHubrelay({"-M", "-S", "-d", "-T", port, "-t", "127.0.0.1", "-l", dir.file("second.log")},
                                  {"RTI_PID_PATH=" + log});
  endDaemon(pidFile);
  endDaemon(log);
  EXPECT_EQ(second.err, "Hubrelay is shutting down.\n");
  std::string text;
  for (int i = 0; i < 50 && text.find("Exiting") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    text = QorTest::readFile(dir.file("second.log"));
  }
  EXPECT_NE(text.find("The Hubrelay cannot open a connection to the network. "), std::string::npos) << text;
}

TEST(HubrelayProgram, CommandLineAnswers) {
  ProgramRun v = runHubrelay({"-v"}, {});
  EXPECT_EQ(v.status, 0);
  EXPECT_NE((v.out + v.err).find("version: 4.6.1 HLA 1516-2010"), std::string::npos);
  // The forwarder to join, in place of a routes file.
  ProgramRun join = runHubrelay({"-F", "127.0.0.1", "--forwarderPortToConnectTo", "25999", "-v"}, {});
  EXPECT_EQ(join.status, 0);
  EXPECT_EQ((join.out + join.err).find("PARSE ERROR"), std::string::npos);
  // Every option the dorazad starts its forwarder with is one of the program's own.
  for (std::vector<std::string> const& args : std::vector<std::vector<std::string>>{
           {"-A", "239.1.2.3", "-P", "4001", "-N", "127.0.0.1", "-v"},
           {"--destAddrString", "", "--setUdpPort", "4001", "--networkInterfaceAddr", "127.0.0.1", "-v"},
           {"--usePreconfiguredRid", "-R", "any", "-f", "-v"},
           {"-p", "-R", "any", "--forceFullCompliance", "-v"}}) {
    ProgramRun taken = runHubrelay(args, {});
    EXPECT_EQ(taken.status, 0) << args.front();
    EXPECT_EQ((taken.out + taken.err).find("PARSE ERROR"), std::string::npos) << args.front();
  }
  ProgramRun unknownSet = runHubrelay({"-M", "-d", "-p", "-R", "NoSuchSettings"}, {});
  EXPECT_NE((unknownSet.out + unknownSet.err)
                .find("The given preconfigured RTI Settings name (NoSuchSettings) is not valid."),
            std::string::npos)
      << unknownSet.out << unknownSet.err;
  ProgramRun bad = runHubrelay({"--bogus"}, {});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE((bad.out + bad.err).find("PARSE ERROR: "), std::string::npos);
  // Told to ask the assistant, which never answers here: nothing to serve.
  // It daemonises first: a pid file lets the test end a daemon that failed to shut itself down.
  QorTest::TempDir dir("hubrelay");
  std::string pidFile = dir.file("ask.pid");
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  ProgramRun ask = runHubrelay({"-d"}, {"RTI_PID_PATH=" + pidFile});
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  endDaemon(pidFile);
  EXPECT_EQ(ask.status, 0);
  EXPECT_NE((ask.out + ask.err).find("No connection information specified, shutting down."), std::string::npos);
}

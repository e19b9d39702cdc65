#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "hubrelayRun.h"
#include "rawRtiClient.h"
#include "tempDir.h"

using QorTest::endDaemon;
using QorTest::ProgramRun;

namespace {

// These daemons run on the host's loopback, side by side with other tests: each listens on a forwarder port of its
// own (a daemon that cannot listen on its forwarder port does not run), unless the test names one.
ProgramRun runHubrelay(std::vector<std::string> args, std::vector<std::string> env, int seconds = 10) {
  bool const daemon = std::find(args.begin(), args.end(), "-d") != args.end();
  if (daemon && std::find(args.begin(), args.end(), "-D") == args.end())
    args.insert(args.end(), {"-D", std::to_string(RawRtiClient::freeLoopbackPort())});
  return QorTest::runHubrelay(std::move(args), std::move(env), seconds);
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
  // The reason comes before the statement, for the starter to tell: the port, named.
  std::string const statement = "Hubrelay is shutting down.\n";
  ASSERT_GE(second.err.size(), statement.size()) << second.err;
  EXPECT_EQ(second.err.substr(second.err.size() - statement.size()), statement) << second.err;
  EXPECT_NE(second.err.find("The port (" + port + ")"), std::string::npos) << second.err;
  std::string text;
  for (int i = 0; i < 50 && text.find("Exiting") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    text = QorTest::readFile(dir.file("second.log"));
  }
  EXPECT_NE(text.find("The Hubrelay cannot open a connection to the network. "), std::string::npos) << text;
}

// Without multicast discovery the LRCs find the hubrelay only at RTI_tcpForwarderAddr: an address of another host is
// refused with the reason and the RID file it came from, before anything listens; one of this host is served.
TEST(HubrelayProgram, AForwarderAddressOfAnotherHostIsRefusedWithoutDiscovery) {
  struct Case {
    char const* address;
    bool refused;
  };
  for (Case c : {Case{"192.0.2.77", true}, Case{"127.0.0.1", false}}) {
    SCOPED_TRACE(c.address);
    QorTest::TempDir dir("hubrelay");
    std::string const rid = dir.file("site.rid", "(setqb RTI_mcastDiscoveryEnabled 0)\n(setqb RTI_tcpForwarderAddr \"" +
                                                     std::string(c.address) + "\")\n");
    std::string const pidFile = dir.file("hub.pid"), log = dir.file("hub.log");
    std::string const port = std::to_string(RawRtiClient::freeLoopbackPort());
    ProgramRun r = runHubrelay({"-M", "-S", "-d", "-T", port, "-R", rid, "-l", log},
                               {"RTI_PID_PATH=" + pidFile, "RTI_ASSISTANT_DISABLE=1", "RTI_CONFIG=" + dir.path()});
    if (!c.refused) {
      EXPECT_EQ(r.err, "Hubrelay is ready.\n");
      EXPECT_TRUE(endDaemon(pidFile));
      continue;
    }
    std::string const statement = "Hubrelay is shutting down.\n";
    ASSERT_GE(r.err.size(), statement.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - statement.size()), statement) << r.err;
    EXPECT_NE(r.err.find("Incorrect RTI_tcpForwarderAddr"), std::string::npos) << r.err;
    std::string text;
    for (int i = 0; i < 100 && text.find("Alternatively") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      text = QorTest::readFile(log);
    }
    EXPECT_NE(text.find("Incorrect RTI_tcpForwarderAddr specified in your RID File ( "), std::string::npos) << text;
    EXPECT_NE(text.find(".\n The RTI_tcpForwarderAddr is currently set to 192.0.2.77.\n Please make sure the Hubrelay "
                        "is running on the specified host."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("cannot open a connection"), std::string::npos) << text;
    endDaemon(pidFile);
  }
}

// Settings it cannot take: the hubrelay says why and gives the starter its verdict, rather than ending silently
// (which the starter could only report as a forwarder that never got ready).
TEST(HubrelayProgram, SettingsItCannotTakeAreReportedWithAVerdict) {
  QorTest::TempDir dir("hubrelay");
  // Text given for the port is no such setting: it keeps the default with the Lisp warning (the RID tests show it).
  for (char const* setting : {"(setqb RTI_tcpPort 99999999)\n"}) {
    SCOPED_TRACE(setting);
    std::string const rid = dir.file("bad.rid", setting);
    ProgramRun r = runHubrelay({"-M", "-S", "-d", "-t", "127.0.0.1", "-R", rid},
                               {"RTI_PID_PATH=" + dir.file("bad.pid"), "RTI_ASSISTANT_DISABLE=1"});
    EXPECT_NE(r.err.find("Hubrelay is shutting down.\n"), std::string::npos) << r.err;
    EXPECT_NE((r.out + r.err).find("RTI_tcpPort is "), std::string::npos) << r.out << r.err;
    EXPECT_EQ(r.err.find("Hubrelay is ready."), std::string::npos) << r.err;
  }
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
  // The parser's own failure text: the brief usage of every option between its heading and the pointer to --help.
  std::string const failure = bad.out + bad.err;
  std::size_t const brief = failure.find("Brief USAGE: \n   ");
  std::size_t const pointer = failure.find("For complete USAGE and HELP type: \n   ");
  ASSERT_NE(brief, std::string::npos) << failure;
  ASSERT_NE(pointer, std::string::npos) << failure;
  // The usage is wrapped: one blank stands for each run of blanks and line ends.
  std::string shortUsage;
  for (char ch : failure.substr(brief, pointer - brief))
    if (!std::isspace(static_cast<unsigned char>(ch)) || (!shortUsage.empty() && shortUsage.back() != ' '))
      shortUsage += std::isspace(static_cast<unsigned char>(ch)) ? ' ' : ch;
  for (char const* option : {"[-M]", "[-S]", "[-R <File Name>]", "[--forwarderPortToConnectTo <integer>]", "[-f]"})
    EXPECT_NE(shortUsage.find(option), std::string::npos) << option << "\n" << failure;
  // -h: the parser's usage on the info stream, every option with its description and the program's message.
  ProgramRun help = runHubrelay({"-h"}, {});
  EXPECT_EQ(help.status, 0);
  std::string const usage = help.out + help.err;
  EXPECT_NE(usage.find("USAGE: \n\n   "), std::string::npos) << usage;
  EXPECT_NE(usage.find("Where: \n\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("-M,  --manual\n     Use specified / default parameters, do not query assistant\n"),
            std::string::npos)
      << usage;
  EXPECT_NE(usage.find("QOR Hubrelay"), std::string::npos) << usage;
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

namespace {

// The daemon's log file once it has the line, or what it holds after the bound.
std::string logWith(std::string const& file, std::string const& line) {
  std::string text;
  for (int i = 0; i < 250 && text.find(line) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    text = QorTest::readFile(file);
  }
  return text;
}

}  // namespace

// Without RTI_CONFIG the daemon finds relative files from where it was started, and its log says which
// settings it runs with when asked to dump them, after the banner.
TEST(HubrelayProgram, WithoutAConfigFolderTheDaemonKeepsItsStartingDirectoryAndDumpsTheSettingsItWasAskedTo) {
  QorTest::TempDir dir("hubrelay");
  std::string const pidFile = dir.file("hubrelay.pid");
  std::string const log = dir.file("hubrelay.log");
  std::string const rid = dir.file("dump.rid", "(setqb RTI_dumpRid 1)\n");
  std::string const port = std::to_string(RawRtiClient::freeLoopbackPort());
  char start[4096] = {};
  ASSERT_NE(::getcwd(start, sizeof start), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  std::string const config = std::getenv("RTI_CONFIG") ? std::getenv("RTI_CONFIG") : "";
  ::unsetenv("RTI_CONFIG");
  ProgramRun r = runHubrelay({"-M", "-S", "-d", "-T", port, "-t", "127.0.0.1", "-R", rid, "-l", log},
                             {"RTI_PID_PATH=" + pidFile});
  if (!config.empty()) ::setenv("RTI_CONFIG", config.c_str(), 1);
  ASSERT_EQ(::chdir(start), 0);
  std::string const pid = QorTest::readFile(pidFile);
  char cwd[4096] = {};
  ssize_t const n = pid.empty() ? -1 : ::readlink(("/proc/" + pid + "/cwd").c_str(), cwd, sizeof cwd - 1);
  char real[4096] = {};
  std::string const expected = ::realpath(dir.path().c_str(), real) ? real : "";
  std::string const text = logWith(log, "Ready to accept connections");
  EXPECT_TRUE(endDaemon(pidFile));
  EXPECT_EQ(r.err, "Hubrelay is ready.\n");
  EXPECT_GT(n, 0);
  EXPECT_EQ(std::string(cwd), expected);
  EXPECT_NE(text.find("RID Settings:"), std::string::npos) << text;
  EXPECT_NE(text.find("QOR RTI "), std::string::npos) << text;
}

// "-F" with an empty address names no forwarder to join: the routes options and the assistant's answer apply as
// without it (no assistant answers here, so there is nothing to serve).
TEST(HubrelayProgram, AnEmptyForwarderToJoinNamesNone) {
  QorTest::TempDir dir("hubrelay");
  std::string const pidFile = dir.file("empty.pid");
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  ProgramRun r = runHubrelay({"-F", "", "-d"}, {"RTI_PID_PATH=" + pidFile});
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  endDaemon(pidFile);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE((r.out + r.err).find("No connection information specified, shutting down."), std::string::npos)
      << r.out << r.err;
}

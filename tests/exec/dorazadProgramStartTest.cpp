// The dorazad and hubrelay programs started as a user starts them, inside a private network namespace: the
// dorazad without a RID file and on each preconfigured set serves its federations; a port another program holds
// is named, and the start fails with a non-zero status, whether the dorazad starts its hubrelay or a user starts a
// hubrelay by hand.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"

namespace {

// The built-in defaults' forwarder port and multicast group, where a dorazad without settings serves.
daztest::Network defaultNetwork(std::vector<std::string> const& arguments) {
  daztest::Network net;
  net.port = 4000;
  net.group = "229.7.7.7";
  net.arguments = arguments;
  return net;
}

// Another program's listening socket on the loopback port; -1 when it could not be made.
int holdPort(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<unsigned short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

pid_t pidIn(std::string const& file) {
  std::ifstream text(file);
  pid_t pid = -1;
  text >> pid;
  return text ? pid : -1;
}

}  // namespace

TEST(DorazadProgramStart, RunsWithoutARidFileAndOnEachPreconfiguredSet) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // A RID file that turns the dorazad off is no reason for the dorazad program to do nothing.
    QorTest::TempDir settings("dorazad-off-rid");
    std::string const off = settings.file("off.rid", "(setqb RTI_useDorAzad 0)\n");
    std::vector<std::vector<std::string>> const starts = {
        {},
        {"-R", off},
        {"--usePreconfiguredRid", "-R", "Standard"},
        {"--usePreconfiguredRid", "-R", "Standard (with Logging)"},
        {"--usePreconfiguredRid", "-R", "High Entity Count"},
    };
    for (auto const& arguments : starts) {
      std::string line = "dorazad";
      for (std::string const& a : arguments) line += " '" + a + "'";
      // An empty folder: no rid.wix to be found.
      QorTest::TempDir dir("dorazad-as-documented");
      daztest::DorazadRun dorazad(dir, false, defaultNetwork(arguments));
      EXPECT_TRUE(dorazad.startedWithin(60.0)) << line << " does not serve federates:\n" << dorazad.log();
      EXPECT_EQ(dorazad.log().find("RTI_useDorAzad is disabled"), std::string::npos) << line << "\n" << dorazad.log();
      dorazad.stop();
    }
  });
}

TEST(DorazadProgramStart, APortAnotherProgramHoldsIsNamedAndTheStartFails) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-port-held");
    int const holder = holdPort(daztest::thePort);
    ASSERT_GE(holder, 0) << "the port could not be taken for the test";
    std::string const port = "(" + std::to_string(daztest::thePort) + ")";

    // A hubrelay started by hand: its daemon cannot listen, and the command says why.
    std::string const pidFile = dir.file("byhand.pid");
    std::string const program = std::string(QOR_BIN_DIR) + "/hubrelay";
    std::string const tcpPort = std::to_string(daztest::thePort);
    auto const byHand = QorTest::runInChild(
        [&] {
          ::setenv("RTI_PID_PATH", pidFile.c_str(), 1);
          ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
          ::execl(program.c_str(), "hubrelay", "-M", "-T", tcpPort.c_str(), static_cast<char*>(nullptr));
          return 99;
        },
        90);
    pid_t const daemon = pidIn(pidFile);
    if (daemon > 0 && ::kill(daemon, 0) == 0) ::kill(daemon, SIGKILL);
    EXPECT_TRUE(byHand.exited) << byHand.output;
    EXPECT_NE(byHand.exitCode, 0) << byHand.output;
    EXPECT_NE(byHand.output.find("The port " + port), std::string::npos) << byHand.output;

    // The dorazad starting its hubrelay on that port fails, naming the port.
    daztest::DorazadRun dorazad(dir);
    int const status = dorazad.awaitExit(90.0);
    std::string const log = dorazad.stop();
    EXPECT_EQ(status, 1) << log;
    EXPECT_NE(log.find("The port " + port), std::string::npos) << log;
    EXPECT_NE(log.find("dorazad failed to start forwarder."), std::string::npos) << log;
    // The user's text alone: no internal class names, no source places.
    EXPECT_EQ(log.find("DtException"), std::string::npos) << log;
    EXPECT_EQ(log.find("construct()"), std::string::npos) << log;
    ::close(holder);
  });
}

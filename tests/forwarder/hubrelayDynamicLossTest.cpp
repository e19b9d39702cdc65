// Three hubrelay daemons that form their network without a routes file: R founds it, A and C join R. R goes for
// good: A and C, each knowing no forwarder with a lower id than its own, become roots of their own, and each goes on
// serving its LAN.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "forwarderTestNet.h"
#include "hubrelayRun.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

struct Daemon {
  std::string pidFile, log;
};

bool waitForText(std::string const& file, std::string const& text, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (QorTest::readFile(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Hubrelay daemons started one after another, each joining the forwarder port given (0: none); all are ended when
// the line goes.
struct Line {
  QorTest::TempDir& dir;
  std::string rid;
  std::vector<Daemon> daemons;
  ~Line() {
    for (auto const& d : daemons) QorTest::endDaemon(d.pidFile);
  }
  void start(char const* name, int lan, int fwd, int peerFwd) {
    Daemon d{dir.file(std::string(name) + ".pid"), dir.file(std::string(name) + ".log")};
    std::vector<std::string> args{
        "-M", "-S", "-d", "-n", "3", "-T", std::to_string(lan), "-t", "127.0.0.1", "-D", std::to_string(fwd),
        "-R", rid,  "-l", d.log};
    if (peerFwd != 0)
      args.insert(args.end(), {"-F", "127.0.0.1", "--forwarderPortToConnectTo", std::to_string(peerFwd)});
    QorTest::ProgramRun run = QorTest::runHubrelay(
        args, {"RTI_PID_PATH=" + d.pidFile, "RTI_CONFIG=" + dir.path(), "RTI_ASSISTANT_DISABLE=1"}, 30);
    daemons.push_back(d);
    ASSERT_EQ(run.err, "Hubrelay is ready.\n") << name << "\n" << QorTest::readFile(d.log);
  }
};

bool aliveCrosses(unsigned short fromLan, unsigned short toLan) {
  RawRtiClient from(fromLan), to(toLan);
  if (from.readKind(DtConnectMsgKind, 5000).empty() || to.readKind(DtConnectMsgKind, 5000).empty()) return false;
  DtAliveMsg alive;
  from.send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
  return !to.readKind(DtAliveMsgKind, 8000).empty();
}

}  // namespace

TEST(HubrelayDynamicLoss, JoinersThatLostTheirRootEachBecomeRootAndServeTheirLan) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("dynloss");
    // A forwarder not back within half a second is lost for good.
    std::string const rid =
        dir.file("net.rid",
                 "(setqb RTI_peerForwarderReconnectNumberOfTries 1)\n"
                 "(setqb RTI_peerForwarderReconnectDelay 0.5)\n(setqb RTI_mcastDiscoveryEnabled 0)\n");
    int const lan[3] = {24951, 24952, 24953}, fwd[3] = {25951, 25952, 25953};
    char const* names[3] = {"r", "a", "c"};
    Line line{dir, rid, {}};
    std::vector<Daemon> const& daemons = line.daemons;
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(line.start(names[i], lan[i], fwd[i], i > 0 ? fwd[0] : 0));
    ASSERT_TRUE(waitForText(daemons[2].log, "Setting Node ID to 3\n", 10)) << QorTest::readFile(daemons[2].log);
    ASSERT_TRUE(aliveCrosses(static_cast<unsigned short>(lan[0]), static_cast<unsigned short>(lan[2])));

    ASSERT_TRUE(QorTest::endDaemon(daemons[0].pidFile));
    EXPECT_TRUE(waitForText(daemons[1].log, "Becoming the root forwarder node", 20))
        << QorTest::readFile(daemons[1].log);
    EXPECT_TRUE(waitForText(daemons[2].log, "Becoming the root forwarder node", 20))
        << QorTest::readFile(daemons[2].log);
    for (int i = 1; i < 3; ++i) {
      RawRtiClient client(static_cast<unsigned short>(lan[i]));
      EXPECT_FALSE(client.readKind(DtConnectMsgKind, 5000).empty()) << names[i];
    }
  }));
}

// R founds the network and serves the dorazad; A joins R and learns its way to the dorazad through R. While A
// waits for its link it says which connections it awaits (a network formed at run time has no list of needed
// forwarders to wait for). R goes for good: A's way to the dorazad is lost, which it says on the fatal stream, and
// the hubrelay ends.
TEST(HubrelayDynamicLoss, AHubrelayWhoseWayToTheDorazadIsLostForGoodEnds) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("uploss");
    std::string const rid =
        dir.file("net.rid",
                 "(setqb RTI_peerForwarderReconnectNumberOfTries 1)\n"
                 "(setqb RTI_peerForwarderReconnectDelay 0.5)\n(setqb RTI_mcastDiscoveryEnabled 0)\n");
    int const lan[2] = {24961, 24962}, fwd[2] = {25961, 25962};
    char const* names[2] = {"r", "a"};
    Line line{dir, rid, {}};
    std::vector<Daemon> const& daemons = line.daemons;
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(line.start(names[i], lan[i], fwd[i], i > 0 ? fwd[0] : 0));
    ASSERT_TRUE(waitForText(daemons[1].log, "Setting Node ID to 2\n", 10)) << QorTest::readFile(daemons[1].log);
    std::string const joined = QorTest::readFile(daemons[1].log);
    EXPECT_NE(joined.find("Forwarder network not yet ready to accept connections from federates or dorazads.\n"
                          " Awaiting connections from : \n[ 127.0.0.1:" +
                          std::to_string(fwd[0]) + " ]"),
              std::string::npos)
        << joined;
    EXPECT_EQ(joined.find("Waiting for forwarder-to-forwarder connections."), std::string::npos) << joined;

    RawRtiClient federate(static_cast<unsigned short>(lan[1]));
    ASSERT_FALSE(federate.readKind(DtConnectMsgKind, 5000).empty());
    RawRtiClient dorazad(static_cast<unsigned short>(lan[0]));
    auto hello = dorazad.readKind(DtConnectMsgKind, 5000);
    ASSERT_GE(hello.size(), 28u);
    ASSERT_TRUE(dorazad.send(QorTest::dorazadHandshakeRequest(RawRtiClient::u32At(hello, 24))));
    // A hears of the dorazad from R: its way to the dorazad is R.
    ASSERT_FALSE(federate.readKind(DtDorAzadConnectMsgKind, 8000).empty()) << QorTest::readFile(daemons[1].log);

    std::string const pid = QorTest::readFile(daemons[1].pidFile);
    ASSERT_FALSE(pid.empty());
    std::string const stat = "/proc/" + std::to_string(std::stoi(pid)) + "/stat";
    auto alive = [&stat] {
      std::string s = QorTest::readFile(stat);
      return !s.empty() && s.find(") Z") == std::string::npos;
    };
    ASSERT_TRUE(QorTest::endDaemon(daemons[0].pidFile));
    EXPECT_TRUE(waitForText(daemons[1].log, "ERROR: Upstream Connection to the dorazad failed.", 20))
        << QorTest::readFile(daemons[1].log);
    for (int i = 0; i < 200 && alive(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(alive()) << QorTest::readFile(daemons[1].log);
  }));
}

// A line of hubrelays R <- A <- C: C names A, which is not the root and gives no ids. C is linked through A's node
// information to R as well, takes the id R gives it, becomes ready, and traffic crosses from R's LAN to C's.
TEST(HubrelayDynamicChain, AJoinerOfAnotherThanTheRootIsGivenItsIdByTheRootAndServesItsLan) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("dynchain");
    std::string const rid = dir.file("net.rid", "(setqb RTI_mcastDiscoveryEnabled 0)\n");
    int const lan[3] = {24971, 24972, 24973}, fwd[3] = {25971, 25972, 25973};
    char const* names[3] = {"r", "a", "c"};
    Line line{dir, rid, {}};
    std::vector<Daemon> const& daemons = line.daemons;
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(line.start(names[i], lan[i], fwd[i], i > 0 ? fwd[i - 1] : 0));
    EXPECT_TRUE(waitForText(daemons[2].log, "Setting Node ID to 3\n", 10)) << QorTest::readFile(daemons[2].log);
    EXPECT_TRUE(aliveCrosses(static_cast<unsigned short>(lan[0]), static_cast<unsigned short>(lan[2])));
    EXPECT_TRUE(aliveCrosses(static_cast<unsigned short>(lan[2]), static_cast<unsigned short>(lan[1])));
  }));
}

// The hubrelay program and its dorazad: when the dorazad's connection ends (with reconnects enabled it waits for the
// dorazad to come back, without them it ends the other connections, and either way it goes on serving its LAN), and
// the dorazad's control messages that pass through it to the other connections.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "forwarderTestNet.h"
#include "hubrelayRun.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"

namespace {

constexpr int theConnectKind = 73;
constexpr int theHandshakeKind = 85;
constexpr unsigned short thePort = 24621;

bool alive(pid_t pid) {
  std::string stat = QorTest::readFile("/proc/" + std::to_string(pid) + "/stat");
  return !stat.empty() && stat.find(") Z") == std::string::npos;
}

// The hubrelay daemon on the test port with the RID text given, its pid file in dir: its pid once the file holds
// it, 0 (with the failure recorded) when it did not start.
pid_t startedHubrelay(QorTest::TempDir const& dir, std::string const& ridText) {
  std::string const pidFile = dir.file("hubrelay.pid");
  std::string const rid = dir.file("hubrelay.rid", ridText);
  QorTest::ProgramRun r =
      QorTest::runHubrelay({"-M", "-S", "-d", "-T", std::to_string(thePort), "-t", "127.0.0.1", "-R", rid},
                           {"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path(), "RTI_ASSISTANT_DISABLE=1"});
  EXPECT_EQ(r.err, "Hubrelay is ready.\n");
  if (r.err != "Hubrelay is ready.\n") return 0;
  std::string text = QorTest::readFile(pidFile);
  for (int i = 0; i < 50 && text.empty(); ++i) {
    ::usleep(20000);
    text = QorTest::readFile(pidFile);
  }
  EXPECT_FALSE(text.empty());
  return text.empty() ? 0 : std::stoi(text);
}

// The dorazad's handshake on its connection: whether the hub granted it.
bool granted(RawRtiClient& dorazad) {
  std::vector<unsigned char> connect = dorazad.readKind(theConnectKind, 3000);
  if (connect.size() < 28u) return false;
  if (!dorazad.send(QorTest::dorazadHandshakeRequest(RawRtiClient::u32At(connect, 24)))) return false;
  std::vector<unsigned char> verdict = dorazad.readKind(theHandshakeKind, 3000);
  return verdict.size() >= 34u && verdict[33] == 1;
}

void expectServingAfterDorazadLoss(bool reconnect) {
  QorTest::TempDir dir("hubrelayloss");
  std::string const pidFile = dir.file("hubrelay.pid");
  pid_t const pid =
      startedHubrelay(dir, std::string("(setqb RTI_reconnectEnabled ") + (reconnect ? "1" : "0") + ")\n");
  ASSERT_NE(pid, 0);
  {
    RawRtiClient dorazad(thePort);
    EXPECT_TRUE(granted(dorazad));
    // The hub takes in its dorazad on the pass after the verdict (its loop waits a quarter second at most).
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }  // the dorazad's connection ends
  // A few passes of the daemon's loop, then a newcomer is greeted by a daemon that is still there.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  RawRtiClient late(thePort);
  EXPECT_FALSE(late.readKind(theConnectKind, 3000).empty());
  EXPECT_TRUE(alive(pid));
  EXPECT_TRUE(QorTest::endDaemon(pidFile));
}

}  // namespace

// With reconnects enabled the hub kept the lost dorazad's deleted socket and read it on its next pass.
TEST(HubrelayDorazadLoss, ServesOnWhenTheDorazadsConnectionEndsAndReconnectsAreEnabled) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] { expectServingAfterDorazadLoss(true); }));
}

TEST(HubrelayDorazadLoss, ServesOnWhenTheDorazadsConnectionEndsWithoutReconnects) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] { expectServingAfterDorazadLoss(false); }));
}

// Without reconnects the hubrelay refuses a client's reconnect with no answer of its own and lets it go on to the
// dorazad; the dorazad's shut-down goes on to the other connections, and the hubrelay ends.
TEST(HubrelayDorazadControl, ReconnectsGoOnToTheDorazadAndItsShutDownReachesEveryConnection) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("hubrelayctl");
    std::string const pidFile = dir.file("hubrelay.pid");
    pid_t const pid = startedHubrelay(dir, "(setqb RTI_reconnectEnabled 0)\n");
    ASSERT_NE(pid, 0);
    RawRtiClient dorazad(thePort);
    ASSERT_TRUE(granted(dorazad));
    RawRtiClient client(thePort);
    std::vector<unsigned char> own = client.readKind(theConnectKind, 3000);
    ASSERT_GE(own.size(), 28u);
    DtReconnectMsg request;
    request.set(0x7777, RawRtiClient::u32At(own, 24), 0, DtReconnectMsg::DtReconnectRequest);
    ASSERT_TRUE(client.send(std::vector<unsigned char>(request.bytes(), request.bytes() + request.length())));
    std::vector<unsigned char> relayed = dorazad.readKindWith(DtReconnectMsgKind, 24, 0x7777);
    ASSERT_GE(relayed.size(), 42u);
    EXPECT_EQ((relayed[40] << 8) | relayed[41], 0);
    EXPECT_TRUE(client.readKind(DtReconnectMsgKind, 300).empty());
    DtDorAzadShutdownForwarderMsg stop;
    ASSERT_TRUE(dorazad.send(std::vector<unsigned char>(stop.bytes(), stop.bytes() + stop.length())));
    EXPECT_FALSE(client.readKind(DtDorAzadShutdownForwarderMsgKind, 3000).empty());
    for (int i = 0; i < 250 && alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(alive(pid));
    if (alive(pid)) QorTest::endDaemon(pidFile);
  }));
}

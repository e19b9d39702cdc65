// The hubrelay program when the connection of its dorazad ends: with reconnects enabled it waits for the dorazad
// to come back, without them it ends the other connections; either way it goes on serving its LAN.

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

namespace {

constexpr int theConnectKind = 73;
constexpr int theHandshakeKind = 85;
constexpr unsigned short thePort = 24621;

bool alive(pid_t pid) {
  std::string stat = QorTest::readFile("/proc/" + std::to_string(pid) + "/stat");
  return !stat.empty() && stat.find(") Z") == std::string::npos;
}

void expectServingAfterDorazadLoss(bool reconnect) {
  QorTest::TempDir dir("hubrelayloss");
  std::string pidFile = dir.file("hubrelay.pid");
  std::string rid =
      dir.file("hubrelay.rid", std::string("(setqb RTI_reconnectEnabled ") + (reconnect ? "1" : "0") + ")\n");
  QorTest::ProgramRun r =
      QorTest::runHubrelay({"-M", "-S", "-d", "-T", std::to_string(thePort), "-t", "127.0.0.1", "-R", rid},
                           {"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path(), "RTI_ASSISTANT_DISABLE=1"});
  ASSERT_EQ(r.err, "Hubrelay is ready.\n");
  std::string text = QorTest::readFile(pidFile);
  for (int i = 0; i < 50 && text.empty(); ++i) {
    ::usleep(20000);
    text = QorTest::readFile(pidFile);
  }
  ASSERT_FALSE(text.empty());
  pid_t pid = std::stoi(text);
  {
    RawRtiClient dorazad(thePort);
    std::vector<unsigned char> connect = dorazad.readKind(theConnectKind, 3000);
    ASSERT_GE(connect.size(), 28u);
    ASSERT_TRUE(dorazad.send(QorTest::dorazadHandshakeRequest(RawRtiClient::u32At(connect, 24))));
    std::vector<unsigned char> verdict = dorazad.readKind(theHandshakeKind, 3000);
    ASSERT_GE(verdict.size(), 34u);
    EXPECT_EQ(verdict[33], 1) << "granted";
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

// The hubrelay program bounds what its LAN clients can make it hold: the send queue of a federate that stops
// reading, connections that never speak, and the number of connections.

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "forwarderTestNet.h"
#include "hubrelayRun.h"
#include "rawRtiClient.h"

namespace {

constexpr int theConnectKind = 73;
constexpr int theAliveKind = 32;

// A hubrelay serving its LAN on one loopback port, ended with the test.
struct Hubrelay {
  QorTest::TempDir dir{"hubrelaybounds"};
  std::string pidFile = dir.file("hubrelay.pid");
  std::string log = dir.file("hubrelay.log");
  unsigned short port = 24601;

  bool start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"-M", "-S", "-d", "-T", std::to_string(port), "-t", "127.0.0.1", "-l", log};
    args.insert(args.end(), extra.begin(), extra.end());
    QorTest::ProgramRun r =
        QorTest::runHubrelay(args, {"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path(), "RTI_ASSISTANT_DISABLE=1"});
    return r.err == "Hubrelay is ready.\n";
  }
  // The log as far as the daemon has written it (it flushes every few passes).
  bool logged(std::string const& text, int millis = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    do {
      if (QorTest::readFile(log).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
  std::unique_ptr<RawRtiClient> client(bool* answered = nullptr) {
    auto c = std::make_unique<RawRtiClient>(port);
    bool got = c->ok() && !c->readKind(theConnectKind, 3000).empty();
    if (answered != nullptr) *answered = got;
    return c;
  }
  ~Hubrelay() { QorTest::endDaemon(pidFile); }
};

std::vector<unsigned char> aliveOfSize(std::size_t size) {
  std::vector<unsigned char> m(size, 0);
  m[0] = static_cast<unsigned char>(size >> 24);
  m[1] = static_cast<unsigned char>(size >> 16);
  m[2] = static_cast<unsigned char>(size >> 8);
  m[3] = static_cast<unsigned char>(size);
  m[5] = theAliveKind;
  return m;
}

bool peerClosed(RawRtiClient& c) {
  pollfd p{c.fd(), POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  return c.closedWithin(200);
}

// A sender floods a federate that never reads with at most `count` messages of `size` bytes: the hub must drop the
// slow federate with its warning, and go on serving its LAN.
void expectSlowFederateDropped(std::size_t size, int count, int checkEvery) {
  Hubrelay hub;
  ASSERT_TRUE(hub.start());
  bool answered = false;
  auto slow = hub.client(&answered);
  ASSERT_TRUE(answered);
  auto sender = hub.client(&answered);
  ASSERT_TRUE(answered);
  auto message = aliveOfSize(size);
  std::string const full = "Socket Queue has reached max queue size,disconnecting federate";
  bool reported = false;
  for (int i = 0; i < count && !reported; ++i) {
    if (!sender->send(message)) break;
    if (i % checkEvery == checkEvery - 1) reported = hub.logged(full, 0);
  }
  EXPECT_TRUE(reported || hub.logged(full));
  // What reached the slow federate's buffers is still there to read, then the end of the connection.
  EXPECT_TRUE(slow->closedWithin(10000));
  hub.client(&answered);
  EXPECT_TRUE(answered);
}

}  // namespace

// Without any setting, a federate that never reads is dropped, with a warning, once its queue is full; before, the
// hub queued for it without end. Bounded: 100000 messages of 2 KB would be 200 MB queued for the slow federate.
TEST(HubrelayBounds, AFederateThatNeverReadsIsDroppedOnceItsQueueIsFull) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] { expectSlowFederateDropped(2048, 100000, 500); }));
}

// Large messages fill the queue's bytes long before its message count: the slow federate is dropped at the byte
// bound; before, 4096 messages of 256 KB (1 GB) could wait for it. 1000 of them are a quarter of that.
TEST(HubrelayBounds, LargeMessagesToAFederateThatNeverReadsAreBoundedByBytes) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] { expectSlowFederateDropped(256 * 1024, 1000, 50); }));
}

TEST(HubrelayBounds, ASilentConnectionIsClosedAfterTheHandshakeTimeout) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start({"--handshakeTimeout", "1"}));
    bool answered = false;
    auto silent = hub.client(&answered);
    ASSERT_TRUE(answered);
    auto talking = hub.client(&answered);
    ASSERT_TRUE(answered);
    auto alive = aliveOfSize(24);
    ASSERT_TRUE(talking->send(alive));
    EXPECT_TRUE(silent->closedWithin(5000));
    EXPECT_TRUE(hub.logged("sent nothing within 1 s of connecting; closing the connection."));
    EXPECT_FALSE(peerClosed(*talking));
  }));
}

TEST(HubrelayBounds, ConnectionsBeyondTheLimitAreRefused) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start({"--maxConnections", "3"}));
    std::vector<std::unique_ptr<RawRtiClient>> served;
    for (int i = 0; i < 3; ++i) {
      bool answered = false;
      served.push_back(hub.client(&answered));
      ASSERT_TRUE(answered) << i;
    }
    RawRtiClient refused(hub.port);
    ASSERT_TRUE(refused.ok());
    EXPECT_TRUE(refused.readKind(theConnectKind, 1000).empty());
    EXPECT_TRUE(refused.closedWithin(3000));
    EXPECT_TRUE(hub.logged("Hubrelay: connection limit of 3 reached; refusing "));
    // A place that becomes free is taken again.
    served.front()->close();
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      hub.client(&answered);
    }
    EXPECT_TRUE(answered);
  }));
}

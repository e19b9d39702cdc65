// The forwarder-to-forwarder socket manager: attempts that connect, that are refused and that get no answer.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "forwarderTestNet.h"
#include "loopbackServer.h"
#include "peerToPeerTcpSockMgr.h"
#include "rawRtiClient.h"
#include "rtiMsg.h"

namespace {

struct Seen {
  std::vector<std::string> events;
  static void first(DtTcpMsgSocket*, void* self) { static_cast<Seen*>(self)->events.push_back("first"); }
  static void second(DtTcpMsgSocket*, void* self) { static_cast<Seen*>(self)->events.push_back("second"); }
  static void removed(DtTcpMsgSocket*, void* self) { static_cast<Seen*>(self)->events.push_back("removed"); }
};

std::unique_ptr<DtPeerToPeerTcpSockMgr> manager(int tries = 3) {
  return std::make_unique<DtPeerToPeerTcpSockMgr>(25600, std::make_shared<DtRtiMsgHeaderReader>(), 500000, -1, tries,
                                                  3.0f);
}

void processFor(DtPeerToPeerTcpSockMgr& m, int millis) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  while (std::chrono::steady_clock::now() < end) {
    m.processConnections();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

TEST(PeerSocketMgr, AnAcceptedAttemptIsAnnouncedOncePerRegistrationInOrder) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    int l = QorTest::listenOnLoopbackPort(25601, 8);
    ASSERT_GE(l, 0);
    auto m = manager();
    Seen seen;
    m->addSocketEstablishedCallback(&Seen::first, &seen);
    m->addSocketEstablishedCallback(&Seen::second, &seen);
    m->addSocketEstablishedCallback(&Seen::first, &seen);
    m->removeSocketEstablishedCallback(&Seen::first, &seen);  // one registration of two goes
    DtTcpMsgSocket* s = m->connectToPeer(QORRti::DtInetAddr("127.0.0.1"), 25601, nullptr);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 100 && seen.events.empty(); ++i) processFor(*m, 10);
    processFor(*m, 50);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"second", "first"}));
    EXPECT_FALSE(m->isPending(s));
    EXPECT_TRUE(s->isConnected());
    EXPECT_TRUE(m->initiated(s));
    EXPECT_EQ(m->pendingConnectionsAborted(), 0);
    ::close(l);
  }));
}

TEST(PeerSocketMgr, RefusedAttemptsAreCountedAndUnansweredOnesStayPendingUnwaited) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    auto m = manager();
    Seen seen;
    m->addSocketRemovalCallback(&Seen::removed, &seen);
    // Nothing listens: refused at once or on a later pass, never established.
    DtTcpMsgSocket* refused = m->connectToPeer(QORRti::DtInetAddr("127.0.0.1"), 25602, nullptr);
    if (refused != nullptr) {
      for (int i = 0; i < 100 && m->isPending(refused); ++i) processFor(*m, 10);
      EXPECT_EQ(m->pendingConnectionsAborted(), 1);
      EXPECT_EQ(seen.events, (std::vector<std::string>{"removed"}));
    }
    // A listener whose queue is full answers nothing; making the attempts takes no time, and they stay pending.
    int l = QorTest::listenOnLoopbackPort(25603, 0);
    ASSERT_GE(l, 0);
    RawRtiClient filler(25603);
    ASSERT_TRUE(filler.ok());
    int before = m->pendingConnectionsAborted();
    auto begin = std::chrono::steady_clock::now();
    ASSERT_NE(m->connectToPeer(QORRti::DtInetAddr("127.0.0.1"), 25603, nullptr), nullptr);
    ASSERT_NE(m->connectToPeer(QORRti::DtInetAddr("127.0.0.1"), 25603, nullptr), nullptr);
    processFor(*m, 300);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
    EXPECT_EQ(m->pendingCount(), 2u);
    // An attempt stays pending until it is established or fails: no time of this manager's gives it up.
    processFor(*m, 6000);
    EXPECT_EQ(m->pendingCount(), 2u);
    EXPECT_EQ(m->pendingConnectionsAborted(), before);
    seen.events.clear();
    EXPECT_EQ(m->abortPendingConnections(), before + 2);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"removed", "removed"}));
    EXPECT_EQ(m->pendingCount(), 0u);
    ::close(l);
  }));
}

// A lost peer connection: without tries its repair fails at once and says so; with tries the first is told and the
// repair goes on without holding the caller.
TEST(PeerSocketMgr, RepairOfALostConnectionTellsItsFirstTryOrItsFailure) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    struct Case {
      int tries;
      char const* said;
    };
    for (Case c : {Case{0, " Failed.\n"}, Case{3, ", attempting to restore, try 1.\n"}}) {
      int l = QorTest::listenOnLoopbackPort(25604, 8);
      ASSERT_GE(l, 0);
      auto m = manager(c.tries);
      DtTcpMsgSocket* s = m->connectToPeer(QORRti::DtInetAddr("127.0.0.1"), 25604, nullptr);
      ASSERT_NE(s, nullptr);
      for (int i = 0; i < 100 && m->isPending(s); ++i) processFor(*m, 10);
      ASSERT_FALSE(m->isPending(s));
      int accepted = ::accept(l, nullptr, nullptr);
      ASSERT_GE(accepted, 0);
      ::close(accepted);
      ::close(l);  // nothing to come back to: no try can restore it
      for (int i = 0; i < 200 && s->isConnected(); ++i) {
        char* bytes = nullptr;
        s->recvMessage(&bytes);
        s->testConnectionStatus();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ASSERT_FALSE(s->isConnected());
      std::string const peer = s->destination().toDtString(true).stdString();
      CaptureNotify warn(QORRti::DtWarn, 2);
      auto begin = std::chrono::steady_clock::now();
      EXPECT_FALSE(m->repairPeerSocket(s));
      EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
      std::string const expected = (c.tries == 0 ? "Connection " + peer : "Lost connection to " + peer) + c.said;
      EXPECT_NE(warn.all().find(expected), std::string::npos) << c.tries << ": " << warn.all();
    }
  }));
}

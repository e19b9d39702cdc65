// The star hub's pass over all its connections: bounded per connection and per pass, the plain hub taking up where
// its last pass stopped and the filtered one always starting at its first connection; connections found closed are
// deleted at the end of the pass. Real hubs with raw clients, in a private namespace.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "filteredTcpForwarder.h"
#include "forwarderTestNet.h"
#include "messageFilter.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"
#include "tcpForwarder__qz__.h"
#include "threadSafeQueue.h"

namespace {

std::vector<unsigned char> aliveBytes(unsigned long sequence) {
  DtAliveMsg alive;
  alive.setSequenceNumber(sequence);
  return std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length());
}

// Five clients, accepted by the hub.
bool connectFive(QORRti::DtTcpForwarder__qz__& hub, unsigned short port,
                 std::vector<std::unique_ptr<RawRtiClient>>& clients) {
  for (int i = 0; i < 5; ++i) clients.push_back(std::make_unique<RawRtiClient>(port));
  for (int i = 0; i < 500 && hub.socketMgr()->socketSet().size() < 5; ++i) {
    hub.socketMgr()->processConnections();
    usleep(2000);
  }
  return hub.socketMgr()->socketSet().size() == 5;
}

// The Alive sequence numbers a client has been sent, until none comes for a while.
std::vector<unsigned long> drain(RawRtiClient& c) {
  std::vector<unsigned long> got;
  for (int i = 0; i < 50; ++i) {
    auto m = c.read(300);
    if (m.empty()) break;
    got.push_back(DtRtiMsg::sequenceNumber(m.data()));
  }
  return got;
}

TEST(TcpForwarderPass, EveryMessageOfAPassGoesToEveryConnection) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QORRti::DtTcpForwarder__qz__ hub(26701, QORRti::DtInetAddr("127.0.0.1"));
    std::vector<std::unique_ptr<RawRtiClient>> clients;
    ASSERT_TRUE(connectFive(hub, 26701, clients));
    for (unsigned i = 0; i < 5; ++i) ASSERT_TRUE(clients[i]->send(aliveBytes(i + 1)));
    usleep(50000);
    hub.readAndForward(10.0, 1.0);
    for (auto& c : clients) {
      auto got = drain(*c);
      EXPECT_EQ(std::multiset<unsigned long>(got.begin(), got.end()),
                (std::multiset<unsigned long>{1, 2, 3, 4, 5}));
    }
  }));
}

// A pass whose time is up at once visits one connection; the next pass starts at the one after it, so that five
// passes go round all five connections and come back to the first.
TEST(TcpForwarderPass, APassCutShortIsTakenUpWhereItStopped) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QORRti::DtTcpForwarder__qz__ hub(26711, QORRti::DtInetAddr("127.0.0.1"));
    std::vector<std::unique_ptr<RawRtiClient>> clients;
    ASSERT_TRUE(connectFive(hub, 26711, clients));
    std::vector<DtTcpMsgSocket*> starts;
    for (int i = 0; i < 6; ++i) {
      hub.readAndForward(0.0, 1.0);
      starts.push_back(hub.nextSocket());
    }
    EXPECT_EQ(std::set<DtTcpMsgSocket*>(starts.begin(), starts.begin() + 5).size(), 5u);
    EXPECT_EQ(starts[5], starts[0]);
    // Nothing was read: the time of each pass was up before its first read.
    for (unsigned i = 0; i < 5; ++i) ASSERT_TRUE(clients[i]->send(aliveBytes(i + 1)));
    usleep(50000);
    hub.readAndForward(0.0, 1.0);
    EXPECT_TRUE(drain(*clients[0]).empty());
  }));
}

// A client that went is deleted at the end of the pass that found it closed; the start of the next pass is never
// the deleted connection.
TEST(TcpForwarderPass, AClosedConnectionIsDeletedAtTheEndOfThePass) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QORRti::DtTcpForwarder__qz__ hub(26721, QORRti::DtInetAddr("127.0.0.1"));
    std::vector<std::unique_ptr<RawRtiClient>> clients;
    ASSERT_TRUE(connectFive(hub, 26721, clients));
    for (int round = 0; round < 2; ++round) {
      clients[round]->close();
      usleep(50000);
      for (int i = 0; i < 200 && hub.socketMgr()->socketSet().size() > 4u - round; ++i) hub.readAndForward(1.0, 0.1);
      EXPECT_EQ(hub.socketMgr()->socketSet().size(), 4u - round);
      DtTcpMsgSocket* next = hub.nextSocket();
      if (next != nullptr) {
        EXPECT_NE(hub.socketMgr()->socketIter(next), hub.socketMgr()->socketSet().end());
      }
    }
    ASSERT_TRUE(clients[4]->send(aliveBytes(9)));
    usleep(50000);
    hub.readAndForward(10.0, 1.0);
    EXPECT_EQ(drain(*clients[2]), std::vector<unsigned long>{9});
  }));
}

// The filtered hub starts every pass at its first connection: passes whose time is up at once read that one
// connection again and again, and the messages waiting on the others stay where they are.
TEST(TcpForwarderPass, TheFilteredHubStartsEveryPassAtItsFirstConnection) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    DtFilteredTcpForwarder hub(26731, QORRti::DtInetAddr("127.0.0.1"), std::make_shared<DtRtiMsgHeaderReader>(),
                               20000, -1, 0, 0);
    std::vector<std::unique_ptr<RawRtiClient>> clients;
    ASSERT_TRUE(connectFive(hub, 26731, clients));
    for (unsigned i = 0; i < 5; ++i) ASSERT_TRUE(clients[i]->send(aliveBytes(i + 1)));
    usleep(50000);
    for (int i = 0; i < 3; ++i) hub.readAndForward(0.0, 1.0);
    std::multiset<unsigned long> relayed;
    for (auto& c : clients)
      for (unsigned long s : drain(*c)) relayed.insert(s);
    // One message, relayed to the four other clients.
    ASSERT_EQ(relayed.size(), 4u);
    EXPECT_EQ(relayed.count(*relayed.begin()), 4u);
    // A whole pass takes up the others.
    hub.readAndForward(10.0, 1.0);
    std::size_t rest = 0;
    for (auto& c : clients) rest += drain(*c).size();
    EXPECT_EQ(rest, 16u);
  }));
}

// A read of one connection for a time already spent still takes one message, and no more: the deadline is looked
// at after every message.
TEST(TcpForwarderPass, AConnectionReadForNoTimeGivesOneMessage) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    DtFilteredTcpForwarder hub(26732, QORRti::DtInetAddr("127.0.0.1"), std::make_shared<DtRtiMsgHeaderReader>(),
                               20000, -1, 0, 0);
    RawRtiClient sender(26732), receiver(26732);
    for (int i = 0; i < 500 && hub.socketMgr()->socketSet().size() < 2; ++i) {
      hub.socketMgr()->processConnections();
      usleep(2000);
    }
    ASSERT_EQ(hub.socketMgr()->socketSet().size(), 2u);
    for (unsigned i = 0; i < 40; ++i) {
      std::vector<unsigned char> m = aliveBytes(i + 1);
      m.resize(2000, 0);
      m[0] = 0, m[1] = 0, m[2] = static_cast<unsigned char>(2000 >> 8), m[3] = static_cast<unsigned char>(2000 & 0xFF);
      ASSERT_TRUE(sender.send(m));
    }
    usleep(100000);
    std::vector<DtTcpMsgSocket*> sockets;
    for (auto const& entry : hub.socketMgr()->socketSet()) sockets.push_back(entry.second);
    for (DtTcpMsgSocket* socket : sockets) hub.readAndForward(socket, 0.0);
    EXPECT_EQ(drain(receiver).size(), 1u);
  }));
}

// A kind with filters filed runs them all, each traced at the debug level with the destinations it was handed and
// left, whatever the filters are (one that only copies the message too); the message then goes to the connections
// they left, not back to its sender.
TEST(TcpForwarderPass, EveryFilterOfAKindIsAppliedAndTraced) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    DtFilteredTcpForwarder hub(26733, QORRti::DtInetAddr("127.0.0.1"), std::make_shared<DtRtiMsgHeaderReader>(), 20000,
                               -1, 0, 0);
    DtThreadSafeBufferQueue<char> copies(100, 2);
    DtMessageBufferFilter copying(&copies);
    hub.addPacketFilter(&copying);
    RawRtiClient sender(26733), receiver(26733);
    for (int i = 0; i < 500 && hub.socketMgr()->socketSet().size() < 2; ++i) {
      hub.socketMgr()->processConnections();
      usleep(2000);
    }
    ASSERT_EQ(hub.socketMgr()->socketSet().size(), 2u);
    ASSERT_TRUE(sender.send(aliveBytes(7)));
    usleep(50000);
    CaptureNotify debug(QORRti::DtDebug, 4);
    hub.readAndForward(10.0, 1.0);
    std::string const traced = debug.text();
    EXPECT_NE(traced.find("Applying filter " + copying.name() + " with 1 sockets in list \n"), std::string::npos)
        << traced;
    EXPECT_NE(traced.find("Filter left 1 sockets in list\n"), std::string::npos) << traced;
    EXPECT_NE(traced.find(" DtFilteredTcpForwarder:: Filter returned 1 sockets of 2 total.\n"), std::string::npos)
        << traced;
    EXPECT_EQ(copies.size(), 1u);
    EXPECT_EQ(drain(receiver), (std::vector<unsigned long>{7}));
    EXPECT_TRUE(drain(sender).empty());
  }));
}

}  // namespace

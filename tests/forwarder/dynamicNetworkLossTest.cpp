// A forwarder network formed without a routes file (R founds it, A and C join R, and A is asked to link to C as well)
// that loses one of its forwarders for good: the survivors forget it, elect a new root when it was the root, and their
// LANs go on exchanging traffic.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "inOutForwarderPort.h"
#include "rawRtiClient.h"
#include "routeMap.h"
#include "rtiMsgs.h"

namespace {

using QorTest::nodeParams;
using QorTest::tickAll;

QORRti::DtInetEndpoint peerAt(int port) {
  return QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), static_cast<unsigned short>(port),
                                QORRti::DtInetProtocolTCP);
}

// An Alive sent by a client on one LAN reaches a client on the other one.
bool aliveCrosses(std::vector<DtForwarderStack*> const& ticked, int fromLan, int toLan) {
  std::vector<unsigned char> got;
  std::atomic<bool> done{false};
  std::thread clients([&] {
    RawRtiClient from(static_cast<unsigned short>(fromLan)), to(static_cast<unsigned short>(toLan));
    from.readKind(DtConnectMsgKind);
    to.readKind(DtConnectMsgKind);
    DtAliveMsg alive;
    from.send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
    got = to.readKind(DtAliveMsgKind, 4000);
    done = true;
  });
  for (int i = 0; i < 600 && !done; ++i) tickAll(ticked, 10);
  clients.join();
  return !got.empty();
}

struct LossCase {
  char const* name;
  int lost;              // 0: R, 2: C
  int newRoot;           // which survivor is root afterwards (0: R, 1: A)
  unsigned long lowest;  // the lowest node id the survivors' neighbour of the lost one knows afterwards
};

class DynamicNetworkLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(DynamicNetworkLoss, SurvivorsForgetTheLostForwarderAndKeepExchanging) {
  LossCase const c = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([c] {
    int const lan[3] = {24801, 24802, 24803}, fwd[3] = {25801, 25802, 25803};
    std::vector<std::unique_ptr<DtRIDParameters>> params;
    for (int i = 0; i < 3; ++i) {
      params.push_back(nodeParams("", lan[i], fwd[i]));
      // A short repair window: a forwarder not back within it is lost for good.
      params.back()->setPeerForwarderReconnectNumberOfTries(1);
      params.back()->setPeerForwarderReconnectDelay(0.5f);
    }
    std::unique_ptr<DtForwarderStack> nodes[3];
    nodes[0] = std::make_unique<DtForwarderStack>(params[0].get(), false);
    tickAll({nodes[0].get()}, 20);
    nodes[1] = std::make_unique<DtForwarderStack>(params[1].get(), false, peerAt(fwd[0]));
    for (int i = 0; i < 300 && !nodes[1]->isReady(); ++i) tickAll({nodes[0].get(), nodes[1].get()}, 10);
    ASSERT_TRUE(nodes[1]->isReady());
    nodes[2] = std::make_unique<DtForwarderStack>(params[2].get(), false, peerAt(fwd[0]));
    std::vector<DtForwarderStack*> all{nodes[0].get(), nodes[1].get(), nodes[2].get()};
    for (int i = 0; i < 300 && !nodes[2]->isReady(); ++i) tickAll(all, 10);
    ASSERT_TRUE(nodes[2]->isReady());
    nodes[1]->inOutPort()->addPeerConnection("c", QORRti::DtInetAddr("127.0.0.1"), fwd[2], true);
    for (int i = 0; i < 300 && nodes[1]->inOutPort()->connections().size() < 2; ++i) tickAll(all, 10);
    ASSERT_EQ(nodes[1]->inOutPort()->connections().size(), 2u);
    ASSERT_EQ(nodes[0]->localNodeId(), 1u);
    ASSERT_EQ(nodes[1]->localNodeId(), 2u);
    ASSERT_EQ(nodes[2]->localNodeId(), 3u);
    ASSERT_TRUE(nodes[0]->inOutPort()->isRoot());
    EXPECT_FALSE(nodes[1]->inOutPort()->isRoot());
    ASSERT_TRUE(aliveCrosses(all, lan[0], lan[2]));

    DtAddrPort const lostKey = nodes[c.lost]->inOutPort()->listeningAddress();
    nodes[c.lost].reset();
    std::vector<DtForwarderStack*> left;
    for (auto& n : nodes)
      if (n) left.push_back(n.get());
    DtForwarderStack& middle = *nodes[1];  // linked to both
    for (int i = 0; i < 500 && middle.node()->routeMap()->nodeIdByAddress(lostKey) != 0; ++i) tickAll(left, 10);
    EXPECT_EQ(middle.node()->routeMap()->nodeIdByAddress(lostKey), 0u) << "the lost forwarder is still known";
    EXPECT_EQ(middle.node()->routeMap()->lowestNodeId(), c.lowest);
    EXPECT_TRUE(middle.inOutPort()->connections().size() == 1u);
    for (int i = 0; i < 3; ++i) {
      if (!nodes[i]) continue;
      EXPECT_EQ(nodes[i]->inOutPort()->isRoot(), i == c.newRoot) << "forwarder " << i;
    }
    // The lost one is not tried again: it is gone from the network.
    tickAll(left, 300);
    EXPECT_TRUE(middle.inOutPort()->connections().size() == 1u);
    DtForwarderStack* other = nodes[c.lost == 0 ? 2 : 0].get();
    int const otherLan = lan[c.lost == 0 ? 2 : 0];
    EXPECT_TRUE(aliveCrosses(left, lan[1], otherLan));
    EXPECT_TRUE(aliveCrosses(left, otherLan, lan[1]));
    EXPECT_TRUE(other->isReady() && middle.isReady());
  }));
}

LossCase const theLosses[] = {
    {"TheRoot", 0, 1, 2},
    {"ALeaf", 2, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Losses, DynamicNetworkLoss, ::testing::ValuesIn(theLosses),
                         [](testing::TestParamInfo<LossCase> const& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A forwarder told to join one that is not there founds a network of its own, as root with id 1, and serves its
// LAN; a forwarder that joins it later is given its id by it.
TEST(DynamicNetworkFounding, AJoinerWhosePeerIsNotThereFoundsItsOwnNetwork) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    auto pb = nodeParams("", 24811, 25811), pc = nodeParams("", 24812, 25812);
    std::unique_ptr<DtForwarderStack> b;
    {
      CaptureNotify warnings(QORRti::DtWarn);
      b = std::make_unique<DtForwarderStack>(pb.get(), false, peerAt(25819));  // nobody listens there
      for (int i = 0; i < 300 && !b->isReady(); ++i) tickAll({b.get()}, 10);
      EXPECT_TRUE(warnings.contains("Failed to open connection from <127.0.0.1:25811> to <127.0.0.1:25819>."))
          << warnings.text();
    }
    ASSERT_TRUE(b->isReady());
    EXPECT_EQ(b->localNodeId(), 1u);
    EXPECT_TRUE(b->inOutPort()->isRoot());
    DtForwarderStack c(pc.get(), false, peerAt(25811));
    for (int i = 0; i < 300 && !c.isReady(); ++i) tickAll({b.get(), &c}, 10);
    ASSERT_TRUE(c.isReady());
    EXPECT_EQ(c.localNodeId(), 2u);
    EXPECT_TRUE(aliveCrosses({b.get(), &c}, 24811, 24812));
    EXPECT_TRUE(aliveCrosses({b.get(), &c}, 24812, 24811));

    // The connection report: the forwarder itself first, then each link with the id it goes by; the LAN's side.
    unsigned forwarders = 0, hasExec = 9, lanCount = 9;
    std::vector<QORRti::DtString> ids, names, lanNames;
    std::vector<DtAddrPort> keys;
    std::vector<QORRti::DtInetAddr> lanAddresses;
    ASSERT_TRUE(
        b->node()->connectionInformation(forwarders, ids, names, keys, hasExec, lanCount, lanNames, lanAddresses));
    ASSERT_EQ(forwarders, 2u);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].stdString(), "1");
    EXPECT_EQ(ids[1].stdString(), "2");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], b->inOutPort()->listeningAddress());
    EXPECT_EQ(keys[1], c.inOutPort()->listeningAddress());
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(hasExec, 0u);
    EXPECT_EQ(lanCount, lanNames.size());
    EXPECT_EQ(b->inOutPort()->connectionListToString(" : ").stdString(), "[ 127.0.0.1:25811 : 127.0.0.1:25812 ]");
    // Node information names the sender's host, not its address.
    EXPECT_EQ(c.node()->routeMap()->nodeHostNameByAddress(b->inOutPort()->listeningAddress()),
              b->node()->routeMap()->nodeHostNameByAddress(b->inOutPort()->listeningAddress()));
  }));
}

}  // namespace

namespace {

// What two neighbours sent is handed to the node one neighbour after the other, each in its own order: a busy
// neighbour does not put the other's messages behind all of its own. The port reads its links itself, one message
// a call, with no check of the connections before.
TEST(NeighbourTurns, MessagesOfTwoNeighboursAreTakenInTurn) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    auto pa = nodeParams("", 24821, 25821), pb = nodeParams("", 24822, 25822), pc = nodeParams("", 24823, 25823);
    DtForwarderStack a(pa.get(), false);
    tickAll({&a}, 20);
    DtForwarderStack b(pb.get(), false, peerAt(25821)), c(pc.get(), false, peerAt(25821));
    for (int i = 0; i < 300 && !(b.isReady() && c.isReady()); ++i) tickAll({&a, &b, &c}, 10);
    ASSERT_TRUE(b.isReady() && c.isReady());
    RawRtiClient onB(24822), onC(24823);
    tickAll({&a, &b, &c}, 200);
    ASSERT_FALSE(onB.readKind(DtConnectMsgKind).empty());
    ASSERT_FALSE(onC.readKind(DtConnectMsgKind).empty());
    for (unsigned long i = 1; i <= 3; ++i) {
      DtAliveMsg fromB, fromC;
      fromB.setSequenceNumber(i);
      fromC.setSequenceNumber(10 + i);
      ASSERT_TRUE(onB.send(std::vector<unsigned char>(fromB.bytes(), fromB.bytes() + fromB.length())));
      ASSERT_TRUE(onC.send(std::vector<unsigned char>(fromC.bytes(), fromC.bytes() + fromC.length())));
    }
    // Only B and C run: what they forward waits at A until A reads its links.
    tickAll({&b, &c}, 300);
    std::vector<unsigned long> order;
    for (int i = 0; i < 100 && order.size() < 6; ++i) {
      auto m = a.inOutPort()->getNextMsg();
      if (m.second.mySize <= 0) break;
      if (DtRtiMsg::msgKind(m.second.myMessage) == DtAliveMsgKind)
        order.push_back(DtRtiMsg::sequenceNumber(m.second.myMessage));
    }
    ASSERT_EQ(order.size(), 6u);
    bool const bFirst = order[0] < 10;
    for (unsigned i = 0; i < 6; ++i)
      EXPECT_EQ(order[i], ((i % 2 == 0) == bFirst ? 0u : 10u) + i / 2 + 1) << "message " << i;
  }));
}

}  // namespace

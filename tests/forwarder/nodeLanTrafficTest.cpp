// What a forwarder node does with the traffic of its LAN: federate-to-federate messages are relayed on the LAN whole,
// in order and byte for byte whether or not another forwarder is there; what the node's own chain acts on still
// reaches it in the middle of such traffic; and once another forwarder is linked, even after the traffic began, the
// traffic goes across to it as well.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "inOutForwarderPort.h"
#include "lanForwarderPort.h"
#include "privateNetns.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

using QorTest::expectRan;
using QorTest::nodeParams;
using QorTest::tickAll;

constexpr unsigned theInteractionRo = 0;
constexpr unsigned theUpdateRo = 1;

// A message of the kind naming no federate, numbered after the header (sender, sequence) and filled with bytes that
// depend on both, so that a receiver can tell it came whole and unchanged.
std::vector<unsigned char> numbered(unsigned kind, unsigned sender, unsigned sequence, std::size_t size) {
  DtAliveMsg alive;
  std::vector<unsigned char> m(alive.bytes(), alive.bytes() + alive.length());
  m.resize(std::max<std::size_t>(size, 32), 0);
  m[0] = static_cast<unsigned char>(m.size() >> 24), m[1] = static_cast<unsigned char>(m.size() >> 16);
  m[2] = static_cast<unsigned char>(m.size() >> 8), m[3] = static_cast<unsigned char>(m.size());
  m[5] = static_cast<unsigned char>(kind);
  for (int b = 0; b < 4; ++b) {
    m[24 + b] = static_cast<unsigned char>(sender >> (24 - 8 * b));
    m[28 + b] = static_cast<unsigned char>(sequence >> (24 - 8 * b));
  }
  for (std::size_t i = 32; i < m.size(); ++i) m[i] = static_cast<unsigned char>(i * 7 + sender * 31 + sequence);
  return m;
}

std::size_t sizeOf(unsigned sequence, std::vector<std::size_t> const& sizes) { return sizes[sequence % sizes.size()]; }

// Reads the numbered messages of one kind from a client until all of them came or nothing more comes.
struct Tally {
  unsigned seen = 0;
  unsigned outOfOrder = 0;
  unsigned altered = 0;
};
Tally readNumbered(RawRtiClient& client, unsigned kind, unsigned senders, unsigned each,
                   std::vector<std::size_t> const& sizes) {
  Tally t;
  std::vector<unsigned> next(senders, 0);
  while (t.seen < senders * each) {
    auto m = client.read(5000);
    if (m.empty()) break;
    if (m[5] != kind || m.size() < 32) continue;
    unsigned const from = RawRtiClient::u32At(m, 24), sequence = RawRtiClient::u32At(m, 28);
    if (from >= senders) continue;
    if (sequence != next[from]) ++t.outOfOrder;
    next[from] = sequence + 1;
    if (m != numbered(kind, from, sequence, sizeOf(sequence, sizes))) ++t.altered;
    ++t.seen;
  }
  return t;
}

// Sends its numbered messages and drains what it hears meanwhile, so that only the hub's own bounds could hold it up.
bool sendNumbered(RawRtiClient& me, unsigned kind, unsigned index, unsigned each,
                  std::vector<std::size_t> const& sizes) {
  for (unsigned k = 0; k < each; ++k) {
    if (!me.send(numbered(kind, index, k, sizeOf(k, sizes)))) return false;
    if (k % 16 == 15) std::this_thread::sleep_for(std::chrono::microseconds(100));
    for (pollfd p{me.fd(), POLLIN, 0}; ::poll(&p, 1, 0) > 0 && !me.read(1000).empty(); p.revents = 0) {
    }
  }
  return true;
}

// Drains a client until told to stop.
void drain(RawRtiClient& c, std::atomic<bool> const& stop) {
  while (!stop)
    for (pollfd p{c.fd(), POLLIN, 0}; ::poll(&p, 1, 20) > 0 && !c.read(1000).empty(); p.revents = 0) {
    }
}

std::vector<unsigned char> ping(unsigned target) {
  DtForwarderPingMsg m;
  m.setDestination(target);
  m.setPingStatus(0);
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

}  // namespace

// A lone forwarder: the traffic of several senders reaches a federate whole and in order, of every size, and a
// forwarder ping sent in the middle of it is answered.
TEST(NodeLanTraffic, LoneForwarderRelaysFederateTrafficAndStillAnswersWhatItActsOn) {
  struct Case {
    unsigned kind;
    unsigned senders;
    unsigned each;
    std::vector<std::size_t> sizes;
  };
  Case const cases[] = {
      {theUpdateRo, 2, 400, {100, 32, 1500, 9000, 70000}},
      {theInteractionRo, 4, 300, {100, 250}},
      // The out chain routes this kind toward the dorazad: the node takes it, the LAN still has it in order.
      {DtAliveMsgKind, 3, 300, {100, 4000}},
  };
  int port = 24501;
  for (Case const& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", " << c.senders << " senders of " << c.each);
    int const lan = port++, fwd = port++;
    expectRan(QorTest::runInPrivateNetns([&] {
      auto p = nodeParams("", lan, fwd);
      DtForwarderStack node(p.get(), false);
      tickAll({&node}, 20);
      ASSERT_TRUE(node.isReady());
      std::atomic<bool> done{false}, stopDraining{false};
      Tally tally;
      std::vector<unsigned char> answer;
      std::atomic<unsigned> failedSends{0};
      std::thread clients([&] {
        RawRtiClient watcher(static_cast<unsigned short>(lan)), pinger(static_cast<unsigned short>(lan));
        watcher.readKind(DtConnectMsgKind);
        pinger.readKind(DtConnectMsgKind);
        std::vector<std::unique_ptr<RawRtiClient>> senders;
        for (unsigned i = 0; i < c.senders; ++i) {
          senders.push_back(std::make_unique<RawRtiClient>(static_cast<unsigned short>(lan)));
          senders.back()->readKind(DtConnectMsgKind);
        }
        std::vector<std::thread> sending;
        for (unsigned i = 0; i < c.senders; ++i)
          sending.emplace_back([&, i] {
            if (!sendNumbered(*senders[i], c.kind, i, c.each, c.sizes)) ++failedSends;
          });
        std::thread asking([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          pinger.send(ping(1));
          answer = pinger.readKind(DtForwarderPingMsgKind, 5000);
          drain(pinger, stopDraining);
        });
        tally = readNumbered(watcher, c.kind, c.senders, c.each, c.sizes);
        for (auto& t : sending) t.join();
        stopDraining = true;
        asking.join();
        done = true;
      });
      for (int i = 0; i < 3000 && !done; ++i) tickAll({&node}, 10);
      stopDraining = true;
      clients.join();
      EXPECT_EQ(failedSends.load(), 0u);
      EXPECT_EQ(tally.seen, c.senders * c.each);
      EXPECT_EQ(tally.outOfOrder, 0u);
      EXPECT_EQ(tally.altered, 0u);
      ASSERT_GE(answer.size(), 30u);
      EXPECT_EQ((answer[28] << 8) | answer[29], 1);  // PingResponseSuccess
    }));
  }
}

// Two forwarders: what a federate sends on one LAN reaches the federates of both, whole and in order. With the link
// made by a routes file it is there from the start; a forwarder that joins later hears what is sent once it is
// linked, though the traffic on the root's LAN began before.
TEST(NodeLanTraffic, LinkedForwardersCarryTheTrafficAcross) {
  struct Case {
    bool joinsLater;
    unsigned kind;
  };
  int port = 24601;
  std::vector<std::size_t> const sizes{100, 32, 1500, 9000, 70000};
  unsigned const each = 300;
  for (Case const c : {Case{false, theUpdateRo}, Case{true, theUpdateRo}, Case{true, theInteractionRo}}) {
    SCOPED_TRACE(::testing::Message() << (c.joinsLater ? "joined later" : "routes file") << ", kind " << c.kind);
    int const lanA = port++, fwdA = port++, lanB = port++, fwdB = port++;
    expectRan(QorTest::runInPrivateNetns([&] {
      QorTest::TempDir dir("nodelan");
      std::string routes;
      if (!c.joinsLater)
        routes = dir.file("routes.wix", "(RTI_addForwarder \"A\" \"127.0.0.1\" " + std::to_string(fwdA) +
                                            ")\n(RTI_addForwarder \"B\" \"127.0.0.1\" " + std::to_string(fwdB) +
                                            ")\n(RTI_addForwarderConnection \"A\" \"B\")\n");
      auto pa = nodeParams(routes, lanA, fwdA), pb = nodeParams(routes, lanB, fwdB);
      DtForwarderStack a(pa.get(), false);
      std::unique_ptr<DtForwarderStack> b;
      std::unique_ptr<RawRtiClient> early;
      std::atomic<bool> stopEarly{false};
      std::thread earlyTraffic;
      if (c.joinsLater) {
        tickAll({&a}, 20);
        ASSERT_TRUE(a.isReady());
        // Traffic on the root's LAN while it is alone: it goes to no forwarder, and is not held for one.
        std::thread connecting([&] {
          early = std::make_unique<RawRtiClient>(static_cast<unsigned short>(lanA));
          early->readKind(DtConnectMsgKind);
        });
        tickAll({&a}, 50);
        connecting.join();
        earlyTraffic = std::thread([&] {
          for (unsigned k = 0; !stopEarly && k < 100000; ++k) {
            if (!early->send(numbered(c.kind, 7, k, 100))) break;
            if (k % 16 == 15) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        });
        tickAll({&a}, 100);
        b = std::make_unique<DtForwarderStack>(
            pb.get(), false, QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), fwdA, QORRti::DtInetProtocolTCP));
      } else {
        b = std::make_unique<DtForwarderStack>(pb.get(), false);
      }
      for (int i = 0; i < 300 && !(a.isReady() && b->isReady() && a.inOutPort()->connections().size() == 1); ++i)
        tickAll({&a, b.get()}, 10);
      stopEarly = true;
      if (earlyTraffic.joinable()) earlyTraffic.join();
      if (early) early->close();  // it reads nothing of what follows
      ASSERT_TRUE(a.isReady() && b->isReady());
      ASSERT_EQ(a.inOutPort()->connections().size(), 1u);
      std::atomic<bool> done{false};
      Tally onA, onB;
      bool sent = false;
      std::thread clients([&] {
        RawRtiClient sender(static_cast<unsigned short>(lanA)), watcherA(static_cast<unsigned short>(lanA)),
            watcherB(static_cast<unsigned short>(lanB));
        sender.readKind(DtConnectMsgKind);
        watcherA.readKind(DtConnectMsgKind);
        watcherB.readKind(DtConnectMsgKind);
        std::thread readingA([&] { onA = readNumbered(watcherA, c.kind, 1, each, sizes); });
        std::thread readingB([&] { onB = readNumbered(watcherB, c.kind, 1, each, sizes); });
        sent = sendNumbered(sender, c.kind, 0, each, sizes);
        readingA.join();
        readingB.join();
        done = true;
      });
      for (int i = 0; i < 3000 && !done; ++i) tickAll({&a, b.get()}, 10);
      clients.join();
      EXPECT_TRUE(sent);
      for (Tally const* t : {&onA, &onB}) {
        SCOPED_TRACE(t == &onA ? "the sender's LAN" : "the other forwarder's LAN");
        EXPECT_EQ(t->seen, each);
        EXPECT_EQ(t->outOfOrder, 0u);
        EXPECT_EQ(t->altered, 0u);
      }
    }));
  }
}

// The LAN port hands the node every message read from the LAN, of whatever kind and whichever client sent it, with
// the port's own key as sender. A lone forwarder, whose out chain acts on none of them, is handed them all at level
// 4, where the node traces what it drops; below it only those it wants (the hubrelay's reliable rate, issue 110).
// A federate's reconnect request goes on toward a dorazad that may be behind another forwarder, and a DeleteSocket,
// which the LAN does not relay, reaches the node all the same.
TEST(NodeLanTraffic, EveryLanMessageReachesTheNodeWithTheLanPortAsSender) {
  unsigned const kinds[] = {theUpdateRo, theInteractionRo, DtAliveMsgKind, DtReconnectMsgKind, DtDeleteSocketMsgKind};
  int const lan = 24701, fwd = 24702;
  expectRan(QorTest::runInPrivateNetns([&] {
    auto p = nodeParams("", lan, fwd);
    DtForwarderStack node(p.get(), false);
    tickAll({&node}, 20);
    ASSERT_TRUE(node.isReady());
    QORRti::DtNotifyLevel = 4;
    DtLanForwarderPort* port = node.node()->lanForwarderPort();
    ASSERT_NE(port, nullptr);
    std::unique_ptr<RawRtiClient> first, second;
    std::atomic<bool> connected{false};
    std::thread connecting([&] {
      first = std::make_unique<RawRtiClient>(static_cast<unsigned short>(lan));
      second = std::make_unique<RawRtiClient>(static_cast<unsigned short>(lan));
      first->readKind(DtConnectMsgKind);
      second->readKind(DtConnectMsgKind);
      connected = true;
    });
    for (int i = 0; i < 500 && !connected; ++i) tickAll({&node}, 10);
    connecting.join();
    ASSERT_TRUE(connected);
    for (unsigned i = 0; i < std::size(kinds); ++i)
      ASSERT_TRUE((i % 2 == 0 ? first : second)->send(numbered(kinds[i], i, 0, 100)));
    std::vector<unsigned> seen;
    for (int i = 0; i < 1000 && seen.size() < std::size(kinds); ++i) {
      port->checkConnectionStatus(nullptr);
      DtForwarderPort::Received got = port->getNextMsg();
      if (got.second.mySize <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      EXPECT_EQ(got.first, port->key());
      unsigned const kind = static_cast<unsigned char>(got.second.myMessage[5]);
      if (std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds)) seen.push_back(kind);
    }
    std::sort(seen.begin(), seen.end());
    std::vector<unsigned> expected(std::begin(kinds), std::end(kinds));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
  }));
}

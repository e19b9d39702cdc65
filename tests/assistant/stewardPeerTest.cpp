// The assistant peer between two hosts (two network namespaces joined by a pair of virtual interfaces): discovery
// by multicast, what a peer processes of what it receives, TCP links to foreign assistants with their handshake,
// lost and dead links, and the refusal of remote commands.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../common/captureNotify.h"
#include "../common/twoNetns.h"

namespace {

constexpr int thePeerPort = 7011;
char const* const theGroup = "239.254.9.9";
char const* const theGroup6 = "ff15::9:9";

QORRti::DtU128 u128(std::uint64_t high, std::uint64_t low) {
  QORRti::DtU128 v;
  v.myHigh = high;
  v.myLow = low;
  return v;
}

QORRti::DtInetAddr addr(char const* text) { return QORRti::DtInetAddr(text, nullptr); }

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One received message as a handler saw it.
struct Seen {
  DtAssistantMsgKind kind;
  int sourceId;
  int compId;
  bool foreign;
  QORRti::DtInetAddr source;
  QORRti::DtInetAddr arrivedOn;
  unsigned int sequence;
  double at;
};

// The assistant of one host: its peer, ticked as the assistant application does, and a record of every message
// its handlers were given.
struct Host {
  Host(int id, bool disableMulticast = false)
      : peer(id, thePeerPort, addr(theGroup), addr(theGroup6), 1, disableMulticast, u128(0, 0x1000 + id)) {}

  void record(DtAssistantMsgKind kind) { peer.addMsgCallback(kind, &Host::onMsg, this); }
  static void onMsg(DtAssistantMsg const& msg, void* self) {
    auto* host = static_cast<Host*>(self);
    host->seen.push_back(Seen{msg.msgKind(), msg.sourceId(), msg.compId(), msg.isForeign(), msg.sourceAddr(),
                              host->peer.currentNetworkInterfaceAddr(), msg.sequence(), seconds()});
    if (host->onSeen) host->onSeen(msg);
  }
  int count(DtAssistantMsgKind kind) const {
    int n = 0;
    for (Seen const& s : seen) n += s.kind == kind ? 1 : 0;
    return n;
  }
  // Ticks (with the application's 4 ms pause) until the condition holds or the limit passes.
  bool tickUntil(std::function<bool()> const& condition, double limit, std::function<void()> const& each = {}) {
    double end = seconds() + limit;
    while (seconds() < end) {
      if (each) each();
      peer.tick(0.05);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return condition();
  }
  void tickFor(double limit) {
    tickUntil([] { return false; }, limit);
  }
  // How this host knows the other one.
  static DtAssistantInfo other(int id, char const* address, char const* localInterface) {
    return DtAssistantInfo(u128(0, 0x1000 + id), id, QORRti::DtString("host") + QORRti::DtString(id), addr(address),
                           addr(address), {addr(address)}, addr(localInterface), false);
  }

  DtStewardPeer peer;
  std::vector<Seen> seen;
  std::function<void(DtAssistantMsg const&)> onSeen;
};

TEST(StewardPeerHosts, QueryReachesTheOtherHostAndOwnMulticastIsCountedNotProcessed) {
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        ASSERT_EQ(a.peer.udpSocketCount(), 2u) << "IPv4 and link-local IPv6 on the link; loopback has none";
        a.record(DtAssistantQueryMsgKind);
        double nextQuery = 0;
        int sent = 0;
        ASSERT_TRUE(a.tickUntil([&] { return a.count(DtAssistantQueryMsgKind) >= 3 && sent >= 5; }, 10, [&] {
          if (seconds() > nextQuery) {
            a.peer.sendQueryMsg();
            ++sent;
            nextQuery = seconds() + 0.1;
          }
        }));
        // Everything dispatched came from host B, over the multicast group on the link.
        for (Seen const& s : a.seen) {
          EXPECT_EQ(s.sourceId, 2);
          EXPECT_EQ(s.source.family(), s.arrivedOn.family());
          if (s.source.isIPv4()) EXPECT_EQ(s.source, addr(QorTest::theHostBAddress));
          if (s.arrivedOn.isIPv4()) EXPECT_EQ(s.arrivedOn, addr(QorTest::theHostAAddress));
          EXPECT_FALSE(s.foreign);
        }
        unsigned int received, processed, sentTotal;
        double r1, r2, p1, p2, s1, s2;
        a.peer.getMsgStats(received, r1, r2, processed, p1, p2, sentTotal, s1, s2);
        EXPECT_EQ(processed, a.seen.size());
        // One message a socket per query.
        EXPECT_EQ(sentTotal, static_cast<unsigned int>(sent) * a.peer.udpSocketCount());
        // The multicast loop brought this host's own queries back: counted as received, not processed.
        EXPECT_GE(received, processed + static_cast<unsigned int>(sent) - 1);
        EXPECT_EQ(r1, 0.0) << "no rates before the first calculation";
        a.tickFor(0.5);  // host B still hears the last queries
      },
      [&] {
        Host b(2);
        b.record(DtAssistantQueryMsgKind);
        double nextQuery = 0;
        ASSERT_TRUE(b.tickUntil([&] { return b.count(DtAssistantQueryMsgKind) >= 3; }, 10, [&] {
          if (seconds() > nextQuery) {
            b.peer.sendQueryMsg();
            nextQuery = seconds() + 0.1;
          }
        }));
        // Sequence numbers count up per message sent.
        for (std::size_t i = 1; i < b.seen.size(); ++i) EXPECT_GT(b.seen[i].sequence, b.seen[i - 1].sequence);
        for (Seen const& s : b.seen) EXPECT_EQ(s.sourceId, 1) << s.source.toDtString(false).c_str() << " on " << s.arrivedOn.toDtString(false).c_str();
        b.tickUntil([&] { return false; }, 1.5, [&] {
          if (seconds() > nextQuery) {
            b.peer.sendQueryMsg();
            nextQuery = seconds() + 0.1;
          }
        });
      });
}

}  // namespace

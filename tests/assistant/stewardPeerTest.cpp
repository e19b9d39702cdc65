// The assistant peer between two hosts (two network namespaces joined by a pair of virtual interfaces): discovery
// by multicast, what a peer processes of what it receives, TCP links to foreign assistants with their handshake,
// lost and dead links, and the refusal of remote commands.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <QOR/qzutil/qzPrint.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../common/captureNotify.h"
#include "../common/twoNetns.h"
#include "announcedEntries.h"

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

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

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
  // Says "here I am" to the other host by unicast (nothing comes back on this host's own sockets), at most every
  // 0.2 s: a host that waits for the other's messages calls it while it waits, and the other starts sending once it
  // hears it, so that neither depends on which process came up first.
  void beaconTo(DtAssistantInfo const& other) {
    if (seconds() < nextBeacon) return;
    nextBeacon = seconds() + 0.2;
    std::unique_ptr<DtAssistantMsg> query(peer.msgFactory()->create(DtAssistantQueryMsgKind, nullptr));
    peer.sendMsgToAssistant(other, *query);
  }
  // Waits for the other host's beacon.
  bool awaitBeacon(double limit) {
    record(DtAssistantQueryMsgKind);
    return tickUntil([&] { return count(DtAssistantQueryMsgKind) > 0; }, limit);
  }
  // How this host knows the other one.
  static DtAssistantInfo other(int id, char const* address, char const* localInterface) {
    return DtAssistantInfo(u128(0, 0x1000 + id), id, QORRti::DtString("host") + QORRti::DtString(id), addr(address),
                           addr(address), {addr(address)}, addr(localInterface), false);
  }

  DtStewardPeer peer;
  std::vector<Seen> seen;
  std::function<void(DtAssistantMsg const&)> onSeen;
  double nextBeacon = 0;
};

DtAssistantInfo hostA() { return Host::other(1, QorTest::theHostAAddress, QorTest::theHostBAddress); }
DtAssistantInfo hostB() { return Host::other(2, QorTest::theHostBAddress, QorTest::theHostAAddress); }

TEST(StewardPeerHosts, QueryReachesTheOtherHostAndOwnMulticastIsCountedNotProcessed) {
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        ASSERT_EQ(a.peer.udpSocketCount(), 2u) << "IPv4 and link-local IPv6 on the link; loopback has none";
        a.record(DtAssistantQueryMsgKind);
        double nextQuery = 0;
        int sent = 0;
        ASSERT_TRUE(a.tickUntil([&] { return a.count(DtAssistantQueryMsgKind) >= 3 && sent >= 5; }, 10,
                                [&] {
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
          if (s.source.isIPv4()) {
            EXPECT_EQ(s.source, addr(QorTest::theHostBAddress));
          }
          if (s.arrivedOn.isIPv4()) {
            EXPECT_EQ(s.arrivedOn, addr(QorTest::theHostAAddress));
          }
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
        ASSERT_TRUE(b.tickUntil([&] { return b.count(DtAssistantQueryMsgKind) >= 3; }, 10,
                                [&] {
                                  if (seconds() > nextQuery) {
                                    b.peer.sendQueryMsg();
                                    nextQuery = seconds() + 0.1;
                                  }
                                }));
        // Sequence numbers count up per message sent and never start again. Host A sends each query once per
        // socket, so the IPv4 and the IPv6 copies carry numbers of their own and arrive over paths of their own:
        // the order holds within one path, not between the two.
        std::set<unsigned int> numbers;
        std::map<bool, unsigned int> lastOnPath;
        for (Seen const& s : b.seen) {
          EXPECT_TRUE(numbers.insert(s.sequence).second) << "sequence " << s.sequence << " came twice";
          bool const v6 = s.arrivedOn.isIPv6();
          auto last = lastOnPath.find(v6);
          if (last != lastOnPath.end()) {
            EXPECT_GT(s.sequence, last->second) << (v6 ? "over IPv6" : "over IPv4");
          }
          lastOnPath[v6] = s.sequence;
        }
        for (Seen const& s : b.seen)
          EXPECT_EQ(s.sourceId, 1) << s.source.toDtString(false).c_str() << " on "
                                   << s.arrivedOn.toDtString(false).c_str();
        b.tickUntil([&] { return false; }, 1.5,
                    [&] {
                      if (seconds() > nextQuery) {
                        b.peer.sendQueryMsg();
                        nextQuery = seconds() + 0.1;
                      }
                    });
      });
}

// A message over the datagram limit every peer reads with is refused where it would be sent, with a warning and
// nothing counted as sent; the next message goes out as usual.
TEST(StewardPeerHosts, AMessageOverTheDatagramLimitIsRefusedAtTheSender) {
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        ASSERT_TRUE(a.awaitBeacon(15));
        DtAssistantNotifyMsg big;
        big.setText(QORRti::DtString(std::string(DtStewardPeer::theMaxUdpMsgSize, 'x').c_str()));
        DtAssistantNotifyMsg small;
        small.setText(QORRti::DtString("small"));
        unsigned int before, after, r, p;
        double d[6];
        a.peer.getMsgStats(r, d[0], d[1], p, d[2], d[3], before, d[4], d[5]);
        {
          CaptureNotify warn(QORRti::DtWarn, 2);
          a.peer.sendMsgToAssistant(hostB(), big);
          EXPECT_NE(warn.text().find("DtStewardPeer: AssistantNotifyMsg of "), std::string::npos) << warn.text();
          EXPECT_NE(warn.text().find(" bytes not sent: above the largest message the link carries (15000 bytes)"),
                    std::string::npos)
              << warn.text();
        }
        a.peer.getMsgStats(r, d[0], d[1], p, d[2], d[3], after, d[4], d[5]);
        EXPECT_EQ(after, before);
        for (int i = 0; i < 10; ++i) {
          a.peer.sendMsgToAssistant(hostB(), small);
          a.tickFor(0.2);
        }
      },
      [&] {
        Host b(2);
        std::vector<std::string> texts;
        b.onSeen = [&](DtAssistantMsg const& msg) {
          if (auto const* notify = dynamic_cast<DtAssistantNotifyMsg const*>(&msg))
            texts.emplace_back(notify->text().c_str());
        };
        b.record(DtAssistantNotifyMsgKind);
        ASSERT_TRUE(b.tickUntil([&] { return !texts.empty(); }, 15, [&] { b.beaconTo(hostA()); }));
        for (std::string const& t : texts) EXPECT_EQ(t, "small");
      });
}

struct LostCase {
  char const* name;
  char const* address;
  unsigned int port;
};

void onLost(DtAssistantConnectionStruct const& connection, void* data) {
  static_cast<std::vector<std::pair<DtAssistantConnectionStruct, double>>*>(data)->emplace_back(connection, seconds());
}

// A SYN whose connect fails at once leaves no socket; about a second later every connection-lost callback hears of
// the connection (the peer never retries: the application decides).
TEST(StewardPeerLinks, ConnectThatFailsAtOnceReachesTheLostCallbacksAfterAboutOneSecond) {
  LostCase const cases[] = {{"no route to the address", "10.99.0.1", 7011}, {"nothing listens", "127.0.0.1", 1}};
  for (LostCase const& c : cases) {
    SCOPED_TRACE(c.name);
    QOR_RUN_IN_PRIVATE_NETNS({
      Host a(1);
      std::vector<std::pair<DtAssistantConnectionStruct, double>> first, second;
      a.peer.addConnectionLostCallback(&onLost, &first);
      a.peer.addConnectionLostCallback(
          [](DtAssistantConnectionStruct const& connection, void* data) { onLost(connection, data); }, &second);
      DtAssistantConnectionStruct link;
      link.publicAddress = addr(c.address);
      link.port = c.port;
      link.connectionType = DtAssistantTcpConnection;
      link.connectionId = u128(7, 9);
      double sent = seconds();
      a.peer.sendAssistantConnMsg(link, DtAssistantHandshakeSyn, link.connectionId, QORRti::DtU128());
      EXPECT_EQ(a.peer.pendingTcpSocketCount(), 0u) << "no socket remains";
      ASSERT_TRUE(a.tickUntil([&] { return !first.empty() && !second.empty(); }, 4));
      for (auto const* calls : {&first, &second}) {
        ASSERT_EQ(calls->size(), 1u);
        EXPECT_EQ(calls->front().first.publicAddress, link.publicAddress);
        EXPECT_EQ(calls->front().first.port, link.port);
        EXPECT_TRUE(calls->front().first.connectionId == link.connectionId);
        EXPECT_GE(calls->front().second - sent, 0.95);
        EXPECT_LE(calls->front().second - sent, 2.5);
      }
      // Removing a callback by its function leaves the other one; the next failure reaches only that.
      a.peer.removeConnectionLostCallback(&onLost, nullptr);
      a.peer.sendAssistantConnMsg(link, DtAssistantHandshakeSyn, link.connectionId, QORRti::DtU128());
      ASSERT_TRUE(a.tickUntil([&] { return second.size() == 2; }, 4));
      EXPECT_EQ(first.size(), 1u);
    });
  }
}

// The application's side of a TCP link handshake, as each host's assistant runs it: the initiator sends a SYN;
// the acceptor enters the link on the accepted socket and answers SYN-ACK; the initiator completes the link.
struct LinkApp {
  LinkApp(Host& h, QORRti::DtU128 const& ownId) : host(h), id(ownId) {
    host.peer.addMsgCallback(DtAssistantToAssistantConnectionMsgKind, &LinkApp::onHandshake, this);
    host.peer.addConnectionLostCallback(&onLost, &lost);
  }
  static void onHandshake(DtAssistantMsg const& m, void* self) {
    auto* app = static_cast<LinkApp*>(self);
    auto const& msg = static_cast<DtAssistantToAssistantConnectionMsg const&>(m);
    DtStewardPeer& peer = app->host.peer;
    if (msg.getHandshakeType() == DtAssistantHandshakeSyn) {
      app->link.publicAddress = peer.currentReceivedEndpoint().address();
      app->link.port = thePeerPort;
      app->link.connectionType = DtAssistantTcpConnection;
      app->link.connectionId = app->id;
      peer.addForeignAssistantConnection(app->link, peer.currentNetworkInterfaceAddr());
      peer.sendAssistantConnMsg(app->link, DtAssistantHandshakeSynAck, app->id, msg.getConnectionId());
      app->established = true;
    } else if (msg.getHandshakeType() == DtAssistantHandshakeRst) {
      ++app->resets;
    } else if (msg.getHandshakeType() == DtAssistantHandshakeSynAck) {
      peer.addForeignAssistantConnection(app->link, peer.currentNetworkInterfaceAddr());
      peer.sendAssistantConnMsg(app->link, DtAssistantHandshakeAck, app->id, msg.getConnectionId());
      app->established = true;
    }
  }
  // Connects again whenever the last attempt has ended without a link (the other host may not listen yet): what the
  // application's manager does, as the peer never retries by itself.
  void keepConnecting(char const* address) {
    if (established || host.peer.pendingTcpSocketCount() != 0 || seconds() < nextAttempt) return;
    nextAttempt = seconds() + 1.0;
    connectTo(address);
  }
  void connectTo(char const* address) {
    link.publicAddress = addr(address);
    link.port = thePeerPort;
    link.connectionType = DtAssistantTcpConnection;
    link.connectionId = id;
    host.peer.sendAssistantConnMsg(link, DtAssistantHandshakeSyn, id, QORRti::DtU128());
  }

  Host& host;
  QORRti::DtU128 id;
  DtAssistantConnectionStruct link;
  bool established = false;
  int resets = 0;
  double nextAttempt = 0;
  std::vector<std::pair<DtAssistantConnectionStruct, double>> lost;
};

// Over a TCP link with multicast off on both hosts: a query reaches the other host only over the link, marked as
// foreign. Then one side goes away: the other finds the dead link and removes it within the 5 s of its check; the
// accepting side (whose socket its listening manager owns) also tells its connection-lost callbacks.
TEST(StewardPeerLinks, TcpLinkCarriesQueriesAndADeadLinkIsRemovedWithinFiveSeconds) {
  // Who ends the link, and how: by going away, or (the initiator) with an RST, which goes out before the socket is
  // reset.
  struct Ending {
    char const* name;
    bool initiatorCloses;
    bool reset;
  } const endings[] = {{"the initiator goes away", true, false},
                       {"the acceptor goes away", false, false},
                       {"the initiator resets the link", true, true}};
  for (Ending const& ending : endings) {
    SCOPED_TRACE(ending.name);
    bool const initiatorCloses = ending.initiatorCloses;
    auto closeOrSurvive = [&](Host& host, LinkApp& app, bool closes, bool accepting) {
      if (closes) {
        host.peer.sendNotifyMsg("closing", 2, "test");
        if (ending.reset) {
          host.peer.sendAssistantConnMsg(app.link, DtAssistantHandshakeRst, app.id, QORRti::DtU128());
          EXPECT_EQ(host.peer.tcpLinkCount(), 0u) << "reset at once";
          // The peer lives on; its socket goes at the next link processing.
          host.tickFor(2.0);
          EXPECT_EQ(host.peer.pendingTcpSocketCount(), 0u);
          return;
        }
        host.tickFor(0.3);
        return;
      }
      ASSERT_TRUE(host.tickUntil([&] { return host.count(DtAssistantNotifyMsgKind) > 0; }, 10));
      double closing = host.seen.back().at;
      if (ending.reset) {
        EXPECT_TRUE(host.tickUntil([&] { return app.resets > 0; }, 3)) << "the RST arrives first";
      }
      ASSERT_TRUE(host.tickUntil([&] { return host.peer.tcpLinkCount() == 0; }, 8));
      EXPECT_LE(seconds() - closing, 5.6) << "a dead link goes at the next check, at most 5 s later";
      EXPECT_EQ(host.peer.pendingTcpSocketCount(), 0u);
      if (accepting) {
        ASSERT_TRUE(host.tickUntil([&] { return !app.lost.empty(); }, 2));
        EXPECT_TRUE(app.lost.front().first.connectionId == app.link.connectionId);
      }
    };
    QOR_RUN_ON_TWO_HOSTS(
        [&] {
          Host a(1, true);
          LinkApp app(a, u128(0, 1));
          a.record(DtAssistantQueryMsgKind);
          a.record(DtAssistantNotifyMsgKind);
          ASSERT_TRUE(
              a.tickUntil([&] { return app.established; }, 15, [&] { app.keepConnecting(QorTest::theHostBAddress); }));
          EXPECT_EQ(a.peer.tcpLinkCount(), 1u);
          // With multicast off, the query goes only over the link.
          a.peer.sendQueryMsg();
          a.tickFor(0.5);
          closeOrSurvive(a, app, initiatorCloses, false);
        },
        [&] {
          Host b(2, true);
          LinkApp app(b, u128(0, 2));
          b.record(DtAssistantQueryMsgKind);
          b.record(DtAssistantNotifyMsgKind);
          ASSERT_TRUE(b.tickUntil([&] { return b.count(DtAssistantQueryMsgKind) > 0; }, 10));
          EXPECT_EQ(b.peer.tcpLinkCount(), 1u);
          Seen const& query = b.seen.front();
          EXPECT_TRUE(query.foreign);
          EXPECT_EQ(query.sourceId, 1);
          EXPECT_EQ(query.source, addr(QorTest::theHostAAddress));
          EXPECT_EQ(query.arrivedOn, addr(QorTest::theHostBAddress));
          closeOrSurvive(b, app, !initiatorCloses, true);
        });
  }
}

// At a notify level above 3 every message read is traced on the debug stream with the pass it came in by, and
// every message sent on the info stream with the way it left: the handshake on the connecting sockets, a query by
// datagram and over the established link.
TEST(StewardPeerLinks, TracedMessagesNameThePassTheyCameByAndTheWayTheyLeft) {
  // Whether a trace line begins with the start and holds every fragment.
  auto traced = [](std::string const& text, std::string const& start, std::vector<std::string> const& fragments) {
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
      if (at != 0 && text[at - 1] != '\n') continue;
      std::string line = text.substr(at, text.find('\n', at) - at);
      bool all = true;
      for (auto const& f : fragments) all = all && line.find(f) != std::string::npos;
      if (all) return true;
    }
    return false;
  };
  std::string const hostA = QorTest::theHostAAddress;
  std::string const hostB = QorTest::theHostBAddress;
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        CaptureNotify trace({&QORRti::DtDebug, &QORRti::DtInfo}, 4);
        Host a(1);
        LinkApp app(a, u128(0, 1));
        ASSERT_TRUE(
            a.tickUntil([&] { return app.established; }, 15, [&] { app.keepConnecting(QorTest::theHostBAddress); }));
        a.peer.sendQueryMsg();
        a.tickFor(1.0);
        std::string const text = trace.text();
        EXPECT_TRUE(traced(text, "TCP client connecting Peer Sent #",
                           {" [" + hostA + ":", "] AssistantToAssistantConnectionMsg at time "}));
        // The handshake is stamped without a source host.
        EXPECT_TRUE(traced(text, "TCP Connecting Peer Received# ",
                           {" [" + hostA + "] ( - ", ") AssistantToAssistantConnectionMsg at time "}));
        EXPECT_TRUE(traced(text, "Peer Sent #", {" [" + hostA + "] AssistantQueryMsg at time "}));
        EXPECT_TRUE(traced(text, "Peer Sent #", {" [" + hostA + "->" + hostB + ":", "] AssistantQueryMsg at time "}));
        // Its own query, back from the group, is traced and then said not processed.
        EXPECT_NE(text.find("=================================================]\nNot Processed\n"), std::string::npos)
            << text;
      },
      [&] {
        CaptureNotify trace({&QORRti::DtDebug, &QORRti::DtInfo}, 4);
        Host b(2);
        LinkApp app(b, u128(0, 2));
        b.record(DtAssistantQueryMsgKind);
        ASSERT_TRUE(b.tickUntil([&] { return b.count(DtAssistantQueryMsgKind) >= 2; }, 15));
        b.tickFor(0.5);
        std::string const text = trace.text();
        EXPECT_TRUE(traced(text, "TCP Connecting Peer Received# ",
                           {" [" + hostB + "] ( - ", ") AssistantToAssistantConnectionMsg at time "}));
        EXPECT_TRUE(
            traced(text, "TCP Connected Peer Received# ", {" [" + hostB + "] (", ") AssistantQueryMsg at time "}));
        EXPECT_TRUE(traced(text, "Peer Received# ", {" [" + hostB + "] (", ") AssistantQueryMsg at time "}));
      });
}

// A connection whose handshake never completes and that the other side then closes: the listening manager deletes
// the socket, and the peer no longer reads, flushes or tests it (before, it stayed among the accepted sockets).
TEST(StewardPeerLinks, AcceptedSocketClosedBeforeItsHandshakeLeavesNothingBehind) {
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        LinkApp app(a, u128(0, 1));
        a.record(DtAssistantQueryMsgKind);
        // Connected and the SYN sent; host B never answers, but says by multicast that it has the connection.
        ASSERT_TRUE(a.tickUntil([&] { return a.count(DtAssistantQueryMsgKind) > 0; }, 15,
                                [&] { app.keepConnecting(QorTest::theHostBAddress); }));
        EXPECT_EQ(a.peer.tcpLinkCount(), 0u);
        // Then this host goes away.
        a.tickFor(1.5);
      },
      [&] {
        Host b(2);
        int syns = 0;
        b.peer.addMsgCallback(
            DtAssistantToAssistantConnectionMsgKind, [](DtAssistantMsg const&, void* n) { ++*static_cast<int*>(n); },
            &syns);
        ASSERT_TRUE(b.tickUntil([&] { return syns > 0; }, 15));
        EXPECT_EQ(b.peer.pendingTcpSocketCount(), 1u) << "accepted, its handshake open";
        // Host A closes its end some 1.5 s after it hears this; nothing of the socket may remain, nor be touched
        // once deleted.
        ASSERT_TRUE(b.tickUntil([&] { return b.peer.pendingTcpSocketCount() == 0; }, 10, [&] { b.beaconTo(hostA()); }));
        b.tickFor(2.5);
        EXPECT_EQ(b.peer.tcpLinkCount(), 0u);
      });
}

// A TCP connection to the peer that never completes a link handshake: what it sends meanwhile is read and
// processed as on any link being set up (each message once), and after the handshake time-out the peer closes it.
TEST(StewardPeerLinks, ConnectionThatNeverCompletesItsHandshakeIsReadAndThenClosed) {
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        a.record(DtAssistantQueryMsgKind);
        a.record(DtAssistantCommandMsgKind);
        ASSERT_GE(a.peer.tcpServerCount(), 1u);
        ASSERT_TRUE(a.tickUntil([&] { return a.peer.pendingTcpSocketCount() == 1; }, 15)) << "never accepted";
        double const accepted = seconds();
        ASSERT_TRUE(
            a.tickUntil([&] { return a.peer.pendingTcpSocketCount() == 0; }, DtStewardPeer::theHandshakeTimeout + 5))
            << "the stalled connection was kept";
        EXPECT_GE(seconds() - accepted, DtStewardPeer::theHandshakeTimeout - 1.0);
        EXPECT_EQ(a.count(DtAssistantQueryMsgKind), 1);
        EXPECT_EQ(a.count(DtAssistantCommandMsgKind), 1);
        EXPECT_EQ(a.peer.tcpLinkCount(), 0u);
        a.tickFor(1.0);
      },
      [&] {
        // A bare client, no peer: it connects, sends a query and a command without any handshake, and waits.
        DtAssistantDfltMsgFactory factory;
        std::vector<std::unique_ptr<DtAssistantMsg>> msgs;
        msgs.emplace_back(factory.create(DtAssistantQueryMsgKind, nullptr));
        msgs.emplace_back(new DtAssistantCommandMsg(1, "", 3, 1, 2));
        std::string bytes;
        for (auto& m : msgs) {
          m->setSourceHost(QORRti::DtString("host2"));
          m->setSourceAddr(addr(QorTest::theHostBAddress));
          m->setSourceId(2);
          m->setSourceUuid(QORRti::DtNetU128(u128(0, 0x1002)));
          m->setCompId(3);
          bytes.append(reinterpret_cast<char const*>(m->netRep()), static_cast<std::size_t>(m->length()));
        }
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(thePeerPort);
        inet_pton(AF_INET, QorTest::theHostAAddress, &at.sin_addr);
        int s = -1;
        for (int i = 0; i < 150 && s < 0; ++i) {
          s = ::socket(AF_INET, SOCK_STREAM, 0);
          if (::connect(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
            ::close(s);
            s = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
          }
        }
        ASSERT_GE(s, 0) << "host A never listened";
        ASSERT_EQ(::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        ::fcntl(s, F_SETFL, O_NONBLOCK);
        bool closed = false;
        double const end = seconds() + DtStewardPeer::theHandshakeTimeout + 8;
        while (!closed && seconds() < end) {
          char buf[512];
          ssize_t n = ::read(s, buf, sizeof buf);
          closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(closed) << "host A never closed the connection";
        ::close(s);
      });
}

// On a host where the peer has no listening socket of its own (loopback alone), a link it resets is still closed:
// its socket is deleted at the next link processing, so the other end sees the RST and then the end of the stream.
// A handshake step of a UDP link goes to the link's address and port with every field of the link and the two ids
// given; a link of no known connection type sends nothing and says so on the verbose stream.
TEST(StewardPeerLinks, AUdpHandshakeStepCarriesItsLinkAndABadConnectionTypeSendsNothing) {
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        DtAssistantConnectionStruct link;
        link.publicAddress = addr(QorTest::theHostBAddress);
        link.port = thePeerPort;
        link.connectionType = DtAssistantUdpConnection;
        link.connectionId = u128(5, 6);
        link.advancedPublicAddressToUse = addr("192.0.2.7");
        link.advancedPublicPortToUse = 7100;
        ASSERT_TRUE(a.awaitBeacon(15));
        {
          DtAssistantConnectionStruct bad = link;
          bad.connectionType = static_cast<DtAssistantConnectionType>(2);
          unsigned int before, r, p, after;
          double d[6];
          a.peer.getMsgStats(r, d[0], d[1], p, d[2], d[3], before, d[4], d[5]);
          CaptureNotify verbose(QORRti::DtVerbose, 3);
          a.peer.sendAssistantConnMsg(bad, DtAssistantHandshakeFin, link.connectionId, u128(7, 8));
          a.peer.getMsgStats(r, d[0], d[1], p, d[2], d[3], after, d[4], d[5]);
          EXPECT_EQ(after, before) << "nothing was sent";
          EXPECT_NE(verbose.all().find("Error in sending AssistantToAssistantConnectionMsg : bad ConnectionType\n"),
                    std::string::npos)
              << verbose.all();
        }
        for (int round = 0; round < 5; ++round) {
          a.peer.sendAssistantConnMsg(link, DtAssistantHandshakeSynAck, link.connectionId, u128(7, 8));
          a.tickFor(0.3);
        }
      },
      [&] {
        Host b(2);
        std::vector<std::unique_ptr<DtAssistantMsg>> steps;
        b.onSeen = [&](DtAssistantMsg const& msg) {
          if (msg.msgKind() == DtAssistantToAssistantConnectionMsgKind) steps.emplace_back(msg.clone(true));
        };
        b.record(DtAssistantToAssistantConnectionMsgKind);
        ASSERT_TRUE(b.tickUntil([&] { return !steps.empty(); }, 15, [&] { b.beaconTo(hostA()); }));
        b.tickFor(1.0);
        for (auto const& step : steps) {
          auto const& msg = static_cast<DtAssistantToAssistantConnectionMsg const&>(*step);
          EXPECT_EQ(msg.getHandshakeType(), DtAssistantHandshakeSynAck) << "the FIN of the bad link never left";
          EXPECT_TRUE(msg.isForeign());
          EXPECT_EQ(msg.getConnectionType(), DtAssistantUdpConnection);
          EXPECT_EQ(msg.getRemoteAddress(), addr(QorTest::theHostBAddress));
          EXPECT_EQ(msg.getPort(), static_cast<unsigned int>(thePeerPort));
          EXPECT_TRUE(msg.getConnectionId() == u128(5, 6));
          EXPECT_TRUE(msg.getAckConnectionId() == u128(7, 8));
          EXPECT_EQ(msg.getAdvancedPublicAddressToUse(), addr("192.0.2.7"));
          EXPECT_EQ(msg.getAdvancedPublicPortToUse(), 7100u);
          EXPECT_EQ(msg.sourceId(), 1);
        }
      });
}

TEST(StewardPeerLinks, ResetLinkIsClosedWithoutAListeningSocketOfItsOwn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(7012);
    inet_pton(AF_INET, "127.0.0.1", &at.sin_addr);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    Host a(1);
    ASSERT_EQ(a.peer.tcpServerCount(), 0u);
    DtAssistantConnectionStruct link;
    link.publicAddress = addr("127.0.0.1");
    link.port = 7012;
    link.connectionType = DtAssistantTcpConnection;
    link.connectionId = u128(0, 1);
    a.peer.sendAssistantConnMsg(link, DtAssistantHandshakeSyn, link.connectionId, QORRti::DtU128());
    int other = -1;
    ASSERT_TRUE(a.tickUntil(
        [&] {
          if (other < 0) {
            ::fcntl(listener, F_SETFL, O_NONBLOCK);
            other = ::accept(listener, nullptr, nullptr);
          }
          return other >= 0;
        },
        5));
    ::fcntl(other, F_SETFL, O_NONBLOCK);
    std::size_t bytes = 0;
    auto drain = [&] {
      char buf[512];
      ssize_t n;
      while ((n = ::read(other, buf, sizeof buf)) > 0) bytes += static_cast<std::size_t>(n);
      return n == 0;  // the end of the stream
    };
    ASSERT_TRUE(a.tickUntil([&] { return !drain() && bytes > 0; }, 5)) << "the SYN arrives";
    std::size_t syn = bytes;
    // The handshake stops there: the application resets the link.
    a.peer.sendAssistantConnMsg(link, DtAssistantHandshakeRst, link.connectionId, QORRti::DtU128());
    EXPECT_TRUE(a.tickUntil([&] { return drain(); }, 4)) << "the socket was never closed";
    EXPECT_GT(bytes, syn) << "the RST went out first";
    EXPECT_EQ(a.peer.pendingTcpSocketCount(), 0u);
    ::close(other);
    ::close(listener);
  });
}

// What host A asks of host B's components, and whether it is a command that stops, removes or starts something.
struct RemoteCase {
  char const* name;
  DtAssistantMsgKind kind;
  int detail;  // 28: 1 a request, 0 RID text; 25: the command type; else -1
  bool command;
  std::function<void(DtStewardPeer&, DtAssistantInfo const&)> send;
};

std::vector<RemoteCase> remoteCases() {
  auto made = [](DtAssistantMsgKind kind) {
    return [kind](DtStewardPeer& peer, DtAssistantInfo const& b) {
      std::unique_ptr<DtAssistantMsg> msg(peer.msgFactory()->create(kind, nullptr));
      ASSERT_TRUE(msg);
      msg->setCompId(3);
      peer.sendMsgToAssistant(b, *msg);
    };
  };
  auto command = [](unsigned char type) {
    return [type](DtStewardPeer& peer, DtAssistantInfo const& b) {
      DtAssistantCommandMsg msg(type, "", 3, 1, 2);
      msg.setCompId(3);
      peer.sendMsgToAssistant(b, msg);
    };
  };
  return {
      {"exit", DtAssistantExitMsgKind, -1, true,
       [](DtStewardPeer& p, DtAssistantInfo const& b) { p.sendDorazadExitMsg(b, 3); }},
      {"shutdown", DtAssistantShutdownMsgKind, -1, true, made(DtAssistantShutdownMsgKind)},
      {"resign a federate", DtAssistantDeleteFederateMsgKind, -1, true,
       [](DtStewardPeer& p, DtAssistantInfo const& b) { p.sendFederateResignMsg(b, 3, 1, 2); }},
      {"destroy a federation", DtAssistantDeleteFederationMsgKind, -1, true,
       [](DtStewardPeer& p, DtAssistantInfo const& b) { p.sendFederationDestroyMsg(b, 3, 1); }},
      {"kill a component", DtAssistantCommandMsgKind, DtAssistantCommandMsg::DtKillComponent, true,
       command(DtAssistantCommandMsg::DtKillComponent)},
      {"delete a federate", DtAssistantCommandMsgKind, DtAssistantCommandMsg::DtDeleteFederate, true,
       command(DtAssistantCommandMsg::DtDeleteFederate)},
      {"connect to a forwarder", DtAssistantForwarderConnectMsgKind, -1, true,
       [](DtStewardPeer& p, DtAssistantInfo const& b) {
         p.sendForwarderConnectMsg(3, "relay", addr("10.254.9.1"), 5000, b);
       }},
      {"RID request", DtAssistantRidParamsMsgKind, 1, true,
       [](DtStewardPeer& p, DtAssistantInfo const& b) { p.sendRidParamsRequestMsg(b, 3); }},
      {"start a dorazad", DtAssistantStartDorazadMsgKind, -1, true, made(DtAssistantStartDorazadMsgKind)},
      {"start a hubrelay", DtAssistantStartHubrelayMsgKind, -1, true, made(DtAssistantStartHubrelayMsgKind)},
      {"list the components", DtAssistantCommandMsgKind, DtAssistantCommandMsg::DtListAllComponents, false,
       command(DtAssistantCommandMsg::DtListAllComponents)},
      {"RID text", DtAssistantRidParamsMsgKind, 0, false,
       [](DtStewardPeer& peer, DtAssistantInfo const& b) {
         DtAssistantRidParamsMsg msg;
         msg.setIsRequest(false);
         msg.setRidParams("(setqq RTI_tcpPort 4000)");
         msg.setCompId(3);
         peer.sendMsgToAssistant(b, msg);
       }},
      {"log request", DtAssistantLogRequestMsgKind, -1, false,
       [](DtStewardPeer& p, DtAssistantInfo const& b) { p.sendLogRequestMsg(b, 3, 1000); }},
  };
}

int detailOf(DtAssistantMsg const& msg) {
  if (auto const* rid = dynamic_cast<DtAssistantRidParamsMsg const*>(&msg)) return rid->isRequest() ? 1 : 0;
  if (auto const* command = dynamic_cast<DtAssistantCommandMsg const*>(&msg)) return command->commandType();
  return -1;
}

// Commands from another assistant reach this assistant's handlers only when its own settings accept remote
// commands; otherwise each is refused with a warning. Requests that change nothing always pass.
TEST(StewardPeerRemoteCommands, RefusedUnlessThisAssistantAcceptsThem) {
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "remote commands accepted" : "remote commands not accepted");
    QOR_RUN_ON_TWO_HOSTS(
        [&] {
          Host a(1);
          DtAssistantInfo b = hostB();
          ASSERT_TRUE(a.awaitBeacon(15));
          // Three rounds: datagrams on the link are not acknowledged.
          for (int round = 0; round < 3; ++round) {
            for (RemoteCase const& c : remoteCases()) c.send(a.peer, b);
            a.tickFor(0.2);
          }
        },
        [&] {
          Host b(2);
          b.peer.setAcceptRemoteCommands(accept);
          std::vector<std::pair<DtAssistantMsgKind, int>> delivered;
          std::set<DtAssistantMsgKind> kinds;
          for (RemoteCase const& c : remoteCases()) kinds.insert(c.kind);
          for (DtAssistantMsgKind kind : kinds) {
            b.peer.addMsgCallback(
                kind,
                [](DtAssistantMsg const& msg, void* data) {
                  static_cast<std::vector<std::pair<DtAssistantMsgKind, int>>*>(data)->emplace_back(msg.msgKind(),
                                                                                                    detailOf(msg));
                },
                &delivered);
          }
          CaptureNotify warn(QORRti::DtWarn, 2);
          auto logRequests = [&] {
            int n = 0;
            for (auto const& d : delivered) n += d.first == DtAssistantLogRequestMsgKind ? 1 : 0;
            return n;
          };
          ASSERT_TRUE(b.tickUntil([&] { return logRequests() >= 2; }, 15, [&] { b.beaconTo(hostA()); }));
          b.tickFor(0.5);
          for (RemoteCase const& c : remoteCases()) {
            SCOPED_TRACE(c.name);
            int n = 0;
            for (auto const& d : delivered) n += d.first == c.kind && d.second == c.detail ? 1 : 0;
            if (c.command && !accept) {
              EXPECT_EQ(n, 0);
              EXPECT_NE(warn.all().find(std::string("refused ") + DtAssistantMsg::kindToString(c.kind)),
                        std::string::npos);
            } else {
              EXPECT_GT(n, 0);
            }
          }
          if (accept) {
            EXPECT_EQ(warn.all().find("does not accept remote commands"), std::string::npos);
          }
        });
  }
}

// The bytes of a query from host A as its peer would send it, with the sequence number given.
std::vector<char> queryBytes(unsigned int sequence, QORRti::DtInetAddr const& source) {
  DtAssistantDfltMsgFactory factory;
  std::unique_ptr<DtAssistantMsg> msg(factory.create(DtAssistantQueryMsgKind, nullptr));
  msg->setSourceAddr(source);
  msg->setSourceId(1);
  msg->setSourceHost("hostA");
  msg->setSequence(sequence);
  char const* bytes = reinterpret_cast<char const*>(msg->netRep());
  return std::vector<char>(bytes, bytes + msg->length());
}

struct BadDatagram {
  char const* name;
  std::function<void(std::vector<char>&)> spoil;
};

// Datagrams that are too short, of another protocol version, of a size their header denies, of a kind without a
// class, or from a sender of the other address family are dropped; each ends that socket's reading for the pass,
// and the good message after it is read at the next pass.
TEST(StewardPeerReceive, BadDatagramsAreDroppedAndTheQueueGoesOn) {
  std::vector<BadDatagram> const bad = {
      {"shorter than the header", [](std::vector<char>& b) { b.resize(10); }},
      {"protocol version 20", [](std::vector<char>& b) { b[11] = 20; }},
      {"size field one more than the bytes", [](std::vector<char>& b) { b[3] = static_cast<char>(b[3] + 1); }},
      {"kind without a class", [](std::vector<char>& b) { b[8] = 10; }},
      {"sender of the other family", [](std::vector<char>& b) { b = queryBytes(0, addr("fe80::1")); }},
  };
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        int s = ::socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(s, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(thePeerPort);
        inet_pton(AF_INET, QorTest::theHostBAddress, &to.sin_addr);
        auto send = [&](std::vector<char> const& bytes) {
          ::sendto(s, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        };
        {
          Host a(1);
          ASSERT_TRUE(a.awaitBeacon(15));
        }
        unsigned int sequence = 100;
        for (BadDatagram const& d : bad) {
          std::vector<char> spoilt = queryBytes(1, addr(QorTest::theHostAAddress));
          d.spoil(spoilt);
          send(spoilt);
          send(queryBytes(sequence++, addr(QorTest::theHostAAddress)));
        }
        ::close(s);
      },
      [&] {
        Host b(2);
        b.record(DtAssistantQueryMsgKind);
        CaptureNotify info(QORRti::DtInfo, 2);
        ASSERT_TRUE(b.tickUntil([&] { return b.seen.size() >= bad.size(); }, 15, [&] { b.beaconTo(hostA()); }));
        b.tickFor(0.3);
        ASSERT_EQ(b.seen.size(), bad.size()) << "only the good queries";
        EXPECT_EQ(info.text().find("size mismatch"), std::string::npos) << "the peer drops it without a line";
        for (std::size_t i = 0; i < b.seen.size(); ++i) EXPECT_EQ(b.seen[i].sequence, 100 + i);
        unsigned int received, processed, sent;
        double r1, r2, p1, p2, s1, s2;
        b.peer.getMsgStats(received, r1, r2, processed, p1, p2, sent, s1, s2);
        EXPECT_EQ(received, bad.size()) << "a dropped datagram is not a received message";
        EXPECT_EQ(processed, bad.size());
      });
}

// Host B announces the dorazad it runs; host A, which has its own connection to a dorazad on host B with the same
// TCP port, learns from its store that the announced one conflicts with it, and why.
TEST(StewardPeerHosts, AnnouncedDorazadConflictsWithAConnectionOfTheOtherHost) {
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        DtRtiConnectionAndConfiguration store;
        DtRtiAssociatedConnectionData mine;
        mine.setName("mine");
        mine.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionActive);
        store.addConnection({DtRtiConnectionInfo("hostB", QORRti::DtInetAddr(), addr(QorTest::theHostBAddress), 4001,
                                                 addr("229.7.7.8"), 4100, QORRti::DtInetAddr(), 6000),
                             mine});
        std::vector<QORRti::DtString> reasons;
        std::vector<AnnouncedEntry> announced;
        a.onSeen = [&](DtAssistantMsg const& msg) {
          auto const& info = static_cast<DtAssistantInfoMsg const&>(msg);
          DtRtiConnectionAndConfiguration heard;
          info.getDorazadsAndForwarders(heard, a.peer.currentNetworkInterfaceAddr(), false);
          for (AnnouncedEntry const& e : entriesOf(heard)) announced.push_back(e);
          for (auto const& connection : heard.connections()) {
            QORRti::DtString reason;
            if (store.willConflict(connection.first, reason)) reasons.push_back(reason);
          }
        };
        a.record(DtAssistantInfoMsgKind);
        ASSERT_TRUE(a.tickUntil([&] { return !reasons.empty(); }, 15, [&] { a.beaconTo(hostB()); }));
        EXPECT_EQ(std::string(reasons.front().c_str()),
                  "Conflicts with the connection \"mine\" because the dorazad or Hubrelay is\nconfigured to run on "
                  "the same host with the same TCP port.");
        for (auto const& each : announced) EXPECT_EQ(each.name, QORRti::DtString("relay")) << "only its own dorazad";
        AnnouncedEntry const& e = announced.front();
        EXPECT_EQ(e.name, QORRti::DtString("relay"));
        EXPECT_EQ(e.hostName, QORRti::DtString("hostB"));
        EXPECT_EQ(e.dorazadCompId, 4);
        EXPECT_EQ(e.flags & DtAssistantInfoMsg::theDorazadFlag, DtAssistantInfoMsg::theDorazadFlag);
        EXPECT_EQ(e.flags & DtAssistantInfoMsg::theForwarderFlag, 0u) << "that forwarder does not run on host B";
        EXPECT_TRUE(e.fullCompliance);
        // Host B announces until it has heard this host for a second.
        a.tickUntil([] { return false; }, 1.5, [&] { a.beaconTo(hostB()); });
      },
      [&] {
        Host b(2);
        DtRtiConnectionAndConfiguration store;
        DtRtiConnectionInfo relay("hostB", QORRti::DtInetAddr(), addr(QorTest::theHostBAddress), 4001,
                                  addr("229.7.7.7"), 4000, QORRti::DtInetAddr(), 5000);
        DtRtiAssociatedConnectionData data;
        data.setName("relay");
        data.setOwnerHost("hostB");
        data.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionActive);
        data.setDorazadsAssistant(Host::other(2, QorTest::theHostBAddress, QorTest::theHostBAddress));
        data.setDorazadCompId(4);
        data.setForwarderCompId(9);
        // A connection whose dorazad runs elsewhere is not this assistant's to announce.
        DtRtiConnectionInfo elsewhere("hostC", QORRti::DtInetAddr(), addr("10.254.9.3"), 4002, addr("229.7.7.9"), 4000,
                                      QORRti::DtInetAddr(), 5000);
        DtRtiConnectionConfigurationInfo full(true);
        full.setRidConfigurationName("full");
        store.addConnection({relay, data});
        store.addConnection({elsewhere, DtRtiAssociatedConnectionData()});
        store.addConfiguration({full, DtRtiAssociatedConfigurationData()});
        store.setConnectionConfigMapping(relay, full);
        store.setConnectionConfigMapping(elsewhere, full);
        b.record(DtAssistantQueryMsgKind);
        double next = 0, heard = 0;
        // Announces until host A has been heard for a second.
        ASSERT_TRUE(b.tickUntil([&] { return heard != 0 && seconds() > heard + 1.0; }, 15,
                                [&] {
                                  if (heard == 0 && b.count(DtAssistantQueryMsgKind) > 0) heard = seconds();
                                  if (seconds() > next) {
                                    b.peer.sendInfoMsg(store, 60, false, false);
                                    next = seconds() + 0.2;
                                  }
                                }));
      });
}

// Names the announcements' ";"-separated lists cannot carry: host B announces its dorazads, one named with a ';'
// (a name a user may give a connection), in its Info and lightweight Info messages. Host A still hears every
// connection, each with its own name; only the name that holds the ';' arrives unset.
TEST(StewardPeerHosts, AConnectionNameWithASemicolonLeavesTheOtherAnnouncementsWhole) {
  struct Case {
    char const* name;
    char const* owner;
    char const* heardName;
    char const* heardOwner;
  };
  Case const cases[] = {
      {"lab;1", "hostB", "", "hostB"}, {"relay", "own;er", "relay", ""}, {"plain", "hostB", "plain", "hostB"}};
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        std::map<unsigned short, std::pair<std::string, std::string>> info, lightweight;
        a.onSeen = [&](DtAssistantMsg const& msg) {
          if (auto const* m = dynamic_cast<DtAssistantInfoMsg const*>(&msg)) {
            DtRtiConnectionAndConfiguration entries;
            m->getDorazadsAndForwarders(entries, QORRti::DtInetAddr(), true);
            for (auto const& [c, d] : entries.connections())
              info[static_cast<unsigned short>(c.tcpPort())] = {d.name(false).c_str(), d.ownerHost().c_str()};
          } else if (auto const* l = dynamic_cast<DtAssistantLightweightInfoMsg const*>(&msg)) {
            DtRtiConnectionAndConfiguration conns;
            l->getLightweightConns(conns, QORRti::DtInetAddr());
            for (auto const& [c, d] : conns.connections())
              lightweight[static_cast<unsigned short>(c.udpPort())] = {d.name(false).c_str(), d.ownerHost().c_str()};
          }
        };
        a.record(DtAssistantInfoMsgKind);
        a.record(DtAssistantLightweightInfoMsgKind);
        std::size_t const n = sizeof cases / sizeof cases[0];
        EXPECT_TRUE(
            a.tickUntil([&] { return info.size() == n && lightweight.size() == n; }, 15, [&] { a.beaconTo(hostB()); }))
            << info.size() << " Info entries and " << lightweight.size() << " lightweight ones heard";
        for (std::size_t i = 0; i < n; ++i) {
          auto const port = static_cast<unsigned short>(4101 + i);
          EXPECT_EQ(info[port].first, cases[i].heardName) << cases[i].name;
          EXPECT_EQ(info[port].second, cases[i].heardOwner) << cases[i].owner;
          EXPECT_EQ(lightweight[port].first, cases[i].heardName) << cases[i].name;
          EXPECT_EQ(lightweight[port].second, cases[i].heardOwner) << cases[i].owner;
        }
        a.tickUntil([] { return false; }, 1.5, [&] { a.beaconTo(hostB()); });
      },
      [&] {
        Host b(2);
        DtRtiConnectionAndConfiguration dorazads, federations;
        DtRtiConnectionConfigurationInfo plain(false);
        dorazads.addConfiguration({plain, DtRtiAssociatedConfigurationData()});
        federations.addConfiguration({plain, DtRtiAssociatedConfigurationData()});
        int i = 0;
        for (Case const& c : cases) {
          DtRtiAssociatedConnectionData data;
          data.setName(c.name);
          data.setOwnerHost(c.owner);
          data.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionActive);
          data.setDorazadsAssistant(Host::other(2, QorTest::theHostBAddress, QorTest::theHostBAddress));
          data.setDorazadCompId(4 + i);
          DtRtiConnectionInfo dorazad("hostB", QORRti::DtInetAddr(), addr(QorTest::theHostBAddress), 4101 + i,
                                      addr("229.7.7.7"), 4000, QORRti::DtInetAddr(), 5000);
          dorazads.addConnection({dorazad, data});
          dorazads.setConnectionConfigMapping(dorazad, plain);
          // A lightweight connection: no dorazad, a federate of this host on it, on host B's interface.
          DtRtiAssociatedConnectionData local;
          local.setName(c.name);
          local.setOwnerHost(c.owner);
          local.addLocalFederate(1);
          DtRtiConnectionInfo lw(QORRti::DtInetAddr(), addr("229.8.8.8"), 4101 + i, addr(QorTest::theHostBAddress));
          federations.addConnection({lw, local});
          federations.setConnectionConfigMapping(lw, plain);
          ++i;
        }
        b.record(DtAssistantQueryMsgKind);
        double next = 0, heard = 0;
        ASSERT_TRUE(b.tickUntil([&] { return heard != 0 && seconds() > heard + 1.0; }, 15,
                                [&] {
                                  if (heard == 0 && b.count(DtAssistantQueryMsgKind) > 0) heard = seconds();
                                  if (seconds() > next) {
                                    b.peer.sendInfoMsg(dorazads, 60, false, false);
                                    b.peer.sendLightweightInfoMsg(federations, 60);
                                    next = seconds() + 0.2;
                                  }
                                }));
      });
}

// What the send operations put into their messages and where they go, as the other host receives them: a
// statistics update for two observers behind one interface travels once; the attribute and parameter name updates
// carry their handle types; a start request carries the connection's name and RID text. A start request whose port
// its field cannot hold is not sent, and said so; an observation interval past 16 bits goes as 65535, with a
// warning (issue 35: neither is ever sent as its low 16 bits).
TEST(StewardPeerHosts, SendOperationsFillAndRouteTheirMessages) {
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Host a(1);
        DtAssistantInfo b = hostB();
        DtAssistantInfo alsoB = Host::other(3, QorTest::theHostBAddress, QorTest::theHostAAddress);
        DtRtiConnectionInfo relay("hostB", QORRti::DtInetAddr(), addr(QorTest::theHostBAddress), 4001,
                                  addr("229.7.7.7"), 4000, QORRti::DtInetAddr(), 5000);
        DtRtiAssociatedConnectionData data;
        data.setName("relay");
        DtRtiConnectionConfigurationInfo configuration(true);
        configuration.setRidLisp("(setqq RTI_tcpPort 4001)");
        DtRtiConnectionInfo wideRelay("hostB", QORRti::DtInetAddr(), addr(QorTest::theHostBAddress), 70000,
                                      addr("229.7.7.7"), 4000, QORRti::DtInetAddr(), 5000);
        DtRtiAssociatedConnectionData wideData;
        wideData.setName("wide");
        // A query for a TCP-linked assistant is not sent at all.
        DtAssistantConnectionStruct tcp;
        tcp.publicAddress = addr(QorTest::theHostBAddress);
        tcp.connectionType = DtAssistantTcpConnection;
        ASSERT_TRUE(a.awaitBeacon(15));
        unsigned int before, r, p, after;
        double d[6];
        a.peer.getMsgStats(r, d[0], d[1], p, d[2], d[3], before, d[4], d[5]);
        a.peer.sendForeignQueryMsg(tcp);
        a.peer.getMsgStats(r, d[0], d[1], p, d[2], d[3], after, d[4], d[5]);
        EXPECT_EQ(after, before);
        // Handles given as int go as their 32 bits, a negative one too.
        EXPECT_NO_THROW(
            EXPECT_TRUE(a.peer.sendLatencyTestRequestMsg(b, 3, -2, -1, true, false, false, false, 100, 10, 8)));
        DtAssistantNetStatsObserveRspMsg update;
        update.setObservationType(AssistantFederateObservation);
        update.setObserve(true);
        for (int round = 0; round < 3; ++round) {
          a.peer.forwardNetStatsUpdate(update, {b, alsoB});
          a.peer.sendNetStatsAttrStringUpdate(b, 3, {1}, {2}, {"x"}, {1}, {1});
          a.peer.sendNetStatsParamStringUpdate(b, 3, {1}, {2}, {"y"}, {1}, {1});
          a.peer.sendStartDorazadMsg({relay, data}, configuration, b);
          {
            CaptureNotify warn(QORRti::DtWarn, 1);
            a.peer.sendStartDorazadMsg({wideRelay, wideData}, configuration, b);
            EXPECT_NE(warn.text().find(" not sent: Value too wide for assistant message field TcpPort"),
                      std::string::npos)
                << warn.text();
          }
          {
            CaptureNotify warn(QORRti::DtWarn, 1);
            a.peer.sendNetStatsObservationRequestMsg(b, AssistantFederateObservation, 6, true, 70000);
            EXPECT_NE(warn.text().find("interval of 70000 seconds does not fit its 16-bit field; sent as 65535"),
                      std::string::npos)
                << warn.text();
          }
          // With a component id the trailer carries it; without one (-1) it names no component.
          a.peer.sendObserveFederationsMsg(relay, true, b, 7);
          a.peer.sendObserveFederationsMsg(relay, false, b, -1);
          a.peer.sendFederationStateMsg({relay, data}, DtAssistantFederationInfo("Bare", 5), false);
          a.tickFor(0.3);
        }
      },
      [&] {
        Host b(2);
        b.peer.setAcceptRemoteCommands(true);
        std::vector<std::vector<int>> handleTypes;
        std::vector<std::pair<std::string, std::string>> starts;
        std::vector<unsigned int> moduleSizes;
        std::vector<unsigned int> intervals;
        b.onSeen = [&](DtAssistantMsg const& msg) {
          if (auto const* observe = dynamic_cast<DtAssistantNetStatsObserveReqMsg const*>(&msg))
            intervals.push_back(observe->getInterval());
          if (auto const* names = dynamic_cast<DtAssistantNetStatsAttrParamStringUpdateMsg const*>(&msg)) {
            handleTypes.push_back(
                {names->getObjInterHandleType(), names->getAttrParamHandleType(), names->getParentHandleType()});
          } else if (auto const* start = dynamic_cast<DtAssistantStartDorazadMsg const*>(&msg)) {
            starts.emplace_back(start->connectionName().c_str(), start->ridLisp().c_str());
          } else if (auto const* state = dynamic_cast<DtAssistantFederationStateMsg const*>(&msg)) {
            moduleSizes.push_back(state->fomModulesSize());
          }
        };
        b.record(DtAssistantNetStatsObserveRspMsgKind);
        b.record(DtAssistantNetStatsAttrParamStringUpdateMsgKind);
        b.record(DtAssistantStartDorazadMsgKind);
        b.record(DtAssistantQueryMsgKind);
        b.record(DtAssistantStateObserveMsgKind);
        b.record(DtAssistantFederationStateMsgKind);
        b.record(DtAssistantNetStatsObserveReqMsgKind);
        ASSERT_TRUE(b.tickUntil([&] { return !starts.empty(); }, 15, [&] { b.beaconTo(hostA()); }));
        b.tickFor(1.0);
        int updates = b.count(DtAssistantNetStatsObserveRspMsgKind);
        EXPECT_GE(updates, 1);
        EXPECT_LE(updates, 3) << "one update per round, though two observers sit behind the interface";
        ASSERT_FALSE(handleTypes.empty());
        for (auto const& types : handleTypes)
          EXPECT_TRUE((types == std::vector<int>{0, 3, 0}) || (types == std::vector<int>{1, 4, 1}));
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts.front().first, "relay");
        EXPECT_EQ(starts.front().second, "(setqq RTI_tcpPort 4001)");
        for (auto const& start : starts) EXPECT_NE(start.first, "wide") << "the refused start request never left";
        ASSERT_FALSE(intervals.empty());
        for (unsigned int interval : intervals) EXPECT_EQ(interval, 65535u);
        // The query for the TCP-linked assistant was never sent.
        EXPECT_EQ(b.count(DtAssistantQueryMsgKind), 0);
        EXPECT_GE(b.count(DtAssistantStateObserveMsgKind), 1);
        std::set<int> observeIds;
        for (Seen const& seen : b.seen)
          if (seen.kind == DtAssistantStateObserveMsgKind) observeIds.insert(seen.compId);
        EXPECT_EQ(observeIds, (std::set<int>{0, 7})) << "7 as given; an unset component id reads 0";
        // A relayed federation state always carries its FOM modules text: without modules, a lone NUL.
        ASSERT_FALSE(moduleSizes.empty());
        for (unsigned int size : moduleSizes) EXPECT_EQ(size, 1u);
      });
}

// On a host with loopback alone the peer has neither UDP nor listening sockets; a tick reads nothing.
TEST(StewardPeerHost, LoopbackOnlyHostHasNoPeerSockets) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Host a(1);
    EXPECT_EQ(a.peer.udpSocketCount(), 0u);
    EXPECT_EQ(a.peer.tcpServerCount(), 0u);
    EXPECT_FALSE(a.peer.tick(0.2));
    EXPECT_EQ(a.peer.maxMsgSize(), DtStewardPeer::theMaxUdpMsgSize);
    EXPECT_EQ(a.peer.ipv4Address(), QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4))
        << "no IPv4 socket, so no group in use";
  });
}

// An interface that comes up after start-up gets its socket at the next rescan (within 5 s), which calls the
// interface-found callbacks still registered; an interface that goes away keeps its socket.
TEST(StewardPeerHost, AnInterfaceThatComesUpLaterGetsItsSocketAndCallsTheFoundCallbacks) {
  QOR_RUN_IN_PRIVATE_NETNS({
    CaptureNotify info(QORRti::DtInfo, 3);
    Host a(1);
    std::vector<int> calls;
    auto found = [](void* data) { static_cast<std::vector<int>*>(data)->push_back(1); };
    auto alsoFound = [](void* data) { static_cast<std::vector<int>*>(data)->push_back(2); };
    a.peer.addInterfaceFoundCallback(found, &calls);
    a.peer.addInterfaceFoundCallback(alsoFound, &calls);
    a.peer.addInterfaceFoundCallback(found, &calls);
    a.peer.removeInterfaceFoundCallback(found, &calls);       // the first of the two equal ones only
    a.peer.removeInterfaceFoundCallback(alsoFound, nullptr);  // other user data: nothing
    a.tickFor(0.3);
    EXPECT_EQ(a.peer.udpSocketCount(), 0u);
    EXPECT_TRUE(calls.empty()) << "a rescan that opens nothing calls nobody";
    std::string const why = QorTest::detail::addVethPair();
    ASSERT_EQ(why, "");
    double const up = seconds();
    ASSERT_TRUE(a.tickUntil([&] { return !calls.empty(); }, 15));
    EXPECT_LT(seconds() - up, 7.0) << "the rescan comes every 5 s";
    std::size_t const opened = a.peer.udpSocketCount();
    EXPECT_GE(opened, 2u) << "both IPv4 addresses, and the IPv6 link-local ones where the kernel gave them";
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls, (std::vector<int>{2, 1})) << "once each, in registration order";
    EXPECT_EQ(a.peer.ipv4Address(), addr(theGroup));
    for (char const* address : {"10.254.0.1", "10.254.1.1"})
      EXPECT_NE(info.text().find(std::string("Opened peer socket on interface ") + address + "\n"), std::string::npos)
          << address;
    ASSERT_EQ(QorTest::detail::runProgram({"ip", "link", "del", "qortest0"}), "");
    a.tickFor(6);
    EXPECT_GE(a.peer.udpSocketCount(), opened) << "a socket is never closed by a later scan";
  });
}

// While the peer ignores all peer communication it neither sends (nor counts) nor reads; afterwards it reads its own
// multicast, which came back on its other interface's socket meanwhile: counted as received, not processed.
TEST(StewardPeerHost, IgnoringAllPeerCommunicationSendsAndReadsNothing) {
  QOR_RUN_IN_PRIVATE_NETNS_WITH_VETH({
    Host a(1);
    ASSERT_GE(a.peer.udpSocketCount(), 2u);
    EXPECT_EQ(a.peer.ipv4Address(), addr(theGroup));
    a.record(DtAssistantQueryMsgKind);
    auto stats = [&](unsigned int& received, unsigned int& processed, unsigned int& sent) {
      double d[6];
      a.peer.getMsgStats(received, d[0], d[1], processed, d[2], d[3], sent, d[4], d[5]);
    };
    unsigned int received, processed, sent;
    a.peer.setIgnoreAllPeerCommunication(true);
    EXPECT_TRUE(a.peer.isIgnoreAllPeerCommunication());
    for (int i = 0; i < 3; ++i) a.peer.sendQueryMsg();
    a.tickFor(0.5);
    stats(received, processed, sent);
    EXPECT_EQ(sent, 0u);
    EXPECT_EQ(received, 0u);
    // A query goes out; while ignoring, the peer does not read it back.
    a.peer.setIgnoreAllPeerCommunication(false);
    a.peer.sendQueryMsg();
    a.peer.setIgnoreAllPeerCommunication(true);
    a.tickFor(0.5);
    stats(received, processed, sent);
    EXPECT_EQ(received, 0u);
    a.peer.setIgnoreAllPeerCommunication(false);
    ASSERT_TRUE(a.tickUntil(
        [&] {
          stats(received, processed, sent);
          return received > 0;
        },
        5));
    EXPECT_EQ(sent, a.peer.udpSocketCount());
    EXPECT_EQ(processed, 0u);
    EXPECT_TRUE(a.seen.empty()) << "its own messages";
  });
}

}  // namespace

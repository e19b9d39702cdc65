#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "captureNotify.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "inOutForwarderPort.h"
#include "privateNetns.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

using QorTest::expectRan;
using QorTest::nodeParams;
using QorTest::tickAll;

std::vector<unsigned char> ping(unsigned target) {
  DtForwarderPingMsg m;
  m.setDestination(target);
  m.setPingStatus(0);
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

}  // namespace

// Three forwarders joined in a line by one routes file: B is declared first but ids follow names.
TEST(ForwarderNetwork, RoutesFileChainRelaysPingsAndBecomesReadyTogether) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdnet");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25002)\n"
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25001)\n"
                                  "(RTI_addForwarder \"C\" \"127.0.0.1\" 25003)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n"
                                  "(RTI_addForwarderConnection \"B\" \"C\")\n"
                                  "(RTI_addForwarderRoute \"B\" \"A\" \"C\")\n"
                                  "(RTI_addForwarderRoute \"B\" \"C\" \"A\")\n");
    auto pa = nodeParams(routes, 24001, 25001), pb = nodeParams(routes, 24002, 25002),
         pc = nodeParams(routes, 24003, 25003);
    DtForwarderStack a(pa.get(), false);
    tickAll({&a}, 100);
    EXPECT_FALSE(a.isReady());  // B is needed and not there yet
    DtForwarderStack b(pb.get(), false);
    DtForwarderStack c(pc.get(), false);
    EXPECT_EQ(a.localNodeId(), 1u);
    EXPECT_EQ(b.localNodeId(), 2u);
    EXPECT_EQ(c.localNodeId(), 3u);
    std::vector<DtForwarderStack*> all{&a, &b, &c};
    for (int i = 0; i < 200 && !(a.isReady() && b.isReady() && c.isReady()); ++i) tickAll(all, 10);
    ASSERT_TRUE(a.isReady() && b.isReady() && c.isReady());
    // One link per pair, the one the higher id initiated.
    ASSERT_EQ(a.inOutPort()->connections().size(), 1u);
    ASSERT_EQ(b.inOutPort()->connections().size(), 2u);
    EXPECT_FALSE(a.inOutPort()->initiatedByUs(b.inOutPort()->listeningAddress()));
    EXPECT_TRUE(b.inOutPort()->initiatedByUs(a.inOutPort()->listeningAddress()));
    EXPECT_TRUE(c.inOutPort()->initiatedByUs(b.inOutPort()->listeningAddress()));

    std::unique_ptr<RawRtiClient> first, third;
    std::thread connector([&] {
      first = std::make_unique<RawRtiClient>(24001);
      third = std::make_unique<RawRtiClient>(24003);
    });
    tickAll(all, 300);
    connector.join();
    std::vector<unsigned char> got, answerHere, answerNone;
    // What a forwarder sends toward, and takes from, its neighbours is traced at the debug level, with the
    // neighbour's listening address as the sender.
    auto trace = std::make_unique<CaptureNotify>(
        std::initializer_list<QORRti::DtOutputStream*>{&QORRti::DtVerbose, &QORRti::DtDebug}, 4);
    std::atomic<bool> traced{false};
    std::thread client([&] {
      first->readKind(DtConnectMsgKind);
      third->readKind(DtConnectMsgKind);
      DtAliveMsg alive;
      first->send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
      got = third->readKind(DtAliveMsgKind, 3000);
      traced = true;
      first->send(ping(3));
      answerHere = first->readKind(DtForwarderPingMsgKind, 3000);
      first->send(ping(9));
      answerNone = first->readKind(DtForwarderPingMsgKind, 3000);
    });
    for (int i = 0; i < 600 && !traced; ++i) tickAll(all, 10);
    EXPECT_TRUE(trace->contains("DtInOutForwarderPort::getNextMsg\nSender: 127.0.0.1:25002 Socket: 127.0.0.1:"))
        << trace->text();
    EXPECT_TRUE(trace->contains("Kind: AliveMsgKind(")) << trace->text();
    EXPECT_TRUE(trace->contains(": Sending message of kind: AliveMsgKind with size: ")) << trace->text();
    trace.reset();
    for (int i = 0; i < 600 && answerNone.empty(); ++i) tickAll(all, 10);
    client.join();
    EXPECT_FALSE(got.empty());
    ASSERT_GE(answerHere.size(), 30u);
    EXPECT_EQ(RawRtiClient::u32At(answerHere, 24), 3u);
    EXPECT_EQ((answerHere[28] << 8) | answerHere[29], 1);  // PingResponseSuccess
    ASSERT_GE(answerNone.size(), 30u);
    EXPECT_EQ((answerNone[28] << 8) | answerNone[29], 2);  // PingResponseNotFound

    // A federate cannot stop its forwarder, nor, through it, the others.
    DtDorAzadShutdownForwarderMsg stop;
    first->send(std::vector<unsigned char>(stop.bytes(), stop.bytes() + stop.length()));
    int stopped = 0;
    for (int i = 0; i < 50; ++i) {
      for (auto* n : all) stopped += n->tick(0.0) == -1 ? 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(stopped, 0);
  }));
}

namespace {
// How many messages of the kind the client reads until nothing more comes for the given time.
int countKind(RawRtiClient& client, unsigned kind, int quietMillis) {
  int n = 0;
  for (int i = 0; i < 1000; ++i) {
    auto m = client.read(quietMillis);
    if (m.empty()) break;
    if (m.size() > 5 && m[5] == kind) ++n;
  }
  return n;
}
}  // namespace

// Manual connections that form a cycle, without routes: a message goes to the forwarders linked to the one it
// started at, once each, and no forwarder passes it on, so it does not go round. With a route, the forwarder the
// route names passes it on, once.
TEST(ForwarderNetwork, ACycleOfManualConnectionsPassesNoMessageRound) {
  struct Case {
    char const* routes;
    int port;  // the first of the forwarders' ports; their LAN ports lie 1000 below
    int atD;
  } const cases[] = {{"", 25611, 0}, {"(RTI_addForwarderRoute \"C\" \"A\" \"D\")\n", 25621, 1}};
  for (Case const& k : cases) {
    SCOPED_TRACE(k.routes);
    expectRan(QorTest::runInPrivateNetns([&k] {
      QorTest::TempDir dir("fwdnet");
      std::string nodes;
      for (int i = 0; i < 4; ++i)
        nodes += "(RTI_addForwarder \"" + std::string(1, static_cast<char>('A' + i)) + "\" \"127.0.0.1\" " +
                 std::to_string(k.port + i) + ")\n";
      nodes +=
          "(RTI_addForwarderConnection \"A\" \"B\")\n"
          "(RTI_addForwarderConnection \"B\" \"C\")\n"
          "(RTI_addForwarderConnection \"C\" \"A\")\n"
          "(RTI_addForwarderConnection \"C\" \"D\")\n";
      // D hangs off C: without a route nothing of A's reaches it; with one at C it arrives once.
      std::string routes = dir.file("routes.wix", nodes + k.routes);
      auto pa = nodeParams(routes, k.port - 1000, k.port), pb = nodeParams(routes, k.port - 999, k.port + 1),
           pc = nodeParams(routes, k.port - 998, k.port + 2), pd = nodeParams(routes, k.port - 997, k.port + 3);
      DtForwarderStack a(pa.get(), false), b(pb.get(), false), c(pc.get(), false), d(pd.get(), false);
      std::vector<DtForwarderStack*> all{&a, &b, &c, &d};
      for (int i = 0; i < 300 && !(a.isReady() && b.isReady() && c.isReady() && d.isReady()); ++i) tickAll(all, 10);
      ASSERT_TRUE(a.isReady() && b.isReady() && c.isReady() && d.isReady());
      std::unique_ptr<RawRtiClient> onA, other, onB, onC, onD;
      std::thread connector([&] {
        onA = std::make_unique<RawRtiClient>(k.port - 1000);
        other = std::make_unique<RawRtiClient>(k.port - 1000);
        onB = std::make_unique<RawRtiClient>(k.port - 999);
        onC = std::make_unique<RawRtiClient>(k.port - 998);
        onD = std::make_unique<RawRtiClient>(k.port - 997);
      });
      tickAll(all, 300);
      connector.join();
      std::atomic<bool> done{false};
      int atA = -1, atB = -1, atC = -1, atD = -1;
      std::thread clients([&] {
        for (auto* cl : {onA.get(), other.get(), onB.get(), onC.get(), onD.get()}) cl->readKind(DtConnectMsgKind);
        DtAliveMsg alive;
        onA->send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
        atB = countKind(*onB, DtAliveMsgKind, 1500);
        atC = countKind(*onC, DtAliveMsgKind, 500);
        atD = countKind(*onD, DtAliveMsgKind, 500);
        atA = countKind(*other, DtAliveMsgKind, 500);
        done = true;
      });
      for (int i = 0; i < 3000 && !done; ++i) tickAll(all, 5);
      clients.join();
      EXPECT_EQ(atB, 1) << "B's LAN hears A's message once";
      EXPECT_EQ(atC, 1) << "C's LAN hears A's message once";
      EXPECT_EQ(atD, k.atD) << "only a route at C passes it on to D";
      EXPECT_EQ(atA, 1) << "A's LAN hears it once, from A's own hub, and never back from the cycle";
      // The next hop toward a forwarder is a route's link, or the linked peer itself; a forwarder that no route or
      // link of this one leads to has none.
      auto const addressOf = [](DtForwarderStack& n) { return n.inOutPort()->listeningAddress(); };
      EXPECT_EQ(a.node()->routeMap()->nextForwarderOnRoute(addressOf(b)), addressOf(b));
      EXPECT_EQ(c.node()->routeMap()->nextForwarderOnRoute(addressOf(d)), addressOf(d));
      CaptureNotify warn(QORRti::DtWarn, 1);
      EXPECT_TRUE(b.node()->routeMap()->nextForwarderOnRoute(addressOf(d)).first.isAnyAddr());
      EXPECT_TRUE(warn.contains("Unrecognized node address 127.0.0.1:" + std::to_string(k.port + 3) +
                                " in call to nextForwarderOnRoute()."))
          << warn.text();
      if (k.atD == 1) {
        EXPECT_EQ(a.node()->routeMap()->nextForwarderOnRoute(addressOf(d)), addressOf(c));
      }
    }));
  }
}

TEST(ForwarderNetwork, LoneForwarderIsRootAndAnswersItsOwnPing) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24011, 25011);
    DtForwarderStack node(p.get(), false);
    EXPECT_EQ(node.localNodeId(), 1u);
    node.tick(0.0);
    EXPECT_TRUE(node.isReady());
    std::vector<unsigned char> answer;
    std::thread client([&] {
      RawRtiClient c(24011);
      c.readKind(DtConnectMsgKind);
      c.send(ping(1));
      answer = c.readKind(DtForwarderPingMsgKind, 3000);
    });
    for (int i = 0; i < 300 && answer.empty(); ++i) tickAll({&node}, 10);
    client.join();
    ASSERT_GE(answer.size(), 30u);
    EXPECT_EQ((answer[28] << 8) | answer[29], 1);
  }));
}

// Descriptors above 1024 (where a select set ends) are waited on and served like any other.
TEST(ForwarderNode, ServesConnectionsWithDescriptorsBeyondSelectSets) {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_max < 1200) GTEST_SKIP() << "descriptor limit " << limit.rlim_max << " too low for the test";
  rlimit raised = limit;
  raised.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &raised), 0);
  std::vector<int> fillers;
  while (fillers.size() < 1100) fillers.push_back(::open("/dev/null", O_RDONLY));
  {
    // On the host's loopback: a LAN port and a forwarder port of its own.
    auto p = nodeParams("", RawRtiClient::freeLoopbackPort(), RawRtiClient::freeLoopbackPort());
    DtForwarderStack node(p.get(), false);
    std::vector<unsigned char> got;
    std::atomic<bool> done{false};
    std::thread clients([&] {
      RawRtiClient a(static_cast<unsigned short>(p->tcpPort())), b(static_cast<unsigned short>(p->tcpPort()));
      EXPECT_GT(b.fd(), 1024);
      a.readKind(DtConnectMsgKind);
      b.readKind(DtConnectMsgKind);
      DtAliveMsg alive;
      a.send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
      got = b.readKind(DtAliveMsgKind, 3000);
      done = true;
    });
    for (int i = 0; i < 400 && !done; ++i) {
      node.tick(0.0);
      node.waitOnConnections(0.01);
    }
    clients.join();
    EXPECT_FALSE(got.empty());
  }
  for (int fd : fillers) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

// A lost link is reported and comes back when the neighbour does; the forwarder keeps running meanwhile.
TEST(ForwarderNetwork, LostLinkIsReportedAndRepaired) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdnet");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25101)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25102)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    auto pa = nodeParams(routes, 24101, 25101), pb = nodeParams(routes, 24102, 25102);
    DtForwarderStack a(pa.get(), false);
    auto b = std::make_unique<DtForwarderStack>(pb.get(), false);
    for (int i = 0; i < 200 && !(a.isReady() && b->isReady()); ++i) tickAll({&a, b.get()}, 10);
    ASSERT_TRUE(a.isReady() && b->isReady());
    {
      CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 3);
      b.reset();
      for (int i = 0; i < 100 && !a.inOutPort()->connections().empty(); ++i) tickAll({&a}, 10);
      EXPECT_TRUE(a.inOutPort()->connections().empty());
      EXPECT_TRUE(
          notes.contains("WARNING: Lost connection to : 127.0.0.1:25102. The forwarding network is incomplete."))
          << notes.text();
      // The check of the connections that found the link broken says so, and what it found.
      EXPECT_TRUE(
          notes.contains("DtInOutForwarderPort::checkConnectionStatus: Failed isConnected() 127.0.0.1:25102 "
                         "with socket state "))
          << notes.text();
      EXPECT_TRUE(notes.contains("\nDtInOutForwarderPort::checkConnectionStatus: Connection lost to 127.0.0.1:25102"))
          << notes.text();
    }
    b = std::make_unique<DtForwarderStack>(pb.get(), false);
    for (int i = 0; i < 200 && a.inOutPort()->connections().empty(); ++i) tickAll({&a, b.get()}, 10);
    EXPECT_EQ(a.inOutPort()->connections().size(), 1u);
    EXPECT_NE(a.tick(0.0), -1);
  }));
}

// The handshake across two forwarders: the first dorazad is granted through the other forwarder and becomes the
// dorazad connection on both LANs; a second dorazad on the other LAN is denied.
TEST(ForwarderNetwork, HandshakeIsDecidedAcrossForwarders) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdnet");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25201)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25202)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    auto pa = nodeParams(routes, 24201, 25201), pb = nodeParams(routes, 24202, 25202);
    DtForwarderStack a(pa.get(), false), b(pb.get(), false);
    for (int i = 0; i < 200 && !(a.isReady() && b.isReady()); ++i) tickAll({&a, &b}, 10);
    ASSERT_TRUE(a.isReady() && b.isReady());
    auto request = [](unsigned handle) {
      DtDorAzadHandshakeMsg hs;
      hs.set(handle, handle, 0, QORRti::DtString("exechost"), 1);
      return std::vector<unsigned char>(hs.bytes(), hs.bytes() + hs.length());
    };
    std::vector<unsigned char> firstVerdict, connectOnA, secondVerdict;
    std::atomic<bool> done{false};
    std::thread clients([&] {
      RawRtiClient first(24202), watcher(24201);
      unsigned h1 = RawRtiClient::u32At(first.readKind(DtConnectMsgKind), 24);
      watcher.readKind(DtConnectMsgKind);
      first.send(request(h1));
      firstVerdict = first.readKind(DtDorAzadHandshakeMsgKind, 3000);
      connectOnA = watcher.readKind(DtDorAzadConnectMsgKind, 3000);
      RawRtiClient second(24201);
      unsigned h2 = RawRtiClient::u32At(second.readKind(DtConnectMsgKind), 24);
      second.send(request(h2));
      secondVerdict = second.readKind(DtDorAzadHandshakeMsgKind, 3000);
      done = true;
    });
    for (int i = 0; i < 800 && !done; ++i) tickAll({&a, &b}, 10);
    clients.join();
    ASSERT_GE(firstVerdict.size(), 34u);
    EXPECT_EQ((firstVerdict[32] << 8) | firstVerdict[33], 1);  // granted
    EXPECT_FALSE(connectOnA.empty());                          // the grant became the dorazad connection there too
    ASSERT_GE(secondVerdict.size(), 34u);
    EXPECT_EQ((secondVerdict[32] << 8) | secondVerdict[33], 2);  // denied
  }));
}

// Without a routes file: a forwarder that names no other founds the network as root, id 1; one that joins it is
// given id 2, and traffic flows between their LANs once it has it.
TEST(ForwarderNetwork, JoiningForwarderIsGivenItsIdByTheRoot) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto pa = nodeParams("", 24301, 25301), pb = nodeParams("", 24302, 25302);
    DtForwarderStack a(pa.get(), false);
    EXPECT_EQ(a.localNodeId(), 1u);
    tickAll({&a}, 20);
    EXPECT_TRUE(a.isReady());
    DtForwarderStack b(pb.get(), false,
                       QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), 25301, QORRti::DtInetProtocolTCP));
    EXPECT_FALSE(b.isReady());
    // B is ready once it took its id; the root completes the link on B's node information that follows.
    for (int i = 0; i < 200 && !(b.isReady() && a.inOutPort()->connections().size() == 1); ++i) tickAll({&a, &b}, 10);
    ASSERT_TRUE(b.isReady());
    EXPECT_EQ(b.localNodeId(), 2u);
    EXPECT_EQ(a.inOutPort()->connections().size(), 1u);
    std::vector<unsigned char> handle, got;
    std::atomic<bool> done{false};
    std::thread clients([&] {
      RawRtiClient onA(24301), onB(24302);
      onA.readKind(DtConnectMsgKind);
      handle = onB.readKind(DtConnectMsgKind);
      DtAliveMsg alive;
      onA.send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
      got = onB.readKind(DtAliveMsgKind, 3000);
      done = true;
    });
    for (int i = 0; i < 400 && !done; ++i) tickAll({&a, &b}, 10);
    clients.join();
    ASSERT_GE(handle.size(), 28u);
    EXPECT_EQ(RawRtiClient::u32At(handle, 24), 0x20001u);  // B's LAN hands out handles under its given id
    EXPECT_FALSE(got.empty());
  }));
}

// A forwarder whose LAN holds the dorazad keeps its node id when the forwarder it links to offers it another; the
// offerer, which may hold that very id, is given a fresh one instead, so no two forwarders share an id.
TEST(ForwarderNetwork, AForwarderThatKeepsItsIdGivesTheOffererAFreshOne) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto pa = nodeParams("", 24701, 25701), pb = nodeParams("", 24702, 25702);
    DtForwarderStack a(pa.get(), false), b(pb.get(), false);
    ASSERT_EQ(a.localNodeId(), 1u);
    ASSERT_EQ(b.localNodeId(), 1u);  // two networks, each founded by its own forwarder
    std::atomic<bool> done{false}, granted{false}, answered{false};
    std::thread dorazad([&] {
      RawRtiClient exec(24702);
      unsigned id = RawRtiClient::u32At(exec.readKind(DtConnectMsgKind), 24);
      DtDorAzadHandshakeMsg hs;
      hs.set(id, id, 0, QORRti::DtString("exechost"), 1);
      exec.send(std::vector<unsigned char>(hs.bytes(), hs.bytes() + hs.length()));
      auto verdict = exec.readKind(DtDorAzadHandshakeMsgKind, 5000);
      granted = verdict.size() >= 34 && ((verdict[32] << 8) | verdict[33]) == 1;
      answered = true;
      for (int i = 0; i < 3000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    // The forwarder records the dorazad's connection before the dorazad has read its verdict: both are awaited.
    for (int i = 0; i < 500 && (b.node()->routeMap()->dorazadConnectionId() == 0 || !answered); ++i)
      tickAll({&a, &b}, 10);
    ASSERT_NE(b.node()->routeMap()->dorazadConnectionId(), 0u) << "the dorazad did not connect through B";
    EXPECT_TRUE(granted);
    // B, which holds the dorazad, links to A; A, a root, offers B an id.
    ASSERT_TRUE(b.node()->connectForwarder("A", QORRti::DtInetAddr("127.0.0.1"), 25701));
    for (int i = 0; i < 500 && (a.localNodeId() == b.localNodeId() || a.inOutPort()->connections().empty() ||
                                b.inOutPort()->connections().empty());
         ++i)
      tickAll({&a, &b}, 10);
    tickAll({&a, &b}, 200);
    done = true;
    dorazad.join();
    EXPECT_EQ(b.localNodeId(), 1u) << "the dorazad's forwarder keeps its id";
    EXPECT_EQ(a.localNodeId(), 2u) << "the offerer took the fresh id";
    EXPECT_EQ(b.node()->routeMap()->nodeIdByAddress(a.inOutPort()->listeningAddress()), 2u);
    EXPECT_EQ(a.node()->routeMap()->nodeIdByAddress(b.inOutPort()->listeningAddress()), 1u);
  }));
}

// A root listens on its forwarder port wherever it runs, pinned to an address or not, so that forwarders join it at
// run time: a connection to it is answered with the port message. A second forwarder on the same port cannot listen:
// it says which port and its port is not usable.
TEST(ForwarderNetwork, ARootListensForJoinersAndABusyPortIsReported) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24401, 25401);
    p->setTcpForwarderAddr("0.0.0.0");
    DtForwarderStack root(p.get(), false);
    tickAll({&root}, 20);
    EXPECT_TRUE(root.isReady());
    std::atomic<bool> done{false};
    std::vector<unsigned char> greeting;
    std::thread joiner([&] {
      RawRtiClient client(25401);
      if (client.ok()) greeting = client.readKind(DtForwarderPortMsgKind, 3000);
      done = true;
    });
    for (int i = 0; i < 400 && !done; ++i) tickAll({&root}, 10);
    joiner.join();
    EXPECT_FALSE(greeting.empty()) << "the root takes the connection and greets it";

    CaptureNotify warnings(QORRti::DtWarn);
    auto second = nodeParams("", 24402, 25401);
    auto map = DtRouteMap::create(second.get(), QORRti::DtInetEndpoint());
    std::unique_ptr<DtForwarderPort> busy(DtInOutForwarderPort::create(
        second.get(), map, QORRti::DtInetAddr("127.0.0.1"), 25401, QORRti::DtInetEndpoint()));
    EXPECT_FALSE(busy->isOk());
    EXPECT_TRUE(
        warnings.contains("DtInOutForwarderPort:: Failed to open listening port.  Perhaps the port: [ 25401 ] "
                          "is in use, or in the timed wait state."))
        << warnings.text();
  }));
}

namespace {

// What a port reports about its links, in order.
struct LinkEvents {
  std::vector<std::string> seen;
  // The neighbour each event named: "name|host name|node id".
  std::vector<std::string> named;
  void note(char const* what, QORRti::DtString const& name, QORRti::DtString const& host, unsigned id) {
    seen.push_back(what);
    named.push_back(name.stdString() + "|" + host.stdString() + "|" + std::to_string(id));
  }
  static int begun(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id, DtAddrPort const&,
                   void* self) {
    static_cast<LinkEvents*>(self)->note("begun", name, host, id);
    return 0;
  }
  static int complete(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id, DtAddrPort const&,
                      bool restored, void* self) {
    static_cast<LinkEvents*>(self)->note(restored ? "restored" : "failed", name, host, id);
    return 0;
  }
  static int lost(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                  DtForwarderPort::AddressPair const&, void* self) {
    static_cast<LinkEvents*>(self)->note("lost", name, host, id);
    return 0;
  }
  void watch(DtForwarderPort* port) {
    port->addReconnectBegun(&LinkEvents::begun, this);
    port->addReconnectComplete(&LinkEvents::complete, this);
    port->addConnectionLostCb(&LinkEvents::lost, this);
  }
  void unwatch(DtForwarderPort* port) {
    port->removeReconnectBegun(&LinkEvents::begun, this);
    port->removeReconnectComplete(&LinkEvents::complete, this);
    port->removeConnectionLostCb(&LinkEvents::lost, this);
  }
};

}  // namespace

// A link that goes is given the reconnect tries times their delay to come back: back in time it is restored, and
// nobody is told of a lost forwarder; not back in time, it is lost.
TEST(ForwarderNetwork, ALostLinkIsLostOnlyOnceItsRepairWindowHasPassed) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdnet");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25301)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25302)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    auto pa = nodeParams(routes, 24301, 25301), pb = nodeParams(routes, 24302, 25302);
    pa->setPeerForwarderReconnectNumberOfTries(1);
    pa->setPeerForwarderReconnectDelay(3.0f);
    DtForwarderStack a(pa.get(), false);
    auto b = std::make_unique<DtForwarderStack>(pb.get(), false);
    for (int i = 0; i < 200 && !(a.isReady() && b->isReady()); ++i) tickAll({&a, b.get()}, 10);
    ASSERT_TRUE(a.isReady() && b->isReady());
    LinkEvents events;
    events.watch(a.node()->inPort());

    b.reset();  // and back at once
    b = std::make_unique<DtForwarderStack>(pb.get(), false);
    for (int i = 0; i < 200 && events.seen.size() < 2; ++i) tickAll({&a, b.get()}, 10);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"begun", "restored"}));
    EXPECT_EQ(a.inOutPort()->connections().size(), 1u);

    events.seen.clear();
    events.named.clear();
    b.reset();  // for good
    tickAll({&a}, 500);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"begun"}));
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    for (int i = 0; i < 100 && events.seen.size() < 3; ++i) tickAll({&a}, 100);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"begun", "failed", "lost"}));
    // Each names the neighbour as the route map knows it: with a routes file its host name is its name.
    EXPECT_EQ(events.named, std::vector<std::string>(3, "B|B|2"));
    EXPECT_TRUE(verbose.contains("DtInOutForwarderPort::Lost connection to: 127.0.0.1:25302")) << verbose.text();
    events.unwatch(a.node()->inPort());
  }));
}

// A lost link's first try is told as the socket manager tells it: the side that made the link tries to restore it
// to the neighbour's listening port; the side that accepted it waits for it from the neighbour's own endpoint.
TEST(ForwarderNetwork, ALostLinksFirstTryIsToldByTheSideThatMadeItAndTheSideThatTookIt) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdnet");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25401)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25402)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    for (bool survivorMadeIt : {true, false}) {
      SCOPED_TRACE(survivorMadeIt);
      auto pa = nodeParams(routes, 24401, 25401), pb = nodeParams(routes, 24402, 25402);
      auto a = std::make_unique<DtForwarderStack>(pa.get(), false);
      auto b = std::make_unique<DtForwarderStack>(pb.get(), false);
      for (int i = 0; i < 200 && !(a->isReady() && b->isReady()); ++i) tickAll({a.get(), b.get()}, 10);
      ASSERT_TRUE(a->isReady() && b->isReady());
      // The forwarder with the higher id (B) keeps the link it made.
      ASSERT_TRUE(b->inOutPort()->initiatedByUs(DtAddrPort{b->inOutPort()->connections().at(0)}));
      auto& survivor = survivorMadeIt ? b : a;
      auto& gone = survivorMadeIt ? a : b;
      DtAddrPort const lost = survivor->inOutPort()->connections().at(0);
      CaptureNotify warn(QORRti::DtWarn, 2);
      gone.reset();
      for (int i = 0; i < 200 && !warn.contains("Lost connection"); ++i) tickAll({survivor.get()}, 10);
      if (survivorMadeIt)
        EXPECT_TRUE(warn.contains("Lost connection to " + addrAndPortToString(lost).stdString()) &&
                    warn.contains(", attempting to restore, try 1.\n"))
            << warn.text();
      else
        EXPECT_TRUE(warn.contains("Lost connection from 127.0.0.1:") &&
                    warn.contains(", waiting for restore, try 1.\n") &&
                    !warn.contains("Lost connection from " + addrAndPortToString(lost).stdString()))
            << warn.text();
    }
  }));
}

// A link whose connection tests keep failing (the neighbour stopped reading and the queue toward it is full) is
// taken down once more tests failed in a row than the threshold allows; a threshold of 0 never gives it up.
TEST(ForwarderNetwork, FailedConnectionTestsTakeALinkDownPastTheThresholdOnly) {
  expectRan(QorTest::runInPrivateNetns([] {
    for (int threshold : {0, 2}) {
      SCOPED_TRACE(threshold);
      QorTest::TempDir dir("fwdnet");
      int base = 25700 + threshold * 10;
      std::string routes =
          dir.file("routes.wix", "(RTI_addForwarder \"A\" \"127.0.0.1\" " + std::to_string(base + 1) +
                                     ")\n(RTI_addForwarder \"B\" \"127.0.0.1\" " + std::to_string(base + 2) +
                                     ")\n(RTI_addForwarderConnection \"A\" \"B\")\n");
      auto pa = nodeParams(routes, base - 1000 + 1, base + 1), pb = nodeParams(routes, base - 1000 + 2, base + 2);
      pa->setTestConnectionThreshold(threshold);
      pa->setResponseInterval(0.05f);
      pa->setMaxForwarderQueue(2);
      DtForwarderStack a(pa.get(), false), b(pb.get(), false);
      for (int i = 0; i < 200 && !(a.isReady() && b.isReady()); ++i) tickAll({&a, &b}, 10);
      ASSERT_TRUE(a.isReady() && b.isReady());
      LinkEvents events;
      events.watch(a.node()->inPort());
      // B is no longer ticked: it reads nothing, and the kernel's buffers and then A's queue toward it fill.
      std::vector<char> big(10000, 0);
      big[2] = static_cast<char>(10000 >> 8), big[3] = static_cast<char>(10000 & 0xFF);
      big[5] = static_cast<char>(DtAliveMsgKind);
      DtForwarderPort::DtForwarderMsg msg;
      msg.myMessage = big.data();
      msg.mySize = static_cast<int>(big.size());
      msg.myTransport = 1;
      // Bursts, each more than the buffers take, with pauses longer than the test interval between them.
      for (int burst = 0; burst < 20 && events.seen.empty(); ++burst) {
        for (int i = 0; i < 300; ++i) a.node()->outPort()->sendToAllReliable(msg);
        tickAll({&a}, 100);
      }
      if (threshold == 0) {
        EXPECT_TRUE(events.seen.empty());
      } else
        EXPECT_EQ(events.seen, (std::vector<std::string>{"begun"}));
      events.unwatch(a.node()->inPort());
    }
  }));
}

// How forwarders become linked: the handshake on the wire, ids given at run time by whichever forwarder a joiner
// reaches, knowledge of the network spreading through node information, and the routes-file tie-break.

#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>

#include "captureNotify.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "hubrelayGroup.h"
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

QORRti::DtInetEndpoint peerAt(unsigned short port) {
  return QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), port, QORRti::DtInetProtocolTCP);
}

template <class M>
std::vector<unsigned char> image(M& m) {
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

// What a joining forwarder says first: its listening port, its MAC address, its node information.
std::vector<unsigned char> portMsg(unsigned short listening, unsigned short connected) {
  DtForwarderPortMsg m;
  m.setAddress(QORRti::DtInetAddr("127.0.0.1"));
  m.setListeningPort(listening);
  m.setConnectedPort(connected);
  return image(m);
}

std::vector<unsigned char> macMsg(bool senderConnecting = true) {
  DtMacAddrMsg m;
  m.setMacAddr(0x001a2b3c4d5eULL);
  m.setSenderConnecting(senderConnecting);
  return image(m);
}

std::vector<unsigned char> nodeInfo(unsigned short listening, unsigned long id, unsigned long idForRecipient) {
  DtForwarderNodeInfoMsg m;
  m.setForwarderName("raw");
  m.setInetAddr(QORRti::DtInetAddr("127.0.0.1"));
  m.setPort(listening);
  m.setForwarderHostName("rawhost");
  m.setNodeId(id);
  m.setNodeIdForRecipientToUse(idForRecipient);
  return image(m);
}

// The connection a raw peer's listener takes within the time given, or -1.
int acceptWithin(int listener, int millis) {
  pollfd pf{listener, POLLIN, 0};
  return ::poll(&pf, 1, millis) > 0 ? ::accept(listener, nullptr, nullptr) : -1;
}

unsigned short localPortOf(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

unsigned kindOf(std::vector<unsigned char> const& m) { return m.size() >= 24 ? m[5] : 0; }

// One framed message (4-byte big-endian size first) from a raw socket, or nothing within the time.
std::vector<unsigned char> readFrame(int fd, int millis) {
  std::vector<unsigned char> m;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  while (std::chrono::steady_clock::now() < end) {
    pollfd pf{fd, POLLIN, 0};
    if (::poll(&pf, 1, 20) <= 0) continue;
    unsigned char b = 0;
    if (::recv(fd, &b, 1, 0) != 1) return {};
    m.push_back(b);
    if (m.size() >= 4) {
      std::uint32_t size = (std::uint32_t(m[0]) << 24) | (m[1] << 16) | (m[2] << 8) | m[3];
      if (size < 24) return {};
      if (m.size() == size) return m;
    }
  }
  return {};
}

// A listening socket at that port on every address (a routes file's 127.0.0.1 stands for the default interface),
// standing for a forwarder.
int rawListener(unsigned short port) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port);
  at.sin_addr.s_addr = htonl(INADDR_ANY);
  int one = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(listener, 4) != 0) {
    ::close(listener);
    return -1;
  }
  return listener;
}

// Forwarders A to G (ids 1 to 7) on ports 25800-25806, C linked to G, and what else the test adds.
std::string routesCToG(QorTest::TempDir const& dir, std::string const& extra = "") {
  std::string text;
  for (char n = 'A'; n <= 'G'; ++n)
    text += std::string("(RTI_addForwarder \"") + n + "\" \"127.0.0.1\" " + std::to_string(25800 + (n - 'A')) + ")\n";
  return dir.file("routes.wix", text + "(RTI_addForwarderConnection \"C\" \"G\")\n" + extra);
}

}  // namespace

// The acceptor's side of the handshake as a joiner sees it: port message, then, on the joiner's port message, MAC
// address and the root's node information giving it the next id; once the joiner's node information says it took that
// id, the root's node information on the completed link; numbered 0 to 3. Once linked, what
// the joiner says about links reaches the LAN in its order, like its ordinary traffic: the LAN port sends what the
// node hands it whatever its kind, and the LAN's clients have no use for it.
TEST(ForwarderHandshake, RootAnswersAJoinerOnTheWireAndRelaysItsLinkTalkToTheLan) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24501, 25501);
    DtForwarderStack root(p.get(), false);
    tickAll({&root}, 20);
    ASSERT_TRUE(root.isReady());
    std::vector<std::vector<unsigned char>> greeting;
    std::vector<unsigned char> onLan;
    std::atomic<bool> done{false}, release{false};
    std::thread peers([&] {
      RawRtiClient lan(24501);
      lan.readKind(DtConnectMsgKind);
      RawRtiClient joiner(25501);
      greeting.push_back(joiner.read());
      joiner.send(portMsg(25599, localPortOf(joiner.fd())));
      joiner.send(macMsg());
      joiner.send(nodeInfo(25599, 0, 0));
      greeting.push_back(joiner.read());
      greeting.push_back(joiner.read());
      joiner.send(nodeInfo(25599, 2, 0));  // the id given taken: the link completes
      greeting.push_back(joiner.read());
      // Link talk after completion, then traffic.
      joiner.send(nodeInfo(25599, 2, 0));
      joiner.send(macMsg());
      joiner.send(portMsg(25599, localPortOf(joiner.fd())));
      DtConnectToForwarderMsg introduce;
      introduce.setInetAddr(QORRti::DtInetAddr("127.0.0.1"));
      introduce.setPort(25599);
      introduce.setForwarderName("raw");
      introduce.setForwarderHostName("rawhost");
      joiner.send(image(introduce));
      DtAliveMsg alive;
      joiner.send(image(alive));
      for (auto m = lan.read(3000); !m.empty(); m = lan.read(500)) {
        onLan.push_back(static_cast<unsigned char>(kindOf(m)));
        if (kindOf(m) == DtAliveMsgKind) break;
      }
      done = true;
      // The link stays up until the root's view of it has been read.
      for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    for (int i = 0; i < 500 && !done; ++i) tickAll({&root}, 10);
    release = true;
    peers.join();
    ASSERT_EQ(greeting.size(), 4u);
    ASSERT_EQ(kindOf(greeting[0]), DtForwarderPortMsgKind);
    ASSERT_EQ(kindOf(greeting[1]), DtMacAddrMsgKind);
    ASSERT_EQ(kindOf(greeting[2]), DtForwarderNodeInfoMsgKind);
    ASSERT_EQ(kindOf(greeting[3]), DtForwarderNodeInfoMsgKind);
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(RawRtiClient::u32At(greeting[i], 16), i) << "sequence number " << i;
    EXPECT_EQ(greeting[1][32], 0);                        // the acceptor did not initiate
    EXPECT_EQ(RawRtiClient::u32At(greeting[2], 24), 1u);  // the root's own id
    EXPECT_EQ(RawRtiClient::u32At(greeting[2], 28), 2u);  // the id the joiner is to use, offered at once
    EXPECT_EQ(RawRtiClient::u32At(greeting[3], 24), 1u);
    EXPECT_EQ(RawRtiClient::u32At(greeting[3], 28), 0u);  // on completion nothing more is offered
    EXPECT_EQ((std::vector<unsigned char>{DtForwarderNodeInfoMsgKind, DtMacAddrMsgKind, DtForwarderPortMsgKind,
                                          DtConnectToForwarderMsgKind, DtAliveMsgKind}),
              onLan);
    EXPECT_EQ(root.inOutPort()->connections().size(), 1u);  // the introduction of a linked peer changed nothing
    EXPECT_EQ(root.node()->routeMap()->nodeIdByAddress({QORRti::DtInetAddr("127.0.0.1"), 25599}), 2u);
  }));
}

// On the verbose stream every handshake message the port sends or takes is written out whole after the name of the
// operation, a sent one closed by a brace.
TEST(ForwarderHandshake, VerboseTraceShowsEachHandshakeMessageWhole) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24505, 25505);
    DtForwarderStack root(p.get(), false);
    tickAll({&root}, 20);
    ASSERT_TRUE(root.isReady());
    CaptureNotify verbose(QORRti::DtVerbose, 4);
    std::atomic<bool> done{false};
    std::thread joinerSide([&] {
      RawRtiClient joiner(25505);
      joiner.read();
      joiner.send(portMsg(25598, localPortOf(joiner.fd())));
      joiner.send(macMsg());
      joiner.send(nodeInfo(25598, 0, 0));
      for (int i = 0; i < 2; ++i) joiner.read();
      joiner.send(nodeInfo(25598, 2, 0));  // the id given taken: the link completes
      joiner.read();
      DtConnectToForwarderMsg introduce;
      introduce.setInetAddr(QORRti::DtInetAddr("127.0.0.1"));
      introduce.setPort(25598);
      introduce.setForwarderName("raw");
      introduce.setForwarderHostName("rawhost");
      joiner.send(image(introduce));
      // Something after the introduction: once it is read here the introduction has been taken.
      joiner.send(nodeInfo(25598, 2, 0));
      for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    std::string const last = "DtInOutForwarderPort::processForwarderNodeInfoMsg\n{";
    auto seen = [&] {
      std::string const t = verbose.text();
      std::size_t const intro = t.find("DtInOutForwarderPort::processConnectToForwarderMsg\n{");
      return intro != std::string::npos && t.find(last, intro) != std::string::npos;
    };
    for (int i = 0; i < 500 && !seen(); ++i) tickAll({&root}, 10);
    done = true;
    joinerSide.join();
    std::string const trace = verbose.text();
    struct Case {
      char const* heading;
      char const* kind;  // as the message's MsgKind line ends
      bool closed;
    } const cases[] = {
        {"DtInOutForwarderPort::sendPortMsg\n{", "(133)\n", true},
        {"DtInOutForwarderPort::sendMacAddrMsg\n{", "(121)\n", true},
        {"DtInOutForwarderPort::sendForwarderNodeInfoMsg\n{", "(119)\n", true},
        {"DtInOutForwarderPort::processForwarderNodeInfoMsg\n{", "(119)\n", false},
        {"DtInOutForwarderPort::processConnectToForwarderMsg\n{", "(137)\n", false},
    };
    for (auto const& c : cases) {
      std::size_t const at = trace.find(c.heading);
      ASSERT_NE(at, std::string::npos) << c.heading;
      std::size_t const from = at + std::string(c.heading).size();
      std::size_t const next = trace.find("DtInOutForwarderPort::", from);
      std::string const body = trace.substr(from, next == std::string::npos ? std::string::npos : next - from);
      EXPECT_NE(body.find("MsgKind"), std::string::npos) << c.heading << body;
      EXPECT_NE(body.find(c.kind), std::string::npos) << c.heading << body;
      if (c.closed) {
        EXPECT_NE(body.find("}\n"), std::string::npos) << c.heading << body;
      }
    }
  }));
}

// With the debug stream on, a completed link is followed by the forwarder network and every forwarder this one
// knows, each record whole on the verbose stream.
TEST(ForwarderHandshake, ACompletedLinkShowsTheNetworkAndEveryKnownForwarder) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto pa = nodeParams("", 24531, 25531), pb = nodeParams("", 24532, 25532);
    pa->setNotifyLevel(4);
    pb->setNotifyLevel(4);
    CaptureNotify traces({&QORRti::DtVerbose, &QORRti::DtDebug}, 4);
    DtForwarderStack a(pa.get(), false);
    tickAll({&a}, 20);
    DtForwarderStack b(pb.get(), false, peerAt(25531));
    for (int i = 0; i < 300 && !(a.isReady() && b.isReady() && b.inOutPort()->connections().size() == 1); ++i)
      tickAll({&a, &b}, 10);
    ASSERT_EQ(b.inOutPort()->connections().size(), 1u);
    std::string const trace = traces.text();
    std::size_t const at = trace.find("Current Forwarder network :\n");
    ASSERT_NE(at, std::string::npos) << trace;
    std::size_t const next = trace.find("DtInOutForwarderPort::", at);
    std::string const shown = trace.substr(at, next == std::string::npos ? std::string::npos : next - at);
    for (char const* label : {"Forwarder Name", "Forwarder Host", "Forwarder Destination", "Forwarder ID"})
      EXPECT_NE(shown.find(label), std::string::npos) << label << "\n" << shown;
  }));
}

// The forwarders a node information names are all this forwarder knows; only the root leaves out the recipient's
// own entry. A joiner of the root (which takes the id the root gives it) or of a forwarder that joined the root (one
// with an id of its own) reads the list the link's completion brings.
TEST(ForwarderHandshake, OnlyTheRootLeavesTheRecipientOutOfTheForwardersItNames) {
  struct Case {
    char const* label;
    bool throughJoiner;  // the raw joiner reaches a forwarder that joined the root, not the root
    bool recipientListed;
  } const cases[] = {{"joining the root", false, false}, {"joining a forwarder that joined the root", true, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.label);
    expectRan(QorTest::runInPrivateNetns([c] {
      auto pa = nodeParams("", 24541, 25541), pb = nodeParams("", 24542, 25542);
      DtForwarderStack a(pa.get(), false);
      tickAll({&a}, 20);
      std::unique_ptr<DtForwarderStack> b;
      std::vector<DtForwarderStack*> nodes{&a};
      if (c.throughJoiner) {
        b = std::make_unique<DtForwarderStack>(pb.get(), false, peerAt(25541));
        nodes.push_back(b.get());
        for (int i = 0; i < 300 && !(b->isReady() && b->inOutPort()->connections().size() == 1); ++i)
          tickAll(nodes, 10);
        ASSERT_EQ(b->localNodeId(), 2u);
      }
      unsigned short const at = c.throughJoiner ? 25542 : 25541;
      std::vector<unsigned char> given;
      std::atomic<bool> done{false};
      std::thread joiner([&] {
        RawRtiClient s(at);
        s.read();
        s.send(portMsg(25599, localPortOf(s.fd())));
        s.send(macMsg());
        s.send(nodeInfo(25599, 0, 0));
        bool completing = false;
        for (int i = 0; i < 8; ++i) {
          auto m = s.read();
          if (m.empty()) break;
          if (kindOf(m) != DtForwarderNodeInfoMsgKind || m.size() < 32) continue;
          if (completing) {
            given = m;
            break;
          }
          // The id the root gave is taken; a joiner of another forwarder comes with one of its own.
          unsigned long const id = RawRtiClient::u32At(m, 28) != 0 ? RawRtiClient::u32At(m, 28) : 5;
          s.send(nodeInfo(25599, id, 0));
          completing = true;
        }
        done = true;
      });
      for (int i = 0; i < 500 && !done; ++i) tickAll(nodes, 10);
      joiner.join();
      ASSERT_GE(given.size(), 24u);
      std::unique_ptr<DtRtiMsg> made(
          DtForwarderNodeInfoMsg::create(reinterpret_cast<DtNetMsgHeader const*>(given.data()), nullptr));
      std::set<DtForwarderNodeInfo> known;
      static_cast<DtForwarderNodeInfoMsg&>(*made).knownForwarderNodes(known);
      bool listed = false;
      for (auto const& node : known)
        if (node.destination == DtAddrPort{QORRti::DtInetAddr("127.0.0.1"), 25599}) listed = true;
      EXPECT_EQ(listed, c.recipientListed);
    }));
  }
}

// The root's side of a link it makes: its port message and MAC address (saying it connects), and its node
// information only once the peer's own has completed the link.
TEST(ForwarderHandshake, RootTellsItsNodeInformationOnALinkItMakesOnlyOnceComplete) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24511, 25511);
    DtForwarderStack root(p.get(), false);
    tickAll({&root}, 20);
    ASSERT_TRUE(root.isReady());
    int listener = rawListener(25598);
    ASSERT_GE(listener, 0);
    std::vector<unsigned char> port, mac, early, later;
    std::atomic<bool> done{false};
    std::thread peer([&] {
      int fd = acceptWithin(listener, 3000);
      if (fd >= 0) {
        port = readFrame(fd, 3000);
        mac = readFrame(fd, 3000);
        early = readFrame(fd, 400);
        auto sendAll = [fd](std::vector<unsigned char> const& m) { ::send(fd, m.data(), m.size(), MSG_NOSIGNAL); };
        sendAll(portMsg(25598, localPortOf(fd)));
        sendAll(macMsg(false));
        sendAll(nodeInfo(25598, 5, 0));
        later = readFrame(fd, 3000);
        ::close(fd);
      }
      done = true;
    });
    root.inOutPort()->addPeerConnection("raw", QORRti::DtInetAddr("127.0.0.1"), 25598, false);
    for (int i = 0; i < 800 && !done; ++i) tickAll({&root}, 10);
    peer.join();
    ::close(listener);
    EXPECT_EQ(kindOf(port), DtForwarderPortMsgKind);
    ASSERT_EQ(kindOf(mac), DtMacAddrMsgKind);
    EXPECT_EQ(mac[32], 1);  // the root made this link
    EXPECT_TRUE(early.empty()) << "kind " << kindOf(early) << " before the peer's node information";
    ASSERT_EQ(kindOf(later), DtForwarderNodeInfoMsgKind);
    EXPECT_EQ(RawRtiClient::u32At(later, 24), 1u);
    EXPECT_EQ(RawRtiClient::u32At(later, 28), 0u);
  }));
}

// A peer that gave its MAC address but not yet its node information still hears this forwarder's news: when the
// root takes an id another peer offers it, its node information with the new id goes to the waiting peer too.
TEST(ForwarderHandshake, APeerAwaitingNodeInformationHearsWhenTheForwarderTakesAnId) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24513, 25513);
    DtForwarderStack root(p.get(), false);
    tickAll({&root}, 20);
    ASSERT_TRUE(root.isReady());
    std::vector<unsigned char> heard;
    std::atomic<bool> done{false};
    std::thread peers([&] {
      RawRtiClient waiting(25513);
      waiting.read();  // port
      waiting.send(portMsg(25596, localPortOf(waiting.fd())));
      waiting.send(macMsg());
      waiting.read();  // MAC address
      waiting.read();  // the root's node information, offering an id; the waiting peer's own is held back
      RawRtiClient offerer(25513);
      offerer.read();
      offerer.send(portMsg(25595, localPortOf(offerer.fd())));
      offerer.send(macMsg());
      offerer.send(nodeInfo(25595, 5, 9));  // offers the root the id 9
      for (int i = 0; i < 6 && heard.empty(); ++i) {
        auto m = waiting.read(3000);
        if (m.empty()) break;
        if (kindOf(m) == DtForwarderNodeInfoMsgKind && m.size() >= 32) heard = m;
      }
      done = true;
    });
    for (int i = 0; i < 800 && !done; ++i) tickAll({&root}, 10);
    peers.join();
    ASSERT_EQ(kindOf(heard), DtForwarderNodeInfoMsgKind);
    EXPECT_EQ(RawRtiClient::u32At(heard, 24), 9u);  // the id taken
    EXPECT_EQ(RawRtiClient::u32At(heard, 28), 0u);  // nothing offered to the waiting peer this time
    EXPECT_EQ(root.localNodeId(), 9u);
    EXPECT_FALSE(root.inOutPort()->isRoot());
  }));
}

// A forwarder asked for is learnt by the route map under its name and port, and said new only the first time; a
// second request while no socket leads to it is no new forwarder (the attempt is still made).
TEST(ForwarderHandshake, AForwarderAskedForIsLearntUnderItsNameAndPortAndNewOnlyOnce) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24512, 25512);
    DtForwarderStack root(p.get(), false);
    tickAll({&root}, 20);
    ASSERT_TRUE(root.isReady());
    DtAddrPort const far{QORRti::DtInetAddr("127.0.0.1"), 25597};  // nobody listens there
    EXPECT_TRUE(root.inOutPort()->addPeerConnection("far", far.first, far.second, true));
    EXPECT_EQ(root.node()->routeMap()->nodeNameByAddress(far), "far:25597");
    EXPECT_EQ(root.inOutPort()->requestedPeer(), far);
    tickAll({&root}, 5);
    EXPECT_FALSE(root.inOutPort()->addPeerConnection("far", far.first, far.second, true));
    EXPECT_EQ(root.node()->routeMap()->nodeNameByAddress(far), "far:25597");
    tickAll({&root}, 5);
  }));
}

// A peer asked for with remember set names the forwarders it knows: the forwarders known here are asked to link to it,
// and of the forwarders it names only those new here are linked to and introduced in turn; one known already is left.
TEST(ForwarderHandshake, ARequestedPeersForwardersAreIntroducedOnlyWhenNew) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24515, 25515);
    DtForwarderStack root(p.get(), false);
    tickAll({&root}, 20);
    ASSERT_TRUE(root.isReady());
    DtAddrPort const known{QORRti::DtInetAddr("127.0.0.1"), 25781}, fresh{QORRti::DtInetAddr("127.0.0.1"), 25782};
    ASSERT_TRUE(root.node()->routeMap()->addForwarder("k1", known.first, known.second));
    int listener = rawListener(25594), second = rawListener(fresh.second);
    ASSERT_GE(listener, 0);
    ASSERT_GE(second, 0);
    std::vector<int> introduced;  // the ports that ConnectToForwarder messages to the peer name
    std::atomic<bool> done{false};
    std::thread peer([&] {
      int fd = acceptWithin(listener, 3000);
      if (fd >= 0) {
        auto sendAll = [fd](std::vector<unsigned char> const& m) { ::send(fd, m.data(), m.size(), MSG_NOSIGNAL); };
        sendAll(portMsg(25594, localPortOf(fd)));
        sendAll(macMsg(false));
        DtForwarderNodeInfoMsg info;
        info.setForwarderName("raw");
        info.setInetAddr(QORRti::DtInetAddr("127.0.0.1"));
        info.setPort(25594);
        info.setForwarderHostName("rawhost");
        info.setNodeId(5);
        std::set<DtForwarderNodeInfo> names;
        for (auto const& [key, id] : {std::make_pair(known, 7ul), std::make_pair(fresh, 8ul)}) {
          DtForwarderNodeInfo n;
          n.name = key == known ? "k1" : "k2";
          n.hostName = "rawhost";
          n.destination = key;
          n.nodeId = id;
          names.insert(n);
        }
        info.setKnownForwarderNodes(names);
        sendAll(image(info));
        for (int i = 0; i < 12; ++i) {
          auto f = readFrame(fd, 1000);
          if (f.empty()) break;
          if (kindOf(f) != DtConnectToForwarderMsgKind) continue;
          std::unique_ptr<DtRtiMsg> made(
              DtConnectToForwarderMsg::create(reinterpret_cast<DtNetMsgHeader const*>(f.data()), nullptr));
          if (made) introduced.push_back(static_cast<DtConnectToForwarderMsg&>(*made).getPort());
        }
        ::close(fd);
      }
      done = true;
    });
    root.inOutPort()->addPeerConnection("raw", QORRti::DtInetAddr("127.0.0.1"), 25594, true);
    bool reached = false;  // the new forwarder is linked to
    for (int i = 0; i < 800 && !done; ++i) {
      tickAll({&root}, 10);
      pollfd pf{second, POLLIN, 0};
      if (!reached && ::poll(&pf, 1, 0) > 0) {
        int fd = ::accept(second, nullptr, nullptr);
        reached = fd >= 0;
        if (fd >= 0) ::close(fd);
      }
    }
    peer.join();
    ::close(listener);
    ::close(second);
    EXPECT_TRUE(reached);
    EXPECT_EQ(introduced, std::vector<int>{fresh.second});
    EXPECT_EQ(root.inOutPort()->requestedPeer(), DtAddrPort());
  }));
}

// A joins nobody (root 1); B and C join A and are given the next ids in turn, and C's LAN reaches A's over their
// link. Only the root gives ids: D, which joins B, is given none and is not ready.
TEST(ForwarderHandshake, OnlyTheRootGivesJoinersTheirIds) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto pa = nodeParams("", 24601, 25601), pb = nodeParams("", 24602, 25602), pc = nodeParams("", 24603, 25603);
    DtForwarderStack a(pa.get(), false);
    DtForwarderStack b(pb.get(), false, peerAt(25601));
    std::vector<DtForwarderStack*> all{&a, &b};
    for (int i = 0; i < 300 && !(a.isReady() && b.isReady()); ++i) tickAll(all, 10);
    DtForwarderStack c(pc.get(), false, peerAt(25601));
    all.push_back(&c);
    for (int i = 0; i < 300 && !(a.isReady() && b.isReady() && c.isReady()); ++i) tickAll(all, 10);
    ASSERT_TRUE(a.isReady() && b.isReady() && c.isReady());
    for (int i = 0; i < 300 && a.inOutPort()->connections().size() < 2; ++i) tickAll(all, 10);
    EXPECT_EQ(a.localNodeId(), 1u);
    EXPECT_EQ(b.localNodeId(), 2u);
    EXPECT_EQ(c.localNodeId(), 3u);
    EXPECT_EQ(a.node()->routeMap()->nodeIdByAddress({QORRti::DtInetAddr("127.0.0.1"), 25603}), 3u);
    EXPECT_EQ(c.node()->routeMap()->nodeIdByAddress({QORRti::DtInetAddr("127.0.0.1"), 25601}), 1u);
    // A joiner of B, which gives no ids, is linked through B's node information to the root, which gives it its id;
    // B's half of their link completes once the joiner has it.
    auto pd = nodeParams("", 24604, 25604);
    DtForwarderStack d(pd.get(), false, peerAt(25602));
    all.push_back(&d);
    for (int i = 0; i < 300 && !(d.isReady() && b.inOutPort()->connections().size() == 2); ++i) tickAll(all, 10);
    EXPECT_TRUE(d.isReady());
    EXPECT_EQ(d.localNodeId(), 4u);
    EXPECT_EQ(b.inOutPort()->connections().size(), 2u);
    EXPECT_EQ(a.node()->routeMap()->nodeIdByAddress({QORRti::DtInetAddr("127.0.0.1"), 25604}), 4u);

    std::vector<unsigned char> handle, got;
    std::atomic<bool> done{false};
    std::thread clients([&] {
      RawRtiClient onC(24603), onA(24601);
      handle = onC.readKind(DtConnectMsgKind);
      onA.readKind(DtConnectMsgKind);
      DtAliveMsg alive;
      onC.send(image(alive));
      got = onA.readKind(DtAliveMsgKind, 3000);
      done = true;
    });
    for (int i = 0; i < 400 && !done; ++i) tickAll(all, 10);
    clients.join();
    ASSERT_GE(handle.size(), 28u);
    EXPECT_EQ(RawRtiClient::u32At(handle, 24), 0x30001u);
    EXPECT_FALSE(got.empty());
  }));
}

// The dorazad knows its forwarder by its id: a forwarder holding the dorazad connection takes no id a peer offers.
TEST(ForwarderHandshake, ForwarderHoldingTheDorazadKeepsItsId) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto pa = nodeParams("", 24701, 25701), pb = nodeParams("", 24702, 25702);
    DtForwarderStack a(pa.get(), false);
    DtForwarderStack b(pb.get(), false, peerAt(25701));
    for (int i = 0; i < 300 && !b.isReady(); ++i) tickAll({&a, &b}, 10);
    ASSERT_TRUE(b.isReady());
    ASSERT_EQ(b.localNodeId(), 2u);
    b.node()->routeMap()->setDorazadConnectionId(0x20001);
    std::atomic<bool> done{false};
    unsigned long fresh = 0;
    std::thread peer([&] {
      RawRtiClient other(25702);
      other.read();
      other.send(portMsg(25799, localPortOf(other.fd())));
      other.send(macMsg());
      other.send(nodeInfo(25799, 9, 7));  // an id offered to B
      for (int i = 0; i < 6 && fresh == 0; ++i) {
        auto m = other.read();
        if (m.empty()) break;
        if (kindOf(m) == DtForwarderNodeInfoMsgKind && m.size() >= 32) fresh = RawRtiClient::u32At(m, 28);
      }
      // The offerer takes the fresh id and says so.
      if (fresh != 0) other.send(nodeInfo(25799, fresh, 0));
      other.read(500);
      done = true;
    });
    for (int i = 0; i < 300 && !done; ++i) tickAll({&a, &b}, 10);
    peer.join();
    tickAll({&a, &b}, 50);
    EXPECT_EQ(b.localNodeId(), 2u);
    // B gives the offerer a fresh id of its own instead, and knows it by that id.
    EXPECT_NE(fresh, 0u);
    EXPECT_NE(fresh, 2u);
    EXPECT_EQ(b.node()->routeMap()->nodeIdByAddress({QORRti::DtInetAddr("127.0.0.1"), 25799}), fresh);
  }));
}

// Two forwarders that each hold a dorazad answer an offered id with a fresh one: on one connection B answers once, so
// that the two do not offer each other ids without end.
TEST(ForwarderHandshake, AForwarderHoldingTheDorazadAnswersOfferedIdsOnceAConnection) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto pa = nodeParams("", 24711, 25711), pb = nodeParams("", 24712, 25712);
    DtForwarderStack a(pa.get(), false);
    DtForwarderStack b(pb.get(), false, peerAt(25711));
    for (int i = 0; i < 300 && !b.isReady(); ++i) tickAll({&a, &b}, 10);
    ASSERT_TRUE(b.isReady());
    b.node()->routeMap()->setDorazadConnectionId(0x20001);
    int listener = rawListener(25797);
    ASSERT_GE(listener, 0);
    int offers = 0, later = 0;
    std::atomic<bool> done{false};
    std::thread peer([&] {
      int fd = acceptWithin(listener, 3000);
      if (fd >= 0) {
        auto sendAll = [fd](std::vector<unsigned char> const& m) { ::send(fd, m.data(), m.size(), MSG_NOSIGNAL); };
        sendAll(portMsg(25797, localPortOf(fd)));
        sendAll(macMsg(false));
        sendAll(nodeInfo(25797, 5, 7));  // an id offered to B
        for (int i = 0; i < 12; ++i) {
          auto f = readFrame(fd, 1000);
          if (f.empty()) break;
          if (kindOf(f) != DtForwarderNodeInfoMsgKind || f.size() < 32 || RawRtiClient::u32At(f, 28) == 0) continue;
          // The fresh id B offers is answered with a fresh one in turn, as a forwarder holding a dorazad does.
          if (offers++ == 0)
            sendAll(nodeInfo(25797, 5, 8));
          else
            ++later;
        }
        ::close(fd);
      }
      done = true;
    });
    b.inOutPort()->addPeerConnection("raw", QORRti::DtInetAddr("127.0.0.1"), 25797, false);
    for (int i = 0; i < 800 && !done; ++i) tickAll({&a, &b}, 10);
    peer.join();
    ::close(listener);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(b.localNodeId(), 2u);
  }));
}

// With a routes file, forwarders 3 and 7 started together end with one link, the one 7 initiated, and neither
// reports a lost link.
TEST(ForwarderHandshake, RoutesFilePeersStartedTogetherKeepTheHigherIdsLink) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdhs");
    std::string routes = routesCToG(dir);
    auto pc = nodeParams(routes, 24802, 25802), pg = nodeParams(routes, 24806, 25806);
    // The forwarders print at the level their parameters give.
    pc->setNotifyLevel(4);
    pg->setNotifyLevel(4);
    CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 3);
    // Each side traces the port message it takes and its verdict on each connection.
    CaptureNotify traces({&QORRti::DtVerbose, &QORRti::DtDebug}, 4);
    DtForwarderStack c(pc.get(), false), g(pg.get(), false);
    ASSERT_EQ(c.localNodeId(), 3u);
    ASSERT_EQ(g.localNodeId(), 7u);
    for (int i = 0; i < 300 && !(c.isReady() && g.isReady()); ++i) tickAll({&c, &g}, 10);
    ASSERT_TRUE(c.isReady() && g.isReady());
    tickAll({&c, &g}, 100);
    ASSERT_EQ(c.inOutPort()->connections().size(), 1u);
    ASSERT_EQ(g.inOutPort()->connections().size(), 1u);
    EXPECT_TRUE(g.inOutPort()->initiatedByUs(c.inOutPort()->listeningAddress()));
    EXPECT_FALSE(c.inOutPort()->initiatedByUs(g.inOutPort()->listeningAddress()));
    EXPECT_FALSE(notes.contains("Lost connection"));
    for (std::string const line :
         {"DtInOutForwarderPort::processPortMsg for address 127.0.0.1 with source port ", " and listening port 25806",
          "DtInOutForwarderPort::Handling new forwarder connection via routes file: 127.0.0.1:25806",
          "DtInOutForwarderPort::Handling new forwarder connection via routes file: 127.0.0.1:25802",
          "Host 7 at 127.0.0.1:25806 adding initiated connection to peer 3 at 127.0.0.1:25802"})
      EXPECT_TRUE(traces.contains(line)) << line;
    // C connects to G as well. Its own connection loses the tie-break: established before G's came (refused at
    // once, kept open until G's is accepted), or still under way then (dropped as G's is accepted). Either way it
    // is closed on both sides: each keeps one socket, the one G made.
    EXPECT_TRUE((traces.contains("Host 3 at 127.0.0.1:25802 dropping locally initiated handshake connection to peer "
                                 "7 at 127.0.0.1:25806") &&
                 traces.contains("Host 3 at 127.0.0.1:25802 adding connection to peer 7 at 127.0.0.1:25806")) ||
                traces.contains("Host 3 at 127.0.0.1:25802 dropping locally initiated handshake connection whose "
                                "destination matches peer 7 at 127.0.0.1:25806"))
        << traces.text();
    for (int i = 0; i < 300 && (c.inOutPort()->socketMgr()->socketSet().size() != 1 ||
                                g.inOutPort()->socketMgr()->socketSet().size() != 1);
         ++i)
      tickAll({&c, &g}, 10);
    EXPECT_EQ(c.inOutPort()->socketMgr()->socketSet().size(), 1u);
    EXPECT_EQ(g.inOutPort()->socketMgr()->socketSet().size(), 1u);
    // A status check reports the link there is, and none for a neighbour that is not linked.
    DtAddrPort linked = g.inOutPort()->listeningAddress(), absent{QORRti::DtInetAddr("127.0.0.1"), 25800};
    EXPECT_EQ(c.inOutPort()->checkConnectionStatus(&linked), 1);
    EXPECT_EQ(c.inOutPort()->checkConnectionStatus(&absent), 0);
  }));
}

// A connection to the forwarder port that never says where its forwarder listens is closed once the handshake
// time-out has passed: it would hold a descriptor for ever.
TEST(ForwarderHandshake, ASilentConnectionIsClosedAfterTheHandshakeTimeOut) {
  expectRan(QorTest::runInPrivateNetns([] {
    double const saved = DtRtiMsgForwarder::bounds().myHandshakeTimeout;
    DtRtiMsgForwarder::bounds().myHandshakeTimeout = 0.3;
    CaptureNotify warnings(QORRti::DtWarn);
    auto p = nodeParams("", 24921, 25921);
    DtForwarderStack root(p.get(), false);
    bool closed = false;
    std::atomic<bool> done{false};
    std::thread silent([&] {
      RawRtiClient s(25921);
      s.readKind(DtForwarderPortMsgKind, 3000);
      closed = s.closedWithin(3000);
      done = true;
    });
    for (int i = 0; i < 400 && !done; ++i) tickAll({&root}, 10);
    silent.join();
    DtRtiMsgForwarder::bounds().myHandshakeTimeout = saved;
    EXPECT_TRUE(closed);
    EXPECT_TRUE(warnings.contains(" sent no port message within 0.3 s; closing the connection.")) << warnings.text();
    EXPECT_TRUE(root.isReady());
  }));
}

// With a routes file a kept connection is followed by this forwarder's node information, as without one. The
// handshake goes on whether the node ticks or only asks about that one connection (the node asks while it routes).
TEST(ForwarderHandshake, AKeptRoutesFileConnectionIsToldThisForwardersNodeInformation) {
  for (bool const keyedChecksOnly : {false, true}) {
    SCOPED_TRACE(keyedChecksOnly ? "driven by checks of the one connection" : "driven by ticks");
    expectRan(QorTest::runInPrivateNetns([keyedChecksOnly] {
      QorTest::TempDir dir("fwdhs");
      std::string routes = dir.file("routes.wix",
                                    "(RTI_addForwarder \"A\" \"127.0.0.1\" 25911)\n"
                                    "(RTI_addForwarder \"B\" \"127.0.0.1\" 25912)\n"
                                    "(RTI_addForwarderConnection \"A\" \"B\")\n");
      auto pa = nodeParams(routes, 24911, 25911);
      DtForwarderStack a(pa.get(), false);
      std::vector<unsigned char> info;
      std::atomic<bool> done{false};
      std::thread b([&] {
        // B, of the higher id, connects to A and says where it listens.
        RawRtiClient s(25911);
        s.readKind(DtForwarderPortMsgKind, 3000);
        s.send(portMsg(25912, localPortOf(s.fd())));
        info = s.readKind(DtForwarderNodeInfoMsgKind, 3000);
        done = true;
      });
      DtAddrPort const toB{QORRti::DtInetAddr("127.0.0.1"), 25912};
      for (int i = 0; i < 400 && !done; ++i) {
        if (keyedChecksOnly) {
          a.inOutPort()->checkConnectionStatus(&toB);
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
          tickAll({&a}, 10);
        }
      }
      b.join();
      ASSERT_GE(info.size(), 24u);
      EXPECT_EQ(info[5], DtForwarderNodeInfoMsgKind);
    }));
  }
}

// With a routes file, a neighbour that says it connects and has the lower MAC address takes the link this forwarder
// made to it down.
TEST(ForwarderHandshake, RoutesFileLinkGoesWhenTheNeighbourWithTheLowerMacSaysItConnects) {
  expectRan(QorTest::runInPrivateNetns([] {
    // A device with a MAC address, so that this forwarder's is above the neighbour's 0.
    ASSERT_EQ(std::system("ip link add fwmac0 type veth peer name fwmac1 >/dev/null 2>&1 && "
                          "ip addr add 10.251.0.1/24 brd + dev fwmac0 && ip link set fwmac0 up && "
                          "ip link set fwmac1 up"),
              0);
    ASSERT_NE(DtFirstHostMACAddr(), 0u);
    QorTest::TempDir dir("fwdhs");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25921)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25922)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    int listener = rawListener(25921);  // A, id 1: B (id 2) makes the link and keeps it
    ASSERT_GE(listener, 0);
    auto pb = nodeParams(routes, 24922, 25922);
    DtForwarderStack b(pb.get(), false);
    std::atomic<bool> done{false}, linked{false}, mayTalk{false};
    bool closed = false;
    std::thread a([&] {
      int fd = acceptWithin(listener, 3000);
      ::close(listener);  // B's attempts to make the link anew find nobody
      if (fd >= 0) {
        readFrame(fd, 3000);  // B's port message
        linked = true;
        for (int i = 0; i < 500 && !mayTalk; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        DtMacAddrMsg m;
        m.setMacAddr(0);
        m.setSenderConnecting(true);
        std::vector<unsigned char> bytes = image(m);
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // Whatever else B says, until it closes the link.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!closed && std::chrono::steady_clock::now() < end) {
          pollfd rf{fd, POLLIN, 0};
          char sink[512];
          if (::poll(&rf, 1, 20) > 0 && ::recv(fd, sink, sizeof sink, 0) == 0) closed = true;
        }
        ::close(fd);
      }
      done = true;
    });
    for (int i = 0; i < 300 && !(linked && b.isReady()); ++i) tickAll({&b}, 10);
    bool const wasReady = b.isReady() && b.inOutPort()->connections().size() == 1;
    mayTalk = true;
    for (int i = 0; i < 500 && !done; ++i) tickAll({&b}, 10);
    a.join();
    EXPECT_TRUE(wasReady);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(b.inOutPort()->connections().empty());
  }));
}

// The node's polling for readiness alone (updateRoutes, no check of the connections) accepts a configured peer and
// reads its port message: the link completes and the port becomes ready.
TEST(ForwarderHandshake, PollingForReadinessCarriesARoutesFileHandshake) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdhs");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25911)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25912)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    auto pa = nodeParams(routes, 24911, 25911);
    DtForwarderStack a(pa.get(), false);
    ASSERT_FALSE(a.inOutPort()->isReady());
    std::atomic<bool> done{false}, release{false};
    std::vector<unsigned char> greeting;
    std::thread b([&] {
      RawRtiClient raw(25911);
      greeting = raw.read();
      raw.send(portMsg(25912, localPortOf(raw.fd())));
      done = true;
      for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    for (int i = 0; i < 500 && !a.inOutPort()->isReady(); ++i) {
      a.inOutPort()->updateRoutes();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bool const ready = a.inOutPort()->isReady();
    release = true;
    b.join();
    EXPECT_EQ(kindOf(greeting), DtForwarderPortMsgKind);
    EXPECT_TRUE(ready);
    EXPECT_EQ(a.inOutPort()->connections().size(), 1u);
  }));
}

// A forwarder the routes file does not connect to this one is refused with a warning and its connection closed;
// readiness waits for the configured neighbour and is announced once.
TEST(ForwarderHandshake, UnconfiguredPeerIsRefusedAndReadinessWaitsForTheConfiguredOne) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdhs");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25901)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25902)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 3);
    auto pa = nodeParams(routes, 24901, 25901), pb = nodeParams(routes, 24902, 25902);
    DtForwarderStack a(pa.get(), false);
    bool closed = false;
    std::atomic<bool> done{false};
    std::thread stranger([&] {
      RawRtiClient s(25901);
      s.read();
      s.send(portMsg(25977, localPortOf(s.fd())));
      closed = s.closedWithin(3000);
      done = true;
    });
    for (int i = 0; i < 400 && !done; ++i) tickAll({&a}, 10);
    stranger.join();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(notes.contains("is trying to make connection but it is not not configured to connect to this host."));
    EXPECT_FALSE(a.isReady());
    EXPECT_FALSE(notes.contains("Ready to accept connections from federates and dorazads."));
    DtForwarderStack b(pb.get(), false);
    for (int i = 0; i < 300 && !(a.isReady() && b.isReady()); ++i) tickAll({&a, &b}, 10);
    ASSERT_TRUE(a.isReady() && b.isReady());
    tickAll({&a, &b}, 50);
    std::string text = notes.text();
    std::size_t count = 0;
    for (auto at = text.find("Ready to accept connections"); at != std::string::npos;
         at = text.find("Ready to accept connections", at + 1))
      ++count;
    EXPECT_EQ(count, 2u);  // once for each of the two forwarders
    // The wait, though both waited, is told once a process: by the first forwarder found not ready.
    count = 0;
    for (auto at = text.find("Forwarder network not yet ready"); at != std::string::npos;
         at = text.find("Forwarder network not yet ready", at + 1))
      ++count;
    EXPECT_EQ(count, 1u);
  }));
}

// A forwarder told to go on without its missing neighbours is ready at once; a missing neighbour that comes later
// is still taken, as the routes file connects the two.
TEST(ForwarderHandshake, ANeighbourThatComesAfterTheForwarderWentOnWithoutItIsStillTaken) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdhs");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25931)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25932)\n"
                                  "(RTI_addForwarder \"C\" \"127.0.0.1\" 25933)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n"
                                  "(RTI_addForwarderConnection \"A\" \"C\")\n");
    CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 3);
    auto pa = nodeParams(routes, 24931, 25931), pb = nodeParams(routes, 24932, 25932),
         pc = nodeParams(routes, 24933, 25933);
    DtForwarderStack a(pa.get(), false), b(pb.get(), false);
    for (int i = 0; i < 300 && !(b.isReady() && a.inOutPort()->connections().size() == 1); ++i) tickAll({&a, &b}, 10);
    ASSERT_EQ(a.inOutPort()->connections().size(), 1u);
    ASSERT_FALSE(a.isReady());  // C is missing
    a.node()->continueWithoutUnconnectedFws();
    tickAll({&a, &b}, 10);
    ASSERT_TRUE(a.isReady());
    DtForwarderStack c(pc.get(), false);
    for (int i = 0; i < 300 && !(c.isReady() && a.inOutPort()->connections().size() == 2); ++i)
      tickAll({&a, &b, &c}, 10);
    EXPECT_EQ(a.inOutPort()->connections().size(), 2u);
    EXPECT_TRUE(c.isReady());
    EXPECT_FALSE(notes.contains("WARNING: Could not associate connection to : 127.0.0.1:25933")) << notes.text();
  }));
}

// Every forwarder group of the routes file is handed the forwarder links' socket manager once the port listens.
TEST(ForwarderHandshake, EveryGroupGetsTheLinksSocketManager) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdhs");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25921)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25922)\n"
                                  "(RTI-addForwarderGroup \"GA\")\n(RTI-addForwarderToGroup \"GA\" \"A\" \"\" 1)\n"
                                  "(RTI-addForwarderGroup \"GB\")\n(RTI-addForwarderToGroup \"GB\" \"B\" \"\" 1)\n");
    auto pa = nodeParams(routes, 24921, 25921);
    DtForwarderStack a(pa.get(), false);
    ASSERT_NE(a.inOutPort()->socketMgr(), nullptr);
    auto groups = a.node()->routeMap()->forwarderGroups();
    ASSERT_GE(groups.size(), 2u);
    for (DtHubrelayGroup* g : groups)
      EXPECT_EQ(g->connectionManager(), a.inOutPort()->socketMgr()) << g->groupName().stdString();
  }));
}

// A forwarder that connects without being a neighbour is refused, with the warning that says which it is: one the
// routes file connects to nobody, or one it connects only to other forwarders.
struct StrangerCase {
  char const* name;
  unsigned short listening;  // the port the stranger says it listens on
  char const* warning;
};

class StrangerPeer : public ::testing::TestWithParam<StrangerCase> {};

TEST_P(StrangerPeer, IsRefusedWithTheWarningForWhatItIs) {
  StrangerCase const c = GetParam();
  expectRan(QorTest::runInPrivateNetns([c] {
    QorTest::TempDir dir("fwdhs");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25911)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25912)\n"
                                  "(RTI_addForwarder \"C\" \"127.0.0.1\" 25913)\n"
                                  "(RTI_addForwarder \"D\" \"127.0.0.1\" 25914)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n"
                                  "(RTI_addForwarderConnection \"C\" \"B\")\n");
    CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 3);
    auto pa = nodeParams(routes, 24911, 25911);
    DtForwarderStack a(pa.get(), false);
    bool closed = false;
    std::atomic<bool> done{false};
    std::thread stranger([&] {
      RawRtiClient s(25911);
      s.read();
      s.send(portMsg(c.listening, localPortOf(s.fd())));
      closed = s.closedWithin(3000);
      done = true;
    });
    for (int i = 0; i < 400 && !done; ++i) tickAll({&a}, 10);
    stranger.join();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(notes.contains(c.warning)) << notes.text();
    EXPECT_EQ(notes.contains("not not configured"), std::string(c.name) != "LinkedToOthers") << notes.text();
    EXPECT_TRUE(a.inOutPort()->connections().empty());
  }));
}

StrangerCase const theStrangers[] = {
    {"Unknown", 25977,
     "WARNING: Route Map configured via routes file and host 127.0.0.1:25977 is trying to make connection but it is "
     "not not configured to connect to this host.  Dropping connection."},
    {"LinkedToNobody", 25914,
     "WARNING: Route Map configured via routes file and host 127.0.0.1:25914 is trying to make connection but it is "
     "not not configured to connect to this host.  Dropping connection."},
    {"LinkedToOthers", 25913,
     "WARNING: Could not associate connection to : 127.0.0.1:25913 with an interface on this host.  Forwarder "
     "network may be incomplete."},
};

INSTANTIATE_TEST_SUITE_P(Routes, StrangerPeer, ::testing::ValuesIn(theStrangers),
                         [](testing::TestParamInfo<StrangerCase> const& i) { return std::string(i.param.name); });

// The routes file's bundling toward a neighbour holds on the link that neighbour opened too: what this forwarder's
// LAN says goes to it in bundles (each message marked so), not a send per message.
TEST(ForwarderHandshake, BundlingTowardANeighbourHoldsOnTheLinkTheNeighbourOpened) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdhs");
    std::string routes = routesCToG(dir, "(RTI-enableBundling \"G\" 8192)\n");
    auto pc = nodeParams(routes, 24802, 25802);
    DtForwarderStack c(pc.get(), false);
    ASSERT_EQ(c.localNodeId(), 3u);
    std::vector<unsigned int> flags;
    std::atomic<bool> linked{false}, done{false};
    std::thread peers([&] {
      // G has the higher id: it opens the link, and C accepts it.
      RawRtiClient g(25802);
      g.send(portMsg(25806, localPortOf(g.fd())));
      for (int i = 0; i < 300 && !linked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      RawRtiClient lan(24802);
      lan.readKind(DtConnectMsgKind);
      std::vector<unsigned char> burst;
      for (int i = 0; i < 20; ++i) {
        DtAliveMsg alive;
        auto one = image(alive);
        burst.insert(burst.end(), one.begin(), one.end());
      }
      lan.send(burst);
      for (auto m = g.read(3000); !m.empty(); m = g.read(300))
        if (kindOf(m) == DtAliveMsgKind) flags.push_back(DtRtiMsg::flags(m.data()));
      done = true;
    });
    for (int i = 0; i < 600 && !done; ++i) {
      tickAll({&c}, 10);
      if (c.inOutPort()->connections().size() == 1) linked = true;
    }
    peers.join();
    ASSERT_TRUE(linked);
    ASSERT_EQ(flags.size(), 20u) << "the LAN's burst did not all reach the neighbour";
    for (unsigned int f : flags) EXPECT_NE(f & DtNetMsgHeader::DtBundledFlag, 0u) << "a message sent outside a bundle";
  }));
}

// The LAN side's receive queue and its best-effort side over UDP.

#include <QOR/rtisupport/RIDparams.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "captureNotify.h"
#include "extendedRtiMsgForwarder.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "metadataMcastAddr.h"
#include "metadataTransportType.h"
#include "privateNetns.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"
#include "tempDir.h"
#include "threadSafeQueue.h"

namespace {

using QorTest::expectRan;
using QorTest::tickAll;

std::unique_ptr<DtRIDParameters> lanParams(int tcpPort, int udpPort, int mode) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setTcpForwarderAddr("127.0.0.1");
  p->setTcpPort(tcpPort);
  p->setUdpPort(udpPort);
  p->setDestAddrString("239.7.7.7");
  p->setUdpNetworkInterfaceAddr("127.0.0.1");
  p->setParameter("RTI_distributedUdpForwarderMode", mode);
  return p;
}

// A datagram socket on the loopback interface that belongs to a multicast group.
class GroupSocket {
 public:
  GroupSocket(char const* group, unsigned short port) {
    myFd = ::socket(AF_INET, SOCK_DGRAM, 0);
    int one = 1;
    ::setsockopt(myFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::bind(myFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ip_mreq m{};
    m.imr_multiaddr.s_addr = ::inet_addr(group);
    m.imr_interface.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(myFd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m);
    in_addr lo{};
    lo.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(myFd, IPPROTO_IP, IP_MULTICAST_IF, &lo, sizeof lo);
  }
  ~GroupSocket() { ::close(myFd); }
  void sendTo(char const* group, unsigned short port, char const* bytes, std::size_t n) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = ::inet_addr(group);
    ::sendto(myFd, bytes, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // Kinds of the datagrams that arrive within the time.
  std::vector<int> kinds(int millis) {
    std::vector<int> out;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    char buf[2048];
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{myFd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(myFd, buf, sizeof buf, 0);
      if (n >= 24) out.push_back(static_cast<unsigned char>(buf[5]));
    }
    return out;
  }

 private:
  int myFd;
};

}  // namespace

TEST(ThreadSafeQueues, BuffersComeOutInOrderAndAreReusedOnceReleased) {
  DtThreadSafeBufferQueue<char> q(64, 1);
  EXPECT_EQ(q.pop(), nullptr);
  q.push("abc", 3);
  q.push(std::vector<char>{'d', 'e'});
  EXPECT_EQ(q.size(), 2u);
  auto first = q.pop();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(first->begin(), first->end()), "abc");
  char const* storage = first->data();
  q.releaseBuffer(std::move(first));
  q.releaseBuffer(nullptr);
  q.push("xyz", 3);  // takes the released buffer, storage and all
  auto second = q.pop();
  EXPECT_EQ(std::string(second->begin(), second->end()), "de");
  auto third = q.pop();
  EXPECT_EQ(std::string(third->begin(), third->end()), "xyz");
  EXPECT_EQ(third->data(), storage);
  EXPECT_EQ(q.pop(), nullptr);

  DtThreadSafeQueue<int> owned;
  owned.push_back(std::make_unique<int>(2));
  owned.push_front(std::make_unique<int>(1));
  owned.push_back(std::make_unique<int>(3));
  EXPECT_EQ(owned.size(), 3u);
  for (int expected : {1, 2, 3}) EXPECT_EQ(*owned.pop(), expected);
  EXPECT_EQ(owned.pop(), nullptr);
  owned.push_back(std::make_unique<int>(4));  // left queued: freed with the queue
}

// The message buffer filter is filed under every kind but 255. It copies what a LAN client sends into the receive
// queue for the node, while the client's message is relayed on the LAN all the same; what the forwarder sends for
// the node is not queued again; and a forwarder made without buffering queues nothing of its clients.
TEST(ExtendedForwarder, TheBufferFilterCopiesWhatClientsSendForTheNode) {
  DtThreadSafeBufferQueue<char> queue(64, 1);
  DtMessageBufferFilter filter(&queue);
  EXPECT_EQ(filter.name(), "DtMessageBufferFilter");
  EXPECT_EQ(filter.filteredMsgKinds().size(), 255u);
  EXPECT_EQ(filter.filteredMsgKinds().count(static_cast<DtRtiMsgKind>(255)), 0u);
  EXPECT_TRUE(filter.isFilteredMsgKind(static_cast<DtRtiMsgKind>(255)));

  for (bool buffering : {true, false}) {
    SCOPED_TRACE(buffering ? "buffering" : "not buffering");
    auto p = lanParams(RawRtiClient::freeLoopbackPort(), 0, 0);
    DtExtendedRtiMsgForwarder fwd(1, p.get(), buffering);
    fwd.init();
    fwd.applyFilters();
    std::unique_ptr<RawRtiClient> a, b;
    std::thread connect([&] {
      a = std::make_unique<RawRtiClient>(static_cast<unsigned short>(p->tcpPort()));
      b = std::make_unique<RawRtiClient>(static_cast<unsigned short>(p->tcpPort()));
    });
    for (int i = 0; i < 400 && fwd.getConnToConnInfoMap().size() < 2; ++i) {
      fwd.getNextMsg();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    connect.join();
    ASSERT_EQ(fwd.getConnToConnInfoMap().size(), 2u);
    a->readKind(DtConnectMsgKind);
    b->readKind(DtConnectMsgKind);

    DtAliveMsg alive;
    alive.setSequenceNumber(5);
    ASSERT_TRUE(a->send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length())));
    std::atomic<bool> relayed{false};
    std::thread reader([&] { relayed = !b->readKind(DtAliveMsgKind).empty(); });
    std::vector<char> const* got = nullptr;
    for (int i = 0; i < 400 && got == nullptr && !relayed; ++i) {
      got = fwd.getNextMsg();
      if (got == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    EXPECT_TRUE(relayed);
    if (buffering) {
      if (got == nullptr) got = fwd.getNextMsg();
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(DtRtiMsg::sequenceNumber(got->data()), 5u);
    } else {
      EXPECT_EQ(got, nullptr);
      EXPECT_EQ(fwd.queuedMessages(), 0u);
    }
    DtAliveMsg fromNode;
    fwd.sendToAllReliable(fromNode.bytes(), fromNode.length());
    fwd.flushPending();
    EXPECT_FALSE(a->readKind(DtAliveMsgKind).empty());
    EXPECT_EQ(fwd.queuedMessages(), 0u);
  }
}

TEST(ExtendedForwarder, WanMessagesComeBackOutAndHandedBuffersAreRecycled) {
  auto p = lanParams(RawRtiClient::freeLoopbackPort(), 0, 0);
  DtExtendedRtiMsgForwarder fwd(1, p.get(), true);
  fwd.init();
  fwd.applyFilters();
  DtAliveMsg one, two;
  one.setSequenceNumber(11);
  two.setSequenceNumber(22);
  fwd.sendMessageToWan(one);
  fwd.sendMessageToWan(two);
  std::vector<char> const* first = fwd.getNextMsg();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->size(), one.length());
  EXPECT_EQ(DtRtiMsg::sequenceNumber(first->data()), 11u);
  std::vector<char> const* second = fwd.getNextMsg();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(DtRtiMsg::sequenceNumber(second->data()), 22u);
  EXPECT_EQ(fwd.getNextMsg(), nullptr);
  EXPECT_TRUE(first->empty());  // given back to the pool by the next call
  EXPECT_TRUE(fwd.flush());
}

// A best-effort message without a group, in distributed UDP mode, or with the any-address as destination goes to
// the any-address and so reaches this host's federates; a forwarder whose send socket is not open says so instead of
// reporting a send, and has nothing to flush.
TEST(ExtendedForwarder, BestEffortWithoutGroupReachesThisHostAndAClosedSocketIsRefused) {
  auto p = lanParams(0, 0, 2);
  DtExtendedRtiMsgForwarder unopened(1, p.get(), true);
  DtAliveMsg alive;
  EXPECT_TRUE(unopened.flush());
  EXPECT_FALSE(unopened.sendBestEffort(alive.bytes(), alive.length()));

  struct Case {
    char const* name;
    int mode;
    char const* dest;
    char const* group;  // multicast-address metadata, or none
    unsigned short port;
  };
  Case const cases[] = {
      {"distributed, no group", 2, "239.7.7.7", nullptr, 26301},
      {"distributed, a group", 2, "239.7.7.7", "239.7.7.7", 26302},
      {"plain, any-address destination", 0, "0.0.0.0", nullptr, 26303},
      {"plain, group ignored", 0, "239.7.7.7", "239.7.7.8", 26304},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    expectRan(QorTest::runInPrivateNetns([&c] {
      auto q = lanParams(c.port - 2000, c.port, c.mode);
      q->setDestAddrString(c.dest);
      DtExtendedRtiMsgForwarder fwd(1, q.get(), true);
      fwd.init();
      fwd.applyFilters();
      GroupSocket listener("239.7.7.7", c.port);
      DtAliveMsg msg;
      if (c.group) DtRtiMtdMcastAddr(&msg).set(QORRti::DtInetAddr(c.group));
      CaptureNotify notes({&QORRti::DtWarn}, 2);
      EXPECT_TRUE(fwd.sendBestEffort(msg.bytes(), msg.length()));
      EXPECT_TRUE(fwd.flush());
      EXPECT_EQ(listener.kinds(300), std::vector<int>{DtAliveMsgKind});
      EXPECT_FALSE(notes.contains("DtExtendedRtiMsgForwarder"));
    }));
  }
}

// The forwarder's set-up does not look at whether its datagram sockets opened: a receive socket whose port another
// socket holds leaves no word of its own on the warning stream, and the send socket goes on serving the LAN.
TEST(ExtendedForwarder, ADatagramSocketThatDidNotOpenIsNotCheckedBySetUp) {
  expectRan(QorTest::runInPrivateNetns([] {
    constexpr unsigned short thePort = 26311;
    // Held without address reuse, so that the forwarder's receive socket cannot have the port.
    int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(thePort);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    auto q = lanParams(thePort - 2000, thePort, 2);
    CaptureNotify notes({&QORRti::DtWarn}, 2);
    {
      DtExtendedRtiMsgForwarder fwd(1, q.get(), true);
      fwd.init();
      fwd.applyFilters();
      DtAliveMsg msg;
      EXPECT_TRUE(fwd.sendBestEffort(msg.bytes(), msg.length()));
      EXPECT_TRUE(fwd.flush());
    }
    ::close(holder);
    EXPECT_FALSE(notes.contains("UDP socket")) << notes.text();
  }));
}

// Distributed UDP mode: a best-effort message multicast on one LAN travels to the other forwarder over its link
// and is multicast on that forwarder's LAN, to the group it names.
TEST(ExtendedForwarder, BestEffortCrossesForwardersInDistributedUdpMode) {
  expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdudp");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25401)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25402)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    auto pa = lanParams(24401, 26401, 2), pb = lanParams(24402, 26402, 2);
    for (auto* p : {pa.get(), pb.get()}) {
      p->setUseRoutesFile(true);
      p->setForwarderRoutesFile(QORRti::DtFilename(routes.c_str()));
    }
    pa->setDistributedForwarderPort(25401);
    pb->setDistributedForwarderPort(25402);
    DtForwarderStack a(pa.get(), false), b(pb.get(), false);
    for (int i = 0; i < 200 && !(a.isReady() && b.isReady()); ++i) tickAll({&a, &b}, 10);
    ASSERT_TRUE(a.isReady() && b.isReady());
    a.node()->lanPortListenToMulticastGroup(QORRti::DtInetAddr("239.7.7.7"));
    GroupSocket federateOnA("239.7.7.7", 26401), federateOnB("239.7.7.7", 26402);
    DtAliveMsg alive;
    DtRtiMtdTransportType(&alive).set(QORRti::DtBestEffort);
    DtRtiMtdMcastAddr(&alive).set(QORRti::DtInetAddr("239.7.7.7"));
    std::vector<int> heard;
    std::atomic<bool> done{false};
    std::thread listen([&] {
      heard = federateOnB.kinds(1500);
      done = true;
    });
    federateOnA.sendTo("239.7.7.7", 26401, alive.bytes(), alive.length());
    for (int i = 0; i < 200 && !done; ++i) tickAll({&a, &b}, 10);
    listen.join();
    EXPECT_EQ(heard, std::vector<int>{DtAliveMsgKind});
  }));
}

// A datagram on the LAN is nobody's word: of the kinds that travel only on TCP links, the forwarder relays none to
// the other forwarders (where they would reach the federates over their trusted links), and warns once per source
// and kind; best-effort data still crosses.
TEST(ExtendedForwarder, LinkOnlyKindsFromTheLanMulticastAreNotRelayed) {
  expectRan(QorTest::runInPrivateNetns([] {
    CaptureNotify warnings(QORRti::DtWarn, 1);
    QorTest::TempDir dir("fwdforged");
    std::string routes = dir.file("routes.wix",
                                  "(RTI_addForwarder \"A\" \"127.0.0.1\" 25411)\n"
                                  "(RTI_addForwarder \"B\" \"127.0.0.1\" 25412)\n"
                                  "(RTI_addForwarderConnection \"A\" \"B\")\n");
    auto pa = lanParams(24411, 26411, 2), pb = lanParams(24412, 26412, 2);
    for (auto* p : {pa.get(), pb.get()}) {
      p->setUseRoutesFile(true);
      p->setForwarderRoutesFile(QORRti::DtFilename(routes.c_str()));
    }
    pa->setDistributedForwarderPort(25411);
    pb->setDistributedForwarderPort(25412);
    DtForwarderStack a(pa.get(), false), b(pb.get(), false);
    for (int i = 0; i < 200 && !(a.isReady() && b.isReady()); ++i) tickAll({&a, &b}, 10);
    ASSERT_TRUE(a.isReady() && b.isReady());
    a.node()->lanPortListenToMulticastGroup(QORRti::DtInetAddr("239.7.7.7"));
    GroupSocket forger("239.7.7.7", 26411), federateOnB("239.7.7.7", 26412);
    auto datagram = [](unsigned char kind) {
      DtAliveMsg msg;
      DtRtiMtdTransportType(&msg).set(QORRti::DtBestEffort);
      DtRtiMtdMcastAddr(&msg).set(QORRti::DtInetAddr("239.7.7.7"));
      std::vector<char> bytes(msg.bytes(), msg.bytes() + msg.length());
      bytes[5] = static_cast<char>(kind);
      return bytes;
    };
    std::vector<int> heard;
    std::atomic<bool> done{false};
    std::thread listen([&] {
      heard = federateOnB.kinds(1500);
      done = true;
    });
    for (int round = 0; round < 2; ++round)
      for (unsigned char kind : {DtSyncConstrainedMsgKind, DtLbtsMsgKind, DtSaveInitiateMsgKind, DtResignMsgKind}) {
        auto const bytes = datagram(kind);
        forger.sendTo("239.7.7.7", 26411, bytes.data(), bytes.size());
      }
    auto const alive = datagram(DtAliveMsgKind);
    forger.sendTo("239.7.7.7", 26411, alive.data(), alive.size());
    for (int i = 0; i < 200 && !done; ++i) tickAll({&a, &b}, 10);
    listen.join();
    EXPECT_EQ(heard, std::vector<int>{DtAliveMsgKind});
    std::string const text = warnings.all();
    for (char const* kind : {"SyncConstrained", "Lbts", "SaveInitiate", "Resign"}) {
      std::string const what = std::string("Hubrelay: dropped a ") + kind;
      std::size_t const first = text.find(what);
      EXPECT_NE(first, std::string::npos) << kind << "\n" << text;
      if (first != std::string::npos) {
        EXPECT_EQ(text.find(what, first + 1), std::string::npos) << text;
      }
    }
  }));
}

// In distributed UDP mode every party reads the transport from the message: what the node itself sends reliably
// says so, on the LAN as toward the other forwarders.
TEST(ExtendedForwarder, MessagesTheNodeSendsReliablyCarryTheirTransport) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = lanParams(24501, 26501, 2);
    p->setUseRoutesFile(false);
    DtForwarderStack a(p.get(), false);
    for (int i = 0; i < 100 && !a.isReady(); ++i) tickAll({&a}, 10);
    ASSERT_TRUE(a.isReady());
    RawRtiClient federate(24501);
    bool connected = false;
    for (int i = 0; i < 100 && !connected; ++i) {
      tickAll({&a}, 10);
      connected = !federate.readKind(DtConnectMsgKind, 10).empty();
    }
    ASSERT_TRUE(connected);
    DtAliveMsg alive;
    a.node()->packageAndSendReliable(alive, DtForwarderNode::ToLanPort);
    std::vector<unsigned char> got;
    for (int i = 0; i < 100 && got.empty(); ++i) {
      tickAll({&a}, 10);
      got = federate.readKind(DtAliveMsgKind, 10);
    }
    ASSERT_FALSE(got.empty());
    QORRti::DtTransportType type = QORRti::DtBestEffort;
    EXPECT_TRUE(DtRtiMtdTransportType(reinterpret_cast<char*>(got.data()), got.size()).get(type));
    EXPECT_EQ(type, QORRti::DtReliable);
  }));
}

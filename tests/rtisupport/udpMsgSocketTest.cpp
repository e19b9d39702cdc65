#include <QOR/qzutil/qzClock.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/udpMsgSocket.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <privateNetns.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "notifyCapture.h"
#include "testHeaderReader.h"
#include "waitFor.h"

using namespace QORRti;

namespace {

constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;

DtInetEndpoint udp(char const* addr, unsigned short port) {
  return DtInetEndpoint(DtInetAddr(addr, nullptr), port, DtInetProtocolUDP);
}

// A unicast message socket on 127.0.0.1 whose default destination is `to`.
std::unique_ptr<DtUdpMsgSocket> loopbackSocket(DtInetEndpoint const& to, unsigned long maxMsg = 65536) {
  auto s = std::make_unique<DtUdpMsgSocket>(testReader(), maxMsg);
  DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
  EXPECT_TRUE(s->openSocket(to, kNonBlocking, 0, &lo)) << s->lastError().c_str();
  EXPECT_TRUE(s->isOpen());
  return s;
}

int receive(DtUdpMsgSocket& s, char** msg, DtInetEndpoint* from = nullptr) {
  return QorTest::poll([&] { return from ? s.recvMessageWithSrc(msg, *from) : s.recvMessage(msg); });
}

std::vector<char> plain(char const* data, int n) {
  std::vector<char> v(data, data + n);
  v[4] = static_cast<char>(v[4] & ~0x3);
  return v;
}

// Two sockets on loopback addressed to each other.
struct UdpPair {
  std::unique_ptr<DtUdpMsgSocket> a, b;
  UdpPair() {
    b = loopbackSocket(udp("127.0.0.1", 9));
    a = loopbackSocket(b->localEndpoint());
  }
};

TEST(UdpMsgSocket, CompressedMessagesAreExpandedWhateverTheReceiverEnables) {
  UdpPair p;
  p.a->enableCompression(9);
  auto m = makeTestMessage(3000, 5, 4);
  EXPECT_EQ(p.a->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 3000);
  char* got = nullptr;
  DtInetEndpoint from;
  ASSERT_EQ(receive(*p.b, &got, &from), 3000) << p.b->lastError().c_str();
  EXPECT_EQ(plain(got, 3000), plain(m.data(), 3000));
  EXPECT_TRUE(from == p.a->localEndpoint());
  EXPECT_GT(p.b->inetSocket()->totalBytesReceived(), 0u);
  EXPECT_LT(p.b->inetSocket()->totalBytesReceived(), 3000u);

  // Corrupt deflate data.
  auto junk = makeTestMessage(200, 1, 0, false);
  DtTestHeaderReader().setCompressed(junk.data(), junk.size(), true);
  DtInetEndpoint to = p.b->localEndpoint();
  ASSERT_EQ(p.a->inetSocket()->sendTo(junk.data(), junk.size(), to, 0), 200);
  EXPECT_EQ(receive(*p.b, &got), -1);
  EXPECT_STREQ(p.b->lastError().c_str(), "Error uncompressing UDP message");
}

TEST(UdpMsgSocket, HandedOverBuffersAreReleasedInEveryOutcome) {
  UdpPair p;
  char* owned = new char[100];
  auto m = makeTestMessage(100, 2);
  std::memcpy(owned, m.data(), 100);
  EXPECT_EQ(p.a->sendMessage(owned, 100, true, DtInetAddr(), 0), 100);
  // Too big for a datagram: the send fails and the buffer is still released.
  auto huge = makeTestMessage(70000, 3);
  char* big = new char[huge.size()];
  std::memcpy(big, huge.data(), huge.size());
  EXPECT_LT(p.a->sendMessage(big, huge.size(), true, DtInetAddr(), 0), 0);
  DtUdpMsgSocket closed(testReader(), 1000);
  char* lost = new char[30];
  EXPECT_EQ(closed.sendMessage(lost, 30, true, DtInetAddr(), 0), -1);
  EXPECT_STREQ(closed.lastError().c_str(), "Socket has not yet been opened");
  char* got = nullptr;
  EXPECT_EQ(closed.recvMessage(&got), -1);
}

TEST(UdpMsgSocket, AFailedBundleSendSaysWhatItLost) {
  UdpPair p;
  p.a->enableBundling(100000);
  auto m = makeTestMessage(30000, 1);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(p.a->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 30000);
  NotifyCapture warn(DtWarn, 1);
  p.a->flush();  // 90000 bytes cannot go as one datagram
  EXPECT_NE(warn.text().find("3 best-effort messages could not be sent (1 datagram)"), std::string::npos)
      << warn.text();
  EXPECT_EQ(p.a->unsentMessages(), 3u);
}

size_t occurrences(std::string const& text, std::string const& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A burst of failed sends is one warning per interval, not one per datagram: the first at once, the rest together
// once the interval has passed (here: when the socket goes).
TEST(UdpMsgSocket, UnsentMessagesAreCountedAndReportedOncePerInterval) {
  NotifyCapture warn(DtWarn, 1);
  {
    UdpPair p;
    p.a->enableBundling(100000);
    auto m = makeTestMessage(30000, 1);
    for (int burst = 0; burst < 4; ++burst) {
      for (int i = 0; i < 3; ++i) ASSERT_EQ(p.a->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 30000);
      p.a->flush();
    }
    EXPECT_EQ(p.a->unsentMessages(), 12u);
    EXPECT_EQ(occurrences(warn.text(), "could not be sent"), 1u) << warn.text();
  }
  EXPECT_EQ(occurrences(warn.text(), "could not be sent"), 2u) << warn.text();
  EXPECT_NE(warn.text().find("9 best-effort messages could not be sent (3 datagrams)"), std::string::npos)
      << warn.text();
  EXPECT_NE(warn.text().find("(12 so far)"), std::string::npos) << warn.text();
}

// A receiver that stops reading while its peer goes on sending: the kernel drops what its buffer cannot hold. The
// socket counts each dropped datagram, and the burst's losses are one warning, not one per datagram.
TEST(UdpMsgSocket, DatagramsDroppedBeforeTheyWereReadAreCountedAndReportedOnce) {
  auto b = loopbackSocket(udp("127.0.0.1", 9));
  b->setRecvBufferSize(8192);
  auto a = loopbackSocket(b->localEndpoint());
  NotifyCapture warn(DtWarn, 1);
  constexpr int theSent = 300;
  auto m = makeTestMessage(1000, 7);
  for (int i = 0; i < theSent; ++i) ASSERT_EQ(a->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 1000);
  int received = 0;
  char* got = nullptr;
  while (b->recvMessage(&got) > 0) ++received;  // delivered on loopback before the send returned
  EXPECT_GT(received, 0);
  EXPECT_LT(received, theSent) << "the small buffer must have overflowed";
  EXPECT_EQ(static_cast<std::uint64_t>(received) + b->droppedDatagrams(), static_cast<std::uint64_t>(theSent))
      << "every datagram is either read or counted as dropped";
  EXPECT_EQ(occurrences(warn.text(), "were dropped before they were read"), 1u) << warn.text();
}

// Multicast brings a sender's datagrams back to its own socket, where the kernel drops what the buffer cannot
// hold: with a sender key the socket knows its own and reports drops only where another sender's datagrams were
// read since the drops before; its own alone are counted, never reported. Here a socket addressed to itself
// stands in for the loop, and byte 8 of each message names its sender.
TEST(UdpMsgSocket, DropsAreReportedOnlyWhereAnotherSendersDatagramsWereRead) {
  struct Case {
    char const* name;
    bool own;    // the receiving socket floods itself
    bool other;  // another socket floods it
    bool warned;
  };
  Case const cases[] = {
      {"own only", true, false, false}, {"another's only", false, true, true}, {"own and another's", true, true, true}};
  auto key = [](char const* message, unsigned long length) -> std::uint64_t {
    return length > 8 ? static_cast<unsigned char>(message[8]) : 0;
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    NotifyCapture warn(DtWarn, 1);
    auto b = loopbackSocket(udp("127.0.0.1", 9));
    b->setRecvBufferSize(8192);
    b->setSenderKey(key);
    auto a = loopbackSocket(b->localEndpoint());
    auto own = makeTestMessage(1000, 7), others = makeTestMessage(1000, 8);
    own[8] = 1;
    others[8] = 2;
    for (int i = 0; i < 300; ++i) {
      if (c.own) {
        ASSERT_EQ(
            b->sendMessage(own.data(), own.size(), false, b->localEndpoint().address(), b->localEndpoint().port()),
            1000);
      }
      if (c.other) {
        ASSERT_EQ(a->sendMessage(others.data(), others.size(), false, DtInetAddr(), 0), 1000);
      }
    }
    char* got = nullptr;
    int received = 0;
    while (b->recvMessage(&got) > 0) ++received;
    EXPECT_GT(received, 0);
    std::uint64_t const drops = b->droppedDatagrams() + b->ownDropsSuspected();
    EXPECT_GT(drops, 0u) << "the small buffer must have overflowed";
    EXPECT_EQ(c.warned, b->droppedDatagrams() > 0);
    EXPECT_EQ(c.warned ? 1u : 0u, occurrences(warn.text(), "were dropped before they were read")) << warn.text();
  }
}

TEST(UdpMsgSocket, RetriesFollowTheSettings) {
  UdpPair p;
  auto huge = makeTestMessage(70000, 3);
  struct Case {
    unsigned int retries;
    double interval, atLeast, atMost;
  } cases[] = {{0, 0.5, 0.0, 0.3}, {3, 0.0, 0.0, 0.3}, {3, 0.3, 0.8, 2.5}};
  for (auto const& c : cases) {
    p.a->setRetryOnSend(c.retries, c.interval);
    DtClock clock;
    clock.init();
    int r = p.a->sendMessage(huge.data(), huge.size(), false, DtInetAddr(), 0);
    double took = clock.elapsedRealTime();
    EXPECT_LT(r, 0);
    EXPECT_GE(took, c.atLeast) << c.retries << " x " << c.interval;
    EXPECT_LE(took, c.atMost) << c.retries << " x " << c.interval;
  }
}

TEST(UdpMsgSocket, OverrunningInnerSizeIsDroppedWithoutReadingPastTheDatagram) {
  UdpPair p;
  auto first = makeTestMessage(32, 1);
  std::vector<char> datagram(first);
  DtTestHeaderReader().setBundled(datagram.data(), datagram.size(), true);
  auto second = makeTestMessage(24, 2);
  DtTestHeaderReader().setMessageSize(second.data(), 24, 4000);
  datagram.insert(datagram.end(), second.begin(), second.end());
  DtInetEndpoint to = p.b->localEndpoint();
  ASSERT_EQ(p.a->inetSocket()->sendTo(datagram.data(), datagram.size(), to, 0), 56);
  char* got = nullptr;
  ASSERT_EQ(receive(*p.b, &got), 32);
  EXPECT_EQ(p.b->recvMessage(&got), 0) << "the damaged rest is dropped";
  // The socket goes on with the next datagram.
  auto next = makeTestMessage(40, 3);
  ASSERT_EQ(p.a->sendMessage(next.data(), 40, false, DtInetAddr(), 0), 40);
  EXPECT_EQ(receive(*p.b, &got), 40);
}

TEST(UdpMsgSocket, BundlesPerDestinationFlushAsOneDatagramEach) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // Bound to the wildcard address, the receiver gets what is sent to 127.0.0.1 and to 127.0.0.2.
    DtUdpMsgSocket rx(testReader(), 65536);
    ASSERT_TRUE(rx.openSocket(udp("0.0.0.0", 9), kNonBlocking, 42100, nullptr)) << rx.lastError().c_str();
    auto tx = loopbackSocket(udp("127.0.0.1", 42100));
    tx->enableBundling(1400);
    auto m1 = makeTestMessage(37, 1), m2 = makeTestMessage(50, 2), m3 = makeTestMessage(29, 3);
    EXPECT_EQ(tx->sendMessage(m1.data(), 37, false, DtInetAddr(), 0), 37);
    EXPECT_EQ(tx->sendMessage(m2.data(), 50, false, DtInetAddr("127.0.0.2", nullptr), 0), 50);
    EXPECT_EQ(tx->sendMessage(m3.data(), 29, false, DtInetAddr(), 0), 29);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    char* got = nullptr;
    EXPECT_EQ(rx.recvMessage(&got), 0) << "nothing before the flush";
    EXPECT_TRUE(tx->flush());
    std::vector<std::vector<char>> order;
    for (int k = 0; k < 3; ++k) {
      int n = receive(rx, &got);
      ASSERT_GT(n, 0) << rx.lastError().c_str();
      order.push_back(plain(got, n));
    }
    EXPECT_EQ(order[0], plain(m1.data(), 37));
    EXPECT_EQ(order[1], plain(m3.data(), 29));
    EXPECT_EQ(order[2], plain(m2.data(), 50));
    EXPECT_EQ(rx.inetSocket()->totalPacketsReceived(), 2u);
  });
}

// A plain datagram socket bound to one loopback address; counts what reaches that address alone.
int boundDatagramSocket(char const* address, unsigned short port) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port);
  inet_pton(AF_INET, address, &at.sin_addr);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    ::close(fd);
    fd = -1;
  }
  return fd;
}
int datagramsWaiting(int fd) {
  int count = 0;
  char buffer[65536];
  for (int tries = 0; tries < 50; ++tries) {
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) ++count;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return count;
}

TEST(UdpMsgSocket, ASendToAnotherAddressLeavesTheDefaultDestinationAlone) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // One port, two addresses: only the address tells the default destination from the other one.
    int home = boundDatagramSocket("127.0.0.1", 42110), other = boundDatagramSocket("127.0.0.2", 42110);
    ASSERT_GE(home, 0);
    ASSERT_GE(other, 0);
    auto tx = loopbackSocket(udp("127.0.0.1", 42110));
    tx->enableBundling(1400);
    auto away = makeTestMessage(40, 1), back = makeTestMessage(44, 2);
    ASSERT_EQ(tx->sendMessage(away.data(), 40, false, DtInetAddr("127.0.0.2", nullptr), 0), 40);
    ASSERT_TRUE(tx->flush());
    ASSERT_EQ(tx->sendMessage(back.data(), 44, false, DtInetAddr(), 0), 44);
    ASSERT_TRUE(tx->flush());
    EXPECT_EQ(datagramsWaiting(other), 1) << "only the message sent there";
    EXPECT_EQ(datagramsWaiting(home), 1) << "the default bundle goes to the default destination";
    ::close(home);
    ::close(other);
  });
}

TEST(UdpMsgSocket, MulticastBundleUnbundlesAndOwnDatagramsAreFiltered) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetEndpoint group = udp("239.7.7.7", 42200);
    DtUdpMsgSocket a(testReader(), 65536), b(testReader(), 65536);
    ASSERT_TRUE(a.openSocket(group, kNonBlocking | DtInetSockReuseAddress, 42200, nullptr)) << a.lastError().c_str();
    ASSERT_TRUE(b.openSocket(group, kNonBlocking | DtInetSockReuseAddress, 42200, nullptr)) << b.lastError().c_str();
    a.setFilterPort(42200);
    a.enableBundling(1400);
    a.enableCompression(1);
    auto m1 = makeTestMessage(200, 1), m2 = makeTestMessage(64, 2);
    ASSERT_EQ(a.sendMessage(m1.data(), 200, false, DtInetAddr(), 0), 200);
    ASSERT_EQ(a.sendMessage(m2.data(), 64, false, DtInetAddr(), 0), 64);
    a.flush();
    char* got = nullptr;
    ASSERT_EQ(receive(b, &got), 200) << b.lastError().c_str();
    EXPECT_EQ(plain(got, 200), plain(m1.data(), 200));
    ASSERT_EQ(b.recvMessage(&got), 64) << "second message straight from the bundle";
    EXPECT_EQ(plain(got, 64), plain(m2.data(), 64));
    EXPECT_EQ(b.inetSocket()->totalPacketsReceived(), 1u);
    // The sender hears its own datagram looped back and drops it; the message pointer shows the datagram dropped.
    got = nullptr;
    EXPECT_EQ(receive(a, &got), -3);
    EXPECT_STREQ(a.lastError().c_str(), "Filtered message received from local address on port 42200");
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(testReader()->isBundled(got, DtTestHeaderReader::theHeader)) << "the bundle of both messages";
    // A later datagram of its own stays out as well.
    ASSERT_EQ(a.sendMessage(m2.data(), 64, false, DtInetAddr(), 0), 64);
    a.flush();
    EXPECT_EQ(receive(a, &got), -3);
  });
}

// A socket bound to the any address takes the default interface's address as its own at each datagram from the
// filter port: a datagram from an address the host gained a moment ago is its own.
TEST(UdpMsgSocket, TheOwnAddressFollowsTheDefaultInterfaceAtOnce) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtUdpMsgSocket a(testReader(), 65536);
    ASSERT_TRUE(a.openSocket(udp("127.0.0.1", 42300), kNonBlocking, 42300, nullptr)) << a.lastError().c_str();
    a.setFilterPort(42300);
    auto m = makeTestMessage(64, 1);
    char* got = nullptr;
    ASSERT_EQ(a.sendMessage(m.data(), 64, false, DtInetAddr(), 0), 64);
    ASSERT_EQ(receive(a, &got), -3) << "from 127.0.0.1, the default interface of a host with loopback alone";
    if (std::system("ip link add qorf0 type veth peer name qorf1 && ip addr add 10.9.8.7/24 dev qorf0 && "
                    "ip link set qorf0 up && ip link set qorf1 up") != 0)
      GTEST_SKIP() << "no virtual interface could be made";
    ASSERT_STREQ(DtDefaultInterfaceAddr().toDtString(false).c_str(), "10.9.8.7");
    ASSERT_EQ(a.sendMessage(m.data(), 64, false, DtInetAddr("10.9.8.7", nullptr), 42300), 64);
    EXPECT_EQ(receive(a, &got), -3) << "from 10.9.8.7, the default interface now";
    EXPECT_STREQ(a.lastError().c_str(), "Filtered message received from local address on port 42300");
  });
}

}  // namespace

// A datagram longer than the receiver's largest is cut short by the kernel: it is dropped with a warning that
// names the setting, never handed on as a message.
TEST(UdpMsgSocket, ADatagramLongerThanTheReceiveBufferIsDroppedAndReported) {
  auto b = loopbackSocket(udp("127.0.0.1", 9), 1000);
  auto a = loopbackSocket(b->localEndpoint());
  NotifyCapture warnings(QORRti::DtWarn, 1);
  auto big = makeTestMessage(3000, 5);
  ASSERT_EQ(a->sendMessage(big.data(), big.size(), false, DtInetAddr(), 0), 3000);
  char* got = nullptr;
  EXPECT_EQ(receive(*b, &got), -2) << "a cut-short datagram must not pass as a message";
  EXPECT_NE(warnings.text().find("RTI_maxUdpPacketSize (1000 bytes)"), std::string::npos) << warnings.text();
  // One that fits exactly still arrives whole.
  auto fits = makeTestMessage(1000, 6);
  ASSERT_EQ(a->sendMessage(fits.data(), fits.size(), false, DtInetAddr(), 0), 1000);
  EXPECT_EQ(receive(*b, &got), 1000);
}

// A reader that fell behind finds many datagrams waiting and takes them in one read: each still comes whole, in
// the order sent, with its own sender; one cut short among them is dropped alone; bundles among them unbundle.
TEST(UdpMsgSocket, ABacklogIsHandedOutInOrderWithEachSender) {
  auto b = loopbackSocket(udp("127.0.0.1", 9), 1000);
  auto a1 = loopbackSocket(b->localEndpoint());
  auto a2 = loopbackSocket(b->localEndpoint());
  a2->enableBundling(1000);
  NotifyCapture warnings(QORRti::DtWarn, 1);  // the cut-short datagrams' warning kept off the output
  struct Sent {
    std::vector<char> bytes;  // empty: the datagram too long for the receiver
    unsigned short port;
  };
  std::vector<Sent> sent;
  // More datagrams than one read takes, so that a read ends and the next one begins within the backlog.
  for (int i = 0; i < 70; ++i) {
    DtUdpMsgSocket& a = i % 3 == 0 ? *a2 : *a1;
    unsigned short const port = a.localEndpoint().port();
    if (i == 17 || i == 40) {
      auto big = makeTestMessage(1500, static_cast<unsigned char>(i));
      ASSERT_EQ(a1->sendMessage(big.data(), big.size(), false, DtInetAddr(), 0), 1500);
      sent.push_back({{}, a1->localEndpoint().port()});
      continue;
    }
    auto m = makeTestMessage(100 + static_cast<unsigned long>(i), static_cast<unsigned char>(i));
    ASSERT_EQ(a.sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), static_cast<int>(m.size()));
    if (&a == a2.get()) {
      // Two messages in one bundle.
      auto second = makeTestMessage(60, static_cast<unsigned char>(i + 100));
      ASSERT_EQ(a.sendMessage(second.data(), second.size(), false, DtInetAddr(), 0), 60);
      ASSERT_TRUE(a.flush());
      sent.push_back({m, port});
      sent.push_back({second, port});
    } else {
      sent.push_back({m, port});
    }
  }
  char* got = nullptr;
  DtInetEndpoint from;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    int const n = receive(*b, &got, &from);
    if (sent[i].bytes.empty()) {
      EXPECT_EQ(n, -2) << "entry " << i << ": a cut-short datagram must not pass as a message";
      continue;
    }
    ASSERT_EQ(n, static_cast<int>(sent[i].bytes.size())) << "entry " << i << ": " << b->lastError().c_str();
    EXPECT_EQ(plain(got, n), plain(sent[i].bytes.data(), n)) << "entry " << i;
    EXPECT_EQ(from.port(), sent[i].port) << "entry " << i;
  }
  EXPECT_EQ(b->recvMessage(&got), 0) << "nothing more than was sent";
}

// The receive buffer is the size asked for, also below what the system granted the socket when it opened.
TEST(UdpMsgSocket, TheReceiveBufferTakesTheSizeAskedFor) {
  auto b = loopbackSocket(udp("127.0.0.1", 9));
  int const opened = b->inetSocket()->getReceiveBufferSize();
  ASSERT_GT(opened, 20000);
  b->setRecvBufferSize(8192);
  int const set = b->inetSocket()->getReceiveBufferSize();
  EXPECT_LT(set, opened);
  EXPECT_LE(set, 2 * 8192);  // the kernel reports twice what it keeps for its own bookkeeping
}

// A waiter leaves the socket unread while a poll finds it empty: whatever a read took from the kernel and has not
// handed out yet (the rest of a batch, the rest of a bundle) the poll does not see, so the socket must say it holds
// it until a read finds nothing.
TEST(UdpMsgSocket, WhatAReadTookFromTheKernelAndDidNotHandOutIsHeld) {
  auto b = loopbackSocket(udp("127.0.0.1", 9));
  auto a = loopbackSocket(b->localEndpoint());
  auto bundling = loopbackSocket(b->localEndpoint());
  bundling->enableBundling(1000);
  EXPECT_FALSE(b->holdsUnpolled()) << "nothing read yet";
  std::vector<std::vector<char>> sent;
  for (unsigned char i = 0; i < 3; ++i) {
    sent.push_back(makeTestMessage(80 + i, i));
    ASSERT_EQ(a->sendMessage(sent.back().data(), sent.back().size(), false, DtInetAddr(), 0),
              static_cast<int>(sent.back().size()));
  }
  for (unsigned char i = 3; i < 5; ++i) {
    sent.push_back(makeTestMessage(60 + i, i));
    ASSERT_EQ(bundling->sendMessage(sent.back().data(), sent.back().size(), false, DtInetAddr(), 0),
              static_cast<int>(sent.back().size()));
  }
  ASSERT_TRUE(bundling->flush());
  char* got = nullptr;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    int const n = receive(*b, &got);
    ASSERT_EQ(n, static_cast<int>(sent[i].size())) << "message " << i << ": " << b->lastError().c_str();
    EXPECT_EQ(plain(got, n), plain(sent[i].data(), n)) << "message " << i;
    if (i + 1 < sent.size()) {
      EXPECT_TRUE(b->holdsUnpolled()) << "after message " << i << " of " << sent.size();
    }
  }
  EXPECT_EQ(b->recvMessage(&got), 0);
  EXPECT_FALSE(b->holdsUnpolled()) << "a read that found nothing leaves nothing held";
}

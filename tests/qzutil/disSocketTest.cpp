#include <QOR/qzutil/qzDisSocket.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "privateNetns.h"

using namespace QORRti;

namespace {

constexpr char const* theGroup = "239.7.7.7";
constexpr unsigned short thePort = 30001;
constexpr unsigned int theFlags = 0xCC3;  // send, receive, non-blocking, no-delay, address reuse

// A DIS PDU: header fields and a body of a recognisable byte.
std::string pdu(int version, int exercise, int type, int length, int status = 0, char fill = 'p') {
  std::string bytes(static_cast<size_t>(length), fill);
  if (length < 12) return bytes;
  bytes[0] = static_cast<char>(version);
  bytes[1] = static_cast<char>(exercise);
  bytes[2] = static_cast<char>(type);
  bytes[3] = 1;
  bytes[8] = static_cast<char>(length >> 8);
  bytes[9] = static_cast<char>(length & 0xFF);
  bytes[10] = static_cast<char>(status);
  bytes[11] = 0;
  return bytes;
}

DtInetEndpoint groupEndpoint() { return DtInetEndpoint(DtInetAddr(theGroup), thePort, DtInetProtocolUDP); }

// A plain socket in the group, to see datagrams as they are on the wire and to send crafted ones.
struct RawMember {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  RawMember() {
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(thePort);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ip_mreq m{};
    m.imr_multiaddr.s_addr = inet_addr(theGroup);
    m.imr_interface.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m);
    in_addr lo{};
    lo.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &lo, sizeof lo);
  }
  ~RawMember() { ::close(fd); }
  void send(std::string const& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(thePort);
    to.sin_addr.s_addr = inet_addr(theGroup);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // The next datagram within a second, or "<none>".
  std::string receive() {
    char buffer[4096];
    for (int i = 0; i < 1000; ++i) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n >= 0) return std::string(buffer, static_cast<size_t>(n));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return "<none>";
  }
};

// The next result of recvFrom other than "nothing waiting", within a second.
int receiveOne(DtDisSocket& socket, std::string& data, DtInetEndpoint& from) {
  char buffer[4096];
  for (int i = 0; i < 1000; ++i) {
    int n = socket.recvFrom(buffer, sizeof buffer, from, 0);
    if (n != 0) {
      data.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
      return n;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}

std::unique_ptr<DtDisSocket> disSocket(DtInetDevice& lo, bool suppress) {
  auto s = std::make_unique<DtDisSocket>(groupEndpoint(), thePort, &lo, theFlags, true, suppress);
  EXPECT_TRUE(s->isOk()) << s->getLastErrorString().c_str();
  return s;
}

TEST(DisSocketTest, OwnDatagramsAreSuppressedOthersArrive) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    auto sender = disSocket(lo, true);
    auto listener = disSocket(lo, false);
    EXPECT_EQ(sender->localSenderEndpoint().address().toDtString(false), DtString("127.0.0.1"));
    EXPECT_NE(sender->localSenderEndpoint().port(), 0);
    EXPECT_NE(sender->localSenderEndpoint().port(), thePort);
    EXPECT_NE(sender->disSendSocket(), nullptr);
    EXPECT_EQ(listener->disSendSocket(), nullptr);
    std::string one = pdu(7, 1, 1, 64);
    EXPECT_EQ(sender->send(&one[0], one.size(), 0), 64);
    std::string got;
    DtInetEndpoint from;
    EXPECT_EQ(receiveOne(*listener, got, from), 64);
    EXPECT_EQ(got, one);
    EXPECT_EQ(from, sender->localSenderEndpoint());
    // The sender hears its own datagram and drops it.
    EXPECT_EQ(receiveOne(*sender, got, from), -3);
  });
}

// The send socket cannot take the sender endpoint when the receiving socket holds that port without address reuse.
TEST(DisSocketTest, SendSocketThatCannotBindFailsTheOpen) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    DtDisSocket socket(groupEndpoint(), 30002, &lo, 0x83, true, true);
    EXPECT_FALSE(socket.isOk());
    EXPECT_EQ(socket.state(), -1);
    EXPECT_EQ(socket.getLastError(), EADDRINUSE);
    EXPECT_EQ(std::string(socket.getLastErrorString().c_str()),
              "DtDisSocket::openSocket(): Error opening Boost send socket for self-reflect suppression\n" +
                  std::string(std::strerror(EADDRINUSE)));
  });
}

// Each option goes to the receiving socket and then to the send socket, which must be open to take it.
TEST(DisSocketTest, OptionsReachTheSendSocket) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    auto opened = disSocket(lo, true);
    DtDisSocket unopened(groupEndpoint(), thePort, &lo, theFlags, false, true);
    DtDisSocket plain(groupEndpoint(), thePort, &lo, theFlags, true, false);
    struct Case {
      char const* what;
      std::function<bool(DtDisSocket&)> set;
      bool onOpened;
    } cases[] = {
        {"broadcast", [](DtDisSocket& s) { return s.setBroadcastOption(true); }, true},
        {"reuse address", [](DtDisSocket& s) { return s.setReuseAddressOption(true); }, true},
        {"do not route", [](DtDisSocket& s) { return s.setDoNotRouteOption(false); }, true},
        {"send buffer", [](DtDisSocket& s) { return s.setSendBufferSize(65536); }, true},
        {"receive buffer", [](DtDisSocket& s) { return s.setReceiveBufferSize(65536); }, true},
        {"receive low watermark", [](DtDisSocket& s) { return s.setReceiveLowWatermark(1); }, true},
        {"multicast ttl", [](DtDisSocket& s) { return s.setMcastTtlOption(4); }, true},
        {"non-blocking on", [](DtDisSocket& s) { return s.setNonBlockingOption(true); }, true},
        // A successful disable answers with the non-blocking byte, now false.
        {"non-blocking off", [](DtDisSocket& s) { return s.setNonBlockingOption(false); }, false},
    };
    for (auto const& c : cases) {
      EXPECT_EQ(c.set(*opened), c.onOpened) << c.what << ": " << opened->getLastErrorString().c_str();
      EXPECT_FALSE(c.set(unopened)) << c.what;
      EXPECT_EQ(c.set(plain), c.onOpened) << c.what;
    }
    EXPECT_TRUE(opened->isOk()) << opened->getLastErrorString().c_str();
    // The system refuses the send low watermark: the send socket's refusal is what the socket keeps.
    EXPECT_FALSE(opened->setSendLowWatermark(1));
    EXPECT_EQ(opened->state(), -1);
    EXPECT_EQ(std::string(opened->getLastErrorString().c_str()),
              "DtDisSocket::setSendSockSendLowWatermark(): Error setting send low watermark to 1on send socket\n" +
                  std::string(std::strerror(opened->getLastError())));
  });
}

// Closing sends what is still bundled before the sockets go.
TEST(DisSocketTest, CloseSendsPendingBundles) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    auto sender = disSocket(lo, true);
    RawMember wire;
    sender->setBundling(1400, 0, 0, false);
    std::string a = pdu(7, 1, 1, 60, 0, 'a'), b = pdu(7, 1, 1, 40, 0, 'b');
    EXPECT_EQ(sender->send(&a[0], a.size(), 0), 60);
    EXPECT_EQ(sender->send(&b[0], b.size(), 0), 40);
    EXPECT_TRUE(sender->closeSocket());
    EXPECT_EQ(sender->state(), 9);
    EXPECT_EQ(wire.receive(), a + std::string(4, '\0') + b);
  });
}

// Additional destinations that could not be resolved are named together; the valid ones are still sent to.
TEST(DisSocketTest, InvalidDestinationsAreNamedInTheError) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    DtString unknown("no-such-host.invalid");
    DtInetEndpoint bad1(unknown, 4001, DtInetProtocolUDP), bad2(unknown, 4002, DtInetProtocolUDP);
    ASSERT_FALSE(bad1.isOk());
    std::string text1 = bad1.toDtString(false).c_str(), text2 = bad2.toDtString(false).c_str();
    std::string one = pdu(7, 1, 1, 40);
    RawMember wire;
    auto good = disSocket(lo, true);
    EXPECT_TRUE(good->addDestination(bad1));
    EXPECT_TRUE(good->addDestination(bad2));
    std::vector<char> bytes(one.begin(), one.end());
    std::vector<std::vector<char>*> chain{&bytes};
    EXPECT_EQ(good->sendChain(chain, 0), -1);
    EXPECT_EQ(wire.receive(), one);  // the default destination still got it
    EXPECT_EQ(good->getLastError(), 89);
    EXPECT_EQ(std::string(good->getLastErrorString().c_str()),
              "DtDisSocket::sendChain(): Error - additional destination is invalid: " + text1 + ", " + text2);
  });
}

// Sends handed to the background engine go out in order and are all performed before the socket closes.
TEST(DisSocketTest, AsynchronousSendsArriveInOrder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    auto sender = std::make_unique<DtDisSocket>(groupEndpoint(), thePort, &lo, theFlags | 0x200, true, true);
    ASSERT_TRUE(sender->isOk()) << sender->getLastErrorString().c_str();
    auto listener = disSocket(lo, false);
    for (int i = 0; i < 20; ++i) {
      std::string p = pdu(7, 1, 1, 40 + i);
      EXPECT_EQ(sender->send(&p[0], p.size(), 0), 40 + i);
    }
    EXPECT_TRUE(sender->closeSocket());
    for (int i = 0; i < 20; ++i) {
      std::string got;
      DtInetEndpoint from;
      EXPECT_EQ(receiveOne(*listener, got, from), 40 + i);
    }
  });
}

TEST(DisSocketTest, BundlesAreAlignedAndUnbundledOnePduPerReceive) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    auto sender = disSocket(lo, true);
    auto listener = disSocket(lo, false);
    RawMember wire;
    sender->setBundling(1400, 0, 0, false);
    EXPECT_TRUE(sender->isBundling());
    std::string pdus[] = {pdu(7, 1, 1, 100, 0, 'a'), pdu(7, 1, 2, 100, 0, 'b'), pdu(7, 1, 3, 100, 0, 'c')};
    for (auto& p : pdus) EXPECT_EQ(sender->send(&p[0], p.size(), 0), 100);
    char buffer[16];
    EXPECT_LT(::recv(wire.fd, buffer, sizeof buffer, MSG_DONTWAIT), 0);  // nothing on the wire yet
    EXPECT_EQ(sender->flush(), 1);
    std::string datagram = wire.receive();
    ASSERT_EQ(datagram.size(), 308u);
    EXPECT_EQ(datagram.substr(0, 100), pdus[0]);
    EXPECT_EQ(datagram.substr(100, 4), std::string(4, '\0'));
    EXPECT_EQ(datagram.substr(104, 100), pdus[1]);
    EXPECT_EQ(datagram.substr(204, 4), std::string(4, '\0'));
    EXPECT_EQ(datagram.substr(208), pdus[2]);
    DtInetEndpoint first, later;
    std::string got;
    EXPECT_EQ(receiveOne(*listener, got, first), 100);
    EXPECT_EQ(got, pdus[0]);
    EXPECT_EQ(listener->queuedPdus(), 2u);
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(receiveOne(*listener, got, later), 100);
      EXPECT_EQ(got, pdus[i]);
      EXPECT_EQ(later, first);
    }
    // A send larger than the maximum goes out at once, on its own.
    std::string big = pdu(7, 1, 1, 1500);
    EXPECT_EQ(sender->send(&big[0], big.size(), 0), 1500);
    EXPECT_EQ(wire.receive().size(), 1500u);
    sender->setBundling(0, 0, 0, false);
    EXPECT_FALSE(sender->isBundling());
  });
}

TEST(DisSocketTest, BundleOverflowAndBundlingTurnedOff) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    auto sender = disSocket(lo, true);
    RawMember wire;
    sender->setBundling(1400, 0, 0, false);
    std::string thousand = pdu(7, 1, 1, 1000), fiveHundred = pdu(7, 1, 1, 500), hundred = pdu(7, 1, 1, 100);
    EXPECT_EQ(sender->send(&thousand[0], thousand.size(), 0), 1000);
    // 1000 + 500 exceeds the maximum: the pending bundle goes out first and the 500 bytes start the next.
    EXPECT_EQ(sender->send(&fiveHundred[0], fiveHundred.size(), 0), 500);
    EXPECT_EQ(wire.receive(), thousand);
    DtInetEndpoint group = groupEndpoint();
    EXPECT_EQ(sender->flushBundle(group), 1);
    EXPECT_EQ(wire.receive(), fiveHundred);
    // Turning bundling off keeps what is pending until a flush; later sends go out at once.
    EXPECT_EQ(sender->send(&hundred[0], hundred.size(), 0), 100);
    sender->setBundling(0, 0, 0, false);
    EXPECT_FALSE(sender->isBundling());
    EXPECT_EQ(sender->send(&fiveHundred[0], fiveHundred.size(), 0), 500);
    EXPECT_EQ(wire.receive(), fiveHundred);
    EXPECT_EQ(sender->flush(), 1);
    EXPECT_EQ(wire.receive(), hundred);
    EXPECT_EQ(sender->flush(), 1);  // nothing pending
  });
}

TEST(DisSocketTest, ReceivedBundlesByVersionAndCoupledAttributePdus) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    auto listener = disSocket(lo, false);
    RawMember wire;
    struct Case {
      char const* what;
      std::string datagram;
      std::vector<int> delivered;
      int strategy = 2;
    } cases[] = {
        {"version 7 with padding", pdu(7, 1, 1, 100) + std::string(4, '\0') + pdu(7, 1, 1, 60), {100, 60}},
        {"version 6 without padding", pdu(6, 1, 1, 100) + pdu(6, 1, 1, 60), {100, 60}},
        {"coupled attribute pdu first", pdu(7, 1, 1, 100, 0x08) + std::string(4, '\0') + pdu(7, 1, 72, 40), {144}},
        {"coupled attribute pdu later",
         pdu(7, 1, 1, 48) + pdu(7, 1, 1, 100, 0x08) + std::string(4, '\0') + pdu(7, 1, 72, 40),
         {48, 144}},
        {"version 6 coupled, strategy 1 ignores the bit", pdu(6, 1, 1, 100, 0x08) + pdu(6, 1, 72, 40), {100, 40}, 1},
        {"version 6 coupled, strategy 2 honours it", pdu(6, 1, 1, 100, 0x08) + pdu(6, 1, 72, 40), {140}, 2},
        {"version 7 coupled, strategy 1 honours it",
         pdu(7, 1, 1, 100, 0x08) + std::string(4, '\0') + pdu(7, 1, 72, 40),
         {144},
         1},
        // Unbundling takes the PDU alone and queues the next; the delivered length goes by the next PDU's size only.
        {"coupled but no attribute pdu follows",
         pdu(7, 1, 1, 100, 0x08) + std::string(4, '\0') + pdu(7, 1, 1, 40),
         {144, 40}},
    };
    for (auto const& c : cases) {
      listener->setAttributePduStrategy(c.strategy);
      wire.send(c.datagram);
      for (int size : c.delivered) {
        std::string got;
        DtInetEndpoint from;
        EXPECT_EQ(receiveOne(*listener, got, from), size) << c.what;
      }
      EXPECT_EQ(listener->queuedPdus(), 0u) << c.what;
    }
  });
}

TEST(DisSocketTest, FiltersByVersionExerciseAndType) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    auto listener = disSocket(lo, false);
    RawMember wire;
    unsigned int five = 5, one = 1, six = 6;
    listener->exerciseId()->setTest(0, 1, &five);
    listener->pduKind()->setTest(1, 1, &one);
    listener->protocolVersion()->setTest(1, 1, &six);
    struct Case {
      std::string datagram;
      int result;
    } cases[] = {
        {pdu(7, 5, 2, 40), 40},
        {pdu(7, 3, 2, 40), -2},
        {pdu(7, 5, 1, 40), -2},
        {pdu(6, 5, 2, 40), -2},
        {std::string(10, 'x'), -2},                    // under the minimum size
        {pdu(7, 5, 2, 500).substr(0, 100), -2},        // claims more than arrived
        {pdu(7, 5, 2, 8) + std::string(32, 'z'), -2},  // claims less than its header
    };
    for (auto const& c : cases) {
      wire.send(c.datagram);
      std::string got;
      DtInetEndpoint from;
      EXPECT_EQ(receiveOne(*listener, got, from), c.result) << c.datagram.size();
    }
  });
}

TEST(PduFilterTestTest, OperatorsListsAndReduction) {
  DtPduFilterTest test;
  unsigned char header[12] = {7, 5, 1};
  EXPECT_TRUE(test.evalTest(header, 1, 1));  // passes everything when built
  unsigned int values[] = {5, 5, 9};
  test.setTest(0, 3, values);
  EXPECT_EQ(test.valueCount(), 3);
  EXPECT_TRUE(test.evalTest(header, 1, 1));
  EXPECT_FALSE(test.evalTest(header, 2, 1));
  test.reduceTest(1, values);
  EXPECT_EQ(test.valueCount(), 2);
  test.setOperator(1);
  EXPECT_EQ(test.valueCount(), 0);
  test.extendTest(1, values);
  EXPECT_FALSE(test.evalTest(header, 1, 1));
  EXPECT_TRUE(test.evalTest(header, 0, 1));
  // An address test compares nothing: it passes with operator 1 only.
  EXPECT_TRUE(test.evalTest(nullptr, 0, 0));
  test.setOperator(0);
  EXPECT_FALSE(test.evalTest(nullptr, 0, 0));
}

TEST(DisSocketUnopenedTest, DestinationsAndSendSocketOptions) {
  DtInetEndpoint v4(DtInetAddr("127.0.0.1"), 3000, DtInetProtocolUDP);
  DtDisSocket socket(v4, 0, nullptr, 0xC83, false, true);
  EXPECT_EQ(socket.localSenderEndpoint().port(), 0);
  EXPECT_FALSE(socket.addDestination(DtInetEndpoint(DtInetAddr("::1"), 3000, DtInetProtocolUDP)));
  DtInetEndpoint other(DtInetAddr("127.0.0.2"), 3001, DtInetProtocolUDP);
  EXPECT_TRUE(socket.addDestination(other));
  EXPECT_TRUE(socket.addDestination(other));
  EXPECT_FALSE(socket.setBroadcastOption(true));  // the send socket is not open
  DtDisSocket plain(v4, 0, nullptr, 0xC83, false, false);
  EXPECT_EQ(plain.disSendSocket(), nullptr);
  EXPECT_TRUE(plain.setSendMcastDevice(DtInetAddr("127.0.0.1")));
  DtDisSocket noSend(v4, 0, nullptr, 0x1, false, true);
  char data[20] = {};
  EXPECT_EQ(noSend.sendTo(data, sizeof data, v4, 0), -1);
  EXPECT_EQ(noSend.getLastError(), 95);
}

// The receive callbacks on chains of several buffers, as recvChainFrom hands them over: the header may be split
// between buffers, buffers may be empty, and the last buffer may be longer than what arrived.
TEST(DisSocketChainTest, UnbundlesAcrossBuffersOfTheChain) {
  DtInetEndpoint v4(DtInetAddr("127.0.0.1"), 3000, DtInetProtocolUDP);
  std::string datagram = pdu(7, 1, 1, 100, 0, 'a') + std::string(4, '\0') + pdu(7, 1, 2, 60, 0, 'b');
  struct Case {
    char const* what;
    std::vector<size_t> cuts;  // sizes of the buffers before the last, which takes the rest
    size_t slack;              // stale bytes after the datagram in the last buffer
  } cases[] = {
      {"one buffer", {}, 0},
      {"first header split after 6 bytes", {6}, 0},
      {"second header split after 6 bytes", {110}, 0},
      {"split inside the padding", {102}, 0},
      {"empty first buffer", {0}, 0},
      {"empty buffers between", {50, 0, 0, 60}, 0},
      {"last buffer longer than the datagram", {}, 1000},
      {"every byte its own buffer", std::vector<size_t>(datagram.size() - 1, 1), 0},
  };
  for (auto const& c : cases) {
    DtDisSocket socket(v4, 0, nullptr, 0xC83, false, false);
    std::vector<std::vector<char>> storage;
    size_t at = 0;
    for (size_t n : c.cuts) {
      storage.emplace_back(datagram.begin() + at, datagram.begin() + at + n);
      at += n;
    }
    storage.emplace_back(datagram.begin() + at, datagram.end());
    storage.back().resize(storage.back().size() + c.slack, 'x');
    std::vector<std::vector<char>*> chain;
    for (auto& b : storage) chain.push_back(&b);
    DtInetEndpoint source = v4;
    int status = 0;
    int count = static_cast<int>(datagram.size());
    EXPECT_EQ(socket.minSizeFilter(count, chain, source, &status), count) << c.what;
    // The datagram's count stays the receive's until the last callback makes it the first PDU's length.
    EXPECT_EQ(socket.unbundle(count, chain, source, &status), count) << c.what;
    EXPECT_EQ(socket.filterExercisePdus(count, chain, source, &status), 100) << c.what;
    EXPECT_EQ(status, 0) << c.what;
    ASSERT_EQ(socket.queuedPdus(), 1u) << c.what;
    // The queued PDU comes out whole, into a chain of two buffers; a chain too small drops it.
    std::vector<char> head(7), tail(100, '?');
    std::vector<std::vector<char>*> out{&head, &tail};
    DtInetEndpoint from;
    status = 0;
    EXPECT_EQ(socket.getNextBundle(0, out, from, &status), 60) << c.what;
    EXPECT_EQ(status, -5) << c.what;
    EXPECT_EQ(std::string(head.begin(), head.end()) + std::string(tail.begin(), tail.begin() + 53),
              datagram.substr(104))
        << c.what;
    EXPECT_EQ(from, v4) << c.what;
  }
}

TEST(DisSocketChainTest, QueuedPduTooLargeForTheChainIsDropped) {
  DtInetEndpoint v4(DtInetAddr("127.0.0.1"), 3000, DtInetProtocolUDP);
  DtDisSocket socket(v4, 0, nullptr, 0xC83, false, false);
  std::string datagram = pdu(6, 1, 1, 40) + pdu(6, 1, 1, 60) + pdu(6, 1, 1, 20);
  std::vector<char> in(datagram.begin(), datagram.end());
  std::vector<std::vector<char>*> chain{&in};
  DtInetEndpoint source = v4;
  int status = 0;
  EXPECT_EQ(socket.unbundle(120, chain, source, &status), 120);
  ASSERT_EQ(socket.queuedPdus(), 2u);
  std::vector<char> small(30);
  std::vector<std::vector<char>*> out{&small};
  EXPECT_EQ(socket.getNextBundle(0, out, source, &status), 0);
  EXPECT_EQ(status, -4);
  EXPECT_EQ(socket.queuedPdus(), 1u);
  status = 0;
  EXPECT_EQ(socket.getNextBundle(0, out, source, &status), 20);
  EXPECT_EQ(status, -5);
  status = -5;  // a status already set leaves the queue alone
  EXPECT_EQ(socket.getNextBundle(0, out, source, &status), 0);
}

// The header filters see the PDU's bytes wherever the chain puts them, and never read past what arrived.
TEST(DisSocketChainTest, HeaderFiltersSeeSplitAndShortHeaders) {
  DtInetEndpoint v4(DtInetAddr("127.0.0.1"), 3000, DtInetProtocolUDP);
  DtDisSocket socket(v4, 0, nullptr, 0xC83, false, false);
  unsigned int five = 5;
  socket.exerciseId()->setTest(0, 1, &five);
  std::string other = pdu(7, 3, 1, 40), mine = pdu(7, 5, 1, 40);
  std::string shortLength = mine;
  shortLength[8] = 0;
  shortLength[9] = 8;
  struct Case {
    char const* what;
    std::vector<std::string> buffers;
    int count;
    int result;
  } cases[] = {
      {"other exercise behind an empty buffer", {"", other}, 40, -2},
      {"own exercise behind an empty buffer", {"", mine}, 40, 40},
      {"exercise byte in the second buffer", {other.substr(0, 1), other.substr(1)}, 40, -2},
      {"one byte that arrived alone", {std::string(1, '\7')}, 1, -2},
      // The length field decides the delivered length, also when it is below a header's size.
      {"length below the header", {shortLength}, 40, 8},
      {"length beyond what arrived", {mine}, 30, -2},
  };
  socket.setMinPacketSize(1);
  for (auto const& c : cases) {
    std::vector<std::vector<char>> storage;
    for (auto const& b : c.buffers) storage.emplace_back(b.begin(), b.end());
    std::vector<std::vector<char>*> chain;
    for (auto& b : storage) chain.push_back(&b);
    DtInetEndpoint source = v4;
    int status = 0;
    int n = socket.filterExercisePdus(c.count, chain, source, &status);
    EXPECT_EQ(n == 0 ? status : n, c.result) << c.what;
  }
}

// A header is read in place when its buffer holds the eleven bytes that are read (up to the PDU Status); with
// fewer it is gathered from the following buffers, and a chain that ends first gives 0 with status -4.
TEST(DisSocketChainTest, PduSizeReadInPlaceOrGathered) {
  DtInetEndpoint v4(DtInetAddr("127.0.0.1"), 3000, DtInetProtocolUDP);
  DtDisSocket socket(v4, 0, nullptr, 0xC83, false, false);
  std::string header = pdu(7, 5, 1, 300, 0x08);
  struct Case {
    char const* what;
    std::vector<std::string> buffers;
    int size;
    int status;
    bool coupled;
  } cases[] = {
      {"whole header", {header}, 300, 1, true},
      {"eleven bytes alone", {header.substr(0, 11)}, 300, 1, true},
      {"ten bytes alone", {header.substr(0, 10)}, 0, -4, false},
      {"split after six bytes", {header.substr(0, 6), header.substr(6)}, 300, 1, true},
      {"ten bytes, then the rest", {header.substr(0, 10), header.substr(10)}, 300, 1, true},
  };
  for (auto const& c : cases) {
    std::vector<std::vector<char>> storage;
    for (auto const& b : c.buffers) storage.emplace_back(b.begin(), b.end());
    std::vector<std::vector<char>*> chain;
    for (auto& b : storage) chain.push_back(&b);
    int status = 1;
    bool coupled = false;
    EXPECT_EQ(socket.getPduSize(nullptr, 0, chain.begin(), chain.end(), &status, coupled, false), c.size) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(coupled, c.coupled) << c.what;
  }
}

}  // namespace

namespace {
// A pre-send callback that claims four bytes of every send for itself and leaves the rest to be sent.
int claimsFourBytes(DtInetSocket*, int pending, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) {
  return pending > 4 ? pending - 4 : 0;
}
}  // namespace

// What a chain send reports: the bytes the callbacks took count beside a synchronous send, while the engine's
// count alone is the result of an asynchronous one; without suppression the UDP socket sends and counts.
TEST(DisSocketTest, ChainSendResultsAndCountsByMode) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDevice lo(DtInetAddr("127.0.0.1"));
    struct Case {
      unsigned int extraFlags;
      int expected;
    } const cases[] = {{0u, 44}, {0x200u, 40}};
    for (Case const& c : cases) {
      SCOPED_TRACE(c.extraFlags);
      DtDisSocket sender(groupEndpoint(), thePort, &lo, theFlags | c.extraFlags, true, true);
      ASSERT_TRUE(sender.isOk()) << sender.getLastErrorString().c_str();
      RawMember wire;
      ASSERT_TRUE(sender.addProcessingCallback(DtInetSockPreSend, claimsFourBytes, nullptr, 3));
      std::string one = pdu(7, 1, 1, 40);
      std::vector<char> bytes(one.begin(), one.end());
      std::vector<std::vector<char>*> chain{&bytes};
      EXPECT_EQ(sender.sendChain(chain, 0), c.expected);
      EXPECT_EQ(wire.receive(), one);
      EXPECT_EQ(sender.totalPacketsSent(), 1u);
    }
    // A PDU that goes into a bundle is one packet of the UDP socket, though nothing reached the network yet.
    auto plain = disSocket(lo, false);
    plain->setBundling(1400, 0, 0, false);
    std::string a = pdu(7, 1, 1, 60);
    EXPECT_EQ(plain->send(&a[0], a.size(), 0), 60);
    EXPECT_EQ(plain->totalPacketsSent(), 1u);
    EXPECT_EQ(plain->totalBytesSent(), 60u);
  });
}

// The legacy distributed UDP mode (RTI_distributedUdpForwarderMode 1): a forwarder reads the datagrams sent to its
// host's UDP port and forwards them to the other forwarders as best-effort traffic; the forwarder at the other end
// hands them to its LAN. Two forwarders formed without a routes file, in a private namespace on loopback.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
#include "rtiMsgs.h"

namespace {

using QorTest::nodeParams;
using QorTest::tickAll;

QORRti::DtInetEndpoint peerAt(int port) {
  return QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), static_cast<unsigned short>(port),
                                QORRti::DtInetProtocolTCP);
}

// One datagram to 127.0.0.1:port from a socket of its own.
void sendDatagram(int port, std::vector<unsigned char> const& bytes) {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<unsigned short>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ::close(fd);
}

std::vector<unsigned char> aliveBytes(unsigned long sequence) {
  DtAliveMsg alive;
  alive.setSequenceNumber(sequence);
  return std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length());
}

std::unique_ptr<DtRIDParameters> legacyParams(int lan, int fwd, int udp, char const* dest, int mode) {
  auto p = nodeParams("", lan, fwd);
  p->setDistributedUdpForwarderMode(mode);
  p->setUdpPort(udp);
  // A unicast address of this host: the LAN's best-effort sends come back to the forwarder's own UDP port.
  p->setDestAddrString(dest);
  return p;
}

struct Pair {
  std::unique_ptr<DtRIDParameters> pa, pb;
  std::unique_ptr<DtForwarderStack> a, b;
  std::vector<DtForwarderStack*> all;
};

// A founds the network; B joins it. Both in the given mode.
bool formPair(Pair& net, int mode, int base) {
  net.pa = legacyParams(base + 1, base + 11, base + 21, "127.0.0.3", mode);
  net.pb = legacyParams(base + 2, base + 12, base + 22, "127.0.0.4", mode);
  net.a = std::make_unique<DtForwarderStack>(net.pa.get(), false);
  tickAll({net.a.get()}, 20);
  net.b = std::make_unique<DtForwarderStack>(net.pb.get(), false, peerAt(base + 11));
  net.all = {net.a.get(), net.b.get()};
  for (int i = 0; i < 300 && !(net.a->isReady() && net.b->isReady()); ++i) tickAll(net.all, 10);
  return net.a->isReady() && net.b->isReady();
}

// Sends each datagram to A's UDP port and collects, on a client of B's LAN, the Alive messages that arrive until
// `quiet` milliseconds pass without one (at most about 10 s).
std::vector<unsigned long> deliveredToB(Pair& net, int base, std::vector<std::vector<unsigned char>> const& datagrams,
                                        int quiet) {
  std::vector<unsigned long> got;
  std::atomic<bool> done{false};
  std::thread client([&] {
    RawRtiClient to(static_cast<unsigned short>(base + 2));
    to.readKind(DtConnectMsgKind);
    for (auto const& d : datagrams) sendDatagram(base + 21, d);
    // Alive messages by their sequence numbers, and what arrives of the kind a datagram may not carry (1000 + its
    // sequence number).
    for (int i = 0; i < 400; ++i) {
      auto m = to.read(got.empty() ? 4000 : quiet);
      if (m.empty()) break;
      if (m[5] == DtAliveMsgKind) got.push_back(DtRtiMsg::sequenceNumber(m.data()));
      if (m[5] == DtResignMsgKind) got.push_back(1000 + DtRtiMsg::sequenceNumber(m.data()));
    }
    done = true;
  });
  for (int i = 0; i < 1500 && !done; ++i) tickAll(net.all, 10);
  client.join();
  return got;
}

// The datagram crosses once: the forwarder that read it sends it to its LAN as well, to an address of its own host,
// and does not take that copy for a new datagram.
TEST(LegacyUdpMode, ADatagramToOneForwarderReachesTheOtherLanOnce) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    int const base = 26100;
    Pair net;
    ASSERT_TRUE(formPair(net, 1, base));
    ASSERT_NE(net.a->inOutPort()->legacyUdpSocket(), nullptr);
    auto got = deliveredToB(net, base, {aliveBytes(7)}, 1500);
    ASSERT_FALSE(got.empty()) << "the datagram did not cross";
    EXPECT_EQ(got, std::vector<unsigned long>{7}) << "copies arrived: " << got.size();
  }));
}

// What is not a whole RTI message is not forwarded, nor a kind that only the forwarder links carry (a resignation
// order here); neither holds up the datagrams after it, which keep their order.
TEST(LegacyUdpMode, MalformedAndLinkOnlyDatagramsAreSkippedAndTheRestKeepTheirOrder) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    int const base = 26200;
    Pair net;
    ASSERT_TRUE(formPair(net, 1, base));
    auto shortened = aliveBytes(99);
    shortened.resize(shortened.size() - 1);  // its header claims a byte more than there is
    std::vector<unsigned char> tiny(10, 0);
    auto order = aliveBytes(4);
    order[5] = static_cast<unsigned char>(DtResignMsgKind);
    auto got = deliveredToB(net, base, {tiny, aliveBytes(1), shortened, aliveBytes(2), order, aliveBytes(3)}, 1500);
    EXPECT_EQ(got, (std::vector<unsigned long>{1, 2, 3}));
  }));
}

// The legacy socket is made in its mode whether or not its port could be had; the port's own set-up says nothing of
// it, as the LAN side says nothing of its datagram sockets.
TEST(LegacyUdpMode, TheSocketIsMadeAlsoWhenItsPortIsTaken) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    int const base = 26700;
    int taken = ::socket(AF_INET, SOCK_DGRAM, 0);  // without address reuse: no other socket may share the port
    ASSERT_GE(taken, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<unsigned short>(base + 21));
    at.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    auto params = legacyParams(base + 1, base + 11, base + 21, "127.0.0.3", 1);
    CaptureNotify warn(QORRti::DtWarn, 2);
    DtForwarderStack a(params.get(), false);
    tickAll({&a}, 50);
    ASSERT_NE(a.inOutPort(), nullptr);
    EXPECT_NE(a.inOutPort()->legacyUdpSocket(), nullptr);
    EXPECT_FALSE(warn.contains("legacy UDP socket")) << warn.text();
    ::close(taken);
  }));
}

// Only mode 1 reads the host's UDP port on the forwarder links: in mode 0 a datagram sent there goes nowhere, and
// mode 2 reads the LAN's group through the LAN port instead.
struct ModeCase {
  char const* name;
  int mode;
  bool legacy;
};

class LegacyUdpSocket : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LegacyUdpSocket, ExistsOnlyInTheLegacyMode) {
  ModeCase const c = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([c] {
    int const base = 26300 + 100 * c.mode;
    Pair net;
    ASSERT_TRUE(formPair(net, c.mode, base));
    EXPECT_EQ(net.a->inOutPort()->legacyUdpSocket() != nullptr, c.legacy);
    EXPECT_EQ(net.b->inOutPort()->legacyUdpSocket() != nullptr, c.legacy);
    if (c.mode == 0) {
      EXPECT_TRUE(deliveredToB(net, base, {aliveBytes(5)}, 500).empty());
    }
  }));
}

ModeCase const theModes[] = {{"Off", 0, false}, {"Legacy", 1, true}, {"LanGroup", 2, false}};

INSTANTIATE_TEST_SUITE_P(Modes, LegacyUdpSocket, ::testing::ValuesIn(theModes),
                         [](testing::TestParamInfo<ModeCase> const& i) { return std::string(i.param.name); });

}  // namespace

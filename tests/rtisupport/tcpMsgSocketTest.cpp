#include <QOR/rtisupport/tcpMsgSocket.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "loopbackServer.h"
#include "notifyCapture.h"
#include "testHeaderReader.h"
#include "waitFor.h"

using namespace QORRti;

namespace {

constexpr unsigned int kBlocking = DtInetSockDefaultFlags;
constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;

DtInetEndpoint loopback(unsigned short port) {
  return DtInetEndpoint(DtInetAddr("127.0.0.1", nullptr), port, DtInetProtocolTCP);
}

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// A listening socket, a client message socket and the accepted peer wrapped as a message socket.
struct TcpMsgPair {
  std::shared_ptr<DtMsgHeaderReader> reader = testReader();
  std::unique_ptr<DtInetTcpSocket> server;
  std::unique_ptr<DtTcpMsgSocket> client, peer;

  explicit TcpMsgPair(int clientQueue = -1, unsigned int clientFlags = kNonBlocking,
                      unsigned int peerFlags = kNonBlocking, unsigned long maxMsgSize = 65536) {
    auto lo = QorTest::loopbackDevice();
    server = std::make_unique<DtInetTcpSocket>(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4,
                                               kBlocking, true);
    EXPECT_EQ(server->state(), DtInetSockListening);
    client = std::make_unique<DtTcpMsgSocket>(reader, maxMsgSize, clientQueue);
    EXPECT_TRUE(client->openClientSocket(loopback(server->localPort()), clientFlags, 0, nullptr))
        << client->lastError().c_str();
    auto accepted = std::make_unique<DtInetTcpSocket>();
    EXPECT_TRUE(server->acceptConnection(accepted.get(), peerFlags));
    peer = std::make_unique<DtTcpMsgSocket>(accepted.release(), reader, maxMsgSize, -1);
    for (int i = 0; i < 2000 && !client->isConnected(); ++i) pause();
  }

  // Next whole message on the peer: its length (msg set) or the first negative result; 0 on time-out.
  int receive(DtTcpMsgSocket& on, char** msg) {
    return QorTest::poll([&] { return on.recvMessage(msg); });
  }
};

std::vector<char> withoutBundleFlag(char const* data, unsigned long n) {
  std::vector<char> v(data, data + n);
  if (n >= 24) v[4] = static_cast<char>(v[4] & ~0x1);
  return v;
}

class TcpRoundTrip : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(TcpRoundTrip, ReceiverGetsTheExactBytes) {
  bool bundling = std::get<0>(GetParam());
  bool compression = std::get<1>(GetParam());
  TcpMsgPair p;
  if (bundling) p.client->enableBundling(4096);
  if (compression) p.client->enableCompression(6);
  EXPECT_EQ(p.client->bundleSize(), bundling ? 4096u : 0u);
  EXPECT_EQ(p.client->compressionLevel(), compression ? 6 : 0);
  std::vector<std::vector<char>> sent;
  unsigned long sizes[] = {30, 64, 1000, 5000, 24, 9000, 64};
  unsigned char seed = 0;
  for (unsigned long s : sizes) {
    auto m = makeTestMessage(s, ++seed, s > 100 ? 7 : 0);
    sent.push_back(m);
    EXPECT_EQ(p.client->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), static_cast<int>(s));
  }
  // A handed-over buffer is released by the socket (the leak checker watches).
  auto adopted = makeTestMessage(300, 99);
  sent.push_back(adopted);
  char* owned = new char[adopted.size()];
  std::memcpy(owned, adopted.data(), adopted.size());
  EXPECT_EQ(p.client->sendMessage(owned, adopted.size(), true, DtInetAddr(), 0), 300);
  for (int i = 0; i < 1000 && !p.client->flush(); ++i) pause();
  for (auto const& m : sent) {
    char* got = nullptr;
    int n = p.receive(*p.peer, &got);
    ASSERT_EQ(n, static_cast<int>(m.size())) << p.peer->lastError().c_str();
    EXPECT_EQ(withoutBundleFlag(got, n), withoutBundleFlag(m.data(), m.size()));
    EXPECT_FALSE(DtTestHeaderReader().isCompressed(got, n));
  }
}

INSTANTIATE_TEST_SUITE_P(BundlingAndCompression, TcpRoundTrip,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

// A message its caller still uses while it reads on (a callback that reads the socket itself) holds the storage it
// lies in: whatever is read meanwhile, however much and of whatever sizes (the buffer moves its tail, grows for a
// large message and shrinks after it), leaves it as it was until its last release; the plain stream's buffer and a
// compressed message's expansion alike, with holds nested two deep and released inner first.
class TcpHeldStorage : public ::testing::TestWithParam<bool> {};

TEST_P(TcpHeldStorage, AHeldMessageOutlivesEveryReadUntilItsLastRelease) {
  bool const compressed = GetParam();
  TcpMsgPair p(-1, kNonBlocking, kNonBlocking, 400000);
  if (compressed) p.client->enableCompression(6);
  unsigned long const sizes[] = {200, 9000, 40, 70000, 600, 300000, 64, 5000, 1300};
  std::vector<std::vector<char>> sent;
  unsigned char seed = 0;
  for (int round = 0; round < 4; ++round)
    for (unsigned long size : sizes) sent.push_back(makeTestMessage(size, ++seed, size > 1000 ? 9 : 0, compressed));
  for (auto& m : sent) ASSERT_EQ(p.client->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), int(m.size()));
  auto next = [&](std::size_t i) -> char* {
    char* got = nullptr;
    int const n = QorTest::poll([&] {
      p.client->flush();
      return p.peer->recvMessage(&got);
    });
    EXPECT_EQ(n, static_cast<int>(sent[i].size())) << "message " << i << ": " << p.peer->lastError().c_str();
    if (n != static_cast<int>(sent[i].size())) return nullptr;
    EXPECT_EQ(withoutBundleFlag(got, n), withoutBundleFlag(sent[i].data(), n)) << "message " << i;
    return got;
  };
  auto intact = [&](char const* got, std::size_t i) {
    return withoutBundleFlag(got, sent[i].size()) == withoutBundleFlag(sent[i].data(), sent[i].size());
  };
  char const* outer = next(0);
  ASSERT_NE(outer, nullptr);
  std::uint64_t const outerStorage = p.peer->receiveStorage();
  p.peer->holdReceiveStorage(outerStorage);
  char const* inner = next(1);
  ASSERT_NE(inner, nullptr);
  std::uint64_t const innerStorage = p.peer->receiveStorage();
  p.peer->holdReceiveStorage(innerStorage);
  std::size_t const half = sent.size() / 2;
  for (std::size_t i = 2; i < half; ++i) ASSERT_NE(next(i), nullptr);
  EXPECT_TRUE(intact(outer, 0)) << "the outer message, held, changed";
  EXPECT_TRUE(intact(inner, 1)) << "the inner message, held, changed";
  p.peer->releaseReceiveStorage(innerStorage);
  for (std::size_t i = half; i < sent.size(); ++i) ASSERT_NE(next(i), nullptr);
  EXPECT_TRUE(intact(outer, 0)) << "the outer message, still held, changed after the inner one's release";
  p.peer->releaseReceiveStorage(outerStorage);
  // Released, the storage serves the stream again.
  for (std::size_t i = 0; i < sent.size(); ++i)
    ASSERT_EQ(p.client->sendMessage(sent[i].data(), sent[i].size(), false, DtInetAddr(), 0), int(sent[i].size()));
  for (std::size_t i = 0; i < sent.size(); ++i) ASSERT_NE(next(i), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, TcpHeldStorage, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return info.param ? std::string("Compressed") : std::string("Plain");
                         });

TEST(TcpMsgSocket, AssemblesAMessageFedOneByteAtATimeAndSwallowsTheTestPacket) {
  TcpMsgPair p;
  EXPECT_TRUE(p.client->testConnectionStatus());
  auto m = makeTestMessage(40, 1);
  char* got = nullptr;
  int zeros = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    ASSERT_EQ(p.client->inetSocket()->send(m.data() + i, 1, 0), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    int n = 0;
    for (int k = 0; k < 3 && n == 0; ++k) n = p.peer->recvMessage(&got);
    if (i + 1 < m.size()) {
      ASSERT_EQ(n, 0) << "byte " << i;
      EXPECT_EQ(got, nullptr);
      ++zeros;
    } else {
      int total = n != 0 ? n : p.receive(*p.peer, &got);
      ASSERT_EQ(total, 40);
      EXPECT_EQ(std::vector<char>(got, got + 40), m);
    }
  }
  EXPECT_EQ(zeros, 39);
}

TEST(TcpMsgSocket, BundleWaitsForFlush) {
  TcpMsgPair p;
  p.client->enableBundling(1000);
  auto m = makeTestMessage(100, 4);
  EXPECT_EQ(p.client->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 100);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  char* got = nullptr;
  EXPECT_EQ(p.peer->recvMessage(&got), 0);
  EXPECT_TRUE(p.client->flush());
  EXPECT_EQ(p.receive(*p.peer, &got), 100);
}

// Fills the kernel's buffers of a peer that does not read until the client starts queueing.
void stall(TcpMsgPair& p, std::vector<char>& big, int& lastResult) {
  p.client->setSendBufferSize(4096);
  p.peer->setRecvBufferSize(4096);
  for (int i = 0; i < 20000; ++i) {
    lastResult = p.client->sendMessage(big.data(), big.size(), false, DtInetAddr(), 0);
    if (lastResult < 0 || p.client->queuedMessages() > 0) return;
  }
}

TEST(TcpMsgSocket, StalledPeerWithQueueLimitZeroRefuses) {
  TcpMsgPair p(0);
  auto big = makeTestMessage(16384, 2, 0, false);
  int result = 0;
  stall(p, big, result);
  EXPECT_LT(result, 0);
  EXPECT_STREQ(p.client->lastError().c_str(), "Could neither send nor queue message");
  EXPECT_EQ(p.client->queuedMessages(), 0u);
}

TEST(TcpMsgSocket, ABundleThatCanNeitherGoNorQueueIsReportedLost) {
  TcpMsgPair p(0);
  auto big = makeTestMessage(16384, 2, 0, false);
  int result = 0;
  stall(p, big, result);
  p.client->enableBundling(1000);
  auto small = makeTestMessage(100, 1);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(p.client->sendMessage(small.data(), 100, false, DtInetAddr(), 0), 100);
  NotifyCapture warn(DtWarn, 1);
  p.client->flush();
  EXPECT_NE(warn.text().find("lost a bundle of 5 messages"), std::string::npos) << warn.text();
}

TEST(TcpMsgSocket, QueueKeepsStreamOrderAndReportsStatusInSteps) {
  TcpMsgPair p(10);
  auto big = makeTestMessage(16384, 2, 0, false);
  int result = 0;
  stall(p, big, result);
  ASSERT_EQ(p.client->queuedMessages(), 1u);
  int percent = -1;
  std::vector<std::vector<char>> queued;
  auto fillTo = [&](std::size_t n) {
    while (p.client->queuedMessages() < n) {
      queued.push_back(makeTestMessage(100, static_cast<unsigned char>(queued.size())));
      // Queued behind older data even though the kernel might take these few bytes.
      ASSERT_EQ(p.client->sendMessage(queued.back().data(), 100, false, DtInetAddr(), 0), 100);
    }
  };
  fillTo(3);
  EXPECT_TRUE(p.client->getQueueStatus(percent));
  EXPECT_EQ(percent, 30);
  fillTo(5);
  EXPECT_TRUE(p.client->getQueueStatus(percent));
  EXPECT_EQ(percent, 50);
  EXPECT_FALSE(p.client->getQueueStatus(percent));
  fillTo(10);
  EXPECT_TRUE(p.client->getQueueStatus(percent));
  EXPECT_EQ(percent, 100);
  auto refused = makeTestMessage(100, 77);
  EXPECT_LT(p.client->sendMessage(refused.data(), 100, false, DtInetAddr(), 0), 0);

  // Drain: the peer sees the stalled big messages first, then the small ones in order.
  std::vector<int> smallSeeds;
  bool flushed = false;
  for (int i = 0; i < 20000 && smallSeeds.size() < queued.size(); ++i) {
    flushed = p.client->flush();
    char* got = nullptr;
    int n = p.peer->recvMessage(&got);
    if (n == 100) {
      smallSeeds.push_back(static_cast<int>(smallSeeds.size()));
      EXPECT_EQ(std::vector<char>(got, got + 100), queued[smallSeeds.size() - 1]);
    } else if (n == 0) {
      pause();
    } else {
      ASSERT_EQ(n, 16384);
      EXPECT_TRUE(smallSeeds.empty()) << "a big message after a small one";
    }
  }
  EXPECT_EQ(smallSeeds.size(), queued.size());
  for (int i = 0; i < 100 && !flushed; ++i) flushed = p.client->flush();
  EXPECT_TRUE(flushed);
  EXPECT_TRUE(p.client->getQueueStatus(percent));
  EXPECT_EQ(percent, 0);
}

TEST(TcpMsgSocket, QueueStatusOffWithoutLimit) {
  TcpMsgPair p(-1);
  int percent = 42;
  EXPECT_FALSE(p.client->getQueueStatus(percent));
  EXPECT_EQ(percent, 42);
}

struct BadSizeCase {
  char const* name;
  std::uint32_t size;
};

TEST(TcpMsgSocket, ImpossibleSizeFieldClosesTheConnection) {
  BadSizeCase cases[] = {{"zero", 0},
                         {"below size field", 3},
                         {"beyond cap", 0x7FFFFFF0u},
                         {"just above cap", 64u * 1024u * 1024u + 1u},
                         // The pair's sockets are configured for 65536-byte messages: a peer may not ask for more.
                         {"above the configured maximum", 65537u}};
  for (auto const& c : cases) {
    TcpMsgPair p;
    std::uint32_t v = htonl(c.size);
    ASSERT_EQ(p.client->inetSocket()->send(reinterpret_cast<char*>(&v), 4, 0), 4);
    char* got = nullptr;
    NotifyCapture warn(DtWarn, 1);
    EXPECT_EQ(p.receive(*p.peer, &got), -1) << c.name;
    EXPECT_EQ(got, nullptr);
    EXPECT_NE(p.peer->state(), DtInetSockConnected) << c.name;
    std::string const said = "Invalid message size " + std::to_string(c.size);
    EXPECT_NE(warn.text().find(said), std::string::npos) << c.name << ": " << warn.text();
    EXPECT_NE(std::string(p.peer->lastError().c_str()).find(said), std::string::npos) << c.name;
  }
}

TEST(TcpMsgSocket, AMessageOfTheConfiguredMaximumArrives) {
  TcpMsgPair p;
  auto m = makeTestMessage(65536, 5, 0, false);
  ASSERT_EQ(p.client->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 65536);
  for (int i = 0; i < 1000 && !p.client->flush(); ++i) pause();
  char* got = nullptr;
  ASSERT_EQ(p.receive(*p.peer, &got), 65536) << p.peer->lastError().c_str();
  EXPECT_EQ(std::vector<char>(got, got + 65536), m);
}

TEST(TcpMsgSocket, ManySmallMessagesInOneReadComeOutOneByOneIntactAndTerminated) {
  TcpMsgPair p;
  p.client->enableBundling(8192);
  std::vector<std::vector<char>> sent;
  for (int i = 0; i < 500; ++i) {
    sent.push_back(makeTestMessage(24 + static_cast<unsigned long>(i % 50), static_cast<unsigned char>(i)));
    ASSERT_EQ(p.client->sendMessage(sent.back().data(), sent.back().size(), false, DtInetAddr(), 0),
              static_cast<int>(sent.back().size()));
  }
  for (int i = 0; i < 1000 && !p.client->flush(); ++i) pause();
  for (auto const& m : sent) {
    char* got = nullptr;
    int n = p.receive(*p.peer, &got);
    ASSERT_EQ(n, static_cast<int>(m.size()));
    EXPECT_EQ(withoutBundleFlag(got, n), withoutBundleFlag(m.data(), m.size()));
    EXPECT_EQ(got[n], 0);  // a zero follows every message handed out
  }
}

// A hub driven by readiness stops reading a connection when its last read came up short, instead of reading once
// more to learn that nothing is left; a read that filled its room says more may wait, and the room grows.
TEST(TcpMsgSocket, AShortReadSaysTheKernelHeldNoMoreAFullOneDoesNot) {
  TcpMsgPair p;
  p.client->enableBundling(60000);
  std::vector<std::vector<char>> few;
  for (int i = 0; i < 3; ++i) {
    few.push_back(makeTestMessage(40, static_cast<unsigned char>(i), 0, false));
    ASSERT_EQ(p.client->sendMessage(few.back().data(), few.back().size(), false, DtInetAddr(), 0), 40);
  }
  for (int i = 0; i < 1000 && !p.client->flush(); ++i) pause();
  for (std::size_t k = 0; k < few.size(); ++k) {
    char* got = nullptr;
    ASSERT_EQ(p.receive(*p.peer, &got), 40);
    EXPECT_EQ(withoutBundleFlag(got, 40), withoutBundleFlag(few[k].data(), 40));
    EXPECT_TRUE(p.peer->lastReadDrained());
    EXPECT_EQ(p.peer->hasBufferedMessage(), k + 1 < few.size());
  }
  // Far more than a small buffer's first room: the reads that fill it do not say drained, and all arrives in order.
  std::vector<std::vector<char>> many;
  for (int i = 0; i < 200; ++i) {
    many.push_back(makeTestMessage(100, static_cast<unsigned char>(i), 0, false));
    ASSERT_EQ(p.client->sendMessage(many.back().data(), many.back().size(), false, DtInetAddr(), 0), 100);
  }
  for (int i = 0; i < 1000 && !p.client->flush(); ++i) pause();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  bool sawFull = false;
  for (auto const& m : many) {
    char* got = nullptr;
    ASSERT_EQ(p.receive(*p.peer, &got), 100);
    EXPECT_EQ(withoutBundleFlag(got, 100), withoutBundleFlag(m.data(), 100));
    sawFull = sawFull || !p.peer->lastReadDrained();
  }
  EXPECT_TRUE(sawFull);
  EXPECT_LT(p.peer->allocatedBytes(), 80u * 1024u);
}

TEST(TcpMsgSocket, AStreamReadByTheBackgroundReaderArrivesWhole) {
  // The background reader hands out chunks of up to its packet size; every read must have room for one.
  TcpMsgPair p(-1, kNonBlocking, kNonBlocking | DtInetSockAsyncReceive);
  p.client->enableBundling(60000);
  std::vector<std::vector<char>> sent;
  for (int i = 0; i < 300; ++i) {
    sent.push_back(makeTestMessage(700 + static_cast<unsigned long>(i), static_cast<unsigned char>(i), 0, false));
    ASSERT_EQ(p.client->sendMessage(sent.back().data(), sent.back().size(), false, DtInetAddr(), 0),
              static_cast<int>(sent.back().size()));
  }
  for (int i = 0; i < 1000 && !p.client->flush(); ++i) pause();
  for (auto const& m : sent) {
    char* got = nullptr;
    int n = p.receive(*p.peer, &got);
    ASSERT_EQ(n, static_cast<int>(m.size())) << p.peer->lastError().c_str();
    EXPECT_EQ(withoutBundleFlag(got, n), withoutBundleFlag(m.data(), m.size()));
  }
}

TEST(TcpMsgSocket, MessagesBehindATestPacketInOneReadAreHandedOutWithoutWaiting) {
  TcpMsgPair p;
  std::vector<char> block(4, 0);
  DtTestHeaderReader().setMessageSize(block.data(), 4, 4);  // the test packet
  auto a = makeTestMessage(40, 1), b = makeTestMessage(60, 2);
  block.insert(block.end(), a.begin(), a.end());
  block.insert(block.end(), b.begin(), b.end());
  ASSERT_EQ(p.client->inetSocket()->send(block.data(), block.size(), 0), static_cast<int>(block.size()));
  char* got = nullptr;
  ASSERT_EQ(p.receive(*p.peer, &got), 40);
  EXPECT_EQ(std::vector<char>(got, got + 40), a);
  // The second message came with the first read: it is there although the descriptor shows nothing to read.
  EXPECT_TRUE(p.peer->hasBufferedMessage());
  ASSERT_EQ(p.peer->recvMessage(&got), 60);
  EXPECT_EQ(std::vector<char>(got, got + 60), b);
  EXPECT_FALSE(p.peer->hasBufferedMessage());
  EXPECT_EQ(p.peer->recvMessage(&got), 0);
}

TEST(TcpMsgSocket, TruncatedFrameThenCloseDeliversNothing) {
  TcpMsgPair p;
  auto m = makeTestMessage(200, 3);
  ASSERT_EQ(p.client->inetSocket()->send(m.data(), 120, 0), 120);
  p.client->closeSocket();
  char* got = nullptr;
  int n = p.receive(*p.peer, &got);
  EXPECT_LT(n, 0);
  EXPECT_EQ(got, nullptr);
}

TEST(TcpMsgSocket, CorruptDeflateDataIsAnError) {
  TcpMsgPair p;
  auto m = makeTestMessage(200, 3, 0, false);
  DtTestHeaderReader().setCompressed(m.data(), m.size(), true);
  ASSERT_EQ(p.client->inetSocket()->send(m.data(), m.size(), 0), 200);
  char* got = nullptr;
  EXPECT_EQ(p.receive(*p.peer, &got), -1);
  EXPECT_STREQ(p.peer->lastError().c_str(), "Error uncompressing TCP message.");
  // The stream stays in step: the next message arrives.
  auto next = makeTestMessage(50, 4);
  ASSERT_EQ(p.client->sendMessage(next.data(), 50, false, DtInetAddr(), 0), 50);
  EXPECT_EQ(p.receive(*p.peer, &got), 50);
}

TEST(TcpMsgSocket, NoSocketAndFailedReconnect) {
  auto reader = testReader();
  DtTcpMsgSocket none(reader, 1024, -1);
  char* owned = new char[30];
  std::memset(owned, 0, 30);
  EXPECT_EQ(none.sendMessage(owned, 30, true, DtInetAddr(), 0), -1);
  EXPECT_STREQ(none.lastError().c_str(), "Socket has not yet been opened");
  char* got = nullptr;
  EXPECT_EQ(none.recvMessage(&got), -1);
  EXPECT_EQ(none.reconnect(), nullptr);

  TcpMsgPair p(-1, kBlocking);
  DtInetSocket* before = p.client->inetSocket();
  p.server.reset();  // nobody listens any more
  DtInetTcpSocket* previous = p.client->reconnect();
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(p.client->inetSocket(), before);
  EXPECT_FALSE(p.client->lastError().isEmpty());
}

TEST(TcpMsgSocket, TestPacketIsItsOwnSizeField) {
  TcpMsgPair p;
  // Read the raw bytes of the test packet on a plain socket.
  EXPECT_TRUE(p.client->testConnectionStatus());
  char raw[8] = {};
  int n = 0;
  for (int i = 0; i < 2000 && n == 0; ++i) {
    n = p.peer->inetSocket()->recv(raw, sizeof raw, 0);
    if (n == 0) pause();
  }
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::string(raw, 4), std::string("\0\0\0\4", 4));
}

}  // namespace

// A connection holds buffers by what passes through it: none while idle, a small receive buffer for a small message,
// a bundle buffer of what was bundled. Before, every socket took a receive buffer and two compression buffers of the
// largest message's size at construction (a server with a thousand idle connections held 1.6 GB).
// The connection test says whether the peer can still take what is sent: a peer that closed its end cannot, even
// while the kernel still takes the packet; one that only ended its sending half still reads.
enum class PeerEnd { Stays, EndsItsSending, Closes };

struct ConnectionCase {
  char const* name;
  PeerEnd peer;
  bool alive;
};

class TcpConnectionStatus : public ::testing::TestWithParam<ConnectionCase> {};

TEST_P(TcpConnectionStatus, SaysWhetherThePeerStillTakesWhatIsSent) {
  ConnectionCase const c = GetParam();
  TcpMsgPair p;
  ASSERT_TRUE(p.client->isConnected());
  if (c.peer == PeerEnd::EndsItsSending) {
    ASSERT_EQ(::shutdown(p.peer->descriptor(), SHUT_WR), 0);
  }
  if (c.peer == PeerEnd::Closes) p.peer.reset();
  if (c.peer != PeerEnd::Stays) {
    // Wait until the peer's end has reached the client; nothing is read there, so its state still says connected.
    pollfd end{p.client->descriptor(), POLLRDHUP, 0};
    for (int i = 0; i < 5000 && (::poll(&end, 1, 0) <= 0 || (end.revents & POLLRDHUP) == 0); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_NE(end.revents & POLLRDHUP, 0) << "the peer's end never arrived";
    ASSERT_TRUE(p.client->isConnected());
  }
  EXPECT_EQ(p.client->testConnectionStatus(), c.alive);
  EXPECT_EQ(p.client->testConnectionStatus(), c.alive) << "asked again";
  if (!c.alive) return;
  // A living peer swallows the test packets and stays in step with the stream.
  auto m = makeTestMessage(64, 3);
  ASSERT_EQ(p.client->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 64);
  char* got = nullptr;
  ASSERT_EQ(p.receive(*p.peer, &got), 64) << p.peer->lastError().c_str();
  EXPECT_EQ(std::vector<char>(got, got + 64), m);
}

INSTANTIATE_TEST_SUITE_P(PeerEnds, TcpConnectionStatus,
                         ::testing::Values(ConnectionCase{"Alive", PeerEnd::Stays, true},
                                           ConnectionCase{"HalfClosed", PeerEnd::EndsItsSending, true},
                                           ConnectionCase{"Closed", PeerEnd::Closes, false}),
                         [](::testing::TestParamInfo<ConnectionCase> const& info) {
                           return std::string(info.param.name);
                         });

TEST(TcpMsgSocket, BuffersGrowWithWhatPassesNotWithTheLargestMessage) {
  constexpr unsigned long theLargest = 500000;
  auto reader = testReader();
  DtTcpMsgSocket idle(reader, theLargest, -1);
  EXPECT_LT(idle.allocatedBytes(), 1024u);

  TcpMsgPair p;
  EXPECT_LT(p.peer->allocatedBytes(), 1024u);
  p.client->enableBundling(60000);
  p.client->enableCompression(6);
  auto m = makeTestMessage(100, 3, 0, false);
  ASSERT_EQ(p.client->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 100);
  for (int i = 0; i < 1000 && !p.client->flush(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  char* got = nullptr;
  ASSERT_EQ(p.receive(*p.peer, &got), 100) << p.peer->lastError().c_str();
  EXPECT_EQ(withoutBundleFlag(got, 100), m);
  // The peer expanded one small message, the client compressed and bundled one: nothing near the largest size.
  EXPECT_LT(p.client->allocatedBytes(), 16u * 1024u);
  EXPECT_LT(p.peer->allocatedBytes(), 80u * 1024u);
}

// The bundle size is often a peer's word (the ConnectConfirm): one above the largest message is refused with a
// warning, and the socket keeps what it had.
TEST(TcpMsgSocket, ABundleSizeAboveTheLargestMessageIsRefused) {
  NotifyCapture warn(DtWarn, 1);
  DtTcpMsgSocket s(testReader(), 500000, -1);
  s.enableBundling(50000);
  s.enableBundling(0xFFFFFFFFul);
  EXPECT_EQ(s.bundleSize(), 50000u);
  EXPECT_LT(s.allocatedBytes(), 1024u);
  EXPECT_NE(warn.text().find("Bundle size 4294967295 refused: above the largest message (500000 bytes)"),
            std::string::npos)
      << warn.text();
  s.enableBundling(500000);
  EXPECT_EQ(s.bundleSize(), 500000u);
}

// A block bundled elsewhere in the socket's own layout follows what the socket's own bundle holds, and the peer reads
// the same bytes as had every message gone through the socket's bundle; to a peer that does not read yet, the unsent
// rest is queued and arrives once it reads.
class TcpBundledBlock : public ::testing::TestWithParam<bool> {};

TEST_P(TcpBundledBlock, FollowsTheSocketsOwnBundleWithTheSameBytesAndItsRestQueuedForAStalledPeer) {
  bool const stalled = GetParam();
  constexpr int theMessages = 40;
  std::vector<std::vector<char>> messages;
  for (int i = 0; i < theMessages; ++i)
    messages.push_back(makeTestMessage(100 + 37 * static_cast<unsigned long>(i % 5), static_cast<unsigned char>(i)));
  // What the peer reads when every message goes through the socket's own bundle.
  auto readAll = [](TcpMsgPair& p, std::size_t count) {
    std::vector<std::vector<char>> got;
    for (int i = 0; i < 20000 && got.size() < count; ++i) {
      p.client->flush();
      char* m = nullptr;
      int const n = p.peer->recvMessage(&m);
      if (n > 0) {
        got.emplace_back(m, m + n);
      } else if (n == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } else {
        break;
      }
    }
    return got;
  };
  TcpMsgPair reference;
  reference.client->enableBundling(4096);
  for (auto& m : messages) ASSERT_GT(reference.client->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 0);
  auto const expected = readAll(reference, messages.size());
  ASSERT_EQ(expected.size(), messages.size());

  TcpMsgPair p;
  p.client->enableBundling(4096);
  std::vector<char> big;
  int result = 0;
  if (stalled) {
    big = makeTestMessage(16384, 2, 0, false);
    stall(p, big, result);
    ASSERT_GT(p.client->queuedMessages(), 0u);
  }
  std::size_t const before = stalled ? p.client->queuedMessages() : 0;
  // The first messages through the socket's bundle, the others in blocks bundled outside it.
  int const own = theMessages / 4;
  for (int i = 0; i < own; ++i)
    ASSERT_GT(p.client->sendMessage(messages[i].data(), messages[i].size(), false, DtInetAddr(), 0), 0);
  DtMsgBundler outside(p.client->headerReader(), p.client->bundleSize(), 0);
  auto sendOutside = [&] {
    char* block = nullptr;
    unsigned long length = 0;
    unsigned long const count = outside.messagesInBundle();
    if (outside.getBundle(&block, length)) {
      ASSERT_GT(p.client->sendBundled(block, length, count), 0);
    }
  };
  for (int i = own; i < theMessages; ++i) {
    if (!outside.addToBundle(messages[i].data(), messages[i].size())) {
      sendOutside();
      ASSERT_TRUE(outside.addToBundle(messages[i].data(), messages[i].size()));
    }
  }
  sendOutside();
  if (stalled) {
    EXPECT_GT(p.client->queuedMessages(), before) << "the block waits behind the stalled bytes";
  }
  // The stalled peer's big messages come first; then the messages in the order sent, byte for byte.
  std::vector<std::vector<char>> got;
  for (int i = 0; i < 40000 && got.size() < messages.size(); ++i) {
    p.client->flush();
    char* m = nullptr;
    int const n = p.peer->recvMessage(&m);
    if (n == 16384 && stalled && got.empty()) continue;
    if (n > 0) {
      got.emplace_back(m, m + n);
    } else if (n == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      break;
    }
  }
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "message " << i;
}

INSTANTIATE_TEST_SUITE_P(PeerReadingOrStalled, TcpBundledBlock, ::testing::Values(false, true),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return info.param ? "StalledPeer" : "ReadingPeer";
                         });

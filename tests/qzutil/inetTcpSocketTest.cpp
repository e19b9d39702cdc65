/*
 * Exercises DtInetTcpSocket on loopback in its blocking, non-blocking and asynchronous modes:
 * exchange, close, chains, callbacks and the code, text and state left by a failure. Many tests
 * start from TcpPair, which provides a listening server, a connected client and the accepted peer,
 * and read through recvAll or poll, because data may arrive in pieces or later. A receive returns
 * a byte count, 0 when nothing has come yet, or a negative number for an end or an error. The
 * numeric error codes are Linux errno values where positive and the library's own where negative.
 */
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <gtest/gtest.h>
#include <privateNetns.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "loopbackServer.h"
#include "waitFor.h"

using namespace QORRti;

namespace {

constexpr unsigned int kBlocking = DtInetSockDefaultFlags;
constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;
// DtInetSockNonBlocking is not added here, yet a receive in this mode returns 0 at once when its
// queue is empty.
constexpr unsigned int kAsync = DtInetSockDefaultFlags | DtInetSockAsyncReceive | DtInetSockAsyncSend;

std::string str(DtString const& s) { return s.c_str(); }

DtInetEndpoint loopback(unsigned short port, char const* addr = "127.0.0.1") {
  return DtInetEndpoint(DtInetAddr(addr, nullptr), port, DtInetProtocolTCP);
}

using QorTest::poll;

// A listening server on an ephemeral port, a connected client and the accepted peer.
struct TcpPair {
  // Destroyed in reverse order, so the server outlives both ends of the connection.
  std::unique_ptr<DtInetTcpSocket> server, client, peer;

  // One thread can do all of this: the system completes the client's connect while the connection
  // waits in the server's queue, so the blocking connect returns before acceptConnection is
  // called.
  TcpPair(unsigned int clientFlags, unsigned int peerFlags, char const* addr = "127.0.0.1",
          DtInetUtils::DtInetAddrFamily family = DtInetUtils::DtInetAddrIPv4) {
    auto lo = QorTest::loopbackDevice(family);
    server = std::make_unique<DtInetTcpSocket>(QorTest::freeLoopbackPort(family), lo.get(), family, kBlocking, true);
    EXPECT_EQ(server->state(), DtInetSockListening) << str(server->getLastErrorString());
    EXPECT_NE(server->localPort(), 0);
    client = std::make_unique<DtInetTcpSocket>(loopback(server->localPort(), addr), 0, nullptr, clientFlags, true);
    EXPECT_TRUE(client->isOk()) << str(client->getLastErrorString());
    peer = std::make_unique<DtInetTcpSocket>();
    EXPECT_TRUE(server->acceptConnection(peer.get(), peerFlags));
    EXPECT_EQ(peer->state(), DtInetSockConnected) << str(peer->getLastErrorString());
  }
};

// Collects until at least want bytes are in, a receive fails, or 5000 turns have passed; the 1 ms
// wait is taken only on a 0, as a blocking socket does its waiting in recv. It returns whatever it
// has, so a short result or a surplus shows in the caller's comparison.
std::string recvAll(DtInetSocket& s, size_t want) {
  std::string got;
  char buf[4096];
  for (int i = 0; i < 5000 && got.size() < want; ++i) {
    int n = s.recv(buf, sizeof buf, 0);
    if (n > 0) {
      got.append(buf, static_cast<size_t>(n));
    } else if (n < 0) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return got;
}

}  // namespace

TEST(InetTcpSocket, BlockingExchangeAndPeerClose) {
  TcpPair p(kBlocking, kBlocking);
  char hello[] = "hello";
  EXPECT_EQ(p.client->send(hello, 5, 0), 5);
  EXPECT_EQ(recvAll(*p.peer, 5), "hello");
  char reply[] = "world!";
  EXPECT_EQ(p.peer->send(reply, 6, 0), 6);
  EXPECT_EQ(recvAll(*p.client, 6), "world!");
  EXPECT_EQ(p.client->totalPacketsSent(), 1u);
  EXPECT_EQ(p.client->totalBytesSent(), 5u);
  EXPECT_EQ(p.client->totalBytesReceived(), 6u);
  // The peer's endpoint is the client's local endpoint.
  DtInetEndpoint from;
  char buf[8];
  // Without this the receive below would block, as the client has nothing to read.
  p.client->setNonBlockingOption(true);
  EXPECT_EQ(p.client->recvFrom(buf, sizeof buf, from, 0), 0);
  // The sender is filled in even though no byte came: on a connected socket it is the destination.
  EXPECT_TRUE(from == p.client->destination());
  EXPECT_EQ(p.peer->destination().port(), p.client->localPort());
  EXPECT_TRUE(p.peer->destination().address().isLoopback());

  EXPECT_TRUE(p.client->closeSocket());
  EXPECT_EQ(p.client->state(), DtInetSockClosed);
  EXPECT_TRUE(p.client->closeSocket());
  // The end is given as -1 with termination code 2, not as 0, which means nothing has come yet.
  EXPECT_EQ(p.peer->recv(buf, sizeof buf, 0), -1);
  EXPECT_EQ(p.peer->getTerminationCode(), 2);
  EXPECT_EQ(str(p.peer->getTerminationString()), "Connection terminated by peer");
  EXPECT_EQ(p.peer->state(), DtInetSockTerminated);
  // A send to a terminated peer fails with its documented code.
  EXPECT_EQ(p.peer->send(reply, 6, 0), -1);
  // 107 is ENOTCONN. The failed send also moves the state on from Terminated to Error.
  EXPECT_EQ(p.peer->getLastError(), 107);
  EXPECT_EQ(str(p.peer->getLastErrorString()), "DtInetTcpSocket::send(): Error - not connected.");
  EXPECT_EQ(p.peer->state(), DtInetSockError);
}

TEST(InetTcpSocket, NonBlockingAcceptConnectAndReceive) {
  auto lo = QorTest::loopbackDevice();
  DtInetTcpSocket server(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4, kNonBlocking, true);
  ASSERT_EQ(server.state(), DtInetSockListening);
  EXPECT_EQ(server.descriptor(), -1);
  DtInetTcpSocket peer;
  // Nobody is waiting, which is no error for a non-blocking server, but the attempt has already
  // prepared peer with these flags; the later accept reuses it and its kBlocking is ignored.
  EXPECT_FALSE(server.acceptConnection(&peer, kNonBlocking));
  EXPECT_EQ(server.getLastError(), 0);
  EXPECT_EQ(peer.state(), DtInetSockInitialized);

  DtInetTcpSocket client(loopback(server.localPort()), 0, nullptr, kNonBlocking, true);
  // A non-blocking connect may finish at once on loopback or still be under way, so both states
  // are right.
  EXPECT_TRUE(client.state() == DtInetSockConnecting || client.state() == DtInetSockConnected);
  EXPECT_TRUE(poll([&] { return server.acceptConnection(&peer, kBlocking) ? 1 : 0; }));
  EXPECT_EQ(peer.state(), DtInetSockConnected);
  // The flags of the first preparation stand.
  EXPECT_TRUE(peer.isNonBlocking());
  EXPECT_EQ(peer.flags(), kNonBlocking);

  char buf[16];
  EXPECT_EQ(peer.recv(buf, sizeof buf, 0), 0);
  char data[] = "abc";
  // Repeated because the connect may still be pending; when the bytes are taken, the client is
  // Connected.
  EXPECT_EQ(poll([&] { return client.send(data, 3, 0); }), 3);
  EXPECT_EQ(client.state(), DtInetSockConnected);
  EXPECT_EQ(recvAll(peer, 3), "abc");
}

TEST(InetTcpSocket, AsynchronousEngineOnBothEnds) {
  TcpPair p(kAsync, kAsync);
  char buf[64];
  EXPECT_EQ(p.client->recv(buf, sizeof buf, 0), 0);
  char hello[] = "hello";
  EXPECT_EQ(p.client->send(hello, 5, 0), 5);
  // The accepted connection runs its own engine, so its receive queue fills.
  EXPECT_EQ(recvAll(*p.peer, 5), "hello");
  char reply[] = "async reply";
  EXPECT_EQ(p.peer->send(reply, 11, 0), 11);
  EXPECT_EQ(recvAll(*p.client, 11), "async reply");

  // A chunk longer than the buffer is reported, not cut.
  char big[100];
  std::memset(big, 'x', sizeof big);
  EXPECT_EQ(p.peer->send(big, sizeof big, 0), 100);
  char small[50];
  // 100 bytes do not fit in 50, so the result is -4. The chunk leaves the queue with that report:
  // the next receive finds it empty and returns 0.
  EXPECT_EQ(poll([&] { return p.client->recv(small, sizeof small, 0); }), -4);
  EXPECT_EQ(p.client->recv(small, sizeof small, 0), 0);

  // Chunks that arrived before the peer closed are still delivered, then the end is reported.
  char last[] = "last words";
  EXPECT_EQ(p.peer->send(last, 10, 0), 10);
  EXPECT_TRUE(p.peer->closeSocket());
  std::string got;
  int r = 0;
  for (int i = 0; i < 5000; ++i) {
    r = p.client->recv(buf, sizeof buf, 0);
    if (r > 0) got.append(buf, static_cast<size_t>(r));
    if (r < 0) break;
    if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(got, "last words");
  EXPECT_EQ(r, -1);
  EXPECT_EQ(p.client->getTerminationCode(), 2);
  EXPECT_EQ(p.client->state(), DtInetSockTerminated);
  EXPECT_EQ(p.client->send(hello, 5, 0), -1);
  EXPECT_EQ(p.client->getLastError(), 107);
}

TEST(InetTcpSocket, CloseDeliversQueuedAsynchronousSends) {
  TcpPair p(DtInetSockDefaultFlags | DtInetSockAsyncSend, kBlocking);
  std::string expected;
  std::vector<char> block(64 * 1024);
  // 32 blocks of 64 KiB make 2 MiB, each block one letter (i % 26, so blocks 0 and 26 are both
  // 'a'); a lost or misplaced block shows in the content and not just in the size.
  for (int i = 0; i < 32; ++i) {
    std::fill(block.begin(), block.end(), static_cast<char>('a' + i % 26));
    expected.append(block.begin(), block.end());
    ASSERT_EQ(p.client->send(block.data(), block.size(), 0), static_cast<int>(block.size()));
  }
  // The peer is read on a thread of its own while closeSocket runs, so the close can push out data
  // that the socket buffers cannot hold.
  std::thread reader([&] {
    std::string got;
    char buf[65536];
    for (;;) {
      int n = p.peer->recv(buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
  });
  EXPECT_TRUE(p.client->closeSocket());
  reader.join();
}

// Chunks received and never taken go with the socket; the close says nothing of them.
TEST(InetTcpSocket, CloseDropsUnreadChunksSilently) {
  TcpPair p(kAsync, kBlocking);
  CaptureNotify capture(DtWarn, 2);
  char words[] = "never read";
  EXPECT_EQ(p.peer->send(words, 10, 0), 10);
  // Loopback hands the bytes over within the send; the engine's read then empties the stream into its queue.
  EXPECT_TRUE(QorTest::waitFor([&] { return p.client->getBytesAvailable() == 0; }));
  EXPECT_TRUE(p.client->closeSocket());
  EXPECT_EQ(capture.text(), "");
}

TEST(InetTcpSocket, ChainOperationsAndCallbacks) {
  TcpPair p(kBlocking, kBlocking);
  std::vector<char> a{'1', '2', '3', '4'}, b{'5', '6'};
  std::vector<std::vector<char>*> chain{&a, &b};
  EXPECT_EQ(p.client->sendChain(chain, 0), 6);
  std::vector<char> r1(3), r2(8);
  std::vector<std::vector<char>*> rchain{&r1, &r2};
  EXPECT_EQ(poll([&] { return p.peer->recvToChain(rchain, 0); }), 6);
  // Send boundaries do not survive: 4 + 2 bytes go out and land as 3 + 3, "123" filling r1 and
  // "456" the start of r2.
  EXPECT_EQ(std::string(r1.begin(), r1.end()) + std::string(r2.begin(), r2.begin() + 3), "123456");

  std::vector<std::vector<char>*> empty;
  // A chain without room gives -4, the code of a chunk too long for its buffer.
  EXPECT_EQ(p.peer->recvToChain(empty, 0), -4);
  uint64_t packets = p.client->totalPacketsSent();
  EXPECT_EQ(p.client->sendChain(empty, 0), 0);
  EXPECT_EQ(p.client->totalPacketsSent(), packets);

  // A pre-send callback that takes every byte: nothing is written, the bytes count as accepted.
  auto takeAll = [](DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) { return 0; };
  // The callback returns the bytes left to write. With 0 sendChain writes nothing, yet reports all
  // 6 and counts a packet.
  ASSERT_TRUE(p.client->addProcessingCallback(DtInetSockPreSend, takeAll, nullptr, -1));
  EXPECT_EQ(p.client->sendChain(chain, 0), 6);
  EXPECT_EQ(p.client->totalPacketsSent(), packets + 1);
  // Skipping pre-processing writes the chain as it stands.
  EXPECT_EQ(p.client->sendChain(chain, DtInetSockSkipPreProcessing), 6);
  // Just one copy arrives, which shows that the bytes taken by the callback never reached the
  // stream.
  EXPECT_EQ(recvAll(*p.peer, 6), "123456");
  auto fail = [](DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) { return -1; };
  ASSERT_TRUE(p.client->addProcessingCallback(DtInetSockPostSend, fail, nullptr, 0));
  // takeAll is still registered, so nothing is written here either; the post-send callback runs
  // all the same, and its -1 becomes the result and the error code.
  EXPECT_EQ(p.client->sendChain(chain, 0), -1);
  EXPECT_EQ(p.client->getLastError(), -1);
  EXPECT_EQ(str(p.client->getLastErrorString()),
            "DtInetTcpSocket::sendChain()/sendChainTo(): Post-send callback failed.");
}

TEST(InetTcpSocket, SetUpErrors) {
  DtInetEndpoint udp(DtInetAddr("127.0.0.1", nullptr), 9, DtInetProtocolUDP);
  DtInetTcpSocket toUdp(udp, 0, nullptr, kBlocking, true);
  EXPECT_EQ(toUdp.state(), DtInetSockError);
  // 93 is EPROTONOSUPPORT on Linux, and 95 below is EOPNOTSUPP.
  EXPECT_EQ(toUdp.getLastError(), 93);
  EXPECT_EQ(str(toUdp.getLastErrorString()),
            "DtInetTcpSocket::openSocket(): Cannot open TCP socket to a remote UDP endpoint");

  DtInetDevice noAddr(DtString("no-such-if0"), DtInetUtils::DtInetAddrIPv4);
  DtInetTcpSocket badListen(0, &noAddr, DtInetUtils::DtInetAddrIPv4, kBlocking, true);
  EXPECT_EQ(badListen.state(), DtInetSockError);
  EXPECT_EQ(badListen.getLastError(), 95);
  EXPECT_EQ(str(badListen.getLastErrorString()),
            "DtInetTcpSocket():: Specified interface does not have an IPv4 address assigned. "
            "Cannot open socket to listen on port 0");

  DtInetTcpSocket fresh;
  // Closing a socket never opened records EBADF (9) but leaves state and flags as they were,
  // unlike the failures above.
  EXPECT_FALSE(fresh.closeSocket());
  EXPECT_EQ(fresh.getLastError(), 9);
  EXPECT_EQ(str(fresh.getLastErrorString()), "DtInetTcpSocket::closeSocket() called on uninitialized socket");
  EXPECT_EQ(fresh.state(), DtInetSockUninitialized);
  EXPECT_FALSE(fresh.isOk());
  EXPECT_EQ(fresh.flags(), 0xC83u);

  // With false as its last argument the constructor does not open the socket. Buffer calls then
  // fail without recording an error, while send records 107.
  DtInetTcpSocket unopened(loopback(1), 0, nullptr, kBlocking, false);
  EXPECT_FALSE(unopened.setSendBufferSize(1000));
  EXPECT_EQ(unopened.getReceiveBufferSize(), 0);
  EXPECT_EQ(unopened.getLastError(), 0);
  char c = 'x';
  EXPECT_EQ(unopened.send(&c, 1, 0), -1);
  EXPECT_EQ(unopened.getLastError(), 107);

  TcpPair p(kBlocking, kBlocking);
  EXPECT_FALSE(p.client->setDestination(loopback(1)));
  EXPECT_EQ(p.client->getLastError(), 106);
  EXPECT_EQ(p.client->destination().port(), p.server->localPort());
  EXPECT_FALSE(p.server->setSendBufferSize(1000));
  EXPECT_TRUE(p.client->setSendBufferSize(65536));
  // Not compared with 65536, because Linux doubles the size asked for.
  EXPECT_GT(p.client->getSendBufferSize(), 0);
  EXPECT_TRUE(p.client->setTcpKeepAliveOption(true));
  EXPECT_TRUE(p.client->getTcpKeepAliveOption());
  // A start value other than 3 shows that the getter wrote it.
  unsigned short seconds = 9;
  EXPECT_TRUE(p.client->setTcpLingerOption(3));
  EXPECT_TRUE(p.client->getTcpLingerOption(seconds));
  EXPECT_EQ(seconds, 3);
  EXPECT_TRUE(p.server->getReuseAddressOption());

  // A connection refused on loopback fails the connect with the system's code.
  unsigned short closedPort = p.server->localPort();
  p.server.reset();
  p.peer.reset();
  DtInetTcpSocket refused(loopback(closedPort), 0, nullptr, kBlocking, true);
  EXPECT_EQ(refused.state(), DtInetSockError);
  EXPECT_EQ(refused.getLastError(), ECONNREFUSED);
}

// Set-up and connection operations asked in a state that does not allow them: the code, the text and the state each
// leaves behind.
TEST(InetTcpSocket, OperationsRefusedByState) {
  TcpPair p(kBlocking, kBlocking);
  DtInetTcpSocket closed(loopback(p.server->localPort()), 0, nullptr, kBlocking, true);
  ASSERT_EQ(closed.state(), DtInetSockConnected);
  EXPECT_TRUE(closed.closeSocket());
  EXPECT_TRUE(closed.closeSocket());  // twice: still closed, nothing recorded
  EXPECT_EQ(closed.state(), DtInetSockClosed);
  EXPECT_EQ(closed.getLastError(), 0);
  DtInetTcpSocket otherPeer;
  ASSERT_TRUE(p.server->acceptConnection(&otherPeer, kBlocking));  // the connection of the socket closed above

  // Shared by two cases: the refused accept must leave it untouched, or the later UDP case would
  // not find it Uninitialized.
  DtInetTcpSocket idle;
  DtInetTcpSocket serverIdle(0, nullptr, DtInetUtils::DtInetAddrIPv4, kBlocking, false);
  // The order of the cases matters, as they share sockets: opening closed puts it in Error, and
  // the listening case after it expects that state in its text. The calls are stored as functions
  // so that each runs only in the loop, after clearError.
  struct Case {
    char const* what;
    std::function<bool()> call;
    DtInetSocket* socket;
    int code;
    std::string text;  // empty: no text recorded
    int state;
  } const cases[] = {
      {"connect a closed socket", [&] { return closed.connectToDestination(); }, &closed, 0, "", DtInetSockClosed},
      {"open a closed socket", [&] { return closed.openSocket(); }, &closed, 131,
       "DtInetTcpSocket::openSocket(): Invalid state " + std::to_string(DtInetSockClosed), DtInetSockError},
      {"listen on a failed socket", [&] { return closed.listenForConnections(); }, &closed, 131,
       "DtInetTcpSocket::listenForConnections(): Invalid state " + std::to_string(DtInetSockError), DtInetSockError},
      {"connect a server socket", [&] { return p.server->connectToDestination(); }, p.server.get(), 0, "",
       DtInetSockListening},
      {"accept on a socket that does not listen", [&] { return serverIdle.acceptConnection(&idle, kBlocking); },
       &serverIdle, 22, "", DtInetSockInitialized},
      {"accept into a connected socket", [&] { return p.server->acceptConnection(p.peer.get(), kBlocking); },
       p.server.get(), 114, "", DtInetSockListening},
      {"a UDP destination",
       [&] { return idle.setDestination(DtInetEndpoint(DtInetAddr("127.0.0.1", nullptr), 9, DtInetProtocolUDP)); },
       &idle, 22, "DtInetTcpSocket::setDestination(): Specified destination endpoint is not TCP",
       DtInetSockUninitialized},
      {"a new destination for a connected socket", [&] { return p.peer->setDestination(loopback(1)); }, p.peer.get(),
       106, "DtInetTcpSocket::setDestination(): Cannot change destination endpoint of open socket",
       DtInetSockConnected},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the code of earlier cases, so a 0 afterwards means the call recorded nothing; the
    // state is not reset.
    c.socket->clearError();
    EXPECT_FALSE(c.call());
    EXPECT_EQ(c.socket->getLastError(), c.code);
    if (!c.text.empty()) {
      EXPECT_EQ(str(c.socket->getLastErrorString()), c.text);
    }
    EXPECT_EQ(c.socket->state(), c.state);
  }

  // An endpoint without a protocol is taken as TCP.
  DtInetTcpSocket unset;
  EXPECT_TRUE(unset.setDestination(DtInetEndpoint(DtInetAddr("127.0.0.1", nullptr), 9, DtInetProtocolNotSet)));
  EXPECT_EQ(unset.destination().protocol(), DtInetProtocolTCP);

  // Without a device a server may listen on port 0 (of every address, so in a namespace of its own): the system
  // chooses the port.
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetTcpSocket anyPort(0, nullptr, DtInetUtils::DtInetAddrIPv4, kBlocking, true);
    ASSERT_EQ(anyPort.state(), DtInetSockListening) << str(anyPort.getLastErrorString());
    EXPECT_NE(anyPort.localPort(), 0);
    EXPECT_TRUE(anyPort.localEndpoint().address().isAnyAddr());
  });
}

// The system refuses to change the send low watermark: the failure is recorded with the value as an unsigned
// number, and the socket is left failed.
TEST(InetTcpSocket, FailedSetterRecordsTheValueAndFails) {
  TcpPair p(kBlocking, kBlocking);
  // 0xFFFFFFFF is 4294967295 unsigned and would read -1 as an int, so the text shows which type
  // was printed.
  EXPECT_FALSE(p.client->setSendLowWatermark(0xFFFFFFFFu));
  EXPECT_EQ(p.client->getLastError(), ENOPROTOOPT);
  // rfind from position 0 can match only at the start, so this checks a prefix and leaves open the
  // text after the newline.
  EXPECT_EQ(str(p.client->getLastErrorString())
                .rfind("DtInetTcpSocket::setSendLowWatermark(): Error setting send low watermark to 4294967295\n", 0),
            0u)
      << str(p.client->getLastErrorString());
  EXPECT_EQ(p.client->state(), DtInetSockError);
}

TEST(InetTcpSocket, Ipv6Loopback) {
  if (!QorTest::hasIpv6Loopback()) GTEST_SKIP() << "the host has no IPv6 loopback";
  // The family has to match the address, since the port, the device and the listener are all
  // chosen by it.
  TcpPair p(kBlocking, kBlocking, "::1", DtInetUtils::DtInetAddrIPv6);
  char data[] = "six";
  EXPECT_EQ(p.client->send(data, 3, 0), 3);
  EXPECT_EQ(recvAll(*p.peer, 3), "six");
  EXPECT_TRUE(p.peer->destination().isIPv6());
  EXPECT_TRUE(p.client->localEndpoint().isIPv6());
}

TEST(InetTcpSocket, NonBlockingAsynchronousClientWhileConnecting) {
  auto lo = QorTest::loopbackDevice();
  DtInetTcpSocket server(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4, kBlocking, true);
  ASSERT_EQ(server.state(), DtInetSockListening);
  DtInetTcpSocket client(loopback(server.localPort()), 0, nullptr, kNonBlocking | 0x300, true);
  ASSERT_TRUE(client.isOk()) << str(client.getLastErrorString());
  char data[] = "queued early";
  // All 12 bytes are accepted before the server has taken the connection: they wait in the send
  // queue if the connect is still under way.
  EXPECT_EQ(client.send(data, 12, 0), 12);
  DtInetTcpSocket peer;
  ASSERT_TRUE(server.acceptConnection(&peer, kBlocking));
  EXPECT_EQ(recvAll(peer, 12), "queued early");
}

TEST(InetTcpSocket, AsynchronousChunkScatteredOverChain) {
  TcpPair p(kBlocking, kAsync);
  char ten[] = "0123456789";
  ASSERT_EQ(p.client->send(ten, 10, 0), 10);
  // The 10-byte chunk fills a and b and leaves two places in c, where the dashes stay: 0123, 4567,
  // 89--.
  std::vector<char> a(4), b(4), c(4, '-');
  std::vector<std::vector<char>*> chain{&a, &b, &c};
  EXPECT_EQ(poll([&] { return p.peer->recvToChain(chain, 0); }), 10);
  EXPECT_EQ(std::string(a.begin(), a.end()) + std::string(b.begin(), b.end()) + std::string(c.begin(), c.end()),
            "0123456789--");
}

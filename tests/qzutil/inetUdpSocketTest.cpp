#include <QOR/qzutil/qzInetUdpSocket.h>
#include <gtest/gtest.h>
#include <privateNetns.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "qzInetUdpSockPimpl.h"
#include "waitFor.h"

using namespace QORRti;

namespace {

// Non-blocking mode is what lets the waiting loops put their own limit on a receive; a blocking
// read would hang a failing test instead of returning 0.
constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;
// Adds the asynchronous engine for both directions. Reads then take datagrams the engine has
// already pulled off the socket, and sends are queued before they reach the network.
constexpr unsigned int kAsync = kNonBlocking | DtInetSockAsyncReceive | DtInetSockAsyncSend;

std::string str(DtString const& s) { return s.c_str(); }

DtInetEndpoint udp(char const* addr, unsigned short port) {
  return DtInetEndpoint(DtInetAddr(addr, nullptr), port, DtInetProtocolUDP);
}

// A unicast socket bound to 127.0.0.1 on a port the system chooses.
std::unique_ptr<DtInetUdpSocket> loopbackSocket(unsigned int flags = kNonBlocking) {
  DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
  auto s = std::make_unique<DtInetUdpSocket>(udp("127.0.0.1", 9), 0, &lo, flags, true);
  // The constructor reports a failed open through the state, not through an exception, so the
  // state has to be checked here before a test uses the socket.
  EXPECT_EQ(s->state(), DtInetSockOpen) << str(s->getLastErrorString());
  EXPECT_NE(s->localPort(), 0);
  return s;
}

// Receives one datagram, waiting up to about five seconds.
int recvWait(DtInetUdpSocket& s, char* buf, unsigned long len, DtInetEndpoint& from) {
  // A negative result ends the wait just as a byte count does, which is how the truncation test
  // gets its -4 through this helper. Only 0 means try again.
  return QorTest::poll([&] { return s.recvFrom(buf, len, from, 0); });
}

}  // namespace

TEST(InetUdpSocket, UnicastOnLoopback) {
  auto a = loopbackSocket();
  auto b = loopbackSocket();
  char buf[64];
  DtInetEndpoint from;
  // With nothing sent yet, an empty non-blocking read must give 0 and not an error, because every
  // waiting loop here depends on that difference.
  EXPECT_EQ(b->recvFrom(buf, sizeof buf, from, 0), 0);
  DtInetEndpoint to = b->localEndpoint();
  char msg[] = "datagram";
  // The length is 8 although msg holds 9 bytes: the terminating null is not sent, so the receiver
  // builds its string from an explicit length.
  EXPECT_EQ(a->sendTo(msg, 8, to, 0), 8);
  EXPECT_EQ(recvWait(*b, buf, sizeof buf, from), 8);
  EXPECT_EQ(std::string(buf, 8), "datagram");
  EXPECT_TRUE(from == a->localEndpoint())
      << str(from.toDtString(true)) << " vs " << str(a->localEndpoint().toDtString(true));
  EXPECT_EQ(b->totalPacketsReceived(), 1u);
  EXPECT_EQ(a->totalBytesSent(), 8u);

  // A connected socket sends to its destination whatever endpoint it is given.
  ASSERT_TRUE(a->setDestination(b->localEndpoint()));
  // The order matters: the new destination must be set before connecting, since connecting uses
  // the stored one, which until here was port 9.
  ASSERT_TRUE(a->connectToDestination());
  EXPECT_EQ(a->state(), DtInetSockConnected);
  // Port 1 is not the receiver's port. The 3 bytes arriving at b therefore prove that the endpoint
  // argument was passed over in favour of the connected destination.
  DtInetEndpoint elsewhere = udp("127.0.0.1", 1);
  EXPECT_EQ(a->sendTo(msg, 3, elsewhere, 0), 3);
  EXPECT_EQ(recvWait(*b, buf, sizeof buf, from), 3);
  EXPECT_TRUE(a->disconnect());
  EXPECT_EQ(a->state(), DtInetSockConnected);
}

TEST(InetUdpSocket, LongDatagramIsReportedAsTruncated) {
  auto a = loopbackSocket();
  auto b = loopbackSocket();
  DtInetEndpoint to = b->localEndpoint();
  std::vector<char> big(100, 'z');
  char small[50];
  DtInetEndpoint from;
  EXPECT_EQ(a->sendTo(big.data(), big.size(), to, 0), 100);
  // 100 bytes into a buffer of 50 give -4 with EMSGSIZE instead of a short count, so a caller
  // cannot mistake half a datagram for a whole one. The datagram is also left out of the received
  // packet count.
  EXPECT_EQ(recvWait(*b, small, sizeof small, from), -4);
  EXPECT_EQ(b->getLastError(), EMSGSIZE);
  EXPECT_EQ(b->totalPacketsReceived(), 0u);

  // The same limit through a chain: two parts of 40 bytes hold 80 of the 100. The parts are still
  // filled, so c2[39], byte 79 of the datagram, is 'z' even though the call reports failure.
  EXPECT_EQ(a->sendTo(big.data(), big.size(), to, 0), 100);
  std::vector<char> c1(40), c2(40);
  std::vector<std::vector<char>*> chain{&c1, &c2};
  int r = 0;
  // At most 5000 rounds with a pause of one millisecond each; any non-zero result, the expected -4
  // included, ends the loop.
  for (int i = 0; i < 5000 && r == 0; ++i) {
    r = b->recvToChainFrom(chain, from, 0);
    if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(r, -4);
  EXPECT_EQ(c2[39], 'z');
}

TEST(InetUdpSocket, ChainsAndProcessingCallbacks) {
  auto a = loopbackSocket();
  auto b = loopbackSocket();
  DtInetEndpoint to = b->localEndpoint();
  std::vector<char> p1{'a', 'b', 'c'}, p2{'d', 'e'};
  std::vector<std::vector<char>*> chain{&p1, &p2};
  // A chain leaves as one datagram: parts of 3 and 2 bytes give a single send of 5.
  EXPECT_EQ(a->sendChainTo(chain, to, 0), 5);
  // The receiving parts are cut differently from the sending ones on purpose. Five bytes fill r1
  // with "ab" and put "cde" at the front of r2, showing that part boundaries do not travel with
  // the datagram.
  std::vector<char> r1(2), r2(10);
  std::vector<std::vector<char>*> rchain{&r1, &r2};
  DtInetEndpoint from;
  int n = 0;
  for (int i = 0; i < 5000 && n == 0; ++i) {
    n = b->recvToChainFrom(rchain, from, 0);
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(n, 5);
  EXPECT_EQ(std::string(r1.begin(), r1.end()) + std::string(r2.begin(), r2.begin() + 3), "abcde");
  EXPECT_GT(b->receiveTime(), 0.0);

  // Callbacks run in ascending priority, equal priorities in the order they were added.
  static std::vector<int> order;
  // The vector is static so that the callback lambda can reach it without a capture, which keeps
  // the lambda convertible to a plain function pointer. It outlives the test body, so it has to be
  // emptied before use.
  order.clear();
  auto c1 = [](DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void* d) {
    order.push_back(*static_cast<int*>(d));
    return 0;
  };
  // Each callback gets a pointer into this array and records the number it finds there, so the
  // array must outlive every send that runs them. The numbers identify the records; they are not
  // the priorities.
  int ids[] = {5, 1, 50, 7, 8};
  DtInetUdpSocket plain;
  ASSERT_TRUE(plain.addProcessingCallback(DtInetSockPostSend, c1, &ids[0], 5));
  ASSERT_TRUE(plain.addProcessingCallback(DtInetSockPostSend, c1, &ids[1], 1));
  ASSERT_TRUE(plain.addProcessingCallback(DtInetSockPostSend, c1, &ids[2], 5));
  ASSERT_TRUE(plain.addProcessingCallback(DtInetSockPostSend, c1, &ids[3], 7));
  ASSERT_TRUE(plain.addProcessingCallback(DtInetSockPostSend, c1, &ids[4], -1));
  // A processing type outside the known ones is refused with false by both the add and the remove.
  EXPECT_FALSE(plain.addProcessingCallback(static_cast<DtInetSockProcessingType>(4), c1, nullptr, 0));
  EXPECT_FALSE(plain.removeProcessingCallback(static_cast<DtInetSockProcessingType>(4), c1));
  // Returning 0 says that no bytes are left to send. The send then skips the network but still
  // reports the full 5 bytes and runs the post-send callbacks.
  auto pre = [](DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) { return 0; };
  ASSERT_TRUE(a->addProcessingCallback(DtInetSockPreSend, pre, nullptr, 0));
  // Paired with ids this gives 1 at priority 1, then 5 and 50 both at priority 5 in the order
  // added, then 7 at priority 7. Priority -1 is not sorted as the lowest number: it puts 8 after
  // all the others.
  int const priorities[] = {5, 1, 5, 7, -1};
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(a->addProcessingCallback(DtInetSockPostSend, c1, &ids[i], priorities[i]));
  uint64_t packets = a->totalPacketsSent();
  // The pre-send callback takes every byte: nothing is written, one packet is counted.
  EXPECT_EQ(a->sendChainTo(chain, to, 0), 5);
  EXPECT_EQ(a->totalPacketsSent(), packets + 1);
  EXPECT_EQ(order, (std::vector<int>{1, 5, 50, 7, 8}));
  order.clear();
  // The flag suppresses only the callbacks that follow the send; the result is still 5.
  EXPECT_EQ(a->sendChainTo(chain, to, DtInetSockSkipPostProcessing), 5);
  EXPECT_TRUE(order.empty());
  // Removal takes the first record of that function in priority order.
  EXPECT_TRUE(a->removeProcessingCallback(DtInetSockPostSend, c1));
  // The same function is registered five times, so the removal took just the record with id 1, the
  // first by priority. The vector was emptied before this send, so it holds the remaining four
  // from one run.
  a->sendChainTo(chain, to, 0);
  EXPECT_EQ(order, (std::vector<int>{5, 50, 7, 8}));
  EXPECT_EQ(a->sendChainTo(chain, to, 0), 5);

  // A pre-receive callback that supplies the datagram: the network is not touched.
  auto supply = [](DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void* status) {
    *static_cast<int*>(status) = -5;
    // The callback is registered with null data yet writes through its last argument, so a
    // pre-receive callback registered that way is handed an int by the receive itself. The 42
    // becomes the byte count and the -5 is kept as a status for later.
    return 42;
  };
  DtInetUdpSocket idle;
  ASSERT_TRUE(idle.addProcessingCallback(DtInetSockPreReceive, supply, nullptr, 0));
  // The socket was never opened, so a result of 42 can only come from the callback. The statistics
  // take that figure as it stands, although rchain has room for just 12 bytes.
  EXPECT_EQ(idle.recvToChain(rchain, 0), 42);
  EXPECT_EQ(idle.totalPacketsReceived(), 1u);
  EXPECT_EQ(idle.totalBytesReceived(), 42u);
  auto zero = [](DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) { return 0; };
  ASSERT_TRUE(idle.addProcessingCallback(DtInetSockPostReceive, zero, nullptr, 0));
  // Once a post-receive callback returns 0, the receive has no byte count to give back and returns
  // the status the pre-receive callback stored, here -5.
  EXPECT_EQ(idle.recvToChain(rchain, 0), -5);
  std::vector<std::vector<char>*> empty;
  // An empty chain has no room for any datagram and gives the same -4 as one that is too small.
  EXPECT_EQ(idle.recvToChain(empty, 0), -4);
  idle.clearStats();
  EXPECT_EQ(idle.totalPacketsReceived(), 0u);
}

TEST(InetUdpSocket, StateAndOptionErrors) {
  // Without a destination and without opening, the option calls give false or 0 but leave the last
  // error at 0, so the return value is the only sign that they did nothing.
  DtInetUdpSocket none(DtInetEndpoint(), 0, nullptr, kNonBlocking, false);
  EXPECT_FALSE(none.setSendBufferSize(1000));
  EXPECT_EQ(none.getReceiveBufferSize(), 0);
  EXPECT_FALSE(none.setMcastTtlOption(1));
  EXPECT_EQ(none.getLastError(), 0);
  EXPECT_FALSE(none.isOk());

  auto s = loopbackSocket();
  // Opening a socket that is already open succeeds and changes nothing the later checks depend on.
  // Opening one that has been closed fails, as shown further down.
  EXPECT_TRUE(s->openSocket());
  // The result follows the mode that was set and does not signal success: false comes back here
  // although the mode did change, as the next check shows.
  EXPECT_FALSE(s->setNonBlockingOption(false));
  EXPECT_FALSE(s->isNonBlocking());
  EXPECT_TRUE(s->setNonBlockingOption(true));
  EXPECT_TRUE(s->getBroadcastOption());
  EXPECT_TRUE(s->setMcastTtlOption(255));
  // 255 is the largest value accepted. 256 is thrown as out_of_range rather than reported through
  // the last error, so callers passing unchecked values need to expect an exception.
  EXPECT_THROW(s->setMcastTtlOption(256), std::out_of_range);
  EXPECT_TRUE(s->setMcastDevice(DtInetAddr("::1", nullptr)));
  // Leaving a group that was never joined gives false without recording an error.
  EXPECT_FALSE(s->dropMulticastGroup(DtInetAddr("239.9.9.9", nullptr), nullptr));
  EXPECT_EQ(s->getLastError(), 0);
  DtInetEndpoint tcp(DtInetAddr("127.0.0.1", nullptr), 9, DtInetProtocolTCP);
  char c = 'x';
  // An endpoint of another protocol is refused before anything is sent.
  EXPECT_EQ(s->sendTo(&c, 1, tcp, 0), -1);
  EXPECT_EQ(s->getLastError(), 95);
  // A protocol that is not set is accepted, and the send writes UDP into the caller's own endpoint
  // object. The endpoint must therefore be a variable the caller lets change. Its port is the
  // socket's own, so the byte goes back to the sender.
  DtInetEndpoint unset(DtInetAddr("127.0.0.1", nullptr), s->localPort(), DtInetProtocolNotSet);
  EXPECT_EQ(s->sendTo(&c, 1, unset, 0), 1);
  EXPECT_EQ(unset.protocol(), DtInetProtocolUDP);
  EXPECT_TRUE(s->closeSocket());
  // A send the system refuses is a failed transfer: its error and text, the state left alone.
  EXPECT_EQ(s->sendTo(&c, 1, unset, 0), -1);
  EXPECT_EQ(s->getLastError(), EBADF);
  // rfind with position 0 tests for a prefix, because the rest of the message holds details that
  // vary between runs.
  EXPECT_EQ(str(s->getLastErrorString()).rfind("DtInetUdpSocket::send()/sendTo() failed from ", 0), 0u)
      << str(s->getLastErrorString());
  EXPECT_EQ(s->state(), DtInetSockClosed);
  std::vector<char> one(1, 'x');
  std::vector<std::vector<char>*> chain{&one};
  EXPECT_EQ(s->sendChainTo(chain, unset, 0), -1);
  EXPECT_EQ(str(s->getLastErrorString()).rfind("DtInetUdpSocket::sendChain()/sendChainTo() failed from ", 0), 0u);
  EXPECT_EQ(s->state(), DtInetSockClosed);
  // A closed socket cannot be opened again. The attempt puts the numeric state into the message
  // and moves the socket from closed to error, unlike the refused sends above, which left the
  // state alone.
  EXPECT_FALSE(s->openSocket());
  EXPECT_EQ(str(s->getLastErrorString()), "DtInetUdpSocket::openSocket(): Invalid state 9");
  EXPECT_EQ(s->state(), DtInetSockError);

  DtInetUdpSocket noDest;
  noDest.setSocket(DtInetEndpoint(), 0, nullptr, kNonBlocking);
  // send without an endpoint needs a stored destination. Lacking one it fails and also puts the
  // socket into the error state.
  EXPECT_EQ(noDest.send(&c, 1, 0), -1);
  EXPECT_EQ(noDest.getLastError(), 89);
  EXPECT_EQ(noDest.state(), DtInetSockError);

  DtInetUdpSocket group(udp("239.1.1.1", 5000), 0, nullptr, kNonBlocking, false);
  // A group socket that is set up but not opened refuses to connect without recording an error,
  // and it stays initialized, so nothing has been spoiled for a later open.
  EXPECT_FALSE(group.connectToDestination());
  EXPECT_EQ(group.getLastError(), 0);
  EXPECT_EQ(group.state(), DtInetSockInitialized);

  DtInetDevice missing(DtString("no-such-if0"), DtInetUtils::DtInetAddrIPv4);
  // An unknown interface does not make the constructor throw. The failure surfaces when the open
  // looks at the device, and the device's own message is appended to that of the open.
  DtInetUdpSocket bad(udp("127.0.0.1", 9), 0, &missing, kNonBlocking, true);
  EXPECT_EQ(bad.state(), DtInetSockError);
  EXPECT_EQ(str(bad.getLastErrorString()),
            "DtInetUdpSocket::openSocket(): Bad device: Could not locate interface no-such-if0");
}

TEST(InetUdpSocket, AsynchronousSendAndReceiveThread) {
  auto a = loopbackSocket(kAsync);
  auto b = loopbackSocket(kAsync);
  DtInetEndpoint to = b->localEndpoint();
  for (int i = 0; i < 20; ++i) {
    std::string m = "msg" + std::to_string(i);
    // The string dies at the end of each round while its datagram may still be queued, so this
    // relies on the send not needing the caller's buffer after it returns.
    ASSERT_EQ(a->sendTo(&m[0], m.size(), to, 0), static_cast<int>(m.size()));
  }
  char buf[64];
  DtInetEndpoint from;
  for (int i = 0; i < 20; ++i) {
    // Comparing with the running number checks order as well as content, so both queues have to
    // keep first in, first out.
    int n = recvWait(*b, buf, sizeof buf, from);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "msg" + std::to_string(i));
  }
  EXPECT_TRUE(from == a->localEndpoint());
  EXPECT_GT(b->receiveTime(), 0.0);
  // Datagrams queued for sending leave before the socket closes.
  for (int i = 0; i < 50; ++i) a->sendTo(buf, 10, to, 0);
  // The close follows straight after 50 queued sends, so datagrams still in the queue have to be
  // flushed by the close for the count below to reach 50.
  EXPECT_TRUE(a->closeSocket());
  int got = 0;
  for (int i = 0; i < 5000 && got < 50; ++i) {
    int n = b->recvFrom(buf, sizeof buf, from, 0);
    if (n > 0) ++got;
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(got, 50);
}

// Datagrams received and never collected go with the socket; the close says nothing of them.
TEST(InetUdpSocket, CloseDropsUncollectedDatagramsSilently) {
  auto a = loopbackSocket();
  auto b = loopbackSocket(kAsync);
  // The capture starts after both sockets are open, so it covers only the send and the close that
  // follow.
  CaptureNotify capture(DtWarn, 2);
  DtInetEndpoint to = b->localEndpoint();
  char words[] = "never read";
  ASSERT_EQ(a->sendTo(words, 10, to, 0), 10);
  // Loopback delivers within the send; the engine's receive then takes the datagram off the socket.
  EXPECT_TRUE(QorTest::waitFor([&] { return b->getBytesAvailable() == 0; }));
  // No bytes left on the system's socket means the datagram now sits in the engine's own queue,
  // which is the case under test. Closing earlier could drop it in the system instead.
  EXPECT_TRUE(b->closeSocket());
  EXPECT_EQ(capture.text(), "");
}

// The engine of a socket, driven on the test's thread: a datagram handed over before the caller could see the
// engine's send error still goes out (datagrams do not depend on each other); later hand-overs get the error.
TEST(InetUdpSocket, EngineSendsWhatWasHandedOverBeforeItsErrorWasKnown) {
  auto a = loopbackSocket();
  auto b = loopbackSocket();
  auto* sock = static_cast<boost::asio::ip::udp::socket*>(a->udpSocket());
  // The executor yields a general execution context. The downcast holds only because the socket
  // was built on an io_context.
  auto& io = static_cast<boost::asio::io_context&>(sock->get_executor().context());
  // The engine shares the io_context of a, which was opened without the asynchronous flags and so
  // does not use an engine of its own on the same socket.
  DtInetUdpSockPimpl engine(&io, a.get());
  using Endpoint = DtInetUdpSockPimpl::Endpoint;
  Endpoint const dest(boost::asio::ip::make_address("127.0.0.1"), b->localPort());
  auto run = [&io] {
    // io_context stops once it runs out of work, and a stopped one returns from poll at once.
    // Without the restart, handlers queued after the first run would not be executed.
    io.restart();
    io.poll();
  };
  // The payload and the endpoint are raw allocations that pass to the engine with the call; the
  // test does not delete them.
  engine.addToSendQueue(new std::vector<char>(70000, 'x'), new Endpoint(dest));  // too long for one datagram
  EXPECT_TRUE(QorTest::waitFor([&] {
    run();
    return static_cast<bool>(engine.storedError());
  }));
  EXPECT_EQ(engine.storedError().value(), EMSGSIZE);
  // By now the error is stored but no call has returned it to the caller, so this datagram still
  // goes out.
  engine.addToSendQueue(new std::vector<char>{'l', 'a', 't', 'e'}, new Endpoint(dest));
  char buf[16] = {0};
  DtInetEndpoint from;
  EXPECT_EQ(QorTest::poll([&] {
              // The engine's work has to be run before each read, or the queued datagram would
              // stay unsent while the test waits for it.
              run();
              return b->recvFrom(buf, sizeof buf, from, 0);
            }),
            4);
  EXPECT_EQ(std::string(buf, 4), "late");
  boost::system::error_code error;
  // This is the call that reports: it returns -1 and hands over the error left by the oversized
  // datagram, so these 3 bytes are refused for a failure that was not their own.
  EXPECT_EQ(engine.asyncSendTo(new std::vector<char>(3, 'y'), new Endpoint(dest), error), -1);
  EXPECT_EQ(error.value(), EMSGSIZE);
}

TEST(InetUdpSocket, MulticastJoinSendReceiveLeave) {
  // Both members share port 40000. Before the final check a is closed as well, because Linux by
  // default may pass a group's datagrams to a socket through another socket's membership. The
  // pause then gives a stray datagram time to arrive, so that the 0 read by b means something.
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetEndpoint group = udp("239.1.2.3", 40000);
    DtInetUdpSocket a(group, 0, nullptr, kNonBlocking, true);
    ASSERT_EQ(a.state(), DtInetSockOpen) << str(a.getLastErrorString());
    EXPECT_EQ(a.localPort(), 40000);
    EXPECT_EQ(a.udpSocket(), a.secondUdpSocket());
    ASSERT_EQ(a.joinedGroups().size(), 1u);
    EXPECT_EQ(str(a.joinedGroups()[0].second.toDtString()), "127.0.0.1");
    DtInetUdpSocket b(group, 0, nullptr, kAsync, true);
    ASSERT_EQ(b.state(), DtInetSockOpen) << str(b.getLastErrorString());

    char msg[] = "to the group";
    ASSERT_EQ(a.send(msg, 12, 0), 12);
    char buf[64];
    DtInetEndpoint from;
    // The sender hears its own datagram and can tell it by the source.
    ASSERT_EQ(recvWait(a, buf, sizeof buf, from), 12);
    EXPECT_EQ(from.port(), a.localPort());
    EXPECT_TRUE(from.address().isLoopback());
    ASSERT_EQ(recvWait(b, buf, sizeof buf, from), 12);
    EXPECT_EQ(std::string(buf, 12), "to the group");

    // A group joined on a chosen interface, once.
    DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
    DtInetAddr second("239.1.2.4", nullptr);
    EXPECT_TRUE(b.joinMulticastGroup(second, &lo));
    EXPECT_TRUE(b.joinMulticastGroup(second, &lo));
    EXPECT_EQ(b.joinedGroups().size(), 2u);
    DtInetEndpoint secondEp(second, 40000, DtInetProtocolUDP);
    ASSERT_EQ(a.sendTo(msg, 5, secondEp, 0), 5);
    ASSERT_EQ(recvWait(b, buf, sizeof buf, from), 5);

    // After leaving both groups, and with the other member gone, nothing more arrives.
    EXPECT_TRUE(b.dropMulticastGroup(second, &lo));
    EXPECT_TRUE(b.dropMulticastGroup(group, nullptr));
    EXPECT_TRUE(b.joinedGroups().empty());
    EXPECT_FALSE(b.dropMulticastGroup(second, &lo));
    EXPECT_TRUE(a.closeSocket());
    DtInetDevice loDev(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
    DtInetUdpSocket c(udp("127.0.0.1", 9), 0, &loDev, kNonBlocking, true);
    ASSERT_TRUE(c.setMcastDevice(DtInetAddr("127.0.0.1", nullptr)));
    ASSERT_EQ(c.sendTo(msg, 12, group, 0), 12);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(b.recvFrom(buf, sizeof buf, from, 0), 0);
  });
}

TEST(InetUdpSocket, FailedJoinFailsTheOpen) {
  // Clearing the multicast flag reads the interface flags first and writes them back with that one
  // bit removed, so lo stays up and only its multicast ability is lost. The private namespace
  // keeps this away from the host's own lo.
  QOR_RUN_IN_PRIVATE_NETNS({
    // A multicast-capable device without an IPv6 address cannot serve an IPv6 group.
    DtInetDevice lo(DtString("127.0.0.1"), DtInetUtils::DtInetAddrIPv4);
    DtInetUdpSocket s;
    s.setSocket(udp("127.0.0.1", 1), 0, nullptr, kNonBlocking);
    ASSERT_TRUE(s.openSocket());
    DtInetDevice v4only(lo);
    if (!v4only.hasIpv6Addr()) {
      // This runs only where lo has no IPv6 address; otherwise the join could succeed and the
      // expectation would not apply.
      EXPECT_FALSE(s.joinMulticastGroup(DtInetAddr("ff12::1", nullptr), &v4only));
      EXPECT_EQ(s.getLastError(), 95);
    }
    // The group's own join failing: no multicast-capable interface is up.
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq req{};
    std::strncpy(req.ifr_name, "lo", IFNAMSIZ - 1);
    ::ioctl(fd, SIOCGIFFLAGS, &req);
    req.ifr_flags &= ~IFF_MULTICAST;
    ::ioctl(fd, SIOCSIFFLAGS, &req);
    ::close(fd);
    DtInetUdpSocket g(udp("239.7.7.7", 40002), 0, nullptr, kNonBlocking, true);
    EXPECT_EQ(g.state(), DtInetSockError);
    EXPECT_FALSE(g.isOk());
    EXPECT_EQ(g.getLastError(), 95);
    EXPECT_NE(str(g.getLastErrorString()).find("cannot find a multicast capable device"), std::string::npos);
  });
}

// A join or leave without a device takes the first multicast-capable interface that is up. Whatever that choice
// is kept for, each change of the interfaces (a link's multicast flag, an interface added, its address changed, one
// removed) is in the very next choice, and the leave finds the membership the join made.
TEST(InetUdpSocket, AJoinWithoutADeviceFollowsEveryChangeOfTheInterfaces) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetUdpSocket s;
    s.setSocket(udp("127.0.0.1", 1), 0, nullptr, kNonBlocking);
    ASSERT_TRUE(s.openSocket()) << str(s.getLastErrorString());
    struct Step {
      char const* command;   // null: no change before the join
      char const* expected;  // the interface address joined on; empty: no multicast-capable interface is up
    };
    Step const steps[] = {
        {nullptr, "127.0.0.1"},
        {nullptr, "127.0.0.1"},
        {"ip link set lo multicast off && ip link add qorv0 type veth peer name qorv1 && "
         "ip addr add 10.9.8.7/24 dev qorv0 && ip link set qorv0 up multicast on",
         "10.9.8.7"},
        {nullptr, "10.9.8.7"},
        {"ip addr flush dev qorv0 && ip addr add 10.9.8.9/24 dev qorv0", "10.9.8.9"},
        {"ip link set qorv0 multicast off", ""},
        {"ip link set lo multicast on", "127.0.0.1"},
        {"ip link set lo multicast off && ip link set qorv0 multicast on", "10.9.8.9"},
        {"ip link del qorv0", ""},
    };
    int index = 0;
    for (Step const& step : steps) {
      if (step.command) {
        // The shell inherits the namespace of this process, so the commands change the same
        // interfaces the socket sees. A failed command ends the test, as later steps would start
        // from the wrong setup.
        ASSERT_EQ(std::system((std::string(step.command) + " 2>&1").c_str()), 0) << step.command;
      }
      DtInetAddr const group(("239.5.6." + std::to_string(++index)).c_str(), nullptr);
      std::string const expected = step.expected;
      SCOPED_TRACE((step.command ? step.command : std::string("(no change)")) + " -> " + expected);
      bool const joined = s.joinMulticastGroup(group, nullptr);
      EXPECT_EQ(joined, !expected.empty()) << str(s.getLastErrorString());
      if (!joined) {
        EXPECT_EQ(s.getLastError(), 95);
        EXPECT_NE(str(s.getLastErrorString()).find("cannot find a multicast capable device"), std::string::npos);
        // A failed join must leave no record behind, so there is nothing for the leave to find.
        EXPECT_FALSE(s.dropMulticastGroup(group, nullptr));
        continue;
      }
      // Exactly one entry is expected because each successful step leaves its group again before
      // the next begins.
      ASSERT_EQ(s.joinedGroups().size(), 1u);
      EXPECT_EQ(str(s.joinedGroups()[0].second.toDtString()), expected);
      EXPECT_TRUE(s.dropMulticastGroup(group, nullptr)) << str(s.getLastErrorString());
      EXPECT_TRUE(s.joinedGroups().empty());
    }
  });
}

TEST(InetUdpSocket, Ipv6UnicastOnLoopback) {
  if (!QorTest::hasIpv6Loopback()) GTEST_SKIP() << "the host has no IPv6 loopback";
  // Here the device is looked up by its address and not by its interface name.
  DtInetDevice lo(DtString("::1"), DtInetUtils::DtInetAddrIPv6);
  ASSERT_TRUE(lo.isOk()) << str(lo.getLastErrorString());
  DtInetUdpSocket a(udp("::1", 9), 0, &lo, kNonBlocking, true), b(udp("::1", 9), 0, &lo, kNonBlocking, true);
  ASSERT_TRUE(a.isOk()) << str(a.getLastErrorString());
  ASSERT_TRUE(b.isOk()) << str(b.getLastErrorString());
  EXPECT_TRUE(a.localEndpoint().isIPv6());
  DtInetEndpoint to = b.localEndpoint();
  char msg[] = "v6";
  EXPECT_EQ(a.sendTo(msg, 2, to, 0), 2);
  char buf[8];
  DtInetEndpoint from;
  EXPECT_EQ(recvWait(b, buf, sizeof buf, from), 2);
  EXPECT_TRUE(from.isIPv6());
  EXPECT_EQ(from.port(), a.localPort());
}

TEST(InetUdpSocket, AsynchronousReceiveIntoChains) {
  auto a = loopbackSocket();
  auto b = loopbackSocket(kAsync);
  DtInetEndpoint to = b->localEndpoint();
  std::vector<char> d150(150), d250(250, 'q');
  // Values from 128 up do not fit a signed char, which is why the checks below cast 149 in the
  // same way instead of comparing with the plain number.
  for (size_t i = 0; i < d150.size(); ++i) d150[i] = static_cast<char>(i);
  ASSERT_EQ(a->sendTo(d150.data(), d150.size(), to, 0), 150);
  ASSERT_EQ(a->sendTo(d250.data(), d250.size(), to, 0), 250);
  std::vector<char> c1(100), c2(100);
  std::vector<std::vector<char>*> chain{&c1, &c2};
  DtInetEndpoint from;
  int r = 0;
  for (int i = 0; i < 5000 && r == 0; ++i) {
    r = b->recvToChainFrom(chain, from, 0);
    if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Two datagrams may be waiting, and the chain has room for 200 bytes, yet the result is 150: a
  // read does not fill spare room from the next datagram. Byte 149 lands in c2[49], after the 100
  // bytes of c1.
  EXPECT_EQ(r, 150);
  EXPECT_EQ(c1[99], static_cast<char>(99));
  EXPECT_EQ(c2[49], static_cast<char>(149));
  EXPECT_TRUE(from == a->localEndpoint());
  r = 0;
  for (int i = 0; i < 5000 && r == 0; ++i) {
    r = b->recvToChain(chain, 0);
    if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The 250 bytes exceed the 200 available, so the parts are filled to the end, c2[99] being byte
  // 199, and the call gives -4.
  EXPECT_EQ(r, -4);
  EXPECT_EQ(c2[99], 'q');
  // The 50 bytes that did not fit are discarded with their datagram and do not turn up as a
  // further read.
  EXPECT_EQ(b->recvToChain(chain, 0), 0);
}

namespace {

// The address and port a Boost socket of the UDP socket is bound to.
DtInetEndpoint boundTo(void* librarySocket) {
  // The pointer comes untyped from udpSocket() or secondUdpSocket(), so the caller must pass one
  // of those from an open socket; local_endpoint() throws when the query fails.
  auto* s = static_cast<boost::asio::ip::udp::socket*>(librarySocket);
  boost::asio::ip::udp::endpoint e = s->local_endpoint();
  return DtInetEndpoint(DtInetAddr(e.address().to_string().c_str(), nullptr), e.port(), DtInetProtocolUDP);
}

}  // namespace

// How the open binds by destination and device: a group socket on the host's default interface, or without a device,
// has one socket on the any address; on another interface the first socket is bound to that interface's address
// and a second one, on the any address and the same port, receives.
TEST(InetUdpSocket, GroupSocketsBindByDevice) {
  QOR_RUN_IN_PRIVATE_NETNS_WITH_VETH({
    // The default interface: the first that is up, or the second when the first is loopback.
    DtInetDeviceList up = DtInetUtils::scanInetDevices(true, false);
    ASSERT_GE(up.size(), 3u);
    auto def = up[0]->ipv4Addr()->isLoopback() ? up[1] : up[0];
    std::string other = str(def->deviceName()) == "qortest0" ? "qortest1" : "qortest0";
    DtInetDevice onDefault(def->deviceName(), DtInetUtils::DtInetAddrIPv4);
    DtInetDevice onOther(DtString(other.c_str()), DtInetUtils::DtInetAddrIPv4);
    ASSERT_TRUE(onOther.isOk()) << str(onOther.getLastErrorString());
    struct Case {
      char const* what;
      DtInetDevice* device;
      bool split;
      std::string firstAddress;
    } const cases[] = {
        {"no device", nullptr, false, "0.0.0.0"},
        {"the default interface", &onDefault, false, "0.0.0.0"},
        {"another interface", &onOther, true, str(onOther.ipv4Addr()->toDtString())},
    };
    unsigned short port = 40100;
    for (Case const& c : cases) {
      SCOPED_TRACE(c.what);
      // A new port for each case, 40101 to 40103, keeps the cases from meeting on one binding.
      ++port;
      DtInetUdpSocket s(udp("239.1.2.5", port), 0, c.device, kNonBlocking, true);
      ASSERT_EQ(s.state(), DtInetSockOpen) << str(s.getLastErrorString());
      EXPECT_EQ(s.localPort(), port);
      // Without a split both accessors give the same socket, so the checks on the first and the
      // receiving socket then look at one binding, 0.0.0.0.
      EXPECT_EQ(s.udpSocket() != s.secondUdpSocket(), c.split);
      DtInetEndpoint first = boundTo(s.udpSocket());
      EXPECT_EQ(str(first.address().toDtString()), c.firstAddress);
      EXPECT_EQ(first.port(), port);
      DtInetEndpoint receiving = boundTo(s.secondUdpSocket());
      EXPECT_TRUE(receiving.address().isAnyAddr());
      EXPECT_EQ(receiving.port(), port);
      // An open group socket keeps its destination.
      EXPECT_FALSE(s.setDestination(udp("239.1.2.6", port)));
      EXPECT_EQ(s.getLastError(), 106);
      EXPECT_EQ(str(s.getLastErrorString()),
                "DtInetUdpSocket::setDestination(): Cannot change destination endpoint of open broadcast/multicast "
                "socket");
      EXPECT_EQ(str(s.destination().address().toDtString()), "239.1.2.5");
    }
    if (QorTest::hasIpv6Loopback()) {
      DtInetUdpSocket v6(DtInetEndpoint(DtInetAddr("ff02::1:7", nullptr), 40200, DtInetProtocolUDP), 0, &onOther,
                         kNonBlocking, true);
      // Whether the interface can join an IPv6 group depends on the host, so a failed open is
      // passed over. When it opens there is one socket on the any address, even on the interface
      // that made the IPv4 case split.
      if (v6.state() == DtInetSockOpen) {
        EXPECT_EQ(v6.udpSocket(), v6.secondUdpSocket());
        EXPECT_EQ(str(boundTo(v6.udpSocket()).address().toDtString()), "::");
      }
    }
  });
}

TEST(InetUdpSocket, OpenUnicastTakesANewDestinationAndStampsEmptyReads) {
  auto s = loopbackSocket();
  // Unlike an open group socket, an open unicast socket accepts a new destination.
  EXPECT_TRUE(s->setDestination(udp("127.0.0.1", 10)));
  EXPECT_EQ(s->destination().port(), 10);
  // A synchronous read into a chain with its source stamps the receive time even when nothing was waiting.
  EXPECT_EQ(s->receiveTime(), 0.0);
  std::vector<char> part(16);
  std::vector<std::vector<char>*> chain{&part};
  DtInetEndpoint from;
  EXPECT_EQ(s->recvToChainFrom(chain, from, 0), 0);
  EXPECT_GT(s->receiveTime(), 0.0);
}

// The system refuses to change the send low watermark: the failure is recorded with the value as an unsigned
// number, and the socket is left failed.
TEST(InetUdpSocket, FailedSetterRecordsTheValueAndFails) {
  auto s = loopbackSocket();
  // The value is the largest 32-bit unsigned number; formatted as a signed int it would read -1,
  // so the expected 4294967295 pins the unsigned output. The newline closes the compared prefix,
  // and what follows it is left open.
  EXPECT_FALSE(s->setSendLowWatermark(0xFFFFFFFFu));
  EXPECT_EQ(s->getLastError(), ENOPROTOOPT);
  EXPECT_EQ(str(s->getLastErrorString())
                .rfind("DtInetUdpSocket::setSendLowWatermark(): Error setting send low watermark to 4294967295\n", 0),
            0u)
      << str(s->getLastErrorString());
  EXPECT_EQ(s->state(), DtInetSockError);
}

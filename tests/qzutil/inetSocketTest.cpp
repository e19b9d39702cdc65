/*
 * Checks what the socket classes have in common: the state of a fresh socket, how a full send
 * buffer is reported, the io_context runner and its thread, and when a UDP multicast socket uses
 * two sockets. The TCP and runner tests work on loopback and in memory, while the multicast test
 * enters private network namespaces, because its result depends on which interfaces are up.
 */
#include <QOR/qzutil/qzInetSocketUtils.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <QOR/qzutil/qzIoServiceRunnable.h>
#include <QOR/qzutil/qzThreadedObject.h>
#include <gtest/gtest.h>
#include <privateNetns.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <memory>
#include <thread>

#include "loopbackServer.h"

using namespace QORRti;

constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;

TEST(InetSocket, FreshSocketDefaults) {
  DtInetTcpSocket s;
  EXPECT_EQ(s.flags(), 0xC83u);
  EXPECT_EQ(s.state(), DtInetSockUninitialized);
  // An unopened socket is not ok although no error is recorded, so isOk depends on the state as
  // well.
  EXPECT_FALSE(s.isOk());
  EXPECT_FALSE(s.isNoDelay());
  EXPECT_EQ(std::string(s.getLastErrorString().c_str()), "");
  EXPECT_EQ(std::string(s.getTerminationString().c_str()), "");
  EXPECT_FALSE(s.isErrorWouldBlockOrTryAgain());
  EXPECT_EQ(s.receiveTime(), 0.0);
  EXPECT_EQ(DtInetUtils::getMaxPacketBufferSize(), 65504);
  std::vector<std::vector<char>*> chain;
  DtInetEndpoint e;
  EXPECT_EQ(DtInetSockUtilAddToBundle(&s, 0, chain, e, nullptr), 0);
  EXPECT_EQ(DtInetSockUtilFlushBacklog(&s, 0, chain, e, nullptr), 0);
}

TEST(InetSocket, WouldBlockIsRecognised) {
  // A non-blocking TCP client whose peer never reads fills the buffers and then reports error 11.
  auto lo = QorTest::loopbackDevice();
  DtInetTcpSocket server(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4, DtInetSockDefaultFlags,
                         true);
  ASSERT_EQ(server.state(), DtInetSockListening);
  DtInetEndpoint to(DtInetAddr("127.0.0.1", nullptr), server.localPort(), DtInetProtocolTCP);
  DtInetTcpSocket client(to, 0, nullptr, kNonBlocking, true);
  DtInetTcpSocket peer;
  ASSERT_TRUE(server.acceptConnection(&peer, DtInetSockDefaultFlags));
  std::vector<char> block(65536, 'w');
  int r = 0;
  // Each send offers 64 KiB that peer never reads; the bound of 100000 turns only keeps a failure
  // from looping forever.
  for (int i = 0; i < 100000 && r >= 0; ++i) r = client.send(block.data(), block.size(), 0);
  ASSERT_EQ(r, -1);
  // 11 is EAGAIN on Linux. It is recorded like an error, yet the socket stays connected, and
  // clearError is enough to forget it.
  EXPECT_EQ(client.getLastError(), 11);
  EXPECT_TRUE(client.isErrorWouldBlockOrTryAgain());
  EXPECT_EQ(client.state(), DtInetSockConnected);
  client.clearError();
  EXPECT_FALSE(client.isErrorWouldBlockOrTryAgain());
}

TEST(IoServiceRunnable, RunsPostedWorkUntilStopped) {
  boost::asio::io_context io;
  auto runnable = std::make_shared<DtIoServiceRunnable>(&io, nullptr);
  EXPECT_TRUE(runnable->finished());
  DtThreadedObject thread(runnable);
  thread.start();
  // Atomic, because the service's thread adds to it while this one reads.
  std::atomic<int> ran{0};
  // The service waits for work instead of returning when idle.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (int i = 0; i < 10; ++i) boost::asio::post(io, [&] { ++ran; });
  for (int i = 0; i < 5000 && ran < 10; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(ran, 10);
  // Drained of work, the service is still running; only stop ends it.
  EXPECT_FALSE(runnable->finished());
  // The runnable goes first: its thread cannot end while the service still waits for work.
  runnable->stop(true);
  thread.stop(true);
  EXPECT_TRUE(runnable->finished());
}

// udpSocket and secondUdpSocket return the same object when a single socket is in use and
// different ones after a split.
TEST(InetUdpSocket, SplitModeForANonDefaultDevice) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // Checked again inside: the namespace has only lo, so a multicast socket on lo uses one socket.
    DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
    DtInetEndpoint group(DtInetAddr("239.3.3.3", nullptr), 40010, DtInetProtocolUDP);
    DtInetUdpSocket s(group, 0, &lo, kNonBlocking, true);
    ASSERT_TRUE(s.isOk());
    EXPECT_EQ(s.udpSocket(), s.secondUdpSocket());
  });
  // With other interfaces up, loopback is not the default one: the socket splits.
  QOR_RUN_IN_PRIVATE_NETNS_WITH_VETH({
    DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
    DtInetEndpoint group(DtInetAddr("239.3.3.4", nullptr), 0, DtInetProtocolUDP);
    DtInetUdpSocket s(group, 0, &lo, kNonBlocking, true);
    ASSERT_TRUE(s.isOk()) << s.getLastErrorString().c_str();
    EXPECT_NE(s.udpSocket(), s.secondUdpSocket());
    EXPECT_EQ(std::string(s.localEndpoint().address().toDtString().c_str()), "127.0.0.1");
  });
}

/*
 * Checks the manager of TCP message sockets, mostly over real loopback connections: it listens,
 * wraps new connections in message sockets, applies its recorded settings and reports additions
 * and removals through callbacks. The fixture ties a manager to a Calls record that those
 * callbacks fill. A typical test opens the server, connects a client and calls processConnections
 * until the expected counts appear. Waiting is done in bounded loops with one-millisecond pauses,
 * so that a missing event fails the test and does not hang it.
 */
#include <QOR/rtisupport/tcpMsgSocketMgr.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "loopbackServer.h"
#include "privateNetns.h"
#include "testHeaderReader.h"
#include "waitFor.h"

using namespace QORRti;

namespace {

constexpr unsigned int kBlocking = DtInetSockDefaultFlags;
constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

struct Calls {
  // Borrowed pointers. Once a socket has been removed its pointer is compared but not followed,
  // because the object is deleted.
  std::vector<DtTcpMsgSocket*> added, removed;
  // What an addition callback finds: the new socket's settings are applied, its entry is made after the callbacks.
  DtTcpMsgSocketMgr* mgr = nullptr;
  std::vector<bool> listedAtAddition;
  std::vector<unsigned long> bundleAtAddition;
  static void onAdd(DtTcpMsgSocket* s, void* self) {
    // The manager hands back the pointer given at registration, which must be the Calls object
    // itself for this cast to hold.
    auto* calls = static_cast<Calls*>(self);
    calls->added.push_back(s);
    if (calls->mgr) calls->listedAtAddition.push_back(calls->mgr->socketIter(s) != calls->mgr->socketSet().end());
    calls->bundleAtAddition.push_back(s->bundleSize());
  }
  static void onRemove(DtTcpMsgSocket* s, void* self) { static_cast<Calls*>(self)->removed.push_back(s); }
};

struct MgrFixture : ::testing::Test {
  std::shared_ptr<DtMsgHeaderReader> reader = testReader();
  Calls calls;
  // Declared after calls so that it is destroyed first: its destructor still runs removal
  // callbacks, which write into calls.
  std::unique_ptr<DtTcpMsgSocketMgr> mgr;

  void SetUp() override {
    mgr = std::make_unique<DtTcpMsgSocketMgr>(reader, 65536, -1);
    calls.mgr = mgr.get();
    // Registered before a server is opened, so no accepted connection can escape the record.
    mgr->addSocketAdditionCallback(&Calls::onAdd, &calls);
    mgr->addSocketRemovalCallback(&Calls::onRemove, &calls);
  }

  bool open() {
    auto lo = QorTest::loopbackDevice();
    return mgr->openServerSocket(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4, kNonBlocking);
  }

  std::unique_ptr<DtTcpMsgSocket> connect(unsigned int flags = kBlocking) {
    auto client = std::make_unique<DtTcpMsgSocket>(reader, 65536, -1);
    // The port is read from the manager, so open must have succeeded before a client is made.
    DtInetEndpoint to(DtInetAddr("127.0.0.1", nullptr), mgr->serverPort(), DtInetProtocolTCP);
    EXPECT_TRUE(client->openClientSocket(to, flags, 0, nullptr)) << client->lastError().c_str();
    return client;
  }

  // Waits for both numbers, because an accepted socket gets its entry in the set only after its
  // callbacks have run. It gives up silently after 3000 rounds, so callers have to check the
  // counts themselves.
  void processUntil(std::size_t sockets, std::size_t additions) {
    for (int i = 0; i < 3000 && (mgr->socketSet().size() != sockets || calls.added.size() != additions); ++i) {
      mgr->processConnections();
      pause();
    }
  }

  int receive(DtTcpMsgSocket& on, char** msg) {
    return QorTest::poll([&] { return on.recvMessage(msg); });
  }
};

TEST_F(MgrFixture, AcceptedConnectionsTakeTheRecordedSettings) {
  // Set before there is any socket; the manager records the values and applies them to the
  // connection accepted later.
  mgr->enableBundling(2048);
  mgr->enableCompression(4);
  ASSERT_TRUE(open());
  EXPECT_TRUE(mgr->isListening());
  auto client = connect();
  processUntil(1, 1);
  ASSERT_EQ(calls.added.size(), 1u);
  DtTcpMsgSocket* server = calls.added[0];
  // The bundle size is in place when the callback runs, although the socket is not yet listed, so
  // a callback can rely on the settings but not on a lookup.
  EXPECT_EQ(calls.bundleAtAddition, std::vector<unsigned long>{2048u});
  EXPECT_EQ(calls.listedAtAddition, std::vector<bool>{false});
  EXPECT_NE(mgr->socketIter(server), mgr->socketSet().end());
  EXPECT_EQ(server->bundleSize(), 2048u);
  EXPECT_EQ(server->compressionLevel(), 4);
  EXPECT_FALSE(server->isClient());
  // Changing the setting later reaches sockets that exist already, not only new ones.
  mgr->disableBundling();
  EXPECT_EQ(server->bundleSize(), 0u);

  auto m = makeTestMessage(500, 8);
  ASSERT_EQ(server->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), 500);
  char* got = nullptr;
  ASSERT_EQ(receive(*client, &got), 500);
  EXPECT_EQ(std::vector<char>(got, got + 500), m);
}

TEST_F(MgrFixture, ReconnectGivesBackTheSameSocketAndQueue) {
  ASSERT_TRUE(open());
  auto client = connect();
  processUntil(1, 1);
  ASSERT_EQ(calls.added.size(), 1u);
  DtTcpMsgSocket* server = calls.added[0];

  // Fill the server's queue towards a client that does not read.
  client->setRecvBufferSize(4096);
  // With small buffers at both ends the kernel soon takes no more of the 16384-byte messages, and
  // the rest wait in the server's own queue.
  server->setSendBufferSize(4096);
  auto big = makeTestMessage(16384, 1, 0, false);
  for (int i = 0; i < 20000 && server->queuedMessages() < 3; ++i) {
    server->sendMessage(big.data(), big.size(), false, DtInetAddr(), 0);
  }
  std::size_t queued = server->queuedMessages();
  ASSERT_GE(queued, 3u);

  // The connection breaks; the server side notices it.
  unsigned short localPort = client->localEndpoint().port();
  client->inetSocket()->closeSocket();
  char* got = nullptr;
  // A negative result means that the server side has seen the break. This has to come before the
  // reconnect: while the old connection still works, a second one from the same endpoint is
  // refused.
  for (int i = 0; i < 3000 && server->recvMessage(&got) >= 0; ++i) pause();
  EXPECT_FALSE(server->testConnectionStatus());

  // reconnect hands the replaced connection to the caller, who has to delete it; null means that
  // it failed.
  std::unique_ptr<DtInetTcpSocket> previous(client->reconnect());
  ASSERT_NE(previous, nullptr) << client->lastError().c_str();
  EXPECT_EQ(client->localEndpoint().port(), localPort);
  EXPECT_TRUE(client->isClient());
  // Kept only as an address to compare with, since the manager replaces this connection below.
  DtInetTcpSocket* oldConnection = server->inetTcpSocket();
  for (int i = 0; i < 3000 && server->inetTcpSocket() == oldConnection; ++i) {
    mgr->processConnections();
    pause();
  }
  // Same message socket, new connection, queue kept; no callbacks.
  ASSERT_EQ(mgr->socketSet().size(), 1u);
  EXPECT_EQ(mgr->socketSet().begin()->second, server);
  EXPECT_NE(server->inetTcpSocket(), oldConnection);
  // The set is keyed by the connection, so the entry has to move to the new key while the message
  // socket it leads to stays the same.
  EXPECT_EQ(mgr->socketSet().begin()->first, server->inetTcpSocket());
  EXPECT_TRUE(server->isConnected());
  // Messages queued before the break are still there, waiting for the new connection.
  EXPECT_EQ(server->queuedMessages(), queued);
  EXPECT_EQ(calls.added.size(), 1u);
  EXPECT_TRUE(calls.removed.empty());
}

TEST_F(MgrFixture, RemovalRunsCallbacksAndDuplicateRegistrationsGoOneByOne) {
  // Together with the registration in SetUp this makes two. After one is taken away, each removal
  // below must be reported exactly once.
  mgr->addSocketRemovalCallback(&Calls::onRemove, &calls);
  mgr->removeSocketRemovalCallback(&Calls::onRemove, &calls);  // only the first of the two
  ASSERT_TRUE(open());
  auto a = connect();
  auto b = connect();
  processUntil(2, 2);
  ASSERT_EQ(calls.added.size(), 2u);
  mgr->removeAndDelete(calls.added[0]);
  EXPECT_EQ(mgr->socketSet().size(), 1u);
  ASSERT_EQ(calls.removed.size(), 1u);
  EXPECT_EQ(calls.removed[0], calls.added[0]);
  // Null is accepted and reports nothing: the total at the end is one removal from above and one
  // from the destructor.
  mgr->removeAndDelete(nullptr);
  mgr.reset();  // the destructor removes the rest through the callbacks
  EXPECT_EQ(calls.removed.size(), 2u);
}

TEST_F(MgrFixture, AddedClientSocketIsReportedOnRemoval) {
  ASSERT_TRUE(open());
  auto client = connect();
  processUntil(1, 1);
  // Gives up ownership, because the manager deletes the socket in removeAndDelete; a pointer still
  // held here would delete it twice.
  DtTcpMsgSocket* mine = client.release();
  mgr->addSocket(mine);
  EXPECT_EQ(mgr->socketSet().size(), 2u);
  // The count is still the one from the accepted connection: addSocket runs no addition callbacks,
  // though removal callbacks do run for such a socket.
  EXPECT_EQ(calls.added.size(), 1u);
  EXPECT_NE(mgr->socketIter(mine), mgr->socketSet().end());
  mgr->removeAndDelete(mine);
  ASSERT_EQ(calls.removed.size(), 1u);
  EXPECT_EQ(calls.removed[0], mine);
}

namespace {

// A plain TCP connection from a chosen local port, which another one may share (to another destination).
int connectFrom(unsigned short localPort, char const* to, unsigned short port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(localPort);
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(port);
  ::inet_pton(AF_INET, to, &remote.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    ::close(fd);
    // The descriptor is closed already, so on failure the caller has nothing to release; otherwise
    // the caller must close it.
    return -1;
  }
  return fd;
}

}  // namespace

// Two connections from one address and port reach the wildcard server through two of its addresses: the second
// looks like a reconnect of the first, which still works, so it is refused and closed; the first is kept.
TEST_F(MgrFixture, SecondConnectionFromAWorkingPeerIsRefused) {
  QOR_RUN_IN_PRIVATE_NETNS({
    unsigned short port = QorTest::freeLoopbackPort();
    ASSERT_TRUE(mgr->openServerSocket(port, nullptr, DtInetUtils::DtInetAddrIPv4, kNonBlocking));
    unsigned short from = QorTest::freeLoopbackPort();
    int first = connectFrom(from, "127.0.0.1", port);
    ASSERT_GE(first, 0);
    processUntil(1, 1);
    ASSERT_EQ(calls.added.size(), 1u);
    DtTcpMsgSocket* kept = calls.added[0];
    CaptureNotify warn(DtWarn, 1);
    int second = connectFrom(from, "127.0.0.2", port);
    ASSERT_GE(second, 0);
    std::string const expected =
        "Socket Connecting from remote endpoint that is already connected 127.0.0.1:" + std::to_string(from);
    for (int i = 0; i < 3000 && warn.text().find(expected) == std::string::npos; ++i) {
      // A refusal changes neither the set nor the callback counts, so the loop watches for the
      // warning and cannot use processUntil.
      mgr->processConnections();
      pause();
    }
    EXPECT_NE(warn.text().find(expected), std::string::npos) << warn.text();
    EXPECT_EQ(mgr->socketSet().size(), 1u);
    EXPECT_EQ(mgr->socketSet().begin()->second, kept);
    EXPECT_EQ(calls.added.size(), 1u);
    EXPECT_TRUE(calls.removed.empty());
    EXPECT_TRUE(kept->testConnectionStatus());
    // The refused connection is closed at once: its peer reads the end of the stream.
    timeval limit = {10, 0};
    ::setsockopt(second, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char byte = 0;
    EXPECT_LE(::recv(second, &byte, 1, 0), 0);
    // The first still carries data.
    ASSERT_EQ(::send(first, "x", 1, 0), 1);
    int waiting = -1;
    for (int i = 0; i < 3000 && waiting <= 0; ++i, pause()) waiting = kept->inetSocket()->getBytesAvailable();
    EXPECT_EQ(waiting, 1);
    ::close(second);
    ::close(first);
  });
}

TEST_F(MgrFixture, NoDelayIsAppliedOnlyWhenTheRecordedValueChanges) {
  ASSERT_TRUE(open());
  auto client = connect();
  processUntil(1, 1);
  ASSERT_EQ(calls.added.size(), 1u);
  DtInetTcpSocket* accepted = calls.added[0]->inetTcpSocket();
  // Asks the system for the option and not the manager, whose record may differ from the state of
  // the socket.
  auto noDelay = [&] {
    int on = -1;
    socklen_t size = sizeof on;
    EXPECT_EQ(::getsockopt(accepted->descriptor(), IPPROTO_TCP, TCP_NODELAY, &on, &size), 0);
    return on != 0;
  };
  EXPECT_TRUE(noDelay());  // the recorded value reaches a new connection
  // Switches the option off on the socket directly, so the manager still has true on record. That
  // difference shows whether the next call touches the socket.
  ASSERT_TRUE(accepted->setTcpNoDelayOption(false));
  mgr->setTcpNoDelay(true);  // the value recorded already: nothing is touched
  EXPECT_FALSE(noDelay());
  // Going to false and back makes two real changes of the record, so the second one is applied and
  // the option is on again.
  mgr->setTcpNoDelay(false);
  mgr->setTcpNoDelay(true);
  EXPECT_TRUE(noDelay());
}

// A server opened with blocking flags still accepts non-blocking: a pass with nothing pending returns.
TEST_F(MgrFixture, ListeningWithBlockingFlagsNeverWaitsForAConnection) {
  auto lo = QorTest::loopbackDevice();
  ASSERT_TRUE(mgr->openServerSocket(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4, kBlocking));
  int listening = mgr->serverDescriptor();
  ASSERT_GE(listening, 0);
  ASSERT_NE(::fcntl(listening, F_GETFL, 0) & O_NONBLOCK, 0);  // checked first: a blocking accept would hang below
  // No client exists yet, so this call has to return with nothing accepted. The client made
  // afterwards shows that the server still works.
  mgr->processConnections();
  EXPECT_TRUE(calls.added.empty());
  auto client = connect();
  processUntil(1, 1);
  EXPECT_EQ(calls.added.size(), 1u);
}

TEST_F(MgrFixture, NoServerMeansStateZero) {
  // No server is opened here. The queries answer zero, and processConnections must cope with
  // having nothing to accept from.
  EXPECT_EQ(mgr->serverSocketState(), 0);
  EXPECT_EQ(mgr->maxMsgSize(), 0u);
  mgr->processConnections();
}

}  // namespace

namespace {

// A connection made without the server socket.
class MadeElsewhere : public DtInetTcpSocket {
 public:
  // Sets the inherited state and destination by hand, without connecting anything. The port 40123
  // is what the test expects to find again in the wrapper.
  explicit MadeElsewhere(bool connected) {
    myState = connected ? DtInetSockConnected : DtInetSockClosed;
    myDestination = DtInetEndpoint(DtInetAddr("127.0.0.1", nullptr), 40123, DtInetProtocolTCP);
  }
  int state() override { return myState; }
  bool isOk() override { return myState == DtInetSockConnected; }
  // Reports success without a system call, because no connected system socket stands behind the
  // object.
  bool setTcpNoDelayOption(bool) override { return true; }
};

TEST_F(MgrFixture, AnAdoptedConnectionGoesTheWayOfAnAcceptedOne) {
  mgr->enableBundling(2048);
  ASSERT_TRUE(open());
  auto* made = new MadeElsewhere(true);
  // Adoption runs the addition callback before it returns, so no processConnections is needed.
  // From here on the manager owns the object, which therefore has to come from new.
  ASSERT_TRUE(mgr->adoptConnection(made));
  ASSERT_EQ(calls.added.size(), 1u);
  DtTcpMsgSocket* wrapped = calls.added[0];
  EXPECT_EQ(wrapped->inetTcpSocket(), made);
  // The recorded settings reach an adopted connection just as they do an accepted one.
  EXPECT_EQ(wrapped->bundleSize(), 2048u);
  EXPECT_EQ(wrapped->destination().port(), 40123);
  EXPECT_NE(mgr->socketIter(wrapped), mgr->socketSet().end());
  mgr->removeAndDelete(wrapped);  // deletes the adopted socket with its wrapper
  ASSERT_EQ(calls.removed.size(), 1u);
  EXPECT_TRUE(mgr->socketSet().empty());
  // One that is not connected stays the caller's.
  MadeElsewhere closed(false);
  // This object is on the stack, so a manager that took it over would later delete memory that did
  // not come from new. The refusal must also leave the callbacks alone, so the count stays at one.
  EXPECT_FALSE(mgr->adoptConnection(&closed));
  EXPECT_EQ(calls.added.size(), 1u);
}

}  // namespace

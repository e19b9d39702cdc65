/*
 * Runs DtInetSocketMgr against real sockets on loopback: accepting, sending to many, receiving in
 * turn, dropping dead connections and the callbacks around them. A test builds a manager,
 * registers the callbacks of Owner, lets clients connect and calls processConnections, sendTo or
 * recvFrom itself, since connections are accepted and dropped within those calls. Sockets the
 * manager gives up reach Owner through the removal callback and are deleted with it, so the Owner
 * has to be declared before the manager. Where a manager sits in an inner block, the block's end
 * hands over the connections still listed.
 */
#include <QOR/qzutil/qzInetSocketMgr.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "loopbackServer.h"
#include "waitFor.h"

using namespace QORRti;

namespace {

constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;

std::string str(DtString const& s) { return s.c_str(); }

// Counts the callbacks and owns the sockets the manager hands back.
struct Owner {
  int added = 0;
  std::vector<DtInetSocket*> removed;
  ~Owner() {
    for (auto* s : removed) delete s;
  }
  // The return value is the verdict on the new socket: true lets it be listed, false, as in
  // refuse, keeps it out.
  static bool onAdd(DtInetSocket*, void* self) {
    ++static_cast<Owner*>(self)->added;
    return true;
  }
  static bool onRemove(DtInetSocket* s, void* self) {
    static_cast<Owner*>(self)->removed.push_back(s);
    return true;
  }
  static bool refuse(DtInetSocket*, void*) { return false; }
};

DtInetEndpoint tcp(char const* addr, unsigned short port) {
  return DtInetEndpoint(DtInetAddr(addr, nullptr), port, DtInetProtocolTCP);
}

using QorTest::poll;

}  // namespace

TEST(InetSocketMgr, ServesSeveralTcpClients) {
  Owner owner;
  DtInetEndpoint server = tcp("127.0.0.1", QorTest::freeLoopbackPort());
  auto lo = QorTest::loopbackDevice();
  std::vector<std::unique_ptr<DtInetTcpSocket>> clients;
  {
    // The server socket is non-blocking so that processConnections can return 0 with nobody
    // waiting; the second set of flags is for the accepted connections.
    DtInetSocketMgr mgr(server, lo.get(), kNonBlocking, DtInetSockDefaultFlags, DtInetUtils::DtInetAddrIPv4);
    ASSERT_NE(mgr.serverSocket(), nullptr);
    ASSERT_EQ(mgr.serverSocket()->state(), DtInetSockListening);
    mgr.addSocketAdditionCallback(&Owner::onAdd, &owner, -1);
    mgr.addSocketRemovalCallback(&Owner::onRemove, &owner, -1);
    EXPECT_EQ(mgr.processConnections(), 0);
    unsigned short port = mgr.serverSocket()->localPort();
    for (int i = 0; i < 3; ++i)
      clients.push_back(
          std::make_unique<DtInetTcpSocket>(tcp("127.0.0.1", port), 0, nullptr, DtInetSockDefaultFlags, true));
    int accepted = 0;
    // A pass may take fewer than three, so the counts are added up, with about five seconds of 1
    // ms waits before giving up.
    for (int i = 0; i < 5000 && accepted < 3; ++i) {
      accepted += mgr.processConnections();
      if (accepted < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(accepted, 3);
    EXPECT_EQ(owner.added, 3);
    ASSERT_EQ(mgr.socketList().size(), 3u);
    // The manager adds 0x40 to the default flags it was given: 0xC83 | 0x40 = 0xCC3, which is also
    // what getServerFlags returns in CallbackRegistration.
    for (auto const& e : mgr.socketList()) EXPECT_EQ(e.second->flags(), 0xC83u | 0x40u);

    // One send reaches every connection.
    std::vector<DtInetEndpoint*> all;
    char hello[] = "hello";
    // An empty endpoint list addresses every connection. The result is the length of the data, 5,
    // not the 15 bytes written over three connections.
    EXPECT_EQ(mgr.sendTo(hello, 5, all, 0), 5);
    for (auto& c : clients) {
      char buf[8];
      EXPECT_EQ(c->recv(buf, sizeof buf, 0), 5);
    }
    // Receives take the connections in turn, in key order.
    for (size_t i = 0; i < clients.size(); ++i) {
      std::string name = "c" + std::to_string(i);
      clients[i]->send(&name[0], name.size(), 0);
    }
    std::vector<unsigned short> order;
    char buf[16];
    for (int k = 0; k < 3; ++k) {
      DtInetEndpoint from;
      ASSERT_EQ(poll([&] { return mgr.recvFrom(buf, sizeof buf, from, 0); }), 2);
      order.push_back(from.port());
    }
    // Ports are in ascending order because the list is keyed by endpoint and the address is the
    // same for all three. A sorted row could still repeat a port, so the set of 3 proves that no
    // connection was served twice before the others had their turn.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(std::set<unsigned short>(order.begin(), order.end()).size(), 3u);

    // A closed client leaves the list through the removal callbacks.
    clients[0]->closeSocket();
    DtInetEndpoint from;
    // Dropping takes more than one receive: one finds the end of the stream and a later one fails
    // and removes the connection, so the loop watches the removal list and not the result.
    for (int i = 0; i < 5000 && owner.removed.empty(); ++i) {
      mgr.recvFrom(buf, sizeof buf, from, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(owner.removed.size(), 1u);
    EXPECT_EQ(mgr.socketList().size(), 2u);

    // A send to a peer that has gone fails and drops the connection.
    DtInetEndpoint peerOfSecond = clients[1]->localEndpoint();
    DtInetSocket* second = mgr.peerSocket(peerOfSecond);
    ASSERT_NE(second, nullptr);
    char b;
    clients[1]->closeSocket();
    // Reading the socket directly, past the manager, marks it terminated while it stays listed, so
    // that the send is the call that discovers it.
    poll([&] { return second->recv(&b, 1, 0); });
    EXPECT_EQ(second->state(), DtInetSockTerminated);
    std::vector<DtInetEndpoint*> one{&peerOfSecond};
    // The socket is already terminated here, so the send fails and the call returns -1. A peer
    // whose reset is met only during the send gives another result, as the next test shows.
    EXPECT_EQ(mgr.sendTo(hello, 5, one, 0), -1);
    EXPECT_EQ(owner.removed.size(), 2u);
    EXPECT_EQ(mgr.peerSocket(peerOfSecond), nullptr);
  }
  // One was dropped by a receive, one by the failed send, and the manager's destructor hands over
  // the third.
  EXPECT_EQ(owner.removed.size(), 3u);
}

// A send that finds its peer reset drops that connection without failing the call: the buffer form keeps the
// length, the chain form the count of the sends before.
TEST(InetSocketMgr, SendThatFindsThePeerResetDropsItWithoutFailing) {
  for (bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "chain" : "buffer");
    Owner owner;
    DtInetEndpoint server = tcp("127.0.0.1", QorTest::freeLoopbackPort());
    auto lo = QorTest::loopbackDevice();
    DtInetSocketMgr mgr(server, lo.get(), kNonBlocking, DtInetSockDefaultFlags, DtInetUtils::DtInetAddrIPv4);
    mgr.addSocketRemovalCallback(&Owner::onRemove, &owner, -1);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(mgr.serverSocket()->localPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    ASSERT_EQ(poll([&] { return mgr.processConnections(); }), 1);
    // Closed at once with no lingering, the peer resets the connection instead of ending it.
    linger now{1, 0};
    ASSERT_EQ(::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now), 0);
    ::close(fd);
    // Gives the reset time to arrive; a send made before it could still succeed and drop nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Copied, since the failed send erases the entry that holds the key while one still points
    // here.
    DtInetEndpoint peer = mgr.socketList().begin()->first;
    std::vector<DtInetEndpoint*> one{&peer};
    char hello[] = "hello";
    std::vector<char> part(hello, hello + 5);
    int const result = chain ? mgr.sendTo(std::vector<std::vector<char>*>{&part}, one, 0) : mgr.sendTo(hello, 5, one, 0);
    EXPECT_EQ(result, chain ? 0 : 5);
    ASSERT_EQ(owner.removed.size(), 1u);
    EXPECT_EQ(owner.removed[0]->state(), DtInetSockTerminated);
    EXPECT_TRUE(mgr.socketList().empty());
  }
}

// A receive that meets a connection with an error drops it and returns at once; a connection found ended before
// it in the same pass stays listed until a later receive.
TEST(InetSocketMgr, ReceiveErrorReturnsAtOnceLeavingEndedConnections) {
  Owner owner;
  DtInetEndpoint server = tcp("127.0.0.1", QorTest::freeLoopbackPort());
  auto lo = QorTest::loopbackDevice();
  std::vector<std::unique_ptr<DtInetTcpSocket>> clients;
  {
    DtInetSocketMgr mgr(server, lo.get(), kNonBlocking, DtInetSockDefaultFlags, DtInetUtils::DtInetAddrIPv4);
    mgr.addSocketRemovalCallback(&Owner::onRemove, &owner, -1);
    unsigned short port = mgr.serverSocket()->localPort();
    for (int i = 0; i < 2; ++i) {
      clients.push_back(
          std::make_unique<DtInetTcpSocket>(tcp("127.0.0.1", port), 0, nullptr, DtInetSockDefaultFlags, true));
    }
    int accepted = 0;
    for (int i = 0; i < 5000 && accepted < 2; ++i) {
      accepted += mgr.processConnections();
      if (accepted < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(mgr.socketList().size(), 2u);
    // The list is walked in key order, so the entry at begin is met before the other in the
    // manager's first receive.
    DtInetSocket* first = mgr.socketList().begin()->second;
    DtInetSocket* second = std::next(mgr.socketList().begin())->second;
    for (auto& c : clients) c->closeSocket();
    // The second has ended and been read past its end: its next receive fails with an error.
    char b;
    poll([&] { return second->recv(&b, 1, 0); });
    ASSERT_EQ(second->state(), DtInetSockTerminated);
    EXPECT_EQ(second->recv(&b, 1, 0), -1);
    ASSERT_NE(second->getLastError(), 0);
    // Let the first see its peer's end too, then receive through the manager.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char buf[8];
    DtInetEndpoint from;
    // The pass finds the first connection ended, then meets the second's error, drops that one and
    // returns -1 without coming back to the first.
    EXPECT_EQ(mgr.recvFrom(buf, sizeof buf, from, 0), -1);
    ASSERT_EQ(owner.removed.size(), 1u);
    EXPECT_EQ(owner.removed[0], second);
    ASSERT_EQ(mgr.socketList().size(), 1u);
    EXPECT_EQ(mgr.socketList().begin()->second, first);
    EXPECT_EQ(first->state(), DtInetSockTerminated);
    // A later receive finds the ended one failing and drops it.
    EXPECT_EQ(poll([&] { return mgr.recvFrom(buf, sizeof buf, from, 0); }), -1);
    EXPECT_EQ(owner.removed.size(), 2u);
    EXPECT_TRUE(mgr.socketList().empty());
  }
}

TEST(InetSocketMgr, CallbackRegistration) {
  DtInetSocketMgr mgr(DtInetSockDefaultFlags);
  Owner owner;
  EXPECT_EQ(mgr.processConnections(), 0);
  EXPECT_EQ(mgr.serverSocket(), nullptr);
  EXPECT_EQ(mgr.getServerFlags(), 0xCC3u);
  mgr.addSocketAdditionCallback(&Owner::onAdd, &owner, -1);
  mgr.addSocketAdditionCallback(&Owner::refuse, &owner, -1);
  ASSERT_EQ(mgr.additionCallbacks().size(), 2u);
  // A requested priority of -1 takes the next free number, so the two calls landed on 0 and 1.
  EXPECT_EQ(mgr.additionCallbacks().begin()->first, 0);
  EXPECT_EQ(mgr.additionCallbacks().rbegin()->first, 1);
  mgr.addSocketAdditionCallback(&Owner::onRemove, &owner, 1);  // priority taken: ignored
  EXPECT_EQ(mgr.additionCallbacks().at(1)->myCallback, &Owner::refuse);

  // An addition callback that refuses the socket: nothing is added.
  DtInetSocketMgr udpServer(*std::make_unique<DtInetEndpoint>(DtInetAddr("127.0.0.1", nullptr), 0, DtInetProtocolUDP),
                            nullptr, kNonBlocking, kNonBlocking, DtInetUtils::DtInetAddrIPv4);
  DtInetEndpoint peer(DtInetAddr("127.0.0.1", nullptr), 9, DtInetProtocolUDP);
  // onAdd at priority 0 counts the socket before refuse at priority 1 turns it down, hence added
  // is 1 though nothing is listed.
  EXPECT_EQ(mgr.addConnection(peer, 0, nullptr, true, true), nullptr);
  EXPECT_TRUE(mgr.socketList().empty());
  EXPECT_EQ(owner.added, 1);
  // The entry was registered with &owner and is found with a null data pointer: the function alone
  // decides the match.
  mgr.removeSocketAdditionCallback(&Owner::refuse, nullptr);
  EXPECT_EQ(mgr.additionCallbacks().size(), 1u);
  // With true as its last argument addConnection opens a socket of its own for the peer; no
  // listener on port 9 is needed, because connecting a UDP socket sends nothing.
  DtInetSocket* own = mgr.addConnection(peer, 0, nullptr, true, true);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->state(), DtInetSockConnected);
  EXPECT_EQ(mgr.addConnection(own), nullptr);  // already listed under its destination
  EXPECT_EQ(mgr.socketList().size(), 1u);
  // With no removal callback registered, removal only unlists the socket and the caller has to
  // delete it.
  EXPECT_TRUE(mgr.removeConnection(peer));
  delete own;
  EXPECT_FALSE(mgr.removeConnection(peer));

  DtInetTcpSocket unopened;
  EXPECT_EQ(mgr.addConnection(&unopened), nullptr);
  // 22 is EINVAL on Linux; the socket was never opened, so it has no connection to list.
  EXPECT_EQ(mgr.getLastError(), 22);
  EXPECT_EQ(str(mgr.getLastErrorString()), "Socket not in proper state to add to the managed list");

  EXPECT_EQ(udpServer.addConnection(tcp("127.0.0.1", 9), 0, nullptr, true, false), nullptr);
  EXPECT_EQ(udpServer.getLastError(), -7);
  EXPECT_EQ(str(udpServer.getLastErrorString()),
            "Illegal attempt to add a connection from a UDP socket manager to a TCP endpoint.");
}

TEST(InetSocketMgr, UdpServerSocketSharedByPeers) {
  Owner owner;
  DtInetEndpoint receiverEp(DtInetAddr("127.0.0.1", nullptr), 9, DtInetProtocolUDP);
  DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
  DtInetUdpSocket a(receiverEp, 0, &lo, kNonBlocking, true), b(receiverEp, 0, &lo, kNonBlocking, true);
  {
    DtInetEndpoint server(DtInetAddr("127.0.0.1", nullptr), 0, DtInetProtocolUDP);
    DtInetSocketMgr mgr(server, &lo, kNonBlocking, kNonBlocking, DtInetUtils::DtInetAddrIPv4);
    mgr.addSocketRemovalCallback(&Owner::onRemove, &owner, -1);
    ASSERT_TRUE(mgr.serverSocket()->isOk()) << str(mgr.serverSocket()->getLastErrorString());
    DtInetEndpoint toA = a.localEndpoint(), toB = b.localEndpoint();
    // With false as the last argument a peer gets no socket of its own: both entries point to the
    // server socket, and only their destination differs.
    EXPECT_EQ(mgr.addConnection(toA, 0, nullptr, true, false), mgr.serverSocket());
    EXPECT_EQ(mgr.addConnection(toB, 0, nullptr, true, false), mgr.serverSocket());
    EXPECT_EQ(mgr.socketList().size(), 2u);
    std::vector<DtInetEndpoint*> all;
    char msg[] = "fan-out";
    EXPECT_EQ(mgr.sendTo(msg, 7, all, 0), 7);
    char buf[16];
    DtInetEndpoint from;
    EXPECT_EQ(poll([&] { return a.recvFrom(buf, sizeof buf, from, 0); }), 7);
    EXPECT_EQ(poll([&] { return b.recvFrom(buf, sizeof buf, from, 0); }), 7);
    EXPECT_EQ(from.port(), mgr.serverSocket()->localPort());
  }
  // Entries of the server socket are erased without the removal callbacks.
  EXPECT_TRUE(owner.removed.empty());
}

TEST(InetSocketMgr, CreationCallbackMakesTheAcceptingSocket) {
  struct Made {
    int count = 0;
    // Returns a socket not yet opened; the manager accepts the connection into it and later gives
    // it up through the removal callback, where Owner takes it.
    static DtInetSocket* make(void* self, DtInetSocketMgr*) {
      ++static_cast<Made*>(self)->count;
      return new DtInetTcpSocket();
    }
  } made;
  Owner owner;
  std::unique_ptr<DtInetTcpSocket> client;
  {
    DtInetEndpoint server = tcp("127.0.0.1", QorTest::freeLoopbackPort());
    auto lo = QorTest::loopbackDevice();
    DtInetSocketMgr mgr(server, lo.get(), kNonBlocking, DtInetSockDefaultFlags, DtInetUtils::DtInetAddrIPv4);
    mgr.addSocketRemovalCallback(&Owner::onRemove, &owner, -1);
    mgr.addSocketCreationCallback(&Made::make, &made);
    client = std::make_unique<DtInetTcpSocket>(tcp("127.0.0.1", mgr.serverSocket()->localPort()), 0, nullptr,
                                               DtInetSockDefaultFlags, true);
    EXPECT_EQ(poll([&] { return mgr.processConnections(); }), 1);
    // At least one, since a pass that accepts nothing may also have asked for a socket.
    EXPECT_GE(made.count, 1);
    EXPECT_EQ(mgr.socketList().size(), 1u);
  }
  EXPECT_EQ(owner.removed.size(), 1u);
}

// Connections waiting in a flood are taken a bounded number a pass: the caller's loop serves the connections it
// has between passes, and the later passes take the rest, none lost.
TEST(InetSocketMgr, APassAcceptsABoundedNumberAndLaterPassesTheRest) {
  Owner owner;
  DtInetEndpoint server = tcp("127.0.0.1", QorTest::freeLoopbackPort());
  auto lo = QorTest::loopbackDevice();
  std::vector<std::unique_ptr<DtInetTcpSocket>> clients;
  // Three full passes and five over, so at least a fourth pass is needed whatever the bound is.
  constexpr int theWaiting = 3 * DtInetSocketMgr::theAcceptsPerPass + 5;
  {
    DtInetSocketMgr mgr(server, lo.get(), kNonBlocking, DtInetSockDefaultFlags, DtInetUtils::DtInetAddrIPv4);
    ASSERT_NE(mgr.serverSocket(), nullptr);
    mgr.addSocketAdditionCallback(&Owner::onAdd, &owner, -1);
    mgr.addSocketRemovalCallback(&Owner::onRemove, &owner, -1);
    unsigned short port = mgr.serverSocket()->localPort();
    // A blocking connect on loopback returns once the connection waits in the listening socket's queue.
    for (int i = 0; i < theWaiting; ++i) {
      clients.push_back(
          std::make_unique<DtInetTcpSocket>(tcp("127.0.0.1", port), 0, nullptr, DtInetSockDefaultFlags, true));
      ASSERT_EQ(clients.back()->state(), DtInetSockConnected) << i;
    }
    EXPECT_EQ(mgr.processConnections(), DtInetSocketMgr::theAcceptsPerPass);
    int accepted = DtInetSocketMgr::theAcceptsPerPass;
    // Starts at 1 for the pass above. Empty turns count too, so only the lower limit of 4 is
    // checked.
    int passes = 1;
    for (int i = 0; i < 5000 && accepted < theWaiting; ++i, ++passes) {
      int const now = mgr.processConnections();
      EXPECT_LE(now, DtInetSocketMgr::theAcceptsPerPass);
      accepted += now;
      if (now == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(accepted, theWaiting);
    EXPECT_GE(passes, 4);
    EXPECT_EQ(owner.added, theWaiting);
    EXPECT_EQ(mgr.socketList().size(), static_cast<std::size_t>(theWaiting));
  }
}

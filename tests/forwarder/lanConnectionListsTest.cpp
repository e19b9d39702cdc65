// What the LAN side of a forwarder node tells of its clients' connections: the callback lists of its forwarder
// (each pair once), the connection reports relayed by the LAN port, and the lists of connections that came, went and
// are there. A real forwarder node in a private namespace, with raw clients on its LAN port.

#include <arpa/inet.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

#include "extendedRtiMsgForwarder.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"

namespace {

using QorTest::nodeParams;
using QorTest::tickAll;

// Runs a forwarder stack inside the test and compares what its callbacks deliver with what its own
// lists return. The callbacks are plain functions: the connection ones write into the Recorder
// passed as user data, while the queue and federate ones append to namespace-scope vectors that a
// test clears before it provokes reports. The first test drives real sockets and has to tick the
// stack for anything to arrive; the other two call the forwarder's reporting methods directly and
// check the result at once.
struct Report {
  std::string name, host;
  unsigned id;
  DtAddrPort first, second;
};

// One list per callback, so a report from the forwarder and its relay through the LAN port can be
// counted separately.
struct Recorder {
  std::vector<Report> added, removed, portAdded, portLost;
};

// The user data must point to a live Recorder, since the cast is unchecked. The three recorders
// below differ from this one only in the list they fill.
int recordAdded(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                DtForwarderPort::AddressPair const& a, void* data) {
  static_cast<Recorder*>(data)->added.push_back({name.stdString(), host.stdString(), id, a.first, a.second});
  return 0;
}
int recordRemoved(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                  DtForwarderPort::AddressPair const& a, void* data) {
  static_cast<Recorder*>(data)->removed.push_back({name.stdString(), host.stdString(), id, a.first, a.second});
  return 0;
}
int recordPortAdded(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                    DtForwarderPort::AddressPair const& a, void* data) {
  static_cast<Recorder*>(data)->portAdded.push_back({name.stdString(), host.stdString(), id, a.first, a.second});
  return 0;
}
int recordPortLost(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                   DtForwarderPort::AddressPair const& a, void* data) {
  static_cast<Recorder*>(data)->portLost.push_back({name.stdString(), host.stdString(), id, a.first, a.second});
  return 0;
}
// Leaves no trace when called. It is registered to put a different function with the same user
// data into the list.
int otherQueue(unsigned, int, void*) { return 0; }
std::vector<unsigned> theQueueReports;
int recordQueue(unsigned id, int queued, void*) {
  // Packs both arguments into one number: id 7 with 3 queued gives 7003. The two stay
  // distinguishable while the queued count is between 0 and 999.
  theQueueReports.push_back(id * 1000u + static_cast<unsigned>(queued));
  return 0;
}

// The client's own end of its connection is the peer address the forwarder sees, so this key can
// be matched against reports. The port comes in network order and is converted to host order.
DtAddrPort localKeyOf(RawRtiClient const& c) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  ::getsockname(c.fd(), reinterpret_cast<sockaddr*>(&a), &n);
  return {QORRti::DtInetAddr("127.0.0.1"), ntohs(a.sin_port)};
}

TEST(LanConnectionLists, EachClientIsToldOnceWithItsIdAndTheListsFollowItsComingAndGoing) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    auto params = nodeParams("", 26601, 26611);
    DtForwarderStack stack(params.get(), false);
    auto* lan = dynamic_cast<DtExtendedRtiMsgForwarder*>(stack.lanForwarder());
    ASSERT_NE(lan, nullptr);
    Recorder r;
    // The second round repeats the same function and data pairs, which must add nothing.
    for (int twice = 0; twice < 2; ++twice) {
      lan->addSocketAdditionCb(&recordAdded, &r);
      lan->addSocketRemovalCb(&recordRemoved, &r);
      stack.node()->lanPort()->addConnectionEstablishedCb(&recordPortAdded, &r);
      stack.node()->lanPort()->addConnectionLostCb(&recordPortLost, &r);
    }
    tickAll({&stack}, 20);
    RawRtiClient first(26601), second(26601);
    ASSERT_TRUE(first.ok() && second.ok());
    // Bounded wait: if a client is never reported the loop still ends, and the size check after it
    // fails.
    for (int i = 0; i < 300 && r.added.size() < 2; ++i) tickAll({&stack}, 10);
    ASSERT_EQ(r.added.size(), 2u);
    ASSERT_EQ(r.portAdded.size(), 2u);
    // Taken while both sockets are open, because getsockname needs an open descriptor and the
    // first client is closed further down.
    DtAddrPort const firstKey = localKeyOf(first), secondKey = localKeyOf(second);
    unsigned firstId = 0;
    for (auto const& a : r.added) {
      EXPECT_EQ(a.name, "Unknown connection");
      EXPECT_EQ(a.host, "Unknown host");
      EXPECT_NE(a.id, 0u);
      EXPECT_EQ(a.first, a.second);
      EXPECT_TRUE(a.first == firstKey || a.first == secondKey) << addrAndPortToString(a.first).stdString();
      // Reports are matched by address, so the test does not depend on which client was accepted
      // first.
      if (a.first == firstKey) firstId = a.id;
    }
    // Two reports of one client would also satisfy the count of two; differing ids rule that out.
    EXPECT_NE(r.added[0].id, r.added[1].id);
    // Zero still means that no report matched the first client, as reported ids are expected to be
    // nonzero.
    ASSERT_NE(firstId, 0u);
    // A connection not yet joined goes by HLA version 1.
    auto record = lan->getConnectionInfoByConnId(firstId);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->myHlaVersion, 1);

    first.close();
    for (int i = 0; i < 300 && r.removed.empty(); ++i) tickAll({&stack}, 10);
    // Further ticks after the first removal give a repeated report time to show up before the
    // count is checked.
    tickAll({&stack}, 50);
    ASSERT_EQ(r.removed.size(), 1u);
    EXPECT_EQ(r.removed[0].id, firstId);
    EXPECT_EQ(r.removed[0].first, firstKey);
    EXPECT_EQ(r.removed[0].name, "Unknown connection");
    // The LAN port relays the forwarder's reports unchanged: the loss names the connection that went.
    ASSERT_EQ(r.portLost.size(), 1u);
    EXPECT_EQ(r.portLost[0].id, firstId);
    EXPECT_EQ(r.portLost[0].first, firstKey);

    // Reading this list empties it, hence the empty second read. It holds both arrivals even
    // though one client has already gone.
    auto came = lan->newConnections();
    EXPECT_EQ(came.size(), 2u);
    EXPECT_TRUE(lan->newConnections().empty());
    auto went = lan->droppedConnections();
    ASSERT_EQ(went.size(), 1u);
    EXPECT_EQ(went[0], firstKey);
    EXPECT_TRUE(lan->droppedConnections().empty());
    // Unlike the two lists above, this is the present state: two came, one went, one remains.
    auto now = lan->connections();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0], secondKey);
  }));
}

// The socket-queue list: each registered pair once, every one called with the report unchanged, in order.
TEST(LanConnectionLists, SocketQueueReportsReachEachRegisteredPairOnce) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    auto params = nodeParams("", 26621, 26631);
    DtForwarderStack stack(params.get(), false);
    auto* lan = dynamic_cast<DtExtendedRtiMsgForwarder*>(stack.lanForwarder());
    ASSERT_NE(lan, nullptr);
    theQueueReports.clear();
    // Only the addresses matter: they make two distinct user data pointers.
    int a = 0, b = 0;
    lan->addSocketQueueCb(&recordQueue, &a);
    lan->addSocketQueueCb(&otherQueue, &a);
    lan->addSocketQueueCb(&recordQueue, &a);
    lan->addSocketQueueCb(&recordQueue, &b);
    lan->updateSocketQueueStatus(7, 3);
    // Of four registrations the third repeats the first, leaving recordQueue with &a, otherQueue
    // with &a and recordQueue with &b. That gives 7003 twice; three entries would mean the repeat
    // was kept, one that pairs were matched by function alone.
    EXPECT_EQ(theQueueReports, (std::vector<unsigned>{7003, 7003}));
  }));
}

// The federates the LAN forwarder's tracking reports reach the LAN port's own lists as it reports them:
// connection id first, then federate handle.
std::vector<std::string> theFederateReports;
// Connection id and federate handle are both unsigned, so the compiler would not notice them
// swapped; labelling each in the text makes the order visible.
void recordJoined(QORRti::DtString const& name, QORRti::DtString const& type, QORRti::DtString const& federation,
                  unsigned connectionId, unsigned federateHandle, DtAddrPort const&, QORRti::DtString const& host,
                  unsigned processId, QORRti::DtString const&, QORRti::DtString const&, int hlaVersion, void*) {
  theFederateReports.push_back("joined " + name.stdString() + " " + type.stdString() + " " + federation.stdString() +
                               " connection " + std::to_string(connectionId) + " federate " +
                               std::to_string(federateHandle) + " " + host.stdString() + " " +
                               std::to_string(processId) + " " + std::to_string(hlaVersion));
}
void recordResigned(QORRti::DtString const& name, QORRti::DtString const&, unsigned connectionId,
                    unsigned federateHandle, DtAddrPort const&, void*) {
  theFederateReports.push_back("resigned " + name.stdString() + " connection " + std::to_string(connectionId) +
                               " federate " + std::to_string(federateHandle));
}

TEST(LanConnectionLists, FederatesTheTrackingReportsReachThePortWithConnectionIdThenFederateHandle) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    // The same ports as in the previous test do not clash, as each run has its own network
    // namespace.
    auto params = nodeParams("", 26621, 26631);
    DtForwarderStack stack(params.get(), false);
    auto* lan = dynamic_cast<DtExtendedRtiMsgForwarder*>(stack.lanForwarder());
    ASSERT_NE(lan, nullptr);
    DtForwarderPort* port = stack.node()->lanPort();
    port->addFederateJoinedCb(&recordJoined, nullptr);
    port->addFederateResignedCb(&recordResigned, nullptr);
    theFederateReports.clear();
    DtAddrPort const key{QORRti::DtInetAddr("127.0.0.1"), 40001};
    // No client is connected; the report is made by hand. Ids 7 and 3 differ so that a swap would
    // read "connection 3 federate 7".
    lan->federateJoined("Tank", "Vehicle", "Fed1", 7, 3, key, "tankhost", 4242, "tank", "-x", 4);
    lan->federateResigned("Tank", "Vehicle", 7, 3, key);
    EXPECT_EQ(theFederateReports,
              (std::vector<std::string>{"joined Tank Vehicle Fed1 connection 7 federate 3 tankhost 4242 4",
                                        "resigned Tank connection 7 federate 3"}));
    // Removal names the same function and user data as the registration.
    port->removeFederateJoinedCb(&recordJoined, nullptr);
    port->removeFederateResignedCb(&recordResigned, nullptr);
  }));
}

}  // namespace

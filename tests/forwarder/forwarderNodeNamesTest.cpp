// Forwarders without a routes file name themselves, tell their peers that name and their host name in their node
// information, and the peers show both: the assistant's forwarder list and the connection report carry one name
// for each forwarder, the one it goes by itself.

#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "hubrelayObserver.h"
#include "inOutForwarderPort.h"
#include "routeMap.h"
#include "tempDir.h"

namespace {

using QorTest::nodeParams;
using QorTest::tickAll;

// What the observers (the assistant's among them) are told of forwarder links: name and host of each.
class LinkNames : public DtHubrelayObserver {
 public:
  std::vector<std::pair<std::string, std::string>> myEstablished;
  std::vector<std::pair<std::string, std::string>> myLost;

  int clientToForwarderConnectionEstablished(QORRti::DtString const&, QORRti::DtString const&, QORRti::DtString const&,
                                             unsigned, DtAddrPort const&) override {
    return 0;
  }
  int clientToForwarderConnectionLost(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                      DtAddrPort const&) override {
    return 0;
  }
  void clientToForwarderFederateJoined(QORRti::DtString const&, QORRti::DtString const&, QORRti::DtString const&,
                                       unsigned, unsigned, DtAddrPort const&, QORRti::DtString const&, unsigned,
                                       QORRti::DtString const&, QORRti::DtString const&, int) override {}
  void clientToForwarderFederateLost(QORRti::DtString const&, QORRti::DtString const&, unsigned, unsigned,
                                     DtAddrPort const&) override {}
  int forwarderToForwarderExecConnected(QORRti::DtString const&, unsigned long, DtAddrPort const&,
                                        QORRti::DtString const&, bool) override {
    return 0;
  }
  int forwarderToForwarderExecLost(QORRti::DtString const&, unsigned long, DtAddrPort const&) override { return 0; }
  int clientToForwarderExecConnected(QORRti::DtString const&, unsigned long, DtAddrPort const&, QORRti::DtString const&,
                                     bool) override {
    return 0;
  }
  int clientToForwarderExecLost(QORRti::DtString const&, unsigned long, DtAddrPort const&) override { return 0; }
  void forwarderToForwarderConnectionEstablished(QORRti::DtString const& name, QORRti::DtString const& host, unsigned,
                                                 DtForwarderPort::AddressPair const&) override {
    myEstablished.emplace_back(name.stdString(), host.stdString());
  }
  void forwarderToForwarderConnectionLost(QORRti::DtString const& name, QORRti::DtString const& host, unsigned,
                                          DtForwarderPort::AddressPair const&) override {
    myLost.emplace_back(name.stdString(), host.stdString());
  }
  void forwarderToForwarderConnectionChanged(QORRti::DtString const&, QORRti::DtString const&, unsigned, unsigned,
                                             DtAddrPort const&) override {}
  void waitingForFowrarderConnections(PeerNames const&, PeerNames const&) override {}
  void notWaitingForFowrarderConnections() override {}
  int clientToForwarderSocketQueueUpdate(unsigned, int) override { return 0; }
  void addCallbacks() override {}
  void removeCallbacks() override {}
};

QORRti::DtInetEndpoint peerAt(int port) {
  return QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), static_cast<unsigned short>(port),
                                QORRti::DtInetProtocolTCP);
}

// The joining forwarder's RTI_tcpForwarderAddr; the root it joins is pinned to an address of this host (a root
// on the any address takes no joiners).
struct NamingCase {
  char const* label;
  char const* forwarderAddr;
  bool byHostName;  // named after the host (else after the default interface's address)
};

class ForwarderNodeNames : public ::testing::TestWithParam<NamingCase> {};

std::string expectedName(bool byHostName, int port) {
  if (byHostName) return DtGetLocalHostName().stdString() + ":" + std::to_string(port);
  return addrAndPortToString({DtDefaultInterfaceAddr(), port}).stdString();
}

TEST_P(ForwarderNodeNames, EachForwarderIsShownUnderItsOwnNameAndHost) {
  NamingCase const c = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([c] {
    auto pa = nodeParams("", 24891, 25891), pb = nodeParams("", 24892, 25892);
    pb->setTcpForwarderAddr(c.forwarderAddr);
    std::string const host = DtGetLocalHostName().stdString();
    ASSERT_FALSE(host.empty());
    DtForwarderStack a(pa.get(), false);
    auto seenAtA = std::make_shared<LinkNames>();
    a.observers().addObserver(seenAtA);
    tickAll({&a}, 20);
    DtForwarderStack b(pb.get(), false, peerAt(25891));
    auto seenAtB = std::make_shared<LinkNames>();
    b.observers().addObserver(seenAtB);
    for (int i = 0; i < 300 && (seenAtA->myEstablished.empty() || seenAtB->myEstablished.empty()); ++i)
      tickAll({&a, &b}, 10);
    ASSERT_TRUE(a.isReady() && b.isReady());

    std::string const nameA = expectedName(true, 25891), nameB = expectedName(c.byHostName, 25892);
    // The route map holds the forwarder itself under its name, and the node goes by it.
    EXPECT_EQ(a.node()->routeMap()->localNodeName(), nameA);
    EXPECT_EQ(b.node()->routeMap()->localNodeName(), nameB);
    EXPECT_EQ(a.node()->localNodeName().stdString(), nameA);
    EXPECT_EQ(a.observers().connectionName().stdString(), nameA);
    EXPECT_EQ(b.observers().connectionName().stdString(), nameB);

    // Each side shows the other under the name and host its node information gave, not its address.
    ASSERT_EQ(seenAtA->myEstablished.size(), 1u);
    ASSERT_EQ(seenAtB->myEstablished.size(), 1u);
    EXPECT_EQ(seenAtA->myEstablished[0], std::make_pair(nameB, host));
    EXPECT_EQ(seenAtB->myEstablished[0], std::make_pair(nameA, host));
    DtAddrPort const keyA = a.inOutPort()->listeningAddress(), keyB = b.inOutPort()->listeningAddress();
    EXPECT_EQ(b.node()->routeMap()->nodeNameByAddress(keyA), nameA);
    EXPECT_EQ(b.node()->routeMap()->nodeHostNameByAddress(keyA), host);
    EXPECT_EQ(a.node()->routeMap()->nodeNameByAddress(keyB), nameB);
    EXPECT_EQ(a.node()->routeMap()->nodeHostNameByAddress(keyB), host);

    // The connection report: this forwarder, then its link, each under its own name.
    unsigned count = 0;
    std::vector<QORRti::DtString> ids, names;
    std::vector<DtAddrPort> keys;
    ASSERT_TRUE(b.inOutPort()->populateConnectionInformation(count, ids, names, keys));
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(names[0].stdString(), nameB);
    EXPECT_EQ(names[1].stdString(), nameA);

    // A third forwarder that joins A and is asked to link to B as well shows both under their own names and host.
    auto pc = nodeParams("", 24893, 25893);
    DtForwarderStack c3(pc.get(), false, peerAt(25891));
    auto seenAtC = std::make_shared<LinkNames>();
    c3.observers().addObserver(seenAtC);
    for (int i = 0; i < 500 && !(c3.isReady() && seenAtC->myEstablished.size() == 1); ++i) tickAll({&a, &b, &c3}, 10);
    c3.inOutPort()->addPeerConnection("b", keyB.first, keyB.second, true);
    for (int i = 0; i < 500 && seenAtC->myEstablished.size() < 2; ++i) tickAll({&a, &b, &c3}, 10);
    ASSERT_EQ(seenAtC->myEstablished.size(), 2u);
    std::set<std::pair<std::string, std::string>> const shownAtC(seenAtC->myEstablished.begin(),
                                                                 seenAtC->myEstablished.end());
    EXPECT_EQ(shownAtC, (std::set<std::pair<std::string, std::string>>{{nameA, host}, {nameB, host}}));
    EXPECT_EQ(c3.node()->routeMap()->nodeNameByAddress(keyA), nameA);
    EXPECT_EQ(c3.node()->routeMap()->nodeHostNameByAddress(keyA), host);
  }));
}

// With a routes file a link is shown under the names the routes file gives: the neighbour's name, and as its host
// the name it goes by (the route map's host name), not its address.
TEST(ForwarderLinkNames, WithARoutesFileALinkIsShownUnderTheRoutesFilesNames) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("fwdnames");
    std::string const routes = dir.file("routes.wix",
                                        "(RTI_addForwarder \"A\" \"127.0.0.1\" 25941)\n"
                                        "(RTI_addForwarder \"B\" \"127.0.0.1\" 25942)\n"
                                        "(RTI_addForwarderConnection \"A\" \"B\")\n");
    auto pa = nodeParams(routes, 24941, 25941), pb = nodeParams(routes, 24942, 25942);
    DtForwarderStack a(pa.get(), false), b(pb.get(), false);
    auto seenAtA = std::make_shared<LinkNames>();
    auto seenAtB = std::make_shared<LinkNames>();
    a.observers().addObserver(seenAtA);
    b.observers().addObserver(seenAtB);
    for (int i = 0; i < 300 && (seenAtA->myEstablished.empty() || seenAtB->myEstablished.empty()); ++i)
      tickAll({&a, &b}, 10);
    ASSERT_EQ(seenAtA->myEstablished.size(), 1u);
    ASSERT_EQ(seenAtB->myEstablished.size(), 1u);
    EXPECT_EQ(seenAtA->myEstablished[0], std::make_pair(std::string("B"), std::string("B")));
    EXPECT_EQ(seenAtB->myEstablished[0], std::make_pair(std::string("A"), std::string("A")));
  }));
}

// The host name a forwarder's route map gives for the forwarder itself: without a routes file the host it runs on;
// with a routes file, also one that names no forwarder (the forwarder then enters itself at run time), the name it
// goes by.
TEST(ForwarderHostNames, TheRouteMapGivesTheLocalHostOrTheForwardersName) {
  struct Case {
    char const* label;
    bool routesFile;
  };
  for (Case const c : {Case{"no routes file", false}, Case{"a routes file naming no forwarder", true}}) {
    SCOPED_TRACE(c.label);
    QorTest::expectRan(QorTest::runInPrivateNetns([c] {
      QorTest::TempDir dir("hostnames");
      std::string const routes = c.routesFile ? dir.file("routes.wix", "; no forwarder named here\n") : "";
      auto p = nodeParams(routes, 24895, 25895);
      DtForwarderStack node(p.get(), false);
      DtRouteMap const& map = *node.node()->routeMap();
      ASSERT_EQ(map.isConfiguredViaRoutesFile(), c.routesFile);
      DtAddrPort const self = map.localNodeAddress();
      std::string const expected = c.routesFile ? map.nodeNameByAddress(self) : DtGetLocalHostName().stdString();
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(map.nodeHostNameByAddress(self), expected);
    }));
  }
}

NamingCase const theNamings[] = {
    {"AnAddressOfThisHost", "127.0.0.1", true},
    {"AnyAddress", "0.0.0.0", false},
};

INSTANTIATE_TEST_SUITE_P(Naming, ForwarderNodeNames, ::testing::ValuesIn(theNamings),
                         [](testing::TestParamInfo<NamingCase> const& i) { return std::string(i.param.label); });

}  // namespace

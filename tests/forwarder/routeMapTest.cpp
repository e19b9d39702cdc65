#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "captureNotify.h"
#include "hubrelayGroup.h"
#include "routeMap.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

std::unique_ptr<DtRIDParameters> routesParams(std::string const& file) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseRoutesFile(true);
  p->setForwarderRoutesFile(QORRti::DtFilename(file.c_str()));
  return p;
}

}  // namespace

TEST(RouteMap, EveryStatementUnderItsOwnName) {
  QorTest::TempDir dir("routes");
  std::string file = dir.file("r.wix",
                              "(RTI_addForwarder \"B\" \"10.0.0.2\" 5001)\n"
                              "(RTI_addForwarder \"A\" \"10.0.0.1\" 0)\n"
                              "(RTI_addForwarder \"C\" \"10.0.0.3\" 5003)\n"
                              "(RTI_addForwarderConnection \"A\" \"B\")\n"
                              "(RTI_addForwarderConnection \"B\" \"C\")\n"
                              "(RTI_addForwarderRoute \"B\" \"A\" \"C\")\n"
                              "(RTI-addForwarderGroup \"g\")\n"
                              "(RTI-addForwarderToGroup \"g\" \"A\" \"x\" 1)\n"
                              "(RTI-allowMulticastForwarding \"A\")\n"
                              "(RTI-enableCompression \"A\" 12)\n"
                              "(RTI-enableCompression \"A\" 3)\n"
                              "(RTI-enableBundling \"B\" 4000)\n"
                              "(setq RTI_forwarderGroupInterconnectMethod \"manual\")\n");
  auto p = routesParams(file);
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  EXPECT_EQ(map.routesFilePath().stdString(), file);
  EXPECT_EQ(map.nodeNames(), (std::vector<std::string>{"A", "B", "C"}));
  // Ids follow name order: B, A, C declared, ids 2, 1, 3.
  EXPECT_EQ(map.nodeIdByName("B"), 2u);
  EXPECT_EQ(map.nodeIdByName("A"), 1u);
  EXPECT_EQ(map.nodeIdByName("C"), 3u);
  DtAddrPort const a = map.nodeAddress("A");
  ASSERT_NE(a.second, 0);
  EXPECT_EQ(a.second, 5000);  // port 0: the distributed forwarder port
  EXPECT_EQ(map.linkConnections().size(), 3u);
  EXPECT_EQ(map.routeTable().size(), 1u);
  ASSERT_EQ(map.forwarderGroups().size(), 3u);  // g, and a group of its own for each of B and C
  EXPECT_EQ(map.multicastForwardingNames(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(map.compressionLevel(a), 12);  // first statement wins, clamped where applied
  DtAddrPort const bAt = map.nodeAddress("B");
  ASSERT_NE(bAt.second, 0);
  EXPECT_EQ(map.bundleSize(bAt), 4000);
  EXPECT_EQ(map.bundleSize(a), 0) << "no value entered for A";
  EXPECT_EQ(map.compressionLevel(DtAddrPort(QORRti::DtInetAddr("10.99.0.1"), 5000)), 0) << "a pair of no node";
  EXPECT_EQ(map.groupInterconnectMethod(), 0);
  DtAddrPort const b = map.nodeAddress("B");
  DtAddrPort const c = map.nodeAddress("C");
  EXPECT_EQ(map.nodeIdByAddress(c), 3u);
}

// Each statement has one name; the other separator names no statement, so the load stops there and the
// statements before it keep their effect.
TEST(RouteMap, AStatementUnderTheOtherSeparatorStopsTheLoad) {
  char const* const misspelt[] = {
      "(RTI-addForwarder \"C\" \"10.0.0.3\" 5000)",
      "(RTI-addForwarderConnection \"A\" \"B\")",
      "(RTI-addForwarderRoute \"B\" \"A\" \"B\")",
      "(RTI_addForwarderGroup \"h\")",
      "(RTI_addForwarderToGroup \"g\" \"A\" \"\" 1)",
      "(RTI_allowMulticastForwarding \"A\")",
      "(RTI_enableCompression \"A\" 3)",
      "(RTI_enableBundling \"A\" 4000)",
  };
  for (char const* statement : misspelt) {
    SCOPED_TRACE(statement);
    QorTest::TempDir dir("routes");
    std::string file = dir.file("r.wix", std::string("(RTI_addForwarder \"A\" \"10.0.0.1\" 5000)\n"
                                                     "(RTI_addForwarder \"B\" \"10.0.0.2\" 5000)\n"
                                                     "(RTI-addForwarderGroup \"g\")\n") +
                                             statement + "\n(RTI_addForwarder \"D\" \"10.0.0.4\" 5000)\n");
    auto p = routesParams(file);
    CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
    DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
    EXPECT_EQ(map.nodeNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(map.linkConnections().empty());
    EXPECT_TRUE(map.routeTable().empty());
    std::vector<std::string> groups;
    for (DtHubrelayGroup const* g : map.forwarderGroups()) groups.push_back(g->groupName().stdString());
    EXPECT_EQ(groups, (std::vector<std::string>{"g", "A", "B"}));  // A and B in no group: one each of their own
    EXPECT_TRUE(map.multicastForwardingNames().empty());
    DtAddrPort const at = map.nodeAddress("A");
    if (at.second != 0) {
      EXPECT_EQ(map.compressionLevel(at), 0);
      EXPECT_EQ(map.bundleSize(at), 0);
    }
    EXPECT_TRUE(map.routesFilePath().stdString().empty());
    EXPECT_TRUE(notes.contains("DtRouteMap:: Failed to load Forwarder Routes file")) << notes.all();
  }
}

TEST(RouteMap, FirstDefinitionWinsAndDeclaredBeforeUse) {
  QorTest::TempDir dir("routes");
  std::string file = dir.file("r.wix",
                              "(RTI_addForwarder \"A\" \"10.0.0.1\" 5000)\n"
                              "(RTI_addForwarder \"A\" \"10.0.0.9\" 5000)\n"
                              "(RTI_addForwarder \"Z\" \"10.0.0.1\" 5000)\n"
                              "(RTI_addForwarderConnection \"A\" \"B\")\n"
                              "(RTI-addForwarderToGroup \"late\" \"A\" \"\" 0)\n"
                              "(RTI-addForwarderGroup \"late\")\n");
  auto p = routesParams(file);
  CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  EXPECT_EQ(map.nodeNames(), (std::vector<std::string>{"A"}));
  DtAddrPort const a = map.nodeAddress("A");
  EXPECT_EQ(a.first.toDtString().stdString(), "10.0.0.1");
  EXPECT_TRUE(map.linkConnections().empty());
  EXPECT_TRUE(notes.contains("already assigned to"));
  EXPECT_TRUE(notes.contains("already named: A"));
  EXPECT_TRUE(notes.contains("unregistered forwarder: B"));
  EXPECT_TRUE(notes.contains("Unrecognized Forwarder Group late"));
}

TEST(RouteMap, BadStatementAbortsLoadKeepingEarlierOnes) {
  QorTest::TempDir dir("routes");
  std::string file = dir.file("r.wix",
                              "(RTI_addForwarder \"A\" \"10.0.0.1\" 5000)\n"
                              "(RTI_addForwarder \"B\" \"10.0.0.2\" 5000)\n"
                              "(RTI_addForwarderConnection \"A\" \"B\")\n"
                              "(RTI_addForwarder \"C\" 7 5000)\n"
                              "(RTI_addForwarder \"D\" \"10.0.0.4\" 5000)\n");
  auto p = routesParams(file);
  CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  EXPECT_EQ(map.nodeNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(map.linkConnections().size(), 2u);
  EXPECT_TRUE(map.routesFilePath().stdString().empty());
  EXPECT_TRUE(notes.contains("RTI-addForwarder: need 2 strings and an integer"));
  EXPECT_TRUE(notes.contains("DtRouteMap:: Failed to load Forwarder Routes file"));
}

TEST(RouteMap, MissingFileAndNoRoutesFile) {
  auto p = routesParams("/nonexistent/dir/routes-none.wix");
  CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  EXPECT_TRUE(map.isEmpty());
  EXPECT_TRUE(notes.contains("Failed to locate Forwarder Routes file"));

  auto q = std::make_unique<DtRIDParameters>();
  q->setUseRoutesFile(false);
  CaptureNotify info(QORRti::DtInfo, 2);
  DtRouteMap none(q.get(), QORRti::DtInetEndpoint());
  EXPECT_FALSE(none.isConfiguredViaRoutesFile());
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(none.forwarderGroups().empty());
  // The default interconnection is set up over what is known, here nothing.
  EXPECT_TRUE(info.contains("Setting up default single-portal connections to all foreign Forwarder Groups."))
      << info.all();
  EXPECT_FALSE(info.contains("Default routes file"));
  EXPECT_EQ(none.setGroupInterconnectMethod("LOAD-BALANCE"), 1);
  EXPECT_EQ(none.setGroupInterconnectMethod("load-balance"), 2);
}

// Without manual connections the groups interconnect by themselves; every node works out the same network.
TEST(RouteMap, GroupsInterconnectThroughTheirPortals) {
  struct Case {
    char const* name;
    std::string statements;
    char const* self;
    std::vector<char const*> adjacent;  // in the order the lists give them
  };
  std::string forwarders;
  for (char n : std::string("ABCDE"))
    forwarders += std::string("(RTI_addForwarder \"") + n + "\" \"127.0.0.1\" " + std::to_string(27000 + n) + ")\n";
  std::string twoGroups =
      "(RTI-addForwarderGroup \"G1\")\n(RTI-addForwarderToGroup \"G1\" \"A\" \"\" 1)\n"
      "(RTI-addForwarderToGroup \"G1\" \"B\" \"\" 0)\n(RTI-addForwarderGroup \"G2\")\n"
      "(RTI-addForwarderToGroup \"G2\" \"C\" \"\" 0)\n(RTI-addForwarderToGroup \"G2\" \"D\" \"\" 1)\n"
      "(RTI-addForwarderToGroup \"G2\" \"E\" \"\" 0)\n";
  std::string balanced =
      "(setq RTI_forwarderGroupInterconnectMethod \"load-balance\")\n"
      "(RTI-addForwarderGroup \"G1\")\n(RTI-addForwarderToGroup \"G1\" \"A\" \"\" 1)\n"
      "(RTI-addForwarderToGroup \"G1\" \"B\" \"\" 1)\n(RTI-addForwarderGroup \"G2\")\n"
      "(RTI-addForwarderToGroup \"G2\" \"C\" \"\" 1)\n(RTI-addForwarderToGroup \"G2\" \"D\" \"\" 1)\n"
      "(RTI-addForwarderToGroup \"G2\" \"E\" \"\" 1)\n";
  std::vector<Case> cases = {
      {"every forwarder its own portal", "", "A", {"B", "C", "D", "E"}},
      {"member of a group reaches the foreign portal", twoGroups, "B", {"D", "A"}},
      {"portal of a group", twoGroups, "D", {"A", "B", "C", "E"}},
      {"load-balance deals members over portals", balanced, "B", {"D", "A"}},
      {"manual without connections", "(setq RTI_forwarderGroupInterconnectMethod \"manual\")\n", "A", {}},
  };
  for (auto const& c : cases) {
    QorTest::TempDir dir("routes");
    std::string file = dir.file("r.wix", forwarders + c.statements);
    auto p = routesParams(file);
    p->setTcpForwarderAddr("127.0.0.1");
    p->setDistributedForwarderPort(27000 + c.self[0]);
    CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
    DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
    ASSERT_EQ(map.localNodeName(), c.self) << c.name;
    std::vector<std::string> names;
    for (auto const& k : map.adjacencyList()) names.push_back(map.nodeNameByAddress(k));
    EXPECT_EQ(names, std::vector<std::string>(c.adjacent.begin(), c.adjacent.end())) << c.name;
    if (c.adjacent.empty()) {
      EXPECT_TRUE(map.forwardDorazadMsgs());
      EXPECT_TRUE(notes.contains("Group interconnect method set to manual but no connections manually configured"));
    }
  }
}

// Without a destination table the next forwarder toward a node is the portal of its group among this node's foreign
// portals: a member of a foreign group is reached through that group's portal; neither this node nor a member of its
// own group has one.
TEST(RouteMap, TheNextForwarderIsThePortalOfTheNodesForeignGroup) {
  std::string forwarders;
  for (char n : std::string("ABCD"))
    forwarders += std::string("(RTI_addForwarder \"") + n + "\" \"127.0.0.1\" " + std::to_string(27100 + n) + ")\n";
  std::string groups =
      "(RTI-addForwarderGroup \"G1\")\n(RTI-addForwarderToGroup \"G1\" \"A\" \"\" 1)\n"
      "(RTI-addForwarderToGroup \"G1\" \"B\" \"\" 0)\n(RTI-addForwarderGroup \"G2\")\n"
      "(RTI-addForwarderToGroup \"G2\" \"C\" \"\" 0)\n(RTI-addForwarderToGroup \"G2\" \"D\" \"\" 1)\n";
  QorTest::TempDir dir("routes");
  auto p = routesParams(dir.file("r.wix", forwarders + groups));
  p->setTcpForwarderAddr("127.0.0.1");
  p->setDistributedForwarderPort(27100 + 'B');
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  ASSERT_EQ(map.localNodeName(), "B");
  struct Case {
    char const* target;
    char const* next;  // empty: none
  };
  for (Case c : {Case{"C", "D"}, Case{"D", "D"}, Case{"A", ""}, Case{"B", ""}}) {
    DtAddrPort const target = map.nodeAddress(c.target);
    ASSERT_NE(target.second, 0);
    DtAddrPort next = map.nextForwarderOnRoute(target);
    EXPECT_EQ(next.first.isAnyAddr() ? std::string() : map.nodeNameByAddress(next), c.next) << c.target;
  }
  // A node known by another of its addresses is looked up, and told, by the address the routes file gives it.
  DtAddrPort const c = map.nodeAddress("C");
  ASSERT_NE(c.second, 0);
  map.addAddressAlias(c.first, QORRti::DtInetAddr("192.0.2.7"));
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  DtAddrPort portal = map.locatePortal(DtAddrPort{QORRti::DtInetAddr("192.0.2.7"), c.second});
  EXPECT_EQ(map.nodeNameByAddress(portal), "D");
  EXPECT_TRUE(verbose.contains("for target node " + addrAndPortToString(c).stdString())) << verbose.text();
}

// A node the routes file does not name has no foreign portal: a group's portal is not found, and that is said.
TEST(RouteMap, AnUnnamedNodeFindsNoPortalOfAGroup) {
  QorTest::TempDir dir("routes");
  auto p = routesParams(dir.file("r.wix",
                                 "(RTI_addForwarder \"A\" \"192.0.2.1\" 27201)\n"
                                 "(RTI-addForwarderGroup \"G\")\n(RTI-addForwarderToGroup \"G\" \"A\" \"\" 1)\n"));
  p->setTcpForwarderAddr("127.0.0.1");
  p->setDistributedForwarderPort(27202);
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  ASSERT_EQ(map.localNodeName(), "");
  CaptureNotify warn(QORRti::DtWarn, 2);
  EXPECT_TRUE(map.locatePortal(std::string("G")).first.isAnyAddr());
  EXPECT_TRUE(warn.contains("No portal found in Group G")) << warn.text();
}

// The diagnostic dump names the node, the other known forwarders and how it reaches the foreign groups: both ways
// to a portal, inbound only from a foreign forwarder, outbound only from a member that is no portal.
TEST(RouteMap, TheDumpShowsTheForeignGroupConnectionsAsSeenFromTheNode) {
  struct Case {
    char const* self;
    std::vector<std::string> lines;
  };
  std::string statements;
  for (char n : std::string("ABCD"))
    statements += std::string("(RTI_addForwarder \"") + n + "\" \"127.0.0.1\" " + std::to_string(27100 + n) + ")\n";
  statements +=
      "(RTI-addForwarderGroup \"G1\")\n(RTI-addForwarderToGroup \"G1\" \"A\" \"\" 1)\n"
      "(RTI-addForwarderToGroup \"G1\" \"B\" \"\" 0)\n(RTI-addForwarderGroup \"G2\")\n"
      "(RTI-addForwarderToGroup \"G2\" \"C\" \"\" 0)\n(RTI-addForwarderToGroup \"G2\" \"D\" \"\" 1)\n";
  std::vector<Case> cases = {
      {"D",
       {"Foreign Forwarder Group Connections: \nSingle-portal interconnects (automatic)\n  [ legend: '<->' indicates "
        "bidirectional connection to foreign portal\n            '<-' indicates inbound messages only from foreign "
        "forwarders ]\nG1\nD <-> A\nD <-  B\n",
        "Local Forwarder Group Connections: \nG2\nD <-> C\n"}},
      {"B",
       {"Foreign Forwarder Group Connections: \nSingle-portal interconnects (automatic)\n  [ legend: '->' indicates "
        "outbound messages only to foreign portal ]\nG2\nB  -> D\n",
        "Local Forwarder Group Connections: \nG1\nB <-> A\n"}},
  };
  for (auto const& c : cases) {
    QorTest::TempDir dir("routes");
    auto p = routesParams(dir.file("r.wix", statements));
    p->setTcpForwarderAddr("127.0.0.1");
    p->setDistributedForwarderPort(27100 + c.self[0]);
    CaptureNotify notes({&QORRti::DtInfo, &QORRti::DtVerbose}, 3);
    DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
    notes.clear();
    map.print();
    std::string const text = notes.text();
    EXPECT_NE(text.find("My Forwarder\n"), std::string::npos) << text;
    EXPECT_NE(text.find("All other Known Forwarders\n"), std::string::npos) << text;
    for (auto const& line : c.lines)
      EXPECT_NE(text.find(line), std::string::npos) << c.self << ": " << line << "\n" << text;
  }
}

TEST(ForwarderGroup, PortalCursorDealsPortalsInTurn) {
  DtHubrelayGroup g(QORRti::DtString("g"), 5000);
  EXPECT_FALSE(g.updateNextAvailablePortal());
  for (char const* n : {"A", "B", "C", "D", "E"})
    g.addForwarderToGroup(QORRti::DtString(n), QORRti::DtInetAddr("10.0.0.1"), QORRti::DtString(), 1,
                          QORRti::DtString(), std::string("BD").find(n[0]) != std::string::npos);
  EXPECT_FALSE(g.addForwarderToGroup(QORRti::DtString("A"), QORRti::DtInetAddr("10.0.0.9"), QORRti::DtString(), 2,
                                     QORRti::DtString(), true));
  std::string seen = g.nextAvailablePortal().stdString();
  for (int i = 0; i < 4; ++i) {
    g.updateNextAvailablePortal();
    seen += g.nextAvailablePortal().stdString();
  }
  EXPECT_EQ(seen, "ABDBD");
  EXPECT_TRUE(g.isMember({QORRti::DtInetAddr("10.0.0.1"), 1}));
  EXPECT_FALSE(g.isMember({QORRti::DtInetAddr("10.0.0.1"), 2}));
}

// A member added with port -1 takes the group's default port; any other port stays as given.
TEST(ForwarderGroup, PortMinusOneIsTheGroupsDefault) {
  DtHubrelayGroup g(QORRti::DtString("g"), 5000);
  struct Case {
    char const* name;
    int port;
    unsigned expected;
  };
  for (Case c : {Case{"A", -1, 5000}, Case{"B", 6001, 6001}, Case{"C", 0, 0}}) {
    EXPECT_TRUE(g.addForwarderToGroup(QORRti::DtString(c.name), QORRti::DtInetAddr("10.0.0.1"), QORRti::DtString(),
                                      c.port, QORRti::DtString(), false));
    EXPECT_EQ(g.members().at(QORRti::DtString(c.name))->myPort, c.expected) << c.name;
  }
  EXPECT_TRUE(g.isMember({QORRti::DtInetAddr("10.0.0.1"), 5000}));
}

// Members are found by address and port (the first in name order) and by name; a later default port holds for
// members added after it.
TEST(ForwarderGroup, MembersAreFoundByAddressAndByName) {
  DtHubrelayGroup g(QORRti::DtString("g"), 5000);
  QORRti::DtInetAddr const a("10.0.0.1"), b("10.0.0.2");
  g.addForwarderToGroup(QORRti::DtString("B"), a, QORRti::DtString(), 6001, QORRti::DtString(), false);
  g.addForwarderToGroup(QORRti::DtString("A"), a, QORRti::DtString(), 6001, QORRti::DtString(), true);
  g.setDefaultPort(7000);
  g.addForwarderToGroup(QORRti::DtString("C"), b, QORRti::DtString(), -1, QORRti::DtString(), false);
  struct Case {
    std::pair<QORRti::DtInetAddr, int> at;
    char const* name;
  };
  for (Case c : {Case{{a, 6001}, "A"}, Case{{b, 7000}, "C"}, Case{{b, 6001}, ""}, Case{{a, 7000}, ""}})
    EXPECT_EQ(g.getForwarderNameByAddr(c.at).stdString(), c.name) << c.at.first.toDtString().stdString();
  EXPECT_EQ(g.getForwarderAddrByName(QORRti::DtString("C")), std::make_pair(b, 7000));
  auto none = g.getForwarderAddrByName(QORRti::DtString("D"));
  EXPECT_TRUE(none.first.isAnyAddr());
  EXPECT_EQ(none.second, 0);
  // By name a member counts only with an address.
  g.addForwarderToGroup(QORRti::DtString("E"), QORRti::DtInetAddr(), QORRti::DtString(), 6002, QORRti::DtString(),
                        false);
  EXPECT_TRUE(g.isMember(QORRti::DtString("A")));
  EXPECT_FALSE(g.isMember(QORRti::DtString("E")));
  EXPECT_FALSE(g.isMember(QORRti::DtString("D")));
  // Dissolved, the group has no member left and its cursor starts again.
  g.dissolve();
  EXPECT_EQ(g.memberCount(), 0u);
  EXPECT_FALSE(g.isMember(QORRti::DtString("A")));
  EXPECT_FALSE(g.updateNextAvailablePortal());
}

// Groups are made through the creator when one is installed; installing create itself changes nothing.
TEST(ForwarderGroup, CreatorSeam) {
  int made = 0;
  DtHubrelayGroup::setCreatorFunction([&made](QORRti::DtString const& name, int port) {
    ++made;
    return new DtHubrelayGroup(name, port + 1);
  });
  // The default port, which a member added with port -1 takes, tells which maker made the group.
  auto defaultPort = [](DtHubrelayGroup& g) {
    g.addForwarderToGroup(QORRti::DtString("A"), QORRti::DtInetAddr("10.0.0.1"), QORRti::DtString(), -1,
                          QORRti::DtString(), false);
    return g.members().at(QORRti::DtString("A"))->myPort;
  };
  std::unique_ptr<DtHubrelayGroup> g(DtHubrelayGroup::create(QORRti::DtString("g"), 5000));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(defaultPort(*g), 5001u);
  DtHubrelayGroup::setCreatorFunction(&DtHubrelayGroup::create);  // no change: the creator stays
  g.reset(DtHubrelayGroup::create(QORRti::DtString("h"), 5000));
  EXPECT_EQ(made, 2);
  DtHubrelayGroup::setCreatorFunction(nullptr);
  g.reset(DtHubrelayGroup::create(QORRti::DtString("i"), 5000));
  EXPECT_EQ(made, 2);
  EXPECT_EQ(defaultPort(*g), 5000u);
}

// The members come as a copy of the table: one taken earlier keeps what it held while the group gains members,
// and its records are the group's own, with the fields as added.
TEST(ForwarderGroup, MembersAreACopyOfTheTable) {
  DtHubrelayGroup g(QORRti::DtString("g"), 5000);
  g.addForwarderToGroup(QORRti::DtString("B"), QORRti::DtInetAddr("10.0.0.2"), QORRti::DtString("first"), 6002,
                        QORRti::DtString("second"), true);
  DtHubrelayGroup::MemberTable const& before = g.members();
  g.addForwarderToGroup(QORRti::DtString("A"), QORRti::DtInetAddr("10.0.0.1"), QORRti::DtString(), 6001,
                        QORRti::DtString(), false);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(g.memberCount(), 2u);
  DtHubrelayGroup::DtHubrelayGroupMember const* b = before.at(QORRti::DtString("B"));
  EXPECT_EQ(b, g.members().at(QORRti::DtString("B")));
  EXPECT_EQ(b->myName.stdString(), "B");
  EXPECT_EQ(b->myAddress, QORRti::DtInetAddr("10.0.0.2"));
  EXPECT_EQ(b->myHostName.stdString(), "first");
  EXPECT_EQ(b->myPort, 6002u);
  EXPECT_EQ(b->mySocket, nullptr);
  EXPECT_EQ(b->myText.stdString(), "second");
  EXPECT_TRUE(b->myPortal);
  std::string order;
  for (auto const& [name, member] : g.members()) order += member->myName.stdString();
  EXPECT_EQ(order, "AB");
}

// Node identities learnt at run time (no routes file): the lowest id, and what node information updates.
TEST(RouteMapIds, LowestIdAndUpdatesOfKnownForwarders) {
  DtRIDParameters p;
  p.setUseRoutesFile(false);
  DtRouteMap map(&p, QORRti::DtInetEndpoint());
  DtAddrPort x{QORRti::DtInetAddr("127.0.0.7"), 5007}, y{QORRti::DtInetAddr("127.0.0.9"), 5009};
  map.setLocalNodeId(4);
  EXPECT_EQ(map.lowestNodeId(), 4u);
  map.setLocalNodeId(2);
  EXPECT_EQ(map.lowestNodeId(), 2u);
  map.setLocalNodeId(8);
  map.addKnownForwarder(x, 7, "x", "", {});
  map.addKnownForwarder(y, 9, "y", "", {});
  EXPECT_EQ(map.lowestNodeId(), 7u);  // a record learnt after an earlier answer counts at once
  map.removeForwarder(x);
  EXPECT_EQ(map.lowestNodeId(), 8u);

  // A new forwarder is a change; the same record again is none.
  DtAddrPort z{QORRti::DtInetAddr("127.0.0.5"), 5005};
  EXPECT_TRUE(map.updateForwarder(z, 10, "z", "hostz", {}));
  EXPECT_EQ(map.consumeNextAvailableNodeId(), 11u);
  EXPECT_FALSE(map.updateForwarder(z, 10, "z", "hostz", {}));
  EXPECT_EQ(map.nodeHostNameByAddress(z), "hostz");
  // A smaller id keeps the larger one and still takes the new host name; the old and the new record are shown.
  {
    CaptureNotify notes({&QORRti::DtVerbose}, 3);
    EXPECT_TRUE(map.updateForwarder(z, 6, "z", "other", {}));
    std::string const text = notes.text();
    std::size_t oldHost = text.find("hostz"), newHost = text.find("other");
    ASSERT_NE(oldHost, std::string::npos) << text;
    ASSERT_NE(newHost, std::string::npos) << text;
    EXPECT_LT(oldHost, newHost);
    EXPECT_NE(text.find("127.0.0.5:5005"), std::string::npos) << text;
    EXPECT_EQ(text.find("Replace Node ID"), std::string::npos) << text;
  }
  EXPECT_EQ(map.nodeIdByAddress(z), 10u);
  EXPECT_EQ(map.nodeHostNameByAddress(z), "other");
  // A larger id replaces it.
  {
    CaptureNotify notes({&QORRti::DtVerbose}, 3);
    EXPECT_TRUE(map.updateForwarder(z, 14, "z", "other", {}));
    EXPECT_TRUE(notes.contains("Replace Node ID 10 with 14"));
    // Old record, the replacement line, the new record.
    std::string const text = notes.text();
    std::size_t replace = text.find("Replace Node ID");
    EXPECT_NE(text.rfind("Forwarder ID", replace), std::string::npos) << text;
    EXPECT_NE(text.find("Forwarder ID", replace), std::string::npos) << text;
  }
  EXPECT_EQ(map.nodeIdByAddress(z), 14u);
  EXPECT_EQ(map.consumeNextAvailableNodeId(), 15u);
  map.updateForwarderNodeId(z, 20);
  EXPECT_EQ(map.nodeIdByAddress(z), 20u);
  EXPECT_EQ(map.nodeHostNameByAddress(z), "other");
  EXPECT_EQ(map.consumeNextAvailableNodeId(), 21u);
}

// The local id is told when set and when remapped, not when set to what it is; a forwarder known already keeps
// the record it has when it is added again, though the id it came with is never handed out.
TEST(RouteMapIds, LocalIdMessagesAndKnownRecordsKept) {
  DtRIDParameters p;
  p.setUseRoutesFile(false);
  DtRouteMap map(&p, QORRti::DtInetEndpoint());
  struct Step {
    unsigned long long id;
    char const* said;  // empty: nothing
  };
  for (Step step : {Step{3, "Setting Node ID to 3\n"}, Step{3, ""}, Step{5, "Remapping Node ID from 3 to 5\n"}}) {
    CaptureNotify notes({&QORRti::DtVerbose}, 3);
    map.setLocalNodeId(step.id);
    EXPECT_EQ(notes.text(), step.said) << step.id;
  }
  // The id a forwarder carries is never handed to another: a forwarder given 2 that becomes root gives out 3 first.
  DtRouteMap given(&p, QORRti::DtInetEndpoint());
  given.setLocalNodeId(2);
  EXPECT_EQ(given.consumeNextAvailableNodeId(), 3u);
  // An id of 0 is an id set all the same: the next one remaps it.
  DtRouteMap unnamed(&p, QORRti::DtInetEndpoint());
  for (Step step : {Step{0, "Setting Node ID to 0\n"}, Step{1, "Remapping Node ID from 0 to 1\n"}}) {
    CaptureNotify notes({&QORRti::DtVerbose}, 3);
    unnamed.setLocalNodeId(step.id);
    EXPECT_EQ(notes.text(), step.said) << step.id;
  }
  DtAddrPort x{QORRti::DtInetAddr("127.0.0.7"), 5007};
  map.addKnownForwarder(x, 7, "x", "", {});
  map.addKnownForwarder(x, 12, "x", "", {});
  EXPECT_EQ(map.nodeIdByAddress(x), 7u);
  EXPECT_EQ(map.consumeNextAvailableNodeId(), 13u);
  // A forwarder learnt with the records it knows: each unknown record is learnt with its host name, a known one
  // stays as it is, and no id of theirs is handed out.
  DtAddrPort y{QORRti::DtInetAddr("127.0.0.8"), 5008}, w{QORRti::DtInetAddr("127.0.0.6"), 5006};
  DtForwarderNodeInfo rw, rx;
  rw.destination = w, rw.nodeId = 20, rw.name = "w", rw.hostName = "hostw";
  rx.destination = x, rx.nodeId = 30, rx.name = "x", rx.hostName = "hostx";
  map.addKnownForwarder(y, 4, "y", "hosty", {rw, rx});
  EXPECT_EQ(map.nodeIdByAddress(y), 4u);
  EXPECT_EQ(map.nodeHostNameByAddress(y), "hosty");
  EXPECT_EQ(map.nodeIdByAddress(w), 20u);
  EXPECT_EQ(map.nodeNameByAddress(w), "w");
  EXPECT_EQ(map.nodeHostNameByAddress(w), "hostw");
  EXPECT_EQ(map.nodeIdByAddress(x), 7u);
  EXPECT_EQ(map.nodeHostNameByAddress(x), "");
  EXPECT_EQ(map.consumeNextAvailableNodeId(), 21u);
  // An unknown forwarder that updateForwarder is told of is learnt the same way, with its records.
  DtAddrPort v{QORRti::DtInetAddr("127.0.0.4"), 5004}, u{QORRti::DtInetAddr("127.0.0.3"), 5003};
  DtForwarderNodeInfo ru;
  ru.destination = u, ru.nodeId = 40, ru.name = "u", ru.hostName = "hostu";
  EXPECT_TRUE(map.updateForwarder(v, 5, "v", "hostv", {ru}));
  EXPECT_EQ(map.nodeHostNameByAddress(u), "hostu");
  EXPECT_EQ(map.consumeNextAvailableNodeId(), 41u);
}

// The known forwarders are records kept as they were given: a record learnt with a forwarder keeps its external
// addresses and its host name (an empty one too), a change of its id alone keeps the rest of it, and node
// information that differs from the record in any field replaces it whole.
TEST(RouteMapIds, KnownRecordsAreKeptWholeAsGiven) {
  DtRIDParameters p;
  p.setUseRoutesFile(false);
  DtRouteMap map(&p, QORRti::DtInetEndpoint());
  map.setLocalNodeId(1);
  DtAddrPort y{QORRti::DtInetAddr("127.0.0.8"), 5008}, w{QORRti::DtInetAddr("127.0.0.6"), 5006};
  DtForwarderNodeInfo rw;
  rw.destination = w, rw.nodeId = 20, rw.name = "w", rw.hostName = "hostw";
  rw.externalAddresses = {QORRti::DtInetAddr("10.1.2.3"), QORRti::DtInetAddr("10.1.2.4")};
  map.addKnownForwarder(y, 4, "y", "", {rw});
  auto recordOf = [&](DtAddrPort const& pair) {
    std::set<DtForwarderNodeInfo> known;
    map.knownForwarderNodes(known);
    for (DtForwarderNodeInfo const& r : known)
      if (r.destination == pair) return r;
    ADD_FAILURE() << "no record for " << pair.first.toDtString().stdString();
    return DtForwarderNodeInfo();
  };
  DtForwarderNodeInfo expectedY;
  expectedY.destination = y, expectedY.nodeId = 4, expectedY.name = "y";
  struct Step {
    char const* what;
    std::function<void()> change;
    DtAddrPort pair;
    std::function<DtForwarderNodeInfo()> expected;
  };
  Step const steps[] = {
      {"learnt with its set", [] {}, w, [&] { return rw; }},
      {"learnt with an empty host name", [] {}, y, [&] { return expectedY; }},
      {"its id changed alone", [&] { map.updateForwarderNodeId(w, 25); }, w,
       [&] {
         DtForwarderNodeInfo r = rw;
         r.nodeId = 25;
         return r;
       }},
      {"node information with another host", [&] { EXPECT_TRUE(map.updateForwarder(w, 25, "w", "hostw2", {})); }, w,
       [&] {
         DtForwarderNodeInfo r;
         r.destination = w, r.nodeId = 25, r.name = "w", r.hostName = "hostw2";
         return r;
       }},
      {"the same node information again", [&] { EXPECT_FALSE(map.updateForwarder(w, 25, "w", "hostw2", {})); }, w,
       [&] {
         DtForwarderNodeInfo r;
         r.destination = w, r.nodeId = 25, r.name = "w", r.hostName = "hostw2";
         return r;
       }},
  };
  for (Step const& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    DtForwarderNodeInfo const got = recordOf(step.pair), want = step.expected();
    EXPECT_TRUE(got == want) << got.name.stdString() << " " << got.hostName.stdString() << " " << got.nodeId << " "
                             << got.externalAddresses.size();
  }
  EXPECT_EQ(map.nodeHostNameByAddress(y), "");
}

// A node with several interfaces is known by every one of them: the routes file names one, the others are its
// aliases.
TEST(RouteMapIds, OtherInterfacesAreAliasesOfTheNamedOne) {
  QorTest::TempDir dir("routes");
  std::string file = dir.file("r.wix",
                              "(RTI_addForwarder \"A\" \"127.0.0.1\" 5000)\n"
                              "(RTI_addForwarder \"B\" \"127.0.0.2\" 5000)\n"
                              "(RTI_addForwarderConnection \"A\" \"B\")\n");
  auto p = routesParams(file);
  p->setTcpForwarderAddr("127.0.0.1");
  p->setDistributedForwarderPort(5000);
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  map.setForwarderPort(5000);
  map.addInterfaceAddr(QORRti::DtInetAddr("127.0.0.1"));
  map.addInterfaceAddr(QORRti::DtInetAddr("127.0.0.33"));
  map.rebuildRoutes();
  EXPECT_EQ(map.localNodeName(), "A");
  EXPECT_EQ(map.nodeNameByAddress({QORRti::DtInetAddr("127.0.0.33"), 5000}), "A");
  EXPECT_EQ(map.addressAlias(QORRti::DtInetAddr("127.0.0.33")), QORRti::DtInetAddr("127.0.0.1"));
  EXPECT_EQ(map.privateAddress(QORRti::DtInetAddr("127.0.0.1")), QORRti::DtInetAddr("127.0.0.33"));
  EXPECT_TRUE(map.addressAlias(QORRti::DtInetAddr("127.0.0.2")).isAnyAddr());
  EXPECT_EQ(map.privateAddress(QORRti::DtInetAddr("127.0.0.2")), QORRti::DtInetAddr("127.0.0.2"));
  // The pair a forwarder port reports of a connection: the public pair, and the same port at the private address.
  DtAddrPort const a{QORRti::DtInetAddr("127.0.0.1"), 5000}, b{QORRti::DtInetAddr("127.0.0.2"), 5000};
  EXPECT_EQ(map.publicPrivatePairByPublicAddress(a),
            std::make_pair(a, DtAddrPort{QORRti::DtInetAddr("127.0.0.33"), 5000}));
  EXPECT_EQ(map.publicPrivatePairByPublicAddress(b), std::make_pair(b, b));
  // The any-address is never an alias; the first alias recorded stays.
  map.addAddressAlias(QORRti::DtInetAddr("127.0.0.2"), QORRti::DtInetAddr());
  EXPECT_EQ(map.privateAddress(QORRti::DtInetAddr("127.0.0.2")), QORRti::DtInetAddr("127.0.0.2"));
  map.addAddressAlias(QORRti::DtInetAddr("127.0.0.2"), QORRti::DtInetAddr("127.0.0.44"));
  map.addAddressAlias(QORRti::DtInetAddr("127.0.0.2"), QORRti::DtInetAddr("127.0.0.45"));
  EXPECT_EQ(map.privateAddress(QORRti::DtInetAddr("127.0.0.2")), QORRti::DtInetAddr("127.0.0.44"));
  EXPECT_EQ(map.addressAlias(QORRti::DtInetAddr("127.0.0.45")), QORRti::DtInetAddr("127.0.0.2"));
}

// The queries of a node's connection lists, by pair and by forwarder name: on the portal D of G2 = {C, D, E},
// single-portal toward G1 = {A portal, B}, D sends to A, hears A and B as foreign forwarders and meshes with C and
// E; an unknown name gives nothing.
TEST(RouteMap, ConnectionListQueriesByPairAndByName) {
  std::string statements;
  for (char n : std::string("ABCDE"))
    statements += std::string("(RTI_addForwarder \"") + n + "\" \"127.0.0.1\" " + std::to_string(27200 + n) + ")\n";
  statements +=
      "(RTI-addForwarderGroup \"G1\")\n(RTI-addForwarderToGroup \"G1\" \"A\" \"\" 1)\n"
      "(RTI-addForwarderToGroup \"G1\" \"B\" \"\" 0)\n(RTI-addForwarderGroup \"G2\")\n"
      "(RTI-addForwarderToGroup \"G2\" \"C\" \"\" 0)\n(RTI-addForwarderToGroup \"G2\" \"D\" \"\" 1)\n"
      "(RTI-addForwarderToGroup \"G2\" \"E\" \"\" 0)\n";
  QorTest::TempDir dir("routes");
  auto p = routesParams(dir.file("r.wix", statements));
  p->setTcpForwarderAddr("127.0.0.1");
  p->setDistributedForwarderPort(27200 + 'D');
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  ASSERT_EQ(map.localNodeName(), "D");
  DtAddrPort const d = map.localNodeAddress();
  auto names = [&](std::vector<DtAddrPort> const& list) {
    std::string out;
    for (auto const& k : list) out += map.nodeNameByAddress(k);
    return out;
  };
  using Query = void (DtRouteMap::*)(std::vector<DtAddrPort>&, DtAddrPort const&) const;
  using NamedQuery = void (DtRouteMap::*)(std::vector<DtAddrPort>&, std::string const&) const;
  struct Case {
    char const* what;
    Query byPair;
    NamedQuery byName;
    char const* expected;
  };
  std::vector<Case> const cases = {
      {"links", &DtRouteMap::allLinkDestinations, &DtRouteMap::allLinkDestinations, ""},
      {"foreign portals", &DtRouteMap::foreignPortalDestinations, &DtRouteMap::foreignPortalDestinations, "A"},
      {"foreign forwarders", &DtRouteMap::foreignGroupConnections, &DtRouteMap::foreignGroupConnections, "AB"},
      {"local group", &DtRouteMap::localGroupDestinations, &DtRouteMap::localGroupDestinations, "CE"},
  };
  for (auto const& c : cases) {
    std::vector<DtAddrPort> byPair, byName, unknown;
    (map.*c.byPair)(byPair, d);
    (map.*c.byName)(byName, "D");
    (map.*c.byName)(unknown, "Z");
    EXPECT_EQ(names(byPair), c.expected) << c.what;
    EXPECT_EQ(names(byName), c.expected) << c.what;
    EXPECT_TRUE(unknown.empty()) << c.what;
  }
  EXPECT_EQ(names(map.adjacencyList("D")), names(map.adjacencyList(d)));
  EXPECT_EQ(names(map.adjacencyList("D")), "ABCE");
  EXPECT_TRUE(map.adjacencyList("Z").empty());
  std::vector<DtAddrPort> routed;
  map.destinationList(routed, "Z", "D");
  map.destinationList(routed, "A", "Z");
  EXPECT_TRUE(routed.empty());
}

// Without a routes file the forwarders entered at run time are interconnected as the routes file's would be: each
// gets a group of its own with itself as portal, and the single-portal method links this node with the other's
// portal both ways. A second rebuild keeps what the first recorded.
TEST(RouteMap, RebuildWithoutRoutesFileGivesEachForwarderItsGroup) {
  auto q = std::make_unique<DtRIDParameters>();
  q->setUseRoutesFile(false);
  CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose}, 3);
  DtRouteMap map(q.get(), QORRti::DtInetEndpoint());
  map.setForwarderPort(5000);
  map.addInterfaceAddr(QORRti::DtInetAddr("127.0.0.1"));
  DtAddrPort const a{QORRti::DtInetAddr("127.0.0.1"), 5000}, b{QORRti::DtInetAddr("127.0.0.2"), 5000};
  ASSERT_TRUE(map.addForwarder("A", a.first, a.second));
  ASSERT_TRUE(map.addForwarder("B", b.first, b.second));
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    SCOPED_TRACE("rebuild " + std::to_string(rebuild + 1));
    map.rebuildRoutes();
    EXPECT_EQ(map.localNodeName(), "A");
    ASSERT_EQ(map.forwarderGroups().size(), 2u);
    ASSERT_NE(map.localGroup(), nullptr);
    EXPECT_EQ(map.localGroup()->groupName().stdString(), "A");
    std::vector<DtAddrPort> portals, foreign;
    map.foreignPortalDestinations(portals, a);
    map.foreignGroupConnections(foreign, a);
    EXPECT_EQ(portals, std::vector<DtAddrPort>{b});
    EXPECT_EQ(foreign, std::vector<DtAddrPort>{b});
    EXPECT_EQ(map.adjacencyList(a), std::vector<DtAddrPort>{b});
  }
  EXPECT_TRUE(notes.contains("Created group B for unassociated forwarder of the same name"));
  EXPECT_TRUE(notes.contains("DtRouteMap:: Ignoring duplicate connection to portal B"));
}

// A lost forwarder leaves the name and address tables and the known records; its connections, routes and group
// membership stay, and the lowest id counts it no more. A pair in neither table is refused without a word.
TEST(RouteMap, ARemovedForwarderKeepsItsConnectionsAndGroup) {
  auto q = std::make_unique<DtRIDParameters>();
  q->setUseRoutesFile(false);
  DtRouteMap map(q.get(), QORRti::DtInetEndpoint());
  map.setForwarderPort(5000);
  map.addInterfaceAddr(QORRti::DtInetAddr("127.0.0.1"));
  DtAddrPort const a{QORRti::DtInetAddr("127.0.0.1"), 5000}, b{QORRti::DtInetAddr("127.0.0.2"), 5000};
  ASSERT_TRUE(map.addForwarder("A", a.first, a.second));
  ASSERT_TRUE(map.addForwarder("B", b.first, b.second));
  map.rebuildRoutes();
  map.setLocalNodeId(3);
  map.addKnownForwarder(b, 2, "B", "", {});
  ASSERT_EQ(map.lowestNodeId(), 2u);
  CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose}, 3);
  EXPECT_TRUE(map.removeForwarder(b));
  EXPECT_EQ(map.nodeNameByAddress(b), "");
  // A name the forwarder table no longer holds gives the any address with port 0.
  DtAddrPort const none = map.nodeAddress("B");
  EXPECT_TRUE(none.first.isAnyAddr());
  EXPECT_EQ(none.second, 0);
  EXPECT_EQ(map.lowestNodeId(), 3u);
  EXPECT_EQ(map.adjacencyList(a), std::vector<DtAddrPort>{b});
  std::vector<DtAddrPort> portals;
  map.foreignPortalDestinations(portals, a);
  EXPECT_EQ(portals, std::vector<DtAddrPort>{b});
  ASSERT_EQ(map.forwarderGroups().size(), 2u);
  bool grouped = false;
  for (DtHubrelayGroup const* g : map.forwarderGroups()) grouped = grouped || g->isMember(QORRti::DtString("B"));
  EXPECT_TRUE(grouped);
  EXPECT_FALSE(map.removeForwarder(b));
  EXPECT_FALSE(map.removeForwarder({QORRti::DtInetAddr("127.0.0.9"), 5000}));
  EXPECT_EQ(notes.text(), "");
}

// The file's two variables are the environment's registered string variables: their values come back whatever
// the outcome of the load, and a value of another kind is refused by the configuration language.
TEST(RouteMap, RoutesFileVariablesAreRegisteredStrings) {
  struct Case {
    char const* name;
    char const* text;
    int method;
    char const* interfaceAddr;
    char const* stderrHas;
  } const cases[] = {
      {"defaults", "(RTI_addForwarder \"A\" \"10.0.0.1\" 5000)\n", 1, "", nullptr},
      {"load-balance", "(setq RTI_forwarderGroupInterconnectMethod \"load-balance\")\n", 2, "", nullptr},
      {"capitals select single-portal", "(setq RTI_forwarderGroupInterconnectMethod \"LOAD-BALANCE\")\n", 1, "",
       nullptr},
      {"kept after a failing statement",
       "(setq RTI_forwarderGroupInterconnectMethod \"manual\")\n(setq RTI_forwarderInterfaceAddr \"10.0.0.9\")\n"
       "(RTI_addForwarder \"C\" 7 5000)\n",
       0, "10.0.0.9", nullptr},
      {"a number is refused", "(setq RTI_forwarderGroupInterconnectMethod 2)\n", 1, "",
       "Variable RTI_forwarderGroupInterconnectMethod should be a string"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    QorTest::TempDir dir("routes");
    auto p = routesParams(dir.file("r.wix", c.text));
    testing::internal::CaptureStderr();
    DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(map.groupInterconnectMethod(), c.method);
    if (*c.interfaceAddr != '\0') {
      EXPECT_EQ(map.forwarderInterfaceAddr(), QORRti::DtInetAddr(c.interfaceAddr));
    }
    if (c.stderrHas != nullptr) {
      EXPECT_NE(err.find(c.stderrHas), std::string::npos) << err;
    }
  }
}

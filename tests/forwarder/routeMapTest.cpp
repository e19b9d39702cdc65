#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include "captureNotify.h"
#include "routeMap.h"
#include "tempDir.h"

namespace {

std::unique_ptr<DtRIDParameters> routesParams(std::string const& file) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseRoutesFile(true);
  p->setForwarderRoutesFile(QORRti::DtFilename(file.c_str()));
  return p;
}

}  // namespace

TEST(RouteMap, EveryStatementInBothSpellings) {
  QorTest::TempDir dir("routes");
  std::string file = dir.file("r.wix",
                              "(RTI_addForwarder \"B\" \"10.0.0.2\" 5001)\n"
                              "(RTI-addForwarder \"A\" \"10.0.0.1\" 0)\n"
                              "(RTI_addForwarder \"C\" \"10.0.0.3\" 5003)\n"
                              "(RTI-addForwarderConnection \"A\" \"B\")\n"
                              "(RTI_addForwarderConnection \"B\" \"C\")\n"
                              "(RTI_addForwarderRoute \"B\" \"A\" \"C\")\n"
                              "(RTI_addForwarderGroup \"g\")\n"
                              "(RTI-addForwarderToGroup \"g\" \"A\" \"x\" 1)\n"
                              "(RTI-allowMulticastForwarding \"A\")\n"
                              "(RTI_enableCompression \"A\" 12)\n"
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
  DtAddrPort a;
  ASSERT_TRUE(map.nodeAddress("A", a));
  EXPECT_EQ(a.second, 5000);  // port 0: the distributed forwarder port
  EXPECT_EQ(map.linkConnections().size(), 3u);
  EXPECT_EQ(map.routeTable().size(), 1u);
  ASSERT_EQ(map.forwarderGroups().size(), 1u);
  EXPECT_EQ(map.multicastForwardingNames(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(map.compressionLevel("A"), 12);  // first statement wins, clamped where applied
  EXPECT_EQ(map.bundleSize("B"), 4000);
  EXPECT_EQ(map.groupInterconnectMethod(), 0);
  DtAddrPort b, c;
  map.nodeAddress("B", b);
  map.nodeAddress("C", c);
  EXPECT_EQ(map.nodeIdByAddress(c), 3u);
}

TEST(RouteMap, FirstDefinitionWinsAndDeclaredBeforeUse) {
  QorTest::TempDir dir("routes");
  std::string file = dir.file("r.wix",
                              "(RTI_addForwarder \"A\" \"10.0.0.1\" 5000)\n"
                              "(RTI_addForwarder \"A\" \"10.0.0.9\" 5000)\n"
                              "(RTI_addForwarder \"Z\" \"10.0.0.1\" 5000)\n"
                              "(RTI_addForwarderConnection \"A\" \"B\")\n"
                              "(RTI-addForwarderToGroup \"late\" \"A\" \"\" 0)\n"
                              "(RTI_addForwarderGroup \"late\")\n");
  auto p = routesParams(file);
  CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
  DtRouteMap map(p.get(), QORRti::DtInetEndpoint());
  EXPECT_EQ(map.nodeNames(), (std::vector<std::string>{"A"}));
  DtAddrPort a;
  map.nodeAddress("A", a);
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
                              "(RTI-addForwarder \"C\" 7 5000)\n"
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
  DtRouteMap none(q.get(), QORRti::DtInetEndpoint());
  EXPECT_FALSE(none.isConfiguredViaRoutesFile());
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(none.setGroupInterconnectMethod("LOAD-BALANCE"), 1);
  EXPECT_EQ(none.setGroupInterconnectMethod("load-balance"), 2);
}

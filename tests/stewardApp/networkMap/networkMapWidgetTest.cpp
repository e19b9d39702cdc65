// The network map widget on a real OpenGL context (Mesa's software renderer): picking selects the node under a
// pixel, the signals name what was picked, double-clicks recentre, markers and federation colours follow the
// window's reports, and the drawn map matches its reference image.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "federateTree.h"
#include "networkMapCamera.h"
#include "networkMapCentralNode.h"
#include "networkMapWidget.h"
#include "screenshot.h"

namespace {

// Both reference images are grabbed at this window size, and how many labels fit depends on it
// too, so a change here calls for new images and a fresh look at the label counts.
constexpr int theWidth = 400;
constexpr int theHeight = 300;

// The pixel (origin top left) of a point of the node plane, for the camera straight above the origin.
QPoint pixelOf(DtNetworkMapWidget& map, float x, float y) {
  // Projects by hand what the widget draws. The node plane lies 5 units below the camera's zero
  // height, and half of a 45 degree view angle gives `top`, the half height visible there. With
  // the camera at 6 in a 400 x 300 map, distance is 11, top about 4.56 and the half width about
  // 6.08, so point (2, 0) lands on pixel (266, 150).
  double const width = map.width(), height = map.height();
  double distance = map.camera()->position()[2] + 5.0;
  double top = distance * std::tan(22.5 * 3.14159265358979 / 180.0);
  double aspect = width / height;
  double px = (x / (top * aspect) + 1.0) / 2.0 * width;
  // Node y grows upwards and pixel y downwards, hence the subtraction from 1, where x is added to
  // it.
  double py = (1.0 - y / top) / 2.0 * height;
  return QPoint(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
}

// A shown map whose central forwarder "hubhost:5000" has federates 1 and 2 of "Alpha" at (2, 0) and (-2, 0) and a
// peer forwarder "peer:6000" above the centre, everything at rest and the camera at its default height.
class MapFixture : public ::testing::Test {
 protected:
  // A window that is never exposed ends SetUp with a fatal failure, and gtest then skips the test
  // body. The central forwarder has to come first, because federates added before there is a
  // centre are ignored.
  void SetUp() override {
    map.resize(theWidth, theHeight);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    map.checkAndAddMainForwarder("hubhost", 5000);
    map.addFederateNode(1, "Alpha", "tank.exe", "Tank", "tank1", false, false);
    map.addFederateNode(2, "Alpha", "ship", "Ship", "ship1", false, false);
    map.addPeerForwarderNode("peer", 6000);
    settle();
  }

  // Order matters: refreshPositions gives the nodes their destinations, the update moves them
  // there, and the camera has to arrive before a test turns node positions into pixels.
  void settle() {
    map.refreshPositions();
    map.centralNode()->update(1.0f);  // a step longer than the way left lands on the destination
    map.camera()->update(5.0f);
    map.updateGL();
    map.updateGL();  // the second pass sees the layout at rest and draws the halos
  }

  // Takes only the camera's height into account, not where it looks. A test that has moved the
  // camera sideways must bring it back over the origin before it calls this or click.
  QPoint pixel(float x, float y) { return pixelOf(map, x, y); }

  // QTest delivers the press and release before it returns, so a signal spy can be read on the
  // next line.
  void click(float x, float y) { QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, pixel(x, y)); }

  // gtest builds a new fixture for each test, so selections, nodes and camera moves do not carry
  // over.
  DtNetworkMapWidget map;
};

TEST_F(MapFixture, PickingSelectsTheNodeUnderThePixel) {
  QSignalSpy federates(&map, &DtNetworkMapWidget::federateSelected);
  QSignalSpy forwarders(&map, &DtNetworkMapWidget::forwarderSelected);
  QSignalSpy peers(&map, &DtNetworkMapWidget::peerForwarderSelected);
  QSignalSpy nothing(&map, &DtNetworkMapWidget::nothingSelected);

  click(-2.0f, 0.0f);
  ASSERT_EQ(federates.count(), 1);
  EXPECT_EQ(federates[0][0].value<QORRti::DtString>(), QORRti::DtString("Alpha"));
  EXPECT_EQ(federates[0][1].toInt(), 2);
  EXPECT_EQ(map.getSelectedHandle(), 2);
  // A tenth of a unit off the centre still hits the same picture. A repeated pick of the selected
  // node emits nothing, so the count stays at 1.
  click(-2.1f, 0.1f);  // the node already selected
  EXPECT_EQ(federates.count(), 1);

  click(0.0f, 0.0f);
  ASSERT_EQ(forwarders.count(), 1);
  EXPECT_EQ(forwarders[0][0].value<QORRti::DtString>(), QORRti::DtString("hubhost"));
  EXPECT_EQ(forwarders[0][1].toInt(), 5000);
  map.forceForwarderSelection("hubhost", 5000);
  // Forwarders and federates share one selection handle. The forwarder ids start at
  // theInitialFwId, which is compared as unsigned because the getter returns it as a signed value.
  EXPECT_EQ(static_cast<unsigned>(map.getSelectedHandle()), DtNetworkMapWidget::theInitialFwId);

  // The central forwarder has index 0, so the first peer is 1. Its position is read back because
  // the layout chooses it.
  DtNetworkMapNode* peer = map.centralNode()->getForwarderNode(1);
  click(peer->getPosition().x, peer->getPosition().y);
  ASSERT_EQ(peers.count(), 1);
  EXPECT_EQ(peers[0][0].value<QORRti::DtString>(), QORRti::DtString("peer"));
  EXPECT_EQ(peers[0][1].toInt(), 6000);

  // The first round drops the peer's selection, the second starts with none. Both must emit the
  // signal, so the count goes 1, then 2.
  for (int round = 0; round < 2; ++round) {
    click(4.0f, -3.0f);  // empty space, with and without a selection
    EXPECT_EQ(nothing.count(), round + 1);
    EXPECT_FALSE(map.hasSelection());
  }
}

TEST_F(MapFixture, TheHaloPicksItsFederateOnlyOnceTheLayoutRests) {
  QSignalSpy federates(&map, &DtNetworkMapWidget::federateSelected);
  // Federate 1 sits at x = 2, so its square ends at 2.5 and its halo at 3.5; x = 3 lies between
  // the two.
  click(3.0f, 0.0f);  // in the 3 x 3 halo of federate 1, outside its square
  ASSERT_EQ(federates.count(), 1);
  EXPECT_EQ(federates[0][1].toInt(), 1);

  // Without this the federate would still be selected, and a second pick of it would emit nothing
  // even if the halo were hit, so the check below would prove nothing.
  map.forceClearSelection();
  map.enableFederationColors(false);
  click(3.0f, 0.0f);
  EXPECT_EQ(federates.count(), 1) << "no halo without colours";
  // With the colours back on, motion is the only reason left for the next click to miss.
  map.enableFederationColors(true);
  map.centralNode()->getNode(1)->setDestination({2.5f, 0.5f});
  // A step this short leaves the node on its way to the new destination, where the 1.0 step used
  // elsewhere would land it.
  map.centralNode()->update(0.01f);
  click(3.0f, 0.0f);
  EXPECT_EQ(federates.count(), 1) << "no halo while a node glides";
}

TEST_F(MapFixture, AForwarderOverAFederateWinsThePick) {
  DtNetworkMapNode* peer = map.centralNode()->getForwarderNode(1);
  peer->setDestination({2.0f, 0.0f});
  // The peer now lies exactly on federate 1, so the click hits both pictures and only the pick
  // order decides between them.
  map.centralNode()->update(1.0f);
  QSignalSpy peers(&map, &DtNetworkMapWidget::peerForwarderSelected);
  QSignalSpy federates(&map, &DtNetworkMapWidget::federateSelected);
  click(2.0f, 0.0f);
  EXPECT_EQ(peers.count(), 1);
  EXPECT_EQ(federates.count(), 0);
}

TEST_F(MapFixture, DoubleClicksRecentreAndAskToViewAPeer) {
  QSignalSpy switches(&map, &DtNetworkMapWidget::switchToPeerForwarder);
  map.camera()->focusCamera(0.0f, 0.0f, 6.0f);
  QTest::mouseDClick(&map, Qt::LeftButton, Qt::NoModifier, pixel(2.0f, 0.0f));
  // At height 6 a pixel covers about 0.03 units, and pixel 266 stands for x = 2.005. A tolerance
  // of 0.001 therefore asks for the node's own centre, not the point that was clicked.
  EXPECT_NEAR(map.camera()->focus()[0], 2.0f, 0.001f);
  EXPECT_NEAR(map.camera()->focus()[1], 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(map.camera()->getDistance(), 6.0f);
  EXPECT_EQ(switches.count(), 0);

  map.camera()->update(5.0f);  // the camera has glided over federate 1
  // The pixel computation assumes a camera above the origin, so the view is brought back and
  // allowed to arrive before the peer is clicked.
  map.camera()->focusCamera(0.0f, 0.0f, 6.0f);
  map.camera()->update(5.0f);
  DtNetworkMapNode* peer = map.centralNode()->getForwarderNode(1);
  QTest::mouseDClick(&map, Qt::LeftButton, Qt::NoModifier, pixel(peer->getPosition().x, peer->getPosition().y));
  ASSERT_EQ(switches.count(), 1);
  EXPECT_EQ(switches[0][0].value<QORRti::DtString>(), QORRti::DtString("peer"));
  EXPECT_EQ(switches[0][1].toInt(), 6000);
  // Double-clicking a peer asks for a switch and leaves the focus where it was.
  EXPECT_FLOAT_EQ(map.camera()->focus()[0], 0.0f);
  EXPECT_FLOAT_EQ(map.camera()->focus()[1], 0.0f);
}

TEST_F(MapFixture, TheSelectionFollowsItsNodeWhenOthersGo) {
  QSignalSpy nothing(&map, &DtNetworkMapWidget::nothingSelected);
  QORRti::DtString federation;
  int handle = 0;
  bool forwarder = false, exec = false, lightweight = false;
  // Federate 2 is selected while federate 1 stands before it in the node list. Removing 1 and
  // adding 3 shifts the indices, so a selection kept as a bare index would now name another node.
  map.forceFederateSelection(2, "Alpha");
  map.removeFederateNode(1, "Alpha");  // an earlier node
  map.addFederateNode(3, "Alpha", "p", "t", "n", false, false);
  map.getSelectedNodeInfo(federation, handle, forwarder, exec, lightweight);
  EXPECT_EQ(handle, 2) << "still the same federate, not the one that took its index";
  EXPECT_EQ(nothing.count(), 0);
  map.removeFederateNode(3, "Alpha");  // a later node
  map.getSelectedNodeInfo(federation, handle, forwarder, exec, lightweight);
  EXPECT_EQ(handle, 2);
  map.removeFederateNode(2, "Alpha");
  EXPECT_EQ(nothing.count(), 1);
  EXPECT_FALSE(map.hasSelection());
  map.getSelectedNodeInfo(federation, handle, forwarder, exec, lightweight);
  // With nothing selected the handle is reported as -1.
  EXPECT_EQ(handle, -1);

  // Forwarders: the last one takes the place of a removed one, and the selection goes with it.
  map.addPeerForwarderNode("peer2", 6001);
  map.addPeerForwarderNode("peer3", 6002);
  map.forceForwarderSelection("peer3", 6002);
  // The indices are hubhost 0, peer 1, peer2 2 and peer3 3. Removing peer moves peer3 from 3 to 1,
  // and the selected handle has to change with it.
  map.removeForwarderNode("peer", 6000);
  // The low 31 bits of a forwarder's handle are its index; the mask takes off the top bit that
  // marks it as a forwarder.
  EXPECT_EQ(map.centralNode()
                ->getForwarderNode(static_cast<unsigned>(map.getSelectedHandle()) & 0x7FFFFFFFu)
                ->getProcessName(),
            QORRti::DtString("peer3"));
  map.removeForwarderNode("peer3", 6002);
  EXPECT_FALSE(map.hasSelection());
  // The count runs over the whole test: one signal for federate 2 and one for peer3, none for the
  // removal of nodes that were not selected.
  EXPECT_EQ(nothing.count(), 2);
}

// What the window does with one federation record: every federate listed gets its node, the others lose theirs.
void mirrorIntoMap(DtNetworkMapWidget& map, DtAssistantFederationInfo const& federation) {
  std::set<int> listed;
  for (auto const& [handle, fed] : federation.federates()) {
    // Each listed federate is passed on every call, including those the map already shows, so the
    // caller need not work out who is new.
    map.addFederateNode(handle, federation.federationName(), fed.processName(), fed.federateType(), fed.federateName(),
                        false, false);
    map.updateFederateInfo(handle, federation.federationName(), 0, fed.isDisconnected(), false, false);
    listed.insert(handle);
  }
  // The handles are gathered first and removed afterwards, because a removal changes the node list
  // and the size that this loop runs over.
  std::vector<int> gone;
  for (unsigned i = 0; i < map.centralNode()->getSize(); ++i) {
    DtNetworkMapNode* node = map.centralNode()->getNode(i);
    // A handle identifies a federate only within its federation, so the name is compared too;
    // otherwise nodes of other federations would be removed.
    if (node->getFederationName() == federation.federationName() && !listed.count(node->getFederateId())) {
      gone.push_back(node->getFederateId());
    }
  }
  for (int handle : gone) map.removeFederateNode(handle, federation.federationName());
  map.refreshPositions();
}

// Builds the record for one tick. The default of -1 matches none of the handles used here, so all
// federates are then connected.
DtAssistantFederationInfo alphaWith(std::vector<int> const& handles, int disconnected = -1) {
  DtAssistantFederationInfo info("Alpha", 1, {}, true);
  DtAssistantFederationInfo::Federates federates;
  for (int h : handles) {
    // Indexing creates the entry, and the reference lets the setters fill it in place.
    DtAssistantFederateInfo& f = federates[h];
    f.setFederateHandle(h);
    f.setFederateType("Vehicle");
    f.setIsDisconnected(h == disconnected);
  }
  info.replaceFederateList(federates);
  return info;
}

std::set<int> treeHandles(DtFederateTree const& tree) {
  std::set<int> handles;
  QTreeWidgetItem* row = tree.federationRow("Alpha");
  // A tree without a row for the federation yields an empty set.
  for (int i = 0; row && i < row->childCount(); ++i) {
    handles.insert(row->child(i)->data(0, DtFederateTree::FederateHandleRole).toInt());
  }
  return handles;
}

// Other federations are left out, so the result can be compared directly with treeHandles.
std::set<int> mapHandles(DtNetworkMapWidget const& map) {
  std::set<int> handles;
  for (unsigned i = 0; i < map.centralNode()->getSize(); ++i) {
    DtNetworkMapNode* node = map.centralNode()->getNode(i);
    if (node->getFederationName() == QORRti::DtString("Alpha")) handles.insert(node->getFederateId());
  }
  return handles;
}

TEST_F(MapFixture, TreeAndMapAgreeWhenFederatesComeAndGoInOneTick) {
  DtFederateTree tree;
  // The fixture's own federates go first, so that tree and map both start from nothing and are
  // filled from the same record.
  map.removeFederateNode(1, "Alpha");
  map.removeFederateNode(2, "Alpha");
  auto first = alphaWith({1, 2, 3, 4, 5, 6});
  tree.updateFederation(&first, nullptr, {});
  mirrorIntoMap(map, first);
  tree.forceFederateSelection(5, "Alpha");
  map.forceFederateSelection(5, "Alpha");

  // One tick: 1 and 2 resign, 3 drops out, 7 and 8 join.
  auto second = alphaWith({3, 4, 5, 6, 7, 8}, 3);
  tree.updateFederation(&second, nullptr, {});
  mirrorIntoMap(map, second);
  EXPECT_EQ(treeHandles(tree), (std::set<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(mapHandles(map), treeHandles(tree));
  EXPECT_EQ(tree.currentItem()->data(0, DtFederateTree::FederateHandleRole).toInt(), 5);
  QORRti::DtString federation;
  int handle = 0;
  bool forwarder = false, exec = false, lightweight = false;
  map.getSelectedNodeInfo(federation, handle, forwarder, exec, lightweight);
  EXPECT_EQ(handle, 5) << "the map highlights the federate the tree selects";
  EXPECT_TRUE(map.centralNode()->getNodeByFederateHandle(3, "Alpha")->isDisconnected());
  EXPECT_TRUE(tree.isFederateDefunct(tree.federateRow(3, "Alpha")));

  // The pixel of federate 5 still picks federate 5.
  map.centralNode()->update(1.0f);
  map.updateGL();
  QSignalSpy picks(&map, &DtNetworkMapWidget::federateSelected);
  // Federate 5 is still selected, and a click on the selected node emits no signal, so the
  // selection is cleared first.
  map.forceClearSelection();
  DtNetworkMapNode* five = map.centralNode()->getNodeByFederateHandle(5, "Alpha");
  click(five->getPosition().x, five->getPosition().y);
  ASSERT_EQ(picks.count(), 1);
  EXPECT_EQ(picks[0][1].toInt(), 5);
}

TEST_F(MapFixture, MarkersFollowTheReportedState) {
  struct {
    int queueStatus;
    bool disconnected;
    bool warning;
    int texture;
  } const cases[] = {{26, false, false, 0}, {25, false, false, -1}, {0, true, false, 2}, {90, true, true, 0}};
  for (auto const& c : cases) {
    map.updateFederateInfo(1, "Alpha", c.queueStatus, c.disconnected, c.warning, false);
    EXPECT_EQ(map.centralNode()->getNodeByFederateHandle(1, "Alpha")->getTextureId(), c.texture)
        << c.queueStatus << c.disconnected << c.warning;
  }
  map.addFederateNode(7, "Beta", "p", "t", "n", true, true);
  EXPECT_EQ(map.centralNode()->getNodeByFederateHandle(7, "Beta")->getTextureId(), 1) << "error wins";
  map.addFederateNode(8, "Beta", "p", "t", "n", true, false);
  EXPECT_TRUE(map.centralNode()->getNodeByFederateHandle(8, "Beta")->isNotJoined());
  // Clearing the flags removes the marker but keeps the node, as the existence check below shows.
  map.clearFederateFlags(8, "Beta");
  EXPECT_EQ(map.centralNode()->getNodeByFederateHandle(8, "Beta")->getTextureId(), -1);
  EXPECT_TRUE(map.doesFederateExist(8, "Beta"));
  EXPECT_FALSE(map.doesFederateExist(8, "Alpha"));
  EXPECT_TRUE(map.isPeerForwarder("peer", 6000));
  // The central forwarder answers to this query as well, not only the peers.
  EXPECT_TRUE(map.isPeerForwarder("hubhost", 5000));
}

TEST(NetworkMapColors, PaletteFirstThenDistinctLightColours) {
  DtNetworkMapWidget map;
  QColor const palette[] = {Qt::blue, Qt::yellow, Qt::darkGreen, Qt::white, Qt::darkMagenta, Qt::cyan};
  std::set<QRgb> seen;
  // A colour is handed out when a name is first asked for, so the order of the requests decides
  // who gets which palette entry.
  for (int i = 0; i < 6; ++i) {
    QColor color = map.getFederationColor(("fed" + std::to_string(i)).c_str());
    EXPECT_EQ(color, palette[i]) << i;
    seen.insert(color.rgb());
  }
  for (int i = 6; i < 40; ++i) {
    QColor color = map.getFederationColor(("fed" + std::to_string(i)).c_str());
    EXPECT_GE(color.red(), 128);
    EXPECT_GE(color.green(), 128);
    EXPECT_GE(color.blue(), 128);
    // The set already holds the six palette colours, so a generated colour may repeat neither
    // those nor an earlier generated one.
    EXPECT_TRUE(seen.insert(color.rgb()).second) << "colour given twice";
  }
  // Forty names later the first federation still has its colour.
  EXPECT_EQ(map.getFederationColor("fed0"), QColor(Qt::blue));
  EXPECT_FALSE(map.getFederationColor("").isValid());
  map.changeFederationColor("fed0", Qt::red);
  EXPECT_EQ(map.getFederationColor("fed0"), QColor(Qt::red));
  // The change is ignored, and the query below then hands out a generated colour. Those seen above
  // have green and blue of at least 128, so it cannot be mistaken for pure red.
  map.changeFederationColor("unknown", Qt::red);
  EXPECT_NE(map.getFederationColor("unknown"), QColor(Qt::red)) << "a federation without a colour is not given one";
}

TEST(NetworkMapTick, TheAnimationStepIsCappedAtASixtiethOfASecond) {
  struct {
    float milliseconds;
    double dt;
  } const cases[] = {{100.0f, 1.0 / 60.0}, {16.0f, 0.016}, {17.0f, 1.0 / 60.0}};
  for (auto const& c : cases) {
    // A new widget for each case, so that every camera starts from the same height.
    DtNetworkMapWidget map;
    map.tick(c.milliseconds);
    EXPECT_NEAR(map.camera()->position()[2], 6.0 * 1.25 * c.dt, 1e-5) << c.milliseconds;
  }
}

TEST(NetworkMapWidgetModel, CallsBeforeACentreAreIgnoredAndSpaceNeedsNodes) {
  DtNetworkMapWidget map;
  // None of these calls may create a centre or fail while there is none.
  map.addExecNode();
  map.addFederateNode(1, "F", "p", "t", "n", false, false);
  map.removeFederateNode(1, "F");
  map.refreshPositions();
  EXPECT_EQ(map.centralNode(), nullptr);
  EXPECT_FALSE(map.hasForwarder());
  map.checkAndAddLightweight("light");
  EXPECT_TRUE(map.isLightweight());
  map.clearList();
  map.camera()->focusCamera(3.0f, 3.0f, 9.0f);
  QTest::keyClick(&map, Qt::Key_Space);
  EXPECT_FLOAT_EQ(map.camera()->focus()[0], 3.0f) << "an empty map keeps the camera";
  map.checkAndAddMainForwarder("hub", 1);
  // The dorazad gives the map a node, so the space key now returns the camera to the origin and
  // its default height.
  map.addExecNode();
  EXPECT_TRUE(map.hasExec());
  QTest::keyClick(&map, Qt::Key_Space);
  EXPECT_FLOAT_EQ(map.camera()->focus()[0], 0.0f);
  EXPECT_FLOAT_EQ(map.camera()->getDistance(), DtNetworkMapCamera::theDefaultZPos);
  map.forceDorazadSelection();
  // The federation and handle start with values the call has to replace, and exec starts false so
  // that true can only come from the call.
  QORRti::DtString federation("x");
  int handle = 0;
  bool forwarder = false, exec = false, lightweight = false;
  map.getSelectedNodeInfo(federation, handle, forwarder, exec, lightweight);
  EXPECT_EQ(handle, DtNetworkMapWidget::theDorazadId);
  EXPECT_TRUE(exec);
  EXPECT_FALSE(forwarder);
}

TEST_F(MapFixture, MapMatchesItsReferenceImage) {
  map.addExecNode();
  map.addFederateNode(3, "Beta", "radar", "Radar", "radar1", false, false);
  map.addFederateNode(4, "Beta", "plane", "Plane", "plane1", true, false);
  // A queue status of 50 is above the limit of 25, so the picture also contains a marker.
  map.updateFederateInfo(2, "Alpha", 50, false, false, false);
  map.addPeerForwarderNode("peer2", 6001);
  // The new nodes have shifted the layout. It must be at rest before the grab, or the image would
  // depend on how far the nodes had glided.
  settle();
  map.forceFederateSelection(1, "Alpha");
  // Paints at once, so the frame buffer holds the selection when it is grabbed.
  map.updateGL();
  auto result = QorTest::compareImageWithReference(map.grabFrameBuffer(), "networkMap", 0.05);
  EXPECT_TRUE(result.same) << result.why;
}

// A forwarder with its dorazad and three federates around it, as the demo shows them: the dorazad is labelled, and no
// label lies over a neighbour's picture (the central forwarder's address included) or over another label.
TEST(NetworkMapLabels, TheDorazadIsLabelledAndNoLabelCoversANode) {
  DtNetworkMapWidget map;
  map.resize(560, 330);
  map.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
  map.checkAndAddMainForwarder("vm", 5000);
  map.addExecNode();
  map.addFederateNode(1, "Demo", "example-receiver", "ExampleReceiver", "receiver", false, false);
  map.addFederateNode(2, "Demo", "example-car2000", "car2000-watcher", "Federate2", false, false);
  map.addFederateNode(3, "Demo", "example-car13", "car13-watcher", "Federate3", false, false);
  // The first pass brings nodes and camera to their places, the second lays out and draws the
  // labels with everything at rest.
  for (int pass = 0; pass < 2; ++pass) {
    map.refreshPositions();
    map.centralNode()->update(1.0f);
    map.camera()->update(5.0f);
    map.updateGL();
  }
  // If no text were drawn, the overlap loops would find nothing and pass without having checked a
  // label.
  ASSERT_TRUE(map.centralNode()->drawText());
  // Each node's picture, by the pixel of its centre.
  std::vector<std::pair<QPoint, QRect>> icons;
  // A picture is one unit square, so it reaches half a unit from the node's position on each side.
  for (unsigned i = 0; i < map.centralNode()->getSize(); ++i) {
    float const x = map.centralNode()->getNode(i)->getPosition().x, y = map.centralNode()->getNode(i)->getPosition().y;
    // The lower left corner in node coordinates has the larger pixel y, so the rectangle comes out
    // upside down; normalized swaps its edges, which intersects relies on.
    icons.push_back(
        {pixelOf(map, x, y), QRect(pixelOf(map, x - 0.5f, y - 0.5f), pixelOf(map, x + 0.5f, y + 0.5f)).normalized()});
  }
  std::string found;
  bool dorazad = false;
  auto const& labels = map.drawnLabels();
  for (std::size_t a = 0; a < labels.size(); ++a) {
    dorazad = dorazad || labels[a].text == "dorazad";
    // A label is centred on its own node: the picture under its middle is its own.
    for (auto const& [centre, icon] : icons)
      if (labels[a].box.intersects(icon) && std::abs(centre.x() - labels[a].box.center().x()) > 2)
        found += labels[a].text.toStdString() + " over the node at " + std::to_string(centre.x()) + "," +
                 std::to_string(centre.y()) + "\n";
    // Starting after `a` compares each pair once and never a label with itself.
    for (std::size_t b = a + 1; b < labels.size(); ++b)
      if (labels[a].box.intersects(labels[b].box))
        found += labels[a].text.toStdString() + " / " + labels[b].text.toStdString() + "\n";
  }
  EXPECT_TRUE(dorazad);
  EXPECT_EQ(found, "");
  // These must be shown uncut. For a federate the label is its type, not its name or process.
  for (char const* text : {"ExampleReceiver", "car2000-watcher", "car13-watcher", "vm:5000"}) {
    bool shown = false;
    for (auto const& label : labels) shown = shown || label.text == text;
    EXPECT_TRUE(shown) << text;
  }
}

// Neighbouring federates with long labels: every label the map draws keeps clear of every other (placed under
// its node or cut short where the room above is taken), the forwarders' addresses and the selected federate's label
// stay whole, and with the room a closer camera gives, every label is whole again.
TEST(NetworkMapLabels, NoTwoLabelsOverlap) {
  DtNetworkMapWidget map;
  map.resize(theWidth, theHeight);
  map.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
  map.checkAndAddMainForwarder("hubhost", 5000);
  map.addPeerForwarderNode("peer", 6000);
  // Nine federates fill the first ring: labels are drawn for all of them.
  std::vector<QString> types;
  // The types differ only in the last digit, so equally long labels compete for the room around
  // the ring.
  for (int handle = 1; handle <= 9; ++handle) {
    std::string const type = "LongFederateType" + std::to_string(handle);
    types.push_back(QString::fromStdString(type));
    map.addFederateNode(handle, "Crowd", "crowd", type.c_str(), ("crowd" + std::to_string(handle)).c_str(), false,
                        false);
  }
  // The same steps as in the fixture, repeated because this test fills its own widget with a
  // different set of nodes.
  auto settle = [&] {
    map.refreshPositions();
    map.centralNode()->update(1.0f);
    map.camera()->update(5.0f);
    map.updateGL();
    map.updateGL();
  };
  settle();
  // Returns the overlapping pairs as text rather than a yes or no, so a failed comparison with the
  // empty string names the labels.
  auto overlaps = [&] {
    std::string found;
    auto const& labels = map.drawnLabels();
    for (std::size_t a = 0; a < labels.size(); ++a)
      for (std::size_t b = a + 1; b < labels.size(); ++b)
        if (labels[a].box.intersects(labels[b].box))
          found += labels[a].text.toStdString() + " / " + labels[b].text.toStdString() + "\n";
    return found;
  };
  // Compares the full text, so a label that was cut short does not count as shown.
  auto shown = [&](QString const& text) {
    for (auto const& label : map.drawnLabels())
      if (label.text == text) return true;
    return false;
  };
  auto whole = [&] {
    int count = 0;
    for (QString const& type : types) count += shown(type) ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(map.centralNode()->drawText());
  EXPECT_EQ(overlaps(), "");
  EXPECT_TRUE(shown("hubhost:5000"));
  EXPECT_TRUE(shown("peer:6000"));
  // Kept as the baseline for the closer view at the end of the test.
  int const wholeFar = whole();
  // Makes sure that room really is short here; with nine whole labels the shortening would not be
  // exercised.
  EXPECT_LT(wholeFar, 9) << "at this height the ring has no room for nine whole labels";
  // Every federate keeps at least the start of its label.
  for (QString const& type : types) {
    // A cut label ends in the ellipsis character U+2026, so either that form or the full type is
    // accepted.
    bool begun = false;
    for (auto const& label : map.drawnLabels())
      begun = begun || (label.text.startsWith("L") && label.text != type && label.text.endsWith(QChar(0x2026))) ||
              label.text == type;
    EXPECT_TRUE(begun) << type.toStdString();
  }
  // Nine federates and the two forwarders: shortage of room may cut or move a label but not drop
  // it.
  EXPECT_EQ(map.drawnLabels().size(), 11u);

  // The selection keeps its whole label; the others give way.
  map.forceFederateSelection(5, "Crowd");
  // Only the selection has changed and the layout still rests, so a single repaint is enough.
  map.updateGL();
  EXPECT_EQ(overlaps(), "");
  EXPECT_TRUE(shown("LongFederateType5"));
  auto result = QorTest::compareImageWithReference(map.grabFrameBuffer(), "networkMapLabels", 0.05);
  EXPECT_TRUE(result.same) << result.why;

  // Closer, the ring spreads over the window: more labels whole, still apart.
  map.forceClearSelection();
  // At height 2 the plane is 7 units away instead of the 11 at height 6, so a unit covers about 52
  // pixels rather than 33 while the label texts stay the same.
  map.camera()->focusCamera(0.0f, 0.0f, 2.0f);
  map.camera()->update(5.0f);
  map.updateGL();
  EXPECT_EQ(overlaps(), "");
  // Asks for more whole labels than before, not for all nine.
  EXPECT_GT(whole(), wholeFar);
}

}  // namespace

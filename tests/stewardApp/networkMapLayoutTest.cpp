// The network map's layout: ring places with their exact coordinates, the node lists and look-ups, the glide of
// nodes and camera, and the camera's wheel and drag steps.

#include <gtest/gtest.h>

#include <QMatrix4x4>
#include <QVector3D>
#include <cmath>
#include <string>

#include "networkMapCamera.h"
#include "networkMapCentralNode.h"

namespace {

// Passed as the radius of every node made below. The expected ring distances are multiples of it:
// ring k lies 2k from the origin, so ring 2 is at 4.
constexpr float theRadius = 2.0f;

// A centre of count federate-list nodes (handles 1..count in federation "F") laid out once.
void fillFederates(DtNetworkMapCentralNode& centre, int count) {
  for (int h = 1; h <= count; ++h) {
    std::string name = "fed" + std::to_string(h);
    centre.addNode(h, "F", "proc", "type", name.c_str(), theRadius);
  }
  centre.updateFederatePositions();
}

// Distance from the origin, where the central node lies, so it gives the radius of the ring a node
// was put on.
float distance(DtNetworkMapNode::_vec2 p) { return std::hypot(p.x, p.y); }

struct PlaceCase {
  int count;
  unsigned index;
  float x, y;
};

TEST(NetworkMapLayout, FederatesSitOnRingsClockwiseFromTheTop) {
  // The values follow r * sin(a) and r * cos(a) with a = 3.14 * (2k + 1) / n for the k-th of n
  // nodes on a ring. With 10 nodes, index 1 is the first of 9 on ring 1: a = 0.349, giving (0.684,
  // 1.880). A ring's only node gets a = 3.14.
  PlaceCase const cases[] = {
      {1, 0, 0.0f, 0.0f},      {2, 1, 0.003f, -2.0f},  {10, 1, 0.684f, 1.880f},
      {11, 10, 0.006f, -4.0f}, {12, 10, 4.0f, 0.003f}, {12, 11, -4.0f, -0.010f},
  };
  for (PlaceCase const& c : cases) {
    DtNetworkMapCentralNode centre;
    fillFederates(centre, c.count);
    DtNetworkMapNode::_vec2 d = centre.getNode(c.index)->getDestination();
    // The tolerance is tight enough to hold the layout to 3.14: with a full pi the lone node of
    // ring 1 would have x = 0, which is 0.003 off and fails.
    EXPECT_NEAR(d.x, c.x, 0.002) << c.count << " nodes, node " << c.index;
    EXPECT_NEAR(d.y, c.y, 0.002) << c.count << " nodes, node " << c.index;
  }
}

TEST(NetworkMapLayout, RingsHoldTheirShareAndLeaveTheRingRadius) {
  // The ring radius is the outermost used ring's distance plus 1: 0 + 1 for a single node, 2 + 1
  // up to 10 nodes, 4 + 1 up to 25, 6 + 1 up to 46. An empty centre reports 2. Lines and text stop
  // as soon as a second ring is begun, at 11 nodes.
  struct Case {
    int count;
    float ringRadius;
    bool linesAndText;
  } const cases[] = {{0, 2.0f, true},   {1, 1.0f, true},   {2, 3.0f, true},   {10, 3.0f, true}, {11, 5.0f, false},
                     {25, 5.0f, false}, {26, 7.0f, false}, {46, 7.0f, false}, {47, 9.0f, false}};
  for (auto const& c : cases) {
    DtNetworkMapCentralNode centre;
    fillFederates(centre, c.count);
    EXPECT_FLOAT_EQ(centre.getRingRadius(), c.ringRadius) << c.count << " nodes";
    EXPECT_EQ(centre.drawLines(), c.linesAndText) << c.count << " nodes";
    EXPECT_EQ(centre.drawText(), c.linesAndText) << c.count << " nodes";
  }
  // Ring k (radius 2k) takes trunc(3.14 (2k + 1)) nodes: 9, 15, 21, 28.
  DtNetworkMapCentralNode centre;
  // 77 nodes fill the centre and rings 1 to 4 exactly, which leaves 3 for ring 5. The truncation
  // matters: 3.14 * 7 is 21.98, yet ring 3 holds 21.
  fillFederates(centre, 1 + 9 + 15 + 21 + 28 + 3);
  int const capacity[] = {1, 9, 15, 21, 28, 3};
  unsigned index = 0;
  for (int ring = 0; ring < 6; ++ring) {
    // The index runs on across the rings, so a ring that took one node too many or too few shows
    // up as a wrong distance at its border.
    for (int k = 0; k < capacity[ring]; ++k, ++index) {
      EXPECT_NEAR(distance(centre.getNode(index)->getDestination()), 2.0f * ring, 0.001) << "node " << index;
    }
  }
  // The three left over spread over the whole last ring.
  EXPECT_NEAR(centre.getNode(index - 3)->getDestination().x, 10.0f * std::sin(3.14f / 3.0f), 0.002);
}

TEST(NetworkMapLayout, PeerForwardersSitOnMirroredRingsSpacedByTheFederateRings) {
  DtNetworkMapCentralNode centre;
  // The central forwarder goes in before the federates, so it takes index 0 of both lists and
  // counts as a node when the federate rings are filled.
  centre.setCentralForwarderNode("hub", 5000, "hubrelay", -2, theRadius);
  fillFederates(centre, 11);  // with the centre, 12 nodes: ring radius 5
  for (int p = 0; p < 3; ++p) {
    std::string host = "peer" + std::to_string(p);
    centre.addForwarderNode(-3, host.c_str(), 6000 + p, theRadius)->setIsPeerForwarder();
  }
  // Must follow the federate layout, because the forwarder rings are spaced by its ring radius:
  // 1.25 * 5 = 6.25 for the first one here.
  centre.updateForwarderPositions();
  ASSERT_EQ(centre.getFwdSize(), 4u);
  // The angles are those of the federate rings, but y has the opposite sign. The first of three
  // peers has a = 3.14 / 3, so x = 6.25 * 0.866 = 5.41 and y = -6.25 * 0.5 = -3.13.
  struct {
    float x, y;
  } const expected[] = {{0.0f, 0.0f}, {5.41f, -3.13f}, {0.01f, 6.25f}, {-5.42f, -3.11f}};
  for (unsigned k = 0; k < 4; ++k) {
    DtNetworkMapNode::_vec2 d = centre.getForwarderNode(k)->getDestination();
    EXPECT_NEAR(d.x, expected[k].x, 0.01) << "forwarder " << k;
    EXPECT_NEAR(d.y, expected[k].y, 0.01) << "forwarder " << k;
  }

  // With ring radius 3 the first forwarder ring (radius 3.75) holds 25, the next (7.5) begins with the 26th peer.
  DtNetworkMapCentralNode small;
  small.setCentralForwarderNode("hub", 5000, "hubrelay", -2, theRadius);
  fillFederates(small, 2);
  // One host name serves for all 26 because the port is part of a forwarder's identity. Index 0 is
  // the hub, so the peers take indices 1 to 26.
  for (int p = 0; p < 26; ++p) small.addForwarderNode(-3, "peer", 7000 + p, theRadius);
  small.updateForwarderPositions();
  EXPECT_NEAR(distance(small.getForwarderNode(25)->getDestination()), 3.75f, 0.001);
  EXPECT_NEAR(distance(small.getForwarderNode(26)->getDestination()), 7.5f, 0.001);
}

TEST(NetworkMapLayout, LightweightCentreNeverDrawsLines) {
  DtNetworkMapCentralNode centre;
  centre.setCentraLightweightlNode("light", "Lightweight", -4, theRadius);
  fillFederates(centre, 3);
  // Four nodes are few enough for lines by count alone, so it is the lightweight centre that turns
  // them off, while the text stays.
  EXPECT_FALSE(centre.drawLines());
  EXPECT_TRUE(centre.drawText());
  EXPECT_TRUE(centre.isLightweight());
  EXPECT_FALSE(centre.hasCentralForwarder());
  EXPECT_TRUE(centre.getNode(0)->IsLightweightCenter());
}

TEST(NetworkMapLists, AddingAKnownFederateKeepsItsNodeAndNames) {
  DtNetworkMapCentralNode centre;
  DtNetworkMapNode* first = centre.addNode(7, "F", "procA", "typeA", "nameA", theRadius);
  // Clearing the mark first makes sure that the touch seen below comes from the second addNode
  // call and not from the creation of the node.
  first->clearTouched();
  DtNetworkMapNode* again = centre.addNode(7, "F", "procB", "typeB", "nameB", theRadius);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->isTouched());
  EXPECT_EQ(again->getFederateName(), QORRti::DtString("nameA"));
  // The same handle in another federation is another federate.
  EXPECT_NE(centre.addNode(7, "G", "procA", "typeA", "nameA", theRadius), first);
  EXPECT_EQ(centre.getSize(), 2u);
}

TEST(NetworkMapLists, RemovingAndFindingNodes) {
  DtNetworkMapCentralNode centre;
  centre.addExecNode(0, "dorazad", theRadius);
  centre.addNode(0, "F", "p", "t", "zero", theRadius);
  centre.addNode(3, "F", "p", "t", "three", theRadius);
  centre.addNode(4, "F", "p", "t", "four", theRadius);
  EXPECT_TRUE(centre.hasDorAzad());
  // Handle 0 finds nothing by look-up although a federate was added with it, at index 1. The
  // dorazad holds index 0, so handles 3 and 4 are at 2 and 3.
  EXPECT_EQ(centre.getNodeByFederateHandle(0, "F"), nullptr);
  EXPECT_EQ(centre.getNodeByFederateHandle(3, "F"), centre.getNode(2));
  EXPECT_EQ(centre.getNodeByFederateName("four", "F"), centre.getNode(3));
  EXPECT_EQ(centre.getNodeByFederateName("", "F"), nullptr);
  EXPECT_EQ(centre.getNodeByFederateName("four", "G"), nullptr);

  // Handle and federation must both match. A miss returns -1 and leaves the list alone, while a
  // hit returns the index the node had.
  EXPECT_EQ(centre.removeNode(9, "F"), -1);
  EXPECT_EQ(centre.removeNode(3, "G"), -1);
  EXPECT_EQ(centre.getSize(), 4u);
  // Order is kept: the later node takes the lower index.
  EXPECT_EQ(centre.removeNode(3, "F"), 2);
  EXPECT_EQ(centre.getNode(2)->getFederateName(), QORRti::DtString("four"));
  EXPECT_EQ(centre.getNode(3), nullptr);
  // The dorazad node has an empty federation name and the fixed id.
  EXPECT_EQ(centre.removeNode(0, ""), 0);
  EXPECT_FALSE(centre.hasDorAzad());
}

TEST(NetworkMapLists, ForwarderListKeepsTheCentralCopyFirst) {
  DtNetworkMapCentralNode centre;
  centre.setCentralForwarderNode("hubhost", 5000, "hubrelay", -2, theRadius);
  EXPECT_TRUE(centre.hasCentralForwarder());
  EXPECT_TRUE(centre.getNode(0)->IsCentralForwarder());
  EXPECT_EQ(centre.getNode(0)->getProcessName(), QORRti::DtString("hubrelay"));
  EXPECT_EQ(centre.getForwarderNode(0)->getHostPort(), QORRti::DtString("hubhost:5000"));
  for (int p = 0; p < 3; ++p) centre.addForwarderNode(-3, "peer", 6000 + p, theRadius)->setIsPeerForwarder();

  EXPECT_EQ(centre.getForwarderNodeByName("hubhost", 5000), centre.getForwarderNode(0));
  EXPECT_EQ(centre.getForwarderNodeByName("peer", 6002), centre.getForwarderNode(3));
  EXPECT_EQ(centre.getForwarderNodeByName("peer", 6009), nullptr);
  EXPECT_EQ(centre.getForwarderNodeByName("", 0), nullptr);

  // The central forwarder cannot be removed by its host and port: all 4 entries stay.
  centre.removeForwarderNode("hubhost", 5000);
  EXPECT_EQ(centre.getFwdSize(), 4u);
  // Unlike the node list, this list does not keep its order. The last entry fills the gap, so
  // 6000, 6001, 6002 become 6002, 6001, and an index held across a removal may name another
  // forwarder.
  centre.removeForwarderNode("peer", 6000);
  ASSERT_EQ(centre.getFwdSize(), 3u);
  EXPECT_EQ(centre.getForwarderNode(1)->getPort(), 6002);
  EXPECT_EQ(centre.getForwarderNode(2)->getPort(), 6001);

  // Both lists and the central name are emptied, but the port keeps its old value.
  centre.clearList();
  EXPECT_EQ(centre.getSize(), 0u);
  EXPECT_EQ(centre.getFwdSize(), 0u);
  EXPECT_TRUE(centre.getCentralNodeName().isEmpty());
  EXPECT_EQ(centre.getPort(), 5000);
}

TEST(NetworkMapMotion, NodesGlideAndSnapOnlyOnLongSteps) {
  DtNetworkMapNode node(1, "F", "p", "t", "n", theRadius);
  node.setDestination({10.0f, 0.0f});
  // A step covers 1.25 * seconds of the way left: 10 * 1.25 / 60 = 0.208.
  node.update(1.0f / 60.0f);
  EXPECT_NEAR(node.getPosition().x, 0.208, 0.001);
  EXPECT_FLOAT_EQ(node.getPosition().y, 0.0f);
  // On a horizontal line y is already there, so the node counts as still though x is far off.
  EXPECT_FALSE(node.isMoving());

  DtNetworkMapNode diagonal(2, "F", "p", "t", "n", theRadius);
  diagonal.setDestination({3.0f, -4.0f});
  diagonal.update(0.1f);
  EXPECT_TRUE(diagonal.isMoving());
  diagonal.update(1.0f);  // a step longer than the way left ends on the destination
  EXPECT_FLOAT_EQ(diagonal.getPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(diagonal.getPosition().y, -4.0f);
  EXPECT_FALSE(diagonal.isMoving());
}

TEST(NetworkMapMotion, UntouchedFederatesShutDownThenGoAfterTheRemovalTime) {
  DtNetworkMapCentralNode centre;
  centre.addExecNode(-1, "dorazad", theRadius);
  centre.addNode(1, "F", "p", "t", "stays", theRadius);
  centre.addNode(2, "F", "p", "t", "goes", theRadius);
  // Marks are cleared and then only federate 1 is added again, so the search finds federate 2
  // untouched. That first search only marks it as disconnected.
  centre.clearTouchedNodes();
  centre.addNode(1, "F", "p", "t", "stays", theRadius);
  centre.searchForDeadNodes();
  ASSERT_EQ(centre.getSize(), 3u);
  EXPECT_TRUE(centre.getNode(2)->isDisconnected());
  EXPECT_FALSE(centre.getNode(1)->isDisconnected());
  // Four seconds are not enough for removal and the fifth is. The time passes through update, and
  // the node goes only in a later search.
  for (int tick = 0; tick < 4; ++tick) centre.update(1.0f);
  centre.searchForDeadNodes();
  EXPECT_EQ(centre.getSize(), 3u) << "removed before its time";
  centre.update(1.0f);
  centre.searchForDeadNodes();
  ASSERT_EQ(centre.getSize(), 2u);
  EXPECT_TRUE(centre.getNode(0)->IsExec()) << "the dorazad is never swept";
  EXPECT_EQ(centre.getNode(1)->getFederateName(), QORRti::DtString("stays"));
}

TEST(NetworkMapCamera, WheelMovesTheFocusHeightByWholeSteps) {
  // A wheel step is 120 units, and a positive delta lowers the camera by 1. Parts of a step are
  // dropped, so 100 does nothing, and the height never falls below 1: 1.5 - 2 ends at 1.
  struct {
    float from;
    int delta;
    float to;
  } const cases[] = {{6.0f, 120, 5.0f},  {6.0f, -120, 7.0f}, {6.0f, 100, 6.0f},
                     {6.0f, -360, 9.0f}, {1.5f, 240, 1.0f},  {1.0f, 120, 1.0f}};
  for (auto const& c : cases) {
    DtNetworkMapCamera camera;
    camera.focusCamera(2.0f, 3.0f, c.from);
    camera.zoomBy(c.delta);
    // No update has run, so getDistance reports the height being aimed for, not the one reached so
    // far.
    EXPECT_FLOAT_EQ(camera.getDistance(), c.to) << "from " << c.from << " by " << c.delta;
    EXPECT_FLOAT_EQ(camera.focus()[0], 2.0f);
    EXPECT_FLOAT_EQ(camera.focus()[1], 3.0f);
  }
}

TEST(NetworkMapCamera, GlidesToItsFocusAndLooksStraightDown) {
  DtNetworkMapCamera camera;
  EXPECT_FLOAT_EQ(camera.getDistance(), DtNetworkMapCamera::theDefaultZPos);
  camera.update(1.0f / 60.0f);
  EXPECT_NEAR(camera.position()[2], 6.0 * 1.25 / 60.0, 1e-5);
  // 1.25 * 2 is more than the whole way, so the step ends exactly on the focus instead of passing
  // it.
  camera.update(2.0f);
  EXPECT_FLOAT_EQ(camera.position()[2], 6.0f);

  camera.focusCamera(1.0f, -2.0f, 6.0f);
  camera.update(5.0f);
  // In view space the camera looks along negative z, so the point straight below it lands on the
  // axis at minus its height.
  QVector3D onAxis = camera.viewMatrix().map(QVector3D(1.0f, -2.0f, 0.0f));
  EXPECT_NEAR(onAxis.x(), 0.0f, 1e-5);
  EXPECT_NEAR(onAxis.y(), 0.0f, 1e-5);
  EXPECT_NEAR(onAxis.z(), -6.0f, 1e-5);
  QVector3D right = camera.viewMatrix().map(QVector3D(2.0f, -2.0f, 0.0f));
  EXPECT_NEAR(right.x(), 1.0f, 1e-5) << "x must stay to the right";
}

TEST(NetworkMapCamera, DraggingMovesTheFocusWithThePointerScaledByHeight) {
  DtNetworkMapCamera camera;
  camera.focusCamera(0.0f, 0.0f, 50.0f);
  camera.update(0.1f);
  // Sets the point the drag is measured from: panBy(110, 95) then means 10 in x and -5 in y, which
  // moves the focus to (-3, -1.5).
  camera.updateMouse(100, 100);
  camera.panBy(110, 95);  // 10 right, 5 up on screen
  float s = 0.5f;
  EXPECT_NEAR(camera.focus()[0], 0.1f * -(s * 6.0f * 10.0f), 1e-5);
  EXPECT_NEAR(camera.focus()[1], 0.1f * (6.0f * -5.0f * s), 1e-5);
  EXPECT_FLOAT_EQ(camera.getDistance(), 50.0f);
  float x = 0, y = 0;
  camera.getCurrMousePos(x, y);
  EXPECT_FLOAT_EQ(x, 110.0f);
  EXPECT_FLOAT_EQ(y, 95.0f);
}

}  // namespace

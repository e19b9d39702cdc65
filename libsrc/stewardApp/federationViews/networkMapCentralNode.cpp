/*
 * Holds the nodes of one connection in two lists, finds them by identity and gives each a slot on
 * concentric rings. A centre goes to the front of its list, so index 0 is the middle of the
 * layout; the central forwarder has a second copy at the front of the forwarder list. The layout
 * sets destinations and update makes the nodes glide there. Dead federates go in a cycle:
 * clearTouchedNodes, addNode for those still present, then searchForDeadNodes, with update running
 * the removal timers between sweeps.
 */
#include "networkMapCentralNode.h"

#include <cmath>

using QORRti::DtString;

DtNetworkMapCentralNode::~DtNetworkMapCentralNode() { shutdown(); }

DtNetworkMapNode* DtNetworkMapCentralNode::searchNodes(int id, DtString const& federationName) const {
  for (auto const& node : myNodes) {
    if (node->getFederateId() == id && node->getFederationName() == federationName) return node.get();
  }
  return nullptr;
}

DtNetworkMapNode* DtNetworkMapCentralNode::addNode(int handle, DtString const& federationName,
                                                   DtString const& processName, DtString const& federateType,
                                                   DtString const& federateName, float radius) {
  if (DtNetworkMapNode* existing = searchNodes(handle, federationName)) {
    // Despite its name this sets the touched flag, which keeps the federate out of the next
    // searchForDeadNodes.
    existing->resetTouched();
    return existing;
  }
  myNodes.push_back(
      std::make_unique<DtNetworkMapNode>(handle, federationName, processName, federateType, federateName, radius));
  return myNodes.back().get();
}

DtNetworkMapNode* DtNetworkMapCentralNode::addExecNode(int id, DtString const& name, float radius) {
  myNodes.push_back(std::make_unique<DtNetworkMapNode>(id, name, radius));
  myNodes.back()->setIsExec();
  myHasExec = true;
  return myNodes.back().get();
}

DtNetworkMapNode* DtNetworkMapCentralNode::addForwarderNode(int id, DtString const& name, int port, float radius) {
  myForwarderNodes.push_back(std::make_unique<DtNetworkMapNode>(id, name, port, radius));
  return myForwarderNodes.back().get();
}

void DtNetworkMapCentralNode::setCentralForwarderNode(DtString const& name, int port, DtString const& processName,
                                                      int id, float radius) {
  auto centre = std::make_unique<DtNetworkMapNode>(id, processName, port, radius);
  centre->setIsCentralForwarder();
  // The front place matters: hasCentralForwarder looks at the first node alone. The indexes of the
  // nodes already there go up by one.
  myNodes.insert(myNodes.begin(), std::move(centre));
  myCentralNodeName = name;
  myCentralNodePort = port;
  myIsLightweight = false;
  // This copy carries the network name and port, while the one in myNodes carries processName, so
  // that look-ups by address find it here.
  myForwarderNodes.insert(myForwarderNodes.begin(), std::make_unique<DtNetworkMapNode>(id, name, port, radius));
}

void DtNetworkMapCentralNode::setCentraLightweightlNode(DtString const& name, DtString const& processName, int id,
                                                        float radius) {
  auto centre = std::make_unique<DtNetworkMapNode>(id, processName, radius);
  centre->setIsLightweightCenter();
  myNodes.insert(myNodes.begin(), std::move(centre));
  myCentralNodeName = name;
  myIsLightweight = true;
}

int DtNetworkMapCentralNode::removeNode(unsigned handle, DtString const& federationName) {
  for (std::size_t i = 0; i < myNodes.size(); ++i) {
    DtNetworkMapNode& node = *myNodes[i];
    if (static_cast<unsigned>(node.getFederateId()) != handle || !(node.getFederationName() == federationName)) {
      continue;
    }
    if (node.IsExec()) myHasExec = false;
    myNodes.erase(myNodes.begin() + static_cast<long>(i));
    // The index lets a caller correct one it holds: after removing 3, the node that was 5 is 4.
    return static_cast<int>(i);
  }
  return -1;
}

void DtNetworkMapCentralNode::removeForwarderNode(DtString const& name, int port) {
  for (std::size_t i = 1; i < myForwarderNodes.size(); ++i) {
    DtNetworkMapNode& node = *myForwarderNodes[i];
    if (!(node.getProcessName() == name) || node.getPort() != port) continue;
    // Filling the gap from the back changes the index of one node, the former last. If that is the
    // node to remove, it moves onto itself and is popped.
    myForwarderNodes[i] = std::move(myForwarderNodes.back());
    myForwarderNodes.pop_back();
    return;
  }
}

DtNetworkMapNode* DtNetworkMapCentralNode::getNode(unsigned i) const {
  return i < myNodes.size() ? myNodes[i].get() : nullptr;
}

DtNetworkMapNode* DtNetworkMapCentralNode::getForwarderNode(unsigned i) const {
  return i < myForwarderNodes.size() ? myForwarderNodes[i].get() : nullptr;
}

DtNetworkMapNode* DtNetworkMapCentralNode::getNodeByFederateHandle(unsigned handle,
                                                                   DtString const& federationName) const {
  if (handle == 0) return nullptr;
  return searchNodes(static_cast<int>(handle), federationName);
}

DtNetworkMapNode* DtNetworkMapCentralNode::getNodeByFederateName(DtString const& federateName,
                                                                 DtString const& federationName) const {
  if (federateName.isEmpty()) return nullptr;
  for (auto const& node : myNodes) {
    if (node->getFederateName() == federateName && node->getFederationName() == federationName) return node.get();
  }
  return nullptr;
}

DtNetworkMapNode* DtNetworkMapCentralNode::getForwarderNodeByName(DtString const& name, int port) const {
  if (name.isEmpty()) return nullptr;
  if (!myForwarderNodes.empty() && name == myCentralNodeName && port == myCentralNodePort) {
    return myForwarderNodes.front().get();
  }
  for (auto const& node : myForwarderNodes) {
    if (node->getProcessName() == name && node->getPort() == port) return node.get();
  }
  return nullptr;
}

bool DtNetworkMapCentralNode::hasCentralForwarder() const {
  if (myIsLightweight) return false;
  return !myNodes.empty() && myNodes.front()->IsCentralForwarder();
}

void DtNetworkMapCentralNode::clearList() {
  myNodes.clear();
  myForwarderNodes.clear();
  myIsLightweight = false;
  myHasExec = false;
  // With the name gone, a later check against the same central name sees a difference and builds
  // the centre again.
  myCentralNodeName = DtString();
}

void DtNetworkMapCentralNode::shutdown() {
  // The owner may call this before destroying the object, whose destructor calls it again; the
  // flag makes the second call do nothing.
  if (myShutDown) return;
  clearList();
  myShutDown = true;
}

void DtNetworkMapCentralNode::update(float dt) {
  for (auto& node : myNodes) node->update(dt);
  for (auto& node : myForwarderNodes) node->update(dt);
}

DtNetworkMapNode::_vec2 DtNetworkMapCentralNode::calcFederateDestination(int n, int i) {
  float f = 1.0f / static_cast<float>(n);
  // The half slot centres a node in its share of the circle: for n = 4 and i = 0, t is 0.125 and
  // the direction about (0.71, 0.71).
  float t = static_cast<float>(i) * f + f * 0.5f;
  float a = 2.0f * (3.14f * t);
  DtNetworkMapNode::_vec2 direction;
  direction.x = std::sin(a);
  direction.y = std::cos(a);
  return direction;
}

// Fills rings from the inside out. Federates: one node in the centre, up to 9 at radius 2 (3.14 *
// 3), up to 15 at radius 4, and so on. Forwarders: rings a quarter wider apart than myRingRadius;
// with 3 they lie at 3.75 and 7.5 and hold 25 and 43. The mirrored y puts a lone forwarder above
// the centre, where a lone federate lies below it.
void DtNetworkMapCentralNode::updatePositions(NodeList& list, bool forwarders) {
  int n = 1;
  int i = 0;
  int j = 0;
  int r = 1;
  float radius = 0.0f;
  long remaining = static_cast<long>(list.size());
  float const mirror = forwarders ? -1.0f : 1.0f;
  double const slotsPerUnit = forwarders ? 6.28 : 3.14;
  if (!forwarders) {
    myDrawLines = true;
    myDrawText = true;
  }
  for (auto& node : list) {
    DtNetworkMapNode::_vec2 direction = calcFederateDestination(n, i);
    DtNetworkMapNode::_vec2 destination;
    destination.x = direction.x * radius;
    destination.y = mirror * radius * direction.y;
    node->setDestination(destination);
    --remaining;
    ++i;
    if (i == n) {
      if (!forwarders) {
        myRingRadius = static_cast<float>(r);
        r += 2;
        radius += 2.0f;
      } else {
        float const s = myRingRadius;
        r = static_cast<int>(static_cast<float>(r) + s + s / 4.0f);
        radius += s + s / 4.0f;
      }
      ++j;
      n = static_cast<int>(slotsPerUnit * r);
      if (n < 1) n = 1;
      // The last ring spreads over the nodes that are left, not over its full slots. With none
      // left n becomes 0, but the loop ends before calcFederateDestination would divide by it.
      if (remaining < n) n = static_cast<int>(remaining);
      i = 0;
    }
    // j counts finished rings, the centre included, and a part-filled last ring finishes too: 10
    // nodes give j = 2 and keep the lines, the 11th gives 3 and turns lines and text off.
    if ((!forwarders && j > 2) || myIsLightweight) myDrawLines = false;
    if (!forwarders && j > 2) myDrawText = false;
  }
}

void DtNetworkMapCentralNode::clearTouchedNodes() {
  for (auto& node : myNodes) node->clearTouched();
}

void DtNetworkMapCentralNode::searchForDeadNodes() {
  for (std::size_t k = 0; k < myNodes.size(); ++k) {
    DtNetworkMapNode& node = *myNodes[k];
    if (node.IsExec() || node.IsCentralForwarder() || node.IsLightweightCenter() || node.isTouched()) continue;
    // The first sweep that finds a node untouched starts its timer and marks it disconnected; a
    // later sweep removes it once update has added up theRemovalTime.
    if (node.shouldBeDelete()) {
      // The node that moves into this index is looked at in the next sweep.
      removeNode(static_cast<unsigned>(node.getFederateId()), node.getFederationName());
    } else {
      node.startShutdown();
      node.showDisconnect();
    }
  }
}

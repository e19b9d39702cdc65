/*
 * Keeps one map node's identity, kind and status marker, and moves it towards its destination by a
 * share of the remaining way per update. Removal takes two steps: once startShutdown is called,
 * update counts the time and raises a flag, and the owner of the node does the deleting.
 */
#include "networkMapNode.h"

#include <cmath>
#include <string>

using QORRti::DtString;

DtNetworkMapNode::DtNetworkMapNode() = default;

DtNetworkMapNode::DtNetworkMapNode(int id, DtString const& federationName, DtString const& processName,
                                   DtString const& federateType, DtString const& federateName, float radius)
    : myFederateId(id),
      myRadius(radius),
      myFederationName(federationName),
      myProcessName(processName),
      myFederateType(federateType),
      myFederateName(federateName) {}

DtNetworkMapNode::DtNetworkMapNode(int id, DtString const& name, int port, float radius)
    : myFederateId(id), myRadius(radius), myProcessName(name), myPort(port) {}

DtNetworkMapNode::DtNetworkMapNode(int id, DtString const& name, float radius)
    : myFederateId(id), myIsPeerForwarder(true), myRadius(radius), myProcessName(name) {}

void DtNetworkMapNode::setKind(bool exec, bool centralForwarder, bool peerForwarder, bool lightweightCenter) {
  // Writing the four flags together ends the former kind, so a node is of one kind at most; with
  // none set it is an ordinary federate.
  myIsExec = exec;
  myIsCentralForwarder = centralForwarder;
  myIsPeerForwarder = peerForwarder;
  myIsLightweightCenter = lightweightCenter;
}

bool DtNetworkMapNode::isMoving() const {
  // The tolerance is needed because the glide gets ever slower near the destination and may stop
  // short of it.
  return std::fabs(static_cast<double>(myPosition.x) - myDestination.x) > 0.008 &&
         std::fabs(static_cast<double>(myPosition.y) - myDestination.y) > 0.008;
}

void DtNetworkMapNode::update(float dt) {
  if (myShuttingDown) {
    myShouldBeDeleted = false;
    myRemovalTimer += dt;
    if (myRemovalTimer >= theRemovalTime) myShouldBeDeleted = true;
  } else {
    myRemovalTimer = 0.0f;
    myShouldBeDeleted = false;
  }
  if (myPosition.x == myDestination.x && myPosition.y == myDestination.y) return;
  myOffset.x = myDestination.x - myPosition.x;
  myOffset.y = myDestination.y - myPosition.y;
  _vec2 step;
  // At dt 1/60 the share is about 2 percent: an offset of 2 gives a step of about 0.042.
  step.x = static_cast<float>(1.25 * dt * myOffset.x);
  step.y = static_cast<float>(1.25 * dt * myOffset.y);
  // A long time step must not carry the node past its destination.
  if (std::hypot(step.x, step.y) > std::hypot(myOffset.x, myOffset.y)) step = myOffset;
  myPosition.x += step.x;
  myPosition.y += step.y;
}

DtString DtNetworkMapNode::getHostPort() const {
  std::string text = myProcessName.c_str();
  text += ":" + std::to_string(myPort);
  return DtString(text.c_str());
}

#pragma once

// The model behind the network map: the centre of one connection with its federate and forwarder node lists,
// the ring layout that gives every node its destination, and the look-ups by handle and by name. List indexes are
// the map's pick names, so an index shifts when an earlier node goes.

#include <memory>
#include <vector>

#include "networkMapNode.h"

class DtNetworkMapCentralNode {
 public:
  DtNetworkMapCentralNode() = default;
  DtNetworkMapCentralNode(DtNetworkMapCentralNode const&) = delete;
  DtNetworkMapCentralNode& operator=(DtNetworkMapCentralNode const&) = delete;
  virtual ~DtNetworkMapCentralNode();

  // The existing node (touched, names kept) when this federate is already there.
  DtNetworkMapNode* addNode(int handle, QORRti::DtString const& federationName, QORRti::DtString const& processName,
                            QORRti::DtString const& federateType, QORRti::DtString const& federateName, float radius);
  DtNetworkMapNode* addExecNode(int id, QORRti::DtString const& name, float radius);
  // The caller sets the node's kind.
  DtNetworkMapNode* addForwarderNode(int id, QORRti::DtString const& name, int port, float radius);
  void setCentralForwarderNode(QORRti::DtString const& name, int port, QORRti::DtString const& processName, int id,
                               float radius);
  void setCentraLightweightlNode(QORRti::DtString const& name, QORRti::DtString const& processName, int id,
                                 float radius);
  // The former index of the node, or -1.
  int removeNode(unsigned handle, QORRti::DtString const& federationName);
  // Never the central forwarder's own copy at position 0; the last node takes the removed one's place.
  void removeForwarderNode(QORRti::DtString const& name, int port);

  DtNetworkMapNode* getNode(unsigned i) const;
  DtNetworkMapNode* getForwarderNode(unsigned i) const;
  unsigned getSize() const { return static_cast<unsigned>(myNodes.size()); }
  unsigned getFwdSize() const { return static_cast<unsigned>(myForwarderNodes.size()); }
  DtNetworkMapNode* getNodeByFederateHandle(unsigned handle, QORRti::DtString const& federationName) const;
  DtNetworkMapNode* getNodeByFederateName(QORRti::DtString const& federateName,
                                          QORRti::DtString const& federationName) const;
  DtNetworkMapNode* getForwarderNodeByName(QORRti::DtString const& name, int port) const;

  bool hasCentralForwarder() const;
  bool hasDorAzad() const { return myHasExec; }
  bool isLightweight() const { return myIsLightweight; }
  void setIsLightweight(bool value) { myIsLightweight = value; }
  bool drawLines() const { return myDrawLines; }
  bool drawText() const { return myDrawText; }
  QORRti::DtString getCentralNodeName() const { return myCentralNodeName; }
  void setCentralNodeName(QORRti::DtString const& name) { myCentralNodeName = name; }
  int getPort() const { return myCentralNodePort; }
  void setCentralNodePort(int port) { myCentralNodePort = port; }
  float getRingRadius() const { return myRingRadius; }

  void clearList();
  void shutdown();
  void update(float dt);
  // The federate pass first: the forwarder rings are spaced by the ring radius it leaves.
  void updateFederatePositions() { updatePositions(myNodes, false); }
  void updateForwarderPositions() { updatePositions(myForwarderNodes, true); }
  // The unit direction of slot i on a ring of n slots, clockwise from just right of the top.
  static DtNetworkMapNode::_vec2 calcFederateDestination(int n, int i);

  void clearTouchedNodes();
  void searchForDeadNodes();

 private:
  using NodeList = std::vector<std::unique_ptr<DtNetworkMapNode>>;
  void updatePositions(NodeList& list, bool forwarders);
  DtNetworkMapNode* searchNodes(int id, QORRti::DtString const& federationName) const;

  bool myHasExec = false;
  bool myIsLightweight = false;
  bool myDrawLines = true;
  bool myDrawText = true;
  bool myShutDown = false;
  float myRingRadius = 2.0f;
  QORRti::DtString myCentralNodeName;
  int myCentralNodePort = 0;
  NodeList myNodes;
  NodeList myForwarderNodes;
};

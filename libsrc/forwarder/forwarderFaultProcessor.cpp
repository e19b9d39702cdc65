/*
 * Hooks the dorazad connection filter into the node's outgoing chain and listens for lost and new
 * links on both forwarder ports. The static callbacks get the object through their data pointer
 * and hand the event to a member function. Events are judged by the upstream addresses the filter
 * holds: a lost upstream link is logged as fatal, another lost link becomes a message, and a new
 * link may be given the dorazad connection. The node must have its ports before this object is
 * made and keep them until it is destroyed.
 */
#include "forwarderFaultProcessor.h"

#include <QOR/rtisupport/hostInterfaces.h>

#include <algorithm>

// The filter gets its parent and its callback before it is registered, since from then on the
// node's chain may call it.
DtForwarderFaultProcessor::DtForwarderFaultProcessor(DtForwarderNode* node) : myNode(node) {
  myFilter.setParent(this);
  myFilter.setDestinationProcCallback(&DtForwarderFaultProcessor::processExecConnectDestinations);
  myNode->registerOutPortProcessor(&myFilter);
  myNode->outPort()->addConnectionLostCb(&lostCb, this);
  myNode->inPort()->addConnectionLostCb(&lostCb, this);
  myNode->outPort()->addConnectionEstablishedCb(&newCb, this);
  myNode->inPort()->addConnectionEstablishedCb(&newCb, this);
}

// Runs while the ports still exist: the node's destructor resets this object before it destroys
// them. The chain holds a bare pointer to myFilter, which would dangle if it stayed registered.
DtForwarderFaultProcessor::~DtForwarderFaultProcessor() {
  if (myNode != nullptr) {
    myNode->outPort()->removeConnectionLostCb(&lostCb, this);
    myNode->inPort()->removeConnectionLostCb(&lostCb, this);
    myNode->outPort()->removeConnectionEstablishedCb(&newCb, this);
    myNode->inPort()->removeConnectionEstablishedCb(&newCb, this);
    myNode->unregisterOutPortProcessor(&myFilter);
  }
}

int DtForwarderFaultProcessor::lostCb(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                      DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<DtForwarderFaultProcessor*>(self)->lostConnection(name, host, id, a);
}

int DtForwarderFaultProcessor::newCb(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                     DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<DtForwarderFaultProcessor*>(self)->newConnection(name, host, id, a);
}

bool DtForwarderFaultProcessor::processExecConnectDestinations(DtAddrPort const& source,
                                                               std::vector<DtAddrPort>& destinations) {
  // A message that came from a member of this group is not spread to the group again; one made
  // here or come from outside is.
  if (source == localNodeAddress() || !isLocalGroupMember(source))
    myNode->routeMap()->localGroupDestinations(destinations, localNodeAddress());
  return false;
}

bool DtForwarderFaultProcessor::isLocalGroupMember(DtAddrPort const& node) const {
  return myNode->routeMap()->isLocalGroupMember(node);
}

// Gives the any address with port 0 when the node finds the next hop not connected, so the result
// can match no real neighbour.
DtAddrPort DtForwarderFaultProcessor::locateGroupPortal(DtAddrPort const& node) const {
  return myNode->nextForwarderOnRoute(node);
}

DtAddrPort DtForwarderFaultProcessor::localNodeAddress() const { return myNode->localNodeAddress(); }

DtAddrPort DtForwarderFaultProcessor::nextHopTowardRootForwarder() const {
  DtAddrPort root = rootForwarder();
  // This node is a member of its own group: the dorazad's forwarder is its own next hop.
  if (root == localNodeAddress()) return root;
  // An unknown root (any address) and a root within the group are returned as they are; a root
  // outside is replaced by the next hop on the route to it.
  if (!root.first.isAnyAddr() && !isLocalGroupMember(root)) return locateGroupPortal(root);
  return root;
}

void DtForwarderFaultProcessor::processLostUpstreamConnection() {
  QORRti::DtFatal << "ERROR: Upstream Connection to the dorazad failed.\n"
                  << "ERROR: This Hubrelay was connected to the dorazad through another Hubrelay. \n"
                  << "We lost the connection to that other Hubrelay. \n"
                  << '\n';
  QORRti::DtFatal.flush();
}

int DtForwarderFaultProcessor::lostConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                              DtForwarderPort::AddressPair const& addresses) {
  DtAddrPort const& lost = addresses.first;
  QORRti::DtInfo << "DtForwarderFaultProcessor::lostConnection: Name: " << name << " Host: " << host
                 << " Address: " << addrAndPortToString(lost) << '\n';
  if (lost == myFilter.upstreamInboundConnection() || lost == myFilter.upstreamOutboundConnection()) {
    processLostUpstreamConnection();
    return -1;
  }
  DtForwarderConnectionLostMsg msg;
  msg.setSenderId(static_cast<unsigned long>(myNode->localNodeId()));
  msg.setLostId(id);
  if (myNode->isMetadataEnabled(2)) msg.setTransportType(1);
  DtForwarderNode::Message m{localNodeAddress(), DtForwarderPort::DtForwarderMsg()};
  // m only points into msg, so msg must live until both calls below have returned.
  m.second.myMessage = msg.bytes();
  m.second.mySize = static_cast<int>(msg.length());
  m.second.myTransport = 1;
  // As if it came from a neighbour: it reaches the LAN and, on the routes toward the dorazad, the other forwarders.
  myNode->processInToLanMsg(m);
  myNode->processInToOutMsg(m);
  return 0;
}

// The root given here is what the neighbour is told, not necessarily the dorazad's own forwarder:
// newConnection passes this node's address when it stands in between.
void DtForwarderFaultProcessor::provide(QORRti::DtString const& name, QORRti::DtString const& host,
                                        DtAddrPort const& neighbour, DtAddrPort const& root) {
  QORRti::DtVerbose << "DtForwarderFaultProcessor:: Providing dorazad connection to new downstream connection: "
                    << "Name: " << name << " Host: " << host << " Address: " << addrAndPortToString(neighbour) << '\n';
  DtDorAzadConnectMsg msg;
  msg.set(0, root.first, static_cast<unsigned long>(root.second), QORRti::DtString(""),
          myFilter.dorazadIsFullyCompliant());
  if (myNode->isMetadataEnabled(2)) msg.setTransportType(1);
  DtForwarderPort::DtForwarderMsg out;
  out.myMessage = msg.bytes();
  out.mySize = static_cast<int>(msg.length());
  out.myTransport = 1;
  // Goes straight to the one neighbour, past the filters of the out chain.
  myNode->outPort()->sendToListReliable(out, {neighbour});
}

int DtForwarderFaultProcessor::newConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned,
                                             DtForwarderPort::AddressPair const& addresses) {
  DtAddrPort const& neighbour = addresses.first;
  DtAddrPort inbound = myFilter.upstreamInboundConnection();
  // As long as no upstream connection is known there is nothing to pass on.
  if (inbound.first.isAnyAddr()) return 0;
  // The upstream is this node itself: a neighbour outside the group is told so only if it is its
  // own next hop, that is, reached directly.
  if (inbound == localNodeAddress() && !isLocalGroupMember(neighbour) && locateGroupPortal(neighbour) == neighbour) {
    provide(name, host, neighbour, inbound);
  } else if (isLocalGroupMember(neighbour) && myFilter.isUpstreamPortal()) {
    // A member of the group is given the root forwarder's address, not this node's, and only by
    // the upstream portal.
    provide(name, host, neighbour, myFilter.rootForwarder());
  } else {
    // Example: upstream A, this node B, new neighbour C. If the routes from A through B lead on to
    // C, then C is told B's address; if not, nothing is sent.
    std::vector<DtAddrPort> downstream;
    myNode->routeMap()->destinationList(downstream, inbound, localNodeAddress());
    if (std::find(downstream.begin(), downstream.end(), neighbour) != downstream.end())
      provide(name, host, neighbour, localNodeAddress());
  }
  return 0;
}

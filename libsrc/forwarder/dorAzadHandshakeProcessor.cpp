/*
 * Settles whether a dorazad may serve the network by collecting the grants of neighbouring
 * forwarders and of dorazads on this LAN. A request reaches the out chain, where it is denied,
 * granted at once, or held in myPending with the list of those who must still answer. Answers from
 * neighbours arrive on the LAN chain and answers from local dorazads on the out chain; both end in
 * takeAnswer, which replies to the requester on the first denial or the last grant. Connects,
 * disconnects and lost connections then keep the local ids, the granted id and the held requests
 * in step.
 */
#include "dorAzadHandshakeProcessor.h"

#include <QOR/qzutil/qzPrint.h>

#include <algorithm>

#include "pendingRequests.h"

using Hs = DtDorAzadHandshakeProcessor;

// Hands the node raw pointers to three filters and to this object, so all of them must stay at
// their addresses until the destructor has withdrawn them. The handshake filter is registered on
// the out chain before the connection filter.
DtDorAzadHandshakeProcessor::DtDorAzadHandshakeProcessor(std::shared_ptr<DtForwarderNode> const& node) : myNode(node) {
  myLanFilter = std::make_unique<DtDorAzadHandshakeFilter>("DtDorAzadHandshakeFilter", this,
                                                           std::vector<unsigned>{DtDorAzadHandshakeMsgKind},
                                                           &Hs::gotMsgToLanPort, &Hs::ignoreExecHandshakeDestinations);
  myOutFilter = std::make_unique<DtDorAzadHandshakeFilter>("DtDorAzadHandshakeFilter", this,
                                                           std::vector<unsigned>{DtDorAzadHandshakeMsgKind},
                                                           &Hs::gotMsgToOutPort, &Hs::processExecHandshakeDestinations);
  myConnectionFilter = std::make_unique<DtDorAzadConnectionFilter<Hs>>(
      this, &Hs::gotDorAzadConnect, &Hs::gotDorAzadDisconnect, &Hs::ignoreExecConnectDestinations);
  myNode->registerLanPortProcessor(myLanFilter.get());
  myNode->registerOutPortProcessor(myOutFilter.get());
  myNode->registerOutPortProcessor(myConnectionFilter.get());
  myNode->outPort()->addConnectionLostCb(&lostCb, this);
  myNode->inPort()->addConnectionLostCb(&lostCb, this);
}

// Everything is unregistered in the body, while the filters still exist: the members are destroyed
// only after it, and the node would otherwise hold dangling pointers.
DtDorAzadHandshakeProcessor::~DtDorAzadHandshakeProcessor() {
  myNode->unregisterLanPortProcessor(myLanFilter.get());
  myNode->unregisterOutPortProcessor(myOutFilter.get());
  myNode->unregisterOutPortProcessor(myConnectionFilter.get());
  myNode->outPort()->removeConnectionLostCb(&lostCb, this);
  myNode->inPort()->removeConnectionLostCb(&lostCb, this);
}

int DtDorAzadHandshakeProcessor::lostCb(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                        DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<Hs*>(self)->lostConnection(name, host, id, a);
}

bool Hs::isLocalGroupMember(DtAddrPort const& node) const { return myNode->routeMap()->isLocalGroupMember(node); }
DtAddrPort Hs::locateGroupPortal(DtAddrPort const& node) const { return myNode->nextForwarderOnRoute(node); }
DtAddrPort Hs::localNodeAddress() const { return myNode->localNodeAddress(); }

// Adds the local group for requests from this node or from outside the group. A request from a
// group member is not spread in the group again, which matches the list of awaited answers built
// in processInToOutMsg.
bool Hs::processExecHandshakeDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations) {
  if (source == localNodeAddress() || !isLocalGroupMember(source))
    myNode->routeMap()->localGroupDestinations(destinations, localNodeAddress());
  return false;
}

bool Hs::ignoreExecHandshakeDestinations(DtAddrPort const&, std::vector<DtAddrPort>&) { return false; }
bool Hs::ignoreExecConnectDestinations(DtAddrPort const&, std::vector<DtAddrPort>&) { return false; }

// With a destination the answer is addressed to that node alone; with null no destination list is
// given. Both ports are named in either case, since a requester may sit on the LAN or behind a
// neighbour.
void Hs::sendResponseMsg(DtDorAzadHandshakeMsg::DtHandshakeStatus status, unsigned long sourceHandle, unsigned long destinationHandle,
                         QORRti::DtString const& host, bool fullyCompliant, DtAddrPort const* destination) {
  DtDorAzadHandshakeMsg msg;
  msg.set(sourceHandle, destinationHandle, status, host, fullyCompliant ? 1 : 0);
  unsigned bits = DtForwarderNode::ToOutPort | DtForwarderNode::ToLanPort;
  if (destination != nullptr)
    myNode->packageAndSendReliable(msg, bits, {*destination});
  else
    myNode->packageAndSendReliable(msg, bits);
}

void Hs::respond(DtDorAzadHandshakeMsg::DtHandshakeStatus status, DtDorAzadHandshakeMsg const& msg, DtAddrPort const& to) {
  sendResponseMsg(status, msg.srcConnectionHandle(), msg.destConnectionHandle(), msg.sourceHostName(),
                  msg.fullyCompliant() != 0, &to);
}

// One denial settles a request whoever is still silent, while a grant needs both lists empty.
bool Hs::isComplete(PendingRequest const& p) const {
  return p.myStatus == DtDorAzadHandshakeMsg::HsResponseDenied || (p.myOutstanding.empty() && p.myOutstandingLocal.empty());
}

// Strikes the sender off the held request: a local dorazad by its connection handle, a neighbour
// by its address. For example, with neighbours A and B outstanding and no local dorazad, A's grant
// leaves B and sends nothing; B's grant empties the list and the verdict goes out. An answer that
// matches no held request, such as one arriving after a denial, is ignored.
void Hs::takeAnswer(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg, bool fromLan) {
  auto it = myPending.find(static_cast<unsigned int>(msg.destConnectionHandle()));
  if (it == myPending.end()) return;
  PendingRequest& p = it->second;
  if (msg.handshakeStatus() == DtDorAzadHandshakeMsg::HsResponseDenied)
    p.myStatus = DtDorAzadHandshakeMsg::HsResponseDenied;
  else if (msg.handshakeStatus() == DtDorAzadHandshakeMsg::HsResponseGranted && fromLan)
    p.myOutstandingLocal.erase(static_cast<unsigned int>(msg.srcConnectionHandle()));
  else if (msg.handshakeStatus() == DtDorAzadHandshakeMsg::HsResponseGranted)
    p.myOutstanding.erase(std::remove(p.myOutstanding.begin(), p.myOutstanding.end(), source), p.myOutstanding.end());
  if (!isComplete(p)) return;
  // Copied because p refers into the map and is gone after the erase, while the requester and the
  // status are still needed for the reply.
  PendingRequest done = p;
  myPending.erase(it);
  if (done.myStatus == DtDorAzadHandshakeMsg::HsResponseDenied) {
    // A refused dorazad must leave myLocalIds, or its next request would be dropped as a second
    // one and requests from others on this LAN would be denied.
    removeLocalId(msg.destConnectionHandle());
  } else if (!fromLan) {
    // Only the other forwarders' grant makes a dorazad the one this node knows to be granted.
    myGrantedId = msg.destConnectionHandle();
    myGrantedKnown = true;
  }
  sendResponseMsg(done.myStatus, msg.srcConnectionHandle(), msg.destConnectionHandle(), msg.sourceHostName(),
                  msg.fullyCompliant() != 0, &done.myRequester);
}

void Hs::removeLocalId(unsigned long handle) {
  QORRti::DtVerbose << "DtDorAzadHandshakeProcessor:: Need to remove local exec id: " << handle << '\n';
  if (myLocalIds.erase(static_cast<unsigned int>(handle)) != 0)
    QORRti::DtVerbose << "DtDorAzadHandshakeProcessor:: Removing local exec id: " << handle << '\n';
}

bool Hs::gotMsgToLanPort(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg) {
  if (QORRti::DtNotifyLevel >= 3) {
    QORRti::DtInfo << "DtDorAzadHandshakeProcessor:: Got IN To LAN Handshake Message: ";
    msg.print(nullptr);
    QORRti::DtInfo << "\n";
    QORRti::DtInfo.flush();
  }
  // Requests pass on to the LAN so that the dorazads there can answer them; answers are used up
  // here.
  if (msg.handshakeStatus() == DtDorAzadHandshakeMsg::HsRequest) return false;
  takeAnswer(source, msg, false);
  return true;
}

// A message whose source is this node's own address came from the LAN; any other source is a
// neighbour.
bool Hs::gotMsgToOutPort(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg) {
  bool fromLan = source == localNodeAddress();
  if (QORRti::DtNotifyLevel >= 3) {
    QORRti::DtInfo << "DtDorAzadHandshakeProcessor:: Got " << (fromLan ? "LAN" : "IN") << " To OUT Handshake Message: ";
    msg.print(nullptr);
    QORRti::DtInfo << "\n";
    QORRti::DtInfo.flush();
  }
  return fromLan ? processLanToOutMsg(source, msg) : processInToOutMsg(source, msg);
}

// Handles what this LAN sends out. The checks run in a fixed order: a repeated handle is dropped
// without an answer, another handle is denied while one is listed, and only then is a request
// granted or relayed.
bool Hs::processLanToOutMsg(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg) {
  if (msg.handshakeStatus() != DtDorAzadHandshakeMsg::HsRequest) {
    // An answer of a dorazad of this LAN to a request relayed to it.
    takeAnswer(source, msg, true);
    return true;
  }
  unsigned int handle = static_cast<unsigned int>(msg.srcConnectionHandle());
  // Tested before the general check on myLocalIds below, so a dorazad that repeats its request is
  // not denied on account of its own entry.
  if (myLocalIds.count(handle)) {
    QORRti::DtWarn << "DtDorAzadHandshakeProcessor:: Got second request from dorazad: " << handle
                   << "... Dropping message." << '\n';
    return true;
  }
  auto map = myNode->routeMap();
  DtAddrPort local = localNodeAddress();
  std::vector<DtAddrPort> d;
  map->destinationList(d, source, local);
  map->foreignPortalDestinations(d, local);
  map->localGroupDestinations(d, local);
  // Only the destinations this call returns are waited for; the reply depends on each of them
  // answering or being lost.
  std::vector<DtAddrPort> outstanding = DtConnectedAmong(*myNode->outPort(), d);
  if (!myLocalIds.empty()) {
    // Another dorazad of this LAN has asked first.
    if (QORRti::DtNotifyLevel >= 4) QORRti::DtDebug << "Sending Handshake Denied for connection: " << handle << "\n";
    respond(DtDorAzadHandshakeMsg::HsResponseDenied, msg, source);
    return true;
  }
  // With no forwarder to ask, the grant is immediate. It leaves myGrantedKnown unset, so a later
  // request from a neighbour is held for this dorazad's own answer instead of being denied
  // outright.
  if (outstanding.empty()) {
    if (QORRti::DtNotifyLevel >= 4) QORRti::DtDebug << "Sending Handshake Grant for connection: " << handle << "\n";
    myLocalIds.insert(handle);
    respond(DtDorAzadHandshakeMsg::HsResponseGranted, msg, source);
    return false;
  }
  QORRti::DtInfo << "Got Local Request.  Forwarding to " << outstanding.size() << " OUT destinations "
                 << "\n";
  // Must come before the insert: holdRequest copies myLocalIds as the dorazads to wait for, and
  // with its own handle among them the request would wait for an answer from the very dorazad that
  // asked.
  holdRequest(handle, msg, source, outstanding);
  myLocalIds.insert(handle);
  return false;
}

// Starts a fresh record under the key, so a repeated request discards the answers gathered so far.
void Hs::holdRequest(unsigned int key, DtDorAzadHandshakeMsg const& msg, DtAddrPort const& source,
                     std::vector<DtAddrPort> const& outstanding) {
  PendingRequest& p = myPending[key];
  p = PendingRequest();
  p.mySourceHandle = msg.srcConnectionHandle();
  p.myDestinationHandle = msg.destConnectionHandle();
  p.myRequester = source;
  p.myOutstanding = outstanding;
  // A copy taken now: dorazads that join myLocalIds later are not waited for.
  p.myOutstandingLocal = myLocalIds;
}

// Handles what a neighbour sends. With two connected neighbours to ask and local dorazad 5 listed,
// the request is held until three grants have come in, two by address and one by handle 5.
bool Hs::processInToOutMsg(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg) {
  if (msg.handshakeStatus() != DtDorAzadHandshakeMsg::HsRequest) return true;  // answers are taken on the LAN chain
  if (QORRti::DtNotifyLevel >= 4) QORRti::DtDebug << " got incoming handshake request\n";
  // A dorazad already granted by the other forwarders settles the matter, so the request is denied
  // here and, by the true returned, not relayed.
  if (myGrantedKnown) {
    QORRti::DtInfo << " Rejecting request, connection id " << myGrantedId << " is a local dorazad\n";
    respond(DtDorAzadHandshakeMsg::HsResponseDenied, msg, source);
    QORRti::DtInfo << "Not forwarding request to OUT connections\n";
    return true;
  }
  QORRti::DtInfo << "Got new Request from " << source.first.toDtString() << ":" << source.second << "\n";
  auto map = myNode->routeMap();
  DtAddrPort local = localNodeAddress();
  std::vector<DtAddrPort> d;
  map->destinationList(d, source, local);
  if (!isLocalGroupMember(source)) map->localGroupDestinations(d, local);
  std::vector<DtAddrPort> outstanding = DtConnectedAmong(*myNode->outPort(), d);
  // Both must be empty to grant at once. A listed local dorazad alone is enough to hold the
  // request, since it may still object.
  if (outstanding.empty() && myLocalIds.empty()) {
    respond(DtDorAzadHandshakeMsg::HsResponseGranted, msg, source);
  } else {
    holdRequest(static_cast<unsigned int>(msg.srcConnectionHandle()), msg, source, outstanding);
  }
  return false;
}

// Called by the connection filter after it has stored the route. A connect from this LAN gets its
// root port replaced, and the filter copies that change into the outgoing bytes; a connect from a
// neighbour is reported to the out port instead.
bool Hs::gotDorAzadConnect(DtAddrPort const& source, DtDorAzadConnectMsg const& msg) {
  myNode->routeMap()->setDorazadConnectionId(msg.connectionHandle());
  if (source == localNodeAddress()) {
    // The connect leaves this node naming this node's forwarder-to-forwarder port.
    const_cast<DtDorAzadConnectMsg&>(msg).setRootForwarderPort(myNode->routeMap()->forwarderPort());
  } else {
    myNode->outPort()->execConnected(source.first.toDtString(), msg.connectionHandle(), source, msg.hostName(),
                                     msg.fullyCompliant());
  }
  return false;
}

// A remote dorazad's going touches only the route map and the out port. For a local one the id and
// the grant are released too, so that another dorazad can be accepted.
bool Hs::gotDorAzadDisconnect(DtAddrPort const& source, DtDorAzadDisconnectMsg const& msg) {
  myNode->routeMap()->setDorazadConnectionId(0);
  unsigned long handle = msg.connectionHandle();
  if (source != localNodeAddress()) {
    myNode->outPort()->execDisconnected(source.first.toDtString(), handle, source);
    return false;
  }
  if (QORRti::DtNotifyLevel >= 3) {
    QORRti::DtInfo << "DtDorAzadHandshakeProcessor:: Got Local dorazad Disconnect Message: ";
    msg.print(nullptr);
    QORRti::DtInfo << "\n";
    QORRti::DtInfo.flush();
  }
  if (myLocalIds.erase(static_cast<unsigned int>(handle)) != 0)
    QORRti::DtVerbose << "DtDorAzadHandshakeProcessor:: Removed local dorazad: " << handle << '\n';
  // Compared by handle, so the end of some other dorazad does not lift the grant that still
  // stands.
  if (myGrantedKnown && myGrantedId == handle) {
    myGrantedKnown = false;
    myGrantedId = 0;
  }
  return false;
}

// Settles the requests that waited for a lost neighbour, which can no longer answer, and withdraws
// the grant if the lost connection was the granted dorazad's.
int Hs::lostConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned id,
                       DtForwarderPort::AddressPair const& addresses) {
  // The callback erases the entry it is given, so that iterator must not be used once it returns.
  DtSettleLostNeighbour(myPending, addresses.first, [this](auto it) {
    PendingRequest done = it->second;
    myPending.erase(it);
    // The host name is empty and the compliance flag false because a held request keeps neither.
    sendResponseMsg(done.myStatus, done.myDestinationHandle, done.mySourceHandle, QORRti::DtString(""), false,
                    &done.myRequester);
  });
  // Without this, requests from neighbours would go on being denied in favour of a dorazad that is
  // gone.
  if (myGrantedKnown && myGrantedId == id) {
    myGrantedKnown = false;
    myGrantedId = 0;
  }
  return 0;
}

/*
 * Carries pings through a forwarder node and collects their answers. Two message filters hand over
 * the pings bound for the LAN port and for the out port, and the latter are split by source into
 * LAN and WAN handling. A ping for this node, or one with no connected link to go on to, is
 * answered on the spot; another is entered in a pending map keyed by target and let through to be
 * relayed. Later answers and lost links shrink the entry's list of awaited neighbours until it can
 * be completed. In the message handlers true stops the message here and false lets it go on.
 */
#include "forwarderPingProcessor.h"

#include <QOR/qzutil/qzPrint.h>

#include <algorithm>

#include "pendingRequests.h"

DtForwarderPingProcessor::DtForwarderPingProcessor(std::shared_ptr<DtForwarderNode> const& node) : myNode(node) {
  // The filters keep this object and pointers to its members, and the node is given raw pointers
  // to the filters, so both must live until the destructor unregisters them.
  myLanFilter = std::make_unique<DtForwarderPingFilter>(
      "DtForwarderPingFilter", this, std::vector<unsigned>{DtForwarderPingMsgKind},
      &DtForwarderPingProcessor::gotMsgToLanPort, &DtForwarderPingProcessor::ignorePingMsgToLan);
  myOutFilter = std::make_unique<DtForwarderPingFilter>(
      "DtForwarderPingFilter", this, std::vector<unsigned>{DtForwarderPingMsgKind},
      &DtForwarderPingProcessor::gotMsgToOutPort, &DtForwarderPingProcessor::processPingMsgDestinations);
  myNode->registerLanPortProcessor(myLanFilter.get());
  myNode->registerOutPortProcessor(myOutFilter.get());
  // Both ports report to the same static function, with this object as user data. The destructor
  // needs exactly the same pair to remove the entry.
  myNode->outPort()->addConnectionLostCb(&lostCb, this);
  myNode->inPort()->addConnectionLostCb(&lostCb, this);
}

DtForwarderPingProcessor::~DtForwarderPingProcessor() {
  // Unregistering has to happen in the body: the filters are destroyed right after it, and the
  // node would be left with pointers to them.
  myNode->unregisterLanPortProcessor(myLanFilter.get());
  myNode->unregisterOutPortProcessor(myOutFilter.get());
  myNode->outPort()->removeConnectionLostCb(&lostCb, this);
  myNode->inPort()->removeConnectionLostCb(&lostCb, this);
}

int DtForwarderPingProcessor::lostCb(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                     DtForwarderPort::AddressPair const& a, void* self) {
  // The call goes through the virtual lostConnection, so an override in a derived class receives
  // the event too.
  return static_cast<DtForwarderPingProcessor*>(self)->lostConnection(name, host, id, a);
}

bool DtForwarderPingProcessor::gotMsgToLanPort(DtAddrPort const&, DtForwarderPingMsg const&) {
  // No ping from another forwarder goes on to the LAN as it came: the answers this node sends reach it.
  return true;
}

bool DtForwarderPingProcessor::ignorePingMsgToLan(DtAddrPort const&, std::vector<DtAddrPort>&) { return true; }

bool DtForwarderPingProcessor::gotMsgToOutPort(DtAddrPort const& source, DtForwarderPingMsg const& msg) {
  // The node's own address as source marks a ping from the LAN side; every other source is handled
  // as WAN input.
  bool fromLan = source == myNode->localNodeAddress();
  if (QORRti::DtNotifyLevel >= 4) {
    QORRti::DtDebug << "DtForwarderPingProcessor:: Got " << (fromLan ? "LAN" : "IN") << " To OUT Ping Message: ";
    msg.print(nullptr);
    QORRti::DtDebug << "\n";
    QORRti::DtDebug.flush();
  }
  return fromLan ? processLanToOutMsg(source, msg) : processInToOutMsg(source, msg);
}

bool DtForwarderPingProcessor::processPingMsgDestinations(DtAddrPort const& source,
                                                          std::vector<DtAddrPort>& destinations) {
  auto map = myNode->routeMap();
  // A ping from a member of the local group is not given back to that group. processInToOutMsg
  // makes the same membership test when it lists the neighbours to wait for, so the two must
  // change together, or answers would be awaited from nodes that were not asked.
  if (source == myNode->localNodeAddress() || !map->isLocalGroupMember(source))
    map->localGroupDestinations(destinations, myNode->localNodeAddress());
  return false;
}

bool DtForwarderPingProcessor::isLocalTarget(unsigned long target) const {
  // A ping carries the low 16 bits of the node id alone (the message keeps no more): compared with the whole id, a
  // forwarder whose id is above 65535 would answer "not found" for its own ping and the dorazad would resign it
  // (a plainly wrong result).
  return target == (myNode->localNodeId() & 0xFFFFu);
}

void DtForwarderPingProcessor::sendResponseMsg(unsigned long target, DtForwarderPingMsg::DtPingStatus status,
                                               DtAddrPort const* destination) {
  DtForwarderPingMsg answer;
  answer.setDestination(target);
  answer.setPingStatus(status);
  unsigned bits = DtForwarderNode::ToOutPort | DtForwarderNode::ToLanPort;
  // An any-address names no node to send to, so it is treated like null and the answer goes out
  // without a destination list.
  if (destination != nullptr && !destination->first.isAnyAddr())
    myNode->packageAndSendReliable(answer, bits, {*destination});
  else
    myNode->packageAndSendReliable(answer, bits);
}

// The fromWan flag affects the logging alone. A target other than this node gets not-found, since
// the callers come here with such a target when no connected link is left to ask.
bool DtForwarderPingProcessor::answerLeaf(DtAddrPort const& source, unsigned long target, bool fromWan) {
  QORRti::DtVerbose << "DtForwarderPingProcessor::processInToOutMsg: Ping leaf-node sending response: \n";
  DtForwarderPingMsg::DtPingStatus status =
      isLocalTarget(target) ? DtForwarderPingMsg::PingResponseSuccess : DtForwarderPingMsg::PingResponseNotFound;
  QORRti::DtVerbose << (status == DtForwarderPingMsg::PingResponseSuccess ? "DtForwarderPingMsg::PingResponseSuccess"
                                                                          : "DtForwarderPingMsg::PingResponseNotFound")
                    << '\n';
  if (fromWan) QORRti::DtVerbose << "Sending Forwarder Ping response: " << status << " for node: " << target << "\n";
  sendResponseMsg(target, status, &source);
  return true;
}

bool DtForwarderPingProcessor::processLanToOutMsg(DtAddrPort const& source, DtForwarderPingMsg const& msg) {
  unsigned long target = msg.destination();
  // An answer arriving from the LAN side is consumed without touching the pending requests.
  if (msg.pingStatus() != DtForwarderPingMsg::PingRequest) return true;
  QORRti::DtVerbose << "DtForwarderPingProcessor:: Got Ping request: " << msg.pingStatus() << " from LAN for " << target
                    << '\n';
  std::vector<DtAddrPort> outstanding;
  // For this node's own id the list stays empty and the ping is answered below instead of being
  // relayed.
  if (!isLocalTarget(target)) {
    auto map = myNode->routeMap();
    DtAddrPort const& local = myNode->localNodeAddress();
    std::vector<DtAddrPort> d;
    // Where the node relays the ping: an answer is awaited from those only.
    map->destinationList(d, source, local);
    map->foreignPortalDestinations(d, local);
    map->localGroupDestinations(d, local);
    outstanding = DtConnectedAmong(*myNode->outPort(), d);
  }
  if (outstanding.empty() || isLocalTarget(target)) return answerLeaf(source, target, false);
  QORRti::DtVerbose << "DtForwarderPingProcessor::processInToOutMsg: Pending request from: "
                    << source.first.toDtString() << ":" << source.second << " for: " << target
                    << " with: " << outstanding.size() << " downstream conns." << '\n';
  recordPending(source, target, outstanding);
  return false;
}

void DtForwarderPingProcessor::recordPending(DtAddrPort const& source, unsigned long target,
                                             std::vector<DtAddrPort> const& outstanding) {
  // A later ping for the same target replaces the earlier one, which was relayed already: it goes on afresh.
  PendingRequest& p = myPending[target];
  p = PendingRequest();
  // Not-found is the starting result and a success answer alone changes it, so an entry whose list
  // runs empty reports not-found.
  p.myStatus = DtForwarderPingMsg::PingResponseNotFound;
  p.myTarget = static_cast<unsigned>(target);
  p.myRequester = source;
  p.myOutstanding = outstanding;
}

void DtForwarderPingProcessor::complete(std::map<unsigned long, PendingRequest>::iterator it) {
  // The copy is needed because the erase destroys the entry while the answer still needs its
  // requester. Iterators and references to the entry are invalid once this method returns.
  PendingRequest done = it->second;
  myPending.erase(it);
  sendResponseMsg(done.myTarget, done.myStatus, &done.myRequester);
}

bool DtForwarderPingProcessor::processInToOutMsg(DtAddrPort const& source, DtForwarderPingMsg const& msg) {
  unsigned long target = msg.destination();
  if (msg.pingStatus() == DtForwarderPingMsg::PingRequest) {
    QORRti::DtVerbose << "Received Ping Request: " << msg.pingStatus() << " from WAN for node: " << target << '\n';
    std::vector<DtAddrPort> outstanding;
    if (!isLocalTarget(target)) {
      auto map = myNode->routeMap();
      std::vector<DtAddrPort> d;
      map->destinationList(d, source, myNode->localNodeAddress());
      if (!map->isLocalGroupMember(source)) map->localGroupDestinations(d, myNode->localNodeAddress());
      outstanding = DtConnectedAmong(*myNode->outPort(), d);
    }
    if (outstanding.empty() || isLocalTarget(target)) return answerLeaf(source, target, true);
    QORRti::DtVerbose << "Issuing ping request for node: " << target << " with source: " << source.first.toDtString()
                      << ":" << source.second << '\n';
    recordPending(source, target, outstanding);
    return false;
  }
  QORRti::DtVerbose << "Received Ping response: " << msg.pingStatus() << " from WAN for node: " << target << '\n';
  // An answer without an entry, such as a second success after the first one completed the ping,
  // is consumed without effect.
  auto it = myPending.find(target);
  if (it != myPending.end()) {
    PendingRequest& p = it->second;
    if (msg.pingStatus() == DtForwarderPingMsg::PingResponseSuccess) {
      QORRti::DtVerbose << "Got Ping Response: Success from downstream node." << '\n';
      p.myStatus = DtForwarderPingMsg::PingResponseSuccess;
    } else {
      // With A and B awaited, not-found from A leaves B, a repeat from A removes nothing, and
      // not-found from B empties the list and completes the ping. A success would have completed
      // it at once.
      p.myOutstanding.erase(std::remove(p.myOutstanding.begin(), p.myOutstanding.end(), source), p.myOutstanding.end());
    }
    if (p.myStatus == DtForwarderPingMsg::PingResponseSuccess || p.myOutstanding.empty()) {
      QORRti::DtVerbose << "Sending Forwarder Ping response: " << p.myStatus << " for node: " << p.myTarget << '\n';
      complete(it);
    }
  }
  return true;
}

int DtForwarderPingProcessor::lostConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                             DtForwarderPort::AddressPair const& addresses) {
  // The first address of the pair stands for the lost neighbour, so that no request goes on
  // waiting for a node that cannot answer. The iterator is passed by value because complete erases
  // the entry it points to.
  DtSettleLostNeighbour(myPending, addresses.first, [this](auto it) { complete(it); });
  // The port's notifyAll gives weight to -1 alone, so this callback has no influence on the port's
  // result.
  return 0;
}

#include "federateProcessors.h"

#include <QOR/qzutil/qzPrint.h>

#include <algorithm>

#include "pendingRequests.h"

DtFederateConnectProcessor::DtFederateConnectProcessor(std::shared_ptr<DtForwarderNode> const& node) : myNode(node) {
  myFilter = std::make_unique<DtFederateConnectFilter<DtFederateConnectProcessor>>(
      this, &DtFederateConnectProcessor::updateConnectionId);
  myNode->registerOutPortProcessor(myFilter.get());
}

DtFederateConnectProcessor::~DtFederateConnectProcessor() { myNode->unregisterOutPortProcessor(myFilter.get()); }

bool DtFederateConnectProcessor::updateConnectionId(DtAddrPort const&, DtConnectConfirmMsg const& msg) {
  myNode->lanPortUpdateFederateConnectionId(msg.origConnectionHandle(), msg.finalConnectionHandle());
  return true;
}

using Counter = DtFederateCounterProcessor;

DtFederateCounterProcessor::DtFederateCounterProcessor(std::shared_ptr<DtForwarderNode> const& node) : myNode(node) {
  myFilter = std::make_unique<DtFederateCounterFilter>(
      "DtFederateCounterFilter", this, std::vector<unsigned>{DtForwarderCounterMsgKind}, &Counter::gotMsgToOutPort,
      &Counter::processCounterMsgDestinations);
  myNode->registerOutPortProcessor(myFilter.get());
  myLanFilter = std::make_unique<DtFederateCounterFilter>("DtFederateCounterFilter", this,
                                                          std::vector<unsigned>{DtForwarderCounterMsgKind},
                                                          &Counter::gotMsgToLanPort, nullptr);
  myNode->registerLanPortProcessor(myLanFilter.get());
  myNode->outPort()->addConnectionLostCb(&lostCb, this);
  myNode->inPort()->addConnectionLostCb(&lostCb, this);
  myNode->outPort()->addReconnectBegun(&reconnectCb, this);
}

DtFederateCounterProcessor::~DtFederateCounterProcessor() {
  myNode->unregisterOutPortProcessor(myFilter.get());
  myNode->unregisterLanPortProcessor(myLanFilter.get());
  myNode->outPort()->removeConnectionLostCb(&lostCb, this);
  myNode->inPort()->removeConnectionLostCb(&lostCb, this);
  myNode->outPort()->removeReconnectBegun(&reconnectCb, this);
}

int Counter::lostCb(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                    DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<Counter*>(self)->lostConnection(name, host, id, a);
}

int Counter::reconnectCb(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id, DtAddrPort const& k,
                         void* self) {
  return static_cast<Counter*>(self)->reconnectBegun(name, host, id, k);
}

int Counter::reconnectBegun(QORRti::DtString const&, QORRti::DtString const&, unsigned, DtAddrPort const&) { return 0; }

unsigned int Counter::localCount() const { return static_cast<unsigned int>(myNode->lanPort()->connections().size()); }

bool Counter::gotMsgToOutPort(DtAddrPort const& source, DtForwarderCounterMsg const& msg) {
  bool fromLan = source == myNode->localNodeAddress();
  if (QORRti::DtNotifyLevel >= 3) {
    QORRti::DtInfo << "DtFederateCounterProcessor:: Got " << (fromLan ? "LAN" : "IN") << " To OUT Counter Message: ";
    msg.print(nullptr);
    QORRti::DtInfo << "\n";
    QORRti::DtInfo.flush();
  }
  return fromLan ? processLanToOutMsg(source, msg) : processInToOutMsg(source, msg);
}

// A neighbour's counter traffic stays off the LAN: its partial response names the same target as the answer, and a
// requester there would take it for the count.
bool Counter::gotMsgToLanPort(DtAddrPort const&, DtForwarderCounterMsg const&) { return true; }

bool Counter::processCounterMsgDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations) {
  auto map = myNode->routeMap();
  if (source == myNode->localNodeAddress() || !map->isLocalGroupMember(source))
    map->localGroupDestinations(destinations, myNode->localNodeAddress());
  return false;
}

void Counter::sendResponseMsg(DtAddrPort const& target, unsigned int count, DtAddrPort const* requester) {
  DtForwarderCounterMsg msg;
  msg.set(target.first, static_cast<unsigned long>(target.second), DtForwarderCounterMsg::CountResponse, count);
  unsigned bits = DtForwarderNode::ToOutPort | DtForwarderNode::ToLanPort;
  if (requester != nullptr && *requester == myNode->localNodeAddress())
    myNode->packageAndSendReliable(msg, DtForwarderNode::ToLanPort);
  else if (requester != nullptr)
    myNode->packageAndSendReliable(msg, bits, {*requester});
  else
    myNode->packageAndSendReliable(msg, bits);
}

void Counter::requestDownstreamCount(DtAddrPort const& target) {
  DtForwarderCounterMsg msg;
  msg.set(target.first, static_cast<unsigned long>(target.second), DtForwarderCounterMsg::DownstreamCountRequest, 0);
  myNode->packageAndSendReliable(msg, DtForwarderNode::ToOutPort);
}

void Counter::requestDownstreamCount(DtAddrPort const& target, std::vector<DtAddrPort> const& destinations) {
  DtForwarderCounterMsg msg;
  msg.set(target.first, static_cast<unsigned long>(target.second), DtForwarderCounterMsg::DownstreamCountRequest, 0);
  myNode->packageAndSendReliable(msg, DtForwarderNode::ToOutPort, destinations);
}

void Counter::record(DtAddrPort const& target, unsigned int count, DtAddrPort const& requester,
                     std::vector<DtAddrPort> const& outstanding) {
  // A later request for the same target replaces the earlier one and is counted afresh.
  PendingRequest& p = myPending[target];
  p = PendingRequest();
  p.myCount = count;
  p.myTarget = target;
  p.myRequester = requester;
  p.myOutstanding = outstanding;
}

void Counter::complete(std::map<DtAddrPort, PendingRequest>::iterator it) {
  PendingRequest done = it->second;
  myPending.erase(it);
  sendResponseMsg(done.myTarget, done.myCount, &done.myRequester);
}

bool Counter::processLanToOutMsg(DtAddrPort const& source, DtForwarderCounterMsg const& msg) {
  if (msg.countStatus() != DtForwarderCounterMsg::CountRequest) return true;
  DtAddrPort target{msg.destination(), static_cast<int>(msg.port())};
  QORRti::DtVerbose << "DtFederateCounterProcessor:: Got Count request for " << target.first.toDtString() << ":"
                    << target.second << '\n';
  DtAddrPort local = myNode->localNodeAddress();
  bool here = target == local;
  unsigned int count = here ? localCount() : 0;
  auto map = myNode->routeMap();
  std::vector<DtAddrPort> d;
  map->destinationList(d, source, local);
  if (!here) {
    map->foreignPortalDestinations(d, local);
    map->localGroupDestinations(d, local);
  }
  if (d.empty()) {
    sendResponseMsg(target, count, &source);
    return true;
  }
  std::vector<DtAddrPort> outstanding = DtConnectedAmong(*myNode->outPort(), d);
  if (outstanding.empty()) {
    // Nobody to wait for: answered now rather than left until some link happens to be lost. Mends a lost answer:
    // stored with nothing outstanding, the request waited for an unrelated loss, possibly for ever.
    sendResponseMsg(target, count, &source);
    return true;
  }
  record(target, count, source, outstanding);
  if (here) {
    requestDownstreamCount(target, outstanding);
    return true;
  }
  return false;
}

bool Counter::processInToOutMsg(DtAddrPort const& source, DtForwarderCounterMsg const& msg) {
  DtAddrPort target{msg.destination(), static_cast<int>(msg.port())};
  auto map = myNode->routeMap();
  DtAddrPort local = myNode->localNodeAddress();
  if (msg.countStatus() == DtForwarderCounterMsg::CountRequest ||
      msg.countStatus() == DtForwarderCounterMsg::DownstreamCountRequest) {
    bool here = target == local;
    bool contributes = here || (msg.countStatus() == DtForwarderCounterMsg::DownstreamCountRequest &&
                                !map->isLocalGroupMember(source));
    unsigned int count = contributes ? localCount() : 0;
    std::vector<DtAddrPort> d;
    map->destinationList(d, source, local);
    if (!here && !map->isLocalGroupMember(source)) map->localGroupDestinations(d, local);
    std::vector<DtAddrPort> outstanding = DtConnectedAmong(*myNode->outPort(), d);
    if (outstanding.empty()) {
      sendResponseMsg(target, count, &source);
      return false;
    }
    record(target, count, source, outstanding);
    if (here) {
      requestDownstreamCount(target, outstanding);
      return true;
    }
    return false;
  }
  auto it = myPending.find(target);
  if (it != myPending.end()) {
    PendingRequest& p = it->second;
    p.myCount += static_cast<unsigned int>(msg.count());
    p.myOutstanding.erase(std::remove(p.myOutstanding.begin(), p.myOutstanding.end(), source), p.myOutstanding.end());
    if (p.myOutstanding.empty()) complete(it);
  }
  return true;
}

int Counter::lostConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                            DtForwarderPort::AddressPair const& addresses) {
  DtSettleLostNeighbour(myPending, addresses.first, [this](auto it) { complete(it); });
  return 0;
}

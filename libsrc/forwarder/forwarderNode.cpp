#include "forwarderNode.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/udpMsgSocket.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cstring>

#include "extendedRtiMsgForwarder.h"
#include "forwarderFaultProcessor.h"
#include "inOutForwarderPort.h"
#include "lanForwarderPort.h"
#include "metadataTransportType.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

namespace {
bool theFirstTimeReady = true;

std::string pairText(DtAddrPort const& p) { return addrAndPortToString(p).stdString(); }

void traceSend(char const* what, DtForwarderNode::Message const& m, long destinations) {
  // The header fields are read from the bytes: a message shorter than a header would be read past its end.
  if (QORRti::DtNotifyLevel < 4 || m.second.mySize < 24) return;
  char const* b = m.second.myMessage;
  QORRti::DtDebug << what << "MyAddress: " << m.first.first.toDtString().stdString() << " Msg Size: " << m.second.mySize
                  << " Msg Kind: " << DtRtiMsg::kindString(b) << "(" << static_cast<unsigned>(DtRtiMsg::msgKind(b))
                  << ") Fedex Hand: " << DtRtiMsg::fedExHandle(b) << " Fed Hand: " << DtRtiMsg::federateHandle(b)
                  << " Seq Num: " << DtRtiMsg::sequenceNumber(b)
                  << " Flags: " << std::bitset<8>(DtRtiMsg::flags(b)).to_string()
                  << " Metadata Size: " << DtRtiMsg::metadataSize(b);
  if (destinations >= 0) QORRti::DtDebug << " # dest: " << destinations;
  QORRti::DtDebug << '\n';
}

DtForwarderNode::Creator& nodeCreator() {
  static DtForwarderNode::Creator theCreator;
  return theCreator;
}
}  // namespace

std::shared_ptr<DtForwarderNode> DtForwarderNode::create(DtRIDParameters const* params,
                                                         DtForwarderMessageProcessor* out,
                                                         DtForwarderMessageProcessor* lan, int forwarderPort,
                                                         QORRti::DtInetEndpoint const& peer, bool writeToPipe) {
  if (nodeCreator()) return nodeCreator()(params, out, lan, forwarderPort, peer, writeToPipe);
  return std::make_shared<DtForwarderNode>(params, out, lan, forwarderPort, peer, writeToPipe);
}

void DtForwarderNode::setCreatorFunction(Creator c) {
  using Fn =
      std::shared_ptr<DtForwarderNode> (*)(DtRIDParameters const*, DtForwarderMessageProcessor*,
                                           DtForwarderMessageProcessor*, int, QORRti::DtInetEndpoint const&, bool);
  auto* fn = c.target<Fn>();
  if (fn != nullptr && *fn == &DtForwarderNode::create) return;
  nodeCreator() = std::move(c);
}

DtForwarderNode::DtForwarderNode(DtRIDParameters const* params, DtForwarderMessageProcessor* outProcessor,
                                 DtForwarderMessageProcessor* lanProcessor, int forwarderPort,
                                 QORRti::DtInetEndpoint const& peer, bool writeToPipe)
    : myParams(params), myOutProcessor(outProcessor), myLanProcessor(lanProcessor), myWriteToPipe(writeToPipe) {
  myRouteMap = DtRouteMap::create(params, peer);
  // A forwarder that joins no other (or has no place in its routes file) is the root of its network: id 1. One
  // that joins another without a routes file is given its id by the network.
  bool joins = !myRouteMap->isConfiguredViaRoutesFile() && !peer.address().isAnyAddr() && peer.port() != 0;
  if (myRouteMap->localNodeId() == 0 && !joins) myRouteMap->setLocalNodeId(1);
  // The node goes by the route map's address of itself (a routes file's entry for this host; a loopback or any
  // address made the default interface's, looked up now): the routes are reckoned from that pair, and a node that
  // named itself otherwise (an interface address taken once at load, before the process entered its network) would
  // find no route and be found by no neighbour.
  myLocalNodeAddress = myRouteMap->localNodeAddress();
  if (myLocalNodeAddress.second == 0) myLocalNodeAddress.second = forwarderPort;
  myLanPort.reset(
      DtLanForwarderPort::create(params, myRouteMap, myLocalNodeAddress.first, myLocalNodeAddress.second, peer));
  myOwnedInOut.reset(
      DtInOutForwarderPort::create(params, myRouteMap, myLocalNodeAddress.first, myLocalNodeAddress.second, peer));
  myInPort = myOutPort = myOwnedInOut.get();
  myInOutPort = dynamic_cast<DtInOutForwarderPort*>(myOwnedInOut.get());
  if (!myInPort->isOk())
    throw QORRti::DtException("DtException: Remote Forwarder Port creation failed.  Exiting...\n", __func__, __FILE__,
                              __LINE__);
  if (!myLanPort->isOk())
    throw QORRti::DtException("DtException: Local Forwarder Port creation failed.  Exiting...\n", __func__, __FILE__,
                              __LINE__);
  myInPort->addConnectionEstablishedCb(&newInPortConnection, this);
  myInPort->addConnectionLostCb(&lostInPortConnection, this);
  myOutPort->addConnectionEstablishedCb(&newOutPortConnection, this);
  myOutPort->addConnectionLostCb(&lostOutPortConnection, this);
  myInPort->addForwarderPortReadyCb(&inOutForwarderPortReady, this);
  myInPort->addConnectionChangedCb(&forwarderToForwarderConnectionChanged, this);
  myOutPort->addConnectionChangedCb(&forwarderToForwarderConnectionChanged, this);
  myFaultProcessor = std::make_unique<DtForwarderFaultProcessor>(this);
  if (params->distributedUdpForwarderMode() > 1) myTransportTypeMetadata = myMcastAddrMetadata = true;
  // A lone forwarder would copy every LAN message for an out chain that drops it; only those it wants are taken.
  // Nothing the node does changes (it would drop the others, and at level 4, where it traces its drops, it takes
  // them all); kept for the reliable rate asked for in issue 110: handing the node every message, as the LAN port
  // is written, takes a lone hubrelay's reliable pair from about 1.8 M updates/s to 0.2 M.
  if (DtLanForwarderPort* lan = lanForwarderPort()) {
    lan->setWanInterest([this](char const* msg, unsigned long length) { return wantsLanMsg(msg, length); });
    // A LAN flood toward a congested link waits in its sender's TCP, not in this forwarder's memory.
    lan->forwarder()->setOutwardCongestion([this] { return myOutPort->congested(); });
    auto* extended = dynamic_cast<DtExtendedRtiMsgForwarder*>(lan->forwarder());
    if (myInOutPort != nullptr && extended != nullptr && extended->udpSendSocket() != nullptr &&
        extended->udpSendSocket()->isOpen())
      myInOutPort->setLegacyEchoPort(extended->udpSendSocket()->localEndpoint().port());
  }
  // A port that was ready before the node listened (no neighbours to wait for) still gives the LAN its id.
  if (myInPort->isReady()) myLanPort->setForwarderId(static_cast<unsigned long>(localNodeId()));
  myClock.init();
}

DtForwarderNode::~DtForwarderNode() {
  if (DtLanForwarderPort* lan = lanForwarderPort()) {
    lan->setWanInterest(nullptr);
    lan->forwarder()->setOutwardCongestion(nullptr);
  }
  myInPort->removeConnectionEstablishedCb(&newInPortConnection, this);
  myInPort->removeConnectionLostCb(&lostInPortConnection, this);
  myOutPort->removeConnectionEstablishedCb(&newOutPortConnection, this);
  myOutPort->removeConnectionLostCb(&lostOutPortConnection, this);
  myInPort->removeForwarderPortReadyCb(&inOutForwarderPortReady, this);
  myInPort->removeConnectionChangedCb(&forwarderToForwarderConnectionChanged, this);
  myOutPort->removeConnectionChangedCb(&forwarderToForwarderConnectionChanged, this);
  myFaultProcessor.reset();
  myLanPort.reset();
  myInPort = myOutPort = nullptr;
  myInOutPort = nullptr;
  myOwnedInOut.reset();
  if (myWriteToPipe && !myReady) writeMessageToPipe(shutDownStatement());
}

DtLanForwarderPort* DtForwarderNode::lanForwarderPort() const {
  return dynamic_cast<DtLanForwarderPort*>(myLanPort.get());
}

DtRtiMsgForwarder* DtForwarderNode::lanForwarder() const {
  auto* lan = lanForwarderPort();
  return lan != nullptr ? lan->forwarder() : nullptr;
}

unsigned long long DtForwarderNode::localNodeId() const { return myRouteMap->localNodeId(); }

// Without a routes file a forwarder has no name of its own: it goes by its address and port, as its peers call
// it.
QORRti::DtString DtForwarderNode::localNodeName() const {
  std::string const name = myRouteMap->nodeNameByAddress(myLocalNodeAddress);
  return QORRti::DtString(name.empty() ? pairText(myLocalNodeAddress).c_str() : name.c_str());
}

// The route map's host name of this node (with a routes file, the name it gives the node), else this host's own
// name; the address only when the host has no name.
QORRti::DtString DtForwarderNode::localNodeHostName() const {
  std::string host = myRouteMap->nodeHostNameByAddress(myRouteMap->localNodeAddress());
  if (host.empty()) host = DtGetLocalHostName().stdString();
  return host.empty() ? myLocalNodeAddress.first.toDtString() : QORRti::DtString(host.c_str());
}

void DtForwarderNode::writeMessageToPipe(QORRti::DtString const& text) { ::writeMessageToStdErrPipe(text); }

int DtForwarderNode::refreshConnections() {
  myReady = true;
  if (!myLanPort->isReady()) {
    myReady = false;
    myLanPort->updateRoutes();
  }
  if (!myInPort->isReady() || !myOutPort->isReady()) {
    myReady = false;
    myInPort->updateRoutes();
  }
  if (myInPort->checkConnectionStatus(nullptr) == -1) return -1;
  if (myOutPort != myInPort && myOutPort->checkConnectionStatus(nullptr) == -1) return -1;
  myLanToOutLinks = !lanToOutDestinations().empty();
  if (myLanPort->checkConnectionStatus(nullptr) == -1) return -1;
  return 0;
}

bool DtForwarderNode::wantsLanMsg(char const* msg, unsigned long length) const {
  // The out chain traces every message it drops.
  if (myLanToOutLinks || QORRti::DtNotifyLevel >= 4) return true;
  if (myOutProcessor == nullptr || length < 24) return false;
  if (myKindWantedChanges != myOutProcessor->changes()) {
    myKindWanted.fill(0);
    myKindWantedChanges = myOutProcessor->changes();
  }
  unsigned char& known = myKindWanted[static_cast<unsigned char>(msg[5])];
  if (known != 0) return known == 1;
  DtForwarderPort::DtForwarderMsg view;
  view.myMessage = const_cast<char*>(msg);
  view.mySize = static_cast<int>(length);
  view.myTransport = 1;
  // A filter acts only on the messages it applies to: one that applies may consume the message, act on it or add
  // destinations to it.
  bool wanted = false;
  for (Filter* f : myOutProcessor->messageFilters()) wanted = wanted || f->applyFilter(view);
  for (Filter* f : myOutProcessor->destinationFilters()) wanted = wanted || f->applyFilter(view);
  known = wanted ? 1 : 2;
  return wanted;
}

int DtForwarderNode::tick(double limit) {
  int result = refreshConnections() == -1 ? -1 : 0;
  // Readiness as the connection checks of this pass left it: taken from before them, a pass that read a
  // connection's first messages left them unserved until the daemon's next wake, since nothing more arrives on
  // the socket (a dorazad's handshake then timed out within its response interval).
  myReady = myLanPort->isReady() && myInPort->isReady() && myOutPort->isReady();
  if (!myReady) {
    result = 1;
  } else {
    if (myWriteToPipe && theFirstTimeReady) {
      theFirstTimeReady = false;
      writeMessageToPipe(readyStatement());
    }
    double start = myClock.absRealTime();
    long whole = static_cast<long>(limit);
    bool more = true;
    while (more) {
      Message in = myInPort->getNextMsg();
      if (in.second.mySize > 0) {
        processInToLanMsg(in);
        processInToOutMsg(in);
      }
      Message lan = myLanPort->getNextMsg();
      if (lan.second.mySize > 0) processLanToOutMsg(lan);
      bool late = whole != 0 && myClock.absRealTime() > start + limit;
      more = (in.second.mySize > 0 || lan.second.mySize > 0) && !late;
    }
    myLanPort->flush();
    myOutPort->flush();
  }
  for (std::size_t i = 0; i < myTickCallbacks.size(); ++i) {
    DtTickCallbackInfo info = myTickCallbacks[i];
    if (myClock.elapsedRealTime() > info.myNextRun) {
      info.myFunction(info.myData);
      // The list may have changed during the call: find the entry again.
      for (auto& e : myTickCallbacks)
        if (e.myFunction == info.myFunction && e.myData == info.myData) {
          e.myNextRun = myClock.elapsedRealTime() + e.myInterval;
          break;
        }
    }
  }
  return result;
}

void DtForwarderNode::addTickCallback(void (*fn)(void*), void* data, double interval) {
  DtTickCallbackInfo info;
  info.myData = data;
  info.myFunction = fn;
  info.myInterval = interval;
  myTickCallbacks.push_back(info);
}

void DtForwarderNode::removeTickCallback(void (*fn)(void*), void* data) {
  for (auto it = myTickCallbacks.begin(); it != myTickCallbacks.end(); ++it)
    if (it->myFunction == fn && it->myData == data) {
      myTickCallbacks.erase(it);
      return;
    }
}

void DtForwarderNode::selectParams(DtSelectParams& params) {
  myInPort->selectParams(params);
  if (myOutPort != myInPort) myOutPort->selectParams(params);
  myLanPort->selectParams(params);
}

void DtForwarderNode::processInToLanMsg(Message& msg) {
  if (msg.second.mySize <= 0) return;
  if (myLanProcessor != nullptr && myLanProcessor->processMessage(msg.first, msg.second)) {
    if (QORRti::DtNotifyLevel >= 4)
      QORRti::DtDebug << "DtForwarderNode::processInToLanMsg: " << DtRtiMsg::kindString(msg.second.myMessage)
                      << " Msg of size: " << msg.second.mySize << " dropped.\n";
    return;
  }
  sendToLanPort(msg);
}

void DtForwarderNode::processToOut(Message& msg, std::vector<DtAddrPort> destinations, char const* trace) {
  bool consumed = myOutProcessor != nullptr && myOutProcessor->processMessage(msg.first, msg.second);
  if (!consumed && myOutProcessor != nullptr)
    consumed = myOutProcessor->processDestinationList(msg.first, msg.second, destinations);
  if (!consumed && !destinations.empty()) {
    sendToOutPort(msg, destinations);
    return;
  }
  if (QORRti::DtNotifyLevel >= 4)
    QORRti::DtDebug << trace << DtRtiMsg::kindString(msg.second.myMessage) << " Msg of size: " << msg.second.mySize
                    << " dropped." << (destinations.empty() ? " No destinations\n" : "\n");
}

void DtForwarderNode::processInToOutMsg(Message& msg) {
  if (msg.second.mySize <= 0) return;
  std::vector<DtAddrPort> destinations;
  // A datagram of the legacy distributed UDP mode (sender any) goes on as this LAN's own traffic. Mends lost data: no
  // route starts at a datagram's sender, so every datagram the mode reads to forward would go to no forwarder.
  if (msg.first.first.isAnyAddr() && msg.first.second == 0)
    destinations = lanToOutDestinations();
  else
    myRouteMap->destinationList(destinations, msg.first, myLocalNodeAddress);
  processToOut(msg, std::move(destinations), "DtForwarderNode::processInToOutMsg: ");
}

std::vector<DtAddrPort> DtForwarderNode::lanToOutDestinations() const {
  std::vector<DtAddrPort> destinations;
  myRouteMap->allLinkDestinations(destinations, myLocalNodeAddress);
  myRouteMap->foreignPortalDestinations(destinations, myLocalNodeAddress);
  return destinations;
}

void DtForwarderNode::processLanToOutMsg(Message& msg) {
  if (msg.second.mySize <= 0) return;
  processToOut(msg, lanToOutDestinations(), "DtForwarderNode::processLanToOutMsg: ");
}

void DtForwarderNode::sendToLanPort(Message const& msg) {
  traceSend("DtForwarderNode::sendToLanPort:\n", msg, -1);
  myLanPort->sendByTransport(msg.second);
}

void DtForwarderNode::sendToOutPort(Message const& msg) {
  std::vector<DtAddrPort> destinations = lanToOutDestinations();
  myRouteMap->localGroupDestinations(destinations, myLocalNodeAddress);
  traceSend("DtForwarderNode::sendToOutPort:\n", msg, static_cast<long>(destinations.size()));
  myOutPort->sendToListReliable(msg.second, destinations);
}

void DtForwarderNode::sendToOutPort(Message const& msg, std::vector<DtAddrPort> const& destinations) {
  traceSend("DtForwarderNode::sendToOutPortd:\n", msg, static_cast<long>(destinations.size()));
  myOutPort->sendToListReliable(msg.second, destinations);
}

void DtForwarderNode::registerOutPortProcessor(Filter* filter) {
  if (myOutProcessor == nullptr) return;
  myOutProcessor->addDestinationFilter(filter);
  myOutProcessor->addMessageFilter(filter);
}

void DtForwarderNode::unregisterOutPortProcessor(Filter* filter) {
  if (myOutProcessor == nullptr) return;
  myOutProcessor->removeDestinationFilter(filter);
  myOutProcessor->removeMessageFilter(filter);
}

void DtForwarderNode::registerLanPortProcessor(Filter* filter) {
  if (myLanProcessor == nullptr) return;
  myLanProcessor->addDestinationFilter(filter);
  myLanProcessor->addMessageFilter(filter);
}

void DtForwarderNode::unregisterLanPortProcessor(Filter* filter) {
  if (myLanProcessor == nullptr) return;
  myLanProcessor->removeDestinationFilter(filter);
  myLanProcessor->removeMessageFilter(filter);
}

void DtForwarderNode::packageAndSendReliable(DtRtiMsg& msg, unsigned portBits) {
  // In distributed UDP mode every forwarder reads the transport from the message: a message this node makes says
  // that it is reliable, as the LRCs' messages do.
  if (myTransportTypeMetadata) DtRtiMtdTransportType(&msg).set(QORRti::DtReliable);
  Message m{myLocalNodeAddress, DtForwarderPort::DtForwarderMsg()};
  m.second.myMessage = msg.bytes();
  m.second.mySize = static_cast<int>(msg.length());
  m.second.myTransport = 1;
  if (portBits & ToOutPort) sendToOutPort(m);
  if (portBits & ToLanPort) sendToLanPort(m);
}

void DtForwarderNode::packageAndSendReliable(DtRtiMsg& msg, unsigned portBits,
                                             std::vector<DtAddrPort> const& destinations) {
  // In distributed UDP mode every forwarder reads the transport from the message: a message this node makes says
  // that it is reliable, as the LRCs' messages do.
  if (myTransportTypeMetadata) DtRtiMtdTransportType(&msg).set(QORRti::DtReliable);
  Message m{myLocalNodeAddress, DtForwarderPort::DtForwarderMsg()};
  m.second.myMessage = msg.bytes();
  m.second.mySize = static_cast<int>(msg.length());
  m.second.myTransport = 1;
  if (portBits & ToOutPort) sendToOutPort(m, destinations);
  if (portBits & ToLanPort) sendToLanPort(m);
}

void DtForwarderNode::setMetadataControl(int type, bool enable) {
  if (type == 2)
    myTransportTypeMetadata = enable;
  else if (type == 3)
    myMcastAddrMetadata = enable;
  else if (type != 1)
    QORRti::DtWarn << "DtForwarderNode: Attempt to set unknown metadata (type " << type << ") ignored.\n";
}

bool DtForwarderNode::isMetadataEnabled(int type) const {
  if (type == 1) return false;
  if (type == 2) return myTransportTypeMetadata;
  if (type == 3) return myMcastAddrMetadata;
  QORRti::DtWarn << "DtForwarderNode: Attempt to query unknown metadata (type " << type << ").\n";
  return false;
}

void DtForwarderNode::lanPortListenToMulticastGroup(QORRti::DtInetAddr const& group) {
  myLanPort->listenToMulticastGroup(group);
}

void DtForwarderNode::lanPortDropMulticastGroup(QORRti::DtInetAddr const& group) {
  myLanPort->dropMulticastGroup(group);
}

void DtForwarderNode::lanPortUpdateFederateConnectionId(unsigned long oldId, unsigned long newId) {
  myLanPort->updateFederateConnectionId(oldId, newId);
}

DtAddrPort DtForwarderNode::nextForwarderOnRoute(DtAddrPort const& forwarder) const {
  DtAddrPort next = myRouteMap->nextForwarderOnRoute(forwarder);
  if (!next.first.isAnyAddr() && myOutPort->checkConnectionStatus(&next) == 0) return {QORRti::DtInetAddr(), 0};
  return next;
}

DtAddrPort DtForwarderNode::nextForwarderOnRoute(std::string const& group) const {
  DtAddrPort next = myRouteMap->nextForwarderOnRoute(group);
  if (!next.first.isAnyAddr() && myOutPort->checkConnectionStatus(&next) == 0) return {QORRti::DtInetAddr(), 0};
  return next;
}

DtAddrPort DtForwarderNode::rootForwarder() const { return myFaultProcessor->rootForwarder(); }

DtAddrPort DtForwarderNode::nextHopToExec() const { return myFaultProcessor->nextHopTowardRootForwarder(); }

void DtForwarderNode::abortPendingConnections() {
  myReady = true;
  if (!myLanPort->isReady()) {
    myReady = false;
    myLanPort->abortPendingConnections();
  }
  if (!myInPort->isReady() || !myOutPort->isReady()) {
    myReady = false;
    myOutPort->abortPendingConnections();
  }
  myInPort->checkConnectionStatus(nullptr);
  if (myOutPort != myInPort) myOutPort->checkConnectionStatus(nullptr);
  myLanToOutLinks = !lanToOutDestinations().empty();
  myLanPort->checkConnectionStatus(nullptr);
}

unsigned DtForwarderNode::abortedConnections() const {
  return myOutPort->pendingConnectionsAborted() + myLanPort->pendingConnectionsAborted();
}

void DtForwarderNode::continueWithoutUnconnectedFws() {
  if (myReady) return;
  myInPort->abortPendingConnections();
  myInPort->clearNeededConnections();
  if (myOutPort != myInPort) {
    myOutPort->abortPendingConnections();
    myOutPort->clearNeededConnections();
  }
}

bool DtForwarderNode::connectForwarder(QORRti::DtString const& name, QORRti::DtInetAddr const& address, int port) {
  return myInOutPort != nullptr && myInOutPort->addPeerConnection(name, address, port, true);
}

bool DtForwarderNode::connectionInformation(unsigned& forwarders, std::vector<QORRti::DtString>& nodeIds,
                                            std::vector<QORRti::DtString>& names, std::vector<DtAddrPort>& keys,
                                            unsigned& hasExec, unsigned& lanCount,
                                            std::vector<QORRti::DtString>& lanNames,
                                            std::vector<QORRti::DtInetAddr>& lanAddresses) const {
  auto const* lan = dynamic_cast<DtLanForwarderPort const*>(myLanPort.get());
  auto const* peers = dynamic_cast<DtInOutForwarderPort const*>(myInPort);
  bool const lanOk = lan != nullptr && lan->populateConnectionInformation(lanCount, hasExec, lanNames, lanAddresses);
  bool const peersOk = peers != nullptr && peers->populateConnectionInformation(forwarders, nodeIds, names, keys);
  return lanOk && peersOk;
}

int DtForwarderNode::forwarderToForwarderConnectionChanged(QORRti::DtString const&, QORRti::DtString const&,
                                                           unsigned nodeId, unsigned newNodeId, DtAddrPort const& key) {
  if (nodeId == localNodeId() && key == myLocalNodeAddress) myLanPort->setForwarderId(newNodeId);
  return 0;
}

int DtForwarderNode::newInPortConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                         DtForwarderPort::AddressPair const& a) {
  QORRti::DtInfo << "DtForwarderNode::newInPortConnection: New connection from remote forwarder : " << pairText(a.first)
                 << "\n";
  return 0;
}

int DtForwarderNode::newOutPortConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                          DtForwarderPort::AddressPair const& a) {
  QORRti::DtInfo << "DtForwarderNode::newOutPortConnection: New connection to remote forwarder  : " << pairText(a.first)
                 << "\n";
  return 0;
}

int DtForwarderNode::lostInPortConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                          DtForwarderPort::AddressPair const& a) {
  QORRti::DtInfo << "DtForwarderNode::lostInPortConnection: Lost IN connection from remote forwarder  : "
                 << pairText(a.first) << '\n';
  myInPort->updateRoutes();
  return 0;
}

int DtForwarderNode::lostOutPortConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                           DtForwarderPort::AddressPair const& a) {
  QORRti::DtInfo << "DtForwarderNode::lostOutPortConnection: Lost OUT connection to remote forwarder : "
                 << pairText(a.first) << '\n';
  myInPort->updateRoutes();
  return 0;
}

void DtForwarderNode::inOutForwarderPortReady(unsigned long nodeId) {
  QORRti::DtInfo << "DtForwarderNode::inOutForwarderPortReady: Forwarder node ready \n";
  myLanPort->setForwarderId(nodeId);
}

int DtForwarderNode::newInPortConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                                         DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<DtForwarderNode*>(self)->newInPortConnection(name, host, nodeId, a);
}

int DtForwarderNode::newOutPortConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                                          DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<DtForwarderNode*>(self)->newOutPortConnection(name, host, nodeId, a);
}

int DtForwarderNode::lostInPortConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                                          DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<DtForwarderNode*>(self)->lostInPortConnection(name, host, nodeId, a);
}

int DtForwarderNode::lostOutPortConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                                           DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<DtForwarderNode*>(self)->lostOutPortConnection(name, host, nodeId, a);
}

void DtForwarderNode::inOutForwarderPortReady(unsigned long nodeId, void* self) {
  static_cast<DtForwarderNode*>(self)->inOutForwarderPortReady(nodeId);
}

int DtForwarderNode::forwarderToForwarderConnectionChanged(QORRti::DtString const& name, QORRti::DtString const& host,
                                                           unsigned id, unsigned newId, DtAddrPort const& key,
                                                           void* self) {
  return static_cast<DtForwarderNode*>(self)->forwarderToForwarderConnectionChanged(name, host, id, newId, key);
}

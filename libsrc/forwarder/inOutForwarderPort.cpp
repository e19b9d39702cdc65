#include "inOutForwarderPort.h"

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/udpMsgSocket.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <bitset>

#include "hubrelayGroup.h"
#include "messageFilter.h"
#include "metadataMcastAddr.h"
#include "metadataTransportType.h"
#include "receivedMsgView.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

namespace {
std::string keyText(DtAddrPort const& k) { return addrAndPortToString(k).stdString(); }

// A handshake message as it goes out, between braces after the sender's name; a silent stream prints nothing.
void traceSent(char const* sender, DtRtiMsg const& msg) {
  if (!QORRti::DtVerbose.okToPrint()) return;
  QORRti::DtVerbose << "DtInOutForwarderPort::" << sender << "\n{";
  msg.print(nullptr);
  QORRti::DtVerbose << "}\n";
}

// The wait for the forwarder network is told once a process, by the first port found not ready.
bool theFirstTimeNotReady = true;

// The message of a neighbour viewed as M, or null (with a warning) when its size or contents do not hold up.
template <class M>
std::unique_ptr<DtRtiMsg> viewAs(char* bytes, unsigned long length, DtAddrPort const& from, char const* what) {
  QORRti::DtString why("size differs from the size received");
  if (length >= 24 && length == DtRtiMsg::totalSize(bytes))
    if (std::unique_ptr<M> made = DtReceivedMsgView<M>(bytes, why)) return made;
  QORRti::DtWarn << "DtInOutForwarderPort:: dropped " << what << " from " << keyText(from) << ": " << why << '\n';
  return nullptr;
}
// Only a message whose metadata says so is best effort: one without it is taken as reliable.
bool isBestEffort(DtForwarderPort::DtForwarderMsg const& msg) {
  QORRti::DtTransportType type = QORRti::DtReliable;
  DtRtiMtdTransportType item(msg.myMessage, static_cast<unsigned long>(msg.mySize));
  return item.get(type) && type == QORRti::DtBestEffort;
}
}  // namespace

DtInOutForwarderPort::Creator& DtInOutForwarderPort::creator() {
  static Creator theCreator;
  return theCreator;
}

DtForwarderPort* DtInOutForwarderPort::create(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& map,
                                              QORRti::DtInetAddr const& address, int port,
                                              QORRti::DtInetEndpoint const& peer) {
  if (creator()) return creator()(params, map, address, port, peer);
  return new DtInOutForwarderPort(params, map, address, port, peer);
}

void DtInOutForwarderPort::setCreatorFunction(Creator c) {
  auto* fn = c.target<DtForwarderPort* (*)(DtRIDParameters const*, std::shared_ptr<DtRouteMap> const&,
                                           QORRti::DtInetAddr const&, int, QORRti::DtInetEndpoint const&)>();
  if (fn != nullptr && *fn == &DtInOutForwarderPort::create) return;
  creator() = std::move(c);
}

DtInOutForwarderPort::DtInOutForwarderPort(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& map,
                                           QORRti::DtInetAddr const& address, int port,
                                           QORRti::DtInetEndpoint const& peer)
    : DtForwarderPort(params, map, address, port, peer) {
  myOk = false;
  if (port > 0) map->setForwarderPort(static_cast<unsigned int>(port));
  if (!map->isConfiguredViaRoutesFile() || map->isEmpty()) enterSelfAndPeer(peer);
  myListeningAddress = map->localNodeAddress();
  if (!isDynamic()) {
    for (auto const& k : map->adjacencyList())
      if (k != myListeningAddress) myNeededConnections[k] = map->nodeNameByAddress(k);
    myMissingConnections = myNeededConnections;
  }
  myPeerSocketMgr = std::make_unique<DtPeerToPeerTcpSockMgr>(
      myListeningAddress.second, std::make_shared<DtRtiMsgHeaderReader>(),
      static_cast<unsigned long>(params->tcpBufferSize()), params->maxForwarderQueue(),
      params->peerForwarderReconnectNumberOfTries(), params->peerForwarderReconnectDelay());
  if (params->socketReceiveBufferSize() > 0)
    myPeerSocketMgr->setRecvBufferSize(static_cast<unsigned>(params->socketReceiveBufferSize()));
  if (params->socketSendBufferSize() > 0)
    myPeerSocketMgr->setSendBufferSize(static_cast<unsigned>(params->socketSendBufferSize()));
  myInterface = QORRti::DtInetDevice(myListeningAddress.first);
  bool listening = myPeerSocketMgr->openServerSocket(
      static_cast<unsigned short>(myListeningAddress.second), &myInterface,
      myListeningAddress.first.isIPv6() ? QORRti::DtInetUtils::DtInetAddrIPv6 : QORRti::DtInetUtils::DtInetAddrIPv4,
      0xCC3);
  if (!listening) {
    QORRti::DtWarn << "DtInOutForwarderPort:: Failed to open listening port.  Perhaps the port: [ "
                   << myListeningAddress.second
                   << " ] is in use, or in the timed wait state.\nThis port is usually specified via the "
                      "RTI_distributedForwarderPort parameter in the RID file."
                   << '\n';
    return;
  }
  myOk = true;
  for (DtHubrelayGroup* group : myRouteMap->forwarderGroups())
    if (group != nullptr) group->setConnectionManager(myPeerSocketMgr.get());
  myPeerSocketMgr->addSocketAdditionCallback(&DtInOutForwarderPort::acceptedCb, this);
  myPeerSocketMgr->addSocketRemovalCallback(&DtInOutForwarderPort::removedCb, this);
  myPeerSocketMgr->addSocketEstablishedCallback(&DtInOutForwarderPort::establishedCb, this);
  initializeConnections();
}

void DtInOutForwarderPort::initializeConnections() {
  std::set<QORRti::DtInetAddr> const& interfaces = myRouteMap->getInterfaceAddrs();
  if (interfaces.empty()) {
    QORRti::DtWarn << "DtInOutForwarderPort: No network interfaces to initialize connections on" << '\n';
    return;
  }
  if (isDynamic()) {
    bool connecting = false;
    for (QORRti::DtInetAddr const& i : interfaces)
      for (auto const& k : myRouteMap->adjacencyList(DtAddrPort{i, static_cast<int>(myRouteMap->forwarderPort())}))
        if (k != myListeningAddress) connecting = connectToPeer(k) || connecting;
    // Joining nobody, this forwarder founds the network: the root, id 1, which the others join.
    if (!connecting) {
      myRouteMap->setLocalNodeId(1);
      becomeRootForwarderNode();
      sendForwarderNodeInfoMsgToConnections();
    }
  } else {
    connectMissing();
  }
  if (myParams->distributedUdpForwarderMode() == 1) openLegacyUdpSocket();
}

void DtInOutForwarderPort::enterSelfAndPeer(QORRti::DtInetEndpoint const& peer) {
  int const port = static_cast<int>(myRouteMap->forwarderPort());
  QORRti::DtInetAddr const configured = myRouteMap->forwarderInterfaceAddr();
  // The address is the one the node and the LAN port already go by (a loopback address stands for the default
  // interface, as in a routes file), so that this forwarder's key stays where they have it.
  QORRti::DtInetAddr const address = myRouteMap->localNodeAddress().first;
  std::string name;
  if (configured.isAnyAddr()) {
    name = keyText({address, port});
  } else {
    std::string host = DtIsIpOfLocalInterface(configured, false) ? DtGetLocalHostName().stdString()
                                                                 : DtPerformDNSLookup(configured).stdString();
    name = (host.empty() ? configured.toDtString().stdString() : host) + ":" + std::to_string(port);
  }
  myRouteMap->addForwarder(name, address, port);
  if (!peer.address().isAnyAddr() && peer.port() != 0)
    myRouteMap->addForwarder(keyText({peer.address(), peer.port()}), peer.address(), peer.port());
  myRouteMap->rebuildRoutes();
}

std::string DtInOutForwarderPort::localName() const {
  std::string const& name = myRouteMap->localNodeName();
  return name.empty() ? keyText(myListeningAddress) : name;
}

std::string DtInOutForwarderPort::localHostName() const {
  std::string const host = DtGetLocalHostName().stdString();
  return host.empty() ? myListeningAddress.first.toDtString().stdString() : host;
}

DtInOutForwarderPort::~DtInOutForwarderPort() {
  // The groups outlive the port in the route map: they keep no pointer to its manager.
  for (DtHubrelayGroup* group : myRouteMap->forwarderGroups())
    if (group != nullptr && group->connectionManager() == myPeerSocketMgr.get()) group->setConnectionManager(nullptr);
  if (myPeerSocketMgr) {
    myPeerSocketMgr->removeSocketAdditionCallback(&DtInOutForwarderPort::acceptedCb, this);
    myPeerSocketMgr->removeSocketRemovalCallback(&DtInOutForwarderPort::removedCb, this);
    myPeerSocketMgr->removeSocketEstablishedCallback(&DtInOutForwarderPort::establishedCb, this);
  }
  myPeerConnections.clear();
  myPendingConnections.clear();
  myConnectingSockets.clear();
  myPeerSocketMgr.reset();  // deletes every socket, pending ones too
}

unsigned long long DtInOutForwarderPort::idOf(DtAddrPort const& key) const { return myRouteMap->nodeIdByAddress(key); }

bool DtInOutForwarderPort::noInterfaces() const {
  if (!myRouteMap->getInterfaceAddrs().empty()) return false;
  QORRti::DtWarn << "WARNING: localhost reports no active network interfaces, therefore this connection cannot "
                    "logically exist. Dropping connection."
                 << '\n';
  return true;
}

void DtInOutForwarderPort::acceptedCb(DtTcpMsgSocket* socket, void* self) {
  static_cast<DtInOutForwarderPort*>(self)->socketAdditionCb(socket);
}

void DtInOutForwarderPort::removedCb(DtTcpMsgSocket* socket, void* self) {
  static_cast<DtInOutForwarderPort*>(self)->socketRemovalCb(socket);
}

void DtInOutForwarderPort::establishedCb(DtTcpMsgSocket* socket, void* self) {
  static_cast<DtInOutForwarderPort*>(self)->socketEstablishedCb(socket);
}

void DtInOutForwarderPort::socketAdditionCb(DtTcpMsgSocket* socket) {
  QORRti::DtVerbose << "DtInOutForwarderPort::socketAdditionCb " << socket->destination().toDtString(true) << " "
                    << socket->localEndpoint().toDtString(true) << '\n';
  if (noInterfaces()) {
    // Deleted at the next flush, not at once: the manager is walking its sockets (a deletion there would leave it
    // on freed memory).
    myDroppedSockets.insert(socket);
    return;
  }
  myEmbryonicConnections[remoteKey(socket)] = socket;
  myAwaitingPortMsg[socket] = myPortClock.elapsedRealTime();
  sendPortMsg(socket);
  if (isDynamic()) {
    std::vector<DtTcpMsgSocket*> const connecting(myConnectingSockets.begin(), myConnectingSockets.end());
    for (DtTcpMsgSocket* s : connecting)
      if (s->isConnected()) s->testConnectionStatus();
  }
}

DtAddrPort DtInOutForwarderPort::remoteKey(DtTcpMsgSocket const* socket) {
  return {socket->destination().address(), socket->destination().port()};
}

bool DtInOutForwarderPort::locallyInitiated(DtTcpMsgSocket const* socket) const {
  return std::find(myLocallyInitiated.begin(), myLocallyInitiated.end(), socket) != myLocallyInitiated.end();
}

void DtInOutForwarderPort::socketRemovalCb(DtTcpMsgSocket* socket) {
  DtAddrPort const remote = remoteKey(socket);
  Removed const removed{socket->destination().toDtString(true).stdString(), locallyInitiated(socket)};
  auto embryonic = myEmbryonicConnections.find(remote);
  bool const wasConnected = embryonic != myEmbryonicConnections.end() && embryonic->second == socket;
  if (wasConnected) myEmbryonicConnections.erase(embryonic);
  myInitiatedSockets.erase(socket);
  myReceivedSockets.erase(socket);
  myAssignedNodeIds.erase(socket);
  myFreshIdsGiven.erase(socket);
  myLocallyInitiated.erase(std::remove(myLocallyInitiated.begin(), myLocallyInitiated.end(), socket),
                           myLocallyInitiated.end());
  myToldLost.erase(socket);
  // A socket the manager removed itself (its peer closed it) leaves no pointer behind to be deleted again.
  myDroppedSockets.erase(socket);
  for (auto it = myConnectionsToDrop.begin(); it != myConnectionsToDrop.end();)
    it = it->second == socket ? myConnectionsToDrop.erase(it) : std::next(it);
  // An attempt that failed before it connected.
  if (myConnectingSockets.erase(socket) != 0) {
    if (!myPortReady) {
      QORRti::DtWarn << "Failed to open connection from <" << keyText(myListeningAddress) << "> to <" << keyText(remote)
                     << ">." << '\n';
      myFailedAttempts.push_back(remote);  // taken up outside the manager's walk over its sockets
    }
    return;
  }
  if (!wasConnected && myPendingConnections.erase(socket) != 0) return;
  // Without a routes file an own connection lost in its handshake, before this forwarder had its place, is taken up
  // as a failed attempt (foundIfStranded).
  if (removeFromPendingList(socket) && isDynamic() && removed.myInitiated && !myPortReady)
    myFailedAttempts.push_back(remote);
  if (myRefusedSockets.erase(socket) != 0) return;
  // The connection's key: the remote endpoint itself for a socket this side initiated, else the listening key the
  // peer gave for it.
  DtAddrPort lost = remote;
  auto listening = myListeningBySource.find(remote);
  if (myPeerConnections.count(remote) == 0 && listening != myListeningBySource.end()) lost = listening->second;
  // Forgotten with the socket: a later connection from the same endpoint would be taken for this peer's.
  if (listening != myListeningBySource.end()) {
    auto back = mySourceByListening.find(listening->second);
    if (back != mySourceByListening.end() && back->second == remote) mySourceByListening.erase(back);
    myListeningBySource.erase(listening);
  }
  auto peer = myPeerConnections.find(lost);
  if (peer != myPeerConnections.end() && peer->second.mySocket == socket) linkDown(lost, nullptr, &removed);
}

void DtInOutForwarderPort::socketEstablishedCb(DtTcpMsgSocket* socket) {
  // Only this port's own attempts: a socket the manager restored in a repair keeps its place.
  bool const attempt = isDynamic() ? myConnectingSockets.count(socket) != 0
                                   : myPendingConnections.count(socket) != 0 && locallyInitiated(socket);
  QORRti::DtVerbose << "DtInOutForwarderPort::socketEstablishedCb " << socket->destination().toDtString(true) << " "
                    << socket->localEndpoint().toDtString(true) << '\n';
  if (!attempt) return;
  if (noInterfaces()) {
    // Its own socket, established inside the manager's walk over its sockets: it goes at the next flush.
    myDroppedSockets.insert(socket);
    return;
  }
  myEmbryonicConnections[remoteKey(socket)] = socket;
  established(remoteKey(socket), socket);
}

bool DtInOutForwarderPort::removeFromPendingList(DtTcpMsgSocket* socket) {
  bool was = myPendingConnections.erase(socket) != 0;
  was = myConnectingSockets.erase(socket) != 0 || was;
  was = myAwaitingNodeInfo.erase(socket) != 0 || was;
  was = myAwaitingPortMsg.erase(socket) != 0 || was;
  return was;
}

DtInOutForwarderPort::Peer& DtInOutForwarderPort::addConnection(DtAddrPort const& key, Peer peer) {
  bool const had = myNextConnection != myPeerConnectionsEnd;
  DtAddrPort const at = had ? myNextConnection->first : DtAddrPort();
  if (peer.mySocket != nullptr) {
    DtAddrPort const remote = remoteKey(peer.mySocket);
    if (remote.second != key.second) {
      myListeningBySource[remote] = key;
      mySourceByListening[key] = remote;
    }
  }
  Peer& slot = myPeerConnections[key];
  slot = std::move(peer);
  myPeerConnectionsEnd = myPeerConnections.cend();
  myNextConnection = had ? myPeerConnections.find(at) : myPeerConnections.cbegin();
  return slot;
}

void DtInOutForwarderPort::removeConnection(std::map<DtAddrPort, Peer>::iterator it) {
  auto next = myNextConnection;
  if (next != myPeerConnectionsEnd && next->first == it->first) ++next;
  bool const had = next != myPeerConnectionsEnd;
  DtAddrPort const at = had ? next->first : DtAddrPort();
  myPeerConnections.erase(it);
  myPeerConnectionsEnd = myPeerConnections.cend();
  myNextConnection = had ? myPeerConnections.find(at) : myPeerConnections.cbegin();
}

void DtInOutForwarderPort::sendPortMsg(DtTcpMsgSocket* socket) {
  DtForwarderPortMsg msg;
  DtAddrPort own = myRouteMap->nodeAddress(myRouteMap->localNodeName());
  if (own.second == 0) own = myListeningAddress;
  msg.setAddress(own.first);
  msg.setListeningPort(static_cast<unsigned long>(myRouteMap->forwarderPort()));
  msg.setConnectedPort(socket->localEndpoint().port());
  msg.setSequenceNumber(mySequenceNumber++);
  traceSent("sendPortMsg", msg);
  if (socket->sendMessage(msg.bytes(), msg.length(), false, QORRti::DtInetAddr(), 0) < 1)
    QORRti::DtWarn << "Could not send port message\n";
  socket->flush();
}

void DtInOutForwarderPort::connectMissing() {
  if (myRouteMap->getInterfaceAddrs().empty()) return;  // said once, at construction
  std::vector<DtAddrPort> failed;
  for (auto const& [key, name] : myNeededConnections) {
    // An own connection that lost the tie-break waits for the peer's.
    if (myPeerConnections.count(key) || attemptTo(key) != nullptr || myConnectionsToDrop.count(key)) continue;
    // Without a routes file only a lost link is made again, while its repair window lasts (issue 62: the repair does
    // not hold the forwarder for its tries).
    if (isDynamic() && myRepairs.count(key) == 0) continue;
    if (!connectToPeer(key) && isDynamic()) failed.push_back(key);
  }
  myFailedAttempts.insert(myFailedAttempts.end(), failed.begin(), failed.end());
  foundIfStranded();
}

bool DtInOutForwarderPort::connectToPeer(DtAddrPort const& key) {
  auto embryonic = myEmbryonicConnections.find(key);
  if (embryonic != myEmbryonicConnections.end() && embryonic->second->isConnected()) return false;
  // Nor while an attempt is under way: a second one would leave the first without an owner.
  if (attemptTo(key) != nullptr) return false;
  // The attempt does not wait for the peer: a peer that never answers must not stop the LAN being served.
  DtTcpMsgSocket* socket = myPeerSocketMgr->connectToPeer(key.first, key.second, &myInterface);
  if (socket != nullptr) {
    myLocallyInitiated.push_back(socket);
    (isDynamic() ? myConnectingSockets : myPendingConnections).insert(socket);
    // Without a routes file a link this side made is made again while its repair window lasts (connectMissing).
    if (isDynamic() && !myNeededConnections.count(key)) myNeededConnections[key] = keyText(key);
    return true;
  }
  if (isDynamic()) {
    // The retries of a lost link's repair window are not said.
    if (myRepairs.count(key) == 0)
      QORRti::DtWarn << "Failed to open connection from <" << keyText(myListeningAddress) << "> to <" << keyText(key)
                     << ">." << '\n';
  } else {
    QORRti::DtInfo << "Failed to open connection to <" << keyText(key) << ">." << '\n'
                   << "   Perhaps the forwarder is not yet available." << '\n';
  }
  return false;
}

DtTcpMsgSocket* DtInOutForwarderPort::socketFromListeningAddr(DtAddrPort const& key) const {
  auto direct = myEmbryonicConnections.find(key);
  if (direct != myEmbryonicConnections.end()) return direct->second;
  auto source = mySourceByListening.find(key);
  if (source == mySourceByListening.end()) return nullptr;
  auto accepted = myEmbryonicConnections.find(source->second);
  return accepted == myEmbryonicConnections.end() ? nullptr : accepted->second;
}

DtTcpMsgSocket* DtInOutForwarderPort::attemptTo(DtAddrPort const& key) const {
  for (DtTcpMsgSocket* socket : myLocallyInitiated)
    if ((myConnectingSockets.count(socket) != 0 || myPendingConnections.count(socket) != 0) && remoteKey(socket) == key)
      return socket;
  return nullptr;
}

void DtInOutForwarderPort::foundIfStranded() {
  std::vector<DtAddrPort> failed;
  failed.swap(myFailedAttempts);
  // A forwarder whose way into a network failed before it had an id founds a network of its own.
  if (failed.empty() || !isDynamic() || myPortReady || myRouteMap->localNodeId() != 0) return;
  for (auto const& key : failed) myNeededConnections.erase(key);
  connectionChanged(QORRti::DtString(localName().c_str()), QORRti::DtString(localHostName().c_str()), 0, 1,
                    myListeningAddress);
  myRouteMap->setLocalNodeId(1);
  becomeRootForwarderNode();
  sendForwarderNodeInfoMsgToConnections();
  updateReadiness();
}

void DtInOutForwarderPort::established(DtAddrPort const& key, DtTcpMsgSocket* socket) {
  if (isDynamic()) {
    sendPortMsg(socket);
    addInitiatedSocketDynamically(socket, key);
    return;
  }
  // A forwarder that went on without its missing neighbours still takes them once they come: the routes file decides.
  if (myPeerConnections.count(key)) {
    // The peer's own link came first.
    removeFromPendingList(socket);
    myPeerSocketMgr->removeAndDelete(socket);
    return;
  }
  sendPortMsg(socket);
  if (addSocketUsingRoutesFile(socket, key)) connectionCompleted(key, socket);
}

void DtInOutForwarderPort::addInitiatedSocketDynamically(DtTcpMsgSocket* socket, DtAddrPort const&) {
  if (myConnectingSockets.erase(socket) != 0) myPendingConnections.insert(socket);
  myInitiatedSockets.insert(socket);
  sendMacAddrMsg(socket);
  if (!myIsRoot) sendForwarderNodeInfoMsg(socket, 0);
}

void DtInOutForwarderPort::applyLinkSettings(DtTcpMsgSocket* socket, DtAddrPort const& key) {
  // The routes file's compression and bundling for a neighbour hold for what goes to it, whichever side connected.
  int const bundle = myRouteMap->bundleSize(key), level = myRouteMap->compressionLevel(key);
  if (level != 0) socket->enableCompression(static_cast<unsigned char>(std::clamp(level, 1, 9)));
  if (bundle != 0) socket->enableBundling(static_cast<unsigned long>(bundle));
}

void DtInOutForwarderPort::linkUp(DtAddrPort const& key, std::string const& name, std::string const& hostName,
                                  unsigned id) {
  QORRti::DtString const host(hostName.c_str());
  auto repair = myRepairs.find(key);
  if (repair != myRepairs.end()) {
    myRepairs.erase(repair);
    QORRti::DtWarn << "Connection " << keyText(key) << " restored." << '\n';
    reconnectComplete(QORRti::DtString(name.c_str()), host, id, key, true);
    return;
  }
  if (QORRti::DtDebug.okToPrint()) {
    QORRti::DtDebug << "Current Forwarder network :\n" << connectionListToString(" : ") << '\n';
    std::set<DtForwarderNodeInfo> known;
    myRouteMap->knownForwarderNodes(known);
    for (auto const& node : known) node.print();
  }
  connectionEstablished(QORRti::DtString(name.c_str()), host, id, addressesOf(key));
}

void DtInOutForwarderPort::linkDown(DtAddrPort const& key, DtTcpMsgSocket* socket, Removed const* removed) {
  auto it = myPeerConnections.find(key);
  bool const wasComplete = it != myPeerConnections.end();
  // A link whose tests failed may carry data again by now.
  bool const repairTold = socket != nullptr && wasComplete;
  if (repairTold && !fixConnection(socket)) {
    it->second.myTestFailures = 0;
    myToldLost.erase(socket);
    return;
  }
  // A socket the manager removed: its first try is told as the manager's repair tells it, by the socket's own
  // endpoint.
  if (socket == nullptr && wasComplete && myPeerSocketMgr->repairWindow() > 0.0) {
    std::string const endpoint = removed != nullptr ? removed->myEndpoint : keyText(key);
    if (removed != nullptr && removed->myInitiated)
      QORRti::DtWarn << "Lost connection to " << endpoint << ", attempting to restore, try 1.\n";
    else
      QORRti::DtWarn << "Lost connection from " << endpoint << ", waiting for restore, try 1.\n";
  }
  if (it != myPeerConnections.end()) removeConnection(it);
  if (wasComplete && myPortReady) flushOnly();
  if (socket != nullptr) processLostConnection(socket);
  if (!wasComplete || myRepairs.count(key)) return;
  // A network formed at run time is whole again without the lost forwarder; a link this side gave up is no news.
  if (!isDynamic() && myPortReady && !myDropping)
    QORRti::DtWarn << "WARNING: Lost connection to : " << keyText(key) << ". The forwarding network is incomplete."
                   << '\n';
  double window = myPeerSocketMgr->repairWindow();
  if (!repairTold) {
    Named const named = namedInRouteMap(key);
    reconnectBegun(named.myName, named.myHost, named.myId, key);
  }
  myRepairs[key] = myPortClock.elapsedRealTime() + window;
  if (window <= 0.0) expireRepairs();
  connectMissing();  // at once: the attempt runs while the LAN is served
}

DtAddrPort const* DtInOutForwarderPort::keyOfSocket(DtTcpMsgSocket const* socket) const {
  for (auto const& [key, peer] : myPeerConnections)
    if (peer.mySocket == socket) return &key;
  return nullptr;
}

bool DtInOutForwarderPort::fixConnection(DtTcpMsgSocket* socket) {
  // A socket still connected whose tests failed past the threshold counts as broken too: its neighbour takes
  // nothing, and kept as working the link would lose whatever is sent to it.
  DtAddrPort const* found = keyOfSocket(socket);
  DtAddrPort const key =
      found != nullptr ? *found : DtAddrPort{socket->destination().address(), socket->destination().port()};
  Named const named = namedInRouteMap(key);
  reconnectBegun(named.myName, named.myHost, named.myId, key);
  // Removals the repair itself causes are not losses of this port's.
  myPeerSocketMgr->removeSocketRemovalCallback(&DtInOutForwarderPort::removedCb, this);
  bool const restored = myPeerSocketMgr->repairPeerSocket(socket);
  myPeerSocketMgr->addSocketRemovalCallback(&DtInOutForwarderPort::removedCb, this);
  // Not restored at once, the link has its repair window (tries times delay) to come back without holding the
  // forwarder meanwhile (issue 62: a cut link slows only its own traffic); its completion is told when it comes back
  // or when the window has passed.
  if (restored) reconnectComplete(named.myName, named.myHost, named.myId, key, true);
  return !restored;
}

void DtInOutForwarderPort::processLostConnection(DtTcpMsgSocket* socket) { myPeerSocketMgr->removeAndDelete(socket); }

void DtInOutForwarderPort::boundQueue(DtTcpMsgSocket* socket) {
  // A neighbour that stops reading never makes this forwarder hold more than this for it (issue 62: queues toward a
  // forwarder that stops reading stay bounded).
  constexpr std::uint64_t theQueueByteLimit = 64ull * 1024ull * 1024ull;
  socket->setMaxQueuedBytes(theQueueByteLimit);
  // What waits for the link waits here, where best-effort can be left out and the reliable feeders held back, not
  // in the kernel's send buffer behind which everything else would queue.
  int const lowWater = static_cast<int>(theKernelUnsent);
  if (socket->descriptor() >= 0)
    ::setsockopt(socket->descriptor(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &lowWater, sizeof lowWater);
}

bool DtInOutForwarderPort::overHighWater(Peer const& peer, double now) const {
  DtTcpMsgSocket const* socket = peer.mySocket;
  if (socket->queuedMessages() == 0 || socket->queueBytesSent() != peer.myProgressSent) {
    peer.myProgressSent = socket->queueBytesSent();
    peer.myProgressAt = now;
  }
  return socket->queuedBytes() > theQueueHighWater && now - peer.myProgressAt < theBackPressureSeconds;
}

bool DtInOutForwarderPort::congestedBesides(DtAddrPort const* except) const {
  double const now = myPortClock.elapsedRealTime();
  bool congested = false;
  for (auto const& [key, peer] : myPeerConnections)
    if (overHighWater(peer, now) && (except == nullptr || key != *except)) congested = true;
  return congested;
}

void DtInOutForwarderPort::dropStalled() {
  double const now = myPortClock.elapsedRealTime();
  for (auto at = myStalled.begin(); at != myStalled.end();) {
    auto it = myPeerConnections.find(at->first);
    // Gone, or taking again: it is watched afresh at its next refusal.
    if (it == myPeerConnections.end() || it->second.mySocket->queueBytesSent() != at->second.mySent) {
      at = myStalled.erase(at);
      continue;
    }
    if (now - at->second.mySince < theStallSeconds) {
      ++at;
      continue;
    }
    DtAddrPort const key = at->first;
    at = myStalled.erase(at);
    DtTcpMsgSocket* socket = it->second.mySocket;
    QORRti::DtWarn << "WARNING: The forwarder " << keyText(key) << " has taken nothing for " << theStallSeconds
                   << " s: the link is dropped." << '\n';
    // The loss is handled here; the manager's removal callback finds the link gone from the table.
    myDropping = true;
    linkDown(key, nullptr);
    myDropping = false;
    myPeerSocketMgr->removeAndDelete(socket);
  }
}

void DtInOutForwarderPort::expireRepairs() {
  double now = myPortClock.elapsedRealTime();
  // Taken first: the loss callbacks may bring the node back into this port (updateRoutes), which can end a repair.
  std::vector<DtAddrPort> expired;
  for (auto const& [key, until] : myRepairs)
    if (until <= now) expired.push_back(key);
  for (DtAddrPort const& key : expired) {
    if (myRepairs.erase(key) == 0) continue;
    Named const named = namedInRouteMap(key);
    // Without tries the socket manager's repair said it already.
    if (myPeerSocketMgr->reconnectTries() > 0) QORRti::DtWarn << "Connection " << keyText(key) << " Failed." << '\n';
    reconnectComplete(named.myName, named.myHost, named.myId, key, false);
    noticeLost(key);
  }
}

void DtInOutForwarderPort::processPortMsg(Received const& msg) {
  if (msg.second.myMessage == nullptr || msg.second.mySize < 24) return;
  unsigned long const length = static_cast<unsigned long>(msg.second.mySize);
  auto made = viewAs<DtForwarderPortMsg>(msg.second.myMessage, length, msg.first, "a malformed port message");
  if (!made) return;
  auto const& port = static_cast<DtForwarderPortMsg const&>(*made);
  QORRti::DtInetAddr const& sender = msg.first.first;
  DtAddrPort const listenKey{sender, static_cast<int>(port.listeningPort())};
  DtAddrPort const sourceKey{sender, static_cast<int>(port.connectedPort())};
  QORRti::DtVerbose << "DtInOutForwarderPort::processPortMsg for address " << sender.toDtString()
                    << " with source port " << sourceKey.second << " and listening port " << listenKey.second << '\n';
  // The accepted socket, by the peer's port of this connection or else by the port the message came from.
  auto embryonic = myEmbryonicConnections.find(sourceKey);
  if (embryonic == myEmbryonicConnections.end()) embryonic = myEmbryonicConnections.find(msg.first);
  DtTcpMsgSocket* socket = embryonic == myEmbryonicConnections.end() ? nullptr : embryonic->second;
  if (socket != nullptr && myAwaitingPortMsg.count(socket) != 0) {
    myListeningBySource[embryonic->first] = listenKey;
    mySourceByListening[listenKey] = embryonic->first;
    myAwaitingPortMsg.erase(socket);
    if (isDynamic())
      addReceivedSocketDynamically(socket, listenKey);
    else if (addSocketUsingRoutesFile(socket, listenKey))
      connectionCompleted(listenKey, socket);
  }
  // A peer that connects from an address other than the one it listens on is known by both.
  if (socket != nullptr && port.address() != sender) myRouteMap->addAddressAlias(sender, port.address());
  // This side's own connection that lost the tie-break goes now that the peer's has come.
  auto drop = myConnectionsToDrop.find(listenKey);
  if (drop != myConnectionsToDrop.end()) {
    DtTcpMsgSocket* own = drop->second;
    myConnectionsToDrop.erase(drop);
    myDroppedSockets.insert(own);
    myPeerSocketMgr->removeAndDeletePeerConnection(own, false);
    myDroppedSockets.erase(own);
  }
}

void DtInOutForwarderPort::addReceivedSocketDynamically(DtTcpMsgSocket* socket, DtAddrPort const&) {
  myPendingConnections.insert(socket);
  myReceivedSockets.insert(socket);
  sendMacAddrMsg(socket);
  if (!myIsRoot) {
    sendForwarderNodeInfoMsg(socket, 0);
    return;
  }
  auto const id = static_cast<unsigned long>(myRouteMap->consumeNextAvailableNodeId());
  myAssignedNodeIds[socket] = id;
  sendForwarderNodeInfoMsg(socket, id);
}

bool DtInOutForwarderPort::addSocketUsingRoutesFile(DtTcpMsgSocket* socket, DtAddrPort const& key) {
  QORRti::DtVerbose << "DtInOutForwarderPort::Handling new forwarder connection via routes file: " << keyText(key)
                    << '\n';
  bool const own = locallyInitiated(socket);
  // A peer the routes file does not connect to this forwarder (on one of its interfaces) is refused: configuration,
  // not the caller, names neighbours.
  std::vector<DtAddrPort> const peers = myRouteMap->adjacencyList(key);
  bool associated = false;
  DtAddrPort here;
  for (QORRti::DtInetAddr const& i : myRouteMap->getInterfaceAddrs()) {
    here = {i, static_cast<int>(myRouteMap->forwarderPort())};
    if (std::find(peers.begin(), peers.end(), here) != peers.end()) {
      associated = !i.isAnyAddr();
      break;
    }
  }
  if (!associated) {
    // One the routes file connects to nobody, and one it connects only to others.
    if (peers.empty())
      QORRti::DtWarn << "WARNING: Route Map configured via routes file and host " << keyText(key)
                     << " is trying to make connection but it is not not configured to connect to this host.  "
                        "Dropping connection."
                     << '\n';
    else
      QORRti::DtWarn << "WARNING: Could not associate connection to : " << keyText(key)
                     << " with an interface on this host.  Forwarder network may be incomplete." << '\n';
    // An own socket is established inside the manager's walk over its sockets: it goes at the next flush.
    if (own)
      myDroppedSockets.insert(socket);
    else
      myPeerSocketMgr->removeAndDeletePeerConnection(socket, true);
    return false;
  }
  auto const localId = static_cast<std::uint32_t>(idOf(here));
  auto const peerId = static_cast<std::uint32_t>(idOf(key));
  auto trace = [&](char const* what) {
    if (QORRti::DtDebug.okToPrint())
      QORRti::DtDebug << "Host " << localId << " at " << keyText(myListeningAddress) << what << peerId << " at "
                      << keyText(key) << '\n';
  };
  // The connection initiated by the forwarder with the higher node id survives. This side's own connection to the
  // peer: one under way, or one established that lost the tie-break already.
  DtTcpMsgSocket* other = nullptr;
  if (!own) {
    for (DtTcpMsgSocket* mine : myLocallyInitiated) {
      if (mine != socket && remoteKey(mine) == key) {
        other = mine;
        break;
      }
    }
  }
  if (localId < peerId && own) {
    // Kept open until the peer's own connection is accepted, which then closes it.
    trace(" dropping locally initiated handshake connection to peer ");
    keepUntilPeerConnects(key, socket);
    return false;
  }
  if (localId > peerId && !own) {
    // We initiate toward lower ids: the peer's own attempt is refused.
    trace(" dropping remotely initiated connection from peer ");
    myRefusedSockets.insert(socket);
    if (!myPeerConnections.count(key)) initiateAfresh(key);
    return false;
  }
  if (localId < peerId && other != nullptr) {
    trace(" dropping locally initiated handshake connection whose destination matches peer ");
    keepUntilPeerConnects(key, other);
  } else {
    trace(localId > peerId && own ? " adding initiated connection to peer " : " adding connection to peer ");
  }
  return true;
}

void DtInOutForwarderPort::keepUntilPeerConnects(DtAddrPort const& key, DtTcpMsgSocket* socket) {
  myPendingConnections.erase(socket);
  DtTcpMsgSocket*& slot = myConnectionsToDrop[key];
  if (slot != nullptr && slot != socket) myDroppedSockets.insert(slot);
  slot = socket;
}

void DtInOutForwarderPort::connectionCompleted(DtAddrPort const& key, DtTcpMsgSocket* socket) {
  Named const named = namedInRouteMap(key);
  connectionCompleted(named.myName, named.myHost, named.myId, key, socket);
}

void DtInOutForwarderPort::connectionCompleted(QORRti::DtString const& name, QORRti::DtString const& hostName,
                                               unsigned nodeId, DtAddrPort const& key, DtTcpMsgSocket* socket) {
  auto previous = myPeerConnections.find(key);
  if (previous != myPeerConnections.end() && previous->second.mySocket != socket) {
    // The neighbour is back on a new connection before the old one was found gone (the links are read between the
    // checks): the old one is lost first, so that the new one is told as its restoration.
    DtTcpMsgSocket* gone = previous->second.mySocket;
    linkDown(key, nullptr);
    myPeerSocketMgr->removeAndDelete(gone);
  }
  myMissingConnections.erase(key);
  Peer peer;
  peer.mySocket = socket;
  boundQueue(socket);
  peer.myLastActivity = myPortClock.elapsedRealTime();
  addConnection(key, std::move(peer));
  applyLinkSettings(socket, key);
  removeFromPendingList(socket);
  sendForwarderNodeInfoMsg(socket, 0);
  linkUp(key, name.stdString(), hostName.stdString(), nodeId);
}

void DtInOutForwarderPort::initiateAfresh(DtAddrPort const& key) {
  // The peer is there (it just connected): an attempt of ours still under way may be one it never answered.
  if (DtTcpMsgSocket* embryonic = attemptTo(key)) {
    QORRti::DtInfo << "Replacing embryonic connection to : " << keyText(key) << '\n';
    myPendingConnections.erase(embryonic);
    myPeerSocketMgr->removeAndDeletePeerConnection(embryonic, false);
  }
  QORRti::DtDebug << "Host: " << keyText(myListeningAddress)
                  << " Attempting to initiate connection to: " << key.first.toDtString() << '\n';
  DtTcpMsgSocket* socket = myPeerSocketMgr->connectToPeer(key.first, key.second, &myInterface);
  if (socket != nullptr) {
    myPendingConnections.insert(socket);
    myLocallyInitiated.push_back(socket);
  } else
    QORRti::DtWarn << "WARNING: Connection initiation failed to : " << keyText(key)
                   << ".  Forwarder network may be incomplete." << '\n';
}

int DtInOutForwarderPort::checkConnectionStatus(DtAddrPort const* key) {
  if (!myPeerSocketMgr) return 0;
  int result = 0;
  myPeerSocketMgr->processConnections();
  if (key != nullptr) {
    testConnections(key, result);
    processInitializationMessages();
    return result;
  }
  for (auto& entry : myPeerConnections) entry.second.myReadsThisTick = 0;
  processInitializationMessages();
  // The node flushes a port only once it is ready: until then the sockets given up go here, or a peer whose
  // connection was dropped would wait on it for ever.
  if (!myPortReady) deleteGivenUp();
  if (myPortClock.elapsedRealTime() >= myNextRetry) {
    connectMissing();
    myNextRetry = myPortClock.elapsedRealTime() + 0.2;
  }
  foundIfStranded();
  dropDisconnected();
  dropStalled();
  testConnections(nullptr, result);
  expireRepairs();
  updateReadiness();
  if (myLossEndsNode) {
    myLossEndsNode = false;
    result = -1;
  }
  return result;
}

void DtInOutForwarderPort::testConnections(DtAddrPort const* which, int& result) {
  double now = myPortClock.elapsedRealTime();
  double interval = myParams->responseInterval();
  unsigned threshold = static_cast<unsigned>(std::max(0, myParams->testConnectionThreshold()));
  std::vector<DtAddrPort> lost;
  for (auto& [k, peer] : myPeerConnections) {
    if (which != nullptr && k != *which) continue;
    if (!peer.mySocket->isConnected()) {
      QORRti::DtInfo << "DtInOutForwarderPort::checkConnectionStatus: Failed isConnected() " << keyText(k)
                     << " with socket state " << peer.mySocket->getErrorString() << " \n";
      lost.push_back(k);
      continue;
    }
    if (which == nullptr && now <= peer.myLastActivity + interval) continue;
    peer.myLastActivity = now;
    if (peer.mySocket->testConnectionStatus()) {
      peer.myTestFailures = 0;
      result = 1;
      continue;
    }
    QORRti::DtVerbose << "DtInOutForwarderPort::checkConnectionStatus: Failed testConnectionStatus " << keyText(k)
                      << " with socket state " << peer.mySocket->getErrorString() << " \n";
    // A threshold of 0 never gives a link up for failed tests alone.
    if (++peer.myTestFailures > threshold && threshold != 0) lost.push_back(k);
  }
  for (auto const& k : lost) {
    auto it = myPeerConnections.find(k);
    if (it == myPeerConnections.end()) continue;
    DtTcpMsgSocket* socket = it->second.mySocket;
    std::string const endpoint = socket->destination().toDtString(true).stdString();
    linkDown(k, socket);
    if (myPeerConnections.count(k) == 0) toldDropped(k, endpoint);
  }
}

bool DtInOutForwarderPort::getInitializationMsgs(std::set<DtTcpMsgSocket*> const& sockets, std::vector<Received>& msgs,
                                                 bool flag) {
  for (DtTcpMsgSocket* socket : sockets) {
    Received msg;
    if (getInitializationMsg(socket, msg, flag)) msgs.push_back(msg);
  }
  return !msgs.empty();
}

bool DtInOutForwarderPort::getInitializationMsg(DtTcpMsgSocket* socket, Received& msg, bool) {
  char* bytes = nullptr;
  QORRti::DtInetEndpoint source;
  int n = socket->recvMessageWithSrc(&bytes, source);
  if (n <= 0) return false;
  msg.first = {source.address(), source.port()};
  msg.second.myMessage = bytes;
  msg.second.mySize = n;
  msg.second.myTransport = 1;
  if (QORRti::DtVerbose.okToPrint()) {
    char line[256];
    std::snprintf(line, sizeof line, "Sender: %-12s Msg Size: %-12d Msg Kind: %-12s for %-12sforwarding",
                  source.toDtString(true).c_str(), n, n >= 24 ? DtRtiMsg::kindString(bytes) : "", "Reliable ");
    QORRti::DtVerbose << "DtInOutForwarderPort::getInitializationMsg Received message: " << timeString(myPortClock)
                      << " " << line << '\n';
  }
  return true;
}

void DtInOutForwarderPort::processInitializationMessages() {
  // Not under a handler of the messages being read (processForwarderNodeInfoMsg ends in updateRoutes): a read there
  // would take a socket's next message before this pass had handled the one before it.
  if (!myPeerSocketMgr || myReadingInitialization) return;
  myReadingInitialization = true;
  // One message from each socket still in the set. Each is copied: a handler may delete a socket whose buffer held
  // a message still to be handled (a connection that lost the tie-break), and the copy outlives it.
  auto readEach = [this](std::set<DtTcpMsgSocket*> const& set, std::vector<Received>& msgs,
                         std::vector<std::vector<char>>& bytes) {
    std::set<DtTcpMsgSocket*> const sockets = set;
    getInitializationMsgs(sockets, msgs, false);
    bytes.reserve(msgs.size());
    for (Received& msg : msgs) {
      bytes.emplace_back(msg.second.myMessage, msg.second.myMessage + msg.second.mySize);
      msg.second.myMessage = bytes.back().data();
    }
  };
  if (!isDynamic()) {
    std::set<DtTcpMsgSocket*> awaiting;
    for (auto const& e : myAwaitingPortMsg) awaiting.insert(e.first);
    std::vector<Received> msgs;
    std::vector<std::vector<char>> bytes;
    readEach(awaiting, msgs, bytes);
    for (Received const& msg : msgs)
      if (msg.second.mySize >= 24 && DtRtiMsg::msgKind(msg.second.myMessage) == DtForwarderPortMsgKind)
        processPortMsg(msg);
  } else if (!myAwaitingPortMsg.empty() || !myAwaitingNodeInfo.empty() || !myPendingConnections.empty()) {
    myPeerSocketMgr->processConnections();
    std::set<DtTcpMsgSocket*> awaiting;
    for (auto const& e : myAwaitingPortMsg) awaiting.insert(e.first);
    std::set<DtTcpMsgSocket*> const pending = myPendingConnections, node = myAwaitingNodeInfo;
    std::vector<Received> msgs;
    std::vector<std::vector<char>> bytes;
    std::set<DtTcpMsgSocket*> const* const sets[] = {&awaiting, &pending, &node};
    for (std::set<DtTcpMsgSocket*> const* set : sets) {
      std::vector<Received> read;
      std::vector<std::vector<char>> copies;
      readEach(*set, read, copies);
      msgs.insert(msgs.end(), read.begin(), read.end());
      for (auto& c : copies) bytes.push_back(std::move(c));
    }
    // The legacy datagram socket is not read here: a datagram is nobody's word (forged, its node information would
    // give this forwarder its id), and any other datagram taken here would be best-effort traffic lost. getNextMsg
    // reads it as traffic.
    for (Received const& msg : msgs) processHandshakeMessage(msg);
  }
  myReadingInitialization = false;
  // Accepted connections that gave no port message within the handshake time-out would hold a descriptor each for
  // ever.
  double const timeout = DtRtiMsgForwarder::bounds().myHandshakeTimeout;
  double const now = myPortClock.elapsedRealTime();
  std::vector<DtTcpMsgSocket*> silent;
  for (auto const& [socket, since] : myAwaitingPortMsg)
    if (timeout > 0.0 && now - since > timeout) silent.push_back(socket);
  for (DtTcpMsgSocket* socket : silent) {
    QORRti::DtWarn << "DtInOutForwarderPort:: " << socket->destination().toDtString(true)
                   << " sent no port message within " << timeout << " s; closing the connection.\n";
    myPeerSocketMgr->removeAndDelete(socket);
  }
  // Nor are those their peer closed before it gave its port (a connection of its that lost the tie-break).
  std::vector<DtTcpMsgSocket*> closed;
  for (auto const& entry : myAwaitingPortMsg)
    if (!entry.first->isConnected()) closed.push_back(entry.first);
  for (DtTcpMsgSocket* socket : closed) myPeerSocketMgr->removeAndDelete(socket);
}

void DtInOutForwarderPort::processHandshakeMessage(Received const& msg) {
  if (msg.second.mySize < 24) return;
  switch (static_cast<unsigned>(DtRtiMsg::msgKind(msg.second.myMessage))) {
    case DtMacAddrMsgKind:
      processMacAddrMsg(msg);
      break;
    case DtForwarderPortMsgKind:
      processPortMsg(msg);
      break;
    case DtForwarderNodeInfoMsgKind:
      processForwarderNodeInfoMsg(msg);
      break;
    default:
      QORRti::DtWarn << "Hubrelay received forwarder <-> forwarder message prior to forwarder initialization: "
                     << DtRtiMsg::kindString(msg.second.myMessage) << '\n';
  }
}

void DtInOutForwarderPort::dropDisconnected() {
  std::vector<DtAddrPort> lost;
  for (auto const& [key, peer] : myPeerConnections) {
    if (peer.mySocket->isConnected()) continue;
    QORRti::DtInfo << "DtInOutForwarderPort::checkConnectionStatus: Failed isConnected() " << keyText(key)
                   << " with socket state " << peer.mySocket->getErrorString() << " \n";
    lost.push_back(key);
  }
  // A lost link gets its repair window; the side that initiates it tries again until the neighbour is back.
  for (auto const& k : lost) {
    auto it = myPeerConnections.find(k);
    if (it == myPeerConnections.end()) continue;
    std::string const endpoint = it->second.mySocket->destination().toDtString(true).stdString();
    if (locallyInitiated(it->second.mySocket))
      linkDown(k, it->second.mySocket);
    else
      processLostConnection(it->second.mySocket);  // the removal callback takes it down
    if (myPeerConnections.count(k) == 0) toldDropped(k, endpoint);
  }
}

void DtInOutForwarderPort::toldDropped(DtAddrPort const& key, std::string const& endpoint) {
  QORRti::DtVerbose << "Dropping " << key.first.toDtString() << ":" << endpoint << '\n';
  QORRti::DtInfo << "\nDtInOutForwarderPort::checkConnectionStatus: Connection lost to " << keyText(key) << '\n';
}

DtInOutForwarderPort::Named DtInOutForwarderPort::namedInRouteMap(DtAddrPort const& key) const {
  AddressPair const pair = addressesOf(key);
  std::string host = myRouteMap->nodeHostNameByAddress(key);
  unsigned long long id = idOf(key);
  if (host.empty()) host = myRouteMap->nodeHostNameByAddress(pair.second);
  std::string name = myRouteMap->nodeNameByAddress(key);
  if (id == 0) id = idOf(pair.second);
  if (name.empty()) name = myRouteMap->nodeNameByAddress(pair.second);
  return {QORRti::DtString(name.c_str()), QORRti::DtString(host.c_str()), static_cast<unsigned>(id)};
}

void DtInOutForwarderPort::noticeLost(DtAddrPort const& key) {
  // Taken before the forwarder leaves the route map.
  Named const named = namedInRouteMap(key);
  QORRti::DtString const& name = named.myName;
  QORRti::DtString const& host = named.myHost;
  unsigned const id = named.myId;
  bool const wasRoot = myIsRoot;
  if (isDynamic() && myPortReady) {
    // A network that lost the forwarder with the lowest id elects the one now lowest as its root.
    bool const hadLowest = id != 0 && id == myRouteMap->lowestNodeId();
    myRouteMap->removeForwarder(key);
    // Gone from the network: should it come back it joins as any newcomer does.
    myNeededConnections.erase(key);
    if (hadLowest && myRouteMap->localNodeId() != 0 && myRouteMap->lowestNodeId() == myRouteMap->localNodeId())
      becomeRootForwarderNode();
  }
  // A node that cannot go on without this forwarder (its way to the dorazad) says so with -1: the next check of
  // the connections hands it on, and the node stops. Not in routes-file mode: there the link is configured and
  // tried again until the neighbour is back (connectMissing), so stopping would end every federate behind this
  // forwarder for a cut that heals (issue 62: the federation of sites rides out a cut of one site's link).
  QORRti::DtVerbose << "DtInOutForwarderPort::Lost connection to: " << keyText(key) << '\n';
  if (connectionLost(name, host, id, addressesOf(key)) == -1 && id != 0 && isDynamic()) myLossEndsNode = true;
  if (QORRti::DtDebug.okToPrint())
    QORRti::DtDebug << "Current Forwarder network :\n" << connectionListToString(" : ") << '\n';
  // The others hear of the new root from it.
  if (!wasRoot && myIsRoot) sendForwarderNodeInfoMsgToConnections();
}

void DtInOutForwarderPort::becomeRootForwarderNode() {
  myIsRoot = true;
  QORRti::DtVerbose << "Becoming the root forwarder node" << '\n';
}

QORRti::DtString DtInOutForwarderPort::connectionListToString(std::string const& separator) const {
  std::string text = "[ " + keyText(myListeningAddress);
  for (auto const& key : connections()) text += separator + keyText(key);
  text += " ]";
  return QORRti::DtString(text.c_str());
}

bool DtInOutForwarderPort::populateConnectionInformation(unsigned& count, std::vector<QORRti::DtString>& nodeIds,
                                                         std::vector<QORRti::DtString>& names,
                                                         std::vector<DtAddrPort>& keys) const {
  nodeIds.clear();
  names.clear();
  keys.clear();
  auto entry = [&](DtAddrPort const& key, unsigned long long id) {
    keys.push_back(key);
    nodeIds.emplace_back(std::to_string(id).c_str());
    names.emplace_back(myRouteMap->nodeNameByAddress(key).c_str());
  };
  entry(myListeningAddress, myRouteMap->localNodeId());
  for (auto const& key : connections()) entry(key, myRouteMap->nodeIdByAddress(key));
  count = static_cast<unsigned>(keys.size());
  return true;
}

void DtInOutForwarderPort::openLegacyUdpSocket() {
  auto socket = std::make_unique<DtUdpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(),
                                                 static_cast<unsigned long>(myParams->maxUdpPacketSize()));
  QORRti::DtInetEndpoint endpoint(QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4),
                                  static_cast<unsigned short>(myParams->udpPort()), QORRti::DtInetProtocolUDP);
  // Bound to the port itself: an endpoint that is no group would otherwise get a port of the system's choosing.
  socket->openSocket(endpoint, 0xCC3, static_cast<unsigned short>(myParams->udpPort()), nullptr);
  myLegacyUdpSocket = std::move(socket);
  if (!myLegacyUdpSocket->isOpen()) return;
  DtUdpMsgSocket* const opened = myLegacyUdpSocket.get();
  if (myParams->enablePacketBundling())
    opened->enableBundling(static_cast<unsigned long>(myParams->udpPacketBundlingSize()));
  if (myParams->isUdpCompressionEnabled())
    opened->enableCompression(static_cast<unsigned char>(myParams->udpCompressionLevel()));
  if (myParams->socketReceiveBufferSize() > 0)
    opened->setRecvBufferSize(static_cast<unsigned int>(myParams->socketReceiveBufferSize()));
}

// Legacy datagrams are read only here, never while handshakes are pending: that reader drops every kind but the
// three handshake messages, and the LAN's datagrams would be lost while a neighbour connects.
bool DtInOutForwarderPort::readLegacyDatagram(Received& r) {
  // Bounded: a flood of echoes or of malformed datagrams must not keep the node from its other work.
  for (int i = 0; i < 64; ++i) {
    char* msg = nullptr;
    QORRti::DtInetEndpoint source;
    int n = myLegacyUdpSocket->recvMessageWithSrc(&msg, source);
    if (n <= 0) return false;
    if (n < 24 || static_cast<unsigned long>(n) != DtRtiMsg::totalSize(msg)) continue;
    if (myLegacyEchoPort >= 0 && source.port() == myLegacyEchoPort && DtIsIpOfLocalInterface(source.address(), false))
      continue;
    // With the internal messages on the TCP links, as for the LAN's own datagrams.
    if (myParams->internalMsgReliableWhenUsingDorazad() != 0 &&
        !myLegacyLinkOnly.admit(static_cast<unsigned char>(msg[5]), source, "Hubrelay"))
      continue;
    myCurrent.assign(msg, msg + n);
    r.first = {QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4), 0};
    r.second.myMessage = myCurrent.data();
    r.second.mySize = n;
    r.second.myTransport = 0;
    if (QORRti::DtVerbose.okToPrint()) {
      char line[256];
      std::snprintf(line, sizeof line, "Sender: %-12s Msg Size: %-12d Msg Kind: %-12s", source.toDtString(true).c_str(),
                    n, DtRtiMsg::kindString(msg));
      QORRti::DtVerbose << "DtInOutForwarderPort::Received message: " << timeString(myPortClock) << " " << line
                        << " for Best Effort forwarding (in legacy mode)" << '\n';
    }
    return true;
  }
  return false;
}

DtForwarderPort::Received DtInOutForwarderPort::getNextMsg() {
  Received r{{QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4), 0}, DtForwarderMsg()};
  r.second.myTransport = 1;
  if (myPeerSocketMgr) myPeerSocketMgr->processConnections();
  // One message a call, from the connections in turn: a busy neighbour does not put the others behind all of its own.
  // Each hands out at most theReadsPerTick messages between two checks of the connections. Mends a stall: the daemon
  // pumps without a time limit while messages come, so a neighbour that sends without pause kept the pump from
  // ending, and the LAN (read once a tick), the connection checks and the tick callbacks never came again.
  DtTcpMsgSocket const* from = nullptr;
  for (std::size_t tries = myPeerConnections.size(); tries > 0 && from == nullptr; --tries) {
    if (myNextConnection == myPeerConnectionsEnd) {
      myNextConnection = myPeerConnections.cbegin();
      myPeerConnectionsEnd = myPeerConnections.cend();
    }
    auto const& [key, peer] = *myNextConnection;
    // What a neighbour sends goes on to the others (never back to it): while a link toward another one is congested,
    // it waits in the neighbour's TCP, and so holds back the sender behind it. Mends lost reliable data: read at
    // once, it would fill the slow reader's bounded queue, and what that refuses is lost.
    if (peer.myReadsThisTick < theReadsPerTick && peer.mySocket->isConnected() && !congestedBesides(&key)) {
      char* msg = nullptr;
      int n = peer.mySocket->recvMessage(&msg);
      if (n >= 24) {
        ++peer.myReadsThisTick;
        myCurrent.assign(msg, msg + n);
        r.first = key;
        from = peer.mySocket;
      }
    }
    ++myNextConnection;
  }
  if (from != nullptr) {
    r.second.myMessage = myCurrent.data();
    r.second.mySize = static_cast<int>(myCurrent.size());
    // In distributed UDP mode a message keeps, across forwarders, the transport its sender chose.
    if (myParams->distributedUdpForwarderMode() > 1) {
      QORRti::DtTransportType type = QORRti::DtReliable;
      DtRtiMtdTransportType item(myCurrent.data(), myCurrent.size());
      if (item.get(type) && type == QORRti::DtBestEffort) r.second.myTransport = 0;
    }
    if (QORRti::DtVerbose.okToPrint()) traceReceived(r, from->destination().toDtString(true).stdString());
  }
  processInitializationMessages();
  if (from == nullptr && myLegacyUdpSocket) readLegacyDatagram(r);
  return r;
}

void DtInOutForwarderPort::traceReceived(Received const& r, std::string const& socket) const {
  char const* b = r.second.myMessage;
  QORRti::DtVerbose << "DtInOutForwarderPort::getNextMsg\n"
                    << "Sender: " << keyText(r.first) << " Socket: " << socket << " Size: " << r.second.mySize
                    << " Kind: " << DtRtiMsg::kindString(b) << "(" << static_cast<unsigned>(DtRtiMsg::msgKind(b)) << ")"
                    << " Fedex Hand: " << DtRtiMsg::fedExHandle(b) << " Fed Hand: " << DtRtiMsg::federateHandle(b)
                    << " Seq Num: " << DtRtiMsg::sequenceNumber(b)
                    << " Flags: " << std::bitset<8>(DtRtiMsg::flags(b)).to_string()
                    << " Metadata Size: " << DtRtiMsg::metadataSize(b) << " Transport: ";
  if (r.second.myTransport != 0) {
    QORRti::DtVerbose << "Reliable " << '\n';
    return;
  }
  QORRti::DtVerbose << "Best Effort ";
  QORRti::DtInetAddr group;
  DtRtiMtdMcastAddr item(const_cast<char*>(b), static_cast<unsigned long>(r.second.mySize));
  if (item.get(group)) QORRti::DtVerbose << " to " << group.toDtString();
  QORRti::DtVerbose << '\n';
}

void DtInOutForwarderPort::updateRoutes() {
  if (!myPeerSocketMgr) return;
  myPeerSocketMgr->processConnections();
  updateReadiness();
  processInitializationMessages();
}

void DtInOutForwarderPort::clearNeededConnections() {
  myNeededConnections.clear();
  myMissingConnections.clear();
  updateReadiness();
}

int DtInOutForwarderPort::abortPendingConnections() {
  if (!myPeerSocketMgr) return 0;
  return myPeerSocketMgr->abortPendingConnections();  // the removal callback forgets each attempt
}

void DtInOutForwarderPort::selectParams(DtSelectParams& params) {
  std::vector<int> readers, writers;
  descriptors(readers, &writers);
  for (int fd : readers) params.addRead(fd);
  for (int fd : writers) params.addWrite(fd);
}

void DtInOutForwarderPort::updateReadiness() {
  if (myPortReady) return;
  bool const all = myMissingConnections.empty() && myPendingConnections.empty() && myConnectingSockets.empty() &&
                   myAwaitingNodeInfo.empty() && (!isDynamic() || myRouteMap->localNodeId() != 0 || myIsRoot);
  if (all) {
    myPortReady = true;
    forwarderNodeIsReady(static_cast<unsigned long>(myRouteMap->localNodeId()));
    QORRti::DtInfo << "Ready to accept connections from federates and dorazads." << '\n';
    notWaitingForForwarderConnections();
  } else if (theFirstTimeNotReady) {
    theFirstTimeNotReady = false;
    if (!isDynamic()) {
      PeerNames needed, missing;
      for (auto const& [k, name] : myNeededConnections) needed[k] = QORRti::DtString(name.c_str());
      for (auto const& [k, name] : myMissingConnections) missing[k] = QORRti::DtString(name.c_str());
      waitingForForwarderConnections(needed, missing);
    }
    QORRti::DtInfo << "Forwarder network not yet ready to accept connections from federates or dorazads.\n"
                   << " Awaiting connections from : \n[ ";
    for (DtTcpMsgSocket* socket : myPendingConnections) QORRti::DtInfo << keyText(remoteKey(socket)) << " ";
    QORRti::DtInfo << "]" << '\n';
    if (!isDynamic()) QORRti::DtInfo << "Waiting for forwarder-to-forwarder connections." << '\n';
  }
}

void DtInOutForwarderPort::sendToAllReliable(DtForwarderMsg const& msg) const {
  if (msg.myMessage == nullptr || msg.mySize < 24) return;
  if (QORRti::DtNotifyLevel >= 4)
    QORRti::DtDebug << timeString(myPortClock) << ": Sending message of kind: " << DtRtiMsg::kindString(msg.myMessage)
                    << " with size: " << msg.mySize << " to ALL" << '\n';
  sendReliable(msg, connections(), "sendToAllReliable");
}

void DtInOutForwarderPort::sendToListReliable(DtForwarderMsg const& msg, std::vector<DtAddrPort> const& keys) const {
  if (msg.myMessage == nullptr || msg.mySize < 24 || keys.empty()) return;
  if (QORRti::DtNotifyLevel >= 4) {
    QORRti::DtDebug << "DtInOutForwarderPort::sendToListReliable\n"
                    << timeString(myPortClock) << ": Sending message of kind: " << DtRtiMsg::kindString(msg.myMessage)
                    << " with size: " << msg.mySize << " to: [ ";
    for (auto const& k : keys) QORRti::DtDebug << keyText(k) << " ";
    QORRti::DtDebug << "]" << '\n';
  }
  sendReliable(msg, keys, "sendToListReliable");
}

void DtInOutForwarderPort::sendReliable(DtForwarderMsg const& msg, std::vector<DtAddrPort> const& keys,
                                        char const* service) const {
  for (auto const& k : keys) {
    auto it = myPeerConnections.find(k);
    if (it == myPeerConnections.end()) continue;
    if (!it->second.mySocket->isConnected()) {
      // The link is repaired or given up by the next check of the connections, not here (a repair would hold the
      // forwarder for its every try; issue 62 asks that a cut link slow only its own traffic): until then the loss is
      // told once, not at every message.
      if (myToldLost.insert(it->second.mySocket).second)
        QORRti::DtInfo << "\nDtInOutForwarderPort::" << service << ": Connection lost to "
                       << it->second.mySocket->destination().address().toDtString() << '\n';
      continue;
    }
    DtTcpMsgSocket* socket = it->second.mySocket;
    // A link with a backlog takes no best-effort message: a flood of them would put everyone's traffic behind it,
    // and the room is kept for the reliable ones, which wait for it (issue 62: a flooded link slows only its own
    // traffic, and it is told at the flush).
    if (socket->queuedBytes() > theBestEffortHighWater && isBestEffort(msg)) {
      ++it->second.myBestEffortDropped;
      continue;
    }
    int sent =
        socket->sendMessage(msg.myMessage, static_cast<unsigned long>(msg.mySize), false, QORRti::DtInetAddr(), 0);
    // Refused while connected: the neighbour has let its queue fill, and what it cannot take is lost. Said once;
    // should it take nothing for theStallSeconds more, the link goes as lost (dropStalled). Issue 62 asks that the
    // queue toward a forwarder that stops reading stay bounded and that it be told.
    if (sent < 0 && socket->isConnected() && myStalled.count(k) == 0) {
      double const now = myPortClock.elapsedRealTime();
      myStalled[k] = Stall{now, socket->queueBytesSent()};
      // At most one warning a stall period for a link that fills again and again.
      auto warned = myStallWarnings.find(k);
      if (warned == myStallWarnings.end() || now - warned->second >= theStallSeconds) {
        myStallWarnings[k] = now;
        QORRti::DtWarn << "WARNING: The forwarder " << keyText(k) << " takes nothing while its queue holds "
                       << socket->queuedMessages() << " messages (" << socket->queuedBytes()
                       << " bytes): messages to it are lost." << '\n';
      }
    }
    it->second.myLastActivity = myPortClock.elapsedRealTime();
    if (it->second.mySocket->bundleSize() == 0) it->second.mySocket->flush();
  }
}

std::vector<DtAddrPort> DtInOutForwarderPort::connections() const {
  std::vector<DtAddrPort> out;
  for (auto const& e : myPeerConnections) out.push_back(e.first);
  return out;
}

bool DtInOutForwarderPort::initiatedByUs(DtAddrPort const& key) const {
  auto it = myPeerConnections.find(key);
  return it != myPeerConnections.end() && locallyInitiated(it->second.mySocket);
}

void DtInOutForwarderPort::descriptors(std::vector<int>& readers, std::vector<int>* writers) const {
  for (auto const& [key, peer] : myPeerConnections) {
    int const fd = peer.mySocket->descriptor();
    if (fd < 0) continue;
    // A link held back would wake the wait at once; the congested link wakes it as it drains.
    if (!congestedBesides(&key)) readers.push_back(fd);
    if (writers != nullptr && peer.mySocket->hasUnsentOutput()) writers->push_back(fd);
  }
  if (myLegacyUdpSocket && myLegacyUdpSocket->descriptor() >= 0) readers.push_back(myLegacyUdpSocket->descriptor());
}

bool DtInOutForwarderPort::flushOnly() {
  bool all = true;
  for (auto& e : myPeerConnections)
    if (!e.second.mySocket->flush()) all = false;
  return all;
}

void DtInOutForwarderPort::deleteGivenUp() {
  if (!myPeerSocketMgr) return;
  // Each socket is looked up again before it is touched: the manager's removal callback forgets one it removed.
  for (DtTcpMsgSocket* s : std::vector<DtTcpMsgSocket*>(myDroppedSockets.begin(), myDroppedSockets.end()))
    if (myDroppedSockets.erase(s) != 0) myPeerSocketMgr->removeAndDelete(s);
  // A refused connection stays until its peer closes it (once its own connection reached this side).
  for (DtTcpMsgSocket* s : std::vector<DtTcpMsgSocket*>(myRefusedSockets.begin(), myRefusedSockets.end())) {
    if (myRefusedSockets.count(s) == 0) continue;
    // The test alone does not find a connection its peer closed (the socket still says connected): what waits on
    // it (nothing this side takes) is read as well, which finds the end.
    if (s->isConnected()) {
      s->testConnectionStatus();
      s->flush();
      char* discarded = nullptr;
      for (int i = 0; i < 16 && myRefusedSockets.count(s) != 0 && s->isConnected() && s->recvMessage(&discarded) > 0;
           ++i) {
      }
    }
    if (myRefusedSockets.count(s) != 0 && !s->isConnected()) {
      myRefusedSockets.erase(s);
      myPeerSocketMgr->removeAndDelete(s);
    }
  }
}

int DtInOutForwarderPort::flush() {
  deleteGivenUp();
  int result = flushOnly() ? 0 : -1;
  double const now = myPortClock.elapsedRealTime();
  for (auto& [key, peer] : myPeerConnections) {
    // Told at most once a stall period, with what was left out since.
    if (peer.myBestEffortDropped != 0 && now - peer.myBestEffortToldAt >= theStallSeconds) {
      QORRti::DtInfo << "The link to the forwarder " << keyText(key) << " is congested: " << peer.myBestEffortDropped
                     << " best-effort messages to it were left out." << '\n';
      peer.myBestEffortDropped = 0;
      peer.myBestEffortToldAt = now;
    }
  }
  return result;
}

void DtInOutForwarderPort::sendMacAddrMsg(DtTcpMsgSocket* socket) {
  bool senderConnecting = myInitiatedSockets.count(socket) != 0;
  if (!senderConnecting && !myPortReady) {
    auto listening = myListeningBySource.find(remoteKey(socket));
    if (listening != myListeningBySource.end()) {
      auto embryonic = myEmbryonicConnections.find(listening->second);
      senderConnecting = embryonic != myEmbryonicConnections.end() && myInitiatedSockets.count(embryonic->second) != 0;
    }
  }
  DtMacAddrMsg msg;
  msg.setMacAddr(DtFirstHostMACAddr());
  msg.setSenderConnecting(senderConnecting);
  msg.setSequenceNumber(mySequenceNumber++);
  traceSent("sendMacAddrMsg", msg);
  socket->sendMessage(msg.bytes(), msg.length(), false, QORRti::DtInetAddr(), 0);
  socket->flush();
}

void DtInOutForwarderPort::sendForwarderNodeInfoMsg(DtTcpMsgSocket* socket, unsigned long idForRecipient) {
  // A broken socket is repaired first; one beyond repair gets nothing. It is left to the check of the connections,
  // which takes it down: removed here, it would be freed under the walk of the manager or of the caller.
  if (!socket->isConnected() && fixConnection(socket)) return;
  DtForwarderNodeInfoMsg msg;
  msg.setForwarderName(QORRti::DtString(localName().c_str()));
  msg.setInetAddr(myListeningAddress.first);
  msg.setPort(myListeningAddress.second);
  msg.setForwarderHostName(QORRti::DtString(localHostName().c_str()));
  msg.setNodeId(static_cast<unsigned long>(myRouteMap->localNodeId()));
  msg.setNodeIdForRecipientToUse(idForRecipient);
  std::set<DtForwarderNodeInfo> known;
  myRouteMap->knownForwarderNodes(known);
  if (myIsRoot) {
    // The root leaves out the recipient's own entry: the peer's listening key of the connection.
    DtAddrPort recipient = remoteKey(socket);
    auto listening = myListeningBySource.find(recipient);
    if (listening != myListeningBySource.end()) recipient = listening->second;
    for (auto it = known.begin(); it != known.end();)
      it = it->destination == recipient ? known.erase(it) : std::next(it);
  }
  msg.setKnownForwarderNodes(known);
  msg.setSequenceNumber(mySequenceNumber++);
  traceSent("sendForwarderNodeInfoMsg", msg);
  socket->sendMessage(msg.bytes(), msg.length(), false, QORRti::DtInetAddr(), 0);
  socket->flush();
}

void DtInOutForwarderPort::sendForwarderNodeInfoMsgToConnections() {
  // Taken first: a repair inside a send may change the table.
  std::vector<DtTcpMsgSocket*> sockets;
  for (auto const& [key, peer] : myPeerConnections) sockets.push_back(peer.mySocket);
  sockets.insert(sockets.end(), myAwaitingNodeInfo.begin(), myAwaitingNodeInfo.end());
  for (DtTcpMsgSocket* socket : sockets) sendForwarderNodeInfoMsg(socket, 0);
}

void DtInOutForwarderPort::processForwarderNodeInfoMsg(Received const& msg) {
  if (!isDynamic() || msg.second.myMessage == nullptr || msg.second.mySize < 24) return;
  auto made = viewAs<DtForwarderNodeInfoMsg>(msg.second.myMessage, static_cast<unsigned long>(msg.second.mySize),
                                             msg.first, "malformed forwarder node information");
  if (!made) return;
  auto const& info = static_cast<DtForwarderNodeInfoMsg const&>(*made);
  DtAddrPort const senderKey = msg.first;
  auto listening = myListeningBySource.find(senderKey);
  DtAddrPort const peerKey = listening == myListeningBySource.end() ? senderKey : listening->second;
  DtAddrPort const msgKey{info.getInetAddr(), info.getPort()};
  unsigned long long nodeId = info.getNodeId();
  unsigned long long const idForMe = info.nodeIdForRecipientToUse();
  QORRti::DtString const name = info.forwarderName();
  QORRti::DtString const hostName = info.forwarderHostName();
  auto embryonic = myEmbryonicConnections.find(senderKey);
  DtTcpMsgSocket* socket = embryonic == myEmbryonicConnections.end() ? nullptr : embryonic->second;
  if (QORRti::DtVerbose.okToPrint()) {
    QORRti::DtVerbose << "DtInOutForwarderPort::processForwarderNodeInfoMsg\n{";
    info.print(nullptr);
  }
  if (idForMe != 0) {
    if (myRouteMap->dorazadConnectionId() != 0) {
      // The dorazad knows this forwarder by its id: the sender is given a fresh one instead. Once per connection:
      // two forwarders that each hold a dorazad would otherwise answer each other's fresh ids without end.
      if (socket != nullptr && myFreshIdsGiven.insert(socket).second) {
        auto const newId = static_cast<unsigned long>(myRouteMap->consumeNextAvailableNodeId());
        sendForwarderNodeInfoMsg(socket, newId);
        nodeId = newId;
      }
    } else {
      connectionChanged(QORRti::DtString(localName().c_str()), QORRti::DtString(localHostName().c_str()),
                        static_cast<unsigned>(myRouteMap->localNodeId()), static_cast<unsigned>(idForMe),
                        myListeningAddress);
      myRouteMap->setLocalNodeId(idForMe);
      myIsRoot = false;
      myRouteMap->addKnownForwarder(peerKey, nodeId, name.stdString(), hostName.stdString(), {});
      if (myRouteMap->addForwarder(name.stdString(), peerKey.first, peerKey.second)) myRouteMap->rebuildRoutes();
      if (socket != nullptr) connectionCompleted(name, hostName, static_cast<unsigned>(nodeId), peerKey, socket);
      sendForwarderNodeInfoMsgToConnections();
    }
  } else if (socket != nullptr && myAwaitingNodeInfo.count(socket) != 0 && myReceivedSockets.count(socket) != 0) {
    // A peer that connected to this forwarder: known under the id it gave, or the one this forwarder assigned it.
    if (myRouteMap->addForwarder(name.stdString(), peerKey.first, peerKey.second)) myRouteMap->rebuildRoutes();
    unsigned long long id = nodeId;
    auto assigned = myAssignedNodeIds.find(socket);
    if (id == 0 && assigned != myAssignedNodeIds.end()) id = assigned->second;
    if (nodeId == 0 && assigned != myAssignedNodeIds.end()) myAssignedNodeIds.erase(assigned);
    myRouteMap->addKnownForwarder(peerKey, id, name.stdString(), hostName.stdString(), {});
  } else if (senderKey != myListeningAddress) {
    unsigned long long const old = myRouteMap->nodeIdByAddress(peerKey);
    if (old != 0 && old != nodeId)
      connectionChanged(name, hostName, static_cast<unsigned>(old), static_cast<unsigned>(nodeId), peerKey);
    myRouteMap->updateForwarder(peerKey, nodeId, name.stdString(), hostName.stdString(), {});
    if (msgKey.first != peerKey.first) myRouteMap->addAddressAlias(peerKey.first, msgKey.first);
  }
  if (nodeId != 0) {
    for (DtTcpMsgSocket* awaiting : myAwaitingNodeInfo) {
      if (remoteKey(awaiting) != senderKey) continue;
      connectionCompleted(name, hostName, static_cast<unsigned>(nodeId), peerKey, awaiting);
      break;
    }
  }
  // Only the root gives ids: a forwarder that joined a forwarder other than the root, which offers it none, would
  // wait for one for good, never ready, its link half made on the peer's side. So it links also to the forwarders
  // that peer knows, as to a requested peer's; the root among them gives it its id.
  bool const strandedJoiner = socket != nullptr && idForMe == 0 && nodeId != 0 && myInitiatedSockets.count(socket) &&
                              !myIsRoot && myRouteMap->localNodeId() == 0;
  if (peerKey == myRequestedPeer || strandedJoiner) {
    std::set<DtForwarderNodeInfo> known;
    info.knownForwarderNodes(known);
    distributeConnections(peerKey, name, hostName, known);
    if (peerKey == myRequestedPeer) myRequestedPeer = DtAddrPort();
  }
  updateRoutes();
}

void DtInOutForwarderPort::processMacAddrMsg(Received const& msg) {
  if (msg.second.myMessage == nullptr || msg.second.mySize < 24) return;
  auto made = viewAs<DtMacAddrMsg>(msg.second.myMessage, static_cast<unsigned long>(msg.second.mySize), msg.first,
                                   "a malformed MAC address message");
  if (!made) return;
  auto const& mac = static_cast<DtMacAddrMsg const&>(*made);
  if (!isDynamic()) {
    if (!mac.senderConnecting() || !(DtFirstHostMACAddr() > mac.macAddr())) return;
    for (auto it = myLocallyInitiated.begin(); it != myLocallyInitiated.end();) {
      DtTcpMsgSocket* socket = *it;
      if (remoteKey(socket) != msg.first) {
        ++it;
        continue;
      }
      myDroppedSockets.insert(socket);
      removeFromPendingList(socket);
      it = myLocallyInitiated.erase(it);
    }
    return;
  }
  for (DtTcpMsgSocket* socket : myPendingConnections) {
    if (remoteKey(socket) != msg.first) continue;
    myPendingConnections.erase(socket);
    myAwaitingNodeInfo.insert(socket);
    break;
  }
}

void DtInOutForwarderPort::processConnectionMessages(Received const& msg) {
  if (msg.second.myMessage == nullptr || msg.second.mySize < 24) return;
  switch (static_cast<unsigned>(DtRtiMsg::msgKind(msg.second.myMessage))) {
    case DtForwarderNodeInfoMsgKind:
      processForwarderNodeInfoMsg(msg);
      break;
    case DtMacAddrMsgKind:
      processMacAddrMsg(msg);
      break;
    case DtForwarderPortMsgKind:
      processPortMsg(msg);
      break;
    case DtConnectToForwarderMsgKind:
      processConnectToForwarderMsg(msg);
      break;
    default:
      break;
  }
}

void DtInOutForwarderPort::processConnectToForwarderMsg(Received const& msg) {
  if (!isDynamic() || msg.second.myMessage == nullptr || msg.second.mySize < 24) return;
  auto made = viewAs<DtConnectToForwarderMsg>(msg.second.myMessage, static_cast<unsigned long>(msg.second.mySize),
                                              msg.first, "a malformed connect-to-forwarder message");
  if (!made) return;
  auto const& request = static_cast<DtConnectToForwarderMsg const&>(*made);
  if (QORRti::DtVerbose.okToPrint()) {
    QORRti::DtVerbose << "DtInOutForwarderPort::processConnectToForwarderMsg\n{";
    request.print(nullptr);
  }
  // Linked to, but not distributed further: the requester introduces it to everybody.
  addPeerConnection(request.forwarderHostName(), request.getInetAddr(), request.getPort(), false);
}

bool DtInOutForwarderPort::addPeerConnection(QORRti::DtString const& name, QORRti::DtInetAddr const& address, int port,
                                             bool remember) {
  DtAddrPort key{address, port};
  if (socketFromListeningAddr(key) != nullptr) return true;
  // Refused: a forwarder entered into a routes file's map would be given a group and routes the file never named;
  // no address, a port out of range (cut to 16 bits, another forwarder's) or this forwarder itself would be a link to
  // nobody, to the wrong one, or to itself (unsafe input: the request may come from a peer).
  if (!isDynamic() || !myPeerSocketMgr || address.isAnyAddr() || port <= 0 || port > 65535 || key == myListeningAddress)
    return false;
  if (remember) myRequestedPeer = key;
  bool const added = myRouteMap->addForwarder(name.stdString() + ":" + std::to_string(port), address, port);
  if (added) {
    connectToPeer(key);
    myRouteMap->rebuildRoutes();
  }
  updateRoutes();
  return added;
}

void DtInOutForwarderPort::sendConnectToForwarderMsg(DtAddrPort const& key, QORRti::DtString const& name,
                                                     QORRti::DtString const& hostName) {
  std::set<DtForwarderNodeInfo> known;
  myRouteMap->knownForwarderNodes(known);
  for (auto const& node : known) {
    if (node.destination == key) continue;
    DtTcpMsgSocket* socket = socketFromListeningAddr(node.destination);
    if (socket == nullptr) continue;
    DtConnectToForwarderMsg msg;
    msg.setForwarderName(name);
    msg.setInetAddr(key.first);
    msg.setPort(key.second);
    msg.setForwarderHostName(hostName);
    msg.setNodeId(0);
    QORRti::DtVerbose << "sequence number: " << mySequenceNumber << '\n';
    msg.setSequenceNumber(mySequenceNumber++);
    traceSent("sendConnectToForwarderMsg", msg);
    socket->sendMessage(msg.bytes(), msg.length(), false, QORRti::DtInetAddr(), 0);
    socket->flush();
  }
}

void DtInOutForwarderPort::distributeConnections(DtAddrPort const& key, QORRti::DtString const& name,
                                                 QORRti::DtString const& hostName,
                                                 std::set<DtForwarderNodeInfo> const& known) {
  sendConnectToForwarderMsg(key, name, hostName);
  for (auto const& node : known) {
    DtAddrPort const& k = node.destination;
    if (k.first.isAnyAddr() || k == myListeningAddress) continue;
    if (!myRouteMap->addForwarder(node.name.stdString(), k.first, k.second)) continue;
    myRouteMap->rebuildRoutes();
    connectToPeer(k);
    sendConnectToForwarderMsg(k, node.name, node.hostName);
  }
}

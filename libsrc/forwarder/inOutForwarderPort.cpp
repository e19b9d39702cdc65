#include "inOutForwarderPort.h"

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <algorithm>

#include "messageFilter.h"
#include "rtiMsgs.h"

namespace {
std::string keyText(DtAddrPort const& k) { return addrAndPortToString(k).stdString(); }
}  // namespace

DtInOutForwarderPort::DtInOutForwarderPort(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& map)
    : myParams(params), myRouteMap(map) {
  myListeningAddress = map->localNodeAddress();
  for (auto const& k : map->adjacencyList())
    if (k != myListeningAddress) myNeeded[k] = map->nodeNameByAddress(k);
  mySocketMgr = std::make_unique<DtTcpMsgSocketMgr>(std::make_shared<DtRtiMsgHeaderReader>(),
                                                    static_cast<unsigned long>(params->tcpBufferSize()),
                                                    params->maxForwarderQueue());
  QORRti::DtInetDevice device(myListeningAddress.first);
  bool listening = mySocketMgr->openServerSocket(
      static_cast<unsigned short>(myListeningAddress.second), &device,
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
  mySocketMgr->addSocketAdditionCallback(&DtInOutForwarderPort::acceptedCb, this);
  mySocketMgr->addSocketRemovalCallback(&DtInOutForwarderPort::removedCb, this);
  connectMissing();
  updateReadiness();
}

DtInOutForwarderPort::~DtInOutForwarderPort() {
  if (mySocketMgr) {
    mySocketMgr->removeSocketAdditionCallback(&DtInOutForwarderPort::acceptedCb, this);
    mySocketMgr->removeSocketRemovalCallback(&DtInOutForwarderPort::removedCb, this);
  }
  myPeerConnections.clear();
  myPendingOutgoing.clear();
}

unsigned long long DtInOutForwarderPort::idOf(DtAddrPort const& key) const { return myRouteMap->nodeIdByAddress(key); }

void DtInOutForwarderPort::acceptedCb(DtTcpMsgSocket* socket, void* self) {
  auto* port = static_cast<DtInOutForwarderPort*>(self);
  port->myAwaitingPortMsg.insert(socket);
  port->sendPortMsg(socket);
}

void DtInOutForwarderPort::removedCb(DtTcpMsgSocket* socket, void* self) {
  auto* port = static_cast<DtInOutForwarderPort*>(self);
  port->myAwaitingPortMsg.erase(socket);
  port->myRefused.erase(socket);
  auto key = port->myAcceptedKeys.find(socket);
  if (key == port->myAcceptedKeys.end()) return;
  auto peer = port->myPeerConnections.find(key->second);
  if (peer != port->myPeerConnections.end() && peer->second.mySocket == socket) {
    QORRti::DtWarn << "WARNING: Lost connection to : " << keyText(key->second)
                   << ". The forwarding network is incomplete." << '\n';
    port->myPeerConnections.erase(peer);
  }
  port->myAcceptedKeys.erase(key);
}

void DtInOutForwarderPort::sendPortMsg(DtTcpMsgSocket* socket) {
  DtForwarderPortMsg msg;
  msg.setAddress(myListeningAddress.first);
  msg.setListeningPort(static_cast<unsigned long>(myListeningAddress.second));
  msg.setConnectedPort(socket->localEndpoint().port());
  msg.setSequenceNumber(mySequenceNumber++);
  if (socket->sendMessage(msg.bytes(), msg.length(), false, QORRti::DtInetAddr(), 0) < 1)
    QORRti::DtWarn << "Could not send port message\n";
  socket->flush();
}

void DtInOutForwarderPort::connectMissing() {
  for (auto const& [key, name] : myNeeded) {
    if (myPeerConnections.count(key) || myPendingOutgoing.count(key)) continue;
    // Only the forwarder with the higher id keeps the link it initiates; the lower one waits for it, so the
    // lower one's attempts would only be dropped again.
    if (idOf(myListeningAddress) < idOf(key)) continue;
    auto socket = std::make_unique<DtTcpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(),
                                                   static_cast<unsigned long>(myParams->tcpBufferSize()),
                                                   myParams->maxForwarderQueue());
    QORRti::DtInetEndpoint to(key.first, static_cast<unsigned short>(key.second), QORRti::DtInetProtocolTCP);
    if (!socket->openClientSocket(to, QORRti::DtInetSockReceive | QORRti::DtInetSockSend | QORRti::DtInetSockNoDelay, 0,
                                  nullptr) ||
        !socket->isConnected()) {
      QORRti::DtInfo << "Failed to open connection to <" << keyText(key) << ">." << '\n'
                     << "   Perhaps the forwarder is not yet available." << '\n';
      continue;
    }
    socket->setNonBlocking(true);
    sendPortMsg(socket.get());
    Peer peer;
    peer.mySocket = socket.get();
    peer.myInitiated = true;
    peer.myOwned = std::move(socket);
    int bundle = myRouteMap->bundleSize(name), level = myRouteMap->compressionLevel(name);
    if (level != 0) peer.mySocket->enableCompression(static_cast<unsigned char>(std::clamp(level, 1, 9)));
    if (bundle != 0) peer.mySocket->enableBundling(static_cast<unsigned long>(bundle));
    myPeerConnections[key] = std::move(peer);
    QORRti::DtInfo << "DtForwarderNode::newOutPortConnection: New connection to remote forwarder  : " << keyText(key)
                   << "\n";
  }
}

void DtInOutForwarderPort::handshake(DtTcpMsgSocket* socket, char* msg, unsigned long length) {
  if (length < 52 || DtRtiMsg::msgKind(msg) != DtForwarderPortMsgKind) {
    QORRti::DtWarn << "Hubrelay received forwarder <-> forwarder message prior to forwarder initialization: "
                   << (length >= 24 ? DtRtiMsg::kindString(msg) : "(truncated)") << '\n';
    return;
  }
  myAwaitingPortMsg.erase(socket);
  DtAddrPort key{socket->destination().address(), static_cast<int>(DtFwdU32(msg, 44))};
  // A peer the routes file does not connect us to is refused: configuration, not the caller, names neighbours.
  if (!isNeeded(key)) {
    QORRti::DtWarn << "WARNING: Route Map configured via routes file and host " << keyText(key)
                   << " is trying to make connection but it is not not configured to connect to this host.  "
                      "Dropping connection."
                   << '\n';
    myRefused.insert(socket);
    return;
  }
  if (idOf(myListeningAddress) > idOf(key)) {
    // We initiate toward lower ids: the peer's own attempt is refused.
    myRefused.insert(socket);
    return;
  }
  myAcceptedKeys[socket] = key;
  Peer peer;
  peer.mySocket = socket;
  myPeerConnections[key] = std::move(peer);
  QORRti::DtInfo << "DtForwarderNode::newInPortConnection: New connection from remote forwarder : " << keyText(key)
                 << "\n";
}

void DtInOutForwarderPort::service(std::vector<Received>& out) {
  mySocketMgr->processConnections();
  for (DtTcpMsgSocket* s : std::vector<DtTcpMsgSocket*>(myAwaitingPortMsg.begin(), myAwaitingPortMsg.end())) {
    char* msg = nullptr;
    int n = s->recvMessage(&msg);
    if (n > 0) handshake(s, msg, static_cast<unsigned long>(n));
  }
  for (DtTcpMsgSocket* s : std::vector<DtTcpMsgSocket*>(myRefused.begin(), myRefused.end()))
    mySocketMgr->removeAndDelete(s);
  if (myClock.elapsedRealTime() >= myNextRetry) {
    connectMissing();
    myNextRetry = myClock.elapsedRealTime() + 0.2;
  }
  std::vector<DtAddrPort> lost;
  for (auto& [key, peer] : myPeerConnections) {
    for (int i = 0; i < 1000; ++i) {
      char* msg = nullptr;
      int n = peer.mySocket->recvMessage(&msg);
      if (n <= 0) break;
      // Handshake messages end here; everything else is traffic.
      if (DtRtiMsg::msgKind(msg) == DtForwarderPortMsgKind) continue;
      out.push_back({key, std::vector<char>(msg, msg + n)});
    }
    if (!peer.mySocket->isConnected()) lost.push_back(key);
  }
  // A lost link is reported; the side that initiates it tries again until the neighbour is back.
  for (auto const& k : lost) {
    auto it = myPeerConnections.find(k);
    if (it == myPeerConnections.end()) continue;
    if (it->second.myInitiated) {
      QORRti::DtWarn << "WARNING: Lost connection to : " << keyText(k) << ". The forwarding network is incomplete."
                     << '\n';
      myPeerConnections.erase(it);
    } else {
      mySocketMgr->removeAndDelete(it->second.mySocket);  // the removal callback reports it
    }
  }
  updateReadiness();
}

void DtInOutForwarderPort::updateReadiness() {
  if (myPortReady) return;
  bool all = true;
  for (auto const& e : myNeeded) all = all && myPeerConnections.count(e.first) != 0;
  if (all) {
    myPortReady = true;
    QORRti::DtInfo << "Ready to accept connections from federates and dorazads." << '\n';
  } else if (!myAnnouncedWaiting) {
    myAnnouncedWaiting = true;
    QORRti::DtInfo << "Forwarder network not yet ready to accept connections from federates or dorazads.\n"
                   << "Waiting for forwarder-to-forwarder connections." << '\n';
  }
}

void DtInOutForwarderPort::sendToListReliable(char const* msg, unsigned long length,
                                              std::vector<DtAddrPort> const& keys) {
  for (auto const& k : keys) {
    auto it = myPeerConnections.find(k);
    if (it == myPeerConnections.end() || !it->second.mySocket->isConnected()) continue;
    it->second.mySocket->sendMessage(const_cast<char*>(msg), length, false, QORRti::DtInetAddr(), 0);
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
  return it != myPeerConnections.end() && it->second.myInitiated;
}

void DtInOutForwarderPort::descriptors(std::vector<int>& readers) const {
  for (auto const& e : myPeerConnections)
    if (e.second.mySocket->descriptor() >= 0) readers.push_back(e.second.mySocket->descriptor());
  for (DtTcpMsgSocket* s : myAwaitingPortMsg)
    if (s->descriptor() >= 0) readers.push_back(s->descriptor());
}

void DtInOutForwarderPort::flush() {
  for (auto& e : myPeerConnections) e.second.mySocket->flush();
}

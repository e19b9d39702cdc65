#include "rtiMessageForwarder.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>

#include "connectionTrustFilter.h"
#include "dorAzadTrackingFilter.h"
#include "federateTrackingFilter.h"
#include "fedexMsgFilter.h"
#include "filteredTcpForwarder.h"
#include "messageFilter.h"
#include "metadataDestList.h"
#include "metadataTransportType.h"
#include "multicastDiscoveryMgr.h"
#include "rtiMsgs.h"
#include "rtiPluginMgr.h"

DtRtiMsgForwarder::ConnectionInfo::ConnectionInfo(unsigned long connectionId, DtTcpMsgSocket* socket,
                                                  QORRti::DtInetAddr const& address, int port,
                                                  unsigned long federateHandle, QORRti::DtString const& federateName,
                                                  QORRti::DtString const& federateType,
                                                  QORRti::DtString const& federationName, DtHlaVersionId hlaVersion)
    : myConnectionId(connectionId),
      myFederateHandle(federateHandle),
      myAddress(address),
      myPort(port),
      myFederateName(federateName),
      myFederateType(federateType),
      myFederationName(federationName),
      myHlaVersion(hlaVersion),
      mySocket(socket),
      myFedIdMask(DtRtiMtdDestinationList::getMaxDestinations()) {
  if (federateHandle != 0) DtRtiMtdDestinationList::setBit(myFedIdMask, federateHandle, true);
  membershipChanged();
}

bool DtRtiMsgForwarder::ConnectionInfo::operator==(ConnectionInfo const& other) const {
  return myConnectionId == other.myConnectionId && mySocket == other.mySocket &&
         myFederateHandle == other.myFederateHandle && myAddress == other.myAddress && myPort == other.myPort &&
         myFederateName == other.myFederateName;
}

void DtRtiMsgForwarder::ConnectionInfo::setFederateInfo(unsigned long fedexHandle, unsigned long federateHandle,
                                                        QORRti::DtString const& federateName,
                                                        QORRti::DtString const& federateType,
                                                        QORRti::DtString const& federationName,
                                                        DtHlaVersionId hlaVersion) {
  myFedexHandle = fedexHandle;
  myFederateHandle = federateHandle;
  myFederateName = federateName;
  myFederateType = federateType;
  myFederationName = federationName;
  myHlaVersion = hlaVersion;
  membershipChanged();
  if (DtRtiMtdDestinationList::getMaxDestinations() != 0) {
    myFedIdMask.reset(false);
    DtRtiMtdDestinationList::setBit(myFedIdMask, federateHandle, true);
  }
}

std::unique_ptr<DtRtiMsgForwarder> DtRtiMsgForwarder::create(unsigned long forwarderId,
                                                             DtRIDParameters const* params) {
  std::unique_ptr<DtRtiMsgForwarder> forwarder(theCreator != nullptr ? theCreator(forwarderId, params)
                                                                     : new DtRtiMsgForwarder(forwarderId, params));
  forwarder->init();
  return forwarder;
}

void DtRtiMsgForwarder::setCreatorFunction(Creator creator) {
  DtBindCreator();
  theCreator = creator;
}

DtRtiMsgForwarder::DtRtiMsgForwarder(unsigned long forwarderId, DtRIDParameters const* params)
    : myForwarderId(forwarderId),
      myParams(params),
      myTcpPort(params->tcpPort()),
      myTcpNoDelay(params->tcpNoDelay()),
      myNextConnectionNumber(bounds().myFirstConnectionNumber) {
  QORRti::DtStoreNotifyLevel(params->notifyLevel());
  DtGetLocalHostName(myHostName);
  myReadiness = ::epoll_create1(EPOLL_CLOEXEC);
  // The dorazad's connection is never held back for the queues' total: its answers and grants free them.
  myFlow.setExempt([this](DtTcpMsgSocket* s) {
    ConnectionInfo const* const info = connectionInfo(s);
    return info != nullptr && info->myConnectionId == dorAzadConnected().second;
  });
  if (myReadiness < 0)
    QORRti::DtWarn << "Hubrelay: no readiness set for the LAN connections; every pass looks at each of them.\n";
}

DtRtiMsgForwarder::~DtRtiMsgForwarder() {
  stop();
  if (auto* mgr = socketMgr()) {
    mgr->removeSocketAdditionCallback(&DtRtiMsgForwarder::tcpSocketAdditionCb, this);
    mgr->removeSocketRemovalCallback(&DtRtiMsgForwarder::tcpSocketRemovalCb, this);
  }
  myConnections.clear();
  myTcpForwarder.reset();
  myRoutePrinterFilter.reset();
  myInternalRoutePrinterFilter.reset();
  myUpdateInterRoutingFilter.reset();
  myInternalRoutingFilter.reset();
  myFedexMsgFilter.reset();
  myConnectConfirmFilter.reset();
  myDeleteSocketFilter.reset();
  myExecTrackingFilter.reset();
  if (myReadiness >= 0) ::close(myReadiness);
}

void DtRtiMsgForwarder::syncReadiness() {
  DtTcpMsgSocketMgr* mgr = socketMgr();
  if (myReadiness < 0 || mgr == nullptr) return;
  // The listening socket too: a pass accepts only when a connection waits. A stalled one asks for nothing.
  int const listening = mgr->serverDescriptor();
  std::uint32_t const listenEvents = myAcceptStalled || myAcceptsHeld ? 0u : static_cast<std::uint32_t>(EPOLLIN);
  if (listening >= 0 && (!myListenRegistered || listening != myListen.fd || listenEvents != myListen.events)) {
    epoll_event ev{};
    ev.events = listenEvents;
    ev.data.fd = listening;
    myListenRegistered = ::epoll_ctl(myReadiness, EPOLL_CTL_MOD, listening, &ev) == 0 ||
                         ::epoll_ctl(myReadiness, EPOLL_CTL_ADD, listening, &ev) == 0;
    myListen.fd = listening;
    myListen.events = listenEvents;
  }
  auto update = [&](DtTcpMsgSocket* s) {
    int const fd = s->descriptor();
    bool const paused = myFlow.paused(s);
    std::uint32_t const events = paused ? 0u : static_cast<std::uint32_t>(EPOLLIN);
    if (paused) myHeldBack.insert(s);
    Registration& r = myRegistered[s];
    if (r.fd == fd && r.events == events) return;
    // A connection that came back from the same peer keeps its message socket under a new descriptor; the old
    // one left the set when it was closed.
    if (r.fd >= 0 && r.fd != fd) {
      auto old = myByDescriptor.find(r.fd);
      if (old != myByDescriptor.end() && old->second == s) myByDescriptor.erase(old);
    }
    epoll_event ev{};
    ev.events = events;
    ev.data.fd = fd;
    if (fd >= 0 && ::epoll_ctl(myReadiness, EPOLL_CTL_MOD, fd, &ev) != 0 &&
        ::epoll_ctl(myReadiness, EPOLL_CTL_ADD, fd, &ev) != 0) {
      r.fd = -1;  // tried again on the next full look
      myFullSync = true;
      return;
    }
    r.fd = fd;
    r.events = events;
    if (fd >= 0) myByDescriptor[fd] = s;
  };
  if (myFullSync) {
    // After an accept: every connection, for the new ones and those that came back under a new descriptor.
    myFullSync = false;
    for (auto const& e : mgr->socketSet()) update(e.second);
  } else {
    // Between accepts only a hold-back changes a registration: the heavy senders, the clients past their
    // allowance, and those held back so far.
    for (DtTcpMsgSocket* s : myFlow.heavy()) update(s);
    for (DtTcpMsgSocket* s : myFlow.throttled()) update(s);
    for (auto const& fed : myFlow.feeding()) update(fed.first);
  }
  for (auto it = myHeldBack.begin(); it != myHeldBack.end();) {
    DtTcpMsgSocket* s = *it;
    if (!myFlow.paused(s)) {
      update(s);
      it = myHeldBack.erase(it);
    } else {
      ++it;
    }
  }
  // Entries of connections gone without the removal call (none expected) would only grow the map.
  if (myRegistered.size() > mgr->socketSet().size()) {
    for (auto it = myRegistered.begin(); it != myRegistered.end();) {
      if (mgr->socketIter(it->first) == mgr->socketSet().end()) {
        auto byFd = myByDescriptor.find(it->second.fd);
        if (byFd != myByDescriptor.end() && byFd->second == it->first) myByDescriptor.erase(byFd);
        it = myRegistered.erase(it);
      } else {
        ++it;
      }
    }
  }
}

DtTcpMsgSocketMgr* DtRtiMsgForwarder::socketMgr() const {
  return myTcpForwarder ? myTcpForwarder->socketMgr() : nullptr;
}

unsigned short DtRtiMsgForwarder::listeningPort() const { return socketMgr() ? socketMgr()->serverPort() : 0; }

void DtRtiMsgForwarder::init() {
  if (myParams->smartForwardingLevel() != 0) {
    DtRtiMsg::setSmartForwardingEnabled(true);
    DtRtiMtdDestinationList::setMaxDestinations(static_cast<unsigned>(myParams->maxNumFederates()));
  } else if (myParams->internalMsgSmartForwardingWhenUsingDorazad() != 0) {
    DtRtiMsg::setSmartForwardingEnabled(false);
    DtRtiMtdDestinationList::setMaxDestinations(static_cast<unsigned>(myParams->maxNumFederates()));
  } else {
    DtRtiMsg::setSmartForwardingEnabled(false);
    DtRtiMtdDestinationList::setMaxDestinations(0);
  }
  QORRti::DtInetAddr configured = myParams->tcpForwarderAddr();
  myLocalAddress = configured.isAnyAddr() ? DtDefaultInterfaceAddr() : configured;
  double timeout = 2.0 * myParams->dorAzadReconnectPause() + myParams->responseInterval();
  auto root = myHasRoot ? myRoot : std::make_pair(myLocalAddress, myTcpPort);
  // First of all (issue 32 asks for the trust at the hub): it learns the dorazad's join answers before the other
  // filters act on them, so that the routing filters address a newcomer by the handles its answer gave it.
  myTrust = std::make_unique<DtConnectionTrustFilter>(this);
  addPacketFilter(myTrust.get());
  if (myDistributedHandshake)
    myExecTrackingFilter = std::make_unique<DtDorAzadDistributedTrackingFilter>(
        this, root, myParams->reconnectEnabled(),
        static_cast<int>(2.0 * myParams->dorAzadReconnectPause() + static_cast<int>(myParams->responseInterval())));
  else
    myExecTrackingFilter = std::make_unique<DtDorAzadTrackingFilter>(this, root, myParams->reconnectEnabled(), timeout);
  // The plain filter goes first; the distributed one is filed at the end of the chain, below.
  if (!myDistributedHandshake) addPacketFilter(myExecTrackingFilter.get());
  myConnectConfirmFilter = std::make_unique<DtConnectConfirmFilter>(this);
  addPacketFilter(myConnectConfirmFilter.get());
  myDeleteSocketFilter = std::make_unique<DtDeleteSocketFilter>(this);
  addPacketFilter(myDeleteSocketFilter.get());
  performMcastDiscovery();

  myTcpForwarder = std::make_unique<DtFilteredTcpForwarder>(
      myTcpPort, configured, std::make_shared<DtRtiMsgHeaderReader>(),
      static_cast<unsigned long>(myParams->tcpBufferSize()), myParams->maxForwarderQueue(),
      static_cast<unsigned long>(myParams->socketReceiveBufferSize()),
      static_cast<unsigned long>(myParams->socketSendBufferSize()));
  myTcpForwarder->setForwarder(this);
  myTcpForwarder->setGate(
      [this](DtTcpMsgSocket* source, char* msg, unsigned long length) { return myTrust->admit(source, msg, length); });
  myTcpForwarder->setScope([this](DtTcpMsgSocket const* destination) { return myTrust->reaches(destination); });
  myTcpForwarder->setReachable([this](std::vector<DtTcpMsgSocket*>& out) { return myTrust->reachable(out); });
  DtTcpMsgSocketMgr* mgr = myTcpForwarder->socketMgr();
  if (mgr == nullptr || !mgr->isListening()) {
    std::ostringstream details;
    details << "DtRtiMsgForwarder:: Local TCP Socket Manager creation failed. "
            << "The port (" << myTcpPort << ") may be in use by either an Hubrelay or another application. "
            << "This port is usually specified through the RTI_tcpPort parameter. \n";
    if (mgr != nullptr) details << "Socket error: " << mgr->getLastError().stdString();
    std::string message =
        "The Hubrelay cannot open a connection to the network. This error usually occurs when another Forwarder "
        "is running on the same port.";
    DtAssistantPopupHelper::popupAssistantMessage(QORRti::DtString(message.c_str()), QORRti::DtWarn,
                                                  QORRti::DtString(details.str().c_str()));
    std::string thrown = "DtRtiExceptionPopup: " + details.str();
    throw QORRti::DtTemplatedException<1>(thrown.c_str(), __func__, __FILE__, __LINE__);
  }
  mgr->setTcpNoDelay(myTcpNoDelay != 0);
  setUseSmartForwarding(myParams->smartForwardingLevel() != 0);
  setUseInternalSmartForwarding(myParams->internalMsgSmartForwardingWhenUsingDorazad() != 0);
  setRouteFedexMessages(myParams->enableFedexMsgRouting());
  // After the routing filters, before the node's buffer filter. Filed by every LAN side, not only by the node's:
  // the send queues are watched only while one is known, and without the watch a connection over its queue's
  // byte bound (issue 32) would lose what it refused unannounced; the trust gate knows a federate's connection
  // by the join this filter files.
  myOwnedFilters.push_back(std::make_unique<DtFederateTrackingFilter>(this, getConnToConnInfoMap()));
  myFederateTrackingFilter = static_cast<DtFederateTrackingFilter*>(myOwnedFilters.back().get());
  addPacketFilter(myOwnedFilters.back().get());
  // The distributed filter comes after the federate tracking filter, but before the node's buffer filter, which
  // the extended forwarder files next: it refuses forged dorazad control kinds (issue 32), and a buffer filter
  // ahead of it would already have copied them out to the forwarder network.
  if (myDistributedHandshake) addPacketFilter(myExecTrackingFilter.get());
  mgr->addSocketAdditionCallback(&DtRtiMsgForwarder::tcpSocketAdditionCb, this);
  mgr->addSocketRemovalCallback(&DtRtiMsgForwarder::tcpSocketRemovalCb, this);
}

// The printers go first, so that a printout shows the list before routing narrows the destinations. A newcomer is
// addressed from its join answer on, by the handles the answer gave it.
void DtRtiMsgForwarder::setUseSmartForwarding(bool on) {
  if (!on) return;
  if (QORRti::DtNotifyLevel > 3) {
    QORRti::DtDebug << "Registering Route Printer...\n";
    myRoutePrinterFilter = std::make_unique<DtRoutePrinterFilter>();
    addPacketFilter(myRoutePrinterFilter.get());
  }
  myUpdateInterRoutingFilter = std::make_unique<DtUpdateInterRoutingFilter>(&myConnections);
  myUpdateInterRoutingFilter->setOffers(routingOffers());
  addPacketFilter(myUpdateInterRoutingFilter.get());
}

void DtRtiMsgForwarder::setUseInternalSmartForwarding(bool on) {
  if (!on) return;
  if (QORRti::DtNotifyLevel > 3) {
    QORRti::DtDebug << "Registering Internal Route Printer...\n";
    myInternalRoutePrinterFilter = std::make_unique<DtInternalRoutePrinterFilter>();
    addPacketFilter(myInternalRoutePrinterFilter.get());
  }
  myInternalRoutingFilter = std::make_unique<DtInternalRoutingFilter>(&myConnections);
  myInternalRoutingFilter->setOffers(routingOffers());
  addPacketFilter(myInternalRoutingFilter.get());
}

void DtRtiMsgForwarder::setEnableBundling(unsigned long size) {
  if (auto* mgr = socketMgr()) mgr->enableBundling(size);
}

void DtRtiMsgForwarder::setRouteFedexMessages(bool on) {
  if (!on) return;
  myFedexMsgFilter = std::make_unique<DtFedexMsgFilter>(myExecTrackingFilter.get());
  addPacketFilter(myFedexMsgFilter.get());
}

std::function<bool(unsigned long, unsigned long&, unsigned long&)> DtRtiMsgForwarder::routingOffers() {
  return [this](unsigned long id, unsigned long& fedex, unsigned long& federate) {
    return myTrust && myTrust->offered(id, fedex, federate);
  };
}

void DtRtiMsgForwarder::addPacketFilter(DtMessageFilter* filter) { myPacketFilters.push_back(filter); }

void DtRtiMsgForwarder::removePacketFilter(DtMessageFilter* filter) {
  auto it = std::find(myPacketFilters.begin(), myPacketFilters.end(), filter);
  if (it != myPacketFilters.end()) myPacketFilters.erase(it);
}

void DtRtiMsgForwarder::applyRegisteredFilters() {
  if (!myTcpForwarder) return;
  for (DtMessageFilter* f : myPacketFilters) myTcpForwarder->addPacketFilter(f);
}

void DtRtiMsgForwarder::disableRegisteredFilters() {
  if (!myTcpForwarder) return;
  for (DtMessageFilter* f : myPacketFilters) myTcpForwarder->removePacketFilter(f);
}

bool DtRtiMsgForwarder::hasExec() const { return myExecTrackingFilter && myExecTrackingFilter->dorAzadAvailable(); }

std::pair<bool, unsigned long> DtRtiMsgForwarder::dorAzadConnected() const {
  if (!myExecTrackingFilter) return {false, 0};
  return {myExecTrackingFilter->dorAzadAvailable(), myExecTrackingFilter->dorAzadConnId()};
}

std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo> DtRtiMsgForwarder::getConnectionInfoByConnId(unsigned long id) const {
  for (auto const& e : myConnections)
    if (e.second->myConnectionId == id) return e.second;
  return nullptr;
}

std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo> DtRtiMsgForwarder::getConnectionInfoByHandle(unsigned long federate) const {
  for (auto const& e : myConnections)
    if (e.second->myFederateHandle == federate) return e.second;
  return nullptr;
}

std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo> DtRtiMsgForwarder::getConnectionInfoBySocket(DtTcpMsgSocket const* socket) const {
  auto it = myConnections.find(const_cast<DtTcpMsgSocket*>(socket));
  return it == myConnections.end() ? nullptr : it->second;
}

void DtRtiMsgForwarder::sendMessage(DtRtiMsg& msg, DtTcpMsgSocket* source) {
  if (myParams->distributedUdpForwarderMode() > 1) DtRtiMtdTransportType(&msg).set(QORRti::DtReliable);
  if (myTcpForwarder) myTcpForwarder->filterAndSend(source, msg.bytes(), msg.length());
}

void DtRtiMsgForwarder::requestCloseAllConnections() {
  QORRti::DtInfo << "Hubrelay: Connection shutdown requested.\n";
  QORRti::DtInfo.flush();
  myCloseAllRequested = true;
}

void DtRtiMsgForwarder::closeAllConnectionsIfRequested() {
  if (!myCloseAllRequested || socketMgr() == nullptr) return;
  myCloseAllRequested = false;
  QORRti::DtInfo << "Hubrelay: Connections shutting down.\n";
  QORRti::DtInfo.flush();
  DtTcpMsgSocketMgr::SocketSet copy = socketMgr()->socketSet();
  for (auto const& e : copy) socketMgr()->removeAndDelete(e.second);
}

void DtRtiMsgForwarder::requestKillSingleConnection(DtTcpMsgSocket* socket) {
  if (socket == nullptr || socketMgr() == nullptr) return;
  QORRti::DtInfo << "Hubrelay: Killing connection " << socket->destination().address().toDtString().stdString() << '\n';
  QORRti::DtInfo.flush();
  socketMgr()->removeAndDelete(socket);
}

void DtRtiMsgForwarder::markConnectionAsAboutToBeDeleted(DtTcpMsgSocket* socket, unsigned long id) {
  mySocketsToDelete.insert(socket);
  DtDeleteSocketMsg msg;
  msg.set(id);
  if (myParams->distributedUdpForwarderMode() > 1) DtRtiMtdTransportType(&msg).set(QORRti::DtReliable);
  socket->sendMessage(msg.bytes(), msg.length(), false, QORRti::DtInetAddr(), 0);
  noteOutput(socket);
}

bool DtRtiMsgForwarder::isConnectionMarkedForDeletion(unsigned long id) const {
  auto info = getConnectionInfoByConnId(id);
  return info && mySocketsToDelete.count(info->mySocket) != 0;
}

void DtRtiMsgForwarder::removeOldConnection(unsigned long id) {
  auto info = getConnectionInfoByConnId(id);
  if (!info) return;
  if (info->mySocket != nullptr) mySelectParams.delRead(info->mySocket->descriptor());
  mySocketsToDelete.erase(info->mySocket);
  myConnections.erase(info->mySocket);
  ConnectionInfo::membershipChanged();
}

bool DtRtiMsgForwarder::sameIdentity(unsigned long oldId, DtTcpMsgSocket const* source, unsigned long federate) const {
  auto old = getConnectionInfoByConnId(oldId);
  if (!old) return true;  // a connection this forwarder no longer knows: nothing to take over
  auto now = getConnectionInfoBySocket(source);
  if (!now) return false;
  if (!(old->myAddress == now->myAddress)) return false;
  return old->myFederateHandle == 0 || old->myFederateHandle == federate;
}

void DtRtiMsgForwarder::shutdownRequestedByExec() {
  stop();
  myStopRequested = true;
  setTimeToStop();
  QORRti::DtInfo << "Forwarder shutdown requested by dorazad" << '\n';
}

bool DtRtiMsgForwarder::populateConnectionInformation(unsigned&, std::vector<QORRti::DtString>& ids,
                                                      std::vector<QORRti::DtString>& names,
                                                      std::vector<QORRti::DtInetAddr>& addresses, unsigned& hasExec,
                                                      std::vector<QORRti::DtString>&,
                                                      std::vector<QORRti::DtInetAddr>&) const {
  hasExec = 1;
  ids.push_back(QORRti::DtString(std::to_string(myForwarderId).c_str()));
  names.push_back(myHostName);
  addresses.push_back(myLocalAddress);
  return true;
}

void DtRtiMsgForwarder::updateConnectionProcessParameters(unsigned long id, int processId,
                                                          std::string const& processName,
                                                          std::string const& commandArgs) {
  auto info = getConnectionInfoByConnId(id);
  if (!info) return;
  info->myProcessId = processId;
  info->myProcessName = processName;
  info->myCommandArgs = commandArgs;
}

bool DtRtiMsgForwarder::updateFederateConnectionId(unsigned long oldId, unsigned long newId) {
  auto info = getConnectionInfoByConnId(oldId);
  if (!info) return false;
  QORRti::DtVerbose << "Updating connection ID (original: " << oldId << " - final: " << newId << ")." << '\n';
  info->setConnectionId(newId);
  return true;
}

void DtRtiMsgForwarder::updateTcpForwarderQueuedSockets() {
  if (myTcpForwarder) myTcpForwarder->updateQueuedSockets();
}

unsigned long DtRtiMsgForwarder::consumeConnId() {
  // The handle has room for 65535 connection numbers; over a long life they wrap. A number still in use (the
  // dorazad's link above all) is passed over, so that no new connection ever takes the id of a live one.
  unsigned long const numbers =
      std::min<unsigned long>(std::max<unsigned long>(bounds().myConnectionNumbers, 1), 0xFFFFu);
  for (unsigned long tries = 0; tries <= numbers; ++tries) {
    unsigned long const number = myNextConnectionNumber;
    myNextConnectionNumber = number >= numbers ? 1 : number + 1;
    if (number == 0 || number > numbers) continue;  // number 0 is the forwarder's own handle
    unsigned long const handle = DtConnectMsg::encodeConnectionHandle(
        static_cast<unsigned short>(myForwarderId & 0xFFFF), static_cast<unsigned short>(number));
    if (!getConnectionInfoByConnId(handle)) return handle;
  }
  return 0;
}

void DtRtiMsgForwarder::tcpSocketAdditionCb(DtTcpMsgSocket* socket, void* self) {
  static_cast<DtRtiMsgForwarder*>(self)->onAdded(socket);
}

void DtRtiMsgForwarder::tcpSocketRemovalCb(DtTcpMsgSocket* socket, void* self) {
  static_cast<DtRtiMsgForwarder*>(self)->onRemoved(socket);
}

DtRtiMsgForwarder::Bounds& DtRtiMsgForwarder::bounds() {
  static Bounds theBounds;
  return theBounds;
}

bool DtRtiMsgForwarder::fromThisHost(DtTcpMsgSocket* socket) {
  if (socket->destination().address().isLoopback()) return true;
  sockaddr_storage local{}, peer{};
  socklen_t localLength = sizeof local, peerLength = sizeof peer;
  int const fd = socket->descriptor();
  if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
      ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
    return false;
  return QORRti::DtInetAddr(local, 0) == QORRti::DtInetAddr(peer, 0);
}

void DtRtiMsgForwarder::refuse(DtTcpMsgSocket* socket, std::string const& bound) {
  // Answered by a close rather than a Connect; every refusal is counted, the report is paced.
  myOverLimit.insert(socket);
  ++myRefusedCount;
  double now = myBoundsClock.elapsedRealTime();
  if (now - myLastRefusalReport >= 10.0) {
    myLastRefusalReport = now;
    QORRti::DtWarn << "Hubrelay: " << bound << " reached; refusing " << socket->destination().toDtString(true)
                   << " (" << myRefusedCount << " refused so far).\n";
  }
}

bool DtRtiMsgForwarder::goneBeforeAccepted(DtTcpMsgSocket* socket) {
  int const fd = socket->descriptor();
  if (fd < 0) return true;
  char byte = 0;
  ssize_t const n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

void DtRtiMsgForwarder::onAdded(DtTcpMsgSocket* socket) {
  myFullSync = true;
  // A peer already gone that sent nothing can never be a member: it is closed without an id, a Connect or a word
  // to the dorazad, so that connections opened and closed in a flood cost the federations running little.
  if (goneBeforeAccepted(socket)) {
    myOverLimit.insert(socket);
    return;
  }
  int limit = bounds().myMaxConnections;
  if (limit > 0 && myConnections.size() >= static_cast<std::size_t>(limit)) {
    refuse(socket, "connection limit of " + std::to_string(limit));
    return;
  }
  if (!fromThisHost(socket)) {
    QORRti::DtInetAddr const from = socket->destination().address();
    std::size_t& count = myPerAddress[from];
    if (count >= theMostPerForeignAddress) {
      refuse(socket, "connection limit of " + std::to_string(theMostPerForeignAddress) + " per address");
      return;
    }
    ++count;
    myForeign.emplace(socket, from);
  }
  // However few the messages, a federate that stops reading never makes the hub hold more than this for it (issue 32
  // asks for a bound on the bytes queued per connection).
  constexpr std::uint64_t theQueueByteLimit = 64ull * 1024ull * 1024ull;
  socket->setMaxQueuedBytes(theQueueByteLimit);
  if (bounds().myHandshakeTimeout > 0.0) mySilent[socket] = myBoundsClock.elapsedRealTime();
  unsigned long id = consumeConnId();
  if (id == 0) {
    refuse(socket, "every connection id in use");
    return;
  }
  if (QORRti::DtNotifyLevel >= 4) QORRti::DtDebug << "Socket with Connection ID: " << id << " connected.\n";
  mySelectParams.addRead(socket->descriptor());
  QORRti::DtInetEndpoint peer = socket->destination();
  QORRti::DtInetAddr address = peer.address();
  if (address.isLoopback()) address = myLocalAddress;
  myConnections[socket] = std::make_shared<ConnectionInfo>(id, socket, address, peer.port(), 0, "", "", "", 1);
  DtConnectMsg connect;
  connect.set(id);
  // The federate then refuses at the call what this connection would be closed for.
  connect.setLargestMessage(socket->maxIncomingMsgSize());
  if (myParams->distributedUdpForwarderMode() > 1) DtRtiMtdTransportType(&connect).set(QORRti::DtReliable);
  socket->sendMessage(connect.bytes(), connect.length(), false, QORRti::DtInetAddr(), 0);
  noteOutput(socket);
}

void DtRtiMsgForwarder::closeRefused() {
  DtTcpMsgSocketMgr* mgr = socketMgr();
  if (mgr == nullptr || myOverLimit.empty()) return;
  for (DtTcpMsgSocket* s : std::vector<DtTcpMsgSocket*>(myOverLimit.begin(), myOverLimit.end())) {
    myOverLimit.erase(s);
    if (mgr->socketIter(s) != mgr->socketSet().end()) mgr->removeAndDelete(s);
  }
}

void DtRtiMsgForwarder::enforceConnectionBounds() {
  DtTcpMsgSocketMgr* mgr = socketMgr();
  closeRefused();
  if (mySilent.empty()) return;
  double timeout = bounds().myHandshakeTimeout;
  double now = myBoundsClock.elapsedRealTime();
  std::vector<DtTcpMsgSocket*> expired;
  for (auto const& [s, since] : mySilent)
    if (now - since > timeout) expired.push_back(s);
  for (DtTcpMsgSocket* s : expired) {
    mySilent.erase(s);
    if (mgr->socketIter(s) == mgr->socketSet().end()) continue;
    // A peer that began a message and never finished it is told apart from one that sent nothing at all.
    QORRti::DtWarn << "Hubrelay: " << s->destination().toDtString(true)
                   << (s->heldBytes() != 0 ? " sent only part of a message (" + std::to_string(s->heldBytes()) +
                                                 " bytes)"
                                           : std::string(" sent nothing"))
                   << " within " << timeout << " s of connecting; closing the connection.\n";
    mySocketsToDelete.insert(s);  // reported here, not as an unexpected loss
    mgr->removeAndDelete(s);
  }
}

void DtRtiMsgForwarder::dropForBounds(DtTcpMsgSocket* socket, std::string const& warning) {
  if (socket == nullptr || !myDropped.insert(socket).second) return;
  QORRti::DtWarn << "Hubrelay: " << socket->destination().toDtString(true) << ' ' << warning
                 << "; closing the connection.\n";
  if (myTcpForwarder) myTcpForwarder->refuseCurrentMessage();
}

void DtRtiMsgForwarder::onRemoved(DtTcpMsgSocket* socket) {
  mySelectParams.delRead(socket->descriptor());
  ++myRemovals;
  myReadSinceWait.erase(std::remove(myReadSinceWait.begin(), myReadSinceWait.end(), socket), myReadSinceWait.end());
  auto registered = myRegistered.find(socket);
  if (registered != myRegistered.end()) {
    // Still open here: the descriptor is this connection's, not a later one's.
    if (myReadiness >= 0 && registered->second.fd >= 0 && registered->second.fd == socket->descriptor())
      ::epoll_ctl(myReadiness, EPOLL_CTL_DEL, registered->second.fd, nullptr);
    auto byFd = myByDescriptor.find(registered->second.fd);
    if (byFd != myByDescriptor.end() && byFd->second == socket) myByDescriptor.erase(byFd);
    myRegistered.erase(registered);
  }
  auto foreign = myForeign.find(socket);
  if (foreign != myForeign.end()) {
    auto count = myPerAddress.find(foreign->second);
    if (count != myPerAddress.end() && --count->second == 0) myPerAddress.erase(count);
    myForeign.erase(foreign);
  }
  myHeldBack.erase(socket);
  myOutput.erase(socket);
  myCarried.erase(std::remove(myCarried.begin(), myCarried.end(), socket), myCarried.end());
  myOverLimit.erase(socket);
  mySilent.erase(socket);
  myDropped.erase(socket);
  myFlow.forget(socket);
  auto info = getConnectionInfoBySocket(socket);
  if (!info) return;
  bool announced = mySocketsToDelete.count(socket) != 0;
  std::ostringstream report;
  report << (announced ? "" : "Unexpectedly") << " lost connection(" << info->myConnectionId;
  if (info->myConnectionId == dorAzadConnected().second)
    report << ") to dorazad.\n";
  else if (info->myFederateName.length() != 0)
    report << ") to federate " << info->myFederateName << "(" << info->myFederateHandle << ") joined to federation "
           << info->myFederationName << "("
           << info->myFedexHandle << ").\n";
  else if (!info->myCarried.empty())
    report << ") of a shared-memory bridge carrying " << info->myCarried.size() << " federate(s).\n";
  else
    report << ") to federate or unconfirmed dorazad.\n";
  if (!announced)
    QORRti::DtWarn << report.str();
  else if (QORRti::DtNotifyLevel >= 4)
    QORRti::DtDebug << report.str();
  DtDisconnectMsg msg;
  msg.set(info->myConnectionId);
  sendMessage(msg, socket);
  // A bridge lost is each of its federates lost: the dorazad files them by their own connections.
  for (auto const& [id, carried] : info->myCarried) {
    DtDisconnectMsg lost;
    lost.set(id);
    sendMessage(lost, socket);
    if (myFederateTrackingFilter) myFederateTrackingFilter->carriedLost(*carried);
  }
  info->myCarried.clear();
  if (myTrust) myTrust->forget(socket, info->myConnectionId);
  // The socket is deleted after this: nothing may keep it, the dorazad's state least of all.
  if (myExecTrackingFilter) myExecTrackingFilter->connectionRemoved(socket);
  mySocketsToDelete.erase(socket);
  myConnections.erase(socket);
  ConnectionInfo::membershipChanged();
}

void DtRtiMsgForwarder::descriptors(std::vector<int>& readers, std::vector<int>& writers) {
  DtTcpMsgSocketMgr* mgr = socketMgr();
  if (mgr == nullptr) return;
  // A held-back sender would wake the wait at once: it is left out (of the readiness set, asking for nothing);
  // the queues it waits for wake the wait when they drain. Those the last sends drained free it now.
  myFlow.releaseDrained();
  syncReadiness();
  if (myReadiness >= 0) readers.push_back(myReadiness);
  // A connection waiting on the listening socket wakes the wait, so that it is served at once: through the
  // readiness set when the socket is in it, else on its own.
  int const listening = mgr->serverDescriptor();
  if (listening >= 0 && !myAcceptStalled && !myAcceptsHeld && !myListenRegistered) readers.push_back(listening);
  if (myReadiness >= 0) {
    // Only a connection given bytes can have a queue: the idle ones cost the wait nothing.
    for (DtTcpMsgSocket* s : myOutput) {
      int fd = s->descriptor();
      if (fd >= 0 && s->queuedMessages() != 0) writers.push_back(fd);
    }
    return;
  }
  for (auto const& e : mgr->socketSet()) {
    int fd = e.second->descriptor();
    if (fd < 0) continue;
    if (!myFlow.paused(e.second)) readers.push_back(fd);
    if (e.second->queuedMessages() != 0) writers.push_back(fd);
  }
}

void DtRtiMsgForwarder::acknowledgeReads() {
  if (myReadSinceWait.empty()) return;
  std::sort(myReadSinceWait.begin(), myReadSinceWait.end());
  myReadSinceWait.erase(std::unique(myReadSinceWait.begin(), myReadSinceWait.end()), myReadSinceWait.end());
  int const on = 1;
  for (DtTcpMsgSocket* s : myReadSinceWait) {
    int const fd = s->descriptor();
    if (fd >= 0) ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
  }
  myReadSinceWait.clear();
}

void DtRtiMsgForwarder::gatherPassSockets(bool sweep) {
  DtTcpMsgSocketMgr* mgr = socketMgr();
  std::vector<DtTcpMsgSocket*>& sockets = myPassSockets;
  sockets.clear();
  if (sweep) {
    for (auto const& e : mgr->socketSet()) sockets.push_back(e.second);
    return;
  }
  for (int fd : myReady) {
    auto at = myByDescriptor.find(fd);
    if (at != myByDescriptor.end()) sockets.push_back(at->second);
  }
  sockets.insert(sockets.end(), myCarried.begin(), myCarried.end());
  std::sort(sockets.begin(), sockets.end());
  sockets.erase(std::unique(sockets.begin(), sockets.end()), sockets.end());
}

void DtRtiMsgForwarder::collectOutput() {
  myPassFlush.clear();
  for (DtTcpMsgSocket* s : myOutput)
    if (s->hasUnsentOutput()) myPassFlush.push_back(s);
  myOutput.clear();
  myOutput.insert(myPassFlush.begin(), myPassFlush.end());
}

void DtRtiMsgForwarder::flushPending() {
  updateTcpForwarderQueuedSockets();
  collectOutput();
  for (DtTcpMsgSocket* s : myPassFlush) {
    s->flush();
    if (!s->hasUnsentOutput()) myOutput.erase(s);
  }
}

// A listening socket that stays readable while nothing can be accepted (the process out of descriptors) would end
// every wait at once: it sits out the waits until an accept succeeds again, and the loop's bounded wait paces the
// retries meanwhile. One that became readable after this pass's accepts is simply taken now.
void DtRtiMsgForwarder::noteAcceptProgress(bool stillWaiting, bool accepted) {
  if (!stillWaiting || accepted) {
    myAcceptStalled = false;
    return;
  }
  DtTcpMsgSocketMgr* mgr = socketMgr();
  std::size_t const before = mgr->socketSet().size();
  mgr->processConnections();
  myAcceptStalled = mgr->socketSet().size() == before;
}

double DtRtiMsgForwarder::acceptsHeldFor() const {
  if (!myAcceptsHeld) return 0.0;
  return std::max(0.0, myAcceptsDue - myBoundsClock.elapsedRealTime());
}

bool DtRtiMsgForwarder::lookForInput() {
  myLooked = -1;
  if (myReadiness < 0) return false;
  std::size_t const room = std::max<std::size_t>(16, std::min<std::size_t>(myRegistered.size() + 1, 1024));
  if (myEvents.size() < room) myEvents.resize(room);
  int const n = ::epoll_wait(myReadiness, myEvents.data(), static_cast<int>(room), 0);
  if (n <= 0) return false;
  myLooked = n;
  return true;
}

void DtRtiMsgForwarder::service(std::set<int> const* readable) {
  DtTcpMsgSocketMgr* mgr = socketMgr();
  if (mgr == nullptr) return;
  int const listening = mgr->serverDescriptor();
  // Without a caller's answer, the readiness set names the connections with data or an end to read, and the
  // listening socket when a connection waits on it: an idle connection costs no read, no buffer, no system call
  // and no look, and no accept is tried in vain (issue 110 asks for the hub's delivery rate). Without a readiness
  // set, one poll asks them all.
  bool const polled = readable == nullptr && myReadiness >= 0;
  myReady.clear();
  if (polled) {
    syncReadiness();
    std::size_t const room = std::max<std::size_t>(16, std::min<std::size_t>(myRegistered.size() + 1, 1024));
    // The wait's look just before is as good as a look now (the set reports a level, which only a read here
    // lowers): the message it woke for is read without a second system call ahead of it. What came since is
    // looked for after the first reads, as for a pass's own look.
    int n = myLooked;
    if (n < 0) {
      if (myEvents.size() < room) myEvents.resize(room);
      n = ::epoll_wait(myReadiness, myEvents.data(), static_cast<int>(room), 0);
    }
    for (int k = 0; k < n; ++k) myReady.push_back(myEvents[static_cast<std::size_t>(k)].data.fd);
    std::sort(myReady.begin(), myReady.end());
  }
  myLooked = -1;
  bool const listenReady = polled && listening >= 0 && std::binary_search(myReady.begin(), myReady.end(), listening);
  // A stalled listening socket sits out the readiness set too: its accepts are retried on every pass.
  bool const tryAccept = !polled || listenReady || myAcceptStalled || myAcceptsHeld || !myListenRegistered;
  // Closes what the last pass's accepts refused, before this pass lists the connections it serves.
  enforceConnectionBounds();
  double const now = myBoundsClock.elapsedRealTime();
  bool const sweep = !polled || now - myLastSweep >= theSweepInterval;
  if (sweep) myLastSweep = now;
  // The queues the hold-back weighs: those that may hold bytes (on a sweep, every connection's).
  auto beginFlowPass = [&] {
    myPassFlush.clear();
    if (sweep)
      for (auto const& e : mgr->socketSet()) myPassFlush.push_back(e.second);
    else
      myPassFlush.assign(myOutput.begin(), myOutput.end());
    myFlow.beginPass(myPassFlush, myBoundsClock.elapsedRealTime(), myOutwardCongestion && myOutwardCongestion());
    if (myFlow.totalChanged()) {
      // Every connection's registration changes with the hold.
      myFullSync = true;
      if (myFlow.overTotal() && myBoundsClock.elapsedRealTime() - myLastTotalWarning >= 10.0) {
        myLastTotalWarning = myBoundsClock.elapsedRealTime();
        QORRti::DtWarn << "Hubrelay: the send queues hold " << myFlow.totalQueued() << " bytes, their total bound of "
                       << (DtLanFlowControl::theTotalQueueBytes >> 20)
                       << " MiB: every connection but the dorazad's waits until they hold three quarters of it.\n";
      }
    }
    for (DtTcpMsgSocket* s : myFlow.stalledAtTotal())
      if (mgr->socketIter(s) != mgr->socketSet().end() && myDropped.insert(s).second)
        QORRti::DtWarn << "Hubrelay: " << s->destination().toDtString(true) << " took nothing for "
                       << DtLanFlowControl::theTotalStallSeconds << " s of " << s->queuedBytes()
                       << " bytes queued while the send queues hold their total bound; closing the connection.\n";
  };
  beginFlowPass();
  gatherPassSockets(sweep);
  std::vector<DtTcpMsgSocket*>& sockets = myPassSockets;
  if (readable == nullptr && !polled) {
    std::vector<pollfd> all;
    all.reserve(sockets.size());
    for (DtTcpMsgSocket* s : sockets) all.push_back({s->descriptor(), POLLIN, 0});
    if (!all.empty()) ::poll(all.data(), all.size(), 0);
    for (pollfd const& p : all)
      if (p.fd < 0 || p.revents != 0) myReady.push_back(p.fd);
    std::sort(myReady.begin(), myReady.end());
  }
  auto hasInputOn = [&](int fd) {
    return readable != nullptr ? readable->count(fd) != 0 : std::binary_search(myReady.begin(), myReady.end(), fd);
  };
  std::vector<DtTcpMsgSocket*>& lost = myPassLost;
  lost.clear();
  myLastPassRead = false;
  unsigned long const removalsBefore = myRemovals;
  auto alive = [&](DtTcpMsgSocket* s) {
    return myRemovals == removalsBefore || mgr->socketIter(s) != mgr->socketSet().end();
  };
  // Whether the pass is light: a few small messages, each read taking all there was. Only a light pass looks for
  // input again: a steady stream of data is read on the next pass, as before, without the extra look.
  constexpr std::uint64_t theLightPass = 1024;
  std::uint64_t passBytes = 0;
  bool light = true;
  // The connections read so far, sorted before each look again: a pass reads each connection once, so that a
  // steady sender still waits for the next pass as before.
  std::vector<DtTcpMsgSocket*>& readSoFar = myPassRead;
  readSoFar.clear();
  bool readDorazad = false;
  auto readReady = [&] {
    bool read = false;
    bool const again = !readSoFar.empty();
    for (std::size_t i = 0; i < sockets.size(); ++i) {
      DtTcpMsgSocket* s = sockets[i];
      // A connection the pass closed is gone from the set (and freed): looked for only when one was closed.
      if (!alive(s)) continue;
      bool hasInput = hasInputOn(s->descriptor());
      if (!hasInput && !s->hasBufferedMessage()) {
        if (!s->isConnected() && std::find(lost.begin(), lost.end(), s) == lost.end()) lost.push_back(s);
        continue;
      }
      if (myFlow.paused(s) || isBeingDropped(s)) continue;
      if (again && std::binary_search(readSoFar.begin(), readSoFar.end(), s)) continue;
      myLastPassRead = true;
      read = true;
      readSoFar.push_back(s);
      // The filters may answer the connection read.
      noteOutput(s);
      // The budget bounds what one connection, a flooding one above all, takes of a pass: the others, the
      // dorazad's among them, are read on the same pass.
      bool budgetUsedUp = false;
      // The dorazad's messages (answers, grants) are never held back for the queues they fill.
      ConnectionInfo const* const from = connectionInfo(s);
      bool const fromDorazad = from != nullptr && from->myConnectionId == dorAzadConnected().second;
      if (fromDorazad) readDorazad = true;
      myReading = fromDorazad ? nullptr : s;
      bool connected = myTcpForwarder->readAndForward(s, myFlow.readSeconds(), myFlow.readBudget(), &budgetUsedUp);
      myReading = nullptr;
      if (mgr->socketIter(s) == mgr->socketSet().end()) continue;
      // Kept once each: a busy hub may make many passes between two waits.
      if (myReadSinceWait.empty() || myReadSinceWait.back() != s) myReadSinceWait.push_back(s);
      if (myReadSinceWait.size() > 2 * mgr->socketSet().size() + 16) {
        std::sort(myReadSinceWait.begin(), myReadSinceWait.end());
        myReadSinceWait.erase(std::unique(myReadSinceWait.begin(), myReadSinceWait.end()), myReadSinceWait.end());
      }
      myFlow.afterRead(s, budgetUsedUp);
      if (myTrust && myTrust->speaksToDorazadAlone(s)) myFlow.charge(s, myTcpForwarder->lastReadBytes());
      passBytes += myTcpForwarder->lastReadBytes();
      if (budgetUsedUp || passBytes > theLightPass) light = false;
      if (!connected) {
        if (std::find(lost.begin(), lost.end(), s) == lost.end()) lost.push_back(s);
        light = false;
      }
    }
    std::sort(readSoFar.begin(), readSoFar.end());
    return read;
  };
  // The input the readiness set reports now, but for the listening socket (its accepts wait for the next pass);
  // false when there is none.
  auto lookAgain = [&] {
    myReady.clear();
    int n = ::epoll_wait(myReadiness, myEvents.data(), static_cast<int>(myEvents.size()), 0);
    for (int k = 0; k < n; ++k) {
      int fd = myEvents[static_cast<std::size_t>(k)].data.fd;
      if (fd != listening) myReady.push_back(fd);
    }
    std::sort(myReady.begin(), myReady.end());
    if (myReady.empty()) return false;
    // The connections of this look only (a sweep's others were looked at already).
    gatherPassSockets(false);
    return true;
  };
  // Reads what came meanwhile from connections not yet read.
  auto readMore = [&] { return lookAgain() && readReady(); };
  // Messages that came while a light pass read go out with it, in the same sends: the request of one federate
  // that arrives while the other's is read leaves in one send with it, not one pass later after a send of its own.
  // What came during the sends is read and sent at once too, without the round through the other ports. Only
  // light passes look again, a few times at most: a heavy sender is left to the next pass as before.
  // A pass woken by one connection alone sends first and looks after: a lone message (a request, the dorazad's
  // bound for every federate) is what the others wait for, and a look before its send finds nothing as a rule;
  // what came meanwhile is read and sent right after it.
  constexpr int theExtraReadRounds = 2;
  constexpr int theExtraFlushes = 1;
  bool read = readReady();
  bool const lone = readSoFar.size() == 1 && readDorazad;
  auto removeLost = [&] {
    for (DtTcpMsgSocket* s : lost)
      if (mgr->socketIter(s) != mgr->socketSet().end()) mgr->removeAndDelete(s);
    lost.clear();
  };
  auto flushOutput = [&] {
    collectOutput();
    myParallelFlush.flush(myPassFlush);
    for (DtTcpMsgSocket* s : myPassFlush)
      if (!s->hasUnsentOutput()) myOutput.erase(s);
  };
  for (int flushes = 0;; ++flushes) {
    for (int round = 0;
         polled && read && light && !(lone && flushes == 0) && !myFlow.congested() && round < theExtraReadRounds;
         ++round)
      read = readMore();
    myPassDropped.assign(myDropped.begin(), myDropped.end());
    for (DtTcpMsgSocket* s : myPassDropped) {
      if (mgr->socketIter(s) == mgr->socketSet().end()) {
        myDropped.erase(s);
        continue;
      }
      mySocketsToDelete.insert(s);  // reported with its reason, not as an unexpected loss
      mgr->removeAndDelete(s);
    }
    // Only a connection holding bytes is flushed; a sweep looks at every one, for bytes given on a path that does
    // not note them.
    if (sweep && flushes == 0)
      for (auto const& e : mgr->socketSet())
        if (e.second->hasUnsentOutput()) myOutput.insert(e.second);
    for (DtTcpMsgSocket* s : lost) myOutput.erase(s);  // nobody reads there any more
    flushOutput();
    // The connections lost go after what was read has left: their word to the dorazad leaves with the accepts'.
    removeLost();
    if (!polled || !myLastPassRead || !light || flushes >= theExtraFlushes) break;
    beginFlowPass();
    read = readMore();
    if (!read) break;
  }
  removeLost();
  // The connections served have been read and their messages sent before any new one is accepted, and a pass
  // accepts a bounded number, while they carry messages at most once an interval: a flood of connections opened and
  // closed does not starve the federations already running. What the accepts refuse is closed at once; a new
  // connection's first read comes with the next pass, and its Connect leaves with this pass's last sends.
  double const acceptTime = myBoundsClock.elapsedRealTime();
  bool const hold = tryAccept && passBytes != 0 && acceptTime < myAcceptsDue;
  myAcceptsHeld = hold;
  std::size_t const before = mgr->socketSet().size();
  if (tryAccept && !hold) {
    mgr->processConnections();
    // A connection that came back from the same peer keeps its message socket under a new descriptor.
    myFullSync = true;
  }
  bool const accepted = mgr->socketSet().size() != before;
  if (!hold) {
    // Whether connections still wait to be accepted after this pass's accepts.
    bool stillWaiting = false;
    if (readable != nullptr) {
      stillWaiting = listening >= 0 && readable->count(listening) != 0;
    } else if (polled && !(myAcceptStalled && !accepted && listening >= 0)) {
      stillWaiting = listenReady;
    } else if (listening >= 0 && !accepted) {
      pollfd waiting{listening, POLLIN, 0};
      stillWaiting = ::poll(&waiting, 1, 0) > 0 && waiting.revents != 0;
    }
    noteAcceptProgress(stillWaiting, accepted);
  }
  closeRefused();
  if (tryAccept && !hold) {
    double const done = myBoundsClock.elapsedRealTime();
    myAcceptsDue = done + theAcceptPause * (done - acceptTime);
  }
  if (myRemovals != removalsBefore || accepted) flushOutput();
  // Whole messages left in a connection's buffer (its budget used up, or held back) show in no readiness: the next
  // pass reads them all the same.
  myPassFlush.assign(myCarried.begin(), myCarried.end());
  myCarried.clear();
  for (auto const* list : {&readSoFar, &myPassFlush})
    for (DtTcpMsgSocket* s : *list)
      if (alive(s) && s->hasBufferedMessage()) myCarried.push_back(s);
  std::sort(myCarried.begin(), myCarried.end());
  myCarried.erase(std::unique(myCarried.begin(), myCarried.end()), myCarried.end());
  updateTcpForwarderQueuedSockets();
  runLanTimers();
}

void DtRtiMsgForwarder::run() {
  QORRti::DtVerbose << "Hubrelay created successfully.\n";
  applyRegisteredFilters();
  preRunLoopEvent();
  while (!shouldStop()) {
    waitForIo();
    DtTcpMsgSocketMgr* mgr = socketMgr();
    if (mgr != nullptr) mgr->processConnections();
    // What the accepts refused and the connections that broke a bound are closed here as in a pass: left open,
    // they would hold their places (and a peer its queue) with nobody serving them.
    enforceConnectionBounds();
    if (myTcpForwarder) myTcpForwarder->readAndForward(1.0, 0.05);
    if (mgr != nullptr)
      for (DtTcpMsgSocket* s : std::vector<DtTcpMsgSocket*>(myDropped.begin(), myDropped.end())) {
        myDropped.erase(s);
        if (mgr->socketIter(s) == mgr->socketSet().end()) continue;
        mySocketsToDelete.insert(s);  // reported with its reason, not as an unexpected loss
        mgr->removeAndDelete(s);
      }
    runLoopEvent();
    if (myDiscoveryMgr) myDiscoveryMgr->tick(myParams->execMcastDiscoveryDelay());
    closeAllConnectionsIfRequested();
    if (myExecTrackingFilter && myParams->reconnectEnabled()) myExecTrackingFilter->processTimeout();
  }
  postRunLoopEvent();
  disableRegisteredFilters();
}

void DtRtiMsgForwarder::waitForIo() {
  mySelectParams.clearWrite();
  if (DtTcpMsgSocketMgr* mgr = socketMgr())
    for (auto const& e : mgr->socketSet())
      if (!e.second->flush()) mySelectParams.addWrite(e.second->descriptor());
  mySelectParams.select(0.1);
}

void DtRtiMsgForwarder::runLanTimers() {
  tickMcastDiscovery();
  if (myExecTrackingFilter && myParams->reconnectEnabled()) myExecTrackingFilter->processTimeout();
  closeAllConnectionsIfRequested();
}

bool DtRtiMsgForwarder::inputWaiting() {
  if (myReadiness < 0 || !myCarried.empty() || (myAcceptsHeld && acceptsHeldFor() <= 0.0)) return true;
  // The connections accepted since the set was last brought in line are looked at too.
  if (myFullSync) syncReadiness();
  return lookForInput();
}

#include "extendedRtiMsgForwarder.h"

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/udpMsgSocket.h>

#include "filteredTcpForwarder.h"
#include "metadataMcastAddr.h"
#include "metadataTransportType.h"
#include "rtiMsgs.h"

namespace {
// Largest datagram: the buffers of the receive queue are made with room for one.
constexpr std::size_t theMaxPacketBufferSize = 65536;
constexpr unsigned int theSendOptions = 0x8C3;     // non-blocking, no address reuse
constexpr unsigned int theReceiveOptions = 0xCC3;  // the same with address reuse
}  // namespace

namespace {
// The node's copy of a LAN message, with what it must not be given: what the node would neither act on nor send
// anywhere (issue 110), and what a filter refused (forged or misdirected: it goes to no other forwarder either).
// Filed after every other filter, so that the copy is taken once they agreed.
class DtNodeBufferFilter : public DtMessageBufferFilter {
 public:
  DtNodeBufferFilter(DtThreadSafeBufferQueue<char>* queue, DtFilteredTcpForwarder const* tcp,
                     std::function<bool(char const*, unsigned long)> const* interest)
      : DtMessageBufferFilter(queue), myTcp(tcp), myInterest(interest) {}
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override {
    if (length < 24 || myTcp->currentMessageRefused()) return;
    if (*myInterest && !(*myInterest)(msg, length)) return;
    DtMessageBufferFilter::doFilter(source, all, destinations, msg, length);
  }

 private:
  DtFilteredTcpForwarder const* myTcp;
  std::function<bool(char const*, unsigned long)> const* myInterest;
};
}  // namespace

DtExtendedRtiMsgForwarder::DtExtendedRtiMsgForwarder(unsigned long forwarderId, DtRIDParameters const* params,
                                                     bool bufferMessages)
    : DtRtiMsgForwarder(forwarderId, params),
      myReceiveQueue(theMaxPacketBufferSize, 10),
      myBufferMessages(bufferMessages) {
  setDistributedHandshake(bufferMessages);
}

DtExtendedRtiMsgForwarder::~DtExtendedRtiMsgForwarder() {
  if (myMessageBufferFilter) {
    if (tcpForwarder() != nullptr) tcpForwarder()->removePacketFilter(myMessageBufferFilter.get());
    removePacketFilter(myMessageBufferFilter.get());
  }
}

std::unique_ptr<DtUdpMsgSocket> DtExtendedRtiMsgForwarder::openUdpSocket(QORRti::DtInetAddr const& address,
                                                                         unsigned int flags,
                                                                         QORRti::DtInetAddr const& deviceAddress) {
  DtRIDParameters const& p = *params();
  auto socket = std::make_unique<DtUdpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(),
                                                 static_cast<unsigned long>(p.maxUdpPacketSize()));
  QORRti::DtInetEndpoint endpoint(address, static_cast<unsigned short>(p.udpPort()), QORRti::DtInetProtocolUDP);
  QORRti::DtInetDevice device(deviceAddress);
  // Whether it opened is the socket's own concern: the options below are harmless on a socket that did not, and
  // sending and flushing look at its state.
  socket->openSocket(endpoint, flags, 0, DtMsgSocketUsableDevice(&device));
  if (p.isUdpCompressionEnabled()) socket->enableCompression(static_cast<unsigned char>(p.udpCompressionLevel()));
  if (p.enablePacketBundling()) socket->enableBundling(static_cast<unsigned long>(p.udpPacketBundlingSize()));
  socket->setRecvBufferSize(static_cast<unsigned int>(p.socketReceiveBufferSize()));
  socket->setSendBufferSize(static_cast<unsigned int>(p.socketSendBufferSize()));
  socket->setMcastTtlOption(static_cast<unsigned int>(p.mcastTtl()));
  if (p.enableBestEffortSendRetry())
    socket->setRetryOnSend(static_cast<unsigned int>(p.bestEffortSendRetries()),
                           p.bestEffortSendRetryWaitUsec() / 1000000.0);
  else
    socket->setRetryOnSend(0, 0.0);
  return socket;
}

bool DtExtendedRtiMsgForwarder::isForwarderInternal(unsigned kind) {
  return kind == DtForwarderPortMsgKind || kind == DtMacAddrMsgKind || kind == DtForwarderNodeInfoMsgKind ||
         kind == DtConnectToForwarderMsgKind;
}

void DtExtendedRtiMsgForwarder::init() {
  DtRtiMsgForwarder::init();
  if (myBufferMessages) {
    myMessageBufferFilter = std::make_unique<DtNodeBufferFilter>(&myReceiveQueue, tcpForwarder(), &myWanInterest);
    addPacketFilter(myMessageBufferFilter.get());
  }
  setFederateEvents(
      [this](DtRtiMsgForwarder::ConnectionInfo const& info, std::string const& host) {
        federateJoined(info.myFederateName, info.myFederateType,
                       info.myFederationName, static_cast<unsigned>(info.myConnectionId),
                       static_cast<unsigned>(info.myFederateHandle), {info.myAddress, info.myPort},
                       QORRti::DtString(host.c_str()), static_cast<unsigned>(info.myProcessId),
                       info.myProcessName, info.myCommandArgs,
                       info.myHlaVersion);
      },
      [this](DtRtiMsgForwarder::ConnectionInfo const& info) {
        federateResigned(info.myFederateName, info.myFederateType,
                         static_cast<unsigned>(info.myConnectionId), static_cast<unsigned>(info.myFederateHandle),
                         {info.myAddress, info.myPort});
      });
  DtRIDParameters const& p = *params();
  QORRti::DtInetAddr dest = p.destAddr();
  QORRti::DtInetAddr any = QORRti::DtInetAddr::inaddrAny(dest.isIPv6() ? QORRti::DtInetUtils::DtInetAddrIPv6
                                                                       : QORRti::DtInetUtils::DtInetAddrIPv4);
  myUdpSendSocket = openUdpSocket(any, theSendOptions, any);
  if (p.distributedUdpForwarderMode() > 1) {
    myUdpReceiveSocket = openUdpSocket(dest, theReceiveOptions, p.udpNetworkInterfaceAddr());
    // The forwarder's own datagrams, looping back on its LAN, are not read again.
    if (myUdpSendSocket->isOpen() && myUdpReceiveSocket->isOpen())
      myUdpReceiveSocket->setFilterPort(myUdpSendSocket->localEndpoint().port());  // see readDatagrams
  }
}

void DtExtendedRtiMsgForwarder::sendByTransport(char* msg, unsigned long length, bool reliable) {
  if (reliable)
    sendToAllReliable(msg, length);
  else
    sendBestEffort(msg, length);
}

void DtExtendedRtiMsgForwarder::sendToAllReliable(char* msg, unsigned long length) {
  tcpForwarder()->filterAndSend(nullptr, msg, length);
}

bool DtExtendedRtiMsgForwarder::sendBestEffort(char* msg, unsigned long length) {
  // Made by init; a socket that did not open refuses the send itself.
  if (!myUdpSendSocket) return false;
  QORRti::DtInetAddr to = params()->destAddr();
  // Without a group the any-address: the datagram reaches this host's federates.
  if (params()->distributedUdpForwarderMode() > 1 && !DtRtiMtdMcastAddr(msg, length).get(to))
    to = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  return myUdpSendSocket->sendMessage(msg, length, false, to, 0) > 0;
}

void DtExtendedRtiMsgForwarder::sendMessageToWan(DtRtiMsg& msg) {
  if (params()->distributedUdpForwarderMode() > 1) {
    DtRtiMtdTransportType reliable(&msg);
    reliable.set(QORRti::DtReliable);
  }
  myReceiveQueue.push(msg.bytes(), static_cast<unsigned>(msg.length()));
}

bool DtExtendedRtiMsgForwarder::flush() {
  return !myUdpSendSocket || !myUdpSendSocket->isOpen() || myUdpSendSocket->flush();
}

void DtExtendedRtiMsgForwarder::readDatagrams() {
  if (!myUdpReceiveSocket || !myUdpReceiveSocket->isOpen()) return;
  QORRti::DtClock clock;
  clock.init();
  double end = clock.absRealTime() + 0.001;
  int ownPort = myUdpSendSocket && myUdpSendSocket->isOpen() ? myUdpSendSocket->localEndpoint().port() : -1;
  bool const linkOnly = params()->internalMsgReliableWhenUsingDorazad() != 0;
  while (clock.absRealTime() < end) {
    char* msg = nullptr;
    QORRti::DtInetEndpoint source;
    int n = myUdpReceiveSocket->recvMessageWithSrc(&msg, source);
    if (n == 0) break;
    // A datagram that is not one whole message would go on to the other forwarders as one, and their readers
    // would take its header's length for the truth (input handled unsafely).
    if (n < 24 || static_cast<unsigned long>(n) != DtRtiMsg::totalSize(msg)) continue;
    // What this forwarder multicast on its LAN comes back to it; relayed again it would circle between
    // forwarders. (The socket's own filter compares with its bound address, which is the group here.)
    if (source.port() == ownPort && DtIsIpOfLocalInterface(source.address(), false)) continue;
    // With the internal messages on the TCP links, their kinds never legitimately come by datagram.
    if (linkOnly && !myLinkOnly.admit(static_cast<unsigned char>(msg[5]), source, "Hubrelay")) continue;
    myReceiveQueue.push(msg, static_cast<unsigned>(n));
  }
}

std::vector<char> const* DtExtendedRtiMsgForwarder::getNextMsg() {
  myPolled = true;
  if (myReceiveQueue.size() == 0 && myHandedOut < theMessagesPerCheck) {
    // The node calls here once for each message of its other port: a poll that finds the LAN idle costs one look
    // at the readiness set. The pass reads each readable connection within its flow-control budget, relays and
    // flushes what it read, and accepts and closes connections. Kept for the forwarder's delivery rate asked for in
    // issue 110: reading every connection for 1 ms on each poll cost each idle connection a read and a time slice.
    if (myPassDue || inputWaiting()) {
      myPassDue = false;
      service(nullptr);
    }
    readDatagrams();
  }
  runLanTimers();
  myReceiveQueue.releaseBuffer(std::move(myCurrentMsg));
  myCurrentMsg = myReceiveQueue.pop();
  if (myCurrentMsg) ++myHandedOut;
  return myCurrentMsg.get();
}

void DtExtendedRtiMsgForwarder::connectionsChecked() {
  // A node that is not ready takes no message from the port: the LAN is served here then, or its clients went
  // ungreeted and a connection with input woke every wait at once.
  if (!myPolled) service(nullptr);
  myPolled = false;
  myPassDue = true;
  myHandedOut = 0;
}

void DtExtendedRtiMsgForwarder::selectParams(DtSelectParams& params) {
  // One readiness set for the connections rather than each descriptor: asked for by issue 110 (the forwarder's
  // delivery rate), so that a wait costs the same however many connections are idle.
  refreshConnectionList();
  myReaders.clear();
  myWriters.clear();
  descriptors(myReaders, myWriters);
  if (myUdpReceiveSocket && myUdpReceiveSocket->descriptor() >= 0) myReaders.push_back(myUdpReceiveSocket->descriptor());
  for (int fd : myReaders) params.addRead(fd);
  for (int fd : myWriters) params.addWrite(fd);
}

void DtExtendedRtiMsgForwarder::listenToMulticastGroup(QORRti::DtInetAddr const& group) {
  if (myUdpReceiveSocket) myUdpReceiveSocket->joinMulticastGroup(group, nullptr);
}

void DtExtendedRtiMsgForwarder::dropMulticastGroup(QORRti::DtInetAddr const& group) {
  if (myUdpReceiveSocket) myUdpReceiveSocket->dropMulticastGroup(group, nullptr);
}

void DtExtendedRtiMsgForwarder::federateJoined(QORRti::DtString const& federateName,
                                               QORRti::DtString const& federateType,
                                               QORRti::DtString const& federationName, unsigned connectionId,
                                               unsigned federateHandle, DtAddrPort const& key,
                                               QORRti::DtString const& hostName, unsigned processId,
                                               QORRti::DtString const& processName,
                                               QORRti::DtString const& commandArgs, int hlaVersion) {
  myFederateJoinedCbs.notifyEach(federateName, federateType, federationName, connectionId, federateHandle, key,
                                 hostName, processId, processName, commandArgs, hlaVersion);
}

void DtExtendedRtiMsgForwarder::federateResigned(QORRti::DtString const& federateName,
                                                 QORRti::DtString const& federateType, unsigned connectionId,
                                                 unsigned federateHandle, DtAddrPort const& key) {
  myFederateResignedCbs.notifyEach(federateName, federateType, connectionId, federateHandle, key);
}

void DtExtendedRtiMsgForwarder::updateSocketQueueStatus(unsigned connectionId, int queued) {
  mySocketQueueCbs.notifyEach(connectionId, queued);
}

namespace {
DtForwarderPort::AddressPair peerPair(DtTcpMsgSocket const* socket) {
  QORRti::DtInetEndpoint const peer = socket->destination();
  DtAddrPort const key{peer.address(), peer.port()};
  return {key, key};
}
}  // namespace

void DtExtendedRtiMsgForwarder::onAdded(DtTcpMsgSocket* socket) {
  DtRtiMsgForwarder::onAdded(socket);
  DtForwarderPort::AddressPair const pair = peerPair(socket);
  int const descriptor = myDescriptors[socket] = socket->descriptor();
  myConnectionChanges.push_back(std::make_unique<ConnectionChange>(true, std::make_pair(pair.first, descriptor)));
  // A connection refused at once (over a bound) never had a record: its clients are not told of it, so that none
  // is left with a connection whose loss it would never hear of.
  auto const info = getConnectionInfoBySocket(socket);
  if (!info) return;
  mySocketAdditionCbs.notifyAll(QORRti::DtString("Unknown connection"), QORRti::DtString("Unknown host"),
                                static_cast<unsigned>(info->myConnectionId), pair);
}

void DtExtendedRtiMsgForwarder::onRemoved(DtTcpMsgSocket* socket) {
  DtForwarderPort::AddressPair const pair = peerPair(socket);
  // Told while the record still gives the connection's id.
  if (auto const info = getConnectionInfoBySocket(socket))
    mySocketRemovalCbs.notifyAll(QORRti::DtString("Unknown connection"), QORRti::DtString("Unknown host"),
                                 static_cast<unsigned>(info->myConnectionId), pair);
  auto const known = myDescriptors.find(socket);
  if (known != myDescriptors.end()) {
    myConnectionChanges.push_back(
        std::make_unique<ConnectionChange>(false, std::make_pair(pair.first, known->second)));
    myDescriptors.erase(known);
  }
  DtRtiMsgForwarder::onRemoved(socket);
}

void DtExtendedRtiMsgForwarder::refreshConnectionList() const {
  while (auto change = myConnectionChanges.pop()) {
    if (change->first) {
      myNewConnections.push_back(change->second.first);
      myConnectionSet.insert(change->second);
    } else {
      myDroppedConnections.push_back(change->second.first);
      myConnectionSet.erase(change->second);
    }
  }
}

std::vector<DtAddrPort> DtExtendedRtiMsgForwarder::newConnections() {
  refreshConnectionList();
  std::vector<DtAddrPort> out;
  out.swap(myNewConnections);
  return out;
}

std::vector<DtAddrPort> DtExtendedRtiMsgForwarder::droppedConnections() {
  refreshConnectionList();
  std::vector<DtAddrPort> out;
  out.swap(myDroppedConnections);
  return out;
}

std::vector<DtAddrPort> DtExtendedRtiMsgForwarder::connections() const {
  refreshConnectionList();
  std::vector<DtAddrPort> out;
  for (auto const& entry : myConnectionSet) out.push_back(entry.first);
  return out;
}

void DtExtendedRtiMsgForwarder::addExecConnectionEstablishedCb(DtDorAzadTrackingFilter::EstablishedCb fn,
                                                               void* data) {
  if (auto* tracking = trackingFilter()) tracking->addExecConnectionEstablishedCb(fn, data);
}

void DtExtendedRtiMsgForwarder::removeExecConnectionEstablishedCb(DtDorAzadTrackingFilter::EstablishedCb fn,
                                                                  void* data) {
  if (auto* tracking = trackingFilter()) tracking->removeExecConnectionEstablishedCb(fn, data);
}

void DtExtendedRtiMsgForwarder::addExecConnectionLostCb(DtDorAzadTrackingFilter::LostCb fn, void* data) {
  if (auto* tracking = trackingFilter()) tracking->addExecConnectionLostCb(fn, data);
}

void DtExtendedRtiMsgForwarder::removeExecConnectionLostCb(DtDorAzadTrackingFilter::LostCb fn, void* data) {
  if (auto* tracking = trackingFilter()) tracking->removeExecConnectionLostCb(fn, data);
}

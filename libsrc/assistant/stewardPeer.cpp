// The peer's sockets, its periodic tick, the receive path and its message statistics.

#include <QOR/assistant/assistantCommandMsg.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/assistantRidParamsMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>
#include <QOR/rtisupport/udpMsgSocket.h>

#include <cstdio>
#include <cstring>

namespace {

// UDP sockets and TCP listeners open with this value. The outgoing client sockets in
// stewardPeerLinks.cpp use a constant of the same name defined there, so a change here does not
// reach them.
constexpr unsigned int theSocketFlags = 0xCC3;
// Each read pass is limited by this slice, not by the deadline of the tick. With a maxReadTime of
// 0.05, one round of three passes can still take about 0.3 when messages keep coming.
constexpr double theReadSlice = 0.1;

// Serves as the neutral value of myCurrentInterfaceAddr: outside a read pass no interface is
// current.
QORRti::DtInetAddr anyV4() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// A notify level of 4 traces each message, 3 does not.
bool tracing() { return QORRti::DtNotifyLevel > 3; }

}  // namespace

// Meant to be called while a message is being handled. The endpoint and the interface it asks the
// peer for are set by the read passes and cleared when a pass ends.
DtAssistantInfo DtAssistantInfoOfSender(DtAssistantMsg const& msg, DtStewardPeer const& peer,
                                        std::set<QORRti::DtInetAddr> const& interfaces) {
  bool const foreign = msg.isForeign();
  // A foreign sender can sit behind address translation, so the address its packet came from
  // counts as its public one. For a local sender the address stated in the message is enough.
  QORRti::DtInetAddr const publicAddress = foreign ? peer.currentReceivedEndpoint().address() : msg.sourceAddr();
  QORRti::DtNetU128 uuid;
  // Without uuid bytes the default-constructed value stays. With them, the array must hold at
  // least sizeof uuid bytes.
  if (unsigned char const* bytes = msg.sourceUuid()) std::memcpy(&uuid, bytes, sizeof uuid);
  return DtAssistantInfo(uuid, msg.sourceId(), msg.sourceHost(), msg.sourceAddr(), publicAddress, interfaces,
                         peer.destinationAddress(msg.destAddr()), foreign);
}

// Opens the sockets at once, so the peer can receive from its first tick. The UDP sockets must
// exist before the read cursor is placed, and the TCP listeners register this peer as their
// callback data, so the object must stay at its address.
DtStewardPeer::DtStewardPeer(int id, int port, QORRti::DtInetAddr const& ipv4Group, QORRti::DtInetAddr const& ipv6Group,
                             int ttl, bool disableMulticast, QORRti::DtNetU128 const& uuid)
    : myPort(static_cast<std::uint32_t>(port)),
      myIpv4Group(ipv4Group),
      myIpv6Group(ipv6Group),
      myTtl(ttl),
      myId(id),
      myCurrentInterfaceAddr(anyV4()),
      myMsgFactory(&myOwnFactory),
      myDisableMulticast(disableMulticast),
      myUuid(uuid),
      myHostNameAddress(QORRti::DtString()) {
  myClock.init();
  addSocketsForInterfaces();
  addTcpServerSocketsForInterfaces(0.0);
  DtAssistantInfo::setThisAssistantId(id);
  // With no usable interface this equals end(), which readAndProcess copes with.
  myReadCursor = myUdpSockets.begin();
  myHostName = DtGetLocalHostName();
  myHostNameAddress = DtHostNameAddress(myHostName);
}

// Tears down by ownership: the UDP sockets belong to their table, accepted TCP sockets to the
// listening managers, and connecting or outgoing ones to the peer. The owners have to be worked
// out while the managers still exist.
DtStewardPeer::~DtStewardPeer() {
  myUdpSockets.clear();
  myReadCursor = myUdpSockets.end();
  // removeSocket only marks, so this puts the linked sockets into mySocketsToDelete, where the
  // loop below sorts them by owner.
  for (auto const& link : myTcpConnections) removeSocket(link.second.first, link.first);
  myTcpConnections.clear();
  // Sockets that a listening manager owns go with it; every other one is this peer's.
  std::set<DtTcpMsgSocket*> owned;
  // A set, because a socket may be listed in more than one table and must be deleted once.
  for (auto const& entry : myConnectingSockets) owned.insert(entry.first);
  for (auto const& entry : myOutgoingSockets) owned.insert(entry.second);
  for (DtTcpMsgSocket* socket : mySocketsToDelete) {
    bool managed = false;
    for (auto const& server : myTcpServers)
      managed = managed || server.second->socketIter(socket) != server.second->socketSet().end();
    // A managed socket left in this set would be deleted twice, once by its manager and once at
    // the end.
    if (!managed) owned.insert(socket);
  }
  // Unregistered first, so that destroying a manager cannot call back into a peer whose tables are
  // already half emptied.
  for (auto& server : myTcpServers) {
    server.second->removeSocketAdditionCallback(&DtStewardPeer::tcpSocketAdditionCb, this);
    server.second->removeSocketRemovalCallback(&DtStewardPeer::tcpSocketRemovalCb, this);
  }
  myTcpServers.clear();
  myPendingSyns.clear();
  for (DtTcpMsgSocket* socket : owned) delete socket;
}

// Null restores the built-in factory, so the pointer stays usable. A factory passed in is kept by
// pointer and used at every read, so it must outlive its use here.
void DtStewardPeer::setMsgFactory(DtAssistantMsgFactory* factory) { myMsgFactory = factory ? factory : &myOwnFactory; }

DtAssistantMsgFactory* DtStewardPeer::msgFactory() const { return myMsgFactory; }

void DtStewardPeer::addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myMsgCallbacks.addMsgCallback(kind, fn, data);
}

void DtStewardPeer::removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myMsgCallbacks.removeMsgCallback(kind, fn, data);
}

// Duplicates are kept: a pair registered twice is called twice and needs two removals.
void DtStewardPeer::addInterfaceFoundCallback(void (*fn)(void*), void* data) {
  myInterfaceFoundCallbacks.push_back(DtInterfaceFoundCbInfo{fn, data});
}

// Function and data must both match, and one call removes one registration.
// removeConnectionLostCallback, by contrast, looks at the function alone.
void DtStewardPeer::removeInterfaceFoundCallback(void (*fn)(void*), void* data) {
  for (auto it = myInterfaceFoundCallbacks.begin(); it != myInterfaceFoundCallbacks.end(); ++it) {
    if (it->myCallback == fn && it->myUserData == data) {
      myInterfaceFoundCallbacks.erase(it);
      return;
    }
  }
}

// Runs link upkeep, then reading, then the slower checks, each against its own due time. Returns
// true if at least one message reached the callbacks. The caller has to keep calling it, since
// reading, reconnect reports and socket deletion are all driven from here.
bool DtStewardPeer::tick(double maxReadTime) {
  double t = now();
  // Zero marks statistics that have not started. The first period lasts 10.0, later ones
  // theStatisticsInterval.
  if (myStatisticsStart == 0.0) {
    myStatisticsStart = myLastStatistics = t;
    myNextStatistics = t + 10.0;
  }
  // Ignoring peers stops the flushing, connecting and reading, while the dead-link check, the
  // rescan and the statistics go on.
  if (t > myNextLinkProcessing && !myIgnoreAll) {
    flushTcpSockets(theReadSlice);
    processConnections();
    myNextLinkProcessing = t + myLinkProcessingInterval;
  }
  bool result = false;
  // Counted from the start of the tick, so time spent on link upkeep is part of the budget. The
  // loop still tests the old t first: a positive maxReadTime gives at least one round, zero gives
  // none.
  double deadline = t + maxReadTime;
  bool read = true;
  while (read && t < deadline && !myIgnoreAll) {
    bool udp = readAndProcess(theReadSlice);
    bool connecting = readAndProcessConnectingTcpSockets(theReadSlice);
    bool established = readAndProcessTcpSockets(theReadSlice);
    // Handshake traffic alone does not prolong the loop. It counts in the result, but only UDP or
    // established links that delivered something earn another round.
    read = udp || established;
    result = result || udp || connecting || established;
    t = now();
  }
  if (t > myNextDeadLinkCheck) {
    // Only marks sockets; processConnections deletes them in a later tick.
    checkForDeadTcpConnections();
    myNextDeadLinkCheck = t + myRescanInterval;
  }
  if (t > myNextRescan) {
    addTcpServerSocketsForInterfaces(t);
    if (addSocketsForInterfaces()) {
      myReadCursor = myUdpSockets.begin();
      // Iterating a copy lets a callback add or remove registrations. One removed during this walk
      // is still called this time.
      std::list<DtInterfaceFoundCbInfo> callbacks = myInterfaceFoundCallbacks;
      for (auto const& cb : callbacks) cb.myCallback(cb.myUserData);
    }
    myNextRescan = t + myRescanInterval;
  }
  if (t > myNextStatistics) calculateMsgStatistics();
  return result;
}

// Only adds: an address that already has a socket is skipped, and one that has disappeared keeps
// its socket. A failed open leaves no entry, so it is tried again at the next rescan. Returns true
// if at least one socket was opened, which makes tick run the interface-found callbacks.
bool DtStewardPeer::addSocketsForInterfaces() {
  DtRtiConnectionInfo::setLocalIpAddresses(true);
  bool opened = false;
  // A copy: the set is process-wide and may be refreshed by a callback.
  std::set<QORRti::DtInetAddr> addresses = DtRtiConnectionInfo::localIpAddresses();
  for (QORRti::DtInetAddr const& address : addresses) {
    // An interface listed with the any-address would stamp that as the source of everything it sends, which the
    // receivers read as an assistant without an address.
    if (address.isLoopback() || address.isAnyAddr() || myUdpSockets.count(address) != 0) continue;
    DtMsgHeaderReaderPtr reader(new DtAssistantMsgHeaderReader());
    auto socket = std::make_unique<DtUdpMsgSocket>(reader, theMaxUdpMsgSize);
    // The group must be of the same family as the interface address, hence the switch for IPv6.
    QORRti::DtInetAddr group = myIpv4Group;
    if (address.isIPv6()) {
      group = myIpv6Group;
      myIpv6InUse = true;
    } else {
      myIpv4InUse = true;
    }
    QORRti::DtInetEndpoint endpoint(group, static_cast<unsigned short>(myPort), QORRti::DtInetProtocolUDP);
    QORRti::DtInetDevice device(address);
    bool ok = socket->openSocket(endpoint, theSocketFlags, 0, &device);
    // The socket is opened on the group endpoint in both modes. Without multicast it leaves the
    // group again straight away and gets no multicast TTL.
    if (myDisableMulticast && ok) socket->dropMulticastGroup(endpoint, nullptr);
    if (ok && socket->isOpen()) {
      if (!myDisableMulticast) socket->setMcastTtlOption(static_cast<unsigned int>(myTtl));
      // Ownership moves into the table, so the local pointer is empty from here on.
      myUdpSockets.emplace(address, std::move(socket));
      QORRti::DtInfo << "Opened peer socket on interface " << address.toDtString(false).c_str() << "\n";
      opened = true;
    } else {
      QORRti::DtInfo << "Failed to open socket on interface " << address.toDtString(false).c_str() << "\n";
    }
  }
  return opened;
}

// Keeps one listening manager for each pair of MAC address and address family. The key holds no IP
// address, so a device that gets a new one still maps to the same entry. Neither the parameter nor
// the constant result carries information.
bool DtStewardPeer::addTcpServerSocketsForInterfaces(double) {
  QORRti::DtInetDeviceList devices = QORRti::DtInetUtils::scanInetDevices(true, false);
  std::set<QORRti::DtString> macs;
  for (auto const& device : devices) macs.insert(device->macAddrString());
  // Forgetting devices that left the scan gives them a fresh attempt when they return. Without
  // this, an adapter unplugged and plugged in again would stay marked as checked and never get a
  // listener.
  for (auto it = myCheckedInterfaces.begin(); it != myCheckedInterfaces.end();)
    it = macs.count(it->first) == 0 ? myCheckedInterfaces.erase(it) : std::next(it);
  for (auto const& device : devices) {
    for (int family : {4, 6}) {
      QORRti::DtInetAddr const* address = family == 4 ? device->ipv4Addr() : device->ipv6Addr();
      if (!address || address->isLoopback() || address->isAnyAddr() || !device->isUp()) continue;
      DeviceKey key(device->macAddrString(),
                    family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6);
      QORRti::DtString where = device->deviceName() + " (" + address->toDtString(false) + ") port " +
                               QORRti::DtString(static_cast<int>(myPort));
      auto server = myTcpServers.find(key);
      if (server != myTcpServers.end()) {
        if (server->second->isListening()) continue;
        QORRti::DtDebug << "Deleting socket that is not listening " << where.c_str() << "\n";
        // Its accepted sockets go with it: no table may still hold them.
        for (auto const& entry : server->second->socketSet()) forgetSocket(entry.second);
        myTcpServers.erase(server);
        // Clearing the mark lets the next rescan open a new listener; this pass moves on.
        myCheckedInterfaces.erase(key);
        continue;
      }
      // An open that failed is not repeated while the device stays in the scan, unlike the UDP
      // sockets, which are retried each time.
      if (myCheckedInterfaces.count(key) != 0) continue;
      DtMsgHeaderReaderPtr reader(new DtAssistantMsgHeaderReader());
      auto manager = std::make_unique<DtTcpMsgSocketMgr>(reader, theMaxTcpMsgSize, -1);
      // Marked before the attempt, so success and failure both count as checked.
      myCheckedInterfaces.insert(key);
      QORRti::DtDebug << "Checking " << where.c_str() << "\n";
      if (manager->openServerSocket(
              static_cast<unsigned short>(myPort), device.get(),
              family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6,
              theSocketFlags)) {
        QORRti::DtDebug << "Adding new TCP listening socket for " << where.c_str() << "\n";
        // The function and data pair must be the one the destructor passes when it unregisters.
        manager->addSocketAdditionCallback(&DtStewardPeer::tcpSocketAdditionCb, this);
        manager->addSocketRemovalCallback(&DtStewardPeer::tcpSocketRemovalCb, this);
        myTcpServers.emplace(key, std::move(manager));
      } else {
        QORRti::DtDebug << "Failed to open " << where.c_str() << "\n";
      }
    }
  }
  return true;
}

// Exactly one of the two sockets must be given, as the other branch is dereferenced unchecked. A
// null result means nothing usable was read; the read loops then leave this socket until a later
// pass.
std::unique_ptr<DtAssistantMsg> DtStewardPeer::netRead(DtUdpMsgSocket* udp, DtTcpMsgSocket* tcp, int& code,
                                                       QORRti::DtInetEndpoint& source) const {
  char* bytes = nullptr;
  int r = udp ? udp->recvMessageWithSrc(&bytes, source) : tcp->recvMessageWithSrc(&bytes, source);
  if (r >= DtAssistantHeaderSize && QORRti::DtNotifyLevel > 98) {
    QORRti::DtDebug << "Raw Message : ";
    // The cast keeps a byte such as 0x80 from being sign-extended and printed as ffffff80.
    for (int i = 0; i < r; ++i) QORRti::DtDebug("%02x", static_cast<unsigned char>(bytes[i]));
    QORRti::DtDebug << "\n";
  }
  std::unique_ptr<DtAssistantMsg> msg(DtAssistantReadFrame(
      bytes, r, myMsgFactory ? *myMsgFactory : static_cast<DtAssistantMsgFactory const&>(myOwnFactory), code,
      "DtStewardPeer::netRead", false));
  if (!msg) return msg;
  // The sender's address (from the trailer) must be of the family of the socket it came in on.
  QORRti::DtInetEndpoint local = udp ? udp->localEndpoint() : tcp->localEndpoint();
  // A mismatch is reported like an incomplete read, so the handlers never see an address that the
  // receiving socket could not answer to.
  if (local.family() != msg->sourceAddr().family()) {
    code = DtAssistantReadIncomplete;
    msg.reset();
  }
  return msg;
}

bool DtStewardPeer::isInterfaceAddress(QORRti::DtInetAddr const& address) const {
  // A message's trailer carries no scope: a link-local interface address matches without its own.
  for (auto const& entry : myUdpSockets)
    if (entry.first.family() == address.family() && entry.first.toU128() == address.toU128()) return true;
  return false;
}

// The tests depend on their order: own messages go first, foreign ones are let through next, and
// only then do the destination id and address count.
bool DtStewardPeer::needsProcessing(DtAssistantMsg const& msg) const {
  // Multicast can bring the peer's own messages back. Both parts are needed, since a second
  // assistant on this machine shares the address but has another id.
  if (isInterfaceAddress(msg.sourceAddr()) && msg.sourceId() == myId) return false;
  if (msg.isForeign()) return true;
  // Destination id 0 addresses every assistant. With myId 1, ids 0 and 1 pass and 2 is dropped.
  if (msg.destId() != 0 && msg.destId() != myId) return false;
  QORRti::DtInetAddr destination = msg.destAddr();
  return destination.isAnyAddr() || isInterfaceAddress(destination);
}

// True means refuse. Kinds not listed pass, so a new message kind that starts, stops or deletes
// something must be added here.
bool DtStewardPeer::isRefusedRemoteCommand(DtAssistantMsg const& msg) const {
  if (myAcceptRemoteCommands) return false;
  switch (msg.msgKind()) {
    case DtAssistantExitMsgKind:
    case DtAssistantShutdownMsgKind:
    case DtAssistantDeleteFederateMsgKind:
    case DtAssistantDeleteFederationMsgKind:
    case DtAssistantForwarderConnectMsgKind:
    case DtAssistantStartDorazadMsgKind:
    case DtAssistantStartHubrelayMsgKind:
      return true;
    // Only requests are refused; answers still arrive. A message whose class does not match its
    // kind is refused as well.
    case DtAssistantRidParamsMsgKind: {
      auto const* rid = dynamic_cast<DtAssistantRidParamsMsg const*>(&msg);
      return rid == nullptr || rid->isRequest();
    }
    case DtAssistantCommandMsgKind: {
      // Listing is harmless; killing a component or deleting a federate is not.
      auto const* command = dynamic_cast<DtAssistantCommandMsg const*>(&msg);
      // Type 2 passes and type 3 is refused, and so is each higher value, including ones added
      // later.
      return command == nullptr || command->commandType() >= 3;
    }
    default:
      return false;
  }
}

// The format must take an unsigned number, two strings, an unsigned number and two strings, in
// that order; the callers supply it as a literal.
void DtStewardPeer::traceReceived(char const* format, DtAssistantMsg const& msg, bool processed) const {
  QORRti::DtDebug << "[=================================================\n";
  QORRti::DtDebug(format, myReceived.myTotalCount, myCurrentInterfaceAddr.toDtString(false).c_str(),
                  msg.sourceHost().c_str(), msg.sequence(), DtAssistantMsg::kindToString(msg.msgKind()),
                  timeString(myClock).c_str());
  if (processed) {
    msg.print();
    QORRti::DtDebug << "------------------------------\n";
  }
  QORRti::DtDebug << "=================================================]\n";
  if (!processed) QORRti::DtDebug << "Not Processed\n";
}

// The common end of the read passes: count, filter, trace, dispatch. Returns true only if the
// message went to the callbacks. Received counts include dropped and refused messages, so received
// minus processed is what was filtered out.
bool DtStewardPeer::receive(DtAssistantMsg const& msg, char const* traceFormat) {
  ++myReceived.myPeriodCount;
  ++myReceived.myTotalCount;
  bool process = needsProcessing(msg);
  if (process && isRefusedRemoteCommand(msg)) {
    QORRti::DtWarn << "Warning: refused " << DtAssistantMsg::kindToString(msg.msgKind()) << " for component "
                   << msg.compId() << " from the assistant on " << msg.sourceHost().c_str() << " ("
                   << msg.sourceAddr().toDtString(false).c_str()
                   << "): this assistant does not accept remote commands.\n";
    process = false;
  }
  if (tracing()) traceReceived(traceFormat, msg, process);
  if (!process) return false;
  // Handlers may reset links or mark sockets from in here, which is why the TCP read loops check
  // their socket again afterwards.
  myMsgCallbacks.processMsg(msg);
  ++myProcessed.myPeriodCount;
  ++myProcessed.myTotalCount;
  return true;
}

// Serves the interfaces in turn. The cursor outlives the call, so when a busy interface uses up
// the slice, the next call begins with the one after it. Each socket is visited at most once per
// call.
bool DtStewardPeer::readAndProcess(double slice) {
  bool processed = false;
  double deadline = now() + slice;
  std::size_t count = myUdpSockets.size();
  for (std::size_t visited = 0; visited < count && now() < deadline; ++visited) {
    if (myReadCursor == myUdpSockets.end()) myReadCursor = myUdpSockets.begin();
    if (myReadCursor == myUdpSockets.end()) break;
    DtUdpMsgSocket* socket = myReadCursor->second.get();
    // Set before dispatch because handlers and destinationAddress take the receiving interface
    // from it.
    myCurrentInterfaceAddr = myReadCursor->first;
    while (socket->isOpen() && now() < deadline) {
      int code = DtAssistantReadError;
      std::unique_ptr<DtAssistantMsg> msg = netRead(socket, nullptr, code, myCurrentReceivedEndpoint);
      if (code != DtAssistantReadOk || !msg) break;
      // receive stands on the left so that it runs even when processed is already true.
      processed = receive(*msg, "Peer Received# %u [%s] (%s - %u) %s at time %s\n") || processed;
    }
    // The cursor points at the current entry throughout dispatch, so no handler may erase that
    // entry from myUdpSockets.
    ++myReadCursor;
    if (myReadCursor == myUdpSockets.end()) myReadCursor = myUdpSockets.begin();
  }
  myCurrentInterfaceAddr = anyV4();
  myCurrentReceivedEndpoint = QORRti::DtInetEndpoint();
  return processed;
}

// All three counters are measured against the same t. For example, 50 messages in a period of 10
// give a period rate of 5. The period count restarts at zero while the total goes on, and a span
// of zero gives a rate of 0 instead of a division by zero.
void DtStewardPeer::calculateMsgStatistics() {
  double t = now();
  for (DtPeerMsgStats* stats : {&myReceived, &myProcessed, &mySent}) {
    double period = t - myLastStatistics;
    double total = t - myStatisticsStart;
    stats->myPeriodRate = period > 0 ? stats->myPeriodCount / period : 0.0;
    stats->myPeriodCount = 0;
    stats->myAverageRate = total > 0 ? stats->myTotalCount / total : 0.0;
  }
  myLastStatistics = t;
  myNextStatistics = t + theStatisticsInterval;
}

// Totals are current, while the rates date from the last calculateMsgStatistics and stand still
// between two periods.
void DtStewardPeer::getMsgStats(unsigned int& receivedTotal, double& receivedAverage, double& receivedPeriod,
                                unsigned int& processedTotal, double& processedAverage, double& processedPeriod,
                                unsigned int& sentTotal, double& sentAverage, double& sentPeriod) const {
  receivedTotal = myReceived.myTotalCount;
  receivedAverage = myReceived.myAverageRate;
  receivedPeriod = myReceived.myPeriodRate;
  processedTotal = myProcessed.myTotalCount;
  processedAverage = myProcessed.myAverageRate;
  processedPeriod = myProcessed.myPeriodRate;
  sentTotal = mySent.myTotalCount;
  sentAverage = mySent.myAverageRate;
  sentPeriod = mySent.myPeriodRate;
}

int DtStewardPeer::port() const { return static_cast<int>(myPort); }

QORRti::DtInetAddr DtStewardPeer::ipv4Address() const { return myIpv4InUse ? myIpv4Group : anyV4(); }

QORRti::DtInetAddr DtStewardPeer::ipv6Address() const {
  return myIpv6InUse ? myIpv6Group : QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv6);
}

int DtStewardPeer::id() const { return myId; }

QORRti::DtInetAddr const& DtStewardPeer::currentNetworkInterfaceAddr() const { return myCurrentInterfaceAddr; }

QORRti::DtInetEndpoint const& DtStewardPeer::currentReceivedEndpoint() const { return myCurrentReceivedEndpoint; }

// The argument is ignored: the answer is the interface now being read, or the any-address outside
// a pass. The reference follows that member, so copy it if it must last.
QORRti::DtInetAddr const& DtStewardPeer::destinationAddress(QORRti::DtInetAddr const&) const {
  return myCurrentInterfaceAddr;
}

// Each UDP socket is created with the same limit, so the first can speak for all.
unsigned long DtStewardPeer::maxMsgSize() const {
  return myUdpSockets.empty() ? theMaxUdpMsgSize : myUdpSockets.begin()->second->maxMsgSize();
}

// The second step is a static setter, so the value is shared by all info messages of the process,
// not just by this peer's.
void DtStewardPeer::setUuid(QORRti::DtNetU128 const& uuid) {
  myUuid = uuid;
  DtAssistantInfoMsg::setSenderUuid(uuid);
}

QORRti::DtNetU128 const& DtStewardPeer::uuid() const { return myUuid; }

DtHostNameAddress const& DtStewardPeer::hostNameAddress() const { return myHostNameAddress; }

// Sockets stay open and links stay in the tables; tick merely stops serving them until this is
// switched back.
void DtStewardPeer::setIgnoreAllPeerCommunication(bool ignore) { myIgnoreAll = ignore; }

bool DtStewardPeer::isIgnoreAllPeerCommunication() const { return myIgnoreAll; }

void DtStewardPeer::addIgnoredAddress(QORRti::DtInetAddr const& address) { myIgnoredAddresses.insert(address); }

void DtStewardPeer::removeIgnoredAddress(QORRti::DtInetAddr const& address) { myIgnoredAddresses.erase(address); }

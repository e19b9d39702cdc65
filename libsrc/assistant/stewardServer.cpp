/*
 * Serves local components over TCP: it takes connections through a DtTcpMsgSocketMgr, gives each
 * an integer id, reads framed messages and hands them to callbacks registered by kind, and sends
 * messages back by id. The owner drives it by calling tick, which tests connections, lets the
 * manager process new ones and then runs read passes. Two maps, id to socket and socket to id, are
 * filled and emptied together by the manager's addition and removal callbacks. Message callbacks
 * run inside a read pass, so closeConn merely queues a socket and the next pass removes it.
 * Outgoing messages come from a replaceable factory, and some answers carry the sequence number of
 * the request they belong to.
 */
#include <QOR/assistant/assistantAwaitingFwsMsg.h>
#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/assistant/assistantCommandMsg.h>
#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantConnQueryMsg.h>
#include <QOR/assistant/assistantDeleteFederateMsg.h>
#include <QOR/assistant/assistantDeleteFederationMsg.h>
#include <QOR/assistant/assistantFederateSignalIntervalMsg.h>
#include <QOR/assistant/assistantForwarderConnectMsg.h>
#include <QOR/assistant/assistantLogEnableMsg.h>
#include <QOR/assistant/assistantLogRequestMsg.h>
#include <QOR/assistant/assistantNetworkTestEnableMsg.h>
#include <QOR/assistant/assistantNtfyLvlUpdateMsg.h>
#include <QOR/assistant/assistantObserveReqMsg.h>
#include <QOR/assistant/assistantRidParamsMsg.h>
#include <QOR/assistant/assistantStateObserveMsg.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned int theServerSocketFlags = 0xCC3;
// The longest time one socket may be served in one read pass before the next gets its turn,
// measured on the same clock as the budget given to tick.
constexpr double theReadSlice = 0.1;

// Kinds that stop, reconfigure or start something at a component: from another assistant only when this
// assistant's own settings accept remote commands.
bool isRemoteCommand(DtAssistantMsgKind kind) {
  // forwardMsg sends on a kind that is not listed here whatever the setting says, so a new kind
  // that commands a component has to be added to this list.
  switch (kind) {
    case DtAssistantExitMsgKind:
    case DtAssistantShutdownMsgKind:
    case DtAssistantDeleteFederateMsgKind:
    case DtAssistantDeleteFederationMsgKind:
    case DtAssistantRidParamsMsgKind:
    case DtAssistantForwarderConnectMsgKind:
    case DtAssistantStartDorazadMsgKind:
    case DtAssistantStartHubrelayMsgKind:
      return true;
    default:
      return false;
  }
}

bool tracing() { return QORRti::DtLoadNotifyLevel() > 3; }

}  // namespace

// The notify level argument is not used. The object exists whether or not the port could be
// opened, so a caller finds out through isOk.
DtStewardServer::DtStewardServer(QORRti::DtNotifyLevelType, int port, QORRti::DtInetAddr const& address)
    : myMsgFactory(&myDefaultFactory), myPort(port), myNetworkAddr(address) {
  DtMsgHeaderReaderPtr reader(new DtAssistantMsgHeaderReader());
  mySocketMgr = std::make_unique<DtTcpMsgSocketMgr>(reader, theMaxMsgSize, -1);
  QORRti::DtInetDevice device(myNetworkAddr);
  QORRti::DtInetUtils::DtInetAddrFamily family =
      myNetworkAddr.isIPv6() ? QORRti::DtInetUtils::DtInetAddrIPv6 : QORRti::DtInetUtils::DtInetAddrIPv4;
  mySocketMgr->openServerSocket(static_cast<unsigned short>(port), &device, family, theServerSocketFlags);
  // The manager keeps plain functions with a data pointer, so this object registers itself as that
  // pointer and must unregister before it goes away.
  mySocketMgr->addSocketAdditionCallback(&DtStewardServer::additionThunk, this);
  mySocketMgr->addSocketRemovalCallback(&DtStewardServer::removalThunk, this);
}

DtStewardServer::~DtStewardServer() {
  // Both thunks are taken off before the manager is destroyed, so whatever it does with its
  // remaining sockets cannot call into a half-destroyed server. Users' removal callbacks therefore
  // do not run for connections still open at this point.
  if (mySocketMgr) {
    mySocketMgr->removeSocketAdditionCallback(&DtStewardServer::additionThunk, this);
    mySocketMgr->removeSocketRemovalCallback(&DtStewardServer::removalThunk, this);
  }
  mySocketMgr.reset();
}

bool DtStewardServer::isOk() const { return mySocketMgr && mySocketMgr->isListening(); }

bool DtStewardServer::adoptConnection(QORRti::DtInetTcpSocket* socket) {
  return mySocketMgr && mySocketMgr->adoptConnection(socket);
}

// The data pointer is the this that the constructor registered, which makes the cast back to
// DtStewardServer valid.
void DtStewardServer::additionThunk(DtTcpMsgSocket* socket, void* self) {
  static_cast<DtStewardServer*>(self)->tcpSocketAdditionCb(socket);
}

void DtStewardServer::removalThunk(DtTcpMsgSocket* socket, void* self) {
  static_cast<DtStewardServer*>(self)->tcpSocketRemovalCb(socket);
}

void DtStewardServer::addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myMsgCallbacks.addMsgCallback(kind, fn, data);
}

void DtStewardServer::removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myMsgCallbacks.removeMsgCallback(kind, fn, data);
}

void DtStewardServer::addWildcardMsgCallback(DtAssistantMsgCallback fn, void* data) {
  myMsgCallbacks.addWildcardMsgCallback(fn, data);
}

void DtStewardServer::removeWildcardMsgCallback(DtAssistantMsgCallback fn, void* data) {
  myMsgCallbacks.removeWildcardMsgCallback(fn, data);
}

void DtStewardServer::addSocketAdditionCallback(DtAssistantSocketAdditionCb fn, void* data) {
  myAdditionCallbacks.push_back(
      std::make_unique<DtAssistantSocketAdditionCbInfo>(DtAssistantSocketAdditionCbInfo{fn, data}));
}

// An entry goes when both function and data match, and every equal entry goes at once: a pair
// registered twice is gone after one call. Called from within an addition callback, it takes
// effect from the next round, since the running round works on a copy.
void DtStewardServer::removeSocketAdditionCallback(DtAssistantSocketAdditionCb fn, void* data) {
  myAdditionCallbacks.remove_if([&](auto const& info) { return info->myCallback == fn && info->myUserData == data; });
}

void DtStewardServer::addSocketRemovalCallback(DtAssistantSocketRemovalCb fn, void* data) {
  myRemovalCallbacks.push_back(
      std::make_unique<DtAssistantSocketRemovalCbInfo>(DtAssistantSocketRemovalCbInfo{fn, data}));
}

void DtStewardServer::removeSocketRemovalCallback(DtAssistantSocketRemovalCb fn, void* data) {
  myRemovalCallbacks.remove_if([&](auto const& info) { return info->myCallback == fn && info->myUserData == data; });
}

// Returns whether any message was dispatched. Passes repeat while the last one dispatched
// something and time is left. The budget is checked between passes, so a pass can overrun it: with
// 0.1 per socket, five busy sockets can keep a pass that began just before the deadline going for
// about 0.5 more.
bool DtStewardServer::tick(double budget) {
  if (myClock.elapsedRealTime() > myNextConnectionTest) {
    testConnections();
    // The clock is read again, so the interval runs from the end of the test and a slow test does
    // not bring the next one closer.
    myNextConnectionTest = myClock.elapsedRealTime() + myConnectionTestInterval;
  }
  if (mySocketMgr) mySocketMgr->processConnections();
  double start = myClock.elapsedRealTime();
  bool dispatched = false;
  // A zero or negative budget still tests and processes connections but reads nothing. Sockets
  // queued by closeConn also stay queued, because readAndProcess is what empties that queue.
  if (budget <= 0) return false;
  bool last = true;
  while (last && myClock.elapsedRealTime() < start + budget) {
    last = readAndProcess(theReadSlice);
    dispatched = dispatched || last;
  }
  return dispatched;
}

int DtStewardServer::numConnections() const { return static_cast<int>(mySocketsById.size()); }

// Looks the pointer up in the manager's set without dereferencing it here, which is why it can be
// asked about a socket that a callback may have deleted in the meantime.
bool DtStewardServer::isSocketKnown(DtTcpMsgSocket* socket) const {
  if (!mySocketMgr || !socket) return false;
  return mySocketMgr->socketIter(socket) != mySocketMgr->socketSet().end();
}

// Gives -1 for a socket without an id. Callers test for a negative id before they use it as a key.
int DtStewardServer::idOf(DtTcpMsgSocket* socket) const {
  auto it = myIdsBySocket.find(socket);
  return it == myIdsBySocket.end() ? -1 : it->second;
}

// The caller owns the result, and the callers here put it straight into a unique_ptr. It can be
// null, and a replaced factory may return another type, so the send methods check it by
// dynamic_cast and send nothing when it does not fit.
DtAssistantMsg* DtStewardServer::make(DtAssistantMsgKind kind) const {
  return myMsgFactory ? myMsgFactory->create(kind, nullptr) : nullptr;
}

// Copies the sequence number of the last request of this kind from this component into the answer.
// Just the latest is remembered: if requests 7 and 8 of one kind arrive before an answer goes out,
// the answer carries 8. Without a recorded request the message keeps the sequence it has.
void DtStewardServer::stampAnswer(int componentId, DtAssistantMsgKind requestKind, DtAssistantMsg& msg) const {
  auto it = myRequestSequences.find({componentId, requestKind});
  if (it != myRequestSequences.end()) msg.setSequence(it->second);
}

void DtStewardServer::traceSend(char const* target, DtAssistantMsg const& msg) const {
  QORRti::DtDebug << "<-------------------------------------------------\n";
  // The number is the count before this send, since sendMsg raises it afterwards. A broadcast is
  // traced once but counted once for each socket written.
  QORRti::DtDebug("Server Sent# %u (%s) %s at time %s\n", myMessagesSent, target,
                  DtAssistantMsg::kindToString(msg.msgKind()), timeString(myClock).c_str());
  msg.print();
}

void DtStewardServer::sendMsg(DtTcpMsgSocket* socket, DtAssistantMsg& msg) {
  // Only a socket the manager still holds is written: a removed one is deleted with its entry.
  if (!isSocketKnown(socket) || !msg.netRep() || msg.length() <= 0) return;
  // A message too large for the link is dropped here, and like the checks above this is not
  // reported to the caller. The limit is the same theMaxMsgSize that the socket manager was built
  // with.
  if (!DtAssistantMsgFitsLink(msg, theMaxMsgSize, "DtStewardServer")) return;
  socket->sendMessage(reinterpret_cast<char*>(msg.netRep()), static_cast<unsigned long>(msg.length()), false,
                      QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4), 0);
  ++myMessagesSent;
}

void DtStewardServer::sendMsgOnConn(int componentId, DtAssistantMsg& msg) {
  auto it = mySocketsById.find(componentId);
  // An id whose component has left is no error: the message is dropped, so callers need not check
  // the id first.
  if (it == mySocketsById.end()) return;
  // Read once, so that the opening and closing trace lines stay paired even if the notify level
  // changes during the send. The trace comes before the checks in sendMsg, so a traced message may
  // still be dropped there.
  bool trace = tracing();
  if (trace) {
    QORRti::DtString target =
        QORRti::DtString("local component ") + QORRti::DtString(std::to_string(componentId).c_str());
    traceSend(target.c_str(), msg);
  }
  sendMsg(it->second, msg);
  if (trace) QORRti::DtDebug << "------------------------------------------------->\n";
}

void DtStewardServer::sendBroadcast(DtAssistantMsg& msg) {
  bool trace = tracing();
  if (trace) traceSend("All local components", msg);
  // The sockets are copied first, so a removal during a send cannot break the iteration. The check
  // in sendMsg then skips a copied pointer whose socket is gone.
  std::vector<DtTcpMsgSocket*> sockets;
  if (mySocketMgr)
    for (auto const& entry : mySocketMgr->socketSet()) sockets.push_back(entry.second);
  for (DtTcpMsgSocket* socket : sockets) sendMsg(socket, msg);
  if (trace) QORRti::DtDebug << "------------------------------------------------->\n";
}

// Tells a component its id, or with disconnect set that the connection is to end. A setter that
// throws abandons the message with a warning, so nothing half-filled goes out; the other send
// methods that catch DtException do the same.
void DtStewardServer::sendConnMsg(int componentId, bool disconnect, QORRti::DtString const& display) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantConnMsgKind));
  auto* msg = dynamic_cast<DtAssistantConnMsg*>(made.get());
  if (!msg) return;
  try {
    msg->setDisconnect(disconnect);
    msg->setDisplay(display);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Conn message to component " << componentId << " not sent: " << e.what() << "\n";
    return;
  }
  msg->setCompId(componentId);
  // Stamped as an answer, so a component that sent a Conn message can match this one to it.
  stampAnswer(componentId, DtAssistantConnMsgKind, *msg);
  sendMsgOnConn(componentId, *msg);
}

// Answers a connection query with the settings to use. A refusal takes the same path as an
// acceptance and differs in the accepted flag.
void DtStewardServer::sendConnRespMsg(int componentId,
                                      std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
                                      DtRtiConnectionConfigurationInfo const& configuration, bool accepted) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantConnQueryMsgKind));
  auto* msg = dynamic_cast<DtAssistantConnQueryMsg*>(made.get());
  if (!msg) return;
  DtRtiConnectionInfo const& info = connection.first;
  // The address sent is chosen in three steps: if the TCP address is the wildcard, the host name
  // is read as a dotted address; otherwise a public address that is set and differs replaces it;
  // otherwise the TCP address stands. A component is thus given the public address where there is
  // one.
  QORRti::DtInetAddr tcpAddress = info.tcpAddress();
  if (tcpAddress.isAnyAddr()) {
    // Only an address written as text is taken from the host name: names that other assistants reported are not
    // looked up.
    DtHostNameAddress host(info.hostNameAddress());
    tcpAddress = host.dottedStringToAddress(info.hostName(), QORRti::DtInetUtils::DtInetAddrIPv4);
  } else if (!(tcpAddress == info.publicAddress()) && !info.publicAddress().isAnyAddr()) {
    tcpAddress = info.publicAddress();
  }
  // One text field carries either a configuration name or a RID file path. The preconfigured flag
  // sent with it tells the receiver which of the two it holds.
  QORRti::DtString ridConfiguration = configuration.ridIsPreconfigured()
                                          ? configuration.ridConfigurationName()
                                          : QORRti::DtString(configuration.ridFilePath());
  try {
    // The dorazad form also carries an optional forwarder to connect to and the full compliance
    // setting. The other form takes its UDP interface from udpInterfaceAddr rather than
    // localUdpInterfaceAddr, so the two argument lists cannot be merged as they stand.
    if (info.useDorazad()) {
      msg->setForwardingParameters(configuration.defaultName(), configuration.ridIsPreconfigured(), ridConfiguration,
                                   tcpAddress, info.tcpPort(), info.localTcpInterfaceAddr(), info.udpAddress(),
                                   info.udpPort(), info.localUdpInterfaceAddr(),
                                   connection.second.optionalForwarderToConnectTo(), info.forwarderPort(),
                                   configuration.forceFullCompliance(), accepted);
    } else {
      msg->setLRCParameters(configuration.defaultName(), configuration.ridIsPreconfigured(), ridConfiguration,
                            tcpAddress, info.tcpPort(), info.localTcpInterfaceAddr(), info.udpAddress(), info.udpPort(),
                            info.udpInterfaceAddr(), info.forwarderPort(), false, false, accepted);
    }
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Connection answer to component " << componentId << " not sent: " << e.what() << "\n";
    return;
  }
  stampAnswer(componentId, DtAssistantConnQueryMsgKind, *msg);
  sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendAssistantCommandResponseMsg(int componentId, QORRti::DtString const& text) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantCommandMsgKind));
  auto* msg = dynamic_cast<DtAssistantCommandMsg*>(made.get());
  if (!msg) return;
  try {
    msg->setMessageString(text);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Command answer to component " << componentId << " not sent: " << e.what() << "\n";
    return;
  }
  stampAnswer(componentId, DtAssistantCommandMsgKind, *msg);
  sendMsgOnConn(componentId, *msg);
}

// Starts an exchange from this side, so no request sequence is stamped on it, unlike the answers
// above.
void DtStewardServer::sendForwarderConnectMsg(int componentId, QORRti::DtString const& hostName,
                                              QORRti::DtInetAddr const& address, int port) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantForwarderConnectMsgKind));
  auto* msg = dynamic_cast<DtAssistantForwarderConnectMsg*>(made.get());
  if (!msg) return;
  try {
    msg->setHostName(hostName);
    msg->setIpAddress(address);
    msg->setPort(port);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Forwarder connect message to component " << componentId << " not sent: " << e.what() << "\n";
    return;
  }
  sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendNtfyLvlUpdateMsg(int componentId, QORRti::DtNotifyLevelType level) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantNtfyLvlUpdateMsgKind));
  auto* msg = dynamic_cast<DtAssistantNtfyLvlUpdateMsg*>(made.get());
  if (!msg) return;
  msg->setNotifyLevel(level);
  sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendLogEnableMsg(int componentId, bool enable) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantLogEnableMsgKind));
  auto* msg = dynamic_cast<DtAssistantLogEnableMsg*>(made.get());
  if (!msg) return;
  msg->setEnable(enable);
  sendMsgOnConn(componentId, *msg);
}

// All the settings travel in one message. If any setter throws, none of them is sent, so the
// component does not get a partly changed test mode.
void DtStewardServer::sendLatencyTestRequestMsg(int componentId, bool runTest, bool continuousUpdate,
                                                bool haltContinuous, bool observingResults,
                                                unsigned int interactionPeriod, unsigned int numInteractions,
                                                unsigned int payloadBytes, unsigned long federationHandle,
                                                unsigned long initiatingFederateHandle) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantChangeLatencyTestModeMsgKind));
  auto* msg = dynamic_cast<DtAssistantChangeLatencyTestModeMsg*>(made.get());
  if (!msg) return;
  try {
    msg->setRunTest(runTest);
    msg->setContinuousUpdate(continuousUpdate);
    msg->setShouldHaltContinuous(haltContinuous);
    msg->setObservingResults(observingResults);
    msg->setInteractionPeriod(interactionPeriod);
    msg->setNumInteractions(numInteractions);
    msg->setPayloadBytes(payloadBytes);
    msg->setFederationHandle(federationHandle);
    msg->setInitFedHandle(initiatingFederateHandle);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The latency test request was not sent: " << e.what() << "\n";
    return;
  }
  sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendNetworkTestEnableMsg(int componentId, int federationHandle, bool enable) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantNetworkTestEnableMsgKind));
  auto* msg = dynamic_cast<DtAssistantNetworkTestEnableMsg*>(made.get());
  if (!msg) return;
  msg->setEnableTesting(enable);
  // The conversion wraps a negative handle: -1 leaves as 4294967295.
  msg->setFederationHandle(static_cast<unsigned int>(federationHandle));
  sendMsgOnConn(componentId, *msg);
}

namespace {

// A state observation request with its flags and target; none when the factory makes no such message.
DtAssistantStateObserveMsg* observeRequest(DtAssistantMsg* made, bool observed, bool logRequest, bool singleView,
                                           unsigned int interval, DtAssistantStateObserveType target) {
  // The result points into the object the caller's unique_ptr still owns, so it must not be
  // deleted or kept beyond that pointer's life.
  auto* msg = dynamic_cast<DtAssistantStateObserveMsg*>(made);
  if (!msg) return nullptr;
  msg->setIsObserved(observed);
  msg->setIsLogRequest(logRequest);
  msg->setIsSingleView(singleView);
  msg->setTimeStateUpdateInterval(interval);
  msg->setTargetType(target);
  return msg;
}

}  // namespace

void DtStewardServer::sendObserveDorazadMsg(int componentId, bool observe, unsigned int timeStateIntervalMs) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantStateObserveMsgKind));
  if (auto* msg = observeRequest(made.get(), observe, false, false, timeStateIntervalMs, DtAssistantObserveDorazad))
    sendMsgOnConn(componentId, *msg);
}

// Shares its message kind and target with sendObserveDorazadMsg. The log flag tells them apart,
// and the interval is 0 because no state updates are asked for.
void DtStewardServer::sendObserveDorazadLogMsg(int componentId, bool observe) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantStateObserveMsgKind));
  if (auto* msg = observeRequest(made.get(), observe, true, false, 0, DtAssistantObserveDorazad))
    sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendObserveHubrelayMsg(int componentId, bool observe, unsigned int interval,
                                             int defunctRemovalTime) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantStateObserveMsgKind));
  // Adds a removal time to the common request, so it has to be set between building the request
  // and sending it.
  auto* msg = observeRequest(made.get(), observe, false, false, interval, DtAssistantObservePersistent);
  if (!msg) return;
  msg->setDefunctRemovalTime(defunctRemovalTime);
  sendMsgOnConn(componentId, *msg);
}

// Asks for one view rather than a running observation: observed and single view are both set and
// the interval is 0. There is no counterpart to switch it off.
void DtStewardServer::sendSingleObserveDorAzadMsg(int componentId) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantStateObserveMsgKind));
  if (auto* msg = observeRequest(made.get(), true, false, true, 0, DtAssistantObserveDorazad))
    sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendSingleObserveForwarderMsg(int componentId) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantStateObserveMsgKind));
  if (auto* msg = observeRequest(made.get(), true, false, true, 0, DtAssistantObserveHubrelay))
    sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendFederateResignMsg(int componentId, int federationHandle, int federateHandle) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantDeleteFederateMsgKind));
  auto* msg = dynamic_cast<DtAssistantDeleteFederateMsg*>(made.get());
  if (!msg) return;
  // An int handle travels as its 32 bits; a negative one names no federation and the dorazad ignores it.
  msg->setFederationHandle(static_cast<unsigned int>(federationHandle));
  msg->setFederateHandle(static_cast<unsigned int>(federateHandle));
  sendMsgOnConn(componentId, *msg);
}

// Sends the same message kind as sendFederateResignMsg, but takes handles of 16 bits, which widen
// to the message's fields without a change of value.
void DtStewardServer::sendDeleteFederateMsg(int componentId, unsigned short federationHandle,
                                            unsigned short federateHandle) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantDeleteFederateMsgKind));
  auto* msg = dynamic_cast<DtAssistantDeleteFederateMsg*>(made.get());
  if (!msg) return;
  msg->setFederateHandle(federateHandle);
  msg->setFederationHandle(federationHandle);
  sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendFederationDestroyMsg(int componentId, int federationHandle) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantDeleteFederationMsgKind));
  auto* msg = dynamic_cast<DtAssistantDeleteFederationMsg*>(made.get());
  if (!msg) return;
  msg->setFederationHandle(static_cast<unsigned int>(federationHandle));
  sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendRidParamsRequestMsg(int componentId) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantRidParamsMsgKind));
  auto* msg = dynamic_cast<DtAssistantRidParamsMsg*>(made.get());
  if (!msg) return;
  // The kind is used with a request flag, and setting it marks this message as asking for
  // parameters rather than delivering them.
  msg->setIsRequest(true);
  sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendLogRequestMsg(int componentId, unsigned int maxLogSize) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantLogRequestMsgKind));
  auto* msg = dynamic_cast<DtAssistantLogRequestMsg*>(made.get());
  if (!msg) return;
  msg->setMaxLogSize(maxLogSize);
  sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendNetStatsObservationRequestMsg(DtAssistantObservationType type, int componentId, bool observe,
                                                        unsigned int interval) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantNetStatsObserveReqMsgKind));
  auto* msg = dynamic_cast<DtAssistantNetStatsObserveReqMsg*>(made.get());
  if (!msg) return;
  msg->setObservationType(type);
  msg->setObserve(observe);
  // The component id is written into the message as well as used to pick the connection, so the
  // two have to be the same id.
  msg->setCompId(componentId);
  msg->setInterval(interval);  // saturated, with a warning, past 16 bits (issue 35)
  sendMsgOnConn(componentId, *msg);
}

// A negative id means every connected component. Since currentCompId returns -1 when no component
// is being served, its result must be checked before it is passed here unless all of them are
// meant to exit.
void DtStewardServer::sendExitMsg(int componentId) {
  std::unique_ptr<DtAssistantMsg> msg(make(DtAssistantExitMsgKind));
  if (!msg) return;
  if (componentId < 0)
    sendBroadcast(*msg);
  else
    sendMsgOnConn(componentId, *msg);
}

void DtStewardServer::sendDoNotWaitForForwardersMsg(int componentId) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantAwaitingForwardersMsgKind));
  auto* msg = dynamic_cast<DtAssistantAwaitingForwardersMsg*>(made.get());
  if (!msg) return;
  // The flag is sent as false, which is what turns this message into the instruction not to wait.
  msg->setIsWaitingForForwarders(false);
  sendMsgOnConn(componentId, *msg);
}

// Passes a message from another assistant on to the local component named by its compId. Messages
// not marked as assistant to assistant are ignored, and an id unknown here is dropped by
// sendMsgOnConn.
void DtStewardServer::forwardMsg(DtAssistantMsg& msg) {
  if (!msg.isAssistantToAssistantMessage()) return;
  // Issue 72: a command from another host reaches a local component only when this assistant accepts remote
  // commands.
  if (isRemoteCommand(msg.msgKind()) && !myAcceptRemoteCommands) {
    QORRti::DtWarn << "Warning: refused " << DtAssistantMsg::kindToString(msg.msgKind()) << " for local component "
                   << msg.compId() << " from the assistant on " << msg.sourceHost().c_str()
                   << ": this assistant does not accept remote commands.\n";
    return;
  }
  sendMsgOnConn(msg.compId(), msg);
}

void DtStewardServer::sendSignalTickIntervalMsg(int componentId, float interval) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantFederateSignalTickIntervalMsgKind));
  auto* msg = dynamic_cast<DtAssistantFederateSignalTickIntervalMsg*>(made.get());
  if (!msg) return;
  msg->setSignalTickInterval(interval);
  sendMsgOnConn(componentId, *msg);
}

// Meaningful while a message callback runs, when it names the sender. Outside a read pass it is
// -1, as it is once the current socket has been removed.
int DtStewardServer::currentCompId() const { return myCurrentSocket ? idOf(myCurrentSocket) : -1; }

// Queues the socket instead of deleting it, because the caller may be a callback running on that
// very socket. Until the next read pass removes it, the component keeps its id and can still be
// sent messages. A repeated call adds no second entry.
void DtStewardServer::closeConn(int componentId) {
  auto it = mySocketsById.find(componentId);
  if (it == mySocketsById.end()) return;
  if (std::find(mySocketsToClose.begin(), mySocketsToClose.end(), it->second) == mySocketsToClose.end())
    mySocketsToClose.push_back(it->second);
}

int DtStewardServer::port() const {
  // Port 0 leaves the choice to the system, so the number actually bound is asked from the manager
  // once it listens. Until then the result is 0.
  if (myPort == 0 && mySocketMgr && mySocketMgr->isListening()) return mySocketMgr->serverPort();
  return myPort;
}

unsigned long DtStewardServer::maxMsgSize() const { return mySocketMgr ? mySocketMgr->maxMsgSize() : 0; }

QORRti::DtInetAddr DtStewardServer::getNetworkAddr() const { return myNetworkAddr; }

void DtStewardServer::testConnections() {
  if (!mySocketMgr) return;
  // Failed sockets are collected first and removed afterwards, since removing one changes the set
  // that the loop is walking.
  std::vector<DtTcpMsgSocket*> failed;
  for (auto const& entry : mySocketMgr->socketSet())
    if (!entry.second->testConnectionStatus()) failed.push_back(entry.second);
  for (DtTcpMsgSocket* socket : failed) mySocketMgr->removeAndDelete(socket);
}

// Reads one frame and turns it into a message that the caller owns. The outcome is in status: the
// caller needs both DtAssistantReadOk and a non-null result before it uses the message.
DtAssistantMsg* DtStewardServer::netRead(DtTcpMsgSocket* socket, int& status) {
  char* bytes = nullptr;
  int count = socket->recvMessage(&bytes);
  return DtAssistantReadFrame(bytes, count, myMsgFactory ? *myMsgFactory : myDefaultFactory, status,
                              "DtStewardServer::netRead");
}

// Makes one pass: removes the queued sockets, serves each connected one for up to the given time,
// then removes those found disconnected. Returns whether a message was dispatched, which tick uses
// to decide on another pass.
bool DtStewardServer::readAndProcess(double budgetPerConnection) {
  if (!mySocketMgr) return false;
  // Removal unlists a socket from this queue (tcpSocketRemovalCb), so each entry is still alive here.
  while (!mySocketsToClose.empty()) {
    DtTcpMsgSocket* socket = mySocketsToClose.front();
    // Taken off the queue before removal, because the removal callbacks edit this same queue and
    // would otherwise pull the front entry away.
    mySocketsToClose.pop_front();
    mySocketMgr->removeAndDelete(socket);
  }
  bool dispatched = false;
  std::vector<DtTcpMsgSocket*> sockets;
  // The pass works on a copy, since message callbacks may cause sockets to be added or removed. A
  // socket added during the pass is served from the next one on.
  for (auto const& entry : mySocketMgr->socketSet()) sockets.push_back(entry.second);
  std::vector<DtTcpMsgSocket*> lost;
  for (DtTcpMsgSocket* socket : sockets) {
    if (!isSocketKnown(socket)) continue;
    if (!socket->isConnected()) {
      // Removal waits until the loop has ended, so users' removal callbacks do not run between two
      // sockets being served.
      lost.push_back(socket);
      continue;
    }
    // Lets callbacks find the sender through currentCompId. tcpSocketRemovalCb clears it when this
    // socket is removed, which ends the loop below.
    myCurrentSocket = socket;
    double deadline = myClock.elapsedRealTime() + budgetPerConnection;
    bool goOn = true;
    // myCurrentSocket must be tested before isConnected: it is null once the socket has been
    // removed, and the short circuit then keeps the deleted object from being touched.
    while (goOn && myCurrentSocket && socket->isConnected() && myClock.elapsedRealTime() < deadline) {
      int status = DtAssistantReadError;
      std::unique_ptr<DtAssistantMsg> msg(netRead(socket, status));
      if (status == DtAssistantReadOk && msg) {
        int id = currentCompId();
        if (tracing()) {
          QORRti::DtDebug << "[=================================================\n";
          QORRti::DtDebug("Server Received# %u (local component %d) %s at time %s\n", myMessagesReceived, id,
                          DtAssistantMsg::kindToString(msg->msgKind()), timeString(myClock).c_str());
          msg->print();
          QORRti::DtDebug << "------------------------------\n";
        }
        ++myMessagesReceived;
        // The whole 32-bit field, which the accessor reads only in part.
        if (id >= 0) myRequestSequences[{id, msg->msgKind()}] = static_cast<unsigned int>(msg->netHeader()->sequence);
        // The request sequence has been recorded by now, so an answer sent from inside a callback
        // already finds it in stampAnswer.
        myMsgCallbacks.processMsg(*msg);
        dispatched = true;
        if (tracing()) QORRti::DtDebug << "=================================================]\n";
        // A callback may have led to the socket's removal, so it is looked up again before the
        // loop condition uses it.
        if (!isSocketKnown(socket)) {
          myCurrentSocket = nullptr;
          goOn = false;
        }
      } else if (status == DtAssistantReadNothing) {
        // Nothing is waiting on this socket, so the rest of its time goes to the others instead of
        // being spent polling.
        goOn = false;
      } else if (status == DtAssistantReadBadVersion) {
        goOn = false;
        int id = currentCompId();
        if (id >= 0) {
          // The close is queued, not done at once, which leaves the connection open for the
          // version reply sent below. The socket is removed at the start of the next pass.
          closeConn(id);
          // emplace keeps a reason that is already there. tcpSocketRemovalCb hands it to the
          // removal callbacks, so users learn why the component left.
          myCloseReasons.emplace(id, QORRti::DtString(theVersionMismatchReason));
        } else if (std::find(mySocketsToClose.begin(), mySocketsToClose.end(), socket) == mySocketsToClose.end()) {
          mySocketsToClose.push_back(socket);
        }
        // The component learns the version this assistant speaks from a message of it.
        std::unique_ptr<DtAssistantMsg> made(make(DtAssistantConnMsgKind));
        if (auto* conn = dynamic_cast<DtAssistantConnMsg*>(made.get())) {
          conn->setDisconnect(false);
          // Sent by socket rather than by id, so that a connection without an id gets the reply
          // too.
          sendMsg(socket, *conn);
        }
      } else {
        // Any other status drops the message but keeps the connection, and reading resumes in the
        // next pass.
        QORRti::DtVerbose << "DtStewardServer::readAndProcess got invalid message: " << status << "\n";
        goOn = false;
      }
    }
  }
  myCurrentSocket = nullptr;
  // Looked up again, because a callback for a later socket may already have had this one removed,
  // and removing it twice must be avoided.
  for (DtTcpMsgSocket* socket : lost)
    if (isSocketKnown(socket)) mySocketMgr->removeAndDelete(socket);
  return dispatched;
}

int DtStewardServer::nextComponentId() {
  // Issue 87: ids that are never reused pass 255 after that many connections (every rti call is one), and a
  // component past it can no longer be named by a command. In turn from 1 up to the largest id a tool's command can
  // carry, then again from 1, skipping the ids in use: every component stays reachable by a command, and an id comes
  // back only after all the others had their turn. Only when every one of them is in use does a component get a larger
  // id.
  for (int tries = 0; tries < theLargestCommandableId; ++tries) {
    int const id = myNextComponentId;
    // The counter moves on even when the candidate turns out to be in use. With a largest id of
    // 255, the counter at 255 and ids 1 and 2 taken, this call returns 255 and sets the counter to
    // 1; the next call skips 1 and 2, returns 3 and leaves it at 4.
    myNextComponentId = id >= theLargestCommandableId ? 1 : id + 1;
    if (mySocketsById.count(id) == 0) return id;
  }
  // These ids come from a separate counter that just rises, so they do not disturb the turn of the
  // smaller ones.
  return myNextLargeComponentId++;
}

void DtStewardServer::tcpSocketAdditionCb(DtTcpMsgSocket* socket) {
  int id = nextComponentId();
  // Both maps are filled before the callbacks run, so a callback can already send to the new id.
  myIdsBySocket[socket] = id;
  mySocketsById[id] = socket;
  std::vector<DtAssistantSocketAdditionCbInfo> callbacks;
  // Copied by value, so a callback may add or remove registrations without breaking the loop. One
  // removed during the round is still called in it, so its data must stay valid until the round
  // ends.
  for (auto const& info : myAdditionCallbacks) callbacks.push_back(*info);
  for (auto const& info : callbacks) info.myCallback(id, info.myUserData);
}

// Runs for every removal the manager reports, whatever caused it. The order matters: the callbacks
// run while the id still maps to the socket, and the records go afterwards.
void DtStewardServer::tcpSocketRemovalCb(DtTcpMsgSocket* socket) {
  // The socket is deleted after this returns: no queue or pass may hold it any longer.
  mySocketsToClose.remove(socket);
  if (myCurrentSocket == socket) myCurrentSocket = nullptr;
  auto it = myIdsBySocket.find(socket);
  if (it == myIdsBySocket.end()) {
    // Without an id there is nothing to report to users and no record to erase.
    QORRti::DtWarn << "Warning: Unknown socket disconnected.\n";
    return;
  }
  int const id = it->second;
  QORRti::DtString reason;
  auto r = myCloseReasons.find(id);
  if (r != myCloseReasons.end()) {
    // The reason stays empty unless one was stored for this id, as after a version mismatch.
    reason = r->second;
    myCloseReasons.erase(r);
  }
  std::vector<DtAssistantSocketRemovalCbInfo> callbacks;
  for (auto const& info : myRemovalCallbacks) callbacks.push_back(*info);
  for (auto const& info : callbacks) info.myCallback(id, reason, info.myUserData);
  // Erased after the callbacks, so that during them the id cannot be given to another connection
  // and numConnections still counts this one.
  myIdsBySocket.erase(socket);
  mySocketsById.erase(id);
  // Keys sort by id first, so one component's entries lie together: removing 3 from (2,9), (3,4),
  // (3,7), (4,1) erases the middle two. Ids are reused, and a leftover entry would stamp a later
  // component's answers with the departed one's sequence numbers.
  for (auto at = myRequestSequences.lower_bound({id, 0}); at != myRequestSequences.end() && at->first.first == id;)
    at = myRequestSequences.erase(at);
  // A callback's closeConn of the departing id would leave the deleted socket queued for the next pass.
  mySocketsToClose.remove(socket);
  // Clears a reason stored while the callbacks ran, which would otherwise be reported for the next
  // component given this id.
  myCloseReasons.erase(id);
}

// Null brings back the built-in factory, so the pointer is not null afterwards. The factory is not
// deleted here and must stay alive for as long as it is set.
void DtStewardServer::setMsgFactory(DtAssistantMsgFactory* factory) {
  myMsgFactory = factory ? factory : &myDefaultFactory;
}

DtAssistantMsgFactory* DtStewardServer::msgFactory() const { return myMsgFactory; }

// Judges by the peer address the system reports for the connection, not by anything the component
// says about itself. Whatever cannot be determined, such as an unknown id, a closed descriptor or
// a failed query, counts as not local.
bool DtStewardServer::isLocalComponent(int componentId) const {
  auto found = mySocketsById.find(componentId);
  if (found == mySocketsById.end() || found->second == nullptr) return false;
  int fd = found->second->descriptor();
  if (fd < 0) return false;
  // sockaddr_storage has room for every address family, and the family the call fills in decides
  // how the bytes are read below.
  sockaddr_storage peer{};
  socklen_t peerLength = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) return false;
  // After ntohl the first octet is the top byte, so shifting by 24 leaves just that octet to
  // compare with 127.
  if (peer.ss_family == AF_INET) {
    // All of 127.0.0.0/8 is this host.
    if ((ntohl(reinterpret_cast<sockaddr_in const*>(&peer)->sin_addr.s_addr) >> 24) == 127) return true;
  } else if (peer.ss_family == AF_INET6) {
    in6_addr const& a = reinterpret_cast<sockaddr_in6 const*>(&peer)->sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&a)) return true;
    // An IPv4 peer on an IPv6 socket appears in mapped form, with its four octets in bytes 12 to
    // 15. Byte 12 is thus the first octet, and the test matches the IPv4 one above.
    if (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127) return true;
  } else {
    // A local socket (an adopted socket pair) is this host's; nothing else is known.
    return peer.ss_family == AF_UNIX;
  }
  QORRti::DtInetAddr const from(peer, 0);
  // A component on this host may also connect through one of the host's own interface addresses,
  // which is not loopback, so the peer is compared with the local interfaces last. The wildcard
  // address is ruled out first because it identifies no host.
  return !from.isAnyAddr() && DtIsIpOfLocalInterface(from, true);
}

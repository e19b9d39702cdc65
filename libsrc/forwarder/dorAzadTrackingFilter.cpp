/*
 * Follows one special connection, the dorazad's, through connect, loss, reconnect and time-out,
 * and refuses control messages about it that come from other connections. doFilter first settles
 * an overdue reconnect, then hands each control message to the method for its kind; these move the
 * shared state object between its four states. The filter's own messages are sent through the
 * forwarder with myOwnMessage set, so that the checks on the sender let them pass when they come
 * back through the filter. A state change therefore often happens while handling such a message,
 * not where it was sent. Registered callbacks hear of each reported gain and loss.
 */
#include "dorAzadTrackingFilter.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <set>

#include "filteredTcpForwarder.h"
#include "receivedMsgView.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

// myState takes four values: 0 no dorazad, 1 connected, 2 lost and waiting for a reconnect, 3
// reconnect time-out passed. This sets 1 from whichever state came before, so a caller that must
// not replace a dorazad has to test dorAzadAvailable first.
bool DtDorAzadConnectionState::dorAzadConnected(unsigned int id, DtTcpMsgSocket const* socket,
                                                QORRti::DtString const& host) {
  myConnId = id;
  mySocket = socket;
  myHostName = host;
  myState = 1;
  myStatusClock.init();
  // The flag outlives the socket: forgetSocket clears mySocket but not myLocal, so
  // processDisconnectMsg can still tell that the lost connection was this forwarder's own.
  if (socket != nullptr) myLocal = true;
  return true;
}

// Moves the dorazad to a new id and socket, from state 2 and also from state 1, because the
// request can arrive before the loss of the old connection was noticed. From 0 and 3 it changes
// nothing and returns false, which the caller answers as a denial.
bool DtDorAzadConnectionState::dorAzadReconnected(unsigned int id, DtTcpMsgSocket const* socket,
                                                  QORRti::DtString const& host) {
  if (myState == 1 || myState == 2) {
    myState = 1;
    myStatusClock.init();
    myConnId = id;
    mySocket = socket;
    myHostName = host;
    return true;
  }
  if (myState == 3)
    QORRti::DtWarn << "TcpForwarder: reconnect failed.  Exec state = " << myState << "\n";
  else
    QORRti::DtWarn << "TcpForwarder: reconnect attempted after timeout. Discarding.\n";
  return false;
}

// The disconnect clock starts here, and hasTimeElapsed measures from it. With reconnects disabled
// the state is left as it is, and the end comes through the dorazad disconnect message instead.
bool DtDorAzadConnectionState::dorAzadDisconnected() {
  myDisconnectClock.init();
  if (myReconnectEnabled) myState = 2;
  return true;
}

bool DtDorAzadConnectionState::dorAzadDisconnectMsgReceived() {
  // Read before the reset, which sets the state to 0 and would make the answer true every time.
  bool wasNotAvailable = myState != 1;
  resetDorAzadConnID();
  return wasNotAvailable;
}

// Back to state 0 with id 0. doFilter takes id 0 to mean that no dorazad is known, so the id has
// to be cleared together with the state.
void DtDorAzadConnectionState::resetDorAzadConnID() {
  myState = 0;
  myLocal = false;
  myConnId = 0;
  mySocket = nullptr;
  myHostName = QORRti::DtString();
}

bool DtDorAzadConnectionState::testDorAzadConnectionStatus() {
  // With a time-out of 40 seconds the socket is probed once more than 10 seconds have passed since
  // the last probe or connect; in between, isConnected alone decides.
  static double const dorAzadReconnectInterval = 0.25 * myReconnectTimeout;
  auto* socket = const_cast<DtTcpMsgSocket*>(mySocket);
  bool usable = socket != nullptr && socket->isConnected();
  if (usable && myStatusClock.elapsedRealTime() > dorAzadReconnectInterval) {
    bool result = socket->testConnectionStatus();
    if (!result) QORRti::DtVerbose << "dorazad connection status check failed." << '\n';
    // Restarted after a failed probe too, so failures are no reason to probe more often.
    myStatusClock.init();
    return result;
  }
  return usable;
}

namespace {

// The received bytes as a message of class M; null when they are not a sound one (its accessors would read past
// the bytes received).
template <class M>
std::unique_ptr<M> viewAs(char* msg, unsigned long length) {
  // The order matters: totalSize reads the header, so the 24 bytes must be known to be there
  // first. If 40 bytes came and the header claims 64, the result is null; a claim of 32 passes
  // this test.
  if (length < 24 || DtRtiMsg::totalSize(msg) > length) return nullptr;
  QORRti::DtString why;
  return DtReceivedMsgView<M>(msg, why);
}

// The same kinds that the switch in doFilter handles; the two lists have to be kept in step.
DtRtiMsgKind const DtDorAzadTrackingFilterFilteredKinds[] = {
    DtDorAzadHandshakeMsgKind,  DtDorAzadConnectMsgKind, DtDisconnectMsgKind,
    DtDorAzadDisconnectMsgKind, DtReconnectMsgKind,      DtDorAzadShutdownForwarderMsgKind};

}  // namespace

// The state starts at 0, so the first handshake request is granted. The time-out is compared with
// elapsed clock time, in seconds.
DtDorAzadTrackingFilter::DtDorAzadTrackingFilter(DtRtiMsgForwarder* forwarder,
                                                 std::pair<QORRti::DtInetAddr, int> const& root, bool reconnectEnabled,
                                                 double timeout)
    : DtMessageFilter("DtDorAzadTrackingFilter",
                      std::set<DtRtiMsgKind>(std::begin(DtDorAzadTrackingFilterFilteredKinds),
                                             std::end(DtDorAzadTrackingFilterFilteredKinds))),
      myForwarder(forwarder),
      myRoot(root),
      myState(reconnectEnabled, timeout) {}

// Has no timer of its own: doFilter calls it for each message it is given. In state 1 it probes
// the connection, in state 2 it checks the deadline, and in states 0 and 3 it does nothing.
void DtDorAzadTrackingFilter::processTimeout() {
  if (!myState.isWaitingForReconnect()) {
    if (myState.dorAzadAvailable()) myState.testDorAzadConnectionStatus();
    return;
  }
  if (!myState.hasTimeElapsed()) return;
  // Id and socket are copied out first, since handling the disconnect message resets the state and
  // both would be gone for the rest of this method.
  unsigned int id = myState.dorAzadConnID();
  auto* socket = const_cast<DtTcpMsgSocket*>(myState.dorAzadSock());
  // State 3 must be set before sending. The message can come back through doFilter, which calls
  // this method again, and in state 2 with the time run out it would send again without end. State
  // 3 also differs from 0, so processDorAzadDisconnectMsg still closes the connections.
  myState.dorAzadTimedOutReconnect();
  sendDorAzadDisconnect(socket, id);
  // The dorazad's socket was forgotten when its connection was deleted (reading it would touch freed memory), so
  // the message goes with no connection and reaches the LAN only: the other forwarders are told too.
  if (socket == nullptr) {
    DtDorAzadDisconnectMsg msg;
    msg.set(id);
    myForwarder->sendMessageToWan(msg);
  }
  if (QORRti::DtNotifyLevel >= 4)
    QORRti::DtDebug << "dorazad reconnect timeout.\nSent DtDorAzadDisconnectMsg for connection: " << id << "\n";
}

void DtDorAzadTrackingFilter::sendDorAzadDisconnect(DtTcpMsgSocket* source, unsigned int id) {
  DtDorAzadDisconnectMsg msg;
  msg.set(id);
  // The source may be a connection that is not, or is no longer, the dorazad's; without the flag
  // processDorAzadDisconnectMsg would refuse the filter's own message. It must be cleared straight
  // after the send, or messages off the wire would pass as the filter's own.
  myOwnMessage = true;
  myForwarder->sendMessage(msg, source);
  myOwnMessage = false;
}

void DtDorAzadTrackingFilter::doFilter(DtTcpMsgSocket* source, DtSocketMap const&, DtSocketMap& destinations, char* msg,
                                       unsigned long length) {
  // Done before the message is looked at, so that a reconnect arriving after the deadline no
  // longer finds state 2 and is denied.
  processTimeout();
  DtRtiMsgKind kind = DtRtiMsg::msgKind(msg);
  if (QORRti::DtLoadNotifyLevel() >= 3)
    QORRti::DtVerbose << timeString()
                      << ": DtDorAzadTrackingFilter got Control message of kind: " << DtRtiMsg::kindToString(kind)
                      << "\n";
  switch (kind) {
    case DtDisconnectMsgKind: {
      // Taken before processDisconnectMsg runs, because that may reset the state and the socket is
      // still needed to choose the destinations below.
      DtTcpMsgSocket const* const dorazad = myState.dorAzadSock();
      bool const own = myForwarder->tcpForwarder() == nullptr || !myForwarder->tcpForwarder()->isReadFromLan(msg);
      // Issue 32: only the forwarder itself tells that one of its connections has gone: a Disconnect read from a
      // client is someone's word about another connection, never the loss of the dorazad's.
      if (myState.dorAzadConnID() != 0 && own)
        if (auto disconnect = viewAs<DtDisconnectMsg>(msg, length)) processDisconnectMsg(*disconnect, source);
      // Issue 86: the hub's own word of a lost connection is for the dorazad alone: sent to every connection, a churn
      // of connections opened and closed would cost the hub a send to each connection per connection lost, and each
      // federate a message to read and drop.
      if (own && dorazad != nullptr && dorazad != source) {
        // Leaves at most the dorazad's entry: of three destinations with the dorazad among them
        // one remains, and without it none. When the lost connection is the dorazad's own, or none
        // is known, this is skipped and the list stays whole. erase gives the next iterator, so
        // the loop advances only when it keeps an entry.
        for (auto it = destinations.begin(); it != destinations.end();) {
          if (it->second != dorazad)
            it = destinations.erase(it);
          else
            ++it;
        }
      }
      break;
    }
    case DtDorAzadHandshakeMsgKind:
      if (auto handshake = viewAs<DtDorAzadHandshakeMsg>(msg, length))
        processHandshakeMsg(*handshake, source, destinations);
      break;
    case DtDorAzadDisconnectMsgKind:
      if (auto disconnect = viewAs<DtDorAzadDisconnectMsg>(msg, length))
        processDorAzadDisconnectMsg(*disconnect, source, destinations);
      break;
    case DtDorAzadConnectMsgKind:
      if (auto connect = viewAs<DtDorAzadConnectMsg>(msg, length))
        processDorAzadConnectMsg(*connect, source, destinations);
      break;
    case DtReconnectMsgKind:
      if (auto reconnect = viewAs<DtReconnectMsg>(msg, length)) processReconnectMsg(*reconnect, source, destinations);
      break;
    case DtDorAzadShutdownForwarderMsgKind:
      if (auto shutdown = viewAs<DtDorAzadShutdownForwarderMsg>(msg, length))
        processShutdownMsg(*shutdown, source, destinations);
      break;
    default:
      break;
  }
  QORRti::DtWarn.flush();
  QORRti::DtInfo.flush();
  QORRti::DtVerbose.flush();
}

// Acts only on the loss of the dorazad's own local connection; a loss with another handle leaves
// the state alone.
void DtDorAzadTrackingFilter::processDisconnectMsg(DtDisconnectMsg const& msg, DtTcpMsgSocket* source) {
  unsigned long handle = msg.connectionHandle();
  if (!myState.dorAzadIsLocalConnection() || handle != myState.dorAzadConnID()) return;
  // Without reconnects the loss is final, so the dorazad disconnect goes out at once. With them it
  // is held back until processTimeout finds the deadline passed.
  if (!myState.reconnectEnabled()) {
    sendDorAzadDisconnect(source, static_cast<unsigned int>(handle));
    if (QORRti::DtNotifyLevel >= 4) QORRti::DtDebug << "Sent DtDorAzadDisconnectMsg for connection: " << handle << "\n";
  }
  // A connection the forwarder has itself marked for deletion is not waited for: the state goes to
  // 0 rather than 2.
  if (myForwarder->isConnectionMarkedForDeletion(handle))
    myState.resetDorAzadConnID();
  else
    myState.dorAzadDisconnected();
  // Uses the handle from the message, as the id in the state may have been reset above. Listeners
  // are told even if a reconnect may follow; processReconnectMsg then reports the connection as
  // established again.
  if (source != nullptr) reportLost(source, static_cast<unsigned int>(handle));
}

void DtDorAzadTrackingFilter::reportEstablished(DtTcpMsgSocket const* socket, unsigned int id,
                                                QORRti::DtString const& host) {
  // Callbacks are given the peer's address, which only a socket can supply, so a dorazad known
  // without one is not reported.
  if (socket == nullptr) return;
  QORRti::DtInetEndpoint const peer = const_cast<DtTcpMsgSocket*>(socket)->destination();
  execConnectionEstablished(peer.address().toDtString(), id, {peer.address(), peer.port()}, host, myFullyCompliant);
}

void DtDorAzadTrackingFilter::reportLost(DtTcpMsgSocket const* socket, unsigned int id) {
  // Without a socket the callbacks get a default address and port 0.
  std::pair<QORRti::DtInetAddr, int> where{QORRti::DtInetAddr(), 0};
  if (socket != nullptr) {
    QORRti::DtInetEndpoint const peer = const_cast<DtTcpMsgSocket*>(socket)->destination();
    where = {peer.address(), peer.port()};
  }
  execConnectionLost(where.first.toDtString(), id, where, myState.hostName());
}

// Function and data together identify an entry: adding (f, a), (f, b) and (f, a) again leaves two,
// and f is called once for each.
void DtDorAzadTrackingFilter::addExecConnectionEstablishedCb(EstablishedCb fn, void* data) {
  for (auto const& e : myEstablishedCbs)
    if (e.first == fn && e.second == data) return;
  myEstablishedCbs.emplace_back(fn, data);
}

void DtDorAzadTrackingFilter::removeExecConnectionEstablishedCb(EstablishedCb fn, void* data) {
  for (auto it = myEstablishedCbs.begin(); it != myEstablishedCbs.end(); ++it)
    if (it->first == fn && it->second == data) {
      // The erase invalidates the iterator, so the method must return here. One removal is enough
      // because adding keeps the pairs unique.
      myEstablishedCbs.erase(it);
      return;
    }
}

void DtDorAzadTrackingFilter::addExecConnectionLostCb(LostCb fn, void* data) {
  for (auto const& e : myLostCbs)
    if (e.first == fn && e.second == data) return;
  myLostCbs.emplace_back(fn, data);
}

void DtDorAzadTrackingFilter::removeExecConnectionLostCb(LostCb fn, void* data) {
  for (auto it = myLostCbs.begin(); it != myLostCbs.end(); ++it)
    if (it->first == fn && it->second == data) {
      myLostCbs.erase(it);
      return;
    }
}

int DtDorAzadTrackingFilter::execConnectionEstablished(QORRti::DtString const& name, unsigned int id,
                                                       std::pair<QORRti::DtInetAddr, int> const& address,
                                                       QORRti::DtString const& host, bool fullyCompliant) {
  int result = 0;
  // A copy: a callback may take itself off the list.
  auto const callbacks = myEstablishedCbs;
  // A -1 is remembered but does not stop the round, so later callbacks still run. Since the loop
  // walks the copy, a callback removed during the round is still called in it, and one added waits
  // for the next.
  for (auto const& [fn, data] : callbacks)
    if (fn(name, id, address, host, fullyCompliant, data) == -1) result = -1;
  return result;
}

// The host is accepted but not passed on, because LostCb has no parameter for it.
int DtDorAzadTrackingFilter::execConnectionLost(QORRti::DtString const& name, unsigned int id,
                                                std::pair<QORRti::DtInetAddr, int> const& address,
                                                QORRti::DtString const&) {
  int result = 0;
  auto const callbacks = myLostCbs;
  for (auto const& [fn, data] : callbacks)
    if (fn(name, id, address, data) == -1) result = -1;
  return result;
}

int DtDorAzadTrackingFilter::execConnectionEstablished(QORRti::DtString const& name, unsigned int id,
                                                       std::pair<QORRti::DtInetAddr, int> const& address,
                                                       QORRti::DtString const& host, bool fullyCompliant,
                                                       void* filter) {
  // The cast checks nothing: the pointer registered as data must have been a
  // DtDorAzadTrackingFilter pointer and must outlive the registration.
  return static_cast<DtDorAzadTrackingFilter*>(filter)->execConnectionEstablished(name, id, address, host,
                                                                                  fullyCompliant);
}

int DtDorAzadTrackingFilter::execConnectionLost(QORRti::DtString const& name, unsigned int id,
                                                std::pair<QORRti::DtInetAddr, int> const& address,
                                                QORRti::DtString const& host, void* filter) {
  return static_cast<DtDorAzadTrackingFilter*>(filter)->execConnectionLost(name, id, address, host);
}

// This is where the state becomes connected, for the filter's own grant as well as for word from
// the network. A null source records a dorazad without a local socket, so its later Disconnect is
// not treated as a local loss.
void DtDorAzadTrackingFilter::processDorAzadConnectMsg(DtDorAzadConnectMsg const& msg, DtTcpMsgSocket* source,
                                                       DtSocketMap& destinations) {
  // Issue 32: only this filter's own grant, or word from the forwarder network, makes a connection the
  // dorazad's: a connection of the LAN cannot appoint itself.
  if (source != nullptr && !myOwnMessage && source != myState.dorAzadSock()) {
    QORRti::DtWarn << "Hubrelay: refused a dorazad connect message from a connection that is not the dorazad's."
                   << '\n';
    // Clearing the destinations stops delivery on the LAN; marking the message refused also keeps
    // the node's buffer filter from copying it for the other forwarders. Both are needed.
    destinations.clear();
    myForwarder->tcpForwarder()->refuseCurrentMessage();
    return;
  }
  // Only a warning: the newer connection replaces the one on record.
  if (myState.dorAzadAvailable())
    QORRti::DtWarn << "ERROR: dorazad connection created when dorazad already available" << '\n';
  QORRti::DtInfo << "Hubrelay has established a connection with the dorazad.\n";
  myState.dorAzadConnected(static_cast<unsigned int>(msg.connectionHandle()), source, msg.hostName());
  if (auto info = myForwarder->getConnectionInfoBySocket(source)) info->myFederateName = "dorazad";
}

void DtDorAzadTrackingFilter::processDorAzadDisconnectMsg(DtDorAzadDisconnectMsg const&, DtTcpMsgSocket* source,
                                                          DtSocketMap& destinations) {
  // Issue 32: only the dorazad (or this filter on its behalf) may end every connection.
  if (source != nullptr && !myOwnMessage && source != myState.dorAzadSock()) {
    QORRti::DtWarn << "Hubrelay: ignored a dorazad disconnect message from a connection that is not the dorazad's."
                   << '\n';
    destinations.clear();
    myForwarder->tcpForwarder()->refuseCurrentMessage();
    return;
  }
  QORRti::DtInfo << "Hubrelay has lost connection to the dorazad.\n";
  // Has to come before the reset, which sets state 0 and would make this test fail. States 1, 2
  // and 3 close the connections; a repeated disconnect message finds 0 and closes nothing more.
  if (!myState.noConnectionAvailable()) myForwarder->requestCloseAllConnections();
  myState.dorAzadDisconnectMsgReceived();
}

void DtDorAzadTrackingFilter::processHandshakeMsg(DtDorAzadHandshakeMsg const& msg, DtTcpMsgSocket* source,
                                                  DtSocketMap&) {
  // Answers are of the same message kind, so the one sent at the end of this method must be
  // ignored if it passes through here, or it would be answered in turn.
  if (msg.handshakeStatus() != DtDorAzadHandshakeMsg::HsRequest) return;
  unsigned long src = msg.srcConnectionHandle();
  QORRti::DtString const host = msg.sourceHostName();
  unsigned compliant = msg.fullyCompliant();
  unsigned status = DtDorAzadHandshakeMsg::HsResponseDenied;
  // Only state 1 denies. While an earlier dorazad is waited for (2) or has timed out (3), a new
  // one is granted and takes its place.
  if (!myState.dorAzadAvailable()) {
    status = DtDorAzadHandshakeMsg::HsResponseGranted;
    DtDorAzadConnectMsg connect;
    connect.set(src, myRoot.first, myRoot.second, host, compliant != 0);
    // The requester's socket is not the dorazad's yet, so the flag is what gets this connect
    // message past the check in processDorAzadConnectMsg. Handling it sets the state to 1, so the
    // next request is denied.
    myOwnMessage = true;
    myForwarder->sendMessage(connect, source);
    myOwnMessage = false;
    if (QORRti::DtNotifyLevel >= 4) QORRti::DtDebug << "Sent DtDorAzadConnectMsg for connection: " << src << "\n";
    // Must be set before reportEstablished, which passes it to the callbacks.
    myFullyCompliant = compliant != 0;
    reportEstablished(source, static_cast<unsigned int>(src), host);
  }
  // Granted or denied, each request gets an answer, and a grant is answered only after the connect
  // message was sent.
  DtDorAzadHandshakeMsg answer;
  answer.set(0, src, status, host, compliant);
  myForwarder->sendMessage(answer, nullptr);
}

// Sorts a request into three cases: the dorazad itself returning, a joined federate (handle not
// 0), and a client that has not joined. The old connection is removed in each, except when the
// dorazad's reconnect is denied.
void DtDorAzadTrackingFilter::processReconnectMsg(DtReconnectMsg const& msg, DtTcpMsgSocket* source,
                                                  DtSocketMap& destinations) {
  if (!myState.reconnectEnabled()) {
    QORRti::DtWarn << "Hubrelay: dorazad reconnect attempted despite being disabled.\n";
    return;
  }
  // The replies made below are of this kind too; this keeps them from being handled as requests.
  if (msg.reconnectStatus() != DtReconnectMsg::DtReconnectRequest) return;
  // The federate handle of a reconnect is its own field (the header's stays 0).
  unsigned long oldId = msg.oldConnectionHandle(), newId = msg.newConnectionHandle(), fed = msg.federateHandle();
  // Sends the request's three handles back with a status, 1 for accepted and 2 for denied, so the
  // peer can match the answer to what it asked.
  auto reply = [&](unsigned status) {
    DtReconnectMsg r;
    r.setOldConnectionHandle(oldId);
    r.setNewConnectionHandle(newId);
    r.setFederateHandle(fed);
    r.setReconnectStatus(status);
    myForwarder->sendMessage(r, nullptr);
  };
  // Issue 32: the old connection may be claimed only from the address it had, so nobody takes over another's
  // connection id; the request goes no further and is answered denied.
  if (source != nullptr && !myForwarder->sameIdentity(oldId, source, fed)) {
    QORRti::DtWarn << "Hubrelay: refused reconnect naming connection " << oldId
                   << " from a peer that is not that connection's.\n";
    destinations.clear();
    myForwarder->tcpForwarder()->refuseCurrentMessage();
    reply(2);
    return;
  }
  // Large enough for the longer of the two texts: 39 fixed characters and three numbers of up to
  // 20 digits make 99, or 100 with the terminator.
  char line[128];
  // With no dorazad known the id is 0, so a request naming old id 0 also lands here; state 0 then
  // makes dorAzadReconnected fail and the reply is 2.
  if (oldId == myState.dorAzadConnID()) {
    bool ok = myState.dorAzadReconnected(static_cast<unsigned int>(newId), source, myState.hostName());
    if (ok) {
      if (auto info = myForwarder->getConnectionInfoBySocket(source)) info->myFederateName = "dorazad";
      // Comes after the state has taken the new id and socket, so that forgetSocket or a
      // Disconnect for the old connection no longer matches the dorazad.
      myForwarder->removeOldConnection(oldId);
    }
    reply(ok ? 1 : 2);
    // Those told of its loss hear of it again under its new connection: without it the assistant's observer
    // would show a reconnected dorazad as gone (a wrong picture of the forwarder).
    if (ok) reportEstablished(source, static_cast<unsigned int>(newId), myState.hostName());
  } else if (fed != 0) {
    // No reply is made in this branch, and the request goes on to its destinations unchanged. The
    // tests below choose only the log text; the old connection is removed whichever applies.
    std::snprintf(line, sizeof line, "\told CID: %lu new CID: %lu federate handle: %lu\n", oldId, newId, fed);
    if (newId == myState.dorAzadConnID())
      QORRti::DtWarn << "Received a reconnect message with old CID " << oldId << " that specifies a new CID " << newId
                     << " that is the same as the known Exec.\n";
    else if (myState.isWaitingForReconnect())
      QORRti::DtWarn << "Received reconnect for joined federate while dorazad waiting to reconnect.\n" << line;
    else if (myState.noConnectionAvailable())
      QORRti::DtWarn << "Received reconnect for joined federate but dorazad not connected.\n" << line;
    else
      QORRti::DtInfo << "Received federate reconnect.\n" << line;
    myForwarder->removeOldConnection(oldId);
  } else {
    std::snprintf(line, sizeof line, "\told CID: %lu new CID: %lu\n", oldId, newId);
    QORRti::DtInfo << "Reconnect for unjoined federate.\n" << line;
    // An unjoined client has no federate state to check, so the request is accepted at once.
    reply(1);
    myForwarder->removeOldConnection(oldId);
  }
}

// myOwnMessage is not consulted, as this filter sends no message of this kind. A null source,
// meaning word that came without a LAN connection, is accepted.
void DtDorAzadTrackingFilter::processShutdownMsg(DtDorAzadShutdownForwarderMsg const&, DtTcpMsgSocket* source,
                                                 DtSocketMap& destinations) {
  // Issue 32: only the dorazad's own connection may stop the forwarder.
  if (source != nullptr && source != myState.dorAzadSock()) {
    destinations.clear();
    QORRti::DtWarn << "Hubrelay: ignored a shut-down request from a connection that is not the dorazad's.\n";
    myForwarder->tcpForwarder()->refuseCurrentMessage();
    return;
  }
  myForwarder->shutdownRequestedByExec();
}

// Replaces the base's decision: a request is left to travel on, and only a granted verdict is
// acted on, by sending the connect message that sets the state.
void DtDorAzadDistributedTrackingFilter::processHandshakeMsg(DtDorAzadHandshakeMsg const& msg, DtTcpMsgSocket* source,
                                                             DtSocketMap&) {
  if (msg.handshakeStatus() != DtDorAzadHandshakeMsg::HsResponseGranted) return;
  // Issue 32: only the node's verdict (sent with no socket) may make a connection the dorazad's.
  if (source != nullptr) return;
  unsigned long requester = msg.destConnectionHandle();
  auto info = myForwarder->getConnectionInfoByConnId(requester);
  // A verdict for a connection with no record here changes nothing.
  if (!info) return;
  QORRti::DtString const host = msg.sourceHostName();
  DtDorAzadConnectMsg connect;
  connect.set(requester, myRoot.first, myRoot.second, host, msg.fullyCompliant() != 0);
  myOwnMessage = true;
  // Sent with the requester's own socket, not the verdict's null one, so that
  // processDorAzadConnectMsg records a local dorazad. The flag is needed because that socket is
  // not yet known as the dorazad's.
  myForwarder->sendMessage(connect, info->mySocket);
  myOwnMessage = false;
  if (QORRti::DtNotifyLevel >= 4) QORRti::DtDebug << "Sent DtDorAzadConnectMsg for connection: " << requester << "\n";
  myFullyCompliant = msg.fullyCompliant() != 0;
  reportEstablished(info->mySocket, static_cast<unsigned int>(msg.srcConnectionHandle()), host);
}

// The peer's links to foreign assistants: TCP connects, accepted connections, the handshake messages they carry,
// forwarding over the links, dead-link detection and the connection-lost callbacks.

#include <QOR/assistant/stewardPeer.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>
#include <QOR/rtisupport/udpMsgSocket.h>

#include <cstring>
#include <vector>

namespace {

// Used for outgoing client sockets. The UDP sockets and listeners take theirs from the constant of
// the same name in stewardPeer.cpp, so a change usually concerns both.
constexpr unsigned int theSocketFlags = 0xCC3;

QORRti::DtInetAddr anyV4() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

bool tracing() { return QORRti::DtNotifyLevel > 3; }

}  // namespace

// The data pointer is the peer that registered itself with the listening manager, so the cast is
// valid as long as registrations pass this.
void DtStewardPeer::tcpSocketAdditionCb(DtTcpMsgSocket* socket, void* peer) {
  static_cast<DtStewardPeer*>(peer)->tcpSocketAdditionCb(socket);
}

void DtStewardPeer::tcpSocketRemovalCb(DtTcpMsgSocket* socket, void* peer) {
  static_cast<DtStewardPeer*>(peer)->tcpSocketRemovalCb(socket);
}

// Accepted sockets arrive here through the manager, while processConnections passes finished
// outgoing connects to the same function directly.
void DtStewardPeer::tcpSocketAdditionCb(DtTcpMsgSocket* socket) { addConnectingSocket(socket); }

// Has to clear the socket from every table before it returns, as the pointer dangles afterwards.
// Who ended the link decides where the connection record is found: in myRemovedSocketConnections
// if this peer marked it, otherwise still in myTcpConnections.
void DtStewardPeer::tcpSocketRemovalCb(DtTcpMsgSocket* socket) {
  // The manager deletes the socket after this returns.
  auto removed = myRemovedSocketConnections.find(socket);
  if (removed != myRemovedSocketConnections.end()) {
    // Copied out because the entry is erased before the callbacks need it.
    DtAssistantConnectionStruct connection = removed->second;
    myRemovedSocketConnections.erase(removed);
    // Comes before the callbacks, so that a callback which sends or reconnects no longer finds the
    // dying socket.
    forgetSocket(socket);
    invokeRemovalCallbacks(connection);
    return;
  }
  // Closed by the other side before this peer marked it: the socket is forgotten here, so the dead-link check can
  // no longer find it, and without the callbacks the application would keep a link that no longer exists.
  bool wasLink = false;
  DtAssistantConnectionStruct connection;
  // The search must come before forgetSocket, which erases the link and with it the only record of
  // the connection.
  for (auto const& link : myTcpConnections) {
    if (link.second.first == socket) {
      wasLink = true;
      connection = link.first;
      break;
    }
  }
  forgetSocket(socket);
  // A socket that was still in its handshake has no link, so the application hears nothing about
  // it.
  if (wasLink) invokeRemovalCallbacks(connection);
}

// Only clears tables; closing and deleting remain with the caller. A new table that holds TCP
// socket pointers must be added here, or it will keep a dangling one.
void DtStewardPeer::forgetSocket(DtTcpMsgSocket* socket) {
  if (!socket) return;
  mySocketsToDelete.erase(socket);
  myRemovedSocketConnections.erase(socket);
  myAcceptedSockets.erase(socket);
  myHandshakeStarts.erase(socket);
  myConnectingSockets.erase(socket);
  // Destroys a handshake message still waiting for the connect to finish.
  myPendingSyns.erase(socket);
  for (auto it = myOutgoingSockets.begin(); it != myOutgoingSockets.end();)
    it = it->second == socket ? myOutgoingSockets.erase(it) : std::next(it);
  for (auto it = myTcpConnections.begin(); it != myTcpConnections.end();)
    it = it->second.first == socket ? myTcpConnections.erase(it) : std::next(it);
  // Also ends a running read loop, which compares this member with its own socket before touching
  // it again.
  if (myCurTcpSocket == socket) myCurTcpSocket = nullptr;
}

// Compares pointers without dereferencing them, so the read loops can ask about a socket that a
// handler may have deleted. Sockets still connecting are not known here, as there is nothing to
// read from them yet.
bool DtStewardPeer::isKnownTcpSocket(DtTcpMsgSocket* socket) const {
  if (!socket) return false;
  if (myAcceptedSockets.count(socket) != 0) return true;
  for (auto const& entry : myOutgoingSockets)
    if (entry.second == socket) return true;
  for (auto const& link : myTcpConnections)
    if (link.second.first == socket) return true;
  return false;
}

void DtStewardPeer::addConnectionLostCallback(DtConnectionLostCb fn, void* data) {
  myConnectionLostCallbacks.push_back(
      std::make_unique<DtAssistanConnectionCbInfo>(DtAssistanConnectionCbInfo{fn, data}));
}

// Removes the first registration of fn. If the same function was registered with two different
// data pointers, the earlier one goes.
void DtStewardPeer::removeConnectionLostCallback(DtConnectionLostCb fn, void* data) {
  (void)data;  // only the function identifies a registration
  for (auto it = myConnectionLostCallbacks.begin(); it != myConnectionLostCallbacks.end(); ++it) {
    if ((*it)->myCallback == fn) {
      myConnectionLostCallbacks.erase(it);
      return;
    }
  }
}

void DtStewardPeer::invokeRemovalCallbacks(DtAssistantConnectionStruct const& connection) {
  // A copy: a callback may register or remove callbacks.
  std::vector<DtAssistanConnectionCbInfo> callbacks;
  // Copies the records and not the pointers to them, since a removal destroys the record it points
  // to.
  for (auto const& cb : myConnectionLostCallbacks) callbacks.push_back(*cb);
  for (auto const& cb : callbacks) cb.myCallback(connection, cb.myUserData);
}

// Builds one handshake message and sends it by the connection's type: UDP goes out at once, TCP
// through sendTcpMsg, which may have to open the connection first.
void DtStewardPeer::sendAssistantConnMsg(DtAssistantConnectionStruct const& connection, DtAssistantHandshakeType type,
                                         QORRti::DtU128 const& connectionId, QORRti::DtU128 const& ackConnectionId) {
  std::unique_ptr<DtAssistantMsg> made(make(DtAssistantToAssistantConnectionMsgKind));
  auto* msg = dynamic_cast<DtAssistantToAssistantConnectionMsg*>(made.get());
  if (!msg) return;
  // A setter that throws must not let a half-filled message out, so nothing is sent in that case.
  try {
    msg->setIsForeign(true);
    msg->setHostname(myHostName, DtResizeArray);
    msg->setHandshakeType(type);
    msg->setRemoteAddress(connection.publicAddress);
    msg->setPort(connection.port);
    msg->setConnectionId(connectionId);
    msg->setAckConnectionId(ackConnectionId);
    msg->setConnectionType(connection.connectionType);
    msg->setAdvancedPublicAddressToUse(connection.advancedPublicAddressToUse);
    msg->setAdvancedPublicPortToUse(connection.advancedPublicPortToUse);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Assistant connection message not sent: " << e.what() << "\n";
    return;
  }
  if (connection.connectionType == DtAssistantUdpConnection) {
    sendMsgToAll(*msg, connection.publicAddress, static_cast<int>(connection.port), false);
  } else if (connection.connectionType == DtAssistantTcpConnection) {
    // msg and made are the same object and sendTcpMsg takes ownership, so without the release it
    // would be deleted twice.
    made.release();
    sendTcpMsg(connection, type, msg);
  } else {
    QORRti::DtVerbose << "Error in sending AssistantToAssistantConnectionMsg : bad ConnectionType\n";
  }
}

// Drops the message without an error to the caller if there is no socket, no encoded data or too
// much of it.
void DtStewardPeer::sendBytes(DtTcpMsgSocket* socket, DtAssistantMsg const& msg) {
  if (!socket || !msg.netRep() || msg.length() <= 0) return;
  if (!DtAssistantMsgFitsLink(msg, theMaxTcpMsgSize, "DtStewardPeer")) return;
  // The buffer still belongs to msg, hence false here. addConnectingSocket passes true along with
  // a buffer it never frees itself.
  socket->sendMessage(reinterpret_cast<char*>(msg.netRep()), static_cast<unsigned long>(msg.length()), false, anyV4(),
                      0);
}

// Takes ownership of given on every path, including the early returns.
void DtStewardPeer::sendTcpMsg(DtAssistantConnectionStruct const& connection, DtAssistantHandshakeType type,
                               DtAssistantToAssistantConnectionMsg* given) {
  std::unique_ptr<DtAssistantToAssistantConnectionMsg> msg(given);
  // The cast turns a negative value into a very large one, so this single test rejects values on
  // both sides of the range.
  if (static_cast<unsigned int>(type) > DtAssistantHandshakeRst) return;
  if (type == DtAssistantHandshakeSyn) {
    // A Syn opens the connection, so it cannot go out yet. It waits in myPendingSyns until the
    // connect finishes; if the connect fails at once, the message is destroyed on return.
    if (DtTcpMsgSocket* socket = initiateTcpConnection(connection)) queueTcpSynMessage(socket, msg.release());
    return;
  }
  DtTcpMsgSocket* socket = nullptr;
  // The search goes from an outgoing handshake, found by connection id, to an established link,
  // and last to the socket being read. The last case answers an accepted connection that has no
  // link yet, and works only from inside a handler.
  auto outgoing = myOutgoingSockets.find(connection.connectionId);
  if (outgoing != myOutgoingSockets.end()) {
    socket = outgoing->second;
  } else {
    auto link = myTcpConnections.find(connection);
    socket = link != myTcpConnections.end() ? link->second.first : myCurTcpSocket;
  }
  if (socket && msg) {
    try {
      // The local address is taken from the chosen socket, because the receiver rejects a sender
      // address whose family differs from that of its socket.
      stamp(*msg, socket->localEndpoint().address());
    } catch (QORRti::DtException const& e) {
      QORRti::DtWarn << "DtStewardPeer::sendTcpMsg - not sent: " << e.what() << "\n";
      return;
    }
    if (tracing())
      traceSent("TCP client connecting Peer Sent #%u [%s] %s at time %s\n", socket->localEndpoint().toDtString(false),
                *msg);
    sendBytes(socket, *msg);
  } else {
    QORRti::DtDebug << "DtStewardPeer::sendTcpMsg - Failed to send message\n";
    if (msg && tracing()) msg->print();
  }
  // Comes after the send, since reset takes the socket out of the tables used to find it. The
  // socket is only marked there and is deleted by a later processConnections.
  if (type == DtAssistantHandshakeRst) reset(connection);
}

// Starts a connect and returns without waiting for it. The returned pointer remains the peer's: it
// sits in myConnectingSockets until processConnections moves it on or deletes it. Null means the
// attempt failed at once.
DtTcpMsgSocket* DtStewardPeer::initiateTcpConnection(DtAssistantConnectionStruct const& connection) {
  DtMsgHeaderReaderPtr reader(new DtAssistantMsgHeaderReader());
  auto socket = std::make_unique<DtTcpMsgSocket>(reader, theMaxTcpMsgSize, -1);
  QORRti::DtInetEndpoint destination(connection.publicAddress, static_cast<unsigned short>(connection.port),
                                     QORRti::DtInetProtocolNotSet);
  socket->openClientSocket(destination, theSocketFlags, 0, nullptr);
  // A connect in progress counts as success here, as it has not been decided yet.
  if (!socket->isConnected() && !socket->isConnectionInProgress()) {
    QORRti::DtDebug << "DtStewardPeer::initiateTcpConnection - TCP Connection to "
                    << connection.publicAddress.toDtString(false).c_str() << " : " << connection.port << " failed\n";
    // The failure is reported later by processConnections, so the caller gets no connection-lost
    // callback from inside its own send.
    myFailedConnects.emplace_back(connection, now() + 1.0);
    return nullptr;
  }
  DtTcpMsgSocket* raw = socket.release();
  // The start time is what processConnections measures myConnectTimeout against.
  myConnectingSockets[raw] = now();
  return raw;
}

// Owns syn from the call on; a null socket or a failed stamp destroys it.
void DtStewardPeer::queueTcpSynMessage(DtTcpMsgSocket* socket, DtAssistantToAssistantConnectionMsg* syn) {
  std::unique_ptr<DtAssistantToAssistantConnectionMsg> msg(syn);
  if (!socket || !msg) return;
  try {
    stamp(*msg, socket->localEndpoint().address());
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "DtStewardPeer::queueTcpSynMessage - not sent: " << e.what() << "\n";
    return;
  }
  // An earlier message waiting for the same socket would be replaced.
  myPendingSyns[socket] = std::move(msg);
}

void DtStewardPeer::addConnectingSocket(DtTcpMsgSocket* socket) {
  // A waiting Syn is what tells an outgoing connection from an accepted one; accepted sockets
  // never have one.
  auto pending = myPendingSyns.find(socket);
  if (pending != myPendingSyns.end()) {
    QORRti::DtDebug << "DtStewardPeer::addConnectingSocket - Successful TCP client connection\n";
    DtAssistantToAssistantConnectionMsg& syn = *pending->second;
    // Filed under the Syn's own connection id, because sendTcpMsg, reset and
    // addForeignAssistantConnection look the socket up by that id.
    myOutgoingSockets[syn.getConnectionId()] = socket;
    myHandshakeStarts[socket] = now();
    // The local address is known only now that the socket has connected.
    syn.setSourceAddr(socket->localEndpoint().address());
    if (tracing())
      traceSent("TCP client connecting Peer Sent #%u [%s] %s at time %s\n", socket->localEndpoint().toDtString(false),
                syn);
    if (syn.netRep() && syn.length() > 0) {
      // The message is destroyed a few lines below, so the socket gets a buffer of its own.
      char* bytes = new char[static_cast<std::size_t>(syn.length())];
      std::memcpy(bytes, syn.netRep(), static_cast<std::size_t>(syn.length()));
      socket->sendMessage(bytes, static_cast<unsigned long>(syn.length()), true, anyV4(), 0);
    }
    // syn refers into this entry and must not be used after it.
    myPendingSyns.erase(pending);
    return;
  }
  QORRti::DtDebug << "DtStewardPeer::addConnectingSocket - Successful TCP server connection\n";
  // From here on the handshake pass reads the socket, and the timer below limits how long it may
  // go without becoming a link.
  myAcceptedSockets.insert(socket);
  myHandshakeStarts[socket] = now();
}

// Without this an accepted connection that never sends its handshake would hold its socket and descriptor for as
// long as the other end keeps it open: any host that reaches the peer's port could use up the assistant's
// descriptors, and with them its server's room for the local components.
void DtStewardPeer::closeStalledHandshakes() {
  double const t = now();
  // Gathered first, because the loop below erases from the map that is searched here.
  std::vector<DtTcpMsgSocket*> stalled;
  for (auto const& entry : myHandshakeStarts)
    if (t > entry.second + theHandshakeTimeout) stalled.push_back(entry.first);
  for (DtTcpMsgSocket* socket : stalled) {
    QORRti::DtVerbose << "DtStewardPeer::processConnections:: Assistant TCP handshake timed out : "
                      << socket->destination().address().toDtString(false).c_str() << "\n";
    // Dropping the socket from the handshake tables stops any further reading from it before it is
    // deleted.
    myHandshakeStarts.erase(socket);
    myAcceptedSockets.erase(socket);
    for (auto it = myOutgoingSockets.begin(); it != myOutgoingSockets.end();)
      it = it->second == socket ? myOutgoingSockets.erase(it) : std::next(it);
    // No link was made, so no connection-lost callback runs; the socket goes at the next pass below.
    mySocketsToDelete.insert(socket);
  }
}

void DtStewardPeer::deletePendingSyns(DtTcpMsgSocket* socket) { myPendingSyns.erase(socket); }

// The place where sockets marked for deletion are deleted during normal running. It settles
// pending connects, marks stalled handshakes, deletes marked sockets and finally reports connects
// that failed at once. Other methods only mark, so a handler never loses the socket it is being
// called from.
void DtStewardPeer::processConnections() {
  // Callbacks run from in here and may come back to this method; a nested pass would delete
  // sockets that the outer one still holds in its lists.
  if (myProcessing) return;
  // Clears the flag on every way out, an exception included. Otherwise one throwing callback would
  // stop link processing for good.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{myProcessing};
  myProcessing = true;

  // Iterates a copy, as each decided connect is erased from the original.
  std::vector<std::pair<DtTcpMsgSocket*, double>> connecting(myConnectingSockets.begin(), myConnectingSockets.end());
  for (auto const& entry : connecting) {
    DtTcpMsgSocket* socket = entry.first;
    double t = now();
    char const* failure = nullptr;
    if (!socket->isConnected() && !socket->isConnectionInProgress())
      failure = "DtStewardPeer::processConnections:: Assistant TCP Connection failed : ";
    else if (t > entry.second + myConnectTimeout)
      failure = "DtStewardPeer::processConnections:: Assistant TCP Connection timed out : ";
    if (failure) {
      QORRti::DtVerbose << failure << socket->destination().address().toDtString(false).c_str() << "\n";
      // The tables are cleared before the delete. No manager knows a connecting socket, so it has
      // to be deleted here.
      deletePendingSyns(socket);
      forgetSocket(socket);
      delete socket;
    } else if (socket->testConnectionStatus() && socket->isConnected()) {
      // The socket moves from the connecting table to the outgoing one, so the next pass does not
      // treat it as still connecting.
      myConnectingSockets.erase(socket);
      addConnectingSocket(socket);
    }
  }

  // Runs before the list is made, so that a stalled socket goes in this same pass.
  closeStalledHandshakes();
  std::vector<std::pair<DtTcpMsgSocketMgr*, DtTcpMsgSocket*>> doomed;
  for (auto& server : myTcpServers) {
    // The manager may call the addition and removal callbacks here, which change the peer's
    // tables. The set of marked sockets is therefore walked only afterwards.
    server.second->processConnections();
    for (DtTcpMsgSocket* socket : mySocketsToDelete)
      if (server.second->socketIter(socket) != server.second->socketSet().end())
        doomed.emplace_back(server.second.get(), socket);
  }
  // What no manager owns is one of this peer's client sockets.
  for (DtTcpMsgSocket* socket : mySocketsToDelete) {
    bool managed = false;
    for (auto const& entry : doomed) managed = managed || entry.second == socket;
    if (!managed) doomed.emplace_back(nullptr, socket);
  }
  for (auto const& entry : doomed) {
    // The erase doubles as the claim on the socket: only an entry still marked is deleted, so a
    // pointer in the list that has become stale is never touched.
    if (mySocketsToDelete.erase(entry.second) == 0) continue;  // gone meanwhile through a removal callback
    if (entry.first) {
      // The manager calls tcpSocketRemovalCb, which runs the connection-lost callbacks.
      entry.first->removeAndDelete(entry.second);
    } else {
      forgetSocket(entry.second);
      delete entry.second;
    }
  }

  double t = now();
  // Taken out of the list before any callback runs, because a callback may try to connect again
  // and append to myFailedConnects. A failure at time 20 is queued for 21 and reported by the
  // first pass after that.
  std::vector<DtAssistantConnectionStruct> due;
  for (auto it = myFailedConnects.begin(); it != myFailedConnects.end();) {
    if (it->second < t) {
      due.push_back(it->first);
      it = myFailedConnects.erase(it);
    } else {
      ++it;
    }
  }
  for (auto const& connection : due) invokeRemovalCallbacks(connection);
}

// Marks the socket and remembers its connection for tcpSocketRemovalCb, since callers erase the
// link right afterwards. The socket stays valid until processConnections, which matters when a
// handler is ending the very link it is reading from.
void DtStewardPeer::removeSocket(DtTcpMsgSocket* socket, DtAssistantConnectionStruct const& connection) {
  if (!socket) return;
  myRemovedSocketConnections[socket] = connection;
  mySocketsToDelete.insert(socket);
}

// Ends a TCP connection in either state: an outgoing handshake is found by its id, an established
// link by its whole connection record. The table entry goes at once, so nothing more is read or
// sent on it. An unknown connection only leaves a debug line.
void DtStewardPeer::reset(DtAssistantConnectionStruct const& connection) {
  auto outgoing = myOutgoingSockets.find(connection.connectionId);
  if (outgoing != myOutgoingSockets.end()) {
    removeSocket(outgoing->second, connection);
    myOutgoingSockets.erase(outgoing);
    return;
  }
  auto link = myTcpConnections.find(connection);
  if (link != myTcpConnections.end()) {
    removeSocket(link->second.first, connection);
    myTcpConnections.erase(link);
    return;
  }
  QORRti::DtDebug << "DtStewardPeer::reset called for " << connection.publicAddress.toDtString(false).c_str() << "\n";
}

// Turns a finished handshake into a link that messages are forwarded over. localInterface decides
// which UDP socket's sends include the link.
void DtStewardPeer::addForeignAssistantConnection(DtAssistantConnectionStruct const& connection,
                                                  QORRti::DtInetAddr const& localInterface) {
  if (connection.connectionType == DtAssistantUdpConnection) {
    // The first registration wins: adding a known connection again does not move it to another
    // interface. The two tables describe the same connections, one by interface for sending and
    // one by connection for removal, so they must change together.
    if (myForeignUdpInterfaces.count(connection) == 0) {
      myForeignUdpConnections[localInterface].insert(connection);
      myForeignUdpInterfaces[connection] = localInterface;
    }
  } else if (connection.connectionType == DtAssistantTcpConnection) {
    auto outgoing = myOutgoingSockets.find(connection.connectionId);
    if (outgoing != myOutgoingSockets.end()) {
      myTcpConnections[connection] = TcpLink(outgoing->second, localInterface);
      // Stops the handshake timer. If the entry stayed, closeStalledHandshakes would close the
      // working link once the time was up.
      myHandshakeStarts.erase(outgoing->second);
      myOutgoingSockets.erase(outgoing);
    } else if (myCurTcpSocket && myAcceptedSockets.count(myCurTcpSocket) != 0) {
      // An accepted socket carries no connection id, so the one now being read is taken. This
      // branch therefore works only while a handshake message from that socket is being handled.
      myTcpConnections[connection] = TcpLink(myCurTcpSocket, localInterface);
      myHandshakeStarts.erase(myCurTcpSocket);
      myAcceptedSockets.erase(myCurTcpSocket);
    } else if (!myCurTcpSocket) {
      QORRti::DtDebug << "DtStewardPeer::addForeignAssistantConnection failed because myCurTcpSocket is NULL\n";
    }
  } else {
    QORRti::DtVerbose << "Error in addForeignAssistantConnection : bad ConnectionType\n";
  }
}

// Ends a link on request. A UDP connection just leaves the tables, because its socket is shared
// with the whole interface; a TCP link has a socket that must be marked for deletion. An unknown
// connection is ignored.
void DtStewardPeer::removeForeignAssistantConnection(DtAssistantConnectionStruct const& connection) {
  if (connection.connectionType == DtAssistantUdpConnection) {
    auto it = myForeignUdpInterfaces.find(connection);
    if (it == myForeignUdpInterfaces.end()) return;
    QORRti::DtInetAddr localInterface = it->second;
    auto socket = myUdpSockets.find(localInterface);
    // Flushed while the connection is still listed, before its records go.
    if (socket != myUdpSockets.end()) socket->second->flush();
    auto set = myForeignUdpConnections.find(localInterface);
    if (set != myForeignUdpConnections.end()) {
      for (auto c = set->second.begin(); c != set->second.end();)
        c = c->publicAddress == connection.publicAddress ? set->second.erase(c) : std::next(c);
      // No empty set is left behind, so finding an interface in this table means it has someone to
      // send to.
      if (set->second.empty()) myForeignUdpConnections.erase(set);
    }
    myForeignUdpInterfaces.erase(it);
  } else if (connection.connectionType == DtAssistantTcpConnection) {
    auto link = myTcpConnections.find(connection);
    if (link == myTcpConnections.end()) return;
    removeSocket(link->second.first, connection);
    myTcpConnections.erase(link);
  } else {
    QORRti::DtVerbose << "Error in addForeignAssistantConnection : bad ConnectionType\n";
  }
}

// Finds sockets whose connection has ended and marks them. Links are recorded with their
// connection so it can be reported; sockets in a handshake are only marked.
void DtStewardPeer::checkForDeadTcpConnections() {
  // Collected first, since the links are erased from the map being searched.
  std::vector<DtAssistantConnectionStruct> dead;
  for (auto const& link : myTcpConnections)
    if (!link.second.first->isConnected()) dead.push_back(link.first);
  for (auto const& connection : dead) {
    // Cannot fail: the keys come from this map, and removeSocket does not change it.
    auto link = myTcpConnections.find(connection);
    removeSocket(link->second.first, connection);
    myTcpConnections.erase(link);
  }
  // A handshake that the other side abandoned by closing its end would keep a dead socket, and its descriptor, for
  // the life of the peer (an outgoing one is no listening manager's, so nothing else ever deletes it). It has no
  // link yet, so no connection-lost callback runs for it.
  for (auto it = myAcceptedSockets.begin(); it != myAcceptedSockets.end();) {
    if ((*it)->isConnected()) {
      ++it;
      continue;
    }
    mySocketsToDelete.insert(*it);
    myHandshakeStarts.erase(*it);
    it = myAcceptedSockets.erase(it);
  }
  for (auto it = myOutgoingSockets.begin(); it != myOutgoingSockets.end();) {
    if (it->second->isConnected()) {
      ++it;
      continue;
    }
    mySocketsToDelete.insert(it->second);
    myHandshakeStarts.erase(it->second);
    it = myOutgoingSockets.erase(it);
  }
}

// Gives queued output a chance to leave. Sockets not reached within the slice wait for a later
// call.
void DtStewardPeer::flushTcpSockets(double slice) {
  myCurTcpSocket = nullptr;
  // The three tables are merged into a set, so a socket is flushed once even if several links
  // share it.
  std::set<DtTcpMsgSocket*> sockets(myAcceptedSockets);
  for (auto const& entry : myOutgoingSockets) sockets.insert(entry.second);
  for (auto const& link : myTcpConnections) sockets.insert(link.second.first);
  double deadline = now() + slice;
  for (DtTcpMsgSocket* socket : sockets) {
    if (now() >= deadline) break;
    socket->flush();
  }
}

// Reads the sockets that have no link yet, so mostly handshake messages. It works on a snapshot,
// because a handler can turn a socket into a link or end it during the pass.
bool DtStewardPeer::readAndProcessConnectingTcpSockets(double slice) {
  std::set<DtTcpMsgSocket*> sockets(myAcceptedSockets);
  for (auto const& entry : myOutgoingSockets) sockets.insert(entry.second);
  bool processed = false;
  double deadline = now() + slice;
  for (DtTcpMsgSocket* socket : sockets) {
    if (now() >= deadline) break;
    // A handler may have ended a socket of this pass.
    if (!isKnownTcpSocket(socket)) continue;
    // Lets sendTcpMsg and addForeignAssistantConnection, called from a handler, find the socket
    // the message came in on.
    myCurTcpSocket = socket;
    myCurrentInterfaceAddr = socket->localEndpoint().address();
    // The pointer comparison has to come first: forgetSocket clears myCurTcpSocket, and the loop
    // then stops before it calls into a socket that may be gone.
    while (myCurTcpSocket == socket && socket->isConnected() && now() < deadline) {
      int code = DtAssistantReadError;
      std::unique_ptr<DtAssistantMsg> msg = netRead(nullptr, socket, code, myCurrentReceivedEndpoint);
      if (code != DtAssistantReadOk || !msg) break;
      processed = receive(*msg, "TCP Connecting Peer Received# %u [%s] (%s - %u) %s at time %s\n") || processed;
      // A socket that has become a link is still known and is read on. One that was marked for
      // deletion is not, even if it holds more messages.
      if (!isKnownTcpSocket(socket) || mySocketsToDelete.count(socket) != 0) break;
    }
  }
  // Left set, it would let a later send or a new link pick up a socket that has nothing to do with
  // it.
  myCurTcpSocket = nullptr;
  myCurrentInterfaceAddr = anyV4();
  myCurrentReceivedEndpoint = QORRti::DtInetEndpoint();
  return processed;
}

// The same loop for established links. It runs after the handshake pass in each round, so a link
// made there can be read here without waiting for the next tick.
bool DtStewardPeer::readAndProcessTcpSockets(double slice) {
  std::set<DtTcpMsgSocket*> sockets;
  // Several connections may share a socket; the set makes sure it is read once per pass.
  for (auto const& link : myTcpConnections) sockets.insert(link.second.first);
  bool processed = false;
  double deadline = now() + slice;
  for (DtTcpMsgSocket* socket : sockets) {
    if (now() >= deadline) break;
    if (!isKnownTcpSocket(socket)) continue;
    myCurTcpSocket = socket;
    myCurrentInterfaceAddr = socket->localEndpoint().address();
    while (myCurTcpSocket == socket && socket->isConnected() && now() < deadline) {
      int code = DtAssistantReadError;
      std::unique_ptr<DtAssistantMsg> msg = netRead(nullptr, socket, code, myCurrentReceivedEndpoint);
      if (code != DtAssistantReadOk || !msg) break;
      processed = receive(*msg, "TCP Connected Peer Received# %u [%s] (%s - %u) %s at time %s\n") || processed;
      if (!isKnownTcpSocket(socket) || mySocketsToDelete.count(socket) != 0) break;
    }
  }
  myCurTcpSocket = nullptr;
  myCurrentInterfaceAddr = anyV4();
  myCurrentReceivedEndpoint = QORRti::DtInetEndpoint();
  return processed;
}

// Each UDP foreign assistant is sent to on its own port; the port argument is not used.
void DtStewardPeer::sendToForeignConnection(UdpSockets::iterator socket, DtAssistantMsg& msg,
                                            QORRti::DtInetAddr const& destination, int) {
  // The any-address as destination means all foreign assistants on this interface.
  bool targeted = !destination.isAnyAddr();
  bool sentTargeted = false;
  bool debug = tracing();
  auto udp = myForeignUdpConnections.find(socket->first);
  if (udp != myForeignUdpConnections.end()) {
    // The message itself is changed and stays marked as foreign after the call, so local sends of
    // the same object belong before this one.
    msg.setIsForeign(true);
    if (debug) QORRti::DtInfo << "{ Foreign UDP ------------------------------\n";
    // A copy: nothing sent changes the table, but the walk must not depend on that.
    std::vector<DtAssistantConnectionStruct> connections(udp->second.begin(), udp->second.end());
    for (auto const& connection : connections) {
      // A socket can only reach addresses of its own family.
      if (connection.publicAddress.family() != socket->first.family()) continue;
      if (!targeted) {
        sendToUDPForeignConnection(socket, msg, connection.publicAddress, static_cast<int>(connection.port));
      } else if (connection.publicAddress == destination) {
        sendToUDPForeignConnection(socket, msg, connection.publicAddress, static_cast<int>(connection.port));
        // Also suppresses the TCP part below, so a destination reached over UDP does not get the
        // message twice.
        sentTargeted = true;
        break;
      }
    }
    if (debug) QORRti::DtInfo << "------------------------------ Foreign UDP }\n";
  }
  if (!myTcpConnections.empty()) {
    msg.setIsForeign(true);
    if (debug) QORRti::DtInfo << "{ Foreign TCP ------------------------------\n";
    if (!sentTargeted) {
      std::vector<std::pair<DtAssistantConnectionStruct, TcpLink>> links(myTcpConnections.begin(),
                                                                         myTcpConnections.end());
      for (auto const& link : links) {
        // Only links that belong to this interface are served. A caller going through all UDP
        // sockets thus sends once per link, not once per interface and link.
        if (!(link.second.second == socket->first)) continue;
        if (!targeted) {
          sendToTCPForeignConnection(socket, link.second.first, msg);
        } else if (link.first.publicAddress == destination) {
          sendToTCPForeignConnection(socket, link.second.first, msg);
          break;
        }
      }
    }
    if (debug) QORRti::DtInfo << "------------------------------ Foreign TCP }\n";
  }
}

void DtStewardPeer::sendToUDPForeignConnection(UdpSockets::iterator socket, DtAssistantMsg& msg,
                                               QORRti::DtInetAddr const& address, int port) {
  // Written into the message for each recipient, so it has to be set before the encoded bytes are
  // handed over.
  msg.setDestAddr(address);
  if (!DtAssistantMsgFitsLink(msg, theMaxUdpMsgSize, "DtStewardPeer")) return;
  if (tracing()) traceSentTo(socket->first.toDtString(false), address.toDtString(false), msg);
  socket->second->sendMessage(reinterpret_cast<char*>(msg.netRep()), static_cast<unsigned long>(msg.length()), false,
                              address, port);
  if (tracing()) QORRti::DtInfo << "------------------------------------------------->\n";
}

// The UDP socket only names the interface in the trace; the bytes go out on tcp. The size limit is
// checked in sendBytes, so the trace can show a message that is then dropped.
void DtStewardPeer::sendToTCPForeignConnection(UdpSockets::iterator socket, DtTcpMsgSocket* tcp, DtAssistantMsg& msg) {
  msg.setDestAddr(tcp->destination().address());
  if (tracing()) traceSentTo(socket->first.toDtString(false), tcp->destination().toDtString(false), msg);
  sendBytes(tcp, msg);
  if (tracing()) QORRti::DtInfo << "------------------------------------------------->\n";
}

// Passes a message on to foreign assistants linked over UDP; TCP links are not served here. The
// filters at the top and the source check in the loop keep it from circling between assistants.
void DtStewardPeer::retransmitToForeignConnections(DtAssistantMsg const& msg) {
  QORRti::DtInetAddr destination = msg.destAddr();
  QORRti::DtInetAddr source = msg.sourceAddr();
  // The message has reached its target here, so nobody else needs it.
  if (isInterfaceAddress(destination)) return;
  // One of this peer's own messages has come back. Both id and address are tested, as another
  // assistant may share either.
  if (msg.sourceId() == myId && isInterfaceAddress(source)) return;
  // What arrived over UDP fits it, a message from a TCP link may not.
  if (!DtAssistantMsgFitsLink(msg, theMaxUdpMsgSize, "DtStewardPeer")) return;
  // The original is const and still in use by the caller, while the destination is rewritten for
  // each recipient.
  std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
  if (!copy) return;
  for (auto const& entry : myForeignUdpConnections) {
    auto socket = myUdpSockets.find(entry.first);
    // A connection may name an interface that has no socket; it is skipped.
    if (socket == myUdpSockets.end()) continue;
    for (auto const& connection : entry.second) {
      if (connection.publicAddress == copy->sourceAddr()) continue;
      if (tracing()) QORRti::DtDebug << "Retransmit to \n";
      copy->setDestAddr(connection.publicAddress);
      socket->second->sendMessage(reinterpret_cast<char*>(copy->netRep()), static_cast<unsigned long>(copy->length()),
                                  false, connection.publicAddress, 0);
    }
  }
}

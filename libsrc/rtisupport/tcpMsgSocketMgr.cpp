/*
 * Keeps message sockets for the TCP connections that an inner socket manager accepts or a caller
 * hands in. processConnections() drives the inner manager, whose callbacks lead back into
 * onAdded() and onRemoved(), and it does nothing until openServerSocket() has made that manager.
 * mySocketSet owns the message sockets, keyed by the underlying TCP socket, and myIndex maps the
 * other way, so the two are changed together. Bundling, compression, no-delay and buffer sizes are
 * remembered here, passed to the sockets in the set and applied to those onAdded() creates later.
 */
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetSocketMgr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <memory>

using QORRti::DtInetSocket;
using QORRti::DtInetTcpSocket;

namespace {
constexpr unsigned int theAcceptedFlags = QORRti::DtInetSockDefaultFlags;
constexpr int theHandlerPriority = -1;

// Removes one registration: a callback registered twice stays registered once.
void eraseFirst(std::list<DtTcpSocketMgrCbInfo>& callbacks, DtTcpSocketMgrCbInfo const& callback) {
  for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
    if (*it == callback) {
      // The erase invalidates the iterator, so the loop has to end here.
      callbacks.erase(it);
      return;
    }
  }
}
}  // namespace

DtTcpMsgSocketMgr::DtTcpMsgSocketMgr(DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize,
                                     int maxQueuedMessages)
    : myReader(reader), myMaxQueuedMessages(maxQueuedMessages), myMaxMsgSize(maxMsgSize) {}

DtTcpMsgSocketMgr::~DtTcpMsgSocketMgr() {
  // removeAndDelete() erases from mySocketSet, so the loop walks a copy. The inner manager goes
  // last because the removals still pass through it.
  SocketSet copy = mySocketSet;
  for (auto& entry : copy) removeAndDelete(entry.second);
  myInner.reset();
}

bool DtTcpMsgSocketMgr::openServerSocket(unsigned short port, QORRti::DtInetDevice* device,
                                         QORRti::DtInetUtils::DtInetAddrFamily family, unsigned int flags) {
  QORRti::DtInetDevice* usable = DtMsgSocketUsableDevice(device);
  QORRti::DtInetEndpoint endpoint(QORRti::DtInetAddr(family), port, QORRti::DtInetProtocolTCP);
  // processConnections polls for new connections: the listening socket accepts non-blocking whatever the flags say,
  // so that a pass with nothing pending never waits for a connection.
  myInner = std::make_unique<QORRti::DtInetSocketMgr>(endpoint, usable, flags | QORRti::DtInetSockNonBlocking,
                                                      theAcceptedFlags, family);
  // Both callbacks get this as their user data, so the manager must stay at the same address while
  // myInner lives.
  myInner->addSocketAdditionCallback(&DtTcpMsgSocketMgr::connectionAdded, this, theHandlerPriority);
  myInner->addSocketRemovalCallback(&DtTcpMsgSocketMgr::connectionRemoved, this, theHandlerPriority);
  if (auto* server = dynamic_cast<DtInetTcpSocket*>(myInner->serverSocket())) {
    server->setTcpNoDelayOption(myTcpNoDelay);
    // A socket in the error state leaves its reason in myLastError, and the final check then
    // returns false because the state is not listening.
    if (server->state() == QORRti::DtInetSockError) myLastError = server->getLastErrorString();
  }
  return serverSocketState() == QORRti::DtInetSockListening;
}

void DtTcpMsgSocketMgr::processConnections() {
  if (myInner) myInner->processConnections();
}

bool DtTcpMsgSocketMgr::connectionAdded(DtInetSocket* socket, void* self) {
  return static_cast<DtTcpMsgSocketMgr*>(self)->onAdded(socket);
}

bool DtTcpMsgSocketMgr::connectionRemoved(DtInetSocket* socket, void* self) {
  return static_cast<DtTcpMsgSocketMgr*>(self)->onRemoved(socket);
}

bool DtTcpMsgSocketMgr::onAdded(DtInetSocket* socket) {
  auto* tcp = dynamic_cast<DtInetTcpSocket*>(socket);
  if (tcp == nullptr) return false;
  // A peer that connects again keeps its message socket, so the set is searched by remote endpoint
  // before a new one is made.
  auto known = checkIfReconnecting(tcp);
  DtTcpMsgSocket* msgSocket = nullptr;
  if (known == mySocketSet.end()) {
    // The set owns its message sockets; this one joins it once the callbacks have seen it. Until then it is held
    // plainly: dropped by a callback that throws, it would take the connection the inner manager still holds.
    msgSocket = new DtTcpMsgSocket(tcp, myReader, myMaxMsgSize, myMaxQueuedMessages);
    msgSocket->setTcpNoDelay(myTcpNoDelay);
    // Zero means the setting was not asked for, so the new socket keeps its own default. The same
    // holds for the compression level and the buffer sizes below.
    if (myBundleSize != 0) msgSocket->enableBundling(myBundleSize);
    if (myCompressionLevel != 0) msgSocket->enableCompression(myCompressionLevel);
    if (myRecvBufferSize != 0) msgSocket->setRecvBufferSize(myRecvBufferSize);
    if (mySendBufferSize != 0) msgSocket->setSendBufferSize(mySendBufferSize);
    // The loop runs over a copy of the list, so a callback may add or remove registrations without
    // disturbing it. What the callbacks return is ignored.
    for (auto const& cb : std::list<DtTcpSocketMgrCbInfo>(myAdditionCallbacks)) cb.myCallback(msgSocket, cb.myUserData);
    mySocketSet[tcp] = msgSocket;
    myIndex[msgSocket] = tcp;
    return true;
  }
  msgSocket = known->second;
  // The old connection still works, so it wins and the newcomer is refused. Only a dead one is
  // replaced below.
  if (msgSocket->testConnectionStatus()) {
    QORRti::DtWarn << "Socket Connecting from remote endpoint that is already connected "
                   << tcp->destination().toDtString(true).c_str() << std::endl;
    // The refused connection is closed at once rather than left open without an owner.
    myInner->removeConnection(tcp);
    std::unique_ptr<DtInetTcpSocket> refused(tcp);
    refused->closeSocket();
    return false;
  }
  DtInetTcpSocket* old = known->first;
  // With the removal callback in place, dropping the old connection would reach onRemoved(), which
  // deletes the very message socket that is to be reused. It is registered again as soon as the
  // old connection is out.
  myInner->removeSocketRemovalCallback(&DtTcpMsgSocketMgr::connectionRemoved, this);
  myInner->removeConnection(old);
  myInner->addSocketRemovalCallback(&DtTcpMsgSocketMgr::connectionRemoved, this, theHandlerPriority);
  // The TCP socket is the key, so the entry must be taken out and made again under the new one.
  // The index entry is simply overwritten, since the message socket stays the same.
  mySocketSet.erase(known);
  msgSocket->replaceSocket(tcp);
  mySocketSet[tcp] = msgSocket;
  myIndex[msgSocket] = tcp;
  return true;
}

bool DtTcpMsgSocketMgr::onRemoved(DtInetSocket* socket) {
  // An empty set gives false, while a socket that is merely not in a filled set gives true and
  // changes nothing.
  if (mySocketSet.empty()) return false;
  auto it = mySocketSet.find(static_cast<DtInetTcpSocket*>(socket));
  if (it == mySocketSet.end()) return true;
  // The callbacks still find the socket in the set; it goes with the entry.
  std::unique_ptr<DtTcpMsgSocket> msgSocket(it->second);
  // As in onAdded(), a copy of the list is walked. The message socket is destroyed only on return,
  // after both maps have let go of it.
  for (auto const& cb : std::list<DtTcpSocketMgrCbInfo>(myRemovalCallbacks))
    cb.myCallback(msgSocket.get(), cb.myUserData);
  myIndex.erase(it->second);
  mySocketSet.erase(it);
  return true;
}

// Hands a ready-made message socket to the set, which owns it from here on. Unlike onAdded(), this
// method applies none of the remembered settings and calls no addition callbacks itself.
void DtTcpMsgSocketMgr::addSocket(DtTcpMsgSocket* socket) {
  if (socket == nullptr) return;
  DtInetTcpSocket* tcp = socket->inetTcpSocket();
  mySocketSet[tcp] = socket;
  myIndex[socket] = tcp;
  if (myInner && tcp != nullptr) myInner->addConnection(tcp);
}

// Takes in a connection made elsewhere and treats it like an accepted one, including the
// reconnection check. Without an inner manager it goes straight to onAdded(). False means it was
// null, not usable, or turned down by the inner manager or onAdded().
bool DtTcpMsgSocketMgr::adoptConnection(DtInetTcpSocket* socket) {
  if (socket == nullptr || !socket->isOk()) return false;
  if (myInner && myInner->addConnection(socket) == nullptr) return false;
  return onAdded(socket);
}

void DtTcpMsgSocketMgr::addSocketAdditionCallback(DtTcpSocketMgrCb cb, void* data) {
  myAdditionCallbacks.push_back({cb, data});
}

void DtTcpMsgSocketMgr::removeSocketAdditionCallback(DtTcpSocketMgrCb cb, void* data) {
  // Callback and user data must both match, so the same function registered for two objects can be
  // removed for one of them.
  eraseFirst(myAdditionCallbacks, DtTcpSocketMgrCbInfo{cb, data});
}

void DtTcpMsgSocketMgr::addSocketRemovalCallback(DtTcpSocketMgrCb cb, void* data) {
  myRemovalCallbacks.push_back({cb, data});
}

void DtTcpMsgSocketMgr::removeSocketRemovalCallback(DtTcpSocketMgrCb cb, void* data) {
  eraseFirst(myRemovalCallbacks, DtTcpSocketMgrCbInfo{cb, data});
}

void DtTcpMsgSocketMgr::removeAndDelete(DtTcpMsgSocket* socket) {
  auto it = socketIter(socket);
  if (it == mySocketSet.end()) return;
  DtInetTcpSocket* tcp = it->first;
  // The inner manager's removal callback normally does the clean-up. When there is no such
  // manager, or it reports no removal, onRemoved() is called directly so that the entry still
  // goes.
  if (!myInner || !myInner->removeConnection(tcp)) onRemoved(tcp);
}

void DtTcpMsgSocketMgr::enableBundling(unsigned long size) {
  // Kept for connections still to come: onAdded() reads it, and the loop serves only those already
  // here.
  myBundleSize = size;
  for (auto& entry : mySocketSet) entry.second->enableBundling(size);
}

void DtTcpMsgSocketMgr::disableBundling() {
  myBundleSize = 0;
  for (auto& entry : mySocketSet) entry.second->disableBundling();
}

void DtTcpMsgSocketMgr::enableCompression(unsigned char level) {
  myCompressionLevel = level;
  for (auto& entry : mySocketSet) entry.second->enableCompression(level);
}

void DtTcpMsgSocketMgr::disableCompression() {
  myCompressionLevel = 0;
  for (auto& entry : mySocketSet) entry.second->disableCompression();
}

void DtTcpMsgSocketMgr::setTcpNoDelay(bool on) {
  if (on == myTcpNoDelay) return;
  myTcpNoDelay = on;
  for (auto& entry : mySocketSet) entry.second->setTcpNoDelay(on);
  // The listening socket follows too, as it does when openServerSocket() creates it.
  if (myInner) {
    if (auto* server = dynamic_cast<DtInetTcpSocket*>(myInner->serverSocket())) server->setTcpNoDelayOption(on);
  }
}

void DtTcpMsgSocketMgr::setSendBufferSize(unsigned int bytes) {
  if (bytes == mySendBufferSize) return;
  mySendBufferSize = bytes;
  for (auto& entry : mySocketSet) entry.second->setSendBufferSize(bytes);
}

void DtTcpMsgSocketMgr::setRecvBufferSize(unsigned int bytes) {
  if (bytes == myRecvBufferSize) return;
  myRecvBufferSize = bytes;
  for (auto& entry : mySocketSet) entry.second->setRecvBufferSize(bytes);
}

int DtTcpMsgSocketMgr::serverSocketState() const {
  if (!myInner || myInner->serverSocket() == nullptr) return 0;
  return myInner->serverSocket()->state();
}

// This is the send buffer size of the listening socket, not the myMaxMsgSize handed to message
// sockets. It is 0 when nothing listens.
unsigned long DtTcpMsgSocketMgr::maxMsgSize() const {
  if (!myInner || myInner->serverSocket() == nullptr) return 0;
  return static_cast<unsigned long>(myInner->serverSocket()->getSendBufferSize());
}

int DtTcpMsgSocketMgr::serverDescriptor() const {
  auto const* listening = myInner ? dynamic_cast<QORRti::DtInetTcpSocket const*>(myInner->serverSocket()) : nullptr;
  // Zero is a valid descriptor, so -1 stands for no listening socket.
  return listening ? listening->listeningDescriptor() : -1;
}

unsigned short DtTcpMsgSocketMgr::serverPort() const {
  if (!myInner || myInner->serverSocket() == nullptr) return 0;
  return myInner->serverSocket()->localPort();
}

DtTcpMsgSocketMgr::SocketSet::iterator DtTcpMsgSocketMgr::socketIter(DtTcpMsgSocket* socket) {
  if (socket == nullptr) return mySocketSet.end();
  // Asked for every connection on every pass: by the index (issue 32: a hub of a thousand connections), never
  // dereferencing a socket that may be gone. The walk stays for entries made through socketSet() directly.
  auto indexed = myIndex.find(socket);
  if (indexed != myIndex.end()) {
    auto it = mySocketSet.find(indexed->second);
    // The index is believed only if the set agrees, since entries changed through socketSet()
    // leave it out of date.
    if (it != mySocketSet.end() && it->second == socket) return it;
  }
  for (auto it = mySocketSet.begin(); it != mySocketSet.end(); ++it) {
    if (it->second == socket) return it;
  }
  return mySocketSet.end();
}

DtTcpMsgSocketMgr::SocketSet::iterator DtTcpMsgSocketMgr::checkIfReconnecting(DtInetTcpSocket const* socket) {
  QORRti::DtInetEndpoint const& peer = socket->destination();
  for (auto it = mySocketSet.begin(); it != mySocketSet.end(); ++it) {
    // Address and port are compared as one endpoint. The socket itself is skipped, or one already
    // in the set would count as its own earlier connection.
    if (it->first != socket && it->first->destination() == peer) return it;
  }
  return mySocketSet.end();
}

#include <QOR/qzutil/qzInetSocketMgr.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzInetUdpSocket.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace QORRti {

namespace {
char const* protocolName(DtInetProtocol p) { return p == DtInetProtocolTCP ? "TCP" : "UDP"; }

// A new connection socket that came up; else its error is recorded, it is deleted and the answer is null.
template <typename Socket>
Socket* keepIfOk(Socket* socket, char const* failText, int& lastError, DtString& lastErrorString) {
  if (socket->isOk()) return socket;
  lastErrorString = failText;
  lastError = socket->getLastError();
  delete socket;
  return nullptr;
}
}  // namespace

DtInetSocketMgr::DtInetSocketMgr(unsigned int connectionFlags) : myConnectionFlags(connectionFlags) {}

DtInetSocketMgr::DtInetSocketMgr(DtInetEndpoint& serverEndpoint, DtInetDevice* device, unsigned int serverFlags,
                                 unsigned int connectionFlags, DtInetUtils::DtInetAddrFamily family)
    : myServerFlags(serverFlags), myConnectionFlags(connectionFlags) {
  if (serverEndpoint.isTcp()) {
    myTcpServerSocket = new DtInetTcpSocket(serverEndpoint.port(), device, family, serverFlags, true);
    myServerSocket = myTcpServerSocket;
  } else {
    myUdpServerSocket = new DtInetUdpSocket(serverEndpoint, serverEndpoint.port(), device, serverFlags, true);
    myServerSocket = myUdpServerSocket;
  }
}

DtInetSocketMgr::~DtInetSocketMgr() {
  while (!mySocketList.empty()) {
    auto it = mySocketList.begin();
    if (myUdpServerSocket != nullptr && it->second == myUdpServerSocket) {
      mySocketList.erase(it);
    } else if (!removeConnection(it->second)) {
      mySocketList.erase(it);
    }
  }
  delete myTcpServerSocket;
  delete myUdpServerSocket;
  delete myAcceptSocket;
  for (auto& e : myAdditionCallbacks) delete e.second;
  for (auto& e : myRemovalCallbacks) delete e.second;
}

int DtInetSocketMgr::processConnections() {
  if (myServerSocket == nullptr) return 0;
  int total = 0;
  if (myTcpServerSocket) {
    // A bounded number a pass (see theAcceptsPerPass); the rest wait for the next pass.
    for (int i = 0; i < theAcceptsPerPass; ++i) {
      int const r = processNewTcpConnections();
      if (r < 1) break;
      total += r;
    }
  } else {
    while (processNewUdpConnections() >= 1) {
    }
  }
  return total;
}

int DtInetSocketMgr::processNewTcpConnections() {
  // Without a TCP server socket there is nothing to accept on (it would dereference null).
  if (myTcpServerSocket == nullptr) return 0;
  if (myAcceptSocket == nullptr) {
    if (myCreationCallback) {
      DtInetSocket* made = myCreationCallback(myCreationCallbackData, this);
      myAcceptSocket = dynamic_cast<DtInetTcpSocket*>(made);
      if (myAcceptSocket == nullptr) {
        // Only a TCP socket can take an accepted connection: another (or none) would be used as one and crash.
        delete made;
        return 0;
      }
    } else {
      myAcceptSocket = new DtInetTcpSocket();
    }
  }
  if (!myTcpServerSocket->acceptConnection(myAcceptSocket, myConnectionFlags | DtInetSockNonBlocking)) return 0;
  if (addConnection(myAcceptSocket) != nullptr) {
    DtInetSocket* added = myAcceptSocket;
    myAcceptSocket = nullptr;
    for (auto& e : myAdditionCallbacks) e.second->myCallback(added, e.second->myUserData);
    return 1;
  }
  delete myAcceptSocket;
  myAcceptSocket = nullptr;
  return -2;
}

int DtInetSocketMgr::processNewUdpConnections() { return 0; }

DtInetSocket* DtInetSocketMgr::addConnection(DtInetEndpoint const& endpoint, unsigned short localPort,
                                             DtInetDevice* device, bool openNow, bool ownSocket) {
  if (myServerSocket != nullptr && myServerSocket->protocol() != endpoint.protocol()) {
    myLastError = -7;
    myLastErrorString = DtString((std::string("Illegal attempt to add a connection from a ") +
                                  protocolName(myServerSocket->protocol()) + " socket manager to a " +
                                  protocolName(endpoint.protocol()) + " endpoint.")
                                     .c_str());
    return nullptr;
  }
  DtInetSocket* socket = nullptr;
  if (endpoint.isTcp()) {
    socket = keepIfOk(new DtInetTcpSocket(endpoint, localPort, device, myConnectionFlags, openNow),
                      "Failed to create TCP Socket", myLastError, myLastErrorString);
    if (socket == nullptr) return nullptr;
  } else if (!ownSocket && myUdpServerSocket != nullptr) {
    mySocketList.emplace(endpoint, myUdpServerSocket);
    return myUdpServerSocket;
  } else {
    auto udp = keepIfOk(new DtInetUdpSocket(endpoint, localPort, device, myConnectionFlags, openNow),
                        "Failed to create UDP Socket", myLastError, myLastErrorString);
    if (udp == nullptr) return nullptr;
    if (ownSocket) udp->connectToDestination();
    socket = udp;
  }
  for (auto& e : myAdditionCallbacks) {
    if (!e.second->myCallback(socket, e.second->myUserData)) {
      socket->closeSocket();
      delete socket;
      return nullptr;
    }
  }
  mySocketList.emplace(endpoint, socket);
  return socket;
}

DtInetSocket* DtInetSocketMgr::addConnection(DtInetSocket const* socket) {
  DtInetSocket* s = const_cast<DtInetSocket*>(socket);
  // A null socket is refused like one not OK rather than dereferenced.
  if (s == nullptr || !s->isOk()) {
    myLastError = EINVAL;
    myLastErrorString = "Socket not in proper state to add to the managed list";
    return nullptr;
  }
  auto range = mySocketList.equal_range(s->destination());
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == s) return nullptr;
  mySocketList.emplace(s->destination(), s);
  return s;
}

void DtInetSocketMgr::notifyRemoved(DtInetSocket* socket) {
  for (auto& e : myRemovalCallbacks) e.second->myCallback(socket, e.second->myUserData);
}

bool DtInetSocketMgr::removeConnection(DtInetEndpoint const& endpoint) {
  DtInetSocket* s = removeByKey(endpoint, mySocketList);
  if (s == nullptr) return false;
  notifyRemoved(s);
  return true;
}

bool DtInetSocketMgr::removeConnection(DtInetSocket const* socket) {
  if (!removeByItem(socket, mySocketList)) return false;
  notifyRemoved(const_cast<DtInetSocket*>(socket));
  return true;
}

DtInetSocket* DtInetSocketMgr::removeByKey(DtInetEndpoint const& endpoint, SocketList& list) {
  auto it = list.lower_bound(endpoint);
  if (it == list.end() || endpoint < it->first) return nullptr;
  DtInetSocket* s = it->second;
  list.erase(it);
  return s;
}

bool DtInetSocketMgr::removeByItem(DtInetSocket const* socket, SocketList& list) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->second == socket) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

DtInetSocket* DtInetSocketMgr::serverSocket() const { return myServerSocket; }
DtInetSocketMgr::SocketList const& DtInetSocketMgr::socketList() const { return mySocketList; }

DtInetSocket* DtInetSocketMgr::peerSocket(DtInetEndpoint const& endpoint) const {
  auto it = mySocketList.lower_bound(endpoint);
  return it == mySocketList.end() || endpoint < it->first ? nullptr : it->second;
}

template <typename Send>
void DtInetSocketMgr::sendToEach(std::vector<DtInetEndpoint*>& destinations, Send send) {
  std::vector<DtInetSocket*> failed;
  auto sendOne = [&](SocketList::value_type& entry) {
    if (!send(entry)) failed.push_back(entry.second);
  };
  if (destinations.empty()) {
    for (auto& entry : mySocketList) sendOne(entry);
  } else {
    for (DtInetEndpoint* dest : destinations) {
      if (dest == nullptr) continue;  // a null destination names no peer; dereferencing it would crash
      auto range = mySocketList.equal_range(*dest);
      for (auto it = range.first; it != range.second; ++it) sendOne(*it);
    }
  }
  for (DtInetSocket* s : failed)
    if (removeByItem(s, mySocketList)) notifyRemoved(s);
}

int DtInetSocketMgr::sendTo(char* data, int length, std::vector<DtInetEndpoint*>& destinations, unsigned int flags) {
  int result = length;
  sendToEach(destinations, [&](SocketList::value_type& entry) {
    DtInetEndpoint to(entry.first);
    if (entry.second->sendTo(data, static_cast<unsigned long>(length), to, flags) == length) return true;
    // A peer that ended its connection is only dropped (the removal callbacks tell of it), not a failed send.
    if (entry.second->state() != DtInetSockTerminated) result = -1;
    return false;
  });
  return result;
}

int DtInetSocketMgr::sendTo(std::vector<std::vector<char>*> chain, std::vector<DtInetEndpoint*>& destinations,
                            unsigned int flags) {
  int result = 0;
  sendToEach(destinations, [&](SocketList::value_type& entry) {
    DtInetEndpoint to(entry.first);
    int n = entry.second->sendChainTo(chain, to, flags);
    if (n < 0) {
      if (entry.second->state() != DtInetSockTerminated) result = -1;
      return false;
    }
    if (result >= 0) result = n;
    return true;
  });
  return result;
}

template <typename Receive>
int DtInetSocketMgr::receive(DtInetEndpoint& from, Receive op) {
  auto range = mySocketList.equal_range(myLastRead.first);
  auto start = range.first;
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == myLastRead.second) {
      start = std::next(it);
      break;
    }
  }
  if (start == mySocketList.end()) start = mySocketList.begin();
  std::vector<DtInetSocket*> failed;
  int result = 0;
  for (auto it = start; it != mySocketList.end(); ++it) {
    result = op(it->second, from);
    if (result > 0) {
      myLastRead = *it;
      break;
    }
    // The caller's buffer is too small, not the connection at fault: dropping the connection for it would lose
    // all that follows on it, so the caller gets the result and the connection stays.
    if (result == DtInetSockBufferTooSmall) break;
    if (result < 0) {
      if (it->second->getLastError() != 0) {
        DtInetSocket* s = it->second;
        removeByItem(s, mySocketList);
        notifyRemoved(s);
        return result;
      }
      failed.push_back(it->second);
      result = 0;
    }
  }
  for (DtInetSocket* f : failed)
    if (removeByItem(f, mySocketList)) notifyRemoved(f);
  return result;
}

int DtInetSocketMgr::recvFrom(char* buffer, unsigned long length, DtInetEndpoint& from, unsigned int flags) {
  return receive(from, [&](DtInetSocket* s, DtInetEndpoint& f) { return s->recvFrom(buffer, length, f, flags); });
}

int DtInetSocketMgr::recvToChainFrom(std::vector<std::vector<char>*>& chain, DtInetEndpoint& from, unsigned int flags) {
  return receive(from, [&](DtInetSocket* s, DtInetEndpoint& f) { return s->recvToChainFrom(chain, f, flags); });
}

void DtInetSocketMgr::addCallback(CallbackMap& map, DtInetSocketCb cb, void* data, int priority) {
  if (priority < 0) priority = map.empty() ? 0 : map.rbegin()->first + 1;
  if (map.count(priority) != 0) return;
  map.emplace(priority, new DtInetSocketCbInfo(cb, data, priority));
}

void DtInetSocketMgr::removeCallback(CallbackMap& map, DtInetSocketCb cb) {
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it->second->myCallback == cb) {
      delete it->second;
      map.erase(it);
      return;
    }
  }
}

void DtInetSocketMgr::addSocketAdditionCallback(DtInetSocketCb cb, void* data, int priority) {
  addCallback(myAdditionCallbacks, cb, data, priority);
}
void DtInetSocketMgr::removeSocketAdditionCallback(DtInetSocketCb cb, void*) {
  removeCallback(myAdditionCallbacks, cb);
}
void DtInetSocketMgr::addSocketRemovalCallback(DtInetSocketCb cb, void* data, int priority) {
  addCallback(myRemovalCallbacks, cb, data, priority);
}
void DtInetSocketMgr::removeSocketRemovalCallback(DtInetSocketCb cb, void*) { removeCallback(myRemovalCallbacks, cb); }
unsigned int DtInetSocketMgr::getServerFlags() const { return myServerFlags; }
unsigned int DtInetSocketMgr::getConnectionFlags() const { return myConnectionFlags; }
int DtInetSocketMgr::getLastError() { return myLastError; }
DtString DtInetSocketMgr::getLastErrorString() { return myLastErrorString; }

void DtInetSocketMgr::clearError() {
  myLastError = 0;
  myLastErrorString = "";
}

void DtInetSocketMgr::addSocketCreationCallback(DtInetSocketCreationCb cb, void* data) {
  myCreationCallback = cb;
  myCreationCallbackData = data;
  delete myAcceptSocket;
  myAcceptSocket = nullptr;
}

}  // namespace QORRti

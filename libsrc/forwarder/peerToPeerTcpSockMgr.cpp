#include "peerToPeerTcpSockMgr.h"

#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzPrint.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {
// Non-blocking, no-delay and address reuse among them.
constexpr unsigned int thePeerSocketFlags = 0xCC3;
}  // namespace

DtPeerToPeerTcpSockMgr::DtPeerToPeerTcpSockMgr(int defaultPeerPort, DtMsgHeaderReaderPtr const& reader,
                                               unsigned long maxMsgSize, int maxQueuedMessages, int reconnectTries,
                                               float reconnectDelay)
    : DtTcpMsgSocketMgr(reader, maxMsgSize, maxQueuedMessages),
      myDefaultPeerPort(defaultPeerPort),
      myReconnectTries(reconnectTries),
      myReconnectDelay(reconnectDelay),
      myPeerReader(reader),
      myPeerMaxMsgSize(maxMsgSize),
      myPeerMaxQueued(maxQueuedMessages) {}

DtPeerToPeerTcpSockMgr::~DtPeerToPeerTcpSockMgr() { myPending.clear(); }

DtTcpMsgSocket* DtPeerToPeerTcpSockMgr::connectToPeer(QORRti::DtInetAddr const& address, QORRti::DtInetDevice* device) {
  return connectToPeer(address, myDefaultPeerPort, device);
}

namespace {
// Starts the connection without waiting: the socket layer's own connect waits for the peer's answer even on a
// non-blocking socket, which stopped the forwarder, and every federate and link it serves, for as long as a silent
// peer took to time out. True when the attempt is under way (or done).
bool startConnect(int fd, QORRti::DtInetAddr const& address, int port) {
  sockaddr_storage to{};
  socklen_t size = 0;
  std::string text = address.toDtString().stdString();
  if (address.isIPv6()) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&to);
    a->sin6_family = AF_INET6;
    a->sin6_port = htons(static_cast<unsigned short>(port));
    if (::inet_pton(AF_INET6, text.c_str(), &a->sin6_addr) != 1) return false;
    size = sizeof *a;
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&to);
    a->sin_family = AF_INET;
    a->sin_port = htons(static_cast<unsigned short>(port));
    if (::inet_pton(AF_INET, text.c_str(), &a->sin_addr) != 1) return false;
    size = sizeof *a;
  }
  int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), size) == 0) return true;
  return errno == EINPROGRESS || errno == EINTR;
}
}  // namespace

DtTcpMsgSocket* DtPeerToPeerTcpSockMgr::connectToPeer(QORRti::DtInetAddr const& address, int port,
                                                      QORRti::DtInetDevice* device) {
  QORRti::DtInetEndpoint to(address, static_cast<unsigned short>(port), QORRti::DtInetProtocolTCP);
  auto tcp = std::make_unique<QORRti::DtInetTcpSocket>(to, 0, device, thePeerSocketFlags, false);
  if (!tcp->openSocket() || !startConnect(tcp->descriptor(), address, port)) {
    QORRti::DtInfo << "TcpForwarder:: Peer Connection to " << address.toDtString() << " : " << port << " failed\n";
    return nullptr;
  }
  auto socket = std::make_unique<DtTcpMsgSocket>(tcp.release(), myPeerReader, myPeerMaxMsgSize, myPeerMaxQueued);
  applySettings(socket.get());
  DtTcpMsgSocket* made = socket.get();
  myPending[made] = Pending{std::move(socket)};
  return made;
}

void DtPeerToPeerTcpSockMgr::applySettings(DtTcpMsgSocket* socket) const {
  if (myBundle != 0) socket->enableBundling(myBundle);
  if (myCompression != 0) socket->enableCompression(myCompression);
  if (myRecvBuffer != 0) socket->setRecvBufferSize(myRecvBuffer);
  if (mySendBuffer != 0) socket->setSendBufferSize(mySendBuffer);
}

int DtPeerToPeerTcpSockMgr::connectOutcome(DtTcpMsgSocket* socket) {
  if (socket->isConnected()) return 1;
  // Writable once the handshake has ended either way; the socket error tells which way.
  pollfd p{socket->descriptor(), POLLOUT, 0};
  if (p.fd < 0) return -1;
  if (::poll(&p, 1, 0) <= 0) return 0;
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return -1;
  if ((p.revents & (POLLERR | POLLHUP)) != 0) return -1;
  QORRti::DtInetTcpSocket* tcp = socket->inetTcpSocket();
  tcp->openAcceptedConnection(tcp->destination());  // the connection is up: the socket takes the connected state
  return 1;
}

void DtPeerToPeerTcpSockMgr::failPending(DtTcpMsgSocket* socket) {
  auto it = myPending.find(socket);
  if (it == myPending.end()) return;
  QORRti::DtVerbose << "TcpForwarder:: Peer Connection failed to: " << socket->destination().address().toDtString()
                    << "\n";
  DtTcpMsgSocket* released = it->second.mySocket.release();
  myPending.erase(it);
  // Known to the base for a moment, so that its removal callbacks hear of the failure and it deletes the socket.
  DtTcpMsgSocketMgr::addSocket(released);
  DtTcpMsgSocketMgr::removeAndDelete(released);
  ++myAborted;
}

void DtPeerToPeerTcpSockMgr::processConnections() {
  if (myBusy) return;
  myBusy = true;
  try {
    // Walked from a copy, each socket looked up again: a callback may connect, abort or remove pending sockets.
    std::vector<DtTcpMsgSocket*> pending;
    pending.reserve(myPending.size());
    for (auto const& entry : myPending) pending.push_back(entry.first);
    for (DtTcpMsgSocket* s : pending) {
      auto it = myPending.find(s);
      if (it == myPending.end()) continue;
      int outcome = connectOutcome(s);
      if (outcome < 0) {
        failPending(s);
      } else if (outcome > 0) {
        DtTcpMsgSocket* socket = it->second.mySocket.release();
        myPending.erase(it);
        addSocket(socket);  // from now on serviced and owned by the base
        myInitiated.insert(socket);
        for (auto const& cb : std::list<DtSocketCbInfo>(myEstablishedCallbacks)) cb.myCallback(socket, cb.myUserData);
      }
    }
    DtTcpMsgSocketMgr::processConnections();
  } catch (...) {
    myBusy = false;
    throw;
  }
  myBusy = false;
}

void DtPeerToPeerTcpSockMgr::removeAndDeletePeerConnection(DtTcpMsgSocket* socket, bool aborted) {
  auto it = myPending.find(socket);
  if (it != myPending.end()) {
    it->second.mySocket.release();
    myPending.erase(it);
    if (aborted) ++myAborted;
    addSocket(socket);
  }
  removeAndDelete(socket);
}

void DtPeerToPeerTcpSockMgr::removeAndDelete(DtTcpMsgSocket* socket) {
  myInitiated.erase(socket);
  DtTcpMsgSocketMgr::removeAndDelete(socket);
}

bool DtPeerToPeerTcpSockMgr::repairPeerSocket(DtTcpMsgSocket* socket) {
  if (socket == nullptr) return false;
  QORRti::DtString peer = socket->destination().toDtString(true);
  if (socket->isConnected() && socket->testConnectionStatus()) {
    QORRti::DtWarn << "Connection " << peer << " restored." << '\n';
    return true;
  }
  if (myReconnectTries <= 0) {
    QORRti::DtWarn << "Connection " << peer << " Failed." << '\n';
    return false;
  }
  // Nothing waits here: a new attempt (outgoing) or the peer's return (accepted) is followed on later passes, for up
  // to the tries times the delay. Asked by issue 62 (a cut link slows only its own traffic): sleeping through the
  // tries here would stop the forwarder, and every federate and link it serves, for tries times delay seconds.
  if (initiated(socket))
    QORRti::DtWarn << "Lost connection to " << peer << ", attempting to restore, try 1.\n";
  else
    QORRti::DtWarn << "Lost connection from " << peer << ", waiting for restore, try 1.\n";
  return false;
}

void DtPeerToPeerTcpSockMgr::addSocketEstablishedCallback(DtTcpSocketMgrCb cb, void* data) {
  myEstablishedCallbacks.push_back({cb, data});
}

void DtPeerToPeerTcpSockMgr::removeSocketEstablishedCallback(DtTcpSocketMgrCb cb, void* data) {
  for (auto it = myEstablishedCallbacks.begin(); it != myEstablishedCallbacks.end(); ++it) {
    if (*it == DtSocketCbInfo{cb, data}) {
      myEstablishedCallbacks.erase(it);
      return;
    }
  }
}

int DtPeerToPeerTcpSockMgr::abortPendingConnections() {
  std::vector<DtTcpMsgSocket*> all;
  for (auto const& e : myPending) all.push_back(e.first);
  for (DtTcpMsgSocket* s : all) removeAndDeletePeerConnection(s, true);
  return myAborted;
}

bool DtPeerToPeerTcpSockMgr::isPending(DtTcpMsgSocket const* socket) const {
  return myPending.count(const_cast<DtTcpMsgSocket*>(socket)) != 0;
}

void DtPeerToPeerTcpSockMgr::enableBundling(unsigned long size) {
  myBundle = size;
  DtTcpMsgSocketMgr::enableBundling(size);
}

void DtPeerToPeerTcpSockMgr::enableCompression(unsigned char level) {
  myCompression = level;
  DtTcpMsgSocketMgr::enableCompression(level);
}

void DtPeerToPeerTcpSockMgr::setSendBufferSize(unsigned int bytes) {
  mySendBuffer = bytes;
  DtTcpMsgSocketMgr::setSendBufferSize(bytes);
}

void DtPeerToPeerTcpSockMgr::setRecvBufferSize(unsigned int bytes) {
  myRecvBuffer = bytes;
  DtTcpMsgSocketMgr::setRecvBufferSize(bytes);
}

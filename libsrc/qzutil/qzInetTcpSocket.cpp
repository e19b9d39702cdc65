/*
 * Runs one TCP endpoint, either a listener or a stream, through a chain of states held in myState:
 * prepared, open or listening, connecting or connected, then terminated or closed. The presence of
 * an acceptor decides the role, and almost every call checks role and state before it touches the
 * descriptor. A stream is opened and bound, connected or filled by a listener's accept, and then
 * moves data either directly through Asio or, with asynchronous flags, through the queues of
 * myPimpl. Failures end up in the last error, while a connection lost to the peer is recorded
 * separately as a termination. The option setters work on an open descriptor, so the open, listen
 * and accept paths apply the remembered options once they have one.
 */
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <cerrno>
#include <cstring>
#include <string>

#include "qzInetSockOptions.h"
#include "qzInetSockQueue.h"
#include "qzInetSockText.h"
#include "qzInetTcpSockPimpl.h"

namespace QORRti {

namespace ip = boost::asio::ip;
using boost::system::error_code;
using inetSockText::S;
using inetSockText::txt;

namespace {

// The termination code recorded when the peer ends the stream: the value Asio gives its end of stream.
constexpr int theEndOfStreamCode = 2;

// The setting holds for the whole process. With the signal ignored, a write to a connection the
// peer has closed comes back as an EPIPE error instead of ending the process, which is the
// signal's default action.
void ignoreSigpipe() { ::signal(SIGPIPE, SIG_IGN); }

// The I/O service a socket's stream is made on. A socket with background I/O runs its own on its thread; the others
// never run one and share a single service, since each service's reactor costs three descriptors (an epoll set, an
// eventfd and a timerfd): with one each, a server under the usual limit of 1024 descriptors would refuse every
// connection past about 250.
boost::asio::io_service& serviceFor(unsigned int flags, boost::asio::io_service& own) {
  // Either asynchronous flag is enough: a socket that only sends in the background still needs a
  // service its own thread can run. The flags must therefore be final before the stream is made,
  // because a stream stays on the service it was created with.
  if ((flags & (DtInetSockAsyncReceive | DtInetSockAsyncSend)) != 0) return own;
  // Never destroyed: sockets may outlive static destruction.
  static auto* shared = new boost::asio::io_service();
  return *shared;
}

// Going through the text form serves IPv4 and IPv6 alike, without handling the address bytes of
// either family.
DtInetAddr addrFromLibrary(ip::address const& a) { return DtInetAddr(a.to_string().c_str(), nullptr); }

// The buffers point into the parts and copy nothing, so the chain must stay alive and unresized
// until the send returns. Null entries are skipped: parts of 10 bytes, null and 20 bytes give two
// buffers and 30 bytes.
std::vector<boost::asio::const_buffer> gather(std::vector<std::vector<char>*> const& chain) {
  std::vector<boost::asio::const_buffer> out;
  for (auto* part : chain)
    if (part) out.emplace_back(part->data(), part->size());
  return out;
}

// Room is measured by each part's size(), not its capacity, so an empty part receives nothing.
// Parts fill in order and keep their sizes: a read of 120 bytes into parts of 100 and 50 fills the
// first and 20 bytes of the second, and only the returned count tells where the data ends.
std::vector<boost::asio::mutable_buffer> scatter(std::vector<std::vector<char>*>& chain) {
  std::vector<boost::asio::mutable_buffer> out;
  for (auto* part : chain)
    if (part) out.emplace_back(part->data(), part->size());
  return out;
}

// Gives the pre-send callbacks' accounting its starting total; null entries count as nothing, as
// in gather().
size_t chainBytes(std::vector<std::vector<char>*> const& chain) {
  size_t n = 0;
  for (auto* part : chain)
    if (part) n += part->size();
  return n;
}

}  // namespace

// Makes neither stream nor acceptor; the stream comes later, from openSocket() or from the
// listener that accepts into this socket. The member order matters: the engine's constructor calls
// back into tcpSocket(), which reads myIo, and it keeps the raw service pointer.
DtInetTcpSocket::DtInetTcpSocket() : myIo(std::make_unique<DtInetTcpSocketIo>()) {
  myIo->myIoService = std::make_unique<boost::asio::io_service>();
  myPimpl = std::make_unique<DtInetTcpSockPimpl>(myIo->myIoService.get(), this);
}

// Creating the acceptor here is what makes this a server socket for the rest of its life. A failed
// listen is recorded in the object and not reported by the constructor, so isOk() has to be asked
// afterwards.
DtInetTcpSocket::DtInetTcpSocket(unsigned short localPort, DtInetDevice* device, DtInetUtils::DtInetAddrFamily family,
                                 unsigned int flags, bool listenNow)
    : myIo(std::make_unique<DtInetTcpSocketIo>()), myFamily(family) {
  myIo->myIoService = std::make_unique<boost::asio::io_service>();
  myIo->myAcceptor = std::make_unique<ip::tcp::acceptor>(*myIo->myIoService);
  ignoreSigpipe();
  myPimpl = std::make_unique<DtInetTcpSockPimpl>(myIo->myIoService.get(), this);
  myFlags = flags;
  deriveFlagBooleans();
  // The booleans were derived from the flags as passed in; after that the transfer bits are
  // dropped, since a listening socket carries no data itself. Masking them earlier would hide them
  // from deriveFlagBooleans().
  myFlags = flags & ~(DtInetSockReceive | DtInetSockSend | DtInetSockAsyncReceive | DtInetSockAsyncSend);
  myOpenOnCreate = listenNow;
  setLocalPort(localPort);
  bindToDevice(device);
  myState = DtInetSockInitialized;
  if (listenNow) listenForConnections();
}

// The stream is made on the socket's own service whatever the flags say, so openSocket() finds it
// present and does not choose another. The destination has to be stored before the open, which
// takes the address family from it. A failed open skips the connect.
DtInetTcpSocket::DtInetTcpSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device,
                                 unsigned int flags, bool connectNow)
    : myIo(std::make_unique<DtInetTcpSocketIo>()) {
  myIo->myIoService = std::make_unique<boost::asio::io_service>();
  myIo->myTcpSocket = std::make_unique<ip::tcp::socket>(*myIo->myIoService);
  ignoreSigpipe();
  myPimpl = std::make_unique<DtInetTcpSockPimpl>(myIo->myIoService.get(), this);
  setLocalPort(localPort);
  myDestination = destination;
  bindToDevice(device);
  myFlags = flags;
  deriveFlagBooleans();
  myOpenOnCreate = connectNow;
  myState = DtInetSockInitialized;
  if (connectNow && openSocket()) connectToDestination();
}

// The order is the point. Closing first stops the background thread while the stream it uses still
// exists; then the engine goes, then stream and acceptor, and last the service, which must outlive
// the I/O objects built on it.
DtInetTcpSocket::~DtInetTcpSocket() {
  closeSocket();
  myPimpl.reset();
  myIo->myTcpSocket.reset();
  myIo->myAcceptor.reset();
  myIo->myIoService.reset();
  myState = DtInetSockClosed;
}

// The role depends on the object, not on the state: closeSocket() closes the acceptor but keeps
// it, so a closed server still answers true.
bool DtInetTcpSocket::isServerSock() const { return myIo->myAcceptor != nullptr; }
// The untyped pointer is cast back to a Boost stream by the engine. It is null until a stream has
// been made, which is why the engine asks again when it starts instead of trusting what it saw at
// construction.
void* DtInetTcpSocket::tcpSocket() { return myIo->myTcpSocket.get(); }
void* DtInetTcpSocket::tcpServerSocket() { return myIo->myAcceptor.get(); }

// The destination decides the address family at open time, so a change after that would no longer
// match the descriptor and is refused with EISCONN.
bool DtInetTcpSocket::setDestination(DtInetEndpoint const& endpoint) {
  if (myState != DtInetSockUninitialized && myState != DtInetSockInitialized) {
    myLastError = EISCONN;
    myLastErrorString = "DtInetTcpSocket::setDestination(): Cannot change destination endpoint of open socket";
    return false;
  }
  return takeDestination(endpoint, DtInetProtocolTCP,
                         "DtInetTcpSocket::setDestination(): Specified destination endpoint is not TCP");
}

bool DtInetTcpSocket::bindToDevice(DtInetDevice const* device) { return keepHostIf(device); }

// Prepares the socket without opening it, and makes no stream; openSocket() or acceptConnection()
// supplies one later. One accepted part is enough: if the destination is refused but the device is
// kept, the socket still becomes Initialized and the result is true.
bool DtInetTcpSocket::setSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device,
                                unsigned int flags) {
  if (myState != DtInetSockUninitialized && myState != DtInetSockInitialized) return false;
  setLocalPort(localPort);
  myFlags = flags;
  deriveFlagBooleans();
  myOpenOnCreate = false;
  bool a = setDestination(destination);
  bool b = bindToDevice(device);
  if (a || b) myState = DtInetSockInitialized;
  return a || b;
}

// A stream counts as usable from Open on, before it has a peer. A prepared, terminated or closed
// socket is not ok in either role.
bool DtInetTcpSocket::isOk() {
  if (isServerSock()) return myState == DtInetSockListening || myState == DtInetSockConnecting;
  return myState == DtInetSockOpen || myState == DtInetSockConnecting || myState == DtInetSockConnected;
}

// The acceptor keeps ownership of the descriptor: a caller may wait on it but must not close it.
// The result is -1 unless the socket is listening at this moment.
int DtInetTcpSocket::listeningDescriptor() const {
  if (myState != DtInetSockListening || !myIo->myAcceptor || !myIo->myAcceptor->is_open()) return -1;
  return myIo->myAcceptor->native_handle();
}

// Unlike listeningDescriptor(), this does not look at the state, so the number is available from
// openSocket() on, before any connection. It stays owned by the stream.
int DtInetTcpSocket::descriptor() const {
  if (!myIo->myTcpSocket || !myIo->myTcpSocket->is_open()) return -1;
  return myIo->myTcpSocket->native_handle();
}

// Opens and binds the stream but does not connect it. Calling it again on an open socket succeeds
// without doing anything.
bool DtInetTcpSocket::openSocket() {
  static char const* const prefix = "DtInetTcpSocket::openSocket(): ";
  if (myState == DtInetSockOpen || myState == DtInetSockListening || myState == DtInetSockConnecting ||
      myState == DtInetSockConnected)
    return true;
  // Opening starts from Initialized alone, so a closed or terminated socket is not reopened by
  // this call.
  if (myState != DtInetSockInitialized) {
    setError(ENOTRECOVERABLE, S(std::string(prefix) + "Invalid state " + std::to_string(myState)));
    return false;
  }
  // A listener gets its descriptor in listenForConnections(), so there is nothing to open for it
  // at this point.
  if (isServerSock()) return true;
  if (myLocalEndpoint.protocol() == DtInetProtocolUDP) {
    setError(EPROTONOSUPPORT, S(std::string(prefix) + "Cannot open TCP socket from local UDP endpoint"));
    return false;
  }
  // A destination without a protocol is taken as TCP, so the check that follows refuses only one
  // explicitly set to UDP.
  if (myDestination.protocol() == DtInetProtocolNotSet) myDestination.setProtocol(DtInetProtocolTCP);
  if (myDestination.protocol() == DtInetProtocolUDP) {
    setError(EPROTONOSUPPORT, S(std::string(prefix) + "Cannot open TCP socket to a remote UDP endpoint"));
    return false;
  }
  // Starts from the wildcard address in the destination's family, because the socket is later
  // opened with the family of the local endpoint. A device's own address replaces it below, which
  // ties the connection to that interface.
  DtInetAddr local =
      DtInetAddr::inaddrAny(myDestination.isIPv6() ? DtInetUtils::DtInetAddrIPv6 : DtInetUtils::DtInetAddrIPv4);
  if (myHostIf && myDestination.isIPv6() && myHostIf->hasIpv6Addr()) {
    local = *myHostIf->ipv6Addr();
  } else if (myHostIf && myHostIf->hasIpv4Addr()) {
    local = *myHostIf->ipv4Addr();
  }
  myLocalEndpoint.setEndpoint(DtInetProtocolTCP, local, myLocalEndpoint.port());
  try {
    if (!myIo->myIoService) myIo->myIoService = std::make_unique<boost::asio::io_service>();
    if (!myIo->myTcpSocket)
      myIo->myTcpSocket = std::make_unique<ip::tcp::socket>(serviceFor(myFlags, *myIo->myIoService));
    ip::tcp::endpoint const& ep = *myLocalEndpoint.tcpEndpoint();
    // The throwing forms of open() and bind() are used, so the first failure skips the remaining
    // steps and lands in the handlers below. The options sit between the two because they need a
    // descriptor, and address reuse has an effect only if it is set before bind().
    myIo->myTcpSocket->open(ep.protocol());
    setNonBlockingOption(myIsNonBlocking);
    setTcpNoDelayOption(myIsNoDelay);
    setReuseAddressOption((myFlags & DtInetSockReuseAddress) != 0);
    setSendBufferSize(0xFFFFFFFFu);
    setReceiveBufferSize(0xFFFFFFFFu);
    myIo->myTcpSocket->bind(ep);
    myState = DtInetSockOpen;
    // Port 0 asks the system for a free port. The number it chose is read back, so that
    // myLocalEndpoint names the real port and not 0.
    if (myLocalEndpoint.port() == 0) myLocalEndpoint.setPort(myIo->myTcpSocket->local_endpoint().port());
    return true;
  } catch (boost::system::system_error const& e) {
    // Must stay ahead of the std::exception handler, its base class, or the system's error code
    // would be lost.
    setError(e.code().value(), S(std::string(prefix) + "Error opening Boost socket\n" + e.code().message()));
  } catch (std::exception const& e) {
    // Such an exception carries no system code, so EINVAL stands in for one.
    setError(EINVAL, S(std::string(prefix) + e.what()));
  }
  return false;
}

// Opens the socket first if needed, so a prepared socket can be connected in one call. A socket
// already connecting or connected gives true without a second attempt.
bool DtInetTcpSocket::connectToDestination() {
  if (myState == DtInetSockInitialized) {
    if (!openSocket()) return false;
  } else if (myState == DtInetSockConnecting || myState == DtInetSockConnected) {
    return true;
  } else if (isServerSock() || myState != DtInetSockOpen) {
    return false;
  }
  // A server that has not begun to listen gets this far, since openSocket() returns true for it;
  // having no stream, it is stopped here.
  if (!myIo->myTcpSocket) {
    myLastError = EBADF;
    myLastErrorString = "DtInetTcpSocket::connectToDestination() called on uninitialized socket";
    return false;
  }
  error_code ec;
  myIo->myTcpSocket->connect(*myDestination.tcpEndpoint(), ec);
  if (ec) {
    // A connect still in progress counts as success. The state stays Connecting, in which sends
    // and receives are allowed, and the first successful send moves it to Connected.
    if (myIsNonBlocking && (ec.value() == EAGAIN || ec.value() == EINPROGRESS)) {
      myState = DtInetSockConnecting;
      // The engine's reads and writes wait for the connection to complete; without it the sends of a
      // connecting asynchronous socket would queue for a thread that never runs (lost data).
      if (myIsAsync) myPimpl->start(myFlags);
    } else {
      setError(ec.value(),
               S("DtInetTcpSocket::connectToDestination(): Error connecting Boost socket\n" + ec.message()));
      return false;
    }
  } else {
    if (myIsAsync) myPimpl->start(myFlags);
    myState = DtInetSockConnected;
  }
  // Connecting makes the system settle the real local address. It replaces a wildcard address or
  // port 0; if it cannot be read, the old endpoint stays and the connect still succeeds.
  if (myLocalEndpoint.address().isAnyAddr() || myLocalEndpoint.port() == 0) {
    error_code lec;
    ip::tcp::endpoint le = myIo->myTcpSocket->local_endpoint(lec);
    if (!lec) myLocalEndpoint.setEndpoint(DtInetProtocolTCP, addrFromLibrary(le.address()), le.port());
  }
  return true;
}

// The server's counterpart to opening and connecting: fixes the local address, then opens, binds
// and listens. Repeating it on a listening socket returns true.
bool DtInetTcpSocket::listenForConnections() {
  if (myState == DtInetSockListening || myState == DtInetSockConnecting) return true;
  if (myState != DtInetSockUninitialized && myState != DtInetSockInitialized) {
    setError(ENOTRECOVERABLE, S("DtInetTcpSocket::listenForConnections(): Invalid state " + std::to_string(myState)));
    return false;
  }
  bool failed = false;
  // Any family other than IPv6 is handled as IPv4, so an unset one listens on IPv4.
  DtInetUtils::DtInetAddrFamily family =
      myFamily == DtInetUtils::DtInetAddrIPv6 ? DtInetUtils::DtInetAddrIPv6 : DtInetUtils::DtInetAddrIPv4;
  if (myHostIf) {
    // The device's IPv6 address is used only when IPv6 was asked for; otherwise, or if the device
    // has none, its IPv4 address is taken.
    if (family == DtInetUtils::DtInetAddrIPv6 && myHostIf->hasIpv6Addr()) {
      myLocalEndpoint.setAddress(*myHostIf->ipv6Addr());
      myState = DtInetSockInitialized;
    } else if (myHostIf->hasIpv4Addr()) {
      myLocalEndpoint.setAddress(*myHostIf->ipv4Addr());
      myState = DtInetSockInitialized;
    } else {
      setError(EOPNOTSUPP, S("DtInetTcpSocket():: Specified interface does not have an IPv" +
                             std::to_string(static_cast<int>(myFamily)) + " address assigned. "));
      failed = true;
    }
    // Port 0 is refused only together with a device. On the wildcard address it is allowed, and
    // the chosen port is read back after the listen. The text is appended, so a message about a
    // missing address just above is kept.
    if (myLocalEndpoint.port() == 0) {
      myState = DtInetSockError;
      myLastError = EOPNOTSUPP;
      myLastErrorString += "Cannot open socket to listen on port 0";
      failed = true;
    }
  } else {
    myLocalEndpoint.setAddress(DtInetAddr::inaddrAny(family));
  }
  myLocalEndpoint.setProtocol(DtInetProtocolTCP);
  if (failed) return false;
  if (!myIo->myAcceptor) {
    myLastError = EBADF;
    myLastErrorString = "DtInetTcpSocket()::listenForConnections() called on uninitialized socket";
    return false;
  }
  try {
    ip::tcp::endpoint const& ep = *myLocalEndpoint.tcpEndpoint();
    // The order is fixed: options need the open descriptor, and address reuse must precede bind(),
    // so that a restarted server can take its port again while old connections linger in
    // TIME_WAIT.
    myIo->myAcceptor->open(ep.protocol());
    setNonBlockingOption(myIsNonBlocking);
    setTcpNoDelayOption(myIsNoDelay);
    setReuseAddressOption((myFlags & DtInetSockReuseAddress) != 0);
    myIo->myAcceptor->bind(ep);
    // The argument is the backlog, the number of completed connections that may wait to be
    // accepted; the system may cap it lower.
    myIo->myAcceptor->listen(1024);
    myState = DtInetSockListening;
    if (myLocalEndpoint.port() == 0) myLocalEndpoint.setPort(myIo->myAcceptor->local_endpoint().port());
    return true;
  } catch (boost::system::system_error const& e) {
    setError(e.code().value(), S(std::string("DtInetTcpSocket::listenForConnections(): ") +
                                 "Error opening Boost acceptor socket\n" + e.what()));
  } catch (std::exception const& e) {
    setError(EINVAL, S(std::string("DtInetTcpSocket::listenForConnections(): ") + e.what()));
  }
  return false;
}

// Readies a socket to receive a connection: it takes the listener's local endpoint and gets a
// stream that is not open yet. The accept then puts the descriptor into that stream.
bool DtInetTcpSocket::initAcceptedConnection(DtInetAddr const& address, unsigned short port, unsigned int flags) {
  myLocalEndpoint.setEndpoint(DtInetProtocolTCP, address, port);
  myFlags = flags;
  deriveFlagBooleans();
  myOpenOnCreate = false;
  myState = DtInetSockInitialized;
  if (!myIo->myIoService) myIo->myIoService = std::make_unique<boost::asio::io_service>();
  // The flags passed in choose the service the stream is built on. A stream that already exists is
  // kept, together with its service.
  if (!myIo->myTcpSocket) myIo->myTcpSocket = std::make_unique<ip::tcp::socket>(serviceFor(flags, *myIo->myIoService));
  return true;
}

// Finishes an accept once the stream holds the descriptor. The options remembered at preparation
// can be applied only now, as the setters do nothing on a stream that is not open.
bool DtInetTcpSocket::openAcceptedConnection(DtInetEndpoint peer) {
  myDestination = peer;
  setNonBlockingOption(myIsNonBlocking);
  setTcpNoDelayOption(myIsNoDelay);
  setReuseAddressOption((myFlags & DtInetSockReuseAddress) != 0);
  myState = DtInetSockConnected;
  // An accepted connection with asynchronous flags needs its engine like a client; without it its sends
  // would queue for a thread that never runs.
  if (myIsAsync) myPimpl->start(myFlags);
  return true;
}

// Takes one waiting connection into newSocket, which stays the caller's. A true result alone does
// not prove a connection: some failures return true with the error recorded on one of the two
// sockets, so ask newSocket->isOk(). False without a new error is the normal answer of a
// non-blocking listener with no peer waiting.
bool DtInetTcpSocket::acceptConnection(DtInetTcpSocket* newSocket, unsigned int flags) {
  static char const* const prefix = "DtInetTcpSocket::acceptConnection(): ";
  if (myState != DtInetSockListening) {
    myLastError = EINVAL;
    return false;
  }
  // No socket to take the connection into: refused, not read through (a crash).
  if (newSocket == nullptr) {
    myLastError = EINVAL;
    return false;
  }
  // The flags argument applies only to an uninitialized socket. One already prepared keeps its own
  // flags, and one in any other state is refused as already in use.
  if (newSocket->myState == DtInetSockUninitialized) {
    newSocket->initAcceptedConnection(myLocalEndpoint.address(), myLocalEndpoint.port(), flags);
  } else if (newSocket->myState != DtInetSockInitialized) {
    myLastError = EALREADY;
    return false;
  }
  if (!myIo->myAcceptor) {
    myLastError = EBADF;
    myLastErrorString = "DtInetTcpSocket()::acceptConnection() called on uninitialized socket";
    return false;
  }
  // A socket prepared by setSocket has no stream yet; the accept would write through a null one (a crash).
  if (!newSocket->myIo->myTcpSocket)
    newSocket->initAcceptedConnection(myLocalEndpoint.address(), myLocalEndpoint.port(), newSocket->myFlags);
  // Taken before the accept, as the mode wanted for the new stream; it can be set only once that
  // stream is open.
  bool newNonBlocking = newSocket->myIsNonBlocking;
  bool v6 = myLocalEndpoint.isIPv6();
  // The listener's non-blocking mode was set with fcntl(), which Asio does not track, so Asio's
  // own accept would wait for a peer. The system call returns EAGAIN at once instead.
  if (myIsNonBlocking) {
    sockaddr_storage peer{};
    socklen_t len = v6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    int fd = ::accept(myIo->myAcceptor->native_handle(), reinterpret_cast<sockaddr*>(&peer), &len);
    if (fd < 0) {
      // Saved at once, because later library calls may overwrite errno before the text is built.
      int err = errno;
      if (err == EAGAIN || err == EWOULDBLOCK) return false;
      // Out of descriptors or memory, or a connection gone before it was taken: the listening socket itself is
      // sound. Failed for good, it would refuse every later peer for a shortage that passes, or for one peer
      // that reset its connection before it was taken.
      bool const transient = err == EMFILE || err == ENFILE || err == ENOBUFS || err == ENOMEM || err == EINTR ||
                             err == ECONNABORTED || err == EPROTO || err == EPERM;
      DtString const text = S(std::string(prefix) + "Error on non-blocking accept()\n" + std::strerror(err));
      if (!transient) {
        setError(err, text);
        return false;
      }
      // Recorded without setError(), leaving the listener in its Listening state, so the next call
      // tries again.
      myLastError = err;
      myLastErrorString = text;
      return false;
    }
    error_code ec;
    // On success the stream owns the descriptor and closes it later. On failure it does not, so
    // the descriptor is closed here or it would leak. The error belongs to the new socket, and the
    // listener carries on.
    newSocket->myIo->myTcpSocket->assign(v6 ? ip::tcp::v6() : ip::tcp::v4(), fd, ec);
    if (ec) {
      ::close(fd);
      newSocket->setError(ec.value(), S(std::string(prefix) + "Error assigning descriptor to socket\n" + ec.message()));
      return true;
    }
    DtInetAddr peerAddr(peer, 0u);
    // The port arrives in network byte order: the bytes 0x1F 0x90 become 8080 on any host. The
    // family is read from the address accept() filled in, which tells which structure holds the
    // port.
    unsigned short port = peer.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&peer)->sin6_port)
                                                     : ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port);
    // On Linux an accepted descriptor does not inherit the listener's non-blocking mode, so the
    // new stream's mode is set explicitly.
    newSocket->setNonBlockingOption(newNonBlocking);
    newSocket->openAcceptedConnection(DtInetEndpoint(peerAddr, port, DtInetProtocolTCP));
    return true;
  }
  error_code ec;
  ip::tcp::endpoint peer;
  // Waits until a peer connects. The error form is used, so a failure is sorted below and does not
  // throw.
  myIo->myAcceptor->accept(*newSocket->myIo->myTcpSocket, peer, ec);
  if (ec) {
    int v = ec.value();
    // These codes concern a single connection or a passing shortage, so they are charged to the
    // new socket. Others, such as EBADF, mean trouble with the listener itself and are recorded
    // there.
    if (v == EPERM || v == EINTR || v == ENOMEM || v == EMFILE || v == EPROTO || v == ECONNABORTED || v == ENOBUFS) {
      newSocket->setError(v, S(std::string(prefix) + "Error creating new connection on socket\n" + ec.message()));
    } else {
      setError(v, S(std::string(prefix) + "Error on Boost acceptor socket\n" + ec.message()));
    }
    return true;
  }
  newSocket->setNonBlockingOption(newNonBlocking);
  newSocket->openAcceptedConnection(DtInetEndpoint(addrFromLibrary(peer.address()), peer.port(), DtInetProtocolTCP));
  return true;
}

// Closes the descriptor but keeps the stream and acceptor objects, so a second call finds nothing
// open and returns true. Only a socket that has neither object gets EBADF.
bool DtInetTcpSocket::closeSocket() {
  if (!myIo->myTcpSocket && !myIo->myAcceptor) {
    myLastError = EBADF;
    myLastErrorString = "DtInetTcpSocket::closeSocket() called on uninitialized socket";
    return false;
  }
  // Has to come before the close: stopping the engine gives queued sends a bounded time to go out,
  // which needs an open stream, and ends the thread that uses it.
  if (myIo->myTcpSocket && myIsAsync) myPimpl->stop();
  error_code ec;
  if (myIo->myTcpSocket && myIo->myTcpSocket->is_open()) {
    // Shutting down ends both directions for the peer before the descriptor goes. Its error is
    // ignored because the peer may already have gone, and the close follows either way.
    if (myState == DtInetSockConnected) {
      error_code ignored;
      myIo->myTcpSocket->shutdown(ip::tcp::socket::shutdown_both, ignored);
    }
    myIo->myTcpSocket->close(ec);
  } else if (myIo->myAcceptor && myIo->myAcceptor->is_open()) {
    myIo->myAcceptor->close(ec);
  }
  if (ec) {
    setError(ec.value(), S("DtInetTcpSocket::closeSocket(): Error closing Boost socket\n" + ec.message()));
    return false;
  }
  myState = DtInetSockClosed;
  return true;
}

namespace {

// The words of send and sendChain.
struct SendTexts {
  char const* notConnected;
  char const* notForSending;
  char const* uninitialized;
  // A prefix: sendFailed() appends the local endpoint, the destination and the system's text.
  char const* failedFrom;
};

// Lets send() and sendChain() share their checks and failure handling and still name themselves in
// the messages. The returned reference is to a static and stays valid.
SendTexts const& sendTexts(bool inChain) {
  static SendTexts const theSend{
      "DtInetTcpSocket::send(): Error - not connected.", "DtInetTcpSocket::send(): Socket not initialized for sending.",
      "DtInetTcpSocket()::send() called on uninitialized socket", "DtInetTcpSocket::send() failed from "};
  static SendTexts const theSendChain{"DtInetTcpSocket::sendChain(): Error - not connected.",
                                      "DtInetTcpSocket::sendChain(): Socket not initialized for sending.",
                                      "DtInetTcpSocket()::sendChain() called on uninitialized socket",
                                      "DtInetTcpSocket::sendChain() failed from "};
  return inChain ? theSendChain : theSend;
}

}  // namespace

// Sorts a failed send into a lost connection, which terminates the socket, or an error that is
// only recorded and leaves the state alone; the result is -1 in each case. The end of stream has
// its own argument because its code is ambiguous as a bare number: 2 is also ENOENT. ENOTCONN is
// treated as a loss for send() only; from sendChain() it is recorded as an ordinary error.
int DtInetTcpSocket::sendFailed(int code, bool endOfStream, DtString const& systemText, bool inChain) {
  if (code == ECONNRESET || code == ETIMEDOUT || code == ECONNABORTED ||
      (code == ENOTCONN && !inChain && myState != DtInetSockConnecting)) {
    myTerminationCode = code;
    myTerminationString = systemText;
    myState = DtInetSockTerminated;
  } else if (code == ENOTCONN && !inChain && myState == DtInetSockConnecting) {
    // Deliberately nothing: a non-blocking connect still in progress is no failure to record; the caller retries.
  } else if (endOfStream) {
    myTerminationCode = theEndOfStreamCode;
    myTerminationString = "Connection terminated by peer";
    myState = DtInetSockTerminated;
  } else if (code == EAGAIN) {
    // The system's send buffer is full for now. The connection stays as it is, and the caller can
    // offer the same data again.
    myLastError = EAGAIN;
  } else {
    myLastError = code;
    myLastErrorString = S(sendTexts(inChain).failedFrom + txt(myLocalEndpoint.toDtString(false)) + " to " +
                          txt(myDestination.toDtString(false)) + "\n" + txt(systemText));
  }
  return -1;
}

// Common gate of both senders. Connecting passes as well as Connected, since a pending connect may
// have completed without the state having been updated.
bool DtInetTcpSocket::readyToSend(bool inChain) {
  SendTexts const& texts = sendTexts(inChain);
  if (myState != DtInetSockConnected && myState != DtInetSockConnecting) {
    setError(ENOTCONN, texts.notConnected);
    return false;
  }
  if ((myFlags & (DtInetSockSend | DtInetSockAsyncSend)) == 0) {
    setError(EOPNOTSUPP, texts.notForSending);
    return false;
  }
  if (!myIo->myTcpSocket) {
    myLastError = EBADF;
    myLastErrorString = texts.uninitialized;
    return false;
  }
  return true;
}

// The result can be smaller than length when sending directly: if 400 of 1000 bytes are taken, the
// caller has to send the other 600. With asynchronous sending it is the number of bytes queued,
// not yet written.
int DtInetTcpSocket::send(char* data, unsigned long length, unsigned int) {
  if (!readyToSend(false)) return -1;
  error_code ec;
  int result;
  if (myFlags & DtInetSockAsyncSend) {
    // The data is copied, so the caller may reuse its buffer at once. The engine takes over the
    // copy, including on failure. An error of the background write shows up at a later send.
    result = myPimpl->asyncSend(new std::vector<char>(data, data + length), ec);
  } else {
    result = static_cast<int>(myIo->myTcpSocket->send(boost::asio::buffer(data, length), 0, ec));
    if (ec) result = -1;
  }
  if (result < 0) return sendFailed(ec.value(), inetSockQueue::isEndOfStream(ec), S(ec.message()), false);
  // From here on ENOTCONN means a lost connection and no longer a connect in progress, which
  // changes how sendFailed() and recvFailed() treat it.
  if (myState == DtInetSockConnecting) myState = DtInetSockConnected;
  countSent(result);
  return result;
}

// A stream has a single peer, so the endpoint argument is ignored.
int DtInetTcpSocket::sendTo(char* data, unsigned long length, DtInetEndpoint&, unsigned int flags) {
  return send(data, length, flags);
}

// The chain and its parts stay the caller's in both modes, as asynchronous sending joins them into
// a copy. Pre-send callbacks may handle some or all of the data themselves, and the post-send
// callbacks decide the final result.
int DtInetTcpSocket::sendChain(std::vector<std::vector<char>*>& chain, unsigned int callFlags) {
  if (!readyToSend(true)) return -1;
  int result = 0;
  long size;
  if (hasCallbacks(DtInetSockPreSend, callFlags)) {
    size = static_cast<long>(chainBytes(chain));
    for (auto& entry : myProcessingCallbacks[DtInetSockPreSend]) {
      DtInetSocketProcessingCbInfo* cb = entry.second;
      int left = cb->myCallback(this, 0, chain, myDestination, cb->myUserData);
      if (left < 0) {
        setError(-1, "DtInetTcpSocket::sendChain()/sendChainTo(): Pre-send callback failed.");
        return -1;
      }
      // Each callback returns how many bytes it left. With 100 bytes, a first callback leaving 60
      // gives a result of 40 and a size of 60; a second leaving 0 gives 100 and 0, and the socket
      // write is then skipped.
      result += static_cast<int>(size - left);
      size = left;
    }
  } else {
    // Without callbacks the size serves only as a yes or no for the write below: 1 stands for a
    // chain with entries, not for a byte count.
    size = chain.empty() ? 0 : 1;
  }
  if (size != 0) {
    error_code ec;
    if (myFlags & DtInetSockAsyncSend) {
      result = myPimpl->asyncSendChain(chain, ec);
    } else {
      // The chain is sent as the callbacks left it, and the count of this write replaces the one
      // they had built up.
      result = static_cast<int>(myIo->myTcpSocket->send(gather(chain), 0, ec));
      if (ec) result = -1;
    }
    if (result < 0) return sendFailed(ec.value(), inetSockQueue::isEndOfStream(ec), S(ec.message()), true);
  }
  if (myState == DtInetSockConnecting) myState = DtInetSockConnected;
  if (result != 0) countSent(result);
  return runPostSendCallbacks(chain, myDestination, result, callFlags,
                              "DtInetTcpSocket::sendChain()/sendChainTo(): Post-send callback failed.");
}

int DtInetTcpSocket::sendChainTo(std::vector<std::vector<char>*>& chain, DtInetEndpoint&, unsigned int flags) {
  return sendChain(chain, flags);
}

namespace {

// Both names are compared as full Asio codes, category included, so an equal number from another
// category does not match.
bool nothingToRead(error_code const& ec) {
  return ec == boost::asio::error::would_block || ec == boost::asio::error::try_again;
}

}  // namespace

// Tells the receivers what to return: -1 for a failure or an ended connection, 0 for nothing to
// read now, -4 for a lack of buffer space. Only a lost connection or the end of the stream
// terminates the socket.
int DtInetTcpSocket::recvFailed(int code, bool endOfStream, DtString const& systemText, bool inChain) {
  if (code == ECONNRESET || code == ETIMEDOUT || code == ECONNABORTED ||
      (code == ENOTCONN && myState != DtInetSockConnecting)) {
    myTerminationCode = code;
    myTerminationString = systemText;
    myState = DtInetSockTerminated;
    return -1;
  }
  // Only a connect still in progress gets here, as every other ENOTCONN was handled above. Nothing
  // is recorded, so the caller can simply try again.
  if (code == ENOTCONN) return -1;
  if (endOfStream) {
    myTerminationCode = theEndOfStreamCode;
    myTerminationString = "Connection terminated by peer";
    myState = DtInetSockTerminated;
    return -1;
  }
  if (code == EAGAIN || code == EWOULDBLOCK) return 0;
  if (code == ENOBUFS) return -4;
  // Both receive forms end the same way; the argument keeps the signature beside sendFailed's.
  (void)inChain;
  myLastError = code;
  myLastErrorString = S("DtInetTcpSocket::recv() failed on socket at " + txt(myLocalEndpoint.toDtString(false)) + "\n" +
                        txt(systemText));
  return -1;
}

// When reading directly, 0 means that nothing is waiting, not that the peer has closed: Asio
// reports a close as an end-of-stream error, which gives -1 and a terminated socket.
int DtInetTcpSocket::recv(char* buffer, unsigned long length, unsigned int) {
  if (!myIo->myTcpSocket) {
    myLastError = EBADF;
    myLastErrorString = "DtInetTcpSocket::recv() called on uninitialized socket";
    return -1;
  }
  if (myState != DtInetSockConnected && myState != DtInetSockConnecting) {
    myLastError = ENOTCONN;
    myLastErrorString =
        S("DtInetTcpSocket::recv() called on unconnected socket on " + txt(myLocalEndpoint.toDtString(false)));
    return -1;
  }
  error_code ec;
  int result;
  if (myFlags & DtInetSockAsyncReceive) {
    result = myPimpl->getFromReceiveQueue(buffer, length, ec);
  } else {
    result = static_cast<int>(myIo->myTcpSocket->receive(boost::asio::buffer(buffer, length), 0, ec));
    if (ec) result = -1;
  }
  if (result == -1 || ec) {
    // Nothing to read is what most looks at a non-blocking socket find: no error text is made for it.
    if (nothingToRead(ec)) return 0;
    return recvFailed(ec.value(), inetSockQueue::isEndOfStream(ec), S(ec.message()), false);
  }
  countReceived(result);
  return result;
}

// The sender is always the connected peer, so it is filled in before the read, whether or not data
// arrives.
int DtInetTcpSocket::recvFrom(char* buffer, unsigned long length, DtInetEndpoint& from, unsigned int flags) {
  from = myDestination;
  return recv(buffer, length, flags);
}

// The parts must already have the sizes they can accept, because reading fills them without
// growing them. Callbacks run before and after the read, and the last ones determine the result.
int DtInetTcpSocket::recvToChain(std::vector<std::vector<char>*>& chain, unsigned int callFlags) {
  if (myState != DtInetSockConnected && myState != DtInetSockConnecting) {
    myLastError = ENOTCONN;
    myLastErrorString =
        S("DtInetTcpSocket::recvToChain() called on unconnected socket on " + txt(myLocalEndpoint.toDtString(false)));
    return -1;
  }
  if (!myIo->myTcpSocket) {
    myLastError = EBADF;
    myLastErrorString = "DtInetTcpSocket()::recvToChain() called on uninitialized socket";
    return -1;
  }
  // No parts means no room, reported with the same -4 that recvFailed() gives for ENOBUFS.
  if (chain.empty()) return -4;
  int status = 0;
  int result = runPreReceiveCallbacks(chain, myDestination, status, callFlags);
  // A pre-receive callback can deliver the data itself. The socket is then not read, and the
  // callback's result is used as the byte count.
  if (status != DtInetSockDataSupplied) {
    error_code ec;
    if (myFlags & DtInetSockAsyncReceive) {
      result = myPimpl->getFromReceiveQueue(chain, ec);
    } else {
      result = static_cast<int>(myIo->myTcpSocket->receive(scatter(chain), 0, ec));
      if (ec) result = -1;
    }
    // Finding nothing is not a failure: the post-receive callbacks still run, with a count of 0.
    if (nothingToRead(ec)) {
      result = 0;
    } else if (result == -1 || ec) {
      // A failed read is a failure on a blocking socket as well: passed on as a result of 0 bytes, the failure
      // would be reported as a success.
      result = recvFailed(ec.value(), inetSockQueue::isEndOfStream(ec), S(ec.message()), true);
      // A failed read returns here, before the received count and the post-receive callbacks.
      if (result == -1) return -1;
    }
  }
  countReceived(result);
  return runPostReceiveCallbacks(chain, myDestination, status, result, callFlags);
}

int DtInetTcpSocket::recvToChainFrom(std::vector<std::vector<char>*>& chain, DtInetEndpoint& from, unsigned int flags) {
  from = myDestination;
  return recvToChain(chain, flags);
}

// Options work on the open acceptor of a server socket, else on the open stream socket.
template <typename Op>
bool DtInetTcpSocket::withOpenSocket(bool streamOnly, Op op) {
  // The operation must accept both socket types, which is why callers pass generic lambdas. With
  // streamOnly set, a server fails both branches. False means that the operation was not run at
  // all.
  if (!streamOnly && myIo->myAcceptor && myIo->myAcceptor->is_open()) {
    op(*myIo->myAcceptor);
    return true;
  }
  if (!isServerSock() && myIo->myTcpSocket && myIo->myTcpSocket->is_open()) {
    op(*myIo->myTcpSocket);
    return true;
  }
  return false;
}

// False covers two cases: no open socket, where no error is recorded, and a refused option, which
// reaches setError() through the callback. True means the option was set, whichever way it was
// switched.
template <typename Option>
bool DtInetTcpSocket::setBoolOption(bool on, char const* prefix, char const* words, bool streamOnly) {
  bool ok = false;
  auto fail = [this](int code, std::string const& text) { setError(code, S(text)); };
  if (!withOpenSocket(streamOnly,
                      [&](auto& socket) { ok = inetSockOptions::setBool<Option>(socket, on, prefix, words, fail); }))
    return false;
  return ok;
}

// Serves the sizes and watermarks, which are offered for streams only; a server or a closed stream
// gives false with no error recorded.
template <typename Option>
bool DtInetTcpSocket::setIntOption(unsigned int value, char const* prefix) {
  if (isServerSock() || !myIo->myTcpSocket || !myIo->myTcpSocket->is_open()) return false;
  return inetSockOptions::setInt<Option>(*myIo->myTcpSocket, value, prefix,
                                         [this](int code, std::string const& text) { setError(code, S(text)); });
}

// The option object holds a meaningful value only when this returns true, so callers check the
// result before reading it.
template <typename Option>
bool DtInetTcpSocket::getOption(Option& option, char const* prefix, bool streamOnly) {
  bool ok = false;
  auto fail = [this](int code, std::string const& text) { setError(code, S(text)); };
  if (!withOpenSocket(streamOnly, [&](auto& socket) { ok = inetSockOptions::get(socket, option, prefix, fail); }))
    return false;
  return ok;
}

// Returns the mode now in force, not whether the call worked: switching off successfully gives
// false, just like a failure. On a socket that is not open, the remembered mode stays untouched,
// to be applied once there is a descriptor.
bool DtInetTcpSocket::setNonBlockingOption(bool on) {
  static char const* const prefix = "DtInetTcpSocket::setNonBlockingOption(): Error ";
  if (myIo->myAcceptor && myIo->myAcceptor->is_open()) {
    int fd = myIo->myAcceptor->native_handle();
    // Switching off needs the current flags so as to clear a single bit. If reading them fails,
    // the -1 is caught before it could be written back as a set of flags.
    int fl = on ? O_NONBLOCK : ::fcntl(fd, F_GETFL, 0);
    if (fl < 0 || ::fcntl(fd, F_SETFL, on ? fl : (fl & ~O_NONBLOCK)) < 0) {
      int err = errno;
      setError(err,
               S(std::string(prefix) + (on ? "enabling" : "disabling") + " non-blocking IO\n" + std::strerror(err)));
      return false;
    }
    myIsNonBlocking = on;
    return on;
  }
  if (isServerSock() || !myIo->myTcpSocket || !myIo->myTcpSocket->is_open()) return false;
  error_code ec;
  // Set through Asio, so that its direct sends and receives return at once with would_block
  // instead of waiting.
  myIo->myTcpSocket->non_blocking(on, ec);
  if (ec) {
    setError(ec.value(),
             S(std::string(prefix) + (on ? "enabling" : "disabling") + " non-blocking IO\n" + ec.message()));
    return false;
  }
  // Remembered only after success, since connectToDestination() and acceptConnection() choose
  // their path by it.
  myIsNonBlocking = on;
  return on;
}

bool DtInetTcpSocket::setReuseAddressOption(bool on) {
  return setBoolOption<boost::asio::socket_base::reuse_address>(on, "DtInetTcpSocket::setReuseAddressOption(): Error ",
                                                                " address reuse\n", false);
}

bool DtInetTcpSocket::setDoNotRouteOption(bool on) {
  return setBoolOption<boost::asio::socket_base::do_not_route>(on, "DtInetTcpSocket::setDoNotRouteOption(): Error ",
                                                               " do-not-route\n", false);
}

// On turns Nagle's algorithm off, so small writes go out without waiting to be merged. The choice
// is remembered only if it was applied.
bool DtInetTcpSocket::setTcpNoDelayOption(bool on) {
  bool ok = setBoolOption<ip::tcp::no_delay>(on, "DtInetTcpSocket::setTcpNoDelayOption(): Error ",
                                             " Nagle coalescing (no-delay)\n", false);
  if (ok) myIsNoDelay = on;
  return ok;
}

// Zero seconds switches lingering off, so the abortive close that a zero timeout with linger
// enabled would give cannot be requested here. A value of 5 lets the close wait up to five seconds
// for unsent data.
bool DtInetTcpSocket::setTcpLingerOption(unsigned short seconds) {
  error_code ec;
  boost::asio::socket_base::linger option(seconds != 0, seconds);
  if (!withOpenSocket(false, [&](auto& socket) { socket.set_option(option, ec); })) return false;
  if (ec) {
    setError(ec.value(), S(std::string("DtInetTcpSocket::setTcpLingerOption(): Error ") +
                           (seconds ? "enabling" : "disabling") + " linger option\n" + ec.message()));
    return false;
  }
  return true;
}

// Matters to the blocking accept: when off, Asio silently passes over a connection aborted before
// it was taken; when on, it reports ECONNABORTED, which acceptConnection() charges to the new
// socket.
bool DtInetTcpSocket::setConnAbortedOption(bool on) {
  return setBoolOption<boost::asio::socket_base::enable_connection_aborted>(
      on, "DtInetTcpSocket::setConnAbortedOption(): Error ", " connection aborted option\n", false);
}

// Keep-alive probes let the system find a dead peer on an idle connection. The loss then surfaces
// as an error such as ETIMEDOUT, which terminates the socket on the next send or receive.
bool DtInetTcpSocket::setTcpKeepAliveOption(bool on) {
  return setBoolOption<boost::asio::socket_base::keep_alive>(on, "DtInetTcpSocket::setTcpKeepAliveOption(): Error ",
                                                             " TCP keep alives\n", false);
}

// Linux doubles the requested size for its own bookkeeping and caps it, so a request of 65536 can
// read back as 131072 from getSendBufferSize().
bool DtInetTcpSocket::setSendBufferSize(unsigned int bytes) {
  return setIntOption<boost::asio::socket_base::send_buffer_size>(
      bytes, "DtInetTcpSocket::setSendBufferSize(): Error setting send buffer size to ");
}

bool DtInetTcpSocket::setReceiveBufferSize(unsigned int bytes) {
  return setIntOption<boost::asio::socket_base::receive_buffer_size>(
      bytes, "DtInetTcpSocket::setReceiveBufferSize(): Error setting receive buffer size to ");
}

// Linux keeps this value fixed and refuses to change it, so do not rely on it there.
bool DtInetTcpSocket::setSendLowWatermark(unsigned int bytes) {
  return setIntOption<boost::asio::socket_base::send_low_watermark>(
      bytes, "DtInetTcpSocket::setSendLowWatermark(): Error setting send low watermark to ");
}

bool DtInetTcpSocket::setReceiveLowWatermark(unsigned int bytes) {
  return setIntOption<boost::asio::socket_base::receive_low_watermark>(
      bytes, "DtInetTcpSocket::setReceiveLowWatermark(): Error setting receive low watermark to ");
}

// False means either that the option is off or that it could not be read; the other boolean
// getters below answer the same way.
bool DtInetTcpSocket::getReuseAddressOption() {
  boost::asio::socket_base::reuse_address o;
  return getOption(o, "DtInetTcpSocket::getReuseAddressOption():", false) && o.value();
}

bool DtInetTcpSocket::getDoNotRouteOption() {
  boost::asio::socket_base::do_not_route o;
  return getOption(o, "DtInetTcpSocket::getDoNotRouteOption():", false) && o.value();
}

bool DtInetTcpSocket::getConnAbortedOption() {
  boost::asio::socket_base::enable_connection_aborted o;
  return getOption(o, "DtInetTcpSocket::getConnAbortedOption():", false) && o.value();
}

bool DtInetTcpSocket::getTcpKeepAliveOption() {
  boost::asio::socket_base::keep_alive o;
  return getOption(o, "DtInetTcpSocket::getTcpKeepAliveOption():", false) && o.value();
}

// If the option cannot be read, the caller's seconds are left unchanged; if lingering is off, they
// become 0. Only true means that the value is a timeout in force.
bool DtInetTcpSocket::getTcpLingerOption(unsigned short& seconds) {
  boost::asio::socket_base::linger o;
  if (!getOption(o, "DtInetTcpSocket::getTcpLingerOption():", false)) return false;
  seconds = o.enabled() ? static_cast<unsigned short>(o.timeout()) : 0;
  return o.enabled();
}

// Asks for the stream only, so a server gives 0, as does a closed stream or a failed read. The
// receive size and both watermarks follow the same rule.
int DtInetTcpSocket::getSendBufferSize() {
  boost::asio::socket_base::send_buffer_size o;
  return getOption(o, "DtInetTcpSocket::getSendBufferSize():", true) ? o.value() : 0;
}

int DtInetTcpSocket::getReceiveBufferSize() {
  boost::asio::socket_base::receive_buffer_size o;
  return getOption(o, "DtInetTcpSocket::getReceiveBufferSize():", true) ? o.value() : 0;
}

int DtInetTcpSocket::getSendLowWatermark() {
  boost::asio::socket_base::send_low_watermark o;
  return getOption(o, "DtInetTcpSocket::getSendLowWatermark():", true) ? o.value() : 0;
}

int DtInetTcpSocket::getReceiveLowWatermark() {
  boost::asio::socket_base::receive_low_watermark o;
  return getOption(o, "DtInetTcpSocket::getReceiveLowWatermark():", true) ? o.value() : 0;
}

// Counts what the system holds for this descriptor. With asynchronous receiving, chunks the engine
// has already moved to its queue are not included, so 0 does not mean that recv() has nothing to
// return.
int DtInetTcpSocket::getBytesAvailable() {
  if (isServerSock() || !myIo->myTcpSocket || !myIo->myTcpSocket->is_open()) return 0;
  error_code ec;
  boost::asio::socket_base::bytes_readable command(true);
  myIo->myTcpSocket->io_control(command, ec);
  if (ec) {
    setError(ec.value(), S("DtInetTcpSocket::getBytesAvailable():\n" + ec.message()));
    return 0;
  }
  return static_cast<int>(command.get());
}

}  // namespace QORRti

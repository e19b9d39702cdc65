/*
 * Opens, binds and drives a UDP socket over Boost.Asio, reading through direct Linux calls so that
 * cut-off datagrams and kernel drops can be noticed. Sends use the first socket; reads use
 * mySecondUdpSocket, which is the same socket unless openSocket() had to split the two. The flags
 * choose, per direction, between a system call in the caller's thread and the queues of
 * DtInetUdpSockPimpl, whose thread is started last on opening and stopped first on closing.
 * myState keeps the order: set up, open, optionally connect, close, and a closed object is not
 * opened again. In the receive calls 0 means nothing to hand out, -1 a failure and -4 a lack of
 * buffer room.
 */
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <boost/asio/ip/multicast.hpp>
#include <cerrno>
#include <cstring>
#include <string>

#include "qzInetSockOptions.h"
#include "qzInetSockText.h"
#include "qzInetUdpSockPimpl.h"

namespace QORRti {

namespace ip = boost::asio::ip;
using boost::system::error_code;
using inetSockText::S;
using inetSockText::txt;

namespace {

// Copies the address out; boostAddress() is dereferenced untested, so the argument must have its
// library form.
ip::address libAddr(DtInetAddr const& a) { return *a.boostAddress(); }

// Serves the asynchronous receive path, where the source arrives as a Boost endpoint. The address
// is given a name first because DtInetAddr is built here from a pointer, and e.address() may yield
// a temporary.
DtInetEndpoint fromLibrary(ip::udp::endpoint const& e) {
  ip::address a = e.address();
  return DtInetEndpoint(DtInetAddr(&a), e.port(), DtInetProtocolUDP);
}

}  // namespace

// The io_service has to exist before the socket built on it and before the engine, which is given
// a plain pointer to it. Until a split, the second pointer is an alias of the first socket, so
// sending and receiving share one descriptor.
DtInetUdpSocket::DtInetUdpSocket() : myIo(std::make_unique<DtInetUdpSocketIo>()) {
  myIo->myIoService = std::make_unique<boost::asio::io_service>();
  myIo->myUdpSocket = std::make_unique<ip::udp::socket>(*myIo->myIoService);
  myIo->mySecondUdpSocket = myIo->myUdpSocket.get();
  myPimpl = std::make_unique<DtInetUdpSockPimpl>(myIo->myIoService.get(), this);
  myState = DtInetSockInitialized;
}

// A constructor has no result, so with openNow a failed open shows only through isOk() and the
// stored error. The destination is taken over unchecked here; openSocket() is what turns a TCP
// endpoint down.
DtInetUdpSocket::DtInetUdpSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device,
                                 unsigned int flags, bool openNow)
    : DtInetUdpSocket() {
  setLocalPort(localPort);
  myDestination = destination;
  bindToDevice(device);
  myFlags = flags;
  deriveFlagBooleans();
  myOpenOnCreate = openNow;
  myState = DtInetSockInitialized;
  if (openNow) openSocket();
}

// The order matters: the engine holds plain pointers to the io_service and the sockets, so it goes
// before them, and the sockets go before the io_service they are registered with.
DtInetUdpSocket::~DtInetUdpSocket() {
  closeSocket();
  myPimpl.reset();
  myIo->mySeparateSecondSocket.reset();
  myIo->myUdpSocket.reset();
  myIo->myIoService.reset();
  myJoinedGroups.clear();
}

void* DtInetUdpSocket::udpSocket() { return myIo->myUdpSocket.get(); }
void* DtInetUdpSocket::secondUdpSocket() { return myIo->mySecondUdpSocket; }
bool DtInetUdpSocket::isOk() { return myState == DtInetSockOpen || myState == DtInetSockConnected; }

// Answers for the first socket, or -1 while it is not open. After a split the socket that receives
// is a different one, reached through secondUdpSocket().
int DtInetUdpSocket::descriptor() const {
  return myIo->myUdpSocket && myIo->myUdpSocket->is_open() ? myIo->myUdpSocket->native_handle() : -1;
}

// Sets up a socket that has not been opened yet; in the open, connected, closed or error state
// nothing is changed and the answer is false. One accepted part, destination or device, is enough
// for true.
bool DtInetUdpSocket::setSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device,
                                unsigned int flags) {
  if (myState != DtInetSockUninitialized && myState != DtInetSockInitialized) return false;
  setLocalPort(localPort);
  myFlags = flags;
  myIsNonBlocking = (flags & DtInetSockNonBlocking) != 0;
  myIsAsync = (flags & (DtInetSockAsyncReceive | DtInetSockAsyncSend)) != 0;
  myOpenOnCreate = false;
  bool a = setDestination(destination);
  bool b = bindToDevice(device);
  if (a || b) myState = DtInetSockInitialized;
  return a || b;
}

// An open broadcast or multicast socket got its bound address, its port and its group membership
// from the destination, so a new destination would no longer match them. For an open unicast
// socket the destination is merely where send() goes, and it may change.
bool DtInetUdpSocket::setDestination(DtInetEndpoint const& endpoint) {
  if (myState == DtInetSockOpen && (myDestination.address().isBroadcast() || myDestination.address().isMulticast())) {
    myLastError = EISCONN;
    myLastErrorString =
        "DtInetUdpSocket::setDestination(): Cannot change destination endpoint of open broadcast/multicast socket";
    return false;
  }
  return takeDestination(endpoint, DtInetProtocolUDP,
                         "DtInetUdpSocket::setDestination(): Specified destination endpoint is not UDP");
}

bool DtInetUdpSocket::bindToDevice(DtInetDevice const* device) { return keepHostIf(device); }

// Works out the local address from the destination and the device, opens and binds one or two
// sockets, joins the group if there is one, and starts the engine. Calling it on an open or
// connected socket is harmless and answers true; a closed or failed one is refused with
// ENOTRECOVERABLE.
bool DtInetUdpSocket::openSocket() {
  static char const* const prefix = "DtInetUdpSocket::openSocket(): ";
  if (myState == DtInetSockOpen || myState == DtInetSockConnected) return true;
  if (myState != DtInetSockInitialized) {
    setError(ENOTRECOVERABLE, S(std::string(prefix) + "Invalid state " + std::to_string(myState)));
    return false;
  }
  if (myLocalEndpoint.protocol() == DtInetProtocolTCP) {
    setError(EPROTONOSUPPORT, S(std::string(prefix) + "Cannot open UDP socket from local TCP endpoint"));
    return false;
  }
  if (myDestination.protocol() == DtInetProtocolTCP) {
    setError(EPROTONOSUPPORT, S(std::string(prefix) + "Cannot open UDP socket to a remote TCP endpoint"));
    return false;
  }
  if (myDestination.protocol() == DtInetProtocolNotSet) myDestination.setProtocol(DtInetProtocolUDP);
  DtInetAddr const& dest = myDestination.address();
  // Broadcast counts here for IPv4 alone, since IPv6 has no broadcast addresses.
  bool groupOrBroadcast = dest.isMulticast() || (dest.isIPv4() && dest.isBroadcast());
  if ((dest.isMulticast() || dest.isBroadcast()) && myLocalEndpoint.port() == 0)
    myLocalEndpoint.setPort(myDestination.port());

  bool split = false;
  DtInetAddr local(DtInetUtils::DtInetAddrIPv4);
  // Four cases: an IPv6 group, or IPv6 without a device, binds to the IPv6 any-address; no device
  // binds to the IPv4 any-address; a device with an IPv4 group or broadcast may need two sockets;
  // and a device with a unicast destination binds to the device's own address in the destination's
  // family.
  if (dest.isIPv6() && (groupOrBroadcast || myHostIf == nullptr)) {
    local = DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrIPv6);
  } else if (myHostIf == nullptr) {
    local = DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrIPv4);
  } else if (groupOrBroadcast) {
    local = DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrIPv4);
    // The host's default interface: the first one that is up, or the second when the first is loopback.
    DtInetDeviceList up = DtInetUtils::scanInetDevices(true, false);
    std::shared_ptr<DtInetDevice> def;
    if (!up.empty()) {
      def = up.front();
      if (def->ipv4Addr() && def->ipv4Addr()->isLoopback()) def = up.size() > 1 ? up[1] : nullptr;
    }
    // Without a default interface to compare with, the bound device counts as the default one.
    if (def && def->ipv4Addr()) {
      bool same = myHostIf->addr() && txt(def->ipv4Addr()->toDtString()) == txt(myHostIf->addr()->toDtString());
      if (!same) {
        split = true;
        if (myHostIf->isOk() && myHostIf->ipv4Addr()) local = *myHostIf->ipv4Addr();
      }
    }
  } else {
    if (!myHostIf->isOk()) {
      setError(EINVAL, S(std::string(prefix) + "Bad device: " + txt(myHostIf->getLastErrorString())));
      return false;
    }
    DtInetAddr* a = dest.isIPv6() ? myHostIf->ipv6Addr() : myHostIf->ipv4Addr();
    // A device without an address of the destination's family has nothing to bind to (read as one, a crash).
    if (a == nullptr) {
      setError(EINVAL, S(std::string(prefix) + "Bad device: the interface has no address of the destination's family"));
      return false;
    }
    local = *a;
  }
  // The address is replaced while the port settled above is kept; 0 still means that the kernel
  // picks one in bind().
  myLocalEndpoint.setEndpoint(DtInetProtocolUDP, local, myLocalEndpoint.port());

  // The open and bind calls below are the throwing forms, and a failure leaves through the
  // handlers with false. A socket already opened by then is not closed here; closeSocket() does
  // that, as it goes by is_open() and not by the state.
  try {
    ip::udp::endpoint const& ep = *myLocalEndpoint.udpEndpoint();
    myIo->myUdpSocket->open(ep.protocol());
    if (split) {
      myIo->mySeparateSecondSocket = std::make_unique<ip::udp::socket>(*myIo->myIoService);
      // The second socket is configured by hand because the option setters reach the first one
      // only. Both are bound to the same port, which Linux permits for overlapping addresses when
      // both allow address reuse; the first does so when DtInetSockReuseAddress is set.
      ip::udp::socket& second = *myIo->mySeparateSecondSocket;
      error_code ignored;
      second.open(ip::udp::v4());
      second.set_option(boost::asio::socket_base::reuse_address(true), ignored);
      // Asked for whatever the flags say, so a read on a split socket returns at once when nothing
      // is waiting, even if the first socket is blocking.
      second.non_blocking(true, ignored);
      second.set_option(boost::asio::socket_base::broadcast(true), ignored);
      second.set_option(boost::asio::socket_base::receive_buffer_size(-1), ignored);
    }
    // Address reuse has to be set before bind(), which is where the kernel checks for a port
    // conflict. The answers of these setters are not looked at, so a refused option does not by
    // itself end the open.
    setReuseAddressOption((myFlags & DtInetSockReuseAddress) != 0);
    setNonBlockingOption((myFlags & DtInetSockNonBlocking) != 0);
    setBroadcastOption(true);
    setSendBufferSize(0xFFFFFFFFu);
    setReceiveBufferSize(0xFFFFFFFFu);
    myIo->myUdpSocket->bind(ep);
    if (split) {
      ip::address recvAddr = ip::address_v4::any();
      DtInetAddr* v4 = myHostIf->ipv4Addr();
      if (v4 && v4->isLoopback() && myHostIf->ipv4BroadcastAddr()) recvAddr = libAddr(*myHostIf->ipv4BroadcastAddr());
      myIo->mySeparateSecondSocket->bind(ip::udp::endpoint(recvAddr, myLocalEndpoint.port()));
      // The receive functions read through this pointer, so it moves only after the second bind
      // has succeeded. The engine is told next, before start() sets it to work.
      myIo->mySecondUdpSocket = myIo->mySeparateSecondSocket.get();
      myPimpl->updateSecondSocket();
    }
    // Each datagram read then carries the count of those the kernel dropped for want of buffer room.
    int const on = 1;
    ::setsockopt(myIo->mySecondUdpSocket->native_handle(), SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
    myState = DtInetSockOpen;
    if (dest.isMulticast()) {
      // A socket that cannot join its own group would receive none of the group's datagrams while reported open
      // (silent loss): the open fails.
      if (!joinMulticastGroup(dest, myHostIf)) {
        myState = DtInetSockError;
        return false;
      }
    }
    // The kernel picks a free port when 0 is bound, and it can be read back only after bind(). If
    // it chose 40000, the local endpoint now says 40000.
    if (myLocalEndpoint.port() == 0) myLocalEndpoint.setPort(myIo->myUdpSocket->local_endpoint().port());
    // Comes last, so the engine's thread finds the sockets bound, the receiving one chosen and the
    // group joined.
    if (myIsAsync) myPimpl->start(myFlags);
    return true;
  } catch (boost::system::system_error const& e) {
    setError(e.code().value(), S(std::string(prefix) + "Error opening Boost socket\n" + e.code().message()));
  } catch (std::exception const& e) {
    setError(EINVAL, S(std::string(prefix) + e.what()));
  }
  return false;
}

// Closes whatever is open, in any state. The closed state is final for this object: openSocket()
// and setSocket() both refuse it.
bool DtInetUdpSocket::closeSocket() {
  bool result = true;
  error_code pending;
  // The engine's thread works on both sockets, so it stops before either is closed.
  if (myIsAsync) myPimpl->stop();
  // A failure here does not keep the first socket from being closed below. If both fail, the later
  // error is the one reported.
  if (myIo->mySeparateSecondSocket && myIo->mySeparateSecondSocket->is_open()) {
    error_code ignored, ec;
    if (myState == DtInetSockConnected) myIo->mySeparateSecondSocket->shutdown(ip::udp::socket::shutdown_both, ignored);
    myIo->mySeparateSecondSocket->close(ec);
    if (ec) pending = ec;
  }
  if (myIo->myUdpSocket && myIo->myUdpSocket->is_open()) {
    error_code ignored, ec;
    if (myState == DtInetSockConnected) myIo->myUdpSocket->shutdown(ip::udp::socket::shutdown_both, ignored);
    myIo->myUdpSocket->close(ec);
    if (ec) pending = ec;
  }
  if (pending) {
    setError(pending.value(), S("DtInetUdpSocket::closeSocket(): Error closing Boost socket\n" + pending.message()));
    result = false;
  } else {
    myState = DtInetSockClosed;
  }
  return result;
}

// Fixes the peer in the kernel, opening the socket first if need be. An already connected socket
// may call it again, which moves the association to the present destination. From then on sendTo()
// and sendChainTo() use myDestination and ignore the endpoint they are given.
bool DtInetUdpSocket::connectToDestination() {
  if (myDestination.address().isBroadcast() || myDestination.address().isMulticast()) {
    myLastError = 0;
    myLastErrorString =
        "DtInetUdpSocket::connectToDestination(): cannot connect() to multicast / broadcast destination";
    return false;
  }
  if (myState == DtInetSockInitialized && !openSocket()) return false;
  if (myState != DtInetSockOpen && myState != DtInetSockConnected) return false;
  error_code ec;
  myIo->myUdpSocket->connect(*myDestination.udpEndpoint(), ec);
  if (ec) {
    setError(ec.value(), S("DtInetUdpSocket::connectToDestination(): Error connecting Boost socket\n" + ec.message()));
    return false;
  }
  myState = DtInetSockConnected;
  if (myLocalEndpoint.address().isAnyAddr() || myLocalEndpoint.port() == 0) {
    error_code lec;
    ip::udp::endpoint le = myIo->myUdpSocket->local_endpoint(lec);
    if (!lec)
      myLocalEndpoint.setEndpoint(DtInetProtocolUDP, DtInetAddr(le.address().to_string().c_str(), nullptr), le.port());
  }
  return true;
}

bool DtInetUdpSocket::disconnect() {
  if (myState != DtInetSockConnected) return true;
  error_code ec;
  // Connecting to the unspecified address dissolves the association (AF_UNSPEC semantics on Linux).
  sockaddr_storage unspec{};
  unspec.ss_family = AF_UNSPEC;
  // Called on the native handle, with a bare address family that a Boost UDP endpoint cannot
  // express. EAFNOSUPPORT is accepted as success; any other error is stored and answered with
  // false.
  if (::connect(myIo->myUdpSocket->native_handle(), reinterpret_cast<sockaddr*>(&unspec), sizeof(sockaddr)) != 0 &&
      errno != EAFNOSUPPORT) {
    ec = error_code(errno, boost::system::system_category());
  }
  if (ec) {
    setError(ec.value(), S("DtInetUdpSocket::disconnect(): Error disconnecting Boost socket\n" + ec.message()));
    return false;
  }
  return true;
}

namespace {
// Port 0 names no peer. The any-address does: datagrams sent to it reach this host.
bool usable(DtInetEndpoint& e) {
  // The null test matters to the senders, which dereference udpEndpoint() to get at the target.
  return e.isOk() && e.udpEndpoint() != nullptr && e.port() != 0;
}
}  // namespace

int DtInetUdpSocket::send(char* data, unsigned long length, unsigned int flags) {
  if (usable(myDestination)) return sendTo(data, length, myDestination, flags);
  setError(EDESTADDRREQ, "DtInetUdpSocket::send(): Error - no default destination set.");
  return -1;
}

int DtInetUdpSocket::sendChain(std::vector<std::vector<char>*>& chain, unsigned int flags) {
  if (usable(myDestination)) return sendChainTo(chain, myDestination, flags);
  setError(EDESTADDRREQ, "DtInetUdpSocket::sendChain(): Error - no default destination set.");
  return -1;
}

// Checks the target before a send and may alter it: an endpoint without a protocol is marked as
// UDP in the caller's own object. On a connected socket the target is not examined, since the
// senders replace it with myDestination.
bool DtInetUdpSocket::acceptTarget(DtInetEndpoint& to) {
  if (myState == DtInetSockConnected) return true;
  if (to.protocol() == DtInetProtocolTCP) {
    setError(EOPNOTSUPP, "DtInetUdpSocket::sendTo(): endpoint is a TCP endpoint");
    return false;
  }
  if (to.protocol() == DtInetProtocolNotSet) to.setProtocol(DtInetProtocolUDP);
  return true;
}

// The per-call flags have no effect here; what the socket may do was fixed by myFlags when it was
// set up.
int DtInetUdpSocket::sendTo(char* data, unsigned long length, DtInetEndpoint& to, unsigned int) {
  if ((myFlags & (DtInetSockSend | DtInetSockAsyncSend)) == 0) {
    setError(EOPNOTSUPP, "DtInetUdpSocket::send()/sendTo(): Socket not initialized for sending.");
    return -1;
  }
  if (!acceptTarget(to)) return -1;
  DtInetEndpoint& target = myState == DtInetSockConnected ? myDestination : to;
  // An endpoint without its library form has nowhere to send to (reading it would crash).
  if (target.udpEndpoint() == nullptr) {
    setError(EBADF, "DtInetUdpSocket::send()/sendTo(): Socket not open.");
    return -1;
  }
  error_code ec;
  int result;
  if (myFlags & DtInetSockAsyncSend) {
    // The engine gets heap copies of the bytes and the endpoint, so the caller may reuse its
    // buffer as soon as this returns. Both pointers are handed over and not deleted here.
    result = myPimpl->asyncSendTo(new std::vector<char>(data, data + length),
                                  new ip::udp::endpoint(*target.udpEndpoint()), ec);
  } else {
    result =
        static_cast<int>(myIo->myUdpSocket->send_to(boost::asio::buffer(data, length), *target.udpEndpoint(), 0, ec));
    // A full send buffer on a non-blocking socket ends here as well and is answered with -1,
    // whereas sendChainTo() turns the same EAGAIN into 0.
    if (ec) result = -1;
  }
  if (result < 0) {
    myLastError = ec.value();
    myLastErrorString = S("DtInetUdpSocket::send()/sendTo() failed from " + txt(myLocalEndpoint.toDtString(false)) +
                          " to " + txt(target.toDtString(false)) + "\n" + ec.message());
    return -1;
  }
  countSent(result);
  return result;
}

// Sends the parts of the chain as one datagram, after the pre-send callbacks have had their turn
// and before the post-send ones.
int DtInetUdpSocket::sendChainTo(std::vector<std::vector<char>*>& chain, DtInetEndpoint& to, unsigned int callFlags) {
  if ((myFlags & (DtInetSockSend | DtInetSockAsyncSend)) == 0) {
    setError(EOPNOTSUPP, "DtInetUdpSocket::sendChain()/sendChainTo(): Socket not initialized for sending.");
    return -1;
  }
  if (!acceptTarget(to)) return -1;
  int result = 0;
  long pending;
  if (hasCallbacks(DtInetSockPreSend, callFlags)) {
    pending = 0;
    for (auto* part : chain)
      if (part) pending += static_cast<long>(part->size());
    // Each callback is told how many bytes are still to be sent and answers how many it leaves.
    // With parts of 60 and 40 bytes it is told 100; if it answers 0 it has dealt with them all,
    // result becomes 100, later callbacks are passed over and the socket is not touched. A
    // negative answer abandons the send.
    for (auto& entry : myProcessingCallbacks[DtInetSockPreSend]) {
      if (pending <= 0) continue;
      DtInetSocketProcessingCbInfo* cb = entry.second;
      int r = cb->myCallback(this, static_cast<int>(pending), chain, to, cb->myUserData);
      if (r < 0) {
        setError(-1, "DtInetUdpSocket::sendChain()/sendChainTo(): Pre-send callback failed.");
        return -1;
      }
      result += static_cast<int>(pending - r);
      pending = r;
    }
  } else {
    // Without callbacks the size is not needed, just whether there is a chain at all. A chain of
    // empty parts therefore still sends an empty datagram, while with callbacks it adds up to 0
    // and sends nothing.
    pending = chain.empty() ? 0 : 1;
  }
  if (pending != 0) {
    DtInetEndpoint& target = myState == DtInetSockConnected ? myDestination : to;
    // An endpoint without its library form has nowhere to send to (reading it would crash).
    if (target.udpEndpoint() == nullptr) {
      setError(EBADF, "DtInetUdpSocket::sendChain()/sendChainTo(): Socket not open.");
      return -1;
    }
    error_code ec;
    if (myFlags & DtInetSockAsyncSend) {
      result = myPimpl->asyncSendChainTo(chain, new ip::udp::endpoint(*target.udpEndpoint()), ec);
    } else {
      // The buffers point into the parts, which the kernel gathers into a single datagram without
      // joining them in memory first. Null parts are skipped.
      std::vector<boost::asio::const_buffer> buffers;
      for (auto* part : chain)
        if (part) buffers.emplace_back(part->data(), part->size());
      result = static_cast<int>(myIo->myUdpSocket->send_to(buffers, *target.udpEndpoint(), 0, ec));
      if (ec) result = -1;
    }
    if (result < 0) {
      myLastError = ec.value();
      myLastErrorString =
          S("DtInetUdpSocket::sendChain()/sendChainTo() failed from " + txt(myLocalEndpoint.toDtString(false)) +
            " to " + txt(target.toDtString(false)) + "\n" + ec.message());
      // A full send buffer on a non-blocking socket is not treated as a failure: the count becomes
      // 0 and the call goes on to the post-send callbacks. The last error still holds EAGAIN, so a
      // caller can tell why nothing went out.
      if (myIsNonBlocking && ec.value() == EAGAIN) {
        result = 0;
      } else {
        return -1;
      }
    }
  }
  countSent(result);
  return runPostSendCallbacks(chain, to, result, callFlags,
                              "DtInetUdpSocket::sendChain()/sendChainTo(): Post-send callback failed.");
}

namespace {
// The family in the kernel's answer decides how the bytes are read; whatever is not AF_INET6 is
// taken as IPv4. Ports come in network byte order and are turned round here.
void setSource(DtInetEndpoint& to, sockaddr_storage const& source) {
  unsigned short port = source.ss_family == AF_INET6
                            ? ntohs(reinterpret_cast<sockaddr_in6 const*>(&source)->sin6_port)
                            : ntohs(reinterpret_cast<sockaddr_in const*>(&source)->sin_port);
  DtInetAddr addr = source.ss_family == AF_INET6 ? DtInetAddr(*reinterpret_cast<sockaddr_in6 const*>(&source), 0u)
                                                 : DtInetAddr(*reinterpret_cast<sockaddr_in const*>(&source), 0u);
  to.setEndpoint(DtInetProtocolUDP, addr, port);
}

// The kernel's count of datagrams it dropped on the socket, when the received message carries it.
void readKernelDrops(msghdr& m, std::uint32_t& drops) {
  // The kernel's number is a running total, so it replaces the old value and is not added to it.
  // Without such a message drops keeps what it had. The value is copied bytewise because control
  // data need not be aligned for its type.
  for (cmsghdr* c = CMSG_FIRSTHDR(&m); c != nullptr; c = CMSG_NXTHDR(&m, c)) {
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL && c->cmsg_len >= CMSG_LEN(sizeof(std::uint32_t)))
      std::memcpy(&drops, CMSG_DATA(c), sizeof drops);
  }
}
}  // namespace

// One synchronous receive of one datagram, into a buffer or scattered over a chain. Answers the byte count,
// -1 with errno set, or -4 when the datagram did not fit (its first bytes are kept): handed up as the whole
// datagram, its cut-off rest would pass for a message that was never sent (corrupted data).
int DtInetUdpSocket::receiveOne(std::vector<std::vector<char>*>* chain, char* buffer, unsigned long length,
                                DtInetEndpoint* from, char const* what) {
  ip::udp::socket* s = myIo->mySecondUdpSocket;
  if (s == nullptr || !s->is_open()) {
    // Sets errno itself so that the callers can treat a closed socket just like a failed
    // recvmsg().
    errno = EBADF;
    return -1;
  }
  std::vector<iovec> chainIov;
  iovec single{buffer, length};
  size_t capacity = length;
  // The room is the sum of the parts, and the kernel fills them in order, going on to the next
  // when one is full. Null parts count for nothing.
  if (chain) {
    capacity = 0;
    for (auto* part : *chain) {
      if (part == nullptr) continue;
      chainIov.push_back(iovec{part->data(), part->size()});
      capacity += part->size();
    }
  }
  sockaddr_storage source{};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(std::uint32_t))];
  msghdr msg{};
  msg.msg_name = &source;
  msg.msg_namelen = sizeof source;
  msg.msg_iov = chain ? chainIov.data() : &single;
  msg.msg_iovlen = chain ? chainIov.size() : 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  // MSG_TRUNC makes the kernel answer the datagram's real length instead of the bytes stored. A
  // datagram of 1500 bytes read into parts of 1000 and 400 gives 1500 against a capacity of 1400,
  // hence -4; the last 100 bytes are gone and the next read starts with the next datagram.
  ssize_t n = ::recvmsg(s->native_handle(), &msg, MSG_TRUNC);
  if (n < 0) return -1;
  // Done before the length test, so a datagram that did not fit still updates the drop count.
  readKernelDrops(msg, myKernelDrops);
  if (static_cast<size_t>(n) > capacity || (msg.msg_flags & MSG_TRUNC)) {
    myLastError = EMSGSIZE;
    myLastErrorString = S(std::string("DtInetUdpSocket::") + what + "(): datagram of " + std::to_string(n) +
                          " bytes truncated to the " + std::to_string(capacity) + " bytes of the buffer");
    return -4;
  }
  if (from && msg.msg_namelen > 0) setSource(*from, source);
  // An empty datagram gives 0, which the callers of recv() and recvFrom() cannot tell from nothing
  // waiting; recvBatch() does show it, as an entry of size 0.
  return static_cast<int>(n);
}

// A reader that fell behind finds many datagrams waiting: one system call takes them all, where one call each
// cost it more than the handling of the messages in them.
int DtInetUdpSocket::recvBatch(char* storage, unsigned long slot, unsigned int count, int* sizes,
                               DtInetEndpoint* from) {
  ip::udp::socket* s = myIo->mySecondUdpSocket;
  if (s == nullptr || !s->is_open()) {
    setError(EBADF, S(std::string("DtInetUdpSocket::recvBatch(): Socket not open.")));
    return -1;
  }
  // The arrays below live on the stack with a fixed length, so the count is cut to it. A caller
  // asking for more gets at most theMostInBatch datagrams and can call again.
  count = std::min(count, theMostInBatch);
  if (count == 0) return 0;
  mmsghdr headers[theMostInBatch];
  iovec parts[theMostInBatch];
  sockaddr_storage sources[theMostInBatch];
  struct Control {
    alignas(cmsghdr) char bytes[CMSG_SPACE(sizeof(std::uint32_t))];
  } control[theMostInBatch];
  // Datagram i goes to storage + i * slot: with a slot of 2048 the first three start at 0, 2048
  // and 4096. The caller must provide count * slot bytes and count entries in sizes, and in from
  // when it is given. The headers are filled afresh on each call because the kernel overwrites
  // their lengths.
  for (unsigned int i = 0; i < count; ++i) {
    parts[i] = iovec{storage + i * slot, slot};
    msghdr& m = headers[i].msg_hdr;
    m = msghdr{};
    m.msg_name = &sources[i];
    m.msg_namelen = sizeof sources[i];
    m.msg_iov = &parts[i];
    m.msg_iovlen = 1;
    m.msg_control = control[i].bytes;
    m.msg_controllen = sizeof control[i].bytes;
    headers[i].msg_len = 0;
  }
  // Waits, on a blocking socket, for the first datagram only, as a single read does.
  int const n = ::recvmmsg(s->native_handle(), headers, count, MSG_TRUNC | MSG_WAITFORONE, nullptr);
  if (n < 0) {
    int const err = errno;
    // Nothing waiting is an ordinary answer while polling, so it leaves the last error alone.
    if (err == EAGAIN || err == EWOULDBLOCK) return 0;
    if (err == ENOBUFS) return -4;
    myLastError = err;
    myLastErrorString = S(std::string("DtInetUdpSocket::recvBatch() failed on socket at ") +
                          txt(myLocalEndpoint.toDtString(false)) + "\n" + std::strerror(err));
    return -1;
  }
  // The result counts datagrams, not bytes, and includes those that did not fit. With a slot of
  // 1000 and datagrams of 200, 1500 and 0 bytes, sizes becomes 200, -4, 0 and the answer is 3.
  // Entries from n onwards are not written.
  for (int i = 0; i < n; ++i) {
    msghdr& m = headers[i].msg_hdr;
    readKernelDrops(m, myKernelDrops);
    unsigned long const length = headers[i].msg_len;
    if (length > slot || (m.msg_flags & MSG_TRUNC)) {
      myLastError = EMSGSIZE;
      myLastErrorString = S("DtInetUdpSocket::recvBatch(): datagram of " + std::to_string(length) +
                            " bytes truncated to the " + std::to_string(slot) + " bytes of the buffer");
      sizes[i] = -4;
    } else {
      sizes[i] = static_cast<int>(length);
      if (length > 0) countReceived(static_cast<int>(length));
    }
    // The source is given even for a datagram that was cut off, unlike in receiveOne(), which
    // returns before setting it.
    if (from && m.msg_namelen > 0) setSource(from[i], sources[i]);
  }
  return n;
}

// Asks the kernel for the count directly, so drops show even when no further datagram arrives to
// carry the number. On a closed socket or a failed query the last known count is returned.
std::uint32_t DtInetUdpSocket::queryKernelDrops() {
  ip::udp::socket* s = myIo->mySecondUdpSocket;
  if (s == nullptr || !s->is_open()) return myKernelDrops;
  std::uint32_t info[SK_MEMINFO_VARS] = {};
  socklen_t length = sizeof info;
  // The kernel reports how many bytes it filled in. An answer too short to reach the drop entry is
  // ignored, as the array would hold just its initial zero there.
  if (::getsockopt(s->native_handle(), SOL_SOCKET, SO_MEMINFO, info, &length) == 0 &&
      length > SK_MEMINFO_DROPS * sizeof(std::uint32_t))
    myKernelDrops = info[SK_MEMINFO_DROPS];
  return myKernelDrops;
}

// The source goes straight into the caller's endpoint, written only when a datagram came: no endpoint is made
// and freed for every read, most of which find nothing while a socket is polled.
int DtInetUdpSocket::receiveBuffer(char* buffer, unsigned long length, DtInetEndpoint* from, char const* what) {
  int result;
  int err = 0;
  if (myFlags & DtInetSockAsyncReceive) {
    ip::udp::endpoint src;
    error_code ec;
    result = myPimpl->getFromReceiveQueue(buffer, length, src, ec, myReceiveTime);
    err = ec.value();
    if (from && result > 0) *from = fromLibrary(src);
  } else {
    result = receiveOne(nullptr, buffer, length, from, what);
    // errno is saved at once, before a later library call can overwrite it.
    if (result == -1) err = errno;
  }
  if (result == -1) {
    if (err == EAGAIN || err == EWOULDBLOCK) return 0;
    if (err == ENOBUFS) return -4;
    myLastError = err;
    myLastErrorString = S(std::string("DtInetUdpSocket::") + what + "() failed on socket at " +
                          txt(myLocalEndpoint.toDtString(false)) + "\n" + std::strerror(err));
    return -1;
  }
  if (result > 0) countReceived(result);
  return result;
}

int DtInetUdpSocket::recv(char* buffer, unsigned long length, unsigned int) {
  return receiveBuffer(buffer, length, nullptr, "recv");
}

int DtInetUdpSocket::recvFrom(char* buffer, unsigned long length, DtInetEndpoint& from, unsigned int) {
  return receiveBuffer(buffer, length, &from, "recvFrom");
}

// Reads one datagram into a chain between the pre-receive and post-receive callbacks. fromCaller
// tells whether peer belongs to the caller or is a scratch endpoint. A chain without parts has no
// room for anything and is answered with -4 before any callback runs.
int DtInetUdpSocket::receiveChain(std::vector<std::vector<char>*>& chain, DtInetEndpoint& peer, bool fromCaller,
                                  unsigned int callFlags) {
  char const* what = fromCaller ? "recvToChainFrom" : "recvToChain";
  if (chain.empty()) return -4;
  int status = 0;
  int result = runPreReceiveCallbacks(chain, peer, status, callFlags);
  // A pre-receive callback can supply the data itself; the socket and the queue are then left
  // alone and its result goes on to the post-receive callbacks.
  if (status != DtInetSockDataSupplied) {
    DtInetEndpoint source;
    int err = 0;
    if (myFlags & DtInetSockAsyncReceive) {
      ip::udp::endpoint src;
      error_code ec;
      result = myPimpl->getFromReceiveQueue(chain, src, ec, myReceiveTime);
      err = ec.value();
      if (fromCaller && result > 0) source = fromLibrary(src);
    } else {
      // A caller's endpoint is not written directly: the source is kept aside and copied over
      // below only when bytes came, so an empty poll leaves the previous sender in place.
      result = receiveOne(&chain, nullptr, 0, fromCaller ? &source : &peer, what);
      if (result == -1) err = errno;
      if (fromCaller) myReceiveTime = myClock.absRealTime();
    }
    if (result == -1) {
      // Quiet errors mean nothing was received and are answered with 0, without touching the last
      // error. A connection reset is among them only when the caller asked for the source.
      bool quiet = err == EAGAIN || err == EWOULDBLOCK || (fromCaller && err == ECONNRESET);
      if (err == ENOBUFS) {
        result = -4;
      } else if (myIsNonBlocking && !quiet) {
        myLastError = err;
        myLastErrorString = S(std::string("DtInetUdpSocket::") + what + "() failed on socket at " +
                              txt(myLocalEndpoint.toDtString(false)) + "\n" + std::strerror(err));
        return -1;
      } else {
        result = 0;
      }
    }
    if (fromCaller && result > 0) peer = source;
  }
  countReceived(result);
  return runPostReceiveCallbacks(chain, peer, status, result, callFlags);
}

int DtInetUdpSocket::recvToChainFrom(std::vector<std::vector<char>*>& chain, DtInetEndpoint& from,
                                     unsigned int callFlags) {
  return receiveChain(chain, from, true, callFlags);
}

int DtInetUdpSocket::recvToChain(std::vector<std::vector<char>*>& chain, unsigned int callFlags) {
  // The callbacks take an endpoint even when the caller does not want one. The synchronous read
  // puts the sender into it, and it is dropped on return.
  DtInetEndpoint scratch;
  return receiveChain(chain, scratch, false, callFlags);
}

// Options act on the first socket only.
template <typename Option>
bool DtInetUdpSocket::setBoolOption(bool on, char const* prefix, char const* words) {
  // Options need an open socket: before openSocket() the answer is false and no error is recorded.
  // The helper reports failures through the lambda, since setError() belongs to this class.
  if (!myIo->myUdpSocket->is_open()) return false;
  return inetSockOptions::setBool<Option>(*myIo->myUdpSocket, on, prefix, words,
                                          [this](int code, std::string const& text) { setError(code, S(text)); });
}

template <typename Option>
bool DtInetUdpSocket::setIntOption(unsigned int value, char const* prefix) {
  if (!myIo->myUdpSocket->is_open()) return false;
  return inetSockOptions::setInt<Option>(*myIo->myUdpSocket, value, prefix,
                                         [this](int code, std::string const& text) { setError(code, S(text)); });
}

template <typename Option>
bool DtInetUdpSocket::getOption(Option& option, char const* name) {
  // The getters built on this answer false or 0 when the socket is closed or the query fails, so
  // those values can also mean that nothing could be read.
  if (!myIo->myUdpSocket->is_open()) return false;
  return inetSockOptions::get(*myIo->myUdpSocket, option, std::string("DtInetUdpSocket::") + name + "():",
                              [this](int code, std::string const& text) { setError(code, S(text)); });
}

bool DtInetUdpSocket::setNonBlockingOption(bool on) {
  if (!myIo->myUdpSocket->is_open()) return false;
  error_code ec;
  myIo->myUdpSocket->non_blocking(on, ec);
  if (ec) {
    setError(ec.value(), S(std::string("DtInetUdpSocket::setNonBlockingOption(): Error ") +
                           (on ? "enabling" : "disabling") + " non-blocking IO\n" + ec.message()));
    return false;
  }
  // Changed only after the socket has accepted the mode, so the member matches the real behaviour;
  // sendChainTo() and receiveChain() go by it when they judge an error.
  myIsNonBlocking = on;
  return on;
}

// Linux refuses a send to a broadcast address with EACCES unless this is on, which is why
// openSocket() switches it on whatever the destination.
bool DtInetUdpSocket::setBroadcastOption(bool on) {
  return setBoolOption<boost::asio::socket_base::broadcast>(on, "DtInetUdpSocket::setBroadcastOption(): Error ",
                                                            " broadcast\n");
}

bool DtInetUdpSocket::setReuseAddressOption(bool on) {
  return setBoolOption<boost::asio::socket_base::reuse_address>(on, "DtInetUdpSocket::setReuseAddressOption(): Error ",
                                                                " address reuse\n");
}

bool DtInetUdpSocket::setDoNotRouteOption(bool on) {
  return setBoolOption<boost::asio::socket_base::do_not_route>(on, "DtInetUdpSocket::setDoNotRouteOption(): Error ",
                                                               " do-not-route\n");
}

bool DtInetUdpSocket::setSendBufferSize(unsigned int bytes) {
  return setIntOption<boost::asio::socket_base::send_buffer_size>(
      bytes, "DtInetUdpSocket::setSendBufferSize(): Error setting send buffer size to ");
}

bool DtInetUdpSocket::setReceiveBufferSize(unsigned int bytes) {
  return setIntOption<boost::asio::socket_base::receive_buffer_size>(
      bytes, "DtInetUdpSocket::setReceiveBufferSize(): Error setting receive buffer size to ");
}

// Linux does not let this value be changed and refuses the request with ENOPROTOOPT.
bool DtInetUdpSocket::setSendLowWatermark(unsigned int bytes) {
  return setIntOption<boost::asio::socket_base::send_low_watermark>(
      bytes, "DtInetUdpSocket::setSendLowWatermark(): Error setting send low watermark to ");
}

bool DtInetUdpSocket::setReceiveLowWatermark(unsigned int bytes) {
  return setIntOption<boost::asio::socket_base::receive_low_watermark>(
      bytes, "DtInetUdpSocket::setReceiveLowWatermark(): Error setting receive low watermark to ");
}

bool DtInetUdpSocket::getBroadcastOption() {
  boost::asio::socket_base::broadcast o;
  return getOption(o, "getBroadcastOption") && o.value();
}

bool DtInetUdpSocket::getReuseAddressOption() {
  boost::asio::socket_base::reuse_address o;
  return getOption(o, "getReuseAddressOption") && o.value();
}

bool DtInetUdpSocket::getDoNotRouteOption() {
  boost::asio::socket_base::do_not_route o;
  return getOption(o, "getDoNotRouteOption") && o.value();
}

int DtInetUdpSocket::getSendBufferSize() {
  boost::asio::socket_base::send_buffer_size o;
  return getOption(o, "getSendBufferSize") ? o.value() : 0;
}

int DtInetUdpSocket::getReceiveBufferSize() {
  boost::asio::socket_base::receive_buffer_size o;
  return getOption(o, "getReceiveBufferSize") ? o.value() : 0;
}

int DtInetUdpSocket::getSendLowWatermark() {
  boost::asio::socket_base::send_low_watermark o;
  return getOption(o, "getSendLowWatermark") ? o.value() : 0;
}

int DtInetUdpSocket::getReceiveLowWatermark() {
  boost::asio::socket_base::receive_low_watermark o;
  return getOption(o, "getReceiveLowWatermark") ? o.value() : 0;
}

// For a UDP socket Linux answers the size of the next waiting datagram, not the sum: with 200 and
// 300 bytes queued it is 200. The first socket is the one asked, and 0 also stands for a closed
// socket or a failed query.
int DtInetUdpSocket::getBytesAvailable() {
  if (!myIo->myUdpSocket->is_open()) return 0;
  error_code ec;
  boost::asio::socket_base::bytes_readable command(true);
  myIo->myUdpSocket->io_control(command, ec);
  if (ec) {
    setError(ec.value(), S("DtInetUdpSocket::getBytesAvailable():\n" + ec.message()));
    return 0;
  }
  return static_cast<int>(command.get());
}

}  // namespace QORRti

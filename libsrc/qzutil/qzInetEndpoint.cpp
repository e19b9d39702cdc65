/*
 * Combines an address, a port and a protocol, and keeps a matching Boost.Asio endpoint ready for
 * TCP or UDP. Text given at construction is resolved by hostLookup, which tries local interfaces,
 * numeric addresses and finally the system resolver. Changes to the address, port or protocol must
 * be followed by initEndpoint, which rebuilds the Boost object and discards the cached text.
 * Ordering and equality use protocol, address and port, not the Boost objects.
 */
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <arpa/inet.h>
#include <netinet/in.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <string>

namespace QORRti {

namespace ip = boost::asio::ip;

namespace {

ip::address libraryAddress(DtInetAddr const& a) {
  // The wildcard address is built directly from the family rather than taken from boostAddress.
  if (a.isAnyAddr()) return a.isIPv6() ? ip::address(ip::address_v6::any()) : ip::address(ip::address_v4::any());
  return *a.boostAddress();
}

// Blocks until the resolver answers and keeps only the address of the first result. Passing ec
// makes a failed lookup return false instead of throwing.
template <typename Protocol>
bool resolveFirst(std::string const& host, unsigned short port, int family, ip::address& out) {
  boost::asio::io_context io;
  typename Protocol::resolver resolver(io);
  boost::system::error_code ec;
  // address_configured limits the answers to address families configured on this host, and
  // numeric_service states that the port text is a number, so no service name is looked up.
  auto flags = ip::resolver_base::address_configured | ip::resolver_base::numeric_service;
  typename Protocol::resolver::results_type results;
  if (family == DtInetUtils::DtInetAddrIPv4) {
    results = resolver.resolve(Protocol::v4(), host, std::to_string(port), flags, ec);
  } else if (family == DtInetUtils::DtInetAddrIPv6) {
    results = resolver.resolve(Protocol::v6(), host, std::to_string(port), flags, ec);
  } else {
    results = resolver.resolve(host, std::to_string(port), flags, ec);
  }
  if (ec || results.empty()) return false;
  out = results.begin()->endpoint().address();
  return true;
}

// Assigns in place when an object exists, so a pointer obtained from tcpEndpoint or udpEndpoint
// stays valid across updates until the protocol changes.
template <typename Endpoint>
void assignEndpoint(std::unique_ptr<Endpoint>& to, Endpoint const* from) {
  if (!from) {
    to.reset();
  } else if (to) {
    *to = *from;
  } else {
    to = std::make_unique<Endpoint>(*from);
  }
}

// The address order with exact scope ids, as endpoints compare them.
int compareAddr(DtInetAddr const& a, DtInetAddr const& b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

}  // namespace

DtInetEndpoint::DtInetEndpoint() : myAddress(DtInetUtils::DtInetAddrIPv4) {}

DtInetEndpoint::DtInetEndpoint(DtInetAddr const& addr, unsigned short port, DtInetProtocol protocol)
    : myAddress(addr), myPort(port), myProtocol(protocol) {
  initEndpoint();
}

// port is only a default: a valid port inside the text takes precedence. A failed lookup is
// reported through isOk.
DtInetEndpoint::DtInetEndpoint(DtString& text, unsigned short port, DtInetProtocol protocol,
                               DtInetUtils::DtInetAddrFamily family)
    : myAddress(DtInetUtils::DtInetAddrIPv4), myPort(port), myProtocol(protocol) {
  hostLookup(text, port, family);
}

DtInetEndpoint::DtInetEndpoint(DtInetEndpoint const& o)
    : myTcpEndpoint(o.myTcpEndpoint ? std::make_unique<TcpEndpoint>(*o.myTcpEndpoint) : nullptr),
      myUdpEndpoint(o.myUdpEndpoint ? std::make_unique<UdpEndpoint>(*o.myUdpEndpoint) : nullptr),
      myAddress(o.myAddress),
      myPort(o.myPort),
      myProtocol(o.myProtocol),
      myError(o.myError),
      myErrorString(o.myErrorString),
      myTextValid(o.myTextValid),
      myText(o.myText),
      myTextWithProtocol(o.myTextWithProtocol) {}

// Unlike the copy constructor, this does not take over the error state, and it marks the text for
// rebuilding instead of copying it.
DtInetEndpoint& DtInetEndpoint::operator=(DtInetEndpoint const& o) {
  if (this == &o) return *this;
  myAddress = o.myAddress;
  myPort = o.myPort;
  myProtocol = o.myProtocol;
  // Into the storage already held: a datagram socket assigns the source of every message it hands out.
  assignEndpoint(myTcpEndpoint, o.myTcpEndpoint.get());
  assignEndpoint(myUdpEndpoint, o.myUdpEndpoint.get());
  myTextValid = false;
  return *this;
}

DtInetEndpoint::~DtInetEndpoint() = default;

void DtInetEndpoint::initEndpoint() {
  // The endpoint of the protocol in use is rewritten in place: a datagram socket sets the source of each one.
  if (myProtocol == DtInetProtocolTCP) {
    // At most one of the two endpoints exists at a time; dropping the other makes its getter
    // return null.
    myUdpEndpoint.reset();
    TcpEndpoint const e(libraryAddress(myAddress), myPort);
    assignEndpoint(myTcpEndpoint, &e);
  } else if (myProtocol == DtInetProtocolUDP) {
    myTcpEndpoint.reset();
    UdpEndpoint const e(libraryAddress(myAddress), myPort);
    assignEndpoint(myUdpEndpoint, &e);
  } else {
    myTcpEndpoint.reset();
    myUdpEndpoint.reset();
  }
  myTextValid = false;
}

// Settles the port first, then looks for the address in three places: a local interface matching
// the text, the numeric address itself, and the resolver. The port must come first because the
// resolver calls use myPort.
void DtInetEndpoint::hostLookup(DtString& text, unsigned short port, DtInetUtils::DtInetAddrFamily family) {
  if (myPort == 0) myPort = port;
  DtString addrPart, suffix;
  int kind = 0;
  int textFamily = DtInetUtils::parseNetResLoc(text, addrPart, suffix, kind);
  if (kind == DtInetUtils::DtPortSuffix) {
    bool ok = false;
    int p = suffix.toInt(&ok);
    // Every port a socket can use is taken, 65535 included, rather than silently keeping the default.
    if (ok && p >= 1 && p <= 65535) myPort = static_cast<unsigned short>(p);
  }
  // The family passed here affects only addr and broadcastAddr, which are not used below; the
  // choice is made from the IPv4 and IPv6 getters.
  DtInetDevice device(text, DtInetUtils::DtInetAddrIPv4);
  if (device.isOk()) {
    // IPv6 is chosen only when the caller asked for it or the text is itself an IPv6 address. A
    // name such as "eth0" otherwise gives the interface's IPv4 address.
    if (device.hasIpv6Addr() && (family == DtInetUtils::DtInetAddrIPv6 || DtInetUtils::isIpv6AddrString(text))) {
      myAddress = *device.ipv6Addr();
    } else if (device.hasIpv4Addr()) {
      myAddress = *device.ipv4Addr();
    } else {
      myError = true;
      myErrorString += DtString("Local interface device ") + text + DtString(" is inactive");
    }
  } else if (textFamily == DtInetUtils::DtInetAddrIPv4 || textFamily == DtInetUtils::DtInetAddrIPv6) {
    if (kind == DtInetUtils::DtNetmaskSuffix) {
      myAddress = DtInetAddr(addrPart, suffix);
    } else {
      myAddress = DtInetAddr(addrPart.c_str(), nullptr);
      if (kind == DtInetUtils::DtPrefixSuffix) {
        bool ok = false;
        int p = suffix.toInt(&ok);
        // A host prefix (/32, /128) is a real prefix: ignoring it would leave the classful mask and a wrong
        // broadcast address.
        int maxPrefix = textFamily == DtInetUtils::DtInetAddrIPv4 ? 32 : 128;
        // p stays 0 or out of range for an unusable suffix, and the mask that the constructor
        // chose is then kept.
        if (ok && p > 0 && p <= maxPrefix) myAddress.setPrefixLen(static_cast<unsigned long>(p));
      }
    }
  } else {
    ip::address resolved;
    std::string host(addrPart.c_str());
    // An endpoint without a protocol also resolves through UDP; the choice affects only the kind
    // of lookup, since just the address is kept.
    bool ok = myProtocol == DtInetProtocolTCP ? resolveFirst<ip::tcp>(host, myPort, family, resolved)
                                              : resolveFirst<ip::udp>(host, myPort, family, resolved);
    if (ok) {
      myAddress = DtInetAddr(resolved.to_string().c_str(), nullptr);
    } else {
      myError = true;
      DtString msg = DtString("Host lookup failed for ") + text;
      if (myProtocol == DtInetProtocolTCP) {
        myErrorString += msg;
      } else {
        myErrorString = msg;
      }
    }
  }
  myTextValid = false;
  // Runs after a failed lookup too, with the address left unchanged, so callers have to check isOk
  // before using the endpoint.
  if (myProtocol != DtInetProtocolNotSet) initEndpoint();
}

void DtInetEndpoint::setAddress(DtInetAddr const& addr) {
  myAddress = addr;
  myTextValid = false;
  if (myProtocol != DtInetProtocolNotSet) initEndpoint();
}

DtInetAddr const& DtInetEndpoint::address() const { return myAddress; }

void DtInetEndpoint::setPort(unsigned short port) {
  myPort = port;
  myTextValid = false;
  if (myProtocol != DtInetProtocolNotSet) initEndpoint();
}

unsigned short DtInetEndpoint::port() const { return myPort; }

void DtInetEndpoint::setProtocol(DtInetProtocol protocol) {
  myProtocol = protocol;
  // Called even for DtInetProtocolNotSet, as that is what removes the endpoint of the former
  // protocol.
  initEndpoint();
}

DtInetProtocol DtInetEndpoint::protocol() const { return myProtocol; }
int DtInetEndpoint::family() const { return myAddress.family(); }

void DtInetEndpoint::setEndpoint(DtInetProtocol protocol, DtInetAddr const& addr, unsigned short port) {
  myProtocol = protocol;
  myAddress = addr;
  myPort = port;
  initEndpoint();
}

bool DtInetEndpoint::isIPv4() const { return myAddress.isIPv4(); }
bool DtInetEndpoint::isIPv6() const { return myAddress.isIPv6(); }
bool DtInetEndpoint::isTcp() const { return myProtocol == DtInetProtocolTCP; }
bool DtInetEndpoint::isUdp() const { return myProtocol == DtInetProtocolUDP; }

int DtInetEndpoint::toSockaddr(sockaddr_in* out) {
  // The port is filled in only after the address succeeds, in network byte order.
  if (myAddress.toSockaddr(out) != 0) return -1;
  out->sin_port = htons(myPort);
  return 0;
}

int DtInetEndpoint::toSockaddr(sockaddr_in6* out) {
  if (myAddress.toSockaddr(out) != 0) return -1;
  out->sin6_port = htons(myPort);
  return 0;
}

// Builds both texts together, for example "[fe80::1]:7500" and "[fe80::1]:7500(UDP)". The brackets
// separate the colons of an IPv6 address from the one before the port, and port 0 is written as
// "any".
void DtInetEndpoint::makeText() const {
  std::string port = myPort == 0 ? std::string("any") : std::to_string(myPort);
  std::string addr(myAddress.toDtString().c_str());
  std::string text = myAddress.isIPv6() ? "[" + addr + "]:" + port : addr + ":" + port;
  myText = text.c_str();
  if (myProtocol == DtInetProtocolTCP) {
    text += "(TCP)";
  } else if (myProtocol == DtInetProtocolUDP) {
    text += "(UDP)";
  }
  myTextWithProtocol = text.c_str();
  myTextValid = true;
}

// The reference points to the cached text, whose content changes when it is rebuilt after a
// setter. Because this const method may write the cache, threads sharing one object need a lock
// around it.
DtString const& DtInetEndpoint::toDtString(bool withProtocol) const {
  if (!myTextValid) makeText();
  return withProtocol ? myTextWithProtocol : myText;
}

bool DtInetEndpoint::isOk() { return !myError; }

// Reading the message clears it and resets the error, so isOk must be asked first.
DtString DtInetEndpoint::getLastErrorString() {
  DtString text = myErrorString;
  myErrorString = "";
  myError = false;
  return text;
}

DtInetEndpoint::TcpEndpoint* DtInetEndpoint::tcpEndpoint() { return myTcpEndpoint.get(); }
DtInetEndpoint::UdpEndpoint* DtInetEndpoint::udpEndpoint() { return myUdpEndpoint.get(); }
DtInetEndpoint::TcpEndpoint const* DtInetEndpoint::tcpEndpoint() const { return myTcpEndpoint.get(); }
DtInetEndpoint::UdpEndpoint const* DtInetEndpoint::udpEndpoint() const { return myUdpEndpoint.get(); }

// Endpoints are map keys (peers, routes): the order is strict and total and every endpoint equals itself, so
// different protocols order by protocol instead of each being greater than the other, and an endpoint of no
// protocol still equals itself.
bool operator<(DtInetEndpoint const& a, DtInetEndpoint const& b) {
  // Protocol decides first, then address, then port. A UDP and a TCP endpoint with the same
  // address and port are therefore two distinct keys.
  if (a.protocol() != b.protocol()) return a.protocol() < b.protocol();
  int c = compareAddr(a.address(), b.address());
  if (c != 0) return c < 0;
  return a.port() < b.port();
}

bool operator==(DtInetEndpoint const& a, DtInetEndpoint const& b) {
  // Uses the same address comparison as the ordering, so two endpoints are equal exactly when
  // neither sorts before the other. A map lookup and a direct comparison then agree.
  return a.protocol() == b.protocol() && compareAddr(a.address(), b.address()) == 0 && a.port() == b.port();
}

bool operator!=(DtInetEndpoint const& a, DtInetEndpoint const& b) { return !(a == b); }
bool operator>(DtInetEndpoint const& a, DtInetEndpoint const& b) { return b < a; }

}  // namespace QORRti

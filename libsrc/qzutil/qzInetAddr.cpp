/*
 * An IP address value of either family, held as a Boost address built inside a raw buffer in the
 * object, along with its netmask, prefix length, scope and classification flags. Most constructors
 * follow one order: put() creates the address, a given mask or prefix is stored, and init() fills
 * in what is still zero and works out the flags. Text goes through a parser that tries literals,
 * then a few fixed names, then a blocking host lookup. Broadcast and loopback companions are built
 * on request and owned by the object.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>

namespace QORRti {

namespace ip = boost::asio::ip;

namespace {

unsigned int classfulNetmask(unsigned int a) {
  if (a <= 0x7FFFFFFFu) return 0xFF000000u;
  if (a <= 0xBFFFFFFFu) return 0xFFFF0000u;
  if (a <= 0xDFFFFFFFu) return 0xFFFFFF00u;
  return 0xFFFFFFFFu;
}

ip::address v4Value(unsigned int hostOrder) { return ip::address(ip::address_v4(hostOrder)); }

// Scope ids compared after a missing one (0) is taken from the other operand.
void completedScopes(ip::address_v6 const& a, ip::address_v6 const& b, unsigned long& sa, unsigned long& sb) {
  sa = a.scope_id();
  sb = b.scope_id();
  // Scopes 0 and 2 become 2 and 2, in either order; 2 and 3 stay different, and two zeros stay
  // zero.
  if (sa == 0) sa = sb;
  if (sb == 0) sb = sa;
}

}  // namespace

// Returns a heap object that the caller must delete. Null or empty text means the IPv4
// any-address; a name that cannot be resolved throws.
ip::address* newBoostAddrFromString(char const* text) {
  if (text == nullptr || *text == '\0') return new ip::address(ip::address_v4::any());
  std::string whole(text);
  unsigned long zoneIndex = 0;
  std::string::size_type pct = whole.find('%');
  if (pct != std::string::npos) {
    std::string zone = whole.substr(pct + 1);
    // The zone is taken as an interface name. An unknown name gives 0, and then no scope id is set
    // below.
    zoneIndex = zone.empty() ? 0 : if_nametoindex(zone.c_str());
  }
  // removeZoneIndex() gets a writable, terminated copy, so the full text stays intact for the name
  // checks, the lookup and the error messages.
  std::vector<char> copy(whole.begin(), whole.end());
  copy.push_back('\0');
  char const* bare = DtInetUtils::removeZoneIndex(copy.data());
  boost::system::error_code ec;
  ip::address value = ip::make_address(bare, ec);
  if (!ec) {
    if (value.is_v6() && zoneIndex != 0) {
      ip::address_v6 v6 = value.to_v6();
      v6.scope_id(zoneIndex);
      value = v6;
    }
    return new ip::address(value);
  }
  std::string lower(whole);
  // The lambda takes unsigned char because tolower() is undefined for negative values. These names
  // match in any letter case and never reach the resolver; localhost is always IPv4 here.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "localhost" || lower == "loopback") return new ip::address(ip::address_v4::loopback());
  if (lower == "inaddr_any") return new ip::address(ip::address_v4::any());
  if (lower == "in6addr_any") return new ip::address(ip::address_v6::any());

  // A host name: resolved once, blocking.
  boost::asio::io_context io;
  ip::tcp::resolver resolver(io);
  // The flag limits results to address families configured on this host. Passing ec turns a
  // failure into the DtException below instead of a Boost exception.
  ip::tcp::resolver::results_type results = resolver.resolve(whole, "", ip::resolver_base::address_configured, ec);
  if (ec) {
    // An unresolvable name must not silently become the any-address: callers would bind or send to it.
    DT_THROW(DtException, DtString((std::string("Host lookup failed for ") + whole + ": " + ec.message()).c_str()));
  }
  if (results.empty()) {
    DT_THROW(DtException, DtString((std::string("Invalid string format for IP address - ") + whole).c_str()));
  }
  // The first result wins, so the resolver's order decides between IPv4 and IPv6.
  return new ip::address(results.begin()->endpoint().address());
}

// Does not run init(), so it sets the mask and the any-address flag itself. A family other than
// IPv6 is treated as IPv4.
DtInetAddr::DtInetAddr(DtInetUtils::DtInetAddrFamily family) {
  if (family == DtInetUtils::DtInetAddrIPv6) {
    put(ip::address(ip::address_v6::any()));
  } else {
    put(ip::address(ip::address_v4::any()));
    myNetmask = 0xFF000000u;
  }
  myIsAnyAddr = true;
}

DtInetAddr::DtInetAddr(DtString const& addr, DtString const& mask) { initFromStrings(addr.c_str(), mask.c_str()); }

DtInetAddr::DtInetAddr(char const* addr, char const* mask) { initFromStrings(addr, mask); }

// The pointer must refer to a Boost address. It is copied and not kept, and null gives the IPv4
// any-address.
DtInetAddr::DtInetAddr(void* boostAddr) {
  put(ip::address(boostAddr ? *static_cast<ip::address*>(boostAddr) : ip::address(ip::address_v4::any())));
  init();
}

DtInetAddr::DtInetAddr(sockaddr_in const& addr, unsigned int netmask) {
  // The socket structure holds network byte order, while this class works in host order. The
  // netmask argument is already in host order, and 0 lets init() choose one by class.
  put(v4Value(ntohl(addr.sin_addr.s_addr)));
  myNetmask = netmask;
  init();
}

// Both numbers are in host order: 0x0A010203 is 10.1.2.3.
DtInetAddr::DtInetAddr(unsigned int addr, unsigned int netmask) {
  put(v4Value(addr));
  myNetmask = netmask;
  init();
}

DtInetAddr::DtInetAddr(sockaddr_in6 const& addr, unsigned int prefixLen) {
  ip::address_v6::bytes_type bytes;
  // Both sides store the sixteen bytes in network order, so no swapping is needed.
  std::memcpy(bytes.data(), &addr.sin6_addr, 16);
  put(ip::address(ip::address_v6(bytes, addr.sin6_scope_id)));
  myScope = addr.sin6_scope_id;
  myPrefixLen = prefixLen;
  init();
}

DtInetAddr::DtInetAddr(sockaddr_storage const& addr, unsigned int prefixLen) {
  // Whatever is not AF_INET is read as an IPv6 structure, so the caller must pass one of the two.
  if (addr.ss_family == AF_INET) {
    sockaddr_in const* in = reinterpret_cast<sockaddr_in const*>(&addr);
    put(v4Value(ntohl(in->sin_addr.s_addr)));
    myPrefixLen = prefixLen;
    myNetmask = DtInetUtils::prefixLenToIpv4Netmask(prefixLen);
  } else {
    sockaddr_in6 const* in6 = reinterpret_cast<sockaddr_in6 const*>(&addr);
    ip::address_v6::bytes_type bytes;
    std::memcpy(bytes.data(), &in6->sin6_addr, 16);
    put(ip::address(ip::address_v6(bytes, 0)));
    myPrefixLen = prefixLen;
  }
  init();
}

DtInetAddr::DtInetAddr(DtU128 const& value, DtInetUtils::DtInetAddrFamily family, unsigned int prefixLen) {
  if (family == DtInetUtils::DtInetAddrIPv4) {
    // An IPv4 address is the low 32 bits as a plain host-order number.
    put(v4Value(static_cast<unsigned int>(value.myLow & 0xFFFFFFFFu)));
    myPrefixLen = prefixLen;
    myNetmask = DtInetUtils::prefixLenToIpv4Netmask(prefixLen);
  } else {
    // The words are copied as they lie in memory, so they must already hold network-order bytes.
    // On a little-endian machine ::1 needs myLow to be 0x0100000000000000. toU128() makes the same
    // raw copy the other way.
    DtNetU64 words[2];
    words[0] = value.myHigh;
    words[1] = value.myLow;
    ip::address_v6::bytes_type bytes;
    std::memcpy(bytes.data(), words, 16);
    put(ip::address(ip::address_v6(bytes, 0)));
    myPrefixLen = prefixLen;
  }
  init();
}

DtInetAddr::DtInetAddr(DtInetAddr const& other)
    : myNetmask(other.myNetmask),
      myPrefixLen(other.myPrefixLen),
      myIsBroadcast(other.myIsBroadcast),
      myIsMulticast(other.myIsMulticast),
      myIsLoopback(other.myIsLoopback),
      myIsAnyAddr(other.myIsAnyAddr),
      myScope(other.myScope) {
  // The buffer holds no object yet, so the address is constructed, not assigned. The companion
  // addresses are not copied; the new object builds its own when asked.
  put(other.value());
}

DtInetAddr& DtInetAddr::operator=(DtInetAddr const& other) {
  if (this == &other) return *this;
  // Plain assignment works here because a constructor has already created the address in the
  // buffer.
  value() = other.value();
  myNetmask = other.myNetmask;
  myPrefixLen = other.myPrefixLen;
  myIsBroadcast = other.myIsBroadcast;
  myIsMulticast = other.myIsMulticast;
  myIsLoopback = other.myIsLoopback;
  myIsAnyAddr = other.myIsAnyAddr;
  myScope = other.myScope;
  // The companions were derived from the old address. Dropping them also ends the life of pointers
  // handed out earlier by getBroadcastAddr() and getLoopbackAddr().
  myBroadcastAddr.reset();
  myLoopbackAddr.reset();
  return *this;
}

// The compiler sees only a byte buffer, so the address must be destroyed by hand.
DtInetAddr::~DtInetAddr() { value().~address(); }

// std::launder is needed to reach an object created by placement new through a pointer to the
// bytes that hold it.
ip::address& DtInetAddr::value() { return *std::launder(reinterpret_cast<ip::address*>(myAddress)); }
ip::address const& DtInetAddr::value() const { return *std::launder(reinterpret_cast<ip::address const*>(myAddress)); }

// Once, by each constructor.
void DtInetAddr::put(ip::address const& address) {
  // Stops the build if the Boost address type outgrows the buffer or needs stricter alignment.
  static_assert(sizeof(ip::address) <= sizeof myAddress && alignof(ip::address) <= alignof(DtInetAddr),
                "the address value fits its place");
  ::new (static_cast<void*>(myAddress)) ip::address(address);
}

void DtInetAddr::initFromStrings(char const* addr, char const* mask) {
  // The parser's heap object is freed on leaving, even if the mask conversion throws; put() takes
  // a copy.
  std::unique_ptr<ip::address> const parsed(newBoostAddrFromString(addr));
  put(*parsed);
  // With no mask text, mask and prefix are left for init() to derive. For IPv6 the text sets the
  // prefix length only.
  if (mask != nullptr && *mask != '\0') {
    myPrefixLen = DtInetUtils::convertStringToPrefixLen(DtString(mask));
    if (value().is_v4()) myNetmask = DtInetUtils::prefixLenToIpv4Netmask(static_cast<unsigned int>(myPrefixLen));
  }
  init();
}

// Needs the address and any given mask in place, because zero is read as "not given" and filled
// in: first the mask from the address class, then the prefix from the mask.
void DtInetAddr::init() {
  if (value().is_v4()) {
    unsigned int a = value().to_v4().to_uint();
    if (myNetmask == 0) myNetmask = classfulNetmask(a);
    if (myPrefixLen == 0) myPrefixLen = DtInetUtils::netmaskToPrefixLen(static_cast<unsigned int>(myNetmask));
    myIsMulticast = (a & 0xF0000000u) == 0xE0000000u;
    unsigned int hostBits = ~static_cast<unsigned int>(myNetmask);
    myIsBroadcast = myPrefixLen <= 30 && a == (a | hostBits);
    myIsLoopback = a == 0x7F000001u;
    myIsAnyAddr = a == 0;
  } else {
    ip::address_v6 v6 = value().to_v6();
    ip::address_v6::bytes_type b = v6.to_bytes();
    myIsMulticast = b[0] == 0xFF;
    myIsLoopback = v6.is_loopback();
    myIsAnyAddr = v6.is_unspecified();
    bool middleZero = std::all_of(b.begin() + 2, b.begin() + 15, [](unsigned char c) { return c == 0; });
    // IPv6 has no broadcast, so the link-local all-nodes group ff02::1 takes that role. The mask
    // on the second byte ignores the flag bits, so ff12::1 matches too.
    myIsBroadcast = b[0] == 0xFF && (b[1] & 0x0F) == 2 && middleZero && b[15] == 1;
    // A scope that a constructor has already stored is kept.
    if (myScope == 0 && v6.scope_id() != 0) myScope = static_cast<unsigned int>(v6.scope_id());
  }
}

DtString DtInetAddr::toDtString(bool) const { return DtString(value().to_string().c_str()); }

int DtInetAddr::family() const {
  if (value().is_v4()) return DtInetUtils::DtInetAddrIPv4;
  if (value().is_v6()) return DtInetUtils::DtInetAddrIPv6;
  return 0;
}

bool DtInetAddr::isIPv4() const { return value().is_v4(); }
bool DtInetAddr::isIPv6() const { return value().is_v6(); }

void DtInetAddr::setNetmask(unsigned int netmask) {
  // IPv6 has no netmask, so the call does nothing there. For IPv4 the mask and prefix length are
  // changed together, as in setPrefixLen().
  if (!value().is_v4()) return;
  myNetmask = netmask;
  myPrefixLen = DtInetUtils::netmaskToPrefixLen(netmask);
}

unsigned long DtInetAddr::netmask() const { return myNetmask; }

void DtInetAddr::setPrefixLen(unsigned long prefixLen) {
  myPrefixLen = prefixLen;
  if (value().is_v4()) myNetmask = DtInetUtils::prefixLenToIpv4Netmask(static_cast<unsigned int>(prefixLen));
}

unsigned long DtInetAddr::prefix() const { return myPrefixLen; }
bool DtInetAddr::isMulticast() const { return myIsMulticast; }
bool DtInetAddr::isBroadcast() const { return myIsBroadcast; }
bool DtInetAddr::isLoopback() const { return myIsLoopback; }
bool DtInetAddr::isAnyAddr() const { return myIsAnyAddr; }

DtInetAddr* DtInetAddr::getBroadcastAddr() {
  if (value().is_v4()) {
    unsigned int mask = static_cast<unsigned int>(myNetmask);
    unsigned int a = value().to_v4().to_uint() | ~mask;
    if (!myBroadcastAddr) {
      myBroadcastAddr = std::make_unique<DtInetAddr>(a, mask);
    } else {
      *myBroadcastAddr = DtInetAddr(a, mask);
    }
  } else if (!myBroadcastAddr) {
    myBroadcastAddr = std::make_unique<DtInetAddr>("FF02::1", nullptr);
  }
  return myBroadcastAddr.get();
}

DtInetAddr* DtInetAddr::getLoopbackAddr() {
  if (!myLoopbackAddr) {
    // Copies the shared constant, so the caller gets an object it may change.
    myLoopbackAddr = std::make_unique<DtInetAddr>(
        loopbackAddress(value().is_v6() ? DtInetUtils::DtInetAddrIPv6 : DtInetUtils::DtInetAddrIPv4));
  }
  return myLoopbackAddr.get();
}

// Returns -1 for null or for the other family and then writes nothing. On success only family and
// address are set; the port and remaining bytes are the caller's to fill.
int DtInetAddr::toSockaddr(sockaddr_in* out) const {
  if (out == nullptr || !value().is_v4()) return -1;
  out->sin_family = AF_INET;
  out->sin_addr.s_addr = htonl(value().to_v4().to_uint());
  return 0;
}

int DtInetAddr::toSockaddr(sockaddr_in6* out) const {
  if (out == nullptr || !value().is_v6()) return -1;
  ip::address_v6 v6 = value().to_v6();
  ip::address_v6::bytes_type b = v6.to_bytes();
  out->sin6_family = AF_INET6;
  std::memcpy(&out->sin6_addr, b.data(), 16);
  // The scope comes from the address itself, not from myScope.
  out->sin6_scope_id = static_cast<uint32_t>(v6.scope_id());
  return 0;
}

int DtInetAddr::toAddrStorage(sockaddr_storage* out) const {
  if (out == nullptr) return -1;
  if (value().is_v4()) return toSockaddr(reinterpret_cast<sockaddr_in*>(out));
  return toSockaddr(reinterpret_cast<sockaddr_in6*>(out));
}

DtU128 DtInetAddr::toU128() const {
  if (value().is_v4()) return DtU128(static_cast<unsigned long>(value().to_v4().to_uint()));
  ip::address_v6::bytes_type b = value().to_v6().to_bytes();
  DtNetU64 words[2];
  std::memcpy(words, b.data(), 16);
  return DtU128(static_cast<unsigned long>(words[0]), static_cast<unsigned long>(words[1]));
}

// IPv6 gives 0, the same as 0.0.0.0.
unsigned long DtInetAddr::toULong() const { return value().is_v4() ? value().to_v4().to_uint() : 0ul; }

void DtInetAddr::setScope(DtInetIpv6Scope scope) {
  // An IPv4 value fails the conversion with the library's bad-cast exception.
  ip::address_v6 v6 = value().to_v6();
  // A scope id carried by the address wins over the requested scope.
  if (v6.scope_id() == 0) myScope = static_cast<unsigned int>(scope);
}

unsigned int DtInetAddr::scope() const { return myScope; }
unsigned long DtInetAddr::scopeId() const { return value().is_v6() ? value().to_v6().scope_id() : 0ul; }
ip::address* DtInetAddr::boostAddress() { return &value(); }
ip::address const* DtInetAddr::boostAddress() const { return &value(); }

// Built on first use and shared by all callers, so the reference stays valid while the program
// runs.
DtInetAddr const& DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrFamily family) {
  static DtInetAddr const any4(DtInetUtils::DtInetAddrIPv4);
  static DtInetAddr const any6(DtInetUtils::DtInetAddrIPv6);
  return family == DtInetUtils::DtInetAddrIPv4 ? any4 : any6;
}

DtInetAddr const& DtInetAddr::loopbackAddress(DtInetUtils::DtInetAddrFamily family) {
  if (family == DtInetUtils::DtInetAddrIPv6) {
    static DtInetAddr const loop6("::1", nullptr);
    return loop6;
  }
  static DtInetAddr const loop4("127.0.0.1", nullptr);
  return loop4;
}

bool operator==(DtInetAddr const& a, DtInetAddr const& b) {
  ip::address const& x = *a.boostAddress();
  ip::address const& y = *b.boostAddress();
  if (x.is_v6() && y.is_v6()) {
    ip::address_v6 const xv = x.to_v6();
    ip::address_v6 const yv = y.to_v6();
    unsigned long sx, sy;
    completedScopes(xv, yv, sx, sy);
    return xv.to_bytes() == yv.to_bytes() && sx == sy;
  }
  return x == y;
}

bool operator!=(DtInetAddr const& a, DtInetAddr const& b) { return !(a == b); }

// Ordered by the exact scope ids, without the completion that equality does: completed scopes would make
// fe80::1 with no scope equivalent to both %2 and %3 while those two differ, which no ordered set or map survives.
bool operator<(DtInetAddr const& a, DtInetAddr const& b) {
  ip::address const& x = *a.boostAddress();
  ip::address const& y = *b.boostAddress();
  // IPv4 sorts before IPv6.
  if (x.is_v4() != y.is_v4()) return x.is_v4();
  if (x.is_v4()) return x.to_v4().to_uint() < y.to_v4().to_uint();
  ip::address_v6 const xv = x.to_v6();
  ip::address_v6 const yv = y.to_v6();
  ip::address_v6::bytes_type const xb = xv.to_bytes();
  ip::address_v6::bytes_type const yb = yv.to_bytes();
  // The bytes are in network order, so comparing them from the front gives numeric order.
  if (xb != yb) return xb < yb;
  return xv.scope_id() < yv.scope_id();
}

bool operator>(DtInetAddr const& a, DtInetAddr const& b) { return b < a; }

}  // namespace QORRti

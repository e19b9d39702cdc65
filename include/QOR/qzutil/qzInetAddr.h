#pragma once

#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <memory>

struct sockaddr_in;
struct sockaddr_in6;
struct sockaddr_storage;

namespace boost {
namespace asio {
namespace ip {
class address;
}  // namespace ip
}  // namespace asio
}  // namespace boost

namespace QORRti {

// Scope of an IPv6 address, kept beside the scope id that the value itself carries.
enum DtInetIpv6Scope {
  DtInetIpv6ScopeNone = 0,
  DtInetIpv6ScopeInterfaceLocal = 1,
  DtInetIpv6ScopeLinkLocal = 2,
  DtInetIpv6ScopeSiteLocal = 5,
  DtInetIpv6ScopeOrganizationLocal = 8,
  DtInetIpv6ScopeGlobal = 14
};

// One IPv4 or IPv6 address with its netmask or prefix and its kind flags.
class DtInetAddr {
 public:
  explicit DtInetAddr(DtInetUtils::DtInetAddrFamily family = DtInetUtils::DtInetAddrIPv4);
  // Address text (numeric, one of localhost/loopback/inaddr_any/in6addr_any, or a host name) and optional
  // mask text. Throws DtException when a host name cannot be resolved.
  DtInetAddr(DtString const& addr, DtString const& mask);
  DtInetAddr(char const* addr, char const* mask = nullptr);
  // From a boost::asio::ip::address, which is copied.
  explicit DtInetAddr(void* boostAddr);
  DtInetAddr(sockaddr_in const& addr, unsigned int netmask);
  DtInetAddr(unsigned int addr, unsigned int netmask);
  DtInetAddr(sockaddr_in6 const& addr, unsigned int prefixLen);
  DtInetAddr(sockaddr_storage const& addr, unsigned int prefixLen);
  DtInetAddr(DtU128 const& value, DtInetUtils::DtInetAddrFamily family, unsigned int prefixLen);
  DtInetAddr(DtInetAddr const& other);
  DtInetAddr& operator=(DtInetAddr const& other);
  virtual ~DtInetAddr();

  virtual DtString toDtString(bool withScope = false) const;
  virtual int family() const;
  virtual bool isIPv4() const;
  virtual bool isIPv6() const;
  virtual void setNetmask(unsigned int netmask);
  virtual unsigned long netmask() const;
  virtual void setPrefixLen(unsigned long prefixLen);
  virtual unsigned long prefix() const;
  virtual bool isMulticast() const;
  virtual bool isBroadcast() const;
  virtual bool isLoopback() const;
  virtual bool isAnyAddr() const;
  // Companions owned by this address.
  virtual DtInetAddr* getBroadcastAddr();
  virtual DtInetAddr* getLoopbackAddr();
  virtual int toSockaddr(sockaddr_in* out) const;
  virtual int toSockaddr(sockaddr_in6* out) const;
  virtual int toAddrStorage(sockaddr_storage* out) const;
  virtual DtU128 toU128() const;
  virtual unsigned long toULong() const;
  virtual void setScope(DtInetIpv6Scope scope);
  virtual unsigned int scope() const;
  virtual boost::asio::ip::address* boostAddress();
  virtual boost::asio::ip::address const* boostAddress() const;

  // Process-wide instances, never freed by callers.
  static DtInetAddr const& inaddrAny(DtInetUtils::DtInetAddrFamily family);
  static DtInetAddr const& loopbackAddress(DtInetUtils::DtInetAddrFamily family);

  // The value's own scope id (0 for IPv4).
  unsigned long scopeId() const;

 private:
  void initFromStrings(char const* addr, char const* mask);
  void init();

  // The library's address value, kept in place: making or copying an address allocates nothing (a copy is made
  // for every message sent). Its type is known only where it is used.
  boost::asio::ip::address& value();
  boost::asio::ip::address const& value() const;
  void put(boost::asio::ip::address const& address);
  alignas(8) unsigned char myAddress[48];
  unsigned long myNetmask = 0;
  unsigned long myPrefixLen = 0;
  std::unique_ptr<DtInetAddr> myBroadcastAddr;
  std::unique_ptr<DtInetAddr> myLoopbackAddr;
  bool myIsBroadcast = false;
  bool myIsMulticast = false;
  bool myIsLoopback = false;
  bool myIsAnyAddr = false;
  unsigned int myScope = 0;
};

// Equality completes a missing IPv6 scope id from the other operand, so that an address read without
// its zone matches the configured one. The order is a strict total order (IPv4 before IPv6, then value,
// then the exact scope id) so that addresses can key sets and maps.
bool operator==(DtInetAddr const& a, DtInetAddr const& b);
bool operator!=(DtInetAddr const& a, DtInetAddr const& b);
bool operator<(DtInetAddr const& a, DtInetAddr const& b);
bool operator>(DtInetAddr const& a, DtInetAddr const& b);

// A new library address for the text, owned by the caller. Throws DtException when a host name cannot be
// resolved.
boost::asio::ip::address* newBoostAddrFromString(char const* text);

}  // namespace QORRti

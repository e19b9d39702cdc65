#pragma once

#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzString.h>
#include <netinet/in.h>

#include <memory>

namespace QORRti {

class DtInetAddr;

// One line of the kernel's IPv6 address table, laid out like the IPv4 ifreq array.
struct ifreq_in6 {
  char ifr6_name[16];
  sockaddr_in6 ifr6_addr;
  unsigned long ifr6_flags;
  unsigned long ifr6_prefixlen;
  unsigned long ifr6_scope;
};

// A snapshot of one local network interface.
class DtInetDevice {
 public:
  explicit DtInetDevice(DtInetAddr const& addr);
  DtInetDevice(DtString const& text, DtInetUtils::DtInetAddrFamily family);
  DtInetDevice(int sock, ifreq* entry, ifreq_in6* record, DtInetUtils::DtInetAddrFamily family);
  DtInetDevice(DtInetDevice const& other);
  DtInetDevice& operator=(DtInetDevice const& other);
  virtual ~DtInetDevice();

  virtual DtString deviceName() const;
  // The IPv6 ones when the device's family is 6, else the IPv4 ones; may be null.
  virtual DtInetAddr* addr() const;
  virtual DtInetAddr* broadcastAddr() const;
  virtual DtInetAddr* ipv4Addr() const;
  virtual DtInetAddr* ipv4Netmask() const;
  virtual DtInetAddr* ipv4BroadcastAddr() const;
  virtual DtInetAddr* ipv6Addr() const;
  virtual DtInetAddr* ipv6BroadcastAddr() const;
  virtual unsigned int macAddr(unsigned char (&out)[8]) const;
  virtual DtString macAddrString() const;
  virtual unsigned int type() const;
  virtual unsigned int mtu() const;
  virtual unsigned int linkState() const;
  virtual unsigned int linkScope() const;
  virtual bool isUp() const;
  virtual bool isActive() const;
  virtual bool isBroadcastCapable() const;
  virtual bool isMulticastCapable() const;
  virtual bool hasIpv4Addr() const;
  virtual bool hasIpv6Addr() const;
  virtual unsigned int interfaceIndex() const;
  virtual bool isOk() const;
  virtual DtString getLastErrorString() const;

  // The interface serving a broadcast or multicast address; a new device owned by the caller, or null.
  static DtInetDevice* findInterface(DtInetAddr const& addr);

 private:
  void init(int sock, ifreq* entry, ifreq_in6* record);
  void scanDeviceByName(DtString const& text);
  void fail(DtString const& text);
  void copyFrom(DtInetDevice const& other);

  DtString myName;
  unsigned char myMacAddr[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  unsigned int myMacAddrLen = 0;
  DtString myMacAddrString;
  std::unique_ptr<DtInetAddr> myIpv4Addr;
  std::unique_ptr<DtInetAddr> myIpv4Netmask;
  std::unique_ptr<DtInetAddr> myIpv6Addr;
  unsigned int myLinkScope = 2;
  bool myIsBroadcastCapable = false;
  std::unique_ptr<DtInetAddr> myIpv4BroadcastAddr;
  std::unique_ptr<DtInetAddr> myIpv6BroadcastAddr;
  DtInetUtils::DtInetAddrFamily myFamily = DtInetUtils::DtInetAddrIPv4;
  bool myIsMulticastCapable = false;
  unsigned int myMtu = 1500;
  unsigned int myLinkState = 0;
  unsigned int myType = 0;
  unsigned int myIndex = 0;
  bool myError = false;
  DtString myErrorString;
  unsigned int myConfigBufferSize = 40;
  unsigned int myConfigBufferFactor = 3;
};

// Devices are the same interface when their names are equal.
bool operator==(DtInetDevice const& a, DtInetDevice const& b);

}  // namespace QORRti

#pragma once

#include <QOR/qzutil/qzString.h>

#include <memory>
#include <vector>

struct ifreq;
struct ifconf;
struct in_addr;
struct in6_addr;

namespace QORRti {

class DtInetAddr;
class DtInetDevice;
struct ifreq_in6;

using DtInetDeviceList = std::vector<std::shared_ptr<DtInetDevice>>;

// Address helpers shared by the address, endpoint, device and socket classes.
class DtInetUtils {
 public:
  // Address families by IP version; 0 stands for neither.
  enum DtInetAddrFamily { DtInetAddrIPv4 = 4, DtInetAddrIPv6 = 6 };

  // Suffix kinds written by the text parsers.
  enum { DtNoSuffix = 0, DtPortSuffix = 1, DtNetmaskSuffix = 2, DtPrefixSuffix = 3 };

  // Prefixes and netmasks (netmasks in host order).
  static unsigned int prefixLenToIpv4Netmask(unsigned int prefixLen);
  static unsigned int netmaskToPrefixLen(unsigned int netmask);
  static unsigned int convertStringToPrefixLen(DtString text);
  static unsigned int convertStringToNetmask(DtString text);
  // Cuts the text in place at its first '%' and first ']'; answers the text after its first '['.
  static char* removeZoneIndex(char* text);

  // Address text with optional port, netmask or prefix suffix.
  static bool parseIpv4NetResLoc(DtString const& text, DtString& addr, DtString& suffix, int& kind);
  static bool parseIpv6NetResLoc(DtString const& text, DtString& addr, DtString& suffix, int& kind);
  static int parseNetResLoc(DtString const& text, DtString& addr, DtString& suffix, int& kind);
  static int addrStringFamily(DtString const& text);
  static bool isIpv4AddrString(DtString const& text);
  static bool isIpv6AddrString(DtString const& text);
  static bool isLoopbackAddrString(DtString const& text);
  static bool isLocalhostAddrString(DtString const& text);
  static bool isLinkLocalAddrString(DtString const& text);
  static bool isMulticastAddrString(DtString const& text);

  // Local interfaces.
  static DtString getLocalHostname();
  static DtInetDeviceList scanInetDevices(bool upOnly, bool preferIpv6);
  static DtInetDeviceList scanBroadcastDevices(bool upOnly, bool preferIpv6);
  static DtInetDeviceList scanMulticastDevices(bool upOnly, bool preferIpv6);
  static DtInetDeviceList scanIpv6Devices(bool upOnly);
  static std::shared_ptr<DtInetDevice> defaultMulticastDevice();
  static std::shared_ptr<DtInetDevice> defaultBroadcastDevice(bool preferIpv6);
  // A new address owned by the caller, or null.
  static DtInetAddr* getPrimaryBroadcastAddress(bool preferIpv6);
  static bool isBroadcastAddrString(DtString const& addr, DtString const& mask);

  // Kernel interface tables. The buffer in the ifconf is owned by the caller (free with releaseDeviceInfo).
  static int fetchDeviceInfo(DtInetAddrFamily family, int sock, ifconf* conf, unsigned int& size, unsigned int& factor,
                             DtString& errorText);
  static int fetchIpv6DeviceInfo(int sock, ifconf* conf, unsigned int& size, unsigned int& factor, DtString& errorText);
  static void releaseDeviceInfo(ifconf* conf);
  static ifreq* findInterfaceByName(char const* name, int sock, ifconf* conf);
  static ifreq* findInterfaceByAddress(in_addr* addr, int sock, ifconf* conf);
  static ifreq_in6* findIpv6InterfaceByName(char const* name, int sock, ifconf* conf);
  static ifreq_in6* findIpv6InterfaceByAddress(in6_addr* addr, int sock, ifconf* conf);

  // Receive buffer of the asynchronous engines; 65504 unless changed.
  static void setMaxPacketBufferSize(int size);
  static int getMaxPacketBufferSize();
  static void initHostNetworkLayer();
};

}  // namespace QORRti

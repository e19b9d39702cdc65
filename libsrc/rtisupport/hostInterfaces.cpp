#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {
std::mutex theHostMutex;
DtString theHostName;
std::vector<DtInetAddr> theInterfaces;
std::uint64_t theMacAddr = 0;

// The default interface's address, kept with the interface list it was found in (see DtDefaultInterfaceAddr).
std::mutex theDefaultMutex;
std::string theDefaultListKey;
DtInetAddr theDefaultAddr;

template <typename T>
void appendBytes(std::string& key, T const& value) {
  key.append(reinterpret_cast<char const*>(&value), sizeof value);
}

// The kernel's interface list as getifaddrs gives it, in its order: each entry's name and flags, and its address
// (IPv4 with netmask and broadcast address, IPv6 with scope, link level with interface index and hardware
// address). False when the list cannot be read.
bool interfaceListKey(std::string& key) {
  key.clear();
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_name) key.append(entry->ifa_name);
    key.push_back('\0');
    appendBytes(key, entry->ifa_flags);
    int const family = entry->ifa_addr ? entry->ifa_addr->sa_family : -1;
    appendBytes(key, family);
    if (family == AF_INET) {
      appendBytes(key, reinterpret_cast<sockaddr_in const*>(entry->ifa_addr)->sin_addr);
      if (entry->ifa_netmask) appendBytes(key, reinterpret_cast<sockaddr_in const*>(entry->ifa_netmask)->sin_addr);
      if (entry->ifa_broadaddr && (entry->ifa_flags & IFF_BROADCAST))
        appendBytes(key, reinterpret_cast<sockaddr_in const*>(entry->ifa_broadaddr)->sin_addr);
    } else if (family == AF_INET6) {
      auto const* in6 = reinterpret_cast<sockaddr_in6 const*>(entry->ifa_addr);
      appendBytes(key, in6->sin6_addr);
      appendBytes(key, in6->sin6_scope_id);
    } else if (family == AF_PACKET) {
      auto const* link = reinterpret_cast<sockaddr_ll const*>(entry->ifa_addr);
      appendBytes(key, link->sll_ifindex);
      appendBytes(key, link->sll_hatype);
      key.append(reinterpret_cast<char const*>(link->sll_addr), std::min<std::size_t>(link->sll_halen, 8));
    }
  }
  freeifaddrs(list);
  return true;
}

DtInetAddr findDefaultInterfaceAddr() {
  auto device = QORRti::DtInetUtils::defaultBroadcastDevice(false);
  if (device && device->ipv4Addr() != nullptr) return *device->ipv4Addr();
  device = QORRti::DtInetUtils::defaultMulticastDevice();
  if (device && device->ipv4Addr() != nullptr) return *device->ipv4Addr();
  return DtInetAddr::loopbackAddress(QORRti::DtInetUtils::DtInetAddrIPv4);
}

bool queryHostName(DtString& out) {
  char buffer[256];
  if (gethostname(buffer, sizeof buffer) != 0) return false;
  buffer[sizeof buffer - 1] = 0;
  out = buffer;
  return true;
}
}  // namespace

DtString const& DtGetLocalHostName() {
  std::lock_guard<std::mutex> lock(theHostMutex);
  if (theHostName.isEmpty()) queryHostName(theHostName);
  return theHostName;
}

void DtGetLocalHostName(DtString& name) {
  if (!name.isEmpty()) return;
  DtString found;
  if (queryHostName(found)) name = found;
}

DtString DtPerformDNSLookup(DtInetAddr address) {
  if (address.isAnyAddr()) return DtString();
  sockaddr_in in{};
  if (address.toSockaddr(&in) != 0) return DtString();
  char host[1025];
  if (getnameinfo(reinterpret_cast<sockaddr const*>(&in), sizeof in, host, sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
    return DtString();
  return DtString(host);
}

// Every join and membership report asks for the default interface, and finding it scans every device up to three
// times (sockets, several queries per interface, /proc reads). The answer depends only on the interfaces, so it is
// kept with the interface list it was found in and found again as soon as getifaddrs gives a list that differs in
// any name, flag, address, index or hardware address (or cannot give one): an interface that comes, goes or
// changes is seen at the next call, as without the keeping.
DtInetAddr DtDefaultInterfaceAddr() {
  std::string key;
  bool const keyed = interfaceListKey(key);
  std::lock_guard<std::mutex> lock(theDefaultMutex);
  if (keyed && !theDefaultListKey.empty() && key == theDefaultListKey) return theDefaultAddr;
  theDefaultAddr = findDefaultInterfaceAddr();
  theDefaultListKey = keyed ? key : std::string();
  return theDefaultAddr;
}

int DtEnumerateInterfaces(std::vector<DtInetAddr>& addresses, bool) {
  addresses.clear();
  ifaddrs* list = nullptr;
  int result = getifaddrs(&list);
  if (result != 0) return result;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr) continue;
    if (entry->ifa_addr->sa_family == AF_INET) {
      addresses.push_back(DtInetAddr(*reinterpret_cast<sockaddr_in const*>(entry->ifa_addr), 0u));
    } else if (entry->ifa_addr->sa_family == AF_INET6) {
      addresses.push_back(DtInetAddr(*reinterpret_cast<sockaddr_in6 const*>(entry->ifa_addr), 0u));
    }
  }
  freeifaddrs(list);
  return 0;
}

bool DtIsIpOfLocalInterface(DtInetAddr const& address, bool refresh) {
  if (address.isAnyAddr() || address.isLoopback()) return true;
  std::lock_guard<std::mutex> lock(theHostMutex);
  if (theInterfaces.empty() || refresh) DtEnumerateInterfaces(theInterfaces, false);
  for (DtInetAddr const& local : theInterfaces)
    if (local == address) return true;
  return false;
}

std::uint64_t DtFirstHostMACAddr() {
  std::lock_guard<std::mutex> lock(theHostMutex);
  if (theMacAddr != 0) return theMacAddr;
  auto device = QORRti::DtInetUtils::defaultBroadcastDevice(false);
  if (!device) return 0;
  unsigned char bytes[8] = {};
  unsigned int count = device->macAddr(bytes);
  if (count > 8) count = 8;
  std::uint64_t value = 0;
  for (unsigned int i = 0; i < count; ++i) value = value * 256 + bytes[i];
  theMacAddr = value;
  return value;
}

DtString addrAndPortToString(std::pair<DtInetAddr, int> const& address) {
  DtString text = address.first.toDtString(false);
  char port[16];
  std::snprintf(port, sizeof port, ":%d", address.second);
  text += port;
  return text;
}

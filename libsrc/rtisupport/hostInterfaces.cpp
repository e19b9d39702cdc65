#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetInterfaceWatch.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {
std::mutex theHostMutex;
DtString theHostName;
std::vector<DtInetAddr> theInterfaces;
std::uint64_t theMacAddr = 0;

// The default interface's address, kept while the kernel reports no change of any interface (see
// DtDefaultInterfaceAddr).
std::mutex theDefaultMutex;
bool theDefaultKept = false;
DtInetAddr theDefaultAddr;

// Hears of every change of the interfaces that the kept answer depends on.
QORRti::DtInetInterfaceWatch theWatch;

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
// kept while a netlink watch, opened before the scan, hears of no change of any link or address: the kernel sends
// the notice while it makes the change, so an interface that comes, goes or changes is seen at the next call, as
// without the keeping. Without a watch (no netlink, another process or namespace) every call scans. (Issue 110:
// federation management as fast as the peer's; the scans were about a quarter of a federate's join cycle.)
DtInetAddr DtDefaultInterfaceAddr() {
  std::lock_guard<std::mutex> lock(theDefaultMutex);
  if (theWatch.unchanged() && theDefaultKept) return theDefaultAddr;
  theDefaultAddr = findDefaultInterfaceAddr();
  theDefaultKept = theWatch.isOpen();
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

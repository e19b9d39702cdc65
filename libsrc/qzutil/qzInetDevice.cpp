/*
 * Turns the kernel's tables of network interfaces into device objects and answers questions about
 * them. A scan opens two sockets, reads the IPv4 table by ioctl and the IPv6 table from /proc,
 * pairs rows of both by interface name and hands them to init, which queries the remaining facts.
 * Rows travel as pointers into the scan's tables, so a device has to be filled before the
 * ScanResources owning them is destroyed. A failed query is recorded in the device and read
 * through isOk. The list filters, the default devices and findInterface build on scanInetDevices,
 * while a netlink listener tells a caller whether an earlier scan still holds.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetInterfaceWatch.h>
#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/ip/host_name.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace QORRti {

namespace {

// Closes a descriptor and frees the two kernel tables on every path out of a scan.
struct ScanResources {
  int sock4 = -1;
  int sock6 = -1;
  ifconf conf4{};
  ifconf conf6{};
  bool have4 = false;
  bool have6 = false;
  DtString error4;
  DtString error6;

  // size4 and factor4 are references because the IPv4 query writes back the buffer size that
  // worked. A device passes its own two members, so its next scan starts from that size.
  ScanResources(unsigned int& size4, unsigned int& factor4) {
    sock4 = ::socket(AF_INET, SOCK_DGRAM, 0);
    sock6 = ::socket(AF_INET6, SOCK_DGRAM, 0);
    // The query runs only on an open socket. Without one error4 stays empty, and scanDeviceByName
    // then words its message as an interface that was not found.
    have4 = sock4 >= 0 &&
            DtInetUtils::fetchDeviceInfo(DtInetUtils::DtInetAddrIPv4, sock4, &conf4, size4, factor4, error4) == 0;
    unsigned int size6 = sizeof(ifreq_in6);
    unsigned int factor6 = 3;
    // The IPv6 table comes from /proc, so this step does not depend on sock6 being open. When it
    // fails part way, conf6 can still hold the rows read so far, which is why users test have6 and
    // not the buffer.
    have6 = DtInetUtils::fetchIpv6DeviceInfo(sock6, &conf6, size6, factor6, error6) == 0;
  }
  ~ScanResources() {
    // Both tables start zeroed, so releasing one that was never filled frees a null pointer, which
    // does nothing.
    DtInetUtils::releaseDeviceInfo(&conf4);
    DtInetUtils::releaseDeviceInfo(&conf6);
    if (sock4 >= 0) ::close(sock4);
    if (sock6 >= 0) ::close(sock6);
  }
  // A copy would close the same descriptors and free the same tables a second time.
  ScanResources(ScanResources const&) = delete;
  ScanResources& operator=(ScanResources const&) = delete;
};

std::unique_ptr<DtInetAddr> copyOf(DtInetAddr const* a) { return a ? std::make_unique<DtInetAddr>(*a) : nullptr; }

DtString str(std::string const& s) { return DtString(s.c_str()); }

// Upper bound for the kernel's interface list: tripled without one, the size would wrap round to a small buffer and
// the query would never end (a hang). Beyond it the list is treated as unreadable.
constexpr unsigned int theMaxConfigBuffer = 16u * 1024u * 1024u;

}  // namespace

// Asks for the interface list with ever larger buffers until one is not filled completely.
// SIOCGIFCONF cuts a long list without reporting an error, so a full buffer cannot be told from a
// cut one. Starting from size 40 and factor 3, the first try has 120 bytes; if the kernel fills
// all 120, the next has 360.
int DtInetUtils::fetchDeviceInfo(DtInetAddrFamily, int sock, ifconf* conf, unsigned int& size, unsigned int& factor,
                                 DtString& errorText) {
  if (conf == nullptr) return -1;
  for (;;) {
    size *= factor;
    // The product is tested before allocation: zero would never grow, however often it was
    // multiplied.
    if (size == 0 || size > theMaxConfigBuffer) break;
    // Held until the table is known to be whole; then it is the caller's, released by releaseDeviceInfo.
    std::unique_ptr<char, void (*)(void*)> buffer(static_cast<char*>(std::calloc(size, 1)), &std::free);
    if (!buffer) break;
    conf->ifc_len = static_cast<int>(size);
    conf->ifc_buf = buffer.get();
    if (ioctl(sock, SIOCGIFCONF, conf) < 0) break;
    if (static_cast<unsigned int>(conf->ifc_len) >= size) {
      factor = 3;
      // The buffer is freed as this turn of the loop ends, so the pointer to it is cleared first.
      conf->ifc_buf = nullptr;
      continue;
    }
    // With factor 1 the next call multiplies by one and tries the size that has just worked. If
    // the list has grown meanwhile, the full buffer sets the factor back to 3.
    factor = 1;
    buffer.release();
    return 0;
  }
  // Leaving the loop has freed any buffer that was allocated. Clearing the fields keeps
  // releaseDeviceInfo from freeing it again, and the reset of size and factor lets a later call
  // begin small.
  conf->ifc_len = 0;
  conf->ifc_buf = nullptr;
  errorText = "Could not retrieve device configurations.";
  factor = 3;
  size = 40;
  return -1;
}

// Reads the file twice: once to count lines and size the table, once to parse them. After a parse
// error it returns -1 but leaves the rows parsed so far in conf, so the caller has to call
// releaseDeviceInfo after a failure too.
int DtInetUtils::fetchIpv6DeviceInfo(int, ifconf* conf, unsigned int& size, unsigned int& factor, DtString& errorText) {
  if (conf == nullptr) return -1;
  conf->ifc_len = 0;
  conf->ifc_buf = nullptr;
  std::unique_ptr<FILE, int (*)(FILE*)> opened(std::fopen("/proc/net/if_inet6", "r"), &std::fclose);
  FILE* file = opened.get();
  if (file == nullptr) {
    errorText = "Could not retrieve IPv6 device configuration file";
    return -1;
  }
  unsigned int lines = 1;  // the read at end of file counts as one more
  // The character is held in an int so that EOF stays distinct from a byte of value 255.
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c == '\n') ++lines;
  }
  std::rewind(file);
  size_t need = static_cast<size_t>(lines) * sizeof(ifreq_in6);
  // A larger size from the caller is kept and a smaller one raised. Two lines count as three, so
  // the table has room for at least three records.
  if (size < need) size = static_cast<unsigned int>(need);
  factor = 1;
  ifreq_in6* records = static_cast<ifreq_in6*>(std::calloc(size, 1));
  if (records == nullptr) {
    errorText = "Could not retrieve IPv6 device configuration file";
    return -1;
  }
  conf->ifc_buf = reinterpret_cast<char*>(records);
  size_t capacity = size / sizeof(ifreq_in6);
  size_t count = 0;
  int result = 0;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    // The four small numbers are read whole: the kernel prints an index of 256 or more in three digits, which a
    // two-digit field would cut and shift into the next (a wrong interface). The line bound keeps a file grown
    // since it was counted from writing past the records.
    unsigned int w[4], index, prefix, scope, flags;
    char name[16] = {0};
    // A line such as "fe800000000000000000000000000000 02 40 20 80 eth0" gives w[0] = 0xfe800000,
    // index 2 and prefix 0x40, which is 64. The widths of 8 split the 32 digits, which have no
    // separators, and %15s leaves room for the terminating zero in name.
    if (std::sscanf(line, "%8x%8x%8x%8x %x %x %x %x %15s", &w[0], &w[1], &w[2], &w[3], &index, &prefix, &scope, &flags,
                    name) != 9 ||
        count >= capacity) {
      errorText = "Error parsing IPv6 address for devices from /proc/net/if_inet6";
      result = -1;
      break;
    }
    ifreq_in6& r = records[count++];
    std::snprintf(r.ifr6_name, sizeof r.ifr6_name, "%s", name);
    r.ifr6_addr.sin6_family = AF_INET6;
    for (int i = 0; i < 4; ++i) {
      // Each word was read as a number, so it goes into network byte order before the copy:
      // 0xfe800000 must land as the bytes fe 80 00 00.
      uint32_t n = htonl(w[i]);
      std::memcpy(r.ifr6_addr.sin6_addr.s6_addr + 4 * i, &n, 4);
    }
    // The interface index travels as the scope id. init takes it from here when no IPv4 entry
    // supplies an index.
    r.ifr6_addr.sin6_scope_id = index;
    r.ifr6_flags = flags;
    r.ifr6_prefixlen = prefix;
    r.ifr6_scope = static_cast<unsigned long>(scope) >> 16;
  }
  conf->ifc_len = static_cast<int>(count * sizeof(ifreq_in6));
  return result;
}

// Clearing the fields after the free makes a second release of the same table harmless.
void DtInetUtils::releaseDeviceInfo(ifconf* conf) {
  if (conf == nullptr) return;
  std::free(conf->ifc_buf);
  conf->ifc_buf = nullptr;
  conf->ifc_len = 0;
}

// Returns a pointer into conf's own buffer, valid only until releaseDeviceInfo. The length test
// makes the match cover the whole name, because strncmp stops after IFNAMSIZ characters and would
// accept a longer name that merely begins alike.
ifreq* DtInetUtils::findInterfaceByName(char const* name, int, ifconf* conf) {
  if (name == nullptr || conf == nullptr || conf->ifc_buf == nullptr) return nullptr;
  int n = conf->ifc_len / static_cast<int>(sizeof(ifreq));
  for (int i = 0; i < n; ++i) {
    ifreq* e = conf->ifc_req + i;
    if (std::strncmp(e->ifr_name, name, IFNAMSIZ) == 0 && std::strlen(name) < IFNAMSIZ) return e;
  }
  return nullptr;
}

ifreq* DtInetUtils::findInterfaceByAddress(in_addr* addr, int sock, ifconf* conf) {
  if (addr == nullptr || conf == nullptr || conf->ifc_buf == nullptr) return nullptr;
  int n = conf->ifc_len / static_cast<int>(sizeof(ifreq));
  for (int i = 0; i < n; ++i) {
    ifreq* e = conf->ifc_req + i;
    ifreq q;
    // The query runs on a copy because the ioctl writes its answer into the request, and the table
    // row must stay as the kernel listed it. The first failing query ends the search with no
    // match.
    std::memcpy(&q, e, sizeof q);
    if (ioctl(sock, SIOCGIFADDR, &q) < 0) return nullptr;
    if (reinterpret_cast<sockaddr_in*>(&q.ifr_addr)->sin_addr.s_addr == addr->s_addr) return e;
  }
  return nullptr;
}

// An interface has one record per IPv6 address, so the same name can occur in several rows; the
// first one is returned. Like the IPv4 search, it points into conf's buffer.
ifreq_in6* DtInetUtils::findIpv6InterfaceByName(char const* name, int, ifconf* conf) {
  if (name == nullptr || conf == nullptr || conf->ifc_buf == nullptr) return nullptr;
  ifreq_in6* records = reinterpret_cast<ifreq_in6*>(conf->ifc_buf);
  size_t n = static_cast<size_t>(conf->ifc_len) / sizeof(ifreq_in6);
  for (size_t i = 0; i < n; ++i) {
    if (std::strncmp(records[i].ifr6_name, name, sizeof records[i].ifr6_name) == 0 &&
        std::strlen(name) < sizeof records[i].ifr6_name)
      return records + i;
  }
  return nullptr;
}

ifreq_in6* DtInetUtils::findIpv6InterfaceByAddress(in6_addr* addr, int, ifconf* conf) {
  if (addr == nullptr || conf == nullptr || conf->ifc_buf == nullptr) return nullptr;
  ifreq_in6* records = reinterpret_cast<ifreq_in6*>(conf->ifc_buf);
  size_t n = static_cast<size_t>(conf->ifc_len) / sizeof(ifreq_in6);
  for (size_t i = 0; i < n; ++i) {
    // Only the 16 address bytes are compared, not the scope id. If two interfaces carry the same
    // link-local address, the earlier record wins.
    if (std::memcmp(&records[i].ifr6_addr.sin6_addr, addr, 16) == 0) return records + i;
  }
  return nullptr;
}

// The address is looked up through its text form, so this follows the same path as a device made
// from a string. An unknown address leaves an object whose isOk is false.
DtInetDevice::DtInetDevice(DtInetAddr const& addr)
    : myFamily(static_cast<DtInetUtils::DtInetAddrFamily>(addr.family())) {
  scanDeviceByName(addr.toDtString());
}

DtInetDevice::DtInetDevice(DtString const& text, DtInetUtils::DtInetAddrFamily family) : myFamily(family) {
  scanDeviceByName(text);
}

// Used while listing devices: the rows are already found, so no new scan is made. sock and both
// rows need to live only for the duration of the constructor.
DtInetDevice::DtInetDevice(int sock, ifreq* entry, ifreq_in6* record, DtInetUtils::DtInetAddrFamily family)
    : myFamily(family) {
  init(sock, entry, record);
}

DtInetDevice::DtInetDevice(DtInetDevice const& other) { copyFrom(other); }

DtInetDevice& DtInetDevice::operator=(DtInetDevice const& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

DtInetDevice::~DtInetDevice() = default;

// Makes a deep copy, so the two devices share no address object. Assignment replaces the target's
// address objects, which ends the life of pointers obtained earlier from its ipv4Addr, ipv6Addr
// and similar getters.
void DtInetDevice::copyFrom(DtInetDevice const& o) {
  myName = o.myName;
  std::memcpy(myMacAddr, o.myMacAddr, sizeof myMacAddr);
  myMacAddrLen = o.myMacAddrLen;
  myMacAddrString = o.myMacAddrString;
  myIpv4Addr = o.myIpv4Addr ? std::make_unique<DtInetAddr>(static_cast<unsigned int>(o.myIpv4Addr->toULong()),
                                                           static_cast<unsigned int>(o.myIpv4Addr->netmask()))
                            : nullptr;
  myIpv4Netmask = o.myIpv4Netmask ? std::make_unique<DtInetAddr>(static_cast<unsigned int>(o.myIpv4Netmask->toULong()),
                                                                 static_cast<unsigned int>(o.myIpv4Netmask->netmask()))
                                  : nullptr;
  myIpv6Addr = copyOf(o.myIpv6Addr.get());
  myLinkScope = o.myLinkScope;
  myIsBroadcastCapable = o.myIsBroadcastCapable;
  myIpv4BroadcastAddr = copyOf(o.myIpv4BroadcastAddr.get());
  myIpv6BroadcastAddr = copyOf(o.myIpv6BroadcastAddr.get());
  myFamily = o.myFamily;
  myIsMulticastCapable = o.myIsMulticastCapable;
  myMtu = o.myMtu;
  myLinkState = o.myLinkState;
  myType = o.myType;
  myIndex = o.myIndex;
  myError = o.myError;
  myErrorString = o.myErrorString;
  myConfigBufferSize = o.myConfigBufferSize;
  myConfigBufferFactor = o.myConfigBufferFactor;
}

// Fields filled before the failure keep their values, and a later failure replaces the text of an
// earlier one.
void DtInetDevice::fail(DtString const& text) {
  myError = true;
  myErrorString = text;
}

// Fills the device in two halves: IPv4 and hardware facts from entry, IPv6 facts from record.
// Either may be null. A failed query in the first half returns at once, so the IPv6 half is then
// not filled even if a record was given.
void DtInetDevice::init(int sock, ifreq* entry, ifreq_in6* record) {
  if (entry != nullptr) {
    char name[IFNAMSIZ + 1] = {0};
    std::memcpy(name, entry->ifr_name, IFNAMSIZ);
    myName = name;
    std::string n(name);
    ifreq q;
    // The answers share one union inside ifreq, so each query begins with a fresh copy of the row;
    // otherwise the previous answer would be passed in as part of the next request.
    std::memcpy(&q, entry, sizeof q);
    if (ioctl(sock, SIOCGIFINDEX, &q) < 0) return fail(str("Could not initialize MAC address on interface " + n));
    myIndex = static_cast<unsigned int>(q.ifr_ifindex);
    std::memcpy(&q, entry, sizeof q);
    if (ioctl(sock, SIOCGIFFLAGS, &q) < 0) return fail(str("Could not query IPv4 flags on interface " + n));
    // The flags are saved here because q is overwritten by the next query, while loopback,
    // broadcast and multicast are tested further down.
    int flags = q.ifr_flags;
    // The state is 64 for running, 1 for up but not running and 0 for down. An interface that is
    // enabled without an operational link gives 1, so isUp is true and isActive is false.
    myLinkState = (flags & IFF_RUNNING) ? 64 : ((flags & IFF_UP) ? 1 : 0);
    std::memcpy(&q, entry, sizeof q);
    if (ioctl(sock, SIOCGIFHWADDR, &q) < 0) return fail(str("Could not initialize MAC address on interface " + n));
    // The hardware kind decides how many address bytes count: 6 for Ethernet, FDDI and 802.11, 8
    // for IEEE 1394. Loopback and unlisted kinds get 0, which gives an empty address string.
    switch (q.ifr_hwaddr.sa_family) {
      case ARPHRD_ETHER:
        myType = 0;
        myMacAddrLen = 6;
        break;
      case ARPHRD_FDDI:
        myType = 1;
        myMacAddrLen = 6;
        break;
      case ARPHRD_IEEE1394:
        myType = 2;
        myMacAddrLen = 8;
        break;
      case ARPHRD_IEEE80211:
        myType = 3;
        myMacAddrLen = 6;
        break;
      case ARPHRD_LOOPBACK:
        myType = 4;
        myMacAddrLen = 0;
        break;
      default:
        myType = 5;
        myMacAddrLen = 0;
        break;
    }
    std::memset(myMacAddr, 0, sizeof myMacAddr);
    std::memcpy(myMacAddr, q.ifr_hwaddr.sa_data, myMacAddrLen);
    std::string mac;
    for (unsigned int i = 0; i < myMacAddrLen; ++i) {
      char part[4];
      // The separator goes before each byte but the first, so 00 1A 2B becomes "00:1A:2B". Three
      // characters and the terminating zero fill part exactly.
      std::snprintf(part, sizeof part, i ? ":%02X" : "%02X", myMacAddr[i]);
      mac += part;
    }
    myMacAddrString = mac.c_str();
    std::memcpy(&q, entry, sizeof q);
    if (ioctl(sock, SIOCGIFADDR, &q) < 0) return fail(str("Could not initialize IPv4 address on interface " + n));
    myIpv4Addr = std::make_unique<DtInetAddr>(*reinterpret_cast<sockaddr_in*>(&q.ifr_addr), 0u);
    std::memcpy(&q, entry, sizeof q);
    if (ioctl(sock, SIOCGIFNETMASK, &q) < 0) return fail(str("Could not initialize IPv4 netmask on interface " + n));
    myIpv4Netmask = std::make_unique<DtInetAddr>(*reinterpret_cast<sockaddr_in*>(&q.ifr_netmask), 0u);
    unsigned int mask = static_cast<unsigned int>(myIpv4Netmask->toULong());
    // This is the fallback for loopback. If the interface also reports IFF_BROADCAST, the address
    // asked of the kernel below replaces it.
    if (flags & IFF_LOOPBACK) myIpv4BroadcastAddr = copyOf(myIpv4Addr->getBroadcastAddr());
    if (flags & IFF_BROADCAST) {
      // Set before the query, so the device still counts as broadcast capable when its address
      // cannot be read. Users of the broadcast list therefore test isOk or the address pointer as
      // well.
      myIsBroadcastCapable = true;
      std::memcpy(&q, entry, sizeof q);
      if (ioctl(sock, SIOCGIFBRDADDR, &q) < 0)
        return fail(str("Could not initialize IPv4 broadcast address on interface " + n));
      myIpv4BroadcastAddr = std::make_unique<DtInetAddr>(*reinterpret_cast<sockaddr_in*>(&q.ifr_broadaddr), mask);
    }
    if (flags & IFF_MULTICAST) myIsMulticastCapable = true;
  }
  if (record == nullptr) return;
  char name[17] = {0};
  // The extra seventeenth byte guarantees a terminating zero even if all 16 bytes of the record's
  // name are in use.
  std::memcpy(name, record->ifr6_name, 16);
  myName = name;
  myIpv6Addr = std::make_unique<DtInetAddr>(record->ifr6_addr, static_cast<unsigned int>(record->ifr6_prefixlen));
  myLinkScope = static_cast<unsigned int>(record->ifr6_scope);
  // A device made from its IPv6 record alone would otherwise answer index 0, which names no interface, and never
  // find its all-nodes group below (a plainly wrong result).
  if (myIndex == 0) myIndex = record->ifr6_addr.sin6_scope_id;
  std::unique_ptr<FILE, int (*)(FILE*)> opened(std::fopen("/proc/net/igmp6", "r"), &std::fclose);
  FILE* file = opened.get();
  // A missing group list is not an error: the device stays usable and merely gains no IPv6
  // broadcast address here.
  if (file == nullptr) return;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    // The kernel prints the interface index and user count in decimal.
    int index = 0, users = 0;
    unsigned int w[4], timer = 0;
    char ifname[16] = {0}, flagText[16] = {0};
    // A line such as "2 eth0 ff020000000000000000000000000001 1 0000000C 0" gives index 2 and the
    // group ff02::1. Lines are parsed before they are filtered by index, so a malformed line of
    // another interface also marks this device as failed.
    if (std::sscanf(line, "%d %15s %8x%8x%8x%8x %d %8s %x", &index, ifname, &w[0], &w[1], &w[2], &w[3], &users,
                    flagText, &timer) != 9) {
      fail("Error parsing IPv6 multicast info from /proc/net/igmp6");
      break;
    }
    if (static_cast<unsigned int>(index) != myIndex) continue;
    sockaddr_in6 group{};
    group.sin6_family = AF_INET6;
    for (int i = 0; i < 4; ++i) {
      uint32_t v = htonl(w[i]);
      std::memcpy(group.sin6_addr.s6_addr + 4 * i, &v, 4);
    }
    group.sin6_scope_id = static_cast<uint32_t>(index);
    DtInetAddr g(group, 0u);
    // The loop runs on after a match, so the last suitable group of the interface is the one kept.
    if (g.isBroadcast()) myIpv6BroadcastAddr = std::make_unique<DtInetAddr>(g);
  }
}

// Tries the text as an IPv4 address, then as an IPv6 address, then as an interface name. Text that
// parses as an address does not fall through to the name search. The rows found belong to res, so
// init must be called before this method returns.
void DtInetDevice::scanDeviceByName(DtString const& text) {
  ScanResources res(myConfigBufferSize, myConfigBufferFactor);
  std::string whole(text.c_str());
  DtString addrPart, suffix;
  int kind = 0;
  if (DtInetUtils::parseIpv4NetResLoc(text, addrPart, suffix, kind)) {
    std::string part(addrPart.c_str());
    in_addr a;
    if (inet_pton(AF_INET, part.c_str(), &a) != 1)
      return fail(str("Invalid IPv4 address syntax - " + part + " in " + whole));
    ifreq* entry = res.have4 ? DtInetUtils::findInterfaceByAddress(&a, res.sock4, &res.conf4) : nullptr;
    if (entry != nullptr) {
      char name[IFNAMSIZ + 1] = {0};
      std::memcpy(name, entry->ifr_name, IFNAMSIZ);
      // The address has identified the interface; its name now finds the row in the other table,
      // so one device carries both families. No IPv6 row simply means a null record.
      ifreq_in6* record = res.have6 ? DtInetUtils::findIpv6InterfaceByName(name, res.sock6, &res.conf6) : nullptr;
      return init(res.sock4, entry, record);
    }
    // If the table itself could not be read, that is the cause to report, rather than an address
    // that was not found.
    if (!res.error4.isEmpty()) return fail(res.error4);
    std::string msg = "Could not locate interface device with IPv4 address " + part;
    if (kind != 0) msg += " (original: " + whole + ")";
    return fail(str(msg));
  }
  if (DtInetUtils::parseIpv6NetResLoc(text, addrPart, suffix, kind)) {
    std::string part(addrPart.c_str());
    // inet_pton does not accept a zone, so "fe80::1%eth0" is cut to "fe80::1". Without a '%' find
    // returns npos and the whole text is kept. The zone plays no part in the search.
    std::string bare = part.substr(0, part.find('%'));
    in6_addr a;
    if (inet_pton(AF_INET6, bare.c_str(), &a) != 1)
      return fail(str("Invalid IPv6 address syntax - " + part + " in " + whole));
    ifreq_in6* record = res.have6 ? DtInetUtils::findIpv6InterfaceByAddress(&a, res.sock6, &res.conf6) : nullptr;
    if (record != nullptr) {
      char name[17] = {0};
      std::memcpy(name, record->ifr6_name, 16);
      ifreq* entry = res.have4 ? DtInetUtils::findInterfaceByName(name, res.sock4, &res.conf4) : nullptr;
      return init(res.sock4, entry, record);
    }
    if (!res.error6.isEmpty()) return fail(res.error6);
    std::string msg = "Could not locate interface device with IPv6 address " + part;
    if (kind != 0) msg += " (original: " + whole + ")";
    return fail(str(msg));
  }
  ifreq* entry = res.have4 ? DtInetUtils::findInterfaceByName(whole.c_str(), res.sock4, &res.conf4) : nullptr;
  ifreq_in6* record = res.have6 ? DtInetUtils::findIpv6InterfaceByName(whole.c_str(), res.sock6, &res.conf6) : nullptr;
  if (entry == nullptr && record == nullptr) return fail(str("Could not locate interface " + whole));
  init(res.sock4, entry, record);
}

DtString DtInetDevice::deviceName() const { return myName; }
// The family given at construction selects the address. The result belongs to the device and is
// null if the interface has no address of that family.
DtInetAddr* DtInetDevice::addr() const {
  return myFamily == DtInetUtils::DtInetAddrIPv6 ? myIpv6Addr.get() : myIpv4Addr.get();
}
DtInetAddr* DtInetDevice::broadcastAddr() const {
  return myFamily == DtInetUtils::DtInetAddrIPv6 ? myIpv6BroadcastAddr.get() : myIpv4BroadcastAddr.get();
}
DtInetAddr* DtInetDevice::ipv4Addr() const { return myIpv4Addr.get(); }
DtInetAddr* DtInetDevice::ipv4Netmask() const { return myIpv4Netmask.get(); }
DtInetAddr* DtInetDevice::ipv4BroadcastAddr() const { return myIpv4BroadcastAddr.get(); }
DtInetAddr* DtInetDevice::ipv6Addr() const { return myIpv6Addr.get(); }
DtInetAddr* DtInetDevice::ipv6BroadcastAddr() const { return myIpv6BroadcastAddr.get(); }
// Copies only the bytes that count and returns their number, so the rest of out is left untouched.
// With a length of 0 nothing is written.
unsigned int DtInetDevice::macAddr(unsigned char (&out)[8]) const {
  std::memcpy(out, myMacAddr, myMacAddrLen);
  return myMacAddrLen;
}
DtString DtInetDevice::macAddrString() const { return myMacAddrString; }
unsigned int DtInetDevice::type() const { return myType; }
unsigned int DtInetDevice::mtu() const { return myMtu; }
unsigned int DtInetDevice::linkState() const { return myLinkState; }
unsigned int DtInetDevice::linkScope() const { return myLinkScope; }
bool DtInetDevice::isUp() const { return myLinkState == 1 || myLinkState == 64; }
bool DtInetDevice::isActive() const { return myLinkState == 64; }
bool DtInetDevice::isBroadcastCapable() const { return myIsBroadcastCapable; }
bool DtInetDevice::isMulticastCapable() const { return myIsMulticastCapable; }
bool DtInetDevice::hasIpv4Addr() const { return myIpv4Addr != nullptr; }
bool DtInetDevice::hasIpv6Addr() const { return myIpv6Addr != nullptr; }
unsigned int DtInetDevice::interfaceIndex() const { return myIndex; }
bool DtInetDevice::isOk() const { return !myError; }
DtString DtInetDevice::getLastErrorString() const { return myErrorString; }

// Only the names count. Two devices listed for the same interface with different IPv6 addresses
// compare equal.
bool operator==(DtInetDevice const& a, DtInetDevice const& b) { return a.deviceName() == b.deviceName(); }

// Lists devices in two passes: first one per IPv4 row, each joined with an IPv6 record of the same
// name, then one per IPv6 record left over. preferIpv6 does not filter; it only sets which address
// addr and broadcastAddr return.
DtInetDeviceList DtInetUtils::scanInetDevices(bool upOnly, bool preferIpv6) {
  unsigned int size = 40, factor = 3;
  ScanResources res(size, factor);
  DtInetDeviceList list;
  DtInetAddrFamily family = preferIpv6 ? DtInetAddrIPv6 : DtInetAddrIPv4;
  ifreq_in6* records = res.have6 ? reinterpret_cast<ifreq_in6*>(res.conf6.ifc_buf) : nullptr;
  size_t nRecords = records ? static_cast<size_t>(res.conf6.ifc_len) / sizeof(ifreq_in6) : 0;
  if (res.have4) {
    int n = res.conf4.ifc_len / static_cast<int>(sizeof(ifreq));
    for (int i = 0; i < n; ++i) {
      ifreq* entry = res.conf4.ifc_req + i;
      char name[IFNAMSIZ + 1] = {0};
      std::memcpy(name, entry->ifr_name, IFNAMSIZ);
      ifreq_in6* record = res.have6 ? findIpv6InterfaceByName(name, res.sock6, &res.conf6) : nullptr;
      auto dev = std::make_shared<DtInetDevice>(res.sock4, entry, record, family);
      // An empty name marks the record as used. This must come after the device is built, because
      // init takes the device name from the record. An interface with two IPv6 addresses thus
      // gives a joined device and, in the second pass, one for the remaining address.
      if (record) record->ifr6_name[0] = '\0';
      if (!upOnly || dev->isUp()) list.push_back(dev);
    }
  }
  for (size_t i = 0; i < nRecords; ++i) {
    if (records[i].ifr6_name[0] == '\0') continue;
    // With no IPv4 row init does not query the interface flags, so the link state tested by isUp
    // keeps its initial value.
    auto dev = std::make_shared<DtInetDevice>(res.sock4, nullptr, records + i, family);
    if (!upOnly || dev->isUp()) list.push_back(dev);
  }
  return list;
}

DtInetDeviceList DtInetUtils::scanBroadcastDevices(bool upOnly, bool preferIpv6) {
  DtInetDeviceList out;
  for (auto& d : scanInetDevices(upOnly, preferIpv6))
    if (d->isBroadcastCapable()) out.push_back(d);
  return out;
}

DtInetDeviceList DtInetUtils::scanMulticastDevices(bool upOnly, bool preferIpv6) {
  DtInetDeviceList out;
  for (auto& d : scanInetDevices(upOnly, preferIpv6))
    if (d->isMulticastCapable()) out.push_back(d);
  return out;
}

DtInetDeviceList DtInetUtils::scanIpv6Devices(bool upOnly) {
  DtInetDeviceList out;
  // The family is left at IPv4 here, so addr on these devices returns the IPv4 address, which may
  // be null. Users of this list read ipv6Addr instead.
  for (auto& d : scanInetDevices(upOnly, false))
    if (d->hasIpv6Addr()) out.push_back(d);
  return out;
}

// Takes the first capable device, whether up or down, and returns an independent copy, or null if
// there is none.
std::shared_ptr<DtInetDevice> DtInetUtils::defaultMulticastDevice() {
  DtInetDeviceList list = scanMulticastDevices(false, false);
  return list.empty() ? nullptr : std::make_shared<DtInetDevice>(*list.front());
}

std::shared_ptr<DtInetDevice> DtInetUtils::defaultBroadcastDevice(bool preferIpv6) {
  DtInetDeviceList list = scanBroadcastDevices(true, preferIpv6);
  // Interfaces that are down are considered only if none that is up qualifies.
  if (list.empty()) list = scanBroadcastDevices(false, preferIpv6);
  return list.empty() ? nullptr : std::make_shared<DtInetDevice>(*list.front());
}

DtInetAddr* DtInetUtils::getPrimaryBroadcastAddress(bool preferIpv6) {
  for (auto& d : scanBroadcastDevices(true, preferIpv6)) {
    // The caller owns the returned object. It must be a copy because the listed devices are
    // destroyed on return.
    if (d->isOk() && d->addr() && !d->addr()->isLoopback() && d->broadcastAddr())
      return new DtInetAddr(*d->broadcastAddr());
  }
  return nullptr;
}

// First compares the address with the broadcast addresses of the interfaces that are up. Failing
// that, it decides from the bits alone: an IPv4 address needs all host bits set, an IPv6 address
// must be an all-nodes group. This second step also recognises networks to which the host has no
// interface.
bool DtInetUtils::isBroadcastAddrString(DtString const& addrText, DtString const& mask) {
  // A numeric text is built from its address part: whole, a suffix sends "a.b.c.d/24" to the resolver, whose failure
  // throws here, so the suffixed broadcast texts would never answer. A name no resolver knows matches no interface.
  DtString part, suffix;
  int kind = 0;
  if (parseNetResLoc(addrText, part, suffix, kind) == 0) part = addrText;
  // removeZoneIndex is given a writable buffer, so the text is copied together with its
  // terminating zero.
  std::vector<char> copy(part.c_str(), part.c_str() + std::strlen(part.c_str()) + 1);
  std::unique_ptr<DtInetAddr> made;
  try {
    made = std::make_unique<DtInetAddr>(removeZoneIndex(copy.data()), mask.c_str());
  } catch (DtException const&) {
    return false;
  }
  DtInetAddr const& built = *made;
  for (auto& d : scanBroadcastDevices(true, built.isIPv6())) {
    if (d->isOk() && d->addr() && !d->addr()->isLoopback() && d->broadcastAddr() && *d->broadcastAddr() == built)
      return true;
  }
  if (parseIpv4NetResLoc(addrText, part, suffix, kind)) {
    in_addr a;
    if (inet_pton(AF_INET, part.c_str(), &a) != 1) return false;
    unsigned int v = ntohl(a.s_addr);
    unsigned int nm = 0;
    if (kind == DtPrefixSuffix) {
      nm = prefixLenToIpv4Netmask(convertStringToPrefixLen(suffix));
    } else {
      nm = static_cast<unsigned int>(DtInetAddr(v, 0u).netmask());
    }
    return netmaskToPrefixLen(nm) <= 30 && v == (v | ~nm);
  }
  if (parseIpv6NetResLoc(addrText, part, suffix, kind)) {
    std::string p(part.c_str());
    in6_addr a;
    if (inet_pton(AF_INET6, p.substr(0, p.find('%')).c_str(), &a) != 1) return false;
    unsigned char const* b = a.s6_addr;
    for (int i = 2; i < 15; ++i)
      if (b[i] != 0) return false;
    // Accepts ff01::1 and ff02::1. Only the low four bits of the second byte, the scope, are
    // tested, so ff12::1 passes too.
    return b[0] == 0xFF && ((b[1] & 0x0F) == 2 || (b[1] & 0x0F) == 1) && b[15] == 1;
  }
  return false;
}

// Finds the interface to use for a broadcast or multicast destination. The caller owns the result,
// which is null when nothing suits and also for an address that is neither.
DtInetDevice* DtInetDevice::findInterface(DtInetAddr const& addr) {
  if (addr.isBroadcast()) {
    if (addr.isIPv6()) {
      DtInetDeviceList list = DtInetUtils::scanIpv6Devices(false);
      DtInetDevice* first = nullptr;
      for (auto& d : list) {
        if (!d->ipv6Addr() || d->ipv6Addr()->isLoopback()) continue;
        // Remembers the first device that is not loopback, as the answer if no broadcast address
        // matches. It points into list, so it is copied before list goes out of scope.
        if (first == nullptr) first = d.get();
        if (d->ipv6BroadcastAddr() && *d->ipv6BroadcastAddr() == addr) return new DtInetDevice(*d);
      }
      return first ? new DtInetDevice(*first) : nullptr;
    }
    for (auto& d : DtInetUtils::scanBroadcastDevices(false, false)) {
      if (d->ipv4BroadcastAddr() && *d->ipv4BroadcastAddr() == addr) return new DtInetDevice(*d);
      if (d->ipv4Addr()) {
        // An address may be a broadcast under another mask than the interface's own, so it is also
        // compared with the one DtInetAddr derives from a mask argument of 0.
        DtInetAddr classful(static_cast<unsigned int>(d->ipv4Addr()->toULong()), 0u);
        if (*classful.getBroadcastAddr() == addr) return new DtInetDevice(*d);
      }
    }
    return nullptr;
  }
  if (addr.isMulticast()) {
    if (addr.isIPv4()) {
      for (auto& d : DtInetUtils::scanMulticastDevices(false, false))
        if (d->hasIpv4Addr()) return new DtInetDevice(*d);
      return nullptr;
    }
    DtInetDeviceList list = DtInetUtils::scanIpv6Devices(false);
    for (auto& d : list) {
      // A device qualifies by its group address or by having an address of the same scope. If none
      // does, the first IPv6 device is used.
      if ((d->ipv6BroadcastAddr() && *d->ipv6BroadcastAddr() == addr) ||
          (d->ipv6Addr() && d->ipv6Addr()->scope() == addr.scope()))
        return new DtInetDevice(*d);
    }
    return list.empty() ? nullptr : new DtInetDevice(*list.front());
  }
  return nullptr;
}

DtInetInterfaceWatch::~DtInetInterfaceWatch() { close(); }

// Resetting the descriptor makes repeated calls harmless and marks the watch as not listening.
void DtInetInterfaceWatch::close() {
  if (myFd >= 0) ::close(myFd);
  myFd = -1;
}

// True means that no link or address notice arrived since the previous call. The first call
// returns false, because nothing is known about the time before the socket existed. As listening
// begins before that false is returned, a change during the caller's following scan is queued and
// reported next time.
bool DtInetInterfaceWatch::unchanged() {
  struct stat ns {};
  // The device and inode of this entry identify the calling thread's network namespace. A socket
  // stays in the namespace where it was opened, so after a switch it would report on the wrong
  // interfaces.
  bool const namespaceKnown = ::stat("/proc/thread-self/ns/net", &ns) == 0;
  bool const same = myFd >= 0 && namespaceKnown && myPid == ::getpid() && myNamespaceDevice == ns.st_dev &&
                    myNamespaceInode == ns.st_ino;
  if (!same) {
    // A forked child shares its parent's socket: it opens its own and never reads the parent's.
    close();
    if (!namespaceKnown) return false;
    int const fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0) return false;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd);
      return false;
    }
    // Stored only once bind has succeeded, so after a failure the descriptor stays -1 and the next
    // call tries again.
    myFd = fd;
    myPid = ::getpid();
    myNamespaceDevice = ns.st_dev;
    myNamespaceInode = ns.st_ino;
    return false;
  }
  bool heard = false;
  char notice[8192];
  for (;;) {
    // Drains the whole queue, so that old notices do not count in the next call. Their content is
    // not examined; a notice cut to the buffer's size serves as well as a complete one.
    ssize_t const got = ::recv(myFd, notice, sizeof notice, MSG_DONTWAIT);
    if (got > 0) {
      heard = true;
      continue;
    }
    if (got < 0 && errno == ENOBUFS) {  // notices were dropped: something changed
      heard = true;
      continue;
    }
    // An empty queue is the normal way out of the loop.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (got < 0 && errno == EINTR) continue;
    // Any other result means the socket can no longer be relied on. It is closed, the state is
    // reported as changed, and the next call opens a new one.
    close();
    return false;
  }
  return !heard;
}

// This form of host_name throws boost::system::system_error if the name cannot be read.
DtString DtInetUtils::getLocalHostname() { return DtString(boost::asio::ip::host_name().c_str()); }

}  // namespace QORRti

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <vector>

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

DtInetAddr const& anyV4() { return DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }
DtString text(DtInetAddr const& a) { return a.toDtString(false); }
DtString number(int n) { return DtString(std::to_string(n).c_str()); }

// A process-wide default address that keeps asking for the default interface while it is still the any-address,
// and keeps the answer unless it is a loopback address.
DtInetAddr const& defaultInterfaceHolder(DtInetAddr& held) {
  if (held.isAnyAddr()) {
    DtInetAddr found = DtDefaultInterfaceAddr();
    if (!found.isLoopback()) held = found;
  }
  return held;
}

DtString const theBestEffortReason(
    "it is configured to use the same\nbest effort address and UDP port on the same UDP interface.");

bool cachedSupport(bool rescan, bool& known, bool& answer, bool v6) {
  if (!known || rescan) {
    answer = false;
    for (auto const& a : DtRtiConnectionInfo::localIpAddresses())
      if (v6 ? a.isIPv6() : a.isIPv4()) answer = true;
    known = true;
  }
  return answer;
}

}  // namespace

DtRtiConnectionInfo::DtRtiConnectionInfo() : myHost(DtString(""), anyV4(), true) { setLocalIpAddresses(false); }

DtRtiConnectionInfo::DtRtiConnectionInfo(DtString const& hostName, DtInetAddr const& publicAddress,
                                         DtInetAddr const& hostAddress, int tcpPort, DtInetAddr const& udpAddress,
                                         int udpPort, DtInetAddr const& udpInterface, int forwarderPort)
    : myHost(hostName, hostAddress, false),
      myTcpPort(tcpPort),
      myUdpAddress(udpAddress),
      myUdpPort(udpPort),
      myUdpInterface(udpInterface),
      myUseDorazad(true),
      myForwarderPort(forwarderPort),
      myPublicAddress(publicAddress) {
  setLocalIpAddresses(false);
}

DtRtiConnectionInfo::DtRtiConnectionInfo(DtInetAddr const& publicAddress, DtInetAddr const& hostAddress, int tcpPort,
                                         DtInetAddr const& udpAddress, int udpPort, DtInetAddr const& udpInterface,
                                         int forwarderPort)
    : DtRtiConnectionInfo(DtString(""), publicAddress, hostAddress, tcpPort, udpAddress, udpPort, udpInterface,
                          forwarderPort) {}

DtRtiConnectionInfo::DtRtiConnectionInfo(DtInetAddr const& publicAddress, DtInetAddr const& udpAddress, int udpPort,
                                         DtInetAddr const& udpInterface)
    : myHost(DtString(""), udpInterface, true),
      myTcpPort(udpPort),
      myUdpAddress(udpAddress),
      myUdpPort(udpPort),
      myUdpInterface(udpInterface),
      myPublicAddress(publicAddress) {
  setLocalIpAddresses(false);
}

DtRtiConnectionInfo::DtRtiConnectionInfo(DtHostNameAddress const& host, DtInetAddr const& publicAddress, int tcpPort,
                                         DtInetAddr const& udpAddress, int udpPort, DtInetAddr const& udpInterface,
                                         bool useDorazad, int forwarderPort)
    : myHost(host),
      myTcpPort(tcpPort),
      myUdpAddress(udpAddress),
      myUdpPort(udpPort),
      myUdpInterface(udpInterface),
      myUseDorazad(useDorazad),
      myForwarderPort(forwarderPort),
      myPublicAddress(publicAddress) {
  // A host built without lookup carries no comparison name, so that as a connection's host it would equal every
  // other host without address; the name it has is made its comparison name (nothing is looked up).
  if (myHost.compareHostName().isEmpty() && !myHost.hostName().isEmpty()) myHost.setHostName(myHost.hostName(), true);
  setLocalIpAddresses(false);
}

DtRtiConnectionInfo::~DtRtiConnectionInfo() {}

// The order keys sorted containers, so it must be a strict weak ordering. The hosts' own comparisons do not
// give one: their equality falls back to the names when either address is the any-address (an unnamed host
// without address equals every unnamed host, yet orders before it), and address equality lets an unscoped
// address match a scoped one that orders after it. Either made two descriptions each order before the other, and
// an insertion then dropped stored entries from the tree. Hosts are therefore ordered by address, then by
// lower-case name, and every field by its strict order alone; descriptions that are merely equivalent (operator==)
// are found by the store itself.
bool DtRtiConnectionInfo::operator<(DtRtiConnectionInfo const& o) const {
  if (useDorazad() != o.useDorazad()) return !useDorazad();
  if (useDorazad()) {
    if (tcpPort() != o.tcpPort()) return tcpPort() < o.tcpPort();
    if (udpPort() != o.udpPort()) return udpPort() < o.udpPort();
    if (forwarderPort() != o.forwarderPort()) return forwarderPort() < o.forwarderPort();
    // The host orders as equality compares it: by address where both are known, else by name. Descriptions of one
    // host, one with its name and one without, are one key of the maps the views look records up in.
    bool const known = !tcpAddress().isAnyAddr(), otherKnown = !o.tcpAddress().isAnyAddr();
    if (known != otherKnown) return known;
    if (known) {
      if (tcpAddress() < o.tcpAddress()) return true;
      if (o.tcpAddress() < tcpAddress()) return false;
    } else {
      if (myHost.compareHostName() < o.myHost.compareHostName()) return true;
      if (o.myHost.compareHostName() < myHost.compareHostName()) return false;
    }
  } else if (udpPort() != o.udpPort()) {
    return udpPort() < o.udpPort();
  }
  if (udpAddress() < o.udpAddress()) return true;
  if (o.udpAddress() < udpAddress()) return false;
  return udpInterfaceAddr() < o.udpInterfaceAddr();
}

bool DtRtiConnectionInfo::operator==(DtRtiConnectionInfo const& o) const {
  if (useDorazad() != o.useDorazad()) return false;
  if (useDorazad()) {
    return tcpPort() == o.tcpPort() && udpPort() == o.udpPort() && forwarderPort() == o.forwarderPort() &&
           udpAddress() == o.udpAddress() && udpInterfaceAddr() == o.udpInterfaceAddr() && isEquivalentHost(o);
  }
  return udpPort() == o.udpPort() && udpAddress() == o.udpAddress() && udpInterfaceAddr() == o.udpInterfaceAddr();
}

DtRtiConnectionInfo& DtRtiConnectionInfo::operator=(DtRtiConnectionInfo const& o) {
  if (this == &o) return *this;
  bool const equivalent = isEquivalentHost(o);
  if (!equivalent || hostName().isEmpty()) myHost.setHostName(o.hostName(), true);
  if (!equivalent || !o.useDorazad() || myHost.ip().isAnyAddr()) myHost.setIp(o.tcpAddress());
  myTcpPort = o.tcpPort();
  myUdpAddress = o.udpAddress();
  myUdpPort = o.udpPort();
  myUdpInterface = o.udpInterfaceAddr();
  myLocalTcpInterface = o.localTcpInterfaceAddr();
  myLocalTcpInterfaceSet = o.localTcpInterfaceSet();
  myLocalUdpInterface = o.localUdpInterfaceAddr();
  myLocalUdpInterfaceSet = o.localUdpInterfaceSet();
  myUseDorazad = o.useDorazad();
  myForwarderPort = o.forwarderPort();
  myRoutesFileBased = o.isRoutesFileBased();
  myPublicAddress = o.publicAddress();
  return *this;
}

bool DtRtiConnectionInfo::isEquivalentHost(DtRtiConnectionInfo const& o) const {
  return hostNameAddress() == o.hostNameAddress();
}

bool DtRtiConnectionInfo::isEquivalentHostAllInterfaces(DtRtiConnectionInfo const& o) const {
  return isEquivalentHost(o) || (isLocalHost() && o.isLocalHost());
}

bool DtRtiConnectionInfo::isEquivalentLightweight(DtRtiConnectionInfo const& o) const {
  return !useDorazad() && !o.useDorazad() && udpPort() == o.udpPort() && udpAddress() == o.udpAddress();
}

bool DtRtiConnectionInfo::isLocalHost() const { return myHost.isLocal(); }

bool DtRtiConnectionInfo::conflictsWith(DtRtiConnectionInfo const& o, DtString& reason) const {
  reason = "";
  if (*this != o) {
    if (useDorazad() != o.useDorazad()) {
      if (udpPort() == o.udpPort() && ((useDorazad() && o.udpInterfaceAddr() == localUdpInterfaceAddr()) ||
                                       (o.useDorazad() && o.localUdpInterfaceAddr() == udpInterfaceAddr())))
        reason = theBestEffortReason;
    } else if (useDorazad()) {
      if (tcpPort() == o.tcpPort() && isEquivalentHost(o)) {
        reason = "the dorazad or Hubrelay is\nconfigured to run on the same host with the same TCP port.";
      } else if (isEquivalentHostAllInterfaces(o)) {
        if (forwarderPort() == o.forwarderPort()) {
          reason = "the dorazad or Hubrelay is\nconfigured to run on the same host with the same forwarder port.";
        } else if (o.tcpPort() == forwarderPort() || o.forwarderPort() == tcpPort()) {
          reason =
              "the dorazad or Hubrelay is\nconfigured to run on the same host with a conflicting tcp port and/or "
              "forwarder port.";
        }
      }
      if (reason.isEmpty() && udpPort() == o.udpPort() && udpAddress() == o.udpAddress() &&
          o.localUdpInterfaceAddr() == localUdpInterfaceAddr())
        reason = theBestEffortReason;
    } else if (udpPort() == o.udpPort() && udpAddress() == o.udpAddress() &&
               udpInterfaceAddr() == o.udpInterfaceAddr()) {
      reason = theBestEffortReason;
    }
  }
  return !reason.isEmpty();
}

DtString DtRtiConnectionInfo::defaultName() const {
  return constructConnName(myHost, myTcpPort, myUdpAddress, myUdpPort, myUdpInterface, myUseDorazad,
                           myForwarderPort);
}

DtString DtRtiConnectionInfo::description() const {
  return constructConnDescription(myHost, myTcpPort, myUdpAddress, myUdpPort, myUdpInterface, myUseDorazad,
                                  myForwarderPort, myLocalTcpInterface, myLocalUdpInterface);
}

void DtRtiConnectionInfo::setHostName(DtString const& name, DtInetAddr const& address) {
  myHost.setHostName(name, true);
  myHost.setIp(address);
}

bool DtRtiConnectionInfo::isValid() const {
  if (udpPort() <= 0) return false;
  if (useDorazad()) return !tcpAddress().isAnyAddr() && tcpPort() > 0;
  return !udpAddress().isAnyAddr();
}

DtString DtRtiConnectionInfo::hostPort(DtString const& text, int port) { return text + ":" + number(port); }
DtString DtRtiConnectionInfo::hostPort() const { return hostPort(hostName(), forwarderPort()); }

void DtRtiConnectionInfo::setLocalTcpInterfaceAddr(DtInetAddr const& address) {
  myLocalTcpInterface = address;
  myLocalTcpInterfaceSet = true;
}

void DtRtiConnectionInfo::setLocalUdpInterfaceAddr(DtInetAddr const& address) {
  myLocalUdpInterface = address;
  myLocalUdpInterfaceSet = true;
}

void DtRtiConnectionInfo::print(std::ostream& out) const {
  if (useDorazad()) {
    QORRti::DtDumpString("Host name", hostName());
    QORRti::DtDumpString("Host Address", text(tcpAddress()));
    QORRti::DtDumpString("TCP LInterface", text(localTcpInterfaceAddr()));
    QORRti::DtDumpInteger("TCP Port", tcpPort());
  }
  QORRti::DtDumpString("UDP IP Address", text(udpAddress()));
  QORRti::DtDumpString("UDP Interface", text(udpInterfaceAddr()));
  QORRti::DtDumpString("UDP LInterface", text(localUdpInterfaceAddr()));
  QORRti::DtDumpInteger("UDP Port", udpPort());
  if (useDorazad()) QORRti::DtDumpInteger("Forwarder Port", forwarderPort());
  out << "------------------------------------\n";
}

DtString DtRtiConnectionInfo::constructConnName(DtHostNameAddress const& host, int tcpPort,
                                                DtInetAddr const& udpAddress, int udpPort,
                                                DtInetAddr const& udpInterface, bool useDorazad, int forwarderPort) {
  DtString name("");
  if (useDorazad) {
    if (!host.hostName().isEmpty()) name += host.hostName();
    if (!host.ip().isAnyAddr()) name += name.isEmpty() ? text(host.ip()) : DtString(" (") + text(host.ip()) + ")";
    name += DtString(", ") + number(tcpPort) + ", " + text(udpAddress) + " [" + text(udpInterface) + "], " +
            number(udpPort) + ", Forwarder: " + number(forwarderPort);
  } else {
    name += text(udpAddress);
    if (!udpInterface.isAnyAddr()) name += DtString(" [") + text(udpInterface) + "]";
    name += DtString(", ") + number(udpPort);
  }
  return name;
}

DtString DtRtiConnectionInfo::constructConnDescription(DtHostNameAddress const& host, int tcpPort,
                                                       DtInetAddr const& udpAddress, int udpPort,
                                                       DtInetAddr const& udpInterface, bool useDorazad,
                                                       int forwarderPort, DtInetAddr const& localTcpInterface,
                                                       DtInetAddr const& localUdpInterface) {
  DtString d("");
  if (useDorazad) {
    DtString h = host.hostName().isEmpty() ? text(host.ip()) : host.hostName();
    if (!host.hostName().isEmpty() && !host.ip().isAnyAddr()) h += DtString(" (") + text(host.ip()) + ")";
    d += DtString("Host: ") + h + "\n" + "TCP Port: " + number(tcpPort) + "\n";
  }
  d += DtString("UDP Address: ") + text(udpAddress) + "\n" + "UDP Interface: " + text(udpInterface) + "\n" +
       "UDP Port: " + number(udpPort) + "\n";
  if (useDorazad) {
    d += DtString("\nForwarder Port: ") + number(forwarderPort) + "\nLocal TCP Interface: " + text(localTcpInterface) +
         "\nLocal UDP Interface: " + text(localUdpInterface);
  }
  return d;
}

DtInetAddr const& DtRtiConnectionInfo::defaultUdpAddress() {
  static DtInetAddr const address("229.7.7.7");
  return address;
}

DtString const& DtRtiConnectionInfo::defaultHostName() {
  static DtString const name = DtGetLocalHostName();
  return name;
}

DtInetAddr const& DtRtiConnectionInfo::defaultTcpAddress() {
  static DtInetAddr held(QORRti::DtInetUtils::DtInetAddrIPv4);
  return defaultInterfaceHolder(held);
}

DtInetAddr const& DtRtiConnectionInfo::defaultTcpInterfaceAddr() {
  static DtInetAddr held(QORRti::DtInetUtils::DtInetAddrIPv4);
  return defaultInterfaceHolder(held);
}

DtInetAddr const& DtRtiConnectionInfo::defaultUdpInterfaceAddr() {
  static DtInetAddr held(QORRti::DtInetUtils::DtInetAddrIPv4);
  return defaultInterfaceHolder(held);
}

DtRtiConnectionInfo const& DtRtiConnectionInfo::invalidConn() {
  static DtRtiConnectionInfo const none;
  return none;
}

std::set<DtInetAddr>& DtRtiConnectionInfo::theLocalIpAddresses() {
  static std::set<DtInetAddr> addresses;
  return addresses;
}

void DtRtiConnectionInfo::setLocalIpAddresses(bool rescan) {
  std::set<DtInetAddr>& set = theLocalIpAddresses();
  if (rescan || set.empty()) {
    set.clear();
    std::vector<DtInetAddr> found;
    if (DtEnumerateInterfaces(found, false) == 0) set.insert(found.begin(), found.end());
    localSupportsIPv4(true);
    localSupportsIPv6(true);
  }
}

namespace {
bool theV4Known = false, theV4 = false, theV6Known = false, theV6 = false;
}

bool DtRtiConnectionInfo::localSupportsIPv4(bool rescan) { return cachedSupport(rescan, theV4Known, theV4, false); }
bool DtRtiConnectionInfo::localSupportsIPv6(bool rescan) { return cachedSupport(rescan, theV6Known, theV6, true); }

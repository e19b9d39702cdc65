#include <QOR/assistant/assistantConnectionInfo.h>

#include <string>

namespace {

QORRti::DtString text(QORRti::DtInetAddr const& address) { return address.toDtString(false); }

QORRti::DtString number(int value) { return QORRti::DtString(std::to_string(value).c_str()); }

// less < 0, equal 0, greater > 0, for the three-way steps of the ordering.
template <class T>
int order(T const& a, T const& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

char const* const theBestEffortReason =
    "it is configured to use the same\nbest effort address and UDP port on the same UDP interface.";

}  // namespace

DtRtiConnectionInfo::DtRtiConnectionInfo() : myHost(QORRti::DtString(""), QORRti::DtInetAddr(), true) {}

DtRtiConnectionInfo::DtRtiConnectionInfo(QORRti::DtString const& hostName, QORRti::DtInetAddr const& publicAddress,
                                         QORRti::DtInetAddr const& hostAddress, int tcpPort,
                                         QORRti::DtInetAddr const& udpAddress, int udpPort,
                                         QORRti::DtInetAddr const& udpInterface, int forwarderPort)
    : myHost(hostName, hostAddress, true),
      myTcpPort(tcpPort),
      myUdpAddress(udpAddress),
      myUdpPort(udpPort),
      myUdpInterface(udpInterface),
      myUseDorazad(true),
      myForwarderPort(forwarderPort),
      myPublicAddress(publicAddress) {}

DtRtiConnectionInfo::DtRtiConnectionInfo(QORRti::DtInetAddr const& publicAddress,
                                         QORRti::DtInetAddr const& udpAddress, int udpPort,
                                         QORRti::DtInetAddr const& udpInterface)
    : myHost(QORRti::DtString(""), udpInterface, true),
      myTcpPort(udpPort),
      myUdpAddress(udpAddress),
      myUdpPort(udpPort),
      myUdpInterface(udpInterface),
      myPublicAddress(publicAddress) {}

DtRtiConnectionInfo::DtRtiConnectionInfo(DtRtiConnectionInfo const& other) = default;

DtRtiConnectionInfo::~DtRtiConnectionInfo() = default;

bool DtRtiConnectionInfo::operator<(DtRtiConnectionInfo const& other) const {
  if (useDorazad() != other.useDorazad()) return !useDorazad();
  int step = 0;
  if (useDorazad()) {
    if ((step = order(tcpPort(), other.tcpPort())) != 0) return step < 0;
    if ((step = order(udpPort(), other.udpPort())) != 0) return step < 0;
    if ((step = order(forwarderPort(), other.forwarderPort())) != 0) return step < 0;
    if (hostNameAddress() < other.hostNameAddress()) return true;
    if (!(hostNameAddress() == other.hostNameAddress())) return false;
  } else {
    if ((step = order(udpPort(), other.udpPort())) != 0) return step < 0;
  }
  if (udpAddress() < other.udpAddress()) return true;
  if (!(udpAddress() == other.udpAddress())) return false;
  return udpInterfaceAddr() < other.udpInterfaceAddr();
}

bool DtRtiConnectionInfo::operator==(DtRtiConnectionInfo const& other) const {
  if (useDorazad() != other.useDorazad()) return false;
  bool same = udpPort() == other.udpPort() && udpAddress() == other.udpAddress() &&
              udpInterfaceAddr() == other.udpInterfaceAddr();
  if (!useDorazad()) return same;
  return same && tcpPort() == other.tcpPort() && forwarderPort() == other.forwarderPort() && isEquivalentHost(other);
}

bool DtRtiConnectionInfo::operator!=(DtRtiConnectionInfo const& other) const { return !(*this == other); }

DtRtiConnectionInfo& DtRtiConnectionInfo::operator=(DtRtiConnectionInfo const& other) {
  if (this == &other) return *this;
  bool equivalent = isEquivalentHost(other);
  if (!equivalent || myHost.hostName().length() == 0) myHost.setHostName(other.hostName(), true);
  if (!equivalent || !other.useDorazad() || myHost.isAnyAddress()) myHost.setIp(other.tcpAddress());
  myTcpPort = other.tcpPort();
  myUdpAddress = other.udpAddress();
  myUdpPort = other.udpPort();
  myUdpInterface = other.udpInterfaceAddr();
  myLocalTcpInterface = other.localTcpInterfaceAddr();
  myLocalTcpInterfaceSet = other.myLocalTcpInterfaceSet;
  myLocalUdpInterface = other.localUdpInterfaceAddr();
  myLocalUdpInterfaceSet = other.myLocalUdpInterfaceSet;
  myUseDorazad = other.useDorazad();
  myForwarderPort = other.forwarderPort();
  myRoutesFileBased = other.isRoutesFileBased();
  myPublicAddress = other.publicAddress();
  return *this;
}

bool DtRtiConnectionInfo::isEquivalentHost(DtRtiConnectionInfo const& other) const {
  return hostNameAddress() == other.hostNameAddress();
}

bool DtRtiConnectionInfo::isEquivalentHostAllInterfaces(DtRtiConnectionInfo const& other) const {
  return isEquivalentHost(other) || (isLocalHost() && other.isLocalHost());
}

bool DtRtiConnectionInfo::isLocalHost() const { return myHost.isLocal(); }

bool DtRtiConnectionInfo::conflictsWith(DtRtiConnectionInfo const& other, QORRti::DtString& reason) const {
  reason = "";
  if (!(*this != other)) return false;
  if (useDorazad() != other.useDorazad()) {
    if (udpPort() == other.udpPort() &&
        ((useDorazad() && other.udpInterfaceAddr() == localUdpInterfaceAddr()) ||
         (other.useDorazad() && other.localUdpInterfaceAddr() == udpInterfaceAddr())))
      reason = theBestEffortReason;
  } else if (useDorazad()) {
    if (tcpPort() == other.tcpPort() && isEquivalentHost(other)) {
      reason = "the dorazad or Hubrelay is\nconfigured to run on the same host with the same TCP port.";
    } else if (isEquivalentHostAllInterfaces(other)) {
      if (forwarderPort() == other.forwarderPort())
        reason = "the dorazad or Hubrelay is\nconfigured to run on the same host with the same forwarder port.";
      else if (other.tcpPort() == forwarderPort() || other.forwarderPort() == tcpPort())
        reason =
            "the dorazad or Hubrelay is\nconfigured to run on the same host with a conflicting tcp port and/or "
            "forwarder port.";
    }
    if (reason.length() == 0 && udpPort() == other.udpPort() && udpAddress() == other.udpAddress() &&
        other.localUdpInterfaceAddr() == localUdpInterfaceAddr())
      reason = theBestEffortReason;
  } else if (udpPort() == other.udpPort() && udpAddress() == other.udpAddress() &&
             udpInterfaceAddr() == other.udpInterfaceAddr()) {
    reason = theBestEffortReason;
  }
  return reason.length() != 0;
}

QORRti::DtString DtRtiConnectionInfo::constructConnName(DtHostNameAddress const& host, int tcpPort,
                                                        QORRti::DtInetAddr const& udpAddress, int udpPort,
                                                        QORRti::DtInetAddr const& udpInterface, bool useDorazad,
                                                        int forwarderPort) {
  QORRti::DtString name;
  if (useDorazad) {
    name = host.hostName();
    if (!host.isAnyAddress()) name = name.length() == 0 ? text(host.ip()) : name + " (" + text(host.ip()) + ")";
    name = name + ", " + number(tcpPort) + ", " + text(udpAddress) + " [" + text(udpInterface) + "]" + ", " +
           number(udpPort) + ", Forwarder: " + number(forwarderPort);
  } else {
    name = text(udpAddress);
    if (!udpInterface.isAnyAddr()) name = name + " [" + text(udpInterface) + "]";
    name = name + ", " + number(udpPort);
  }
  return name;
}

QORRti::DtString DtRtiConnectionInfo::defaultName() const {
  return constructConnName(myHost, myTcpPort, myUdpAddress, myUdpPort, myUdpInterface, myUseDorazad, myForwarderPort);
}

QORRti::DtString DtRtiConnectionInfo::hostName() const { return myHost.hostName(); }
void DtRtiConnectionInfo::setHostName(QORRti::DtString const& name, bool noLookup) { myHost.setHostName(name, noLookup); }
DtHostNameAddress const& DtRtiConnectionInfo::hostNameAddress() const { return myHost; }
QORRti::DtInetAddr DtRtiConnectionInfo::tcpAddress() const { return myHost.ip(); }
void DtRtiConnectionInfo::setTcpAddress(QORRti::DtInetAddr const& address) { myHost.setIp(address); }
int DtRtiConnectionInfo::tcpPort() const { return myTcpPort; }
void DtRtiConnectionInfo::setTcpPort(int port) { myTcpPort = port; }
QORRti::DtInetAddr DtRtiConnectionInfo::udpAddress() const { return myUdpAddress; }
void DtRtiConnectionInfo::setUdpAddress(QORRti::DtInetAddr const& address) { myUdpAddress = address; }
int DtRtiConnectionInfo::udpPort() const { return myUdpPort; }
void DtRtiConnectionInfo::setUdpPort(int port) { myUdpPort = port; }
QORRti::DtInetAddr DtRtiConnectionInfo::udpInterfaceAddr() const { return myUdpInterface; }
void DtRtiConnectionInfo::setUdpInterfaceAddr(QORRti::DtInetAddr const& address) { myUdpInterface = address; }
bool DtRtiConnectionInfo::useDorazad() const { return myUseDorazad; }
void DtRtiConnectionInfo::setUseDorazad(bool use) { myUseDorazad = use; }
int DtRtiConnectionInfo::forwarderPort() const { return myForwarderPort; }
void DtRtiConnectionInfo::setForwarderPort(int port) { myForwarderPort = port; }
QORRti::DtInetAddr DtRtiConnectionInfo::localTcpInterfaceAddr() const { return myLocalTcpInterface; }
void DtRtiConnectionInfo::setLocalTcpInterfaceAddr(QORRti::DtInetAddr const& address) {
  myLocalTcpInterface = address;
  myLocalTcpInterfaceSet = true;
}
QORRti::DtInetAddr DtRtiConnectionInfo::localUdpInterfaceAddr() const { return myLocalUdpInterface; }
void DtRtiConnectionInfo::setLocalUdpInterfaceAddr(QORRti::DtInetAddr const& address) {
  myLocalUdpInterface = address;
  myLocalUdpInterfaceSet = true;
}
bool DtRtiConnectionInfo::isRoutesFileBased() const { return myRoutesFileBased; }
void DtRtiConnectionInfo::setIsRoutesFileBased(bool on) { myRoutesFileBased = on; }
QORRti::DtInetAddr DtRtiConnectionInfo::publicAddress() const { return myPublicAddress; }
void DtRtiConnectionInfo::setPublicAddress(QORRti::DtInetAddr const& address) { myPublicAddress = address; }

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantStateObserveMsg.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace W = DtAssistantStateWire;

bool DtAssistantStateObserveMsg::connectionValues(DtAssistantConnectionValues& out) const {
  if (fieldValue(Family) == 0) return false;
  out.tcpAddress = addressField(TcpAddr);
  out.udpAddress = addressField(UdpAddr);
  out.udpInterfaceAddr = addressField(UdpIf);
  out.udpPort = static_cast<int>(fieldValue(UdpPort));
  out.tcpPort = static_cast<int>(fieldValue(TcpPort));
  out.forwarderPort = static_cast<int>(fieldValue(FwdPort));
  out.useDorazad = fieldValue(UseDorazad) != 0;
  out.hostName = hostName();
  return true;
}

void DtAssistantStateObserveMsg::setConnectionValues(DtAssistantConnectionValues const& c) {
  // A port wider than its 16 bits is refused, not cut: the receiver matches the connection against the ones it
  // knows, and a cut port could name another component, which would then be observed for the requester. Checked
  // before anything is written, so a refused connection leaves the message as it was.
  unsigned int udpPort = W::fit16(static_cast<unsigned long>(c.udpPort), "UdpPort");
  unsigned int tcpPort = W::fit16(static_cast<unsigned long>(c.tcpPort), "TcpPort");
  unsigned int fwdPort = W::fit16(static_cast<unsigned long>(c.forwarderPort), "ForwarderPort");
  W::fit16(static_cast<unsigned long>(c.hostName.length()) + 1, "HostNameSize");
  setAddressField(UdpIf, c.udpInterfaceAddr);
  setAddressField(UdpAddr, c.udpAddress);
  // The TCP address is written last, so its family holds unless it is the any-address.
  setAddressField(TcpAddr, c.tcpAddress);
  if (c.tcpAddress.isAnyAddr()) setFieldValue(Family, static_cast<unsigned int>(c.udpAddress.family()));
  setFieldValue(UdpPort, udpPort);
  setFieldValue(TcpPort, tcpPort);
  setFieldValue(FwdPort, fwdPort);
  setFieldValue(UseDorazad, c.useDorazad);
  setHostName(c.hostName);
}

QORRti::DtString DtAssistantStateObserveMsg::hostName() const {
  unsigned int size = hostNameSize();
  if (size < 2 || 89L + size > W::bodyEnd(*this)) return QORRti::DtString();
  return W::text(hostNamePtr(), size);
}

void DtAssistantStateObserveMsg::setHostName(QORRti::DtString const& name) {
  unsigned int newSize = W::fit16(static_cast<unsigned long>(name.length()) + 1, "HostNameSize");
  W::resizeRegion(*this, 89, hostNameSize(), newSize);
  setHostNameSize(newSize);
  if (newSize > 1) std::memcpy(hostNamePtr(), name.c_str(), newSize);
}

char const* DtAssistantStateObserveMsg::targetTypeName(unsigned int type) {
  switch (type) {
    case DtAssistantObserveDorazad:
      return "RTI Exec";
    case DtAssistantObserveHubrelay:
      return "Hubrelay";
    case DtAssistantObservePersistent:
      return "Persistent";
    default:
      return "Unknown";
  }
}

bool DtAssistantStateObserveMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  if (89L + hostNameSize() > W::bodyEnd(*this)) {
    why = QORRti::DtString("AssistantStateObserveMsg: host name of ") +
          QORRti::DtString(static_cast<int>(hostNameSize())) + " bytes runs past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantStateObserveMsg::printData() const {
  QORRti::DtDumpBoolean("Is Observed", isObserved(), 0);
  QORRti::DtDumpBoolean("Is Single View", isSingleView(), 0);
  QORRti::DtDumpInteger("Time State Update Interval (ms)", static_cast<long>(timeStateUpdateInterval()));
  QORRti::DtDumpBoolean("Is LogRequest", isLogRequest(), 0);
  QORRti::DtDumpString("Type of Observed Target", targetTypeName(targetType()));
  // A default record filled as a receiver fills it, the IPv4 any-address standing for the local interface.
  DtRtiConnectionInfo c;
  getConnection(c, QORRti::DtInetAddr(0u, 0u));
  QORRti::DtDumpString("Connection", c.defaultName());
}

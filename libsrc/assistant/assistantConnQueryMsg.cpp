#include <QOR/assistant/assistantConnQueryMsg.h>
#include <QOR/qzutil/qzExceptions.h>

#include <cstring>
#include <initializer_list>

namespace {

// A port outside 0-65535 does not fit its u16 field (the component would be sent to another port); the field
// setters refuse it, and the parameter setters refuse it before writing anything, so a refused call does not
// leave a half-filled answer.
void checkPorts(std::initializer_list<int> ports) {
  for (int p : ports)
    if (p < 0 || p > 0xFFFF)
      throw QORRti::DtException(
          (QORRti::DtString("Port ") + QORRti::DtString(p) + " does not fit a 16-bit field").c_str());
}

}  // namespace

QORRti::DtInetAddr DtAssistantConnQueryMsg::tcpAddress() const { return addressField(TcpAddressField); }

int DtAssistantConnQueryMsg::tcpPort() const { return static_cast<int>(fieldValue(TcpPortField)); }

QORRti::DtInetAddr DtAssistantConnQueryMsg::tcpInterfaceAddress() const { return addressField(TcpInterfaceField); }

QORRti::DtInetAddr DtAssistantConnQueryMsg::udpAddress() const { return addressField(UdpAddressField); }

int DtAssistantConnQueryMsg::udpPort() const { return static_cast<int>(fieldValue(UdpPortField)); }

QORRti::DtInetAddr DtAssistantConnQueryMsg::udpInterfaceAddress() const { return addressField(UdpInterfaceField); }

QORRti::DtInetAddr DtAssistantConnQueryMsg::additionalForwarderConnectionAddr() const {
  QORRti::DtInetAddr addr;
  if (tailSize(AdditionalForwarderTail) >= 2) DtAssistantNumericAddress(tailText(AdditionalForwarderTail), addr);
  return addr;
}

int DtAssistantConnQueryMsg::forwarderPort() const { return static_cast<int>(fieldValue(ForwarderPortField)); }

char const* DtAssistantConnQueryMsg::tailCString(int tail) const {
  unsigned long size = tailSize(tail);
  char const* p = tailPtr(tail);
  if (!p || size < 2 || !std::memchr(p, '\0', size)) return "";
  return p;
}

char const* DtAssistantConnQueryMsg::connectionName() const { return tailCString(ConnectionNameTail); }

bool DtAssistantConnQueryMsg::ridIsPreconfigured() const { return fieldValue(RidIsPreconfiguredField) != 0; }

char const* DtAssistantConnQueryMsg::ridConfiguration() const { return tailCString(RidConfigurationTail); }

QORRti::DtInetUtils::DtInetAddrFamily DtAssistantConnQueryMsg::addressFamily() const {
  return static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(fieldValue(AddressFamilyField));
}

bool DtAssistantConnQueryMsg::useDorazad() const { return fieldValue(UseDorazadField) != 0; }

void DtAssistantConnQueryMsg::setIsAssistantToAssistant(bool value) {
  setFieldValue(AssistantToAssistantField, value ? 1 : 0);
}

bool DtAssistantConnQueryMsg::isAssistantToAssistant() const { return fieldValue(AssistantToAssistantField) != 0; }

bool DtAssistantConnQueryMsg::forceFullCompliance() const { return fieldValue(ForceFullComplianceField) != 0; }

bool DtAssistantConnQueryMsg::isAccepted() const { return fieldValue(AcceptedField) != 0; }

bool DtAssistantConnQueryMsg::isError() const { return fieldValue(ErrorField) != 0; }

void DtAssistantConnQueryMsg::setLRCParameters(QORRti::DtString const& connectionName, bool ridIsPreconfigured,
                                               QORRti::DtString const& ridConfiguration,
                                               QORRti::DtInetAddr const& tcpAddress, int tcpPort,
                                               QORRti::DtInetAddr const& tcpInterface,
                                               QORRti::DtInetAddr const& udpAddress, int udpPort,
                                               QORRti::DtInetAddr const& udpInterface, int forwarderPort,
                                               bool useDorazad, bool forceFullCompliance, bool accepted) {
  checkPorts({tcpPort, udpPort, forwarderPort});
  setTcpAddress(tcpAddress);
  setTcpPort(tcpPort);
  setTcpInterfaceAddress(tcpInterface);
  setUdpAddress(udpAddress);
  setUdpPort(udpPort);
  setUdpInterfaceAddress(udpInterface);
  setAddressFamily(static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(udpInterface.family()));
  setUseDorazad(useDorazad);
  setForceFullCompliance(forceFullCompliance);
  setForwarderPort(forwarderPort);
  setAccepted(accepted);
  setConnectionName(connectionName);
  setRidIsPreconfigured(ridIsPreconfigured);
  setRidConfiguration(ridConfiguration);
}

void DtAssistantConnQueryMsg::setForwardingParameters(
    QORRti::DtString const& connectionName, bool ridIsPreconfigured, QORRti::DtString const& ridConfiguration,
    QORRti::DtInetAddr const& tcpAddress, int tcpPort, QORRti::DtInetAddr const& tcpInterface,
    QORRti::DtInetAddr const& udpAddress, int udpPort, QORRti::DtInetAddr const& udpInterface,
    QORRti::DtInetAddr const& additionalForwarder, int forwarderPort, bool forceFullCompliance, bool accepted) {
  checkPorts({tcpPort, udpPort, forwarderPort});
  setTcpAddress(tcpAddress);
  setTcpPort(tcpPort);
  setTcpInterfaceAddress(tcpInterface);
  setUdpAddress(udpAddress);
  setUdpPort(udpPort);
  setUdpInterfaceAddress(udpInterface);
  setAddressFamily(static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(tcpAddress.family()));
  setAdditionalForwarderConnectionAddr(additionalForwarder);
  setForwarderPort(forwarderPort);
  setUseDorazad(true);
  setForceFullCompliance(forceFullCompliance);
  setAccepted(accepted);
  setConnectionName(connectionName);
  setRidIsPreconfigured(ridIsPreconfigured);
  setRidConfiguration(ridConfiguration);
}

void DtAssistantConnQueryMsg::setConnectionName(QORRti::DtString const& name) { setTailText(ConnectionNameTail, name); }

void DtAssistantConnQueryMsg::setRidIsPreconfigured(bool value) {
  setFieldValue(RidIsPreconfiguredField, value ? 1 : 0);
}

void DtAssistantConnQueryMsg::setRidConfiguration(QORRti::DtString const& configuration) {
  setTailText(RidConfigurationTail, configuration);
}

void DtAssistantConnQueryMsg::setError(bool value) { setFieldValue(ErrorField, value ? 1 : 0); }

void DtAssistantConnQueryMsg::setTcpAddress(QORRti::DtInetAddr const& addr) { setAddressValue(TcpAddressField, addr); }

void DtAssistantConnQueryMsg::setTcpPort(int port) { setSignedFieldValue(TcpPortField, port); }

void DtAssistantConnQueryMsg::setTcpInterfaceAddress(QORRti::DtInetAddr const& addr) {
  setAddressValue(TcpInterfaceField, addr);
}

void DtAssistantConnQueryMsg::setUdpAddress(QORRti::DtInetAddr const& addr) { setAddressValue(UdpAddressField, addr); }

void DtAssistantConnQueryMsg::setUdpPort(int port) { setSignedFieldValue(UdpPortField, port); }

void DtAssistantConnQueryMsg::setUdpInterfaceAddress(QORRti::DtInetAddr const& addr) {
  setAddressValue(UdpInterfaceField, addr);
}

void DtAssistantConnQueryMsg::setAdditionalForwarderConnectionAddr(QORRti::DtInetAddr const& addr) {
  setTailText(AdditionalForwarderTail, addr.toDtString(false));
}

void DtAssistantConnQueryMsg::setForwarderPort(int port) { setSignedFieldValue(ForwarderPortField, port); }

void DtAssistantConnQueryMsg::setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family) {
  setSignedFieldValue(AddressFamilyField, static_cast<long>(family));
}

void DtAssistantConnQueryMsg::setUseDorazad(bool value) { setFieldValue(UseDorazadField, value ? 1 : 0); }

void DtAssistantConnQueryMsg::setForceFullCompliance(bool value) {
  setFieldValue(ForceFullComplianceField, value ? 1 : 0);
}

void DtAssistantConnQueryMsg::setAccepted(bool value) { setFieldValue(AcceptedField, value ? 1 : 0); }

DtNetAssistantConnQueryMsg* DtAssistantConnQueryMsg::netAssistantConnQueryMsg() {
  return reinterpret_cast<DtNetAssistantConnQueryMsg*>(netRep());
}

DtNetAssistantConnQueryMsg const* DtAssistantConnQueryMsg::netAssistantConnQueryMsg() const {
  return reinterpret_cast<DtNetAssistantConnQueryMsg const*>(netRep());
}

void DtAssistantConnQueryMsg::setAdditionalForwarderSize(unsigned long size) {
  setTailSize(AdditionalForwarderTail, size);
}

unsigned long DtAssistantConnQueryMsg::additionalForwarderSize() const { return tailSize(AdditionalForwarderTail); }

char const* DtAssistantConnQueryMsg::additionalForwarderPtr() const { return tailPtr(AdditionalForwarderTail); }

char* DtAssistantConnQueryMsg::additionalForwarderPtr() { return tailPtr(AdditionalForwarderTail); }

void DtAssistantConnQueryMsg::setConnectionNameSize(unsigned long size) { setTailSize(ConnectionNameTail, size); }

unsigned long DtAssistantConnQueryMsg::connectionNameSize() const { return tailSize(ConnectionNameTail); }

char const* DtAssistantConnQueryMsg::connectionNamePtr() const { return tailPtr(ConnectionNameTail); }

char* DtAssistantConnQueryMsg::connectionNamePtr() { return tailPtr(ConnectionNameTail); }

void DtAssistantConnQueryMsg::setRidConfigurationSize(unsigned long size) { setTailSize(RidConfigurationTail, size); }

unsigned long DtAssistantConnQueryMsg::ridConfigurationSize() const { return tailSize(RidConfigurationTail); }

char const* DtAssistantConnQueryMsg::ridConfigurationPtr() const { return tailPtr(RidConfigurationTail); }

char* DtAssistantConnQueryMsg::ridConfigurationPtr() { return tailPtr(RidConfigurationTail); }

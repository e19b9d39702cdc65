#include <QOR/assistant/assistantDorazadCompInfoMsg.h>

void DtAssistantDorazadCompInfoMsg::setTcpAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(TcpAddressField, addr);
}

QORRti::DtInetAddr DtAssistantDorazadCompInfoMsg::tcpAddress() const { return addressField(TcpAddressField); }

// The ports and the notify level are refused (DtException naming the field) when too wide for their fields, not cut to
// another component's values (issue 35); the component's client reports it.
void DtAssistantDorazadCompInfoMsg::setTcpPort(int port) { setSignedFieldValue(TcpPortField, port); }

int DtAssistantDorazadCompInfoMsg::tcpPort() const { return static_cast<int>(fieldValue(TcpPortField)); }

void DtAssistantDorazadCompInfoMsg::setTcpIfAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(TcpIfAddressField, addr);
}

QORRti::DtInetAddr DtAssistantDorazadCompInfoMsg::tcpIfAddress() const { return addressField(TcpIfAddressField); }

void DtAssistantDorazadCompInfoMsg::setUdpAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(UdpAddressField, addr);
}

QORRti::DtInetAddr DtAssistantDorazadCompInfoMsg::udpAddress() const { return addressField(UdpAddressField); }

void DtAssistantDorazadCompInfoMsg::setUdpIfAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(UdpIfAddressField, addr);
}

QORRti::DtInetAddr DtAssistantDorazadCompInfoMsg::udpIfAddress() const { return addressField(UdpIfAddressField); }

void DtAssistantDorazadCompInfoMsg::setUdpPort(int port) { setSignedFieldValue(UdpPortField, port); }

int DtAssistantDorazadCompInfoMsg::udpPort() const { return static_cast<int>(fieldValue(UdpPortField)); }

void DtAssistantDorazadCompInfoMsg::setFullCompliance(bool value) { setFieldValue(FullComplianceField, value ? 1 : 0); }

bool DtAssistantDorazadCompInfoMsg::fullCompliance() const { return fieldValue(FullComplianceField) != 0; }

void DtAssistantDorazadCompInfoMsg::setIsConnected(bool value) { setFieldValue(ConnectedField, value ? 1 : 0); }

bool DtAssistantDorazadCompInfoMsg::isConnected() const { return fieldValue(ConnectedField) != 0; }

void DtAssistantDorazadCompInfoMsg::setHostName(QORRti::DtString const& text) { setTailText(HostNameTail, text); }

QORRti::DtString DtAssistantDorazadCompInfoMsg::hostName() const { return tailText(HostNameTail); }

void DtAssistantDorazadCompInfoMsg::setLogFilename(QORRti::DtFilename const& file) {
  setTailText(LogFilenameTail, file);
}

QORRti::DtFilename DtAssistantDorazadCompInfoMsg::logFilename() const { return tailFilename(LogFilenameTail); }

void DtAssistantDorazadCompInfoMsg::setNotifyLevel(QORRti::DtNotifyLevelType level) {
  setSignedFieldValue(NotifyLevelField, level);
}

QORRti::DtNotifyLevelType DtAssistantDorazadCompInfoMsg::notifyLevel() const {
  return static_cast<QORRti::DtNotifyLevelType>(fieldValue(NotifyLevelField));
}

void DtAssistantDorazadCompInfoMsg::setForwarderPort(int port) { setSignedFieldValue(ForwarderPortField, port); }

int DtAssistantDorazadCompInfoMsg::forwarderPort() const { return static_cast<int>(fieldValue(ForwarderPortField)); }

void DtAssistantDorazadCompInfoMsg::setAdditionalForwarderConnection(QORRti::DtInetAddr const& addr) {
  setAddressValue(AdditionalForwarderField, addr);
}

QORRti::DtInetAddr DtAssistantDorazadCompInfoMsg::additionalForwarderConnection() const {
  return addressField(AdditionalForwarderField);
}

void DtAssistantDorazadCompInfoMsg::setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family) {
  setSignedFieldValue(AddressFamilyField, static_cast<long>(family));
}

QORRti::DtInetUtils::DtInetAddrFamily DtAssistantDorazadCompInfoMsg::addressFamily() const {
  return static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(fieldValue(AddressFamilyField));
}

DtNetAssistantDorazadCompInfoMsg* DtAssistantDorazadCompInfoMsg::netAssistantDorazadCompInfoMsg() {
  return reinterpret_cast<DtNetAssistantDorazadCompInfoMsg*>(netRep());
}

DtNetAssistantDorazadCompInfoMsg const* DtAssistantDorazadCompInfoMsg::netAssistantDorazadCompInfoMsg() const {
  return reinterpret_cast<DtNetAssistantDorazadCompInfoMsg const*>(netRep());
}

void DtAssistantDorazadCompInfoMsg::setHostNameSize(unsigned long size) { setTailSize(HostNameTail, size); }

unsigned long DtAssistantDorazadCompInfoMsg::hostNameSize() const { return tailSize(HostNameTail); }

char const* DtAssistantDorazadCompInfoMsg::hostNamePtr() const { return tailPtr(HostNameTail); }

char* DtAssistantDorazadCompInfoMsg::hostNamePtr() { return tailPtr(HostNameTail); }

void DtAssistantDorazadCompInfoMsg::setLogFilenameSize(unsigned long size) { setTailSize(LogFilenameTail, size); }

unsigned long DtAssistantDorazadCompInfoMsg::logFilenameSize() const { return tailSize(LogFilenameTail); }

char const* DtAssistantDorazadCompInfoMsg::logFilenamePtr() const { return tailPtr(LogFilenameTail); }

char* DtAssistantDorazadCompInfoMsg::logFilenamePtr() { return tailPtr(LogFilenameTail); }

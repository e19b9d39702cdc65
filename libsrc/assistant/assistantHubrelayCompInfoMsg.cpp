/*
 * Maps each property of a component info message to a numbered field or tail text and converts
 * between that storage and the caller's types. Addresses, ports, flags, notify level and address
 * family live in fields; the host name and log file name are the two variable-length tails. The
 * accessors keep no state of their own, so what a getter returns is whatever the message holds at
 * that moment. A setter and its getter must use the same index, since nothing else ties them
 * together.
 */
#include <QOR/assistant/assistantHubrelayCompInfoMsg.h>

void DtAssistantHubrelayCompInfoMsg::setHostName(QORRti::DtString const& text) { setTailText(HostNameTail, text); }

QORRti::DtString DtAssistantHubrelayCompInfoMsg::hostName() const { return tailText(HostNameTail); }

// The address goes in without a call to setAddressFamily, and the same holds for the other address
// setters here; the caller sets the family field through its own setter.
void DtAssistantHubrelayCompInfoMsg::setTcpAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(TcpAddressField, addr);
}

QORRti::DtInetAddr DtAssistantHubrelayCompInfoMsg::tcpAddress() const { return addressField(TcpAddressField); }

// The ports and the notify level are refused (DtException naming the field) when too wide for their fields, not cut to
// another component's values (issue 35); the component's client reports it.
void DtAssistantHubrelayCompInfoMsg::setTcpPort(int port) { setSignedFieldValue(TcpPortField, port); }

// Ports are written through the signed setter and read back through the general fieldValue, so the
// cast restores the int type of the interface.
int DtAssistantHubrelayCompInfoMsg::tcpPort() const { return static_cast<int>(fieldValue(TcpPortField)); }

void DtAssistantHubrelayCompInfoMsg::setTcpIfAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(TcpIfAddressField, addr);
}

QORRti::DtInetAddr DtAssistantHubrelayCompInfoMsg::tcpIfAddress() const { return addressField(TcpIfAddressField); }

void DtAssistantHubrelayCompInfoMsg::setUdpAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(UdpAddressField, addr);
}

QORRti::DtInetAddr DtAssistantHubrelayCompInfoMsg::udpAddress() const { return addressField(UdpAddressField); }

void DtAssistantHubrelayCompInfoMsg::setUdpPort(int port) { setSignedFieldValue(UdpPortField, port); }

int DtAssistantHubrelayCompInfoMsg::udpPort() const { return static_cast<int>(fieldValue(UdpPortField)); }

void DtAssistantHubrelayCompInfoMsg::setUdpIfAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(UdpIfAddressField, addr);
}

QORRti::DtInetAddr DtAssistantHubrelayCompInfoMsg::udpIfAddress() const { return addressField(UdpIfAddressField); }

// Stored as 1 or 0, but the getter treats every nonzero value as true, so a message carrying 2
// still reads as set. The other flags below work the same way.
void DtAssistantHubrelayCompInfoMsg::setFullCompliance(bool value) {
  setFieldValue(FullComplianceField, value ? 1 : 0);
}

bool DtAssistantHubrelayCompInfoMsg::fullCompliance() const { return fieldValue(FullComplianceField) != 0; }

void DtAssistantHubrelayCompInfoMsg::setisRoutesFileBased(bool value) {
  setFieldValue(RoutesFileBasedField, value ? 1 : 0);
}

bool DtAssistantHubrelayCompInfoMsg::isRoutesFileBased() const { return fieldValue(RoutesFileBasedField) != 0; }

// Stores through setAddressValue, where the other address setters use setAddressField; reading
// goes through addressField as for the rest. Keep the difference in mind when copying one of these
// setters.
void DtAssistantHubrelayCompInfoMsg::setAdditionalForwarderConnection(QORRti::DtInetAddr const& addr) {
  setAddressValue(AdditionalForwarderField, addr);
}

QORRti::DtInetAddr DtAssistantHubrelayCompInfoMsg::additionalForwarderConnection() const {
  return addressField(AdditionalForwarderField);
}

void DtAssistantHubrelayCompInfoMsg::setForwarderPort(int port) { setSignedFieldValue(ForwarderPortField, port); }

int DtAssistantHubrelayCompInfoMsg::forwarderPort() const { return static_cast<int>(fieldValue(ForwarderPortField)); }

void DtAssistantHubrelayCompInfoMsg::setExecConfirmed(bool value) { setFieldValue(ExecConfirmedField, value ? 1 : 0); }

bool DtAssistantHubrelayCompInfoMsg::execConfirmed() const { return fieldValue(ExecConfirmedField) != 0; }

void DtAssistantHubrelayCompInfoMsg::setLogFilename(QORRti::DtFilename const& file) {
  setTailText(LogFilenameTail, file);
}

// Reads through tailFilename, not tailText as hostName does, so that the caller gets a DtFilename
// back.
QORRti::DtFilename DtAssistantHubrelayCompInfoMsg::logFilename() const { return tailFilename(LogFilenameTail); }

void DtAssistantHubrelayCompInfoMsg::setNotifyLevel(QORRti::DtNotifyLevelType level) {
  setSignedFieldValue(NotifyLevelField, level);
}

// The number is cast without a range check: a value outside the known levels reaches the caller as
// it is, so a switch over the result needs a default case.
QORRti::DtNotifyLevelType DtAssistantHubrelayCompInfoMsg::notifyLevel() const {
  return static_cast<QORRti::DtNotifyLevelType>(fieldValue(NotifyLevelField));
}

void DtAssistantHubrelayCompInfoMsg::setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family) {
  setSignedFieldValue(AddressFamilyField, static_cast<long>(family));
}

// Also an unchecked cast, so a received message can yield a family that matches no enumerator.
QORRti::DtInetUtils::DtInetAddrFamily DtAssistantHubrelayCompInfoMsg::addressFamily() const {
  return static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(fieldValue(AddressFamilyField));
}

// A typed view of the message's own storage, not a copy: writing through it changes the message
// directly and bypasses the setters with their width checks.
DtNetAssistantHubrelayCompInfoMsg* DtAssistantHubrelayCompInfoMsg::netAssistantHubrelayCompInfoMsg() {
  return reinterpret_cast<DtNetAssistantHubrelayCompInfoMsg*>(netRep());
}

DtNetAssistantHubrelayCompInfoMsg const* DtAssistantHubrelayCompInfoMsg::netAssistantHubrelayCompInfoMsg() const {
  return reinterpret_cast<DtNetAssistantHubrelayCompInfoMsg const*>(netRep());
}

void DtAssistantHubrelayCompInfoMsg::setHostNameSize(unsigned long size) { setTailSize(HostNameTail, size); }

unsigned long DtAssistantHubrelayCompInfoMsg::hostNameSize() const { return tailSize(HostNameTail); }

// Points at the tail inside the message; the length belonging to it comes from hostNameSize.
char const* DtAssistantHubrelayCompInfoMsg::hostNamePtr() const { return tailPtr(HostNameTail); }

char* DtAssistantHubrelayCompInfoMsg::hostNamePtr() { return tailPtr(HostNameTail); }

void DtAssistantHubrelayCompInfoMsg::setLogFilenameSize(unsigned long size) { setTailSize(LogFilenameTail, size); }

unsigned long DtAssistantHubrelayCompInfoMsg::logFilenameSize() const { return tailSize(LogFilenameTail); }

char const* DtAssistantHubrelayCompInfoMsg::logFilenamePtr() const { return tailPtr(LogFilenameTail); }

// The writable form allows filling the tail in place. The size should be set first with
// setLogFilenameSize, and the writer must stay within it.
char* DtAssistantHubrelayCompInfoMsg::logFilenamePtr() { return tailPtr(LogFilenameTail); }

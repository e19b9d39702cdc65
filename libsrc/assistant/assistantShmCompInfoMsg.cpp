/*
 * Gives typed access to a message that describes a component: its address and address family,
 * port, notify level and log file name. The file name is a tail and the rest are fields, each
 * reached by its index. Port, level and family go through the signed setter, so the calls that set
 * them can throw.
 */
#include <QOR/assistant/assistantShmCompInfoMsg.h>

void DtAssistantShmCompInfoMsg::setIpAddress(QORRti::DtInetAddr const& addr) { setAddressField(IpAddressField, addr); }

QORRti::DtInetAddr DtAssistantShmCompInfoMsg::ipAddress() const { return addressField(IpAddressField); }

// The port and the notify level are refused (DtException naming the field) when too wide for their fields, not cut to
// another component's values (issue 35); the component's client reports it.
void DtAssistantShmCompInfoMsg::setPort(int port) { setSignedFieldValue(PortField, port); }

int DtAssistantShmCompInfoMsg::port() const { return static_cast<int>(fieldValue(PortField)); }

void DtAssistantShmCompInfoMsg::setLogFilename(QORRti::DtFilename const& file) { setTailText(LogFilenameTail, file); }

QORRti::DtFilename DtAssistantShmCompInfoMsg::logFilename() const { return tailFilename(LogFilenameTail); }

void DtAssistantShmCompInfoMsg::setNotifyLevel(QORRti::DtNotifyLevelType level) {
  setSignedFieldValue(NotifyLevelField, level);
}

QORRti::DtNotifyLevelType DtAssistantShmCompInfoMsg::notifyLevel() const {
  // The number is cast without a check against the known levels, so code that switches on the
  // result needs a default case.
  return static_cast<QORRti::DtNotifyLevelType>(fieldValue(NotifyLevelField));
}

// The family has a setter of its own beside setIpAddress(), and a value too wide for the field is
// refused here as it is for the port.
void DtAssistantShmCompInfoMsg::setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family) {
  setSignedFieldValue(AddressFamilyField, static_cast<long>(family));
}

QORRti::DtInetUtils::DtInetAddrFamily DtAssistantShmCompInfoMsg::addressFamily() const {
  return static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(fieldValue(AddressFamilyField));
}

// Both overloads cast the pointer from netRep() without copying, so the result is a view of this
// message and is not to be deleted.
DtNetAssistantShmCompInfoMsg* DtAssistantShmCompInfoMsg::netAssistantShmCompInfoMsg() {
  return reinterpret_cast<DtNetAssistantShmCompInfoMsg*>(netRep());
}

DtNetAssistantShmCompInfoMsg const* DtAssistantShmCompInfoMsg::netAssistantShmCompInfoMsg() const {
  return reinterpret_cast<DtNetAssistantShmCompInfoMsg const*>(netRep());
}

void DtAssistantShmCompInfoMsg::setLogFilenameSize(unsigned long size) { setTailSize(LogFilenameTail, size); }

unsigned long DtAssistantShmCompInfoMsg::logFilenameSize() const { return tailSize(LogFilenameTail); }

char const* DtAssistantShmCompInfoMsg::logFilenamePtr() const { return tailPtr(LogFilenameTail); }

char* DtAssistantShmCompInfoMsg::logFilenamePtr() { return tailPtr(LogFilenameTail); }

/*
 * Gives typed access to a message made of fixed-width fields followed by variable-length texts.
 * Numbers, flags, enums and addresses go through the field calls, which check the range on writing
 * and yield 0 or the IPv4 any-address when a field lies beyond the message. Texts go through the
 * tail calls: a field holds each text's size and the bytes follow the fixed part, so changing one
 * text moves the texts behind it. The size and pointer methods expose the same tails raw.
 */
#include <QOR/assistant/assistantLrcCompInfoMsg.h>

// Writes both the address bytes and the family stored beside them; throws DtException when either
// would fall outside the message.
void DtAssistantLrcCompInfoMsg::setTcpAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(TcpAddressField, addr);
}

QORRti::DtInetAddr DtAssistantLrcCompInfoMsg::tcpAddress() const { return addressField(TcpAddressField); }

// The ports, the notify level, the handles and the process id are refused (DtException naming the field) when too wide
// for their fields, not cut to another component's values (issue 35); the component's client reports it.
void DtAssistantLrcCompInfoMsg::setTcpPort(int port) { setSignedFieldValue(TcpPortField, port); }

// A result of 0 can mean a stored 0 or a message too short to hold the field.
int DtAssistantLrcCompInfoMsg::tcpPort() const { return static_cast<int>(fieldValue(TcpPortField)); }

void DtAssistantLrcCompInfoMsg::setTcpInterface(QORRti::DtInetAddr const& addr) {
  setAddressField(TcpInterfaceField, addr);
}

QORRti::DtInetAddr DtAssistantLrcCompInfoMsg::tcpInterface() const { return addressField(TcpInterfaceField); }

void DtAssistantLrcCompInfoMsg::setUdpAddress(QORRti::DtInetAddr const& addr) {
  setAddressField(UdpAddressField, addr);
}

QORRti::DtInetAddr DtAssistantLrcCompInfoMsg::udpAddress() const { return addressField(UdpAddressField); }

void DtAssistantLrcCompInfoMsg::setUdpPort(int port) { setSignedFieldValue(UdpPortField, port); }

int DtAssistantLrcCompInfoMsg::udpPort() const { return static_cast<int>(fieldValue(UdpPortField)); }

void DtAssistantLrcCompInfoMsg::setUdpInterface(QORRti::DtInetAddr const& addr) {
  setAddressField(UdpInterfaceField, addr);
}

QORRti::DtInetAddr DtAssistantLrcCompInfoMsg::udpInterface() const { return addressField(UdpInterfaceField); }

void DtAssistantLrcCompInfoMsg::setUseDorazad(bool value) { setFieldValue(UseDorazadField, value ? 1 : 0); }

// A received byte other than 1 still counts as true, since only zero is false.
bool DtAssistantLrcCompInfoMsg::useDorazad() const { return fieldValue(UseDorazadField) != 0; }

void DtAssistantLrcCompInfoMsg::setIsNetStatsEnabled(bool value) { setFieldValue(NetStatsEnabledField, value ? 1 : 0); }

bool DtAssistantLrcCompInfoMsg::isNetStatsEnabled() const { return fieldValue(NetStatsEnabledField) != 0; }

void DtAssistantLrcCompInfoMsg::setFullCompliance(bool value) { setFieldValue(FullComplianceField, value ? 1 : 0); }

bool DtAssistantLrcCompInfoMsg::fullCompliance() const { return fieldValue(FullComplianceField) != 0; }

// Goes through the signed setter, so a negative enum value is refused with an exception when the
// field is unsigned instead of wrapping to a large number.
void DtAssistantLrcCompInfoMsg::setHlaVersion(DtHlaVersionId version) {
  setSignedFieldValue(HlaVersionField, static_cast<long>(version));
}

// The cast does not check the number: a received value that matches no enumerator comes back as it
// is, and a missing field comes back as 0.
DtHlaVersionId DtAssistantLrcCompInfoMsg::hlaVersion() const {
  return static_cast<DtHlaVersionId>(fieldValue(HlaVersionField));
}

// Replaces the text and its size field together. The message grows or shrinks in place, so
// pointers taken earlier from the Ptr methods must be fetched again.
void DtAssistantLrcCompInfoMsg::setLogFilename(QORRti::DtFilename const& file) { setTailText(LogFilenameTail, file); }

QORRti::DtFilename DtAssistantLrcCompInfoMsg::logFilename() const { return tailFilename(LogFilenameTail); }

void DtAssistantLrcCompInfoMsg::setNotifyLevel(QORRti::DtNotifyLevelType level) {
  setSignedFieldValue(NotifyLevelField, level);
}

// As with hlaVersion(), the number is not checked against the known levels.
QORRti::DtNotifyLevelType DtAssistantLrcCompInfoMsg::notifyLevel() const {
  return static_cast<QORRti::DtNotifyLevelType>(fieldValue(NotifyLevelField));
}

// The stored size counts the terminating NUL, so "abc" sets the size field to 4 and an empty name
// sets it to 1.
void DtAssistantLrcCompInfoMsg::setName(QORRti::DtString const& text) { setTailText(NameTail, text); }

// Empty both when the stored name is empty and when its tail does not fit in the message;
// namePtr() tells the two apart by returning null for the second.
QORRti::DtString DtAssistantLrcCompInfoMsg::name() const { return tailText(NameTail); }

void DtAssistantLrcCompInfoMsg::setFederateName(QORRti::DtString const& text) { setTailText(FederateNameTail, text); }

QORRti::DtString DtAssistantLrcCompInfoMsg::federateName() const { return tailText(FederateNameTail); }

void DtAssistantLrcCompInfoMsg::setProcessName(QORRti::DtString const& text) { setTailText(ProcessNameTail, text); }

QORRti::DtString DtAssistantLrcCompInfoMsg::processName() const { return tailText(ProcessNameTail); }

void DtAssistantLrcCompInfoMsg::setProcessId(unsigned long value) { setFieldValue(ProcessIdField, value); }

unsigned long DtAssistantLrcCompInfoMsg::processId() const { return fieldValue(ProcessIdField); }

void DtAssistantLrcCompInfoMsg::setCommandArgs(QORRti::DtString const& text) { setTailText(CommandArgsTail, text); }

QORRti::DtString DtAssistantLrcCompInfoMsg::commandArgs() const { return tailText(CommandArgsTail); }

void DtAssistantLrcCompInfoMsg::setFederateHandle(unsigned long value) { setFieldValue(FederateHandleField, value); }

unsigned long DtAssistantLrcCompInfoMsg::federateHandle() const { return fieldValue(FederateHandleField); }

void DtAssistantLrcCompInfoMsg::setFederationHandle(unsigned long value) {
  setFieldValue(FederationHandleField, value);
}

unsigned long DtAssistantLrcCompInfoMsg::federationHandle() const { return fieldValue(FederationHandleField); }

void DtAssistantLrcCompInfoMsg::setFederationName(QORRti::DtString const& text) {
  setTailText(FederationNameTail, text);
}

QORRti::DtString DtAssistantLrcCompInfoMsg::federationName() const { return tailText(FederationNameTail); }

void DtAssistantLrcCompInfoMsg::setForwarderPort(int port) { setSignedFieldValue(ForwarderPortField, port); }

int DtAssistantLrcCompInfoMsg::forwarderPort() const { return static_cast<int>(fieldValue(ForwarderPortField)); }

void DtAssistantLrcCompInfoMsg::setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family) {
  setSignedFieldValue(AddressFamilyField, static_cast<long>(family));
}

// Independent of the families stored with the TCP and UDP addresses, which travel in the fields
// named by their own layout rows.
QORRti::DtInetUtils::DtInetAddrFamily DtAssistantLrcCompInfoMsg::addressFamily() const {
  return static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(fieldValue(AddressFamilyField));
}

// Only a cast of the message bytes: nothing checks that the message is long enough for the struct,
// so the caller must know that before reading members.
DtNetAssistantLrcCompInfoMsg* DtAssistantLrcCompInfoMsg::netAssistantLrcCompInfoMsg() {
  return reinterpret_cast<DtNetAssistantLrcCompInfoMsg*>(netRep());
}

DtNetAssistantLrcCompInfoMsg const* DtAssistantLrcCompInfoMsg::netAssistantLrcCompInfoMsg() const {
  return reinterpret_cast<DtNetAssistantLrcCompInfoMsg const*>(netRep());
}

// Changes the size field only and moves no bytes. Tails are located by adding up the sizes before
// them, so this alone shifts where the following tails are found; setLogFilename() keeps sizes and
// bytes in step.
void DtAssistantLrcCompInfoMsg::setLogFilenameSize(unsigned long size) { setTailSize(LogFilenameTail, size); }

unsigned long DtAssistantLrcCompInfoMsg::logFilenameSize() const { return tailSize(LogFilenameTail); }

// Null when this tail, or one laid out before it, runs past the end of the body.
char const* DtAssistantLrcCompInfoMsg::logFilenamePtr() const { return tailPtr(LogFilenameTail); }

// Writable view of the same bytes; no more than logFilenameSize() bytes belong to this tail, and
// writing further overwrites what follows.
char* DtAssistantLrcCompInfoMsg::logFilenamePtr() { return tailPtr(LogFilenameTail); }

void DtAssistantLrcCompInfoMsg::setNameSize(unsigned long size) { setTailSize(NameTail, size); }

unsigned long DtAssistantLrcCompInfoMsg::nameSize() const { return tailSize(NameTail); }

char const* DtAssistantLrcCompInfoMsg::namePtr() const { return tailPtr(NameTail); }

char* DtAssistantLrcCompInfoMsg::namePtr() { return tailPtr(NameTail); }

void DtAssistantLrcCompInfoMsg::setFederateNameSize(unsigned long size) { setTailSize(FederateNameTail, size); }

unsigned long DtAssistantLrcCompInfoMsg::federateNameSize() const { return tailSize(FederateNameTail); }

// Received text may lack a NUL, so read at most federateNameSize() bytes instead of treating this
// as a C string.
char const* DtAssistantLrcCompInfoMsg::federateNamePtr() const { return tailPtr(FederateNameTail); }

char* DtAssistantLrcCompInfoMsg::federateNamePtr() { return tailPtr(FederateNameTail); }

void DtAssistantLrcCompInfoMsg::setProcessNameSize(unsigned long size) { setTailSize(ProcessNameTail, size); }

unsigned long DtAssistantLrcCompInfoMsg::processNameSize() const { return tailSize(ProcessNameTail); }

char const* DtAssistantLrcCompInfoMsg::processNamePtr() const { return tailPtr(ProcessNameTail); }

char* DtAssistantLrcCompInfoMsg::processNamePtr() { return tailPtr(ProcessNameTail); }

void DtAssistantLrcCompInfoMsg::setCommandArgsSize(unsigned long size) { setTailSize(CommandArgsTail, size); }

// Counts the NUL when written by setCommandArgs(): ten characters of arguments give 11.
unsigned long DtAssistantLrcCompInfoMsg::commandArgsSize() const { return tailSize(CommandArgsTail); }

char const* DtAssistantLrcCompInfoMsg::commandArgsPtr() const { return tailPtr(CommandArgsTail); }

char* DtAssistantLrcCompInfoMsg::commandArgsPtr() { return tailPtr(CommandArgsTail); }

// To build the message by hand, set the sizes first and take the pointers afterwards, because each
// pointer is worked out from the sizes current at the call.
void DtAssistantLrcCompInfoMsg::setFederationNameSize(unsigned long size) { setTailSize(FederationNameTail, size); }

unsigned long DtAssistantLrcCompInfoMsg::federationNameSize() const { return tailSize(FederationNameTail); }

char const* DtAssistantLrcCompInfoMsg::federationNamePtr() const { return tailPtr(FederationNameTail); }

char* DtAssistantLrcCompInfoMsg::federationNamePtr() { return tailPtr(FederationNameTail); }

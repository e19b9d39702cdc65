/*
 * Gives typed access to a connect message holding an IP address with its family, a port and a host
 * name. Numbered fields carry the fixed-size values, and the host name travels as a
 * variable-length tail text. ipAddress copies the address straight out of the message bytes and
 * interprets it by the stored family, so address and family have to be written together, as
 * setIpAddress does.
 */
#include <QOR/assistant/assistantForwarderConnectMsg.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace {
constexpr int theAddress = 0;
constexpr int theFamily = 1;
constexpr int thePort = 2;
// Tail texts are numbered apart from the fields, so this 0 does not collide with theAddress.
constexpr int theHostName = 0;  // the text
// Byte offset of the address for the raw read in ipAddress; it has to match the place where
// setAddressField puts theAddress.
constexpr int theAddressAt = 16;
}  // namespace

void DtAssistantForwarderConnectMsg::setHostName(QORRti::DtString const& hostName) {
  setTailText(theHostName, hostName);
}

QORRti::DtString DtAssistantForwarderConnectMsg::hostName() const {
  QORRti::DtString text = tailText(theHostName);
  if (text.isEmpty()) return text;
  return QORRti::DtFilename(text);
}

// Just the low 8 bits count as the family: a field value of 0x0104 reads as 4. Both setters apply
// the same mask.
unsigned int DtAssistantForwarderConnectMsg::addressFamily() const {
  return static_cast<unsigned int>(fieldValue(theFamily)) & 0xFFu;
}

void DtAssistantForwarderConnectMsg::setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family) {
  setFieldValue(theFamily, static_cast<unsigned long>(family) & 0xFFu);
}

void DtAssistantForwarderConnectMsg::setIpAddress(QORRti::DtInetAddr const& address) {
  setAddressField(theAddress, address);
  setFieldValue(theFamily, static_cast<unsigned long>(address.family()) & 0xFFu);
}

QORRti::DtInetAddr DtAssistantForwarderConnectMsg::ipAddress() const {
  QORRti::DtNetU128 value;
  // Must stay ahead of the copy, which reads bytes 16 to 31. An absent or short message yields the
  // IPv4 "any" address instead.
  if (!bytes() || length() < minSize()) return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  std::memcpy(&value, bytes() + theAddressAt, 16);
  // Family 4 gives IPv4; every other value, 0 included, is taken as IPv6.
  return QORRti::DtInetAddr(
      static_cast<QORRti::DtU128>(value),
      addressFamily() == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
}

void DtAssistantForwarderConnectMsg::setPort(int port) { setSignedFieldValue(thePort, port); }

int DtAssistantForwarderConnectMsg::port() const { return static_cast<int>(fieldValue(thePort)); }

DtNetAssistantForwarderConnectMsg* DtAssistantForwarderConnectMsg::netAssistantForwarderConnectMsg() {
  return reinterpret_cast<DtNetAssistantForwarderConnectMsg*>(bytes());
}

DtNetAssistantForwarderConnectMsg const* DtAssistantForwarderConnectMsg::netAssistantForwarderConnectMsg() const {
  return reinterpret_cast<DtNetAssistantForwarderConnectMsg const*>(bytes());
}

void DtAssistantForwarderConnectMsg::setHostNameSize(unsigned int size) { setTailSize(theHostName, size); }

unsigned int DtAssistantForwarderConnectMsg::hostNameSize() const {
  return static_cast<unsigned int>(tailSize(theHostName));
}

char const* DtAssistantForwarderConnectMsg::hostNamePtr() const { return tailPtr(theHostName); }

char* DtAssistantForwarderConnectMsg::hostNamePtr() { return tailPtr(theHostName); }

void DtAssistantForwarderConnectMsg::printData() const {
  QORRti::DtDumpString("Host Name:", hostName());
  QORRti::DtDumpString("IP Address:", ipAddress().toDtString(false));
  QORRti::DtDumpInteger("Port:", port());
}

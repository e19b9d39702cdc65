/*
 * Defines the parameters of a connection message between assistants and converts a received one
 * into a connection record. The addresses are decoded with the help of separate family parameters,
 * and the hostname is an array whose length stands in a count parameter before it.
 */
#include <QOR/assistant/assistantToAssistantConnectionMsg.h>

#include <cstring>

// The order of these calls is the order of the fields in the message. The families must exist
// before the addresses, and the hostname size before the hostname, because their pointers are
// passed to those constructors.
void DtAssistantToAssistantConnectionMsg::addAllParameters() {
  addParameter(myRemoteFamily = new DtAssistantU32Param(RemoteAddressFamilyName));
  addParameter(myPublicFamily = new DtAssistantU32Param(AdvancedPublicAddressToUseFamilyName));
  addParameter(myPort = new DtAssistantU32Param(PortName));
  addParameter(myPublicPort = new DtAssistantU32Param(AdvancedPublicPortToUseName));
  addParameter(myRemoteAddress = new DtAssistantAddrParam(RemoteAddressName, myRemoteFamily));
  addParameter(myPublicAddress = new DtAssistantAddrParam(AdvancedPublicAddressToUseName, myPublicFamily));
  addParameter(myConnectionId = new DtAssistantU128Param(ConnectionIdName));
  addParameter(myAckConnectionId = new DtAssistantU128Param(AckConnectionIdName));
  addParameter(myHandshakeType = new DtAssistantU16Param(HandshakeTypeName));
  addParameter(myConnectionType = new DtAssistantU16Param(ConnectionTypeName));
  addParameter(myHostnameSize = new DtAssistantCountParam(HostnameSizeName));
  addParameter(myHostname = new DtAssistantCharArrayParam(HostnameName, myHostnameSize));
}

DtAssistantToAssistantConnectionMsg::~DtAssistantToAssistantConnectionMsg() = default;

void DtAssistantToAssistantConnectionMsg::setHostname(char const* text, unsigned int n, DtResizeArrayFlag resize) {
  // A null or zero-length name is stored as an empty text, a single NUL.
  if (n == 0 || !text) {
    setText(*myHostname, QORRti::DtString(), resize);
    return;
  }
  // "host" takes 5 bytes whether n is 4 or is 5 with the NUL included. Unless resize is 1 the size
  // stays as it is, and a name that does not fit is not written.
  unsigned long stored = n + (text[n - 1] == '\0' ? 0 : 1);
  if (resize == 1) resizeCount(*myHostnameSize, stored);
  myHostname->setParams(text, n);
}

void DtAssistantToAssistantConnectionMsg::assistantConnectionFromMsg(DtAssistantConnectionStruct& link) const {
  link.connectionType = getConnectionType();
  // The sender's remote address becomes the public address of the link.
  link.publicAddress = getRemoteAddress();
  link.port = getPort();
  link.advancedPublicAddressToUse = getAdvancedPublicAddressToUse();
  link.advancedPublicPortToUse = getAdvancedPublicPortToUse();
  // Keeps this default when the message has no source UUID; otherwise the 16 bytes are copied in
  // wire form and converted afterwards.
  QORRti::DtNetU128 uuid = QORRti::DtNetU128(QORRti::DtU128());
  if (unsigned char const* at = sourceUuid()) std::memcpy(&uuid, at, 16);
  link.uuid = static_cast<QORRti::DtU128>(uuid);
  getHostname(link.hostName);
}

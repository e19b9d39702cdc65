#pragma once

// Kind 244: one step of the handshake that opens (SYN, SYN-ACK, ACK), closes (FIN, FIN-ACK) or abandons (RST) a
// link between two assistants outside a shared multicast group, over unicast UDP or TCP. Parameter-based, between
// assistants only. The remote address, ports, public address and host name are shown when printed; receivers go
// by the sender's endpoint, the trailer's source id and uuid, and the connection type. The host name is text
// only: nothing here looks it up.

#include <QOR/assistant/assistantTemplateMsg.h>

// The handshake step; a received value of 6 or more is kept as it is (receivers ignore it).
enum DtAssistantHandshakeType : unsigned short {
  DtAssistantHandshakeSyn = 0,
  DtAssistantHandshakeSynAck = 1,
  DtAssistantHandshakeAck = 2,
  DtAssistantHandshakeFin = 3,
  DtAssistantHandshakeFinAck = 4,
  DtAssistantHandshakeRst = 5
};

// How a link between assistants travels.
enum DtAssistantConnectionType : unsigned short { DtAssistantUdpConnection = 0, DtAssistantTcpConnection = 1 };

// The uuid, and link id, that no assistant and no link has: a link's id until one is assigned.
inline QORRti::DtU128 const DtAssistantUuidNIL{};

// One assistant-to-assistant link as either side describes it.
struct DtAssistantConnectionStruct {
  QORRti::DtString hostName;
  QORRti::DtInetAddr localInterface;  // where this side's handshake arrived
  QORRti::DtInetAddr publicAddress;   // the other assistant's
  unsigned int port = 0;
  DtAssistantConnectionType connectionType = DtAssistantUdpConnection;
  QORRti::DtNetU128 uuid;          // the other assistant's
  QORRti::DtNetU128 connectionId;  // this side's id of the link
  QORRti::DtInetAddr advancedPublicAddressToUse;
  unsigned int advancedPublicPortToUse = 0;
};

class DtAssistantToAssistantConnectionMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantToAssistantConnectionMsg, DtAssistantToAssistantConnectionMsgKind)

  ~DtAssistantToAssistantConnectionMsg() override;

  static constexpr char const* RemoteAddressFamilyName = "RemoteAddressFamily";
  static constexpr char const* AdvancedPublicAddressToUseFamilyName = "AdvancedPublicAddressToUseFamily";
  static constexpr char const* PortName = "Port";
  static constexpr char const* AdvancedPublicPortToUseName = "AdvancedPublicPortToUse";
  static constexpr char const* RemoteAddressName = "RemoteAddress";
  static constexpr char const* AdvancedPublicAddressToUseName = "AdvancedPublicAddressToUse";
  static constexpr char const* ConnectionIdName = "ConnectionId";
  static constexpr char const* AckConnectionIdName = "AckConnectionId";
  static constexpr char const* HandshakeTypeName = "HandshakeType";
  static constexpr char const* ConnectionTypeName = "ConnectionType";
  static constexpr char const* HostnameSizeName = "HostnameSize";
  static constexpr char const* HostnameName = "Hostname";

  void setRemoteAddressFamily(unsigned int f) { myRemoteFamily->setParam(f); }
  unsigned int getRemoteAddressFamily() const { return myRemoteFamily->param(); }
  void setAdvancedPublicAddressToUseFamily(unsigned int f) { myPublicFamily->setParam(f); }
  unsigned int getAdvancedPublicAddressToUseFamily() const { return myPublicFamily->param(); }
  void setPort(unsigned int p) { myPort->setParam(p); }
  unsigned int getPort() const { return myPort->param(); }
  void setAdvancedPublicPortToUse(unsigned int p) { myPublicPort->setParam(p); }
  unsigned int getAdvancedPublicPortToUse() const { return myPublicPort->param(); }
  // Also writes the address's family into its family parameter.
  void setRemoteAddress(QORRti::DtInetAddr const& a) { myRemoteAddress->setParamRef(a); }
  QORRti::DtInetAddr getRemoteAddress() const { return myRemoteAddress->address(); }
  void getRemoteAddress(QORRti::DtInetAddr& a) const { myRemoteAddress->getParam(a); }
  void setAdvancedPublicAddressToUse(QORRti::DtInetAddr const& a) { myPublicAddress->setParamRef(a); }
  QORRti::DtInetAddr getAdvancedPublicAddressToUse() const { return myPublicAddress->address(); }
  void getAdvancedPublicAddressToUse(QORRti::DtInetAddr& a) const { myPublicAddress->getParam(a); }
  void setConnectionId(QORRti::DtU128 id) { myConnectionId->setParam(id); }
  QORRti::DtU128 getConnectionId() const { return myConnectionId->param(); }
  void setAckConnectionId(QORRti::DtU128 id) { myAckConnectionId->setParam(id); }
  QORRti::DtU128 getAckConnectionId() const { return myAckConnectionId->param(); }
  void setHandshakeType(DtAssistantHandshakeType t) { myHandshakeType->setParam(t); }
  DtAssistantHandshakeType getHandshakeType() const {
    return static_cast<DtAssistantHandshakeType>(myHandshakeType->param());
  }
  void setConnectionType(DtAssistantConnectionType t) { myConnectionType->setParam(t); }
  DtAssistantConnectionType getConnectionType() const {
    return static_cast<DtAssistantConnectionType>(myConnectionType->param());
  }
  // The count alone: no bytes move.
  void setHostnameSize(unsigned short n) { myHostnameSize->setParam(n); }
  unsigned short getHostnameSize() const { return myHostnameSize->param(); }
  // Resize flag 1 sizes the array to the name and its NUL; any other value writes only when the name fits.
  // A name longer than 65534 characters is refused (DtException).
  void setHostname(QORRti::DtString const& name, DtResizeArrayFlag resize) { setText(*myHostname, name, resize); }
  // n characters (a NUL is added when the last is not one); n = 0 is the empty name.
  void setHostname(char const* text, unsigned int n, DtResizeArrayFlag resize);
  void getHostname(QORRti::DtString& name) const { myHostname->getParams(name); }
  unsigned int getHostname(char* out) const { return myHostname->getParams(out); }

  // The link as the message describes it, with the sender's uuid from the trailer (zero without one).
  virtual void assistantConnectionFromMsg(DtAssistantConnectionStruct& link) const;

 private:
  DtAssistantU32Param* myRemoteFamily = nullptr;
  DtAssistantU32Param* myPublicFamily = nullptr;
  DtAssistantU32Param* myPort = nullptr;
  DtAssistantU32Param* myPublicPort = nullptr;
  DtAssistantAddrParam* myRemoteAddress = nullptr;
  DtAssistantAddrParam* myPublicAddress = nullptr;
  DtAssistantU128Param* myConnectionId = nullptr;
  DtAssistantU128Param* myAckConnectionId = nullptr;
  DtAssistantU16Param* myHandshakeType = nullptr;
  DtAssistantU16Param* myConnectionType = nullptr;
  DtAssistantCountParam* myHostnameSize = nullptr;
  DtAssistantCharArrayParam* myHostname = nullptr;
};

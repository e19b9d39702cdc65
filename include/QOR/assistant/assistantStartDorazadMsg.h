#pragma once

// Kinds 251 and 245: one assistant asks another to start the dorazad (251) or the hubrelay (245) of a connection
// on its host. One layout for both: a fixed part and four texts back to back (host name, connection name, RID
// configuration name, RID Lisp), each NUL-terminated and counted with its NUL by its 16-bit size field.
// The host name is text only: nothing here looks it up.

#include <QOR/assistant/assistantMsgTable.h>

// clang-format off
inline constexpr DtAssistantField theAssistantStartDorazadFields[] = {
    {"TcpAddress", DtAssistantWire::Addr, 16, 100, "TCP IP Address"},
    {"UdpAddress", DtAssistantWire::Addr, 32, 100, "UDP IP Address"},
    {"TcpInterfaceAddress", DtAssistantWire::Addr, 48, 100, "TCP Interface IP Address"},
    {"UdpInterfaceAddress", DtAssistantWire::Addr, 64, 100, "UDP Interface IP Address"},
    {"ForwarderToConnectTo", DtAssistantWire::Addr, 80, 100, "Forwarder To Connect To"},
    {"UdpPort", DtAssistantWire::U16, 96, 0, "UDP Port"},
    {"TcpPort", DtAssistantWire::U16, 98, 0, "TCP Port"},
    {"AddressFamily", DtAssistantWire::U32, 100, 0, nullptr},
    {"ForwarderPort", DtAssistantWire::U16, 104, 0, "Forwarder Port"},
    {"HostNameSize", DtAssistantWire::U16, 106, 0, nullptr},
    {"ConnectionNameSize", DtAssistantWire::U16, 108, 0, nullptr},
    {"FullCompliance", DtAssistantWire::Bool, 110, 0, "Full Compliance"},
    {"IsRidPreconfigured", DtAssistantWire::Bool, 111, 0, "Is RID Preconfigured"},
    {"RidConfigurationNameSize", DtAssistantWire::U16, 112, 0, nullptr},
    {"RidLispSize", DtAssistantWire::U16, 114, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theAssistantStartDorazadLayout = {"DtAssistantStartDorazadMsg", 116,
                                                                        theAssistantStartDorazadFields, 15};

// The fixed part; the four texts follow it.
struct DtNetAssistantStartDorazadMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[116 - 16];
};

class DtAssistantStartDorazadMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantStartDorazadMsg, DtAssistantStartDorazadMsgKind, theAssistantStartDorazadLayout)

  // Field indexes of the layout row.
  enum Field {
    TcpAddressField,
    UdpAddressField,
    TcpInterfaceAddressField,
    UdpInterfaceAddressField,
    ForwarderToConnectToField,
    UdpPortField,
    TcpPortField,
    AddressFamilyField,
    ForwarderPortField,
    HostNameSizeField,
    ConnectionNameSizeField,
    FullComplianceField,
    IsRidPreconfiguredField,
    RidConfigurationNameSizeField,
    RidLispSizeField
  };

  // Texts longer than 65534 characters are refused (DtException).
  virtual void setHostName(QORRti::DtString const& name) { setText(0, name); }
  virtual QORRti::DtString hostName() const { return text(0); }
  // The TCP, TCP interface, UDP and UDP interface setters also write the shared family field.
  virtual void setTcpAddress(QORRti::DtInetAddr const& a) { setAddressField(TcpAddressField, a); }
  virtual QORRti::DtInetAddr tcpAddress() const { return addressField(TcpAddressField); }
  // A port outside 0-65535 is refused (DtException naming the field), not cut to another port (issue 35).
  virtual void setTcpPort(int port) { setSignedFieldValue(TcpPortField, port); }
  virtual int tcpPort() const { return static_cast<int>(fieldValue(TcpPortField)); }
  virtual void setTcpInterfaceAddress(QORRti::DtInetAddr const& a) { setAddressField(TcpInterfaceAddressField, a); }
  virtual QORRti::DtInetAddr tcpInterfaceAddress() const { return addressField(TcpInterfaceAddressField); }
  virtual void setUdpAddress(QORRti::DtInetAddr const& a) { setAddressField(UdpAddressField, a); }
  virtual QORRti::DtInetAddr udpAddress() const { return addressField(UdpAddressField); }
  virtual void setUdpPort(int port) { setSignedFieldValue(UdpPortField, port); }
  virtual int udpPort() const { return static_cast<int>(fieldValue(UdpPortField)); }
  virtual void setUdpInterfaceAddress(QORRti::DtInetAddr const& a) { setAddressField(UdpInterfaceAddressField, a); }
  virtual QORRti::DtInetAddr udpInterfaceAddress() const { return addressField(UdpInterfaceAddressField); }
  virtual void setForwarderPort(int port) { setSignedFieldValue(ForwarderPortField, port); }
  virtual int forwarderPort() const { return static_cast<int>(fieldValue(ForwarderPortField)); }
  // Leaves the family field as it is: the forwarder is read with the family of the connection's addresses.
  virtual void setForwarderToConnectTo(QORRti::DtInetAddr const& a);
  virtual QORRti::DtInetAddr forwarderToConnectTo() const { return addressField(ForwarderToConnectToField); }
  virtual void setFullCompliance(bool on) { setFieldValue(FullComplianceField, on ? 1 : 0); }
  virtual bool fullCompliance() const { return fieldValue(FullComplianceField) != 0; }
  virtual void setIsRidPreconfigured(bool on) { setFieldValue(IsRidPreconfiguredField, on ? 1 : 0); }
  virtual bool isRidPreconfigured() const { return fieldValue(IsRidPreconfiguredField) != 0; }
  virtual void setRidConfigurationName(QORRti::DtString const& name) { setText(2, name); }
  virtual QORRti::DtString ridConfigurationName() const { return text(2); }
  virtual void setRidLisp(QORRti::DtString const& lisp) { setText(3, lisp); }
  virtual QORRti::DtString ridLisp() const { return text(3); }
  virtual void setConnectionName(QORRti::DtString const& name) { setText(1, name); }
  virtual QORRti::DtString connectionName() const { return text(1); }
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family) {
    setFieldValue(AddressFamilyField, static_cast<unsigned long>(family));
  }
  virtual unsigned int addressFamily() const { return static_cast<unsigned int>(fieldValue(AddressFamilyField)); }
  virtual DtNetAssistantStartDorazadMsg* netAssistantStartDorazadMsg() {
    return reinterpret_cast<DtNetAssistantStartDorazadMsg*>(netRep());
  }
  virtual DtNetAssistantStartDorazadMsg const* netAssistantStartDorazadMsg() const {
    return reinterpret_cast<DtNetAssistantStartDorazadMsg const*>(netRep());
  }
  // The size fields alone: no bytes move.
  virtual void setHostNameSize(unsigned int n) { setFieldValue(HostNameSizeField, n); }
  virtual unsigned int hostNameSize() const { return textSize(0); }
  virtual char const* hostNamePtr() const { return textPtr(0); }
  virtual char* hostNamePtr() { return const_cast<char*>(textPtr(0)); }
  virtual void setConnectionNameSize(unsigned int n) { setFieldValue(ConnectionNameSizeField, n); }
  virtual unsigned int connectionNameSize() const { return textSize(1); }
  virtual char const* connectionNamePtr() const { return textPtr(1); }
  virtual char* connectionNamePtr() { return const_cast<char*>(textPtr(1)); }
  virtual void setRidConfigurationNameSize(unsigned int n) { setFieldValue(RidConfigurationNameSizeField, n); }
  virtual unsigned int ridConfigurationNameSize() const { return textSize(2); }
  virtual char const* ridConfigurationNamePtr() const { return textPtr(2); }
  virtual char* ridConfigurationNamePtr() { return const_cast<char*>(textPtr(2)); }
  virtual void setRidLispSize(unsigned int n) { setFieldValue(RidLispSizeField, n); }
  virtual unsigned int ridLispSize() const { return textSize(3); }
  virtual char const* ridLispPtr() const { return textPtr(3); }
  virtual char* ridLispPtr() { return const_cast<char*>(textPtr(3)); }

  // The four texts that the sizes describe lie before the trailer.
  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

 private:
  unsigned int textSize(int i) const;
  unsigned long textOffset(int i) const;
  // Null when the text's start lies beyond the message.
  char const* textPtr(int i) const;
  QORRti::DtString text(int i) const;
  void setText(int i, QORRti::DtString const& value);
};

// Kind 245: the same request for the hubrelay of the connection.
class DtAssistantStartHubrelayMsg : public DtAssistantStartDorazadMsg {
 public:
  explicit DtAssistantStartHubrelayMsg(QORRti::DtBufferPlaceHolder* holder = nullptr);
  DtAssistantStartHubrelayMsg(DtNetAssistantMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder)
      : DtAssistantStartDorazadMsg(received, holder) {}
  ~DtAssistantStartHubrelayMsg() override;
  DtAssistantMsg* clone(bool copyBytes) const override;
  DtAssistantMsgKind internalMsgKind() const override { return DtAssistantStartHubrelayMsgKind; }
  static DtAssistantMsg* create(QORRti::DtBufferPlaceHolder* holder) { return new DtAssistantStartHubrelayMsg(holder); }
  static DtAssistantMsg* create(DtNetAssistantMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {
    return new DtAssistantStartHubrelayMsg(header, holder);
  }
  template <class Handler, class = DtAssistantIfReceives<Handler, DtAssistantStartHubrelayMsgKind>>
  static void addCallback(Handler* h, void (*fn)(DtAssistantStartHubrelayMsg const&, void*), void* data) {
    DtAssistantAddCallback(h, DtAssistantStartHubrelayMsgKind, fn, data);
  }
  template <class Handler, class = DtAssistantIfReceives<Handler, DtAssistantStartHubrelayMsgKind>>
  static void removeCallback(Handler* h, void (*fn)(DtAssistantStartHubrelayMsg const&, void*), void* data) {
    DtAssistantRemoveCallback(h, DtAssistantStartHubrelayMsgKind, fn, data);
  }
};

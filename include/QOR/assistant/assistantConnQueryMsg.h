#pragma once

// Kind 4: a starting component asks its assistant which RTI connection to use; the answer, of the same kind,
// carries the chosen connection's addresses, ports and flags, its name and the RID configuration to load.

#include <QOR/assistant/assistantMsgTails.h>

// clang-format off
inline constexpr DtAssistantField theAssistantConnQueryFields[] = {
    {"TcpAddress", DtAssistantWire::Addr, 16, 92, "TCP IP Address"},
    {"TcpInterfaceAddress", DtAssistantWire::Addr, 32, 92, "TCP Interface"},
    {"UdpAddress", DtAssistantWire::Addr, 48, 92, "UDP IP Address"},
    {"UdpInterfaceAddress", DtAssistantWire::Addr, 64, 92, "UDP Interface"},
    {"TcpPort", DtAssistantWire::U16, 80, 0, "TCP Port"},
    {"UdpPort", DtAssistantWire::U16, 82, 0, "UDP Port"},
    {"ForwarderPort", DtAssistantWire::U16, 84, 0, nullptr},
    {"AdditionalForwarderSize", DtAssistantWire::U16, 86, 0, nullptr},
    {"ConnectionNameSize", DtAssistantWire::U16, 88, 0, nullptr},
    {"RidConfigurationSize", DtAssistantWire::U16, 90, 0, nullptr},
    {"AddressFamily", DtAssistantWire::U8, 92, 0, nullptr},  // one byte, shared by the four addresses
    {"UseDorazad", DtAssistantWire::Bool, 93, 0, "Use dorazad"},
    {"ForceFullCompliance", DtAssistantWire::Bool, 94, 0, "Force Full Compliance"},
    {"RidIsPreconfigured", DtAssistantWire::Bool, 95, 0, nullptr},
    {"Accepted", DtAssistantWire::Bool, 96, 0, "Is Accepted"},
    {"Error", DtAssistantWire::Bool, 97, 0, "Error"},
    {"Reserved", DtAssistantWire::U8, 98, 0, nullptr},
    {"AssistantToAssistant", DtAssistantWire::Bool, 99, 0, nullptr},
};
inline constexpr DtAssistantMsgLayout theAssistantConnQueryLayout = {"DtAssistantConnQueryMsg", 100,
                                                                     theAssistantConnQueryFields, 18};
inline constexpr DtAssistantTail theAssistantConnQueryTails[] = {
    {"AdditionalForwarder", "AdditionalForwarderSize", DtAssistantTailForm::AddressText, "Additional Forwarder Address"},
    {"ConnectionName", "ConnectionNameSize", DtAssistantTailForm::Text, "Connection Name"},
    {"RidConfiguration", "RidConfigurationSize", DtAssistantTailForm::Text, nullptr},
};
inline constexpr DtAssistantPrintItem theAssistantConnQueryPrint[] = {
    {"ConnectionName"}, {"UdpAddress"}, {"UdpInterfaceAddress"}, {"UdpPort"}, {"UseDorazad"}, {"TcpAddress"},
    {"TcpInterfaceAddress"}, {"TcpPort"}, {"ForceFullCompliance"}, {"AdditionalForwarder"}, {"Accepted"}, {"Error"},
};
inline constexpr DtAssistantTailLayout theAssistantConnQueryTailLayout = {theAssistantConnQueryTails, 3,
                                                                          theAssistantConnQueryPrint, 12};
// clang-format on

struct DtNetAssistantConnQueryMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU128 tcpAddress;
  QORRti::DtNetU128 tcpInterfaceAddress;
  QORRti::DtNetU128 udpAddress;
  QORRti::DtNetU128 udpInterfaceAddress;
  QORRti::DtNetU16 tcpPort;
  QORRti::DtNetU16 udpPort;
  QORRti::DtNetU16 forwarderPort;
  QORRti::DtNetU16 additionalForwarderSize;
  QORRti::DtNetU16 connectionNameSize;
  QORRti::DtNetU16 ridConfigurationSize;
  unsigned char addressFamily;
  unsigned char useDorazad;
  unsigned char forceFullCompliance;
  unsigned char ridIsPreconfigured;
  unsigned char accepted;
  unsigned char error;
  unsigned char reserved;
  unsigned char assistantToAssistant;
};
static_assert(sizeof(DtNetAssistantConnQueryMsg) == theAssistantConnQueryLayout.minSize,
              "the net struct is the fixed part");

class DtAssistantConnQueryMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantConnQueryMsg, DtAssistantConnQueryMsgKind, theAssistantConnQueryLayout,
                          theAssistantConnQueryTailLayout)

  virtual QORRti::DtInetAddr tcpAddress() const;
  virtual int tcpPort() const;
  virtual QORRti::DtInetAddr tcpInterfaceAddress() const;
  virtual QORRti::DtInetAddr udpAddress() const;
  virtual int udpPort() const;
  virtual QORRti::DtInetAddr udpInterfaceAddress() const;
  // The address the stored text names. Only numeric text is taken (a received text is never looked up as a host
  // name); any other text, like an empty one, gives the IPv4 any-address.
  virtual QORRti::DtInetAddr additionalForwarderConnectionAddr() const;
  virtual int forwarderPort() const;
  virtual char const* connectionName() const;
  virtual bool ridIsPreconfigured() const;
  virtual char const* ridConfiguration() const;
  virtual QORRti::DtInetUtils::DtInetAddrFamily addressFamily() const;
  virtual bool useDorazad() const;
  virtual void setIsAssistantToAssistant(bool value);
  virtual bool isAssistantToAssistant() const;
  virtual bool forceFullCompliance() const;
  virtual bool isAccepted() const;
  virtual bool isError() const;
  // The connection of an LRC: the family is the UDP interface's; the additional forwarder is left alone.
  virtual void setLRCParameters(QORRti::DtString const& connectionName, bool ridIsPreconfigured,
                                QORRti::DtString const& ridConfiguration, QORRti::DtInetAddr const& tcpAddress,
                                int tcpPort, QORRti::DtInetAddr const& tcpInterface,
                                QORRti::DtInetAddr const& udpAddress, int udpPort,
                                QORRti::DtInetAddr const& udpInterface, int forwarderPort, bool useDorazad,
                                bool forceFullCompliance, bool accepted);
  // The connection of a forwarding component: the family is the TCP address's; use-dorazad is always true.
  virtual void setForwardingParameters(QORRti::DtString const& connectionName, bool ridIsPreconfigured,
                                       QORRti::DtString const& ridConfiguration, QORRti::DtInetAddr const& tcpAddress,
                                       int tcpPort, QORRti::DtInetAddr const& tcpInterface,
                                       QORRti::DtInetAddr const& udpAddress, int udpPort,
                                       QORRti::DtInetAddr const& udpInterface,
                                       QORRti::DtInetAddr const& additionalForwarder, int forwarderPort,
                                       bool forceFullCompliance, bool accepted);
  virtual void setConnectionName(QORRti::DtString const& name);
  virtual void setRidIsPreconfigured(bool value);
  virtual void setRidConfiguration(QORRti::DtString const& configuration);
  virtual void setError(bool value);
  // The address setters leave the shared family byte alone: only setAddressFamily writes it.
  virtual void setTcpAddress(QORRti::DtInetAddr const& addr);
  virtual void setTcpPort(int port);
  virtual void setTcpInterfaceAddress(QORRti::DtInetAddr const& addr);
  virtual void setUdpAddress(QORRti::DtInetAddr const& addr);
  virtual void setUdpPort(int port);
  virtual void setUdpInterfaceAddress(QORRti::DtInetAddr const& addr);
  // Stores the address's text form.
  virtual void setAdditionalForwarderConnectionAddr(QORRti::DtInetAddr const& addr);
  virtual void setForwarderPort(int port);
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family);
  virtual void setUseDorazad(bool value);
  virtual void setForceFullCompliance(bool value);
  virtual void setAccepted(bool value);
  virtual DtNetAssistantConnQueryMsg* netAssistantConnQueryMsg();
  virtual DtNetAssistantConnQueryMsg const* netAssistantConnQueryMsg() const;
  virtual void setAdditionalForwarderSize(unsigned long size);
  virtual unsigned long additionalForwarderSize() const;
  virtual char const* additionalForwarderPtr() const;
  virtual char* additionalForwarderPtr();
  virtual void setConnectionNameSize(unsigned long size);
  virtual unsigned long connectionNameSize() const;
  virtual char const* connectionNamePtr() const;
  virtual char* connectionNamePtr();
  virtual void setRidConfigurationSize(unsigned long size);
  virtual unsigned long ridConfigurationSize() const;
  virtual char const* ridConfigurationPtr() const;
  virtual char* ridConfigurationPtr();

 private:
  enum {
    TcpAddressField,
    TcpInterfaceField,
    UdpAddressField,
    UdpInterfaceField,
    TcpPortField,
    UdpPortField,
    ForwarderPortField,
    AdditionalForwarderSizeField,
    ConnectionNameSizeField,
    RidConfigurationSizeField,
    AddressFamilyField,
    UseDorazadField,
    ForceFullComplianceField,
    RidIsPreconfiguredField,
    AcceptedField,
    ErrorField,
    ReservedField,
    AssistantToAssistantField
  };
  enum { AdditionalForwarderTail, ConnectionNameTail, RidConfigurationTail };
  // A tail's text as a C string: the stored bytes when they hold a NUL inside the tail, else the empty text.
  char const* tailCString(int tail) const;
};

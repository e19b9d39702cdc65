/*
 * Lays out one message as constexpr tables, a matching struct and a class of typed accessors. The
 * field table gives each fixed field's type and offset, the tail table ties each variable-length
 * part to its size field, and the print table sets the order of output. The class passes the
 * layouts to its macro, and its private enums number the table rows. A new fixed field therefore
 * needs the table, its count, the struct and the enum changed together.
 */
#pragma once

// Kind 2: a dorazad describes itself to its assistant: host, log file, notify level, its addresses and ports,
// compliance mode and whether it serves yet.

#include <QOR/assistant/assistantMsgTails.h>
#include <QOR/rtisupport/rtiSupport.h>

// clang-format off
inline constexpr DtAssistantField theAssistantDorazadCompInfoFields[] = {
    {"NotifyLevel", DtAssistantWire::U16, 16, 0, "Notify Level"},
    {"TcpAddress", DtAssistantWire::Addr, 18, 98, "TCP IP Address"},
    {"TcpIfAddress", DtAssistantWire::Addr, 34, 98, "TCP Interface IP Address"},
    {"UdpAddress", DtAssistantWire::Addr, 50, 98, "UDP IP Address"},
    {"UdpIfAddress", DtAssistantWire::Addr, 66, 98, "UDP Interface IP Address"},
    {"AdditionalForwarder", DtAssistantWire::Addr, 82, 98, "Additional Forwarder"},
    {"AddressFamily", DtAssistantWire::U32, 98, 0, nullptr},
    {"UdpPort", DtAssistantWire::U16, 102, 0, "UDP Port"},
    {"TcpPort", DtAssistantWire::U16, 104, 0, "TCP Port"},
    {"ForwarderPort", DtAssistantWire::U16, 106, 0, "Forwarder Port"},
    {"HostNameSize", DtAssistantWire::U16, 108, 0, nullptr},
    {"LogFilenameSize", DtAssistantWire::U16, 110, 0, nullptr},
    {"ReservedSize", DtAssistantWire::U16, 112, 0, nullptr},
    {"FullCompliance", DtAssistantWire::Bool, 114, 0, "Full Compliance"},
    {"Connected", DtAssistantWire::Bool, 115, 0, "Connected"},
};
// The last field is one byte at offset 115, which gives 116. The 15 is the number of rows above
// and is kept by hand. The 98 in the address rows is the offset of AddressFamily, the one family
// field that all five addresses share.
inline constexpr DtAssistantMsgLayout theAssistantDorazadCompInfoLayout = {"DtAssistantDorazadCompInfoMsg", 116,
                                                                           theAssistantDorazadCompInfoFields, 15};
// The second column must spell the name of a size field in the table above, since that field holds
// the tail's length.
inline constexpr DtAssistantTail theAssistantDorazadCompInfoTails[] = {
    {"HostName", "HostNameSize", DtAssistantTailForm::Text, "Hostname"},
    {"LogFilename", "LogFilenameSize", DtAssistantTailForm::Filename, "Log Filename"},
    {"Reserved", "ReservedSize", DtAssistantTailForm::Reserved, nullptr},  // senders leave it empty
};
// Leaves out the entries without a label: the address family, the three sizes and the reserved
// tail. Of 15 fields and 3 tails that leaves 13.
inline constexpr DtAssistantPrintItem theAssistantDorazadCompInfoPrint[] = {
    {"HostName"}, {"TcpAddress"}, {"TcpPort"}, {"TcpIfAddress"}, {"UdpAddress"}, {"UdpPort"}, {"UdpIfAddress"},
    {"AdditionalForwarder"}, {"ForwarderPort"}, {"FullCompliance"}, {"Connected"}, {"NotifyLevel"}, {"LogFilename"},
};
// Both counts must follow their tables: a smaller one drops rows, a larger one reaches past the
// array.
inline constexpr DtAssistantTailLayout theAssistantDorazadCompInfoTailLayout = {
    theAssistantDorazadCompInfoTails, 3, theAssistantDorazadCompInfoPrint, 13};
// clang-format on

struct DtNetAssistantDorazadCompInfoMsg {
  // Fills bytes 0 to 15, so the notify level starts at 16.
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 notifyLevel;
  QORRti::DtNetU128 tcpAddress;
  QORRti::DtNetU128 tcpIfAddress;
  QORRti::DtNetU128 udpAddress;
  QORRti::DtNetU128 udpIfAddress;
  QORRti::DtNetU128 additionalForwarder;
  // Offset 98 is no multiple of four, so this type must not need four-byte alignment. If it did,
  // padding here and at the end would make the struct 120 bytes and the assertion below would
  // fail.
  QORRti::DtNetU32 addressFamily;
  QORRti::DtNetU16 udpPort;
  QORRti::DtNetU16 tcpPort;
  QORRti::DtNetU16 forwarderPort;
  QORRti::DtNetU16 hostNameSize;
  QORRti::DtNetU16 logFilenameSize;
  QORRti::DtNetU16 reservedSize;
  unsigned char fullCompliance;
  unsigned char connected;
};
// Checks the total size only. Exchanging two members of equal width, such as udpPort at 102 and
// tcpPort at 104, would still give 116, so the member order has to be matched to the table by
// hand.
static_assert(sizeof(DtNetAssistantDorazadCompInfoMsg) == theAssistantDorazadCompInfoLayout.minSize,
              "the net struct is the fixed part");

// Numbers too wide for their fields are refused with a DtException; nothing is written.
class DtAssistantDorazadCompInfoMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantDorazadCompInfoMsg, DtAssistantDorazadCompInfoMsgKind,
                          theAssistantDorazadCompInfoLayout, theAssistantDorazadCompInfoTailLayout)

  // The setters of the four connection addresses also write the shared family.
  virtual void setTcpAddress(QORRti::DtInetAddr const& addr);
  // Read with the shared family, so the connection addresses must all be of one family. Storing an
  // IPv6 UDP address after an IPv4 TCP address changes how the TCP address is read back.
  virtual QORRti::DtInetAddr tcpAddress() const;
  // The field has 16 bits: 65535 fits, 70000 is refused.
  virtual void setTcpPort(int port);
  virtual int tcpPort() const;
  virtual void setTcpIfAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr tcpIfAddress() const;
  virtual void setUdpAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr udpAddress() const;
  virtual void setUdpIfAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr udpIfAddress() const;
  virtual void setUdpPort(int port);
  virtual int udpPort() const;
  virtual void setFullCompliance(bool value);
  virtual bool fullCompliance() const;
  virtual void setIsConnected(bool value);
  virtual bool isConnected() const;
  virtual void setHostName(QORRti::DtString const& name);
  virtual QORRti::DtString hostName() const;
  virtual void setLogFilename(QORRti::DtFilename const& file);
  virtual QORRti::DtFilename logFilename() const;
  virtual void setNotifyLevel(QORRti::DtNotifyLevelType level);
  virtual QORRti::DtNotifyLevelType notifyLevel() const;
  virtual int forwarderPort() const;
  virtual void setForwarderPort(int port);
  virtual QORRti::DtInetAddr additionalForwarderConnection() const;
  // Leaves the family as it is: the address is read with the family of the connection addresses.
  virtual void setAdditionalForwarderConnection(QORRti::DtInetAddr const& addr);
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family);
  virtual QORRti::DtInetUtils::DtInetAddrFamily addressFamily() const;
  // The struct spans only the 116 fixed bytes; the host name and log filename lie outside it.
  virtual DtNetAssistantDorazadCompInfoMsg* netAssistantDorazadCompInfoMsg();
  virtual DtNetAssistantDorazadCompInfoMsg const* netAssistantDorazadCompInfoMsg() const;
  virtual void setHostNameSize(unsigned long size);
  virtual unsigned long hostNameSize() const;
  // The pointer carries no length, so use it together with hostNameSize(), and fetch it again
  // after changing a size.
  virtual char const* hostNamePtr() const;
  virtual char* hostNamePtr();
  virtual void setLogFilenameSize(unsigned long size);
  virtual unsigned long logFilenameSize() const;
  virtual char const* logFilenamePtr() const;
  virtual char* logFilenamePtr();

 private:
  // Values are row indexes into the field table, from 0 for the notify level to 14 for Connected.
  // A row inserted in only one of the two shifts all later accessors to the wrong field.
  enum {
    NotifyLevelField,
    TcpAddressField,
    TcpIfAddressField,
    UdpAddressField,
    UdpIfAddressField,
    AdditionalForwarderField,
    AddressFamilyField,
    UdpPortField,
    TcpPortField,
    ForwarderPortField,
    HostNameSizeField,
    LogFilenameSizeField,
    ReservedSizeField,
    FullComplianceField,
    ConnectedField
  };
  // Indexes into the tail table, in the same order. The reserved tail has a number but no public
  // accessor.
  enum { HostNameTail, LogFilenameTail, ReservedTail };
};

/*
 * Defines the byte layout of one message three times over: as constexpr tables, as a packed net
 * struct, and as the positions in the class's private enums. The fixed part is 115 bytes and holds
 * the lengths of two variable texts, host name and log file name, which are described by a
 * separate tail table. The class hands both layouts to its base through a macro and adds typed
 * accessors. A change to a field therefore has to be made in the field table, the struct and the
 * enum together.
 */
#pragma once

// Kind 11: a forwarder describes itself to its assistant: host, log file, notify level, the addresses and ports
// it serves, the compliance mode of its dorazad, whether its link to the dorazad is confirmed and whether its
// routes come from a routes file.

#include <QOR/assistant/assistantMsgTails.h>
#include <QOR/rtisupport/rtiSupport.h>

// clang-format off
inline constexpr DtAssistantField theAssistantHubrelayCompInfoFields[] = {
    {"TcpAddress", DtAssistantWire::Addr, 16, 96, "TCP IP Address"},
    {"TcpIfAddress", DtAssistantWire::Addr, 32, 96, "TCP Interface IP Address"},
    {"UdpAddress", DtAssistantWire::Addr, 48, 96, "UDP IP Address"},
    {"UdpIfAddress", DtAssistantWire::Addr, 64, 96, "UDP Interface IP Address"},
    {"AdditionalForwarder", DtAssistantWire::Addr, 80, 96, "Additional Forwarder"},
    {"AddressFamily", DtAssistantWire::U32, 96, 0, nullptr},
    {"TcpPort", DtAssistantWire::U16, 100, 0, "TCP Port"},
    {"UdpPort", DtAssistantWire::U16, 102, 0, "UDP Port"},
    {"ForwarderPort", DtAssistantWire::U16, 104, 0, "Forwarder Port"},
    {"HostNameSize", DtAssistantWire::U16, 106, 0, nullptr},
    {"LogFilenameSize", DtAssistantWire::U16, 108, 0, nullptr},
    {"NotifyLevel", DtAssistantWire::U16, 110, 0, "Notify Level"},
    {"FullCompliance", DtAssistantWire::Bool, 112, 0, "Full Compliance"},
    {"ExecConfirmed", DtAssistantWire::Bool, 113, 0, "Exec Confirmed"},
    {"RoutesFileBased", DtAssistantWire::Bool, 114, 0, "Is Routes File Based"},
};
// 115 is the last field's offset, 114, plus its single byte. The 15 is a hand-kept row count, so
// it has to change whenever a row is added or removed.
inline constexpr DtAssistantMsgLayout theAssistantHubrelayCompInfoLayout = {"DtAssistantHubrelayCompInfoMsg", 115,
                                                                            theAssistantHubrelayCompInfoFields, 15};
// The second string of each row is the name of the fixed-part field that carries that text's
// length, so it must match a name in the field table exactly.
inline constexpr DtAssistantTail theAssistantHubrelayCompInfoTails[] = {
    {"HostName", "HostNameSize", DtAssistantTailForm::Text, "Host Name"},
    {"LogFilename", "LogFilenameSize", DtAssistantTailForm::Filename, "Log Filename"},
};
// Display order, independent of wire order. The three fields with a null label, the family and the
// two sizes, are left out: 15 fields less 3, plus 2 tails, gives the 14 items counted below.
inline constexpr DtAssistantPrintItem theAssistantHubrelayCompInfoPrint[] = {
    {"HostName"}, {"TcpAddress"}, {"TcpPort"}, {"TcpIfAddress"}, {"UdpAddress"}, {"UdpPort"}, {"UdpIfAddress"},
    {"AdditionalForwarder"}, {"ForwarderPort"}, {"FullCompliance"}, {"RoutesFileBased"}, {"ExecConfirmed"},
    {"NotifyLevel"}, {"LogFilename"},
};
inline constexpr DtAssistantTailLayout theAssistantHubrelayCompInfoTailLayout = {
    theAssistantHubrelayCompInfoTails, 2, theAssistantHubrelayCompInfoPrint, 14};
// clang-format on

struct DtNetAssistantHubrelayCompInfoMsg {
  // Takes 16 bytes, which is why the first field in the table starts at offset 16.
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU128 tcpAddress;
  QORRti::DtNetU128 tcpIfAddress;
  QORRti::DtNetU128 udpAddress;
  QORRti::DtNetU128 udpIfAddress;
  QORRti::DtNetU128 additionalForwarder;
  // Lies at 16 + 5 * 16 = 96, the number each address row of the table repeats. One family serves
  // all five addresses, so they cannot mix IPv4 and IPv6.
  QORRti::DtNetU32 addressFamily;
  QORRti::DtNetU16 tcpPort;
  QORRti::DtNetU16 udpPort;
  QORRti::DtNetU16 forwarderPort;
  QORRti::DtNetU16 hostNameSize;
  QORRti::DtNetU16 logFilenameSize;
  QORRti::DtNetU16 notifyLevel;
  // Starts at 100 + 6 * 2 = 112, after the six 16-bit numbers.
  unsigned char fullCompliance;
  unsigned char execConfirmed;
  unsigned char routesFileBased;
};
// The odd size of 115 is only possible when no member needs alignment above one byte; otherwise
// the compiler would pad the end. Only the total is compared, so member order must be kept in step
// with the table offsets by hand.
static_assert(sizeof(DtNetAssistantHubrelayCompInfoMsg) == theAssistantHubrelayCompInfoLayout.minSize,
              "the net struct is the fixed part");

// Numbers too wide for their fields are refused with a DtException; nothing is written.
class DtAssistantHubrelayCompInfoMsg : public DtAssistantTailedMsg {
  // No access label follows, so the methods below get whatever access the macro ends with.
  DT_ASSISTANT_TAILED_MSG(DtAssistantHubrelayCompInfoMsg, DtAssistantHubrelayCompInfoMsgKind,
                          theAssistantHubrelayCompInfoLayout, theAssistantHubrelayCompInfoTailLayout)

  virtual void setHostName(QORRti::DtString const& name);
  virtual QORRti::DtString hostName() const;
  // The setters of the four connection addresses also write the shared family.
  virtual void setTcpAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr tcpAddress() const;
  // The wire field is 16 bits wide: 65535 fits, 65536 is refused.
  virtual void setTcpPort(int port);
  virtual int tcpPort() const;
  virtual void setTcpIfAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr tcpIfAddress() const;
  virtual void setUdpAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr udpAddress() const;
  virtual void setUdpPort(int port);
  virtual int udpPort() const;
  virtual void setUdpIfAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr udpIfAddress() const;
  virtual void setFullCompliance(bool value);
  virtual bool fullCompliance() const;
  virtual void setisRoutesFileBased(bool value);
  virtual bool isRoutesFileBased() const;
  virtual QORRti::DtInetAddr additionalForwarderConnection() const;
  // Leaves the family as it is: the address is read with the family of the connection addresses.
  virtual void setAdditionalForwarderConnection(QORRti::DtInetAddr const& addr);
  virtual int forwarderPort() const;
  virtual void setForwarderPort(int port);
  virtual bool execConfirmed() const;
  virtual void setExecConfirmed(bool value);
  virtual void setLogFilename(QORRti::DtFilename const& file);
  virtual QORRti::DtFilename logFilename() const;
  virtual void setNotifyLevel(QORRti::DtNotifyLevelType level);
  virtual QORRti::DtNotifyLevelType notifyLevel() const;
  // Affects how all five stored addresses are read, not just the next one set.
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family);
  virtual QORRti::DtInetUtils::DtInetAddrFamily addressFamily() const;
  virtual DtNetAssistantHubrelayCompInfoMsg* netAssistantHubrelayCompInfoMsg();
  virtual DtNetAssistantHubrelayCompInfoMsg const* netAssistantHubrelayCompInfoMsg() const;
  virtual void setHostNameSize(unsigned long size);
  virtual unsigned long hostNameSize() const;
  virtual char const* hostNamePtr() const;
  virtual char* hostNamePtr();
  virtual void setLogFilenameSize(unsigned long size);
  virtual unsigned long logFilenameSize() const;
  virtual char const* logFilenamePtr() const;
  virtual char* logFilenamePtr();

 private:
  // Each value is the row index in the field table: AddressFamilyField is 5, and row 5 is the
  // family at offset 96. Inserting a row in one place only would shift every later field onto its
  // neighbour.
  enum {
    TcpAddressField,
    TcpIfAddressField,
    UdpAddressField,
    UdpIfAddressField,
    AdditionalForwarderField,
    AddressFamilyField,
    TcpPortField,
    UdpPortField,
    ForwarderPortField,
    HostNameSizeField,
    LogFilenameSizeField,
    NotifyLevelField,
    FullComplianceField,
    ExecConfirmedField,
    RoutesFileBasedField
  };
  // Same rule against the tail table: 0 is the host name, 1 the log file name.
  enum { HostNameTail, LogFilenameTail };
};

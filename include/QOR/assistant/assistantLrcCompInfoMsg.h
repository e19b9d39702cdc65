#pragma once

// Kind 1: an LRC describes itself to its assistant: process, names, log file, notify level, federation and
// federate, and how it is connected to the RTI.

#include <QOR/assistant/assistantMsgTails.h>
#include <QOR/rtisupport/rtiSupport.h>

// The HLA generation of a federate's LRC (0 when not set); one byte in most assistant messages.
// An int, so that lists of versions and the executive's records share one type.
using DtHlaVersionId = int;
enum : int { DtHlaVersionNone = 0, DtHla13 = 1, DtHla13Dlc = 2, DtHla1516 = 3, DtHla1516e = 4 };

// clang-format off
inline constexpr DtAssistantField theAssistantLrcCompInfoFields[] = {
    {"TcpAddress", DtAssistantWire::Addr, 16, 84, "TCP IP (Reliable)"},
    {"TcpInterface", DtAssistantWire::Addr, 32, 84, "TCP Interface"},
    {"UdpAddress", DtAssistantWire::Addr, 48, 84, "UDP IP (Best Effort)"},
    {"UdpInterface", DtAssistantWire::Addr, 64, 84, "UDP Interface"},
    {"FederateHandle", DtAssistantWire::U32, 80, 0, "Federate Handle"},
    {"AddressFamily", DtAssistantWire::U32, 84, 0, nullptr},
    {"FederationHandle", DtAssistantWire::U32, 88, 0, "Federation Handle"},
    {"ProcessId", DtAssistantWire::U32, 92, 0, nullptr},
    {"UdpPort", DtAssistantWire::U16, 96, 0, "UDP Port"},
    {"TcpPort", DtAssistantWire::U16, 98, 0, "TCP Port"},
    {"NotifyLevel", DtAssistantWire::U16, 100, 0, "Notify Level"},
    {"LogFilenameSize", DtAssistantWire::U16, 102, 0, nullptr},
    {"NameSize", DtAssistantWire::U16, 104, 0, nullptr},
    {"ProcessNameSize", DtAssistantWire::U16, 106, 0, nullptr},
    {"CommandArgsSize", DtAssistantWire::U16, 108, 0, nullptr},
    {"ReservedSize", DtAssistantWire::U16, 110, 0, nullptr},
    {"ForwarderPort", DtAssistantWire::U16, 112, 0, nullptr},
    {"FederationNameSize", DtAssistantWire::U16, 114, 0, nullptr},
    {"FederateNameSize", DtAssistantWire::U16, 116, 0, nullptr},
    {"FullCompliance", DtAssistantWire::Bool, 118, 0, "Full Compliance"},
    {"HlaVersion", DtAssistantWire::U8, 119, 0, nullptr},
    {"UseDorazad", DtAssistantWire::Bool, 120, 0, nullptr},
    {"NetStatsEnabled", DtAssistantWire::Bool, 121, 0, nullptr},
};
inline constexpr DtAssistantMsgLayout theAssistantLrcCompInfoLayout = {"DtAssistantLrcCompInfoMsg", 122,
                                                                       theAssistantLrcCompInfoFields, 23};
inline constexpr DtAssistantTail theAssistantLrcCompInfoTails[] = {
    {"LogFilename", "LogFilenameSize", DtAssistantTailForm::Filename, "Component Log File"},
    {"Name", "NameSize", DtAssistantTailForm::Text, "Component Name"},
    {"ProcessName", "ProcessNameSize", DtAssistantTailForm::Text, nullptr},
    {"CommandArgs", "CommandArgsSize", DtAssistantTailForm::Text, nullptr},
    {"Reserved", "ReservedSize", DtAssistantTailForm::Reserved, nullptr},  // senders leave it empty
    {"FederationName", "FederationNameSize", DtAssistantTailForm::Text, "Federation Name"},
    {"FederateName", "FederateNameSize", DtAssistantTailForm::Text, nullptr},
};
inline constexpr DtAssistantPrintItem theAssistantLrcCompInfoPrint[] = {
    {"NotifyLevel"}, {"LogFilename"}, {"Name"}, {"FederateHandle"}, {"FederationHandle"}, {"FederationName"},
    {"TcpAddress"}, {"TcpPort"}, {"TcpInterface"}, {"UdpAddress"}, {"UdpPort"}, {"UdpInterface"},
    {"FullCompliance"},
};
inline constexpr DtAssistantTailLayout theAssistantLrcCompInfoTailLayout = {theAssistantLrcCompInfoTails, 7,
                                                                            theAssistantLrcCompInfoPrint, 13};
// clang-format on

struct DtNetAssistantLrcCompInfoMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU128 tcpAddress;
  QORRti::DtNetU128 tcpInterface;
  QORRti::DtNetU128 udpAddress;
  QORRti::DtNetU128 udpInterface;
  QORRti::DtNetU32 federateHandle;
  QORRti::DtNetU32 addressFamily;
  QORRti::DtNetU32 federationHandle;
  QORRti::DtNetU32 processId;
  QORRti::DtNetU16 udpPort;
  QORRti::DtNetU16 tcpPort;
  QORRti::DtNetU16 notifyLevel;
  QORRti::DtNetU16 logFilenameSize;
  QORRti::DtNetU16 nameSize;
  QORRti::DtNetU16 processNameSize;
  QORRti::DtNetU16 commandArgsSize;
  QORRti::DtNetU16 reservedSize;
  QORRti::DtNetU16 forwarderPort;
  QORRti::DtNetU16 federationNameSize;
  QORRti::DtNetU16 federateNameSize;
  unsigned char fullCompliance;
  unsigned char hlaVersion;
  unsigned char useDorazad;
  unsigned char netStatsEnabled;
};
static_assert(sizeof(DtNetAssistantLrcCompInfoMsg) == theAssistantLrcCompInfoLayout.minSize,
              "the net struct is the fixed part");

// Numbers too wide for their fields (a port above 65535, a handle or process id of more than 32 bits) are
// refused with a DtException; nothing is written.
class DtAssistantLrcCompInfoMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantLrcCompInfoMsg, DtAssistantLrcCompInfoMsgKind, theAssistantLrcCompInfoLayout,
                          theAssistantLrcCompInfoTailLayout)

  // Each address setter also writes the family shared by all four addresses.
  virtual void setTcpAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr tcpAddress() const;
  virtual void setTcpPort(int port);
  virtual int tcpPort() const;
  virtual void setTcpInterface(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr tcpInterface() const;
  virtual void setUdpAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr udpAddress() const;
  virtual void setUdpPort(int port);
  virtual int udpPort() const;
  virtual void setUdpInterface(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr udpInterface() const;
  virtual void setUseDorazad(bool value);
  virtual bool useDorazad() const;
  virtual void setIsNetStatsEnabled(bool value);
  virtual bool isNetStatsEnabled() const;
  virtual void setFullCompliance(bool value);
  virtual bool fullCompliance() const;
  virtual void setHlaVersion(DtHlaVersionId version);
  virtual DtHlaVersionId hlaVersion() const;
  virtual void setLogFilename(QORRti::DtFilename const& file);
  virtual QORRti::DtFilename logFilename() const;
  virtual void setNotifyLevel(QORRti::DtNotifyLevelType level);
  virtual QORRti::DtNotifyLevelType notifyLevel() const;
  virtual void setName(QORRti::DtString const& name);
  virtual void setFederateName(QORRti::DtString const& name);
  virtual void setProcessName(QORRti::DtString const& name);
  virtual void setProcessId(unsigned long pid);
  virtual void setCommandArgs(QORRti::DtString const& args);
  virtual QORRti::DtString name() const;
  virtual QORRti::DtString federateName() const;
  virtual QORRti::DtString processName() const;
  virtual unsigned long processId() const;
  virtual QORRti::DtString commandArgs() const;
  virtual void setFederateHandle(unsigned long handle);
  virtual unsigned long federateHandle() const;
  virtual void setFederationHandle(unsigned long handle);
  virtual unsigned long federationHandle() const;
  virtual void setFederationName(QORRti::DtString const& name);
  virtual QORRti::DtString federationName() const;
  virtual void setForwarderPort(int port);
  virtual int forwarderPort() const;
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family);
  virtual QORRti::DtInetUtils::DtInetAddrFamily addressFamily() const;
  virtual DtNetAssistantLrcCompInfoMsg* netAssistantLrcCompInfoMsg();
  virtual DtNetAssistantLrcCompInfoMsg const* netAssistantLrcCompInfoMsg() const;
  virtual void setLogFilenameSize(unsigned long size);
  virtual unsigned long logFilenameSize() const;
  virtual char const* logFilenamePtr() const;
  virtual char* logFilenamePtr();
  virtual void setNameSize(unsigned long size);
  virtual unsigned long nameSize() const;
  virtual char const* namePtr() const;
  virtual char* namePtr();
  virtual void setFederateNameSize(unsigned long size);
  virtual unsigned long federateNameSize() const;
  virtual char const* federateNamePtr() const;
  virtual char* federateNamePtr();
  virtual void setProcessNameSize(unsigned long size);
  virtual unsigned long processNameSize() const;
  virtual char const* processNamePtr() const;
  virtual char* processNamePtr();
  virtual void setCommandArgsSize(unsigned long size);
  virtual unsigned long commandArgsSize() const;
  virtual char const* commandArgsPtr() const;
  virtual char* commandArgsPtr();
  virtual void setFederationNameSize(unsigned long size);
  virtual unsigned long federationNameSize() const;
  virtual char const* federationNamePtr() const;
  virtual char* federationNamePtr();

 private:
  enum {
    TcpAddressField,
    TcpInterfaceField,
    UdpAddressField,
    UdpInterfaceField,
    FederateHandleField,
    AddressFamilyField,
    FederationHandleField,
    ProcessIdField,
    UdpPortField,
    TcpPortField,
    NotifyLevelField,
    LogFilenameSizeField,
    NameSizeField,
    ProcessNameSizeField,
    CommandArgsSizeField,
    ReservedSizeField,
    ForwarderPortField,
    FederationNameSizeField,
    FederateNameSizeField,
    FullComplianceField,
    HlaVersionField,
    UseDorazadField,
    NetStatsEnabledField
  };
  enum {
    LogFilenameTail,
    NameTail,
    ProcessNameTail,
    CommandArgsTail,
    ReservedTail,
    FederationNameTail,
    FederateNameTail
  };
};

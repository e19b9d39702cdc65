#pragma once

// Kind 9: a shared-memory queue manager describes itself to its assistant (the forwarder it was given, its log
// file and notify level). No handler takes it: the assistant receives and drops it.

#include <QOR/assistant/assistantMsgTails.h>
#include <QOR/rtisupport/rtiSupport.h>

// clang-format off
inline constexpr DtAssistantField theAssistantShmCompInfoFields[] = {
    {"NotifyLevel", DtAssistantWire::U16, 16, 0, "Notify Level:"},
    {"LogFilenameSize", DtAssistantWire::U16, 18, 0, nullptr},
    {"IpAddress", DtAssistantWire::Addr, 20, 36, nullptr},
    {"AddressFamily", DtAssistantWire::U32, 36, 0, nullptr},
    {"Port", DtAssistantWire::U16, 40, 0, nullptr},
};
inline constexpr DtAssistantMsgLayout theAssistantShmCompInfoLayout = {"DtAssistantShmCompInfoMsg", 42,
                                                                       theAssistantShmCompInfoFields, 5};
inline constexpr DtAssistantTail theAssistantShmCompInfoTails[] = {
    {"LogFilename", "LogFilenameSize", DtAssistantTailForm::Filename, "Component Log File:"},
};
inline constexpr DtAssistantTailLayout theAssistantShmCompInfoTailLayout = {theAssistantShmCompInfoTails, 1, nullptr,
                                                                            0};
// clang-format on

struct DtNetAssistantShmCompInfoMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 notifyLevel;
  QORRti::DtNetU16 logFilenameSize;
  QORRti::DtNetU128 ipAddress;
  QORRti::DtNetU32 addressFamily;
  QORRti::DtNetU16 port;
};
static_assert(sizeof(DtNetAssistantShmCompInfoMsg) == theAssistantShmCompInfoLayout.minSize,
              "the net struct is the fixed part");

// Numbers too wide for their fields are refused with a DtException; nothing is written.
class DtAssistantShmCompInfoMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantShmCompInfoMsg, DtAssistantShmCompInfoMsgKind, theAssistantShmCompInfoLayout,
                          theAssistantShmCompInfoTailLayout)

  // Also writes the family.
  virtual void setIpAddress(QORRti::DtInetAddr const& addr);
  virtual QORRti::DtInetAddr ipAddress() const;
  virtual void setPort(int port);
  virtual int port() const;
  virtual void setLogFilename(QORRti::DtFilename const& file);
  virtual QORRti::DtFilename logFilename() const;
  virtual void setNotifyLevel(QORRti::DtNotifyLevelType level);
  virtual QORRti::DtNotifyLevelType notifyLevel() const;
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family);
  virtual QORRti::DtInetUtils::DtInetAddrFamily addressFamily() const;
  virtual DtNetAssistantShmCompInfoMsg* netAssistantShmCompInfoMsg();
  virtual DtNetAssistantShmCompInfoMsg const* netAssistantShmCompInfoMsg() const;
  virtual void setLogFilenameSize(unsigned long size);
  virtual unsigned long logFilenameSize() const;
  virtual char const* logFilenamePtr() const;
  virtual char* logFilenamePtr();

 private:
  enum { NotifyLevelField, LogFilenameSizeField, IpAddressField, AddressFamilyField, PortField };
  enum { LogFilenameTail };
};

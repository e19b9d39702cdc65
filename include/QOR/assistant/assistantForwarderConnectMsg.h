#pragma once

// Kind 50: an assistant tells a forwarder of its host (directly, or through the assistant of the forwarder's
// host) to connect to another forwarder, given by host name, address and port.

#include <QOR/assistant/assistantMsgTails.h>
#include <QOR/qzutil/qzInetAddr.h>

struct DtNetAssistantForwarderConnectMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU128 ipAddress;
  QORRti::DtNetU32 addressFamily;  // only the low 8 bits are written and read
  QORRti::DtNetU16 port;
  QORRti::DtNetU16 hostNameSize;  // with the NUL
};
static_assert(sizeof(DtNetAssistantForwarderConnectMsg) == 40, "kind 50 has a 40-byte fixed part");

// clang-format off
inline constexpr DtAssistantField theForwarderConnectFields[] = {
    {"IpAddress", DtAssistantWire::Addr, 16, 32, nullptr},
    {"AddressFamily", DtAssistantWire::U32, 32, 0, nullptr},
    {"Port", DtAssistantWire::U16, 36, 0, nullptr},
    {"HostNameSize", DtAssistantWire::U16, 38, 0, nullptr},
};
inline constexpr DtAssistantTail theForwarderConnectTails[] = {
    {"HostName", "HostNameSize", DtAssistantTailForm::Text, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theForwarderConnectLayout = {"DtAssistantForwarderConnectMsg", 40,
                                                                   theForwarderConnectFields, 4};
inline constexpr DtAssistantTailLayout theForwarderConnectTailLayout = {theForwarderConnectTails, 1, nullptr, 0};

class DtAssistantForwarderConnectMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantForwarderConnectMsg, DtAssistantForwarderConnectMsgKind, theForwarderConnectLayout,
                          theForwarderConnectTailLayout)

  virtual void setHostName(QORRti::DtString const& hostName);
  // Every backslash reads as a slash.
  virtual QORRti::DtString hostName() const;
  // The address and its family.
  virtual void setIpAddress(QORRti::DtInetAddr const& address);
  virtual QORRti::DtInetAddr ipAddress() const;
  // A port outside 0-65535 is refused (DtException) rather than cut to another port (issue 35).
  virtual void setPort(int port);
  virtual int port() const;
  virtual DtNetAssistantForwarderConnectMsg* netAssistantForwarderConnectMsg();
  virtual DtNetAssistantForwarderConnectMsg const* netAssistantForwarderConnectMsg() const;
  virtual void setHostNameSize(unsigned int size);
  virtual unsigned int hostNameSize() const;
  virtual char const* hostNamePtr() const;
  virtual char* hostNamePtr();

  unsigned int addressFamily() const;
  void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily family);

  void printData() const override;
};

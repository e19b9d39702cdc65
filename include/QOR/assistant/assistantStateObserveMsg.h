#pragma once

// Kind 17: an assistant asks a dorazad or a forwarder to report its state once or while observed, or to
// forward its log; between assistants it names the observed component by its connection.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantStateWire.h>

// What the request observes; one byte on the wire.
enum DtAssistantStateObserveType : unsigned int {
  DtAssistantObserveDorazad = 0,     // federation state reports, a single snapshot, or log forwarding
  DtAssistantObserveHubrelay = 1,    // a forwarder, single view
  DtAssistantObservePersistent = 2,  // a forwarder, persistent observation
};

// clang-format off
inline constexpr DtAssistantField theStateObserveFields[] = {
    {"TcpAddress", DtAssistantWire::Addr, 16, 68, nullptr},
    {"UdpAddress", DtAssistantWire::Addr, 32, 68, nullptr},
    {"UdpInterfaceAddr", DtAssistantWire::Addr, 48, 68, nullptr},
    {"TimeStateUpdateInterval", DtAssistantWire::U32, 64, 0, nullptr},
    {"AddressFamily", DtAssistantWire::U32, 68, 0, nullptr},
    {"DefunctRemovalTime", DtAssistantWire::I32, 72, 0, nullptr},
    {"UdpPort", DtAssistantWire::U16, 76, 0, nullptr},
    {"TcpPort", DtAssistantWire::U16, 78, 0, nullptr},
    {"ForwarderPort", DtAssistantWire::U16, 80, 0, nullptr},
    {"HostNameSize", DtAssistantWire::U16, 82, 0, nullptr},
    {"IsLogRequest", DtAssistantWire::Bool, 84, 0, nullptr},
    {"IsObserved", DtAssistantWire::Bool, 85, 0, nullptr},
    {"IsSingleView", DtAssistantWire::Bool, 86, 0, nullptr},
    {"TargetType", DtAssistantWire::U8, 87, 0, nullptr},
    {"UseDorazad", DtAssistantWire::Bool, 88, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theStateObserveLayout = {"DtAssistantStateObserveMsg", 89, theStateObserveFields,
                                                               15};

struct DtNetAssistantStateObserveMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[89 - 16];
};

class DtAssistantStateObserveMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantStateObserveMsg, DtAssistantStateObserveMsgKind, theStateObserveLayout)

  enum Field {
    TcpAddr,
    UdpAddr,
    UdpIf,
    Interval,
    Family,
    RemovalTime,
    UdpPort,
    TcpPort,
    FwdPort,
    HostSize,
    LogRequest,
    Observed,
    SingleView,
    Target,
    UseDorazad
  };

  virtual bool isObserved() const { return fieldValue(Observed) != 0; }
  virtual void setIsObserved(bool v) { setFieldValue(Observed, v); }
  virtual bool isLogRequest() const { return fieldValue(LogRequest) != 0; }
  virtual void setIsLogRequest(bool v) { setFieldValue(LogRequest, v); }
  virtual void setDefunctRemovalTime(int seconds) { setSignedFieldValue(RemovalTime, seconds); }
  virtual int getDefunctRemovalTime() const { return static_cast<int>(signedFieldValue(RemovalTime)); }
  virtual bool isSingleView() const { return fieldValue(SingleView) != 0; }
  virtual void setIsSingleView(bool v) { setFieldValue(SingleView, v); }
  virtual unsigned int timeStateUpdateInterval() const { return static_cast<unsigned int>(fieldValue(Interval)); }
  virtual void setTimeStateUpdateInterval(unsigned int ms) { setFieldValue(Interval, ms); }
  virtual DtAssistantStateObserveType targetType() const {
    return static_cast<DtAssistantStateObserveType>(fieldValue(Target));
  }
  // A target above 255 is refused rather than cut to another target's value (issue 35).
  virtual void setTargetType(DtAssistantStateObserveType t) { setFieldValue(Target, t); }

  // The connection's values; false (values untouched) when the message carries none (family 0).
  bool connectionValues(DtAssistantConnectionValues& out) const;
  // Writes the three addresses (the family from the UDP address when the TCP address is the any-address, else
  // from the TCP address), the ports, the dorazad flag and then the host name. A port above 65535 is refused.
  void setConnectionValues(DtAssistantConnectionValues const& c);

  // With a runtime connection record: nothing happens to the record when the message carries no connection;
  // otherwise TCP address, UDP address, UDP port, TCP port, forwarder port, UDP interface, the receiver's own
  // UDP interface, the dorazad flag and the host name (stored unchanged) are set on it, in that order.
  template <class Conn>
  void getConnection(Conn& conn, QORRti::DtInetAddr const& localUdpInterface) const {
    DtAssistantConnectionValues v;
    if (!connectionValues(v)) return;
    conn.setTcpAddress(v.tcpAddress);
    conn.setUdpAddress(v.udpAddress);
    conn.setUdpPort(v.udpPort);
    conn.setTcpPort(v.tcpPort);
    conn.setForwarderPort(v.forwarderPort);
    conn.setUdpInterfaceAddr(v.udpInterfaceAddr);
    conn.setLocalUdpInterfaceAddr(localUdpInterface);
    conn.setUseDorazad(v.useDorazad);
    conn.setHostName(v.hostName, true);
  }
  template <class Conn>
  void setConnection(Conn const& conn) {
    setConnectionValues(DtAssistantConnectionValues::of(conn));
  }

  DtNetAssistantStateObserveMsg* netAssistantStateObserveMsg() {
    return reinterpret_cast<DtNetAssistantStateObserveMsg*>(bytes());
  }
  DtNetAssistantStateObserveMsg const* netAssistantStateObserveMsg() const {
    return reinterpret_cast<DtNetAssistantStateObserveMsg const*>(bytes());
  }

  virtual QORRti::DtString hostName() const;
  // Resizes the host name tail to the text and its NUL; a name of 65535 bytes or more is refused.
  virtual void setHostName(QORRti::DtString const& name);
  // No bytes move; a size above 65535 is refused (DtException naming the field), not cut (issue 35).
  virtual void setHostNameSize(unsigned int size) { setFieldValue(HostSize, size); }
  virtual unsigned int hostNameSize() const { return static_cast<unsigned int>(fieldValue(HostSize)); }
  virtual char const* hostNamePtr() const { return bytes() ? bytes() + 89 : nullptr; }
  virtual char* hostNamePtr() { return bytes() ? bytes() + 89 : nullptr; }

  // "RTI Exec", "Hubrelay", "Persistent" or "Unknown".
  static char const* targetTypeName(unsigned int type);

  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;
};

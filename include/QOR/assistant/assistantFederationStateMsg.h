#pragma once

// Kind 21: the whole state of one federation execution (handle, name, FOM modules, test flag and one record
// per joined federate), or that a dorazad has no federation, or that a federation is gone. Relayed between
// assistants it also carries the dorazad's connection.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantStateWire.h>

#include <list>
#include <map>
#include <set>
#include <vector>

// The fixed part; the per-federate block (46 bytes a federate) and nine texts follow it.
// clang-format off
inline constexpr DtAssistantField theFederationStateFields[] = {
    {"TcpAddress", DtAssistantWire::Addr, 16, 68, nullptr},
    {"UdpAddress", DtAssistantWire::Addr, 32, 68, nullptr},
    {"UdpInterfaceAddr", DtAssistantWire::Addr, 48, 68, nullptr},
    {"UseDorazad", DtAssistantWire::U32, 64, 0, nullptr},
    {"AddressFamily", DtAssistantWire::U32, 68, 0, nullptr},
    {"TcpPort", DtAssistantWire::U16, 72, 0, nullptr},
    {"UdpPort", DtAssistantWire::U16, 74, 0, nullptr},
    {"ForwarderPort", DtAssistantWire::U32, 76, 0, nullptr},
    {"FederationHandle", DtAssistantWire::U32, 80, 0, nullptr},
    {"IsTestEnabled", DtAssistantWire::Bool, 84, 0, nullptr},
    {"IsRemoval", DtAssistantWire::Bool, 85, 0, nullptr},
    {"NoFederations", DtAssistantWire::U16, 86, 0, nullptr},
    {"FederationNameSize", DtAssistantWire::U16, 88, 0, nullptr},
    {"FedFileNameSize", DtAssistantWire::U16, 90, 0, nullptr},
    {"FomModulesSize", DtAssistantWire::U16, 92, 0, nullptr},
    {"NumFederates", DtAssistantWire::U16, 94, 0, nullptr},
    {"FederateTypesSize", DtAssistantWire::U16, 96, 0, nullptr},
    {"FederateNamesSize", DtAssistantWire::U16, 98, 0, nullptr},
    {"FederateHostNamesSize", DtAssistantWire::U16, 100, 0, nullptr},
    {"LbtsStringsSize", DtAssistantWire::U16, 102, 0, nullptr},
    {"LookAheadStringsSize", DtAssistantWire::U16, 104, 0, nullptr},
    {"TimeStringsSize", DtAssistantWire::U16, 106, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theFederationStateLayout = {"DtAssistantFederationStateMsg", 114,
                                                                  theFederationStateFields, 22};

struct DtNetAssistantFederationStateMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[114 - 16];
};

// One federate as the federation state report carries it. Read back, an empty text means the report left
// that value as the receiver has it.
struct DtAssistantFederateStateValues {
  unsigned long connId = 0;
  int handle = 0;
  int compId = 0;
  QORRti::DtInetAddr hostAddr;
  unsigned int numInitiatedTests = 0;
  unsigned int numTestReports = 0;
  bool testEnabled = false;
  bool testInProgress = false;
  bool continuousTest = false;
  bool reconnecting = false;
  bool disconnected = false;
  bool regulating = false;
  bool constrained = false;
  DtHlaVersionId hlaVersion = 0;
  QORRti::DtString federateType;
  QORRti::DtString federateName;
  QORRti::DtString federateHostName;
  QORRti::DtString lbts;
  QORRti::DtString lookAhead;
  QORRti::DtString time;
};

class DtAssistantFederationStateMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantFederationStateMsg, DtAssistantFederationStateMsgKind, theFederationStateLayout)

  enum Field {
    TcpAddr,
    UdpAddr,
    UdpIf,
    UseDorazad,
    Family,
    TcpPort,
    UdpPort,
    FwdPort,
    FederationHandle,
    TestEnabled,
    Removal,
    NoFederations,
    FederationNameSize,
    FedFileNameSize,
    FomModulesSize,
    NumFederates,
    FederateTypesSize,
    FederateNamesSize,
    FederateHostNamesSize,
    LbtsStringsSize,
    LookAheadStringsSize,
    TimeStringsSize
  };
  // The texts after the per-federate block, in wire order.
  enum Text {
    FederationNameText,
    FedFileNameText,
    FomModulesText,
    FederateTypesText,
    FederateNamesText,
    FederateHostNamesText,
    LbtsText,
    LookAheadText,
    TimeText,
    NumTexts
  };

  virtual bool noFederations() const { return fieldValue(NoFederations) != 0; }
  virtual void setNoFederations(bool v) { setFieldValue(NoFederations, v ? 1 : 0); }
  virtual unsigned int federationHandle() const { return static_cast<unsigned int>(fieldValue(FederationHandle)); }
  virtual void setFederationHandle(unsigned int h) { setFieldValue(FederationHandle, h); }
  virtual bool isTestEnabled() const { return fieldValue(TestEnabled) != 0; }
  virtual void setIsTestEnabled(bool v) { setFieldValue(TestEnabled, v); }
  virtual bool isRemoval() const { return fieldValue(Removal) != 0; }
  virtual void setIsRemoval(bool v) { setFieldValue(Removal, v); }
  virtual QORRti::DtString federationName() const { return text(FederationNameText); }
  // Texts of 65535 bytes or more are refused: their size would not fit its 16-bit field, and every later text
  // would be read at the wrong place.
  virtual void setFederationName(QORRti::DtString const& t) { setText(FederationNameText, t); }
  virtual QORRti::DtString fedFileName() const { return text(FedFileNameText); }
  virtual void setFedFileName(QORRti::DtString const& t) { setText(FedFileNameText, t); }
  // Appends the names (empty ones left out); a modules size of 0 clears the list.
  virtual void getFomModules(std::list<QORRti::DtString>& modules) const;
  virtual void setFomModules(std::list<QORRti::DtString> const& modules);

  // The federates in ascending handle order; the first one's host address gives the family. More than 65535
  // federates, a connection id beyond 32 bits or an HLA version outside 0-255 (issue 35), or texts of 65535
  // bytes or more, whose sizes the 16-bit fields would misstate, are refused (QORRti::DtException) before
  // anything changes; test counts above 65535 are sent as 65535, with a warning (issue 35).
  void setFederateStateValues(std::vector<DtAssistantFederateStateValues> const& federates);
  // Every federate the report lists, in wire order; nothing when the counts do not fit the message's bytes.
  void federateStateValues(std::vector<DtAssistantFederateStateValues>& out) const;

  // With runtime federate records (std::map keyed by federate handle).
  template <class Info>
  void setFederateStates(std::map<int, Info> const& federates) {
    std::vector<DtAssistantFederateStateValues> v;
    for (auto const& f : federates) {
      Info const& r = f.second;
      DtAssistantFederateStateValues s;
      s.connId = r.connId();
      s.handle = f.first;
      s.compId = r.assistantCompId();
      s.hostAddr = r.federateHostAddr();
      s.numInitiatedTests = r.numInitiatedTests();
      s.numTestReports = r.numTestReports();
      s.testEnabled = r.testEnabled();
      s.testInProgress = r.testInProgress();
      s.continuousTest = r.continuousTest();
      s.reconnecting = r.isReconnecting();
      s.disconnected = r.isDisconnected();
      s.regulating = r.isRegulating();
      s.constrained = r.isConstrained();
      s.hlaVersion = r.hlaVersion();
      s.federateType = r.federateType();
      s.federateName = r.federateName();
      s.federateHostName = r.federateHostName();
      s.lbts = r.lbtsString();
      s.lookAhead = r.lookAheadString();
      s.time = r.timeString();
      v.push_back(s);
    }
    setFederateStateValues(v);
  }
  // Merges the report into the map: every federate it lists is updated or created and marked heartbeated;
  // an empty text leaves the record's value. With a set, it ends holding the handles that the map held and
  // the report did not list.
  template <class Info>
  void getUpdatedFederateStates(std::map<int, Info>& federates, QORRti::DtString const& federationName,
                                std::set<unsigned int>* stale) const {
    if (stale)
      for (auto const& f : federates) stale->insert(static_cast<unsigned int>(f.first));
    std::vector<DtAssistantFederateStateValues> v;
    federateStateValues(v);
    for (auto const& s : v) {
      Info& r = federates[s.handle];
      r.setConnId(s.connId);
      r.setFederationName(federationName);
      r.setFederateHandle(s.handle);
      r.setAssistantCompId(s.compId);
      r.setFederateHostAddr(s.hostAddr);
      r.setNumInitiatedTests(s.numInitiatedTests);
      r.setNumTestReports(s.numTestReports);
      r.setTestEnabled(s.testEnabled);
      r.setTestInProgress(s.testInProgress);
      r.setContinuousTest(s.continuousTest);
      r.setIsReconnecting(s.reconnecting);
      r.setIsDisconnected(s.disconnected);
      r.setIsRegulating(s.regulating);
      r.setIsConstrained(s.constrained);
      r.setHlaVersion(s.hlaVersion);
      r.setHeartbeated(true);
      if (stale) stale->erase(static_cast<unsigned int>(s.handle));
      if (!s.federateType.isEmpty()) r.setFederateType(s.federateType);
      if (!s.federateName.isEmpty()) r.setFederateName(s.federateName);
      if (!s.federateHostName.isEmpty()) r.setFederateHostName(s.federateHostName);
      if (!s.lbts.isEmpty()) r.setLbtsString(s.lbts);
      if (!s.lookAhead.isEmpty()) r.setLookAheadString(s.lookAhead);
      if (!s.time.isEmpty()) r.setTimeString(s.time);
    }
  }

  // The connection's values; its host name is the message's source host.
  void connectionValues(DtAssistantConnectionValues& out) const;
  // A TCP or UDP port outside 0-65535 is refused before anything is written; the forwarder port takes 32 bits.
  void setConnectionValues(DtAssistantConnectionValues const& c);
  template <class Conn>
  void getConnection(Conn& conn, QORRti::DtInetAddr const& localUdpInterface,
                     QORRti::DtInetAddr const& publicAddress) const {
    DtAssistantConnectionValues v;
    connectionValues(v);
    conn.setTcpAddress(v.tcpAddress);
    conn.setUdpAddress(v.udpAddress);
    conn.setUdpPort(v.udpPort);
    conn.setTcpPort(v.tcpPort);
    conn.setForwarderPort(v.forwarderPort);
    conn.setUdpInterfaceAddr(v.udpInterfaceAddr);
    conn.setLocalUdpInterfaceAddr(localUdpInterface);
    conn.setUseDorazad(v.useDorazad);
    conn.setHostName(v.hostName, true);
    conn.setPublicAddress(publicAddress);
  }
  template <class Conn>
  void setConnection(Conn const& conn) {
    setConnectionValues(DtAssistantConnectionValues::of(conn));
  }

  DtNetAssistantFederationStateMsg* netAssistantFederationStateMsg() {
    return reinterpret_cast<DtNetAssistantFederationStateMsg*>(bytes());
  }
  DtNetAssistantFederationStateMsg const* netAssistantFederationStateMsg() const {
    return reinterpret_cast<DtNetAssistantFederationStateMsg const*>(bytes());
  }
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily f) { setFieldValue(Family, f); }
  virtual unsigned int addressFamily() const { return static_cast<unsigned int>(fieldValue(Family)); }
  // A count above 65535 is refused (DtException), not cut (issue 35).
  virtual void setNumFederates(unsigned int n) { setFieldValue(NumFederates, n); }
  virtual unsigned int numFederates() const { return static_cast<unsigned int>(fieldValue(NumFederates)); }
  // Size of a text (its NUL counted), and the size setters (at most 65535).
  unsigned int textSize(Text t) const;
  void setTextSize(Text t, unsigned int n);
  char const* textPtr(Text t) const;
  char* textPtr(Text t) {
    return const_cast<char*>(static_cast<DtAssistantFederationStateMsg const*>(this)->textPtr(t));
  }

  // The per-federate arrays: element i of each describes federate i.
  enum Array {
    HostAddrs,
    WebServerAddrs,
    ConnIds,
    Hdls,
    AstntCompIds,
    WebServerPorts,
    NumInitiatedTests,
    NumTestReports,
    TestEnable,
    TestInProgress,
    ContTest,
    Reconnecting,
    Disconnected,
    Regulating,
    Constrained,
    HlaVersions
  };
  char const* arrayPtr(Array a) const;
  char* arrayPtr(Array a) {
    return const_cast<char*>(static_cast<DtAssistantFederationStateMsg const*>(this)->arrayPtr(a));
  }

  // The same by name: the text sizes (their NUL counted)...
  virtual void setFederationNameSize(unsigned int n) { setTextSize(FederationNameText, n); }
  virtual unsigned int federationNameSize() const { return textSize(FederationNameText); }
  virtual void setFedFileNameSize(unsigned int n) { setTextSize(FedFileNameText, n); }
  virtual unsigned int fedFileNameSize() const { return textSize(FedFileNameText); }
  virtual void setFomModulesSize(unsigned int n) { setTextSize(FomModulesText, n); }
  virtual unsigned int fomModulesSize() const { return textSize(FomModulesText); }
  virtual void setFederateTypesSize(unsigned int n) { setTextSize(FederateTypesText, n); }
  virtual unsigned int federateTypesSize() const { return textSize(FederateTypesText); }
  virtual void setFederateNamesSize(unsigned int n) { setTextSize(FederateNamesText, n); }
  virtual unsigned int federateNamesSize() const { return textSize(FederateNamesText); }
  virtual void setFederateHostNamesSize(unsigned int n) { setTextSize(FederateHostNamesText, n); }
  virtual unsigned int federateHostNamesSize() const { return textSize(FederateHostNamesText); }
  virtual void setLbtsStringsSize(unsigned int n) { setTextSize(LbtsText, n); }
  virtual unsigned int lbtsStringsSize() const { return textSize(LbtsText); }
  virtual void setLookAheadStringsSize(unsigned int n) { setTextSize(LookAheadText, n); }
  virtual unsigned int lookAheadStringsSize() const { return textSize(LookAheadText); }
  virtual void setTimeStringsSize(unsigned int n) { setTextSize(TimeText, n); }
  virtual unsigned int timeStringsSize() const { return textSize(TimeText); }
  // ...the per-federate arrays...
  virtual char* federateConnIdsPtr() { return arrayPtr(ConnIds); }
  virtual char const* federateConnIdsPtr() const { return arrayPtr(ConnIds); }
  virtual char* federateHdlsPtr() { return arrayPtr(Hdls); }
  virtual char const* federateHdlsPtr() const { return arrayPtr(Hdls); }
  virtual char* federateAstntCompIdsPtr() { return arrayPtr(AstntCompIds); }
  virtual char const* federateAstntCompIdsPtr() const { return arrayPtr(AstntCompIds); }
  virtual char* federateHostAddrsPtr() { return arrayPtr(HostAddrs); }
  virtual char const* federateHostAddrsPtr() const { return arrayPtr(HostAddrs); }
  virtual char* federateWebServerAddrsPtr() { return arrayPtr(WebServerAddrs); }
  virtual char const* federateWebServerAddrsPtr() const { return arrayPtr(WebServerAddrs); }
  virtual char* federateWebServerPortsPtr() { return arrayPtr(WebServerPorts); }
  virtual char const* federateWebServerPortsPtr() const { return arrayPtr(WebServerPorts); }
  virtual char* federateNumInitiatedTestsPtr() { return arrayPtr(NumInitiatedTests); }
  virtual char const* federateNumInitiatedTestsPtr() const { return arrayPtr(NumInitiatedTests); }
  virtual char* federateNumTestReportsPtr() { return arrayPtr(NumTestReports); }
  virtual char const* federateNumTestReportsPtr() const { return arrayPtr(NumTestReports); }
  virtual char* federateTestEnablePtr() { return arrayPtr(TestEnable); }
  virtual char const* federateTestEnablePtr() const { return arrayPtr(TestEnable); }
  virtual char* federateTestInProgressPtr() { return arrayPtr(TestInProgress); }
  virtual char const* federateTestInProgressPtr() const { return arrayPtr(TestInProgress); }
  virtual char* federateContTestPtr() { return arrayPtr(ContTest); }
  virtual char const* federateContTestPtr() const { return arrayPtr(ContTest); }
  virtual char* reconnectingPtr() { return arrayPtr(Reconnecting); }
  virtual char const* reconnectingPtr() const { return arrayPtr(Reconnecting); }
  virtual char* disconnectedPtr() { return arrayPtr(Disconnected); }
  virtual char const* disconnectedPtr() const { return arrayPtr(Disconnected); }
  virtual char* regulatingPtr() { return arrayPtr(Regulating); }
  virtual char const* regulatingPtr() const { return arrayPtr(Regulating); }
  virtual char* constrainedPtr() { return arrayPtr(Constrained); }
  virtual char const* constrainedPtr() const { return arrayPtr(Constrained); }
  virtual char* hlaVersionsPtr() { return arrayPtr(HlaVersions); }
  virtual char const* hlaVersionsPtr() const { return arrayPtr(HlaVersions); }
  // ...and the texts.
  virtual char const* federationNamePtr() const { return textPtr(FederationNameText); }
  virtual char* federationNamePtr() { return textPtr(FederationNameText); }
  virtual char const* fedFileNamePtr() const { return textPtr(FedFileNameText); }
  virtual char* fedFileNamePtr() { return textPtr(FedFileNameText); }
  virtual char const* fomModulesPtr() const { return textPtr(FomModulesText); }
  virtual char* fomModulesPtr() { return textPtr(FomModulesText); }
  virtual char const* federateTypesPtr() const { return textPtr(FederateTypesText); }
  virtual char* federateTypesPtr() { return textPtr(FederateTypesText); }
  virtual char const* federateNamesPtr() const { return textPtr(FederateNamesText); }
  virtual char* federateNamesPtr() { return textPtr(FederateNamesText); }
  virtual char const* federateHostNamesPtr() const { return textPtr(FederateHostNamesText); }
  virtual char* federateHostNamesPtr() { return textPtr(FederateHostNamesText); }
  virtual char const* lbtsStringsPtr() const { return textPtr(LbtsText); }
  virtual char* lbtsStringsPtr() { return textPtr(LbtsText); }
  virtual char const* lookAheadStringsPtr() const { return textPtr(LookAheadText); }
  virtual char* lookAheadStringsPtr() { return textPtr(LookAheadText); }
  virtual char const* timeStringsPtr() const { return textPtr(TimeText); }
  virtual char* timeStringsPtr() { return textPtr(TimeText); }

  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

 private:
  long textsStart() const { return 114 + 46L * numFederates(); }
  long textOffset(Text t) const;
  bool fits() const;
  QORRti::DtString text(Text t) const;
  void setText(Text t, QORRti::DtString const& value);
};

#pragma once

// What the assistant application knows about one forwarder and the RTI components around it, as the forwarder's
// last state message reported them. Plain values owned by their container, used on the GUI thread only.

#include <QOR/assistant/assistantForwarderStateMsg.h>
#include <QOR/assistant/assistantMsg.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hlaVersionId.h>

#include <list>
#include <map>
#include <memory>
#include <utility>

// One network component: a peer forwarder, the dorazad a forwarder serves, a federate's connection, or a
// connection that is not (or no longer) a joined federate. The private address is not part of the value: a copy
// starts without it, assignment keeps the target's and equality ignores it.
class DtAssistantNetworkCompInfo {
 public:
  DtAssistantNetworkCompInfo();
  explicit DtAssistantNetworkCompInfo(QORRti::DtString const& name);
  DtAssistantNetworkCompInfo(DtAssistantNetworkCompInfo const& other);
  virtual ~DtAssistantNetworkCompInfo() = default;
  virtual DtAssistantNetworkCompInfo& operator=(DtAssistantNetworkCompInfo const& other);
  virtual bool operator==(DtAssistantNetworkCompInfo const& other) const;
  virtual bool operator!=(DtAssistantNetworkCompInfo const& other) const { return !(*this == other); }

  QORRti::DtString name() const { return myName; }
  void setName(QORRti::DtString const& s) { myName = s; }
  QORRti::DtInetAddr address() const { return myAddress; }
  void setAddress(QORRti::DtInetAddr const& a) { myAddress = a; }
  QORRti::DtInetAddr privateAddress() const { return myPrivateAddress; }
  void setPrivateAddress(QORRti::DtInetAddr const& a) { myPrivateAddress = a; }
  QORRti::DtString hostName() const { return myHostName; }
  void setHostName(QORRti::DtString const& s) { myHostName = s; }
  QORRti::DtString processName() const { return myProcessName; }
  void setProcessName(QORRti::DtString const& s) { myProcessName = s; }
  QORRti::DtString typeName() const { return myTypeName; }
  void setTypeName(QORRti::DtString const& s) { myTypeName = s; }
  QORRti::DtString commandArgs() const { return myCommandArgs; }
  void setCommandArgs(QORRti::DtString const& s) { myCommandArgs = s; }
  QORRti::DtString pid() const { return myPid; }
  void setPid(QORRti::DtString const& s) { myPid = s; }
  QORRti::DtString federationName() const { return myFederationName; }
  void setFederationName(QORRti::DtString const& s) { myFederationName = s; }
  int port() const { return myPort; }
  void setPort(int p) { myPort = p; }
  int federateHandle() const { return myFederateHandle; }
  void setFederateHandle(int h) { myFederateHandle = h; }
  unsigned int connectionId() const { return myConnectionId; }
  void setConnectionId(unsigned int id) { myConnectionId = id; }
  int queueStatus() const { return myQueueStatus; }
  void setQueueStatus(int s) { myQueueStatus = s; }
  DtHlaVersionId hlaVersion() const { return myHlaVersion; }
  void setHlaVersion(DtHlaVersionId v) { myHlaVersion = v; }
  DtAssistantMsgFederateStatus federateStatus() const { return myFederateStatus; }
  void setFederateStatus(DtAssistantMsgFederateStatus s) { myFederateStatus = s; }

  // "host:port".
  QORRti::DtString hostPort() const;
  // The component has a real address.
  bool isValid() const { return !myAddress.isAnyAddr(); }
  bool isDropped() const { return myFederateStatus == DtAssistantFederateConnectionDropped; }

 private:
  QORRti::DtString myName;
  QORRti::DtInetAddr myAddress;
  QORRti::DtInetAddr myPrivateAddress;
  QORRti::DtString myHostName;
  QORRti::DtString myProcessName;
  QORRti::DtString myTypeName;
  QORRti::DtString myCommandArgs;
  QORRti::DtString myPid;
  QORRti::DtString myFederationName;
  int myPort = 0;
  int myFederateHandle = -1;
  unsigned int myConnectionId = 0xffffffffu;
  int myQueueStatus = 0;
  DtHlaVersionId myHlaVersion = 0;
  DtAssistantMsgFederateStatus myFederateStatus = DtAssistantFederateStatusNone;
};

// One forwarder as its last state message described it.
class DtAssistantForwarderInfo {
 public:
  using AddrPort = std::pair<QORRti::DtInetAddr, int>;
  using FederateKey = std::pair<QORRti::DtString, int>;
  using PeerMap = std::map<AddrPort, DtAssistantNetworkCompInfo>;
  using FederateMap = std::map<FederateKey, DtAssistantNetworkCompInfo>;
  using ConnList = std::list<DtAssistantNetworkCompInfo>;

  explicit DtAssistantForwarderInfo(bool keepLastStateMsg = false);
  DtAssistantForwarderInfo(DtAssistantForwarderInfo const&) = default;
  DtAssistantForwarderInfo& operator=(DtAssistantForwarderInfo const&) = default;

  bool operator==(DtAssistantForwarderInfo const& other) const;
  bool operator!=(DtAssistantForwarderInfo const& other) const { return !(*this == other); }

  QORRti::DtInetAddr address() const { return myAddress; }
  int port() const { return myPort; }
  QORRti::DtString name() const { return myName; }
  QORRti::DtString hostName() const { return myHostName; }
  PeerMap const& peerForwarders() const { return myPeerForwarders; }
  DtAssistantNetworkCompInfo const& dorazadInfo() const { return myDorazadInfo; }
  FederateMap const& federates() const { return myFederates; }
  ConnList const& unclassifiedConns() const { return myUnclassifiedConns; }
  bool keepLastStateMsg() const { return myKeepLastStateMsg; }
  std::shared_ptr<DtAssistantMsg> lastStateMsg() const { return myLastStateMsg; }

  DtAssistantNetworkCompInfo const* federateInfo(QORRti::DtString const& federationName, int federateHandle) const;
  DtAssistantNetworkCompInfo const* unclassifiedConnInfo(unsigned int connectionId) const;

  // Replaces everything the message describes; a message whose lists disagree with their counts leaves no peers,
  // no federates, no other connections and no dorazad, and the forwarder's own fields as they were.
  void updateFromStateMsg(DtAssistantForwarderStateMsg const& msg);

 private:
  QORRti::DtInetAddr myAddress;
  int myPort = 0;
  QORRti::DtString myName;
  QORRti::DtString myHostName;
  PeerMap myPeerForwarders;
  DtAssistantNetworkCompInfo myDorazadInfo;
  FederateMap myFederates;
  ConnList myUnclassifiedConns;
  bool myKeepLastStateMsg;
  std::shared_ptr<DtAssistantMsg> myLastStateMsg;
};

#pragma once

// The forwarder model: one forwarder record per connection that uses a dorazad, for the forwarders this host's
// assistant runs and for those other assistants run. It observes the forwarder of the viewed connection and its
// peers, lets other assistants observe this host's forwarders and relays their states to them. GUI thread only.

#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/qzutil/qzClock.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "assistantMgr.h"
#include "forwarderInfo.h"

class DtAssistantCommandMsg;
class DtAssistantComponentMgr;
class DtAssistantConnectionInfoMgr;
class DtAssistantStateObserveMsg;

class DtAssistantForwarderCompInfoMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  using Pending = std::map<std::pair<int, double>, std::map<int, QORRti::DtString>>;

  DtAssistantForwarderCompInfoMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                                  DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> components,
                                  std::shared_ptr<DtAssistantConnectionInfoMgr> connections);
  ~DtAssistantForwarderCompInfoMgr() override;

  void tick() override;

  virtual bool isLocalForwarder(DtRtiConnectionInfo const& conn) const;
  virtual bool isRemoteForwarder(DtRtiConnectionInfo const& conn) const;
  // The list-forwarders request of a local tool: every local forwarder is asked once; the answer goes when all
  // have replied or after theListWait seconds.
  virtual void requestSingleUpdateFromConnectedForwarders(int requester);
  virtual void viewNetworkComponentsForConnection(DtRtiConnectionInfo const& conn);
  virtual DtAssistantForwarderInfo const* forwarderInfo(DtRtiConnectionInfo const& conn) const;
  // The connection a peer forwarder belongs to, and whether this assistant runs it.
  virtual std::pair<DtRtiConnectionInfo, bool> forwarderConnectionInfo(DtAssistantNetworkCompInfo const& peer) const;
  virtual bool isObservedPeerOfViewedConnection(DtRtiConnectionInfo const& conn) const;
  virtual void updateObservedPeers(DtRtiConnectionInfo const& conn, bool observed);
  virtual int getPeerForwarders(DtRtiConnectionInfo const& conn, std::set<DtRtiConnectionInfo>& peers) const;
  virtual bool isPeerForwarder(DtRtiConnectionInfo const& conn, DtRtiConnectionInfo const& other) const;
  virtual void processForwarderObserveMsg(DtAssistantStateObserveMsg const& msg);
  virtual void processForwarderStateMsgForConnection(DtAssistantForwarderStateMsg const& msg);
  virtual void handleRtiCommands(DtAssistantForwarderStateMsg const& msg);
  // The command-line tool's commands through the server: "list forwarders" (type 2); the federations model takes the
  // others.
  virtual void processAssistantCommandMsg(DtAssistantCommandMsg const& msg);
  virtual void pruneTimedOutSingleUpdates();

  std::set<DtAssistantForwarderInfo const*> peerForwarderInfos(DtRtiConnectionInfo const& conn) const;
  DtRtiConnectionInfo const& viewedConnection() const { return myViewedConnection; }
  bool isRemotelyViewed(DtRtiConnectionInfo const& conn) const { return myRemotelyViewedForwarders.count(conn) > 0; }
  Pending const& pendingSingleUpdates() const { return myPendingSingleUpdates; }
  // Another time source (a test's clock).
  void setClock(std::unique_ptr<QORRti::DtClock> clock) { myClock = std::move(clock); }

  static constexpr double theListWait = 2.0;

  static void processForwarderObserveMsg(DtAssistantMsg const& msg, void* self);
  static void processForwarderStateMsgForConnection(DtAssistantMsg const& msg, void* self);
  static void processAssistantCommandMsg(DtAssistantMsg const& msg, void* self);

 public slots:
  void sendObserveForwarderMsgToPeer(bool observe = true);
  void sendObserveForwarderMsgForViewedPeers(bool observe = true);
  void sendAllForwarderInfo();
  void processConnectionsUpdate(const DtRtiConnectionAndConfiguration& conns);
  void processConnectionsRemoval(const DtRtiConnectionAndConfiguration& conns);
  void federateRemovalTimeChanged(float seconds);
  void provideForwarderInfo(const DtRtiConnectionInfo& conn, const DtAssistantForwarderInfo** info);
  void providePeerForwarderInfo(const DtRtiConnectionInfo& conn, std::vector<DtAssistantForwarderInfo>* infos);

 signals:
  void forwarderAdded(const DtRtiConnectionInfo& conn);
  void forwarderConnUpdated(const DtRtiConnectionInfo& conn);
  void forwarderUpdated(const DtRtiConnectionInfo& conn);
  void forwarderRemoved(const DtRtiConnectionInfo& conn);

 private:
  void observeLocal(int compId, bool observe);
  // Starts or stops observing one peer forwarder of the viewed connection, run by this assistant or another.
  void observePeer(DtRtiConnectionInfo const& peerConn, bool local, bool observe);
  void followViewedPeers();
  int removalTime() const { return static_cast<int>(myFederateRemovalTime); }
  void relayToAllAssistants(DtAssistantMsg const& msg, DtRtiConnectionInfo const& conn);

  std::shared_ptr<DtAssistantComponentMgr> myComponentMgr;
  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnectionInfoMgr;
  DtRtiConnectionInfo myViewedConnection;
  std::map<DtRtiConnectionInfo, std::set<DtAssistantInfo>> myRemotelyViewedForwarders;
  std::map<DtRtiConnectionInfo, DtAssistantForwarderInfo> myRemoteForwarders;
  std::map<DtRtiConnectionInfo, DtAssistantForwarderInfo> myLocalForwarders;
  std::unique_ptr<QORRti::DtClock> myClock;
  int myHeartbeatInterval;
  float myFederateRemovalTime = 0;
  Pending myPendingSingleUpdates;
  std::set<DtRtiConnectionInfo> myObservedPeers;
};

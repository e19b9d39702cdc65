#pragma once

// The federations model: for every RTI connection the assistant knows, its federation executions and their
// federates, learned from this host's dorazads through the assistant server and from other hosts' assistants
// through the peer. It observes the dorazad of the viewed connection, serves assistants that observe this host's
// dorazads, files local federates' joins and resigns and finds where a federate runs. GUI thread only.

#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hlaVersionId.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "assistantMgr.h"

class DtAssistantComponentInfo;
class DtAssistantComponentMgr;
class DtAssistantConnectionInfoMgr;
class DtAssistantRidConfigInfoMgr;
class DtAssistantForwarderCompInfoMgr;
class DtAssistantCommandMsg;
class DtAssistantExecStateMsg;
class DtAssistantStateObserveMsg;
class DtAssistantExecObserveRspMsg;
class DtAssistantFederationStateMsg;
class DtAssistantFederateStateMsg;
class DtAssistantTimeStateMsg;
class DtAssistantSyncPtUpdateMsg;
class DtAssistantFederateReqMsg;
class DtAssistantFederateRespMsg;
class DtAssistantSignalTickedMsg;
class DtAssistantPopupMsg;

using DtRtiConnectionInfoDataPair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;

// Connections as the model files them: the local interfaces a connection is reached through take no part.
struct cmpConnectionWithoutLocalIntf {
  bool operator()(DtRtiConnectionInfo const& a, DtRtiConnectionInfo const& b) const;
};

class DtAssistantFederationsInfoMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  using FederationMap = std::map<QORRti::DtString, DtAssistantFederationInfo>;
  using KnownFederations = std::map<DtRtiConnectionInfo, FederationMap, cmpConnectionWithoutLocalIntf>;
  using FederateKey = std::pair<QORRti::DtString, unsigned int>;
  using Observers = std::map<DtAssistantInfo, bool>;
  using Pending = std::map<std::pair<int, double>, std::map<int, QORRti::DtString>>;
  static constexpr double theListWait = 2.0;

  DtAssistantFederationsInfoMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                                DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> components,
                                std::shared_ptr<DtAssistantRidConfigInfoMgr> ridConfigs,
                                std::shared_ptr<DtAssistantConnectionInfoMgr> connections,
                                std::shared_ptr<DtAssistantForwarderCompInfoMgr> forwarders);
  ~DtAssistantFederationsInfoMgr() override;

  void tick() override;

  // Look-ups: pointers into the model, valid until its next change; null when absent. With peers set, a
  // connection without federations of its own answers with those of its first peer forwarder that has some.
  virtual FederationMap const* federations(DtRtiConnectionInfo const& conn, bool peers) const;
  virtual FederationMap* federations(DtRtiConnectionInfo const& conn, bool peers);
  virtual DtAssistantFederationInfo const* federationInfo(DtRtiConnectionInfo const& conn, QORRti::DtString const& name,
                                                          bool peers) const;
  virtual DtAssistantFederateInfo const* federateInfo(DtRtiConnectionInfo const& conn, QORRti::DtString const& name,
                                                      unsigned int handle) const;
  virtual DtAssistantFederationInfo::Federates const* federates(DtRtiConnectionInfo const& conn,
                                                                QORRti::DtString const& name) const;
  virtual bool isLocalDorazadViewedRemotely(DtRtiConnectionInfo const& conn) const;
  virtual bool localFederateInfo(int compId, DtAssistantFederateInfo const** federate,
                                 DtAssistantFederationInfo** federation);
  virtual void print(QORRti::DtOutputStream& out) const;

  // Observation (viewing states: idle, viewing V, waiting on T).
  virtual void viewFederationsForConnection(DtRtiConnectionInfo const& conn);
  virtual void observeConnection(DtRtiConnectionInfo const& conn);
  virtual void unObserveConnection(DtRtiConnectionInfo const& conn);
  virtual bool unObserveDorazadConnection(DtRtiConnectionInfo const& conn);
  virtual void processDorazadConnUpdate(DtRtiConnectionInfoDataPair const& pair);
  virtual void processLightweightConnUpdate(DtRtiConnectionInfoDataPair const& pair);
  virtual void processConnectionRemoval(DtRtiConnectionInfoDataPair const& pair);

  // Messages.
  virtual void processObserveMsg(DtAssistantStateObserveMsg const& msg);
  virtual void processExecObserveRspMsg(DtAssistantExecObserveRspMsg const& msg);
  virtual void processFederationStateMsg(DtAssistantFederationStateMsg const& msg);
  virtual void processFederateStateMsg(DtAssistantFederateStateMsg const& msg);
  virtual void processTimeStateMsg(DtAssistantTimeStateMsg const& msg);
  virtual void processSyncPtStateMsg(DtAssistantSyncPtUpdateMsg const& msg);
  virtual void processFederateRequestMsg(DtAssistantFederateReqMsg const& msg);
  virtual void processFederateResponseMsg(DtAssistantFederateRespMsg const& msg);
  virtual void processSignalTickedMsg(DtAssistantSignalTickedMsg const& msg);
  // The command-line tool's commands through the server: list the components (0), list the dorazads (1), kill a
  // component (3), delete a federate (4); "list forwarders" (2) is the forwarder model's.
  virtual void processAssistantCommandMsg(DtAssistantCommandMsg const& msg);
  // The "list dorazads" requests: every local dorazad is asked for one state message; the answer goes when all
  // have replied or after theListWait seconds.
  virtual void requestSingleUpdateFromConnectedDorazads(int requester);
  virtual void processExecStateMsgForConnection(DtAssistantExecStateMsg const& msg);
  virtual void pruneTimedOutSingleUpdates();
  // Between this host's dorazads and the other assistants: their notifications, pop-ups and logs out to every
  // assistant; log requests and, while remote commands are accepted, exits and deletions in to the component named.
  virtual void forwardMsgToLocalDorazad(DtAssistantMsg const& msg, bool isCommand);
  virtual void forwardMsgFromLocalDorazad(DtAssistantMsg const& msg);
  virtual void processRemoteDorazadPopupMsg(DtAssistantPopupMsg const& msg);
  virtual void refreshFederateLocationInfo(DtRtiConnectionInfo const& conn, QORRti::DtString const& federationName,
                                           DtAssistantFederationInfo::Federates& federates);

  // Where a connection's dorazad reports: on this host or through another assistant, on the connection itself or
  // on one of its peer forwarders' connections (the target).
  struct DorazadLocation {
    int id = -1;
    bool local = false;
    DtAssistantInfo assistant;
    DtRtiConnectionInfo target;
  };
  bool locateDorazad(DtRtiConnectionInfo const& conn, DorazadLocation& where) const;

  DtRtiConnectionInfo const& viewedConnection() const { return myViewedConnection; }
  DtRtiConnectionInfo const& toBeViewedConnection() const { return myToBeViewedConnection; }
  KnownFederations const& knownFederations() const { return myKnownFederations; }
  std::map<DtRtiConnectionInfo, Observers> const& remotelyViewedConnections() const {
    return myRemotelyViewedConnections;
  }
  // Starts the program ("dorazad" or "hubrelay", nothing else) of this installation's bin directory, detached, with
  // the connection's command line; false when it did not start (a refused value is warned of).
  virtual bool startDorazadOrForwarderProcess(DtRtiConnectionInfoDataPair const& pair,
                                              DtRtiConnectionConfigurationInfo const& config,
                                              QORRti::DtString const& program);
  // The text of a user RID configuration of this host, as it is sent to another host's assistant.
  bool loadRidText(QORRti::DtString const& name, QORRti::DtString& lisp) const;
  // The command line startDorazadOrForwarderProcess gives the program; false, with the reason, when a value is
  // refused.
  bool commandLine(DtRtiConnectionInfoDataPair const& pair, DtRtiConnectionConfigurationInfo const& config,
                   QORRti::DtString const& program, std::vector<QORRti::DtString>& args, QORRti::DtString& why) const;
  // Another time source (a test's clock).
  void setClock(std::unique_ptr<QORRti::DtClock> clock) { myClock = std::move(clock); }

 public slots:
  void processLocalFederateJoined(const DtAssistantComponentInfo* comp, const QORRti::DtString& federateType,
                                  const QORRti::DtString& federateName, unsigned federateHandle,
                                  const QORRti::DtString& federationName, unsigned federationHandle,
                                  DtHlaVersionId hlaVersion);
  void processLocalFederateResigned(const DtAssistantComponentInfo* comp);
  void sendAllFederationInfo();
  void pruneStaleFederationsAndObservers();
  void processConnectionsUpdate(const DtRtiConnectionAndConfiguration& conns);
  void processConnectionsRemoval(const DtRtiConnectionAndConfiguration& conns);
  void sendObserveFederationsMsg();
  void updateFederateWarningTickInterval(float interval);
  void requestFederateLoc(const DtRtiConnectionInfo& conn, const QORRti::DtString& federationName, unsigned handle);
  void removeFederationsForDorazad(const DtAssistantComponentInfo* comp);
  void forwarderHasShutdown(const DtRtiConnectionInfo& conn);
  void processForwarderUpdated(const DtRtiConnectionInfo& conn);
  void startDorazad(const DtRtiConnectionInfoDataPair& pair, const DtRtiConnectionConfigurationInfo& config,
                    bool fromRemote);
  void startHubrelay(const DtRtiConnectionInfoDataPair& pair, const DtRtiConnectionConfigurationInfo& config,
                     bool fromRemote);
  void provideFederateInfo(const DtRtiConnectionInfo& conn, const QORRti::DtString& name, unsigned handle,
                           const DtAssistantFederateInfo** info);
  void provideFederationInfo(const DtRtiConnectionInfo& conn, const QORRti::DtString& name,
                             const DtAssistantFederationInfo** info);

 signals:
  void federationAdded(const DtRtiConnectionInfo& conn, const QORRti::DtString& name);
  void federationUpdated(const DtRtiConnectionInfo& conn, const QORRti::DtString& name);
  void federationRemoved(const DtRtiConnectionInfo& conn, const QORRti::DtString& name);
  void federateAdded(const DtRtiConnectionInfo& conn, const QORRti::DtString& name, unsigned handle);
  void federateUpdated(const DtRtiConnectionInfo& conn, const QORRti::DtString& name, unsigned handle);
  void federateRemoved(const DtRtiConnectionInfo& conn, const QORRti::DtString& name, unsigned handle);
  void dorazadHasNoFederations(const DtRtiConnectionInfo& conn);
  void federateLocReceived(const DtRtiConnectionInfo& conn, const QORRti::DtString& name, unsigned handle,
                           const DtAssistantInfo& assistant, unsigned compId);
  // A dorazad was started on this host for the connection: its connection query is answered with it.
  void dorazadStarted(const DtRtiConnectionInfoDataPair& conn, const DtRtiConnectionConfigurationInfo& config);

 private:
  // The local component the server is reading from and the connection it uses; false when either is unknown.
  bool localSender(DtAssistantComponentInfo const*& comp, DtRtiConnectionInfo& conn) const;
  FederationMap* knownMap(DtRtiConnectionInfo const& conn);
  void clearFederations(DtRtiConnectionInfo const& conn);
  // Clears a connection's federations, announcing each.
  void removeAllFederations(DtRtiConnectionInfo const& conn);
  DtRtiConnectionInfoDataPair pairOf(DtRtiConnectionInfo const& conn) const;
  unsigned int heartbeatMs() const { return static_cast<unsigned int>(myHeartbeatInterval) * 1000u; }
  unsigned int requestedMs() const;
  DtRtiConnectionInfo joinedFederateConnection(DtRtiConnectionInfo const& lrcConn) const;
  void checkFederateTicks();
  void start(DtRtiConnectionInfoDataPair const& pair, DtRtiConnectionConfigurationInfo const& config, bool fromRemote,
             bool dorazad);

  static void onObserve(DtAssistantMsg const& msg, void* self);
  static void onExecObserveRsp(DtAssistantMsg const& msg, void* self);
  static void onFederationState(DtAssistantMsg const& msg, void* self);
  static void onFederateState(DtAssistantMsg const& msg, void* self);
  static void onTimeState(DtAssistantMsg const& msg, void* self);
  static void onSyncPt(DtAssistantMsg const& msg, void* self);
  static void onFederateReq(DtAssistantMsg const& msg, void* self);
  static void onFederateResp(DtAssistantMsg const& msg, void* self);
  static void onSignalTicked(DtAssistantMsg const& msg, void* self);
  static void onCommand(DtAssistantMsg const& msg, void* self);
  static void onRemotePopup(DtAssistantMsg const& msg, void* self);
  static void forwardDorazadNotifyMsg(DtAssistantMsg const& msg, void* self);
  static void forwardDorazadPopupMsg(DtAssistantMsg const& msg, void* self);
  static void forwardDorazadLogMsg(DtAssistantMsg const& msg, void* self);
  static void forwardLogRequestMsg(DtAssistantMsg const& msg, void* self);
  static void forwardDorazadExitMsg(DtAssistantMsg const& msg, void* self);
  static void processFederateDeleteMsg(DtAssistantMsg const& msg, void* self);
  static void processFederationDeleteMsg(DtAssistantMsg const& msg, void* self);
  static void processExecStateMsgForConnection(DtAssistantMsg const& msg, void* self);
  void callbacks(bool add);
  void kill(DtAssistantCommandMsg const& msg, int requester);

  std::shared_ptr<DtAssistantComponentMgr> myComponentMgr;
  // The user's RID configurations: where one of a name lies, and where a connection's RID text is saved before a
  // launch that names it.
  std::shared_ptr<DtAssistantRidConfigInfoMgr> myRidConfigInfoMgr;
  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnectionInfoMgr;
  std::shared_ptr<DtAssistantForwarderCompInfoMgr> myForwarderCompInfoMgr;
  KnownFederations myKnownFederations;
  std::map<DtRtiConnectionInfo, int> myLocalDorazadConns;
  std::set<DtRtiConnectionInfo> myForwarderStartsSentToRemote;
  std::set<DtRtiConnectionInfo> myDorazadStartsSentToRemote;
  std::set<DtRtiConnectionInfo> myForwardersStartedByRemoteRequest;
  std::set<DtRtiConnectionInfo> myDorazadsStartedByRemoteRequest;
  std::map<DtRtiConnectionInfo, Observers> myRemotelyViewedConnections;
  std::set<DtRtiConnectionInfo> myConnsAwaitingRemoteUpdate;
  DtRtiConnectionInfo myViewedConnection;
  DtRtiConnectionInfo myToBeViewedConnection;
  // The peer forwarder's connection through which the viewed connection's dorazad is observed; invalid otherwise.
  DtRtiConnectionInfo myViewedThroughPeer;
  std::unique_ptr<QORRti::DtClock> myClock;
  // The files of the starts still watched, removed when their watch ends or this manager goes.
  int myHeartbeatInterval;
  float myWarningTickInterval = -1;
  double myLastTickCheckTime = -1.0;
  std::map<int, bool> myLocalFederateTicked;
  std::map<DtRtiConnectionInfo, std::set<FederateKey>> myPendingFederateLocRequests;
  Pending myPendingSingleUpdates;
  std::map<int, DtAssistantFederateInfo> myLocalFederatesByCompId;
  // The federation handle each local LRC joined with.
  std::map<int, unsigned int> myLocalFederationHandles;
  std::map<std::pair<DtRtiConnectionInfo, FederateKey>, DtAssistantFederateInfo>
      myLocalJoinedFederatesByConnFederationNameMap;
};

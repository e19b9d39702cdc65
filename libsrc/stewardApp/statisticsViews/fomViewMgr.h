/*
 * Routes FOM statistics between local LRCs, other assistants and the open windows. Reports come in
 * over two paths: the server handlers take them from this assistant's own LRCs, the peer handlers
 * from other assistants. Both paths lead to the dialog handlers, which find a window by assistant
 * and component id. The server path also carries the messages to pass on, matched against maps of
 * which reports have arrived and who is waiting for them. A federate has to be located before its
 * component key is known, so windows are indexed by federate as well as by component.
 */
#pragma once

// The manager of the FOM statistics windows. As viewer it opens a window per federate, has the federate's LRC
// located, asks the hosting assistant (this one or another) to observe its FOM and feeds the window the class
// trees, names and state that arrive. As provider it keeps the last trees, names and state of each LRC of this
// assistant, answers other assistants' initial-state requests from them (or once they arrive) and forwards the
// LRC's later changes.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantFomReportParts.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/assistant/assistantNetStatsTypes.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "assistantMgr.h"
#include "fomTreeData.h"

// Forward declarations are enough here because these types appear only as pointers, references or
// a unique_ptr argument. DtFomTreeData is included instead, since the tree maps below hold it by
// value.
class DtAssistantComponentInfo;
class DtAssistantFederateInfo;
class DtAssistantForwarderInfo;
class DtAssistantNetStatsObservationMgr;
class DtAssistantNetStatsObserveReqMsg;
class DtAssistantNetStatsObserveRspMsg;
class DtAssistantNetStatsFomTreeUpdateMsg;
class DtAssistantNetStatsFomUpdateMsg;
class DtAssistantNetStatsAttrParamStringUpdateMsg;
class DtAssistantNetStatsFomAttrParamUpdateMsg;
class DtAssistantNetStatsInitStateRequestMsg;
class DtFomStatisticsDialog;

// Component ids are paired with their assistant because an id alone does not say whose LRC it is:
// id 5 at two assistants gives two keys. Both key types serve in ordered containers, so
// DtAssistantInfo, DtRtiConnectionInfo and DtString need a consistent ordering. Pairs compare
// their first part first, which keeps all components of one assistant next to each other in a map.
class DtAssistantFomViewMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  using ComponentKey = std::pair<DtAssistantInfo, unsigned int>;
  using FederateKey = std::pair<DtRtiConnectionInfo, std::pair<QORRti::DtString, unsigned int>>;
  using Received = std::map<ComponentKey, bool>;
  using Waiters = std::map<ComponentKey, std::set<DtAssistantInfo>>;

  DtAssistantFomViewMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                        DtAssistantSignalRouter& router, QORRti::DtFilename const& directory);
  // Must be defined where DtAssistantNetStatsObservationMgr is a complete type, because destroying
  // the unique_ptr member deletes it. An inline or defaulted destructor in this header would not
  // compile for users that see only the forward declaration.
  ~DtAssistantFomViewMgr() override;

  void startShutdown() override {}

  virtual void processPeerNetStatsObserveReqMsg(DtAssistantNetStatsObserveReqMsg const& msg);
  virtual void processPeerNetStatsObserveRspMsg(DtAssistantNetStatsObserveRspMsg const& msg);
  virtual void processServerNetStatsFomTreeUpdateMsg(DtAssistantNetStatsFomTreeUpdateMsg const& msg);
  virtual void processServerNetStatsFomUpdateMsg(DtAssistantNetStatsFomUpdateMsg const&) {}
  virtual void processServerNetStatsAttrParamStringUpdateMsg(DtAssistantNetStatsAttrParamStringUpdateMsg const& msg);
  virtual void processServerNetStatsFomAttrParamUpdateMsg(DtAssistantNetStatsFomAttrParamUpdateMsg const& msg);
  virtual void processPeerNetStatsFomAttrParamUpdateMsg(DtAssistantNetStatsFomAttrParamUpdateMsg const& msg);
  virtual void processPeerNetStatsFomTreeUpdateMsg(DtAssistantNetStatsFomTreeUpdateMsg const& msg);
  virtual void processPeerNetStatsAttrParamStringUpdateMsg(DtAssistantNetStatsAttrParamStringUpdateMsg const& msg);
  virtual void processPeerNetStatsInitStateRequestMsg(DtAssistantNetStatsInitStateRequestMsg const& msg);
  // A report too large for one message arrives in parts: put together, it is handled as the message of its kind.
  virtual void processServerNetStatsFomPartMsg(DtAssistantNetStatsFomPartMsg const& msg);
  virtual void processPeerNetStatsFomPartMsg(DtAssistantNetStatsFomPartMsg const& msg);

  // Differs from the slot of the same name only by the trailing observe flag. Neither has default
  // arguments, so leaving the flag out silently selects the slot, and a pointer-based connect has
  // to name the overload it wants.
  void sendFomObservationRequest(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation,
                                 unsigned int handle, const DtAssistantInfo& assistant, unsigned int compId,
                                 bool observe);
  void sendFomInitStateRequest(DtAssistantInfo const& assistant, unsigned int compId);
  void handleNetStatsFomAttrParamUpdateMsg(DtAssistantNetStatsFomAttrParamUpdateMsg const& msg, bool fromServer,
                                           DtAssistantInfo const& assistant);
  void handleFomTreeDataForFomStatDlg(DtFomTreeData const& objects, DtFomTreeData const& interactions,
                                      ComponentKey const& key);
  void handleAttributeNamesForFomStatDlg(DtFomTreeData const& record, ComponentKey const& key);
  void handleParameterNamesForFomStatDlg(DtFomTreeData const& record, ComponentKey const& key);
  void handleStateUpdateForFomStateDlg(DtAssistantHandleType type, DtFomTreeData const& record,
                                       ComponentKey const& key);
  void cleanLocalMaps(DtAssistantInfo const& assistant, unsigned int compId);
  void cleanRemoteMaps(unsigned int) {}

  // What tests and the other views read.
  DtFomStatisticsDialog* dialogFor(DtRtiConnectionInfo const& conn, QORRti::DtString const& federation,
                                   unsigned int handle) const;
  DtFomStatisticsDialog* dialogFor(ComponentKey const& key) const;
  // Dereferences the unique_ptr unchecked, so the manager must exist before this is called. The
  // const does not carry over to the result: callers can change the observation manager through
  // it.
  DtAssistantNetStatsObservationMgr& getObservationMgr() const { return *observationMgr; }
  DtAssistantInfo const& getOwnAssistant() const { return ownAssistant; }
  // Returns the live set, not a copy. Don't iterate over it while handling something that may
  // remove entries.
  std::set<ComponentKey> const& getObservedComponents() const { return observedComponents; }
  // A missing key and a key mapped to false are different states. Look entries up with find, as
  // at() throws for a missing key.
  std::map<ComponentKey, bool> const& getAwaitingObserveResponse() const { return awaitingObserveResponse; }
  unsigned int getUpdateInterval() const { return updateInterval; }
  std::size_t numDialogs() const { return dialogsByFederate.size(); }
  DtFomTreeData const* cachedObjects(unsigned int compId) const;
  DtFomTreeData const* cachedInteractions(unsigned int compId) const;
  Received const& getTreeReceived() const { return treeReceived; }
  Received const& getAttrStateReceived() const { return attrStateReceived; }
  Waiters const& getTreeWaiters() const { return treeWaiters; }
  Waiters const& getAttrStateWaiters() const { return attrStateWaiters; }
  // Static, so it judges the assistant from the argument alone and can't consult ownAssistant.
  static bool isLocal(DtAssistantInfo const& assistant);

 signals:
  void requestFederateLoc(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation, unsigned int handle);
  // The answer comes back through info, so the receiver must be connected directly: with a queued
  // connection the emit returns before the slot has run. If no slot is connected the pointer stays
  // as it was, so set it to null before emitting.
  void queryFederateInfo(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation, unsigned handle,
                         const DtAssistantFederateInfo** info);
  void queryForwarderInfo(const DtRtiConnectionInfo& conn, const DtAssistantForwarderInfo** info);
  // Receivers write into the caller's vector, which again needs a direct connection. The vector
  // has to outlive the emit.
  void queryPeerForwarderInfo(const DtRtiConnectionInfo& conn, std::vector<DtAssistantForwarderInfo>* peers);

 public slots:
  void showFomDialog(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation, unsigned int handle);
  void sendFomObservationRequest(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation, unsigned handle,
                                 const DtAssistantInfo& assistant, unsigned compId);
  void processFederateRemoval(const DtAssistantComponentInfo*) {}
  void processFederateRemoval(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned) {}
  void lrcNetStatsUpdateIntervalUpdated(unsigned int interval);
  void processLocalRtiComponentConnected(const DtAssistantComponentInfo* component);
  void processLocalRtiComponentDisconnected(const DtAssistantComponentInfo* component);
  void federateIdentifierUpdated(unsigned int id);
  void handleObsRspFomStatDlgUpdate(const DtAssistantInfo&, int, bool) {}
  // compId is signed here but unsigned in ComponentKey. A negative id would turn into a huge one
  // when converted, -1 into 4294967295 with 32-bit ints, and match no ordinary component.
  void handleNetStatsInitStateReq(const DtAssistantInfo& requester, int compId);
  void clearInitMaps(const DtAssistantInfo& assistant, int compId);
  void fomStatDlgClosing(const DtAssistantInfo& assistant, int compId, const QORRti::DtString& federation, int handle,
                         const DtRtiConnectionInfo& conn);

 private:
  // A report: the messages of its kind that carry it (one, or those its parts hold), and the messages that passing
  // it on sends (the one, or the parts).
  using Frames = std::vector<DtAssistantMsg const*>;

  void registerCallbacks(bool add);
  void sendCached(int kind, DtAssistantInfo const& requester, unsigned int compId);
  // The map is passed in, so the same code serves each kind of report. It takes the wire messages,
  // not the unpacked ones: a report that came in three parts goes out as those parts.
  void forwardToWaiters(Waiters& waiters, ComponentKey const& key, Frames const& wire);
  // The server variants get a bare component id, since the LRC belongs to this assistant, and both
  // lists: frames to read, wire to pass on. The peer variants need the full key and have no wire
  // list.
  void serverTree(int compId, Frames const& frames, Frames const& wire);
  void serverNames(int compId, Frames const& frames, Frames const& wire);
  void serverState(int compId, Frames const& frames, Frames const& wire);
  void peerTree(ComponentKey const& key, Frames const& frames);
  void peerNames(ComponentKey const& key, Frames const& frames);
  void handleState(Frames const& frames, int compId, bool fromServer, DtAssistantInfo const& assistant);
  // The key comes from the caller, and fromServer keeps track of which path the finished report
  // has to follow.
  void assemble(ComponentKey const& key, DtAssistantNetStatsFomPartMsg const& part, bool fromServer);

  QORRti::DtFilename configDirectory;
  // Holds plain pointers, so erasing an entry does not destroy its window. The same window can be
  // listed here and in dialogsByFederate; when it goes away both entries must go, or a later
  // lookup returns a dangling pointer.
  std::map<ComponentKey, DtFomStatisticsDialog*> dialogsByComponent;
  std::map<FederateKey, DtFomStatisticsDialog*> dialogsByFederate;
  // Keyed by federate because the component key is not available until the location is known.
  std::map<FederateKey, bool> pendingLocations;
  // A set, not a counter: inserting the same component twice leaves one entry, and a single erase
  // removes it.
  std::set<ComponentKey> observedComponents;
  std::map<ComponentKey, bool> awaitingObserveResponse;
  unsigned int updateInterval = 4;
  bool transportsEnabled = true;
  bool ordersEnabled = true;
  std::unique_ptr<DtAssistantNetStatsObservationMgr> observationMgr;
  // Entries of a std::map keep their address while others are added, so a pointer to a cached tree
  // stays valid until that entry is erased. Assigning a newer tree changes what the pointer shows.
  std::map<ComponentKey, DtFomTreeData> objectTrees;
  std::map<ComponentKey, DtFomTreeData> interactionTrees;
  Received treeReceived, attrNamesReceived, paramNamesReceived, attrStateReceived, paramStateReceived;
  // Each waiters map has a received map of the same kind above, so one kind can be answered at
  // once while another is still awaited. Waiters are sets: an assistant that asks twice for the
  // same component is listed once.
  Waiters treeWaiters, attrNamesWaiters, paramNamesWaiters, attrStateWaiters, paramStateWaiters;
  // Reports whose parts are arriving, per LRC and report.
  std::map<std::pair<ComponentKey, unsigned int>, DtAssistantFomReportParts::Assembly> myAssemblies;
  DtAssistantInfo ownAssistant;
  unsigned int federateIdentifier = 0;
  // Together with the federation name and handle below, this identifies one federate by the same
  // three values as FederateKey, so the three must change together.
  DtRtiConnectionInfo currentConnection;
  QORRti::DtString currentFederationName;
  unsigned int currentFederateHandle = 0;
};

/*
 * Keeps the open statistics dialogs, the set of observed components and three stores of handle
 * names, and declares the handlers that connect them. Messages come in through separate server and
 * peer handlers, while the dialog handlers take a component key beside the message. Questions to
 * the rest of the application leave as signals. Two maps lead to the dialogs, one by federate and
 * one by assistant and LRC id, so a change to the set of open windows has to keep both in step.
 */
#pragma once

// The manager of the federate statistics windows. As viewer it opens a window per federate, has the federate's
// LRC located, asks the hosting assistant (this one or another) to observe it, feeds the window every update and
// resolves handle names. As owner it serves the observation requests for this assistant's own LRCs, forwards their
// updates to remote observers and keeps the names they report.

#include <QOR/assistant/assistantConnectionInfo.h>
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

// Forward declarations are enough because the header uses these types only through references,
// pointers and a unique_ptr. A source file that looks inside one of them has to include its full
// definition.
class DtAssistantComponentInfo;
class DtAssistantFederateInfo;
class DtAssistantForwarderInfo;
class DtAssistantMsg;
class DtAssistantNetStatsObservationMgr;
class DtAssistantNetStatsObserveReqMsg;
class DtAssistantNetStatsObserveRspMsg;
class DtAssistantNetStatsMsgUpdateMsg;
class DtAssistantNetStatsRtiAmbUpdateMsg;
class DtAssistantNetStatsFedAmbUpdateMsg;
class DtAssistantNetStatsObjectsUpdateMsg;
class DtAssistantNetStatsInteractionsUpdateMsg;
class DtAssistantNetStatsStringUpdateMsg;
class DtAssistantNetStatsStringReqMsg;
class DtFederateStatisticsDialog;

class DtAssistantFederateViewMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  using ComponentKey = std::pair<DtAssistantInfo, unsigned int>;
  using FederateKey = std::pair<DtRtiConnectionInfo, std::pair<QORRti::DtString, unsigned int>>;
  using NameStore = std::map<unsigned int, std::map<unsigned int, QORRti::DtString>>;

  // The server and peer are shared pointers, but the router is a plain reference that is kept as a
  // member, so the router must outlive this manager.
  DtAssistantFederateViewMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                             DtAssistantSignalRouter& router, QORRti::DtFilename const& directory);
  // Must be defined where DtAssistantNetStatsObservationMgr is a complete type, because destroying
  // observationMgr deletes one. Defaulting the destructor here in the header would not compile for
  // users who see only the forward declaration.
  ~DtAssistantFederateViewMgr() override;

  // Deliberately empty: the call by itself changes no window, map or observation held here.
  void startShutdown() override {}

  // The handlers below come in server and peer pairs that take the same message type. The route a
  // message took is therefore told by the handler called and not by its type, so a new update type
  // needs one of each.
  virtual void processNetStatsObserveReqMsg(DtAssistantNetStatsObserveReqMsg const& msg);
  virtual void processNetStatsObserveRspMsg(DtAssistantNetStatsObserveRspMsg const& msg);
  virtual void processServerNetStatsMsgUpdateMsg(DtAssistantNetStatsMsgUpdateMsg const& msg);
  virtual void processServerNetStatsRtiAmbUpdateMsg(DtAssistantNetStatsRtiAmbUpdateMsg const& msg);
  virtual void processServerNetStatsFedAmbUpdateMsg(DtAssistantNetStatsFedAmbUpdateMsg const& msg);
  virtual void processServerNetStatsObjectsUpdateMsg(DtAssistantNetStatsObjectsUpdateMsg const& msg);
  virtual void processServerNetStatsInteractionsUpdateMsg(DtAssistantNetStatsInteractionsUpdateMsg const& msg);
  virtual void processServerNetStatsStringUpdateMsg(DtAssistantNetStatsStringUpdateMsg const& msg);
  virtual void processPeerNetStatsMsgUpdateMsg(DtAssistantNetStatsMsgUpdateMsg const& msg);
  virtual void processPeerNetStatsRtiAmbUpdateMsg(DtAssistantNetStatsRtiAmbUpdateMsg const& msg);
  virtual void processPeerNetStatsFedAmbUpdateMsg(DtAssistantNetStatsFedAmbUpdateMsg const& msg);
  virtual void processPeerNetStatsObjectsUpdateMsg(DtAssistantNetStatsObjectsUpdateMsg const& msg);
  virtual void processPeerNetStatsInteractionsUpdateMsg(DtAssistantNetStatsInteractionsUpdateMsg const& msg);
  virtual void processPeerNetStatsStringUpdateMsg(DtAssistantNetStatsStringUpdateMsg const& msg);
  virtual void processPeerNetStatsStringReqMsg(DtAssistantNetStatsStringReqMsg const& msg);
  // The component is passed as a key beside the message, in the same form that dialogsByComponent
  // uses for its lookups.
  virtual void handleNetStatsMsgUpdateDlgUpdate(ComponentKey const& key, DtAssistantNetStatsMsgUpdateMsg const& msg);
  virtual void handleNetStatsRtiAmbUpdateDlgUpdate(ComponentKey const& key,
                                                   DtAssistantNetStatsRtiAmbUpdateMsg const& msg);
  virtual void handleNetStatsFedAmbUpdateDlgUpdate(ComponentKey const& key,
                                                   DtAssistantNetStatsFedAmbUpdateMsg const& msg);
  virtual void handleNetStatsObjectsUpdateDlgUpdate(ComponentKey const& key,
                                                    DtAssistantNetStatsObjectsUpdateMsg const& msg);
  virtual void handleNetStatsInteractionsUpdateDlgUpdate(ComponentKey const& key,
                                                         DtAssistantNetStatsInteractionsUpdateMsg const& msg);
  // The two lists run in parallel: names[k] belongs to handles[k]. The type is needed as well,
  // because the same number can stand for an object class, an interaction class or an object
  // instance.
  virtual void handleNetStatsStringUpdateDlgUpdate(ComponentKey const& key, DtAssistantHandleType type,
                                                   std::vector<unsigned int> const& handles,
                                                   std::vector<QORRti::DtString> const& names);
  virtual void insertLocalObjectClassNames(int lrcId, std::vector<unsigned int> const& handles,
                                           std::vector<QORRti::DtString> const& names);
  virtual void insertLocalInteractionClassNames(int lrcId, std::vector<unsigned int> const& handles,
                                                std::vector<QORRti::DtString> const& names);
  virtual void insertLocalObjectInstanceNames(int lrcId, std::vector<unsigned int> const& handles,
                                              std::vector<QORRti::DtString> const& names);
  // The three lookups report through the return value whether a name is known; read the output
  // string only after true.
  virtual bool getObjectClassName(int lrcId, unsigned int handle, QORRti::DtString& name) const;
  virtual bool getInteractionClassName(int lrcId, unsigned int handle, QORRti::DtString& name) const;
  virtual bool getObjectInstanceName(int lrcId, unsigned int handle, QORRti::DtString& name) const;
  // Handles come as a set, so one request names a handle at most once, however often the window
  // met it.
  virtual void requestNetStatsStringUpdate(ComponentKey const& key, DtAssistantHandleType type,
                                           std::set<unsigned int> const& handles);
  // Fills two parallel output lists. Pair the names with foundHandles and not with the set that
  // was asked for, which is a separate argument.
  virtual void getHandlesAndNames(DtAssistantHandleType type, int lrcId, std::set<unsigned int> const& handles,
                                  std::vector<unsigned int>& foundHandles, std::vector<QORRti::DtString>& names) const;

  // What tests and the other views read.
  DtFederateStatisticsDialog* dialogFor(DtRtiConnectionInfo const& conn, QORRti::DtString const& federation,
                                        unsigned int handle) const;
  // Dereferences observationMgr, so that pointer must be set. The reference is good only for as
  // long as this manager lives.
  DtAssistantNetStatsObservationMgr& getObservationMgr() const { return *observationMgr; }
  DtAssistantInfo const& getOwnAssistant() const { return ownAssistant; }
  // Returns the live set and not a copy. Copy it before a loop whose body may start or end an
  // observation, since erasing the current element would invalidate the iterator.
  std::set<ComponentKey> const& getObservedComponents() const { return observedComponents; }
  unsigned int getUpdateInterval() const { return updateInterval; }
  // Counts the map keyed by federate, so a window is included whether or not a component key leads
  // to it.
  std::size_t numDialogs() const { return dialogsByFederate.size(); }
  // A hosting assistant that is this one: its own bookkeeping and name store serve it.
  static bool isLocal(DtAssistantInfo const& assistant);

 signals:
  // The query signals return their answer through the pointer argument. The answer is there when
  // emit returns only if the receiver is directly connected; a queued connection would write
  // through the pointer later.
  void queryFederateInfo(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation, unsigned handle,
                         const DtAssistantFederateInfo** info);
  void queryForwarderInfo(const DtRtiConnectionInfo& conn, const DtAssistantForwarderInfo** info);
  void queryPeerForwarderInfo(const DtRtiConnectionInfo& conn, std::vector<DtAssistantForwarderInfo>* peers);
  void queryPeerForwarderConnections(const DtRtiConnectionInfo& conn, std::vector<DtRtiConnectionInfo>* conns);
  // Has no argument for an answer, unlike the queries above. The slot
  // sendFederateObservationRequest takes the same three values together with the assistant and LRC
  // id.
  void requestFederateLoc(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation, unsigned int handle);

 public slots:
  void showFederateStatsDialog(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation,
                               unsigned int handle);
  // Overloaded with the slot below, so a connection made with member function pointers has to name
  // the wanted signature, for example through qOverload.
  void processFederateRemoval(const DtAssistantComponentInfo* component);
  void processFederateRemoval(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation, unsigned handle);
  void sendFederateObservationRequest(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation,
                                      unsigned handle, const DtAssistantInfo& assistant, unsigned lrcId);
  void processLocalRtiComponentConnected(const DtAssistantComponentInfo* component);
  void processLocalRtiComponentDisconnected(const DtAssistantComponentInfo* component);
  void handleObsRspFederateStatDlgUpdate(const DtAssistantInfo& observer, int lrcId, bool observing);
  void federateStatDlgClosing(const DtAssistantInfo& assistant, int lrcId, const QORRti::DtString& federation,
                              int handle, const DtRtiConnectionInfo& conn);
  void federateIdentifierUpdated(unsigned int id);
  void lrcNetStatsUpdateIntervalUpdated(unsigned int seconds);

 private:
  void registerCallbacks(bool add);
  void resolveNames(ComponentKey const& key, DtAssistantHandleType type, std::set<unsigned int> const& handles);
  DtFederateStatisticsDialog* dialogFor(ComponentKey const& key) const;
  // Works on the store it is given, so one implementation can serve all three kinds of name. The
  // same goes for lookUp.
  static void insertNames(NameStore& store, int lrcId, std::vector<unsigned int> const& handles,
                          std::vector<QORRti::DtString> const& names);
  static bool lookUp(NameStore const& store, int lrcId, unsigned int handle, QORRti::DtString& name);

  QORRti::DtFilename configDirectory;
  DtAssistantSignalRouter& signalRouter;
  // Holds raw pointers, like dialogsByFederate. A dialog that is destroyed must leave both maps,
  // or the remaining entry dangles.
  std::map<ComponentKey, DtFederateStatisticsDialog*> dialogsByComponent;
  std::map<FederateKey, DtFederateStatisticsDialog*> dialogsByFederate;
  std::map<FederateKey, bool> pendingLocations;
  std::set<ComponentKey> observedComponents;
  std::unique_ptr<DtAssistantNetStatsObservationMgr> observationMgr;
  // The outer key is the LRC id and the inner key the handle, so a name stored for one LRC is not
  // found under another, even when the handle is the same.
  NameStore objectClassNames;
  NameStore interactionClassNames;
  NameStore objectInstanceNames;
  unsigned int federateIdentifier = 0;
  DtAssistantInfo ownAssistant;
  // In seconds, as the slot lrcNetStatsUpdateIntervalUpdated counts it; 4 holds until another
  // value is set.
  unsigned int updateInterval = 4;
};

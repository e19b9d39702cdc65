/*
 * Declares the manager that merges three streams of news into one registry: peer messages, events
 * of local components from the router, and the passing of time. Peer messages enter through static
 * functions and continue in virtual handlers of the same name, while router events arrive as
 * slots. Methods that find differences put them into a removed and a changed set, so that one
 * report can cover several findings. Queries read the registry or the map of remote assistants,
 * and the signals tell the rest of the application what changed.
 */
#pragma once

// The one registry of RTI connections and RID configurations of the assistant application: their states, the
// chosen pair, the conflict check, the cache file, the heartbeats to the other assistants and the aging of what
// they announced, and the records of links to foreign assistants. GUI thread only, driven by tick().

#include <QOR/assistant/assistantToAssistantConnectionMsg.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFilename.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "assistantComponentInfo.h"
#include "assistantConnectionState.h"
#include "assistantMgr.h"

class DtAssistantInfoMsg;
class DtAssistantLightweightInfoMsg;
class DtAssistantQueryMsg;
class DtAssistantRemovalMsg;
class DtAssistantStartDorazadMsg;
class DtAssistantStartHubrelayMsg;
class DtConnectionCache;

using DtRtiConnectionInfoDataPair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;
using DtAssistantUuid = QORRti::DtNetU128;


// What is known of one remote assistant.
struct DtAssistantState {
  // A new entry counts as alive, and the values here hold until something overwrites them.
  bool alive = true;
  unsigned int lightweightMemoryPeriod = 120;
  unsigned int assistantMemoryPeriod = 10;
  // Starts the opposite way from this assistant's own flag: a remote one is taken to accept
  // commands from the beginning, whereas myAcceptRemoteCommands begins false.
  bool acceptsRemoteCommands = true;
  std::map<int, DtRtiConnectionInfo> listedDorazads;
  std::map<int, DtRtiConnectionInfo> listedForwarders;
};

class DtAssistantConnectionInfoMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  // Orders assistants by the bytes of their uuid, unsigned, the first differing byte deciding.
  struct cmpByBoostUuid {
    // Nothing but the uuid takes part. Two infos with equal uuids but different host names or
    // addresses are one key, and a lookup needs only the uuid filled in.
    bool operator()(DtAssistantInfo const& a, DtAssistantInfo const& b) const;
  };
  using RemoteAssistants = std::map<DtAssistantInfo, DtAssistantState, cmpByBoostUuid>;
  using ConfigPair = std::pair<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData>;
  // The clock of every deadline; tests give their own.
  using TimeSource = std::function<double()>;

  static constexpr double theInterfaceSettleDelay = 10.0;

  // The default for now is an empty function, which the constructor replaces with a reading of its
  // own clock.
  DtAssistantConnectionInfoMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                               DtAssistantSignalRouter& router, QORRti::DtFilename const& hostDirectory,
                               QORRti::DtString const& logFileName, TimeSource now = TimeSource());
  ~DtAssistantConnectionInfoMgr() override;

  // Nothing is left to do here, because the constructor already loads the cache, registers and
  // sends the first query.
  void initialize() override {}
  void tick() override;
  void startShutdown() override;

  virtual bool isCacheFileVersionOld() const;
  // The getters from here on give this assistant's own periods; those of a remote one are in its
  // DtAssistantState.
  virtual unsigned int lightweightMemoryPeriod() const { return myLightweightMemoryPeriod; }
  virtual unsigned int lightweightHeartbeatInterval() const { return myLightweightHeartbeatInterval; }
  virtual unsigned int assistantMemoryPeriod() const { return myAssistantMemoryPeriod; }
  virtual unsigned int assistantHeartbeatInterval() const { return myAssistantHeartbeatInterval; }
  // Integer division: a memory period of 20 gives 10, 15 gives 7, and 0 or 1 gives 0, so a caller
  // that uses it as a pause must be ready for zero.
  virtual unsigned int requestedAssistantHeartbeatInterval() const { return myAssistantMemoryPeriod / 2; }
  virtual bool acceptRemoteCommands() const { return myAcceptRemoteCommands; }
  virtual bool sendForeignQuery() const { return mySendForeignQuery; }
  virtual bool remoteAssistantAcceptsCommands(DtAssistantInfo const& info) const;
  virtual bool hostHasARemoteAssistantThatAcceptsCommands(DtHostNameAddress const& host,
                                                          QORRti::DtInetAddr const& address,
                                                          QORRti::DtInetAddr const& localInterface) const;
  // The result set uses the default comparison of DtAssistantInfo, not cmpByBoostUuid, so do not
  // count on it having the order or the idea of equality of remoteAssistants().
  virtual int getRemoteAssistants(QORRti::DtString const& hostName, std::set<DtAssistantInfo>& found) const;
  virtual int getRemoteAssistants(QORRti::DtInetAddr const& address, std::set<DtAssistantInfo>& found) const;
  virtual DtAssistantInfo const* remoteAssistant(QORRti::DtString const& hostName) const;
  virtual DtAssistantInfo const* remoteAssistant(QORRti::DtInetAddr const& address) const;
  virtual DtAssistantInfo const* remoteAssistant(QORRti::DtNetU128 const& uuid) const;
  virtual QORRti::DtInetAddr const& assistantPublicAddress(QORRti::DtInetAddr const& address) const;
  virtual int localDorazadCompId(DtRtiConnectionInfo const& conn) const;
  virtual int localHubrelayCompId(DtRtiConnectionInfo const& conn) const;
  // Use assistant and compId only after a true result.
  virtual bool getRemoteDorazadLocation(DtRtiConnectionInfo const& conn, DtAssistantInfo& assistant,
                                        int& compId) const;
  virtual bool getDorAzadConnection(DtRtiConnectionInfo const& conn, DtRtiConnectionInfo& dorazadConn) const;
  virtual bool getRemoteHubrelayLocation(DtRtiConnectionInfo const& conn, DtAssistantInfo& assistant,
                                         int& compId) const;
  virtual bool getRemoteDorazadConnInfo(DtAssistantInfo const& assistant, int compId,
                                        DtRtiConnectionInfoDataPair& pair) const;
  virtual bool getRemoteForwarderConnInfo(DtAssistantInfo const& assistant, int compId,
                                          DtRtiConnectionInfoDataPair& pair) const;
  virtual bool getChosenConnection(DtRtiConnectionInfoDataPair& pair) const;
  virtual bool getChosenConfiguration(ConfigPair& pair) const;
  // The pair is both question and answer: put the wanted connection into pair.first before the
  // call. In getChosenConnection the same type is purely a result.
  virtual bool getConnectionInfo(DtRtiConnectionInfoDataPair& pair) const;
  virtual bool getConfigurationForConn(DtRtiConnectionInfo const& conn, ConfigPair& pair) const;
  virtual QORRti::DtString connectionName(DtRtiConnectionInfo const& conn) const;
  virtual bool isStillDefaultChosen() const { return myStillDefaultChosen; }
  // A reference to the live registry. Copy it before a loop that may change connections, as
  // checkForConflictingConns does.
  virtual DtRtiConnectionAndConfiguration const& connectionsAndConfigurations() const { return myRegistry; }
  virtual void addUserDefinedConnections(DtRtiConnectionAndConfiguration const& conns);
  virtual void removeUserDeletedConnections(DtRtiConnectionAndConfiguration const& conns);
  virtual void removeAllLocalDorazadsForwarders();
  virtual void removeAllLocalLightweightConns();
  virtual bool isConnConflicting(DtRtiConnectionInfo const& conn, QORRti::DtString& reason) const;

  virtual void processQueryMsg(DtAssistantQueryMsg const& msg);
  virtual void processInfoMsg(DtAssistantInfoMsg const& msg);
  virtual void processLightweightInfoMsg(DtAssistantLightweightInfoMsg const& msg);
  virtual void processRemovalMsg(DtAssistantRemovalMsg const& msg);
  virtual void processStartDorazadMsg(DtAssistantStartDorazadMsg const& msg);
  virtual void processStartHubrelayMsg(DtAssistantStartHubrelayMsg const& msg);
  virtual void processInterfaceFound();

  virtual void heartbeatAssistant();
  virtual void heartbeatLightweightConnections();
  virtual void pruneStaleLightweightConns();
  virtual void checkForStaleAssistantsExecsFwrdrs();
  // The two sets, here and in the methods below, are collected by the caller and suit
  // reportChanges, which takes them in the same order. Both have the same type, so swapping them
  // compiles and would treat changed connections as removed.
  virtual void pruneStaleAssistantExecsFwrdrs(DtRtiConnectionAndConfiguration& removed,
                                              DtRtiConnectionAndConfiguration& changed);
  virtual void determineHeartbeatIntervals();
  // The iterator suits the entry parameter of the methods below. Adding or erasing other
  // assistants leaves it valid; erasing this one ends it.
  virtual RemoteAssistants::iterator addRemoteAssistant(DtAssistantInfo const& info);
  virtual void unverifyDorazadsForwardersForAssistant(DtAssistantState const& state,
                                                      DtRtiConnectionAndConfiguration& removed,
                                                      DtRtiConnectionAndConfiguration& changed);
  virtual void unverifyListedDorazadsForwardersForAssistant(DtRtiConnectionAndConfiguration const& listed,
                                                            RemoteAssistants::iterator entry,
                                                            DtRtiConnectionAndConfiguration& removed,
                                                            DtRtiConnectionAndConfiguration& changed);
  virtual void addListedDorazadsForwardersForAssistant(DtRtiConnectionAndConfiguration const& listed,
                                                       RemoteAssistants::iterator entry,
                                                       DtRtiConnectionAndConfiguration& removed,
                                                       DtRtiConnectionAndConfiguration& changed);
  virtual void checkForConflictingConns(DtRtiConnectionAndConfiguration& changed);
  // An override has to keep the whole sequence of both signals, the erasing and the saving, or
  // call this version, since replaceSameNameAndOwner and reportChanges depend on it.
  virtual void removeConnections(DtRtiConnectionAndConfiguration const& conns);
  virtual void setInterfaceForPredefinedConns(QORRti::DtInetAddr const& interface);

  void saveConnections();
  RemoteAssistants const& remoteAssistants() const { return myRemoteAssistants; }
  bool isWaitingForInterface() const { return myWaitingForInterface; }
  // Compare deadlines with this and not with another clock, since the source can be replaced and
  // its zero point may differ.
  double now() const { return myNow(); }
  // This assistant as the owner of a local component's dorazad or forwarder.
  DtAssistantInfo thisAssistant(QORRti::DtInetAddr const& address, QORRti::DtInetAddr const& localInterface) const;

  static void processQueryMsg(DtAssistantQueryMsg const& msg, void* self);
  static void processInfoMsg(DtAssistantInfoMsg const& msg, void* self);
  static void processLightweightInfoMsg(DtAssistantLightweightInfoMsg const& msg, void* self);
  static void processRemovalMsg(DtAssistantRemovalMsg const& msg, void* self);
  static void processStartDorazadMsg(DtAssistantStartDorazadMsg const& msg, void* self);
  static void processStartHubrelayMsg(DtAssistantStartHubrelayMsg const& msg, void* self);
  static void processInterfaceFound(void* self);

 signals:
  void heartbeat();
  void prune();
  void connectionsAddedOrUpdated(const DtRtiConnectionAndConfiguration& conns);
  // The registry still holds the connections during this signal, so a slot that needs their stored
  // data must read it now; at connectionsRemoved they are gone.
  void connectionsAboutToBeRemoved(const DtRtiConnectionAndConfiguration& conns);
  void connectionsRemoved(const DtRtiConnectionAndConfiguration& conns);
  void assistantFound(const DtAssistantInfo& info);
  void assistantLost(const DtAssistantInfo& info);
  void dorazadStartupRequested(const DtRtiConnectionInfoDataPair& conn,
                               const DtRtiConnectionConfigurationInfo& config, bool once);
  void hubrelayStartupRequested(const DtRtiConnectionInfoDataPair& conn,
                                const DtRtiConnectionConfigurationInfo& config, bool once);
  void assistantConnectionInformationUpdated(const DtAssistantConnectionStruct& record,
                                             const DtAssistantConnectionStruct& replaced);

 public slots:
  void processLocalRtiComponentConnected(const DtAssistantComponentInfo* compInfo);
  void processLocalRtiComponentNotConnected(const DtAssistantComponentInfo* compInfo);
  void processLocalForwarderHasDorazad(const DtAssistantComponentInfo* compInfo);
  void processLocalForwarderHasNoDorazad(const DtAssistantComponentInfo* compInfo);
  // Not among the slots the constructor gives to the router, like the three that follow; a caller
  // needs this object itself or a Qt connection of its own.
  void processNewChosenConnection(const DtRtiConnectionInfo& conn);
  void processNewChosenConfiguration(const DtRtiConnectionConfigurationInfo& config);
  void processLocalInterfaceConfiguration(const DtRtiConnectionInfoDataPair& config,
                                          const DtRtiConnectionConfigurationInfo& configInfo);
  void processClearChosenConnection();
  void setLightweightMemory(unsigned int newVal);
  // Rewrites the connections file on each call, unlike the other three setters, so it is a poor
  // target for a value that changes in quick steps.
  void setAssistantUpdateInterval(unsigned int newVal);
  void setAcceptRemoteCommands(bool newVal);
  void setSendForeignQuery(bool newVal);
  void provideAssistantInfo(const DtAssistantUuid& assistantUuid, DtAssistantInfo* infoIn);
  void recoverConnection(const DtRtiConnectionInfo& connInfo, DtRtiConnectionInfo& recoveredConn);
  void addAssistantConnection(const DtAssistantConnectionStruct& connection);
  // The result reaches a caller that invokes the slot directly; a queued connection would drop it.
  bool remoteAddAssistantConnection(const DtAssistantConnectionStruct& connection);
  void removeAssistantConnection(const DtAssistantConnectionStruct& connection);
  bool isRemoteAddressAssistantConnection(const QORRti::DtInetAddr& localDeviceAddr,
                                          const QORRti::DtInetAddr& remoteAddr);
  void assistantToAssistantConnectionUpdated(const DtAssistantConnectionStruct& record,
                                             DtAssistantConnectionState state);

 private:
  // Adds the connection to the set, with the registry's configuration for it and the mapping when there is one.
  void addWithMappedConfig(DtRtiConnectionAndConfiguration& set, DtRtiConnectionInfoDataPair const& pair) const;
  // A named connection that replaces an inactive stored one of the same name and owner takes its marks.
  void replaceSameNameAndOwner(DtRtiConnectionInfoDataPair& pair);
  // Changed is not const because connections whose conflict state flips are added to it. With
  // changes but no removals, this writes nothing to the cache file.
  void reportChanges(DtRtiConnectionAndConfiguration const& removed, DtRtiConnectionAndConfiguration& changed);
  // One body for two message types, so both must offer whatever calls it makes. It is only
  // declared here, and a source file can instantiate it just where the definition is visible.
  template <class Msg>
  void processStartMsg(Msg const& msg, bool forwarder);
  void registerPeerCallbacks(bool add);

  // The cache class is only forward declared in this header, which shared_ptr allows; its full
  // definition is needed where the object is created.
  std::shared_ptr<DtConnectionCache> myCache;
  bool myAcceptRemoteCommands = false;
  bool mySendForeignQuery = false;
  QORRti::DtClock myClock;
  // The built-in source captures this and reads myClock, so a copy of it must not be called after
  // the manager is gone.
  TimeSource myNow;
  // Like the three below, an absolute time on the scale of myNow and not a remaining delay. The
  // constructor replaces these zeros.
  double myNextAssistantHeartbeat = 0;
  double myNextLightweightHeartbeat = 0;
  double myNextStaleAssistantCheck = 0;
  double myNextLightweightPrune = 0;
  // No slot sets the two heartbeat intervals directly, in contrast to the memory periods below.
  unsigned int myAssistantHeartbeatInterval = 600;
  unsigned int myLightweightHeartbeatInterval = 600;
  // Both memory periods start at zero, unlike the 10 and 120 assumed for a remote assistant, and
  // take their values from the setter slots.
  unsigned int myAssistantMemoryPeriod = 0;
  unsigned int myLightweightMemoryPeriod = 0;
  DtRtiConnectionAndConfiguration myRemovalAnnouncements;
  RemoteAssistants myRemoteAssistants;
  // Take connections out through removeConnections and not directly, or listeners and the cache
  // file keep what the registry has lost.
  DtRtiConnectionAndConfiguration myRegistry;
  // The constructor overwrites this and the next flag: this one is true when no cache file was
  // read, the next when the default UDP interface is still the any address.
  bool myStillDefaultChosen = true;
  bool myWaitingForInterface = true;
  bool myInterfaceCallbackRegistered = false;
  QORRti::DtInetAddr myFoundInterface;
  double myInterfaceSettleDeadline = 0;
  // Kept only to be quoted in the message that saveConnections logs when storing or writing fails.
  QORRti::DtString myLogFileName;
};

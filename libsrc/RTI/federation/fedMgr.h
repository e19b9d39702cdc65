#pragma once

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>
#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/VariableLengthData.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "callbackClients.h"
#include "connectionClients.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "testManager.h"

#if defined(QOR_LRC_13)
#include <RTItime.hh>
#endif

class DtConnectionMgr;
class DtStewardClient;
class DtLatencyReportMsg;
class DtTestMgrStatusMsg;
class DtLogicalTimeFactory;
class DtObjectMgr;
class DtInteractionMgr;
class DtTimeMgr;
class DtFomClassMgr;
class DtDataDistMgr;
class DtMomMgr;
class DtFederateHandleSet;
class DtRIDParameters;
class DtAmbassadorFace;
class DtStewardLrcClient;
class DtParsedFomCache;
class DtRtiMsg;
class DtAssistantMsg;
class DtRtiAmbObserverList;
class DtRtiSaveFile;
class DtFedAmbCatch;
// The save and restore kinds a federate takes in from the dorazad, with their message classes and handlers: the
// base manager warns of each, the dorazad's manager handles them (and the two status kinds besides). A save
// response answers a request of this federate's own and is not among them.
#define DT_SAVE_RESTORE_KINDS(X)                                            \
  X(DtSaveInitiateMsgKind, DtSaveInitiateMsg, processSaveInitiate)          \
  X(DtSaveFinishedMsgKind, DtSaveFinishedMsg, processSaveFinished)          \
  X(DtRestoreReplyMsgKind, DtRestoreReplyMsg, processRestoreReply)          \
  X(DtRestoreMsgKind, DtRestoreMsg, processRestore)                         \
  X(DtRestoreInitiateMsgKind, DtRestoreInitiateMsg, processRestoreInitiate) \
  X(DtRestoreEndMsgKind, DtRestoreEndMsg, processRestoreEnd)

class DtFedAmbPrinter;
class DtCallbackQueue;
class DtSaveInitiateMsg;
class DtSaveResponseMsg;
class DtSaveFinishedMsg;
class DtRestoreReplyMsg;
class DtRestoreInitiateMsg;
class DtRestoreEndMsg;
class DtRestoreMsg;
namespace QORRti {
class DtFomSorter;
}  // namespace QORRti

namespace QOR_API_NAMESPACE {
class LogicalTime;
class RTIambassador;
class FederateAmbassador;
}  // namespace QOR_API_NAMESPACE

// The federate manager as the connection layer, the managers and the ambassador see it: federation services, the
// joined state, the sub-managers and the tick cycle. The federate managers (with and without the dorazad) derive
// from this; each raises the standard exceptions of a service that depend on the federation's state.
class DtFederateMgr : public DtConnectionOwner, public DtCallbackOwner, public DtManagerHost {
 public:
  using Creator = DtFederateMgr* (*)(DtRIDParameters*, DtAmbassadorFace*, DtConnectionMgr*,
                                     std::shared_ptr<DtStewardLrcClient>);

  DtFederateMgr(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                std::shared_ptr<DtStewardLrcClient> client);
  DtFederateMgr(DtFederateMgr const&) = delete;
  DtFederateMgr& operator=(DtFederateMgr const&) = delete;
  virtual ~DtFederateMgr();

  // The user creator (a plug-in's) wins over the internal one (with or without the dorazad); null when
  // neither is installed or the creator fails.
  static DtFederateMgr* create(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                               std::shared_ptr<DtStewardLrcClient> client) {
    Creator creator = userCreator() ? userCreator() : internalCreator();
    DtFederateMgr* made = creator ? creator(params, implementor, connectMgr, std::move(client)) : nullptr;
    if (made) made->init();
    return made;
  }
  // create itself is never taken as a creator, so that it cannot call itself.
  static void setCreatorFunction(Creator creator) {
    if (creator != &DtFederateMgr::create) userCreator() = creator;
  }
  static void setInternalCreatorFunction(Creator creator) {
    if (creator != &DtFederateMgr::create) internalCreator() = creator;
  }

  // Reads the RID settings the manager keeps (notify level, resign directive, callback wrappers, heartbeat).
  virtual void init();

  // Ticks begun since creation.
  unsigned long tickCount() const override;
  bool isTicking() const override;
  // The latency test manager, or null.
  DtTestManager* testMgr() const override;
  // Latency-test results and status for the federation executive, sent over the internal transport.
  void reportLatencyTestResults(DtLatencyReportMsg const& message) override;
  void reportLatencyTestStatus(DtTestMgrStatusMsg const& message) override;

  // Records the ambassador and hands the federate's ambassador to the connection manager.
  virtual void setTopLevelAmbassador(QORApi::RTIambassador* ambassador, QORApi::FederateAmbassador* federateAmbassador);

  // Federation services, with narrowed names.
  virtual void createFederationExecution(char const* name, char const* timeName,
                                         std::vector<QORRti::DtString> const& modules, char const* mimModule) = 0;
  virtual void destroyFederationExecution(char const* name) = 0;
  virtual void listFederationExecutions() = 0;
  virtual QORApi::FederateHandle joinFederationExecution(char const* federateName, char const* federateType,
                                                         char const* federationName,
                                                         std::vector<QORRti::DtString> const& modules) = 0;
  void resignFederationExecution(QORApi::ResignAction action) override;
#if defined(QOR_LRC_1516)
  // The 1516-2000 forms over the services above: one FDD file is the federation's object model, and the
  // federate ambassador comes with the join (that API has no connect service). The join is unnamed: the
  // federation executive names the federate.
  virtual void setTopLevelAmbassador(QORApi::RTIambassador* ambassador);
  virtual void createFederationExecution(char const* name, char const* timeName, char const* fddFile);
#endif
#if defined(QOR_LRC_13)
  // Records the HLA 1.3 ambassador and nothing more: the federate ambassador comes with the join.
  virtual void setTopLevelAmbassador(RTI::RTIambassador* ambassador);
#endif
#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
  // The join of the APIs without a connect service: the federate ambassador reaches the connection manager in
  // postJoinInit, and the RID's join modules (RTI-addJoinFomModule) are the join's.
  virtual QORApi::FederateHandle joinFederationExecution(char const* federateType, char const* federationName,
                                                         QORApi::FederateAmbassador* ambassador);
#endif
  // Waits for the answer to this federate's resign message, or to a name reservation the object manager
  // sent; nothing to wait for without a federation executive.
  virtual void waitForResignResponse(bool) {}
  virtual void waitForReserveNameResponse(bool) {}
  // Reserves the name of an object registered with it when RTI_automaticNameReserveEnabled asks for it.
  virtual bool automaticReserveObjectName(char const* name);
  virtual void registerFederationSynchronizationPoint(char const* label, QORApi::VariableLengthData const& tag) = 0;
  virtual void registerFederationSynchronizationPoint(char const* label, QORApi::VariableLengthData const& tag,
                                                      DtFederateHandleSet const& federates) = 0;
  void synchronizationPointAchieved(char const* label, bool success) override = 0;
  // A null time asks for an untimed save.
  virtual void requestFederationSave(char const* label, QORApi::LogicalTime const* time) = 0;
  virtual void queryFederationSaveStatus() = 0;
  virtual void queryFederationRestoreStatus() = 0;
  virtual void abortFederationSave() = 0;
  virtual void abortFederationRestore() = 0;
  void federateSaveBegun() override = 0;
  void federateSaveComplete() override = 0;
  void federateSaveNotComplete() override = 0;
  virtual void requestFederationRestore(char const* label) = 0;
  void federateRestoreComplete() override = 0;
  void federateRestoreNotComplete() override = 0;
  // Throws RestoreInProgress or SaveInProgress while one is under way.
  virtual void testSaveProgress() = 0;
  QORApi::ResignAction getAutomaticResignDirective() override;
  virtual void setAutomaticResignDirective(QORApi::ResignAction action);
  virtual unsigned long getFederateHandleFromName(QORRti::DtString const& name);
  QORRti::DtString getFederateNameFromHandle(unsigned long federate) override;
  // Order and transportation codes and names; unknown ones raise the standard's Invalid... exceptions.
  virtual unsigned long getOrderHandle(QORRti::DtString const& name);
  // The names come as a new array of exactly the name's length plus its NUL, owned by the caller.
  virtual std::unique_ptr<char[]> getOrderName(unsigned long code);
  virtual unsigned long getTransportationHandle(QORRti::DtString const& name);
  virtual std::unique_ptr<char[]> getTransportationName(unsigned long code);

  // State.
  bool isJoined() const override;
  // The federate's number within the federation execution.
  unsigned long federateHandle() const override;
  unsigned long fedExHandle() const override;
  // Inline: every tick's check of the implementor asks it (issue 110).
  virtual bool forcedToResign() const { return myForcedToResign && !myRemovalNoticePending.load(); }
  // What the RTI said when it resigned this federate: who removed it and why, and what it did not deliver.
  std::string const& forcedResignation() const override { return myForcedResignation; }
  // Model 2 hears of its removal on the receive thread: the notice waits, captured, for the federate's next evoke,
  // and the federate counts as removed from its delivery on. True once, when such a notice was waiting.
  bool takeRemovalNotice() override { return myRemovalNoticePending.exchange(false); }
  // Whether the federate of that handle is in the federation, as far as the MOM knows: this federate, or one in the
  // MOM manager's federate list; without a MOM manager every handle counts as joined.
  bool isJoinedFederate(unsigned long handle) const override;
  bool saveInitiated() const override;
  bool saveBegun() const override;
  virtual bool restoreInitiated() const;
  bool restoreBegun() const override;

  // ---- save and restore state, kept by the manager that runs saves (the dorazad's) ----
  virtual bool restoreRequested() const { return myRestoreRequested; }
  QORRti::DtString const& saveLabel() const override { return mySaveLabel; }
  void setSaveLabel(QORRti::DtString const& label) override { mySaveLabel = label; }
  QORRti::DtString const& lastSaveLabel() const override { return myLastSaveLabel; }
  virtual void setLastSaveLabel(QORRti::DtString const& label) { myLastSaveLabel = label; }
  virtual QORRti::DtString const& restoreLabel() const { return myRestoreLabel; }
  virtual QORRti::DtString const& lastRestoreLabel() const { return myLastRestoreLabel; }
  // Called when a save is to take effect; nothing to do without a federation executive.
  void initiateSave() override {}
  void initiateTimedSave(QORApi::LogicalTime const&) override {}
  // This manager's own packet of the federate's save file.
  virtual bool save(DtRtiSaveFile&) { return true; }
  virtual bool restore(DtRtiSaveFile&) { return true; }
  // "<dir>/<label>-<federation>-<type>-<handle>.sav"; the flag has no effect. Label, federation and type are
  // escaped so that the name stays inside the save directory whatever another federate chose as label.
  virtual QORRti::DtString& getSaveFileName(char const* label, unsigned long handle, QORRti::DtString& out, bool flag);
  virtual QORRti::DtString& getRestoreFileName(char const* label, unsigned long handle, QORRti::DtString& out);
  // The text as one component of a file name: '/', '\\' and '%' become "%2F", "%5C" and "%25".
  static QORRti::DtString fileNameComponent(char const* text);
  // The refusal of a create with an empty federation name, by either manager.
  static constexpr char const* theEmptyFederationNameText =
      "QOR RTI: a federation needs a name: createFederationExecution was given an empty federation execution name.";

  // Sub-managers, owned here; never null while joined except the FOM and DDM managers.
  DtObjectMgr* objMgr() const override;
  DtInteractionMgr* interMgr() const override;
  DtTimeMgr* timeMgr() const override;
  DtFomClassMgr* fom() const override;
  DtDataDistMgr* ddmMgr() const override;
  DtMessageClock* messageClock() const override;
  DtInteractionGate const* interactionGate() const override;
  DtTimeOrderedObjects* timeOrderedObjects() const override;
  bool knownClassOf(std::uint64_t object, std::uint64_t& knownClass) const override;
  bool stillDue(DtCapturedCallback const& callback) override;
  DtObjectLookup knownObject(std::uint64_t object, char const*& name, DtObjectClassInfo*& actualClass) const override;
  std::unique_ptr<DtCallbackCapture> makeCallbackQueue() override;
  void timeCallbackDelivered(DtTimeCallback which) override;
  DtRIDParameters* params() const override { return myParams; }
  DtConnectionMgr* connectMgr() const override;
  // The local assistant client the manager was made with (none allowed).
  DtStewardLrcClient* assistantClient() const override { return myClient.get(); }
  DtLogicalTimeFactory* timeFactory() const override;
  // The MOM manager, null while the federate has none.
  DtMomMgr* momMgr() const override;
  // The ambassador's service observer list, null without implementor.
  DtRtiAmbObserverList* observers() const override;
  // The generation's implementor, null without one (the HLA 1.3 MOM finds its service observers there).
  DtAmbassadorFace* implementor() const override { return myImplementor; }
  // The ambassador the federate calls, null before it is set.
  QORApi::RTIambassador* rtiAmb() const override { return myRtiAmb; }
#if defined(QOR_LRC_13)
  RTI::RTIambassador* rtiAmb13() const override { return myRtiAmb13; }
#endif

  // ---- identity and object model texts the MOM reports; empty (null) before a join ----
  QORRti::DtString const& fedType() const override { return myFedType; }
  QORRti::DtString const& fedName() const override { return myFedName; }
  QORRti::DtString const& fedExName() const override { return myFedExName; }
  // The name of the current FOM document.
  QORRti::DtString const& currentFedFileName() const override;
  QORRti::DtString const& mimName() const override;
  QORRti::DtString const& currentTimeImplName() const override;
  // Designators of the modules this federate gave at join, and of the federation's modules.
  std::vector<std::wstring> const& joinFomModuleNames() const override;
  std::vector<std::wstring> const& fomModuleNames() const override;
  // Contents; null beyond the end, for a join module the federation does not hold, or without a MIM.
  char const* fomModuleData(unsigned index) const override;
  char const* joinFomModuleData(unsigned index) const override;
  char const* mimData() const override;

  // Delivers the oldest callback held back while a service waited for an answer; false when none is held or a
  // wait is still under way. The evoke services call it before each tick.
  bool deliverHeldCallback();
  // Whether callbacks held back while a service waited are still to be delivered: they come before anything read
  // after them, so a batch of reads stops for them.
  bool holdsCallbacks() const override;

  // The tick cycle the evoke services and the receive thread drive.
  virtual void pretick();
  virtual bool tick();
  void posttick() override;
  // Functions run at the end of every post-tick, in the order of their names; a name already present keeps its
  // first registration.
  void addPostTickCallback(QORRti::DtString const& name, PostTickCallback const& callback) override;
  void removePostTickCallback(QORRti::DtString const& name) override;
  virtual void postTickCallbacks();

  // Brackets a resignation the MOM's resign service asks for: callbacks stop being evoked and the service-call
  // lock is given up until resetMomResign (or the resignation) takes both back.
  void setMomResign() override;
  void resetMomResign() override;
  bool momResign() const override { return myMomResign; }
  bool networkTestingEnabled() const { return myNetworkTestingEnabled; }

 protected:
  // For stand-ins that override every service.
  DtFederateMgr();

 private:
  static Creator& userCreator() {
    static Creator creator = nullptr;
    return creator;
  }
  static Creator& internalCreator() {
    static Creator creator = nullptr;
    return creator;
  }

 protected:
  // Records the module files a federation was created or joined with; the dorazad manager resolves the module
  // names its dorazad asks for against them.
  virtual void addFomModuleNameMapping(QORRti::DtString const& federationName, QORRti::DtString const& module);
  virtual void addFomModuleNameMapping(QORRti::DtString const& federationName,
                                       std::vector<QORRti::DtString> const& modules);
  std::map<QORRti::DtString, std::set<QORRti::DtString>> fomModuleNameMap;
  // Reads and checks an object model file named for a federation and keeps it parsed, unless the same unchanged
  // file is parsed already; CouldNotOpenFDD or ErrorReadingFDD.
  virtual void testReadFedFile(QORRti::DtString fileName, QORRti::DtString executionName);

  // Stores the identity of a successful join, connects the federation on the connection manager and tells
  // the assistant; the FOM must be set.
  virtual void postJoinInit(char const* federateType, char const* federationName, char const* federateName);
  // Runs once the join has been confirmed to the dorazad; nothing to do without it.
  virtual void postJoinConfirmInit() {}
  // Tells the local assistant who this LRC is in which federation (empty after a resign), so that `rti list`
  // and the assistant's views name it.
  void reportMembershipToAssistant();
  // Makes the federation's logical-time factory for the implementation name and records the name; false (the
  // factory unchanged) when the name cannot be served. A factory whose times are not the federation's (a
  // 1516-2000 time library's floats in a federation on integers) is no factory of this federation either:
  // timeRefusal() then says why, and the join must fail rather than fall back on an earlier factory.
  bool adoptTimeFactory(QORRti::DtString const& implementationName);
  std::string const& timeRefusal() const { return myTimeRefusal; }
  // The latency test manager of a joined federate, when RTI_enableNetworkTesting is on and there is none yet.
  virtual void createObjectMgr();
  virtual void createTestMgr();
  // The DDM manager of a joined federate, when RTI_dataDistMgmt is on.
  virtual void createDdmMgr();
  // The MOM manager of a joined federate, when RTI_momServiceAvailable is on; its post-join set-up runs once
  // the join is confirmed (postJoinMom).
  virtual void createMomMgr();
  virtual void postJoinMom();
  // Takes the MOM manager down and deletes it.
  void deleteMomMgr();
  // Internal resign action for the standard's value; throws FederateNotExecutionMember when not joined.
  virtual QORRti::DtResignAction testResign(QORApi::ResignAction action);
  virtual void sendResignMsg(char const* federationName, unsigned long federateHandle, QORRti::DtResignAction action);
  virtual void sendAlive();
  // Waits for an answer of the federation executive: until answered() holds, or no progress came for the seconds
  // (with whileBusy, a wait past them goes on while messages keep coming; never beyond ten times them). step()
  // runs between two looks, on this thread with the service-call lock held; true from it counts as progress.
  // No callback reaches the federate during the wait: where the receive thread handles messages (models 2 and
  // 3) this thread only lets go of the lock between looks; otherwise it reads and handles them itself and the
  // callbacks they raise are held back for the next evoke (in model 3, until the callback that waits has
  // returned). True when answered.
  bool waitForAnswer(std::function<bool()> const& answered, double seconds, bool whileBusy,
                     std::function<bool()> const& step = nullptr);
  // Whether a Resign naming this federate's own handle is its forced resignation; without a federation executive
  // nobody forces one, and such a message is the echo of its own or another federate's of the same number.
  virtual bool ownResignForcesResignation() const { return true; }
  // Made at join through the interaction manager's creators.
  virtual DtInteractionMgr* createInteractionMgr();
  // Deletes the interaction manager now, or once the callback it is making has returned.
  void retireInteractionMgr();
  void deleteRetiredInteractionMgrs();
  // The time manager, when RTI_timeMgmt is on and there is none yet.
  virtual void createTimeMgr();
  void deleteTimeMgr();
  static QORRti::DtResignAction convertResignAction(QORApi::ResignAction action);
  static QORApi::ResignAction convertResignAction(QORRti::DtResignAction action);

  // The RID settings applied at init: notify level, resign directive, the catcher and printer in the callback
  // chain, the heartbeat.
  virtual void applyRidParameters();
  // Save and restore messages; without the dorazad nothing answers them, so each is only warned of. The dorazad's
  // manager handles them and registers its own handlers (handlesSaveRestore).
  virtual void processSaveInitiate(DtSaveInitiateMsg const& message);
  virtual void processSaveResponse(DtSaveResponseMsg const& message);
  virtual void processSaveFinished(DtSaveFinishedMsg const& message);
  virtual void processRestoreReply(DtRestoreReplyMsg const& message);
  virtual void processRestore(DtRestoreMsg const& message);
  virtual void processRestoreInitiate(DtRestoreInitiateMsg const& message);
  virtual void processRestoreEnd(DtRestoreEndMsg const& message);
  virtual bool handlesSaveRestore() const { return false; }
  // What a tick does besides ticking the connection manager: the heartbeat. The receive thread runs it too in
  // processing model 3, where the federate need not evoke at all.
  void tickChores();

  DtRIDParameters* myParams = nullptr;
  DtAmbassadorFace* myImplementor = nullptr;
  DtConnectionMgr* myConnectMgr = nullptr;
  std::shared_ptr<DtStewardLrcClient> myClient;
  bool myClientOff = false;
  QORApi::RTIambassador* myRtiAmb = nullptr;
#if defined(QOR_LRC_13)
  RTI::RTIambassador* myRtiAmb13 = nullptr;
#endif
  // The federate ambassador the engine's chain ends in (in the HLA 1.3 build its value bridge).
  QORApi::FederateAmbassador* myTopLevelFedAmb = nullptr;
  std::unique_ptr<QORRti::DtFomSorter> mySorter;
  std::unique_ptr<DtParsedFomCache> myFomCache;
  std::unique_ptr<DtFomClassMgr> myFom;
  // Made at join, dropped at resignation; it refers to the FOM, so it goes first. One retired while a callback
  // of it was under way waits in the list until the callback has returned.
  std::unique_ptr<DtObjectMgr> myObjMgr;
  std::vector<std::unique_ptr<DtObjectMgr>> myRetiredObjMgrs;
  std::unique_ptr<DtLogicalTimeFactory> myTimeFactory;
#if defined(QOR_LRC_13)
  // The federate's own time library, whose class-level makers every time of the engine comes from.
  RTI::FedTimeFactory myFedTimeFactory;
#endif
  // Why the last adoptTimeFactory refused the factory it was given; empty when it did not.
  std::string myTimeRefusal;
  std::unique_ptr<DtInteractionMgr> myInterMgr;
  // Interaction managers of a resignation made inside one of their callbacks, deleted once it has returned.
  std::vector<std::unique_ptr<DtInteractionMgr>> myRetiredInterMgrs;
  // Made at join when RTI_timeMgmt is on, deleted at resignation; one resigned from inside its own callback
  // is retired and deleted at the next tick.
  std::unique_ptr<DtTimeMgr> myTimeMgr;
  std::vector<std::unique_ptr<DtTimeMgr>> myRetiredTimeMgrs;
  QORRti::DtString myFedExName, myFedType, myFedName;
  // Read by the receive thread (a latency test's stamp) while a join or resignation sets it.
  std::atomic<unsigned long> myFederateHandle{0};
  unsigned long myFedExHandle = 0;
  bool myResigning = false, myResignSent = false, myForcedToResign = false;
  std::string myForcedResignation;
  std::atomic<bool> myRemovalNoticePending{false};
  // Callbacks received but not delivered that the last resignation dropped.
  std::size_t myDroppedAtResign = 0;
  bool myTicking = false, myHeartbeatEnabled = false;
  unsigned long myTickCount = 0;
  double myLastAliveTime = 0.0;
  QORRti::DtResignAction myAutomaticResignDirective = QORRti::DtNoAction;
  std::map<QORRti::DtString, unsigned long> federateHandleByName;
  std::map<unsigned long, QORRti::DtString> federateNameByHandle;
  // The handlers of the membership (resign, save and restore, network testing) live from postJoinInit to the
  // resignation; the resign directive's stays until the manager is destroyed.
  bool myResignCallbackAdded = false;
  bool myDirectiveCallbackAdded = false;
  bool mySaveRestoreWarningsAdded = false;
  // The assistant's requests are registered once, at the first join, and taken back at destruction: the client
  // outlives this manager.
  bool myAssistantCallbacksAdded = false;
  // The ticked message's interval in seconds, negative while the assistant has not asked for it; set by the
  // assistant link's handler, read by the tick (the receive thread's in processing model 3).
  std::atomic<double> mySignalTickInterval{-1.0};
  std::atomic<double> myLastTickedTime{-1.0};
  bool myMomResign = false, savedEvokingCallbacks = false, myMomResignUnlocked = false;
  bool myNetworkTestingEnabled = false;
  // Made at the first join when network testing is configured; it outlives resignations.
  std::unique_ptr<DtTestManager> myTestMgr;
  // The same, for testMgr(): the send and receive threads look for it while a join makes it.
  std::atomic<DtTestManager*> myPublishedTestMgr{nullptr};
  // A function taken out while the post-tick functions run is only marked until the outermost run ends, so that
  // the run walks by position and copies no name.
  struct PostTickEntry {
    PostTickCallback callback;
    bool removed = false;
  };
  std::map<QORRti::DtString, PostTickEntry> myPostTickCallbacks;
  int myPostTickDepth = 0;
  bool myPostTickRemovals = false;
  // Owned by the connection manager's chain while registered there; taken back and deleted at destruction.
  DtFedAmbCatch* myCatchWrapper = nullptr;
  DtFedAmbPrinter* myPrinterWrapper = nullptr;
  std::unique_ptr<DtDataDistMgr> myDdmMgr;
  // A DDM manager dropped at a resignation while a retired object manager still waits for its callback: that
  // manager's region sets name this one's realizations, so it goes only once no retired manager is left.
  std::vector<std::unique_ptr<DtDataDistMgr>> myRetiredDdmMgrs;
  // Made at join when the RID asks for the MOM, deleted at resignation.
  std::unique_ptr<DtMomMgr> myMomMgr;
  // Save and restore progress and labels.
  bool mySaveInitiated = false, mySaveBegun = false;
  bool myRestoreRequested = false, myRestoreInitiated = false, myRestoreBegun = false;
  QORRti::DtString mySaveLabel, myLastSaveLabel, myRestoreLabel, myLastRestoreLabel;
  // Front wrapper of the callback chain (owned by the chain), null in model 2; waits under way that hold
  // callbacks back.
  DtCallbackQueue* myHeldCallbacks = nullptr;
  unsigned int myWaitDepth = 0;

 private:
  // deliverHeldCallback's delivery, once something is held: the first one still due, skipping those no longer due.
  bool deliverFirstHeldCallback();
  // tickChores' heartbeat and ticked message, each when it is due.
  void heartbeatChore();
  void tickedMessageChore(double interval);
  void retireObjectMgr();
  void deleteRetiredObjectMgrs();
  void retireDdmMgr();
  void deleteRetiredDdmMgrs();
  static void processResignMsg(DtRtiMsg const& message, void* self);
  static void processResignDirective(DtRtiMsg const& message, void* self);
  static void processEnableDisableNetworkTestingMsg(DtRtiMsg const& message, void* self);
  // The assistant's requests to this federate: resign it, log to a file, send the ticked message, show its RID.
  static void processAssistantResign(DtAssistantMsg const& message, void* self);
  static void processAssistantEnableLogging(DtAssistantMsg const& message, void* self);
  static void processSignalTickInterval(DtAssistantMsg const& message, void* self);
  static void processRidParamRequest(DtAssistantMsg const& message, void* self);
  void addAssistantCallbacks();
  void removeAssistantCallbacks();
  template <class Msg, void (DtFederateMgr::*Handler)(Msg const&)>
  static void saveRestoreTrampoline(DtRtiMsg const& message, void* self);
  // Takes out the handlers that postJoinInit put in for the membership.
  void removeMembershipCallbacks();
  void addSaveRestoreWarnings();
  void removeSaveRestoreWarnings();
  void sendTickedMsg();
};

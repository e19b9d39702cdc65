#pragma once

#include "lrcGeneration.h"

// The federate manager used with the dorazad (RTI_useDorAzad): every federation service becomes a message to
// the dorazad, and the calling thread ticks the connection manager until the answer's handler has stored it
// or a time-out derived from RTI_responseInterval has passed. FOM module files travel through one file
// distributor per federation name.

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fedMgr.h"
#include "rtiMsgKinds.h"

class DtSynchronousFileDistributor;
class DtFileInformation;
class DtCreateResponseMsg;
class DtDestroyResponseMsg;
class DtJoinResponseMsg;
class DtReportFederationsMsg;
class DtFomModuleRequestMsg;
class DtNewFomClassesMsg;
class DtDesignatedFederateMsg;
class DtResignRespMsg;
class DtNameReservedMsg;
class DtSaveInitiateMsg;
class DtSaveResponseMsg;
class DtSaveFinishedMsg;
class DtRestoreReplyMsg;
class DtRestoreInitiateMsg;
class DtRestoreEndMsg;
class DtRestoreMsg;
class DtSaveStatusMsg;
class DtRestoreStatusMsg;
class DtSyncPointMsg;

class DtDorAzadFederateMgr : public DtFederateMgr {
 public:
  static DtFederateMgr* create(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                               std::shared_ptr<DtStewardLrcClient> client);

  DtDorAzadFederateMgr(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                       std::shared_ptr<DtStewardLrcClient> client);
  ~DtDorAzadFederateMgr() override;

  void init() override;
  void applyRidParameters() override;

  void createFederationExecution(char const* name, char const* timeName, std::vector<QORRti::DtString> const& modules,
                                 char const* mimModule) override;
#if defined(QOR_LRC_1516)
  void createFederationExecution(char const* name, char const* timeName, char const* fddFile) override;
#endif
  void destroyFederationExecution(char const* name) override;
  void listFederationExecutions() override;
  QORApi::FederateHandle joinFederationExecution(char const* federateName, char const* federateType,
                                                 char const* federationName,
                                                 std::vector<QORRti::DtString> const& modules) override;
  void resignFederationExecution(QORApi::ResignAction action) override;
  void waitForResignResponse(bool) override;
  void waitForReserveNameResponse(bool) override;

  // Synchronization points (execFedMgrSync.cpp); save and restore (execFedMgrSave.cpp).
  void registerFederationSynchronizationPoint(char const* label, QORApi::VariableLengthData const& tag) override;
  void registerFederationSynchronizationPoint(char const* label, QORApi::VariableLengthData const& tag,
                                              DtFederateHandleSet const& federates) override;
  void synchronizationPointAchieved(char const* label, bool success) override;
  void requestFederationSave(char const* label, QORApi::LogicalTime const* time) override;
  void queryFederationSaveStatus() override;
  void queryFederationRestoreStatus() override;
  void abortFederationSave() override;
  void abortFederationRestore() override;
  void federateSaveBegun() override;
  void federateSaveComplete() override;
  void federateSaveNotComplete() override;
  void requestFederationRestore(char const* label) override;
  void federateRestoreComplete() override;
  void federateRestoreNotComplete() override;
  void testSaveProgress() override;

  // ---- save and restore through the dorazad (execFedMgrSave.cpp) ----
  void initiateSave() override;
  void initiateTimedSave(QORApi::LogicalTime const& time) override;
  bool save(DtRtiSaveFile& file) override;
  bool restore(DtRtiSaveFile& file) override;
  std::set<QORRti::DtString> const& labelsAnnounced() const { return announcedLabels; }
  // Saves the sub-managers' packets after this manager's, in the file's fixed order; false names the step
  // that failed on the warning stream.
  virtual bool saveLRC(DtRtiSaveFile& file);
  virtual void prepareToRestoreLRC();
  // All or nothing: a restore that fails part-way puts the state of before back from a snapshot taken first.
  virtual bool restoreLRC(DtRtiSaveFile& file);
  virtual void prepareToRestore() {}

 protected:
  virtual void processSaveInitiate(DtSaveInitiateMsg const& message);
  virtual void processSaveInitiate(QORRti::DtString const& label);
  virtual void processSaveResponse(DtSaveResponseMsg const& message);
  virtual void processSaveFinished(DtSaveFinishedMsg const& message);
  virtual void processRestoreReply(DtRestoreReplyMsg const& message);
  virtual void processRestoreInitiate(DtRestoreInitiateMsg const& message);
  virtual void processRestoreEnd(DtRestoreEndMsg const& message);
  virtual void processRestore(DtRestoreMsg const& message);
  bool handlesSaveRestore() const override { return true; }
  virtual void processSaveStatusMsg(DtSaveStatusMsg const& message);
  virtual void processRestoreStatusMsg(DtRestoreStatusMsg const& message);
  virtual void requestImmediateSave(char const* label);
  virtual void sendSaveRequestTsoMsg(char const* label, QORApi::LogicalTime const& time);
  virtual void sendSaveRequestMsg(unsigned long requestId, char const* label);
  virtual void sendSaveBegunMsg();
  virtual void sendSaveCompleteMsg(char const* label, bool success);
  virtual void sendRestoreRequestMsg(char const* label);
  virtual void sendRestoreBegunMsg(char const* label, unsigned int flag);
  virtual void sendRestoreCompleteMsg(char const* label, bool success);
  // Both RTI_enableSaveRestoreWhenUsingDorazad and RTI_useDorAzad; otherwise the message is dropped with the
  // warning.
  bool saveRestoreEnabled(char const* warning) const;
  void addSaveRestoreHandlers();
  void removeSaveRestoreHandlers();
  // The restore's component steps in the file's order, without the snapshot.
  virtual bool restoreComponents(DtRtiSaveFile& file);
  // Reads the snapshot taken before a restore back; false (said loudly) when even that fails.
  bool rollBack(QORRti::DtString const& snapshot);
  // A new empty temporary file for the snapshot, or empty when none can be made.
  static QORRti::DtString snapshotFileName();

 private:
  template <class Msg, void (DtDorAzadFederateMgr::*Handler)(Msg const&)>
  static void saveTrampoline(DtRtiMsg const& message, void* self);
  void sendSaveMsg(DtRtiMsg* message);
  // Writes (saving) or reads the components in the file's order up to the first that fails, which is named.
  bool runComponents(DtRtiSaveFile& file, bool saving);
  void beginSave(std::function<void(QORApi::FederateAmbassador&)> const& tell);

  unsigned long saveRequestId = 0;
  // 2 waiting, 1 granted, 0 refused; written by a handler that may run on the receive thread.
  std::atomic<int> saveRequestState{2};
  unsigned long preRestoreHandle = 0;
  // Labels announced to this federate and not yet synchronized; saved and restored with this manager.
  std::set<QORRti::DtString> announcedLabels;
  // Receive-order messages of the restored save, handed back to the connection manager once the federation
  // has restored.
  std::vector<std::unique_ptr<DtRtiMsg>> myRestoredMessages;
  bool mySaveRestoreHandlersAdded = false;
  // The state of before the restore applied now, kept until the federation has restored or not.
  QORRti::DtString mySnapshotFileName;
  // This federate's part of the running save, written whole beside its file and put in place only when the
  // federation saved: a save the federation does not complete leaves no file of this federate.
  QORRti::DtString myUnconfirmedSaveFile;
  // Puts the unconfirmed part in place (the federation saved) or removes it.
  void settleUnconfirmedSave(bool saved);

 public:
  void posttick() override;
  void postJoinInit(char const* federateType, char const* federationName, char const* federateName) override;
  void postJoinConfirmInit() override;

  bool isDesignatedFederate() const { return designatedFederate; }
  void setDesignatedFederate(bool on) { designatedFederate = on; }
  // 0 waiting, 1 reserved, 2 not reserved: the answer of the last name reservation wait.
  int reserveNameAnswer() const { return reserveNameState; }

  // The distributor of a federation name, made on first use.
  DtSynchronousFileDistributor* distributor(QORRti::DtString const& federationName);
  // One CRC per name from the parsed FOMs, 0 (with a warning) for a name never read.
  void getCrcsOfFoms(std::vector<unsigned int>& crcs, std::vector<QORRti::DtString> const& names);
  bool isFomAvailable(QORRti::DtString const& name);
  void populateWithUnknownFoms(std::vector<QORRti::DtString>& out, std::vector<QORRti::DtString> const& names);
  // The full file names recorded for the federation whose base names are the requested ones.
  bool findFedFileNameFromMapping(QORRti::DtString const& federationName,
                                  std::vector<QORRti::DtString> const& requested,
                                  std::vector<QORRti::DtString>& result) const;

 protected:
  void processCreateResponseMsg(DtCreateResponseMsg const& message);
  void processDestroyResponseMsg(DtDestroyResponseMsg const& message);
#if !defined(QOR_LRC_1516)
  void processReportFederationsMsg(DtReportFederationsMsg const& message);
#endif
  void processJoinResponseMsg(DtJoinResponseMsg const& message);
  void processFomModuleFileRequestMsg(DtFomModuleRequestMsg const& message);
  void processNewFomClassesMsg(DtNewFomClassesMsg const& message);
  void processNewFomClasses(DtNewFomClassesMsg const& message);
  void processDesignatedFederateMsg(DtDesignatedFederateMsg const& message);
  void processResignResponseMsg(DtResignRespMsg const& message);
  void processRegisterNameMsg(DtNameReservedMsg const& message);

 private:
  template <class Msg, void (DtDorAzadFederateMgr::*Handler)(Msg const&)>
  static void trampoline(DtRtiMsg const& message, void* self);
  template <class Msg, void (DtDorAzadFederateMgr::*Handler)(Msg const&)>
  void addHandler(DtRtiMsgKind kind);
  template <class Msg, void (DtDorAzadFederateMgr::*Handler)(Msg const&)>
  void removeHandler(DtRtiMsgKind kind);

  void initRidTester();
  void sendCreateMsg(QORRti::DtString const& federation, QORRti::DtString const& timeName,
                     std::vector<unsigned int> const& crcs, unsigned int fomType, QORRti::DtString const& mimFile,
                     std::vector<QORRti::DtString> const& modules, unsigned int mimCrc);
  void waitForCreateResponse(QORRti::DtString const& federationName);
  void waitForJoinResponse(QORRti::DtString const& federationName, std::vector<QORRti::DtString> const& modules);
  [[noreturn]] void handleFailedJoinResponse(bool retried);
  void handleFailedJoin(unsigned long id, unsigned int code);
  void initializeTimeFactory();
  void initializeFOM(QORRti::DtString const& federationName);
  // The pop-up and the internal error of a FOM set-up failure that is neither a FED read nor an open failure.
  [[noreturn]] void failedFomSetup();
  void sendDestroyMsg(QORRti::DtString const& federation);
  void mergeFomModules(std::vector<QORRti::DtString> const& names);
  void testReadFomModules(std::vector<QORRti::DtString> const& modules, QORRti::DtString const& federationName,
                          bool mim);
  // Append each module's file name without its path to the list of module names sent to the dorazad.
  static void appendFomModule(std::vector<QORRti::DtString>& list, QORRti::DtString const& module);
  static void appendFomModules(std::vector<QORRti::DtString>& list, std::vector<QORRti::DtString> const& modules);
  // Sends the module files the dorazad asked for, when it asked; true when it did.
  bool serveModuleRequests(QORRti::DtString const& federationName);
  bool moduleRequestPending(QORRti::DtString const& federationName);
  void removeJoinHandlers();
  void sendJoinMsg(unsigned long sourceId, unsigned short requestId, char const* federateType,
                   char const* federationName, char const* federateName, std::vector<QORRti::DtString> const& modules,
                   unsigned int reserved, std::vector<unsigned int> const& crcs);
  void sendJoinConfirmMsg(unsigned long sourceId, unsigned int code);
  bool distributing() const;
  // Refuses names that no FOM module request could carry (RTIinternalError).
  void checkModuleNamesTravel(QORRti::DtString const& federation, std::vector<QORRti::DtString> const& modules) const;
  bool merging() const;

  std::map<QORRti::DtString, std::unique_ptr<DtSynchronousFileDistributor>> distributors;
  DtSynchronousFileDistributor* joinDistributor = nullptr;
  // Written by handlers that may run on the receive thread while a wait has left the service call.
  std::atomic<int> createState{4};
  std::atomic<int> resignState{2};
  std::atomic<bool> awaitingResign{true};
  std::atomic<int> reserveNameState{0};
  std::atomic<int> destroyState{3};
  std::atomic<bool> myJoinResponseArrived{false};
  QORRti::DtString createErrorText;
  std::unique_ptr<DtJoinResponseMsg> joinResponse;
  // The code of the join confirmation sent after a successful join.
  int joinConfirmCode = 0;
  QORRti::DtString destroyName;
  // The pending create's number and connection, which its answer carries.
  std::atomic<unsigned int> myCreateRequest{0};
  std::atomic<unsigned int> myCreateConnection{0};
  // The pending destroy's number and connection, which its answer must carry.
  std::atomic<unsigned int> myDestroyRequest{0};
  std::atomic<unsigned int> myDestroyConnection{0};
  std::map<QORRti::DtString, bool> moduleRequestsPending;
  std::vector<QORRti::DtString> requestedModules;
  unsigned short joinRequestId = 0;
  bool designatedFederate = false;
  std::map<QORRti::DtString, std::unique_ptr<DtFileInformation>> availableFomFiles;
  std::list<std::unique_ptr<DtNewFomClassesMsg>> pendingNewFomClasses;
  bool fullFedFileDistribution = false;
  QORRti::DtString localHostName;
  bool myJoinHandlersAdded = false;
  // Other federates accepted while this join waits for its own answer: the dorazad's list in that answer may
  // not have them yet (their confirmation still on its way).
  struct EarlierJoiner {
    unsigned long fedEx;
    unsigned long handle;
    QORRti::DtString name;
  };
  std::vector<EarlierJoiner> myEarlierJoiners;
  bool myNewFomClassesHandlerAdded = false;

  // ---- synchronization points (execFedMgrSync.cpp) ----
 protected:
  void processSyncPointMsg(DtSyncPointMsg const& message);

 private:
  static void syncPointHandler(DtRtiMsg const& message, void* self);
  // Registered as the join is confirmed, before a tick can read the announcements the confirmation brings.
  void addSyncPointHandler();
  // Removes the handler and forgets the labels and a pending failure: they belong to the federation left.
  void removeSyncPointHandler();
  void registerSyncPoint(char const* label, QORApi::VariableLengthData const& tag,
                         DtFederateHandleSet const* federates);
  void sendSyncPointMsg(unsigned int kind, unsigned long const& federateId, char const* label,
                        QORApi::VariableLengthData const* tag, DtFederateHandleSet const* federates);
  // The post-tick delivery of a registration refused here because the label is announced already.
  void deliverPendingLabelNotUnique();

  std::unique_ptr<std::wstring> pendingLabelNotUnique;
};

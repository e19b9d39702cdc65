#pragma once

#include <QOR/omtReader/xmlFileReader.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzString.h>
#include <RTI/Enums.h>
#include <RTI/Typedefs.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "execFileTable.h"
#include "federate.h"
#include "rtiMsgs.h"
#include "syncPoint.h"
#include "timeInfo.h"

class DtConnectionMgr;
class DtRIDParameters;
class DtLogicalTimeFactory;
class DtRtiMsg;
class DtJoinMsg;
class DtResignMsg;
class DtFomClassMgr;
class DtFomModuleRequestMsg;
class DtFomModuleDistributionMsg;
class DtAsyncFileDistributorRunnable;
class DtFedFileRequestMsgEvent;
class DtRequestedModulesArrivedEvent;
class DtFedExTakeFileEvent;
namespace QORRti {
class DtFedReader;
class DtFedReader13;
class DtFedReader1516;
class DtFedReader1516e;
class DtFomSorter;
class DtThreadedObject;
}  // namespace QORRti
class DtTimeLookaheadMsg;
class DtEnableRegulationMsg;
class DtEnableConstrainedMsg;
class DtTimeAdvanceRequestMsg;
class DtNextEventRequestMsg;
class DtDisableMsg;
class DtConstrainedSyncMsg;
class DtSyncPointMsg;
class DtSyncPointQueryMsg;

using DtResignReason = unsigned int;

// A join request between its first answer and the federate's confirmation.
struct DtFedJoinInfo {
  unsigned long connection;
  unsigned short requestId;
  std::string fedExName;
  std::string federateName;
  std::string federateType;
  std::string hostName;
  unsigned long handle;
  QORRti::DtInetAddr address;
  double deadline;
  unsigned long fedExHandle;
  DtHlaVersionId hlaVersion;
  int assistantCompId;
  int resendCount = 0;
  // Whether the joiner gave a name; the record carries "Federate" and the handle otherwise.
  bool named = true;
  // Whether an acceptance went out: from then on later joiners are told of it, even before it confirms.
  bool accepted = false;
};

// The records of the federation execution's callback lists: user data first, then the function.
struct FedCallbackInfo {
  FedCallbackInfo(void (*fn)(DtFederate*, void*), void* data) : userData(data), function(fn) {}
  void* userData;
  void (*function)(DtFederate*, void*);
};
struct SpCallbackInfo {
  SpCallbackInfo(void (*fn)(DtSyncPt*, void*), void* data) : userData(data), function(fn) {}
  void* userData;
  void (*function)(DtSyncPt*, void*);
};
struct SpACallbackInfo {
  SpACallbackInfo(void (*fn)(DtFederate*, DtSyncPt*, void*), void* data) : userData(data), function(fn) {}
  void* userData;
  void (*function)(DtFederate*, DtSyncPt*, void*);
};

// One federation execution inside the executive: admits federates, watches their heartbeats and
// connections, forces resignations and arbitrates object instance names. Runs on the executive's thread.
class DtFedExec {
 public:
  using FedCallback = void (*)(DtFederate*, void*);
  using SpCallback = void (*)(DtSyncPt*, void*);
  using SpACallback = void (*)(DtFederate*, DtSyncPt*, void*);
  using Creator = DtFedExec* (*)(DtConnectionMgr*, std::vector<unsigned int> const&, QORRti::DtString const&,
                                 QORRti::DtString const&, QORRti::DtFomType, QORRti::DtString const&,
                                 std::vector<QORRti::DtString> const&, int, DtRIDParameters*, unsigned int);

  static DtFedExec* create(DtConnectionMgr* mgr, std::vector<unsigned int> const& crcs, QORRti::DtString const& name,
                           QORRti::DtString const& timeImpl, QORRti::DtFomType fomType,
                           QORRti::DtString const& momModule, std::vector<QORRti::DtString> const& modules, int handle,
                           DtRIDParameters* params, unsigned int momCrc);
  static void setCreatorFunction(Creator creator);

  DtFedExec(DtConnectionMgr* mgr, std::vector<unsigned int> const& crcs, QORRti::DtString const& name,
            QORRti::DtString const& timeImpl, QORRti::DtFomType fomType, QORRti::DtString const& momModule,
            std::vector<QORRti::DtString> const& modules, int handle, DtRIDParameters* params, unsigned int momCrc);
  virtual ~DtFedExec();
  DtFedExec(DtFedExec const&) = delete;
  DtFedExec& operator=(DtFedExec const&) = delete;

  virtual DtConnectionMgr* connectMgr() { return myConnectionMgr; }
  virtual DtLogicalTimeFactory* fedTimeFactory() { return myTimeFactory.get(); }
  virtual QORRti::DtString fedExName() const { return myName.c_str(); }
  virtual unsigned long fedExHandle() const { return myHandle; }
  virtual QORRti::DtString fedFileName() const;
  virtual std::vector<QORRti::DtString> const& fomModules() const { return myFomModules; }
  virtual bool fullyCreated() const { return myFullyCreated; }
  virtual void setFullyCreated(bool on) { myFullyCreated = on; }
  virtual unsigned long creatorID() const { return myCreatorId; }
  virtual unsigned long numFederates() const { return myFederates.size(); }
  virtual DtFederate* getFederate(unsigned long handle);
  virtual bool isMember(unsigned long handle) const;
  virtual unsigned long federateHandleOfConnection(unsigned long connection) const;
  virtual std::map<unsigned long, DtFederate*> const& federates() const { return myFederates; }
  virtual unsigned long designatedFederate() const { return myDesignatedFederate; }
  virtual std::set<std::string> const& reservedNames() const { return myReservedNames; }
  virtual std::size_t pendingJoins() const { return myPendingByHandle.size(); }

  virtual void disconnectFederate(DtFederate* federate);
  virtual bool removeFederateConnection(unsigned long connection);
  virtual bool restoreFederateConnection(unsigned long handle, unsigned long newConnection,
                                         unsigned long& oldConnection);
  virtual void reconnectFederateSucceeded(DtFederate* federate);
  virtual void reconnectFederateFailed(DtFederate* federate);
  virtual bool resignFederate(unsigned long handle, QORRti::DtResignAction action, DtResignReason reason);
  virtual void resetClockForHeartBeat();
  // Asked before a silent federate is taken for lost: whether the way its heartbeats come has been shown to
  // work since the federate's time-out ran out (the forwarder the dorazad is connected to answered). Unset, the
  // silence alone decides.
  void setRelayWitness(std::function<bool(double since)> witness) { myRelayWitness = std::move(witness); }
  // False when the federation execution is to be destroyed.
  virtual bool tick();
  virtual void printFederates() const;

  virtual void addFederateJoinedCallback(FedCallback fn, void* data);
  virtual void removeFederateJoinedCallback(FedCallback fn, void* data);
  virtual void addFederateResignedCallback(FedCallback fn, void* data);
  virtual void removeFederateResignedCallback(FedCallback fn, void* data);
  virtual void addFederateDisconnectedCallback(FedCallback fn, void* data);
  virtual void removeFederateDisconnectedCallback(FedCallback fn, void* data);
  virtual void addFederateReconnectSucceededCallback(FedCallback fn, void* data);
  virtual void removeFederateReconnectSucceededCallback(FedCallback fn, void* data);
  virtual void addFederateReconnectFailedCallback(FedCallback fn, void* data);
  virtual void removeFederateReconnectFailedCallback(FedCallback fn, void* data);

  virtual void addSyncPtRegisteredCallback(SpCallback fn, void* data) { mySpRegistered.emplace_back(fn, data); }
  virtual void removeSyncPtRegisteredCallback(SpCallback fn, void* data) { removeFirst(mySpRegistered, fn, data); }
  virtual void addFederationSynchronizedCallback(SpCallback fn, void* data) { mySynchronized.emplace_back(fn, data); }
  virtual void removeFederationSynchronizedCallback(SpCallback fn, void* data) {
    removeFirst(mySynchronized, fn, data);
  }
  virtual void addSyncPtAchievedCallback(SpACallback fn, void* data) { mySpAchieved.emplace_back(fn, data); }
  virtual void removeSyncPtAchievedCallback(SpACallback fn, void* data) { removeFirst(mySpAchieved, fn, data); }
  std::size_t numCallbacks() const {
    return myJoined.size() + myResigned.size() + myDisconnected.size() + myReconnectSucceeded.size() +
           myReconnectFailed.size() + mySpRegistered.size() + mySynchronized.size() + mySpAchieved.size();
  }

  // --- Synchronization points (fedExecSync.cpp).
  virtual DtSyncHashlist const& syncPoints() const { return mySyncPoints; }
  virtual void processSyncPoint(DtSyncPointMsg const& msg);
  virtual void processRegisterSyncPoint(DtSyncPointMsg const& msg);
  virtual void createSyncPoint(DtSyncPointMsg const& msg);
  virtual void processAchievedSyncPoint(DtSyncPointMsg const& msg);
  // True when every federate the point concerns has achieved it; adds the unsuccessful ones to the set.
  virtual bool synchronized(DtSyncPt* point, DtFederateHandleSet& failed) const;
  virtual void retireSyncPoint(char const* label);
  virtual void announceAllSyncPoints(unsigned long handle);
  virtual void processSyncPointQuery(DtSyncPointQueryMsg const& msg);
  virtual void sendSyncPointReport(DtSyncPointQueryMsg const& msg);
  virtual void sendSyncPointStatusReport(DtSyncPointQueryMsg const& msg);
  virtual void sendSyncPointMsg(unsigned int kind, unsigned long federate, unsigned int status, char const* label,
                                rti1516e::VariableLengthData const* tag, DtFederateHandleSet const* federates,
                                DtFederateHandleSet const* failed);
  virtual void processFederationSynchronizedCallbacks(DtSyncPt* point);
  virtual void processSyncPtAchievedCallbacks(DtSyncPt* point, DtFederate* federate);
  // Sends the synchronized message and retires the point when every federate it concerns has achieved it;
  // true when it did.
  bool synchronizeIfAchieved(DtSyncPt* point);

  // --- Time management (fedExecTime.cpp).
  virtual DtTimeInfoList& regulatingFederates() { return myRegulatingFederates; }
  virtual DtTimeInfoList& constrainedFederates() { return myConstrainedFederates; }
  virtual void processEnableRegulation(DtEnableRegulationMsg const& msg);
  virtual void processEnableConstrained(DtEnableConstrainedMsg const& msg);
  virtual void processTimeAdvanceRequest(DtTimeAdvanceRequestMsg const& msg);
  virtual void processNextEventRequest(DtNextEventRequestMsg const& msg);
  virtual void processDisable(DtDisableMsg const& msg);
  virtual void processConstrainedSync(DtConstrainedSyncMsg const& msg);
  virtual void resignFederateTime(unsigned long handle);
  virtual void checkPendingConstrained(rti1516e::LogicalTime const& bound);
  virtual void checkPendingConstrained(DtTimeInfo* record, rti1516e::LogicalTime const& bound);
  virtual unsigned long minLbtsFederate() const;
  virtual rti1516e::LogicalTime const& minLbts() const;
  virtual rti1516e::LogicalTime const& lagLbts() const;
  virtual bool minTimeAvailable() const;
  virtual bool lagTimeAvailable() const;
  virtual unsigned long minNerLbtsFederate() const;
  virtual rti1516e::LogicalTime const& minNerLbts() const;
  virtual unsigned long lagNerLbtsFederate() const;
  virtual rti1516e::LogicalTime const& lagNerLbts() const;
  virtual bool minNerPending() const;
  virtual bool lagNerPending() const;
  unsigned long nerCycle() const { return myNerCycle; }

  virtual void enableNetworkTesting();
  virtual void disableNetworkTesting();
  virtual void changeLatencyTestMode(unsigned long initiator, bool runTest, bool continuousUpdate,
                                     bool shouldHaltContinuous, bool observingResults, unsigned int interactionPeriod,
                                     unsigned int numInteractions, unsigned int payloadBytes);
  // False when the federate is not joined; the text goes to that federate only.
  virtual bool transferRidParams(unsigned long handle, QORRti::DtString const& text);
  virtual void sendEnableDisableNetworkTestingMsg(char const* fedExName, bool enabled);
  virtual void sendTransferRidParamsMsg(char const* fedExName, unsigned long handle, QORRti::DtString const& text);

  // Message handlers.
  virtual void processJoinMsg(DtJoinMsg const& msg);
  virtual bool handleJoinFailureCases(DtJoinMsg const& msg);
  virtual void processJoinConfirm(DtRtiMsg const& msg);
  virtual void processAlive(DtRtiMsg const& msg);
  virtual void processResign(DtRtiMsg const& msg);
  // Takes the federate the resign message names out of the execution, whoever resigned it.
  void removeResigned(DtRtiMsg const& msg);
  virtual void processReserveName(DtRtiMsg const& msg);
  virtual void processReserveMultiName(DtRtiMsg const& msg);
  virtual void processReleaseMultiName(DtRtiMsg const& msg);

  virtual int getNextFreeFedHandle();
  // Smart forwarding reaches a federate through the destination bit of its handle's slot (the handle modulo the
  // number of destinations): no two federates or pending joins of the execution may hold one slot at once.
  bool smartForwarding() const { return mySmartForwarding; }
  virtual unsigned long federateHandleSlot(unsigned long handle) const;
  virtual bool isFederateHandleSlotInUse(unsigned long handle) const;
  virtual void setFederateHandleSlotInUse(unsigned long handle, bool used);
  virtual DtFederate* addFederate(char const* type, char const* name, unsigned long handle, unsigned long connection,
                                  int assistantCompId, char const* hostName, QORRti::DtInetAddr const& address,
                                  DtHlaVersionId hlaVersion);
  // The federate record of a join, with an unachieved copy of every point not yet achieved.
  virtual DtFederate* createFederate(char const* type, char const* name, unsigned long handle, unsigned long connection,
                                     int assistantCompId, char const* hostName, QORRti::DtInetAddr const& address,
                                     DtHlaVersionId hlaVersion);
  virtual bool deleteFederate(unsigned long handle);

  // The flags gate joins and heartbeat checks.
  void setSaveInitiated(bool on) { mySaveInitiated = on; }
  void setRestoreInProgress(bool on) { myRestoreInProgress = on; }
  double responseSlice() const { return myResponseSlice; }

  // ---- federation save and restore (fedExecSave.cpp) ----
  // A save announced to the federates and not ended; joins and heartbeat checks wait meanwhile.
  bool saveInitiated() const { return mySaveInitiated; }
  bool restoreInProgress() const { return myRestoreInProgress; }
  QORRti::DtString const& saveLabel() const { return mySaveLabel; }
  virtual void processSaveRequest(DtRtiMsg const& msg);
  virtual void processSaveRequestTso(DtRtiMsg const& msg);
  virtual void processInitiatedSave(DtRtiMsg const& msg);
  virtual void processSaveTimeAdvance(DtRtiMsg const& msg);
  virtual void processSaveBegun(DtRtiMsg const& msg);
  virtual void processSaveComplete(DtRtiMsg const& msg);
  virtual void processAbortSave(DtRtiMsg const& msg);
  virtual void processRestoreRequest(DtRtiMsg const& msg);
  virtual void processRestoreBegun(DtRtiMsg const& msg);
  virtual void processRestoreComplete(DtRtiMsg const& msg);
  virtual void processAbortRestore(DtRtiMsg const& msg);
  virtual void initiateSave(char const* label);
  virtual void checkTimedSave();
  // Results: 0 saved, 1 the executive's file failed (or a timed request's time unreadable), 2 a federate failed,
  // 3 one resigned, 4 time-out, 5 the save time cannot be honored, 6 abort.
  virtual void endSave(unsigned int result);
  // 0 ready, -1 no file, -2 the save does not match the joined federates.
  virtual int initializeRestore(char const* label);
  // Results: 0 restored, 1 the executive's state failed, 2 a federate failed, 3 one resigned, 4 time-out,
  // 5 abort.
  virtual void endRestore(unsigned int result);
  // The save and restore deadline and a timed save whose time the bound has passed; run by the tick.
  virtual void tickSaveRestore();
  virtual bool save(char const* label);
  virtual bool restore(char const* label);
  // "<dir><label>-<federation>-HLA_fedex.sav", label and federation escaped to stay one file name.
  virtual void getSaveFileName(char const* label, QORRti::DtString& name, bool flag);
  virtual void getRestoreFileName(char const* label, QORRti::DtString& name);
  virtual void setSaveTime(rti1516e::LogicalTime const& time);
  virtual rti1516e::LogicalTime const* saveTime() const { return mySaveTime.get(); }
  // Registers (or removes) the save and restore handlers and the resignation hook.
  void registerSaveHandlers(bool add);

 protected:
  virtual void sendSaveInitiateMsg(char const* label);
  virtual void sendSaveInitiateConstrainedMsg(char const* label);
  virtual void sendSaveResponse(unsigned long requester, unsigned long requestId, char const* label, bool flag);
  void sendRestoreReply(unsigned long requester, char const* label, unsigned int reply);
  // A federate left while a save or restore waited for it.
  void federateLeftSaveRestore(unsigned long handle);
  bool acceptSaveMsg(DtRtiMsg const& msg) const;
  void resetHeartbeatsAfterSaveRestore();
  void deleteRestoreFederates();
  // A constrained federate that may already be past the time, or 0.
  unsigned long constrainedFederatePast(rti1516e::LogicalTime const& time) const;
  // The federation hears that a timed request cannot be carried out; a timed save still pending ends with it,
  // as the request would have replaced it.
  void refuseTimedSave(char const* label, unsigned int result);
  void sendSaveFinishedMsg(char const* label, unsigned int result);

  // A federate reported that it began saving while the save was initiated.
  bool mySaveInProgress = false;
  // The running save's SaveInitiate went out (a timed save sends it once the constrained federates are there).
  bool mySaveInitiateSent = false;
  bool myTimedSavePending = false;
  QORRti::DtString mySaveLabel;
  unsigned long mySaveRequester = 0;
  std::set<unsigned long> myFederatesToSave;
  std::set<unsigned long> myInitiatedSaveFederates;
  std::unique_ptr<rti1516e::LogicalTime> mySaveTime;
  int mySaveRestoreTimeout = 120;
  long mySaveRestoreDeadline = 0;
  std::set<unsigned long> myFederatesToRestore;
  std::map<unsigned long, std::unique_ptr<DtFederate>> myRestoreFederates;
  std::map<unsigned long, DtFederate*> myRestoreFederatesBySavedHandle;

 public:
  // FOM modules and their distribution.
  virtual void createDistributor(unsigned long creator, QORRti::DtString const& momModule,
                                 std::vector<QORRti::DtString> const& modules);
  // The request number the creator's create carried, for the answer that follows its module files.
  void setCreatorRequest(unsigned int connection, unsigned int request) {
    myCreatorNumbered = true;
    myCreatorRequestConnection = connection;
    myCreatorRequest = request;
  }
  virtual void destroyDistributor();
  virtual bool tickDistributor();
  virtual bool processEvents();
  virtual DtAsyncFileDistributorRunnable* distributor() const;
  virtual void processRequestedModulesArrived(DtRequestedModulesArrivedEvent const& event);
  virtual void processFedFileRequestMsg(DtFedFileRequestMsgEvent const& event);
  virtual void processFileTransfer(DtFedExTakeFileEvent const& event);
  // The connection manager's handlers of kinds 109 and 138, with the execution as user data.
  static void multFileRequestedCb(DtRtiMsg const& msg, void* data);
  static void multFileReceivedExecCb(DtRtiMsg const& msg, void* data);
  virtual void multFileRequestedCb(DtFomModuleRequestMsg const& msg);
  virtual void multFileReceivedCb(DtFomModuleDistributionMsg const& msg);
  virtual void pushFomModuleToJoinedFederates(DtFederate* except, QORRti::DtString const& name, unsigned int size,
                                              char const* data);
  virtual void pushFomModuleToSingleFederate(unsigned long federate, QORRti::DtString const& name, unsigned int size,
                                             char const* data);
  virtual void requestFedFileUpload(DtJoinMsg const& msg);
  // Answers the create or the pending join of the connection with a failure: its modules cannot be asked for.
  void failModuleRequest(unsigned long connection, QORRti::DtString const& text);
  virtual bool fedFileReady(QORRti::DtString const& name) const;
  virtual bool fedFilesReady(std::vector<QORRti::DtString> const* names) const;
  virtual std::vector<QORRti::DtString> const* addJoinFomModuleForConnection(
      unsigned long connection, std::vector<QORRti::DtString> const& modules);
  virtual void removeJoinFomModuleForConnection(unsigned long connection);
  // Whether a module of that name is on the federation's list.
  bool moduleOfFederation(QORRti::DtString const& name) const;
  // Whether a federate that asks for the module, by any path, may have it: the creator's modules, the merged
  // joiners', the MOM module and the standard MIM, compared by base name.
  bool moduleServable(QORRti::DtString const& name) const;
  // Whether the federation or any pending join still names the module.
  bool moduleInUse(QORRti::DtString const& name) const;
  // The modules each joining connection adds, by connection.
  virtual std::map<unsigned long, std::vector<QORRti::DtString>> const& joinFomModules() const;
  virtual std::vector<QORRti::DtString> const& joinFomModulesForConnection(unsigned long connection) const;
  virtual std::vector<QORRti::DtString> const& createFomModules() const;
  virtual bool processCreateReady();
  virtual void processJoinReady();
  virtual bool processJoin(unsigned long connection, DtFedJoinInfo* info);
  bool isFomAvailable(QORRti::DtString const& name);
  void populateWithUnknownFoms(std::vector<QORRti::DtString>& unknown, std::vector<QORRti::DtString> const& names);
  bool doesCrcMatchKnownFomModuleCrc(QORRti::DtString const& name, unsigned int crc) const;
  // The merged object model, null before the creation read it.
  DtFomClassMgr const* fom() const;
  std::map<QORRti::DtString, DtExecFileRecord> const& fileInfos() const;

  // Ownership hand-over and status queries.
  virtual void processOwnership(DtRtiMsg const& msg);
  virtual void processQuerySaveStatus(DtRtiMsg const& msg);
  virtual void processQueryRestoreStatus(DtRtiMsg const& msg);
  // The answers to a status query, addressed to the requesting federate.
  virtual void sendSaveStatus(unsigned long federate,
                              std::vector<std::pair<rti1516e::FederateHandle, rti1516e::SaveStatus>> const& statuses);
  virtual void sendRestoreStatus(unsigned long federate, std::vector<rti1516e::FederateRestoreStatus> const& statuses);

 protected:
  using FedCallbacks = std::vector<FedCallbackInfo>;

  virtual void tickJoin();
  virtual void tickFederates();
  virtual void sendJoinResponseMsg(unsigned long destinationID, unsigned short requestID, unsigned int crcOfFedFile,
                                   unsigned long federateHandleToUse, char const* federateName, int fedexHandleToUse,
                                   char const* fullFedExName, QORRti::DtString const& momModuleName,
                                   std::vector<QORRti::DtString> const& fomModuleNames, unsigned long flags,
                                   bool allowNetworkTest, bool networkTestEnabled, DtHlaVersionId hlaVersion,
                                   DtJoinResponseMsg::errorCodes errorCode, QORRti::DtString const& errorString);
  void refuseJoin(DtJoinMsg const& msg, DtJoinResponseMsg::errorCodes code, QORRti::DtString const& text,
                  std::vector<QORRti::DtString> const& modules);
  void acceptJoin(DtFedJoinInfo& info);
  // A Resign for the federate, time-stamped with the time record when one is given, under this execution's handle.
  virtual void sendResignMsg(char const* fedExName, unsigned long handle, QORRti::DtResignAction action,
                             DtResignReason reason, DtTimeInfo const* record);
  virtual void sendResignResponseMsgIfNecessary(DtRtiMsg const& msg, unsigned int response, unsigned long handle);
  virtual void sendDesignatedFederate(unsigned long handle);
  // LBTS as the lists stand: (minLbtsFederate(), minLbts(), lagLbts()).
  virtual void sendLbtsMsg();
  virtual void sendLbtsMsg(unsigned long laggard, rti1516e::LogicalTime const& time, rti1516e::LogicalTime const& lag);
  virtual void sendRegulationEnabledMsg(unsigned long handle, rti1516e::LogicalTime const& time);
  virtual void sendConstrainedEnabledMsg(unsigned long handle, rti1516e::LogicalTime const& time,
                                         rti1516e::LogicalTime const& lbts);
  virtual void sendNerLbtsMsg(unsigned long cycle, unsigned long laggard, bool nerPending, bool lagNerPending,
                              rti1516e::LogicalTime const& time, rti1516e::LogicalTime const& lag);
  virtual void sendSyncConstrainedMsg();
  virtual void sendResumeConstrainedMsg(unsigned long laggard, rti1516e::LogicalTime const& time,
                                        rti1516e::LogicalTime const& lag);
  virtual void sendSaveTimeMsg(char const* label, rti1516e::LogicalTime const& time);
  virtual void processEnableRegulation(unsigned long handle, rti1516e::LogicalTime const& time,
                                       rti1516e::LogicalTimeInterval const& lookahead);
  virtual void processPendingRegulation(unsigned long handle, rti1516e::LogicalTime const& time,
                                        rti1516e::LogicalTimeInterval const& lookahead);
  virtual bool becomeConstrained(DtTimeInfo* record);
  virtual void adjustRegulatingEntry(DtTimeInfo* record, rti1516e::LogicalTime const& time,
                                     rti1516e::LogicalTimeInterval const& lookahead, bool timeAvailable);
  virtual void removeRegulatingEntry(DtTimeInfo* record);
  virtual void disableFederateTimeRegulation(unsigned long handle);
  virtual void checkNerCycle(unsigned long handle);
  virtual std::unique_ptr<rti1516e::LogicalTime> getTempTime();
  virtual void putTempTime(std::unique_ptr<rti1516e::LogicalTime> time);
  virtual void destroyTempTimePool();
  // Registers (or removes) the handlers of the time and synchronization-point messages.
  void registerTimeAndSyncHandlers(bool add);
  // The message's time and lookahead, decoded into values of the executive's own that the next call overwrites,
  // when both decode and lie in range; else a warning and false.
  bool readTimeLookahead(DtTimeLookaheadMsg const& msg, rti1516e::LogicalTime const*& time,
                         rti1516e::LogicalTimeInterval const*& lookahead);
  // The time-management handlers' test: for this execution and from a member.
  bool acceptTimeMsg(DtRtiMsg const& msg) const;
  // Raises a new regulator's start so that its first LBTS lies at or above every bound sent to a constrained
  // federate.
  void raiseAboveSentBounds(unsigned long handle, rti1516e::LogicalTime& start,
                            rti1516e::LogicalTimeInterval const& lookahead);
  // Raises start, where needed, so that start + lookahead reaches floor (passes it when strict).
  void liftStart(rti1516e::LogicalTime& start, rti1516e::LogicalTimeInterval const& lookahead,
                 rti1516e::LogicalTime const& floor, bool strict);
  // A constrained-sync exchange ends: held regulation requests are served and the constrained resume.
  void completeConstrainedSync();
  // Forgets the federate in the running exchange; true when that leaves nobody to answer (then complete it).
  bool dropConstrainedSyncWaiting(unsigned long handle);
  void sendTimeMsg(DtRtiMsg* msg);
  void deleteTimeRecords();
  virtual void sendNameReservedMsg(unsigned long federate, std::string const& name, bool result);
  virtual void sendMultiNameReservedMsg(unsigned long federate, std::set<std::wstring> const& names, bool result);
  void sendToFederation(DtRtiMsg* msg);
  void releaseNames(unsigned long federate);
  bool forThisExec(DtRtiMsg const& msg) const;
  // Whether a message that speaks for the federate its header names may be acted on: the header carries this
  // execution's own handle (not the wildcard 0, not the name) and the federate is joined. The forwarder vouches
  // that a federate's connection carries that federate's handles; the wildcard and the name are not its. What
  // fails is dropped without a word.
  bool fromMember(DtRtiMsg const& msg) const;
  void eraseJoin(unsigned long handle);
  // A joiner that was accepted hears the federation's announcements and save requests before its confirmation
  // makes it a member: whole-federation points and a save initiated meanwhile wait for it.
  bool acceptedJoinPending() const;
  // A pending join ended without a member: what waited only for it goes on.
  void pendingJoinEnded(unsigned long handle);
  static void run(FedCallbacks const& list, DtFederate* federate);
  // FOM module helpers.
  // Drops what a join on the connection left: its upload entry and its place in the join's waits.
  void forgetJoin(unsigned long connection);
  bool fomModuleMerging() const;
  bool distributeFedFiles() const;
  // One reader per object-model format, made at the first request; none for another type.
  QORRti::DtFedReader* getReader(QORRti::DtFomType type);
  QORRti::DtFedReader* getReader(QORRti::DtFomType type, DtFomClassMgr* target);
  // Reads a held module into the target with the reader of the type given, or of the file's own type when that is
  // DtFomTypeNone or both are XML forms; quiet lowers the notify level for the read (join reads, unless the FED dump is
  // asked for).
  // A read given before with every input the same is answered with a copy of its object model (see the keeping in
  // the source), which replaces the target.
  unsigned int readModule(QORRti::DtString const& name, std::unique_ptr<DtFomClassMgr>& target, QORRti::DtString& error,
                          QORRti::DtFomType as = QORRti::DtFomTypeNone, bool quiet = false);
  // The status is that of the last read (DtFedReadNoFile: the file could not be read); the sorter, when given,
  // learns each module read after the first.
  void readCreateFoms(std::unique_ptr<DtFomClassMgr>& fom, std::vector<QORRti::DtString>& fomFiles,
                      DtCreateResponseFlag& flag, QORRti::DtString& errorString, QORRti::DtFedReadStatus& status,
                      QORRti::DtFomSorter* sorter);
  void readJoinFoms(std::vector<QORRti::DtString>& fomFiles, DtJoinResponseMsg::errorCodes& errorCode,
                    QORRti::DtString& errorString, QORRti::DtFedReadStatus& status, QORRti::DtFomSorter* sorter);
  bool mergeModule(DtFomClassMgr& into, QORRti::DtString const& name);
  bool receivedFilesMatchTheirCrcs(std::vector<QORRti::DtString> const& names, QORRti::DtString& text);
  void sendCreateResponse(unsigned long destination, unsigned long flag, QORRti::DtString const& text);
  void sendNewFomClasses(unsigned long joiner, DtFomClassMgr const& fom, unsigned long oldObjects,
                         unsigned long oldInteractions);

  // Deletes the first record of the function and user data; none matching, nothing changes.
  template <class List, class Fn>
  static void removeFirst(List& list, Fn fn, void* data) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->function == fn && it->userData == data) {
        list.erase(it);
        return;
      }
    }
  }

  DtConnectionMgr* myConnectionMgr;
  DtRIDParameters* myParams;
  std::string myName;
  unsigned long myHandle;
  QORRti::DtString myTimeImpl;
  std::unique_ptr<DtLogicalTimeFactory> myTimeFactory;
  QORRti::DtString myMomModuleName;
  std::vector<QORRti::DtString> myFomModules;
  std::vector<unsigned int> myCreateCrcs;
  std::map<QORRti::DtString, unsigned int> myFomModuleCrcs;
  bool myFullyCreated;
  unsigned long myCreatorId;
  int myNextFederateHandle;
  bool mySmartForwarding = false;
  std::vector<bool> myHandleSlots;
  std::map<unsigned long, DtFederate*> myFederates;
  std::map<std::string, unsigned long> myHandlesByName;
  std::map<unsigned long, std::unique_ptr<DtFedJoinInfo>> myPendingByHandle;
  std::map<unsigned long, DtFedJoinInfo*> myPendingByConnection;
  unsigned long myDesignatedFederate;
  double myResponseSlice;
  double myFederateTimeout;
  std::function<bool(double)> myRelayWitness;
  // A save announced to the federates (SaveInitiate or SaveInitiateConstrained sent) that has not ended.
  bool mySaveInitiated;
  bool myRestoreInProgress;
  bool myNetworkTestingEnabled;
  std::set<std::string> myReservedNames;
  std::map<unsigned long, std::set<std::string>> myReservedNamesByFederate;
  bool myStrictNameReservation;
  DtSyncHashlist mySyncPoints;
  // Time management; every record outside myPendingRegulation is shared by the lists that hold it.
  DtTimeInfoList myRegulatingFederates{DtSortByLbts};
  DtTimeInfoList myConstrainedFederates{DtSortByTime};
  DtTimeInfoList myPendingConstrained{DtSortByTime};
  DtTimeInfoList mySpareTimeInfos{DtSortByTime};
  DtTimeInfoList myPendingRegulation{DtSortByLbts};
  DtTimeInfoList myNerFederates{DtSortByNerLbts};
  DtTimeInfoList myNerRequested{DtSortByNerLbts};
  DtTimeInfoList myPendingNerResponses{DtSortByNerLbts};
  // The lists above in the order the save file keeps them; the first five hold every record.
  static constexpr std::size_t theRecordHoldingLists = 5;
  std::array<DtTimeInfoList*, 8> timeInfoLists() {
    return {&myRegulatingFederates, &myConstrainedFederates, &myPendingConstrained, &mySpareTimeInfos,
            &myPendingRegulation,   &myNerFederates,         &myNerRequested,       &myPendingNerResponses};
  }
  // DtTimeInfo* of the constrained federates the running exchange still awaits; the records are the lists'.
  QORRti::DtList myConstrainedSyncWaiting;
  // The federates the running exchange holds: those it awaited when it began.
  std::vector<unsigned long> myConstrainedSyncHeld;
  unsigned long myNerCycle = 0;
  unsigned long myNerFederate = 0;
  unsigned long myLagNerFederate = 0;
  bool myNerChange = false;
  bool mySaveTimeFlag1 = false;
  bool mySaveTimeFlag2 = false;
  // Owned rti1516e::LogicalTime* values, deleted by destroyTempTimePool.
  QORRti::DtList myTempTimePool;
  std::unique_ptr<rti1516e::LogicalTime> myFinalTime;
  std::unique_ptr<rti1516e::LogicalTime> myNerLbts;
  std::unique_ptr<rti1516e::LogicalTime> myLagNerLbts;
  // The bound the last NerLbts message gave (its laggard takes the lag, every other federate the time): every
  // federate's time manager takes it as GALT, so a federate whose constraint waits may take it too. Forgotten
  // when a regulator is enabled, which is not held above it.
  struct NerBound {
    bool valid = false;
    unsigned long laggard = 0;
    std::unique_ptr<rti1516e::LogicalTime> time, lag;
  };
  NerBound myNerBound;
  // The NER cycle each regulator had seen when it sent its last next-event request. A regulator that has seen no
  // cycle sent after another one's NER LBTS last rose may not yet have the events that one sent before it rose.
  std::map<unsigned long, unsigned long> myNerSeenCycles;
  // Per regulator, the first cycle sent after its NER LBTS last rose.
  std::map<unsigned long, unsigned long> myNerRiseCycles;
  // The last cycle held bounds back for such a regulator: the next one, once all have answered, frees them.
  bool myNerBoundsHeldBack = false;
  // Whether the regulator's last next-event request was sent before the cycle that follows another one's last rise.
  bool nerAnswerPredatesRise(unsigned long handle) const;
  // The largest share of the next-event bounds sent to each constrained federate since its constraint was enabled
  // or its last hold ended. Its time manager keeps such a bound as GALT until a higher plain bound comes and may be
  // granted up to it before the request that says so reaches us; a new regulator starts at or above it. Kept when
  // myNerBound is forgotten.
  std::map<unsigned long, std::unique_ptr<rti1516e::LogicalTime>> myNerShares;
  // Raises the federate's kept share to the bound (a final one, no bound at all, gives way to any other).
  void keepNerShare(unsigned long handle, rti1516e::LogicalTime const& bound);
  // Sets the federate's kept share to the bound, whatever it was.
  void startNerShare(unsigned long handle, rti1516e::LogicalTime const& bound);
  // The federate's kept share, or null where it has none or a final one.
  rti1516e::LogicalTime const* nerShareOf(unsigned long handle) const;
  // The bound of the last NerLbts message for the federate, or null when there is none.
  rti1516e::LogicalTime const* nerBoundFor(unsigned long handle) const;
  // While no federate regulates but regulation requests are held for the constrained-sync exchange, the bound in
  // place of "no bound": the smallest requested time plus lookahead, below which no held regulator starts.
  // Null otherwise.
  rti1516e::LogicalTime const* heldRegulationFloor() const;
  // Where readTimeLookahead decodes a request's values: every request would otherwise make two new ones.
  std::unique_ptr<rti1516e::LogicalTime> myReadTime;
  std::unique_ptr<rti1516e::LogicalTimeInterval> myReadLookahead;
  QORRti::DtClock myClock;
  FedCallbacks myJoined, myResigned, myDisconnected, myReconnectSucceeded, myReconnectFailed;
  std::vector<SpCallbackInfo> mySpRegistered, mySynchronized;
  std::vector<SpACallbackInfo> mySpAchieved;

  // FOM modules and their distribution.
  bool myCrcCheckFedFile;
  bool myFullFedFileDistribution;
  unsigned int myMomModuleCrc;
  // Module files by base name; records are complete.
  std::map<QORRti::DtString, DtExecFileRecord> myFileInfos;
  // Create modules still to be read (the MOM module apart).
  std::vector<QORRti::DtString> myCreateFomModules;
  std::map<unsigned long, std::vector<QORRti::DtString>> myJoinFomModules;
  std::set<QORRti::DtString> myFomModuleNames;
  std::map<QORRti::DtString, std::unique_ptr<DtFomClassMgr>> myFomModuleClassMgrs;
  std::unique_ptr<DtFomClassMgr> myFom;
  std::unique_ptr<QORRti::DtFomSorter> myFomSorter;
  std::unique_ptr<QORRti::DtFedReader13> myReader13;
  std::unique_ptr<QORRti::DtFedReader1516> myReader1516;
  std::unique_ptr<QORRti::DtFedReader1516e> myReader1516e;
  std::shared_ptr<DtAsyncFileDistributorRunnable> myDistributor;
  std::unique_ptr<QORRti::DtThreadedObject> myDistributorThread;
  bool myDistributionCallbacksRegistered = false;
  bool myCreatePending = false;
  // The creation was refused while its modules were still to come: the federation goes at the next tick.
  bool myCreateRefused = false;
  bool myRequestedModulesArrived = false;
  unsigned long myCreatorConnection = 0;
  // The creator's connection and request number that its create carried, handed back with the answer.
  bool myCreatorNumbered = false;
  unsigned int myCreatorRequestConnection = 0, myCreatorRequest = 0;
  // When a creation still waiting for its module files gives up.
  double myCreateDeadline = 0;
  std::map<unsigned long, bool> myUploadRequested;
  std::set<unsigned long> myAwaitingUpload;
  // Connections whose join waits for its modules to be merged: their acceptance is not sent before.
  std::set<unsigned long> myAwaitingMerge;
  // Connections whose join modules were merged and so are among the federation's modules; until then a join's
  // modules are its own and reach no other joiner.
  std::set<unsigned long> myMergedJoins;
  std::set<unsigned long> myAnsweredConnections;

  static Creator theCreator;

 public:
  // Given where a name or a module list is asked for and none exists.
  static QORRti::DtString const nullStr;
  static std::vector<QORRti::DtString> const theEmptyStringSet;
};

#include "fedExec.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzThreadedObject.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <QOR/wix/fomSorter.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64TimeFactory.h>

#include <algorithm>
#include <iostream>

#include "asynchronousFileDistributor.h"
#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "fomClassMgr.h"
#include "metadataDestList.h"
#include "rtiMsgs.h"
#include "rtiTemplateMsg.h"
#include "valueMsgs.h"

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }

char const* confirmFailureText(unsigned long code) {
  switch (code) {
    case 1:
      return "to create time factory";
    case 2:
      return "reading FOM";
    case 3:
      return "timing out";
    case 4:
      return "with CRC Mismatch";
    default:
      return "with unknown error";
  }
}

// Handlers: the connection manager calls these with the federation execution as user data.
void joinCb(DtRtiMsg const& m, void* d) {
  static_cast<DtFedExec*>(d)->processJoinMsg(static_cast<DtJoinMsg const&>(m));
}
void joinConfirmCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processJoinConfirm(m); }
void aliveCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processAlive(m); }
void resignCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processResign(m); }
void reserveNameCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processReserveName(m); }
void reserveMultiNameCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processReserveMultiName(m); }
void releaseMultiNameCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processReleaseMultiName(m); }
void ownershipCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processOwnership(m); }
void querySaveStatusCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processQuerySaveStatus(m); }
void queryRestoreStatusCb(DtRtiMsg const& m, void* d) { static_cast<DtFedExec*>(d)->processQueryRestoreStatus(m); }

struct HandlerRow {
  DtRtiMsgKind kind;
  DtConnectionMgr::Handler handler;
  // In the connection manager's second table, which hears a message even while the first defers it.
  bool secondary = false;
};
HandlerRow const theHandlers[] = {
    {DtJoinMsgKind, joinCb},
    {DtJoinConfirmMsgKind, joinConfirmCb},
    {DtAliveMsgKind, aliveCb, true},
    {DtResignMsgKind, resignCb},
    {DtReserveNameMsgKind, reserveNameCb},
    {DtReserveMultiNameMsgKind, reserveMultiNameCb},
    {DtReleaseMultiNameMsgKind, releaseMultiNameCb},
    {DtOwnershipMsgKind, ownershipCb},
    {DtQuerySaveStatusMsgKind, querySaveStatusCb},
    {DtQueryRestoreStatusMsgKind, queryRestoreStatusCb},
};

}  // namespace

DtFedExec::Creator DtFedExec::theCreator = nullptr;
QORRti::DtString const DtFedExec::nullStr;
std::vector<QORRti::DtString> const DtFedExec::theEmptyStringSet;

DtFedExec* DtFedExec::create(DtConnectionMgr* mgr, std::vector<unsigned int> const& crcs, QORRti::DtString const& name,
                             QORRti::DtString const& timeImpl, QORRti::DtFomType fomType,
                             QORRti::DtString const& momModule, std::vector<QORRti::DtString> const& modules,
                             int handle, DtRIDParameters* params, unsigned int momCrc) {
  if (theCreator) return theCreator(mgr, crcs, name, timeImpl, fomType, momModule, modules, handle, params, momCrc);
  return new DtFedExec(mgr, crcs, name, timeImpl, fomType, momModule, modules, handle, params, momCrc);
}

void DtFedExec::setCreatorFunction(Creator creator) {
  if (creator != &DtFedExec::create) theCreator = creator;
}

DtFedExec::DtFedExec(DtConnectionMgr* mgr, std::vector<unsigned int> const& crcs, QORRti::DtString const& name,
                     QORRti::DtString const& timeImpl, QORRti::DtFomType, QORRti::DtString const& momModule,
                     std::vector<QORRti::DtString> const& modules, int handle, DtRIDParameters* params,
                     unsigned int momCrc)
    : myConnectionMgr(mgr),
      myParams(params),
      myName(name.string()),
      myHandle(static_cast<unsigned long>(static_cast<unsigned int>(handle))),
      myTimeImpl(timeImpl),
      myMomModuleName(momModule),
      myFomModules(modules),
      myCreateCrcs(crcs),
      myFullyCreated(false),
      myCreatorId(0),
      myNextFederateHandle(1),
      myDesignatedFederate(0),
      myResponseSlice(params->responseInterval() / 5.0),
      myFederateTimeout(params->enableFederateHeartbeat() ? params->federateTimeoutInterval() : 0.0),
      mySaveInitiated(false),
      myRestoreInProgress(false),
      // The switch the assistant turns; whether federates may test at all is RTI_enableNetworkTesting's.
      myNetworkTestingEnabled(true),
      myStrictNameReservation(params->strictNameReservation() != 0),
      myCrcCheckFedFile(params->crcCheckFedFile() != 0),
      myFullFedFileDistribution(params->fullFedFileDistribution() != 0),
      myMomModuleCrc(momCrc) {
  myClock.init();
  mySmartForwarding = params->smartForwardingLevel() != 0 || params->internalMsgSmartForwardingWhenUsingDorazad() != 0;
  if (mySmartForwarding) myHandleSlots.assign(DtRtiMtdDestinationList::getMaxDestinations(), false);
  // Interaction messages carry their channel process-wide once the federation uses data distribution.
  if (params->dataDistMgmt() != 0) DtInteractionMsg::setChannelIncluded(true);
  // The standard factories by name, not the time library's maker: that maker makes a Java-backed time for every
  // name but its two built-in ones, and so would start a Java machine in the dorazad for the names the other
  // APIs' LRCs give the same times ("double", "RTI_Float64Time"); a forwarder the dorazad then forks may find
  // one of the machine's locks taken for good and hang.
  std::unique_ptr<rti1516e::LogicalTimeFactory> factory =
      rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(widen(timeImpl.string()));
  // Any other name is, to the federates' time library, the Java-backed float time, whose values travel in the
  // float time's bytes: the built-in float reads them, and the executive, which starts forwarders, starts no Java
  // machine.
  if (!factory) factory = std::make_unique<rti1516e::HLAfloat64TimeFactory>();
  std::string implName = timeImpl.length() ? timeImpl.string() : "HLAfloat64Time";
  if (factory) myTimeFactory = std::make_unique<DtLogicalTimeFactory>(std::move(factory), implName);
  if (myTimeFactory) {
    myFinalTime = myTimeFactory->makeInitial();
    myFinalTime->setFinal();
    myNerLbts = myTimeFactory->makeInitial();
    myLagNerLbts = myTimeFactory->makeInitial();
    myReadTime = myTimeFactory->makeInitial();
    myReadLookahead = myTimeFactory->makeZero();
  }
  // The creator's module CRCs are the reference every joiner is checked against; a module without a CRC
  // has nothing to be checked against.
  for (std::size_t i = 0; i < modules.size() && i < crcs.size(); ++i) myFomModuleCrcs.emplace(modules[i], crcs[i]);
  myFomModuleNames.insert(modules.begin(), modules.end());
  if (params->fomModuleSorting()) myFomSorter = std::make_unique<QORRti::DtFomSorter>();
  for (auto const& row : theHandlers) myConnectionMgr->addMsgCallback(row.kind, row.handler, this, row.secondary);
  registerTimeAndSyncHandlers(true);
  registerSaveHandlers(true);
}

DtFedExec::~DtFedExec() {
  myReader13.reset();
  myReader1516.reset();
  myReader1516e.reset();
  myFomSorter.reset();
  for (auto const& row : theHandlers) myConnectionMgr->removeMsgCallback(row.kind, row.handler, this, row.secondary);
  registerSaveHandlers(false);
  destroyDistributor();
  registerTimeAndSyncHandlers(false);
  deleteTimeRecords();
  destroyTempTimePool();
  for (auto& entry : myFederates) delete entry.second;
}

QORRti::DtString DtFedExec::fedFileName() const { return myFomModules.empty() ? nullStr : myFomModules.front(); }

DtFederate* DtFedExec::getFederate(unsigned long handle) {
  auto it = myFederates.find(handle);
  return it == myFederates.end() ? nullptr : it->second;
}

bool DtFedExec::isMember(unsigned long handle) const {
  auto it = myFederates.find(handle);
  return it != myFederates.end() && it->second;
}

unsigned long DtFedExec::federateHandleOfConnection(unsigned long connection) const {
  auto pending = myPendingByConnection.find(connection);
  if (pending != myPendingByConnection.end()) return pending->second->handle;
  for (auto const& entry : myFederates)
    if (entry.second->getConnectionHandle() == connection) return entry.first;
  return 0;
}

bool DtFedExec::forThisExec(DtRtiMsg const& msg) const {
  return msg.isForExec(myName.c_str(), static_cast<int>(myHandle));
}

// Issue 32: a message that would reach a member without this execution's own handle is dropped: a joined
// federate's LRC always stamps it, and the wildcard or the name alone would let any connection speak for a member.
bool DtFedExec::fromMember(DtRtiMsg const& msg) const {
  return msg.fedExHandle() == myHandle && isMember(msg.federateHandle());
}

void DtFedExec::sendToFederation(DtRtiMsg* msg) {
  msg->setFedEx(static_cast<int>(myHandle));
  myConnectionMgr->sendAndDelete(msg, myConnectionMgr->internalTransportType(), anyAddr());
}

// --- Joining.

bool DtFedExec::handleJoinFailureCases(DtJoinMsg const& msg) {
  std::vector<QORRti::DtString> none;
  if (msg.fullFedExName().string() != myName) return true;
  if (mySaveInitiated) {
    refuseJoin(msg, DtJoinResponseMsg::JoinSaveInProgress, "", none);
    return true;
  }
  if (myRestoreInProgress) {
    refuseJoin(msg, DtJoinResponseMsg::JoinRestoreInProgress, "", none);
    return true;
  }
  if (!myFullyCreated) {
    refuseJoin(msg, DtJoinResponseMsg::JoinStillCreating, "", none);
    return true;
  }
  std::string name = msg.federateName().string();
  if (!name.empty() && myHandlesByName.count(name)) {
    refuseJoin(msg, DtJoinResponseMsg::JoinNameInUse, "", none);
    return true;
  }
  return false;
}

int DtFedExec::getNextFreeFedHandle() {
  if (myNextFederateHandle > DtRIDParameters::maxNumFederatesLimit()) {
    QORRti::DtWarn(
        "The maximum number of federate handles has been reached.  This may be resolved if you destroy and recreate "
        "the Federation Execution\n");
    return -1;
  }
  if (!mySmartForwarding || myHandleSlots.empty()) return myNextFederateHandle++;
  // Handles still only grow; a handle whose slot is held is passed over for the next one with a free slot, never
  // past the limit: a message header carries a federate handle in 16 bits, and one beyond would be another's.
  long candidate = myNextFederateHandle;
  std::size_t const slots = myHandleSlots.size();
  for (std::size_t tried = 1; candidate > 0 && isFederateHandleSlotInUse(static_cast<unsigned long>(candidate));
       ++tried) {
    if (tried >= slots || candidate >= DtRIDParameters::maxNumFederatesLimit()) {
      QORRti::DtWarn(
          "Federate could not join federation: maximum number of federates has been exceeded.\nIncrease maximum and "
          "restart dorazad.");
      return -1;
    }
    ++candidate;
  }
  unsigned long const handle = static_cast<unsigned long>(candidate);
  QORRti::DtVerbose << "Assigning Federate Handle: " << handle << " to slot: " << federateHandleSlot(handle) << "\n";
  myNextFederateHandle = static_cast<int>(candidate) + 1;
  setFederateHandleSlotInUse(handle, true);
  return static_cast<int>(candidate);
}

unsigned long DtFedExec::federateHandleSlot(unsigned long handle) const {
  return DtRtiMtdDestinationList::destinationIndex(handle);
}

bool DtFedExec::isFederateHandleSlotInUse(unsigned long handle) const {
  unsigned long const slot = federateHandleSlot(handle);
  return slot < myHandleSlots.size() && myHandleSlots[slot];
}

void DtFedExec::setFederateHandleSlotInUse(unsigned long handle, bool used) {
  if (!mySmartForwarding) return;
  unsigned long const slot = federateHandleSlot(handle);
  if (slot < myHandleSlots.size()) myHandleSlots[slot] = used;
}

void DtFedExec::processJoinMsg(DtJoinMsg const& msg) {
  if (handleJoinFailureCases(msg)) return;
  std::vector<QORRti::DtString> modules;
  std::vector<unsigned int> crcs;
  msg.getFomModuleNames(modules);
  msg.getCRCsOfFedFiles(crcs);
  // Every module is checked against its own CRC: a shorter list would let modules pass unchecked.
  if (crcs.size() < modules.size()) {
    refuseJoin(msg, DtJoinResponseMsg::JoinMergeFailed, "Join request carries fewer FOM module CRCs than FOM modules\n",
               modules);
    return;
  }
  unsigned long connection = msg.sourceID();
  if (fomModuleMerging() && distributor()) {
    try {
      for (std::size_t i = 0; i < modules.size(); ++i) myFomModuleCrcs.emplace(modules[i], crcs[i]);
      bool hadEntry = myUploadRequested.count(connection) != 0;
      if (!hadEntry || !myRequestedModulesArrived) requestFedFileUpload(msg);
      if (!hadEntry) myUploadRequested[connection] = false;
    } catch (QORRti::DtException const& e) {
      refuseJoin(msg, DtJoinResponseMsg::JoinMergeFailed, e.what(), joinFomModulesForConnection(connection));
      DtAssistantPopupHelper::popupAssistantMessage("dorazad and joining federate have mismatched CRC values for FOMs",
                                                    QORRti::DtWarn, e.what());
      removeJoinFomModuleForConnection(connection);
      return;
    } catch (...) {
      refuseJoin(msg, static_cast<DtJoinResponseMsg::errorCodes>(12), "", joinFomModulesForConnection(connection));
      removeJoinFomModuleForConnection(connection);
      DtAssistantPopupHelper::popupAssistantMessage("Unknown error in requestFedFileUpload", QORRti::DtWarn);
      return;
    }
  }
  auto repeated = myPendingByConnection.find(connection);
  if (repeated != myPendingByConnection.end()) {
    DtFedJoinInfo& info = *repeated->second;
    info.requestId = static_cast<unsigned short>(msg.requestID());
    info.resendCount = 0;
    info.deadline = myClock.absRealTime() + myResponseSlice;
    info.federateName = msg.federateName().string();
    info.named = !info.federateName.empty();
    info.hostName = msg.federateHostName().string();
    info.fedExName = msg.fullFedExName().string();
    info.hlaVersion = static_cast<DtHlaVersionId>(msg.hlaVersion());
    info.assistantCompId = msg.assistantCompId();
    return;
  }
  int handle = getNextFreeFedHandle();
  if (handle < 0) {
    refuseJoin(msg, DtJoinResponseMsg::JoinTooManyFederates, "", joinFomModulesForConnection(connection));
    removeJoinFomModuleForConnection(connection);
    return;
  }
  std::vector<QORRti::DtString> mismatched;
  for (std::size_t i = 0; i < modules.size(); ++i) {
    auto known = myFomModuleCrcs.find(modules[i]);
    if (known == myFomModuleCrcs.end() || known->second == crcs[i]) continue;
    if (myCrcCheckFedFile) {
      QORRti::DtString detail =
          QORRti::DtString("Fed File ") + modules[i].string() + " does not match the CRC in the dorazad\n";
      DtAssistantPopupHelper::popupAssistantMessage(
          "dorazad and joining federate have mismatched CRC values for Fed File \n", QORRti::DtInfo, detail);
      refuseJoin(msg, DtJoinResponseMsg::JoinMergeFailed, detail, joinFomModulesForConnection(connection));
      // What the refused join brought goes with it: left behind, its modules' CRCs would stay the reference a
      // later joiner bringing the federation's real module of that name is refused against.
      myAwaitingUpload.erase(connection);
      removeJoinFomModuleForConnection(connection);
      setFederateHandleSlotInUse(static_cast<unsigned long>(handle), false);
      return;
    }
    mismatched.push_back(modules[i]);
  }
  if (!mismatched.empty()) {
    QORRti::DtString text("dorazad and joining federate have mismatched CRC values for Fed File \n");
    for (auto const& name : mismatched) {
      text += name;
      text += "\n";
    }
    refuseJoin(msg, DtJoinResponseMsg::JoinWarning, text, joinFomModulesForConnection(connection));
  }
  auto info = std::make_unique<DtFedJoinInfo>();
  info->connection = connection;
  info->requestId = static_cast<unsigned short>(msg.requestID());
  info->fedExName = msg.fullFedExName().string();
  info->federateName = msg.federateName().string();
  info->named = !info->federateName.empty();
  if (!info->named) info->federateName = "Federate" + std::to_string(handle);
  info->federateType = msg.federateType().string();
  info->hostName = msg.federateHostName().string();
  info->handle = static_cast<unsigned long>(handle);
  info->address = msg.ipAddress();
  info->deadline = myClock.absRealTime() + myResponseSlice;
  info->fedExHandle = msg.fedExHandle();
  info->hlaVersion = static_cast<DtHlaVersionId>(msg.hlaVersion());
  info->assistantCompId = msg.assistantCompId();
  DtFedJoinInfo* record = info.get();
  myPendingByConnection[connection] = record;
  myPendingByHandle[record->handle] = std::move(info);
  if (fomModuleMerging() && distributor()) {
    std::vector<QORRti::DtString> const& joinModules = joinFomModulesForConnection(connection);
    if (!joinModules.empty()) {
      // Answered once the modules are in and merged; only then do they join the federation's list: on it sooner,
      // they would reach other joiners as modules of a model that does not hold them, and stay there when the
      // merge fails.
      myAwaitingMerge.insert(connection);
      return;
    }
  }
  acceptJoin(*record);
}

void DtFedExec::refuseJoin(DtJoinMsg const& msg, DtJoinResponseMsg::errorCodes code, QORRti::DtString const& text,
                           std::vector<QORRti::DtString> const& modules) {
  sendJoinResponseMsg(msg.sourceID(), static_cast<unsigned short>(msg.requestID()), 0, 0, "",
                      static_cast<int>(myHandle), msg.fullFedExName().string(), "", modules, 0,
                      myParams->enableNetworkTesting() != 0, myNetworkTestingEnabled,
                      static_cast<DtHlaVersionId>(msg.hlaVersion()), code, text);
}

void DtFedExec::acceptJoin(DtFedJoinInfo& info) {
  info.accepted = true;
  unsigned int crc = myCreateCrcs.empty() ? 0u : myCreateCrcs.front();
  sendJoinResponseMsg(info.connection, info.requestId, crc, info.handle, info.federateName.c_str(),
                      static_cast<int>(myHandle), info.fedExName.c_str(), myMomModuleName, myFomModules, 0,
                      myParams->enableNetworkTesting() != 0, myNetworkTestingEnabled, info.hlaVersion,
                      DtJoinResponseMsg::JoinOk, "");
}

// The answer has no field for the flags: they travel nowhere.
void DtFedExec::sendJoinResponseMsg(unsigned long destinationID, unsigned short requestID, unsigned int crcOfFedFile,
                                    unsigned long federateHandleToUse, char const* federateName, int fedexHandleToUse,
                                    char const* fullFedExName, QORRti::DtString const& momModuleName,
                                    std::vector<QORRti::DtString> const& fomModuleNames, unsigned long /*flags*/,
                                    bool allowNetworkTest, bool networkTestEnabled, DtHlaVersionId hlaVersion,
                                    DtJoinResponseMsg::errorCodes errorCode, QORRti::DtString const& errorString) {
  auto* msg = static_cast<DtJoinResponseMsg*>(myConnectionMgr->create(DtJoinResponseMsgKind));
  if (!msg) return;
  msg->setDestinationID(destinationID);
  msg->setRequestID(requestID);
  msg->setFederateHandleToUse(federateHandleToUse);
  msg->setFederateName(federateName);
  msg->setFedexHandleToUse(static_cast<unsigned int>(fedexHandleToUse) & 0xFFFFu);
  msg->setFullFedExName(fullFedExName);
  msg->setTimeImplName(myTimeFactory ? myTimeFactory->implementationName().c_str() : "");
  msg->setCrcOfFedFile(crcOfFedFile);
  msg->setMomModuleName(momModuleName);
  msg->setfomModuleNames(fomModuleNames);
  msg->setAllowNetworkTest(allowNetworkTest);
  msg->setNetworkTestEnabled(networkTestEnabled);
  if (hlaVersion == 4) {
    std::map<QORRti::DtString, unsigned long> names;
    for (auto const& entry : myHandlesByName) names[entry.first.c_str()] = entry.second;
    // A federate accepted but not yet confirmed may have missed this joiner's answer and this joiner its own,
    // when both join at the same moment; its name goes in too, unless a joined federate holds it.
    for (auto const& pending : myPendingByHandle)
      if (pending.second && pending.second->accepted && pending.second->handle != federateHandleToUse)
        names.emplace(pending.second->federateName.c_str(), pending.second->handle);
    msg->setFederateNamesAndHandles(names);
  }
  msg->setErrorValue(errorCode);
  msg->setErrorString(errorString);
  msg->setFedEx(0);
  myConnectionMgr->sendAndDelete(msg, myConnectionMgr->internalTransportType(), anyAddr());
}

void DtFedExec::processJoinConfirm(DtRtiMsg const& raw) {
  if (!forThisExec(raw)) return;
  auto const& msg = static_cast<DtJoinConfirmMsg const&>(raw);
  auto byConnection = myPendingByConnection.find(msg.sourceID());
  if (byConnection == myPendingByConnection.end()) return;
  unsigned long handle = byConnection->second->handle;
  std::unique_ptr<DtFedJoinInfo> info = std::move(myPendingByHandle[handle]);
  myPendingByHandle.erase(handle);
  myPendingByConnection.erase(byConnection);
  // The join is over: a later join on the same connection starts afresh.
  forgetJoin(info->connection);
  if (msg.errorCode() != 0) {
    QORRti::DtInfo("Join: federate \"%s\" (\"%s\") failed %s when joining %s.\n", info->federateName.c_str(),
                   info->federateType.c_str(), confirmFailureText(msg.errorCode()), myName.c_str());
    setFederateHandleSlotInUse(handle, false);
    pendingJoinEnded(handle);
  } else {
    DtFederate* federate =
        addFederate(info->federateType.c_str(), info->named ? info->federateName.c_str() : "", info->handle,
                    info->connection, info->assistantCompId, info->hostName.c_str(), info->address, info->hlaVersion);
    if (myFederateTimeout > 0) federate->setFederateHeartbeat(myClock.absRealTime() + myFederateTimeout);
    // The handle the join was given, not the one the confirmation's header claims (issue 32: a header's word
    // about its sender is not taken).
    if (myDesignatedFederate == 0) {
      sendDesignatedFederate(handle);
      myDesignatedFederate = handle;
    }
    QORRti::DtInfo << "Federate " << federate->getDescription() << " has joined federation \"" << myName.c_str()
                   << "\".\n";
    if (fomModuleMerging() && QORRti::DtLoadNotifyLevel() > 1)
      for (auto const& module : joinFomModulesForConnection(info->connection))
        QORRti::DtInfo("\t%s\n", module.string());
    announceAllSyncPoints(handle);
    // A joiner that missed the save time would never reach it: the constrained ones would wait for it in vain.
    if (myTimedSavePending && mySaveTime) sendSaveTimeMsg(mySaveLabel.c_str(), *mySaveTime);
    // A save initiated while it was being accepted waits for it; it may have missed the request, which is told
    // again (a federate saving already passes over the repetition).
    if (mySaveInitiated && myFederatesToSave.count(handle) && mySaveInitiateSent) {
      federate->setSaveStatus(1);
      sendSaveInitiateMsg(mySaveLabel.c_str());
    }
  }
  sendLbtsMsg();
}

void DtFedExec::eraseJoin(unsigned long handle) {
  auto it = myPendingByHandle.find(handle);
  if (it == myPendingByHandle.end()) return;
  forgetJoin(it->second->connection);
  myPendingByConnection.erase(it->second->connection);
  myPendingByHandle.erase(it);
  setFederateHandleSlotInUse(handle, false);
  pendingJoinEnded(handle);
}

bool DtFedExec::acceptedJoinPending() const {
  for (auto const& pending : myPendingByHandle)
    if (pending.second && pending.second->accepted) return true;
  return false;
}

void DtFedExec::pendingJoinEnded(unsigned long handle) {
  std::vector<QORRti::DtString> labels;
  for (auto const& entry : mySyncPoints.list()) labels.push_back(entry.first);
  for (auto const& label : labels) synchronizeIfAchieved(mySyncPoints.lookupSyncPoint(label.c_str()));
  // The save went on without it; when it was the last one awaited, the save is complete.
  if (mySaveInitiated && myFederatesToSave.erase(handle) && myFederatesToSave.empty()) endSave(0);
}

void DtFedExec::tickJoin() {
  if (myPendingByHandle.empty()) return;  // the usual tick: no clock read
  double now = myClock.absRealTime();
  for (auto it = myPendingByHandle.begin(); it != myPendingByHandle.end();) {
    DtFedJoinInfo& info = *it->second;
    ++it;  // the current record may go
    if (now <= info.deadline) continue;
    if (info.resendCount > 5) {
      QORRti::DtInfo("Join: federate %s failed to confirm when joining %s.\n", info.federateName.c_str(),
                     myName.c_str());
      // Modules of a join that never got merged leave the federation's module list with it.
      if (myAwaitingMerge.count(info.connection)) removeJoinFomModuleForConnection(info.connection);
      eraseJoin(info.handle);
      continue;
    }
    ++info.resendCount;
    info.deadline = now + (info.resendCount <= 5 ? myResponseSlice : 120.0);
    // A join waiting for its modules is not accepted before they are merged: accepted sooner, the federate would
    // join a model without its own classes.
    if (!myAwaitingMerge.count(info.connection)) acceptJoin(info);
  }
}

DtFederate* DtFedExec::createFederate(char const* type, char const* name, unsigned long handle,
                                      unsigned long connection, int assistantCompId, char const* hostName,
                                      QORRti::DtInetAddr const& address, DtHlaVersionId hlaVersion) {
  return DtFederate::create(type, name, handle, connection, assistantCompId, hostName, address, mySyncPoints,
                            hlaVersion);
}

DtFederate* DtFedExec::addFederate(char const* type, char const* name, unsigned long handle, unsigned long connection,
                                   int assistantCompId, char const* hostName, QORRti::DtInetAddr const& address,
                                   DtHlaVersionId hlaVersion) {
  DtFederate* federate = createFederate(type, name, handle, connection, assistantCompId, hostName, address, hlaVersion);
  federate->setSaveStatus(0);
  federate->setRestoreStatus(0);
  myFederates[handle] = federate;
  myHandlesByName[federate->getName()] = federate->getHandle();
  run(myJoined, federate);
  return federate;
}

bool DtFedExec::deleteFederate(unsigned long handle) {
  auto it = myFederates.find(handle);
  if (it == myFederates.end()) return false;
  std::unique_ptr<DtFederate> federate(it->second);
  myFederates.erase(it);
  myHandlesByName.erase(federate->getName());
  setFederateHandleSlotInUse(handle, false);
  if (myFederates.empty()) myDesignatedFederate = 0;
  run(myResigned, federate.get());
  if (!myStrictNameReservation) releaseNames(handle);
  myJoinFomModules.erase(federate->getConnectionHandle());
  return true;
}

void DtFedExec::sendDesignatedFederate(unsigned long handle) {
  auto* msg = static_cast<DtDesignatedFederateMsg*>(myConnectionMgr->create(DtDesignatedFederateMsgKind));
  if (!msg) return;
  msg->setDesignatedFederate(handle);
  sendToFederation(msg);
}

// --- Liveness and resignation.

void DtFedExec::processAlive(DtRtiMsg const& msg) {
  // An Alive refreshes only the federate of the execution it names: federate handles repeat across executions,
  // and taken for every execution's federate of that handle, one live federate would keep a silent namesake in
  // another federation from ever being found lost. A federate resigned by the executive may beat a little longer.
  if (!fromMember(msg)) return;
  DtFederate* federate = getFederate(msg.federateHandle());
  if (federate) federate->setFederateHeartbeat(myClock.absRealTime());
}

void DtFedExec::resetClockForHeartBeat() {
  if (myFederateTimeout <= 0) return;
  double now = myClock.absRealTime();
  for (auto& entry : myFederates) entry.second->setFederateHeartbeat(now);
}

void DtFedExec::tickFederates() {
  if (myFederateTimeout <= 0 || mySaveInitiated || myRestoreInProgress) return;
  double now = myClock.absRealTime();
  double limit = myFederateTimeout;
  if (myParams->reconnectEnabled() && myParams->internalMsgReliableWhenUsingDorazad())
    limit += 2.0 * myParams->federateReconnectPause() + myResponseSlice;
  std::vector<unsigned long> lost;
  double silentSince = now;
  for (auto const& entry : myFederates) {
    double beat = entry.second->federateHeartbeat();
    if (beat > 0 && now - beat > limit) {
      lost.push_back(entry.first);
      silentSince = std::min(silentSince, beat + limit);
    }
  }
  // Issue 72: a forwarder that stands still silences every federate behind it at once: none is blamed until the
  // way their heartbeats come is shown to work.
  if (!lost.empty() && myRelayWitness && !myRelayWitness(silentSince)) return;
  for (unsigned long handle : lost) {
    DtFederate* federate = getFederate(handle);
    QORRti::DtWarn << "Lost contact with " << federate->getDescription() << " in federation " << myName.c_str()
                   << ".\n";
    // Once per silence: the federate leaves when its Resign is processed, until then it is not resent.
    federate->setFederateHeartbeat(-1);
    resignFederate(handle, QORRti::DtDeleteObjectsThanDivest, 1);
  }
}

bool DtFedExec::resignFederate(unsigned long handle, QORRti::DtResignAction action, DtResignReason reason) {
  if (!isMember(handle)) return false;
  DtTimeInfo const* record = myRegulatingFederates.lookupByHandle(handle);
  if (!record) record = myConstrainedFederates.lookupByHandle(handle);
  sendResignMsg(myName.c_str(), handle, action, reason, record);
  // The forwarder never hands a message back to its sender: the executive takes the federate out itself, so that
  // a destroy after a forced resignation is not refused for a federate that is gone. A copy that does come back
  // finds no federate and is only logged.
  DtResignMsg order(myName.c_str(), handle, action, reason, static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
  order.setFedEx(static_cast<int>(myHandle));
  removeResigned(order);
  return true;
}

void DtFedExec::sendResignMsg(char const* federationName, unsigned long handle, QORRti::DtResignAction action,
                              DtResignReason reason, DtTimeInfo const* record) {
  auto* msg = static_cast<DtResignMsg*>(myConnectionMgr->create(DtResignMsgKind));
  if (!msg) return;
  msg->set(federationName, handle, action, reason);
  if (record) msg->setTimeStamp(record->time());
  // The members know the federation by the execution handle in the tag.
  msg->setFedEx(static_cast<int>(myHandle));
  myConnectionMgr->sendAndDelete(msg, myConnectionMgr->internalTransportType(), anyAddr());
}

void DtFedExec::processResign(DtRtiMsg const& raw) {
  if (!forThisExec(raw) || raw.fedExHandle() != myHandle) return;
  auto const& msg = static_cast<DtResignMsg const&>(raw);
  unsigned long const handle = msg.federateHandle();
  // Issue 32 (a forged Resign forced another federate out): a federate resigns itself with reason 0, or 5 when it
  // awaits the answer. The other reasons are the executive's orders, which it carries out where it gives them: one
  // that arrives is not its own. The MOM's resign service and the assistant's exit are carried out by the
  // federate's own LRC, the assistant's delete by the executive itself.
  unsigned long const reason = msg.resignReason();
  if (reason != 0 && reason != 5 && (myPendingByHandle.count(handle) || isMember(handle))) return;
  removeResigned(raw);
}

void DtFedExec::removeResigned(DtRtiMsg const& raw) {
  auto const& msg = static_cast<DtResignMsg const&>(raw);
  unsigned long handle = msg.federateHandle();
  if (myPendingByHandle.count(handle)) {
    eraseJoin(handle);
    sendResignResponseMsgIfNecessary(msg, 0, handle);
    return;
  }
  DtFederate* federate = getFederate(handle);
  if (!federate) {
    QORRti::DtVerbose("Resign message with bad federate handle: %lu\n", handle);
    sendResignResponseMsgIfNecessary(msg, 1, handle);
    return;
  }
  // A save or restore the leaver was part of ends first, before the points it leaves and its resignation's log.
  federateLeftSaveRestore(handle);
  // The leaver is no longer awaited at any point: it counts as achieved.
  std::vector<QORRti::DtString> labels;
  for (auto const& entry : federate->syncPtList().list()) labels.push_back(entry.first);
  for (auto const& label : labels) {
    DtSyncPt* point = mySyncPoints.lookupSyncPoint(label.c_str());
    if (!point) continue;
    federate->setFederateSyncPtAchieved(label.c_str(), true);
    processSyncPtAchievedCallbacks(point, federate);
    synchronizeIfAchieved(point);
  }
  QORRti::DtInfo << "Federate " << federate->getDescription() << " has resigned from federation \"" << myName.c_str()
                 << "\".\n";
  deleteFederate(handle);
  sendResignResponseMsgIfNecessary(msg, 0, handle);
  resignFederateTime(handle);
}

void DtFedExec::sendResignResponseMsgIfNecessary(DtRtiMsg const& raw, unsigned int response, unsigned long handle) {
  if (static_cast<DtResignMsg const&>(raw).resignReason() != 5) return;
  auto* msg = static_cast<DtResignRespMsg*>(myConnectionMgr->create(DtResignRespMsgKind));
  if (!msg) return;
  msg->setFederateHandle(handle);
  msg->setResignResponse(static_cast<unsigned char>(response));
  myConnectionMgr->sendAndDelete(msg, myConnectionMgr->internalTransportType(), anyAddr());
}

// --- Connections.

void DtFedExec::disconnectFederate(DtFederate* federate) { run(myDisconnected, federate); }
void DtFedExec::reconnectFederateSucceeded(DtFederate* federate) { run(myReconnectSucceeded, federate); }
void DtFedExec::reconnectFederateFailed(DtFederate* federate) { run(myReconnectFailed, federate); }

bool DtFedExec::restoreFederateConnection(unsigned long handle, unsigned long newConnection,
                                          unsigned long& oldConnection) {
  DtFederate* federate = getFederate(handle);
  if (!federate) return false;
  oldConnection = federate->getConnectionHandle();
  federate->setConnectionHandle(newConnection);
  auto* msg = static_cast<DtReconnectMsg*>(myConnectionMgr->create(DtReconnectMsgKind));
  if (msg) {
    std::unique_ptr<DtReconnectMsg> owned(msg);
    msg->set(oldConnection, newConnection, handle, DtReconnectMsg::DtReconnectAccepted);
    msg->setFedEx(static_cast<int>(myHandle));
    myConnectionMgr->send(*msg, QORRti::DtReliable, anyAddr());
  }
  QORRti::DtInfo("Federate %s reconnected on connection %lu to federation %s\n", federate->getDescription(),
                 newConnection, myName.c_str());
  return true;
}

bool DtFedExec::removeFederateConnection(unsigned long connection) {
  // Only a join still waiting for its upload takes its modules with it: a merged module's classes stay in the model.
  if (myAwaitingUpload.erase(connection)) removeJoinFomModuleForConnection(connection);
  auto pending = myPendingByConnection.find(connection);
  if (pending != myPendingByConnection.end()) {
    eraseJoin(pending->second->handle);
    return true;
  }
  for (auto const& entry : myFederates) {
    DtFederate* federate = entry.second;
    if (federate->getConnectionHandle() != connection) continue;
    QORRti::DtWarn << "dorazad forcing resignation of " << federate->getDescription() << " from federation "
                   << myName.c_str() << "\n";
    if (myParams->reconnectEnabled()) reconnectFederateFailed(federate);
    resignFederate(entry.first, QORRti::DtDeleteObjectsThanDivest, 2);
    return true;
  }
  return false;
}

bool DtFedExec::tick() {
  tickSaveRestore();
  tickJoin();
  tickFederates();
  if (distributeFedFiles()) return tickDistributor();
  return true;
}

void DtFedExec::printFederates() const {
  for (auto const& entry : myFederates) {
    DtFederate const* f = entry.second;
    std::cout << "   ";
    if (f->isNamed()) std::cout << f->getName() << '\t';
    std::cout << f->getHandle() << '\t' << f->getType() << '\t' << f->getFederateHost().toDtString().string() << '\n';
  }
}

// --- Network testing and RID parameters.

void DtFedExec::enableNetworkTesting() {
  myNetworkTestingEnabled = true;
  sendEnableDisableNetworkTestingMsg(myName.c_str(), true);
}

void DtFedExec::disableNetworkTesting() {
  myNetworkTestingEnabled = false;
  sendEnableDisableNetworkTestingMsg(myName.c_str(), false);
}

void DtFedExec::sendEnableDisableNetworkTestingMsg(char const* fedExName, bool enabled) {
  auto* msg =
      static_cast<DtEnableDisableNetworkTestingMsg*>(myConnectionMgr->create(DtEnableDisableNetworkTestingMsgKind));
  if (!msg) return;
  msg->set(fedExName, enabled);
  sendToFederation(msg);
}

void DtFedExec::changeLatencyTestMode(unsigned long initiator, bool runTest, bool continuousUpdate,
                                      bool shouldHaltContinuous, bool observingResults, unsigned int interactionPeriod,
                                      unsigned int numInteractions, unsigned int payloadBytes) {
  auto* msg = static_cast<DtChangeLatencyTestModeMsg*>(myConnectionMgr->create(DtChangeLatencyTestModeMsgKind));
  if (!msg) return;
  msg->setInitiator(initiator);
  msg->setRunTest(runTest);
  msg->setContinuousUpdate(continuousUpdate);
  msg->setShouldHaltContinuous(shouldHaltContinuous);
  msg->setObservingResults(observingResults);
  msg->setInteractionPeriod(interactionPeriod);
  msg->setNumInteractions(numInteractions);
  msg->setPayloadBytes(payloadBytes);
  sendToFederation(msg);
}

bool DtFedExec::transferRidParams(unsigned long handle, QORRti::DtString const& text) {
  if (!isMember(handle)) return false;
  sendTransferRidParamsMsg(myName.c_str(), handle, text);
  return true;
}

void DtFedExec::sendTransferRidParamsMsg(char const*, unsigned long handle, QORRti::DtString const& text) {
  // Addressed to the one federate; the header names no federation.
  auto* msg = static_cast<DtTransferRidParamsMsg*>(myConnectionMgr->create(DtTransferRidParamsMsgKind));
  if (!msg) return;
  msg->setDestinationID(handle);
  msg->writeRidTestBlock(text.string(), static_cast<unsigned int>(text.length()));
  myConnectionMgr->sendAndDelete(msg, myConnectionMgr->internalTransportType(), anyAddr());
}

// --- Name reservation.

void DtFedExec::processReserveName(DtRtiMsg const& raw) {
  if (!fromMember(raw)) return;
  auto const& msg = static_cast<DtReserveNameMsg const&>(raw);
  std::string name = msg.objectName().string();
  unsigned long federate = raw.federateHandle();
  bool free = myReservedNames.insert(name).second;
  if (free) myReservedNamesByFederate[federate].insert(name);
  sendNameReservedMsg(federate, name, free);
}

void DtFedExec::processReserveMultiName(DtRtiMsg const& raw) {
  if (!fromMember(raw)) return;
  auto const& msg = static_cast<DtReserveMultiNameMsg const&>(raw);
  std::set<std::wstring> names, reserved, taken;
  msg.getObjectNames(names);
  unsigned long federate = raw.federateHandle();
  for (auto const& wide : names) {
    std::string name = QORRti::DtToString(wide);
    if (myReservedNames.count(name)) {
      taken.insert(wide);
    } else {
      reserved.insert(wide);
      myReservedNames.insert(name);
      myReservedNamesByFederate[federate].insert(name);
    }
  }
  if (!reserved.empty()) sendMultiNameReservedMsg(federate, reserved, true);
  if (!taken.empty()) sendMultiNameReservedMsg(federate, taken, false);
}

void DtFedExec::processReleaseMultiName(DtRtiMsg const& raw) {
  if (!fromMember(raw)) return;
  auto const& msg = static_cast<DtReleaseMultiNameMsg const&>(raw);
  std::set<std::wstring> names;
  msg.getObjectNames(names);
  auto held = myReservedNamesByFederate.find(raw.federateHandle());
  if (held == myReservedNamesByFederate.end()) return;
  // Only the holder releases a name: another federate's release must not free it.
  for (auto const& wide : names) {
    std::string name = QORRti::DtToString(wide);
    if (held->second.erase(name)) myReservedNames.erase(name);
  }
}

void DtFedExec::releaseNames(unsigned long federate) {
  auto held = myReservedNamesByFederate.find(federate);
  if (held == myReservedNamesByFederate.end()) return;
  for (auto const& name : held->second) myReservedNames.erase(name);
  myReservedNamesByFederate.erase(held);
}

void DtFedExec::sendNameReservedMsg(unsigned long federate, std::string const& name, bool result) {
  auto* msg = static_cast<DtNameReservedMsg*>(myConnectionMgr->create(DtNameReservedMsgKind));
  if (!msg) return;
  msg->setRequestingFederate(federate);
  msg->setObjectName(name.c_str());
  msg->setResult(result ? 1 : 0);
  sendToFederation(msg);
}

void DtFedExec::sendMultiNameReservedMsg(unsigned long federate, std::set<std::wstring> const& names, bool result) {
  auto* msg = static_cast<DtMultiNameReservedMsg*>(myConnectionMgr->create(DtMultiNameReservedMsgKind));
  if (!msg) return;
  msg->setRequestingFederate(federate);
  msg->setObjectNames(names);
  msg->setResult(result ? 1 : 0);
  sendToFederation(msg);
}

// --- Callback lists.

void DtFedExec::run(FedCallbacks const& list, DtFederate* federate) {
  FedCallbacks copy(list);
  for (auto const& entry : copy) entry.function(federate, entry.userData);
}

void DtFedExec::addFederateJoinedCallback(FedCallback fn, void* data) { myJoined.emplace_back(fn, data); }
void DtFedExec::removeFederateJoinedCallback(FedCallback fn, void* data) { removeFirst(myJoined, fn, data); }
void DtFedExec::addFederateResignedCallback(FedCallback fn, void* data) { myResigned.emplace_back(fn, data); }
void DtFedExec::removeFederateResignedCallback(FedCallback fn, void* data) { removeFirst(myResigned, fn, data); }
void DtFedExec::addFederateDisconnectedCallback(FedCallback fn, void* data) { myDisconnected.emplace_back(fn, data); }
void DtFedExec::removeFederateDisconnectedCallback(FedCallback fn, void* data) {
  removeFirst(myDisconnected, fn, data);
}
void DtFedExec::addFederateReconnectSucceededCallback(FedCallback fn, void* data) {
  myReconnectSucceeded.emplace_back(fn, data);
}
void DtFedExec::removeFederateReconnectSucceededCallback(FedCallback fn, void* data) {
  removeFirst(myReconnectSucceeded, fn, data);
}
void DtFedExec::addFederateReconnectFailedCallback(FedCallback fn, void* data) {
  myReconnectFailed.emplace_back(fn, data);
}
void DtFedExec::removeFederateReconnectFailedCallback(FedCallback fn, void* data) {
  removeFirst(myReconnectFailed, fn, data);
}

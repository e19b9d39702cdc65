// Federation save and restore as the executive coordinates them: the requests, the federates' reports, the
// end of each with its result, the time-out, and the execution's own save file.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/VariableLengthData.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <set>
#include <stdexcept>

#include "connectMgr.h"
#include "fedExec.h"
#include "fedExecSaveFile.h"
#include "fedMgr.h"
#include "fedTimeFactory.h"
#include "rtiMsgs.h"

namespace {

// Message handlers, called with the execution as user data.
template <void (DtFedExec::*Handler)(DtRtiMsg const&)>
void saveCb(DtRtiMsg const& m, void* d) {
  (static_cast<DtFedExec*>(d)->*Handler)(m);
}

// Joins a message kind to the handler for it, already wrapped by saveCb into the plain function
// that the connection manager can call.
struct SaveHandlerRow {
  DtRtiMsgKind kind;
  DtConnectionMgr::Handler handler;
};
// registerSaveHandlers() walks this table both to add and to remove, so each callback is removed
// with the same kind and function it was added with. A new save or restore message needs a row
// here before its handler is ever called.
SaveHandlerRow const theSaveHandlers[] = {
    {DtSaveRequestMsgKind, saveCb<&DtFedExec::processSaveRequest>},
    {DtSaveRequestTsoMsgKind, saveCb<&DtFedExec::processSaveRequestTso>},
    {DtInitiatedSaveMsgKind, saveCb<&DtFedExec::processInitiatedSave>},
    {DtSaveTimeAdvanceMsgKind, saveCb<&DtFedExec::processSaveTimeAdvance>},
    {DtSaveBegunMsgKind, saveCb<&DtFedExec::processSaveBegun>},
    {DtSaveCompleteMsgKind, saveCb<&DtFedExec::processSaveComplete>},
    {DtAbortSaveMsgKind, saveCb<&DtFedExec::processAbortSave>},
    {DtRestoreRequestMsgKind, saveCb<&DtFedExec::processRestoreRequest>},
    {DtRestoreBegunMsgKind, saveCb<&DtFedExec::processRestoreBegun>},
    {DtRestoreCompleteMsgKind, saveCb<&DtFedExec::processRestoreComplete>},
    {DtAbortRestoreMsgKind, saveCb<&DtFedExec::processAbortRestore>},
};

// Copies the bytes out, so the result does not depend on the life of the source. Data of size 0
// gives an empty vector, which restore() reads as "no time was saved" for the two next-event
// bounds.
std::vector<unsigned char> bytesOf(rti1516e::VariableLengthData const& data) {
  auto const* p = static_cast<unsigned char const*>(data.data());
  return std::vector<unsigned char>(p, p + data.size());
}

// Takes a snapshot of the handles in list order. The save file stores lists this way, as handles
// without the records, and processInitiatedSave() uses it to go through the constrained federates.
std::vector<unsigned long> handlesOf(DtTimeInfoList const& list) {
  std::vector<unsigned long> out;
  for (DtSortedListItem* item = list.first(); item; item = item->next())
    out.push_back(static_cast<DtTimeInfo*>(item->data())->federateHandle());
  return out;
}

// Refills a time list from its saved handles with the records read from the file; a handle without record is
// told and skipped. Marks every record the list takes; the list is empty (the old records went first).
void restoreTimeInfoList(std::vector<unsigned long> const& handles,
                         std::map<unsigned long, std::unique_ptr<DtTimeInfo>> const& records, DtTimeInfoList& list,
                         std::set<DtTimeInfo*>& used) {
  // The lists share records: a handle found in three lists adds the same DtTimeInfo three times,
  // and `used` holds it once. That set later decides which records restore() lets go of and which
  // it frees.
  for (unsigned long handle : handles) {
    auto found = records.find(handle);
    if (found == records.end()) {
      QORRti::DtWarn("Time info not found for federate handle %lu\n", handle);
      continue;
    }
    // A handle repeated within one saved list is added only once.
    if (list.lookupByHandle(handle)) continue;
    list.add(found->second.get());
    used.insert(found->second.get());
  }
}

// One record per handle: a record met again replaces the earlier one and moves to the end.
void collectTimeInfoSet(DtTimeInfoList const& list, std::vector<DtTimeInfo const*>& set) {
  // Called for one list after another with the same set. Lists holding 3, 5 and then 3 leave the
  // set as 5, 3: the second 3 removes the first and goes to the end.
  for (DtSortedListItem* item = list.first(); item; item = item->next()) {
    auto const* record = static_cast<DtTimeInfo const*>(item->data());
    for (auto it = set.begin(); it != set.end(); ++it) {
      if ((*it)->federateHandle() != record->federateHandle()) continue;
      // The erase invalidates the loop's iterators, so the loop must stop here. One match is
      // enough, as the set never holds two records of one handle.
      set.erase(it);
      break;
    }
    set.push_back(record);
  }
}

// Whole seconds of calendar time, the unit in which mySaveRestoreDeadline is set and compared.
long wallClock() { return static_cast<long>(std::time(nullptr)); }

// Save results a timed request can end with before any federate saves.
constexpr unsigned int theTimeUnreadable = 1;
// Both values go through refuseTimedSave() into the save-finished message, so they must stay in
// step with the results endSave() sends.
constexpr unsigned int theTimeCannotBeHonored = 5;

}  // namespace

// Adding also reads the time-out from the parameters, and removing also drops the records prepared
// for a restore. The execution itself is the user data of every callback, so the callbacks must be
// removed before it goes away.
void DtFedExec::registerSaveHandlers(bool add) {
  for (auto const& row : theSaveHandlers) {
    if (add)
      myConnectionMgr->addMsgCallback(row.kind, row.handler, this, false);
    else
      myConnectionMgr->removeMsgCallback(row.kind, row.handler, this, false);
  }
  if (add) {
    mySaveRestoreTimeout = myParams->saveRestoreTimeout();
  } else {
    deleteRestoreFederates();
  }
}

// The handlers below look up the sender with getFederate() and use the result without a null test.
// They depend on this check having shown first that the sender is a member.
bool DtFedExec::acceptSaveMsg(DtRtiMsg const& msg) const { return fromMember(msg); }

void DtFedExec::getSaveFileName(char const* label, QORRti::DtString& name, bool) {
  // Issue 22: a label from a federate never leaves the save directory; its separators are escaped as the
  // federates' own save files escape them.
  std::string file = myParams->saveRestoreDirectoryPath().c_str();
  // The file name carries both the label and the federation's name, so federations saving under
  // one label into the same directory write files of their own. The directory is used as
  // configured, with no separator added. Saving and restoring build the name here alike, which is
  // how a restore finds what a save wrote.
  file += DtFederateMgr::fileNameComponent(label).stdString() + "-" +
          DtFederateMgr::fileNameComponent(myName.c_str()).stdString() + "-HLA_fedex.sav";
  name = file.c_str();
}

void DtFedExec::getRestoreFileName(char const* label, QORRti::DtString& name) { getSaveFileName(label, name, false); }

// LogicalTime is abstract, so the object that holds the save time has to come from the
// federation's time factory. It is made on the first call and assigned in place afterwards.
// Without a factory nothing is stored.
void DtFedExec::setSaveTime(rti1516e::LogicalTime const& time) {
  if (!myTimeFactory) return;
  if (!mySaveTime) mySaveTime = myTimeFactory->makeInitial();
  *mySaveTime = time;
}

// ---- senders ---------------------------------------------------------------------------------------------------

void DtFedExec::sendSaveInitiateMsg(char const* label) {
  auto* msg = static_cast<DtSaveInitiateMsg*>(myConnectionMgr->create(DtSaveInitiateMsgKind));
  if (!msg) return;
  msg->setLabel(label);
  sendToFederation(msg);
}

void DtFedExec::sendSaveInitiateConstrainedMsg(char const* label) {
  auto* msg = static_cast<DtSaveInitiateConstrainedMsg*>(myConnectionMgr->create(DtSaveInitiateConstrainedMsgKind));
  if (!msg) return;
  msg->setLabel(label);
  sendToFederation(msg);
}

// The request identifier travels in 16 bits: 65541 is sent as 5. The requester's handle goes
// along, since the message is sent to the whole federation.
void DtFedExec::sendSaveResponse(unsigned long requester, unsigned long requestId, char const* label, bool flag) {
  auto* msg = static_cast<DtSaveResponseMsg*>(myConnectionMgr->create(DtSaveResponseMsgKind));
  if (!msg) return;
  msg->set(requester, static_cast<unsigned short>(requestId & 0xFFFFu), label, flag ? DtSaveAccepted : DtSaveRefused);
  sendToFederation(msg);
}

void DtFedExec::sendRestoreReply(unsigned long requester, char const* label, unsigned int reply) {
  auto* msg = static_cast<DtRestoreReplyMsg*>(myConnectionMgr->create(DtRestoreReplyMsgKind));
  if (!msg) return;
  msg->setDestinationID(requester);
  msg->setReply(reply);
  msg->setLabel(label);
  sendToFederation(msg);
}

// ---- save ------------------------------------------------------------------------------------------------------

void DtFedExec::processSaveRequest(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw)) return;
  auto const& msg = static_cast<DtSaveRequestMsg const&>(raw);
  QORRti::DtString const label = msg.label();
  // Issue 22: a save announced to the federates runs to its end under its own label: restarting it under another
  // would leave files of two labels behind, none of them a whole save.
  if (mySaveInitiated || mySaveInProgress) {
    QORRti::DtVerbose << "Save request already in progress";
    sendSaveResponse(raw.federateHandle(), msg.requestID(), label.c_str(), false);
    return;
  }
  // Strictly below the minimum bound is the same test checkTimedSave() uses to start a pending
  // save, so such a save is about to begin by itself and this request does not displace it.
  if (myTimedSavePending && mySaveTime && *mySaveTime < minLbts()) {
    QORRti::DtVerbose << "Timed save request pending already in progress\n";
    return;
  }
  // Must be cleared before initiateSave(), which reads the flag to choose between the plain and
  // the constrained announcement; left set, this untimed save would wait for reports from the
  // constrained federates.
  myTimedSavePending = false;
  mySaveRequester = raw.federateHandle();
  sendSaveResponse(raw.federateHandle(), msg.requestID(), label.c_str(), true);
  initiateSave(label.c_str());
}

// Handles a save asked for at a logical time. A readable time that no constrained federate may
// have passed is stored and announced to the federation. With constrained federates the save then
// stays pending until the minimum bound passes the time; with none it starts at once.
void DtFedExec::processSaveRequestTso(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw) || !myTimeFactory) return;
  auto const& msg = static_cast<DtSaveRequestTsoMsg const&>(raw);
  if (mySaveInitiated) {
    QORRti::DtVerbose << "Save request already in progress";
    return;
  }
  if (mySaveInProgress) {
    QORRti::DtVerbose << "Timed save request pending already in progress\n";
    return;
  }
  rti1516e::LogicalTime const* time = nullptr;
  try {
    // Decoding may throw on bad bytes. Both a throw and a null result end as a refusal below, so
    // the requester hears of it instead of waiting at its time.
    time = msg.time(myTimeFactory.get());
  } catch (...) {
    time = nullptr;
  }
  QORRti::DtString const label = msg.label();
  // The requester's grants stop at the time until it hears how its request ended.
  if (!time) {
    QORRti::DtWarn << "Timed save request of federate " << raw.federateHandle() << " carries no readable time.\n";
    refuseTimedSave(label.c_str(), theTimeUnreadable);
    return;
  }
  if (unsigned long const passer = constrainedFederatePast(*time)) {
    QORRti::DtInfo << "Timed save \"" << label.c_str() << "\" of federation " << myName.c_str()
                   << " cannot be honored: federate " << passer << " may already be past its time.\n";
    refuseTimedSave(label.c_str(), theTimeCannotBeHonored);
    return;
  }
  mySaveRequester = raw.federateHandle();
  // Copies the time into the execution, since the save may start long after this message is gone.
  setSaveTime(*time);
  sendSaveTimeMsg(label.c_str(), *mySaveTime);
  if (myConstrainedFederates.count() != 0) {
    QORRti::DtVerbose("Waiting to start timed save, label: %s\n", label.c_str());
    myTimedSavePending = true;
    mySaveLabel = label;
    // The bound may already lie beyond the save time, in which case no later change of it is
    // needed and the save starts now.
    checkTimedSave();
    return;
  }
  initiateSave(label.c_str());
}

// A federate's grant needs only the bound it was sent: one whose time lies beyond the save time, with a bound
// above the save time too, may have been granted past it (or will be, before it hears of the save), and cannot
// go back. A requester whose view of the bounds is up to date never asks for such a time: a regulating one is
// itself below every other federate's bound, and a constrained one's bound is below every other's time.
unsigned long DtFedExec::constrainedFederatePast(rti1516e::LogicalTime const& time) const {
  // With a save time of 10, a constrained federate whose record says 15 and whose bound is 12 is
  // returned, as it may have been granted 12 or so already. With a bound of 9 it cannot have
  // passed 10 and is skipped, as is one whose own time is 10 or less.
  for (DtSortedListItem* item = myConstrainedFederates.first(); item; item = item->next()) {
    auto const* record = static_cast<DtTimeInfo const*>(item->data());
    if (!(time < record->time())) continue;
    unsigned long const handle = record->federateHandle();
    // The federate that sets the minimum is measured against lagLbts() instead of the minimum. The
    // next-event bounds below can only raise this value, so the test uses the highest bound the
    // federate may have acted on.
    rti1516e::LogicalTime const* bound = handle == minLbtsFederate() ? &lagLbts() : &minLbts();
    if (rti1516e::LogicalTime const* ner = nerBoundFor(handle); ner && *bound < *ner) bound = ner;
    // A next-event bound it was sent before the last one was forgotten (a regulator enabled since) holds too.
    if (rti1516e::LogicalTime const* kept = nerShareOf(handle); kept && *bound < *kept) bound = kept;
    if (time < *bound) return handle;
  }
  // No constrained federate is past the time; the caller takes 0 as false, so 0 must never be the
  // handle of a member.
  return 0;
}

// When a timed save is pending, endSave() does the telling, because it also clears the pending
// state, the deadline and the sets; it sends mySaveLabel, so the label is put there first.
// Otherwise there is no state to clear and the message alone is enough.
void DtFedExec::refuseTimedSave(char const* label, unsigned int result) {
  if (myTimedSavePending) {
    mySaveLabel = label;
    endSave(result);
  } else {
    sendSaveFinishedMsg(label, result);
  }
}

// The result is cast as it stands, so callers must pass values that DtSaveFinishedResult knows.
void DtFedExec::sendSaveFinishedMsg(char const* label, unsigned int result) {
  auto* msg = static_cast<DtSaveFinishedMsg*>(myConnectionMgr->create(DtSaveFinishedMsgKind));
  if (!msg) return;
  msg->set(label, static_cast<DtSaveFinishedResult>(result));
  sendToFederation(msg);
}

// Starts a pending timed save once the minimum bound is strictly above its time: for a save time
// of 10, a bound of 10 still waits and 10.5 starts it. Calling it again is harmless, since
// initiateSave() clears the pending flag.
void DtFedExec::checkTimedSave() {
  if (myTimedSavePending && mySaveTime && *mySaveTime < minLbts()) initiateSave(mySaveLabel.c_str());
}

// Begins a save in one of two ways. An untimed one marks every member as instructed and sends the
// initiate message at once. A timed one sends the constrained message first, and
// processInitiatedSave() sends the general one after all constrained federates have reported. The
// set filled here is what processSaveComplete() counts down.
void DtFedExec::initiateSave(char const* label) {
  myFederatesToSave.clear();
  for (auto const& entry : myFederates) {
    myFederatesToSave.insert(entry.first);
    if (!myTimedSavePending) entry.second->setSaveStatus(1);
  }
  // An accepted joiner hears the request as the members do: the save waits for it too, or it would end as a whole
  // save of the federation without the state of one of its federates, and no restore could match it.
  for (auto const& pending : myPendingByHandle)
    if (pending.second && pending.second->accepted) myFederatesToSave.insert(pending.first);
  QORRti::DtVerbose("Starting save, label: %s\n", label);
  // With a time-out of 300 and a clock at 1000 the deadline is 1300, and tickSaveRestore() ends
  // the save from 1301 on.
  mySaveRestoreDeadline = wallClock() + mySaveRestoreTimeout;
  if (myTimedSavePending) {
    sendSaveInitiateConstrainedMsg(label);
    // Reports left from an earlier save must not count towards this one, or the general
    // announcement could go out too early.
    myInitiatedSaveFederates.clear();
    mySaveInitiateSent = false;
  } else {
    sendSaveInitiateMsg(label);
    mySaveInitiateSent = true;
  }
  mySaveInitiated = true;
  mySaveLabel = label;
  // Cleared last, because the status loop and the choice of message above both depend on it.
  myTimedSavePending = false;
}

void DtFedExec::processInitiatedSave(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw) || !mySaveInitiated) return;
  unsigned long const sender = raw.federateHandle();
  myInitiatedSaveFederates.insert(sender);
  getFederate(sender)->setSaveStatus(1);
  // With federates 2 and 5 constrained, the report of 2 alone returns here; the report of 5
  // completes the set and lets the general announcement go out. The list is read afresh for each
  // report, so it is the present constrained federates that count.
  for (unsigned long handle : handlesOf(myConstrainedFederates))
    if (!myInitiatedSaveFederates.count(handle)) return;
  sendSaveInitiateMsg(mySaveLabel.c_str());
  mySaveInitiateSent = true;
  // The constrained federates got status 1 with their own reports; the others are instructed only
  // by the message just sent.
  for (auto const& entry : myFederates)
    if (!myConstrainedFederates.lookupByHandle(entry.first)) entry.second->setSaveStatus(1);
}

// Sets the sender back to the "instructed" status while a save is running; it changes neither the
// set of federates waited for nor the progress flag.
void DtFedExec::processSaveTimeAdvance(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw) || !mySaveInitiated) return;
  getFederate(raw.federateHandle())->setSaveStatus(1);
}

void DtFedExec::processSaveBegun(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw)) return;
  // The flag is raised only for a save that was announced, so a late report cannot make the
  // execution look busy and refuse later requests.
  if (mySaveInitiated) mySaveInProgress = true;
  getFederate(raw.federateHandle())->setSaveStatus(2);
}

// Counts down the federates the save waits for. For 1, 2 and 3, two successes leave one handle and
// nothing ends; the third empties the set and ends the save with 0. A single failure ends it at
// once with 2, without waiting for the others.
void DtFedExec::processSaveComplete(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw) || !mySaveInitiated) return;
  auto const& msg = static_cast<DtSaveCompleteMsg const&>(raw);
  unsigned long const sender = raw.federateHandle();
  bool const success = msg.successIndicator();
  myFederatesToSave.erase(sender);
  QORRti::DtVerbose("Federate %d reports save %s\n", static_cast<int>(sender), success ? "complete" : "failed");
  getFederate(sender)->setSaveStatus(3);
  if (!success)
    endSave(2);
  else if (myFederatesToSave.empty())
    endSave(0);
}

// One member's abort ends the save for the whole federation, with result 6.
void DtFedExec::processAbortSave(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw) || !mySaveInitiated) return;
  QORRti::DtVerbose("Federate %d aborted the save\n", static_cast<int>(raw.federateHandle()));
  endSave(6);
}

// Every end of a save comes through here. The results are 0 for success, 1 for the execution's own
// file failing, 2 for a federate's failure, 3 for a resignation, 4 for the time-out, 6 for an
// abort, and those of refuseTimedSave(). All save state is reset whatever the result, so the next
// request starts from nothing.
void DtFedExec::endSave(unsigned int result) {
  if (result == 0) {
    QORRti::DtInfo << "All federates have finished saving; saving fedex\n";
    // The execution's own file is written before the federates are told, so that a failure here
    // can still turn their result from 0 into 1.
    if (save(mySaveLabel.c_str())) {
      QORRti::DtInfo << "Fedex save complete; resuming federates\n";
    } else {
      QORRti::DtInfo << "Fedex save failed; resuming federates\n";
      result = 1;
    }
  }
  // A timed save still pending was announced with its save time: the federates hold their grants there until
  // they hear how it ended, so they are told as they are after an initiated save.
  if (mySaveInitiated || myTimedSavePending) {
    sendSaveFinishedMsg(mySaveLabel.c_str(), result);
    mySaveInitiated = false;
    for (auto const& entry : myFederates) entry.second->setSaveStatus(0);
  }
  mySaveInitiateSent = false;
  myTimedSavePending = false;
  myInitiatedSaveFederates.clear();
  myFederatesToSave.clear();
  mySaveRestoreDeadline = 0;
  // The bound goes out after the save-finished message, so the federates hear that the save is
  // over before they get a bound to advance on.
  if (myRegulatingFederates.count() != 0) sendLbtsMsg();
  mySaveInProgress = false;
  resetHeartbeatsAfterSaveRestore();
}

void DtFedExec::resetHeartbeatsAfterSaveRestore() {
  // No federate is declared lost for the time it spent saving or restoring: each gets a whole interval more.
  if (myFederateTimeout <= 0) return;
  // Heartbeats are kept on myClock, not on the whole-second calendar clock of the save deadline,
  // so the two kinds of deadline must not be mixed.
  double const deadline = myClock.absRealTime() + myFederateTimeout;
  for (auto& entry : myFederates) entry.second->setFederateHeartbeat(deadline);
}

void DtFedExec::tickSaveRestore() {
  // A bound raised by a regulator that disables regulation or resigns starts no pending timed save where it is
  // sent: without this check the constrained federates would stay held at the save time for good.
  checkTimedSave();
  // A deadline of 0 means that nothing is timed. The comparison lets the deadline's own second
  // pass in full.
  if (mySaveRestoreDeadline == 0 || mySaveRestoreDeadline >= wallClock()) return;
  if (mySaveInitiated) {
    QORRti::DtWarn << "Save timed out!\n";
    endSave(4);
  }
  if (myRestoreInProgress) {
    QORRti::DtWarn << "Restore timed out!\n";
    endRestore(4);
  }
  // endSave() and endRestore() clear the deadline already; this covers one left standing with
  // neither running, which would otherwise be looked at on every tick.
  mySaveRestoreDeadline = 0;
}

// A save or restore has to cover the whole federation, so a member leaving ends it with result 3
// instead of just shrinking the set. A save that is only pending ends too, because the federates
// were already told its time.
void DtFedExec::federateLeftSaveRestore(unsigned long handle) {
  if (mySaveInitiated || myTimedSavePending) {
    myFederatesToSave.erase(handle);
    QORRti::DtInfo("Federate %d resigned during save.\n", static_cast<int>(handle));
    endSave(3);
  }
  if (myRestoreInProgress) {
    myFederatesToRestore.erase(handle);
    QORRti::DtInfo("Federate %d resigned during restore.\n", static_cast<int>(handle));
    endRestore(3);
  }
}

// ---- restore ---------------------------------------------------------------------------------------------------

void DtFedExec::deleteRestoreFederates() {
  // This map holds plain pointers to records that myRestoreFederates owns, so it is cleared first
  // and never points at freed records.
  myRestoreFederatesBySavedHandle.clear();
  myRestoreFederates.clear();
}

// Checks the file and pairs each saved federate with a present one, without touching the running
// federation. It returns 0 when all are paired, -1 for a file that cannot be read or parsed and -2
// for a federation that does not match; processRestoreRequest() turns these into its replies.
int DtFedExec::initializeRestore(char const* label) {
  QORRti::DtString name;
  getRestoreFileName(label, name);
  std::string bytes, error;
  // Issue 22: a missing file is refused with its message, as a damaged one is.
  if (!DtReadWholeFile(name.c_str(), bytes, error)) {
    QORRti::DtWarn << error << "\n";
    return -1;
  }
  // Issue 22 (a restore never half-applies): the whole file is checked now, so that a damaged one is refused
  // before any federate begins to restore, not found unreadable once they all have.
  DtFedExecSaveData data;
  if (!DtParseFedExecSaveFile(bytes, data, error)) {
    QORRti::DtWarn << "Save file " << name << " is damaged and is not restored: " << error << "\n";
    return -1;
  }
  // Equal counts, with each member taken at most once, make the pairing below one to one: no
  // member is left without a saved federate.
  if (data.federates.size() != myFederates.size()) {
    QORRti::DtWarn("Number federates(%d) does not match save file(%d)\n", static_cast<int>(myFederates.size()),
                   static_cast<int>(data.federates.size()));
    return -2;
  }
  deleteRestoreFederates();
  for (DtSavedFederate const& saved : data.federates) {
    DtFederate* partner = nullptr;
    for (auto const& entry : myFederates) {
      // Pairing goes by type alone, first free member first; names are not compared. If saved
      // federate 1 is of type A and 2 of type B, while member 4 is a B and 7 an A, then 1 is
      // paired with 7 and 2 with 4.
      if (myRestoreFederates.count(entry.first) || saved.type != entry.second->getType()) continue;
      partner = entry.second;
      break;
    }
    if (!partner) {
      QORRti::DtWarn("Failed to find matching federate (%s, %s, %d) in save file during restore!\n", saved.type.c_str(),
                     saved.name.c_str(), static_cast<int>(saved.handle));
      deleteRestoreFederates();
      return -2;
    }
    // The record mixes both sides: handle, type and name come from the file, while connection,
    // host and version come from the member that is present. restore() later builds the final
    // federate from it.
    std::unique_ptr<DtFederate> record(DtFederate::create(saved.type.c_str(), saved.name.c_str(), saved.handle,
                                                          partner->getConnectionHandle(), partner->assistantCompId(),
                                                          partner->getFederateHostName(), partner->getFederateHost(),
                                                          mySyncPoints, partner->hlaVersion()));
    // The plain pointer is taken before the next line moves the owner into the other map. One map
    // finds a record by saved handle, the other by the member's present handle.
    myRestoreFederatesBySavedHandle[saved.handle] = record.get();
    myRestoreFederates[partner->getHandle()] = std::move(record);
  }
  return 0;
}

// Replies are 0 for a restore that starts, 1 for an unreadable file, 2 for a federation that does
// not match and 3 when a restore is already running. Only after the file has passed its checks are
// the federates told to begin.
void DtFedExec::processRestoreRequest(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw)) return;
  QORRti::DtString const label = static_cast<DtRestoreRequestMsg const&>(raw).label();
  unsigned long const requester = raw.federateHandle();
  if (myRestoreInProgress) {
    sendRestoreReply(requester, label.c_str(), 3);
    QORRti::DtVerbose << "Restore request already in progress\n";
    return;
  }
  int const ready = initializeRestore(label.c_str());
  if (ready == -1) {
    sendRestoreReply(requester, label.c_str(), 1);
    QORRti::DtVerbose("Restore %s not found\n", label.c_str());
    return;
  }
  if (ready < 0) {
    sendRestoreReply(requester, label.c_str(), 2);
    QORRti::DtVerbose("Restore %s configuration does not match\n", label.c_str());
    return;
  }
  sendRestoreReply(requester, label.c_str(), 0);
  getFederate(requester)->setRestoreStatus(2);
  myFederatesToRestore.clear();
  // First of two rounds over this set: here it waits for each member's restore-begun report, and
  // processRestoreBegun() fills it again for the completions.
  for (auto const& entry : myFederates) myFederatesToRestore.insert(entry.first);
  QORRti::DtVerbose("Starting Restore, label: %s\n", label.c_str());
  mySaveRestoreDeadline = wallClock() + mySaveRestoreTimeout;
  auto* msg = static_cast<DtRestoreMsg*>(myConnectionMgr->create(DtRestoreMsgKind));
  if (msg) {
    msg->setLabel(label.c_str());
    sendToFederation(msg);
  }
  myRestoreInProgress = true;
  // endRestore() takes the label from here, both to read the file again and to name the restore in
  // its closing message.
  mySaveLabel = label;
}

void DtFedExec::processRestoreBegun(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw)) return;
  unsigned long const sender = raw.federateHandle();
  if (!myRestoreInProgress || myFederatesToRestore.empty()) {
    QORRti::DtWarn("Received restore begun message from %d but restore begun is not pending\n",
                   static_cast<int>(sender));
    return;
  }
  unsigned int const flag = static_cast<DtRestoreBegunMsg const&>(raw).responseFlag();
  myFederatesToRestore.erase(sender);
  QORRti::DtVerbose("Federate %d reports restore begun %s\n", static_cast<int>(sender),
                    flag != 0 ? "failed" : "Succeeded");
  if (flag == DtRestoreBegunFailed) {
    endRestore(DtEndRestoreFederateFailed);
    return;
  }
  // No federate gets its new handle before the last one has reported, so a failure in this round
  // ends the restore while all still run under their old handles.
  if (!myFederatesToRestore.empty()) return;
  for (auto const& entry : myRestoreFederates) {
    myFederatesToRestore.insert(entry.first);
    DtFederate* federate = getFederate(entry.first);
    if (federate) federate->setRestoreStatus(3);
    auto* msg = static_cast<DtRestoreInitiateMsg*>(myConnectionMgr->create(DtRestoreInitiateMsgKind));
    if (msg) {
      // Each member gets its own message: member 7 paired with saved federate 1 gets old handle 7
      // and new handle 1. Both are sent in 16 bits.
      msg->setOldHandle(entry.first & 0xFFFFu);
      msg->setNewHandle(entry.second->getHandle() & 0xFFFFu);
      sendToFederation(msg);
    }
    if (federate) federate->setRestoreStatus(4);
  }
  QORRti::DtVerbose << "Initiate restore\n";
  // The second round gets a whole time-out of its own, however long the first one took.
  mySaveRestoreDeadline = wallClock() + mySaveRestoreTimeout;
}

void DtFedExec::processRestoreComplete(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw)) return;
  unsigned long const sender = raw.federateHandle();
  if (!myRestoreInProgress || myFederatesToRestore.empty()) {
    QORRti::DtWarn("Received restore complete message from %d but restore complete is not pending\n",
                   static_cast<int>(sender));
    return;
  }
  bool const success = static_cast<DtRestoreCompleteMsg const&>(raw).successIndicator();
  // The set holds the handles from before the restore, since myFederates is rebuilt only when
  // endRestore() calls restore().
  myFederatesToRestore.erase(sender);
  QORRti::DtVerbose("Federate %d reports restore %s\n", static_cast<int>(sender), success ? "complete" : "failed");
  getFederate(sender)->setRestoreStatus(5);
  if (!success)
    endRestore(2);
  else if (myFederatesToRestore.empty())
    endRestore(0);
}

// Any member can stop a running restore for all; the result for this is 5, not the 6 that an
// aborted save ends with.
void DtFedExec::processAbortRestore(DtRtiMsg const& raw) {
  if (!acceptSaveMsg(raw) || !myRestoreInProgress) return;
  QORRti::DtVerbose("Federate %d aborted the restore\n", static_cast<int>(raw.federateHandle()));
  endRestore(5);
}

// Ends a restore in every case. With result 0 the execution first restores itself, and a failure
// there becomes 1 before the federates are told. The prepared pairing must last until then,
// because restore() reads it, so it is dropped only near the end.
void DtFedExec::endRestore(unsigned int result) {
  if (result == 0) {
    QORRti::DtInfo << "All federates have finished restoring; restoring fedex\n";
    if (restore(mySaveLabel.c_str())) {
      QORRti::DtInfo << "Fedex restore complete; resuming federates\n";
    } else {
      QORRti::DtInfo << "Fedex restore failed; resuming federates\n";
      result = 1;
    }
  }
  auto* msg = static_cast<DtRestoreEndMsg*>(myConnectionMgr->create(DtRestoreEndMsgKind));
  if (msg) {
    msg->set(mySaveLabel.c_str(), static_cast<DtEndRestoreResult>(result));
    sendToFederation(msg);
  }
  if (result == 0 && myRegulatingFederates.count() != 0) sendLbtsMsg();
  // After a successful restore these are the new federate objects that restore() made, not the
  // ones that sent the reports.
  for (auto const& entry : myFederates) entry.second->setRestoreStatus(0);
  myFederatesToRestore.clear();
  myRestoreInProgress = false;
  mySaveRestoreDeadline = 0;
  deleteRestoreFederates();
  resetHeartbeatsAfterSaveRestore();
}

// ---- the execution's save file ---------------------------------------------------------------------------------

bool DtFedExec::save(char const* label) {
  QORRti::DtString name;
  getSaveFileName(label, name, true);
  DtFedExecSaveData data;
  data.label = label ? label : "";
  data.federation = myName;
  for (auto const& module : myFomModules) data.modules.push_back(module.c_str());
  data.nextFederateHandle = myNextFederateHandle;
  data.designatedFederate = myDesignatedFederate;
  data.nerFederate = myNerFederate;
  data.saveTimeFlag1 = mySaveTimeFlag1;
  data.saveTimeFlag2 = mySaveTimeFlag2;
  data.nerCycle = myNerCycle;
  for (auto const& entry : myFederates) {
    DtFederate const& federate = *entry.second;
    DtSavedFederate saved;
    saved.handle = entry.first;
    saved.connection = federate.getConnectionHandle();
    saved.type = federate.getType();
    saved.name = federate.getName();
    for (auto const& point : federate.syncPtList().list()) {
      DtSavedSyncPoint p;
      p.achieved = point.second->achieved();
      p.label = point.first.c_str();
      // A point without a tag is stored with an empty one.
      if (point.second->tag()) p.tag = bytesOf(*point.second->tag());
      saved.points.push_back(std::move(p));
    }
    data.federates.push_back(std::move(saved));
  }
  for (auto const& point : mySyncPoints.list()) {
    DtSavedSyncPoint p;
    p.label = point.first.c_str();
    if (point.second->tag()) p.tag = bytesOf(*point.second->tag());
    // A point with no federate set is saved with an empty list, which restore() turns back into a
    // null set.
    if (DtFederateHandleSet const* federates = point.second->federates())
      for (unsigned long i = 0; i < federates->size(); ++i) p.federates.push_back(federates->getHandle(i));
    data.syncPoints.push_back(std::move(p));
  }
  // Every reserved name is written once, under the federate that holds it (0 for none), so that the count
  // row always matches the rows that follow.
  std::set<std::string> written;
  for (auto const& entry : myReservedNamesByFederate)
    for (auto const& reserved : entry.second)
      if (myReservedNames.count(reserved) && written.insert(reserved).second)
        data.reservedNames.emplace_back(entry.first, reserved);
  for (auto const& reserved : myReservedNames)
    if (!written.count(reserved)) data.reservedNames.emplace_back(0, reserved);
  if (myNerLbts) data.nerLbts = bytesOf(myNerLbts->encode());
  if (myLagNerLbts) data.lagNerLbts = bytesOf(myLagNerLbts->encode());
  std::array<DtTimeInfoList*, 8> const lists = timeInfoLists();
  std::vector<DtTimeInfo const*> records;
  // Only the first theRecordHoldingLists lists are searched for records; a federate found in
  // several of them still gives one record.
  for (std::size_t l = 0; l < theRecordHoldingLists; ++l) collectTimeInfoSet(*lists[l], records);
  for (DtTimeInfo const* record : records) {
    DtSavedTimeInfo info;
    info.handle = record->federateHandle();
    info.constrained = record->isConstrained();
    info.regulating = record->isRegulating();
    info.timeAvailable = record->isTimeAvailable();
    info.nerPending = record->isNerPending();
    info.time = bytesOf(record->time().encode());
    info.lookahead = bytesOf(record->lookahead().encode());
    info.nerTime = bytesOf(record->nerTime().encode());
    info.nerLookahead = bytesOf(record->nerLookahead().encode());
    data.timeInfos.push_back(std::move(info));
  }
  // The order of timeInfoLists() is the file's order too: restore() puts list i back into list i,
  // so changing that order would mix up the lists of files already written.
  for (std::size_t i = 0; i < data.lists.size(); ++i) data.lists[i] = handlesOf(*lists[i]);
  for (QORRti::DtListItem* item = myConstrainedSyncWaiting.first(); item; item = item->next())
    data.constrainedSyncWaiting.push_back(static_cast<DtTimeInfo const*>(item->data())->federateHandle());

  // Opening with "wb" empties an earlier file of the same name. The pointer closes the file on any
  // early way out.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "wb"), &std::fclose);
  if (!file) {
    QORRti::DtWarn("unable to open save file %s\n", name.c_str());
    return false;
  }
  QORRti::DtInfo("Begin save %s to file %s\n", data.label.c_str(), name.c_str());
  if (QORRti::DtNotifyLevel > 3)
    for (DtSavedFederate const& saved : data.federates)
      QORRti::DtDebug << "Federate Handle = " << saved.handle << "\nConnection Handle = " << saved.connection
                      << "\nSyncPoint Size = " << saved.points.size() << "\nFederate Type = " << saved.type.c_str()
                      << "\nFederate Name = " << saved.name.c_str() << "\n";
  std::string error;
  bool ok = DtWriteFedExecSaveFile(file.get(), data, error);
  // Written data may still sit in the stream's buffer, so closing can be the step that fails, and
  // its result has to be checked. The close stands first in the condition so that it happens even
  // after a failed write, whose error text is then kept.
  if (std::fclose(file.release()) != 0 && ok) {
    ok = false;
    error = "the file could not be closed";
  }
  // Issue 22: a failed write fails the save, and leaves no partial file a restore would take for a save.
  if (!ok) {
    QORRti::DtWarn << "Save " << data.label << " to file " << name << " failed: " << error << "\n";
    std::remove(name.c_str());
    return false;
  }
  QORRti::DtInfo("Finished save %s to file %s\n", data.label.c_str(), name.c_str());
  return true;
}

// Works in three stages: read and parse, decode every time, then replace the state. A false result
// comes only from the first two. The file is read again because initializeRestore() keeps only the
// pairing, not the data.
bool DtFedExec::restore(char const* label) {
  QORRti::DtString name;
  getRestoreFileName(label, name);
  std::string bytes, error;
  if (!DtReadWholeFile(name.c_str(), bytes, error)) {
    QORRti::DtWarn << error << "\n";
    return false;
  }
  DtFedExecSaveData data;
  if (!DtParseFedExecSaveFile(bytes, data, error)) {
    QORRti::DtWarn << "Save file " << name << " is damaged and is not restored: " << error << "\n";
    return false;
  }
  // Every time is decoded before anything changes: a file that fails here leaves the execution as it was.
  std::unique_ptr<rti1516e::LogicalTime> nerLbts, lagNerLbts;
  // This map owns each record until the very end, so a throw or an early return frees all of them.
  std::map<unsigned long, std::unique_ptr<DtTimeInfo>> records;
  try {
    if (myTimeFactory) {
      auto decodeTime = [&](std::vector<unsigned char> const& b) {
        std::vector<unsigned char> copy(b);
        return myTimeFactory->decode(copy.data(), copy.size());
      };
      auto decodeInterval = [&](std::vector<unsigned char> const& b) {
        std::vector<unsigned char> copy(b);
        return myTimeFactory->decodeInterval(copy.data(), copy.size());
      };
      if (!data.nerLbts.empty()) nerLbts = decodeTime(data.nerLbts);
      if (!data.lagNerLbts.empty()) lagNerLbts = decodeTime(data.lagNerLbts);
      for (DtSavedTimeInfo const& saved : data.timeInfos) {
        auto time = decodeTime(saved.time);
        auto lookahead = decodeInterval(saved.lookahead);
        auto nerTime = decodeTime(saved.nerTime);
        auto nerLookahead = decodeInterval(saved.nerLookahead);
        // A null from the factory is treated like a throw: one time that cannot be decoded refuses
        // the whole file.
        if (!time || !lookahead || !nerTime || !nerLookahead) throw std::runtime_error("undecodable time");
        auto record = std::make_unique<DtTimeInfo>(saved.handle, *time, *lookahead, *myTimeFactory);
        record->setNerTime(*nerTime);
        record->setNerLookahead(*nerLookahead);
        record->setIsConstrained(saved.constrained);
        record->setIsRegulating(saved.regulating);
        record->setIsTimeAvailable(saved.timeAvailable);
        record->setIsNerPending(saved.nerPending);
        records[saved.handle] = std::move(record);
      }
    } else if (!data.timeInfos.empty()) {
      // Saved time records mean nothing without a time factory; a file without any can still be
      // restored.
      throw std::runtime_error("no time factory");
    }
  } catch (...) {
    QORRti::DtWarn << "Save file " << name << " holds a time this federation cannot read; it is not restored.\n";
    return false;
  }

  // Joins still under way belong to the federation as it was before, so their module waits are
  // dropped too. The connection is read from the pending entry, so this must come before the maps
  // are cleared.
  for (auto& pending : myPendingByHandle) forgetJoin(pending.second->connection);
  myPendingByConnection.clear();
  myPendingByHandle.clear();
  mySaveInitiated = false;
  mySaveInitiateSent = false;
  myTimedSavePending = false;
  myInitiatedSaveFederates.clear();
  myNerChange = true;
  // All slots are freed here and taken again one by one as the saved federates come back, so none
  // stays marked for a federate that is gone.
  myHandleSlots.assign(myHandleSlots.size(), false);
  myNextFederateHandle = data.nextFederateHandle;
  myDesignatedFederate = data.designatedFederate;
  myNerFederate = data.nerFederate;
  mySaveTimeFlag1 = data.saveTimeFlag1;
  mySaveTimeFlag2 = data.saveTimeFlag2;
  myNerCycle = data.nerCycle;
  myNerBound.valid = false;
  // The table holds plain pointers that the execution owns, so each object is deleted before the
  // entries are cleared.
  for (auto& entry : myFederates) delete entry.second;
  myFederates.clear();
  myHandlesByName.clear();
  // The federation's points go before the federates come back: each federate is made with its own record of
  // every point of the federation, and would otherwise hold records of points from before the restore that the
  // save never knew. The federation's saved points are read below.
  mySyncPoints.empty();
  for (DtSavedFederate const& saved : data.federates) {
    DtFedJoinInfo info;
    info.requestId = 0;
    info.deadline = 0.0;
    info.address = QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4);
    info.federateType = saved.type;
    info.federateName = saved.name;
    info.named = !saved.name.empty();
    info.handle = saved.handle;
    info.connection = saved.connection;
    info.fedExName = myName;
    info.fedExHandle = myHandle;
    // The saved connection belongs to the time of the save. The prepared record gives the
    // connection, host and version of the member that now takes over the saved handle.
    auto prepared = myRestoreFederatesBySavedHandle.find(saved.handle);
    if (prepared != myRestoreFederatesBySavedHandle.end()) {
      DtFederate const& record = *prepared->second;
      info.connection = record.getConnectionHandle();
      info.assistantCompId = record.assistantCompId();
      info.hostName = record.getFederateHostName();
      info.address = record.getFederateHost();
      info.hlaVersion = record.hlaVersion();
      if (QORRti::DtNotifyLevel > 3)
        QORRti::DtDebug << "Federate Handle = " << saved.handle << "\nConnection Handle = " << info.connection
                        << "\nSyncPoint Size = " << saved.points.size() << "\nFederate Type = " << saved.type.c_str()
                        << "\nFederate Name = " << saved.name.c_str() << "\n";
    } else {
      QORRti::DtWarn("Failed to find federate initialization information for (%s, %s, %d) during restore completion!\n",
                     saved.type.c_str(), saved.name.c_str(), static_cast<int>(saved.handle));
      info.assistantCompId = 0;
      info.hlaVersion = 0;
    }
    DtFederate* federate =
        addFederate(info.federateType.c_str(), info.named ? info.federateName.c_str() : "", info.handle,
                    info.connection, info.assistantCompId, info.hostName.c_str(), info.address, info.hlaVersion);
    setFederateHandleSlotInUse(saved.handle, true);
    // The saved points carry the achieved flag, so a federate that had already reached a point
    // before the save is not waited for again.
    for (DtSavedSyncPoint const& point : saved.points) {
      rti1516e::VariableLengthData tag(point.tag.data(), point.tag.size());
      federate->addFederateSyncPt(point.label.c_str(), new DtSyncPt(point.label.c_str(), &tag, point.achieved));
    }
  }
  deleteRestoreFederates();
  for (DtSavedSyncPoint const& point : data.syncPoints) {
    rti1516e::VariableLengthData tag(point.tag.data(), point.tag.size());
    DtFederateHandleSet set;
    for (unsigned long handle : point.federates) set.add(handle);
    mySyncPoints.addSyncPoint(point.label.c_str(),
                              new DtSyncPt(point.label.c_str(), &tag, false, point.federates.empty() ? nullptr : &set));
  }
  // Both tables are rebuilt together: every name goes into the general set, and only those saved
  // with a handle other than 0 are entered under a federate too.
  myReservedNames.clear();
  myReservedNamesByFederate.clear();
  for (auto const& entry : data.reservedNames) {
    myReservedNames.insert(entry.second);
    if (entry.first != 0) myReservedNamesByFederate[entry.first].insert(entry.second);
  }
  // A bound missing from the file leaves the present one as it is.
  if (nerLbts) myNerLbts = std::move(nerLbts);
  if (lagNerLbts) myLagNerLbts = std::move(lagNerLbts);
  // The old records must leave the lists before the refill, since restoreTimeInfoList() skips a
  // handle that a list already holds.
  deleteTimeRecords();
  std::array<DtTimeInfoList*, 8> const lists = timeInfoLists();
  std::set<DtTimeInfo*> used;
  for (std::size_t i = 0; i < data.lists.size(); ++i) restoreTimeInfoList(data.lists[i], records, *lists[i], used);
  for (unsigned long handle : data.constrainedSyncWaiting) {
    auto found = records.find(handle);
    // Only a record taken by one of the lists outlives this method. Adding any other here would
    // leave the waiting list pointing at a record that is freed with the map.
    if (found == records.end() || !used.count(found->second.get())) {
      QORRti::DtWarn("Time info not found for federate handle %lu\n", handle);
      continue;
    }
    myConstrainedSyncWaiting.add(found->second.get());
  }
  // The lists share the records now; those in none are dropped.
  for (auto& entry : records)
    if (used.count(entry.second.get())) entry.second.release();
  return true;
}

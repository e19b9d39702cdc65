// Federation save and restore through the dorazad, the federate's side: the dorazad decides when a save or
// restore begins and ends; this manager tells the federate, writes and reads the federate's own save file and
// reports the outcome.

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DtToWString.h"
#if defined(QOR_LRC_13)
#include "fedAmbBridge13.h"
#endif
#include "connectMgr.h"
#include "ddmMgr.h"
#include "execFedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionMgr.h"
#include "lrcGeneration.h"
#include "momManager.h"
#include "msgFactory.h"
#include "objectMgr.h"
#include "rtiMsgs.h"
#include "rtiSaveFile.h"
#include "savePacket.h"
#include "timeMgr.h"

using QORRti::DtString;

namespace {

// The save and restore messages of this manager go out with this any-address; sendSaveMsg() is the
// place that hands it to the connection manager.
QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// Packet kinds of the federate manager's part of the save file.
unsigned int const theFedMgrPacket = 1;
// A pending message's transport is recorded in the kind of its packet: save() chooses between
// these two from transportType(), and restore() sets the transport again from the kind it reads.
unsigned int const theReliableMessagePacket = 15;
unsigned int const theBestEffortMessagePacket = 16;

// Translates the result of a Save Finished message for federationNotSaved(). processSaveFinished()
// deals with the successful result before it calls this. A code without a case of its own, 9 for
// example, is told as RTI_UNABLE_TO_SAVE.
QORApi::SaveFailureReason notSavedReason(unsigned int result) {
  switch (result) {
    case 2:
      return QORApi::FEDERATE_REPORTED_FAILURE_DURING_SAVE;
    case 3:
      return QORApi::FEDERATE_RESIGNED_DURING_SAVE;
    case 4:
      return QORApi::RTI_DETECTED_FAILURE_DURING_SAVE;
    case 5:
      return QORApi::SAVE_TIME_CANNOT_BE_HONORED;
#if defined(QOR_ENGINE_VALUES_1516E)
    // In a build without this case, result 6 falls through to the default and is told as
    // RTI_UNABLE_TO_SAVE.
    case 6:
      return QORApi::SAVE_ABORTED;
#endif
    default:
      return QORApi::RTI_UNABLE_TO_SAVE;
  }
}

// The restore codes have their own table because they part from the save codes at 5: here 5 is an
// abort, while in notSavedReason() it is a save time that cannot be honored.
QORApi::RestoreFailureReason notRestoredReason(unsigned int result) {
  switch (result) {
    case 2:
      return QORApi::FEDERATE_REPORTED_FAILURE_DURING_RESTORE;
    case 3:
      return QORApi::FEDERATE_RESIGNED_DURING_RESTORE;
    case 4:
      return QORApi::RTI_DETECTED_FAILURE_DURING_RESTORE;
#if defined(QOR_ENGINE_VALUES_1516E)
    case 5:
      return QORApi::RESTORE_ABORTED;
#endif
    default:
      return QORApi::RTI_UNABLE_TO_RESTORE;
  }
}

}  // namespace

// ---- handlers ------------------------------------------------------------------------------------------------

template <class Msg, void (DtDorAzadFederateMgr::*Handler)(Msg const&)>
void DtDorAzadFederateMgr::saveTrampoline(DtRtiMsg const& message, void* self) {
  (static_cast<DtDorAzadFederateMgr*>(self)->*Handler)(static_cast<Msg const&>(message));
}

// Expands to three arguments at once: the trampoline made for this message class and member, this
// object, and false. Adding and removing both use it, so a removal names exactly what was
// registered. The trampoline casts without a check, so a kind must be registered with the class
// that its messages really have.
#define DT_SAVE_HANDLER(Msg, Member) \
  &DtDorAzadFederateMgr::saveTrampoline<Msg, &DtDorAzadFederateMgr::Member>, this, false

// Every kind the save and restore take in from the dorazad, with its message class and handler. The HLA 1.3 API
// queries no save or restore status: that build takes no status report.
#if defined(QOR_LRC_13)
#define DT_SAVE_RESTORE_HANDLERS(X) DT_SAVE_RESTORE_KINDS(X)
#else
// One list of rows drives both registration and removal. A kind added here is therefore also
// removed when the handlers go, without a second place to keep in step.
#define DT_SAVE_RESTORE_HANDLERS(X)                             \
  DT_SAVE_RESTORE_KINDS(X)                                      \
  X(DtSaveStatusMsgKind, DtSaveStatusMsg, processSaveStatusMsg) \
  X(DtRestoreStatusMsgKind, DtRestoreStatusMsg, processRestoreStatusMsg)
#endif

// A second call does nothing, because the flag is set after the first. Without a connection
// manager the flag stays false, so a later call can still register.
void DtDorAzadFederateMgr::addSaveRestoreHandlers() {
  if (mySaveRestoreHandlersAdded || !myConnectMgr) return;
#define DT_ADD_HANDLER(kind, Msg, member) myConnectMgr->addMsgCallback(kind, DT_SAVE_HANDLER(Msg, member));
  DT_SAVE_RESTORE_HANDLERS(DT_ADD_HANDLER)
#undef DT_ADD_HANDLER
  mySaveRestoreHandlersAdded = true;
}

// Undoes addSaveRestoreHandlers() and also drops what a restore still open has left in this
// manager.
void DtDorAzadFederateMgr::removeSaveRestoreHandlers() {
  if (!mySaveRestoreHandlersAdded || !myConnectMgr) return;
#define DT_REMOVE_HANDLER(kind, Msg, member) myConnectMgr->removeMsgCallback(kind, DT_SAVE_HANDLER(Msg, member));
  DT_SAVE_RESTORE_HANDLERS(DT_REMOVE_HANDLER)
#undef DT_REMOVE_HANDLER
  mySaveRestoreHandlersAdded = false;
  // Messages of a restored save and the snapshot file normally wait for processRestoreEnd(). Once
  // the handlers are removed they are given up here, so the temporary file does not stay on disk.
  myRestoredMessages.clear();
  if (!mySnapshotFileName.isEmpty()) std::remove(mySnapshotFileName.c_str());
  mySnapshotFileName = "";
}
#undef DT_SAVE_RESTORE_HANDLERS

// Missing parameters count as disabled. The handlers return at once on false, so the warning is
// the only trace of the dropped message; a null warning makes the test silent.
bool DtDorAzadFederateMgr::saveRestoreEnabled(char const* warning) const {
  if (myParams && myParams->enableSaveRestoreWhenUsingDorazad() && myParams->useDorAzad()) return true;
  if (warning) QORRti::DtWarn << warning;
  return false;
}

// ---- messages to the dorazad ---------------------------------------------------------------------------------

void DtDorAzadFederateMgr::sendSaveMsg(DtRtiMsg* message) {
  // The null test lets the one-line senders below pass the result of create() straight on. The
  // pointer is not used again after this call.
  if (message) myConnectMgr->sendStampedAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

// The cast relies on the kind passed to create() matching the class. If no message can be made,
// nothing is sent, and the wait in requestImmediateSave() finds its state still at 2.
void DtDorAzadFederateMgr::sendSaveRequestMsg(unsigned long requestId, char const* label) {
  auto* message = static_cast<DtSaveRequestMsg*>(myConnectMgr->create(DtSaveRequestMsgKind));
  if (!message) return;
  message->set(static_cast<unsigned int>(requestId), label);
  sendSaveMsg(message);
}

// A timed request carries the label and the time but no request number, since no caller waits for
// an answer to it.
void DtDorAzadFederateMgr::sendSaveRequestTsoMsg(char const* label, QORApi::LogicalTime const& time) {
  auto* message = static_cast<DtSaveRequestTsoMsg*>(myConnectMgr->create(DtSaveRequestTsoMsgKind));
  if (!message) return;
  message->set(label, time);
  sendSaveMsg(message);
}

void DtDorAzadFederateMgr::sendSaveBegunMsg() { sendSaveMsg(myConnectMgr->create(DtSaveBegunMsgKind)); }

void DtDorAzadFederateMgr::sendSaveCompleteMsg(char const* label, bool success) {
  auto* message = static_cast<DtSaveCompleteMsg*>(myConnectMgr->create(DtSaveCompleteMsgKind));
  if (!message) return;
  message->set(label, success);
  sendSaveMsg(message);
}

void DtDorAzadFederateMgr::sendRestoreRequestMsg(char const* label) {
  auto* message = static_cast<DtRestoreRequestMsg*>(myConnectMgr->create(DtRestoreRequestMsgKind));
  if (!message) return;
  message->setLabel(label);
  sendSaveMsg(message);
}

// The message takes the low 16 bits of the handle: 0x00020005 goes out as 5. The flag tells the
// dorazad how this federate took the start of the restore; processRestore() passes
// DtRestoreBegunOk.
void DtDorAzadFederateMgr::sendRestoreBegunMsg(char const* label, unsigned int flag) {
  auto* message = static_cast<DtRestoreBegunMsg*>(myConnectMgr->create(DtRestoreBegunMsgKind));
  if (!message) return;
  message->setRequestingFederate(myFederateHandle & 0xFFFFu);
  message->setLabel(label);
  message->setResponseFlag(flag);
  sendSaveMsg(message);
}

void DtDorAzadFederateMgr::sendRestoreCompleteMsg(char const* label, bool success) {
  auto* message = static_cast<DtRestoreCompleteMsg*>(myConnectMgr->create(DtRestoreCompleteMsgKind));
  if (!message) return;
  message->setLabel(label);
  message->setSuccessIndicator(success);
  sendSaveMsg(message);
}

// Only the question is sent here. The answer comes back later as a message of its own, which
// processSaveStatusMsg() hands to the federate.
void DtDorAzadFederateMgr::queryFederationSaveStatus() { sendSaveMsg(myConnectMgr->create(DtQuerySaveStatusMsgKind)); }
void DtDorAzadFederateMgr::queryFederationRestoreStatus() {
  sendSaveMsg(myConnectMgr->create(DtQueryRestoreStatusMsgKind));
}
// Nothing changes locally on an abort request: the flags and the label stay until the dorazad's
// Save Finished message is processed.
void DtDorAzadFederateMgr::abortFederationSave() { sendSaveMsg(myConnectMgr->create(DtAbortSaveMsgKind)); }
void DtDorAzadFederateMgr::abortFederationRestore() { sendSaveMsg(myConnectMgr->create(DtAbortRestoreMsgKind)); }

// ---- save services -------------------------------------------------------------------------------------------

void DtDorAzadFederateMgr::testSaveProgress() {
#if defined(QOR_LRC_13)
  // HLA 1.3 refusals name the save or restore under way.
  if (myRestoreBegun) throw QORApi::RestoreInProgress(QORRti::DtToWString(myRestoreLabel));
  if (mySaveInitiated) throw QORApi::SaveInProgress(QORRti::DtToWString(mySaveLabel));
#else
  // The restore is tested first, so a caller gets RestoreInProgress when both flags are set.
  if (myRestoreBegun) throw QORApi::RestoreInProgress(L"");
  if (mySaveInitiated) throw QORApi::SaveInProgress(L"");
#endif
}

// A null label becomes an empty one. With a time, the time manager is told first, the request is
// sent and the call returns without waiting. Without a time, requestImmediateSave() blocks until
// the dorazad has answered or the time-out has passed, and its refusals leave here as exceptions.
void DtDorAzadFederateMgr::requestFederationSave(char const* label, QORApi::LogicalTime const* time) {
  DtString const previous = mySaveLabel;
  mySaveLabel = label ? label : "";
  if (time) {
    if (myTimeMgr) myTimeMgr->saveRequested(*time);
    sendSaveRequestTsoMsg(mySaveLabel.c_str(), *time);
    return;
  }
  // The wait ticks the connection manager, so a Save Initiate can be processed inside it and set
  // both mySaveInitiated and its own label. That is why the catch block puts the old label back
  // only while no save has been initiated.
  try {
    requestImmediateSave(mySaveLabel.c_str());
  } catch (...) {
    // A refused request leaves the label of the save that may be running.
    if (!mySaveInitiated) mySaveLabel = previous;
    throw;
  }
}

// Sends the request and turns the answer into a return or an exception: state 1 returns, 0 throws
// SaveInProgress, and anything else, including a 2 left by a time-out, throws RTIinternalError.
// The answer's handler is registered for the length of the wait.
void DtDorAzadFederateMgr::requestImmediateSave(char const* label) {
  // The state and the new number are set before the request goes out, because the answer may be
  // handled on another thread. The fresh number also shuts out late answers: if request 4 timed
  // out and 5 is now pending, an answer that carries 4 is ignored.
  saveRequestState = 2;
  ++saveRequestId;
  // Registered before the send, so that a quick answer finds its handler.
  myConnectMgr->addMsgCallback(DtSaveResponseMsgKind, DT_SAVE_HANDLER(DtSaveResponseMsg, processSaveResponse));
  sendSaveRequestMsg(saveRequestId, label);
  try {
    if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose << "Waiting for save request response\n";
    // Ends when processSaveResponse() has moved the state away from 2, or when the response
    // interval has passed.
    waitForAnswer([this] { return saveRequestState != 2; }, myParams->responseInterval(), false);
  } catch (...) {
    // The wait can leave by an exception, and the handler has to go on that path too, because the
    // next request registers it again.
    myConnectMgr->removeMsgCallback(DtSaveResponseMsgKind, DT_SAVE_HANDLER(DtSaveResponseMsg, processSaveResponse));
    throw;
  }
  myConnectMgr->removeMsgCallback(DtSaveResponseMsgKind, DT_SAVE_HANDLER(DtSaveResponseMsg, processSaveResponse));
  // Read once, so that the tests below judge one value even though a handler may write the atomic
  // from another thread.
  int const state = saveRequestState;
  if (state == 1) return;
  if (state == 0) throw QORApi::SaveInProgress(L"");
  std::string const text = std::string("Could not request save ") + label + ":  Could not connect to dorazad.";
  QORRti::DtInfo << text << "\n\n";
  throw QORApi::RTIinternalError(QORRti::DtToWString(text.c_str()));
}

// Takes the answer only when both the federate and the request number match in their low 16 bits.
// Request 65537 (0x10001), for example, is matched by an answer that carries 1.
void DtDorAzadFederateMgr::processSaveResponse(DtSaveResponseMsg const& message) {
  if (message.requestingFederate() != (myConnectMgr->fedHandle() & 0xFFFFu) ||
      message.requestID() != (saveRequestId & 0xFFFFu))
    return;
  // This store is what the waiting condition in requestImmediateSave() looks for.
  saveRequestState = static_cast<int>(message.responseFlag());
}

void DtDorAzadFederateMgr::processSaveInitiate(DtSaveInitiateMsg const& message) {
  processSaveInitiate(message.label());
}

// Starts the federate's part of a save that the dorazad has ordered. It records the label, then
// leaves the moment to the time manager if there is one, or calls initiateSave() directly.
void DtDorAzadFederateMgr::processSaveInitiate(DtString const& label) {
  if (!saveRestoreEnabled("Received a Save Initiate message with save/restore service disabled.\n")) return;
  // A save under way keeps its label: the file names of the federation's save must all carry the same one. (A timed
  // save reaches here once more when the dorazad starts the federation's part.)
  if (mySaveInitiated) return;
  // Has to be set before the save is started, because the callbacks in initiateSave() and
  // initiateTimedSave() read the label from this member.
  mySaveLabel = label;
  // With time management the time manager decides when the save takes effect: at once, at the next advance
  // request, or at the save time.
  if (myTimeMgr)
    myTimeMgr->processSaveInitiate();
  else
    initiateSave();
}

void DtDorAzadFederateMgr::initiateSave() {
  beginSave([this](QORApi::FederateAmbassador& federate) {
    federate.initiateFederateSave(QORRti::DtToWString(mySaveLabel));
  });
}

void DtDorAzadFederateMgr::initiateTimedSave(QORApi::LogicalTime const& time) {
#if defined(QOR_LRC_13)
  // The HLA 1.3 callback takes no time.
  (void)time;
  // The untimed path does the same work, so the save still starts in this build and only the time
  // is left out of the callback.
  initiateSave();
#else
  // Capturing the time by reference is sound because beginSave() calls the function before it
  // returns and does not keep it.
  beginSave([this, &time](QORApi::FederateAmbassador& federate) {
    federate.initiateFederateSave(QORRti::DtToWString(mySaveLabel), time);
  });
#endif
}

// Shared by the timed and the untimed start; the function passed in makes the matching callback.
// An exception from the federate does not travel on to the dorazad's message handling: it is
// logged and reported as a save that was not completed.
void DtDorAzadFederateMgr::beginSave(std::function<void(QORApi::FederateAmbassador&)> const& tell) {
  if (mySaveInitiated) return;
  // Marked before the callback runs. If the federate gives up inside the callback,
  // federateSaveNotComplete() clears both marks, and setting them afterwards would show the ended
  // save as still running.
  mySaveInitiated = true;
  myConnectMgr->setSaveInProgress(true);
  QORApi::FederateAmbassador* federate = myConnectMgr->fedAmb();
  if (!federate) return;
  try {
    tell(*federate);
  } catch (QORApi::Exception const&) {
    QORRti::DtWarn << "Federate failed during initiateFederateSave\n";
    federateSaveNotComplete();
  } catch (...) {
    QORRti::DtWarn << "caught unknown exception during initiateFederateSave\n";
    federateSaveNotComplete();
  }
}

void DtDorAzadFederateMgr::federateSaveBegun() {
  sendSaveBegunMsg();
  // federateSaveComplete() throws SaveNotInitiated until this is set; processSaveFinished() clears
  // it.
  mySaveBegun = true;
}

// Called once the federate has saved its own state; now the RTI's part is written and the outcome
// reported. mySaveInitiated stays set, because the save is over only when the dorazad's Save
// Finished message arrives, and that message also decides whether the written file is kept.
void DtDorAzadFederateMgr::federateSaveComplete() {
  if (!mySaveBegun) throw QORApi::SaveNotInitiated(L"Save not begun");
  DtString name;
  getSaveFileName(mySaveLabel.c_str(), myFederateHandle, name, true);
  // Written beside the file and moved over it only once the federation saved: a failed save never destroys an
  // earlier good save of the same label, nor leaves a part of itself behind.
  settleUnconfirmedSave(false);
  // A save that belongs in file S is written as S.part; settleUnconfirmedSave() builds the same
  // name again, so the suffix must be equal in both places.
  DtString const partial = name + ".part";
  QORRti::DtVerbose("Begin save %s to file %s\n", mySaveLabel.c_str(), name.c_str());
  bool ok = false;
  {
    // The inner block destroys the file object before the part is removed or left for a later
    // rename. The second argument is false for writing; the restore opens its file with true.
    DtRtiSaveFile file(partial, false);
    ok = saveLRC(file);
  }
  // Only a completely written part is remembered. After a failure it is deleted at once, and Save
  // Finished then finds nothing to settle.
  if (ok)
    myUnconfirmedSaveFile = name;
  else
    std::remove(partial.c_str());
  if (ok)
    QORRti::DtVerbose("Finished save %s to file %s\n", mySaveLabel.c_str(), name.c_str());
  else
    QORRti::DtWarn("Failed to save %s to file %s.\n", mySaveLabel.c_str(), name.c_str());
  // The label has to be sent before it is cleared below. The dorazad hears of a failure through
  // the flag, not through a missing message.
  sendSaveCompleteMsg(mySaveLabel.c_str(), ok);
  if (myTimeMgr) myTimeMgr->resetSaveTime(true);
  myLastSaveLabel = mySaveLabel;
  mySaveLabel = "";
}

// The label goes out with the failure before it is cleared. After this call testSaveProgress() no
// longer refuses services because of the save.
void DtDorAzadFederateMgr::federateSaveNotComplete() {
  sendSaveCompleteMsg(mySaveLabel.c_str(), false);
  if (myTimeMgr) myTimeMgr->resetSaveTime(false);
  mySaveInitiated = false;
  myConnectMgr->setSaveInProgress(false);
  mySaveLabel = "";
}

// Does nothing when no part is waiting, so it can be called freely, as federateSaveComplete() does
// before it writes a new one. The member is emptied before the file work, so each part is settled
// once.
void DtDorAzadFederateMgr::settleUnconfirmedSave(bool saved) {
  if (myUnconfirmedSaveFile.isEmpty()) return;
  DtString const name = myUnconfirmedSaveFile;
  DtString const partial = name + ".part";
  myUnconfirmedSaveFile = DtString();
  // On POSIX the rename replaces an existing file in one step, so the name refers either to the
  // old save or to the whole new one. A failed rename is warned of and the part removed, which
  // leaves the older save in place.
  if (saved && std::rename(partial.c_str(), name.c_str()) == 0) return;
  if (saved) QORRti::DtWarn << "Failure while saving component open file.\n";
  std::remove(partial.c_str());
}

// Ends the save in a fixed order: settle the file, clear the state, release held messages, tell
// the federate, and let time management go on last.
void DtDorAzadFederateMgr::processSaveFinished(DtSaveFinishedMsg const& message) {
  if (!saveRestoreEnabled("Received a Save Finished message with save/restore service disabled.\n")) return;
  // Settled before the callback, so that the file already stands under its final name, if the
  // rename succeeded, when the federate hears federationSaved().
  settleUnconfirmedSave(message.finishedResult() == DtSaveFinishedSaved);
  mySaveInitiated = false;
  mySaveBegun = false;
  mySaveLabel = "";
  // Released before the federate is told: a callback that throws must not leave every message held back.
  if (myTimeMgr) myTimeMgr->saveFinished();
  myConnectMgr->setSaveInProgress(false);
  // The held grant or request resumes even when the federate's callback throws: time must not stay stopped.
  struct Resume {
    // A local object whose destructor runs on every way out of the function from here on: the
    // return without an ambassador, the normal end, and an exception from the callback.
    DtDorAzadFederateMgr& self;
    ~Resume() {
      if (self.myTimeMgr && !self.myResigning) self.myTimeMgr->postSaveFinished();
    }
  } const resume{*this};
  QORApi::FederateAmbassador* federate = myConnectMgr->fedAmb();
  if (!federate) return;
  unsigned int const result = message.finishedResult();
  // Success is told even to a federate that is resigning, whereas a failure is kept from it.
  if (result == DtSaveFinishedSaved)
    federate->federationSaved();
  else if (!myResigning)
    federate->federationNotSaved(notSavedReason(result));
}

// ---- the save file -------------------------------------------------------------------------------------------

bool DtDorAzadFederateMgr::runComponents(DtRtiSaveFile& file, bool saving) {
  // Works for any manager type and picks save or restore by the flag. A null manager yields false,
  // so a row that is marked present but has no manager counts as a failure instead of being
  // skipped.
  auto part = [&](auto* manager) { return manager && (saving ? manager->save(file) : manager->restore(file)); };
  // The file's fixed order; each component under the names its failure is reported with.
  struct Row {
    char const* saveName;
    char const* restoreName;
    bool present;
    std::function<bool()> run;
  };
  // The first row only tests that the file opened. The time, DDM and MOM managers are optional: an
  // absent one is passed over and neither writes nor reads. A file therefore has to be read with
  // the same optional managers present as when it was written, or the next component meets a
  // packet that is not its own.
  Row const rows[] = {
      {"open file", "open file", true, [&] { return file.isOk(); }},
      {"Federate Manager", "FedMgr", true, [&] { return saving ? save(file) : restore(file); }},
      {"FOM", "FOM", true, [&] { return part(myFom.get()); }},
      {"Time Manager", "TimeMgr", myTimeMgr != nullptr, [&] { return part(myTimeMgr.get()); }},
      {"DDM Manager", "DdmMgr", myDdmMgr != nullptr, [&] { return part(myDdmMgr.get()); }},
      {"Interaction Manager", "InterMgr", true, [&] { return part(myInterMgr.get()); }},
      {"Object Manager", "ObjMgr", true, [&] { return part(myObjMgr.get()); }},
      {"MOM Manager", "MomMgr", myMomMgr != nullptr, [&] { return part(myMomMgr.get()); }},
  };
  // Stops at the first failure. On a restore the components before it have already changed by
  // then, which is why restoreLRC() takes a snapshot beforehand.
  for (Row const& row : rows) {
    if (!row.present) continue;
    bool ok = false;
    try {
      ok = row.run();
    } catch (...) {
      ok = false;  // a component that throws has failed
    }
    if (ok) continue;
    if (saving)
      QORRti::DtWarn("Failure while saving component %s.\n", row.saveName);
    else
      QORRti::DtWarn("Failed restore of component %s\n", row.restoreName);
    return false;
  }
  return true;
}

bool DtDorAzadFederateMgr::saveLRC(DtRtiSaveFile& file) { return runComponents(file, true); }

// Writes one packet with the handle, the two counts and the labels, then one packet for each
// pending message. restore() reads in this same order, so the two must be changed together.
bool DtDorAzadFederateMgr::save(DtRtiSaveFile& file) {
  unsigned int const handle = static_cast<unsigned int>(myFederateHandle & 0xFFFFFFFFu);
  if (QORRti::DtNotifyLevel > 1) QORRti::DtInfo("Federate Handle = %u \n", handle);
  // Stays empty when transient messages are not to be saved; the count written is then 0 and
  // restore() looks for no message packets.
  std::vector<std::unique_ptr<DtRtiMsg>> pending;
  if (myParams->saveTransientMessages()) {
    QORRti::DtInfo << "Saving Transient Messages";
    // The queue is emptied completely before anything is put back. The count has to be known for
    // the first packet, and messages returned inside this loop would be fetched again without end.
    while (DtRtiMsg* message = myConnectMgr->nextPendingMsg()) {
      if (QORRti::DtNotifyLevel > 1) message->print(nullptr);
      pending.emplace_back(message);
    }
  }
  DtSavePacketWriter out(theFedMgrPacket);
  out.putU32(handle);
  out.putU32(static_cast<unsigned int>(announcedLabels.size()));
  out.putU32(static_cast<unsigned int>(pending.size()));
  for (DtString const& label : announcedLabels) out.putCString(label.c_str());
  bool ok = out.writeTo(file);
  for (std::unique_ptr<DtRtiMsg>& message : pending) {
    if (ok) {
      // Skipped once a write has failed, while the loop goes on for the sake of the messages that
      // still have to return to the queue, in their old order.
      DtSavePacketWriter record(message->transportType() == QORRti::DtReliable ? theReliableMessagePacket
                                                                               : theBestEffortMessagePacket);
      record.putBytes(message->bytes(), static_cast<std::size_t>(message->length()));
      ok = record.writeTo(file);
    }
    // Every message goes back whatever the file says: the save must not lose what is waiting.
    myConnectMgr->addPendingMsg(message.release());
  }
  return ok;
}

// Reads what save() wrote into local variables and hands them over to the members at the very end.
// The restored messages are then held back until processRestoreEnd() passes them on.
bool DtDorAzadFederateMgr::restore(DtRtiSaveFile& file) {
  DtSavePacketReader in(file.readNextPacket());
  unsigned long const handle = in.getU32();
  unsigned int const labelCount = in.getU32();
  unsigned int const messageCount = in.getU32();
  // Everything is read and checked before anything changes, so that a damaged file leaves the federate as it was.
  std::set<DtString> labels;
  // The test of the reader's state ends the loop when the packet runs out, so a damaged count of
  // many millions does not keep it turning.
  for (unsigned int i = 0; i < labelCount && in.ok(); ++i) labels.insert(DtString(in.getCString().c_str()));
  if (!in.ok() || in.kind() != theFedMgrPacket) {
    QORRti::DtWarn << "FedMgr received an incorrect save packet, restore aborted\n";
    return false;
  }
  std::vector<std::unique_ptr<DtRtiMsg>> messages;
  DtDfltMsgFactory factory;
  for (unsigned int i = 0; i < messageCount; ++i) {
    unsigned char const* record = file.readNextPacket();
    // At the end of the file there is no record. The kind then becomes 0, which matches neither
    // message kind, so a file with fewer messages than its count says is refused below.
    unsigned int const kind = record ? DtRtiSaveFile::packetKind(record) : 0;
    if (kind != theReliableMessagePacket && kind != theBestEffortMessagePacket) {
      QORRti::DtWarn << "FedMgr read an incorrect message save packet, restore aborted\n";
      return false;
    }
    // The first 8 bytes of the packet are not part of the message: a packet length of 40 leaves 32
    // bytes to decode, starting at offset 8.
    std::unique_ptr<DtRtiMsg> message =
        factory.decode(record + 8, DtRtiSaveFile::packetLength(record) - 8, nullptr, nullptr);
    // A message that cannot be decoded is left out without failing the restore, so the list may
    // end up shorter than the saved count.
    if (!message) {
      QORRti::DtWarn << "Restored pending message could not be regenerated\n";
      continue;
    }
    // The message is given the federation execution handle of the present run, which need not be
    // the one under which it was saved.
    message->setFedEx(static_cast<int>(myFedExHandle));
    message->setTransportType(kind == theReliableMessagePacket ? QORRti::DtReliable : QORRti::DtBestEffort);
    messages.push_back(std::move(message));
  }
  // Nothing can be refused any more from here on, so the handle, the labels and the messages
  // change together.
  myFederateHandle = handle;
  announcedLabels = std::move(labels);
  myRestoredMessages = std::move(messages);
  return true;
}

// ---- restore services ----------------------------------------------------------------------------------------

void DtDorAzadFederateMgr::requestFederationRestore(char const* label) {
  sendRestoreRequestMsg(label ? label : "");
  myRestoreLabel = label ? label : "";
  // The request does not wait. processRestoreReply() clears this and the label on a refusal, and
  // an accepted restore clears it in processRestoreEnd().
  myRestoreRequested = true;
}

// Both calls only report to the dorazad. The restore stays open here until its Restore End message
// is processed.
void DtDorAzadFederateMgr::federateRestoreComplete() { sendRestoreCompleteMsg(myRestoreLabel.c_str(), true); }
void DtDorAzadFederateMgr::federateRestoreNotComplete() { sendRestoreCompleteMsg(myRestoreLabel.c_str(), false); }

#if defined(QOR_LRC_13)
namespace {
// Why the dorazad refused a restore request, as the HLA 1.3 callback tells it.
char const* restoreRefusalReason(int reply) {
  switch (reply) {
    case 1:
      return "Label not found";
    case 2:
      return "Current configuration does not match save";
    case 3:
      return "Another request is being processed";
    default:
      return "unknown error";
  }
}
}  // namespace
#endif

// Passes the dorazad's verdict on to the federate that asked. The destination is compared in its
// low 16 bits, and replies for other federates are ignored.
void DtDorAzadFederateMgr::processRestoreReply(DtRestoreReplyMsg const& message) {
  if (!saveRestoreEnabled("Received a Restore Reply message with save/restore service disabled.\n")) return;
  if ((message.destinationID() & 0xFFFFu) != (myFederateHandle & 0xFFFFu)) return;
  // Taken from the message and not from myRestoreLabel, which may be cleared before the callback
  // uses it.
  std::wstring const label = QORRti::DtToWString(message.label());
  bool const accepted = message.reply() == 0;
  // A refused request is over: nothing of it remains to be ended later.
  if (!accepted && !myRestoreBegun) {
    // Left alone while a restore has begun, because the label then belongs to that running
    // restore.
    myRestoreRequested = false;
    myRestoreLabel = "";
  }
  QORApi::FederateAmbassador* federate = myConnectMgr->fedAmb();
  if (!federate) return;
  try {
    if (accepted)
      federate->requestFederationRestoreSucceeded(label);
    else if (!myResigning) {
#if defined(QOR_LRC_13)
      // The callback has room for the label only, so the reason is given to the bridge first. When
      // the ambassador is not such a bridge, the cast gives null and the reason is left out.
      if (auto* bridge = dynamic_cast<DtFedAmbBridge13*>(myTopLevelFedAmb))
        bridge->noteRestoreRefusal(label, restoreRefusalReason(message.reply()));
#endif
      federate->requestFederationRestoreFailed(label);
    }
  } catch (QORApi::Exception const&) {
    QORRti::DtWarn << "federate exception calling requestFederationRestoreSucceeded\n";
  }
}

// Opens the restore: messages are held back, the label and the handle are recorded, and the
// dorazad is told that this federate has begun. The file is read later, when Restore Initiate
// arrives.
void DtDorAzadFederateMgr::processRestore(DtRestoreMsg const& message) {
  if (!saveRestoreEnabled("Received a Restore message with save/restore service disabled.\n")) return;
  myConnectMgr->setRestoreInProgress(true);
  myRestoreLabel = message.label();
  myRestoreBegun = true;
  // The handle to go back to if the federation does not restore, whatever happens to this federate's restore.
  preRestoreHandle = myFederateHandle;
  QORApi::FederateAmbassador* federate = myConnectMgr->fedAmb();
  try {
    // An exception from the federate is only logged, so the begun message below is still sent.
    if (federate) federate->federationRestoreBegun();
  } catch (...) {
    QORRti::DtWarn << "federate exception calling federationRestoreBegun\n";
  }
  sendRestoreBegunMsg(myRestoreLabel.c_str(), DtRestoreBegunOk);
}

// Reads this federate's file and then lets the federate restore its own state. The dorazad may
// assign another identity: with old handle 3 and new handle 5, federate 3 reads the file saved for
// 5, and restore() takes over the handle stored in it.
void DtDorAzadFederateMgr::processRestoreInitiate(DtRestoreInitiateMsg const& message) {
  if (!saveRestoreEnabled("Received a Restore Initiate message with save/restore service disabled.\n")) return;
  // Only inside a restore, once: a second read of the file would overwrite what the federate restored since.
  if (message.oldHandle() != (myFederateHandle & 0xFFFFu) || !myRestoreBegun || myRestoreInitiated) return;
  DtString name;
  getRestoreFileName(myRestoreLabel.c_str(), message.newHandle(), name);
  QORRti::DtVerbose("Begin restore %s from file %s\n", myRestoreLabel.c_str(), name.c_str());
  bool ok = false;
  // Whatever is thrown while the file is opened or read counts as a failed restore and is reported
  // like one.
  try {
    DtRtiSaveFile file(name, true);
    ok = restoreLRC(file);
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    QORRti::DtWarn("Restore of %s file %s faile\n", myRestoreLabel.c_str(), name.c_str());
    federateRestoreNotComplete();
    return;
  }
  // Set before the callback, so that a repeated Restore Initiate returns early.
  myRestoreInitiated = true;
  QORApi::FederateAmbassador* federate = myConnectMgr->fedAmb();
  if (!federate) return;
  try {
    // The full handle is put together from the restored federate number in the low 16 bits and the
    // present execution in the bits above. Federate 5 in execution 2 gives 0x20005. The mask drops
    // any execution bits that came with the saved handle.
    QORApi::FederateHandle const self =
        QORApi::makeFederateHandle((myFederateHandle & 0xFFFFu) | (myConnectMgr->fedExHandle() << 16));
#if defined(QOR_LRC_1516)
    federate->initiateFederateRestore(QORRti::DtToWString(myRestoreLabel), self);
#else
    federate->initiateFederateRestore(QORRti::DtToWString(myRestoreLabel), QORRti::DtToWString(myFedName), self);
#endif
    QORRti::DtVerbose("Finished restore %s\n", myRestoreLabel.c_str());
  } catch (...) {
    QORRti::DtWarn("Federate exception during restore of %s %s\n", myRestoreLabel.c_str(), name.c_str());
    federateRestoreNotComplete();
  }
}

// Runs before every read of a component sequence, for the save file and for the snapshot alike.
// Managers that do not exist are passed over.
void DtDorAzadFederateMgr::prepareToRestoreLRC() {
  prepareToRestore();
  if (myFom) myFom->prepareToRestore();
  if (myObjMgr) myObjMgr->prepareToRestore();
  if (myInterMgr) myInterMgr->prepareToRestore();
  if (myMomMgr) myMomMgr->prepareToRestore();
  if (myTimeMgr) myTimeMgr->prepareToRestore();
  if (myDdmMgr) myDdmMgr->prepareToRestore();
}

bool DtDorAzadFederateMgr::restoreComponents(DtRtiSaveFile& file) { return runComponents(file, false); }

// Snapshots the present state, prepares the managers and reads the file. On success the snapshot
// is kept, because another federate can still make the whole restore fail; on failure the old
// state is read back and the snapshot deleted.
bool DtDorAzadFederateMgr::restoreLRC(DtRtiSaveFile& file) {
  if (!file.isOk()) {
    QORRti::DtWarn("Failed restore of component %s\n", "open file");
    return false;
  }
  // The state of before is written first, so that a restore that fails part-way, or a federation that does
  // not restore, can put it back.
  DtString const snapshot = snapshotFileName();
  if (snapshot.isEmpty()) {
    QORRti::DtWarn << "QOR RTI: the restore is refused: no temporary file could be made to keep the federate's "
                      "present state; the federate keeps its state.\n";
    return false;
  }
  bool saved = false;
  {
    // Written through saveLRC(), so that the snapshot has the layout of a save file and
    // restoreComponents() can read it back.
    DtRtiSaveFile undo(snapshot, false);
    saved = saveLRC(undo);
  }
  if (!saved) {
    std::remove(snapshot.c_str());
    QORRti::DtWarn << "QOR RTI: the restore is refused: the federate's present state could not be kept to fall back "
                      "on; the federate keeps its state.\n";
    return false;
  }
  // Held apart from the snapshot so that the handle and the labels are put back even if the
  // snapshot itself cannot be read.
  unsigned long const handle = myFederateHandle;
  std::set<DtString> const labels = announcedLabels;
  prepareToRestoreLRC();
  if (restoreComponents(file)) {
    // From here on processRestoreEnd() owns the snapshot: it deletes the file, after reading it
    // back if the federation did not restore.
    mySnapshotFileName = snapshot;
    return true;
  }
  rollBack(snapshot);
  myFederateHandle = handle;
  announcedLabels = labels;
  std::remove(snapshot.c_str());
  QORRti::DtWarn << "QOR RTI: the restore failed; the federate keeps its state of before the restore.\n";
  return false;
}

DtString DtDorAzadFederateMgr::snapshotFileName() {
  // In the temporary directory, not beside the save: a save may be restored from a directory that is read-only.
  char const* base = std::getenv("TMPDIR");
  // An unset and an empty TMPDIR both lead to /tmp.
  std::string name = std::string(base && *base ? base : "/tmp") + "/qor-restore-XXXXXX";
  // mkstemp() replaces the six X characters in place, so it needs a writable buffer. It also
  // creates the file, which reserves the name; the descriptor is closed because the save file is
  // opened again by name.
  int const fd = ::mkstemp(&name[0]);
  if (fd < 0) return DtString();
  ::close(fd);
  return DtString(name.c_str());
}

// Reads the snapshot back through the same steps as a restore. An exception counts as failure, and
// the snapshot file is left for the caller to delete.
bool DtDorAzadFederateMgr::rollBack(DtString const& snapshot) {
  myRestoredMessages.clear();
  bool ok = false;
  try {
    DtRtiSaveFile undo(snapshot, true);
    prepareToRestoreLRC();
    ok = restoreComponents(undo);
  } catch (...) {
    ok = false;
  }
  // Reading the snapshot fills this list again with the messages that were pending when it was
  // taken. save() had put those back into the connection manager's queue, so handing them over
  // from here would deliver them twice.
  myRestoredMessages.clear();
  if (!ok)
    QORRti::DtWarn << "QOR RTI: the state of before the restore could not be read back from " << snapshot
                   << "; the federate's state is not reliable.\n";
  return ok;
}

// Closes the restore for this federate, whether the federation succeeded or not. An end without a
// begun restore, such as a repeated one, is ignored.
void DtDorAzadFederateMgr::processRestoreEnd(DtRestoreEndMsg const& message) {
  if (!saveRestoreEnabled("Received a Restore End message with save/restore service disabled.\n")) return;
  if (!myRestoreBegun) return;
  myRestoreRequested = false;
  myRestoreBegun = false;
  myRestoreInitiated = false;
  myConnectMgr->setRestoreInProgress(false);
  // Held messages are released before the federate is told, as at the end of a save; the time
  // manager uses the same pair of calls for both.
  if (myTimeMgr) myTimeMgr->saveFinished();
  // Moved out of the member so that the snapshot is dealt with once, here.
  DtString const snapshot = mySnapshotFileName;
  mySnapshotFileName = "";
  unsigned int const result = message.endResult();
  if (result == DtEndRestoreRestored) {
    // The connection manager learns the restored handle only now. If the federation did not
    // restore it still has the old one, which is why the other branch resets only this manager's
    // handle.
    myConnectMgr->setFederateHandle(myFederateHandle);
    myLastRestoreLabel = myRestoreLabel;
    // What waited while the federation restored belongs to the state it left; what waited at the save is
    // handed on to be processed now.
    myConnectMgr->emptyPendingMsgList();
    for (std::unique_ptr<DtRtiMsg>& restored : myRestoredMessages) myConnectMgr->addPendingMsg(restored.release());
    myRestoredMessages.clear();
  } else {
    // Another federate failed: this one goes back to the state of before as well.
    if (!snapshot.isEmpty()) rollBack(snapshot);
    // Set from the value kept by processRestore(), so it holds whether or not a snapshot existed
    // or could be read.
    myFederateHandle = preRestoreHandle;
  }
  if (!snapshot.isEmpty()) std::remove(snapshot.c_str());
  QORApi::FederateAmbassador* federate = myConnectMgr->fedAmb();
  try {
    if (!federate) {
    } else if (result == 0) {
      federate->federationRestored();
    } else if (!myResigning) {
      federate->federationNotRestored(notRestoredReason(result));
    }
  } catch (...) {
    // Exceptions stop here, so that the call below still lets time management go on.
    QORRti::DtWarn << "federate exception calling federationRestored\n";
  }
  if (myTimeMgr) myTimeMgr->postSaveFinished();
}

// ---- status responses ----------------------------------------------------------------------------------------

void DtDorAzadFederateMgr::processSaveStatusMsg(DtSaveStatusMsg const& message) {
  // Federate numbers repeat across federation executions: only this execution's answer is for this federate.
  if (message.requestingFederate() != (myConnectMgr->fedHandle() & 0xFFFFu) ||
      message.fedExHandle() != (myConnectMgr->fedExHandle() & 0xFFFFu))
    return;
  QORApi::FederateAmbassador* federate = myConnectMgr->fedAmb();
  if (federate) federate->federationSaveStatusResponse(message.saveStatus());
}

// Filters like the save status: federate 3 of execution 1 ignores an answer meant for federate 3
// of execution 2. Both numbers are compared in their low 16 bits, and without an ambassador the
// answer is dropped.
void DtDorAzadFederateMgr::processRestoreStatusMsg(DtRestoreStatusMsg const& message) {
  if (message.requestingFederate() != (myConnectMgr->fedHandle() & 0xFFFFu) ||
      message.fedExHandle() != (myConnectMgr->fedExHandle() & 0xFFFFu))
    return;
  QORApi::FederateAmbassador* federate = myConnectMgr->fedAmb();
  if (federate) federate->federationRestoreStatusResponse(message.restoreStatus());
}

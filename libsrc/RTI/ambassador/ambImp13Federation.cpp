// The HLA 1.3 federation services: create, destroy, join and resign, synchronization points, save and restore.
// Each opens with the frame of the implementor's core and hands its work to the federate manager.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <vector>

#include "ambImp13.h"
#include "apiValues13.h"
#include "connectMgr.h"
#include "fedAmbBridge13.h"
#include "fedHandleSet.h"
#include "fedMgr.h"
#include "fedWrapChain13.h"
#include "handleHelper.h"
#include "resignDrain.h"
#include "timeMgr.h"
#include "valueSets13.h"

namespace {

// Null texts are traced, and handed to the engine, as the empty text.
char const* text(char const* value) { return value ? value : ""; }

}  // namespace

void DtRtiAmbassadorImplementor::createFederationExecution(char const* executionName, char const* FED) {
  DtFederateMgr* fm = enter("createFederationExecution", false);
  QORRti::DtVerbose("RTI=>\t%s %s\n", text(executionName), text(FED));
  DtConcurrentAccessCheck guard(&myInService);
  std::vector<QORRti::DtString> modules;
  if (FED != nullptr && *FED != '\0') modules.emplace_back(FED);
  fm->createFederationExecution(text(executionName), "", modules, "");
}

void DtRtiAmbassadorImplementor::destroyFederationExecution(char const* executionName) {
  DtFederateMgr* fm = enter("destroyFederationExecution", false);
  QORRti::DtVerbose("RTI=>\t%s\n", text(executionName));
  DtConcurrentAccessCheck guard(&myInService);
  fm->destroyFederationExecution(text(executionName));
}

RTI::FederateHandle DtRtiAmbassadorImplementor::joinFederationExecution(
    char const* yourName, char const* executionName, RTI::FederateAmbassador* federateAmbassadorReference) {
  DtFederateMgr* fm = enter("joinFederationExecution", false);
  QORRti::DtVerbose("RTI=>\t%s %s\n", text(yourName), text(executionName));
  // Before the guard: a second join is refused this way even from inside a callback.
  // The reason names the federation joined where the empty reason said nothing of which (issue 99 asked it of
  // every generation).
  if (fm->isJoined())
    throw RTI::FederateAlreadyExecutionMember(
        (std::string("already joined to the federation ") + fm->fedExName().c_str()).c_str());
  DtConcurrentAccessCheck guard(&myInService);
  // Every callback would go to it and crash the federate at the first one: a join without one is refused
  // before anything is sent.
  if (federateAmbassadorReference == nullptr)
    throw RTI::RTIinternalError("joinFederationExecution: the federate ambassador is null.");
  // The engine delivers to the end of its callback chain, which hands each callback on in the HLA 1.3 form to
  // the HLA 1.3 chain, whose last link forwards to the federate.
  myChain13->init(federateAmbassadorReference);
  myBridge = std::make_unique<DtFedAmbBridge13>(myChain13->first());
  // The HLA 1.3 join names no FED file; the RID may add join modules (RTI-addJoinFomModule).
  QORApi::FederateHandle const joined = fm->joinFederationExecution(text(yourName), text(executionName), myBridge.get());
  // The HLA 1.3 federate handle is the bare number the federation gave the federate (the engine's own number,
  // the one its MOM object and reports carry); the 1516 builds add the federation execution's handle above it.
  return DtHandle13(QORApi::makeFederateHandleImpl(joined) & 0xFFFFul, "federate");
}

void DtRtiAmbassadorImplementor::resignFederationExecution(RTI::ResignAction theAction) {
  DtFederateMgr* fm = enter("resignFederationExecution", true);
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(theAction));
  DtConcurrentAccessCheck guard(&myInService);
  // The HLA 1.3 actions, numbered from 1, and the engine's.
  QORApi::ResignAction action = QORApi::NO_ACTION;
  switch (theAction) {
    case RTI::RELEASE_ATTRIBUTES:
      action = QORApi::UNCONDITIONALLY_DIVEST_ATTRIBUTES;
      break;
    case RTI::DELETE_OBJECTS:
      action = QORApi::DELETE_OBJECTS;
      break;
    case RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES:
      action = QORApi::DELETE_OBJECTS_THEN_DIVEST;
      break;
    case RTI::NO_ACTION:
      action = QORApi::NO_ACTION;
      break;
    default:
      throw RTI::InvalidResignAction("");
  }
  // Mends a silent loss: the connection outlives the resignation, and so would what is still queued on it, which
  // a resignation that returned at once would report as sent. It leaves first, so that a stalled forwarder is told
  // while the federate is still joined, and the resignation's own bytes after it.
  DtReliableDrain const before = DtDrainReliableLink(*nakedConnectMgr(), theResignDrainStallSeconds);
  if (before.undelivered > 0) throw RTI::RTIinternalError(DtResignDrainText(before, false).c_str());
  fm->resignFederationExecution(action);
  DtReliableDrain const after = DtDrainReliableLink(*nakedConnectMgr(), theResignDrainStallSeconds);
  if (after.undelivered > 0) throw RTI::RTIinternalError(DtResignDrainText(after, true).c_str());
}

void DtRtiAmbassadorImplementor::registerFederationSynchronizationPoint(char const* label, char const* theTag) {
  DtFederateMgr* fm = enter("registerFederationSynchronizationPoint", true);
  QORRti::DtVerbose("RTI=>\t%s %s\n", text(label), text(theTag));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  fm->registerFederationSynchronizationPoint(text(label), DtTagToEngine13(theTag));
}

void DtRtiAmbassadorImplementor::registerFederationSynchronizationPoint(char const* label, char const* theTag,
                                                                        RTI::FederateHandleSet const& syncSet) {
  DtFederateMgr* fm = enter("registerFederationSynchronizationPoint", true);
  QORRti::DtVerbose("RTI=>\t%s %s\n", text(label), text(theTag));
  QORRti::DtVerbose("RTI=>Federate List:\n");
  for (RTI::ULong i = 0; i < syncSet.size(); ++i)
    QORRti::DtVerbose("RTI=>\t%lu, ", static_cast<unsigned long>(syncSet.getHandle(i)));
  QORRti::DtVerbose("\n");
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (dynamic_cast<DtFederateHandleSet13 const*>(&syncSet) == nullptr)
    throwInternalError("The federate handle set was not made by RTI::FederateHandleSetFactory.");
  // The set's handles are the federates' numbers, as join answers them; the engine's set adds the federation's.
  DtFederateHandleSet handles(nakedConnectMgr()->fedExHandle());
  for (RTI::ULong i = 0; i < syncSet.size(); ++i) handles.add(syncSet.getHandle(i) & 0xFFFFul);
  fm->registerFederationSynchronizationPoint(text(label), DtTagToEngine13(theTag), handles);
}

void DtRtiAmbassadorImplementor::synchronizationPointAchieved(char const* label) {
  DtFederateMgr* fm = enter("synchronizationPointAchieved", true);
  QORRti::DtVerbose("RTI=>\t%s\n", text(label));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  fm->synchronizationPointAchieved(text(label), true);
}

// The save time is checked even when save and restore then prove disabled.
void DtRtiAmbassadorImplementor::requestFederationSave(char const* label, RTI::FedTime const& theTime) {
  DtFederateMgr* fm = enter("requestFederationSave", true);
  if (QORRti::DtNotifyLevel >= 3) printTime("RTI=>Time: ", theTime);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  std::unique_ptr<QORApi::LogicalTime> const time = engineTime(theTime);
  if (myParams->timeMgmt() != 0) timeMgr(fm)->testSaveTime(*time);
  if (saveRestoreEnabled("requestFederationSave")) fm->requestFederationSave(text(label), time.get());
}

void DtRtiAmbassadorImplementor::requestFederationSave(char const* label) {
  DtFederateMgr* fm = enter("requestFederationSave", true);
  QORRti::DtVerbose("RTI=>\t%s\n", text(label));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (saveRestoreEnabled("requestFederationSave")) fm->requestFederationSave(text(label), nullptr);
}

namespace {

// The state tests of the three services that answer an initiated save.
void testSaveAnswer(DtFederateMgr* fm) {
  if (!fm->saveInitiated()) throw RTI::SaveNotInitiated("No save initiated\n");
  if (fm->restoreInitiated()) throw RTI::RestoreInProgress("Cannot save during restore\n");
}

// And of the two that answer a requested restore.
void testRestoreAnswer(DtFederateMgr* fm) {
  if (fm->saveInitiated()) throw RTI::SaveInProgress("Can't restore during save\n");
  if (!fm->restoreInitiated()) throw RTI::RestoreNotRequested("No Current restore\n");
}

}  // namespace

void DtRtiAmbassadorImplementor::federateSaveBegun() {
  DtFederateMgr* fm = enter("federateSaveBegun", true);
  DtConcurrentAccessCheck guard(&myInService);
  testSaveAnswer(fm);
  if (saveRestoreEnabled("federateSaveBegun")) fm->federateSaveBegun();
}

void DtRtiAmbassadorImplementor::federateSaveComplete() {
  DtFederateMgr* fm = enter("federateSaveComplete", true);
  DtConcurrentAccessCheck guard(&myInService);
  testSaveAnswer(fm);
  if (saveRestoreEnabled("federateSaveComplete")) fm->federateSaveComplete();
}

void DtRtiAmbassadorImplementor::federateSaveNotComplete() {
  DtFederateMgr* fm = enter("federateSaveNotComplete", true);
  DtConcurrentAccessCheck guard(&myInService);
  testSaveAnswer(fm);
  if (saveRestoreEnabled("federateSaveNotComplete")) fm->federateSaveNotComplete();
}

void DtRtiAmbassadorImplementor::requestFederationRestore(char const* label) {
  DtFederateMgr* fm = enter("requestFederationRestore", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (saveRestoreEnabled("requestFederationRestore")) fm->requestFederationRestore(text(label));
}

void DtRtiAmbassadorImplementor::federateRestoreComplete() {
  DtFederateMgr* fm = enter("federateRestoreComplete", true);
  DtConcurrentAccessCheck guard(&myInService);
  testRestoreAnswer(fm);
  if (saveRestoreEnabled("federateRestoreComplete")) fm->federateRestoreComplete();
}

void DtRtiAmbassadorImplementor::federateRestoreNotComplete() {
  DtFederateMgr* fm = enter("federateRestoreNotComplete", true);
  DtConcurrentAccessCheck guard(&myInService);
  testRestoreAnswer(fm);
  if (saveRestoreEnabled("federateRestoreNotComplete")) fm->federateRestoreNotComplete();
}

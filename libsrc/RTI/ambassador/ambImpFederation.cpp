// The federation services both 1516 implementors share: synchronization points, save and restore, and the order
// and transportation names. Each checks the federate manager's state, traces its arguments and, where the RTI
// parameters let it act, hands the call to the federate manager.
#include <QOR/qzutil/qzHashKey.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/LogicalTime.h>

#include <string>

#include "DtToWString.h"
#include "ambImpShared.h"
#include "fedMgr.h"
#include "timeMgr.h"

using QORRti::DtString;
using QORRti::DtToString;
using QORRti::DtToWString;

// ---- synchronization points ---------------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::registerFederationSynchronizationPoint(std::wstring const& label,
                                                                        QORApi::VariableLengthData const& tag) {
  DtFederateMgr* fm = prologue("registerFederationSynchronizationPoint", true);
  std::string const text = DtToString(label);
  QORRti::DtVerbose("RTI=>\t%s\n", text.c_str());
  fm->testSaveProgress();
  fm->registerFederationSynchronizationPoint(text.c_str(), tag);
}

// The 1516-2000 service has no success argument: the point is always achieved successfully.
#if defined(QOR_LRC_1516)
void DtRtiAmbassadorImplementor::synchronizationPointAchieved(std::wstring const& label) {
  bool const successfully = true;
#else
void DtRtiAmbassadorImplementor::synchronizationPointAchieved(std::wstring const& label, bool successfully) {
#endif
  DtFederateMgr* fm = prologue("synchronizationPointAchieved", true);
  std::string const text = DtToString(label);
  QORRti::DtVerbose("RTI=>\t%s\n", text.c_str());
  fm->testSaveProgress();
  fm->synchronizationPointAchieved(text.c_str(), successfully);
}

// ---- save and restore ---------------------------------------------------------------------------------------

bool DtRtiAmbassadorImplementor::saveRestoreEnabled(char const* serviceName) {
  if (myParams->enableSaveRestoreWhenUsingDorazad() && myParams->useDorAzad()) return true;
  if (myParams->throwExceptionForDisabledService()) {
    printDisabledService(serviceName);
    throwInternalError(DtString(serviceName) + " disabled");
  }
  return false;
}

void DtRtiAmbassadorImplementor::requestFederationSave(std::wstring const& label) {
  DtFederateMgr* fm = prologue("requestFederationSave", true);
  std::string const text = DtToString(label);
  QORRti::DtVerbose("RTI=>\t%s\n", text.c_str());
  fm->testSaveProgress();
  if (saveRestoreEnabled("requestFederationSave")) fm->requestFederationSave(text.c_str(), nullptr);
}

void DtRtiAmbassadorImplementor::requestFederationSave(std::wstring const& label, QORApi::LogicalTime const& time) {
  DtFederateMgr* fm = prologue("requestFederationSave", true);
  std::string const text = DtToString(label);
  QORRti::DtVerbose("RTI=>\t%s at time %s\n", text.c_str(), DtToString(time.toString()).c_str());
  fm->testSaveProgress();
  // A time the federation cannot reach any more is refused here, before the dorazad schedules it.
  if (myParams->timeMgmt())
    if (DtTimeMgr* tm = fm->timeMgr()) tm->testSaveTime(time);
  if (saveRestoreEnabled("requestFederationSave")) fm->requestFederationSave(text.c_str(), &time);
}

// The save and restore steps: the federate manager's state decides, then the gate.
void DtRtiAmbassadorImplementor::federateSaveBegun() {
  DtFederateMgr* fm = prologue("federateSaveBegun", true);
  if (fm->restoreInitiated()) throw QORApi::RestoreInProgress(L"Cannot save during restore\n");
  if (!fm->saveInitiated()) throw QORApi::SaveNotInitiated(L"No save initiated\n");
  if (saveRestoreEnabled("federateSaveBegun")) fm->federateSaveBegun();
}

void DtRtiAmbassadorImplementor::federateSaveComplete() {
  DtFederateMgr* fm = prologue("federateSaveComplete", true);
  if (fm->restoreInitiated()) throw QORApi::RestoreInProgress(L"Cannot save during restore\n");
  if (!fm->saveBegun()) throw QORApi::FederateHasNotBegunSave(L"No save initiated\n");
  if (saveRestoreEnabled("federateSaveComplete")) fm->federateSaveComplete();
}

void DtRtiAmbassadorImplementor::federateSaveNotComplete() {
  DtFederateMgr* fm = prologue("federateSaveNotComplete", true);
  if (fm->restoreInitiated()) throw QORApi::RestoreInProgress(L"Cannot save during restore\n");
  if (!fm->saveBegun()) throw QORApi::FederateHasNotBegunSave(L"No save initiated\n");
  if (saveRestoreEnabled("federateSaveNotComplete")) fm->federateSaveNotComplete();
}

#if defined(QOR_LRC_1516)
// Status queries act only through the dorazad with save and restore on; otherwise they are a disabled service.
void DtRtiAmbassadorImplementor::queryFederationSaveStatus() {
  DtFederateMgr* fm = prologue("queryFederationSaveStatus", true);
  if (myParams->enableSaveRestoreWhenUsingDorazad() && myParams->useDorAzad()) {
    if (fm->restoreInitiated()) throw QORApi::RestoreInProgress(L"Can't query save during restore");
    fm->queryFederationSaveStatus();
  } else if (myParams->throwExceptionForDisabledService()) {
    printDisabledService("queryFederationSaveStatus");
    throwInternalError("queryFederationSaveStatus disabled");
  }
}
#else
void DtRtiAmbassadorImplementor::abortFederationSave() {
  DtFederateMgr* fm = prologue("abortFederationSave", true);
  if (!fm->saveInitiated()) throw QORApi::SaveNotInProgress(L"No save in progress to abort");
  if (saveRestoreEnabled("abortFederationSave")) fm->abortFederationSave();
}


void DtRtiAmbassadorImplementor::queryFederationSaveStatus() {
  DtFederateMgr* fm = prologue("queryFederationSaveStatus", true);
  if (fm->restoreInitiated()) throw QORApi::RestoreInProgress(L"Can't query save during restore");
  if (saveRestoreEnabled("queryFederationSaveStatus")) fm->queryFederationSaveStatus();
}
#endif

void DtRtiAmbassadorImplementor::requestFederationRestore(std::wstring const& label) {
  std::string const text = DtToString(label);
  DtFederateMgr* fm = prologue("requestFederationRestore", true, true, text.c_str());
  fm->testSaveProgress();
  if (saveRestoreEnabled("requestFederationRestore")) fm->requestFederationRestore(text.c_str());
}

void DtRtiAmbassadorImplementor::federateRestoreComplete() {
  DtFederateMgr* fm = prologue("federateRestoreComplete", true);
  if (fm->saveInitiated()) throw QORApi::SaveInProgress(L"Can't restore during save\n");
  if (!fm->restoreInitiated()) throw QORApi::RestoreNotRequested(L"No Current restore\n");
  if (saveRestoreEnabled("federateRestoreComplete")) fm->federateRestoreComplete();
}

void DtRtiAmbassadorImplementor::federateRestoreNotComplete() {
  DtFederateMgr* fm = prologue("federateRestoreNotComplete", true);
  if (fm->saveInitiated()) throw QORApi::SaveInProgress(L"Can't restore during save\n");
  if (!fm->restoreInitiated()) throw QORApi::RestoreNotRequested(L"No Current restore\n");
  if (saveRestoreEnabled("federateRestoreNotComplete")) fm->federateRestoreNotComplete();
}

#if defined(QOR_LRC_1516)
void DtRtiAmbassadorImplementor::queryFederationRestoreStatus() {
  DtFederateMgr* fm = prologue("queryFederationRestoreStatus", true);
  if (myParams->enableSaveRestoreWhenUsingDorazad() && myParams->useDorAzad()) {
    if (fm->saveInitiated()) throw QORApi::SaveInProgress(L"Can't query restore during save");
    fm->queryFederationRestoreStatus();
  } else if (myParams->throwExceptionForDisabledService()) {
    printDisabledService("queryFederationRestoreStatus");
    throwInternalError("queryFederationRestoreStatus disabled");
  }
}
#else
void DtRtiAmbassadorImplementor::abortFederationRestore() {
  DtFederateMgr* fm = prologue("abortFederationRestore", true);
  if (!fm->restoreInitiated()) throw QORApi::RestoreNotInProgress(L"No restore in progress to abort");
  if (saveRestoreEnabled("abortFederationRestore")) fm->abortFederationRestore();
}


void DtRtiAmbassadorImplementor::queryFederationRestoreStatus() {
  DtFederateMgr* fm = prologue("queryFederationRestoreStatus", true);
  if (fm->saveInitiated()) throw QORApi::SaveInProgress(L"Can't query restore during save");
  if (saveRestoreEnabled("queryFederationRestoreStatus")) fm->queryFederationRestoreStatus();
}
#endif

// ---- order and transportation names -------------------------------------------------------------------------

QORApi::OrderType DtRtiAmbassadorImplementor::getOrderType(std::wstring const& name) {
#if defined(QOR_LRC_1516)
  DtFederateMgr* fm = prologue("getOrderType", true);
#else
  // Its entry line ends with a blank.
  DtFederateMgr* fm = prologue("getOrderType", true, true, "");
#endif
  std::string const text = DtToString(name);
  QORRti::DtVerbose("RTI=>\t%s \n", text.c_str());
  QORApi::OrderType const type = fm->getOrderHandle(text.c_str()) == 0 ? QORApi::RECEIVE : QORApi::TIMESTAMP;
  QORRti::DtVerbose << "RTI=>\tOrderType = " << int(type) << "\n";
  return type;
}

std::wstring DtRtiAmbassadorImplementor::getOrderName(QORApi::OrderType type) {
#if defined(QOR_LRC_1516)
  // The join check keeps the name it has always had; the trace line names the service itself.
  checkedFedMgr("getOrderingName", true);
  DtFederateMgr* fm = prologue("getOrderName", true, true, "");
#else
  // Its entry line ends with a blank.
  DtFederateMgr* fm = prologue("getOrderName", true, true, "");
#endif
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(type));
  std::unique_ptr<char[]> const name = fm->getOrderName(type == QORApi::RECEIVE ? 0 : 1);
  QORRti::DtVerbose << "RTI=>\tOrderName = " << name.get() << "\n";
  return DtToWString(name.get());
}

QORApi::TransportationType DtRtiAmbassadorImplementor::getTransportationType(std::wstring const& name) {
  DtFederateMgr* fm = prologue("getTransportationType", true);
  std::string const text = DtToString(name);
  QORRti::DtVerbose("RTI=>\t%s \n", text.c_str());
  QORApi::TransportationType const type =
      fm->getTransportationHandle(text.c_str()) == 1 ? QORApi::RELIABLE : QORApi::BEST_EFFORT;
  QORRti::DtVerbose << "RTI=>\tTransportationType = " << int(type) << "\n";
  return type;
}

std::wstring DtRtiAmbassadorImplementor::getTransportationName(QORApi::TransportationType type) {
  DtFederateMgr* fm = prologue("getTransportationName", true);
  QORRti::DtVerbose("RTI=>\t%d \n", int(type));
  std::unique_ptr<char[]> const name = fm->getTransportationName(type == QORApi::RELIABLE ? 1 : 0);
  QORRti::DtVerbose << "RTI=>\tTransportationName = " << name.get() << "\n";
  return DtToWString(name.get());
}

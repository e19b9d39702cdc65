#include "fedMgr.h"

#include <QOR/assistant/assistantExitMsg.h>
#include <QOR/assistant/assistantFederateSignalIntervalMsg.h>
#include <QOR/assistant/assistantLogEnableMsg.h>
#include <QOR/assistant/assistantRidParamsMsg.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/fomSorter.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTimeFactory.h>
#include <strings.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "DtToWString.h"
#include "ambassadorFace.h"
#include "asyConMgr.h"
#include "connectMgr.h"
#include "ddmMgr.h"
#include "distributedDdmMgr.h"
#include "fedAmbCallbackMsg.h"
#if defined(QOR_LRC_1516)
#include "fedAmbCallbackQueue1516.h"
#else
#include "fedAmbCallbackQueue1516e.h"
#endif
#if defined(QOR_LRC_1516)
#include "fedAmbCatch1516.h"
#else
#include "fedAmbCatch1516e.h"
#endif
#if defined(QOR_LRC_1516)
#include "fedAmbPrinter1516.h"
#else
#if !defined(QOR_LRC_13)
#include "fedAmbPrinter1516e.h"
#endif
#endif
#include "fedTimeFactory.h"
#include "hlaVersion.h"
#include "fedWrapChain.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridInterDdmMgr.h"
#include "fixedGridObjDdmMgr.h"
#if defined(QOR_LRC_13)
#include "fedAmbCallbackQueue13.h"
#include "fixedGridInterDdmMgr13.h"
#include "fixedGridObjDdmMgr13.h"
#include "interDdmMgr13.h"
#include "objDdmMgr13.h"
#endif
#if defined(QOR_LRC_1516)
#include "fixedGridObjDdmMgr1516.h"
#include "objDdmMgr1516.h"
#endif
#include "fomClassMgr.h"
#include "interDdmMgr1516e.h"
#include "interactionMgr.h"
#include "momManager.h"
#include "objDdmMgr1516e.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "parsedFomCache.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "testInteraction.h"
#include "testManager.h"
#include "timeMgr.h"

using QORRti::DtString;

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// The managers' creators are chosen process-wide and then called: ambassadors of one process that join at once
// choose and create one after the other, so that each gets the manager its own settings ask for.
std::mutex& managerChoice() {
  static std::mutex choice;
  return choice;
}

// The front wrapper of the callback chain that holds back the callbacks raised while a service waits.
char const* const theHeldCallbacksName = "HLAheldCallbacks";

}  // namespace

DtFederateMgr::DtFederateMgr() = default;

DtFederateMgr::DtFederateMgr(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                             std::shared_ptr<DtStewardLrcClient> client)
    : myParams(params), myImplementor(implementor), myConnectMgr(connectMgr), myClient(std::move(client)) {
  if (myParams && myParams->fomModuleSorting()) mySorter = std::make_unique<QORRti::DtFomSorter>();
  if (myParams) myFomCache = std::make_unique<DtParsedFomCache>(myParams, mySorter.get());
}

DtFederateMgr::~DtFederateMgr() {
  // The client outlives this manager: it must not deliver to it any more.
  removeAssistantCallbacks();
  if (myConnectMgr) {
    myConnectMgr->lockServiceCall();
    // Only the wrappers this manager put in the chain are taken out: the names may belong to another's.
    if (myCatchWrapper) delete myConnectMgr->removeFedAmbWrapper(theFedAmbCatchName);
    myCatchWrapper = nullptr;
    if (myPrinterWrapper) delete myConnectMgr->removeFedAmbWrapper(thePrinterName);
    myPrinterWrapper = nullptr;
    if (myHeldCallbacks) delete myConnectMgr->removeFedAmbWrapper(theHeldCallbacksName);
    myHeldCallbacks = nullptr;
    removeMembershipCallbacks();
#if defined(QOR_LRC_1516E)
    if (myDirectiveCallbackAdded)
      myConnectMgr->removeMsgCallback(DtResignDirectiveMsgKind, &DtFederateMgr::processResignDirective, this, false);
    myDirectiveCallbackAdded = false;
#endif
    myConnectMgr->disconnectFederation();
    myConnectMgr->removeLogicalTimeFactory(myFedExHandle);
    myConnectMgr->setFederateMgr(nullptr);
  }
  if (myClient) {
    myClient->sendClose();
    // The assistant is given a moment to read the close before the federate's process may end; a client that
    // never reached it has nothing to wait for.
    if (myClient->isConnected()) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  // The MOM manager refers to every other manager: it goes first. The object manager's region sets name the DDM
  // manager's realizations: it goes before that one.
  myMomMgr.reset();
  myObjMgr.reset();
  myRetiredObjMgrs.clear();
  myInterMgr.reset();
  myRetiredInterMgrs.clear();
  myDdmMgr.reset();
  myRetiredDdmMgrs.clear();
  myTimeMgr.reset();
  myRetiredTimeMgrs.clear();
  myTimeFactory.reset();
  // The test manager takes its handlers and its wrapper back from the connection manager.
  myPublishedTestMgr.store(nullptr, std::memory_order_release);
  myTestMgr.reset();
  myFom.reset();
  myFomCache.reset();
  if (myConnectMgr) myConnectMgr->unlockServiceCall();
}

void DtFederateMgr::init() { applyRidParameters(); }

void DtFederateMgr::testReadFedFile(DtString fileName, DtString executionName) {
  if (myFomCache) myFomCache->testReadFedFile(fileName, executionName);
}

void DtFederateMgr::addFomModuleNameMapping(DtString const& federationName, DtString const& module) {
  fomModuleNameMap[federationName].insert(module);
}

void DtFederateMgr::addFomModuleNameMapping(DtString const& federationName, std::vector<DtString> const& modules) {
  fomModuleNameMap[federationName].insert(modules.begin(), modules.end());
}

void DtFederateMgr::applyRidParameters() {
  if (!myParams) return;
  DtSetNotifyLevel(static_cast<unsigned int>(myParams->notifyLevel()));
  myAutomaticResignDirective = myParams->deleteOrphans() ? QORRti::DtDeleteObjects : QORRti::DtNoAction;
  // A FOM that declares no automatic resign action of its own takes the federate's.
  QORRti::DtFedTarget::setDefaultAutomaticResignAction(myAutomaticResignDirective);
  if (myConnectMgr) {
    // In processing model 3 the receive thread calls the chain: a federate's exception must never reach it.
#if defined(QOR_LRC_13)
    // The HLA 1.3 catcher and printer sit behind the value bridge, on the API's values (the HLA 1.3
    // implementor adds them); here only the receive thread is kept clear of the bridge's failures: model 3
    // delivers there, and in model 2 the bridge runs there ahead of the HLA 1.3 queue.
    bool const catching = myParams->processingModel() >= 2;
#else
    bool const catching = myParams->catchFedAmbExceptions() != 0 || myParams->processingModel() == 3;
#endif
    if (catching && !myCatchWrapper) {
      myCatchWrapper = new DtFedAmbCatch(this);
      myConnectMgr->addFedAmbWrapper(theFedAmbCatchName, myCatchWrapper);
    }
#if !defined(QOR_LRC_13)
    if (QORRti::DtNotifyLevel > 2 && !myPrinterWrapper) {
      myPrinterWrapper = new DtFedAmbPrinter(this);
      myConnectMgr->addFedAmbWrapper(thePrinterName, myPrinterWrapper);
    }
#endif
  }
  myHeartbeatEnabled = myParams->enableFederateHeartbeat() != 0;
  // Model 2 queues every callback for the next evoke already, at the front of the chain; in the others the
  // callbacks raised while a service waits are held back by this manager's own front wrapper.
  if (myConnectMgr && !myHeldCallbacks && myParams->processingModel() != 2) {
    auto held = std::make_unique<DtCallbackQueue>(this);
    held->disableQueue();
    if (myConnectMgr->addFedAmbWrapperAtFront(theHeldCallbacksName, held.get())) myHeldCallbacks = held.release();
  }
}

unsigned long DtFederateMgr::tickCount() const { return myTickCount; }
bool DtFederateMgr::isTicking() const { return myTicking; }
DtTestManager* DtFederateMgr::testMgr() const { return myPublishedTestMgr.load(std::memory_order_acquire); }

void DtFederateMgr::createTestMgr() {
  if (myTestMgr || !myParams || !myParams->enableNetworkTesting()) return;
  myTestMgr = std::make_unique<DtTestManager>(this, myNetworkTestingEnabled);
  myPublishedTestMgr.store(myTestMgr.get(), std::memory_order_release);
}

void DtFederateMgr::reportLatencyTestResults(DtLatencyReportMsg const& message) {
  if (!myConnectMgr) return;
  DtRtiMsg* copy = message.clone(true);
  copy->setFedEx(static_cast<int>(myFedExHandle));
  copy->setFederateHandle(myFederateHandle);
  myConnectMgr->sendStampedAndDelete(copy, myConnectMgr->internalTransportType(), anyAddr());
}

void DtFederateMgr::reportLatencyTestStatus(DtTestMgrStatusMsg const& message) {
  if (!myConnectMgr) return;
  myConnectMgr->sendStampedAndDelete(message.clone(true), myConnectMgr->internalTransportType(), anyAddr());
}

void DtFederateMgr::setTopLevelAmbassador(QORApi::RTIambassador* ambassador,
                                          QORApi::FederateAmbassador* federateAmbassador) {
  myRtiAmb = ambassador;
  myTopLevelFedAmb = federateAmbassador;
  if (myConnectMgr) myConnectMgr->setFederateAmbassador(federateAmbassador);
}

#if defined(QOR_LRC_1516)
void DtFederateMgr::setTopLevelAmbassador(QORApi::RTIambassador* ambassador) { myRtiAmb = ambassador; }

// The 1516-2000 API names one FDD at the create and none at the join: the RID's module lists (RTI-addCreateFomModule,
// RTI-addJoinFomModule) and its MOM module extension add the rest.
void DtFederateMgr::createFederationExecution(char const* name, char const* timeName, char const* fddFile) {
  std::vector<DtString> modules;
  if (fddFile && *fddFile) modules.emplace_back(fddFile);
  for (DtString const& module : myParams->createFomModules()) modules.push_back(module);
  DtString const mom = myParams->momModuleExtensionFileName();
  createFederationExecution(name, timeName, modules, mom.c_str());
}
#endif

#if defined(QOR_LRC_13)
void DtFederateMgr::setTopLevelAmbassador(RTI::RTIambassador* ambassador) { myRtiAmb13 = ambassador; }
#endif

#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
QORApi::FederateHandle DtFederateMgr::joinFederationExecution(char const* federateType, char const* federationName,
                                                              QORApi::FederateAmbassador* ambassador) {
  // The connection to the federation takes it (postJoinInit).
  myTopLevelFedAmb = ambassador;
  return joinFederationExecution("", federateType, federationName, myParams->joinFomModules());
}
#endif

bool DtFederateMgr::isJoined() const { return !myFedExName.isEmpty() && !myResigning; }
unsigned long DtFederateMgr::federateHandle() const { return myFederateHandle; }
unsigned long DtFederateMgr::fedExHandle() const { return myFedExHandle; }
bool DtFederateMgr::saveInitiated() const { return mySaveInitiated; }
bool DtFederateMgr::saveBegun() const { return mySaveBegun; }
bool DtFederateMgr::restoreInitiated() const { return myRestoreInitiated; }
bool DtFederateMgr::restoreBegun() const { return myRestoreBegun; }

DtString DtFederateMgr::fileNameComponent(char const* text) {
  std::string out;
  for (char const* c = text ? text : ""; *c; ++c) {
    if (*c == '/')
      out += "%2F";
    else if (*c == '\\')
      out += "%5C";
    else if (*c == '%')
      out += "%25";
    else
      out += *c;
  }
  return DtString(out.c_str());
}

DtString& DtFederateMgr::getSaveFileName(char const* label, unsigned long handle, DtString& out, bool) {
  DtString name = myParams ? DtString(myParams->saveRestoreDirectoryPath().c_str()) : DtString("./");
  name += fileNameComponent(label);
  name += "-";
  name += fileNameComponent(myFedExName.c_str());
  name += "-";
  name += fileNameComponent(myFedType.c_str());
  name += "-";
  name += DtString(std::to_string(handle).c_str());
  name += ".sav";
  out = name;
  return out;
}

DtString& DtFederateMgr::getRestoreFileName(char const* label, unsigned long handle, DtString& out) {
  return getSaveFileName(label, handle, out, false);
}

DtObjectMgr* DtFederateMgr::objMgr() const { return myObjMgr.get(); }

namespace {
QORRti::DtString const theNoText;
std::vector<std::wstring> const theNoNames;
}  // namespace

QORRti::DtString const& DtFederateMgr::currentFedFileName() const {
  return myFomCache ? myFomCache->currentFedFileName() : theNoText;
}
QORRti::DtString const& DtFederateMgr::mimName() const { return myFomCache ? myFomCache->mimName() : theNoText; }
QORRti::DtString const& DtFederateMgr::currentTimeImplName() const {
  return myFomCache ? myFomCache->currentTimeImplName() : theNoText;
}
std::vector<std::wstring> const& DtFederateMgr::joinFomModuleNames() const {
  return myFomCache ? myFomCache->joinFomModuleNames() : theNoNames;
}
std::vector<std::wstring> const& DtFederateMgr::fomModuleNames() const {
  return myFomCache ? myFomCache->fomModuleNames() : theNoNames;
}
char const* DtFederateMgr::fomModuleData(unsigned index) const {
  return myFomCache ? myFomCache->fomModuleData(index) : nullptr;
}
char const* DtFederateMgr::joinFomModuleData(unsigned index) const {
  return myFomCache ? myFomCache->joinFomModuleData(index) : nullptr;
}
char const* DtFederateMgr::mimData() const { return myFomCache ? myFomCache->mimData() : nullptr; }
DtInteractionMgr* DtFederateMgr::interMgr() const { return myInterMgr.get(); }
DtMomMgr* DtFederateMgr::momMgr() const { return myMomMgr.get(); }
DtRtiAmbObserverList* DtFederateMgr::observers() const { return myImplementor ? myImplementor->observers() : nullptr; }

bool DtFederateMgr::isJoinedFederate(unsigned long handle) const {
  if (!myMomMgr) return true;
  // A handle of the API carries the federation execution's number above the federate's own, while the MOM learns
  // the federates by their own numbers from their Alives; this federate is joined too, though it hears no Alive of
  // its own. The API's handle looked up in the list as it stands would call every joined federate not joined.
  unsigned long const execution = handle >> 16;
  if (execution != 0 && execution != myFedExHandle) return false;
  unsigned long const number = handle & 0xFFFF;
  if (isJoined() && number == (myFederateHandle & 0xFFFF)) return true;
  return myMomMgr->knowsFederate(number);
}
DtTimeMgr* DtFederateMgr::timeMgr() const { return myTimeMgr.get(); }
// The managers of timeMgr(), momMgr() and objMgr() as the managers below them see them, read here without a second
// call on the paths run per message: a stand-in that overrides one of those overrides its face too.
DtMessageClock* DtFederateMgr::messageClock() const { return myTimeMgr.get(); }
DtInteractionGate const* DtFederateMgr::interactionGate() const { return myMomMgr.get(); }
DtTimeOrderedObjects* DtFederateMgr::timeOrderedObjects() const { return myObjMgr.get(); }
DtDataDistMgr* DtFederateMgr::ddmMgr() const { return myDdmMgr.get(); }
DtFomClassMgr* DtFederateMgr::fom() const { return myFom.get(); }
DtConnectionMgr* DtFederateMgr::connectMgr() const { return myConnectMgr; }
DtLogicalTimeFactory* DtFederateMgr::timeFactory() const { return myTimeFactory.get(); }

// ---- names, orders and transports ----------------------------------------------------------------------------

// Names and handles of other federates are known only from the dorazad's answers.
unsigned long DtFederateMgr::getFederateHandleFromName(DtString const& name) {
  if (myParams && !myParams->useDorAzad()) throw QORApi::RTIinternalError(L"Not using an rti exec.");
  auto found = federateHandleByName.find(name);
  if (found != federateHandleByName.end()) return found->second;
  // Its own name too: the tables hold the other federates' announcements, and a joined federate asking for itself
  // was told NameNotFound.
  if (name == myFedName && !name.isEmpty()) return myFederateHandle;
#if defined(QOR_LRC_13)
  // The HLA 1.3 API has no class for an unknown federate name.
  throw QORApi::RTIinternalError(L"Name Not Found.");
#else
  throw QORApi::NameNotFound(L"Name Not Found.");
#endif
}

DtString DtFederateMgr::getFederateNameFromHandle(unsigned long federate) {
  if (myParams && !myParams->useDorAzad()) throw QORApi::RTIinternalError(L"Not using an rti exec.");
  // Its own handle too, for the same reason.
  if (federate == (myFederateHandle & 0xFFFF) && isJoined()) return myFedName;
  auto found = federateNameByHandle.find(federate);
  if (found != federateNameByHandle.end()) return found->second;
  throw QORApiGen::FederateHandleNotKnown(L"Federate Handle Not Known.");
}

namespace {

// Names of orders and transports are matched without regard to case.
bool sameName(DtString const& name, char const* wanted) { return ::strcasecmp(name.c_str(), wanted) == 0; }

}  // namespace

// The HLA 1.3 API names its transports "best_effort" and "reliable" and reports a name it does not know as
// NameNotFound carrying that name; the 1516 APIs say "HLAbestEffort" and "HLAreliable" and have their own
// exceptions for unknown names.
#if defined(QOR_LRC_13)
namespace {
char const theBestEffortName[] = "best_effort";
char const theReliableName[] = "reliable";
[[noreturn]] void throwUnknownOrderName(DtString const& name) { throw QORApi::NameNotFound(QORRti::DtToWString(name)); }
[[noreturn]] void throwUnknownTransportName(DtString const& name) {
  throw QORApi::NameNotFound(QORRti::DtToWString(name));
}
}  // namespace
#else
namespace {
char const theBestEffortName[] = "HLAbestEffort";
char const theReliableName[] = "HLAreliable";
[[noreturn]] void throwUnknownOrderName(DtString const&) { throw QORApi::InvalidOrderName(L""); }
[[noreturn]] void throwUnknownTransportName(DtString const&) { throw QORApi::InvalidTransportationName(L""); }
}  // namespace
#endif

namespace {
char const theReceiveName[] = "receive";
char const theTimestampName[] = "timestamp";

std::unique_ptr<char[]> newName(char const* name) {
  std::size_t const size = std::strlen(name) + 1;
  std::unique_ptr<char[]> copy(new char[size]);
  std::memcpy(copy.get(), name, size);
  return copy;
}
}  // namespace

unsigned long DtFederateMgr::getOrderHandle(DtString const& name) {
  if (sameName(name, theReceiveName)) return 0;
  if (sameName(name, theTimestampName)) return 1;
  throwUnknownOrderName(name);
}

std::unique_ptr<char[]> DtFederateMgr::getOrderName(unsigned long code) {
  if (code == 0) return newName(theReceiveName);
  if (code == 1) return newName(theTimestampName);
  throw QORApi::InvalidOrderType(L"");
}

unsigned long DtFederateMgr::getTransportationHandle(DtString const& name) {
  if (sameName(name, theReliableName)) return 1;
  if (sameName(name, theBestEffortName)) return 0;
  throwUnknownTransportName(name);
}

std::unique_ptr<char[]> DtFederateMgr::getTransportationName(unsigned long code) {
  if (code == 1) return newName(theReliableName);
  if (code == 0) return newName(theBestEffortName);
  throw QORApi::InvalidTransportationType(L"");
}

// ---- join --------------------------------------------------------------------------------------------------

// With the distributed DDM the object manager carries the region sets.
void DtFederateMgr::createObjectMgr() {
  bool const regionSets = myParams && myParams->dataDistMgmt() != 0 && myParams->ddmFixedGrid() == 0;
  bool const grid = myParams && myParams->dataDistMgmt() != 0 && myParams->ddmFixedGrid() != 0;
  std::lock_guard<std::mutex> const choosing(managerChoice());
#if defined(QOR_LRC_13)
  DtObjectMgr::setInternalCreatorFunction(regionSets ? &DtObjectDataDistMgr13::create
                                          : grid     ? &DtFixedGridObjectDataDistMgr13::create
                                                     : nullptr);
#elif defined(QOR_LRC_1516)
  DtObjectMgr::setInternalCreatorFunction(regionSets ? &DtObjectDataDistMgr1516::create
                                          : grid     ? &DtFixedGridObjectDataDistMgr1516::create
                                                     : nullptr);
#else
  DtObjectMgr::setInternalCreatorFunction(regionSets ? &DtObjectDataDistMgr1516e::create
                                          : grid     ? &DtFixedGridObjectDataDistMgr1516e::create
                                                     : nullptr);
#endif
  myObjMgr.reset(DtObjectMgr::create(this));
}

void DtFederateMgr::postJoinInit(char const* federateType, char const* federationName, char const* federateName) {
  assert(myFom != nullptr && "myFom != 0");
  myForcedToResign = false;
  myForcedResignation.clear();
  myRemovalNoticePending = false;
  myMomResign = false;
  savedEvokingCallbacks = false;
  myMomResignUnlocked = false;
  myFedType = federateType ? federateType : "";
  myFedExName = federationName ? federationName : "";
  myFedName = federateName ? federateName : "";
  // Every member holds the latency-test class, whatever its own testing setting, so that all members number their
  // interaction classes alike (the class sorts among them).
  if (!myFom->interactionByName(DtLatencyTestInteraction::theInteractionName.c_str())) addTestToFom(*myFom);
  myFom->initDMFilteringParameters(myParams);
  myFom->initUpdateRates(myParams);
  if (myParams && myParams->dumpFed() != 0) myFom->print();
#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
  myConnectMgr->connectFederation(myTopLevelFedAmb, myTimeFactory.get(), myFedExName, myFederateHandle,
                                  static_cast<int>(myFedExHandle));
#else
  myConnectMgr->connectFederation(myTimeFactory.get(), myFedExName, myFederateHandle, static_cast<int>(myFedExHandle));
#endif
  // Every manager exists before any is set up, so that each finds the others it works with (the object DDM
  // manager its DDM manager's default region). The time manager's queue hands messages to the object and
  // interaction managers: made after them.
  myInterMgr.reset(createInteractionMgr());
  createObjectMgr();
  createMomMgr();
  createTimeMgr();
  createDdmMgr();
  createTestMgr();
  if (myInterMgr) myInterMgr->postJoinInit();
  myObjMgr->postJoinInit();
  if (myTimeMgr) myTimeMgr->postJoinInit();
  if (myDdmMgr) myDdmMgr->postJoinInit();
  if (myTestMgr) myTestMgr->postJoinInit();
  myLastAliveTime = 0.0;
  if (!myResignCallbackAdded) {
    myConnectMgr->addMsgCallback(DtResignMsgKind, &DtFederateMgr::processResignMsg, this, false);
    if (!handlesSaveRestore()) addSaveRestoreWarnings();
    myConnectMgr->addMsgCallback(DtEnableDisableNetworkTestingMsgKind,
                                 &DtFederateMgr::processEnableDisableNetworkTestingMsg, this, false);
    myResignCallbackAdded = true;
  }
  addAssistantCallbacks();
#if defined(QOR_LRC_1516E)
  // The HLA 1.3 and 1516-2000 federates keep the directive their own object model gave: no other federate
  // changes it.
  if (!myDirectiveCallbackAdded) {
    myConnectMgr->addMsgCallback(DtResignDirectiveMsgKind, &DtFederateMgr::processResignDirective, this, false);
    myDirectiveCallbackAdded = true;
  }
#endif
  reportMembershipToAssistant();
}

// ---- save and restore without the dorazad ----------------------------------------------------------------------

void DtFederateMgr::processSaveInitiate(DtSaveInitiateMsg const&) {
  QORRti::DtWarn << "Unhandled Save Initiate request\n";
}
void DtFederateMgr::processSaveResponse(DtSaveResponseMsg const&) { QORRti::DtWarn << "Unhandled Save Response\n"; }
void DtFederateMgr::processSaveFinished(DtSaveFinishedMsg const&) {
  QORRti::DtWarn << "Unhandled Save Finished request\n";
}
void DtFederateMgr::processRestoreReply(DtRestoreReplyMsg const&) {
  QORRti::DtWarn << "Unhandled Restore Reply message\n";
}
void DtFederateMgr::processRestore(DtRestoreMsg const&) { QORRti::DtWarn << "Unhandled Restore request\n"; }
void DtFederateMgr::processRestoreInitiate(DtRestoreInitiateMsg const&) {
  QORRti::DtWarn << "Unhandled Restore initiate\n";
}
void DtFederateMgr::processRestoreEnd(DtRestoreEndMsg const&) { QORRti::DtWarn << "Unhandled Restore End message\n"; }

template <class Msg, void (DtFederateMgr::*Handler)(Msg const&)>
void DtFederateMgr::saveRestoreTrampoline(DtRtiMsg const& message, void* self) {
  (static_cast<DtFederateMgr*>(self)->*Handler)(static_cast<Msg const&>(message));
}

void DtFederateMgr::removeMembershipCallbacks() {
  removeSaveRestoreWarnings();
  if (!myResignCallbackAdded || !myConnectMgr) return;
  myConnectMgr->removeMsgCallback(DtResignMsgKind, &DtFederateMgr::processResignMsg, this, false);
  myConnectMgr->removeMsgCallback(DtEnableDisableNetworkTestingMsgKind,
                                  &DtFederateMgr::processEnableDisableNetworkTestingMsg, this, false);
  myResignCallbackAdded = false;
}

void DtFederateMgr::addSaveRestoreWarnings() {
  if (mySaveRestoreWarningsAdded || !myConnectMgr) return;
#define DT_ADD_WARNING(kind, Msg, member) \
  myConnectMgr->addMsgCallback(kind, &DtFederateMgr::saveRestoreTrampoline<Msg, &DtFederateMgr::member>, this, false);
  DT_SAVE_RESTORE_KINDS(DT_ADD_WARNING)
#undef DT_ADD_WARNING
  mySaveRestoreWarningsAdded = true;
}

void DtFederateMgr::removeSaveRestoreWarnings() {
  if (!mySaveRestoreWarningsAdded || !myConnectMgr) return;
#define DT_REMOVE_WARNING(kind, Msg, member)                                                                      \
  myConnectMgr->removeMsgCallback(kind, &DtFederateMgr::saveRestoreTrampoline<Msg, &DtFederateMgr::member>, this, \
                                  false);
  DT_SAVE_RESTORE_KINDS(DT_REMOVE_WARNING)
#undef DT_REMOVE_WARNING
  mySaveRestoreWarningsAdded = false;
}

// ---- the assistant's requests ---------------------------------------------------------------------------------

void DtFederateMgr::addAssistantCallbacks() {
  if (!myClient || myAssistantCallbacksAdded) return;
  myClient->addMsgCallback(DtAssistantExitMsgKind, &DtFederateMgr::processAssistantResign, this);
  myClient->addMsgCallback(DtAssistantLogEnableMsgKind, &DtFederateMgr::processAssistantEnableLogging, this);
  myClient->addMsgCallback(DtAssistantFederateSignalTickIntervalMsgKind, &DtFederateMgr::processSignalTickInterval,
                           this);
  myClient->addMsgCallback(DtAssistantRidParamsMsgKind, &DtFederateMgr::processRidParamRequest, this);
  myAssistantCallbacksAdded = true;
}

void DtFederateMgr::removeAssistantCallbacks() {
  if (!myClient || !myAssistantCallbacksAdded) return;
  myClient->removeMsgCallback(DtAssistantExitMsgKind, &DtFederateMgr::processAssistantResign, this);
  myClient->removeMsgCallback(DtAssistantLogEnableMsgKind, &DtFederateMgr::processAssistantEnableLogging, this);
  myClient->removeMsgCallback(DtAssistantFederateSignalTickIntervalMsgKind, &DtFederateMgr::processSignalTickInterval,
                              this);
  myClient->removeMsgCallback(DtAssistantRidParamsMsgKind, &DtFederateMgr::processRidParamRequest, this);
  myAssistantCallbacksAdded = false;
}

void DtFederateMgr::processAssistantResign(DtAssistantMsg const&, void* self) {
  auto* mgr = static_cast<DtFederateMgr*>(self);
  if (mgr->myResignSent || mgr->myFederateHandle == 0) return;
  QORRti::DtInfo << "RTI : forced resignation has occurred\n";
  mgr->myForcedToResign = true;
  mgr->resignFederationExecution(QORApi::DELETE_OBJECTS_THEN_DIVEST);
  // The dorazad gave no account of this removal: the later services say the plain text alone.
  mgr->myForcedResignation.clear();
  // The error leaves the federate's evoke: that is how the federate learns of it. In processing model 3 the
  // assistant's link is read on the receive thread, where nobody would catch it.
  if (mgr->myParams->processingModel() != 3) throw QORApi::RTIinternalError(L"Federate Resigned by Assistant.");
}

void DtFederateMgr::processAssistantEnableLogging(DtAssistantMsg const& message, void* self) {
  auto const* request = dynamic_cast<DtAssistantLogEnableMsg const*>(&message);
  auto* mgr = static_cast<DtFederateMgr*>(self);
  if (request && request->isEnable() && mgr->myImplementor) mgr->myImplementor->enableLogging();
}

void DtFederateMgr::processSignalTickInterval(DtAssistantMsg const& message, void* self) {
  auto const* request = dynamic_cast<DtAssistantFederateSignalTickIntervalMsg const*>(&message);
  if (!request) return;
  auto* mgr = static_cast<DtFederateMgr*>(self);
  mgr->mySignalTickInterval = request->signalTickInterval();
  mgr->myLastTickedTime = QORRti::DtAbsRealTime();
}

void DtFederateMgr::processRidParamRequest(DtAssistantMsg const& message, void* self) {
  auto const* request = dynamic_cast<DtAssistantRidParamsMsg const*>(&message);
  auto* mgr = static_cast<DtFederateMgr*>(self);
  // Any kind-28 message is answered, its request flag unread.
  if (!request || !mgr->myParams || !mgr->myClient) return;
  QORRti::DtString text;
  mgr->myParams->toLispString(text, false);
  mgr->myClient->sendRidParamsMsg(text, mgr->myParams->getFullPathToRidFile(), mgr->myFedExName,
                                  static_cast<unsigned int>(mgr->myFederateHandle.load()));
}

void DtFederateMgr::sendTickedMsg() {
  if (myClient) myClient->sendSignalTickedMsg();
}

void DtFederateMgr::reportMembershipToAssistant() {
  if (!myClient) return;
  myClient->updateLrcName(myFedType);
  myClient->updateFederationInfo(myFedExHandle, myFedExName, myFederateHandle, DtHlaVersion);
  if (myParams)
    myClient->updateConnInfo(myParams->tcpForwarderAddr(), myParams->tcpPort(), myParams->tcpNetworkInterfaceAddr(),
                             myParams->destAddr(), myParams->udpPort(), myParams->udpNetworkInterfaceAddr(),
                             myParams->distributedForwarderPort(), myParams->useDorAzad(),
                             myParams->isFullyCompliant());
  myClient->updateFederateName(myFedName);
  myClient->sendClientInfo();
}

DtInteractionMgr* DtFederateMgr::createInteractionMgr() {
  std::lock_guard<std::mutex> const choosing(managerChoice());
  // With data distribution management the interaction manager is the DDM one of the chosen mode.
  if (myParams && myParams->dataDistMgmt() != 0)
    DtInteractionMgr::setInternalCreatorFunction(
#if defined(QOR_LRC_13)
        myParams->ddmFixedGrid() != 0 ? &DtFixedGridInterDataDistMgr13::create : &DtInterDataDistMgr13::create);
#else
        myParams->ddmFixedGrid() != 0 ? &DtFixedGridInterDataDistMgr1516e::create : &DtInterDataDistMgr1516e::create);
#endif
  else
    DtInteractionMgr::setInternalCreatorFunction(nullptr);
  return DtInteractionMgr::create(this);
}

namespace {

// A manager that resigns from inside one of its own callbacks must outlive that callback: it stops work at
// once and waits among the retired until it is no longer in a callback.
template <class Manager>
void retireManager(std::unique_ptr<Manager>& current, std::vector<std::unique_ptr<Manager>>& retired) {
  if (!current) return;
  current->retire();
  if (current->inCallback())
    retired.push_back(std::move(current));
  else
    current.reset();
}

template <class Manager>
void deleteIdleManagers(std::vector<std::unique_ptr<Manager>>& retired) {
  // Every post-tick asks, and there is nearly never a retired manager: an empty list has nothing to partition
  // (issue 110).
  if (retired.empty()) return;
  auto busy = [](std::unique_ptr<Manager> const& m) { return m->inCallback(); };
  retired.erase(std::stable_partition(retired.begin(), retired.end(), busy), retired.end());
}

}  // namespace

void DtFederateMgr::retireInteractionMgr() { retireManager(myInterMgr, myRetiredInterMgrs); }
void DtFederateMgr::deleteRetiredInteractionMgrs() { deleteIdleManagers(myRetiredInterMgrs); }

void DtFederateMgr::createTimeMgr() {
  if (myParams && myParams->timeMgmt() && !myTimeMgr) myTimeMgr.reset(DtTimeMgr::create(this));
}

void DtFederateMgr::deleteTimeMgr() {
  if (myTimeMgr && myTimeMgr->active()) {
    myTimeMgr->retire();
    // An earlier retired manager may still be inside its callback: keep it too.
    myRetiredTimeMgrs.push_back(std::move(myTimeMgr));
  }
  myTimeMgr.reset();
}

void DtFederateMgr::retireObjectMgr() { retireManager(myObjMgr, myRetiredObjMgrs); }
void DtFederateMgr::deleteRetiredObjectMgrs() { deleteIdleManagers(myRetiredObjMgrs); }

void DtFederateMgr::retireDdmMgr() {
  if (!myDdmMgr) return;
  if (myRetiredObjMgrs.empty()) {
    myDdmMgr.reset();
    return;
  }
  myDdmMgr->retire();
  myRetiredDdmMgrs.push_back(std::move(myDdmMgr));
}

void DtFederateMgr::deleteRetiredDdmMgrs() {
  if (myRetiredObjMgrs.empty()) myRetiredDdmMgrs.clear();
}

void DtFederateMgr::createMomMgr() {
  myMomMgr.reset();
  if (myParams && myParams->momServiceAvailable() != 0) myMomMgr.reset(DtMomMgr::create(this));
}

void DtFederateMgr::postJoinMom() {
  if (myMomMgr) myMomMgr->postJoinInit();
}

void DtFederateMgr::deleteMomMgr() {
  if (!myMomMgr) return;
  std::unique_ptr<DtMomMgr> mom = std::move(myMomMgr);
  try {
    mom->resign();
  } catch (...) {
    // Its objects go whatever its resign said; the resignation goes on.
  }
}

void DtFederateMgr::createDdmMgr() {
  myDdmMgr.reset();
  if (!myParams || myParams->dataDistMgmt() == 0) return;
  std::lock_guard<std::mutex> const choosing(managerChoice());
  DtDataDistMgr::setInternalCreatorFunction(myParams->ddmFixedGrid() != 0 ? &DtFixedGridDataDistMgr::create
                                                                          : &DtDistributedDataDistMgr::create);
  // The join has already been made: a manager that cannot be built leaves the federate without DDM, said
  // clearly, rather than half joined.
  try {
    myDdmMgr.reset(DtDataDistMgr::create(this));
  } catch (QORApi::Exception const& e) {
    QORRti::DtWarn << "QOR RTI: data distribution management is off for this federate: "
                   << QORRti::DtToString(e.what()).c_str() << "\n";
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "QOR RTI: data distribution management is off for this federate: " << e.what() << "\n";
  }
}

// ---- resignation -------------------------------------------------------------------------------------------

namespace {

// The standard's resign actions and the engine's; any other value on either side means no action.
struct ResignActionPair {
  QORApi::ResignAction standard;
  QORRti::DtResignAction internal;
};
ResignActionPair const theResignActions[] = {
    {QORApi::UNCONDITIONALLY_DIVEST_ATTRIBUTES, QORRti::DtUnconditionallyDivestAttributes},
    {QORApi::DELETE_OBJECTS, QORRti::DtDeleteObjects},
    {QORApi::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS, QORRti::DtCancelPendingOwnershipAcquitions},
    {QORApi::DELETE_OBJECTS_THEN_DIVEST, QORRti::DtDeleteObjectsThanDivest},
    {QORApi::CANCEL_THEN_DELETE_THEN_DIVEST, QORRti::DtCancelThenDeleteThenDivest},
};

}  // namespace

QORRti::DtResignAction DtFederateMgr::convertResignAction(QORApi::ResignAction action) {
  for (ResignActionPair const& pair : theResignActions)
    if (pair.standard == action) return pair.internal;
  return QORRti::DtNoAction;
}

QORApi::ResignAction DtFederateMgr::convertResignAction(QORRti::DtResignAction action) {
  for (ResignActionPair const& pair : theResignActions)
    if (pair.internal == action) return pair.standard;
  return QORApi::NO_ACTION;
}

QORApi::ResignAction DtFederateMgr::getAutomaticResignDirective() {
  return convertResignAction(myAutomaticResignDirective);
}

void DtFederateMgr::setAutomaticResignDirective(QORApi::ResignAction action) {
  QORRti::DtResignAction const directive = convertResignAction(action);
  if (directive == myAutomaticResignDirective) return;
  myAutomaticResignDirective = directive;
  auto* message = static_cast<DtResignDirectiveMsg*>(myConnectMgr->create(DtResignDirectiveMsgKind));
  if (!message) return;
  message->setFederateHandle(myFederateHandle);
  // Receivers act on a directive only when the body names the federate the header says sent it.
  message->setSendingFederate(myFederateHandle);
  message->setFedEx(static_cast<int>(myFedExHandle));
  message->setResignDirective(static_cast<unsigned long>(directive));
  myConnectMgr->sendAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

QORRti::DtResignAction DtFederateMgr::testResign(QORApi::ResignAction action) {
  if (myFedExName.isEmpty()) throw QORApi::FederateNotExecutionMember(L"");
  if (myObjMgr) myObjMgr->testResign(action);
  return convertResignAction(action);
}

void DtFederateMgr::sendResignMsg(char const* federationName, unsigned long federateHandle,
                                  QORRti::DtResignAction action) {
  auto* message = static_cast<DtResignMsg*>(myConnectMgr->create(DtResignMsgKind));
  if (!message) return;
  message->set(federationName, federateHandle, action, myParams->resignResponseEnabled() ? 5u : 0u);
  myConnectMgr->sendStampedAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

void DtFederateMgr::resignFederationExecution(QORApi::ResignAction action) {
  if (myResigning) return;
  // Tested before the connection is told to disconnect: a refused resignation leaves the federate joined and
  // still receiving its callbacks.
  QORRti::DtResignAction const internalAction = testResign(action);
  myConnectMgr->prepareToDisconnect();
  myResigning = true;
  // Past this point the federate is leaving: a step that fails must not leave it half resigned, so every step
  // runs, the identity is cleared, and the first failure is reported afterwards.
  std::string failure;
  auto step = [&failure](auto&& work) {
    try {
      work();
    } catch (QORApi::Exception const& e) {
      if (failure.empty()) failure = QORRti::DtToString(e.what());
    } catch (QORRti::DtException const& e) {
      if (failure.empty()) failure = e.what().c_str();
    }
  };
  step([&] {
    if (myTestMgr) myTestMgr->resign();
  });
  // The MOM objects leave first, while the managers they read are all still there.
  step([&] { deleteMomMgr(); });
  step([&] {
    if (myObjMgr) myObjMgr->prepareToResign(action);
  });
  step([&] { retireObjectMgr(); });
  step([&] { retireInteractionMgr(); });
  // The time manager hands its queue to the connection manager; it may be the one whose callback resigns.
  step([&] { deleteTimeMgr(); });
  // The connection manager keeps a plain pointer to the time factory: take it back before deleting it.
  myConnectMgr->removeLogicalTimeFactory(myFedExHandle);
  retireDdmMgr();
  myTimeFactory.reset();
  myFom.reset();
  myResignSent = true;
  step([&] { sendResignMsg(myFedExName.c_str(), myFederateHandle, internalAction); });
  if (myParams->resignResponseEnabled() && !myForcedToResign) step([&] { waitForResignResponse(true); });
  step([&] {
    myConnectMgr->flushThrottledMessages();
    // What the time-out leaves unsent stays queued on the link; nothing is dropped, so nothing is reported.
    myConnectMgr->drainBacklog(myParams->flushTimeoutInterval());
  });
  removeMembershipCallbacks();
  step([&] { myConnectMgr->disconnectFederation(); });
  myResignSent = false;
  myFederateHandle = 0;
  myFedExHandle = 0;
  myFedExName = "";
  myFedType = "";
  myFedName = "";
  // The other members are forgotten with the federation: kept, a later join would name its new members by the
  // handles of the old ones.
  federateHandleByName.clear();
  federateNameByHandle.clear();
  mySaveInitiated = mySaveBegun = myRestoreRequested = myRestoreInitiated = myRestoreBegun = false;
  mySaveLabel = myLastSaveLabel = myRestoreLabel = myLastRestoreLabel = "";
  // Callbacks held back for the next evoke belong to the federation just left, and so do those model 2 captured.
  myDroppedAtResign = 0;
  if (myHeldCallbacks)
    while (std::unique_ptr<DtRtiMsg> held{myHeldCallbacks->popMessage()}) ++myDroppedAtResign;
  if (auto* capturing = dynamic_cast<DtAsyncConnectionMgr*>(myConnectMgr)) capturing->dropCapturedCallbacks();
  reportMembershipToAssistant();
  myResigning = false;
  // A resignation the MOM asked for gives back what setMomResign took.
  if (myMomResign) resetMomResign();
  if (!failure.empty()) {
    std::string const text = "QOR RTI: the federate has resigned, but its resignation failed on the way: " + failure;
    QORRti::DtWarn << text << "\n";
    throw QORApi::RTIinternalError(QORRti::DtToWString(text.c_str()));
  }
}

namespace {

// What the federate is told when the dorazad resigned it, from the reason the dorazad gave.
// The heartbeat settings are the dorazad's: a member learns them only when it takes the federation's parameters
// (RTI_ridConsistencyChecking 1), else its own RID must match them.
std::string forcedResignationText(unsigned reason, std::string const& federation, std::size_t dropped,
                                  bool sendsHeartbeats) {
  std::string text = "The dorazad removed this federate from federation \"" + federation + "\": ";
  switch (reason) {
    case 1:
      // A federate that sends none was not removed for not evoking: its settings differ from the federation's.
      text += sendsHeartbeats
                  ? "it sent no heartbeat within the federate time-out (it did not evoke callbacks for that long, or "
                    "its RTI_federateHeartbeatInterval is not well below the dorazad's RTI_federateTimeoutInterval)"
                  : "it sent no heartbeat within the federate time-out: its RID has RTI_enableFederateHeartbeat 0, "
                    "where the dorazad's has heartbeats on";
      text += "; every member sets RTI_enableFederateHeartbeat, RTI_federateHeartbeatInterval and "
              "RTI_federateTimeoutInterval as the dorazad does, or RTI_ridConsistencyChecking 1 to take them from it";
      break;
    case 2:
      text += "its connection was lost and not restored in time";
      break;
    case 3:
      text += "the hubrelay's message queue for it was full";
      break;
    case 4:
      text += "the dorazad's operator removed it";
      break;
    default:
      text += "resign reason " + std::to_string(reason);
      break;
  }
  if (dropped > 0)
    text += "; " + std::to_string(dropped) + " callback" + (dropped == 1 ? "" : "s") +
            " received before the removal (updates, interactions and others) will not be delivered";
  return text + ".";
}

}  // namespace

void DtFederateMgr::processResignMsg(DtRtiMsg const& message, void* self) {
  auto* mgr = static_cast<DtFederateMgr*>(self);
  unsigned long const handle = message.federateHandle();
  if (handle == mgr->myConnectMgr->fedHandle()) {
    if (mgr->myResignSent || mgr->myFederateHandle == 0 || !mgr->ownResignForcesResignation()) return;
    QORRti::DtInfo << "RTI : forced resignation has occurred\n";
    mgr->myForcedToResign = true;
    auto const& resign = static_cast<DtResignMsg const&>(message);
    std::string const federation = mgr->myFedExName.c_str();
    mgr->resignFederationExecution(convertResignAction(static_cast<QORRti::DtResignAction>(resign.resignAction())));
    mgr->myForcedResignation =
        forcedResignationText(resign.resignReason(), federation, mgr->myDroppedAtResign, mgr->myHeartbeatEnabled);
    QORRti::DtWarn << "RTI : " << mgr->myForcedResignation << "\n";
    std::wstring const text = QORRti::DtToWString(mgr->myForcedResignation.c_str());
#if defined(QOR_LRC_1516E)
    // Model 2 captures the notice here, on the receive thread; its delivery in the federate's next evoke raises
    // the error, as the other models raise it after the notice.
    auto const* async = dynamic_cast<DtAsyncConnectionMgr const*>(mgr->myConnectMgr);
    bool const captured = async && async->capturesCallbacks() && !async->outsideCapture();
    if (captured) mgr->myRemovalNoticePending = true;
    // The federate is cut off from the federation as by a lost connection, and told so the standard way.
    if (QORApi::FederateAmbassador* amb = mgr->myConnectMgr->fedAmb()) {
      try {
        amb->connectionLost(text);
      } catch (...) {
        // The federate's failure to take the notice must not hide the removal itself.
      }
    }
    if (captured) return;
#endif
    // Not "Federate Resigned by Assistant.": no assistant acted, and issue 54 asked that the federate be told what
    // happened (removed by the dorazad, and why) the standard way (connection lost, above); the removal's own
    // account names the settings to match, as issue 109 asked.
    if (mgr->myParams->processingModel() != 3) throw QORApi::RTIinternalError(text);
    return;
  }
  if (mgr->myObjMgr) mgr->myObjMgr->processResign(static_cast<DtResignMsg const&>(message));
  if (mgr->myInterMgr) mgr->myInterMgr->processResign(static_cast<DtResignMsg const&>(message));
  if (mgr->myDdmMgr) mgr->myDdmMgr->processResign(static_cast<DtResignMsg const&>(message));
  if (mgr->myMomMgr) {
    // The MOM's report is its own matter: a federate it cannot name must not stop this handler.
    try {
      mgr->myMomMgr->processResign(static_cast<DtResignMsg const&>(message));
    } catch (QORApi::Exception const& e) {
      QORRti::DtVerbose << "RTI MOM: no report of the lost federate " << handle << ": "
                        << QORRti::DtToString(e.what()).c_str() << "\n";
    }
  }
  if (mgr->myTestMgr) mgr->myTestMgr->processResign(message);
  auto found = mgr->federateNameByHandle.find(handle);
  DtString name;
  if (found != mgr->federateNameByHandle.end()) {
    name = found->second;
    mgr->federateNameByHandle.erase(found);
  }
  mgr->federateHandleByName.erase(name);
}

void DtFederateMgr::processResignDirective(DtRtiMsg const& message, void* self) {
  auto* mgr = static_cast<DtFederateMgr*>(self);
  auto const& directive = static_cast<DtResignDirectiveMsg const&>(message);
  unsigned long const sender = message.federateHandle();
  unsigned long const fedEx = message.fedExHandle();
  // A directive counts only from the federate it says it comes from, of this federation execution: issue 32 asked
  // that a connection speak only for itself.
  if (sender == 0 || directive.sendingFederate() != sender || (fedEx != 0 && fedEx != mgr->myFedExHandle)) {
    QORRti::DtWarn << "RTI : resign directive ignored: sent by federate " << sender << " of execution " << fedEx
                   << " on behalf of federate " << directive.sendingFederate() << "\n";
    return;
  }
  unsigned long const value = directive.resignDirective();
  if (value > QORRti::DtCancelThenDeleteThenDivest) {
    QORRti::DtWarn << "RTI : resign directive ignored: unknown resign action " << value << "\n";
    return;
  }
  mgr->myAutomaticResignDirective = static_cast<QORRti::DtResignAction>(value);
}

void DtFederateMgr::processEnableDisableNetworkTestingMsg(DtRtiMsg const& message, void* self) {
  auto* mgr = static_cast<DtFederateMgr*>(self);
  // The switch is for the latency test manager; a federate without one has nothing to switch.
  if (!mgr->testMgr()) return;
  mgr->myNetworkTestingEnabled = static_cast<DtEnableDisableNetworkTestingMsg const&>(message).networkTestingEnabled();
  if (mgr->myNetworkTestingEnabled)
    mgr->testMgr()->enableNetworkTesting();
  else
    mgr->testMgr()->disableNetworkTesting();
}

void DtFederateMgr::setMomResign() {
  savedEvokingCallbacks = myConnectMgr->evokingCallbacks();
  myConnectMgr->setEvokingCallbacks(false);
  // The level taken by the delivery that ran the MOM's request is let go (the receive thread's in model 3); an
  // evoke of the federate's own thread holds the service call instead, which the resignation's waits leave.
  myMomResignUnlocked = myConnectMgr->serviceCallLocked();
  if (myMomResignUnlocked) myConnectMgr->unlockServiceCall();
  myMomResign = true;
}

void DtFederateMgr::resetMomResign() {
  // The lock first: until it is held, the receive thread may be delivering and end with evoking off.
  if (myMomResignUnlocked) myConnectMgr->lockServiceCall();
  myMomResignUnlocked = false;
  myConnectMgr->setEvokingCallbacks(savedEvokingCallbacks);
  myMomResign = false;
}

// An API without name reservation has the name reserved for it when the RID asks for that: the object manager
// asks the federation and the federate manager waits for the answer; a name the federation refused is no
// registration's.
bool DtFederateMgr::automaticReserveObjectName(char const* name) {
  if (!myParams || !myParams->automaticNameReserveEnabled() || !myObjMgr || name == nullptr) return true;
  std::string const wanted(name);
  if (myObjMgr->isReservedName(wanted)) return true;
  myObjMgr->reserveObjectInstanceName(wanted);
  waitForReserveNameResponse(true);
  return myObjMgr->isReservedName(wanted);
}

// ---- tick cycle --------------------------------------------------------------------------------------------

void DtFederateMgr::sendAlive() {
  if (myFederateHandle == 0) return;
  DtRtiMsg* message = myConnectMgr->create(DtAliveMsgKind);
  if (message) myConnectMgr->sendStampedAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

void DtFederateMgr::pretick() {
  myTicking = true;
  ++myTickCount;
  if (myDdmMgr) myDdmMgr->preTick();
  if (myObjMgr) myObjMgr->preTick();
  if (myInterMgr) myInterMgr->preTick();
  if (myMomMgr) myMomMgr->preTick();
  myRetiredTimeMgrs.erase(std::remove_if(myRetiredTimeMgrs.begin(), myRetiredTimeMgrs.end(),
                                         [](std::unique_ptr<DtTimeMgr> const& m) { return !m->active(); }),
                          myRetiredTimeMgrs.end());
  if (myTimeMgr) myTimeMgr->preTick();
}

inline void DtFederateMgr::tickChores() {
  // Runs once per tick, so per delivered callback: the clock is read only where a heartbeat or the ticked message
  // is asked for, and their timers are looked at out of line, so that a tick without them keeps no frame for them
  // (issue 110).
  if (myHeartbeatEnabled) heartbeatChore();
  if (myTestMgr && isJoined()) myTestMgr->tick(myTickCount);
  double const interval = mySignalTickInterval.load(std::memory_order_relaxed);
  if (interval >= 0) tickedMessageChore(interval);
}

__attribute__((noinline)) void DtFederateMgr::heartbeatChore() {
  double const now = QORRti::DtAbsRealTime();
  if (now - myLastAliveTime > myParams->federateHeartbeatInterval()) {
    sendAlive();
    myLastAliveTime = now;
  }
}

__attribute__((noinline)) void DtFederateMgr::tickedMessageChore(double interval) {
  if (QORRti::DtAbsRealTime() - myLastTickedTime.load(std::memory_order_relaxed) >= interval) {
    sendTickedMsg();
    myLastTickedTime = QORRti::DtAbsRealTime();
  }
}

namespace {

// Runs the time manager's due grant check now rather than at the post-tick: a grant that no message brings (a
// request of a federate without regulation or constraint, or one below GALT) then counts as the tick's work, and
// an evoke does not wait for input that is not coming before the post-tick makes it. Whether the check raised a
// callback shows in what a grant or a delivery changes: the advance ended, the time moved, or queued messages went.
// Out of line: inlined, its locals would make every tick save and restore registers that only a due check uses
// (issue 110).
__attribute__((noinline)) bool dueTimeCheckWorked(DtTimeMgr* timeMgr) {
  if (!timeMgr || !timeMgr->checkGaltPending() || !timeMgr->timeFactory() || timeMgr->retired()) return false;
  DtRtiMsgQueue const* queue = timeMgr->msgQueue();
  auto const queued = [queue] { return queue ? queue->count() + queue->roQueueLength() : 0; };
  unsigned long const before = queued();
  bool const advancing = timeMgr->timeAdvancing();
  std::unique_ptr<QORApi::LogicalTime> const was = timeMgr->timeFactory()->makeInitial();
  *was = timeMgr->time();
  timeMgr->postTick();
  // A federate that resigned from inside a callback leaves the manager retired: a callback ran.
  if (timeMgr->retired()) return true;
  return (advancing && !timeMgr->timeAdvancing()) || *was < timeMgr->time() || queued() < before;
}

}  // namespace

bool DtFederateMgr::tick() {
  tickChores();
  return myConnectMgr->tick() || dueTimeCheckWorked(myTimeMgr.get());
}

void DtFederateMgr::posttick() {
  // In processing model 3 the federate need not evoke at all; the receive thread's post-tick then stands for
  // the tick, whose connection-manager step has nothing to do in that model.
  if ((myHeartbeatEnabled || mySignalTickInterval.load(std::memory_order_relaxed) >= 0) && myParams &&
      myParams->processingModel() == 3)
    tickChores();
  myConnectMgr->testTransmitDelay();
  myConnectMgr->testAutoProvideDelay();
  if (myDdmMgr) myDdmMgr->postTick();
  if (myObjMgr) myObjMgr->postTick();
  deleteRetiredObjectMgrs();
  deleteRetiredDdmMgrs();
  if (myInterMgr) myInterMgr->postTick();
  deleteRetiredInteractionMgrs();
  // A resignation the MOM asked for may take the MOM manager (and the time manager) away in here.
  if (myMomMgr) myMomMgr->postTick();
  if (myTimeMgr) myTimeMgr->postTick();
  if (myClient && !myClientOff) {
    // A client switched off stays so: asked once, not at every tick. One that gave up on its attempts is still
    // ticked, so that it finds an assistant started later.
    if (myClient->isDisabled() && !myClient->looksForAnAssistantLater()) {
      myClientOff = true;
    } else {
      try {
        myClient->tick();
      } catch (...) {
        // The assistant resigned the federate: its error ends the evoke, and the tick with it.
        myTicking = false;
        throw;
      }
    }
  }
  myConnectMgr->processThrottledMessages();
  postTickCallbacks();
  myTicking = false;
}

void DtFederateMgr::addPostTickCallback(DtString const& name, PostTickCallback const& callback) {
  auto const placed = myPostTickCallbacks.emplace(name, PostTickEntry{callback, false});
  // One taken out during the running functions is gone already: the new one takes its place.
  if (!placed.second && placed.first->second.removed) placed.first->second = PostTickEntry{callback, false};
}

void DtFederateMgr::removePostTickCallback(DtString const& name) {
  auto const it = myPostTickCallbacks.find(name);
  if (it == myPostTickCallbacks.end()) return;
  if (myPostTickDepth == 0) {
    myPostTickCallbacks.erase(it);
    return;
  }
  it->second.removed = true;
  myPostTickRemovals = true;
}

void DtFederateMgr::postTickCallbacks() {
  // A function may take itself or another out, or add one, also from a nested run: the ones taken out go only
  // when the outermost run ends, however it ends, so no run loses its position.
  class Run {
   public:
    explicit Run(DtFederateMgr& manager) : myManager(manager) { ++myManager.myPostTickDepth; }
    ~Run() {
      if (--myManager.myPostTickDepth > 0 || !myManager.myPostTickRemovals) return;
      myManager.myPostTickRemovals = false;
      auto& entries = myManager.myPostTickCallbacks;
      for (auto it = entries.begin(); it != entries.end();) it = it->second.removed ? entries.erase(it) : std::next(it);
    }
    Run(Run const&) = delete;
    Run& operator=(Run const&) = delete;

   private:
    DtFederateMgr& myManager;
  };
  Run const run(*this);
  for (auto it = myPostTickCallbacks.begin(); it != myPostTickCallbacks.end(); ++it) {
    PostTickEntry const& entry = it->second;
    if (!entry.removed && entry.callback.first) entry.callback.first(entry.callback.second);
  }
}

// ---- time factory ------------------------------------------------------------------------------------------

bool DtFederateMgr::adoptTimeFactory(DtString const& implementationName) {
  myTimeRefusal.clear();
#if defined(QOR_LRC_13)
  // The HLA 1.3 federate names no time: its factory is the time library's own, whatever the federation names.
  auto adopted = std::make_unique<DtLogicalTimeFactory>(&myFedTimeFactory);
  // A 1516-2010 member may have created the federation on integers, which the float times would garble.
  myTimeRefusal = DtTimeServingRefusal(*adopted, implementationName.c_str(), false);
  if (!myTimeRefusal.empty()) return false;
  myTimeFactory = std::move(adopted);
#else
  std::unique_ptr<QORApi::LogicalTimeFactory> factory =
      QORApi::LogicalTimeFactoryFactory::makeLogicalTimeFactory(QORRti::DtToWString(implementationName));
#if defined(QOR_LRC_1516)
  if (!factory) {
    // The library has no such time. Where the name fixes the bytes on the wire, the refusal names the library's
    // own times beside it, as for a factory that does not serve them.
    std::unique_ptr<QORApi::LogicalTimeFactory> own = QORApi::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
    if (!own) return false;
    try {
      DtLogicalTimeFactory ownTimes(std::move(own), "");
      myTimeRefusal = DtTimeServingRefusal(ownTimes, implementationName.c_str());
    } catch (QORRti::DtException const&) {
    } catch (QORApi::Exception const&) {
    }
    return false;
  }
#else
  if (!factory) return false;
#endif
#if defined(QOR_LRC_1516)
  // The time library's factory may fail to make the values the engine keeps (its Java objects missing): that
  // is no factory either, told on the warning stream, never a stop of the process.
  try {
    auto adopted = std::make_unique<DtLogicalTimeFactory>(std::move(factory), implementationName.c_str());
    // Its times would be read as garbage by the others, and theirs by it: every bound refused, no grant ever.
    myTimeRefusal = DtTimeServingRefusal(*adopted, implementationName.c_str());
    if (!myTimeRefusal.empty()) return false;
    myTimeFactory = std::move(adopted);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn("QOR RTI: the logical time factory of %s is not usable: %s\n", implementationName.c_str(),
                   e.message());
    return false;
  } catch (QORApi::Exception const& e) {
    QORRti::DtWarn("QOR RTI: the logical time factory of %s is not usable: %s\n", implementationName.c_str(),
                   QORRti::DtToString(e.what()).c_str());
    return false;
  }
#else
  auto adopted = std::make_unique<DtLogicalTimeFactory>(std::move(factory), implementationName.c_str());
  myTimeFactory = std::move(adopted);
#endif
#endif
  if (myFomCache) myFomCache->setCurrentTimeImplName(implementationName);
  return true;
}

// ---- waiting for an answer -----------------------------------------------------------------------------------

namespace {

// Leaves the service call for a wait and enters it again on every way out, so that the receive thread can handle
// the answer meanwhile. Every level this thread holds is let go: a service called from a callback of model 2 holds
// the lock of the callback's delivery too, and the receive thread would never get it.
class ServiceCallRelease {
 public:
  explicit ServiceCallRelease(DtConnectionMgr* connectMgr) : myConnectMgr(connectMgr) {
    // Bounded: each pass lets go of one level this thread holds.
    while (myConnectMgr->inServiceCall()) {
      myConnectMgr->exitServiceCall();
      ++myLeft;
    }
    while (myConnectMgr->serviceCallLocked()) {
      myConnectMgr->unlockServiceCall();
      ++myUnlocked;
    }
  }
  ~ServiceCallRelease() { take(); }
  ServiceCallRelease(ServiceCallRelease const&) = delete;
  ServiceCallRelease& operator=(ServiceCallRelease const&) = delete;
  // Takes the lock back for a look at what the receive thread handled; give() lets it go again.
  void take() {
    if (myHeld) return;
    myHeld = true;
    for (int i = 0; i < myUnlocked; ++i) myConnectMgr->lockServiceCall();
    for (int i = 0; i < myLeft; ++i) myConnectMgr->enterServiceCall();
  }
  void give() {
    if (!myHeld) return;
    myHeld = false;
    for (int i = 0; i < myLeft; ++i) myConnectMgr->exitServiceCall();
    for (int i = 0; i < myUnlocked; ++i) myConnectMgr->unlockServiceCall();
  }

 private:
  DtConnectionMgr* myConnectMgr;
  int myLeft = 0, myUnlocked = 0;
  bool myHeld = false;
};

}  // namespace

bool DtFederateMgr::waitForAnswer(std::function<bool()> const& answered, double seconds, bool whileBusy,
                                  std::function<bool()> const& step) {
  QORRti::DtClock clock;
  double start = clock.elapsedRealTime();
  // However much traffic keeps a wait busy, it ends this long after it began: a peer that talks but never
  // answers cannot hold the federate.
  double const limit = start + 10.0 * seconds + 1.0;
  if (myConnectMgr->handledElsewhere()) {
    // The receive thread reads and handles every message, and its callbacks go where the processing model
    // sends them; this thread only lets go of the service-call lock between two looks.
    ServiceCallRelease release(myConnectMgr);
    // In model 2 the callbacks the receive thread captured fill the receive queue until an evoke takes them, and
    // it reads nothing more meanwhile: this thread sets them aside for the next evoke, so that the answer that
    // follows them is read.
    auto* const capturing = dynamic_cast<DtAsyncConnectionMgr*>(myConnectMgr);
    for (;;) {
      release.take();
      bool const done = answered();
      bool const setAside = !done && capturing && capturing->setAsideCallbacks();
      bool const stepped = (!done && step && step()) || setAside;
      if (stepped) start = clock.elapsedRealTime();
      // Read under the lock: a round that handles the answer after this look counts beyond it.
      std::uint64_t const seen = myConnectMgr->handledRounds();
      release.give();
      if (done) break;
      double const now = clock.elapsedRealTime();
      if (now >= start + seconds || now >= limit) break;
      // Until the receive thread has handled something more; a step at work (files being served) goes on at a
      // short pace, and a long wait is cut into slices so that nothing outside the receive thread is missed.
      double const left = std::min(start + seconds, limit) - now;
      myConnectMgr->waitHandled(seen, std::min(left, stepped ? 0.001 : 0.25));
    }
    release.take();
    bool const done = answered();
    release.give();
    return done;
  }

  // This thread reads and handles what arrives; the callbacks that raises are held back for the next evoke.
  struct Depth {
    unsigned int& depth;
    explicit Depth(unsigned int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(myWaitDepth);
  struct Hold {
    DtCallbackQueue* queue;
    bool was;
    explicit Hold(DtCallbackQueue* q) : queue(q), was(q && q->queueEnabled()) {
      if (queue) queue->enableQueue();
    }
    ~Hold() {
      if (queue && !was) queue->disableQueue();
    }
  } hold(myHeldCallbacks);
  bool worked = true;
  for (;;) {
    if (answered()) return true;
    if (step && step()) start = clock.elapsedRealTime();
    double const now = clock.elapsedRealTime();
    if (now >= limit || (now >= start + seconds && !(whileBusy && worked))) break;
    worked = myConnectMgr->readHere();
    if (!worked) {
      myConnectMgr->yield();
      myConnectMgr->wait(std::min(0.01, std::max(0.0, limit - now)), false);
    }
  }
  return answered();
}

bool DtFederateMgr::knownClassOf(std::uint64_t object, std::uint64_t& knownClass) const {
  DtObjectMgr* const objects = objMgr();
  if (!objects) return false;
  DtRtiObject* const known = objects->knownObj(object);
  // One removed since is cut as the class it was known as, like its reflections at delivery.
  DtObjectClassInfo const* const cls = known ? known->knownClass() : objects->removedKnownClass(object);
  if (!cls) return false;
  knownClass = cls->handle();
  return true;
}

bool DtFederateMgr::stillDue(DtCapturedCallback const& callback) {
  DtObjectMgr* const objects = objMgr();
  if (!objects) return true;
  std::uint64_t object = 0;
  if (callback.discoveryOf(object)) return objects->discoveryStillDue(object);
  if (callback.removalOf(object)) {
    objects->removalDelivered(object);
    return true;
  }
  if (!callback.reflectionOf(object)) return true;
  DtRtiObject* const known = objects->knownObj(object);
  // Removed by its owner since: the removal follows the reflection, as the federate is told of both, and the
  // class it was known as counts. One the federate forgot itself had its captured reflections cut then.
  DtObjectClassInfo const* const cls = known ? known->knownClass() : objects->removedKnownClass(object);
  if (!cls) return false;
  // Reflected are the attributes the known class subscribes now, plainly or with regions.
  return callback.keepReflected([cls](std::uint64_t a) {
    return cls->subscribedAttrs().isMember(a) || cls->subscribedAttrs(0).isMember(a);
  }) > 0;
}

DtObjectLookup DtFederateMgr::knownObject(std::uint64_t object, char const*& name,
                                          DtObjectClassInfo*& actualClass) const {
  DtObjectMgr* const objects = objMgr();
  if (!objects) return DtObjectLookup::noObjects;
  DtRtiObject* const known = objects->knownObj(object);
  if (!known) return DtObjectLookup::unknown;
  name = known->objName();
  actualClass = known->actualClass();
  return DtObjectLookup::known;
}

std::unique_ptr<DtCallbackCapture> DtFederateMgr::makeCallbackQueue() {
#if defined(QOR_LRC_13)
  // The HLA 1.3 federate's callbacks are captured in the API's values, at the front of the HLA 1.3 chain; without
  // the HLA 1.3 ambassador there is no such chain, and the engine's values are held.
  if (std::unique_ptr<DtCallbackCapture> queue =
          DtMakeCallbackQueue13(this, dynamic_cast<DtFedAmbChainHost13*>(implementor())))
    return queue;
#endif
  return std::make_unique<DtCallbackQueue>(this);
}

void DtFederateMgr::timeCallbackDelivered(DtTimeCallback which) {
  DtTimeMgr* const time = timeMgr();
  if (!time) return;
  switch (which) {
    case DtTimeCallback::grant:
      time->grantDelivered();
      break;
    case DtTimeCallback::regulationEnabled:
      time->regulationDelivered();
      break;
    case DtTimeCallback::constrainedEnabled:
      time->constrainedDelivered();
      break;
  }
}

bool DtFederateMgr::holdsCallbacks() const { return myHeldCallbacks && !myHeldCallbacks->isEmpty(); }

bool DtFederateMgr::deliverHeldCallback() {
  // Asked on every tick, and nearly always with nothing held: the empty queue answers as its pop would, without the
  // loop and the frame it needs (issue 110).
  if (!myHeldCallbacks || myWaitDepth > 0 || myHeldCallbacks->queueEnabled() || myHeldCallbacks->isEmpty())
    return false;
  return deliverFirstHeldCallback();
}

__attribute__((noinline)) bool DtFederateMgr::deliverFirstHeldCallback() {
  while (std::unique_ptr<DtRtiMsg> message{myHeldCallbacks->popMessage()}) {
    auto const& held = static_cast<DtFedAmbCallbackMsg const&>(*message);
    // A callback of a federation execution left since is not delivered, nor one the subscriptions changed since
    // no longer allow.
    if (held.fedExHandle() != 0 && held.fedExHandle() != myFedExHandle) continue;
    if (!stillDue(held)) continue;
    held.evokeCallback(myHeldCallbacks->fedAmb());
    return true;
  }
  return false;
}

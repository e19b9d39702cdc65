#include "momManager.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/RTIambassador.h>

#include <iterator>
#include <string>
#include <vector>

#include "DtToWString.h"
#include "ambObsList.h"
#include "connectMgr.h"
#include "ddmMgr.h"
#include "fedWrapChain.h"
#include "federatePub.h"
#include "federationPub.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionMgr.h"
#include "mInteraction.h"
#include "managerHost.h"
#include "modAttrState.h"
#include "momFactory.h"
#include "momInspector.h"
#include "momInterCbMgr.h"
// The API binding of the MOM: observer, callback wrapper and service performer, each generation's hooks in its
// layer.
#include "momObserver.h"
#include "momServices.h"
#include "momWrapper.h"
#if defined(QOR_LRC_13)
#include <RTI.hh>

#include "exceptions13.h"
#include "momNames13.h"
#include "momObserver13.h"
#include "momWrapper13.h"
#endif
#include "objectMgr.h"
#include "reqObjInfo.h"
#include "reqSyncPointStatus.h"
#include "reqSyncPoints.h"
#include "rtiMsgs.h"
#include "serFedResComp.h"
#include "serFedSavBeg.h"
#include "serFedSavComp.h"
#include "serResign.h"
#include "valueMsgs.h"

namespace {

// The support address the fatal lines of a failed post-join name.
char const* const theSupportAddress = "the QOR RTI maintainers";

char const* const theFailedInit = "Failed to initialize MOM";
char const* const theMomObserverName = "MOM Observer";

// The report classes the MOM sends, in the order they are recorded.
char const* const theReportClasses[] = {
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassPublication",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassSubscription",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionPublication",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionSubscription",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesThatCanBeDeleted",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesUpdated",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesReflected",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportUpdatesSent",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportReflectionsReceived",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionsSent",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionsReceived",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstanceInformation",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation",
#if defined(QOR_LRC_13)
    // The HLA 1.3 MOM reports exceptions as alerts and has none of the other 1516 reports.
    "Manager.Federate.Report.Alert",
#else
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportMOMexception",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportException",
#endif
#if defined(QOR_LRC_1516)
    // The 1516-2000 MOM reports the synchronization points among the federate's reports.
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportSynchronizationPointStatus",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportSynchronizationPoints",
#elif !defined(QOR_LRC_13)
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPointStatus",
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPoints",
#endif
#if !defined(QOR_LRC_1516) && !defined(QOR_LRC_13)
    // The 1516-2000 MOM has no FOM modules, no MIM and no federate-lost report.
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportFOMmoduleData",
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportFOMmoduleData",
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportMIMdata",
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportFederateLost",
#endif
};
char const* const theReportExceptionClass = "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportException";

void writeNotReadyLines() {
  QORRti::DtFatal << "RTI Internal Error: Please contact " << theSupportAddress << "\n"
                  << "The MOM Manager's postJoinInit was called before \n";
}

}  // namespace

// ---- creation ------------------------------------------------------------------------------------------------

DtMomMgr::Creator& DtMomMgr::creator() {
  static Creator installed = nullptr;
  return installed;
}

DtMomMgr* DtMomMgr::create(DtManagerHost* federateMgr) {
  if (Creator const installed = creator()) return installed(federateMgr);
  return new DtMomMgr(federateMgr);
}

void DtMomMgr::setCreatorFunction(Creator installed) {
  if (installed != &DtMomMgr::create) creator() = installed;
}

DtMomMgr::DtMomMgr(DtManagerHost* federateMgr) : myFederateMgr(federateMgr) {
  if (DtRIDParameters const* rid = params()) myVerboseLevel = rid->momVerboseLevel();
#if !defined(QOR_LRC_13)
  // The HLA 1.3 build reports its services and callbacks through its own observer and wrapper (attach).
  myObserver = new DtMomObserver(this);
  myWrapper = new DtMomWrapper(this);
#endif
}

DtMomMgr::~DtMomMgr() {
  // A manager deleted without its resign (the federate manager's destruction) still takes its handlers out.
  if (postJoined || myHandlersAdded) tearDown();
  detach();
  // An observer still listed when the ambassador dropped its connection's list went with that list.
  if (!myObserverLost) delete myObserver;
  myObserver = nullptr;
  delete myWrapper;
  myWrapper = nullptr;
}

DtRtiAmbObserverList* DtMomMgr::observers() { return myFederateMgr ? myFederateMgr->observers() : nullptr; }

void DtMomMgr::attach() {
#if defined(QOR_LRC_13)
  // The HLA 1.3 federate's callbacks are told by the HLA 1.3 wrapper behind the value bridge, which the HLA 1.3
  // chain owns, and its services to the HLA 1.3 observer, which the ambassador's list owns.
  if (!myWrapperAttached) {
    myWrapper13 = DtMomAttachWrapper13(this, true);
    myWrapperAttached = myWrapper13 != nullptr;
  }
  if (!myObserverAttached) {
    myObserver13 = DtMomAttachObserver13(this, true);
    myObserverAttached = myObserver13 != nullptr;
  }
#else
  if (DtConnectionMgr* cm = connectMgr(); cm && myWrapper && !myWrapperAttached) {
    cm->addFedAmbWrapper(theMomWrapperName, myWrapper);
    myWrapperAttached = true;
  }
  if (DtRtiAmbObserverList* list = observers(); list && myObserver && !myObserverAttached) {
    list->addObserver(theMomObserverName, myObserver);
    myObserverAttached = true;
  }
#endif
}

void DtMomMgr::detach() {
#if defined(QOR_LRC_13)
  if (myObserverAttached) {
    myObserver13 = DtMomAttachObserver13(this, false);
    myObserverAttached = myObserver13 != nullptr;
  }
  if (myWrapperAttached) {
    myWrapper13 = DtMomAttachWrapper13(this, false);
    myWrapperAttached = myWrapper13 != nullptr;
  }
#endif
  if (myObserverAttached) {
    DtRtiAmbObserverList* list = observers();
    DtRtiAmbassadorObserver* removed = list ? list->removeObserver(theMomObserverName) : nullptr;
    // Not in the list any more: the list it was in is gone, and took the observer with it.
    if (removed != myObserver) myObserverLost = true;
    myObserverAttached = false;
  }
  if (myWrapperAttached) {
    if (DtConnectionMgr* cm = connectMgr()) cm->removeFedAmbWrapper(theMomWrapperName);
    myWrapperAttached = false;
  }
}

// ---- the engine ----------------------------------------------------------------------------------------------

DtRIDParameters* DtMomMgr::params() { return myFederateMgr ? myFederateMgr->params() : nullptr; }
DtRIDParameters const* DtMomMgr::params() const { return myFederateMgr ? myFederateMgr->params() : nullptr; }
DtFomClassMgr* DtMomMgr::fom() { return myFederateMgr ? myFederateMgr->fom() : nullptr; }
DtFomClassMgr const* DtMomMgr::fom() const { return myFederateMgr ? myFederateMgr->fom() : nullptr; }
QORApi::RTIambassador* DtMomMgr::rtiAmb() { return myFederateMgr ? myFederateMgr->rtiAmb() : nullptr; }
QORApi::RTIambassador const* DtMomMgr::rtiAmb() const { return myFederateMgr ? myFederateMgr->rtiAmb() : nullptr; }
DtConnectionMgr* DtMomMgr::connectMgr() { return myFederateMgr ? myFederateMgr->connectMgr() : nullptr; }
DtConnectionMgr const* DtMomMgr::connectMgr() const { return myFederateMgr ? myFederateMgr->connectMgr() : nullptr; }
DtObjectMgr* DtMomMgr::objMgr() { return myFederateMgr ? myFederateMgr->objMgr() : nullptr; }
DtObjectMgr const* DtMomMgr::objMgr() const { return myFederateMgr ? myFederateMgr->objMgr() : nullptr; }
DtInteractionMgr* DtMomMgr::interMgr() { return myFederateMgr ? myFederateMgr->interMgr() : nullptr; }
DtInteractionMgr const* DtMomMgr::interMgr() const { return myFederateMgr ? myFederateMgr->interMgr() : nullptr; }

bool DtMomMgr::isMomPublishedInteraction(unsigned long classHandle) const {
  return publishedInteractions.count(classHandle) != 0;
}

bool DtMomMgr::interactionAllowedDuringSave(unsigned long classHandle) const {
  return classHandle == saveBegunHandle || classHandle == saveCompleteHandle || classHandle == resignHandle;
}

bool DtMomMgr::interactionAllowedDuringRestore(unsigned long classHandle) const {
  return classHandle == restoreCompleteHandle || classHandle == resignHandle;
}

bool DtMomMgr::knowsFederate(unsigned long handle) const {
  for (QORRti::DtListItem const* i = myFederateList.first(); i; i = i->next())
    if (myFederateList.data(i) == handle) return true;
  return false;
}

char const* DtMomShownName(char const* name) {
#if defined(QOR_LRC_13)
  return DtMomName13(name);
#else
  return name;
#endif
}

bool DtMomMgr::addPublishedInteraction(char const* className) {
  DtFomClassMgr* classes = fom();
  if (!classes) return false;
  unsigned long const handle = classes->interactionHandle(className, false);
  if (handle == theNoClass) {
    char const* const shown = DtMomShownName(className);
    QORRti::DtVerbose << "MOM class \"" << (shown ? shown : "") << "\" is missing from FOM\n";
    return false;
  }
  publishedInteractions.insert(handle);
  return true;
}

// ---- post-join -----------------------------------------------------------------------------------------------

void DtMomMgr::postJoinConfirmInit() { postJoinInit(); }

void DtMomMgr::postJoinInit() {
  try {
    buildMachinery();
  } catch (QORApi::Exception const& e) {
    QORRti::DtWarn << "Failed to initialize MOM due to following exception.\n";
#if defined(QOR_LRC_13)
    // The exception as the HLA 1.3 federate knows it: its class and its reason.
    QORRti::DtWarn("%s\n", DtDescribe13(e).c_str());
#else
    QORRti::DtWarn("%s\n", QORRti::DtToString(e.what()).c_str());
#endif
    // What was made before the failure goes again: a half-built MOM would answer for a federate it cannot
    // report on, and its handlers would outlive the objects they use.
    tearDown();
    throw QORApi::RTIinternalError(QORRti::DtToWString(theFailedInit));
  }
  // The objects are registered behind the guarded set-up: what their sending raises reaches the caller as it was
  // raised.
  registerObjects();
  // Switches, counters and time tracking start afresh with each join.
  myServiceReporting = fom()->serviceReporting();
  myExceptionReporting = fom()->exceptionReporting();
  myExceptionLogging = params() && params()->momExceptionLogging() != 0;
  if (myObserver) myObserver->reset();
  if (myWrapper) myWrapper->reset();
#if defined(QOR_LRC_13)
  if (myObserver13) myObserver13->reset();
  if (myWrapper13) myWrapper13->reset();
#endif
  mySerialNumber = 0;
  resetTimeTrack(true);
  switchToGrantedTime();
  addMessageHandlers();
  postJoined = true;
  try {
    addInteractionHandlers();
    recordReportClasses();
  } catch (QORApi::NameNotFound const&) {
    // The MOM serves what was registered before the class that is missing; the federate stays joined.
    QORRti::DtVerbose << "Unable to publish/subscribe " << ": name not found in FOM\n";
  }
}

void DtMomMgr::buildMachinery() {
  DtObjectMgr* objects = objMgr();
  DtInteractionMgr* interactions = interMgr();
  if (!fom() || !objects || !interactions || !objects->isPostJoined() || !interactions->isPostJoined()) {
    writeNotReadyLines();
    if (!objects || !objects->isPostJoined()) QORRti::DtFatal << " Object Manager's postJoinInit has been called\n";
    if (!interactions || !interactions->isPostJoined())
      QORRti::DtFatal << " Interaction Manager's postJoinInit has been called\n";
    QORRti::DtFatal << "\n";
    throw QORApi::RTIinternalError(QORRti::DtToWString(theFailedInit));
  }
  myFactory = std::make_unique<DtMomInteractionFactory>(fom());
  myInterCbMgr = std::make_unique<DtMomInterCbMgr>(fom());
  myInspector = std::make_unique<DtMomInspector>(myFederateMgr);
  myServiceManager = DtMomServices::create(this);
  attach();
  DtConnectionMgr* connection = connectMgr();
  myFederationPublisher = std::make_unique<DtMomFederationPublisher>(connection, fom(), objects, myInspector.get());
  unsigned long const own = connection ? connection->fedHandle() : myFederateMgr->federateHandle();
  int const interval = params() ? params()->momFederateUpdateInterval() : 0;
  myFederatePublisher =
      std::make_unique<DtMomFederatePublisher>(connection, fom(), objects, myInspector.get(), own, interval);

  DtFomClassMgr* classes = fom();
  objectInformationRequestHandle =
      classes->interactionHandle(DtRequestObjectInformationInteraction::theInteractionName);
#if !defined(QOR_LRC_13)
  // The HLA 1.3 join looks up only the object information request and the save and restore classes.
  syncPointsRequestHandle = classes->interactionHandle(DtRequestSyncPointsInteraction::theInteractionName);
  syncPointStatusRequestHandle = classes->interactionHandle(DtRequestSyncPointStatusInteraction::theInteractionName);
  modifyAttributeStateHandle = classes->interactionHandle(DtModifyAttributeStateInteraction::theInteractionName);
#endif
  saveBegunHandle = classes->interactionHandle(DtFederateSaveBegunInteraction::theInteractionName);
  saveCompleteHandle = classes->interactionHandle(DtFederateSaveCompleteInteraction::theInteractionName);
  restoreCompleteHandle = classes->interactionHandle(DtFederateRestoreCompleteInteraction::theInteractionName);
  resignHandle = classes->interactionHandle(DtResignFederationExecutionInteraction::theInteractionName);

#if !defined(QOR_LRC_13)
  // The HLA 1.3 MOM associates none of its objects or interactions with a region.
  if (params() && params()->dataDistMgmt() != 0) makeRegions();
#endif
}

void DtMomMgr::registerObjects() {
  myFederationPublisher->sendRegister();
  myFederatePublisher->sendRegister();
  myFederatePublisher->updateInitial();
}

void DtMomMgr::makeRegions() {
  DtFomClassMgr* classes = fom();
#if defined(QOR_LRC_1516)
  unsigned long const federateDim = classes->dimHandle("Federate", 1, false);
  unsigned long const groupDim = classes->dimHandle("ServiceGroup", 1, false);
#else
  unsigned long const federateDim = classes->dimHandle("HLAfederate", 1, false);
  unsigned long const groupDim = classes->dimHandle("HLAserviceGroup", 1, false);
#endif
  // A FOM without the MOM dimensions gets no MOM regions: MOM interactions then go without regions.
  if (federateDim == theNoClass || groupDim == theNoClass) return;
  DtDataDistMgr* ddm = myFederateMgr->ddmMgr();
  if (!ddm || !ddm->isPostJoined()) {
    writeNotReadyLines();
    QORRti::DtFatal << "\n";
    throw QORApi::RTIinternalError(QORRti::DtToWString(theFailedInit));
  }
  DtConnectionMgr* connection = connectMgr();
  std::uint64_t const h = connection ? connection->fedHandle() : myFederateMgr->federateHandle();
  unsigned long const region = ddm->createRegion({federateDim});
  ddm->setRangeBounds(region, 0, federateDim, h, h + 1);
  ddm->notifyAboutRegionModification(region);
  myFederateRegion = {QORApi::makeRegionHandle(region)};
  for (int group = 0; group < theServiceGroupCount; ++group) {
    unsigned long const serviceRegion = ddm->createRegion({federateDim, groupDim});
    ddm->setRangeBounds(serviceRegion, 0, federateDim, h, h + 1);
    ddm->setRangeBounds(serviceRegion, 0, groupDim, static_cast<std::uint64_t>(group),
                        static_cast<std::uint64_t>(group) + 1);
    ddm->notifyAboutRegionModification(serviceRegion);
    federateServiceRegions[static_cast<std::size_t>(group)] = {QORApi::makeRegionHandle(serviceRegion)};
  }
  myFederatePublisher->setRegion(ddm->localRegion(region));
}

void DtMomMgr::recordReportClasses() {
  unsigned int failed = 0;
  for (char const* name : theReportClasses) {
    if (addPublishedInteraction(name)) continue;
    ++failed;
    // Without the class no exception can be reported, whatever the FDD asks for.
    if (std::string(name) == theReportExceptionClass) myExceptionReporting = false;
  }
  unsigned int const total = failed + (myFactory ? myFactory->badMappingCount() : 0);
  if (total == 0) return;
  // Issue 109 asked that the text say the federate goes on, lest the user take the failure for its end: the words
  // follow the text.
  bool const none = (!myFactory || myFactory->mappedCount() == 0) && failed == std::size(theReportClasses);
  std::string const text = std::string("Failed to initialize support for MOM.\n") + "Could not create mapping for " +
                           std::to_string(total) + " MOM interaction classes." +
                           (none ? "\nThe object model has no MOM interaction class: this federate runs on without "
                                   "the MOM (RTI_momServiceAvailable 0 in its RID asks for none)."
                                 : "\nThis federate runs on; its MOM serves only the classes the object model has.");
  DtAssistantPopupHelper::popupAssistantMessage(QORRti::DtString(text.c_str()), QORRti::DtWarn);
}

void DtMomMgr::addMessageHandlers() {
  DtConnectionMgr* cm = connectMgr();
  if (!cm || myHandlersAdded) return;
  DtSubObjMsg::addCallback(cm, &DtMomMgr::processSub, this, true);
  DtAssocSubRegMsg::addCallback(cm, &DtMomMgr::processAssocSubReg, this, true);
  DtUnsubObjMsg::addCallback(cm, &DtMomMgr::processUnSub, this, true);
  DtLocDelMsg::addCallback(cm, &DtMomMgr::processLocDelete, this);
  DtRequestMsg::addCallback(cm, &DtMomMgr::processRequest, this, true);
  DtJoinResponseMsg::addCallback(cm, &DtMomMgr::processJoinResp, this, true);
  DtJoinConfirmMsg::addCallback(cm, &DtMomMgr::processJoin, this, true);
  DtAliveMsg::addCallback(cm, &DtMomMgr::processAlive, this, true);
  DtInteractionRoMsg::addCallback(cm, &DtMomMgr::processInteraction, this, true);
  DtSaveTimeMsg::addCallback(cm, &DtMomMgr::processSaveTime, this, true);
  DtInteractionTsoMsg::addCallback(cm, &DtMomMgr::processInteraction, this, true);
  myHandlersAdded = true;
}

void DtMomMgr::removeMessageHandlers() {
  // Nothing of the engine is touched unless the handlers were added: it may be gone already.
  if (!myHandlersAdded) return;
  DtConnectionMgr* cm = connectMgr();
  if (!cm) return;
  DtSubObjMsg::removeCallback(cm, &DtMomMgr::processSub, this, true);
  DtAssocSubRegMsg::removeCallback(cm, &DtMomMgr::processAssocSubReg, this, true);
  DtUnsubObjMsg::removeCallback(cm, &DtMomMgr::processUnSub, this, true);
  DtLocDelMsg::removeCallback(cm, &DtMomMgr::processLocDelete, this);
  DtRequestMsg::removeCallback(cm, &DtMomMgr::processRequest, this, true);
  DtJoinResponseMsg::removeCallback(cm, &DtMomMgr::processJoinResp, this, true);
  DtJoinConfirmMsg::removeCallback(cm, &DtMomMgr::processJoin, this, true);
  DtAliveMsg::removeCallback(cm, &DtMomMgr::processAlive, this, true);
  DtInteractionRoMsg::removeCallback(cm, &DtMomMgr::processInteraction, this, true);
  DtSaveTimeMsg::removeCallback(cm, &DtMomMgr::processSaveTime, this, true);
  DtInteractionTsoMsg::removeCallback(cm, &DtMomMgr::processInteraction, this, true);
  myHandlersAdded = false;
}

void DtMomMgr::addInteractionHandlers() {
  if (!myInterCbMgr) return;
  addControlHandlers();
  addRequestHandlers();
  addServiceHandlers();
}

void DtMomMgr::removeInteractionHandlers() {
  // The callback manager goes with its entries; nothing is looked up in a FOM that may be gone.
}

// ---- resign --------------------------------------------------------------------------------------------------

void DtMomMgr::resign() { tearDown(); }

void DtMomMgr::tearDown() {
  detach();
  postJoined = false;
  saveBegunHandle = saveCompleteHandle = resignHandle = restoreCompleteHandle = theNoClass;
  syncPointsRequestHandle = syncPointStatusRequestHandle = theNoClass;
  modifyAttributeStateHandle = objectInformationRequestHandle = theNoClass;
  myFederationPublisher.reset();
  myFederatePublisher.reset();
  removeMessageHandlers();
  delete myServiceManager;
  myServiceManager = nullptr;
  myFederateList.removeAll();
  pendingJoiners.clear();
  myInspector.reset();
  myFactory.reset();
  removeInteractionHandlers();
  myInterCbMgr.reset();
  publishedInteractions.clear();
  myFederateRegion.clear();
  for (auto& regions : federateServiceRegions) regions.clear();
  myServiceReporting = myExceptionLogging = myExceptionReporting = myProcessingMomInteraction = false;
  myResignRequested = false;
  myNextAlertId = 1;
  mySerialNumber = 0;
}

// ---- tick ----------------------------------------------------------------------------------------------------

void DtMomMgr::postTick() {
  if (!postJoined) return;
  if (myFederatePublisher) myFederatePublisher->tick();
  if (myFederationPublisher) myFederationPublisher->tick();
  if (!myResignRequested) return;
  // The resignation waits for the dorazad's answer: on the receive thread of model 2 nothing would read it, so
  // it is the federate's next tick that resigns.
  if (DtConnectionMgr const* connection = connectMgr(); connection && connection->handlesForFederateThread()) return;
  myResignRequested = false;
  myProcessingMomInteraction = true;
  DtManagerHost* federates = myFederateMgr;
  federates->setMomResign();
  // A resignation that went far enough deletes this manager (and gives back what setMomResign took): after the
  // call nothing of it is touched unless the federate manager still holds it.
  auto stillHere = [federates, this] { return federates->momMgr() == this; };
  auto giveBack = [federates] {
    if (federates->momResign()) federates->resetMomResign();
  };
  try {
    // The ambassador's service, so that the resignation passes its checks and is observed like the federate's
    // own.
#if defined(QOR_LRC_13)
    resign13(myResignAction);
#else
    if (QORApi::RTIambassador* ambassador = rtiAmb())
      ambassador->resignFederationExecution(myResignAction);
    else
      federates->resignFederationExecution(myResignAction);
#endif
  } catch (QORApi::Exception const& e) {
    giveBack();
    if (!stillHere()) return;
    reportMomException(QORRti::DtToWString(DtResignFederationExecutionInteraction::theInteractionName), e.what(),
                       false);
    myProcessingMomInteraction = false;
    return;
  }
#if defined(QOR_LRC_13)
  // Handed on while the mark is still set, as the HLA 1.3 MOM does.
  catch (RTI::Exception const& e) {
    giveBack();
    if (!stillHere()) return;
    processException13(e);
    myProcessingMomInteraction = false;
    return;
  }
#endif
  catch (...) {
    giveBack();
    if (stillHere()) myProcessingMomInteraction = false;
    throw;
  }
  giveBack();
  if (stillHere()) myProcessingMomInteraction = false;
}

void DtMomMgr::processResignFederationExecutionInteraction(DtResignFederationExecutionInteraction const& interaction,
                                                           void* self) {
  auto* mgr = static_cast<DtMomMgr*>(self);
  mgr->myResignRequested = true;
  mgr->myResignAction = interaction.resignAction();
}

// ---- notifications -------------------------------------------------------------------------------------------

void DtMomMgr::updateTimeConstrained() {
  if (myFederatePublisher) myFederatePublisher->updateTimeConstrained();
}
void DtMomMgr::updateTimeRegulating() {
  if (myFederatePublisher) myFederatePublisher->updateTimeRegulating();
}
void DtMomMgr::updateAsynchronousDelivery() {
  if (myFederatePublisher) myFederatePublisher->updateAsynchronousDelivery();
}
void DtMomMgr::updateFederateState() {
  if (myFederatePublisher) myFederatePublisher->updateFederateState();
}
void DtMomMgr::updateTimeState() {
  if (myFederatePublisher) myFederatePublisher->updateTimeState();
}
void DtMomMgr::updateConveyRegion() {
  if (myFederatePublisher) myFederatePublisher->updateConveyRegion();
}
void DtMomMgr::updateConveyProducingFederate() {
  if (myFederatePublisher) myFederatePublisher->updateConveyProducingFederate();
}

void DtMomMgr::updateLastSave() {
  if (myFederationPublisher) myFederationPublisher->updateLastSave();
}
void DtMomMgr::updateNextSave() {
  if (myFederationPublisher) myFederationPublisher->updateNextSave();
}
void DtMomMgr::updateAutoProvide() {
  if (myFederationPublisher) myFederationPublisher->updateAutoProvide();
}
void DtMomMgr::designateFederationPublisher() {
  if (myFederationPublisher) myFederationPublisher->designate();
}

void DtMomMgr::updateFromRID() {
  if (fom()) {
    myServiceReporting = fom()->serviceReporting();
    myExceptionReporting = fom()->exceptionReporting();
  }
  myExceptionLogging = params() && params()->momExceptionLogging() != 0;
  if (myFederatePublisher && params()) myFederatePublisher->updateReportInterval(params()->momFederateUpdateInterval());
}

// ---- object counts and time tracking ---------------------------------------------------------------------------

#if defined(QOR_LRC_13)
unsigned long DtMomMgr::objectRegisterCount() const {
  return myObserver13 ? static_cast<unsigned long>(myObserver13->objectRegisterCount()) : 0;
}
unsigned long DtMomMgr::objectDeleteCount() const {
  return myObserver13 ? static_cast<unsigned long>(myObserver13->objectDeleteCount()) : 0;
}
unsigned long DtMomMgr::objectDiscoverCount() const { return myWrapper13 ? myWrapper13->objectDiscoverCount() : 0; }
unsigned long DtMomMgr::objectRemoveCount() const { return myWrapper13 ? myWrapper13->objectRemoveCount() : 0; }
#else
// An observer whose list went first went with it: its counts are gone too.
unsigned long DtMomMgr::objectRegisterCount() const {
  return myObserver && !myObserverLost ? static_cast<unsigned long>(myObserver->objectRegisterCount()) : 0;
}
unsigned long DtMomMgr::objectDeleteCount() const {
  return myObserver && !myObserverLost ? static_cast<unsigned long>(myObserver->objectDeleteCount()) : 0;
}
unsigned long DtMomMgr::objectDiscoverCount() const {
  return myWrapper ? static_cast<unsigned long>(myWrapper->objectDiscoverCount()) : 0;
}
unsigned long DtMomMgr::objectRemoveCount() const {
  return myWrapper ? static_cast<unsigned long>(myWrapper->objectRemoveCount()) : 0;
}
#endif

// A wall clock set back below the start gives no time, not a wrapped count of milliseconds.
std::uint64_t DtMomMgr::millisSince(double start, double now) {
  if (start < 0.0 || now <= start) return 0;
  return static_cast<std::uint64_t>((now - start) * 1000.0);
}

std::uint64_t DtMomMgr::deltaGrantedTime(double now) const { return millisSince(grantedStartTime, now); }

std::uint64_t DtMomMgr::deltaAdvancingTime(double now) const { return millisSince(advancingStartTime, now); }

// The tracking takes no lock of its own: the service observer, the callback wrapper and the inspector's post-tick
// run on the federate's thread, or in models 2 and 3 under the service-call lock (the receive thread too).
void DtMomMgr::switchToGrantedTime() {
  double const t = now();
  advancingMillis += deltaAdvancingTime(t);
  grantedStartTime = t;
  advancingStartTime = -1.0;
}

void DtMomMgr::switchToAdvancingTime() {
  double const t = now();
  grantedMillis += deltaGrantedTime(t);
  advancingStartTime = t;
  grantedStartTime = -1.0;
}

void DtMomMgr::resetTimeTrack(bool clearTotals) {
  double const t = now();
  if (clearTotals) {
    grantedMillis = 0;
    advancingMillis = 0;
  } else {
    grantedMillis += deltaGrantedTime(t);
    advancingMillis += deltaAdvancingTime(t);
  }
  grantedStartTime = -1.0;
  advancingStartTime = -1.0;
}

std::uint64_t DtMomMgr::grantedTime() const { return grantedMillis + deltaGrantedTime(now()); }

std::uint64_t DtMomMgr::advancingTime() const { return advancingMillis + deltaAdvancingTime(now()); }

void DtMomMgr::resetGrantedTime() {
  if (grantedStartTime >= 0.0) grantedStartTime = now();
  grantedMillis = 0;
}

void DtMomMgr::resetAdvancingTime() {
  if (advancingStartTime >= 0.0) advancingStartTime = now();
  advancingMillis = 0;
}

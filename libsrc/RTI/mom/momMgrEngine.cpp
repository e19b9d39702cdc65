// The MOM manager's side of the engine's messages: Alive and the federate list, joins, attribute update
// requests, object class subscriptions, region associations and local deletes that concern the MOM objects,
// other federates' resignations, and the receive path of MOM interactions.
#if defined(QOR_LRC_13)
#include <RTI.hh>
#endif
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <memory>
#include <string>
#include <vector>

#include "DtToWString.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "federatePub.h"
#include "federationPub.h"
#include "fomClassMgr.h"
#include "lrcGeneration.h"
#include "mInteraction.h"
#include "managerHost.h"
#include "momFactory.h"
#include "momInterCbMgr.h"
#include "momManager.h"
#include "pHandValSet.h"
#include "repFedLost.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

template <class Message>
DtAttributeHandleSet attributesOf(Message const& message) {
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  DtAttributeHandleSet set;
  for (unsigned long handle : handles) set.add(handle);
  return set;
}

std::wstring decimal(unsigned long value) { return std::to_wstring(value); }

// Clears the flag when the receive path is left, whichever way.
class ProcessingScope {
 public:
  explicit ProcessingScope(bool& flag) : myFlag(flag) { myFlag = true; }
  ~ProcessingScope() { myFlag = false; }
  ProcessingScope(ProcessingScope const&) = delete;
  ProcessingScope& operator=(ProcessingScope const&) = delete;

 private:
  bool& myFlag;
};

}  // namespace

// ---- the static entries registered with the connection manager ----------------------------------------------

void DtMomMgr::processAlive(DtAliveMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processAlive(message);
}
void DtMomMgr::processJoinResp(DtJoinResponseMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processJoinResp(message);
}
void DtMomMgr::processJoin(DtJoinConfirmMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processJoin(message);
}
void DtMomMgr::processRequest(DtRequestMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processRequest(message);
}
void DtMomMgr::processSub(DtSubObjMsg const& message, void* self) { static_cast<DtMomMgr*>(self)->processSub(message); }
void DtMomMgr::processUnSub(DtUnsubObjMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processUnSub(message);
}
void DtMomMgr::processLocDelete(DtLocDelMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processLocDelete(message);
}
void DtMomMgr::processInteraction(DtInteractionMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processInteraction(message);
}
void DtMomMgr::processSaveTime(DtSaveTimeMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processSaveTime(message);
}
void DtMomMgr::processAssocSubReg(DtAssocSubRegMsg const& message, void* self) {
  static_cast<DtMomMgr*>(self)->processAssocSubReg(message);
}

// ---- Alive and the federate list ---------------------------------------------------------------------------

void DtMomMgr::processAlive(DtAliveMsg const& message) {
  if (postJoined) alive(message.federateHandle());
}

void DtMomMgr::alive(unsigned long handle) {
  if (handle == 0 || knowsFederate(handle)) return;
  myFederateList.append(handle);
  if (myFederationPublisher) myFederationPublisher->updateFederatesInFederation();
  // A newcomer learns of this federate in turn; one already known is not answered, so Alives do not echo.
  sendAlive();
}

void DtMomMgr::sendAlive() {
  DtConnectionMgr* cm = connectMgr();
  if (!cm) return;
  if (DtRtiMsg* message = cm->create(DtAliveMsgKind))
    cm->sendStampedAndDelete(message, cm->internalTransportType(), anyAddr());
}

// ---- joins ---------------------------------------------------------------------------------------------------

void DtMomMgr::processJoinResp(DtJoinResponseMsg const& message) {
  if (message.errorValue() != 0) return;
  // The federation's modules as the federation object reports them: the MIM first (empty when none came).
  std::vector<QORRti::DtString> modules{message.momModuleName()};
  message.getFomModuleNames(modules);
  pendingJoiners.insert(message.federateHandleToUse());
  if (myFederationPublisher) myFederationPublisher->setFomsInFederation(modules);
}

void DtMomMgr::processJoin(DtJoinConfirmMsg const& message) {
  if (postJoined) sendAlive();
  // A joiner may bring modules: the current FDD is fetched again when the own federate follows it.
  if (!myFederationPublisher || !myFederationPublisher->subscribedToCurrentFdd()) return;
  if (pendingJoiners.erase(message.federateHandle()) != 0) myFederationPublisher->setNeedFomUpdateFromDorazad(true);
}

// ---- requests, subscriptions and deletes -------------------------------------------------------------------

unsigned long DtMomMgr::ownFederateHandle() {
  DtConnectionMgr* cm = connectMgr();
  return cm ? cm->fedHandle() : 0;
}

void DtMomMgr::processRequest(DtRequestMsg const& message) {
  if (!postJoined || message.federateHandle() == 0) return;
  unsigned int const type = message.requestType();
  bool const byObject = type == DtRequestMsg::DtRequestById || type == DtRequestMsg::DtAutoRequestById;
  for (DtMomPublisher* publisher : {static_cast<DtMomPublisher*>(myFederatePublisher.get()),
                                    static_cast<DtMomPublisher*>(myFederationPublisher.get())}) {
    if (!publisher) continue;
    bool const mine = byObject ? publisher->isObject(message.id()) : publisher->isClass(message.objectClassHandle());
    if (mine) publisher->forceUpdate(attributesOf(message));
  }
}

void DtMomMgr::processSub(DtSubObjMsg const& message) {
  if (!postJoined) return;
  unsigned long const cls = message.objectClassHandle();
  if (myFederatePublisher && myFederatePublisher->isClass(cls)) {
    myFederatePublisher->resendRegister();
    return;
  }
  // The federation object is this federate's own: only its own subscription concerns it.
  if (!myFederationPublisher || message.federateHandle() != ownFederateHandle() || !myFederationPublisher->isClass(cls))
    return;
#if defined(QOR_LRC_1516E)
  // Neither the 1516-2000 nor the HLA 1.3 federation object has a current FDD.
  if (myFederationPublisher->hasCurrentFdd(attributesOf(message)))
    myFederationPublisher->setSubscribedToCurrentFdd(true);
#endif
  myFederationPublisher->resendRegister();
}

#if !defined(QOR_LRC_1516E)
// Only the current FDD hangs on an unsubscription, and neither the 1516-2000 nor the HLA 1.3 federation object
// has one.
void DtMomMgr::processUnSub(DtUnsubObjMsg const&) {}
#else
void DtMomMgr::processUnSub(DtUnsubObjMsg const& message) {
  if (!postJoined || !myFederationPublisher || message.federateHandle() != ownFederateHandle()) return;
  if (myFederationPublisher->isClass(message.objectClassHandle()) &&
      myFederationPublisher->hasCurrentFdd(attributesOf(message)))
    myFederationPublisher->setSubscribedToCurrentFdd(false);
}
#endif

void DtMomMgr::processAssocSubReg(DtAssocSubRegMsg const& message) {
  if (!postJoined || !myFederatePublisher) return;
  if (myFederatePublisher->isClass(message.classHandle())) myFederatePublisher->resendRegister();
}

void DtMomMgr::processLocDelete(DtLocDelMsg const& message) {
  if (!postJoined) return;
  if (myFederatePublisher && myFederatePublisher->isObject(message.objHandle())) {
    myFederatePublisher->resendRegister();
    return;
  }
  if (myFederationPublisher && message.federateHandle() == ownFederateHandle() &&
      myFederationPublisher->isObject(message.objHandle()))
    myFederationPublisher->resendRegister();
}

void DtMomMgr::processSaveTime(DtSaveTimeMsg const&) {
  if (postJoined) updateNextSave();
}

// ---- another federate resigned or was lost -------------------------------------------------------------------

void DtMomMgr::processResign(DtResignMsg const& message) {
  if (!postJoined) return;
  unsigned long const sender = message.federateHandle();
  for (QORRti::DtListItem* i = myFederateList.first(); i; i = i->next()) {
    if (myFederateList.data(i) != sender) continue;
    myFederateList.remove(i);
    break;
  }
  if (myFederationPublisher) myFederationPublisher->updateFederatesInFederation();
#if defined(QOR_LRC_1516E)
  // Only the 1516-2010 MOM reports a lost federate. 0 and 5: the federate resigned itself; 4: its own LRC resigned
  // it for the MOM or the assistant.
  unsigned long const reason = message.resignReason();
  if (reason == 0 || reason == 4 || reason == 5) return;
  reportFederateLost(message);
#endif
}

void DtMomMgr::reportFederateLost(DtResignMsg const& message) {
  DtLogicalTimeFactory* times = myFederateMgr ? myFederateMgr->timeFactory() : nullptr;
  if (!times) return;
  unsigned long const sender = message.federateHandle();
  DtReportFederateLostInteraction report(times->makeInitial());
  // Names of other federates are known only from the federation executive; an unknown one reaches the caller.
  if (params() && params()->useDorAzad())
    report.setFederateName(QORRti::DtToWString(myFederateMgr->getFederateNameFromHandle(sender)));
  QORApi::LogicalTime const* stamp = message.timeStampSize() != 0 ? message.timeStamp(times) : nullptr;
  report.setTimeStamp(stamp ? *stamp : times->final());
  switch (message.resignReason()) {
    case 1:
      report.setFaultDescription(L"The federate did not send a heartbeat in the specified interval.");
      break;
    case 2:
      report.setFaultDescription(L"The reliable connection to the federate was lost.");
      break;
    case 3:
      report.setFaultDescription(L"The forwarder message queue for the federate was full.");
      break;
    default:
      report.setFaultDescription(L"The federate was lost for an unknown reason.");
      break;
  }
  sendInteraction(&report, federateRegion());
}

void DtMomMgr::interactionSent(unsigned long classHandle) {
  if (classHandle != syncPointsRequestHandle && classHandle != syncPointStatusRequestHandle) return;
  if (!postJoined || !myFactory || !myInterCbMgr) return;
  std::unique_ptr<DtMomInteraction> interaction(myFactory->create(classHandle));
  if (!interaction) return;
  ProcessingScope processing(myProcessingMomInteraction);
  std::wstring const className = QORRti::DtToWString(interaction->name());
  try {
    interaction->setHandleMapper(fom());
    myInterCbMgr->processInteraction(*interaction);
  } catch (QORApi::Exception const& e) {
    reportMomException(className, e.what(), false);
  }
}

// ---- the receive path of MOM interactions --------------------------------------------------------------------

void DtMomMgr::processInteraction(DtInteractionMsg const& message) {
  if (!postJoined || !myFactory || !myInterCbMgr) return;
  unsigned long const classHandle = message.handle();
  std::unique_ptr<DtMomInteraction> interaction(myFactory->create(classHandle));
  if (!interaction) return;
  ProcessingScope processing(myProcessingMomInteraction);
  std::wstring className = L"Unknown";
  DtConnectionMgr* cm = connectMgr();
  unsigned long const own = cm ? cm->fedHandle() : 0;
  unsigned long const sender = message.federateHandle();
  try {
    // The values are copied out of the message: nothing of the interaction may view a buffer the connection
    // manager reuses.
    DtPhvps::Map parameters;
    DtPhvps set(&parameters);
    className = QORRti::DtToWString(interaction->name());
    message.getParams(set, false);
    interaction->setHandleMapper(fom());
    bool const decoded = interaction->setFromPhvps(set);
    bool const syncQuery = classHandle == syncPointsRequestHandle || classHandle == syncPointStatusRequestHandle;
    if (!decoded || interaction->parametersAreInvalid()) {
      // Reported once: by the federate it names, or, when it names none, by the sender's own MOM. The forwarder
      // never hands a federate its own messages back, so left to the sender alone a faulty interaction that names
      // another federate would never be reported.
      unsigned long const target = interaction->federateHandle();
      if (target != 0 ? target != own : sender != own) return;
      std::wstring const route = L" parameters sent from federate " + decimal(sender) + L" to federate " +
                                 decimal(interaction->federateHandle());
      std::wstring const text = decoded
                                    ? L"Invalid parameter value sent from federate " + decimal(sender) +
                                          L" to federate " + decimal(interaction->federateHandle())
                                    : L"Missing parameter(s): received " +
                                          decimal(static_cast<unsigned long>(set.size())) + L" out of possibly " +
                                          decimal(static_cast<unsigned long>(interaction->parameterCount())) + route;
      reportMomException(className, text, !decoded);
      return;
    }
    // A synchronization point request was answered when it was sent (interactionSent); a copy that comes back
    // to its sender would query the executive a second time. One that names no federate is answered by the
    // others; its sender never answers itself, also where the network hands a federate its own messages back.
    bool const dispatch =
        classHandle == objectInformationRequestHandle ||
        (!syncQuery && (interaction->federateHandle() == own || (interaction->federateHandle() == 0 && sender != own)));
    if (dispatch) myInterCbMgr->processInteraction(*interaction);
  } catch (QORApi::Exception const& e) {
    reportMomException(className, e.what(), false);
  }
#if defined(QOR_LRC_13)
  // What the HLA 1.3 ambassador raised: a service handler has cleared the mark already (the service failed as the
  // federate's own call would), an adjust or request interaction's exception is handed on with the mark still set.
  catch (RTI::Exception const& e) {
    processException13(e);
  }
#endif
}

// The HLA 1.3 implementor's core: construction and the replaceable creator, the connection, the three throw
// operations, the frame every service opens with (count, trace, guard), the disabled-service rule and the
// checked conversions of the API's sets and regions into the engine's.
#include "ambImp13.h"

#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <memory>

#include "ahvps13.h"
#include "ambObsList.h"
#include "asyConMgr.h"
#include "attributeHandleSet.h"
#include "concurrentAccessCheck13.h"
#include "connectMgr.h"
#include "ddmMgr.h"
#include "execFedMgr.h"
#include "fedMgr.h"
#include "multicastDiscoveryMgr.h"
#include "pHandValSet.h"
#include "region13.h"
#include "simpleFedMgr.h"
#include "timeMgr.h"

using QORRti::DtString;

namespace {

DtRtiAmbassadorImplementor::Creator theCreator = nullptr;

// The processing model the RID names is used unchanged (0 would force model 3, 1 turn model 3 into 1).
constexpr int theKeepProcessingModel = 2;

}  // namespace

DtRtiAmbassadorImplementor::DtRtiAmbassadorImplementor(RTI::RTIambassador* ambassador) : myAmbassador(ambassador) {
  setupConnection(theKeepProcessingModel);
  DtString failure;
  // A failed multicast discovery leaves the implementor unconnected; the next service call tries again.
  if (completeConnection(failure)) myFedMgr->setTopLevelAmbassador(myAmbassador);
  DtConcurrentAccessCheck::checkForConcurrentAccess(myParams->throwExceptionOnConcurrentAccess() != 0);
}

DtRtiAmbassadorImplementor::~DtRtiAmbassadorImplementor() {
  myAmbassador = nullptr;
  clearConnection();
}

DtRtiAmbassadorImplementor* DtRtiAmbassadorImplementor::create(RTI::RTIambassador* ambassador) {
  if (theCreator) return theCreator(ambassador);
  return new DtRtiAmbassadorImplementor(ambassador);
}

void DtRtiAmbassadorImplementor::setCreatorFunction(Creator creator) {
  if (creator != &DtRtiAmbassadorImplementor::create) theCreator = creator;
}

// HLA 1.3 has no not-connected exception: an unconnected ambassador reports RTIinternalError.
void DtRtiAmbassadorImplementor::throwInternalError(DtString const& text) const {
  throw RTI::RTIinternalError(text.c_str());
}
void DtRtiAmbassadorImplementor::throwNotConnected(DtString const& text) const {
  throw RTI::RTIinternalError(text.c_str());
}
void DtRtiAmbassadorImplementor::throwNotJoined(DtString const& text) const {
  throw RTI::FederateNotExecutionMember(text.c_str());
}

bool DtRtiAmbassadorImplementor::enterServiceCall(DtString const& serviceName) {
  if (!isConnected()) {
    DtString failure;
    bool completed = false;
    if (myParams) completed = completeConnection(failure);
    if (!completed)
      throwNotConnected(DtString("Connection not established when calling ") + serviceName + " - " + failure);
    myFedMgr->setTopLevelAmbassador(myAmbassador);
  }
  return DtRtiAmbassadorBaseImplementor::enterServiceCall(serviceName);
}

void DtRtiAmbassadorImplementor::exitServiceCall(DtString const& serviceName) {
  if (myConnectMgr) DtRtiAmbassadorBaseImplementor::exitServiceCall(serviceName);
}

// ---- connection --------------------------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::setupConnection(int processingModelOverride) {
  try {
    int serverPort = 0, clientPort = 0;
    determineClientAndServerPorts(serverPort, clientPort);
    myClient = std::make_shared<DtStewardLrcClient>(clientPort);
    std::vector<DtString> const noArguments;
    myParams = std::make_unique<DtRIDParameters>(4, &noArguments, false);
    performParameterOverrides(*myParams, processingModelOverride);
    QORRti::DtNotifyLevel = myParams->notifyLevel();
    myConnectionObservers = std::make_unique<DtRtiAmbObserverList>();
    myClient->updateNetStats(myParams->lrcNetworkStatisticsMonitoringEnabled());
    if (!myParams->configureConnectionWithRid() && !myClient->isConnected())
      throwInternalError("Connection could not be established with the Steward.");
    myParams->sanityCheckReliableConnRIDParameters();
    detachStreamsFromLevel(myParams->detachNotifyLevelFromStdOut());
    openLogFile();
    replayStartupBuffer();
    QORRti::DtVerbose("Config File: %s Loaded\n", myParams->ridName().c_str());
    myClient->sendClientInfo();
    if (myParams->processingModel() != 0) DtConnectionMgr::setInternalCreatorFunction(&DtAsyncConnectionMgr::create);
  } catch (...) {
    clearConnection();
    throw;
  }
}

void DtRtiAmbassadorImplementor::openLogFile() {
  myParams->makeLogDirectory();
  if (myParams->logFileName().isEmpty()) return;
  QORRti::DtFilename path;
  DtMakeLogFilePath(myParams->logFileDirectory(), myParams->logFileName(), myParams->reuseLogFile() == 0, path);
  myLogPrinter = std::make_shared<QORRti::DtFilePrinter>(path.c_str());
  if (myClient) myClient->updateLrcLogFile(path);
  attachStreams(myLogPrinter.get());
}

void DtRtiAmbassadorImplementor::detachStreamsFromLevel(int level) {
  if (level < 0) return;
  QORRti::DtOutputStream* const byLevel[] = {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose,
                                             &QORRti::DtDebug};
  for (int i = level; i < 5; ++i) byLevel[i]->detachAllPrinters();
}

void DtRtiAmbassadorImplementor::performParameterOverrides(DtRIDParameters& params, int processingModelOverride) {
  using Model = DtRIDParameters::DtAsynchronousIOModeEnum;
  if (processingModelOverride == 0 && params.processingModel() != 3) params.setProcessingModel(static_cast<Model>(3));
  if (processingModelOverride == 1 && params.processingModel() == 3) params.setProcessingModel(static_cast<Model>(1));
  if (!params.configureConnectionWithRid() && myClient && myClient->isDisabled()) {
    QORRti::DtInfo << "The Steward is not enabled. Setting RTI_configureConnectionWithRid to 1.";
    params.setConfigureConnectionWithRid(true);
  }
}

bool DtRtiAmbassadorImplementor::performMulticastDiscovery() {
  bool found = true;
  if (myParams->mcastDiscoveryEnabled() && myParams->useDorAzad() &&
      (myParams->internalMsgReliableWhenUsingDorazad() != 0 || myParams->fomDataTransportTypeControl() != 1)) {
    DtMulitcastDiscoveryMgr discovery(myParams.get(), DtMulticastDiscoveryMsg::DtForwarder, false, false);
    if (!discovery.init()) {
      QORRti::DtWarn << "DtMulitcastDiscoveryMgr Initialization Failed.\n";
      found = false;
    } else {
      QORRti::DtInetAddr const address = discovery.discover().first;
      if (address.isAnyAddr()) {
        QORRti::DtWarn << "Failed to discover Hubrelay address.\n";
        found = false;
      } else {
        myParams->setTcpForwarderAddr(address.toDtString());
      }
    }
  }
  if (found) QORRti::DtInfo << "Discovered Hubrelay at: " << myParams->tcpForwarderAddrString().c_str() << "\n";
  return found;
}

bool DtRtiAmbassadorImplementor::completeConnection(DtString& failure) {
  if (myParams->mcastDiscoveryEnabled() && !performMulticastDiscovery()) {
    failure = "LRC failed multi-cast discovery.";
    QORRti::DtWarn << "RTI Ambassador: Failed to discover external Hubrelay address.\n"
                   << "   Make sure that the Hubrelay is running\n"
                   << "   and multicast discovery is enabled in the forwarder's RID.\n";
    return false;
  }
  bool locked = false;
  try {
    myConnectMgr.reset(DtConnectionMgr::create(myParams.get(), true, myClient));
    if (myParams->dumpRid() != 0 || QORRti::DtNotifyLevel > 2) myParams->printParameters();
    if (!myConnectMgr) throwInternalError("Failed to create connection manager.");
    myConnectMgr->enterServiceCall();
    locked = true;
    DtFederateMgr::setInternalCreatorFunction(myParams->useDorAzad() ? &DtDorAzadFederateMgr::create
                                                                     : &DtSimpleFederateMgr::create);
    myFedMgr.reset(DtFederateMgr::create(myParams.get(), this, myConnectMgr.get(), myClient));
    if (!myFedMgr) throwInternalError("Failed to create Federate Manager.");
    myConnectMgr->setFederateMgr(myFedMgr.get());
    myBusyWait = myParams->useBusyWaitForTickMinMax() != 0;
    locked = false;
    myConnectMgr->exitServiceCall();
    return true;
  } catch (...) {
    if (locked && myConnectMgr) myConnectMgr->exitServiceCall();
    clearConnection();
    throw;
  }
}

// ---- the frame of a service --------------------------------------------------------------------------------

unsigned long DtRtiAmbassadorImplementor::countCall() {
  if (!myConnectMgr) return 0;
  myConnectMgr->incrementServiceCallCount();
  return myConnectMgr->serviceCallCount();
}

void DtRtiAmbassadorImplementor::traceHeader(char const* serviceName, unsigned long count, DtFederateMgr* fm) const {
  QORRti::DtVerbose("RTI=>%s( %lu - %lu , %lf - %lf ):\n", serviceName, count, fm->tickCount(), elapsedRealTime(),
                    absRealTime());
}

DtFederateMgr* DtRtiAmbassadorImplementor::enter(char const* serviceName, bool mustBeJoined) {
  DtFederateMgr* fm = mustBeJoined ? validateIsJoined(serviceName) : validatedFedMgr();
  traceHeader(serviceName, countCall(), fm);
  return fm;
}

bool DtRtiAmbassadorImplementor::disabled(char const* reported, char const* text) {
  if (myParams->throwExceptionForDisabledService()) {
    printDisabledService(reported);
    throwInternalError(text);
  }
  return true;
}

bool DtRtiAmbassadorImplementor::saveRestoreEnabled(char const* serviceName) {
  if (myParams->enableSaveRestoreWhenUsingDorazad() && myParams->useDorAzad()) return true;
  disabled(serviceName, (DtString(serviceName) + " disabled").c_str());
  return false;
}

bool DtRtiAmbassadorImplementor::timeEnabled(bool withNextEvent) {
  if (myParams->timeMgmt() == 0) return false;
  return !withNextEvent || myParams->nextEventRequestAndRetractServiceEnabled();
}

DtTimeMgr* DtRtiAmbassadorImplementor::timeMgr(DtFederateMgr* fm) const {
  DtTimeMgr* manager = fm->timeMgr();
  if (!manager) throwInternalError("The joined federate has no time manager.");
  return manager;
}

bool DtRtiAmbassadorImplementor::ddmEnabled() const { return myParams->dataDistMgmt() != 0; }

DtDataDistMgr* DtRtiAmbassadorImplementor::activeDdm(DtFederateMgr* fm) const {
  DtDataDistMgr* ddm = fm->ddmMgr();
  return ddm && ddm->active() ? ddm : nullptr;
}

// The services read the engine region through the wrapper this library made; any other object passed as a
// region is refused instead of being read as one.
DtRegion* DtRtiAmbassadorImplementor::engineRegion(RTI::Region const& region) const {
  auto const* own = dynamic_cast<DtRegion13 const*>(&region);
  if (own == nullptr || own->regionImpl() == nullptr) throw RTI::RegionNotKnown("");
  return own->regionImpl();
}

DtAttributeHandleSet const& DtRtiAmbassadorImplementor::engineSet(RTI::AttributeHandleSet const& set) const {
  auto const* own = dynamic_cast<DtAttributeHandleSet const*>(&set);
  if (own == nullptr) throwInternalError("The attribute handle set was not made by RTI::AttributeHandleSetFactory.");
  return *own;
}

DtAhvps const& DtRtiAmbassadorImplementor::engineValues(RTI::AttributeHandleValuePairSet const& set) const {
  auto const* own = dynamic_cast<DtAhvps const*>(&set);
  if (own == nullptr) throwInternalError("The attribute value set was not made by RTI::AttributeSetFactory.");
  return *own;
}

DtPhvps const& DtRtiAmbassadorImplementor::engineParameters(RTI::ParameterHandleValuePairSet const& set) const {
  auto const* own = dynamic_cast<DtPhvps const*>(&set);
  if (own == nullptr) throwInternalError("The parameter value set was not made by RTI::ParameterSetFactory.");
  return *own;
}

void printTime(char const* label, RTI::FedTime const& time) {
  int const length = time.getPrintableLength();
  std::unique_ptr<char[]> text(new char[length > 0 ? length + 1 : 1]());
  // The API's printable form is not const; it does not change the time.
  const_cast<RTI::FedTime&>(time).getPrintableString(text.get());
  QORRti::DtVerbose << (label ? label : "") << text.get() << "\n";
}

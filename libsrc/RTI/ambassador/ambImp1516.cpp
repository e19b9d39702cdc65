#include "ambImp1516.h"

#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <exception>

#include "DtToWString.h"
#include "ambObsList.h"
#include "asyConMgr.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "fedHandleSet.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "multicastDiscoveryMgr.h"
#include "simpleFedMgr.h"
#include "smConMgr.h"
#include "timeMgr.h"

using QORRti::DtString;
using QORRti::DtToString;
using QORRti::DtToWString;

namespace {

DtRtiAmbassadorImplementor::Creator theCreator = nullptr;
DtRtiAmbassadorImplementor::ClientCreator theClientCreator = nullptr;

// The processing model the RID names is used unchanged.
constexpr int theKeepProcessingModel = 2;

}  // namespace

DtRtiAmbassadorImplementor::DtRtiAmbassadorImplementor(rti1516::RTIambassador* ambassador,
                                                       std::vector<std::wstring> const& arguments)
    : myAmbassador(ambassador) {
  std::vector<DtString> narrow;
  narrow.reserve(arguments.size());
  for (auto const& argument : arguments) narrow.emplace_back(DtToString(argument).c_str());
  setupConnection(narrow, theKeepProcessingModel);
  DtString failure;
  // A failed multicast discovery leaves the implementor unconnected; the next service call tries again.
  if (completeConnection(failure)) myFedMgr->setTopLevelAmbassador(myAmbassador, nullptr);
}

DtRtiAmbassadorImplementor::~DtRtiAmbassadorImplementor() { clearConnection(); }

DtRtiAmbassadorImplementor* DtRtiAmbassadorImplementor::create(rti1516::RTIambassador* ambassador,
                                                               std::vector<std::wstring> const& arguments) {
  if (theCreator) return theCreator(ambassador, arguments);
  return new DtRtiAmbassadorImplementor(ambassador, arguments);
}

void DtRtiAmbassadorImplementor::setAssistantClientCreator(ClientCreator creator) { theClientCreator = creator; }

void DtRtiAmbassadorImplementor::setCreatorFunction(Creator creator) {
  if (creator != &DtRtiAmbassadorImplementor::create) theCreator = creator;
}

// The API has no not-connected exception: an unconnected ambassador reports RTIinternalError.
void DtRtiAmbassadorImplementor::throwInternalError(DtString const& text) const {
  throw rti1516::RTIinternalError(DtToWString(text));
}
void DtRtiAmbassadorImplementor::throwNotConnected(DtString const& text) const {
  throw rti1516::RTIinternalError(DtToWString(text));
}
void DtRtiAmbassadorImplementor::throwNotJoined(DtString const& text) const {
  throw rti1516::FederateNotExecutionMember(DtToWString(text));
}

bool DtRtiAmbassadorImplementor::enterServiceCall(DtString const& serviceName) {
  if (!isConnected()) {
    DtString failure;
    bool completed = false;
    if (myParams) {
      try {
        completed = completeConnection(failure);
      } catch (rti1516::Exception const& e) {
        failure = DtToString(e.what()).c_str();
      } catch (QORRti::DtException const& e) {
        failure = e.message();
      } catch (std::exception const& e) {
        failure = e.what();
      } catch (...) {
        failure = "unknown failure";
      }
    }
    if (!completed) throwNotConnected(DtString("Connection not established when calling ") + serviceName + " - " + failure);
    myFedMgr->setTopLevelAmbassador(myAmbassador, nullptr);
  }
  return DtRtiAmbassadorBaseImplementor::enterServiceCall(serviceName);
}

void DtRtiAmbassadorImplementor::exitServiceCall(DtString const& serviceName) {
  if (myConnectMgr) DtRtiAmbassadorBaseImplementor::exitServiceCall(serviceName);
}

DtFederateMgr* DtRtiAmbassadorImplementor::joinedAndCounted(char const* serviceName, unsigned long& count) {
  DtFederateMgr* fm = validateIsJoined(serviceName);
  DtConnectionMgr* manager = validatedConnectMgr();
  manager->incrementServiceCallCount();
  count = manager->serviceCallCount();
  return fm;
}

void DtRtiAmbassadorImplementor::traceHeader(char const* serviceName, unsigned long count, DtFederateMgr* fm) const {
  QORRti::DtVerbose("RTI=>%s(%lu - %lu , %lf - %lf):", serviceName, count, fm->tickCount(), elapsedRealTime(),
                    absRealTime());
}

// ---- connection --------------------------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::setupConnection(std::vector<DtString> const& arguments, int processingModelOverride) {
  try {
    int serverPort = 0, clientPort = 0;
    determineClientAndServerPorts(serverPort, clientPort);
    myClient = theClientCreator ? theClientCreator(clientPort) : std::make_shared<DtStewardLrcClient>(clientPort);
    myParams = std::make_unique<DtRIDParameters>(4, &arguments, false);
    performParameterOverrides(*myParams, processingModelOverride);
    QORRti::DtNotifyLevel = myParams->notifyLevel();
    myConnectionObservers = std::make_unique<DtRtiAmbObserverList>();
    myClient->updateNetStats(myParams->lrcNetworkStatisticsMonitoringEnabled());
    if (!myParams->configureConnectionWithRid() && !myClient->isConnected())
      throwInternalError("Connection could not be established with the Steward.");
    myParams->sanityCheckReliableConnRIDParameters();
    // The 1516-2000 engine reads no FOM in the backwards-compatible way.
    if (myParams->enableFomBackwardsCompatibility()) {
      QORRti::DtInfo << "Setting RTI_enableFomBackwardsCompatibility to zero.\n"
                     << "It is not implemented in 1516.\n";
      myParams->setEnableFomBackwardsCompatibility(false);
    }
    if (!arguments.empty())
      QORRti::DtVerbose("\nApplied rid settings\n%s\n\n", myParams->getCreationLispExprs().c_str());
    detachStreamsFromLevel(myParams->detachNotifyLevelFromStdOut());
    if (myParams->lrcMinidumperLevel() == 1 || myParams->lrcMinidumperLevel() == 2) installCrashPrinter();
    openLogFile();
    replayStartupBuffer();
    QORRti::DtVerbose("Config File: %s Loaded\n", myParams->ridName().c_str());
    myClient->sendClientInfo();
    if (myParams->useSharedMem() != 0) {
      DtConnectionMgr::setInternalCreatorFunction(&DtSmConnectionMgr::create);
    } else if (myParams->processingModel() != 0) {
      DtConnectionMgr::setInternalCreatorFunction(&DtAsyncConnectionMgr::create);
    }
  } catch (...) {
    clearConnection();
    throw;
  }
}

// RTI_logFileName names the federate's log file, in RTI_logFileDirectory, made unique unless RTI_reuseLogFile;
// it receives what the five notify streams write while the federate is connected.

// RTI_lrcMinidumperLevel 1 or 2: a segmentation fault prints the call stack before the process ends.
void DtRtiAmbassadorImplementor::installCrashPrinter() {
  struct sigaction action {};
  action.sa_sigaction = &QORRti::DtQORRtiMiniDumper::printCallStack;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGSEGV, &action, nullptr);
}

// RTI_detachNotifyLevelFromStdOut: the streams of that level and above lose every printer they have, the
// console included; only printers attached afterwards (the log file) receive them.


// Finds the forwarder by multicast when the settings ask for it and it would carry the federate's traffic;
// the address found becomes RTI_tcpForwarderAddr.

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
    // A federate whose settings ask for shared memory gets it: the ambassador's own statistics manager is a
    // network manager and would leave the federate off the host's queue.
    if (myParams->useSharedMem() != 0) {
      try {
        myConnectMgr.reset(DtSmConnectionMgr::createClient(myParams.get(), true, myClient));
      } catch (QORRti::DtException const& e) {
        throwInternalError(e.what());
      }
    } else {
      myConnectMgr.reset(DtConnectionMgr::create(myParams.get(), true, myClient));
    }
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

// ---- federation management ---------------------------------------------------------------------------------

namespace {

char const* resignActionName(int code) {
  static char const* const theNames[] = {"UNCONDITIONALLY_DIVEST_ATTRIBUTES",     "DELETE_OBJECTS",
                                         "CANCEL_PENDING_OWNERSHIP_ACQUISITIONS", "DELETE_OBJECTS_THEN_DIVEST",
                                         "CANCEL_THEN_DELETE_THEN_DIVEST",        "NO_ACTION"};
  return code >= 0 && code <= 5 ? theNames[code] : "";
}

// The entry trace of a service that needs no join: the count, the ticks and both clocks.
void traceEntry(char const* service, unsigned long count, DtFederateMgr* fm, double elapsed, double now) {
  QORRti::DtVerbose("RTI=>%s(%lu - %lu , %lf - %lf):\n", service, count, fm->tickCount(), elapsed, now);
}

}  // namespace

void DtRtiAmbassadorImplementor::createFederationExecution(std::wstring const& federationExecutionName,
                                                           std::wstring const& fullPathNameToTheFDDfile,
                                                           std::wstring const& logicalTimeImplementationName) {
  DtFederateMgr* fm = validatedFedMgr();
  myConnectMgr->incrementServiceCallCount();
  std::string const name = DtToString(federationExecutionName), fdd = DtToString(fullPathNameToTheFDDfile);
  std::string const timeName =
      logicalTimeImplementationName.empty() ? std::string() : DtToString(logicalTimeImplementationName);
  traceEntry("createFederationExecution", myConnectMgr->serviceCallCount(), fm, elapsedRealTime(), absRealTime());
  QORRti::DtVerbose("RTI=>\t%s %s\n", name.c_str(), fdd.c_str());
  std::vector<DtString> modules;
  if (!fdd.empty()) modules.emplace_back(fdd.c_str());
  fm->createFederationExecution(name.c_str(), timeName.c_str(), modules, "");
}

void DtRtiAmbassadorImplementor::destroyFederationExecution(std::wstring const& federationExecutionName) {
  DtFederateMgr* fm = prologue("destroyFederationExecution", false);
  std::string const federation = DtToString(federationExecutionName);
  QORRti::DtVerbose("RTI=>\t%s\n", federation.c_str());
  fm->destroyFederationExecution(federation.c_str());
}

rti1516::FederateHandle DtRtiAmbassadorImplementor::joinFederationExecution(
    std::wstring const& federateType, std::wstring const& federationExecutionName,
    rti1516::FederateAmbassador& federateAmbassador) {
  DtFederateMgr* fm = validatedFedMgr();
  myConnectMgr->incrementServiceCallCount();
  std::string const type = DtToString(federateType), federation = DtToString(federationExecutionName);
  traceEntry("joinFederationExecution", myConnectMgr->serviceCallCount(), fm, elapsedRealTime(), absRealTime());
  QORRti::DtVerbose("RTI=>\t%s %s\n", type.c_str(), federation.c_str());
  if (fm->isJoined()) throw rti1516::FederateAlreadyExecutionMember(L"joinFederationExecution");
  fm->setTopLevelAmbassador(myAmbassador, &federateAmbassador);
  return fm->joinFederationExecution("", type.c_str(), federation.c_str(), std::vector<DtString>());
}

void DtRtiAmbassadorImplementor::resignFederationExecution(rti1516::ResignAction resignAction) {
  DtFederateMgr* fm = prologue("resignFederationExecution", true, false);
  int const code = static_cast<int>(resignAction);
  if (QORRti::DtNotifyLevel > 2) {
    traceEntry("resignFederationExecution", myConnectMgr->serviceCallCount(), fm, elapsedRealTime(), absRealTime());
    QORRti::DtVerbose("RTI=>\t%s(%d)\n", resignActionName(code), code);
  }
  fm->resignFederationExecution(resignAction);
}

void DtRtiAmbassadorImplementor::registerFederationSynchronizationPoint(std::wstring const& label,
                                                                        rti1516::VariableLengthData const& tag,
                                                                        rti1516::FederateHandleSet const& syncSet) {
  DtFederateMgr* fm = prologue("registerFederationSynchronizationPoint", true, false);
  std::string const text = DtToString(label);
  if (QORRti::DtNotifyLevel > 2) {
    traceEntry("registerFederationSynchronizationPoint", myConnectMgr->serviceCallCount(), fm, elapsedRealTime(),
               absRealTime());
    QORRti::DtVerbose("RTI=>\t%s\n", text.c_str());
  }
  QORRti::DtVerbose << "RTI=>\t";
  for (auto const& federate : syncSet) {
    if (!federate.isValid()) {
      QORRti::DtVerbose << "\n";
      throw rti1516::RTIinternalError(L"registerFederationSynchronizationPoint");
    }
    if (QORRti::DtNotifyLevel > 2)
      QORRti::DtVerbose("%ld ", static_cast<long>(rti1516::makeFederateHandleImpl(federate)));
  }
  QORRti::DtVerbose << "\n";
  fm->testSaveProgress();
  fm->registerFederationSynchronizationPoint(text.c_str(), tag,
                                             DtFederateHandleSet(myConnectMgr->fedExHandle(), syncSet));
}

// ---- evocation ---------------------------------------------------------------------------------------------

namespace {

// Clears the processing mark however the evoke loop ends.
class ProcessingTick {
 public:
  explicit ProcessingTick(DtConnectionMgr& manager) : myManager(manager) { myManager.setProcessingTick(true); }
  ~ProcessingTick() { myManager.setProcessingTick(false); }
  ProcessingTick(ProcessingTick const&) = delete;
  ProcessingTick& operator=(ProcessingTick const&) = delete;

 private:
  DtConnectionMgr& myManager;
};

}  // namespace

bool DtRtiAmbassadorImplementor::evokeCallback(double minimumSeconds, bool lockHeld) {
  if (!isConnected() || !myCallbacksEnabled) return false;
  double const deadline = absRealTime() + minimumSeconds;
  bool result = false;
  {
    ProcessingTick processing(*myConnectMgr);
    myFedMgr->pretick();
    for (;;) {
      result = myFedMgr->deliverHeldCallback() || tickOnce();
      if (result) break;
      double const now = absRealTime();
      if (now >= deadline) break;
      if (!myBusyWait) myConnectMgr->wait(deadline - now, lockHeld);
    }
    myFedMgr->posttick();
  }
  return result;
}

// True when any pass delivered a callback: a last pass that found the queue empty does not undo what the
// earlier passes delivered.
bool DtRtiAmbassadorImplementor::evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) {
  if (!isConnected() || !myCallbacksEnabled) return false;
  double const start = absRealTime();
  double const maximumDeadline = start + maximumSeconds;
  double const minimumDeadline = minimumSeconds < maximumSeconds ? start + minimumSeconds : maximumDeadline;
  bool delivered = false;
  {
    ProcessingTick processing(*myConnectMgr);
    myFedMgr->pretick();
    bool const singlePerTick = myParams->singleCallbackPerTick() != 0;
    for (;;) {
      bool const result = myFedMgr->deliverHeldCallback() || tickOnce();
      delivered = delivered || result;
      if (result && singlePerTick) break;
      double const now = absRealTime();
      if (now >= maximumDeadline) break;
      if (result) continue;
      if (now >= minimumDeadline) break;
      if (myBusyWait) continue;
      myConnectMgr->wait(minimumDeadline - now, lockHeld);
      if (absRealTime() >= minimumDeadline) break;
    }
    myFedMgr->posttick();
  }
  return delivered;
}

void DtRtiAmbassadorImplementor::enableCallbacks() {
  DtFederateMgr* fm = prologue("enableCallbacks", true, false);
  fm->testSaveProgress();
  myCallbacksEnabled = true;
}

void DtRtiAmbassadorImplementor::disableCallbacks() {
  DtFederateMgr* fm = prologue("disableCallbacks", true, false);
  fm->testSaveProgress();
  myCallbacksEnabled = false;
}

// ---- handle decoding ---------------------------------------------------------------------------------------

namespace {

// The network-order u32 at the offset; the caller has checked the size.
unsigned long wordAt(rti1516::VariableLengthData const& encoded, std::size_t offset) {
  QORRti::DtNetU32 word;
  std::memcpy(&word, static_cast<char const*>(encoded.data()) + offset, sizeof word);
  return static_cast<std::uint32_t>(word);
}

}  // namespace

// Data of any size but exactly the handle's own gives an invalid handle, which later services refuse with
// their own invalid-handle exceptions; nothing is read beyond the data.
#define DT_DECODE_HANDLE(Kind)                                                           \
  rti1516::Kind##Handle DtRtiAmbassadorImplementor::decode##Kind##Handle(                \
      rti1516::VariableLengthData const& encodedValue) const {                           \
    if (encodedValue.size() != 4 || !encodedValue.data()) return rti1516::Kind##Handle(); \
    return rti1516::make##Kind##Handle(wordAt(encodedValue, 0));                         \
  }
DT_DECODE_HANDLE(Federate)
DT_DECODE_HANDLE(ObjectClass)
DT_DECODE_HANDLE(InteractionClass)
DT_DECODE_HANDLE(ObjectInstance)
DT_DECODE_HANDLE(Attribute)
DT_DECODE_HANDLE(Parameter)
DT_DECODE_HANDLE(Dimension)
DT_DECODE_HANDLE(Region)
#undef DT_DECODE_HANDLE

rti1516::MessageRetractionHandle DtRtiAmbassadorImplementor::decodeMessageRetractionHandle(
    rti1516::VariableLengthData const& encodedValue) const {
  if (encodedValue.size() != 8 || !encodedValue.data()) return rti1516::MessageRetractionHandle();
  // Bytes 0-3 hold the serial number, bytes 4-7 the federate; the helper takes the federate first.
  return rti1516::makeMessageRetractionHandle(wordAt(encodedValue, 4), wordAt(encodedValue, 0));
}

#include "ambImpBase.h"

#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/assistantPrinter.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUserMessage.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bufferPrinter.h>
#include <QOR/rtisupport/printerBuf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "DtToWString.h"
#include "ambObsList.h"
#include "asyConMgr.h"
#include "connectFailure.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "fedMgr.h"
#include "lrcGeneration.h"
#include "multicastDiscoveryMgr.h"
#include "simpleFedMgr.h"
#include "smConMgr.h"

namespace {
QORRti::DtOutputStream* const theStreams[] = {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose,
                                              &QORRti::DtDebug};

// A federate that never connects keeps no more than this many start-up lines; the oldest make room.
constexpr int theStartupBufferEntries = 10000;

// The five streams print from any thread, each under its own lock: one buffer behind all of them needs its own.
class DtStartupBufferPrinter : public QORRti::DtPrinter {
 public:
  explicit DtStartupBufferPrinter(std::shared_ptr<DtPrinterBuf> const& buffer) : myPrinter(buffer) {}
  void write(std::string const& text, int level, bool lineEnd) override {
    QORRti::DtScopedLock lock(myMutex, true);
    myPrinter.write(text, level, lineEnd);
  }

 private:
  QORRti::DtMutex myMutex;
  DtBufferPrinter myPrinter;
};

}  // namespace

DtRtiAmbassadorBaseImplementor::DtRtiAmbassadorBaseImplementor()
    : myConstructionObservers(std::make_unique<DtRtiAmbObserverList>()) {
  myStartupBuffer = std::make_shared<DtPrinterBuf>();
  myStartupBuffer->setMaxEntries(theStartupBufferEntries);
  myBufferPrinter = std::make_unique<DtStartupBufferPrinter>(myStartupBuffer);
  attachStreams(myBufferPrinter.get());
}

DtRtiAmbassadorBaseImplementor::~DtRtiAmbassadorBaseImplementor() {
  clearConnection();
  if (myBufferPrinter) {
    detachStreams(myBufferPrinter.get());
    myBufferPrinter.reset();
    myStartupBuffer.reset();
  }
}

namespace {

// validatedFedMgr's refusals, for a federate manager that is missing or was resigned by the dorazad. Out of line:
// the texts they build would give every tick's check a frame of its own (issue 110).
__attribute__((noinline, cold)) void refuseFedMgr(DtRtiAmbassadorBaseImplementor const& implementor,
                                                  DtFederateMgr const* federateMgr) {
  if (!federateMgr) implementor.throwNotConnected("Federate manager has not been created.");
  // The dorazad's own account of the removal (who and why) follows the text: issue 54 asked that the federate be
  // told what happened, issue 109 that the account name the settings to match.
  std::string const& why = federateMgr->forcedResignation();
  implementor.throwInternalError(why.empty() ? "Federate Resigned by dorazad."
                                             : ("Federate Resigned by dorazad. " + why).c_str());
}

}  // namespace

DtFederateMgr* DtRtiAmbassadorBaseImplementor::validatedFedMgr() const {
  DtFederateMgr* const federateMgr = myFedMgr.get();
  if (!federateMgr || federateMgr->forcedToResign()) refuseFedMgr(*this, federateMgr);
  return federateMgr;
}

DtConnectionMgr* DtRtiAmbassadorBaseImplementor::validatedConnectMgr() const {
  if (!myConnectMgr) throwNotConnected("Connection manager has not been created.");
  return myConnectMgr.get();
}

DtFederateMgr* DtRtiAmbassadorBaseImplementor::checkedFedMgr(char const* serviceName, bool mustBeJoined) const {
  DtFederateMgr* federateMgr = myFedMgr.get();
  bool const ready = mustBeJoined ? isConnected() && federateMgr->isJoined() && federateMgr->fom()
                                  : federateMgr && !federateMgr->forcedToResign();
  if (ready) return federateMgr;
  return mustBeJoined ? validateIsJoined(serviceName) : validatedFedMgr();
}

DtFederateMgr* DtRtiAmbassadorBaseImplementor::validateIsJoined(QORRti::DtString const& serviceName) const {
  if (!isConnected()) throwNotConnected(QORRti::DtString("Connection not established when calling ") + serviceName);
  // A federate the dorazad resigned is simply no longer joined: the joined services say so, as after its own
  // resignation.
  DtFederateMgr* federateMgr = myFedMgr.get();
  // Joined means with the federation's object model: until it is there no service has a class to work on.
  if (!federateMgr->isJoined() || !federateMgr->fom())
    throwNotJoined(QORRti::DtString("Federate not joined when calling ") + serviceName);
  return federateMgr;
}

DtObjectMgr* DtRtiAmbassadorBaseImplementor::objMgr() { return validatedFedMgr()->objMgr(); }

DtInteractionMgr* DtRtiAmbassadorBaseImplementor::interMgr() { return validatedFedMgr()->interMgr(); }

DtFomClassMgr* DtRtiAmbassadorBaseImplementor::fomMgr() { return validatedFedMgr()->fom(); }

bool DtRtiAmbassadorBaseImplementor::tickOnce() { return validatedFedMgr()->tick(); }

bool DtRtiAmbassadorBaseImplementor::enterServiceCall(QORRti::DtString const& serviceName) {
  if (!isConnected()) throwNotConnected(QORRti::DtString("Connection not established when calling ") + serviceName);
  return validatedConnectMgr()->enterServiceCall();
}

void DtRtiAmbassadorBaseImplementor::exitServiceCall(QORRti::DtString const&) {
  validatedConnectMgr()->exitServiceCall();
}

DtRtiAmbObserverList* DtRtiAmbassadorBaseImplementor::observers() {
  return myConnectionObservers ? myConnectionObservers.get() : myConstructionObservers.get();
}

DtRtiAmbObserverList const* DtRtiAmbassadorBaseImplementor::observers() const {
  return myConnectionObservers ? myConnectionObservers.get() : myConstructionObservers.get();
}

// Before a connection exists the observers wait in the construction list, which every service reports to.
void DtRtiAmbassadorBaseImplementor::addObserver(QORRti::DtString const& name, DtRtiAmbassadorObserver* observer) {
  observers()->addObserver(name, observer);
}

DtRtiAmbassadorObserver* DtRtiAmbassadorBaseImplementor::removeObserver(QORRti::DtString const& name) {
  return observers()->removeObserver(name);
}

void DtRtiAmbassadorBaseImplementor::addFedAmbWrapper(QORRti::DtString const& name, DtFedAmbWrapper* wrapper) {
  validatedConnectMgr()->addFedAmbWrapper(name, wrapper);
}

DtFedAmbWrapper* DtRtiAmbassadorBaseImplementor::removeFedAmbWrapper(QORRti::DtString const& name) {
  return validatedConnectMgr()->removeFedAmbWrapper(name);
}

void DtRtiAmbassadorBaseImplementor::printDisabledService(QORRti::DtString const& serviceName) {
  bool const warn = myParams && myParams->enableWarningsForDisabledServices();
  (warn ? QORRti::DtWarn : QORRti::DtInfo) << "Call to disabled RTI service: " << serviceName << "\n";
}

double DtRtiAmbassadorBaseImplementor::elapsedRealTime() const { return myClock.elapsedRealTime(); }

// Mends a silent loss: once the reliable connection is gone for good nothing a service sends arrives, and the call
// would report success; NotConnected from the first call on (issue 72).
void DtRtiAmbassadorBaseImplementor::checkConnectionKept(char const* serviceName) const {
  if (myAsyncConnectMgr && myAsyncConnectMgr->connectionLostForGood())
    throwNotConnected(QORRti::DtString("The connection to the dorazad (or Hubrelay) has been lost; cannot call ") +
                      serviceName);
}

DtFederateMgr* DtRtiAmbassadorBaseImplementor::prologue(char const* serviceName, bool mustBeJoined, bool timed,
                                                        char const* entryText) {
  DtFederateMgr* federateMgr = checkedFedMgr(serviceName, mustBeJoined);
  DtConnectionMgr* manager = validatedConnectMgr();
  checkConnectionKept(serviceName);
  manager->incrementServiceCallCount();
  // The line's values are read only where it prints: nothing else reads them, and two clock reads on every
  // service call are sender time on the update path issue 110 measures.
  if (!QORRti::DtVerbose.okToPrint()) return federateMgr;
  unsigned long const count = manager->serviceCallCount();
  if (timed) {
    unsigned long const ticks = federateMgr->tickCount();
    double const elapsed = elapsedRealTime();
    double const now = absRealTime();
    if (entryText)
      QORRti::DtVerbose("RTI=>%s(%lu - %lu , %lf - %lf): %s\n", serviceName, count, ticks, elapsed, now, entryText);
    else
      QORRti::DtVerbose("RTI=>%s(%lu - %lu , %lf - %lf):\n", serviceName, count, ticks, elapsed, now);
  } else {
    QORRti::DtVerbose << "RTI=>" << serviceName << "(" << count << "):\n";
  }
  return federateMgr;
}

void DtRtiAmbassadorBaseImplementor::shutdown() {
  if (!myConnectMgr || myConnectMgr->isShuttingDown()) return;
  myConnectMgr->shutdown();
  // Bounded, so that a manager whose threads never started cannot hang the federate's tear-down.
  if (auto* async = dynamic_cast<DtAsyncConnectionMgr*>(myConnectMgr.get())) {
    // Its threads say when they have stopped (the send thread once all queued before has gone out).
    if (!async->waitForShutdown(30)) QORRti::DtWarn << "Connection manager did not shut down within 30 seconds\n";
    return;
  }
  double const period = myParams && myParams->IOPeriod() > 0 ? myParams->IOPeriod() : 0.01;
  for (double waited = 0; !myConnectMgr->isShuttingDown(); waited += period) {
    if (waited > 30) {
      QORRti::DtWarn << "Connection manager did not shut down within 30 seconds\n";
      break;
    }
    QORRti::DtSleep(period);
    myConnectMgr->yield();
  }
}

void DtRtiAmbassadorBaseImplementor::clearManagers() {
  myConnectionObservers.reset();
  if (myFedMgr && myConnectMgr) {
    // Taken from the connection manager before its destruction begins, and destroyed with the receive thread
    // kept out: the I/O threads must never call a manager half destroyed.
    bool const locked = myConnectMgr->lockServiceCall();
    myConnectMgr->setFederateMgr(nullptr);
    myFedMgr.reset();
    if (locked) myConnectMgr->unlockServiceCall();
  }
  myFedMgr.reset();
  myAsyncConnectMgr = nullptr;
  myConnectMgr.reset();
  myParams.reset();
}

void DtRtiAmbassadorBaseImplementor::release(DtRtiAmbassadorBaseImplementor* implementor) {
  if (!implementor) return;
  bool inEvoke = false, onLrcThread = false;
  {
    std::lock_guard<std::mutex> const holding(implementor->myReleaseMutex);
    inEvoke = implementor->myEvokeHolds > 0;
    DtConnectionMgr* const manager = implementor->myConnectMgr.get();
    // Outside an evoke only a callback on the LRC's own thread holds the service-call lock here.
    onLrcThread = !inEvoke && manager && manager->serviceCallLocked();
    if (inEvoke || onLrcThread) {
      implementor->myReleased = true;
      // The federate ambassador may go with its RTI ambassador: nothing more reaches it.
      if (manager) manager->setFederateAmbassador(nullptr);
    }
  }
  if (inEvoke) return;
  if (onLrcThread) {
    // Its tear-down waits for this thread, which finishes the callback first.
    std::thread([implementor] { delete implementor; }).detach();
    return;
  }
  delete implementor;
}

bool DtRtiAmbassadorBaseImplementor::released() const {
  std::lock_guard<std::mutex> const holding(myReleaseMutex);
  return myReleased;
}

DtEvokeHold::DtEvokeHold(DtRtiAmbassadorBaseImplementor& implementor) : myImplementor(implementor) {
  std::lock_guard<std::mutex> const holding(myImplementor.myReleaseMutex);
  ++myImplementor.myEvokeHolds;
}

DtEvokeHold::~DtEvokeHold() {
  bool last = false;
  {
    std::lock_guard<std::mutex> const holding(myImplementor.myReleaseMutex);
    last = --myImplementor.myEvokeHolds == 0 && myImplementor.myReleased;
  }
  if (last) delete &myImplementor;
}

void DtRtiAmbassadorBaseImplementor::clearConnection() {
  shutdown();
  clearManagers();
  if (myLogPrinter) {
    detachStreams(myLogPrinter.get());
    myLogPrinter.reset();
  }
  if (myAssistantPrinter) {
    QORRti::DtFatal.detachPrinter(myAssistantPrinter.get());
    QORRti::DtWarn.detachPrinter(myAssistantPrinter.get());
    myAssistantPrinter.reset();
  }
  if (myClient) {
    myClient->sendClose();
    myClient.reset();
  }
  if (myBufferPrinter) {
    // Collect afresh until the next connection is set up; detached first so it is never attached twice and
    // no stream writes to the buffer while it is emptied.
    detachStreams(myBufferPrinter.get());
    myStartupBuffer->clearBuffer();
    attachStreams(myBufferPrinter.get());
  }
}

void DtRtiAmbassadorBaseImplementor::attachStreams(QORRti::DtPrinter* printer) {
  if (!printer) return;
  for (QORRti::DtOutputStream* stream : theStreams) stream->attachPrinter(printer);
}

void DtRtiAmbassadorBaseImplementor::detachStreams(QORRti::DtPrinter* printer) {
  if (!printer) return;
  for (QORRti::DtOutputStream* stream : theStreams) stream->detachPrinter(printer);
}

void DtRtiAmbassadorBaseImplementor::detachAllStreams() {
  for (QORRti::DtOutputStream* stream : theStreams) stream->detachAllPrinters();
}

void DtRtiAmbassadorBaseImplementor::replayStartupBuffer() {
  // The console printed these lines when they were written; the log file and later printers have not.
  QORRti::DtOutputStream* const order[] = {&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtFatal,
                                           &QORRti::DtDebug};
  bool hadConsole[5] = {};
  for (int i = 0; i < 5; ++i) {
    order[i]->flush();
    hadConsole[i] = order[i]->detachPrinter(&QORRti::DtStandardOutConsole);
  }
  if (myBufferPrinter) detachStreams(myBufferPrinter.get());
  if (myStartupBuffer) {
    myStartupBuffer->writeBufferToOutputStreams();
    myStartupBuffer->clearBuffer();
  }
  for (int i = 0; i < 5; ++i)
    if (hadConsole[i]) order[i]->attachPrinter(&QORRti::DtStandardOutConsole);
}

void DtRtiAmbassadorBaseImplementor::enableLogging() {
  if (myLogPrinter) return;
  QORRti::DtFilename const directory = QORRti::DtGetTempDirectory();
  if (!directory.exists()) QORRti::DtMakeDirectory(directory);
  // Without the directory no file can be made there: the assistant is not told of a log that does not exist.
  if (!directory.exists()) {
    QORRti::DtWarn << "RTI: no temporary directory for the log file; logging stays off.\n";
    return;
  }
  std::string base = directory.c_str();
  if (!base.empty() && base.back() != '/') base += '/';
  std::string const stem = base + "qorRti" + std::to_string(::getpid());
  std::string name = stem + ".txt";
  // The assistant asks for it: the file is made here, new and owner-only, never through a name another user
  // placed in the shared directory (a link included); a name taken gets a random number, a bounded number of
  // times.
  int made = -1;
  for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
    if (attempt > 0) name = stem + std::to_string(std::rand()) + ".txt";
    made = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0 && errno != EEXIST) break;
  }
  if (made < 0) {
    QORRti::DtWarn << "RTI: no log file could be made in " << base.c_str() << "; logging stays off.\n";
    return;
  }
  ::close(made);
  myLogPrinter = std::make_shared<QORRti::DtFilePrinter>(name.c_str());
  attachStreams(myLogPrinter.get());
  if (myClient) {
    myClient->updateLrcLogFile(QORRti::DtFilename(name.c_str()));
    myClient->sendClientInfo();
  }
}

// RTI_logFileName names the federate's log file, in RTI_logFileDirectory, made unique unless RTI_reuseLogFile;
// it receives what the five notify streams write while the federate is connected.
void DtRtiAmbassadorBaseImplementor::openLogFile() {
  if (myParams->logFileName().isEmpty()) return;
  QORRti::DtFilename path;
  DtMakeLogFilePath(myParams->logFileDirectory(), myParams->logFileName(), myParams->reuseLogFile() == 0, path);
  myLogPrinter = std::make_shared<QORRti::DtFilePrinter>(path.c_str());
  if (myClient) myClient->updateLrcLogFile(path);
  attachStreams(myLogPrinter.get());
}

// RTI_detachNotifyLevelFromStdOut: the streams of that level and above lose every printer they have, the
// console included; only printers attached afterwards (the log file) receive them.
void DtRtiAmbassadorBaseImplementor::detachStreamsFromLevel(int level) {
  if (level < 0) return;
  QORRti::DtOutputStream* const byLevel[] = {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose,
                                             &QORRti::DtDebug};
  for (int i = level; i < 5; ++i) byLevel[i]->detachAllPrinters();
}

void DtRtiAmbassadorBaseImplementor::performParameterOverrides(DtRIDParameters& params,
                                                               DtProcessingModelOverride processingModelOverride) {
  using Model = DtRIDParameters::DtAsynchronousIOModeEnum;
  if (processingModelOverride == DtImmediateCallbacks && params.processingModel() != 3)
    params.setProcessingModel(static_cast<Model>(3));
  if (processingModelOverride == DtEvokedCallbacks && params.processingModel() == 3)
    params.setProcessingModel(static_cast<Model>(1));
  if (!params.configureConnectionWithRid() && myClient && myClient->isDisabled()) {
    QORRti::DtInfo << "The Steward is not enabled. Setting RTI_configureConnectionWithRid to 1.";
    params.setConfigureConnectionWithRid(true);
  }
}

// Finds the forwarder by multicast when the settings ask for it and it would carry the federate's traffic;
// the address found becomes RTI_tcpForwarderAddr.
bool DtRtiAmbassadorBaseImplementor::performMulticastDiscovery() {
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

// ---- the connection steps ----------------------------------------------------------------------------------

std::shared_ptr<DtStewardLrcClient> DtRtiAmbassadorBaseImplementor::makeAssistantClient(int clientPort) {
  return std::make_shared<DtStewardLrcClient>(clientPort);
}

void DtRtiAmbassadorBaseImplementor::setupConnection(std::vector<QORRti::DtString> const& arguments,
                                                     DtProcessingModelOverride processingModelOverride) {
  try {
    int serverPort = 0, clientPort = 0;
    determineClientAndServerPorts(serverPort, clientPort);
    myClient = makeAssistantClient(clientPort);
    myAssistantPrinter = std::make_unique<DtAssistantPrinter>(myClient);
    myParams = std::make_unique<DtRIDParameters>(4, &arguments, false);
    performParameterOverrides(*myParams, processingModelOverride);
    QORRti::DtStoreNotifyLevel(myParams->notifyLevel());
    myConnectionObservers = std::make_unique<DtRtiAmbObserverList>();
    myClient->updateNetStats(myParams->lrcNetworkStatisticsMonitoringEnabled());
    if (!myParams->configureConnectionWithRid() && !myClient->isConnected())
      throwInternalError("Connection could not be established with the Steward.");
    // A federate given no RID file takes its connection from the operator's assistant.
    if (!myParams->isCreationFileOverriden() && !myParams->configureConnectionWithRid() && myClient->isConnected())
      askAssistantForConnection(arguments, processingModelOverride);
    myParams->sanityCheckReliableConnRIDParameters();
#if defined(QOR_LRC_1516)
    // The 1516-2000 engine reads no FOM in the backwards-compatible way.
    if (myParams->enableFomBackwardsCompatibility()) {
      QORRti::DtInfo << "Setting RTI_enableFomBackwardsCompatibility to zero.\n"
                     << "It is not implemented in 1516.\n";
      myParams->setEnableFomBackwardsCompatibility(false);
    }
#endif
    if (!arguments.empty())
      QORRti::DtVerbose("\nApplied rid settings\n%s\n\n", myParams->getCreationLispExprs().c_str());
    detachStreamsFromLevel(myParams->detachNotifyLevelFromStdOut());
    // After the detach: the assistant hears of failures and warnings whatever the console prints.
    QORRti::DtFatal.attachPrinter(myAssistantPrinter.get());
    QORRti::DtWarn.attachPrinter(myAssistantPrinter.get());
    myParams->makeLogDirectory();
#if !defined(QOR_LRC_13)
    // The HLA 1.3 federate installs no crash printer.
    if (myParams->lrcMinidumperLevel() == 1 || myParams->lrcMinidumperLevel() == 2) installCrashPrinter();
#endif
    openLogFile();
    replayStartupBuffer();
    QORRti::DtVerbose("Config File: %s Loaded\n", myParams->getFullPathToRidFile().c_str());
    myClient->sendClientInfo();
    if (myParams->useSharedMem() != 0) {
      DtConnectionMgr::setInternalCreatorFunction(&DtSmConnectionMgr::create);
    } else if (myParams->processingModel() != 0) {
      DtConnectionMgr::setInternalCreatorFunction(&DtAsyncConnectionMgr::create);
    }
    // Otherwise the internal creator stays as an earlier connection of this process left it.
  } catch (...) {
    clearConnection();
    throw;
  }
}

void DtRtiAmbassadorBaseImplementor::askAssistantForConnection(std::vector<QORRti::DtString> const& arguments,
                                                               DtProcessingModelOverride processingModelOverride) {
  QORRti::DtString connectionName, ridConfiguration;
  bool preconfigured = false, useDorazad = false, fullCompliance = false;
  QORRti::DtInetAddr tcpAddress, tcpInterface, udpAddress, udpInterface;
  int tcpPort = 0, udpPort = 0, forwarderPort = 0;
  if (!myClient->sendLRCConnQueryMsg(false, connectionName, preconfigured, ridConfiguration, tcpAddress, tcpPort,
                                     tcpInterface, udpAddress, udpPort, udpInterface, forwarderPort, useDorazad,
                                     fullCompliance)) {
    QORRti::DtFatal << "No connection configuration was specified.\n";
    throwInternalError("No connection configuration was specified.");
  }
  if (ridConfiguration.length() > 0) {
    if (preconfigured) {
      if (DtRIDParameters const* set = DtRIDParameters::preconfiguredRid(ridConfiguration)) {
        myParams.reset();
        myParams = std::make_unique<DtRIDParameters>(*set);
      } else {
        QORRti::DtFatal << "Unable to load specified pre-configured connection: " << ridConfiguration << "\n";
      }
    } else {
      myParams.reset();
      myParams = std::make_unique<DtRIDParameters>(QORRti::DtFilename(ridConfiguration.c_str()));
    }
    performParameterOverrides(*myParams, processingModelOverride);
  }
  myParams->saveOriginalCompliantSettings();
  myParams->setUseDorAzad(useDorazad ? 1 : 0);
  myParams->setTcpForwarderAddr(tcpAddress.toDtString(false));
  myParams->setTcpPort(tcpPort);
  myParams->setTcpNetworkInterfaceAddr(tcpInterface.toDtString(false));
  myParams->setDestAddrString(udpAddress.toDtString(false));
  myParams->setUdpPort(udpPort);
  myParams->setUdpNetworkInterfaceAddr(udpInterface.toDtString(false));
  myParams->setForceFullCompliance(fullCompliance ? 1 : 0);
  myParams->setDistributedForwarderPort(forwarderPort);
  if (fullCompliance) myParams->forceParametersToCompliance();
  if (!arguments.empty()) {
    // Once more, over the answer: the federate's own settings win. Parameters kept from before the question
    // applied them already; they are applied afresh, not appended a second time.
    myParams->clearCreationExpressions();
    myParams->extractRidExpressions(arguments);
    myParams->applyAmbassadorCreationArguments();
#if defined(QOR_LRC_1516)
    // Arguments that ask for full compliance the assistant did not: compliance is forced, and the arguments are
    // applied once more so that they still win over the forced values.
    if (!fullCompliance && myParams->forceFullCompliance() != 0) {
      myParams->forceParametersToCompliance();
      myParams->clearCreationExpressions();
      myParams->extractRidExpressions(arguments);
      myParams->applyAmbassadorCreationArguments();
    }
#endif
  }
  myClient->updateConnInfo(myParams->tcpForwarderAddr(), myParams->tcpPort(), myParams->tcpNetworkInterfaceAddr(),
                           myParams->destAddr(), myParams->udpPort(), myParams->udpNetworkInterfaceAddr(),
                           myParams->distributedForwarderPort(), myParams->useDorAzad() != 0,
                           myParams->forceFullCompliance() != 0);
}

// RTI_lrcMinidumperLevel 1 or 2: a segmentation fault prints the call stack before the process ends.
void DtRtiAmbassadorBaseImplementor::installCrashPrinter() {
  struct sigaction action {};
  action.sa_sigaction = &QORRti::DtQORRtiMiniDumper::printCallStack;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGSEGV, &action, nullptr);
}

bool DtRtiAmbassadorBaseImplementor::completeConnection(QORRti::DtString& failure) {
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
    // network manager and would leave the federate off the host's queue, which issues 62 and 100 measure
    // 1516-2010 federates on.
    if (myParams->useSharedMem() != 0) {
      try {
        myConnectMgr.reset(DtSmConnectionMgr::createClient(myParams.get(), true, myClient));
      } catch (QORRti::DtException const& e) {
#if defined(QOR_LRC_1516E)
        throw QORApi::ConnectionFailed(QORRti::DtToWString(QORRti::DtUserMessage(e)));
#else
        throwInternalError(QORRti::DtUserMessage(e));
#endif
      }
    } else {
      myConnectMgr.reset(DtConnectionMgr::create(myParams.get(), true, myClient));
    }
    myAsyncConnectMgr = dynamic_cast<DtAsyncConnectionMgr*>(myConnectMgr.get());
    if (myParams->dumpRid() != 0 || QORRti::DtNotifyLevel > 2) myParams->printParameters();
    if (!myConnectMgr) {
      // Issue 71 asked that the exception carry what the console says: the reason the operator was shown, where
      // the manager gave one, follows the text.
      QORRti::DtString reason("Failed to create connection manager.");
      if (!DtConnectionMgrLastFailure().isEmpty()) {
        reason += "\n";
        reason += DtConnectionMgrLastFailure();
      }
#if defined(QOR_LRC_1516E)
      throw QORApi::ConnectionFailed(QORRti::DtToWString(reason));
#else
      throwInternalError(reason);
#endif
    }
    myConnectMgr->enterServiceCall();
    locked = true;
    DtFederateMgr::setInternalCreatorFunction(myParams->useDorAzad() ? &DtDorAzadFederateMgr::create
                                                                     : &DtSimpleFederateMgr::create);
    myFedMgr.reset(DtFederateMgr::create(myParams.get(), this, myConnectMgr.get(), myClient));
    if (!myFedMgr) throwInternalError("Failed to create Federate Manager.");
    myConnectMgr->setFederateMgr(myFedMgr.get());
    federateMgrReady();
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

unsigned long DtRtiAmbassadorBaseImplementor::incrementServiceCallCount() {
  DtConnectionMgr* manager = validatedConnectMgr();
  manager->incrementServiceCallCount();
  return manager->serviceCallCount();
}

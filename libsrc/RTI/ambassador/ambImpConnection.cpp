// The connection steps both 1516 implementors share: the settings, the assistant client, the streams and log
// file, and the connection and federate managers. A 1516-2010 federate takes them at connect, a 1516-2000 one
// while its ambassador is built (and again at the next service when that attempt could not complete).
#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include "lrcGeneration.h"

#include <csignal>
#include <memory>

#include "DtToWString.h"
#include "ambImpShared.h"
#include "ambObsList.h"
#include "asyConMgr.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "fedMgr.h"
#include "simpleFedMgr.h"
#include "smConMgr.h"

using QORRti::DtString;
using QORRti::DtToWString;

namespace {

DtRtiAmbassadorImplementor::ClientCreator theClientCreator = nullptr;

}  // namespace

void DtRtiAmbassadorImplementor::setAssistantClientCreator(ClientCreator creator) { theClientCreator = creator; }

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
    if (myParams->lrcMinidumperLevel() == 1 || myParams->lrcMinidumperLevel() == 2) installCrashPrinter();
    openLogFile();
    replayStartupBuffer();
    QORRti::DtVerbose("Config File: %s Loaded\n", myParams->ridName().c_str());
    myClient->sendClientInfo();
    if (myParams->useSharedMem() != 0) {
      DtConnectionMgr::setInternalCreatorFunction(&DtSmConnectionMgr::create);
    } else if (myParams->processingModel() != 0) {
      DtConnectionMgr::setInternalCreatorFunction(&DtAsyncConnectionMgr::create);
    } else {
      // The 1516-2000 build leaves the creator in place.
#if !defined(QOR_LRC_1516)
      DtConnectionMgr::setInternalCreatorFunction(nullptr);
#endif
    }
  } catch (...) {
    clearConnection();
    throw;
  }
}

// RTI_lrcMinidumperLevel 1 or 2: a segmentation fault prints the call stack before the process ends.
void DtRtiAmbassadorImplementor::installCrashPrinter() {
  struct sigaction action {};
  action.sa_sigaction = &QORRti::DtQORRtiMiniDumper::printCallStack;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGSEGV, &action, nullptr);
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
    // A federate whose settings ask for shared memory gets it: the ambassador's own statistics manager is a
    // network manager and would leave the federate off the host's queue.
    if (myParams->useSharedMem() != 0) {
      try {
        myConnectMgr.reset(DtSmConnectionMgr::createClient(myParams.get(), true, myClient));
      } catch (QORRti::DtException const& e) {
#if defined(QOR_LRC_1516)
        throwInternalError(e.what());
#else
        throw QORApi::ConnectionFailed(DtToWString(e.what()));
#endif
      }
    } else {
      myConnectMgr.reset(DtConnectionMgr::create(myParams.get(), true, myClient));
    }
    if (myParams->dumpRid() != 0 || QORRti::DtNotifyLevel > 2) myParams->printParameters();
#if defined(QOR_LRC_1516)
    if (!myConnectMgr) throwInternalError("Failed to create connection manager.");
#else
    if (!myConnectMgr) throw QORApi::ConnectionFailed(L"Failed to create connection manager.");
#endif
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


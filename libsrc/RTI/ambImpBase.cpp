#include "ambImpBase.h"

#include <QOR/assistant/stewardClient.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <sys/time.h>

#include "ambObsList.h"
#include "connectMgr.h"
#include "fedMgr.h"

DtRtiAmbassadorBaseImplementor::DtRtiAmbassadorBaseImplementor()
    : myConstructionObservers(std::make_unique<DtRtiAmbObserverList>()), myStart(std::chrono::steady_clock::now()) {}

DtRtiAmbassadorBaseImplementor::~DtRtiAmbassadorBaseImplementor() { clearConnection(); }

DtFederateMgr* DtRtiAmbassadorBaseImplementor::validatedFedMgr() const {
  if (!myFedMgr) throwNotConnected("Federate manager has not been created.");
  if (myFedMgr->forcedToResign()) throwInternalError("Federate Resigned by dorazad.");
  return myFedMgr.get();
}

DtConnectionMgr* DtRtiAmbassadorBaseImplementor::validatedConnectMgr() const {
  if (!myConnectMgr) throwNotConnected("Connection manager has not been created.");
  return myConnectMgr.get();
}

DtFederateMgr* DtRtiAmbassadorBaseImplementor::validateIsJoined(QORRti::DtString const& serviceName) const {
  if (!isConnected()) throwNotConnected(QORRti::DtString("Connection not established when calling ") + serviceName);
  DtFederateMgr* federateMgr = validatedFedMgr();
  if (!federateMgr->isJoined()) throwNotJoined(QORRti::DtString("Federate not joined when calling ") + serviceName);
  return federateMgr;
}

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

double DtRtiAmbassadorBaseImplementor::elapsedRealTime() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - myStart).count();
}

double DtRtiAmbassadorBaseImplementor::absRealTime() {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  return double(now.tv_sec) + double(now.tv_usec) * 1e-6;
}

DtFederateMgr* DtRtiAmbassadorBaseImplementor::prologue(char const* serviceName, bool mustBeJoined, bool timed,
                                                        char const* entryText) {
  QORRti::DtString const name(serviceName);
  DtFederateMgr* federateMgr = mustBeJoined ? validateIsJoined(name) : validatedFedMgr();
  DtConnectionMgr* manager = validatedConnectMgr();
  manager->incrementServiceCallCount();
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
  double const period = myParams && myParams->IOPeriod() > 0 ? myParams->IOPeriod() : 0.01;
  // Bounded, so that a manager whose threads never started cannot hang the federate's tear-down.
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
  myConnectMgr.reset();
  myParams.reset();
}

void DtRtiAmbassadorBaseImplementor::clearConnection() {
  shutdown();
  clearManagers();
  if (myClient) {
    myClient->sendClose();
    myClient.reset();
  }
  if (myLogPrinter) {
    attachLogPrinter(false);
    myLogPrinter.reset();
  }
}

void DtRtiAmbassadorBaseImplementor::attachLogPrinter(bool attach) {
  for (QORRti::DtOutputStream* stream :
       {&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtFatal, &QORRti::DtDebug}) {
    if (attach)
      stream->attachPrinter(myLogPrinter.get());
    else
      stream->detachPrinter(myLogPrinter.get());
  }
}

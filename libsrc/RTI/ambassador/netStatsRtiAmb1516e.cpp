/*
 * Times RTI services around the base implementor's own, records the elapsed time under the
 * service's code and, for the services generated from the list, hands the arguments to Notify for
 * the monitor. connect attaches the monitor and callback wrapper that recording relies on;
 * clearManagers detaches them before the base drops its managers. An exception from the base
 * leaves a service before the recording step. The services written out by hand follow the same
 * time, forward and record steps.
 */
#include "netStatsRtiAmb1516e.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/LogicalTimeFactory.h>

#include "netStatsFedAmb1516e.h"
#include "netStatsRtiAmbNotify.h"

// The arguments pass through untouched: an enumeration value outside its range (a federate's error) is the base's
// to refuse, so the pass-through itself is not checked for it.
#define DT_NS_PASS_THROUGH __attribute__((no_sanitize("enum")))

namespace {

// The key under which the callback wrapper is added to the connection manager's chain and later
// removed, so both sides must use the same text.
char const* const theWrapperName = "LRCNetStats";

}  // namespace

// Nothing is hooked in yet: without a monitor, services run unrecorded until connect. The creation
// time is taken here and handed to the callback wrapper when it is made.
DtNetStatsRtiAmbImpl::DtNetStatsRtiAmbImpl(rti1516e::RTIambassador* ambassador)
    : DtRtiAmbassadorImplementor(ambassador), myWrapperName(theWrapperName), myCreationTime(absRealTime()) {}

DtNetStatsRtiAmbImpl::~DtNetStatsRtiAmbImpl() {
  // The base's tear-down clears the connection with its own clearManagers only: the wrapper and the monitor,
  // which point into the managers, go first.
  if (isConnected()) shutdown();
  // Covers the case where no connection was left to shut down. After a shutdown that already
  // cleared the managers it finds null pointers, and its deletes do nothing.
  unhook();
}

// Hands the caller a new, still unconnected implementor, which the caller then owns.
DtRtiAmbassadorImplementor* DtNetStatsRtiAmbImpl::create(rti1516e::RTIambassador* ambassador) {
  return new DtNetStatsRtiAmbImpl(ambassador);
}

DtNetStatsTimer DtNetStatsRtiAmbImpl::startTimer() const { return DtNetStatsTimer::startedIf(netStatsEnabled()); }

void DtNetStatsRtiAmbImpl::endTimerAndRecord(DtRtiAmbAPIType code, DtNetStatsTimer const& timer) const {
  // The state is asked again because it can change during the service: one that clears the
  // connection deletes the monitor, and a monitor attached midway meets a timer that was never
  // started. Both cases record nothing.
  if (netStatsEnabled() && timer.started()) myMonitor->recordApiStats(code, timer.elapsedRealTime());
}

void DtNetStatsRtiAmbImpl::unhook() {
  DtConnectionMgr* cm = myFedMgr ? myFedMgr->connectMgr() : nullptr;
  // Under the service-call lock: the receive thread of models 2 and 3 reports to both while it holds it.
  bool const locked = cm && cm->lockServiceCall();
  // Must precede the delete, or the chain would still hold a pointer to a destroyed wrapper.
  if (cm) cm->removeFedAmbWrapper(myWrapperName);
  delete myWrapper;
  myWrapper = nullptr;
  delete myMonitor;
  myMonitor = nullptr;
  if (locked) cm->unlockServiceCall();
}

void DtNetStatsRtiAmbImpl::clearManagers() {
  // Has to run before the base's clearing, because unhook reaches the connection manager and its
  // lock through the federate manager.
  unhook();
  DtRtiAmbassadorImplementor::clearManagers();
}

DT_NS_PASS_THROUGH void DtNetStatsRtiAmbImpl::connect(rti1516e::FederateAmbassador& federateAmbassador,
                                                      rti1516e::CallbackModel callbackModel,
                                                      std::wstring const& localSettingsDesignator) {
  DtNetStatsTimer const timer = startTimer();
  DtRtiAmbassadorImplementor::connect(federateAmbassador, callbackModel, localSettingsDesignator);
  QORRti::DtString const label("DtNetStatsRtiAmbImpl::connect");
  // The base connect has returned, so a receive thread may already be running the callback chain;
  // the wrapper and monitor are hooked in within a service call.
  enterServiceCall(label);
  try {
    endTimerAndRecord(DtRtiAmb1516e_connect, timer);
    // attachMonitor uses the federate and connection managers without checking for null, so it
    // runs only on an established connection.
    if (isConnected()) attachMonitor();
  } catch (...) {
    // Leaves the service call before rethrowing, so a failed attach does not keep it entered.
    exitServiceCall(label);
    throw;
  }
  exitServiceCall(label);
}

void DtNetStatsRtiAmbImpl::disconnect() {
  DtNetStatsTimer const timer = startTimer();
  DtRtiAmbassadorImplementor::disconnect();
  endTimerAndRecord(DtRtiAmb1516e_disconnect, timer);
}

bool DtNetStatsRtiAmbImpl::evokeCallback(double minimumSeconds, bool lockHeld) {
  DtNetStatsTimer const timer = startTimer();
  // The measured time includes callbacks delivered inside the evoke and the services they call.
  // Those services are also recorded under their own codes, so times summed over codes overlap.
  bool const result = DtRtiAmbassadorImplementor::evokeCallback(minimumSeconds, lockHeld);
  endTimerAndRecord(DtRtiAmb1516e_evokeCallback, timer);
  return result;
}

bool DtNetStatsRtiAmbImpl::evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) {
  DtNetStatsTimer const timer = startTimer();
  bool const result = DtRtiAmbassadorImplementor::evokeMultipleCallbacks(minimumSeconds, maximumSeconds, lockHeld);
  endTimerAndRecord(DtRtiAmb1516e_evokeMultipleCallbacks, timer);
  return result;
}

void DtNetStatsRtiAmbImpl::enableCallbacks() {
  DtNetStatsTimer const timer = startTimer();
  DtRtiAmbassadorImplementor::enableCallbacks();
  endTimerAndRecord(DtRtiAmb1516e_enableCallbacks, timer);
}

void DtNetStatsRtiAmbImpl::disableCallbacks() {
  DtNetStatsTimer const timer = startTimer();
  DtRtiAmbassadorImplementor::disableCallbacks();
  endTimerAndRecord(DtRtiAmb1516e_disableCallbacks, timer);
}

std::unique_ptr<rti1516e::LogicalTimeFactory> DtNetStatsRtiAmbImpl::getTimeFactory() const {
  DtNetStatsTimer const timer = startTimer();
  std::unique_ptr<rti1516e::LogicalTimeFactory> result = DtRtiAmbassadorImplementor::getTimeFactory();
  endTimerAndRecord(DtRtiAmb1516e_getTimeFactory, timer);
  return result;
}

// Each service: time the implementor's own, record it, then tell the monitor. The join form without a federate
// name passes to the form with one, which is timed: each join is recorded once.
#define DT_NS_CALL_VOID(result, name, args, code) \
  DtNetStatsTimer const timer = startTimer();     \
  DtRtiAmbassadorImplementor::name args;          \
  endTimerAndRecord(code, timer);                 \
  if (netStatsEnabled()) Notify{*this, code, nullptr} args;
// Overloads share one code, so the argument count tells the two joins apart: three arguments
// return early, untimed and without a Notify, and the form with a federate name does both.
// registeredOf may point at the local r, which outlives the Notify call.
#define DT_NS_CALL_RET(result, name, args, code)                                            \
  if (code == DtRtiAmb1516e_joinFederationExecution && DtNetStatsCalls::argCount args == 3) \
    return DtRtiAmbassadorImplementor::name args;                                           \
  DtNetStatsTimer const timer = startTimer();                                               \
  DT_NS_UNPAREN result r = DtRtiAmbassadorImplementor::name args;                           \
  endTimerAndRecord(code, timer);                                                           \
  if (netStatsEnabled()) Notify{*this, code, DtNetStatsCalls::registeredOf(r)} args;        \
  return r;
// The probe drops hand-written services: retract turns into "~, 1", whose second element 1 selects
// DT_NS_WHEN_1 and yields nothing, while an unprobed name gets the default 0 and is kept. The kind
// then selects the void or the returning body.
#define DT_NS_DEFINE_SERVICE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_NS_UNLESS_HANDWRITTEN(name)(                                             \
      DT_NS_PASS_THROUGH DT_NS_UNPAREN result DtNetStatsRtiAmbImpl::name params constness{                      \
          DT_NS_CALL_##kind(result, name, args, DtRtiAmb1516e_##name)}))
DT_RTIAMB_SERVICES_1516E(DT_NS_DEFINE_SERVICE)
#undef DT_NS_DEFINE_SERVICE
#undef DT_NS_CALL_RET

void DtNetStatsRtiAmbImpl::retract(rti1516e::MessageRetractionHandle const& handle) {
  // Reuses the generated body, so the macro can only be undefined after this point.
  DT_NS_CALL_VOID((void), retract, (handle), DtRtiAmb1516e_retract)
}
#undef DT_NS_CALL_VOID
#undef DT_NS_SERVICE_CODE

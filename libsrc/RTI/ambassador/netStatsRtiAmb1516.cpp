#include "netStatsRtiAmb1516.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/rtisupport/RIDparams.h>

#include "connectMgr.h"
#include "netStatsFedAmb1516.h"
#include "netStatsRtiAmbNotify.h"

// The arguments pass through untouched: an enumeration value outside its range (a federate's error) is the base's
// to refuse, so the pass-through itself is not checked for it.
#define DT_NS_PASS_THROUGH __attribute__((no_sanitize("enum")))

namespace {

char const* const theWrapperName = "LRCNetStats";

}  // namespace

DtNetStatsRtiAmbImpl::DtNetStatsRtiAmbImpl(rti1516::RTIambassador* ambassador,
                                           std::vector<std::wstring> const& arguments)
    : DtRtiAmbassadorImplementor(ambassador, arguments), myWrapperName(theWrapperName), myCreationTime(absRealTime()) {
  if (!isConnected()) return;
  DtConnectionMgr* cm = nakedFedMgr()->connectMgr();
  // Under the service-call lock: in models 2 and 3 the receive thread may already run the chain.
  bool const locked = cm && cm->lockServiceCall();
  try {
    attachMonitor();
  } catch (...) {
    if (locked) cm->unlockServiceCall();
    unhook();
    throw;
  }
  if (locked) cm->unlockServiceCall();
}

DtNetStatsRtiAmbImpl::~DtNetStatsRtiAmbImpl() {
  // The base's tear-down clears the connection with its own clearManagers only: the wrapper and the monitor,
  // which point into the managers, go first.
  if (isConnected()) shutdown();
  unhook();
}

DtRtiAmbassadorImplementor* DtNetStatsRtiAmbImpl::create(rti1516::RTIambassador* ambassador,
                                                         std::vector<std::wstring> const& arguments) {
  return new DtNetStatsRtiAmbImpl(ambassador, arguments);
}

DtNetStatsTimer DtNetStatsRtiAmbImpl::startTimer() const { return DtNetStatsTimer::startedIf(netStatsEnabled()); }

void DtNetStatsRtiAmbImpl::endTimerAndRecord(DtRtiAmbAPIType code, DtNetStatsTimer const& timer) const {
  if (netStatsEnabled() && timer.started()) myMonitor->recordApiStats(code, timer.elapsedRealTime());
}

void DtNetStatsRtiAmbImpl::unhook() {
  DtManagerHost* fm = nakedFedMgr();
  DtConnectionMgr* cm = fm ? fm->connectMgr() : nullptr;
  bool const locked = cm && cm->lockServiceCall();
  if (cm && myWrapper) cm->removeFedAmbWrapper(myWrapperName);
  delete myWrapper;
  myWrapper = nullptr;
  delete myMonitor;
  myMonitor = nullptr;
  if (locked) cm->unlockServiceCall();
}

void DtNetStatsRtiAmbImpl::clearManagers() {
  unhook();
  DtRtiAmbassadorImplementor::clearManagers();
}

bool DtNetStatsRtiAmbImpl::evokeCallback(double minimumSeconds, bool lockHeld) {
  DtNetStatsTimer const timer = startTimer();
  bool const result = DtRtiAmbassadorImplementor::evokeCallback(minimumSeconds, lockHeld);
  endTimerAndRecord(DtRtiAmb1516_evokeCallback, timer);
  return result;
}

bool DtNetStatsRtiAmbImpl::evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) {
  DtNetStatsTimer const timer = startTimer();
  bool const result = DtRtiAmbassadorImplementor::evokeMultipleCallbacks(minimumSeconds, maximumSeconds, lockHeld);
  endTimerAndRecord(DtRtiAmb1516_evokeMultipleCallbacks, timer);
  return result;
}

// Each service: time the implementor's own, record it, then tell the monitor.
#define DT_NS_CALL_VOID(result, name, args, code) \
  DtNetStatsTimer const timer = startTimer();     \
  DtRtiAmbassadorImplementor::name args;          \
  endTimerAndRecord(code, timer);                 \
  if (netStatsEnabled()) Notify{*this, code, nullptr} args;
#define DT_NS_CALL_RET(result, name, args, code)                                     \
  DtNetStatsTimer const timer = startTimer();                                        \
  DT_NS_UNPAREN result r = DtRtiAmbassadorImplementor::name args;                    \
  endTimerAndRecord(code, timer);                                                    \
  if (netStatsEnabled()) Notify{*this, code, DtNetStatsCalls::registeredOf(r)} args; \
  return r;
#define DT_NS_DEFINE_SERVICE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_NS_PASS_THROUGH DT_NS_UNPAREN result DtNetStatsRtiAmbImpl::name params   \
                                        constness{DT_NS_CALL_##kind(result, name, args, DtRtiAmb1516_##name)})
DT_RTIAMB_SERVICES_1516(DT_NS_DEFINE_SERVICE)
#undef DT_NS_DEFINE_SERVICE
#undef DT_NS_CALL_RET
#undef DT_NS_CALL_VOID
#undef DT_NS_SERVICE_CODE

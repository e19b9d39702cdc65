#include "netStatsRtiAmb1516.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/rtisupport/RIDparams.h>

#include <chrono>

#include "connectMgr.h"
#include "netStatsFedAmb1516.h"
#include "netStatsRtiAmbNotify.h"

// The arguments pass through untouched: an enumeration value outside its range (a federate's error) is the base's
// to refuse, so the pass-through itself is not checked for it.
#define DT_NS_PASS_THROUGH __attribute__((no_sanitize("enum")))

namespace {

char const* const theWrapperName = "LRCNetStats";

// Each service times itself: a service the federate calls from a callback inside an evoke must not restart the
// evoke's own measurement.
class ServiceTimer {
 public:
  double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - myStart).count(); }

 private:
  std::chrono::steady_clock::time_point myStart = std::chrono::steady_clock::now();
};

}  // namespace

DtNetStatsRtiAmbImpl::DtNetStatsRtiAmbImpl(rti1516::RTIambassador* ambassador,
                                           std::vector<std::wstring> const& arguments)
    : DtRtiAmbassadorImplementor(ambassador, arguments), myWrapperName(theWrapperName), myCreationTime(absRealTime()) {
  if (!isConnected()) return;
  DtConnectionMgr* cm = fedMgr()->connectMgr();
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

void DtNetStatsRtiAmbImpl::startTimer() {
  if (netStatsEnabled()) myTimer.init();
}

void DtNetStatsRtiAmbImpl::startTimer() const {
  if (netStatsEnabled()) myTimer.init();
}

void DtNetStatsRtiAmbImpl::endTimerAndRecord(DtRtiAmbAPIType code) {
  if (netStatsEnabled()) myMonitor->recordApiStats(code, myTimer.elapsedRealTime());
}

void DtNetStatsRtiAmbImpl::endTimerAndRecord(DtRtiAmbAPIType code) const {
  if (netStatsEnabled()) myMonitor->recordApiStats(code, myTimer.elapsedRealTime());
}

void DtNetStatsRtiAmbImpl::unhook() {
  DtFederateMgr* fm = fedMgr();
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

void DtNetStatsRtiAmbImpl::recordService(DtRtiAmbAPIType code, double seconds) const {
  if (netStatsEnabled()) myMonitor->recordApiStats(code, seconds);
}

bool DtNetStatsRtiAmbImpl::evokeCallback(double minimumSeconds, bool lockHeld) {
  ServiceTimer const timer;
  bool const result = DtRtiAmbassadorImplementor::evokeCallback(minimumSeconds, lockHeld);
  recordService(DtRtiAmb1516_evokeCallback, timer.seconds());
  return result;
}

bool DtNetStatsRtiAmbImpl::evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) {
  ServiceTimer const timer;
  bool const result = DtRtiAmbassadorImplementor::evokeMultipleCallbacks(minimumSeconds, maximumSeconds, lockHeld);
  recordService(DtRtiAmb1516_evokeMultipleCallbacks, timer.seconds());
  return result;
}

// Each service: time the implementor's own, record it, then tell the monitor.
#define DT_NS_CALL_VOID(result, name, args, code) \
  ServiceTimer const timer;                       \
  DtRtiAmbassadorImplementor::name args;          \
  recordService(code, timer.seconds());           \
  if (netStatsEnabled()) Notify{*this, code, nullptr} args;
#define DT_NS_CALL_RET(result, name, args, code)                                     \
  ServiceTimer const timer;                                                          \
  DT_NS_UNPAREN result r = DtRtiAmbassadorImplementor::name args;                    \
  recordService(code, timer.seconds());                                              \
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

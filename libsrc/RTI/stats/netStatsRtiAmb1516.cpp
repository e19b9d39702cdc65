#include "netStatsRtiAmb1516.h"

#include <QOR/qzutil/qzHashKey.h>

#include <chrono>

#include <QOR/rtisupport/RIDparams.h>
#include "connectMgr.h"
#include "fedMgr.h"
#include "handleHelper.h"
#include "netStatsConnMgr.h"
#include "netStatsFedAmb1516.h"
#include "netStatsMonitor.h"
#include "objectMgr.h"
#include "rtiObject.h"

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

template <class T>
rti1516::ObjectInstanceHandle const* registeredOf(T const&) {
  return nullptr;
}
rti1516::ObjectInstanceHandle const* registeredOf(rti1516::ObjectInstanceHandle const& h) { return &h; }

// The name a federate gave a registration: the last argument when it is a text.
template <class Last>
std::wstring const* givenName(Last const&) {
  return nullptr;
}
inline std::wstring const* givenName(std::wstring const& last) { return &last; }
template <class First, class Second, class... Rest>
std::wstring const* givenName(First const&, Second const& second, Rest const&... rest) {
  return givenName(second, rest...);
}

}  // namespace

DtNetStatsRtiAmbImpl::DtNetStatsRtiAmbImpl(rti1516::RTIambassador* ambassador,
                                           std::vector<std::wstring> const& arguments)
    : DtRtiAmbassadorImplementor(ambassador, arguments), myWrapperName(theWrapperName), myCreationTime(absRealTime()) {
  if (!isConnected()) return;
  bool const on = params()->lrcNetworkStatisticsMonitoringEnabled();
  DtFederateMgr* fm = fedMgr();
  DtConnectionMgr* cm = fm->connectMgr();
  // Under the service-call lock: in models 2 and 3 the receive thread may already run the chain.
  bool const locked = cm && cm->lockServiceCall();
  try {
    myEnabled = on;
    if (auto* statsMgr = dynamic_cast<DtNetStatsAsyncConnMgr*>(cm)) statsMgr->setNetStatsEnabled(on);
    myWrapper = new DtNetStatsFedAmbWrapper(fm, myCreationTime);
    myWrapper->setNetStatsEnabled(on);
    cm->addFedAmbWrapper(myWrapperName, myWrapper);
    myMonitor = new DtNetStatsMonitor(this, myWrapper, myClient.get());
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

// What the monitor hears of a recorded service, chosen by the code and the types of the arguments.
struct DtNetStatsRtiAmbImpl::Notify {
  DtNetStatsRtiAmbImpl const& impl;
  DtRtiAmbAPIType code;
  rti1516::ObjectInstanceHandle const* registered;

  void joinState() const {
    if (code == DtRtiAmb1516_joinFederationExecution) impl.myMonitor->setJoined(true);
    if (code == DtRtiAmb1516_resignFederationExecution) impl.myMonitor->setJoined(false);
  }
  template <class... Rest>
  void operator()(Rest const&...) const {
    joinState();
  }
  template <class... Rest>
  void operator()(rti1516::ObjectClassHandle const& cls, Rest const&... rest) const {
    unsigned long const value = rti1516::makeObjectClassHandleImpl(cls);
    switch (code) {
      case DtRtiAmb1516_publishObjectClassAttributes:
      case DtRtiAmb1516_unpublishObjectClass:
      case DtRtiAmb1516_unpublishObjectClassAttributes:
      case DtRtiAmb1516_subscribeObjectClassAttributes:
      case DtRtiAmb1516_unsubscribeObjectClass:
      case DtRtiAmb1516_unsubscribeObjectClassAttributes:
      case DtRtiAmb1516_subscribeObjectClassAttributesWithRegions:
      case DtRtiAmb1516_unsubscribeObjectClassAttributesWithRegions:
        impl.myMonitor->changedPubSubTransOrder(value);
        break;
      case DtRtiAmb1516_registerObjectInstance:
      case DtRtiAmb1516_registerObjectInstanceWithRegions:
        if (registered) registration(value, givenName(cls, rest...));
        break;
      default:
        break;
    }
  }
  template <class... Rest>
  void operator()(rti1516::InteractionClassHandle const& cls, Rest const&...) const {
    unsigned long const value = rti1516::makeInteractionClassHandleImpl(cls);
    switch (code) {
      case DtRtiAmb1516_publishInteractionClass:
      case DtRtiAmb1516_unpublishInteractionClass:
      case DtRtiAmb1516_subscribeInteractionClass:
      case DtRtiAmb1516_unsubscribeInteractionClass:
      case DtRtiAmb1516_subscribeInteractionClassWithRegions:
      case DtRtiAmb1516_unsubscribeInteractionClassWithRegions:
        impl.myMonitor->changedInterPubSubTransOrder(value);
        break;
      case DtRtiAmb1516_sendInteraction:
      case DtRtiAmb1516_sendInteractionWithRegions:
        impl.myMonitor->addSentInteraction(value);
        break;
      default:
        break;
    }
  }
  void registration(unsigned long cls, std::wstring const* name) const {
    unsigned long const instance = rti1516::makeObjectInstanceHandleImpl(*registered);
    std::string text;
    if (name) {
      text = QORRti::DtToString(*name);
    } else if (DtFederateMgr* fm = impl.fedMgr()) {
      if (DtObjectMgr* om = fm->objMgr())
        if (DtRtiObject* object = om->allObj(instance))
          if (char const* n = object->objName()) text = n;
    }
    impl.myMonitor->addRegisteredObject(instance, cls, text.c_str());
  }
};

// Each service: time the implementor's own, record it, then tell the monitor.
#define DT_NS_CALL_VOID(result, name, args, code) \
  ServiceTimer const timer;                       \
  DtRtiAmbassadorImplementor::name args;          \
  recordService(code, timer.seconds());           \
  if (netStatsEnabled()) Notify{*this, code, nullptr} args;
#define DT_NS_CALL_RET(result, name, args, code)                    \
  ServiceTimer const timer;                                         \
  DT_NS_UNPAREN result r = DtRtiAmbassadorImplementor::name args;   \
  recordService(code, timer.seconds());                             \
  if (netStatsEnabled()) Notify{*this, code, registeredOf(r)} args; \
  return r;
#define DT_NS_DEFINE_SERVICE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(                                                                            \
      DT_NS_PASS_THROUGH DT_NS_UNPAREN result DtNetStatsRtiAmbImpl::name params constness {                    \
        DT_NS_CALL_##kind(result, name, args, DtRtiAmb1516_##name)                                              \
      })
DT_RTIAMB_SERVICES_1516(DT_NS_DEFINE_SERVICE)
#undef DT_NS_DEFINE_SERVICE
#undef DT_NS_CALL_RET
#undef DT_NS_CALL_VOID

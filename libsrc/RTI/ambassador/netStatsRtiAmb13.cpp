#include "netStatsRtiAmb13.h"

#include <QOR/rtisupport/RIDparams.h>

#include "connectMgr.h"
#include "fedMgr.h"
#include "netStatsConnMgr.h"
#include "netStatsFedAmb13.h"
#include "netStatsMonitor.h"
#include "objectMgr.h"
#include "rtiObject.h"

namespace {

char const* const theWrapperName = "LRCNetStats";

}  // namespace

// The HLA 1.3 implementor connects while it is built, so the statistics are set up here.
DtNetStatsRtiAmbImpl::DtNetStatsRtiAmbImpl(RTI::RTIambassador* ambassador)
    : DtRtiAmbassadorImplementor(ambassador), myWrapperName(theWrapperName), myCreationTime(absRealTime()) {
  if (!isConnected()) return;
  bool const on = params()->lrcNetworkStatisticsMonitoringEnabled() != 0;
  DtFederateMgr* fm = nakedFedMgr();
  DtConnectionMgr* cm = fm->connectMgr();
  myEnabled = on;
  if (auto* statsMgr = dynamic_cast<DtNetStatsAsyncConnMgr*>(cm)) statsMgr->setNetStatsEnabled(on);
  myWrapper = new QORHla13::DtNetStatsFedAmbWrapper(fm, myCreationTime);
  myWrapper->setNetStatsEnabled(on);
  addFedAmbWrapper13(myWrapperName, myWrapper);
  myMonitor = new DtNetStatsMonitor(this, myWrapper, myClient.get());
}

// The wrapper and the monitor point into the managers that the base's tear-down deletes: they go first.
DtNetStatsRtiAmbImpl::~DtNetStatsRtiAmbImpl() {
  if (isConnected()) shutdown();
  unhook();
}

DtRtiAmbassadorImplementor* DtNetStatsRtiAmbImpl::create(RTI::RTIambassador* ambassador) {
  return new DtNetStatsRtiAmbImpl(ambassador);
}

void DtNetStatsRtiAmbImpl::unhook() {
  DtConnectionMgr* cm = nakedConnectMgr();
  // The receive thread of models 2 and 3 reports to both while it holds the service-call lock.
  bool const locked = cm && cm->lockServiceCall();
  if (myWrapper) delete removeFedAmbWrapper13(myWrapperName);
  myWrapper = nullptr;
  delete myMonitor;
  myMonitor = nullptr;
  if (locked) cm->unlockServiceCall();
}

DtNetStatsTimer DtNetStatsRtiAmbImpl::startTimer() const { return DtNetStatsTimer::startedIf(netStatsEnabled()); }

void DtNetStatsRtiAmbImpl::endTimerAndRecord(DtRtiAmbAPIType code, DtNetStatsTimer const& timer) const {
  if (netStatsEnabled() && timer.started()) myMonitor->recordApiStats(code, timer.elapsedRealTime());
}

// ---- what the monitor hears after a service ----------------------------------------------------------------

template <DtRtiAmbAPIType Code>
struct DtNetStatsRtiAmbImpl::After {
  template <class... A>
  static void note(DtNetStatsRtiAmbImpl&, A const&...) {}
};

namespace {

// The name the object manager gave a registered instance, or the empty text.
char const* registeredName(DtFederateMgr* fm, RTI::ObjectHandle object) {
  DtObjectMgr* objects = fm ? fm->objMgr() : nullptr;
  DtRtiObject* instance = objects ? objects->allObj(static_cast<std::uint64_t>(object)) : nullptr;
  char const* name = instance ? instance->objName() : nullptr;
  return name ? name : "";
}

}  // namespace

#define DT_NS13_JOINED(code, value)                             \
  template <>                                                   \
  struct DtNetStatsRtiAmbImpl::After<code> {                    \
    template <class... A>                                       \
    static void note(DtNetStatsRtiAmbImpl& self, A const&...) { \
      self.myMonitor->setJoined(value);                         \
    }                                                           \
  };
DT_NS13_JOINED(DtRtiAmb13_joinFederationExecution, true)
DT_NS13_JOINED(DtRtiAmb13_resignFederationExecution, false)
#undef DT_NS13_JOINED

// The class is the first argument of every service that changes publication or subscription, or an interaction
// class's transport or order. The last two mark the class too: the change set is the classes whose publication,
// subscription, transport or order changed, and a report without them would give the class's old state.
#define DT_NS13_CHANGED(code, operation)                                         \
  template <>                                                                    \
  struct DtNetStatsRtiAmbImpl::After<code> {                                     \
    template <class... A>                                                        \
    static void note(DtNetStatsRtiAmbImpl& self, RTI::Handle cls, A const&...) { \
      self.myMonitor->operation(cls);                                            \
    }                                                                            \
  };
DT_NS13_CHANGED(DtRtiAmb13_publishObjectClass, changedPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_unpublishObjectClass, changedPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_subscribeObjectClassAttributes, changedPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_unsubscribeObjectClass, changedPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_subscribeObjectClassAttributesWithRegion, changedPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_unsubscribeObjectClassWithRegion, changedPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_publishInteractionClass, changedInterPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_unpublishInteractionClass, changedInterPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_subscribeInteractionClass, changedInterPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_unsubscribeInteractionClass, changedInterPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_subscribeInteractionClassWithRegion, changedInterPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_unsubscribeInteractionClassWithRegion, changedInterPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_changeInteractionTransportationType, changedInterPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_changeInteractionOrderType, changedInterPubSubTransOrder)
DT_NS13_CHANGED(DtRtiAmb13_sendInteraction, addSentInteraction)
DT_NS13_CHANGED(DtRtiAmb13_sendInteractionWithRegion, addSentInteraction)
#undef DT_NS13_CHANGED

// The new instance is the result, after the arguments; a registration without a name records the name the
// object manager gave it.
template <>
struct DtNetStatsRtiAmbImpl::After<DtRtiAmb13_registerObjectInstance> {
  static void note(DtNetStatsRtiAmbImpl& self, RTI::ObjectClassHandle cls, char const* name,
                   RTI::ObjectHandle const& object) {
    self.myMonitor->addRegisteredObject(object, cls, name ? name : "");
  }
  static void note(DtNetStatsRtiAmbImpl& self, RTI::ObjectClassHandle cls, RTI::ObjectHandle const& object) {
    self.myMonitor->addRegisteredObject(object, cls, registeredName(self.nakedFedMgr(), object));
  }
};
template <>
struct DtNetStatsRtiAmbImpl::After<DtRtiAmb13_registerObjectInstanceWithRegion> {
  static void note(DtNetStatsRtiAmbImpl& self, RTI::ObjectClassHandle cls, char const* name, RTI::AttributeHandle*,
                   RTI::Region**, RTI::ULong, RTI::ObjectHandle const& object) {
    self.myMonitor->addRegisteredObject(object, cls, name ? name : "");
  }
  static void note(DtNetStatsRtiAmbImpl& self, RTI::ObjectClassHandle cls, RTI::AttributeHandle*, RTI::Region**,
                   RTI::ULong, RTI::ObjectHandle const& object) {
    self.myMonitor->addRegisteredObject(object, cls, registeredName(self.nakedFedMgr(), object));
  }
};

// ---- the services ------------------------------------------------------------------------------------------

// Each service: start the clock, call the implementor's, record the code; then, with statistics on, the
// service's extra step. The overloads of a service share its code.
#define DT_NS13_BODY_VOID(name, args)          \
  DtNetStatsTimer const timer = startTimer();  \
  DtRtiAmbassadorImplementor::name args;       \
  endTimerAndRecord(DtRtiAmb13_##name, timer); \
  if (netStatsEnabled()) [this](auto const&... a) { After<DtRtiAmb13_##name>::note(*this, a...); } args;
#define DT_NS13_BODY_RET(name, args)                                                                 \
  DtNetStatsTimer const timer = startTimer();                                                        \
  auto result = DtRtiAmbassadorImplementor::name args;                                               \
  endTimerAndRecord(DtRtiAmb13_##name, timer);                                                       \
  if (netStatsEnabled())                                                                             \
    [this, &result](auto const&... a) { After<DtRtiAmb13_##name>::note(*this, a..., result); } args; \
  return result;
#define DT_NS13_DEFINE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(                                                                      \
      DT_NS13_UNPAREN result DtNetStatsRtiAmbImpl::name params constness{DT_NS13_BODY_##kind(name, args)})
DT_RTIAMB_SERVICES_13(DT_NS13_DEFINE)
#undef DT_NS13_DEFINE

RTI::Boolean DtNetStatsRtiAmbImpl::tick() {
  DtNetStatsTimer const timer = startTimer();
  RTI::Boolean const result = DtRtiAmbassadorImplementor::tick();
  endTimerAndRecord(DtRtiAmb13_tick, timer);
  return result;
}

RTI::Boolean DtNetStatsRtiAmbImpl::tick(RTI::TickTime minimum, RTI::TickTime maximum, RTI::Boolean lockHeld) {
  DtNetStatsTimer const timer = startTimer();
  RTI::Boolean const result = DtRtiAmbassadorImplementor::tick(minimum, maximum, lockHeld);
  endTimerAndRecord(DtRtiAmb13_tick, timer);
  return result;
}

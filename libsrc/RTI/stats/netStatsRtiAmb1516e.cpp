/*
 * Puts time measurement and change notices around the services of the base implementor. A service
 * typically starts the timer, runs the base's version and records the duration under its own code;
 * those generated from the service list then tell the monitor through Notify what they changed.
 * connect() creates the wrapper and the monitor once the base is connected, and unhook() removes
 * them, called from clearManagers() and the destructor. netStatsEnabled() gates both recording and
 * notices. When the base throws, the steps after it are skipped, so a failed service is neither
 * recorded nor announced.
 */
#include "netStatsRtiAmb1516e.h"

#include <QOR/qzutil/qzHashKey.h>
#include <RTI/LogicalTimeFactory.h>

#include <QOR/rtisupport/RIDparams.h>
#include "fedMgr.h"
#include "handleHelper.h"
#include "netStatsConnMgr.h"
#include "netStatsFedAmb1516e.h"
#include "netStatsMonitor.h"
#include "objectMgr.h"
#include "rtiObject.h"

// The arguments pass through untouched: an enumeration value outside its range (a federate's error) is the base's
// to refuse, so the pass-through itself is not checked for it.
#define DT_NS_PASS_THROUGH __attribute__((no_sanitize("enum")))

namespace {

// The key under which the wrapper is added to the connection manager and later removed, so both
// must use the same text.
char const* const theWrapperName = "LRCNetStats";

// Lets a macro count a parenthesised argument list: argCount followed by (a, b, c) is a call that
// yields 3.
template <class... A>
constexpr std::size_t argCount(A const&...) {
  return sizeof...(A);
}

// Null for a result of another type; the plain overload below is preferred when the result is an
// object instance handle. Its pointer refers to the caller's variable and must not outlive it.
template <class T>
rti1516e::ObjectInstanceHandle const* registeredOf(T const&) {
  return nullptr;
}
rti1516e::ObjectInstanceHandle const* registeredOf(rti1516e::ObjectInstanceHandle const& h) { return &h; }

// The name a federate gave a registration: the last argument when it is a text.
inline std::wstring const* givenName() { return nullptr; }
template <class Last>
std::wstring const* givenName(Last const&) {
  return nullptr;
}
// Has to stand before the recursive template. Argument-dependent lookup for a std::wstring does
// not search this namespace, so if declared later it would be missed and the generic form would
// answer null.
inline std::wstring const* givenName(std::wstring const& last) { return &last; }
// Drops the first argument until one is left: (cls, regions, name) becomes (regions, name), then
// (name), and gives its address, while (cls, regions) ends in the generic form and gives null.
template <class First, class Second, class... Rest>
std::wstring const* givenName(First const&, Second const& second, Rest const&... rest) {
  return givenName(second, rest...);
}

}  // namespace

DtNetStatsRtiAmbImpl::DtNetStatsRtiAmbImpl(rti1516e::RTIambassador* ambassador)
    : DtRtiAmbassadorImplementor(ambassador), myWrapperName(theWrapperName), myCreationTime(absRealTime()) {}

DtNetStatsRtiAmbImpl::~DtNetStatsRtiAmbImpl() {
  // The base's tear-down clears the connection with its own clearManagers only: the wrapper and the monitor,
  // which point into the managers, go first.
  if (isConnected()) shutdown();
  // Also covers an object that is not connected. After an earlier unhook() both pointers are null
  // and the deletes do nothing.
  unhook();
}

DtRtiAmbassadorImplementor* DtNetStatsRtiAmbImpl::create(rti1516e::RTIambassador* ambassador) {
  return new DtNetStatsRtiAmbImpl(ambassador);
}

// Const because const services are timed too.
void DtNetStatsRtiAmbImpl::startTimer() const {
  if (netStatsEnabled()) myTimer.init();
}

// The monitor is used without a null test, so netStatsEnabled() has to be false whenever there is
// no monitor.
void DtNetStatsRtiAmbImpl::endTimerAndRecord(DtRtiAmbAPIType code) const {
  if (netStatsEnabled()) myMonitor->recordApiStats(code, myTimer.elapsedRealTime());
}

void DtNetStatsRtiAmbImpl::unhook() {
  DtConnectionMgr* cm = myFedMgr ? myFedMgr->connectMgr() : nullptr;
  // Under the service-call lock: the receive thread of models 2 and 3 reports to both while it holds it.
  bool const locked = cm && cm->lockServiceCall();
  // The wrapper leaves the manager's chain before it is deleted; otherwise the chain would keep a
  // pointer to freed memory. This class owns both objects.
  if (cm) cm->removeFedAmbWrapper(myWrapperName);
  delete myWrapper;
  myWrapper = nullptr;
  delete myMonitor;
  myMonitor = nullptr;
  if (locked) cm->unlockServiceCall();
}

// unhook() goes first because it reaches the connection manager through myFedMgr to lock and to
// remove the wrapper.
void DtNetStatsRtiAmbImpl::clearManagers() {
  unhook();
  DtRtiAmbassadorImplementor::clearManagers();
}

DT_NS_PASS_THROUGH void DtNetStatsRtiAmbImpl::connect(rti1516e::FederateAmbassador& federateAmbassador,
                                   rti1516e::CallbackModel callbackModel, std::wstring const& localSettingsDesignator) {
  startTimer();
  DtRtiAmbassadorImplementor::connect(federateAmbassador, callbackModel, localSettingsDesignator);
  QORRti::DtString const label("DtNetStatsRtiAmbImpl::connect");
  // Entered after the base has connected, and left on both the normal and the throwing path below.
  enterServiceCall(label);
  try {
    endTimerAndRecord(DtRtiAmb1516e_connect);
    if (isConnected()) {
      bool const on = params()->lrcNetworkStatisticsMonitoringEnabled();
      DtFederateMgr* fm = fedMgr();
      DtConnectionMgr* cm = fm->connectMgr();
      myEnabled = on;
      // Another kind of connection manager gives null here and is simply not told.
      if (auto* statsMgr = dynamic_cast<DtNetStatsAsyncConnMgr*>(cm)) statsMgr->setNetStatsEnabled(on);
      // The wrapper and the monitor are made even when monitoring is off; only the flag differs.
      // Each pointer goes straight into its member, so after a later throw unhook() can still
      // delete it.
      myWrapper = new DtNetStatsFedAmbWrapper(fm, myCreationTime);
      myWrapper->setNetStatsEnabled(on);
      cm->addFedAmbWrapper(myWrapperName, myWrapper);
      // Comes after the wrapper, whose pointer it takes.
      myMonitor = new DtNetStatsMonitor(this, myWrapper, myClient.get());
    }
  } catch (...) {
    exitServiceCall(label);
    throw;
  }
  exitServiceCall(label);
}

void DtNetStatsRtiAmbImpl::disconnect() {
  startTimer();
  DtRtiAmbassadorImplementor::disconnect();
  endTimerAndRecord(DtRtiAmb1516e_disconnect);
}

bool DtNetStatsRtiAmbImpl::evokeCallback(double minimumSeconds, bool lockHeld) {
  startTimer();
  bool const result = DtRtiAmbassadorImplementor::evokeCallback(minimumSeconds, lockHeld);
  endTimerAndRecord(DtRtiAmb1516e_evokeCallback);
  return result;
}

bool DtNetStatsRtiAmbImpl::evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) {
  startTimer();
  bool const result = DtRtiAmbassadorImplementor::evokeMultipleCallbacks(minimumSeconds, maximumSeconds, lockHeld);
  endTimerAndRecord(DtRtiAmb1516e_evokeMultipleCallbacks);
  return result;
}

void DtNetStatsRtiAmbImpl::enableCallbacks() {
  startTimer();
  DtRtiAmbassadorImplementor::enableCallbacks();
  endTimerAndRecord(DtRtiAmb1516e_enableCallbacks);
}

void DtNetStatsRtiAmbImpl::disableCallbacks() {
  startTimer();
  DtRtiAmbassadorImplementor::disableCallbacks();
  endTimerAndRecord(DtRtiAmb1516e_disableCallbacks);
}

std::unique_ptr<rti1516e::LogicalTimeFactory> DtNetStatsRtiAmbImpl::getTimeFactory() const {
  startTimer();
  std::unique_ptr<rti1516e::LogicalTimeFactory> result = DtRtiAmbassadorImplementor::getTimeFactory();
  endTimerAndRecord(DtRtiAmb1516e_getTimeFactory);
  return result;
}

// What the monitor hears of a recorded service, chosen by the code and the types of the arguments.
struct DtNetStatsRtiAmbImpl::Notify {
  DtNetStatsRtiAmbImpl const& impl;
  DtRtiAmbAPIType code;
  // Null unless the service returned an object instance handle; it then points to the local result
  // in the service's body, alive for the duration of the notice.
  rti1516e::ObjectInstanceHandle const* registered;

  void joinState() const {
    if (code == DtRtiAmb1516e_joinFederationExecution) impl.myMonitor->setJoined(true);
    if (code == DtRtiAmb1516e_resignFederationExecution) impl.myMonitor->setJoined(false);
  }
  // Takes the calls whose first argument is neither an object class nor an interaction class
  // handle, and those without arguments. Join and resign arrive here, so this is the one form that
  // checks joinState().
  template <class... Rest>
  void operator()(Rest const&...) const {
    joinState();
  }
  // Chosen over the general form when the first argument is an object class handle. The code then
  // separates a publication or subscription change from a registration; other services on a class
  // tell the monitor nothing.
  template <class... Rest>
  void operator()(rti1516e::ObjectClassHandle const& cls, Rest const&... rest) const {
    unsigned long const value = rti1516e::makeObjectClassHandleImpl(cls);
    switch (code) {
      case DtRtiAmb1516e_publishObjectClassAttributes:
      case DtRtiAmb1516e_unpublishObjectClass:
      case DtRtiAmb1516e_unpublishObjectClassAttributes:
      case DtRtiAmb1516e_subscribeObjectClassAttributes:
      case DtRtiAmb1516e_unsubscribeObjectClass:
      case DtRtiAmb1516e_unsubscribeObjectClassAttributes:
      case DtRtiAmb1516e_subscribeObjectClassAttributesWithRegions:
      case DtRtiAmb1516e_unsubscribeObjectClassAttributesWithRegions:
        impl.myMonitor->changedPubSubTransOrder(value);
        break;
      case DtRtiAmb1516e_registerObjectInstance:
      case DtRtiAmb1516e_registerObjectInstanceWithRegions:
        if (registered) registration(value, givenName(cls, rest...));
        break;
      default:
        break;
    }
  }
  // The same choice for interaction classes: a changed publication or subscription is reported as
  // such, a sent interaction is counted, and other codes are ignored.
  template <class... Rest>
  void operator()(rti1516e::InteractionClassHandle const& cls, Rest const&...) const {
    unsigned long const value = rti1516e::makeInteractionClassHandleImpl(cls);
    switch (code) {
      case DtRtiAmb1516e_publishInteractionClass:
      case DtRtiAmb1516e_unpublishInteractionClass:
      case DtRtiAmb1516e_subscribeInteractionClass:
      case DtRtiAmb1516e_unsubscribeInteractionClass:
        impl.myMonitor->changedInterPubSubTransOrder(value);
        break;
      case DtRtiAmb1516e_sendInteraction:
      case DtRtiAmb1516e_sendInteractionWithRegions:
        impl.myMonitor->addSentInteraction(value);
        break;
      default:
        break;
    }
  }
  // Needs registered to be non-null, which the caller has tested. Without a given name the object
  // manager is asked for the one the object has; if a step of that search finds nothing, the text
  // stays empty. The monitor receives a pointer into the local text, valid during the call.
  void registration(unsigned long cls, std::wstring const* name) const {
    unsigned long const instance = rti1516e::makeObjectInstanceHandleImpl(*registered);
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

// Each service: time the implementor's own, record it, then tell the monitor. The join form without a federate
// name passes to the form with one, which is timed: each join is recorded once.
#define DT_NS_CALL_VOID(result, name, args, code) \
  startTimer();                                   \
  DtRtiAmbassadorImplementor::name args;          \
  endTimerAndRecord(code);                        \
  if (netStatsEnabled()) Notify{*this, code, nullptr} args;
// args carries its own parentheses, so placing it after the name or after Notify{...} makes a
// call. A join with 3 arguments returns at once, untimed and unannounced here; for other codes the
// first test is false. The result stays in r so that recording and the notice can follow the
// base's call.
#define DT_NS_CALL_RET(result, name, args, code)                                                    \
  if (code == DtRtiAmb1516e_joinFederationExecution && argCount args == 3)                          \
    return DtRtiAmbassadorImplementor::name args;                                                   \
  startTimer();                                                                                     \
  DT_NS_UNPAREN result r = DtRtiAmbassadorImplementor::name args;                                   \
  endTimerAndRecord(code);                                                                          \
  if (netStatsEnabled()) Notify{*this, code, registeredOf(r)} args;                                 \
  return r;
// The code is pasted from the service name, so each generated service needs an enumerator of that
// name, and overloads share one. kind selects the VOID or RET body. Services written out by hand,
// such as connect, must be left out by DT_NS_UNLESS_HANDWRITTEN, or they would be defined twice.
#define DT_NS_DEFINE_SERVICE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_NS_UNLESS_HANDWRITTEN(name)(                                             \
      DT_NS_PASS_THROUGH DT_NS_UNPAREN result DtNetStatsRtiAmbImpl::name params constness {                    \
        DT_NS_CALL_##kind(result, name, args, DtRtiAmb1516e_##name)                                             \
      }))
// Expands to the member definitions themselves, so the macros above must still be defined here.
DT_RTIAMB_SERVICES_1516E(DT_NS_DEFINE_SERVICE)
#undef DT_NS_DEFINE_SERVICE
#undef DT_NS_CALL_RET

void DtNetStatsRtiAmbImpl::retract(rti1516e::MessageRetractionHandle const& handle) {
  // Uses the same body as the generated services. A retraction handle selects the general Notify
  // form, where this code matches neither join nor resign, so only the time is recorded.
  DT_NS_CALL_VOID((void), retract, (handle), DtRtiAmb1516e_retract)
}
#undef DT_NS_CALL_VOID

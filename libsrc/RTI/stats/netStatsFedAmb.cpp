// The statistics link of both 1516 chains: each callback is timed, forwarded and then recorded under its code.
#include "lrcGeneration.h"
#if defined(QOR_LRC_1516)
#include "netStatsFedAmb1516.h"
#else
#include "netStatsFedAmb1516e.h"
#endif

#include <QOR/qzutil/qzHashKey.h>

#include "handleHelper.h"
#include "netStatsMonitor.h"

// The callback's code, and the callbacks of this generation.
#if defined(QOR_LRC_1516)
#define DT_NS_CODE(name) DtFedAmb1516_##name
// List macro that calls its argument once per callback with the name, the parameters and the
// arguments. The definitions below are generated from it, so they match the declarations of the
// chosen generation.
#define DT_NS_CALLBACKS DT_FEDAMB_CALLBACKS_1516
#else
#define DT_NS_CODE(name) DtFedAmb1516e_##name
#define DT_NS_CALLBACKS DT_FEDAMB_CALLBACKS_1516E
#endif

// The link starts with no ambassador behind it. The casts to void count as uses of the two stored
// values, which nothing else here reads.
DtNetStatsFedAmbWrapper::DtNetStatsFedAmbWrapper(DtManagerHost* federateMgr, double creationTime)
    : DtFedAmbWrapper(nullptr), myCreationTime(creationTime), myFederateMgr(federateMgr) {
  (void)myCreationTime;
  (void)myFederateMgr;
}

DtNetStatsFedAmbWrapper::~DtNetStatsFedAmbWrapper() {}

// Obeys the statistics switch, unlike the generated callbacks, which restart the timer
// unconditionally.
void DtNetStatsFedAmbWrapper::startTimer() {
  if (netStatsEnabled()) myTimer.init();
}

// Measures from the last init() of the timer, so startTimer must come first. netStatsEnabled() is
// true only with a monitor attached, which makes the pointer usable here.
void DtNetStatsFedAmbWrapper::endTimerAndRecord(DtFedAmbAPIType code) {
  if (netStatsEnabled()) myMonitor->recordFedAmbStats(code, myTimer.elapsedRealTime());
}

#if !defined(QOR_LRC_1516)
// Reading clears the flag: a second call returns false until one of the callbacks listed in
// recorded() arrives.
bool DtNetStatsFedAmbWrapper::subscriptionsChanged() {
  bool const was = mySubscriptionsChanged;
  mySubscriptionsChanged = false;
  return was;
}
#endif

// Tests the monitor alone and not the switch. The flag below is set even when no monitor is
// attached.
void DtNetStatsFedAmbWrapper::recorded(DtFedAmbAPIType code) {
  if (myMonitor) myMonitor->recordFedAmbStats(code, myTimer.elapsedRealTime());
#if !defined(QOR_LRC_1516)
  switch (code) {
    case DT_NS_CODE(requestFederationRestoreSucceeded):
    case DT_NS_CODE(requestFederationRestoreFailed):
    case DT_NS_CODE(federationRestored):
    case DT_NS_CODE(federationNotRestored):
    case DT_NS_CODE(startRegistrationForObjectClass):
    case DT_NS_CODE(stopRegistrationForObjectClass):
    case DT_NS_CODE(turnInteractionsOn):
    case DT_NS_CODE(turnInteractionsOff):
    case DT_NS_CODE(turnUpdatesOnForObjectInstance):
    case DT_NS_CODE(turnUpdatesOffForObjectInstance):
    case DT_NS_CODE(attributeOwnershipAcquisitionNotification):
      mySubscriptionsChanged = true;
      break;
    default:
      break;
  }
#endif
}

void DtNetStatsFedAmbWrapper::processReflectAttributeValues(QORApi::ObjectInstanceHandle) {
  recorded(DT_NS_CODE(reflectAttributeValues));
}

// Reports twice: the time under the callback's code, then the class, for which the handle is
// converted to the number the monitor takes.
void DtNetStatsFedAmbWrapper::processReceiveInteraction(QORApi::InteractionClassHandle interactionClass) {
  if (!myMonitor) return;
  myMonitor->recordFedAmbStats(DT_NS_CODE(receiveInteraction), myTimer.elapsedRealTime());
  myMonitor->addRecvdInteraction(QORApi::makeInteractionClassHandleImpl(interactionClass));
}

void DtNetStatsFedAmbWrapper::processRemoveObjectInstance(QORApi::ObjectInstanceHandle) {
  recorded(DT_NS_CODE(removeObjectInstance));
}

// What follows the forwarding of one callback, chosen by the callback's code and the types of its arguments.
struct DtNetStatsFedAmbWrapper::After {
  DtNetStatsFedAmbWrapper& w;
  DtFedAmbAPIType code;

  // Takes the callbacks that no overload below fits, including those without arguments.
  template <class... Rest>
  void operator()(Rest const&...) const {
    w.recorded(code);
  }
  // Preferred over the general form when the first argument is an instance handle. Many callbacks
  // start that way, so the code has to decide at run time.
  template <class... Rest>
  void operator()(QORApi::ObjectInstanceHandle const& instance, Rest const&...) const {
    if (code == DT_NS_CODE(reflectAttributeValues))
      w.processReflectAttributeValues(instance);
    else if (code == DT_NS_CODE(removeObjectInstance))
      w.processRemoveObjectInstance(instance);
    else
      w.recorded(code);
  }
  // More specialised still: instance, class and name together. The code is tested before the
  // instance is added, as the argument types alone do not prove a discovery.
  template <class... Rest>
  void operator()(QORApi::ObjectInstanceHandle const& instance, QORApi::ObjectClassHandle const& cls,
                  std::wstring const& name, Rest const&...) const {
    w.recorded(code);
    if (code == DT_NS_CODE(discoverObjectInstance) && w.myMonitor)
      w.myMonitor->addDiscoveredObject(QORApi::makeObjectInstanceHandleImpl(instance),
                                       QORApi::makeObjectClassHandleImpl(cls), QORRti::DtToString(name).c_str());
  }
  // turnInteractionsOn also arrives here with a class handle; it goes to recorded(), which raises
  // the subscription flag.
  template <class... Rest>
  void operator()(QORApi::InteractionClassHandle const& cls, Rest const&...) const {
    if (code == DT_NS_CODE(receiveInteraction))
      w.processReceiveInteraction(cls);
    else
      w.recorded(code);
  }
};

// Each callback: restart the timer, forward, then record when a monitor is attached. An exception from the
// federate ends it unrecorded.
#define DT_NS_DEFINE_CALLBACK(name, params, args)                   \
  void DtNetStatsFedAmbWrapper::name params {                       \
    myTimer.init();                                                 \
    if (DtFederateAmbassadorApi* next = nextAmb()) next->name args; \
    After{*this, DT_NS_CODE(name)} args;                            \
  }
// The bracketed argument list is used twice, for the forwarded call and for the call on After,
// where overload resolution picks the follow-up. With no next ambassador the callback is still
// recorded.
DT_NS_CALLBACKS(DT_NS_DEFINE_CALLBACK)
#undef DT_NS_DEFINE_CALLBACK
#undef DT_NS_CALLBACKS
#undef DT_NS_CODE

/*
 * Times each HLA 1516e callback while the rest of the chain handles it, and reports the time to
 * the statistics monitor. A generated callback restarts the timer, forwards through the base class
 * and passes its arguments to After, which picks the follow-up by their types and the callback's
 * code. Some callbacks also raise a flag that subscriptionsChanged() reads and clears. The timer
 * is shared, so a callback must end before the next begins for its time to be right.
 */
#include "netStatsFedAmb1516e.h"

#include <QOR/qzutil/qzHashKey.h>

#include "handleHelper.h"
#include "netStatsMonitor.h"

DtNetStatsFedAmbWrapper::DtNetStatsFedAmbWrapper(DtFederateMgr* federateMgr, double creationTime)
    : DtFedAmbWrapper(nullptr), myCreationTime(creationTime), myFederateMgr(federateMgr) {
  (void)myCreationTime;
  (void)myFederateMgr;
}

DtNetStatsFedAmbWrapper::~DtNetStatsFedAmbWrapper() {}

// Obeys the switch, which the generated callbacks bypass by restarting the timer themselves.
void DtNetStatsFedAmbWrapper::startTimer() {
  if (netStatsEnabled()) myTimer.init();
}

void DtNetStatsFedAmbWrapper::endTimerAndRecord(DtFedAmbAPIType code) {
  if (netStatsEnabled()) myMonitor->recordFedAmbStats(code, myTimer.elapsedRealTime());
}

// Reading uses the flag up, so one caller should own this question: a second one would be told
// false.
bool DtNetStatsFedAmbWrapper::subscriptionsChanged() {
  bool const was = mySubscriptionsChanged;
  mySubscriptionsChanged = false;
  return was;
}

void DtNetStatsFedAmbWrapper::recorded(DtFedAmbAPIType code) {
  if (myMonitor) myMonitor->recordFedAmbStats(code, myTimer.elapsedRealTime());
  // Runs with or without a monitor, so the flag does not depend on statistics being gathered.
  // Several of these callbacks in a row still give a single true.
  switch (code) {
    case DtFedAmb1516e_requestFederationRestoreSucceeded:
    case DtFedAmb1516e_requestFederationRestoreFailed:
    case DtFedAmb1516e_federationRestored:
    case DtFedAmb1516e_federationNotRestored:
    case DtFedAmb1516e_startRegistrationForObjectClass:
    case DtFedAmb1516e_stopRegistrationForObjectClass:
    case DtFedAmb1516e_turnInteractionsOn:
    case DtFedAmb1516e_turnInteractionsOff:
    case DtFedAmb1516e_turnUpdatesOnForObjectInstance:
    case DtFedAmb1516e_turnUpdatesOffForObjectInstance:
    case DtFedAmb1516e_attributeOwnershipAcquisitionNotification:
      mySubscriptionsChanged = true;
      break;
    default:
      break;
  }
}

void DtNetStatsFedAmbWrapper::processReflectAttributeValues(rti1516e::ObjectInstanceHandle) {
  if (myMonitor) myMonitor->recordFedAmbStats(DtFedAmb1516e_reflectAttributeValues, myTimer.elapsedRealTime());
}

// The call is timed before the class is added, so the class lookup is not part of the callback's
// time.
void DtNetStatsFedAmbWrapper::processReceiveInteraction(rti1516e::InteractionClassHandle interactionClass) {
  if (!myMonitor) return;
  myMonitor->recordFedAmbStats(DtFedAmb1516e_receiveInteraction, myTimer.elapsedRealTime());
  myMonitor->addRecvdInteraction(rti1516e::makeInteractionClassHandleImpl(interactionClass));
}

void DtNetStatsFedAmbWrapper::processRemoveObjectInstance(rti1516e::ObjectInstanceHandle) {
  if (myMonitor) myMonitor->recordFedAmbStats(DtFedAmb1516e_removeObjectInstance, myTimer.elapsedRealTime());
}

// What follows the forwarding of one callback, chosen by the callback's code and the types of its arguments.
struct DtNetStatsFedAmbWrapper::After {
  DtNetStatsFedAmbWrapper& w;
  DtFedAmbAPIType code;

  template <class... Rest>
  void operator()(Rest const&...) const {
    w.recorded(code);
  }
  // For example, turnUpdatesOnForObjectInstance matches here, fails both tests and reaches
  // recorded(), which raises the flag.
  template <class... Rest>
  void operator()(rti1516e::ObjectInstanceHandle const& instance, Rest const&...) const {
    if (code == DtFedAmb1516e_reflectAttributeValues)
      w.processReflectAttributeValues(instance);
    else if (code == DtFedAmb1516e_removeObjectInstance)
      w.processRemoveObjectInstance(instance);
    else
      w.recorded(code);
  }
  // Trailing arguments are accepted, so discoveries with further parameters after the name land
  // here too. The code is checked before the instance is added.
  template <class... Rest>
  void operator()(rti1516e::ObjectInstanceHandle const& instance, rti1516e::ObjectClassHandle const& cls,
                  std::wstring const& name, Rest const&...) const {
    w.recorded(code);
    if (code == DtFedAmb1516e_discoverObjectInstance && w.myMonitor)
      w.myMonitor->addDiscoveredObject(rti1516e::makeObjectInstanceHandleImpl(instance),
                                       rti1516e::makeObjectClassHandleImpl(cls), QORRti::DtToString(name).c_str());
  }
  // turnInteractionsOn and turnInteractionsOff must pass through recorded() here, or the flag
  // would miss them.
  template <class... Rest>
  void operator()(rti1516e::InteractionClassHandle const& cls, Rest const&...) const {
    if (code == DtFedAmb1516e_receiveInteraction)
      w.processReceiveInteraction(cls);
    else
      w.recorded(code);
  }
};

// Each callback: restart the timer, forward, then record. An exception from the federate ends it unrecorded.
#define DT_NS_DEFINE_CALLBACK(name, params, args) \
  void DtNetStatsFedAmbWrapper::name params {     \
    myTimer.init();                               \
    DtFedAmbWrapper::name args;                   \
    After{*this, DtFedAmb1516e_##name} args;      \
  }
// A callback that throws while being forwarded never reaches After, so it neither gets recorded
// nor raises the flag.
DT_FEDAMB_CALLBACKS_1516E(DT_NS_DEFINE_CALLBACK)
#undef DT_NS_DEFINE_CALLBACK

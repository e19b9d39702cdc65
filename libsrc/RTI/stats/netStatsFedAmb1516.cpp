/*
 * Times each HLA 1516 callback while the rest of the chain handles it, then reports the time to
 * the statistics monitor. The generated callbacks restart the timer, forward through the base
 * class and hand their arguments to After, whose overloads choose what else to report. Discoveries
 * also add the instance, and received interactions add the class. One timer is shared, so a
 * callback must end before the next begins for its time to be right.
 */
#include "netStatsFedAmb1516.h"

#include <QOR/qzutil/qzHashKey.h>

#include "handleHelper.h"
#include "netStatsMonitor.h"

DtNetStatsFedAmbWrapper::DtNetStatsFedAmbWrapper(DtFederateMgr* federateMgr, double creationTime)
    : DtFedAmbWrapper(nullptr), myCreationTime(creationTime), myFederateMgr(federateMgr) {
  (void)myCreationTime;
  (void)myFederateMgr;
}

DtNetStatsFedAmbWrapper::~DtNetStatsFedAmbWrapper() {}

// Obeys the switch; the generated callbacks do not use it and restart the timer directly.
void DtNetStatsFedAmbWrapper::startTimer() {
  if (netStatsEnabled()) myTimer.init();
}

void DtNetStatsFedAmbWrapper::endTimerAndRecord(DtFedAmbAPIType code) {
  if (netStatsEnabled()) myMonitor->recordFedAmbStats(code, myTimer.elapsedRealTime());
}

// Needs a monitor but ignores the statistics switch.
void DtNetStatsFedAmbWrapper::recorded(DtFedAmbAPIType code) {
  if (myMonitor) myMonitor->recordFedAmbStats(code, myTimer.elapsedRealTime());
}

void DtNetStatsFedAmbWrapper::processReflectAttributeValues(rti1516::ObjectInstanceHandle) {
  recorded(DtFedAmb1516_reflectAttributeValues);
}

// The early return also spares the handle conversion when nobody would use it.
void DtNetStatsFedAmbWrapper::processReceiveInteraction(rti1516::InteractionClassHandle interactionClass) {
  if (!myMonitor) return;
  myMonitor->recordFedAmbStats(DtFedAmb1516_receiveInteraction, myTimer.elapsedRealTime());
  myMonitor->addRecvdInteraction(rti1516::makeInteractionClassHandleImpl(interactionClass));
}

void DtNetStatsFedAmbWrapper::processRemoveObjectInstance(rti1516::ObjectInstanceHandle) {
  recorded(DtFedAmb1516_removeObjectInstance);
}

// What follows the forwarding of one callback, chosen by the callback's code and the types of its arguments.
struct DtNetStatsFedAmbWrapper::After {
  DtNetStatsFedAmbWrapper& w;
  DtFedAmbAPIType code;

  template <class... Rest>
  void operator()(Rest const&...) const {
    w.recorded(code);
  }
  template <class... Rest>
  void operator()(rti1516::ObjectInstanceHandle const& instance, Rest const&...) const {
    if (code == DtFedAmb1516_reflectAttributeValues)
      w.processReflectAttributeValues(instance);
    else if (code == DtFedAmb1516_removeObjectInstance)
      w.processRemoveObjectInstance(instance);
    else
      w.recorded(code);
  }
  // Not a template and with exactly three parameters, so it fits discoveries by their argument
  // types alone and needs no test of the code.
  void operator()(rti1516::ObjectInstanceHandle const& instance, rti1516::ObjectClassHandle const& cls,
                  std::wstring const& name) const {
    w.recorded(code);
    if (w.myMonitor)
      w.myMonitor->addDiscoveredObject(rti1516::makeObjectInstanceHandleImpl(instance),
                                       rti1516::makeObjectClassHandleImpl(cls), QORRti::DtToString(name).c_str());
  }
  // Other callbacks that start with a class handle are only timed.
  template <class... Rest>
  void operator()(rti1516::InteractionClassHandle const& cls, Rest const&...) const {
    if (code == DtFedAmb1516_receiveInteraction)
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
    After{*this, DtFedAmb1516_##name} args;       \
  }
// The same bracketed arguments serve the forwarded call and After.
DT_FEDAMB_CALLBACKS_1516(DT_NS_DEFINE_CALLBACK)
#undef DT_NS_DEFINE_CALLBACK

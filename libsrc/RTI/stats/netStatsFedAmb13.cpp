/*
 * Times the HLA 1.3 callbacks on their way along the chain and reports each time, under the
 * callback's code, to the statistics monitor. A callback restarts the timer, calls the base class
 * to pass itself on, and records the elapsed time when that call returns. Most bodies come from
 * one macro; discovery and received interactions are written out because they also report the
 * instance or the class. One timer serves them all, so a time is right as long as one callback
 * ends before the next begins.
 */
#include "netStatsFedAmb13.h"

#include "netStatsMonitor.h"

// Passes no next ambassador to the base. The casts to void count as uses of the two stored values,
// which nothing else here reads.
QORHla13::DtNetStatsFedAmbWrapper::DtNetStatsFedAmbWrapper(DtManagerHost* federateMgr, double creationTime)
    : QORHla13::DtFedAmbWrapper(nullptr), myCreationTime(creationTime), myFederateMgr(federateMgr) {
  (void)myCreationTime;
  (void)myFederateMgr;
}

QORHla13::DtNetStatsFedAmbWrapper::~DtNetStatsFedAmbWrapper() {}

// Without a monitor or with the switch off the timer is left alone, which spares the clock
// reading.
void QORHla13::DtNetStatsFedAmbWrapper::startTimer() {
  if (netStatsEnabled()) myTimer.init();
}

// The switch is tested again here, so statistics turned off while the callback was being forwarded
// leave it unrecorded. An exception from the forwarded call skips this step altogether.
void QORHla13::DtNetStatsFedAmbWrapper::endTimerAndRecord(DtFedAmbAPIType code) {
  if (netStatsEnabled()) myMonitor->recordFedAmbStats(code, myTimer.elapsedRealTime());
}

// Each callback: start the clock, forward, record its code; the timed and untimed forms share one code.
#define DT_NS_DEFINE_CALLBACK(name, params, args)       \
  void QORHla13::DtNetStatsFedAmbWrapper::name params { \
    startTimer();                                       \
    QORHla13::DtFedAmbWrapper::name args;               \
    endTimerAndRecord(DtFedAmb13_##name);               \
  }
// Used for callbacks that need nothing beyond timing and forwarding.
#define DT_NS_PLAIN(name, params, args) DT_NS_DEFINE_CALLBACK(name, params, args)

// This line expands to a method that calls startTimer(),
// DtFedAmbWrapper::synchronizationPointRegistrationSucceeded(label) and
// endTimerAndRecord(DtFedAmb13_synchronizationPointRegistrationSucceeded). The parameters and
// arguments carry their own brackets, so that their commas do not split the macro's arguments; a
// callback without any passes ().
DT_NS_PLAIN(synchronizationPointRegistrationSucceeded, (char const* label), (label))
DT_NS_PLAIN(synchronizationPointRegistrationFailed, (char const* label), (label))
DT_NS_PLAIN(announceSynchronizationPoint, (char const* label, char const* tag), (label, tag))
DT_NS_PLAIN(federationSynchronized, (char const* label), (label))
DT_NS_PLAIN(initiateFederateSave, (char const* label), (label))
DT_NS_PLAIN(federationSaved, (), ())
DT_NS_PLAIN(federationNotSaved, (), ())
DT_NS_PLAIN(requestFederationRestoreSucceeded, (char const* label), (label))
DT_NS_PLAIN(requestFederationRestoreFailed, (char const* label, char const* reason), (label, reason))
DT_NS_PLAIN(federationRestoreBegun, (), ())
DT_NS_PLAIN(initiateFederateRestore, (char const* label, RTI::FederateHandle handle), (label, handle))
DT_NS_PLAIN(federationRestored, (), ())
DT_NS_PLAIN(federationNotRestored, (), ())
DT_NS_PLAIN(startRegistrationForObjectClass, (RTI::ObjectClassHandle theClass), (theClass))
DT_NS_PLAIN(stopRegistrationForObjectClass, (RTI::ObjectClassHandle theClass), (theClass))
DT_NS_PLAIN(turnInteractionsOn, (RTI::InteractionClassHandle handle), (handle))
DT_NS_PLAIN(turnInteractionsOff, (RTI::InteractionClassHandle handle), (handle))

void QORHla13::DtNetStatsFedAmbWrapper::discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls,
                                                               char const* name) {
  // Written out by hand because the instance is reported as well as the time.
  startTimer();
  QORHla13::DtFedAmbWrapper::discoverObjectInstance(object, cls, name);
  // Recorded before the instance is added, so the monitor's own lookup is not counted as callback
  // time.
  endTimerAndRecord(DtFedAmb13_discoverObjectInstance);
  // A null name is reported as an empty one.
  if (netStatsEnabled()) myMonitor->addDiscoveredObject(object, cls, name ? name : "");
}

// Both overloads record under DtFedAmb13_reflectAttributeValues: three timed and two untimed
// reflections count as five calls of one code.
DT_NS_PLAIN(reflectAttributeValues,
            (RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values, RTI::FedTime const& time,
             char const* tag, RTI::EventRetractionHandle retraction),
            (object, values, time, tag, retraction))
DT_NS_PLAIN(reflectAttributeValues,
            (RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values, char const* tag),
            (object, values, tag))

void QORHla13::DtNetStatsFedAmbWrapper::receiveInteraction(RTI::InteractionClassHandle cls,
                                                           RTI::ParameterHandleValuePairSet const& values,
                                                           RTI::FedTime const& time, char const* tag,
                                                           RTI::EventRetractionHandle retraction) {
  // The clock restarts before forwarding; otherwise the time would run from an earlier callback.
  startTimer();
  QORHla13::DtFedAmbWrapper::receiveInteraction(cls, values, time, tag, retraction);
  endTimerAndRecord(DtFedAmb13_receiveInteraction);
  // The class is counted separately from the call, since the callback's code does not say which
  // interaction came in.
  if (netStatsEnabled()) myMonitor->addRecvdInteraction(cls);
}

// The form without time and retraction handle. It reports the same code and class as the timed
// form, so the statistics do not tell them apart.
void QORHla13::DtNetStatsFedAmbWrapper::receiveInteraction(RTI::InteractionClassHandle cls,
                                                           RTI::ParameterHandleValuePairSet const& values,
                                                           char const* tag) {
  startTimer();
  QORHla13::DtFedAmbWrapper::receiveInteraction(cls, values, tag);
  endTimerAndRecord(DtFedAmb13_receiveInteraction);
  if (netStatsEnabled()) myMonitor->addRecvdInteraction(cls);
}

// The removal is recorded as a call only; the monitor is not told which instance went.
DT_NS_PLAIN(removeObjectInstance,
            (RTI::ObjectHandle object, RTI::FedTime const& time, char const* tag,
             RTI::EventRetractionHandle retraction),
            (object, time, tag, retraction))
DT_NS_PLAIN(removeObjectInstance, (RTI::ObjectHandle object, char const* tag), (object, tag))

#define DT_NS_SET(name) \
  DT_NS_PLAIN(name, (RTI::ObjectHandle object, RTI::AttributeHandleSet const& attributes), (object, attributes))
#define DT_NS_TAGGED_SET(name)                                                                              \
  DT_NS_PLAIN(name, (RTI::ObjectHandle object, RTI::AttributeHandleSet const& attributes, char const* tag), \
              (object, attributes, tag))
DT_NS_SET(attributesInScope)
DT_NS_SET(attributesOutOfScope)
DT_NS_SET(provideAttributeValueUpdate)
DT_NS_SET(turnUpdatesOnForObjectInstance)
DT_NS_SET(turnUpdatesOffForObjectInstance)
DT_NS_TAGGED_SET(requestAttributeOwnershipAssumption)
DT_NS_SET(attributeOwnershipDivestitureNotification)
DT_NS_SET(attributeOwnershipAcquisitionNotification)
DT_NS_SET(attributeOwnershipUnavailable)
DT_NS_TAGGED_SET(requestAttributeOwnershipRelease)
DT_NS_SET(confirmAttributeOwnershipAcquisitionCancellation)
DT_NS_PLAIN(informAttributeOwnership,
            (RTI::ObjectHandle object, RTI::AttributeHandle attribute, RTI::FederateHandle owner),
            (object, attribute, owner))
DT_NS_PLAIN(attributeIsNotOwned, (RTI::ObjectHandle object, RTI::AttributeHandle attribute), (object, attribute))
DT_NS_PLAIN(attributeOwnedByRTI, (RTI::ObjectHandle object, RTI::AttributeHandle attribute), (object, attribute))
DT_NS_PLAIN(timeRegulationEnabled, (RTI::FedTime const& time), (time))
DT_NS_PLAIN(timeConstrainedEnabled, (RTI::FedTime const& time), (time))
DT_NS_PLAIN(timeAdvanceGrant, (RTI::FedTime const& time), (time))
DT_NS_PLAIN(requestRetraction, (RTI::EventRetractionHandle retraction), (retraction))

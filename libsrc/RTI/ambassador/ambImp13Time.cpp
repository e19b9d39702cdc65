// The HLA 1.3 time-management services: the frame of the implementor's core, the RID's time switches and one
// call into the federate's time manager, which makes every time check itself; the times are the federate's
// own RTI::FedTime objects, passed by reference. The two order-type changes count among them but follow no
// switch.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <string>

#include "ambImp13.h"
#include "attributeHandleSet.h"
#include "fedMgr.h"
#include "fedTimeFactory13.h"
#include "interactionMgr.h"
#include "objectMgr.h"
#include "timeAdvice.h"
#include "timeMgr.h"
#include "valueSets13.h"

// Expands to the common body of a switched service: frame, guard, save test, the switch (the disabled-service
// rule when off), the time trace, the call.
#define DT_TIME_SERVICE(service, withNextEvent, reported, refused, traceTimes, call) \
  DT_TIME_SERVICE_REFUSED(service, withNextEvent, disabled(reported, refused), traceTimes, call)
// The statements run in a fixed order: enter supplies the federate manager the later lines use,
// the guard then covers the rest of the service, and the save test comes before the switch, so a
// save in progress is met even by a disabled service. Because the body declares locals and holds a
// bare return, it fits only a void function and only once in each. Refusal, traceTimes and call
// are pasted as text: the trace runs only from notify level 3 up, and the engine times inside call
// are built only once the switch has passed.
#define DT_TIME_SERVICE_REFUSED(service, withNextEvent, refusal, traceTimes, call) \
  DtFederateMgr* fm = enter(service, true);                                        \
  DtConcurrentAccessCheck guard(&myInService);                                     \
  fm->testSaveProgress();                                                          \
  if (!timeEnabled(withNextEvent)) {                                               \
    refusal;                                                                       \
    return;                                                                        \
  }                                                                                \
  if (QORRti::DtNotifyLevel >= 3) {                                                \
    traceTimes;                                                                    \
  }                                                                                \
  timeMgr(fm)->call;

// The refusal of the two enables keeps its own text; what the federate must change (issue 55 asked for it) follows
// the report of the disabled service as a warning line of its own.
void DtRtiAmbassadorImplementor::disabledAdvised(char const* serviceName, char const* text) {
  // With the RID parameter off, the refusal is silent: nothing is printed or thrown, and the
  // macro's return ends the service as if it had succeeded.
  if (!myParams->throwExceptionForDisabledService()) return;
  printDisabledService(serviceName);
  // The advice is worked out from the RID parameters in force; an empty one prints no warning
  // line, and the exception follows either way.
  QORRti::DtString const advice = DtTimeMgmtAdvice(*myParams);
  if (!advice.isEmpty()) QORRti::DtWarn << serviceName << advice.c_str() << "\n";
  // The exception comes last, since nothing after it would run; the report and the advice must
  // already be out.
  throwInternalError(text);
}

void DtRtiAmbassadorImplementor::enableTimeRegulation(RTI::FedTime const& theFederateTime,
                                                      RTI::FedTime const& theLookahead) {
  // The two printTime calls share one pair of parentheses, so the preprocessor takes them as a
  // single argument and the comma operator runs them left to right, time before lookahead. The
  // engine time and interval are temporaries that live until the time manager's call returns.
  DT_TIME_SERVICE_REFUSED("enableTimeRegulation", false,
                          disabledAdvised("enableTimeRegulation", "enableTimeRegulation disabled"),
                          (printTime("RTI=>Time: ", theFederateTime), printTime("RTI=>Lookahead: ", theLookahead)),
                          enableTimeRegulation(*engineTime(theFederateTime), *engineInterval(theLookahead)))
}

void DtRtiAmbassadorImplementor::disableTimeRegulation() {
  // A service without a time to show passes (void)0, which fills the place of the trace statement
  // and does nothing.
  DT_TIME_SERVICE("disableTimeRegulation", false, "disableTimeRegulation", "disableTimeRegulation disabled", (void)0,
                  disableTimeRegulation())
}

void DtRtiAmbassadorImplementor::enableTimeConstrained() {
  // The enables use the macro with a free refusal, because their advice line must come between the
  // report and the exception.
  DT_TIME_SERVICE_REFUSED("enableTimeConstrained", false,
                          disabledAdvised("enableTimeConstrained", "enableTimeConstrained disabled"), (void)0,
                          enableTimeConstrained())
}

void DtRtiAmbassadorImplementor::disableTimeConstrained() {
  DT_TIME_SERVICE("disableTimeConstrained", false, "disableTimeConstrained", "disableTimeConstrained disabled", (void)0,
                  disableTimeConstrained())
}

void DtRtiAmbassadorImplementor::timeAdvanceRequest(RTI::FedTime const& theTime) {
  // The engine time is made from the caller's time in the call itself, so a refused request
  // converts nothing.
  DT_TIME_SERVICE("timeAdvanceRequest", false, "timeAdvanceRequest", "timeAdvanceRequest disabled",
                  printTime("RTI=>Time: ", theTime), timeAdvanceRequest(*engineTime(theTime)))
}

void DtRtiAmbassadorImplementor::timeAdvanceRequestAvailable(RTI::FedTime const& theTime) {
  DT_TIME_SERVICE("timeAdvanceRequestAvailable", false, "timeAdvanceRequestAvailable",
                  "timeAdvanceRequestAvailable disabled", printTime("RTI=>Time: ", theTime),
                  timeAdvanceRequestAvailable(*engineTime(theTime)))
}

void DtRtiAmbassadorImplementor::nextEventRequest(RTI::FedTime const& theTime) {
  // Passing true makes timeEnabled consider the next-event switch as well as time management,
  // which is why both texts name two RID settings. The first text is for the report and the second
  // for the exception.
  DT_TIME_SERVICE(
      "nextEventRequest", true,
      "nextEventRequest, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled",
      "nextEventRequest disabled, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled",
      printTime("RTI=>Time: ", theTime), nextEventRequest(*engineTime(theTime)))
}

void DtRtiAmbassadorImplementor::nextEventRequestAvailable(RTI::FedTime const& theTime) {
  // Neighbouring string literals join into one before the call, so each split text still counts as
  // a single macro argument.
  DT_TIME_SERVICE("nextEventRequestAvailable", true,
                  "nextEventRequestAvailable, check your RID settings for timeMgmt and "
                  "nextEventRequestAndRetractServiceEnabled",
                  "nextEventRequestAvailable disabled, check your RID settings for timeMgmt and "
                  "nextEventRequestAndRetractServiceEnabled",
                  printTime("RTI=>Time: ", theTime), nextEventRequestAvailable(*engineTime(theTime)))
}

void DtRtiAmbassadorImplementor::flushQueueRequest(RTI::FedTime const& theTime) {
  // False here means that the next-event switch has no say in this service.
  DT_TIME_SERVICE("flushQueueRequest", false, "flushQueueRequest", "flushQueueRequest disabled",
                  printTime("RTI=>Time: ", theTime), flushQueueRequest(*engineTime(theTime)))
}

// The disabled texts of these two are the system's own, a letter short.
void DtRtiAmbassadorImplementor::enableAsynchronousDelivery() {
  DT_TIME_SERVICE("enableAsynchronousDelivery", false, "enableAsynchronousDelivery",
                  "enableAsynchronousDeliver disabled", (void)0, enableAsynchronousDelivery())
}

void DtRtiAmbassadorImplementor::disableAsynchronousDelivery() {
  DT_TIME_SERVICE("disableAsynchronousDelivery", false, "disableAsynchronousDelivery",
                  "disableAsynchronousDeliver disabled", (void)0, disableAsynchronousDelivery())
}

// The time manager answers into an engine time, which then gives its value to the caller's time; a disabled
// query leaves the caller's time as it was.
#define DT_TIME_QUERY(service)                                         \
  void DtRtiAmbassadorImplementor::service(RTI::FedTime& theTime) {    \
    DtFederateMgr* fm = enter(#service, true);                         \
    DtConcurrentAccessCheck guard(&myInService);                       \
    fm->testSaveProgress();                                            \
    if (!timeEnabled(false)) {                                         \
      disabled(#service, #service " disabled");                        \
      return;                                                          \
    }                                                                  \
    std::unique_ptr<QORApi::LogicalTime> answer = engineTime(theTime); \
    timeMgr(fm)->service(*answer, true);                               \
    theTime = DtFedTimeOf13(*answer);                                  \
  }
// clang-format off
DT_TIME_QUERY(queryLBTS)
DT_TIME_QUERY(queryFederateTime)
DT_TIME_QUERY(queryMinNextEventTime)
// clang-format on
#undef DT_TIME_QUERY

void DtRtiAmbassadorImplementor::modifyLookahead(RTI::FedTime const& theLookahead) {
  // A lookahead is a span and not a point in time, so engineInterval converts it, although the 1.3
  // interface uses RTI::FedTime for both.
  DT_TIME_SERVICE("modifyLookahead", false, "modifyLookahead", "modifyLookahead disabled",
                  printTime("RTI=>Lookahead: ", theLookahead), modifyLookahead(*engineInterval(theLookahead)))
}

void DtRtiAmbassadorImplementor::queryLookahead(RTI::FedTime& theTime) {
  // The steps are those of the query macro, written out because the answer here is an interval and
  // the macro makes an engine time.
  DtFederateMgr* fm = enter("queryLookahead", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!timeEnabled(false)) {
    disabled("queryLookahead", "queryLookahead disabled");
    return;
  }
  // The caller's object serves to build an interval for the time manager to fill. The caller's
  // time is assigned only after the query has returned, so an exception on the way leaves it
  // unchanged.
  std::unique_ptr<QORApi::LogicalTimeInterval> answer = engineInterval(theTime);
  timeMgr(fm)->queryLookahead(*answer, true);
  theTime = DtFedTimeOf13(*answer);
}

// The header carries the handle as one number: the sending federate in the upper 32 bits.
void DtRtiAmbassadorImplementor::retract(RTI::EventRetractionHandle theHandle) {
  // This service writes its own header line because the handle's number belongs on it, so it takes
  // the join check and the count as separate steps. The count goes up before the save test and the
  // switch, so a refused retract is counted too.
  DtFederateMgr* fm = validateIsJoined("retract");
  unsigned long const count = incrementServiceCallCount();
  // The federate is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
  // undefined. Federate 2 with serial number 5 gives 2 * 4294967296 + 5 = 8589934597. The number
  // is only for the trace; the time manager gets the two parts separately.
  long const whole =
      static_cast<long>((static_cast<unsigned long long>(theHandle.sendingFederate) << 32) + theHandle.theSerialNumber);
  QORRti::DtVerbose("RTI=>retract( %lu - %lu , %lf - %lf ): %ld\n", count, fm->tickCount(), elapsedRealTime(),
                    absRealTime(), whole);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // True ties retract to the same pair of switches as the next-event requests, and the texts name
  // both.
  if (!timeEnabled(true)) {
    disabled("retract, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled",
             "retract disabled, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled");
    return;
  }
  // The braces zero the whole structure first, so a field not set below holds zero and not stray
  // memory.
  DtMessageRetractionHandle_s handle{};
  handle.serialNumber = theHandle.theSerialNumber;
  handle.federateHandle = theHandle.sendingFederate;
  timeMgr(fm)->retract(handle);
}

void DtRtiAmbassadorImplementor::changeAttributeOrderType(RTI::ObjectHandle theObject,
                                                          RTI::AttributeHandleSet const& theAttributes,
                                                          RTI::OrderingHandle theType) {
  DtFederateMgr* fm = enter("changeAttributeOrderType", true);
  // The set is converted once, and the same engine set is both printed and handed to the object
  // manager.
  DtAttributeHandleSet const set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", static_cast<unsigned long>(theObject), static_cast<unsigned long>(theType));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  DtObjectMgr* objects = fm->objMgr();
  // The manager is tested before use, so its absence reaches the federate as an internal error and
  // not as a null dereference.
  if (!objects) throwInternalError("The joined federate has no object manager.");
  // The object manager checks the object, then the type.
  objects->setAttributeOrderType(theObject, set, static_cast<QORRti::DtOrderType>(theType));
}

void DtRtiAmbassadorImplementor::changeInteractionOrderType(RTI::InteractionClassHandle theClass,
                                                            RTI::OrderingHandle theType) {
  DtFederateMgr* fm = enter("changeInteractionOrderType", true);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", static_cast<unsigned long>(theClass), static_cast<unsigned long>(theType));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  DtInteractionMgr* interactions = fm->interMgr();
  if (!interactions) throwInternalError("The joined federate has no interaction manager.");
  // Only 0 and 1 pass; 2, for instance, throws InvalidOrderingHandle. The test stands before the
  // cast, so no other number becomes a DtOrderType, and a bad type is reported before the
  // interaction class is looked at.
  if (theType > 1) throw RTI::InvalidOrderingHandle("");
  interactions->setOrder(theClass, static_cast<QORRti::DtOrderType>(theType));
}

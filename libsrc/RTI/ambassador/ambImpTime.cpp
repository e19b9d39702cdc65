// The time management services of both 1516 implementors: the prologue, the RID gate, the trace, and one
// call into the federate's time manager, which makes every time check itself.
#include <QOR/qzutil/qzHashKey.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include <string>

#include "DtToWString.h"
#include "ambImpShared.h"
#if defined(QOR_LRC_1516)
#include "connectMgr.h"
#endif
#include "fedMgr.h"
#include "handleHelper.h"
#include "timeAdvice.h"
#include "timeMgr.h"

namespace {

template <typename Value>
void traceArgument(char const* prefix, Value const& value) {
  if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose << prefix << QORRti::DtToString(value.toString()) << "\n";
}

}  // namespace

#if defined(QOR_LRC_1516)
// The joined check under the check name, the count and the entry line "<count> RTI=><operation>:".
DtFederateMgr* DtRtiAmbassadorImplementor::timeEntry(char const* checkName, char const* operation) {
  DtFederateMgr* fm = checkedFedMgr(checkName, true);
  DtConnectionMgr* manager = validatedConnectMgr();
  manager->incrementServiceCallCount();
  if (QORRti::DtVerbose.okToPrint()) QORRti::DtVerbose << manager->serviceCallCount() << " RTI=>" << operation << ":\n";
  return fm;
}

DtTimeMgr* DtRtiAmbassadorImplementor::timeGate(char const* serviceName, bool withNextEvent, char const* reported,
                                                char const* refused, char const* operation) {
  DtFederateMgr* fm = timeEntry(serviceName, operation ? operation : serviceName);
#else
DtTimeMgr* DtRtiAmbassadorImplementor::timeGate(char const* serviceName, bool withNextEvent, char const* reported,
                                                char const* refused) {
  DtFederateMgr* fm = prologue(serviceName, true, false);
#endif
  fm->testSaveProgress();
  bool open = myParams->timeMgmt() != 0;
  if (open && withNextEvent) open = myParams->nextEventRequestAndRetractServiceEnabled();
  if (!open) {
    if (myParams->throwExceptionForDisabledService()) {
      printDisabledService(reported);
      // Switching time on says what the federate must change.
      std::string const name(serviceName);
      if (!withNextEvent && (name == "enableTimeRegulation" || name == "enableTimeConstrained")) {
#if defined(QOR_LRC_1516)
        // The refusal keeps its own text; the advice issue 55 asked for is a warning line of its own.
        QORRti::DtString const advice = DtTimeMgmtAdvice(*myParams);
        if (!advice.isEmpty()) QORRti::DtWarn << serviceName << advice.c_str() << "\n";
#else
        throwInternalError(QORRti::DtString(refused) + DtTimeMgmtAdvice(*myParams));
#endif
      }
      throwInternalError(refused);
    }
    return nullptr;
  }
  DtTimeMgr* manager = fm->timeMgr();
  // A federate manager without a time manager is refused rather than dereferenced.
  if (!manager) throwInternalError(QORRti::DtString(serviceName) + ": the federate has no time manager");
  return manager;
}

namespace {

// The name reported and the text refused for a service whose gate is closed.
struct NextEventTexts {
  char const* reported;
  char const* refused;
};
NextEventTexts const theNextMessageRequestTexts{
    "nextMessageRequest, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled",
    "nextMessageRequest disabled, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled"};
NextEventTexts const theNextMessageRequestAvailableTexts{
    "nextMessageRequestAvailable, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled",
    "nextMessageRequestAvailable disabled, check your RID settings for timeMgmt and "
    "nextEventRequestAndRetractServiceEnabled"};
NextEventTexts const theRetractTexts{
    "retract, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled",
    "retract disabled, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled"};

}  // namespace

#define DT_TIME_GATE(name) timeGate(#name, false, #name, #name " disabled")
#define DT_NEXT_EVENT_GATE(name, texts) timeGate(#name, true, texts.reported, texts.refused)

void DtRtiAmbassadorImplementor::enableTimeRegulation(QORApi::LogicalTimeInterval const& lookahead) {
  if (DtTimeMgr* manager = DT_TIME_GATE(enableTimeRegulation)) {
    traceArgument("RTI=>\tLookahead: ", lookahead);
    manager->enableTimeRegulation(lookahead);
  }
}

void DtRtiAmbassadorImplementor::disableTimeRegulation() {
  if (DtTimeMgr* manager = DT_TIME_GATE(disableTimeRegulation)) manager->disableTimeRegulation();
}

void DtRtiAmbassadorImplementor::enableTimeConstrained() {
  if (DtTimeMgr* manager = DT_TIME_GATE(enableTimeConstrained)) manager->enableTimeConstrained();
}

void DtRtiAmbassadorImplementor::disableTimeConstrained() {
  if (DtTimeMgr* manager = DT_TIME_GATE(disableTimeConstrained)) manager->disableTimeConstrained();
}

void DtRtiAmbassadorImplementor::timeAdvanceRequest(QORApi::LogicalTime const& time) {
  if (DtTimeMgr* manager = DT_TIME_GATE(timeAdvanceRequest)) {
    traceArgument("RTI=>\tTime: ", time);
    manager->timeAdvanceRequest(time);
  }
}

void DtRtiAmbassadorImplementor::timeAdvanceRequestAvailable(QORApi::LogicalTime const& time) {
  if (DtTimeMgr* manager = DT_TIME_GATE(timeAdvanceRequestAvailable)) {
    traceArgument("RTI=>\tTime: ", time);
    manager->timeAdvanceRequestAvailable(time);
  }
}

void DtRtiAmbassadorImplementor::nextMessageRequest(QORApi::LogicalTime const& time) {
  if (DtTimeMgr* manager = DT_NEXT_EVENT_GATE(nextMessageRequest, theNextMessageRequestTexts)) {
    traceArgument("RTI=>\tTime: ", time);
    manager->nextEventRequest(time);
  }
}

void DtRtiAmbassadorImplementor::nextMessageRequestAvailable(QORApi::LogicalTime const& time) {
  if (DtTimeMgr* manager = DT_NEXT_EVENT_GATE(nextMessageRequestAvailable, theNextMessageRequestAvailableTexts)) {
    traceArgument("RTI=>\tTime: ", time);
    manager->nextEventRequestAvailable(time);
  }
}

void DtRtiAmbassadorImplementor::flushQueueRequest(QORApi::LogicalTime const& time) {
  if (DtTimeMgr* manager = DT_TIME_GATE(flushQueueRequest)) {
    traceArgument("RTI=>\tTime: ", time);
    manager->flushQueueRequest(time);
  }
}

// The 1516-2000 asynchronous delivery services are checked under a shorter name than the one they trace.
#if defined(QOR_LRC_1516)
#define DT_DELIVERY_GATE(service, check) timeGate(check, false, #service, check " disabled", #service)
#else
#define DT_DELIVERY_GATE(service, check) timeGate(#service, false, #service, check " disabled")
#endif

void DtRtiAmbassadorImplementor::enableAsynchronousDelivery() {
  if (DtTimeMgr* manager = DT_DELIVERY_GATE(enableAsynchronousDelivery, "enableAsynchronousDeliver"))
    manager->enableAsynchronousDelivery();
}

void DtRtiAmbassadorImplementor::disableAsynchronousDelivery() {
  if (DtTimeMgr* manager = DT_DELIVERY_GATE(disableAsynchronousDelivery, "disableAsynchronousDeliver"))
    manager->disableAsynchronousDelivery();
}
#undef DT_DELIVERY_GATE

#if defined(QOR_LRC_1516)
namespace {

// The answer of a 1516-2000 query at notify level 3: whether the time is valid, then the value.
template <class Value>
void traceAnswer(Value const& value, bool const* valid) {
  if (QORRti::DtNotifyLevel <= 2) return;
  std::string const text = QORRti::DtToString(value.toString());
  if (valid)
    QORRti::DtVerbose("RTI=>\t%s %s\n", *valid ? "valid" : "invalid", text.c_str());
  else
    QORRti::DtVerbose("RTI=>\t%s\n", text.c_str());
}

}  // namespace
#endif

bool DtRtiAmbassadorImplementor::queryGALT(QORApi::LogicalTime& time) {
  DtTimeMgr* manager = DT_TIME_GATE(queryGALT);
  bool const valid = manager ? manager->queryLBTS(time, true) : false;
#if defined(QOR_LRC_1516)
  if (manager) traceAnswer(time, &valid);
#endif
  return valid;
}

void DtRtiAmbassadorImplementor::queryLogicalTime(QORApi::LogicalTime& time) {
  if (DtTimeMgr* manager = DT_TIME_GATE(queryLogicalTime)) {
    manager->queryFederateTime(time, true);
#if defined(QOR_LRC_1516)
    traceAnswer(time, nullptr);
#endif
  }
}

bool DtRtiAmbassadorImplementor::queryLITS(QORApi::LogicalTime& time) {
  DtTimeMgr* manager = DT_TIME_GATE(queryLITS);
  bool const valid = manager ? manager->queryMinNextEventTime(time, true) : false;
#if defined(QOR_LRC_1516)
  if (manager) traceAnswer(time, &valid);
#endif
  return valid;
}

void DtRtiAmbassadorImplementor::modifyLookahead(QORApi::LogicalTimeInterval const& lookahead) {
  if (DtTimeMgr* manager = DT_TIME_GATE(modifyLookahead)) {
    traceArgument("RTI=>\tLookahead: ", lookahead);
    manager->modifyLookahead(lookahead);
  }
}

void DtRtiAmbassadorImplementor::queryLookahead(QORApi::LogicalTimeInterval& lookahead) {
  if (DtTimeMgr* manager = DT_TIME_GATE(queryLookahead)) {
    manager->queryLookahead(lookahead, true);
#if defined(QOR_LRC_1516)
    traceAnswer(lookahead, nullptr);
#endif
  }
}

#if defined(QOR_LRC_1516)
void DtRtiAmbassadorImplementor::retract(QORApi::MessageRetractionHandle handle) {
  DtFederateMgr* fm = timeEntry("retract", "retract");
  if (!handle.isValid()) throw QORApi::InvalidRetractionHandle(L"retract");
  fm->testSaveProgress();
#else
void DtRtiAmbassadorImplementor::retract(QORApi::MessageRetractionHandle const& handle) {
  DtFederateMgr* fm = prologue("retract", true, false);
  fm->testSaveProgress();
  // Read from the configuration only, before the handle and the gate.
  if (!myParams->timeMgmt() && !myParams->forceFullCompliance())
    throw QORApi::TimeRegulationIsNotEnabled(L"Unable to process retract, Time Regulation not enabled.");
  if (!handle.isValid()) throw QORApi::InvalidMessageRetractionHandle(L"Unable to process retract, invalid handle.");
#endif
  bool const open = myParams->timeMgmt() && myParams->nextEventRequestAndRetractServiceEnabled();
  if (!open) {
    if (myParams->throwExceptionForDisabledService()) {
      printDisabledService(theRetractTexts.reported);
      throwInternalError(theRetractTexts.refused);
    }
    return;
  }
  DtTimeMgr* manager = fm->timeMgr();
  if (!manager) throwInternalError("retract: the federate has no time manager");
  traceArgument("RTI=>\tHandle: ", handle);
  manager->retract(QORApi::makeMessageRetractionHandleImpl(handle));
}

#undef DT_TIME_GATE
#undef DT_NEXT_EVENT_GATE

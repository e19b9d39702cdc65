/*
 * Turns the service calls of a federate into MOM service reports and keeps the MOM manager's view
 * of the federate current. A hook hands report the service's name, its group, the numbers of
 * supplied and returned arguments, the exception that ended it or null, and a lambda that fills
 * the arguments in. Where a service changes time or delivery state, the hook uses the result of
 * report to decide whether the manager is updated as well. The lambdas capture the hook's
 * parameters by reference, so they must run before the hook returns. The manager may be null; the
 * accessors test for it and pass the null on.
 */
#include "momObserver.h"

#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"

// The observer's state and records, shared by both 1516 generations; each generation's hooks are in its layer.

using namespace QORApi;

using Arguments = std::vector<DtMomArgument>;

DtMomArgument const DtMomObserver::theDfltMomArgument;
DtMomArgument const DtMomObserver::theDfltRetVal;

// The evoke setting is read once, here, so a later change of the parameter does not reach this
// observer. Without a manager or parameters it stays off.
DtMomObserver::DtMomObserver(DtMomMgr* momMgr) : myMomMgr(momMgr) {
  DtRIDParameters* rid = momMgr ? momMgr->params() : nullptr;
  myEvokeCallbackEnabled = rid && rid->momEvokeCallbackObserverEnabled() != 0;
}

DtMomObserver::~DtMomObserver() = default;

// The counters are atomic because they may be read while services are counting. Relaxed order is
// enough, as no other data depends on them, but the two stores are separate: a reader in between
// can see one count cleared and the other not.
void DtMomObserver::reset() {
  myRegisterCount.store(0, std::memory_order_relaxed);
  myDeleteCount.store(0, std::memory_order_relaxed);
}

std::uint64_t DtMomObserver::objectRegisterCount() const { return myRegisterCount.load(std::memory_order_relaxed); }

std::uint64_t DtMomObserver::objectDeleteCount() const { return myDeleteCount.load(std::memory_order_relaxed); }

// Without a manager the level is 0, which also switches off the three record lookups below.
int DtMomObserver::verboseLevel() const { return myMomMgr ? myMomMgr->verboseLevel() : 0; }

// Starting point of the lookups: manager, federate manager, then the FOM or object manager. Each
// step may be null, and the callers pass that on instead of failing.
DtManagerHost* DtMomObserver::fedMgr() { return myMomMgr ? myMomMgr->federateMgr() : nullptr; }

DtFomClassMgr* DtMomObserver::fomMgr() {
  DtManagerHost* federates = fedMgr();
  return federates ? federates->fom() : nullptr;
}

DtObjectMgr* DtMomObserver::objMgr() {
  DtManagerHost* federates = fedMgr();
  return federates ? federates->objMgr() : nullptr;
}

// Looks the object up just for verbose reports. At level 0 the search is saved and the answer is
// null, so null does not prove that the object is unknown.
DtRtiObject* DtMomObserver::objectRecord(ObjectInstanceHandle const& handle) {
  if (verboseLevel() == 0) return nullptr;
  DtObjectMgr* objects = objMgr();
  return objects ? objects->allObj(makeObjectInstanceHandleImpl(handle)) : nullptr;
}

// Same rule as objectRecord: null can mean a verbose level of 0, a missing manager or an unknown
// class.
DtObjectClassInfo* DtMomObserver::classRecord(ObjectClassHandle const& handle) {
  if (verboseLevel() == 0) return nullptr;
  DtFomClassMgr* fom = fomMgr();
  return fom ? fom->classByHandle(makeObjectClassHandleImpl(handle)) : nullptr;
}

DtInteractionClassInfo* DtMomObserver::interactionRecord(InteractionClassHandle const& handle) {
  if (verboseLevel() == 0) return nullptr;
  DtFomClassMgr* fom = fomMgr();
  return fom ? fom->interactionByHandle(makeInteractionClassHandleImpl(handle)) : nullptr;
}

// Short form for services without arguments or result: both counts are 0 and the filler does
// nothing.
bool DtMomObserver::report(char const* name, DtServiceGroup group, Exception* exception) {
  return report(name, group, 0, 0, exception, [](Arguments&, Arguments&) {});
}

// The synchronization point requests are answered when the federate sends them: a federate is not always handed
// its own messages back (the forwarder never does), so waiting for the request to come in would leave it unanswered.
void DtMomObserver::sentInteraction(InteractionClassHandle const& cls) {
  if (myMomMgr) myMomMgr->interactionSent(makeInteractionClassHandleImpl(cls));
}

// ---- the hooks both generations have in one form ----------------------------------------------------------

namespace {

// The service groups of HLAnormalizedServiceGroup.
constexpr DtServiceGroup theFederation = 0, theObject = 2, theTime = 4, theDdm = 5, theSupport = 6;

// A time advancement request that went through: the federate now waits for its grant.
void advancing(DtMomMgr* mom) {
  // The switch comes before the update so that the time state is refreshed after the change. The
  // pointer is not tested here; callers come in behind a true result from report.
  mom->switchToAdvancingTime();
  mom->updateTimeState();
}

}  // namespace

void DtMomObserver::createFederationExecution(std::wstring const& federation, std::wstring const& module,
                                              std::wstring const& timeName, Exception* e) {
  // The counts given to report size the two lists, so each index used in the lambda must stay
  // below its count: 3 supplied arguments allow in[0] to in[2], and 0 returned ones leave the
  // second list unused. A new argument needs both the count and the assignment.
  report("createFederationExecution", theFederation, 3, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = federation;
    in[1] = module;
    in[2] = timeName;
  });
}

void DtMomObserver::destroyFederationExecution(std::wstring const& federation, Exception* e) {
  report("destroyFederationExecution", theFederation, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = federation; });
}

void DtMomObserver::resignFederationExecution(ResignAction action, Exception* e) {
  // The true result is the one guard in front of the manager pointer. The time track is reset with
  // true here and with false when time constraint is switched off.
  if (report("resignFederationExecution", theFederation, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = action; }))
    myMomMgr->resetTimeTrack(true);
}

void DtMomObserver::registerFederationSynchronizationPoint(std::wstring const& label, VariableLengthData const& tag,
                                                           Exception* e) {
  report("registerFederationSynchronizationPoint", theFederation, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = label;
    // The tag is raw user data, so it is assigned together with the verbose level instead of as a
    // plain value.
    in[1].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::registerFederationSynchronizationPoint(std::wstring const& label, VariableLengthData const& tag,
                                                           FederateHandleSet const& set, Exception* e) {
  // Reported under the same name as the form without a federate set; the third argument is what
  // tells the two apart.
  report("registerFederationSynchronizationPoint", theFederation, 3, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = label;
    in[1].assignVerbose(tag, verboseLevel());
    // The federate manager goes along with the set and may be null when the observer has no
    // manager.
    in[2].assignVerbose(set, fedMgr(), verboseLevel());
  });
}

void DtMomObserver::requestFederationSave(std::wstring const& label, Exception* e) {
  report("requestFederationSave", theFederation, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = label; });
}

// The timed form shares its name with the untimed one and differs by its second argument, the time
// of the save.
void DtMomObserver::requestFederationSave(std::wstring const& label, LogicalTime const& time, Exception* e) {
  report("requestFederationSave", theFederation, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = label;
    in[1] = time;
  });
}

// The save and restore steps without arguments are just reported. The result of report is ignored,
// since no state kept by the manager is updated from here.
void DtMomObserver::federateSaveBegun(Exception* e) { report("federateSaveBegun", theFederation, e); }

void DtMomObserver::federateSaveComplete(Exception* e) { report("federateSaveComplete", theFederation, e); }

void DtMomObserver::federateSaveNotComplete(Exception* e) { report("federateSaveNotComplete", theFederation, e); }

void DtMomObserver::queryFederationSaveStatus(Exception* e) { report("queryFederationSaveStatus", theFederation, e); }

void DtMomObserver::requestFederationRestore(std::wstring const& label, Exception* e) {
  report("requestFederationRestore", theFederation, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = label; });
}

void DtMomObserver::federateRestoreComplete(Exception* e) { report("federateRestoreComplete", theFederation, e); }

void DtMomObserver::federateRestoreNotComplete(Exception* e) { report("federateRestoreNotComplete", theFederation, e); }

void DtMomObserver::queryFederationRestoreStatus(Exception* e) {
  report("queryFederationRestoreStatus", theFederation, e);
}

void DtMomObserver::reserveObjectInstanceName(std::wstring const& name, Exception* e) {
  report("reserveObjectInstanceName", theObject, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = name; });
}

// Nothing but a report: regulation begins with the timeRegulationEnabled callback and not with
// this request, so there is no state to refresh yet.
void DtMomObserver::enableTimeRegulation(LogicalTimeInterval const& lookahead, Exception* e) {
  report("enableTimeRegulation", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = lookahead; });
}

void DtMomObserver::disableTimeRegulation(Exception* e) {
  // Disabling, unlike enabling, has no callback to wait for, so the regulating state is refreshed
  // at once.
  if (report("disableTimeRegulation", theTime, e)) myMomMgr->updateTimeRegulating();
}

// As with regulation, the change takes effect with a later callback, so the request is reported
// and no more.
void DtMomObserver::enableTimeConstrained(Exception* e) { report("enableTimeConstrained", theTime, e); }

// Two updates follow a true result: first the time track is reset, then the constrained state is
// refreshed.
void DtMomObserver::disableTimeConstrained(Exception* e) {
  if (report("disableTimeConstrained", theTime, e)) {
    myMomMgr->resetTimeTrack(false);
    myMomMgr->updateTimeConstrained();
  }
}

// This request and the two next-message requests share one pattern: report the requested time,
// then, on a true result, mark the federate as advancing until its grant.
void DtMomObserver::timeAdvanceRequestAvailable(LogicalTime const& time, Exception* e) {
  if (report("timeAdvanceRequestAvailable", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = time; }))
    advancing(myMomMgr);
}

void DtMomObserver::nextMessageRequest(LogicalTime const& time, Exception* e) {
  if (report("nextMessageRequest", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = time; }))
    advancing(myMomMgr);
}

void DtMomObserver::nextMessageRequestAvailable(LogicalTime const& time, Exception* e) {
  if (report("nextMessageRequestAvailable", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = time; }))
    advancing(myMomMgr);
}

void DtMomObserver::flushQueueRequest(LogicalTime const& time, Exception* e) {
  if (report("flushQueueRequest", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = time; }))
    myMomMgr->updateTimeState();
}

// Both asynchronous-delivery services are reported one letter short, as the reports have always named them.
void DtMomObserver::enableAsynchronousDelivery(Exception* e) {
  if (report("enableAsynchronousDeliver", theTime, e)) myMomMgr->updateAsynchronousDelivery();
}

void DtMomObserver::disableAsynchronousDelivery(Exception* e) {
  if (report("disableAsynchronousDeliver", theTime, e)) myMomMgr->updateAsynchronousDelivery();
}

// The time is filled in by the service but is a reference parameter of the call, so it is reported
// as a supplied argument. The returned argument is the bool that says whether a GALT exists.
void DtMomObserver::queryGALT(LogicalTime& time, bool result, Exception* e) {
  report("queryGALT", theTime, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = time;
    out[0] = result;
  });
}

// The service returns nothing, so the queried time appears as the supplied argument and the list
// of returned ones stays empty.
void DtMomObserver::queryLogicalTime(LogicalTime& time, Exception* e) {
  report("queryLogicalTime", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = time; });
}

// Arranged like queryGALT: the time among the supplied arguments, the bool as the returned one.
void DtMomObserver::queryLITS(LogicalTime& time, bool result, Exception* e) {
  report("queryLITS", theTime, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = time;
    out[0] = result;
  });
}

void DtMomObserver::modifyLookahead(LogicalTimeInterval const& lookahead, Exception* e) {
  report("modifyLookahead", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = lookahead; });
}

// The lookahead is an output of the service, reported as supplied because it is passed by
// reference.
void DtMomObserver::queryLookahead(LogicalTimeInterval& lookahead, Exception* e) {
  report("queryLookahead", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = lookahead; });
}

void DtMomObserver::commitRegionModifications(RegionHandleSet const& regions, Exception* e) {
  report("commitRegionModifications", theDdm, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = regions; });
}

// The support lookups have a real result: the name goes in as supplied, the type found comes out
// as returned.
void DtMomObserver::getOrderType(std::wstring const& name, OrderType result, Exception* e) {
  report("getOrderType", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    out[0] = result;
  });
}

void DtMomObserver::getTransportationType(std::wstring const& name, TransportationType result, Exception* e) {
  report("getTransportationType", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    out[0] = result;
  });
}

// This and the seven advisory switch hooks that follow report the call and leave the manager's
// state alone.
void DtMomObserver::enableObjectClassRelevanceAdvisorySwitch(Exception* e) {
  report("enableObjectClassRelevanceAdvisorySwitch", theSupport, e);
}

void DtMomObserver::disableObjectClassRelevanceAdvisorySwitch(Exception* e) {
  report("disableObjectClassRelevanceAdvisorySwitch", theSupport, e);
}

void DtMomObserver::enableAttributeRelevanceAdvisorySwitch(Exception* e) {
  report("enableAttributeRelevanceAdvisorySwitch", theSupport, e);
}

void DtMomObserver::disableAttributeRelevanceAdvisorySwitch(Exception* e) {
  report("disableAttributeRelevanceAdvisorySwitch", theSupport, e);
}

void DtMomObserver::enableAttributeScopeAdvisorySwitch(Exception* e) {
  report("enableAttributeScopeAdvisorySwitch", theSupport, e);
}

void DtMomObserver::disableAttributeScopeAdvisorySwitch(Exception* e) {
  report("disableAttributeScopeAdvisorySwitch", theSupport, e);
}

void DtMomObserver::enableInteractionRelevanceAdvisorySwitch(Exception* e) {
  report("enableInteractionRelevanceAdvisorySwitch", theSupport, e);
}

void DtMomObserver::disableInteractionRelevanceAdvisorySwitch(Exception* e) {
  report("disableInteractionRelevanceAdvisorySwitch", theSupport, e);
}

// The evoke services follow every pass of a federate's callback loop: unless asked for, they cost one test.
void DtMomObserver::evokeCallback(double minimum, bool result, Exception* e) {
  // Tested before anything else, so with the setting off neither the lambda nor the report is
  // reached. The flag was fixed in the constructor.
  if (!myEvokeCallbackEnabled) return;
  report("evokeCallback", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = minimum;
    out[0] = result;
  });
}

// Enabling and disabling callbacks is reported whatever the evoke setting says; that setting
// covers evokeCallback here.
void DtMomObserver::enableCallbacks(Exception* e) { report("enableCallbacks", theSupport, e); }

void DtMomObserver::disableCallbacks(Exception* e) { report("disableCallbacks", theSupport, e); }

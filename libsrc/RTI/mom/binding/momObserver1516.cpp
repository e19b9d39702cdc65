/*
 * Turns calls of rti1516 services into MOM reports. A reporting hook gives report the service
 * name, its group and the exception pointer; where there is something to list, it adds the number
 * of arguments and results and a lambda that fills those slots. Class handles are assigned
 * together with their record and the observer's verbose level, while other values are simply
 * assigned. The time advance hook also uses what report returns, to decide whether the MOM manager
 * moves to its advancing state. The decode hooks do nothing.
 */
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "momObserver.h"
#include "momObserverForm.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"

using namespace rti1516;

// ---- federation management ----------------------------------------------------------------------------------

void DtMomObserver::synchronizationPointAchieved(std::wstring const& label, Exception* e) {
  // The label is the only argument, so one slot is declared and the result list stays unnamed. The
  // rti1516e hook of the same name declares two slots because it also receives a flag.
  report("synchronizationPointAchieved", theFederation, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = label; });
}

// ---- declaration management ---------------------------------------------------------------------------------

void DtMomObserver::subscribeObjectClassAttributes(ObjectClassHandle cls, AttributeHandleSet const& attributes,
                                                   bool active, Exception* e) {
  report("subscribeObjectClassAttributes", theDeclaration, 3, 0, e, [&](Arguments& in, Arguments&) {
    // One lookup serves both slots, since the attributes are assigned with the record of the class
    // they are subscribed on. It sits inside the lambda, so it is made only when report runs the
    // lambda.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
    in[2] = active;
  });
}

// ---- object management --------------------------------------------------------------------------------------

// ---- ownership management -----------------------------------------------------------------------------------

// ---- time management ----------------------------------------------------------------------------------------

// Reported without its time.
void DtMomObserver::timeAdvanceRequest(LogicalTime const&, Exception* e) {
  // The state change depends on what report returns: on false, this hook leaves the MOM manager as
  // it was. On true, advancing switches the manager to advancing time first and updates the time
  // state second.
  if (report("timeAdvanceRequest", theTime, e)) advancing(myMomMgr);
}

// ---- data distribution management ---------------------------------------------------------------------------

void DtMomObserver::subscribeObjectClassAttributesWithRegions(ObjectClassHandle cls,
                                                              AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                              bool active, Exception* e) {
  report("subscribeObjectClassAttributesWithRegions", theDdm, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(pairs, record, verboseLevel());
    in[2] = active;
  });
}

// ---- support services ---------------------------------------------------------------------------------------

void DtMomObserver::getObjectClassName(ObjectClassHandle handle, std::wstring result, Exception* e) {
  report("getObjectClassName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(handle, classRecord(handle), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getObjectInstanceName(ObjectInstanceHandle handle, std::wstring result, Exception* e) {
  // The instance handle is assigned plainly, with no object record and no verbose level, unlike
  // the class handles in the neighbouring hooks.
  report("getObjectInstanceName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = handle;
    out[0] = result;
  });
}

void DtMomObserver::getAttributeName(ObjectClassHandle cls, AttributeHandle handle, std::wstring result, Exception* e) {
  report("getAttributeName", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(handle, record, verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getInteractionClassName(InteractionClassHandle handle, std::wstring result, Exception* e) {
  report("getInteractionClassName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(handle, interactionRecord(handle), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getParameterName(InteractionClassHandle cls, ParameterHandle handle, std::wstring result,
                                     Exception* e) {
  report("getParameterName", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    // Only the class is given a record here. In getAttributeName the class record is passed on for
    // the attribute handle too.
    in[1] = handle;
    out[0] = result;
  });
}

void DtMomObserver::getOrderName(OrderType type, std::wstring result, Exception* e) {
  report("getOrderName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    out[0] = result;
  });
}

void DtMomObserver::getTransportationName(TransportationType type, std::wstring result, Exception* e) {
  report("getTransportationName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    out[0] = result;
  });
}

void DtMomObserver::getDimensionName(DimensionHandle handle, std::wstring result, Exception* e) {
  report("getDimensionName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = handle;
    out[0] = result;
  });
}

void DtMomObserver::normalizeServiceGroup(ServiceGroupIndicator group, unsigned long result, Exception* e) {
  // The group parameter is the value being normalized and goes into the report as an argument. It
  // has no bearing on theSupport, which is the group the call itself is reported under.
  report("normalizeServiceGroup", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = group;
    out[0] = result;
  });
}

void DtMomObserver::evokeMultipleCallbacks(double minimum, double maximum, bool result, Exception* e) {
  // This test comes before report, so with the flag off neither a normal return nor an exception
  // in e is passed on.
  if (!myEvokeCallbackEnabled) return;
  // The report names the service without its final letter.
  report("evokeMultipleCallback", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = minimum;
    in[1] = maximum;
    out[0] = result;
  });
}

// Decoding a handle is never reported.
void DtMomObserver::decodeFederateHandle(VariableLengthData const&, FederateHandle, Exception*) const {}
// The parameters are unnamed because the empty body reads none of them; an exception handed in
// through the pointer is ignored along with the data and the handle.
void DtMomObserver::decodeObjectClassHandle(VariableLengthData const&, ObjectClassHandle, Exception*) const {}
void DtMomObserver::decodeInteractionClassHandle(VariableLengthData const&, InteractionClassHandle, Exception*) const {}
void DtMomObserver::decodeObjectInstanceHandle(VariableLengthData const&, ObjectInstanceHandle, Exception*) const {}
void DtMomObserver::decodeAttributeHandle(VariableLengthData const&, AttributeHandle, Exception*) const {}
void DtMomObserver::decodeParameterHandle(VariableLengthData const&, ParameterHandle, Exception*) const {}
void DtMomObserver::decodeDimensionHandle(VariableLengthData const&, DimensionHandle, Exception*) const {}
void DtMomObserver::decodeMessageRetractionHandle(VariableLengthData const&, MessageRetractionHandle,
                                                  Exception*) const {}
void DtMomObserver::decodeRegionHandle(VariableLengthData const&, RegionHandle, Exception*) const {}

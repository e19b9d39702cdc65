// The implementor's object management, object-class declaration and object support services: each checks
// and converts its arguments, traces them and calls one operation of the joined federate's object manager.
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/LogicalTime.h>

#include <string>

#include "DtToWString.h"
#include "ahvps.h"
#include "ambImp1516e.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"
#include "timeMgr.h"

using QORRti::DtString;
using QORRti::DtToString;
using QORRti::DtToWString;

namespace {

// Turns a missing object manager into RTIinternalError, so callers can dereference the result at
// once. Services that call this in their final statement report a bad argument ahead of a missing
// manager, because their checks have already run.
DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw rti1516e::RTIinternalError(L"The joined federate has no object manager.");
  return objects;
}

// Does for the object model what objectsOf() does for the object manager. className() and
// classForName() test fom() themselves first, because they need another outcome than
// RTIinternalError when the model is missing.
DtFomClassMgr* modelOf(DtFederateMgr* fm) {
  DtFomClassMgr* fom = fm->fom();
  if (!fom) throw rti1516e::RTIinternalError(L"The joined federate has no object model.");
  return fom;
}

// The engine's set of the API's handles; an invalid handle is RTIinternalError "Invalid handle.", one beyond
// the set's capacity AttributeNotDefined (no class defines it).
DtAttributeHandleSet engineSet(rti1516e::AttributeHandleSet const& handles) {
  // The range test reads a flag of the finished set, so it can only follow the construction.
  // Without it, a set flagged as holding an out-of-range handle would go on to the object manager.
  DtAttributeHandleSet set(handles, 0);
  if (set.hasOutOfRangeHandle()) throw rti1516e::AttributeNotDefined(L"");
  return set;
}

// Supplies text for traces only. At notify level 2 or below it returns an empty string without
// touching the model. A missing model or an unknown handle gives a placeholder instead of an
// exception, so tracing a bad class does not end the call before the object manager sees it.
std::string className(DtFederateMgr* fm, unsigned long handle) {
  if (QORRti::DtNotifyLevel <= 2) return std::string();
  DtFomClassMgr* fom = fm->fom();
  // Reads as (fom && known) ? name : placeholder. The name is asked for only once the handle is
  // known to name a class in the model.
  return fom && fom->classByHandle(handle) ? fom->className(handle, true) : "ObjectClassNotDefined";
}

// Writes one line for the class and then, if a set is given, its attributes. Whole-class services
// pass a null set; only the subscription passes a mode. At level 3, handle 7 with mode "active"
// appears as the class name followed by "(7) active".
void traceClass(DtFederateMgr* fm, unsigned long handle, DtAttributeHandleSet const* set, char const* mode = nullptr) {
  // Leaving here keeps both the name look-up and the printing of the set out of runs at level 2 or
  // below.
  if (QORRti::DtNotifyLevel <= 2) return;
  if (mode)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s\n", className(fm, handle).c_str(), handle, mode);
  else
    QORRti::DtVerbose("RTI=>\t%s(%lu)\n", className(fm, handle).c_str(), handle);
  if (set) set->print();
}

// A null time stands for the overloads without a timestamp, which log the handle alone. The level
// test comes first because turning a time into text takes a virtual call and a string conversion.
void traceTimed(unsigned long handle, rti1516e::LogicalTime const* time) {
  if (QORRti::DtNotifyLevel <= 2) return;
  if (time)
    QORRti::DtVerbose("RTI=>\t%lu %s\n", handle, DtToString(time->toString()).c_str());
  else
    QORRti::DtVerbose("RTI=>\t%lu\n", handle);
}

}  // namespace

// ---- declarations --------------------------------------------------------------------------------------------

#define DT_CLASS_CHECK(service, cls) \
  if (!(cls).isValid()) throw rti1516e::ObjectClassNotDefined(L"Unable to process " service ", invalid handle.");

// Shows the sequence the declaration services share: federate manager, save test, class check,
// conversion, trace, operation. The order decides which error wins: an invalid class handle
// together with an out-of-range attribute gives ObjectClassNotDefined, because the set has not
// been built yet.
void DtRtiAmbassadorImplementor::publishObjectClassAttributes(rti1516e::ObjectClassHandle theClass,
                                                              rti1516e::AttributeHandleSet const& attributeList) {
  DtFederateMgr* fm = prologue("publishObjectClassAttributes", true);
  fm->testSaveProgress();
  // Tests only the form of the handle. A well-formed handle that names no class passes, is traced
  // as ObjectClassNotDefined and is left to the object manager. The service name is joined to wide
  // literals by the preprocessor, so it must be a string literal and not a variable.
  DT_CLASS_CHECK("publishObjectClassAttributes", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  // Converting before tracing means the trace shows the set the manager will receive, and that a
  // bad attribute handle throws before any class line is written.
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  objectsOf(fm)->publish(cls, set);
}

// Takes no attributes, so the trace gets a null set and the class handle is the only argument that
// can be refused here.
void DtRtiAmbassadorImplementor::unpublishObjectClass(rti1516e::ObjectClassHandle theClass) {
  DtFederateMgr* fm = prologue("unpublishObjectClass", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("unpublishObjectClass", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  traceClass(fm, cls, nullptr);
  objectsOf(fm)->unpublishClass(cls);
}

// Withdraws just the listed attributes, where unpublishObjectClass() names the class alone. An
// empty list gets no special treatment here: it is converted and passed on like any other.
void DtRtiAmbassadorImplementor::unpublishObjectClassAttributes(rti1516e::ObjectClassHandle theClass,
                                                                rti1516e::AttributeHandleSet const& attributeList) {
  DtFederateMgr* fm = prologue("unpublishObjectClassAttributes", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("unpublishObjectClassAttributes", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  objectsOf(fm)->unpublishAttributes(cls, set);
}

void DtRtiAmbassadorImplementor::subscribeObjectClassAttributes(rti1516e::ObjectClassHandle theClass,
                                                                rti1516e::AttributeHandleSet const& attributeList,
                                                                bool active, std::wstring const& updateRateDesignator) {
  DtFederateMgr* fm = prologue("subscribeObjectClassAttributes", true);
  fm->testSaveProgress();
  // Refusal needs all three conditions: a designator was given, rate reduction is off, and
  // disabled services are set to throw. If they are not set to throw, the call goes on and the
  // designator still reaches subscribe(). Since this precedes the class check, an invalid class
  // with a refused designator yields InvalidUpdateRateDesignator.
  if (!updateRateDesignator.empty() && !myParams->enableUpdateRateReduction() &&
      myParams->throwExceptionForDisabledService()) {
    printDisabledService("subscribeObjectClassAttributes with update rate designator");
    throw rti1516e::InvalidUpdateRateDesignator(
        L"subscribeObjectClassAttributes with updateRateDesignator with update rate reduction disabled");
  }
  DT_CLASS_CHECK("subscribeObjectClassAttributes", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  // The words are for the trace only; the manager receives the flag itself.
  traceClass(fm, cls, &set, active ? "active" : "passive");
  // The designator is narrowed for the manager. When the caller gave none, it travels as an empty
  // string, so subscribe() is called the same way in both cases.
  objectsOf(fm)->subscribe(cls, set, active, DtString(DtToString(updateRateDesignator).c_str()));
}

void DtRtiAmbassadorImplementor::unsubscribeObjectClass(rti1516e::ObjectClassHandle theClass) {
  DtFederateMgr* fm = prologue("unsubscribeObjectClass", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("unsubscribeObjectClass", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  traceClass(fm, cls, nullptr);
  objectsOf(fm)->unsubscribeClass(cls);
}

// Follows the same steps and error order as unpublishObjectClassAttributes(); only the final
// manager operation differs. A change to the checks in one normally belongs in the other too.
void DtRtiAmbassadorImplementor::unsubscribeObjectClassAttributes(rti1516e::ObjectClassHandle theClass,
                                                                  rti1516e::AttributeHandleSet const& attributeList) {
  DtFederateMgr* fm = prologue("unsubscribeObjectClassAttributes", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("unsubscribeObjectClassAttributes", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  objectsOf(fm)->unsubscribeAttributes(cls, set);
}

// ---- names ---------------------------------------------------------------------------------------------------

namespace {

// The gate of the name services: true when they may act; otherwise the call is reported and, as configured,
// refused.
bool nameReservationEnabled(DtRtiAmbassadorImplementor& implementor, DtRIDParameters* params) {
  // Three outcomes follow: enabled gives true and prints nothing; disabled and set to throw gives
  // a report and RTIinternalError; disabled otherwise gives a report and false, upon which the
  // services return normally without having reserved or released anything.
  if (params->enableNameReservation()) return true;
  implementor.printDisabledService("enableNameReservation");
  if (params->throwExceptionForDisabledService()) throw rti1516e::RTIinternalError(L"enableNameReservation disabled");
  return false;
}

}  // namespace

void DtRtiAmbassadorImplementor::reserveObjectInstanceName(std::wstring const& theObjectInstanceName) {
  // Narrowed before the prologue because the prologue takes the name as extra text. The local
  // string must stay alive through that call, since c_str() points into it.
  std::string const name = DtToString(theObjectInstanceName);
  DtFederateMgr* fm = prologue("reserveObjectInstanceName", true, true, name.c_str());
  fm->testSaveProgress();
  // Stands ahead of the gate, so an empty name is IllegalName even while reservation is disabled.
  // Emptiness is the only naming rule tested at this point.
  if (name.empty()) throw rti1516e::IllegalName(L"Illegal ObjectInstanceName.");
  // The service returns nothing about success; under the 1516-2010 standard the federate learns
  // the outcome through a callback.
  if (nameReservationEnabled(*this, myParams.get())) objectsOf(fm)->reserveObjectInstanceName(name);
}

// Has no test for an empty name, unlike the reservation: whatever name is given goes to the object
// manager once the gate lets it through.
void DtRtiAmbassadorImplementor::releaseObjectInstanceName(std::wstring const& theObjectInstanceName) {
  std::string const name = DtToString(theObjectInstanceName);
  DtFederateMgr* fm = prologue("releaseObjectInstanceName", true, true, name.c_str());
  fm->testSaveProgress();
  if (nameReservationEnabled(*this, myParams.get())) objectsOf(fm)->releaseObjectInstanceName(name);
}

void DtRtiAmbassadorImplementor::reserveMultipleObjectInstanceName(
    std::set<std::wstring> const& theObjectInstanceNames) {
  // Only the count is given to the prologue, for example "size: 3" for three names. The names
  // themselves go to the manager as the caller's wide strings, without the narrowing done for a
  // single name.
  std::string const size = "size: " + std::to_string(theObjectInstanceNames.size());
  DtFederateMgr* fm = prologue("reserveMultipleObjectInstanceName", true, true, size.c_str());
  fm->testSaveProgress();
  // As with a single empty name, the empty set is refused before the gate and therefore also while
  // reservation is disabled.
  if (theObjectInstanceNames.empty()) throw rti1516e::NameSetWasEmpty(L"The name set was empty.");
  if (nameReservationEnabled(*this, myParams.get()))
    objectsOf(fm)->reserveMultipleObjectInstanceName(theObjectInstanceNames);
}

// An empty set is no error here, in contrast to the reservation; it is handed to the manager like
// any other set.
void DtRtiAmbassadorImplementor::releaseMultipleObjectInstanceName(
    std::set<std::wstring> const& theObjectInstanceNames) {
  std::string const size = "size: " + std::to_string(theObjectInstanceNames.size());
  DtFederateMgr* fm = prologue("releaseMultipleObjectInstanceName", true, true, size.c_str());
  fm->testSaveProgress();
  if (nameReservationEnabled(*this, myParams.get()))
    objectsOf(fm)->releaseMultipleObjectInstanceNames(theObjectInstanceNames);
}

// ---- registration, updates and deletion ----------------------------------------------------------------------

rti1516e::ObjectInstanceHandle DtRtiAmbassadorImplementor::registerObjectInstance(
    rti1516e::ObjectClassHandle theClass) {
  DtFederateMgr* fm = prologue("registerObjectInstance", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("registerObjectInstance", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  // The level test spares the name look-up, because the arguments of DtVerbose are evaluated
  // before the call is made.
  if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%s(%lu)\n", className(fm, cls).c_str(), cls);
  // The manager works with plain numbers; the result is wrapped here into the handle type of the
  // API. This overload supplies no instance name.
  return rti1516e::makeObjectInstanceHandle(objectsOf(fm)->registerObj(cls));
}

// Registers under a name chosen by the caller. The name is neither tested for emptiness nor put
// through nameReservationEnabled() here; registerObj() receives it in narrow form and judges it.
rti1516e::ObjectInstanceHandle DtRtiAmbassadorImplementor::registerObjectInstance(
    rti1516e::ObjectClassHandle theClass, std::wstring const& theObjectInstanceName) {
  DtFederateMgr* fm = prologue("registerObjectInstance", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("registerObjectInstance", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  std::string const name = DtToString(theObjectInstanceName);
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s\n", className(fm, cls).c_str(), cls, name.c_str());
  return rti1516e::makeObjectInstanceHandle(objectsOf(fm)->registerObj(cls, name));
}

#define DT_OBJECT_CHECK(service, object) \
  if (!(object).isValid()) throw rti1516e::ObjectInstanceNotKnown(L"Unable to process " service ", invalid handle.");

// Sends values without a timestamp. The object check covers the form of the handle only, so a
// well-formed handle of an unknown instance is left to sendUpdate().
void DtRtiAmbassadorImplementor::updateAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                                                       rti1516e::AttributeHandleValueMap const& theAttributeValues,
                                                       rti1516e::VariableLengthData const& theUserSuppliedTag) {
  DtFederateMgr* fm = prologue("updateAttributeValues", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("updateAttributeValues", theObject);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  // The view reads the caller's map and never changes it.
  DtAhvps const values(const_cast<rti1516e::AttributeHandleValueMap*>(&theAttributeValues));
  traceTimed(object, nullptr);
  values.print();
  // The null time marks the update as untimed. The serial that sendUpdate() returns is dropped,
  // because this overload has no retraction handle to give back.
  objectsOf(fm)->sendUpdate(object, values, nullptr, theUserSuppliedTag);
}

// The timed counterpart: it adds a check of the time before sending and turns the serial of the
// sent message into a retraction handle.
rti1516e::MessageRetractionHandle DtRtiAmbassadorImplementor::updateAttributeValues(
    rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleValueMap const& theAttributeValues,
    rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::LogicalTime const& theTime) {
  DtFederateMgr* fm = prologue("updateAttributeValues", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("updateAttributeValues", theObject);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  DtAhvps const values(const_cast<rti1516e::AttributeHandleValueMap*>(&theAttributeValues));
  traceTimed(object, &theTime);
  values.print();
  // The time check belongs to the time manager, which exists only with time management.
  if (myParams->timeMgmt() != 0 && (!fm->timeMgr() || !fm->timeMgr()->validTsoSendTime(theTime)))
    throw rti1516e::InvalidLogicalTime(L"Unable to process updateAttributeValues.");
  // Reached without any time check when time management is off; the time is then still passed on.
  // With time management on, a missing time manager is treated like an unacceptable time, so the
  // validity test is never made through a null pointer.
  std::uint64_t const serial = objectsOf(fm)->sendUpdate(object, values, &theTime, theUserSuppliedTag);
  // A usable handle needs a nonzero serial and the retract setting. Serial 41 from federate 3
  // gives a handle made of (3, 41); serial 0, or the setting being off, falls through to the
  // default handle.
  if (serial != 0 && myParams->nextEventRequestAndRetractServiceEnabled())
    return rti1516e::makeMessageRetractionHandle(fm->federateHandle(), serial);
  return rti1516e::MessageRetractionHandle();
}

// Like the untimed update, it passes a null time and ignores the returned serial, so such a
// deletion yields nothing that could be retracted.
void DtRtiAmbassadorImplementor::deleteObjectInstance(rti1516e::ObjectInstanceHandle theObject,
                                                      rti1516e::VariableLengthData const& theUserSuppliedTag) {
  DtFederateMgr* fm = prologue("deleteObjectInstance", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("deleteObjectInstance", theObject);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  traceTimed(object, nullptr);
  objectsOf(fm)->deleteObj(object, nullptr, theUserSuppliedTag);
}

// The time goes to deleteObj() as given. The returned handle depends on the serial alone; the
// retract setting that the timed update consults plays no part here.
rti1516e::MessageRetractionHandle DtRtiAmbassadorImplementor::deleteObjectInstance(
    rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const& theUserSuppliedTag,
    rti1516e::LogicalTime const& theTime) {
  DtFederateMgr* fm = prologue("deleteObjectInstance", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("deleteObjectInstance", theObject);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  traceTimed(object, &theTime);
  std::uint64_t const serial = objectsOf(fm)->deleteObj(object, &theTime, theUserSuppliedTag);
  // The federate handle is paired with the serial, so equal serials from two federates still give
  // different retraction handles. Serial 0 means there is nothing to retract and leads to the
  // default handle.
  if (serial != 0) return rti1516e::makeMessageRetractionHandle(fm->federateHandle(), serial);
  return rti1516e::MessageRetractionHandle();
}

// Only the form of the handle is tested here. Whether the instance is known, and whether it may be
// dropped locally, is for localDeleteObj() to decide.
void DtRtiAmbassadorImplementor::localDeleteObjectInstance(rti1516e::ObjectInstanceHandle theObject) {
  DtFederateMgr* fm = prologue("localDeleteObjectInstance", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("localDeleteObjectInstance", theObject);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  traceTimed(object, nullptr);
  objectsOf(fm)->localDeleteObj(object);
}

// Asks for the values of one instance. An invalid object handle wins over a bad attribute handle,
// because the set is converted after the object check.
void DtRtiAmbassadorImplementor::requestAttributeValueUpdate(rti1516e::ObjectInstanceHandle theObject,
                                                             rti1516e::AttributeHandleSet const& theAttributes,
                                                             rti1516e::VariableLengthData const& theUserSuppliedTag) {
  DtFederateMgr* fm = prologue("requestAttributeValueUpdate", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("requestAttributeValueUpdate", theObject);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  traceTimed(object, nullptr);
  // traceTimed() logs the object alone, so the set is printed separately and needs its own level
  // test.
  if (QORRti::DtNotifyLevel > 2) set.print();
  objectsOf(fm)->requestObjectUpdate(object, set, theUserSuppliedTag);
}

void DtRtiAmbassadorImplementor::requestAttributeValueUpdate(rti1516e::ObjectClassHandle theClass,
                                                             rti1516e::AttributeHandleSet const& theAttributes,
                                                             rti1516e::VariableLengthData const& theUserSuppliedTag) {
  // Both overloads share one service name; the extra text passed here tells the class form from
  // the instance form.
  DtFederateMgr* fm = prologue("requestAttributeValueUpdate", true, true, "requestClassAttributeValueUpdate");
  fm->testSaveProgress();
  DT_CLASS_CHECK("requestAttributeValueUpdate", theClass);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  traceClass(fm, cls, &set);
  objectsOf(fm)->requestClassUpdate(cls, set, theUserSuppliedTag, 0);
}

// The type is checked before the handle, even when both are wrong; the trace comes before the set is converted.
void DtRtiAmbassadorImplementor::requestAttributeTransportationTypeChange(
    rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleSet const& theAttributes,
    rti1516e::TransportationType theType) {
  DtFederateMgr* fm = prologue("requestAttributeTransportationTypeChange", true);
  fm->testSaveProgress();
  // An enum can carry other values through a cast, so both accepted ones are named. The trace
  // below relies on this: once only two values remain, anything that is not RELIABLE can be
  // printed as BestEffort.
  if (theType != rti1516e::RELIABLE && theType != rti1516e::BEST_EFFORT)
    throw rti1516e::InvalidTransportationType(
        L"Unable to process requestAttributeTransportationTypeChange, invalid transportation type.");
  DT_OBJECT_CHECK("requestAttributeTransportationTypeChange", theObject);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  QORRti::DtVerbose("RTI=>\t%lu %s\n", object, theType == rti1516e::RELIABLE ? "Reliable" : "BestEffort");
  DtAttributeHandleSet const set = engineSet(theAttributes);
  // The API's enumerator is translated to the engine's own transport value at the last moment; the
  // test above ensures that only RELIABLE or BEST_EFFORT reaches that translation.
  objectsOf(fm)->setAttributeTransportType(object, set, rti1516e::makeTransportTypeImpl(theType));
}

// Only the class is checked; the object manager gets the federate's number within its execution.
void DtRtiAmbassadorImplementor::queryInteractionTransportationType(rti1516e::FederateHandle theFederate,
                                                                    rti1516e::InteractionClassHandle theInteraction) {
  DtFederateMgr* fm = prologue("queryInteractionTransportationType", true);
  fm->testSaveProgress();
  if (!theInteraction.isValid()) throw rti1516e::InteractionClassNotDefined(L"The Interaction was not defined.");
  unsigned long const federate = rti1516e::makeFederateHandleImpl(theFederate);
  unsigned long const interaction = rti1516e::makeInteractionClassHandleImpl(theInteraction);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", federate, interaction);
  // The mask keeps the low 16 bits: handle 65539 (0x10003) becomes 3. The trace above shows the
  // handle before masking, so the two numbers can differ. normalizeFederateHandle() applies the
  // same mask.
  objectsOf(fm)->queryInteractionTransportationType(federate & 0xFFFF, interaction);
}

void DtRtiAmbassadorImplementor::queryAttributeTransportationType(rti1516e::ObjectInstanceHandle theObject,
                                                                  rti1516e::AttributeHandle theAttribute) {
  DtFederateMgr* fm = prologue("queryAttributeTransportationType", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("queryAttributeTransportationType", theObject);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  unsigned long const attribute = rti1516e::makeAttributeHandleImpl(theAttribute);
  if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%lu %lu\n", object, attribute);
  // Nothing is returned to the caller; in the 1516-2010 API the answer to this query arrives
  // through a callback.
  objectsOf(fm)->queryAttributeTransportationType(object, attribute);
}

void DtRtiAmbassadorImplementor::queryAttributeOwnership(rti1516e::ObjectInstanceHandle theObject,
                                                         rti1516e::AttributeHandle theAttribute) {
  DtFederateMgr* fm = prologue("queryAttributeOwnership", true);
  fm->testSaveProgress();
  // The object is tested before the attribute, so with both handles invalid the caller sees
  // ObjectInstanceNotKnown.
  if (!theObject.isValid()) throw rti1516e::ObjectInstanceNotKnown(L"Unable to process queryAttributeOwnership.");
  if (!theAttribute.isValid()) throw rti1516e::AttributeNotDefined(L"Unable to process queryAttributeOwnership.");
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  unsigned long const attribute = rti1516e::makeAttributeHandleImpl(theAttribute);
  // Fetched ahead of the trace because the trace needs it too: an attribute is named within a
  // class, and the manager supplies the class of this object.
  DtObjectMgr* objects = objectsOf(fm);
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose("RTI=>\t%lu %s(%lu)\n", object,
                      modelOf(fm)->attrName(attribute, objects->objectClass(object), true), attribute);
  objects->queryOwnership(object, attribute);
}

// Answers at once from the federate's own record of the instance, unlike
// queryAttributeOwnership(), which hands the question on and returns nothing.
bool DtRtiAmbassadorImplementor::isAttributeOwnedByFederate(rti1516e::ObjectInstanceHandle theObject,
                                                            rti1516e::AttributeHandle theAttribute) {
  DtFederateMgr* fm = prologue("isAttributeOwnedByFederate", true);
  fm->testSaveProgress();
  if (!theObject.isValid()) throw rti1516e::ObjectInstanceNotKnown(L"Unable to process isAttributeOwnedByFederate.");
  if (!theAttribute.isValid()) throw rti1516e::AttributeNotDefined(L"Unable to process isAttributeOwnedByFederate.");
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  unsigned long const attribute = rti1516e::makeAttributeHandleImpl(theAttribute);
  DtRtiObject* record = objectsOf(fm)->knownObj(object);
  // A handle can be well formed and still name an instance this federate has no record of; that
  // case gets the same exception as an invalid handle, but with empty text.
  if (!record) throw rti1516e::ObjectInstanceNotKnown(L"");
  // The attribute must belong to the class under which the instance is known; existing somewhere
  // in the model is not enough. A false result therefore means "defined but not owned". The null
  // test on the class comes first, and the trace below depends on it as well.
  if (!record->knownClass() || !record->knownClass()->allAttrs().isMember(attribute))
    throw rti1516e::AttributeNotDefined(L"");
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose("RTI=>\t%lu %s(%lu)\n", object, record->knownClass()->attrName(attribute).c_str(), attribute);
  return record->owned(attribute);
}

// ---- support services: object classes, attributes and instances ---------------------------------------------

namespace {

// A valid-form handle that names no class of the FOM is reported through the service's own exception.
DtObjectClassInfo* classForName(DtFederateMgr* fm, unsigned long handle, char const* service) {
  // Testing fom() before modelOf() makes a missing model come out as InvalidObjectClassHandle, the
  // same as an unknown class, instead of the RTIinternalError that modelOf() would throw.
  DtObjectClassInfo* cls = fm->fom() ? modelOf(fm)->classByHandle(handle) : nullptr;
  if (!cls)
    throw rti1516e::InvalidObjectClassHandle(DtToWString((std::string("Unable to process ") + service + ".").c_str()));
  // The callers here ignore the pointer and use the function purely as an existence test ahead of
  // their own look-up.
  return cls;
}

}  // namespace

// From here to getUpdateRateValueForAttribute() the services look things up without calling
// testSaveProgress(), which the object services above call right after the prologue.
rti1516e::ObjectClassHandle DtRtiAmbassadorImplementor::getObjectClassHandle(std::wstring const& theName) {
  DtFederateMgr* fm = prologue("getObjectClassHandle", true);
  std::string const name = DtToString(theName);
  QORRti::DtVerbose("RTI=>\t%s\n", name.c_str());
  // The result is not examined here, so an unknown name is left to classHandle(). The line with
  // the handle is written only when that call returns.
  unsigned long const handle = modelOf(fm)->classHandle(name.c_str(), true);
  QORRti::DtVerbose << "RTI=>\tHandle = " << handle << "\n";
  return rti1516e::makeObjectClassHandle(handle);
}

std::wstring DtRtiAmbassadorImplementor::getObjectClassName(rti1516e::ObjectClassHandle theHandle) {
  DtFederateMgr* fm = prologue("getObjectClassName", true);
  if (!theHandle.isValid())
    throw rti1516e::InvalidObjectClassHandle(L"Unable to process getObjectClassName, invalid handle.");
  unsigned long const handle = rti1516e::makeObjectClassHandleImpl(theHandle);
  QORRti::DtVerbose("RTI=>\t%lu\n", handle);
  // Checks existence before the name is fetched, so a well-formed handle that names no class is
  // reported with this service's own exception instead of being left to className().
  classForName(fm, handle, "getObjectClassName");
  char const* name = modelOf(fm)->className(handle, true);
  QORRti::DtVerbose("RTI=>\tClassName = %s\n", name);
  return DtToWString(name);
}

// The joined check and the handle check both precede the prologue, so an invalid handle is refused
// before the prologue runs. The federate manager comes from validateIsJoined(), and the prologue's
// result is not needed.
rti1516e::ObjectClassHandle DtRtiAmbassadorImplementor::getKnownObjectClassHandle(
    rti1516e::ObjectInstanceHandle theObject) {
  DtFederateMgr* fm = validateIsJoined("getKnownObjectClassHandle");
  if (!theObject.isValid()) throw rti1516e::ObjectInstanceNotKnown(L"getKnownObjectClassHandle");
  prologue("getKnownObjectClassHandle", true);
  unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(theObject);
  QORRti::DtVerbose("RTI=>\t%lu\n", object);
  DtRtiObject const* record = objectsOf(fm)->knownObj(object);
  if (!record) throw rti1516e::ObjectInstanceNotKnown(L"ObjectInstanceNotKnown");
  // Gives the class under which this federate knows the instance. In HLA that can be a superclass
  // of the class it was registered with.
  return rti1516e::makeObjectClassHandle(record->knownClassHandle());
}

rti1516e::ObjectInstanceHandle DtRtiAmbassadorImplementor::getObjectInstanceHandle(std::wstring const& theName) {
  DtFederateMgr* fm = prologue("getObjectInstanceHandle", true);
  std::string const name = DtToString(theName);
  QORRti::DtVerbose("RTI=>\t%s\n", name.c_str());
  // The manager's number is wrapped first and then judged by isValid(): a name it cannot find is
  // recognised by the number making an invalid handle, which becomes ObjectInstanceNotKnown.
  rti1516e::ObjectInstanceHandle const handle =
      rti1516e::makeObjectInstanceHandle(objectsOf(fm)->objectHandle(name.c_str()));
  if (!handle.isValid()) throw rti1516e::ObjectInstanceNotKnown(L"ObjectInstanceNotKnown");
  return handle;
}

std::wstring DtRtiAmbassadorImplementor::getObjectInstanceName(rti1516e::ObjectInstanceHandle theHandle) {
  DtFederateMgr* fm = prologue("getObjectInstanceName", true);
  if (!theHandle.isValid())
    throw rti1516e::ObjectInstanceNotKnown(L"Unable to process getObjectInstanceName, invalid handle.");
  unsigned long const handle = rti1516e::makeObjectInstanceHandleImpl(theHandle);
  QORRti::DtVerbose("RTI=>getObjectInstanceName: %lu\n", handle);
  // Only the form of the handle has been tested so far; a well-formed handle of an unknown
  // instance is left to objectName().
  char const* name = objectsOf(fm)->objectName(handle);
  QORRti::DtVerbose("RTI=>\tObjectInstanceName = %s\n", name);
  return DtToWString(name);
}

rti1516e::AttributeHandle DtRtiAmbassadorImplementor::getAttributeHandle(rti1516e::ObjectClassHandle whichClass,
                                                                         std::wstring const& theAttributeName) {
  DtFederateMgr* fm = prologue("getAttributeHandle", true);
  if (!whichClass.isValid())
    throw rti1516e::InvalidObjectClassHandle(L"Unable to process getAttributeHandle, invalid handle.");
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(whichClass);
  std::string const name = DtToString(theAttributeName);
  QORRti::DtVerbose("RTI=>\t%s %lu\n", name.c_str(), cls);
  // Separates two errors: an unknown class is reported here as InvalidObjectClassHandle, while an
  // unknown attribute name within a known class is left to attrHandle().
  classForName(fm, cls, "getAttributeHandle");
  return rti1516e::makeAttributeHandle(modelOf(fm)->attrHandle(name.c_str(), cls, true));
}

std::wstring DtRtiAmbassadorImplementor::getAttributeName(rti1516e::ObjectClassHandle whichClass,
                                                          rti1516e::AttributeHandle theHandle) {
  DtFederateMgr* fm = prologue("getAttributeName", true);
  if (!whichClass.isValid()) throw rti1516e::InvalidObjectClassHandle(L"Unable to process getAttributeName.");
  if (!theHandle.isValid()) throw rti1516e::InvalidAttributeHandle(L"Unable to process getAttributeName.");
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(whichClass);
  unsigned long const attribute = rti1516e::makeAttributeHandleImpl(theHandle);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", cls, attribute);
  classForName(fm, cls, "getAttributeName");
  // The model takes the attribute first and the class second, the reverse of this method's own
  // parameters. Both are plain numbers by now, so the compiler would not notice a swap.
  return DtToWString(modelOf(fm)->attrName(attribute, cls, true));
}

// Neither handle is tested or traced in this body; both are converted and the object manager's
// answer is returned unchanged.
double DtRtiAmbassadorImplementor::getUpdateRateValueForAttribute(rti1516e::ObjectInstanceHandle theObject,
                                                                  rti1516e::AttributeHandle theAttribute) {
  DtFederateMgr* fm = prologue("getUpdateRateValueForAttribute", true);
  return objectsOf(fm)->getUpdateRateForAttribute(rti1516e::makeObjectInstanceHandleImpl(theObject),
                                                  rti1516e::makeAttributeHandleImpl(theAttribute));
}

// ---- advisory switches ---------------------------------------------------------------------------------------

#define DT_OBJECT_SWITCH(service, operation)      \
  void DtRtiAmbassadorImplementor::service() {    \
    DtFederateMgr* fm = prologue(#service, true); \
    fm->testSaveProgress();                       \
    objectsOf(fm)->operation();                   \
  }
// Each use defines a whole method: the first argument becomes the method name and, as a string,
// the name given to the prologue; the second is the manager operation. No setting guards these
// four, unlike the scope switches below.
DT_OBJECT_SWITCH(enableObjectClassRelevanceAdvisorySwitch, enableClassRelevanceSwitch)
DT_OBJECT_SWITCH(disableObjectClassRelevanceAdvisorySwitch, disableClassRelevanceSwitch)
DT_OBJECT_SWITCH(enableAttributeRelevanceAdvisorySwitch, enableAttributeRelevanceSwitch)
DT_OBJECT_SWITCH(disableAttributeRelevanceAdvisorySwitch, disableAttributeRelevanceSwitch)
#undef DT_OBJECT_SWITCH

// The scope switches follow data distribution management: without it they are a disabled service.
void DtRtiAmbassadorImplementor::enableAttributeScopeAdvisorySwitch() {
  DtFederateMgr* fm = prologue("enableAttributeScopeAdvisorySwitch", true);
  fm->testSaveProgress();
  // While the service is off the call is always reported. It then ends either in an internal error
  // or in a plain return that leaves the switch untouched, depending on the setting for disabled
  // services.
  if (myParams->dataDistMgmt() == 0) {
    printDisabledService("enableAttributeScopeAdvisorySwitch");
    if (myParams->throwExceptionForDisabledService()) throwInternalError("enableAttributeScopeAdvisorySwitc disabled");
    return;
  }
  // Reports a missing object manager as FederateNotExecutionMember, where objectsOf() would give
  // RTIinternalError. Replacing these two statements with objectsOf() would change the exception a
  // caller sees.
  if (!fm->objMgr()) throw rti1516e::FederateNotExecutionMember(L"");
  fm->objMgr()->enableAttributeScopeSwitch();
}

void DtRtiAmbassadorImplementor::disableAttributeScopeAdvisorySwitch() {
  DtFederateMgr* fm = prologue("disableAttributeScopeAdvisorySwitch", true);
  fm->testSaveProgress();
  // The same gate as in enableAttributeScopeAdvisorySwitch(), so turning the switch off without
  // data distribution management is also reported and, if so configured, refused.
  if (myParams->dataDistMgmt() == 0) {
    printDisabledService("disableAttributeScopeAdvisorySwitch");
    if (myParams->throwExceptionForDisabledService()) throwInternalError("disableAttributeScopeAdvisorySwitc disabled");
    return;
  }
  objectsOf(fm)->disableAttributeScopeSwitch();
}

// The object management, object-class declaration and object support services of both 1516 implementors: each
// checks and converts its arguments, traces them and calls one operation of the joined federate's object manager.
#include <QOR/qzutil/qzHashKey.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/LogicalTime.h>

#include <string>

#include "DtToWString.h"
#include "ahvps.h"
#include "ambImpShared.h"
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

// Never returns null, which lets the services call an operation directly on the result. They
// mostly ask for it last, so a missing manager is reported after errors in the caller's arguments.
DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw QORApi::RTIinternalError(L"The joined federate has no object manager.");
  return objects;
}

// Gives the FOM or throws RTIinternalError. The name services call classForName first, so that a
// missing FOM already appears as an invalid class handle and this exception does not arise there.
DtFomClassMgr* modelOf(DtFederateMgr* fm) {
  DtFomClassMgr* fom = fm->fom();
  if (!fom) throw QORApi::RTIinternalError(L"The joined federate has no object model.");
  return fom;
}

// The engine's set of the API's handles; an invalid handle is RTIinternalError "Invalid handle.", one beyond
// the set's capacity AttributeNotDefined (no class defines it).
DtAttributeHandleSet engineSet(QORApi::AttributeHandleSet const& handles) {
  // The constructor does not stop at a handle beyond the capacity; it only notes it in the set.
  // The flag must be read before the set is used, or the engine would work on a set that lacks an
  // attribute the caller asked for.
  DtAttributeHandleSet set(handles, 0);
  if (set.hasOutOfRangeHandle()) throw QORApi::AttributeNotDefined(L"");
  return set;
}

// For traces only. At level 2 and below it returns an empty string without touching the FOM, so
// its result must never be used as an answer to the federate; the name services ask className of
// the FOM instead.
std::string className(DtFederateMgr* fm, unsigned long handle) {
  if (QORRti::DtNotifyLevel <= 2) return std::string();
  DtFomClassMgr* fom = fm->fom();
  // The class is looked up before its name is requested, so an unknown handle prints the
  // placeholder and the trace does not end the call. The real refusal is left to the steps that
  // follow.
  return fom && fom->classByHandle(handle) ? fom->className(handle, true) : "ObjectClassNotDefined";
}

// Prints one line for the class and then, if a set is given, its attributes. Services that act on
// a whole class pass a null set; only the subscriptions pass a mode, so class X with handle 12
// shows as "X(12) passive" there and as "X(12)" elsewhere.
void traceClass(DtFederateMgr* fm, unsigned long handle, DtAttributeHandleSet const* set, char const* mode = nullptr) {
  if (QORRti::DtNotifyLevel <= 2) return;
  if (mode)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s\n", className(fm, handle).c_str(), handle, mode);
  else
    QORRti::DtVerbose("RTI=>\t%s(%lu)\n", className(fm, handle).c_str(), handle);
  if (set) set->print();
}

// Also used for calls that have no time at all: a null time prints the object's number alone. The
// level test spares the conversion of the time to text.
void traceTimed(unsigned long handle, QORApi::LogicalTime const* time) {
  if (QORRti::DtNotifyLevel <= 2) return;
  if (time)
    QORRti::DtVerbose("RTI=>\t%lu %s\n", handle, DtToString(time->toString()).c_str());
  else
    QORRti::DtVerbose("RTI=>\t%lu\n", handle);
}

}  // namespace

// ---- declarations --------------------------------------------------------------------------------------------

#define DT_CLASS_CHECK(service, cls) \
  if (!(cls).isValid()) throw QORApi::ObjectClassNotDefined(DtAmbTexts::invalidHandle(service));

#if defined(QOR_LRC_1516)
// The declaration services: joined check under the check name, count, trace under the service's own name,
// class check, then the save and restore check early (before the conversion) or late (just before the engine).
DtFederateMgr* DtRtiAmbassadorImplementor::declarationEntry(char const* checkName, char const* serviceName) {
  // Filled in by joinedAndCounted and then handed to traceHeader, so the header carries the number
  // of this very call. A federate that is not joined is refused before anything is traced.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted(checkName, count);
  // The two names can differ: unpublishObjectClassAttributes is checked as "unpublishObjectClass"
  // but traced under its own name. Swapping the arguments would change the exception text and the
  // trace.
  traceHeader(serviceName, count, fm);
  // Ends the header line, since the declarations print their arguments on lines of their own.
  QORRti::DtVerbose << "\n";
  return fm;
}

void DtRtiAmbassadorImplementor::publishObjectClassAttributes(QORApi::ObjectClassHandle theClass,
                                                              QORApi::AttributeHandleSet const& attributeList) {
  // The join check speaks of publishObjectClass, while the trace and the handle check use the full
  // service name.
  DtFederateMgr* fm = declarationEntry("publishObjectClass", "publishObjectClassAttributes");
  DT_CLASS_CHECK("publishObjectClassAttributes", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  // The conversion can throw for a bad attribute handle, and it stands before both the trace and
  // the save check. A bad set is therefore reported even during a save, and no class line is
  // printed for it.
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  // The late position: the arguments are already checked, converted and traced, and only the
  // engine call remains.
  fm->testSaveProgress();
  objectsOf(fm)->publish(cls, set);
}

void DtRtiAmbassadorImplementor::unpublishObjectClass(QORApi::ObjectClassHandle theClass) {
  DtFederateMgr* fm = declarationEntry("unpublishObjectClass", "unpublishObjectClass");
  DT_CLASS_CHECK("unpublishObjectClass", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  // The null set says that the whole class is meant, so the trace shows no attribute list.
  traceClass(fm, cls, nullptr);
  fm->testSaveProgress();
  objectsOf(fm)->unpublishClass(cls);
}

// Removes only the listed attributes from the publication, through another engine operation than
// the whole-class form above. An empty set is passed on as it is; it is not turned into the whole
// class here.
void DtRtiAmbassadorImplementor::unpublishObjectClassAttributes(QORApi::ObjectClassHandle theClass,
                                                                QORApi::AttributeHandleSet const& attributeList) {
  DtFederateMgr* fm = declarationEntry("unpublishObjectClass", "unpublishObjectClassAttributes");
  DT_CLASS_CHECK("unpublishObjectClassAttributes", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  fm->testSaveProgress();
  objectsOf(fm)->unpublishAttributes(cls, set);
}

void DtRtiAmbassadorImplementor::subscribeObjectClassAttributes(QORApi::ObjectClassHandle theClass,
                                                                QORApi::AttributeHandleSet const& attributeList,
                                                                bool active) {
  DtFederateMgr* fm = declarationEntry("subscribeObjectClassAttributes", "subscribeObjectClassAttributes");
  DT_CLASS_CHECK("subscribeObjectClassAttributes", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  // The word in the trace and the flag given to subscribe below both come from active, so the two
  // cannot disagree.
  traceClass(fm, cls, &set, active ? "active" : "passive");
  fm->testSaveProgress();
  objectsOf(fm)->subscribe(cls, set, active);
}

void DtRtiAmbassadorImplementor::unsubscribeObjectClass(QORApi::ObjectClassHandle theClass) {
  DtFederateMgr* fm = declarationEntry("unsubscribeObjectClass", "unsubscribeObjectClass");
  DT_CLASS_CHECK("unsubscribeObjectClass", theClass);
  // The early position: a call refused here shows its header but no class line, whereas the
  // publications above trace the class first. Only the validity of the class handle is tested
  // before it.
  fm->testSaveProgress();
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  traceClass(fm, cls, nullptr);
  objectsOf(fm)->unsubscribeClass(cls);
}

void DtRtiAmbassadorImplementor::unsubscribeObjectClassAttributes(QORApi::ObjectClassHandle theClass,
                                                                  QORApi::AttributeHandleSet const& attributeList) {
  DtFederateMgr* fm = declarationEntry("unsubscribeObjectClass", "unsubscribeObjectClassAttributes");
  DT_CLASS_CHECK("unsubscribeObjectClassAttributes", theClass);
  // Stands before engineSet, so during a save a bad attribute handle goes unnoticed and the caller
  // gets the save check's answer; in the publishing services of this generation it is the other
  // way round.
  fm->testSaveProgress();
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  objectsOf(fm)->unsubscribeAttributes(cls, set);
}
#else
// In this generation the declarations share one order: entry, save check, class check, conversion
// of the set, trace, engine. The save check thus wins over any fault in the arguments.
void DtRtiAmbassadorImplementor::publishObjectClassAttributes(QORApi::ObjectClassHandle theClass,
                                                              QORApi::AttributeHandleSet const& attributeList) {
  DtFederateMgr* fm = prologue("publishObjectClassAttributes", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("publishObjectClassAttributes", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  // The set is built before the trace because the trace prints the converted set, not the
  // caller's; a bad attribute handle therefore ends the call before its class line.
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  objectsOf(fm)->publish(cls, set);
}

void DtRtiAmbassadorImplementor::unpublishObjectClass(QORApi::ObjectClassHandle theClass) {
  DtFederateMgr* fm = prologue("unpublishObjectClass", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("unpublishObjectClass", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  // No set is given, so the trace names the class alone.
  traceClass(fm, cls, nullptr);
  objectsOf(fm)->unpublishClass(cls);
}

void DtRtiAmbassadorImplementor::unpublishObjectClassAttributes(QORApi::ObjectClassHandle theClass,
                                                                QORApi::AttributeHandleSet const& attributeList) {
  DtFederateMgr* fm = prologue("unpublishObjectClassAttributes", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("unpublishObjectClassAttributes", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  // Attribute by attribute, where unpublishObjectClass withdraws the class as a whole; the engine
  // has a separate operation for each.
  objectsOf(fm)->unpublishAttributes(cls, set);
}

void DtRtiAmbassadorImplementor::subscribeObjectClassAttributes(QORApi::ObjectClassHandle theClass,
                                                                QORApi::AttributeHandleSet const& attributeList,
                                                                bool active, std::wstring const& updateRateDesignator) {
  DtFederateMgr* fm = prologue("subscribeObjectClassAttributes", true);
  fm->testSaveProgress();
  // Refuses only when three things hold: a designator was given, rate reduction is off, and
  // disabled services are configured to throw. If the last does not hold, the subscription goes
  // ahead and the designator still reaches the object manager. The test precedes the class check,
  // so with both wrong the caller gets InvalidUpdateRateDesignator.
  if (!updateRateDesignator.empty() && !myParams->enableUpdateRateReduction() &&
      myParams->throwExceptionForDisabledService()) {
    // Reported only on the way to the exception; a designator that is let through with reduction
    // disabled leaves no such message.
    printDisabledService("subscribeObjectClassAttributes with update rate designator");
    throw QORApi::InvalidUpdateRateDesignator(
        L"subscribeObjectClassAttributes with updateRateDesignator with update rate reduction disabled");
  }
  DT_CLASS_CHECK("subscribeObjectClassAttributes", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set, active ? "active" : "passive");
  // The designator is narrowed and wrapped in the engine's string type. An empty one is passed as
  // an empty string, so the engine sees the same call shape with or without a rate.
  objectsOf(fm)->subscribe(cls, set, active, DtString(DtToString(updateRateDesignator).c_str()));
}

void DtRtiAmbassadorImplementor::unsubscribeObjectClass(QORApi::ObjectClassHandle theClass) {
  DtFederateMgr* fm = prologue("unsubscribeObjectClass", true);
  // As in the other declarations of this generation, the save check comes first; the 1516-2000
  // form tests the class handle before it.
  fm->testSaveProgress();
  DT_CLASS_CHECK("unsubscribeObjectClass", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  traceClass(fm, cls, nullptr);
  objectsOf(fm)->unsubscribeClass(cls);
}

void DtRtiAmbassadorImplementor::unsubscribeObjectClassAttributes(QORApi::ObjectClassHandle theClass,
                                                                  QORApi::AttributeHandleSet const& attributeList) {
  DtFederateMgr* fm = prologue("unsubscribeObjectClassAttributes", true);
  fm->testSaveProgress();
  DT_CLASS_CHECK("unsubscribeObjectClassAttributes", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, cls, &set);
  // Ends the subscription to the listed attributes only; the class handle and the set have both
  // been checked and converted by now.
  objectsOf(fm)->unsubscribeAttributes(cls, set);
}
#endif

// ---- names ---------------------------------------------------------------------------------------------------

namespace {

// The gate of the name services: true when they may act; otherwise the call is reported and, as configured,
// refused.
bool nameReservationEnabled(DtRtiAmbassadorImplementor& implementor, DtRIDParameters* params) {
  // The caller acts only on true. With the service off there are two outcomes, both after a
  // report: an exception if so configured, else false, and then the service returns normally with
  // nothing reserved or released.
  if (params->enableNameReservation()) return true;
  implementor.printDisabledService("enableNameReservation");
  // The report above comes first, so it is made whether or not the exception follows.
  if (params->throwExceptionForDisabledService()) throw QORApi::RTIinternalError(L"enableNameReservation disabled");
  return false;
}

}  // namespace

void DtRtiAmbassadorImplementor::reserveObjectInstanceName(std::wstring const& theObjectInstanceName) {
  // Narrowed before the entry because the entry line shows the name as the call's argument. The
  // string is a local, so the pointer given to prologue stays valid through that call.
  std::string const name = DtToString(theObjectInstanceName);
  DtFederateMgr* fm = prologue("reserveObjectInstanceName", true, true, name.c_str());
  // Precedes the test for an empty name, so during a save even an empty name gets the save check's
  // answer.
  fm->testSaveProgress();
#if !defined(QOR_LRC_1516)
  // A 1516-2000 name goes to the object manager as it is, empty or not.
  if (name.empty()) throw QORApi::IllegalName(L"Illegal ObjectInstanceName.");
#endif
  // If the gate says no without throwing, the call ends here and the object manager never hears of
  // the name.
  if (nameReservationEnabled(*this, myParams.get())) objectsOf(fm)->reserveObjectInstanceName(name);
}

#if !defined(QOR_LRC_1516)
void DtRtiAmbassadorImplementor::releaseObjectInstanceName(std::wstring const& theObjectInstanceName) {
  std::string const name = DtToString(theObjectInstanceName);
  // Same road as the reservation, with the name on the entry line, but without a test for an empty
  // name.
  DtFederateMgr* fm = prologue("releaseObjectInstanceName", true, true, name.c_str());
  fm->testSaveProgress();
  if (nameReservationEnabled(*this, myParams.get())) objectsOf(fm)->releaseObjectInstanceName(name);
}

void DtRtiAmbassadorImplementor::reserveMultipleObjectInstanceName(
    std::set<std::wstring> const& theObjectInstanceNames) {
  // The entry line shows how many names there are rather than the names: three of them give "size:
  // 3".
  std::string const size = "size: " + std::to_string(theObjectInstanceNames.size());
  // Its entry line has a blank before the parenthesis; the joined check names the service alone.
  checkedFedMgr("reserveMultipleObjectInstanceName", true);
  // prologue does the join check again, under the name with the blank. Having the plain check go
  // first means that a federate that is not joined gets the plain service name in its exception.
  // Its returned pointer is not needed, as this line delivers it.
  DtFederateMgr* fm = prologue("reserveMultipleObjectInstanceName ", true, true, size.c_str());
  fm->testSaveProgress();
  // Comes before the gate, so an empty set throws NameSetWasEmpty even where name reservation is
  // switched off.
  if (theObjectInstanceNames.empty()) throw QORApi::NameSetWasEmpty(L"The name set was empty.");
  if (nameReservationEnabled(*this, myParams.get()))
    objectsOf(fm)->reserveMultipleObjectInstanceName(theObjectInstanceNames);
}

void DtRtiAmbassadorImplementor::releaseMultipleObjectInstanceName(
    std::set<std::wstring> const& theObjectInstanceNames) {
  std::string const size = "size: " + std::to_string(theObjectInstanceNames.size());
  // Its entry line has a blank before the parenthesis; the joined check names the service alone.
  checkedFedMgr("releaseMultipleObjectInstanceName", true);
  DtFederateMgr* fm = prologue("releaseMultipleObjectInstanceName ", true, true, size.c_str());
  fm->testSaveProgress();
  // Gate and manager call as for the reservation, except that the size of the set is not tested
  // first: an empty set reaches the object manager.
  if (nameReservationEnabled(*this, myParams.get()))
    objectsOf(fm)->releaseMultipleObjectInstanceNames(theObjectInstanceNames);
}
#endif

// ---- registration, updates and deletion ----------------------------------------------------------------------

QORApi::ObjectInstanceHandle DtRtiAmbassadorImplementor::registerObjectInstance(QORApi::ObjectClassHandle theClass) {
  // Registration without a name: the caller supplies only the class, and the object manager's
  // result becomes the new instance's handle.
  DtFederateMgr* fm = prologue("registerObjectInstance", true);
  // DtAmbSave has two places around the class check, early before it and late after it. Both calls
  // are needed in this order, since the two generations differ on whether the save check or the
  // class check goes first.
  DtAmbSave::early(fm);
  DT_CLASS_CHECK("registerObjectInstance", theClass);
  DtAmbSave::late(fm);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  // className already yields an empty string at a low level; the test here also spares the call
  // and the formatting. The class is traced after both checks, so a refused registration prints no
  // class line.
  if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%s(%lu)\n", className(fm, cls).c_str(), cls);
  return QORApi::makeObjectInstanceHandle(objectsOf(fm)->registerObj(cls));
}

QORApi::ObjectInstanceHandle DtRtiAmbassadorImplementor::registerObjectInstance(
    QORApi::ObjectClassHandle theClass, std::wstring const& theObjectInstanceName) {
  // The same checks in the same order as without a name. The name itself is not examined here; it
  // goes to the object manager as given, once it is narrowed.
  DtFederateMgr* fm = prologue("registerObjectInstance", true);
  DtAmbSave::early(fm);
  DT_CLASS_CHECK("registerObjectInstance", theClass);
  DtAmbSave::late(fm);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  std::string const name = DtToString(theObjectInstanceName);
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s\n", className(fm, cls).c_str(), cls, name.c_str());
  // The second argument selects the manager's registration under a chosen name.
  return QORApi::makeObjectInstanceHandle(objectsOf(fm)->registerObj(cls, name));
}

#define DT_OBJECT_CHECK(service, object) \
  if (!(object).isValid()) throw QORApi::ObjectInstanceNotKnown(DtAmbTexts::invalidHandle(service));

#if defined(QOR_LRC_1516)
// The common start of the timed, untimed and local deletion in this generation. It checks that the
// federate is joined, counts the call, checks and converts the handle, traces, and tests the save
// state, and it gives back two things: the federate manager as its result and the engine's object
// number through object.
DtFederateMgr* DtRtiAmbassadorImplementor::deletionEntry(char const* serviceName,
                                                         QORApi::ObjectInstanceHandle const& theObject,
                                                         QORApi::LogicalTime const* time, unsigned long& object) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted(serviceName, count);
  // Throws before object is assigned and before the entry line, so a malformed handle leaves the
  // caller's 0 in place and no trace, though the call has been counted.
  DT_OBJECT_CHECK(serviceName, theObject);
  object = QORApi::makeObjectInstanceHandleImpl(theObject);
  traceEntryLine(serviceName, count, fm);
  // A null time, as from the untimed and local deletions, prints the object's number alone.
  traceTimed(object, time);
  // Last, so that the services can go to the engine, or to their time check, as soon as this
  // function returns.
  fm->testSaveProgress();
  return fm;
}
#endif

void DtRtiAmbassadorImplementor::updateAttributeValues(QORApi::ObjectInstanceHandle theObject,
                                                       QORApi::AttributeHandleValueMap const& theAttributeValues,
                                                       QORApi::VariableLengthData const& theUserSuppliedTag) {
  DtFederateMgr* fm = prologue("updateAttributeValues", true);
  // early and late enclose the handle check as in the registrations; the values are wrapped and
  // traced only after both.
  DtAmbSave::early(fm);
  DT_OBJECT_CHECK("updateAttributeValues", theObject);
  DtAmbSave::late(fm);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  // The view reads the caller's map and never changes it.
  DtAhvps const values(const_cast<QORApi::AttributeHandleValueMap*>(&theAttributeValues));
  // The null stands for the missing time stamp and keeps the line to the object's number.
  traceTimed(object, nullptr);
  values.print();
  // A null time makes this an update without a time stamp. The serial that the timed form uses is
  // ignored, since this overload has no retraction handle to return.
  objectsOf(fm)->sendUpdate(object, values, nullptr, theUserSuppliedTag);
}

// The update with a time stamp. Handle and save checks come first, then the trace, then the check
// of the stamp, so a refused stamp can be read in the trace before InvalidLogicalTime is thrown.
QORApi::MessageRetractionHandle DtRtiAmbassadorImplementor::updateAttributeValues(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleValueMap const& theAttributeValues,
    QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::LogicalTime const& theTime) {
  DtFederateMgr* fm = prologue("updateAttributeValues", true);
  DtAmbSave::early(fm);
  DT_OBJECT_CHECK("updateAttributeValues", theObject);
  DtAmbSave::late(fm);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  DtAhvps const values(const_cast<QORApi::AttributeHandleValueMap*>(&theAttributeValues));
  traceTimed(object, &theTime);
  values.print();
  // The time check belongs to the time manager, which exists only with time management.
  if (myParams->timeMgmt() != 0 && (!fm->timeMgr() || !fm->timeMgr()->acceptsTimedSend(theTime)))
    throw QORApi::InvalidLogicalTime(DtAmbTexts::unable("updateAttributeValues"));
  // The address of the caller's time is passed, which tells sendUpdate that the update is timed;
  // the caller's object lives at least until this call returns.
  std::uint64_t const serial = objectsOf(fm)->sendUpdate(object, values, &theTime, theUserSuppliedTag);
  // Two conditions for a usable retraction handle: a serial other than 0 and the retract service
  // switched on. Serial 5 with the service off still gives the default-built handle, although the
  // update has been sent.
  if (serial != 0 && myParams->nextEventRequestAndRetractServiceEnabled())
    return QORApi::makeMessageRetractionHandle(fm->federateHandle(), serial);
  return QORApi::MessageRetractionHandle();
}

void DtRtiAmbassadorImplementor::deleteObjectInstance(QORApi::ObjectInstanceHandle theObject,
                                                      QORApi::VariableLengthData const& theUserSuppliedTag) {
#if defined(QOR_LRC_1516)
  // The handle is checked before the entry line; the save check follows the trace.
  unsigned long object = 0;
  DtFederateMgr* fm = deletionEntry("deleteObjectInstance", theObject, nullptr, object);
#else
  DtFederateMgr* fm = prologue("deleteObjectInstance", true);
  // The 1516-2010 order: save check, handle check, conversion, trace. The other branch does the
  // same steps inside deletionEntry, with the save check at the end.
  fm->testSaveProgress();
  DT_OBJECT_CHECK("deleteObjectInstance", theObject);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  traceTimed(object, nullptr);
#endif
  // Both branches leave fm and object set up alike, so the engine call is shared. The null time
  // makes the deletion an untimed one.
  objectsOf(fm)->deleteObj(object, nullptr, theUserSuppliedTag);
}

// Deletes at a given logical time and hands back a handle for retracting the deletion. The time
// takes part twice: as text in the trace and as the pointer given to deleteObj.
QORApi::MessageRetractionHandle DtRtiAmbassadorImplementor::deleteObjectInstance(
    QORApi::ObjectInstanceHandle theObject, QORApi::VariableLengthData const& theUserSuppliedTag,
    QORApi::LogicalTime const& theTime) {
#if defined(QOR_LRC_1516)
  // The handle is checked before the entry line; the save check follows the trace.
  unsigned long object = 0;
  DtFederateMgr* fm = deletionEntry("deleteObjectInstance", theObject, &theTime, object);
#else
  DtFederateMgr* fm = prologue("deleteObjectInstance", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("deleteObjectInstance", theObject);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  // In this branch the trace is followed directly by the engine call, so the stamp reaches
  // deleteObj without a test in this method.
  traceTimed(object, &theTime);
#endif
#if defined(QOR_LRC_1516)
  // The 1516-2000 service checks the time itself, under its own name.
  if (myParams->timeMgmt() != 0 && (!fm->timeMgr() || !fm->timeMgr()->acceptsTimedSend(theTime)))
    throw QORApi::InvalidLogicalTime(DtAmbTexts::unable("deleteObjectInstance"));
#endif
  std::uint64_t const serial = objectsOf(fm)->deleteObj(object, &theTime, theUserSuppliedTag);
  // Only the serial decides here: 0 gives a default-built handle, anything else a handle made of
  // this federate's handle and the serial. The setting for the retract service, which the timed
  // update consults, plays no part.
  if (serial != 0) return QORApi::makeMessageRetractionHandle(fm->federateHandle(), serial);
  return QORApi::MessageRetractionHandle();
}

// Takes neither a tag nor a time and returns no handle: in HLA a local delete makes only the
// calling federate forget the instance, and nobody else is told.
void DtRtiAmbassadorImplementor::localDeleteObjectInstance(QORApi::ObjectInstanceHandle theObject) {
#if defined(QOR_LRC_1516)
  // The handle is checked before the entry line; the save check follows the trace.
  unsigned long object = 0;
  DtFederateMgr* fm = deletionEntry("localDeleteObjectInstance", theObject, nullptr, object);
#else
  DtFederateMgr* fm = prologue("localDeleteObjectInstance", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("localDeleteObjectInstance", theObject);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  traceTimed(object, nullptr);
#endif
  objectsOf(fm)->localDeleteObj(object);
}

#if defined(QOR_LRC_1516)
// The joined check names the form; the trace names the request. The instance form checks and converts before its
// trace, the class form after it; both check for a save after the handle.
void DtRtiAmbassadorImplementor::requestAttributeValueUpdate(QORApi::ObjectInstanceHandle theObject,
                                                             QORApi::AttributeHandleSet const& theAttributes,
                                                             QORApi::VariableLengthData const& theUserSuppliedTag) {
  unsigned long count = 0;
  // The suffix tells the two overloads apart in the join check's text; the handle check on the
  // next line uses the plain service name.
  DtFederateMgr* fm = joinedAndCounted("requestAttributeValueUpdate(object)", count);
  DT_OBJECT_CHECK("requestAttributeValueUpdate", theObject);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  // Converted before the header is printed, so a bad attribute handle leaves the call counted but
  // untraced.
  DtAttributeHandleSet const set = engineSet(theAttributes);
  traceHeader("requestObjectAttributeValueUpdate", count, fm);
  // Two separate tests guard the two parts of the trace: okToPrint() the number, whose leading
  // newline also ends the header line, and the notify level the attribute set.
  if (QORRti::DtVerbose.okToPrint()) QORRti::DtVerbose("\nRTI=>\t%lu\n", object);
  if (QORRti::DtNotifyLevel > 2) set.print();
  fm->testSaveProgress();
  objectsOf(fm)->requestObjectUpdate(object, set, theUserSuppliedTag);
}

// Asks for updates of the attributes for a whole class instead of one instance. Since the header
// is printed right after counting, an invalid class handle still leaves a header in the trace.
void DtRtiAmbassadorImplementor::requestAttributeValueUpdate(QORApi::ObjectClassHandle theClass,
                                                             QORApi::AttributeHandleSet const& theAttributes,
                                                             QORApi::VariableLengthData const& theUserSuppliedTag) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("requestAttributeValueUpdate(class)", count);
  traceHeader("requestClassAttributeValueUpdate", count, fm);
  QORRti::DtVerbose << "\n";
  DT_CLASS_CHECK("requestAttributeValueUpdate", theClass);
  // Between the handle check and the conversion: an invalid class wins over a running save, but a
  // running save wins over a bad attribute handle.
  fm->testSaveProgress();
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  traceClass(fm, cls, &set);
  objectsOf(fm)->requestClassUpdate(cls, set, theUserSuppliedTag, 0);
}
#else
void DtRtiAmbassadorImplementor::requestAttributeValueUpdate(QORApi::ObjectInstanceHandle theObject,
                                                             QORApi::AttributeHandleSet const& theAttributes,
                                                             QORApi::VariableLengthData const& theUserSuppliedTag) {
  // Both overloads have the same service name in this generation, and for the instance form the
  // entry line shows it unchanged.
  DtFederateMgr* fm = prologue("requestAttributeValueUpdate", true);
  fm->testSaveProgress();
  DT_OBJECT_CHECK("requestAttributeValueUpdate", theObject);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  // Reused for its short form: a null time prints only the object's number. The set follows
  // separately, because traceTimed knows nothing of attributes.
  traceTimed(object, nullptr);
  if (QORRti::DtNotifyLevel > 2) set.print();
  objectsOf(fm)->requestObjectUpdate(object, set, theUserSuppliedTag);
}

void DtRtiAmbassadorImplementor::requestAttributeValueUpdate(QORApi::ObjectClassHandle theClass,
                                                             QORApi::AttributeHandleSet const& theAttributes,
                                                             QORApi::VariableLengthData const& theUserSuppliedTag) {
  // The joined check names the service, the entry line the class request.
  checkedFedMgr("requestAttributeValueUpdate", true);
  // Supplies fm; the pointer from the plain join check before it is dropped. The order matters,
  // because the first check to fail sets the service name in the exception.
  DtFederateMgr* fm = prologue("requestClassAttributeValueUpdate", true);
  fm->testSaveProgress();
  // The refusal uses the public service name, not the class request's name that the entry line
  // shows.
  DT_CLASS_CHECK("requestAttributeValueUpdate", theClass);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  traceClass(fm, cls, &set);
  objectsOf(fm)->requestClassUpdate(cls, set, theUserSuppliedTag, 0);
}
#endif

#if defined(QOR_LRC_1516)
void DtRtiAmbassadorImplementor::changeAttributeTransportationType(QORApi::ObjectInstanceHandle theObject,
                                                                   QORApi::AttributeHandleSet const& theAttributes,
                                                                   QORApi::TransportationType theType) {
  // Counted first, like every call; the handle is checked before the entry line.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("changeAttributeTransportationType", count);
  // After counting but before the entry line, so a malformed handle is counted yet not traced.
  DT_OBJECT_CHECK("changeAttributeTransportationType", theObject);
  traceEntryLine("changeAttributeTransportationType", count, fm);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  QORRti::DtVerbose("RTI=>\t%lu %s\n", object, theType == QORApi::RELIABLE ? "Reliable" : "BestEffort");
  fm->testSaveProgress();
  // The conversion comes after the save check, so a bad attribute handle is reported only when no
  // save or restore stands in the way; by then the object and type are already in the trace.
  DtAttributeHandleSet const set = engineSet(theAttributes);
  objectsOf(fm)->setAttributeTransportType(object, set, QORApi::makeTransportTypeImpl(theType));
}
#else
// The type is checked before the handle, even when both are wrong; the trace comes before the set is converted.
void DtRtiAmbassadorImplementor::requestAttributeTransportationTypeChange(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes,
    QORApi::TransportationType theType) {
  DtFederateMgr* fm = prologue("requestAttributeTransportationTypeChange", true);
  fm->testSaveProgress();
  // Only two values pass, which is what lets the trace below choose between two words and still be
  // exact.
  if (theType != QORApi::RELIABLE && theType != QORApi::BEST_EFFORT)
    throw QORApi::InvalidTransportationType(
        L"Unable to process requestAttributeTransportationTypeChange, invalid transportation type.");
  DT_OBJECT_CHECK("requestAttributeTransportationTypeChange", theObject);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  QORRti::DtVerbose("RTI=>\t%lu %s\n", object, theType == QORApi::RELIABLE ? "Reliable" : "BestEffort");
  DtAttributeHandleSet const set = engineSet(theAttributes);
  // The same operation of the object manager serves this request and the 1516-2000 change service;
  // the two differ in their checks and not in what they ask for.
  objectsOf(fm)->setAttributeTransportType(object, set, QORApi::makeTransportTypeImpl(theType));
}

// Only the class is checked; the object manager gets the federate's number within its execution.
void DtRtiAmbassadorImplementor::queryInteractionTransportationType(QORApi::FederateHandle theFederate,
                                                                    QORApi::InteractionClassHandle theInteraction) {
  DtFederateMgr* fm = prologue("queryInteractionTransportationType", true);
  fm->testSaveProgress();
  if (!theInteraction.isValid()) throw QORApi::InteractionClassNotDefined(L"The Interaction was not defined.");
  // Converted as it stands; the full number is what the trace below shows, while the manager gets
  // only a part of it.
  unsigned long const federate = QORApi::makeFederateHandleImpl(theFederate);
  unsigned long const interaction = QORApi::makeInteractionClassHandleImpl(theInteraction);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", federate, interaction);
  // The mask keeps the low 16 bits: a federate handle of 0x30005 (196613) is passed on as 5. A
  // handle of 0xFFFF or less goes through unchanged.
  objectsOf(fm)->queryInteractionTransportationType(federate & 0xFFFF, interaction);
}

void DtRtiAmbassadorImplementor::queryAttributeTransportationType(QORApi::ObjectInstanceHandle theObject,
                                                                  QORApi::AttributeHandle theAttribute) {
  DtFederateMgr* fm = prologue("queryAttributeTransportationType", true);
  fm->testSaveProgress();
  // Only the object handle is tested for validity; both handles then go to the manager as plain
  // numbers.
  DT_OBJECT_CHECK("queryAttributeTransportationType", theObject);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  unsigned long const attribute = QORApi::makeAttributeHandleImpl(theAttribute);
  if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%lu %lu\n", object, attribute);
  objectsOf(fm)->queryAttributeTransportationType(object, attribute);
}
#endif

void DtRtiAmbassadorImplementor::queryAttributeOwnership(QORApi::ObjectInstanceHandle theObject,
                                                         QORApi::AttributeHandle theAttribute) {
  DtFederateMgr* fm = prologue("queryAttributeOwnership", true);
  DtAmbSave::early(fm);
  // Written out instead of using DT_OBJECT_CHECK because the text differs: this service says it
  // was unable to proceed, where the macro's text speaks of an invalid handle. The object is
  // tested before the attribute.
  if (!theObject.isValid()) throw QORApi::ObjectInstanceNotKnown(DtAmbTexts::unable("queryAttributeOwnership"));
  if (!theAttribute.isValid()) throw QORApi::AttributeNotDefined(DtAmbTexts::unable("queryAttributeOwnership"));
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  unsigned long const attribute = QORApi::makeAttributeHandleImpl(theAttribute);
  // Fetched ahead of the trace, since the attribute's name can only be found through the object's
  // class, which the manager knows.
  DtObjectMgr* objects = objectsOf(fm);
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose("RTI=>\t%lu %s(%lu)\n", object,
                      modelOf(fm)->attrName(attribute, objects->objectClass(object), true), attribute);
  // The late save position follows the trace here and stands directly before the engine call, so a
  // query refused at this point has already been traced.
  DtAmbSave::late(fm);
  // Nothing is returned: in HLA the owner is reported to the federate later, by a callback.
  objects->queryOwnership(object, attribute);
}

// Answers at once from the federate's own record of the object, without a callback. Four checks
// lead up to it: the form of both handles, the object being known here, and the attribute
// belonging to its known class.
bool DtRtiAmbassadorImplementor::isAttributeOwnedByFederate(QORApi::ObjectInstanceHandle theObject,
                                                            QORApi::AttributeHandle theAttribute) {
  DtFederateMgr* fm = prologue("isAttributeOwnedByFederate", true);
  DtAmbSave::early(fm);
  if (!theObject.isValid()) throw QORApi::ObjectInstanceNotKnown(DtAmbTexts::unable("isAttributeOwnedByFederate"));
  if (!theAttribute.isValid()) throw QORApi::AttributeNotDefined(DtAmbTexts::unable("isAttributeOwnedByFederate"));
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  unsigned long const attribute = QORApi::makeAttributeHandleImpl(theAttribute);
  // A well-formed handle may still name an object this federate does not know; that shows as a
  // null record and gives the same exception type as a malformed handle.
  DtRtiObject* record = objectsOf(fm)->knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  // The null test has to come first, as the membership test goes through the class. An object
  // without a known class therefore counts as having no attributes at all.
  if (!record->knownClass() || !record->knownClass()->allAttrs().isMember(attribute))
    throw QORApi::AttributeNotDefined(L"");
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose("RTI=>\t%lu %s(%lu)\n", object,
                      modelOf(fm)->attrName(attribute, objectsOf(fm)->objectClass(object), true), attribute);
  // Follows the argument checks, so an unknown object or attribute is reported ahead of whatever
  // this check finds.
  DtAmbSave::late(fm);
  // Only reached for an attribute of the known class, so false means "not owned" and never "no
  // such attribute".
  return record->owned(attribute);
}

// ---- support services: object classes, attributes and instances ---------------------------------------------

namespace {

// A valid-form handle that names no class of the FOM is reported through the service's own exception.
DtObjectClassInfo* classForName(DtFederateMgr* fm, unsigned long handle, char const* service) {
  // fom() is tested for null before modelOf is called, which would throw RTIinternalError; this
  // way a missing FOM and an unknown class both become InvalidObjectClassHandle. After a normal
  // return, modelOf(fm) succeeds.
  DtObjectClassInfo* cls = fm->fom() ? modelOf(fm)->classByHandle(handle) : nullptr;
  if (!cls) throw QORApi::InvalidObjectClassHandle(DtAmbTexts::unable(service));
  return cls;
}

}  // namespace

// Takes a name and not a handle, so there is no class to check beforehand: a missing FOM comes out
// as modelOf's RTIinternalError. The save state is not tested.
QORApi::ObjectClassHandle DtRtiAmbassadorImplementor::getObjectClassHandle(std::wstring const& theName) {
  DtFederateMgr* fm = prologue("getObjectClassHandle", true);
  std::string const name = DtToString(theName);
  QORRti::DtVerbose("RTI=>\t%s\n", name.c_str());
  unsigned long const handle = modelOf(fm)->classHandle(name.c_str(), true);
  // Traces the engine's number before it is wrapped in an API handle, which is why no text
  // conversion is needed.
  QORRti::DtVerbose << "RTI=>\tHandle = " << handle << "\n";
  return QORApi::makeObjectClassHandle(handle);
}

#if defined(QOR_LRC_1516)
std::wstring DtRtiAmbassadorImplementor::getObjectClassName(QORApi::ObjectClassHandle theHandle) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getObjectClassName", count);
  // Tests the handle's form before the header, so a malformed one leaves the call counted but
  // untraced. The text is the bare service name.
  if (!theHandle.isValid()) throw QORApi::InvalidObjectClassHandle(L"getObjectClassName");
  unsigned long const handle = QORApi::makeObjectClassHandleImpl(theHandle);
  traceHeader("getObjectClassName", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu\n", handle);
  // Used only for its exception; the record is not needed, because the name comes from the FOM by
  // handle. It must run before className is asked.
  classForName(fm, handle, "");
  char const* name = modelOf(fm)->className(handle, true);
  QORRti::DtVerbose("RTI=>\tClassName = %s\n", name);
  return DtToWString(name);
}

QORApi::ObjectClassHandle DtRtiAmbassadorImplementor::getKnownObjectClassHandle(
    QORApi::ObjectInstanceHandle theObject) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getKnownObjectClassHandle", count);
  if (!theObject.isValid()) throw QORApi::ObjectInstanceNotKnown(L"getKnownObjectClassHandle");
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  traceHeader("getKnownObjectClassHandle", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu\n", object);
  // The lookup is among the objects this federate knows, so an instance that exists only elsewhere
  // in the federation counts as not known.
  DtRtiObject const* record = objectsOf(fm)->knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"ObjectInstanceNotKnown");
  // In HLA the known class is the class under which this federate registered or discovered the
  // object. For a discovered object it may be a superclass of the one it was registered with.
  return QORApi::makeObjectClassHandle(record->knownClassHandle());
}

QORApi::ObjectInstanceHandle DtRtiAmbassadorImplementor::getObjectInstanceHandle(std::wstring const& theName) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getObjectInstanceHandle", count);
  std::string const name = DtToString(theName);
  traceHeader("getObjectInstanceHandle", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%s\n", name.c_str());
  // The lookup's number is wrapped first and judged afterwards: a name without an object shows as
  // a handle that is not valid.
  QORApi::ObjectInstanceHandle const handle =
      QORApi::makeObjectInstanceHandle(objectsOf(fm)->objectHandle(name.c_str()));
  // Before the trace and the return, so the caller never receives an invalid handle from this
  // service.
  if (!handle.isValid()) throw QORApi::ObjectInstanceNotKnown(L"");
  QORRti::DtVerbose << "RTI=>\tHandle = " << DtToString(handle.toString()) << "\n";
  return handle;
}

std::wstring DtRtiAmbassadorImplementor::getObjectInstanceName(QORApi::ObjectInstanceHandle theHandle) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getObjectInstanceName", count);
  if (!theHandle.isValid()) throw QORApi::ObjectInstanceNotKnown(L"getObjectInstanceName");
  unsigned long const handle = QORApi::makeObjectInstanceHandleImpl(theHandle);
  traceHeader("getObjectInstanceName", count, fm);
  // Starts with a blank and not a newline, so the number stands on the header's own line, unlike
  // in the neighbouring services.
  QORRti::DtVerbose(" %lu\n", handle);
  char const* name = objectsOf(fm)->objectName(handle);
  // Has to precede the trace and the conversion: a null pointer must not reach a %s format.
  if (!name) throw QORApi::ObjectInstanceNotKnown(L"");
  QORRti::DtVerbose("RTI=>\tObjectInstanceName = %s\n", name);
  return DtToWString(name);
}

QORApi::AttributeHandle DtRtiAmbassadorImplementor::getAttributeHandle(QORApi::ObjectClassHandle whichClass,
                                                                       std::wstring const& theAttributeName) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getAttributeHandle", count);
  if (!whichClass.isValid()) throw QORApi::InvalidObjectClassHandle(L"getAttributeHandle");
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(whichClass);
  std::string const name = DtToString(theAttributeName);
  traceHeader("getAttributeHandle", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%s %lu\n", name.c_str(), cls);
  // An attribute is resolved within a class, so the class is confirmed before attrHandle searches
  // it by name.
  classForName(fm, cls, "");
  QORApi::AttributeHandle const handle = QORApi::makeAttributeHandle(modelOf(fm)->attrHandle(name.c_str(), cls, true));
  QORRti::DtVerbose << "RTI=>\tHandle = " << DtToString(handle.toString()) << "\n";
  return handle;
}

std::wstring DtRtiAmbassadorImplementor::getAttributeName(QORApi::ObjectClassHandle whichClass,
                                                          QORApi::AttributeHandle theHandle) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getAttributeName", count);
  // The class is tested before the attribute, each with its own exception type, so with both
  // malformed the caller learns of the class first.
  if (!whichClass.isValid()) throw QORApi::InvalidObjectClassHandle(L"getAttributeName");
  if (!theHandle.isValid()) throw QORApi::InvalidAttributeHandle(L"getAttributeName");
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(whichClass);
  unsigned long const attribute = QORApi::makeAttributeHandleImpl(theHandle);
  traceHeader("getAttributeName", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu %lu\n", attribute, cls);
  classForName(fm, cls, "");
  // Copied into a string before use, so the trace and the returned text come from the same single
  // lookup.
  std::string const name = modelOf(fm)->attrName(attribute, cls, true);
  QORRti::DtVerbose("RTI=>\tAttributeName = %s\n", name.c_str());
  return DtToWString(name.c_str());
}
#else
// Here the entry line precedes the handle check, so a refused call can also be found in the trace.
// The two refusals have different texts: invalid handle for a malformed one, and unable to proceed
// for one the FOM lacks.
std::wstring DtRtiAmbassadorImplementor::getObjectClassName(QORApi::ObjectClassHandle theHandle) {
  DtFederateMgr* fm = prologue("getObjectClassName", true);
  if (!theHandle.isValid())
    throw QORApi::InvalidObjectClassHandle(L"Unable to process getObjectClassName, invalid handle.");
  unsigned long const handle = QORApi::makeObjectClassHandleImpl(theHandle);
  QORRti::DtVerbose("RTI=>\t%lu\n", handle);
  classForName(fm, handle, "getObjectClassName");
  char const* name = modelOf(fm)->className(handle, true);
  QORRti::DtVerbose("RTI=>\tClassName = %s\n", name);
  return DtToWString(name);
}

QORApi::ObjectClassHandle DtRtiAmbassadorImplementor::getKnownObjectClassHandle(
    QORApi::ObjectInstanceHandle theObject) {
  // Joined first, without the full entry: the handle has to be checked between the join check and
  // the entry line, and prologue would do both at once.
  DtFederateMgr* fm = validateIsJoined("getKnownObjectClassHandle");
  if (!theObject.isValid()) {
    // Counted like every call, though refused before its entry line.
    validatedConnectMgr()->incrementServiceCallCount();
    throw QORApi::ObjectInstanceNotKnown(L"getKnownObjectClassHandle");
  }
  // Counts the call and prints its entry line. The refusal above counts by itself and never gets
  // here, so either way the call is counted once. The returned pointer is already held in fm.
  prologue("getKnownObjectClassHandle", true);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  QORRti::DtVerbose("RTI=>\t%lu\n", object);
  DtRtiObject const* record = objectsOf(fm)->knownObj(object);
  // A well-formed handle of an object unknown to this federate; the exception type is the same as
  // for a malformed one, but here the entry and the number have been traced.
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"ObjectInstanceNotKnown");
  return QORApi::makeObjectClassHandle(record->knownClassHandle());
}

QORApi::ObjectInstanceHandle DtRtiAmbassadorImplementor::getObjectInstanceHandle(std::wstring const& theName) {
  DtFederateMgr* fm = prologue("getObjectInstanceHandle", true);
  std::string const name = DtToString(theName);
  QORRti::DtVerbose("RTI=>\t%s\n", name.c_str());
  QORApi::ObjectInstanceHandle const handle =
      QORApi::makeObjectInstanceHandle(objectsOf(fm)->objectHandle(name.c_str()));
  // The name service fails through the handle it would return: no object of that name means no
  // valid handle. The trace above shows the name, not the result.
  if (!handle.isValid()) throw QORApi::ObjectInstanceNotKnown(L"ObjectInstanceNotKnown");
  return handle;
}

std::wstring DtRtiAmbassadorImplementor::getObjectInstanceName(QORApi::ObjectInstanceHandle theHandle) {
  DtFederateMgr* fm = prologue("getObjectInstanceName", true);
  // Checked after the entry line in this generation, so a malformed handle still leaves the call
  // in the trace.
  if (!theHandle.isValid())
    throw QORApi::ObjectInstanceNotKnown(L"Unable to process getObjectInstanceName, invalid handle.");
  unsigned long const handle = QORApi::makeObjectInstanceHandleImpl(theHandle);
  QORRti::DtVerbose("RTI=>getObjectInstanceName: %lu\n", handle);
  char const* name = objectsOf(fm)->objectName(handle);
  QORRti::DtVerbose("RTI=>\tObjectInstanceName = %s\n", name);
  return DtToWString(name);
}

QORApi::AttributeHandle DtRtiAmbassadorImplementor::getAttributeHandle(QORApi::ObjectClassHandle whichClass,
                                                                       std::wstring const& theAttributeName) {
  DtFederateMgr* fm = prologue("getAttributeHandle", true);
  if (!whichClass.isValid())
    throw QORApi::InvalidObjectClassHandle(L"Unable to process getAttributeHandle, invalid handle.");
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(whichClass);
  std::string const name = DtToString(theAttributeName);
  QORRti::DtVerbose("RTI=>\t%s %lu\n", name.c_str(), cls);
  // Turns a class the FOM lacks into this service's own exception before the attribute is searched
  // for in it.
  classForName(fm, cls, "getAttributeHandle");
  QORApi::AttributeHandle const handle = QORApi::makeAttributeHandle(modelOf(fm)->attrHandle(name.c_str(), cls, true));
  QORRti::DtVerbose << "RTI=>\tHandle = " << DtToString(handle.toString()) << "\n";
  return handle;
}

std::wstring DtRtiAmbassadorImplementor::getAttributeName(QORApi::ObjectClassHandle whichClass,
                                                          QORApi::AttributeHandle theHandle) {
  DtFederateMgr* fm = prologue("getAttributeName", true);
  // Both tests share one text, so the exception type alone tells whether the class or the
  // attribute handle was malformed; the class is judged first.
  if (!whichClass.isValid()) throw QORApi::InvalidObjectClassHandle(L"Unable to process getAttributeName.");
  if (!theHandle.isValid()) throw QORApi::InvalidAttributeHandle(L"Unable to process getAttributeName.");
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(whichClass);
  unsigned long const attribute = QORApi::makeAttributeHandleImpl(theHandle);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", attribute, cls);
  classForName(fm, cls, "getAttributeName");
  std::string const name = modelOf(fm)->attrName(attribute, cls, true);
  QORRti::DtVerbose("RTI=>\tAttributeName = %s\n", name.c_str());
  return DtToWString(name.c_str());
}

double DtRtiAmbassadorImplementor::getUpdateRateValueForAttribute(QORApi::ObjectInstanceHandle theObject,
                                                                  QORApi::AttributeHandle theAttribute) {
  DtFederateMgr* fm = prologue("getUpdateRateValueForAttribute", true);
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  unsigned long const attribute = QORApi::makeAttributeHandleImpl(theAttribute);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", object, attribute);
  // The rate is worked out by the object manager for this object and attribute together; this
  // method only converts the two handles and passes the value through.
  return objectsOf(fm)->getUpdateRateForAttribute(object, attribute);
}
#endif

// ---- advisory switches ---------------------------------------------------------------------------------------

#define DT_OBJECT_SWITCH(service, operation)      \
  void DtRtiAmbassadorImplementor::service() {    \
    DtFederateMgr* fm = prologue(#service, true); \
    fm->testSaveProgress();                       \
    objectsOf(fm)->operation();                   \
  }
// Each line below defines a whole service. The first argument is both the method's name and,
// turned into a string, the name in its entry line, so the two cannot drift apart; the second must
// be an operation of the object manager that takes no arguments. The macro is removed after the
// last use.
DT_OBJECT_SWITCH(enableObjectClassRelevanceAdvisorySwitch, enableClassRelevanceSwitch)
DT_OBJECT_SWITCH(disableObjectClassRelevanceAdvisorySwitch, disableClassRelevanceSwitch)
DT_OBJECT_SWITCH(enableAttributeRelevanceAdvisorySwitch, enableAttributeRelevanceSwitch)
DT_OBJECT_SWITCH(disableAttributeRelevanceAdvisorySwitch, disableAttributeRelevanceSwitch)
#undef DT_OBJECT_SWITCH

// The scope switches follow data distribution management: without it they are a disabled service.
void DtRtiAmbassadorImplementor::enableAttributeScopeAdvisorySwitch() {
  DtFederateMgr* fm = prologue("enableAttributeScopeAdvisorySwitch", true);
  // Tested before the configuration, so a save in progress is answered the same way whether or not
  // data distribution management is on.
  fm->testSaveProgress();
  if (myParams->dataDistMgmt() == 0) {
    // Reported only with the refusal; otherwise the call returns quietly, the switch unchanged.
    if (myParams->throwExceptionForDisabledService()) {
      // Report first, then the throw: the line after this one does not return, so the order is
      // what gets the message out.
      printDisabledService("enableAttributeScopeAdvisorySwitch");
      throwInternalError("enableAttributeScopeAdvisorySwitc disabled");
    }
    return;
  }
  // A missing object manager is reported here as FederateNotExecutionMember, not as the
  // RTIinternalError of objectsOf, which the disabling service below uses.
  if (!fm->objMgr()) throw QORApi::FederateNotExecutionMember(L"");
  fm->objMgr()->enableAttributeScopeSwitch();
}

void DtRtiAmbassadorImplementor::disableAttributeScopeAdvisorySwitch() {
  DtFederateMgr* fm = prologue("disableAttributeScopeAdvisorySwitch", true);
  fm->testSaveProgress();
  // The same gate as for enabling: at 0 the call ends in this block, either with an exception or
  // with a quiet return that leaves the object manager untouched.
  if (myParams->dataDistMgmt() == 0) {
    if (myParams->throwExceptionForDisabledService()) {
      printDisabledService("disableAttributeScopeAdvisorySwitch");
      throwInternalError("disableAttributeScopeAdvisorySwitc disabled");
    }
    return;
  }
  // Only reached with data distribution management on and no save or restore in the way.
  objectsOf(fm)->disableAttributeScopeSwitch();
}

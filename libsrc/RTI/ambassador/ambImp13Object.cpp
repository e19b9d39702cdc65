// The HLA 1.3 declaration, object and ownership services: each opens with the frame of the implementor's core,
// traces its arguments and calls one operation of the joined federate's object or interaction manager, which
// checks classes, attributes, objects, ownership and publication itself.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <memory>
#include <string>

#include "ahvps.h"
#include "ambImp13.h"
#include "apiValues13.h"
#include "attributeHandleSet.h"
#include "exceptions13.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "interactionMgr.h"
#include "momManager.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "pHandValSet.h"
#include "rtiMsg.h"
#include "rtiObject.h"
#include "timeMgr.h"
#include "valueSets13.h"

namespace {

// Turns a null string into "" because %s and the std::string constructor both need a real pointer;
// registerObjectInstance depends on the latter. Other pointers come back unchanged and uncopied,
// so the result lives only as long as the argument.
char const* text(char const* value) { return value ? value : ""; }

// Callers dereference the result at once, so a null manager has to end here as an
// RTIinternalError. The services call this after their save check, so a refusal from that check is
// reported first.
DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw RTI::RTIinternalError("The joined federate has no object manager.");
  return objects;
}

DtInteractionMgr* interactionsOf(DtFederateMgr* fm) {
  DtInteractionMgr* interactions = fm->interMgr();
  if (!interactions) throw RTI::RTIinternalError("The joined federate has no interaction manager.");
  return interactions;
}

// A handle with no class record, or a federate with no class table, yields a fixed word instead of
// an exception, so tracing a bad handle does not pre-empt the manager's own check. The name is
// returned as a std::string copy, which keeps the c_str() pointer valid until the trace call that
// uses it has finished.
std::string className(DtFederateMgr* fm, RTI::ObjectClassHandle handle) {
  DtFomClassMgr* fom = fm->fom();
  DtObjectClassInfo* info = fom ? fom->classByHandle(handle) : nullptr;
  return info ? std::string(info->name().c_str()) : "ObjectClassNotDefined";
}

std::string interactionName(DtFederateMgr* fm, RTI::InteractionClassHandle handle) {
  DtFomClassMgr* fom = fm->fom();
  DtInteractionClassInfo* info = fom ? fom->interactionByHandle(handle) : nullptr;
  return info ? std::string(info->name().c_str()) : "InteractionClassNotDefined";
}

void traceClass(DtFederateMgr* fm, RTI::ObjectClassHandle handle) {
  // The level is tested before the call because className would otherwise search the class table
  // on every service, even when nothing is to be printed.
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu)\n", className(fm, handle).c_str(), static_cast<unsigned long>(handle));
}

void traceInteraction(DtFederateMgr* fm, RTI::InteractionClassHandle handle) {
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu)\n", interactionName(fm, handle).c_str(), static_cast<unsigned long>(handle));
}

// The time's printable form, for the trace lines of the timed services.
std::string printable(RTI::FedTime const& time) {
  int const length = time.getPrintableLength();
  // One byte is added for the terminator and the trailing () zeroes the buffer, so the text is
  // terminated even if nothing is written to it. A length of 8 allocates 9 bytes; zero or a
  // negative length allocates 1, so new[] never sees a negative size.
  std::unique_ptr<char[]> buffer(new char[length > 0 ? length + 1 : 1]());
  // The services hold the caller's time as const, so the cast is needed to call getPrintableString
  // through a non-const reference.
  const_cast<RTI::FedTime&>(time).getPrintableString(buffer.get());
  return buffer.get();
}

// The value sets' dumps at trace levels.
void printValues(RTI::AttributeHandleValuePairSet const& set) {
  // A pointer cast gives null for any other implementation of the abstract set, which is then
  // skipped without printing; a reference cast would throw and make tracing break the service.
  if (auto const* own = dynamic_cast<DtAhvps13 const*>(&set)) own->print();
}
void printParameters(RTI::ParameterHandleValuePairSet const& set) {
  if (auto const* own = dynamic_cast<DtPhvps13 const*>(&set)) own->print();
}

char const* mode(RTI::Boolean active) { return active != RTI::RTI_FALSE ? "active" : "passive"; }

}  // namespace

// ---- declarations --------------------------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::publishObjectClass(RTI::ObjectClassHandle theClass,
                                                    RTI::AttributeHandleSet const& attributeList) {
  // The pointer from enter is used without a null test here and in the services below, so enter
  // must either return a joined federate or throw.
  DtFederateMgr* fm = enter("publishObjectClass", true);
  // The conversion comes before the trace and the guard, so a set that cannot be converted ends
  // the service before either of them, with no declaration changed.
  DtAttributeHandleSet const set = engineSet(attributeList);
  traceClass(fm, theClass);
  set.print();
  // The guard is built on myInService, which the services of this implementor share. Being a
  // local, it is destroyed on every way out, including exceptions from the lines below. Conversion
  // and class tracing stay outside its scope.
  DtConcurrentAccessCheck guard(&myInService);
  // No result is read, so this call can stop the service only by throwing. It has to stand before
  // the manager call; placed after it, a refusal would come when the publication had already
  // changed.
  fm->testSaveProgress();
  objectsOf(fm)->publish(theClass, set);
}

void DtRtiAmbassadorImplementor::unpublishObjectClass(RTI::ObjectClassHandle theClass) {
  DtFederateMgr* fm = enter("unpublishObjectClass", true);
  traceClass(fm, theClass);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // No attribute set is passed, so this withdraws the class as a whole, whereas publishObjectClass
  // names the attributes.
  objectsOf(fm)->unpublishClass(theClass);
}

void DtRtiAmbassadorImplementor::publishInteractionClass(RTI::InteractionClassHandle theInteraction) {
  DtFederateMgr* fm = enter("publishInteractionClass", true);
  traceInteraction(fm, theInteraction);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  interactionsOf(fm)->publish(theInteraction);
}

void DtRtiAmbassadorImplementor::unpublishInteractionClass(RTI::InteractionClassHandle theInteraction) {
  DtFederateMgr* fm = enter("unpublishInteractionClass", true);
  traceInteraction(fm, theInteraction);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  interactionsOf(fm)->unpublish(theInteraction);
}

void DtRtiAmbassadorImplementor::subscribeObjectClassAttributes(RTI::ObjectClassHandle theClass,
                                                                RTI::AttributeHandleSet const& attributeList,
                                                                RTI::Boolean active) {
  DtFederateMgr* fm = enter("subscribeObjectClassAttributes", true);
  DtAttributeHandleSet const set = engineSet(attributeList);
  // The line is written out here instead of through traceClass because it also shows whether the
  // subscription is active or passive.
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s\n", className(fm, theClass).c_str(), static_cast<unsigned long>(theClass),
                      mode(active));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // The manager takes a bool: RTI_TRUE becomes true for an active subscription and RTI_FALSE
  // becomes false for a passive one.
  objectsOf(fm)->subscribe(theClass, set, active == RTI::RTI_TRUE);
}

void DtRtiAmbassadorImplementor::unsubscribeObjectClass(RTI::ObjectClassHandle theClass) {
  DtFederateMgr* fm = enter("unsubscribeObjectClass", true);
  traceClass(fm, theClass);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // No test for an existing subscription is made here, unlike in unsubscribeInteractionClass, so
  // any such refusal has to come from the manager.
  objectsOf(fm)->unsubscribeClass(theClass);
}

void DtRtiAmbassadorImplementor::subscribeInteractionClass(RTI::InteractionClassHandle theClass, RTI::Boolean active) {
  DtFederateMgr* fm = enter("subscribeInteractionClass", true);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s\n", interactionName(fm, theClass).c_str(),
                      static_cast<unsigned long>(theClass), mode(active));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  interactionsOf(fm)->subscribe(theClass, active == RTI::RTI_TRUE);
}

void DtRtiAmbassadorImplementor::unsubscribeInteractionClass(RTI::InteractionClassHandle theClass) {
  DtFederateMgr* fm = enter("unsubscribeInteractionClass", true);
  traceInteraction(fm, theClass);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // HLA 1.3 refuses to end a subscription the class does not have; the engine's own unsubscriptions do not ask.
  DtInteractionClassInfo const* record = fm->fom() ? fm->fom()->interactionByHandle(theClass) : nullptr;
  // Only a class that has a record and a subscribed() value of 0 is refused here. An unknown
  // handle gives a null record, skips this test and reaches the manager, which then reports it as
  // an undefined class and not as a missing subscription.
  if (record && record->subscribed() == 0) throw RTI::InteractionClassNotSubscribed("");
  interactionsOf(fm)->unsubscribe(theClass);
}

// ---- objects ---------------------------------------------------------------------------------------------------

// Every name is reserved first where the RID has the federate manager reserve names; a name the federation did
// not reserve, or one already in use, is refused with an empty reason.
std::uint64_t DtRtiAmbassadorImplementor::registerNamed(DtFederateMgr* fm, std::string const& name,
                                                        std::function<std::uint64_t()> const& registration) const {
  // The reservation comes first and lies outside the try block, so its own exceptions pass through
  // untranslated. When it returns false the registration callback is never run, and no object is
  // created.
  if (!fm->automaticReserveObjectName(name.c_str())) throw RTI::ObjectAlreadyRegistered("");
  try {
    // Just the two name exceptions below are turned into the 1.3 ObjectAlreadyRegistered. Others
    // thrown by the callback, such as the RTIinternalError from objectsOf, reach the caller of
    // registerNamed unchanged.
    return registration();
  } catch (rti1516e::ObjectInstanceNameInUse const& e) {
    // The prefix refusal keeps its reason; a name in use has none.
    throw RTI::ObjectAlreadyRegistered(DtMessage13(e).c_str());
  } catch (rti1516e::ObjectInstanceNameNotReserved const&) {
    throw RTI::ObjectAlreadyRegistered("");
  }
}

RTI::ObjectHandle DtRtiAmbassadorImplementor::registerObjectInstance(RTI::ObjectClassHandle theClass,
                                                                     char const* theObject) {
  DtFederateMgr* fm = enter("registerObjectInstance", true);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s\n", className(fm, theClass).c_str(), static_cast<unsigned long>(theClass),
                      text(theObject));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // A null theObject becomes an empty name and still takes the named path with its reservation; it
  // is not redirected to the overload without a name.
  std::string const name = text(theObject);
  // The lambda captures locals by reference, which holds because registerNamed runs it before
  // returning and does not store it. Since objectsOf is called inside it, a missing object manager
  // is noticed only after the name has been reserved. DtHandle13 then converts the 64-bit handle
  // to the 1.3 type.
  return DtHandle13(registerNamed(fm, name, [&] { return objectsOf(fm)->registerObj(theClass, name); }),
                    "object instance");
}

RTI::ObjectHandle DtRtiAmbassadorImplementor::registerObjectInstance(RTI::ObjectClassHandle theClass) {
  DtFederateMgr* fm = enter("registerObjectInstance", true);
  traceClass(fm, theClass);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // Without a caller's name there is nothing to reserve, so registerNamed is bypassed, and with it
  // the translation of the two name exceptions.
  return DtHandle13(objectsOf(fm)->registerObj(theClass), "object instance");
}

RTI::EventRetractionHandle DtRtiAmbassadorImplementor::updateAttributeValues(
    RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& theAttributes, RTI::FedTime const& theTime,
    char const* theTag) {
  DtFederateMgr* fm = enter("updateAttributeValues", true);
  QORApi::AttributeHandleValueMap map = engineValues(theAttributes);
  // This object is given the address of map, so map must be declared first: locals are destroyed
  // in reverse order, and the values therefore never outlive the map they refer to.
  DtAhvps const values(&map);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%lu %s %s\n", static_cast<unsigned long>(theObject), printable(theTime).c_str(),
                      text(theTag));
  printValues(theAttributes);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // The converted time belongs to this service and is freed on return or on an exception. The
  // manager gets only the raw pointer, so it must not delete it or keep it beyond the call.
  std::unique_ptr<QORApi::LogicalTime> const time = engineTime(theTime);
  // When timeMgmt() is 0 the condition stops there: the time manager is not consulted and any time
  // goes on to the object manager. Otherwise a time it does not accept throws before sendUpdate,
  // so nothing is sent.
  if (myParams->timeMgmt() != 0 && !timeMgr(fm)->acceptsTimedSend(*time))
    throw RTI::InvalidFederationTime("Unable to process updateAttributeValues.");
  RTI::UniqueID const serial =
      static_cast<RTI::UniqueID>(objectsOf(fm)->sendUpdate(theObject, values, time.get(), DtTagToEngine13(theTag)));
  // The serial from the manager is paired with this federate's handle to identify the event for a
  // later retraction. Serial 41 sent by federate 3, for instance, comes back as {41, 3}.
  return RTI::EventRetractionHandle{serial, static_cast<RTI::FederateHandle>(fm->federateHandle())};
}

void DtRtiAmbassadorImplementor::updateAttributeValues(RTI::ObjectHandle theObject,
                                                       RTI::AttributeHandleValuePairSet const& theAttributes,
                                                       char const* theTag) {
  DtFederateMgr* fm = enter("updateAttributeValues", true);
  QORApi::AttributeHandleValueMap map = engineValues(theAttributes);
  DtAhvps const values(&map);
  // No level test surrounds this call, as its arguments need neither a class lookup nor a
  // formatted time.
  QORRti::DtVerbose("RTI=>\t%lu %s\n", static_cast<unsigned long>(theObject), text(theTag));
  printValues(theAttributes);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // The null time marks an update without a timestamp, so there is no time to check beforehand.
  // The return value is dropped, as this overload gives the caller no retraction handle.
  objectsOf(fm)->sendUpdate(theObject, values, nullptr, DtTagToEngine13(theTag));
}

RTI::EventRetractionHandle DtRtiAmbassadorImplementor::sendInteraction(
    RTI::InteractionClassHandle theInteraction, RTI::ParameterHandleValuePairSet const& theParameters,
    RTI::FedTime const& theTime, char const* theTag) {
  DtFederateMgr* fm = enter("sendInteraction", true);
  DtPhvps::WireEntries wire;
  // Both the map and wire are handed on to the parameters object by address, so the two are
  // declared before it and must stay unchanged and alive until send returns.
  QORApi::ParameterHandleValueMap map = engineParameters(theParameters, &wire);
  DtPhvps parameters(&map);
  // This call changes the object, which is why it is not const like its counterpart in
  // updateAttributeValues. It must come before send, or the entries collected in wire would not be
  // known to it.
  parameters.setWireOrder(&wire);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%lu %s %s\n", static_cast<unsigned long>(theInteraction), printable(theTime).c_str(),
                      text(theTag));
  printParameters(theParameters);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  std::unique_ptr<QORApi::LogicalTime> const time = engineTime(theTime);
  // The same test as for timed updates, made before the interaction is sent, so a refused time
  // leaves no event behind and uses no serial.
  if (myParams->timeMgmt() != 0 && !timeMgr(fm)->acceptsTimedSend(*time))
    throw RTI::InvalidFederationTime("Unable to process sendInteraction.");
  RTI::UniqueID const serial = static_cast<RTI::UniqueID>(
      interactionsOf(fm)->send(theInteraction, parameters, time.get(), DtTagToEngine13(theTag), 0, false));
  return RTI::EventRetractionHandle{serial, static_cast<RTI::FederateHandle>(fm->federateHandle())};
}

void DtRtiAmbassadorImplementor::sendInteraction(RTI::InteractionClassHandle theInteraction,
                                                 RTI::ParameterHandleValuePairSet const& theParameters,
                                                 char const* theTag) {
  DtFederateMgr* fm = enter("sendInteraction", true);
  DtPhvps::WireEntries wire;
  QORApi::ParameterHandleValueMap map = engineParameters(theParameters, &wire);
  DtPhvps parameters(&map);
  parameters.setWireOrder(&wire);
  QORRti::DtVerbose("RTI=>\t%lu %s\n", static_cast<unsigned long>(theInteraction), text(theTag));
  printParameters(theParameters);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // With a null time the interaction carries no timestamp, and the returned serial is ignored
  // because this overload returns nothing.
  interactionsOf(fm)->send(theInteraction, parameters, nullptr, DtTagToEngine13(theTag), 0, false);
}

RTI::EventRetractionHandle DtRtiAmbassadorImplementor::deleteObjectInstance(RTI::ObjectHandle theObject,
                                                                            RTI::FedTime const& theTime,
                                                                            char const* theTag) {
  DtFederateMgr* fm = enter("deleteObjectInstance", true);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%lu %s %s\n", static_cast<unsigned long>(theObject), printable(theTime).c_str(),
                      text(theTag));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  std::unique_ptr<QORApi::LogicalTime> const time = engineTime(theTime);
  // The test must precede deleteObj: a refused time then leaves the object as it was, and the
  // caller may try again with another time.
  if (myParams->timeMgmt() != 0 && !timeMgr(fm)->acceptsTimedSend(*time))
    throw RTI::InvalidFederationTime("Unable to process deleteObjectInstance.");
  RTI::UniqueID const serial =
      static_cast<RTI::UniqueID>(objectsOf(fm)->deleteObj(theObject, time.get(), DtTagToEngine13(theTag)));
  // The handle stands for the deletion itself, so it is the deletion that the caller can later
  // retract.
  return RTI::EventRetractionHandle{serial, static_cast<RTI::FederateHandle>(fm->federateHandle())};
}

void DtRtiAmbassadorImplementor::deleteObjectInstance(RTI::ObjectHandle theObject, char const* theTag) {
  DtFederateMgr* fm = enter("deleteObjectInstance", true);
  QORRti::DtVerbose("RTI=>\t%lu %s\n", static_cast<unsigned long>(theObject), text(theTag));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  objectsOf(fm)->deleteObj(theObject, nullptr, DtTagToEngine13(theTag));
}

void DtRtiAmbassadorImplementor::localDeleteObjectInstance(RTI::ObjectHandle theObject) {
  DtFederateMgr* fm = enter("localDeleteObjectInstance", true);
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(theObject));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // Neither time nor tag is passed, in contrast to deleteObjectInstance, as this service concerns
  // only the local federate's knowledge of the object.
  objectsOf(fm)->localDeleteObj(theObject);
}

void DtRtiAmbassadorImplementor::changeAttributeTransportationType(RTI::ObjectHandle theObject,
                                                                   RTI::AttributeHandleSet const& theAttributes,
                                                                   RTI::TransportationHandle theType) {
  DtFederateMgr* fm = enter("changeAttributeTransportationType", true);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", static_cast<unsigned long>(theObject), static_cast<unsigned long>(theType));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // The object manager checks the object, then the type.
  objectsOf(fm)->setAttributeTransportType(theObject, set, static_cast<QORRti::DtTransportType>(theType));
}

void DtRtiAmbassadorImplementor::changeInteractionTransportationType(RTI::InteractionClassHandle theClass,
                                                                     RTI::TransportationHandle theType) {
  DtFederateMgr* fm = enter("changeInteractionTransportationType", true);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", static_cast<unsigned long>(theClass), static_cast<unsigned long>(theType));
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // Types 0 and 1 pass, while 2 or more is refused before the cast to the engine's type. As this
  // precedes the manager call, a bad type is reported ahead of an unknown class, the reverse of
  // changeAttributeTransportationType, where the object is checked first.
  if (theType > 1) throw RTI::InvalidTransportationHandle("");
  interactionsOf(fm)->setTransport(theClass, static_cast<QORRti::DtTransportType>(theType));
}

void DtRtiAmbassadorImplementor::requestObjectAttributeValueUpdate(RTI::ObjectHandle theObject,
                                                                   RTI::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = enter("requestObjectAttributeValueUpdate", true);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(theObject));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // The 1.3 request has no tag argument but the engine's operation requires one, so the default
  // tag is supplied.
  objectsOf(fm)->requestObjectUpdate(theObject, set, DtRtiMsg::theDefaultTag);
}

void DtRtiAmbassadorImplementor::requestClassAttributeValueUpdate(RTI::ObjectClassHandle theClass,
                                                                  RTI::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = enter("requestClassAttributeValueUpdate", true);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  traceClass(fm, theClass);
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  objectsOf(fm)->requestClassUpdate(theClass, set, DtRtiMsg::theDefaultTag, 0);
}

// ---- ownership -------------------------------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::unconditionalAttributeOwnershipDivestiture(
    RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = enter("unconditionalAttributeOwnershipDivestiture", true);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(theObject));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // Present only because divestOwnership takes such a set. It is not read afterwards, since the
  // service returns nothing.
  DtAttributeHandleSet divested;
  // The mode constant is what separates this from the negotiated service, which calls the same
  // operation. The tag is empty because the unconditional form takes none from the caller.
  objectsOf(fm)->divestOwnership(theObject, set, DtObjectMgr::DtUnconditional, divested, QORApi::VariableLengthData());
}

void DtRtiAmbassadorImplementor::negotiatedAttributeOwnershipDivestiture(RTI::ObjectHandle theObject,
                                                                         RTI::AttributeHandleSet const& theAttributes,
                                                                         char const* theTag) {
  DtFederateMgr* fm = enter("negotiatedAttributeOwnershipDivestiture", true);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu (tag = %s)\n", static_cast<unsigned long>(theObject), text(theTag));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  DtAttributeHandleSet divested;
  // The negotiated mode goes with the caller's tag, which the unconditional form lacks. As there,
  // the divested set is discarded.
  objectsOf(fm)->divestOwnership(theObject, set, DtObjectMgr::DtNegotiated, divested, DtTagToEngine13(theTag));
}

void DtRtiAmbassadorImplementor::attributeOwnershipAcquisition(RTI::ObjectHandle theObject,
                                                               RTI::AttributeHandleSet const& desiredAttributes,
                                                               char const* theTag) {
  DtFederateMgr* fm = enter("attributeOwnershipAcquisition", true);
  DtAttributeHandleSet const set = engineSet(desiredAttributes);
  QORRti::DtVerbose("RTI=>\t%lu (tag = %s)\n", static_cast<unsigned long>(theObject), text(theTag));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // The third argument chooses between the two acquisition services: false here for the general
  // request, true in attributeOwnershipAcquisitionIfAvailable.
  objectsOf(fm)->acquireAttrs(theObject, set, false, DtTagToEngine13(theTag));
}

void DtRtiAmbassadorImplementor::attributeOwnershipAcquisitionIfAvailable(
    RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& desiredAttributes) {
  DtFederateMgr* fm = enter("attributeOwnershipAcquisitionIfAvailable", true);
  DtAttributeHandleSet const set = engineSet(desiredAttributes);
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(theObject));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // True limits the request to attributes that are available; the tag is empty because this
  // service has no tag argument.
  objectsOf(fm)->acquireAttrs(theObject, set, true, QORApi::VariableLengthData());
}

RTI::AttributeHandleSet* DtRtiAmbassadorImplementor::attributeOwnershipReleaseResponse(
    RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = enter("attributeOwnershipReleaseResponse", true);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(theObject));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  std::unique_ptr<DtAttributeHandleSet> const released = objectsOf(fm)->releaseResponse(theObject, set);
  // The answer exists before the result is examined, so a null result gives the caller an empty
  // set and not a null pointer. It is held in a unique_ptr because DtHandle13 or add may throw
  // while it is being filled, and the set would then leak. Released handles 4 and 7 are converted
  // and added in that order.
  std::unique_ptr<RTI::AttributeHandleSet> answer(RTI::AttributeHandleSetFactory::create(0));
  if (released)
    for (unsigned long i = 0; i < released->size(); ++i) answer->add(DtHandle13(released->getHandle(i), "attribute"));
  // Ownership passes to the caller here, who must delete the set.
  return answer.release();
}

void DtRtiAmbassadorImplementor::cancelNegotiatedAttributeOwnershipDivestiture(
    RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = enter("cancelNegotiatedAttributeOwnershipDivestiture", true);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(theObject));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // Withdraws an offer made through negotiatedAttributeOwnershipDivestiture, for the given
  // attributes only.
  objectsOf(fm)->cancelDivest(theObject, set);
}

void DtRtiAmbassadorImplementor::cancelAttributeOwnershipAcquisition(RTI::ObjectHandle theObject,
                                                                     RTI::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = enter("cancelAttributeOwnershipAcquisition", true);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu\n", static_cast<unsigned long>(theObject));
  set.print();
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // The counterpart of attributeOwnershipAcquisition: it withdraws the request for the given
  // attributes only.
  objectsOf(fm)->cancelAcquire(theObject, set);
}

void DtRtiAmbassadorImplementor::queryAttributeOwnership(RTI::ObjectHandle theObject,
                                                         RTI::AttributeHandle theAttribute) {
  DtFederateMgr* fm = enter("queryAttributeOwnership", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // Fetched ahead of the trace because both the trace and the query need it. This is why the trace
  // here stands after the guard and the save check, while most services trace before them.
  DtObjectMgr* objects = objectsOf(fm);
  // At trace levels the object's class names the attribute, so an unknown object fails here already.
  if (QORRti::DtNotifyLevel >= 3) {
    auto const theClass = objects->objectClass(theObject);
    // The name may be null, either without a class table or from the lookup itself; text() then
    // prints nothing in its place. That affects the trace alone, as the query goes by handle.
    char const* name = fm->fom() ? fm->fom()->attrName(theAttribute, theClass, true) : nullptr;
    QORRti::DtVerbose("RTI=>\t%lu %s(%lu)\n", static_cast<unsigned long>(theObject), text(name),
                      static_cast<unsigned long>(theAttribute));
  }
  // The service returns nothing; in HLA 1.3 the answer reaches the federate later through a
  // federate ambassador callback.
  objects->queryOwnership(theObject, theAttribute);
}

// The local ownership state answers; nothing goes over the network.
RTI::Boolean DtRtiAmbassadorImplementor::isAttributeOwnedByFederate(RTI::ObjectHandle theObject,
                                                                    RTI::AttributeHandle theAttribute) {
  DtFederateMgr* fm = enter("isAttributeOwnedByFederate", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  DtRtiObject* object = objectsOf(fm)->knownObj(theObject);
  if (object == nullptr) throw RTI::ObjectNotKnown("");
  DtObjectClassInfo* known = object->knownClass();
  // The null test must come first, since the attribute set is read through the same pointer. An
  // object without a known class is reported as an undefined attribute, because no attribute can
  // be looked up for it.
  if (known == nullptr || !known->allAttrs().isMember(theAttribute)) throw RTI::AttributeNotDefined("");
  // Tracing waits until both checks have passed, so known can be used here without another test; a
  // refused call leaves no such line.
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%lu %s(%lu)\n", static_cast<unsigned long>(theObject),
                      known->attrName(theAttribute).c_str(), static_cast<unsigned long>(theAttribute));
  return object->owned(theAttribute) ? RTI::RTI_TRUE : RTI::RTI_FALSE;
}

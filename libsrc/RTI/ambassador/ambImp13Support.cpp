// The HLA 1.3 support services: translations between names and handles (object model, known objects, routing
// spaces and dimensions, transportation and ordering types) and the advisory switches. Returned names are new
// arrays the caller frees with delete[]; the copy is the last step, so a failure allocates nothing.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <strings.h>

#include <cstring>
#include <string>

#include "ambImp13.h"
#include "apiValues13.h"
#include "ddmMgr.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "interactionMgr.h"
#include "objectMgr.h"
#include "spaceInfo.h"
#include "valueSets13.h"

namespace {

// A null name is looked up as the empty string, so neither the trace's %s nor the engine's
// look-ups are given a null pointer.
char const* text(char const* value) { return value ? value : ""; }

// The length counts the characters without the terminator, so one more byte is allocated and
// copied: "Car" has length 3 and takes 4 bytes. The name must not be null, since strlen would read
// through it; the callers test for that first.
char* copyName(char const* name) {
  std::size_t const length = std::strlen(name);
  char* copy = new char[length + 1];
  std::memcpy(copy, name, length + 1);
  return copy;
}

// A federate manager without an object model is answered as if the federate were not a member, and
// callers can use the result without a test.
DtFomClassMgr* modelOf(DtFederateMgr* fm) {
  DtFomClassMgr* fom = fm->fom();
  if (!fom) throw RTI::FederateNotExecutionMember("");
  return fom;
}

// Same rule for the object manager. The exception differs from the one the region services throw
// for a missing manager, which is RTIinternalError.
DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw RTI::FederateNotExecutionMember("");
  return objects;
}

// Used by the two interaction relevance switches at the end of the file; the result is not null.
DtInteractionMgr* interactionsOf(DtFederateMgr* fm) {
  DtInteractionMgr* interactions = fm->interMgr();
  if (!interactions) throw RTI::FederateNotExecutionMember("");
  return interactions;
}

// A name that names nothing is refused with an empty reason, whatever the engine's own text said.
template <class Lookup>
auto byName(Lookup&& lookup) -> decltype(lookup()) {
  // Runs the look-up at once and passes its result through. Just the engine's NameNotFound is
  // translated to the API's class of that name; another exception, such as one about the class or
  // space given with the name, leaves unchanged.
  try {
    return lookup();
  } catch (rti1516e::NameNotFound const&) {
    throw RTI::NameNotFound("");
  }
}

// The header and the argument line of a lookup, as one format whose first four values are the frame's.
#define DT_LOOKUP_ENTRY(service, format, ...)                                                               \
  DtFederateMgr* fm = validateIsJoined(service);                                                            \
  QORRti::DtVerbose(format, incrementServiceCallCount(), fm->tickCount(), elapsedRealTime(), absRealTime(), \
                    __VA_ARGS__);                                                                           \
  DtConcurrentAccessCheck guard(&myInService);

}  // namespace

RTI::ObjectClassHandle DtRtiAmbassadorImplementor::getObjectClassHandle(char const* theName) {
  // The macro declares fm and guard in the method's own scope, which is why fm can be used below
  // without a visible declaration. Its format must start with two %lu and two %lf for the frame's
  // values, followed by one conversion for each further argument. It makes no testSaveProgress
  // call, unlike the advisory switches.
  DT_LOOKUP_ENTRY("getObjectClassHandle", "RTI=>getObjectClassHandle( %lu - %lu , %lf - %lf ): \nRTI=>\t%s\n",
                  text(theName))
  auto const handle = byName([&] { return DtHandle13(modelOf(fm)->classHandle(text(theName), true), "object class"); });
  // The cast makes the argument fit %d whatever the width of the handle type; the value returned
  // is not changed by it.
  QORRti::DtVerbose("RTI=>\tHandle = %d\n", static_cast<int>(handle));
  return handle;
}

// The reverse of getObjectClassHandle. The model's string is used just for the trace and the copy,
// so the caller gets an array that does not depend on the model.
char* DtRtiAmbassadorImplementor::getObjectClassName(RTI::ObjectClassHandle theHandle) {
  DT_LOOKUP_ENTRY("getObjectClassName", "RTI=>getObjectClassName( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu\n",
                  static_cast<unsigned long>(theHandle))
  char const* name = modelOf(fm)->className(theHandle, true);
  // Must come before the trace and copyName, both of which read the string.
  if (!name) throw RTI::ObjectClassNotDefined("");
  QORRti::DtVerbose("RTI=>\tObjectClassName = %s\n", name);
  return copyName(name);
}

// The name is looked up within whichClass, so the handle is to be used together with that class.
// The conversion to the API's type happens inside the callback, which lets byName deduce the final
// type as its own result.
RTI::AttributeHandle DtRtiAmbassadorImplementor::getAttributeHandle(char const* theName,
                                                                    RTI::ObjectClassHandle whichClass) {
  DT_LOOKUP_ENTRY("getAttributeHandle", "RTI=>getAttributeHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%s %lu\n",
                  text(theName), static_cast<unsigned long>(whichClass))
  auto const handle =
      byName([&] { return DtHandle13(modelOf(fm)->attrHandle(text(theName), whichClass, true), "attribute"); });
  QORRti::DtVerbose("RTI=>\tHandle = %d\n", static_cast<int>(handle));
  return handle;
}

char* DtRtiAmbassadorImplementor::getAttributeName(RTI::AttributeHandle theHandle, RTI::ObjectClassHandle whichClass) {
  DT_LOOKUP_ENTRY("getAttributeName", "RTI=>getAttributeName( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu %lu\n",
                  static_cast<unsigned long>(theHandle), static_cast<unsigned long>(whichClass))
  char const* name = modelOf(fm)->attrName(theHandle, whichClass, true);
  // A null answer is reported as an undefined attribute.
  if (!name) throw RTI::AttributeNotDefined("");
  QORRti::DtVerbose("RTI=>\tAttributeName = %s\n", name);
  return copyName(name);
}

// Follows the same path as the object class look-up: name to engine handle in the model, then to
// the API's type, with an unknown name translated by byName.
RTI::InteractionClassHandle DtRtiAmbassadorImplementor::getInteractionClassHandle(char const* theName) {
  DT_LOOKUP_ENTRY("getInteractionClassHandle", "RTI=>getInteractionClassHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%s\n",
                  text(theName))
  auto const handle =
      byName([&] { return DtHandle13(modelOf(fm)->interactionHandle(text(theName), true), "interaction class"); });
  QORRti::DtVerbose("RTI=>\tHandle = %d\n", static_cast<int>(handle));
  return handle;
}

char* DtRtiAmbassadorImplementor::getInteractionClassName(RTI::InteractionClassHandle theHandle) {
  DT_LOOKUP_ENTRY("getInteractionClassName", "RTI=>getInteractionClassName( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu\n",
                  static_cast<unsigned long>(theHandle))
  char const* name = modelOf(fm)->interactionName(theHandle, true);
  // Null means that no interaction class has this handle; it is refused before the name is printed
  // or copied.
  if (!name) throw RTI::InteractionClassNotDefined("");
  QORRti::DtVerbose("RTI=>\tInteractionClassName = %s\n", name);
  return copyName(name);
}

// Like an attribute, a parameter is looked up within its class: whichClass is part of the
// question.
RTI::ParameterHandle DtRtiAmbassadorImplementor::getParameterHandle(char const* theName,
                                                                    RTI::InteractionClassHandle whichClass) {
  DT_LOOKUP_ENTRY("getParameterHandle", "RTI=>getParameterHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%s %lu\n",
                  text(theName), static_cast<unsigned long>(whichClass))
  auto const handle =
      byName([&] { return DtHandle13(modelOf(fm)->paramHandle(text(theName), whichClass, true), "parameter"); });
  QORRti::DtVerbose("RTI=>\tHandle = %d\n", static_cast<int>(handle));
  return handle;
}

char* DtRtiAmbassadorImplementor::getParameterName(RTI::ParameterHandle theHandle,
                                                   RTI::InteractionClassHandle whichClass) {
  DT_LOOKUP_ENTRY("getParameterName", "RTI=>getParameterName( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu %lu\n",
                  static_cast<unsigned long>(theHandle), static_cast<unsigned long>(whichClass))
  char const* name = modelOf(fm)->paramName(theHandle, whichClass, true);
  // Refused here, so that copyName gets a string.
  if (!name) throw RTI::InteractionParameterNotDefined("");
  QORRti::DtVerbose("RTI=>\tParameterName = %s\n", name);
  return copyName(name);
}

// Asks the object manager, not the model, since instances come and go while the federate is
// joined. The call is not wrapped in byName, so an exception from the look-up goes out as it was
// thrown.
RTI::ObjectHandle DtRtiAmbassadorImplementor::getObjectInstanceHandle(char const* theName) {
  DT_LOOKUP_ENTRY("getObjectInstanceHandle", "RTI=>getObjectInstanceHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%s\n",
                  text(theName))
  auto const handle = DtHandle13(objectsOf(fm)->objectHandle(text(theName)), "object instance");
  QORRti::DtVerbose("RTI=>\tHandle = %d\n", static_cast<int>(handle));
  return handle;
}

char* DtRtiAmbassadorImplementor::getObjectInstanceName(RTI::ObjectHandle theHandle) {
  DT_LOOKUP_ENTRY("getObjectInstanceName", "RTI=>getObjectInstanceName( %lu - %lu , %lf - %lf ): %lu\n",
                  static_cast<unsigned long>(theHandle))
  char const* name = objectsOf(fm)->objectName(theHandle);
  // A handle for which the object manager has no name is answered with ObjectNotKnown.
  if (!name) throw RTI::ObjectNotKnown("");
  QORRti::DtVerbose("RTI=>\tObjectInstanceName = %s\n", name);
  return copyName(name);
}

// Gives the class of an instance as the object manager knows it. There is no null case to test,
// because the answer is a handle; a refusal has to come from the manager as an exception.
RTI::ObjectClassHandle DtRtiAmbassadorImplementor::getObjectClass(RTI::ObjectHandle theObject) {
  DT_LOOKUP_ENTRY("getObjectClass", "RTI=>getObjectClass( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu\n",
                  static_cast<unsigned long>(theObject))
  auto const handle = DtHandle13(objectsOf(fm)->objectClass(theObject), "object class");
  QORRti::DtVerbose("RTI=>\tObjectClass = %d\n", static_cast<int>(handle));
  return handle;
}

// ---- routing spaces and dimensions: each follows the RID's data-distribution switch --------------------------

RTI::SpaceHandle DtRtiAmbassadorImplementor::getRoutingSpaceHandle(char const* theName) {
  DT_LOOKUP_ENTRY("getRoutingSpaceHandle", "RTI=>getRoutingSpaceHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%s\n",
                  text(theName))
  if (!ddmEnabled()) {
    // The header has been printed and the call counted by now, so a disabled call still shows up
    // in the trace and in the service count.
    disabled("getRoutingSpaceHandle", "getRoutingSpaceHandle disabled");
    return 0;
  }
  // Space handles have a conversion of their own, DtSpaceHandle13; their type is signed, as the
  // tests for negative handles below show.
  auto const handle = byName([&] { return DtSpaceHandle13(modelOf(fm)->spaceHandle(text(theName), true)); });
  QORRti::DtVerbose("RTI=>\tRoutingSpaceHandle = %d\n", static_cast<int>(handle));
  return handle;
}

char* DtRtiAmbassadorImplementor::getRoutingSpaceName(RTI::SpaceHandle theHandle) {
  DT_LOOKUP_ENTRY("getRoutingSpaceName", "RTI=>getRoutingSpaceName( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu\n",
                  static_cast<unsigned long>(theHandle))
  if (!ddmEnabled()) {
    disabled("getRoutingSpaceName", "getRoutingSpaceName disabled");
    // No array is allocated in this case; a caller that passes the null pointer to delete[] does
    // no harm.
    return nullptr;
  }
  // A negative handle names no space; it is not read as a large unsigned one.
  char const* name = theHandle < 0 ? nullptr : modelOf(fm)->spaceName(static_cast<unsigned long>(theHandle), false);
  // Negative and unknown handles meet here and get the same answer.
  if (!name) throw RTI::SpaceNotDefined("");
  QORRti::DtVerbose("RTI=>\tRoutingSpaceName = %s\n", name);
  return copyName(name);
}

RTI::DimensionHandle DtRtiAmbassadorImplementor::getDimensionHandle(char const* theName, RTI::SpaceHandle whichSpace) {
  DT_LOOKUP_ENTRY("getDimensionHandle", "RTI=>getDimensionHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%s %lu\n",
                  text(theName), static_cast<unsigned long>(whichSpace))
  if (!ddmEnabled()) {
    disabled("getDimensionHandle", "getDimensionHandle disabled");
    return 0;
  }
  // A negative handle names no space; it is not read as a large unsigned one.
  if (whichSpace < 0) throw RTI::NameNotFound("");
  // With this switch on, the federate names a dimension by its own space, but the handle it gets
  // is the one of space 1. getDimensionName applies the same rule in reverse, so the two must be
  // changed together.
  bool const interop = myParams->extend13and1516interop() != 0;
  auto const handle = byName([&] {
    // Done even with the switch on, though its value is then replaced: it tests that the given
    // space has the name. Say the name has handle 0 in space 3 and handle 4 in space 1. A call for
    // space 3 returns 0 with the switch off and 4 with it on.
    unsigned long found = modelOf(fm)->dimHandle(text(theName), static_cast<unsigned long>(whichSpace), true);
    // The regions live in the global space with the interoperability switch (see createRegion): the handle is
    // the one that space gives the name.
    if (interop) found = modelOf(fm)->dimHandle(text(theName), 1, true);
    return DtHandle13(found, "dimension");
  });
  QORRti::DtVerbose("RTI=>\tDimensionHandle = %d\n", static_cast<int>(handle));
  return handle;
}

// Finds the name in the space the handle belongs to: space 1 with the interoperability switch on,
// the given space otherwise. In both cases an unknown space is reported ahead of an unknown
// dimension.
char* DtRtiAmbassadorImplementor::getDimensionName(RTI::DimensionHandle theHandle, RTI::SpaceHandle whichSpace) {
  DT_LOOKUP_ENTRY("getDimensionName", "RTI=>getDimensionName( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu %lu\n",
                  static_cast<unsigned long>(theHandle), static_cast<unsigned long>(whichSpace))
  if (!ddmEnabled()) {
    disabled("getDimensionName", "getDimensionName disabled");
    return nullptr;
  }
  // Here a negative space is SpaceNotDefined, where getDimensionHandle answers NameNotFound. The
  // test also keeps the casts to unsigned below from turning it into a large handle.
  if (whichSpace < 0) throw RTI::SpaceNotDefined("");
  char const* name = nullptr;
  if (myParams->extend13and1516interop() != 0) {
    // The handle is the global space's; the name counts only when the given space has that dimension too.
    DtFomClassMgr const* fom = modelOf(fm);
    // The given space is looked up although the handle is not one of its own: it must exist, and
    // it is needed to check the name below.
    DtSpaceInfo const* given = fom->spaceByHandle(static_cast<unsigned long>(whichSpace));
    if (!given) throw RTI::SpaceNotDefined("");
    name = fom->dimName(theHandle, 1, false);
    // Spaces are compared by name because their handles differ. If handle 4 is "X" in space 1 and
    // the given space has no "X", the name is dropped and the call ends as DimensionNotDefined.
    if (name && given->dimByName(name) == nullptr) name = nullptr;
  } else {
    DtFomClassMgr const* fom = modelOf(fm);
    // Without this test an unknown space and an unknown dimension would both show up as a null
    // name and get the same exception.
    if (!fom->spaceByHandle(static_cast<unsigned long>(whichSpace))) throw RTI::SpaceNotDefined("");
    name = fom->dimName(theHandle, static_cast<unsigned long>(whichSpace), false);
  }
  // Reached from both branches, with null meaning an unknown handle or, with the switch on, a
  // dimension the given space lacks.
  if (!name) throw RTI::DimensionNotDefined("");
  QORRti::DtVerbose("RTI=>\tDimensionName = %s\n", name);
  return copyName(name);
}

RTI::SpaceHandle DtRtiAmbassadorImplementor::getAttributeRoutingSpaceHandle(RTI::AttributeHandle theHandle,
                                                                            RTI::ObjectClassHandle whichClass) {
  DT_LOOKUP_ENTRY("getAttributeRoutingSpaceHandle",
                  "RTI=>getAttributeRoutingSpaceHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu %lu\n",
                  static_cast<unsigned long>(theHandle), static_cast<unsigned long>(whichClass))
  if (!ddmEnabled()) {
    disabled("getAttributeRoutingSpaceHandle", "getAttributeRoutingSpaceHandle disabled");
    return 0;
  }
  // This answer comes from the DDM manager, not from the model. ddmEnabled speaks for the RID's
  // switch, so the manager still needs a test of its own.
  DtDataDistMgr* ddm = fm->ddmMgr();
  if (!ddm) throw RTI::FederateNotExecutionMember("");
  auto const handle = DtSpaceHandle13(ddm->getAttributeRoutingSpaceHandle(theHandle, whichClass));
  QORRti::DtVerbose("RTI=>\tAttributeRoutingSpaceHandle = %d\n", static_cast<int>(handle));
  return handle;
}

RTI::SpaceHandle DtRtiAmbassadorImplementor::getInteractionRoutingSpaceHandle(RTI::InteractionClassHandle theHandle) {
  DT_LOOKUP_ENTRY("getInteractionRoutingSpaceHandle",
                  "RTI=>getInteractionRoutingSpaceHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu\n",
                  static_cast<unsigned long>(theHandle))
  if (!ddmEnabled()) {
    disabled("getInteractionRoutingSpaceHandle", "getInteractionRoutingSpaceHandle disabled");
    return 0;
  }
  // As for attributes, the switch being on does not replace the test for a manager.
  DtDataDistMgr* ddm = fm->ddmMgr();
  if (!ddm) throw RTI::FederateNotExecutionMember("");
  auto const handle = DtSpaceHandle13(ddm->getInteractionRoutingSpaceHandle(theHandle));
  QORRti::DtVerbose("RTI=>\tInteractionRoutingSpaceHandle = %d\n", static_cast<int>(handle));
  return handle;
}

// ---- transportation and ordering: two fixed names each, matched without regard to case ----------------------

// The federate manager holds the two tables: its look-ups compare names without regard to case, answer a name
// that is not there with NameNotFound carrying that name, and a handle other than 0 or 1 with
// InvalidTransportationHandle or InvalidOrderingHandle.
RTI::TransportationHandle DtRtiAmbassadorImplementor::getTransportationHandle(char const* theName) {
  // The look-up is made outside byName on purpose of its reason text: NameNotFound leaves with the
  // name in it, where the object model look-ups above send an empty reason.
  DT_LOOKUP_ENTRY("getTransportationHandle", "RTI=>getTransportationHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%s \n",
                  text(theName))
  auto const h = static_cast<RTI::TransportationHandle>(fm->getTransportationHandle(text(theName)));
  QORRti::DtVerbose("RTI=>\tHandle = %d\n", static_cast<int>(h));
  return h;
}

char* DtRtiAmbassadorImplementor::getTransportationName(RTI::TransportationHandle theHandle) {
  DT_LOOKUP_ENTRY("getTransportationName", "RTI=>getTransportationName( %lu - %lu , %lf - %lf ):  \nRTI=>\t%d\n",
                  static_cast<int>(theHandle))
  std::unique_ptr<char[]> name = fm->getTransportationName(theHandle);
  QORRti::DtVerbose("RTI=>\tTransportationName = %s\n", name.get());
  // The manager already returns an array of its own, so it is not copied again. Until this line
  // the unique_ptr frees it if anything throws; release then hands it to the caller, who frees it
  // with delete[].
  return name.release();
}

RTI::OrderingHandle DtRtiAmbassadorImplementor::getOrderingHandle(char const* theName) {
  // Differs from the object model look-ups in the same way as getTransportationHandle: no byName,
  // so the manager's reason text is kept.
  DT_LOOKUP_ENTRY("getOrderingHandle", "RTI=>getOrderingHandle( %lu - %lu , %lf - %lf ):\nRTI=>\t%s \n", text(theName))
  auto const h = static_cast<RTI::OrderingHandle>(fm->getOrderHandle(text(theName)));
  QORRti::DtVerbose("RTI=>\tHandle = %d\n", static_cast<int>(h));
  return h;
}

char* DtRtiAmbassadorImplementor::getOrderingName(RTI::OrderingHandle theHandle) {
  DT_LOOKUP_ENTRY("getOrderingName", "RTI=>getOrderingName( %lu - %lu , %lf - %lf )\nRTI=>\t%lu\n",
                  static_cast<unsigned long>(theHandle))
  std::unique_ptr<char[]> name = fm->getOrderName(theHandle);
  QORRti::DtVerbose("RTI=>\tOrderName = %s\n", name.get());
  // Ownership passes to the caller just here, after the trace has read the string.
  return name.release();
}

// ---- advisory switches -------------------------------------------------------------------------------------------

#define DT_OBJECT_SWITCH(service, operation, scopeReport)                           \
  void DtRtiAmbassadorImplementor::service() {                                      \
    DtFederateMgr* fm = enter(#service, true);                                      \
    DtConcurrentAccessCheck guard(&myInService);                                    \
    fm->testSaveProgress();                                                         \
    if (scopeReport != nullptr && !ddmEnabled()) printDisabledService(scopeReport); \
    objectsOf(fm)->operation();                                                     \
  }

// Each use of the macro defines one whole method: the first argument is its name and the name
// given to enter, the second the object manager's method it calls, the third the name for the
// disabled report. Null there means that DDM is not asked about. The cast gives the null the type
// char const*, so the shared body compiles alike with and without a report.
DT_OBJECT_SWITCH(enableClassRelevanceAdvisorySwitch, enableClassRelevanceSwitch, static_cast<char const*>(nullptr))
DT_OBJECT_SWITCH(disableClassRelevanceAdvisorySwitch, disableClassRelevanceSwitch, static_cast<char const*>(nullptr))
DT_OBJECT_SWITCH(enableAttributeRelevanceAdvisorySwitch, enableAttributeRelevanceSwitch,
                 static_cast<char const*>(nullptr))
DT_OBJECT_SWITCH(disableAttributeRelevanceAdvisorySwitch, disableAttributeRelevanceSwitch,
                 static_cast<char const*>(nullptr))
// Without DDM the scope switches still act, after the report (the disabling one under the system's own spelling).
DT_OBJECT_SWITCH(enableAttributeScopeAdvisorySwitch, enableAttributeScopeSwitch, "enableAttributeScopeAdvisorySwitch")
DT_OBJECT_SWITCH(disableAttributeScopeAdvisorySwitch, disableAttributeScopeSwitch,
                 "disableAttributeScopeAdivsorySwitch")
#undef DT_OBJECT_SWITCH

void DtRtiAmbassadorImplementor::enableInteractionRelevanceAdvisorySwitch() {
  // Written out because the macro goes through objectsOf, while this switch belongs to the
  // interaction manager. DDM is not consulted.
  DtFederateMgr* fm = enter("enableInteractionRelevanceAdvisorySwitch", true);
  DtConcurrentAccessCheck guard(&myInService);
  // A switch changes the federate's state, so it is tested against a save or restore first; the
  // look-ups above make no such call.
  fm->testSaveProgress();
  interactionsOf(fm)->enableRelevanceAdvisorySwitch();
}

void DtRtiAmbassadorImplementor::disableInteractionRelevanceAdvisorySwitch() {
  // Mirrors the enabling service step by step; a change to the frame of one belongs in the other
  // as well.
  DtFederateMgr* fm = enter("disableInteractionRelevanceAdvisorySwitch", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  interactionsOf(fm)->disableRelevanceAdvisorySwitch();
}

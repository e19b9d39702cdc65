/*
 * Stands in a chain of HLA 1.3 federate ambassadors and prints a trace of the callbacks that pass
 * through. A callback first fetches the next ambassador, then the FOM or object manager it needs
 * for names, writes its line, dumps the set it carries where there is one, and calls the same
 * method on the next ambassador with the arguments it received. The helpers above the class turn
 * handles, times and possibly null strings into printable text. They fall back to bare handles or
 * empty text, because a problem in tracing should not cost the federate its callback.
 */
#include "fedAmbPrinter13.h"

#include <QOR/qzutil/qzPrint.h>

#include <memory>
#include <string>

#include "attributeHandleSet.h"
#include "callbackClients.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "objectClassInfo.h"
#include "valueSets13.h"

using QORRti::DtVerbose;

namespace QORHla13 {

namespace {

// An object known here, as the federate manager finds it.
struct KnownObject {
  // Filled in, together with the class, by the federate manager's knownObject call in
  // DT_NEEDS_OBJECTS. The pointer is only borrowed for the length of one callback and is not freed
  // here. If it stays null, textOf prints it as empty text.
  char const* name = nullptr;
  // May be null even for a known object, so attributeName tests it before asking it for an
  // attribute's name.
  DtObjectClassInfo* cls = nullptr;
  char const* objName() const { return name; }
  DtObjectClassInfo* actualClass() const { return cls; }
};

// The time's printable text, in a buffer of its printable length and one byte more.
std::string timeText(RTI::FedTime const& time) {
  int const length = time.getPrintableLength();
  // A time that reports no printable text shows as nothing in the line. The test must come before
  // the cast below, where a negative length would turn into a huge unsigned size.
  if (length <= 0) return std::string();
  // The trailing parentheses fill the buffer with zeros, so a text shorter than announced is still
  // terminated. A length of 5 gives 6 bytes, indexes 0 to 5, with index 5 kept for the terminator.
  std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(length) + 1]());
  // The cast is needed because getPrintableString is not a const method in the HLA 1.3 interface,
  // while the callbacks receive the time as a const reference.
  const_cast<RTI::FedTime&>(time).getPrintableString(buffer.get());
  // Ends the text inside the buffer even when the time wrote all of its announced characters
  // without a terminator.
  buffer[static_cast<std::size_t>(length)] = '\0';
  // The string is built by copying up to the first zero byte, before the buffer is released, so
  // the result does not depend on it.
  return buffer.get();
}

// Passing null to a %s format or to the std::string constructor is undefined, so names, labels and
// tags go through here before they are printed. The result is borrowed: it is either the caller's
// own pointer or a literal.
char const* textOf(char const* text) { return text ? text : ""; }

// Names come from the throwing lookups; a class the FOM does not hold prints as its handle alone, and the callback
// is delivered all the same.
std::string className(DtFomClassMgr* fom, unsigned int handle) {
  try {
    // A null name becomes empty text, not the handle; only an exception leads to the handle.
    return textOf(fom->className(handle, true));
  } catch (...) {
    // The callers print the handle again in parentheses, so a class 42 that cannot be looked up
    // reads "42 (42)" in the line.
    return std::to_string(handle);
  }
}

// Works as className does, for the interaction callbacks. The callers have already passed
// DT_NEEDS_FOM, so the manager is not null here.
std::string interactionName(DtFomClassMgr* fom, unsigned int handle) {
  try {
    return textOf(fom->interactionName(handle, true));
  } catch (...) {
    return std::to_string(handle);
  }
}

// An attribute that the object's class does not define prints as its handle alone, like a class the FOM lacks:
// the lookup's AttributeNotDefined must not keep the callback from the federate.
std::string attributeName(KnownObject const* object, unsigned int attribute) {
  // The object must not be null. The ownership callbacks call this only in the branch for a known
  // object; the other branch prints the attribute handle directly.
  DtObjectClassInfo* cls = object->actualClass();
  if (!cls) return std::to_string(attribute);
  try {
    // The name is held by reference and copied into the returned string on the next line, so no
    // reference into the class information leaves this function.
    QORRti::DtString const& name = cls->attrName(attribute);
    // An attribute without a name prints as its handle: attribute 7 of object "Tank" with handle
    // 12 gives "Tank (12) 7 (7)" in attributeIsNotOwned.
    return name.isEmpty() ? std::to_string(attribute) : std::string(name.c_str());
  } catch (QORApi::AttributeNotDefined const&) {
    // Only this exception type is turned into a handle here, whereas the class and interaction
    // lookups above catch everything.
    return std::to_string(attribute);
  }
}

// The dumps follow the line only above level 2 at the time of the callback. Value sets are dumped by their own
// print when they are the RTI's HLA 1.3 sets (a federate never hands the engine a set of its own, and the printer
// does not guess at a foreign one); an attribute set through the engine's set of the same handles. A dump that
// fails is left unfinished: an exception out of it would keep the callback from the federate.
bool dumping() { return QORRti::DtNotifyLevel > 2; }

// The three dump functions below share this one place for swallowing exceptions. The work runs
// before the call returns, which is why their lambdas can capture locals and parameters by
// reference.
template <typename Work>
void dump(Work const& work) {
  try {
    work();
  } catch (...) {
  }
}

// Lets dumpValues treat known and unknown objects alike: an unknown object, or a known one without
// a class, hands a null class to the set's print.
DtObjectClassInfo const* classOf(KnownObject const* object) { return object ? object->actualClass() : nullptr; }

void dumpValues(RTI::AttributeHandleValuePairSet const& values, KnownObject const* object) {
  // Tested before the cast, so at level 2 or below a callback pays only for this comparison; level
  // 3 is the first that dumps.
  if (!dumping()) return;
  // The pointer form of dynamic_cast gives null for a set of another type, which skips the dump
  // without an exception.
  if (auto const* own = dynamic_cast<DtAhvps13 const*>(&values)) dump([&] { own->print(classOf(object)); });
}

void dumpAttributes(RTI::AttributeHandleSet const& attributes, KnownObject const* object) {
  if (!dumping()) return;
  // The copying is done inside the guarded work as well, so an exception from reading a handle or
  // adding it ends only the dump, not the callback.
  dump([&] {
    DtAttributeHandleSet engine(0);
    // Handles are read by index and copied into a local set that lasts only for this print. The
    // set passed on to the federate is not changed, and an empty one simply leaves the copy empty.
    for (RTI::ULong i = 0; i < attributes.size(); ++i) engine.add(attributes.getHandle(i));
    // With a known object the print receives its class; an unknown object has none to give, so the
    // form without a class is used.
    if (object)
      engine.print(object->actualClass());
    else
      engine.print();
  });
}

// Both receiveInteraction callbacks call this after DT_NEEDS_FOM, so the FOM manager is not null.
void dumpParameters(RTI::ParameterHandleValuePairSet const& values, DtFomClassMgr* fom, unsigned int interaction) {
  if (!dumping()) return;
  // The interaction is looked up inside the guarded work, so a handle whose lookup throws loses
  // only its dump; the line before it has already been written.
  if (auto const* own = dynamic_cast<DtPhvps13 const*>(&values))
    dump([&] { own->print(fom->interactionByHandle(interaction)); });
}

}  // namespace

// The base starts with a null next ambassador, so callbacks return at once until the chain links
// one with setFedAmb. The manager is kept as a plain pointer and not deleted by the destructor, so
// it must outlive the printer.
DtFedAmbPrinter::DtFedAmbPrinter(DtCallbackOwner* federateMgr)
    : QORHla13::DtFedAmbWrapper(nullptr), myFederateMgr(federateMgr) {
  // Construction goes on after the warning. Without a manager, callbacks that need the FOM or the
  // object manager stop at the printer, while those that need neither, such as federationSaved,
  // are still printed and passed on.
  if (!myFederateMgr) QORRti::DtWarn << "FedAmb Printer instantiated with NULL federate manager\n";
}

DtFedAmbPrinter::~DtFedAmbPrinter() {}

// Asked again in each callback that needs it and not stored, so a FOM manager that the federate
// manager gets or replaces later is picked up.
DtFomClassMgr* DtFedAmbPrinter::fom() { return myFederateMgr ? myFederateMgr->fom() : nullptr; }
// DT_NEEDS_OBJECTS calls this first and then uses myFederateMgr directly, relying on a non-null
// result to mean that the manager exists. An override has to keep that promise.
DtObjectMgr* DtFedAmbPrinter::objMgr() { return myFederateMgr ? myFederateMgr->objMgr() : nullptr; }

// Each callback: silent and undelivered without the next ambassador or a manager it needs; otherwise its line,
// then the same call passed on. The line goes to the verbose stream at every level (the stream drops it below
// verbose); only the dumps wait for the level. Exceptions from behind pass through untouched.
#define DT_PRINTED(name, params, args, ...)   \
  void DtFedAmbPrinter::name params {         \
    RTI::FederateAmbassador* next = fedAmb(); \
    if (!next) return;                        \
    __VA_ARGS__                               \
    next->name args;                          \
  }
// Expands straight into the callback's body, without a block of its own, because the statements
// after it use the variable it declares. Its return leaves the callback before both the line and
// the forwarding, so it has to come first.
#define DT_NEEDS_FOM              \
  DtFomClassMgr* classes = fom(); \
  if (!classes) return;
// Without an object manager the callback is silent and undelivered, as without the FOM. The object is looked up in
// it through the federate manager, the callback layer standing below the object manager.
#define DT_NEEDS_OBJECTS                                                                      \
  if (!objMgr()) return;                                                                      \
  KnownObject found;                                                                          \
  DtObjectLookup const lookup = myFederateMgr->knownObject(theObject, found.name, found.cls); \
  if (lookup == DtObjectLookup::noObjects) return;                                            \
  KnownObject const* object = lookup == DtObjectLookup::known ? &found : nullptr;

// Callbacks that carry only labels, tags or times need neither manager. A null label prints as
// empty text, yet the next ambassador still gets the null pointer, since only the printed copy
// goes through textOf. In the object callbacks further down, the if and else choose just the line:
// attributesInScope for object 12 named "Tank" ends in "Tank (12)" when it is known and in "12"
// when it is not. The dump after the else is a separate statement and runs in both cases.
DT_PRINTED(synchronizationPointRegistrationSucceeded, (char const* label), (label),
           DtVerbose("FedAmb=>synchronizationPointRegistrationSucceeded: %s\n", textOf(label));)
DT_PRINTED(synchronizationPointRegistrationFailed, (char const* label), (label),
           DtVerbose("FedAmb=>synchronizationPointRegistrationFailed: %s\n", textOf(label));)
DT_PRINTED(announceSynchronizationPoint, (char const* label, char const* tag), (label, tag),
           DtVerbose("FedAmb=>announceSynchronizationPoint: %s %s\n", textOf(label), textOf(tag));)
DT_PRINTED(federationSynchronized, (char const* label), (label),
           DtVerbose("FedAmb=>federationSynchronized: %s\n", textOf(label));)
DT_PRINTED(initiateFederateSave, (char const* label), (label),
           DtVerbose("FedAmb=>initiateFederateSave: %s\n", textOf(label));)
DT_PRINTED(federationSaved, (), (), DtVerbose("FedAmb=>federationSaved\n");)
DT_PRINTED(federationNotSaved, (), (), DtVerbose("FedAmb=>federationNotSaved\n");)
DT_PRINTED(requestFederationRestoreSucceeded, (char const* label), (label),
           DtVerbose("FedAmb=>requestFederationRestoreSucceeded: %s\n", textOf(label));)
DT_PRINTED(requestFederationRestoreFailed, (char const* label, char const* reason), (label, reason),
           DtVerbose("FedAmb=>requestFederationRestoreFailed: %s %s\n", textOf(label), textOf(reason));)
DT_PRINTED(federationRestoreBegun, (), (), DtVerbose("FedAmb=>federationRestoreBegun\n");)
DT_PRINTED(initiateFederateRestore, (char const* label, RTI::FederateHandle handle), (label, handle),
           DtVerbose("FedAmb=>initiateFederateRestore: %s %u\n", textOf(label), handle);)
DT_PRINTED(federationRestored, (), (), DtVerbose("FedAmb=>federationRestored\n");)
DT_PRINTED(federationNotRestored, (), (), DtVerbose("FedAmb=>federationNotRestored\n");)

DT_PRINTED(startRegistrationForObjectClass, (RTI::ObjectClassHandle theClass), (theClass),
           DT_NEEDS_FOM DtVerbose("FedAmb=>startRegistrationForObjectClass: %s (%u)\n",
                                  className(classes, theClass).c_str(), theClass);)
DT_PRINTED(stopRegistrationForObjectClass, (RTI::ObjectClassHandle theClass), (theClass),
           DT_NEEDS_FOM DtVerbose("FedAmb=>stopRegistrationForObjectClass: %s (%u)\n",
                                  className(classes, theClass).c_str(), theClass);)
DT_PRINTED(turnInteractionsOn, (RTI::InteractionClassHandle handle), (handle),
           DT_NEEDS_FOM DtVerbose("FedAmb=>turnInteractionsOn: %s (%u)\n", interactionName(classes, handle).c_str(),
                                  handle);)
DT_PRINTED(turnInteractionsOff, (RTI::InteractionClassHandle handle), (handle),
           DT_NEEDS_FOM DtVerbose("FedAmb=>turnInteractionsOff: %s (%u)\n", interactionName(classes, handle).c_str(),
                                  handle);)
DT_PRINTED(discoverObjectInstance, (RTI::ObjectHandle theObject, RTI::ObjectClassHandle theClass, char const* name),
           (theObject, theClass, name),
           DT_NEEDS_FOM DtVerbose("FedAmb=>discoverObjectInstance: %s (%u) of class %s (%u)\n", textOf(name), theObject,
                                  className(classes, theClass).c_str(), theClass);)

DT_PRINTED(reflectAttributeValues,
           (RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& values, RTI::FedTime const& time,
            char const* tag, RTI::EventRetractionHandle retraction),
           (theObject, values, time, tag, retraction),
           DT_NEEDS_OBJECTS if (object)
               DtVerbose("FedAmb=>reflectAttributeValues: %s (%u) %s %s {%d, %d}\n", textOf(object->objName()),
                         theObject, timeText(time).c_str(), textOf(tag), int(retraction.theSerialNumber),
                         int(retraction.sendingFederate));
           else DtVerbose("FedAmb=>reflectAttributeValues: %u %s %s {%d, %d}\n", theObject, timeText(time).c_str(),
                          textOf(tag), int(retraction.theSerialNumber), int(retraction.sendingFederate));
           dumpValues(values, object);)
DT_PRINTED(reflectAttributeValues,
           (RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& values, char const* tag),
           (theObject, values, tag),
           DT_NEEDS_OBJECTS if (object) DtVerbose("FedAmb=>reflectAttributeValues: %s (%u) %s\n",
                                                  textOf(object->objName()), theObject, textOf(tag));
           else DtVerbose("FedAmb=>reflectAttributeValues: %u %s\n", theObject, textOf(tag));
           dumpValues(values, object);)
DT_PRINTED(receiveInteraction,
           (RTI::InteractionClassHandle interaction, RTI::ParameterHandleValuePairSet const& values,
            RTI::FedTime const& time, char const* tag, RTI::EventRetractionHandle retraction),
           (interaction, values, time, tag, retraction),
           DT_NEEDS_FOM DtVerbose("FedAmb=>receiveInteraction: %s (%u) %s %s {%u, %u}\n",
                                  interactionName(classes, interaction).c_str(), interaction, timeText(time).c_str(),
                                  textOf(tag), retraction.theSerialNumber, retraction.sendingFederate);
           dumpParameters(values, classes, interaction);)
DT_PRINTED(receiveInteraction,
           (RTI::InteractionClassHandle interaction, RTI::ParameterHandleValuePairSet const& values, char const* tag),
           (interaction, values, tag),
           DT_NEEDS_FOM DtVerbose("FedAmb=>receiveInteraction: %s (%u) %s\n",
                                  interactionName(classes, interaction).c_str(), interaction, textOf(tag));
           dumpParameters(values, classes, interaction);)
// An unknown object's timed removal prints the handle in place of name and handle, like the other unknown lines.
DT_PRINTED(removeObjectInstance,
           (RTI::ObjectHandle theObject, RTI::FedTime const& time, char const* tag,
            RTI::EventRetractionHandle retraction),
           (theObject, time, tag, retraction),
           DT_NEEDS_OBJECTS if (object)
               DtVerbose("FedAmb=>removeObjectInstance: %s (%u) %s %s {%u, %u}\n", textOf(object->objName()), theObject,
                         timeText(time).c_str(), textOf(tag), retraction.theSerialNumber, retraction.sendingFederate);
           else DtVerbose("FedAmb=>removeObjectInstance: %u %s %s {%u, %u}\n", theObject, timeText(time).c_str(),
                          textOf(tag), retraction.theSerialNumber, retraction.sendingFederate);)
DT_PRINTED(removeObjectInstance, (RTI::ObjectHandle theObject, char const* tag), (theObject, tag),
           DT_NEEDS_OBJECTS if (object) DtVerbose("FedAmb=>removeObjectInstance: %s (%u) %s\n",
                                                  textOf(object->objName()), theObject, textOf(tag));
           else DtVerbose("FedAmb=>removeObjectInstance: %u %s\n", theObject, textOf(tag));)

// The attribute-set callbacks: the known line names the object, the unknown one gives its handle.
#define DT_SET_PRINTED(name, knownFormat)                                                                             \
  DT_PRINTED(name, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& attributes), (theObject, attributes), \
             DT_NEEDS_OBJECTS if (object) DtVerbose(knownFormat, textOf(object->objName()), theObject);               \
             else DtVerbose("FedAmb=>" #name ": %u\n", theObject); dumpAttributes(attributes, object);)
#define DT_TAGGED_SET_PRINTED(name)                                                                               \
  DT_PRINTED(name, (RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& attributes, char const* tag),     \
             (theObject, attributes, tag),                                                                        \
             DT_NEEDS_OBJECTS if (object)                                                                         \
                 DtVerbose("FedAmb=>" #name ": %s (%u) %s\n", textOf(object->objName()), theObject, textOf(tag)); \
             else DtVerbose("FedAmb=>" #name ": %u %s\n", theObject, textOf(tag));                                \
             dumpAttributes(attributes, object);)

DT_SET_PRINTED(attributesInScope, "FedAmb=>attributesInScope: %s (%u)\n")
DT_SET_PRINTED(attributesOutOfScope, "FedAmb=>attributesOutOfScope: %s (%u)\n")
DT_SET_PRINTED(provideAttributeValueUpdate, "FedAmb=>provideAttributeValueUpdate: %s (%u)\n")
DT_SET_PRINTED(turnUpdatesOnForObjectInstance, "FedAmb=>turnUpdatesOnForObjectInstance: %s (%u)\n")
DT_SET_PRINTED(turnUpdatesOffForObjectInstance, "FedAmb=>turnUpdatesOffForObjectInstance: %s (%u)\n")
DT_TAGGED_SET_PRINTED(requestAttributeOwnershipAssumption)
DT_SET_PRINTED(attributeOwnershipDivestitureNotification, "FedAmb=>attributeOwnershipDivestitureNotification: %s(%u)\n")
DT_SET_PRINTED(attributeOwnershipAcquisitionNotification,
               "FedAmb=>attributeOwnershipAcquisitionNotification: %s (%u)\n")
DT_SET_PRINTED(attributeOwnershipUnavailable, "FedAmb=>attributeOwnershipUnavailable: %s (%u)\n")
DT_TAGGED_SET_PRINTED(requestAttributeOwnershipRelease)
DT_SET_PRINTED(confirmAttributeOwnershipAcquisitionCancellation,
               "FedAmb=>confirmAttributeOwnershipAcquisitionCancellation: %s (%u)\n")

DT_PRINTED(informAttributeOwnership,
           (RTI::ObjectHandle theObject, RTI::AttributeHandle attribute, RTI::FederateHandle owner),
           (theObject, attribute, owner),
           DT_NEEDS_OBJECTS if (object)
               DtVerbose("FedAmb=>informAttributeOwnership: %s (%u) %s (%u) %u\n", textOf(object->objName()), theObject,
                         attributeName(object, attribute).c_str(), attribute, owner);
           else DtVerbose("FedAmb=>informAttributeOwnership: obj:%u attr:%u owner:%u\n", theObject, attribute, owner);)
DT_PRINTED(attributeIsNotOwned, (RTI::ObjectHandle theObject, RTI::AttributeHandle attribute), (theObject, attribute),
           DT_NEEDS_OBJECTS if (object)
               DtVerbose("FedAmb=>attributeIsNotOwned: %s (%u) %s (%u)\n", textOf(object->objName()), theObject,
                         attributeName(object, attribute).c_str(), attribute);
           else DtVerbose("FedAmb=>attributeIsNotOwned: obj: %u attr: %u\n", theObject, attribute);)
DT_PRINTED(attributeOwnedByRTI, (RTI::ObjectHandle theObject, RTI::AttributeHandle attribute), (theObject, attribute),
           DT_NEEDS_OBJECTS if (object)
               DtVerbose("FedAmb=>attributeOwnedByRTI: %s (%u) %s (%u)\n", textOf(object->objName()), theObject,
                         attributeName(object, attribute).c_str(), attribute);
           else DtVerbose("FedAmb=>attributeOwnedByRTI: obj: %u attr: %u\n", theObject, attribute);)

DT_PRINTED(timeRegulationEnabled, (RTI::FedTime const& time), (time),
           DtVerbose("FedAmb=>timeRegulationEnabled: %s\n", timeText(time).c_str());)
DT_PRINTED(timeConstrainedEnabled, (RTI::FedTime const& time), (time),
           DtVerbose("FedAmb=>timeConstrainedEnabled: %s\n", timeText(time).c_str());)
DT_PRINTED(timeAdvanceGrant, (RTI::FedTime const& time), (time),
           DtVerbose("FedAmb=>timeAdvanceGrant: %s\n", timeText(time).c_str());)
DT_PRINTED(requestRetraction, (RTI::EventRetractionHandle retraction), (retraction),
           DtVerbose("FedAmb=>requestRetraction: %u\n", retraction.theSerialNumber);)

}  // namespace QORHla13

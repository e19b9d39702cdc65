/*
 * Writes a trace line to the verbose stream for each callback and then makes the same call on the
 * next ambassador. One source serves two API generations: QOR_LRC_1516 picks the header and,
 * further down, the callbacks whose signatures differ. The macros build each body from a name, a
 * parameter list, an argument list and printing statements, while small helpers turn values into
 * text and dump sets and maps. Printing comes before forwarding, so the trace is there even when
 * the next ambassador throws. Such an exception is not caught here and travels on to the caller.
 */
#include "lrcGeneration.h"
#if defined(QOR_LRC_1516)
#include "fedAmbPrinter1516.h"
#else
#include "fedAmbPrinter1516e.h"
#endif

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/LogicalTime.h>

#include <algorithm>
#include <vector>

#include "ahvps.h"
#include "attributeHandleSet.h"
#include "callbackClients.h"
#include "managerHost.h"
#include "pHandValSet.h"

using namespace QORApi;
using QORRti::DtVerbose;

namespace {

// Serves labels, names and other wide strings. A std::wstring has no toString(), so it could not
// go through the template below; for such an argument the compiler prefers this plain function.
std::string text(std::wstring const& s) { return QORRti::DtToString(s); }
// Serves handles and logical times, which describe themselves through toString(). A type without
// that method does not compile here, which is why the callbacks print enumerations such as
// OrderType or SaveFailureReason with int() and %d instead of calling text().
template <typename T>
std::string text(T const& value) {
  // The result is a string of its own, returned by value. The callbacks take c_str() from it
  // directly inside the DtVerbose call, where the temporary lives until the whole statement's
  // expression ends. Keeping that pointer in a variable for a later statement would leave it
  // dangling.
  return QORRti::DtToString(value.toString());
}

// The tag as text up to its first NUL byte.
void printTag(VariableLengthData const& tag) {
  // A string's text is never null (a vector's data() may be, as far as the compiler can tell); %s stops at the
  // first NUL byte.
  std::string const buffer = tag.size() && tag.data() ? std::string(static_cast<char const*>(tag.data()), tag.size())
                                                      : std::string();
  // The buffer holds all bytes of the tag, but the line ends at the first zero byte: the four
  // bytes 'a', 'b', 0, 'c' give "tag:: ab". A tag of size zero, or one whose data() is null, still
  // gets its line, with nothing after the blank. The tag is copied because its bytes need not end
  // in a zero, which %s requires.
  DtVerbose("tag:: %s\n", buffer.c_str());
}

// The dumps follow the line only above level 2 at the time of the callback. A dump that fails (an attribute
// handle that is no attribute's) is left unfinished: an exception out of it would keep the callback from the
// federate.
template <typename Dump>
void dump(Dump const& work) {
  // Level 2 returns here and level 3 goes on. The level is read for each dump, so a change takes
  // effect from the next one. Returning before work() runs also saves building the views, whose
  // cost would otherwise fall on each callback that carries a set or a map.
  if (QORRti::DtNotifyLevel <= 2) return;
  try {
    // Building the view and printing it both happen inside work(), so a throw from either ends in
    // the handler below. What was printed up to then stays in the output, no warning is added, and
    // the callback still goes on to the next ambassador.
    work();
  } catch (...) {
  }
}

// Used by the callbacks that carry an attribute handle set. They call it after their DtVerbose
// line, so that the listing follows the line it belongs to.
void dumpSet(AttributeHandleSet const& set) {
  // The lambda holds the set by reference, which is enough because dump() runs it before returning
  // and does not store it. The view is a temporary that is gone once print() has returned. Keep
  // its construction inside the lambda: moved outside, it would run at every level and its
  // exceptions would escape the handler in dump().
  dump([&] { DtAttributeHandleSet(set, 0).print(); });
}
// The views only read the callback's own map.
void dumpValues(AttributeHandleValueMap const& values) {
  // The callback receives a const map while the view is handed a pointer to a non-const one, hence
  // the cast. The next ambassador gets this same map afterwards, so whatever is added to this
  // lambda must leave the map unchanged.
  dump([&] { DtAhvps(const_cast<AttributeHandleValueMap*>(&values)).print(); });
}
// The counterpart of dumpValues for the receiveInteraction overloads. Interactions carry their
// values by parameter handle, in a different map type, and so need the other view class.
void dumpParameters(ParameterHandleValueMap const& values) {
  // The condition of dumpValues holds here too: the cast opens a map that is still to be passed
  // on, so it may only be read. An empty map gets no special treatment; its view is built and
  // printed like the others.
  dump([&] { DtPhvps(const_cast<ParameterHandleValueMap*>(&values)).print(); });
}

}  // namespace

// Keeps the pointer without taking ownership, so the manager must still exist whenever fom() or
// objMgr() is called, as both follow it. Null is accepted: printing and forwarding depend only on
// the next ambassador, so such a printer still does its work, and the two accessors return null.
DtFedAmbPrinter::DtFedAmbPrinter(DtCallbackOwner* federateMgr) : myFederateMgr(federateMgr) {
  if (!myFederateMgr) QORRti::DtWarn << "FedAmb Printer instantiated with NULL federate manager\n";
}

// The manager is borrowed and is therefore not deleted here.
DtFedAmbPrinter::~DtFedAmbPrinter() {}

// Asks the manager each time instead of keeping the answer, so a class manager that is set or
// replaced later is seen by the next call. A caller has to expect null, which a printer built
// without a manager returns.
DtFomClassMgr* DtFedAmbPrinter::fom() { return myFederateMgr ? myFederateMgr->fom() : nullptr; }
// The federate manager the printer serves hosts the managers as well.
DtObjectMgr* DtFedAmbPrinter::objMgr() {
  // The stored type is DtCallbackOwner, while objMgr() is reached through DtManagerHost, so the
  // object is asked at run time whether it is one of those as well. A dynamic_cast of a null
  // pointer gives null, which covers the printer without a manager and needs no separate test.
  auto const* host = dynamic_cast<DtManagerHost const*>(myFederateMgr);
  // A null result can mean that there is no manager, that the manager is not a DtManagerHost, or
  // that its own objMgr() returned null. The caller cannot tell these cases apart.
  return host ? host->objMgr() : nullptr;
}

// Each callback: silent without a next ambassador; otherwise its line, then the same call passed on. The line
// goes to the verbose stream at every level (the stream drops it below verbose); only the dumps wait for the level.
#define DT_PRINTED(name, params, args, ...) \
  void DtFedAmbPrinter::name params {       \
    FederateAmbassador* next = fedAmb();    \
    if (!next) return;                      \
    __VA_ARGS__;                            \
    next->name args;                        \
  }
// For callbacks without arguments, and for those whose argument is a list that the trace leaves
// out. The name is turned into a literal and joined with its neighbours at compile time, so
// federationSaved prints "FedAmb=>federationSaved". A list, as in federationSaveStatusResponse, is
// still passed on in full.
#define DT_NAME_ONLY(name, params, args) DT_PRINTED(name, params, args, DtVerbose("FedAmb=>" #name "\n"))
// The value must be one of the names in params, because the text is pasted into the body where
// those parameters are in scope. The matching text() overload follows from its type. With the
// label "ready", announceSynchronizationPoint prints "FedAmb=>announceSynchronizationPoint ready";
// its tag is passed on but not printed.
#define DT_ONE_TEXT(name, params, args, value) \
  DT_PRINTED(name, params, args, DtVerbose("FedAmb=>" #name " %s\n", text(value).c_str()))
// The a in dumpSet(a) is not a macro argument but is taken from the generated function, so the
// attribute set in params has to be named a. With another name the body does not compile, or picks
// up something else called a. The two statements travel together as the variable part of
// DT_PRINTED, which adds the last semicolon.
#define DT_ONE_TEXT_SET(name, params, args, value) \
  DT_PRINTED(name, params, args, DtVerbose("FedAmb=>" #name " %s\n", text(value).c_str()); dumpSet(a))
// Prints the line first, then the tag, then the set. The tag does not go through dump(), so it is
// copied and sent to the verbose stream at every level, while the set waits for a level above 2.
// As above, the set has to be named a; the tag's name is given as the last argument.
#define DT_ONE_TEXT_TAG_SET(name, params, args, value, tag) \
  DT_PRINTED(name, params, args, DtVerbose("FedAmb=>" #name " %s\n", text(value).c_str()); printTag(tag); dumpSet(a))

// Each use defines one member, and its parameter types must match a declaration in the class or it
// does not compile. Letter codes in the trace tell overloads apart: "iauotlo" has a time and a
// received order, a further m adds a retraction handle, r a region set and s the supplemental
// information. For regions and supplemental information the letter is the only trace, as their
// contents are passed on unprinted. Likewise informAttributeOwnership prints the object and the
// attribute but not the owner. A new argument must go into both params and args to reach the next
// ambassador.
DT_ONE_TEXT(synchronizationPointRegistrationSucceeded, (std::wstring const& label), (label), label)
DT_ONE_TEXT(announceSynchronizationPoint, (std::wstring const& label, VariableLengthData const& tag), (label, tag),
            label)
DT_ONE_TEXT(initiateFederateSave, (std::wstring const& label), (label), label)
DT_PRINTED(initiateFederateSave, (std::wstring const& label, LogicalTime const& time), (label, time),
           DtVerbose("FedAmb=>initiateFederateSave %s %s\n", text(label).c_str(), text(time).c_str()))
DT_NAME_ONLY(federationSaved, (), ())
DT_PRINTED(federationNotSaved, (SaveFailureReason reason), (reason),
           DtVerbose("FedAmb=>federationNotSaved %d\n", int(reason)))
DT_NAME_ONLY(federationSaveStatusResponse, (FederateHandleSaveStatusPairVector const& list), (list))
DT_ONE_TEXT(requestFederationRestoreSucceeded, (std::wstring const& label), (label), label)
DT_ONE_TEXT(requestFederationRestoreFailed, (std::wstring const& label), (label), label)
DT_NAME_ONLY(federationRestoreBegun, (), ())
DT_NAME_ONLY(federationRestored, (), ())
DT_PRINTED(federationNotRestored, (RestoreFailureReason reason), (reason),
           DtVerbose("FedAmb=>federationNotRestored %d\n", int(reason)))
DT_PRINTED(startRegistrationForObjectClass, (ObjectClassHandle theClass), (theClass),
           DtVerbose("FedAmb=>startRegistrationForObjectClass: %s\n", text(theClass).c_str()))
DT_ONE_TEXT(stopRegistrationForObjectClass, (ObjectClassHandle theClass), (theClass), theClass)
DT_ONE_TEXT(turnInteractionsOn, (InteractionClassHandle handle), (handle), handle)
DT_ONE_TEXT(turnInteractionsOff, (InteractionClassHandle handle), (handle), handle)
DT_ONE_TEXT(objectInstanceNameReservationSucceeded, (std::wstring const& name), (name), name)
DT_ONE_TEXT(objectInstanceNameReservationFailed, (std::wstring const& name), (name), name)
DT_PRINTED(discoverObjectInstance, (ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& name),
           (o, c, name),
           DtVerbose("FedAmb=>discoverObjectInstance %s %s %s\n", text(o).c_str(), text(c).c_str(), text(name).c_str()))
DT_ONE_TEXT_SET(attributesInScope, (ObjectInstanceHandle o, AttributeHandleSet const& a), (o, a), o)
DT_ONE_TEXT_SET(attributesOutOfScope, (ObjectInstanceHandle o, AttributeHandleSet const& a), (o, a), o)
DT_ONE_TEXT_SET(provideAttributeValueUpdate,
                (ObjectInstanceHandle o, AttributeHandleSet const& a, VariableLengthData const& tag), (o, a, tag), o)
DT_ONE_TEXT_SET(turnUpdatesOnForObjectInstance, (ObjectInstanceHandle o, AttributeHandleSet const& a), (o, a), o)
DT_ONE_TEXT_SET(turnUpdatesOffForObjectInstance, (ObjectInstanceHandle o, AttributeHandleSet const& a), (o, a), o)
DT_ONE_TEXT_TAG_SET(requestAttributeOwnershipAssumption,
                    (ObjectInstanceHandle o, AttributeHandleSet const& a, VariableLengthData const& tag), (o, a, tag),
                    o, tag)
DT_ONE_TEXT_SET(requestDivestitureConfirmation, (ObjectInstanceHandle o, AttributeHandleSet const& a), (o, a), o)
DT_ONE_TEXT_TAG_SET(attributeOwnershipAcquisitionNotification,
                    (ObjectInstanceHandle o, AttributeHandleSet const& a, VariableLengthData const& tag), (o, a, tag),
                    o, tag)
DT_ONE_TEXT_SET(attributeOwnershipUnavailable, (ObjectInstanceHandle o, AttributeHandleSet const& a), (o, a), o)
DT_ONE_TEXT_TAG_SET(requestAttributeOwnershipRelease,
                    (ObjectInstanceHandle o, AttributeHandleSet const& a, VariableLengthData const& tag), (o, a, tag),
                    o, tag)
DT_ONE_TEXT_SET(confirmAttributeOwnershipAcquisitionCancellation, (ObjectInstanceHandle o, AttributeHandleSet const& a),
                (o, a), o)
DT_PRINTED(informAttributeOwnership, (ObjectInstanceHandle o, AttributeHandle a, FederateHandle owner), (o, a, owner),
           DtVerbose("FedAmb=>informAttributeOwnership %s %s\n", text(o).c_str(), text(a).c_str()))
DT_PRINTED(attributeIsNotOwned, (ObjectInstanceHandle o, AttributeHandle a), (o, a),
           DtVerbose("FedAmb=>attributeIsNotOwned %s %s\n", text(o).c_str(), text(a).c_str()))
DT_PRINTED(attributeIsOwnedByRTI, (ObjectInstanceHandle o, AttributeHandle a), (o, a),
           DtVerbose("FedAmb=>attributeIsOwnedByRTI %s %s\n", text(o).c_str(), text(a).c_str()))
DT_ONE_TEXT(timeRegulationEnabled, (LogicalTime const& time), (time), time)
DT_ONE_TEXT(timeConstrainedEnabled, (LogicalTime const& time), (time), time)
DT_ONE_TEXT(timeAdvanceGrant, (LogicalTime const& time), (time), time)
DT_ONE_TEXT(requestRetraction, (MessageRetractionHandle handle), (handle), handle)

// The callbacks in which the two APIs differ.
#if defined(QOR_LRC_1516)
// The parameter lists of the reflect and receive overloads, by their letter codes.
#define DT_IAUOT ObjectInstanceHandle o, AttributeHandleValueMap const &v, VariableLengthData const &tag, OrderType sent, \
                 TransportationType type
#define DT_IPUOT InteractionClassHandle i, ParameterHandleValueMap const &v, VariableLengthData const &tag, \
                 OrderType sent, TransportationType type
#define DT_LO LogicalTime const &time, OrderType received
DT_PRINTED(synchronizationPointRegistrationFailed, (std::wstring const& label, SynchronizationFailureReason reason),
           (label, reason),
           DtVerbose("FedAmb=>synchronizationPointRegistrationFailed %s %d\n", text(label).c_str(), int(reason)))
DT_ONE_TEXT(federationSynchronized, (std::wstring const& label), (label), label)
DT_ONE_TEXT(initiateFederateRestore, (std::wstring const& label, FederateHandle handle), (label, handle), label)
DT_NAME_ONLY(federationRestoreStatusResponse, (FederateHandleRestoreStatusPairVector const& list), (list))
DT_PRINTED(reflectAttributeValues, (DT_IAUOT), (o, v, tag, sent, type),
           DtVerbose("FedAmb=>reflectAttributeValues(iauot) %s %d %d\n", text(o).c_str(), int(sent), int(type));
           dumpValues(v))
DT_PRINTED(reflectAttributeValues, (DT_IAUOT, RegionHandleSet const& r), (o, v, tag, sent, type, r),
           DtVerbose("FedAmb=>reflectAttributeValues(iauotr) %s %d %d\n", text(o).c_str(), int(sent), int(type));
           dumpValues(v))
DT_PRINTED(reflectAttributeValues, (DT_IAUOT, DT_LO), (o, v, tag, sent, type, time, received),
           DtVerbose("FedAmb=>reflectAttributeValues(iauotlo) %s %d %d %s %d\n", text(o).c_str(), int(sent),
                     int(type), text(time).c_str(), int(received));
           dumpValues(v))
DT_PRINTED(reflectAttributeValues, (DT_IAUOT, DT_LO, RegionHandleSet const& r),
           (o, v, tag, sent, type, time, received, r),
           DtVerbose("FedAmb=>reflectAttributeValues(iauotlor) %s %d %d %s %d\n", text(o).c_str(), int(sent),
                     int(type), text(time).c_str(), int(received));
           dumpValues(v))
DT_PRINTED(reflectAttributeValues, (DT_IAUOT, DT_LO, MessageRetractionHandle m),
           (o, v, tag, sent, type, time, received, m),
           DtVerbose("FedAmb=>reflectAttributeValues(iauotlom) %s %d %d %s %d %s\n", text(o).c_str(), int(sent),
                     int(type), text(time).c_str(), int(received), text(m).c_str());
           dumpValues(v))
DT_PRINTED(reflectAttributeValues, (DT_IAUOT, DT_LO, MessageRetractionHandle m, RegionHandleSet const& r),
           (o, v, tag, sent, type, time, received, m, r),
           DtVerbose("FedAmb=>reflectAttributeValues(iauotlomr) %s %d %d %s %d %s\n", text(o).c_str(), int(sent),
                     int(type), text(time).c_str(), int(received), text(m).c_str());
           dumpValues(v))
DT_PRINTED(receiveInteraction, (DT_IPUOT), (i, v, tag, sent, type),
           DtVerbose("FedAmb=>receiveInteraction(ipuot) %s %d %d\n", text(i).c_str(), int(sent), int(type));
           dumpParameters(v))
DT_PRINTED(receiveInteraction, (DT_IPUOT, RegionHandleSet const& r), (i, v, tag, sent, type, r),
           DtVerbose("FedAmb=>receiveInteraction(ipuotr) %s %d %d\n", text(i).c_str(), int(sent), int(type));
           dumpParameters(v))
DT_PRINTED(receiveInteraction, (DT_IPUOT, DT_LO), (i, v, tag, sent, type, time, received),
           DtVerbose("FedAmb=>receiveInteraction(ipuotlo) %s %d %d %s %d\n", text(i).c_str(), int(sent), int(type),
                     text(time).c_str(), int(received));
           dumpParameters(v))
DT_PRINTED(receiveInteraction, (DT_IPUOT, DT_LO, RegionHandleSet const& r),
           (i, v, tag, sent, type, time, received, r),
           DtVerbose("FedAmb=>receiveInteraction(ipuotlor) %s %d %d %s %d\n", text(i).c_str(), int(sent), int(type),
                     text(time).c_str(), int(received));
           dumpParameters(v))
DT_PRINTED(receiveInteraction, (DT_IPUOT, DT_LO, MessageRetractionHandle m),
           (i, v, tag, sent, type, time, received, m),
           DtVerbose("FedAmb=>receiveInteraction(ipuotlom) %s %d %d %s %d %s\n", text(i).c_str(), int(sent),
                     int(type), text(time).c_str(), int(received), text(m).c_str());
           dumpParameters(v))
DT_PRINTED(receiveInteraction, (DT_IPUOT, DT_LO, MessageRetractionHandle m, RegionHandleSet const& r),
           (i, v, tag, sent, type, time, received, m, r),
           DtVerbose("FedAmb=>receiveInteraction(ipuotlomr) %s %d %d %s %d %s\n", text(i).c_str(), int(sent),
                     int(type), text(time).c_str(), int(received), text(m).c_str());
           dumpParameters(v))
DT_PRINTED(removeObjectInstance, (ObjectInstanceHandle o, VariableLengthData const& tag, OrderType sent),
           (o, tag, sent), DtVerbose("FedAmb=>removeObjectInstance(iuo) %s %d\n", text(o).c_str(), int(sent)))
DT_PRINTED(removeObjectInstance, (ObjectInstanceHandle o, VariableLengthData const& tag, OrderType sent, DT_LO),
           (o, tag, sent, time, received),
           DtVerbose("FedAmb=>removeObjectInstance(iuolo) %s %d %s %d\n", text(o).c_str(), int(sent),
                     text(time).c_str(), int(received)))
DT_PRINTED(removeObjectInstance,
           (ObjectInstanceHandle o, VariableLengthData const& tag, OrderType sent, DT_LO, MessageRetractionHandle m),
           (o, tag, sent, time, received, m),
           DtVerbose("FedAmb=>removeObjectInstance(iuolom) %s %d %s %d %s\n", text(o).c_str(), int(sent),
                     text(time).c_str(), int(received), text(m).c_str()))
#else
DT_ONE_TEXT(connectionLost, (std::wstring const& fault), (fault), fault)
DT_PRINTED(reportFederationExecutions, (FederationExecutionInformationVector const& list), (list),
           DtVerbose("FedAmb=>reportFederationExecutions \n"))
DT_PRINTED(synchronizationPointRegistrationFailed,
           (std::wstring const& label, SynchronizationPointFailureReason reason), (label, reason),
           DtVerbose("FedAmb=>synchronizationPointRegistrationFailed %s %d\n", text(label).c_str(), int(reason)))
DT_ONE_TEXT(federationSynchronized, (std::wstring const& label, FederateHandleSet const& failed), (label, failed),
            label)
DT_ONE_TEXT(initiateFederateRestore, (std::wstring const& label, std::wstring const& name, FederateHandle handle),
            (label, name, handle), label)
DT_NAME_ONLY(federationRestoreStatusResponse, (FederateRestoreStatusVector const& list), (list))
DT_NAME_ONLY(multipleObjectInstanceNameReservationSucceeded, (std::set<std::wstring> const& names), (names))
DT_NAME_ONLY(multipleObjectInstanceNameReservationFailed, (std::set<std::wstring> const& names), (names))
DT_PRINTED(discoverObjectInstance,
           (ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& name, FederateHandle producer),
           (o, c, name, producer),
           DtVerbose("FedAmb=>discoverObjectInstance %s %s %s %s\n", text(o).c_str(), text(c).c_str(),
                     text(name).c_str(), text(producer).c_str()))
DT_PRINTED(reflectAttributeValues,
           (ObjectInstanceHandle o, AttributeHandleValueMap const& v, VariableLengthData const& tag, OrderType sent,
            TransportationType type, SupplementalReflectInfo info),
           (o, v, tag, sent, type, info),
           DtVerbose("FedAmb=>reflectAttributeValues(iauots) %s %d %d \n", text(o).c_str(), int(sent), int(type));
           dumpValues(v))
DT_PRINTED(reflectAttributeValues,
           (ObjectInstanceHandle o, AttributeHandleValueMap const& v, VariableLengthData const& tag, OrderType sent,
            TransportationType type, LogicalTime const& time, OrderType received, SupplementalReflectInfo info),
           (o, v, tag, sent, type, time, received, info),
           DtVerbose("FedAmb=>reflectAttributeValues(iauotlos) %s %d %d %s %d\n", text(o).c_str(), int(sent), int(type),
                     text(time).c_str(), int(received));
           dumpValues(v))
DT_PRINTED(reflectAttributeValues,
           (ObjectInstanceHandle o, AttributeHandleValueMap const& v, VariableLengthData const& tag, OrderType sent,
            TransportationType type, LogicalTime const& time, OrderType received, MessageRetractionHandle retraction,
            SupplementalReflectInfo info),
           (o, v, tag, sent, type, time, received, retraction, info),
           DtVerbose("FedAmb=>reflectAttributeValues(iauotloms) %s %d %d %s %d %s \n", text(o).c_str(), int(sent),
                     int(type), text(time).c_str(), int(received), text(retraction).c_str());
           dumpValues(v))
DT_PRINTED(receiveInteraction,
           (InteractionClassHandle i, ParameterHandleValueMap const& v, VariableLengthData const& tag, OrderType sent,
            TransportationType type, SupplementalReceiveInfo info),
           (i, v, tag, sent, type, info),
           DtVerbose("FedAmb=>receiveInteraction(ipuots) %s %d %d \n", text(i).c_str(), int(sent), int(type));
           dumpParameters(v))
DT_PRINTED(receiveInteraction,
           (InteractionClassHandle i, ParameterHandleValueMap const& v, VariableLengthData const& tag, OrderType sent,
            TransportationType type, LogicalTime const& time, OrderType received, SupplementalReceiveInfo info),
           (i, v, tag, sent, type, time, received, info),
           DtVerbose("FedAmb=>receiveInteraction(ipuotlos) %s %d %d %s %d\n", text(i).c_str(), int(sent), int(type),
                     text(time).c_str(), int(received));
           dumpParameters(v))
DT_PRINTED(receiveInteraction,
           (InteractionClassHandle i, ParameterHandleValueMap const& v, VariableLengthData const& tag, OrderType sent,
            TransportationType type, LogicalTime const& time, OrderType received, MessageRetractionHandle retraction,
            SupplementalReceiveInfo info),
           (i, v, tag, sent, type, time, received, retraction, info),
           DtVerbose("FedAmb=>receiveInteraction(ipuotloms) %s %d %d %s %d %s\n", text(i).c_str(), int(sent), int(type),
                     text(time).c_str(), int(received), text(retraction).c_str());
           dumpParameters(v))
DT_PRINTED(removeObjectInstance,
           (ObjectInstanceHandle o, VariableLengthData const& tag, OrderType sent, SupplementalRemoveInfo info),
           (o, tag, sent, info), DtVerbose("FedAmb=>removeObjectInstance(iuos) %s %d \n", text(o).c_str(), int(sent)))
DT_PRINTED(removeObjectInstance,
           (ObjectInstanceHandle o, VariableLengthData const& tag, OrderType sent, LogicalTime const& time,
            OrderType received, SupplementalRemoveInfo info),
           (o, tag, sent, time, received, info),
           DtVerbose("FedAmb=>removeObjectInstance(iuolos) %s %d %s %d\n", text(o).c_str(), int(sent),
                     text(time).c_str(), int(received)))
DT_PRINTED(removeObjectInstance,
           (ObjectInstanceHandle o, VariableLengthData const& tag, OrderType sent, LogicalTime const& time,
            OrderType received, MessageRetractionHandle retraction, SupplementalRemoveInfo info),
           (o, tag, sent, time, received, retraction, info),
           DtVerbose("FedAmb=>removeObjectInstance(iuoloms) %s %d %s %d %s\n", text(o).c_str(), int(sent),
                     text(time).c_str(), int(received), text(retraction).c_str()))
DT_PRINTED(turnUpdatesOnForObjectInstance,
           (ObjectInstanceHandle o, AttributeHandleSet const& a, std::wstring const& designator), (o, a, designator),
           DtVerbose("FedAmb=>turnUpdatesOnForObjectInstance %s %s\n", text(o).c_str(), text(designator).c_str());
           dumpSet(a))
DT_PRINTED(confirmAttributeTransportationTypeChange,
           (ObjectInstanceHandle o, AttributeHandleSet a, TransportationType type), (o, a, type),
           DtVerbose("FedAmb=>confirmAttributeTransportationTypeChange %s %d\n", text(o).c_str(), int(type));
           dumpSet(a))
DT_PRINTED(reportAttributeTransportationType, (ObjectInstanceHandle o, AttributeHandle a, TransportationType type),
           (o, a, type), DtVerbose("FedAmb=>reportAttributeTransportationType %s %d\n", text(o).c_str(), int(type)))
DT_PRINTED(confirmInteractionTransportationTypeChange, (InteractionClassHandle i, TransportationType type), (i, type),
           DtVerbose("FedAmb=>confirmInteractionTransportationTypeChange %s %d\n", text(i).c_str(), int(type)))
DT_PRINTED(reportInteractionTransportationType,
           (FederateHandle federate, InteractionClassHandle i, TransportationType type), (federate, i, type),
           DtVerbose("FedAmb=>reportInteractionTransportationType %s %d %s\n", text(i).c_str(), int(type),
                     text(federate).c_str()))
#endif

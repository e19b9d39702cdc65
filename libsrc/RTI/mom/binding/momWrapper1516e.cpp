/*
 * Stands between the RTI and the federate's own ambassador for callbacks of HLA 1516-2010: apart
 * from connectionLost, each is handed to the federate and goes to the MOM report with its name,
 * service group and arguments. Callbacks whose arguments can be reported as they stand use relay,
 * which gets the call to make and the argument list. Discoveries, reflections and interactions use
 * deliver instead, with a second closure that fills numbered argument slots and looks up the
 * object or class record on the way. Those lookups give null at verbose level 0. Discoveries and
 * removals are counted before anything else happens.
 */
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>

#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "momWrapper.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"

using namespace rti1516e;

using Arguments = std::vector<DtMomArgument>;

namespace {

// The second argument of relay and deliver. Number 1 is left out because no callback here is filed
// under it.
constexpr DtServiceGroup theFederation = 0, theObject = 2, theOwnership = 3;

}  // namespace

// Finds the object manager's record of an object, so that a report can say more than the bare
// handle. Null is a normal answer, and a caller has to test for it before it reads the record.
DtRtiObject* DtMomWrapper::objectRecord(ObjectInstanceHandle const& handle) {
  // Level 0 returns before a manager is touched, so a reflection costs no search when no detail is
  // wanted.
  if (verboseLevel() == 0) return nullptr;
  DtObjectMgr* objects = objMgr();
  // A wrapper without an object manager gives the same null as level 0, so the fillers need one
  // test for both.
  return objects ? objects->allObj(makeObjectInstanceHandleImpl(handle)) : nullptr;
}

// The counterpart for interactions. It asks the FOM and not the object manager, because an
// interaction has a class but no instance that could be on record.
DtInteractionClassInfo* DtMomWrapper::interactionRecord(InteractionClassHandle const& handle) {
  if (verboseLevel() == 0) return nullptr;
  DtFomClassMgr* fom = fomMgr();
  return fom ? fom->interactionByHandle(makeInteractionClassHandleImpl(handle)) : nullptr;
}

// A lost connection is handed on and never reported.
void DtMomWrapper::connectionLost(std::wstring const& faultDescription) {
  DtFedAmbWrapper::connectionLost(faultDescription);
}

// ---- federation management ----------------------------------------------------------------------------------

void DtMomWrapper::reportFederationExecutions(FederationExecutionInformationVector const& list) {
  // The closure receives the ambassador from relay instead of fetching it. It captures by
  // reference, so it is valid only until this function returns.
  relay(
      "reportFederationExecutions", theFederation,
      [&](FederateAmbassador* next) { next->reportFederationExecutions(list); }, list);
}

// The values after the closure repeat the callback's arguments by hand, in the same order. A
// change to one list has to be made in the other too, or the federate and the report would see
// different things.
void DtMomWrapper::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                          SynchronizationPointFailureReason reason) {
  relay(
      "synchronizationPointRegistrationFailed", theFederation,
      [&](FederateAmbassador* next) { next->synchronizationPointRegistrationFailed(label, reason); }, label, reason);
}

void DtMomWrapper::federationSynchronized(std::wstring const& label, FederateHandleSet const& failed) {
  relay(
      "federationSynchronized", theFederation,
      [&](FederateAmbassador* next) { next->federationSynchronized(label, failed); }, label, failed);
}

// A restore can give a federate another name and handle than it had before, so both are passed on
// and reported next to the label.
void DtMomWrapper::initiateFederateRestore(std::wstring const& label, std::wstring const& federateName,
                                           FederateHandle handle) {
  relay(
      "initiateFederateRestore", theFederation,
      [&](FederateAmbassador* next) { next->initiateFederateRestore(label, federateName, handle); }, label,
      federateName, handle);
}

void DtMomWrapper::federationRestoreStatusResponse(FederateRestoreStatusVector const& statuses) {
  relay(
      "federationRestoreStatusResponse", theFederation,
      [&](FederateAmbassador* next) { next->federationRestoreStatusResponse(statuses); }, statuses);
}

// ---- declaration management and name reservation ------------------------------------------------------------

void DtMomWrapper::multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const& names) {
  // The whole set is one argument: three reserved names make one report with one argument, not
  // three reports.
  relay(
      "multipleObjectInstanceNameReservationSucceeded", theObject,
      [&](FederateAmbassador* next) { next->multipleObjectInstanceNameReservationSucceeded(names); }, names);
}

// Takes the same argument as the success callback, so only the reported name tells a manager how
// the reservation ended.
void DtMomWrapper::multipleObjectInstanceNameReservationFailed(std::set<std::wstring> const& names) {
  relay(
      "multipleObjectInstanceNameReservationFailed", theObject,
      [&](FederateAmbassador* next) { next->multipleObjectInstanceNameReservationFailed(names); }, names);
}

// ---- discovery, reflection, interactions and removal --------------------------------------------------------

void DtMomWrapper::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                          std::wstring const& name) {
  // Counted before the ambassador is fetched, so a discovery counts even when there is no
  // ambassador to tell.
  countDiscovered();
  FederateAmbassador* next = fedAmb();
  // Without an ambassador deliver is not reached, so nothing is reported either.
  if (!next) return;
  // The records are looked up after the federate was told: by then the object manager holds the object.
  deliver(
      "discoverObjectInstance", theObject, 3, [&] { next->discoverObjectInstance(object, cls, name); },
      [&](Arguments& in) {
        // Null at verbose level 0 or without an object manager, which is why the class below is
        // read through a test.
        DtRtiObject const* record = objectRecord(object);
        in[0].assignVerbose(object, record, verboseLevel());
        // The handle is the one the callback brought, while its detail comes from the known class
        // on the object's record. Without a record the conditional still has the type of the class
        // pointer, so the same overload of assignVerbose is chosen.
        in[1].assignVerbose(cls, record ? record->knownClass() : nullptr, verboseLevel());
        in[2] = name;
      });
}

void DtMomWrapper::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls, std::wstring const& name,
                                          FederateHandle producer) {
  // This form counts for itself because it does not go through the shorter one: an object is
  // counted once, whichever form the RTI calls.
  countDiscovered();
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Both forms are reported under one name, with 4 arguments here and 3 there. The count has to be
  // one more than the highest slot the filler writes, here slot 3.
  deliver(
      "discoverObjectInstance", theObject, 4, [&] { next->discoverObjectInstance(object, cls, name, producer); },
      [&](Arguments& in) {
        DtRtiObject const* record = objectRecord(object);
        in[0].assignVerbose(object, record, verboseLevel());
        in[1].assignVerbose(cls, record ? record->knownClass() : nullptr, verboseLevel());
        in[2] = name;
        // The producer follows the three shared slots as a plain handle, with no record looked up
        // for it.
        in[3] = producer;
      });
}

namespace {

// The first five arguments of a reflection or a received interaction: what is named, its values, the tag, the
// order it was sent in and its transport.
template <class Handle, class Record, class Values>
void valuesAndDelivery(Arguments& in, int level, Handle const& handle, Record const* record, Values const& values,
                       VariableLengthData const& tag, OrderType sent, TransportationType transport) {
  // One record serves both the handle and its values, so the caller looks it up once. Its type is
  // a template parameter: a null record still has the type of an object or an interaction class
  // and picks the matching overload.
  in[0].assignVerbose(handle, record, level);
  in[1].assignVerbose(values, record, level);
  // The tag is the sender's own bytes and belongs to no class, so it gets the level but no record.
  in[2].assignVerbose(tag, level);
  // The last two slots take plain values. Six callbacks write their own arguments from slot 5 on,
  // so one more slot here would shift them all, and their counts with them.
  in[3] = sent;
  in[4] = transport;
}

}  // namespace

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          SupplementalReflectInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Six slots: valuesAndDelivery fills 0 to 4 and the supplemental info takes 5.
  deliver(
      "reflectAttributeValues", theObject, 6,
      [&] { next->reflectAttributeValues(object, values, tag, sent, transport, info); },
      [&](Arguments& in) {
        // The lookup stands inside the closure, so it is made when deliver fills the arguments and
        // not when this callback is entered.
        valuesAndDelivery(in, verboseLevel(), object, objectRecord(object), values, tag, sent, transport);
        in[5] = info;
      });
}

void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          LogicalTime const& time, OrderType received, SupplementalReflectInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Time and received order take slots 5 and 6, which moves the info from 5 to 7 and the count
  // from 6 to 8. The info is the last argument in each form.
  deliver(
      "reflectAttributeValues", theObject, 8,
      [&] { next->reflectAttributeValues(object, values, tag, sent, transport, time, received, info); },
      [&](Arguments& in) {
        valuesAndDelivery(in, verboseLevel(), object, objectRecord(object), values, tag, sent, transport);
        in[5] = time;
        // Slot 3 holds the order of sending and this one the order of receipt. They can differ: a
        // message sent in timestamp order reaches a federate that is not time constrained in
        // receive order.
        in[6] = received;
        in[7] = info;
      });
}

// This overload has always been reported with a blank after its name; managers that read the reports know it so.
void DtMomWrapper::reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                          LogicalTime const& time, OrderType received,
                                          MessageRetractionHandle retraction, SupplementalReflectInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "reflectAttributeValues ", theObject, 9,
      [&] { next->reflectAttributeValues(object, values, tag, sent, transport, time, received, retraction, info); },
      [&](Arguments& in) {
        valuesAndDelivery(in, verboseLevel(), object, objectRecord(object), values, tag, sent, transport);
        in[5] = time;
        in[6] = received;
        // The retraction handle goes before the info, as in the callback, so the info ends in slot
        // 8 and the count is 9.
        in[7] = retraction;
        in[8] = info;
      });
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      SupplementalReceiveInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      "receiveInteraction", theObject, 6, [&] { next->receiveInteraction(cls, values, tag, sent, transport, info); },
      [&](Arguments& in) {
        // The interaction class takes slot 0, where a reflection has its object, and its FOM
        // record serves the parameter values in slot 1 as the object's record serves attribute
        // values.
        valuesAndDelivery(in, verboseLevel(), cls, interactionRecord(cls), values, tag, sent, transport);
        in[5] = info;
      });
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      LogicalTime const& time, OrderType received, SupplementalReceiveInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Uses the slots of the timed reflection: time in 5, received order in 6, info in 7. A reader of
  // the reports finds them in the same place for both.
  deliver(
      "receiveInteraction", theObject, 8,
      [&] { next->receiveInteraction(cls, values, tag, sent, transport, time, received, info); },
      [&](Arguments& in) {
        valuesAndDelivery(in, verboseLevel(), cls, interactionRecord(cls), values, tag, sent, transport);
        in[5] = time;
        in[6] = received;
        in[7] = info;
      });
}

void DtMomWrapper::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                      VariableLengthData const& tag, OrderType sent, TransportationType transport,
                                      LogicalTime const& time, OrderType received, MessageRetractionHandle retraction,
                                      SupplementalReceiveInfo info) {
  FederateAmbassador* next = fedAmb();
  if (!next) return;
  // Slots 0 to 6 are those of the timed form without a retraction; only 7 and 8 differ, with the
  // handle put in before the info.
  deliver(
      "receiveInteraction", theObject, 9,
      [&] { next->receiveInteraction(cls, values, tag, sent, transport, time, received, retraction, info); },
      [&](Arguments& in) {
        valuesAndDelivery(in, verboseLevel(), cls, interactionRecord(cls), values, tag, sent, transport);
        in[5] = time;
        in[6] = received;
        in[7] = retraction;
        in[8] = info;
      });
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                        SupplementalRemoveInfo info) {
  // As with discoveries, the count goes up before the callback is handed on, so it does not depend
  // on what the federate does with it.
  countRemoved();
  // The object is reported by its handle alone. No lookup is made, so the report does not depend
  // on whether the object manager still holds the object by then.
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->removeObjectInstance(object, tag, sent, info); }, object, tag, sent, info);
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                        LogicalTime const& time, OrderType received, SupplementalRemoveInfo info) {
  // None of the three removal forms calls another, so each has to count for itself.
  countRemoved();
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->removeObjectInstance(object, tag, sent, time, received, info); }, object,
      tag, sent, time, received, info);
}

void DtMomWrapper::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, OrderType sent,
                                        LogicalTime const& time, OrderType received, MessageRetractionHandle retraction,
                                        SupplementalRemoveInfo info) {
  countRemoved();
  // The three removals share one reported name and differ in the number of arguments: 4 in the
  // plain form, 6 with a time and 7 with a retraction handle.
  relay(
      "removeObjectInstance", theObject,
      [&](FederateAmbassador* next) {
        next->removeObjectInstance(object, tag, sent, time, received, retraction, info);
      },
      object, tag, sent, time, received, retraction, info);
}

// ---- scope, update control and transportation ---------------------------------------------------------------

void DtMomWrapper::turnUpdatesOnForObjectInstance(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                                  std::wstring const& rate) {
  // The rate is the name of an update rate and not a number, so it is passed on and reported as
  // text.
  relay(
      "turnUpdatesOnForObjectInstance", theObject,
      [&](FederateAmbassador* next) { next->turnUpdatesOnForObjectInstance(object, attributes, rate); }, object,
      attributes, rate);
}

void DtMomWrapper::confirmAttributeTransportationTypeChange(ObjectInstanceHandle object, AttributeHandleSet attributes,
                                                            TransportationType transport) {
  // One confirmation covers the whole attribute set, so the report has three arguments however
  // many attributes changed.
  relay(
      "confirmAttributeTransportationTypeChange", theOwnership,
      [&](FederateAmbassador* next) { next->confirmAttributeTransportationTypeChange(object, attributes, transport); },
      object, attributes, transport);
}

void DtMomWrapper::reportAttributeTransportationType(ObjectInstanceHandle object, AttributeHandle attribute,
                                                     TransportationType transport) {
  // This answer concerns a single attribute, so a handle stands where the confirmation above has a
  // set.
  relay(
      "reportAttributeTransportationType", theOwnership,
      [&](FederateAmbassador* next) { next->reportAttributeTransportationType(object, attribute, transport); }, object,
      attribute, transport);
}

void DtMomWrapper::confirmInteractionTransportationTypeChange(InteractionClassHandle cls,
                                                              TransportationType transport) {
  // No object is involved, so the class handle comes first. It is reported without
  // interactionRecord, even at a verbose level above 0.
  relay(
      "confirmInteractionTransportationTypeChange", theOwnership,
      [&](FederateAmbassador* next) { next->confirmInteractionTransportationTypeChange(cls, transport); }, cls,
      transport);
}

void DtMomWrapper::reportInteractionTransportationType(FederateHandle federate, InteractionClassHandle cls,
                                                       TransportationType transport) {
  // The federate comes first because the answer holds for that federate: another one may send the
  // same interaction class by a different transport.
  relay(
      "reportInteractionTransportationType", theOwnership,
      [&](FederateAmbassador* next) { next->reportInteractionTransportationType(federate, cls, transport); }, federate,
      cls, transport);
}

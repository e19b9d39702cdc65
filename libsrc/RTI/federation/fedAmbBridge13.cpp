/*
 * Turns the engine's rti1516e callbacks into HLA 1.3 calls on the ambassador in myFederate. A
 * callback first converts its handles, sets and tag with the local helpers, then calls the
 * federate through DT_DELIVER, which does nothing when myFederate is null and turns the federate's
 * RTI:: exceptions into FederateInternalError. A handle or length that does not fit throws before
 * the federate is called. Forms with a time but received in another order, or without a retraction
 * handle, fall back to the form without a time. Apart from myFederate, the state used between
 * calls is the label and reason of a refused restore, noted before the failure callback reads
 * them.
 */
#include "fedAmbBridge13.h"

#include <RTI/Exception.h>

#include <cstdint>
#include <limits>
#include <string>

#include "DtToWString.h"
#include "MessageRetractionHandleImplementation.h"
#include "apiValues13.h"
#include "conveyedRegion13.h"
#include "fedAmbCallbackQueue13.h"
#include "fedTimeFactory13.h"
#include "handleHelper.h"
#include "valueSets13.h"
#include "wireOrder.h"

namespace {

// Maps one wide character to one byte, so the result has as many bytes as the input has wide
// characters. Codes 0 to 255 keep their value and the rest become a question mark: the codes 0x41,
// 0xE9, 0x20AC give the bytes 0x41, 0xE9 and '?'. Two labels that differ only in characters above
// 255 therefore reach the federate as the same text.
std::string narrow(std::wstring const& wide) {
  std::string text;
  text.reserve(wide.size());
  // The test against zero matters where wchar_t is signed: a negative code would otherwise pass
  // the upper test and be cast to some unrelated byte.
  for (wchar_t c : wide) text.push_back(c >= 0 && c < 256 ? static_cast<char>(c) : '?');
  return text;
}

// A handle that does not fit the API is the engine's internal error: the callback is not delivered.
RTI::Handle fit(std::uint64_t handle, char const* kind) {
  // The translation happens here because the callers convert their handles outside DT_DELIVER,
  // whose catch covers the federate call alone. It also keeps the two causes apart: a bad handle
  // surfaces as RTIinternalError, a throwing federate as FederateInternalError.
  try {
    return DtHandle13(handle, kind);
  } catch (RTI::RTIinternalError const& e) {
    throw rti1516e::RTIinternalError(QORRti::DtToWString(e._reason));
  }
}

// This and the next three helpers unwrap the engine's handle object to its number and let fit
// narrow it. They run even when no federate is set, so a number out of range throws in that case
// too.
RTI::ObjectHandle objectOf(rti1516e::ObjectInstanceHandle h) {
  return fit(QORApi::makeObjectInstanceHandleImpl(h), "object instance");
}
RTI::ObjectClassHandle classOf(rti1516e::ObjectClassHandle h) {
  return fit(QORApi::makeObjectClassHandleImpl(h), "object class");
}
RTI::InteractionClassHandle interactionOf(rti1516e::InteractionClassHandle h) {
  return fit(QORApi::makeInteractionClassHandleImpl(h), "interaction class");
}
RTI::AttributeHandle attributeOf(rti1516e::AttributeHandle h) {
  return fit(QORApi::makeAttributeHandleImpl(h), "attribute");
}
// The HLA 1.3 federate handle is the federate's own number, as join answers it, without the federation's handle
// the engine keeps above it.
RTI::FederateHandle federateOf(rti1516e::FederateHandle h) {
  // The mask comes before fit, so the upper bits cannot make the range check fail. For example
  // 0x00030005 is delivered as federate 5, and 0x00040005 would be delivered as 5 as well.
  return fit(QORApi::makeFederateHandleImpl(h) & 0xFFFFu, "federate");
}

RTI::ULong lengthOf(size_t size) {
  // Checked before the cast, which would drop the high bits silently: with a 32-bit ULong, a size
  // of 0x100000001 would turn into a length of 1. The largest ULong value itself is accepted.
  if (size > std::numeric_limits<RTI::ULong>::max())
    throw rti1516e::RTIinternalError(L"A value is longer than an HLA 1.3 value length can say");
  return static_cast<RTI::ULong>(size);
}

// Builds a new 1.3 set for one callback, and an empty input gives an empty set. One attribute
// handle that does not fit throws out of the loop, so the federate gets no partial set.
DtAttributeHandleSet13 setOf(rti1516e::AttributeHandleSet const& set) {
  DtAttributeHandleSet13 out;
  for (rti1516e::AttributeHandle const& h : set) out.add(attributeOf(h));
  return out;
}

// The values stay the engine's while the callback runs: the set points at them.
void fill(DtAhvps13& out, rti1516e::AttributeHandleValueMap const& values, rti1516e::OrderType order,
          rti1516e::TransportationType transport) {
  // Pointer and length are taken from the map's own entries, so the map must outlive the set being
  // filled. The callers satisfy this by keeping the set as a local of the callback that received
  // the map by reference.
  for (auto const& pair : values)
    out.addPointer(attributeOf(pair.first), static_cast<char const*>(pair.second.data()),
                   lengthOf(pair.second.size()));
  // Queued (processing model 2) or not, the pairs carry the types they came by: a queued copy reset to the defaults
  // would tell the federate a transport and order its values did not travel by (wrong result).
  out.setOrderType(DtOrderType13(order));
  out.setTransportType(DtTransportType13(transport));
  // The sender's region, where the engine marked the values with one.
  out.setRegion(DtConveyedRegion13<rti1516e::AttributeHandleValueMap>::of(values));
}

// Gives the number of pairs that fill will add, and must make the same choice between travelled
// list and map as fill does. If handles 4, 4 and 7 travelled, the list has 3 entries while the map
// has 2, and the set has to be created for 3.
std::size_t wireSize(rti1516e::ParameterHandleValueMap const& values) {
  auto const* wire = DtWireOrder<rti1516e::ParameterHandleValueMap>::of(values);
  return wire ? wire->size() : values.size();
}

// The parameters as they travelled when the engine marked the map with them (a handle sent twice comes twice),
// else the map's.
void fill(DtPhvps13& out, rti1516e::ParameterHandleValueMap const& values, rti1516e::OrderType order,
          rti1516e::TransportationType transport) {
  // A generic lambda, because the travelled list and the map need not have the same element type:
  // it asks only for a handle in first and a value in second. Each value is passed by pointer, so
  // both sources must stay alive until the callback returns.
  auto const add = [&out](auto const& pair) {
    out.addPointer(fit(QORApi::makeParameterHandleImpl(pair.first), "parameter"),
                   static_cast<char const*>(pair.second.data()), lengthOf(pair.second.size()));
  };
  // The travelled list replaces the map and is not added to it; doing both would hand over each
  // parameter again. The map is used only when the lookup gives null.
  if (auto const* wire = DtWireOrder<rti1516e::ParameterHandleValueMap>::of(values))
    for (auto const& pair : *wire) add(pair);
  else
    for (auto const& pair : values) add(pair);
  // As for attributes, this is the order the sender used, which can differ from the order in which
  // the federate receives the interaction.
  out.setOrderType(DtOrderType13(order));
  out.setTransportType(DtTransportType13(transport));
  out.setRegion(DtConveyedRegion13<rti1516e::ParameterHandleValueMap>::of(values));
}

// Both numbers must fit the 1.3 handle type or the callback ends in an engine error. The timed
// callbacks call this only after timeStampOrdered has said yes, so a delivery without a time does
// not depend on its retraction handle being convertible.
RTI::EventRetractionHandle retractionOf(rti1516e::MessageRetractionHandle const& h) {
  DtMessageRetractionHandle_s const record = QORApi::makeMessageRetractionHandleImpl(h);
  RTI::EventRetractionHandle out;
  out.theSerialNumber = fit(record.serialNumber, "retraction serial number");
  out.sendingFederate = fit(record.federateHandle, "federate");
  return out;
}

// HLA 1.3 hands a time over only with a time-stamp-ordered event that a constrained federate receives in that
// order; everything else, time-stamped data to a federate that is not constrained among it, comes through the
// callback without a time, which a federate implementing only that form also gets.
bool timeStampOrdered(rti1516e::OrderType receivedOrder) { return receivedOrder == rti1516e::TIMESTAMP; }

}  // namespace

// Runs the delivery on the federate when there is one, an RTI:: exception of the federate reaching the engine
// as its federate error.
#define DT_DELIVER(CALL)                                                                                      \
  do {                                                                                                        \
    if (myFederate == nullptr) return;                                                                        \
    try {                                                                                                     \
      myFederate->CALL;                                                                                       \
    } catch (RTI::Exception const& e) {                                                                       \
      throw rti1516e::FederateInternalError(QORRti::DtToWString(std::string(e._name ? e._name : "") + ": " + \
                                                                (e._reason ? e._reason : "")));              \
    }                                                                                                         \
  } while (false)

// The federate is not deleted here, so its lifetime is its owner's affair. The pointer is only
// cleared, the same state in which DT_DELIVER returns without a call.
DtFedAmbBridge13::~DtFedAmbBridge13() { myFederate = nullptr; }

// HLA 1.3 has no callback for a lost connection, so only a federate that is really a callback
// queue is told. The cast gives null for another ambassador, and for a null myFederate, and then
// nothing happens. The fault description is not passed on.
void DtFedAmbBridge13::connectionLost(std::wstring const&) {
  if (auto* queue = dynamic_cast<QORHla13::DtCallbackQueue*>(myFederate)) queue->queueConnectionLost();
}

// The narrowed label is a temporary that lives until the federate's call has returned. A federate
// that wants to keep the text must copy it, here and in the other callbacks that pass a label or
// name.
void DtFedAmbBridge13::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  DT_DELIVER(synchronizationPointRegistrationSucceeded(narrow(label).c_str()));
}
// The reason is dropped because the 1.3 callback carries the label alone: a label already in use
// and a set member that has not joined look the same to the federate.
void DtFedAmbBridge13::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                              rti1516e::SynchronizationPointFailureReason) {
  DT_DELIVER(synchronizationPointRegistrationFailed(narrow(label).c_str()));
}
void DtFedAmbBridge13::announceSynchronizationPoint(std::wstring const& label,
                                                    rti1516e::VariableLengthData const& tag) {
  // Held in a named local so that the text behind tag() stays valid during the whole callback. It
  // is built before DT_DELIVER, so a failure in building it is not reported as the federate's
  // error.
  DtTagFromEngine13 const text(tag);
  DT_DELIVER(announceSynchronizationPoint(narrow(label).c_str(), text.tag()));
}
// The set of federates that failed to synchronize has no place in the 1.3 callback, so the
// federate learns only that the point is reached.
void DtFedAmbBridge13::federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const&) {
  DT_DELIVER(federationSynchronized(narrow(label).c_str()));
}
void DtFedAmbBridge13::initiateFederateSave(std::wstring const& label) {
  DT_DELIVER(initiateFederateSave(narrow(label).c_str()));
}
// The save time is dropped, because the 1.3 callback takes a label only. A timed save and an
// untimed one look alike to the federate.
void DtFedAmbBridge13::initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const&) {
  DT_DELIVER(initiateFederateSave(narrow(label).c_str()));
}
void DtFedAmbBridge13::federationSaved() { DT_DELIVER(federationSaved()); }
// The federate is told of the failed save without its reason, which the 1.3 callback cannot carry;
// federationNotRestored below does the same.
void DtFedAmbBridge13::federationNotSaved(rti1516e::SaveFailureReason) { DT_DELIVER(federationNotSaved()); }
void DtFedAmbBridge13::requestFederationRestoreSucceeded(std::wstring const& label) {
  DT_DELIVER(requestFederationRestoreSucceeded(narrow(label).c_str()));
}
// Has to run before requestFederationRestoreFailed for the same label, since that callback is
// where the reason is picked up. Only one refusal is held: a second note replaces the first, even
// for another label. A null reason is stored as an empty text.
void DtFedAmbBridge13::noteRestoreRefusal(std::wstring const& label, char const* reason) {
  myRefusedLabel = label;
  myRefusalReason = reason ? reason : "";
}
void DtFedAmbBridge13::requestFederationRestoreFailed(std::wstring const& label) {
  // The reason is copied out, and both members are cleared before the federate is called, so
  // neither a throwing callback nor a null federate leaves an old reason behind. After a note for
  // "S1", the first failure of "S1" carries the reason and a second one carries an empty text. A
  // failure of "S2" in between gets an empty text and also discards the note.
  std::string const reason = label == myRefusedLabel ? myRefusalReason : std::string();
  myRefusedLabel.clear();
  myRefusalReason.clear();
  DT_DELIVER(requestFederationRestoreFailed(narrow(label).c_str(), reason.c_str()));
}
void DtFedAmbBridge13::federationRestoreBegun() { DT_DELIVER(federationRestoreBegun()); }
// The federate name, the second string, is not passed on, as 1.3 gives only the label and the
// handle. The handle goes through federateOf, so it matches the form used by
// informAttributeOwnership.
void DtFedAmbBridge13::initiateFederateRestore(std::wstring const& label, std::wstring const&,
                                               rti1516e::FederateHandle handle) {
  RTI::FederateHandle const federate = federateOf(handle);
  DT_DELIVER(initiateFederateRestore(narrow(label).c_str(), federate));
}
void DtFedAmbBridge13::federationRestored() { DT_DELIVER(federationRestored()); }
void DtFedAmbBridge13::federationNotRestored(rti1516e::RestoreFailureReason) { DT_DELIVER(federationNotRestored()); }

// The class handle is converted ahead of DT_DELIVER, so one that does not fit throws whether or
// not a federate is set. The three callbacks that follow keep the same order.
void DtFedAmbBridge13::startRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) {
  RTI::ObjectClassHandle const c = classOf(theClass);
  DT_DELIVER(startRegistrationForObjectClass(c));
}
void DtFedAmbBridge13::stopRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) {
  RTI::ObjectClassHandle const c = classOf(theClass);
  DT_DELIVER(stopRegistrationForObjectClass(c));
}
void DtFedAmbBridge13::turnInteractionsOn(rti1516e::InteractionClassHandle theClass) {
  RTI::InteractionClassHandle const c = interactionOf(theClass);
  DT_DELIVER(turnInteractionsOn(c));
}
void DtFedAmbBridge13::turnInteractionsOff(rti1516e::InteractionClassHandle theClass) {
  RTI::InteractionClassHandle const c = interactionOf(theClass);
  DT_DELIVER(turnInteractionsOff(c));
}

void DtFedAmbBridge13::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                              rti1516e::ObjectClassHandle theClass, std::wstring const& name) {
  RTI::ObjectHandle const o = objectOf(object);
  RTI::ObjectClassHandle const c = classOf(theClass);
  DT_DELIVER(discoverObjectInstance(o, c, narrow(name).c_str()));
}
// The producing federate is dropped, and the three-argument form does the work, so both
// discoveries look the same to the federate.
void DtFedAmbBridge13::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                              rti1516e::ObjectClassHandle theClass, std::wstring const& name,
                                              rti1516e::FederateHandle) {
  discoverObjectInstance(object, theClass, name);
}

// The form without a time, and also the place where the two timed forms end when no time may be
// handed over. The supplemental information is ignored.
void DtFedAmbBridge13::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                              rti1516e::AttributeHandleValueMap const& values,
                                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                              rti1516e::TransportationType transport,
                                              rti1516e::SupplementalReflectInfo) {
  RTI::ObjectHandle const o = objectOf(object);
  // The set is created for the number of pairs that fill then adds. It is a local that points into
  // the engine's values, so the federate may not keep it past the callback without copying them.
  DtAhvps13 set(lengthOf(values.size()), DtAhvps13::theDefaultChannel);
  fill(set, values, sentOrder, transport);
  DtTagFromEngine13 const text(tag);
  DT_DELIVER(reflectAttributeValues(o, set, text.tag()));
}
// The 1.3 callback with a time also needs a retraction handle, which this form does not have. Time
// and received order are therefore not looked at, and the values go out without a time.
void DtFedAmbBridge13::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                              rti1516e::AttributeHandleValueMap const& values,
                                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                              rti1516e::TransportationType transport, rti1516e::LogicalTime const&,
                                              rti1516e::OrderType, rti1516e::SupplementalReflectInfo info) {
  reflectAttributeValues(object, values, tag, sentOrder, transport, info);
}
void DtFedAmbBridge13::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                              rti1516e::AttributeHandleValueMap const& values,
                                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                                              rti1516e::OrderType receivedOrder,
                                              rti1516e::MessageRetractionHandle retraction,
                                              rti1516e::SupplementalReflectInfo info) {
  // The received order decides, not the sent one. Values sent as TIMESTAMP but received as RECEIVE
  // take the callback without a time, yet their set still says timestamp order, because fill is
  // given sentOrder. Skipping this test would give a federate that is not constrained a time it
  // should not see.
  if (!timeStampOrdered(receivedOrder)) return reflectAttributeValues(object, values, tag, sentOrder, transport, info);
  RTI::ObjectHandle const o = objectOf(object);
  RTI::EventRetractionHandle const r = retractionOf(retraction);
  DtAhvps13 set(lengthOf(values.size()), DtAhvps13::theDefaultChannel);
  fill(set, values, sentOrder, transport);
  DtTagFromEngine13 const text(tag);
  // The converted time is a temporary inside the call, made only when there is a federate and gone
  // once the callback returns.
  DT_DELIVER(reflectAttributeValues(o, set, DtFedTimeOf13(time), text.tag(), r));
}

void DtFedAmbBridge13::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                          rti1516e::ParameterHandleValueMap const& values,
                                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                          rti1516e::TransportationType transport, rti1516e::SupplementalReceiveInfo) {
  RTI::InteractionClassHandle const c = interactionOf(theClass);
  // Sized with wireSize and not values.size(), since a parameter sent twice is one entry in the
  // map but two in the set.
  DtPhvps13 set(lengthOf(wireSize(values)), DtPhvps13::theDefaultChannel);
  fill(set, values, sentOrder, transport);
  DtTagFromEngine13 const text(tag);
  DT_DELIVER(receiveInteraction(c, set, text.tag()));
}
// As with reflections, no retraction handle means no 1.3 callback with a time, so the interaction
// is delivered without one.
void DtFedAmbBridge13::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                          rti1516e::ParameterHandleValueMap const& values,
                                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                          rti1516e::TransportationType transport, rti1516e::LogicalTime const&,
                                          rti1516e::OrderType, rti1516e::SupplementalReceiveInfo info) {
  receiveInteraction(theClass, values, tag, sentOrder, transport, info);
}
void DtFedAmbBridge13::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                          rti1516e::ParameterHandleValueMap const& values,
                                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                                          rti1516e::OrderType receivedOrder,
                                          rti1516e::MessageRetractionHandle retraction,
                                          rti1516e::SupplementalReceiveInfo info) {
  // Must come before the conversions below: the fallback does its own, and the retraction handle
  // is of no use to it.
  if (!timeStampOrdered(receivedOrder)) return receiveInteraction(theClass, values, tag, sentOrder, transport, info);
  RTI::InteractionClassHandle const c = interactionOf(theClass);
  RTI::EventRetractionHandle const r = retractionOf(retraction);
  DtPhvps13 set(lengthOf(wireSize(values)), DtPhvps13::theDefaultChannel);
  fill(set, values, sentOrder, transport);
  DtTagFromEngine13 const text(tag);
  DT_DELIVER(receiveInteraction(c, set, DtFedTimeOf13(time), text.tag(), r));
}

// The sent order is unused, since a removal has no value set that could carry it. The timed forms
// take it only to pass it on to this one.
void DtFedAmbBridge13::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                            rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                            rti1516e::SupplementalRemoveInfo) {
  RTI::ObjectHandle const o = objectOf(object);
  DtTagFromEngine13 const text(tag);
  DT_DELIVER(removeObjectInstance(o, text.tag()));
}
void DtFedAmbBridge13::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                            rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                            rti1516e::LogicalTime const&, rti1516e::OrderType,
                                            rti1516e::SupplementalRemoveInfo info) {
  removeObjectInstance(object, tag, sentOrder, info);
}
void DtFedAmbBridge13::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                            rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                            rti1516e::LogicalTime const& time, rti1516e::OrderType receivedOrder,
                                            rti1516e::MessageRetractionHandle retraction,
                                            rti1516e::SupplementalRemoveInfo info) {
  // The same choice as for reflections and interactions: only a removal received in timestamp
  // order reaches the federate with its time and retraction handle.
  if (!timeStampOrdered(receivedOrder)) return removeObjectInstance(object, tag, sentOrder, info);
  RTI::ObjectHandle const o = objectOf(object);
  RTI::EventRetractionHandle const r = retractionOf(retraction);
  DtTagFromEngine13 const text(tag);
  DT_DELIVER(removeObjectInstance(o, DtFedTimeOf13(time), text.tag(), r));
}

void DtFedAmbBridge13::attributesInScope(rti1516e::ObjectInstanceHandle object,
                                         rti1516e::AttributeHandleSet const& set) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(set);
  DT_DELIVER(attributesInScope(o, attributes));
}
void DtFedAmbBridge13::attributesOutOfScope(rti1516e::ObjectInstanceHandle object,
                                            rti1516e::AttributeHandleSet const& set) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(set);
  DT_DELIVER(attributesOutOfScope(o, attributes));
}
// The tag is dropped because the 1.3 callback names only the object and the attributes.
void DtFedAmbBridge13::provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object,
                                                   rti1516e::AttributeHandleSet const& set,
                                                   rti1516e::VariableLengthData const&) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(set);
  DT_DELIVER(provideAttributeValueUpdate(o, attributes));
}
void DtFedAmbBridge13::turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                      rti1516e::AttributeHandleSet const& set) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(set);
  DT_DELIVER(turnUpdatesOnForObjectInstance(o, attributes));
}
// The update rate name has no counterpart in 1.3, so this form only forwards to the one without
// it.
void DtFedAmbBridge13::turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                      rti1516e::AttributeHandleSet const& set, std::wstring const&) {
  turnUpdatesOnForObjectInstance(object, set);
}
void DtFedAmbBridge13::turnUpdatesOffForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                       rti1516e::AttributeHandleSet const& set) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(set);
  DT_DELIVER(turnUpdatesOffForObjectInstance(o, attributes));
}

void DtFedAmbBridge13::requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle object,
                                                           rti1516e::AttributeHandleSet const& offered,
                                                           rti1516e::VariableLengthData const& tag) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(offered);
  DtTagFromEngine13 const text(tag);
  DT_DELIVER(requestAttributeOwnershipAssumption(o, attributes, text.tag()));
}
// The engine asks for a confirmation, but the 1.3 federate is merely notified, under a different
// callback name. Nothing is sent back to the engine from here, so a return of this callback is not
// itself a confirmation.
void DtFedAmbBridge13::requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle object,
                                                      rti1516e::AttributeHandleSet const& released) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(released);
  DT_DELIVER(attributeOwnershipDivestitureNotification(o, attributes));
}
// Here the tag is dropped, unlike in the assumption and release requests, whose 1.3 callbacks do
// take one.
void DtFedAmbBridge13::attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle object,
                                                                 rti1516e::AttributeHandleSet const& secured,
                                                                 rti1516e::VariableLengthData const&) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(secured);
  DT_DELIVER(attributeOwnershipAcquisitionNotification(o, attributes));
}
void DtFedAmbBridge13::attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle object,
                                                     rti1516e::AttributeHandleSet const& set) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(set);
  DT_DELIVER(attributeOwnershipUnavailable(o, attributes));
}
void DtFedAmbBridge13::requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle object,
                                                        rti1516e::AttributeHandleSet const& candidates,
                                                        rti1516e::VariableLengthData const& tag) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(candidates);
  DtTagFromEngine13 const text(tag);
  DT_DELIVER(requestAttributeOwnershipRelease(o, attributes, text.tag()));
}
void DtFedAmbBridge13::confirmAttributeOwnershipAcquisitionCancellation(rti1516e::ObjectInstanceHandle object,
                                                                        rti1516e::AttributeHandleSet const& set) {
  RTI::ObjectHandle const o = objectOf(object);
  DtAttributeHandleSet13 const attributes = setOf(set);
  DT_DELIVER(confirmAttributeOwnershipAcquisitionCancellation(o, attributes));
}
void DtFedAmbBridge13::informAttributeOwnership(rti1516e::ObjectInstanceHandle object,
                                                rti1516e::AttributeHandle attribute, rti1516e::FederateHandle owner) {
  RTI::ObjectHandle const o = objectOf(object);
  RTI::AttributeHandle const a = attributeOf(attribute);
  // The owner is reduced to the federate's own number, so that the federate can compare it with
  // the handle its join returned.
  RTI::FederateHandle const f = federateOf(owner);
  DT_DELIVER(informAttributeOwnership(o, a, f));
}
void DtFedAmbBridge13::attributeIsNotOwned(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute) {
  RTI::ObjectHandle const o = objectOf(object);
  RTI::AttributeHandle const a = attributeOf(attribute);
  DT_DELIVER(attributeIsNotOwned(o, a));
}
void DtFedAmbBridge13::attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle object,
                                             rti1516e::AttributeHandle attribute) {
  RTI::ObjectHandle const o = objectOf(object);
  RTI::AttributeHandle const a = attributeOf(attribute);
  // The 1.3 callback is named attributeOwnedByRTI; it is a separate callback from
  // attributeIsNotOwned, so the two cases stay distinguishable.
  DT_DELIVER(attributeOwnedByRTI(o, a));
}

// In the three time callbacks the converted time lives only for the duration of the call, so a
// federate that needs it later must keep its own copy.
void DtFedAmbBridge13::timeRegulationEnabled(rti1516e::LogicalTime const& time) {
  DT_DELIVER(timeRegulationEnabled(DtFedTimeOf13(time)));
}
void DtFedAmbBridge13::timeConstrainedEnabled(rti1516e::LogicalTime const& time) {
  DT_DELIVER(timeConstrainedEnabled(DtFedTimeOf13(time)));
}
void DtFedAmbBridge13::timeAdvanceGrant(rti1516e::LogicalTime const& time) {
  DT_DELIVER(timeAdvanceGrant(DtFedTimeOf13(time)));
}
// Serial number and sending federate are converted just as in the timed deliveries, so the
// federate can match this handle against the one it received with the event.
void DtFedAmbBridge13::requestRetraction(rti1516e::MessageRetractionHandle retraction) {
  RTI::EventRetractionHandle const r = retractionOf(retraction);
  DT_DELIVER(requestRetraction(r));
}

/*
 * Turns each callback the engine makes in 1516-2010 values into one call on the HLA 1.3 federate
 * ambassador held in myFederate. The helpers convert the arguments first: handles are unwrapped
 * and renumbered, wide text is narrowed, and sets and values are copied into HLA 1.3 containers.
 * All conversions finish before the federate is called, so one that throws means no callback at
 * all. The converted texts, tags and sets are locals or temporaries that end with the callback, so
 * a federate has to copy what it wants to keep. Arguments with no place in the HLA 1.3 signature
 * are dropped, and exceptions pass through to the caller.
 */
#include "fedAmbAdapter13.h"

#include <memory>
#include <string>

#include "apiValues13.h"
#include "fedTimeFactory13.h"
#include "handleHelper.h"
#include "valueSets13.h"

namespace {

// Gives labels and object names the char form HLA 1.3 uses, one char for each wchar_t. Callers
// pass c_str() of the returned temporary, which lives until the end of the full expression and so
// through the federate's call.
std::string narrow(std::wstring const& text) {
  std::string out;
  out.reserve(text.size());
  // Only ASCII survives: the label "Prüfung" reaches the federate as "Pr?fung". The test against 0
  // keeps negative values out where wchar_t is signed.
  for (wchar_t c : text) out.push_back(c >= 0 && c < 128 ? static_cast<char>(c) : '?');
  return out;
}

// A tag as the federate reads it: never null, so that a federate may take it as text.
struct Tag {
  // The converted tag is held as a member because text() hands out a pointer that depends on it.
  // The callbacks write Tag(tag).text() straight into the argument list, where the temporary lives
  // until the federate returns; keeping the pointer in a variable past that statement would leave
  // it dangling.
  explicit Tag(rti1516e::VariableLengthData const& tag) : from(tag) {}
  // A null from the converter is replaced by a literal, so a federate that runs strlen or prints
  // the tag does not read through a null pointer.
  char const* text() const { return from.tag() ? from.tag() : ""; }
  DtTagFromEngine13 from;
};

// Unwraps the engine's handle object to its implementation value, which DtHandle13 turns into the
// HLA 1.3 number; the text names the kind of handle being converted.
RTI::ObjectHandle objectOf(rti1516e::ObjectInstanceHandle const& h) {
  return DtHandle13(QORApi::makeObjectInstanceHandleImpl(h), "object instance");
}

RTI::AttributeHandle attributeOf(rti1516e::AttributeHandle const& h) {
  return DtHandle13(QORApi::makeAttributeHandleImpl(h), "attribute");
}

// Copies an engine handle set into a new HLA 1.3 set that the caller owns. Used as *setOf(set) in
// an argument list, the temporary owner frees the set only after the federate's callback has
// returned.
std::unique_ptr<RTI::AttributeHandleSet> setOf(rti1516e::AttributeHandleSet const& handles) {
  // The factory gives ownership to its caller. Taking the pointer into a unique_ptr at once frees
  // the set also when converting or adding a handle throws.
  std::unique_ptr<RTI::AttributeHandleSet> set(RTI::AttributeHandleSetFactory::create(0));
  for (auto const& h : handles) set->add(attributeOf(h));
  return set;
}

// Builds the HLA 1.3 attribute set of a reflection. HLA 1.3 has no order or transportation
// arguments in its callback, so both travel inside the set; the caller decides whether the sent or
// the received order is given.
std::unique_ptr<DtAhvps13> valuesOf(rti1516e::AttributeHandleValueMap const& values, rti1516e::OrderType order,
                                    rti1516e::TransportationType type) {
  // The number of values is known from the map and given at creation; an empty map gives a set
  // with no entries, and the federate is still called with it.
  auto set = std::make_unique<DtAhvps13>(static_cast<unsigned int>(values.size()), DtAhvps13::defaultChannel());
  // Each value goes over as pointer and length, so bytes of 0 inside it are data and end nothing.
  // The map holds an attribute once, so none is added twice.
  for (auto const& [h, v] : values)
    set->add(attributeOf(h), static_cast<char const*>(v.data()), static_cast<RTI::ULong>(v.size()));
  // TIMESTAMP becomes 1 and any other order 0; in the same way RELIABLE becomes 1 and any other
  // transportation 0.
  set->setOrderType(order == rti1516e::TIMESTAMP ? 1 : 0);
  set->setTransportType(type == rti1516e::RELIABLE ? 1 : 0);
  return set;
}

// The counterpart of valuesOf for interactions: same sizes, same order and transportation numbers,
// but the keys are parameter handles. A change to the numbers in one of the two belongs in the
// other as well.
std::unique_ptr<DtPhvps13> parametersOf(rti1516e::ParameterHandleValueMap const& values, rti1516e::OrderType order,
                                        rti1516e::TransportationType type) {
  auto set = std::make_unique<DtPhvps13>(static_cast<unsigned int>(values.size()), DtPhvps13::defaultChannel());
  for (auto const& [h, v] : values)
    set->add(DtHandle13(QORApi::makeParameterHandleImpl(h), "parameter"), static_cast<char const*>(v.data()),
             static_cast<RTI::ULong>(v.size()));
  set->setOrderType(order == rti1516e::TIMESTAMP ? 1 : 0);
  set->setTransportType(type == rti1516e::RELIABLE ? 1 : 0);
  return set;
}

// Rebuilds the engine's retraction handle as the HLA 1.3 pair. Messages and requestRetraction both
// come through here, so the same engine handle gives the same pair each time and a federate can
// match the two.
RTI::EventRetractionHandle retractionOf(rti1516e::MessageRetractionHandle const& handle) {
  DtMessageRetractionHandle_s const record = QORApi::makeMessageRetractionHandleImpl(handle);
  // The order of the initializers counts, serial number first and then the federate: message 7 of
  // federate 3 becomes {7, 3}.
  return RTI::EventRetractionHandle{DtHandle13(record.serialNumber, "serial number"),
                                    DtHandle13(record.federateHandle, "federate")};
}

}  // namespace

DtFedAmbAdapter13::~DtFedAmbAdapter13() {}

void DtFedAmbAdapter13::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  myFederate->synchronizationPointRegistrationSucceeded(narrow(label).c_str());
}
// The failure reason is dropped, since the HLA 1.3 callback takes the label alone.
void DtFedAmbAdapter13::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                               rti1516e::SynchronizationPointFailureReason) {
  myFederate->synchronizationPointRegistrationFailed(narrow(label).c_str());
}
void DtFedAmbAdapter13::announceSynchronizationPoint(std::wstring const& label,
                                                     rti1516e::VariableLengthData const& tag) {
  myFederate->announceSynchronizationPoint(narrow(label).c_str(), Tag(tag).text());
}
// The set of federates that the engine passes along is not handed on; the federate learns only
// that the label is synchronized.
void DtFedAmbAdapter13::federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const&) {
  myFederate->federationSynchronized(narrow(label).c_str());
}
void DtFedAmbAdapter13::initiateFederateSave(std::wstring const& label) {
  myFederate->initiateFederateSave(narrow(label).c_str());
}
// HLA 1.3 has no timed form: the federate learns the label.
void DtFedAmbAdapter13::initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const&) {
  myFederate->initiateFederateSave(narrow(label).c_str());
}
void DtFedAmbAdapter13::federationSaved() { myFederate->federationSaved(); }
void DtFedAmbAdapter13::federationNotSaved(rti1516e::SaveFailureReason) { myFederate->federationNotSaved(); }
void DtFedAmbAdapter13::requestFederationRestoreSucceeded(std::wstring const& label) {
  myFederate->requestFederationRestoreSucceeded(narrow(label).c_str());
}
// The HLA 1.3 callback also wants a reason text. The engine supplies none, so a fixed literal
// stands in its place and the pointer is not null.
void DtFedAmbAdapter13::requestFederationRestoreFailed(std::wstring const& label) {
  myFederate->requestFederationRestoreFailed(narrow(label).c_str(), "");
}
void DtFedAmbAdapter13::federationRestoreBegun() { myFederate->federationRestoreBegun(); }
// The unnamed second string has no HLA 1.3 parameter and is dropped; the label and the converted
// federate handle remain.
void DtFedAmbAdapter13::initiateFederateRestore(std::wstring const& label, std::wstring const&,
                                                rti1516e::FederateHandle handle) {
  myFederate->initiateFederateRestore(narrow(label).c_str(),
                                      DtHandle13(QORApi::makeFederateHandleImpl(handle), "federate"));
}
void DtFedAmbAdapter13::federationRestored() { myFederate->federationRestored(); }
void DtFedAmbAdapter13::federationNotRestored(rti1516e::RestoreFailureReason) { myFederate->federationNotRestored(); }

// The engine's class handle is converted at the call, as in the three callbacks after this one, so
// the federate can compare the number with other handles that went through DtHandle13.
void DtFedAmbAdapter13::startRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) {
  myFederate->startRegistrationForObjectClass(DtHandle13(QORApi::makeObjectClassHandleImpl(theClass), "object class"));
}
void DtFedAmbAdapter13::stopRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) {
  myFederate->stopRegistrationForObjectClass(DtHandle13(QORApi::makeObjectClassHandleImpl(theClass), "object class"));
}
void DtFedAmbAdapter13::turnInteractionsOn(rti1516e::InteractionClassHandle theHandle) {
  myFederate->turnInteractionsOn(DtHandle13(QORApi::makeInteractionClassHandleImpl(theHandle), "interaction class"));
}
void DtFedAmbAdapter13::turnInteractionsOff(rti1516e::InteractionClassHandle theHandle) {
  myFederate->turnInteractionsOff(DtHandle13(QORApi::makeInteractionClassHandleImpl(theHandle), "interaction class"));
}

void DtFedAmbAdapter13::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                               rti1516e::ObjectClassHandle theClass, std::wstring const& name) {
  myFederate->discoverObjectInstance(
      objectOf(object), DtHandle13(QORApi::makeObjectClassHandleImpl(theClass), "object class"), narrow(name).c_str());
}
// Drops the federate handle and passes on to the overload with three arguments, so both engine
// forms reach the federate as the same discovery.
void DtFedAmbAdapter13::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                               rti1516e::ObjectClassHandle theClass, std::wstring const& name,
                                               rti1516e::FederateHandle) {
  discoverObjectInstance(object, theClass, name);
}

// The form without a time. The engine gives only the sent order here, so that is the order
// recorded in the set.
void DtFedAmbAdapter13::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                               rti1516e::AttributeHandleValueMap const& values,
                                               rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                               rti1516e::TransportationType type, rti1516e::SupplementalReflectInfo) {
  auto const set = valuesOf(values, sentOrder, type);
  myFederate->reflectAttributeValues(objectOf(object), *set, Tag(tag).text());
}
// The timed form without a retraction handle. The set carries the received order, which tells how
// this federate gets the message: sent as TIMESTAMP but received as RECEIVE, it is marked 0.
void DtFedAmbAdapter13::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                               rti1516e::AttributeHandleValueMap const& values,
                                               rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                               rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                                               rti1516e::OrderType receivedOrder, rti1516e::SupplementalReflectInfo) {
  auto const set = valuesOf(values, receivedOrder, type);
  (void)sentOrder;
  // The timed HLA 1.3 callback has a retraction handle in its signature, so {0, 0} fills the place
  // when the engine gives none.
  myFederate->reflectAttributeValues(objectOf(object), *set, DtFedTimeOf13(time), Tag(tag).text(),
                                     RTI::EventRetractionHandle{0, 0});
}
// As the timed form above, but with the message's own retraction handle, which a later
// requestRetraction can name again.
void DtFedAmbAdapter13::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                               rti1516e::AttributeHandleValueMap const& values,
                                               rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                               rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                                               rti1516e::OrderType receivedOrder,
                                               rti1516e::MessageRetractionHandle handle,
                                               rti1516e::SupplementalReflectInfo) {
  auto const set = valuesOf(values, receivedOrder, type);
  (void)sentOrder;
  myFederate->reflectAttributeValues(objectOf(object), *set, DtFedTimeOf13(time), Tag(tag).text(),
                                     retractionOf(handle));
}

// Interactions follow the same pattern as reflections: without a time the sent order is recorded,
// and the untimed HLA 1.3 callback is chosen.
void DtFedAmbAdapter13::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                           rti1516e::ParameterHandleValueMap const& values,
                                           rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                           rti1516e::TransportationType type, rti1516e::SupplementalReceiveInfo) {
  auto const set = parametersOf(values, sentOrder, type);
  myFederate->receiveInteraction(DtHandle13(QORApi::makeInteractionClassHandleImpl(theClass), "interaction class"),
                                 *set, Tag(tag).text());
}
void DtFedAmbAdapter13::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                           rti1516e::ParameterHandleValueMap const& values,
                                           rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                           rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                                           rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo) {
  // The set is a local and not a temporary in the call, but the federate still gets only a
  // reference, valid until this method returns.
  auto const set = parametersOf(values, receivedOrder, type);
  myFederate->receiveInteraction(DtHandle13(QORApi::makeInteractionClassHandleImpl(theClass), "interaction class"),
                                 *set, DtFedTimeOf13(time), Tag(tag).text(), RTI::EventRetractionHandle{0, 0});
}
// The only form of an interaction that hands over a real retraction pair; the received order again
// decides the number stored in the set.
void DtFedAmbAdapter13::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                           rti1516e::ParameterHandleValueMap const& values,
                                           rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                           rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                                           rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle handle,
                                           rti1516e::SupplementalReceiveInfo) {
  auto const set = parametersOf(values, receivedOrder, type);
  myFederate->receiveInteraction(DtHandle13(QORApi::makeInteractionClassHandleImpl(theClass), "interaction class"),
                                 *set, DtFedTimeOf13(time), Tag(tag).text(), retractionOf(handle));
}

// A removal carries no value set, so there is nowhere to put an order, and the sent order is
// dropped in all three forms, as is the received order in the two timed ones.
void DtFedAmbAdapter13::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                             rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                             rti1516e::SupplementalRemoveInfo) {
  myFederate->removeObjectInstance(objectOf(object), Tag(tag).text());
}
void DtFedAmbAdapter13::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                             rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                             rti1516e::LogicalTime const& time, rti1516e::OrderType,
                                             rti1516e::SupplementalRemoveInfo) {
  myFederate->removeObjectInstance(objectOf(object), DtFedTimeOf13(time), Tag(tag).text(),
                                   RTI::EventRetractionHandle{0, 0});
}
// With a handle from the engine the pair is the real one, so a removal can be matched by a later
// requestRetraction just as an update can.
void DtFedAmbAdapter13::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                             rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                             rti1516e::LogicalTime const& time, rti1516e::OrderType,
                                             rti1516e::MessageRetractionHandle handle,
                                             rti1516e::SupplementalRemoveInfo) {
  myFederate->removeObjectInstance(objectOf(object), DtFedTimeOf13(time), Tag(tag).text(), retractionOf(handle));
}

void DtFedAmbAdapter13::attributesInScope(rti1516e::ObjectInstanceHandle object,
                                          rti1516e::AttributeHandleSet const& set) {
  myFederate->attributesInScope(objectOf(object), *setOf(set));
}
void DtFedAmbAdapter13::attributesOutOfScope(rti1516e::ObjectInstanceHandle object,
                                             rti1516e::AttributeHandleSet const& set) {
  myFederate->attributesOutOfScope(objectOf(object), *setOf(set));
}
// The tag is dropped: the HLA 1.3 callback takes the object and the attributes only.
void DtFedAmbAdapter13::provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object,
                                                    rti1516e::AttributeHandleSet const& set,
                                                    rti1516e::VariableLengthData const&) {
  myFederate->provideAttributeValueUpdate(objectOf(object), *setOf(set));
}
void DtFedAmbAdapter13::turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                       rti1516e::AttributeHandleSet const& set) {
  myFederate->turnUpdatesOnForObjectInstance(objectOf(object), *setOf(set));
}
// The extra text of this overload has no HLA 1.3 parameter, so both forms end in the same federate
// call.
void DtFedAmbAdapter13::turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                       rti1516e::AttributeHandleSet const& set, std::wstring const&) {
  myFederate->turnUpdatesOnForObjectInstance(objectOf(object), *setOf(set));
}
void DtFedAmbAdapter13::turnUpdatesOffForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                        rti1516e::AttributeHandleSet const& set) {
  myFederate->turnUpdatesOffForObjectInstance(objectOf(object), *setOf(set));
}
// Here and in the release request below the tag is passed on, unlike in the acquisition
// notification, whose HLA 1.3 form has none.
void DtFedAmbAdapter13::requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle object,
                                                            rti1516e::AttributeHandleSet const& set,
                                                            rti1516e::VariableLengthData const& tag) {
  myFederate->requestAttributeOwnershipAssumption(objectOf(object), *setOf(set), Tag(tag).text());
}
// The engine asks the divesting federate to confirm; HLA 1.3 only tells it that the attributes are gone.
void DtFedAmbAdapter13::requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle object,
                                                       rti1516e::AttributeHandleSet const& set) {
  // The federate's callback returns nothing, and this method sends no answer back to the engine.
  myFederate->attributeOwnershipDivestitureNotification(objectOf(object), *setOf(set));
}
void DtFedAmbAdapter13::attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle object,
                                                                  rti1516e::AttributeHandleSet const& set,
                                                                  rti1516e::VariableLengthData const&) {
  myFederate->attributeOwnershipAcquisitionNotification(objectOf(object), *setOf(set));
}
void DtFedAmbAdapter13::attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle object,
                                                      rti1516e::AttributeHandleSet const& set) {
  myFederate->attributeOwnershipUnavailable(objectOf(object), *setOf(set));
}
void DtFedAmbAdapter13::requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle object,
                                                         rti1516e::AttributeHandleSet const& set,
                                                         rti1516e::VariableLengthData const& tag) {
  myFederate->requestAttributeOwnershipRelease(objectOf(object), *setOf(set), Tag(tag).text());
}
void DtFedAmbAdapter13::confirmAttributeOwnershipAcquisitionCancellation(rti1516e::ObjectInstanceHandle object,
                                                                         rti1516e::AttributeHandleSet const& set) {
  myFederate->confirmAttributeOwnershipAcquisitionCancellation(objectOf(object), *setOf(set));
}
// The owner arrives as a federate handle and leaves as its HLA 1.3 number. An attribute without an
// owner, or one owned by the RTI, has a callback of its own below and does not come as a special
// number here.
void DtFedAmbAdapter13::informAttributeOwnership(rti1516e::ObjectInstanceHandle object,
                                                 rti1516e::AttributeHandle attribute, rti1516e::FederateHandle owner) {
  myFederate->informAttributeOwnership(objectOf(object), attributeOf(attribute),
                                       DtHandle13(QORApi::makeFederateHandleImpl(owner), "federate"));
}
void DtFedAmbAdapter13::attributeIsNotOwned(rti1516e::ObjectInstanceHandle object,
                                            rti1516e::AttributeHandle attribute) {
  myFederate->attributeIsNotOwned(objectOf(object), attributeOf(attribute));
}
void DtFedAmbAdapter13::attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle object,
                                              rti1516e::AttributeHandle attribute) {
  // The HLA 1.3 name lacks the "Is" of the engine's callback; the arguments are the same.
  myFederate->attributeOwnedByRTI(objectOf(object), attributeOf(attribute));
}

void DtFedAmbAdapter13::timeRegulationEnabled(rti1516e::LogicalTime const& time) {
  myFederate->timeRegulationEnabled(DtFedTimeOf13(time));
}
void DtFedAmbAdapter13::timeConstrainedEnabled(rti1516e::LogicalTime const& time) {
  myFederate->timeConstrainedEnabled(DtFedTimeOf13(time));
}
// The granted time is converted from the engine's LogicalTime by the same DtFedTimeOf13 as the
// times of messages, so the federate sees both in the same form.
void DtFedAmbAdapter13::timeAdvanceGrant(rti1516e::LogicalTime const& time) {
  myFederate->timeAdvanceGrant(DtFedTimeOf13(time));
}
// Names a message by the pair it was delivered with. Messages handed over with the filler {0, 0}
// came without an engine handle, so there is nothing to match them by.
void DtFedAmbAdapter13::requestRetraction(rti1516e::MessageRetractionHandle handle) {
  myFederate->requestRetraction(retractionOf(handle));
}

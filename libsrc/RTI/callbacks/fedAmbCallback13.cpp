/*
 * Turns stored callback arguments back into calls on an RTI::FederateAmbassador. A record is built
 * from one callback's arguments, deep-copying value sets and taking over the time object, and
 * evokeCallback later picks the ambassador method from the record's kind. For the template records
 * the kind is a compile-time argument, so one body serves a family of callbacks with the same
 * argument shape; reflect, receive and remove choose between their untimed and timed overloads at
 * run time. Timed records accept a null time when built and throw only when evoked. Delivery moves
 * nothing out of a record, so what it passes on stays owned by the record.
 */
#include "fedAmbCallback13.h"

#include <QOR/qzutil/qzExceptions.h>

#include <vector>

namespace QORHla13 {

namespace {

// Indexed by DtFedAmbCallKind, so the order has to follow the enum entry for entry. For example,
// reflectAttributeValues is entry 18 and its timed form, with the T suffix, is entry 19.
char const* const theKindNames[] = {"synchronizationPointRegistrationSucceeded",
                                    "synchronizationPointRegistrationFailed",
                                    "announceSynchronizationPoint",
                                    "federationSynchronized",
                                    "initiateFederateSave",
                                    "federationSaved",
                                    "federationNotSaved",
                                    "requestFederationRestoreSucceeded",
                                    "requestFederationRestoreFailed",
                                    "federationRestoreBegun",
                                    "initiateFederateRestore",
                                    "federationRestored",
                                    "federationNotRestored",
                                    "startRegistrationForObjectClass",
                                    "stopRegistrationForObjectClass",
                                    "turnInteractionsOn",
                                    "turnInteractionsOff",
                                    "discoverObjectInstance",
                                    "reflectAttributeValues",
                                    "reflectAttributeValuesT",
                                    "receiveInteraction",
                                    "receiveInteractionT",
                                    "removeObjectInstance",
                                    "removeObjectInstanceT",
                                    "attributesInScope",
                                    "attributesOutOfScope",
                                    "provideAttributeValueUpdate",
                                    "turnUpdatesOnForObjectInstance",
                                    "turnUpdatesOffForObjectInstance",
                                    "requestAttributeOwnershipAssumption",
                                    "attributeOwnershipDivestitureNotification",
                                    "attributeOwnershipAcquisitionNotification",
                                    "attributeOwnershipUnavailable",
                                    "requestAttributeOwnershipRelease",
                                    "confirmAttributeOwnershipAcquisitionCancellation",
                                    "informAttributeOwnership",
                                    "attributeIsNotOwned",
                                    "attributeOwnedByRTI",
                                    "timeRegulationEnabled",
                                    "timeConstrainedEnabled",
                                    "timeAdvanceGrant",
                                    "requestRetraction",
                                    "invalid"};
// The enum ends at DtFedAmbCall_invalid, which is 42, so 43 names are required. This catches a
// name added or dropped on one side only; two names swapped within the table still compile, so
// order has to be checked by eye.
static_assert(sizeof theKindNames / sizeof theKindNames[0] == DtFedAmbCall_invalid + 1, "one name per kind");

// A record whose time was not copied cannot be replayed: the federate would get a dangling reference.
RTI::FedTime const& needTime(std::unique_ptr<RTI::FedTime> const& time, char const* text) {
  // The text names the callback being replayed, so the exception tells which delivery lacked its
  // time.
  if (!time) DT_THROW(QORRti::DtException, text);
  return *time;
}

// Handles and values in the given order, read through the pair-set interface only; the copy holds its own bytes.
template <typename Set, typename Given>
std::unique_ptr<Set> copyPairs(Given const& given) {
  // Sized up front for the number of pairs in the source; an empty source gives an empty set, not
  // a null pointer, so the constructors can dereference the result at once.
  auto copy = std::make_unique<Set>(given.size(), Set::theDefaultChannel);
  for (RTI::ULong i = 0; i < given.size(); ++i) {
    // The length comes from getValueLength; the one getValuePointer writes through its second
    // argument is required by the call's signature but not used.
    RTI::ULong const length = given.getValueLength(i);
    RTI::ULong unused = 0;
    char const* value = given.getValuePointer(i, unused);
    copy->add(given.getHandle(i), value, length);
  }
  // The transport and order types are still the new set's defaults here; the record constructors
  // call keepTypes afterwards to carry them over.
  return copy;
}

// The copy keeps the transport and order types of a set the RTI made: a federate reads them off the reflected or
// received set, and a fresh set's defaults would tell it a reliable, receive-ordered one whatever arrived.
template <typename Own, typename Given>
void keepTypes(Given const& given, Own& copy) {
  // The types are read through Own's accessors, so this works only when the source really is an
  // Own behind the API's abstract interface. For a set of another class the cast gives null and
  // the copy keeps the defaults it was made with.
  if (auto const* own = dynamic_cast<Own const*>(&given)) {
    copy.setTransportType(own->transportType());
    copy.setOrderType(own->orderType());
  }
}

}  // namespace

// Maps a kind to its name and falls back to a fixed text for a value outside the table. Kind 42
// gives "invalid", while 43 or a negative value gives "UnknownCallbackKind". The result is a
// string literal, so the caller must not free it and may keep it.
char const* callbackKindToString(DtFedAmbCallKind kind) {
  // Widened to a signed type so that the test below can catch negative values before they are used
  // as an index.
  auto const index = static_cast<long>(kind);
  if (index < 0 || index > DtFedAmbCall_invalid) return "UnknownCallbackKind";
  return theKindNames[index];
}

// Defined out of line as the first virtual that is neither pure nor inline, which on ABIs with a
// key-function rule makes this the one place the vtable is emitted.
DtFedAmbCallback::~DtFedAmbCallback() {}

// The callbacks without arguments. Since K is fixed at compile time, one branch at most survives
// in each instantiation and there is no run-time dispatch on the kind. A kind with no branch here
// would compile into a body that silently delivers nothing, so a new kind needs both a branch and
// an instantiation below.
template <DtFedAmbCallKind K>
void DtFedAmbCallbackVoid<K>::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if constexpr (K == DtFedAmbCall_federationSaved) fedAmb->federationSaved();
  if constexpr (K == DtFedAmbCall_federationNotSaved) fedAmb->federationNotSaved();
  if constexpr (K == DtFedAmbCall_federationRestoreBegun) fedAmb->federationRestoreBegun();
  if constexpr (K == DtFedAmbCall_federationRestored) fedAmb->federationRestored();
  if constexpr (K == DtFedAmbCall_federationNotRestored) fedAmb->federationNotRestored();
}
// The template bodies are visible only in this source file, so the kinds other code may construct
// have to be instantiated explicitly here; leaving one out shows up as an unresolved symbol at
// link time.
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationSaved>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationNotSaved>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationRestoreBegun>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationRestored>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationNotRestored>;

// The callbacks that carry a single string. The pointer handed over belongs to the record's own
// copy, so an ambassador that wants the text beyond the record's lifetime has to copy it.
template <DtFedAmbCallKind K>
void DtCallbackWithString<K>::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  char const* text = myString.c_str();
  if constexpr (K == DtFedAmbCall_synchronizationPointRegistrationSucceeded)
    fedAmb->synchronizationPointRegistrationSucceeded(text);
  if constexpr (K == DtFedAmbCall_synchronizationPointRegistrationFailed)
    fedAmb->synchronizationPointRegistrationFailed(text);
  if constexpr (K == DtFedAmbCall_federationSynchronized) fedAmb->federationSynchronized(text);
  if constexpr (K == DtFedAmbCall_initiateFederateSave) fedAmb->initiateFederateSave(text);
  if constexpr (K == DtFedAmbCall_requestFederationRestoreSucceeded) fedAmb->requestFederationRestoreSucceeded(text);
}
template class DtCallbackWithString<DtFedAmbCall_synchronizationPointRegistrationSucceeded>;
template class DtCallbackWithString<DtFedAmbCall_synchronizationPointRegistrationFailed>;
template class DtCallbackWithString<DtFedAmbCall_federationSynchronized>;
template class DtCallbackWithString<DtFedAmbCall_initiateFederateSave>;
template class DtCallbackWithString<DtFedAmbCall_requestFederationRestoreSucceeded>;

// The callbacks that carry two strings, passed in the order in which the constructor received
// them. Both pointers refer to the record's storage and last no longer than the record.
template <DtFedAmbCallKind K>
void DtCallbackWithTwoStrings<K>::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if constexpr (K == DtFedAmbCall_announceSynchronizationPoint)
    fedAmb->announceSynchronizationPoint(myFirst.c_str(), mySecond.c_str());
  if constexpr (K == DtFedAmbCall_requestFederationRestoreFailed)
    fedAmb->requestFederationRestoreFailed(myFirst.c_str(), mySecond.c_str());
}
template class DtCallbackWithTwoStrings<DtFedAmbCall_announceSynchronizationPoint>;
template class DtCallbackWithTwoStrings<DtFedAmbCall_requestFederationRestoreFailed>;

// The handle is passed on as it was recorded, with no check that the object class still matters to
// the federate at delivery.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectClass<K>::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if constexpr (K == DtFedAmbCall_startRegistrationForObjectClass) fedAmb->startRegistrationForObjectClass(myHandle);
  if constexpr (K == DtFedAmbCall_stopRegistrationForObjectClass) fedAmb->stopRegistrationForObjectClass(myHandle);
}
template class DtCallbackWithObjectClass<DtFedAmbCall_startRegistrationForObjectClass>;
template class DtCallbackWithObjectClass<DtFedAmbCall_stopRegistrationForObjectClass>;

// Same shape as the object class records, but kept as a separate template because the handle names
// an interaction class and goes to different ambassador methods.
template <DtFedAmbCallKind K>
void DtCallbackWithInteractionClass<K>::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if constexpr (K == DtFedAmbCall_turnInteractionsOn) fedAmb->turnInteractionsOn(myHandle);
  if constexpr (K == DtFedAmbCall_turnInteractionsOff) fedAmb->turnInteractionsOff(myHandle);
}
template class DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOn>;
template class DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOff>;

// The callbacks about a set of attributes of one object. Only requestAttributeOwnershipAssumption
// and requestAttributeOwnershipRelease read myTag; the other kinds ignore it, so a tag given to
// one of those records has no effect.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectAttributesOptTag<K>::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  // Bound once as the API's set type, so that the branches below all pass the same recorded set
  // and the ambassador sees it as read-only.
  RTI::AttributeHandleSet const& set = myAttributes;
  if constexpr (K == DtFedAmbCall_attributesInScope) fedAmb->attributesInScope(myObject, set);
  if constexpr (K == DtFedAmbCall_attributesOutOfScope) fedAmb->attributesOutOfScope(myObject, set);
  if constexpr (K == DtFedAmbCall_provideAttributeValueUpdate) fedAmb->provideAttributeValueUpdate(myObject, set);
  if constexpr (K == DtFedAmbCall_turnUpdatesOnForObjectInstance) fedAmb->turnUpdatesOnForObjectInstance(myObject, set);
  if constexpr (K == DtFedAmbCall_turnUpdatesOffForObjectInstance)
    fedAmb->turnUpdatesOffForObjectInstance(myObject, set);
  // One of the two kinds whose callback takes a tag; such a record should be built with the
  // three-argument constructor if the tag is to reach the federate.
  if constexpr (K == DtFedAmbCall_requestAttributeOwnershipAssumption)
    fedAmb->requestAttributeOwnershipAssumption(myObject, set, myTag.c_str());
  if constexpr (K == DtFedAmbCall_attributeOwnershipDivestitureNotification)
    fedAmb->attributeOwnershipDivestitureNotification(myObject, set);
  if constexpr (K == DtFedAmbCall_attributeOwnershipAcquisitionNotification)
    fedAmb->attributeOwnershipAcquisitionNotification(myObject, set);
  if constexpr (K == DtFedAmbCall_attributeOwnershipUnavailable) fedAmb->attributeOwnershipUnavailable(myObject, set);
  if constexpr (K == DtFedAmbCall_requestAttributeOwnershipRelease)
    fedAmb->requestAttributeOwnershipRelease(myObject, set, myTag.c_str());
  if constexpr (K == DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation)
    fedAmb->confirmAttributeOwnershipAcquisitionCancellation(myObject, set);
}
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributesInScope>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributesOutOfScope>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_provideAttributeValueUpdate>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_turnUpdatesOnForObjectInstance>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_turnUpdatesOffForObjectInstance>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestAttributeOwnershipAssumption>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributeOwnershipDivestitureNotification>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributeOwnershipAcquisitionNotification>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributeOwnershipUnavailable>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestAttributeOwnershipRelease>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation>;

// The answers about who owns a single attribute. Only informAttributeOwnership passes myFederate;
// for the other two kinds the callback itself says that there is no owning federate to name, and
// the member is not read.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectAttributeOptFederate<K>::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if constexpr (K == DtFedAmbCall_informAttributeOwnership)
    fedAmb->informAttributeOwnership(myObject, myAttribute, myFederate);
  if constexpr (K == DtFedAmbCall_attributeIsNotOwned) fedAmb->attributeIsNotOwned(myObject, myAttribute);
  if constexpr (K == DtFedAmbCall_attributeOwnedByRTI) fedAmb->attributeOwnedByRTI(myObject, myAttribute);
}
template class DtCallbackWithObjectAttributeOptFederate<DtFedAmbCall_informAttributeOwnership>;
template class DtCallbackWithObjectAttributeOptFederate<DtFedAmbCall_attributeIsNotOwned>;
template class DtCallbackWithObjectAttributeOptFederate<DtFedAmbCall_attributeOwnedByRTI>;

// The time is checked at delivery and not at construction, so a record with a null time can sit in
// a queue and throws only when evoked on a non-null ambassador. The ambassador gets a reference
// into the record, which stays the owner.
template <DtFedAmbCallKind K>
void DtCallbackWithTime<K>::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if constexpr (K == DtFedAmbCall_timeRegulationEnabled)
    fedAmb->timeRegulationEnabled(needTime(myTime, "Error evoking callback timeRegulationEnabled: time is NULL!"));
  if constexpr (K == DtFedAmbCall_timeConstrainedEnabled)
    fedAmb->timeConstrainedEnabled(needTime(myTime, "Error evoking callback timeConstrainedEnabled: time is NULL!"));
  if constexpr (K == DtFedAmbCall_timeAdvanceGrant)
    fedAmb->timeAdvanceGrant(needTime(myTime, "Error evoking callback timeAdvanceGrant: time is NULL!"));
}
template class DtCallbackWithTime<DtFedAmbCall_timeRegulationEnabled>;
template class DtCallbackWithTime<DtFedAmbCall_timeConstrainedEnabled>;
template class DtCallbackWithTime<DtFedAmbCall_timeAdvanceGrant>;

// A null label is stored as an empty string, so evokeCallback can pass c_str() without a test of
// its own.
DtCbInitiateFederateRestore::DtCbInitiateFederateRestore(char const* label, unsigned int federate)
    : DtFedAmbCallback(DtFedAmbCall_initiateFederateRestore), myLabel(label ? label : ""), myFederate(federate) {}

void DtCbInitiateFederateRestore::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (fedAmb) fedAmb->initiateFederateRestore(myLabel.c_str(), myFederate);
}

// The name is copied and a null one becomes empty; the two handles are plain values, in the order
// object, then object class.
DtCbDiscoverObjectInstance::DtCbDiscoverObjectInstance(unsigned int object, unsigned int objectClass, char const* name)
    : DtFedAmbCallback(DtFedAmbCall_discoverObjectInstance),
      myObject(object),
      myClass(objectClass),
      myName(name ? name : "") {}

void DtCbDiscoverObjectInstance::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (fedAmb) fedAmb->discoverObjectInstance(myObject, myClass, myName.c_str());
}

// The untimed form. The kind set here is what later selects the overload without a time, so myTime
// stays null and myRetraction stays value-initialised, and neither is read at delivery.
DtCbReflectAttributeValues::DtCbReflectAttributeValues(unsigned int object,
                                                       RTI::AttributeHandleValuePairSet const& values, char const* tag)
    : DtFedAmbCallback(DtFedAmbCall_reflectAttributeValues),
      myObject(object),
      myValues(copyPairs<DtAhvps13>(values)),
      myTag(tag ? tag : "") {
  // Runs in the body because it needs the finished copy; myValues is already set by the
  // initialiser list.
  keepTypes(values, *myValues);
}

// The timed form, marked by the T kind. It takes ownership of the time and accepts null, in which
// case evokeCallback throws. The pairs are copied here, so the caller's set may be changed or
// destroyed once the constructor returns.
DtCbReflectAttributeValues::DtCbReflectAttributeValues(unsigned int object,
                                                       RTI::AttributeHandleValuePairSet const& values,
                                                       std::unique_ptr<RTI::FedTime> time, char const* tag,
                                                       RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback(DtFedAmbCall_reflectAttributeValuesT),
      myObject(object),
      myValues(copyPairs<DtAhvps13>(values)),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {
  keepTypes(values, *myValues);
}

// The overload is chosen by the recorded kind and not by whether myTime is null. A timed update
// whose time could not be copied therefore raises an error instead of reaching the federate as an
// untimed one.
void DtCbReflectAttributeValues::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if (callbackKind() == DtFedAmbCall_reflectAttributeValues) {
    fedAmb->reflectAttributeValues(myObject, *myValues, myTag.c_str());
    return;
  }
  fedAmb->reflectAttributeValues(myObject, *myValues,
                                 needTime(myTime, "Error evoking callback reflectAttributeValues: time is NULL!"),
                                 myTag.c_str(), myRetraction);
}

// Works in two passes: it first collects the indexes of the pairs to keep, then builds a new set
// from them. With handles 5, 7 and 9 and a test that rejects 7, kept is {0, 2}, the new set holds
// 5 and 9 in that order, and the result is 2. If every pair is rejected the set becomes empty and
// the result is 0; evokeCallback would still deliver that empty set, so the caller decides whether
// to skip it.
std::size_t DtCbReflectAttributeValues::keepValues(std::function<bool(unsigned int)> const& keep) {
  // Indexes and not handles are stored, because the second pass reads values and lengths by
  // position. The old set is untouched while keep runs, so an exception from keep leaves the
  // record as it was.
  std::vector<RTI::ULong> kept;
  for (RTI::ULong i = 0; i < myValues->size(); ++i)
    if (keep(myValues->getHandle(i))) kept.push_back(i);
  // Nothing was rejected, which includes a set that was empty to begin with, so the existing copy
  // stays and no values are copied again.
  if (kept.size() == myValues->size()) return kept.size();
  auto narrowed = std::make_unique<DtAhvps13>(static_cast<unsigned int>(kept.size()), DtAhvps13::theDefaultChannel);
  for (RTI::ULong i : kept) {
    RTI::ULong length = 0;
    char const* value = myValues->getValuePointer(i, length);
    narrowed->add(myValues->getHandle(i), value, myValues->getValueLength(i));
  }
  // A new set starts with default types, so both are carried over from the old one; without this a
  // narrowed update would report other transport and order types than the full one.
  narrowed->setTransportType(myValues->transportType());
  narrowed->setOrderType(myValues->orderType());
  // Destroys the old set, and with it the value pointers read in the loop above, so this has to
  // come after the last use of myValues as the source.
  myValues = std::move(narrowed);
  return kept.size();
}

// Untimed interaction, built the same way as an untimed reflection: the pairs are copied through
// the API's interface, then the types are added where the source set exposes them.
DtCbReceiveInteraction::DtCbReceiveInteraction(unsigned int interaction,
                                               RTI::ParameterHandleValuePairSet const& parameters, char const* tag)
    : DtFedAmbCallback(DtFedAmbCall_receiveInteraction),
      myInteraction(interaction),
      myParameters(copyPairs<DtPhvps13>(parameters)),
      myTag(tag ? tag : "") {
  keepTypes(parameters, *myParameters);
}

// Timed interaction. A null time is stored without complaint and turns into an exception at
// delivery; the tag may be null and is then empty.
DtCbReceiveInteraction::DtCbReceiveInteraction(unsigned int interaction,
                                               RTI::ParameterHandleValuePairSet const& parameters,
                                               std::unique_ptr<RTI::FedTime> time, char const* tag,
                                               RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback(DtFedAmbCall_receiveInteractionT),
      myInteraction(interaction),
      myParameters(copyPairs<DtPhvps13>(parameters)),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {
  keepTypes(parameters, *myParameters);
}

// As with reflections, the kind decides between the overloads, so a missing time on a
// receiveInteractionT record throws and does not fall back to the untimed call.
void DtCbReceiveInteraction::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if (callbackKind() == DtFedAmbCall_receiveInteraction) {
    fedAmb->receiveInteraction(myInteraction, *myParameters, myTag.c_str());
    return;
  }
  fedAmb->receiveInteraction(myInteraction, *myParameters,
                             needTime(myTime, "Error evoking callback receiveInteraction: time is NULL!"),
                             myTag.c_str(), myRetraction);
}

// Removal carries no value set, so the handle and the tag are all that an untimed record needs.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(unsigned int object, char const* tag)
    : DtFedAmbCallback(DtFedAmbCall_removeObjectInstance), myObject(object), myTag(tag ? tag : "") {}

// The timed removal keeps the time and the retraction handle as well, since the timed overload
// takes both.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(unsigned int object, std::unique_ptr<RTI::FedTime> time,
                                                   char const* tag, RTI::EventRetractionHandle_s retraction)
    : DtFedAmbCallback(DtFedAmbCall_removeObjectInstanceT),
      myObject(object),
      myTag(tag ? tag : ""),
      myTime(std::move(time)),
      myRetraction(retraction) {}

// An untimed record returns before myTime is looked at; only the timed path goes through needTime
// and can throw for a null time.
void DtCbRemoveObjectInstance::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (!fedAmb) return;
  if (callbackKind() == DtFedAmbCall_removeObjectInstance) {
    fedAmb->removeObjectInstance(myObject, myTag.c_str());
    return;
  }
  fedAmb->removeObjectInstance(myObject, needTime(myTime, "Error evoking callback removeObjectInstance: time is NULL!"),
                               myTag.c_str(), myRetraction);
}

// Passes on the handle by which the federate can recognise the timed event it received earlier; a
// timed reflect, receive or remove record hands over the same type of handle.
void DtCbRequestRetraction::evokeCallback(RTI::FederateAmbassador* fedAmb) const {
  if (fedAmb) fedAmb->requestRetraction(myRetraction);
}

}  // namespace QORHla13

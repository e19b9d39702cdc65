/*
 * Replays stored RTI callbacks on a federate's ambassador: a record already holding its arguments
 * calls, from evokeCallback, the rti1516 method that matches its kind. Callbacks of the same shape
 * share a class template whose kind is a template argument; value and removal records instead
 * switch on the kind they carry, because that kind selects an overload. A null ambassador turns a
 * replay into a no-op, and a timed record without a time throws before the ambassador is entered.
 * The kind's number also indexes the name table, so the enumeration, the names, the branches and
 * the explicit instantiations have to change together.
 */
#include "fedAmbCallback1516.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

namespace {

// Indexed directly by the numeric kind, so the strings must stand in the order of the enumerators:
// "reflectAttributeValues_hvuot" is entry 23 and is what kind 23 prints as. The closing "invalid"
// entry gives that kind a printable name too.
char const* const theKindNames[] = {
    "synchronizationPointRegistrationSucceeded",
    "synchronizationPointRegistrationFailed",
    "announceSynchronizationPoint",
    "federationSynchronized",
    "initiateFederateSave",
    "initiateFederateSaveWithTime",
    "federationSaved",
    "federationNotSaved",
    "federationSaveStatusResponse",
    "requestFederationRestoreSucceeded",
    "requestFederationRestoreFailed",
    "federationRestoreBegun",
    "initiateFederateRestore",
    "federationRestored",
    "federationNotRestored",
    "federationRestoreStatusResponse",
    "startRegistrationForObjectClass",
    "stopRegistrationForObjectClass",
    "turnInteractionsOn",
    "turnInteractionsOff",
    "objectInstanceNameReservationSucceeded",
    "objectInstanceNameReservationFailed",
    "discoverObjectInstance",
    "reflectAttributeValues_hvuot",
    "reflectAttributeValues_hvuotr",
    "reflectAttributeValues_hvuotmo",
    "reflectAttributeValues_hvuotmor",
    "reflectAttributeValues_hvuotmoc",
    "reflectAttributeValues_hvuotmocr",
    "receiveInteraction_hvuot",
    "receiveInteraction_hvuotr",
    "receiveInteraction_hvuotmo",
    "receiveInteraction_hvuotmor",
    "receiveInteraction_hvuotmoc",
    "receiveInteraction_hvuotmocr",
    "removeObjectInstance_huo",
    "removeObjectInstance_huomo",
    "removeObjectInstance_huomoc",
    "attributesInScope",
    "attributesOutOfScope",
    "provideAttributeValueUpdate",
    "turnUpdatesOnForObjectInstance",
    "turnUpdatesOffForObjectInstance",
    "requestAttributeOwnershipAssumption",
    "requestDivestitureConfirmation",
    "attributeOwnershipAcquisitionNotification",
    "attributeOwnershipUnavailable",
    "requestAttributeOwnershipRelease",
    "confirmAttributeOwnershipAcquisitionCancellation",
    "informAttributeOwnership",
    "attributeIsNotOwned",
    "attributeIsOwnedByRTI",
    "timeRegulationEnabled",
    "timeConstrainedEnabled",
    "timeAdvanceGrant",
    "requestRetraction",
    "invalid",
};
// Compares lengths only. A forgotten or surplus name stops the build, but two swapped names would
// still pass and put the wrong text in the log.
static_assert(sizeof(theKindNames) / sizeof(theKindNames[0]) == DtFedAmbCall_invalid + 1, "one name per kind");
// Catches what the length check cannot: inserting one kind together with its name keeps the
// lengths equal, yet moves requestRetraction from 55 to 56 and fails here.
static_assert(DtFedAmbCall_requestRetraction == 55 && DtFedAmbCall_invalid == 56, "kinds 0 to 56");

// A record whose time was not copied cannot be replayed: the federate would get a dangling reference.
rti1516::LogicalTime const& needTime(DtOwnedTime const& time, char const* text) {
  // The throw happens while the argument of the ambassador call is being evaluated, so the
  // federate's method is not entered. The caller supplies the text because only it knows which
  // callback is being replayed.
  if (!time) DT_THROW(QORRti::DtException, text);
  // The result refers to the object the record still owns. A federate that wants the time after
  // its callback returns has to copy it, since the reference ends with the record.
  return *time;
}

}  // namespace

// The result points to string literals: it is never null, must not be freed and stays valid for
// the whole run.
char const* callbackKindToString(DtFedAmbCallKind kind) {
  // Widening to a signed 64-bit value keeps a negative kind negative, so the range test sees it
  // instead of a huge index.
  auto const index = static_cast<std::int64_t>(kind);
  // The upper bound is inclusive because the last kind has a name of its own: 56 gives "invalid",
  // while -1 and 57 give "UnknownCallbackKind".
  if (index < 0 || index > DtFedAmbCall_invalid) return "UnknownCallbackKind";
  return theKindNames[index];
}

DtFedAmbCallback::~DtFedAmbCallback() {}

// The conditions are compile-time constants, so an instantiation keeps at most one call. A kind
// without a branch would still compile and its replay would silently do nothing; a new
// argument-free callback needs both a branch here and an instantiation below.
template <DtFedAmbCallKind K>
void DtFedAmbCallbackVoid<K>::evokeCallback(rti1516::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_federationSaved) ambassador->federationSaved();
  if constexpr (K == DtFedAmbCall_federationRestoreBegun) ambassador->federationRestoreBegun();
  if constexpr (K == DtFedAmbCall_federationRestored) ambassador->federationRestored();
  // Unlike the other three kinds, this one reaches no ambassador method. Replaying it leaves a
  // warning in the log and returns normally, so the caller's loop is not interrupted.
  if constexpr (K == DtFedAmbCall_invalid)
    QORRti::DtWarn << "Invalid callback type: DtFedAmbCallbackVoid<DtFedAmbCall_invalid>::evokeCallback\n";
}
// The member function is defined in this source file, so other files can link only against kinds
// instantiated here. Using the template with another kind ends in an unresolved symbol.
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationSaved>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationRestoreBegun>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationRestored>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_invalid>;

// Seven callbacks whose only argument is one wide string. What the string means depends on the
// kind: a synchronization, save or restore label, or the object instance name for the two
// reservation results.
template <DtFedAmbCallKind K>
void DtCallbackWithWString<K>::evokeCallback(rti1516::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_synchronizationPointRegistrationSucceeded)
    ambassador->synchronizationPointRegistrationSucceeded(myString);
  if constexpr (K == DtFedAmbCall_federationSynchronized) ambassador->federationSynchronized(myString);
  // Only the form without a time. The overload with a time has its own kind and class,
  // DtCbInitiateFederateSaveWithTime, because that record must also own a time object.
  if constexpr (K == DtFedAmbCall_initiateFederateSave) ambassador->initiateFederateSave(myString);
  if constexpr (K == DtFedAmbCall_requestFederationRestoreSucceeded)
    ambassador->requestFederationRestoreSucceeded(myString);
  if constexpr (K == DtFedAmbCall_requestFederationRestoreFailed) ambassador->requestFederationRestoreFailed(myString);
  // Success and failure pass the same name back, so the kind alone tells the federate which of the
  // two happened.
  if constexpr (K == DtFedAmbCall_objectInstanceNameReservationSucceeded)
    ambassador->objectInstanceNameReservationSucceeded(myString);
  if constexpr (K == DtFedAmbCall_objectInstanceNameReservationFailed)
    ambassador->objectInstanceNameReservationFailed(myString);
}
// One line for each branch above; the two lists have to be kept in step by hand, as nothing
// compares them.
template class DtCallbackWithWString<DtFedAmbCall_synchronizationPointRegistrationSucceeded>;
template class DtCallbackWithWString<DtFedAmbCall_federationSynchronized>;
template class DtCallbackWithWString<DtFedAmbCall_initiateFederateSave>;
template class DtCallbackWithWString<DtFedAmbCall_requestFederationRestoreSucceeded>;
template class DtCallbackWithWString<DtFedAmbCall_requestFederationRestoreFailed>;
template class DtCallbackWithWString<DtFedAmbCall_objectInstanceNameReservationSucceeded>;
template class DtCallbackWithWString<DtFedAmbCall_objectInstanceNameReservationFailed>;

// Start and stop carry the same class handle and differ only in the kind, so replay order matters:
// swapping the two records would leave the federate with the opposite registration state.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectClass<K>::evokeCallback(rti1516::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_startRegistrationForObjectClass)
    ambassador->startRegistrationForObjectClass(myHandle);
  if constexpr (K == DtFedAmbCall_stopRegistrationForObjectClass) ambassador->stopRegistrationForObjectClass(myHandle);
}
template class DtCallbackWithObjectClass<DtFedAmbCall_startRegistrationForObjectClass>;
template class DtCallbackWithObjectClass<DtFedAmbCall_stopRegistrationForObjectClass>;

// Kept apart from the object class template because interaction class handles are a distinct type
// in the RTI interface, although both templates store just one handle.
template <DtFedAmbCallKind K>
void DtCallbackWithInteractionClass<K>::evokeCallback(rti1516::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_turnInteractionsOn) ambassador->turnInteractionsOn(myHandle);
  if constexpr (K == DtFedAmbCall_turnInteractionsOff) ambassador->turnInteractionsOff(myHandle);
}
template class DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOn>;
template class DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOff>;

// The three callbacks whose sole argument is a logical time. The record keeps ownership and the
// ambassador gets a reference, so the same record could be replayed again.
template <DtFedAmbCallKind K>
void DtCallbackWithTime<K>::evokeCallback(rti1516::FederateAmbassador* ambassador) const {
  // Tested before the time is looked at: with a null ambassador a record lacking its time returns
  // quietly here and does not throw.
  if (!ambassador) return;
  // Each branch passes its own text to needTime, so the exception names the callback whose time
  // was absent.
  if constexpr (K == DtFedAmbCall_timeRegulationEnabled)
    ambassador->timeRegulationEnabled(needTime(myTime, "Error evoking callback timeRegulationEnabled: time is NULL!"));
  if constexpr (K == DtFedAmbCall_timeConstrainedEnabled)
    ambassador->timeConstrainedEnabled(
        needTime(myTime, "Error evoking callback timeConstrainedEnabled: time is NULL!"));
  if constexpr (K == DtFedAmbCall_timeAdvanceGrant)
    ambassador->timeAdvanceGrant(needTime(myTime, "Error evoking callback timeAdvanceGrant: time is NULL!"));
}
template class DtCallbackWithTime<DtFedAmbCall_timeRegulationEnabled>;
template class DtCallbackWithTime<DtFedAmbCall_timeConstrainedEnabled>;
template class DtCallbackWithTime<DtFedAmbCall_timeAdvanceGrant>;

// Covers the eleven kinds from attributesInScope (38) to
// confirmAttributeOwnershipAcquisitionCancellation (48). They share an object and an attribute
// set, and the branches decide whether the stored tag is passed on as well.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectAttributesOptTag<K>::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (!a) return;
  // Branches without myTag belong to signatures that have no tag. Whatever the field holds in such
  // a record stays unread.
  if constexpr (K == DtFedAmbCall_attributesInScope) a->attributesInScope(myObject, myAttributes);
  if constexpr (K == DtFedAmbCall_attributesOutOfScope) a->attributesOutOfScope(myObject, myAttributes);
  // One of four kinds that forward the tag, with ownership assumption, acquisition notification
  // and ownership release. A record of these kinds built without a tag would deliver the field's
  // default value.
  if constexpr (K == DtFedAmbCall_provideAttributeValueUpdate)
    a->provideAttributeValueUpdate(myObject, myAttributes, myTag);
  if constexpr (K == DtFedAmbCall_turnUpdatesOnForObjectInstance)
    a->turnUpdatesOnForObjectInstance(myObject, myAttributes);
  if constexpr (K == DtFedAmbCall_turnUpdatesOffForObjectInstance)
    a->turnUpdatesOffForObjectInstance(myObject, myAttributes);
  if constexpr (K == DtFedAmbCall_requestAttributeOwnershipAssumption)
    a->requestAttributeOwnershipAssumption(myObject, myAttributes, myTag);
  // The signature has no tag, although the neighbouring assumption request does; copying a branch
  // for a new kind means checking its argument list first.
  if constexpr (K == DtFedAmbCall_requestDivestitureConfirmation)
    a->requestDivestitureConfirmation(myObject, myAttributes);
  if constexpr (K == DtFedAmbCall_attributeOwnershipAcquisitionNotification)
    a->attributeOwnershipAcquisitionNotification(myObject, myAttributes, myTag);
  if constexpr (K == DtFedAmbCall_attributeOwnershipUnavailable)
    a->attributeOwnershipUnavailable(myObject, myAttributes);
  if constexpr (K == DtFedAmbCall_requestAttributeOwnershipRelease)
    a->requestAttributeOwnershipRelease(myObject, myAttributes, myTag);
  if constexpr (K == DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation)
    a->confirmAttributeOwnershipAcquisitionCancellation(myObject, myAttributes);
}
// Eleven instantiations match the eleven branches. Leaving one out shows up only when a file that
// creates that record is linked.
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributesInScope>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributesOutOfScope>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_provideAttributeValueUpdate>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_turnUpdatesOnForObjectInstance>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_turnUpdatesOffForObjectInstance>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestAttributeOwnershipAssumption>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestDivestitureConfirmation>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributeOwnershipAcquisitionNotification>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributeOwnershipUnavailable>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestAttributeOwnershipRelease>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation>;

// Answers about the ownership of a single attribute, hence one attribute handle where the template
// above holds a set.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectAttributesOptFederate<K>::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (!a) return;
  // Only here is an owning federate named, so myFederate is read in this branch alone.
  if constexpr (K == DtFedAmbCall_informAttributeOwnership)
    a->informAttributeOwnership(myObject, myAttribute, myFederate);
  // In this branch and the next the kind is itself the answer, and the federate handle left in the
  // record is ignored.
  if constexpr (K == DtFedAmbCall_attributeIsNotOwned) a->attributeIsNotOwned(myObject, myAttribute);
  if constexpr (K == DtFedAmbCall_attributeIsOwnedByRTI) a->attributeIsOwnedByRTI(myObject, myAttribute);
}
template class DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_informAttributeOwnership>;
template class DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_attributeIsNotOwned>;
template class DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_attributeIsOwnedByRTI>;

// The constructor fixes the kind, so a caller cannot pair this layout with a foreign kind; the
// other single-callback classes below do the same.
DtCbSynchronizationPointRegistrationFailed::DtCbSynchronizationPointRegistrationFailed(
    std::wstring const& label, rti1516::SynchronizationFailureReason reason)
    : DtFedAmbCallback(DtFedAmbCall_synchronizationPointRegistrationFailed), myLabel(label), myReason(reason) {}
DtCbSynchronizationPointRegistrationFailed::~DtCbSynchronizationPointRegistrationFailed() {}
void DtCbSynchronizationPointRegistrationFailed::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (a) a->synchronizationPointRegistrationFailed(myLabel, myReason);
}

// Label and tag are stored in the record, so replay does not depend on the variables the caller
// passed in.
DtCbAnnounceSynchronizationPoint::DtCbAnnounceSynchronizationPoint(std::wstring const& label,
                                                                   rti1516::VariableLengthData const& tag)
    : DtFedAmbCallback(DtFedAmbCall_announceSynchronizationPoint), myLabel(label), myTag(tag) {}
DtCbAnnounceSynchronizationPoint::~DtCbAnnounceSynchronizationPoint() {}
void DtCbAnnounceSynchronizationPoint::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (a) a->announceSynchronizationPoint(myLabel, myTag);
}

// The time arrives as an owning pointer and is moved on into the record; the caller's pointer is
// empty afterwards. A null time is accepted here and noticed only at replay.
DtCbInitiateFederateSaveWithTime::DtCbInitiateFederateSaveWithTime(std::wstring const& label, DtOwnedTime time)
    : DtFedAmbCallback(DtFedAmbCall_initiateFederateSaveWithTime), myLabel(label), myTime(std::move(time)) {}
DtCbInitiateFederateSaveWithTime::~DtCbInitiateFederateSaveWithTime() {}
void DtCbInitiateFederateSaveWithTime::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (!a) return;
  // Calls the same ambassador method name as the untimed save; the second argument selects the
  // timed overload. In the log the two remain distinct, since this kind prints as
  // "initiateFederateSaveWithTime".
  a->initiateFederateSave(myLabel, needTime(myTime, "Error evoking callback initiateFederateSave: time is NULL!"));
}

DtCbFederationNotSaved::DtCbFederationNotSaved(rti1516::SaveFailureReason reason)
    : DtFedAmbCallback(DtFedAmbCall_federationNotSaved), myReason(reason) {}
DtCbFederationNotSaved::~DtCbFederationNotSaved() {}
void DtCbFederationNotSaved::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (a) a->federationNotSaved(myReason);
}

// Keeps the whole list as it stood when the response arrived. Status changes between then and the
// replay do not show up in what the federate receives.
DtCbFederationSaveStatusResponse::DtCbFederationSaveStatusResponse(
    rti1516::FederateHandleSaveStatusPairVector const& list)
    : DtFedAmbCallback(DtFedAmbCall_federationSaveStatusResponse), myList(list) {}
DtCbFederationSaveStatusResponse::~DtCbFederationSaveStatusResponse() {}
void DtCbFederationSaveStatusResponse::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (a) a->federationSaveStatusResponse(myList);
}

DtCbInitiateFederateRestore::DtCbInitiateFederateRestore(std::wstring const& label, rti1516::FederateHandle federate)
    : DtFedAmbCallback(DtFedAmbCall_initiateFederateRestore), myFederate(federate), myLabel(label) {}
DtCbInitiateFederateRestore::~DtCbInitiateFederateRestore() {}
void DtCbInitiateFederateRestore::evokeCallback(rti1516::FederateAmbassador* a) const {
  // The ambassador takes the label first and the federate handle second, the reverse of the
  // initializer order in the constructor.
  if (a) a->initiateFederateRestore(myLabel, myFederate);
}

DtCbFederationNotRestored::DtCbFederationNotRestored(rti1516::RestoreFailureReason reason)
    : DtFedAmbCallback(DtFedAmbCall_federationNotRestored), myReason(reason) {}
DtCbFederationNotRestored::~DtCbFederationNotRestored() {}
void DtCbFederationNotRestored::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (a) a->federationNotRestored(myReason);
}

// Like the save response, a snapshot of one status per federate; only the element type and the
// ambassador method differ.
DtCbFederationRestoreStatusResponse::DtCbFederationRestoreStatusResponse(
    rti1516::FederateHandleRestoreStatusPairVector const& list)
    : DtFedAmbCallback(DtFedAmbCall_federationRestoreStatusResponse), myList(list) {}
DtCbFederationRestoreStatusResponse::~DtCbFederationRestoreStatusResponse() {}
void DtCbFederationRestoreStatusResponse::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (a) a->federationRestoreStatusResponse(myList);
}

// Holds what introduces a new object instance to the federate. It has to be replayed before
// records that refer to the same object, such as attribute values or a removal, or the federate
// meets a handle it does not know.
DtCbDiscoverObjectInstance::DtCbDiscoverObjectInstance(rti1516::ObjectInstanceHandle object,
                                                       rti1516::ObjectClassHandle objectClass,
                                                       std::wstring const& name)
    : DtFedAmbCallback(DtFedAmbCall_discoverObjectInstance), myObject(object), myClass(objectClass), myName(name) {}
DtCbDiscoverObjectInstance::~DtCbDiscoverObjectInstance() {}
void DtCbDiscoverObjectInstance::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (a) a->discoverObjectInstance(myObject, myClass, myName);
}

// The kind chooses the overload; only the timed ones need the time.
template <typename Traits>
void DtCbValuesRecord<Traits>::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (!a) return;
  // The distance from the first kind numbers the overloads 0 to 5, which lets one switch serve
  // both reflect and receive. With a first kind of 23, kind 26 gives 3: time and received order
  // with regions. The six kinds of a group must therefore stay consecutive and in this order.
  switch (callbackKind() - Traits::theFirstKind) {
    case 0:
      // The shortest form has no time, so a null myTime is normal here and must not be checked.
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport);
      break;
    case 1:
      // Regions come without a time in this form; the even cases leave them out, the odd ones
      // append them as the last argument.
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, myRegions);
      break;
    case 2:
      // From here on a time is mandatory. needTime runs before deliver is entered, so a missing
      // time means nothing reaches the federate.
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder);
      break;
    case 3:
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder, myRegions);
      break;
    case 4:
      // Adds the retraction handle after the received order, the position the overload expects.
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder, myRetraction);
      break;
    case 5:
      // The longest form; regions still come last, behind the retraction handle.
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder, myRetraction, myRegions);
      break;
    default:
      // Reached only when the kind lies outside the six of this record, for example a distance of
      // 6 or -1. The record is logged with name and number and then passed over without an
      // exception.
      QORRti::DtWarn(Traits::theDefaultText, callbackKindToString(callbackKind()), int(callbackKind()));
  }
}
// Both groups are built from the one body above, so a change to a case affects reflected
// attributes and received interactions alike.
template class DtCbValuesRecord<DtReflectRecordTraits>;
template class DtCbValuesRecord<DtReceiveRecordTraits>;

// The other three constructors delegate here, so the fields are filled in one place and the kind
// always agrees with the arguments that were given.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(DtFedAmbCallKind kind, rti1516::ObjectInstanceHandle object,
                                                   rti1516::VariableLengthData const& tag,
                                                   rti1516::OrderType sentOrder, DtOwnedTime time,
                                                   rti1516::OrderType receivedOrder,
                                                   rti1516::MessageRetractionHandle retraction)
    : DtFedAmbCallback(kind),
      myObject(object),
      myTag(tag),
      mySentOrder(sentOrder),
      myTime(std::move(time)),
      myReceivedOrder(receivedOrder),
      myRetraction(retraction) {}
// Null time, RECEIVE and the default retraction handle are fillers: the huo branch of
// evokeCallback reads none of them.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(rti1516::ObjectInstanceHandle object,
                                                   rti1516::VariableLengthData const& tag,
                                                   rti1516::OrderType sentOrder)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huo, object, tag, sentOrder, nullptr,
                               rti1516::RECEIVE, rti1516::MessageRetractionHandle()) {}
// The time has to be moved again on its way to the delegated constructor. The default retraction
// handle is not read for the huomo kind.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(rti1516::ObjectInstanceHandle object,
                                                   rti1516::VariableLengthData const& tag,
                                                   rti1516::OrderType sentOrder, DtOwnedTime time,
                                                   rti1516::OrderType receivedOrder)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huomo, object, tag, sentOrder, std::move(time),
                               receivedOrder, rti1516::MessageRetractionHandle()) {}
// The only constructor with a caller-supplied retraction handle, and thus the only one to choose
// the huomoc kind.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(rti1516::ObjectInstanceHandle object,
                                                   rti1516::VariableLengthData const& tag,
                                                   rti1516::OrderType sentOrder, DtOwnedTime time,
                                                   rti1516::OrderType receivedOrder,
                                                   rti1516::MessageRetractionHandle retraction)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huomoc, object, tag, sentOrder, std::move(time),
                               receivedOrder, retraction) {}
DtCbRemoveObjectInstance::~DtCbRemoveObjectInstance() {}
void DtCbRemoveObjectInstance::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (!a) return;
  // Shared by the two timed branches, so the exception does not tell which of them was replayed.
  char const* const noTime = "Error evoking callback removeObjectInstance: time is NULL!";
  // The number of arguments given at construction comes back here as the kind, and the kind picks
  // the overload with exactly those arguments.
  switch (callbackKind()) {
    case DtFedAmbCall_removeObjectInstance_huo:
      a->removeObjectInstance(myObject, myTag, mySentOrder);
      break;
    case DtFedAmbCall_removeObjectInstance_huomo:
      a->removeObjectInstance(myObject, myTag, mySentOrder, needTime(myTime, noTime), myReceivedOrder);
      break;
    case DtFedAmbCall_removeObjectInstance_huomoc:
      a->removeObjectInstance(myObject, myTag, mySentOrder, needTime(myTime, noTime), myReceivedOrder, myRetraction);
      break;
    default:
      // A kind other than the three removal kinds produces a warning and no delivery.
      QORRti::DtWarn("DtCbRemoveObjectInstance Default %s(%d)\n", callbackKindToString(callbackKind()),
                     int(callbackKind()));
  }
}

// Retraction handles also travel with the longest timed deliveries above; the same handle lets the
// federate match this request to the message it has already received.
DtCbRequestRetraction::DtCbRequestRetraction(rti1516::MessageRetractionHandle handle)
    : DtFedAmbCallback(DtFedAmbCall_requestRetraction), myHandle(handle) {}
DtCbRequestRetraction::~DtCbRequestRetraction() {}
void DtCbRequestRetraction::evokeCallback(rti1516::FederateAmbassador* a) const {
  if (a) a->requestRetraction(myHandle);
}

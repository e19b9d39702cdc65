// The callback records of both 1516 APIs (and of the HLA 1.3 engine, which holds the 1516-2010 values): each
// delivers itself to the federate ambassador through the overload its kind names.
#include "fedAmbCallbackRecords.h"

#include <QOR/qzutil/qzExceptions.h>
#if defined(QOR_LRC_1516)
#include <QOR/qzutil/qzPrint.h>
#endif

#include <optional>

namespace {

// Indexed directly by DtFedAmbCallKind, so the order of the names and the preprocessor conditions
// around them must follow the enumeration in both builds. One callback can have a different number
// in each: discoverObjectInstance is entry 22 in the 1516-2000 table and entry 26 in the other,
// where connectionLost, reportFederationExecutions and the two multiple-name reservation results
// come before it. The suffixes tell the overloads of one callback apart.
char const* const theKindNames[] = {
#if !defined(QOR_LRC_1516)
    "connectionLost",
    "reportFederationExecutions",
#endif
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
#if !defined(QOR_LRC_1516)
    "multipleObjectInstanceNameReservationSucceeded",
    "multipleObjectInstanceNameReservationFailed",
#endif
    "discoverObjectInstance",
#if !defined(QOR_LRC_1516)
    "discoverObjectInstance_h",
    "reflectAttributeValues_hvuots",
    "reflectAttributeValues_hvuotlos",
    "reflectAttributeValues_hvuotloms",
    "receiveInteraction_hvuos",
    "receiveInteraction_hvuolos",
    "receiveInteraction_hvuoloms",
#else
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
#endif
    "removeObjectInstance_huo",
    "removeObjectInstance_huomo",
    "removeObjectInstance_huomoc",
    "attributesInScope",
    "attributesOutOfScope",
    "provideAttributeValueUpdate",
    "turnUpdatesOnForObjectInstance",
#if !defined(QOR_LRC_1516)
    "turnUpdatesOnForObjectInstance_u",
#endif
    "turnUpdatesOffForObjectInstance",
#if !defined(QOR_LRC_1516)
    "confirmAttributeTransportationTypeChange",
    "reportAttributeTransportationType",
    "confirmInteractionTransportationTypeChange",
    "reportInteractionTransportationType",
#endif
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
// Only the count is checked: a name left out or added stops the build, but two names exchanged
// still compile and mislabel their callbacks in the warnings. The last kind is invalid and has a
// name too, hence the + 1: 57 names for kinds 0 to 56 in the 1516-2000 build.
static_assert(sizeof(theKindNames) / sizeof(theKindNames[0]) == DtFedAmbCall_invalid + 1, "one name per kind");
#if defined(QOR_LRC_1516)
// Pins the last two numbers as well. A kind put in or taken out ahead of them stops the build here
// even when the name table was changed to match, which the count above would let pass.
static_assert(DtFedAmbCall_requestRetraction == 55 && DtFedAmbCall_invalid == 56, "kinds 0 to 56");
#endif

// A record whose time was not copied cannot be replayed: the federate would get a dangling reference.
QORApi::LogicalTime const& needTime(DtOwnedTime const& time, char const* text) {
  // The test stands before the dereference and throws, so the ambassador is not called at all for
  // such a record; the exception leaves through evokeCallback to whoever replays the record. The
  // text names the callback, as this function does not know which one it serves.
  if (!time) DT_THROW(QORRti::DtException, text);
  // The reference is to the time the record holds, not to a copy made for the call. The record
  // must therefore outlive the callback, and an ambassador that wants the time afterwards has to
  // clone it.
  return *time;
}

}  // namespace

// Returns a string literal for any input, never null, so the result can go straight into a
// printf-style warning and is not to be freed.
char const* callbackKindToString(DtFedAmbCallKind kind) {
  auto const index = static_cast<std::int64_t>(kind);
  // The kind is widened to a signed 64-bit index first, so that a negative value is caught here
  // instead of reading before the table. The upper bound is inclusive because invalid has an
  // entry: in the 1516-2000 build 56 gives "invalid" and 57 gives "UnknownCallbackKind".
  if (index < 0 || index > DtFedAmbCall_invalid) return "UnknownCallbackKind";
  return theKindNames[index];
}

DtFedAmbCallback::~DtFedAmbCallback() {}

// One body serves the callbacks without arguments. K is a template argument, so the choice among
// them is made when the template is instantiated, and each instance keeps at most one of the
// calls. A kind that no branch names would compile to a body that delivers nothing, without any
// error.
template <DtFedAmbCallKind K>
void DtFedAmbCallbackVoid<K>::evokeCallback(QORApi::FederateAmbassador* ambassador) const {
  // Without an ambassador the record is dropped in silence. The other evokeCallback bodies keep
  // the same rule, and those that need a time test the ambassador first, so a missing time throws
  // only when there is someone to deliver to.
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_federationSaved) ambassador->federationSaved();
  if constexpr (K == DtFedAmbCall_federationRestoreBegun) ambassador->federationRestoreBegun();
  if constexpr (K == DtFedAmbCall_federationRestored) ambassador->federationRestored();
#if defined(QOR_LRC_1516)
  // The 1516-2000 build can also hold a record of the invalid kind. Replaying it makes no callback
  // and leaves only a warning, and that only when an ambassador is set, since the null test above
  // returns earlier.
  if constexpr (K == DtFedAmbCall_invalid)
    QORRti::DtWarn << "Invalid callback type: DtFedAmbCallbackVoid<DtFedAmbCall_invalid>::evokeCallback\n";
#endif
}
// The template bodies exist only in this source file, so other files can link just the kinds
// instantiated here. A new kind needs three things together: its branch in evokeCallback, its
// instantiation, and its name at the right place in theKindNames.
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationSaved>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationRestoreBegun>;
template class DtFedAmbCallbackVoid<DtFedAmbCall_federationRestored>;
#if defined(QOR_LRC_1516)
template class DtFedAmbCallbackVoid<DtFedAmbCall_invalid>;
#endif

// The string is a synchronization point label, a save or restore label or an object instance name,
// depending on K; the record itself does not tell them apart. Kinds that need more than the
// string, such as a failed registration with its reason, have record classes of their own further
// down.
template <DtFedAmbCallKind K>
void DtCallbackWithWString<K>::evokeCallback(QORApi::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_synchronizationPointRegistrationSucceeded)
    ambassador->synchronizationPointRegistrationSucceeded(myString);
#if !defined(QOR_LRC_1516)
  // The two APIs differ in this callback: here the federate set goes with the label, while the
  // 1516-2000 form below takes the label alone. The other kinds of this template do not read
  // myFederates.
  if constexpr (K == DtFedAmbCall_federationSynchronized) ambassador->federationSynchronized(myString, myFederates);
#else
  if constexpr (K == DtFedAmbCall_federationSynchronized) ambassador->federationSynchronized(myString);
#endif
  // This is the save without a time. The timed save reaches the ambassador under the same callback
  // name but is a separate kind, delivered by DtCbInitiateFederateSaveWithTime, so that a record
  // here never has to decide whether its time is missing on purpose.
  if constexpr (K == DtFedAmbCall_initiateFederateSave) ambassador->initiateFederateSave(myString);
  if constexpr (K == DtFedAmbCall_requestFederationRestoreSucceeded)
    ambassador->requestFederationRestoreSucceeded(myString);
  if constexpr (K == DtFedAmbCall_requestFederationRestoreFailed) ambassador->requestFederationRestoreFailed(myString);
  if constexpr (K == DtFedAmbCall_objectInstanceNameReservationSucceeded)
    ambassador->objectInstanceNameReservationSucceeded(myString);
  if constexpr (K == DtFedAmbCall_objectInstanceNameReservationFailed)
    ambassador->objectInstanceNameReservationFailed(myString);
}
template class DtCallbackWithWString<DtFedAmbCall_synchronizationPointRegistrationSucceeded>;
template class DtCallbackWithWString<DtFedAmbCall_federationSynchronized>;
template class DtCallbackWithWString<DtFedAmbCall_initiateFederateSave>;
template class DtCallbackWithWString<DtFedAmbCall_requestFederationRestoreSucceeded>;
template class DtCallbackWithWString<DtFedAmbCall_requestFederationRestoreFailed>;
template class DtCallbackWithWString<DtFedAmbCall_objectInstanceNameReservationSucceeded>;
template class DtCallbackWithWString<DtFedAmbCall_objectInstanceNameReservationFailed>;

#if !defined(QOR_LRC_1516)
// Both results of a multiple-name reservation carry the same list of names, so K alone decides
// whether the federate hears of success or failure. The callbacks do not exist in the 1516-2000
// API, which is why the whole template is left out of that build.
template <DtFedAmbCallKind K>
void DtCallbackWithWStringArray<K>::evokeCallback(QORApi::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_multipleObjectInstanceNameReservationSucceeded)
    ambassador->multipleObjectInstanceNameReservationSucceeded(myNames);
  if constexpr (K == DtFedAmbCall_multipleObjectInstanceNameReservationFailed)
    ambassador->multipleObjectInstanceNameReservationFailed(myNames);
}
template class DtCallbackWithWStringArray<DtFedAmbCall_multipleObjectInstanceNameReservationSucceeded>;
template class DtCallbackWithWStringArray<DtFedAmbCall_multipleObjectInstanceNameReservationFailed>;
#endif

// Start and stop differ only in K and share the class handle. It is passed on as stored: nothing
// here looks at whether the class is still published when the record is replayed.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectClass<K>::evokeCallback(QORApi::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_startRegistrationForObjectClass)
    ambassador->startRegistrationForObjectClass(myHandle);
  if constexpr (K == DtFedAmbCall_stopRegistrationForObjectClass) ambassador->stopRegistrationForObjectClass(myHandle);
}
template class DtCallbackWithObjectClass<DtFedAmbCall_startRegistrationForObjectClass>;
template class DtCallbackWithObjectClass<DtFedAmbCall_stopRegistrationForObjectClass>;

// Kept apart from the object class template because the 1516 APIs give interaction classes a
// handle type of their own, which does not convert to an object class handle.
template <DtFedAmbCallKind K>
void DtCallbackWithInteractionClass<K>::evokeCallback(QORApi::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_turnInteractionsOn) ambassador->turnInteractionsOn(myHandle);
  if constexpr (K == DtFedAmbCall_turnInteractionsOff) ambassador->turnInteractionsOff(myHandle);
}
template class DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOn>;
template class DtCallbackWithInteractionClass<DtFedAmbCall_turnInteractionsOff>;

// Unlike the templates above, this one can throw: each of its callbacks takes the time by
// reference, so needTime has to prove that there is one. A time of zero passes like any other;
// only an absent time object is refused.
template <DtFedAmbCallKind K>
void DtCallbackWithTime<K>::evokeCallback(QORApi::FederateAmbassador* ambassador) const {
  if (!ambassador) return;
  if constexpr (K == DtFedAmbCall_timeRegulationEnabled)
    ambassador->timeRegulationEnabled(needTime(myTime, "Error evoking callback timeRegulationEnabled: time is NULL!"));
  if constexpr (K == DtFedAmbCall_timeConstrainedEnabled)
    ambassador->timeConstrainedEnabled(
        needTime(myTime, "Error evoking callback timeConstrainedEnabled: time is NULL!"));
  // Of the three, this is the one that recurs through a federate's run. If its time is missing the
  // exception replaces the grant, so the federate is not told that its advance has ended.
  if constexpr (K == DtFedAmbCall_timeAdvanceGrant)
    ambassador->timeAdvanceGrant(needTime(myTime, "Error evoking callback timeAdvanceGrant: time is NULL!"));
}
template class DtCallbackWithTime<DtFedAmbCall_timeRegulationEnabled>;
template class DtCallbackWithTime<DtFedAmbCall_timeConstrainedEnabled>;
template class DtCallbackWithTime<DtFedAmbCall_timeAdvanceGrant>;

// Holds the union of what its callbacks need, and each branch reads only its own part. The tag
// goes out with four kinds: provideAttributeValueUpdate and the ownership assumption, acquisition
// notification and release. For the others a tag stored in the record is not delivered, so a new
// branch must be checked against the fields its constructor really sets.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectAttributesOptTag<K>::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (!a) return;
  if constexpr (K == DtFedAmbCall_attributesInScope) a->attributesInScope(myObject, myAttributes);
  if constexpr (K == DtFedAmbCall_attributesOutOfScope) a->attributesOutOfScope(myObject, myAttributes);
  if constexpr (K == DtFedAmbCall_provideAttributeValueUpdate)
    a->provideAttributeValueUpdate(myObject, myAttributes, myTag);
  if constexpr (K == DtFedAmbCall_turnUpdatesOnForObjectInstance)
    a->turnUpdatesOnForObjectInstance(myObject, myAttributes);
#if !defined(QOR_LRC_1516)
  // Same callback name as the branch above, with the update rate designator as third argument. The
  // separate _u kind records which overload was captured, so an ambassador that overrides only one
  // of them is called exactly as it would have been directly.
  if constexpr (K == DtFedAmbCall_turnUpdatesOnForObjectInstance_u)
    a->turnUpdatesOnForObjectInstance(myObject, myAttributes, myDesignator);
#endif
  if constexpr (K == DtFedAmbCall_turnUpdatesOffForObjectInstance)
    a->turnUpdatesOffForObjectInstance(myObject, myAttributes);
#if !defined(QOR_LRC_1516)
  // These calls stay under the preprocessor condition although if constexpr already discards the
  // unused branches: the ambassador's type does not depend on K, so its member names are looked up
  // even in a discarded branch, and the 1516-2000 ambassador has no such members.
  if constexpr (K == DtFedAmbCall_confirmAttributeTransportationTypeChange)
    a->confirmAttributeTransportationTypeChange(myObject, myAttributes, myTransport);
  // The report concerns a single attribute and reads myAttribute, whereas the confirmation just
  // above passes the set in myAttributes. Exchanging the two fields would send the federate
  // whatever the unused one happens to hold.
  if constexpr (K == DtFedAmbCall_reportAttributeTransportationType)
    a->reportAttributeTransportationType(myObject, myAttribute, myTransport);
  // The two interaction kinds use neither the object nor the attributes of the record, only the
  // interaction class and the transportation; the report adds the federate it is about.
  if constexpr (K == DtFedAmbCall_confirmInteractionTransportationTypeChange)
    a->confirmInteractionTransportationTypeChange(myInteraction, myTransport);
  if constexpr (K == DtFedAmbCall_reportInteractionTransportationType)
    a->reportInteractionTransportationType(myFederate, myInteraction, myTransport);
#endif
  if constexpr (K == DtFedAmbCall_requestAttributeOwnershipAssumption)
    a->requestAttributeOwnershipAssumption(myObject, myAttributes, myTag);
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
// Must match the branches of evokeCallback under the same conditions: a branch without its
// instantiation fails at link time where the record is used, while an instantiation without a
// branch links and delivers nothing.
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributesInScope>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributesOutOfScope>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_provideAttributeValueUpdate>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_turnUpdatesOnForObjectInstance>;
#if !defined(QOR_LRC_1516)
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_turnUpdatesOnForObjectInstance_u>;
#endif
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_turnUpdatesOffForObjectInstance>;
#if !defined(QOR_LRC_1516)
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_confirmAttributeTransportationTypeChange>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_reportAttributeTransportationType>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_confirmInteractionTransportationTypeChange>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_reportInteractionTransportationType>;
#endif
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestAttributeOwnershipAssumption>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestDivestitureConfirmation>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributeOwnershipAcquisitionNotification>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_attributeOwnershipUnavailable>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_requestAttributeOwnershipRelease>;
template class DtCallbackWithObjectAttributesOptTag<DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation>;

// Answers to an ownership query for one attribute. The owner is passed only when a federate owns
// it; for the other two kinds the kind itself is the whole answer and myFederate is not read.
template <DtFedAmbCallKind K>
void DtCallbackWithObjectAttributesOptFederate<K>::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (!a) return;
  if constexpr (K == DtFedAmbCall_informAttributeOwnership)
    a->informAttributeOwnership(myObject, myAttribute, myFederate);
  if constexpr (K == DtFedAmbCall_attributeIsNotOwned) a->attributeIsNotOwned(myObject, myAttribute);
  if constexpr (K == DtFedAmbCall_attributeIsOwnedByRTI) a->attributeIsOwnedByRTI(myObject, myAttribute);
}
template class DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_informAttributeOwnership>;
template class DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_attributeIsNotOwned>;
template class DtCallbackWithObjectAttributesOptFederate<DtFedAmbCall_attributeIsOwnedByRTI>;

#if !defined(QOR_LRC_1516)
// The constructor fixes the kind, so a caller cannot pair this list with another callback. The
// single-purpose records below do the same, and their evokeCallback therefore needs no switch.
DtCbReportFederationExecutions::DtCbReportFederationExecutions(
    QORApi::FederationExecutionInformationVector const& list)
    : DtFedAmbCallback(DtFedAmbCall_reportFederationExecutions), myList(list) {}
DtCbReportFederationExecutions::~DtCbReportFederationExecutions() {}
void DtCbReportFederationExecutions::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (a) a->reportFederationExecutions(myList);
}
#endif

// The reason is kept in the value type of the record's header and handed on unchanged; the
// successful registration has no reason and travels as a plain string record instead.
DtCbSynchronizationPointRegistrationFailed::DtCbSynchronizationPointRegistrationFailed(
    std::wstring const& label, DtSynchronizationFailure reason)
    : DtFedAmbCallback(DtFedAmbCall_synchronizationPointRegistrationFailed), myLabel(label), myReason(reason) {}
DtCbSynchronizationPointRegistrationFailed::~DtCbSynchronizationPointRegistrationFailed() {}
void DtCbSynchronizationPointRegistrationFailed::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (a) a->synchronizationPointRegistrationFailed(myLabel, myReason);
}

// The tag is the one given with the announcement and goes to the federate as it is, empty or not;
// nothing here interprets its bytes.
DtCbAnnounceSynchronizationPoint::DtCbAnnounceSynchronizationPoint(std::wstring const& label,
                                                                   QORApi::VariableLengthData const& tag)
    : DtFedAmbCallback(DtFedAmbCall_announceSynchronizationPoint), myLabel(label), myTag(tag) {}
DtCbAnnounceSynchronizationPoint::~DtCbAnnounceSynchronizationPoint() {}
void DtCbAnnounceSynchronizationPoint::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (a) a->announceSynchronizationPoint(myLabel, myTag);
}

// Takes the time by value and moves it in, so the record becomes its owner and the caller's
// moved-from argument is empty afterwards. A null time is accepted at this point and shows only on
// replay, when needTime throws; the place that built the record is then no longer on the stack.
DtCbInitiateFederateSaveWithTime::DtCbInitiateFederateSaveWithTime(std::wstring const& label, DtOwnedTime time)
    : DtFedAmbCallback(DtFedAmbCall_initiateFederateSaveWithTime), myLabel(label), myTime(std::move(time)) {}
DtCbInitiateFederateSaveWithTime::~DtCbInitiateFederateSaveWithTime() {}
void DtCbInitiateFederateSaveWithTime::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (!a) return;
  // The second argument selects the timed overload of initiateFederateSave. Its error text names
  // the API callback, not the kind's own name initiateFederateSaveWithTime, which is what
  // callbackKindToString prints for the same record.
  a->initiateFederateSave(myLabel, needTime(myTime, "Error evoking callback initiateFederateSave: time is NULL!"));
}

DtCbFederationNotSaved::DtCbFederationNotSaved(QORApi::SaveFailureReason reason)
    : DtFedAmbCallback(DtFedAmbCall_federationNotSaved), myReason(reason) {}
DtCbFederationNotSaved::~DtCbFederationNotSaved() {}
void DtCbFederationNotSaved::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (a) a->federationNotSaved(myReason);
}

DtCbFederationSaveStatusResponse::DtCbFederationSaveStatusResponse(
    QORApi::FederateHandleSaveStatusPairVector const& list)
    : DtFedAmbCallback(DtFedAmbCall_federationSaveStatusResponse), myList(list) {}
DtCbFederationSaveStatusResponse::~DtCbFederationSaveStatusResponse() {}
void DtCbFederationSaveStatusResponse::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (a) a->federationSaveStatusResponse(myList);
}

DtCbInitiateFederateRestore::DtCbInitiateFederateRestore(std::wstring const& label, QORApi::FederateHandle federate)
    : DtFedAmbCallback(DtFedAmbCall_initiateFederateRestore), myFederate(federate), myLabel(label) {}
DtCbInitiateFederateRestore::~DtCbInitiateFederateRestore() {}
void DtCbInitiateFederateRestore::evokeCallback(QORApi::FederateAmbassador* a) const {
#if !defined(QOR_LRC_1516)
  if (a) a->initiateFederateRestore(myLabel, std::wstring(), myFederate);
#else
  // The 1516-2000 callback takes just the label and the federate handle, so the two builds need
  // separate calls for one record layout.
  if (a) a->initiateFederateRestore(myLabel, myFederate);
#endif
}

DtCbFederationNotRestored::DtCbFederationNotRestored(QORApi::RestoreFailureReason reason)
    : DtFedAmbCallback(DtFedAmbCall_federationNotRestored), myReason(reason) {}
DtCbFederationNotRestored::~DtCbFederationNotRestored() {}
void DtCbFederationNotRestored::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (a) a->federationNotRestored(myReason);
}

// DtRestoreStatusList hides the difference between the two APIs' status lists, so that this record
// needs no condition of its own; the list type must stay the one that the build's ambassador
// accepts.
DtCbFederationRestoreStatusResponse::DtCbFederationRestoreStatusResponse(DtRestoreStatusList const& list)
    : DtFedAmbCallback(DtFedAmbCall_federationRestoreStatusResponse), myList(list) {}
DtCbFederationRestoreStatusResponse::~DtCbFederationRestoreStatusResponse() {}
void DtCbFederationRestoreStatusResponse::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (a) a->federationRestoreStatusResponse(myList);
}

// This form has no producing federate and says so by its kind. The constructor below, with a
// producer, sets the _h kind; the number of arguments at the point of capture thus decides which
// overload the federate gets.
DtCbDiscoverObjectInstance::DtCbDiscoverObjectInstance(QORApi::ObjectInstanceHandle object,
                                                       QORApi::ObjectClassHandle objectClass,
                                                       std::wstring const& name)
    : DtFedAmbCallback(DtFedAmbCall_discoverObjectInstance), myObject(object), myClass(objectClass), myName(name) {}
#if !defined(QOR_LRC_1516)
DtCbDiscoverObjectInstance::DtCbDiscoverObjectInstance(QORApi::ObjectInstanceHandle object,
                                                       QORApi::ObjectClassHandle objectClass,
                                                       std::wstring const& name, QORApi::FederateHandle producer)
    : DtFedAmbCallback(DtFedAmbCall_discoverObjectInstance_h),
      myObject(object),
      myClass(objectClass),
      myName(name),
      myProducer(producer) {}
#endif
DtCbDiscoverObjectInstance::~DtCbDiscoverObjectInstance() {}
void DtCbDiscoverObjectInstance::evokeCallback(QORApi::FederateAmbassador* a) const {
#if !defined(QOR_LRC_1516)
  if (!a) return;
  // The kind is asked, not the producer handle, because an invalid handle could also have been
  // given to the four-argument constructor. A record captured with a producer is replayed with
  // one, whatever its value.
  if (callbackKind() == DtFedAmbCall_discoverObjectInstance_h)
    a->discoverObjectInstance(myObject, myClass, myName, myProducer);
  else
    a->discoverObjectInstance(myObject, myClass, myName);
#else
  if (a) a->discoverObjectInstance(myObject, myClass, myName);
#endif
}

#if defined(QOR_LRC_1516)
// The kind chooses the overload; only the timed ones need the time.
template <typename Traits>
void DtCbValuesRecord<Traits>::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (!a) return;
  // The subtraction turns the kind into one of six forms and lets one switch serve reflect and
  // receive. The forms follow the order of the names in theKindNames, so with hvuot as the first
  // kind, hvuotmoc gives 4: time, received order and retraction handle, without regions. An odd
  // offset adds the regions to the form before it. Reordering those kinds would silently choose
  // another overload.
  switch (callbackKind() - Traits::theFirstKind) {
    case 0:
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport);
      break;
    case 1:
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, myRegions);
      break;
    case 2:
      // From offset 2 on the time is needed, and needTime runs while the arguments are evaluated:
      // if it throws, deliver has not been entered and the federate has seen nothing of the
      // message.
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder);
      break;
    case 3:
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder, myRegions);
      break;
    case 4:
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder, myRetraction);
      break;
    case 5:
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder, myRetraction, myRegions);
      break;
    default:
      // Reached when the record was built with a kind outside the six of its traits. The message
      // is then not delivered, and the warning gives the name and number of the kind that was
      // found.
      QORRti::DtWarn(Traits::theDefaultText, callbackKindToString(callbackKind()), int(callbackKind()));
  }
}
// The traits supply what differs between the two callbacks: the first kind, the deliver function
// and the texts. A change to the switch above therefore acts on reflections and interactions
// alike.
template class DtCbValuesRecord<DtReflectRecordTraits>;
template class DtCbValuesRecord<DtReceiveRecordTraits>;

// The target of the three constructors below. It takes the kind as given and does not check it
// against the time or the handle, so callers should go through those constructors, which set a
// kind that matches their arguments.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(DtFedAmbCallKind kind, QORApi::ObjectInstanceHandle object,
                                                   QORApi::VariableLengthData const& tag,
                                                   QORApi::OrderType sentOrder, DtOwnedTime time,
                                                   QORApi::OrderType receivedOrder,
                                                   QORApi::MessageRetractionHandle retraction)
    : DtFedAmbCallback(kind),
      myObject(object),
      myTag(tag),
      mySentOrder(sentOrder),
      myTime(std::move(time)),
      myReceivedOrder(receivedOrder),
      myRetraction(retraction) {}
// A removal without a time. The null time, RECEIVE and the default retraction handle only fill the
// fields: the _huo branch of evokeCallback does not read them, so the null cannot reach needTime.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object,
                                                   QORApi::VariableLengthData const& tag,
                                                   QORApi::OrderType sentOrder)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huo, object, tag, sentOrder, nullptr,
                               QORApi::RECEIVE, QORApi::MessageRetractionHandle()) {}
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object,
                                                   QORApi::VariableLengthData const& tag,
                                                   QORApi::OrderType sentOrder, DtOwnedTime time,
                                                   QORApi::OrderType receivedOrder)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huomo, object, tag, sentOrder, std::move(time),
                               receivedOrder, QORApi::MessageRetractionHandle()) {}
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object,
                                                   QORApi::VariableLengthData const& tag,
                                                   QORApi::OrderType sentOrder, DtOwnedTime time,
                                                   QORApi::OrderType receivedOrder,
                                                   QORApi::MessageRetractionHandle retraction)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huomoc, object, tag, sentOrder, std::move(time),
                               receivedOrder, retraction) {}
DtCbRemoveObjectInstance::~DtCbRemoveObjectInstance() {}
void DtCbRemoveObjectInstance::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (!a) return;
  char const* const noTime = "Error evoking callback removeObjectInstance: time is NULL!";
  // A removal has no regions, so three forms suffice, and each case passes exactly what its
  // constructor was given. In this build the untimed form has a case of its own and an unexpected
  // kind is reported, not delivered.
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
      QORRti::DtWarn("DtCbRemoveObjectInstance Default %s(%d)\n", callbackKindToString(callbackKind()),
                     int(callbackKind()));
  }
}
#else
// The kind fixes the overload; forms without a time or a retraction handle keep none.
template <typename Traits>
void DtCbValuesRecord<Traits>::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (!a) return;
  // Built before the switch and destroyed when the function ends, so it spans the delivery
  // whichever case is taken, also when needTime or the ambassador throws. The optional keeps it
  // from being constructed at all for a record that is not marked as wired; moving it into a
  // narrower scope would end it before deliver runs.
  std::optional<DtWireOrder<Values>> marked;
  if (myWired) marked.emplace(myValues, myWire);
  // Three forms here, as the regions have no overload of their own: offset 1 adds time and
  // received order, offset 2 the retraction handle as well. With receiveInteraction_hvuos as the
  // first kind, hvuoloms gives 2.
  switch (callbackKind() - Traits::theFirstKind) {
    case 1:
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder, myInfo);
      break;
    case 2:
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, needTime(myTime, Traits::theNoTimeText),
                      myReceivedOrder, myRetraction, myInfo);
      break;
    default:
      // Offset 0 lands here, and so would any offset other than 1 or 2: such a record is delivered
      // without its time and without a warning, unlike in the 1516-2000 build. A new timed kind
      // must get its own case.
      Traits::deliver(a, myHandle, myValues, myTag, mySentOrder, myTransport, myInfo);
  }
}
template class DtCbValuesRecord<DtReflectRecordTraits>;
template class DtCbValuesRecord<DtReceiveRecordTraits>;

// As in the 1516-2000 build, this constructor trusts the kind it is given and the three below
// choose it. The supplemental information is common to all three forms, so it comes last and goes
// out with each overload.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(DtFedAmbCallKind kind, QORApi::ObjectInstanceHandle object,
                                                   QORApi::VariableLengthData const& tag,
                                                   QORApi::OrderType sentOrder, DtOwnedTime time,
                                                   QORApi::OrderType receivedOrder,
                                                   QORApi::MessageRetractionHandle retraction,
                                                   QORApi::SupplementalRemoveInfo const& info)
    : DtFedAmbCallback(kind),
      myObject(object),
      myTag(tag),
      mySentOrder(sentOrder),
      myTime(std::move(time)),
      myReceivedOrder(receivedOrder),
      myRetraction(retraction),
      myInfo(info) {}
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object,
                                                   QORApi::VariableLengthData const& tag,
                                                   QORApi::OrderType sentOrder,
                                                   QORApi::SupplementalRemoveInfo const& info)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huo, object, tag, sentOrder, nullptr,
                               QORApi::RECEIVE, QORApi::MessageRetractionHandle(), info) {}
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object,
                                                   QORApi::VariableLengthData const& tag,
                                                   QORApi::OrderType sentOrder, DtOwnedTime time,
                                                   QORApi::OrderType receivedOrder,
                                                   QORApi::SupplementalRemoveInfo const& info)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huomo, object, tag, sentOrder, std::move(time),
                               receivedOrder, QORApi::MessageRetractionHandle(), info) {}
// The full form: only here does a caller's retraction handle enter the record. The timed form
// above it puts in a default handle, which its branch of evokeCallback leaves out of the call.
DtCbRemoveObjectInstance::DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object,
                                                   QORApi::VariableLengthData const& tag,
                                                   QORApi::OrderType sentOrder, DtOwnedTime time,
                                                   QORApi::OrderType receivedOrder,
                                                   QORApi::MessageRetractionHandle retraction,
                                                   QORApi::SupplementalRemoveInfo const& info)
    : DtCbRemoveObjectInstance(DtFedAmbCall_removeObjectInstance_huomoc, object, tag, sentOrder, std::move(time),
                               receivedOrder, retraction, info) {}
DtCbRemoveObjectInstance::~DtCbRemoveObjectInstance() {}
void DtCbRemoveObjectInstance::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (!a) return;
  char const* const noTime = "Error evoking callback removeObjectInstance: time is NULL!";
  // Only the timed kinds have cases, because only they call needTime; the untimed removal is the
  // default. The received order is likewise passed with the timed forms alone, so the RECEIVE
  // stored by the untimed constructor is not seen by the federate.
  switch (callbackKind()) {
    case DtFedAmbCall_removeObjectInstance_huomo:
      a->removeObjectInstance(myObject, myTag, mySentOrder, needTime(myTime, noTime), myReceivedOrder, myInfo);
      break;
    case DtFedAmbCall_removeObjectInstance_huomoc:
      a->removeObjectInstance(myObject, myTag, mySentOrder, needTime(myTime, noTime), myReceivedOrder, myRetraction,
                              myInfo);
      break;
    default:
      a->removeObjectInstance(myObject, myTag, mySentOrder, myInfo);
  }
}
#endif

// The handle names the message to be retracted and is passed on as stored. Whether the federate
// has already received that message is not examined here.
DtCbRequestRetraction::DtCbRequestRetraction(QORApi::MessageRetractionHandle handle)
    : DtFedAmbCallback(DtFedAmbCall_requestRetraction), myHandle(handle) {}
DtCbRequestRetraction::~DtCbRequestRetraction() {}
void DtCbRequestRetraction::evokeCallback(QORApi::FederateAmbassador* a) const {
  if (a) a->requestRetraction(myHandle);
}

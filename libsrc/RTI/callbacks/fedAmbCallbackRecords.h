/*
 * Defines the records that hold one federate callback until it is replayed. A record is built from
 * the callback's arguments, stores its kind in the base class, and evokeCallback() later gives the
 * stored copies to an ambassador. Templates over the kind serve callbacks with like arguments,
 * separate classes serve others, and DtCbValuesRecord takes its types from a traits struct to
 * serve both reflect and receive. QOR_LRC_1516 selects the API at compile time, and with it the
 * kinds, the fields and the constructors. DtCbValuesRecord computes its kind by adding an offset
 * to a first kind, so the order of the enumeration matters.
 */
#pragma once

// The callback records of both 1516 APIs (and of the HLA 1.3 engine, which holds the 1516-2010 values): the
// callback kinds, and one self-contained copy of each callback for a later replay.
#include "lrcGeneration.h"

#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#if !defined(QOR_LRC_1516)
#include <set>
#endif
#include <string>

#include "wireOrder.h"

// One value per callback signature of the API's FederateAmbassador, in its declaration order; overloads get one
// kind each. The names after the prefix are the kinds' texts.
enum DtFedAmbCallKind : std::int32_t {
#if !defined(QOR_LRC_1516)
  // The numbers depend on the API: federationSaved is 8 in this list and 6 in the 1516-2000 one. A
  // bare kind number therefore has a meaning only within a build for the same API.
  DtFedAmbCall_connectionLost = 0,
  DtFedAmbCall_reportFederationExecutions,
  DtFedAmbCall_synchronizationPointRegistrationSucceeded,
#else
  // Without the two connection-level callbacks the list begins here, so it starts from 0 as well
  // and has no gap.
  DtFedAmbCall_synchronizationPointRegistrationSucceeded = 0,
#endif
  // From here to the failed single name reservation the two lists run in step, two apart: this
  // kind is 3 in 1516-2010 and 1 in 1516-2000.
  DtFedAmbCall_synchronizationPointRegistrationFailed,
  DtFedAmbCall_announceSynchronizationPoint,
  DtFedAmbCall_federationSynchronized,
  DtFedAmbCall_initiateFederateSave,
  // The timed save is an overload in the API and so needs a name of its own here; it follows the
  // untimed one directly.
  DtFedAmbCall_initiateFederateSaveWithTime,
  DtFedAmbCall_federationSaved,
  DtFedAmbCall_federationNotSaved,
  DtFedAmbCall_federationSaveStatusResponse,
  DtFedAmbCall_requestFederationRestoreSucceeded,
  DtFedAmbCall_requestFederationRestoreFailed,
  DtFedAmbCall_federationRestoreBegun,
  DtFedAmbCall_initiateFederateRestore,
  DtFedAmbCall_federationRestored,
  DtFedAmbCall_federationNotRestored,
  DtFedAmbCall_federationRestoreStatusResponse,
  DtFedAmbCall_startRegistrationForObjectClass,
  DtFedAmbCall_stopRegistrationForObjectClass,
  DtFedAmbCall_turnInteractionsOn,
  DtFedAmbCall_turnInteractionsOff,
  DtFedAmbCall_objectInstanceNameReservationSucceeded,
  DtFedAmbCall_objectInstanceNameReservationFailed,
#if !defined(QOR_LRC_1516)
  DtFedAmbCall_multipleObjectInstanceNameReservationSucceeded,
  DtFedAmbCall_multipleObjectInstanceNameReservationFailed,
#endif
  // The two kinds for multiple names widen the distance between the lists to four: 26 in
  // 1516-2010, 22 in 1516-2000.
  DtFedAmbCall_discoverObjectInstance,
#if !defined(QOR_LRC_1516)
  DtFedAmbCall_discoverObjectInstance_h,
  // Kind 28, the base for the three reflect forms. The record's constructors add 0, 1 or 2 to it,
  // so these three have to stay together and in this order: untimed, timed, timed with a
  // retraction handle.
  DtFedAmbCall_reflectAttributeValues_hvuots,
  DtFedAmbCall_reflectAttributeValues_hvuotlos,
  DtFedAmbCall_reflectAttributeValues_hvuotloms,
  // Kind 31, the base for the three receive forms, which follow the same order as the reflect ones
  // because one template serves both.
  DtFedAmbCall_receiveInteraction_hvuos,
  DtFedAmbCall_receiveInteraction_hvuolos,
  DtFedAmbCall_receiveInteraction_hvuoloms,
#else
  // Kind 23, the base for the six reflect forms, to which the constructors add 0 to 5. Even
  // offsets have no region set and odd ones have it; offsets from 2 up are timed, and 4 and 5 also
  // carry a retraction handle.
  DtFedAmbCall_reflectAttributeValues_hvuot,
  DtFedAmbCall_reflectAttributeValues_hvuotr,
  DtFedAmbCall_reflectAttributeValues_hvuotmo,
  DtFedAmbCall_reflectAttributeValues_hvuotmor,
  DtFedAmbCall_reflectAttributeValues_hvuotmoc,
  DtFedAmbCall_reflectAttributeValues_hvuotmocr,
  // Kind 29, the base for the six receive forms, in the same order as the reflect ones. A kind put
  // in between would shift the offsets and replay the wrong overload.
  DtFedAmbCall_receiveInteraction_hvuot,
  DtFedAmbCall_receiveInteraction_hvuotr,
  DtFedAmbCall_receiveInteraction_hvuotmo,
  DtFedAmbCall_receiveInteraction_hvuotmor,
  DtFedAmbCall_receiveInteraction_hvuotmoc,
  DtFedAmbCall_receiveInteraction_hvuotmocr,
#endif
  // The removal kinds are 34 to 36 in 1516-2010 and 35 to 37 in 1516-2000, where the longer
  // reflect and receive families come before them.
  DtFedAmbCall_removeObjectInstance_huo,
  DtFedAmbCall_removeObjectInstance_huomo,
  DtFedAmbCall_removeObjectInstance_huomoc,
  DtFedAmbCall_attributesInScope,
  DtFedAmbCall_attributesOutOfScope,
  DtFedAmbCall_provideAttributeValueUpdate,
  DtFedAmbCall_turnUpdatesOnForObjectInstance,
#if !defined(QOR_LRC_1516)
  DtFedAmbCall_turnUpdatesOnForObjectInstance_u,
#endif
  DtFedAmbCall_turnUpdatesOffForObjectInstance,
#if !defined(QOR_LRC_1516)
  // The four transportation kinds, 43 to 46, stand among the attribute callbacks and use the same
  // record template.
  DtFedAmbCall_confirmAttributeTransportationTypeChange,
  DtFedAmbCall_reportAttributeTransportationType,
  DtFedAmbCall_confirmInteractionTransportationTypeChange,
  DtFedAmbCall_reportInteractionTransportationType,
#endif
  DtFedAmbCall_requestAttributeOwnershipAssumption,
  DtFedAmbCall_requestDivestitureConfirmation,
  DtFedAmbCall_attributeOwnershipAcquisitionNotification,
  DtFedAmbCall_attributeOwnershipUnavailable,
  DtFedAmbCall_requestAttributeOwnershipRelease,
  DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation,
  DtFedAmbCall_informAttributeOwnership,
  DtFedAmbCall_attributeIsNotOwned,
  DtFedAmbCall_attributeIsOwnedByRTI,
  DtFedAmbCall_timeRegulationEnabled,
  DtFedAmbCall_timeConstrainedEnabled,
  DtFedAmbCall_timeAdvanceGrant,
  DtFedAmbCall_requestRetraction,
  // One past the last real kind, 60 in 1516-2010 and 56 in 1516-2000, and so also the number of
  // kinds. New kinds must go before it.
  DtFedAmbCall_invalid
};

// The kind's name without the prefix; "UnknownCallbackKind" outside the enumeration.
char const* callbackKindToString(DtFedAmbCallKind kind);

// A self-contained copy of one callback, replayed later on the federate's thread. Records own deep copies
// of every argument; times are handed over already copied.
class DtFedAmbCallback {
 public:
  // The kind is fixed at construction and has no setter, so it can't drift from the arguments the
  // derived record holds.
  explicit DtFedAmbCallback(DtFedAmbCallKind kind) : myKind(kind) {}
  // Not copyable: a record may own a time through a unique pointer, and one captured callback is
  // meant to be one object with one owner.
  DtFedAmbCallback(DtFedAmbCallback const&) = delete;
  DtFedAmbCallback& operator=(DtFedAmbCallback const&) = delete;
  // Virtual because records are owned through this base type; deleting one must also free the
  // strings, sets and times of the derived record.
  virtual ~DtFedAmbCallback();
  // Nothing happens for a null ambassador; the federate's exceptions pass through.
  virtual void evokeCallback(QORApi::FederateAmbassador* ambassador) const = 0;
  // Lets a holder tell which callback it has, and so which record type to cast to, without evoking
  // it.
  virtual DtFedAmbCallKind callbackKind() const { return myKind; }

 private:
  DtFedAmbCallKind myKind;
};

using DtOwnedTime = std::unique_ptr<QORApi::LogicalTime>;

// For callbacks without arguments. The kind is a template argument, so each such callback is a
// type of its own although the objects hold nothing more than the base class does.
template <DtFedAmbCallKind K>
class DtFedAmbCallbackVoid : public DtFedAmbCallback {
 public:
  DtFedAmbCallbackVoid() : DtFedAmbCallback(K) {}
  ~DtFedAmbCallbackVoid() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;
};

// For callbacks whose argument is one string, such as a label or an object name. The 1516-2010
// form also has room for a set of federates, so that federationSynchronized can share it.
template <DtFedAmbCallKind K>
class DtCallbackWithWString : public DtFedAmbCallback {
 public:
#if !defined(QOR_LRC_1516)
  // The set may be left out and is then empty. A federationSynchronized record with an empty set
  // means that no federate failed; for the other kinds the set has no meaning.
  explicit DtCallbackWithWString(std::wstring const& text,
                                 QORApi::FederateHandleSet const& failed = QORApi::FederateHandleSet())
      : DtFedAmbCallback(K), myString(text), myFederates(failed) {}
#else
  // In this API no callback of this record has a set of federates, so the string is all there is
  // to store.
  explicit DtCallbackWithWString(std::wstring const& text) : DtFedAmbCallback(K), myString(text) {}
#endif
  ~DtCallbackWithWString() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myString;
#if !defined(QOR_LRC_1516)
  // Always present in the object, whatever the kind, because the class template has one layout for
  // all its kinds.
  QORApi::FederateHandleSet myFederates;
#endif
};

#if !defined(QOR_LRC_1516)
// For the two answers to a request for several names at once, which exist only in 1516-2010.
template <DtFedAmbCallKind K>
class DtCallbackWithWStringArray : public DtFedAmbCallback {
 public:
  // The names are copied into a set of the record's own, so they keep the set's sorted order and
  // hold no duplicates.
  explicit DtCallbackWithWStringArray(std::set<std::wstring> const& names) : DtFedAmbCallback(K), myNames(names) {}
  ~DtCallbackWithWStringArray() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  std::set<std::wstring> myNames;
};
#endif

// For the start and stop of registration, which differ only in the kind and store just the class
// handle.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithObjectClass(QORApi::ObjectClassHandle handle) : DtFedAmbCallback(K), myHandle(handle) {}
  ~DtCallbackWithObjectClass() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  QORApi::ObjectClassHandle myHandle;
};

// The counterpart for turning interactions on and off. It is separate from the object class record
// because the two handle types are distinct and don't convert into each other.
template <DtFedAmbCallKind K>
class DtCallbackWithInteractionClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithInteractionClass(QORApi::InteractionClassHandle handle)
      : DtFedAmbCallback(K), myHandle(handle) {}
  ~DtCallbackWithInteractionClass() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  QORApi::InteractionClassHandle myHandle;
};

// For the three callbacks whose one argument is a logical time: regulation enabled, constrained
// enabled and the advance grant.
template <DtFedAmbCallKind K>
class DtCallbackWithTime : public DtFedAmbCallback {
 public:
  // Taken by value, so the caller must move its pointer in and is left with an empty one. The
  // pointer may arrive empty and is stored without a check.
  explicit DtCallbackWithTime(DtOwnedTime time) : DtFedAmbCallback(K), myTime(std::move(time)) {}
  ~DtCallbackWithTime() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  // Held by pointer because LogicalTime is abstract and its concrete type comes from the
  // federation's time factory.
  DtOwnedTime myTime;
};

// One layout for the attribute-set callbacks (eleven kinds, 38 to 48, in 1516-2000) and, in 1516-2010, the
// transportation callbacks too (sixteen kinds, 37 to 52); each constructor fills the fields of its kinds and
// leaves the rest at their defaults.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributesOptTag : public DtFedAmbCallback {
 public:
  // The form for callbacks with just an object and its attributes, such as attributesInScope. The
  // tag stays empty.
  DtCallbackWithObjectAttributesOptTag(QORApi::ObjectInstanceHandle object,
                                       QORApi::AttributeHandleSet const& attributes)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes) {}
  // The form with a user tag. The type of the third argument alone tells it from the designator
  // and transportation forms, so callers should pass the exact type and not rely on a conversion.
  DtCallbackWithObjectAttributesOptTag(QORApi::ObjectInstanceHandle object,
                                       QORApi::AttributeHandleSet const& attributes,
                                       QORApi::VariableLengthData const& tag)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes), myTag(tag) {}
#if !defined(QOR_LRC_1516)
  // The form for turning updates on with an update rate designator, used by the kind with the
  // suffix _u.
  DtCallbackWithObjectAttributesOptTag(QORApi::ObjectInstanceHandle object,
                                       QORApi::AttributeHandleSet const& attributes, std::wstring const& designator)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes), myDesignator(designator) {}
  // The form for a confirmed change, where one transportation type holds for the whole attribute
  // set.
  DtCallbackWithObjectAttributesOptTag(QORApi::ObjectInstanceHandle object,
                                       QORApi::AttributeHandleSet const& attributes,
                                       QORApi::TransportationType transport)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes), myTransport(transport) {}
  // The form for a report about one attribute. It fills myAttribute and leaves myAttributes empty,
  // so a reader of the record must go by the kind to know which field counts.
  DtCallbackWithObjectAttributesOptTag(QORApi::ObjectInstanceHandle object, QORApi::AttributeHandle attribute,
                                       QORApi::TransportationType transport)
      : DtFedAmbCallback(K), myObject(object), myAttribute(attribute), myTransport(transport) {}
  // The form for an interaction's confirmed change; there is no object, so the object handle keeps
  // its default.
  DtCallbackWithObjectAttributesOptTag(QORApi::InteractionClassHandle interaction,
                                       QORApi::TransportationType transport)
      : DtFedAmbCallback(K), myTransport(transport), myInteraction(interaction) {}
  // The form for an interaction's report, which also names the federate. The members are set in
  // the order of their declaration, not in the order of the arguments.
  DtCallbackWithObjectAttributesOptTag(QORApi::FederateHandle federate, QORApi::InteractionClassHandle interaction,
                                       QORApi::TransportationType transport)
      : DtFedAmbCallback(K), myTransport(transport), myInteraction(interaction), myFederate(federate) {}
#endif
  ~DtCallbackWithObjectAttributesOptTag() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  // A default-constructed handle is an invalid one, which is what this field holds in the
  // interaction forms.
  QORApi::ObjectInstanceHandle myObject;
  QORApi::AttributeHandleSet myAttributes;
  QORApi::VariableLengthData myTag;
#if !defined(QOR_LRC_1516)
  QORApi::AttributeHandle myAttribute;
  // An enumeration has no constructor to give it a value, so it is set here; otherwise the forms
  // without a transportation type would leave it indeterminate. It says nothing about those
  // callbacks.
  QORApi::TransportationType myTransport = QORApi::RELIABLE;
  QORApi::InteractionClassHandle myInteraction;
  QORApi::FederateHandle myFederate;
  // Empty in the other forms, so an empty text is no proof that the callback had no designator;
  // the kind tells.
  std::wstring myDesignator;
#endif
};

// For the three answers to an ownership query about one attribute: owned by a federate, not owned,
// or owned by the RTI.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributesOptFederate : public DtFedAmbCallback {
 public:
  // The federate may be left out and is then an invalid handle. Only the answer that names an
  // owner needs it; the other two are told apart by their kind.
  DtCallbackWithObjectAttributesOptFederate(QORApi::ObjectInstanceHandle object, QORApi::AttributeHandle attribute,
                                            QORApi::FederateHandle federate = QORApi::FederateHandle())
      : DtFedAmbCallback(K), myObject(object), myAttribute(attribute), myFederate(federate) {}
  ~DtCallbackWithObjectAttributesOptFederate() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  QORApi::ObjectInstanceHandle myObject;
  QORApi::AttributeHandle myAttribute;
  QORApi::FederateHandle myFederate;
};

#if !defined(QOR_LRC_1516)
// Keeps the list of running federations as it was when reported. It exists only in 1516-2010, as
// the callback does.
class DtCbReportFederationExecutions : public DtFedAmbCallback {
 public:
  explicit DtCbReportFederationExecutions(QORApi::FederationExecutionInformationVector const& list);
  ~DtCbReportFederationExecutions() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  // A copy of the list, so a federation created or destroyed before the replay doesn't change it.
  QORApi::FederationExecutionInformationVector myList;
};
#endif

#if defined(QOR_LRC_1516)
using DtSynchronizationFailure = QORApi::SynchronizationFailureReason;
#else
using DtSynchronizationFailure = QORApi::SynchronizationPointFailureReason;
#endif

// Serves both APIs through the alias above, which hides that the reason type has a different name
// in each.
class DtCbSynchronizationPointRegistrationFailed : public DtFedAmbCallback {
 public:
  DtCbSynchronizationPointRegistrationFailed(std::wstring const& label, DtSynchronizationFailure reason);
  ~DtCbSynchronizationPointRegistrationFailed() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  DtSynchronizationFailure myReason;
};

// Keeps the label and the user tag together, since the federate gets both in one call and the tag
// can't be fetched again later.
class DtCbAnnounceSynchronizationPoint : public DtFedAmbCallback {
 public:
  DtCbAnnounceSynchronizationPoint(std::wstring const& label, QORApi::VariableLengthData const& tag);
  ~DtCbAnnounceSynchronizationPoint() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  QORApi::VariableLengthData myTag;
};

// The timed save has a class of its own because it is the one callback that combines a label with
// a time.
class DtCbInitiateFederateSaveWithTime : public DtFedAmbCallback {
 public:
  // The time moves into the record. It has to be a copy already, because the record frees it at
  // the end.
  DtCbInitiateFederateSaveWithTime(std::wstring const& label, DtOwnedTime time);
  ~DtCbInitiateFederateSaveWithTime() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  DtOwnedTime myTime;
};

// The reason is a plain enumeration value, so there is nothing to free and nothing that can go
// stale.
class DtCbFederationNotSaved : public DtFedAmbCallback {
 public:
  explicit DtCbFederationNotSaved(QORApi::SaveFailureReason reason);
  ~DtCbFederationNotSaved() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  QORApi::SaveFailureReason myReason;
};

// Holds the pairs of federate and save status as they stood at capture.
class DtCbFederationSaveStatusResponse : public DtFedAmbCallback {
 public:
  explicit DtCbFederationSaveStatusResponse(QORApi::FederateHandleSaveStatusPairVector const& list);
  ~DtCbFederationSaveStatusResponse() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  QORApi::FederateHandleSaveStatusPairVector myList;
};

// A 1516-2010 record keeps no federate name: the replay passes an empty one.
class DtCbInitiateFederateRestore : public DtFedAmbCallback {
 public:
  // The arguments come label first, although the members are declared and so initialized with the
  // handle first.
  DtCbInitiateFederateRestore(std::wstring const& label, QORApi::FederateHandle federate);
  ~DtCbInitiateFederateRestore() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  QORApi::FederateHandle myFederate;
  std::wstring myLabel;
};

// The same shape as the record for a failed save, but with the reason type for restores, so the
// two can't be mixed up at compile time.
class DtCbFederationNotRestored : public DtFedAmbCallback {
 public:
  explicit DtCbFederationNotRestored(QORApi::RestoreFailureReason reason);
  ~DtCbFederationNotRestored() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  QORApi::RestoreFailureReason myReason;
};

#if defined(QOR_LRC_1516)
using DtRestoreStatusList = QORApi::FederateHandleRestoreStatusPairVector;
#else
using DtRestoreStatusList = QORApi::FederateRestoreStatusVector;
#endif

// The alias covers a real difference in the lists: 1516-2000 pairs a federate with a status, while
// 1516-2010 has its own status structure.
class DtCbFederationRestoreStatusResponse : public DtFedAmbCallback {
 public:
  explicit DtCbFederationRestoreStatusResponse(DtRestoreStatusList const& list);
  ~DtCbFederationRestoreStatusResponse() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  DtRestoreStatusList myList;
};

// Serves both discover overloads of 1516-2010, so the constructor taken has to decide which of
// them is replayed.
class DtCbDiscoverObjectInstance : public DtFedAmbCallback {
 public:
  DtCbDiscoverObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::ObjectClassHandle objectClass,
                             std::wstring const& name);
#if !defined(QOR_LRC_1516)
  // The form with the producing federate; without it the producer handle stays invalid.
  DtCbDiscoverObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::ObjectClassHandle objectClass,
                             std::wstring const& name, QORApi::FederateHandle producer);
#endif
  ~DtCbDiscoverObjectInstance() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;
  // Lets the holder of a waiting record check which object it is about before it is delivered.
  QORApi::ObjectInstanceHandle const& object() const { return myObject; }

 private:
  QORApi::ObjectInstanceHandle myObject;
  QORApi::ObjectClassHandle myClass;
  std::wstring myName;
#if !defined(QOR_LRC_1516)
  QORApi::FederateHandle myProducer;
#endif
};

#if defined(QOR_LRC_1516)
// The reflect and receive records share one layout: a handle, a value map, the tag, the sent order and the
// transportation, the owned time and received order (timed kinds only), the retraction handle and the sent
// region set. The constructor taken fixes the kind, and the kind the overload replayed; the traits give the
// types, the first kind and the ambassador call.
template <typename Traits>
class DtCbValuesRecord : public DtFedAmbCallback {
 public:
  using Handle = typename Traits::Handle;
  using Values = typename Traits::Values;

  // Offset 0, untimed without regions. The null time, the receive order and the empty handle and
  // set only fill the common constructor's parameters; they are not arguments of this callback.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport)
      : DtCbValuesRecord(0, handle, values, tag, sentOrder, transport, nullptr, QORApi::RECEIVE,
                         QORApi::MessageRetractionHandle(), QORApi::RegionHandleSet()) {}
  // Offset 1, the untimed form with the sent regions. An empty region set still selects this form,
  // because the constructor and not the content decides the kind.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport,
                   QORApi::RegionHandleSet const& regions)
      : DtCbValuesRecord(1, handle, values, tag, sentOrder, transport, nullptr, QORApi::RECEIVE,
                         QORApi::MessageRetractionHandle(), regions) {}
  // Offset 2, the first timed form. Moving the time here and again in the common constructor
  // passes one object along without another copy.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, DtOwnedTime time,
                   QORApi::OrderType receivedOrder)
      : DtCbValuesRecord(2, handle, values, tag, sentOrder, transport, std::move(time), receivedOrder,
                         QORApi::MessageRetractionHandle(), QORApi::RegionHandleSet()) {}
  // Offset 3, timed with regions. It has as many parameters as the form with a retraction handle,
  // and the type of the last one decides between them.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, DtOwnedTime time,
                   QORApi::OrderType receivedOrder, QORApi::RegionHandleSet const& regions)
      : DtCbValuesRecord(3, handle, values, tag, sentOrder, transport, std::move(time), receivedOrder,
                         QORApi::MessageRetractionHandle(), regions) {}
  // Offset 4, timed with a retraction handle. For reflect this gives kind 23 + 4 = 27, the one
  // with the suffix hvuotmoc.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, DtOwnedTime time,
                   QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle retraction)
      : DtCbValuesRecord(4, handle, values, tag, sentOrder, transport, std::move(time), receivedOrder, retraction,
                         QORApi::RegionHandleSet()) {}
  // Offset 5, the full form and the last of its family: 28 for reflect and 34 for receive.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, DtOwnedTime time,
                   QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle retraction,
                   QORApi::RegionHandleSet const& regions)
      : DtCbValuesRecord(5, handle, values, tag, sentOrder, transport, std::move(time), receivedOrder, retraction,
                         regions) {}
  ~DtCbValuesRecord() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;
  Handle const& handle() const { return myHandle; }
  // Keeps the values whose handle the predicate takes; how many are left.
  template <typename Keep>
  std::size_t keepValues(Keep const& keep) {
    // Erasing returns the next element, so the loop goes on from a valid iterator. With handles a,
    // b and c and a predicate that refuses b, a and c stay and the result is 2. Zero tells the
    // caller that nothing is left to deliver; the record itself stays.
    for (auto i = myValues.begin(); i != myValues.end();) i = keep(i->first) ? std::next(i) : myValues.erase(i);
    return myValues.size();
  }

 private:
  // All public forms end here. The sum is cast to a kind without a range check, so form has to lie
  // between 0 and 5; a 6 on the reflect base would already be the first receive kind.
  DtCbValuesRecord(int form, Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, DtOwnedTime time,
                   QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle retraction,
                   QORApi::RegionHandleSet const& regions)
      : DtFedAmbCallback(DtFedAmbCallKind(Traits::theFirstKind + form)),
        myHandle(handle),
        myValues(values),
        myTag(tag),
        mySentOrder(sentOrder),
        myTransport(transport),
        myTime(std::move(time)),
        myReceivedOrder(receivedOrder),
        myRetraction(retraction),
        myRegions(regions) {}

  Handle myHandle;
  Values myValues;
  QORApi::VariableLengthData myTag;
  QORApi::OrderType mySentOrder;
  QORApi::TransportationType myTransport;
  // Null in the two untimed forms.
  DtOwnedTime myTime;
  // Holds the receive order in the untimed forms only because the field needs some value.
  QORApi::OrderType myReceivedOrder;
  QORApi::MessageRetractionHandle myRetraction;
  QORApi::RegionHandleSet myRegions;
};
#else
// The reflect and receive records share one layout: a handle, a value map, the tag, the orders and the
// transportation, the owned time (none for the first kind), the retraction handle (for the third kind only)
// and the supplemental information. The traits give the types, the kinds and the ambassador call.
template <typename Traits>
class DtCbValuesRecord : public DtFedAmbCallback {
 public:
  using Handle = typename Traits::Handle;
  using Values = typename Traits::Values;
  using Info = typename Traits::Info;

  // The untimed form. The null time and the empty retraction handle stand for arguments that this
  // callback doesn't have, and the receive order fills the unused field.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, Info const& info)
      : DtCbValuesRecord(Traits::theFirstKind, handle, values, tag, sentOrder, transport, nullptr, QORApi::RECEIVE,
                         QORApi::MessageRetractionHandle(), info) {}
  // The timed form, one above the first kind: 29 for reflect, 32 for receive. The time must be
  // moved in.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, DtOwnedTime time,
                   QORApi::OrderType receivedOrder, Info const& info)
      : DtCbValuesRecord(DtFedAmbCallKind(Traits::theFirstKind + 1), handle, values, tag, sentOrder, transport,
                         std::move(time), receivedOrder, QORApi::MessageRetractionHandle(), info) {}
  // The timed form with a retraction handle, two above the first kind: 30 for reflect, 33 for
  // receive. The supplemental information stays last in all three forms, so the number of
  // arguments tells them apart.
  DtCbValuesRecord(Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, DtOwnedTime time,
                   QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle retraction, Info const& info)
      : DtCbValuesRecord(DtFedAmbCallKind(Traits::theFirstKind + 2), handle, values, tag, sentOrder, transport,
                         std::move(time), receivedOrder, retraction, info) {}
  ~DtCbValuesRecord() override {}
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;
  Handle const& handle() const { return myHandle; }
  // Keeps the values whose handle the predicate takes, in the wire order too; how many are left.
  template <typename Keep>
  std::size_t keepValues(Keep const& keep) {
    // The predicate is asked about each handle here and again for the wire entries, so it must
    // give the same answer both times; otherwise the map and the wire order would no longer agree.
    for (auto i = myValues.begin(); i != myValues.end();) i = keep(i->first) ? std::next(i) : myValues.erase(i);
    // Does nothing when the map came without a wire order, as the list is then empty.
    for (auto i = myWire.begin(); i != myWire.end();) i = keep(i->first) ? std::next(i) : myWire.erase(i);
    // Counted from the map and not from the wire entries, which may be missing.
    return myValues.size();
  }

 private:
  // Takes the finished kind, unlike the public forms, which work it out from the traits. It trusts
  // that the kind fits the arguments given.
  DtCbValuesRecord(DtFedAmbCallKind kind, Handle handle, Values const& values, QORApi::VariableLengthData const& tag,
                   QORApi::OrderType sentOrder, QORApi::TransportationType transport, DtOwnedTime time,
                   QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle retraction, Info const& info)
      : DtFedAmbCallback(kind),
        myHandle(handle),
        myValues(values),
        myTag(tag),
        mySentOrder(sentOrder),
        myTransport(transport),
        myTime(std::move(time)),
        myReceivedOrder(receivedOrder),
        myRetraction(retraction),
        myInfo(info) {
    // The caller's map is asked, not the copy in myValues. The entries are then copied, because
    // the record has to outlive that map; a null answer means that there is no wire order and
    // leaves myWired false.
    if (auto const* wire = DtWireOrder<Values>::of(values)) {
      myWire = *wire;
      myWired = true;
    }
  }

  Handle myHandle;
  Values myValues;
  // The values in wire order when the map came marked with them: delivered marked again.
  typename DtWireOrder<Values>::Entries myWire;
  // Kept apart from the list, since an empty list alone can't tell a marked map without values
  // from a map that was never marked.
  bool myWired = false;
  QORApi::VariableLengthData myTag;
  QORApi::OrderType mySentOrder;
  QORApi::TransportationType myTransport;
  // Null for the first kind; a timed form holds whatever pointer it was given, even an empty one.
  DtOwnedTime myTime;
  QORApi::OrderType myReceivedOrder;
  QORApi::MessageRetractionHandle myRetraction;
  Info myInfo;
};
#endif

// Tells the shared record what is special about reflect: the handle and value types, where its
// kinds begin and which ambassador method to call. There is no state, so it is used only as a
// template argument.
struct DtReflectRecordTraits {
  using Handle = QORApi::ObjectInstanceHandle;
  using Values = QORApi::AttributeHandleValueMap;
#if !defined(QOR_LRC_1516)
  using Info = QORApi::SupplementalReflectInfo;
  // Has to name the first of the three reflect kinds, as the record adds its offsets to it.
  static constexpr DtFedAmbCallKind theFirstKind = DtFedAmbCall_reflectAttributeValues_hvuots;
#else
  // The same base for the 1516-2000 family of six.
  static constexpr DtFedAmbCallKind theFirstKind = DtFedAmbCall_reflectAttributeValues_hvuot;
#endif
  // The text for a timed record that holds no time, which can come about when no time factory was
  // there at capture.
  static constexpr char const* theNoTimeText = "Error evoking callback reflectAttributeValues: time is NULL!";
#if defined(QOR_LRC_1516)
  // A format that takes a string and then an int, in this order.
  static constexpr char const* theDefaultText = "DtCbReflectAttributeValues Default %s(%d)\n";
#endif
  // One function for all the overloads: the types of the arguments choose among them at compile
  // time, and a set that fits none fails to compile. Passing by constant reference also lets an
  // abstract LogicalTime through, which could not be passed by value.
  template <typename... A>
  static void deliver(QORApi::FederateAmbassador* ambassador, A const&... args) {
    ambassador->reflectAttributeValues(args...);
  }
};

// The same for receive, with an interaction class in place of the object and parameters in place
// of attributes. Its member names must match those of the reflect traits, since the template looks
// them up by name.
struct DtReceiveRecordTraits {
  using Handle = QORApi::InteractionClassHandle;
  using Values = QORApi::ParameterHandleValueMap;
#if !defined(QOR_LRC_1516)
  using Info = QORApi::SupplementalReceiveInfo;
  // Kind 31, right after the last reflect form.
  static constexpr DtFedAmbCallKind theFirstKind = DtFedAmbCall_receiveInteraction_hvuos;
#else
  // Kind 29, right after the last of the six reflect forms.
  static constexpr DtFedAmbCallKind theFirstKind = DtFedAmbCall_receiveInteraction_hvuot;
#endif
  static constexpr char const* theNoTimeText = "Error evoking callback receiveInteraction: time is NULL!";
#if defined(QOR_LRC_1516)
  static constexpr char const* theDefaultText = "DtCbReceiveInteraction Default %s(%d)\n";
#endif
  // Differs from the reflect version only in the method called; the record decides which arguments
  // to pass.
  template <typename... A>
  static void deliver(QORApi::FederateAmbassador* ambassador, A const&... args) {
    ambassador->receiveInteraction(args...);
  }
};

using DtCbReflectAttributeValues = DtCbValuesRecord<DtReflectRecordTraits>;
using DtCbReceiveInteraction = DtCbValuesRecord<DtReceiveRecordTraits>;

#if defined(QOR_LRC_1516)
// The 1516-2000 removal, with three forms and no region set. The timed forms own their time like
// the value records.
class DtCbRemoveObjectInstance : public DtFedAmbCallback {
 public:
  DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                           QORApi::OrderType sentOrder);
  DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                           QORApi::OrderType sentOrder, DtOwnedTime time, QORApi::OrderType receivedOrder);
  DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                           QORApi::OrderType sentOrder, DtOwnedTime time, QORApi::OrderType receivedOrder,
                           QORApi::MessageRetractionHandle retraction);
  ~DtCbRemoveObjectInstance() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;
  QORApi::ObjectInstanceHandle const& object() const { return myObject; }

 private:
  // The common form behind the public ones, private so that a caller can't pair a kind with the
  // wrong arguments.
  DtCbRemoveObjectInstance(DtFedAmbCallKind kind, QORApi::ObjectInstanceHandle object,
                           QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, DtOwnedTime time,
                           QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle retraction);

  QORApi::ObjectInstanceHandle myObject;
  QORApi::VariableLengthData myTag;
  QORApi::OrderType mySentOrder;
  DtOwnedTime myTime;
  QORApi::OrderType myReceivedOrder;
  QORApi::MessageRetractionHandle myRetraction;
};
#else
// The 1516-2010 removal, which adds the supplemental information to each form.
class DtCbRemoveObjectInstance : public DtFedAmbCallback {
 public:
  DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                           QORApi::OrderType sentOrder, QORApi::SupplementalRemoveInfo const& info);
  // The timed form without a retraction handle; the time moves into the record.
  DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                           QORApi::OrderType sentOrder, DtOwnedTime time, QORApi::OrderType receivedOrder,
                           QORApi::SupplementalRemoveInfo const& info);
  DtCbRemoveObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                           QORApi::OrderType sentOrder, DtOwnedTime time, QORApi::OrderType receivedOrder,
                           QORApi::MessageRetractionHandle retraction, QORApi::SupplementalRemoveInfo const& info);
  ~DtCbRemoveObjectInstance() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;
  // Gives the object to a holder that has to check whether the removal still applies before
  // replaying it.
  QORApi::ObjectInstanceHandle const& object() const { return myObject; }

 private:
  // Carries the kind explicitly and a value for each field, including those that a shorter form
  // does not use.
  DtCbRemoveObjectInstance(DtFedAmbCallKind kind, QORApi::ObjectInstanceHandle object,
                           QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, DtOwnedTime time,
                           QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle retraction,
                           QORApi::SupplementalRemoveInfo const& info);

  QORApi::ObjectInstanceHandle myObject;
  QORApi::VariableLengthData myTag;
  QORApi::OrderType mySentOrder;
  DtOwnedTime myTime;
  QORApi::OrderType myReceivedOrder;
  QORApi::MessageRetractionHandle myRetraction;
  QORApi::SupplementalRemoveInfo myInfo;
};
#endif

// Asks the federate to take back a message it has received. Only the handle is stored, so the
// federate has to match it to the one it was given with that message.
class DtCbRequestRetraction : public DtFedAmbCallback {
 public:
  explicit DtCbRequestRetraction(QORApi::MessageRetractionHandle handle);
  ~DtCbRequestRetraction() override;
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;

 private:
  QORApi::MessageRetractionHandle myHandle;
};

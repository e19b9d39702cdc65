/*
 * Declares self-contained records of rti1516e ambassador callbacks: a record takes its arguments
 * at construction and passes them to a FederateAmbassador when evokeCallback runs. Callbacks of
 * the same shape share a class template with the kind as template argument, while others have a
 * class of their own. Where one class serves several overloads, as the value records do, the
 * constructor that is called settles the kind, and the kind later tells the replay which fields
 * count. Some code computes kinds by adding to a first kind, so the order of the enumeration is
 * part of the design. Times are handed over as owning pointers and belong to the record from then
 * on.
 */
#pragma once

#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "wireOrder.h"

// One value per callback signature of rti1516e::FederateAmbassador; overloads get one kind each.
enum DtFedAmbCallKind : std::int32_t {
  // Numbering starts at 0 and runs without gaps, since no later enumerator has a value of its own.
  // Inserting a kind shifts the number of every kind after it.
  DtFedAmbCall_connectionLost = 0,
  DtFedAmbCall_reportFederationExecutions,
  DtFedAmbCall_synchronizationPointRegistrationSucceeded,
  DtFedAmbCall_synchronizationPointRegistrationFailed,
  DtFedAmbCall_announceSynchronizationPoint,
  DtFedAmbCall_federationSynchronized,
  DtFedAmbCall_initiateFederateSave,
  // Overloads share a method name on the ambassador, so the enumerator needs a suffix: this is
  // initiateFederateSave with a time argument.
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
  DtFedAmbCall_multipleObjectInstanceNameReservationSucceeded,
  DtFedAmbCall_multipleObjectInstanceNameReservationFailed,
  // Discovery has two kinds, 26 and 27, matching the two constructors of
  // DtCbDiscoverObjectInstance.
  DtFedAmbCall_discoverObjectInstance,
  DtFedAmbCall_discoverObjectInstance_h,
  // First of three consecutive kinds, 28 to 30. DtCbValuesRecord reaches the other two by adding 1
  // and 2, so nothing may be inserted between them or reordered.
  DtFedAmbCall_reflectAttributeValues_hvuots,
  DtFedAmbCall_reflectAttributeValues_hvuotlos,
  DtFedAmbCall_reflectAttributeValues_hvuotloms,
  // Start of the matching receive group, 31 to 33, under the same rule: consecutive, with the
  // untimed form first, then the timed one, then the one with a retraction handle.
  DtFedAmbCall_receiveInteraction_hvuos,
  DtFedAmbCall_receiveInteraction_hvuolos,
  DtFedAmbCall_receiveInteraction_hvuoloms,
  // The removal group, 34 to 36, follows the same progression, but its record has a single info
  // type and is a plain class, not a template.
  DtFedAmbCall_removeObjectInstance_huo,
  DtFedAmbCall_removeObjectInstance_huomo,
  DtFedAmbCall_removeObjectInstance_huomoc,
  // Kind 37, the first that DtCallbackWithObjectAttributesOptTag serves.
  DtFedAmbCall_attributesInScope,
  DtFedAmbCall_attributesOutOfScope,
  DtFedAmbCall_provideAttributeValueUpdate,
  DtFedAmbCall_turnUpdatesOnForObjectInstance,
  // The overload that also names an update rate designator. It is a kind of its own, so turning
  // updates on can be recorded with or without that text.
  DtFedAmbCall_turnUpdatesOnForObjectInstance_u,
  DtFedAmbCall_turnUpdatesOffForObjectInstance,
  DtFedAmbCall_confirmAttributeTransportationTypeChange,
  DtFedAmbCall_reportAttributeTransportationType,
  DtFedAmbCall_confirmInteractionTransportationTypeChange,
  DtFedAmbCall_reportInteractionTransportationType,
  DtFedAmbCall_requestAttributeOwnershipAssumption,
  DtFedAmbCall_requestDivestitureConfirmation,
  DtFedAmbCall_attributeOwnershipAcquisitionNotification,
  DtFedAmbCall_attributeOwnershipUnavailable,
  DtFedAmbCall_requestAttributeOwnershipRelease,
  // Kind 52, the last of the sixteen that share one layout. The ownership answers after it concern
  // one attribute and use DtCallbackWithObjectAttributesOptFederate.
  DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation,
  DtFedAmbCall_informAttributeOwnership,
  DtFedAmbCall_attributeIsNotOwned,
  DtFedAmbCall_attributeIsOwnedByRTI,
  DtFedAmbCall_timeRegulationEnabled,
  DtFedAmbCall_timeConstrainedEnabled,
  DtFedAmbCall_timeAdvanceGrant,
  DtFedAmbCall_requestRetraction,
  // Has to stay last: its value, 60, equals the number of real callbacks before it and marks the
  // end of the valid range.
  DtFedAmbCall_invalid
};

// The kind's name without the prefix; "UnknownCallbackKind" outside the enumeration.
char const* callbackKindToString(DtFedAmbCallKind kind);

// A self-contained copy of one callback, replayed later on the federate's thread. Records own deep copies
// of every argument; times are handed over already copied.
class DtFedAmbCallback {
 public:
  // The kind is fixed for the record's lifetime, as there is no setter. Derived classes pass
  // either their template argument or a kind chosen by the constructor that ran.
  explicit DtFedAmbCallback(DtFedAmbCallKind kind) : myKind(kind) {}
  // Deleting the copy operations also means there is no implicit move, so a record stays where it
  // was created and is passed around by pointer. It rules out slicing a derived record down to its
  // base as well.
  DtFedAmbCallback(DtFedAmbCallback const&) = delete;
  DtFedAmbCallback& operator=(DtFedAmbCallback const&) = delete;
  // Virtual so that deleting through a base pointer also releases the strings, maps and times held
  // by the derived record.
  virtual ~DtFedAmbCallback();
  // Nothing happens for a null ambassador; the federate's exceptions pass through.
  virtual void evokeCallback(rti1516e::FederateAmbassador* ambassador) const = 0;
  // Lets a holder of base pointers identify a record, for instance to print it with
  // callbackKindToString, without knowing its class.
  virtual DtFedAmbCallKind callbackKind() const { return myKind; }

 private:
  DtFedAmbCallKind myKind;
};

using DtOwnedTime = std::unique_ptr<rti1516e::LogicalTime>;

// For callbacks without arguments: the kind is the entire content of the record.
template <DtFedAmbCallKind K>
class DtFedAmbCallbackVoid : public DtFedAmbCallback {
 public:
  DtFedAmbCallbackVoid() : DtFedAmbCallback(K) {}
  ~DtFedAmbCallbackVoid() override {}
  // Declared without a body, here and in the templates below. A kind is usable only if some source
  // file defines the function and instantiates the template for it; otherwise the link fails.
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;
};

// For callbacks built around one wide string, with room for a set of federates beside it.
template <DtFedAmbCallKind K>
class DtCallbackWithWString : public DtFedAmbCallback {
 public:
  // The set defaults to empty, so callbacks that carry only a string can be recorded with one
  // argument.
  explicit DtCallbackWithWString(std::wstring const& text,
                                 rti1516e::FederateHandleSet const& failed = rti1516e::FederateHandleSet())
      : DtFedAmbCallback(K), myString(text), myFederates(failed) {}
  ~DtCallbackWithWString() override {}
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myString;
  rti1516e::FederateHandleSet myFederates;
};

// For reservation results that cover several names at once. A std::set holds each name once and in
// sorted order, so the order in which names were requested is not kept.
template <DtFedAmbCallKind K>
class DtCallbackWithWStringArray : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithWStringArray(std::set<std::wstring> const& names) : DtFedAmbCallback(K), myNames(names) {}
  ~DtCallbackWithWStringArray() override {}
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  std::set<std::wstring> myNames;
};

// The kind distinguishes callbacks with an identical argument; the handle is the only data stored.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithObjectClass(rti1516e::ObjectClassHandle handle) : DtFedAmbCallback(K), myHandle(handle) {}
  ~DtCallbackWithObjectClass() override {}
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::ObjectClassHandle myHandle;
};

// Same shape as the object class template, but handle types are distinct in this interface, so
// passing an object class handle by mistake does not compile.
template <DtFedAmbCallKind K>
class DtCallbackWithInteractionClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithInteractionClass(rti1516e::InteractionClassHandle handle)
      : DtFedAmbCallback(K), myHandle(handle) {}
  ~DtCallbackWithInteractionClass() override {}
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::InteractionClassHandle myHandle;
};

// For callbacks whose one argument is a logical time. LogicalTime is abstract, so the record holds
// it by pointer and cannot store it as a plain value.
template <DtFedAmbCallKind K>
class DtCallbackWithTime : public DtFedAmbCallback {
 public:
  // Takes the pointer by value, so the caller must move it in and gives up ownership. A null
  // pointer is accepted without complaint at this point.
  explicit DtCallbackWithTime(DtOwnedTime time) : DtFedAmbCallback(K), myTime(std::move(time)) {}
  ~DtCallbackWithTime() override {}
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  DtOwnedTime myTime;
};

// One layout for the sixteen attribute and transportation callbacks (kinds 37 to 52); each constructor
// fills the fields of its kinds and leaves the rest at their defaults.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributesOptTag : public DtFedAmbCallback {
 public:
  // Base form for kinds that need only an object and its attributes. Tag, designator and the
  // remaining handles stay default constructed.
  DtCallbackWithObjectAttributesOptTag(rti1516e::ObjectInstanceHandle object,
                                       rti1516e::AttributeHandleSet const& attributes)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes) {}
  // For kinds that bring a user-supplied tag; the type of the third argument separates this
  // constructor from the next two.
  DtCallbackWithObjectAttributesOptTag(rti1516e::ObjectInstanceHandle object,
                                       rti1516e::AttributeHandleSet const& attributes,
                                       rti1516e::VariableLengthData const& tag)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes), myTag(tag) {}
  // For the kind that carries an update rate designator as wide text.
  DtCallbackWithObjectAttributesOptTag(rti1516e::ObjectInstanceHandle object,
                                       rti1516e::AttributeHandleSet const& attributes, std::wstring const& designator)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes), myDesignator(designator) {}
  // Transportation for a whole set of attributes, as when a change is confirmed.
  DtCallbackWithObjectAttributesOptTag(rti1516e::ObjectInstanceHandle object,
                                       rti1516e::AttributeHandleSet const& attributes,
                                       rti1516e::TransportationType transport)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes), myTransport(transport) {}
  // Transportation of one attribute, as when it is reported after a query. The value goes to
  // myAttribute and myAttributes stays empty, so a replay must read the field that belongs to its
  // kind.
  DtCallbackWithObjectAttributesOptTag(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute,
                                       rti1516e::TransportationType transport)
      : DtFedAmbCallback(K), myObject(object), myAttribute(attribute), myTransport(transport) {}
  // Interactions have no object or attributes, so myObject remains a default handle in such a
  // record.
  DtCallbackWithObjectAttributesOptTag(rti1516e::InteractionClassHandle interaction,
                                       rti1516e::TransportationType transport)
      : DtFedAmbCallback(K), myTransport(transport), myInteraction(interaction) {}
  // Also names a federate, which comes first in the argument list. Three distinct handle types
  // keep this apart from the form with an object and one attribute.
  DtCallbackWithObjectAttributesOptTag(rti1516e::FederateHandle federate, rti1516e::InteractionClassHandle interaction,
                                       rti1516e::TransportationType transport)
      : DtFedAmbCallback(K), myTransport(transport), myInteraction(interaction), myFederate(federate) {}
  ~DtCallbackWithObjectAttributesOptTag() override {}
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::ObjectInstanceHandle myObject;
  rti1516e::AttributeHandleSet myAttributes;
  rti1516e::VariableLengthData myTag;
  rti1516e::AttributeHandle myAttribute;
  // Needs an explicit default: an enumeration member has no constructor, and the constructors
  // without a transport argument would otherwise leave it indeterminate.
  rti1516e::TransportationType myTransport = rti1516e::RELIABLE;
  rti1516e::InteractionClassHandle myInteraction;
  rti1516e::FederateHandle myFederate;
  std::wstring myDesignator;
};

// Ownership answers for a single attribute; some name a federate and others say everything through
// their kind.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributesOptFederate : public DtFedAmbCallback {
 public:
  // The federate defaults to an empty handle for answers that have no federate to name, so callers
  // can leave it out.
  DtCallbackWithObjectAttributesOptFederate(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute,
                                            rti1516e::FederateHandle federate = rti1516e::FederateHandle())
      : DtFedAmbCallback(K), myObject(object), myAttribute(attribute), myFederate(federate) {}
  ~DtCallbackWithObjectAttributesOptFederate() override {}
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::ObjectInstanceHandle myObject;
  rti1516e::AttributeHandle myAttribute;
  rti1516e::FederateHandle myFederate;
};

// Holds the list of federation executions by value, so it can be delivered after the vector it was
// built from is gone.
class DtCbReportFederationExecutions : public DtFedAmbCallback {
 public:
  explicit DtCbReportFederationExecutions(rti1516e::FederationExecutionInformationVector const& list);
  ~DtCbReportFederationExecutions() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::FederationExecutionInformationVector myList;
};

// The kind already says that registration failed; the reason is stored because the federate cannot
// derive it from the label.
class DtCbSynchronizationPointRegistrationFailed : public DtFedAmbCallback {
 public:
  DtCbSynchronizationPointRegistrationFailed(std::wstring const& label,
                                             rti1516e::SynchronizationPointFailureReason reason);
  ~DtCbSynchronizationPointRegistrationFailed() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  rti1516e::SynchronizationPointFailureReason myReason;
};

// Keeps the tag next to the label, since the federate receives both in one call and has no later
// way to ask for the tag.
class DtCbAnnounceSynchronizationPoint : public DtFedAmbCallback {
 public:
  DtCbAnnounceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag);
  ~DtCbAnnounceSynchronizationPoint() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  rti1516e::VariableLengthData myTag;
};

// Separate from DtCallbackWithWString because it must own a time object in addition to the label.
class DtCbInitiateFederateSaveWithTime : public DtFedAmbCallback {
 public:
  // The pointer must be moved in. The label is copied, so the caller's string is free for reuse at
  // once.
  DtCbInitiateFederateSaveWithTime(std::wstring const& label, DtOwnedTime time);
  ~DtCbInitiateFederateSaveWithTime() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  DtOwnedTime myTime;
};

class DtCbFederationNotSaved : public DtFedAmbCallback {
 public:
  explicit DtCbFederationNotSaved(rti1516e::SaveFailureReason reason);
  ~DtCbFederationNotSaved() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::SaveFailureReason myReason;
};

// Stores one handle and status pair per federate, as a snapshot from the moment the record is
// built.
class DtCbFederationSaveStatusResponse : public DtFedAmbCallback {
 public:
  explicit DtCbFederationSaveStatusResponse(rti1516e::FederateHandleSaveStatusPairVector const& list);
  ~DtCbFederationSaveStatusResponse() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::FederateHandleSaveStatusPairVector myList;
};

// The federate name is not kept: the replay passes an empty one.
class DtCbInitiateFederateRestore : public DtFedAmbCallback {
 public:
  // The label comes first in the argument list although the federate handle is declared first
  // among the members; members are initialized in declaration order.
  DtCbInitiateFederateRestore(std::wstring const& label, rti1516e::FederateHandle federate);
  ~DtCbInitiateFederateRestore() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::FederateHandle myFederate;
  std::wstring myLabel;
};

class DtCbFederationNotRestored : public DtFedAmbCallback {
 public:
  explicit DtCbFederationNotRestored(rti1516e::RestoreFailureReason reason);
  ~DtCbFederationNotRestored() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::RestoreFailureReason myReason;
};

// The element type differs from the save response: restore status has its own vector type in this
// interface.
class DtCbFederationRestoreStatusResponse : public DtFedAmbCallback {
 public:
  explicit DtCbFederationRestoreStatusResponse(rti1516e::FederateRestoreStatusVector const& list);
  ~DtCbFederationRestoreStatusResponse() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::FederateRestoreStatusVector myList;
};

// Introduces an object instance, so it belongs ahead of the reflect and remove records for the
// same handle in the replay order.
class DtCbDiscoverObjectInstance : public DtFedAmbCallback {
 public:
  DtCbDiscoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle objectClass,
                             std::wstring const& name);
  // The extra handle names the federate that produced the object. A record built with the shorter
  // constructor has no producer to report.
  DtCbDiscoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle objectClass,
                             std::wstring const& name, rti1516e::FederateHandle producer);
  ~DtCbDiscoverObjectInstance() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::ObjectInstanceHandle myObject;
  rti1516e::ObjectClassHandle myClass;
  std::wstring myName;
  rti1516e::FederateHandle myProducer;
};

// The reflect and receive records share one layout: a handle, a value map, the tag, the orders and the
// transportation, the owned time (none for the first kind), the retraction handle (for the third kind only)
// and the supplemental information. The traits give the types, the kinds and the ambassador call.
template <typename Traits>
class DtCbValuesRecord : public DtFedAmbCallback {
 public:
  using Handle = typename Traits::Handle;
  using Values = typename Traits::Values;
  using Info = typename Traits::Info;

  // Untimed form. Null time, RECEIVE and the default retraction handle fill the fields this kind
  // does not use.
  DtCbValuesRecord(Handle handle, Values const& values, rti1516e::VariableLengthData const& tag,
                   rti1516e::OrderType sentOrder, rti1516e::TransportationType transport, Info const& info)
      : DtCbValuesRecord(Traits::theFirstKind, handle, values, tag, sentOrder, transport, nullptr, rti1516e::RECEIVE,
                         rti1516e::MessageRetractionHandle(), info) {}
  // Adds 1 to the first kind: 28 becomes 29 for reflect and 31 becomes 32 for receive. Time and
  // received order are real here, the retraction handle is still a filler.
  DtCbValuesRecord(Handle handle, Values const& values, rti1516e::VariableLengthData const& tag,
                   rti1516e::OrderType sentOrder, rti1516e::TransportationType transport, DtOwnedTime time,
                   rti1516e::OrderType receivedOrder, Info const& info)
      : DtCbValuesRecord(DtFedAmbCallKind(Traits::theFirstKind + 1), handle, values, tag, sentOrder, transport,
                         std::move(time), receivedOrder, rti1516e::MessageRetractionHandle(), info) {}
  // Adds 2, giving kind 30 or 33, and is the one form where the caller's retraction handle is
  // kept.
  DtCbValuesRecord(Handle handle, Values const& values, rti1516e::VariableLengthData const& tag,
                   rti1516e::OrderType sentOrder, rti1516e::TransportationType transport, DtOwnedTime time,
                   rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction, Info const& info)
      : DtCbValuesRecord(DtFedAmbCallKind(Traits::theFirstKind + 2), handle, values, tag, sentOrder, transport,
                         std::move(time), receivedOrder, retraction, info) {}
  ~DtCbValuesRecord() override {}
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  // Private, because it accepts a kind and arguments separately; the public constructors guarantee
  // that the two agree.
  DtCbValuesRecord(DtFedAmbCallKind kind, Handle handle, Values const& values, rti1516e::VariableLengthData const& tag,
                   rti1516e::OrderType sentOrder, rti1516e::TransportationType transport, DtOwnedTime time,
                   rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction, Info const& info)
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
    // Asks about the map passed in, not about the copy in myValues. A null answer means the map
    // carries no wire order, and the record then has only the map itself.
    if (auto const* wire = DtWireOrder<Values>::of(values)) {
      // The entries are copied at once, so the pointer is not needed after construction and the
      // caller's map may go away.
      myWire = *wire;
      myWired = true;
    }
  }

  Handle myHandle;
  Values myValues;
  // The values in wire order when the map came marked with them: delivered marked again.
  typename DtWireOrder<Values>::Entries myWire;
  // A flag of its own is needed because empty entries are ambiguous: a marked map without values
  // and an unmarked map would both leave myWire empty.
  bool myWired = false;
  rti1516e::VariableLengthData myTag;
  rti1516e::OrderType mySentOrder;
  rti1516e::TransportationType myTransport;
  // Null in a record of the first kind, where that is normal; for the two timed kinds it should
  // have been handed over by the caller.
  DtOwnedTime myTime;
  rti1516e::OrderType myReceivedOrder;
  rti1516e::MessageRetractionHandle myRetraction;
  Info myInfo;
};

// Binds the shared record to object attributes. The record itself names no reflect type or method,
// so differences between the two groups belong in these structs.
struct DtReflectRecordTraits {
  using Handle = rti1516e::ObjectInstanceHandle;
  using Values = rti1516e::AttributeHandleValueMap;
  using Info = rti1516e::SupplementalReflectInfo;
  // The record adds 0, 1 or 2 to this value, so it must be the lowest kind of the group.
  static constexpr DtFedAmbCallKind theFirstKind = DtFedAmbCall_reflectAttributeValues_hvuots;
  static constexpr char const* theNoTimeText = "Error evoking callback reflectAttributeValues: time is NULL!";
  // Accepts any argument list, so one function covers the three overloads. A list that fits none
  // of them is a compile error where deliver is used.
  template <typename... A>
  static void deliver(rti1516e::FederateAmbassador* ambassador, A const&... args) {
    // Overload resolution picks the method from the number and types of the arguments. They arrive
    // as const references, so no map or tag is copied on the way through this function.
    ambassador->reflectAttributeValues(args...);
  }
};

// The interaction counterpart: a class handle and parameter values in place of an instance handle
// and attribute values.
struct DtReceiveRecordTraits {
  using Handle = rti1516e::InteractionClassHandle;
  using Values = rti1516e::ParameterHandleValueMap;
  using Info = rti1516e::SupplementalReceiveInfo;
  // Kind 31, so the record's offsets lead to 32 and 33 and stay clear of the removal kinds that
  // begin at 34.
  static constexpr DtFedAmbCallKind theFirstKind = DtFedAmbCall_receiveInteraction_hvuos;
  static constexpr char const* theNoTimeText = "Error evoking callback receiveInteraction: time is NULL!";
  template <typename... A>
  static void deliver(rti1516e::FederateAmbassador* ambassador, A const&... args) {
    ambassador->receiveInteraction(args...);
  }
};

using DtCbReflectAttributeValues = DtCbValuesRecord<DtReflectRecordTraits>;
using DtCbReceiveInteraction = DtCbValuesRecord<DtReceiveRecordTraits>;

// Three public constructors mirror the three removal overloads: untimed, timed, and timed with a
// retraction handle.
class DtCbRemoveObjectInstance : public DtFedAmbCallback {
 public:
  DtCbRemoveObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                           rti1516e::OrderType sentOrder, rti1516e::SupplementalRemoveInfo const& info);
  // Time and received order come as a pair; the order the message was sent with is stored
  // separately because the two can differ.
  DtCbRemoveObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                           rti1516e::OrderType sentOrder, DtOwnedTime time, rti1516e::OrderType receivedOrder,
                           rti1516e::SupplementalRemoveInfo const& info);
  DtCbRemoveObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                           rti1516e::OrderType sentOrder, DtOwnedTime time, rti1516e::OrderType receivedOrder,
                           rti1516e::MessageRetractionHandle retraction, rti1516e::SupplementalRemoveInfo const& info);
  ~DtCbRemoveObjectInstance() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  // Takes the kind explicitly and is private, so outside code cannot combine a timed kind with
  // arguments that lack a time.
  DtCbRemoveObjectInstance(DtFedAmbCallKind kind, rti1516e::ObjectInstanceHandle object,
                           rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder, DtOwnedTime time,
                           rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                           rti1516e::SupplementalRemoveInfo const& info);

  rti1516e::ObjectInstanceHandle myObject;
  rti1516e::VariableLengthData myTag;
  rti1516e::OrderType mySentOrder;
  // Owned by the record, and empty when the removal came without a time.
  DtOwnedTime myTime;
  rti1516e::OrderType myReceivedOrder;
  rti1516e::MessageRetractionHandle myRetraction;
  rti1516e::SupplementalRemoveInfo myInfo;
};

// Carries only the handle. The federate has to recognize the earlier message by it, so that
// message must be replayed first.
class DtCbRequestRetraction : public DtFedAmbCallback {
 public:
  explicit DtCbRequestRetraction(rti1516e::MessageRetractionHandle handle);
  ~DtCbRequestRetraction() override;
  void evokeCallback(rti1516e::FederateAmbassador* ambassador) const override;

 private:
  rti1516e::MessageRetractionHandle myHandle;
};

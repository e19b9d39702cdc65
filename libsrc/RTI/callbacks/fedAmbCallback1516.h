#pragma once

#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>

#include <cstdint>
#include <memory>
#include <string>

// One value per callback signature of rti1516::FederateAmbassador, in its declaration order; overloads get one
// kind each. The names after the prefix are the kinds' texts.
enum DtFedAmbCallKind : std::int32_t {
  DtFedAmbCall_synchronizationPointRegistrationSucceeded = 0,
  DtFedAmbCall_synchronizationPointRegistrationFailed,
  DtFedAmbCall_announceSynchronizationPoint,
  DtFedAmbCall_federationSynchronized,
  DtFedAmbCall_initiateFederateSave,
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
  DtFedAmbCall_discoverObjectInstance,
  DtFedAmbCall_reflectAttributeValues_hvuot,
  DtFedAmbCall_reflectAttributeValues_hvuotr,
  DtFedAmbCall_reflectAttributeValues_hvuotmo,
  DtFedAmbCall_reflectAttributeValues_hvuotmor,
  DtFedAmbCall_reflectAttributeValues_hvuotmoc,
  DtFedAmbCall_reflectAttributeValues_hvuotmocr,
  DtFedAmbCall_receiveInteraction_hvuot,
  DtFedAmbCall_receiveInteraction_hvuotr,
  DtFedAmbCall_receiveInteraction_hvuotmo,
  DtFedAmbCall_receiveInteraction_hvuotmor,
  DtFedAmbCall_receiveInteraction_hvuotmoc,
  DtFedAmbCall_receiveInteraction_hvuotmocr,
  DtFedAmbCall_removeObjectInstance_huo,
  DtFedAmbCall_removeObjectInstance_huomo,
  DtFedAmbCall_removeObjectInstance_huomoc,
  DtFedAmbCall_attributesInScope,
  DtFedAmbCall_attributesOutOfScope,
  DtFedAmbCall_provideAttributeValueUpdate,
  DtFedAmbCall_turnUpdatesOnForObjectInstance,
  DtFedAmbCall_turnUpdatesOffForObjectInstance,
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
  DtFedAmbCall_invalid
};

// The kind's text; "UnknownCallbackKind" outside the enumeration.
char const* callbackKindToString(DtFedAmbCallKind kind);

// A self-contained copy of one callback, replayed later on the federate's thread. Records own deep copies
// of every argument; times are handed over already copied.
class DtFedAmbCallback {
 public:
  explicit DtFedAmbCallback(DtFedAmbCallKind kind) : myKind(kind) {}
  DtFedAmbCallback(DtFedAmbCallback const&) = delete;
  DtFedAmbCallback& operator=(DtFedAmbCallback const&) = delete;
  virtual ~DtFedAmbCallback();
  // Nothing happens for a null ambassador; the federate's exceptions pass through.
  virtual void evokeCallback(rti1516::FederateAmbassador* ambassador) const = 0;
  virtual DtFedAmbCallKind callbackKind() const { return myKind; }

 private:
  DtFedAmbCallKind myKind;
};

using DtOwnedTime = std::unique_ptr<rti1516::LogicalTime>;

template <DtFedAmbCallKind K>
class DtFedAmbCallbackVoid : public DtFedAmbCallback {
 public:
  DtFedAmbCallbackVoid() : DtFedAmbCallback(K) {}
  ~DtFedAmbCallbackVoid() override {}
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;
};

template <DtFedAmbCallKind K>
class DtCallbackWithWString : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithWString(std::wstring const& text) : DtFedAmbCallback(K), myString(text) {}
  ~DtCallbackWithWString() override {}
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myString;
};

template <DtFedAmbCallKind K>
class DtCallbackWithObjectClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithObjectClass(rti1516::ObjectClassHandle handle) : DtFedAmbCallback(K), myHandle(handle) {}
  ~DtCallbackWithObjectClass() override {}
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::ObjectClassHandle myHandle;
};

template <DtFedAmbCallKind K>
class DtCallbackWithInteractionClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithInteractionClass(rti1516::InteractionClassHandle handle)
      : DtFedAmbCallback(K), myHandle(handle) {}
  ~DtCallbackWithInteractionClass() override {}
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::InteractionClassHandle myHandle;
};

template <DtFedAmbCallKind K>
class DtCallbackWithTime : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithTime(DtOwnedTime time) : DtFedAmbCallback(K), myTime(std::move(time)) {}
  ~DtCallbackWithTime() override {}
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  DtOwnedTime myTime;
};

// One layout for the eleven attribute-set callbacks (kinds 38 to 48); the tag is passed only to the four that
// take one and stays empty for the others.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributesOptTag : public DtFedAmbCallback {
 public:
  DtCallbackWithObjectAttributesOptTag(rti1516::ObjectInstanceHandle object,
                                       rti1516::AttributeHandleSet const& attributes)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes) {}
  DtCallbackWithObjectAttributesOptTag(rti1516::ObjectInstanceHandle object,
                                       rti1516::AttributeHandleSet const& attributes,
                                       rti1516::VariableLengthData const& tag)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes), myTag(tag) {}
  ~DtCallbackWithObjectAttributesOptTag() override {}
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::ObjectInstanceHandle myObject;
  rti1516::AttributeHandleSet myAttributes;
  rti1516::VariableLengthData myTag;
};

template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributesOptFederate : public DtFedAmbCallback {
 public:
  DtCallbackWithObjectAttributesOptFederate(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandle attribute,
                                            rti1516::FederateHandle federate = rti1516::FederateHandle())
      : DtFedAmbCallback(K), myObject(object), myAttribute(attribute), myFederate(federate) {}
  ~DtCallbackWithObjectAttributesOptFederate() override {}
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::ObjectInstanceHandle myObject;
  rti1516::AttributeHandle myAttribute;
  rti1516::FederateHandle myFederate;
};

class DtCbSynchronizationPointRegistrationFailed : public DtFedAmbCallback {
 public:
  DtCbSynchronizationPointRegistrationFailed(std::wstring const& label, rti1516::SynchronizationFailureReason reason);
  ~DtCbSynchronizationPointRegistrationFailed() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  rti1516::SynchronizationFailureReason myReason;
};

class DtCbAnnounceSynchronizationPoint : public DtFedAmbCallback {
 public:
  DtCbAnnounceSynchronizationPoint(std::wstring const& label, rti1516::VariableLengthData const& tag);
  ~DtCbAnnounceSynchronizationPoint() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  rti1516::VariableLengthData myTag;
};

class DtCbInitiateFederateSaveWithTime : public DtFedAmbCallback {
 public:
  DtCbInitiateFederateSaveWithTime(std::wstring const& label, DtOwnedTime time);
  ~DtCbInitiateFederateSaveWithTime() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  std::wstring myLabel;
  DtOwnedTime myTime;
};

class DtCbFederationNotSaved : public DtFedAmbCallback {
 public:
  explicit DtCbFederationNotSaved(rti1516::SaveFailureReason reason);
  ~DtCbFederationNotSaved() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::SaveFailureReason myReason;
};

class DtCbFederationSaveStatusResponse : public DtFedAmbCallback {
 public:
  explicit DtCbFederationSaveStatusResponse(rti1516::FederateHandleSaveStatusPairVector const& list);
  ~DtCbFederationSaveStatusResponse() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::FederateHandleSaveStatusPairVector myList;
};

class DtCbInitiateFederateRestore : public DtFedAmbCallback {
 public:
  DtCbInitiateFederateRestore(std::wstring const& label, rti1516::FederateHandle federate);
  ~DtCbInitiateFederateRestore() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::FederateHandle myFederate;
  std::wstring myLabel;
};

class DtCbFederationNotRestored : public DtFedAmbCallback {
 public:
  explicit DtCbFederationNotRestored(rti1516::RestoreFailureReason reason);
  ~DtCbFederationNotRestored() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::RestoreFailureReason myReason;
};

class DtCbFederationRestoreStatusResponse : public DtFedAmbCallback {
 public:
  explicit DtCbFederationRestoreStatusResponse(rti1516::FederateHandleRestoreStatusPairVector const& list);
  ~DtCbFederationRestoreStatusResponse() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::FederateHandleRestoreStatusPairVector myList;
};

class DtCbDiscoverObjectInstance : public DtFedAmbCallback {
 public:
  DtCbDiscoverObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::ObjectClassHandle objectClass,
                             std::wstring const& name);
  ~DtCbDiscoverObjectInstance() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::ObjectInstanceHandle myObject;
  rti1516::ObjectClassHandle myClass;
  std::wstring myName;
};

// The reflect and receive records share one layout: a handle, a value map, the tag, the sent order and the
// transportation, the owned time and received order (timed kinds only), the retraction handle and the sent
// region set. The constructor taken fixes the kind, and the kind the overload replayed; the traits give the
// types, the first kind and the ambassador call.
template <typename Traits>
class DtCbValuesRecord : public DtFedAmbCallback {
 public:
  using Handle = typename Traits::Handle;
  using Values = typename Traits::Values;

  DtCbValuesRecord(Handle handle, Values const& values, rti1516::VariableLengthData const& tag,
                   rti1516::OrderType sentOrder, rti1516::TransportationType transport)
      : DtCbValuesRecord(0, handle, values, tag, sentOrder, transport, nullptr, rti1516::RECEIVE,
                         rti1516::MessageRetractionHandle(), rti1516::RegionHandleSet()) {}
  DtCbValuesRecord(Handle handle, Values const& values, rti1516::VariableLengthData const& tag,
                   rti1516::OrderType sentOrder, rti1516::TransportationType transport,
                   rti1516::RegionHandleSet const& regions)
      : DtCbValuesRecord(1, handle, values, tag, sentOrder, transport, nullptr, rti1516::RECEIVE,
                         rti1516::MessageRetractionHandle(), regions) {}
  DtCbValuesRecord(Handle handle, Values const& values, rti1516::VariableLengthData const& tag,
                   rti1516::OrderType sentOrder, rti1516::TransportationType transport, DtOwnedTime time,
                   rti1516::OrderType receivedOrder)
      : DtCbValuesRecord(2, handle, values, tag, sentOrder, transport, std::move(time), receivedOrder,
                         rti1516::MessageRetractionHandle(), rti1516::RegionHandleSet()) {}
  DtCbValuesRecord(Handle handle, Values const& values, rti1516::VariableLengthData const& tag,
                   rti1516::OrderType sentOrder, rti1516::TransportationType transport, DtOwnedTime time,
                   rti1516::OrderType receivedOrder, rti1516::RegionHandleSet const& regions)
      : DtCbValuesRecord(3, handle, values, tag, sentOrder, transport, std::move(time), receivedOrder,
                         rti1516::MessageRetractionHandle(), regions) {}
  DtCbValuesRecord(Handle handle, Values const& values, rti1516::VariableLengthData const& tag,
                   rti1516::OrderType sentOrder, rti1516::TransportationType transport, DtOwnedTime time,
                   rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle retraction)
      : DtCbValuesRecord(4, handle, values, tag, sentOrder, transport, std::move(time), receivedOrder, retraction,
                         rti1516::RegionHandleSet()) {}
  DtCbValuesRecord(Handle handle, Values const& values, rti1516::VariableLengthData const& tag,
                   rti1516::OrderType sentOrder, rti1516::TransportationType transport, DtOwnedTime time,
                   rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle retraction,
                   rti1516::RegionHandleSet const& regions)
      : DtCbValuesRecord(5, handle, values, tag, sentOrder, transport, std::move(time), receivedOrder, retraction,
                         regions) {}
  ~DtCbValuesRecord() override {}
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  DtCbValuesRecord(int form, Handle handle, Values const& values, rti1516::VariableLengthData const& tag,
                   rti1516::OrderType sentOrder, rti1516::TransportationType transport, DtOwnedTime time,
                   rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle retraction,
                   rti1516::RegionHandleSet const& regions)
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
  rti1516::VariableLengthData myTag;
  rti1516::OrderType mySentOrder;
  rti1516::TransportationType myTransport;
  DtOwnedTime myTime;
  rti1516::OrderType myReceivedOrder;
  rti1516::MessageRetractionHandle myRetraction;
  rti1516::RegionHandleSet myRegions;
};

struct DtReflectRecordTraits {
  using Handle = rti1516::ObjectInstanceHandle;
  using Values = rti1516::AttributeHandleValueMap;
  static constexpr DtFedAmbCallKind theFirstKind = DtFedAmbCall_reflectAttributeValues_hvuot;
  static constexpr char const* theNoTimeText = "Error evoking callback reflectAttributeValues: time is NULL!";
  static constexpr char const* theDefaultText = "DtCbReflectAttributeValues Default %s(%d)\n";
  template <typename... A>
  static void deliver(rti1516::FederateAmbassador* ambassador, A const&... args) {
    ambassador->reflectAttributeValues(args...);
  }
};

struct DtReceiveRecordTraits {
  using Handle = rti1516::InteractionClassHandle;
  using Values = rti1516::ParameterHandleValueMap;
  static constexpr DtFedAmbCallKind theFirstKind = DtFedAmbCall_receiveInteraction_hvuot;
  static constexpr char const* theNoTimeText = "Error evoking callback receiveInteraction: time is NULL!";
  static constexpr char const* theDefaultText = "DtCbReceiveInteraction Default %s(%d)\n";
  template <typename... A>
  static void deliver(rti1516::FederateAmbassador* ambassador, A const&... args) {
    ambassador->receiveInteraction(args...);
  }
};

using DtCbReflectAttributeValues = DtCbValuesRecord<DtReflectRecordTraits>;
using DtCbReceiveInteraction = DtCbValuesRecord<DtReceiveRecordTraits>;

class DtCbRemoveObjectInstance : public DtFedAmbCallback {
 public:
  DtCbRemoveObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const& tag,
                           rti1516::OrderType sentOrder);
  DtCbRemoveObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const& tag,
                           rti1516::OrderType sentOrder, DtOwnedTime time, rti1516::OrderType receivedOrder);
  DtCbRemoveObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const& tag,
                           rti1516::OrderType sentOrder, DtOwnedTime time, rti1516::OrderType receivedOrder,
                           rti1516::MessageRetractionHandle retraction);
  ~DtCbRemoveObjectInstance() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  DtCbRemoveObjectInstance(DtFedAmbCallKind kind, rti1516::ObjectInstanceHandle object,
                           rti1516::VariableLengthData const& tag, rti1516::OrderType sentOrder, DtOwnedTime time,
                           rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle retraction);

  rti1516::ObjectInstanceHandle myObject;
  rti1516::VariableLengthData myTag;
  rti1516::OrderType mySentOrder;
  DtOwnedTime myTime;
  rti1516::OrderType myReceivedOrder;
  rti1516::MessageRetractionHandle myRetraction;
};

class DtCbRequestRetraction : public DtFedAmbCallback {
 public:
  explicit DtCbRequestRetraction(rti1516::MessageRetractionHandle handle);
  ~DtCbRequestRetraction() override;
  void evokeCallback(rti1516::FederateAmbassador* ambassador) const override;

 private:
  rti1516::MessageRetractionHandle myHandle;
};

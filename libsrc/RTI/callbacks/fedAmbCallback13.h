#pragma once

#include <QOR/qzutil/qzString.h>

#include <RTI.hh>

#include <cstdint>
#include <memory>

// One value per callback of RTI::FederateAmbassador (HLA 1.3), in its declaration order, except that the
// untimed form of reflectAttributeValues, receiveInteraction and removeObjectInstance comes before the timed
// one. The names after the prefix are the kinds' texts; the timed forms' texts end in "T".
enum DtFedAmbCallKind : std::int32_t {
  DtFedAmbCall_synchronizationPointRegistrationSucceeded = 0,
  DtFedAmbCall_synchronizationPointRegistrationFailed,
  DtFedAmbCall_announceSynchronizationPoint,
  DtFedAmbCall_federationSynchronized,
  DtFedAmbCall_initiateFederateSave,
  DtFedAmbCall_federationSaved,
  DtFedAmbCall_federationNotSaved,
  DtFedAmbCall_requestFederationRestoreSucceeded,
  DtFedAmbCall_requestFederationRestoreFailed,
  DtFedAmbCall_federationRestoreBegun,
  DtFedAmbCall_initiateFederateRestore,
  DtFedAmbCall_federationRestored,
  DtFedAmbCall_federationNotRestored,
  DtFedAmbCall_startRegistrationForObjectClass,
  DtFedAmbCall_stopRegistrationForObjectClass,
  DtFedAmbCall_turnInteractionsOn,
  DtFedAmbCall_turnInteractionsOff,
  DtFedAmbCall_discoverObjectInstance,
  DtFedAmbCall_reflectAttributeValues,
  DtFedAmbCall_reflectAttributeValuesT,
  DtFedAmbCall_receiveInteraction,
  DtFedAmbCall_receiveInteractionT,
  DtFedAmbCall_removeObjectInstance,
  DtFedAmbCall_removeObjectInstanceT,
  DtFedAmbCall_attributesInScope,
  DtFedAmbCall_attributesOutOfScope,
  DtFedAmbCall_provideAttributeValueUpdate,
  DtFedAmbCall_turnUpdatesOnForObjectInstance,
  DtFedAmbCall_turnUpdatesOffForObjectInstance,
  DtFedAmbCall_requestAttributeOwnershipAssumption,
  DtFedAmbCall_attributeOwnershipDivestitureNotification,
  DtFedAmbCall_attributeOwnershipAcquisitionNotification,
  DtFedAmbCall_attributeOwnershipUnavailable,
  DtFedAmbCall_requestAttributeOwnershipRelease,
  DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation,
  DtFedAmbCall_informAttributeOwnership,
  DtFedAmbCall_attributeIsNotOwned,
  DtFedAmbCall_attributeOwnedByRTI,
  DtFedAmbCall_timeRegulationEnabled,
  DtFedAmbCall_timeConstrainedEnabled,
  DtFedAmbCall_timeAdvanceGrant,
  DtFedAmbCall_requestRetraction,
  DtFedAmbCall_invalid
};

// The kind's text; "UnknownCallbackKind" outside the enumeration.
char const* callbackKindToString(DtFedAmbCallKind kind);

// A self-contained copy of one callback, replayed later on the federate's thread. A record owns copies of
// every argument (texts, sets, the time), so nothing it holds refers back into the caller's arguments; times
// are handed over already copied.
class DtFedAmbCallback {
 public:
  explicit DtFedAmbCallback(DtFedAmbCallKind kind) : myKind(kind) {}
  DtFedAmbCallback(DtFedAmbCallback const&) = delete;
  DtFedAmbCallback& operator=(DtFedAmbCallback const&) = delete;
  virtual ~DtFedAmbCallback();
  // Nothing happens for a null ambassador; the federate's exceptions pass through. A record can be evoked again
  // with the same result.
  virtual void evokeCallback(RTI::FederateAmbassador* ambassador) const = 0;
  virtual DtFedAmbCallKind callbackKind() const { return myKind; }

 private:
  DtFedAmbCallKind myKind;
};

using DtOwnedTime = std::unique_ptr<RTI::FedTime>;
using DtOwnedAttributeSet = std::unique_ptr<RTI::AttributeHandleSet>;
using DtOwnedAttributeValues = std::unique_ptr<RTI::AttributeHandleValuePairSet>;
using DtOwnedParameterValues = std::unique_ptr<RTI::ParameterHandleValuePairSet>;

// Copies made through the API's set factories (the engine's own sets, on the default channel), reading the
// given set only through its interface: handles and values in the given order, nothing of its transport,
// order or region.
DtOwnedAttributeSet DtCopyAttributeSet(RTI::AttributeHandleSet const& set);
DtOwnedAttributeValues DtCopyAttributeValues(RTI::AttributeHandleValuePairSet const& set);
DtOwnedParameterValues DtCopyParameterValues(RTI::ParameterHandleValuePairSet const& set);

// The "time is NULL!" failure of a timed record: the time could not be copied when it was queued.
[[noreturn]] void DtThrowMissingTime(char const* callback);

template <DtFedAmbCallKind K>
class DtFedAmbCallbackVoid : public DtFedAmbCallback {
 public:
  DtFedAmbCallbackVoid() : DtFedAmbCallback(K) {}
  ~DtFedAmbCallbackVoid() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall_federationSaved) ambassador->federationSaved();
    if constexpr (K == DtFedAmbCall_federationNotSaved) ambassador->federationNotSaved();
    if constexpr (K == DtFedAmbCall_federationRestoreBegun) ambassador->federationRestoreBegun();
    if constexpr (K == DtFedAmbCall_federationRestored) ambassador->federationRestored();
    if constexpr (K == DtFedAmbCall_federationNotRestored) ambassador->federationNotRestored();
  }
};

// A null text is kept as the empty text: a replayed callback never passes a null pointer.
template <DtFedAmbCallKind K>
class DtCallbackWithString : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithString(char const* text) : DtFedAmbCallback(K), myString(text ? text : "") {}
  ~DtCallbackWithString() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    char const* text = myString.isEmpty() ? "" : myString.c_str();
    if constexpr (K == DtFedAmbCall_synchronizationPointRegistrationSucceeded)
      ambassador->synchronizationPointRegistrationSucceeded(text);
    if constexpr (K == DtFedAmbCall_synchronizationPointRegistrationFailed)
      ambassador->synchronizationPointRegistrationFailed(text);
    if constexpr (K == DtFedAmbCall_federationSynchronized) ambassador->federationSynchronized(text);
    if constexpr (K == DtFedAmbCall_initiateFederateSave) ambassador->initiateFederateSave(text);
    if constexpr (K == DtFedAmbCall_requestFederationRestoreSucceeded)
      ambassador->requestFederationRestoreSucceeded(text);
  }

 private:
  QORRti::DtString myString;
};

template <DtFedAmbCallKind K>
class DtCallbackWithTwoStrings : public DtFedAmbCallback {
 public:
  DtCallbackWithTwoStrings(char const* first, char const* second)
      : DtFedAmbCallback(K), myFirst(first ? first : ""), mySecond(second ? second : "") {}
  ~DtCallbackWithTwoStrings() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    char const* first = myFirst.isEmpty() ? "" : myFirst.c_str();
    char const* second = mySecond.isEmpty() ? "" : mySecond.c_str();
    if constexpr (K == DtFedAmbCall_announceSynchronizationPoint)
      ambassador->announceSynchronizationPoint(first, second);
    if constexpr (K == DtFedAmbCall_requestFederationRestoreFailed)
      ambassador->requestFederationRestoreFailed(first, second);
  }

 private:
  QORRti::DtString myFirst;
  QORRti::DtString mySecond;
};

template <DtFedAmbCallKind K>
class DtCallbackWithObjectClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithObjectClass(unsigned int handle) : DtFedAmbCallback(K), myHandle(handle) {}
  ~DtCallbackWithObjectClass() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall_startRegistrationForObjectClass)
      ambassador->startRegistrationForObjectClass(myHandle);
    if constexpr (K == DtFedAmbCall_stopRegistrationForObjectClass) ambassador->stopRegistrationForObjectClass(myHandle);
  }

 private:
  unsigned int myHandle;
};

template <DtFedAmbCallKind K>
class DtCallbackWithInteractionClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithInteractionClass(unsigned int handle) : DtFedAmbCallback(K), myHandle(handle) {}
  ~DtCallbackWithInteractionClass() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall_turnInteractionsOn) ambassador->turnInteractionsOn(myHandle);
    if constexpr (K == DtFedAmbCall_turnInteractionsOff) ambassador->turnInteractionsOff(myHandle);
  }

 private:
  unsigned int myHandle;
};

// One layout for the eleven attribute-set callbacks (kinds 24 to 34); only kinds 29 and 33 take a tag, the
// others keep it empty.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributesOptTag : public DtFedAmbCallback {
 public:
  DtCallbackWithObjectAttributesOptTag(unsigned int object, RTI::AttributeHandleSet const& attributes)
      : DtFedAmbCallback(K), myObject(object), myAttributes(DtCopyAttributeSet(attributes)) {}
  DtCallbackWithObjectAttributesOptTag(unsigned int object, RTI::AttributeHandleSet const& attributes,
                                       char const* tag)
      : DtFedAmbCallback(K), myObject(object), myAttributes(DtCopyAttributeSet(attributes)), myTag(tag ? tag : "") {}
  ~DtCallbackWithObjectAttributesOptTag() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    RTI::AttributeHandleSet const& set = *myAttributes;
    char const* tag = myTag.isEmpty() ? "" : myTag.c_str();
    if constexpr (K == DtFedAmbCall_attributesInScope) ambassador->attributesInScope(myObject, set);
    if constexpr (K == DtFedAmbCall_attributesOutOfScope) ambassador->attributesOutOfScope(myObject, set);
    if constexpr (K == DtFedAmbCall_provideAttributeValueUpdate) ambassador->provideAttributeValueUpdate(myObject, set);
    if constexpr (K == DtFedAmbCall_turnUpdatesOnForObjectInstance)
      ambassador->turnUpdatesOnForObjectInstance(myObject, set);
    if constexpr (K == DtFedAmbCall_turnUpdatesOffForObjectInstance)
      ambassador->turnUpdatesOffForObjectInstance(myObject, set);
    if constexpr (K == DtFedAmbCall_requestAttributeOwnershipAssumption)
      ambassador->requestAttributeOwnershipAssumption(myObject, set, tag);
    if constexpr (K == DtFedAmbCall_attributeOwnershipDivestitureNotification)
      ambassador->attributeOwnershipDivestitureNotification(myObject, set);
    if constexpr (K == DtFedAmbCall_attributeOwnershipAcquisitionNotification)
      ambassador->attributeOwnershipAcquisitionNotification(myObject, set);
    if constexpr (K == DtFedAmbCall_attributeOwnershipUnavailable)
      ambassador->attributeOwnershipUnavailable(myObject, set);
    if constexpr (K == DtFedAmbCall_requestAttributeOwnershipRelease)
      ambassador->requestAttributeOwnershipRelease(myObject, set, tag);
    if constexpr (K == DtFedAmbCall_confirmAttributeOwnershipAcquisitionCancellation)
      ambassador->confirmAttributeOwnershipAcquisitionCancellation(myObject, set);
  }

 private:
  unsigned int myObject;
  DtOwnedAttributeSet myAttributes;
  QORRti::DtString myTag;
};

template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributeOptFederate : public DtFedAmbCallback {
 public:
  DtCallbackWithObjectAttributeOptFederate(unsigned int object, unsigned int attribute, unsigned int federate = 0)
      : DtFedAmbCallback(K), myObject(object), myAttribute(attribute), myFederate(federate) {}
  ~DtCallbackWithObjectAttributeOptFederate() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall_informAttributeOwnership)
      ambassador->informAttributeOwnership(myObject, myAttribute, myFederate);
    if constexpr (K == DtFedAmbCall_attributeIsNotOwned) ambassador->attributeIsNotOwned(myObject, myAttribute);
    if constexpr (K == DtFedAmbCall_attributeOwnedByRTI) ambassador->attributeOwnedByRTI(myObject, myAttribute);
  }

 private:
  unsigned int myObject;
  unsigned int myAttribute;
  unsigned int myFederate;
};

template <DtFedAmbCallKind K>
class DtCallbackWithTime : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithTime(DtOwnedTime time) : DtFedAmbCallback(K), myTime(std::move(time)) {}
  ~DtCallbackWithTime() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall_timeRegulationEnabled) {
      if (!myTime) DtThrowMissingTime("timeRegulationEnabled");
      ambassador->timeRegulationEnabled(*myTime);
    }
    if constexpr (K == DtFedAmbCall_timeConstrainedEnabled) {
      if (!myTime) DtThrowMissingTime("timeConstrainedEnabled");
      ambassador->timeConstrainedEnabled(*myTime);
    }
    if constexpr (K == DtFedAmbCall_timeAdvanceGrant) {
      if (!myTime) DtThrowMissingTime("timeAdvanceGrant");
      ambassador->timeAdvanceGrant(*myTime);
    }
  }

 private:
  DtOwnedTime myTime;
};

class DtCbInitiateFederateRestore : public DtFedAmbCallback {
 public:
  DtCbInitiateFederateRestore(char const* label, unsigned int federate);
  ~DtCbInitiateFederateRestore() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  QORRti::DtString myLabel;
  unsigned int myFederate;
};

class DtCbDiscoverObjectInstance : public DtFedAmbCallback {
 public:
  DtCbDiscoverObjectInstance(unsigned int object, unsigned int objectClass, char const* name);
  ~DtCbDiscoverObjectInstance() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  unsigned int myObject;
  unsigned int myClass;
  QORRti::DtString myName;
};

// The constructor taken fixes the kind: without a time the untimed one (18), with a time and retraction handle
// the timed one (19).
class DtCbReflectAttributeValues : public DtFedAmbCallback {
 public:
  DtCbReflectAttributeValues(unsigned int object, RTI::AttributeHandleValuePairSet const& values, char const* tag);
  DtCbReflectAttributeValues(unsigned int object, RTI::AttributeHandleValuePairSet const& values, DtOwnedTime time,
                             char const* tag, RTI::EventRetractionHandle_s retraction);
  ~DtCbReflectAttributeValues() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  unsigned int myObject;
  DtOwnedAttributeValues myValues;
  QORRti::DtString myTag;
  DtOwnedTime myTime;
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbReceiveInteraction : public DtFedAmbCallback {
 public:
  DtCbReceiveInteraction(unsigned int interaction, RTI::ParameterHandleValuePairSet const& values, char const* tag);
  DtCbReceiveInteraction(unsigned int interaction, RTI::ParameterHandleValuePairSet const& values, DtOwnedTime time,
                         char const* tag, RTI::EventRetractionHandle_s retraction);
  ~DtCbReceiveInteraction() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  unsigned int myInteraction;
  DtOwnedParameterValues myValues;
  QORRti::DtString myTag;
  DtOwnedTime myTime;
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbRemoveObjectInstance : public DtFedAmbCallback {
 public:
  DtCbRemoveObjectInstance(unsigned int object, char const* tag);
  DtCbRemoveObjectInstance(unsigned int object, DtOwnedTime time, char const* tag,
                           RTI::EventRetractionHandle_s retraction);
  ~DtCbRemoveObjectInstance() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  unsigned int myObject;
  QORRti::DtString myTag;
  DtOwnedTime myTime;
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbRequestRetraction : public DtFedAmbCallback {
 public:
  explicit DtCbRequestRetraction(RTI::EventRetractionHandle_s retraction);
  ~DtCbRequestRetraction() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  RTI::EventRetractionHandle_s myRetraction;
};

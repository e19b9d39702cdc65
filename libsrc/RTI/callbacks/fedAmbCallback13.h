#pragma once

#include <QOR/qzutil/qzString.h>

#include <RTI.hh>

#include <cstdint>
#include <memory>

// One value per callback of RTI::FederateAmbassador (HLA 1.3), in its declaration order, except that the
// untimed form of reflectAttributeValues, receiveInteraction and removeObjectInstance comes before the timed
// one. The names after the prefix are the kinds' texts; the timed forms' texts end in "T".
enum DtFedAmbCallKind13 : std::int32_t {
  DtFedAmbCall13_synchronizationPointRegistrationSucceeded = 0,
  DtFedAmbCall13_synchronizationPointRegistrationFailed,
  DtFedAmbCall13_announceSynchronizationPoint,
  DtFedAmbCall13_federationSynchronized,
  DtFedAmbCall13_initiateFederateSave,
  DtFedAmbCall13_federationSaved,
  DtFedAmbCall13_federationNotSaved,
  DtFedAmbCall13_requestFederationRestoreSucceeded,
  DtFedAmbCall13_requestFederationRestoreFailed,
  DtFedAmbCall13_federationRestoreBegun,
  DtFedAmbCall13_initiateFederateRestore,
  DtFedAmbCall13_federationRestored,
  DtFedAmbCall13_federationNotRestored,
  DtFedAmbCall13_startRegistrationForObjectClass,
  DtFedAmbCall13_stopRegistrationForObjectClass,
  DtFedAmbCall13_turnInteractionsOn,
  DtFedAmbCall13_turnInteractionsOff,
  DtFedAmbCall13_discoverObjectInstance,
  DtFedAmbCall13_reflectAttributeValues,
  DtFedAmbCall13_reflectAttributeValuesT,
  DtFedAmbCall13_receiveInteraction,
  DtFedAmbCall13_receiveInteractionT,
  DtFedAmbCall13_removeObjectInstance,
  DtFedAmbCall13_removeObjectInstanceT,
  DtFedAmbCall13_attributesInScope,
  DtFedAmbCall13_attributesOutOfScope,
  DtFedAmbCall13_provideAttributeValueUpdate,
  DtFedAmbCall13_turnUpdatesOnForObjectInstance,
  DtFedAmbCall13_turnUpdatesOffForObjectInstance,
  DtFedAmbCall13_requestAttributeOwnershipAssumption,
  DtFedAmbCall13_attributeOwnershipDivestitureNotification,
  DtFedAmbCall13_attributeOwnershipAcquisitionNotification,
  DtFedAmbCall13_attributeOwnershipUnavailable,
  DtFedAmbCall13_requestAttributeOwnershipRelease,
  DtFedAmbCall13_confirmAttributeOwnershipAcquisitionCancellation,
  DtFedAmbCall13_informAttributeOwnership,
  DtFedAmbCall13_attributeIsNotOwned,
  DtFedAmbCall13_attributeOwnedByRTI,
  DtFedAmbCall13_timeRegulationEnabled,
  DtFedAmbCall13_timeConstrainedEnabled,
  DtFedAmbCall13_timeAdvanceGrant,
  DtFedAmbCall13_requestRetraction,
  DtFedAmbCall13_invalid
};

// The kind's text; "UnknownCallbackKind" outside the enumeration.
char const* callbackKindToString(DtFedAmbCallKind13 kind);

// A self-contained copy of one callback, replayed later on the federate's thread. A record owns copies of
// every argument (texts, sets, the time), so nothing it holds refers back into the caller's arguments; times
// are handed over already copied.
class DtFedAmbCallback13 {
 public:
  explicit DtFedAmbCallback13(DtFedAmbCallKind13 kind) : myKind(kind) {}
  DtFedAmbCallback13(DtFedAmbCallback13 const&) = delete;
  DtFedAmbCallback13& operator=(DtFedAmbCallback13 const&) = delete;
  virtual ~DtFedAmbCallback13();
  // Nothing happens for a null ambassador; the federate's exceptions pass through. A record can be evoked again
  // with the same result.
  virtual void evokeCallback(RTI::FederateAmbassador* ambassador) const = 0;
  virtual DtFedAmbCallKind13 callbackKind() const { return myKind; }

 private:
  DtFedAmbCallKind13 myKind;
};

using DtOwnedTime13 = std::unique_ptr<RTI::FedTime>;
using DtOwnedAttributeSet13 = std::unique_ptr<RTI::AttributeHandleSet>;
using DtOwnedAttributeValues13 = std::unique_ptr<RTI::AttributeHandleValuePairSet>;
using DtOwnedParameterValues13 = std::unique_ptr<RTI::ParameterHandleValuePairSet>;

// Copies made through the API's set factories (the engine's own sets, on the default channel), reading the
// given set only through its interface: handles and values in the given order, nothing of its transport,
// order or region.
DtOwnedAttributeSet13 DtCopyAttributeSet(RTI::AttributeHandleSet const& set);
DtOwnedAttributeValues13 DtCopyAttributeValues(RTI::AttributeHandleValuePairSet const& set);
DtOwnedParameterValues13 DtCopyParameterValues(RTI::ParameterHandleValuePairSet const& set);

// The "time is NULL!" failure of a timed record: the time could not be copied when it was queued.
[[noreturn]] void DtThrowMissingTime(char const* callback);

template <DtFedAmbCallKind13 K>
class DtFedAmbCallbackVoid13 : public DtFedAmbCallback13 {
 public:
  DtFedAmbCallbackVoid13() : DtFedAmbCallback13(K) {}
  ~DtFedAmbCallbackVoid13() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall13_federationSaved) ambassador->federationSaved();
    if constexpr (K == DtFedAmbCall13_federationNotSaved) ambassador->federationNotSaved();
    if constexpr (K == DtFedAmbCall13_federationRestoreBegun) ambassador->federationRestoreBegun();
    if constexpr (K == DtFedAmbCall13_federationRestored) ambassador->federationRestored();
    if constexpr (K == DtFedAmbCall13_federationNotRestored) ambassador->federationNotRestored();
  }
};

// A null text is kept as the empty text: a replayed callback never passes a null pointer.
template <DtFedAmbCallKind13 K>
class DtCallbackWithString13 : public DtFedAmbCallback13 {
 public:
  explicit DtCallbackWithString13(char const* text) : DtFedAmbCallback13(K), myString(text ? text : "") {}
  ~DtCallbackWithString13() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    char const* text = myString.isEmpty() ? "" : myString.c_str();
    if constexpr (K == DtFedAmbCall13_synchronizationPointRegistrationSucceeded)
      ambassador->synchronizationPointRegistrationSucceeded(text);
    if constexpr (K == DtFedAmbCall13_synchronizationPointRegistrationFailed)
      ambassador->synchronizationPointRegistrationFailed(text);
    if constexpr (K == DtFedAmbCall13_federationSynchronized) ambassador->federationSynchronized(text);
    if constexpr (K == DtFedAmbCall13_initiateFederateSave) ambassador->initiateFederateSave(text);
    if constexpr (K == DtFedAmbCall13_requestFederationRestoreSucceeded)
      ambassador->requestFederationRestoreSucceeded(text);
  }

 private:
  QORRti::DtString myString;
};

template <DtFedAmbCallKind13 K>
class DtCallbackWithTwoStrings13 : public DtFedAmbCallback13 {
 public:
  DtCallbackWithTwoStrings13(char const* first, char const* second)
      : DtFedAmbCallback13(K), myFirst(first ? first : ""), mySecond(second ? second : "") {}
  ~DtCallbackWithTwoStrings13() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    char const* first = myFirst.isEmpty() ? "" : myFirst.c_str();
    char const* second = mySecond.isEmpty() ? "" : mySecond.c_str();
    if constexpr (K == DtFedAmbCall13_announceSynchronizationPoint)
      ambassador->announceSynchronizationPoint(first, second);
    if constexpr (K == DtFedAmbCall13_requestFederationRestoreFailed)
      ambassador->requestFederationRestoreFailed(first, second);
  }

 private:
  QORRti::DtString myFirst;
  QORRti::DtString mySecond;
};

template <DtFedAmbCallKind13 K>
class DtCallbackWithObjectClass13 : public DtFedAmbCallback13 {
 public:
  explicit DtCallbackWithObjectClass13(unsigned int handle) : DtFedAmbCallback13(K), myHandle(handle) {}
  ~DtCallbackWithObjectClass13() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall13_startRegistrationForObjectClass)
      ambassador->startRegistrationForObjectClass(myHandle);
    if constexpr (K == DtFedAmbCall13_stopRegistrationForObjectClass) ambassador->stopRegistrationForObjectClass(myHandle);
  }

 private:
  unsigned int myHandle;
};

template <DtFedAmbCallKind13 K>
class DtCallbackWithInteractionClass13 : public DtFedAmbCallback13 {
 public:
  explicit DtCallbackWithInteractionClass13(unsigned int handle) : DtFedAmbCallback13(K), myHandle(handle) {}
  ~DtCallbackWithInteractionClass13() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall13_turnInteractionsOn) ambassador->turnInteractionsOn(myHandle);
    if constexpr (K == DtFedAmbCall13_turnInteractionsOff) ambassador->turnInteractionsOff(myHandle);
  }

 private:
  unsigned int myHandle;
};

// One layout for the eleven attribute-set callbacks (kinds 24 to 34); only kinds 29 and 33 take a tag, the
// others keep it empty.
template <DtFedAmbCallKind13 K>
class DtCallbackWithObjectAttributesOptTag13 : public DtFedAmbCallback13 {
 public:
  DtCallbackWithObjectAttributesOptTag13(unsigned int object, RTI::AttributeHandleSet const& attributes)
      : DtFedAmbCallback13(K), myObject(object), myAttributes(DtCopyAttributeSet(attributes)) {}
  DtCallbackWithObjectAttributesOptTag13(unsigned int object, RTI::AttributeHandleSet const& attributes,
                                       char const* tag)
      : DtFedAmbCallback13(K), myObject(object), myAttributes(DtCopyAttributeSet(attributes)), myTag(tag ? tag : "") {}
  ~DtCallbackWithObjectAttributesOptTag13() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    RTI::AttributeHandleSet const& set = *myAttributes;
    char const* tag = myTag.isEmpty() ? "" : myTag.c_str();
    if constexpr (K == DtFedAmbCall13_attributesInScope) ambassador->attributesInScope(myObject, set);
    if constexpr (K == DtFedAmbCall13_attributesOutOfScope) ambassador->attributesOutOfScope(myObject, set);
    if constexpr (K == DtFedAmbCall13_provideAttributeValueUpdate) ambassador->provideAttributeValueUpdate(myObject, set);
    if constexpr (K == DtFedAmbCall13_turnUpdatesOnForObjectInstance)
      ambassador->turnUpdatesOnForObjectInstance(myObject, set);
    if constexpr (K == DtFedAmbCall13_turnUpdatesOffForObjectInstance)
      ambassador->turnUpdatesOffForObjectInstance(myObject, set);
    if constexpr (K == DtFedAmbCall13_requestAttributeOwnershipAssumption)
      ambassador->requestAttributeOwnershipAssumption(myObject, set, tag);
    if constexpr (K == DtFedAmbCall13_attributeOwnershipDivestitureNotification)
      ambassador->attributeOwnershipDivestitureNotification(myObject, set);
    if constexpr (K == DtFedAmbCall13_attributeOwnershipAcquisitionNotification)
      ambassador->attributeOwnershipAcquisitionNotification(myObject, set);
    if constexpr (K == DtFedAmbCall13_attributeOwnershipUnavailable)
      ambassador->attributeOwnershipUnavailable(myObject, set);
    if constexpr (K == DtFedAmbCall13_requestAttributeOwnershipRelease)
      ambassador->requestAttributeOwnershipRelease(myObject, set, tag);
    if constexpr (K == DtFedAmbCall13_confirmAttributeOwnershipAcquisitionCancellation)
      ambassador->confirmAttributeOwnershipAcquisitionCancellation(myObject, set);
  }

 private:
  unsigned int myObject;
  DtOwnedAttributeSet13 myAttributes;
  QORRti::DtString myTag;
};

template <DtFedAmbCallKind13 K>
class DtCallbackWithObjectAttributeOptFederate13 : public DtFedAmbCallback13 {
 public:
  DtCallbackWithObjectAttributeOptFederate13(unsigned int object, unsigned int attribute, unsigned int federate = 0)
      : DtFedAmbCallback13(K), myObject(object), myAttribute(attribute), myFederate(federate) {}
  ~DtCallbackWithObjectAttributeOptFederate13() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall13_informAttributeOwnership)
      ambassador->informAttributeOwnership(myObject, myAttribute, myFederate);
    if constexpr (K == DtFedAmbCall13_attributeIsNotOwned) ambassador->attributeIsNotOwned(myObject, myAttribute);
    if constexpr (K == DtFedAmbCall13_attributeOwnedByRTI) ambassador->attributeOwnedByRTI(myObject, myAttribute);
  }

 private:
  unsigned int myObject;
  unsigned int myAttribute;
  unsigned int myFederate;
};

template <DtFedAmbCallKind13 K>
class DtCallbackWithTime13 : public DtFedAmbCallback13 {
 public:
  explicit DtCallbackWithTime13(DtOwnedTime13 time) : DtFedAmbCallback13(K), myTime(std::move(time)) {}
  ~DtCallbackWithTime13() override {}
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override {
    if (!ambassador) return;
    if constexpr (K == DtFedAmbCall13_timeRegulationEnabled) {
      if (!myTime) DtThrowMissingTime("timeRegulationEnabled");
      ambassador->timeRegulationEnabled(*myTime);
    }
    if constexpr (K == DtFedAmbCall13_timeConstrainedEnabled) {
      if (!myTime) DtThrowMissingTime("timeConstrainedEnabled");
      ambassador->timeConstrainedEnabled(*myTime);
    }
    if constexpr (K == DtFedAmbCall13_timeAdvanceGrant) {
      if (!myTime) DtThrowMissingTime("timeAdvanceGrant");
      ambassador->timeAdvanceGrant(*myTime);
    }
  }

 private:
  DtOwnedTime13 myTime;
};

class DtCbInitiateFederateRestore13 : public DtFedAmbCallback13 {
 public:
  DtCbInitiateFederateRestore13(char const* label, unsigned int federate);
  ~DtCbInitiateFederateRestore13() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  QORRti::DtString myLabel;
  unsigned int myFederate;
};

class DtCbDiscoverObjectInstance13 : public DtFedAmbCallback13 {
 public:
  DtCbDiscoverObjectInstance13(unsigned int object, unsigned int objectClass, char const* name);
  ~DtCbDiscoverObjectInstance13() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  unsigned int myObject;
  unsigned int myClass;
  QORRti::DtString myName;
};

// The constructor taken fixes the kind: without a time the untimed one (18), with a time and retraction handle
// the timed one (19).
class DtCbReflectAttributeValues13 : public DtFedAmbCallback13 {
 public:
  DtCbReflectAttributeValues13(unsigned int object, RTI::AttributeHandleValuePairSet const& values, char const* tag);
  DtCbReflectAttributeValues13(unsigned int object, RTI::AttributeHandleValuePairSet const& values, DtOwnedTime13 time,
                             char const* tag, RTI::EventRetractionHandle_s retraction);
  ~DtCbReflectAttributeValues13() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  unsigned int myObject;
  DtOwnedAttributeValues13 myValues;
  QORRti::DtString myTag;
  DtOwnedTime13 myTime;
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbReceiveInteraction13 : public DtFedAmbCallback13 {
 public:
  DtCbReceiveInteraction13(unsigned int interaction, RTI::ParameterHandleValuePairSet const& values, char const* tag);
  DtCbReceiveInteraction13(unsigned int interaction, RTI::ParameterHandleValuePairSet const& values, DtOwnedTime13 time,
                         char const* tag, RTI::EventRetractionHandle_s retraction);
  ~DtCbReceiveInteraction13() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  unsigned int myInteraction;
  DtOwnedParameterValues13 myValues;
  QORRti::DtString myTag;
  DtOwnedTime13 myTime;
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbRemoveObjectInstance13 : public DtFedAmbCallback13 {
 public:
  DtCbRemoveObjectInstance13(unsigned int object, char const* tag);
  DtCbRemoveObjectInstance13(unsigned int object, DtOwnedTime13 time, char const* tag,
                           RTI::EventRetractionHandle_s retraction);
  ~DtCbRemoveObjectInstance13() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  unsigned int myObject;
  QORRti::DtString myTag;
  DtOwnedTime13 myTime;
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbRequestRetraction13 : public DtFedAmbCallback13 {
 public:
  explicit DtCbRequestRetraction13(RTI::EventRetractionHandle_s retraction);
  ~DtCbRequestRetraction13() override;
  void evokeCallback(RTI::FederateAmbassador* ambassador) const override;

 private:
  RTI::EventRetractionHandle_s myRetraction;
};

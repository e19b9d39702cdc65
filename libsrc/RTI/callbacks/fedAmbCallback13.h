/*
 * Declares an abstract callback record and the concrete records derived from it, so that callbacks
 * of differing signatures can be held and delivered through one base pointer. Callbacks that share
 * an argument shape share a template whose parameter is the kind; the rest have classes of their
 * own. The kind is fixed at construction and decides which ambassador method evokeCallback
 * reaches. A reflection may be narrowed with keepValues between construction and delivery.
 */
#pragma once

#include <QOR/qzutil/qzString.h>

#include <RTI.hh>
#include <functional>
#include <memory>

#include "valueSets13.h"

// The callback records of the HLA 1.3 build: each holds its own copy of one RTI::FederateAmbassador callback's
// arguments, in the API's own values, and replays it on an ambassador. The engine's records (the 1516-2010
// values) are compiled into the same library under the same names, hence a namespace of their own.
namespace QORHla13 {

// The callbacks in the API's order, the untimed overload of each reflect, receive and remove first.
enum DtFedAmbCallKind {
  // Starts at zero and runs without gaps because the values index the name table in the source
  // file; a new kind has to be inserted at the same position in both.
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
  // The T suffix marks the overload with a time and a retraction handle. The API has one method
  // name for both forms, so the kind is what tells the two records apart.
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
  // Has to stay last: its value is the upper bound for the name lookup and fixes the expected size
  // of the name table.
  DtFedAmbCall_invalid
};

// Does not return null; values outside the enum give a fixed placeholder text.
char const* callbackKindToString(DtFedAmbCallKind kind);

// Base of the records. It stores only the kind, which lets a holder of a base pointer tell what a
// record is before evoking it or casting it to its concrete class.
class DtFedAmbCallback {
 public:
  explicit DtFedAmbCallback(DtFedAmbCallKind kind) : myKind(kind) {}
  // Copying is disabled, so a record is handled by pointer or reference and cannot be sliced down
  // to its base.
  DtFedAmbCallback(DtFedAmbCallback const&) = delete;
  DtFedAmbCallback& operator=(DtFedAmbCallback const&) = delete;
  // Virtual so that deleting a record through a base pointer also releases the strings, sets and
  // times held by the derived class.
  virtual ~DtFedAmbCallback();
  // Nothing for a null ambassador; the ambassador's exceptions pass through.
  virtual void evokeCallback(RTI::FederateAmbassador* fedAmb) const = 0;
  DtFedAmbCallKind callbackKind() const { return myKind; }

 private:
  // Const because the derived records rely on it to choose the overload; changing it later could
  // make an untimed record take the timed path with no time.
  DtFedAmbCallKind const myKind;
};

// Carries no data beyond the kind. As with the other templates here, evokeCallback is defined in
// the source file and exists only for the kinds instantiated there.
template <DtFedAmbCallKind K>
class DtFedAmbCallbackVoid : public DtFedAmbCallback {
 public:
  DtFedAmbCallbackVoid() : DtFedAmbCallback(K) {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;
};

template <DtFedAmbCallKind K>
class DtCallbackWithString : public DtFedAmbCallback {
 public:
  // Null becomes an empty string, so the federate does not receive a null pointer.
  explicit DtCallbackWithString(char const* text) : DtFedAmbCallback(K), myString(text ? text : "") {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  QORRti::DtString myString;
};

template <DtFedAmbCallKind K>
class DtCallbackWithTwoStrings : public DtFedAmbCallback {
 public:
  // Each string is checked for null on its own, so one may be missing while the other is kept.
  DtCallbackWithTwoStrings(char const* first, char const* second)
      : DtFedAmbCallback(K), myFirst(first ? first : ""), mySecond(second ? second : "") {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  QORRti::DtString myFirst;
  QORRti::DtString mySecond;
};

// Usable for the start and stop registration kinds, which differ only in the method called.
template <DtFedAmbCallKind K>
class DtCallbackWithObjectClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithObjectClass(unsigned int handle) : DtFedAmbCallback(K), myHandle(handle) {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  unsigned int myHandle;
};

// Usable for turnInteractionsOn and turnInteractionsOff, whose handle is an interaction class.
template <DtFedAmbCallKind K>
class DtCallbackWithInteractionClass : public DtFedAmbCallback {
 public:
  explicit DtCallbackWithInteractionClass(unsigned int handle) : DtFedAmbCallback(K), myHandle(handle) {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  unsigned int myHandle;
};

template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributesOptTag : public DtFedAmbCallback {
 public:
  // For the kinds whose callback has no tag; myTag is left default-constructed.
  DtCallbackWithObjectAttributesOptTag(unsigned int object, DtAttributeHandleSet13 const& attributes)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes) {}
  // For the two ownership requests that pass a tag on; a null tag is stored as empty.
  DtCallbackWithObjectAttributesOptTag(unsigned int object, DtAttributeHandleSet13 const& attributes, char const* tag)
      : DtFedAmbCallback(K), myObject(object), myAttributes(attributes), myTag(tag ? tag : "") {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  unsigned int myObject;
  // Held by value, so the record does not depend on the caller's set after construction.
  DtAttributeHandleSet13 myAttributes;
  QORRti::DtString myTag;
};

template <DtFedAmbCallKind K>
class DtCallbackWithObjectAttributeOptFederate : public DtFedAmbCallback {
 public:
  // For informAttributeOwnership, the one kind here that reports a federate.
  DtCallbackWithObjectAttributeOptFederate(unsigned int object, unsigned int attribute, unsigned int federate)
      : DtFedAmbCallback(K), myObject(object), myAttribute(attribute), myFederate(federate) {}
  DtCallbackWithObjectAttributeOptFederate(unsigned int object, unsigned int attribute)
      : DtFedAmbCallback(K), myObject(object), myAttribute(attribute) {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  unsigned int myObject;
  unsigned int myAttribute;
  // Stays 0 with the two-argument constructor. An informAttributeOwnership record built that way
  // would report federate 0, so that kind needs the three-argument form.
  unsigned int myFederate = 0;
};

// Fails at delivery with "time is NULL!" when the queue could make no copy of the time.
template <DtFedAmbCallKind K>
class DtCallbackWithTime : public DtFedAmbCallback {
 public:
  // Takes over the time object; the caller's pointer is null afterwards.
  explicit DtCallbackWithTime(std::unique_ptr<RTI::FedTime> time) : DtFedAmbCallback(K), myTime(std::move(time)) {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  // Held by pointer because FedTime is a polymorphic API type whose concrete class belongs to the
  // federation's time implementation. May be null until delivery checks it.
  std::unique_ptr<RTI::FedTime> myTime;
};

class DtCbInitiateFederateRestore : public DtFedAmbCallback {
 public:
  DtCbInitiateFederateRestore(char const* label, unsigned int federate);
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  QORRti::DtString myLabel;
  unsigned int myFederate;
};

class DtCbDiscoverObjectInstance : public DtFedAmbCallback {
 public:
  DtCbDiscoverObjectInstance(unsigned int object, unsigned int objectClass, char const* name);
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;
  // Lets a holder match the record to an object instance without evoking it.
  unsigned int object() const { return myObject; }

 private:
  unsigned int myObject;
  unsigned int myClass;
  QORRti::DtString myName;
};

class DtCbReflectAttributeValues : public DtFedAmbCallback {
 public:
  // Selects the untimed kind; the timed constructor below selects the T kind. The choice of
  // constructor is thus what decides the overload delivered.
  DtCbReflectAttributeValues(unsigned int object, RTI::AttributeHandleValuePairSet const& values, char const* tag);
  DtCbReflectAttributeValues(unsigned int object, RTI::AttributeHandleValuePairSet const& values,
                             std::unique_ptr<RTI::FedTime> time, char const* tag,
                             RTI::EventRetractionHandle_s retraction);
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;
  unsigned int object() const { return myObject; }
  // Narrows the copy to the attributes kept, for a delivery that follows the subscriptions in force then; how
  // many are left.
  std::size_t keepValues(std::function<bool(unsigned int)> const& keep);

 private:
  unsigned int myObject;
  // Rebuilt in order when narrowed: the set's own removal moves its last pair.
  std::unique_ptr<DtAhvps13> myValues;
  // Null tags are stored as empty strings by both constructors.
  QORRti::DtString myTag;
  // Null in an untimed record, where that is normal; null in a timed record makes evokeCallback
  // throw.
  std::unique_ptr<RTI::FedTime> myTime;
  // Value-initialised for the untimed form, which does not pass it on.
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbReceiveInteraction : public DtFedAmbCallback {
 public:
  // The values are copied out of the given set, so the caller keeps ownership of it and may reuse
  // it.
  DtCbReceiveInteraction(unsigned int interaction, RTI::ParameterHandleValuePairSet const& parameters, char const* tag);
  DtCbReceiveInteraction(unsigned int interaction, RTI::ParameterHandleValuePairSet const& parameters,
                         std::unique_ptr<RTI::FedTime> time, char const* tag, RTI::EventRetractionHandle_s retraction);
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  unsigned int myInteraction;
  // Set by both constructors and not replaced later, as an interaction has no counterpart to
  // keepValues.
  std::unique_ptr<DtPhvps13> myParameters;
  QORRti::DtString myTag;
  std::unique_ptr<RTI::FedTime> myTime;
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbRemoveObjectInstance : public DtFedAmbCallback {
 public:
  DtCbRemoveObjectInstance(unsigned int object, char const* tag);
  DtCbRemoveObjectInstance(unsigned int object, std::unique_ptr<RTI::FedTime> time, char const* tag,
                           RTI::EventRetractionHandle_s retraction);
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;
  // Gives the removed instance's handle, so that a pending removal can be related to discoveries
  // and reflections of the same object.
  unsigned int object() const { return myObject; }

 private:
  unsigned int myObject;
  QORRti::DtString myTag;
  std::unique_ptr<RTI::FedTime> myTime;
  RTI::EventRetractionHandle_s myRetraction{};
};

class DtCbRequestRetraction : public DtFedAmbCallback {
 public:
  explicit DtCbRequestRetraction(RTI::EventRetractionHandle_s retraction)
      : DtFedAmbCallback(DtFedAmbCall_requestRetraction), myRetraction(retraction) {}
  void evokeCallback(RTI::FederateAmbassador* fedAmb) const override;

 private:
  // Stored by value; unlike the timed records, this one has the handle as its only argument and
  // needs no time.
  RTI::EventRetractionHandle_s myRetraction;
};

}  // namespace QORHla13

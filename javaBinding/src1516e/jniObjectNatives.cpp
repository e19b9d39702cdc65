// The object management natives: name reservation, registration, updates, interactions, deletion, value
// update requests and transportation types. The time-stamped forms of updates, interactions and deletions
// take their time as a Java object (2), a double (3) or a long (4) and meet in one shared body per service.

#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Time.h>
#include <jni.h>

#include <memory>
#include <set>
#include <string>

#include "jniNativeForms.h"
#include "jniServiceFrame.h"
#include "jrtiKeptValues.h"

using namespace rti1516e;

namespace {

// The lists of the sends, untimed; a timed send adds InvalidLogicalTime.
using jrtiUpdateThrows = jrtiThrows<AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined>;
using jrtiInteractionThrows =
    jrtiThrows<InteractionClassNotPublished, InteractionParameterNotDefined, InteractionClassNotDefined, jrtiJoined>;
using jrtiDeleteThrows = jrtiThrows<DeletePrivilegeNotHeld, ObjectInstanceNotKnown, jrtiJoined>;

// The shared body of a timed send: the service's retraction handle written after whether one follows (one without a
// value is written as nothing). Without the flag the Java side could only guess from the bytes left in the
// buffer whether a handle came, and would answer wrongly when the handle's bytes match the arguments'.
template <class Throws, class Send>
void timedSend(JniMessageFactory* factory, JNIEnv* env, Send const& send) {
  try {
    rti1516e::MessageRetractionHandle const handle = send(*factory->getRtiAmb());
    JniMessageEncoder* encoder = factory->getEncoder();
    encoder->writeBool(handle.isValid());
    encoder->writeMessageRetractionHandle(handle);
  } catch (...) {
    jrtiMapException<jrtiThrows<InvalidLogicalTime, Throws>>(env);
  }
}

template <class Values>
using KeptLease = JrtiKeptLease<Values, rti1516e::VariableLengthData>;

// The arguments of an update: the object, its values and the tag, which refer into the buffer.
struct UpdateArguments {
  explicit UpdateArguments(JniMessageFactory& factory)
      : object(factory.readObjectInstanceHandle()), values((*kept).values), tag((*kept).tag) {
    factory.refillAttributeHandleValueMap(values);
    // A tag the message does not hold whole is empty, never the tag of the thread's last call.
    tag.setDataPointer(nullptr, 0);
    factory.readVLD(tag);
  }
  KeptLease<rti1516e::AttributeHandleValueMap> kept;
  rti1516e::ObjectInstanceHandle object;
  rti1516e::AttributeHandleValueMap& values;
  rti1516e::VariableLengthData& tag;
};

struct InteractionArguments {
  explicit InteractionArguments(JniMessageFactory& factory)
      : interaction(factory.readInteractionClassHandle()), values((*kept).values), tag((*kept).tag) {
    factory.refillParameterHandleValueMap(values);
    // A tag the message does not hold whole is empty, never the tag of the thread's last call.
    tag.setDataPointer(nullptr, 0);
    factory.readVLD(tag);
  }
  KeptLease<rti1516e::ParameterHandleValueMap> kept;
  rti1516e::InteractionClassHandle interaction;
  rti1516e::ParameterHandleValueMap& values;
  rti1516e::VariableLengthData& tag;
};

struct DeleteArguments {
  explicit DeleteArguments(JniMessageFactory& factory) : object(factory.readObjectInstanceHandle()) {
    factory.readVLD(tag);
  }
  rti1516e::ObjectInstanceHandle object;
  rti1516e::VariableLengthData tag;
};

// The three time forms of a service whose arguments are read as Arguments and whose shared body is Body: the
// time as a Java object (wrapped by the federation's Java-backed factory), or a double or a long read after the
// other arguments. Nothing reaches the service from a message that was cut short or malformed.
template <class Arguments, class Body>
void javaTimeForm(JNIEnv* env, jobject time, jlong pointer, wchar_t const* service, Body body) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    Arguments const arguments(*factory);
    if (!jrtiArgumentsRead(env, *factory, service)) return;
    std::unique_ptr<rti1516e::LogicalTime> const wrapped = jrtiJavaTime(env, factory->getRtiAmb(), time);
    if (wrapped == nullptr) return;
    body(factory, env, arguments, *wrapped);
  }
  JRTI_CATCH_ALL
}

template <class Time, class Value, class Arguments, class Body>
void builtInTimeForm(JNIEnv* env, jlong pointer, wchar_t const* service, Value (JniMessageFactory::*readTime)(),
                     Body body) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    Arguments const arguments(*factory);
    Value const value = (factory->*readTime)();
    if (!jrtiArgumentsRead(env, *factory, service)) return;
    body(factory, env, arguments, Time(value));
  }
  JRTI_CATCH_ALL
}

// The untimed form of a service whose arguments are read as Arguments.
template <class Throws, class Arguments, class Call>
void untimedForm(JNIEnv* env, jlong pointer, wchar_t const* service, Call const& call) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    Arguments const arguments(*factory);
    if (!jrtiArgumentsRead(env, *factory, service)) return;
    call(*factory->getRtiAmb(), arguments);
  } catch (...) {
    jrtiMapException<Throws>(env);
  }
}

void nativeUpdateAttributeValues(JniMessageFactory* factory, JNIEnv* env, UpdateArguments const& a,
                                 rti1516e::LogicalTime const& t) {
  timedSend<jrtiUpdateThrows>(
      factory, env, [&](RTIambassador& amb) { return amb.updateAttributeValues(a.object, a.values, a.tag, t); });
}
void nativeSendInteraction(JniMessageFactory* factory, JNIEnv* env, InteractionArguments const& a,
                           rti1516e::LogicalTime const& t) {
  timedSend<jrtiInteractionThrows>(
      factory, env, [&](RTIambassador& amb) { return amb.sendInteraction(a.interaction, a.values, a.tag, t); });
}
void nativeDeleteObjectInstance(JniMessageFactory* factory, JNIEnv* env, DeleteArguments const& a,
                                rti1516e::LogicalTime const& t) {
  timedSend<jrtiDeleteThrows>(factory, env,
                              [&](RTIambassador& amb) { return amb.deleteObjectInstance(a.object, a.tag, t); });
}

}  // namespace

extern "C" {

// clang-format off
JRTI_NAMED_NATIVE(reserveObjectInstanceName, (IllegalName, jrtiJoined),
    [](RTIambassador& amb, std::wstring const& name) { amb.reserveObjectInstanceName(name); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(releaseObjectInstanceName, (ObjectInstanceNameNotReserved, jrtiJoined),
    [](RTIambassador& amb, std::wstring const& name) { amb.releaseObjectInstanceName(name); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(reserveMultipleObjectInstanceName, (IllegalName, NameSetWasEmpty, jrtiJoined),
    [](RTIambassador& amb, std::set<std::wstring> const& names) { amb.reserveMultipleObjectInstanceName(names); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(releaseMultipleObjectInstanceName, (ObjectInstanceNameNotReserved, jrtiJoined),
    [](RTIambassador& amb, std::set<std::wstring> const& names) { amb.releaseMultipleObjectInstanceName(names); })
// clang-format on

// clang-format off
JRTI_NAMED_AS(registerObjectInstance1, registerObjectInstance, (ObjectClassNotPublished, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls) { return amb.registerObjectInstance(cls); })
JRTI_NAMED_AS(registerObjectInstance2, registerObjectInstance,
    (ObjectInstanceNameInUse, ObjectInstanceNameNotReserved, ObjectClassNotPublished, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, std::wstring const& name) {
      return amb.registerObjectInstance(cls, name); })
// clang-format on

void JRTI_NATIVE(updateAttributeValues1)(JNIEnv* env, jobject, jlong pointer) {
  untimedForm<jrtiUpdateThrows, UpdateArguments>(
      env, pointer, L"updateAttributeValues",
      [](RTIambassador& amb, UpdateArguments const& a) { amb.updateAttributeValues(a.object, a.values, a.tag); });
}

void JRTI_NATIVE(updateAttributeValues2)(JNIEnv* env, jobject, jobject time, jlong pointer) {
  javaTimeForm<UpdateArguments>(env, time, pointer, L"updateAttributeValues", nativeUpdateAttributeValues);
}

void JRTI_NATIVE(updateAttributeValues3)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAfloat64Time, double, UpdateArguments>(
      env, pointer, L"updateAttributeValues", &JniMessageFactory::readDouble, nativeUpdateAttributeValues);
}

void JRTI_NATIVE(updateAttributeValues4)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAinteger64Time, long, UpdateArguments>(
      env, pointer, L"updateAttributeValues", &JniMessageFactory::readJLong, nativeUpdateAttributeValues);
}

void JRTI_NATIVE(sendInteraction1)(JNIEnv* env, jobject, jlong pointer) {
  untimedForm<jrtiInteractionThrows, InteractionArguments>(
      env, pointer, L"sendInteraction",
      [](RTIambassador& amb, InteractionArguments const& a) { amb.sendInteraction(a.interaction, a.values, a.tag); });
}

void JRTI_NATIVE(sendInteraction2)(JNIEnv* env, jobject, jobject time, jlong pointer) {
  javaTimeForm<InteractionArguments>(env, time, pointer, L"sendInteraction", nativeSendInteraction);
}

void JRTI_NATIVE(sendInteraction3)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAfloat64Time, double, InteractionArguments>(
      env, pointer, L"sendInteraction", &JniMessageFactory::readDouble, nativeSendInteraction);
}

void JRTI_NATIVE(sendInteraction4)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAinteger64Time, long, InteractionArguments>(
      env, pointer, L"sendInteraction", &JniMessageFactory::readJLong, nativeSendInteraction);
}

// clang-format off
JRTI_NAMED_AS(deleteObjectInstance1, deleteObjectInstance, (jrtiDeleteThrows),
    [](RTIambassador& amb, ObjectInstanceHandle object, VariableLengthData const& tag) {
      amb.deleteObjectInstance(object, tag); })
// clang-format on

void JRTI_NATIVE(deleteObjectInstance2)(JNIEnv* env, jobject, jobject time, jlong pointer) {
  javaTimeForm<DeleteArguments>(env, time, pointer, L"deleteObjectInstance", nativeDeleteObjectInstance);
}

void JRTI_NATIVE(deleteObjectInstance3)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAfloat64Time, double, DeleteArguments>(
      env, pointer, L"deleteObjectInstance", &JniMessageFactory::readDouble, nativeDeleteObjectInstance);
}

void JRTI_NATIVE(deleteObjectInstance4)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAinteger64Time, long, DeleteArguments>(
      env, pointer, L"deleteObjectInstance", &JniMessageFactory::readJLong, nativeDeleteObjectInstance);
}

// clang-format off
JRTI_NAMED_NATIVE(localDeleteObjectInstance,
    (OwnershipAcquisitionPending, FederateOwnsAttributes, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, ObjectInstanceHandle object) { amb.localDeleteObjectInstance(object); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(requestAttributeValueUpdate, (AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, ObjectInstanceHandle object, AttributeHandleSet const& attributes,
       VariableLengthData const& tag) { amb.requestAttributeValueUpdate(object, attributes, tag); })
// clang-format on

// clang-format off
JRTI_NAMED_AS(requestObjectClassAttributeValueUpdate, requestAttributeValueUpdate,
    (AttributeNotDefined, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle objectClass, AttributeHandleSet const& attributes,
       VariableLengthData const& tag) { amb.requestAttributeValueUpdate(objectClass, attributes, tag); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(requestAttributeTransportationTypeChange,
    (AttributeAlreadyBeingChanged, AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown,
     InvalidTransportationType, jrtiJoined),
    [](RTIambassador& amb, ObjectInstanceHandle object, AttributeHandleSet const& attributes,
       TransportationType type) { amb.requestAttributeTransportationTypeChange(object, attributes, type); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(queryAttributeTransportationType, (AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, ObjectInstanceHandle object, AttributeHandle attribute) {
      amb.queryAttributeTransportationType(object, attribute); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(requestInteractionTransportationTypeChange,
    (InteractionClassAlreadyBeingChanged, InteractionClassNotPublished, InteractionClassNotDefined,
     InvalidTransportationType, jrtiJoined),
    [](RTIambassador& amb, InteractionClassHandle interaction, TransportationType type) {
      amb.requestInteractionTransportationTypeChange(interaction, type); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(queryInteractionTransportationType, (InteractionClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, FederateHandle federate, InteractionClassHandle interaction) {
      amb.queryInteractionTransportationType(federate, interaction); })
// clang-format on

}  // extern "C"

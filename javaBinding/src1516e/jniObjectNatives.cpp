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

using namespace rti1516e;

namespace {

void nativeUpdateAttributeValues(JniMessageFactory* factory, rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                 rti1516e::ObjectInstanceHandle const& object,
                                 rti1516e::AttributeHandleValueMap const& values,
                                 rti1516e::VariableLengthData const& tag, rti1516e::LogicalTime const& time) {
  try {
    rti1516e::MessageRetractionHandle const handle = ambassador->updateAttributeValues(object, values, tag, time);
    JniMessageEncoder* encoder = factory->getEncoder();
    encoder->writeBool(handle.isValid());
    encoder->writeMessageRetractionHandle(handle);
  }
  JRTI_CATCH(InvalidLogicalTime)
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void nativeSendInteraction(JniMessageFactory* factory, rti1516e::RTIambassador* ambassador, JNIEnv* env,
                           rti1516e::InteractionClassHandle const& interaction,
                           rti1516e::ParameterHandleValueMap const& values, rti1516e::VariableLengthData const& tag,
                           rti1516e::LogicalTime const& time) {
  try {
    rti1516e::MessageRetractionHandle const handle = ambassador->sendInteraction(interaction, values, tag, time);
    JniMessageEncoder* encoder = factory->getEncoder();
    // Whether a handle follows: one without a value is written as nothing.
    encoder->writeBool(handle.isValid());
    encoder->writeMessageRetractionHandle(handle);
  }
  JRTI_CATCH(InvalidLogicalTime)
  JRTI_CATCH(InteractionClassNotPublished)
  JRTI_CATCH(InteractionParameterNotDefined)
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void nativeDeleteObjectInstance(JniMessageFactory* factory, rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                rti1516e::ObjectInstanceHandle const& object, rti1516e::VariableLengthData const& tag,
                                rti1516e::LogicalTime const& time) {
  try {
    rti1516e::MessageRetractionHandle const handle = ambassador->deleteObjectInstance(object, tag, time);
    JniMessageEncoder* encoder = factory->getEncoder();
    // Whether a handle follows: one without a value is written as nothing.
    encoder->writeBool(handle.isValid());
    encoder->writeMessageRetractionHandle(handle);
  }
  JRTI_CATCH(InvalidLogicalTime)
  JRTI_CATCH(DeletePrivilegeNotHeld)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

// The maps and tag records of one kind of call, kept per thread between calls: their entries and records are
// made once and pointed at each call's bytes in place, so that a stream of updates or interactions allocates
// nothing here. A native entered again on the same thread while they are in use (from a callback) gets its own.
template <class Values>
struct KeptValues {
  Values values;
  rti1516e::VariableLengthData tag;
  bool busy = false;
};

template <class Values>
class KeptLease {
 public:
  KeptLease() {
    thread_local KeptValues<Values> kept;
    if (!kept.busy) {
      kept.busy = true;
      myKept = &kept;
    } else {
      myOwn.reset(new KeptValues<Values>);
      myKept = myOwn.get();
    }
  }
  ~KeptLease() {
    if (myOwn == nullptr) myKept->busy = false;
  }
  KeptLease(KeptLease const&) = delete;
  KeptLease& operator=(KeptLease const&) = delete;
  KeptValues<Values>& operator*() const { return *myKept; }

 private:
  KeptValues<Values>* myKept = nullptr;
  std::unique_ptr<KeptValues<Values>> myOwn;
};

// The arguments of an update: the object, its values and the tag, which refer into the buffer.
struct UpdateArguments {
  explicit UpdateArguments(JniMessageFactory& factory)
      : object(factory.readObjectInstanceHandle()), values((*kept).values), tag((*kept).tag) {
    factory.refillAttributeHandleValueMap(values);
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

void updateBody(JniMessageFactory* factory, JNIEnv* env, UpdateArguments const& a, rti1516e::LogicalTime const& t) {
  nativeUpdateAttributeValues(factory, factory->getRtiAmb(), env, a.object, a.values, a.tag, t);
}
void interactionBody(JniMessageFactory* factory, JNIEnv* env, InteractionArguments const& a,
                     rti1516e::LogicalTime const& t) {
  nativeSendInteraction(factory, factory->getRtiAmb(), env, a.interaction, a.values, a.tag, t);
}
void deleteBody(JniMessageFactory* factory, JNIEnv* env, DeleteArguments const& a, rti1516e::LogicalTime const& t) {
  nativeDeleteObjectInstance(factory, factory->getRtiAmb(), env, a.object, a.tag, t);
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

void JRTI_NATIVE(registerObjectInstance1)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    rti1516e::ObjectClassHandle const objectClass = factory->readObjectClassHandle();
    if (!jrtiArgumentsRead(env, *factory, L"registerObjectInstance")) return;
    rti1516e::ObjectInstanceHandle const object = factory->getRtiAmb()->registerObjectInstance(objectClass);
    factory->getEncoder()->writeObjInstHandle(object);
  }
  JRTI_CATCH(ObjectClassNotPublished)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(registerObjectInstance2)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    rti1516e::ObjectClassHandle const objectClass = factory->readObjectClassHandle();
    std::wstring name;
    factory->readWString(name);
    if (!jrtiArgumentsRead(env, *factory, L"registerObjectInstance")) return;
    rti1516e::ObjectInstanceHandle const object = factory->getRtiAmb()->registerObjectInstance(objectClass, name);
    factory->getEncoder()->writeObjInstHandle(object);
  }
  JRTI_CATCH(ObjectInstanceNameInUse)
  JRTI_CATCH(ObjectInstanceNameNotReserved)
  JRTI_CATCH(ObjectClassNotPublished)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(updateAttributeValues1)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    UpdateArguments const a(*factory);
    if (!jrtiArgumentsRead(env, *factory, L"updateAttributeValues")) return;
    factory->getRtiAmb()->updateAttributeValues(a.object, a.values, a.tag);
  }
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(updateAttributeValues2)(JNIEnv* env, jobject, jobject time, jlong pointer) {
  javaTimeForm<UpdateArguments>(env, time, pointer, L"updateAttributeValues", updateBody);
}

void JRTI_NATIVE(updateAttributeValues3)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAfloat64Time, double, UpdateArguments>(env, pointer, L"updateAttributeValues",
                                                                     &JniMessageFactory::readDouble, updateBody);
}

void JRTI_NATIVE(updateAttributeValues4)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAinteger64Time, long, UpdateArguments>(env, pointer, L"updateAttributeValues",
                                                                     &JniMessageFactory::readJLong, updateBody);
}

void JRTI_NATIVE(sendInteraction1)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    InteractionArguments const a(*factory);
    if (!jrtiArgumentsRead(env, *factory, L"sendInteraction")) return;
    factory->getRtiAmb()->sendInteraction(a.interaction, a.values, a.tag);
  }
  JRTI_CATCH(InteractionClassNotPublished)
  JRTI_CATCH(InteractionParameterNotDefined)
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(sendInteraction2)(JNIEnv* env, jobject, jobject time, jlong pointer) {
  javaTimeForm<InteractionArguments>(env, time, pointer, L"sendInteraction", interactionBody);
}

void JRTI_NATIVE(sendInteraction3)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAfloat64Time, double, InteractionArguments>(
      env, pointer, L"sendInteraction", &JniMessageFactory::readDouble, interactionBody);
}

void JRTI_NATIVE(sendInteraction4)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAinteger64Time, long, InteractionArguments>(
      env, pointer, L"sendInteraction", &JniMessageFactory::readJLong, interactionBody);
}

void JRTI_NATIVE(deleteObjectInstance1)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    DeleteArguments const a(*factory);
    if (!jrtiArgumentsRead(env, *factory, L"deleteObjectInstance")) return;
    factory->getRtiAmb()->deleteObjectInstance(a.object, a.tag);
  }
  JRTI_CATCH(DeletePrivilegeNotHeld)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(deleteObjectInstance2)(JNIEnv* env, jobject, jobject time, jlong pointer) {
  javaTimeForm<DeleteArguments>(env, time, pointer, L"deleteObjectInstance", deleteBody);
}

void JRTI_NATIVE(deleteObjectInstance3)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAfloat64Time, double, DeleteArguments>(env, pointer, L"deleteObjectInstance",
                                                                     &JniMessageFactory::readDouble, deleteBody);
}

void JRTI_NATIVE(deleteObjectInstance4)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeForm<rti1516e::HLAinteger64Time, long, DeleteArguments>(env, pointer, L"deleteObjectInstance",
                                                                     &JniMessageFactory::readJLong, deleteBody);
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

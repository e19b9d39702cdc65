// The time management and time query natives. A service that takes a time or a lookahead comes as three
// natives, the value a Java object of the federation's Java-backed time, a double or a long, which meet in one
// shared routine per service; the queries answer in the same three forms through their return values.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <jni.h>

#include <memory>
#include <type_traits>

#include "Dt1516ejniLogicalTimeImpl.h"
#include "jniNativeForms.h"

// The ten exceptions of the advance requests.
#define JRTI_CATCH_ADVANCE                     \
  JRTI_CATCH(LogicalTimeAlreadyPassed)         \
  JRTI_CATCH(InvalidLogicalTime)               \
  JRTI_CATCH(InTimeAdvancingState)             \
  JRTI_CATCH(RequestForTimeRegulationPending)  \
  JRTI_CATCH(RequestForTimeConstrainedPending) \
  JRTI_CATCH_TAIL

namespace {

void nativeEnableTimeRegulation(rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                rti1516e::LogicalTimeInterval const& lookahead) {
  try {
    ambassador->enableTimeRegulation(lookahead);
  }
  JRTI_CATCH(InvalidLookahead)
  JRTI_CATCH(InTimeAdvancingState)
  JRTI_CATCH(RequestForTimeRegulationPending)
  JRTI_CATCH(TimeRegulationAlreadyEnabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void nativeModifyLookahead(rti1516e::RTIambassador* ambassador, JNIEnv* env,
                           rti1516e::LogicalTimeInterval const& lookahead) {
  try {
    ambassador->modifyLookahead(lookahead);
  }
  JRTI_CATCH(InvalidLookahead)
  JRTI_CATCH(InTimeAdvancingState)
  JRTI_CATCH(TimeRegulationIsNotEnabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void nativeTimeAdvanceRequest(rti1516e::RTIambassador* ambassador, JNIEnv* env, rti1516e::LogicalTime const& time) {
  try {
    ambassador->timeAdvanceRequest(time);
  }
  JRTI_CATCH_ADVANCE
  JRTI_CATCH_ALL
}

void nativeTimeAdvanceRequestAvailable(rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                       rti1516e::LogicalTime const& time) {
  try {
    ambassador->timeAdvanceRequestAvailable(time);
  }
  JRTI_CATCH_ADVANCE
  JRTI_CATCH_ALL
}

void nativeNextMessageRequest(rti1516e::RTIambassador* ambassador, JNIEnv* env, rti1516e::LogicalTime const& time) {
  try {
    ambassador->nextMessageRequest(time);
  }
  JRTI_CATCH_ADVANCE
  JRTI_CATCH_ALL
}

void nativeNextMessageRequestAvailable(rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                       rti1516e::LogicalTime const& time) {
  try {
    ambassador->nextMessageRequestAvailable(time);
  }
  JRTI_CATCH_ADVANCE
  JRTI_CATCH_ALL
}

void nativeFlushQueueRequest(rti1516e::RTIambassador* ambassador, JNIEnv* env, rti1516e::LogicalTime const& time) {
  try {
    ambassador->flushQueueRequest(time);
  }
  JRTI_CATCH_ADVANCE
  JRTI_CATCH_ALL
}

using TimeRoutine = void (*)(rti1516e::RTIambassador*, JNIEnv*, rti1516e::LogicalTime const&);
using IntervalRoutine = void (*)(rti1516e::RTIambassador*, JNIEnv*, rti1516e::LogicalTimeInterval const&);

// The object form: the Java value wrapped by the federation's Java-backed factory; without one, or for a null
// value, the Java exception and no call.
void javaTimeForm(JNIEnv* env, jobject time, jlong pointer, TimeRoutine routine) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    std::unique_ptr<rti1516e::LogicalTime> const wrapped = jrtiJavaTime(env, ambassador, time);
    if (wrapped == nullptr) return;
    routine(ambassador, env, *wrapped);
  }
  JRTI_CATCH_ALL
}

void javaIntervalForm(JNIEnv* env, jobject interval, jlong pointer, IntervalRoutine routine) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    std::unique_ptr<rti1516e::LogicalTimeInterval> const wrapped = jrtiJavaInterval(env, ambassador, interval);
    if (wrapped == nullptr) return;
    routine(ambassador, env, *wrapped);
  }
  JRTI_CATCH_ALL
}

// The double and long forms: the built-in value of the given kind.
template <class Value, class Routine, class Number>
void builtInForm(JNIEnv* env, Number number, jlong pointer, Routine routine) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    Value const value(number);
    routine(ambassador, env, value);
  }
  JRTI_CATCH_ALL
}

// The results of the double and long queries: GALT and LITS boxed when defined, else null; the logical time
// and the lookahead as their values.
jobject doubleIfDefined(JNIEnv* env, bool defined, rti1516e::HLAfloat64Time const& value) {
  return defined ? jrtiBoxedDouble(env, value.getTime()) : nullptr;
}
jobject longIfDefined(JNIEnv* env, bool defined, rti1516e::HLAinteger64Time const& value) {
  return defined ? jrtiBoxedLong(env, static_cast<jlong>(value.getTime())) : nullptr;
}
template <class Result, class Time>
Result timeOf(JNIEnv*, bool, Time const& value) {
  return static_cast<Result>(value.getTime());
}
template <class Result, class Interval>
Result intervalOf(JNIEnv*, bool, Interval const& value) {
  return static_cast<Result>(value.getInterval());
}

// Whether a query service says its time is defined; a service without that answer always fills it.
template <class Query>
bool definedBy(Query query) {
  if constexpr (std::is_void_v<decltype(query())>) {
    query();
    return true;
  } else {
    return query();
  }
}

}  // namespace

// A double or long query: the built-in value filled by the service, the result made from it; zero or null
// after a mapped exception.
#define JRTI_BUILT_IN_QUERY(Result, suffix, Value, service, result, catches)      \
  Result JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong pointer) {              \
    rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);    \
    if (ambassador == nullptr) return Result();                                   \
    try {                                                                         \
      Value value;                                                                \
      bool const defined = definedBy([&] { return ambassador->service(value); }); \
      return result(env, defined, value);                                         \
    }                                                                             \
    catches JRTI_CATCH_ALL return Result();                                       \
  }

// The three natives of a service with a time argument.
#define JRTI_TIME_NATIVES(service, routine)                                                                       \
  void JRTI_NATIVE(service##__Lhla_rti1516e_LogicalTime_2J)(JNIEnv * env, jobject, jobject time, jlong pointer) { \
    javaTimeForm(env, time, pointer, routine);                                                                    \
  }                                                                                                               \
  void JRTI_NATIVE(service##__DJ)(JNIEnv * env, jobject, jdouble time, jlong pointer) {                           \
    builtInForm<rti1516e::HLAfloat64Time>(env, static_cast<double>(time), pointer, routine);                      \
  }                                                                                                               \
  void JRTI_NATIVE(service##__JJ)(JNIEnv * env, jobject, jlong time, jlong pointer) {                             \
    builtInForm<rti1516e::HLAinteger64Time>(env, static_cast<long long>(time), pointer, routine);                 \
  }

#define JRTI_INTERVAL_NATIVES(service, routine)                                                              \
  void JRTI_NATIVE(service##__Lhla_rti1516e_LogicalTimeInterval_2J)(JNIEnv * env, jobject, jobject interval, \
                                                                    jlong pointer) {                         \
    javaIntervalForm(env, interval, pointer, routine);                                                       \
  }                                                                                                          \
  void JRTI_NATIVE(service##__DJ)(JNIEnv * env, jobject, jdouble lookahead, jlong pointer) {                 \
    builtInForm<rti1516e::HLAfloat64Interval>(env, static_cast<double>(lookahead), pointer, routine);        \
  }                                                                                                          \
  void JRTI_NATIVE(service##__JJ)(JNIEnv * env, jobject, jlong lookahead, jlong pointer) {                   \
    builtInForm<rti1516e::HLAinteger64Interval>(env, static_cast<long long>(lookahead), pointer, routine);   \
  }

extern "C" {

JRTI_INTERVAL_NATIVES(enableTimeRegulation, nativeEnableTimeRegulation)
JRTI_INTERVAL_NATIVES(modifyLookahead, nativeModifyLookahead)
JRTI_TIME_NATIVES(timeAdvanceRequest, nativeTimeAdvanceRequest)
JRTI_TIME_NATIVES(timeAdvanceRequestAvailable, nativeTimeAdvanceRequestAvailable)
JRTI_TIME_NATIVES(nextMessageRequest, nativeNextMessageRequest)
JRTI_TIME_NATIVES(nextMessageRequestAvailable, nativeNextMessageRequestAvailable)
JRTI_TIME_NATIVES(flushQueueRequest, nativeFlushQueueRequest)

void JRTI_NATIVE(disableTimeRegulation)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->disableTimeRegulation();
  }
  JRTI_CATCH(TimeRegulationIsNotEnabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(enableTimeConstrained)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->enableTimeConstrained();
  }
  JRTI_CATCH(InTimeAdvancingState)
  JRTI_CATCH(RequestForTimeConstrainedPending)
  JRTI_CATCH(TimeConstrainedAlreadyEnabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(disableTimeConstrained)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->disableTimeConstrained();
  }
  JRTI_CATCH(TimeConstrainedIsNotEnabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(enableAsynchronousDelivery)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->enableAsynchronousDelivery();
  }
  JRTI_CATCH(AsynchronousDeliveryAlreadyEnabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(disableAsynchronousDelivery)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->disableAsynchronousDelivery();
  }
  JRTI_CATCH(AsynchronousDeliveryAlreadyDisabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(retract)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    rti1516e::MessageRetractionHandle const handle = factory->readMessageRetractionHandle();
    if (!jrtiArgumentsRead(env, *factory, L"retract")) return;
    factory->getRtiAmb()->retract(handle);
  }
  JRTI_CATCH(MessageCanNoLongerBeRetracted)
  JRTI_CATCH(InvalidMessageRetractionHandle)
  JRTI_CATCH(TimeRegulationIsNotEnabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(changeAttributeOrderType)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    rti1516e::ObjectInstanceHandle const object = factory->readObjectInstanceHandle();
    rti1516e::AttributeHandleSet attributes;
    factory->readAttributeHandleSet(attributes);
    rti1516e::OrderType const order = factory->readOrderType();
    if (!jrtiArgumentsRead(env, *factory, L"changeAttributeOrderType")) return;
    factory->getRtiAmb()->changeAttributeOrderType(object, attributes, order);
  }
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(changeInteractionOrderType)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    rti1516e::InteractionClassHandle const interaction = factory->readInteractionClassHandle();
    rti1516e::OrderType const order = factory->readOrderType();
    if (!jrtiArgumentsRead(env, *factory, L"changeInteractionOrderType")) return;
    factory->getRtiAmb()->changeInteractionOrderType(interaction, order);
  }
  JRTI_CATCH(InteractionClassNotPublished)
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

// ---- the time queries ----

jobject JRTI_NATIVE(queryGALT)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return nullptr;
  try {
    // The service's own factory, freed after the value it made.
    std::unique_ptr<rti1516e::LogicalTimeFactory> const made = ambassador->getTimeFactory();
    auto* factory = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(made.get());
    if (factory == nullptr) {
      jrti_throw_notJoined(env);
      return nullptr;
    }
    std::unique_ptr<rti1516e::LogicalTime> const value = factory->makeLogicalTime();
    if (value == nullptr || env->ExceptionCheck()) return nullptr;
    bool const defined = ambassador->queryGALT(*value);
    return jrti_new_timeQueryReturn(env, value.get(), defined);
  }
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
  return nullptr;
}

jobject JRTI_NATIVE(queryLITS)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return nullptr;
  try {
    Dt1516ejniLogicalTimeFactoryImpl* factory = jrtiJavaTimeFactory(env, ambassador);
    if (factory == nullptr) return nullptr;
    std::unique_ptr<rti1516e::LogicalTime> const value = factory->makeLogicalTime();
    if (value == nullptr || env->ExceptionCheck()) return nullptr;
    bool const defined = ambassador->queryLITS(*value);
    return jrti_new_timeQueryReturn(env, value.get(), defined);
  }
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
  return nullptr;
}

jobject JRTI_NATIVE(queryLogicalTime)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return nullptr;
  try {
    Dt1516ejniLogicalTimeFactoryImpl* factory = jrtiJavaTimeFactory(env, ambassador);
    if (factory == nullptr) return nullptr;
    std::unique_ptr<rti1516e::LogicalTime> const value = factory->makeLogicalTime();
    if (value == nullptr || env->ExceptionCheck()) return nullptr;
    ambassador->queryLogicalTime(*value);
    // Java gets a fresh object, not the one the value holds.
    auto const* java = dynamic_cast<Dt1516ejniLogicalTimeImpl const*>(value.get());
    return java != nullptr ? factory->jmakeTimeCopy(java->javaTimeImpl()) : nullptr;
  }
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
  return nullptr;
}

jobject JRTI_NATIVE(queryLookahead)(JNIEnv* env, jobject, jlong pointer) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return nullptr;
  try {
    Dt1516ejniLogicalTimeFactoryImpl* factory = jrtiJavaTimeFactory(env, ambassador);
    if (factory == nullptr) return nullptr;
    std::unique_ptr<rti1516e::LogicalTimeInterval> const value = factory->makeLogicalTimeInterval();
    if (value == nullptr || env->ExceptionCheck()) return nullptr;
    ambassador->queryLookahead(*value);
    auto const* java = dynamic_cast<Dt1516ejniLogicalTimeIntervalImpl const*>(value.get());
    return java != nullptr ? factory->jmakeIntervalCopy(java->javaTimeIntervalImpl()) : nullptr;
  }
  JRTI_CATCH(TimeRegulationIsNotEnabled)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
  return nullptr;
}

// The double and long forms fill a built-in value; a federation of another time refuses to fill it, which
// reaches Java as an exception like any other.
JRTI_BUILT_IN_QUERY(jobject, queryGALTDouble, rti1516e::HLAfloat64Time, queryGALT, doubleIfDefined, JRTI_CATCH_TAIL)
JRTI_BUILT_IN_QUERY(jobject, queryGALTInteger, rti1516e::HLAinteger64Time, queryGALT, longIfDefined, JRTI_CATCH_TAIL)
JRTI_BUILT_IN_QUERY(jobject, queryLITSDouble, rti1516e::HLAfloat64Time, queryLITS, doubleIfDefined, JRTI_CATCH_TAIL)
JRTI_BUILT_IN_QUERY(jobject, queryLITSInteger, rti1516e::HLAinteger64Time, queryLITS, longIfDefined, JRTI_CATCH_TAIL)
JRTI_BUILT_IN_QUERY(jdouble, queryLogicalTimeDouble, rti1516e::HLAfloat64Time, queryLogicalTime, timeOf<jdouble>,
                    JRTI_CATCH_TAIL)
JRTI_BUILT_IN_QUERY(jlong, queryLogicalTimeLong, rti1516e::HLAinteger64Time, queryLogicalTime, timeOf<jlong>,
                    JRTI_CATCH_TAIL)
JRTI_BUILT_IN_QUERY(jdouble, queryLookaheadDouble, rti1516e::HLAfloat64Interval, queryLookahead, intervalOf<jdouble>,
                    JRTI_CATCH(TimeRegulationIsNotEnabled) JRTI_CATCH_TAIL)
JRTI_BUILT_IN_QUERY(jlong, queryLookaheadLong, rti1516e::HLAinteger64Interval, queryLookahead, intervalOf<jlong>,
                    JRTI_CATCH(TimeRegulationIsNotEnabled) JRTI_CATCH_TAIL)

}  // extern "C"

jobject jrtiBoxedDouble(JNIEnv* env, double value) {
  jclass cls = getjava_lang_Double();
  jmethodID constructor = getjava_lang_DoubleMethod();
  if (cls == nullptr || constructor == nullptr) {
    jrtiThrowJava(env, "java/lang/RuntimeException", L"java.lang.Double is not available to the binding");
    return nullptr;
  }
  jobject boxed = env->NewObject(cls, constructor, static_cast<jdouble>(value));
  return env->ExceptionCheck() ? nullptr : boxed;
}

jobject jrtiBoxedLong(JNIEnv* env, jlong value) {
  jclass cls = getjava_lang_Long();
  jmethodID constructor = getjava_lang_LongMethod();
  if (cls == nullptr || constructor == nullptr) {
    jrtiThrowJava(env, "java/lang/RuntimeException", L"java.lang.Long is not available to the binding");
    return nullptr;
  }
  jobject boxed = env->NewObject(cls, constructor, value);
  return env->ExceptionCheck() ? nullptr : boxed;
}

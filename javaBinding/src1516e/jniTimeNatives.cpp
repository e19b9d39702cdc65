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
#include "jniServiceFrame.h"

// The lists of the time services: the advance requests share theirs.
using jrtiAdvanceThrows =
    jrtiThrows<rti1516e::LogicalTimeAlreadyPassed, rti1516e::InvalidLogicalTime, rti1516e::InTimeAdvancingState,
               rti1516e::RequestForTimeRegulationPending, rti1516e::RequestForTimeConstrainedPending, jrtiJoined>;
using jrtiEnableRegulationThrows =
    jrtiThrows<rti1516e::InvalidLookahead, rti1516e::InTimeAdvancingState, rti1516e::RequestForTimeRegulationPending,
               rti1516e::TimeRegulationAlreadyEnabled, jrtiJoined>;
using jrtiModifyLookaheadThrows = jrtiThrows<rti1516e::InvalidLookahead, rti1516e::InTimeAdvancingState,
                                             rti1516e::TimeRegulationIsNotEnabled, jrtiJoined>;
using jrtiLookaheadQueryThrows = jrtiThrows<rti1516e::TimeRegulationIsNotEnabled, jrtiJoined>;

namespace {

// The guarded call of a service on the value its form made, the service's list mapped.
template <class Throws, class Call>
void timeService(JNIEnv* env, Call const& call) {
  try {
    call();
  } catch (...) {
    jrtiMapException<Throws>(env);
  }
}

// The shared routine of each service's three forms.
void nativeEnableTimeRegulation(rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                rti1516e::LogicalTimeInterval const& lookahead) {
  timeService<jrtiEnableRegulationThrows>(env, [&] { ambassador->enableTimeRegulation(lookahead); });
}
void nativeModifyLookahead(rti1516e::RTIambassador* ambassador, JNIEnv* env,
                           rti1516e::LogicalTimeInterval const& lookahead) {
  timeService<jrtiModifyLookaheadThrows>(env, [&] { ambassador->modifyLookahead(lookahead); });
}
void nativeTimeAdvanceRequest(rti1516e::RTIambassador* ambassador, JNIEnv* env, rti1516e::LogicalTime const& time) {
  timeService<jrtiAdvanceThrows>(env, [&] { ambassador->timeAdvanceRequest(time); });
}
void nativeTimeAdvanceRequestAvailable(rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                       rti1516e::LogicalTime const& time) {
  timeService<jrtiAdvanceThrows>(env, [&] { ambassador->timeAdvanceRequestAvailable(time); });
}
void nativeNextMessageRequest(rti1516e::RTIambassador* ambassador, JNIEnv* env, rti1516e::LogicalTime const& time) {
  timeService<jrtiAdvanceThrows>(env, [&] { ambassador->nextMessageRequest(time); });
}
void nativeNextMessageRequestAvailable(rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                       rti1516e::LogicalTime const& time) {
  timeService<jrtiAdvanceThrows>(env, [&] { ambassador->nextMessageRequestAvailable(time); });
}
void nativeFlushQueueRequest(rti1516e::RTIambassador* ambassador, JNIEnv* env, rti1516e::LogicalTime const& time) {
  timeService<jrtiAdvanceThrows>(env, [&] { ambassador->flushQueueRequest(time); });
}

// The object form: the Java value wrapped by the federation's Java-backed factory; without one, or for a null
// value, the Java exception and no call. Making the value is guarded by the unexpected exception alone.
template <class Routine>
void javaTimeForm(JNIEnv* env, jobject time, jlong pointer, Routine routine) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  try {
    std::unique_ptr<rti1516e::LogicalTime> const wrapped = jrtiJavaTime(env, ambassador, time);
    if (wrapped == nullptr) return;
    routine(ambassador, env, *wrapped);
  }
  JRTI_CATCH_ALL
}

template <class Routine>
void javaIntervalForm(JNIEnv* env, jobject interval, jlong pointer, Routine routine) {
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
template <class Value, class Number, class Routine>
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

// A double or long query: the built-in value filled by the service, the result made from it; zero or null
// after a mapped exception.
template <class Throws, class Result, class Value, class Query, class Make>
Result builtInQuery(JNIEnv* env, jlong pointer, Query const& query, Make const& make) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return Result();
  try {
    Value value;
    bool const defined = definedBy([&] { return query(*ambassador, value); });
    return make(env, defined, value);
  } catch (...) {
    jrtiMapException<Throws>(env);
  }
  return Result();
}

// An object query: a value of the Java-backed factory filled by the service and the Java result made from it;
// null after a mapped exception or without such a factory.
template <class Throws, class Value, class Factory, class Query, class Make>
jobject javaQuery(JNIEnv* env, jlong pointer, Factory const& factoryOf, Query const& query, Make const& make) {
  rti1516e::RTIambassador* ambassador = jrtiServiceAmbassador(env, pointer);
  if (ambassador == nullptr) return nullptr;
  try {
    std::unique_ptr<rti1516e::LogicalTimeFactory> made;
    Dt1516ejniLogicalTimeFactoryImpl* factory = factoryOf(env, ambassador, made);
    if (factory == nullptr) return nullptr;
    // A Java exception of the time library while the value is made reaches the Java caller; no service call.
    std::unique_ptr<Value> const value = [&] {
      Dt1516ejniLogicalTimeFactoryImpl::JavaCallerWaits const javaCaller;
      if constexpr (std::is_same_v<Value, rti1516e::LogicalTime>)
        return factory->makeLogicalTime();
      else
        return factory->makeLogicalTimeInterval();
    }();
    if (value == nullptr || env->ExceptionCheck()) return nullptr;
    bool const defined = definedBy([&] { return query(*ambassador, *value); });
    return make(env, *factory, *value, defined);
  } catch (...) {
    jrtiMapException<Throws>(env);
  }
  return nullptr;
}

// The Java-backed factory recorded at join.
auto const theRecordedFactory = [](JNIEnv* env, rti1516e::RTIambassador* ambassador, auto&) {
  return jrtiJavaTimeFactory(env, ambassador);
};

// A query's answer as a TimeQueryReturn, and the queried time or lookahead as a fresh Java object, not the one
// the value holds.
auto const theQueryReturn = [](JNIEnv* env, Dt1516ejniLogicalTimeFactoryImpl&, rti1516e::LogicalTime& value,
                               bool defined) { return jrti_new_timeQueryReturn(env, &value, defined); };
auto const theTimeCopy = [](JNIEnv*, Dt1516ejniLogicalTimeFactoryImpl& factory, rti1516e::LogicalTime& value, bool) {
  auto const* java = dynamic_cast<Dt1516ejniLogicalTimeImpl const*>(&value);
  return java != nullptr ? factory.jmakeTimeCopy(java->javaTimeImpl()) : nullptr;
};
auto const theIntervalCopy = [](JNIEnv*, Dt1516ejniLogicalTimeFactoryImpl& factory,
                                rti1516e::LogicalTimeInterval& value, bool) {
  auto const* java = dynamic_cast<Dt1516ejniLogicalTimeIntervalImpl const*>(&value);
  return java != nullptr ? factory.jmakeIntervalCopy(java->javaTimeIntervalImpl()) : nullptr;
};

}  // namespace

// The three natives of a service with a time argument, and of one with a lookahead, each handing its value to
// the service's shared routine.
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

// A query's double or long form: the built-in value filled by the service, the result made from it.
#define JRTI_BUILT_IN_QUERY(Result, suffix, Value, service, make, throws)                                   \
  extern "C" Result JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong pointer) {                             \
    return builtInQuery<throws, Result, Value>(                                                             \
        env, pointer, [](rti1516e::RTIambassador& rti, Value& value) { return rti.service(value); },       \
        [](JNIEnv* e, bool defined, Value const& value) { return make(e, defined, value); });               \
  }

extern "C" {

JRTI_INTERVAL_NATIVES(enableTimeRegulation, nativeEnableTimeRegulation)
JRTI_INTERVAL_NATIVES(modifyLookahead, nativeModifyLookahead)
JRTI_TIME_NATIVES(timeAdvanceRequest, nativeTimeAdvanceRequest)
JRTI_TIME_NATIVES(timeAdvanceRequestAvailable, nativeTimeAdvanceRequestAvailable)
JRTI_TIME_NATIVES(nextMessageRequest, nativeNextMessageRequest)
JRTI_TIME_NATIVES(nextMessageRequestAvailable, nativeNextMessageRequestAvailable)
JRTI_TIME_NATIVES(flushQueueRequest, nativeFlushQueueRequest)

// clang-format off
JRTI_AMBASSADOR_NATIVE(disableTimeRegulation, (rti1516e::TimeRegulationIsNotEnabled, jrtiJoined),
                       [](rti1516e::RTIambassador& rti) { rti.disableTimeRegulation(); })
JRTI_AMBASSADOR_NATIVE(enableTimeConstrained,
                       (rti1516e::InTimeAdvancingState, rti1516e::RequestForTimeConstrainedPending,
                        rti1516e::TimeConstrainedAlreadyEnabled, jrtiJoined),
                       [](rti1516e::RTIambassador& rti) { rti.enableTimeConstrained(); })
JRTI_AMBASSADOR_NATIVE(disableTimeConstrained, (rti1516e::TimeConstrainedIsNotEnabled, jrtiJoined),
                       [](rti1516e::RTIambassador& rti) { rti.disableTimeConstrained(); })
JRTI_AMBASSADOR_NATIVE(enableAsynchronousDelivery, (rti1516e::AsynchronousDeliveryAlreadyEnabled, jrtiJoined),
                       [](rti1516e::RTIambassador& rti) { rti.enableAsynchronousDelivery(); })
JRTI_AMBASSADOR_NATIVE(disableAsynchronousDelivery, (rti1516e::AsynchronousDeliveryAlreadyDisabled, jrtiJoined),
                       [](rti1516e::RTIambassador& rti) { rti.disableAsynchronousDelivery(); })

JRTI_NAMED_NATIVE(retract,
                  (rti1516e::MessageCanNoLongerBeRetracted, rti1516e::InvalidMessageRetractionHandle,
                   rti1516e::TimeRegulationIsNotEnabled, jrtiJoined),
                  [](rti1516e::RTIambassador& rti, rti1516e::MessageRetractionHandle handle) { rti.retract(handle); })
// The order changes declare no exception for a value outside the enumeration: it is refused as any malformed
// argument.
JRTI_NAMED_PLAIN_NATIVE(changeAttributeOrderType,
                        (rti1516e::AttributeNotOwned, rti1516e::AttributeNotDefined, rti1516e::ObjectInstanceNotKnown,
                         jrtiJoined),
                        [](rti1516e::RTIambassador& rti, rti1516e::ObjectInstanceHandle object,
                           rti1516e::AttributeHandleSet const& attributes, rti1516e::OrderType order) {
                          rti.changeAttributeOrderType(object, attributes, order);
                        })
JRTI_NAMED_PLAIN_NATIVE(changeInteractionOrderType,
                        (rti1516e::InteractionClassNotPublished, rti1516e::InteractionClassNotDefined, jrtiJoined),
                        [](rti1516e::RTIambassador& rti, rti1516e::InteractionClassHandle interaction,
                           rti1516e::OrderType order) { rti.changeInteractionOrderType(interaction, order); })
// clang-format on

// ---- the time queries ----

// GALT asks the service's own factory, freed after the value it made.
jobject JRTI_NATIVE(queryGALT)(JNIEnv* env, jobject, jlong pointer) {
  return javaQuery<jrtiJoined, rti1516e::LogicalTime>(
      env, pointer,
      [](JNIEnv* env, rti1516e::RTIambassador* ambassador, std::unique_ptr<rti1516e::LogicalTimeFactory>& made) {
        made = ambassador->getTimeFactory();
        auto* factory = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(made.get());
        if (factory == nullptr) jrti_throw_notJoined(env);
        return factory;
      },
      [](rti1516e::RTIambassador& rti, rti1516e::LogicalTime& value) { return rti.queryGALT(value); },
      theQueryReturn);
}

jobject JRTI_NATIVE(queryLITS)(JNIEnv* env, jobject, jlong pointer) {
  return javaQuery<jrtiJoined, rti1516e::LogicalTime>(
      env, pointer, theRecordedFactory,
      [](rti1516e::RTIambassador& rti, rti1516e::LogicalTime& value) { return rti.queryLITS(value); },
      theQueryReturn);
}

jobject JRTI_NATIVE(queryLogicalTime)(JNIEnv* env, jobject, jlong pointer) {
  return javaQuery<jrtiJoined, rti1516e::LogicalTime>(
      env, pointer, theRecordedFactory,
      [](rti1516e::RTIambassador& rti, rti1516e::LogicalTime& value) { rti.queryLogicalTime(value); }, theTimeCopy);
}

jobject JRTI_NATIVE(queryLookahead)(JNIEnv* env, jobject, jlong pointer) {
  return javaQuery<jrtiLookaheadQueryThrows, rti1516e::LogicalTimeInterval>(
      env, pointer, theRecordedFactory,
      [](rti1516e::RTIambassador& rti, rti1516e::LogicalTimeInterval& value) { rti.queryLookahead(value); },
      theIntervalCopy);
}

}  // extern "C"

// The double and long forms fill a built-in value; a federation of another time refuses to fill it, which
// reaches Java as an exception like any other.
JRTI_BUILT_IN_QUERY(jobject, queryGALTDouble, rti1516e::HLAfloat64Time, queryGALT, doubleIfDefined, jrtiJoined)
JRTI_BUILT_IN_QUERY(jobject, queryGALTInteger, rti1516e::HLAinteger64Time, queryGALT, longIfDefined, jrtiJoined)
JRTI_BUILT_IN_QUERY(jobject, queryLITSDouble, rti1516e::HLAfloat64Time, queryLITS, doubleIfDefined, jrtiJoined)
JRTI_BUILT_IN_QUERY(jobject, queryLITSInteger, rti1516e::HLAinteger64Time, queryLITS, longIfDefined, jrtiJoined)
JRTI_BUILT_IN_QUERY(jdouble, queryLogicalTimeDouble, rti1516e::HLAfloat64Time, queryLogicalTime, timeOf<jdouble>,
                    jrtiJoined)
JRTI_BUILT_IN_QUERY(jlong, queryLogicalTimeLong, rti1516e::HLAinteger64Time, queryLogicalTime, timeOf<jlong>,
                    jrtiJoined)
JRTI_BUILT_IN_QUERY(jdouble, queryLookaheadDouble, rti1516e::HLAfloat64Interval, queryLookahead, intervalOf<jdouble>,
                    jrtiLookaheadQueryThrows)
JRTI_BUILT_IN_QUERY(jlong, queryLookaheadLong, rti1516e::HLAinteger64Interval, queryLookahead, intervalOf<jlong>,
                    jrtiLookaheadQueryThrows)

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

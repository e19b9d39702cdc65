#pragma once

// What the object, ownership, time and region natives share beyond the service pattern: the refusal of a
// message whose counts or lengths do not fit it, the logical times and lookaheads that cross as Java objects of
// the federation's Java-backed time, the built-in times made from a double or a long, and the Java boxes of
// query results.

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/RTIambassador.h>
#include <jni.h>

#include <memory>
#include <string>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "Dt1516ejniLogicalTimeImpl.h"
#include "JniMessageCodec.h"
#include "jniServicePattern.h"

#ifndef JRTI_NATIVE
#define JRTI_NATIVE(suffix) JNIEXPORT JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_##suffix
#endif

// The five clauses that end most lists.
#define JRTI_CATCH_TAIL                  \
  JRTI_CATCH(SaveInProgress)             \
  JRTI_CATCH(RestoreInProgress)          \
  JRTI_CATCH(FederateNotExecutionMember) \
  JRTI_CATCH(NotConnected)               \
  JRTI_CATCH(RTIinternalError)

// The first steps of a service native: the environment handed over, then the live message factory (rewound)
// or ambassador behind the pointer; null with the Java exception pending when the pointer is no live one.
inline JniMessageFactory* jrtiServiceFactory(JNIEnv* env, jlong pointer) {
  jrtiHandOver(env);
  return jrtiFactory(env, pointer);
}
inline rti1516e::RTIambassador* jrtiServiceAmbassador(JNIEnv* env, jlong pointer) {
  jrtiHandOver(env);
  return jrtiAmbassador(env, pointer);
}

// Whether the arguments can go to the service. The readers never fail: what a cut-short or malformed message
// reads as goes to the service, which judges it. Only an enumeration's number the reader refused (JniMessageCodec.cpp
// says which) leaves RTIinternalError pending instead.
inline bool jrtiArgumentsRead(JNIEnv* env, JniMessageFactory const& factory, wchar_t const* service) {
  if (factory.refusedEnumeration() == JniMessageFactory::Enumeration::none) return true;
  jrti_throw_exception(env, rti1516e::RTIinternalError(jrtiArgumentsMisfit(service)), "RTIinternalError");
  return false;
}

// The Java-backed time factory recorded for the ambassador at join; null, with FederateNotExecutionMember
// pending, when none is recorded or the federation's time is a built-in one.
inline Dt1516ejniLogicalTimeFactoryImpl* jrtiJavaTimeFactory(JNIEnv* env, rti1516e::RTIambassador* ambassador) {
  auto* factory = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(getTimeFactory(ambassador));
  if (factory == nullptr) jrti_throw_notJoined(env);
  return factory;
}

// A null Java time or lookahead never reaches a service: wrapped, its Java methods would be called on null, which
// ends the virtual machine.
inline bool jrtiJavaValueGiven(JNIEnv* env, jobject value, wchar_t const* what) {
  if (value != nullptr) return true;
  jrtiThrowJava(env, "java/lang/NullPointerException", std::wstring(what) + L" must not be null");
  return false;
}

// The Java time or interval wrapped by the ambassador's Java-backed factory, owned by the caller; null with the
// Java exception pending when there is no such factory, the value is null or the wrapping failed.
template <class Value, class Wrap>
std::unique_ptr<Value> jrtiJavaWrapped(JNIEnv* env, rti1516e::RTIambassador* ambassador, jobject value,
                                       wchar_t const* what, Wrap wrap) {
  Dt1516ejniLogicalTimeFactoryImpl* factory = jrtiJavaTimeFactory(env, ambassador);
  if (factory == nullptr || !jrtiJavaValueGiven(env, value, what)) return nullptr;
  std::unique_ptr<Value> wrapped = wrap(*factory, value);
  if (env->ExceptionCheck()) return nullptr;
  return wrapped;
}

// The time Java hands in, wrapped by the factory: the value holds a global reference to it, released when the
// native destroys the value on return.
inline std::unique_ptr<rti1516e::LogicalTime> jrtiJavaTime(JNIEnv* env, rti1516e::RTIambassador* ambassador,
                                                           jobject time) {
  return jrtiJavaWrapped<rti1516e::LogicalTime>(
      env, ambassador, time, L"the logical time",
      [](Dt1516ejniLogicalTimeFactoryImpl& factory, jobject java) { return factory.makeLogicalTime(java); });
}

inline std::unique_ptr<rti1516e::LogicalTimeInterval> jrtiJavaInterval(JNIEnv* env, rti1516e::RTIambassador* ambassador,
                                                                       jobject interval) {
  return jrtiJavaWrapped<rti1516e::LogicalTimeInterval>(
      env, ambassador, interval, L"the lookahead",
      [](Dt1516ejniLogicalTimeFactoryImpl& factory, jobject java) { return factory.makeLogicalTimeInterval(java); });
}

// A new java/lang/Double or java/lang/Long of the value; null with the Java exception pending when it cannot be
// made.
JRTI_EXPORT jobject jrtiBoxedDouble(JNIEnv* env, double value);
JRTI_EXPORT jobject jrtiBoxedLong(JNIEnv* env, jlong value);

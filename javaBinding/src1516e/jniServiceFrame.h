#pragma once

// One frame for the service natives of the 1516-2010 Java binding. A native is a row: its exported suffix,
// the exceptions its service declares and the call. The frame hands the thread's environment over, finds the
// live factory or ambassador, reads the call's parameters from the buffer in order (their types choose the
// readers), refuses a message that did not read whole, calls the service, writes what it returns (its type
// chooses the writer) and maps the exceptions of the list, in order, to the Java classes of the same names;
// anything else becomes the unexpected RuntimeException.

#include <RTI/RTIambassador.h>
#include <RTI/RangeBounds.h>
#include <jni.h>

#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "1516ejniCommon.h"
#include "JniMessageCodec.h"
#include "jniExceptionNames.h"
#include "jniNativeForms.h"
#include "jniServicePattern.h"

#ifndef JRTI_NATIVE
#define JRTI_NATIVE(suffix) JNIEXPORT JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_##suffix
#endif

// A native's exception list; a list inside a list stands for its members, in place.
template <class... E>
struct jrtiThrows {};
// The lists that end most services': a connected federate's, and a joined one's outside save and restore.
using jrtiConnected =
    jrtiThrows<rti1516e::FederateNotExecutionMember, rti1516e::NotConnected, rti1516e::RTIinternalError>;
using jrtiJoined = jrtiThrows<rti1516e::SaveInProgress, rti1516e::RestoreInProgress, jrtiConnected>;

template <class E>
bool jrtiMapListed(JNIEnv* env, rti1516e::Exception const& caught, E const*) {
  if (dynamic_cast<E const*>(&caught) == nullptr) return false;
  jrti_throw_exception(env, caught, jrtiExceptionName(static_cast<E const*>(nullptr)));
  return true;
}
template <class... E>
bool jrtiMapListed(JNIEnv* env, rti1516e::Exception const& caught, jrtiThrows<E...> const*) {
  return (jrtiMapListed(env, caught, static_cast<E const*>(nullptr)) || ...);
}

// Called inside a catch clause: the exception in flight as the Java exception of the list's first class it
// belongs to, else the unexpected one.
template <class Throws>
void jrtiMapException(JNIEnv* env) {
  try {
    throw;
  } catch (rti1516e::Exception const& caught) {
    if (!jrtiMapListed(env, caught, static_cast<Throws const*>(nullptr))) jrti_throw_unexpected(env);
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

// ---- readers, by the parameter's type ----

template <class T>
T jrtiRead(JniMessageFactory& in);

#define JRTI_READ_VALUE(Type, method)                  \
  template <>                                          \
  inline Type jrtiRead<Type>(JniMessageFactory & in) { \
    return in.method();                                \
  }
#define JRTI_READ_INTO(Type, method)                   \
  template <>                                          \
  inline Type jrtiRead<Type>(JniMessageFactory & in) { \
    Type value;                                        \
    in.method(value);                                  \
    return value;                                      \
  }
JRTI_READ_VALUE(bool, readBool)
JRTI_READ_VALUE(int, readInt)
JRTI_READ_VALUE(long, readJLong)
JRTI_READ_VALUE(double, readDouble)
JRTI_READ_VALUE(rti1516e::AttributeHandle, readAttributeHandle)
JRTI_READ_VALUE(rti1516e::ParameterHandle, readParameterHandle)
JRTI_READ_VALUE(rti1516e::DimensionHandle, readDimensionHandle)
JRTI_READ_VALUE(rti1516e::RegionHandle, readRegionHandle)
JRTI_READ_VALUE(rti1516e::ObjectInstanceHandle, readObjectInstanceHandle)
JRTI_READ_VALUE(rti1516e::ObjectClassHandle, readObjectClassHandle)
JRTI_READ_VALUE(rti1516e::InteractionClassHandle, readInteractionClassHandle)
JRTI_READ_VALUE(rti1516e::FederateHandle, readFederateHandle)
JRTI_READ_VALUE(rti1516e::MessageRetractionHandle, readMessageRetractionHandle)
JRTI_READ_VALUE(rti1516e::OrderType, readOrderType)
JRTI_READ_VALUE(rti1516e::TransportationType, readTransportationType)
JRTI_READ_VALUE(rti1516e::ResignAction, readResignAction)
JRTI_READ_VALUE(rti1516e::ServiceGroup, readServiceGroup)
JRTI_READ_INTO(std::wstring, readWString)
JRTI_READ_INTO(std::set<std::wstring>, readWStringSet)
JRTI_READ_INTO(std::vector<std::wstring>, readWStringVector)
JRTI_READ_INTO(rti1516e::VariableLengthData, readVLD)
JRTI_READ_INTO(rti1516e::AttributeHandleSet, readAttributeHandleSet)
JRTI_READ_INTO(rti1516e::FederateHandleSet, readFederateHandleSet)
JRTI_READ_INTO(rti1516e::DimensionHandleSet, readDimensionHandleSet)
JRTI_READ_INTO(rti1516e::RegionHandleSet, readRegionHandleSet)
JRTI_READ_INTO(rti1516e::AttributeHandleValueMap, readAttributeHandleValueMap)
JRTI_READ_INTO(rti1516e::ParameterHandleValueMap, readParameterHandleValueMap)
JRTI_READ_INTO(rti1516e::RangeBounds, readRangeBounds)
JRTI_READ_INTO(rti1516e::AttributeHandleSetRegionHandleSetPairVector, readAttributeHandleSetRegionHandleSetPairVector)
#undef JRTI_READ_VALUE
#undef JRTI_READ_INTO

// ---- writers, by the result's type ----

#define JRTI_WRITER(Type, writer) \
  inline void jrtiWrite(JniMessageEncoder& out, Type value) { out.writer(value); }
JRTI_WRITER(bool, writeBool)
JRTI_WRITER(int, writeInt)
JRTI_WRITER(long, writeJLong)
JRTI_WRITER(double, writeDouble)
JRTI_WRITER(std::wstring const&, writeString)
JRTI_WRITER(rti1516e::AttributeHandle const&, writeAttributeHandle)
JRTI_WRITER(rti1516e::ParameterHandle const&, writeParameterHandle)
JRTI_WRITER(rti1516e::DimensionHandle const&, writeDimensionHandle)
JRTI_WRITER(rti1516e::RegionHandle const&, writeRegionHandle)
JRTI_WRITER(rti1516e::ObjectInstanceHandle const&, writeObjInstHandle)
JRTI_WRITER(rti1516e::ObjectClassHandle const&, writeObjClassHandle)
JRTI_WRITER(rti1516e::InteractionClassHandle const&, writeIntrClassHandle)
JRTI_WRITER(rti1516e::FederateHandle const&, writeFederateHandle)
JRTI_WRITER(rti1516e::AttributeHandleSet const&, writeAttributeHandleSet)
JRTI_WRITER(rti1516e::DimensionHandleSet const&, writeDimensionHandleSet)
JRTI_WRITER(rti1516e::OrderType, writeOrderType)
JRTI_WRITER(rti1516e::TransportationType, writeTransportationType)
JRTI_WRITER(rti1516e::RangeBounds const&, writeRangeBounds)
#undef JRTI_WRITER

// ---- the frame ----

// The service called with the values read; its result, if any, written from the start of the buffer.
template <class Result, class Call, class Arguments>
void jrtiInvoke(JniMessageFactory& factory, Call const& call, Arguments& arguments) {
  rti1516e::RTIambassador& ambassador = *factory.getRtiAmb();
  if constexpr (std::is_void_v<Result>) {
    std::apply([&](auto&... values) { call(ambassador, values...); }, arguments);
  } else {
    Result const result = std::apply([&](auto&... values) { return call(ambassador, values...); }, arguments);
    jrtiWrite(*factory.getEncoder(), result);
  }
}

// Without a service name the reads come before the service's mapping (a failed read is the unexpected exception)
// and a refusal raises the message's generic RTIinternalError; with one, the reads are mapped with the service and
// the refusal names the service. A value outside its enumeration raises the service's own exception for it,
// unless the service declares none (then it is refused as any malformed argument).
template <class Throws, class Call, class Result, class... Params>
void jrtiRunService(JNIEnv* env, JniMessageFactory& factory, Call const& call, wchar_t const* service,
                    bool enumerationsDeclared, Result (Call::*)(rti1516e::RTIambassador&, Params...) const) {
  using Arguments = std::tuple<std::decay_t<Params>...>;
  if (service == nullptr) {
    // Read whole before the service runs: a callback the service delivers may reuse the buffer. A read that fails
    // (memory exhausted) is the unexpected exception: none may leave the native.
    try {
      Arguments arguments{jrtiRead<std::decay_t<Params>>(factory)...};
      if (jrtiEnumerationRefused(env, factory) || jrtiArgumentsRefused(env, &factory)) return;
      try {
        jrtiInvoke<Result>(factory, call, arguments);
      } catch (...) {
        jrtiMapException<Throws>(env);
      }
    } catch (...) {
      jrti_throw_unexpected(env);
    }
    return;
  }
  try {
    Arguments arguments{jrtiRead<std::decay_t<Params>>(factory)...};
    if ((enumerationsDeclared && jrtiEnumerationRefused(env, factory)) || !jrtiArgumentsRead(env, factory, service))
      return;
    jrtiInvoke<Result>(factory, call, arguments);
  } catch (...) {
    jrtiMapException<Throws>(env);
  }
}

// A native whose pointer is the message factory.
template <class Throws, class Call>
void jrtiFactoryService(JNIEnv* env, jlong factoryPointer, Call const& call, wchar_t const* service = nullptr,
                        bool enumerationsDeclared = true) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  jrtiRunService<Throws>(env, *factory, call, service, enumerationsDeclared, &Call::operator());
}

// A native whose pointer is the ambassador itself: no arguments, no results.
template <class Throws, class Call>
void jrtiAmbassadorService(JNIEnv* env, jlong ambassadorPointer, Call const& call) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    call(*ambassador);
  } catch (...) {
    jrtiMapException<Throws>(env);
  }
}

#define JRTI_UNWRAP(...) __VA_ARGS__
// A row of the table: the native of the suffix, its service's exceptions (a parenthesised list) and the call.
#define JRTI_FACTORY_NATIVE(suffix, throws, ...)                                   \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong pointer) {                 \
    jrtiFactoryService<jrtiThrows<JRTI_UNWRAP throws>>(env, pointer, __VA_ARGS__); \
  }
#define JRTI_AMBASSADOR_NATIVE(suffix, throws, ...)                                   \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong pointer) {                    \
    jrtiAmbassadorService<jrtiThrows<JRTI_UNWRAP throws>>(env, pointer, __VA_ARGS__); \
  }
// A row whose reads are guarded with the service and whose refusal names the service.
#define JRTI_NAMED_NATIVE(suffix, throws, ...)                                                  \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong pointer) {                              \
    jrtiFactoryService<jrtiThrows<JRTI_UNWRAP throws>>(env, pointer, __VA_ARGS__, L## #suffix); \
  }
// The same, the refusal naming the service the native serves (one of its overloads).
#define JRTI_NAMED_AS(suffix, service, throws, ...)                                              \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong pointer) {                               \
    jrtiFactoryService<jrtiThrows<JRTI_UNWRAP throws>>(env, pointer, __VA_ARGS__, L## #service); \
  }
// A named row whose service declares no exception for a value outside an enumeration it reads.
#define JRTI_NAMED_PLAIN_NATIVE(suffix, throws, ...)                                                   \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong pointer) {                                     \
    jrtiFactoryService<jrtiThrows<JRTI_UNWRAP throws>>(env, pointer, __VA_ARGS__, L## #suffix, false); \
  }

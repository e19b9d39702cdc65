#pragma once

// The steps every service native of the 1516-2010 Java binding shares: the hand-over of the calling thread's
// Java environment, the ambassador and message factory behind the pointers the Java side holds (checked
// against the live ones, so that a pointer kept after finalize raises a Java exception instead of reaching
// freed memory), and the mapping of C++ exceptions to the Java exceptions of the same names.

#include <RTI/Enums.h>
#include <RTI/RTIambassador.h>
#include <jni.h>

#include <string>

#include "1516ejniCommon.h"
#include "JniMessageCodec.h"

// ---- enumerations named in Java ----

// The largest callback model value.
JRTI_EXPORT int jrti_1516eMaxEnum(rti1516e::CallbackModel);
// "HLA_IMMEDIATE", "HLA_EVOKED", otherwise "rti1516e::CallbackModel(<value>)".
JRTI_EXPORT std::string jrti_1516eEnumToString(rti1516e::CallbackModel value);
// "RECEIVE", "TIMESTAMP", otherwise "OrderType(<value>)".
JRTI_EXPORT std::string jrti_1516eEnumToString(rti1516e::OrderType value);

template <class E>
class jrtiNativeEnum;

// The callback model a Java enumeration name stands for. A null name leaves the NullPointerException of the
// string pending; a name matching none exactly leaves RuntimeException "Invalid RTI Enumeration:<name>". The
// caller checks for a pending Java exception before it uses the value.
template <>
class JRTI_EXPORT jrtiNativeEnum<rti1516e::CallbackModel> {
 public:
  jrtiNativeEnum(JNIEnv* env, jstring name);
  rti1516e::CallbackModel operator()() const { return myValue; }
  std::string const& name() const { return myName; }

 private:
  rti1516e::CallbackModel myValue;
  std::string myName;
};

// ---- the pattern ----

// Raises java/lang/RuntimeException "unexpected exception thrown from C++ RTI".
JRTI_EXPORT void jrti_throw_unexpected(JNIEnv* env);
// Raises hla/rti1516e/exceptions/FederateNotExecutionMember "The federate is not a federation execution member."
JRTI_EXPORT void jrti_throw_notJoined(JNIEnv* env);

// Both stores of the calling thread's environment: the binding's (callbacks) and the time library's.
JRTI_EXPORT void jrtiHandOver(JNIEnv* env);

// The live ambassador of the pointer; null, with hla/rti1516e/exceptions/RTIinternalError pending, when it is
// 0 or was freed.
JRTI_EXPORT rti1516e::RTIambassador* jrtiAmbassador(JNIEnv* env, jlong pointer);
// The live message factory of the pointer, rewound; null with RTIinternalError pending otherwise.
JRTI_EXPORT JniMessageFactory* jrtiFactory(JNIEnv* env, jlong pointer);

// The first steps of a factory native: the environment handed over, the live factory rewound (null with a Java
// exception pending); and of an ambassador native.
JRTI_EXPORT JniMessageFactory* jrtiEnterFactory(JNIEnv* env, jlong factoryPointer);
JRTI_EXPORT rti1516e::RTIambassador* jrtiEnterAmbassador(JNIEnv* env, jlong ambassadorPointer);

// True, with hla/rti1516e/exceptions/RTIinternalError pending, when an enumeration's number read since the
// rewind was refused: such a value never reaches a service (a cut-short or malformed message otherwise does).
JRTI_EXPORT bool jrtiArgumentsRefused(JNIEnv* env, JniMessageFactory* factory);
// True, with the service's declared InvalidOrderType, InvalidTransportationType, InvalidResignAction or
// InvalidServiceGroup pending, when the message's first refused item was a value outside that enumeration. Only the natives of services
// that declare the exception ask this, before jrtiArgumentsRefused.
JRTI_EXPORT bool jrtiEnumerationRefused(JNIEnv* env, JniMessageFactory const& factory);

// One catch clause of a native's list: the Java exception of the same name carrying the text.
#define JRTI_CATCH(Name)                      \
  catch (rti1516e::Name const& caught) {      \
    jrti_throw_exception(env, caught, #Name); \
  }
// The clause after every list.
#define JRTI_CATCH_ALL          \
  catch (...) {                 \
    jrti_throw_unexpected(env); \
  }

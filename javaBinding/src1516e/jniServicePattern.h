#pragma once

// The steps every service native of the 1516-2010 Java binding shares: the hand-over of the calling thread's
// Java environment, the ambassador and message factory behind the pointers the Java side holds (checked
// against the live ones, so that a pointer kept after finalize raises a Java exception instead of reaching
// freed memory), and the mapping of C++ exceptions to the Java exceptions of the same names.

#include <RTI/RTIambassador.h>
#include <jni.h>

#include "1516ejniCommon.h"
#include "JniMessageCodec.h"

// Raises java/lang/RuntimeException "unexpected exception thrown from C++ RTI".
void jrti_throw_unexpected(JNIEnv* env);
// Raises hla/rti1516e/exceptions/FederateNotExecutionMember "The federate is not a federation execution member."
void jrti_throw_notJoined(JNIEnv* env);

// Both stores of the calling thread's environment: the binding's (callbacks) and the time library's.
void jrtiHandOver(JNIEnv* env);

// The live ambassador of the pointer; null, with hla/rti1516e/exceptions/RTIinternalError pending, when it is
// 0 or was freed.
rti1516e::RTIambassador* jrtiAmbassador(JNIEnv* env, jlong pointer);
// The live message factory of the pointer, rewound; null with RTIinternalError pending otherwise.
JniMessageFactory* jrtiFactory(JNIEnv* env, jlong pointer);

// One catch clause of a native's list: the Java exception of the same name carrying the text.
#define JRTI_CATCH(Name)                      \
  catch (rti1516e::Name const& caught) {      \
    jrti_throw_exception(env, caught, #Name); \
  }
// The clause after every list.
#define JRTI_CATCH_ALL        \
  catch (...) {               \
    jrti_throw_unexpected(env); \
  }

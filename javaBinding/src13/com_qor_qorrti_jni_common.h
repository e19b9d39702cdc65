#pragma once

// The JNI layer of libjbind13: the cache of Java classes and member identifiers bound when the virtual
// machine loads the library, the calling thread's Java environment, and the mapping of exceptions between
// Java and the HLA 1.3 API in both directions.

#include <jni.h>

#include <RTI.hh>

#include "jrtiRuntime.h"

// The cache's getters (13jniCacheEntries.h).
#include "jrtiCacheGetters.h"
#define JRTI_METHOD(slot, cls, name, signature, getter) JRTI_EXPORT jmethodID getter();
#define JRTI_METHOD_UNREAD(slot, cls, name, signature)
#include "13jniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"

// The cached hla/rti/RTIexception.
JRTI_EXPORT jclass cachedRtiExceptionClass();

// The environment a native of this library stored for the calling thread, else the thread attached to the
// running machine as a daemon, or null with the line "ERROR: failed to obtain Java environment".
JRTI_EXPORT JNIEnv* jrti_get_environment();

// ---- C++ to Java ----

// Makes hla/rti/<name> pending, built with the reason ("(no reason given)" without one) and the serial; a Java
// failure on the way (a class the Java side lacks) stays pending instead.
JRTI_EXPORT void jrti_throw_exception(JNIEnv* env, RTI::Exception const& error);
// java/lang/RuntimeException "unexpected exception thrown from C++ RTI".
JRTI_EXPORT void jrti_throw_unexpected(JNIEnv* env);
// A Java exception of the class (a JNI name) with the message.
JRTI_EXPORT void jrti_throw_new(JNIEnv* env, char const* className, char const* message);

// ---- Java to C++ ----

// The policy of RTI_JAVA_FEDAMB_EXCEPTION_LEVEL, read at every report: unset or "1" drop silently, "2" throw a
// copy, any other value print "Discarding exception <name> : <serial> with reason: <reason>" and drop.
template <>
JRTI_EXPORT void jrti_throw_fedamb_exception<RTI::FederateInternalError>(RTI::FederateInternalError error);

// Reports a Java exception that is an instance of the class (a JNI name; null: hla/rti/RTIexception) as
// RTI::FederateInternalError with its _serial and its toString() text; a failing step reports its number.
JRTI_EXPORT void jrti_decode_exception(JNIEnv* env, jthrowable exception, char const* className,
                                       RTI::FederateInternalError* target);
// Reports any Java exception as RTI::FederateInternalError with serial 0 and its toString() text.
JRTI_EXPORT void jrti_decode_unknown_exception(JNIEnv* env, jthrowable exception);

// ---- arrays ----

// The regions of one native call, as a count and the regions; the regions are not owned.
class JRTI_EXPORT jrtiRegionArrayContents {
 public:
  jrtiRegionArrayContents(int count, RTI::Region* const* regions) : myCount(count), myRegions(regions) {}

  RTI::Region* const* operator()() const { return myRegions; }
  int length() const { return myCount; }

 private:
  int myCount;
  RTI::Region* const* myRegions;
};

// The length of an int array whose elements go one by one with the regions: the region count when the two
// agree, the int array's own length otherwise.
JRTI_EXPORT int jrti_implicit_array_length(JNIEnv* env, jrtiIntArrayContents const& handles,
                                           jrtiRegionArrayContents const& regions);

#pragma once

// The JNI layer of the 1516-2010 time library and Java binding: the cache of Java classes and member
// identifiers bound when the virtual machine loads the library, the per-thread Java environment, the mapping
// of exceptions between Java and the RTI, the registries by RTI ambassador, and the builders of Java values.

#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/RTIambassador.h>
#include <RTI/RangeBounds.h>
#include <jni.h>

#include <cstdint>
#include <string>

#include "jrtiFedambExceptions.h"
#include "jrtiRuntime.h"

// The cache's getters (1516ejniCacheEntries.h).
#include "jrtiCacheGetters.h"
#define JRTI_METHOD(slot, cls, name, signature, kind, getter) JRTI_EXPORT jmethodID getter();
#define JRTI_METHOD_UNREAD(slot, cls, name, signature, kind)
#include "1516ejniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"

// ---- Java environment of the calling thread ----

// The stored environment of the thread; otherwise the thread is attached to the running machine as a daemon
// (and leaves it when it ends). Reports "failed to obtain list of Java VMs" or "failed to attach to Java VM"
// through the exception level; with report, a thread left without an environment gets an error line.
JRTI_EXPORT JNIEnv* jrti_get_environment(bool report);
// Attaches the calling thread to the running machine as a daemon thread; null (reported through the level)
// when there is none or it refuses.
JRTI_EXPORT JNIEnv* jrti_attach_thread();
// Detaches the calling thread and forgets its environment, so that its next Java call attaches it afresh.
JRTI_EXPORT void jrti_detach_thread();
// The thread's environment in a machine, starting one when none runs in the process.
JRTI_EXPORT JNIEnv* jrti_invoke_jvm();

// ---- exceptions ----

// Reports any Java exception as rti1516e::FederateInternalError with its toString() text.
JRTI_EXPORT void jrti_decode_unknown_exception(JNIEnv* env, jthrowable exception);

// Raises in the calling Java thread the Java exception hla/rti1516e/exceptions/<name> carrying the text.
JRTI_EXPORT void jrti_throw_exception(JNIEnv* env, rti1516e::Exception const& error, std::string const& name);

// ---- registries by RTI ambassador ----

JRTI_EXPORT void addFedAmb(rti1516e::RTIambassador* ambassador, rti1516e::FederateAmbassador* federate);
JRTI_EXPORT void removeFedAmb(rti1516e::RTIambassador* ambassador);
JRTI_EXPORT rti1516e::FederateAmbassador* getFedAmb(rti1516e::RTIambassador* ambassador);
// The registry owns its factories: removing an entry deletes its factory; replacing one does not.
JRTI_EXPORT void addTimeFactory(rti1516e::RTIambassador* ambassador, rti1516e::LogicalTimeFactory* factory);
JRTI_EXPORT void removeTimeFactory(rti1516e::RTIambassador* ambassador);
JRTI_EXPORT rti1516e::LogicalTimeFactory* getTimeFactory(rti1516e::RTIambassador* ambassador);

// ---- builders of Java values ----

// A new object made by a one-argument constructor, or null with the Java exception pending.
JRTI_EXPORT jobject jrti_new_java_object(JNIEnv* env, jobject argument, jclass cls, jmethodID constructor);
// A new Java wrapper of a native pointer through a "(JZ)V" constructor (flag false); a failure is described,
// cleared and reported as "constructor failed" through the level.
JRTI_EXPORT jobject jrti_java_wrapper(JNIEnv* env, jclass cls, jmethodID constructor, long nativePointer);

JRTI_EXPORT jobject jrti_new_object_com_qor_qorrti1516e_jni_DtJniLogicalTime(JNIEnv* env,
                                                                             rti1516e::LogicalTime const* time,
                                                                             unsigned char flag, bool report);
// A new hla/rti1516e/TimeQueryReturn of the flag and the Java time that a Java-backed time wraps (shared, not
// copied); a time of another implementation gives none.
JRTI_EXPORT jobject jrti_new_timeQueryReturn(JNIEnv* env, rti1516e::LogicalTime* time, bool valid);
// A new hla/rti1516e/RangeBounds; bounds above the largest signed value arrive negative, with the same bits.
JRTI_EXPORT jobject jrti_new_RangeBoundsObject(JNIEnv* env, rti1516e::RangeBounds const& bounds);
// The bounds of a Java hla/rti1516e/RangeBounds; the default bounds (the Java exception pending) when its
// fields cannot be read.
JRTI_EXPORT rti1516e::RangeBounds jrti_new_CRangeBoundsObject(JNIEnv* env, jobject bounds);

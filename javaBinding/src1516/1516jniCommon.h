#pragma once

// The JNI layer of the 1516-2000 time library: the cache of Java classes and member identifiers bound when the
// virtual machine loads the library, the per-thread Java environment, the Java string and array helpers, the
// mapping of exceptions between Java and the RTI, and access to the virtual machine itself.

#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/RangeBounds.h>
#include <jni.h>

#include <cstdint>
#include <string>

#include "jrtiFedambExceptions.h"
#include "jrtiRuntime.h"

// The cache's getters: one per class slot and one per member slot that has a reader (1516jniCacheEntries.h).
extern "C" {
JRTI_EXPORT extern JavaVM* cached_jvm;
JRTI_EXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved);
JRTI_EXPORT void JNI_OnUnload(JavaVM* vm, void* reserved);

#define JRTI_CLASS(name, path) JRTI_EXPORT jclass get##name();
#define JRTI_METHOD(slot, cls, name, signature, getter) JRTI_EXPORT jmethodID getter();
#define JRTI_FIELD(slot, cls, name, signature, getter) JRTI_EXPORT jfieldID getter();
#define JRTI_METHOD_UNREAD(slot, cls, name, signature)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature)
#include "1516jniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"
}

// The slots that readers use directly, without a getter.
jfieldID jrtiRangeBoundsLowerField();
jfieldID jrtiRangeBoundsUpperField();

// ---- Java environment of the calling thread ----

// The stored environment of the thread; otherwise the thread is attached to the running machine as a daemon (and
// detached again when it ends). Reports "failed to obtain list of Java VMs" or "failed to attach to Java VM"
// through the exception level; with report, a thread left without an environment gets an error line.
JRTI_EXPORT JNIEnv* jrti_get_environment(bool report);
// The thread's environment in a machine, starting one when this library has not started one yet.
JRTI_EXPORT JNIEnv* jrti_invoke_jvm();

// A java.util.Vector made through the cached constructor, with its cached add method.
class JRTI_EXPORT jrtiVector {
 public:
  explicit jrtiVector(JNIEnv* env);
  jobject vector() const { return myVector; }
  jmethodID addMethod() const { return myAdd; }

 private:
  JNIEnv* myEnv;
  jobject myVector;
  jclass myClass;
  jmethodID myAdd;
};

// ---- exceptions ----

// Reports any Java exception as rti1516::FederateInternalError with its toString() text.
JRTI_EXPORT void jrti_decode_unknown_exception(JNIEnv* env, jthrowable exception);

// Raises in the calling Java thread the Java exception hla/rti1516/<name> carrying the exception's text.
JRTI_EXPORT void jrti_throw_exception(JNIEnv* env, rti1516::Exception const& error, char const* name);

JRTI_EXPORT jobject jrti_new_object_com_qor_qorrti1516_jni_DtJniLogicalTime(JNIEnv* env,
                                                                            rti1516::LogicalTime const* time,
                                                                            unsigned char flag, bool report);
JRTI_EXPORT rti1516::RangeBounds jrti_new_CRangeBoundsObject(JNIEnv* env, jobject bounds);

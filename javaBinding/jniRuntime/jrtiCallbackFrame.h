#pragma once

// The frame through which the 1516-2000 and 1516-2010 federate ambassadors hand a callback to the Java
// federate ambassador: its buffer found once, then for each callback the values written, the Java method called
// and what it throws reported under the exception level.

#include <jni.h>

#include <cstdio>
#include <memory>

#include "jrtiRuntime.h"

// The local references of a failed callback's report go with this frame: a thread of the LRC that delivers
// callbacks for ever never returns to Java to free them. A callback that succeeds makes none.
class JrtiLocalFrame {
 public:
  explicit JrtiLocalFrame(JNIEnv* env) : myEnv(env), myPushed(env->PushLocalFrame(8) == 0) {}
  ~JrtiLocalFrame() {
    if (myPushed) myEnv->PopLocalFrame(nullptr);
  }
  JrtiLocalFrame(JrtiLocalFrame const&) = delete;
  JrtiLocalFrame& operator=(JrtiLocalFrame const&) = delete;

 private:
  JNIEnv* myEnv;
  bool myPushed;
};

// The address and capacity of the direct buffer in the Java ambassador's messageBuf field. A buffer that is
// missing, null or not direct has no address: null and a capacity of 0.
inline char* jrtiCallbackBuffer(JNIEnv* env, jobject javaAmbassador, long& capacity) {
  capacity = 0;
  char* start = nullptr;
  jclass cls = javaAmbassador != nullptr ? env->GetObjectClass(javaAmbassador) : nullptr;
  jfieldID field = cls != nullptr ? env->GetFieldID(cls, "messageBuf", "Ljava/nio/ByteBuffer;") : nullptr;
  jobject buffer = field != nullptr ? env->GetObjectField(javaAmbassador, field) : nullptr;
  if (buffer != nullptr) {
    start = static_cast<char*>(env->GetDirectBufferAddress(buffer));
    jlong const bytes = start != nullptr ? env->GetDirectBufferCapacity(buffer) : 0;
    capacity = bytes > 0 ? static_cast<long>(bytes) : 0;
    env->DeleteLocalRef(buffer);
  }
  if (cls != nullptr) env->DeleteLocalRef(cls);
  return capacity > 0 ? start : nullptr;
}

// Calls the Java method of the callback name, with the argument when it is not null, once its values are in the
// buffer; a Java exception goes to report (its pending state cleared). Values that did not fit drop the
// callback, said on standard error and reported as FederateInternalError.
template <class FederateInternalError, class Encoder, class Report>
void jrtiCallJavaCallback(JNIEnv* env, jobject javaAmbassador, Encoder& encoder, long capacity, char const* name,
                          jmethodID method, jobject argument, Report const& report) {
  if (encoder.refused()) {
    // Never a message cut short: the callback is dropped, and said so.
    std::fprintf(stderr,
                 "ERROR: the arguments of %s do not fit in the %ld bytes of the Java federate ambassador's buffer; "
                 "the callback is dropped\n",
                 name, capacity);
    std::fflush(stderr);
    // The callbacks that write nothing must not be dropped for this one: the rewind comes before the report,
    // which throws at level 2.
    encoder.rewind();
    jrti_throw_fedamb_exception(
        FederateInternalError(L"the arguments of " + stringToWString(name) + L" do not fit in the message buffer"));
    return;
  }
  if (method == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"no Java method for the callback " + stringToWString(name)));
    return;
  }
  if (argument != nullptr)
    env->CallVoidMethod(javaAmbassador, method, argument);
  else
    env->CallVoidMethod(javaAmbassador, method);
  if (!env->ExceptionCheck()) return;
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  jrtiDetail::LocalRef const thrownRef{env, thrown};
  JrtiLocalFrame const frame(env);
  report(thrown);
}

// A new federate ambassador of the binding over the Java one; null, the Java exception cleared and refuse()
// called, when it cannot be made or has no usable buffer.
template <class Ambassador, class Refuse>
std::unique_ptr<Ambassador> jrtiNewFederateAmbassador(JNIEnv* env, jobject javaFederate, Refuse const& refuse) {
  std::unique_ptr<Ambassador> federate;
  try {
    federate.reset(new Ambassador(env, javaFederate));
  } catch (...) {
  }
  if (federate == nullptr || env->ExceptionCheck() || !federate->usable()) {
    env->ExceptionClear();
    refuse();
    return nullptr;
  }
  return federate;
}

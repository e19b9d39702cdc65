#pragma once

// The JNI layer of the 1516-2000 time library: the cache of Java classes and member identifiers bound when the
// virtual machine loads the library, the per-thread Java environment, the Java string and array helpers, the
// mapping of exceptions between Java and the RTI, and access to the virtual machine itself.

#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/RangeBounds.h>
#include <jni.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#define JRTI_EXPORT __attribute__((visibility("default")))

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
#undef JRTI_CLASS
#undef JRTI_METHOD
#undef JRTI_FIELD
#undef JRTI_METHOD_UNREAD
#undef JRTI_FIELD_UNREAD
}

// The slots that readers use directly, without a getter.
jfieldID jrtiRangeBoundsLowerField();
jfieldID jrtiRangeBoundsUpperField();

// ---- Java environment of the calling thread ----

// The stored environment of the thread; otherwise the thread is attached to the running machine as a daemon (and
// detached again when it ends). Reports "failed to obtain list of Java VMs" or "failed to attach to Java VM"
// through the exception level; with report, a thread left without an environment gets an error line.
JRTI_EXPORT JNIEnv* jrti_get_environment(bool report);
// The environment of the thread if a machine runs in the process, without any report when none does.
JNIEnv* jrtiEnvironmentIfRunning();
JRTI_EXPORT void jrti_set_environment(JNIEnv* env);
// The thread's environment in a machine, starting one when this library has not started one yet.
JRTI_EXPORT JNIEnv* jrti_invoke_jvm();
JRTI_EXPORT void jrti_destroy_jvm();

// ---- strings and arrays ----

JRTI_EXPORT std::wstring stringToWString(std::string const& text);
JRTI_EXPORT std::wstring stringToWString(char const* text);
JRTI_EXPORT std::string wstringToString(std::wstring const& text);
// A new Java string of the text's characters, each whole (UTF-16, a pair beyond the 16-bit range).
JRTI_EXPORT jstring jrti_new_string(JNIEnv* env, std::wstring const& text);
// The characters of a Java string, each whole; empty for a null string or when Java refuses (its exception left
// pending).
std::wstring jrtiWideText(JNIEnv* env, jstring string);
// A new Java byte array holding a copy of the bytes; null (the Java exception left pending) when that fails.
JRTI_EXPORT jbyteArray jrti_new_byteArray(JNIEnv* env, char const* bytes, jint count);

// The modified-UTF-8 characters of a Java string for the scope; a null string raises a Java
// NullPointerException and holds nothing.
class JRTI_EXPORT jrtiStringCharacters {
 public:
  jrtiStringCharacters(JNIEnv* env, jstring string);
  ~jrtiStringCharacters();
  jrtiStringCharacters(jrtiStringCharacters const&) = delete;
  jrtiStringCharacters& operator=(jrtiStringCharacters const&) = delete;
  char const* operator()() const { return myChars; }
  std::wstring wstring() const;

 private:
  JNIEnv* myEnv;
  jstring myString;
  char const* myChars;
};

// The elements of a Java byte array, pinned for the scope and released with copy-back.
class JRTI_EXPORT jrtiByteArrayContents {
 public:
  jrtiByteArrayContents(JNIEnv* env, jbyteArray array);
  ~jrtiByteArrayContents();
  jrtiByteArrayContents(jrtiByteArrayContents const&) = delete;
  jrtiByteArrayContents& operator=(jrtiByteArrayContents const&) = delete;
  jbyte* operator()() const { return myBytes; }

 private:
  JNIEnv* myEnv;
  jbyteArray myArray;
  jbyte* myBytes;
};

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

// Writes "Discarding exception " and the text on standard error.
JRTI_EXPORT void jrtiDiscarding(std::wstring const& text);

// The exception level of RTI_JAVA_FEDAMB_EXCEPTION_LEVEL, read at every report: unset or "1" drop silently, "2"
// throw, any other value print and drop.
template <class E>
void jrti_throw_fedamb_exception(E error) {
  char const* level = std::getenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL");
  if (level == nullptr) return;
  if (std::strcmp(level, "2") == 0) throw error;
  if (std::strcmp(level, "1") != 0) jrtiDiscarding(error.what());
}

// The toString() text of a Java exception when it is an instance of the named class (null: the cached
// hla/rti1516/FederateInternalError); false when it is not. Failures while reading it throw
// rti1516::FederateInternalError at once.
JRTI_EXPORT bool jrtiExceptionTextIfInstance(JNIEnv* env, jthrowable exception, char const* className,
                                             std::wstring& text);

// Reports a Java exception (whose pending state the caller cleared) as E when it is an instance of className.
template <class E>
void jrti_decode_exception(JNIEnv* env, jthrowable exception, char const* className, E*) {
  std::wstring text;
  if (jrtiExceptionTextIfInstance(env, exception, className, text)) jrti_throw_fedamb_exception(E(text));
}

// Reports any Java exception as rti1516::FederateInternalError with its toString() text.
JRTI_EXPORT void jrti_decode_unknown_exception(JNIEnv* env, jthrowable exception);

// Raises in the calling Java thread the Java exception hla/rti1516/<name> carrying the exception's text.
JRTI_EXPORT void jrti_throw_exception(JNIEnv* env, rti1516::Exception const& error, char const* name);

// The instance method of the object's own class; failures are reported through the exception level and give
// null.
JRTI_EXPORT jmethodID jrti_find_method(JNIEnv* env, jobject object, char const* name, char const* signature);

// A new object of the class made with its "(JZ)V" constructor from a native pointer and a flag.
template <class T>
jobject jrti_new_object(JNIEnv* env, T* native, unsigned char flag, jclass cls, jmethodID constructor) {
  if (env == nullptr || cls == nullptr || constructor == nullptr) return nullptr;
  return env->NewObject(cls, constructor, static_cast<jlong>(reinterpret_cast<std::uintptr_t>(native)),
                        static_cast<jboolean>(flag != 0));
}

JRTI_EXPORT jobject jrti_new_object_com_qor_qorrti1516_jni_DtJniLogicalTime(JNIEnv* env,
                                                                            rti1516::LogicalTime const* time,
                                                                            unsigned char flag, bool report);
JRTI_EXPORT rti1516::RangeBounds jrti_new_CRangeBoundsObject(JNIEnv* env, jobject bounds);

// Clears a pending Java exception and hands it to the caller (null when none was pending).
jthrowable jrtiTakeException(JNIEnv* env);

// The report chain after a failed Java call: the pending exception is cleared, tested against each listed Java
// class in order (each pair a JNI class name and the rti1516 exception it becomes), then reported once more as
// FederateInternalError. Answers whether an exception was pending.
template <class... Pairs>
bool jrtiReportChain(JNIEnv* env, Pairs... pairs);

namespace jrtiDetail {
inline void decodeEach(JNIEnv*, jthrowable) {}
template <class E, class... Rest>
void decodeEach(JNIEnv* env, jthrowable exception, char const* className, E* selector, Rest... rest) {
  jrti_decode_exception(env, exception, className, selector);
  decodeEach(env, exception, rest...);
}
}  // namespace jrtiDetail

template <class... Pairs>
bool jrtiReportChain(JNIEnv* env, Pairs... pairs) {
  jthrowable exception = jrtiTakeException(env);
  if (exception == nullptr) return false;
  struct LocalRef {
    JNIEnv* env;
    jthrowable ref;
    ~LocalRef() { env->DeleteLocalRef(ref); }
  } holder{env, exception};
  jrtiDetail::decodeEach(env, exception, pairs...);
  jrti_decode_unknown_exception(env, exception);
  return true;
}

/*
 * Binds the HLA 1.3 JNI layer to Java and carries exceptions both ways. One entry list is included
 * several times under different macros, giving the cache slots, the two load tables and the
 * getters, so the slots and tables cannot drift apart. JNI_OnLoad passes the tables to the loader,
 * and until then the getters answer null. C++ errors become pending Java exceptions; Java
 * exceptions become RTI::FederateInternalError and go through one policy function, which may drop,
 * print or throw them.
 */
#include "com_qor_qorrti_jni_common.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "jrtiCacheLoad.h"
#include "jrtiUtf16.h"

namespace {

// First expansion of the entry list: one null slot per entry. The UNREAD kinds get a slot too,
// since the tables below take its address; the getter name is ignored here.
#define JRTI_CLASS(stem, path) jclass stem##_Class = nullptr;
#define JRTI_CLASS_UNREAD(stem, path) jclass stem##_Class = nullptr;
#define JRTI_METHOD(slot, cls, name, signature, getter) jmethodID slot = nullptr;
#define JRTI_METHOD_UNREAD(slot, cls, name, signature) jmethodID slot = nullptr;
#define JRTI_FIELD(slot, cls, name, signature, getter) jfieldID slot = nullptr;
#include "13jniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"

// Second expansion: members vanish and each class becomes a row with its slot's address. The stem
// hla_rti_RTIexception, for example, gives the text "hla_rti_RTIexception_Class" and a pointer to
// the variable of that name.
#define JRTI_METHOD(slot, cls, name, signature, getter)
#define JRTI_METHOD_UNREAD(slot, cls, name, signature)
#define JRTI_FIELD(slot, cls, name, signature, getter)
#define JRTI_CLASS(stem, path) {path, #stem "_Class", &stem##_Class, __FILE__, __LINE__},
#define JRTI_CLASS_UNREAD(stem, path) JRTI_CLASS(stem, path)
JrtiClassRow const theClassRows[] = {
#include "13jniCacheEntries.h"
};
#include "jrtiCacheEntriesEnd.h"

#define JRTI_CLASS(stem, path)
#define JRTI_CLASS_UNREAD(stem, path)
// Third expansion: classes vanish and members become rows. A method row fills the first of the two
// slot pointers and a field row the second; the other stays null, which tells the kinds apart.
#define JRTI_METHOD(slot, cls, name, signature, getter) \
  {name, signature, "JNI_METHOD_HLA_EXCEPTION", #slot, #cls "_Class", &cls##_Class, &slot, nullptr, __FILE__, __LINE__},
#define JRTI_METHOD_UNREAD(slot, cls, name, signature) JRTI_METHOD(slot, cls, name, signature, none)
#define JRTI_FIELD(slot, cls, name, signature, getter) \
  {name, signature, "JNI_FIELD_HLA_EXCEPTION", #slot, #cls "_Class", &cls##_Class, nullptr, &slot, __FILE__, __LINE__},
// Each row also points to its class's slot, so that class must be resolved before the member's
// identifier can be looked up.
JrtiMemberRow const theMemberRows[] = {
#include "13jniCacheEntries.h"
};
#include "jrtiCacheEntriesEnd.h"

// Accepts null, so the failure paths need no test of their own. JNI allows DeleteLocalRef while an
// exception is pending, so it may run before the exception is cleared.
void releaseLocal(JNIEnv* env, jobject ref) {
  if (ref != nullptr) env->DeleteLocalRef(ref);
}

// Report k of the first decoding: the Java failure described (and so cleared), then the policy.
void decodingFailed(JNIEnv* env, unsigned int step, char const* className) {
  // The order matters: describing needs the exception still pending, and clearing must precede the
  // policy, which may leave by a C++ throw. The step number becomes the serial of the report.
  env->ExceptionDescribe();
  env->ExceptionClear();
  std::string text = "error while decoding exception\n\tException Description Preceding : \n";
  if (className != nullptr) text += className;
  jrti_throw_fedamb_exception(RTI::FederateInternalError(step, text.c_str()));
}

// Report of the second decoding: the Java failure cleared, then the policy.
void unknownFailed(JNIEnv* env, char const* text) {
  env->ExceptionClear();
  jrti_throw_fedamb_exception(RTI::FederateInternalError(text));
}

}  // namespace

// Last expansion: a getter per entry. The UNREAD kinds expand to nothing, so their slots can be
// reached only inside this source.
#define JRTI_CLASS(stem, path) \
  jclass get##stem() { return stem##_Class; }
#define JRTI_CLASS_UNREAD(stem, path)
#define JRTI_METHOD(slot, cls, name, signature, getter) \
  jmethodID getter() { return slot; }
#define JRTI_METHOD_UNREAD(slot, cls, name, signature)
#define JRTI_FIELD(slot, cls, name, signature, getter) \
  jfieldID getter() { return slot; }
#include "13jniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"

jclass cachedRtiExceptionClass() { return hla_rti_RTIexception_Class; }

// The virtual machine takes the answer as the JNI version the library needs and refuses the
// library if it does not support that number.
jint JNI_OnLoad(JavaVM* vm, void*) { return jrtiLoadCache(vm, theClassRows, theMemberRows); }

// Only the class rows are passed: method and field identifiers are not references and need no
// release.
void JNI_OnUnload(JavaVM* vm, void*) { jrtiUnloadCache(vm, theClassRows); }

JNIEnv* jrti_get_environment() {
  JNIEnv* env = jrtiStoredEnvironment();
  // A callback on a thread of the LRC's own (the asynchronous processing model) joins the machine as a daemon;
  // without that the callback would be lost.
  if (env == nullptr) {
    JrtiAttach outcome = JrtiAttach::noMachine;
    env = jrtiAttachToRunning(outcome);
  }
  // Null still goes back to the caller after the message, so the result must be tested before use.
  if (env == nullptr) {
    std::fputs("ERROR: failed to obtain Java environment\n", stderr);
    std::fflush(stderr);
  }
  return env;
}

// ---- C++ to Java ----

void jrti_throw_exception(JNIEnv* env, RTI::Exception const& error) {
  // The prefix takes 8 characters and the name at most 170, so with the closing zero 179 of the
  // 200 bytes are used at most. No Java exception may be pending on entry, because FindClass must
  // not be called with one.
  char name[200];
  std::snprintf(name, sizeof name, "hla/rti/%.170s", error._name != nullptr ? error._name : "RTIexception");
  jclass cls = env->FindClass(name);
  if (env->ExceptionCheck() || cls == nullptr) return;
  jmethodID constructor = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;I)V");
  if (env->ExceptionCheck() || constructor == nullptr) {
    releaseLocal(env, cls);
    return;
  }
  // The reason is UTF-8, which NewStringUTF does not take for characters beyond 16 bits.
  std::vector<std::uint16_t> const units =
      jrtiUtf8ToUtf16(error._reason != nullptr ? error._reason : "(no reason given)");
  // An empty vector may have a null data pointer, so an empty reason is built from this local
  // character with length 0.
  jchar const none = 0;
  jstring reason = env->NewString(units.empty() ? &none : reinterpret_cast<jchar const*>(units.data()),
                                  static_cast<jsize>(units.size()));
  if (env->ExceptionCheck() || reason == nullptr) {
    releaseLocal(env, cls);
    return;
  }
  // The serial crosses as a signed Java int, so 4294967295 arrives as -1; jrti_decode_exception
  // casts it back to the same unsigned value.
  jobject thrown = env->NewObject(cls, constructor, reason, static_cast<jint>(error._serial));
  if (!env->ExceptionCheck() && thrown != nullptr) env->Throw(static_cast<jthrowable>(thrown));
  releaseLocal(env, thrown);
  releaseLocal(env, reason);
  releaseLocal(env, cls);
}

void jrti_throw_new(JNIEnv* env, char const* className, char const* message) {
  jclass cls = env->FindClass(className);
  if (env->ExceptionCheck() || cls == nullptr) return;
  // ThrowNew reads the message as modified UTF-8, so text beyond plain ASCII may need the UTF-16
  // route of jrti_throw_exception.
  env->ThrowNew(cls, message);
  releaseLocal(env, cls);
}

void jrti_throw_unexpected(JNIEnv* env) {
  jclass cls = getjava_lang_RuntimeException();
  // The cached class belongs to the cache and is not released here; the lookup by name serves when
  // the slot is still null.
  if (cls != nullptr)
    env->ThrowNew(cls, "unexpected exception thrown from C++ RTI");
  else
    jrti_throw_new(env, "java/lang/RuntimeException", "unexpected exception thrown from C++ RTI");
}

// ---- Java to C++ ----

template <>
void jrti_throw_fedamb_exception<RTI::FederateInternalError>(RTI::FederateInternalError error) {
  char const* level = std::getenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL");
  if (level == nullptr) return;
  // The comparison is exact: "02" matches neither level and is printed. This is the only branch
  // that throws, so callers release their Java references before they report.
  if (std::strcmp(level, "2") == 0) throw RTI::FederateInternalError(error);
  if (std::strcmp(level, "1") == 0) return;
  std::fprintf(stderr, "Discarding exception %s : %u with reason: %s\n", error._name != nullptr ? error._name : "",
               error._serial, error._reason != nullptr ? error._reason : "");
  std::fflush(stderr);
}

// An exception of another class returns without a report. The caller must have cleared the pending
// exception first, or the check after FindClass would take it for a failure of step 1.
void jrti_decode_exception(JNIEnv* env, jthrowable exception, char const* className, RTI::FederateInternalError*) {
  if (env == nullptr || exception == nullptr) return;
  jclass cls = className != nullptr ? env->FindClass(className) : cachedRtiExceptionClass();
  if (env->ExceptionCheck() || cls == nullptr) return decodingFailed(env, 1, className);
  bool const instance = env->IsInstanceOf(exception, cls);
  // Only the class from FindClass is a local reference; the cached one must outlive this call.
  if (className != nullptr) releaseLocal(env, cls);
  if (!instance) return;
  jclass own = env->GetObjectClass(exception);
  if (env->ExceptionCheck() || own == nullptr) return decodingFailed(env, 2, className);
  jmethodID toString = env->GetMethodID(own, "toString", "()Ljava/lang/String;");
  if (env->ExceptionCheck() || toString == nullptr) {
    releaseLocal(env, own);
    return decodingFailed(env, 3, className);
  }
  jstring text = static_cast<jstring>(env->CallObjectMethod(exception, toString));
  if (env->ExceptionCheck()) {
    releaseLocal(env, own);
    return decodingFailed(env, 4, className);
  }
  // A class without an int field "_serial" ends as step 5, and the text already fetched is not
  // reported.
  jfieldID serialField = env->GetFieldID(own, "_serial", "I");
  releaseLocal(env, own);
  if (env->ExceptionCheck() || serialField == nullptr) {
    releaseLocal(env, text);
    return decodingFailed(env, 5, className);
  }
  jint const serial = env->GetIntField(exception, serialField);
  if (env->ExceptionCheck()) {
    releaseLocal(env, text);
    return decodingFailed(env, 6, className);
  }
  // A null text cannot be read: reported as the failure to read the characters.
  char const* chars = text != nullptr ? env->GetStringUTFChars(text, nullptr) : nullptr;
  if (env->ExceptionCheck() || chars == nullptr) {
    releaseLocal(env, text);
    return decodingFailed(env, 7, className);
  }
  RTI::FederateInternalError error(static_cast<unsigned int>(serial), chars);
  env->ReleaseStringUTFChars(text, chars);
  releaseLocal(env, text);
  // Nothing may stay pending in Java when the policy throws into C++ code.
  env->ExceptionClear();
  jrti_throw_fedamb_exception(error);
}

// Makes no class test and reads no "_serial", so it also serves exceptions that are not of the HLA
// classes.
void jrti_decode_unknown_exception(JNIEnv* env, jthrowable exception) {
  if (env == nullptr || exception == nullptr) return;
  jclass cls = env->GetObjectClass(exception);
  if (env->ExceptionCheck() || cls == nullptr) return unknownFailed(env, "failed to decode unchecked exception");
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  releaseLocal(env, cls);
  if (env->ExceptionCheck() || toString == nullptr)
    return unknownFailed(env, "failed to obtain toString() method of unchecked exception object");
  jstring text = static_cast<jstring>(env->CallObjectMethod(exception, toString));
  if (env->ExceptionCheck())
    return unknownFailed(env, "exception thrown from toString() method of unchecked exception object");
  if (text == nullptr)
    return unknownFailed(env, "toString() method of unchecked exception object returned unexpected result");
  std::string characters;
  {
    jrtiStringCharacters chars(env, text);
    if (env->ExceptionCheck() || chars() == nullptr) {
      releaseLocal(env, text);
      return unknownFailed(env, "toString() method of unchecked exception object returned unexpected result");
    }
    // The copy outlives both the character buffer, which ends with this scope, and the string
    // reference released after it, so the policy may throw without leaving either behind.
    characters = chars();
  }
  releaseLocal(env, text);
  jrti_throw_fedamb_exception(RTI::FederateInternalError(characters.c_str()));
}

// ---- arrays ----

int jrti_implicit_array_length(JNIEnv* env, jrtiIntArrayContents const& handles,
                               jrtiRegionArrayContents const& regions) {
  // With 3 handles and 2 regions the answer is 3, so a differing region count does not show in the
  // result.
  int const count = handles.length(env);
  return count == regions.length() ? regions.length() : count;
}

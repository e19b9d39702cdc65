#pragma once

// The part of the JNI layer that the 1516-2000 and the 1516-2010 time libraries (and their Java bindings)
// share: the calling thread's Java environment, the Java virtual machine of a C++ federate, the Java string and
// array helpers, and the exception-level rule. Each library builds its own copy; what differs between the two
// API generations (their exception types and Java packages) enters through template parameters.

#include <jni.h>
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define JRTI_EXPORT __attribute__((visibility("default")))

// ---- Java environment of the calling thread ----

// Each library defines these for its own generation (their failures are its exception types):
// the thread's environment, attaching the thread to the running machine when it has none (the attach failures
// reported through the exception level; with report, a thread left without one gets an error line),
JRTI_EXPORT JNIEnv* jrti_get_environment(bool report);
// the instance method of the object's own class (failures reported through the level give null),
JRTI_EXPORT jmethodID jrti_find_method(JNIEnv* env, jobject object, char const* name, char const* signature);
// and the thread's environment in a machine: the one this library started (jrti_get_environment(true)), else
// one it starts now (jrtiInvokeJvm), else null.
JRTI_EXPORT JNIEnv* jrti_invoke_jvm();

// Holds the thread-specific key whose value for a thread is that thread's environment. The key is made with
// no destructor routine and never deleted; failing to make it, or to store a value, is reported on standard
// error.
class jrtiEnvironmentHolderClass {
 public:
  jrtiEnvironmentHolderClass();
  jrtiEnvironmentHolderClass(jrtiEnvironmentHolderClass const&) = delete;
  jrtiEnvironmentHolderClass& operator=(jrtiEnvironmentHolderClass const&) = delete;
  // The calling thread's value, or null.
  JNIEnv* environment() const;
  void setEnvironment(JNIEnv* env);

 private:
  pthread_key_t myKey;
  bool myKeyMade;
};

// The environment stored for the thread, or null.
JNIEnv* jrtiStoredEnvironment();
// Stores the thread's environment (null forgets it).
JRTI_EXPORT void jrti_set_environment(JNIEnv* env);

enum class JrtiAttach { attached, noMachine, refused };
// Attaches the thread as a daemon to the machine running in the process and stores its environment; a thread
// the machine knows already keeps its own. A thread attached here leaves the machine when it ends.
JNIEnv* jrtiAttachToRunning(JrtiAttach& outcome);
// Detaches the thread from the running machine and forgets its environment; false when no machine runs.
bool jrtiDetachFromRunning();
// The thread's environment if a machine runs in the process, without any report when none does.
JNIEnv* jrtiEnvironmentIfRunning();
// The thread's environment in a machine, starting one when none runs. The machine is started once per
// process: threads asking at the same time wait for the first and then join its machine. The class path is
// JAVA_BINDING_HOME, else defaultJar beside the library; the machine is asked for the JNI version given.
JNIEnv* jrtiInvokeJvm(char const* defaultJar, jint version);
// Whether this library started a machine that it has not destroyed.
bool jrtiJvmStarted();
JRTI_EXPORT void jrti_destroy_jvm();

// ---- the class and member cache ----

// One class of a library's cache, and where the row that names it stands (for the failure line).
struct JrtiClassRow {
  char const* path;
  char const* slotName;
  jclass* slot;
  char const* file;
  int line;
};

// One method or field of a library's cache: the lookup's kind word for the failure line, and the slot of its
// class.
struct JrtiMemberRow {
  char const* name;
  char const* signature;
  char const* kind;
  char const* slotName;
  char const* classSlotName;
  jclass* cls;
  jmethodID* method;  // one of method and field is set
  jfieldID* field;
  char const* file;
  int line;
};

// Fills the slots in row order. A missing class or member never ends the load: its line on standard error,
// the Java exception described (and so cleared), and the next row; a member of a missing class is not asked
// for and stays null.
void jrtiBindCache(JNIEnv* env, JrtiClassRow const* classes, std::size_t classCount, JrtiMemberRow const* members,
                   std::size_t memberCount);
// Deletes the classes' global references, emptying each slot as its reference goes, so that a late reader
// meets null, never a deleted reference.
void jrtiReleaseCache(JNIEnv* env, JrtiClassRow const* classes, std::size_t classCount);

// ---- strings and arrays ----

JRTI_EXPORT std::wstring stringToWString(std::string const& text);
JRTI_EXPORT std::wstring stringToWString(char const* text);
JRTI_EXPORT std::string wstringToString(std::wstring const& text);
// A new Java string of the text's characters, each whole (UTF-16, a pair beyond the 16-bit range).
JRTI_EXPORT jstring jrti_new_string(JNIEnv* env, std::wstring const& text);
// The characters of a Java string, each whole; empty for a null string or when Java refuses (its exception left
// pending).
std::wstring jrtiWideText(JNIEnv* env, jstring string);
// A new Java byte array holding a copy of the bytes; null (the Java exception left pending) when that fails or
// the count is negative.
JRTI_EXPORT jbyteArray jrti_new_byteArray(JNIEnv* env, char const* bytes, jint count);

// The modified-UTF-8 characters of a Java string for the scope; a null string raises a Java
// NullPointerException "String arguments must be non-null" and holds nothing.
class JRTI_EXPORT jrtiStringCharacters {
 public:
  jrtiStringCharacters(JNIEnv* env, jstring string);
  ~jrtiStringCharacters();
  jrtiStringCharacters(jrtiStringCharacters const&) = delete;
  jrtiStringCharacters& operator=(jrtiStringCharacters const&) = delete;
  char const* operator()() const { return myChars; }
  // The string's characters, each whole: widened byte by byte, a character beyond ASCII would reach the RTI as
  // several others (another name, another label).
  std::wstring wstring() const;

 private:
  JNIEnv* myEnv;
  jstring myString;
  char const* myChars;
};

// The elements of a Java array of a primitive type, pinned for the scope and released with copy-back; none
// without an environment or an array, or when the machine cannot give them.
template <class Array, class Element, Element* (JNIEnv::*Get)(Array, jboolean*),
          void (JNIEnv::*Release)(Array, Element*, jint)>
class jrtiArrayElements {
 public:
  jrtiArrayElements(JNIEnv* env, Array array) : myEnv(env), myArray(array), myElements(nullptr) {
    if (env == nullptr || array == nullptr) return;
    myElements = (env->*Get)(array, nullptr);
    if (env->ExceptionCheck()) myElements = nullptr;
  }
  ~jrtiArrayElements() {
    if (myElements != nullptr) (myEnv->*Release)(myArray, myElements, 0);
  }
  jrtiArrayElements(jrtiArrayElements const&) = delete;
  jrtiArrayElements& operator=(jrtiArrayElements const&) = delete;
  Element* operator()() const { return myElements; }
  // The array's length as the machine reports it; 0 for no array.
  int length(JNIEnv* env) const {
    if (env == nullptr || myArray == nullptr) return 0;
    return static_cast<int>(env->GetArrayLength(myArray));
  }

 private:
  JNIEnv* myEnv;
  Array myArray;
  Element* myElements;
};
using jrtiByteArrayContents =
    jrtiArrayElements<jbyteArray, jbyte, &JNIEnv::GetByteArrayElements, &JNIEnv::ReleaseByteArrayElements>;
using jrtiIntArrayContents =
    jrtiArrayElements<jintArray, jint, &JNIEnv::GetIntArrayElements, &JNIEnv::ReleaseIntArrayElements>;

// The native range of a Java range's bounds, read from its two long fields as unsigned values; an empty range
// without an environment, an object or the fields, or when a read fails.
template <class Bounds>
Bounds jrtiReadBounds(JNIEnv* env, jobject bounds, jfieldID lowerField, jfieldID upperField) {
  if (env == nullptr || bounds == nullptr || lowerField == nullptr || upperField == nullptr) return Bounds();
  jlong const lower = env->GetLongField(bounds, lowerField);
  if (env->ExceptionCheck()) return Bounds();
  jlong const upper = env->GetLongField(bounds, upperField);
  if (env->ExceptionCheck()) return Bounds();
  return Bounds(static_cast<unsigned long>(lower), static_cast<unsigned long>(upper));
}

// ---- exceptions ----

// The text of the RTIinternalError that refuses a service's arguments when a number among them is no value of
// its enumeration.
inline std::wstring jrtiArgumentsMisfit(wchar_t const* service) {
  return std::wstring(L"the arguments of ") + service +
         L" do not fit their message: a number is no value of its enumeration";
}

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

// Clears a pending Java exception and hands it to the caller (null when none was pending).
jthrowable jrtiTakeException(JNIEnv* env);

// Raises in the calling Java thread a Java exception of the class carrying the text; when the class, its
// constructor, the text or the object cannot be made, that Java failure stays pending instead.
void jrtiThrowJava(JNIEnv* env, std::string const& className, std::wstring const& text);

// The native object a Java long carries, and the long that carries one.
template <class T>
T* jrtiPointerOf(jlong value) {
  return reinterpret_cast<T*>(static_cast<std::uintptr_t>(value));
}

template <class T>
jlong jrtiValueOf(T* pointer) {
  return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(pointer));
}

// A new object of the class made with its "(JZ)V" constructor from a native pointer and a flag.
template <class T>
jobject jrti_new_object(JNIEnv* env, T* native, unsigned char flag, jclass cls, jmethodID constructor) {
  if (env == nullptr || cls == nullptr || constructor == nullptr) return nullptr;
  return env->NewObject(cls, constructor, jrtiValueOf(native), static_cast<jboolean>(flag != 0));
}

namespace jrtiDetail {

// Describes and clears the pending Java exception, then throws the decoding failure numbered step.
// The class name follows the text.
template <class FederateInternalError>
[[noreturn]] void decodingFailed(JNIEnv* env, int step, char const* className) {
  env->ExceptionDescribe();
  env->ExceptionClear();
  std::wstring text =
      std::to_wstring(step) + L")error while decoding exception\n\tException Description Preceding : \n";
  if (className != nullptr) text += stringToWString(className);
  throw FederateInternalError(text);
}

struct LocalRef {
  JNIEnv* env;
  jobject ref;
  ~LocalRef() {
    if (ref != nullptr) env->DeleteLocalRef(ref);
  }
};

}  // namespace jrtiDetail

// The toString() text of a Java exception when it is an instance of the named class (null: defaultClass, and the
// failure texts then name no class); false when it is not. Failures while reading it throw FederateInternalError
// at once, whatever the level.
template <class FederateInternalError>
bool jrtiTextIfInstance(JNIEnv* env, jthrowable exception, char const* className, jclass defaultClass,
                        std::wstring& text) {
  if (env == nullptr || exception == nullptr) return false;
  jclass cls = className != nullptr ? env->FindClass(className) : defaultClass;
  if (env->ExceptionCheck() || cls == nullptr) jrtiDetail::decodingFailed<FederateInternalError>(env, 1, className);
  bool const instance = env->IsInstanceOf(exception, cls);
  if (className != nullptr) env->DeleteLocalRef(cls);
  if (!instance) return false;
  jclass own = env->GetObjectClass(exception);
  if (env->ExceptionCheck() || own == nullptr) jrtiDetail::decodingFailed<FederateInternalError>(env, 2, className);
  jmethodID toString = env->GetMethodID(own, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(own);
  if (env->ExceptionCheck() || toString == nullptr)
    jrtiDetail::decodingFailed<FederateInternalError>(env, 3, className);
  jstring string = static_cast<jstring>(env->CallObjectMethod(exception, toString));
  if (env->ExceptionCheck() || string == nullptr) jrtiDetail::decodingFailed<FederateInternalError>(env, 4, className);
  jrtiDetail::LocalRef stringRef{env, string};
  std::wstring characters = jrtiWideText(env, string);
  if (env->ExceptionCheck()) jrtiDetail::decodingFailed<FederateInternalError>(env, 5, className);
  text = std::move(characters);
  return true;
}

// Reports any Java exception as FederateInternalError with its toString() text, or with the text of the step
// that failed.
template <class FederateInternalError>
void jrtiDecodeUnknown(JNIEnv* env, jthrowable exception) {
  if (env == nullptr || exception == nullptr) return;
  std::wstring text;
  jclass cls = env->GetObjectClass(exception);
  if (env->ExceptionCheck() || cls == nullptr) {
    env->ExceptionClear();
    text = L"failed to decode unchecked exception";
  } else {
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    if (env->ExceptionCheck() || toString == nullptr) {
      env->ExceptionClear();
      text = L"failed to obtain toString() method of  unchecked exception object";
    } else {
      jstring string = static_cast<jstring>(env->CallObjectMethod(exception, toString));
      if (env->ExceptionCheck()) {
        env->ExceptionClear();
        text = L"exception thrown from toString()  method of unchecked exception object";
      } else if (string == nullptr) {
        text = L"toString() method of unchecked  exception object returned unexpected result";
      } else {
        jrtiDetail::LocalRef stringRef{env, string};
        jrtiStringCharacters chars(env, string);
        text = chars.wstring();
      }
    }
  }
  jrti_throw_fedamb_exception(FederateInternalError(text));
}

// The instance method of the object's own class; failures are reported through the exception level and give
// null, with no Java exception left pending.
template <class FederateInternalError>
jmethodID jrtiFindMethod(JNIEnv* env, jobject object, char const* name, char const* signature) {
  jclass cls = env != nullptr && object != nullptr ? env->GetObjectClass(object) : nullptr;
  if (cls == nullptr || env->ExceptionCheck()) {
    if (env != nullptr && env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
    jrti_throw_fedamb_exception(FederateInternalError(L"jrti_find_method: failed to obtain Java object class"));
    return nullptr;
  }
  jmethodID method = env->GetMethodID(cls, name, signature);
  env->DeleteLocalRef(cls);
  if (env->ExceptionCheck() || method == nullptr) {
    env->ExceptionClear();
    jrti_throw_fedamb_exception(FederateInternalError(L"failed to obtain Java method: " + stringToWString(name) +
                                                      L"( " + stringToWString(signature) + L" )"));
    return nullptr;
  }
  return method;
}

// The thread's environment: the stored one, else the thread attached to the running machine. The failures of
// the attach are reported through the exception level; with report, a thread left without an environment gets
// the line "ERROR: failed to obtain Java environment".
template <class FederateInternalError>
JNIEnv* jrtiEnvironment(bool report) {
  if (JNIEnv* stored = jrtiStoredEnvironment()) return stored;
  JrtiAttach outcome = JrtiAttach::noMachine;
  JNIEnv* env = jrtiAttachToRunning(outcome);
  if (outcome == JrtiAttach::noMachine)
    jrti_throw_fedamb_exception(FederateInternalError(L"failed to obtain list of Java VMs"));
  else if (outcome == JrtiAttach::refused)
    jrti_throw_fedamb_exception(FederateInternalError(L"failed to attach to Java VM"));
  if (env == nullptr && report) {
    std::fputs("ERROR: failed to obtain Java environment\n", stderr);
    std::fflush(stderr);
  }
  return env;
}

// Reports any Java exception as the library's FederateInternalError with its toString() text; each library
// defines it for its own generation.
JRTI_EXPORT void jrti_decode_unknown_exception(JNIEnv* env, jthrowable exception);

// The report chain after a failed Java call: the pending exception is cleared, tested against each listed Java
// class in order (each pair a JNI class name and a pointer selecting the exception it becomes), then reported
// once more through jrti_decode_unknown_exception. Answers whether an exception was pending. The decoders are
// those of the library that instantiates the chain.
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
  jrtiDetail::LocalRef holder{env, exception};
  jrtiDetail::decodeEach(env, exception, pairs...);
  jrti_decode_unknown_exception(env, exception);
  return true;
}

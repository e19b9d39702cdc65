#pragma once

// The Java calls through which the Java-backed logical times of both API generations reach their Java objects:
// each takes the calling thread's environment, looks the method up on the object at hand, calls it and hands a
// Java failure to the report chain. The object they hold is a global reference that only a successful call
// replaces.

#include <jni.h>

#include <climits>
#include <cstddef>
#include <mutex>
#include <string>

#include "jrtiRuntime.h"

// The held Java object: a global reference, replaced only by a successful Java call.
class JRTI_EXPORT JrtiHeldObject {
 public:
  // With ownsGlobalReference the holder makes (in env, else the thread's environment) and later deletes a
  // global reference of its own; without, it keeps the reference it is given, which its giver keeps valid for
  // the holder's life. Without an environment it holds nothing.
  explicit JrtiHeldObject(jobject object, bool ownsGlobalReference = true, JNIEnv* env = nullptr);
  ~JrtiHeldObject();
  JrtiHeldObject(JrtiHeldObject const&) = delete;
  JrtiHeldObject& operator=(JrtiHeldObject const&) = delete;
  jobject get() const { return myObject; }
  bool ownsGlobalReference() const { return myOwnsGlobalReference; }
  // Holds object: owning, a new global reference to it (an empty one for null) in place of the old one.
  void set(jobject object);
  // Takes a local reference: holds it when it is not null; owning, through a global reference of its own, and
  // the local reference is deleted.
  bool replaceWith(JNIEnv* env, jobject local);

 private:
  jobject myObject;
  bool myOwnsGlobalReference;
};

// The generation's prefix of the time libraries' error lines.
constexpr char const* jrti1516eErrorPrefix = "RTI 1516e JAVA BINDINGS ERROR: ";
constexpr char const* jrti1516ErrorPrefix = "RTI 1516 JAVA BINDINGS ERROR: ";

// Looks up a time implementation class by its JNI name; a missing class gets the line errorPrefix + "Could not
// find class definition for logical time implementation: " + name, and its Java exception is cleared.
jclass jrtiFindTimeClass(JNIEnv* env, char const* errorPrefix, std::string const& name);
// A new object of the class made with its no-argument constructor, as a global reference; null (nothing
// pending) when that fails.
jobject jrtiNewGlobalInstance(JNIEnv* env, jclass cls);

// The environment in which a time library's maker builds a Java-backed factory: attached, the one the library's
// own lookup found (which reports its failures through the exception level), else one of a machine the library
// starts (jrti_invoke_jvm); none gets the line errorPrefix + "Failed to invoke the Java virtual machine." and
// null.
JNIEnv* jrtiMachineForFactory(JNIEnv* attached, char const* errorPrefix);

// A class name a time library builds its Java factories from: the maker records it on any thread while
// factories being built on others read it.
class JrtiTimeClassName {
 public:
  explicit JrtiTimeClassName(char const* initial) : myName(initial) {}
  std::string get() const;
  void set(std::string name);

 private:
  mutable std::mutex myLock;
  std::string myName;
};

// A factory's Java time factory and interval factory, as global references: made from the recorded class names
// with their no-argument constructors (one that cannot be made stays null), ...
void jrtiMakeJavaFactories(JNIEnv* env, char const* errorPrefix, std::string const& timeClass,
                           std::string const& intervalClass, jobject& time, jobject& interval);
// ... held as new references to given ones (null ones stay null), ...
void jrtiHoldJavaFactories(JNIEnv* env, jobject timeFactory, jobject intervalFactory, jobject& time, jobject& interval);
// ... and dropped, when there is an environment to drop them in.
void jrtiReleaseJavaFactories(JNIEnv* env, jobject& time, jobject& interval);

// Each Java call looks its method up on the object at hand, never through an identifier kept from an earlier
// call: a time that Java passed in, or a factory made after the class names changed, may be of another class, and
// an identifier of one class called on an object of another is undefined in the machine (it may end it).

// The answer of a boolean Java method without arguments; false without an environment or after a Java
// exception.
bool jrtiCallBoolean(jobject object, char const* name);
// The Java encodedLength(); 0 without an environment, after a Java exception or for a negative length.
std::size_t jrtiCallEncodedLength(jobject object);
// The Java toString(), or error.
std::wstring jrtiCallToString(jobject object, wchar_t const* error);
// Calls a Java method of one object argument that answers a new object (a local reference), or null.
jobject jrtiCallWithObject(JNIEnv* env, jobject object, char const* name, char const* signature, jobject argument);
// Calls a Java factory's method without arguments that answers a new object (a local reference); null without
// an environment or a factory, or after a Java exception. The exception goes to the report chain, except
// inside a JrtiJavaCallerWaits on this thread, where it stays pending for the Java caller of the native.
jobject jrtiCallFactory(jobject factory, char const* name, char const* signature);

// While it lives, the factory calls of this thread leave a Java exception pending: a native that makes a value
// through the Java-backed factory for its Java caller, to whom the exception then propagates.
class JrtiJavaCallerWaits {
 public:
  JrtiJavaCallerWaits();
  ~JrtiJavaCallerWaits();
  JrtiJavaCallerWaits(JrtiJavaCallerWaits const&) = delete;
  JrtiJavaCallerWaits& operator=(JrtiJavaCallerWaits const&) = delete;
  static bool active();

 private:
  bool myOuter;
};

// Decodes data through the factory's Java method of signature "([BI)..." (the bytes and offset 0): a new object
// (a local reference), or null. A Java exception goes to the report chain with the generation's pairs of Java
// class and native exception.
template <typename... Pairs>
jobject jrtiDecodeThrough(jobject factory, char const* name, char const* signature, char* data, std::size_t length,
                          Pairs... pairs) {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || factory == nullptr) return nullptr;
  // A Java array holds at most INT_MAX bytes.
  if (length > static_cast<std::size_t>(INT_MAX)) return nullptr;
  jmethodID method = jrti_find_method(env, factory, name, signature);
  if (method == nullptr) return nullptr;
  jbyteArray array = jrti_new_byteArray(env, data, static_cast<jint>(length));
  if (array == nullptr) {
    jrtiReportChain(env);
    return nullptr;
  }
  jrtiDetail::LocalRef arrayRef{env, array};
  jobject result = env->CallObjectMethod(factory, method, array, static_cast<jint>(0));
  if (jrtiReportChain(env, pairs...)) return nullptr;
  return result;
}

// The Java compareTo of two objects; -1 without an environment, failure after a Java exception (reported with
// the pairs).
template <class... Pairs>
int jrtiCallCompareTo(jobject object, jobject other, int failure, Pairs... pairs) {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || object == nullptr) return -1;
  jmethodID method = jrti_find_method(env, object, "compareTo", "(Ljava/lang/Object;)I");
  if (method == nullptr) return failure;
  jint result = env->CallIntMethod(object, method, other);
  if (jrtiReportChain(env, pairs...)) return failure;
  return result;
}

// The bytes that the Java object's encode writes into a new array of length bytes, handed to sink; false when
// that fails (a Java failure reported with the pairs).
template <class Sink, class... Pairs>
bool jrtiCallEncode(jobject object, std::size_t length, Sink sink, Pairs... pairs) {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || object == nullptr || length > static_cast<std::size_t>(INT_MAX)) return false;
  jmethodID method = jrti_find_method(env, object, "encode", "([BI)V");
  if (method == nullptr) return false;
  jbyteArray array = env->NewByteArray(static_cast<jsize>(length));
  if (env->ExceptionCheck() || array == nullptr) {
    jrtiReportChain(env);
    return false;
  }
  jrtiDetail::LocalRef arrayRef{env, array};
  env->CallVoidMethod(object, method, array, static_cast<jint>(0));
  if (jrtiReportChain(env, pairs...)) return false;
  jrtiByteArrayContents bytes(env, array);
  if (bytes() == nullptr) {
    jrtiReportChain(env);
    return false;
  }
  sink(bytes());
  return true;
}

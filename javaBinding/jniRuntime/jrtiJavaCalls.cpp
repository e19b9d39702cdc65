// The Java calls of the Java-backed logical times (jrtiJavaCalls.h).

#include "jrtiJavaCalls.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The class path the running machine searches ("" when it cannot be read).
std::string machineClassPath(JNIEnv* env) {
  std::string path;
  jclass system = env->FindClass("java/lang/System");
  // FindClass leaves its exception pending when it fails, and few JNI calls are allowed in that
  // state, so it is cleared before returning the empty path.
  if (system == nullptr || env->ExceptionCheck()) {
    env->ExceptionClear();
    return path;
  }
  jrtiDetail::LocalRef systemRef{env, system};
  jmethodID get = env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
  // From here a failed step leaves null and the steps after it are skipped. No step returns early,
  // so whatever exception is pending reaches the one ExceptionClear at the end.
  jstring key = get != nullptr && !env->ExceptionCheck() ? env->NewStringUTF("java.class.path") : nullptr;
  jobject value = key != nullptr ? env->CallStaticObjectMethod(system, get, key) : nullptr;
  // DeleteLocalRef is among the calls allowed with an exception pending, so the key is released
  // even when getProperty threw.
  if (key != nullptr) env->DeleteLocalRef(key);
  if (value != nullptr && !env->ExceptionCheck()) {
    if (char const* chars = env->GetStringUTFChars(static_cast<jstring>(value), nullptr)) {
      path = chars;
      env->ReleaseStringUTFChars(static_cast<jstring>(value), chars);
    }
  }
  if (value != nullptr) env->DeleteLocalRef(value);
  env->ExceptionClear();
  return path;
}

}  // namespace

// The class comes back as a local reference, which the caller must release. The exception is
// cleared before the messages are built because machineClassPath makes JNI calls of its own.
jclass jrtiFindTimeClass(JNIEnv* env, char const* errorPrefix, std::string const& name) {
  jclass cls = env->FindClass(name.c_str());
  if (cls != nullptr && !env->ExceptionCheck()) return cls;
  env->ExceptionClear();
  std::fprintf(stderr, "%sCould not find class definition for logical time implementation: %s\n", errorPrefix,
               name.c_str());
  // Issue 109 asked for this second line: a wrong JAVA_BINDING_HOME showed only as a missing class, so say where
  // the class was looked for.
  char const* home = std::getenv("JAVA_BINDING_HOME");
  std::string const searched = machineClassPath(env);
  // The last three arguments form one phrase: with the variable set to /opt/x they print
  // JAVA_BINDING_HOME is "/opt/x", and unset they print "JAVA_BINDING_HOME is not set" followed by
  // two empty strings. A null home is never passed to %s.
  std::fprintf(stderr, "%sthe class was looked for on the Java class path \"%s\"; %s%s%s\n", errorPrefix,
               searched.c_str(), home != nullptr ? "JAVA_BINDING_HOME is \"" : "JAVA_BINDING_HOME is not set",
               home != nullptr ? home : "", home != nullptr ? "\"" : "");
  std::fflush(stderr);
  return nullptr;
}

jobject jrtiNewGlobalInstance(JNIEnv* env, jclass cls) {
  // GetMethodID initializes the class if that has not happened yet, so a failing static
  // initializer shows up here as well as a missing constructor.
  jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
  if (env->ExceptionCheck() || constructor == nullptr) {
    env->ExceptionClear();
    return nullptr;
  }
  jobject local = env->NewObject(cls, constructor);
  if (env->ExceptionCheck() || local == nullptr) {
    env->ExceptionClear();
    return nullptr;
  }
  // The local reference would end with the native call or its frame; the global one outlives both
  // and may be used from other threads.
  jobject global = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  return global;
}

JNIEnv* jrtiMachineForFactory(JNIEnv* attached, char const* errorPrefix) {
  JNIEnv* env = attached != nullptr ? attached : jrti_invoke_jvm();
  if (env == nullptr) {
    std::fprintf(stderr, "%sFailed to invoke the Java virtual machine.\n", errorPrefix);
    std::fflush(stderr);
  }
  return env;
}

// Returns a copy made while the lock is held, so a later set cannot change the string a caller is
// still using.
std::string JrtiTimeClassName::get() const {
  std::lock_guard<std::mutex> const reading(myLock);
  return myName;
}

// The name arrives by value, so any copying is done before the lock is taken and only the move
// happens under it.
void JrtiTimeClassName::set(std::string name) {
  std::lock_guard<std::mutex> const writing(myLock);
  myName = std::move(name);
}

void jrtiMakeJavaFactories(JNIEnv* env, char const* errorPrefix, std::string const& timeClassName,
                           std::string const& intervalClassName, jobject& time, jobject& interval) {
  // Both outputs are overwritten without being released, so references they already hold must be
  // dropped first with jrtiReleaseJavaFactories.
  time = nullptr;
  interval = nullptr;
  if (env == nullptr) return;
  jclass timeClass = jrtiFindTimeClass(env, errorPrefix, timeClassName);
  if (timeClass == nullptr) return;
  jrtiDetail::LocalRef timeClassRef{env, timeClass};
  // Both classes are found before either object is made: a missing interval class leaves both
  // outputs null. A failing interval constructor, however, leaves time set and interval null.
  jclass intervalClass = jrtiFindTimeClass(env, errorPrefix, intervalClassName);
  if (intervalClass == nullptr) return;
  jrtiDetail::LocalRef intervalClassRef{env, intervalClass};
  time = jrtiNewGlobalInstance(env, timeClass);
  if (time == nullptr) return;
  interval = jrtiNewGlobalInstance(env, intervalClass);
}

void jrtiHoldJavaFactories(JNIEnv* env, jobject timeFactory, jobject intervalFactory, jobject& time,
                           jobject& interval) {
  time = nullptr;
  interval = nullptr;
  if (env == nullptr) return;
  if (timeFactory != nullptr) time = env->NewGlobalRef(timeFactory);
  if (!env->ExceptionCheck() && intervalFactory != nullptr) interval = env->NewGlobalRef(intervalFactory);
}

void jrtiReleaseJavaFactories(JNIEnv* env, jobject& time, jobject& interval) {
  if (env == nullptr) return;
  if (time != nullptr) env->DeleteGlobalRef(time);
  if (interval != nullptr) env->DeleteGlobalRef(interval);
  // Nulling both makes a second release do nothing. Without an environment the function returned
  // earlier and the references are kept as they were.
  time = nullptr;
  interval = nullptr;
}

bool jrtiCallBoolean(jobject object, char const* name) {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || object == nullptr) return false;
  jmethodID method = jrti_find_method(env, object, name, "()Z");
  if (method == nullptr) return false;
  jboolean result = env->CallBooleanMethod(object, method);
  // The value returned by a call that threw is meaningless, so the exception is dealt with before
  // the result is looked at.
  if (jrtiReportChain(env)) return false;
  return result == JNI_TRUE;
}

std::size_t jrtiCallEncodedLength(jobject object) {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || object == nullptr) return 0;
  jmethodID method = jrti_find_method(env, object, "encodedLength", "()I");
  if (method == nullptr) return 0;
  jint result = env->CallIntMethod(object, method);
  // Cast to an unsigned size, -1 would become the largest std::size_t, so a negative length is
  // turned into 0 first.
  if (jrtiReportChain(env) || result < 0) return 0;
  return static_cast<std::size_t>(result);
}

std::wstring jrtiCallToString(jobject object, wchar_t const* error) {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || object == nullptr) return error;
  jmethodID method = jrti_find_method(env, object, "toString", "()Ljava/lang/String;");
  if (method == nullptr) return error;
  jobject string = env->CallObjectMethod(object, method);
  if (jrtiReportChain(env)) return error;
  // A Java toString() may return null without throwing, which the report chain does not show.
  if (string == nullptr) return error;
  jrtiDetail::LocalRef stringRef{env, string};
  jrtiStringCharacters chars(env, static_cast<jstring>(string));
  if (chars() == nullptr) {
    jrtiReportChain(env);
    return error;
  }
  return chars.wstring();
}

// Calls a Java method of one object argument that answers a new object (a local reference), or null.
jobject jrtiCallWithObject(JNIEnv* env, jobject object, char const* name, char const* signature, jobject argument) {
  // An exception thrown by the called method is still pending on return, so the caller must check
  // for it before making further JNI calls.
  if (env == nullptr || object == nullptr) return nullptr;
  jmethodID method = jrti_find_method(env, object, name, signature);
  if (method == nullptr) return nullptr;
  return env->CallObjectMethod(object, method, argument);
}

// ---- the held object ----

JrtiHeldObject::JrtiHeldObject(jobject object, bool ownsGlobalReference, JNIEnv* env)
    : myObject(nullptr), myOwnsGlobalReference(ownsGlobalReference) {
  // The environment serves only this constructor and is not stored, since a JNIEnv is valid only
  // on its own thread; the destructor and set ask for the current thread's.
  if (env == nullptr) env = jrti_get_environment(true);
  if (env == nullptr) return;
  if (!myOwnsGlobalReference)
    myObject = object;
  else if (object != nullptr)
    myObject = env->NewGlobalRef(object);
}

JrtiHeldObject::~JrtiHeldObject() {
  if (myObject == nullptr || !myOwnsGlobalReference) return;
  // An exception leaving a destructor would end the program, so a failed lookup is swallowed and
  // the reference is then left undeleted.
  JNIEnv* env = nullptr;
  try {
    env = jrti_get_environment(true);
  } catch (...) {
  }
  if (env != nullptr) env->DeleteGlobalRef(myObject);
}

void JrtiHeldObject::set(jobject object) {
  if (!myOwnsGlobalReference) {
    myObject = object;
    return;
  }
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return;
  // The new reference is made before the old one is deleted, so passing the object already held is
  // fine.
  jobject held = object != nullptr ? env->NewGlobalRef(object) : nullptr;
  if (myObject != nullptr) env->DeleteGlobalRef(myObject);
  myObject = held;
}

bool JrtiHeldObject::replaceWith(JNIEnv* env, jobject local) {
  // A null result keeps the object held so far, so the result of a failed call can be passed in
  // directly.
  if (env == nullptr || local == nullptr) return false;
  set(local);
  // When not owning, the holder now keeps this very reference, so deleting it would leave the
  // holder with an invalid one.
  if (myOwnsGlobalReference) env->DeleteLocalRef(local);
  return true;
}

namespace {
// One flag per thread, so a native waiting on one thread does not change how factory calls on
// others report.
thread_local bool theJavaCallerWaits = false;
}  // namespace

// Saving the previous value allows nesting: the outer object saves false, an inner one saves true
// and restores true, and only the outer one's end brings back false.
JrtiJavaCallerWaits::JrtiJavaCallerWaits() : myOuter(theJavaCallerWaits) { theJavaCallerWaits = true; }
JrtiJavaCallerWaits::~JrtiJavaCallerWaits() { theJavaCallerWaits = myOuter; }
bool JrtiJavaCallerWaits::active() { return theJavaCallerWaits; }

jobject jrtiCallFactory(jobject factory, char const* name, char const* signature) {
  JNIEnv* env = jrti_get_environment(true);
  // A factory without its Java object has nothing to ask.
  if (env == nullptr || factory == nullptr) return nullptr;
  jmethodID method = jrti_find_method(env, factory, name, signature);
  if (method == nullptr) return nullptr;
  jobject result = env->CallObjectMethod(factory, method);
  // This test must come before jrtiReportChain, which would otherwise take the exception meant for
  // the Java caller.
  if (JrtiJavaCallerWaits::active() && env->ExceptionCheck()) return nullptr;
  if (jrtiReportChain(env)) return nullptr;
  return result;
}

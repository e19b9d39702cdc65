// The per-thread Java environment, the Java virtual machine of a C++ federate, and the string and array helpers
// that every JNI library of the RTI carries.
//
// A library carrying this does not record the machine's library among its needs: a Java federate's process has
// it loaded already, and in a C++ federate the first start loads it (JAVA_HOME's, else the JDK the build found).

#include "jrtiRuntime.h"

#include <QOR/rtisupport/rtiSupport.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "jrtiUtf16.h"

#ifndef QOR_JVM_LIBRARY
#define QOR_JVM_LIBRARY "libjvm.so"
#endif

namespace {

using GetCreatedJavaVMsFn = jint (*)(JavaVM**, jsize, jsize*);
using CreateJavaVMFn = jint (*)(JavaVM**, void**, void*);

// The machine this library attached the thread to, so that the thread leaves the machine when it ends: an
// attached thread that ends without detaching stays a live Java thread for ever (a leak for every thread of the
// LRC that ever made a callback), which the key's lack of a destructor routine would leave.
struct ThreadAttachment {
  JavaVM* attachedTo = nullptr;
  ~ThreadAttachment() {
    if (attachedTo != nullptr) attachedTo->DetachCurrentThread();
  }
};
thread_local ThreadAttachment theThreadAttachment;

// The library's own holder, made while the library loads, before any routine of the layer runs.
jrtiEnvironmentHolderClass jrtiEnvironmentHolder;

// The machine this library created; never set for a machine someone else started.
std::atomic<JavaVM*> theJvm{nullptr};
// A process holds one machine: threads that want it at the same time wait for the one that starts it and then
// join it, rather than each trying to create one of their own (all but the first would fail).
std::mutex theJvmStart;

// The entry point from the process when it has the machine's library loaded already.
template <class Fn>
Fn processEntry(char const* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, name));
}

// Loads the machine's library: JAVA_HOME's first, then the one the build found. The handle stays open for the
// life of the process, like the machine.
void* loadJvmLibrary() {
  static void* handle = [] {
    std::vector<std::string> candidates;
    if (char const* home = std::getenv("JAVA_HOME"); home != nullptr && *home != '\0')
      candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
    candidates.push_back(QOR_JVM_LIBRARY);
    for (std::string const& path : candidates) {
      if (void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) return h;
    }
    return static_cast<void*>(nullptr);
  }();
  return handle;
}

GetCreatedJavaVMsFn createdVmsEntry() {
  if (auto fn = processEntry<GetCreatedJavaVMsFn>("JNI_GetCreatedJavaVMs")) return fn;
  return nullptr;
}

// The running machine of the process, if any.
JavaVM* runningJvm() {
  GetCreatedJavaVMsFn getCreated = createdVmsEntry();
  if (getCreated == nullptr) return nullptr;
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (getCreated(&vm, 1, &count) != JNI_OK || count < 1) return nullptr;
  return vm;
}

// Attaches the thread to vm as a daemon; null when the machine refuses.
JNIEnv* attachThread(JavaVM* vm) {
  JNIEnv* env = nullptr;
  // A thread that the machine knows already (a Java thread, or one attached elsewhere) keeps its environment.
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) == JNI_OK && env != nullptr) {
    jrti_set_environment(env);
    return env;
  }
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || env == nullptr)
    return nullptr;
  jrti_set_environment(env);
  theThreadAttachment.attachedTo = vm;
  return env;
}

}  // namespace

jrtiEnvironmentHolderClass::jrtiEnvironmentHolderClass() : myKey(), myKeyMade(false) {
  // No destructor routine: a thread's environment belongs to the machine, not to this library.
  myKeyMade = ::pthread_key_create(&myKey, nullptr) == 0;
  if (!myKeyMade) {
    std::fputs("ERROR: failed to initialize thread-specific storage\n", stderr);
    std::fflush(stderr);
  }
}

JNIEnv* jrtiEnvironmentHolderClass::environment() const {
  return myKeyMade ? static_cast<JNIEnv*>(::pthread_getspecific(myKey)) : nullptr;
}

void jrtiEnvironmentHolderClass::setEnvironment(JNIEnv* env) {
  // Without a key of its own the holder stores nothing: the key it never made may be another library's.
  if (!myKeyMade || ::pthread_setspecific(myKey, env) != 0) {
    std::fputs("ERROR: failed to set Java environment\n", stderr);
    std::fflush(stderr);
  }
}

JNIEnv* jrtiStoredEnvironment() { return jrtiEnvironmentHolder.environment(); }

void jrti_set_environment(JNIEnv* env) { jrtiEnvironmentHolder.setEnvironment(env); }

JNIEnv* jrtiEnvironmentIfRunning() {
  if (JNIEnv* stored = jrtiStoredEnvironment()) return stored;
  JavaVM* vm = runningJvm();
  return vm != nullptr ? attachThread(vm) : nullptr;
}

JNIEnv* jrtiAttachToRunning(JrtiAttach& outcome) {
  JavaVM* vm = runningJvm();
  if (vm == nullptr) {
    outcome = JrtiAttach::noMachine;
    return nullptr;
  }
  JNIEnv* env = attachThread(vm);
  outcome = env != nullptr ? JrtiAttach::attached : JrtiAttach::refused;
  return env;
}

bool jrtiDetachFromRunning() {
  JavaVM* vm = runningJvm();
  if (vm == nullptr) return false;
  // The machine refuses to detach a thread that runs a Java method; such a thread stays attached, and is
  // forgotten here all the same so that its next call asks the machine afresh.
  vm->DetachCurrentThread();
  jrti_set_environment(nullptr);
  theThreadAttachment.attachedTo = nullptr;
  return true;
}

namespace {

// The folder of the RTI's libraries, taken while this library is being loaded: the loader may have named it by
// a path relative to the working directory of that moment (a relative LD_LIBRARY_PATH entry), which a later chdir
// would change.
std::string const theLibraryFolder = DtRtiLibPath(QORRti::DtString()).c_str();

// The Java classes of this library beside it, for a process that names no class path: never the working
// directory, which is where an empty or relative class path would look.
std::string defaultClassPath(char const* jar) {
  // No folder known: a path that cannot resolve below the working directory.
  if (theLibraryFolder.empty()) return "/nonexistent/" + std::string(jar);
  return theLibraryFolder + "/" + jar;
}

}  // namespace

JNIEnv* jrtiInvokeJvm(char const* defaultJar, jint version) {
  char const* libraryPath = std::getenv("LD_LIBRARY_PATH");
  char const* classPath = std::getenv("JAVA_BINDING_HOME");
  std::string libraryOption = std::string("-Djava.library.path=") + (libraryPath != nullptr ? libraryPath : "");
  std::string classOption =
      "-Djava.class.path=" + (classPath != nullptr ? std::string(classPath) : defaultClassPath(defaultJar));
  std::lock_guard<std::mutex> const starting(theJvmStart);
  if (theJvm != nullptr) return jrtiEnvironmentIfRunning();

  CreateJavaVMFn create = processEntry<CreateJavaVMFn>("JNI_CreateJavaVM");
  if (create == nullptr) {
    if (void* handle = loadJvmLibrary()) create = reinterpret_cast<CreateJavaVMFn>(::dlsym(handle, "JNI_CreateJavaVM"));
  }
  if (create == nullptr) return nullptr;
  // Without LD_LIBRARY_PATH the machine keeps its own default library path. Neither "-Djava.compiler=NONE" nor
  // "-verbose:jni" (issue 71): the one would run every Java time interpreted, the other floods standard error with
  // a line for each native method bound, in every C++ federate that makes a Java-backed time.
  JavaVMOption options[2];
  int count = 0;
  if (libraryPath != nullptr) options[count++] = JavaVMOption{&libraryOption[0], nullptr};
  options[count++] = JavaVMOption{&classOption[0], nullptr};
  JavaVMInitArgs args;
  args.version = version;
  args.nOptions = count;
  args.options = options;
  args.ignoreUnrecognized = JNI_TRUE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK || vm == nullptr) env = nullptr;
  if (vm != nullptr) theJvm = vm;
  if (env == nullptr) return nullptr;
  jrti_set_environment(env);
  // A thread other than the process's first that starts the machine leaves it when it ends, like any thread
  // attached here; the first thread stays in it until the process ends.
  if (::getpid() != static_cast<pid_t>(::syscall(SYS_gettid))) theThreadAttachment.attachedTo = vm;
  return env;
}

bool jrtiJvmStarted() { return theJvm != nullptr; }

void jrti_destroy_jvm() {
  std::lock_guard<std::mutex> const stopping(theJvmStart);
  JavaVM* const vm = theJvm.exchange(nullptr);
  if (vm == nullptr) return;
  // Neither the machine nor this thread's environment in it outlives the destruction: a later call would attach
  // to a machine that is gone, and crash.
  theThreadAttachment.attachedTo = nullptr;
  jrti_set_environment(nullptr);
  vm->DestroyJavaVM();
}

// ---- strings and arrays ----

std::wstring stringToWString(std::string const& text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (char c : text) wide.push_back(static_cast<wchar_t>(static_cast<signed char>(c)));
  return wide;
}

std::wstring stringToWString(char const* text) { return stringToWString(std::string(text != nullptr ? text : "")); }

std::string wstringToString(std::wstring const& text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (wchar_t c : text) narrow.push_back(static_cast<char>(c & 0xff));
  return narrow;
}

jstring jrti_new_string(JNIEnv* env, std::wstring const& text) {
  if (env == nullptr) return nullptr;
  // Java's own units: a name cut to its low bytes would be another name, and a lone byte above 0x7f is no
  // modified UTF-8 at all.
  std::vector<std::uint16_t> const units = jrtiToUtf16(text);
  return env->NewString(reinterpret_cast<jchar const*>(units.data()), static_cast<jsize>(units.size()));
}

std::wstring jrtiWideText(JNIEnv* env, jstring string) {
  std::wstring text;
  if (env == nullptr || string == nullptr) return text;
  jsize const length = env->GetStringLength(string);
  if (env->ExceptionCheck() || length <= 0) return text;
  std::vector<jchar> units(static_cast<std::size_t>(length));
  env->GetStringRegion(string, 0, length, units.data());
  if (env->ExceptionCheck()) return text;
  jrtiAppendUtf16(units.data(), units.size(), text);
  return text;
}

jbyteArray jrti_new_byteArray(JNIEnv* env, char const* bytes, jint count) {
  if (env == nullptr || count < 0) return nullptr;
  jbyteArray array = env->NewByteArray(count);
  if (env->ExceptionCheck() || array == nullptr) return nullptr;
  if (count > 0) {
    env->SetByteArrayRegion(array, 0, count, reinterpret_cast<jbyte const*>(bytes));
    if (env->ExceptionCheck()) {
      env->DeleteLocalRef(array);
      return nullptr;
    }
  }
  return array;
}

jrtiStringCharacters::jrtiStringCharacters(JNIEnv* env, jstring string)
    : myEnv(env), myString(string), myChars(nullptr) {
  if (myEnv == nullptr) return;
  if (myString == nullptr) {
    // Looked up here rather than in a library's cache, which is empty in a C++ federate's own machine.
    jclass npe = myEnv->FindClass("java/lang/NullPointerException");
    if (npe != nullptr && !myEnv->ExceptionCheck()) {
      myEnv->ThrowNew(npe, "String arguments must be non-null");
      myEnv->DeleteLocalRef(npe);
    }
    return;
  }
  myChars = myEnv->GetStringUTFChars(myString, nullptr);
}

jrtiStringCharacters::~jrtiStringCharacters() {
  if (myChars != nullptr) myEnv->ReleaseStringUTFChars(myString, myChars);
}

std::wstring jrtiStringCharacters::wstring() const { return myChars != nullptr ? jrtiWideText(myEnv, myString) : L""; }

// ---- exceptions ----

void jrtiDiscarding(std::wstring const& text) {
  // The text goes out as UTF-8 through the narrow stream: a wide write would turn standard error wide-oriented
  // and silence every narrow line written after it.
  std::string line = "Discarding exception ";
  for (wchar_t c : text) {
    auto u = static_cast<unsigned long>(c);
    if (u < 0x80) {
      line.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      line.push_back(static_cast<char>(0xc0 | (u >> 6)));
      line.push_back(static_cast<char>(0x80 | (u & 0x3f)));
    } else if (u < 0x10000) {
      line.push_back(static_cast<char>(0xe0 | (u >> 12)));
      line.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3f)));
      line.push_back(static_cast<char>(0x80 | (u & 0x3f)));
    } else {
      line.push_back(static_cast<char>(0xf0 | ((u >> 18) & 0x07)));
      line.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3f)));
      line.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3f)));
      line.push_back(static_cast<char>(0x80 | (u & 0x3f)));
    }
  }
  line.push_back('\n');
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

jthrowable jrtiTakeException(JNIEnv* env) {
  if (env == nullptr || !env->ExceptionCheck()) return nullptr;
  jthrowable exception = env->ExceptionOccurred();
  env->ExceptionClear();
  return exception;
}

void jrtiThrowJava(JNIEnv* env, std::string const& className, std::wstring const& text) {
  if (env == nullptr) return;
  jclass cls = env->FindClass(className.c_str());
  if (env->ExceptionCheck() || cls == nullptr) return;
  jrtiDetail::LocalRef classRef{env, cls};
  jmethodID constructor = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
  if (env->ExceptionCheck() || constructor == nullptr) return;
  jstring string = jrti_new_string(env, text);
  if (env->ExceptionCheck() || string == nullptr) return;
  jrtiDetail::LocalRef stringRef{env, string};
  jobject object = env->NewObject(cls, constructor, string);
  if (env->ExceptionCheck() || object == nullptr) return;
  env->Throw(static_cast<jthrowable>(object));
  env->DeleteLocalRef(object);
}

// ---- the class and member cache ----

void jrtiBindCache(JNIEnv* env, JrtiClassRow const* classes, std::size_t classCount, JrtiMemberRow const* members,
                   std::size_t memberCount) {
  for (std::size_t i = 0; i < classCount; ++i) {
    JrtiClassRow const& row = classes[i];
    jclass global = nullptr;
    jclass local = env->FindClass(row.path);
    if (local != nullptr && !env->ExceptionCheck()) global = static_cast<jclass>(env->NewGlobalRef(local));
    if (local != nullptr) env->DeleteLocalRef(local);
    *row.slot = global;
    if (env->ExceptionCheck() || global == nullptr) {
      std::fprintf(stderr, "JNI_CLASS_NEW_GLOBAL_REF %s \"%s\" in %s line %d\n", row.slotName, row.path, row.file,
                   row.line);
      env->ExceptionDescribe();
    }
  }
  for (std::size_t i = 0; i < memberCount; ++i) {
    JrtiMemberRow const& row = members[i];
    bool found = false;
    if (*row.cls != nullptr) {
      if (row.method != nullptr) {
        *row.method = env->GetMethodID(*row.cls, row.name, row.signature);
        found = *row.method != nullptr;
      } else {
        *row.field = env->GetFieldID(*row.cls, row.name, row.signature);
        found = *row.field != nullptr;
      }
    }
    if (env->ExceptionCheck() || !found) {
      if (row.method != nullptr) *row.method = nullptr;
      if (row.field != nullptr) *row.field = nullptr;
      std::fprintf(stderr, "%s %s %s in %s line %d\n", row.kind, row.slotName, row.classSlotName, row.file, row.line);
      env->ExceptionDescribe();
    }
  }
  std::fflush(stderr);
}

void jrtiReleaseCache(JNIEnv* env, JrtiClassRow const* classes, std::size_t classCount) {
  for (std::size_t i = 0; i < classCount; ++i) {
    jclass* slot = classes[i].slot;
    if (*slot == nullptr) continue;
    env->DeleteGlobalRef(*slot);
    *slot = nullptr;
  }
}

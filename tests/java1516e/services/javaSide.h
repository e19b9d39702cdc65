#pragma once

// The Java side of a Java federate without its Java classes: a real virtual machine in the process, the
// binding's caches bound as the machine's load binds them, the native ambassador and message factory that a
// Java RTI ambassador holds, a writer of the arguments in the byte forms the Java side writes, and the Java
// exception a native leaves pending. The natives are called directly with the machine's environment.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/RTIambassador.h>
#include <jni.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "javaTimeChild.h"

#define QOR_JNI_NATIVE(suffix) Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_##suffix
// A native of the binding, called with the environment, no Java object and its further arguments.
#define QOR_DECLARE_NATIVE(result, suffix, ...) \
  extern "C" JNIEXPORT result JNICALL QOR_JNI_NATIVE(suffix)(JNIEnv*, jobject, __VA_ARGS__);

QOR_DECLARE_NATIVE(jlong, getMessageBufNativePtr, jobject, jlong)
QOR_DECLARE_NATIVE(void, finalize, jlong)
extern "C" JNIEXPORT jlong JNICALL QOR_JNI_NATIVE(getNativePtr)(JNIEnv*, jobject);

namespace jside {

// The 32-bit value of a handle, from its own (network order) encoding.
template <class Handle>
std::uint32_t valueOf(Handle const& handle) {
  unsigned char bytes[16] = {};
  handle.encode(bytes, sizeof bytes);
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

// A Java exception taken from the environment: its class (dotted) and message; both empty when none was pending.
struct Thrown {
  std::string type;
  std::wstring message;
  bool none() const { return type.empty(); }
};

inline Thrown takeThrown(JNIEnv* env) {
  Thrown thrown;
  jthrowable pending = env->ExceptionOccurred();
  if (pending == nullptr) return thrown;
  env->ExceptionClear();
  jclass cls = env->GetObjectClass(pending);
  jclass classClass = env->FindClass("java/lang/Class");
  jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
  auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
  if (env->ExceptionCheck()) env->ExceptionClear();
  char const* chars = env->GetStringUTFChars(name, nullptr);
  thrown.type = chars;
  env->ReleaseStringUTFChars(name, chars);
  jclass throwable = env->FindClass("java/lang/Throwable");
  jmethodID getMessage = env->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;");
  auto message = static_cast<jstring>(env->CallObjectMethod(pending, getMessage));
  if (env->ExceptionCheck()) env->ExceptionClear();
  if (message != nullptr) {
    jchar const* units = env->GetStringChars(message, nullptr);
    jsize const length = env->GetStringLength(message);
    thrown.message.assign(units, units + length);
    env->ReleaseStringChars(message, units);
    env->DeleteLocalRef(message);
  }
  for (jobject local : {static_cast<jobject>(name), static_cast<jobject>(cls), static_cast<jobject>(classClass),
                        static_cast<jobject>(throwable), static_cast<jobject>(pending)})
    env->DeleteLocalRef(local);
  return thrown;
}

// Calls a native of the binding through its Java declaration, as a Java federate does, on an object of the
// holder class made without its constructor; the pointer is the argument. The machine then runs the native
// inside a Java frame, which a thread detach inside the native cannot end.
inline jobject callThroughJava(JNIEnv* env, char const* name, char const* signature, jlong pointer) {
  jclass cls = env->FindClass("com/qor/qorrti1516e/jni/DtJniRTIambassador");
  if (cls == nullptr) return nullptr;
  jobject self = env->AllocObject(cls);
  jmethodID method = self != nullptr ? env->GetMethodID(cls, name, signature) : nullptr;
  jobject result = method != nullptr ? env->CallObjectMethod(self, method, pointer) : nullptr;
  if (self != nullptr) env->DeleteLocalRef(self);
  env->DeleteLocalRef(cls);
  return result;
}

// The arguments of one call, laid out as the Java side lays them out: counts, lengths and scalars in native
// order, handles as their values in native order but federate handles in network order, strings as UTF-16
// units.
class Message {
 public:
  Message& putInt(std::int32_t value) { return put(&value, sizeof value); }
  Message& putDouble(double value) { return put(&value, sizeof value); }
  Message& putLong(std::int64_t value) { return put(&value, sizeof value); }
  template <class Handle>
  Message& putHandle(Handle const& handle) {
    return putInt(static_cast<std::int32_t>(valueOf(handle)));
  }
  template <class Set>
  Message& putHandles(Set const& handles) {
    putInt(static_cast<std::int32_t>(handles.size()));
    for (auto const& handle : handles) putHandle(handle);
    return *this;
  }
  Message& putBytes(std::string const& bytes) {
    putInt(static_cast<std::int32_t>(bytes.size()));
    return put(bytes.data(), bytes.size());
  }
  Message& putString(std::u16string const& text) {
    putInt(static_cast<std::int32_t>(text.size()));
    return put(text.data(), text.size() * 2);
  }
  // A value map of one entry.
  template <class Handle>
  Message& putOneValue(Handle const& handle, std::string const& value) {
    putInt(1);
    putHandle(handle);
    return putBytes(value);
  }
  // Attribute and region pairs of one pair.
  template <class Attributes, class Regions>
  Message& putOnePair(Attributes const& attributes, Regions const& regions) {
    putInt(1);
    putHandles(attributes);
    return putHandles(regions);
  }
  Message& put(void const* bytes, std::size_t length) {
    auto const* at = static_cast<char const*>(bytes);
    myBytes.insert(myBytes.end(), at, at + length);
    return *this;
  }
  std::vector<char> const& bytes() const { return myBytes; }

 private:
  std::vector<char> myBytes;
};

// The native side of one Java RTI ambassador over a buffer of this process, as a Java object's direct buffer.
class Ambassador {
 public:
  static std::size_t const theCapacity = 1 << 16;

  explicit Ambassador(JNIEnv* env) : myEnv(env), myBuffer(theCapacity, '\0') {
    myAmbassador = QOR_JNI_NATIVE(getNativePtr)(env, nullptr);
    jobject direct = env->NewDirectByteBuffer(myBuffer.data(), static_cast<jlong>(myBuffer.size()));
    myFactory = QOR_JNI_NATIVE(getMessageBufNativePtr)(env, nullptr, direct, myAmbassador);
    env->DeleteLocalRef(direct);
  }
  ~Ambassador() { QOR_JNI_NATIVE(finalize)(myEnv, nullptr, myAmbassador); }
  Ambassador(Ambassador const&) = delete;
  Ambassador& operator=(Ambassador const&) = delete;

  rti1516e::RTIambassador& rti() const {
    return *reinterpret_cast<rti1516e::RTIambassador*>(static_cast<std::uintptr_t>(myAmbassador));
  }
  jlong pointer() const { return myAmbassador; }
  jlong factory() const { return myFactory; }
  JNIEnv* env() const { return myEnv; }

  // Writes the arguments from the start of the buffer, as the Java side does before a call.
  jlong with(Message const& message) {
    std::memcpy(myBuffer.data(), message.bytes().data(), message.bytes().size());
    return myFactory;
  }
  char const* buffer() const { return myBuffer.data(); }
  std::int32_t intAt(std::size_t offset) const {
    std::int32_t value;
    std::memcpy(&value, myBuffer.data() + offset, sizeof value);
    return value;
  }
  // A handle the native wrote: its own encoding at the offset.
  std::uint32_t networkAt(std::size_t offset) const {
    auto const* b = reinterpret_cast<unsigned char const*>(myBuffer.data() + offset);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
  }

  // After join, the record the join natives keep: the federation's Java-backed time factory, or an empty
  // entry for a built-in time.
  void recordTimeFactory() {
    std::unique_ptr<rti1516e::LogicalTimeFactory> factory = rti().getTimeFactory();
    auto* javaBacked = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(factory.get());
    if (javaBacked != nullptr) factory.release();
    addTimeFactory(&rti(), javaBacked);
  }

 private:
  JNIEnv* myEnv;
  std::vector<char> myBuffer;
  jlong myAmbassador = 0;
  jlong myFactory = 0;
};

// A call of a native of the factory pointer that must fail: the Java exception's class and the start of its
// message.
struct Failing {
  char const* what;
  void (*call)(JNIEnv*, jobject, jlong);
  Message message;
  char const* type;
  wchar_t const* text;
};

// Whether each call left exactly its exception and wrote nothing back; prints the first that did not.
template <std::size_t N>
bool eachFails(Ambassador& java, Failing const (&cases)[N]) {
  bool all = true;
  for (Failing const& c : cases) {
    java.with(c.message);
    std::string const before(java.buffer(), c.message.bytes().size());
    c.call(java.env(), nullptr, java.factory());
    Thrown const thrown = takeThrown(java.env());
    if (thrown.type != c.type || thrown.message.rfind(c.text, 0) != 0) {
      std::cout << c.what << ": " << thrown.type << " " << QorTest::narrow(thrown.message) << std::endl;
      all = false;
    } else if (std::string(java.buffer(), before.size()) != before) {
      std::cout << c.what << ": the buffer was written" << std::endl;
      all = false;
    }
  }
  return all;
}

// The environment of a machine started in this process, with the binding's caches bound as System.loadLibrary
// binds them.
inline JNIEnv* startMachine() {
  JNIEnv* env = jrti_invoke_jvm();
  if (env == nullptr) return nullptr;
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) != JNI_OK || JNI_OnLoad(vm, nullptr) < JNI_VERSION_1_6) return nullptr;
  return env;
}

}  // namespace jside

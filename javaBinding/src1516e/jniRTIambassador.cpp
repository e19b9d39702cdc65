// The natives that give a Java RTI ambassador its native side: the ambassador of the Java-federate engine,
// the message factory over the Java object's buffer, callback evocation and the callback switch, the time
// factory of the joined federation, and the version texts; with the steps every service native shares.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/RTI1516.h>
#include <RTI/RTIambassadorFactory.h>
#include <jni.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "JavaFederateAmbassador.h"
#include "JniMessageCodec.h"
#include "jniServiceFrame.h"
#include "jniServicePattern.h"
#include "jrtiCallbackFrame.h"

namespace {

// The ambassadors the Java side holds and the message factories made over them. A pointer the Java side
// hands in is used only while it is found here: one that finalize freed, handed in again (a Java object that
// outlived its own finalize, a value Java made up), would be used after it was freed.
std::mutex theLiveLock;
std::unordered_set<rti1516e::RTIambassador*>& liveAmbassadors() {
  static auto* live = new std::unordered_set<rti1516e::RTIambassador*>;
  return *live;
}
std::unordered_map<JniMessageFactory*, rti1516e::RTIambassador*>& liveFactories() {
  static auto* live = new std::unordered_map<JniMessageFactory*, rti1516e::RTIambassador*>;
  return *live;
}

// Moves on, under the lock, whenever a factory is freed: the pointer a thread found live last stays trusted
// without the lock for as long as the count has not moved since.
std::atomic<std::uint64_t> theFactoriesFreed{0};
struct LastLiveFactory {
  JniMessageFactory* factory = nullptr;
  std::uint64_t freed = 0;
};
thread_local LastLiveFactory theLastLiveFactory;

// Takes the federate ambassador recorded for the ambassador out of the record and frees it, or lets the callback
// running on it free it when it returns.
void releaseFedAmb(rti1516e::RTIambassador* ambassador) {
  auto* federate = static_cast<JavaFederateAmbassador*>(getFedAmb(ambassador));
  removeFedAmb(ambassador);
  JavaFederateAmbassador::release(federate);
}

// Both connect forms: the federate ambassador over the Java object, recorded once connect succeeded and freed
// on every failure.
void connectJava(JNIEnv* env, jobject javaFederate, jstring model, jstring settings, bool withSettings,
                 jlong ambassadorPointer) {
  jrtiHandOver(env);
  rti1516e::RTIambassador* ambassador = jrtiAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  std::unique_ptr<JavaFederateAmbassador> federate =
      jrtiNewFederateAmbassador<JavaFederateAmbassador>(env, javaFederate, [env] {
        jrti_throw_exception(env, rti1516e::RTIinternalError(L"failed to construct C++ federate ambassador"),
                             "RTIinternalError");
      });
  if (federate == nullptr) return;
  jrtiNativeEnum<rti1516e::CallbackModel> const callbackModel(env, model);
  if (env->ExceptionCheck()) return;
  std::wstring designator;
  if (withSettings) {
    jrtiStringCharacters const chars(env, settings);
    if (env->ExceptionCheck()) return;
    // Each character whole: widened byte by byte, a designator beyond ASCII would name another configuration.
    designator = chars.wstring();
  }
  try {
    ambassador->connect(*federate, callbackModel(), designator);
    // A federate ambassador still recorded from an earlier connection goes first.
    releaseFedAmb(ambassador);
    addFedAmb(ambassador, federate.release());
  } catch (...) {
    jrtiMapException<jrtiThrows<rti1516e::ConnectionFailed, rti1516e::InvalidLocalSettingsDesignator,
                                rti1516e::UnsupportedCallbackModel, rti1516e::AlreadyConnected,
                                rti1516e::CallNotAllowedFromWithinCallback, rti1516e::RTIinternalError>>(env);
  }
}

void throwReleased(JNIEnv* env) {
  jrti_throw_exception(env, rti1516e::RTIinternalError(L"the RTI ambassador has been released"), "RTIinternalError");
}

}  // namespace

void jrtiHandOver(JNIEnv* env) {
  Dt1516ejniLogicalTimeFactoryImpl::setJavaEnvironment(env);
  jrti_set_environment(env);
}

rti1516e::RTIambassador* jrtiAmbassador(JNIEnv* env, jlong pointer) {
  auto* ambassador = jrtiPointerOf<rti1516e::RTIambassador>(pointer);
  {
    std::lock_guard<std::mutex> const looking(theLiveLock);
    if (ambassador != nullptr && liveAmbassadors().count(ambassador) != 0) return ambassador;
  }
  throwReleased(env);
  return nullptr;
}

JniMessageFactory* jrtiFactory(JNIEnv* env, jlong pointer) {
  auto* factory = jrtiPointerOf<JniMessageFactory>(pointer);
  LastLiveFactory& last = theLastLiveFactory;
  // Every service call of a thread comes through its own factory: the lock only when another factory comes or
  // one was freed since.
  bool live =
      factory != nullptr && factory == last.factory && last.freed == theFactoriesFreed.load(std::memory_order_acquire);
  if (!live) {
    std::lock_guard<std::mutex> const looking(theLiveLock);
    live = factory != nullptr && liveFactories().count(factory) != 0;
    if (live) last = {factory, theFactoriesFreed.load(std::memory_order_relaxed)};
  }
  if (!live) {
    throwReleased(env);
    return nullptr;
  }
  factory->rewind();
  return factory;
}

#define JRTI_NATIVE(suffix) JNIEXPORT JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_##suffix

// An evoke reads its waits without refusing a short message (a factory over a buffer without an address evokes
// with no wait) and writes whether more callbacks are pending.
template <class Call, class... Waits>
void jrtiEvoke(JNIEnv* env, jlong factoryPointer, Call const& call,
               bool (Call::*)(rti1516e::RTIambassador&, Waits...) const) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::tuple<Waits...> const waits{jrtiRead<Waits>(*factory)...};
  try {
    bool const more = std::apply([&](auto... wait) { return call(*factory->getRtiAmb(), wait...); }, waits);
    factory->getEncoder()->writeBool(more);
  } catch (...) {
    jrtiMapException<jrtiThrows<rti1516e::CallNotAllowedFromWithinCallback, rti1516e::RTIinternalError>>(env);
  }
}

#define JRTI_EVOKE_NATIVE(name, ...)                             \
  void JRTI_NATIVE(name)(JNIEnv * env, jobject, jlong pointer) { \
    auto const call = __VA_ARGS__;                               \
    jrtiEvoke(env, pointer, call, &decltype(call)::operator());  \
  }

extern "C" {

jlong JRTI_NATIVE(getNativePtr)(JNIEnv* env, jobject) {
  try {
    rti1516e::RTIambassadorFactory factory;
    rti1516e::RTIambassador* ambassador = factory.createRTIambassador().release();
    std::lock_guard<std::mutex> const adding(theLiveLock);
    liveAmbassadors().insert(ambassador);
    return jrtiValueOf(ambassador);
  }
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
  return 0;
}

jlong JRTI_NATIVE(getMessageBufNativePtr)(JNIEnv* env, jobject, jobject buffer, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return 0;
  // A buffer that is null or not direct gives no address: the factory is then an empty buffer on which every
  // read yields defaults and every write is dropped.
  void* start = buffer != nullptr ? env->GetDirectBufferAddress(buffer) : nullptr;
  jlong capacity = start != nullptr ? env->GetDirectBufferCapacity(buffer) : 0;
  if (capacity < 0) {
    start = nullptr;
    capacity = 0;
  }
  try {
    auto* factory = new JniMessageFactory(static_cast<long>(ambassadorPointer), start, static_cast<long>(capacity));
    std::lock_guard<std::mutex> const adding(theLiveLock);
    liveFactories().emplace(factory, ambassador);
    return jrtiValueOf(factory);
  }
  JRTI_CATCH_ALL
  return 0;
}

void JRTI_NATIVE(finalize)(JNIEnv* env, jobject self, jlong ambassadorPointer) {
  auto* ambassador = jrtiPointerOf<rti1516e::RTIambassador>(ambassadorPointer);
  if (ambassador == nullptr) return;
  std::unordered_set<JniMessageFactory*> factories;
  {
    std::lock_guard<std::mutex> const removing(theLiveLock);
    // A pointer that is no live ambassador (finalized already) is left alone.
    if (liveAmbassadors().erase(ambassador) == 0) return;
    for (auto entry = liveFactories().begin(); entry != liveFactories().end();) {
      if (entry->second == ambassador) {
        factories.insert(entry->first);
        entry = liveFactories().erase(entry);
      } else {
        ++entry;
      }
    }
    if (!factories.empty()) theFactoriesFreed.fetch_add(1, std::memory_order_release);
  }
  // No record stays keyed by the freed ambassador; the federate ambassador goes after the ambassador that
  // could still call it.
  auto* federate = static_cast<JavaFederateAmbassador*>(getFedAmb(ambassador));
  removeFedAmb(ambassador);
  removeTimeFactory(ambassador);
  try {
    delete ambassador;
  } catch (...) {
  }
  JavaFederateAmbassador::release(federate);
  for (JniMessageFactory* factory : factories) delete factory;
  jfieldID field = getcom_qor_qorrti1516e_jni_DtJniRTIambassador_myNativePtrField();
  if (field != nullptr && self != nullptr) env->SetLongField(self, field, 0);
}

void JRTI_NATIVE(connect__Lcom_qor_qorrti1516e_DtFederateAmbassador_2Ljava_lang_String_2Ljava_lang_String_2J)(
    JNIEnv* env, jobject, jobject federate, jstring model, jstring settings, jlong ambassadorPointer) {
  connectJava(env, federate, model, settings, true, ambassadorPointer);
}

void JRTI_NATIVE(connect__Lcom_qor_qorrti1516e_DtFederateAmbassador_2Ljava_lang_String_2J)(JNIEnv* env, jobject,
                                                                                           jobject federate,
                                                                                           jstring model,
                                                                                           jlong ambassadorPointer) {
  connectJava(env, federate, model, nullptr, false, ambassadorPointer);
}

JRTI_AMBASSADOR_NATIVE(disconnect,
                       (rti1516e::FederateIsExecutionMember, rti1516e::CallNotAllowedFromWithinCallback,
                        rti1516e::RTIinternalError),
                       [](rti1516e::RTIambassador& rti) {
                         rti.disconnect();
                         releaseFedAmb(&rti);
                       })

JRTI_EVOKE_NATIVE(evokeCallback,
                  [](rti1516e::RTIambassador& rti, double minimum) { return rti.evokeCallback(minimum); })
JRTI_EVOKE_NATIVE(evokeMultipleCallbacks, [](rti1516e::RTIambassador& rti, double minimum, double maximum) {
  return rti.evokeMultipleCallbacks(minimum, maximum);
})

JRTI_AMBASSADOR_NATIVE(enableCallbacks,
                       (rti1516e::SaveInProgress, rti1516e::RestoreInProgress, rti1516e::RTIinternalError),
                       [](rti1516e::RTIambassador& rti) { rti.enableCallbacks(); })
JRTI_AMBASSADOR_NATIVE(disableCallbacks,
                       (rti1516e::SaveInProgress, rti1516e::RestoreInProgress, rti1516e::RTIinternalError),
                       [](rti1516e::RTIambassador& rti) { rti.disableCallbacks(); })

jstring JRTI_NATIVE(getHLAversion)(JNIEnv* env, jobject) { return env->NewStringUTF("1516-2010"); }

jobject JRTI_NATIVE(getTimeFactory)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  jrtiHandOver(env);
  rti1516e::RTIambassador* ambassador = jrtiAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return nullptr;
  std::wstring name;
  try {
    std::unique_ptr<rti1516e::LogicalTimeFactory> factory = ambassador->getTimeFactory();
    if (factory != nullptr) name = factory->getName();
  } catch (...) {
    jrtiMapException<jrtiThrows<rti1516e::FederateNotExecutionMember, rti1516e::NotConnected>>(env);
  }
  if (env->ExceptionCheck()) return nullptr;
  jclass registry = gethla_rti1516e_LogicalTimeFactoryFactory();
  if (registry == nullptr) return nullptr;
  jmethodID lookup = env->GetStaticMethodID(registry, "getLogicalTimeFactory",
                                            "(Ljava/lang/String;)Lhla/rti1516e/LogicalTimeFactory;");
  if (lookup == nullptr || env->ExceptionCheck()) return nullptr;
  jstring javaName = jrti_new_string(env, name);
  if (javaName == nullptr || env->ExceptionCheck()) return nullptr;
  jobject found = env->CallStaticObjectMethod(registry, lookup, javaName);
  env->DeleteLocalRef(javaName);
  if (env->ExceptionCheck()) return nullptr;
  return found;
}

void JRTI_NATIVE(setTimeFactories)(JNIEnv* env, jobject, jobject, jobject) {
  Dt1516ejniLogicalTimeFactoryImpl::setJavaEnvironment(env);
}

// The characters whole, as every text the binding gives Java (JniMessageCodec.h says why); the two texts are
// ASCII, so they read as their low 8 bits would.
JNIEXPORT jstring JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTI1516e_rtiName(JNIEnv* env, jobject) {
  return jrti_new_string(env, rti1516e::rtiName());
}

JNIEXPORT jstring JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTI1516e_rtiVersion(JNIEnv* env, jobject) {
  return jrti_new_string(env, rti1516e::rtiVersion());
}

}  // extern "C"

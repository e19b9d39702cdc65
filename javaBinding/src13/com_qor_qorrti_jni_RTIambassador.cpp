// The natives of com.qor.qorrti.jni.RTIambassador: each reads its arguments from the ambassador's shared
// buffer, calls one service of the HLA 1.3 ambassador of liblrc13, writes its results from the buffer's start
// and turns every C++ exception into a pending Java exception: a service's own as hla/rti/<Name> with reason
// and serial, anything else (an argument that does not read whole among them) as java/lang/RuntimeException
// "unexpected exception thrown from C++ RTI". No C++ exception leaves a native.

#include <jni.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "13jniMessageEncoder.h"
#include "com_qor_qorrti_jni_FederateAmbassador.h"
#include "com_qor_qorrti_jni_Region.h"
#include "com_qor_qorrti_jni_common.h"

using jbind13::JniMessageEncoder;
using jbind13::JniMessageFactory;
using jbind13::JrtiBadArgument;

namespace {

// The live native ambassadors and the message factories over them. A pointer that Java keeps after finalize,
// or one it never had, finds nothing here and raises in Java instead of reaching freed memory.
std::mutex& liveLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
std::set<RTI::RTIambassador*>& liveAmbassadors() {
  static auto* live = new std::set<RTI::RTIambassador*>;
  return *live;
}
std::map<JniMessageFactory*, std::unique_ptr<JniMessageFactory>>& liveFactories() {
  static auto* live = new std::map<JniMessageFactory*, std::unique_ptr<JniMessageFactory>>;
  return *live;
}

// The natives running on each live ambassador, and the ambassadors finalized while natives ran on them (as by a
// callback that closes its own ambassador inside tick) with their factories: the last of those natives frees them.
std::map<RTI::RTIambassador*, int>& runningOn() {
  static auto* running = new std::map<RTI::RTIambassador*, int>;
  return *running;
}
std::map<RTI::RTIambassador*, std::vector<std::unique_ptr<JniMessageFactory>>>& closingAmbassadors() {
  static auto* closing = new std::map<RTI::RTIambassador*, std::vector<std::unique_ptr<JniMessageFactory>>>;
  return *closing;
}

// Federate ambassadors that resigned inside a callback on a thread of the LRC's own (processing model 3), by the
// ambassador they served: nothing on that thread tells when the delivery is over, so each waits for the
// ambassador's next join outside a callback (which takes the service-call lock the delivery holds) or its end.
std::map<RTI::RTIambassador*, std::vector<std::unique_ptr<JavaFederateAmbassador>>>& retiredFederates() {
  static auto* retired = new std::map<RTI::RTIambassador*, std::vector<std::unique_ptr<JavaFederateAmbassador>>>;
  return *retired;
}

void freeRetiredFederates(RTI::RTIambassador* ambassador) {
  std::vector<std::unique_ptr<JavaFederateAmbassador>> retired;
  {
    std::lock_guard<std::mutex> const holding(liveLock());
    auto found = retiredFederates().find(ambassador);
    if (found == retiredFederates().end()) return;
    retired = std::move(found->second);
    retiredFederates().erase(found);
  }
}

void freeAmbassador(RTI::RTIambassador* ambassador, std::vector<std::unique_ptr<JniMessageFactory>> factories) {
  try {
    delete ambassador;
  } catch (...) {
  }
  factories.clear();
  // The LRC's threads have ended with the ambassador.
  freeRetiredFederates(ambassador);
}

// One native's hold on a live ambassador, counted by the look-ups under the lock.
class Running {
 public:
  explicit Running(RTI::RTIambassador* ambassador) : myAmbassador(ambassador) {}
  Running(Running const&) = delete;
  Running& operator=(Running const&) = delete;
  ~Running() {
    std::vector<std::unique_ptr<JniMessageFactory>> factories;
    {
      std::lock_guard<std::mutex> const holding(liveLock());
      auto count = runningOn().find(myAmbassador);
      if (count == runningOn().end() || --count->second > 0) return;
      runningOn().erase(count);
      auto closed = closingAmbassadors().find(myAmbassador);
      if (closed == closingAmbassadors().end()) return;
      factories = std::move(closed->second);
      closingAmbassadors().erase(closed);
    }
    freeAmbassador(myAmbassador, std::move(factories));
  }

 private:
  RTI::RTIambassador* myAmbassador;
};

void notLive(JNIEnv* env) {
  jrti_throw_new(env, "hla/rti/RTIinternalError", "the RTI ambassador was finalized or never made");
}

RTI::RTIambassador* liveAmbassador(JNIEnv* env, jlong pointer) {
  std::lock_guard<std::mutex> const holding(liveLock());
  RTI::RTIambassador* ambassador = jrtiPointerOf<RTI::RTIambassador>(pointer);
  if (liveAmbassadors().count(ambassador) != 0) {
    ++runningOn()[ambassador];
    return ambassador;
  }
  notLive(env);
  return nullptr;
}

JniMessageFactory* liveFactory(JNIEnv* env, jlong pointer) {
  std::lock_guard<std::mutex> const holding(liveLock());
  auto found = liveFactories().find(jrtiPointerOf<JniMessageFactory>(pointer));
  if (found != liveFactories().end()) {
    ++runningOn()[found->first->getRtiAmb()];
    return found->first;
  }
  notLive(env);
  return nullptr;
}

// Whether the API method that the native serves declares the Java exception of that simple name; the Java side
// answers from the API's own declarations. Not known (no answer, a Java failure) counts as not declared.
bool declaredBy(JNIEnv* env, char const* nativeName, char const* exceptionName) {
  jclass cls = getcom_qor_qorrti_jni_RTIambassador();
  if (cls == nullptr || exceptionName == nullptr) return false;
  jmethodID declares = env->GetStaticMethodID(cls, "declares", "(Ljava/lang/String;Ljava/lang/String;)Z");
  if (env->ExceptionCheck() || declares == nullptr) {
    env->ExceptionClear();
    return false;
  }
  jstring service = env->NewStringUTF(nativeName);
  jstring exception = service != nullptr ? env->NewStringUTF(exceptionName) : nullptr;
  bool answer = false;
  if (!env->ExceptionCheck() && exception != nullptr)
    answer = env->CallStaticBooleanMethod(cls, declares, service, exception) == JNI_TRUE;
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    answer = false;
  }
  if (exception != nullptr) env->DeleteLocalRef(exception);
  if (service != nullptr) env->DeleteLocalRef(service);
  return answer;
}

// The mapping of step 7 of every native. With the native's name, an RTI exception that its service does not
// declare reaches Java as the unexpected exception, never as a checked exception the caller cannot expect.
void mapCurrent(JNIEnv* env, char const* nativeName = nullptr) {
  try {
    throw;
  } catch (RTI::SynchronizationPointLabelWasNotAnnounced const& e) {
    jclass cls = gethla_rti_SynchronizationLabelNotAnnounced();
    if (cls != nullptr)
      env->ThrowNew(cls, e._reason != nullptr ? e._reason : "");
    else
      jrti_throw_unexpected(env);
  } catch (RTI::ValueCountExceeded const&) {
    // Refusals of the set factories while arguments are read: no service lists them.
    jrti_throw_unexpected(env);
  } catch (RTI::ValueLengthExceeded const&) {
    jrti_throw_unexpected(env);
  } catch (RTI::HandleValuePairMaximumExceeded const&) {
    jrti_throw_unexpected(env);
  } catch (RTI::InvalidHandleValuePairSetContext const&) {
    jrti_throw_unexpected(env);
  } catch (RTI::MemoryExhausted const&) {
    jrti_throw_unexpected(env);
  } catch (RTI::Exception const& e) {
    if (nativeName != nullptr && !declaredBy(env, nativeName, e._name))
      jrti_throw_unexpected(env);
    else
      jrti_throw_exception(env, e);
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

// A buffer native: the environment recorded, the live factory rewound, the body inside the mapping.
template <class Body>
void withFactory(JNIEnv* env, jlong pointer, char const* nativeName, Body body) {
  jrti_set_environment(env);
  JniMessageFactory* factory = liveFactory(env, pointer);
  if (factory == nullptr) return;
  Running const running(factory->getRtiAmb());
  factory->rewind();
  try {
    body(*factory, *factory->getRtiAmb());
  } catch (...) {
    mapCurrent(env, nativeName);
  }
}
template <class Body>
void withFactory(JNIEnv* env, jlong pointer, Body body) {
  withFactory(env, pointer, nullptr, body);
}

// A direct native: no buffer.
template <class Body>
void withAmbassador(JNIEnv* env, jlong pointer, char const* nativeName, Body body) {
  jrti_set_environment(env);
  RTI::RTIambassador* ambassador = liveAmbassador(env, pointer);
  if (ambassador == nullptr) return;
  Running const running(ambassador);
  try {
    body(*ambassador);
  } catch (...) {
    mapCurrent(env, nativeName);
  }
}
template <class Body>
void withAmbassador(JNIEnv* env, jlong pointer, Body body) {
  withAmbassador(env, pointer, nullptr, body);
}

// A region value from Java, checked against the live regions (the caller holds the registry's lock).
RTI::Region& liveRegion(RTI::Region* region) {
  if (!jbind13::regionLive(region)) throw RTI::RegionNotKnown("the region was deleted or never made by this RTI");
  return *region;
}

// A federate ambassador that resigned inside a callback of a tick on this thread: deleted once the tick has
// returned, as the LRC may still hold it while it delivers.
thread_local int theTickDepth = 0;
thread_local std::vector<JavaFederateAmbassador*> theResigned;

void releaseFederate(RTI::RTIambassador* ambassador, JavaFederateAmbassador* federate) {
  if (theTickDepth > 0) {
    theResigned.push_back(federate);
  } else if (JavaFederateAmbassador::deliveringOnThisThread()) {
    std::lock_guard<std::mutex> const holding(liveLock());
    retiredFederates()[ambassador].emplace_back(federate);
  } else {
    delete federate;
  }
}

// Around a tick: the depth counted, and the resigned ambassadors released after the outermost one.
struct TickScope {
  TickScope() { ++theTickDepth; }
  ~TickScope() {
    if (--theTickDepth > 0) return;
    std::vector<JavaFederateAmbassador*> resigned;
    resigned.swap(theResigned);
    for (JavaFederateAmbassador* federate : resigned) delete federate;
  }
};

RTI::Boolean boolean(bool value) { return value ? RTI::RTI_TRUE : RTI::RTI_FALSE; }

// A name result: written, then released.
void writeName(JniMessageFactory& in, char* name) {
  std::unique_ptr<char[]> const owned(name);
  in.getEncoder()->writeString(name);
}

}  // namespace

#define JRTI13_NATIVE(name)                                                       \
  extern "C" JNIEXPORT void JNICALL Java_com_qor_qorrti_jni_RTIambassador_##name( \
      JNIEnv* env, [[maybe_unused]] jobject self, jlong pointer)
#define JRTI13_BUFFER(name) \
  JRTI13_NATIVE(name) { withFactory(env, pointer, #name, [&](JniMessageFactory & in, RTI::RTIambassador & rti)
#define JRTI13_DIRECT(name, service)                                                     \
  JRTI13_NATIVE(name) {                                                                  \
    withAmbassador(env, pointer, #name, [](RTI::RTIambassador& rti) { rti.service(); }); \
  }
#define JRTI13_END \
  );               \
  }

// ---- lifecycle ----

extern "C" JNIEXPORT jlong JNICALL Java_com_qor_qorrti_jni_RTIambassador__1_1RTIambassador(JNIEnv* env, jobject) {
  try {
    auto ambassador = std::make_unique<RTI::RTIambassador>();
    std::lock_guard<std::mutex> const holding(liveLock());
    liveAmbassadors().insert(ambassador.get());
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(ambassador.release()));
  } catch (RTI::MemoryExhausted const& e) {
    jclass cls = getjava_lang_RuntimeException();
    if (cls != nullptr) env->ThrowNew(cls, e._reason != nullptr ? e._reason : "");
  } catch (RTI::RTIinternalError const& e) {
    jrti_throw_exception(env, e);
  } catch (...) {
    jrti_throw_unexpected(env);
  }
  return 0;
}

// Deletes the ambassador and the factories over it; a 0 or an ambassador already finalized is left alone.
extern "C" JNIEXPORT void JNICALL Java_com_qor_qorrti_jni_RTIambassador_finalize(JNIEnv* env, jobject self,
                                                                                 jlong pointer) {
  if (pointer == 0) return;
  RTI::RTIambassador* ambassador = jrtiPointerOf<RTI::RTIambassador>(pointer);
  std::vector<std::unique_ptr<JniMessageFactory>> factories;
  bool deferred = false;
  {
    std::lock_guard<std::mutex> const holding(liveLock());
    if (liveAmbassadors().erase(ambassador) == 0) return;
    for (auto it = liveFactories().begin(); it != liveFactories().end();) {
      if (it->first->getRtiAmb() == ambassador) {
        factories.push_back(std::move(it->second));
        it = liveFactories().erase(it);
      } else {
        ++it;
      }
    }
    // Natives still run on it: from now on the others refuse it, and the last one running frees it.
    deferred = runningOn().count(ambassador) != 0;
    if (deferred) closingAmbassadors()[ambassador] = std::move(factories);
  }
  jfieldID field = getcom_qor_qorrti_jni_RTIambassador__native_ptrField();
  if (field != nullptr && self != nullptr) env->SetLongField(self, field, 0);
  if (deferred) return;
  // A callback on a thread of the LRC's own: the ambassador, which stops and waits for that thread, goes on
  // another one.
  if (JavaFederateAmbassador::deliveringOnThisThread()) {
    std::thread([ambassador, owned = std::make_shared<decltype(factories)>(std::move(factories))] {
      freeAmbassador(ambassador, std::move(*owned));
    }).detach();
    return;
  }
  freeAmbassador(ambassador, std::move(factories));
}

extern "C" JNIEXPORT jlong JNICALL Java_com_qor_qorrti_jni_RTIambassador_getMessageBufNativePtr(JNIEnv* env, jobject,
                                                                                                jobject buffer,
                                                                                                jlong ambassador) {
  void* start = buffer != nullptr ? env->GetDirectBufferAddress(buffer) : nullptr;
  long const capacity = buffer != nullptr ? static_cast<long>(env->GetDirectBufferCapacity(buffer)) : 0;
  std::lock_guard<std::mutex> const holding(liveLock());
  if (liveAmbassadors().count(jrtiPointerOf<RTI::RTIambassador>(ambassador)) == 0) {
    notLive(env);
    return 0;
  }
  auto factory = std::make_unique<JniMessageFactory>(static_cast<long>(ambassador), start, capacity);
  JniMessageFactory* address = factory.get();
  liveFactories().emplace(address, std::move(factory));
  return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(address));
}

JRTI13_BUFFER(tick1) {
  RTI::Boolean result;
  {
    TickScope const ticking;
    result = rti.tick();
  }
  in.getEncoder()->writeBool(result == RTI::RTI_TRUE);
}
JRTI13_END

JRTI13_BUFFER(tick2) {
  double const minimum = in.readDouble();
  double const maximum = in.readDouble();
  RTI::Boolean result;
  {
    TickScope const ticking;
    result = rti.tick(minimum, maximum);
  }
  in.getEncoder()->writeBool(result == RTI::RTI_TRUE);
}
JRTI13_END

JRTI13_BUFFER(getRegionToken) {
  RTI::Region* region = in.readRegion();
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  // A value of no live region never reaches the LRC as a region; the LRC still answers first for what it
  // refuses whatever the region (not joined, data distribution switched off).
  if (!jbind13::regionLive(region)) {
    rti.getRegionToken(nullptr);
    liveRegion(region);
  }
  RTI::RegionToken const token = rti.getRegionToken(region);
  in.getEncoder()->writeInt(static_cast<int>(token));
}
JRTI13_END

// The region that getRegion makes is the caller's: Java takes it over, and its finalizer deletes it (left to
// nobody, every call would lose a region's memory for the life of the process).
JRTI13_BUFFER(getRegion) {
  RTI::RegionToken const token = static_cast<RTI::RegionToken>(in.readInt());
  std::unique_ptr<RTI::Region> region(rti.getRegion(token));
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  in.getEncoder()->writeRegion(region.get(), region != nullptr);
  jbind13::regionAdd(region.release(), static_cast<long>(token));
}
JRTI13_END

// ---- federation management ----

JRTI13_BUFFER(createFederationExecution) {
  char const* name = in.readCString("federation execution name");
  char const* fed = in.readCString("FED file name");
  rti.createFederationExecution(name, fed);
}
JRTI13_END

JRTI13_BUFFER(destroyFederationExecution) {
  rti.destroyFederationExecution(in.readCString("federation execution name"));
}
JRTI13_END

extern "C" JNIEXPORT void JNICALL Java_com_qor_qorrti_jni_RTIambassador_joinFederationExecution(JNIEnv* env,
                                                                                                jobject self,
                                                                                                jobject federate,
                                                                                                jlong pointer) {
  withFactory(env, pointer, "joinFederationExecution", [&](JniMessageFactory& in, RTI::RTIambassador& rti) {
    char const* type = in.readCString("federate type");
    char const* name = in.readCString("federation execution name");
    // A null object would be called back through no reference: refused before the LRC holds it.
    if (federate == nullptr) throw JrtiBadArgument("federate ambassador is null");
    // The federate ambassador lives in the Java object's field from the join to the resignation; without the
    // field there is nowhere to keep it, so the join is refused before the LRC holds it.
    jfieldID field = getcom_qor_qorrti_jni_RTIambassador__fedamb_ptrField();
    if (field == nullptr) {
      jrti_throw_exception(env, RTI::RTIinternalError("the Java ambassador class has no _fedamb_ptr field"));
      return;
    }
    auto ambassador = std::make_unique<JavaFederateAmbassador>(env, federate);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      jrti_throw_exception(env, RTI::RTIinternalError("failed to construct C++ federate ambassador"));
      return;
    }
    RTI::FederateHandle handle = rti.joinFederationExecution(type, name, ambassador.get());
    if (!JavaFederateAmbassador::deliveringOnThisThread()) freeRetiredFederates(&rti);
    // From here the LRC holds the federate ambassador: it is never deleted before the resignation.
    env->SetLongField(self, field, static_cast<jlong>(reinterpret_cast<std::uintptr_t>(ambassador.release())));
    if (env->ExceptionCheck()) handle = 0;
    in.getEncoder()->writeInt(static_cast<int>(handle));
  });
}

JRTI13_NATIVE(resignFederationExecution) {
  withFactory(env, pointer, "resignFederationExecution", [&](JniMessageFactory& in, RTI::RTIambassador& rti) {
    rti.resignFederationExecution(static_cast<RTI::ResignAction>(in.readInt()));
    // After a resignation the callbacks are over: the federate ambassador of the join goes.
    jfieldID field = getcom_qor_qorrti_jni_RTIambassador__fedamb_ptrField();
    if (field == nullptr) return;
    jlong const federate = env->GetLongField(self, field);
    if (env->ExceptionCheck() || federate == 0) return;
    env->SetLongField(self, field, 0);
    releaseFederate(&rti, jrtiPointerOf<JavaFederateAmbassador>(federate));
  });
}

// The natives of a service that takes one time come in the encoded form (1) and as doubles (2).
#define JRTI13_TIMED(name, ...)                             \
  JRTI13_BUFFER(name##1) {                                  \
    auto readTime = [&] { return in.readFedTime(); };       \
    __VA_ARGS__;                                            \
  }                                                         \
  JRTI13_END                                                \
  JRTI13_BUFFER(name##2) {                                  \
    auto readTime = [&] { return in.readFedTimeDouble(); }; \
    __VA_ARGS__;                                            \
  }                                                         \
  JRTI13_END

JRTI13_BUFFER(registerFederationSynchronizationPoint1) {
  char const* label = in.readCString("label");
  char const* tag = in.readCString("tag");
  rti.registerFederationSynchronizationPoint(label, tag);
}
JRTI13_END

JRTI13_BUFFER(registerFederationSynchronizationPoint2) {
  char const* label = in.readCString("label");
  char const* tag = in.readCString("tag");
  std::unique_ptr<RTI::FederateHandleSet> const set = in.readFederateHandleSet();
  rti.registerFederationSynchronizationPoint(label, tag, *set);
}
JRTI13_END

JRTI13_BUFFER(synchronizationPointAchieved) { rti.synchronizationPointAchieved(in.readCString("label")); }
JRTI13_END

// The timed save request of both forms (time encoded or a double): the call inside a mapping of its own; the
// time stays the native's.
namespace {
void nativeHLA13RequestFederationSave(RTI::RTIambassador* rti, JNIEnv* env, char const* label,
                                      RTI::FedTime const& time) {
  try {
    rti->requestFederationSave(label, time);
  } catch (...) {
    mapCurrent(env, "requestFederationSave");
  }
}
}  // namespace

JRTI13_TIMED(requestFederationSave, {
  char const* label = in.readCString("label");
  std::unique_ptr<RTI::FedTime> const time = readTime();
  nativeHLA13RequestFederationSave(&rti, env, label, *time);
})

JRTI13_BUFFER(requestFederationSave3) { rti.requestFederationSave(in.readCString("label")); }
JRTI13_END

JRTI13_DIRECT(federateSaveBegun, federateSaveBegun)
JRTI13_DIRECT(federateSaveComplete, federateSaveComplete)
JRTI13_DIRECT(federateSaveNotComplete, federateSaveNotComplete)

JRTI13_BUFFER(requestFederationRestore) { rti.requestFederationRestore(in.readCString("label")); }
JRTI13_END

JRTI13_DIRECT(federateRestoreComplete, federateRestoreComplete)
JRTI13_DIRECT(federateRestoreNotComplete, federateRestoreNotComplete)

// ---- declaration management ----

JRTI13_BUFFER(publishObjectClass) {
  RTI::ObjectClassHandle const cls = in.readInt();
  std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet();
  rti.publishObjectClass(cls, *set);
}
JRTI13_END

JRTI13_BUFFER(unpublishObjectClass) { rti.unpublishObjectClass(in.readInt()); }
JRTI13_END
JRTI13_BUFFER(publishInteractionClass) { rti.publishInteractionClass(in.readInt()); }
JRTI13_END
JRTI13_BUFFER(unpublishInteractionClass) { rti.unpublishInteractionClass(in.readInt()); }
JRTI13_END

#define JRTI13_SUBSCRIBE_CLASS(name, active)                                          \
  JRTI13_BUFFER(name) {                                                               \
    RTI::ObjectClassHandle const cls = in.readInt();                                  \
    std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet(); \
    rti.subscribeObjectClassAttributes(cls, *set, boolean(active));                   \
  }                                                                                   \
  JRTI13_END
JRTI13_SUBSCRIBE_CLASS(subscribeObjectClassAttributes, true)
JRTI13_SUBSCRIBE_CLASS(subscribeObjectClassAttributesPassively, false)

JRTI13_BUFFER(unsubscribeObjectClass) { rti.unsubscribeObjectClass(in.readInt()); }
JRTI13_END
JRTI13_BUFFER(subscribeInteractionClass) { rti.subscribeInteractionClass(in.readInt(), RTI::RTI_TRUE); }
JRTI13_END
JRTI13_BUFFER(subscribeInteractionClassPassively) { rti.subscribeInteractionClass(in.readInt(), RTI::RTI_FALSE); }
JRTI13_END
JRTI13_BUFFER(unsubscribeInteractionClass) { rti.unsubscribeInteractionClass(in.readInt()); }
JRTI13_END

// ---- object management ----

JRTI13_BUFFER(registerObjectInstance1) {
  RTI::ObjectClassHandle const cls = in.readInt();
  char const* name = in.readCString("object name");
  RTI::ObjectHandle const object = rti.registerObjectInstance(cls, name);
  in.getEncoder()->writeInt(static_cast<int>(object));
}
JRTI13_END

JRTI13_BUFFER(registerObjectInstance2) {
  RTI::ObjectHandle const object = rti.registerObjectInstance(in.readInt());
  in.getEncoder()->writeInt(static_cast<int>(object));
}
JRTI13_END

// A send the RTI may retract: its timed forms (1, 2) read the time after the other arguments and write the
// retraction handle once the service returned; its untimed form (3) writes nothing.
#define JRTI13_RETRACTABLE(name, reads, untimed, timed)    \
  JRTI13_TIMED(name, {                                     \
    reads;                                                 \
    std::unique_ptr<RTI::FedTime> const time = readTime(); \
    RTI::EventRetractionHandle const handle = timed;       \
    in.getEncoder()->writeEventRetractionHandle(handle);   \
  })                                                       \
  JRTI13_BUFFER(name##3) {                                 \
    reads;                                                 \
    untimed;                                               \
  }                                                        \
  JRTI13_END

// clang-format off
JRTI13_RETRACTABLE(updateAttributeValues,
    RTI::ObjectHandle const object = in.readInt(); auto const set = in.refillAttributeHandlePairSet();
    char const* tag = in.readCString("tag"),
    (rti.updateAttributeValues(object, *set, tag)), (rti.updateAttributeValues(object, *set, *time, tag)))
JRTI13_RETRACTABLE(sendInteraction,
    RTI::InteractionClassHandle const cls = in.readInt(); auto const set = in.refillParameterHandlePairSet();
    char const* tag = in.readCString("tag"),
    (rti.sendInteraction(cls, *set, tag)), (rti.sendInteraction(cls, *set, *time, tag)))
JRTI13_RETRACTABLE(deleteObjectInstance,
    RTI::ObjectHandle const object = in.readInt(); char const* tag = in.readCString("tag"),
    (rti.deleteObjectInstance(object, tag)), (rti.deleteObjectInstance(object, *time, tag)))
// clang-format on

JRTI13_BUFFER(localDeleteObjectInstance) { rti.localDeleteObjectInstance(in.readInt()); }
JRTI13_END

// The transportation or order of an object's attributes and of an interaction class: the same two forms.
#define JRTI13_CHANGE_TYPE(kind, Handle)                                                   \
  JRTI13_BUFFER(changeAttribute##kind##Type) {                                             \
    RTI::ObjectHandle const object = in.readInt();                                         \
    std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet();      \
    rti.changeAttribute##kind##Type(object, *set, static_cast<RTI::Handle>(in.readInt())); \
  }                                                                                        \
  JRTI13_END                                                                               \
  JRTI13_BUFFER(changeInteraction##kind##Type) {                                           \
    RTI::InteractionClassHandle const cls = in.readInt();                                  \
    rti.changeInteraction##kind##Type(cls, static_cast<RTI::Handle>(in.readInt()));        \
  }                                                                                        \
  JRTI13_END
JRTI13_CHANGE_TYPE(Transportation, TransportationHandle)

// An object or class handle and an attribute handle set, for the services of that form.
#define JRTI13_HANDLE_SET(name, service)                                              \
  JRTI13_BUFFER(name) {                                                               \
    RTI::ULong const handle = static_cast<RTI::ULong>(in.readInt());                  \
    std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet(); \
    rti.service(handle, *set);                                                        \
  }                                                                                   \
  JRTI13_END
JRTI13_HANDLE_SET(requestObjectAttributeValueUpdate, requestObjectAttributeValueUpdate)
JRTI13_HANDLE_SET(requestClassAttributeValueUpdate, requestClassAttributeValueUpdate)

// ---- ownership management ----

JRTI13_HANDLE_SET(unconditionalAttributeOwnershipDivestiture, unconditionalAttributeOwnershipDivestiture)
JRTI13_HANDLE_SET(attributeOwnershipAcquisitionIfAvailable, attributeOwnershipAcquisitionIfAvailable)
JRTI13_HANDLE_SET(cancelNegotiatedAttributeOwnershipDivestiture, cancelNegotiatedAttributeOwnershipDivestiture)
JRTI13_HANDLE_SET(cancelAttributeOwnershipAcquisition, cancelAttributeOwnershipAcquisition)

#define JRTI13_HANDLE_SET_TAG(name)                                                   \
  JRTI13_BUFFER(name) {                                                               \
    RTI::ObjectHandle const object = in.readInt();                                    \
    std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet(); \
    rti.name(object, *set, in.readCString("tag"));                                    \
  }                                                                                   \
  JRTI13_END
JRTI13_HANDLE_SET_TAG(negotiatedAttributeOwnershipDivestiture)
JRTI13_HANDLE_SET_TAG(attributeOwnershipAcquisition)

JRTI13_BUFFER(attributeOwnershipReleaseResponse) {
  RTI::ObjectHandle const object = in.readInt();
  std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet();
  std::unique_ptr<RTI::AttributeHandleSet> const released(rti.attributeOwnershipReleaseResponse(object, *set));
  // No set from the service is written as an empty one: writing through the null set would crash, and writing
  // nothing would leave Java reading the object handle of the arguments as the count.
  if (released)
    in.getEncoder()->writeAttributeHandleSet(*released);
  else
    in.getEncoder()->writeInt(0);
}
JRTI13_END

JRTI13_BUFFER(queryAttributeOwnership) {
  RTI::ObjectHandle const object = in.readInt();
  rti.queryAttributeOwnership(object, in.readAttributeHandle());
}
JRTI13_END

JRTI13_BUFFER(isAttributeOwnedByFederate) {
  RTI::ObjectHandle const object = in.readInt();
  RTI::Boolean const owned = rti.isAttributeOwnedByFederate(object, in.readAttributeHandle());
  in.getEncoder()->writeBool(owned == RTI::RTI_TRUE);
}
JRTI13_END

// ---- time management ----

// The services that take a time, each shared by the native's two forms (time encoded or a double): the call
// inside a mapping of its own; the times stay the native's.
namespace {
template <class Call>
void timeRoutine(JNIEnv* env, char const* service, Call const& call) {
  try {
    call();
  } catch (...) {
    mapCurrent(env, service);
  }
}

void nativeHLA13EnableTimeRegulation(JNIEnv* env, RTI::RTIambassador& rti, RTI::FedTime const& time,
                                     RTI::FedTime const& lookahead) {
  timeRoutine(env, "enableTimeRegulation", [&] { rti.enableTimeRegulation(time, lookahead); });
}
void nativeHLA13TimeAdvanceRequest(JNIEnv* env, RTI::RTIambassador& rti, RTI::FedTime const& time) {
  timeRoutine(env, "timeAdvanceRequest", [&] { rti.timeAdvanceRequest(time); });
}
void nativeHLA13TimeAdvanceRequestAvailable(JNIEnv* env, RTI::RTIambassador& rti, RTI::FedTime const& time) {
  timeRoutine(env, "timeAdvanceRequestAvailable", [&] { rti.timeAdvanceRequestAvailable(time); });
}
void nativeHLA13NextEventRequest(JNIEnv* env, RTI::RTIambassador& rti, RTI::FedTime const& time) {
  timeRoutine(env, "nextEventRequest", [&] { rti.nextEventRequest(time); });
}
void nativeHLA13NexteventRequestAvailable(JNIEnv* env, RTI::RTIambassador& rti, RTI::FedTime const& time) {
  timeRoutine(env, "nextEventRequestAvailable", [&] { rti.nextEventRequestAvailable(time); });
}
void nativeHLA13FlushQueueRequest(JNIEnv* env, RTI::RTIambassador& rti, RTI::FedTime const& time) {
  timeRoutine(env, "flushQueueRequest", [&] { rti.flushQueueRequest(time); });
}
void nativeHLA13ModifyLookahead(JNIEnv* env, RTI::RTIambassador& rti, RTI::FedTime const& lookahead) {
  timeRoutine(env, "modifyLookahead", [&] { rti.modifyLookahead(lookahead); });
}
}  // namespace

// The lookahead goes before the federate time.
JRTI13_TIMED(enableTimeRegulation, {
  std::unique_ptr<RTI::FedTime> const time = readTime();
  std::unique_ptr<RTI::FedTime> const lookahead = readTime();
  nativeHLA13EnableTimeRegulation(env, rti, *time, *lookahead);
})
JRTI13_DIRECT(disableTimeRegulation, disableTimeRegulation)
JRTI13_DIRECT(enableTimeConstrained, enableTimeConstrained)
JRTI13_DIRECT(disableTimeConstrained, disableTimeConstrained)
JRTI13_TIMED(timeAdvanceRequest, nativeHLA13TimeAdvanceRequest(env, rti, *readTime()))
JRTI13_TIMED(timeAdvanceRequestAvailable, nativeHLA13TimeAdvanceRequestAvailable(env, rti, *readTime()))
JRTI13_TIMED(nextEventRequest, nativeHLA13NextEventRequest(env, rti, *readTime()))
JRTI13_TIMED(nextEventRequestAvailable, nativeHLA13NexteventRequestAvailable(env, rti, *readTime()))
JRTI13_TIMED(flushQueueRequest, nativeHLA13FlushQueueRequest(env, rti, *readTime()))
JRTI13_TIMED(modifyLookahead, nativeHLA13ModifyLookahead(env, rti, *readTime()))
JRTI13_DIRECT(enableAsynchronousDelivery, enableAsynchronousDelivery)
JRTI13_DIRECT(disableAsynchronousDelivery, disableAsynchronousDelivery)

// A query answers through a zero time that the service sets, written encoded or as a double.
#define JRTI13_QUERY(service)                                                  \
  JRTI13_BUFFER(service) {                                                     \
    std::unique_ptr<RTI::FedTime> const time(RTI::FedTimeFactory::makeZero()); \
    rti.service(*time);                                                        \
    in.getEncoder()->writeTime(*time);                                         \
  }                                                                            \
  JRTI13_END                                                                   \
  JRTI13_BUFFER(service##Double) {                                             \
    std::unique_ptr<RTI::FedTime> const time(RTI::FedTimeFactory::makeZero()); \
    rti.service(*time);                                                        \
    in.getEncoder()->writeTimeDouble(*time);                                   \
  }                                                                            \
  JRTI13_END
JRTI13_QUERY(queryLBTS)
JRTI13_QUERY(queryFederateTime)
JRTI13_QUERY(queryMinNextEventTime)
JRTI13_QUERY(queryLookahead)

JRTI13_BUFFER(retract) { rti.retract(in.readEventRetractionHandle()); }
JRTI13_END

JRTI13_CHANGE_TYPE(Order, OrderingHandle)

// ---- data distribution management ----
// Every region value from Java is checked against the live regions under the registry's lock, held for the
// service, so that no region native of another thread changes or deletes it meanwhile.

JRTI13_BUFFER(createRegion) {
  RTI::SpaceHandle const space = in.readInt();
  RTI::ULong const extents = static_cast<RTI::ULong>(in.readInt());
  RTI::Region* region = rti.createRegion(space, extents);
  // Its token tells the faces that getRegion makes of it.
  long token = -1;
  if (region != nullptr) {
    try {
      token = static_cast<long>(rti.getRegionToken(region));
    } catch (RTI::Exception const&) {
      // a region without a token has no other faces
    }
  }
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  jbind13::regionAdd(region, token);
  in.getEncoder()->writeJLong(static_cast<long>(reinterpret_cast<std::uintptr_t>(region)));
}
JRTI13_END

JRTI13_BUFFER(notifyAboutRegionModification) {
  RTI::Region* region = jrtiPointerOf<RTI::Region>(in.readJLong());
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  rti.notifyAboutRegionModification(liveRegion(region));
}
JRTI13_END

// A 0 reaches the LRC as no region, which it ignores; any other value must be live.
JRTI13_BUFFER(deleteRegion) {
  RTI::Region* region = jrtiPointerOf<RTI::Region>(in.readJLong());
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  long token = -1;
  if (region != nullptr) {
    liveRegion(region);
    try {
      token = static_cast<long>(rti.getRegionToken(region));
    } catch (RTI::Exception const&) {
      // the deletion answers for itself
    }
  }
  rti.deleteRegion(region);
  jbind13::regionRemove(region);
  // The faces that getRegion made of it end with it; their Java objects now name no region.
  for (RTI::Region* face : jbind13::regionFacesOf(token, region)) delete face;
}
JRTI13_END

namespace {
// The region array must cover every attribute, and each of its regions be live.
void checkRegions(RTI::Region* const* regions, int regionCount, int attributeCount) {
  if (regionCount < attributeCount) throw JrtiBadArgument("fewer regions than attributes");
  for (int i = 0; i < attributeCount; ++i) liveRegion(regions[i]);
}
}  // namespace

JRTI13_BUFFER(registerObjectInstanceWithRegion1) {
  RTI::ObjectClassHandle const cls = in.readInt();
  char const* name = in.readCString("object name");
  int attributeCount = 0;
  int regionCount = 0;
  std::unique_ptr<RTI::AttributeHandle[]> const attributes = in.readAttributeHandleArray(&attributeCount);
  std::unique_ptr<RTI::Region*[]> const regions = in.readRegions(&regionCount);
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  checkRegions(regions.get(), regionCount, attributeCount);
  RTI::ObjectHandle const object = rti.registerObjectInstanceWithRegion(cls, name, attributes.get(), regions.get(),
                                                                        static_cast<RTI::ULong>(attributeCount));
  in.getEncoder()->writeInt(static_cast<int>(object));
}
JRTI13_END

JRTI13_BUFFER(registerObjectInstanceWithRegion2) {
  RTI::ObjectClassHandle const cls = in.readInt();
  int attributeCount = 0;
  int regionCount = 0;
  std::unique_ptr<RTI::AttributeHandle[]> const attributes = in.readAttributeHandleArray(&attributeCount);
  std::unique_ptr<RTI::Region*[]> const regions = in.readRegions(&regionCount);
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  checkRegions(regions.get(), regionCount, attributeCount);
  RTI::ObjectHandle const object = rti.registerObjectInstanceWithRegion(cls, attributes.get(), regions.get(),
                                                                        static_cast<RTI::ULong>(attributeCount));
  in.getEncoder()->writeInt(static_cast<int>(object));
}
JRTI13_END

JRTI13_BUFFER(associateRegionForUpdates) {
  RTI::Region* region = in.readRegion();
  RTI::ObjectHandle const object = in.readInt();
  std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet();
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  rti.associateRegionForUpdates(liveRegion(region), object, *set);
}
JRTI13_END

JRTI13_BUFFER(unassociateRegionForUpdates) {
  RTI::Region* region = in.readRegion();
  RTI::ObjectHandle const object = in.readInt();
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  rti.unassociateRegionForUpdates(liveRegion(region), object);
}
JRTI13_END

#define JRTI13_SUBSCRIBE_REGION(name, active)                                                     \
  JRTI13_BUFFER(name) {                                                                           \
    RTI::ObjectClassHandle const cls = in.readInt();                                              \
    RTI::Region* region = in.readRegion();                                                        \
    std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet();             \
    std::lock_guard<std::mutex> const holding(jbind13::regionLock());                             \
    rti.subscribeObjectClassAttributesWithRegion(cls, liveRegion(region), *set, boolean(active)); \
  }                                                                                               \
  JRTI13_END
JRTI13_SUBSCRIBE_REGION(subscribeObjectClassAttributesWithRegion, true)
JRTI13_SUBSCRIBE_REGION(subscribeObjectClassAttributesPassivelyWithRegion, false)

#define JRTI13_CLASS_REGION(name, call)                               \
  JRTI13_BUFFER(name) {                                               \
    RTI::ULong const cls = static_cast<RTI::ULong>(in.readInt());     \
    RTI::Region* region = in.readRegion();                            \
    std::lock_guard<std::mutex> const holding(jbind13::regionLock()); \
    RTI::Region& live = liveRegion(region);                           \
    call;                                                             \
  }                                                                   \
  JRTI13_END
JRTI13_CLASS_REGION(unsubscribeObjectClassWithRegion, rti.unsubscribeObjectClassWithRegion(cls, live))
JRTI13_CLASS_REGION(subscribeInteractionClassWithRegion,
                    rti.subscribeInteractionClassWithRegion(cls, live, RTI::RTI_TRUE))
JRTI13_CLASS_REGION(subscribeInteractionClassPassivelyWithRegion,
                    rti.subscribeInteractionClassWithRegion(cls, live, RTI::RTI_FALSE))
JRTI13_CLASS_REGION(unsubscribeInteractionClassWithRegion, rti.unsubscribeInteractionClassWithRegion(cls, live))

JRTI13_TIMED(sendInteractionWithRegion, {
  RTI::InteractionClassHandle const cls = in.readInt();
  auto const set = in.refillParameterHandlePairSet();
  char const* tag = in.readCString("tag");
  RTI::Region* region = in.readRegion();
  std::unique_ptr<RTI::FedTime> const time = readTime();
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  RTI::EventRetractionHandle const handle = rti.sendInteractionWithRegion(cls, *set, *time, tag, liveRegion(region));
  in.getEncoder()->writeEventRetractionHandle(handle);
})

JRTI13_BUFFER(sendInteractionWithRegion3) {
  RTI::InteractionClassHandle const cls = in.readInt();
  auto const set = in.refillParameterHandlePairSet();
  char const* tag = in.readCString("tag");
  RTI::Region* region = in.readRegion();
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  rti.sendInteractionWithRegion(cls, *set, tag, liveRegion(region));
}
JRTI13_END

JRTI13_BUFFER(requestClassAttributeValueUpdateWithRegion) {
  RTI::ObjectClassHandle const cls = in.readInt();
  std::unique_ptr<RTI::AttributeHandleSet> const set = in.readAttributeHandleSet();
  RTI::Region* region = in.readRegion();
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  rti.requestClassAttributeValueUpdateWithRegion(cls, *set, liveRegion(region));
}
JRTI13_END

// ---- support services ----
// A name argument that is missing or not terminated is answered as a name the RTI does not know.

namespace {
char const* nameArgument(JniMessageFactory& in) {
  int length = 0;
  char const* name = in.readString(&length);
  if (name == nullptr || length < 1 || name[length - 1] != '\0')
    throw RTI::NameNotFound("the name is missing or not terminated");
  return name;
}
}  // namespace

#define JRTI13_HANDLE_OF(service)                                                                        \
  JRTI13_BUFFER(service) { in.getEncoder()->writeInt(static_cast<int>(rti.service(nameArgument(in)))); } \
  JRTI13_END
#define JRTI13_HANDLE_OF_IN(service)                                       \
  JRTI13_BUFFER(service) {                                                 \
    char const* name = nameArgument(in);                                   \
    RTI::ULong const scope = static_cast<RTI::ULong>(in.readInt());        \
    in.getEncoder()->writeInt(static_cast<int>(rti.service(name, scope))); \
  }                                                                        \
  JRTI13_END
#define JRTI13_NAME_OF(service)                                                                 \
  JRTI13_BUFFER(service) { writeName(in, rti.service(static_cast<RTI::ULong>(in.readInt()))); } \
  JRTI13_END
#define JRTI13_NAME_OF_IN(service)                                   \
  JRTI13_BUFFER(service) {                                           \
    RTI::ULong const handle = static_cast<RTI::ULong>(in.readInt()); \
    RTI::ULong const scope = static_cast<RTI::ULong>(in.readInt());  \
    writeName(in, rti.service(handle, scope));                       \
  }                                                                  \
  JRTI13_END

JRTI13_HANDLE_OF(getObjectClassHandle)
JRTI13_NAME_OF(getObjectClassName)
JRTI13_HANDLE_OF_IN(getAttributeHandle)
JRTI13_NAME_OF_IN(getAttributeName)
JRTI13_HANDLE_OF(getInteractionClassHandle)
JRTI13_NAME_OF(getInteractionClassName)
JRTI13_HANDLE_OF_IN(getParameterHandle)
JRTI13_NAME_OF_IN(getParameterName)
JRTI13_HANDLE_OF(getObjectInstanceHandle)
JRTI13_NAME_OF(getObjectInstanceName)
JRTI13_HANDLE_OF(getRoutingSpaceHandle)
JRTI13_NAME_OF(getRoutingSpaceName)
JRTI13_HANDLE_OF_IN(getDimensionHandle)
JRTI13_NAME_OF_IN(getDimensionName)
JRTI13_HANDLE_OF(getTransportationHandle)
JRTI13_NAME_OF(getTransportationName)
JRTI13_HANDLE_OF(getOrderingHandle)
JRTI13_NAME_OF(getOrderingName)

JRTI13_BUFFER(getAttributeRoutingSpaceHandle) {
  RTI::AttributeHandle const attribute = in.readAttributeHandle();
  RTI::ObjectClassHandle const cls = in.readInt();
  in.getEncoder()->writeInt(static_cast<int>(rti.getAttributeRoutingSpaceHandle(attribute, cls)));
}
JRTI13_END

JRTI13_BUFFER(getObjectClass) { in.getEncoder()->writeInt(static_cast<int>(rti.getObjectClass(in.readInt()))); }
JRTI13_END

JRTI13_BUFFER(getInteractionRoutingSpaceHandle) {
  in.getEncoder()->writeInt(static_cast<int>(rti.getInteractionRoutingSpaceHandle(in.readInt())));
}
JRTI13_END

JRTI13_DIRECT(enableClassRelevanceAdvisorySwitch, enableClassRelevanceAdvisorySwitch)
JRTI13_DIRECT(disableClassRelevanceAdvisorySwitch, disableClassRelevanceAdvisorySwitch)
JRTI13_DIRECT(enableAttributeRelevanceAdvisorySwitch, enableAttributeRelevanceAdvisorySwitch)
JRTI13_DIRECT(disableAttributeRelevanceAdvisorySwitch, disableAttributeRelevanceAdvisorySwitch)
JRTI13_DIRECT(enableAttributeScopeAdvisorySwitch, enableAttributeScopeAdvisorySwitch)
JRTI13_DIRECT(disableAttributeScopeAdvisorySwitch, disableAttributeScopeAdvisorySwitch)
JRTI13_DIRECT(enableInteractionRelevanceAdvisorySwitch, enableInteractionRelevanceAdvisorySwitch)
JRTI13_DIRECT(disableInteractionRelevanceAdvisorySwitch, disableInteractionRelevanceAdvisorySwitch)

// The JNI class and member cache of the 1516-2010 generation, bound once when the virtual machine loads the
// library, the 1516-2010 faces of the shared JNI layer, the registries by RTI ambassador and the builders of
// Java values.

#include "1516ejniCommon.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>

#include "Dt1516ejniLogicalTimeImpl.h"

namespace {

// The slots, null until the load.
#define JRTI_CLASS(stem, path) jclass stem##_Class = nullptr;
// Each inclusion of the entries list expands the same entries under other macro definitions: slots
// here, then class rows, member rows and getters. A new entry in the list therefore reaches all
// four together. The unread kinds get a slot like the rest and differ only in having no getter.
#define JRTI_CLASS_UNREAD(stem, path) jclass stem##_Class = nullptr;
#define JRTI_METHOD(slot, cls, name, signature, kind, getter) jmethodID slot = nullptr;
#define JRTI_FIELD(slot, cls, name, signature, getter) jfieldID slot = nullptr;
#define JRTI_METHOD_UNREAD(slot, cls, name, signature, kind) jmethodID slot = nullptr;
#define JRTI_FIELD_UNREAD(slot, cls, name, signature) jfieldID slot = nullptr;
#include "1516ejniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"

// The member macros expand to nothing in this pass, so that the array receives class rows alone.
#define JRTI_METHOD(slot, cls, name, signature, kind, getter)
#define JRTI_FIELD(slot, cls, name, signature, getter)
#define JRTI_METHOD_UNREAD(slot, cls, name, signature, kind)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature)
// The row holds the slot's address, through which the load can fill it. __FILE__ and __LINE__
// expand where the entry stands, so a row points to its line in the entries list and not to this
// macro.
#define JRTI_CLASS(stem, path) {path, #stem "_Class", &stem##_Class, __FILE__, __LINE__},
#define JRTI_CLASS_UNREAD(stem, path) JRTI_CLASS(stem, path)
JrtiClassRow const theClassRows[] = {
#include "1516ejniCacheEntries.h"
};
#include "jrtiCacheEntriesEnd.h"

#define JRTI_CLASS(stem, path)
#define JRTI_CLASS_UNREAD(stem, path)
// The class is given by the address of its slot, not by its value: the slot is still null when
// this table is built, and the class must be bound before its members can be looked up.
#define JRTI_METHOD(slot, cls, name, signature, kind, getter) \
  {name, signature, #kind, #slot, #cls "_Class", &cls##_Class, &slot, nullptr, __FILE__, __LINE__},
// A field row leaves the method slot null and fills the field slot, the reverse of a method row,
// so exactly one of the two addresses is set in a row.
#define JRTI_FIELD(slot, cls, name, signature, getter) \
  {name, signature, "JNI_FIELD_HLA_EXCEPTION", #slot, #cls "_Class", &cls##_Class, nullptr, &slot, __FILE__, __LINE__},
// The word none only fills the getter parameter, which the row macros ignore in this pass.
#define JRTI_METHOD_UNREAD(slot, cls, name, signature, kind) JRTI_METHOD(slot, cls, name, signature, kind, none)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature) JRTI_FIELD(slot, cls, name, signature, none)
JrtiMemberRow const theMemberRows[] = {
#include "1516ejniCacheEntries.h"
};
#include "jrtiCacheEntriesEnd.h"

// The registries. The Java binding changes them from its natives, which may run on several Java threads: a map
// changed by two at once would be corrupted, hence the lock.
std::mutex theRegistriesLock;
// The map is created at the first call and never destroyed, so a native that runs during process
// exit still finds it. The function takes no lock itself: callers hold theRegistriesLock for as
// long as they use the reference. The federate ambassadors are not owned here; entries are dropped
// without deleting them.
std::map<void const*, rti1516e::FederateAmbassador*>& fedAmbMap() {
  static auto* map = new std::map<void const*, rti1516e::FederateAmbassador*>;
  return *map;
}
// Unlike the ambassadors, the factories in this map are owned by it: removeTimeFactory deletes
// one, and the unload deletes those that remain.
std::map<void const*, rti1516e::LogicalTimeFactory*>& timeFactoryMap() {
  static auto* map = new std::map<void const*, rti1516e::LogicalTimeFactory*>;
  return *map;
}

}  // namespace

// The getters.
#define JRTI_CLASS(stem, path) \
  jclass get##stem() { return stem##_Class; }
// No getter is made for an unread class, though its slot is still bound at load and released at
// unload.
#define JRTI_CLASS_UNREAD(stem, path)
#define JRTI_METHOD(slot, cls, name, signature, kind, getter) \
  jmethodID getter() { return slot; }
#define JRTI_FIELD(slot, cls, name, signature, getter) \
  jfieldID getter() { return slot; }
#define JRTI_METHOD_UNREAD(slot, cls, name, signature, kind)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature)
#include "1516ejniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"

jint JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  // Returning JNI_ERR makes the virtual machine refuse the library, so this is kept for the case
  // where there is no usable environment at all.
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || env == nullptr)
    return JNI_ERR;
  // A missing class or member never ends the load: its line, the Java exception described (and so cleared),
  // and the next entry.
  jrtiBindCache(env, theClassRows, std::size(theClassRows), theMemberRows, std::size(theMemberRows));
  return JNI_VERSION_1_6;
}

void JNI_OnUnload(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || env == nullptr) return;
  // Only the class rows are handed over: method and field identifiers are not references and have
  // nothing to release.
  jrtiReleaseCache(env, theClassRows, std::size(theClassRows));
  // The deleted factories leave the map too: left in it, a late removeTimeFactory would delete one again.
  std::map<void const*, rti1516e::LogicalTimeFactory*> factories;
  {
    std::lock_guard<std::mutex> const changing(theRegistriesLock);
    // The swap empties the shared map in one step under the lock and leaves the pointers to this
    // function alone, so the deletes below can run with the lock free.
    factories.swap(timeFactoryMap());
    fedAmbMap().clear();
  }
  for (auto& entry : factories) delete entry.second;
}

// ---- the 1516-2010 faces of the shared layer ----

JNIEnv* jrti_get_environment(bool report) { return jrtiEnvironment<rti1516e::FederateInternalError>(report); }

JNIEnv* jrti_attach_thread() {
  JrtiAttach outcome = JrtiAttach::noMachine;
  JNIEnv* env = jrtiAttachToRunning(outcome);
  // The two failures have their own texts; any other outcome reports nothing and goes straight to
  // returning the environment.
  if (outcome == JrtiAttach::noMachine)
    jrti_throw_fedamb_exception(rti1516e::FederateInternalError(L"failed to obtain list of Java VMs"));
  else if (outcome == JrtiAttach::refused)
    jrti_throw_fedamb_exception(rti1516e::FederateInternalError(L"failed to attach to Java VM"));
  return env;
}

void jrti_detach_thread() {
  if (!jrtiDetachFromRunning())
    jrti_throw_fedamb_exception(rti1516e::FederateInternalError(L"failed to obtain list of Java VMs"));
}

JNIEnv* jrti_invoke_jvm() {
  // A process can hold only one Java virtual machine, so a running one is used and a new one is
  // started only when there is none.
  if (jrtiJvmStarted()) return jrti_get_environment(true);
  return jrtiInvokeJvm("qorrti1516e.jar", JNI_VERSION_1_6);
}

bool jrtiExceptionTextIfInstance(JNIEnv* env, jthrowable exception, char const* className, std::wstring& text) {
  jclass fallback = hla_rti1516e_exceptions_FederateInternalError_Class;
  // In a C++ federate's own machine the cache is empty: the class is found at the call.
  jclass found = nullptr;
  // The lookup is needed only when the caller names no class and the cached slot is null;
  // otherwise found stays null.
  if (className == nullptr && fallback == nullptr && env != nullptr) {
    found = env->FindClass("hla/rti1516e/exceptions/FederateInternalError");
    if (env->ExceptionCheck()) found = nullptr;
    fallback = found;
  }
  // The guard receives found and not fallback, because fallback may be the cached class, which has
  // to outlive this call.
  jrtiDetail::LocalRef foundRef{env, found};
  return jrtiTextIfInstance<rti1516e::FederateInternalError>(env, exception, className, fallback, text);
}

void jrti_decode_unknown_exception(JNIEnv* env, jthrowable exception) {
  jrtiDecodeUnknown<rti1516e::FederateInternalError>(env, exception);
}

void jrti_throw_exception(JNIEnv* env, rti1516e::Exception const& error, std::string const& name) {
  // Each step only while no Java exception is pending: one already pending stays the one Java sees.
  if (env == nullptr || env->ExceptionCheck()) return;
  // The name is the bare class name, put after the package path: "RTIinternalError" gives
  // "hla/rti1516e/exceptions/RTIinternalError".
  jrtiThrowJava(env, "hla/rti1516e/exceptions/" + name, error.what());
}

jmethodID jrti_find_method(JNIEnv* env, jobject object, char const* name, char const* signature) {
  return jrtiFindMethod<rti1516e::FederateInternalError>(env, object, name, signature);
}

// ---- registries ----

void addFedAmb(rti1516e::RTIambassador* ambassador, rti1516e::FederateAmbassador* federate) {
  std::lock_guard<std::mutex> const changing(theRegistriesLock);
  fedAmbMap()[ambassador] = federate;
}

void removeFedAmb(rti1516e::RTIambassador* ambassador) {
  std::lock_guard<std::mutex> const changing(theRegistriesLock);
  // Erasing an ambassador that was never added, or was already removed, does nothing.
  fedAmbMap().erase(ambassador);
}

rti1516e::FederateAmbassador* getFedAmb(rti1516e::RTIambassador* ambassador) {
  // The lock covers the lookup only. The returned pointer is used after it is released, so the
  // caller must know that the federate ambassador still lives; null means that none is registered.
  std::lock_guard<std::mutex> const reading(theRegistriesLock);
  auto const found = fedAmbMap().find(ambassador);
  return found != fedAmbMap().end() ? found->second : nullptr;
}

// The registry takes ownership of the factory: the caller must not delete it afterwards.
void addTimeFactory(rti1516e::RTIambassador* ambassador, rti1516e::LogicalTimeFactory* factory) {
  std::lock_guard<std::mutex> const changing(theRegistriesLock);
  timeFactoryMap()[ambassador] = factory;
}

void removeTimeFactory(rti1516e::RTIambassador* ambassador) {
  rti1516e::LogicalTimeFactory* factory = nullptr;
  {
    std::lock_guard<std::mutex> const changing(theRegistriesLock);
    auto const found = timeFactoryMap().find(ambassador);
    // A second removal ends here. When two threads remove the same ambassador at once, only one
    // finds the entry, so the factory is deleted once.
    if (found == timeFactoryMap().end()) return;
    factory = found->second;
    timeFactoryMap().erase(found);
  }
  // Deleted outside the lock: a Java-backed factory calls into Java on its way out.
  delete factory;
}

// The pointer stays the registry's and is good only until removeTimeFactory or the unload deletes
// the factory; callers must neither delete it nor keep it beyond that.
rti1516e::LogicalTimeFactory* getTimeFactory(rti1516e::RTIambassador* ambassador) {
  std::lock_guard<std::mutex> const reading(theRegistriesLock);
  auto const found = timeFactoryMap().find(ambassador);
  return found != timeFactoryMap().end() ? found->second : nullptr;
}

// ---- builders ----

jobject jrti_new_java_object(JNIEnv* env, jobject argument, jclass cls, jmethodID constructor) {
  // Null comes back in two ways: here with no Java exception raised, when the cache lacks the
  // class or constructor, and below with the constructor's exception left pending.
  if (env == nullptr || cls == nullptr || constructor == nullptr) return nullptr;
  jobject object = env->NewObject(cls, constructor, argument);
  return env->ExceptionCheck() ? nullptr : object;
}

jobject jrti_java_wrapper(JNIEnv* env, jclass cls, jmethodID constructor, long nativePointer) {
  if (env == nullptr) return nullptr;
  jobject object = nullptr;
  // With a class or constructor missing from the cache, object stays null and takes the same error
  // path as a constructor that threw.
  if (cls != nullptr && constructor != nullptr)
    object = env->NewObject(cls, constructor, static_cast<jlong>(nativePointer), static_cast<jboolean>(JNI_FALSE));
  if (env->ExceptionCheck() || object == nullptr) {
    // The Java exception is printed and cleared first, because the failure is reported as a C++
    // error instead and most JNI calls are not allowed while one is pending.
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
    jrti_throw_fedamb_exception(rti1516e::FederateInternalError(L"constructor failed"));
  }
  return object;
}

jobject jrti_new_object_com_qor_qorrti1516e_jni_DtJniLogicalTime(JNIEnv* env, rti1516e::LogicalTime const* time,
                                                                 unsigned char flag, bool report) {
  jobject object = jrti_new_object(env, time, flag, com_qor_qorrti1516e_jni_DtJniLogicalTime_Class,
                                   com_qor_qorrti1516e_jni_DtJniLogicalTime_Constructor_Method);
  // With report false the caller gets a plain null and has to test for it.
  if (object == nullptr && report)
    jrti_throw_fedamb_exception(
        rti1516e::FederateInternalError(L"Failed to create com_qor_qorrti1516e_jni_DtJniLogicalTime"));
  return object;
}

jobject jrti_new_timeQueryReturn(JNIEnv* env, rti1516e::LogicalTime* time, bool valid) {
  // The cast gives null both for a null time and for one that is not Java-backed; the Java object
  // is then built with a null time, and the valid flag is passed on as given.
  auto const* java = dynamic_cast<Dt1516ejniLogicalTimeImpl const*>(time);
  jclass cls = hla_rti1516e_TimeQueryReturn_Class;
  jmethodID constructor = hla_rti1516e_TimeQueryReturn_Constructor_Method;
  if (env == nullptr || cls == nullptr || constructor == nullptr) return nullptr;
  return env->NewObject(cls, constructor, static_cast<jboolean>(valid),
                        java != nullptr ? java->javaTimeImpl() : nullptr);
}

jobject jrti_new_RangeBoundsObject(JNIEnv* env, rti1516e::RangeBounds const& bounds) {
  jclass cls = hla_rti1516e_RangeBounds_Class;
  jmethodID constructor = hla_rti1516e_RangeBounds_Constructor_Method;
  if (env == nullptr || cls == nullptr || constructor == nullptr) return nullptr;
  // The casts matter: NewObject takes variable arguments and reads 64 bits for a Java long, so a
  // narrower integer passed as it is could be misread.
  return env->NewObject(cls, constructor, static_cast<jlong>(bounds.getLowerBound()),
                        static_cast<jlong>(bounds.getUpperBound()));
}

rti1516e::RangeBounds jrti_new_CRangeBoundsObject(JNIEnv* env, jobject bounds) {
  // A null object or an unbound field yields default bounds with no Java exception, while an
  // object of the wrong class yields the same bounds with IllegalArgumentException pending. Only a
  // check for the exception tells the two apart.
  if (env == nullptr || bounds == nullptr || hla_rti1516e_RangeBounds_lower_Field == nullptr ||
      hla_rti1516e_RangeBounds_upper_Field == nullptr)
    return rti1516e::RangeBounds();
  // The field identifiers are RangeBounds's own: read from an object of another class they would crash the
  // machine rather than fail.
  if (!env->IsInstanceOf(bounds, hla_rti1516e_RangeBounds_Class)) {
    jrtiThrowJava(env, "java/lang/IllegalArgumentException", L"not an hla.rti1516e.RangeBounds");
    return rti1516e::RangeBounds();
  }
  return jrtiReadBounds<rti1516e::RangeBounds>(env, bounds, hla_rti1516e_RangeBounds_lower_Field,
                                               hla_rti1516e_RangeBounds_upper_Field);
}

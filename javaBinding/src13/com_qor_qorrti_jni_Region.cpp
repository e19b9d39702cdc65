#include "com_qor_qorrti_jni_Region.h"

#include <jni.h>

#include <cstdint>
#include <map>
#include <string>

#include "com_qor_qorrti_jni_common.h"

namespace jbind13 {

namespace {

// Each live region with its token, -1 while it is not known.
std::map<RTI::Region const*, long>& regions() {
  static auto* live = new std::map<RTI::Region const*, long>;
  return *live;
}

}  // namespace

std::mutex& regionLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

bool regionLive(RTI::Region const* region) { return region != nullptr && regions().count(region) != 0; }
void regionAdd(RTI::Region* region, long token) {
  if (region != nullptr) regions()[region] = token;
}
void regionRemove(RTI::Region const* region) { regions().erase(region); }

std::vector<RTI::Region*> regionFacesOf(long token, RTI::Region const* except) {
  std::vector<RTI::Region*> faces;
  if (token < 0) return faces;
  for (auto it = regions().begin(); it != regions().end();) {
    if (it->second == token && it->first != except) {
      faces.push_back(const_cast<RTI::Region*>(it->first));
      it = regions().erase(it);
    } else {
      ++it;
    }
  }
  return faces;
}

}  // namespace jbind13

namespace {

// The region behind a Java region object, read from its "_native_ptr" on every call. Null, with a Java
// exception pending, when the field cannot be read, reads 0 ("Null C++ object; contact RTI support") or names
// no live region.
template <class Native>
class jrtiNativePointer {
 public:
  jrtiNativePointer(JNIEnv* env, jobject object) {
    jclass cls = object != nullptr ? env->GetObjectClass(object) : nullptr;
    if (env->ExceptionCheck()) return;
    if (cls == nullptr) {
      jrti_throw_new(env, "java/lang/NullPointerException", "region object is null");
      return;
    }
    jfieldID field = env->GetFieldID(cls, "_native_ptr", "J");
    env->DeleteLocalRef(cls);
    if (env->ExceptionCheck() || field == nullptr) return;
    jlong const value = env->GetLongField(object, field);
    if (env->ExceptionCheck()) return;
    if (value == 0) {
      jrti_throw_new(env, "java/lang/RuntimeException", "Null C++ object; contact RTI support");
      return;
    }
    myAddress = value;
  }
  long address() const { return myAddress; }
  Native* operator()() const { return reinterpret_cast<Native*>(static_cast<std::uintptr_t>(myAddress)); }

 private:
  long myAddress = 0;
};

// Runs the operation on the live region of the Java object, under the registry's lock; answers failure when
// the region is not there or the operation raised (its Java exception pending).
template <class Operation>
jlong onRegion(JNIEnv* env, jobject object, Operation operation) {
  jrtiNativePointer<RTI::Region> pointer(env, object);
  if (env->ExceptionCheck()) return 0;
  std::lock_guard<std::mutex> const holding(jbind13::regionLock());
  if (!jbind13::regionLive(pointer())) {
    // The region's methods declare no such exception: an unchecked one a federate can catch.
    jrti_throw_new(env, "java/lang/IllegalStateException", "the region was deleted or never made by this RTI");
    return 0;
  }
  try {
    return operation(*pointer());
  } catch (RTI::ArrayIndexOutOfBounds const& e) {
    jrti_throw_exception(env, e);
  } catch (...) {
    jrti_throw_unexpected(env);
  }
  return 0;
}

// A bound from Java: refused unless it fits the 32 bits of the region's bounds; cut to its low 32 bits it
// would silently give the region another range than the federate asked for.
bool boundFits(JNIEnv* env, jlong bound) {
  if (bound >= 0 && bound <= static_cast<jlong>(UINT32_MAX)) return true;
  std::string const text = "range bound " + std::to_string(bound) + " does not fit 32 bits";
  jrti_throw_new(env, "java/lang/IllegalArgumentException", text.c_str());
  return false;
}

RTI::ULong u32(jint value) { return static_cast<RTI::ULong>(static_cast<std::uint32_t>(value)); }
jlong widened(RTI::ULong value) { return static_cast<jlong>(static_cast<std::uint32_t>(value)); }

}  // namespace

#define JRTI13_REGION(type, name) extern "C" JNIEXPORT type JNICALL Java_com_qor_qorrti_jni_Region_##name

JRTI13_REGION(jlong, getRangeLowerBound)(JNIEnv* env, jobject self, jint extent, jint dimension) {
  return onRegion(env, self, [&](RTI::Region& r) { return widened(r.getRangeLowerBound(u32(extent), u32(dimension))); });
}

JRTI13_REGION(jlong, getRangeUpperBound)(JNIEnv* env, jobject self, jint extent, jint dimension) {
  return onRegion(env, self, [&](RTI::Region& r) { return widened(r.getRangeUpperBound(u32(extent), u32(dimension))); });
}

JRTI13_REGION(void, setRangeLowerBound)(JNIEnv* env, jobject self, jint extent, jint dimension, jlong bound) {
  if (!boundFits(env, bound)) return;
  onRegion(env, self, [&](RTI::Region& r) {
    r.setRangeLowerBound(u32(extent), u32(dimension), static_cast<RTI::ULong>(bound));
    return jlong{0};
  });
}

JRTI13_REGION(void, setRangeUpperBound)(JNIEnv* env, jobject self, jint extent, jint dimension, jlong bound) {
  if (!boundFits(env, bound)) return;
  onRegion(env, self, [&](RTI::Region& r) {
    r.setRangeUpperBound(u32(extent), u32(dimension), static_cast<RTI::ULong>(bound));
    return jlong{0};
  });
}

JRTI13_REGION(jint, getSpaceHandle)(JNIEnv* env, jobject self) {
  return static_cast<jint>(onRegion(env, self, [](RTI::Region& r) { return static_cast<jlong>(r.getSpaceHandle()); }));
}

JRTI13_REGION(jlong, getNumberOfExtents)(JNIEnv* env, jobject self) {
  return onRegion(env, self, [](RTI::Region& r) { return widened(r.getNumberOfExtents()); });
}

JRTI13_REGION(jlong, getRangeLowerBoundNotificationLimit)(JNIEnv* env, jobject self, jint extent, jint dimension) {
  return onRegion(env, self, [&](RTI::Region& r) {
    return widened(r.getRangeLowerBoundNotificationLimit(u32(extent), u32(dimension)));
  });
}

JRTI13_REGION(jlong, getRangeUpperBoundNotificationLimit)(JNIEnv* env, jobject self, jint extent, jint dimension) {
  return onRegion(env, self, [&](RTI::Region& r) {
    return widened(r.getRangeUpperBoundNotificationLimit(u32(extent), u32(dimension)));
  });
}

// Deletes the region only when the Java object owns it and it is still live: a region that deleteRegion ended,
// or one the Java object merely names, is left alone.
JRTI13_REGION(void, finalize)(JNIEnv* env, jobject self) {
  jrtiNativePointer<RTI::Region> pointer(env, self);
  if (env->ExceptionCheck()) return;
  jfieldID ownershipField = getcom_qor_qorrti_jni_Region__native_ownershipField();
  if (ownershipField == nullptr) return;
  bool const owned = env->GetBooleanField(self, ownershipField) == JNI_TRUE;
  if (env->ExceptionCheck() || !owned) return;
  RTI::Region* region = nullptr;
  {
    std::lock_guard<std::mutex> const holding(jbind13::regionLock());
    if (!jbind13::regionLive(pointer())) return;
    region = pointer();
    jbind13::regionRemove(region);
  }
  delete region;
}

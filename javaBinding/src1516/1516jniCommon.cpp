// The JNI class and member cache, bound once when the virtual machine loads the library, and the conversions
// between Java and the RTI that the time library and the Java binding share.

#include "1516jniCommon.h"

#include <cstdio>

JavaVM* cached_jvm = nullptr;  // declared extern "C" in the header

namespace {

// The slots, zero until the load.
#define JRTI_CLASS(name, path) jclass name##_Class = nullptr;
#define JRTI_METHOD(slot, cls, name, signature, getter) jmethodID slot = nullptr;
#define JRTI_FIELD(slot, cls, name, signature, getter) jfieldID slot = nullptr;
#define JRTI_METHOD_UNREAD(slot, cls, name, signature) jmethodID slot = nullptr;
#define JRTI_FIELD_UNREAD(slot, cls, name, signature) jfieldID slot = nullptr;
#include "1516jniCacheEntries.h"
#undef JRTI_CLASS
#undef JRTI_METHOD
#undef JRTI_FIELD
#undef JRTI_METHOD_UNREAD
#undef JRTI_FIELD_UNREAD

struct ClassRow {
  char const* path;
  char const* slotName;
  jclass* slot;
  char const* file;
  int line;
};

struct MemberRow {
  char const* name;
  char const* signature;
  char const* slotName;
  char const* classSlotName;
  jclass* cls;
  jmethodID* method;  // one of method and field is set
  jfieldID* field;
  char const* file;
  int line;
};

#define JRTI_METHOD(slot, cls, name, signature, getter)
#define JRTI_FIELD(slot, cls, name, signature, getter)
#define JRTI_METHOD_UNREAD(slot, cls, name, signature)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature)
#define JRTI_CLASS(name, path) {path, #name "_Class", &name##_Class, __FILE__, __LINE__},
ClassRow const theClassRows[] = {
#include "1516jniCacheEntries.h"
};
#undef JRTI_CLASS
#undef JRTI_METHOD
#undef JRTI_FIELD
#undef JRTI_METHOD_UNREAD
#undef JRTI_FIELD_UNREAD

#define JRTI_CLASS(name, path)
#define JRTI_METHOD(slot, cls, name, signature, getter) \
  {name, signature, #slot, #cls "_Class", &cls##_Class, &slot, nullptr, __FILE__, __LINE__},
#define JRTI_FIELD(slot, cls, name, signature, getter) \
  {name, signature, #slot, #cls "_Class", &cls##_Class, nullptr, &slot, __FILE__, __LINE__},
#define JRTI_METHOD_UNREAD(slot, cls, name, signature) JRTI_METHOD(slot, cls, name, signature, none)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature) JRTI_FIELD(slot, cls, name, signature, none)
MemberRow const theMemberRows[] = {
#include "1516jniCacheEntries.h"
};
#undef JRTI_CLASS
#undef JRTI_METHOD
#undef JRTI_FIELD
#undef JRTI_METHOD_UNREAD
#undef JRTI_FIELD_UNREAD

}  // namespace

// The getters.
#define JRTI_CLASS(name, path) \
  jclass get##name() { return name##_Class; }
#define JRTI_METHOD(slot, cls, name, signature, getter) \
  jmethodID getter() { return slot; }
#define JRTI_FIELD(slot, cls, name, signature, getter) \
  jfieldID getter() { return slot; }
#define JRTI_METHOD_UNREAD(slot, cls, name, signature)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature)
#include "1516jniCacheEntries.h"
#undef JRTI_CLASS
#undef JRTI_METHOD
#undef JRTI_FIELD
#undef JRTI_METHOD_UNREAD
#undef JRTI_FIELD_UNREAD

jfieldID jrtiRangeBoundsLowerField() { return hla_rti1516_RangeBounds_lower_Field; }
jfieldID jrtiRangeBoundsUpperField() { return hla_rti1516_RangeBounds_upper_Field; }

jint JNI_OnLoad(JavaVM* vm, void*) {
  cached_jvm = vm;
  JNIEnv* env = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) != JNI_OK || env == nullptr)
    return JNI_ERR;
  // A missing class or member never ends the load: its line, the Java exception described (and so cleared),
  // and the next entry.
  for (ClassRow const& row : theClassRows) {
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
  for (MemberRow const& row : theMemberRows) {
    bool found = false;
    // A member of a class that failed to resolve is not asked for: its slot stays null and is reported.
    if (*row.cls != nullptr) {
      if (row.method != nullptr) {
        *row.method = env->GetMethodID(*row.cls, row.name, row.signature);
        found = *row.method != nullptr;
      } else {
        *row.field = env->GetFieldID(*row.cls, row.name, row.signature);
        found = *row.field != nullptr;
      }
    } else if (row.method != nullptr) {
      *row.method = nullptr;
    } else {
      *row.field = nullptr;
    }
    if (env->ExceptionCheck() || !found) {
      std::fprintf(stderr, "%s %s %s in %s line %d\n",
                   row.method != nullptr ? "JNI_METHOD_HLA_EXCEPTION" : "JNI_FIELD_HLA_EXCEPTION", row.slotName,
                   row.classSlotName, row.file, row.line);
      env->ExceptionDescribe();
    }
  }
  std::fflush(stderr);
  return env->ExceptionCheck() ? JNI_ERR : JNI_VERSION_1_2;
}

void JNI_OnUnload(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || env == nullptr) return;
  // The slots are emptied as their references go, so that a late reader meets null, never a deleted reference.
  for (ClassRow const& row : theClassRows) {
    if (*row.slot == nullptr) continue;
    env->DeleteGlobalRef(*row.slot);
    *row.slot = nullptr;
  }
}

// ---- conversions between Java and the RTI ----

namespace {

// Describes and clears the pending Java exception, then throws the decoding failure numbered step.
[[noreturn]] void decodingFailed(JNIEnv* env, int step, char const* className) {
  env->ExceptionDescribe();
  env->ExceptionClear();
  std::wstring text = std::to_wstring(step) +
                      L")error while decoding exception\n\tException Description Preceding : \n" +
                      stringToWString(className != nullptr ? className : "hla/rti1516/FederateInternalError");
  throw rti1516::FederateInternalError(text);
}

}  // namespace

bool jrtiExceptionTextIfInstance(JNIEnv* env, jthrowable exception, char const* className, std::wstring& text) {
  if (env == nullptr || exception == nullptr) return false;
  jclass cls = className != nullptr ? env->FindClass(className) : gethla_rti1516_FederateInternalError();
  if (env->ExceptionCheck() || cls == nullptr) decodingFailed(env, 1, className);
  bool const instance = env->IsInstanceOf(exception, cls);
  if (className != nullptr) env->DeleteLocalRef(cls);
  if (!instance) return false;
  jclass own = env->GetObjectClass(exception);
  if (env->ExceptionCheck() || own == nullptr) decodingFailed(env, 2, className);
  jmethodID toString = env->GetMethodID(own, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(own);
  if (env->ExceptionCheck() || toString == nullptr) decodingFailed(env, 3, className);
  jstring string = static_cast<jstring>(env->CallObjectMethod(exception, toString));
  if (env->ExceptionCheck() || string == nullptr) decodingFailed(env, 4, className);
  std::wstring characters = jrtiWideText(env, string);
  if (env->ExceptionCheck()) {
    env->DeleteLocalRef(string);
    decodingFailed(env, 5, className);
  }
  text = std::move(characters);
  env->DeleteLocalRef(string);
  return true;
}

void jrti_throw_exception(JNIEnv* env, rti1516::Exception const& error, char const* name) {
  if (env == nullptr || name == nullptr) return;
  std::string const className = std::string("hla/rti1516/") + name;
  jclass cls = env->FindClass(className.c_str());
  if (env->ExceptionCheck() || cls == nullptr) return;
  jmethodID constructor = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
  if (env->ExceptionCheck() || constructor == nullptr) return;
  jstring text = jrti_new_string(env, error.what());
  if (env->ExceptionCheck() || text == nullptr) return;
  jobject object = env->NewObject(cls, constructor, text);
  if (env->ExceptionCheck() || object == nullptr) return;
  env->Throw(static_cast<jthrowable>(object));
}

jmethodID jrti_find_method(JNIEnv* env, jobject object, char const* name, char const* signature) {
  if (env == nullptr || object == nullptr) {
    jrti_throw_fedamb_exception(
        rti1516::FederateInternalError(L"jrti_find_method: failed to obtain Java object class"));
    return nullptr;
  }
  jclass cls = env->GetObjectClass(object);
  if (env->ExceptionCheck() || cls == nullptr) {
    env->ExceptionClear();
    jrti_throw_fedamb_exception(
        rti1516::FederateInternalError(L"jrti_find_method: failed to obtain Java object class"));
    return nullptr;
  }
  jmethodID method = env->GetMethodID(cls, name, signature);
  env->DeleteLocalRef(cls);
  if (env->ExceptionCheck() || method == nullptr) {
    env->ExceptionClear();
    jrti_throw_fedamb_exception(rti1516::FederateInternalError(
        L"failed to obtain Java method: " + stringToWString(name) + L"( " + stringToWString(signature) + L" )"));
    return nullptr;
  }
  return method;
}

jobject jrti_new_object_com_qor_qorrti1516_jni_DtJniLogicalTime(JNIEnv* env, rti1516::LogicalTime const* time,
                                                                unsigned char flag, bool report) {
  jobject object = jrti_new_object(env, time, flag, getcom_qor_qorrti1516_jni_DtJniLogicalTime(),
                                   getcom_qor_qorrti1516_jni_DtJniLogicalTimeMethod());
  if (object == nullptr && report)
    jrti_throw_fedamb_exception(
        rti1516::FederateInternalError(L"Failed to create com_qor_qorrti1516_jni_DtJniLogicalTime"));
  return object;
}

rti1516::RangeBounds jrti_new_CRangeBoundsObject(JNIEnv* env, jobject bounds) {
  if (env == nullptr || bounds == nullptr || hla_rti1516_RangeBounds_lower_Field == nullptr ||
      hla_rti1516_RangeBounds_upper_Field == nullptr)
    return rti1516::RangeBounds();
  jlong lower = env->GetLongField(bounds, hla_rti1516_RangeBounds_lower_Field);
  if (env->ExceptionCheck()) return rti1516::RangeBounds();
  jlong upper = env->GetLongField(bounds, hla_rti1516_RangeBounds_upper_Field);
  if (env->ExceptionCheck()) return rti1516::RangeBounds();
  return rti1516::RangeBounds(static_cast<unsigned long>(lower), static_cast<unsigned long>(upper));
}

jrtiVector::jrtiVector(JNIEnv* env) : myEnv(env), myVector(nullptr), myClass(getjava_util_Vector()), myAdd(nullptr) {
  jmethodID constructor = getjava_util_VectorMethod();
  if (myEnv == nullptr || myClass == nullptr || constructor == nullptr) return;
  myVector = myEnv->NewObject(myClass, constructor);
  if (!myEnv->ExceptionCheck() && myVector != nullptr) myAdd = getjava_util_Vector_addMethod();
}

// The JNI class and member cache, bound once when the virtual machine loads the library, and the conversions
// between Java and the RTI that the time library and the Java binding share.

#include "1516jniCommon.h"

#include <cstdio>
#include <iterator>

#include "jrtiCacheLoad.h"

// Null until JNI_OnLoad stores the machine.
JavaVM* cached_jvm = nullptr;  // declared extern "C" in the header

namespace {

// The slots, zero until the load.
#define JRTI_CLASS(name, path) jclass name##_Class = nullptr;
// Unread members get slots like the others, because the load tables take the address of every
// slot.
#define JRTI_METHOD(slot, cls, name, signature, getter) jmethodID slot = nullptr;
#define JRTI_FIELD(slot, cls, name, signature, getter) jfieldID slot = nullptr;
#define JRTI_METHOD_UNREAD(slot, cls, name, signature) jmethodID slot = nullptr;
#define JRTI_FIELD_UNREAD(slot, cls, name, signature) jfieldID slot = nullptr;
#include "1516jniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"

// This pass silences the members, so the class table holds class rows only, each with the address
// of the slot to fill.
#define JRTI_METHOD(slot, cls, name, signature, getter)
#define JRTI_FIELD(slot, cls, name, signature, getter)
#define JRTI_METHOD_UNREAD(slot, cls, name, signature)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature)
#define JRTI_CLASS(name, path) {path, #name "_Class", &name##_Class, __FILE__, __LINE__},
JrtiClassRow const theClassRows[] = {
#include "1516jniCacheEntries.h"
};
#include "jrtiCacheEntriesEnd.h"

#define JRTI_CLASS(name, path)
// A method row carries its slot in the first pointer and null in the second; a field row does the
// reverse. Both point to the slot of their class, which must be filled before the member can be
// looked up.
#define JRTI_METHOD(slot, cls, name, signature, getter) \
  {name, signature, "JNI_METHOD_HLA_EXCEPTION", #slot, #cls "_Class", &cls##_Class, &slot, nullptr, __FILE__, __LINE__},
#define JRTI_FIELD(slot, cls, name, signature, getter) \
  {name, signature, "JNI_FIELD_HLA_EXCEPTION", #slot, #cls "_Class", &cls##_Class, nullptr, &slot, __FILE__, __LINE__},
// The word none only fills the getter parameter, which the row does not use.
#define JRTI_METHOD_UNREAD(slot, cls, name, signature) JRTI_METHOD(slot, cls, name, signature, none)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature) JRTI_FIELD(slot, cls, name, signature, none)
JrtiMemberRow const theMemberRows[] = {
#include "1516jniCacheEntries.h"
};
#include "jrtiCacheEntriesEnd.h"

}  // namespace

// The getters.
#define JRTI_CLASS(name, path) \
  jclass get##name() { return name##_Class; }
#define JRTI_METHOD(slot, cls, name, signature, getter) \
  jmethodID getter() { return slot; }
#define JRTI_FIELD(slot, cls, name, signature, getter) \
  jfieldID getter() { return slot; }
// Unread members get no generated getter; code in this source reads their slots directly.
#define JRTI_METHOD_UNREAD(slot, cls, name, signature)
#define JRTI_FIELD_UNREAD(slot, cls, name, signature)
#include "1516jniCacheEntries.h"
#include "jrtiCacheEntriesEnd.h"

// These two give other sources the same slots that jrti_new_CRangeBoundsObject reads below; both
// are null before the load.
jfieldID jrtiRangeBoundsLowerField() { return hla_rti1516_RangeBounds_lower_Field; }
jfieldID jrtiRangeBoundsUpperField() { return hla_rti1516_RangeBounds_upper_Field; }

jint JNI_OnLoad(JavaVM* vm, void*) {
  // Stored before the load, so the pointer is set whatever the load answers. That answer goes to
  // the virtual machine as the JNI version, and an unsupported number makes it refuse the library.
  cached_jvm = vm;
  return jrtiLoadCache(vm, theClassRows, theMemberRows);
}

// Method and field identifiers are not references, so only the classes are handed over.
void JNI_OnUnload(JavaVM* vm, void*) { jrtiUnloadCache(vm, theClassRows); }

// ---- conversions between Java and the RTI ----

// Without a class name (a callback's decoding) the failure texts name no class.
bool jrtiExceptionTextIfInstance(JNIEnv* env, jthrowable exception, char const* className, std::wstring& text) {
  // The template argument selects this API's C++ exception type, and the cached Java class of the
  // same name goes along with it.
  return jrtiTextIfInstance<rti1516::FederateInternalError>(env, exception, className,
                                                            gethla_rti1516_FederateInternalError(), text);
}

void jrti_throw_exception(JNIEnv* env, rti1516::Exception const& error, char const* name) {
  // Without a name nothing becomes pending in Java, so the caller cannot take a pending exception
  // for granted. The name "FederateInternalError" gives the class
  // "hla/rti1516/FederateInternalError".
  if (name == nullptr) return;
  jrtiThrowJava(env, std::string("hla/rti1516/") + name, error.what());
}

jmethodID jrti_find_method(JNIEnv* env, jobject object, char const* name, char const* signature) {
  return jrtiFindMethod<rti1516::FederateInternalError>(env, object, name, signature);
}

jobject jrti_new_object_com_qor_qorrti1516_jni_DtJniLogicalTime(JNIEnv* env, rti1516::LogicalTime const* time,
                                                                unsigned char flag, bool report) {
  jobject object = jrti_new_object(env, time, flag, getcom_qor_qorrti1516_jni_DtJniLogicalTime(),
                                   getcom_qor_qorrti1516_jni_DtJniLogicalTimeMethod());
  // With report false a failure shows only as the null result. With report true it is reported
  // first, and null is still returned if that call comes back, so callers test the result either
  // way.
  if (object == nullptr && report)
    jrti_throw_fedamb_exception(
        rti1516::FederateInternalError(L"Failed to create com_qor_qorrti1516_jni_DtJniLogicalTime"));
  return object;
}

rti1516::RangeBounds jrti_new_CRangeBoundsObject(JNIEnv* env, jobject bounds) {
  // Lower goes before upper: both identifiers have the same type, so the compiler would accept
  // them swapped and the bounds would change places.
  return jrtiReadBounds<rti1516::RangeBounds>(env, bounds, hla_rti1516_RangeBounds_lower_Field,
                                              hla_rti1516_RangeBounds_upper_Field);
}

// The class comes from the cache and is read even for a null environment, which the getter does
// not need. The add method starts null and stays so unless the vector is really made.
jrtiVector::jrtiVector(JNIEnv* env) : myEnv(env), myVector(nullptr), myClass(getjava_util_Vector()), myAdd(nullptr) {
  jmethodID constructor = getjava_util_VectorMethod();
  if (myEnv == nullptr || myClass == nullptr || constructor == nullptr) return;
  // If the construction fails, its Java exception stays pending and the add method stays null.
  myVector = myEnv->NewObject(myClass, constructor);
  if (!myEnv->ExceptionCheck() && myVector != nullptr) myAdd = getjava_util_Vector_addMethod();
}

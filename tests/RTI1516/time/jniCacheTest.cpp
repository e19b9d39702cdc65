// The JNI cache of the time library, bound when a virtual machine loads the library, and its getters.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <thread>

#include "Dt1516jniLogicalTimeImpl.h"
#include "javaTimeChild.h"

using namespace QorTest;

namespace {

size_t count(std::string const& text, std::string const& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

JavaVM* runningVm() {
  using Fn = jint (*)(JavaVM**, jsize, jsize*);
  auto getVms = reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  JavaVM* vm = nullptr;
  jsize n = 0;
  if (getVms == nullptr || getVms(&vm, 1, &n) != JNI_OK || n != 1) return nullptr;
  return vm;
}

// The time library's own entries, not those of another library of the process that carries the same names.
template <class T>
T entry(char const* name) {
  void* handle = ::dlopen(QOR_LIB_DIR "/libtimeimpl2000.so", RTLD_NOW | RTLD_NOLOAD);
  return handle != nullptr ? reinterpret_cast<T>(::dlsym(handle, name)) : nullptr;
}

using ClassGetter = jclass (*)();
using MethodGetter = jmethodID (*)();
using FieldGetter = jfieldID (*)();

}  // namespace

TEST(JniCache, LoadBindsWhatTheClassPathHasAndReportsTheRest) {
  // The time library's own classes, without the Java binding's (its federate ambassador and ambassador among them).
  ChildResult r = runJavaChild({{"JAVA_BINDING_HOME", QOR_JAVA1516_TIME_CLASSPATH}}, [] {
    auto onLoad = entry<jint (*)(JavaVM*, void*)>("JNI_OnLoad");
    auto onUnload = entry<void (*)(JavaVM*, void*)>("JNI_OnUnload");
    auto logicalTime = entry<ClassGetter>("gethla_rti1516_LogicalTime");
    auto ambassador = entry<ClassGetter>("getcom_qor_qorrti1516_DtFederateAmbassador");
    auto vector = entry<ClassGetter>("getjava_util_Vector");
    auto vectorAdd = entry<MethodGetter>("getjava_util_Vector_addMethod");
    auto jniTime = entry<MethodGetter>("getcom_qor_qorrti1516_jni_DtJniLogicalTimeMethod");
    auto grant = entry<MethodGetter>("getcom_qor_qorrti1516_DtFederateAmbassador_timeAdvanceGrantMethod");
    auto nativePtr = entry<FieldGetter>("getcom_qor_qorrti1516_jni_DtJniRTIambassador_myNativePtrField");
    auto cachedJvm = entry<JavaVM**>("cached_jvm");
    CHILD_CHECK(onLoad && onUnload && logicalTime && ambassador && vector && vectorAdd && jniTime && grant &&
                nativePtr && cachedJvm);
    // Nothing is bound before the load; the machine a C++ federate starts does not load the library itself.
    CHILD_CHECK(logicalTime() == nullptr && vectorAdd() == nullptr);
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
    CHILD_CHECK(factory);
    CHILD_CHECK(logicalTime() == nullptr);
    JavaVM* vm = runningVm();
    CHILD_CHECK(vm != nullptr);

    // A thread outside the machine has no environment: the load refuses and writes nothing.
    jint refused = 0;
    std::thread([&] { refused = onLoad(vm, nullptr); }).join();
    CHILD_CHECK(refused == JNI_ERR && *cachedJvm == vm);
    std::cout << "-- loading" << std::endl;

    CHILD_CHECK(onLoad(vm, nullptr) == JNI_VERSION_1_2);
    CHILD_CHECK(logicalTime() != nullptr && vector() != nullptr && vectorAdd() != nullptr && jniTime() != nullptr);
    CHILD_CHECK(ambassador() == nullptr && grant() == nullptr && nativePtr() == nullptr);
    JNIEnv* env = nullptr;
    CHILD_CHECK(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) == JNI_OK && !env->ExceptionCheck());
    // The time wrapper builds through the bound constructor.
    auto time = factory->makeLogicalTime();
    using Wrapper = jobject (*)(JNIEnv*, rti1516::LogicalTime const*, unsigned char, bool);
    auto wrap = entry<Wrapper>(
        "_Z55jrti_new_object_com_qor_qorrti1516_jni_DtJniLogicalTimeP7JNIEnv_PKN7rti151611LogicalTimeEhb");
    CHILD_CHECK(wrap != nullptr);
    CHILD_CHECK(wrap(env, time.get(), 1, true) != nullptr);
    std::cout << "-- unloading" << std::endl;
    onUnload(vm, nullptr);
    CHILD_CHECK(logicalTime() == nullptr && vector() == nullptr);
    return 0;
  });
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string const beforeLoad = r.output.substr(0, r.output.find("-- loading"));
  std::string const load = r.output.substr(r.output.find("-- loading"));
  EXPECT_EQ(count(beforeLoad, "JNI_"), 0u) << r.output;
  // Every class the class path lacks gets one line, in the list's order; those it has get none.
  EXPECT_NE(load.find("JNI_CLASS_NEW_GLOBAL_REF com_qor_qorrti1516_DtFederateAmbassador_Class "
                      "\"com/qor/qorrti1516/DtFederateAmbassador\" in "),
            std::string::npos)
      << load;
  EXPECT_NE(load.find("1516jniCacheEntries.h line 7\n"), std::string::npos) << load;
  EXPECT_LT(load.find("JNI_CLASS_NEW_GLOBAL_REF hla_rti1516_AttributeHandle_Class"),
            load.find("JNI_CLASS_NEW_GLOBAL_REF hla_rti1516_jlc_ByteWrapper_Class"));
  EXPECT_EQ(count(load, "JNI_CLASS_NEW_GLOBAL_REF "), 107u) << load;
  for (char const* present : {"hla_rti1516_LogicalTime_Class", "hla_rti1516_CouldNotDecode_Class",
                              "com_qor_qorrti1516_jni_DtJniLogicalTime_Class", "java_util_Vector_Class",
                              "com_qor_qorrti1516_time_DtLogicalTimeDoubleFactory_Class",
                              "com_qor_qorrti1516_DtLogicalTimeIntervalFactory_Class"})
    EXPECT_EQ(load.find(std::string(" ") + present + " "), std::string::npos) << present;
  // The members of missing classes are reported, each once, naming their class's slot.
  EXPECT_EQ(count(load, "JNI_METHOD_HLA_EXCEPTION com_qor_qorrti1516_DtFederateAmbassador_"), 56u) << load;
  EXPECT_EQ(count(load, " com_qor_qorrti1516_DtFederateAmbassador_Class in "), 56u) << load;
  EXPECT_NE(load.find("JNI_FIELD_HLA_EXCEPTION com_qor_qorrti1516_jni_DtJniRTIambassador_myNativePtr_Field "
                      "com_qor_qorrti1516_jni_DtJniRTIambassador_Class in "),
            std::string::npos)
      << load;
  EXPECT_EQ(count(load, "JNI_METHOD_HLA_EXCEPTION"), 56u) << load;
  EXPECT_EQ(count(load, "JNI_FIELD_HLA_EXCEPTION"), 1u) << load;
}

// Another library of the process exports the same getter and helper names (libtimeimpl2000_peer, linked ahead
// of the time library in this program, stands for the Java binding). The time library's readers still read its
// own slots.
TEST(JniCache, TheLibraryReadsItsOwnSlotsBesideAnotherCache) {
  ChildResult r = runJavaChild({}, [] {
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
    CHILD_CHECK(factory);
    JavaVM* vm = runningVm();
    CHILD_CHECK(vm != nullptr);
    // Only the time library's cache is loaded; the other stays empty.
    CHILD_CHECK(entry<jint (*)(JavaVM*, void*)>("JNI_OnLoad")(vm, nullptr) == JNI_VERSION_1_2);
    JNIEnv* env = nullptr;
    CHILD_CHECK(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) == JNI_OK);
    auto time = factory->makeLogicalTime();
    jobject answer = jrti_new_timeQueryReturn(env, time.get(), true);
    CHILD_CHECK(answer != nullptr);
    jfieldID timeField = env->GetFieldID(env->GetObjectClass(answer), "time", "Lhla/rti1516/LogicalTime;");
    CHILD_CHECK(env->IsSameObject(env->GetObjectField(answer, timeField),
                                  static_cast<Dt1516jniLogicalTimeImpl&>(*time).javaTimeImpl()));
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

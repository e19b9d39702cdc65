// The steps every native of the 1516-2010 Java binding shares, in a real Java virtual machine: the callback
// model by its exact Java name, the texts of the enumerations, and the Java exceptions of the pattern.

#include <gtest/gtest.h>
#include <jni.h>

#include <new>
#include <string>

#include "1516ejniCommon.h"
#include "javaTimeChild.h"
#include "jniServiceFrame.h"
#include "jniServicePattern.h"

using namespace QorTest;

namespace {

// The toString() text of the pending Java exception, cleared; empty when none is pending.
std::wstring takePending(JNIEnv* env) {
  jthrowable pending = env->ExceptionOccurred();
  if (pending == nullptr) return L"";
  env->ExceptionClear();
  std::wstring text;
  jrtiExceptionTextIfInstance(env, pending, "java/lang/Throwable", text);
  env->DeleteLocalRef(pending);
  return text;
}

}  // namespace

TEST(JniServicePattern, TheCallbackModelIsFoundByItsExactName) {
  ChildResult r = runJavaChild({}, [] {
    JNIEnv* env = jrti_invoke_jvm();
    CHILD_CHECK(env != nullptr);
    struct Case {
      char const* name;  // null: a null Java string
      int value;
      wchar_t const* pending;
    };
    Case const cases[] = {
        {"HLA_EVOKED", 1, L""},
        {"HLA_IMMEDIATE", 0, L""},
        {"hla_evoked", 0, L"java.lang.RuntimeException: Invalid RTI Enumeration:hla_evoked"},
        {"EVOKED", 0, L"java.lang.RuntimeException: Invalid RTI Enumeration:EVOKED"},
        {"HLA_EVOKED ", 0, L"java.lang.RuntimeException: Invalid RTI Enumeration:HLA_EVOKED "},
        {"", 0, L"java.lang.RuntimeException: Invalid RTI Enumeration:"},
        {nullptr, 0, L"java.lang.NullPointerException: String arguments must be non-null"},
    };
    for (Case const& c : cases) {
      jstring name = c.name != nullptr ? env->NewStringUTF(c.name) : nullptr;
      int value = -1;
      {
        jrtiNativeEnum<rti1516e::CallbackModel> model(env, name);
        value = model();
        CHILD_CHECK(model.name() == (*c.pending == L'\0' ? std::string(c.name) : std::string()));
      }
      CHILD_CHECK(value == c.value);
      // One exception at most: a null name raises no second one.
      CHILD_CHECK(takePending(env) == c.pending);
      CHILD_CHECK(!env->ExceptionCheck());
      if (name != nullptr) env->DeleteLocalRef(name);
    }
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(JniServicePattern, EnumerationTextsNameTheValuesOutsideTheType) {
  EXPECT_EQ(jrti_1516eMaxEnum(rti1516e::HLA_IMMEDIATE), 1);
  EXPECT_EQ(jrti_1516eEnumToString(rti1516e::HLA_IMMEDIATE), "HLA_IMMEDIATE");
  EXPECT_EQ(jrti_1516eEnumToString(rti1516e::HLA_EVOKED), "HLA_EVOKED");
  EXPECT_EQ(jrti_1516eEnumToString(static_cast<rti1516e::CallbackModel>(2)), "rti1516e::CallbackModel(2)");
  EXPECT_EQ(jrti_1516eEnumToString(static_cast<rti1516e::CallbackModel>(-1)), "rti1516e::CallbackModel(-1)");
  EXPECT_EQ(jrti_1516eEnumToString(rti1516e::RECEIVE), "RECEIVE");
  EXPECT_EQ(jrti_1516eEnumToString(rti1516e::TIMESTAMP), "TIMESTAMP");
  EXPECT_EQ(jrti_1516eEnumToString(static_cast<rti1516e::OrderType>(0)), "OrderType(0)");
}

TEST(JniServicePattern, ThePatternsOwnExceptionsCarryTheirTexts) {
  ChildResult r = runJavaChild({}, [] {
    JNIEnv* env = jrti_invoke_jvm();
    CHILD_CHECK(env != nullptr);
    jrti_throw_unexpected(env);
    CHILD_CHECK(takePending(env) == L"java.lang.RuntimeException: unexpected exception thrown from C++ RTI");
    jrti_throw_notJoined(env);
    CHILD_CHECK(takePending(env) ==
                L"hla.rti1516e.exceptions.FederateNotExecutionMember: The federate is not a federation execution "
                L"member.");
    // A mapped C++ exception: the Java class of the same name, the text of what() whole.
    jrti_throw_exception(env, rti1516e::SaveInProgress(L"saving \u4e2d"), "SaveInProgress");
    CHILD_CHECK(takePending(env) == L"hla.rti1516e.exceptions.SaveInProgress: SaveInProgress  saving \u4e2d");
    // With a Java exception already pending no step is taken: the pending one stays.
    jrti_throw_notJoined(env);
    jrti_throw_exception(env, rti1516e::SaveInProgress(L"later"), "SaveInProgress");
    CHILD_CHECK(takePending(env) ==
                L"hla.rti1516e.exceptions.FederateNotExecutionMember: The federate is not a federation execution "
                L"member.");
    // Pointers that are no live ambassador or factory raise instead of being followed.
    CHILD_CHECK(jrtiAmbassador(env, 0) == nullptr);
    CHILD_CHECK(takePending(env) ==
                L"hla.rti1516e.exceptions.RTIinternalError: RTIinternalError  the RTI ambassador has been released");
    alignas(16) static char stray[64];
    CHILD_CHECK(jrtiFactory(env, static_cast<jlong>(reinterpret_cast<std::uintptr_t>(stray))) == nullptr);
    CHILD_CHECK(takePending(env).find(L"the RTI ambassador has been released") != std::wstring::npos);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(JniServicePattern, AnExceptionBecomesTheJavaOneOfItsListOrTheUnexpectedOne) {
  ChildResult r = runJavaChild({}, [] {
    JNIEnv* env = jrti_invoke_jvm();
    CHILD_CHECK(env != nullptr);
    using List = jrtiThrows<rti1516e::NameNotFound, jrtiJoined>;
    struct Case {
      void (*raise)();
      wchar_t const* pending;
    };
    Case const cases[] = {
        {[] { throw rti1516e::NameNotFound(L"no such"); },
         L"hla.rti1516e.exceptions.NameNotFound: NameNotFound  no such"},
        // Members of a list inside the list, to its end.
        {[] { throw rti1516e::SaveInProgress(L"s"); }, L"hla.rti1516e.exceptions.SaveInProgress: SaveInProgress  s"},
        {[] { throw rti1516e::RTIinternalError(L"i"); },
         L"hla.rti1516e.exceptions.RTIinternalError: RTIinternalError  i"},
        // Outside the list, or no exception of the API at all.
        {[] { throw rti1516e::InvalidRegion(L"r"); },
         L"java.lang.RuntimeException: unexpected exception thrown from C++ RTI"},
        {[] { throw std::bad_alloc(); }, L"java.lang.RuntimeException: unexpected exception thrown from C++ RTI"},
        {[] { throw 7; }, L"java.lang.RuntimeException: unexpected exception thrown from C++ RTI"},
    };
    for (Case const& c : cases) {
      try {
        c.raise();
      } catch (...) {
        jrtiMapException<List>(env);
      }
      CHILD_CHECK(takePending(env) == c.pending);
    }
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A reader that fails as one does when memory is exhausted.
struct Unreadable {};
template <>
Unreadable jrtiRead<Unreadable>(JniMessageFactory&) {
  throw std::bad_alloc();
}

extern "C" JNIEXPORT jlong JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_getNativePtr(JNIEnv*, jobject);
extern "C" JNIEXPORT jlong JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_getMessageBufNativePtr(JNIEnv*,
                                                                                                          jobject,
                                                                                                          jobject,
                                                                                                          jlong);
extern "C" JNIEXPORT void JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_finalize(JNIEnv*, jobject, jlong);

TEST(JniServicePattern, AReadThatFailsIsTheUnexpectedExceptionAndNoneLeavesTheNative) {
  ChildResult r = runJavaChild({}, [] {
    JNIEnv* env = jrti_invoke_jvm();
    CHILD_CHECK(env != nullptr);
    jlong const ambassador = Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_getNativePtr(env, nullptr);
    static char bytes[64];
    jobject direct = env->NewDirectByteBuffer(bytes, sizeof bytes);
    jlong const factory =
        Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_getMessageBufNativePtr(env, nullptr, direct, ambassador);
    CHILD_CHECK(factory != 0 && !env->ExceptionCheck());
    // The rows of the frame without and with the service's name; the failing read comes after a good one.
    for (wchar_t const* service : {static_cast<wchar_t const*>(nullptr), L"getObjectClassHandle"}) {
      bool called = false;
      bool escaped = false;
      try {
        jrtiFactoryService<jrtiThrows<rti1516e::NameNotFound, jrtiConnected>>(
            env, factory,
            [&called](rti1516e::RTIambassador&, std::wstring const&, Unreadable const&) { called = true; }, service);
      } catch (...) {
        escaped = true;
      }
      CHILD_CHECK(!escaped);
      CHILD_CHECK(!called);
      CHILD_CHECK(takePending(env) == L"java.lang.RuntimeException: unexpected exception thrown from C++ RTI");
    }
    env->DeleteLocalRef(direct);
    Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_finalize(env, nullptr, ambassador);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

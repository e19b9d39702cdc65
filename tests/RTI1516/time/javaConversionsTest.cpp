// Exceptions crossing between Java and the RTI, through the time library's own entry points (the program also
// carries a second library with the same names, so each entry is taken from the time library by name).

#include <RTI/Exception.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include "javaTimeChild.h"

using namespace QorTest;

namespace {

template <class T>
T entry(char const* name) {
  void* handle = ::dlopen(QOR_LIB_DIR "/libtimeimpl2000.so", RTLD_NOW | RTLD_NOLOAD);
  return handle != nullptr ? reinterpret_cast<T>(::dlsym(handle, name)) : nullptr;
}

using ThrowException = void (*)(JNIEnv*, rti1516::Exception const&, char const*);
using FindMethod = jmethodID (*)(JNIEnv*, jobject, char const*, char const*);
using TextIfInstance = bool (*)(JNIEnv*, jthrowable, char const*, std::wstring&);
using Wrapper = jobject (*)(JNIEnv*, rti1516::LogicalTime const*, unsigned char, bool);

ThrowException const throwException =
    entry<ThrowException>("_Z20jrti_throw_exceptionP7JNIEnv_RKN7rti15169ExceptionEPKc");
FindMethod const findMethod = entry<FindMethod>("_Z16jrti_find_methodP7JNIEnv_P8_jobjectPKcS4_");
TextIfInstance const textIfInstance = entry<TextIfInstance>(
    "_Z27jrtiExceptionTextIfInstanceP7JNIEnv_P11_jthrowablePKcRNSt7__cxx1112basic_stringIwSt11char_traitsIwESaIwEEE");
Wrapper const wrapTime =
    entry<Wrapper>("_Z55jrti_new_object_com_qor_qorrti1516_jni_DtJniLogicalTimeP7JNIEnv_PKN7rti151611LogicalTimeEhb");

// Starts the machine through a factory and answers this thread's environment.
JNIEnv* startedEnv(std::unique_ptr<rti1516::LogicalTimeFactory>& factory) {
  factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
  using Fn = jint (*)(JavaVM**, jsize, jsize*);
  auto getVms = reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  JavaVM* vm = nullptr;
  jsize n = 0;
  JNIEnv* env = nullptr;
  if (!factory || getVms == nullptr || getVms(&vm, 1, &n) != JNI_OK || n != 1) return nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) != JNI_OK) return nullptr;
  return env;
}

std::string javaText(JNIEnv* env, jobject object) {
  jclass cls = env->GetObjectClass(object);
  jstring text =
      static_cast<jstring>(env->CallObjectMethod(object, env->GetMethodID(cls, "toString", "()Ljava/lang/String;")));
  if (env->ExceptionCheck() || text == nullptr) return "";
  char const* chars = env->GetStringUTFChars(text, nullptr);
  std::string result(chars);
  env->ReleaseStringUTFChars(text, chars);
  return result;
}

}  // namespace

TEST(JavaConversions, RtiExceptionsBecomeJavaExceptions) {
  ChildResult r = runJavaChild({}, [] {
    CHILD_CHECK(throwException && findMethod && textIfInstance && wrapTime);
    std::unique_ptr<rti1516::LogicalTimeFactory> factory;
    JNIEnv* env = startedEnv(factory);
    CHILD_CHECK(env != nullptr);
    throwException(env, rti1516::InvalidLogicalTime(L"time 3 is gone"), "InvalidLogicalTime");
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    CHILD_CHECK(thrown != nullptr && env->IsInstanceOf(thrown, env->FindClass("hla/rti1516/InvalidLogicalTime")));
    std::cout << "java " << javaText(env, thrown) << std::endl;
    // Its text maps back as it came.
    std::wstring text;
    CHILD_CHECK(textIfInstance(env, thrown, "hla/rti1516/RTIexception", text));
    CHILD_CHECK(!textIfInstance(env, thrown, "hla/rti1516/CouldNotDecode", text));
    // A name without a Java class leaves the class lookup's own error for the Java caller.
    throwException(env, rti1516::InvalidLogicalTime(L"x"), "NoSuchException");
    thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    CHILD_CHECK(thrown != nullptr && env->IsInstanceOf(thrown, env->FindClass("java/lang/NoClassDefFoundError")));
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("java hla.rti1516.InvalidLogicalTime: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("time 3 is gone"), std::string::npos) << r.output;
}

// Texts cross whole, whatever their characters: Latin-1 beyond ASCII, beyond 8 bits, beyond 16 bits (a pair in
// Java), and a NUL inside.
TEST(JavaConversions, TextsCrossWholeInBothDirections) {
  ChildResult r = runJavaChild({}, [] {
    CHILD_CHECK(throwException && textIfInstance);
    std::unique_ptr<rti1516::LogicalTimeFactory> factory;
    JNIEnv* env = startedEnv(factory);
    CHILD_CHECK(env != nullptr);
    std::wstring const texts[] = {L"plain", L"caf\u00e9 \u00ff", L"\u0141\u00f3d\u017a \u4e2d\u6587",
                                  L"smile \U0001F600 end", std::wstring(L"nul\0inside", 10)};
    for (std::wstring const& sent : texts) {
      throwException(env, rti1516::InvalidLogicalTime(sent), "InvalidLogicalTime");
      jthrowable thrown = env->ExceptionOccurred();
      env->ExceptionClear();
      CHILD_CHECK(thrown != nullptr);
      // Java holds the characters themselves: its message, in UTF-16 units, is the text.
      jclass cls = env->GetObjectClass(thrown);
      auto message = static_cast<jstring>(
          env->CallObjectMethod(thrown, env->GetMethodID(cls, "getMessage", "()Ljava/lang/String;")));
      CHILD_CHECK(!env->ExceptionCheck() && message != nullptr);
      std::u16string units(static_cast<std::size_t>(env->GetStringLength(message)), u'\0');
      env->GetStringRegion(message, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(&units[0]));
      std::u16string expected;
      for (wchar_t c : rti1516::InvalidLogicalTime(sent).what()) {
        auto code = static_cast<char32_t>(c);
        if (code > 0xFFFF) {
          expected += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
          expected += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
          expected += static_cast<char16_t>(code);
        }
      }
      CHILD_CHECK(units == expected);
      // And back: the exception's text as Java gives it ends in the text as it was sent.
      std::wstring back;
      CHILD_CHECK(textIfInstance(env, thrown, "hla/rti1516/RTIexception", back));
      CHILD_CHECK(back.size() >= sent.size() && back.compare(back.size() - sent.size(), sent.size(), sent) == 0);
    }
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Failures of the conversions themselves: a misspelt method is reported through the exception level, a class
// that cannot be found while decoding throws whatever the level, and the time wrapper reports only when asked.
TEST(JavaConversions, FailuresOfTheConversions) {
  for (char const* level : {"1", "3"}) {
    ChildResult r = runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", level}}, [] {
      std::unique_ptr<rti1516::LogicalTimeFactory> factory;
      JNIEnv* env = startedEnv(factory);
      CHILD_CHECK(env != nullptr);
      jstring some = env->NewStringUTF("some object");
      CHILD_CHECK(findMethod(env, some, "noSuchMethod", "()V") == nullptr);
      CHILD_CHECK(findMethod(env, some, "length", "()I") != nullptr);
      CHILD_CHECK(!env->ExceptionCheck());
      // The machine of a C++ federate has not loaded the library, so the wrapper's class is not bound.
      auto time = factory->makeLogicalTime();
      CHILD_CHECK(wrapTime(env, time.get(), 0, false) == nullptr);
      CHILD_CHECK(wrapTime(env, time.get(), 0, true) == nullptr);
      std::wstring text;
      env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "odd");
      jthrowable pending = env->ExceptionOccurred();
      env->ExceptionClear();
      CHILD_CHECK_THROWS(textIfInstance(env, pending, "hla/rti1516/NoSuchClass", text), rti1516::FederateInternalError);
      CHILD_CHECK(!env->ExceptionCheck());
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << level << "\n" << r.output;
    bool const prints = std::string(level) == "3";
    EXPECT_EQ(r.output.find("Discarding exception FederateInternalError") != std::string::npos, prints) << r.output;
    EXPECT_EQ(r.output.find("failed to obtain Java method: noSuchMethod( ()V )") != std::string::npos, prints)
        << r.output;
    EXPECT_EQ(r.output.find("Failed to create com_qor_qorrti1516_jni_DtJniLogicalTime") != std::string::npos, prints)
        << r.output;
    EXPECT_NE(r.output.find("1)error while decoding exception\n\tException Description Preceding : \n"
                            "hla/rti1516/NoSuchClass"),
              std::string::npos)
        << r.output;
  }
}

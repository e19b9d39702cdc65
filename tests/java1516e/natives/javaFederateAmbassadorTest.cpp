// The native federate ambassador of the Java binding over a real Java federate ambassador object, in a real
// Java virtual machine: each callback's arguments reach the federate's Java method whole, times cross in the
// form of the joined federation's time, Java exceptions come back under RTI_JAVA_FEDAMB_EXCEPTION_LEVEL,
// a loop of callbacks on a thread of the RTI leaks no local reference, and an ambassador released while a
// callback runs is freed only when that callback returns.

#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Time.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "1516ejniCommon.h"
#include "JavaFederateAmbassador.h"
#include "handleHelper.h"
#include "javaTimeChild.h"

using namespace QorTest;

namespace {

std::string const theClassPath = std::string(QOR_JAVA1516_CLASSPATH) + ":" + QOR_BINDING_TEST_JAR;

jclass recorder(JNIEnv* env) { return env->FindClass("com/qor/qorrti1516e/jni/RecordingFederate"); }

// The Java DtFederateAmbassador over a new RecordingFederate, as a global reference.
jobject makeJavaAmbassador(JNIEnv* env) {
  jclass cls = recorder(env);
  if (cls == nullptr) return nullptr;
  jmethodID make = env->GetStaticMethodID(cls, "make", "()Lcom/qor/qorrti1516e/DtFederateAmbassador;");
  jobject local = make != nullptr ? env->CallStaticObjectMethod(cls, make) : nullptr;
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    return nullptr;
  }
  jobject global = local != nullptr ? env->NewGlobalRef(local) : nullptr;
  env->DeleteLocalRef(local);
  return global;
}

std::wstring staticString(JNIEnv* env, char const* name) {
  jclass cls = recorder(env);
  jfieldID field = env->GetStaticFieldID(cls, name, "Ljava/lang/String;");
  auto value = static_cast<jstring>(env->GetStaticObjectField(cls, field));
  std::wstring text = jrtiWideText(env, value);
  env->DeleteLocalRef(value);
  env->DeleteLocalRef(cls);
  return text;
}

void setStaticString(JNIEnv* env, char const* name, char const* value) {
  jclass cls = recorder(env);
  jstring text = env->NewStringUTF(value);
  env->SetStaticObjectField(cls, env->GetStaticFieldID(cls, name, "Ljava/lang/String;"), text);
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(cls);
}

int staticInt(JNIEnv* env, char const* name) {
  jclass cls = recorder(env);
  int value = env->GetStaticIntField(cls, env->GetStaticFieldID(cls, name, "I"));
  env->DeleteLocalRef(cls);
  return value;
}

void setStaticBool(JNIEnv* env, char const* name, bool value) {
  jclass cls = recorder(env);
  env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, name, "Z"), value);
  env->DeleteLocalRef(cls);
}

bool staticBool(JNIEnv* env, char const* name) {
  jclass cls = recorder(env);
  bool value = env->GetStaticBooleanField(cls, env->GetStaticFieldID(cls, name, "Z"));
  env->DeleteLocalRef(cls);
  return value;
}

// A machine with the binding's cache bound, as a Java federate's has it.
JNIEnv* boundMachine() {
  JNIEnv* env = jrti_invoke_jvm();
  if (env == nullptr) return nullptr;
  JavaVM* vm = nullptr;
  env->GetJavaVM(&vm);
  if (JNI_OnLoad(vm, nullptr) != JNI_VERSION_1_6) return nullptr;
  return jrti_get_environment(true);
}

rti1516e::VariableLengthData bytes(std::string const& text) { return rti1516e::VariableLengthData(text.data(), text.size()); }

}  // namespace

TEST(JavaFederateAmbassador, CallbackArgumentsAndTimesReachTheJavaFederateWhole) {
  ChildResult r = runJavaChild({{"JAVA_BINDING_HOME", theClassPath}}, [] {
    JNIEnv* env = boundMachine();
    CHILD_CHECK(env != nullptr);
    jobject java = makeJavaAmbassador(env);
    CHILD_CHECK(java != nullptr);
    auto* federate = new JavaFederateAmbassador(env, java);
    CHILD_CHECK(federate->usable() && !env->ExceptionCheck());

    // Text beyond one byte per character and beyond the 16-bit range; a tag with every byte value kept.
    federate->announceSynchronizationPoint(L"p\u00e9\u20ac\U0001D11E", bytes(std::string("a\0\xff", 3)));
    CHILD_CHECK(staticString(env, "last") == std::wstring(L"announce p\u00e9\u20ac\U0001D11E a") + L'\0' + L"\u00ff");

    federate->discoverObjectInstance(rti1516e::makeObjectInstanceHandle(5), rti1516e::makeObjectClassHandle(7),
                                     L"obj", rti1516e::makeFederateHandle(0x00010002));
    CHILD_CHECK(staticString(env, "last") ==
                L"discover ObjectInstanceHandle(5) ObjectClassHandle(7) obj FederateHandle(65538)");

    // The time form follows the name of the joined federation's time, exactly.
    rti1516e::AttributeHandleValueMap values;
    values[rti1516e::makeAttributeHandle(3)] = bytes("fast");
    rti1516e::SupplementalReflectInfo info(rti1516e::makeFederateHandle(9));
    federate->setTimeFields("HLAinteger64Time");
    CHILD_CHECK(federate->hasIntegerTime() && !federate->hasFloatTime());
    federate->reflectAttributeValues(rti1516e::makeObjectInstanceHandle(5), values, bytes("tag"), rti1516e::TIMESTAMP,
                                     rti1516e::BEST_EFFORT, rti1516e::HLAinteger64Time(42), rti1516e::RECEIVE, info);
    CHILD_CHECK(staticString(env, "last") ==
                L"reflect ObjectInstanceHandle(5) AttributeHandle(3)=fast TIMESTAMP TransportationTypeHandle(2) "
                L"RECEIVE true FederateHandle(9) false long 42");
    federate->setTimeFields("HLAfloat64Time");
    CHILD_CHECK(federate->hasFloatTime() && !federate->hasIntegerTime());
    federate->timeAdvanceGrant(rti1516e::HLAfloat64Time(2.5));
    CHILD_CHECK(staticString(env, "last") == L"grant double 2.5");
    for (char const* other : {"hlafloat64time", "", "com.example.Time"}) {
      federate->setTimeFields(other);
      CHILD_CHECK(!federate->hasFloatTime() && !federate->hasIntegerTime());
    }
    // A time that is not Java-backed while neither flag is set reaches no Java method.
    int const before = staticInt(env, "count");
    federate->timeAdvanceGrant(rti1516e::HLAfloat64Time(3.0));
    CHILD_CHECK(staticInt(env, "count") == before);
    // Without arguments nothing is written.
    federate->federationSaved();
    CHILD_CHECK(staticString(env, "last") == L"saved");
    CHILD_CHECK(!env->ExceptionCheck());
    JavaFederateAmbassador::release(federate);
    env->DeleteGlobalRef(java);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(JavaFederateAmbassador, JavaExceptionsComeBackUnderTheLevel) {
  struct Case {
    char const* level;  // null: unset
    char const* throwing;
    bool throws;
    int discarded;
  };
  for (Case const c : {Case{"2", "internal", true, 0}, Case{"2", "runtime", true, 0}, Case{nullptr, "internal", false, 0},
                       Case{"1", "runtime", false, 0}, Case{"0", "internal", false, 2}, Case{"0", "runtime", false, 1}}) {
    std::map<std::string, std::string> env{{"JAVA_BINDING_HOME", theClassPath}};
    if (c.level != nullptr) env["RTI_JAVA_FEDAMB_EXCEPTION_LEVEL"] = c.level;
    ChildResult r = runJavaChild(env, [c] {
      JNIEnv* env = boundMachine();
      CHILD_CHECK(env != nullptr);
      jobject java = makeJavaAmbassador(env);
      auto* federate = new JavaFederateAmbassador(env, java);
      setStaticString(env, "throwing", c.throwing);
      bool thrown = false;
      std::wstring text;
      try {
        federate->announceSynchronizationPoint(L"x", bytes("t"));
      } catch (rti1516e::FederateInternalError const& error) {
        thrown = true;
        text = error.what();
      }
      CHILD_CHECK(thrown == c.throws);
      if (c.throws)
        CHILD_CHECK(text.find(std::string(c.throwing) == "internal"
                                  ? L"hla.rti1516e.exceptions.FederateInternalError: refused announce x t"
                                  : L"java.lang.IllegalStateException: boom announce x t") != std::wstring::npos);
      // The Java exception is cleared: the machine goes on.
      CHILD_CHECK(!env->ExceptionCheck());
      setStaticString(env, "throwing", "");
      federate->federationSaved();
      CHILD_CHECK(staticString(env, "last") == L"saved");
      JavaFederateAmbassador::release(federate);
      env->DeleteGlobalRef(java);
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << (c.level ? c.level : "unset") << " " << c.throwing << "\n" << r.output;
    std::size_t discarded = 0;
    for (std::size_t at = r.output.find("Discarding exception "); at != std::string::npos;
         at = r.output.find("Discarding exception ", at + 1))
      ++discarded;
    EXPECT_EQ(discarded, static_cast<std::size_t>(c.discarded)) << r.output;
  }
}

TEST(JavaFederateAmbassador, ALoopOfCallbacksOnAThreadOfTheRtiKeepsNoLocalReference) {
  ChildResult r = runJavaChild({{"JAVA_BINDING_HOME", theClassPath}}, [] {
    JNIEnv* env = boundMachine();
    CHILD_CHECK(env != nullptr);
    jobject java = makeJavaAmbassador(env);
    auto* federate = new JavaFederateAmbassador(env, java);
    federate->setTimeFields("HLAinteger64Time");
    rti1516e::AttributeHandleValueMap values;
    for (unsigned i = 1; i <= 8; ++i) values[rti1516e::makeAttributeHandle(i)] = bytes("value");
    // The thread attaches on its first callback and leaves the machine when it ends; the checked machine
    // reports a frame that outgrows its capacity. The Java federate throws, unreported at the default level,
    // so that every callback also takes the path that decodes its exception.
    setStaticString(env, "throwing", "runtime");
    std::thread rti([&] {
      for (int i = 0; i < 20000; ++i)
        federate->reflectAttributeValues(rti1516e::makeObjectInstanceHandle(5), values, bytes("t"),
                                         rti1516e::TIMESTAMP, rti1516e::RELIABLE, rti1516e::HLAinteger64Time(i),
                                         rti1516e::TIMESTAMP, rti1516e::SupplementalReflectInfo());
    });
    rti.join();
    setStaticString(env, "throwing", "");
    CHILD_CHECK(staticInt(env, "count") == 20000);
    CHILD_CHECK(staticString(env, "last").find(L" long 19999") != std::wstring::npos);
    JavaFederateAmbassador::release(federate);
    env->DeleteGlobalRef(java);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(JavaFederateAmbassador, AReleaseDuringACallbackFreesTheAmbassadorWhenTheCallbackReturns) {
  ChildResult r = runJavaChild({{"JAVA_BINDING_HOME", theClassPath}}, [] {
    JNIEnv* env = boundMachine();
    CHILD_CHECK(env != nullptr);
    jobject java = makeJavaAmbassador(env);
    auto* federate = new JavaFederateAmbassador(env, java);
    setStaticBool(env, "gateOpen", false);
    std::thread rti([federate] { federate->connectionLost(L"gone"); });
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!staticBool(env, "inside") && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    CHILD_CHECK(staticBool(env, "inside"));
    // Freed later: the callback still runs on it (a use after free would stop the sanitized child).
    JavaFederateAmbassador::release(federate);
    setStaticBool(env, "gateOpen", true);
    rti.join();
    CHILD_CHECK(staticString(env, "last") == L"lost gone");
    env->DeleteGlobalRef(java);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// At level 2 the report of a callback whose arguments do not fit the buffer throws: the buffer is rewound all
// the same, so that the next callback, one without arguments, still reaches Java.
TEST(JavaFederateAmbassador, ACallbackTooLargeForTheBufferLeavesTheNextOneWhole) {
  ChildResult r = runJavaChild({{"JAVA_BINDING_HOME", theClassPath}, {"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2"}}, [] {
    JNIEnv* env = boundMachine();
    CHILD_CHECK(env != nullptr);
    jobject java = makeJavaAmbassador(env);
    auto* federate = new JavaFederateAmbassador(env, java);
    bool thrown = false;
    try {
      federate->announceSynchronizationPoint(std::wstring(600000, L'x'), bytes("t"));
    } catch (rti1516e::FederateInternalError const& error) {
      thrown = narrow(error.what()).find("do not fit in the message buffer") != std::string::npos;
    }
    CHILD_CHECK(thrown);
    federate->federationSaved();
    CHILD_CHECK(staticString(env, "last") == L"saved");
    federate->federationRestoreBegun();
    CHILD_CHECK(staticString(env, "last") == L"restoreBegun");
    federate->federationRestored();
    CHILD_CHECK(staticString(env, "last") == L"restored");
    JavaFederateAmbassador::release(federate);
    env->DeleteGlobalRef(java);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// An ambassador freed once its machine is gone: at level 2 the environment it asks for is refused by a throw,
// which its destructor keeps in. The machine's environment is forgotten with the machine.
TEST(JavaFederateAmbassador, AnAmbassadorFreedAfterItsMachineEndsLetsNothingOut) {
  ChildResult r = runJavaChild({{"JAVA_BINDING_HOME", theClassPath}, {"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2"}}, [] {
    JNIEnv* env = boundMachine();
    CHILD_CHECK(env != nullptr);
    jobject java = makeJavaAmbassador(env);
    auto* federate = new JavaFederateAmbassador(env, java);
    jrti_destroy_jvm();
    JavaFederateAmbassador::release(federate);
    std::cout << "released" << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("released\n"), std::string::npos) << r.output;
}

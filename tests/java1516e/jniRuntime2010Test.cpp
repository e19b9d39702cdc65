// The JNI runtime layer and class cache of the 1516-2010 time library in a real Java virtual machine: one
// machine per process, started once however many threads ask at the same time; threads join it on first use
// and leave it when their factory goes; the cache bound at load, with a line for every class it misses.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <pthread.h>

#include <atomic>
#include <iostream>
#include <limits>
#include <thread>
#include <vector>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "Dt1516ejniLogicalTimeImpl.h"
#include "javaTime2010.h"
#include "javaTimeChild.h"
#include "jniLookupFailures.h"

using namespace QorTest;

namespace {

JavaVM* theRunningVm() {
  using Fn = jint (*)(JavaVM**, jsize, jsize*);
  auto getVms = reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  JavaVM* vm = nullptr;
  jsize n = 0;
  if (getVms == nullptr || getVms(&vm, 1, &n) != JNI_OK || n != 1) return nullptr;
  return vm;
}

// Whether the calling thread is attached to the machine.
bool attached(JavaVM* vm) {
  JNIEnv* env = nullptr;
  return vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
}

// Counts its own destruction, for the registry that owns factories.
struct CountedFactory : rti1516e::LogicalTimeFactory {
  static std::atomic<int> destroyed;
  ~CountedFactory() override { ++destroyed; }
  std::unique_ptr<rti1516e::LogicalTime> makeInitial() override { return nullptr; }
  std::unique_ptr<rti1516e::LogicalTime> makeFinal() override { return nullptr; }
  std::unique_ptr<rti1516e::LogicalTimeInterval> makeZero() override { return nullptr; }
  std::unique_ptr<rti1516e::LogicalTimeInterval> makeEpsilon() override { return nullptr; }
  std::unique_ptr<rti1516e::LogicalTime> decodeLogicalTime(rti1516e::VariableLengthData const&) override {
    return nullptr;
  }
  std::unique_ptr<rti1516e::LogicalTime> decodeLogicalTime(void*, size_t) override { return nullptr; }
  std::unique_ptr<rti1516e::LogicalTimeInterval> decodeLogicalTimeInterval(
      rti1516e::VariableLengthData const&) override {
    return nullptr;
  }
  std::unique_ptr<rti1516e::LogicalTimeInterval> decodeLogicalTimeInterval(void*, size_t) override { return nullptr; }
  std::wstring getName() const override { return L"counted"; }
};
std::atomic<int> CountedFactory::destroyed{0};

}  // namespace

TEST(JniRuntime2010, ThreadsAskingAtOnceShareOneMachineStartedOnce) {
  ChildResult r = runJavaChild({}, [] {
    constexpr int theThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<int> worked{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < theThreads; ++i) {
      threads.emplace_back([&, i] {
        ++ready;
        for (int spin = 0; spin < 1000000 && ready.load() < theThreads; ++spin) std::this_thread::yield();
        auto factory = make2010(L"java float");
        if (factory == nullptr) return;
        auto time = timeFrom(*factory, doubleBytes2010(i));
        *time += *intervalFrom(*factory, doubleBytes2010(0.5));
        if (bytesOf2010(time->encode()) == doubleBytes2010(i + 0.5)) ++worked;
      });
    }
    for (std::thread& t : threads) t.join();
    CHILD_CHECK(worked.load() == theThreads);
    CHILD_CHECK(theRunningVm() != nullptr);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ERROR"), std::string::npos) << r.output;
}

TEST(JniRuntime2010, AThreadLeavesTheMachineWithItsFactoryAndJoinsAgainOnItsNextCall) {
  ChildResult r = runJavaChild({}, [] {
    // The machine starts on this thread, which stays in it.
    auto keeper = make2010(L"java float");
    JavaVM* vm = theRunningVm();
    CHILD_CHECK(keeper != nullptr && vm != nullptr);
    bool ok = false;
    std::thread worker([&] {
      auto factory = make2010(L"java float");
      bool const joined = factory != nullptr && attached(vm);
      factory.reset();
      bool const left = !attached(vm);
      // The next Java call attaches the thread afresh.
      JNIEnv* env = jrti_get_environment(true);
      bool const again = env != nullptr && attached(vm);
      auto time = keeper->makeInitial();
      ok = joined && left && again && time->isInitial();
      time.reset();
      jrti_detach_thread();
    });
    worker.join();
    CHILD_CHECK(ok);
    CHILD_CHECK(attached(vm));
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The detach is the machine's for whatever thread asks, also one the layer never attached or stored an
// environment for.
TEST(JniRuntime2010, DetachingLeavesTheMachineAlsoForAThreadAttachedElsewhere) {
  ChildResult r = runJavaChild({}, [] {
    auto keeper = make2010(L"java float");
    JavaVM* vm = theRunningVm();
    CHILD_CHECK(keeper != nullptr && vm != nullptr);
    bool ok = false;
    std::thread worker([&] {
      JNIEnv* own = nullptr;
      bool const joined = vm->AttachCurrentThread(reinterpret_cast<void**>(&own), nullptr) == JNI_OK && attached(vm);
      jrti_detach_thread();
      bool const left = !attached(vm);
      if (!left) vm->DetachCurrentThread();
      ok = joined && left;
    });
    worker.join();
    CHILD_CHECK(ok);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(JniRuntime2010, WithoutAMachineTheEnvironmentFailsUnderTheExceptionLevel) {
  struct Case {
    char const* level;
    bool thrown;
    int discarded;
  };
  for (Case const c :
       {Case{nullptr, false, 0}, Case{"1", false, 0}, Case{"0", false, 1}, Case{"", false, 1}, Case{"2", true, 0}}) {
    SCOPED_TRACE(c.level != nullptr ? c.level : "unset");
    std::map<std::string, std::string> env{
        {"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", c.level != nullptr ? c.level : theUnset}};
    ChildResult r = runJavaChild(env, [c] {
      bool thrown = false;
      try {
        CHILD_CHECK(jrti_get_environment(true) == nullptr);
      } catch (rti1516e::FederateInternalError const& e) {
        thrown = narrow(e.what()).find("failed to obtain list of Java VMs") != std::string::npos;
      }
      CHILD_CHECK(thrown == c.thrown);
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(occurrences(r.output, "Discarding exception FederateInternalError  failed to obtain list of Java VMs\n"),
              c.discarded)
        << r.output;
    EXPECT_EQ(occurrences(r.output, "ERROR: failed to obtain Java environment\n"), c.thrown ? 0 : 1) << r.output;
  }
}

// A machine that the layer starts in a C++ federate compiles as it likes and traces no native method it binds
// (issue 71: interpreted, every Java time would run slowly; traced, standard error would be flooded).
TEST(JniRuntime2010, TheMachineTheLayerStartsIsNotInterpretedAndTracesNoNatives) {
  ChildResult r = runJavaChild({}, [] {
    auto factory = make2010(L"java float");
    CHILD_CHECK(factory != nullptr);
    JNIEnv* env = jrti_get_environment(true);
    CHILD_CHECK(env != nullptr);
    jclass system = env->FindClass("java/lang/System");
    jmethodID property = env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    auto info = static_cast<jstring>(env->CallStaticObjectMethod(system, property, env->NewStringUTF("java.vm.info")));
    CHILD_CHECK(info != nullptr && !env->ExceptionCheck());
    jrtiStringCharacters const text(env, info);
    std::cout << "vm.info: " << text() << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("vm.info: "), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("vm.info: interpreted mode"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[jni,resolve]"), std::string::npos) << r.output;
}

// Each library carrying the layer makes its thread-specific key while it loads. A process whose keys are all
// taken gets the line for the key, and then a line for each environment the library cannot store (it never
// writes under a key it did not make).
TEST(JniRuntime2010, ALibraryLoadedWithoutAFreeKeySaysSoAndStoresNoEnvironment) {
  ChildResult r = runInChild(
      [] {
        pthread_key_t key;
        int taken = 0;
        while (taken < 4096 && ::pthread_key_create(&key, nullptr) == 0) ++taken;
        CHILD_CHECK(taken < 4096);
        std::cout << "keys taken" << std::endl;
        void* library = ::dlopen(QOR_JAVA_LIBRARY_DIR "/libjbind2010.so", RTLD_NOW | RTLD_LOCAL);
        CHILD_CHECK(library != nullptr);
        using SetFn = void (*)(JNIEnv*);
        // The library's own jrti_set_environment(JNIEnv*).
        auto set = reinterpret_cast<SetFn>(::dlsym(library, "_Z20jrti_set_environmentP7JNIEnv_"));
        CHILD_CHECK(set != nullptr);
        std::cout << "storing" << std::endl;
        set(reinterpret_cast<JNIEnv*>(&key));
        set(nullptr);
        return 0;
      },
      60);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("keys taken\nERROR: failed to initialize thread-specific storage\n"), std::string::npos)
      << r.output;
  EXPECT_EQ(occurrences(r.output, "ERROR: failed to initialize thread-specific storage\n"), 1) << r.output;
  EXPECT_NE(r.output.find("storing\nERROR: failed to set Java environment\nERROR: failed to set Java environment\n"),
            std::string::npos)
      << r.output;
}

// A machine this library started and then destroyed is forgotten with the thread's environment in it: no later
// call reaches into it, and no second machine can be made in the process. An interval that can no longer ask
// Java for its distance gives its own object.
TEST(JniRuntime2010, ADestroyedMachineAndItsEnvironmentAreForgotten) {
  ChildResult r = runJavaChild({}, [] {
    auto factory = make2010(L"java float");
    CHILD_CHECK(factory != nullptr);
    auto a = intervalFrom(*factory, doubleBytes2010(1.0));
    auto b = intervalFrom(*factory, doubleBytes2010(0.5));
    auto* javaA = dynamic_cast<Dt1516ejniLogicalTimeIntervalImpl*>(a.get());
    auto* javaB = dynamic_cast<Dt1516ejniLogicalTimeIntervalImpl*>(b.get());
    CHILD_CHECK(javaA != nullptr && javaB != nullptr);
    jrti_destroy_jvm();
    CHILD_CHECK(theRunningVm() == nullptr);
    CHILD_CHECK(jrti_get_environment(true) == nullptr);
    CHILD_CHECK(jrti_invoke_jvm() == nullptr);
    CHILD_CHECK(javaA->distance(*javaB) == javaA->javaTimeIntervalImpl());
    std::cout << "forgotten" << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("forgotten\n"), std::string::npos) << r.output;
}

TEST(JniRuntime2010, JavaExceptionsMapByClassAndTheirTextCrossWhole) {
  ChildResult r = runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2"}}, [] {
    auto keeper = make2010StartingTheMachine(L"java float");
    JNIEnv* env = jrti_get_environment(true);
    CHILD_CHECK(env != nullptr);
    // A native exception raised in Java under its own name, its text whole (wide characters too).
    jrti_throw_exception(env, rti1516e::CouldNotDecode(L"bad \u00e9\u4e2d bytes"), "CouldNotDecode");
    jthrowable pending = env->ExceptionOccurred();
    env->ExceptionClear();
    CHILD_CHECK(pending != nullptr);
    std::wstring text;
    CHILD_CHECK(!jrtiExceptionTextIfInstance(env, pending, "hla/rti1516e/exceptions/CouldNotEncode", text));
    CHILD_CHECK_THROWS(jrti_decode_exception(env, pending, "hla/rti1516e/exceptions/CouldNotDecode",
                                             static_cast<rti1516e::CouldNotDecode*>(nullptr)),
                       rti1516e::CouldNotDecode);
    CHILD_CHECK(jrtiExceptionTextIfInstance(env, pending, "hla/rti1516e/exceptions/CouldNotDecode", text));
    CHILD_CHECK(text == L"hla.rti1516e.exceptions.CouldNotDecode: CouldNotDecode  bad \u00e9\u4e2d bytes");
    // A class that does not exist is a decoding failure, whatever the level, and leaves nothing pending.
    CHILD_CHECK_THROWS(
        jrti_decode_exception(env, pending, "no/such/Exception", static_cast<rti1516e::CouldNotDecode*>(nullptr)),
        rti1516e::FederateInternalError);
    CHILD_CHECK(!env->ExceptionCheck());
    // A name without a Java class leaves the machine's own failure pending.
    jrti_throw_exception(env, rti1516e::InternalError(L"x"), "NoSuchException");
    jthrowable missing = env->ExceptionOccurred();
    env->ExceptionClear();
    CHILD_CHECK(missing != nullptr && env->IsInstanceOf(missing, env->FindClass("java/lang/NoClassDefFoundError")));
    // A method the class lacks.
    jobject string = env->NewStringUTF("s");
    CHILD_CHECK_THROWS(jrti_find_method(env, string, "add", "(I)V"), rti1516e::FederateInternalError);
    CHILD_CHECK(!env->ExceptionCheck());
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1)error while decoding exception\n\tException Description Preceding : \nno/such/Exception"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("FederateInternalError  failed to obtain Java method: add( (I)V )"), std::string::npos)
      << r.output;
}

TEST(JniRuntime2010, TheCacheIsBoundAtLoadAndNamesEveryClassItMisses) {
  // A class path without the binding's federate ambassador class.
  ChildResult r = runJavaChild({{"JAVA_BINDING_HOME", QOR_JAVA1516E_WITHOUT_FEDAMB}}, [] {
    // Before any load the cache is empty.
    CHILD_CHECK(getjava_lang_NullPointerException() == nullptr);
    CHILD_CHECK(gethla_rti1516e_TimeQueryReturnMethod() == nullptr);
    auto keeper = make2010(L"java float");
    JavaVM* vm = theRunningVm();
    CHILD_CHECK(vm != nullptr);
    // The load a Java federate's machine makes when it loads the library.
    CHILD_CHECK(JNI_OnLoad(vm, nullptr) == JNI_VERSION_1_6);
    JNIEnv* env = jrti_get_environment(true);
    CHILD_CHECK(
        env->IsSameObject(getjava_lang_NullPointerException(), env->FindClass("java/lang/NullPointerException")));
    CHILD_CHECK(env->IsSameObject(gethla_rti1516e_exceptions_FederateInternalError(),
                                  env->FindClass("hla/rti1516e/exceptions/FederateInternalError")));
    CHILD_CHECK(getcom_qor_qorrti1516e_time_DtHLAfloat64TimeFactory() != nullptr);
    CHILD_CHECK(getcom_qor_qorrti1516e_DtFederateAmbassador() == nullptr);
    CHILD_CHECK(getcom_qor_qorrti1516e_DtFederateAmbassador_timeAdvanceGrant1Method() == nullptr);
    CHILD_CHECK(gethla_rti1516e_TimeQueryReturnMethod() != nullptr);

    // Range bounds keep their 64 bits both ways.
    rti1516e::RangeBounds const wide(5, std::numeric_limits<unsigned long>::max());
    jobject bounds = jrti_new_RangeBoundsObject(env, wide);
    CHILD_CHECK(bounds != nullptr);
    jclass boundsClass = env->GetObjectClass(bounds);
    CHILD_CHECK(env->GetLongField(bounds, env->GetFieldID(boundsClass, "upper", "J")) == -1);
    rti1516e::RangeBounds back = jrti_new_CRangeBoundsObject(env, bounds);
    CHILD_CHECK(back.getLowerBound() == 5 && back.getUpperBound() == std::numeric_limits<unsigned long>::max());
    // An object of another class gives the default bounds, a Java failure left pending (never a crash).
    rti1516e::RangeBounds none = jrti_new_CRangeBoundsObject(env, env->NewStringUTF("not bounds"));
    CHILD_CHECK(none.getLowerBound() == 0 && none.getUpperBound() == std::numeric_limits<unsigned long>::max());
    CHILD_CHECK(env->ExceptionCheck());
    env->ExceptionClear();

    // A time query result carries the Java time itself.
    auto time = timeFrom(*keeper, doubleBytes2010(6.5));
    jobject answer = jrti_new_timeQueryReturn(env, time.get(), true);
    CHILD_CHECK(answer != nullptr && !env->ExceptionCheck());

    // The unload releases the registered factories and empties the ambassador registry.
    auto* ambassador = reinterpret_cast<rti1516e::RTIambassador*>(&answer);
    addTimeFactory(ambassador, new CountedFactory);
    auto* replaced = new CountedFactory;
    addTimeFactory(ambassador + 1, replaced);
    addTimeFactory(ambassador + 1, new CountedFactory);
    addFedAmb(ambassador, reinterpret_cast<rti1516e::FederateAmbassador*>(&answer));
    CHILD_CHECK(getFedAmb(ambassador) != nullptr && getFedAmb(ambassador + 2) == nullptr);
    removeTimeFactory(ambassador + 2);
    CHILD_CHECK(CountedFactory::destroyed == 0);
    JNI_OnUnload(vm, nullptr);
    CHILD_CHECK(CountedFactory::destroyed == 2 && getFedAmb(ambassador) == nullptr);
    CHILD_CHECK(getTimeFactory(ambassador) == nullptr);
    delete replaced;
    CHILD_CHECK(getjava_lang_NullPointerException() == nullptr);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The binding's federate ambassador class is not on the class path: its line and one for each callback.
  EXPECT_EQ(occurrences(r.output,
                        "JNI_CLASS_NEW_GLOBAL_REF com_qor_qorrti1516e_DtFederateAmbassador_Class "
                        "\"com/qor/qorrti1516e/DtFederateAmbassador\" in "),
            1)
      << r.output;
  EXPECT_EQ(occurrences(r.output, "JNI_METHOD3_HLA_EXCEPTION com_qor_qorrti1516e_DtFederateAmbassador_"), 37)
      << r.output;
  EXPECT_EQ(occurrences(r.output, "JNI_METHOD_HLA_EXCEPTION com_qor_qorrti1516e_DtFederateAmbassador_"), 43)
      << r.output;
  // Classes that are there get no line.
  EXPECT_EQ(r.output.find("java_lang_NullPointerException_Class"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("hla_rti1516e_exceptions_CouldNotDecode_Class"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("com_qor_qorrti1516e_time_DtHLAinteger64TimeFactory_Class"), std::string::npos) << r.output;
}

TEST(JniRuntime2010, TheJarsFederateAmbassadorBindsWithEveryCallbackMethod) {
  ChildResult r = runJavaChild({{"LD_LIBRARY_PATH", QOR_JAVA_LIBRARY_DIR}}, [] {
    auto keeper = make2010(L"java float");
    JavaVM* vm = theRunningVm();
    CHILD_CHECK(vm != nullptr);
    CHILD_CHECK(JNI_OnLoad(vm, nullptr) == JNI_VERSION_1_6);
    CHILD_CHECK(getcom_qor_qorrti1516e_DtFederateAmbassador() != nullptr);
    CHILD_CHECK(getcom_qor_qorrti1516e_DtFederateAmbassador_connectionLostMethod() != nullptr);
    CHILD_CHECK(getcom_qor_qorrti1516e_DtFederateAmbassador_reflectAttributeValues5Method() != nullptr);
    CHILD_CHECK(getcom_qor_qorrti1516e_DtFederateAmbassador_timeAdvanceGrant1Method() != nullptr);
    CHILD_CHECK(getcom_qor_qorrti1516e_DtFederateAmbassador_requestRetractionMethod() != nullptr);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The jar has every class the cache names: no failure line of any kind.
  for (char const* kind : theLookupFailures) EXPECT_EQ(r.output.find(kind), std::string::npos) << r.output;
}

// The factory maker: one Java-backed factory for every name, the Java classes chosen once per process, and no
// factory when none can work.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <typeinfo>

#include "javaTimeChild.h"
#include "javaTimeValues.h"

using namespace QorTest;

namespace {

std::unique_ptr<rti1516::LogicalTimeFactory> make(std::wstring const& name) {
  return rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(name);
}

}  // namespace

TEST(JavaTimeFactoryMaker, FloatNameAndEmptyNameGiveTheSameWorkingFactory) {
  ChildResult r = runJavaChild({}, [] {
    auto named = make(L"HLAfloat64Time");
    auto unnamed = make(L"");
    CHILD_CHECK(named && unnamed);
    CHILD_CHECK(typeid(*named) == typeid(*unnamed));
    auto a = named->makeLogicalTime();
    auto b = unnamed->makeLogicalTime();
    CHILD_CHECK(a->isInitial() && b->isInitial() && !a->isFinal());
    CHILD_CHECK(named->makeLogicalTimeInterval()->isZero());
    CHILD_CHECK(a->implementationName().empty() && named->makeLogicalTimeInterval()->implementationName().empty());
    // Bytes of one factory's time decode in the other's.
    auto x = timeOf(*named, 42.25);
    auto y = unnamed->makeLogicalTime();
    y->decode(x->encode());
    CHILD_CHECK(*x == *y);
    CHILD_CHECK(bytesOf(y->encode()) == doubleBytes(42.25));
    std::cout << "time " << narrow(x->toString()) << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("time 42.25"), std::string::npos) << r.output;
  // The machine runs quiet: no JNI tracing on the federate's output.
  EXPECT_EQ(r.output.find("jni,resolve"), std::string::npos) << r.output;
}

TEST(JavaTimeFactoryMaker, NoVirtualMachineGivesTheErrorLineAndNoFactory) {
  ChildResult r = runJavaChild({{"JAVA_TOOL_OPTIONS", "-XX:+QorNoSuchOption"}}, [] {
    CHILD_CHECK(!make(L"HLAfloat64Time"));
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("RTI 1516 JAVA BINDINGS ERROR: Failed to invoke the Java virtual machine.\n"),
            std::string::npos)
      << r.output;
}

// The class variables: both set choose those classes, one alone counts as neither, and the choice is made once.
TEST(JavaTimeFactoryMaker, TimeClassVariables) {
  struct Case {
    char const* name;
    std::map<std::string, std::string> env;
    char const* expectedText;  // toString of a time of value 3
  };
  Case const cases[] = {
      {"neither", {}, "3.0"},
      {"only the time class", {{"RTI_JAVA_TIME_CLASS", "com/qor/test1516/FaultyTimeFactory"}}, "3.0"},
      {"only the interval class", {{"RTI_JAVA_TIME_INTERVAL_CLASS", "com/qor/test1516/FaultyIntervalFactory"}}, "3.0"},
      {"both",
       {{"RTI_JAVA_TIME_CLASS", "com/qor/test1516/FaultyTimeFactory"},
        {"RTI_JAVA_TIME_INTERVAL_CLASS", "com/qor/test1516/FaultyIntervalFactory"}},
       "FaultyTime<3.0>"},
  };
  for (Case const& c : cases) {
    ChildResult r = runJavaChild(c.env, [] {
      auto factory = make(L"");
      CHILD_CHECK(factory);
      std::cout << "text " << narrow(timeOf(*factory, 3)->toString()) << std::endl;
      // Later changes of the variables change nothing.
      ::setenv("RTI_JAVA_TIME_CLASS", "com/qor/test1516/NoSuchFactory", 1);
      ::setenv("RTI_JAVA_TIME_INTERVAL_CLASS", "com/qor/test1516/NoSuchFactory", 1);
      auto again = make(L"");
      CHILD_CHECK(again);
      std::cout << "again " << narrow(timeOf(*again, 3)->toString()) << std::endl;
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(std::string("text ") + c.expectedText + "\n"), std::string::npos) << c.name << "\n"
                                                                                              << r.output;
    EXPECT_NE(r.output.find(std::string("again ") + c.expectedText + "\n"), std::string::npos) << c.name << "\n"
                                                                                               << r.output;
    EXPECT_EQ(r.output.find("Could not find class"), std::string::npos) << c.name << "\n" << r.output;
  }
}

// A factory whose Java objects cannot be built is no factory: the caller gets none, with the reason on standard
// error where there is one, and no Java exception is left pending for the next Java call.
TEST(JavaTimeFactoryMaker, FactoryWithoutJavaObjectsIsNotReturned) {
  struct Case {
    char const* name;
    char const* timeClass;
    char const* intervalClass;
    char const* expectedLine;
  };
  Case const cases[] = {
      {"dotted names", "com.qor.qorrti1516.time.DtLogicalTimeDoubleFactory",
       "com.qor.qorrti1516.time.DtLogicalTimeDoubleIntervalFactory",
       "RTI 1516 JAVA BINDINGS ERROR: Could not find class definition for logical time implementation: "
       "com.qor.qorrti1516.time.DtLogicalTimeDoubleFactory\n"},
      {"missing interval class", "com/qor/qorrti1516/time/DtLogicalTimeDoubleFactory", "com/qor/test1516/Missing",
       "RTI 1516 JAVA BINDINGS ERROR: Could not find class definition for logical time implementation: "
       "com/qor/test1516/Missing\n"},
      {"constructor fails", "com/qor/test1516/UnbuildableTimeFactory",
       "com/qor/qorrti1516/time/DtLogicalTimeDoubleIntervalFactory", nullptr},
  };
  for (Case const& c : cases) {
    ChildResult r =
        runJavaChild({{"RTI_JAVA_TIME_CLASS", c.timeClass}, {"RTI_JAVA_TIME_INTERVAL_CLASS", c.intervalClass}}, [] {
          CHILD_CHECK(!make(L"HLAfloat64Time"));
          JNIEnv* env = nullptr;
          // The machine runs; nothing is pending on this thread.
          JavaVM* vm = nullptr;
          jsize count = 0;
          using Fn = jint (*)(JavaVM**, jsize, jsize*);
          auto getVms = reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
          CHILD_CHECK(getVms != nullptr && getVms(&vm, 1, &count) == JNI_OK && count == 1);
          CHILD_CHECK(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) == JNI_OK);
          CHILD_CHECK(!env->ExceptionCheck());
          return 0;
        });
    EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
    if (c.expectedLine != nullptr) {
      EXPECT_NE(r.output.find(c.expectedLine), std::string::npos) << c.name << "\n" << r.output;
    }
  }
}

// At exception level 2 the first factory still starts the machine: there being none yet is no failure.
TEST(JavaTimeFactoryMaker, ThrowingExceptionLevelStillStartsTheMachine) {
  ChildResult r = runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2"}}, [] {
    auto factory = make(L"HLAfloat64Time");
    CHILD_CHECK(factory);
    CHILD_CHECK(factory->makeLogicalTime()->isInitial());
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The class path: JAVA_BINDING_HOME when set, else the library's own Java classes beside it.
TEST(JavaTimeFactoryMaker, ClassPathFromJavaBindingHome) {
  ChildResult besideTheLibrary = runJavaChild({{"JAVA_BINDING_HOME", theUnset}}, [] {
    auto factory = make(L"");
    CHILD_CHECK(factory && factory->makeLogicalTime()->isInitial());
    return 0;
  });
  EXPECT_EQ(besideTheLibrary.exitCode, 0) << besideTheLibrary.output;

  TempDir empty("qor-classpath");
  ChildResult elsewhere = runJavaChild({{"JAVA_BINDING_HOME", empty.path()}}, [] {
    CHILD_CHECK(!make(L""));
    return 0;
  });
  EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
  EXPECT_NE(elsewhere.output.find("RTI 1516 JAVA BINDINGS ERROR: Could not find class definition for logical time "
                                  "implementation: com/qor/qorrti1516/time/DtLogicalTimeDoubleFactory\n"),
            std::string::npos)
      << elsewhere.output;
}

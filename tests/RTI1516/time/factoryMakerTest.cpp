// The factory maker: the library's double-valued Java times for the empty name and their name HLAfloat64Time, the
// federate's own Java classes for any name, none for a time the library does not have; the Java classes chosen
// once per process, and no factory when none can work.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "Dt1516jniLogicalTimeFactoryImpl.h"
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
    CHILD_CHECK(a->implementationName().empty() && b->implementationName().empty());
    CHILD_CHECK(named->makeLogicalTimeInterval()->implementationName().empty());
    CHILD_CHECK(unnamed->makeLogicalTimeInterval()->implementationName().empty());
    CHILD_CHECK(Dt1516jniLogicalTimeFactoryImpl::implementationName().empty());
    // Bytes of one factory's time decode in the other's.
    auto x = timeOf(*named, 42.25);
    auto y = unnamed->makeLogicalTime();
    y->decode(x->encode());
    CHILD_CHECK(*x == *y);
    CHILD_CHECK(bytesOf(y->encode()) == doubleBytes(42.25));
    // The text is had before the line starts: the machine's own lines on this stream would split it.
    std::string const text = narrow(x->toString());
    std::cout << "time " << text << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("time 42.25"), std::string::npos) << r.output;
  // The machine the library starts traces no native method it binds (issue 71): with -verbose:jni every federate
  // of this generation would print hundreds of lines at its first time.
  for (char const* trace : {"Registering JNI native method", "Dynamic-linking native method", "jni,resolve"})
    EXPECT_EQ(r.output.find(trace), std::string::npos) << trace << "\n" << r.output;
}

// A name the library has no time for gets no factory; the library's own times, and the federate's own Java
// classes whatever their name, are made, and every time and interval of the library names the empty
// implementation, whatever name its factory was asked for.
TEST(JavaTimeFactoryMaker, OnlyTheLibrarysTimesAreMadeAndAllNameTheEmptyImplementation) {
  struct Case {
    char const* what;
    bool ownClasses;      // the test's integer Java classes chosen by the variables
    wchar_t const* name;  // asked for
    bool made;
  };
  Case const cases[] = {
      {"empty name", false, L"", true},
      {"the library's name", false, L"HLAfloat64Time", true},
      {"the other standard time", false, L"HLAinteger64Time", false},
      {"an unknown name", false, L"NoSuchTime", false},
      {"the name in lower case", false, L"hlafloat64time", false},
      {"the name with a blank after it", false, L"HLAfloat64Time ", false},
      {"another generation's alias", false, L"double", false},
      {"own classes, a standard name", true, L"HLAinteger64Time", true},
      {"own classes, any name", true, L"NoSuchTime", true},
      {"own classes, empty name", true, L"", true},
  };
  for (Case const& c : cases) {
    std::map<std::string, std::string> env;
    if (c.ownClasses)
      env = {{"RTI_JAVA_TIME_CLASS", "com/qor/test1516/LongTimeFactory"},
             {"RTI_JAVA_TIME_INTERVAL_CLASS", "com/qor/test1516/LongIntervalFactory"}};
    std::wstring const name = c.name;
    bool const made = c.made;
    ChildResult r = runJavaChild(env, [name, made] {
      auto factory = make(name);
      CHILD_CHECK(static_cast<bool>(factory) == made);
      if (!factory) return 0;
      auto time = factory->makeLogicalTime();
      auto interval = factory->makeLogicalTimeInterval();
      std::cout << "named \"" << narrow(time->implementationName()) << "\" \"" << narrow(interval->implementationName())
                << "\"" << std::endl;
      CHILD_CHECK(time->implementationName().empty() && interval->implementationName().empty());
      *time += *interval;
      CHILD_CHECK(time->implementationName().empty());
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.output;
  }
}

// Without a machine the maker stops before it chooses the Java classes: a later call with one still reads the
// variables.
TEST(JavaTimeFactoryMaker, NoVirtualMachineGivesTheErrorLineAndNoFactory) {
  ChildResult r = runJavaChild({{"JAVA_TOOL_OPTIONS", "-XX:+QorNoSuchOption"}}, [] {
    CHILD_CHECK(!make(L"HLAfloat64Time"));
    CHILD_CHECK(Dt1516jniLogicalTimeFactoryImpl::timeClassName() == "time class names uninitialized");
    CHILD_CHECK(Dt1516jniLogicalTimeFactoryImpl::timeIntervalClassName() == "time class names uninitialized");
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
      std::string const text = narrow(timeOf(*factory, 3)->toString());
      std::cout << "text " << text << std::endl;
      // Later changes of the variables change nothing.
      ::setenv("RTI_JAVA_TIME_CLASS", "com/qor/test1516/NoSuchFactory", 1);
      ::setenv("RTI_JAVA_TIME_INTERVAL_CLASS", "com/qor/test1516/NoSuchFactory", 1);
      auto again = make(L"");
      CHILD_CHECK(again);
      std::string const againText = narrow(timeOf(*again, 3)->toString());
      std::cout << "again " << againText << std::endl;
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

// The maker first looks for a running machine to attach to: with none, at exception level 2 that failure leaves
// the maker as FederateInternalError before a machine is started; once one runs, the level changes nothing.
TEST(JavaTimeFactoryMaker, ThrowingExceptionLevelLeavesTheMakerWhenNoMachineRuns) {
  ChildResult r = runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2"}}, [] {
    try {
      (void)make(L"HLAfloat64Time");
      return 1;
    } catch (rti1516::FederateInternalError const& e) {
      std::printf("raised: %s\n", narrow(e.what()).c_str());
      std::fflush(stdout);
    }
    ::unsetenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL");
    CHILD_CHECK(make(L"HLAfloat64Time"));
    ::setenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2", 1);
    auto factory = make(L"HLAfloat64Time");
    CHILD_CHECK(factory);
    CHILD_CHECK(factory->makeLogicalTime()->isInitial());
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("failed to obtain list of Java VMs"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("JAVA BINDINGS ERROR"), std::string::npos) << r.output;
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
  // The wrong value is named, with the class path it gave the machine.
  std::string const where = std::string("RTI 1516 JAVA BINDINGS ERROR: the class was looked for on the Java class path \"") +
                            empty.path() + "\"; JAVA_BINDING_HOME is \"" + empty.path() + "\"\n";
  EXPECT_NE(elsewhere.output.find(where), std::string::npos) << elsewhere.output;
}

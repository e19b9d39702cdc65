// The factory maker of the Java-capable 1516-2010 time library: the built-in times by their exact names, the
// Java-backed factory for every other name or for the classes the environment names, and no factory when no
// Java virtual machine can be had.

#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64TimeFactory.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <typeinfo>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "javaTime2010.h"
#include "javaTimeChild.h"
#include "tempDir.h"

using namespace QorTest;

namespace {

// The slashes are the JNI form of a class name. The tests both set these texts in the environment
// and compare them with the names the factory records.
char const* const theFloatClass = "com/qor/qorrti1516e/time/DtHLAfloat64TimeFactory";
char const* const theIntegerClass = "com/qor/qorrti1516e/time/DtHLAinteger64TimeFactory";

// One row of the first test: the environment and name handed to the maker, and in integer which of
// the two built-in factories must come back.
struct BuiltIn {
  char const* what;
  std::map<std::string, std::string> env;
  std::wstring name;
  bool integer;
};

}  // namespace

// Runs each row through runJavaChild with its own environment; the exit code and the output are
// what the test sees of it.
TEST(JavaTimeFactoryMaker2010, ExactNamesGiveTheBuiltInTimesAndRecordTheirJavaClasses) {
  // The last two rows set just one of the two class variables, to "x/Y". That one alone must not
  // divert the maker to Java, nor turn up among the recorded names.
  BuiltIn const cases[] = {
      {"empty name", {}, L"", false},
      {"float name", {}, L"HLAfloat64Time", false},
      {"integer name", {}, L"HLAinteger64Time", true},
      {"integer name, only the time class variable", {{"RTI_JAVA_TIME_CLASS", "x/Y"}}, L"HLAinteger64Time", true},
      {"float name, only the interval class variable", {{"RTI_JAVA_TIME_INTERVAL_CLASS", "x/Y"}}, L"", false},
  };
  for (BuiltIn const& c : cases) {
    SCOPED_TRACE(c.what);
    ChildResult r = runJavaChild(c.env, [&] {
      auto factory = make2010(c.name);
      CHILD_CHECK(factory != nullptr);
      if (c.integer) {
        // The name alone would not tell the factories apart, since a Java-backed one can answer
        // with the same name; the cast settles the type.
        CHILD_CHECK(dynamic_cast<rti1516e::HLAinteger64TimeFactory*>(factory.get()) != nullptr);
        CHILD_CHECK(factory->getName() == L"HLAinteger64Time");
      } else {
        CHILD_CHECK(dynamic_cast<rti1516e::HLAfloat64TimeFactory*>(factory.get()) != nullptr);
        CHILD_CHECK(factory->getName() == L"HLAfloat64Time");
      }
      std::string const recorded = c.integer ? theIntegerClass : theFloatClass;
      // Read after make2010, because making the factory is what records the two names.
      CHILD_CHECK(Dt1516ejniLogicalTimeFactoryImpl::timeClassName() == recorded);
      CHILD_CHECK(Dt1516ejniLogicalTimeFactoryImpl::timeIntervalClassName() == recorded);
      // No machine is started for a built-in time.
      CHILD_CHECK(jrtiEnvironmentIfRunning() == nullptr);
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
}

// The three names differ from the built-in one by case, by a trailing space and entirely, which
// shows that the match is exact.
TEST(JavaTimeFactoryMaker2010, OtherNamesGoToJavaWithTheFloatClassForBothRoles) {
  for (std::wstring const name : {L"hlafloat64time", L"HLAfloat64Time ", L"double"}) {
    SCOPED_TRACE(narrow(name));
    ChildResult r = runJavaChild({}, [&] {
      auto factory = make2010(name);
      CHILD_CHECK(factory != nullptr);
      auto* java = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(factory.get());
      // A factory of the Java type may still lack its Java objects, as a later test shows, so the
      // type and the objects are checked together.
      CHILD_CHECK(java != nullptr && java->hasJavaObjects());
      CHILD_CHECK(Dt1516ejniLogicalTimeFactoryImpl::timeClassName() == theFloatClass);
      CHILD_CHECK(Dt1516ejniLogicalTimeFactoryImpl::timeIntervalClassName() == theFloatClass);
      // The Java class answers for the name.
      CHILD_CHECK(factory->getName() == L"HLAfloat64Time");
      // Takes 2.5 through the Java-backed time and back: the octets decoded must equal the octets
      // encoded.
      auto time = timeFrom(*factory, doubleBytes2010(2.5));
      CHILD_CHECK(bytesOf2010(time->encode()) == doubleBytes2010(2.5));
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
}

// Asks for the built-in float name while both variables name the integer class. The answer
// HLAinteger64Time shows that the variables win over the name.
TEST(JavaTimeFactoryMaker2010, BothVariablesChooseTheirJavaClassesWhateverTheName) {
  ChildResult r =
      runJavaChild({{"RTI_JAVA_TIME_CLASS", theIntegerClass}, {"RTI_JAVA_TIME_INTERVAL_CLASS", theIntegerClass}}, [] {
        auto factory = make2010(L"HLAfloat64Time");
        auto* java = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(factory.get());
        CHILD_CHECK(java != nullptr && java->hasJavaObjects());
        CHILD_CHECK(factory->getName() == L"HLAinteger64Time");
        // Checks the arithmetic as well as the encoding: 40 plus an interval of 2 must encode as
        // 42.
        auto time = timeFrom(*factory, longBytes(40));
        *time += *intervalFrom(*factory, longBytes(2));
        CHILD_CHECK(bytesOf2010(time->encode()) == longBytes(42));
        return 0;
      });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Here the variables are set but empty, which is not the same as unset: the maker still goes the
// Java way, finds no class and returns a factory without Java objects.
TEST(JavaTimeFactoryMaker2010, EmptyClassVariablesGiveAFactoryWithoutJavaObjects) {
  ChildResult r = runJavaChild({{"RTI_JAVA_TIME_CLASS", ""}, {"RTI_JAVA_TIME_INTERVAL_CLASS", ""}}, [] {
    auto factory = make2010(L"HLAfloat64Time");
    auto* java = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(factory.get());
    CHILD_CHECK(java != nullptr && !java->hasJavaObjects());
    // Nothing is asked of a Java object that is not there.
    CHILD_CHECK_THROWS(factory->makeInitial(), rti1516e::InternalError);
    // Unlike makeInitial, getName reports the failure in its result and does not throw.
    CHILD_CHECK(factory->getName() == L"ERROR: in Dt1516ejniLogicalTimeFactoryImpl::getName");
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The message must come once, although two variables are empty, and ends right after the colon
  // and blank because there is no class name to print.
  EXPECT_EQ(occurrences(r.output,
                        "RTI 1516e JAVA BINDINGS ERROR: Could not find class definition for logical time "
                        "implementation: \n"),
            1)
      << r.output;
}

// One class that cannot be found is enough: the interval class exists, yet the factory has no Java
// objects.
TEST(JavaTimeFactoryMaker2010, AClassThatDoesNotExistIsNamedInItsMessage) {
  ChildResult r = runJavaChild(
      {{"RTI_JAVA_TIME_CLASS", "no/such/TimeFactory"}, {"RTI_JAVA_TIME_INTERVAL_CLASS", theFloatClass}}, [] {
        auto factory = make2010(L"");
        auto* java = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(factory.get());
        CHILD_CHECK(java != nullptr && !java->hasJavaObjects());
        return 0;
      });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("RTI 1516e JAVA BINDINGS ERROR: Could not find class definition for logical time "
                          "implementation: no/such/TimeFactory\n"),
            std::string::npos)
      << r.output;
}

// Without JAVA_BINDING_HOME the machine finds the library's Java classes beside the RTI's libraries, wherever
// the working directory is.
TEST(JavaTimeFactoryMaker2010, TheJarBesideTheLibrariesIsTheDefaultClassPath) {
  // Declared before the child runs, so the directory exists until the child has finished.
  TempDir elsewhere("qor-classpath2010");
  std::string const dir = elsewhere.path();
  ChildResult r = runJavaChild({{"JAVA_BINDING_HOME", theUnset}}, [&dir] {
    // Changes directory before the maker runs, so a class path relative to the old directory would
    // no longer find the classes.
    CHILD_CHECK(::chdir(dir.c_str()) == 0);
    auto factory = make2010(L"java float");
    auto* java = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(factory.get());
    CHILD_CHECK(java != nullptr && java->hasJavaObjects());
    CHILD_CHECK(bytesOf2010(timeFrom(*factory, doubleBytes2010(2.5))->encode()) == doubleBytes2010(2.5));
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(JavaTimeFactoryMaker2010, NoVirtualMachineGivesTheErrorLineAndNoFactory) {
  // A machine that refuses to start, at every exception level but "2".
  for (char const* level : {"unset", "0", "1"}) {
    SCOPED_TRACE(level);
    // The Java machine reads its options from this variable even when started through JNI, and
    // refuses to start on an -XX option it does not know.
    std::map<std::string, std::string> env{{"JAVA_TOOL_OPTIONS", "-XX:+QorNoSuchOption"}};
    // "unset" is just the label of the row; theUnset takes its place so that the variable is
    // absent and not set to that word.
    env["RTI_JAVA_FEDAMB_EXCEPTION_LEVEL"] = std::string(level) == "unset" ? theUnset : level;
    ChildResult r = runJavaChild(env, [] {
      // The failure must show as an empty pointer: an exception from the maker would miss this
      // check.
      CHILD_CHECK(!make2010(L"java time"));
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(occurrences(r.output, "RTI 1516e JAVA BINDINGS ERROR: Failed to invoke the Java virtual machine.\n"), 1)
        << r.output;
  }
}

TEST(JavaTimeFactoryMaker2010, AtLevelTwoNoRunningMachineIsRaisedOutOfTheMaker) {
  // Before any machine runs, the thread's environment cannot be found: level "2" raises that failure to the
  // maker's caller, which starts no machine.
  ChildResult r = runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2"}}, [] {
    try {
      // The result is dropped because the call must throw; coming back normally leads to the
      // return of 1 below, which fails the test.
      make2010(L"java float");
    } catch (rti1516e::FederateInternalError const& e) {
      CHILD_CHECK(e.what().find(L"failed to obtain list of Java VMs") != std::wstring::npos);
      return 0;
    }
    return 1;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The line about a failed start must be missing, which shows that the error came before a start
  // was tried.
  EXPECT_EQ(occurrences(r.output, "Failed to invoke the Java virtual machine"), 0) << r.output;
}

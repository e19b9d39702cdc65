// A federate written to the standard gets its time factory from the standard's maker, linking only the LRC.
// Every name but the built-in times' is a Java-backed time, whose Java virtual machine starts in the process
// and never ends: those cases run in forked children; the test program itself never starts a machine.

#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64TimeFactory.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "runInChild.h"

namespace {

std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// Runs body in a child with the machine's default class path (the jar beside the libraries) and no time
// variables, then those of env on top; the child prints what it found.
QorTest::ChildResult inChild(std::map<std::string, std::string> const& env, std::function<int()> const& body) {
  return QorTest::runInChild(
      [&]() {
        ::unsetenv("JAVA_BINDING_HOME");
        ::unsetenv("RTI_JAVA_TIME_CLASS");
        ::unsetenv("RTI_JAVA_TIME_INTERVAL_CLASS");
        ::unsetenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL");
        for (auto const& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        return body();
      },
      120);
}

}  // namespace

TEST(StandardTimeFactoryMaker, TheBuiltInTimesByTheirExactNamesWithoutAJavaMachine) {
  unsetenv("RTI_JAVA_TIME_CLASS");
  unsetenv("RTI_JAVA_TIME_INTERVAL_CLASS");
  struct {
    wchar_t const* name;
    wchar_t const* made;
  } const cases[] = {
      {L"", L"HLAfloat64Time"}, {L"HLAfloat64Time", L"HLAfloat64Time"}, {L"HLAinteger64Time", L"HLAinteger64Time"}};
  for (auto const& c : cases) {
    testing::internal::CaptureStderr();
    std::unique_ptr<rti1516e::LogicalTimeFactory> f =
        rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(c.name);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getName(), c.made);
    EXPECT_EQ(err, "");
  }
  setenv("RTI_JAVA_TIME_CLASS", "a/B", 1);
  std::unique_ptr<rti1516e::LogicalTimeFactory> one =
      rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAinteger64Time");
  ASSERT_NE(one, nullptr) << "one variable alone counts as neither";
  EXPECT_NE(dynamic_cast<rti1516e::HLAinteger64TimeFactory*>(one.get()), nullptr);
  unsetenv("RTI_JAVA_TIME_CLASS");
}

TEST(StandardTimeFactoryMaker, OtherNamesAndTheTwoClassVariablesGiveJavaBackedTimes) {
  std::string const integerClass = "com/qor/qorrti1516e/time/DtHLAinteger64TimeFactory";
  struct {
    char const* what;
    std::map<std::string, std::string> env;
    wchar_t const* name;
    wchar_t const* made;  // the Java class's name for its time
  } const cases[] = {
      {"a name in other letter case", {}, L"hlafloat64time", L"HLAfloat64Time"},
      {"a trailing blank", {}, L"HLAfloat64Time ", L"HLAfloat64Time"},
      {"an unknown name", {}, L"NoSuchTime", L"HLAfloat64Time"},
      {"both variables, whatever the name",
       {{"RTI_JAVA_TIME_CLASS", integerClass}, {"RTI_JAVA_TIME_INTERVAL_CLASS", integerClass}},
       L"HLAfloat64Time",
       L"HLAinteger64Time"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    QorTest::ChildResult r = inChild(c.env, [&c] {
      auto f = rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(c.name);
      if (!f) return 2;
      bool const builtIn = dynamic_cast<rti1516e::HLAfloat64TimeFactory*>(f.get()) != nullptr ||
                           dynamic_cast<rti1516e::HLAinteger64TimeFactory*>(f.get()) != nullptr;
      std::unique_ptr<rti1516e::LogicalTime> time = f->makeInitial();
      *time += *f->makeEpsilon();
      std::cout << "name=" << narrow(f->getName()) << " builtIn=" << builtIn << " time=" << narrow(time->toString())
                << std::endl;
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("name=" + narrow(c.made) + " builtIn=0 time="), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("JAVA BINDINGS ERROR"), std::string::npos) << r.output;
  }
}

TEST(StandardTimeFactoryMaker, NoJavaMachineGivesTheErrorLineAndNoFactory) {
  // A machine that refuses to start.
  QorTest::ChildResult r = inChild({{"JAVA_TOOL_OPTIONS", "-XX:+QorNoSuchOption"}}, [] {
    return rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"NoSuchTime") ? 1 : 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("RTI 1516e JAVA BINDINGS ERROR: Failed to invoke the Java virtual machine.\n"),
            std::string::npos)
      << r.output;
}

TEST(StandardTimeFactoryMaker, AtExceptionLevelTwoNoRunningMachineLeavesTheMakerAsFederateInternalError) {
  // The lookup of the thread's environment finds no machine to attach to: at level "2" its failure leaves the
  // maker before one is started.
  QorTest::ChildResult r = inChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2"}}, [] {
    try {
      (void)rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"NoSuchTime");
    } catch (rti1516e::FederateInternalError const& e) {
      std::cout << "raised: " << narrow(e.what()) << std::endl;
      return 0;
    }
    return 1;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("raised: FederateInternalError  failed to obtain list of Java VMs"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("JAVA BINDINGS ERROR"), std::string::npos) << r.output;
}

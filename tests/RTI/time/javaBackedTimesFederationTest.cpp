// A C++ federate whose environment names the Java classes of its times (RTI_JAVA_TIME_CLASS and
// RTI_JAVA_TIME_INTERVAL_CLASS) runs on Java-backed times in a federation on the float time, whatever the
// federation's time is called: its Java virtual machine starts in its own process, a child the test forks before
// any machine runs, and its times travel as the built-in float's bytes that the dorazad reads.
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

char const* const theFloatClass = "com/qor/qorrti1516e/time/DtHLAfloat64TimeFactory";

class TimeFederate : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { granted = time.encode(); }
  bool regulating = false, constrained = false;
  rti1516e::VariableLengthData granted;
};

bool sameBytes(rti1516e::VariableLengthData const& a, rti1516e::VariableLengthData const& b) {
  return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

struct JavaTimesCase {
  char const* what;
  wchar_t const* timeName;  // the federation's
  bool classVariables;      // both variables name the float time's Java class
};

// Reports: whether the factory is a built-in one, then whether the grant came for the time asked, in its bytes.
int runJavaTimed(ChildFederate& self, JavaTimesCase const& c) {
  ::unsetenv("JAVA_BINDING_HOME");
  ::unsetenv("RTI_JAVA_TIME_CLASS");
  ::unsetenv("RTI_JAVA_TIME_INTERVAL_CLASS");
  if (c.classVariables) {
    ::setenv("RTI_JAVA_TIME_CLASS", theFloatClass, 1);
    ::setenv("RTI_JAVA_TIME_INTERVAL_CLASS", theFloatClass, 1);
  }
  TimeFederate federate;
  auto rti = daztest::connected(federate);
  try {
    rti->createFederationExecution(L"JavaTimes", daztest::theVehicles, c.timeName);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"java", L"Timed", L"JavaTimes", {daztest::theVehicles});
  std::unique_ptr<rti1516e::LogicalTimeFactory> times = rti->getTimeFactory();
  if (!times) return 2;
  self.report(dynamic_cast<rti1516e::HLAfloat64TimeFactory*>(times.get()) != nullptr ? 1 : 0);
  auto const until = [&](auto const& done) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) rti->evokeMultipleCallbacks(0.0, 0.05);
    return done();
  };
  std::unique_ptr<rti1516e::LogicalTimeInterval> lookahead =
      times->decodeLogicalTimeInterval(rti1516e::HLAfloat64Interval(1.0).encode());
  rti->enableTimeRegulation(*lookahead);
  if (!until([&] { return federate.regulating; })) return 3;
  rti->enableTimeConstrained();
  if (!until([&] { return federate.constrained; })) return 4;
  rti1516e::VariableLengthData const asked = rti1516e::HLAfloat64Time(2.5).encode();
  rti->timeAdvanceRequest(*times->decodeLogicalTime(asked));
  if (!until([&] { return federate.granted.size() != 0; })) return 5;
  self.report(sameBytes(federate.granted, asked) ? 1 : 0);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  try {
    daztest::destroyOnceResigned(*rti, L"JavaTimes", 50);
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

class JavaBackedTimes : public ::testing::TestWithParam<JavaTimesCase> {};

TEST_P(JavaBackedTimes, RegulateAndAdvanceThroughTheDorazad) {
  JavaTimesCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("java-times");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate timed([c](ChildFederate& self) { return runJavaTimed(self, c); }, 150);
    long long builtIn = -1, granted = -1;
    ASSERT_TRUE(timed.read(builtIn, 90000)) << "the federate did not join\n" << dorazad.stop();
    EXPECT_EQ(0, builtIn) << "a Java-backed factory";
    ASSERT_TRUE(timed.read(granted, 60000)) << "no grant\n" << dorazad.stop();
    EXPECT_EQ(1, granted) << "the grant is for the time asked, in the float time's bytes";
    EXPECT_EQ(0, timed.finish(60.0));
  });
}

JavaTimesCase const theCases[] = {
    // Both variables choose the Java classes whatever the federation's time is called.
    {"ClassVariablesOnTheFloatTime", L"HLAfloat64Time", true},
    // Any other name is the Java float time.
    {"AnotherTimeName", L"NoSuchTime", false},
};

INSTANTIATE_TEST_SUITE_P(Federations, JavaBackedTimes, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<JavaTimesCase> const& info) { return info.param.what; });

}  // namespace

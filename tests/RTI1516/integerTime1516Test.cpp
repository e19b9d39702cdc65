// A federate written to the 1516-2000 API (this process) in a federation that a federate written to the
// 1516-2010 API (the program rti1516_partner2010) created on HLAinteger64Time, through a real dorazad and its
// hubrelay and without them, each in a private network namespace, in each processing model. The 1516-2000 time
// library's default times are 8-byte floats: such a federate could read none of the federation's bounds and
// would never advance, so its join is refused with a text that names both times, and it is not left counted as
// a member. A time library whose times are the federation's integers (the test's Java classes) joins, and
// advances in lock-step with the 1516-2010 federate, every bound taken.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "partner2010Run.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

struct Case {
  bool dorazad;
  int model;
};

std::string caseName(testing::TestParamInfo<Case> const& info) {
  return std::string(info.param.dorazad ? "ThroughTheDorazad" : "WithoutTheDorazad") + "Model" +
         std::to_string(info.param.model);
}

// Without an executive a joiner learns the federation's time only from its settings.
std::wstring settingsFor(Case const& c, daztest::Network const& net, std::wstring const& group, int port) {
  std::wstring const model = L" (setqb RTI_processingModel " + std::to_wstring(c.model) + L")";
  if (c.dorazad) return daztest::federateSettings(true, std::string(), net) + L" (setqb RTI_timeMgmt 1)" + model;
  return withoutDorazad(group, port) + model + L" (setqb RTI_defaultTimeImplementation \"HLAinteger64Time\")";
}

// The dorazad of a case through it, its hubrelay started and the dorazad answering; none without, or when it
// did not start (told as a failure with its log).
std::unique_ptr<daztest::DorazadRun> executiveFor(Case const& c, QorTest::TempDir const& dir,
                                                  daztest::Network const& net) {
  if (!c.dorazad) return nullptr;
  auto executive = std::make_unique<daztest::DorazadRun>(dir, true, net);
  if (executive->forwarderStarted() && executive->ready()) return executive;
  ADD_FAILURE() << "the dorazad did not start: " << executive->log();
  return nullptr;
}

// The federation goes once nobody is joined: through the dorazad this also tells that a refused joiner was
// never counted as a member.
bool destroyed(rti1516::RTIambassador& rti, std::wstring const& federation) {
  for (int i = 0; i < 50; ++i) {
    try {
      rti.destroyFederationExecution(federation);
      return true;
    } catch (rti1516::FederatesCurrentlyJoined const&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  return false;
}

class FloatTimesInAnIntegerFederation : public testing::TestWithParam<Case> {};

TEST_P(FloatTimesInAnIntegerFederation, JoinIsRefusedNamingBothTimes) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    std::wstring const federation = L"Integer2000";
    QorTest::TempDir dir;
    daztest::Network const net;
    std::wstring const settings = settingsFor(c, net, L"239.17.0.47", 27447);
    std::unique_ptr<daztest::DorazadRun> const executive = executiveFor(c, dir, net);
    ASSERT_EQ(c.dorazad, executive != nullptr);
    CaptureNotify warnings(QORRti::DtWarn);
    Recorder federate;
    auto rti = ambassador(settings, 20);
    Partner2010 partner(settings, federation, false, true);
    ASSERT_TRUE(partner.run && partner.run->started());
    ASSERT_TRUE(partner.said(*rti, 'p')) << partner.run->errors();
    if (!c.dorazad) createIfMissing(*rti, federation);
    std::string refusal;
    try {
      rti->joinFederationExecution(L"Member2000", federation, federate);
    } catch (rti1516::RTIinternalError const& e) {
      refusal = narrow(e.what());
    }
    std::size_t const text = refusal.find("Federate could not join federation Integer2000: ");
    ASSERT_NE(std::string::npos, text) << refusal;
    EXPECT_NE(std::string::npos, refusal.find("HLAinteger64Time")) << refusal;
    EXPECT_NE(std::string::npos, refusal.find("HLAfloat64Time")) << refusal;
    // The user reads it on the warning stream too.
    EXPECT_TRUE(warnings.contains(refusal.substr(text))) << warnings.text();
    EXPECT_THROW(rti->resignFederationExecution(rti1516::NO_ACTION), rti1516::FederateNotExecutionMember);
    partner.say('q');
    EXPECT_EQ(0, partner.run->waitForExit(30, [&] { rti->evokeMultipleCallbacks(0.0, 0.01); }))
        << partner.run->errors();
    EXPECT_TRUE(destroyed(*rti, federation));
  });
}

INSTANTIATE_TEST_SUITE_P(PathsAndModels, FloatTimesInAnIntegerFederation,
                         testing::Values(Case{false, 0}, Case{false, 3}, Case{true, 0}, Case{true, 1}, Case{true, 2},
                                         Case{true, 3}),
                         caseName);

class IntegerTimesInAnIntegerFederation : public testing::TestWithParam<Case> {};

TEST_P(IntegerTimesInAnIntegerFederation, FederatesOfBothGenerationsAdvanceTogether) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    std::wstring const federation = L"IntegerServed2000";
    // Chosen before this process makes its first time factory.
    ::setenv("JAVA_BINDING_HOME", QOR_TEST_JAVA1516_CLASSPATH, 1);
    ::setenv("RTI_JAVA_TIME_CLASS", "com/qor/test1516/LongTimeFactory", 1);
    ::setenv("RTI_JAVA_TIME_INTERVAL_CLASS", "com/qor/test1516/LongIntervalFactory", 1);
    QorTest::TempDir dir;
    daztest::Network const net;
    std::wstring const settings = settingsFor(c, net, L"239.17.0.48", 27448);
    std::unique_ptr<daztest::DorazadRun> const executive = executiveFor(c, dir, net);
    ASSERT_EQ(c.dorazad, executive != nullptr);
    CaptureNotify warnings(QORRti::DtWarn);
    Recorder federate;
    auto rti = ambassador(settings, 20);
    // Through the dorazad the partner creates the federation inside the exchange; without, each reads its own
    // copy of the FDD.
    if (c.dorazad)
      rti->createFederationExecution(federation, theVehicles, L"HLAinteger64Time");
    else
      createIfMissing(*rti, federation);
    rti->joinFederationExecution(L"Member2000", federation, federate);
    // Chosen for good with the first factory; the 1516-2010 partner's time library would take them too.
    for (char const* name : {"JAVA_BINDING_HOME", "RTI_JAVA_TIME_CLASS", "RTI_JAVA_TIME_INTERVAL_CLASS"})
      ::unsetenv(name);
    // Time management needs the dorazad.
    exchangeWithPartner(*rti, federate, settings, federation, c.dorazad, true);
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    EXPECT_TRUE(destroyed(*rti, federation));
    EXPECT_FALSE(warnings.contains("refused")) << warnings.text();
  });
}

INSTANTIATE_TEST_SUITE_P(PathsAndModels, IntegerTimesInAnIntegerFederation,
                         testing::Values(Case{false, 0}, Case{true, 0}, Case{true, 1}, Case{true, 2}, Case{true, 3}),
                         caseName);

}  // namespace

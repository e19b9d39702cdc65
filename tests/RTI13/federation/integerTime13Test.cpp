// A federate written to the HLA 1.3 API (this process, on liblrc13 and the double time library) in a federation
// that a federate written to the 1516-2010 API (the program rti1516_partner2010) created on HLAinteger64Time,
// through a real dorazad and its hubrelay, in a private network namespace. The time library's times are 8-byte
// floats: such a federate could read none of the federation's bounds and would never advance, and the others
// would read its floats as integers, so its join is refused with a text that names both times, and it is not
// left counted as a member.
#include <gtest/gtest.h>
#include <unistd.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "partner2010Run13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Integer13";

class FloatTimes13InAnIntegerFederation : public testing::TestWithParam<int> {};

TEST_P(FloatTimes13InAnIntegerFederation, JoinIsRefusedNamingBothTimes) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("integer13");
    daztest::Network net;
    net.port = 27449;
    net.group = "239.17.0.49";
    std::wstring const wide = daztest::federateSettings(
        true,
        theInterop + "(setqb RTI_timeMgmt 1)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_processingModel " +
            std::to_string(model) + ")\n",
        net);
    std::string const settings(wide.begin(), wide.end());
    daztest::DorazadRun executive(dir, true, net);
    ASSERT_TRUE(executive.forwarderStarted()) << executive.log();
    useSettings(dir, "integer13.rid", settings);
    CaptureNotify warnings(QORRti::DtWarn);
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    for (int attempt = 0; !rti; ++attempt) {
      try {
        rti = std::make_unique<RTI::RTIambassador>();
      } catch (RTI::RTIinternalError const&) {
        ASSERT_LT(attempt, 40) << "the forwarder never accepted";
        ::usleep(250000);
      }
    }
    Partner2010 partner(settings, theFederation, false, true);
    ASSERT_TRUE(partner.run && partner.run->started());
    ASSERT_TRUE(partner.said(*rti, 'p')) << partner.run->errors();
    std::string const refusal = failureOf([&] { rti->joinFederationExecution("Member13", theFederation, &federate); });
    std::size_t const text = refusal.find("Federate could not join federation Integer13: ");
    ASSERT_NE(std::string::npos, text) << refusal;
    EXPECT_EQ(0u, refusal.find("RTIinternalError")) << refusal;
    EXPECT_NE(std::string::npos, refusal.find("HLAinteger64Time")) << refusal;
    EXPECT_NE(std::string::npos, refusal.find("HLAfloat64Time")) << refusal;
    EXPECT_NE(std::string::npos, refusal.find("HLA 1.3 time library")) << refusal;
    // The user reads it on the warning stream too.
    EXPECT_TRUE(warnings.contains(refusal.substr(text))) << warnings.text();
    EXPECT_NE(std::string::npos,
              failureOf([&] { rti->resignFederationExecution(RTI::NO_ACTION); }).find("FederateNotExecutionMember"));
    partner.say('q');
    EXPECT_EQ(0, partner.run->waitForExit(30, [&] { rti->tick(0.0, 0.01); })) << partner.run->errors();
    // Gone once nobody is joined: the refused joiner was never counted as a member.
    bool destroyed = false;
    for (int i = 0; i < 50 && !destroyed; ++i) {
      destroyed = failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty();
      if (!destroyed) ::usleep(100000);
    }
    EXPECT_TRUE(destroyed);
  });
}

INSTANTIATE_TEST_SUITE_P(Models, FloatTimes13InAnIntegerFederation, testing::Values(0, 1, 2, 3),
                         [](testing::TestParamInfo<int> const& info) { return "Model" + std::to_string(info.param); });

}  // namespace

// The time implementation a federate written to the 1516-2000 API names when it creates a federation, through a
// real dorazad and its hubrelay and without them, each in a private network namespace: the creation hands the name
// on whatever this federate's time library has (a federate of another library may join on it); only the join of
// this federate to a federation on a time its library does not have fails, with an exception of the join's list.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

class TimeNames2000 : public testing::TestWithParam<bool> {};

TEST_P(TimeNames2000, TheCreationHandsTheNameOnAndOnlyTheJoinNeedsTheTime) {
  bool const throughDorazad = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    std::unique_ptr<daztest::DorazadRun> executive;
    if (throughDorazad) {
      executive = std::make_unique<daztest::DorazadRun>(dir, true, net);
      ASSERT_TRUE(executive->forwarderStarted() && executive->ready()) << executive->log();
    }
    std::wstring const settings = throughDorazad ? daztest::federateSettings(true, std::string(), net)
                                                 : QorTest::steps::withoutDorazad(L"239.17.0.211", 27611);
    Recorder federate;
    auto rti = ambassador(settings, 20);
    struct Case {
      wchar_t const* name;
      bool joined;
    };
    // The 1516-2010 times of the dorazad and an unknown name: created, but not this library's times.
    Case const cases[] = {
        {L"HLAinteger64Time", false},
        {L"NoSuchTime", false},
        {L"hlafloat64time", false},
        {L"HLAfloat64Time", true},
        {L"", true},
    };
    for (Case const& c : cases) {
      std::wstring const federation = L"Named" + std::to_wstring(&c - cases);
      SCOPED_TRACE("time implementation \"" + narrow(c.name) + "\"");
      std::string outcome = "none";
      try {
        rti->createFederationExecution(federation, theVehicles, c.name);
      } catch (rti1516::Exception const& e) {
        outcome = narrow(e.what());
      }
      EXPECT_EQ("none", outcome);
      std::string joinOutcome = "joined";
      try {
        rti->joinFederationExecution(L"Member2000", federation, federate);
      } catch (rti1516::RTIinternalError const& e) {
        joinOutcome = narrow(e.what());
      } catch (rti1516::Exception const& e) {
        joinOutcome = "another exception: " + narrow(e.what());
      }
      if (c.joined) {
        ASSERT_EQ("joined", joinOutcome);
        rti->resignFederationExecution(rti1516::NO_ACTION);
      } else {
        EXPECT_NE(std::string::npos, joinOutcome.find("RTIinternalError")) << joinOutcome;
        EXPECT_NE(std::string::npos, joinOutcome.find(narrow(c.name))) << joinOutcome;
      }
      EXPECT_NO_THROW(rti->destroyFederationExecution(federation));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, TimeNames2000, testing::Values(true, false),
                         [](testing::TestParamInfo<bool> const& info) {
                           return info.param ? "ThroughTheDorazad" : "WithoutTheDorazad";
                         });

}  // namespace

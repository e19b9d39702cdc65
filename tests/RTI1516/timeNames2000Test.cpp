// The time implementation a federate written to the 1516-2000 API names when it creates a federation, through a
// real dorazad and its hubrelay and without them, each in a private network namespace: a time its time library
// does not have fails the creation with CouldNotCreateLogicalTimeFactory naming that time, and leaves no
// federation behind; the library's own time, by its name or by the empty name, is created and joined.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

class TimeNames2000 : public testing::TestWithParam<bool> {};

TEST_P(TimeNames2000, OnlyATimeTheLibraryHasIsCreated) {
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
    CaptureNotify warnings(QORRti::DtWarn);
    Recorder federate;
    auto rti = ambassador(settings, 20);
    struct Case {
      wchar_t const* name;
      bool created;
    };
    Case const cases[] = {
        {L"NoSuchTime", false},
        {L"HLAinteger64Time", false},
        {L"hlafloat64time", false},
        {L"HLAfloat64Time", true},
        {L"", true},
    };
    for (Case const& c : cases) {
      std::wstring const federation = L"Named" + std::to_wstring(&c - cases);
      SCOPED_TRACE("time implementation \"" + narrow(c.name) + "\"");
      std::string refusal = "none";
      try {
        rti->createFederationExecution(federation, theVehicles, c.name);
      } catch (rti1516::CouldNotCreateLogicalTimeFactory const& e) {
        refusal = narrow(e.what());
      } catch (rti1516::Exception const& e) {
        refusal = "another exception: " + narrow(e.what());
      }
      if (!c.created) {
        std::string const expected = "Could not create federation " + narrow(federation) +
                                     ": the time library has no logical time factory for the time implementation \"" +
                                     narrow(c.name) + "\"";
        EXPECT_NE(std::string::npos, refusal.find(expected)) << refusal;
        EXPECT_TRUE(warnings.contains(expected)) << warnings.text();
        if (throughDorazad) {
          // Nothing was created: the name is free for a creation on the library's time.
          EXPECT_NO_THROW(rti->createFederationExecution(federation, theVehicles, L"HLAfloat64Time"));
          EXPECT_NO_THROW(rti->destroyFederationExecution(federation));
        }
        continue;
      }
      ASSERT_EQ("none", refusal);
      rti->joinFederationExecution(L"Member2000", federation, federate);
      rti->resignFederationExecution(rti1516::NO_ACTION);
      EXPECT_NO_THROW(rti->destroyFederationExecution(federation));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, TimeNames2000, testing::Values(true, false),
                         [](testing::TestParamInfo<bool> const& info) {
                           return info.param ? "ThroughTheDorazad" : "WithoutTheDorazad";
                         });

}  // namespace

// The time of a requested save, checked for an HLA 1.3 federate joined through a real dorazad and hubrelay in a
// private network namespace: a regulating federate may not save before its logical time plus lookahead, and
// says so in the words of its API; a later time is accepted.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <thread>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "SaveTime13";

TEST(SaveTime13, ASaveBeforeLogicalTimePlusLookaheadIsRefused) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("savetime13");
    daztest::Network net;
    net.port = 27465;
    net.group = "239.17.0.65";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(
        false,
        "(setqb RTI_enableSaveRestoreWhenUsingDorazad 1)\n(setqb RTI_enableNameReservation 0)\n"
        "(setqb RTI_momServiceAvailable 0)\n",
        net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador(theFederation);
    ASSERT_TRUE(rti) << dorazad.log();
    rti->joinFederationExecution("Saver", theFederation, &federate);
    rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.has("regulating 0"); }, 20));

    struct Case {
      double time;
      std::string expected;
    };
    for (Case const& c : {Case{0.5, "FederationTimeAlreadyPassed Save time is less than logical time plus lookahead."},
                          Case{2.0, ""}})
      EXPECT_EQ(c.expected, failureOf([&] { rti->requestFederationSave("s", RTIfedTime(c.time)); })) << c.time;
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

}  // namespace

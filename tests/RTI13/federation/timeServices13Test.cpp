// The HLA 1.3 time services in the states where they differ from the 1516 ones, for a federate joined through a
// real dorazad and hubrelay in a private network namespace: the lookahead is asked for and changed whether or not
// the federate regulates or advances, a retraction handle is either valid or invalid, and a requested save's time
// is checked against logical time plus lookahead also for a federate that does not regulate.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "TimeServices13";

double lookaheadOf(RTI::RTIambassador& rti) {
  RTIfedTime answer(-7.0);
  rti.queryLookahead(answer);
  return answer.getTime();
}

TEST(TimeServices13, LookaheadRetractionAndSaveTimeFollowTheHla13States) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("timeservices13");
    daztest::Network net;
    net.port = 27601;
    net.group = "239.17.0.201";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    // Save and restore off, quietly: the save time is checked all the same.
    std::wstring const wide = daztest::federateSettings(
        false,
        "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 1)\n"
        "(setqb RTI_nextEventRequestAndRetractServiceEnabled 1)\n"
        "(setqb RTI_enableSaveRestoreWhenUsingDorazad 0)\n(setqb RTI_throwExceptionForDisabledService 0)\n",
        net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Recorder federate;
    auto rti = joinedTo(theFederation, "Clock", federate);

    // Neither regulating nor advancing: the lookahead is answered and changed.
    EXPECT_EQ("", failureOf([&] { EXPECT_EQ(0.0, lookaheadOf(*rti)); }));
    EXPECT_EQ("", failureOf([&] { rti->modifyLookahead(RTIfedTime(2.0)); }));
    EXPECT_EQ("", failureOf([&] { EXPECT_EQ(2.0, lookaheadOf(*rti)); }));

    // A federate that does not regulate, in a federation without a regulator: the save time is checked against
    // its logical time plus lookahead, and a later one is taken.
    rti->timeAdvanceRequest(RTIfedTime(3.0));
    // While the advance is open the lookahead still changes.
    EXPECT_EQ("", failureOf([&] { rti->modifyLookahead(RTIfedTime(1.0)); }));
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.has("granted 3"); }, 20));
    struct SaveCase {
      double time;
      std::string expected;
    };
    for (SaveCase const& c :
         {SaveCase{2.0, "FederationTimeAlreadyPassed Save time is less than logical time plus lookahead."},
          SaveCase{10.0, ""}})
      EXPECT_EQ(c.expected, failureOf([&] { rti->requestFederationSave("s", RTIfedTime(c.time)); })) << c.time;

    // Regulating: a handle of a sent event is retracted once; then, like one never handed out or another
    // federate's, it is invalid.
    rti->enableTimeRegulation(RTIfedTime(3.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.has("regulating 3"); }, 20));
    RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
    rti->publishInteractionClass(fire);
    auto const target = parameters({{rti->getParameterHandle("target", fire), "t"}});
    RTI::EventRetractionHandle const sent = rti->sendInteraction(fire, *target, RTIfedTime(8.0), "x");
    EXPECT_EQ("", failureOf([&] { rti->retract(sent); }));
    RTI::EventRetractionHandle never = sent;
    never.theSerialNumber += 1000;
    RTI::EventRetractionHandle other = sent;
    other.sendingFederate += 1;
    for (RTI::EventRetractionHandle const& invalid : {sent, never, other})
      EXPECT_EQ("InvalidRetractionHandle ", failureOf([&] { rti->retract(invalid); }))
          << invalid.sendingFederate << "/" << invalid.theSerialNumber;
    rti->unpublishInteractionClass(fire);
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace

// Which HLA 1.3 federate's time stamps are bounded, through a real dorazad and hubrelay in a private network
// namespace: a regulating federate's stamps below its time plus lookahead are refused with InvalidFederationTime;
// once it has ended regulation, and while a new request for it waits for its callback, they are sent; a federate
// that never regulated sends below its time plus lookahead. The other federate receives what was sent.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "TimedSendBound13";
std::string const theRefusal = "InvalidFederationTime Unable to process sendInteraction.";

TEST(TimedSendBound13, OnlyARegulatingFederatesTimeStampsAreBounded) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("timedsend13");
    daztest::Network net;
    net.port = 27607;
    net.group = "239.17.0.207";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide =
        daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 1)\n", net);
    std::string const settings(wide.begin(), wide.end());

    // Never regulating, with lookahead 2 at time 5: a stamp of 6 is sent. Then it counts what the other sent.
    Forked other(90, [&](int up, int down) {
      useSettings(dir, "other.rid", settings);
      Recorder federate;
      auto rti = joinedTo(theFederation, "Other", federate);
      std::string failures;
      auto const check = checkInto(failures);
      RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
      rti->publishInteractionClass(fire);
      rti->subscribeInteractionClass(fire);
      auto const target = parameters({{rti->getParameterHandle("target", fire), "t"}});
      rti->modifyLookahead(RTIfedTime(2.0));
      rti->timeAdvanceRequest(RTIfedTime(5.0));
      check(tickUntil(
                *rti, [&] { return federate.has("granted 5"); }, 30),
            "not granted 5");
      std::string const sent = failureOf([&] { rti->sendInteraction(fire, *target, RTIfedTime(6.0), "never"); });
      check(sent.empty(), "a federate that never regulated had its stamp refused: " + sent);
      say(up, 'r');
      check(tickUntil(
                *rti, [&] { return federate.arrivals.size() >= 3; }, 60),
            "the other's stamped sends did not all come: " + std::to_string(federate.arrivals.size()));
      // By their tags, in the order sent.
      std::vector<std::string> came;
      for (std::string const& line : federate.arrivals) came.push_back(line.substr(0, line.find(':')));
      std::vector<std::string> const expected = {"off", "off", "pending"};
      check(came == expected, "the arrivals differ from what was sent unregulated");
      if (!tickUntilWord(*rti, down, 'q', 60)) failures += "never told to quit; ";
      resignAndDestroy(*rti, theFederation);
      return failures;
    });
    ASSERT_TRUE(other.started());

    // A refusal that leaves the steps fails the test with its text.
    try {
      useSettings(dir, "federate.rid", settings);
      Recorder federate;
      auto rti = joinedTo(theFederation, "Bounded", federate);
      RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
      rti->publishInteractionClass(fire);
      rti->subscribeInteractionClass(fire);
      auto const target = parameters({{rti->getParameterHandle("target", fire), "t"}});
      auto const send = [&](double time, char const* tag) {
        return failureOf([&] { rti->sendInteraction(fire, *target, RTIfedTime(time), tag); });
      };
      ASSERT_TRUE(tickUntilWord(*rti, other.fromChild(), 'r', 90)) << other.report(1000);

      rti->enableTimeRegulation(RTIfedTime(5.0), RTIfedTime(1.0));
      ASSERT_TRUE(tickUntil(
          *rti, [&] { return federate.has("regulating 5"); }, 30));
      EXPECT_EQ(theRefusal, send(5.0, "regulating"));
      rti->disableTimeRegulation();
      EXPECT_EQ("", send(5.0, "off"));
      EXPECT_EQ("", send(2.0, "off"));
      rti->enableTimeRegulation(RTIfedTime(5.0), RTIfedTime(1.0));
      // Not regulating until the callback has been ticked.
      EXPECT_EQ("", send(5.0, "pending"));
      int regulated = 0;
      ASSERT_TRUE(tickUntil(
          *rti,
          [&] {
            regulated = 0;
            for (auto const& line : federate.lines) regulated += line == "regulating 5";
            return regulated == 2;
          },
          30));
      EXPECT_EQ(theRefusal, send(5.0, "again"));
      rti->disableTimeRegulation();

      other.say('q');
      // Ticking meanwhile: a federate that stays away from the RTI for long is taken for gone.
      std::string report = "no report";
      tickUntil(
          *rti, [&] { return (report = other.report(0)) != "no report"; }, 90);
      EXPECT_EQ("", report);
      resignAndDestroy(*rti, theFederation);
    } catch (RTI::Exception const& e) {
      ADD_FAILURE() << "the RTI refused: " << exceptionText(e) << "\n" << other.report(30000);
    }
  });
}

}  // namespace

// The time an HLA 1.3 federate names when it asks to regulate, through a real dorazad and the hubrelay it starts in
// a private network namespace: regulation begins at that time when it is not before the federate's own, a time
// before it is refused with InvalidFederationTime, and a constrained federate regulates from its own time only.
// A negative lookahead is refused before the time is looked at. Each refusal carries an empty reason.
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

char const* const theFederation = "RegulationStart13";

TEST(RegulationStart13, RegulationBeginsAtTheNamedTimeAndNeverBeforeTheFederatesOwn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("regstart13");
    daztest::Network net;
    net.port = 27523;
    net.group = "239.17.0.123";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Recorder federate;
    auto rti = joinedTo(theFederation, "Clock", federate);

    // Neither regulating nor constrained, the federate advances to 3 at once.
    rti->timeAdvanceRequest(RTIfedTime(3.0));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("granted 3"); }, 20));
    struct Refusal {
      double time, lookahead;
      char const* expected;
    } const refusals[] = {
        {2.0, 1.0, "InvalidFederationTime "},
        {2.0, -1.0, "InvalidLookahead "},
    };
    for (Refusal const& r : refusals)
      EXPECT_EQ(r.expected,
                failureOf([&] { rti->enableTimeRegulation(RTIfedTime(r.time), RTIfedTime(r.lookahead)); }))
          << r.time << " " << r.lookahead;
    EXPECT_FALSE(federate.has("regulating 3")) << "a refused request enabled regulation";

    // A later time is taken: regulation begins there and the federate's time is that time.
    rti->enableTimeRegulation(RTIfedTime(5.0), RTIfedTime(1.0));
    EXPECT_TRUE(tickUntil(
        *rti, [&] { return federate.has("regulating 5"); }, 20))
        << [&] {
             std::string all;
             for (auto const& line : federate.lines) all += line + ", ";
             return all;
           }();
    RTIfedTime now;
    rti->queryFederateTime(now);
    EXPECT_EQ(5.0, now.getTime());

    // Constrained, the federate regulates from its own time and no other.
    rti->disableTimeRegulation();
    rti->enableTimeConstrained();
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("constrained 5"); }, 20));
    EXPECT_EQ("InvalidFederationTime ",
              failureOf([&] { rti->enableTimeRegulation(RTIfedTime(6.0), RTIfedTime(1.0)); }));
    EXPECT_EQ("", failureOf([&] { rti->enableTimeRegulation(RTIfedTime(5.0), RTIfedTime(1.0)); }));
    int regulated = 0;
    EXPECT_TRUE(tickUntil(
        *rti,
        [&] {
          regulated = 0;
          for (auto const& line : federate.lines) regulated += line == "regulating 5";
          return regulated == 2;
        },
        20));
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace

// Two HLA 1.3 federates that create and join a new federation at the same moment, through a real dorazad and the
// hubrelay it starts, in a private network namespace: both join and stay joined; neither is resigned behind its
// back. Several rounds, each with a federation of its own, since the two may meet in any order.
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

std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";

// A federate that creates and joins the federation when told, ticks a while and resigns; any exception on the way
// is its finding.
std::function<std::string(int, int)> joiner(std::string federation, std::string name) {
  return [federation, name](int up, int down) -> std::string {
    if (hear(down, 30000) != 'g') return name + " never told to go";
    Recorder federate;
    auto rti = joinedTo(federation.c_str(), name.c_str(), federate, theMomFed);
    say(up, 'j');
    tickFor(*rti, 2.5);
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    return std::string();
  };
}

TEST(ConcurrentJoin13, BothFederatesOfANewFederationStayJoined) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("concurrentjoin13");
    daztest::Network net;
    net.port = 27481;
    net.group = "239.17.0.81";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false, "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_enableNameReservation 0)\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    std::string failures;
    for (int round = 0; round < 4 && failures.empty(); ++round) {
      std::string const federation = "Race13_" + std::to_string(round);
      Forked first(40, joiner(federation, "First"));
      Forked second(40, joiner(federation, "Second"));
      ASSERT_TRUE(first.started() && second.started());
      first.say('g');
      second.say('g');
      for (Forked const* child : {&first, &second}) {
        std::string const report = child->report(30000);
        if (!report.empty()) failures += "round " + std::to_string(round) + ": " + report + "\n";
      }
    }
    EXPECT_EQ("", failures) << dorazad.stop();
  });
}

}  // namespace

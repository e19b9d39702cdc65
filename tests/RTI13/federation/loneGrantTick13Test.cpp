// A lone HLA 1.3 federate's grant through a real dorazad: neither regulating nor constrained, it sends no time
// message and none brings its grant, the LRC decides it itself. tick(min, max) delivers it at once instead of at
// the end of its minimum.
#include <gtest/gtest.h>

#include <NullFederateAmbassador.hh>
#include <RTI.hh>
#include <chrono>
#include <fedtime.hh>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// When the grant came, in seconds from the start of the tick that delivered it.
class GrantClock : public NullFederateAmbassador {
 public:
  void timeAdvanceGrant(RTI::FedTime const&) override {
    ++grants;
    at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::chrono::steady_clock::time_point start;
  int grants = 0;
  double at = -1;
};

TEST(LoneGrantTick13, TickMinMaxDeliversAGrantNoMessageBringsAtOnce) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lonetick13");
    daztest::Network net;
    net.port = 27531;
    net.group = "239.17.0.131";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    GrantClock federate;
    auto rti = joinedTo("LoneTick13", "Lone", federate);
    rti->timeAdvanceRequest(RTIfedTime(3.0));
    federate.start = std::chrono::steady_clock::now();
    rti->tick(4.0, 6.0);
    EXPECT_EQ(1, federate.grants);
    EXPECT_GE(federate.at, 0.0);
    EXPECT_LT(federate.at, 2.0) << "the grant waited for the end of the tick's minimum";
    rti->resignFederationExecution(RTI::NO_ACTION);
    try {
      rti->destroyFederationExecution("LoneTick13");
    } catch (RTI::Exception const&) {
    }
  });
}

}  // namespace

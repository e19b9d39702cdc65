// A lone HLA 1.3 federate that polls in a loop (tick() or tick(0, max)), polls that keep finding nothing: a grant
// that is pending is delivered by the first poll after it, and tick(min, max) still waits for its minimum. Through a real dorazad, in the processing models that decide the grant on the federate's
// thread (model 2 hands it over from its receive thread).
#include <gtest/gtest.h>

#include <NullFederateAmbassador.hh>
#include <RTI.hh>
#include <chrono>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// A long run of empty polls.
constexpr int theEmptyPolls = 400;

class Granted : public NullFederateAmbassador {
 public:
  void timeAdvanceGrant(RTI::FedTime const&) override { ++grants; }
  int grants = 0;
};

class PollingTick13 : public ::testing::TestWithParam<int> {};

TEST_P(PollingTick13, APendingGrantComesWithTheFirstPollAndTheMinimumHolds) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("pollingtick13");
    daztest::Network net;
    net.port = 27533;
    net.group = "239.17.0.133";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(
        false, "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_processingModel " + std::to_string(model) + ")\n", net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Granted federate;
    auto rti = joinedTo("PollingTick13", "Poller", federate);
    struct Form {
      char const* what;
      std::function<void()> poll;
    };
    Form const forms[] = {
        {"tick()", [&] { rti->tick(); }},
        {"tick(0.0, 0.01)", [&] { rti->tick(0.0, 0.01); }},
    };
    double next = 0;
    for (Form const& form : forms) {
      federate.grants = 0;
      for (int i = 0; i < theEmptyPolls; ++i) form.poll();
      EXPECT_EQ(0, federate.grants) << form.what << ": a grant came before it was asked for";
      next += 1;
      rti->timeAdvanceRequest(RTIfedTime(next));
      form.poll();
      EXPECT_EQ(1, federate.grants) << form.what << ": the first poll after the request did not deliver the grant";
      for (int i = 0; i < 200 && federate.grants == 0; ++i) rti->tick(0.05, 0.1);
    }
    for (int i = 0; i < theEmptyPolls; ++i) rti->tick(0.0, 0.01);
    auto const start = std::chrono::steady_clock::now();
    rti->tick(0.3, 0.5);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.29)
        << "tick(0.3, 0.5) returned before its minimum";
    rti->resignFederationExecution(RTI::NO_ACTION);
    try {
      rti->destroyFederationExecution("PollingTick13");
    } catch (RTI::Exception const&) {
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Models, PollingTick13, ::testing::Values(0, 1),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace

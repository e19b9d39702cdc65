// A lone 1516-2000 federate that polls in a loop (evokeMultipleCallbacks(0, max) or evokeCallback(0)) that keeps
// finding nothing: a grant that is pending is still delivered by the first poll after it, and a minimum is still
// waited for. Through a real dorazad, in the processing models that decide the grant on
// the federate's thread.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "dorazad1516.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

// A long run of empty polls before the request.
constexpr int theEmptyPolls = 400;

class Granted : public rti1516::NullFederateAmbassador {
 public:
  void timeAdvanceGrant(rti1516::LogicalTime const&) override { ++grants; }
  int grants = 0;
};

// Reports, per poll form: the grants a run of empty polls delivered, then those the first poll after the request
// delivered; at the end the milliseconds evokeMultipleCallbacks(0.3, 0.5) took with nothing pending.
int runPoller(ChildFederate& self, int model) {
  Granted federate;
  auto rti = fed1516::ambassador(
      daztest::federateSettings(false, "(setqb RTI_processingModel " + std::to_string(model) + ")\n"), 20);
  fed1516::createIfMissing(*rti, L"Polling2000");
  rti->joinFederationExecution(L"poller", L"Polling2000", federate);
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  auto const polls = {
      std::function<void()>([&] { rti->evokeMultipleCallbacks(0.0, 0.01); }),
      std::function<void()>([&] { rti->evokeCallback(0.0); }),
  };
  double next = 0;
  for (auto const& poll : polls) {
    federate.grants = 0;
    for (int i = 0; i < theEmptyPolls; ++i) poll();
    self.report(federate.grants);
    next += 1;
    rti->timeAdvanceRequest(*fed1516::timeAt(*factory, next));
    poll();
    self.report(federate.grants);
    if (!QorTest::steps::evokeUntil(
            *rti, [&] { return federate.grants == 1; }, 20))
      return 5;
  }
  for (int i = 0; i < theEmptyPolls; ++i) rti->evokeMultipleCallbacks(0.0, 0.01);
  auto const start = std::chrono::steady_clock::now();
  rti->evokeMultipleCallbacks(0.3, 0.5);
  self.report(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  rti->resignFederationExecution(rti1516::NO_ACTION);
  try {
    fed1516::destroyOnceResigned(*rti, L"Polling2000", 50);
  } catch (rti1516::FederationExecutionDoesNotExist const&) {
  }
  return 0;
}

class PollingEvoke1516 : public ::testing::TestWithParam<int> {};

TEST_P(PollingEvoke1516, APendingGrantComesWithTheFirstPollAndTheMinimumHolds) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const model = GetParam();
    QorTest::TempDir dir("polling-evoke-2000");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate poller([model](ChildFederate& self) { return runPoller(self, model); }, 120);
    for (char const* form : {"evokeMultipleCallbacks(0.0, 0.01)", "evokeCallback(0.0)"}) {
      long long before = -1, after = -1;
      ASSERT_TRUE(poller.read(before, 60000) && poller.read(after, 60000)) << form << "\n" << dorazad.log();
      EXPECT_EQ(0, before) << form << ": a grant came before it was asked for";
      EXPECT_EQ(1, after) << form << ": the first poll after the request did not deliver the pending grant";
    }
    long long millis = -1;
    ASSERT_TRUE(poller.read(millis, 60000)) << dorazad.log();
    EXPECT_GE(millis, 290) << "evokeMultipleCallbacks(0.3, 0.5) returned before its minimum";
    EXPECT_EQ(0, poller.finish(30.0));
  });
}

// Model 2 hands the grant over from its receive thread: it is not yet pending when the request returns.
INSTANTIATE_TEST_SUITE_P(Models, PollingEvoke1516, ::testing::Values(0, 1),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace

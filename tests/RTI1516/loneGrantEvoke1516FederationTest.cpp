// A lone 1516-2000 federate's grants through a real dorazad: neither regulating nor constrained, it sends no time
// message and none brings its grants, its LRC decides them itself.
// evokeCallback returns with the grant instead of after its whole minimum, and one evokeMultipleCallbacks delivers
// a chain of grants whose requests the grant callback makes, not one grant per call.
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

class Chain : public rti1516::NullFederateAmbassador {
 public:
  void timeAdvanceGrant(rti1516::LogicalTime const&) override {
    ++grants;
    if (grants < chain) ask();
  }
  void ask() {
    next += 1;
    rti->timeAdvanceRequest(*fed1516::timeAt(*factory, next));
  }
  rti1516::RTIambassador* rti = nullptr;
  rti1516::LogicalTimeFactory* factory = nullptr;
  int grants = 0, chain = 1;
  double next = 0;
};

// Reports: evokeCallback's result, the grants within it, its milliseconds, then the grants of a chain of 20 that
// one evokeMultipleCallbacks delivered.
int runLone(ChildFederate& self, int model) {
  Chain federate;
  auto rti = fed1516::ambassador(
      daztest::federateSettings(false, "(setqb RTI_processingModel " + std::to_string(model) + ")\n"), 20);
  fed1516::createIfMissing(*rti, L"Lone2000");
  rti->joinFederationExecution(L"lone", L"Lone2000", federate);
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  federate.rti = rti.get();
  federate.factory = factory.get();
  auto const until = [&](auto const& done) { return QorTest::steps::evokeUntil(*rti, done, 20); };

  federate.ask();
  auto const start = std::chrono::steady_clock::now();
  bool const result = rti->evokeCallback(20.0);
  auto const took = std::chrono::steady_clock::now() - start;
  self.report(result ? 1 : 0);
  self.report(federate.grants);
  self.report(std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
  if (!until([&] { return federate.grants == 1; })) return 5;

  federate.grants = 0;
  federate.chain = 20;
  federate.ask();
  rti->evokeMultipleCallbacks(0.5, 30.0);
  self.report(federate.grants);

  rti->resignFederationExecution(rti1516::NO_ACTION);
  try {
    fed1516::destroyOnceResigned(*rti, L"Lone2000", 50);
  } catch (rti1516::FederationExecutionDoesNotExist const&) {
  }
  return 0;
}

class LoneGrantEvoke1516 : public ::testing::TestWithParam<int> {};

TEST_P(LoneGrantEvoke1516, AGrantNoMessageBringsEndsTheEvokeWait) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const model = GetParam();
    QorTest::TempDir dir("lone-grant-2000");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate lone([model](ChildFederate& self) { return runLone(self, model); }, 120);
    long long result = -1, grants = -1, millis = -1, chained = -1;
    ASSERT_TRUE(lone.read(result, 60000) && lone.read(grants, 60000) && lone.read(millis, 60000))
        << "no evokeCallback findings\n"
        << dorazad.log();
    EXPECT_EQ(1, result) << "evokeCallback reported no callback";
    EXPECT_EQ(1, grants) << "the grant did not come within evokeCallback";
    EXPECT_LT(millis, 10000) << "evokeCallback(20.0) waited for input although its grant was ready";
    ASSERT_TRUE(lone.read(chained, 60000)) << "no evokeMultipleCallbacks findings\n" << dorazad.log();
    EXPECT_EQ(20, chained) << "grants chained from their callbacks within one evokeMultipleCallbacks";
    EXPECT_EQ(0, lone.finish(30.0));
  });
}

INSTANTIATE_TEST_SUITE_P(Models, LoneGrantEvoke1516, ::testing::Values(1, 2),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace

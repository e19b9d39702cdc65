// A lone federate's grants through the dorazad: neither regulating nor constrained, it sends no time message and
// none brings its grants, the LRC decides them itself. An evoke
// that waits for input must still deliver them at once: evokeCallback returns with the grant instead of after its
// whole minimum, and one evokeMultipleCallbacks delivers a chain of grants whose requests the grant callback makes,
// not one grant per call. For each kind of request and in processing models 1 and 2.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

enum class Request { Tar, Tara, Nmr, Nmra, Flush };

struct LoneCase {
  Request request;
  int model;
  char const* name;
  bool managed = false;  // regulating and constrained; else neither, and no time message ever leaves
};

// Asks for the next step from inside each grant until the chain has its length.
class ChainFederate : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    ++grants;
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
    if (grants < chain) ask(granted + 1);
  }
  void ask(double time) {
    rti1516e::HLAfloat64Time const t(time);
    switch (request) {
      case Request::Tar:
        rti->timeAdvanceRequest(t);
        break;
      case Request::Tara:
        rti->timeAdvanceRequestAvailable(t);
        break;
      case Request::Nmr:
        rti->nextMessageRequest(t);
        break;
      case Request::Nmra:
        rti->nextMessageRequestAvailable(t);
        break;
      case Request::Flush:
        rti->flushQueueRequest(t);
        break;
    }
  }

  rti1516e::RTIambassador* rti = nullptr;
  Request request = Request::Tar;
  bool regulating = false, constrained = false;
  int grants = 0, chain = 1;
  double granted = 0;
};

// Reports: evokeCallback's result, whether its grant came in it, its milliseconds; then the grants one
// evokeMultipleCallbacks delivered of a chain of 20.
int runLone(ChildFederate& self, LoneCase const& c) {
  ChainFederate federate;
  auto rti = daztest::connected(federate, false, "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n");
  federate.rti = rti.get();
  federate.request = c.request;
  daztest::createIfMissing(*rti, L"Lone", daztest::theVehicles);
  rti->joinFederationExecution(L"lone", L"Lone", L"Lone", {daztest::theVehicles});
  auto const until = [&](auto const& done) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) rti->evokeMultipleCallbacks(0.0, 0.01);
    return done();
  };
  if (c.managed) {
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
    if (!until([&] { return federate.regulating; })) return 3;
    rti->enableTimeConstrained();
    if (!until([&] { return federate.constrained; })) return 4;
  }

  federate.ask(1);
  auto const start = std::chrono::steady_clock::now();
  bool const result = rti->evokeCallback(20.0);
  auto const took = std::chrono::steady_clock::now() - start;
  self.report(result ? 1 : 0);
  self.report(federate.grants);
  self.report(std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
  if (!until([&] { return federate.grants == 1; })) return 5;

  federate.grants = 0;
  federate.chain = 20;
  federate.ask(federate.granted + 1);
  rti->evokeMultipleCallbacks(0.5, 30.0);
  self.report(federate.grants);

  rti->resignFederationExecution(rti1516e::NO_ACTION);
  try {
    daztest::destroyOnceResigned(*rti, L"Lone", 50);
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

class LoneGrantEvoke : public ::testing::TestWithParam<LoneCase> {};

TEST_P(LoneGrantEvoke, AGrantNoMessageBringsEndsTheEvokeWait) {
  QOR_RUN_IN_PRIVATE_NETNS({
    LoneCase const c = GetParam();
    QorTest::TempDir dir("lone-grant");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate lone([c](ChildFederate& self) { return runLone(self, c); }, 120);
    long long result = -1, grants = -1, millis = -1, chained = -1;
    ASSERT_TRUE(lone.read(result, 60000) && lone.read(grants, 60000) && lone.read(millis, 60000))
        << "no evokeCallback findings\n"
        << dorazad.stop();
    EXPECT_EQ(1, result) << "evokeCallback reported no callback";
    EXPECT_EQ(1, grants) << "the grant did not come within evokeCallback";
    EXPECT_LT(millis, 10000) << "evokeCallback(20.0) waited for input although its grant was ready";
    ASSERT_TRUE(lone.read(chained, 60000)) << "no evokeMultipleCallbacks findings\n" << dorazad.stop();
    EXPECT_EQ(20, chained) << "grants chained from their callbacks within one evokeMultipleCallbacks";
    EXPECT_EQ(0, lone.finish(30.0));
  });
}

LoneCase const theCases[] = {
    {Request::Tar, 1, "TimeAdvanceModel1"},        {Request::Tar, 2, "TimeAdvanceModel2"},
    {Request::Tara, 1, "TimeAdvanceAvailableModel1"}, {Request::Nmr, 1, "NextMessageModel1"},
    {Request::Nmr, 2, "NextMessageModel2"},        {Request::Nmra, 1, "NextMessageAvailableModel1"},
    {Request::Flush, 1, "FlushQueueModel1"},
    {Request::Tar, 1, "TimeAdvanceRegulatingConstrainedModel1", true},
};

INSTANTIATE_TEST_SUITE_P(Requests, LoneGrantEvoke, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<LoneCase> const& info) { return info.param.name; });

}  // namespace

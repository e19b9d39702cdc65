// A flush queue request made while the dorazad holds the constrained federates (a federate is becoming
// regulating and a constrained one has not answered yet) through real federate processes: the grant waits for the
// hold to end and is never beyond the requested time. Once it was granted at once at the final time.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <string>
#include <thread>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";

class HoldFederate : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
    ++grants;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const&, rti1516e::OrderType, rti1516e::SupplementalReceiveInfo) override {
    ++events;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const&, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                          rti1516e::SupplementalReceiveInfo) override {
    ++events;
  }
  bool regulating = false, constrained = false;
  double granted = -1;
  int grants = 0, events = 0;
};

enum Part { Flusher, Sleeper, Newcomer };

// Each reports -1 once set up, then acts on the test's word: the flusher ('f') flushes to 5 and reports its
// grant and how many came; the sleeper ('s') stops evoking for a while, so that it answers the hold late; the
// newcomer ('r') sends a time-stamped event and asks to regulate, reporting -2 once asked.
int runPart(ChildFederate& self, Part part, int model) {
  HoldFederate federate;
  // The sleeper's LRC has no thread of its own that would answer the hold while it sleeps.
  int const own = part == Sleeper ? 0 : model;
  auto rti = daztest::connected(federate, false, "(setqb RTI_processingModel " + std::to_string(own) + ")\n");
  daztest::createIfMissing(*rti, L"Hold", theClock);
  rti->joinFederationExecution(L"part" + std::to_wstring(part), L"Hold", L"Hold", {theClock});
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  rti->publishInteractionClass(event);
  rti->subscribeInteractionClass(event);
  auto const until = [&](auto const& done, double seconds = 20) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) rti->evokeMultipleCallbacks(0.0, 0.01);
    return done();
  };
  if (part == Flusher) {
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
    if (!until([&] { return federate.regulating; })) return 3;
  }
  if (part != Newcomer) {
    rti->enableTimeConstrained();
    if (!until([&] { return federate.constrained; })) return 4;
  }
  self.report(-1);
  char const word = self.evokeUntilWord(*rti, 60);
  if (part == Sleeper && word == 's') {
    ::sleep(3);
  } else if (part == Newcomer && word == 'r') {
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
    self.report(-2);
    if (!until([&] { return federate.regulating; }, 30)) return 5;
    rti->sendInteraction(event, {}, rti1516e::VariableLengthData(), rti1516e::HLAfloat64Time(3.0));
  } else if (part == Flusher && word == 'f') {
    // Long enough for the hold to have reached this federate.
    until([] { return false; }, 0.5);
    rti->flushQueueRequest(rti1516e::HLAfloat64Time(5.0));
    if (!until([&] { return federate.grants > 0; }, 30)) return 6;
    std::fprintf(stderr, "flush granted at %g\n", federate.granted);
    self.report(static_cast<long long>(std::llround(federate.granted * 1000)));
    self.report(federate.grants);
  } else {
    return 7;
  }
  if (self.evokeUntilWord(*rti, 60) != 'q') return 8;
  try {
    rti->resignFederationExecution(rti1516e::NO_ACTION);
  } catch (rti1516e::Exception const&) {
    // The sleeper missed its heartbeats while it slept, and the dorazad may have let it go; what counts here is
    // the flusher's grant.
    if (part != Sleeper) throw;
  }
  try {
    daztest::destroyOnceResigned(*rti, L"Hold", 50);
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

class FlushDuringHold : public ::testing::TestWithParam<int> {};

TEST_P(FlushDuringHold, TheGrantWaitsForTheHoldAndStaysAtMostTheRequestedTime) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const model = GetParam();
    QorTest::TempDir dir("flush-hold");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate flusher([model](ChildFederate& self) { return runPart(self, Flusher, model); }, 120);
    long long mark = 0;
    ASSERT_TRUE(flusher.read(mark, 60000) && mark == -1) << "the flusher did not get ready";
    ChildFederate sleeper([model](ChildFederate& self) { return runPart(self, Sleeper, model); }, 120);
    ASSERT_TRUE(sleeper.read(mark, 60000) && mark == -1) << "the sleeper did not get ready";
    ChildFederate newcomer([model](ChildFederate& self) { return runPart(self, Newcomer, model); }, 120);
    ASSERT_TRUE(newcomer.read(mark, 60000) && mark == -1) << "the newcomer did not get ready";
    sleeper.say('s');
    newcomer.say('r');
    ASSERT_TRUE(newcomer.read(mark, 60000) && mark == -2) << "the newcomer did not ask to regulate";
    flusher.say('f');
    long long granted = -1, grants = -1;
    ASSERT_TRUE(flusher.read(granted, 60000) && flusher.read(grants, 60000)) << "no grant\n" << dorazad.stop();
    EXPECT_LE(granted, 5000) << "granted beyond the requested time";
    EXPECT_GE(granted, 0);
    EXPECT_EQ(1, grants);
    for (ChildFederate* c : {&flusher, &sleeper, &newcomer}) c->say('q');
    EXPECT_EQ(0, flusher.finish(30.0));
    EXPECT_EQ(0, sleeper.finish(30.0));
    EXPECT_EQ(0, newcomer.finish(30.0));
  });
}

INSTANTIATE_TEST_SUITE_P(Models, FlushDuringHold, ::testing::Values(1, 2),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace

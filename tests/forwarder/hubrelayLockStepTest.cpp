// Lock-step through the dorazad and its hubrelay with two, three or five federates: every federate must reach
// every step, granted at its request and in order, with every other federate's event of the step before the grant.
// The requests of a step come in different orders (the same federate first every step, a different one each step,
// or all at once) and under each processing model.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"
#include "timedReceiver.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_CLOCK_FOM;
int const theSteps = 30;
// Below the step: each grant waits for the bound that the last request of the step raises.
double const theLookahead = 0.5;

class LockStepFederate : public daztest::TimedReceiver {
 public:
  explicit LockStepFederate(int federates) : myFederates(federates) {}
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    double const at = value(time);
    // Each grant is the one asked for, one step after the last, and comes after every other federate's event
    // of the step.
    if (!advancing || at != requested || at != granted + 1 || eventsOfStep != myFederates - 1) wrongGrants++;
    granted = at;
    eventsOfStep = 0;
    advancing = false;
  }

  static double value(rti1516e::LogicalTime const& time) {
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }

  bool regulating = false, constrained = false, advancing = false;
  double granted = 0, requested = 0;
  int eventsOfStep = 0;
  long long wrongGrants = 0, wrongEvents = 0, events = 0;

 private:
  int const myFederates;
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType received) override {
    // Every event is sent at the sender's time plus its lookahead: within the step being asked for.
    double const at = value(time);
    if (received != rti1516e::TIMESTAMP || !advancing || !(at > granted) || at > requested) wrongEvents++;
    eventsOfStep++;
    events++;
  }
};

enum class Order { SameFirst, Rotating, Together };

struct LockStepCase {
  char const* name;
  int model;
  Order order;
  int federates;
};

// How long federate `index` waits before its request of `step`: 0 for the first of the step, a little more for
// each later one.
std::chrono::microseconds delayOf(Order order, int federates, int index, int step) {
  if (order == Order::Together) return std::chrono::microseconds(0);
  int const rank = order == Order::SameFirst ? index : (index + step) % federates;
  return std::chrono::microseconds(1500 * rank);
}

// Joins, regulates and is constrained, reports -1, waits for 'g', then advances by time-advance
// requests to theSteps, sending an event before each; reports 4, then grants wrong, events wrong, events and
// the steps reached.
int runFederate(ChildFederate& self, LockStepCase const& c, int index) {
  LockStepFederate federate(c.federates);
  auto rti = daztest::connected(federate, false, "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n");
  try {
    rti->createFederationExecution(L"LockStep", theClock, L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"member" + std::to_wstring(index), L"Member", L"LockStep", {theClock});
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  rti->publishInteractionClass(event);
  rti->subscribeInteractionClass(event);
  auto evokeUntil = [&](auto const& done) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rti->evokeMultipleCallbacks(0.0, 0.01);
    }
    return true;
  };
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(theLookahead));
  if (!evokeUntil([&] { return federate.regulating; })) return 3;
  rti->enableTimeConstrained();
  if (!evokeUntil([&] { return federate.constrained; })) return 4;
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'g') return 5;
  int reached = 0;
  for (int step = 1; step <= theSteps; ++step) {
    std::this_thread::sleep_for(delayOf(c.order, c.federates, index, step));
    federate.advancing = true;
    federate.requested = step;
    rti->sendInteraction(event, {}, rti1516e::VariableLengthData(),
                         rti1516e::HLAfloat64Time(federate.granted + theLookahead));
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(step));
    if (!evokeUntil([&] { return !federate.advancing; })) break;
    reached = step;
  }
  self.report(4);
  self.report(federate.wrongGrants);
  self.report(federate.wrongEvents);
  self.report(federate.events);
  self.report(reached);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  try {
    daztest::destroyOnceResigned(*rti, L"LockStep", 50);
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

class HubrelayLockStep : public ::testing::TestWithParam<LockStepCase> {};

TEST_P(HubrelayLockStep, EveryFederateGetsEveryGrantInOrderWithTheEventsBeforeIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    LockStepCase const c = GetParam();
    QorTest::TempDir dir("hubrelay-lockstep");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> children;
    for (int i = 0; i < c.federates; ++i)
      children.push_back(
          std::make_unique<ChildFederate>([c, i](ChildFederate& self) { return runFederate(self, c, i); }, 90));
    for (int i = 0; i < c.federates; ++i) {
      long long ready = 0;
      ASSERT_TRUE(children[i]->read(ready, 30000) && ready == -1) << "federate " << i << " did not get ready";
    }
    for (auto& child : children) child->say('g');
    for (int i = 0; i < c.federates; ++i) {
      SCOPED_TRACE("federate " + std::to_string(i));
      long long mark = 0;
      ASSERT_TRUE(children[i]->read(mark, 60000) && mark == 4) << "no findings\n" << dorazad.stop();
      long long wrongGrants = -1, wrongEvents = -1, events = -1, reached = -1;
      ASSERT_TRUE(children[i]->read(wrongGrants) && children[i]->read(wrongEvents) && children[i]->read(events) &&
                  children[i]->read(reached));
      EXPECT_EQ(theSteps, reached) << "a request was never granted";
      EXPECT_EQ(0, wrongGrants) << "grants out of order, at other times, or before the step's events";
      EXPECT_EQ(0, wrongEvents) << "events outside the step being asked for";
      EXPECT_EQ((c.federates - 1) * theSteps, events) << "events lost";
    }
    for (int i = 0; i < c.federates; ++i) EXPECT_EQ(0, children[i]->finish(30.0)) << "federate " << i;
  });
}

LockStepCase const theCases[] = {
    {"SameFirstModel0", 0, Order::SameFirst, 3},     {"RotatingModel1", 1, Order::Rotating, 3},
    {"TogetherModel2", 2, Order::Together, 3},       {"RotatingModel3", 3, Order::Rotating, 3},
    {"SameFirstModel3", 3, Order::SameFirst, 3},     {"TwoRotatingModel0", 0, Order::Rotating, 2},
    {"TwoTogetherModel3", 3, Order::Together, 2},    {"FiveRotatingModel2", 2, Order::Rotating, 5},
    {"FiveSameFirstModel1", 1, Order::SameFirst, 5},
};

INSTANTIATE_TEST_SUITE_P(Orders, HubrelayLockStep, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<LockStepCase> const& info) { return info.param.name; });

}  // namespace

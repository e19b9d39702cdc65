// Many federates advancing together through the dorazad program and its hubrelay, each in a process of its own,
// while others resign: each regulates and is constrained, sends a time-stamped event to all before every request
// and asks for the next step, some with their requests open when they leave, some several at once, some with
// objects their resignation deletes. The rest must go on being granted to the end: a grant that does not come
// within a generous bound is the fault.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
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

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";

enum class Request { Tar, Tara, Nmr, Nmra };

class Stepper : public daztest::TimedReceiver {
 public:
  // Enabling regulation or constraint is no grant: events at the time it gives may still come (a regulator that
  // lags by its lookahead sends at it); only a grant of a plain request excludes its own time.
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    granted = value(time);
    exclusive = false;
    regulating = true;
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    granted = std::max(granted.load(), value(time));
    exclusive = false;
    constrained = true;
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    double const at = value(time);
    if (at > requested || at < granted) ++wrongGrants;
    granted = at;
    exclusive = !available;
    advancing = false;
  }
  static double value(rti1516e::LogicalTime const& time) {
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }

  std::atomic<bool> regulating{false}, constrained{false}, advancing{false};
  std::atomic<double> granted{0}, requested{0};
  std::atomic<long long> wrongGrants{0}, events{0}, lateEvents{0};
  bool available = false;
  std::atomic<bool> exclusive{false};  // the granted time is past for time-stamped events

 private:
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType received) override {
    if (!constrained) return;
    ++events;
    double const at = value(time);
    // A time-stamped event comes while advancing, beyond the granted time (at it after an "available" grant, or
    // before the first grant).
    if (received != rti1516e::TIMESTAMP || at < granted || (at == granted && exclusive)) ++lateEvents;
  }
};

// How a federate leaves before the end.
enum class Leave {
  Stays,     // to the last step
  Instead,   // resigns instead of asking for the step
  Open,      // asks for the step, then resigns with the request open
  InFlight,  // sends its event for the step and resigns at once
};

struct Role {
  Leave leave = Leave::Stays;
  int at = 0;                // the step it leaves at
  bool objects = false;      // registers an object first, deleted by its resignation
  int startDelayMillis = 0;  // waits this long after the start before it joins
};

struct ConcurrentCase {
  char const* name;
  Request request;
  double lookahead;
  int model;       // the processing model
  bool immediate;  // callbacks on the RTI's thread instead of evoked
  bool barrier;    // all are told to start at once; else each starts as soon as its process runs
  std::vector<Role> roles;
};

int const theSteps = 30;
int const theGrantBoundSeconds = 30;
// On a loaded machine: a federate's whole run is bounded by this, its process's life beyond it.
int const theRunBoundSeconds = 200;
unsigned const theLifeSeconds = 250;

// With a barrier it reports -1 and waits for the start word. Then it reports its findings: 4, then 1 when it got to its
// end (minus the step it waited for when a grant did not come, -100 when regulation, -101 when constraint was not
// enabled), the grant it had, its GALT, wrong grants, late events, events.
int runFederate(ChildFederate& self, ConcurrentCase const& c, std::size_t index) {
  Role const& role = c.roles[index];
  Stepper federate;
  federate.available = c.request == Request::Tara || c.request == Request::Nmra;
  auto rti = daztest::connectedWith(
      federate,
      daztest::federateSettings(false, "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n",
                                daztest::patientNetwork()),
      c.immediate ? rti1516e::HLA_IMMEDIATE : rti1516e::HLA_EVOKED);
  auto const pump = [&] {
    if (c.immediate)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    else
      rti->evokeMultipleCallbacks(0.0, 0.01);
  };
  auto const until = [&](auto const& done, int seconds) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pump();
    }
    return true;
  };
  if (c.barrier) {
    self.report(-1);
    if (self.awaitWord(theRunBoundSeconds * 1000) != 'g') return 5;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(role.startDelayMillis));
  try {
    rti->createFederationExecution(L"Concurrent", theClock, L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"member" + std::to_wstring(index), L"Member", L"Concurrent", {theClock});
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  rti->publishInteractionClass(event);
  rti->subscribeInteractionClass(event);
  if (role.objects) {
    auto const tick = rti->getObjectClassHandle(L"HLAobjectRoot.Tick");
    rti1516e::AttributeHandleSet attributes{rti->getAttributeHandle(tick, L"serial")};
    rti->publishObjectClassAttributes(tick, attributes);
    for (int i = 0; i < 3; ++i) rti->registerObjectInstance(tick);
  }
  int ended = 1;
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(c.lookahead));
  if (!until([&] { return federate.regulating.load(); }, theGrantBoundSeconds)) ended = -100;
  if (ended == 1) {
    rti->enableTimeConstrained();
    if (!until([&] { return federate.constrained.load(); }, theGrantBoundSeconds)) ended = -101;
  }
  for (int step = static_cast<int>(std::floor(federate.granted)) + 1; ended == 1 && step <= theSteps; ++step) {
    // One that started beyond its step leaves at the first it asks for.
    bool const leaving = role.leave != Leave::Stays && step >= role.at;
    if (role.leave == Leave::Instead && leaving) break;
    // With zero lookahead an event at the granted time itself is not every request's to send.
    double const stamp = federate.granted + (c.lookahead > 0 ? c.lookahead : 0.5);
    rti->sendInteraction(event, {}, rti1516e::VariableLengthData(), rti1516e::HLAfloat64Time(stamp));
    if (role.leave == Leave::InFlight && leaving) break;
    auto const ask = [&] {
      federate.requested = step;
      federate.advancing = true;
      rti1516e::HLAfloat64Time const at(step);
      switch (c.request) {
        case Request::Tar:
          rti->timeAdvanceRequest(at);
          break;
        case Request::Tara:
          rti->timeAdvanceRequestAvailable(at);
          break;
        case Request::Nmr:
          rti->nextMessageRequest(at);
          break;
        case Request::Nmra:
          rti->nextMessageRequestAvailable(at);
          break;
      }
    };
    if (role.leave == Leave::Open && leaving) {
      ask();
      break;
    }
    // A next-message request may be granted at an event's time first: it asks again until it has the step.
    bool reached = true;
    while (reached && federate.granted < step) {
      ask();
      reached = until([&] { return !federate.advancing.load(); }, theGrantBoundSeconds);
    }
    if (!reached) {
      ended = -step;
      break;
    }
  }
  // The bound the federate holds, for the report of a grant that did not come.
  rti1516e::HLAfloat64Time galt;
  bool const galtValid = rti->queryGALT(galt);
  self.report(4);
  self.report(ended);
  self.report(static_cast<long long>(federate.granted * 1000));
  self.report(galtValid ? static_cast<long long>(galt.getTime() * 1000) : -1);
  self.report(federate.wrongGrants);
  self.report(federate.lateEvents);
  self.report(federate.events);
  // Nobody destroys the federation: one that starts late may still be on its way in.
  rti->resignFederationExecution(role.objects ? rti1516e::DELETE_OBJECTS : rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

class ConcurrentTimeFederation : public ::testing::TestWithParam<ConcurrentCase> {};

TEST_P(ConcurrentTimeFederation, TheOthersAreGrantedToTheEndWhileSomeResign) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ConcurrentCase const& c = GetParam();
    QorTest::TempDir dir("concurrent-time");
    DorazadRun dorazad(dir, false, daztest::patientNetwork());
    ASSERT_TRUE(dorazad.startedWithin(theGrantBoundSeconds)) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> children;
    for (std::size_t i = 0; i < c.roles.size(); ++i)
      children.push_back(std::make_unique<ChildFederate>(
          [&c, i](ChildFederate& self) { return runFederate(self, c, i); }, theLifeSeconds));
    if (c.barrier) {
      for (std::size_t i = 0; i < children.size(); ++i) {
        long long ready = 0;
        ASSERT_TRUE(children[i]->read(ready, theRunBoundSeconds * 1000) && ready == -1)
            << "federate " << i << " did not get ready";
      }
      for (auto& child : children) child->say('g');
    }
    bool stuck = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE("federate " + std::to_string(i));
      long long count = 0;
      if (!(children[i]->read(count, theRunBoundSeconds * 1000) && count == 4)) {
        ADD_FAILURE() << "no findings";
        stuck = true;
        continue;
      }
      long long ended = 0, granted = 0, galt = 0, wrong = -1, late = -1, events = -1;
      ASSERT_TRUE(children[i]->read(ended) && children[i]->read(granted) && children[i]->read(galt) &&
                  children[i]->read(wrong) && children[i]->read(late) && children[i]->read(events));
      EXPECT_EQ(1, ended) << "a grant did not come (the step it waited for, -100 regulation, -101 constraint; granted "
                          << granted / 1000.0 << ", GALT " << galt / 1000.0 << ")";
      if (ended != 1) stuck = true;
      EXPECT_EQ(0, wrong) << "grants at times the requests did not allow";
      EXPECT_EQ(0, late) << "events at or below a granted time";
    }
    for (std::size_t i = 0; i < children.size(); ++i)
      EXPECT_EQ(0, children[i]->finish(theGrantBoundSeconds)) << "federate " << i;
    if (stuck) ADD_FAILURE() << dorazad.stop();
  });
}

// Ten federates: one leaves early, three at once in the middle, one with its request open, one right after sending.
std::vector<Role> tenLeaving(bool objects, bool staggered) {
  std::vector<Role> roles(10);
  roles[1] = {Leave::Instead, 3, objects};
  roles[3] = {Leave::Instead, 12, objects};
  roles[4] = {Leave::Instead, 12, false};
  roles[5] = {Leave::Instead, 12, objects};
  roles[6] = {Leave::Open, 17, objects};
  roles[8] = {Leave::InFlight, 22, objects};
  if (staggered)
    for (std::size_t i = 0; i < roles.size(); ++i) roles[i].startDelayMillis = static_cast<int>((i * 37) % 200);
  return roles;
}

std::vector<Role> fiveLeaving(bool objects, bool staggered) {
  std::vector<Role> roles(5);
  roles[1] = {Leave::Open, 8, objects};
  roles[2] = {Leave::Instead, 14, objects};
  roles[3] = {Leave::InFlight, 14, false};
  if (staggered)
    for (std::size_t i = 0; i < roles.size(); ++i) roles[i].startDelayMillis = static_cast<int>((i * 53) % 200);
  return roles;
}

ConcurrentCase const theCases[] = {
    {"TenTimeAdvanceZeroLookahead", Request::Tar, 0, 1, false, true, tenLeaving(false, false)},
    {"TenTimeAdvanceAvailableZeroLookahead", Request::Tara, 0, 1, false, true, tenLeaving(true, false)},
    {"TenNextMessageLookaheadOne", Request::Nmr, 1, 1, false, true, tenLeaving(false, false)},
    {"TenNextMessageZeroLookahead", Request::Nmr, 0, 1, false, true, tenLeaving(true, false)},
    {"TenNextMessageAvailable", Request::Nmra, 1, 1, false, true, tenLeaving(false, false)},
    {"TenTimeAdvanceZeroLookaheadStaggered", Request::Tar, 0, 1, false, false, tenLeaving(true, true)},
    {"TenTimeAdvanceAvailableZeroLookaheadStaggered", Request::Tara, 0, 2, false, false, tenLeaving(false, true)},
    {"TenNextMessageStaggered", Request::Nmr, 1, 1, false, false, tenLeaving(true, true)},
    {"TenNextMessageZeroLookaheadStaggeredImmediate", Request::Nmr, 0, 1, true, false, tenLeaving(false, true)},
    {"TenNextMessageAvailableStaggeredModelTwo", Request::Nmra, 1, 2, false, false, tenLeaving(true, true)},
    {"FiveTimeAdvanceZeroLookaheadModelZero", Request::Tar, 0, 0, false, false, fiveLeaving(false, true)},
    {"FiveTimeAdvanceAvailableZeroLookaheadImmediate", Request::Tara, 0, 3, true, false, fiveLeaving(true, true)},
    {"FiveNextMessageModelThreeImmediate", Request::Nmr, 1, 3, true, false, fiveLeaving(false, true)},
    {"FiveNextMessageAvailableZeroLookahead", Request::Nmra, 0, 1, false, true, fiveLeaving(true, false)},
};

INSTANTIATE_TEST_SUITE_P(Resigning, ConcurrentTimeFederation, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<ConcurrentCase> const& info) { return info.param.name; });

// A regulator with zero lookahead that comes while the others wait in next-message requests starts an epsilon
// above them and asks for constraint there; the one regulator holding them back then resigns. The newcomer's
// constraint, and then everyone's grants, must still come. Each federate: 0 and 1 advance by next-message
// requests from the start, 2 only regulates and stays idle until told to resign, 3 is the newcomer.
int runNewcomerCase(ChildFederate& self, int index) {
  Stepper federate;
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, ""), rti1516e::HLA_EVOKED);
  auto const until = [&](auto const& done, int seconds) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rti->evokeMultipleCallbacks(0.0, 0.01);
    }
    return true;
  };
  if (index == 3 && self.evokeUntilWord(*rti, 60) != 'j') return 5;
  try {
    rti->createFederationExecution(L"Newcomer", theClock, L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"member" + std::to_wstring(index), L"Member", L"Newcomer", {theClock});
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  rti->publishInteractionClass(event);
  rti->subscribeInteractionClass(event);
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(0.0));
  if (!until([&] { return federate.regulating.load(); }, 20)) return 3;
  if (index == 2) {
    self.report(-1);
    if (self.evokeUntilWord(*rti, 60) != 'r') return 6;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  }
  rti->enableTimeConstrained();
  if (index == 3) self.report(-1);
  int ended = until([&] { return federate.constrained.load(); }, theGrantBoundSeconds) ? 1 : -101;
  // The two walk together from the start.
  if (index != 3) {
    self.report(-1);
    if (self.evokeUntilWord(*rti, 60) != 'g') return 7;
  }
  bool asked = false;
  for (int step = static_cast<int>(std::floor(federate.granted)) + 1; ended == 1 && step <= 5; ++step) {
    rti->sendInteraction(event, {}, rti1516e::VariableLengthData(), rti1516e::HLAfloat64Time(federate.granted + 0.5));
    while (ended == 1 && federate.granted < step) {
      federate.requested = step;
      federate.advancing = true;
      rti->nextMessageRequest(rti1516e::HLAfloat64Time(step));
      if (index != 3 && step == 1 && !asked) self.report(-2);
      asked = true;
      if (!until([&] { return !federate.advancing.load(); }, theGrantBoundSeconds)) ended = -step;
    }
  }
  self.report(ended);
  self.report(federate.wrongGrants + federate.lateEvents);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  try {
    daztest::destroyOnceResigned(*rti, L"Newcomer", 50);
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

TEST(ConcurrentTimeNewcomer, ConstraintAndGrantsComeWhenTheRegulatorHoldingThemBackResigns) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("concurrent-newcomer");
    DorazadRun dorazad(dir, false, daztest::patientNetwork());
    ASSERT_TRUE(dorazad.startedWithin(theGrantBoundSeconds)) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> children;
    auto const start = [&](int index) {
      children.push_back(
          std::make_unique<ChildFederate>([index](ChildFederate& self) { return runNewcomerCase(self, index); }, 90));
    };
    long long word = 0;
    start(2);
    ASSERT_TRUE(children[0]->read(word, 30000) && word == -1) << "the holder does not regulate";
    start(0);
    start(1);
    start(3);
    for (int i = 1; i <= 2; ++i)
      ASSERT_TRUE(children[i]->read(word, 30000) && word == -1) << "federate " << i - 1 << " is not constrained";
    for (int i = 1; i <= 2; ++i) children[i]->say('g');
    for (int i = 1; i <= 2; ++i)
      ASSERT_TRUE(children[i]->read(word, 30000) && word == -2) << "federate " << i - 1 << " did not ask";
    children[3]->say('j');
    ASSERT_TRUE(children[3]->read(word, 30000) && word == -1) << "the newcomer does not regulate";
    children[0]->say('r');
    for (int i = 1; i <= 3; ++i) {
      long long ended = 0, wrong = -1;
      ASSERT_TRUE(children[i]->read(ended, 30000) && children[i]->read(wrong)) << "no findings\n" << dorazad.stop();
      EXPECT_EQ(1, ended) << "federate " << (i == 3 ? 3 : i - 1)
                          << ": constraint (-101) or the grant of the step (minus it) did not come";
      EXPECT_EQ(0, wrong) << "grants or events at times the requests did not allow";
    }
    for (auto& child : children) EXPECT_EQ(0, child->finish(30.0));
  });
}

}  // namespace

// Grants through the dorazad program and its hubrelay while the regulators differ: two or three federates in
// processes of their own, with other lookaheads, advancing by time-advance or next-message requests, one joining
// or resigning while the others wait in their requests. Each sends a time-stamped event every step; every grant
// must come at a time the requests allow, and no event may arrive at or below a time already granted.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"
#include "timedReceiver.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";

// What one federate checks of its own grants and events.
class BoundFederate : public daztest::TimedReceiver {
 public:
  // Enabling regulation or constraint is no grant: events at the time it gives may still come (a regulator that
  // lags by its lookahead sends at it, and a regulator enabled late starts above the bounds the others were sent);
  // only a grant of a plain request excludes its own time.
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    regulating = true;
    granted = value(time);
    exclusive = false;
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    granted = std::max(granted, value(time));
    exclusive = false;
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    double const at = value(time);
    // A grant moves time on and never beyond the request; a time-advance request is granted at its time.
    if ((!advancing || !(at > granted || (nextMessage && at == granted)) || at > requested ||
         (!nextMessage && at != requested)))
      wrongGrants++;
    granted = at;
    exclusive = !available;
    advancing = false;
  }

  static double value(rti1516e::LogicalTime const& time) {
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }

  bool regulating = false, constrained = false, advancing = false, nextMessage = false, available = false;
  bool exclusive = false;  // the granted time is past for time-stamped events
  double granted = 0, requested = 0, lastEvent = -1;
  long long wrongGrants = 0, lateEvents = 0, events = 0;

 private:
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType received) override {
    // Before its constraint a federate takes events as they come.
    if (!constrained) return;
    double const at = value(time);
    // An event at or below the granted time came after a bound that let the grant pass it.
    // After a grant of an "available" request, or before the first grant, events at the granted time itself may
    // still come.
    bool const atGrant = !exclusive && at == granted;
    if ((received != rti1516e::TIMESTAMP || (!advancing && !atGrant) || (!(at > granted) && !atGrant) ||
         at > requested || at < lastEvent))
      lateEvents++;
    lastEvent = at;
    events++;
  }
};

// One federate's role in a case.
struct Role {
  double lookahead;
  bool nextMessage;        // advances by next-message requests, else by time-advance requests
  bool late;               // joins once the first federate is granted the case's join step
  int resignAt;            // resigns instead of asking for this step (0: stays to the end; below 0: right after
                           // asking for the step of that magnitude)
  bool available = false;  // asks by the "available" form of its request
  bool silent = false;     // sends no events: its grants come from the bounds alone
};

struct BoundsCase {
  char const* name;
  std::vector<Role> roles;
  int joinStep;  // the first federate's step after which a late one joins
};

int const theSteps = 40;

// A federate's run: joins, regulates and is constrained, then advances step by step to theSteps, sending an
// event at its time plus lookahead before each request. Reports -1 when ready, the join step (the first
// federate, when a late one joins; it then waits until told to go on), then its findings: grants wrong, events late,
// events, events its RTI dropped as below its time, whether it got to its end.
int runFederate(ChildFederate& self, Role const& role, std::size_t index, int joinStep) {
  bool const first = index == 0;
  // An event that comes after a grant beyond it never reaches the federate: its RTI drops it and says so.
  CaptureNotify warnings(QORRti::DtWarn);
  BoundFederate federate;
  federate.nextMessage = role.nextMessage;
  federate.available = role.available;
  auto rti = daztest::connected(federate, false, "");
  if (role.late && self.evokeUntilWord(*rti, 60) != 'j') return 2;
  try {
    rti->createFederationExecution(L"Bounds", theClock, L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"member" + std::to_wstring(index), L"Member", L"Bounds", {theClock});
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
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(role.lookahead));
  if (!evokeUntil([&] { return federate.regulating; })) return 3;
  rti->enableTimeConstrained();
  if (!evokeUntil([&] { return federate.constrained; })) return 4;
  self.report(-1);
  if (!role.late && self.evokeUntilWord(*rti, 60) != 'g') return 5;
  bool reached = true;
  for (int step = static_cast<int>(std::floor(federate.granted)) + 1; step <= theSteps && reached; ++step) {
    if (step == role.resignAt) break;
    // With zero lookahead an event at the granted time itself is not every request's to send.
    if (!role.silent)
      rti->sendInteraction(event, {}, rti1516e::VariableLengthData(),
                           rti1516e::HLAfloat64Time(federate.granted + (role.lookahead > 0 ? role.lookahead : 0.5)));
    auto const ask = [&] {
      federate.advancing = true;
      federate.requested = step;
      rti1516e::HLAfloat64Time const at(step);
      if (role.nextMessage && role.available)
        rti->nextMessageRequestAvailable(at);
      else if (role.nextMessage)
        rti->nextMessageRequest(at);
      else if (role.available)
        rti->timeAdvanceRequestAvailable(at);
      else
        rti->timeAdvanceRequest(at);
    };
    // One that resigns while advancing leaves with its request open.
    if (-step == role.resignAt) {
      ask();
      break;
    }
    // A next-message request may be granted at an event's time first: it asks again until it has the step.
    while (reached && federate.granted < step) {
      ask();
      reached = evokeUntil([&] { return !federate.advancing; });
    }
    // The first waits there until the late one has joined: the others wait in their requests meanwhile.
    if (first && step == joinStep) {
      self.report(step);
      if (self.evokeUntilWord(*rti, 60) != 'c') return 6;
    }
  }
  self.report(4);
  self.report(federate.wrongGrants);
  self.report(federate.lateEvents);
  self.report(federate.events);
  std::string const warned = warnings.all();
  std::string const drop = "before this federate's logical time";
  long long dropped = 0;
  for (auto at = warned.find(drop); at != std::string::npos; at = warned.find(drop, at + 1)) ++dropped;
  self.report(dropped);
  self.report(reached ? 1 : 0);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  try {
    daztest::destroyOnceResigned(*rti, L"Bounds", 50);
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

class TimeBoundsFederation : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(TimeBoundsFederation, GrantsFollowTheRegulatorsAndNoEventComesBelowAGrant) {
  QOR_RUN_IN_PRIVATE_NETNS({
    BoundsCase const& c = GetParam();
    QorTest::TempDir dir("time-bounds");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> children;
    for (std::size_t i = 0; i < c.roles.size(); ++i) {
      Role const role = c.roles[i];
      int const joinStep = c.joinStep;
      children.push_back(std::make_unique<ChildFederate>(
          [role, i, joinStep](ChildFederate& self) { return runFederate(self, role, i, joinStep); }, 90));
    }
    // The early ones start together, once all regulate and are constrained.
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (c.roles[i].late) continue;
      long long ready = 0;
      ASSERT_TRUE(children[i]->read(ready, 30000) && ready == -1) << "federate " << i << " did not get ready";
    }
    for (std::size_t i = 0; i < children.size(); ++i)
      if (!c.roles[i].late) children[i]->say('g');
    if (c.joinStep > 0) {
      long long step = 0;
      ASSERT_TRUE(children[0]->read(step, 30000) && step == c.joinStep) << "the first federate did not get there";
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (!c.roles[i].late) continue;
        children[i]->say('j');
        long long ready = 0;
        ASSERT_TRUE(children[i]->read(ready, 30000) && ready == -1) << "the late federate did not get ready";
      }
      children[0]->say('c');
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE("federate " + std::to_string(i));
      long long count = 0;
      ASSERT_TRUE(children[i]->read(count, 60000) && count == 4) << "no findings\n" << dorazad.stop();
      long long wrong = -1, late = -1, events = -1, dropped = -1, reached = -1;
      ASSERT_TRUE(children[i]->read(wrong) && children[i]->read(late) && children[i]->read(events) &&
                  children[i]->read(dropped) && children[i]->read(reached));
      EXPECT_EQ(0, wrong) << "grants at times the requests did not allow";
      EXPECT_EQ(0, late) << "events at or below a granted time";
      if (!c.roles[i].silent) {
        EXPECT_GT(events, 0) << "no event came";
      }
      EXPECT_EQ(0, dropped) << "events dropped as below a granted time";
      EXPECT_EQ(1, reached) << "a request was never granted";
    }
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(0, children[i]->finish(30.0)) << "federate " << i;
  });
}

// Each once failed now and then: a federate was handed, before its grant, another's event beyond its request (the
// first event after the start or a step later, at the sender's lookahead), and a regulator that joined while the
// others waited in their requests sent first events that reached a federate already granted past them.
// Ten federates in lock-step, one of which resigns half-way while the others wait in their requests.
std::vector<Role> tenOneResigning(double lookahead, bool nextMessage, bool available, bool silent = false,
                                  bool whileAdvancing = false) {
  std::vector<Role> roles(10, Role{lookahead, nextMessage, false, 0, available, silent});
  roles[4].resignAt = whileAdvancing ? -theSteps / 2 : theSteps / 2;
  return roles;
}

BoundsCase const theCases[] = {
    {"TwoLookaheadsOneAndThree", {{1, false, false, 0}, {3, false, false, 0}}, 0},
    {"ThreeLookaheadsOneByNextMessage", {{1, false, false, 0}, {2, true, false, 0}, {5, false, false, 0}}, 0},
    {"OneResignsMidAdvance", {{1, false, false, 0}, {2, true, false, 0}, {1, false, false, 20}}, 0},
    {"OneJoinsMidAdvance", {{1, false, false, 0}, {2, false, false, 0}, {1, false, true, 0}}, 15},
    // Each once left every federate waiting for a grant that never came after the resignation.
    {"TenZeroLookaheadByTimeAdvanceOneResigns", tenOneResigning(0, false, false), 0},
    {"TenZeroLookaheadByTimeAdvanceAvailableOneResigns", tenOneResigning(0, false, true), 0},
    {"TenByNextMessageOneResigns", tenOneResigning(1, true, false), 0},
    {"TenByNextMessageAvailableOneResigns", tenOneResigning(1, true, true), 0},
    {"TenZeroLookaheadByNextMessageOneResigns", tenOneResigning(0, true, false), 0},
    {"TenSilentByNextMessageOneResigns", tenOneResigning(1, true, false, true), 0},
    {"TenSilentByNextMessageAvailableOneResigns", tenOneResigning(1, true, true, true), 0},
    {"TenSilentZeroLookaheadByTimeAdvanceOneResigns", tenOneResigning(0, false, false, true), 0},
    {"TenSilentZeroLookaheadByTimeAdvanceAvailableOneResigns", tenOneResigning(0, false, true, true), 0},
    {"TenSilentByNextMessageOneResignsAdvancing", tenOneResigning(1, true, false, true, true), 0},
    {"TenSilentZeroLookaheadByTimeAdvanceOneResignsAdvancing", tenOneResigning(0, false, false, true, true), 0},
    {"TenZeroLookaheadByTimeAdvanceAvailableOneResignsAdvancing", tenOneResigning(0, false, true, false, true), 0},
};

INSTANTIATE_TEST_SUITE_P(Regulators, TimeBoundsFederation, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<BoundsCase> const& info) { return info.param.name; });

}  // namespace

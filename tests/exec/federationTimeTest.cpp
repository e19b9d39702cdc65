#include <RTI/time/HLAinteger64Time.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hubFederation.h"

using namespace hubfed;

namespace {

double const F = DBL_MAX;  // the final time

// What the executive sent: the kind, the federate named (laggard or requester; -1 for none) and two times
// (the second is the lag LBTS or the LBTS of a constrained enabling; unused by kind 51).
struct Sent {
  int kind;
  int federate;
  double time;
  double lag;
};

class FederationTime : public HubFederation {
 protected:
  template <class Msg>
  void timeMsg(int fed, double t, double la, int waiting = 0, int available = 0, unsigned cycle = 0) {
    postTimeMsg<Msg>(fed, t, la, waiting, available, cycle);
    settle(fed);
  }

  // Sends the request without waiting for the executive; the bytes sent.
  template <class Msg>
  std::size_t postTimeMsg(int fed, double t, double la, int waiting = 0, int available = 0, unsigned cycle = 0) {
    Msg msg;
    msg.setTime(rti1516e::HLAfloat64Time(0));
    msg.setLookahead(rti1516e::HLAfloat64Interval(0));
    // Written as raw bytes: values the time classes would refuse must reach the executive too.
    putValue(msg.timePtr(), t);
    putValue(msg.lookaheadPtr(), la);
    msg.setWaitingForEvent(static_cast<unsigned>(waiting));
    msg.setTimeAvailable(static_cast<unsigned>(available));
    msg.setNerCycle(cycle);
    send(feds[fed], msg);
    return msg.length();
  }

  // Integer time instead of float time.
  virtual bool integer() const { return false; }
  char const* timeImplementation() const override { return integer() ? "HLAinteger64Time" : "HLAfloat64Time"; }

  // The wire form of a time or interval: a float's IEEE bits or the integer, in network order. In integer
  // mode F stands for the largest integer time.
  void putValue(char* out, double value) const {
    std::uint64_t bits;
    if (integer()) {
      long long v = value == F ? LLONG_MAX : static_cast<long long>(value);
      std::memcpy(&bits, &v, 8);
    } else {
      std::memcpy(&bits, &value, 8);
    }
    for (int i = 7; i >= 0; --i, bits >>= 8) out[i] = static_cast<char>(bits & 0xFF);
  }

  void disable(int fed, unsigned type) {
    DtDisableMsg msg;
    msg.setServiceType(type);
    send(feds[fed], msg);
    settle(fed);
  }

  double at(rti1516e::LogicalTime const* t) const {
    if (!t) return -1;
    if (!integer()) return static_cast<rti1516e::HLAfloat64Time const&>(*t).getTime();
    long long v = static_cast<rti1516e::HLAinteger64Time const&>(*t).getTime();
    return v == LLONG_MAX ? F : static_cast<double>(v);
  }

  int fedOf(unsigned long handle) const {
    for (std::size_t i = 0; i < feds.size(); ++i)
      if (feds[i].handle == handle) return static_cast<int>(i);
    return -1;
  }

  // A bound message: its laggard, time and lag.
  template <class Msg>
  Sent bound(Msg& m) {
    return {m.msgKind(), fedOf(m.laggardFederate()), at(m.time(timeFactory())), at(m.lagLbts(timeFactory()))};
  }

  // The time messages the requests since the last look caused.
  std::vector<Sent> timeTraffic(int = 0) {
    std::vector<std::unique_ptr<DtRtiMsg>> msgs = std::move(stash);
    stash.clear();
    std::vector<Sent> out;
    for (auto& m : msgs) {
      switch (m->msgKind()) {
        case DtLbtsMsgKind:
        case DtResumeConstrainedMsgKind:
          out.push_back(bound(static_cast<DtLbtsMsg&>(*m)));
          break;
        case DtRegulationEnabledMsgKind: {
          auto& r = static_cast<DtRegulationEnabledMsg&>(*m);
          out.push_back({m->msgKind(), fedOf(r.requestingFederate()), at(r.time(timeFactory())), 0});
          break;
        }
        case DtConstrainedEnabledMsgKind: {
          auto& c = static_cast<DtConstrainedEnabledMsg&>(*m);
          out.push_back(
              {m->msgKind(), fedOf(c.requestingFederate()), at(c.time(timeFactory())), at(c.lbts(timeFactory()))});
          break;
        }
        case DtNerLbtsMsgKind:
          out.push_back(bound(static_cast<DtNerLbtsMsg&>(*m)));
          nerCycles.push_back(static_cast<DtNerLbtsMsg&>(*m).nerCycle());
          break;
        case DtSyncConstrainedMsgKind:
        case DtNameReservedMsgKind:  // a marker sent among the requests
          out.push_back({m->msgKind(), -1, 0, 0});
          break;
        default:
          break;
      }
    }
    return out;
  }

  static std::string show(std::vector<Sent> const& list) {
    std::string text;
    for (auto const& s : list)
      text += "(" + std::to_string(s.kind) + " " + std::to_string(s.federate) + " " +
              (s.time == F ? "F" : std::to_string(s.time)) + " " + (s.lag == F ? "F" : std::to_string(s.lag)) + ") ";
    return text;
  }

  void expectTraffic(int fed, std::vector<Sent> const& expected, std::string const& what) {
    std::vector<Sent> got = timeTraffic(fed);
    bool same = got.size() == expected.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
      same = got[i].kind == expected[i].kind && got[i].federate == expected[i].federate &&
             got[i].time == expected[i].time && (got[i].kind == 51 || got[i].lag == expected[i].lag);
    EXPECT_TRUE(same) << what << "\n  got      " << show(got) << "\n  expected " << show(expected);
  }

  void boundsFollowTheRegulators();

  // A constrained at 10, then B's request to regulate at 5 with lookahead 2, held for the exchange that asks A.
  void holdRegulationForTheExchange(std::string const& what) {
    timeMsg<DtEnableConstrainedMsg>(0, 10, 0);
    timeMsg<DtEnableRegulationMsg>(1, 5, 2);
    expectTraffic(1, {{53, 0, 10, F}, {59, -1, 0, 0}}, what);
  }

  std::vector<unsigned long> nerCycles;
  DtLogicalTimeFactory* timeFactory() { return integer() ? &integerFactory : &floatFactory; }
  DtLogicalTimeFactory floatFactory{rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time"),
                                    "HLAfloat64Time"};
  DtLogicalTimeFactory integerFactory{
      rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAinteger64Time"), "HLAinteger64Time"};
};

// One step of a scenario: a request of one federate and the time traffic it must cause, nothing more.
struct Step {
  char const* what;
  int fed;
  int kind;  // 50, 52, 54, 55: a time-lookahead request; 58: disable (time = service type); 7: resign
  double time, lookahead;
  int waiting, available;
  unsigned cycle;
  std::vector<Sent> expected;
};

struct Scenario {
  char const* name;
  std::vector<Step> steps;
};

class FederationIntegerTime : public FederationTime {
 protected:
  bool integer() const override { return true; }
};

}  // namespace

void FederationTime::boundsFollowTheRegulators() {
  std::vector<Scenario> const scenarios = {
      {"one regulator",
       {{"enable at 0, lookahead 1: LBTS before the enabling", 0, 50, 0, 1, 0, 0, 0, {{56, 0, 1, F}, {51, 0, 0, 0}}},
        {"advance to 5", 0, 54, 5, 1, 0, 0, 0, {{56, 0, 6, F}}},
        {"the same request again moves nothing", 0, 54, 5, 1, 0, 0, 0, {}},
        {"asking again keeps one record", 0, 50, 10, 1, 0, 0, 0, {{56, 0, 11, F}, {51, 0, 10, 0}}},
        {"which alone bounds", 0, 58, 0, 0, 0, 0, 0, {{56, -1, F, F}}}}},
      {"two regulators, lookaheads 1 and 3",
       {{"A enables", 0, 50, 0, 1, 0, 0, 0, {{56, 0, 1, F}, {51, 0, 0, 0}}},
        {"B enables second", 1, 50, 0, 3, 0, 0, 0, {{56, 0, 1, 3}, {51, 1, 0, 0}}},
        {"A passes B: B holds the minimum", 0, 54, 5, 1, 0, 0, 0, {{56, 1, 3, 6}}},
        {"B raises the minimum and stays first", 1, 54, 2, 3, 0, 0, 0, {{56, 1, 5, 6}}},
        {"C enables at 10: neither minimum nor lag", 2, 50, 10, 1, 0, 0, 0, {{51, 2, 10, 0}}},
        {"C advances: still third, silent", 2, 54, 20, 1, 0, 0, 0, {}}}},
      {"a constrained-only federate",
       {{"A constrained at 0 without regulators", 0, 52, 0, 0, 0, 0, 0, {{53, 0, 0, F}}},
        {"its advance gets the unbounded LBTS", 0, 54, 4, 0, 0, 0, 0, {{56, -1, F, F}}},
        {"and again", 0, 54, 8, 0, 0, 0, 0, {{56, -1, F, F}}},
        {"asking again keeps one record", 0, 52, 9, 0, 0, 0, 0, {{53, 0, 9, F}}},
        {"which goes with the disabling", 0, 58, 1, 0, 0, 0, 0, {}}}},
      {"a regulator resigning",
       {{"A enables", 0, 50, 0, 1, 0, 0, 0, {{56, 0, 1, F}, {51, 0, 0, 0}}},
        {"B enables", 1, 50, 0, 2, 0, 0, 0, {{56, 0, 1, 2}, {51, 1, 0, 0}}},
        {"A resigns: B alone bounds", 0, 7, 0, 0, 0, 0, 0, {{56, 1, 2, F}}},
        {"B stops regulating: nothing bounds", 1, 58, 0, 0, 0, 0, 0, {{56, -1, F, F}}}}},
      // The leaver's regulation goes before its constraint: the bound its leaving gives lets it in first.
      {"a pending-constrained regulator resigning",
       {{"B enables", 1, 50, 0, 1, 0, 0, 0, {{56, 1, 1, F}, {51, 1, 0, 0}}},
        {"A asks constraint at 5: pending under B's 1", 0, 52, 5, 0, 0, 0, 0, {}},
        {"A regulates at 0 and holds the minimum", 0, 50, 0, 0, 0, 0, 0, {{56, 0, 0, 1}, {51, 0, 0, 0}}},
        {"A resigns: its bound lets it in, then B alone bounds", 0, 7, 0, 0, 0, 0, 0, {{53, 0, 0, 1}, {56, 1, 1, F}}},
        {"B advances: nobody is constrained any more", 1, 54, 4, 1, 0, 0, 0, {{56, 1, 5, F}}}}},
  };
  for (auto const& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    for (auto const& s : scenario.steps) {
      switch (s.kind) {
        case 50:
          timeMsg<DtEnableRegulationMsg>(s.fed, s.time, s.lookahead, s.waiting, s.available, s.cycle);
          break;
        case 52:
          timeMsg<DtEnableConstrainedMsg>(s.fed, s.time, s.lookahead, s.waiting, s.available, s.cycle);
          break;
        case 54:
          timeMsg<DtTimeAdvanceRequestMsg>(s.fed, s.time, s.lookahead, s.waiting, s.available, s.cycle);
          break;
        case 55:
          timeMsg<DtNextEventRequestMsg>(s.fed, s.time, s.lookahead, s.waiting, s.available, s.cycle);
          break;
        case 58:
          disable(s.fed, static_cast<unsigned>(s.time));
          break;
        case 7:
          resign(s.fed, (s.fed + 1) % 3);
          break;
      }
      expectTraffic(s.kind == 7 ? (s.fed + 1) % 3 : s.fed, s.expected, s.what);
    }
  }
}

TEST_F(FederationTime, BoundsFollowTheRegulators) { boundsFollowTheRegulators(); }

TEST_F(FederationIntegerTime, BoundsFollowTheRegulators) { boundsFollowTheRegulators(); }

TEST_F(FederationIntegerTime, BoundAtTheFinalTimeStaysFinal) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  expectTraffic(0, {{56, 0, 1, F}, {51, 0, 0, 0}}, "A regulates");
  // The largest integer time plus a zero lookahead is no integer time: the bound is the final time.
  timeMsg<DtTimeAdvanceRequestMsg>(0, F, 0);
  expectTraffic(0, {{56, 0, F, F}}, "advance to the final time");
  timeMsg<DtEnableConstrainedMsg>(1, 5, 0);
  expectTraffic(1, {{53, 1, 5, F}}, "the executive still serves the federation");
}

TEST_F(FederationTime, NewRegulatorIsHeldUntilTheConstrainedAnswer) {
  struct Case {
    char const* what;
    bool timeAvailable;
    double start;
  } const cases[] = {
      {"A's time is available: enabled at 10 - 2", true, 8},
      {"A's last request was plain: enabled just above 10 - 2", false, std::nextafter(8.0, F)},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    timeMsg<DtEnableConstrainedMsg>(0, 10, 0);
    expectTraffic(0, {{53, 0, 10, F}}, "A constrained at 10");
    if (!c.timeAvailable) {
      timeMsg<DtTimeAdvanceRequestMsg>(0, 10, 0, 0, 0);
      expectTraffic(0, {{56, -1, F, F}}, "A's plain request");
    }
    timeMsg<DtEnableRegulationMsg>(1, 5, 2);
    expectTraffic(1, {{59, -1, 0, 0}}, "B's request starts the exchange");
    timeMsg<DtConstrainedSyncMsg>(0, 10, 0);
    // B's first LBTS may not lie below A's time.
    double lbts = c.start + 2;
    expectTraffic(0, {{56, 1, lbts, F}, {51, 1, c.start, 0}, {61, 1, lbts, F}}, "A's answer completes it");
  }
}

TEST_F(FederationTime, ExchangeEndsWhenTheAwaitedFederateLeaves) {
  struct Case {
    char const* what;
    bool resign;
  } const cases[] = {{"the awaited federate resigns", true}, {"the awaited federate stops being constrained", false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    holdRegulationForTheExchange("exchange running");
    if (c.resign)
      resign(0, 1);
    else
      disable(0, 1);
    // Nobody is left to answer: the held request is served at its own time and the federation resumes.
    expectTraffic(0, {{56, 1, 7, F}, {51, 1, 5, 0}, {61, 1, 7, F}}, c.what);
  }
}

// C is constrained while B's regulation is held for the exchange, so the exchange does not hold C. With no federate
// regulating yet, "no bound" would let C be granted any time at once, and B, enabled at 8, would send into C's
// past: C's bound is B's requested time plus lookahead, 7, below which B does not start, and so is every bound
// sent meanwhile. A time above it waits until a regulator's bound reaches it.
TEST_F(FederationTime, AFederateConstrainedWhileRegulationIsHeldIsBoundByTheHeldRequest) {
  struct Case {
    char const* what;
    double time;                    // C's
    std::vector<Sent> constrained;  // what C's request brings
    std::vector<Sent> advanced;     // what C's plain request for its time plus 3, or B's first, brings
  } const cases[] = {
      {"C at 3, below the held request's bound", 3, {{53, 2, 3, 7}}, {{56, -1, 7, 7}}},
      {"C at 9, above it", 9, {}, {{53, 2, 9, 11}, {56, 1, 11, F}}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    holdRegulationForTheExchange("B is held");
    timeMsg<DtEnableConstrainedMsg>(2, c.time, 0);
    expectTraffic(2, c.constrained, "C asks to be constrained");
    bool const enabled = !c.constrained.empty();
    if (enabled) {
      timeMsg<DtTimeAdvanceRequestMsg>(2, c.time + 3, 0, 0, 0);
      expectTraffic(2, c.advanced, "C's request while B is held");
    }
    timeMsg<DtConstrainedSyncMsg>(0, 10, 0);
    expectTraffic(0, {{56, 1, 10, F}, {51, 1, 8, 0}, {61, 1, 10, F}}, "A's answer completes the exchange");
    if (!enabled) {
      timeMsg<DtTimeAdvanceRequestMsg>(1, 9, 2, 0, 1);
      expectTraffic(1, c.advanced, "B's first request");
    }
  }
}

// A bound that reaches the waiting federate's time lets it in, as it does a request at that time: several
// zero-lookahead regulators waiting at one time would otherwise hold each other for good.
TEST_F(FederationTime, PendingConstrainedIsEnabledWhenTheBoundReachesItsTime) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  expectTraffic(0, {{56, 0, 1, F}, {51, 0, 0, 0}}, "A regulates");
  timeMsg<DtEnableConstrainedMsg>(1, 1, 0);
  expectTraffic(1, {{53, 1, 1, 1}}, "B at its bound is enabled at once");
  timeMsg<DtEnableConstrainedMsg>(2, 3, 0);
  expectTraffic(2, {}, "C above its bound waits");
  timeMsg<DtTimeAdvanceRequestMsg>(0, 1.5, 1);
  expectTraffic(0, {{56, 0, 2.5, F}}, "a bound below C's time is not enough");
  timeMsg<DtTimeAdvanceRequestMsg>(0, 2, 1);
  expectTraffic(0, {{53, 2, 3, 3}, {56, 0, 3, F}}, "a bound equal to it enables C");
}

TEST_F(FederationTime, NerCyclesBoundTheSmallestByTheOthersLookahead) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  timeMsg<DtEnableRegulationMsg>(1, 0, 1);
  expectTraffic(1, {{56, 0, 1, F}, {51, 0, 0, 0}, {56, 0, 1, 1}, {51, 1, 0, 0}}, "two regulators");
  // Next-event requests carry their bound in the time, with zero lookahead.
  timeMsg<DtNextEventRequestMsg>(0, 10, 0, 1, 0, 0);
  expectTraffic(0, {{57, 1, 1, 2}}, "cycle 1: B's enabling bound is the smallest");
  timeMsg<DtNextEventRequestMsg>(1, 20, 0, 1, 0, 1);
  expectTraffic(1, {}, "A has not answered cycle 1");
  timeMsg<DtNextEventRequestMsg>(0, 10, 0, 1, 0, 0);
  expectTraffic(0, {}, "an answer with an old cycle number leaves A awaited");
  timeMsg<DtNextEventRequestMsg>(0, 10, 0, 1, 0, 1);
  // A answered cycle 1 before B's NER LBTS rose and may yet stop at an event B sent before, from 1 on: the others
  // stay within 1 + A's lookahead until A answers a cycle sent after the rise.
  expectTraffic(0, {{57, 0, 2, 11}}, "cycle 2: the lag is at most 10 + B's lookahead");
  timeMsg<DtNextEventRequestMsg>(1, 20, 0, 1, 0, 2);
  timeMsg<DtNextEventRequestMsg>(0, 10, 0, 1, 0, 2);
  expectTraffic(0, {{57, 0, 10, 11}}, "cycle 3: the answers after the rise free the others' bound");
  EXPECT_EQ(nerCycles, (std::vector<unsigned long>{1, 2, 3}));
}

TEST_F(FederationTime, ZeroLookaheadRegulatorWithoutTimeAvailableAddsEpsilon) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 0);
  timeMsg<DtEnableRegulationMsg>(1, 0, 0);
  timeMsg<DtTimeAdvanceRequestMsg>(1, 0, 0, 0, 0);  // a plain request: B's time is not available
  timeMsg<DtNextEventRequestMsg>(0, 10, 0, 1, 1, 0);
  timeMsg<DtNextEventRequestMsg>(1, 20, 0, 1, 0, 1);
  timeMsg<DtNextEventRequestMsg>(0, 10, 0, 1, 1, 1);
  // A answered before B's NER LBTS rose: the cycle holds the others' bound; the answers to it free it.
  timeMsg<DtNextEventRequestMsg>(1, 20, 0, 1, 0, 2);
  timeMsg<DtNextEventRequestMsg>(0, 10, 0, 1, 1, 2);
  std::vector<Sent> got = timeTraffic(0);
  ASSERT_FALSE(got.empty());
  Sent last = got.back();
  EXPECT_EQ(last.kind, 57) << show(got);
  EXPECT_EQ(last.time, 10);
  EXPECT_GT(last.lag, 10) << show(got);
  EXPECT_EQ(last.lag, std::nextafter(10.0, F)) << "at most 10 + epsilon";
}

TEST_F(FederationTime, FederateThatStopsRegulatingIsNoLongerAwaitedByNerCycles) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  timeMsg<DtEnableRegulationMsg>(1, 0, 1);
  timeMsg<DtEnableConstrainedMsg>(0, 0, 1);
  timeMsg<DtNextEventRequestMsg>(1, 5, 0, 1, 0, 0);
  timeTraffic(1);
  EXPECT_EQ(nerCycles, (std::vector<unsigned long>{1}));
  disable(0, 0);  // A stays constrained but no longer regulates: it never answers a cycle again
  timeMsg<DtNextEventRequestMsg>(1, 5, 0, 1, 0, 1);
  timeTraffic(1);
  EXPECT_EQ(nerCycles, (std::vector<unsigned long>{1, 2})) << "B's answer starts the next cycle";
}

TEST_F(FederationTime, TimesThatAreNoTimesAreRefused) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  expectTraffic(0, {{56, 0, 1, F}, {51, 0, 0, 0}}, "A regulates");
  struct Case {
    char const* what;
    double time, lookahead;
  } const cases[] = {
      {"time not a number", std::nan(""), 1},
      {"lookahead not a number", 5, std::nan("")},
      {"negative time", -3, 1},
      {"negative lookahead", 5, -2},
  };
  for (auto const& c : cases) {
    myWarnings->clear();
    timeMsg<DtTimeAdvanceRequestMsg>(0, c.time, c.lookahead);
    expectTraffic(0, {}, c.what);
    EXPECT_TRUE(myWarnings->contains(std::string(DtRtiMsg::kindToString(DtTimeAdvanceRequestMsgKind)) +
                                     " from federate " + std::to_string(feds[0].handle) +
                                     " carries no valid time and lookahead; ignored.\n"))
        << c.what << ": " << myWarnings->text();
  }
  // A time whose LBTS lies beyond the largest time bounds at the final time instead of failing.
  timeMsg<DtTimeAdvanceRequestMsg>(0, DBL_MAX / 2, DBL_MAX);
  expectTraffic(0, {{56, 0, F, F}}, "sum beyond the largest time");
  // A truncated time is no time either.
  DtTimeAdvanceRequestMsg shortTime;
  shortTime.setLookahead(rti1516e::HLAfloat64Interval(1));
  shortTime.setTime(rti1516e::HLAfloat64Time(7));
  shortTime.setTimeSize(4);
  send(feds[0], shortTime);
  settle(0);
  expectTraffic(0, {}, "time of the wrong size");
}

// The executive decodes each request into values of its own: a request that does not decode must not take the
// values the request before it left there, here those of a request refused for its range.
TEST_F(FederationTime, ARequestThatDoesNotDecodeTakesNothingOfTheRequestBefore) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  expectTraffic(0, {{56, 0, 1, F}, {51, 0, 0, 0}}, "A regulates");
  struct Case {
    char const* what;
    double refusedTime, refusedLookahead;  // decodes, but is refused
    unsigned timeSize, lookaheadSize;      // then a request of 9 and 1 with these sizes
  } const cases[] = {
      {"time cut short after a negative lookahead", 9, -2, 4, 8},
      {"lookahead cut short after a negative time", -3, 3, 8, 4},
      {"empty lookahead after a negative time", -3, 3, 8, 0},
  };
  for (auto const& c : cases) {
    myWarnings->clear();
    timeMsg<DtTimeAdvanceRequestMsg>(0, c.refusedTime, c.refusedLookahead);
    expectTraffic(0, {}, c.what);
    DtTimeAdvanceRequestMsg broken;
    broken.setTime(rti1516e::HLAfloat64Time(9));
    broken.setLookahead(rti1516e::HLAfloat64Interval(1));
    broken.setLookaheadSize(c.lookaheadSize);
    broken.setTimeSize(c.timeSize);
    send(feds[0], broken);
    settle(0);
    expectTraffic(0, {}, c.what);
    std::string const warning = std::string(DtRtiMsg::kindToString(DtTimeAdvanceRequestMsgKind)) + " from federate " +
                                std::to_string(feds[0].handle) + " carries no valid time and lookahead; ignored.\n";
    std::string const text = myWarnings->text();
    int warned = 0;
    for (auto at = text.find(warning); at != std::string::npos; at = text.find(warning, at + 1)) ++warned;
    EXPECT_EQ(2, warned) << c.what << ": " << text;
  }
  timeMsg<DtTimeAdvanceRequestMsg>(0, 7, 1);
  expectTraffic(0, {{56, 0, 8, F}}, "a request that decodes still moves the bound");
}

// A federate outside time management is told apart before its request's values are read: a next-event request
// gets the warning that says so, a time-advance request is ignored, whatever the values carried.
TEST_F(FederationTime, RequestsOfAFederateOutsideTimeManagement) {
  struct Case {
    char const* what;
    int kind;
    double time;
    bool warned;
  } const cases[] = {
      {"next event", 55, 5, true},
      {"next event at a time that is no time", 55, std::nan(""), true},
      {"time advance", 54, 5, false},
      {"time advance to a time that is no time", 54, std::nan(""), false},
  };
  std::string const notManaged =
      "Received NER from " + std::to_string(feds[2].handle) + " but federate is not constrained nor regulating\n";
  for (auto const& c : cases) {
    myWarnings->clear();
    if (c.kind == 55)
      timeMsg<DtNextEventRequestMsg>(2, c.time, 0, 1, 0, 0);
    else
      timeMsg<DtTimeAdvanceRequestMsg>(2, c.time, 0);
    expectTraffic(2, {}, c.what);
    std::string const text = myWarnings->text();
    EXPECT_EQ(c.warned, text.find(notManaged) != std::string::npos) << c.what << ": " << text;
    EXPECT_EQ(text.find("carries no valid time"), std::string::npos) << c.what << ": " << text;
  }
}

// The debug stream traces the bound computations in their own lines only: the entry and exit of the handlers,
// the lists and the NER cycle state. No request adds a line of its own about a federate's time.
TEST_F(FederationTime, DebugTraceOfTimeRequestsIsTheBoundComputation) {
  struct Case {
    char const* what;
    std::function<void()> request;
    std::vector<char const*> lines;
  };
  std::vector<Case> const cases = {
      {"A regulates at once", [this] { timeMsg<DtEnableRegulationMsg>(0, 0, 1); }, {}},
      {"A advances",
       [this] { timeMsg<DtTimeAdvanceRequestMsg>(0, 5, 1); },
       {"{   DtFedExec::adjustRegulatingEntry\n", "DtFedExec::checkNerCycle\n", "}\n"}},
      {"B is constrained", [this] { timeMsg<DtEnableConstrainedMsg>(1, 2, 0); }, {}},
      {"B advances", [this] { timeMsg<DtTimeAdvanceRequestMsg>(1, 3, 0); }, {}},
      {"C's regulation is held", [this] { timeMsg<DtEnableRegulationMsg>(2, 1, 1); }, {}},
      {"B answers the exchange", [this] { timeMsg<DtConstrainedSyncMsg>(1, 3, 0); }, {}},
      {"B asks the next event",
       [this] { timeMsg<DtNextEventRequestMsg>(1, 4, 0, 1, 0, 0); },
       {"{   DtFedExec::processNextEventRequest\n", "DtFedExec::checkNerCycle\n", "}\n"}},
  };
  for (auto const& c : cases) {
    std::string text;
    {
      CaptureNotify debug(QORRti::DtDebug, 4);
      c.request();
      text = debug.text();
    }
    for (char const* line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << c.what << ": " << line;
    for (auto const& fed : feds) {
      std::size_t const at = text.find(" federate " + std::to_string(fed.handle) + " time ");
      std::size_t const from = at == std::string::npos ? 0 : text.rfind('\n', at) + 1;
      EXPECT_EQ(at, std::string::npos) << c.what << ": " << text.substr(from, text.find('\n', at) - from);
    }
  }
}

TEST_F(FederationTime, ExchangeOnlyWhileFewRegulate) {
  struct Case {
    char const* what;
    int regulators;
    std::vector<Sent> expected;  // for D's request to regulate at 5 with lookahead 1
  } const cases[] = {
      {"two regulate: D is held", 2, {{59, -1, 0, 0}}},
      {"three regulate: D is served at once", 3, {{51, 3, 5, 0}}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    for (int f = 0; f < c.regulators; ++f) timeMsg<DtEnableRegulationMsg>(f, 0, 1);
    timeMsg<DtEnableConstrainedMsg>(0, 0, 1);
    feds.push_back(join("D"));
    settle(3);
    timeTraffic();
    timeMsg<DtEnableRegulationMsg>(3, 5, 1);
    expectTraffic(3, c.expected, c.what);
  }
}

// A federate that becomes constrained while an exchange runs is not held: it may advance under the bound it was
// given, which the records do not show. The held regulator's first LBTS may not lie below that bound.
TEST_F(FederationTime, HeldRegulatorStartsAtOrAboveTheBoundOfAFederateConstrainedMeanwhile) {
  struct Case {
    char const* what;
    bool pendingFirst;  // D asks before the exchange, above its bound, and is enabled by a request during it
  } const cases[] = {
      {"D is constrained at once while the exchange runs", false},
      {"D waits for its bound and gets it while the exchange runs", true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    feds.push_back(join("D"));
    settle(3);
    timeMsg<DtEnableRegulationMsg>(0, 0, 1);
    timeMsg<DtEnableRegulationMsg>(1, 0, 1);
    timeMsg<DtEnableConstrainedMsg>(0, 0, 1, 0, 1);
    timeMsg<DtTimeAdvanceRequestMsg>(0, 20, 1);
    timeMsg<DtTimeAdvanceRequestMsg>(1, 20, 1);
    if (c.pendingFirst) timeMsg<DtEnableConstrainedMsg>(3, 25, 0);
    timeTraffic();
    timeMsg<DtEnableRegulationMsg>(2, 0, 1);
    expectTraffic(2, {{59, -1, 0, 0}}, "C is held");
    double bound = 21;
    if (c.pendingFirst) {
      // A's request, sent before it saw the exchange, and B's lift the bound past D's time.
      timeMsg<DtTimeAdvanceRequestMsg>(0, 30, 1);
      timeMsg<DtTimeAdvanceRequestMsg>(1, 30, 1);
      bound = 31;
      expectTraffic(1, {{56, 1, 21, 31}, {53, 3, 25, 31}, {56, 1, 31, 31}}, "D is constrained with bound 31");
    } else {
      timeMsg<DtEnableConstrainedMsg>(3, 0, 0);
      expectTraffic(3, {{53, 3, 0, 21}}, "D is constrained with bound 21");
    }
    // A answers with its time: D, not held, may be anywhere below its bound by now.
    timeMsg<DtConstrainedSyncMsg>(0, bound - 1, 1);
    // C's first LBTS equals B's and A's, and C comes after them.
    expectTraffic(0, {{51, 2, bound - 1, 0}, {61, 1, bound, bound}}, "C's first LBTS is D's bound");
  }
}

// The federates the exchange holds answered with their times and take the bound that ends the hold: their own,
// higher bounds do not lift the new regulator, which could then not become constrained at its time.
TEST_F(FederationTime, BoundsOfTheHeldFederatesDoNotLiftTheHeldRegulator) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  timeMsg<DtEnableRegulationMsg>(1, 0, 2);
  timeMsg<DtEnableConstrainedMsg>(0, 0, 1, 0, 1);
  timeMsg<DtEnableConstrainedMsg>(1, 0, 2, 0, 1);
  timeMsg<DtTimeAdvanceRequestMsg>(0, 15, 1);
  timeMsg<DtTimeAdvanceRequestMsg>(1, 16, 2);
  timeTraffic();
  timeMsg<DtEnableRegulationMsg>(2, 0, 1);
  expectTraffic(2, {{59, -1, 0, 0}}, "C is held");
  timeMsg<DtConstrainedSyncMsg>(0, 15, 1);
  timeMsg<DtConstrainedSyncMsg>(1, 15, 2);
  // B's request of 16 stands (its answer would lower its promise); its last request was plain. C's LBTS lies
  // just above 16 (15 plus one epsilon plus 1 would round back to 16).
  double const lbts = std::nextafter(16.0, F), start = lbts - 1;
  expectTraffic(1, {{56, 0, 16, lbts}, {51, 2, start, 0}, {61, 0, 16, lbts}}, "C starts just above 16 - 1");
  timeMsg<DtEnableConstrainedMsg>(2, start, 1, 0, 1);
  expectTraffic(2, {{53, 2, start, 16}}, "C is constrained at once");
}

// Two lock-step regulators with lookahead 1 have asked for a power of two when a third asks to regulate: its
// start lies one epsilon above the power less 1, and there the sum with the lookahead rounds back to the power
// itself. Its first LBTS must still lie above the requested time, which those federates may be granted before
// any of its messages arrive; otherwise its first messages come at a time they have passed.
TEST_F(FederationTime, HeldRegulatorsFirstLbtsPassesAPowerOfTwoItsLookaheadWouldRoundTo) {
  bool first = true;
  for (double const power : {16.0, 32.0, 1024.0}) {
    SCOPED_TRACE(power);
    if (!first) restart();
    first = false;
    timeMsg<DtEnableRegulationMsg>(0, 0, 1);
    timeMsg<DtEnableRegulationMsg>(1, 0, 1);
    timeMsg<DtEnableConstrainedMsg>(0, 0, 1, 0, 1);
    timeMsg<DtEnableConstrainedMsg>(1, 0, 1, 0, 1);
    timeMsg<DtTimeAdvanceRequestMsg>(0, power, 1);
    timeMsg<DtTimeAdvanceRequestMsg>(1, power, 1);
    timeTraffic();
    timeMsg<DtEnableRegulationMsg>(2, 0, 1);
    expectTraffic(2, {{59, -1, 0, 0}}, "C is held");
    // Both answer with the time they were granted before; their requests stand.
    timeMsg<DtConstrainedSyncMsg>(0, power - 1, 1);
    timeMsg<DtConstrainedSyncMsg>(1, power - 1, 1);
    double const lbts = std::nextafter(power, F), start = lbts - 1;
    ASSERT_EQ(power, std::nextafter(power - 1, F) + 1) << "the sum rounds to the power";
    expectTraffic(1, {{56, 2, lbts, power + 1}, {51, 2, start, 0}, {61, 2, lbts, power + 1}},
                  "C's first LBTS lies just above the power");
  }
}

// A federate that is only constrained and waits in a request may have been handed messages up to its bound,
// above the time it was granted. Its answer, that time, must not lower its record below the request, or the
// new regulator could start below what the federate was handed.
TEST_F(FederationTime, HeldConstrainedFederatesAnswerDoesNotLowerItsOpenRequest) {
  feds.push_back(join("D"));
  settle(3);
  timeMsg<DtEnableRegulationMsg>(0, 0, 0.5);
  timeMsg<DtEnableRegulationMsg>(1, 0, 0.5);
  timeMsg<DtEnableConstrainedMsg>(3, 0, 0, 0, 1);
  timeMsg<DtTimeAdvanceRequestMsg>(0, 15, 0.5);
  timeMsg<DtTimeAdvanceRequestMsg>(1, 15, 0.5);
  // D's bound is 15.5: it may be handed messages up to there while it waits for 16.
  timeMsg<DtTimeAdvanceRequestMsg>(3, 16, 0);
  timeTraffic();
  timeMsg<DtEnableRegulationMsg>(2, 0, 1);
  expectTraffic(2, {{59, -1, 0, 0}}, "C is held");
  timeMsg<DtConstrainedSyncMsg>(3, 15, 0);
  std::vector<Sent> const sent = timeTraffic(2);
  Sent const* enabled = nullptr;
  for (Sent const& m : sent)
    if (m.kind == DtRegulationEnabledMsgKind) enabled = &m;
  ASSERT_NE(nullptr, enabled) << "C was not enabled";
  EXPECT_EQ(2, enabled->federate);
  // D's request of 16 was plain: C's first LBTS lies above it.
  EXPECT_LT(16.0, enabled->time + 1) << "C starts at " << enabled->time;
}

TEST_F(FederationTime, ConstrainedAnswerOfARegulatorKeepsTheRegulatorsInOrder) {
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  timeMsg<DtEnableRegulationMsg>(2, 0, 5);
  timeMsg<DtEnableConstrainedMsg>(0, 0, 1);
  timeTraffic();
  timeMsg<DtEnableRegulationMsg>(1, 20, 1);
  expectTraffic(1, {{59, -1, 0, 0}}, "B is held");
  // A answers with a later time than it reported: its LBTS moves past C's.
  timeMsg<DtConstrainedSyncMsg>(0, 10, 1);
  expectTraffic(0, {{51, 1, 20, 0}, {61, 2, 5, 11}}, "the bound names C, the smallest");
}

// Requests that reach the executive together: each sends the bound it causes, in their order, with anything else
// sent between them in its place, as when they come one at a time.
TEST_F(FederationTime, RequestsReadTogetherEachSendTheBoundTheyCause) {
  int const R = DtNameReservedMsgKind;
  struct Request {
    int fed;
    int kind;  // 50 enable regulation, 54 advance, 55 next event, 7 resign, 0 a marker answered to all
    double time, lookahead;
    int waiting;
  };
  struct Case {
    char const* what;
    std::vector<Request> before;    // each handled alone
    std::vector<Request> together;  // read in one pass
    std::vector<Sent> expected;     // what the together requests cause
  } const cases[] = {
      {"two advances, lookahead 1",
       {{0, 50, 0, 1, 0}, {1, 50, 0, 1, 0}},
       {{0, 54, 1, 1, 0}, {1, 54, 1, 1, 0}},
       {{56, 1, 1, 2}, {56, 1, 2, 2}}},
      {"three regulators, lookaheads 1, 2 and 3",
       {{0, 50, 0, 1, 0}, {1, 50, 0, 2, 0}, {2, 50, 0, 3, 0}},
       {{0, 54, 2, 1, 0}, {1, 54, 2, 2, 0}, {2, 54, 2, 3, 0}},
       {{56, 1, 2, 3}, {56, 0, 3, 3}, {56, 0, 3, 4}}},
      {"a bound that lowers the one before goes after it",
       {{0, 50, 0, 1, 0}, {1, 50, 0, 5, 0}},
       {{0, 54, 2, 1, 0}, {1, 54, 0.25, 0.25, 0}},
       {{56, 0, 3, 5}, {56, 1, 0.5, 3}}},
      {"a message between two advances keeps its place",
       {{0, 50, 0, 1, 0}, {1, 50, 0, 1, 0}},
       {{0, 54, 1, 1, 0}, {0, 0, 0, 0, 0}, {1, 54, 1, 1, 0}},
       {{56, 1, 1, 2}, {R, -1, 0, 0}, {56, 1, 2, 2}}},
      {"a next-event cycle between two advances keeps its place",
       {{0, 50, 0, 1, 0}, {1, 50, 0, 1, 0}},
       {{0, 54, 1, 1, 0}, {1, 55, 10, 0, 1}, {0, 54, 2, 1, 0}},
       {{56, 1, 1, 2}, {57, 0, 1, 2}, {56, 1, 1, 3}}},
      {"a resign between two advances keeps its place",
       {{0, 50, 0, 1, 0}, {1, 50, 0, 1, 0}, {2, 50, 0, 1, 0}},
       {{0, 54, 1, 1, 0}, {2, 7, 0, 0, 0}, {1, 54, 1, 1, 0}},
       {{56, 1, 1, 1}, {56, 1, 1, 2}, {56, 1, 2, 2}}},
  };
  auto post = [this](Request const& r) -> std::size_t {
    switch (r.kind) {
      case 50:
        return postTimeMsg<DtEnableRegulationMsg>(r.fed, r.time, r.lookahead, r.waiting);
      case 54:
        return postTimeMsg<DtTimeAdvanceRequestMsg>(r.fed, r.time, r.lookahead, r.waiting);
      case 55:
        return postTimeMsg<DtNextEventRequestMsg>(r.fed, r.time, r.lookahead, r.waiting);
      case 7: {
        DtResignMsg msg;
        msg.setResignAction(3ul);
        msg.setResignReason(5);
        send(feds[r.fed], msg);
        return msg.length();
      }
      default: {
        DtReserveNameMsg marker;
        marker.setObjectName("between");
        send(feds[r.fed], marker);
        return marker.length();
      }
    }
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    for (auto const& r : c.before) {
      post(r);
      settle(r.fed);
    }
    timeTraffic();
    ASSERT_TRUE(pauseExec()) << "the executive did not stop between passes";
    // One after the other, each once the one before has come: requests of different federates reach the
    // executive in no fixed order otherwise.
    std::size_t bytes = 0;
    bool arrived = true;
    for (auto const& r : c.together) arrived = arrived && execUnread(bytes += post(r));
    resumeExec();
    ASSERT_TRUE(arrived) << "the requests did not reach the executive";
    settle(c.together.front().fed);
    expectTraffic(0, c.expected, c.what);
  }
}

// Each federate's own connection, through the hub: the bounds it reads leave it, after every request, at the
// least of the other regulators' bounds (its share); and every bound reaches every federate, also where it leaves
// a federate's share as it was. Federates take turns in lock-step in several orders and with several lookaheads.
TEST_F(FederationTime, EveryBoundReachesEveryFederate) {
  struct Case {
    char const* what;
    std::vector<int> order;  // the federates' turns in each step
    double lookahead[3];
  } const cases[] = {
      {"in handle order, lookahead 1", {0, 1, 2}, {1, 1, 1}},
      {"in reverse order, lookahead 1", {2, 1, 0}, {1, 1, 1}},
      {"the middle one first, lookaheads 1, 2 and 0.5", {1, 0, 2}, {1, 2, 0.5}},
      {"the last one first, lookaheads 0.5, 1 and 2", {2, 0, 1}, {0.5, 1, 2}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    double bound[3] = {0, 0, 0};  // each regulator's time plus lookahead
    double share[3] = {-1, -1, -1};
    bool regulating[3] = {false, false, false};
    // Sends the request, waits until every federate has read what it caused, and checks each federate's bounds.
    auto request = [&](int fed, bool advance, double time) {
      if (advance)
        postTimeMsg<DtTimeAdvanceRequestMsg>(fed, time, c.lookahead[fed]);
      else
        postTimeMsg<DtEnableRegulationMsg>(fed, time, c.lookahead[fed]);
      regulating[fed] = true;
      bound[fed] = time + c.lookahead[fed];
      std::string const marker = sendMarker(feds[static_cast<std::size_t>(fed)]);
      readToMarker(myCreator, marker);
      int read[3] = {0, 0, 0};
      for (int i = 0; i < 3; ++i) {
        for (auto& m : readToMarker(feds[static_cast<std::size_t>(i)], marker)) {
          if (m->msgKind() != DtLbtsMsgKind) continue;
          auto const& b = static_cast<DtLbtsMsg const&>(*m);
          double const least = at(b.time(timeFactory()));
          share[i] = fedOf(b.laggardFederate()) == i ? at(b.lagLbts(timeFactory())) : least;
          ++read[i];
        }
        double expected = F;
        for (int g = 0; g < 3; ++g)
          if (g != i && regulating[g]) expected = std::min(expected, bound[g]);
        if (expected != F) {
          EXPECT_EQ(share[i], expected) << "federate " << i << " after federate " << fed;
        }
      }
      EXPECT_TRUE(read[0] == read[1] && read[1] == read[2])
          << "bounds read " << read[0] << ", " << read[1] << ", " << read[2] << " after federate " << fed;
    };
    for (int fed = 0; fed < 3; ++fed) request(fed, false, 0);
    for (int step = 1; step <= 4; ++step)
      for (int fed : c.order) request(fed, true, step);
  }
}

namespace {

// The highest GALT each federate's time manager may have held, and been granted up to, after the bounds the
// executive sent it: its share of each (the lag when it is the laggard, else the time); the bound that ends a
// hold starts afresh (no grant is given during the hold), and any bound replaces the final time. A constrained
// enabling sets GALT to the bound it carries.
class GaltOfEach {
 public:
  void take(Sent const& s) {
    if (s.kind == DtConstrainedEnabledMsgKind) {
      galt(s.federate) = s.lag;
      return;
    }
    if (s.kind == DtSyncConstrainedMsgKind) {
      myHeld = myConstrained;
      return;
    }
    if (s.kind != DtLbtsMsgKind && s.kind != DtNerLbtsMsgKind && s.kind != DtResumeConstrainedMsgKind) return;
    for (int f = 0; f < theFederates; ++f) {
      double const share = f == s.federate ? s.lag : s.time;
      double& now = myGalt[f];
      if (s.kind == DtResumeConstrainedMsgKind || now == F || now < share) now = share;
    }
    if (s.kind == DtResumeConstrainedMsgKind) myHeld.clear();
  }
  void constrained(int fed) { myConstrained.push_back(fed); }
  // The constrained federates that are not held, other than the one given.
  std::vector<int> freeConstrained(int but) const {
    std::vector<int> out;
    for (int f : myConstrained)
      if (f != but && std::find(myHeld.begin(), myHeld.end(), f) == myHeld.end()) out.push_back(f);
    return out;
  }
  double& galt(int fed) { return myGalt[fed]; }

 private:
  static constexpr int theFederates = 4;
  double myGalt[theFederates] = {F, F, F, F};
  std::vector<int> myConstrained, myHeld;
};

enum class Advance { Nmr, Nmra, Tar };

}  // namespace

// A constrained federate's time manager keeps a next-event bound as GALT and may be granted up to it at once; the
// grant reaches the executive only as the federate's next request. A federate that asks to regulate meanwhile must
// still start where its first time-stamped messages, at its start plus lookahead, reach no constrained federate
// below the time it may have been granted: at or above what each constrained federate holds as GALT. A, B and C
// regulate and are constrained at 0 with lookahead 1 and ask to advance to 10 (A to 11 where it is the laggard);
// D asks to regulate at 0 before, between or after their grants come in.
TEST_F(FederationTime, NewRegulatorStartsAtOrAboveTheGaltOfEveryConstrainedFederate) {
  struct Case {
    char const* what;
    Advance advance;
    int granted;   // of A, B and C, how many report their grant (or, advancing by time, ask) before D asks
    bool laggard;  // A asks for 11, B and C for 20: A alone is granted, and its share is the lag
    double start;  // D's start
  } const cases[] = {
      {"next-message requests, D before the grants", Advance::Nmr, 0, false, 10},
      {"next-message requests, D after A's grant", Advance::Nmr, 1, false, 10},
      {"next-message requests, D after the grants", Advance::Nmr, 3, false, 10},
      {"available next-message requests, D before the grants", Advance::Nmra, 0, false, 10},
      {"available next-message requests, D after A's grant", Advance::Nmra, 1, false, 10},
      {"next-message requests, the laggard's lag, D before its grant", Advance::Nmr, 0, true, 12},
      {"time advance requests, D after two", Advance::Tar, 2, false, 10},
      {"time advance requests, D after all three", Advance::Tar, 3, false, 10},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    feds.push_back(join("D"));
    settle(3);
    GaltOfEach galts;
    auto look = [&] {
      std::vector<Sent> sent = timeTraffic();
      for (Sent const& s : sent) galts.take(s);
      return sent;
    };
    for (int f = 0; f < 3; ++f) timeMsg<DtEnableRegulationMsg>(f, 0, 1);
    for (int f = 0; f < 3; ++f) {
      timeMsg<DtEnableConstrainedMsg>(f, 0, 1, 0, 1);
      galts.constrained(f);
    }
    look();
    int const available = c.advance == Advance::Nmra ? 1 : 0;
    double const asked[3] = {c.laggard ? 11.0 : 10.0, c.laggard ? 20.0 : 10.0, c.laggard ? 20.0 : 10.0};
    if (c.advance == Advance::Tar) {
      for (int f = 0; f < c.granted; ++f) timeMsg<DtTimeAdvanceRequestMsg>(f, asked[f], 1);
    } else {
      // A next-message request carries its time plus lookahead; the first opens cycle 1, whose answers end it.
      timeMsg<DtNextEventRequestMsg>(0, asked[0] + 1, 0, 1, available, 0);
      for (int f : {1, 2, 0}) timeMsg<DtNextEventRequestMsg>(f, asked[f] + 1, 0, 1, available, 1);
      std::vector<Sent> cycles = look();
      ASSERT_FALSE(cycles.empty());
      ASSERT_FALSE(nerCycles.empty());
      // The answers to the last cycle: one that held the laggard's lag back for regulators that had answered before
      // another's NER LBTS rose starts the next, which frees it.
      unsigned const answered = static_cast<unsigned>(nerCycles.back());
      for (int f : {1, 2, 0}) timeMsg<DtNextEventRequestMsg>(f, asked[f] + 1, 0, 1, available, answered);
      for (Sent const& s : look()) cycles.push_back(s);
      Sent const& last = cycles.back();
      ASSERT_EQ(DtNerLbtsMsgKind, last.kind) << show(cycles);
      // Each is granted its request under that bound, and reports it with a plain request at the time granted.
      for (int f = 0; f < 3; ++f) {
        double const share = f == last.federate ? last.lag : last.time;
        if (asked[f] < share && f < c.granted) timeMsg<DtTimeAdvanceRequestMsg>(f, asked[f], 1, 0, available);
      }
    }
    look();
    timeMsg<DtEnableRegulationMsg>(3, 0, 1);
    // The GALTs when D is enabled count.
    std::vector<Sent> const sent = timeTraffic();
    Sent const* enabled = nullptr;
    for (Sent const& s : sent) {
      if (s.kind == DtRegulationEnabledMsgKind && s.federate == 3) {
        enabled = &s;
        break;
      }
      galts.take(s);
    }
    ASSERT_NE(nullptr, enabled) << show(sent);
    EXPECT_EQ(c.start, enabled->time) << show(sent);
    for (int f : galts.freeConstrained(3))
      EXPECT_LE(galts.galt(f), enabled->time + 1) << "D's first messages lie below the GALT of federate " << f;
  }
}

// The federates the exchange holds answer with the times they were granted and take the bound that ends the hold
// in place of the next-event bound they kept: that bound does not lift the held regulator.
TEST_F(FederationTime, NextEventBoundsOfTheHeldFederatesDoNotLiftTheHeldRegulator) {
  feds.push_back(join("D"));
  settle(3);
  timeMsg<DtEnableRegulationMsg>(0, 0, 1);
  timeMsg<DtEnableRegulationMsg>(1, 0, 1);
  timeMsg<DtEnableConstrainedMsg>(0, 0, 1, 0, 1);
  timeMsg<DtEnableConstrainedMsg>(1, 0, 1, 0, 1);
  timeMsg<DtEnableConstrainedMsg>(2, 0, 0, 0, 1);
  // All three ask for the next message up to 10; C, only constrained, answers no cycle.
  timeMsg<DtNextEventRequestMsg>(0, 11, 0, 1, 0, 0);
  timeMsg<DtNextEventRequestMsg>(2, 10, 0, 1, 0, 1);
  timeMsg<DtNextEventRequestMsg>(1, 11, 0, 1, 0, 1);
  timeMsg<DtNextEventRequestMsg>(0, 11, 0, 1, 0, 1);
  // A answered cycle 1 before B's NER LBTS rose: that cycle holds the bounds, the answers to it free them.
  std::vector<Sent> cycles = timeTraffic();
  ASSERT_FALSE(nerCycles.empty());
  unsigned const held = static_cast<unsigned>(nerCycles.back());
  timeMsg<DtNextEventRequestMsg>(1, 11, 0, 1, 0, held);
  timeMsg<DtNextEventRequestMsg>(0, 11, 0, 1, 0, held);
  for (Sent const& s : timeTraffic()) cycles.push_back(s);
  ASSERT_FALSE(cycles.empty());
  ASSERT_EQ(DtNerLbtsMsgKind, cycles.back().kind) << show(cycles);
  ASSERT_EQ(11, cycles.back().time) << show(cycles);
  timeMsg<DtEnableRegulationMsg>(3, 0, 1);
  expectTraffic(3, {{59, -1, 0, 0}}, "D is held");
  // Each was granted 10 under that bound before it heard of the exchange.
  timeMsg<DtTimeAdvanceRequestMsg>(0, 10, 1);
  timeMsg<DtTimeAdvanceRequestMsg>(1, 10, 1);
  timeMsg<DtTimeAdvanceRequestMsg>(2, 10, 0);
  timeTraffic();
  timeMsg<DtConstrainedSyncMsg>(0, 10, 1);
  timeMsg<DtConstrainedSyncMsg>(1, 10, 1);
  timeMsg<DtConstrainedSyncMsg>(2, 10, 0);
  std::vector<Sent> const sent = timeTraffic();
  Sent const* enabled = nullptr;
  for (Sent const& s : sent)
    if (s.kind == DtRegulationEnabledMsgKind) enabled = &s;
  ASSERT_NE(nullptr, enabled) << show(sent);
  EXPECT_EQ(3, enabled->federate);
  // Their grants were plain: D's first LBTS lies just above 10, not at the next-event bound of 11.
  EXPECT_EQ(std::nextafter(10.0, F) - 1, enabled->time) << show(sent);
}

// A regulator A of zero lookahead waits in a next-event request; B and C, lookahead 1, send at 2 and ask for 2,
// their NER LBTS rising to 3 before they saw the cycle A's request opened. A answers that cycle before their
// events reach it, still at 5, so it may yet stop at 2 and send there: the next cycle's bound is held at the last
// one's, 1, for every federate, not only for its laggard, which alone would leave the other sender a bound of 3
// (a plain grant at 2 below A's send at 2). With the answers to that cycle, sent after the rise, the bound frees.
TEST_F(FederationTime, AnAnswerSentBeforeTwoRegulatorsRoseHoldsEveryFederatesBound) {
  struct Case {
    char const* what;
    bool available;      // A's request is of the available kind
    double laterAnswer;  // A's answer to the held cycle: at the events at 2, or still at 5 were they not for it
    int laggard;         // of the cycle those answers start; -1 either sender
    double time, lag;    // of that cycle
  } const cases[] = {
      {"available, A stops at the events", true, 2, 0, 2, 3},
      {"plain, A stops at the events", false, 2, 0, 2, 3},
      {"available, nothing for A", true, 5, -1, 3, 3},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    int const available = c.available ? 1 : 0;
    timeMsg<DtEnableRegulationMsg>(0, 0, 0);
    timeMsg<DtEnableRegulationMsg>(1, 0, 1);
    timeMsg<DtEnableRegulationMsg>(2, 0, 1);
    timeTraffic();
    timeMsg<DtNextEventRequestMsg>(0, 5, 0, 1, available, 0);
    std::vector<Sent> opened = timeTraffic();
    ASSERT_EQ(1u, opened.size()) << show(opened);
    ASSERT_EQ(DtNerLbtsMsgKind, opened[0].kind);
    ASSERT_EQ(1, opened[0].time) << "cycle 1 bounds by the senders' enabling";
    // The senders' requests, sent before cycle 1 reached them, then their answers to it.
    for (int f : {1, 2}) {
      timeMsg<DtTimeAdvanceRequestMsg>(f, 2, 1);
      timeMsg<DtNextEventRequestMsg>(f, 3, 0, 0, 0, 0);
    }
    timeMsg<DtNextEventRequestMsg>(0, 5, 0, 1, available, 1);
    timeTraffic();
    std::string trace;
    {
      CaptureNotify debug(QORRti::DtDebug, 4);
      timeMsg<DtNextEventRequestMsg>(1, 3, 0, 0, 0, 1);
      timeMsg<DtNextEventRequestMsg>(2, 3, 0, 0, 0, 1);
      trace = debug.text();
    }
    // The cycle held back is traced as any other: the awaited federates and nothing more on their line.
    std::string const pending = "\nmyPendingNerResponses - ";
    std::size_t const at = trace.rfind(pending);
    ASSERT_NE(at, std::string::npos) << trace;
    std::string const awaited = trace.substr(at + pending.size(), trace.find('\n', at + 1) - at - pending.size());
    EXPECT_EQ(awaited.find_first_not_of("0123456789, "), std::string::npos) << awaited;
    std::vector<Sent> held = timeTraffic();
    ASSERT_FALSE(held.empty());
    Sent const last = held.back();
    ASSERT_EQ(DtNerLbtsMsgKind, last.kind) << show(held);
    // A's reach from the last bound; a plain request of zero lookahead sends only beyond it.
    double const reach = c.available ? 1 : std::nextafter(1.0, F);
    EXPECT_EQ(reach, last.time) << "a sender that is not the laggard passes what A may still send: " << show(held);
    EXPECT_EQ(reach, last.lag) << show(held);
    unsigned const cycle = static_cast<unsigned>(nerCycles.back());
    timeMsg<DtNextEventRequestMsg>(0, c.laterAnswer, 0, 1, available, cycle);
    timeMsg<DtNextEventRequestMsg>(1, 3, 0, 0, 0, cycle);
    timeMsg<DtNextEventRequestMsg>(2, 3, 0, 0, 0, cycle);
    std::vector<Sent> const freed = timeTraffic();
    ASSERT_EQ(1u, freed.size()) << "the answers sent after the rise start one cycle: " << show(freed);
    EXPECT_EQ(DtNerLbtsMsgKind, freed[0].kind);
    if (c.laggard >= 0)
      EXPECT_EQ(c.laggard, freed[0].federate) << show(freed);
    else
      EXPECT_TRUE(freed[0].federate == 1 || freed[0].federate == 2) << show(freed);
    EXPECT_EQ(c.time, freed[0].time) << show(freed);
    EXPECT_EQ(c.lag, freed[0].lag) << show(freed);
  }
}

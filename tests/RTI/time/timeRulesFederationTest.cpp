// The time rules a federate meets in short exchanges through the dorazad program and its hubrelay, two
// federates in processes of their own: what a zero lookahead lets a regulator send after each kind of grant,
// that a next-message request stops at the first time stamp it delivers (also at the federate's own time), and
// that a federate granted by a plain request waits for a zero-lookahead regulator granted at the same time by
// an "available" request, whose events at that time must still reach it.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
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

enum class Request { Tar, Tara, Nmr, Nmra };

char const* nameOf(Request r) {
  switch (r) {
    case Request::Tar:
      return "timeAdvanceRequest";
    case Request::Tara:
      return "timeAdvanceRequestAvailable";
    case Request::Nmr:
      return "nextMessageRequest";
    case Request::Nmra:
      return "nextMessageRequestAvailable";
  }
  return "";
}

// What a federate saw, reported to the test as it happens: an event (kind 1) or a grant (kind 2) at a time.
long long entry(int kind, double time) { return kind * 1000000LL + std::llround(time * 1000); }
std::string describe(long long value) {
  static char const* const kinds[] = {"?", "event", "grant"};
  long long const kind = value / 1000000;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %g", kinds[kind >= 0 && kind < 3 ? kind : 0],
                static_cast<double>(value % 1000000) / 1000);
  return buffer;
}
long long const theEnd = -2;

class Member : public daztest::TimedReceiver {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = value(time);
    advancing = false;
    if (self) self->report(entry(2, granted));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++chats;
  }
  using daztest::TimedReceiver::receiveInteraction;

  static double value(rti1516e::LogicalTime const& time) {
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }

  // Joins, publishes and subscribes both classes; regulating with the lookahead unless it is negative, then
  // constrained.
  bool start(double lookahead, bool constrain = true) {
    rti = daztest::connected(*this, false, "");
    try {
      rti->createFederationExecution(L"Rules", theClock, L"HLAfloat64Time");
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    rti->joinFederationExecution(L"", L"Member", L"Rules", {theClock});
    event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
    chat = rti->getInteractionClassHandle(L"HLAinteractionRoot.Chat");
    for (auto const& c : {event, chat}) {
      rti->publishInteractionClass(c);
      rti->subscribeInteractionClass(c);
    }
    if (lookahead >= 0) {
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(lookahead));
      if (!until([&] { return regulating; })) return false;
    }
    if (!constrain) return true;
    rti->enableTimeConstrained();
    return until([&] { return constrained; });
  }
  template <class Done>
  bool until(Done const& done, int seconds = 30) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rti->evokeMultipleCallbacks(0.0, 0.01);
    }
    return true;
  }
  void ask(Request r, double time) {
    advancing = true;
    rti1516e::HLAfloat64Time const t(time);
    switch (r) {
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
    }
  }
  bool advance(Request r, double time) {
    ask(r, time);
    return until([&] { return !advancing; });
  }
  void send(double time) {
    rti->sendInteraction(event, {}, rti1516e::VariableLengthData(), rti1516e::HLAfloat64Time(time));
  }
  void sendChat() { rti->sendInteraction(chat, {}, rti1516e::VariableLengthData()); }
  void leave() {
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    try {
      daztest::destroyOnceResigned(*rti, L"Rules", 50);
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    }
    rti->disconnect();
  }

  std::unique_ptr<rti1516e::RTIambassador> rti;
  rti1516e::InteractionClassHandle event, chat;
  ChildFederate* self = nullptr;
  bool regulating = false, constrained = false, advancing = false;
  double granted = 0;
  int chats = 0;

 private:
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType) override {
    if (self) self->report(entry(1, value(time)));
  }
};

// How many of the warnings said that a time-stamped message was dropped as below the federate's time.
long long drops(CaptureNotify const& warnings) {
  std::string const warned = warnings.all();
  std::string const drop = "before this federate's logical time";
  long long count = 0;
  for (auto at = warned.find(drop); at != std::string::npos; at = warned.find(drop, at + 1)) ++count;
  return count;
}

// The entries a federate reports up to its end marker or the first of the count given.
std::vector<std::string> readEntries(ChildFederate& child, std::size_t most = 100, int millis = 30000) {
  std::vector<std::string> out;
  long long value = 0;
  while (out.size() < most && child.read(value, millis) && value != theEnd) out.push_back(describe(value));
  return out;
}

// Tells the child its next word and reads its answer; false when none came.
bool step(ChildFederate& child, char word, long long expected = 1) {
  child.say(word);
  long long value = 0;
  return child.read(value, 30000) && value == expected;
}

// The dorazad of a test, started inside the test's namespace.
#define TIME_RULES_DORAZAD                                                                               \
  QorTest::TempDir dir("time-rules");                                                                    \
  DorazadRun dorazad(dir);                                                                               \
  ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad did not start";

// ---- the send bound of a zero lookahead ----------------------------------------------------------------------

struct SendCase {
  Request request;
  double to;
  bool refused;  // a send at the granted time raises InvalidLogicalTime
};

// A regulator with zero lookahead, alone: after a plain request's grant its own time is past for what it sends,
// also when the grant did not move its time; after an "available" request's grant it may still send at it.
// Reports per case 1 when refused, 0 when accepted, 5 when no grant came.
int sendAfterGrants(ChildFederate& self, std::vector<SendCase> const& cases) {
  Member federate;
  if (!federate.start(0)) return 3;
  for (SendCase const& c : cases) {
    if (!federate.advance(c.request, c.to)) {
      self.report(5);
      continue;
    }
    try {
      federate.send(federate.granted);
      self.report(0);
    } catch (rti1516e::InvalidLogicalTime const&) {
      self.report(1);
    }
  }
  federate.leave();
  return 0;
}

TEST(TimeRulesFederation, ZeroLookaheadSendAtTheGrantedTimeFollowsTheRequestKind) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    // Each sequence in a federate of its own: a plain grant's promise is kept by the "available" requests after it
    // until time moves on.
    std::vector<std::vector<SendCase>> const sequences = {
        {{Request::Tar, 0, true}, {Request::Tar, 3, true}, {Request::Tara, 3, true}, {Request::Tara, 4, false}},
        {{Request::Tara, 0, false}, {Request::Tara, 2, false}, {Request::Tar, 2, true}},
        {{Request::Nmr, 0, true}, {Request::Nmra, 2, false}, {Request::Nmr, 5, true}},
        {{Request::Nmra, 0, false}, {Request::Tar, 1, true}, {Request::Nmra, 1, true}, {Request::Nmra, 3, false}},
    };
    for (auto const& cases : sequences) {
      ChildFederate child([cases](ChildFederate& self) { return sendAfterGrants(self, cases); }, 90);
      double from = 0;
      for (SendCase const& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.request)) + " from " + std::to_string(from) + " to " + std::to_string(c.to));
        from = c.to;
        long long result = -1;
        ASSERT_TRUE(child.read(result, 60000)) << "no answer\n" << dorazad.stop();
        ASSERT_NE(5, result) << "no grant came";
        EXPECT_EQ(c.refused ? 1 : 0, result) << (c.refused ? "a send at the granted time was accepted"
                                                            : "a send at the granted time was refused");
      }
      EXPECT_EQ(0, child.finish(30.0));
    }
  });
}

// ---- next-message requests stop at the first time stamp ------------------------------------------------------

// The sender, regulating with zero lookahead, sends at 0 and 1, then a chat after them, and asks to go to 5;
// the receiver, once the chat came (so the events are queued: it takes receive-ordered messages as they come),
// asks for 1 twice by the request given.
int stampSender(ChildFederate& self) {
  Member federate;
  if (!federate.start(0)) return 3;
  self.report(-1);
  if (self.evokeUntilWord(*federate.rti, 60) != 's') return 4;
  federate.send(0);
  federate.send(1);
  federate.sendChat();
  federate.ask(Request::Tar, 5);
  self.report(1);
  if (self.evokeUntilWord(*federate.rti, 60) != 'q') return 5;
  federate.leave();
  return 0;
}

int stampReceiver(ChildFederate& self, Request request) {
  Member federate;
  if (!federate.start(1)) return 3;
  // The chat comes while the federate does not advance.
  federate.rti->enableAsynchronousDelivery();
  self.report(-1);
  if (self.evokeUntilWord(*federate.rti, 60) != 'r') return 4;
  federate.self = &self;
  if (!federate.until([&] { return federate.chats > 0; })) return 5;
  if (!federate.advance(request, 1)) return 6;
  if (!federate.advance(request, 1)) return 7;
  federate.self = nullptr;
  self.report(theEnd);
  if (self.evokeUntilWord(*federate.rti, 60) != 'q') return 8;
  federate.leave();
  return 0;
}

TEST(TimeRulesFederation, NextMessageRequestGrantsTheFirstTimeStampAlsoAtTheFederatesOwnTime) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    for (Request request : {Request::Nmr, Request::Nmra}) {
      SCOPED_TRACE(nameOf(request));
      ChildFederate sender([](ChildFederate& self) { return stampSender(self); }, 90);
      ChildFederate receiver([request](ChildFederate& self) { return stampReceiver(self, request); }, 90);
      long long ready = 0;
      ASSERT_TRUE(sender.read(ready, 60000) && ready == -1) << "the sender did not get ready\n" << dorazad.stop();
      ASSERT_TRUE(receiver.read(ready, 60000) && ready == -1) << "the receiver did not get ready\n" << dorazad.stop();
      ASSERT_TRUE(step(sender, 's')) << "the sender did not send";
      receiver.say('r');
      std::vector<std::string> const seen = readEntries(receiver);
      std::vector<std::string> const expected = {"event 0", "grant 0", "event 1", "grant 1"};
      EXPECT_EQ(expected, seen);
      receiver.say('q');
      sender.say('q');
      EXPECT_EQ(0, receiver.finish(30.0));
      EXPECT_EQ(0, sender.finish(30.0));
    }
  });
}

// ---- a plain grant waits for a zero-lookahead regulator granted by an "available" request ---------------------

// The regulator with zero lookahead (constrained, or not so that its requests are granted at once) is granted 2
// by the "available" request given, sends at 2 and at once asks for 3 by the same request. The other, regulating
// with lookahead 1 or only constrained, asks for 2 by a time-advance request first: its grant must wait for the
// regulator's next request and bring the event at 2, which its RTI must not drop.
int availableRegulator(ChildFederate& self, Request request, bool constrained) {
  Member federate;
  if (!federate.start(0, constrained)) return 3;
  self.report(-1);
  if (self.evokeUntilWord(*federate.rti, 60) != 'a') return 4;
  if (!federate.advance(request, 2)) return 5;
  self.report(federate.granted == 2 ? 1 : 0);
  if (self.evokeUntilWord(*federate.rti, 60) != 's') return 6;
  // The next request follows the send at once, by the same kind of request.
  federate.send(2);
  federate.ask(request, 3);
  self.report(1);
  if (self.evokeUntilWord(*federate.rti, 60) != 'q') return 8;
  federate.leave();
  return 0;
}

int plainWaiter(ChildFederate& self, double lookahead) {
  CaptureNotify warnings(QORRti::DtWarn);
  Member federate;
  if (!federate.start(lookahead)) return 3;
  self.report(-1);
  if (self.evokeUntilWord(*federate.rti, 60) != 't') return 4;
  federate.self = &self;
  if (!federate.advance(Request::Tar, 2)) return 5;
  federate.self = nullptr;
  self.report(theEnd);
  self.report(drops(warnings));
  if (self.evokeUntilWord(*federate.rti, 60) != 'q') return 6;
  federate.leave();
  return 0;
}

TEST(TimeRulesFederation, APlainGrantWaitsForAZeroLookaheadRegulatorGrantedByAnAvailableRequest) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    struct Row {
      Request request;
      double lookahead;  // the other's; below 0 it is only constrained
      bool constrained;  // the regulator
    };
    for (Row const& row : {Row{Request::Nmra, 1.0, true}, Row{Request::Tara, 1.0, true}, Row{Request::Nmra, -1.0, true},
                           Row{Request::Tara, -1.0, true}, Row{Request::Nmra, 1.0, false},
                           Row{Request::Tara, 1.0, false}, Row{Request::Nmra, -1.0, false},
                           Row{Request::Tara, -1.0, false}}) {
      Request const request = row.request;
      double const lookahead = row.lookahead;
      bool const constrained = row.constrained;
      SCOPED_TRACE(std::string(nameOf(request)) + (lookahead < 0 ? ", the other only constrained" : "") +
                   (constrained ? "" : ", the regulator not constrained"));
      ChildFederate regulator(
          [request, constrained](ChildFederate& self) { return availableRegulator(self, request, constrained); }, 90);
      ChildFederate waiter([lookahead](ChildFederate& self) { return plainWaiter(self, lookahead); }, 90);
      long long value = 0;
      ASSERT_TRUE(regulator.read(value, 60000) && value == -1) << "the regulator did not get ready\n"
                                                               << dorazad.stop();
      ASSERT_TRUE(waiter.read(value, 60000) && value == -1) << "the other did not get ready\n" << dorazad.stop();
      waiter.say('t');
      ASSERT_TRUE(step(regulator, 'a')) << "the regulator was not granted 2";
      // Granted 2 and not yet asked further, the regulator may still send at 2: the other waits.
      std::vector<std::string> early = readEntries(waiter, 1, 1500);
      EXPECT_TRUE(early.empty()) << "granted before the regulator sent: " << early[0];
      ASSERT_TRUE(step(regulator, 's')) << "the regulator did not send and ask on";
      std::vector<std::string> seen = readEntries(waiter);
      if (!early.empty()) seen.insert(seen.begin(), early.begin(), early.end());
      std::vector<std::string> const expected = {"event 2", "grant 2"};
      EXPECT_EQ(expected, seen);
      long long dropped = -1;
      ASSERT_TRUE(waiter.read(dropped, 30000));
      EXPECT_EQ(0, dropped) << "the event at 2 was dropped";
      waiter.say('q');
      regulator.say('q');
      EXPECT_EQ(0, waiter.finish(30.0));
      EXPECT_EQ(0, regulator.finish(30.0));
    }
  });
}


// ---- a plain grant waits for a zero-lookahead regulator whose next-message request stops at a queued event -----

// The regulator with zero lookahead asks for a time beyond 2 by a next-message request while nothing is queued
// for it; the other, regulating with a lookahead, then sends at 2 and asks for 2 by a time-advance request. The
// regulator's request stops at that event, is granted 2 and may still send at 2: the other's grant must wait
// for it and bring that event, which its RTI must not drop.
int queuedEventRegulator(ChildFederate& self, double target) {
  Member federate;
  if (!federate.start(0)) return 3;
  self.report(-1);
  if (self.evokeUntilWord(*federate.rti, 60) != 'n') return 4;
  federate.ask(Request::Nmra, target);
  self.report(1);
  if (!federate.until([&] { return !federate.advancing; }, 60)) return 5;
  // The send and the next request follow the grant at once.
  federate.send(federate.granted);
  federate.ask(Request::Nmra, target);
  self.report(entry(2, federate.granted));
  if (self.evokeUntilWord(*federate.rti, 60) != 'q') return 6;
  federate.leave();
  return 0;
}

int sendingWaiter(ChildFederate& self, double lookahead) {
  CaptureNotify warnings(QORRti::DtWarn);
  Member federate;
  if (!federate.start(lookahead)) return 3;
  self.report(-1);
  if (self.evokeUntilWord(*federate.rti, 60) != 't') return 4;
  federate.self = &self;
  federate.send(2);
  if (!federate.advance(Request::Tar, 2)) return 5;
  federate.self = nullptr;
  self.report(theEnd);
  self.report(drops(warnings));
  if (self.evokeUntilWord(*federate.rti, 60) != 'q') return 6;
  federate.leave();
  return 0;
}

TEST(TimeRulesFederation, APlainGrantWaitsForAZeroLookaheadRegulatorStoppedAtAQueuedEvent) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    struct Row {
      double lookahead;  // the other's
      double target;     // the regulator's request
    };
    for (Row const& row : {Row{1.0, 5.0}, Row{2.0, 5.0}, Row{1.0, 3.0}}) {
      SCOPED_TRACE("the other's lookahead " + std::to_string(row.lookahead) + ", the regulator asking for " +
                   std::to_string(row.target));
      double const target = row.target, lookahead = row.lookahead;
      ChildFederate regulator([target](ChildFederate& self) { return queuedEventRegulator(self, target); }, 90);
      ChildFederate waiter([lookahead](ChildFederate& self) { return sendingWaiter(self, lookahead); }, 90);
      long long value = 0;
      ASSERT_TRUE(regulator.read(value, 60000) && value == -1) << "the regulator did not get ready\n"
                                                               << dorazad.stop();
      ASSERT_TRUE(waiter.read(value, 60000) && value == -1) << "the other did not get ready\n" << dorazad.stop();
      ASSERT_TRUE(step(regulator, 'n')) << "the regulator did not ask";
      waiter.say('t');
      long long grant = 0;
      ASSERT_TRUE(regulator.read(grant, 60000)) << "the regulator was not granted\n" << dorazad.stop();
      EXPECT_EQ("grant 2", describe(grant)) << "the regulator's request did not stop at the event at 2";
      std::vector<std::string> const seen = readEntries(waiter);
      std::vector<std::string> const expected = {"event 2", "grant 2"};
      EXPECT_EQ(expected, seen);
      long long dropped = -1;
      ASSERT_TRUE(waiter.read(dropped, 30000));
      EXPECT_EQ(0, dropped) << "the regulator's event at 2 was dropped";
      waiter.say('q');
      regulator.say('q');
      EXPECT_EQ(0, waiter.finish(30.0));
      EXPECT_EQ(0, regulator.finish(30.0));
    }
  });
}

}  // namespace

// The time rules a federate meets in short exchanges through the dorazad program and its hubrelay, the
// federates in processes of their own: what a zero lookahead lets a regulator send after each kind of grant,
// that a next-message request stops at the first time stamp it delivers (also at the federate's own time), and
// that a federate granted by a plain request waits for a zero-lookahead regulator granted at the same time by
// an "available" request, whose events at that time must still reach it, or whose next-message request stops at
// an event queued for it, whatever the order of the requests, their kinds, a second sender and the callback model;
// and, among two or ten federates that all regulate with zero lookahead, that a next-message request stops at the
// events at the federate's own time also when they come while it waits, and that requests are granted when
// nobody sends anything.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "dorazadFederation.h"
#include "privateNetns.h"
#include "shmFederation.h"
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
    if (ChildFederate* child = self) child->report(entry(2, granted));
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
    rti = daztest::connectedWith(*this, ridFile.empty() ? daztest::federateSettings(false, settings, network) : ridFile,
                                 model);
    try {
      rti->createFederationExecution(L"Rules", theClock, L"HLAfloat64Time");
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    rti->joinFederationExecution(L"", L"Member", L"Rules", {theClock});
    if (asynchronous) rti->enableAsynchronousDelivery();
    event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
    chat = rti->getInteractionClassHandle(L"HLAinteractionRoot.Chat");
    for (auto const& c : {event, chat}) {
      rti->publishInteractionClass(c);
      rti->subscribeInteractionClass(c);
    }
    if (lookahead >= 0) {
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(lookahead));
      if (!until([&] { return regulating.load(); })) return false;
    }
    if (!constrain) return true;
    rti->enableTimeConstrained();
    return until([&] { return constrained.load(); });
  }
  template <class Done>
  bool until(Done const& done, int seconds = 30) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (model == rti1516e::HLA_EVOKED)
        rti->evokeMultipleCallbacks(0.0, 0.01);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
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
  // How the federate connects: extra settings, the callback model and, when evoked, asynchronous delivery.
  std::string settings;
  std::wstring ridFile;  // when set, the settings are that RID file's
  daztest::Network network;
  rti1516e::CallbackModel model = rti1516e::HLA_EVOKED;
  bool asynchronous = false;
  // Set by the callbacks, which the immediate model runs on the RTI's own thread.
  std::atomic<ChildFederate*> self{nullptr};
  std::atomic<bool> regulating{false}, constrained{false}, advancing{false};
  std::atomic<double> granted{0};
  std::atomic<int> chats{0};

 private:
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType) override {
    if (ChildFederate* child = self) child->report(entry(1, value(time)));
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

// ---- the send bound while a flush queue request is pending ---------------------------------------------------

struct FlushCase {
  double lookahead;
  Request first;  // the request granted first, from 0
  double firstTo;
  double flushTo;
  // Sends made while the flush is pending: their time and whether InvalidLogicalTime refuses them.
  std::vector<std::pair<double, bool>> sends;
};

// A regulator alone: granted by the first request, it asks to flush the queue and sends at the times given
// before the flush is granted (in the evoked model nothing is granted before the next evoke). Reports per send 1
// when refused, 0 when accepted; then the flush's grant times 1000, or -5 when none came.
int sendWhileFlushing(ChildFederate& self, FlushCase const& c, rti1516e::CallbackModel model) {
  Member federate;
  federate.model = model;
  if (!federate.start(c.lookahead)) return 3;
  if (!federate.advance(c.first, c.firstTo)) return 4;
  federate.advancing = true;
  federate.rti->flushQueueRequest(rti1516e::HLAfloat64Time(c.flushTo));
  for (auto const& send : c.sends) {
    try {
      federate.send(send.first);
      self.report(0);
    } catch (rti1516e::InvalidLogicalTime const&) {
      self.report(1);
    }
  }
  self.report(federate.until([&] { return !federate.advancing; }) ? std::llround(federate.granted * 1000) : -5);
  federate.leave();
  return 0;
}

class FlushSendRows : public ::testing::TestWithParam<rti1516e::CallbackModel> {};

// IEEE 1516-2010: with a flush queue request pending a regulator may send from its logical time plus lookahead,
// a zero lookahead counting as zero as under the "available" requests, but not below what a plain request's grant
// promised the federation. The flush is granted at the requested time, nobody else regulating.
TEST_P(FlushSendRows, AFlushingRegulatorSendsFromItsTimePlusLookahead) {
  rti1516e::CallbackModel const model = GetParam();
  bool const evoked = model == rti1516e::HLA_EVOKED;
  // In the immediate model the flush may be granted while the federate sends: only the sends that the granted
  // state allows as well are made there.
  std::vector<FlushCase> const cases = {
      {0.0, Request::Tar, 1, 3, evoked ? std::vector<std::pair<double, bool>>{{3, false}, {1.5, false}, {1, true}}
                                       : std::vector<std::pair<double, bool>>{{3, false}, {1, true}}},
      {0.0, Request::Tara, 1, 3, evoked ? std::vector<std::pair<double, bool>>{{1, false}, {3, false}}
                                        : std::vector<std::pair<double, bool>>{{3, false}}},
      {1.0, Request::Tar, 1, 4, evoked ? std::vector<std::pair<double, bool>>{{2, false}, {1.9, true}, {4, false}}
                                       : std::vector<std::pair<double, bool>>{{5, false}, {1.5, true}}},
      {0.0, Request::Nmr, 2, 2, {{2, true}}},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    for (FlushCase const& c : cases) {
      SCOPED_TRACE(std::string(nameOf(c.first)) + " to " + std::to_string(c.firstTo) + ", lookahead " +
                   std::to_string(c.lookahead) + ", flush to " + std::to_string(c.flushTo));
      ChildFederate child([c, model](ChildFederate& self) { return sendWhileFlushing(self, c, model); }, 90);
      for (auto const& send : c.sends) {
        long long result = -1;
        ASSERT_TRUE(child.read(result, 60000)) << "no answer\n" << dorazad.stop();
        EXPECT_EQ(send.second ? 1 : 0, result)
            << "a send at " << send.first << (send.second ? " was accepted" : " was refused");
      }
      long long granted = -1;
      ASSERT_TRUE(child.read(granted, 60000));
      EXPECT_EQ(std::llround(c.flushTo * 1000), granted) << "the flush's grant";
      EXPECT_EQ(0, child.finish(30.0));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(TimeRulesFederation, FlushSendRows,
                         ::testing::Values(rti1516e::HLA_EVOKED, rti1516e::HLA_IMMEDIATE),
                         [](::testing::TestParamInfo<rti1516e::CallbackModel> const& info) {
                           return std::string(info.param == rti1516e::HLA_EVOKED ? "Evoked" : "Immediate");
                         });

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

// How the federates of a run connect.
struct Connection {
  char const* name;
  rti1516e::CallbackModel model;
  bool asynchronous;
  char const* settings;
};
Connection const theConnections[] = {
    {"evoked", rti1516e::HLA_EVOKED, false, ""},
    {"evoked, asynchronous delivery", rti1516e::HLA_EVOKED, true, ""},
    {"immediate", rti1516e::HLA_IMMEDIATE, false, ""},
    {"processing model 2", rti1516e::HLA_EVOKED, false, "(setqb RTI_processingModel 2)\n"},
};

// Reported by a sender once it sent and asked.
long long const theAsked = 7;

void connectAs(Member& federate, int connection, std::wstring const& ridFile) {
  Connection const& c = theConnections[connection];
  federate.ridFile = ridFile;
  federate.model = c.model;
  federate.asynchronous = c.asynchronous;
  federate.settings = c.settings;
}

// The next word for the child, serving callbacks while it waits.
char hear(ChildFederate& self, Member& federate, int seconds = 60) {
  if (federate.model == rti1516e::HLA_EVOKED) return self.evokeUntilWord(*federate.rti, seconds);
  return self.awaitWord(seconds * 1000);
}

// The regulator with zero lookahead asks for a time beyond 2 by a next-message request, before or after the
// others sent at 2: its request stops at their events, is granted 2 and may still send at 2, which it does and at
// once asks again. Its grant is reported after its send, then at the end how many messages it dropped.
int queuedEventRegulator(ChildFederate& self, double target, int connection, std::wstring const& ridFile) {
  CaptureNotify warnings(QORRti::DtWarn);
  Member federate;
  connectAs(federate, connection, ridFile);
  if (!federate.start(0)) return 3;
  self.report(-1);
  if (hear(self, federate) != 'n') return 4;
  federate.ask(Request::Nmra, target);
  self.report(1);
  if (!federate.until([&] { return !federate.advancing; }, 60)) return 5;
  // The send and the next request follow the grant at once.
  federate.send(federate.granted);
  federate.ask(Request::Nmra, target);
  self.report(entry(2, federate.granted));
  if (hear(self, federate) != 'q') return 6;
  self.report(drops(warnings));
  federate.leave();
  return 0;
}

bool available(Request r) { return r == Request::Tara || r == Request::Nmra; }

// A regulator with a lookahead sends at 2 and asks for 2 by the request given. An "available" grant may come
// before the events at 2, which then wait for its next request: it asks on for 3 by a time-advance request, which
// must bring them. It reports what it sees from its first request on until it is told to end, then how many
// messages it dropped.
int stampedSender(ChildFederate& self, double lookahead, Request request, int connection,
                  std::wstring const& ridFile) {
  CaptureNotify warnings(QORRti::DtWarn);
  Member federate;
  connectAs(federate, connection, ridFile);
  if (!federate.start(lookahead)) return 3;
  self.report(-1);
  if (hear(self, federate) != 't') return 4;
  federate.send(2);
  federate.self = &self;
  federate.ask(request, 2);
  self.report(theAsked);
  if (!federate.until([&] { return !federate.advancing; }, 60)) return 5;
  if (available(request) && !federate.advance(Request::Tar, 3)) return 6;
  if (hear(self, federate) != 'q') return 7;
  federate.self = nullptr;
  self.report(theEnd);
  self.report(drops(warnings));
  federate.leave();
  return 0;
}

// Reads a sender's reports up to its "asked" mark, keeping the entries that came before it.
bool readAsked(ChildFederate& child, std::vector<std::string>& seen) {
  long long value = 0;
  while (child.read(value, 60000)) {
    if (value == theAsked) return true;
    seen.push_back(describe(value));
  }
  return false;
}

// Reads a sender's entries until it has its last grant and the events expected, or none comes for a while.
void readUntilGranted(ChildFederate& child, std::vector<std::string>& seen, std::string const& last,
                      std::size_t events) {
  auto const count = [&](std::string const& what) {
    return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), what));
  };
  long long value = 0;
  while ((count(last) == 0 || count("event 2") < events) && child.read(value, 30000) && value != theEnd)
    seen.push_back(describe(value));
}

struct QueuedEventRow {
  double lookahead;                // the sender's
  double target;                   // the regulator's request
  Request request = Request::Tar;  // the sender's request for 2
  bool senderFirst = false;        // the sender sends and asks before the regulator asks
  double third = -1;               // a second sender's lookahead (it asks timeAdvanceRequest(2)); none below 0
  int connection = 0;              // of every federate, in theConnections
};
void PrintTo(QueuedEventRow const& row, std::ostream* out) {
  *out << "the sender's lookahead " << row.lookahead << ", the regulator asking for " << row.target
       << ", the sender asking by " << nameOf(row.request) << (row.senderFirst ? " first" : " second");
  if (row.third >= 0) *out << ", a second sender of lookahead " << row.third;
  *out << ", " << theConnections[row.connection].name;
}

class QueuedEventRows : public ::testing::TestWithParam<QueuedEventRow> {};

// The regulator with zero lookahead asks for a time beyond 2 by a next-message request; the senders, regulating,
// send at 2 and ask for 2. The regulator's request stops at their events, is granted 2 and may still send at 2:
// a sender's plain grant must wait for it and bring that event, and no federate may drop one.
// One run of the table: the federates connect by the RID file given, or by the row's connection when it is
// empty; the log of the federation's dorazad explains a failed start.
void runQueuedEventRow(QueuedEventRow const& row, std::wstring const& ridFile,
                       std::function<std::string()> const& dorazadLog) {
  double const target = row.target;
  int const connection = row.connection;
  ChildFederate regulator(
      [target, connection, ridFile](ChildFederate& self) { return queuedEventRegulator(self, target, connection, ridFile); }, 100);
  std::vector<std::unique_ptr<ChildFederate>> senders;
  for (double lookahead : {row.lookahead, row.third}) {
    if (lookahead < 0) continue;
    Request const request = senders.empty() ? row.request : Request::Tar;
    senders.push_back(std::make_unique<ChildFederate>(
        [lookahead, request, connection, ridFile](ChildFederate& self) {
          return stampedSender(self, lookahead, request, connection, ridFile);
        },
        100));
  }
  long long value = 0;
  ASSERT_TRUE(regulator.read(value, 60000) && value == -1) << "the regulator did not get ready\n" << dorazadLog();
  for (auto& sender : senders)
    ASSERT_TRUE(sender->read(value, 60000) && value == -1) << "a sender did not get ready\n" << dorazadLog();
  std::vector<std::vector<std::string>> seen(senders.size());
  auto const sendersGo = [&] {
    for (auto& sender : senders) sender->say('t');
    for (std::size_t i = 0; i < senders.size(); ++i)
      EXPECT_TRUE(readAsked(*senders[i], seen[i])) << "a sender did not ask";
  };
  if (row.senderFirst) sendersGo();
  ASSERT_TRUE(step(regulator, 'n')) << "the regulator did not ask";
  if (!row.senderFirst) sendersGo();
  long long grant = 0;
  ASSERT_TRUE(regulator.read(grant, 60000)) << "the regulator was not granted\n" << dorazadLog();
  EXPECT_EQ("grant 2", describe(grant)) << "the regulator's request did not stop at the events at 2";
  // Each sender sees the event at 2 of every other federate; a plain grant comes only after them.
  for (std::size_t i = 0; i < senders.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "the sender" : "the second sender");
    Request const request = i == 0 ? row.request : Request::Tar;
    std::size_t const events = senders.size();
    std::string const last = available(request) ? "grant 3" : "grant 2";
    readUntilGranted(*senders[i], seen[i], last, events);
    std::vector<std::string> expected(events, "event 2");
    expected.push_back("grant 2");
    if (available(request)) {
      // The grant at 2 may come before or between the events; the grant at 3 after them all.
      EXPECT_TRUE(!seen[i].empty() && seen[i].back() == last) << "the grant at 3 did not come last";
      if (!seen[i].empty() && seen[i].back() == last) seen[i].pop_back();
      std::sort(seen[i].begin(), seen[i].end());
    }
    EXPECT_EQ(expected, seen[i]);
  }
  regulator.say('q');
  for (auto& sender : senders) sender->say('q');
  for (std::size_t i = 0; i < senders.size(); ++i) {
    std::vector<std::string> const late = readEntries(*senders[i]);
    EXPECT_TRUE(late.empty()) << "more came: " << late.front();
    long long dropped = -1;
    ASSERT_TRUE(senders[i]->read(dropped, 30000));
    EXPECT_EQ(0, dropped) << "an event at 2 was dropped by " << (i == 0 ? "the sender" : "the second sender");
  }
  long long dropped = -1;
  ASSERT_TRUE(regulator.read(dropped, 30000));
  EXPECT_EQ(0, dropped) << "an event at 2 was dropped by the regulator";
  for (auto& sender : senders) EXPECT_EQ(0, sender->finish(30.0));
  EXPECT_EQ(0, regulator.finish(30.0));
}

TEST_P(QueuedEventRows, APlainGrantWaitsForAZeroLookaheadRegulatorStoppedAtAQueuedEvent) {
  QueuedEventRow const row = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    runQueuedEventRow(row, std::wstring(), [&] { return dorazad.stop(); });
  });
}

INSTANTIATE_TEST_SUITE_P(
    TimeRulesFederation, QueuedEventRows,
    ::testing::Values(QueuedEventRow{1.0, 5.0}, QueuedEventRow{2.0, 5.0}, QueuedEventRow{1.0, 3.0},
                      // The sender's order and request.
                      QueuedEventRow{1.0, 5.0, Request::Tar, true}, QueuedEventRow{1.0, 5.0, Request::Nmr},
                      QueuedEventRow{1.0, 5.0, Request::Nmr, true}, QueuedEventRow{1.0, 5.0, Request::Nmra},
                      QueuedEventRow{1.0, 5.0, Request::Tara, true},
                      // A second sender; all three regulators at zero lookahead.
                      QueuedEventRow{1.0, 5.0, Request::Tar, false, 1.0}, QueuedEventRow{1.0, 5.0, Request::Tar, false, 0.0},
                      QueuedEventRow{0.0, 5.0, Request::Tar, false, 0.0}, QueuedEventRow{0.0, 5.0, Request::Nmr, true, 0.0},
                      QueuedEventRow{1.0, 5.0, Request::Nmr, true, 1.0},
                      // The callback models.
                      QueuedEventRow{1.0, 5.0, Request::Tar, false, -1, 1}, QueuedEventRow{1.0, 5.0, Request::Nmr, true, -1, 2},
                      QueuedEventRow{1.0, 5.0, Request::Tar, false, -1, 3}, QueuedEventRow{0.0, 5.0, Request::Tar, false, 1.0, 2},
                      QueuedEventRow{0.0, 5.0, Request::Nmr, true, 0.0, 1}));

// A sender's next-message request first and a second sender, through the host's shared-memory queue
// (RTI_sharedMemoryMode 1), whose first client, the dorazad, starts the queue manager.
TEST(TimeRulesFederationShm, APlainGrantWaitsForAZeroLookaheadRegulatorStoppedAtAQueuedEvent) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (QueuedEventRow const& row :
         {QueuedEventRow{1.0, 5.0, Request::Nmr, true}, QueuedEventRow{1.0, 5.0, Request::Tar, false, 0.0}}) {
      SCOPED_TRACE(::testing::PrintToString(row));
      QorTest::TempDir dir("time-rules-shm");
      shmtest::QueueGuard queue(QorTest::uniqueShmName("rules"));
      std::string const rid =
          dir.file("shm.rid", daztest::sharedRid(false, shmtest::sharedMemorySettings(queue.name(), 1)) +
                                  "(setqb RTI_resignResponseEnabled 1)\n");
      {
        shmtest::ShmDorazad dorazad(dir, rid);
        ASSERT_TRUE(shmtest::waitFor([&] { return shmtest::subscribersOf(queue.name()) >= 2; }, 30.0))
            << "the dorazad did not come up on the queue:\n"
            << dorazad.log();
        runQueuedEventRow(row, L"RTI_RID_FILE " + std::wstring(rid.begin(), rid.end()), [&] { return dorazad.log(); });
      }
      EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there";
    }
  });
}

// ---- next-message requests among zero-lookahead regulators ---------------------------------------------------

// Every federate regulates with zero lookahead and is constrained, all at 0. When told, the sender sends at 0 and
// 1; each asks for 1 by the request given, and again after every grant below it, and reports what it sees.
int ownTimeMember(ChildFederate& self, Request request, bool sender) {
  Member federate;
  federate.network = daztest::patientNetwork();
  if (!federate.start(0)) return 3;
  self.report(-1);
  if (self.evokeUntilWord(*federate.rti, 120) != 'a') return 4;
  federate.self = &self;
  if (sender) {
    federate.send(0);
    federate.send(1);
  }
  federate.ask(request, 1);
  self.report(theAsked);
  for (int asked = 1; federate.granted < 1 && asked <= 4; ++asked) {
    if (!federate.until([&] { return !federate.advancing; }, 40)) break;
    if (federate.granted < 1) federate.ask(request, 1);
  }
  federate.self = nullptr;
  self.report(theEnd);
  if (self.evokeUntilWord(*federate.rti, 120) != 'q') return 5;
  federate.leave();
  return 0;
}

struct OwnTimeRow {
  int federates;
  Request request;
  bool senderFirst;  // the sender sends and asks before the others ask
};
void PrintTo(OwnTimeRow const& row, std::ostream* out) {
  *out << row.federates << " federates asking by " << nameOf(row.request)
       << (row.senderFirst ? ", the sender first" : ", the sender last");
}

class OwnTimeEventRows : public ::testing::TestWithParam<OwnTimeRow> {};

// A request that stops at the events at the federate's own time is granted that time, whether the events came
// before it asked or while it waited; the events at 1 come with the next request. The sender, with nothing for
// it, is granted 1.
TEST_P(OwnTimeEventRows, ANextMessageRequestStopsAtTheEventsAtTheFederatesOwnTime) {
  OwnTimeRow const row = GetParam();
  // Ten federates on a loaded machine take their time.
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns(
      [&] {
        QorTest::TempDir dir("own-time");
        DorazadRun dorazad(dir, false, daztest::patientNetwork());
        ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad did not start";
        Request const request = row.request;
        std::vector<std::unique_ptr<ChildFederate>> members;
        for (int i = 0; i < row.federates; ++i)
          members.push_back(std::make_unique<ChildFederate>(
              [request, i](ChildFederate& self) { return ownTimeMember(self, request, i == 0); }, 250));
        long long value = 0;
        for (auto& member : members)
          ASSERT_TRUE(member->read(value, 120000) && value == -1) << "a federate did not get ready\n" << dorazad.stop();
        std::vector<std::vector<std::string>> seen(members.size());
        auto const go = [&](std::size_t i) {
          members[i]->say('a');
          EXPECT_TRUE(readAsked(*members[i], seen[i])) << "federate " << i << " did not ask";
        };
        if (row.senderFirst) go(0);
        for (std::size_t i = 1; i < members.size(); ++i) go(i);
        if (!row.senderFirst) go(0);
        for (std::size_t i = 0; i < members.size(); ++i) {
          SCOPED_TRACE(i == 0 ? std::string("the sender") : "federate " + std::to_string(i));
          std::vector<std::string> const more = readEntries(*members[i], 100, 120000);
          seen[i].insert(seen[i].end(), more.begin(), more.end());
          std::vector<std::string> const expected =
              i == 0 ? std::vector<std::string>{"grant 1"}
                     : std::vector<std::string>{"event 0", "grant 0", "event 1", "grant 1"};
          EXPECT_EQ(expected, seen[i]);
        }
        for (auto& member : members) member->say('q');
        for (auto& member : members) EXPECT_EQ(0, member->finish(60.0));
      },
      240));
}

INSTANTIATE_TEST_SUITE_P(TimeRulesFederation, OwnTimeEventRows,
                         ::testing::Values(OwnTimeRow{2, Request::Nmr, false}, OwnTimeRow{2, Request::Nmra, false},
                                           OwnTimeRow{2, Request::Nmr, true}, OwnTimeRow{2, Request::Nmra, true},
                                           OwnTimeRow{10, Request::Nmr, false}, OwnTimeRow{10, Request::Nmra, false},
                                           OwnTimeRow{10, Request::Nmr, true}));

// Regulating with the lookahead given and constrained, all at 0, each steps to 1, 2, ... by the request given
// when told, sending nothing, and reports its grants.
int quietStepper(ChildFederate& self, Request request, double lookahead, int steps) {
  Member federate;
  federate.network = daztest::patientNetwork();
  if (!federate.start(lookahead)) return 3;
  self.report(-1);
  if (self.evokeUntilWord(*federate.rti, 120) != 'g') return 4;
  federate.self = &self;
  for (int step = 1; step <= steps; ++step)
    if (!federate.advance(request, step)) break;
  federate.self = nullptr;
  self.report(theEnd);
  if (self.evokeUntilWord(*federate.rti, 120) != 'q') return 5;
  federate.leave();
  return 0;
}

struct QuietRow {
  int federates;
  Request request;
  double lookahead;
};
void PrintTo(QuietRow const& row, std::ostream* out) {
  *out << row.federates << " federates asking by " << nameOf(row.request) << " with lookahead " << row.lookahead;
}

class QuietStepRows : public ::testing::TestWithParam<QuietRow> {};

// With nothing sent, no event can stop a request: each is granted the time it asked for, also when every
// regulator's lookahead is zero.
TEST_P(QuietStepRows, RegulatorsThatSendNothingAreGrantedEveryStep) {
  QuietRow const row = GetParam();
  // Ten federates on a loaded machine take their time.
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns(
      [&] {
        QorTest::TempDir dir("quiet-steps");
        DorazadRun dorazad(dir, false, daztest::patientNetwork());
        ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad did not start";
        int const steps = 5;
        std::vector<std::unique_ptr<ChildFederate>> members;
        for (int i = 0; i < row.federates; ++i)
          members.push_back(std::make_unique<ChildFederate>(
              [row](ChildFederate& self) { return quietStepper(self, row.request, row.lookahead, steps); }, 250));
        long long value = 0;
        for (auto& member : members)
          ASSERT_TRUE(member->read(value, 120000) && value == -1) << "a federate did not get ready\n" << dorazad.stop();
        for (auto& member : members) member->say('g');
        std::vector<std::string> expected;
        for (int step = 1; step <= steps; ++step) expected.push_back("grant " + std::to_string(step));
        bool stuck = false;
        for (std::size_t i = 0; i < members.size(); ++i) {
          SCOPED_TRACE("federate " + std::to_string(i));
          std::vector<std::string> const seen = readEntries(*members[i], 100, 90000);
          EXPECT_EQ(expected, seen);
          if (seen != expected) stuck = true;
        }
        for (auto& member : members) member->say('q');
        for (auto& member : members) EXPECT_EQ(0, member->finish(60.0));
        if (stuck) ADD_FAILURE() << dorazad.stop();
      },
      240));
}

INSTANTIATE_TEST_SUITE_P(TimeRulesFederation, QuietStepRows,
                         ::testing::Values(QuietRow{10, Request::Nmr, 0.0}, QuietRow{2, Request::Nmr, 0.0},
                                           QuietRow{10, Request::Nmr, 1.0}, QuietRow{10, Request::Nmra, 0.0},
                                           QuietRow{10, Request::Tar, 0.0}));

}  // namespace

// The time rules of short exchanges between 1516-2000 federates through the dorazad program and its hubrelay,
// each federate in a process of its own: what a zero lookahead lets a regulator send after each kind of grant,
// that a next-message request stops at the first time stamp it delivers (also at the federate's own time, also
// among two or ten zero-lookahead regulators when the events come while it waits), and that a federate granted by
// a plain request waits for a zero-lookahead regulator whose next-message request stops at an event it sent, and
// gets the regulator's event at that time.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theFederation = L"Rules2000";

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

double valueOf(rti1516::LogicalTime const& time) {
  // The federation's HLAfloat64Time encodes as the big-endian double.
  rti1516::VariableLengthData const data = time.encode();
  auto const* bytes = static_cast<unsigned char const*>(data.data());
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8 && i < data.size(); ++i) bits = bits << 8 | bytes[i];
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Fire carries the time-stamped events, Signal the receive-ordered chat.
class Member : public rti1516::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516::LogicalTime const& time) override {
    granted = valueOf(time);
    advancing = false;
    if (self) self->report(entry(2, granted));
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const&, rti1516::OrderType,
                          rti1516::TransportationType) override {
    ++chats;
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::LogicalTime const& time, rti1516::OrderType received) override {
    timed(time, received);
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::LogicalTime const& time, rti1516::OrderType received,
                          rti1516::MessageRetractionHandle) override {
    timed(time, received);
  }

  // Joins, publishes and subscribes both classes; regulating with the lookahead unless it is negative, then
  // constrained.
  bool start(double lookahead) {
    rti = fed1516::ambassador(daztest::federateSettings(false, std::string(), network), 20);
    fed1516::createIfMissing(*rti, theFederation);
    rti->joinFederationExecution(L"Member", theFederation, *this);
    factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    event = rti->getInteractionClassHandle(L"Fire");
    chat = rti->getInteractionClassHandle(L"Signal");
    for (auto const& c : {event, chat}) {
      rti->publishInteractionClass(c);
      rti->subscribeInteractionClass(c);
    }
    rti->changeInteractionOrderType(event, rti1516::TIMESTAMP);
    if (lookahead >= 0) {
      rti->enableTimeRegulation(*fed1516::intervalOf(*factory, lookahead));
      if (!until([&] { return regulating; })) return false;
    }
    rti->enableTimeConstrained();
    return until([&] { return constrained; });
  }
  template <class Done>
  bool until(Done const& done, double seconds = 30) {
    return QorTest::steps::evokeUntil(*rti, done, seconds);
  }
  void ask(Request r, double time) {
    advancing = true;
    auto const t = fed1516::timeAt(*factory, time);
    switch (r) {
      case Request::Tar:
        rti->timeAdvanceRequest(*t);
        break;
      case Request::Tara:
        rti->timeAdvanceRequestAvailable(*t);
        break;
      case Request::Nmr:
        rti->nextMessageRequest(*t);
        break;
      case Request::Nmra:
        rti->nextMessageRequestAvailable(*t);
        break;
    }
  }
  bool advance(Request r, double time) {
    ask(r, time);
    return until([&] { return !advancing; });
  }
  void send(double time) {
    rti->sendInteraction(event, {}, rti1516::VariableLengthData(), *fed1516::timeAt(*factory, time));
  }
  void sendChat() { rti->sendInteraction(chat, {}, rti1516::VariableLengthData()); }
  char hear(ChildFederate& child, double seconds = 60) { return child.evokeUntilWord(*rti, seconds); }
  void leave() {
    rti->resignFederationExecution(rti1516::NO_ACTION);
    try {
      fed1516::destroyOnceResigned(*rti, theFederation, 50);
    } catch (rti1516::FederationExecutionDoesNotExist const&) {
    }
  }

  std::unique_ptr<rti1516::RTIambassador> rti;
  std::unique_ptr<rti1516::LogicalTimeFactory> factory;
  rti1516::InteractionClassHandle event, chat;
  daztest::Network network;
  ChildFederate* self = nullptr;
  bool regulating = false, constrained = false, advancing = false;
  double granted = 0;
  int chats = 0;
  int receiveOrdered = 0, timeStampOrdered = 0;  // time-stamped interactions by the order they came in

 private:
  void timed(rti1516::LogicalTime const& time, rti1516::OrderType received) {
    ++(received == rti1516::TIMESTAMP ? timeStampOrdered : receiveOrdered);
    if (self) self->report(entry(1, valueOf(time)));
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

std::vector<std::string> readEntries(ChildFederate& child, int millis = 30000) {
  std::vector<std::string> out;
  long long value = 0;
  while (out.size() < 100 && child.read(value, millis) && value != theEnd) out.push_back(describe(value));
  return out;
}

bool step(ChildFederate& child, char word) {
  child.say(word);
  long long value = 0;
  return child.read(value, 60000) && value == 1;
}

#define TIME_RULES_DORAZAD                                                                               \
  QorTest::TempDir dir("time-rules-2000");                                                               \
  DorazadRun dorazad(dir);                                                                               \
  ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad did not start";

// ---- the send bound of a zero lookahead ----------------------------------------------------------------------

struct SendCase {
  Request request;
  double to;
  bool refused;  // a send at the granted time raises InvalidLogicalTime
};

// Reports per case 1 when the send at the granted time was refused, 0 when accepted, 5 when no grant came.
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
    } catch (rti1516::InvalidLogicalTime const&) {
      self.report(1);
    }
  }
  federate.leave();
  return 0;
}

TEST(TimeRules2000Federation, ZeroLookaheadSendAtTheGrantedTimeFollowsTheRequestKind) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    std::vector<std::vector<SendCase>> const sequences = {
        {{Request::Tar, 0, true}, {Request::Tara, 2, false}, {Request::Tar, 2, true}},
        {{Request::Nmra, 0, false}, {Request::Nmr, 0, true}, {Request::Tara, 3, false}, {Request::Tar, 4, true}},
    };
    for (auto const& cases : sequences) {
      ChildFederate child([cases](ChildFederate& self) { return sendAfterGrants(self, cases); }, 90);
      for (SendCase const& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.request)) + " to " + std::to_string(c.to));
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

// ---- only a regulating federate's time stamps are bounded --------------------------------------------------

// 1 when the send raised InvalidLogicalTime, 0 when it was accepted.
long long refusedSend(Member& federate, double time) {
  try {
    federate.send(time);
    return 0;
  } catch (rti1516::InvalidLogicalTime const&) {
    return 1;
  }
}

// At time 5 with lookahead 1: 5 is refused while regulating; accepted (as are 5 and 2) once regulation has ended,
// and while a new request for it waits for its callback; refused again once regulating. The chat follows.
int boundedSender(ChildFederate& self) {
  Member federate;
  if (!federate.start(1)) return 3;
  self.report(-1);
  if (federate.hear(self) != 'a' || !federate.advance(Request::Tar, 5)) return 4;
  self.report(1);
  if (federate.hear(self) != 's') return 5;
  self.report(refusedSend(federate, 5));
  federate.rti->disableTimeRegulation();
  self.report(refusedSend(federate, 5));
  self.report(refusedSend(federate, 2));
  federate.regulating = false;
  federate.rti->enableTimeRegulation(*fed1516::intervalOf(*federate.factory, 1));
  self.report(refusedSend(federate, 5));
  if (!federate.until([&] { return federate.regulating; })) return 6;
  self.report(refusedSend(federate, 5));
  federate.rti->disableTimeRegulation();
  federate.sendChat();
  if (federate.hear(self) != 'q') return 7;
  federate.leave();
  return 0;
}

// Constrained and never regulating, at time 5: sends at 2, then counts how the other's stamped sends came.
int unboundedReceiver(ChildFederate& self) {
  Member federate;
  if (!federate.start(-1)) return 3;
  federate.rti->enableAsynchronousDelivery();
  self.report(-1);
  if (federate.hear(self) != 'a' || !federate.advance(Request::Tar, 5)) return 4;
  self.report(1);
  if (federate.hear(self) != 's') return 5;
  self.report(refusedSend(federate, 2));
  if (federate.hear(self) != 'r') return 6;
  if (!federate.until([&] { return federate.chats > 0 && federate.receiveOrdered >= 3; }, 60)) return 7;
  self.report(federate.receiveOrdered);
  self.report(federate.timeStampOrdered);
  if (federate.hear(self) != 'q') return 8;
  federate.leave();
  return 0;
}

TEST(TimeRules2000Federation, OnlyARegulatingFederatesTimeStampsAreBoundedTheOthersGoInReceiveOrder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    ChildFederate sender(boundedSender, 90);
    ChildFederate receiver(unboundedReceiver, 90);
    long long value = 0;
    ASSERT_TRUE(sender.read(value, 60000) && value == -1) << "the sender did not get ready\n" << dorazad.stop();
    ASSERT_TRUE(receiver.read(value, 60000) && value == -1) << "the receiver did not get ready\n" << dorazad.stop();
    sender.say('a');
    receiver.say('a');
    ASSERT_TRUE(sender.read(value, 60000) && value == 1) << "the sender was not granted 5";
    ASSERT_TRUE(receiver.read(value, 60000) && value == 1) << "the receiver was not granted 5";
    receiver.say('s');
    ASSERT_TRUE(receiver.read(value, 60000));
    EXPECT_EQ(0, value) << "a federate that never regulated had its send below its time refused";
    sender.say('s');
    // regulating 5; not regulating 5, 2; pending 5; regulating again 5.
    std::vector<long long> sent;
    for (int i = 0; i < 5 && sender.read(value, 60000); ++i) sent.push_back(value);
    EXPECT_EQ((std::vector<long long>{1, 0, 0, 0, 1}), sent);
    receiver.say('r');
    std::vector<long long> came;
    for (int i = 0; i < 2 && receiver.read(value, 90000); ++i) came.push_back(value);
    EXPECT_EQ((std::vector<long long>{3, 0}), came) << "the three stamped sends of the unregulated sender come in "
                                                       "receive order";
    sender.say('q');
    receiver.say('q');
    EXPECT_EQ(0, sender.finish(30.0));
    EXPECT_EQ(0, receiver.finish(30.0));
  });
}

// ---- next-message requests stop at the first time stamp ------------------------------------------------------

// The sender (zero lookahead) sends at the times given, then a chat, and asks to go to 5; the receiver, once the
// chat came, asks for 1 twice by the request given.
int stampSender(ChildFederate& self, std::vector<double> const& times) {
  Member federate;
  if (!federate.start(0)) return 3;
  self.report(-1);
  if (federate.hear(self) != 's') return 4;
  for (double t : times) federate.send(t);
  federate.sendChat();
  federate.ask(Request::Tar, 5);
  self.report(1);
  if (federate.hear(self) != 'q') return 5;
  federate.leave();
  return 0;
}

int stampReceiver(ChildFederate& self, Request request) {
  Member federate;
  if (!federate.start(1)) return 3;
  federate.rti->enableAsynchronousDelivery();
  self.report(-1);
  if (federate.hear(self) != 'r') return 4;
  federate.self = &self;
  if (!federate.until([&] { return federate.chats > 0; })) return 5;
  if (!federate.advance(request, 1)) return 6;
  if (!federate.advance(request, 1)) return 7;
  federate.self = nullptr;
  self.report(theEnd);
  if (federate.hear(self) != 'q') return 8;
  federate.leave();
  return 0;
}

TEST(TimeRules2000Federation, NextMessageRequestGrantsTheFirstTimeStampAlsoAtTheFederatesOwnTime) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    struct Row {
      Request request;
      std::vector<double> sent;  // in the order sent
    };
    for (Row const& row : {Row{Request::Nmr, {1, 0}}, Row{Request::Nmra, {1, 0}}, Row{Request::Nmr, {0, 1}}}) {
      SCOPED_TRACE(std::string(nameOf(row.request)) + (row.sent.front() == 1 ? ", sent at 1 first" : ""));
      std::vector<double> const sent = row.sent;
      Request const request = row.request;
      ChildFederate sender([sent](ChildFederate& self) { return stampSender(self, sent); }, 90);
      ChildFederate receiver([request](ChildFederate& self) { return stampReceiver(self, request); }, 90);
      long long ready = 0;
      ASSERT_TRUE(sender.read(ready, 60000) && ready == -1) << "the sender did not get ready\n" << dorazad.stop();
      ASSERT_TRUE(receiver.read(ready, 60000) && ready == -1) << "the receiver did not get ready\n" << dorazad.stop();
      ASSERT_TRUE(step(sender, 's')) << "the sender did not send";
      receiver.say('r');
      std::vector<std::string> const expected = {"event 0", "grant 0", "event 1", "grant 1"};
      EXPECT_EQ(expected, readEntries(receiver));
      receiver.say('q');
      sender.say('q');
      EXPECT_EQ(0, receiver.finish(30.0));
      EXPECT_EQ(0, sender.finish(30.0));
    }
  });
}

// ---- a plain grant waits for a zero-lookahead regulator whose next-message request stops at a queued event -----

// The regulator (zero lookahead) asks for 5 by a next-message request, before or after the other (lookahead 1)
// sent at 2 and asked for 2; its request stops at that event, is granted 2 and sends at 2 before asking on. The
// other's grant must wait for it and bring the event.
int queuedEventRegulator(ChildFederate& self) {
  CaptureNotify warnings(QORRti::DtWarn);
  Member federate;
  if (!federate.start(0)) return 3;
  self.report(-1);
  if (federate.hear(self) != 'n') return 4;
  federate.ask(Request::Nmra, 5);
  self.report(1);
  if (!federate.until([&] { return !federate.advancing; }, 60)) return 5;
  federate.send(federate.granted);
  federate.ask(Request::Nmra, 5);
  self.report(entry(2, federate.granted));
  if (federate.hear(self) != 'q') return 6;
  self.report(drops(warnings));
  federate.leave();
  return 0;
}

int sendingWaiter(ChildFederate& self, Request request) {
  CaptureNotify warnings(QORRti::DtWarn);
  Member federate;
  if (!federate.start(1)) return 3;
  self.report(-1);
  if (federate.hear(self) != 't') return 4;
  federate.self = &self;
  federate.send(2);
  federate.ask(request, 2);
  self.report(1);
  if (!federate.until([&] { return !federate.advancing; }, 60)) return 5;
  federate.self = nullptr;
  self.report(theEnd);
  self.report(drops(warnings));
  if (federate.hear(self) != 'q') return 6;
  federate.leave();
  return 0;
}

TEST(TimeRules2000Federation, APlainGrantWaitsForAZeroLookaheadRegulatorStoppedAtAQueuedEvent) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    struct Row {
      Request request;   // the sender's
      bool senderFirst;  // the sender sends and asks before the regulator asks
    };
    for (Row const& row : {Row{Request::Tar, false}, Row{Request::Nmr, false}, Row{Request::Nmr, true},
                           Row{Request::Tar, true}}) {
      Request const request = row.request;
      SCOPED_TRACE(std::string("the sender asking by ") + nameOf(request) + (row.senderFirst ? " first" : ""));
      ChildFederate regulator([](ChildFederate& self) { return queuedEventRegulator(self); }, 90);
      ChildFederate waiter([request](ChildFederate& self) { return sendingWaiter(self, request); }, 90);
      long long value = 0;
      ASSERT_TRUE(regulator.read(value, 60000) && value == -1) << "the regulator did not get ready\n"
                                                               << dorazad.stop();
      ASSERT_TRUE(waiter.read(value, 60000) && value == -1) << "the other did not get ready\n" << dorazad.stop();
      if (row.senderFirst) {
        ASSERT_TRUE(step(waiter, 't')) << "the sender did not ask";
      }
      ASSERT_TRUE(step(regulator, 'n')) << "the regulator did not ask";
      if (!row.senderFirst) {
        ASSERT_TRUE(step(waiter, 't')) << "the sender did not ask";
      }
      long long grant = 0;
      ASSERT_TRUE(regulator.read(grant, 60000)) << "the regulator was not granted\n" << dorazad.stop();
      EXPECT_EQ("grant 2", describe(grant)) << "the regulator's request did not stop at the event at 2";
      std::vector<std::string> const expected = {"event 2", "grant 2"};
      EXPECT_EQ(expected, readEntries(waiter));
      long long dropped = -1;
      ASSERT_TRUE(waiter.read(dropped, 30000));
      EXPECT_EQ(0, dropped) << "the regulator's event at 2 was dropped";
      waiter.say('q');
      regulator.say('q');
      ASSERT_TRUE(regulator.read(dropped, 30000));
      EXPECT_EQ(0, dropped) << "the regulator dropped an event";
      EXPECT_EQ(0, waiter.finish(30.0));
      EXPECT_EQ(0, regulator.finish(30.0));
    }
  });
}

// ---- a resignation does not overtake a time-stamped deletion ------------------------------------------------

class Removals : public rti1516::NullFederateAmbassador {
 public:
  void timeConstrainedEnabled(rti1516::LogicalTime const&) override { constrained = true; }
  void timeRegulationEnabled(rti1516::LogicalTime const&) override { regulating = true; }
  void timeAdvanceGrant(rti1516::LogicalTime const& time) override { granted = valueOf(time); }
  void discoverObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::ObjectClassHandle,
                              std::wstring const& name) override {
    names[object] = fed1516::narrow(name);
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const& tag,
                            rti1516::OrderType) override {
    removed(object, tag, -1);
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const& tag,
                            rti1516::OrderType sent, rti1516::LogicalTime const& time, rti1516::OrderType) override {
    removed(object, tag, sent == rti1516::TIMESTAMP ? valueOf(time) : -1);
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const& tag,
                            rti1516::OrderType sent, rti1516::LogicalTime const& time, rti1516::OrderType,
                            rti1516::MessageRetractionHandle) override {
    removed(object, tag, sent == rti1516::TIMESTAMP ? valueOf(time) : -1);
  }
  void removed(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const& tag, double time) {
    std::string value = fed1516::bytes(tag);
    if (!value.empty() && value.back() == '\0') value.pop_back();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " at %g", time);
    seen.push_back(names[object] + " \"" + value + "\"" + (time < 0 ? std::string(" in receive order") : buffer));
  }
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { ++reserved; }
  bool constrained = false, regulating = false;
  int reserved = 0;
  double granted = -1;
  std::map<rti1516::ObjectInstanceHandle, std::string> names;
  std::vector<std::string> seen;
};

// The owner (regulating, lookahead 1) registers Kept and Left; once the subscriber discovered both, it deletes
// Kept at 10 with the tag "bye" and at once resigns with CANCEL_THEN_DELETE_THEN_DIVEST, which deletes Left.
int deletingOwner(ChildFederate& self) {
  Removals federate;
  auto rti = fed1516::ambassador(daztest::federateSettings(false, std::string()), 20);
  fed1516::createIfMissing(*rti, theFederation);
  rti->joinFederationExecution(L"Owner", theFederation, federate);
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516::AttributeHandleSet attributes{rti->getAttributeHandle(vehicle, L"speed")};
  rti->publishObjectClassAttributes(vehicle, attributes);
  rti->enableTimeRegulation(*fed1516::intervalOf(*factory, 1));
  if (!QorTest::steps::evokeUntil(*rti, [&] { return federate.regulating; }, 30)) return 3;
  rti->reserveObjectInstanceName(L"Kept");
  rti->reserveObjectInstanceName(L"Left");
  if (!QorTest::steps::evokeUntil(*rti, [&] { return federate.reserved == 2; }, 30)) return 5;
  rti1516::ObjectInstanceHandle const kept = rti->registerObjectInstance(vehicle, L"Kept");
  rti->registerObjectInstance(vehicle, L"Left");
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'd') return 4;
  rti->deleteObjectInstance(kept, rti1516::VariableLengthData("bye", 3), *fed1516::timeAt(*factory, 10));
  rti->resignFederationExecution(rti1516::CANCEL_THEN_DELETE_THEN_DIVEST);
  self.report(1);
  return 0;
}

// The subscriber (constrained) reports 2 once it discovered both, then, told so, advances to 12 and reports the
// removals it saw, each a line, then the end.
int constrainedSubscriber(ChildFederate& self) {
  Removals federate;
  auto rti = fed1516::ambassador(daztest::federateSettings(false, std::string()), 20);
  fed1516::createIfMissing(*rti, theFederation);
  rti->joinFederationExecution(L"Subscriber", theFederation, federate);
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
  rti->enableTimeConstrained();
  if (!QorTest::steps::evokeUntil(*rti, [&] { return federate.constrained; }, 30)) return 3;
  if (!QorTest::steps::evokeUntil(*rti, [&] { return federate.names.size() == 2; }, 60)) return 4;
  self.report(2);
  if (self.evokeUntilWord(*rti, 60) != 'a') return 5;
  rti->timeAdvanceRequest(*fed1516::timeAt(*factory, 12));
  if (!QorTest::steps::evokeUntil(*rti, [&] { return federate.granted >= 12; }, 60)) return 6;
  QorTest::steps::evokeUntil(*rti, [] { return false; }, 0.5);
  for (std::string const& line : federate.seen) {
    long long const length = static_cast<long long>(line.size());
    self.report(length);
    for (char c : line) self.report(c);
  }
  self.report(theEnd);
  rti->resignFederationExecution(rti1516::NO_ACTION);
  try {
    fed1516::destroyOnceResigned(*rti, theFederation, 50);
  } catch (rti1516::FederationExecutionDoesNotExist const&) {
  }
  return 0;
}

TEST(TimeRules2000Federation, AResignationDoesNotOvertakeATimeStampedDeletion) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TIME_RULES_DORAZAD
    ChildFederate subscriber([](ChildFederate& self) { return constrainedSubscriber(self); }, 120);
    ChildFederate owner([](ChildFederate& self) { return deletingOwner(self); }, 120);
    long long value = 0;
    ASSERT_TRUE(owner.read(value, 60000) && value == -1) << "the owner did not register\n" << dorazad.stop();
    ASSERT_TRUE(subscriber.read(value, 60000) && value == 2) << "the subscriber did not discover\n" << dorazad.stop();
    ASSERT_TRUE(step(owner, 'd')) << "the owner did not delete and resign";
    EXPECT_EQ(0, owner.finish(30.0));
    subscriber.say('a');
    std::vector<std::string> seen;
    while (seen.size() < 10 && subscriber.read(value, 60000) && value != theEnd) {
      std::string line;
      for (long long i = 0, c = 0; i < value && subscriber.read(c, 10000); ++i) line += static_cast<char>(c);
      seen.push_back(line);
    }
    // What the resignation deleted goes at once; the deletion already sent keeps its time and tag.
    std::vector<std::string> const expected = {"Left \"\" in receive order", "Kept \"bye\" at 10"};
    ASSERT_EQ(2u, seen.size()) << ::testing::PrintToString(seen);
    EXPECT_EQ(expected[1], seen[1]);
    EXPECT_EQ(0u, seen[0].rfind("Left ", 0)) << seen[0];
    EXPECT_EQ(std::string::npos, seen[0].find(" at ")) << "the removal the resignation made came time-stamped";
    EXPECT_EQ(0, subscriber.finish(30.0));
  });
}

// ---- next-message requests among zero-lookahead regulators ---------------------------------------------------

long long const theAsked = 7;

// Every federate regulates with zero lookahead and is constrained, all at 0. When told, the sender sends at 0 and
// 1; each asks for 1 by the request given, and again after every grant below it, and reports what it sees.
int ownTimeMember(ChildFederate& self, Request request, bool sender) {
  Member federate;
  federate.network = daztest::patientNetwork();
  if (!federate.start(0)) return 3;
  self.report(-1);
  if (federate.hear(self, 120) != 'a') return 4;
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
  if (federate.hear(self, 120) != 'q') return 5;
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

class OwnTimeEventRows2000 : public ::testing::TestWithParam<OwnTimeRow> {};

// A request that stops at the events at the federate's own time is granted that time, also when the events came
// while it waited; the events at 1 come with the next request. The sender, with nothing for it, is granted 1.
TEST_P(OwnTimeEventRows2000, ANextMessageRequestStopsAtTheEventsAtTheFederatesOwnTime) {
  OwnTimeRow const row = GetParam();
  // Ten federates on a loaded machine take their time.
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns(
      [&] {
        QorTest::TempDir dir("own-time-2000");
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
          while (members[i]->read(value, 60000) && value != theAsked) seen[i].push_back(describe(value));
          EXPECT_EQ(theAsked, value) << "federate " << i << " did not ask";
        };
        if (row.senderFirst) go(0);
        for (std::size_t i = 1; i < members.size(); ++i) go(i);
        if (!row.senderFirst) go(0);
        for (std::size_t i = 0; i < members.size(); ++i) {
          SCOPED_TRACE(i == 0 ? std::string("the sender") : "federate " + std::to_string(i));
          std::vector<std::string> const more = readEntries(*members[i], 120000);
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

INSTANTIATE_TEST_SUITE_P(TimeRules2000Federation, OwnTimeEventRows2000,
                         ::testing::Values(OwnTimeRow{2, Request::Nmr, false}, OwnTimeRow{2, Request::Nmra, false},
                                           OwnTimeRow{10, Request::Nmr, false}, OwnTimeRow{10, Request::Nmra, false},
                                           OwnTimeRow{2, Request::Nmr, true}));

}  // namespace

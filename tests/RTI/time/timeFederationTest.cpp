// Time management through the dorazad program and its hubrelay: two federates in processes of their own, both
// regulating with lookahead 1 and constrained, advance in lock-step, exchange time-stamp-ordered and
// receive-ordered updates and interactions, and use next-message, flush-queue and retract requests. Each runs
// with floating-point and with integer time, in processing models 1 and 2.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "standardExceptionText.h"
#include "tempDir.h"
#include "dorazadFederation.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";

struct TimeCase {
  bool integer;      // HLAinteger64Time, else HLAfloat64Time
  int model;         // RTI_processingModel of the federates
  char const* name;  // of the test instance
};

// One timed callback as the federate saw it.
struct Delivery {
  char kind;         // 'u' reflection, 'i' interaction
  double time;       // its time stamp
  double granted;    // the federate's time when it came
  bool advancing;    // whether a request was open
  double requested;  // the time of the open request
};

class ClockFederate : public daztest::DiscoveringFederate {
 public:
  explicit ClockFederate(bool integer) : myInteger(integer) {}

  double value(rti1516e::LogicalTime const& time) const {
    if (myInteger) return static_cast<double>(dynamic_cast<rti1516e::HLAinteger64Time const&>(time).getTime());
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }

  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    regulating = true;
    granted = value(time);
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    granted = value(time);
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    grants.push_back(value(time));
    deliveredAtGrant.push_back(static_cast<long long>(deliveries.size()));
    granted = value(time);
    advancing = false;
  }
  // Every update and interaction sent here is time-stamped; one that comes without a time counts as untimed.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++untimed;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                              rti1516e::SupplementalReflectInfo) override {
    timed('u', time, received);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                              rti1516e::MessageRetractionHandle, rti1516e::SupplementalReflectInfo) override {
    timed('u', time, received);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle kind, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    if (kind == chat) {
      ++chats;
      if (advancing) ++chatsWhileAdvancing;
    } else {
      ++untimed;
    }
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::SupplementalReceiveInfo) override {
    timed('i', time, received);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    timed('i', time, received);
  }
  void requestRetraction(rti1516e::MessageRetractionHandle handle) override { retractions.push_back(handle); }

  // Whether every time-stamp-ordered callback came in time order, above the federate's time and not beyond the
  // open request.
  bool deliveredInOrder() const {
    double last = -1;
    for (Delivery const& d : deliveries) {
      if (d.time < last || !(d.granted < d.time) || !d.advancing || d.requested < d.time) return false;
      last = d.time;
    }
    return true;
  }

  bool regulating = false, constrained = false, advancing = false;
  double granted = 0, requested = 0;
  std::vector<double> grants;
  // How many time-stamp-ordered callbacks had come when each grant came.
  std::vector<long long> deliveredAtGrant;
  std::vector<Delivery> deliveries;
  long long untimed = 0, receiveOrdered = 0, chats = 0, chatsWhileAdvancing = 0;
  std::vector<rti1516e::MessageRetractionHandle> retractions;
  rti1516e::InteractionClassHandle chat;

 private:
  void timed(char kind, rti1516e::LogicalTime const& time, rti1516e::OrderType received) {
    if (received != rti1516e::TIMESTAMP) {
      ++receiveOrdered;
      return;
    }
    deliveries.push_back({kind, value(time), granted, advancing, requested});
  }

  bool myInteger;
};

rti1516e::VariableLengthData serialValue(std::uint32_t serial) {
  rti1516e::VariableLengthData value;
  value.setData(&serial, sizeof serial);
  return value;
}

// One member of the two-federate federation, the same code in the parent and in the child; barriers run through
// the child's pipes, and both sides keep evoking while they wait so that heartbeats go on.
class Member {
 public:
  Member(TimeCase const& clock, ChildFederate& link, bool parent, std::wstring const& name)
      : myCase(clock), myLink(link), myParent(parent), federate(clock.integer) {
    std::string const model = "(setqb RTI_processingModel " + std::to_string(clock.model) + ")\n";
    rti = daztest::connected(federate, false, model);
    std::wstring const federation = L"Clock";
    try {
      rti->createFederationExecution(federation, theClock, clock.integer ? L"HLAinteger64Time" : L"HLAfloat64Time");
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    rti->joinFederationExecution(name, L"Clock", federation, {theClock});
    tick = rti->getObjectClassHandle(L"HLAobjectRoot.Tick");
    serial = rti->getAttributeHandle(tick, L"serial");
    event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
    eventSerial = rti->getParameterHandle(event, L"serial");
    federate.chat = rti->getInteractionClassHandle(L"HLAinteractionRoot.Chat");
    chatSerial = rti->getParameterHandle(federate.chat, L"serial");
    rti->publishObjectClassAttributes(tick, {serial});
    rti->subscribeObjectClassAttributes(tick, {serial});
    rti->publishInteractionClass(event);
    rti->subscribeInteractionClass(event);
    rti->publishInteractionClass(federate.chat);
    rti->subscribeInteractionClass(federate.chat);
  }

  std::unique_ptr<rti1516e::LogicalTime> at(double value) const {
    if (myCase.integer) return std::make_unique<rti1516e::HLAinteger64Time>(std::llround(value));
    return std::make_unique<rti1516e::HLAfloat64Time>(value);
  }
  std::unique_ptr<rti1516e::LogicalTimeInterval> span(double value) const {
    if (myCase.integer) return std::make_unique<rti1516e::HLAinteger64Interval>(std::llround(value));
    return std::make_unique<rti1516e::HLAfloat64Interval>(value);
  }

  // Evokes until the condition holds, at most the given seconds.
  bool evokeUntil(std::function<bool()> const& done, double seconds = 20.0) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rti->evokeMultipleCallbacks(0.0, 0.01);
    }
    return true;
  }
  // Both sides meet here.
  bool barrier() {
    long long mark = 0;
    if (myParent) {
      bool const met = evokeUntil([&] { return myLink.read(mark, 0); });
      myLink.say('g');
      return met && mark == -1;
    }
    myLink.report(-1);
    char word = 0;
    return evokeUntil([&] { return (word = myLink.awaitWord(0)) != 0; }) && word == 'g';
  }
  // Regulation with lookahead 1, then constraint; true when both callbacks came.
  bool enableTime() {
    rti->enableTimeRegulation(*span(1));
    if (!evokeUntil([&] { return federate.regulating; })) return false;
    rti->enableTimeConstrained();
    return evokeUntil([&] { return federate.constrained; });
  }
  enum Request { Tar, Nmr, Flush };
  void request(Request kind, double time) {
    federate.advancing = true;
    federate.requested = time;
    std::unique_ptr<rti1516e::LogicalTime> const t = at(time);
    if (kind == Tar) rti->timeAdvanceRequest(*t);
    if (kind == Nmr) rti->nextMessageRequest(*t);
    if (kind == Flush) rti->flushQueueRequest(*t);
  }
  // The time granted, or -1 when no grant came in time.
  double awaitGrant(double seconds = 20.0) {
    return evokeUntil([&] { return !federate.advancing; }, seconds) ? federate.granted : -1;
  }
  rti1516e::MessageRetractionHandle sendEvent(double time, std::uint32_t value) {
    return rti->sendInteraction(event, {{eventSerial, serialValue(value)}}, rti1516e::VariableLengthData(), *at(time));
  }
  rti1516e::MessageRetractionHandle update(double time, std::uint32_t value) {
    return rti->updateAttributeValues(object, {{serial, serialValue(value)}}, rti1516e::VariableLengthData(),
                                      *at(time));
  }
  void sendChat(std::uint32_t value) {
    rti->sendInteraction(federate.chat, {{chatSerial, serialValue(value)}}, rti1516e::VariableLengthData());
  }
  // Registers the federate's object and waits until the other's is discovered, then enables time; true when
  // all of it succeeded on both sides.
  bool setUp() {
    if (!barrier()) return false;
    object = rti->registerObjectInstance(tick);
    bool const ok = evokeUntil([&] { return federate.discovered.load(); }) && enableTime();
    return barrier() && ok;
  }
  void leave() {
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
    try {
      daztest::destroyOnceResigned(*rti, L"Clock", 50);
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    }
    rti->disconnect();
  }

  TimeCase myCase;
  ChildFederate& myLink;
  bool myParent;
  ClockFederate federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  rti1516e::ObjectClassHandle tick;
  rti1516e::AttributeHandle serial;
  rti1516e::InteractionClassHandle event;
  rti1516e::ParameterHandle eventSerial, chatSerial;
  rti1516e::ObjectInstanceHandle object;
};

// Runs test code that talks to the RTI; a standard exception that leaves it fails the test with its text.
void reporting(std::function<void()> const& body) {
  try {
    body();
  } catch (rti1516e::Exception const& e) {
    std::wstring const what = e.what();
    FAIL() << "the RTI refused: " << std::string(what.begin(), what.end());
  }
}

// What a member found, in the order both sides report it; the parent compares its own and the child's.
using Findings = std::vector<long long>;

class TimeFederation : public ::testing::TestWithParam<TimeCase> {
 protected:
  // Runs the same body in a child federate and here; returns both sides' findings, or fails.
  void runPair(std::function<Findings(Member&)> const& body, Findings& mine, Findings& theirs) {
    QorTest::TempDir dir("time-federation");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    TimeCase const clock = GetParam();
    ChildFederate child(
        [&](ChildFederate& self) {
          Member member(clock, self, false, L"b");
          Findings const found = body(member);
          self.report(static_cast<long long>(found.size()));
          for (long long value : found) self.report(value);
          member.leave();
          return 0;
        },
        90);
    reporting([&] {
      Member member(clock, child, true, L"a");
      mine = body(member);
      long long count = 0;
      bool const reported = member.evokeUntil([&] { return child.read(count, 0); }, 60.0);
      if (!reported) {
        child.kill();
        member.leave();
        FAIL() << "the other federate did not report\n" << dorazad.stop();
      }
      for (long long i = 0; i < count; ++i) {
        long long value = 0;
        ASSERT_TRUE(child.read(value));
        theirs.push_back(value);
      }
      member.leave();
    });
    EXPECT_EQ(0, child.finish());
  }
};

// Both advance 200 steps in lock-step; at each step each sends three time-stamped messages out of time order
// and one receive-ordered interaction. Then the parent waits in a request the other holds back, and the other's
// receive-ordered interactions reach it while it waits.
TEST_P(TimeFederation, LockStepDeliversTimeStampedMessagesInOrderAndReceiveOrderedAtOnce) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const steps = 200;
    auto const body = [&](Member& m) -> Findings {
      Findings found;
      if (!m.setUp()) return {0};
      found.push_back(1);
      bool grantsInStep = true;
      for (int step = 1; step <= steps; ++step) {
        double const now = step - 1;
        m.update(now + 3, step);
        m.sendEvent(now + 2, step);
        m.update(now + 1, step);
        m.sendChat(step);
        m.request(Member::Tar, step);
        if (m.awaitGrant() != step) grantsInStep = false;
        if (!grantsInStep) break;
      }
      found.push_back(grantsInStep);
      // What was sent beyond the last step arrives with one more advance.
      m.request(Member::Tar, steps + 10);
      found.push_back(m.awaitGrant() == steps + 10);
      found.push_back(m.barrier());
      // The parent waits in a request the child's time holds back; the child's chats come meanwhile.
      long long const chatsBefore = m.federate.chats, waitingBefore = m.federate.chatsWhileAdvancing;
      if (m.myParent) {
        m.request(Member::Tar, steps + 100);
        bool const chatted = m.evokeUntil([&] { return m.federate.chats >= chatsBefore + 5; });
        found.push_back(chatted && m.federate.advancing);
        found.push_back(m.federate.chatsWhileAdvancing - waitingBefore);
        m.barrier();
      } else {
        for (std::uint32_t i = 0; i < 5; ++i) m.sendChat(1000 + i);
        m.barrier();
        m.request(Member::Tar, steps + 100);
        found.push_back(1);
        found.push_back(5);
      }
      found.push_back(m.awaitGrant() == steps + 100);
      found.push_back(static_cast<long long>(m.federate.deliveries.size()));
      found.push_back(m.federate.deliveredInOrder());
      found.push_back(m.federate.untimed + m.federate.receiveOrdered);
      found.push_back(m.federate.chats);
      return found;
    };
    Findings mine, theirs;
    runPair(body, mine, theirs);
    // set up, every step granted, the last advance, the barrier, chats while waiting, how many, the final grant,
    // timed callbacks, in order, untimed ones, chats.
    Findings const expected = {1, 1, 1, 1, 1, 5, 1, 3 * steps, 1, 0, steps + 5};
    Findings const expectedOther = {1, 1, 1, 1, 1, 5, 1, 3 * steps, 1, 0, steps};
    EXPECT_EQ(expected, mine) << "the federate that waited";
    EXPECT_EQ(expectedOther, theirs) << "the federate that chatted";
  });
}

// From a common time B: the parent sends an event at B+5 and both ask for the next message up to B+50. The
// child receives the event and is granted B+5; the parent, with no event, only once the child asks again. Then a
// flush delivers two queued events beyond GALT and is granted no later than the first; a retraction of one
// already delivered reaches the child as requestRetraction, and one still queued never arrives.
TEST_P(TimeFederation, NextMessageFlushAndRetract) {
  QOR_RUN_IN_PRIVATE_NETNS({
    auto const body = [&](Member& m) -> Findings {
      Findings found;
      if (!m.setUp()) return {0};
      found.push_back(1);
      double const b = 10;
      m.request(Member::Tar, b);
      found.push_back(m.awaitGrant() == b);
      found.push_back(m.barrier());
      // Next message.
      if (m.myParent) {
        m.sendEvent(b + 5, 1);
        m.request(Member::Nmr, b + 50);
        found.push_back(m.barrier());
        found.push_back(static_cast<long long>(m.awaitGrant()));
        found.push_back(static_cast<long long>(m.federate.deliveries.size()));
      } else {
        m.request(Member::Nmr, b + 50);
        found.push_back(m.barrier());
        found.push_back(static_cast<long long>(m.awaitGrant()));
        found.push_back(static_cast<long long>(m.federate.deliveries.size()));
        m.request(Member::Nmr, b + 50);
        m.awaitGrant();
      }
      found.push_back(m.barrier());
      found.push_back(static_cast<long long>(m.federate.granted));
      // Flush, and retraction.
      double const c = b + 50;
      if (m.myParent) {
        m.sendEvent(c + 3, 2);
        rti1516e::MessageRetractionHandle const late = m.sendEvent(c + 7, 3);
        m.sendChat(1);
        found.push_back(m.barrier());  // the child has flushed
        m.rti->retract(late);
        rti1516e::MessageRetractionHandle const queued = m.sendEvent(c + 9, 4);
        m.rti->retract(queued);
        m.sendChat(2);
        m.request(Member::Tar, c + 20);
        found.push_back(static_cast<long long>(m.awaitGrant()));
        found.push_back(static_cast<long long>(m.federate.retractions.size()));
      } else {
        // Receive-ordered interactions reach a constrained federate outside an advance only with asynchronous
        // delivery; the chat tells that the events sent before it are queued.
        m.rti->enableAsynchronousDelivery();
        found.push_back(m.evokeUntil([&] { return m.federate.chats == 1; }));
        m.request(Member::Flush, c + 50);
        double const granted = m.awaitGrant();
        std::size_t const n = m.federate.deliveries.size();
        bool const both =
            n >= 2 && m.federate.deliveries[n - 2].time == c + 3 && m.federate.deliveries[n - 1].time == c + 7;
        found.push_back(both && c <= granted && granted <= c + 3);
        found.push_back(m.barrier());
        m.evokeUntil([&] { return m.federate.chats == 2 && !m.federate.retractions.empty(); });
        found.push_back(static_cast<long long>(m.federate.retractions.size()));
        m.request(Member::Tar, c + 20);
        found.push_back(static_cast<long long>(m.awaitGrant()));
        found.push_back(static_cast<long long>(m.federate.deliveries.size()));
      }
      return found;
    };
    Findings mine, theirs;
    runPair(body, mine, theirs);
    // set up, at B, barrier; next message: barrier, grant, deliveries; barrier, time; flush; retraction.
    Findings const parent = {1, 1, 1, 1, 60, 0, 1, 60, 1, 80, 0};
    Findings const child = {1, 1, 1, 1, 15, 1, 1, 60, 1, 1, 1, 1, 80, 3};
    EXPECT_EQ(parent, mine) << "the sender";
    EXPECT_EQ(child, theirs) << "the receiver";
  });
}

// Every refusal of the time services through the standard API, in the order a federate meets them on its way to
// regulation, constraint, an advance and a retraction; each names its exception and changes nothing.
TEST_P(TimeFederation, RefusedTimeServicesNameTheirExceptions) {
  QOR_RUN_IN_PRIVATE_NETNS({
    reporting([&] {
      QorTest::TempDir dir("time-refusals");
      DorazadRun dorazad(dir);
      ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
      ChildFederate idle([](ChildFederate&) { return 0; });
      Member m(GetParam(), idle, true, L"alone");
      struct Step {
        char const* name;
        std::function<void()> call;
        wchar_t const* exception;  // null: the call succeeds
      };
      rti1516e::MessageRetractionHandle sent;
      // The call, made again every 50 ms for half a second without evoking, keeps raising the pending exception:
      // however early the dorazad's answer comes (the receive thread takes it at once in processing model 2), a
      // request stays pending for the federate until it has evoked its callback.
      auto const whilePending = [](auto pending, std::function<void()> call) -> std::function<void()> {
        return [call] {
          for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            try {
              call();
              return;
            } catch (decltype(pending) const&) {
            }
          }
          call();
        };
      };
      rti1516e::RequestForTimeRegulationPending const regulationPending(L"");
      rti1516e::RequestForTimeConstrainedPending const constraintPending(L"");
      std::vector<Step> const steps = {
          {"negative lookahead", [&] { m.rti->enableTimeRegulation(*m.span(-1)); }, L"InvalidLookahead"},
          {"regulation", [&] { m.rti->enableTimeRegulation(*m.span(1)); }, nullptr},
          {"regulation again while pending",
           whilePending(regulationPending, [&] { m.rti->enableTimeRegulation(*m.span(1)); }),
           L"RequestForTimeRegulationPending"},
          {"advance while regulation is pending", [&] { m.rti->timeAdvanceRequest(*m.at(1)); },
           L"RequestForTimeRegulationPending"},
          {"regulation enabled", [&] { ASSERT_TRUE(m.evokeUntil([&] { return m.federate.regulating; })); }, nullptr},
          {"regulation once more", [&] { m.rti->enableTimeRegulation(*m.span(1)); }, L"TimeRegulationAlreadyEnabled"},
          {"constraint", [&] { m.rti->enableTimeConstrained(); }, nullptr},
          {"constraint again while pending", whilePending(constraintPending, [&] { m.rti->enableTimeConstrained(); }),
           L"RequestForTimeConstrainedPending"},
          {"next message while constraint is pending", [&] { m.rti->nextMessageRequest(*m.at(1)); },
           L"RequestForTimeConstrainedPending"},
          {"constraint enabled", [&] { ASSERT_TRUE(m.evokeUntil([&] { return m.federate.constrained; })); }, nullptr},
          {"constraint once more", [&] { m.rti->enableTimeConstrained(); }, L"TimeConstrainedAlreadyEnabled"},
          {"below the initial time", [&] { m.rti->timeAdvanceRequest(*m.at(-1)); }, L"InvalidLogicalTime"},
          {"advance", [&] { m.request(Member::Tar, 5); }, nullptr},
          {"advance while advancing", [&] { m.rti->flushQueueRequest(*m.at(6)); }, L"InTimeAdvancingState"},
          {"lookahead while advancing", [&] { m.rti->modifyLookahead(*m.span(2)); }, L"InTimeAdvancingState"},
          {"granted", [&] { ASSERT_EQ(5, m.awaitGrant()); }, nullptr},
          {"passed", [&] { m.rti->timeAdvanceRequest(*m.at(3)); }, L"LogicalTimeAlreadyPassed"},
          {"send below the lookahead bound", [&] { m.sendEvent(5, 1); }, L"InvalidLogicalTime"},
          {"send at the bound", [&] { sent = m.sendEvent(6, 1); }, nullptr},
          {"retract at the bound", [&] { m.rti->retract(sent); }, L"MessageCanNoLongerBeRetracted"},
          {"retract no message", [&] { m.rti->retract(rti1516e::MessageRetractionHandle()); },
           L"InvalidMessageRetractionHandle"},
          {"end regulation", [&] { m.rti->disableTimeRegulation(); }, nullptr},
          {"end it again", [&] { m.rti->disableTimeRegulation(); }, L"TimeRegulationIsNotEnabled"},
          {"lookahead without regulation", [&] { m.rti->modifyLookahead(*m.span(2)); }, L"TimeRegulationIsNotEnabled"},
      };
      for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        std::wstring const what = QorTest::whatOf(step.call);
        if (!step.exception) {
          EXPECT_EQ(L"no exception", what);
        } else {
          EXPECT_EQ(0u, what.rfind(step.exception, 0)) << std::string(what.begin(), what.end());
        }
      }
      m.leave();
      EXPECT_EQ(0, idle.finish());
    });
  });
}

// Only a regulating federate's time stamps are bound by its time plus lookahead. Both at time 5: the parent
// regulates with lookahead 1, so a stamp of 5 is refused; once it has ended regulation, and while a new request
// for it waits for its callback, stamps of 5 and 2 are sent (an interaction, an update, a deletion); regulating
// again, 5 is refused again. The child, constrained and never regulating, sends at 2. What the parent sent while
// not regulating reaches the child in receive order.
TEST_P(TimeFederation, OnlyARegulatingFederatesTimeStampsAreBoundedTheOthersGoInReceiveOrder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    auto const body = [&](Member& m) -> Findings {
      Findings found;
      // 1 when the call raised InvalidLogicalTime, 0 when it was accepted.
      auto const refused = [](std::function<void()> const& call) -> long long {
        try {
          call();
          return 0;
        } catch (rti1516e::InvalidLogicalTime const&) {
          return 1;
        }
      };
      if (!m.barrier()) return {0};
      m.object = m.rti->registerObjectInstance(m.tick);
      bool ok = m.evokeUntil([&] { return m.federate.discovered.load(); });
      if (m.myParent) {
        ok = ok && m.enableTime();
      } else {
        m.rti->enableTimeConstrained();
        ok = ok && m.evokeUntil([&] { return m.federate.constrained; });
        // Receive-ordered messages reach a constrained federate outside an advance only so.
        m.rti->enableAsynchronousDelivery();
      }
      found.push_back(m.barrier() && ok);
      m.request(Member::Tar, 5);
      found.push_back(m.awaitGrant() == 5);
      found.push_back(m.barrier());
      rti1516e::VariableLengthData const tag;
      if (m.myParent) {
        found.push_back(refused([&] { m.sendEvent(5, 1); }));
        m.rti->disableTimeRegulation();
        found.push_back(refused([&] { m.sendEvent(5, 2); }));
        found.push_back(refused([&] { m.update(5, 3); }));
        found.push_back(refused([&] { m.sendEvent(2, 4); }));
        m.federate.regulating = false;
        m.rti->enableTimeRegulation(*m.span(1));
        // Not regulating until the callback has been evoked.
        found.push_back(refused([&] { m.sendEvent(5, 5); }));
        found.push_back(refused([&] { m.update(5, 6); }));
        found.push_back(m.evokeUntil([&] { return m.federate.regulating; }));
        found.push_back(refused([&] { m.sendEvent(5, 7); }));
        found.push_back(refused([&] { m.update(5, 8); }));
        m.rti->disableTimeRegulation();
        found.push_back(refused([&] { m.rti->deleteObjectInstance(m.object, tag, *m.at(2)); }));
        m.sendChat(1);
        found.push_back(m.barrier());
      } else {
        found.push_back(refused([&] { m.sendEvent(2, 9); }));
        found.push_back(refused([&] { m.update(2, 10); }));
        // The chat comes after what the parent sent before it.
        bool const came = m.evokeUntil([&] { return m.federate.chats >= 1 && m.federate.receiveOrdered >= 5; });
        found.push_back(came);
        found.push_back(m.federate.receiveOrdered);
        found.push_back(static_cast<long long>(m.federate.deliveries.size()));
        found.push_back(m.barrier());
      }
      return found;
    };
    Findings mine, theirs;
    runPair(body, mine, theirs);
    // set up, granted 5, barrier; regulating 5; not regulating 5, 5, 2; pending 5, 5; regulating again, 5, 5; not
    // regulating deletion at 2; barrier.
    Findings const parent = {1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1};
    // set up, granted 5, barrier; never regulating 2, 2; the parent's five stamped sends in receive order, none in
    // time stamp order; barrier.
    Findings const child = {1, 1, 1, 0, 0, 1, 5, 0, 1};
    EXPECT_EQ(parent, mine) << "the federate that regulated";
    EXPECT_EQ(child, theirs) << "the federate that never regulated";
  });
}

// The reflection of a time-stamped update and the bound that frees the grant after it reach the federate back to
// back. The federate stays away from the RTI after each request for a while that varies from step to step: not
// at all, shorter or longer than the receive thread keeps off the connection while the federate's thread reads
// it, so that both arrive in one read of the federate's thread, are read by the receive thread meanwhile, or
// come one at a time. Whoever reads them, the update is delivered first and the grant after it.
class TimeHandOff : public TimeFederation {};

TEST_P(TimeHandOff, AnUpdateAndTheGrantAfterItComeUpdateFirstWhoeverReadsThem) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const steps = 40;
    auto const body = [&](Member& m) -> Findings {
      Findings found;
      if (!m.setUp()) return {0};
      found.push_back(1);
      bool granted = true;
      for (int step = 1; step <= steps && granted; ++step) {
        if (m.myParent) {
          m.request(Member::Tar, step);
          static int const awayMicros[] = {0, 300, 1000, 3000, 20000};
          std::this_thread::sleep_for(std::chrono::microseconds(awayMicros[step % 5]));
        } else {
          // At the time the other federate asks for: delivered to it before its grant.
          m.update(step, static_cast<std::uint32_t>(step));
          m.request(Member::Tar, step);
        }
        granted = m.awaitGrant() == step;
      }
      found.push_back(granted);
      found.push_back(m.federate.deliveredInOrder());
      bool updateFirst = m.federate.deliveredAtGrant.size() == static_cast<std::size_t>(steps);
      for (std::size_t i = 0; m.myParent && updateFirst && i < m.federate.deliveredAtGrant.size(); ++i)
        updateFirst = m.federate.deliveredAtGrant[i] == static_cast<long long>(i + 1);
      found.push_back(updateFirst);
      found.push_back(static_cast<long long>(m.federate.deliveries.size()));
      found.push_back(m.barrier());
      return found;
    };
    Findings mine, theirs;
    runPair(body, mine, theirs);
    // set up, every step granted, in order, each update before its grant, updates received, the barrier.
    EXPECT_EQ((Findings{1, 1, 1, 1, steps, 1}), mine) << "the federate that stayed away";
    EXPECT_EQ((Findings{1, 1, 1, 1, 0, 1}), theirs) << "the federate that updated";
  });
}

// Model 0 reads on the federate's thread alone, model 1 on whichever thread finds the connection idle, model 2 on
// the receive thread, which also captures the callbacks. (Model 3 is the immediate callback model, which this
// evoking federate cannot have.)
INSTANTIATE_TEST_SUITE_P(Models, TimeHandOff,
                         ::testing::Values(TimeCase{false, 0, "Float64Model0"}, TimeCase{false, 1, "Float64Model1"},
                                           TimeCase{true, 2, "Integer64Model2"}),
                         [](::testing::TestParamInfo<TimeCase> const& info) { return std::string(info.param.name); });

// Time-stamped updates sent out of time order pile up, with the sender's request that frees the grants behind
// them, while the receiver does not evoke: its evoke then finds them handed over together in batches and handles
// them within few ticks. Still each is delivered in time order, none beyond the time granted, every one at or
// below it before the grant; receive-ordered interactions among them come at once.
class TimeBatch : public TimeFederation {};

TEST_P(TimeBatch, UpdatesHandledTogetherStillComeInTimeOrderBeforeTheirGrant) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const updates = 300;
    // The update of send order i: time stamps spread over (1, 4), out of time order.
    auto const stamp = [](int i) { return 1.0 + static_cast<double>((i * 37) % 300 + 1) / 100.0; };
    double const first = 3, last = 10;
    // The time a stamp becomes on the federation's clock.
    bool const integer = GetParam().integer;
    auto const onClock = [integer](double t) { return integer ? std::round(t) : t; };
    auto const body = [&](Member& m) -> Findings {
      Findings found;
      if (!m.setUp()) return {0};
      found.push_back(1);
      if (!m.myParent) {
        for (int i = 0; i < updates; ++i) {
          m.update(stamp(i), static_cast<std::uint32_t>(i));
          if (i % 30 == 0) m.sendChat(static_cast<std::uint32_t>(i));
        }
        m.request(Member::Tar, last);
        m.myLink.report(-2);
        found.push_back(m.awaitGrant() == last);
        found.push_back(1);
        found.push_back(1);
        found.push_back(1);
        // Joined until the other has its last grant: the resignation deletes this federate's object in receive
        // order, and a removal may reach the other ahead of the updates still queued for its time, which then
        // have no object left to reflect.
        found.push_back(m.barrier());
        return found;
      }
      // All of it on its way here before the first evoke.
      long long mark = 0;
      found.push_back(m.myLink.read(mark, 20000) && mark == -2);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      m.request(Member::Tar, first);
      found.push_back(m.awaitGrant() == first);
      long long below = 0;
      for (int i = 0; i < updates; ++i) below += onClock(stamp(i)) <= first;
      found.push_back(static_cast<long long>(m.federate.deliveries.size()) == below);
      m.request(Member::Tar, last);
      found.push_back(m.awaitGrant() == last);
      found.push_back(m.federate.deliveredInOrder() &&
                      m.federate.deliveries.size() == static_cast<std::size_t>(updates));
      found.push_back(m.federate.chats == (updates + 29) / 30);
      found.push_back(m.barrier());
      return found;
    };
    Findings mine, theirs;
    runPair(body, mine, theirs);
    // set up, all sent, the first grant, exactly the updates up to it, the last grant, all in order, the chats,
    // the barrier.
    EXPECT_EQ((Findings{1, 1, 1, 1, 1, 1, 1, 1}), mine) << "the federate that waited";
    EXPECT_EQ((Findings{1, 1, 1, 1, 1, 1}), theirs) << "the federate that sent";
  });
}

INSTANTIATE_TEST_SUITE_P(Models, TimeBatch,
                         ::testing::Values(TimeCase{false, 0, "Float64Model0"}, TimeCase{false, 1, "Float64Model1"},
                                           TimeCase{true, 1, "Integer64Model1"}, TimeCase{false, 2, "Float64Model2"}),
                         [](::testing::TestParamInfo<TimeCase> const& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Clocks, TimeFederation,
                         ::testing::Values(TimeCase{false, 0, "Float64Model0"}, TimeCase{false, 1, "Float64Model1"},
                                           TimeCase{true, 1, "Integer64Model1"}, TimeCase{false, 2, "Float64Model2"},
                                           TimeCase{true, 2, "Integer64Model2"}),
                         [](::testing::TestParamInfo<TimeCase> const& info) { return std::string(info.param.name); });

}  // namespace

// A federate that asks to regulate while constrained federates are being granted next-message requests, through
// the dorazad program and its hubrelay, every federate in a process of its own. A and B regulate and are
// constrained with lookahead 1 and ask for the next message up to 10; C regulates alone and holds them back until
// it advances to 10, which lets the dorazad send them a next-event bound of 11. A and B are stopped before they
// read that bound, so the grants it gives them reach the dorazad only after D's request to regulate: D is enabled
// while the dorazad's records still show A and B at 0. A and B are then granted 10, and D's first time-stamped
// event, at its start plus its lookahead, must reach both of them in time instead of being dropped as past.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"
#include "timedReceiver.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";
std::wstring const theFederation = L"Newcomer";

struct NewcomerCase {
  char const* name;
  bool available;  // A and B ask with nextMessageRequestAvailable
  int model;       // A's and B's processing model; 3 delivers their callbacks on the RTI's receive thread
};

// A stopped federate must not be taken for lost while it is stopped.
daztest::Network network() {
  daztest::Network net;
  net.federateTimeout = "30.0";
  return net;
}

double value(rti1516e::LogicalTime const& time) {
  return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
}

// A time as a report: its bits, so that the test sees the value exactly.
long long bitsOf(double time) {
  long long bits = 0;
  std::memcpy(&bits, &time, sizeof bits);
  return bits;
}
double timeOf(long long bits) {
  double time = 0;
  std::memcpy(&time, &bits, sizeof time);
  return time;
}

class Member : public daztest::TimedReceiver {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    start = value(time);
    regulating = true;
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = value(time);
    exclusive = !available;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    chatted = true;
  }

  std::atomic<bool> available{false};  // the open request is of the available kind
  std::atomic<bool> regulating{false}, constrained{false}, chatted{false}, late{false};
  std::atomic<double> start{-1}, granted{0}, event{-1};
  std::atomic<bool> exclusive{false};  // the time granted is past for time-stamped events

 private:
  // An event comes time-stamped, beyond the time granted (at it after an available grant).
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType received) override {
    double const at = value(time);
    if (received != rti1516e::TIMESTAMP || at < granted || (at == granted && exclusive)) late = true;
    event = at;
  }
};

// One federate of the run, with the interaction classes of the clock.
class Federate {
 public:
  Federate(int model, std::wstring const& name) : myEvoked(model != 3) {
    std::string const settings =
        (myEvoked ? "(setqb RTI_processingModel " + std::to_string(model) + ")\n" : "") + "(setqb RTI_notifyLevel 1)\n";
    rti = daztest::connectedWith(member, daztest::federateSettings(false, settings, network()),
                                 myEvoked ? rti1516e::HLA_EVOKED : rti1516e::HLA_IMMEDIATE);
    daztest::createIfMissing(*rti, theFederation, theClock);
    rti->joinFederationExecution(name, L"Member", theFederation, {theClock});
    event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
    chat = rti->getInteractionClassHandle(L"HLAinteractionRoot.Chat");
    serial = rti->getParameterHandle(event, L"serial");
    chatSerial = rti->getParameterHandle(chat, L"serial");
  }

  bool until(std::function<bool()> const& done, double seconds = 30.0) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      serve(0.005);
    }
    return true;
  }
  // The next word from the test, serving meanwhile; 0 when none came within the seconds.
  char word(ChildFederate& self, double seconds = 60.0) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (char const w = self.awaitWord(0)) return w;
      serve(0.005);
    }
    return 0;
  }
  void regulate() { rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1)); }
  // Resigns when told 'q'; 0, or the code given when no word came.
  int leave(ChildFederate& self, int code) {
    if (word(self) != 'q') return code;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    try {
      daztest::destroyOnceResigned(*rti, theFederation, 50);
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    }
    rti->disconnect();
    return 0;
  }

  Member member;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  rti1516e::InteractionClassHandle event, chat;
  rti1516e::ParameterHandle serial, chatSerial;

 private:
  void serve(double seconds) {
    if (myEvoked)
      rti->evokeMultipleCallbacks(0.0, seconds);
    else
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
  bool myEvoked;
};

// A or B: regulating and constrained (reports -1), asks for the next message up to 10 when told 'n' (reports 1),
// reports the grant; then, unless D's event was the next message, asks to advance to 20. Reports the time of D's
// event (-1 when none came) and whether it came in time.
int runConstrained(ChildFederate& self, NewcomerCase const& c, std::wstring const& name) {
  Federate f(c.model, name);
  f.rti->subscribeInteractionClass(f.event);
  f.regulate();
  if (!f.until([&] { return f.member.regulating.load(); })) return 2;
  f.rti->enableTimeConstrained();
  if (!f.until([&] { return f.member.constrained.load(); })) return 3;
  self.report(-1);
  if (f.word(self) != 'n') return 4;
  f.member.available = c.available;
  if (c.available)
    f.rti->nextMessageRequestAvailable(rti1516e::HLAfloat64Time(10));
  else
    f.rti->nextMessageRequest(rti1516e::HLAfloat64Time(10));
  self.report(1);
  if (!f.until([&] { return f.member.granted > 0; }, 60.0)) return 5;
  self.report(bitsOf(f.member.granted));
  if (f.member.event < 0) {
    f.member.available = false;
    f.rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(20));
    // Only a bound: the event is due at once, and when it was dropped it never comes.
    f.until([&] { return f.member.event >= 0; }, 10.0);
  }
  self.report(f.member.event >= 0 ? bitsOf(f.member.event) : -1);
  self.report(f.member.late ? 0 : 1);
  return f.leave(self, 6);
}

// C: regulates alone (reports -1); told 't', it advances to 10 and then sends a receive-order chat (reports 1).
int runHolder(ChildFederate& self) {
  Federate f(1, L"holder");
  f.rti->publishInteractionClass(f.chat);
  f.regulate();
  if (!f.until([&] { return f.member.regulating.load(); })) return 2;
  self.report(-1);
  if (f.word(self) != 't') return 3;
  f.rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(10));
  f.rti->sendInteraction(f.chat, {{f.chatSerial, rti1516e::VariableLengthData("c", 1)}}, {});
  self.report(1);
  return f.leave(self, 4);
}

// D: joined (reports -1); told 'e', it waits for C's chat, so that its request reaches the dorazad after C's
// advance, asks to regulate, reports its start, and sends its first event at its start plus lookahead (reports 1).
// It then advances to 20, so that A and B are granted however the requests met.
int runNewcomer(ChildFederate& self) {
  Federate f(1, L"newcomer");
  f.rti->subscribeInteractionClass(f.chat);
  f.rti->publishInteractionClass(f.event);
  self.report(-1);
  if (f.word(self) != 'e') return 2;
  if (!f.until([&] { return f.member.chatted.load(); })) return 3;
  f.regulate();
  if (!f.until([&] { return f.member.regulating.load(); })) return 4;
  self.report(bitsOf(f.member.start));
  f.rti->sendInteraction(f.event, {{f.serial, rti1516e::VariableLengthData("e", 1)}}, {},
                         rti1516e::HLAfloat64Time(f.member.start + 1));
  f.rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(20));
  self.report(1);
  return f.leave(self, 5);
}

// Continues a stopped process when the case ends, however it ends.
class Stopped {
 public:
  explicit Stopped(pid_t pid) : myPid(pid) {
    if (myPid > 0) ::kill(myPid, SIGSTOP);
  }
  ~Stopped() { resume(); }
  Stopped(Stopped const&) = delete;
  Stopped& operator=(Stopped const&) = delete;
  void resume() {
    if (myPid > 0) ::kill(myPid, SIGCONT);
    myPid = -1;
  }

 private:
  pid_t myPid;
};

class NewRegulatorFederation : public ::testing::TestWithParam<NewcomerCase> {};

TEST_P(NewRegulatorFederation, FirstEventOfARegulatorEnabledWhileNextMessageGrantsAreOnTheirWayIsInTime) {
  QOR_RUN_IN_PRIVATE_NETNS({
    NewcomerCase const c = GetParam();
    QorTest::TempDir dir("new-regulator");
    DorazadRun dorazad(dir, false, network());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate a([&c](ChildFederate& self) { return runConstrained(self, c, L"A"); }, 150);
    ChildFederate b([&c](ChildFederate& self) { return runConstrained(self, c, L"B"); }, 150);
    ChildFederate holder([](ChildFederate& self) { return runHolder(self); }, 150);
    ChildFederate newcomer([](ChildFederate& self) { return runNewcomer(self); }, 150);
    long long value = 0;
    for (ChildFederate* f : {&a, &b, &holder, &newcomer})
      ASSERT_TRUE(f->read(value, 60000) && value == -1) << "a federate did not get ready\n" << dorazad.log();
    a.say('n');
    b.say('n');
    ASSERT_TRUE(a.read(value, 30000) && value == 1);
    ASSERT_TRUE(b.read(value, 30000) && value == 1);
    // Their requests and the next-event cycles they start come to rest, C holding every bound at 1. This pause
    // only lets the case come about (else D is enabled before the bound of 11 and starts at 0, which is right
    // then); what the test checks holds either way.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double start = -1;
    {
      Stopped stoppedA(a.pid()), stoppedB(b.pid());
      holder.say('t');
      ASSERT_TRUE(holder.read(value, 30000) && value == 1) << "C did not advance";
      newcomer.say('e');
      ASSERT_TRUE(newcomer.read(value, 30000)) << "D was not enabled\n" << dorazad.log();
      start = timeOf(value);
      EXPECT_LE(0.0, start) << "D starts below the time it asked for";
      ASSERT_TRUE(newcomer.read(value, 30000) && value == 1) << "D did not send";
    }
    for (ChildFederate* f : {&a, &b}) {
      SCOPED_TRACE(f == &a ? "A" : "B");
      ASSERT_TRUE(f->read(value, 60000)) << "no grant\n" << dorazad.log();
      double const granted = timeOf(value);
      if (granted != 10.0) std::fprintf(stderr, "granted %g: D was enabled before the bound of 11\n", granted);
      ASSERT_TRUE(f->read(value, 30000)) << "no report of the event";
      ASSERT_NE(-1, value) << "D's first event, at " << start + 1 << ", did not arrive after the grant of " << granted
                           << "\n"
                           << dorazad.log();
      EXPECT_EQ(start + 1, timeOf(value));
      ASSERT_TRUE(f->read(value, 30000));
      EXPECT_EQ(1, value) << "D's event came at or below the time granted, or receive-ordered";
    }
    for (ChildFederate* f : {&a, &b, &holder, &newcomer}) f->say('q');
    EXPECT_EQ(0, a.finish(30.0)) << "A";
    EXPECT_EQ(0, b.finish(30.0)) << "B";
    EXPECT_EQ(0, holder.finish(30.0)) << "C";
    EXPECT_EQ(0, newcomer.finish(30.0)) << "D";
  });
}

NewcomerCase const theCases[] = {
    {"NextMessageEvoked", false, 1},
    {"NextMessageAvailableEvoked", true, 0},
    {"NextMessageImmediate", false, 3},
    {"NextMessageAvailableImmediate", true, 3},
};

INSTANTIATE_TEST_SUITE_P(Granting, NewRegulatorFederation, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<NewcomerCase> const& info) { return info.param.name; });

}  // namespace

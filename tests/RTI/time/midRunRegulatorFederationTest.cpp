// A constrained federate that becomes regulating while nine others advance in lock-step, each in a process of its
// own, through the dorazad program and its hubrelay. The nine are constrained; all of them, or only two (so that
// the dorazad holds the constrained federates while it lets the newcomer in), regulate with lookahead 1, send a
// time-stamped event at their time plus lookahead before each request, and ask for the next step. The newcomer
// is constrained only (in a few cases not even that), idle at 0 or advancing with them, until it asks to regulate
// mid-run. Then it takes part like the regulators, its first event at its start plus lookahead.
//
// What must hold: every time-stamped event a constrained federate receives lies beyond the time it was granted
// (every receipt is logged and checked where it happens), the newcomer's own included, also before and right
// after its enabling; and the newcomer's start plus lookahead reaches every time another federate had been
// granted before the newcomer heard its start, so that its first event lies in nobody's past.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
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

enum class Request { Tar, Tara, Nmr, Nmra, Flush, Mixed };

int const theFederates = 10;  // the last is the newcomer
int const theSteps = 30;
int const theEnableStep = 12;  // the step at which the newcomer asks to regulate
double const theLookahead = 1.0;
int const theGrantBoundSeconds = 60;
int const theRunBoundSeconds = 240;
unsigned const theLifeSeconds = 300;

// One instant of the host's monotonic clock, which every process of the test shares.
long long now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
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

class Walker : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    std::lock_guard<std::mutex> lock(myLock);
    double const at = value(time);
    if (at < granted) ++wrongGrants;
    enabledAt = now();
    start = at;
    granted = at;
    // Enabling is no grant: an event at the time it gives may still come.
    exclusive = false;
    regulating = true;
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    std::lock_guard<std::mutex> lock(myLock);
    granted = std::max(granted.load(), value(time));
    exclusive = false;
    constrained = true;
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    std::lock_guard<std::mutex> lock(myLock);
    double const at = value(time);
    if (at > requested || at < granted) ++wrongGrants;
    granted = at;
    exclusive = !available;
    grants.push_back({now(), at, exclusive});
    advancing = false;
  }
  static double value(rti1516e::LogicalTime const& time) {
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }

  struct Grant {
    long long at;  // monotonic microseconds
    double time;
    bool exclusive;
  };
  struct Receipt {
    double time, granted;
    bool exclusive, timestamped;
  };
  // Events from each sender with time stamps below the last step, which every federate must have received by
  // its last grant.
  long long receivedFrom[theFederates] = {};

  std::atomic<bool> regulating{false}, constrained{false}, advancing{false};
  std::atomic<double> granted{0}, requested{0}, start{-1};
  std::atomic<long long> wrongGrants{0}, enabledAt{0};
  bool available = false;  // the open request is of an available kind
  std::atomic<bool> exclusive{false};
  std::vector<Grant> grants;
  std::vector<Receipt> receipts;
  std::mutex myLock;

  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::SupplementalReceiveInfo) override {
    timed(values, time, received);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    timed(values, time, received);
  }
  using rti1516e::NullFederateAmbassador::receiveInteraction;

 private:
  void timed(rti1516e::ParameterHandleValueMap const& values, rti1516e::LogicalTime const& time,
             rti1516e::OrderType received) {
    std::lock_guard<std::mutex> lock(myLock);
    double const at = value(time);
    if (constrained) receipts.push_back({at, granted, exclusive, received == rti1516e::TIMESTAMP});
    for (auto const& entry : values) {
      if (entry.second.size() != 1) continue;
      int const sender = *static_cast<unsigned char const*>(entry.second.data());
      if (sender < theFederates && at < theSteps) ++receivedFrom[sender];
    }
  }
};

struct MidRunCase {
  char const* name;
  Request request;
  bool newcomerIdle;                // the newcomer stays at 0 until told to regulate; else it advances with the others
  bool immediate;                   // callbacks on the RTI's thread instead of evoked
  int regulators;                   // how many of the others regulate (the first ones); the rest are only constrained
  bool newcomerConstrained = true;  // else it only regulates: its start alone keeps its events in time
  bool newcomerLate = false;        // advancing with the others, it asks only once they all reached the last step
};

Request requestOf(MidRunCase const& c, int index) {
  if (c.request != Request::Mixed) return c.request;
  Request const kinds[] = {Request::Tar, Request::Tara, Request::Nmr, Request::Nmra, Request::Flush};
  return kinds[index % 5];
}

bool availableKind(Request r) { return r == Request::Tara || r == Request::Nmra || r == Request::Flush; }

// Reports -3 on reaching the enabling step (regulators), then 5 and its findings: 1 when it got to the end (minus
// the step it waited for, -100 regulation, -101 constraint not enabled), wrong grants, the late receipts, the first
// late one's time and granted time (in thousandths), receipts, the newcomer's start (in thousandths) and the
// instant it heard it, and each grant as instant, time in thousandths and exclusiveness; the others then wait
// for the word to leave.
int runFederate(ChildFederate& self, MidRunCase const& c, int index) {
  bool const newcomer = index == theFederates - 1;
  Request const request = requestOf(c, index);
  Walker federate;
  federate.available = availableKind(request);
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, "", daztest::patientNetwork()),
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
  self.report(-1);
  if (self.awaitWord(theRunBoundSeconds * 1000) != 'g') return 5;
  try {
    rti->createFederationExecution(L"MidRun", theClock, L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"member" + std::to_wstring(index), L"Member", L"MidRun", {theClock});
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  auto const serial = rti->getParameterHandle(event, L"serial");
  unsigned char const sender = static_cast<unsigned char>(index);
  rti1516e::ParameterHandleValueMap const values{{serial, rti1516e::VariableLengthData(&sender, 1)}};
  long long sent = 0;  // events stamped below the last step
  rti->publishInteractionClass(event);
  rti->subscribeInteractionClass(event);
  int ended = 1;
  auto const regulate = [&] {
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(theLookahead));
    if (!until([&] { return federate.regulating.load(); }, theGrantBoundSeconds)) ended = -100;
  };
  if (!newcomer && index < c.regulators) regulate();
  if (ended == 1 && (!newcomer || c.newcomerConstrained)) {
    rti->enableTimeConstrained();
    if (!until([&] { return federate.constrained.load(); }, theGrantBoundSeconds)) ended = -101;
  }
  // The next word from the test, serving the RTI meanwhile: the others' enablings need its answers.
  auto const hear = [&] {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(theRunBoundSeconds);
    char word = 0;
    while (word == 0 && std::chrono::steady_clock::now() < deadline) {
      word = self.awaitWord(0);
      pump();
    }
    return word;
  };
  // Everyone is in, so that every event reaches every federate.
  self.report(-2);
  if (hear() != 's') ended = -103;
  if (newcomer && c.newcomerIdle && ended == 1) {
    // Constrained at 0 until the others are mid-run.
    if (hear() != 'e') ended = -102;
    if (ended == 1) regulate();
  }
  bool reported = false;
  for (int step = static_cast<int>(std::floor(federate.granted)) + 1; ended == 1 && step <= theSteps; ++step) {
    if (newcomer && !federate.regulating && step > theEnableStep) {
      if (c.newcomerLate) {
        char word = 0;
        do word = hear();
        while (word == 'e');
        if (word != 'l') ended = -104;
      }
      if (ended == 1) regulate();
      if (ended != 1) break;
      // The start may lie beyond the step.
      step = static_cast<int>(std::floor(federate.granted)) + 1;
      if (step > theSteps) break;
    }
    if (!newcomer && !reported && step > theEnableStep) {
      self.report(-3);
      reported = true;
    }
    if (federate.regulating) {
      double const stamp = federate.granted + theLookahead;
      rti->sendInteraction(event, values, rti1516e::VariableLengthData(), rti1516e::HLAfloat64Time(stamp));
      if (stamp < theSteps) ++sent;
    }
    auto const ask = [&] {
      federate.requested = step;
      federate.advancing = true;
      rti1516e::HLAfloat64Time const at(step);
      switch (request) {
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
        case Request::Flush:
        case Request::Mixed:
          rti->flushQueueRequest(at);
          break;
      }
    };
    // A next-message or flush request may be granted short of the step: it asks again until it has the step,
    // letting the bounds move where its grant did not.
    bool reached = true;
    while (reached && federate.granted < step) {
      double const before = federate.granted;
      ask();
      reached = until([&] { return !federate.advancing.load(); }, theGrantBoundSeconds);
      if (reached && federate.granted == before) pump();
    }
    if (!reached) ended = -step;
  }
  if (!newcomer && !reported) self.report(-3);
  {
    std::lock_guard<std::mutex> lock(federate.myLock);
    long long late = 0;
    Walker::Receipt first{-1, -1, false, true};
    for (auto const& r : federate.receipts) {
      // A time-stamped event comes beyond the granted time (at it after an available grant or an enabling).
      if (!r.timestamped || r.time < r.granted || (r.time == r.granted && r.exclusive)) {
        if (late++ == 0) first = r;
      }
    }
    self.report(5);
    self.report(ended);
    self.report(federate.wrongGrants);
    self.report(late);
    self.report(bitsOf(first.time));
    self.report(bitsOf(first.granted));
    self.report(static_cast<long long>(federate.receipts.size()));
    self.report(bitsOf(federate.start));
    self.report(federate.enabledAt);
    self.report(sent);
    for (long long received : federate.receivedFrom) self.report(received);
    self.report(static_cast<long long>(federate.grants.size()));
    for (auto const& g : federate.grants) {
      self.report(g.at);
      self.report(bitsOf(g.time));
      self.report(g.exclusive ? 1 : 0);
    }
  }
  // The others stay in, constrained at their last grant, until the newcomer is through: an enabling served after
  // they left would have nobody's past to keep clear of.
  if (!newcomer && hear() != 'q') return 6;
  // Nobody destroys the federation: the last to resign may still find others in it.
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

struct Findings {
  long long ended = 0, wrong = -1, late = -1, receipts = 0, enabledAt = 0, sent = 0;
  double firstLate = 0, firstLateGranted = 0, start = -1;
  long long receivedFrom[theFederates] = {};
  std::vector<Walker::Grant> grants;
};

bool readFindings(ChildFederate& child, Findings& f) {
  long long count = 0, firstLate = 0, firstLateGranted = 0, start = 0;
  if (!(child.read(f.ended) && child.read(f.wrong) && child.read(f.late) && child.read(firstLate) &&
        child.read(firstLateGranted) && child.read(f.receipts) && child.read(start) && child.read(f.enabledAt) &&
        child.read(f.sent)))
    return false;
  f.firstLate = timeOf(firstLate);
  f.firstLateGranted = timeOf(firstLateGranted);
  f.start = timeOf(start);
  for (long long& received : f.receivedFrom)
    if (!child.read(received)) return false;
  if (!child.read(count)) return false;
  for (long long i = 0; i < count; ++i) {
    long long at = 0, time = 0, exclusive = 0;
    if (!(child.read(at) && child.read(time) && child.read(exclusive))) return false;
    f.grants.push_back({at, timeOf(time), exclusive != 0});
  }
  return true;
}

class MidRunRegulator : public ::testing::TestWithParam<MidRunCase> {};

TEST_P(MidRunRegulator, NoEventComesInAConstrainedFederatesPast) {
  QOR_RUN_IN_PRIVATE_NETNS({
    MidRunCase const& c = GetParam();
    QorTest::TempDir dir("mid-run-regulator");
    DorazadRun dorazad(dir, false, daztest::patientNetwork());
    ASSERT_TRUE(dorazad.startedWithin(theGrantBoundSeconds)) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> children;
    for (int i = 0; i < theFederates; ++i)
      children.push_back(std::make_unique<ChildFederate>(
          [&c, i](ChildFederate& self) { return runFederate(self, c, i); }, theLifeSeconds));
    for (int i = 0; i < theFederates; ++i) {
      long long ready = 0;
      ASSERT_TRUE(children[i]->read(ready, theRunBoundSeconds * 1000) && ready == -1)
          << "federate " << i << " did not get ready";
    }
    for (auto& child : children) child->say('g');
    for (int i = 0; i < theFederates; ++i) {
      long long in = 0;
      ASSERT_TRUE(children[i]->read(in, theRunBoundSeconds * 1000) && in == -2)
          << "federate " << i << " did not get in";
    }
    for (auto& child : children) child->say('s');
    // The first regulator mid-run tells the idle newcomer to regulate.
    long long word = 0;
    bool const midRun = children[0]->read(word, theRunBoundSeconds * 1000) && word == -3;
    EXPECT_TRUE(midRun) << "the first regulator did not reach the enabling step";
    children[theFederates - 1]->say('e');
    std::vector<Findings> findings(theFederates);
    bool stuck = false;
    for (int i = 0; i < theFederates; ++i) {
      SCOPED_TRACE("federate " + std::to_string(i));
      long long kind = 0;
      if (i == theFederates - 1 && c.newcomerLate) children[i]->say('l');
      bool got = children[i]->read(kind, theRunBoundSeconds * 1000);
      if (got && kind == -3 && i != 0) got = children[i]->read(kind, theRunBoundSeconds * 1000);
      if (!(got && kind == 5 && readFindings(*children[i], findings[i]))) {
        ADD_FAILURE() << "no findings";
        stuck = true;
        continue;
      }
      Findings const& f = findings[i];
      EXPECT_EQ(1, f.ended) << "a grant did not come (the step it waited for, -100 regulation, -101 constraint, "
                               "-102 no word to regulate, -104 no word to ask late)";
      if (f.ended != 1) stuck = true;
      EXPECT_EQ(0, f.wrong) << "grants or an enabling at times the requests did not allow";
      EXPECT_EQ(0, f.late) << "time-stamped events at or below a granted time, of " << f.receipts
                           << " received; the first at " << f.firstLate << " with " << f.firstLateGranted << " granted";
    }
    // Every event stamped below the last step reached every other federate before its last grant: none was
    // dropped as past.
    for (int r = 0; r < theFederates; ++r)
      for (int s = 0; s < theFederates; ++s)
        // A newcomer that is not constrained takes events as they come and may leave before the last.
        if (r != s && findings[r].ended == 1 && findings[s].ended == 1 &&
            (r != theFederates - 1 || c.newcomerConstrained)) {
          EXPECT_EQ(findings[s].sent, findings[r].receivedFrom[s])
              << "federate " << r << " received of federate " << s << "'s events";
        }
    Findings const& n = findings[theFederates - 1];
    if (n.start >= 0) {
      double const start = n.start;
      for (int i = 0; i + 1 < theFederates; ++i) {
        for (auto const& g : findings[i].grants) {
          if (g.at >= n.enabledAt) break;
          // The newcomer's first event, at start plus lookahead, must lie beyond that grant (at it after an
          // available one).
          EXPECT_TRUE(g.exclusive ? g.time < start + theLookahead : g.time <= start + theLookahead)
              << "federate " << i << " had been granted " << g.time << (g.exclusive ? " (plain)" : " (available)")
              << " before the newcomer was enabled at " << start;
        }
      }
    } else {
      ADD_FAILURE() << "the newcomer was not enabled";
    }
    for (int i = 0; i + 1 < theFederates; ++i) children[i]->say('q');
    for (int i = 0; i < theFederates; ++i) EXPECT_EQ(0, children[i]->finish(theGrantBoundSeconds)) << "federate " << i;
    if (stuck) ADD_FAILURE() << dorazad.stop();
  });
}

// Continues the dorazad when the scope ends, however it ends.
class StoppedDorazad {
 public:
  explicit StoppedDorazad(pid_t pid) : myPid(pid) {
    if (myPid > 0) ::kill(myPid, SIGSTOP);
  }
  ~StoppedDorazad() {
    if (myPid > 0) ::kill(myPid, SIGCONT);
  }
  StoppedDorazad(StoppedDorazad const&) = delete;
  StoppedDorazad& operator=(StoppedDorazad const&) = delete;

 private:
  pid_t myPid;
};

class Bystander : public daztest::TimedReceiver {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    granted = Walker::value(time);
    regulating = true;
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = Walker::value(time);
    advancing = false;
  }
  using daztest::TimedReceiver::receiveInteraction;
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++events;
  }
  std::atomic<bool> regulating{false}, constrained{false}, advancing{false};
  std::atomic<double> granted{0};
  std::atomic<int> events{0}, inTime{0};

 private:
  // Beyond the granted time and while advancing, in time-stamp order.
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType received) override {
    if (received == rti1516e::TIMESTAMP && advancing && granted < Walker::value(time)) ++inTime;
    ++events;
  }
};

// 'h' holder: constrained, then reads nothing until told; 'r' regulator: asks to regulate, then (enabled) reports
// its start, sends at its time plus lookahead and asks for 5; 'c' the late one: constrained, asks for 5 when told.
// Each reports -1 joined, then 1 at each step it is told to take, and at the end its grant (in thousandths) and
// its events, all and in time.
int runHeldExchangeFederate(ChildFederate& self, char role) {
  Bystander federate;
  // Processing model 0 reads the network only while the federate evokes.
  std::string const model = role == 'h' ? "(setqb RTI_processingModel 0)\n" : "";
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, model, daztest::patientNetwork()),
                                    rti1516e::HLA_EVOKED);
  auto const until = [&](auto const& done) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(theGrantBoundSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rti->evokeMultipleCallbacks(0.0, 0.01);
    }
    return true;
  };
  // The next word, serving the RTI meanwhile, except where told not to.
  bool reading = true;
  auto const hear = [&] {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(theRunBoundSeconds);
    char word = 0;
    while (word == 0 && std::chrono::steady_clock::now() < deadline) {
      word = self.awaitWord(reading ? 0 : 10);
      if (reading) rti->evokeMultipleCallbacks(0.0, 0.01);
    }
    return word;
  };
  try {
    rti->createFederationExecution(L"HeldExchange", theClock, L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"", L"Member", L"HeldExchange", {theClock});
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  rti->publishInteractionClass(event);
  rti->subscribeInteractionClass(event);
  self.report(-1);
  if (hear() != 'g') return 2;
  if (role == 'r') {
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(theLookahead));
  } else {
    rti->enableTimeConstrained();
    if (!until([&] { return federate.constrained.load(); })) return 3;
  }
  reading = role != 'h';
  self.report(1);
  if (role != 'r' && hear() != 'a') return 4;
  reading = true;
  if (role == 'h') {
    // Long enough for its answer to leave.
    auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until) rti->evokeMultipleCallbacks(0.0, 0.01);
    self.report(1);
  }
  if (role == 'c') {
    federate.advancing = true;
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(5));
    self.report(1);
  }
  if (role == 'r') {
    if (!until([&] { return federate.regulating.load(); })) return 5;
    self.report(std::llround(federate.granted * 1000));
    rti->sendInteraction(event, {}, rti1516e::VariableLengthData(),
                         rti1516e::HLAfloat64Time(federate.granted + theLookahead));
    federate.advancing = true;
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(5));
  }
  if (role != 'h' && !until([&] { return !federate.advancing.load(); })) return 6;
  self.report(std::llround(federate.granted * 1000));
  if (role != 'h') self.report(1);
  if (hear() != 'q') return 7;
  self.report(federate.events);
  self.report(federate.inTime);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

// A federate constrained while the only request to regulate is held for the exchange, which waits for a
// constrained federate that reads nothing meanwhile: no federate regulates yet. The dorazad is stopped while that
// federate answers and the late one asks for 5, so it ends the exchange, the regulator starting at 0, before it
// learns of that request. The bound the late federate was given must not let it pass the regulator's first event,
// at its start plus lookahead.
TEST(MidRunRegulatorHeld, AFederateConstrainedWhileTheOnlyRegulationIsHeldDoesNotPassTheRegulatorsFirstEvent) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("held-exchange");
    DorazadRun dorazad(dir, false, daztest::patientNetwork());
    ASSERT_TRUE(dorazad.startedWithin(theGrantBoundSeconds)) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> children;
    for (char role : {'h', 'r', 'c'})
      children.push_back(std::make_unique<ChildFederate>(
          [role](ChildFederate& self) { return runHeldExchangeFederate(self, role); }, theLifeSeconds));
    ChildFederate& holder = *children[0];
    ChildFederate& regulator = *children[1];
    ChildFederate& late = *children[2];
    long long value = 0;
    for (auto& child : children) ASSERT_TRUE(child->read(value, 60000) && value == -1) << "a federate did not join";
    holder.say('g');
    ASSERT_TRUE(holder.read(value, 60000) && value == 1) << "the holder was not constrained";
    regulator.say('g');
    ASSERT_TRUE(regulator.read(value, 60000) && value == 1) << "the regulator did not ask";
    // The dorazad reads the request and starts the exchange, which waits for the holder.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    late.say('g');
    ASSERT_TRUE(late.read(value, 60000) && value == 1) << "the late federate was not constrained\n" << dorazad.log();
    bool early = false;
    {
      StoppedDorazad stopped(dorazad.dorazadPid());
      holder.say('a');
      ASSERT_TRUE(holder.read(value, 30000) && value == 1) << "the holder did not answer";
      // Its answer passes the hubrelay before the late federate's request does.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      late.say('a');
      ASSERT_TRUE(late.read(value, 30000) && value == 1) << "the late federate did not ask";
      early = late.read(value, 2000);
      EXPECT_FALSE(early) << "the late federate was granted " << value / 1000.0 << " with a regulator still to come";
    }
    long long start = -1;
    ASSERT_TRUE(regulator.read(start, 60000)) << "the regulator was not enabled";
    ASSERT_TRUE(regulator.read(value, 60000) && value == 5000) << "the regulator was not granted 5";
    ASSERT_TRUE(regulator.read(value, 60000) && value == 1);
    if (!early) {
      ASSERT_TRUE(late.read(value, 60000)) << "the late federate was not granted";
      EXPECT_EQ(5000, value);
    }
    ASSERT_TRUE(late.read(value, 60000) && value == 1);
    for (auto& child : children) child->say('q');
    long long events = -1, inTime = -1;
    ASSERT_TRUE(late.read(events, 60000) && late.read(inTime, 60000)) << "the late federate did not report";
    // Should the late federate's request have passed the holder's answer on a loaded machine, the regulator starts
    // above it and its event lies beyond the late federate's grant.
    bool const below = start + std::llround(theLookahead * 1000) <= 5000;
    EXPECT_EQ(below ? 1 : 0, events) << "the regulator's event, from its start at " << start / 1000.0
                                     << ", did not reach the late federate by its grant";
    EXPECT_EQ(below ? 1 : 0, inTime) << "the regulator's event came in the late federate's past";
    for (auto& child : children) EXPECT_EQ(0, child->finish(theGrantBoundSeconds));
  });
}

MidRunCase const theCases[] = {
    {"TimeAdvanceIdle", Request::Tar, true, false, 9},
    {"TimeAdvanceAvailableAlong", Request::Tara, false, false, 9},
    {"NextMessageIdle", Request::Nmr, true, false, 9},
    {"NextMessageAvailableAlong", Request::Nmra, false, false, 9},
    {"FlushQueueIdle", Request::Flush, true, false, 9},
    {"FlushQueueAlong", Request::Flush, false, false, 9},
    {"MixedIdle", Request::Mixed, true, false, 9},
    {"MixedAlongImmediate", Request::Mixed, false, true, 9},
    {"TimeAdvanceIdleTwoRegulators", Request::Tar, true, false, 2},
    {"TimeAdvanceAvailableAlongTwoRegulators", Request::Tara, false, false, 2},
    {"NextMessageIdleTwoRegulators", Request::Nmr, true, false, 2},
    {"NextMessageAvailableIdleTwoRegulators", Request::Nmra, true, false, 2},
    {"FlushQueueIdleTwoRegulators", Request::Flush, true, false, 2},
    {"FlushQueueAlongTwoRegulators", Request::Flush, false, false, 2},
    {"MixedIdleTwoRegulators", Request::Mixed, true, false, 2},
    {"MixedAlongTwoRegulatorsImmediate", Request::Mixed, false, true, 2},
    {"TimeAdvanceIdleUnconstrainedNewcomer", Request::Tar, true, false, 9, false},
    {"NextMessageIdleUnconstrainedNewcomerTwoRegulators", Request::Nmr, true, false, 2, false},
    {"FlushQueueIdleUnconstrainedNewcomerTwoRegulators", Request::Flush, true, false, 2, false},
    {"TimeAdvanceLateTwoRegulators", Request::Tar, false, false, 2, true, true},
    {"TimeAdvanceAvailableLateTwoRegulators", Request::Tara, false, false, 2, true, true},
};

INSTANTIATE_TEST_SUITE_P(Requests, MidRunRegulator, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<MidRunCase> const& info) { return info.param.name; });

}  // namespace

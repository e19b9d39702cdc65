// A regulator that joins a lock-step federation late, through the dorazad program and its hubrelay: receivers in
// processes of their own, each regulating with lookahead 1 and constrained, advance by 1 without pause; a sender
// joins while they run (or while they wait in their requests), enables regulation and constraint in one of three
// orders, and sends a burst of reliable time-stamped updates before each of its advances by 1. Every federate
// must be granted every step, and every update must reach every receiver in time order, in every processing
// model and with three to eight federates. Each case runs several times in a row, since the fault it guards
// against showed only now and then.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";

enum class Join {
  AtOnce,   // as soon as the receivers start
  Running,  // once the first receiver has been granted the join step, the receivers going on
  Waiting,  // the first receiver stops at the join step; the others wait in their requests meanwhile
  // Every receiver stops at the join step, the first without reading the network, so that the exchange the
  // sender's request starts waits for its answer (see LateRegulatorMeanwhile).
  Holding,
};
enum class Enable { RegulationFirst, ConstraintFirst, Together };

struct LateCase {
  char const* name;
  int federates;  // the receivers and the late sender
  int model;      // RTI_processingModel of every federate; 3 delivers callbacks on the receive thread
  Join join;
  Enable enable;
};

int const theJoinStep = 20;
int const theSenderSteps = 12;
int const theBurst = 100;  // updates before each of the sender's requests
int const theRuns = 3;

// The callbacks a federate checks; in processing model 3 they come on the RTI's receive thread.
class LateFederate : public daztest::DiscoveringFederate {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    granted = std::max(granted.load(), value(time));
    regulating = true;
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    granted = std::max(granted.load(), value(time));
    constrained = true;
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    double const at = value(time);
    if (!advancing || at != requested) ++wrongGrants;
    granted = at;
    advancing = false;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                              rti1516e::SupplementalReflectInfo) override {
    timed(time, received);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                              rti1516e::MessageRetractionHandle, rti1516e::SupplementalReflectInfo) override {
    timed(time, received);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++lateUpdates;  // every update sent is time-stamped
  }

  static double value(rti1516e::LogicalTime const& time) {
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }

  std::atomic<bool> regulating{false}, constrained{false}, advancing{false};
  std::atomic<double> granted{0}, requested{0};
  std::atomic<long long> wrongGrants{0}, lateUpdates{0}, updates{0};

 private:
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType received) {
    double const at = value(time);
    // An update at or below the granted time, or beyond the open request, came after a bound that let it pass.
    if (received != rti1516e::TIMESTAMP || !advancing || !(at > granted) || at > requested || at < myLast)
      ++lateUpdates;
    myLast = at;
    ++updates;
  }
  double myLast = -1;
};

// QOR_LATE_REGULATOR_LOGS names a folder that keeps the dorazad's log of a failed case, the dorazad then writing
// its time records at debug level (the federates stay at warnings, which name every update they drop).
char const* keptLogs() {
  char const* folder = std::getenv("QOR_LATE_REGULATOR_LOGS");
  return folder && *folder ? folder : nullptr;
}

// The network of a case. A holding case keeps its silent federates longer: the first receiver reads nothing for
// a few seconds, and the dorazad is stopped for a moment.
daztest::Network networkOf(LateCase const& c) {
  daztest::Network net;
  if (c.join == Join::Holding) net.federateTimeout = "30.0";
  if (keptLogs()) net.extra = "(setqb RTI_notifyLevel 4)\n";
  return net;
}

// A failed case's dorazad log goes to the kept folder, or else its lines on time to the test's output; at the end
// of the case, however it ends.
class FailureLog {
 public:
  FailureLog(daztest::DorazadRun& dorazad, std::string name) : myDorazad(dorazad), myName(std::move(name)) {}
  ~FailureLog() {
    if (::testing::Test::HasFailure()) keep();
  }
  FailureLog(FailureLog const&) = delete;
  FailureLog& operator=(FailureLog const&) = delete;

 private:
  void keep() const;
  daztest::DorazadRun& myDorazad;
  std::string myName;
};

// The dorazad is ended first, so that its log is whole.
void FailureLog::keep() const {
  std::string const& name = myName;
  std::string const log = myDorazad.stop();
  if (char const* folder = keptLogs()) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string const path = std::string(folder) + "/" + name + "-" + std::to_string(::getpid()) + ".log";
    std::ofstream(path) << log;
    std::fprintf(stderr, "the dorazad's log is kept in %s\n", path.c_str());
    return;
  }
  std::string lines;
  for (std::size_t at = 0; at < log.size() && lines.size() < 64 * 1024;) {
    std::size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    std::string const line = log.substr(at, end - at);
    if (line.find("ime") != std::string::npos || line.find("LBTS") != std::string::npos) lines += line + "\n";
    at = end + 1;
  }
  std::fprintf(stderr, "the dorazad's lines on time:\n%s", lines.c_str());
}

// One federate of a run: its ambassador, evoked or not by its processing model.
class Member {
 public:
  Member(LateCase const& c, std::wstring const& federation, std::wstring const& name)
      : Member(c, c.model, federation, name) {}
  Member(LateCase const& c, int processingModel, std::wstring const& federation, std::wstring const& name)
      : myEvoked(processingModel != 3) {
    std::string const model = (myEvoked ? "(setqb RTI_processingModel " + std::to_string(processingModel) + ")\n" : "") +
                              "(setqb RTI_notifyLevel 1)\n";
    rti = daztest::connectedWith(federate, daztest::federateSettings(false, model, networkOf(c)),
                                 myEvoked ? rti1516e::HLA_EVOKED : rti1516e::HLA_IMMEDIATE);
    try {
      rti->createFederationExecution(federation, theClock, L"HLAfloat64Time");
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    rti->joinFederationExecution(name, L"Member", federation, {theClock});
    tick = rti->getObjectClassHandle(L"HLAobjectRoot.Tick");
    serial = rti->getAttributeHandle(tick, L"serial");
  }

  void serve(double seconds) {
    if (myEvoked)
      rti->evokeMultipleCallbacks(0.0, seconds);
    else
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
  bool until(std::function<bool()> const& done, double seconds = 20.0) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      serve(0.002);
    }
    return true;
  }
  // The next word from the test within the seconds, serving meanwhile; 0 when none came.
  char word(ChildFederate& self, double seconds) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (char const w = self.awaitWord(0)) return w;
      serve(0.005);
    }
    return 0;
  }
  // A time-advance request by one step; false when it was not granted within the bound.
  bool step() {
    double const next = federate.granted + 1;
    federate.requested = next;
    federate.advancing = true;
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(next));
    return until([&] { return !federate.advancing; });
  }
  // The sender's object stays: its deletion would overtake the last updates, still due at the receivers.
  void leave(std::wstring const& federation) {
    rti->resignFederationExecution(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
    try {
      daztest::destroyOnceResigned(*rti, federation, 50);
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    }
    rti->disconnect();
  }

  LateFederate federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  rti1516e::ObjectClassHandle tick;
  rti1516e::AttributeHandle serial;

 private:
  bool myEvoked;
};

// One step after the other until told 'q' and three steps more (the sender has left by then, so all its updates
// are due), and on until its time passes through; atStep is asked after each step whether to go on (0) or end
// with its code. Then the findings: grants wrong, updates late, updates, whether every step was granted.
int stepToTheEnd(ChildFederate& self, Member& m, std::wstring const& federation, std::function<int(int)> const& atStep,
                 double through = 0) {
  bool reached = true;
  int after = -1;  // steps still to go once told to end
  for (int step = 1; reached && !(after == 0 && m.federate.granted >= through) && step < 100000; ++step) {
    reached = m.step();
    if (after > 0) --after;
    if (after < 0 && self.awaitWord(0) == 'q') after = 3;
    if (int const code = atStep(step)) return code;
  }
  if (after < 0 && m.word(self, 60) != 'q') return 7;  // stuck: the test still ends the run
  self.report(4);
  self.report(m.federate.wrongGrants);
  self.report(m.federate.lateUpdates);
  self.report(m.federate.updates);
  self.report(reached ? 1 : 0);
  m.leave(federation);
  return 0;
}

// A receiver: regulating and constrained, then steps to the end. The first receiver reports the join step when
// it is granted it, and in a waiting case stops there until told 'c'. In a holding case every receiver reports
// the join step and waits there for 'g'; the first (in processing model 0 or 1, where nothing is read outside
// evoke) does not read the network until told 'c', then reads for a while, which answers the exchange, and
// reports 1. Reports -1 when ready, then its findings.
int runReceiver(ChildFederate& self, LateCase const& c, std::wstring const& federation, int index) {
  bool const holds = c.join == Join::Holding && index == 0;
  Member m(c, holds && c.model > 1 ? 0 : c.model, federation, L"receiver" + std::to_wstring(index));
  m.rti->subscribeObjectClassAttributes(m.tick, {m.serial});
  m.rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1));
  if (!m.until([&] { return m.federate.regulating.load(); })) return 3;
  m.rti->enableTimeConstrained();
  if (!m.until([&] { return m.federate.constrained.load(); })) return 4;
  self.report(-1);
  if (m.word(self, 60) != 'g') return 5;
  return stepToTheEnd(self, m, federation, [&](int step) {
    if (step != theJoinStep) return 0;
    if (c.join == Join::Holding) {
      self.report(step);
      if (holds) {
        if (self.awaitWord(60000) != 'c') return 6;
        m.serve(0.3);
        self.report(1);
      }
      return m.word(self, 60) == 'g' ? 0 : 6;
    }
    if (index != 0 || c.join == Join::AtOnce) return 0;
    self.report(step);
    return c.join == Join::Waiting && m.word(self, 60) != 'c' ? 6 : 0;
  });
}

// A federate that only receives and becomes constrained while the exchange runs, so it is not held: it joins and
// subscribes (reports -1), enables constraint when told 'k' (reports -1), asks for half a step past the join step
// when told 'a' (reports 1 when granted: its bound allows it), then steps by 1 from there when told 'g'. Nothing
// holds the others back for it, so it goes on past the sender's last updates however far behind it is.
int runMeanwhile(ChildFederate& self, LateCase const& c, std::wstring const& federation) {
  Member m(c, federation, L"meanwhile");
  m.rti->subscribeObjectClassAttributes(m.tick, {m.serial});
  self.report(-1);
  if (m.word(self, 60) != 'k') return 2;
  m.rti->enableTimeConstrained();
  if (!m.until([&] { return m.federate.constrained.load(); })) return 3;
  self.report(-1);
  if (m.word(self, 60) != 'a') return 4;
  m.federate.requested = theJoinStep + 0.5;
  m.federate.advancing = true;
  m.rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(theJoinStep + 0.5));
  if (!m.until([&] { return !m.federate.advancing; }, 10.0)) return 5;
  self.report(1);
  if (m.word(self, 60) != 'g') return 6;
  return stepToTheEnd(
      self, m, federation, [](int) { return 0; }, theJoinStep + theSenderSteps + 1);
}

// The late sender: joins when told 'j', enables time in the case's order, reports -1, then sends a burst of
// updates at its time plus lookahead before each of its steps. Reports the steps granted, then leaves.
int runSender(ChildFederate& self, LateCase const& c, std::wstring const& federation) {
  if (self.awaitWord(60000) != 'j') return 2;
  Member m(c, federation, L"sender");
  m.rti->publishObjectClassAttributes(m.tick, {m.serial});
  rti1516e::ObjectInstanceHandle const object = m.rti->registerObjectInstance(m.tick);
  auto regulate = [&] { m.rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1)); };
  auto constrain = [&] { m.rti->enableTimeConstrained(); };
  auto regulating = [&] { return m.federate.regulating.load(); };
  auto constrained = [&] { return m.federate.constrained.load(); };
  if (c.enable == Enable::RegulationFirst) {
    regulate();
    if (c.join == Join::Holding) self.report(-2);  // asked: the exchange runs until the first receiver answers
    if (!m.until(regulating, 60.0)) return 3;
    constrain();
  } else if (c.enable == Enable::ConstraintFirst) {
    constrain();
    if (!m.until(constrained)) return 4;
    regulate();
  } else {
    regulate();
    constrain();
  }
  if (!m.until([&] { return regulating() && constrained(); })) return 5;
  self.report(-1);
  int steps = 0;
  rti1516e::VariableLengthData const value("x", 1);
  while (steps < theSenderSteps) {
    rti1516e::HLAfloat64Time const stamp(m.federate.granted + 1);
    for (int i = 0; i < theBurst; ++i) m.rti->updateAttributeValues(object, {{m.serial, value}}, {}, stamp);
    if (!m.step()) break;
    ++steps;
  }
  self.report(steps);
  self.report(m.federate.wrongGrants);
  m.leave(federation);
  return 0;
}

class LateRegulatorFederation : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateRegulatorFederation, EveryStepIsGrantedAndEveryUpdateArrivesInOrder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    LateCase const c = GetParam();
    QorTest::TempDir dir("late-regulator");
    DorazadRun dorazad(dir, false, networkOf(c));
    FailureLog const failureLog(dorazad, c.name);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    int const receivers = c.federates - 1;
    for (int run = 0; run < theRuns; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      std::wstring const federation = L"Late" + std::to_wstring(run);
      std::vector<std::unique_ptr<ChildFederate>> children;
      for (int i = 0; i < receivers; ++i)
        children.push_back(std::make_unique<ChildFederate>(
            [&c, federation, i](ChildFederate& self) { return runReceiver(self, c, federation, i); }, 120));
      ChildFederate sender([&c, federation](ChildFederate& self) { return runSender(self, c, federation); }, 120);
      for (int i = 0; i < receivers; ++i) {
        long long ready = 0;
        ASSERT_TRUE(children[i]->read(ready, 60000) && ready == -1) << "receiver " << i << " did not get ready";
      }
      for (auto& child : children) child->say('g');
      if (c.join != Join::AtOnce) {
        long long step = 0;
        ASSERT_TRUE(children[0]->read(step, 60000) && step == theJoinStep) << "the first receiver did not get there";
      }
      sender.say('j');
      long long ready = 0;
      ASSERT_TRUE(sender.read(ready, 60000) && ready == -1) << "the sender did not get ready";
      if (c.join == Join::Waiting) children[0]->say('c');
      long long steps = -1, senderWrong = -1;
      bool const reported = sender.read(steps, 60000) && sender.read(senderWrong);
      for (auto& child : children) child->say('q');
      ASSERT_TRUE(reported) << "the sender did not report\n" << dorazad.log();
      EXPECT_EQ(theSenderSteps, steps) << "the sender was not granted every step";
      EXPECT_EQ(0, senderWrong) << "the sender's grants came at times it did not ask for";
      for (int i = 0; i < receivers; ++i) {
        SCOPED_TRACE("receiver " + std::to_string(i));
        long long count = 0;
        ASSERT_TRUE(children[i]->read(count, 60000) && count == 4) << "no findings";
        long long wrong = -1, late = -1, updates = -1, reached = -1;
        ASSERT_TRUE(children[i]->read(wrong) && children[i]->read(late) && children[i]->read(updates) &&
                    children[i]->read(reached));
        EXPECT_EQ(0, wrong) << "grants at times the requests did not ask for";
        EXPECT_EQ(0, late) << "updates out of time order or beyond a grant";
        EXPECT_EQ(static_cast<long long>(theSenderSteps) * theBurst, updates) << "updates lost";
        EXPECT_EQ(1, reached) << "a request was never granted";
      }
      EXPECT_EQ(0, sender.finish(30.0)) << "sender";
      for (int i = 0; i < receivers; ++i) EXPECT_EQ(0, children[i]->finish(30.0)) << "receiver " << i;
      if (HasFailure()) break;
    }
  });
}

LateCase const theCases[] = {
    {"ThreeModel1RunningRegulationFirst", 3, 1, Join::Running, Enable::RegulationFirst},
    {"ThreeModel2RunningTogether", 3, 2, Join::Running, Enable::Together},
    {"ThreeModel0WaitingConstraintFirst", 3, 0, Join::Waiting, Enable::ConstraintFirst},
    {"ThreeModel3AtOnceRegulationFirst", 3, 3, Join::AtOnce, Enable::RegulationFirst},
    {"FourModel1WaitingTogether", 4, 1, Join::Waiting, Enable::Together},
    {"FiveModel2RunningConstraintFirst", 5, 2, Join::Running, Enable::ConstraintFirst},
    {"SixModel3RunningTogether", 6, 3, Join::Running, Enable::Together},
    {"EightModel0RunningRegulationFirst", 8, 0, Join::Running, Enable::RegulationFirst},
};

INSTANTIATE_TEST_SUITE_P(LockStep, LateRegulatorFederation, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<LateCase> const& info) { return info.param.name; });

// A federate constrained while the exchange for a late regulator runs is not held: it advances under the bound it
// was given before the new regulator counted. Two receivers stop at the join step, the first without reading the
// network, so the exchange the sender's request starts waits for it; a federate that only receives becomes
// constrained meanwhile. The dorazad is stopped while the first receiver answers and the receiving federate, after
// that answer, asks for half a step and is granted it: the dorazad ends the exchange before it learns of that
// request. The sender's first updates must reach every federate in time all the same.
class LateRegulatorMeanwhile : public ::testing::TestWithParam<LateCase> {};

// Continues the dorazad when the case ends, however it ends.
class StoppedProcess {
 public:
  explicit StoppedProcess(pid_t pid) : myPid(pid) {
    if (myPid > 0) ::kill(myPid, SIGSTOP);
  }
  ~StoppedProcess() { resume(); }
  StoppedProcess(StoppedProcess const&) = delete;
  StoppedProcess& operator=(StoppedProcess const&) = delete;
  void resume() {
    if (myPid > 0) ::kill(myPid, SIGCONT);
    myPid = -1;
  }

 private:
  pid_t myPid;
};

TEST_P(LateRegulatorMeanwhile, TheNewRegulatorStartsAboveTheBoundOfAFederateConstrainedDuringTheExchange) {
  QOR_RUN_IN_PRIVATE_NETNS({
    LateCase const c = GetParam();
    QorTest::TempDir dir("late-meanwhile");
    DorazadRun dorazad(dir, false, networkOf(c));
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::wstring const federation = L"Meanwhile";
    int const receivers = c.federates - 1;
    std::vector<std::unique_ptr<ChildFederate>> children;
    for (int i = 0; i < receivers; ++i)
      children.push_back(std::make_unique<ChildFederate>(
          [&c, federation, i](ChildFederate& self) { return runReceiver(self, c, federation, i); }, 120));
    for (int i = 0; i < receivers; ++i) {
      long long ready = 0;
      ASSERT_TRUE(children[i]->read(ready, 60000) && ready == -1) << "receiver " << i << " did not get ready";
    }
    ChildFederate meanwhile([&c, federation](ChildFederate& self) { return runMeanwhile(self, c, federation); }, 120);
    ChildFederate sender([&c, federation](ChildFederate& self) { return runSender(self, c, federation); }, 120);
    long long value = 0;
    ASSERT_TRUE(meanwhile.read(value, 60000) && value == -1) << "the receiving federate did not join";
    for (auto& child : children) child->say('g');
    for (int i = 0; i < receivers; ++i)
      ASSERT_TRUE(children[i]->read(value, 60000) && value == theJoinStep) << "receiver " << i << " did not stop";
    sender.say('j');
    ASSERT_TRUE(sender.read(value, 60000) && value == -2) << "the sender did not ask to regulate";
    // The dorazad reads the request and starts the exchange; the first receiver does not answer yet.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    meanwhile.say('k');
    ASSERT_TRUE(meanwhile.read(value, 60000) && value == -1) << "the receiving federate was not constrained";
    {
      StoppedProcess stopped(dorazad.dorazadPid());
      children[0]->say('c');
      ASSERT_TRUE(children[0]->read(value, 30000) && value == 1) << "the first receiver did not answer";
      // Its answer passes the hubrelay before the next request does.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      meanwhile.say('a');
      // Held (had it become constrained before the exchange began) it is granted only once the dorazad goes on.
      bool const granted = meanwhile.read(value, 2000) && value == 1;
      stopped.resume();
      if (!granted) {
        ASSERT_TRUE(meanwhile.read(value, 30000) && value == 1) << "the receiving federate was not granted";
      }
    }
    ASSERT_TRUE(sender.read(value, 60000) && value == -1) << "the sender did not get ready\n" << dorazad.log();
    for (auto& child : children) child->say('g');
    meanwhile.say('g');
    long long steps = -1, senderWrong = -1;
    bool const reported = sender.read(steps, 60000) && sender.read(senderWrong);
    for (auto& child : children) child->say('q');
    meanwhile.say('q');
    ASSERT_TRUE(reported) << "the sender did not report\n" << dorazad.log();
    EXPECT_EQ(theSenderSteps, steps) << "the sender was not granted every step";
    EXPECT_EQ(0, senderWrong) << "the sender's grants came at times it did not ask for";
    std::vector<ChildFederate*> all{&meanwhile};
    for (auto& child : children) all.push_back(child.get());
    for (std::size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(i == 0 ? std::string("the receiving federate") : "receiver " + std::to_string(i - 1));
      long long count = 0;
      ASSERT_TRUE(all[i]->read(count, 60000) && count == 4) << "no findings";
      long long wrong = -1, late = -1, updates = -1, reached = -1;
      ASSERT_TRUE(all[i]->read(wrong) && all[i]->read(late) && all[i]->read(updates) && all[i]->read(reached));
      EXPECT_EQ(0, wrong) << "grants at times the requests did not ask for";
      EXPECT_EQ(0, late) << "updates out of time order or beyond a grant";
      EXPECT_EQ(static_cast<long long>(theSenderSteps) * theBurst, updates) << "updates lost";
      EXPECT_EQ(1, reached) << "a request was never granted";
    }
    EXPECT_EQ(0, sender.finish(30.0)) << "sender";
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(0, all[i]->finish(30.0)) << "federate " << i;
  });
}

// Three federates take part in the exchange (fewer than three regulate), and the first receiver is in
// processing model 0 or 1 whatever the case's model.
LateCase const theMeanwhileCases[] = {
    {"ThreeModel0", 3, 0, Join::Holding, Enable::RegulationFirst},
    {"ThreeModel1", 3, 1, Join::Holding, Enable::RegulationFirst},
    {"ThreeModel2", 3, 2, Join::Holding, Enable::RegulationFirst},
    {"ThreeModel3", 3, 3, Join::Holding, Enable::RegulationFirst},
};

INSTANTIATE_TEST_SUITE_P(LockStep, LateRegulatorMeanwhile, ::testing::ValuesIn(theMeanwhileCases),
                         [](::testing::TestParamInfo<LateCase> const& info) { return info.param.name; });

}  // namespace

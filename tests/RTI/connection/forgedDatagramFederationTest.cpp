// Forged datagrams toward a federation through the dorazad. A lock-step pair of standard-API federate processes
// steps through the dorazad while this test process, from a plain datagram socket, sends to the federation's
// multicast group and port the kinds only the dorazad sends or that manage the federation: a header-only
// SyncConstrained (which once froze such a pair for good), time bounds, a save order, Resigns in either federate's
// name and a removal order; meanwhile connections to the hubrelay come and go at once. Nothing of it is taken:
// the pair keeps stepping with every event and grant in order, nobody resigns or saves, and each federate warns
// once per source and kind.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "rtiMsgs.h"
#include "tempDir.h"
#include "timedReceiver.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";
int const theSteps = 40;
double const theLookahead = 0.5;
// The federates' multicast group (the tests' common network) and the default best-effort port.
char const theGroup[] = "239.17.0.9";
unsigned short const theUdpPort = 4000;

// The kinds forged, each warned about once by every federate.
unsigned char const theForgedKinds[] = {DtSyncConstrainedMsgKind, DtLbtsMsgKind,           DtNerLbtsMsgKind,
                                        DtSaveInitiateMsgKind,    DtResignMsgKind,         DtDisconnectMsgKind,
                                        DtResignDirectiveMsgKind, DtRestoreInitiateMsgKind};

class Stepper : public daztest::TimedReceiver {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    double const at = value(time);
    if (!advancing || at != requested || at != granted + 1 || eventsOfStep != 1) wrongGrants++;
    granted = at;
    eventsOfStep = 0;
    advancing = false;
  }
  void initiateFederateSave(std::wstring const&) override { saves++; }
  void initiateFederateSave(std::wstring const&, rti1516e::LogicalTime const&) override { saves++; }
  void connectionLost(std::wstring const&) override { lost++; }

  static double value(rti1516e::LogicalTime const& time) {
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }

  bool regulating = false, constrained = false, advancing = false;
  double granted = 0, requested = 0;
  int eventsOfStep = 0;
  long long wrongGrants = 0, wrongEvents = 0, events = 0, saves = 0, lost = 0;

 private:
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType received) override {
    double const at = value(time);
    if (received != rti1516e::TIMESTAMP || !advancing || !(at > granted) || at > requested) wrongEvents++;
    eventsOfStep++;
    events++;
  }
};

// Joins, regulates and is constrained with its output to its log, reports -1, waits for 'g', steps, reports 4
// and its findings.
int runFederate(ChildFederate& self, int index, int model, std::string const& log) {
  if (!std::freopen(log.c_str(), "w", stdout)) return 6;
  ::dup2(::fileno(stdout), 2);
  Stepper federate;
  auto rti = daztest::connected(federate, false, "(setqb RTI_processingModel " + std::to_string(model) + ")\n");
  try {
    rti->createFederationExecution(L"Forged", theClock, L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"member" + std::to_wstring(index), L"Member", L"Forged", {theClock});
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
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(theLookahead));
  if (!evokeUntil([&] { return federate.regulating; })) return 3;
  rti->enableTimeConstrained();
  if (!evokeUntil([&] { return federate.constrained; })) return 4;
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'g') return 5;
  int reached = 0;
  for (int step = 1; step <= theSteps; ++step) {
    // A pace that lets the forged datagrams fall between and into the steps.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    federate.advancing = true;
    federate.requested = step;
    rti->sendInteraction(event, {}, rti1516e::VariableLengthData(),
                         rti1516e::HLAfloat64Time(federate.granted + theLookahead));
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(step));
    if (!evokeUntil([&] { return !federate.advancing; })) break;
    reached = step;
  }
  self.report(4);
  self.report(federate.wrongGrants);
  self.report(federate.wrongEvents);
  self.report(federate.events);
  self.report(reached);
  self.report(federate.saves + federate.lost);
  std::fflush(stdout);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  try {
    daztest::destroyOnceResigned(*rti, L"Forged", 50);
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

// The datagrams of one round: each forged kind, header only and in each likely federation's and federate's name.
std::vector<std::vector<unsigned char>> forgedRound(std::uint32_t number) {
  std::vector<std::vector<unsigned char>> out;
  for (unsigned char const kind : theForgedKinds) {
    for (int fedex = 1; fedex <= 2; ++fedex) {
      for (unsigned long federate = 1; federate <= 2; ++federate) {
        DtAliveMsg msg;
        msg.setFedEx(fedex);
        msg.setFederateHandle(federate);
        msg.setSequenceNumber(number + 100000);
        std::vector<unsigned char> bytes(msg.bytes(), msg.bytes() + msg.length());
        bytes[5] = kind;
        out.push_back(bytes);
      }
    }
    // And by the federation's name.
    DtAliveMsg named;
    named.setFedEx(QORRti::DtString("Forged"));
    named.setFederateHandle(1);
    std::vector<unsigned char> bytes(named.bytes(), named.bytes() + named.length());
    bytes[5] = kind;
    out.push_back(bytes);
  }
  return out;
}

std::size_t occurrences(std::string const& text, std::string const& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct Pair {
  char const* name;
  int models[2];
};

class ForgedDatagrams : public ::testing::TestWithParam<Pair> {};

TEST_P(ForgedDatagrams, AreNotTakenAndTheLockStepPairKeepsStepping) {
  Pair const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("forged-datagrams");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::string> logs;
    std::vector<std::unique_ptr<ChildFederate>> children;
    for (int i = 0; i < 2; ++i) {
      logs.push_back(dir.file("federate" + std::to_string(i) + ".log"));
      std::string const log = logs.back();
      int const model = c.models[i];
      children.push_back(std::make_unique<ChildFederate>(
          [i, model, log](ChildFederate& self) { return runFederate(self, i, model, log); }, 90));
    }
    for (int i = 0; i < 2; ++i) {
      long long ready = 0;
      ASSERT_TRUE(children[i]->read(ready, 30000) && ready == -1) << "federate " << i << " did not get ready";
    }
    int const raw = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(raw, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(theUdpPort);
    ::inet_pton(AF_INET, theGroup, &to.sin_addr);
    auto sendRound = [&](std::uint32_t number) {
      for (auto const& d : forgedRound(number))
        ::sendto(raw, d.data(), d.size(), 0, reinterpret_cast<sockaddr const*>(&to), sizeof to);
    };
    // Before the steps, and all through them from a thread of its own, until the federates report.
    sendRound(0);
    for (auto& child : children) child->say('g');
    std::atomic<bool> done{false};
    std::atomic<unsigned> churned{0};
    std::thread attacker([&] {
      for (std::uint32_t round = 1; round < 400 && !done; ++round) {
        sendRound(round);
        // And a connection to the hubrelay that comes and goes at once, every round.
        int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in hub{};
        hub.sin_family = AF_INET;
        hub.sin_port = htons(static_cast<unsigned short>(daztest::thePort));
        hub.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr const*>(&hub), sizeof hub) == 0) ++churned;
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
      }
    });
    struct Findings {
      long long mark = 0, wrongGrants = -1, wrongEvents = -1, events = -1, reached = -1, taken = -1;
    } found[2];
    for (int i = 0; i < 2; ++i) {
      Findings& f = found[i];
      if (children[i]->read(f.mark, 60000) && f.mark == 4) {
        children[i]->read(f.wrongGrants);
        children[i]->read(f.wrongEvents);
        children[i]->read(f.events);
        children[i]->read(f.reached);
        children[i]->read(f.taken);
      }
    }
    done = true;
    attacker.join();
    ::close(raw);
    EXPECT_GT(churned.load(), 0u) << "no churned connection reached the hubrelay";
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE("federate " + std::to_string(i));
      Findings const& f = found[i];
      std::string const log = QorTest::readFile(logs[i]);
      ASSERT_EQ(4, f.mark) << "no findings\n" << log << dorazad.stop();
      EXPECT_EQ(theSteps, f.reached) << "a request was never granted\n" << log;
      EXPECT_EQ(0, f.wrongGrants) << "grants out of order, at other times, or before the step's event";
      EXPECT_EQ(0, f.wrongEvents) << "events outside the step being asked for";
      EXPECT_EQ(theSteps, f.events) << "the other federate's events were lost";
      EXPECT_EQ(0, f.taken) << "a forged save order or removal was taken";
      EXPECT_EQ(0, children[i]->finish(30.0));
      std::string const final = QorTest::readFile(logs[i]);
      for (unsigned char const kind : theForgedKinds) {
        std::string const name = DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(kind));
        EXPECT_EQ(1u, occurrences(final, "dropped a " + name + " message that came by datagram"))
            << name << " is not warned about once\n"
            << final;
      }
    }
  });
}

Pair const thePairs[] = {{"Model0And1", {0, 1}}, {"Model2And3", {2, 3}}};

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ForgedDatagrams, ::testing::ValuesIn(thePairs),
                         [](::testing::TestParamInfo<Pair> const& info) { return info.param.name; });

}  // namespace

// A real federation seen through the assistant of its host: two standard-API federates in processes of their own,
// the dorazad program and the hubrelay it starts, and an assistant server in a process of its own, all inside a
// private network namespace. The dorazad mirrors its federation, federates, their time and synchronization points to
// the assistant, the hubrelay its connections, the LRCs their statistics; the latency test the assistant asks for
// runs through the dorazad (kind 113 out, kinds 115 and 114 back) and its report reaches the assistant.
#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantFederateStateMsg.h>
#include <QOR/assistant/assistantFederationStateMsg.h>
#include <QOR/assistant/assistantSyncPtUpdateMsg.h>
#include <QOR/assistant/stewardComponentRecords.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "assistantChild.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

std::wstring const theFederation = L"Watched";
// The assistant's own port and the one its server takes its components on.
int const theAssistantPort = 6107;
int const theClientPort = 6108;

// The dorazad's federation, federate and synchronization point reports as the assistant received them, one line
// each in their order (their wording stays clear of what the tests look for in the records).
void noteEvent(DtAssistantMsg const& msg, void* data) {
  auto* events = static_cast<std::vector<std::string>*>(data);
  std::ostringstream out;
  if (auto const* state = dynamic_cast<DtAssistantFederationStateMsg const*>(&msg)) {
    if (state->noFederations()) return;
    out << "event 21 " << state->federationName().c_str() << " federates=" << state->numFederates()
        << " removal=" << state->isRemoval();
  } else if (auto const* federate = dynamic_cast<DtAssistantFederateStateMsg const*>(&msg)) {
    out << "event 22 " << federate->federateName().c_str() << " removal=" << federate->isRemoval()
        << " disconnected=" << federate->isDisconnected() << " reconnecting=" << federate->isReconnecting();
  } else if (auto const* point = dynamic_cast<DtAssistantSyncPtUpdateMsg const*>(&msg)) {
    out << "event 24 " << point->syncPtName().c_str() << " removal=" << point->isRemoval();
  } else {
    return;
  }
  events->push_back(out.str());
}

// The records of the assistant as lines of text, so that another process can read them.
std::string describe(DtStewardComponentRecords const& records, std::vector<std::string> const& events = {}) {
  std::ostringstream out;
  for (auto const& [id, c] : records.components()) {
    out << "component " << id << " type=" << static_cast<int>(c.type) << " level=" << c.notifyLevel;
    if (!c.federateName.isEmpty()) out << " federate=" << c.federateName.c_str();
    if (!c.logFile.isEmpty()) out << " log=" << c.logFile.c_str();
    out << " kinds=";
    for (auto const& [kind, count] : c.messagesByKind) out << kind << ":" << count << ",";
    out << "\n";
  }
  for (auto const& [name, f] : records.federations()) {
    out << "federation " << name.c_str() << " handle=" << f.federationHandle() << " modules=" << f.fomModules().size()
        << " reporter=" << records.federationReporter(name) << "\n";
    for (auto const& [handle, d] : f.federates())
      out << "federate " << d.federateName().c_str() << " handle=" << handle << " regulating=" << d.isRegulating()
          << " constrained=" << d.isConstrained() << " time=" << d.timeString().c_str() << " test=" << d.testEnabled()
          << " disconnected=" << d.isDisconnected() << "\n";
    for (auto const& [label, sets] : f.syncPoints()) {
      out << "syncpoint " << label.c_str() << " pending=";
      for (int h : sets.first) out << h << ",";
      out << " achieved=";
      for (int h : sets.second) out << h << ",";
      out << "\n";
    }
  }
  for (auto const& [id, f] : records.forwarders()) {
    out << "forwarder " << id << " forwarders=" << f.numForwarders << " execs=" << f.numExecs << "\n";
    for (std::size_t i = 0; i < f.clientNames.size(); ++i)
      out << "client " << f.clientNames[i].c_str() << " status=" << static_cast<int>(f.clientStatus[i]) << "\n";
  }
  for (std::string const& e : events) out << e << "\n";
  out << "latencyReports " << records.numLatencyReports() << "\nend\n";
  return out.str();
}

// The assistant: a server and its records in a process of its own, ticked every 4 ms like stewardd. Words from
// the test: 'd' writes the records, 'l' asks the dorazad for a latency test by the federation's first federate,
// 'n' sets the hubrelay's notify level to 4, 'x' and 'y' turn the first federation's network testing off and on
// at the dorazad, 'g' asks the dorazad for a log file, 'o' forgets the events noted so
// far and asks the dorazad to observe again (it then sends its whole mirror), 'q' ends it.
class AssistantRun : public QorTest::AssistantChild {
 public:
  explicit AssistantRun(int port)
      : AssistantChild([port](int words, int text) { return serve(port, words, text); }) {}

 private:
  struct Host {
    DtStewardServer* server;
  };
  static void onConn(DtAssistantMsg const& msg, void* data) {
    auto* server = static_cast<DtStewardServer*>(data);
    int const id = server->currentCompId();
    if (id < 0) return;
    if (static_cast<DtAssistantConnMsg const&>(msg).isDisconnect())
      server->closeConn(id);
    else
      server->sendConnMsg(id, false, QORRti::DtString(""));
  }
  static int serve(int port, int words, int text) {
    QORRti::DtNotifyLevel = 1;
    DtStewardServer server(1, port, QORRti::DtInetAddr("127.0.0.1", nullptr));
    if (!server.isOk()) return 3;
    server.addMsgCallback(DtAssistantConnMsgKind, &AssistantRun::onConn, &server);
    DtStewardComponentRecords::Settings settings;
    settings.timeStateIntervalMs = 200;
    DtStewardComponentRecords records(server, settings);
    std::vector<std::string> events;
    server.addWildcardMsgCallback(&noteEvent, &events);
    for (;;) {
      server.tick(0.004);
      char const word = hear(words, 4);
      if (word == 'q' || (word == 0 && ::getppid() == 1)) break;
      if (word == 'd') {
        std::string const described = describe(records, events);
        (void)!::write(text, described.data(), described.size());
      } else if (word == 'l' && !records.federations().empty()) {
        DtAssistantFederationInfo const& f = records.federations().begin()->second;
        if (!f.federates().empty())
          server.sendLatencyTestRequestMsg(records.federationReporter(f.federationName()), true, false, false, true, 50,
                                           3, 16, static_cast<unsigned long>(f.federationHandle()),
                                           static_cast<unsigned long>(f.federates().begin()->first));
      } else if (word == 'g') {
        for (auto const& [id, c] : records.components())
          if (c.type == AssistantDorazadComponent) server.sendLogEnableMsg(id, true);
      } else if (word == 'o') {
        events.clear();
        for (auto const& [id, c] : records.components())
          if (c.type == AssistantDorazadComponent) server.sendObserveDorazadMsg(id, true, settings.timeStateIntervalMs);
      } else if (word == 'n') {
        for (auto const& [id, c] : records.components())
          if (c.type == AssistantForwarderComponent) server.sendNtfyLvlUpdateMsg(id, 4);
      } else if ((word == 'x' || word == 'y') && !records.federations().empty()) {
        int const federation = records.federations().begin()->second.federationHandle();
        for (auto const& [id, c] : records.components())
          if (c.type == AssistantDorazadComponent) server.sendNetworkTestEnableMsg(id, federation, word == 'y');
      }
    }
    return 0;
  }
};

// The line of the records that begins with the text, or an empty one.
std::string line(std::string const& records, std::string const& lead) {
  std::size_t at = records.find("\n" + lead);
  if (at == std::string::npos)
    return records.compare(0, lead.size(), lead) == 0 ? records.substr(0, records.find('\n')) : "";
  ++at;
  return records.substr(at, records.find('\n', at) - at);
}

// The handle the mirror gives the federate, or -1.
int mirroredHandle(std::string const& records, std::string const& name) {
  std::string const l = line(records, "federate " + name + " handle=");
  return l.empty() ? -1 : std::atoi(l.c_str() + ("federate " + name + " handle=").size());
}

class Timed : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    announced = announced || label == L"ready";
  }
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const&) override {
    synchronized = synchronized || label == L"ready";
  }
  bool regulating = false, constrained = false, announced = false, synchronized = false;
  double granted = 0.0;
};

// A federate with the assistant switched on. It reports its handle once joined and 1 when its time setting is in
// place (the first regulating, the second constrained). Words: 'r' registers "ready" (the first), 'a' achieves it
// (1 once announced and achieved), 's' waits for the federation to be synchronized (1, or 0), 't' advances to 5
// (the grant times 10, or -1); any other word resigns and leaves. Between words it evokes callbacks, so that its
// statistics go out and its latency tests run.
int federate(ChildFederate& self, std::string const& log, bool first, std::wstring const& name = L"") {
  if (!std::freopen(log.c_str(), "w", stdout)) return 6;
  ::dup2(::fileno(stdout), 2);
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  Timed federate;
  auto rti = daztest::connected(federate);
  if (first) rti->createFederationExecution(theFederation, daztest::theVehicles);
  std::wstring const own = !name.empty() ? name : first ? L"alpha" : L"beta";
  rti1516e::FederateHandle const me =
      rti->joinFederationExecution(own, L"Watcher", theFederation, {daztest::theVehicles});
  self.report(static_cast<long long>(daztest::handleValue(me)));
  bool ok = false;
  if (first) {
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
    ok = evokeUntil(*rti, [&] { return federate.regulating; });
  } else {
    rti->enableTimeConstrained();
    ok = evokeUntil(*rti, [&] { return federate.constrained; });
  }
  self.report(ok ? 1 : 0);
  for (;;) {
    char const word = self.evokeUntilWord(*rti, 60.0);
    if (word == 'r') {
      rti->registerFederationSynchronizationPoint(L"ready", rti1516e::VariableLengthData());
      self.report(1);
    } else if (word == 'a') {
      bool const announced = evokeUntil(*rti, [&] { return federate.announced; });
      if (announced) rti->synchronizationPointAchieved(L"ready");
      self.report(announced ? 1 : 0);
    } else if (word == 's') {
      self.report(evokeUntil(*rti, [&] { return federate.synchronized; }) ? 1 : 0);
    } else if (word == 't') {
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(5.0));
      bool const granted = evokeUntil(
          *rti, [&] { return federate.granted >= 5.0; }, 8.0);
      self.report(granted ? static_cast<long long>(federate.granted * 10) : -1);
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (first) daztest::destroyOnceResigned(*rti, theFederation);
  rti->disconnect();
  std::fflush(stdout);
  return 0;
}

// The assistant's ports in the environment of the test's processes, for as long as it lives.
struct AssistantPorts {
  AssistantPorts() {
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(theAssistantPort).c_str(), 1);
    ::setenv("RTI_ASSISTANT_CLIENT_PORT", std::to_string(theClientPort).c_str(), 1);
  }
  ~AssistantPorts() {
    ::unsetenv("RTI_ASSISTANT_PORT");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
  }
};

// The test environment switches the assistant off; the dorazad and the hubrelay it starts have it on.
daztest::Network withAssistant() {
  daztest::Network net;
  net.launcher = {"/usr/bin/env", "-u", "RTI_ASSISTANT_DISABLE"};
  return net;
}

TEST(AssistantFederation, TheAssistantSeesTheFederationItsTimeSyncPointsConnectionsStatisticsAndLatencyTests) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("assistant-federation");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    daztest::DorazadRun dorazad(dir, false, withAssistant());
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad or its hubrelay did not start\n"
                                                               << dorazad.log();
    // Both introduce themselves (kinds 2 and 11) and are asked for their state: the dorazad has no federation yet,
    // the hubrelay already reports the dorazad among its clients.
    std::string seen = assistant.awaitRecords({"type=3", "type=2", "kinds=0:1,2:", "client dorazad status=0"}, 20.0);
    EXPECT_NE(seen.find("21:1"), std::string::npos) << "no no-federations report\n" << seen;
    EXPECT_NE(seen.find("client dorazad status=0"), std::string::npos) << seen;

    std::string const alphaLog = dir.file("alpha.log"), betaLog = dir.file("beta.log");
    ChildFederate alpha([&](ChildFederate& self) { return federate(self, alphaLog, true); }, 120);
    long long alphaHandle = 0, betaHandle = 0, step = 0;
    ASSERT_TRUE(alpha.read(alphaHandle, 40000)) << QorTest::readFile(alphaLog) << dorazad.log();
    ChildFederate beta([&](ChildFederate& self) { return federate(self, betaLog, false); }, 120);
    ASSERT_TRUE(beta.read(betaHandle, 40000)) << QorTest::readFile(betaLog);
    ASSERT_TRUE(alpha.read(step, 20000) && step == 1) << QorTest::readFile(alphaLog);
    ASSERT_TRUE(beta.read(step, 20000) && step == 1) << QorTest::readFile(betaLog);
    seen = assistant.awaitRecords(
        {"federation Watched", "federate alpha handle=", "federate beta handle=", "client alpha status=1",
         "client beta status=1", "federate=alpha", "federate=beta", " regulating=1", " constrained=1"},
        20.0);
    EXPECT_NE(seen.find("federation Watched handle="), std::string::npos) << seen;
    // The mirror numbers the federates as the federation does: each with the handle its join gave it.
    int const alphaMirrored = mirroredHandle(seen, "alpha"), betaMirrored = mirroredHandle(seen, "beta");
    EXPECT_EQ(alphaHandle & 0xFFFF, alphaMirrored & 0xFFFF) << seen;
    EXPECT_EQ(betaHandle & 0xFFFF, betaMirrored & 0xFFFF) << seen;
    EXPECT_NE(line(seen, "federate alpha ").find(" regulating=1 constrained=0 "), std::string::npos)
        << "alpha's time state did not arrive\n"
        << seen;
    EXPECT_NE(line(seen, "federate beta ").find(" regulating=0 constrained=1 "), std::string::npos)
        << "beta's time state did not arrive\n"
        << seen;
    EXPECT_NE(seen.find("client alpha status=1"), std::string::npos) << "the hubrelay did not report alpha\n" << seen;
    EXPECT_NE(seen.find("client beta status=1"), std::string::npos) << seen;

    // Each LRC, asked for its statistics, reports messages, services, callbacks and interactions (38, 39, 40,
    // 42) on its ticks.
    seen = assistant.awaitRecords({"38:", "39:", "40:", "42:"}, 20.0);
    for (char const* kind : {"38:", "39:", "40:", "42:"})
      EXPECT_NE(seen.find(kind), std::string::npos) << "no statistics of kind " << kind << "\n" << seen;

    // A synchronization point for both: taking part are the two, achieved only by the one that achieved it; the
    // point leaves the mirror once the federation is synchronized.
    alpha.say('r');
    ASSERT_TRUE(alpha.read(step) && step == 1);
    alpha.say('a');
    ASSERT_TRUE(alpha.read(step) && step == 1) << QorTest::readFile(alphaLog);
    std::string const both = std::to_string(std::min(alphaMirrored, betaMirrored)) + "," +
                             std::to_string(std::max(alphaMirrored, betaMirrored)) + ",";
    std::string const pointLine =
        "syncpoint ready pending=" + both + " achieved=" + std::to_string(alphaMirrored) + ",\n";
    seen = assistant.awaitRecords({pointLine}, 20.0);
    EXPECT_NE(seen.find(pointLine), std::string::npos) << seen;
    beta.say('a');
    ASSERT_TRUE(beta.read(step) && step == 1) << QorTest::readFile(betaLog);
    alpha.say('s');
    ASSERT_TRUE(alpha.read(step) && step == 1) << QorTest::readFile(alphaLog);
    seen = assistant.records();
    for (int i = 0; i < 50 && seen.find("syncpoint ready") != std::string::npos; ++i) seen = assistant.records();
    EXPECT_EQ(seen.find("syncpoint ready"), std::string::npos) << "the synchronized point stayed\n" << seen;

    // The regulating federate advances: its new time reaches the assistant in the next time state.
    alpha.say('t');
    ASSERT_TRUE(alpha.read(step, 20000) && step == 50) << QorTest::readFile(alphaLog);
    seen = assistant.awaitRecords({" regulating=1 constrained=0 time=5"}, 10.0);
    EXPECT_NE(line(seen, "federate alpha ").find(" time=5"), std::string::npos) << seen;

    // Both test managers told the dorazad (kind 115) that they can test; a test the assistant asks for goes to
    // the federation (kind 113) and its averaged report comes back through the dorazad (kind 114) as kind 14.
    assistant.tell('l');
    seen = assistant.awaitRecords({"latencyReports 1"}, 30.0);
    EXPECT_NE(seen.find("latencyReports 1"), std::string::npos) << "no latency report reached the assistant\n"
                                                                << seen << QorTest::readFile(alphaLog);
    EXPECT_NE(seen.find(" test=1"), std::string::npos) << "no test manager status reached the mirror\n" << seen;

    // A notify level addressed to the hubrelay changes its level only: it reports 4, the dorazad still 1.
    assistant.tell('n');
    seen = assistant.awaitRecords({"type=2 level=4"}, 10.0);
    EXPECT_NE(seen.find("type=2 level=4"), std::string::npos) << seen;
    EXPECT_NE(seen.find("type=3 level=1"), std::string::npos) << seen;

    // The log file the assistant asks the dorazad for lies in the shared temporary directory: it is made new and
    // owner-only, and a link placed under its name leads nowhere.
    std::string const victim = dir.file("victim");
    std::string const planted = "/tmp/qorDorazad" + std::to_string(dorazad.dorazadPid()) + ".txt";
    ::unlink(planted.c_str());
    ASSERT_EQ(0, ::symlink(victim.c_str(), planted.c_str()));
    assistant.tell('g');
    seen = assistant.awaitRecords({"type=3 level=1 log=/tmp/qorDorazad"}, 10.0);
    std::size_t const logAt = seen.find("type=3 level=1 log=");
    std::string const made =
        logAt == std::string::npos ? "" : seen.substr(logAt + 19, seen.find(' ', logAt + 19) - logAt - 19);
    ::unlink(planted.c_str());
    struct stat info {};
    EXPECT_NE(0, ::stat(victim.c_str(), &info)) << "the dorazad's log went through the planted link";
    EXPECT_FALSE(made.empty()) << seen;
    EXPECT_NE(planted, made);
    if (!made.empty()) {
      EXPECT_EQ(0, ::lstat(made.c_str(), &info)) << made;
      EXPECT_TRUE(S_ISREG(info.st_mode)) << made;
      EXPECT_EQ(0600u, info.st_mode & 0777u) << made;
    }

    beta.say('q');
    alpha.say('q');
    EXPECT_EQ(0, beta.finish());
    EXPECT_EQ(0, alpha.finish());
    // The federation's end leaves the mirror; the resigned federates leave the hubrelay's joined list.
    seen = assistant.awaitRecords({"latencyReports"}, 1.0);
    for (int i = 0; i < 100 && seen.find("federation Watched") != std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      seen = assistant.records();
    }
    EXPECT_EQ(seen.find("federation Watched"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("status=1"), std::string::npos) << seen;
    std::string const text = QorTest::readFile(alphaLog);
    EXPECT_EQ(text.find("Connection could not be established with the Steward."), std::string::npos) << text;
    dorazad.stop();
    if (made.rfind("/tmp/qorDorazad", 0) == 0) ::unlink(made.c_str());
  });
}

// The mirror follows the federation's life as the dorazad sees it: the creation and both joins are reported, a
// resigned federate leaves the mirror with a removal report while the other stays, and a federate whose process dies
// is first reported disconnected (a removal report with its disconnected flag) and then leaves the mirror.
TEST(AssistantFederation, TheMirrorFollowsJoinsAResignAndAFederateThatDies) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("assistant-mirror");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    daztest::DorazadRun dorazad(dir, false, withAssistant());
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << dorazad.log();
    std::string seen = assistant.awaitRecords({"type=3", "kinds=0:1,2:"}, 20.0);

    std::string const alphaLog = dir.file("alpha.log"), betaLog = dir.file("beta.log");
    ChildFederate alpha([&](ChildFederate& self) { return federate(self, alphaLog, true); }, 120);
    long long handle = 0, step = 0;
    ASSERT_TRUE(alpha.read(handle, 40000)) << QorTest::readFile(alphaLog) << dorazad.log();
    ChildFederate beta([&](ChildFederate& self) { return federate(self, betaLog, false); }, 120);
    ASSERT_TRUE(beta.read(handle, 40000)) << QorTest::readFile(betaLog);
    ASSERT_TRUE(alpha.read(step, 20000) && step == 1) << QorTest::readFile(alphaLog);
    ASSERT_TRUE(beta.read(step, 20000) && step == 1) << QorTest::readFile(betaLog);
    seen = assistant.awaitRecords(
        {"federate alpha handle=", "federate beta handle=", "event 22 alpha removal=0", "event 22 beta removal=0"},
        20.0);
    EXPECT_NE(seen.find("event 21 Watched "), std::string::npos) << "the creation was not reported\n" << seen;
    EXPECT_NE(seen.find("event 22 alpha removal=0 disconnected=0"), std::string::npos) << seen;
    EXPECT_NE(seen.find("event 22 beta removal=0 disconnected=0"), std::string::npos) << seen;

    // Beta resigns: it leaves the mirror, alpha stays.
    beta.say('q');
    EXPECT_EQ(0, beta.finish());
    seen = assistant.awaitRecords({"event 22 beta removal=1 disconnected=0"}, 20.0);
    EXPECT_NE(seen.find("event 22 beta removal=1 disconnected=0 reconnecting=0"), std::string::npos) << seen;
    for (int i = 0; i < 100 && seen.find("federate beta ") != std::string::npos; ++i) seen = assistant.records();
    EXPECT_EQ(seen.find("federate beta "), std::string::npos) << "the resigned federate stayed\n" << seen;
    EXPECT_NE(seen.find("federate alpha handle="), std::string::npos) << seen;

    // Alpha's process dies: its connection drops, the dorazad reports it disconnected, then resigns it.
    alpha.kill();
    alpha.finish(5.0);
    seen = assistant.awaitRecords({"event 22 alpha removal=1 disconnected=1"}, 30.0);
    EXPECT_NE(seen.find("event 22 alpha removal=1 disconnected=1 reconnecting=0"), std::string::npos)
        << "no disconnection report\n"
        << seen << dorazad.log();
    EXPECT_LT(seen.find("event 22 alpha removal=0"), seen.find("event 22 alpha removal=1 disconnected=1")) << seen;
    // The assistant keeps a defunct federate in view, marked disconnected; the dorazad's own mirror has let it go.
    EXPECT_NE(line(seen, "federate alpha ").find(" disconnected=1"), std::string::npos) << seen;
    std::string const empty = "event 21 Watched federates=0 removal=0";
    for (int i = 0; i < 20 && seen.find(empty) == std::string::npos; ++i) {
      assistant.tell('o');
      seen = assistant.awaitRecords({empty}, 1.0);
    }
    EXPECT_NE(seen.find(empty), std::string::npos) << "the dorazad still mirrors the dead federate\n" << seen;
    dorazad.stop();
  });
}

// A federate name may hold a ';', the separator of the federation report's name list: every federate keeps its
// own name in the assistant's mirror, also after the dorazad has sent its whole mirror again.
TEST(AssistantFederation, AFederateNameWithASemicolonLeavesEveryFederateItsOwnName) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("assistant-names");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    daztest::DorazadRun dorazad(dir, false, withAssistant());
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << dorazad.log();
    assistant.awaitRecords({"type=3", "kinds=0:1,2:"}, 20.0);
    std::string const alphaLog = dir.file("alpha.log"), betaLog = dir.file("beta.log");
    ChildFederate alpha([&](ChildFederate& self) { return federate(self, alphaLog, true, L"al;pha"); }, 120);
    long long handle = 0, step = 0;
    ASSERT_TRUE(alpha.read(handle, 40000)) << QorTest::readFile(alphaLog) << dorazad.log();
    ChildFederate beta([&](ChildFederate& self) { return federate(self, betaLog, false); }, 120);
    ASSERT_TRUE(beta.read(handle, 40000)) << QorTest::readFile(betaLog);
    ASSERT_TRUE(alpha.read(step, 20000) && step == 1) << QorTest::readFile(alphaLog);
    ASSERT_TRUE(beta.read(step, 20000) && step == 1) << QorTest::readFile(betaLog);
    std::string seen = assistant.awaitRecords({"event 22 al;pha removal=0", "event 22 beta removal=0"}, 20.0);
    // The whole mirror again: its report lists both federates.
    std::string const whole = "event 21 Watched federates=2 removal=0";
    for (int i = 0; i < 20 && seen.find(whole) == std::string::npos; ++i) {
      assistant.tell('o');
      seen = assistant.awaitRecords({whole}, 1.0);
    }
    ASSERT_NE(seen.find(whole), std::string::npos) << seen;
    seen = assistant.records();
    EXPECT_NE(seen.find("federate al;pha handle="), std::string::npos) << seen;
    EXPECT_NE(seen.find("federate beta handle="), std::string::npos) << seen;
    EXPECT_EQ(seen.find("federate al handle="), std::string::npos) << seen;
    EXPECT_EQ(seen.find("federate pha handle="), std::string::npos) << seen;
    beta.say('q');
    EXPECT_EQ(0, beta.finish());
    alpha.say('q');
    EXPECT_EQ(0, alpha.finish());
    dorazad.stop();
  });
}

// The assistant turns the federation's network testing off at the dorazad: the joined federates' test managers
// report it off, and a federate that joins afterwards starts with testing off too, as the join response says,
// until the assistant turns it on again.
TEST(AssistantFederation, AFederateJoiningAfterTestingWasTurnedOffStartsWithItOff) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("assistant-testing-off");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    daztest::DorazadRun dorazad(dir, false, withAssistant());
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << dorazad.log();
    std::string seen = assistant.awaitRecords({"type=3", "kinds=0:1,2:"}, 20.0);

    std::string const alphaLog = dir.file("alpha.log"), betaLog = dir.file("beta.log"),
                      gammaLog = dir.file("gamma.log");
    ChildFederate alpha([&](ChildFederate& self) { return federate(self, alphaLog, true); }, 120);
    long long handle = 0, step = 0;
    ASSERT_TRUE(alpha.read(handle, 40000)) << QorTest::readFile(alphaLog) << dorazad.log();
    ChildFederate beta([&](ChildFederate& self) { return federate(self, betaLog, false); }, 120);
    ASSERT_TRUE(beta.read(handle, 40000)) << QorTest::readFile(betaLog);
    ASSERT_TRUE(alpha.read(step, 20000) && step == 1) << QorTest::readFile(alphaLog);
    ASSERT_TRUE(beta.read(step, 20000) && step == 1) << QorTest::readFile(betaLog);
    auto const testState = [&](std::string const& name) {
      std::string const l = line(assistant.records(), "federate " + name + " ");
      return l.find(" test=1 ") != std::string::npos ? 1 : l.find(" test=0 ") != std::string::npos ? 0 : -1;
    };
    auto const awaitState = [&](std::string const& name, int state, double seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
        if (testState(name) == state) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      return testState(name) == state;
    };
    // Both test managers report testing on once each knows the other.
    ASSERT_TRUE(awaitState("alpha", 1, 20.0) && awaitState("beta", 1, 20.0)) << assistant.records();

    assistant.tell('x');
    ASSERT_TRUE(awaitState("alpha", 0, 20.0) && awaitState("beta", 0, 20.0))
        << "the joined federates did not turn testing off\n"
        << assistant.records();

    ChildFederate gamma([&](ChildFederate& self) { return federate(self, gammaLog, false, L"gamma"); }, 120);
    ASSERT_TRUE(gamma.read(handle, 40000)) << QorTest::readFile(gammaLog);
    ASSERT_TRUE(gamma.read(step, 20000) && step == 1) << QorTest::readFile(gammaLog);
    seen = assistant.awaitRecords({"federate gamma handle="}, 20.0);
    // Its test manager reports its state once it knows another federate; it must never say on.
    EXPECT_FALSE(awaitState("gamma", 1, 5.0)) << "the late federate started with testing on\n" << assistant.records();

    // On again: every one of them, the late one too, reports it.
    assistant.tell('y');
    EXPECT_TRUE(awaitState("gamma", 1, 20.0) && awaitState("alpha", 1, 20.0)) << assistant.records();

    for (ChildFederate* f : {&gamma, &beta}) {
      f->say('q');
      EXPECT_EQ(0, f->finish());
    }
    alpha.say('q');
    EXPECT_EQ(0, alpha.finish());
    dorazad.stop();
  });
}

}  // namespace

// What the assistant asks of a federate's LRC, through the real programs: a standard-API federate in a process of
// its own joined through the dorazad program, and an assistant server in a process of its own, all inside a
// private network namespace. The assistant's "enable logging" gives the federate a log file, its tick interval
// makes the LRC report that its federate ticks, its RID request is answered with the federation the federate is in,
// and its exit resigns the federate, which the dorazad sees leave. The LRC's warnings reach the assistant, and the
// federate's own settings win over the connection the assistant hands out.
#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantFederateStateMsg.h>
#include <QOR/assistant/assistantNotifyMsg.h>
#include <QOR/assistant/assistantRidParamsMsg.h>
#include <QOR/assistant/stewardComponentRecords.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

std::wstring const theFederation = L"Asked";
int const theAssistantPort = 6117;
int const theClientPort = 6118;

// The messages of the LRCs the tests look at, one line each in their order.
void noteEvent(DtAssistantMsg const& msg, void* data) {
  auto* events = static_cast<std::vector<std::string>*>(data);
  std::ostringstream out;
  if (auto const* rid = dynamic_cast<DtAssistantRidParamsMsg const*>(&msg)) {
    if (rid->isRequest()) return;
    QORRti::DtString text;
    rid->getRidParams(text);
    out << "rid federation=" << rid->federation().c_str() << " handle=" << rid->federateHandle()
        << " text=" << (text.isEmpty() ? "empty" : "given");
  } else if (auto const* notify = dynamic_cast<DtAssistantNotifyMsg const*>(&msg)) {
    std::string text = notify->text().c_str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    out << "notify " << text;
  } else if (auto const* federate = dynamic_cast<DtAssistantFederateStateMsg const*>(&msg)) {
    out << "event 22 " << federate->federateName().c_str() << " removal=" << federate->isRemoval();
  } else {
    return;
  }
  events->push_back(out.str());
}

std::string describe(DtStewardComponentRecords const& records, std::vector<std::string> const& events) {
  std::ostringstream out;
  for (auto const& [id, c] : records.components()) {
    out << "component " << id << " type=" << static_cast<int>(c.type);
    if (!c.federateName.isEmpty()) out << " federate=" << c.federateName.c_str();
    if (!c.logFile.isEmpty()) out << " log=" << c.logFile.c_str() << " ";
    auto const ticked = c.messagesByKind.find(DtAssistantSignalTickedMsgKind);
    out << " ticked=" << (ticked == c.messagesByKind.end() ? 0 : ticked->second) << "\n";
  }
  for (std::string const& e : events) out << e << "\n";
  out << "end\n";
  return out.str();
}

// The forwarder the assistant names in its answers; set before the assistant's process is made.
char const* theAnsweredAddress = "127.0.0.5";
int theAnsweredPort = 5100;

// The assistant: a server and its records in a process of its own, ticked every 4 ms like stewardd. It answers
// every connection query with a connection to theAnsweredAddress:theAnsweredPort (by default 127.0.0.5:5100, where
// nothing listens). Words from the test, each
// for every LRC it knows: 'e' enables logging, 't' asks for the ticked message every 0.1 s, 'r' asks for the RID,
// 'R' sends the RID message without its request flag, 'x' tells it to exit; 'd' writes the records, 'q' ends it.
class AssistantRun : public QorTest::AssistantChild {
 public:
  explicit AssistantRun(int port)
      : AssistantChild([port](int words, int text) { return serve(port, words, text); }) {}

 private:
  static void onConn(DtAssistantMsg const& msg, void* data) {
    auto* server = static_cast<DtStewardServer*>(data);
    int const id = server->currentCompId();
    if (id < 0) return;
    if (static_cast<DtAssistantConnMsg const&>(msg).isDisconnect())
      server->closeConn(id);
    else
      server->sendConnMsg(id, false, QORRti::DtString(""));
  }
  static void onQuery(DtAssistantMsg const&, void* data) {
    auto* server = static_cast<DtStewardServer*>(data);
    int const id = server->currentCompId();
    if (id < 0) return;
    QORRti::DtInetAddr const nowhere(theAnsweredAddress, nullptr), local("127.0.0.1", nullptr);
    DtRtiConnectionInfo info(nowhere, nowhere, theAnsweredPort, QORRti::DtInetAddr("239.17.0.99", nullptr), 5101,
                             local, 5102);
    info.setUseDorazad(true);
    info.setTcpAddress(nowhere);
    info.setLocalTcpInterfaceAddr(local);
    info.setLocalUdpInterfaceAddr(local);
    DtRtiConnectionConfigurationInfo configuration(false);
    server->sendConnRespMsg(id, {info, DtRtiAssociatedConnectionData()}, configuration, true);
  }
  static int serve(int port, int words, int text) {
    QORRti::DtNotifyLevel = 1;
    DtStewardServer server(1, port, QORRti::DtInetAddr("127.0.0.1", nullptr));
    if (!server.isOk()) return 3;
    server.addMsgCallback(DtAssistantConnMsgKind, &AssistantRun::onConn, &server);
    server.addMsgCallback(DtAssistantConnQueryMsgKind, &AssistantRun::onQuery, &server);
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
        continue;
      }
      for (auto const& [id, c] : records.components()) {
        if (c.type != AssistantLrcComponent) continue;
        if (word == 'e') server.sendLogEnableMsg(id, true);
        if (word == 't') server.sendSignalTickIntervalMsg(id, 0.1f);
        if (word == 'r') server.sendRidParamsRequestMsg(id);
        if (word == 'R') {
          // A kind-28 message without the request flag: answered all the same.
          DtAssistantRidParamsMsg unflagged;
          unflagged.setIsRequest(false);
          server.sendMsgOnConn(id, unflagged);
        }
        if (word == 'x') server.sendExitMsg(id);
      }
    }
    return 0;
  }
};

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

// A federate with the assistant switched on and its output in `log`: it connects with `settings` and joins as
// `name`, creating the federation if need be. It reports 1 once joined, then resigns and leaves; 2 when refused,
// with the refusal in the log.
int joinOnce(ChildFederate& self, std::string const& log, std::wstring const& name, std::wstring const& type,
             std::wstring const& settings) {
  if (!std::freopen(log.c_str(), "w", stdout)) return 6;
  ::dup2(::fileno(stdout), 2);
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  rti1516e::NullFederateAmbassador federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  try {
    rti->connect(federate, rti1516e::HLA_EVOKED, settings);
    daztest::createIfMissing(*rti, theFederation, daztest::theVehicles);
    rti->joinFederationExecution(name, type, theFederation);
  } catch (rti1516e::Exception const& e) {
    std::printf("failed: %ls\n", e.what().c_str());
    self.report(2);
    return 0;
  }
  self.report(1);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  daztest::destroyOnceResigned(*rti, theFederation);
  rti->disconnect();
  std::fflush(stdout);
  return 0;
}

// A federate with the assistant switched on: it creates the federation, joins it as "asked" and reports its
// handle and its process; then it evokes until its evoke fails. It reports 1 for the assistant's error, with its
// text, and 2 for any other, and then whether a resignation of its own still finds it joined (1) or not (0).
// Without settings it works through the dorazad.
int askedFederate(ChildFederate& self, std::string const& log, std::wstring const& settings = std::wstring()) {
  if (!std::freopen(log.c_str(), "w", stdout)) return 6;
  ::dup2(::fileno(stdout), 2);
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  rti1516e::NullFederateAmbassador federate;
  auto rti = settings.empty() ? daztest::connected(federate) : daztest::connectedWith(federate, settings);
  rti->createFederationExecution(theFederation, daztest::theVehicles);
  rti1516e::FederateHandle const me = rti->joinFederationExecution(L"asked", L"Asked", theFederation);
  self.report(static_cast<long long>(daztest::handleValue(me)));
  self.report(static_cast<long long>(::getpid()));
  long long outcome = 0;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (outcome == 0 && std::chrono::steady_clock::now() < deadline) {
    try {
      rti->evokeMultipleCallbacks(0.01, 0.05);
    } catch (rti1516e::RTIinternalError const& e) {
      std::printf("evoke: %ls\n", e.what().c_str());
      std::wstring const text = e.what(), expected = L"  Federate Resigned by Assistant.";
      bool const byAssistant =
          text.size() >= expected.size() && text.compare(text.size() - expected.size(), expected.size(), expected) == 0;
      outcome = byAssistant ? 1 : 2;
    } catch (rti1516e::Exception const& e) {
      std::printf("evoke: %ls\n", e.what().c_str());
      outcome = 2;
    }
  }
  if (outcome == 1) {
    // What a later service says of the forced resignation.
    try {
      rti->evokeCallback(0.0);
      std::printf("later: nothing\n");
    } catch (rti1516e::Exception const& e) {
      std::printf("later: %ls\n", e.what().c_str());
    }
    std::fflush(stdout);
  }
  self.report(outcome);
  long long joined = 1;
  try {
    rti->resignFederationExecution(rti1516e::NO_ACTION);
  } catch (rti1516e::FederateNotExecutionMember const&) {
    joined = 0;
  } catch (rti1516e::RTIinternalError const& e) {
    // A federate the RTI resigned is told so by every later service.
    std::printf("resign: %ls\n", e.what().c_str());
    joined = 0;
  }
  self.report(joined);
  std::fflush(stdout);
  return 0;
}

daztest::Network withAssistant() {
  daztest::Network net;
  net.launcher = {"/usr/bin/env", "-u", "RTI_ASSISTANT_DISABLE"};
  return net;
}

// The log file named in the federate's record, or empty.
std::string logFileOf(std::string const& records) {
  std::size_t const at = records.find(" log=");
  if (at == std::string::npos) return std::string();
  return records.substr(at + 5, records.find(' ', at + 5) - at - 5);
}

TEST(LrcAssistantRequests, LoggingTickedMessagesRidAndExitReachAJoinedFederate) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lrc-assistant-requests");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    daztest::DorazadRun dorazad(dir, false, withAssistant());
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << dorazad.log();
    std::string const log = dir.file("asked.log");
    ChildFederate asked([&](ChildFederate& self) { return askedFederate(self, log); }, 120);
    long long handle = 0, pid = 0, outcome = -1, joined = -1;
    ASSERT_TRUE(asked.read(handle, 40000)) << QorTest::readFile(log) << dorazad.log();
    ASSERT_TRUE(asked.read(pid, 5000));
    std::string seen = assistant.awaitRecords({"type=1 federate=asked", "event 22 asked removal=0"}, 20.0);
    ASSERT_NE(seen.find("type=1 federate=asked"), std::string::npos) << seen;

    // The RID answer names the federation and the federate.
    assistant.tell('r');
    seen = assistant.awaitRecords({"rid federation="}, 10.0);
    std::string const rid = "rid federation=Asked handle=";
    std::size_t const ridAt = seen.find(rid);
    ASSERT_NE(ridAt, std::string::npos) << seen;
    long long const answered = std::atoll(seen.c_str() + ridAt + rid.size());
    EXPECT_NE(0, answered) << seen;
    EXPECT_EQ(handle & 0xFFFF, answered & 0xFFFF) << seen;
    EXPECT_NE(seen.find(" text=given", ridAt), std::string::npos) << seen;

    // A RID message without the request flag is answered as a request is.
    auto const answers = [&assistant, &seen, &rid] {
      seen = assistant.records();
      int n = 0;
      for (std::size_t at = seen.find(rid); at != std::string::npos; at = seen.find(rid, at + 1)) ++n;
      return n;
    };
    int const before = answers();
    assistant.tell('R');
    for (int i = 0; i < 100 && answers() <= before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(before + 1, answers()) << seen;

    // Logging asked for: the LRC makes its log file, new and owner-only, and names it.
    assistant.tell('e');
    seen = assistant.awaitRecords({"type=1 federate=asked log="}, 10.0);
    std::string const made = logFileOf(seen);
    // The file is the federate's, in the shared temporary directory: removed however the test ends.
    struct RemoveLog {
      std::string file;
      ~RemoveLog() {
        if (file.rfind("/tmp/qorRti", 0) == 0) ::unlink(file.c_str());
      }
    } const removeLog{made};
    EXPECT_EQ(made.rfind("/tmp/qorRti" + std::to_string(pid), 0), 0u) << seen;
    struct stat info {};
    if (!made.empty()) {
      EXPECT_EQ(0, ::lstat(made.c_str(), &info)) << made;
      EXPECT_TRUE(S_ISREG(info.st_mode)) << made;
      EXPECT_EQ(0600u, info.st_mode & 0777u) << made;
    }

    // The ticked message, asked for every 0.1 s, comes while the federate evokes.
    auto const ticked = [&assistant, &seen] {
      seen = assistant.records();
      std::size_t const at = seen.find("ticked=", seen.find("type=1 federate=asked"));
      return at == std::string::npos ? -1 : std::atoi(seen.c_str() + at + 7);
    };
    EXPECT_EQ(0, ticked()) << "ticked messages before the assistant asked for them\n" << seen;
    assistant.tell('t');
    for (int i = 0; i < 200 && ticked() < 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GE(ticked(), 5) << seen;

    // Exit: the LRC resigns the federate, whose evoke ends with the assistant's error; the dorazad sees it leave.
    assistant.tell('x');
    ASSERT_TRUE(asked.read(outcome, 30000)) << QorTest::readFile(log);
    EXPECT_EQ(1, outcome) << QorTest::readFile(log);
    ASSERT_TRUE(asked.read(joined, 10000));
    std::string const told = QorTest::readFile(log);
    std::size_t const later = told.find("later: ");
    ASSERT_NE(later, std::string::npos) << told;
    EXPECT_EQ(told.substr(later, told.find('\n', later) - later), "later: RTIinternalError  Federate Resigned by dorazad.") << told;
    EXPECT_EQ(0, joined) << QorTest::readFile(log);
    seen = assistant.awaitRecords({"event 22 asked removal=1"}, 20.0);
    EXPECT_NE(seen.find("event 22 asked removal=1"), std::string::npos) << "the dorazad kept the federate\n"
                                                                        << seen << dorazad.log();
    EXPECT_EQ(0, asked.finish());
    dorazad.stop();
  });
}

// A federate that connected and has not joined: it evokes for `seconds` and leaves.
int connectedOnly(ChildFederate& self, std::string const& log, int seconds) {
  if (!std::freopen(log.c_str(), "w", stdout)) return 6;
  ::dup2(::fileno(stdout), 2);
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  rti1516e::NullFederateAmbassador federate;
  auto rti = daztest::connected(federate);
  self.report(1);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) rti->evokeMultipleCallbacks(0.01, 0.05);
  rti->disconnect();
  std::fflush(stdout);
  return 0;
}

// The RTI settings are the joined federate's to give (its federate manager takes the request at the join, and the
// view asks for federates only): a federate that connected and has not joined leaves the request unanswered.
TEST(LrcAssistantRequests, AFederateNotJoinedLeavesTheRidRequestUnanswered) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lrc-assistant-rid");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    daztest::DorazadRun dorazad(dir, false, withAssistant());
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << dorazad.log();
    std::string const log = dir.file("connected.log");
    ChildFederate connected([&](ChildFederate& self) { return connectedOnly(self, log, 15); }, 60);
    long long ready = 0;
    ASSERT_TRUE(connected.read(ready, 40000)) << QorTest::readFile(log) << dorazad.log();
    std::string seen = assistant.awaitRecords({"type=1 "}, 20.0);
    ASSERT_NE(seen.find("type=1 "), std::string::npos) << seen;
    assistant.tell('r');
    assistant.tell('R');
    seen = assistant.awaitRecords({"rid federation="}, 3.0);
    EXPECT_EQ(seen.find("rid federation="), std::string::npos) << seen;
    EXPECT_EQ(0, connected.finish()) << QorTest::readFile(log);
    dorazad.stop();
  });
}

// A federate that works without a dorazad has no executive to resign it: the assistant's exit has its own LRC
// resign it, and the link closing alone would leave it joined.
TEST(LrcAssistantRequests, ExitResignsAFederateThatWorksWithoutADorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lrc-assistant-exit");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    std::string const log = dir.file("asked.log");
    std::wstring const settings = withoutDorazad(L"239.17.0.41", 5310);
    ChildFederate asked([&](ChildFederate& self) { return askedFederate(self, log, settings); }, 120);
    long long handle = 0, pid = 0, outcome = -1, joined = -1;
    ASSERT_TRUE(asked.read(handle, 40000)) << QorTest::readFile(log);
    ASSERT_TRUE(asked.read(pid, 5000));
    std::string const seen = assistant.awaitRecords({"type=1 federate=asked"}, 20.0);
    ASSERT_NE(seen.find("type=1 federate=asked"), std::string::npos) << seen;
    assistant.tell('x');
    ASSERT_TRUE(asked.read(outcome, 30000)) << QorTest::readFile(log);
    EXPECT_EQ(1, outcome) << "the evoke did not end with the assistant's resignation\n" << QorTest::readFile(log);
    ASSERT_TRUE(asked.read(joined, 10000));
    EXPECT_EQ(0, joined) << "the federate was still joined after the assistant's exit\n" << QorTest::readFile(log);
    EXPECT_EQ(0, asked.finish());
  });
}

// A federate whose connection fails after the assistant was reached: its warnings are the assistant's to show.
TEST(LrcAssistantRequests, TheLrcsWarningsReachTheAssistant) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lrc-assistant-warnings");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    std::string const log = dir.file("lost.log");
    ChildFederate lost(
        [&](ChildFederate& self) {
          if (!std::freopen(log.c_str(), "w", stdout)) return 6;
          ::dup2(::fileno(stdout), 2);
          ::unsetenv("RTI_ASSISTANT_DISABLE");
          rti1516e::NullFederateAmbassador federate;
          auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
          // Nobody answers the search for a hubrelay.
          std::string const settings =
              daztest::sharedRid() + "(setqb RTI_mcastDiscoveryEnabled 1)\n(setqb RTI_mcastDiscoveryTries 1)\n";
          try {
            rti->connect(federate, rti1516e::HLA_EVOKED, std::wstring(settings.begin(), settings.end()));
          } catch (rti1516e::ConnectionFailed const&) {
            self.report(1);
            return 0;
          }
          self.report(2);
          return 0;
        },
        60);
    long long failed = 0;
    ASSERT_TRUE(lost.read(failed, 40000)) << QorTest::readFile(log);
    EXPECT_EQ(1, failed) << QorTest::readFile(log);
    EXPECT_EQ(0, lost.finish());
    std::string const seen =
        assistant.awaitRecords({"notify RTI Ambassador: Failed to discover external Hubrelay address."}, 10.0);
    EXPECT_NE(seen.find("notify RTI Ambassador: Failed to discover external Hubrelay address."), std::string::npos)
        << seen << QorTest::readFile(log);
  });
}

// A federate given settings but no RID file takes its connection from the assistant; its own settings are applied
// again over the answer, once, so that they win: it reaches the dorazad the answer does not name.
// A federate whose own settings name a forwarder that is not there, and that leaves its connection to the
// assistant, asks the assistant and joins through the forwarder it names, saying so.
TEST(LrcAssistantRequests, AFederateThatCannotReachItsForwarderJoinsThroughTheOneTheAssistantNames) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lrc-assistant-reconnect");
    AssistantPorts ports;
    theAnsweredAddress = "127.0.0.1";
    theAnsweredPort = daztest::thePort;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    daztest::DorazadRun dorazad(dir, false, withAssistant());
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << dorazad.log();
    std::string const log = dir.file("stray.log");
    // Nothing listens on the port these settings name.
    std::wstring const settings = daztest::federateSettings(
        false, "(setqb RTI_configureConnectionWithRid 0)\n(setqb RTI_tcpPort " + std::to_string(daztest::thePort + 37) +
                   ")\n(setqb RTI_notifyLevel 2)\n");
    ChildFederate stray([&](ChildFederate& self) { return joinOnce(self, log, L"stray", L"Stray", settings); }, 60);
    long long joined = 0;
    ASSERT_TRUE(stray.read(joined, 40000)) << QorTest::readFile(log);
    std::string const text = QorTest::readFile(log);
    EXPECT_EQ(1, joined) << text;
    EXPECT_EQ(0, stray.finish());
    EXPECT_NE(text.find("Could not create reliable connection to Hubrelay at 127.0.0.1, port " +
                        std::to_string(daztest::thePort + 37) + ".\nCreated connection to Hubrelay at 127.0.0.1, port " +
                        std::to_string(daztest::thePort) + ", based on parameters received from the Steward.\n"),
              std::string::npos)
        << text;
    dorazad.stop();
  });
}

TEST(LrcAssistantRequests, TheFederatesOwnSettingsWinOverTheAssistantsConnection) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lrc-assistant-connection");
    AssistantPorts ports;
    AssistantRun assistant(theClientPort);
    ASSERT_NE(assistant.records().find("end\n"), std::string::npos) << "the assistant did not answer";
    daztest::DorazadRun dorazad(dir, false, withAssistant());
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << dorazad.log();
    std::string const log = dir.file("configured.log");
    std::wstring const settings =
        daztest::federateSettings(false, "(setqb RTI_configureConnectionWithRid 0)\n(setqb RTI_notifyLevel 3)\n");
    ChildFederate configured(
        [&](ChildFederate& self) { return joinOnce(self, log, L"configured", L"Configured", settings); }, 60);
    long long joined = 0;
    ASSERT_TRUE(configured.read(joined, 40000)) << QorTest::readFile(log);
    std::string const text = QorTest::readFile(log);
    EXPECT_EQ(1, joined) << text;
    EXPECT_EQ(0, configured.finish());
    // Applied once more over the answer, not appended to what was applied before.
    std::size_t const applied = text.rfind("Applied rid settings\n");
    ASSERT_NE(applied, std::string::npos) << text;
    std::string const block = text.substr(applied, text.find("\n\n", applied) - applied);
    std::size_t count = 0;
    for (std::size_t at = block.find("RTI_configureConnectionWithRid 0"); at != std::string::npos;
         at = block.find("RTI_configureConnectionWithRid 0", at + 1))
      ++count;
    EXPECT_EQ(1u, count) << block;
    dorazad.stop();
  });
}

}  // namespace

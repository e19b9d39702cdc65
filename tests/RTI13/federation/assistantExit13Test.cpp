// The assistant's Exit to an HLA 1.3 federate: its LRC resigns it, the federate's tick tells it so with
// RTIinternalError "Federate Resigned by Assistant.", its later tick and join are told it was resigned, its joined
// services find it no member, and the federation sees it leave. A real assistant server, the federate and a
// second federate in processes of their own, through a real dorazad inside a private network namespace.
#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Assisted13";
int const theAssistantPort = 6127;
int const theClientPort = 6128;
char const* const theForcedText = "Federate Resigned by Assistant.";

struct Connections {
  DtStewardServer* server;
  std::set<int> ids;
  int up;
};

// Answers every component that connects and tells the test ('c') of the first one.
void onConn(DtAssistantMsg const& msg, void* data) {
  auto* connections = static_cast<Connections*>(data);
  int const id = connections->server->currentCompId();
  if (id < 0) return;
  if (static_cast<DtAssistantConnMsg const&>(msg).isDisconnect()) {
    connections->server->closeConn(id);
    connections->ids.erase(id);
    return;
  }
  connections->server->sendConnMsg(id, false, QORRti::DtString(""));
  if (connections->ids.empty()) say(connections->up, 'c');
  connections->ids.insert(id);
}

// The assistant, in its child: ready ('r'), then 'x' tells every connected component to exit and 'q' ends it.
std::string assist(int up, int down) {
  QORRti::DtNotifyLevel = 1;
  DtStewardServer server(1, theClientPort, QORRti::DtInetAddr("127.0.0.1", nullptr));
  if (!server.isOk()) return "the assistant could not listen";
  Connections connections{&server, {}, up};
  server.addMsgCallback(DtAssistantConnMsgKind, &onConn, &connections);
  say(up, 'r');
  for (int i = 0; i < 30000; ++i) {
    server.tick(0.004);
    char const word = hear(down, 4);
    if (word == 'q') return "";
    if (word == 'x')
      for (int id : connections.ids) server.sendExitMsg(id);
  }
  return "the assistant was never told to end";
}

// The federate the assistant ends: joined, it ticks until its tick fails; what it was told, as failures.
std::string assisted(int up, int) {
  std::string failures;
  auto const check = checkInto(failures);
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  Recorder federate;
  auto rti = joinedTo(theFederation, "Assisted", federate);
  say(up, 'j');
  std::string told;
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (told.empty() && std::chrono::steady_clock::now() < end) {
    try {
      rti->tick(0.01, 0.05);
    } catch (RTI::Exception const& e) {
      told = exceptionText(e);
    }
  }
  check(told == std::string("RTIinternalError ") + theForcedText, "the tick said: \"" + told + "\"");
  // Its next tick and a join through the same ambassador are told it was resigned: the plain text alone, as the
  // assistant's removal leaves no account of the dorazad's.
  std::string const resigned = "RTIinternalError Federate Resigned by dorazad.";
  std::string const again = failureOf([&] { rti->tick(0.01, 0.05); });
  check(again == resigned, "the next tick: \"" + again + "\"");
  std::string const rejoin = failureOf([&] { rti->joinFederationExecution("Assisted", theFederation, &federate); });
  check(rejoin == resigned, "a join: \"" + rejoin + "\"");
  // Resigned already: a later service finds it no member, and a resignation of its own is refused.
  std::string const later = failureOf([&] { rti->getObjectClassHandle("Vehicle"); });
  check(later.rfind("FederateNotExecutionMember", 0) == 0, "a later service: \"" + later + "\"");
  check(!failureOf([&] { rti->resignFederationExecution(RTI::NO_ACTION); }).empty(),
        "the federate could resign once more");
  return failures;
}

TEST(AssistantExit13, TheAssistantsExitResignsTheFederateAndItsTickSaysSo) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("assisted13");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(theAssistantPort).c_str(), 1);
    ::setenv("RTI_ASSISTANT_CLIENT_PORT", std::to_string(theClientPort).c_str(), 1);
    // Only the assisted federate talks to the assistant.
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    Forked assistant(150, assist);
    ASSERT_TRUE(assistant.started());
    ASSERT_EQ('r', assistant.hear(20000)) << assistant.report(1000);
    Forked child(120, assisted);
    ASSERT_TRUE(child.started());
    Recorder federate;
    auto rti = joinedTo(theFederation, "Watcher", federate);
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);
    ASSERT_EQ('c', assistant.hear(20000)) << "the federate never connected to the assistant";
    assistant.say('x');
    EXPECT_EQ("", child.report(90000));
    // The forced resignation reached the dorazad: the federation, with this federate gone too, can be destroyed.
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    std::string destroyed = "never tried";
    for (int i = 0; i < 100 && !destroyed.empty(); ++i) {
      destroyed = failureOf([&] { rti->destroyFederationExecution(theFederation); });
      if (!destroyed.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ("", destroyed) << dorazad.log();
    assistant.say('q');
    EXPECT_EQ("", assistant.report(10000));
    ::unsetenv("RTI_ASSISTANT_PORT");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
  });
}

}  // namespace

// The rti command-line tool as a real process: its hand-read arguments and usage texts, the disabled and
// no-assistant texts, refusals of values too wide for the Command message, an answer matched to its request, the
// time limit on the answer, and its commands against a real stewardd (list, kill, delete, shutdownall) inside a
// private network namespace.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "programRun.h"
#include "testAssistantListener.h"

namespace {

using QorTest::ProgramRun;

// The assistant port of these tests: not the default, so that only the environment can lead the tool to it.
constexpr int thePort = 6203;

std::string const theGeneralUsage =
    "usage: rti command [options]\n   where command choices are list,kill,delete,shutdownall\n   Specify rti "
    "command help for a specialized help statement. \n";
std::string const theListUsage = "usage: rti list [all|dorazad|hubrelay]\n";
std::string const theKillUsage = "usage: rti kill assistantHandle\n";
std::string const theDeleteUsage = "usage: rti delete assistantHandle federationHandle federateHandle\n";
std::string const theShutdownUsage = "usage: rti shutdownall\n";
std::string const theDisabledText =
    "RTI commands are not available when the Steward is disabled.\nTo enable the Steward please undefine the "
    "RTI_ASSISTANT_DISABLE environment variable.\n";
std::string const theNoConnectionText =
    "Could not establish a connection to the Steward.\nThis most likely means that no RTI components are currently "
    "running.\n";

// The environment of the tool and the assistant: the assistant switched on, on the given port.
ProgramRun::Environment assistantOn(int port) {
  return {{"RTI_ASSISTANT_DISABLE", std::nullopt},
          {"RTI_ASSISTANT_PORT", std::to_string(port)},
          {"RTI_ASSISTANT_CLIENT_PORT", std::to_string(port)}};
}

// The test process's own component clients reach the same assistant.
void switchAssistantOnHere(int port) {
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  ::setenv("RTI_ASSISTANT_PORT", std::to_string(port).c_str(), 1);
  ::setenv("RTI_ASSISTANT_CLIENT_PORT", std::to_string(port).c_str(), 1);
}

struct ToolResult {
  int status = -1;
  std::string output;
  std::string errors;
  double seconds = 0;
};

ToolResult runTool(std::vector<std::string> const& args, ProgramRun::Environment const& env,
                   std::function<void()> const& meanwhile = {}, double limit = 30) {
  ProgramRun tool("rti", args, env);
  ToolResult r;
  r.status = tool.waitForExit(limit, meanwhile);
  r.output = tool.output();
  r.errors = tool.errors();
  r.seconds = tool.seconds();
  return r;
}

std::string joined(std::vector<std::string> const& args) {
  std::string s = "rti";
  for (auto const& a : args) s += " " + a;
  return s;
}

}  // namespace

// Argument lists that do not make a command print their usage and never reach the assistant; the keywords are read
// without regard to case. A usage asked for with "help" exits with 0, any other with 2, so that a script's mistake
// does not pass for success.
TEST(RtiTool, UsageTextsForArgumentsThatMakeNoCommand) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TestAssistantListener assistant;
    ASSERT_TRUE(assistant.ok());
    struct Case {
      std::vector<std::string> args;
      std::string const& text;
      int status;
      std::string error = "";  // a word that is no command is said to be unknown on standard error, before the usage
    };
    std::vector<Case> const cases = {
        {{}, theGeneralUsage, 2},
        {{"status"}, theGeneralUsage, 2, "rti: unknown command \"status\".\n"},
        {{"foo"}, theGeneralUsage, 2, "rti: unknown command \"foo\".\n"},
        {{"status", "help"}, theGeneralUsage, 2, "rti: unknown command \"status\".\n"},
        {{"help"}, theGeneralUsage, 0},
        {{"HELP"}, theGeneralUsage, 0},
        {{"list", "help"}, theListUsage, 0},
        {{"list", "all", "extra"}, theListUsage, 2},
        {{"LIST", "forwarders"}, theListUsage, 2},
        {{"kill"}, theKillUsage, 2},
        {{"kill", "x"}, theKillUsage, 2},
        {{"kill", "example-follower"}, theKillUsage, 2},
        {{"Kill", "help"}, theKillUsage, 0},
        {{"kill", "1", "2"}, theKillUsage, 2},
        {{"kill", "1", "help"}, theKillUsage, 2},
        {{"kill", "-1"}, theKillUsage, 2},
        {{"kill", "0x"}, theKillUsage, 2},
        {{"kill", "12abc"}, theKillUsage, 2},
        {{"kill", "4294967296"}, theKillUsage, 2},
        {{"delete", "help"}, theDeleteUsage, 0},
        {{"delete"}, theDeleteUsage, 2},
        {{"delete", "1", "2"}, theDeleteUsage, 2},
        {{"delete", "1", "2", "x"}, theDeleteUsage, 2},
        {{"delete", "2", "RtiListed", "1"}, theDeleteUsage, 2},
        {{"delete", "dorazad", "1", "1"}, theDeleteUsage, 2},
        {{"delete", "1", "2", "3", "4"}, theDeleteUsage, 2},
        {{"delete", "1", "help"}, theDeleteUsage, 2},
        {{"shutdownall", "now"}, theShutdownUsage, 2},
        {{"SHUTDOWNALL", "help"}, theShutdownUsage, 0},
    };
    for (auto const& c : cases) {
      ToolResult r = runTool(c.args, assistantOn(assistant.port()));
      EXPECT_EQ(r.status, c.status) << joined(c.args);
      EXPECT_EQ(r.output, c.text) << joined(c.args);
      EXPECT_EQ(r.errors, c.error) << joined(c.args);
    }
    EXPECT_EQ(assistant.connectionsAccepted(), 0) << "a usage text sends nothing";
  });
}

// The version line in the form of the other programs', asked of the tool and of the assistant program; neither
// reaches an assistant nor starts one.
TEST(RtiTool, VersionOfTheToolAndTheAssistantProgram) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TestAssistantListener assistant;
    ASSERT_TRUE(assistant.ok());
    for (char const* program : {"rti", "stewardd"}) {
      for (char const* option : {"-v", "--version"}) {
        ProgramRun run(program, {option}, assistantOn(assistant.port()));
        EXPECT_EQ(run.waitForExit(30), 0) << program << " " << option;
        EXPECT_EQ(run.output(), std::string(program) + "  version: " QOR_VERSION_TEXT "\n") << program << " " << option;
        EXPECT_EQ(run.errors(), "") << program << " " << option;
      }
    }
    // Help asked for is the general usage, not an unknown command.
    for (char const* option : {"-h", "--help"}) {
      ProgramRun run("rti", {option}, assistantOn(assistant.port()));
      EXPECT_EQ(run.waitForExit(30), 0) << option;
      EXPECT_EQ(run.output(), theGeneralUsage) << option;
      EXPECT_EQ(run.errors(), "") << option;
    }
    EXPECT_EQ(assistant.connectionsAccepted(), 0);
  });
}

// With RTI_ASSISTANT_DISABLE set (empty too) a command prints the disabled text and shutdownall prints nothing;
// with no assistant listening, a command prints the no-connection text once its ten attempts (0.5 s apart) are
// spent, and shutdownall returns quietly. A command that no assistant took exits with 1; a shutdownall with
// nothing to shut down has done its work (0).
TEST(RtiTool, DisabledAndNoAssistant) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TestAssistantListener assistant;
    ASSERT_TRUE(assistant.ok());
    for (std::string value : {"1", ""}) {
      auto env = assistantOn(assistant.port());
      env["RTI_ASSISTANT_DISABLE"] = value;
      ToolResult list = runTool({"list"}, env);
      EXPECT_EQ(list.status, 1);
      EXPECT_EQ(list.output, theDisabledText) << "RTI_ASSISTANT_DISABLE=" << value;
      ToolResult shutdown = runTool({"shutdownall"}, env);
      EXPECT_EQ(shutdown.status, 0);
      EXPECT_EQ(shutdown.output, "");
    }
    EXPECT_EQ(assistant.connectionsAccepted(), 0) << "a disabled tool makes no connection";

    int const nobody = assistant.port() + 1;  // nothing listens there
    ToolResult list = runTool({"list", "dorazad"}, assistantOn(nobody));
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.output, theNoConnectionText);
    EXPECT_EQ(list.errors, "") << "the tool's client prints nothing of its attempts";
    EXPECT_GE(list.seconds, 4.5) << "ten attempts 0.5 s apart";
    EXPECT_LT(list.seconds, 20);
    ToolResult shutdown = runTool({"shutdownall"}, assistantOn(nobody));
    EXPECT_EQ(shutdown.status, 0);
    EXPECT_EQ(shutdown.output, "");
  });
}

// A handle that does not fit its field of the Command message (8 bits for the assistant handle, 16 for the
// federation and federate handles) is refused as a bad argument with a clear text and exit status 2; nothing
// reaches the assistant, since a cut handle would act on another component.
TEST(RtiTool, RefusesHandlesTooWideForTheCommandMessage) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TestAssistantListener assistant;
    ASSERT_TRUE(assistant.ok());
    struct Case {
      std::vector<std::string> args;
      std::string error;
    };
    std::vector<Case> const cases = {
        {{"kill", "256"},
         "rti: the assistant handle 256 is larger than 255, the largest that a command can carry; nothing was "
         "sent.\n"},
        {{"delete", "300", "1", "1"},
         "rti: the assistant handle 300 is larger than 255, the largest that a command can carry; nothing was "
         "sent.\n"},
        {{"delete", "2", "65536", "1"},
         "rti: the federation handle 65536 is larger than 65535, the largest that a command can carry; nothing was "
         "sent.\n"},
        {{"delete", "2", "1", "4294967295"},
         "rti: the federate handle 4294967295 is larger than 65535, the largest that a command can carry; nothing "
         "was sent.\n"},
    };
    for (auto const& c : cases) {
      ToolResult r = runTool(c.args, assistantOn(assistant.port()));
      EXPECT_EQ(r.status, 2) << joined(c.args);
      EXPECT_EQ(r.output, "") << joined(c.args);
      EXPECT_EQ(r.errors, c.error) << joined(c.args);
    }
    EXPECT_EQ(assistant.connectionsAccepted(), 0);
    // The widest values that fit are sent as they are, in decimal or, after 0x, in hexadecimal.
    assistant.onKind(DtAssistantCommandMsgKind, [](TestAssistantListener& l, DtAssistantMsg const& request) {
      DtAssistantCommandMsg reply(0, "done", 0, 0, 0);
      l.answer(request, reply);
    });
    ToolResult r = runTool({"delete", "0xFF", "0x0ffff", "065535"}, assistantOn(assistant.port()));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "done\n");
    auto commands = assistant.receivedOfKind(DtAssistantCommandMsgKind);
    ASSERT_EQ(commands.size(), 1u);
    auto const& sent = static_cast<DtAssistantCommandMsg const&>(*commands[0]);
    EXPECT_EQ(sent.commandType(), 4);
    EXPECT_EQ(sent.targetAssistantComponentId(), 255);
    EXPECT_EQ(sent.targetFederationHandle(), 65535);
    EXPECT_EQ(sent.targetFederateHandle(), 65535) << "a leading zero is a decimal number, not an octal one";
    EXPECT_TRUE(sent.isAssistantToAssistant());
  });
}

namespace {

// The real assistant server in this process, on a thread of its own, that introduces components as stewardd does
// and answers a Command message as the test says (or not at all).
class InProcessAssistant {
 public:
  using Answer = std::function<void(DtStewardServer&, int requester)>;
  explicit InProcessAssistant(Answer answer)
      : myServer(2, thePort, QORRti::DtInetAddr("127.0.0.1", nullptr)), myAnswer(std::move(answer)) {
    myServer.addMsgCallback(DtAssistantConnMsgKind, &onConn, this);
    myServer.addMsgCallback(DtAssistantCommandMsgKind, &onCommand, this);
    myThread = std::thread([this] {
      while (!myStop) {
        myServer.tick(0.002);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~InProcessAssistant() {
    myStop = true;
    myThread.join();
  }
  bool ok() const { return myServer.isOk(); }
  int commands() const { return myCommands; }

 private:
  static void onConn(DtAssistantMsg const& msg, void* self) {
    auto* me = static_cast<InProcessAssistant*>(self);
    int id = me->myServer.currentCompId();
    if (static_cast<DtAssistantConnMsg const&>(msg).isDisconnect()) {
      me->myServer.closeConn(id);
    } else {
      me->myServer.sendConnMsg(id, false, "");
    }
  }
  static void onCommand(DtAssistantMsg const&, void* self) {
    auto* me = static_cast<InProcessAssistant*>(self);
    ++me->myCommands;
    me->myAnswer(me->myServer, me->myServer.currentCompId());
  }

  DtStewardServer myServer;
  Answer myAnswer;
  std::atomic<bool> myStop{false};
  std::atomic<int> myCommands{0};
  std::thread myThread;
};

// A Command message that answers some other request.
void sendStaleAnswer(DtStewardServer& server, int requester) {
  DtAssistantCommandMsg stale(0, "an answer to another request", 0, 0, 0);
  stale.setSequence(0x7FFFFFF0u);
  server.sendMsgOnConn(requester, stale);
}

}  // namespace

// The tool prints the answer that carries its request's sequence number, not just any Command message; no answer
// within the time limit prints an empty line, with exit status 1.
TEST(RtiTool, AnswerMatchedBySequenceAndTimeLimit) {
  QOR_RUN_IN_PRIVATE_NETNS({
    {
      InProcessAssistant assistant([](DtStewardServer& server, int requester) {
    sendStaleAnswer(server, requester);
    server.sendAssistantCommandResponseMsg(requester, "Kill Component Command succeeded");
      });
      ASSERT_TRUE(assistant.ok());
      ToolResult kill = runTool({"KILL", "7"}, assistantOn(thePort));
      EXPECT_EQ(kill.status, 0) << kill.errors;
      EXPECT_EQ(kill.output, "Kill Component Command succeeded\n");
      EXPECT_EQ(assistant.commands(), 1);
}
{
  // Only an answer of another request comes: that is no answer.
  InProcessAssistant assistant(&sendStaleAnswer);
  ASSERT_TRUE(assistant.ok());
  ToolResult silent = runTool({"list"}, assistantOn(thePort));
  EXPECT_EQ(silent.status, 1);
  EXPECT_EQ(silent.output, "\n");
  EXPECT_EQ(silent.errors, "");
  EXPECT_GE(silent.seconds, 5.0);
  EXPECT_LT(silent.seconds, 20);
  EXPECT_GE(assistant.commands(), 1);
}
});
}

namespace {

// stewardd on the test port, with the test process's component clients beside it.
struct AssistantHost {
  ProgramRun steward{"stewardd", {"-p", std::to_string(thePort)}, assistantOn(thePort)};
  AssistantHost() { switchAssistantOnHere(thePort); }
  bool ready() { return steward.waitForOutput("stewardd listening on 127.0.0.1 port " + std::to_string(thePort)); }
};

std::unique_ptr<DtAssistantExecStateMsg> execState() {
  auto msg = std::make_unique<DtAssistantExecStateMsg>();
  bool ok = msg->setAllData(2, {1, 4}, {"Ships", "Empty"}, {2, 0}, {1, 2}, {"fedA", "fedB"}, {"hostA", "hostB"},
                            {QORRti::DtInetAddr("10.0.0.1"), QORRti::DtInetAddr("10.0.0.2")}, {DtHla1516e, DtHla1516e});
  EXPECT_TRUE(ok);
  return msg;
}

// A component client that answers the assistant's single-view requests (kind 17) with a given message, and records
// what else the assistant sent it.
template <class Client>
struct Answering {
  Client client;
  std::unique_ptr<DtAssistantMsg> answer;
  std::vector<std::unique_ptr<DtAssistantMsg>> got;
  bool silent = false;

  template <class... A>
  explicit Answering(A&&... a) : client(std::forward<A>(a)...) {
    client.addWildcardMsgCallback(&record, this);
  }
  static void record(DtAssistantMsg const& msg, void* self) {
    auto* me = static_cast<Answering*>(self);
    if (msg.msgKind() == DtAssistantStateObserveMsgKind) {
      // The assistant's own lasting observation is not the tool's request.
      auto const& observe = static_cast<DtAssistantStateObserveMsg const&>(msg);
      if (observe.isSingleView() && !me->silent && me->answer) me->client.sendMsg(*me->answer);
      return;
    }
    me->got.emplace_back(msg.clone(true));
  }
  int kindsGot(DtAssistantMsgKind kind) const {
    int n = 0;
    for (auto const& m : got) n += m->msgKind() == kind;
    return n;
  }
};

}  // namespace

// Against a real stewardd: the lists of components, dorazads (with their federations and federates) and
// forwarders; a silent dorazad is listed after the assistant's own wait; kill tells the component to exit; delete
// reaches only a dorazad. The tool's own connection is never listed.
TEST(RtiTool, CommandsAgainstARealAssistant) {
  QOR_RUN_IN_PRIVATE_NETNS({
    AssistantHost host;
    ASSERT_TRUE(host.ready()) << host.steward.output();
    ToolResult none = runTool({"list"}, assistantOn(thePort));
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.output, "No RTI Components are connected.\n");

    // Ids in order of connection: the first tool run took 1.
    Answering<DtStewardExecClient> dorazad(thePort);
    ASSERT_TRUE(dorazad.client.isConnected());
    ASSERT_EQ(dorazad.client.componentId(), 2);
    dorazad.client.updateForwarderInfo(QORRti::DtInetAddr("127.0.0.1"), 4000, QORRti::DtInetAddr("127.0.0.1"),
                                       QORRti::DtInetAddr("239.1.2.3"), 5000, QORRti::DtInetAddr("127.0.0.1"), false,
                                       QORRti::DtInetAddr(), 5001, false);
    dorazad.client.updateIsConnected(true);
    dorazad.client.sendClientInfo();
    dorazad.answer = execState();

    Answering<DtStewardForwarderClient> forwarder(AssistantForwarderComponent, thePort);
    ASSERT_EQ(forwarder.client.componentId(), 3);
    forwarder.client.updateForwarderInfo(QORRti::DtInetAddr("127.0.0.1"), 4000, QORRti::DtInetAddr("127.0.0.1"),
                                         QORRti::DtInetAddr("239.1.2.3"), 5000, QORRti::DtInetAddr("127.0.0.1"), true,
                                         QORRti::DtInetAddr(), 5001, false);
    forwarder.client.sendClientInfo();
    forwarder.answer = std::make_unique<DtAssistantForwarderStateMsg>();

    Answering<DtStewardLrcClient> lrc(thePort);
    ASSERT_EQ(lrc.client.componentId(), 4);
    // Joined to federation 1 as federate 2, through the dorazad above.
    lrc.client.updateLrcName("ShipFederate");
    lrc.client.updateConnInfo(QORRti::DtInetAddr("127.0.0.1"), 4000, QORRti::DtInetAddr("127.0.0.1"),
                              QORRti::DtInetAddr("239.1.2.3"), 5000, QORRti::DtInetAddr("127.0.0.1"), 5001, true,
                              false);
    lrc.client.updateFederationInfo(1, "Ships", 2, DtHla1516e);
    lrc.client.sendClientInfo();

    auto tickAll = [&] {
      dorazad.client.tick(0);
      forwarder.client.tick(0);
      lrc.client.tick(0);
    };
    QORRti::DtString const forwarderText =
        static_cast<DtAssistantForwarderStateMsg*>(forwarder.answer.get())->toString();

    ToolResult all = runTool({"list", "all"}, assistantOn(thePort), tickAll);
    EXPECT_EQ(all.status, 0) << all.errors;
    std::string const lrcName =
        std::string(QORRti::DtFilename::stripExtension(QORRti::DtFilename(lrc.client.getProcessName())).c_str()) +
        " (" + std::to_string(lrc.client.getPID()) + ")";
    EXPECT_NE(all.output.find("Printing Local Components\n"), std::string::npos) << all.output;
    EXPECT_NE(all.output.find("\n\nLocally Connected dorazads by Assistant ID \n   2) "), std::string::npos)
        << all.output;
    EXPECT_NE(all.output.find(" (127.0.0.1), 4000, 239.1.2.3 [127.0.0.1], 5000\n"), std::string::npos) << all.output;
    EXPECT_NE(all.output.find("\nLocally Connected Forwarders by Assistant ID \n   3) "), std::string::npos)
        << all.output;
    EXPECT_NE(all.output.find(", 5000, fully compliant\n"), std::string::npos) << all.output;
    EXPECT_NE(all.output.find("\nLocally Connected LRCs by Assistant ID \n   4) " + lrcName + "\n"), std::string::npos)
        << all.output;
    EXPECT_EQ(all.output.find("StewardToAssistantClient"), std::string::npos) << "the tool itself is not listed";

    ToolResult dorazads = runTool({"List", "E"}, assistantOn(thePort), tickAll);
    EXPECT_EQ(dorazads.status, 0) << dorazads.errors;
    std::string const federations = "\t1) Ships \n\t   1) fedA (hostA)\n\t   2) fedB (hostB)\n\t4) Empty \n";
    EXPECT_NE(dorazads.output.find("Information from local dorazad Connections\n   2) "), std::string::npos)
        << dorazads.output;
    EXPECT_NE(dorazads.output.find(" (127.0.0.1), 4000, 5000, 239.1.2.3[127.0.0.1]\n" + federations + "\n\n\n"),
              std::string::npos)
        << dorazads.output;
    EXPECT_LT(dorazads.seconds, 2.0) << "an answering dorazad is listed without waiting for the time-out";

    ToolResult forwarders = runTool({"list", "hubrelay"}, assistantOn(thePort), tickAll);
    EXPECT_EQ(forwarders.status, 0) << forwarders.errors;
    EXPECT_EQ(forwarders.output, std::string(forwarderText.c_str()) + "\n\n");

    // A dorazad that keeps silent is listed without its federations once the assistant's wait is over.
    dorazad.silent = true;
    ToolResult late = runTool({"list", "dorazad"}, assistantOn(thePort), tickAll);
    EXPECT_EQ(late.status, 0) << late.errors;
    EXPECT_NE(late.output.find("239.1.2.3[127.0.0.1]\n\n\n"), std::string::npos) << late.output;
    EXPECT_GE(late.seconds, 2.0);

    // A delete is checked against the federations the dorazad lists (1 Ships with federates 1 and 2, 4 Empty); one
    // that names nothing there fails and never reaches the dorazad.
    dorazad.silent = false;
    struct WrongDelete {
      std::vector<std::string> args;
      std::string said;
    } const wrongDeletes[] = {
        {{"delete", "4", "1", "2"}, "Delete Federate Command failed, no dorazad Component known by that Id\n"},
        {{"delete", "2", "3", "1"}, "Delete Federate Command failed, dorazad 2 runs no federation 3\n"},
        {{"delete", "2", "1", "3"},
         "Delete Federate Command failed, federation 1 (Ships) of dorazad 2 has no federate 3\n"},
        {{"delete", "2", "4", "1"},
         "Delete Federate Command failed, federation 4 (Empty) of dorazad 2 has no federate 1\n"},
    };
    for (auto const& c : wrongDeletes) {
      ToolResult wrongDelete = runTool(c.args, assistantOn(thePort), tickAll);
      EXPECT_EQ(wrongDelete.status, 1) << "a command the assistant could not carry out fails: " << joined(c.args);
      EXPECT_EQ(wrongDelete.output, c.said);
    }
    EXPECT_EQ(dorazad.kindsGot(DtAssistantDeleteFederateMsgKind), 0);
    ToolResult deleted = runTool({"delete", "2", "1", "2"}, assistantOn(thePort), tickAll);
    EXPECT_EQ(deleted.status, 0) << deleted.errors;
    EXPECT_EQ(deleted.output, "Delete federate Component Command sent to dorazad\n");
    for (int i = 0; i < 2000 && dorazad.kindsGot(DtAssistantDeleteFederateMsgKind) == 0; ++i) {
      tickAll();
      QORRti::DtSleep(0.001);
    }
    ASSERT_EQ(dorazad.kindsGot(DtAssistantDeleteFederateMsgKind), 1);
    // A dorazad that does not list its federations in time still gets the delete, and the tool hears that nothing
    // was checked.
    dorazad.silent = true;
    ToolResult unchecked = runTool({"delete", "2", "1", "2"}, assistantOn(thePort), tickAll);
    EXPECT_EQ(unchecked.status, 0) << unchecked.errors;
    EXPECT_EQ(unchecked.output,
              "Delete federate Component Command sent to dorazad (it did not list its federations in time: the "
              "federate was not checked)\n");
    EXPECT_GE(unchecked.seconds, 2.0);
    for (int i = 0; i < 2000 && dorazad.kindsGot(DtAssistantDeleteFederateMsgKind) < 2; ++i) {
      tickAll();
      QORRti::DtSleep(0.001);
    }
    ASSERT_EQ(dorazad.kindsGot(DtAssistantDeleteFederateMsgKind), 2);
    dorazad.silent = false;
    for (auto const& m : dorazad.got) {
      if (m->msgKind() != DtAssistantDeleteFederateMsgKind) continue;
      EXPECT_EQ(static_cast<DtAssistantDeleteFederateMsg const&>(*m).federationHandle(), 1u);
      EXPECT_EQ(static_cast<DtAssistantDeleteFederateMsg const&>(*m).federateHandle(), 2u);
    }

    ToolResult unknown = runTool({"kill", "99"}, assistantOn(thePort), tickAll);
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.output, "Kill Command failed, no component known by that Id\n");
    ToolResult killed = runTool({"kill", "4"}, assistantOn(thePort), tickAll);
    EXPECT_EQ(killed.status, 0);
    EXPECT_EQ(killed.output, "Kill Component Command succeeded\n");
    for (int i = 0; i < 2000 && !lrc.client.isShutDown(); ++i) {
      tickAll();
      QORRti::DtSleep(0.001);
    }
    EXPECT_TRUE(lrc.client.isShutDown()) << "the killed component was told to exit";
    for (int i = 0; i < 2000 && dorazad.kindsGot(DtAssistantDeleteFederateMsgKind) < 3; ++i) {
      tickAll();
      QORRti::DtSleep(0.001);
    }
    ASSERT_EQ(dorazad.kindsGot(DtAssistantDeleteFederateMsgKind), 3) << "its dorazad resigns the killed federate";
    auto const& resign = static_cast<DtAssistantDeleteFederateMsg const&>(*dorazad.got.back());
    EXPECT_EQ(resign.federationHandle(), 1u);
    EXPECT_EQ(resign.federateHandle(), 2u);
    EXPECT_FALSE(dorazad.client.isShutDown());
    EXPECT_FALSE(forwarder.client.isShutDown());
    EXPECT_EQ(host.steward.end(SIGTERM), 0);
  });
}

// A list of dorazads or hubrelays with none connected says so, instead of printing nothing.
TEST(RtiTool, ListsOfNoDorazadOrHubrelaySaySo) {
  QOR_RUN_IN_PRIVATE_NETNS({
    AssistantHost host;
    ASSERT_TRUE(host.ready()) << host.steward.output();
    Answering<DtStewardLrcClient> lrc(thePort);
    ASSERT_TRUE(lrc.client.isConnected());
    auto tick = [&] { lrc.client.tick(0); };
    for (char const* which : {"hubrelay", "f"}) {
      ToolResult r = runTool({"list", which}, assistantOn(thePort), tick);
      EXPECT_EQ(r.status, 0) << which;
      EXPECT_EQ(r.output, "No local hubrelay Components.\n\n") << which;
    }
    ToolResult r = runTool({"list", "dorazad"}, assistantOn(thePort), tick);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "No local dorazad Components.\n\n");
    EXPECT_EQ(host.steward.end(SIGTERM), 0);
  });
}

// shutdownall ends the assistant, which tells every component to stop using it first; the tool returns once the
// assistant has closed its link. The component goes when told, as a federate's process does.
TEST(RtiTool, ShutdownallEndsTheAssistant) {
  QOR_RUN_IN_PRIVATE_NETNS({
    AssistantHost host;
    ASSERT_TRUE(host.ready()) << host.steward.output();
    auto lrc = std::make_unique<Answering<DtStewardLrcClient>>(thePort);
    ASSERT_TRUE(lrc->client.isConnected());
    bool told = false;
    auto tick = [&] {
      if (!lrc) return;
      lrc->client.tick(0);
      if (!lrc->client.isShutDown()) return;
      told = true;
      lrc.reset();
    };
    ToolResult r = runTool({"ShutdownAll"}, assistantOn(thePort), tick);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(host.steward.waitForExit(10), 0) << host.steward.output();
    for (int i = 0; i < 2000 && !told; ++i) {
      tick();
      QORRti::DtSleep(0.001);
    }
    EXPECT_TRUE(told);
    EXPECT_LT(r.seconds, 10) << "the assistant went once its component had gone";
  });
}

namespace {

// Another host: a network namespace of its own, held by a child process, reached through the veth pair (this side
// 10.254.0.1, the other 10.254.0.2). The tool runs there through setns.
class OtherHost {
 public:
  OtherHost() {
    int ready[2], go[2], done[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0 || ::pipe(done) != 0) return;
    myHolder = ::fork();
    if (myHolder == 0) {
      ::alarm(120);
      char c = 'r';
      if (::unshare(CLONE_NEWNET) != 0 || ::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(90);
      for (std::vector<char const*> step : {std::vector<char const*>{"ip", "link", "set", "lo", "up"},
                                            {"ip", "addr", "add", "10.254.0.2/24", "dev", "qortest1"},
                                            {"ip", "link", "set", "qortest1", "up"}}) {
        if (!QorTest::detail::runProgram(step).empty()) ::_exit(91);
      }
      if (::write(done[1], &c, 1) != 1) ::_exit(92);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    ::close(go[0]);
    ::close(done[1]);
    char c = 0;
    if (::read(ready[0], &c, 1) == 1 &&
        QorTest::detail::runProgram({"ip", "link", "set", "qortest1", "netns", std::to_string(myHolder).c_str()})
            .empty()) {
      c = 'g';
      myOk = ::write(go[1], &c, 1) == 1 && ::read(done[0], &c, 1) == 1;
    }
    for (int fd : {ready[0], go[1], done[0]}) ::close(fd);
  }
  ~OtherHost() {
    if (myHolder > 0) {
      ::kill(myHolder, SIGKILL);
      ::waitpid(myHolder, nullptr, 0);
    }
  }
  bool ok() const { return myOk; }

  ToolResult runTool(std::vector<std::string> const& args, ProgramRun::Environment const& env,
                     std::function<void()> const& meanwhile = {}, double limit = 30) {
    std::string const ns = "/proc/" + std::to_string(myHolder) + "/ns/net";
    ProgramRun tool("rti", args, env, [&] {
      int fd = ::open(ns.c_str(), O_RDONLY);
      if (fd < 0 || ::setns(fd, CLONE_NEWNET) != 0) ::_exit(93);
      ::close(fd);
    });
    ToolResult r;
    r.status = tool.waitForExit(limit, meanwhile);
    r.output = tool.output();
    r.errors = tool.errors();
    r.seconds = tool.seconds();
    return r;
  }

 private:
  pid_t myHolder = -1;
  bool myOk = false;
};

}  // namespace

// Only the tool of this host stops or removes components and shuts the assistant down; another host's tool may
// list, and is told that the rest is refused (its shutdownall ends with an error once the assistant has stayed).
TEST(RtiTool, StopsAndRemovesOnlyOnRequestFromThisHost) {
  QOR_RUN_IN_PRIVATE_NETNS_WITH_VETH({
    auto env = assistantOn(thePort);
    env["RTI_ASSISTANT_INTERFACE"] = "10.254.0.1";
    ProgramRun steward("stewardd", {"-p", std::to_string(thePort)}, env);
    ASSERT_TRUE(steward.waitForOutput("stewardd listening on 10.254.0.1 port " + std::to_string(thePort)))
        << steward.output() << steward.errors();
    switchAssistantOnHere(thePort);
    ::setenv("RTI_ASSISTANT_INTERFACE", "10.254.0.1", 1);
    Answering<DtStewardLrcClient> lrc(thePort);
    ASSERT_TRUE(lrc.client.isConnected());
    ASSERT_EQ(lrc.client.componentId(), 1);
    auto tick = [&] { lrc.client.tick(0); };
    OtherHost other;
    ASSERT_TRUE(other.ok()) << "cannot make a second host";

    ToolResult list = other.runTool({"list"}, env, tick);
    EXPECT_EQ(list.status, 0) << list.errors;
    EXPECT_NE(list.output.find("\nLocally Connected LRCs by Assistant ID \n   1) LRC #1\n"), std::string::npos)
        << list.output;
    std::string const refused = "Command refused: components are stopped or removed only on request from this host\n";
    ToolResult kill = other.runTool({"kill", "1"}, env, tick);
    EXPECT_EQ(kill.status, 1) << "a refused command fails";
    EXPECT_EQ(kill.output, refused);
    ToolResult remove = other.runTool({"delete", "1", "1", "1"}, env, tick);
    EXPECT_EQ(remove.status, 1);
    EXPECT_EQ(remove.output, refused);
    // The tool waits 35 s for an assistant that shuts down in stages.
    ToolResult shutdown = other.runTool({"shutdownall"}, env, tick, 60);
    EXPECT_EQ(shutdown.status, 1);
    EXPECT_EQ(shutdown.errors, "rti: the Steward did not shut down within 35 seconds.\n");
    EXPECT_FALSE(steward.ended()) << "the assistant stays";
    tick();
    EXPECT_FALSE(lrc.client.isShutDown()) << "the component was not told to exit";

    // This host's tool, through the same interface address.
    ToolResult localKill = runTool({"kill", "1"}, env, tick);
    EXPECT_EQ(localKill.output, "Kill Component Command succeeded\n");
    for (int i = 0; i < 2000 && !lrc.client.isShutDown(); ++i) {
      tick();
      QORRti::DtSleep(0.001);
    }
    EXPECT_TRUE(lrc.client.isShutDown());
    ToolResult localShutdown = runTool({"shutdownall"}, env);
    EXPECT_EQ(localShutdown.status, 0) << localShutdown.errors;
    EXPECT_EQ(steward.waitForExit(10), 0);
  });
}

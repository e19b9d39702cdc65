// The component client against a listener that plays the assistant's side of the wire with the real message
// classes (testAssistantListener.h), on a free loopback port.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardClient.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardShmExecClient.h>
#include <QOR/assistant/stewardToAssistantClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>

#include "captureNotify.h"
#include "loopbackServer.h"
#include "privateNetns.h"
#include "testAssistantListener.h"

namespace {

// Sets (or with null unsets) an environment variable for the scope.
class EnvVar {
 public:
  // The old value is copied into a string before setenv runs, since the pointer from getenv may no
  // longer be valid afterwards. setenv also copies the new value, so a caller may pass the c_str()
  // of a temporary as the value. The name is another matter, see myName.
  EnvVar(char const* name, char const* value) : myName(name) {
    // The comma makes both assignments depend on the if. myHad keeps a variable that was set to an
    // empty string apart from one that was not set, which myOld alone could not do.
    if (char const* old = std::getenv(name)) myOld = old, myHad = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Puts back what the constructor found: the old text, even an empty one, or no variable at all.
  // Two guards for one name may be nested, because scopes end in reverse order and the inner one
  // restores the value that the outer one set.
  ~EnvVar() { myHad ? setenv(myName, myOld.c_str(), 1) : unsetenv(myName); }

 private:
  // Only the pointer is kept, so the name must outlive the guard. The callers here pass string
  // literals.
  char const* myName;
  std::string myOld;
  bool myHad = false;
};

// The tests run with the assistant switched off (the test environment sets RTI_ASSISTANT_DISABLE); these switch it
// on, keep DISPLAY fixed (with a platform that needs no X server behind it: the client starts no steward for a
// display nobody serves) and stay quiet.
class StewardClientTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so these members set the environment before the
  // test body creates a client and restore it after the body's locals are gone. A test that needs
  // another value puts its own EnvVar on top, as the tests of the disable switch do.
  EnvVar myOn{"RTI_ASSISTANT_DISABLE", nullptr};
  EnvVar myIface{"RTI_ASSISTANT_INTERFACE", nullptr};
  EnvVar myDisplay{"DISPLAY", ":7"};
  EnvVar myPlatform{"QT_QPA_PLATFORM", "offscreen"};
  NotifyStateGuard myGuard;
  // Declared last, so it is built after the guard above it and destroyed before it. It collects
  // fatal, warning and info output for the whole test. A test that wants to judge only a later
  // step clears it first.
  CaptureNotify myCapture{{&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo}, 1};
};

// A client that counts its connection attempts and program starts. It starts the assistant program only when told
// to: a steward started for a display stays by default, and would outlive the test.
class CountingClient : public DtStewardClient {
 public:
  // Construction alone makes no counted connection attempt: the tests call initialize()
  // afterwards, when the overrides below are in effect. A virtual call from the base constructor
  // would not reach them.
  explicit CountingClient(int port, DtAssistantComponentType type = AssistantLrcComponent)
      : DtStewardClient(type, port) {}
  // Counts before it hands over to the real attempt, so failed and refused attempts are counted
  // like successful ones.
  int makeSingleConnectionAttempt() override {
    ++attempts;
    return DtStewardClient::makeSingleConnectionAttempt();
  }
  // The request is counted whether or not it is carried out. With spawns false the && stops there:
  // the base method is not called, no process is created and the client is told that the start
  // failed.
  bool startAssistant() override {
    ++starts;
    return spawns && DtStewardClient::startAssistant();
  }
  // Stands in for a component's own report with a notify message, which a test can look for at the
  // listener under DtAssistantNotifyMsgKind. The counter shows when the base class asks for the
  // report by itself.
  void sendClientInfo() override {
    ++infos;
    sendNotifyMsg("info", 2);
  }
  bool spawns = false;
  int attempts = 0;
  int starts = 0;
  int infos = 0;
};

// Ticks the client until the condition holds, for at most `seconds`.
template <class Pred>
bool tickUntil(DtStewardClient& client, Pred done, double seconds) {
  // Each round sleeps 10 ms, so 5 seconds become 500 rounds. The time spent inside tick() comes on
  // top, which makes the limit approximate. The condition is tested before each tick, so a client
  // that already meets it is not ticked at all.
  for (int i = 0; i < static_cast<int>(seconds * 100) && !done(); ++i) {
    client.tick(0);
    QORRti::DtSleep(0.01);
  }
  // Asks once more, so that a condition met by the very last tick still counts. The predicate is
  // therefore evaluated repeatedly and must not change what it tests.
  return done();
}

std::unique_ptr<DtAssistantConnQueryMsg> queryAnswer(char const* name) {
  auto msg = std::make_unique<DtAssistantConnQueryMsg>();
  msg->setLRCParameters(name, false, "", QORRti::DtInetAddr("10.1.2.3"), 4001, QORRti::DtInetAddr("0.0.0.0"),
                        QORRti::DtInetAddr("229.7.7.7"), 4000, QORRti::DtInetAddr("0.0.0.0"), 5000, true, false, true);
  return msg;
}

}  // namespace

TEST_F(StewardClientTest, KeepsTheIdsTheAssistantGivesAndResendsItsInformationAfterAReconnection) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  CountingClient first(assistant.port());
  ASSERT_TRUE(first.initialize());
  EXPECT_TRUE(first.isConnected());
  EXPECT_EQ(first.componentId(), 1);
  // The base class calls sendClientInfo() only on a reconnection. After a first connection the
  // component has to call it itself, once it has something to report.
  EXPECT_EQ(first.infos, 0) << "the first connection leaves the report to the component";
  auto conns = assistant.receivedOfKind(DtAssistantConnMsgKind);
  ASSERT_EQ(conns.size(), 1u);
  auto const& conn = static_cast<DtAssistantConnMsg const&>(*conns[0]);
  EXPECT_EQ(conn.componentType(), AssistantLrcComponent);
  EXPECT_FALSE(conn.isDisconnect());
  EXPECT_EQ(conn.display(), QORRti::DtString(":7"));

  // The assistant loses the connection; the next tick reconnects, gets a new id and reports the component again.
  assistant.dropConnection();
  // The first connection was given id 1, so waiting for id 2 shows that a new Conn was sent and
  // answered. Waiting for isConnected() could succeed on the state from before the drop was
  // noticed.
  ASSERT_TRUE(tickUntil(
      first, [&] { return first.componentId() == 2; }, 10))
      << first.componentId();
  EXPECT_EQ(first.numSuccessfulConnections(), 2);
  // The client called the report itself, exactly once, during the reconnection. The override sends
  // a notify message, and the wait that follows checks that it really arrived over the new
  // connection.
  EXPECT_EQ(first.infos, 1);
  ASSERT_TRUE(assistant.waitForKind(DtAssistantNotifyMsgKind, 1, 5));
  EXPECT_EQ(assistant.receivedOfKind(DtAssistantConnMsgKind).size(), 2u);

  // Another component of the host gets the next id; ids are never given twice.
  CountingClient second(assistant.port());
  ASSERT_TRUE(second.initialize());
  // The first client's two connections used up ids 1 and 2, so the next one is 3, although only
  // two components are connected.
  EXPECT_EQ(second.componentId(), 3);
  EXPECT_EQ(first.componentId(), 2);
}

TEST_F(StewardClientTest, DisableMeansNoAttemptEvenWhenEmpty) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  // The presence of the variable decides, not its text: an empty value and "no" switch the client
  // off just as "1" does.
  for (char const* value : {"", "1", "no"}) {
    EnvVar off("RTI_ASSISTANT_DISABLE", value);
    CountingClient client(assistant.port());
    // Being switched off is not a failure, so initialize() returns true without a connection. A
    // caller that needs to know whether there is a connection must ask isConnected().
    EXPECT_TRUE(client.initialize()) << '"' << value << '"';
    EXPECT_TRUE(client.isDisabled());
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.attempts, 0);
    EXPECT_FALSE(client.sendMsg(DtAssistantSignalTickedMsg()));
    EXPECT_FALSE(client.tick(0));
  }
  // Gives a connection that was wrongly begun time to reach the listener before the count is read.
  // One listener serves all three values, so the zero covers every round.
  QORRti::DtSleep(0.1);
  EXPECT_EQ(assistant.connectionsAccepted(), 0);
}

TEST_F(StewardClientTest, GivesUpAfterTenAttemptsForItsWholeLife) {
  QorTest::HeldLoopbackPort refusing;  // nothing listens there, nor can anything else take it meanwhile
  unsigned short const port = refusing.port();
  ASSERT_NE(port, 0);
  CountingClient client(port);
  auto const before = std::chrono::steady_clock::now();
  // This call runs through all the attempts and reports the failure. The call further down returns
  // true instead, because by then the client counts as disabled and initialize() treats that as
  // nothing to do.
  EXPECT_FALSE(client.initialize());
  double const took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  EXPECT_EQ(client.attempts, 10);
  EXPECT_EQ(client.numFailedAttempts(), 10);
  // Ten failed attempts with a pause after each take at least ten pauses. Were the last pause left
  // out, the time could fall below this bound.
  EXPECT_GE(took, 10 * DtStewardClient::theSleepBetweenAssistantConnectAttempts) << "a pause after every failure";
  EXPECT_EQ(client.starts, 1) << "the assistant program is tried once";
  EXPECT_EQ(client.lastConnectionResult(), DtStewardClient::DtConnectFailed);
  EXPECT_TRUE(client.isDisabled());
  EXPECT_TRUE(myCapture.contains("Failed to connect to Steward.")) << myCapture.text();
  // Later set-ups and traffic make no further attempt at once.
  myCapture.clear();
  // The captured text was cleared just before, so the check for silence at the end of the test
  // covers everything from here on, including the later attempt.
  EXPECT_TRUE(client.initialize());
  EXPECT_FALSE(client.tick(0));
  EXPECT_FALSE(client.sendMsg(DtAssistantSignalTickedMsg()));
  EXPECT_EQ(client.attempts, 10);
  // Its ticks look again once a connection test interval (5 s) has passed: one quiet attempt, no program started,
  // and no more until the next interval.
  ASSERT_TRUE(tickUntil(
      client, [&] { return client.attempts > 10; }, 20))
      << client.attempts;
  // The wait ends as soon as the count exceeds 10, and this equality shows that one tick added a
  // single attempt, not another round of ten. The tick after it adds none, because the new
  // interval has only begun.
  EXPECT_EQ(client.attempts, 11);
  EXPECT_FALSE(client.tick(0));
  EXPECT_EQ(client.attempts, 11);
  EXPECT_EQ(client.starts, 1);
  EXPECT_TRUE(client.isDisabled());
  EXPECT_TRUE(client.looksForAnAssistantLater());
  EXPECT_EQ(myCapture.text(), "");
}

// Only a component looks again later: the client of the assistant program and of the tool, which live for one
// request, and a client switched off never do.
TEST_F(StewardClientTest, OnlyAComponentThatGaveUpLooksAgainLater) {
  QorTest::HeldLoopbackPort refusing;
  ASSERT_NE(refusing.port(), 0);
  {
    // The same refusing port as for a component, but with the tool's type: the client gives up in
    // the same way and differs only in what it does afterwards.
    CountingClient tool(refusing.port(), AssistantToAssistantComponent);
    tool.initialize();
    EXPECT_TRUE(tool.isDisabled());
    EXPECT_FALSE(tool.looksForAnAssistantLater());
  }
  // Set only after the block above, so the tool's client ran with the assistant switched on and
  // gave up by itself. From here on the disabled state comes from the variable instead.
  EnvVar off("RTI_ASSISTANT_DISABLE", "1");
  CountingClient client(refusing.port());
  EXPECT_TRUE(client.initialize());
  EXPECT_FALSE(client.looksForAnAssistantLater());
}

TEST_F(StewardClientTest, ARefusalEndsTheAttemptsAndSaysWhy) {
  // The client's own display is :7, from the fixture. A refusal that names the same display is a
  // plain rejection, while one that names :3 tells the client that the assistant serves another
  // display. That is how one refusal message leads to two results and two texts.
  struct Case {
    char const* display;
    int result;
    char const* text;
  } const cases[] = {
      {":7", DtStewardClient::DtRejected, "Connection to the Steward was rejected."},
      {":3", DtStewardClient::DtOtherDisplay, "An Steward is already running on this machine on another\ndisplay."},
  };
  for (auto const& c : cases) {
    TestAssistantListener assistant;
    ASSERT_TRUE(assistant.ok());
    assistant.refuseWithDisplay(c.display);
    // The capture belongs to the fixture and lives through both rounds. Clearing it makes each
    // round look for its text in its own output only.
    myCapture.clear();
    CountingClient client(assistant.port());
    EXPECT_FALSE(client.initialize());
    EXPECT_EQ(client.lastConnectionResult(), c.result) << c.display;
    EXPECT_EQ(client.attempts, 1) << "a refusal ends the attempts";
    // The client asks for the program once in this set-up too. CountingClient declines, so the
    // refusing listener stays the only party that can answer.
    EXPECT_EQ(client.starts, 1);
    EXPECT_FALSE(client.isConnected());
    EXPECT_TRUE(myCapture.contains(c.text)) << myCapture.text();
  }
}

TEST_F(StewardClientTest, AnAnswerIsMatchedToItsRequestBySequenceNumber) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  // Before the answer, a ConnQuery of the same kind that answers another request (another sequence number).
  assistant.onKind(DtAssistantConnQueryMsgKind, [](TestAssistantListener& l, DtAssistantMsg const& request) {
    // The stale answer has the right kind and arrives first, so a client that matched by kind
    // alone would return the name "stale". The offset of 1000 keeps its sequence number away from
    // the request's own.
    auto stale = queryAnswer("stale");
    stale->setSequence(request.sequence() + 1000);
    l.send(*stale);
    auto right = queryAnswer("right");
    // answer() takes the request in order to tie the reply to it. send(), used for the stale
    // message, leaves the sequence number as the handler set it.
    l.answer(request, *right);
  });
  // The component clients connect in their constructors, so there is no initialize() call here and
  // isConnected() can be checked at once.
  DtStewardLrcClient client(assistant.port());
  ASSERT_TRUE(client.isConnected());
  // The flags and the name start with values opposite to or different from the expected ones: pre
  // and full go from true to false, dorazad from false to true. The checks after the call can
  // therefore pass only if the answer was really written to them.
  QORRti::DtString name("unset"), config;
  QORRti::DtInetAddr tcp, tcpIf, udp, udpIf;
  int tcpPort = 0, udpPort = 0, fwdPort = 0;
  bool pre = true, dorazad = false, full = true;
  ASSERT_TRUE(client.sendLRCConnQueryMsg(false, name, pre, config, tcp, tcpPort, tcpIf, udp, udpPort, udpIf, fwdPort,
                                         dorazad, full));
  EXPECT_EQ(name, QORRti::DtString("right"));
  EXPECT_EQ(tcp.toDtString(false), QORRti::DtString("10.1.2.3"));
  EXPECT_EQ(tcpPort, 4001);
  EXPECT_EQ(udpPort, 4000);
  EXPECT_EQ(fwdPort, 5000);
  EXPECT_TRUE(dorazad);
  EXPECT_FALSE(pre);
  EXPECT_FALSE(full);

  // A refused answer leaves the out-parameters as they were, and the answer is all a refusal says: the client
  // prints nothing of its own.
  assistant.onKind(DtAssistantConnQueryMsgKind, [](TestAssistantListener& l, DtAssistantMsg const& request) {
    auto refused = queryAnswer("refused");
    refused->setAccepted(false);
    l.answer(request, *refused);
  });
  myCapture.clear();
  // The leading true marks this query as one that follows an error. It travels in the message and
  // is read back through isError() on the second query received.
  EXPECT_FALSE(client.sendLRCConnQueryMsg(true, name, pre, config, tcp, tcpPort, tcpIf, udp, udpPort, udpIf, fwdPort,
                                          dorazad, full));
  EXPECT_EQ(name, QORRti::DtString("right"));
  // Collected before the forwarder client exists, so the list holds just the two queries of the
  // LRC client, in the order they were sent.
  auto queries = assistant.receivedOfKind(DtAssistantConnQueryMsgKind);
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_TRUE(static_cast<DtAssistantConnQueryMsg const&>(*queries[1]).isError());
  DtStewardForwarderClient forwarder(AssistantForwarderComponent, assistant.port());
  ASSERT_TRUE(forwarder.isConnected());
  QORRti::DtInetAddr additional;
  // The forwarder's query has an extra address among its out-parameters, but the same rule for a
  // refusal. The name still holds "right" from the first query, so finding it unchanged shows that
  // the refusal wrote nothing here either.
  EXPECT_FALSE(forwarder.sendForwardingComponentConnQueryMsg(false, name, pre, config, tcp, tcpPort, tcpIf, udp,
                                                             udpPort, udpIf, additional, fwdPort, full));
  EXPECT_EQ(name, QORRti::DtString("right"));
  EXPECT_FALSE(myCapture.contains("No connection was chosen")) << myCapture.text();
}

// The verbose traces of what the client sends and receives are stamped with the clock's time string: elapsed and
// absolute time, then the time of day.
TEST_F(StewardClientTest, ItsTracesCarryTheClocksTimeString) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  CountingClient client(assistant.port());
  ASSERT_TRUE(client.initialize());
  assistant.onKind(DtAssistantCommandMsgKind, [](TestAssistantListener& l, DtAssistantMsg const& request) {
    DtAssistantCommandMsg reply(0, "done", 0, 0, 0);
    l.answer(request, reply);
  });
  // Created after the connection is up, so the captured text begins with the exchange below and
  // not with the traces of connecting.
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  DtAssistantCommandMsg request(0, "ask", 0, 0, 0);
  // sendMsgAndWait() hands the answer over as a raw pointer that the caller must delete, hence the
  // unique_ptr. On a timeout it is null.
  std::unique_ptr<DtAssistantMsg> answer(client.sendMsgAndWait(request, DtAssistantCommandMsgKind, 5));
  ASSERT_NE(answer, nullptr);
  client.sendNotifyMsg("traced", 1);
  // Matches for example " at time 12.5 - 1.7e+09 - 09:05:33" and a line end. The number pattern
  // admits signs and exponents because the two times are printed as floating-point values. In the
  // raw string, \n reaches the regex engine as an escape, which reads it as a newline.
  std::string const stamp = R"( at time [-+.0-9e]+ - [-+.0-9e]+ - [0-9]{2}:[0-9]{2}:[0-9]{2}\n)";
  // One line for the request, one for its answer and one for the plain notify message sent after
  // them. Each must carry the stamp directly behind its text.
  for (char const* line : {"Assistant Client Send Message and wait", "Assistant Client Received Message",
                           "Assistant Client Sent Message"}) {
    EXPECT_TRUE(std::regex_search(verbose.text(), std::regex(line + stamp))) << line << "\n" << verbose.text();
  }
}

TEST_F(StewardClientTest, AWaitEndsAtItsTimeLimit) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  CountingClient client(assistant.port());
  ASSERT_TRUE(client.initialize());
  // The empty handler swallows the request, so the wait can end only through its limit of one
  // second.
  assistant.onKind(DtAssistantCommandMsgKind, [](TestAssistantListener&, DtAssistantMsg const&) {});
  DtAssistantCommandMsg request(0, "ask", 0, 0, 0);
  std::unique_ptr<DtAssistantMsg> answer(client.sendMsgAndWait(request, DtAssistantCommandMsgKind, 1));
  EXPECT_EQ(answer, nullptr);
  EXPECT_TRUE(myCapture.contains("Timeout waiting for response from assistant.")) << myCapture.text();
  // A timeout gives up this answer, not the connection: the client can go on sending.
  EXPECT_TRUE(client.isConnected());
}

TEST_F(StewardClientTest, AnExitDuringAWaitThrows) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  // Sends an exit message in place of the answer. The client is inside its wait at that moment, so
  // the wait itself has to recognise the message, and not a later tick().
  assistant.onKind(DtAssistantConnQueryMsgKind, [](TestAssistantListener& l, DtAssistantMsg const&) {
    DtAssistantExitMsg exitMsg;
    l.send(exitMsg);
  });
  DtStewardLrcClient client(assistant.port());
  ASSERT_TRUE(client.isConnected());
  QORRti::DtString name, config;
  QORRti::DtInetAddr tcp, tcpIf, udp, udpIf;
  int tcpPort = 0, udpPort = 0, fwdPort = 0;
  bool pre = false, dorazad = false, full = false;
  // Stays empty if nothing is thrown, so the comparison below also fails when the exception is
  // missing. The expected text starts with the exception's type name, which message() puts in
  // front.
  std::string what;
  try {
    client.sendLRCConnQueryMsg(false, name, pre, config, tcp, tcpPort, tcpIf, udp, udpPort, udpIf, fwdPort, dorazad,
                               full);
  } catch (QORRti::DtException const& e) {
    what = e.message();
  }
  EXPECT_EQ(what, "DtException: Received shutdown message from Steward while waiting for response.");
  EXPECT_TRUE(client.isShutDown());
  EXPECT_FALSE(client.initialize()) << "a shut-down client does not reconnect";
}

// The process-wide threshold takes the level the assistant sends on this component's link, whatever the trailer.
TEST_F(StewardClientTest, ANotifyLevelFromTheAssistantBecomesTheProcesssLevel) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  CountingClient client(assistant.port());
  ASSERT_TRUE(client.initialize());
  ASSERT_EQ(client.componentId(), 1);
  // Starts from a level that the first case changes. The levels then run 1, 2, 0, 3, 4, each
  // different from the one before, so no wait below can be satisfied by a level left over from the
  // previous round.
  QORRti::DtNotifyLevel = 1;
  // This client has id 1. The cases cover a message with no trailer, one addressed to another
  // component (2) and one addressed to this client (1), and the level is taken in all of them.
  struct Case {
    int addressedTo;  // -1: no trailer
    int level;
    int want;
  } const cases[] = {{-1, 2, 2}, {2, 0, 0}, {1, 3, 3}, {-1, 4, 4}};
  int sent = 0;
  for (auto const& c : cases) {
    DtAssistantNtfyLvlUpdateMsg update;
    update.setNotifyLevel(c.level);
    if (c.addressedTo >= 0) update.setCompId(c.addressedTo);
    ASSERT_TRUE(assistant.send(update));
    ++sent;
    ASSERT_TRUE(tickUntil(
        client, [&] { return QORRti::DtNotifyLevel == c.want; }, 2))
        << "to " << c.addressedTo << " level " << c.level << " now " << QORRti::DtNotifyLevel;
    // One more tick after the level was reached, to show that it stays and is not put back by the
    // client's regular work.
    client.tick(0);
    EXPECT_EQ(QORRti::DtNotifyLevel, c.want) << "to " << c.addressedTo << " level " << c.level;
  }
  EXPECT_EQ(sent, 4);
}

TEST_F(StewardClientTest, DisconnectCallbacksAndRemovalOfOneRegistration) {
  CountingClient client(QorTest::freeLoopbackPort());
  int calls = 0;
  // Kept in one variable because a registration is found again by its function and data pointers.
  // Writing the same lambda a second time would give a different function, and the removal would
  // not match.
  auto count = [](void* data) { ++*static_cast<int*>(data); };
  // The same pair may be registered twice and is then called twice: calls goes from 0 to 2 on the
  // first disconnect.
  client.addDisconnectCallback(count, &calls);
  client.addDisconnectCallback(count, &calls);
  client.processDisconnect();
  EXPECT_EQ(calls, 2);
  // Takes away one of the two equal registrations. The next line has the same function but other
  // data, so it matches nothing, and the following disconnect adds just one call, giving 3.
  client.removeDisconnectCallback(count, &calls);
  client.removeDisconnectCallback(count, nullptr);  // never registered
  client.processDisconnect();
  EXPECT_EQ(calls, 3);
  // Finding no socket counts as a disconnect: the remaining callback runs once more and brings
  // calls to 4. Code that only wants to ask for the status must expect its callbacks to run.
  EXPECT_FALSE(client.testConnectionStatus()) << "no socket";
  EXPECT_EQ(calls, 4);
}

TEST_F(StewardClientTest, AnInvalidInterfaceFallsBackToLoopback) {
  EnvVar iface("RTI_ASSISTANT_INTERFACE", "not an address at all");
  // Must exist before the client, since the message can come as early as the constructor that
  // reads the variable.
  CaptureNotify info(QORRti::DtInfo, 2);
  // The port does not matter here, as the test looks only at the address chosen and never
  // connects.
  CountingClient client(1);
  EXPECT_TRUE(client.assistantAddress().isLoopback());
  EXPECT_TRUE(
      info.contains("RTI_ASSISTANT_INTERFACE environment variable specified an invalid interface. "
                    "Using 127.0.0.1 instead."))
      << info.text();
}

TEST_F(StewardClientTest, TheAssistantProgramIsOnlyThisInstallationsOwn) {
  std::string program = DtStewardClient::assistantProgram().c_str();
  EXPECT_NE(program.find("/bin/steward"), std::string::npos) << program;
  EXPECT_EQ(program.front(), '/') << "absolute: never looked up on the PATH";
  char const* before = std::getenv("LD_LIBRARY_PATH");
  // Copied now, because the pointer from getenv might not stay valid until the end of the test.
  // The marker text keeps an unset variable apart from an empty one.
  std::string saved = before ? before : "<unset>";
  if (::access(program.c_str(), X_OK) != 0) {
    CountingClient client(1);
    // Lets the override reach the base method, which then has to report by itself that there is no
    // program to start.
    client.spawns = true;
    EXPECT_FALSE(client.startAssistant()) << "no assistant program in this build";
  } else {
    // The build has the assistant application: it is started, in a namespace of its own, and shut down again.
    QOR_RUN_IN_PRIVATE_NETNS({
      int const port = 6333;
      std::string home = "/tmp/qor-start-assistant-" + std::to_string(::getpid());
      ::unsetenv("RTI_ASSISTANT_DISABLE");
      ::setenv("RTI_ASSISTANT_PORT", std::to_string(port).c_str(), 1);
      ::setenv("RTI_ASSISTANT_CLIENT_PORT", std::to_string(port).c_str(), 1);
      ::setenv("RTI_ASSISTANT_HOME", home.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      CountingClient client(port);
      client.spawns = true;
      EXPECT_TRUE(client.startAssistant()) << program;
      DtStewardToAssistantClient tool(port);
      EXPECT_TRUE(tool.isConnected()) << "the started program serves the port";
      // Its library path names the installation's libraries and no empty entry, which would be the working
      // directory.
      std::string const started = std::filesystem::canonical(program).string();
      std::string libraryPath = "<not found>";
      std::string output = "<not found>", errors = "<not found>";
      for (auto const& entry : std::filesystem::directory_iterator("/proc")) {
        // Takes the error instead of an exception. /proc also holds entries that are not
        // processes, and processes may end or be closed to this user during the scan. read_symlink
        // then returns an empty path, which never equals the started program.
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path() / "exe", unreadable).string() != started) continue;
        // Descriptors 1 and 2 are the program's standard output and standard error. Their links
        // show where the output goes without any being needed.
        output = std::filesystem::read_symlink(entry.path() / "fd" / "1", unreadable).string();
        errors = std::filesystem::read_symlink(entry.path() / "fd" / "2", unreadable).string();
        std::ifstream in(entry.path() / "environ");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. The file is read whole because its entries are separated by NUL
        // characters, not by line ends.
        std::string const all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Steps from entry to entry: each starts one character after the NUL that ends the one
        // before.
        for (std::size_t at = 0; at < all.size(); at = all.find('\0', at) + 1) {
          // The name with its equals sign is 16 characters long. Comparing at the start of an
          // entry leaves out variables whose names merely end in the same letters, and the
          // conversion from c_str() stops at the NUL that ends this entry.
          if (all.compare(at, 16, "LD_LIBRARY_PATH=") == 0) libraryPath = all.c_str() + at + 16;
          // Without another NUL, find() returns npos, and the + 1 in the loop header would wrap to
          // 0 and start again from the first entry for ever.
          if (all.find('\0', at) == std::string::npos) break;
        }
      }
      EXPECT_NE(libraryPath.find(std::string(QOR_LIB_DIR)), std::string::npos) << libraryPath;
      // It writes nothing into the terminal of the process that started it.
      EXPECT_EQ("/dev/null", output);
      EXPECT_EQ("/dev/null", errors);
      EXPECT_TRUE(libraryPath.empty() || (libraryPath.front() != ':' && libraryPath.back() != ':' &&
                                          libraryPath.find("::") == std::string::npos))
          << libraryPath;
      tool.sendShutdownMessage(DtAssistantShutdownMsg::DtForceShutdown);
      for (int i = 0; i < 300 && tool.testConnectionStatus(); ++i) QORRti::DtSleep(0.1);
      EXPECT_FALSE(tool.testConnectionStatus()) << "it has gone";
      std::error_code ignored;
      std::filesystem::remove_all(home, ignored);
    });
  }
  char const* after = std::getenv("LD_LIBRARY_PATH");
  // Checked after both branches: whatever library path the started program is given must be set up
  // for that program alone.
  EXPECT_EQ(after ? after : "<unset>", saved) << "this process's LD_LIBRARY_PATH is never rewritten";
}

TEST_F(StewardClientTest, ComponentClientsReportTheirInformation) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  {
    DtStewardLrcClient lrc(assistant.port());
    ASSERT_TRUE(lrc.isConnected());
    lrc.updateLrcName("lrc");
    lrc.updateFederateName("fed");
    // The federation's handle comes first and the federate's second: 3 and 7 are read back below
    // as federationHandle() and federateHandle().
    lrc.updateFederationInfo(3, "Fedn", 7, DtHla1516e);
    lrc.updateLrcLogFile("lrc.log");
    lrc.updateNetStats(true);
    // Without the dorazad the TCP addresses are reported empty whatever was given.
    lrc.updateConnInfo(QORRti::DtInetAddr("10.0.0.9"), 4001, QORRti::DtInetAddr("10.0.0.8"),
                       QORRti::DtInetAddr("229.7.7.7"), 4000, QORRti::DtInetAddr("127.0.0.1"), 5000, false, true);
    // The updates above only collect facts, and this call sends them. The first information
    // message received must therefore already hold all of them.
    lrc.sendClientInfo();
    ASSERT_TRUE(assistant.waitForKind(DtAssistantLrcCompInfoMsgKind, 1, 5));
    // The reference outlives the list it was taken from, which is a temporary. It depends on the
    // listener keeping the received messages for as long as the test reads them.
    auto const& info = static_cast<DtAssistantLrcCompInfoMsg const&>(*assistant.receivedOfKind(1)[0]);
    EXPECT_EQ(info.name(), QORRti::DtString("lrc"));
    EXPECT_EQ(info.federateName(), QORRti::DtString("fed"));
    EXPECT_EQ(info.federationName(), QORRti::DtString("Fedn"));
    EXPECT_EQ(info.federateHandle(), 7u);
    EXPECT_EQ(info.federationHandle(), 3u);
    EXPECT_TRUE(info.tcpAddress().isAnyAddr());
    EXPECT_EQ(info.udpPort(), 4000);
    EXPECT_EQ(info.forwarderPort(), 5000);
    EXPECT_FALSE(info.useDorazad());
    EXPECT_TRUE(info.fullCompliance());
    EXPECT_TRUE(info.isNetStatsEnabled());
    EXPECT_EQ(info.processId(), static_cast<unsigned long>(getpid()));
    // Ties the test to the name of its executable: renaming the test binary means changing this
    // text as well.
    EXPECT_EQ(info.processName(), QORRti::DtString("assistant_tests"));
    std::string log = info.logFilename().c_str();
    // A federate started in /work that names lrc.log is reported as /work/lrc.log, so the
    // assistant can open the file from its own working directory.
    EXPECT_EQ(log, std::string(QORRti::DtGetCwd().c_str()) + "/lrc.log") << "a relative name is made absolute";
  }
  {
    DtStewardExecClient exec(assistant.port());
    ASSERT_TRUE(exec.isConnected());
    EXPECT_EQ(exec.componentType(), AssistantDorazadComponent);
    exec.updateForwarderInfo(QORRti::DtInetAddr("10.0.0.1"), 4001, QORRti::DtInetAddr("10.0.0.1"),
                             QORRti::DtInetAddr("229.7.7.7"), 4000, QORRti::DtInetAddr("10.0.0.1"), true,
                             QORRti::DtInetAddr("0.0.0.0"), 5000, false);
    exec.updateIsConnected(true);
    // Already absolute, so it must arrive unchanged, unlike the LRC's relative name above.
    exec.updateLogFile("/var/log/d.log");
    exec.sendClientInfo();
    ASSERT_TRUE(assistant.waitForKind(DtAssistantDorazadCompInfoMsgKind, 1, 5));
    auto const& info = static_cast<DtAssistantDorazadCompInfoMsg const&>(*assistant.receivedOfKind(2)[0]);
    EXPECT_EQ(info.tcpPort(), 4001);
    EXPECT_TRUE(info.isConnected());
    EXPECT_EQ(std::string(info.logFilename().c_str()), "/var/log/d.log");
  }
  {
    DtStewardShmExecClient shm(assistant.port());
    ASSERT_TRUE(shm.isConnected());
    shm.updateForwarderInfo(QORRti::DtInetAddr("10.0.0.2"), 5001);
    shm.sendClientInfo();
    ASSERT_TRUE(assistant.waitForKind(DtAssistantShmCompInfoMsgKind, 1, 5));
    auto const& info = static_cast<DtAssistantShmCompInfoMsg const&>(*assistant.receivedOfKind(9)[0]);
    EXPECT_EQ(info.port(), 5001);
  }
  // Must be in place before the tool sends its command, because sendInteractiveCommandMessage()
  // waits for a reply and returns that reply's text.
  assistant.onKind(DtAssistantCommandMsgKind, [](TestAssistantListener& l, DtAssistantMsg const& request) {
    DtAssistantCommandMsg reply(0, "listed", 0, 0, 0);
    l.answer(request, reply);
  });
  {
    DtStewardToAssistantClient tool(assistant.port());
    ASSERT_TRUE(tool.isConnected());
    // The polite request goes first and the forced one second. Both use the same connection, so
    // they arrive in this order and are told apart by index below.
    tool.sendShutdownMessage(DtAssistantShutdownMsg::DtAskShutdown);
    tool.sendShutdownMessage(DtAssistantShutdownMsg::DtForceShutdown);
    DtStewardCommand command;
    command.commandType = 2;
    command.targetFederateHandle = 4;
    EXPECT_EQ(tool.sendInteractiveCommandMessage(command), QORRti::DtString("listed"));
  }
  ASSERT_TRUE(assistant.waitForKind(DtAssistantShutdownMsgKind, 2, 5));
  auto shutdowns = assistant.receivedOfKind(DtAssistantShutdownMsgKind);
  EXPECT_FALSE(static_cast<DtAssistantShutdownMsg const&>(*shutdowns[0]).isForceShutdown());
  EXPECT_TRUE(static_cast<DtAssistantShutdownMsg const&>(*shutdowns[1]).isForceShutdown());
  // The tool says goodbye when it goes: the last Conn is a disconnect.
  ASSERT_TRUE(assistant.waitForKind(DtAssistantConnMsgKind, 5, 5));
  // Each of the four clients above sent a Conn when it connected, so waiting for fewer than five
  // could return before the tool's goodbye arrived.
  auto conns = assistant.receivedOfKind(DtAssistantConnMsgKind);
  auto const& last = static_cast<DtAssistantConnMsg const&>(*conns.back());
  EXPECT_TRUE(last.isDisconnect());
  EXPECT_EQ(last.componentType(), AssistantToAssistantComponent);
}

// The forwarder's waiting flag reaches its assistant with the list when the list fits one message, and alone
// (an empty list) when it does not.
TEST_F(StewardClientTest, AForwarderSendsItsWaitingFlagWithOrWithoutItsList) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  DtStewardForwarderClient forwarder(AssistantForwarderComponent, assistant.port());
  ASSERT_TRUE(forwarder.isConnected());
  // The list is keyed by address and port together, so two forwarders on one host remain separate
  // entries. Each value holds a name and a flag.
  DtAssistantAwaitingForwardersMsg::Forwarders two;
  two[{QORRti::DtInetAddr("10.0.0.1"), 5000}] = {"east", true};
  two[{QORRti::DtInetAddr("10.0.0.2"), 5001}] = {"west", false};
  DtAssistantAwaitingForwardersMsg::Forwarders mixed = two;
  // A single IPv6 address among IPv4 ones is enough to keep the list from fitting one message.
  mixed[{QORRti::DtInetAddr("fd00::3"), 5002}] = {"far", false};
  forwarder.sendWaitingForForwarders(true, two);
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    forwarder.sendWaitingForForwarders(true, mixed);
    EXPECT_EQ(warn.text(), "") << "a list of mixed families goes empty without a word";
  }
  // Clears the flag at the assistant. An empty list alone does not mean that the wait is over,
  // since the message before this one has an empty list as well and its flag is true.
  forwarder.sendWaitingForForwarders(false, {});
  ASSERT_TRUE(assistant.waitForKind(DtAssistantAwaitingForwardersMsgKind, 3, 5));
  auto got = assistant.receivedOfKind(DtAssistantAwaitingForwardersMsgKind);
  // In sending order: two IPv4 entries arrive complete, the mixed list arrives as the flag with no
  // entries, and the last message has neither.
  struct Expected {
    bool waiting;
    std::size_t entries;
  } const expected[] = {{true, 2}, {true, 0}, {false, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto const& m = static_cast<DtAssistantAwaitingForwardersMsg const&>(*got[i]);
    DtAssistantAwaitingForwardersMsg::Forwarders list;
    m.getForwarders(list);
    EXPECT_EQ(m.isWaitingForForwarders(), expected[i].waiting);
    EXPECT_EQ(list.size(), expected[i].entries);
  }
}

// The forwarder's full state goes out when its ports and connection ids do not match their counts: those regions
// arrive as zeros and everything else as given.
TEST_F(StewardClientTest, AForwarderSendsItsStateWhenPortsOrConnectionIdsMissTheirCounts) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  DtStewardForwarderClient forwarder(AssistantForwarderComponent, assistant.port());
  ASSERT_TRUE(forwarder.isConnected());
  using Strings = std::vector<QORRti::DtString>;
  QORRti::DtInetAddr const here("10.0.0.1");
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    // The forwarder count is 1 but no port is given, and the client count is 1 but two connection
    // ids, 5 and 6, are given. So one region is too short and the other too long, while every
    // other list has exactly one entry.
    forwarder.sendFullForwarderInfo(1, Strings{"7"}, Strings{"F1"}, Strings{"h"}, {{here, here}}, {}, 0, 1,
                                    Strings{"fed"}, Strings{"T"}, Strings{"p"}, Strings{"12"}, Strings{""},
                                    Strings{"h2"}, {QORRti::DtInetAddr("10.0.0.2")}, Strings{"Fed"}, {3}, {5, 6}, {50},
                                    {4}, {DtAssistantFederateJoined});
    EXPECT_EQ(warn.text(), "");
  }
  ASSERT_TRUE(assistant.waitForKind(DtAssistantForwarderStateMsgKind, 1, 5));
  auto const& m =
      static_cast<DtAssistantForwarderStateMsg const&>(*assistant.receivedOfKind(DtAssistantForwarderStateMsgKind)[0]);
  std::vector<int> ports, handles;
  std::vector<unsigned int> ids;
  Strings names;
  m.forwarderPorts(ports);
  m.clientConnectionIds(ids);
  m.clientFederateHandles(handles);
  m.clientFederationNames(names);
  // The regions keep the size that the counts demand: one port and one connection id, both 0.
  // Neither 5 nor 6 is passed on, so an excess list is not cut to fit.
  EXPECT_EQ(ports, std::vector<int>{0});
  EXPECT_EQ(ids, std::vector<unsigned int>{0});
  // The handle and the federation name come from lists that match the client count, so they show
  // that zeroing the ids leaves their neighbours alone.
  EXPECT_EQ(handles, std::vector<int>{3});
  EXPECT_EQ(names, Strings{"Fed"});
}

// Lists that disagree with their counts leave the state unset, and it still goes: the assistant learns that the
// forwarder reports nothing rather than keeping what it reported before.
TEST_F(StewardClientTest, AForwarderSendsItsStateUnsetWhenAListDisagreesWithItsCount) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  DtStewardForwarderClient forwarder(AssistantForwarderComponent, assistant.port());
  ASSERT_TRUE(forwarder.isConnected());
  using Strings = std::vector<QORRti::DtString>;
  QORRti::DtInetAddr const here("10.0.0.1");
  // Ports and connection ids match their counts in both cases, unlike in the test above, so what
  // leaves the state unset is one string list: no forwarder id where one is due, or two client
  // names for one client.
  struct Case {
    char const* what;
    Strings forwarderIds;
    Strings clientNames;
  } const cases[] = {
      {"a forwarder list one short", Strings{}, Strings{"fed"}},
      {"a client list one long", Strings{"7"}, Strings{"fed", "extra"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureNotify warn(QORRti::DtWarn, 1);
    forwarder.sendFullForwarderInfo(1, c.forwarderIds, Strings{"F1"}, Strings{"h"}, {{here, here}}, {0}, 0, 1,
                                    c.clientNames, Strings{"T"}, Strings{"p"}, Strings{"12"}, Strings{""},
                                    Strings{"h2"}, {QORRti::DtInetAddr("10.0.0.2")}, Strings{"Fed"}, {3}, {5}, {50},
                                    {4}, {DtAssistantFederateJoined});
    EXPECT_EQ(warn.text(), "");
  }
  ASSERT_TRUE(assistant.waitForKind(DtAssistantForwarderStateMsgKind, 2, 5));
  // Both messages went over one connection, so the received order is that of the cases and got[i]
  // belongs to cases[i].
  auto got = assistant.receivedOfKind(DtAssistantForwarderStateMsgKind);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].what);
    auto const& m = static_cast<DtAssistantForwarderStateMsg const&>(*got[i]);
    // Both counts are 0 in each case: a mismatch on the forwarder side also drops the clients, and
    // the other way round. The state is sent whole or not at all.
    EXPECT_EQ(m.numForwarderToForwarderConnections(), 0u);
    EXPECT_EQ(m.numClientConnections(), 0u);
    Strings names;
    m.clientFederationNames(names);
    EXPECT_TRUE(names.empty());
  }
}

TEST_F(StewardClientTest, ALogIsCutToTheSocketsLimitAndAddressedOnlyWithAnId) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  DtStewardExecClient exec(assistant.port());
  ASSERT_TRUE(exec.isConnected());
  std::list<DtLogEntry*> none;
  // The size asked for is far above what one message may take, and the log still has to go out.
  // The id of -1 means no addressee, so the address given with it is left out of the message.
  exec.sendLogMsg(none, 1000000, QORRti::DtInetAddr("10.0.0.5"), -1);
  exec.sendLogMsg(none, 100, QORRti::DtInetAddr("10.0.0.5"), 4);
  ASSERT_TRUE(assistant.waitForKind(DtAssistantLogMsgKind, 2, 5));
  auto logs = assistant.receivedOfKind(DtAssistantLogMsgKind);
  EXPECT_FALSE(logs[0]->isAssistantToAssistantMessage());
  // With a real id both parts of the address travel: the component id and the host it runs on.
  EXPECT_EQ(logs[1]->destId(), 4);
  EXPECT_EQ(logs[1]->destAddr().toDtString(false), QORRti::DtString("10.0.0.5"));
}

TEST_F(StewardClientTest, AMessageOfAnotherProtocolVersionShutsTheClientDown) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  CountingClient client(assistant.port());
  ASSERT_TRUE(client.initialize());
  int seen = 0;
  // A wildcard callback sees messages of any kind that the client dispatches, so the counter shows
  // whether a message got past the version check.
  client.addWildcardMsgCallback([](DtAssistantMsg const&, void* data) { ++*static_cast<int*>(data); }, &seen);
  // A valid message goes first to prove that the callback is reached. Without it, a count that did
  // not move for the second message would prove nothing.
  DtAssistantSignalTickedMsg fine;
  ASSERT_TRUE(assistant.send(fine));
  ASSERT_TRUE(tickUntil(
      client, [&] { return seen == 1; }, 5));
  DtAssistantSignalTickedMsg old;
  // Changes nothing but the version in the header, so the version alone accounts for the different
  // treatment.
  old.netHeader()->version = 20;
  ASSERT_TRUE(assistant.send(old));
  ASSERT_TRUE(tickUntil(
      client, [&] { return client.isShutDown(); }, 5));
  EXPECT_EQ(seen, 1) << "the message of the other version is not dispatched";
  // The shutdown is final, just as after an exit message: initialize() fails even though the
  // listener is still there.
  EXPECT_FALSE(client.initialize());
}

// A tool that finds no assistant says nothing, on any stream, and starts none: the port stays unserved, where the
// assistant program, started, would serve it before the client's constructor returned.
TEST_F(StewardClientTest, AToolClientWithoutAnAssistantPrintsNothingAndStartsNone) {
  // The fixed port needs a network of its own, where nothing else can be serving it. The home
  // directory has the process id in its name, so finding it afterwards could only mean that an
  // assistant had been started by this run.
  QOR_RUN_IN_PRIVATE_NETNS({
    int const port = 6334;
    std::string const home = "/tmp/qor-tool-without-assistant-" + std::to_string(::getpid());
    EnvVar serverPort("RTI_ASSISTANT_PORT", std::to_string(port).c_str());
    EnvVar clientPort("RTI_ASSISTANT_CLIENT_PORT", std::to_string(port).c_str());
    EnvVar assistantHome("RTI_ASSISTANT_HOME", home.c_str());
    CaptureNotify all({&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug}, 5);
    {
      DtStewardToAssistantClient tool(port);
      EXPECT_FALSE(tool.isConnected());
      EXPECT_FALSE(tool.sendShowDialogMsg(DtAssistantShowDialogMsg::DtShowConnectionSettings)) << "nobody to show it";
      DtStewardCommand command;
      EXPECT_EQ(tool.sendInteractiveCommandMessage(command), QORRti::DtString(""));
      EXPECT_FALSE(tool.lastCommandAnswered());
    }
    EXPECT_EQ(all.text(), "");
    EXPECT_EQ(QORRti::DtNotifyLevel, 5) << "the quiet level lasts only while it connects";
    std::error_code ignored;
    EXPECT_FALSE(std::filesystem::exists(home, ignored)) << "no assistant made its home";
    std::filesystem::remove_all(home, ignored);
  });
}

// A component whose port its information message cannot carry sends no information and says so, naming the
// field; it is never reported under the port's low 16 bits (issue 35). The report that follows, with a port that
// fits, is the first to arrive.
TEST_F(StewardClientTest, ComponentInformationTooWideIsNotSentAndSaidSo) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  using Send = std::function<void(int port)>;
  // Each client in turn, connected while it reports; `check` is given its report with the port to send.
  using Check = std::function<void(Send const&)>;
  // One row for each kind of component. The clients have no common way to set a port, so the row
  // brings its own code for reporting a port and for reading it back from the message.
  struct Case {
    char const* what;
    // Values that 16 bits cannot hold. Cut to their low 16 bits they would look like usable ports:
    // 70000 would become 4464, -1 would become 65535 and 65536 would become 0.
    int tooWide;
    char const* field;
    char const* warning;
    DtAssistantMsgKind kind;
    // Creates the client, then calls the check with a function that reports a given port. The
    // client is local to this call, so the check must do all its sending before it returns.
    std::function<void(Check const&)> run;
    std::function<int(DtAssistantMsg const&)> port;
  };
  // The functions refer to the listener above, so they must not be used after it is gone.
  std::vector<Case> const cases = {
      {"LRC UDP port 70000", 70000, "UdpPort", "The LRC's information was not sent to the assistant",
       DtAssistantLrcCompInfoMsgKind,
       [&](Check const& check) {
         DtStewardLrcClient lrc(assistant.port());
         // An ASSERT in a lambda leaves only the lambda. If the connection fails, the check is
         // skipped for this row and the loop goes on with the next one.
         ASSERT_TRUE(lrc.isConnected());
         check([&](int port) {
           lrc.updateConnInfo(QORRti::DtInetAddr("10.0.0.9"), 4001, QORRti::DtInetAddr("10.0.0.8"),
                              QORRti::DtInetAddr("229.7.7.7"), port, QORRti::DtInetAddr("127.0.0.1"), 5000, false,
                              true);
           lrc.sendClientInfo();
         });
       },
       [](DtAssistantMsg const& m) { return static_cast<DtAssistantLrcCompInfoMsg const&>(m).udpPort(); }},
      {"dorazad TCP port -1", -1, "TcpPort", "The dorazad's information was not sent to the assistant",
       DtAssistantDorazadCompInfoMsgKind,
       [&](Check const& check) {
         DtStewardExecClient exec(assistant.port());
         ASSERT_TRUE(exec.isConnected());
         // The port under test goes in as the dorazad's TCP port. The UDP port 4000 and the
         // forwarder port 5000 are valid, so the warning can only be about TcpPort.
         check([&](int port) {
           exec.updateForwarderInfo(QORRti::DtInetAddr("10.0.0.1"), port, QORRti::DtInetAddr("10.0.0.1"),
                                    QORRti::DtInetAddr("229.7.7.7"), 4000, QORRti::DtInetAddr("10.0.0.1"), true,
                                    QORRti::DtInetAddr("0.0.0.0"), 5000, false);
           exec.sendClientInfo();
         });
       },
       [](DtAssistantMsg const& m) { return static_cast<DtAssistantDorazadCompInfoMsg const&>(m).tcpPort(); }},
      {"queue manager port 65536", 65536, "Port", "The queue manager's information was not sent to the assistant",
       DtAssistantShmCompInfoMsgKind,
       [&](Check const& check) {
         DtStewardShmExecClient shm(assistant.port());
         ASSERT_TRUE(shm.isConnected());
         check([&](int port) {
           shm.updateForwarderInfo(QORRti::DtInetAddr("10.0.0.2"), port);
           shm.sendClientInfo();
         });
       },
       [](DtAssistantMsg const& m) { return static_cast<DtAssistantShmCompInfoMsg const&>(m).port(); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Control goes from the loop into run(), which connects the client, then into this check,
    // which calls back through send() to make the client report.
    c.run([&](Send const& send) {
      {
        // Limited to the report that cannot be sent, so only its output is searched for the
        // warning and the field name.
        CaptureNotify warn(QORRti::DtWarn, 1);
        send(c.tooWide);
        EXPECT_NE(warn.text().find(c.warning), std::string::npos) << warn.text();
        EXPECT_NE(warn.text().find(c.field), std::string::npos) << warn.text();
      }
      // The same client reports again with a port that fits. A report that was not sent must not
      // stop later ones.
      send(4321);
      ASSERT_TRUE(assistant.waitForKind(c.kind, 1, 5));
      auto received = assistant.receivedOfKind(c.kind);
      // Messages arrive in the order they were sent, so a report that had gone out with the wide
      // port would be at the front, and this would read its cut value instead of 4321. Each row
      // has its own message kind, so earlier rows do not get in the way.
      EXPECT_EQ(c.port(*received.front()), 4321) << "the refused report never left";
    });
  }
}

TEST_F(StewardClientTest, EmptyFactsAreReportedAsEmptyAndAnyInterfaceAsTheDefaultOne) {
  TestAssistantListener assistant;
  ASSERT_TRUE(assistant.ok());
  {
    DtStewardLrcClient lrc(assistant.port());
    ASSERT_TRUE(lrc.isConnected());
    // With the dorazad the TCP addresses are kept; a UDP interface of 0.0.0.0 names the host's default interface.
    lrc.updateConnInfo(QORRti::DtInetAddr("10.0.0.9"), 4001, QORRti::DtInetAddr("10.0.0.8"),
                       QORRti::DtInetAddr("229.7.7.7"), 4000, QORRti::DtInetAddr("0.0.0.0"), 5000, true, false);
    lrc.updateLrcLogFile("/abs/lrc.log");
    lrc.sendClientInfo();
    ASSERT_TRUE(assistant.waitForKind(DtAssistantLrcCompInfoMsgKind, 1, 5));
    auto const& info = static_cast<DtAssistantLrcCompInfoMsg const&>(*assistant.receivedOfKind(1)[0]);
    // The last but one argument of updateConnInfo makes the difference: here it is true and the
    // address is kept, while the same address is reported empty when it is false.
    EXPECT_EQ(info.tcpAddress().toDtString(false), QORRti::DtString("10.0.0.9"));
    EXPECT_EQ(info.tcpInterface().toDtString(false), QORRti::DtString("10.0.0.8"));
    EXPECT_EQ(info.udpInterface().toDtString(false), DtDefaultInterfaceAddr().toDtString(false));
    EXPECT_FALSE(info.udpInterface().isAnyAddr());
    EXPECT_EQ(std::string(info.logFilename().c_str()), "/abs/lrc.log") << "an absolute name is kept";
  }
  DtStewardExecClient exec(assistant.port());
  ASSERT_TRUE(exec.isConnected());
  // A federation without modules has no FED file to name; a dorazad without federations reports none.
  exec.sendFederationStateMsg(DtAssistantFederationInfo("Bare", 5), false);
  // An empty list is sent as a message that counts no federations, and is not taken as a reason to
  // send nothing. That is how the assistant can learn that the last one has gone.
  exec.sendExecStateMsg({});
  ASSERT_TRUE(assistant.waitForKind(DtAssistantFederationStateMsgKind, 1, 5));
  ASSERT_TRUE(assistant.waitForKind(DtAssistantExecStateMsgKind, 1, 5));
  auto const& federation = static_cast<DtAssistantFederationStateMsg const&>(
      *assistant.receivedOfKind(DtAssistantFederationStateMsgKind)[0]);
  EXPECT_EQ(federation.federationName(), QORRti::DtString("Bare"));
  EXPECT_EQ(federation.fedFileName(), QORRti::DtString(""));
  EXPECT_FALSE(federation.noFederations());
  auto const& exec0 =
      static_cast<DtAssistantExecStateMsg const&>(*assistant.receivedOfKind(DtAssistantExecStateMsgKind)[0]);
  EXPECT_EQ(exec0.numFederations(), 0u);
}

// The assistant's server for local components, on a free loopback port, with components that are real TCP message
// sockets speaking the assistant message classes.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "captureNotify.h"
#include "loopbackServer.h"

namespace {

// One local component: a client connection to the server.
struct Component {
  std::unique_ptr<DtTcpMsgSocket> socket;

  void send(DtAssistantMsg const& msg) {
    socket->sendMessage(reinterpret_cast<char*>(msg.netRep()), static_cast<unsigned long>(msg.length()), false,
                        QORRti::DtInetAddr(), 0);
  }
  void sendBytes(std::vector<char> bytes) {
    socket->sendMessage(bytes.data(), bytes.size(), false, QORRti::DtInetAddr(), 0);
  }
};

struct Removal {
  int id;
  std::string reason;
};

struct Received {
  DtAssistantMsgKind kind;
  int fromId;
  unsigned int sequence;
};

class StewardServerFixture : public ::testing::Test {
 public:
  void SetUp() override {
    port = QorTest::freeLoopbackPort();
    ASSERT_NE(port, 0);
    server = std::make_unique<DtStewardServer>(2, port, QORRti::DtInetAddr("127.0.0.1", nullptr));
    ASSERT_TRUE(server->isOk());
    server->addSocketAdditionCallback(&onAdd, this);
    server->addSocketRemovalCallback(&onRemove, this);
    server->addWildcardMsgCallback(&onMsg, this);
  }

  static void onAdd(int id, void* self) { static_cast<StewardServerFixture*>(self)->added.push_back(id); }
  static void onRemove(int id, QORRti::DtString const& reason, void* self) {
    static_cast<StewardServerFixture*>(self)->removed.push_back({id, reason.c_str()});
  }
  static void onMsg(DtAssistantMsg const& msg, void* self) {
    auto* me = static_cast<StewardServerFixture*>(self);
    me->received.push_back({msg.msgKind(), me->server->currentCompId(), msg.sequence()});
    if (me->handler) me->handler(msg);
  }

  // Ticks the server until the condition holds (at most about five seconds).
  bool pump(std::function<bool()> const& done) {
    for (int i = 0; i < 2500; ++i) {
      server->tick(0.01);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // A connected component, announced to the server's addition callbacks; its id is added.back().
  Component connect() {
    Component c;
    c.socket = std::make_unique<DtTcpMsgSocket>(std::make_shared<DtAssistantMsgHeaderReader>(),
                                                DtStewardServer::theMaxMsgSize, -1);
    QORRti::DtInetEndpoint to(QORRti::DtInetAddr("127.0.0.1", nullptr), port, QORRti::DtInetProtocolTCP);
    EXPECT_TRUE(c.socket->openClientSocket(to, QORRti::DtInetSockDefaultFlags, 0, nullptr));
    c.socket->setNonBlocking(true);
    std::size_t before = added.size();
    EXPECT_TRUE(pump([&] { return added.size() > before; }));
    return c;
  }

  // The next message the component receives while the server is ticked, or null after about a second.
  std::unique_ptr<DtAssistantMsg> receive(Component& c, int rounds = 500) {
    for (int i = 0; i < rounds; ++i) {
      char* bytes = nullptr;
      int count = c.socket->recvMessage(&bytes);
      if (count > 0) {
        int status = -1;
        std::unique_ptr<DtAssistantMsg> msg(DtAssistantReadFrame(bytes, count, factory, status, "component"));
        EXPECT_EQ(status, DtAssistantReadOk);
        return msg ? std::unique_ptr<DtAssistantMsg>(msg->clone(true)) : nullptr;
      }
      server->tick(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return nullptr;
  }

  // True when nothing arrives at the component for a short while.
  bool receivesNothing(Component& c) { return receive(c, 50) == nullptr; }

  std::unique_ptr<DtAssistantMsg> make(DtAssistantMsgKind kind) {
    return std::unique_ptr<DtAssistantMsg>(factory.create(kind, nullptr));
  }

  unsigned short port = 0;
  DtAssistantDfltMsgFactory factory;
  std::unique_ptr<DtStewardServer> server;
  std::vector<int> added;
  std::vector<Removal> removed;
  std::vector<Received> received;
  std::function<void(DtAssistantMsg const&)> handler;
};

}  // namespace

TEST_F(StewardServerFixture, ComponentIdsCountUpAndAreNeverReused) {
  Component a = connect();
  Component b = connect();
  EXPECT_EQ(added, (std::vector<int>{1, 2}));
  EXPECT_EQ(server->numConnections(), 2);
  a.socket.reset();
  ASSERT_TRUE(pump([&] { return removed.size() == 1; }));
  EXPECT_EQ(removed[0].id, 1);
  EXPECT_EQ(removed[0].reason, "") << "a component that simply goes gives no reason";
  EXPECT_EQ(server->numConnections(), 1);
  Component c = connect();
  Component d = connect();
  EXPECT_EQ(added, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(server->numConnections(), 3);
}

// A tool's command carries a component id in 8 bits: past 255 the ids start again at the lowest free one, so that
// every component stays reachable, and an id in use is never handed out twice.
TEST_F(StewardServerFixture, IdsPastTheLargestACommandCarriesStartAgainAtTheFreeOnes) {
  Component stays = connect();
  ASSERT_EQ(added.back(), 1);
  std::vector<Component> held;
  for (int i = 0; i < 300; ++i) {
    Component passing = connect();
    if (HasFailure()) return;
    int const id = added.back();
    ASSERT_GE(id, 1);
    ASSERT_LE(id, DtStewardServer::theLargestCommandableId) << "connection " << i;
    ASSERT_NE(id, 1) << "the id of a component still there was handed out again";
    // A few stay, so that the ids after the turn skip them too.
    if (id == 7 || id == 9) {
      held.push_back(std::move(passing));
      continue;
    }
    std::size_t const gone = removed.size();
    passing.socket.reset();
    ASSERT_TRUE(pump([&] { return removed.size() > gone; }));
  }
  // The ids of the second turn, in order: 1, 7 and 9 are still in use.
  std::vector<int> const secondTurn(added.begin() + 255, added.begin() + 261);
  EXPECT_EQ(secondTurn, (std::vector<int>{2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(server->numConnections(), 3);
}

TEST_F(StewardServerFixture, MessagesReachTheCallbacksWithTheirSendersId) {
  Component a = connect();
  Component b = connect();
  auto note = make(DtAssistantSignalTickedMsgKind);
  b.send(*note);
  a.send(*note);
  ASSERT_TRUE(pump([&] { return received.size() == 2; }));
  std::vector<int> from{received[0].fromId, received[1].fromId};
  std::sort(from.begin(), from.end());
  EXPECT_EQ(from, (std::vector<int>{1, 2}));
  EXPECT_EQ(server->currentCompId(), -1) << "outside a reading pass";
  EXPECT_EQ(server->messagesReceived(), 2u);
}

// An answer carries the sequence number of the request it answers, so that a component waiting for it can tell it
// from an earlier answer of the same kind that arrived late.
TEST_F(StewardServerFixture, AnswersCarryTheirRequestsSequenceNumber) {
  Component a = connect();
  Component b = connect();
  handler = [&](DtAssistantMsg const& msg) {
    int id = server->currentCompId();
    if (msg.msgKind() == DtAssistantConnMsgKind) server->sendConnMsg(id, false, "assistant:0");
    if (msg.msgKind() == DtAssistantCommandMsgKind) server->sendAssistantCommandResponseMsg(id, "done");
  };
  struct Case {
    DtAssistantMsgKind kind;
    unsigned int sequenceA, sequenceB;
  } const cases[] = {{DtAssistantConnMsgKind, 41, 7}, {DtAssistantCommandMsgKind, 1234567, 99}};
  for (auto const& c : cases) {
    SCOPED_TRACE(DtAssistantMsg::kindToString(c.kind));
    auto request = make(c.kind);
    request->setSequence(c.sequenceA);
    a.send(*request);
    request->setSequence(c.sequenceB);
    b.send(*request);
    auto answerA = receive(a);
    auto answerB = receive(b);
    ASSERT_TRUE(answerA && answerB);
    EXPECT_EQ(answerA->msgKind(), c.kind);
    EXPECT_EQ(static_cast<unsigned int>(answerA->netHeader()->sequence), c.sequenceA);
    EXPECT_EQ(static_cast<unsigned int>(answerB->netHeader()->sequence), c.sequenceB);
    if (c.kind == DtAssistantConnMsgKind) {
      EXPECT_EQ(answerA->compId(), 1) << "the Conn answer gives the component its id";
      EXPECT_EQ(answerB->compId(), 2);
      EXPECT_EQ(static_cast<DtAssistantConnMsg const&>(*answerA).display(), "assistant:0");
    } else {
      EXPECT_EQ(static_cast<DtAssistantCommandMsg const&>(*answerA).messageString(), "done");
    }
  }
}

TEST_F(StewardServerFixture, AComponentOfAnotherProtocolVersionIsClosedWithTheReason) {
  Component good = connect();
  Component other = connect();
  auto conn = make(DtAssistantConnMsgKind);
  std::vector<char> bytes(reinterpret_cast<char*>(conn->netRep()),
                          reinterpret_cast<char*>(conn->netRep()) + conn->length());
  reinterpret_cast<DtNetAssistantMsgHeader*>(bytes.data())->version = DtAssistantProtocolVersion - 1;
  other.sendBytes(bytes);
  auto answer = receive(other);
  ASSERT_TRUE(answer) << "the component learns this assistant's version";
  EXPECT_EQ(answer->msgKind(), DtAssistantConnMsgKind);
  EXPECT_EQ(answer->version(), DtAssistantProtocolVersion);
  ASSERT_TRUE(pump([&] { return !removed.empty(); }));
  EXPECT_EQ(removed[0].id, 2);
  EXPECT_EQ(removed[0].reason, "RTI component was using a different RTI version than the Steward.");
  EXPECT_TRUE(received.empty()) << "the message of the other version is not dispatched";
  EXPECT_EQ(server->numConnections(), 1);
  // The other component's connection goes on.
  good.send(*make(DtAssistantSignalTickedMsgKind));
  ASSERT_TRUE(pump([&] { return received.size() == 1; }));
  EXPECT_EQ(received[0].fromId, 1);
}

TEST_F(StewardServerFixture, ExitGoesToOneComponentOrToAll) {
  Component a = connect();
  Component b = connect();
  server->sendExitMsg(2);
  EXPECT_TRUE(receivesNothing(a));
  auto exit = receive(b);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->msgKind(), DtAssistantExitMsgKind);
  server->sendExitMsg(57);
  EXPECT_TRUE(receivesNothing(a));
  EXPECT_TRUE(receivesNothing(b));
  server->sendExitMsg(-1);
  for (Component* c : {&a, &b}) {
    auto m = receive(*c);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->msgKind(), DtAssistantExitMsgKind);
  }
}

TEST_F(StewardServerFixture, SendFamilyFillsTheFields) {
  Component a = connect();
  server->sendNtfyLvlUpdateMsg(1, 4);
  server->sendLogRequestMsg(1, 4096);
  server->sendDeleteFederateMsg(1, 3, 9);
  // A negative int handle goes as its 32 bits instead of escaping the send as an exception.
  EXPECT_NO_THROW(server->sendFederateResignMsg(1, -1, 4));
  EXPECT_NO_THROW(server->sendFederationDestroyMsg(1, -2));
  server->sendRidParamsRequestMsg(1);
  {
    // An interval past 16 bits goes as 65535, with a warning (issue 35): the request is not lost.
    CaptureNotify warn(QORRti::DtWarn, 1);
    server->sendNetStatsObservationRequestMsg(DtAssistantObservationType(2), 1, true, 70000);
    EXPECT_NE(warn.text().find("interval of 70000 seconds does not fit its 16-bit field; sent as 65535"),
              std::string::npos)
        << warn.text();
  }
  server->sendForwarderConnectMsg(1, "relay", QORRti::DtInetAddr("10.1.2.3", nullptr), 5000);
  auto level = receive(a);
  ASSERT_TRUE(level);
  EXPECT_EQ(static_cast<DtAssistantNtfyLvlUpdateMsg const&>(*level).notifyLevel(), 4);
  auto log = receive(a);
  ASSERT_TRUE(log);
  EXPECT_EQ(static_cast<DtAssistantLogRequestMsg const&>(*log).maxLogSize(), 4096u);
  auto del = receive(a);
  ASSERT_TRUE(del);
  EXPECT_EQ(static_cast<DtAssistantDeleteFederateMsg const&>(*del).federationHandle(), 3u);
  EXPECT_EQ(static_cast<DtAssistantDeleteFederateMsg const&>(*del).federateHandle(), 9u);
  auto resign = receive(a);
  ASSERT_TRUE(resign);
  ASSERT_EQ(resign->msgKind(), DtAssistantDeleteFederateMsgKind);
  EXPECT_EQ(static_cast<DtAssistantDeleteFederateMsg const&>(*resign).federationHandle(), 0xFFFFFFFFul);
  EXPECT_EQ(static_cast<DtAssistantDeleteFederateMsg const&>(*resign).federateHandle(), 4u);
  auto destroy = receive(a);
  ASSERT_TRUE(destroy);
  ASSERT_EQ(destroy->msgKind(), DtAssistantDeleteFederationMsgKind);
  EXPECT_EQ(static_cast<DtAssistantDeleteFederationMsg const&>(*destroy).federationHandle(), 0xFFFFFFFEul);
  auto rid = receive(a);
  ASSERT_TRUE(rid);
  EXPECT_TRUE(static_cast<DtAssistantRidParamsMsg const&>(*rid).isRequest());
  auto observe = receive(a);
  ASSERT_TRUE(observe);
  auto const& req = static_cast<DtAssistantNetStatsObserveReqMsg const&>(*observe);
  EXPECT_EQ(req.compId(), 1);
  EXPECT_TRUE(req.getObserve());
  EXPECT_EQ(req.getInterval(), 65535) << "the longest interval the field holds, not its low 16 bits";
  auto fwd = receive(a);
  ASSERT_TRUE(fwd);
  EXPECT_EQ(static_cast<DtAssistantForwarderConnectMsg const&>(*fwd).port(), 5000);
}

// What another assistant addresses to a local component: the component named, and commands only when this
// assistant accepts remote commands.
TEST_F(StewardServerFixture, ForwardedMessagesReachOnlyTheComponentNamed) {
  Component a = connect();
  Component b = connect();
  auto level = make(DtAssistantNtfyLvlUpdateMsgKind);
  static_cast<DtAssistantNtfyLvlUpdateMsg&>(*level).setNotifyLevel(4);
  server->forwardMsg(*level);
  EXPECT_TRUE(receivesNothing(a)) << "a message without the assistant-to-assistant trailer is ignored";
  EXPECT_TRUE(receivesNothing(b));
  level->setSourceHost("far");
  level->setCompId(2);
  server->forwardMsg(*level);
  EXPECT_TRUE(receivesNothing(a)) << "a notify level changes only the component it addresses";
  auto got = receive(b);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->msgKind(), DtAssistantNtfyLvlUpdateMsgKind);
  level->setCompId(-1);
  server->forwardMsg(*level);
  EXPECT_TRUE(receivesNothing(a)) << "no id is not everybody";
  EXPECT_TRUE(receivesNothing(b));
}

TEST_F(StewardServerFixture, RemoteCommandsAreRefusedUnlessAccepted) {
  Component a = connect();
  for (DtAssistantMsgKind kind :
       {DtAssistantExitMsgKind, DtAssistantShutdownMsgKind, DtAssistantDeleteFederateMsgKind,
        DtAssistantDeleteFederationMsgKind, DtAssistantRidParamsMsgKind, DtAssistantForwarderConnectMsgKind}) {
    SCOPED_TRACE(DtAssistantMsg::kindToString(kind));
    auto command = make(kind);
    ASSERT_TRUE(command);
    command->setSourceHost("far");
    command->setCompId(1);
    server->setAcceptRemoteCommands(false);
    {
      CaptureNotify warn(QORRti::DtWarn, 2);
      server->forwardMsg(*command);
      EXPECT_TRUE(warn.contains("does not accept remote commands")) << warn.text();
      EXPECT_TRUE(warn.contains("far"));
    }
    EXPECT_TRUE(receivesNothing(a));
    server->setAcceptRemoteCommands(true);
    server->forwardMsg(*command);
    auto got = receive(a);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->msgKind(), kind);
  }
}

// A handler may close connections while the server reads; each goes at the start of the next pass, once, and
// nothing is read from or sent on it afterwards, also when it dies meanwhile.
TEST_F(StewardServerFixture, ClosedConnectionsGoOnceAndAreNotUsedAfterwards) {
  Component a = connect();
  Component b = connect();
  handler = [&](DtAssistantMsg const&) {
    server->closeConn(2);
    server->closeConn(2);
    server->closeConn(1);
    server->sendExitMsg(2);  // still there until the pass ends
  };
  b.socket.reset();  // dies before its closing is processed
  a.send(*make(DtAssistantSignalTickedMsgKind));
  ASSERT_TRUE(pump([&] { return removed.size() == 2; }));
  for (int i = 0; i < 20; ++i) server->tick(0.01);
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(server->numConnections(), 0);
  server->sendExitMsg(-1);
  server->sendExitMsg(1);
  server->closeConn(1);
  EXPECT_FALSE(server->tick(0.01));
  Component c = connect();
  EXPECT_EQ(added.back(), 3);
  EXPECT_EQ(removed.size(), 2u) << "the new connection is not closed by an old request";
}

// The removal callbacks run while the departing component still has its id and its socket: what they send it,
// alone or with all, still goes out on that socket. A closeConn of the departing id leaves nothing queued behind.
TEST_F(StewardServerFixture, RemovalCallbacksStillReachTheDepartingComponent) {
  Component a = connect();
  int sentBefore = -1;
  server->addSocketRemovalCallback(
      [](int id, QORRti::DtString const&, void* self) {
        auto* me = static_cast<StewardServerFixture*>(self);
        me->server->sendExitMsg(id);
        me->server->sendExitMsg(-1);
        me->server->closeConn(id);
      },
      this);
  sentBefore = static_cast<int>(server->messagesSent());
  a.socket.reset();
  ASSERT_TRUE(pump([&] { return removed.size() == 1; }));
  EXPECT_EQ(static_cast<int>(server->messagesSent()), sentBefore + 2);
  EXPECT_EQ(server->numConnections(), 0);
  Component b = connect();
  b.send(*make(DtAssistantSignalTickedMsgKind));
  ASSERT_TRUE(pump([&] { return !received.empty(); })) << "a later pass runs over no deleted socket";
  EXPECT_EQ(removed.size(), 1u);
}

TEST_F(StewardServerFixture, ZeroBudgetAcceptsButReadsNothing) {
  Component a = connect();
  a.send(*make(DtAssistantSignalTickedMsgKind));
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(server->tick(0));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(received.empty());
  ASSERT_TRUE(pump([&] { return received.size() == 1; }));
}

TEST_F(StewardServerFixture, DebugTracesOnlyAtLevelFour) {
  Component a = connect();
  for (int level : {3, 4}) {
    CaptureNotify debug(QORRti::DtDebug, level);
    server->sendNtfyLvlUpdateMsg(1, 2);
    a.send(*make(DtAssistantSignalTickedMsgKind));
    std::size_t before = received.size();
    ASSERT_TRUE(pump([&] { return received.size() > before; }));
    bool traced =
        debug.contains("Server Sent# ") && debug.contains("(local component 1)") && debug.contains("Server Received# ");
    EXPECT_EQ(traced, level == 4) << debug.text();
    if (level == 4) {
      // Each line is stamped with the clock's time string: elapsed and absolute time, then the time of day.
      std::string const stamp = R"( at time [-+.0-9e]+ - [-+.0-9e]+ - [0-9]{2}:[0-9]{2}:[0-9]{2}\n)";
      for (std::string const& line : {R"(Server Sent# [0-9]+ \(local component 1\) \S+)" + stamp,
                                      R"(Server Received# [0-9]+ \(local component 1\) \S+)" + stamp}) {
        EXPECT_TRUE(std::regex_search(debug.text(), std::regex(line))) << line << "\n" << debug.text();
      }
    }
    receive(a);
  }
}

TEST(StewardServer, ListeningFailureIsReportedByIsOk) {
  unsigned short port = QorTest::freeLoopbackPort();
  DtStewardServer first(2, port, QORRti::DtInetAddr("127.0.0.1", nullptr));
  ASSERT_TRUE(first.isOk());
  CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose}, 0);
  DtStewardServer second(2, port, QORRti::DtInetAddr("127.0.0.1", nullptr));
  EXPECT_FALSE(second.isOk());
  EXPECT_EQ(second.numConnections(), 0);
  EXPECT_FALSE(second.tick(0.01));
}

// The answer to a connection query: which TCP address the component is told, and the configuration's RID.
TEST_F(StewardServerFixture, ConnectionAnswerTellsTheAddressToUse) {
  Component a = connect();
  auto query = make(DtAssistantConnQueryMsgKind);
  query->setSequence(0x10005);
  a.send(*query);
  ASSERT_TRUE(pump([&] { return received.size() == 1; }));
  QORRti::DtInetAddr any;
  auto at = [](char const* text) { return QORRti::DtInetAddr(text, nullptr); };
  DtRtiConnectionConfigurationInfo preconfigured(true);
  preconfigured.setRidConfigurationName("fast");
  preconfigured.setRidIsPreconfigured(true);
  DtRtiConnectionConfigurationInfo fromFile;
  fromFile.setRidFilePath("/etc/qor/site.wix");
  struct Case {
    DtRtiConnectionInfo connection;
    DtRtiConnectionConfigurationInfo configuration;
    std::string wantAddress, wantRid;
    bool wantDorazad;
  } const cases[] = {
      {DtRtiConnectionInfo("relay", any, at("10.0.0.5"), 4001, at("229.7.7.7"), 4000, any, 5000), preconfigured,
       "10.0.0.5", "fast", true},
      {DtRtiConnectionInfo("relay", at("192.0.2.1"), at("10.0.0.5"), 4001, at("229.7.7.7"), 4000, any, 5000), fromFile,
       "192.0.2.1", "/etc/qor/site.wix", true},
      // A host written as an address is taken; a name is never looked up here.
      {DtRtiConnectionInfo("10.0.0.8", any, any, 4001, at("229.7.7.7"), 4000, any, 5000), fromFile, "10.0.0.8",
       "/etc/qor/site.wix", true},
      {DtRtiConnectionInfo("far.example", any, any, 4001, at("229.7.7.7"), 4000, any, 5000), fromFile, "0.0.0.0",
       "/etc/qor/site.wix", true},
      {DtRtiConnectionInfo(any, at("229.7.7.7"), 4000, any), preconfigured, "0.0.0.0", "fast", false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.connection.defaultName().c_str());
    server->sendConnRespMsg(1, {c.connection, DtRtiAssociatedConnectionData()}, c.configuration, true);
    auto answer = receive(a);
    ASSERT_TRUE(answer);
    auto const& resp = static_cast<DtAssistantConnQueryMsg const&>(*answer);
    EXPECT_EQ(static_cast<unsigned int>(resp.netHeader()->sequence), 0x10005u);
    EXPECT_EQ(std::string(resp.tcpAddress().toDtString(false).c_str()), c.wantAddress);
    EXPECT_EQ(std::string(resp.ridConfiguration()), c.wantRid);
    EXPECT_EQ(resp.useDorazad(), c.wantDorazad);
    EXPECT_TRUE(resp.isAccepted());
    EXPECT_EQ(std::string(resp.connectionName()), c.configuration.defaultName().c_str());
  }
}

TEST_F(StewardServerFixture, ConnectionTestRemovesOnlyDeadConnections) {
  Component alive = connect();
  Component dead = connect();
  dead.socket.reset();
  // The first test packet to a closed peer still leaves; the peer's reset makes a later one fail.
  for (int i = 0; i < 50 && removed.empty(); ++i) {
    server->testConnections();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].id, 2);
  EXPECT_EQ(server->numConnections(), 1);
  alive.send(*make(DtAssistantSignalTickedMsgKind));
  ASSERT_TRUE(pump([&] { return received.size() == 1; }));
  EXPECT_EQ(received[0].fromId, 1);
}

// The LAN hub holds each client to what it is: messages that speak for another federate, federation execution or
// connection, and kinds only the dorazad or the forwarder itself make, are dropped before any filter sees them,
// with one warning per connection and reason; the dorazad's role goes only to a client this host's user runs.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "dorAzadTrackingFilter.h"
#include "federateTrackingFilter.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"
#include "syncPointTypes.h"

namespace {

std::vector<unsigned char> bytesOf(DtRtiMsg const& m) {
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

std::vector<unsigned char> handshake(unsigned src, unsigned status) {
  DtDorAzadHandshakeMsg hs;
  hs.set(src, src, status, QORRti::DtString("host"), 1);
  return bytesOf(hs);
}

unsigned statusOf(std::vector<unsigned char> const& answer) {
  return answer.size() >= 34 ? (answer[32] << 8) | answer[33] : 99;
}

// A message of the kind whose header names the federation execution and federate given.
std::vector<unsigned char> naming(unsigned kind, unsigned fedex, unsigned federate) {
  DtAliveMsg m;
  m.setFedEx(static_cast<int>(fedex));
  m.setFederateHandle(federate);
  auto b = bytesOf(m);
  b[5] = static_cast<unsigned char>(kind);
  return b;
}

class ConnectionTrust : public ::testing::Test {
 protected:
  void SetUp() override {
    myParams.setTcpForwarderAddr("127.0.0.1");
    myParams.setTcpPort(RawRtiClient::freeLoopbackPort());
    myHub = std::make_unique<DtRtiMsgForwarder>(3, &myParams);
    myHub->init();
    myHub->applyRegisteredFilters();
    myThread = std::thread([this] {
      for (int i = 0; i < 20000 && !myStop; ++i) {
        myHub->service(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  void TearDown() override {
    myStop = true;
    if (myThread.joinable()) myThread.join();
    myHub.reset();
  }
  std::unique_ptr<RawRtiClient> connect() {
    auto c = std::make_unique<RawRtiClient>(myHub->listeningPort());
    auto m = c->readKind(DtConnectMsgKind);
    myIds[c.get()] = m.size() >= 28 ? RawRtiClient::u32At(m, 24) : 0;
    return c;
  }
  unsigned id(RawRtiClient const& c) { return myIds[&c]; }
  RawRtiClient& dorazad() {
    if (!myDorazad) {
      myDorazad = connect();
      myDorazad->send(handshake(id(*myDorazad), DtDorAzadHandshakeMsg::HsRequest));
      EXPECT_EQ(DtDorAzadHandshakeMsg::HsResponseGranted, statusOf(myDorazad->readKind(DtDorAzadHandshakeMsgKind)));
    }
    return *myDorazad;
  }
  // The dorazad answers the federate's join with the handles; the federate confirms with those it names.
  void join(RawRtiClient& federate, unsigned fedex, unsigned handle, unsigned claimedFedex, unsigned claimed) {
    DtJoinResponseMsg response;
    response.setDestinationID(id(federate));
    response.setFedexHandleToUse(fedex);
    response.setFederateHandleToUse(handle);
    dorazad().send(bytesOf(response));
    for (int i = 0; i < 50; ++i) {
      auto answer = federate.readKind(DtJoinResponseMsgKind);
      if (answer.size() < 28 || RawRtiClient::u32At(answer, 24) == id(federate)) break;
    }
    DtJoinConfirmMsg confirm;
    confirm.set(id(federate), 0);
    confirm.setFedEx(static_cast<int>(claimedFedex));
    confirm.setFederateHandle(claimed);
    federate.send(bytesOf(confirm));
  }
  void join(RawRtiClient& federate, unsigned fedex, unsigned handle) { join(federate, fedex, handle, fedex, handle); }
  // A federate on the bridge's queue joins federation execution 1 under its own connection id as the federate given.
  void carryJoin(RawRtiClient& bridge, unsigned connection, unsigned federate) {
    DtJoinMsg request;
    request.set(connection, 1, "T", "F", "x", "h", {}, 4, 0, {});
    ASSERT_TRUE(bridge.send(bytesOf(request)));
    ASSERT_FALSE(dorazad().readKind(DtJoinMsgKind, 2000).empty()) << myNotes.text();
    DtJoinResponseMsg response;
    response.setDestinationID(connection);
    response.setFedexHandleToUse(1);
    response.setFederateHandleToUse(federate);
    dorazad().send(bytesOf(response));
    ASSERT_FALSE(bridge.readKind(DtJoinResponseMsgKind, 2000).empty());
    DtJoinConfirmMsg confirm;
    confirm.set(connection, 0);
    confirm.setFedEx(1);
    confirm.setFederateHandle(federate);
    ASSERT_TRUE(bridge.send(bytesOf(confirm)));
    ASSERT_FALSE(dorazad().readKind(DtJoinConfirmMsgKind, 2000).empty()) << myNotes.text();
  }
  bool filedAs(RawRtiClient const& c, unsigned fedex, unsigned handle) {
    for (int i = 0; i < 200; ++i) {
      unsigned long f = 0, x = 0;
      if (myHub->federateTrackingFilter()->getConnectionHandleInfo(myIds[&c], f, x) && f == handle && x == fedex)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  bool filed(unsigned connection, unsigned long& federate, unsigned long& fedex) {
    return myHub->federateTrackingFilter()->getConnectionHandleInfo(connection, federate, fedex);
  }
  // How often the notes hold the text.
  static std::size_t count(std::string const& text, std::string const& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  CaptureNotify myNotes{QORRti::DtWarn};
  DtRIDParameters myParams;
  std::unique_ptr<DtRtiMsgForwarder> myHub;
  std::thread myThread;
  std::atomic<bool> myStop{false};
  std::map<RawRtiClient const*, unsigned> myIds;
  std::unique_ptr<RawRtiClient> myDorazad;
};

TEST_F(ConnectionTrust, AJoinIsConfirmedOnlyWithTheHandlesTheDorazadGaveThatConnection) {
  auto victim = connect();
  auto intruder = connect();
  join(*victim, 1, 5);
  ASSERT_TRUE(filedAs(*victim, 1, 5));
  // Given handle 6, the intruder confirms as the victim: nothing is filed and its messages in the victim's name
  // go nowhere.
  join(*intruder, 1, 6, 1, 5);
  EXPECT_FALSE(filedAs(*intruder, 1, 5));
  EXPECT_TRUE(myNotes.contains("it confirms a join with handles the dorazad did not give this connection"));
  ASSERT_TRUE(intruder->send(naming(DtResignMsgKind, 1, 5)));
  EXPECT_TRUE(dorazad().readKind(DtResignMsgKind, 300).empty());
  // Its own handles it may use once confirmed.
  join(*intruder, 1, 6);
  EXPECT_TRUE(filedAs(*intruder, 1, 6));
  ASSERT_TRUE(intruder->send(naming(DtResignMsgKind, 1, 6)));
  EXPECT_FALSE(dorazad().readKind(DtResignMsgKind, 2000).empty());
}

// Each case: who sends (a federate joined as (1, 1), or a client not joined), the message, and the reason
// warned about. None of them reaches the dorazad or the other federate.
struct Refused {
  char const* what;
  bool joined;
  std::vector<unsigned char> message;
  char const* reason;
};

TEST_F(ConnectionTrust, MessagesThatSpeakForOthersOrOfOthersKindsReachNobodyAndAreWarnedOncePerReason) {
  auto sender = connect();
  auto stranger = connect();
  auto other = connect();
  join(*sender, 1, 1);
  join(*other, 1, 2);
  ASSERT_TRUE(filedAs(*sender, 1, 1));
  ASSERT_TRUE(filedAs(*other, 1, 2));
  DtSyncPointMsg announce;
  announce.setSyncMsgKind(DtAnnouncePt);
  announce.setFedEx(1);
  announce.setFederateHandle(1);
  DtJoinMsg otherConnection;
  otherConnection.set(id(*other), 1, "T", "F", "x", "h", {}, 4, 0, {});
  Refused const cases[] = {
      {"another federate", true, naming(DtTimeAdvanceRequestMsgKind, 1, 2), "it names another federate"},
      {"another federation", true, naming(DtResignMsgKind, 2, 1), "it names another federation execution"},
      {"another federation, naming no federate", true, naming(DtUpdateRoMsgKind, 2, 0),
       "it names another federation execution"},
      {"a federate before joining", false, naming(DtResignMsgKind, 1, 2),
       "it names a federate before its connection joined"},
      {"an executive kind", true, naming(DtSaveInitiateMsgKind, 1, 1), "only the dorazad's connection sends this kind"},
      {"an executive kind from a stranger", false, naming(DtLbtsMsgKind, 1, 0),
       "only the dorazad's connection sends this kind"},
      {"a forwarder kind", true, naming(DtQueueFullMsgKind, 1, 1), "only the forwarder itself makes this kind"},
      {"a forwarder kind from a stranger", false, naming(DtDorAzadDisconnectMsgKind, 0, 0),
       "only the forwarder itself makes this kind"},
      {"a synchronization announcement", true, bytesOf(announce),
       "only the dorazad announces and decides synchronization points"},
      {"another connection's join", false, bytesOf(otherConnection), "it names another connection"},
      {"a handshake answer", false, handshake(0, DtDorAzadHandshakeMsg::HsResponseGranted),
       "only the dorazad's connection answers dorazad handshakes"},
  };
  for (Refused const& c : cases) {
    SCOPED_TRACE(c.what);
    myNotes.clear();
    RawRtiClient& from = c.joined ? *sender : *stranger;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(from.send(c.message));
    unsigned kind = c.message[5];
    EXPECT_TRUE(dorazad().readKind(static_cast<int>(kind), 300).empty());
    EXPECT_TRUE(other->readKind(static_cast<int>(kind), 100).empty());
    // Warned once for the connection, also when the reason was given before.
    std::size_t warned = count(myNotes.text(), c.reason);
    EXPECT_LE(warned, 1u) << myNotes.text();
  }
  EXPECT_TRUE(myHub->hasExec()) << "a dropped message cost the dorazad its connection";
  // What the federates may say still passes: in their own names, within their own federation.
  ASSERT_TRUE(sender->send(naming(DtTimeAdvanceRequestMsgKind, 1, 1)));
  EXPECT_FALSE(dorazad().readKind(DtTimeAdvanceRequestMsgKind, 2000).empty());
  ASSERT_TRUE(sender->send(naming(DtUpdateRoMsgKind, 1, 0)));
  EXPECT_FALSE(other->readKind(DtUpdateRoMsgKind, 2000).empty());
}

// A client that has not joined costs the federations nothing: it is sent none of their traffic but the
// dorazad's answers, and what it sends reaches the dorazad alone. A federate's resign still reaches the others
// although the resign files it out on its way through.
TEST_F(ConnectionTrust, AClientThatHasNotJoinedHearsNoFederationAndSpeaksToTheDorazadAlone) {
  auto sender = connect();
  auto other = connect();
  auto idle = connect();
  join(*sender, 1, 1);
  join(*other, 1, 2);
  ASSERT_TRUE(filedAs(*sender, 1, 1));
  ASSERT_TRUE(filedAs(*other, 1, 2));
  dorazad().readKind(DtJoinResponseMsgKind, 100);
  struct Case {
    char const* what;
    RawRtiClient* from;
    std::vector<unsigned char> message;
    bool idleHearsIt;
  };
  DtCreateResponseMsg answer;
  answer.setFedEx(1);
  Case const cases[] = {
      {"a federate's update", sender.get(), naming(DtUpdateRoMsgKind, 1, 0), false},
      {"the dorazad's bound", &dorazad(), naming(DtLbtsMsgKind, 1, 0), false},
      {"the dorazad's answer", &dorazad(), bytesOf(answer), true},
      {"a message of no federation", sender.get(), naming(DtUpdateRoMsgKind, 0, 0), true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    unsigned kind = c.message[5];
    ASSERT_TRUE(c.from->send(c.message));
    if (c.from != sender.get()) {
      EXPECT_FALSE(sender->readKind(static_cast<int>(kind), 2000).empty());
    }
    if (c.from != other.get()) {
      EXPECT_FALSE(other->readKind(static_cast<int>(kind), 2000).empty());
    }
    EXPECT_EQ(c.idleHearsIt, !idle->readKind(static_cast<int>(kind), c.idleHearsIt ? 2000 : 300).empty());
  }
  // What the idle client says goes to the dorazad only.
  ASSERT_TRUE(idle->send(naming(DtTimeAdvanceRequestMsgKind, 0, 0)));
  EXPECT_FALSE(dorazad().readKind(DtTimeAdvanceRequestMsgKind, 2000).empty());
  EXPECT_TRUE(other->readKind(DtTimeAdvanceRequestMsgKind, 300).empty());
  ASSERT_TRUE(idle->send(naming(DtUpdateRoMsgKind, 0, 0)));
  EXPECT_TRUE(other->readKind(DtUpdateRoMsgKind, 300).empty());
  // A resign files the federate out on its way through, and still reaches the others of its federation.
  ASSERT_TRUE(sender->send(naming(DtResignMsgKind, 1, 1)));
  EXPECT_FALSE(dorazad().readKind(DtResignMsgKind, 2000).empty());
  EXPECT_FALSE(other->readKind(DtResignMsgKind, 2000).empty());
  EXPECT_TRUE(idle->readKind(DtResignMsgKind, 300).empty());
}

// A shared-memory queue manager's connection announces itself with an enrolment of no federate before anything
// joins through it. It then carries the joins of the queue's federates, which name their own connection ids,
// and speaks for the handles the dorazad gave those; never for a connection of this hub or its federates.
std::vector<unsigned char> bridgeAnnouncement() {
  DtSmEnrollmentMsg m;
  m.setFederateHandle(0);
  m.setFedEx(0);
  m.setActionFlag(0);
  return bytesOf(m);
}

TEST_F(ConnectionTrust, AQueueBridgeCarriesTheJoinsOfItsFederatesAndSpeaksOnlyForThem) {
  auto member = connect();
  auto bridge = connect();
  join(*member, 1, 5);
  ASSERT_TRUE(filedAs(*member, 1, 5));
  ASSERT_TRUE(bridge->send(bridgeAnnouncement()));
  // A federate on the queue joins under its own connection id, which is none of this hub's.
  unsigned const carried = 900001;
  DtJoinMsg request;
  request.set(carried, 1, "T", "F", "x", "h", {}, 4, 0, {});
  ASSERT_TRUE(bridge->send(bytesOf(request)));
  EXPECT_FALSE(dorazad().readKind(DtJoinMsgKind, 2000).empty()) << myNotes.text();
  DtJoinResponseMsg response;
  response.setDestinationID(carried);
  response.setFedexHandleToUse(1);
  response.setFederateHandleToUse(7);
  dorazad().send(bytesOf(response));
  bool answered = false;  // the member's answer reached the bridge too
  for (int i = 0; i < 50 && !answered; ++i) {
    auto answer = bridge->readKind(DtJoinResponseMsgKind, 2000);
    if (answer.size() < 28) break;
    answered = RawRtiClient::u32At(answer, 24) == carried;
  }
  EXPECT_TRUE(answered) << "the dorazad's answer to the carried connection did not reach the bridge";
  DtJoinConfirmMsg confirm;
  confirm.set(carried, 0);
  confirm.setFedEx(1);
  confirm.setFederateHandle(7);
  ASSERT_TRUE(bridge->send(bytesOf(confirm)));
  EXPECT_FALSE(dorazad().readKind(DtJoinConfirmMsgKind, 2000).empty()) << myNotes.text();
  // The carried federate speaks in its federation both ways.
  ASSERT_TRUE(bridge->send(naming(DtTimeAdvanceRequestMsgKind, 1, 7)));
  EXPECT_FALSE(dorazad().readKind(DtTimeAdvanceRequestMsgKind, 2000).empty()) << myNotes.text();
  ASSERT_TRUE(bridge->send(naming(DtUpdateRoMsgKind, 1, 7)));
  EXPECT_FALSE(member->readKind(DtUpdateRoMsgKind, 2000).empty());
  ASSERT_TRUE(member->send(naming(DtUpdateRoMsgKind, 1, 5)));
  EXPECT_FALSE(bridge->readKind(DtUpdateRoMsgKind, 2000).empty());
  ASSERT_TRUE(dorazad().send(naming(DtLbtsMsgKind, 1, 0)));
  EXPECT_FALSE(bridge->readKind(DtLbtsMsgKind, 2000).empty());
  EXPECT_FALSE(myNotes.contains("dropped")) << myNotes.text();

  // What the bridge may not say: for a connection of this hub, for a federate it does not carry, with handles
  // the dorazad did not give.
  DtJoinMsg forMember;
  forMember.set(id(*member), 1, "T", "F", "x", "h", {}, 4, 0, {});
  DtJoinConfirmMsg wrongHandles;
  wrongHandles.set(carried, 0);
  wrongHandles.setFedEx(1);
  wrongHandles.setFederateHandle(5);
  Refused const cases[] = {
      {"a join for a connection of this hub", false, bytesOf(forMember), "it names another connection"},
      {"a federate of this hub", false, naming(DtTimeAdvanceRequestMsgKind, 1, 5),
       "it names a federate it does not carry"},
      {"a federate nobody gave it", false, naming(DtResignMsgKind, 1, 9), "it names a federate it does not carry"},
      {"another federate's handles", false, bytesOf(wrongHandles),
       "it confirms a join with handles the dorazad did not give a connection it carries"},
      {"an executive kind", false, naming(DtLbtsMsgKind, 1, 0), "only the dorazad's connection sends this kind"},
  };
  std::set<std::string> warned;  // each reason is warned once per connection
  for (Refused const& c : cases) {
    SCOPED_TRACE(c.what);
    myNotes.clear();
    ASSERT_TRUE(bridge->send(c.message));
    unsigned kind = c.message[5];
    EXPECT_TRUE(dorazad().readKind(static_cast<int>(kind), 300).empty());
    EXPECT_TRUE(member->readKind(static_cast<int>(kind), 100).empty());
    if (warned.insert(c.reason).second) {
      EXPECT_TRUE(myNotes.contains(c.reason)) << myNotes.text();
    }
  }
  // Resigned, the carried federate is spoken for no more.
  ASSERT_TRUE(bridge->send(naming(DtResignMsgKind, 1, 7)));
  EXPECT_FALSE(dorazad().readKind(DtResignMsgKind, 2000).empty());
  ASSERT_TRUE(bridge->send(naming(DtTimeAdvanceRequestMsgKind, 1, 7)));
  EXPECT_TRUE(dorazad().readKind(DtTimeAdvanceRequestMsgKind, 300).empty());
}

// Each federate a bridge carries is filed by its own connection: one resigns without the others, and the bridge
// lost is every federate it still carries lost, each reported to the dorazad under its own connection.
TEST_F(ConnectionTrust, EachFederateOfABridgeResignsAndIsLostByItself) {
  dorazad();
  auto bridge = connect();
  ASSERT_TRUE(bridge->send(bridgeAnnouncement()));
  struct Carried {
    unsigned connection, federate;
  };
  Carried const carried[] = {{900011, 7}, {900012, 8}, {900013, 9}};
  for (Carried const& c : carried) {
    ASSERT_NO_FATAL_FAILURE(carryJoin(*bridge, c.connection, c.federate));
  }
  for (Carried const& c : carried) {
    SCOPED_TRACE(c.federate);
    unsigned long federate = 0, fedex = 0;
    ASSERT_TRUE(filed(c.connection, federate, fedex)) << "not filed by its own connection";
    EXPECT_EQ(federate, c.federate);
    EXPECT_EQ(fedex, 1u);
  }
  ASSERT_TRUE(bridge->send(naming(DtResignMsgKind, 1, 7)));
  EXPECT_FALSE(dorazad().readKind(DtResignMsgKind, 2000).empty());
  unsigned long federate = 0, fedex = 0;
  for (int i = 0; i < 100 && filed(900011, federate, fedex); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(filed(900011, federate, fedex)) << "the resigned federate is still filed";
  EXPECT_TRUE(filed(900012, federate, fedex) && federate == 8) << "another federate of the bridge went with it";
  bridge->close();
  std::set<unsigned> lost;
  for (int i = 0; i < 10 && lost.size() < 3; ++i) {
    auto m = dorazad().readKind(DtDisconnectMsgKind, 2000);
    if (m.size() < 28) break;
    lost.insert(RawRtiClient::u32At(m, 24));
  }
  EXPECT_EQ(lost.count(900012), 1u) << "the dorazad was not told of a carried federate's loss";
  EXPECT_EQ(lost.count(900013), 1u) << "the dorazad was not told of a carried federate's loss";
  EXPECT_EQ(lost.count(900011), 0u) << "a federate that had resigned was reported lost";
  EXPECT_FALSE(filed(900012, federate, fedex));
}

// A bridge's queue manager reports a federate on its queue that went without leaving (died, or dropped from the
// queue as stalled) under the empty header of a lost connection: the dorazad alone hears it, the hub forgets the
// federate, and the bridge speaks for it no more. Only the bridge that carries the connection may say so, and only
// under that header.
TEST_F(ConnectionTrust, ABridgeReportsOnlyItsOwnCarriedConnectionsGone) {
  dorazad();
  auto member = connect();
  join(*member, 1, 5);
  ASSERT_TRUE(filedAs(*member, 1, 5));
  auto bridge = connect();
  ASSERT_TRUE(bridge->send(bridgeAnnouncement()));
  struct Carried {
    unsigned connection, federate;
  };
  Carried const carried[] = {{900021, 7}, {900022, 8}};
  for (Carried const& c : carried) {
    ASSERT_NO_FATAL_FAILURE(carryJoin(*bridge, c.connection, c.federate));
  }
  // Another bridge carries a federate too.
  auto other = connect();
  ASSERT_TRUE(other->send(bridgeAnnouncement()));
  DtJoinMsg otherJoin;
  otherJoin.set(900031, 1, "T", "F", "x", "h", {}, 4, 0, {});
  ASSERT_TRUE(other->send(bytesOf(otherJoin)));
  ASSERT_FALSE(dorazad().readKind(DtJoinMsgKind, 2000).empty()) << myNotes.text();
  auto lostOf = [](unsigned connection, unsigned fedex, unsigned federate) {
    DtDisconnectMsg m;
    m.set(connection);
    m.setFedEx(static_cast<int>(fedex));
    m.setFederateHandle(federate);
    return bytesOf(m);
  };
  struct Report {
    char const* what;
    bool fromBridge;
    std::vector<unsigned char> message;
    char const* reason;
  };
  Report const refused[] = {
      {"a connection of this hub", true, lostOf(id(*member), 0, 0),
       "it reports the loss of a connection it does not carry"},
      {"a connection of another bridge", true, lostOf(900031, 0, 0),
       "it reports the loss of a connection it does not carry"},
      {"a carried connection under a federate's header", true, lostOf(900021, 1, 7),
       "only the dorazad's connection sends this kind"},
      {"a carried connection, told by a federate of this hub", false, lostOf(900021, 0, 0),
       "only the dorazad's connection sends this kind"},
  };
  std::set<std::pair<bool, std::string>> warned;  // each reason is warned once per connection
  for (Report const& c : refused) {
    SCOPED_TRACE(c.what);
    myNotes.clear();
    ASSERT_TRUE((c.fromBridge ? *bridge : *member).send(c.message));
    EXPECT_TRUE(dorazad().readKind(DtDisconnectMsgKind, 300).empty());
    if (warned.insert({c.fromBridge, c.reason}).second) {
      EXPECT_TRUE(myNotes.contains(c.reason)) << myNotes.text();
    }
  }
  // A federate on the queue that went before it joined concerns nobody: no word, no warning.
  myNotes.clear();
  ASSERT_TRUE(bridge->send(lostOf(900099, 0, 0)));
  EXPECT_TRUE(dorazad().readKind(DtDisconnectMsgKind, 300).empty());
  EXPECT_FALSE(myNotes.contains("dropped")) << myNotes.text();
  unsigned long federate = 0, fedex = 0;
  ASSERT_TRUE(filed(900021, federate, fedex)) << "a refused report took the federate away";

  myNotes.clear();
  ASSERT_TRUE(bridge->send(lostOf(900021, 0, 0)));
  auto told = dorazad().readKind(DtDisconnectMsgKind, 2000);
  ASSERT_GE(told.size(), 28u) << "the dorazad was not told of the carried connection's loss\n" << myNotes.text();
  EXPECT_EQ(RawRtiClient::u32At(told, 24), 900021u);
  EXPECT_TRUE(member->readKind(DtDisconnectMsgKind, 300).empty()) << "the word went to a federate";
  for (int i = 0; i < 100 && filed(900021, federate, fedex); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(filed(900021, federate, fedex)) << "the lost federate is still filed";
  EXPECT_TRUE(filed(900022, federate, fedex) && federate == 8) << "another federate of the bridge went with it";
  // Gone, it is spoken for no more; the other one still is.
  ASSERT_TRUE(bridge->send(naming(DtTimeAdvanceRequestMsgKind, 1, 7)));
  EXPECT_TRUE(dorazad().readKind(DtTimeAdvanceRequestMsgKind, 300).empty());
  ASSERT_TRUE(bridge->send(naming(DtTimeAdvanceRequestMsgKind, 1, 8)));
  EXPECT_FALSE(dorazad().readKind(DtTimeAdvanceRequestMsgKind, 2000).empty()) << myNotes.text();
  // The bridge lost afterwards reports only the federate it still carried.
  bridge->close();
  std::set<unsigned> lost;
  for (int i = 0; i < 10; ++i) {
    auto m = dorazad().readKind(DtDisconnectMsgKind, 1000);
    if (m.size() < 28) break;
    lost.insert(RawRtiClient::u32At(m, 24));
  }
  EXPECT_EQ(lost.count(900022), 1u);
  EXPECT_EQ(lost.count(900021), 0u) << "a federate already reported lost was reported again";
}

// A federate's connection that announces itself as a bridge once joined stays a federate's connection.
TEST_F(ConnectionTrust, AJoinedFederateDoesNotBecomeABridge) {
  auto member = connect();
  join(*member, 1, 5);
  ASSERT_TRUE(filedAs(*member, 1, 5));
  ASSERT_TRUE(member->send(bridgeAnnouncement()));
  DtJoinMsg request;
  request.set(900002, 1, "T", "F", "x", "h", {}, 4, 0, {});
  ASSERT_TRUE(member->send(bytesOf(request)));
  EXPECT_TRUE(dorazad().readKind(DtJoinMsgKind, 300).empty());
  EXPECT_TRUE(myNotes.contains("it names another connection")) << myNotes.text();
}

// The bridge's role speaks for connections that are not its own: a process of another user on this host does not
// get it and stays an ordinary federate's connection, whose joins name only itself (needs the privilege to
// change user).
TEST_F(ConnectionTrust, TheBridgeRoleIsRefusedToAProcessOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "changing to another user needs root";
  dorazad();
  unsigned short port = myHub->listeningPort();
  int sent[2], done[2];
  ASSERT_EQ(0, ::pipe(sent));
  ASSERT_EQ(0, ::pipe(done));
  pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    RawRtiClient c(port);
    auto hello = c.readKind(DtConnectMsgKind, 5000);
    if (hello.size() < 28) ::_exit(3);
    DtJoinMsg request;
    request.set(900003, 1, "T", "F", "x", "h", {}, 4, 0, {});
    c.send(bridgeAnnouncement());
    c.send(bytesOf(request));
    char word = 's';
    (void)!::write(sent[1], &word, 1);
    (void)!::read(done[0], &word, 1);  // the connection stays until the parent has looked
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  char word = 0;
  ASSERT_EQ(1, ::read(sent[0], &word, 1));
  EXPECT_TRUE(dorazad().readKind(DtJoinMsgKind, 1000).empty()) << "a join for another connection got through";
  for (int i = 0; i < 100 && !myNotes.contains("it names another connection"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(myNotes.contains("refused the shared-memory bridge role")) << myNotes.text();
  EXPECT_TRUE(myNotes.contains("runs as user 65534")) << myNotes.text();
  EXPECT_TRUE(myNotes.contains("it names another connection")) << myNotes.text();
  (void)!::write(done[1], &word, 1);
  int exited = 0;
  ::waitpid(child, &exited, 0);
  EXPECT_TRUE(WIFEXITED(exited) && WEXITSTATUS(exited) == 0) << "the child could not play its part";
  for (int fd : {sent[0], sent[1], done[0], done[1]}) ::close(fd);
}

TEST_F(ConnectionTrust, EachReasonIsWarnedOncePerConnection) {
  auto sender = connect();
  join(*sender, 1, 1);
  ASSERT_TRUE(filedAs(*sender, 1, 1));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(sender->send(naming(DtResignMsgKind, 1, 2 + i)));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(sender->send(naming(DtSyncConstrainedMsgKind, 1, 1)));
  EXPECT_TRUE(dorazad().readKind(DtResignMsgKind, 500).empty());
  EXPECT_EQ(1u, count(myNotes.text(), "it names another federate")) << myNotes.text();
  EXPECT_EQ(1u, count(myNotes.text(), "only the dorazad's connection sends this kind")) << myNotes.text();
}

TEST_F(ConnectionTrust, ADisconnectNamingTheDorazadsConnectionFromAClientEndsNothing) {
  auto federate = connect();
  join(*federate, 1, 1);
  ASSERT_TRUE(filedAs(*federate, 1, 1));
  DtDisconnectMsg disconnect;
  disconnect.set(id(dorazad()));
  ASSERT_TRUE(federate->send(bytesOf(disconnect)));
  EXPECT_FALSE(dorazad().closedWithin(500));
  EXPECT_FALSE(federate->closedWithin(100));
  EXPECT_TRUE(myHub->hasExec());
  EXPECT_TRUE(myNotes.contains("dropped a DisconnectMsgKind message from connection " + std::to_string(id(*federate))));
}

TEST_F(ConnectionTrust, TheDorazadsRoleIsRefusedToARequestForAnotherConnectionAndGrantedOnce) {
  auto first = connect();
  auto other = connect();
  ASSERT_TRUE(first->send(handshake(id(*other), DtDorAzadHandshakeMsg::HsRequest)));
  EXPECT_EQ(DtDorAzadHandshakeMsg::HsResponseDenied, statusOf(first->readKind(DtDorAzadHandshakeMsgKind)));
  EXPECT_TRUE(myNotes.contains("refused the dorazad handshake of connection " + std::to_string(id(*first))));
  EXPECT_FALSE(myHub->hasExec());
  ASSERT_TRUE(first->send(handshake(id(*first), DtDorAzadHandshakeMsg::HsRequest)));
  EXPECT_EQ(DtDorAzadHandshakeMsg::HsResponseGranted, statusOf(first->readKind(DtDorAzadHandshakeMsgKind)));
  ASSERT_TRUE(other->send(handshake(id(*other), DtDorAzadHandshakeMsg::HsRequest)));
  // Every connection hears every verdict: this one is addressed to the other connection.
  EXPECT_EQ(DtDorAzadHandshakeMsg::HsResponseDenied,
            statusOf(other->readKindWith(DtDorAzadHandshakeMsgKind, 28, id(*other))));
  EXPECT_EQ(myHub->trackingFilter()->dorAzadConnId(), id(*first));
}

// A process of another user on this host does not get the role (needs the privilege to change user).
TEST_F(ConnectionTrust, TheDorazadsRoleIsRefusedToAProcessOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "changing to another user needs root";
  unsigned short port = myHub->listeningPort();
  int result[2];
  ASSERT_EQ(0, ::pipe(result));
  pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    RawRtiClient c(port);
    auto hello = c.readKind(DtConnectMsgKind, 5000);
    if (hello.size() < 28) ::_exit(3);
    c.send(handshake(RawRtiClient::u32At(hello, 24), DtDorAzadHandshakeMsg::HsRequest));
    unsigned status = statusOf(c.readKind(DtDorAzadHandshakeMsgKind, 5000));
    (void)!::write(result[1], &status, sizeof status);
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  unsigned status = 99;
  ASSERT_EQ(static_cast<ssize_t>(sizeof status), ::read(result[0], &status, sizeof status));
  int exited = 0;
  ::waitpid(child, &exited, 0);
  EXPECT_EQ(DtDorAzadHandshakeMsg::HsResponseDenied, status);
  EXPECT_TRUE(myNotes.contains("runs as user 65534")) << myNotes.text();
  EXPECT_FALSE(myHub->hasExec());
  ::close(result[0]);
  ::close(result[1]);
}

}  // namespace

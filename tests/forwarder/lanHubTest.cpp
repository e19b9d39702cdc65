#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "dorAzadTrackingFilter.h"
#include "metadataDestList.h"
#include "metadataTransportType.h"
#include "multicastDiscoveryMgr.h"
#include "privateNetns.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"
#include "runInChild.h"

namespace {

std::vector<unsigned char> bytesOf(DtRtiMsg const& m) {
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

// A LAN hub on a free loopback port, serviced on its own thread for the test's life.
class LanHub : public ::testing::Test {
 protected:
  void start(int maxQueue = -1, int smart = 0, int internalSmart = 1) {
    myParams = std::make_unique<DtRIDParameters>();
    myParams->setTcpForwarderAddr("127.0.0.1");
    myParams->setTcpPort(RawRtiClient::freeLoopbackPort());
    myParams->setMaxForwarderQueue(maxQueue);
    myParams->setSmartForwardingLevel(smart);
    myParams->setInternalMsgSmartForwardingWhenUsingDorazad(internalSmart);
    myParams->setReconnectEnabled(myReconnect);
    myHub = std::make_unique<DtRtiMsgForwarder>(3, myParams.get());
    myHub->init();
    myHub->applyRegisteredFilters();
    myPort = myHub->listeningPort();
    myThread = std::thread([this] {
      // Bounded in time: without a pause between passes a count of passes would be over at once.
      auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      for (int i = 0; i < 20000 && !myStop; ++i) {
        myHub->service(nullptr);
        if (myBusyPasses) {
          if (std::chrono::steady_clock::now() > end) break;
          --i;
          std::this_thread::yield();
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
    });
  }
  void TearDown() override {
    myStop = true;
    if (myThread.joinable()) myThread.join();
    myHub.reset();
  }
  std::unique_ptr<RawRtiClient> connect(unsigned* handle = nullptr) {
    auto c = std::make_unique<RawRtiClient>(myPort);
    auto m = c->readKind(DtConnectMsgKind);
    unsigned id = m.size() >= 28 ? RawRtiClient::u32At(m, 24) : 0;
    myIds[c.get()] = id;
    if (handle != nullptr) *handle = id;
    return c;
  }
  // A client of the hub that completed the dorazad handshake, made on first use.
  RawRtiClient& dorazad();
  // The federate joins as the hub holds it to: the dorazad answers its join with the handles, then the federate
  // confirms on its own connection (a confirmation with an error is a refused join).
  bool joinAs(RawRtiClient& federate, unsigned fedex, unsigned handle, unsigned error);
  // The two halves of a join: the dorazad's answer, heard by the federate, and the federate's confirmation.
  void answerJoin(RawRtiClient& federate, unsigned fedex, unsigned handle);
  bool confirmJoin(RawRtiClient& federate, unsigned fedex, unsigned handle, unsigned error);
  std::unique_ptr<DtRIDParameters> myParams;
  std::unique_ptr<DtRtiMsgForwarder> myHub;
  unsigned short myPort = 0;
  std::thread myThread;
  std::atomic<bool> myStop{false};
  bool myReconnect = false;
  bool myBusyPasses = false;  // pass after pass without a pause, as the hubrelay does under traffic
  std::map<RawRtiClient const*, unsigned> myIds;
  std::unique_ptr<RawRtiClient> myDorazad;
};

std::vector<unsigned char> handshakeRequest(unsigned src) {
  DtDorAzadHandshakeMsg hs;
  hs.set(src, 0, DtDorAzadHandshakeMsg::HsRequest, QORRti::DtString("host"), 1);
  return bytesOf(hs);
}

RawRtiClient& LanHub::dorazad() {
  if (!myDorazad) {
    unsigned id = 0;
    myDorazad = connect(&id);
    myDorazad->send(handshakeRequest(id));
    myDorazad->readKind(DtDorAzadHandshakeMsgKind);
  }
  return *myDorazad;
}

bool LanHub::joinAs(RawRtiClient& federate, unsigned fedex, unsigned handle, unsigned error) {
  answerJoin(federate, fedex, handle);
  return confirmJoin(federate, fedex, handle, error);
}

void LanHub::answerJoin(RawRtiClient& federate, unsigned fedex, unsigned handle) {
  unsigned id = myIds[&federate];
  DtJoinResponseMsg response;
  response.setDestinationID(id);
  response.setFedexHandleToUse(fedex);
  response.setFederateHandleToUse(handle);
  dorazad().send(bytesOf(response));
  // Every client hears every answer: the federate waits for its own.
  for (int i = 0; i < 50; ++i) {
    auto answer = federate.readKind(DtJoinResponseMsgKind);
    if (answer.size() < 28 || RawRtiClient::u32At(answer, 24) == id) break;
  }
}

bool LanHub::confirmJoin(RawRtiClient& federate, unsigned fedex, unsigned handle, unsigned error) {
  unsigned id = myIds[&federate];
  DtJoinConfirmMsg m;
  m.set(id, error);
  m.setFedEx(static_cast<int>(fedex));
  m.setFederateHandle(handle);
  return federate.send(bytesOf(m));
}

}  // namespace

TEST_F(LanHub, ConnectHandlesRelayAndDeleteSocket) {
  start();
  unsigned h1 = 0, h2 = 0, h3 = 0;
  auto a = connect(&h1);
  auto b = connect(&h2);
  auto c = connect(&h3);
  EXPECT_EQ(h1, 0x30001u);
  EXPECT_EQ(h2, 0x30002u);
  EXPECT_EQ(h3, 0x30003u);
  DtAliveMsg alive;
  ASSERT_TRUE(a->send(bytesOf(alive)));
  EXPECT_FALSE(b->readKind(DtAliveMsgKind).empty());
  EXPECT_FALSE(c->readKind(DtAliveMsgKind).empty());
  // DeleteSocket is answered to its sender only; nobody else sees it.
  DtDeleteSocketMsg del;
  del.set(h1);
  ASSERT_TRUE(a->send(bytesOf(del)));
  EXPECT_FALSE(a->readKind(DtDeleteSocketMsgKind).empty());
  ASSERT_TRUE(a->send(bytesOf(alive)));
  auto seen = b->read(500);
  while (!seen.empty() && seen[5] != DtDeleteSocketMsgKind && seen[5] != DtAliveMsgKind) seen = b->read(500);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[5], DtAliveMsgKind);
}

// The connect confirmation names the component's process: the hub keeps it on the connection's record, from which
// the assistant learns the process of every federate that joins.
TEST_F(LanHub, TheConnectConfirmationNamesTheConnectionsProcess) {
  start();
  unsigned h1 = 0, h2 = 0, h3 = 0;
  auto a = connect(&h1);
  auto b = connect(&h2);
  auto watcher = connect(&h3);
  struct Case {
    RawRtiClient* client;
    unsigned id;
    int pid;
    char const* name;
    char const* args;
  };
  Case const cases[] = {{a.get(), h1, 4242, "trainer", "trainer -rid a.rid --fast"}, {b.get(), h2, 17, "x", ""}};
  for (Case const& c : cases) {
    DtConnectConfirmMsg confirm;
    confirm.set(c.id, c.id);
    confirm.setProcessId(c.pid);
    confirm.setProcessName(c.name);
    confirm.setCommandArgs(c.args);
    ASSERT_TRUE(c.client->send(bytesOf(confirm)));
    // What follows the confirmation on the same connection is relayed after the hub took the confirmation in.
    DtAliveMsg alive;
    ASSERT_TRUE(c.client->send(bytesOf(alive)));
    ASSERT_FALSE(watcher->readKind(DtAliveMsgKind).empty());
  }
  myStop = true;
  myThread.join();
  for (Case const& c : cases) {
    auto info = myHub->getConnectionInfoByConnId(c.id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->myProcessId, c.pid);
    EXPECT_EQ(info->myProcessName, c.name);
    EXPECT_EQ(info->myCommandArgs, c.args);
  }
  auto untouched = myHub->getConnectionInfoByConnId(h3);
  ASSERT_NE(untouched, nullptr);
  EXPECT_TRUE(untouched->myProcessName.isEmpty());
}

TEST_F(LanHub, HandshakeGrantedOnceAndSaveRequestOnlyToDorazad) {
  start();
  unsigned hd = 0, hf = 0, hx = 0;
  auto dorazad = connect(&hd);
  auto federate = connect(&hf);
  auto rival = connect(&hx);
  auto statusOf = [](std::vector<unsigned char> const& m) { return m.size() >= 36 ? (m[32] << 8) | m[33] : -1; };
  ASSERT_TRUE(dorazad->send(handshakeRequest(hd)));
  EXPECT_EQ(statusOf(dorazad->readKindWith(DtDorAzadHandshakeMsgKind, 28, hd)),
            DtDorAzadHandshakeMsg::HsResponseGranted);
  auto granted = federate->readKind(DtDorAzadConnectMsgKind);
  ASSERT_GE(granted.size(), 28u);
  EXPECT_EQ(RawRtiClient::u32At(granted, 24), hd);
  // The verdict is sent through the forwarder with no connection of origin, so every connection hears it, and the
  // request goes on to the others as well: the one connected dorazad answers a rival's request too.
  EXPECT_EQ(statusOf(federate->readKindWith(DtDorAzadHandshakeMsgKind, 28, hd)),
            DtDorAzadHandshakeMsg::HsResponseGranted);
  EXPECT_EQ(statusOf(federate->readKindWith(DtDorAzadHandshakeMsgKind, 24, hd)), DtDorAzadHandshakeMsg::HsRequest);

  ASSERT_TRUE(rival->send(handshakeRequest(hx)));
  EXPECT_EQ(statusOf(rival->readKindWith(DtDorAzadHandshakeMsgKind, 28, hx)), DtDorAzadHandshakeMsg::HsResponseDenied);
  EXPECT_EQ(statusOf(dorazad->readKindWith(DtDorAzadHandshakeMsgKind, 24, hx)), DtDorAzadHandshakeMsg::HsRequest);
  EXPECT_EQ(statusOf(federate->readKindWith(DtDorAzadHandshakeMsgKind, 28, hx)),
            DtDorAzadHandshakeMsg::HsResponseDenied);
  EXPECT_EQ(myHub->trackingFilter()->dorAzadConnId(), hd);

  DtSaveRequestMsg save;
  {
    // The routing is traced at the debug level.
    CaptureNotify debug(QORRti::DtDebug, 4);
    ASSERT_TRUE(federate->send(bytesOf(save)));
    EXPECT_FALSE(dorazad->readKind(DtSaveRequestMsgKind).empty());
    myStop = true;
    myThread.join();
    EXPECT_TRUE(debug.contains("DtFedexMsgFilter:: Routing dorazad only Msg Kind: (33)")) << debug.text();
  }
  EXPECT_TRUE(rival->readKind(DtSaveRequestMsgKind, 400).empty());
}

TEST_F(LanHub, OnlyTheDorazadStopsTheForwarderOrClaimsItsRole) {
  start();
  unsigned hd = 0, hf = 0;
  auto dorazad = connect(&hd);
  auto federate = connect(&hf);
  EXPECT_FALSE(myHub->dorAzadConnected().first);
  ASSERT_TRUE(dorazad->send(handshakeRequest(hd)));
  ASSERT_FALSE(dorazad->readKind(DtDorAzadHandshakeMsgKind).empty());
  // A federate that sends a shut-down or a dorazad connect of its own is ignored.
  DtDorAzadShutdownForwarderMsg stop;
  DtDorAzadConnectMsg fake;
  fake.set(hf, QORRti::DtInetAddr("127.0.0.1"), 1, QORRti::DtString("x"), true);
  ASSERT_TRUE(federate->send(bytesOf(stop)));
  ASSERT_TRUE(federate->send(bytesOf(fake)));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(myHub->shouldStop());
  EXPECT_EQ(myHub->trackingFilter()->dorAzadConnId(), hd);
  EXPECT_EQ(myHub->dorAzadConnected(), (std::pair<bool, unsigned long>(true, hd)));
  EXPECT_TRUE(dorazad->readKind(DtDorAzadConnectMsgKind, 300).empty());
  ASSERT_TRUE(dorazad->send(bytesOf(stop)));
  for (int i = 0; i < 100 && !myHub->shouldStop(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(myHub->shouldStop());
  // The dorazad's own request goes on to the other connections (another forwarder of the LAN stops too).
  EXPECT_FALSE(federate->readKind(DtDorAzadShutdownForwarderMsgKind).empty());
}

TEST_F(LanHub, FullQueueDisconnectsWithQueueFull) {
  CaptureNotify notes({&QORRti::DtWarn}, 2);
  start(4);
  unsigned hs = 0, hslow = 0, hw = 0;
  auto sender = connect(&hs);
  auto slow = connect(&hslow);
  auto watcher = connect(&hw);
  // All joined to one federation, so that the warning names the slow one's handles as the federate tracking
  // filter knows them.
  ASSERT_TRUE(joinAs(*sender, 3, 8, 0));
  ASSERT_TRUE(joinAs(*slow, 3, 7, 0));
  ASSERT_TRUE(joinAs(*watcher, 3, 9, 0));
  // The slow federate never reads; its kernel buffers fill, then its queue.
  std::vector<unsigned char> big(20000, 0);
  DtAliveMsg alive;
  auto header = bytesOf(alive);
  std::copy(header.begin(), header.end(), big.begin());
  big[0] = 0, big[1] = 0, big[2] = (20000 >> 8) & 0xFF, big[3] = 20000 & 0xFF;
  std::atomic<bool> sawQueueFull{false};
  std::thread drain([&] {
    for (int i = 0; i < 4000 && watcher->ok(); ++i) {
      auto m = watcher->read(2);
      if (m.size() >= 24 && m[5] == DtQueueFullMsgKind && RawRtiClient::u32At(m, 24) != 0) sawQueueFull = true;
      if (m.empty() && i > 3000) break;
    }
  });
  // Paced so that the watcher, which is relayed every message too, keeps up on a loaded machine and is not
  // dropped for a full queue itself; the slow federate's queue fills all the same.
  std::string const dropped =
      "Socket Queue has reached max queue size,disconnecting federate \"7\" in federation \"3\"";
  for (int i = 0; i < 3000 && !notes.contains(dropped); ++i) {
    sender->send(big);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  drain.join();
  EXPECT_TRUE(notes.contains(dropped)) << notes.text();
  EXPECT_TRUE(slow->closedWithin(3000));
  EXPECT_TRUE(sawQueueFull);  // relayed on the slow federate's behalf before it was dropped
}

namespace {

// A message relayed to everyone, numbered: the sender's index and its sequence number after the header.
std::vector<unsigned char> numbered(unsigned sender, unsigned sequence, std::size_t size) {
  DtAliveMsg alive;
  std::vector<unsigned char> m = bytesOf(alive);
  m.resize(std::max<std::size_t>(size, 32), 0);
  m[0] = static_cast<unsigned char>(m.size() >> 24), m[1] = static_cast<unsigned char>(m.size() >> 16);
  m[2] = static_cast<unsigned char>(m.size() >> 8), m[3] = static_cast<unsigned char>(m.size());
  for (int b = 0; b < 4; ++b) {
    m[24 + b] = static_cast<unsigned char>(sender >> (24 - 8 * b));
    m[28 + b] = static_cast<unsigned char>(sequence >> (24 - 8 * b));
  }
  return m;
}

}  // namespace

// Federates that send at once, one message at a time, keep the hub's passes light: a pass then also takes what came
// while it read and while it sent. Every message of every sender still reaches every other connection whole and in
// its sender's order, also past a federate that reads nothing: its queue grows or, when bounded, it is dropped.
TEST_F(LanHub, MessagesOfManySendersArriveWholeAndInOrder) {
  struct Case {
    unsigned senders;
    unsigned messages;
    std::size_t size;
    bool silentFederate;
    int maxQueue;
  };
  for (Case const c : {Case{2, 3000, 32, false, -1}, Case{6, 1000, 32, true, -1}, Case{4, 300, 9000, true, -1},
                       Case{4, 300, 9000, true, 400}}) {
    SCOPED_TRACE(::testing::Message() << c.senders << " senders of " << c.messages << " messages of " << c.size
                                      << " bytes" << (c.silentFederate ? ", one federate reads nothing" : "")
                                      << ", queue bound " << c.maxQueue);
    myBusyPasses = true;
    start(c.maxQueue);
    auto watcher = connect();
    std::unique_ptr<RawRtiClient> silent;
    if (c.silentFederate) silent = connect();
    std::vector<std::unique_ptr<RawRtiClient>> senders;
    for (unsigned i = 0; i < c.senders; ++i) senders.push_back(connect());
    unsigned const total = c.senders * c.messages;
    std::vector<unsigned> next(c.senders, 0);
    unsigned seen = 0, wrong = 0;
    std::thread watch([&] {
      while (seen < total) {
        auto m = watcher->read(5000);
        if (m.empty()) break;
        if (m[5] != DtAliveMsgKind || m.size() != std::max<std::size_t>(c.size, 32)) continue;
        unsigned from = RawRtiClient::u32At(m, 24), sequence = RawRtiClient::u32At(m, 28);
        if (from >= c.senders || sequence != next[from]) ++wrong;
        if (from < c.senders) next[from] = sequence + 1;
        ++seen;
      }
    });
    // The senders hear each other too: each drains what it is relayed, so that only the silent federate backs up.
    std::vector<std::thread> threads;
    std::atomic<unsigned> stalled{0};
    for (unsigned i = 0; i < c.senders; ++i)
      threads.emplace_back([&, i] {
        RawRtiClient& me = *senders[i];
        unsigned heard = 0;
        for (unsigned k = 0; k < c.messages; ++k) {
          if (!me.send(numbered(i, k, c.size))) {
            ++stalled;
            return;
          }
          if (k % 8 == 7) std::this_thread::sleep_for(std::chrono::microseconds(50));
          for (pollfd p{me.fd(), POLLIN, 0}; ::poll(&p, 1, 0) > 0 && !me.read(1000).empty(); p.revents = 0) ++heard;
        }
        for (unsigned expected = (c.senders - 1) * c.messages; heard < expected; ++heard)
          if (me.read(5000).empty()) break;
      });
    for (auto& t : threads) t.join();
    watch.join();
    EXPECT_EQ(stalled.load(), 0u);
    EXPECT_EQ(seen, total);
    EXPECT_EQ(wrong, 0u);
    for (unsigned i = 0; i < c.senders; ++i) EXPECT_EQ(next[i], c.messages) << "sender " << i;
    // The silent federate was relayed 10 MB: more than its kernel buffers and a queue of 400 messages hold.
    if (c.silentFederate && c.maxQueue > 0) {
      EXPECT_TRUE(silent->closedWithin(3000));
    }
    TearDown();
    myStop = false;
    myIds.clear();
  }
}

// Federates in lock-step with a peer that answers each round once every federate's request of it is in, as
// federates advancing in time wait on their bound: the requests of a round come while the hub reads and sends,
// and the hub takes them up in the same pass. Every request reaches the answering peer in its sender's order and
// every answer reaches every federate in order, whatever the number of federates.
TEST_F(LanHub, LockStepRequestsAndAnswersAllArriveInOrder) {
  for (unsigned const federates : {2u, 5u}) {
    SCOPED_TRACE(::testing::Message() << federates << " federates");
    unsigned const rounds = 400;
    myBusyPasses = true;
    start();
    auto answerer = connect();
    std::vector<std::unique_ptr<RawRtiClient>> clients;
    for (unsigned i = 0; i < federates; ++i) clients.push_back(connect());
    // The answerer is sender number `federates`; a round's answer carries the round's number.
    unsigned wrongRequests = 0, answered = 0;
    std::thread answer([&] {
      std::vector<unsigned> next(federates, 0);
      for (unsigned round = 0; round < rounds; ++round) {
        for (unsigned in = 0; in < federates;) {
          auto m = answerer->read(5000);
          if (m.empty()) return;
          if (m[5] != DtAliveMsgKind || m.size() != 32) continue;
          unsigned from = RawRtiClient::u32At(m, 24), sequence = RawRtiClient::u32At(m, 28);
          if (from >= federates || sequence != next[from]) ++wrongRequests;
          if (from < federates) next[from] = sequence + 1;
          ++in;
        }
        if (!answerer->send(numbered(federates, round, 32))) return;
        ++answered;
      }
    });
    std::vector<unsigned> answersSeen(federates, 0), wrongAnswers(federates, 0);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < federates; ++i)
      threads.emplace_back([&, i] {
        RawRtiClient& me = *clients[i];
        for (unsigned round = 0; round < rounds; ++round) {
          if (!me.send(numbered(i, round, 32))) return;
          // The other federates' requests come by too; this federate waits for the answer of its round.
          for (;;) {
            auto m = me.read(5000);
            if (m.empty()) return;
            if (m[5] != DtAliveMsgKind || m.size() != 32 || RawRtiClient::u32At(m, 24) != federates) continue;
            if (RawRtiClient::u32At(m, 28) != round) ++wrongAnswers[i];
            ++answersSeen[i];
            break;
          }
        }
      });
    for (auto& t : threads) t.join();
    answer.join();
    EXPECT_EQ(answered, rounds);
    EXPECT_EQ(wrongRequests, 0u);
    for (unsigned i = 0; i < federates; ++i) {
      EXPECT_EQ(answersSeen[i], rounds) << "federate " << i;
      EXPECT_EQ(wrongAnswers[i], 0u) << "federate " << i;
    }
    TearDown();
    myStop = false;
    myIds.clear();
  }
}

namespace {

// An update (kind 1) of a federation execution addressed by destination list to the given federates.
std::vector<unsigned char> updateTo(unsigned fedex, std::vector<unsigned long> const& federates) {
  DtAliveMsg m;
  m.setFedEx(static_cast<int>(fedex));
  DtBitMask mask(DtRtiMtdDestinationList::getMaxDestinations());
  for (unsigned long f : federates) DtRtiMtdDestinationList::setBit(mask, f, true);
  DtRtiMtdDestinationList list(&m);
  list.set(mask, 0);
  auto b = bytesOf(m);
  b[5] = 1;
  return b;
}

}  // namespace

TEST_F(LanHub, SmartForwardingReachesOnlyAddressedJoinedFederates) {
  start(-1, 1);
  auto sender = connect();
  auto addressed = connect();
  auto otherFederation = connect();
  auto refused = connect();
  auto unaddressed = connect();
  ASSERT_TRUE(joinAs(*sender, 1, 1, 0));
  ASSERT_TRUE(joinAs(*addressed, 1, 2, 0));
  ASSERT_TRUE(joinAs(*otherFederation, 2, 3, 0));
  ASSERT_TRUE(joinAs(*refused, 1, 4, 7));  // a refused join is no membership
  ASSERT_TRUE(joinAs(*unaddressed, 1, 5, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(sender->send(updateTo(1, {2, 3, 4})));
  EXPECT_FALSE(addressed->readKind(1, 2000).empty());
  EXPECT_TRUE(otherFederation->readKind(1, 300).empty());
  EXPECT_TRUE(refused->readKind(1, 300).empty());
  EXPECT_TRUE(unaddressed->readKind(1, 300).empty());
}

namespace {

// A message of the given kind of a federation execution; with a destination list for the given federates, or,
// when listed is false, with none.
std::vector<unsigned char> kindTo(unsigned kind, unsigned fedex, std::vector<unsigned long> const& federates,
                                  bool listed = true) {
  DtAliveMsg m;
  m.setFedEx(static_cast<int>(fedex));
  if (listed) {
    DtBitMask mask(DtRtiMtdDestinationList::getMaxDestinations());
    for (unsigned long f : federates) DtRtiMtdDestinationList::setBit(mask, f, true);
    DtRtiMtdDestinationList(&m).set(mask, 0);
  }
  auto b = bytesOf(m);
  b[5] = static_cast<unsigned char>(kind);
  return b;
}

}  // namespace

// Subscriptions, registrations, discoveries and requests between federates reach only the federates they are
// addressed to, and never another federation execution's connections; also without smart forwarding of updates.
TEST_F(LanHub, InternalMessagesReachOnlyTheirAddresseesInTheirFederation) {
  start();
  auto sender = connect();
  auto addressed = connect();
  auto sameFederation = connect();
  auto otherFederation = connect();
  auto unjoined = connect();
  ASSERT_TRUE(joinAs(*sender, 1, 1, 0));
  ASSERT_TRUE(joinAs(*addressed, 1, 2, 0));
  ASSERT_TRUE(joinAs(*sameFederation, 1, 3, 0));
  ASSERT_TRUE(joinAs(*otherFederation, 2, 2, 0));  // the same federate handle in another federation
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (unsigned kind : {12u, 14u, 18u, 21u, 27u, 28u, 29u, 71u, 136u}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(sender->send(kindTo(kind, 1, {2})));
    EXPECT_FALSE(addressed->readKind(static_cast<int>(kind), 2000).empty());
    // Addressed to nobody in particular: the whole federation execution, and only it.
    ASSERT_TRUE(sender->send(kindTo(kind, 1, {}, false)));
    EXPECT_FALSE(addressed->readKind(static_cast<int>(kind), 2000).empty());
    EXPECT_FALSE(sameFederation->readKind(static_cast<int>(kind), 2000).empty());
    EXPECT_TRUE(sameFederation->readKind(static_cast<int>(kind), 100).empty());  // the addressed one was not its
    EXPECT_TRUE(otherFederation->readKind(static_cast<int>(kind), 100).empty());
    EXPECT_TRUE(unjoined->readKind(static_cast<int>(kind), 100).empty());
  }
}

// An update or interaction whose list names its sender too (every federate is named while an object is young)
// never comes back to the sender: a flood echoed to the flooder would hold up what it waits for. The others hear it.
TEST_F(LanHub, AnUpdateNamingItsSenderDoesNotGoBackToIt) {
  start(-1, 1);
  auto sender = connect();
  auto other = connect();
  ASSERT_TRUE(joinAs(*sender, 1, 1, 0));
  ASSERT_TRUE(joinAs(*other, 1, 2, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (unsigned kind : {1u, 24u, 0u, 48u}) {
    SCOPED_TRACE(kind);
    auto message = updateTo(1, {1, 2});
    message[5] = static_cast<unsigned char>(kind);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(sender->send(message));
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(other->readKind(static_cast<int>(kind), 2000).empty()) << i;
    // The other's answer comes behind anything the hub echoed: what reaches the sender before it is counted.
    ASSERT_TRUE(other->send(kindTo(136, 1, {1})));
    int echoed = 0;
    for (int i = 0; i < 100; ++i) {
      auto m = sender->read(2000);
      ASSERT_FALSE(m.empty()) << "the other's answer did not come";
      if (m[5] == 136) break;
      if (m[5] == kind) ++echoed;
    }
    EXPECT_EQ(echoed, 0);
  }
}

// A newcomer is addressed by the handles the dorazad's answer gave it from the moment that answer passed: what the
// members send it (the subscriptions they answer its first declarations with, say) before its confirmation has
// come this way reaches it, addressed to it or to its whole federation execution, with and without smart
// forwarding of updates; once it gave its join up, nothing is.
TEST_F(LanHub, ANewcomerHearsWhatIsAddressedToItBeforeItsConfirmationPassed) {
  for (int smart : {0, 1}) {
    SCOPED_TRACE(smart ? "with smart forwarding of updates" : "without smart forwarding of updates");
    myStop = false;
    start(-1, smart);
    auto member = connect();
    auto newcomer = connect();
    auto otherNewcomer = connect();
    ASSERT_TRUE(joinAs(*member, 1, 1, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    answerJoin(*newcomer, 1, 2);
    answerJoin(*otherNewcomer, 2, 2);  // the same handle in another federation execution
    std::vector<unsigned> kinds = {12u, 14u, 18u, 21u, 27u, 28u, 29u, 71u, 136u};
    if (smart) kinds.push_back(1u);
    for (unsigned kind : kinds) {
      SCOPED_TRACE(kind);
      ASSERT_TRUE(member->send(kindTo(kind, 1, {2})));
      EXPECT_FALSE(newcomer->readKind(static_cast<int>(kind), 2000).empty());
      if (kind != 1u) {
        ASSERT_TRUE(member->send(kindTo(kind, 1, {}, false)));
        EXPECT_FALSE(newcomer->readKind(static_cast<int>(kind), 2000).empty());
      }
      EXPECT_TRUE(otherNewcomer->readKind(static_cast<int>(kind), 100).empty());
    }
    // Confirmed, it is addressed as before; the other newcomer gives its join up and is addressed no more.
    ASSERT_TRUE(confirmJoin(*newcomer, 1, 2, 0));
    ASSERT_TRUE(confirmJoin(*otherNewcomer, 2, 2, 3));
    auto otherMember = connect();
    ASSERT_TRUE(joinAs(*otherMember, 2, 1, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(member->send(kindTo(14, 1, {2})));
    EXPECT_FALSE(newcomer->readKind(14, 2000).empty());
    ASSERT_TRUE(otherMember->send(kindTo(14, 2, {2})));
    EXPECT_TRUE(otherNewcomer->readKind(14, 300).empty());
    TearDown();
    myIds.clear();
    myDorazad.reset();
  }
}

TEST_F(LanHub, InternalMessagesGoToEveryoneWhenTheirSmartForwardingIsOff) {
  start(-1, 0, 0);
  auto sender = connect();
  auto other = connect();
  ASSERT_TRUE(joinAs(*sender, 1, 1, 0));
  ASSERT_TRUE(joinAs(*other, 2, 2, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(sender->send(kindTo(14, 1, {5})));
  EXPECT_FALSE(other->readKind(14, 2000).empty());
}

TEST_F(LanHub, ReconnectMayNotClaimAnotherFederatesConnection) {
  myReconnect = true;
  start();
  unsigned victimId = 0, intruderId = 0;
  auto victim = connect(&victimId);
  auto intruder = connect(&intruderId);
  ASSERT_TRUE(joinAs(*victim, 1, 5, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  DtReconnectMsg claim;
  claim.setOldConnectionHandle(victimId);
  claim.setNewConnectionHandle(intruderId);
  claim.setFederateHandle(6);
  claim.setReconnectStatus(0);
  ASSERT_TRUE(intruder->send(bytesOf(claim)));
  auto reply = intruder->readKind(DtReconnectMsgKind);
  ASSERT_GE(reply.size(), 42u);
  EXPECT_EQ((reply[40] << 8) | reply[41], 2);  // denied
  // The denial goes through the forwarder with no connection of origin, like every reply of the hub; the claim
  // itself goes no further.
  reply = victim->readKind(DtReconnectMsgKind);
  ASSERT_GE(reply.size(), 42u);
  EXPECT_EQ((reply[40] << 8) | reply[41], 2);
  EXPECT_TRUE(victim->readKind(DtReconnectMsgKind, 300).empty());
  EXPECT_NE(myHub->getConnectionInfoByConnId(victimId), nullptr);
}

// With reconnects disabled the hub refuses a reconnect with a warning and no reply of its own, and the request
// goes on to the dorazad, which answers it.
TEST_F(LanHub, ReconnectWhileDisabledIsWarnedUnansweredAndGoesOn) {
  CaptureNotify warn(QORRti::DtWarn, 2);
  start();
  unsigned id = 0, oldId = 0;
  RawRtiClient& exec = dorazad();
  auto gone = connect(&oldId);
  auto client = connect(&id);
  gone.reset();
  DtReconnectMsg request;
  request.setOldConnectionHandle(oldId);
  request.setNewConnectionHandle(id);
  request.setFederateHandle(0);
  request.setReconnectStatus(0);
  ASSERT_TRUE(client->send(bytesOf(request)));
  auto relayed = exec.readKindWith(DtReconnectMsgKind, 24, oldId);
  ASSERT_GE(relayed.size(), 42u);
  EXPECT_EQ((relayed[40] << 8) | relayed[41], 0);
  EXPECT_TRUE(client->readKind(DtReconnectMsgKind, 300).empty());
  myStop = true;
  myThread.join();
  EXPECT_TRUE(warn.contains("Hubrelay: dorazad reconnect attempted despite being disabled.\n")) << warn.text();
}

// A dorazad heard of through the forwarder network (its connect and disconnect made with no connection of this
// hub) is not this hub's connection: its end is no loss of a connection here, and no loss callback runs.
TEST(LanHubDorazadLoss, OfADorazadOfTheForwarderNetworkCallsNoLossCallback) {
  DtRIDParameters params;
  params.setTcpForwarderAddr("127.0.0.1");
  params.setTcpPort(RawRtiClient::freeLoopbackPort());
  DtRtiMsgForwarder hub(3, &params);
  hub.init();
  hub.applyRegisteredFilters();
  static int theLost;
  theLost = 0;
  auto lost = [](QORRti::DtString const&, unsigned int, std::pair<QORRti::DtInetAddr, int> const&, void*) {
    ++theLost;
    return 0;
  };
  hub.trackingFilter()->addExecConnectionLostCb(lost, nullptr);
  DtDorAzadConnectMsg connect;
  connect.set(77, QORRti::DtInetAddr("127.0.0.2"), 5000, QORRti::DtString("far"), true);
  hub.sendMessage(connect, nullptr);
  ASSERT_TRUE(hub.trackingFilter()->dorAzadAvailable());
  EXPECT_FALSE(hub.trackingFilter()->state().dorAzadIsLocalConnection());
  DtDorAzadDisconnectMsg disconnect;
  disconnect.set(77);
  hub.sendMessage(disconnect, nullptr);
  EXPECT_EQ(hub.trackingFilter()->dorAzadConnId(), 0u);
  EXPECT_EQ(theLost, 0);
}

// A reconnect whose old handle is the recorded dorazad id (0, none connected) is the dorazad's own, and with no
// dorazad to take back it is denied, also when no federate handle comes with it.
TEST_F(LanHub, ReconnectOfTheDorazadsIdWithNoDorazadIsDenied) {
  myReconnect = true;
  start();
  unsigned id = 0;
  auto client = connect(&id);
  auto other = connect();
  DtReconnectMsg request;
  request.setOldConnectionHandle(0);
  request.setNewConnectionHandle(id);
  request.setFederateHandle(0);
  request.setReconnectStatus(0);
  ASSERT_TRUE(client->send(bytesOf(request)));
  auto reply = client->readKind(DtReconnectMsgKind);
  ASSERT_GE(reply.size(), 42u);
  EXPECT_EQ((reply[40] << 8) | reply[41], 2);  // denied
  EXPECT_NE(myHub->getConnectionInfoByConnId(id), nullptr);
  // The reply is sent with no connection of origin, so every connection hears it; the request goes on after it.
  reply = other->readKind(DtReconnectMsgKind);
  ASSERT_GE(reply.size(), 42u);
  EXPECT_EQ((reply[40] << 8) | reply[41], 2);
  auto relayed = other->readKind(DtReconnectMsgKind);
  ASSERT_GE(relayed.size(), 42u);
  EXPECT_EQ((relayed[40] << 8) | relayed[41], 0);
}

// An unjoined federate's reconnect is accepted by the hub itself; the reply and the request reach every connection.
TEST_F(LanHub, ReconnectOfAnUnjoinedFederateIsAcceptedInTheHearingOfEveryConnection) {
  myReconnect = true;
  start();
  unsigned id = 0, oldId = 0;
  auto dorazadClient = &dorazad();
  auto gone = connect(&oldId);
  auto client = connect(&id);
  gone.reset();
  DtReconnectMsg request;
  request.setOldConnectionHandle(oldId);
  request.setNewConnectionHandle(id);
  request.setFederateHandle(0);
  request.setReconnectStatus(0);
  ASSERT_TRUE(client->send(bytesOf(request)));
  auto reply = client->readKindWith(DtReconnectMsgKind, 24, oldId);
  ASSERT_GE(reply.size(), 42u);
  EXPECT_EQ((reply[40] << 8) | reply[41], 1);  // accepted
  reply = dorazadClient->readKindWith(DtReconnectMsgKind, 24, oldId);
  ASSERT_GE(reply.size(), 42u);
  EXPECT_EQ((reply[40] << 8) | reply[41], 1);
  auto relayed = dorazadClient->readKindWith(DtReconnectMsgKind, 24, oldId);
  ASSERT_GE(relayed.size(), 42u);
  EXPECT_EQ((relayed[40] << 8) | relayed[41], 0);
}

// A reconnect's federate handle is its own field: one whose header names a federate while its field gives none is
// an unjoined federate's, answered accepted by the hub itself.
TEST_F(LanHub, AReconnectsFederateHandleIsItsFieldNotTheHeaders) {
  myReconnect = true;
  start();
  unsigned id = 0, oldId = 0;
  auto gone = connect(&oldId);
  auto client = connect(&id);
  gone.reset();
  DtReconnectMsg request;
  request.setOldConnectionHandle(oldId);
  request.setNewConnectionHandle(id);
  request.setFederateHandle(0);
  request.DtRtiMsg::setFederateHandle(9);
  request.setReconnectStatus(0);
  ASSERT_EQ(DtRtiMsg::federateHandle(request.bytes()), 9u);
  ASSERT_TRUE(client->send(bytesOf(request)));
  auto reply = client->readKindWith(DtReconnectMsgKind, 24, oldId);
  ASSERT_GE(reply.size(), 42u);
  EXPECT_EQ((reply[40] << 8) | reply[41], 1);  // accepted
  EXPECT_EQ(RawRtiClient::u32At(reply, 32), 0u);
}

// The static forms call the filter given as user data; the established one is a callback itself, so a second
// filter chained to the hub's hears of the dorazad the hub granted.
TEST_F(LanHub, TheStaticCallbackFormsActOnTheFilterGivenAsUserData) {
  start();
  DtDorAzadTrackingFilter chained(myHub.get(), {QORRti::DtInetAddr("127.0.0.1"), 1}, false, 1.0);
  struct Heard {
    int established = 0, lost = 0;
    unsigned id = 0;
    std::string host;
    bool compliant = false;
  };
  static Heard theHeard;
  theHeard = Heard();
  chained.addExecConnectionEstablishedCb(
      [](QORRti::DtString const&, unsigned int id, std::pair<QORRti::DtInetAddr, int> const&,
         QORRti::DtString const& host, bool compliant, void*) {
        ++theHeard.established;
        theHeard.id = id;
        theHeard.host = host.stdString();
        theHeard.compliant = compliant;
        return -1;
      },
      nullptr);
  chained.addExecConnectionLostCb(
      [](QORRti::DtString const&, unsigned int id, std::pair<QORRti::DtInetAddr, int> const&, void*) {
        ++theHeard.lost;
        theHeard.id = id;
        return 0;
      },
      nullptr);
  DtDorAzadTrackingFilter::EstablishedCb relay = &DtDorAzadTrackingFilter::execConnectionEstablished;
  myHub->trackingFilter()->addExecConnectionEstablishedCb(relay, &chained);
  unsigned hd = 0;
  auto exec = connect(&hd);
  ASSERT_TRUE(exec->send(handshakeRequest(hd)));
  ASSERT_FALSE(exec->readKindWith(DtDorAzadHandshakeMsgKind, 28, hd).empty());
  myStop = true;
  myThread.join();
  EXPECT_EQ(theHeard.established, 1);
  EXPECT_EQ(theHeard.id, hd);
  EXPECT_EQ(theHeard.host, "host");
  EXPECT_TRUE(theHeard.compliant);
  // The callback's -1 comes back through the static form.
  std::pair<QORRti::DtInetAddr, int> const where{QORRti::DtInetAddr("127.0.0.1"), 5};
  EXPECT_EQ(DtDorAzadTrackingFilter::execConnectionEstablished(QORRti::DtString("n"), 8, where, QORRti::DtString("h"),
                                                               false, &chained),
            -1);
  EXPECT_EQ(theHeard.established, 2);
  EXPECT_EQ(
      DtDorAzadTrackingFilter::execConnectionLost(QORRti::DtString("n"), 8, where, QORRti::DtString("h"), &chained), 0);
  EXPECT_EQ(theHeard.lost, 1);
  EXPECT_EQ(theHeard.id, 8u);
  myHub->trackingFilter()->removeExecConnectionEstablishedCb(relay, &chained);
}

// With multicast discovery on, an LRC looking for its forwarder is answered with the hub's address and the
// hub's process id. (The hub runs in a child: a party does not answer its own requests.)
TEST(LanHubDiscovery, AnswersThoseLookingForAForwarder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtRIDParameters p;
    p.setTcpForwarderAddr("127.0.0.1");
    p.setTcpPort(24991);
    p.setUdpNetworkInterfaceAddr("127.0.0.1");
    p.setMcastDiscoveryAddrString("239.77.7.9");
    p.setMcastDiscoveryPort(46091);
    p.setMcastDiscoveryTries(1);
    p.setLrcMcastDiscoveryDelay(0.3f);
    p.setExecMcastDiscoveryDelay(0.05f);
    p.setMcastDiscoveryEnabled(true);
    pid_t const hubPid = QorTest::forkChild(30, 1, [&] {
      DtRtiMsgForwarder hub(3, &p);
      hub.init();  // finds no other forwarder on the group
      hub.applyRegisteredFilters();
      for (int i = 0; i < 800; ++i) {
        hub.service(nullptr);
        ::usleep(5000);
      }
      return 0;
    });
    ASSERT_GT(hubPid, 0);
    DtMulitcastDiscoveryMgr looking(&p, DtMulticastDiscoveryMsg::DtForwarder, false, false);
    ASSERT_TRUE(looking.init());
    DtMulitcastDiscoveryMgr::DtParty found;
    for (int i = 0; i < 5 && found.first.isAnyAddr(); ++i) found = looking.requestAddress(1.0f);
    ::kill(hubPid, SIGKILL);
    ::waitpid(hubPid, nullptr, 0);
    EXPECT_EQ(found.first, QORRti::DtInetAddr("127.0.0.1"));
    EXPECT_EQ(found.second, static_cast<unsigned>(hubPid));
  });
}

namespace {

// The connection-number space as a test sets it, put back afterwards.
class ConnectionNumbers {
 public:
  ConnectionNumbers(unsigned long numbers, unsigned long first) : mySaved(DtRtiMsgForwarder::bounds()) {
    DtRtiMsgForwarder::bounds().myConnectionNumbers = numbers;
    DtRtiMsgForwarder::bounds().myFirstConnectionNumber = first;
  }
  ~ConnectionNumbers() { DtRtiMsgForwarder::bounds() = mySaved; }

 private:
  DtRtiMsgForwarder::Bounds const mySaved;
};

}  // namespace

// Connection ids wrap after the last number; a new connection never gets number 0 (the forwarder's own handle),
// a number past the id's 16 bits, or the id of a connection still open: above all not the dorazad's, whose link
// goes on serving.
TEST_F(LanHub, ConnectionIdsWrapPastTheLiveOnesAndTheDorazadLinkSurvives) {
  for (unsigned long const numbers : {0xFFFFul, 4ul}) {
    SCOPED_TRACE("numbers " + std::to_string(numbers));
    ConnectionNumbers space(numbers, numbers - 1);
    TearDown();
    myStop = false;
    myDorazad.reset();
    myIds.clear();
    start();
    unsigned const base = 3u << 16;
    unsigned hd = 0;
    RawRtiClient& azad = dorazad();
    hd = myIds[&azad];
    EXPECT_EQ(hd, base | (numbers - 1));
    unsigned ha = 0, hb = 0, hc = 0, he = 0;
    auto a = connect(&ha);  // the last number
    EXPECT_EQ(ha, base | numbers);
    auto b = connect(&hb);  // wrapped to 1, never 0
    EXPECT_EQ(hb, base | 1u);
    // Churn: connections that come and go pass the live ones by, however often the numbers wrap.
    std::set<unsigned> live{hd, ha, hb};
    // A connection refused while every number is in use (one just closed that the hub has not passed over yet)
    // is made again.
    auto connectAgain = [&](unsigned& h) {
      for (int attempt = 0; attempt < 50; ++attempt) {
        auto c = std::make_unique<RawRtiClient>(myPort);
        auto m = c->readKind(DtConnectMsgKind, 1000);
        if (m.size() >= 28) {
          h = RawRtiClient::u32At(m, 24);
          return c;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      h = 0;
      return std::unique_ptr<RawRtiClient>();
    };
    for (int i = 0; i < 12; ++i) {
      unsigned h = 0;
      auto brief = connectAgain(h);
      ASSERT_TRUE(brief) << "no id given";
      EXPECT_EQ(live.count(h), 0u) << "id " << std::hex << h << " is still in use";
      EXPECT_NE(h & 0xFFFFu, 0u);
      EXPECT_LE(h & 0xFFFFu, numbers);
      EXPECT_EQ(h >> 16, 3u);
      brief->close();
    }
    if (numbers == 4) {
      auto c = connectAgain(hc);
      EXPECT_EQ(live.count(hc), 0u);
      live.insert(hc);
      // Every number in use: the next connection is refused, not given a live one's id.
      auto refused = std::make_unique<RawRtiClient>(myPort);
      EXPECT_TRUE(refused->readKind(DtConnectMsgKind, 1000).empty());
      EXPECT_TRUE(refused->closedWithin(3000));
      // One goes: its number is free again.
      a->close();
      auto e = connectAgain(he);
      EXPECT_EQ(he, ha);
    }
    // The dorazad's link still serves it: a federate's save request reaches it.
    DtSaveRequestMsg save;
    ASSERT_TRUE(b->send(bytesOf(save)));
    EXPECT_FALSE(azad.readKind(DtSaveRequestMsgKind).empty());
    EXPECT_FALSE(azad.closedWithin(100));
  }
}

// A message of a client that has not joined reaches the dorazad alone, yet the filters of its kind are handed every
// connection but the sender's, as for any message, and trace them so.
TEST_F(LanHub, AnUnjoinedClientsMessageIsFilteredOverEveryConnectionAndReachesTheDorazadAlone) {
  start();
  dorazad();
  unsigned idA = 0;
  auto a = connect(&idA);
  auto c = connect();
  CaptureNotify debug(QORRti::DtDebug, 4);
  DtJoinMsg request;
  request.set(idA, 1, "T", "F", "x", "h", {}, 4, 0, {});
  ASSERT_TRUE(a->send(bytesOf(request)));
  EXPECT_FALSE(dorazad().readKind(DtJoinMsgKind, 2000).empty());
  EXPECT_TRUE(c->readKind(DtJoinMsgKind, 300).empty());
  std::string const traced = debug.text();
  EXPECT_NE(traced.find(" with 2 sockets in list \n"), std::string::npos) << traced;
  EXPECT_EQ(traced.find(" with 1 sockets in list \n"), std::string::npos) << traced;
}

// A sender held back while the queue toward a slow receiver holds more than a megabyte is read again as soon as a
// pass's sends have drained that queue: the wait that follows the pass watches the sender's connection again. Left
// out of the wait until the next pass, nothing woke that wait (the drained queue asks for no write), and each drain
// cost the sender the wait's whole bound.
TEST_F(LanHub, HeldSenderIsWatchedAgainOnceItsReceiverQueueDrains) {
  start();
  auto receiver = connect();
  auto sender = connect();
  // The receiver speaks once: a connection silent for the handshake bound (10 s) is closed, and on a busy machine
  // the passes below may take longer than that.
  DtAliveMsg alive;
  ASSERT_TRUE(receiver->send(bytesOf(alive)));
  myStop = true;
  myThread.join();
  DtTcpMsgSocket* toReceiver = nullptr;
  for (auto const& e : myHub->getConnToConnInfoMap())
    if (e.second && e.second->myConnectionId == myIds[receiver.get()]) toReceiver = e.first;
  ASSERT_NE(toReceiver, nullptr);
  // More than the receiver's kernel buffers and the hold's megabyte together: the sender's rest waits in its TCP.
  constexpr unsigned kMessages = 30000;
  constexpr std::size_t kSize = 1000;
  std::atomic<bool> sent{false};
  std::thread send([&] {
    for (unsigned k = 0; k < kMessages; ++k)
      if (!sender->send(numbered(0, k, kSize))) return;
    sent = true;
  });
  std::vector<int> readers, writers;
  auto drainReceiver = [&] {
    unsigned got = 0;
    for (pollfd p{receiver->fd(), POLLIN, 0}; ::poll(&p, 1, 0) > 0 && !receiver->read(1000).empty(); p.revents = 0)
      ++got;
    return got;
  };
  // Passes with the receiver reading nothing, until its queue in the hub is over the hold.
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (toReceiver->queuedBytes() <= 1100u * 1024u && std::chrono::steady_clock::now() < deadline)
    myHub->service(nullptr);
  ASSERT_GT(toReceiver->queuedBytes(), 1024u * 1024u) << "the receiver's queue never passed the hold";
  // Then the receiver reads what it has between passes; a pass that found the queue over the hold and left it empty
  // must leave the sender watched.
  unsigned drains = 0, unwatched = 0;
  while (!sent && std::chrono::steady_clock::now() < deadline) {
    drainReceiver();
    bool const over = toReceiver->queuedBytes() > 1024u * 1024u;
    myHub->service(nullptr);
    if (!over || toReceiver->queuedBytes() != 0) continue;
    ++drains;
    readers.clear();
    writers.clear();
    myHub->descriptors(readers, writers);
    if (!myHub->lookForInput()) ++unwatched;
    myHub->forgetLook();
  }
  // The rest, so that the sending thread ends.
  while (!sent && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(10)) {
    drainReceiver();
    myHub->service(nullptr);
  }
  send.join();
  EXPECT_TRUE(sent.load());
  EXPECT_GT(drains, 0u) << "no pass drained a queue over the hold";
  EXPECT_EQ(unwatched, 0u) << "of " << drains << " drains";
}

// The filters registered act on the traffic only while they are handed to the TCP forwarder: before
// applyRegisteredFilters and after disableRegisteredFilters a DeleteSocket is relayed like any message; between
// the two it goes to nobody.
TEST(LanHubFilters, ActOnlyWhileApplied) {
  DtRIDParameters params;
  params.setTcpForwarderAddr("127.0.0.1");
  params.setTcpPort(RawRtiClient::freeLoopbackPort());
  DtRtiMsgForwarder hub(3, &params);
  hub.init();
  std::unique_ptr<RawRtiClient> a, b;
  std::thread connect([&] {
    a = std::make_unique<RawRtiClient>(hub.listeningPort());
    b = std::make_unique<RawRtiClient>(hub.listeningPort());
  });
  for (int i = 0; i < 400 && hub.getConnToConnInfoMap().size() < 2; ++i) {
    hub.service(nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  connect.join();
  ASSERT_EQ(hub.getConnToConnInfoMap().size(), 2u);
  unsigned const idA = RawRtiClient::u32At(a->readKind(DtConnectMsgKind), 24);
  b->readKind(DtConnectMsgKind);
  // What b hears next of a DeleteSocket of a followed by an Alive: the first of the two kinds to arrive.
  auto nextHeard = [&] {
    DtDeleteSocketMsg del;
    del.set(idA);
    DtAliveMsg alive;
    EXPECT_TRUE(a->send(bytesOf(del)));
    EXPECT_TRUE(a->send(bytesOf(alive)));
    std::atomic<int> kind{-1};
    std::atomic<bool> done{false};
    std::thread reader([&] {
      // Read on to the Alive, which comes last, so that the next round starts from a drained stream.
      for (auto m = b->read(3000); !m.empty(); m = b->read(3000)) {
        if (kind < 0 && (m[5] == DtDeleteSocketMsgKind || m[5] == DtAliveMsgKind)) kind = m[5];
        if (m[5] == DtAliveMsgKind) break;
      }
      done = true;
    });
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!done && std::chrono::steady_clock::now() < until) {
      hub.service(nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    reader.join();
    return kind.load();
  };
  EXPECT_EQ(nextHeard(), DtDeleteSocketMsgKind);
  hub.applyRegisteredFilters();
  EXPECT_EQ(nextHeard(), DtAliveMsgKind);
  EXPECT_TRUE(hub.isConnectionMarkedForDeletion(idA));
  hub.disableRegisteredFilters();
  EXPECT_EQ(nextHeard(), DtDeleteSocketMsgKind);
}

// Run on a thread of its own, the forwarder greets and relays with its filters applied (a DeleteSocket reaches
// nobody) until it is stopped, by the dorazad's shut-down request or by the thread's stop flag; then it takes the
// filters back, so that a DeleteSocket passed through it again goes to the others.
TEST(LanHubRunLoop, ServesWithItsFiltersUntilStopped) {
  enum class Stop { byDorazad, byThread };
  for (Stop const how : {Stop::byDorazad, Stop::byThread}) {
    SCOPED_TRACE(how == Stop::byDorazad ? "stopped by the dorazad" : "stopped by the thread's flag");
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    DtRIDParameters params;
    params.setTcpForwarderAddr("127.0.0.1");
    params.setTcpPort(RawRtiClient::freeLoopbackPort());
    params.setNotifyLevel(3);
    auto hub = std::make_shared<DtRtiMsgForwarder>(3, &params);
    hub->init();
    bool volatile threadStop = false;
    std::atomic<bool> ended{false};
    std::thread loop([&] {
      hub->execute(&threadStop);
      ended = true;
    });
    auto a = std::make_unique<RawRtiClient>(hub->listeningPort());
    unsigned const idA = RawRtiClient::u32At(a->readKind(DtConnectMsgKind), 24);
    auto b = std::make_unique<RawRtiClient>(hub->listeningPort());
    unsigned const idB = RawRtiClient::u32At(b->readKind(DtConnectMsgKind), 24);
    EXPECT_EQ(idA, 0x30001u);
    EXPECT_EQ(idB, 0x30002u);
    DtDeleteSocketMsg del;
    del.set(idA);
    DtAliveMsg alive;
    ASSERT_TRUE(a->send(bytesOf(del)));
    ASSERT_TRUE(a->send(bytesOf(alive)));
    EXPECT_FALSE(a->readKind(DtDeleteSocketMsgKind).empty());
    auto heard = b->read();
    while (!heard.empty() && heard[5] != DtDeleteSocketMsgKind && heard[5] != DtAliveMsgKind) heard = b->read();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[5], DtAliveMsgKind);
    if (how == Stop::byDorazad) {
      ASSERT_TRUE(b->send(handshakeRequest(idB)));
      ASSERT_FALSE(b->readKind(DtDorAzadHandshakeMsgKind).empty());
      DtDorAzadShutdownForwarderMsg stop;
      ASSERT_TRUE(b->send(bytesOf(stop)));
    } else {
      __atomic_store_n(&threadStop, true, __ATOMIC_RELEASE);
    }
    for (int i = 0; i < 300 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ended);
    // The dorazad's request stops the thread the forwarder runs on as well.
    EXPECT_TRUE(__atomic_load_n(&threadStop, __ATOMIC_ACQUIRE));
    __atomic_store_n(&threadStop, true, __ATOMIC_RELEASE);
    loop.join();
    EXPECT_NE(verbose.all().find("Hubrelay created successfully.\n"), std::string::npos);
    // The filters taken back: a DeleteSocket of a new connection is relayed like any message (where a dorazad is
    // known, an unconfirmed connection is heard by the dorazad alone).
    RawRtiClient& listener = how == Stop::byDorazad ? *b : *a;
    std::unique_ptr<RawRtiClient> c;
    std::thread connect([&] { c = std::make_unique<RawRtiClient>(hub->listeningPort()); });
    for (int i = 0; i < 400 && hub->getConnToConnInfoMap().size() < 3; ++i) {
      hub->service(nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    connect.join();
    unsigned const idC = RawRtiClient::u32At(c->readKind(DtConnectMsgKind), 24);
    DtDeleteSocketMsg delC;
    delC.set(idC);
    ASSERT_TRUE(c->send(bytesOf(delC)));
    std::atomic<bool> relayed{false};
    std::thread reader([&] { relayed = !listener.readKind(DtDeleteSocketMsgKind, 3000).empty(); });
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!relayed && std::chrono::steady_clock::now() < until) {
      hub->service(nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    reader.join();
    EXPECT_TRUE(relayed);
  }
}

// Bundling set on the forwarder reaches every connection, those there and those that come later.
TEST(LanHubBundling, ReachesEveryConnection) {
  DtRIDParameters params;
  params.setTcpForwarderAddr("127.0.0.1");
  params.setTcpPort(RawRtiClient::freeLoopbackPort());
  DtRtiMsgForwarder hub(3, &params);
  hub.init();
  auto connectOne = [&](std::size_t count) {
    std::unique_ptr<RawRtiClient> c;
    std::thread connect([&] { c = std::make_unique<RawRtiClient>(hub.listeningPort()); });
    for (int i = 0; i < 400 && hub.getConnToConnInfoMap().size() < count; ++i) {
      hub.service(nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    connect.join();
    return c;
  };
  auto a = connectOne(1);
  ASSERT_EQ(hub.getConnToConnInfoMap().size(), 1u);
  EXPECT_EQ(hub.getConnToConnInfoMap().begin()->first->bundleSize(), 0u);
  hub.setEnableBundling(4096);
  auto b = connectOne(2);
  ASSERT_EQ(hub.getConnToConnInfoMap().size(), 2u);
  for (auto const& e : hub.getConnToConnInfoMap()) EXPECT_EQ(e.first->bundleSize(), 4096u);
}

// A connection record: a federate handle given when it is made marks the federate's destination; the federate's
// details replace only that mark; records are equal by connection, peer and federate, and ordered by connection id.
TEST(LanHubConnectionInfo, MarksItsFederateAndComparesByConnection) {
  unsigned const savedMax = DtRtiMtdDestinationList::getMaxDestinations();
  DtRtiMtdDestinationList::setMaxDestinations(16);
  QORRti::DtInetAddr const here("127.0.0.1");
  DtRtiMsgForwarder::ConnectionInfo unjoined(0x30001, nullptr, here, 4000, 0, "", "", "", 1);
  DtRtiMsgForwarder::ConnectionInfo joined(0x30002, nullptr, here, 4001, 5, "f", "t", "fed", 4);
  EXPECT_EQ(unjoined.myFedIdMask.numSet(), 0u);
  EXPECT_EQ(unjoined.myFedexHandle, 0u);
  EXPECT_EQ(unjoined.myProcessId, 0u);
  ASSERT_EQ(joined.myFedIdMask.numSet(), 1u);
  EXPECT_TRUE(joined.myFedIdMask.getBit(static_cast<unsigned>(DtRtiMtdDestinationList::destinationIndex(5))));
  joined.setFederateInfo(9, 7, "g", "u", "fed2", 3);
  ASSERT_EQ(joined.myFedIdMask.numSet(), 1u);
  EXPECT_TRUE(joined.myFedIdMask.getBit(static_cast<unsigned>(DtRtiMtdDestinationList::destinationIndex(7))));
  EXPECT_EQ(joined.myFedexHandle, 9u);
  EXPECT_EQ(joined.myFederateType, "u");
  EXPECT_EQ(joined.myFederationName, "fed2");
  EXPECT_EQ(joined.myHlaVersion, 3);
  DtRtiMsgForwarder::ConnectionInfo same(0x30002, nullptr, here, 4001, 7, "g", "other type", "other", 1);
  EXPECT_TRUE(joined == same);
  same.setConnectionId(0x30003);
  EXPECT_FALSE(joined == same);
  EXPECT_TRUE(unjoined < joined);
  EXPECT_TRUE(joined < same);
  DtRtiMtdDestinationList::setMaxDestinations(savedMax);
}

// The forwarder as a node of the connection report: the dorazad flag set, its id, its host name and its address
// appended after what the lists held; the count and the LAN lists are left as they were.
TEST(LanHubConnectionInfo, TheForwarderReportsItselfAsANode) {
  DtRIDParameters params;
  params.setTcpForwarderAddr("127.0.0.1");
  params.setTcpPort(RawRtiClient::freeLoopbackPort());
  DtRtiMsgForwarder hub(7, &params);
  hub.init();
  unsigned count = 2, hasExec = 0;
  std::vector<QORRti::DtString> ids{"1"}, names{"other"}, lanNames{"fed"};
  std::vector<QORRti::DtInetAddr> addresses{QORRti::DtInetAddr("127.0.0.9")}, lanAddresses{addresses};
  EXPECT_TRUE(hub.populateConnectionInformation(count, ids, names, addresses, hasExec, lanNames, lanAddresses));
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(hasExec, 1u);
  EXPECT_EQ(ids, (std::vector<QORRti::DtString>{"1", "7"}));
  EXPECT_EQ(names, (std::vector<QORRti::DtString>{"other", DtGetLocalHostName()}));
  EXPECT_EQ(addresses,
            (std::vector<QORRti::DtInetAddr>{QORRti::DtInetAddr("127.0.0.9"), QORRti::DtInetAddr("127.0.0.1")}));
  EXPECT_EQ(lanNames, (std::vector<QORRti::DtString>{"fed"}));
  EXPECT_EQ(lanAddresses.size(), 1u);
}

// In distributed UDP mode the messages the forwarder makes for its connections say that they travel reliably: the
// greeting, the answer to a DeleteSocket and the word of a lost connection. In the other modes they carry no word.
TEST(LanHubTransport, MessagesMadeHereAreMarkedReliableInDistributedUdpMode) {
  for (int const mode : {0, 2}) {
    SCOPED_TRACE("distributed UDP mode " + std::to_string(mode));
    DtRIDParameters params;
    params.setTcpForwarderAddr("127.0.0.1");
    params.setTcpPort(RawRtiClient::freeLoopbackPort());
    params.setDistributedUdpForwarderMode(mode);
    DtRtiMsgForwarder hub(3, &params);
    hub.init();
    hub.applyRegisteredFilters();
    std::atomic<bool> done{false};
    std::thread serve([&] {
      for (int i = 0; i < 3000 && !done; ++i) {
        hub.service(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    auto marked = [](std::vector<unsigned char> m) {
      QORRti::DtTransportType type = QORRti::DtBestEffort;
      bool const has = DtRtiMtdTransportType(reinterpret_cast<char*>(m.data()), m.size()).get(type);
      return has ? (type == QORRti::DtReliable ? 1 : 2) : 0;
    };
    int const expected = mode > 1 ? 1 : 0;
    RawRtiClient a(hub.listeningPort());
    auto greeting = a.readKind(DtConnectMsgKind);
    ASSERT_FALSE(greeting.empty());
    EXPECT_EQ(marked(greeting), expected);
    unsigned const idA = RawRtiClient::u32At(greeting, 24);
    auto b = std::make_unique<RawRtiClient>(hub.listeningPort());
    ASSERT_FALSE(b->readKind(DtConnectMsgKind).empty());
    DtDeleteSocketMsg del;
    del.set(idA);
    ASSERT_TRUE(a.send(bytesOf(del)));
    auto answer = a.readKind(DtDeleteSocketMsgKind);
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(marked(answer), expected);
    b.reset();
    auto lost = a.readKind(DtDisconnectMsgKind);
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(marked(lost), expected);
    done = true;
    serve.join();
  }
}

// The forwarder prints at the level its parameters give, whatever the process had before.
TEST(LanHubNotifyLevel, IsTheParametersLevel) {
  NotifyStateGuard restore;
  for (int const level : {1, 4}) {
    QORRti::DtStoreNotifyLevel(level == 1 ? 4 : 1);
    DtRIDParameters params;
    params.setNotifyLevel(level);
    DtRtiMsgForwarder hub(3, &params);
    EXPECT_EQ(QORRti::DtLoadNotifyLevel(), level);
  }
}

// A forwarder made through create is initialised (it listens); with a creator set, it is the creator's.
TEST(LanHubCreate, GoesThroughTheCreatorWhenOneIsSet) {
  struct Made : DtRtiMsgForwarder {
    using DtRtiMsgForwarder::DtRtiMsgForwarder;
  };
  DtRIDParameters params;
  params.setTcpForwarderAddr("127.0.0.1");
  for (bool const withCreator : {false, true}) {
    SCOPED_TRACE(withCreator ? "with a creator" : "without a creator");
    params.setTcpPort(RawRtiClient::freeLoopbackPort());
    DtRtiMsgForwarder::Creator const make = [](unsigned long id, DtRIDParameters const* p) -> DtRtiMsgForwarder* {
      return new Made(id, p);
    };
    DtRtiMsgForwarder::setCreatorFunction(withCreator ? make : nullptr);
    auto hub = DtRtiMsgForwarder::create(3, &params);
    DtRtiMsgForwarder::setCreatorFunction(nullptr);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(dynamic_cast<Made*>(hub.get()) != nullptr, withCreator);
    EXPECT_EQ(hub->forwarderId(), 3u);
    EXPECT_NE(hub->listeningPort(), 0u);
  }
}

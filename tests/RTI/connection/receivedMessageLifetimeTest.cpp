// How long what a connection reads stays valid. A message read to be kept owns its bytes: later reads (the next
// datagram of a bundle, the next message of a TCP stream, larger ones after smaller) never change it. The
// asynchronous manager queues such messages without a copy and hands them to the federate's thread in batches:
// a callback still holds its message while an evoke nested in it takes the next ones of the same batch, and a
// message handed out by getMessage outlives the batch it came in. The execution filter of the read path keeps
// the same rule whichever way it reads.

#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzMsgBufferPool.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "asyConMgr.h"
#include "connection.h"
#include "loopbackServer.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"
#include "waitFor.h"

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

// Value sizes that go up and down: some fit in the message object, others need a buffer of their own.
unsigned long valueLength(unsigned long i) {
  static unsigned long const lengths[] = {8, 700, 40, 1300, 3, 480, 1100, 16};
  return lengths[i % (sizeof lengths / sizeof lengths[0])];
}

char valueByte(unsigned long i, unsigned long j, unsigned long round) {
  return static_cast<char>((i * 31 + j * 7 + round * 101) & 0xFF);
}

// Update i of a round: object handle i, one value of valueLength(i) bytes in that round's pattern, sent by federate
// 99 (not the receiver's own echo).
std::unique_ptr<DtRtiMsg> update(unsigned long i, unsigned long round) {
  std::vector<char> value(valueLength(i));
  for (unsigned long j = 0; j < value.size(); ++j) value[j] = valueByte(i, j, round);
  DtMsgValueList values;
  values.add(1, value.data(), value.size());
  std::unique_ptr<DtRtiMsg> m(DtUpdateRoMsg::make(i, nullptr, 3, values, DtRtiMsg::theDefaultTag));
  m->setFederateHandle(99);
  return m;
}

// Empty when the message is update i of the round, intact; else what differs.
std::string wrongIn(DtRtiMsg const& m, unsigned long i, unsigned long round) {
  auto const* u = dynamic_cast<DtUpdateRoMsg const*>(&m);
  if (!u) return "not an update";
  if (u->objHandle() != i) return "object " + std::to_string(u->objHandle()) + " in place of " + std::to_string(i);
  DtMsgValueList values;
  u->getAttrs(values, true);
  if (values.size() != 1 || values.getValueLength(0) != valueLength(i)) return "values of update " + std::to_string(i);
  for (unsigned long j = 0; j < valueLength(i); ++j) {
    if (values.getValuePointer(0)[j] != valueByte(i, j, round))
      return "update " + std::to_string(i) + " byte " + std::to_string(j);
  }
  return "";
}

std::unique_ptr<DtRIDParameters> params(int model, int port, bool bundling) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDestAddrString(DtString("127.0.0.1"));
  p->setUdpPort(port);
  p->setEnablePacketBundling(bundling);
  p->setNotifyLevel(1);
  p->setDataDistMgmt(0);
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(model));
  p->setIOPeriod(0.005f);
  p->setSocketReceiveBufferSize(4 << 20);
  return p;
}

std::unique_ptr<DtConnectionMgr> makeMgr(DtRIDParameters* p, bool async) {
  DtConnectionMgr::setCreatorFunction(async ? &DtAsyncConnectionMgr::create : nullptr);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(p, true, nullptr));
  DtConnectionMgr::setCreatorFunction(nullptr);
  return mgr;
}

// Turns pooled reuse of message storage on or off for a test: on, a block handed out twice shows as another
// message's bytes; off (the sanitizer's default), a block used after it was freed is reported.
class PoolSwitch {
 public:
  explicit PoolSwitch(bool on) : myWas(QORRti::DtMsgBufferPool::enabled()) { QORRti::DtMsgBufferPool::setEnabled(on); }
  ~PoolSwitch() { QORRti::DtMsgBufferPool::setEnabled(myWas); }
  PoolSwitch(PoolSwitch const&) = delete;
  PoolSwitch& operator=(PoolSwitch const&) = delete;

 private:
  bool const myWas;
};

// Reads kept messages until count came or the time is up.
std::vector<std::unique_ptr<DtRtiMsg>> readKept(DtRtiConnection& connection, unsigned long count) {
  std::vector<std::unique_ptr<DtRtiMsg>> got;
  QorTest::waitFor(
      [&] {
        for (;;) {
          DtNetReadStatus status = DtNetReadNothing;
          std::unique_ptr<DtRtiMsg> m(connection.netReadKept(&status));
          if (m && m->msgKind() == DtUpdateRoMsg::kindNow()) got.push_back(std::move(m));
          if (status == DtNetReadNothing || got.size() >= count) break;
        }
        return got.size() >= count;
      },
      std::chrono::seconds(10));
  return got;
}

// A connected TCP message-socket pair on loopback: the client writes, the accepted side is read as a connection.
struct TcpPair {
  std::shared_ptr<DtMsgHeaderReader> reader = std::make_shared<DtRtiMsgHeaderReader>();
  std::unique_ptr<QORRti::DtInetTcpSocket> server;
  std::unique_ptr<DtTcpMsgSocket> client, peer;

  TcpPair() {
    unsigned int const nonBlocking = QORRti::DtInetSockDefaultFlags | QORRti::DtInetSockNonBlocking;
    auto lo = QorTest::loopbackDevice();
    server = std::make_unique<QORRti::DtInetTcpSocket>(QorTest::freeLoopbackPort(), lo.get(),
                                                       QORRti::DtInetUtils::DtInetAddrIPv4,
                                                       QORRti::DtInetSockDefaultFlags, true);
    client = std::make_unique<DtTcpMsgSocket>(reader, 65536, -1);
    QORRti::DtInetEndpoint const to(DtInetAddr("127.0.0.1", nullptr), server->localPort(), QORRti::DtInetProtocolTCP);
    EXPECT_TRUE(client->openClientSocket(to, nonBlocking, 0, nullptr)) << client->lastError().c_str();
    auto accepted = std::make_unique<QORRti::DtInetTcpSocket>();
    EXPECT_TRUE(server->acceptConnection(accepted.get(), nonBlocking));
    peer = std::make_unique<DtTcpMsgSocket>(accepted.release(), reader, 65536, -1);
    QorTest::waitFor([&] { return client->isConnected(); }, std::chrono::seconds(2));
  }
};

}  // namespace

// Two rounds of updates of changing sizes, every message of the first kept while the second is read over the same
// buffers (bundled datagrams, or one TCP stream): both rounds read back byte for byte, in order.
class KeptRead : public ::testing::TestWithParam<bool> {};

TEST_P(KeptRead, AKeptMessageOwnsItsBytesWhateverIsReadAfterIt) {
  bool const overTcp = GetParam();
  constexpr unsigned long theCount = 24;
  PoolSwitch pool(true);
  DtDfltMsgFactory factory;
  std::unique_ptr<DtRIDParameters> rxParams, txParams;
  std::unique_ptr<DtConnectionMgr> rx, tx;
  std::unique_ptr<TcpPair> tcp;
  std::unique_ptr<DtRtiConnection> tcpConnection;
  DtRtiConnection* reading = nullptr;
  std::function<void(DtRtiMsg const&)> send;
  if (overTcp) {
    tcp = std::make_unique<TcpPair>();
    ASSERT_TRUE(tcp->client->isConnected());
    tcpConnection = std::make_unique<DtRtiConnection>(tcp->peer.get());
    tcpConnection->setMsgFactory(&factory);
    reading = tcpConnection.get();
    send = [&](DtRtiMsg const& m) {
      tcp->client->sendMessage(m.bytes(), static_cast<unsigned long>(m.length()), false, DtInetAddr(), 0);
    };
  } else {
    // The synchronous managers run no thread: the test reads the receiver's connection itself.
    rxParams = params(0, 9, false);
    rx = makeMgr(rxParams.get(), false);
    ASSERT_NE(rx, nullptr);
    txParams = params(0, rx->bestEffortConn()->socket()->localEndpoint().port(), true);
    tx = makeMgr(txParams.get(), false);
    ASSERT_NE(tx, nullptr);
    reading = rx->bestEffortConn();
    send = [&](DtRtiMsg const& m) { tx->send(m, QORRti::DtBestEffort, DtInetAddr()); };
  }
  auto sendRound = [&](unsigned long round) {
    for (unsigned long i = 0; i < theCount; ++i) {
      send(*update(i, round));
      // A few messages to a datagram, so that a bundle ends and the next overwrites the buffer.
      if (i % 3 == 2) overTcp ? (void)tcp->client->flush() : (void)tx->flush();
    }
    overTcp ? (void)tcp->client->flush() : (void)tx->flush();
  };
  sendRound(0);
  std::vector<std::unique_ptr<DtRtiMsg>> first = readKept(*reading, theCount);
  ASSERT_EQ(first.size(), theCount);
  sendRound(1);
  std::vector<std::unique_ptr<DtRtiMsg>> second = readKept(*reading, theCount);
  ASSERT_EQ(second.size(), theCount);
  for (unsigned long i = 0; i < theCount; ++i) {
    EXPECT_EQ(wrongIn(*first[i], i, 0), "") << "first round, after the second was read";
    EXPECT_EQ(wrongIn(*second[i], i, 1), "") << "second round";
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, KeptRead, ::testing::Values(false, true),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return info.param ? std::string("Tcp") : std::string("BundledUdp");
                         });

// The federation execution a message names against the connection's filter, by name (its header carries three
// first and two last letters, or the whole of a short name) or by handle: read either way, the same messages pass.
TEST(KeptReadFilter, BothReadsLetThroughExactlyTheMessagesOfTheConnectionsExecution) {
  auto rxParams = params(0, 9, false);
  auto rx = makeMgr(rxParams.get(), false);
  ASSERT_NE(rx, nullptr);
  auto txParams = params(0, rx->bestEffortConn()->socket()->localEndpoint().port(), false);
  auto tx = makeMgr(txParams.get(), false);
  ASSERT_NE(tx, nullptr);
  DtRtiConnection& connection = *rx->bestEffortConn();
  struct Case {
    char const* filterName;
    int filterHandle;
    char const* messageName;  // null: the message names the execution by messageHandle
    int messageHandle;
    bool passes;
  } const cases[] = {
      {"", 0, "Anything", 0, true},
      {"mine", 0, "mine", 0, true},
      {"mine", 0, "mind", 0, false},
      {"mine", 0, "mine5", 0, false},
      {"mine", 0, "min", 0, false},
      {"abcde", 0, "abcde", 0, true},
      {"abcde", 0, "abcdx", 0, false},
      {"abcde", 0, "abcd", 0, false},
      {"BurstFederation", 0, "BurstFederation", 0, true},
      {"BurstFederation", 0, "BurXon", 0, true},  // the same letters in the header: indistinguishable there
      {"BurstFederation", 0, "BurstFederatiox", 0, false},
      {"BurstFederation", 0, "AurstFederation", 0, false},
      {"BurstFederation", 0, nullptr, 0, true},  // handle 0: for every execution
      {"BurstFederation", 0, nullptr, 5, false},
      {"", 12, nullptr, 12, true},
      {"", 12, nullptr, 13, false},
      {"", 12, nullptr, 0, true},
      {"", 12, "mine", 0, false},
      {"mine", 12, nullptr, 12, true},
  };
  for (bool kept : {false, true}) {
    for (Case const& c : cases) {
      SCOPED_TRACE(std::string(kept ? "kept" : "view") + ": filter '" + c.filterName + "'/" +
                   std::to_string(c.filterHandle) + ", message " + (c.messageName ? c.messageName : "handle") + "/" +
                   std::to_string(c.messageHandle));
      connection.setFedExName(DtString(c.filterName));
      connection.setFedExHandle(c.filterHandle);
      DtAliveMsg alive;
      alive.setFederateHandle(99);
      if (c.messageName)
        alive.setFedEx(DtString(c.messageName));
      else
        alive.setFedEx(c.messageHandle);
      tx->send(alive, QORRti::DtBestEffort, DtInetAddr());
      // A message of the connection's own execution behind it shows that the first was read.
      DtAliveMsg marker;
      marker.setFederateHandle(98);
      marker.setFedEx(c.filterHandle);
      if (c.filterName[0] != '\0') marker.setFedEx(DtString(c.filterName));
      tx->send(marker, QORRti::DtBestEffort, DtInetAddr());
      std::vector<unsigned long> from;
      QorTest::waitFor(
          [&] {
            DtNetReadStatus status = DtNetReadNothing;
            std::unique_ptr<DtRtiMsg> m(kept ? connection.netReadKept(&status) : connection.netRead(&status));
            if (m) from.push_back(m->federateHandle());
            return !from.empty() && from.back() == 98;
          },
          std::chrono::seconds(5));
      ASSERT_FALSE(from.empty());
      EXPECT_EQ(from.back(), 98u) << "the marker came";
      EXPECT_EQ(from.size() == 2 && from[0] == 99, c.passes);
    }
  }
}

// Best-effort updates of changing sizes into a model 1 manager: the callback of one message evokes again, which takes
// the next messages of its batch (and the next batch), and its own message is still intact afterwards; a message
// taken by getMessage stays the caller's while the rest is handled. Run with pooled reuse on and off.
class QueuedWithoutCopy : public ::testing::TestWithParam<bool> {};

struct Nesting {
  DtConnectionMgr* mgr = nullptr;
  std::vector<unsigned long> order;
  std::vector<std::string> faults;
  int depth = 0;
  static void take(DtRtiMsg const& m, void* self) {
    auto* n = static_cast<Nesting*>(self);
    auto const& u = static_cast<DtUpdateRoMsg const&>(m);
    unsigned long const i = u.objHandle();
    n->order.push_back(i);
    std::string const before = wrongIn(m, i, 0);
    if (!before.empty()) n->faults.push_back("on delivery: " + before);
    if (n->depth == 0 && i % 5 == 1) {
      ++n->depth;
      for (int k = 0; k < 3; ++k) n->mgr->processConnections();
      --n->depth;
      std::string const after = wrongIn(m, i, 0);
      if (!after.empty()) n->faults.push_back("after a nested evoke: " + after);
    }
  }
};

TEST_P(QueuedWithoutCopy, ACallbackKeepsItsMessageWhileANestedEvokeTakesTheRestOfTheBatch) {
  PoolSwitch pool(GetParam());
  // More than a batch holds, so that nested evokes cross from one batch to the next.
  constexpr unsigned long theCount = 400;
  auto rxParams = params(1, 9, false);
  auto rxMgr = makeMgr(rxParams.get(), true);
  ASSERT_NE(rxMgr, nullptr);
  auto& rx = static_cast<DtAsyncConnectionMgr&>(*rxMgr);
  ASSERT_TRUE(rx.receiveThreadRunning());
  auto txParams = params(0, rx.bestEffortConn()->socket()->localEndpoint().port(), true);
  auto tx = makeMgr(txParams.get(), false);
  ASSERT_NE(tx, nullptr);
  for (unsigned long i = 0; i < theCount; ++i) {
    tx->send(*update(i, 0), QORRti::DtBestEffort, DtInetAddr());
    if (i % 4 == 3) tx->flush();
    if (i % 64 == 63) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  tx->flush();
  // The first one taken as a message of its own, then kept while everything else is handled.
  std::unique_ptr<DtRtiMsg> own;
  ASSERT_TRUE(QorTest::waitFor(
      [&] {
        own.reset(rx.getMessage());
        return own != nullptr;
      },
      std::chrono::seconds(10)));
  auto const ownIndex = static_cast<DtUpdateRoMsg const&>(*own).objHandle();
  Nesting nesting;
  nesting.mgr = &rx;
  rx.addMsgCallback(DtUpdateRoMsg::kindNow(), &Nesting::take, &nesting, false);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (nesting.order.size() + 1 < theCount && std::chrono::steady_clock::now() < deadline) {
    while (rx.processConnections()) {
    }
    rx.wait(0.01, true);
  }
  EXPECT_EQ(nesting.faults, std::vector<std::string>());
  ASSERT_EQ(nesting.order.size() + 1, theCount) << "every update once (the socket buffer holds them all)";
  EXPECT_EQ(ownIndex, 0u);
  for (unsigned long k = 0; k < nesting.order.size(); ++k) ASSERT_EQ(nesting.order[k], k + 1) << "in order";
  EXPECT_EQ(wrongIn(*own, ownIndex, 0), "") << "the message getMessage gave is the caller's";
  rx.removeMsgCallback(DtUpdateRoMsg::kindNow(), &Nesting::take, &nesting, false);
}

INSTANTIATE_TEST_SUITE_P(Pooling, QueuedWithoutCopy, ::testing::Values(true, false),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return info.param ? std::string("Pooled") : std::string("Unpooled");
                         });

// The asynchronous connection manager: its threads in every processing model, two processes exchanging
// stamped messages over multicast inside a private network namespace, queue limits and water lines.

#include <QOR/qzutil/qzMsgBufferPool.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "asyConMgr.h"
#include "captureNotify.h"
#include "forkedSender.h"
#include "forwarderHandshake.h"
#include "msgFactory.h"
#include "privateNetns.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "scriptedPeer.h"
#include "waitFor.h"

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

std::unique_ptr<DtRIDParameters> asyncParams(int model, char const* dest = "127.0.0.1", int port = 9) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDestAddrString(DtString(dest));
  p->setUdpPort(port);
  p->setEnablePacketBundling(false);
  p->setNotifyLevel(1);
  // The channel field is process-wide; the message tests in this program expect it off.
  p->setDataDistMgmt(0);
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(model));
  p->setIOPeriod(0.005f);
  return p;
}

// Model 1 with a forwarder (a scripted peer) on the given loopback port and no reconnection.
std::unique_ptr<DtRIDParameters> forwarderParams(int port) {
  auto p = asyncParams(1);
  p->setUseDorAzad(true);
  p->setInternalMsgReliableWhenUsingDorazad(1);
  p->setTcpForwarderAddr(DtString("127.0.0.1"));
  p->setTcpPort(port);
  p->setResponseInterval(1.0f);
  p->setReconnectEnabled(false);
  return p;
}

std::unique_ptr<DtAsyncConnectionMgr> makeMgr(DtRIDParameters* p) {
  DtConnectionMgr::setCreatorFunction(&DtAsyncConnectionMgr::create);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(p, true, nullptr));
  DtConnectionMgr::setCreatorFunction(nullptr);
  return std::unique_ptr<DtAsyncConnectionMgr>(static_cast<DtAsyncConnectionMgr*>(mgr.release()));
}

// What a receiver saw, filled from whichever thread dispatches.
struct Seen {
  std::mutex mutex;
  std::vector<unsigned long> sequence;
  std::vector<unsigned long> federate;
  std::atomic<int> count{0};
  static void take(DtRtiMsg const& m, void* self) {
    auto* s = static_cast<Seen*>(self);
    std::lock_guard<std::mutex> lock(s->mutex);
    s->sequence.push_back(m.sequenceNumber());
    s->federate.push_back(m.federateHandle());
    ++s->count;
  }
};

}  // namespace

TEST(AsyncConnectionMgr, ModelZeroRunsNoThreads) {
  auto p = asyncParams(0);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  EXPECT_FALSE(mgr->isAsynchronous());
  EXPECT_FALSE(mgr->receiveThreadRunning());
  EXPECT_FALSE(mgr->sendThreadRunning());
  EXPECT_EQ(mgr->readFileDescriptor(rti1516e::BEST_EFFORT), mgr->bestEffortConn()->socket()->descriptor());
  EXPECT_GT(mgr->send(DtAliveMsg(), QORRti::DtBestEffort, DtInetAddr()), 0) << "written at once";
  EXPECT_TRUE(mgr->waitForShutdown(1));
}

TEST(AsyncConnectionMgr, ZeroQueueSettingsFallBackToDefaults) {
  auto p = asyncParams(1);
  p->setMaxIOQueue(0);
  p->setMaxIOCount(0);
  CaptureNotify capture(QORRti::DtWarn, 1);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  EXPECT_TRUE(mgr->isAsynchronous());
  EXPECT_TRUE(mgr->receiveThreadRunning());
  EXPECT_TRUE(mgr->sendThreadRunning());
  EXPECT_EQ(capture.text(), "MaxQueue value should be greater than 0\nMaxCount value should be greater than 0\n");
  EXPECT_EQ(mgr->readFileDescriptor(rti1516e::BEST_EFFORT), mgr->waitEvent());
  EXPECT_EQ(mgr->send(DtAliveMsg(), QORRti::DtBestEffort, DtInetAddr()), 0) << "queued for the send thread";
}

TEST(AsyncConnectionMgr, WaterLinesMoveByTheStep) {
  auto p = asyncParams(1);
  p->setIOQueueIndicator(10);
  auto mgr = makeMgr(p.get());
  CaptureNotify capture(QORRti::DtWarn, 1);
  unsigned int low = 0, high = 10;
  bool warn = false;
  mgr->testIoIndicator("Send", 11, low, high, warn);
  EXPECT_EQ(capture.text(), "Send Queue above high water line 10 new low 0 new high 20\n");
  EXPECT_FALSE(warn);
  low = 15;
  high = 25;
  mgr->testIoIndicator("Send", 3, low, high, warn);
  EXPECT_NE(capture.text().find("Send Queue below low water line 15 new low 5 new high 25\n"), std::string::npos);
  EXPECT_TRUE(warn) << "falling below the low line re-arms the overflow warning";
}

// Best-effort messages beyond a full receive queue are dropped: warned once, and each one counted in the report
// that comes once the federate has made room.
TEST(AsyncConnectionMgr, TinyReceiveQueueOverflowsOnceForBestEffort) {
  auto rxParams = asyncParams(1);
  rxParams->setMaxIOQueue(2);
  auto rx = makeMgr(rxParams.get());
  ASSERT_NE(rx, nullptr);
  auto txParams = asyncParams(0);
  txParams->setUdpPort(rx->bestEffortConn()->socket()->localEndpoint().port());
  std::unique_ptr<DtConnectionMgr> tx(DtConnectionMgr::create(txParams.get(), true, nullptr));
  CaptureNotify capture(QORRti::DtWarn, 1);
  int const sent = 50;
  for (int i = 0; i < sent; ++i) tx->send(DtAliveMsg(), QORRti::DtBestEffort, DtInetAddr());
  std::string const full = "Receive Queue holds its 2 messages";
  ASSERT_TRUE(
      QorTest::waitFor([&] { return capture.text().find(full) != std::string::npos; }, std::chrono::seconds(10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::string text = capture.text();
  EXPECT_EQ(text.find(full), text.rfind(full)) << "only once";
  Seen seen;
  rx->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
  EXPECT_TRUE(QorTest::tickUntil(*rx, [&] { return seen.count >= 2; }));
  std::string const lead = "Receive Queue full: ";
  long dropped = 0;
  ASSERT_TRUE(QorTest::waitFor(
      [&] {
        text = capture.text();
        dropped = 0;
        for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1))
          dropped += std::atol(text.c_str() + at + lead.size());
        return seen.count + dropped >= sent;
      },
      std::chrono::seconds(10)))
      << seen.count << " seen, " << dropped << " counted as dropped:\n"
      << text;
  EXPECT_EQ(sent, seen.count + dropped);
}

TEST(AsyncConnectionMgr, ShutdownDrainsTheSendQueueAndDestructionNeverHangs) {
  auto rxParams = asyncParams(0);
  std::unique_ptr<DtConnectionMgr> rx(DtConnectionMgr::create(rxParams.get(), true, nullptr));
  auto txParams = asyncParams(1);
  txParams->setUdpPort(rx->bestEffortConn()->socket()->localEndpoint().port());
  auto tx = makeMgr(txParams.get());
  for (int i = 0; i < 100; ++i) tx->send(DtAliveMsg(), QORRti::DtBestEffort, DtInetAddr());
  tx->shutdown();
  EXPECT_TRUE(tx->waitForShutdown(10));
  EXPECT_TRUE(tx->isShuttingDown());
  auto started = std::chrono::steady_clock::now();
  tx.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  Seen seen;
  rx->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
  EXPECT_TRUE(QorTest::tickUntil(*rx, [&] { return seen.count >= 100; })) << seen.count;
}

// Two processes in one private namespace exchange stamped messages over multicast in every model; a third
// manager of another federation execution sends too, and its messages never arrive.
class TwoProcesses : public ::testing::TestWithParam<int> {};

TEST_P(TwoProcesses, ExchangeStampedMessagesOverMulticast) {
  int model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedSender sender;
    ASSERT_TRUE(sender.start(30, [&] {
      if (!sender.awaitGo()) return 2;
      auto p = asyncParams(model, "239.7.7.7", 16100);
      auto tx = makeMgr(p.get());
      auto q = asyncParams(0, "239.7.7.7", 16100);
      std::unique_ptr<DtConnectionMgr> stranger(DtConnectionMgr::create(q.get(), true, nullptr));
      if (!tx || !stranger) return 3;
      tx->connectFederation(nullptr, DtString("fedex"), 2, 7);
      stranger->connectFederation(nullptr, DtString("other"), 3, 8);
      for (int i = 0; i < 20; ++i) {
        DtAliveMsg m;
        tx->sendStamped(m, QORRti::DtBestEffort, DtInetAddr());
        stranger->sendStamped(m, QORRti::DtBestEffort, DtInetAddr());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      return QorTest::ForkedSender::drained(tx);
    }));
    auto p = asyncParams(model, "239.7.7.7", 16100);
    auto rx = makeMgr(p.get());
    ASSERT_NE(rx, nullptr);
    rx->connectFederation(nullptr, DtString("fedex"), 1, 7);
    Seen seen;
    rx->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
    sender.go();
    bool all = QorTest::tickUntil(
        *rx, [&] { return seen.count >= 20; }, 20);
    sender.expectCleanExit();
    EXPECT_TRUE(all) << "received " << seen.count;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    while (rx->tick()) {
    }
    std::lock_guard<std::mutex> lock(seen.mutex);
    ASSERT_EQ(seen.sequence.size(), 20u) << "nothing of the other federation execution";
    for (unsigned long i = 0; i < seen.sequence.size(); ++i) {
      EXPECT_EQ(seen.sequence[i], i + 1) << "numbering starts at 1, in order";
      EXPECT_EQ(seen.federate[i], 2u);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, TwoProcesses, ::testing::Values(0, 1, 2, 3));

TEST(AsyncConnectionMgr, LostForwarderMakesTheNextEvokeThrowAndDisconnectNeverHangs) {
  ScriptedPeer peer;
  std::thread forwarder([&] {
    QorTest::acceptFederate(peer, 11);
    peer.closeClient();
  });
  auto p = forwarderParams(peer.port());
  p->setFlushTimeoutInterval(0.1f);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  forwarder.join();
  CaptureNotify capture(QORRti::DtWarn, 1);
  bool thrown = false;
  for (int i = 0; i < 2000 && !thrown; ++i) {
    try {
      mgr->processConnections();
      mgr->wait(0.005, false);
    } catch (rti1516e::NotConnected const& e) {
      // The call that finds the link lost says so as every later one does.
      thrown = std::wstring(e.what()).find(L"TCP connection has been broken.") != std::wstring::npos;
    }
  }
  EXPECT_TRUE(thrown);
  EXPECT_NE(capture.text().find("TCP connection has been broken. Perhaps the dorazad is no longer running.\n"),
            std::string::npos);
  auto started = std::chrono::steady_clock::now();
  mgr->disconnectFederation();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(PacketReturn, AReturnedPacketCarriesTheNextMessageAndAFullRingFreesInPlace) {
  DtPacketReturn back(1);
  DtQueuePacket* first = back.make(new DtAliveMsg, QORRti::DtReliable, DtInetAddr());
  DtQueuePacket* second = back.make(new DtAliveMsg, QORRti::DtBestEffort, DtInetAddr());
  back.giveBack(first);
  back.giveBack(second);  // the ring holds one: freed here, message and all
  auto* next = new DtAliveMsg;
  DtQueuePacket* reused = back.make(next, QORRti::DtBestEffort, DtInetAddr());
  EXPECT_EQ(reused, first) << "the returned shell is used again";
  EXPECT_EQ(reused->message.get(), next);
  EXPECT_EQ(reused->transport, QORRti::DtBestEffort);
  EXPECT_EQ(next->transportType(), QORRti::DtBestEffort);
  back.giveBack(reused);  // still owned by the ring when it goes
}

// Reliable messages sent from the federate's thread, now and then straight to the connection and otherwise
// through the send thread, reach the forwarder in the order of the calls. With bundling on, the messages of a
// burst are gathered in the connection's bundle; the federate never ticks here, so the last of them reach the
// forwarder only through the send thread.
class ReliableOrder : public ::testing::TestWithParam<bool> {};

TEST_P(ReliableOrder, ReliableMessagesKeepTheirOrderWhetherSentDirectlyGatheredOrQueued) {
  ScriptedPeer peer;
  constexpr unsigned long theCount = 3000;
  std::vector<unsigned long> sequence;
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 11)) return;
    while (sequence.size() < theCount) {
      std::vector<unsigned char> m = peer.readMessage();
      if (m.empty()) return;
      if (DtRtiMsg::msgKind(m.data()) == DtAliveMsgKind) sequence.push_back(DtRtiMsg::sequenceNumber(m.data()));
    }
  });
  auto p = forwarderParams(peer.port());
  p->setEnablePacketBundling(GetParam());
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  for (unsigned long i = 0; i < theCount; ++i) {
    mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
    if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  forwarder.join();
  ASSERT_EQ(sequence.size(), theCount);
  for (size_t i = 1; i < sequence.size(); ++i) ASSERT_LT(sequence[i - 1], sequence[i]) << "at " << i;
  // The forwarder goes first, as at the end of a federation; the manager then closes without waiting for it.
  peer.closeClient();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
}

INSTANTIATE_TEST_SUITE_P(Bundling, ReliableOrder, ::testing::Values(false, true),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return info.param ? "Bundled" : "Unbundled";
                         });

// A forwarder that drops the federate's connection and takes it back: what the federate writes on the new
// connection, in order, while messages the federate sent meanwhile wait in its send queue.
class Reconnection : public ::testing::TestWithParam<int> {};

TEST_P(Reconnection, ConfirmsTheNewConnectionThenAsksToReconnectThenSendsTheBacklog) {
  constexpr unsigned theBacklog = 50;
  ScriptedPeer peer;
  std::atomic<bool> dropped{false};
  std::atomic<bool> collected{false};
  std::vector<unsigned> kinds;  // written by the forwarder thread, read after its end
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 11)) return;
    peer.closeClient();
    dropped = true;
    if (!peer.accept()) return;
    DtConnectMsg connect;
    connect.set(12);
    peer.sendBytes(connect.bytes(), connect.length());
    unsigned alive = 0;
    while (alive < theBacklog) {
      std::vector<unsigned char> m = peer.readMessage();
      if (m.empty()) return;
      unsigned const kind = DtRtiMsg::msgKind(m.data());
      kinds.push_back(kind);
      if (kind == DtAliveMsgKind) ++alive;
      if (kind == DtReconnectMsgKind) {
        DtReconnectMsg accepted;
        accepted.set(11, 12, 0, DtReconnectMsg::DtReconnectAccepted);
        peer.sendBytes(accepted.bytes(), accepted.length());
      }
    }
    collected = true;
    // Answer the federate's goodbye so that its manager closes at once.
    for (int i = 0; i < 1000; ++i) {
      std::vector<unsigned char> m = peer.readMessage(5);
      if (m.empty()) return;
      if (DtRtiMsg::msgKind(m.data()) == DtDeleteSocketMsgKind) {
        DtDeleteSocketMsg goodbye;
        goodbye.set(12);
        peer.sendBytes(goodbye.bytes(), goodbye.length());
        return;
      }
    }
  });
  auto p = forwarderParams(peer.port());
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(GetParam()));
  p->setReconnectEnabled(true);
  p->setFederateReconnectPause(1);
  p->setResponseInterval(5.0f);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  ASSERT_TRUE(QorTest::waitFor([&] { return dropped.load(); }, std::chrono::seconds(10)));
  // The manager sees the drop at once and pauses before it reconnects: these wait in its queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (unsigned i = 0; i < theBacklog; ++i) mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
  EXPECT_TRUE(QorTest::waitFor([&] { return collected.load(); }, std::chrono::seconds(20)));
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
  forwarder.join();
  ASSERT_GE(kinds.size(), 2u);
  EXPECT_EQ(kinds[0], static_cast<unsigned>(DtConnectConfirmMsgKind)) << "the new connection is confirmed first";
  EXPECT_EQ(kinds[1], static_cast<unsigned>(DtReconnectMsgKind)) << "then the federate asks to be reconnected";
  unsigned alive = 0;
  for (size_t i = 2; i < kinds.size(); ++i) alive += kinds[i] == static_cast<unsigned>(DtAliveMsgKind);
  EXPECT_EQ(alive, theBacklog) << "then every message sent while the connection was down";
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, Reconnection, ::testing::Values(1, 2, 3));

namespace {
double processCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A forwarder with a small receive window that takes the federate's connect and then reads nothing more, for up to
// the bound, until released.
struct StalledForwarder {
  explicit StalledForwarder(std::chrono::seconds bound) {
    peer.setReceiveBuffer(4096);
    thread = std::thread([this, bound] {
      if (!QorTest::acceptFederate(peer, 11)) return;
      QorTest::waitFor([&] { return done.load(); }, bound);
    });
  }
  ~StalledForwarder() { release(); }
  // Ends the forwarder and closes its side of the connection.
  void release() {
    done = true;
    if (!thread.joinable()) return;
    thread.join();
    peer.closeClient();
  }

  ScriptedPeer peer;
  std::atomic<bool> done{false};
  std::thread thread;
};
}  // namespace

// Updates built in pooled messages and queued behind a forwarder that reads nothing for a while: no message still
// queued is handed out again by the pool (its bytes would then be another update's), so each arrives intact and in
// order once the forwarder reads again.
class PooledBurst : public ::testing::TestWithParam<int> {};

TEST_P(PooledBurst, MessagesQueuedBehindAStoppedForwarderAreNeverReusedBeforeTheyAreSent) {
  bool const wasPooling = QORRti::DtMsgBufferPool::enabled();
  QORRti::DtMsgBufferPool::setEnabled(true);
  constexpr unsigned long theCount = 3000;
  constexpr unsigned long theLength = 100;
  auto valueByte = [](unsigned long i, unsigned long j) { return static_cast<char>((i * 31 + j * 7) & 0xFF); };
  ScriptedPeer peer;
  peer.setReceiveBuffer(4096);
  std::atomic<bool> read{false};
  std::vector<std::vector<unsigned char>> got;
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 11)) return;
    QorTest::waitFor([&] { return read.load(); }, std::chrono::seconds(30));
    while (got.size() < theCount) {
      std::vector<unsigned char> m = peer.readMessage();
      if (m.empty()) return;
      if (DtRtiMsg::msgKind(m.data()) == DtUpdateRoMsg::kindNow()) got.push_back(std::move(m));
    }
  });
  auto p = forwarderParams(peer.port());
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(GetParam()));
  p->setSocketSendBufferSize(4096);
  p->setMaxIOQueue(2 * theCount);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  std::vector<char> value(theLength);
  for (unsigned long i = 0; i < theCount; ++i) {
    for (unsigned long j = 0; j < theLength; ++j) value[j] = valueByte(i, j);
    DtMsgValueList values;
    values.add(1, value.data(), theLength);
    mgr->sendStampedAndDelete(DtUpdateRoMsg::make(i, nullptr, 3, values, DtRtiMsg::theDefaultTag), QORRti::DtReliable,
                              DtInetAddr());
  }
  read = true;
  forwarder.join();
  ASSERT_EQ(got.size(), theCount);
  for (unsigned long i = 0; i < theCount; ++i) {
    DtDfltMsgFactory factory;
    std::unique_ptr<DtRtiMsg> msg = factory.decode(got[i].data(), got[i].size(), nullptr);
    ASSERT_NE(msg, nullptr) << "at " << i;
    auto const& update = static_cast<DtUpdateRoMsg const&>(*msg);
    ASSERT_EQ(update.objHandle(), i) << "the updates arrive in the order they were sent";
    DtMsgValueList values;
    update.getAttrs(values, true);
    ASSERT_EQ(values.size(), 1u) << "at " << i;
    ASSERT_EQ(values.getValueLength(0), theLength) << "at " << i;
    for (unsigned long j = 0; j < theLength; ++j)
      ASSERT_EQ(values.getValuePointer(0)[j], valueByte(i, j)) << "update " << i << " byte " << j;
  }
  peer.closeClient();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
  QORRti::DtMsgBufferPool::setEnabled(wasPooling);
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, PooledBurst, ::testing::Values(1, 2, 3));

// A forwarder that stops reading: the send thread has bytes left over and must wait for the socket, not spin.
class FullWindow : public ::testing::TestWithParam<int> {};

TEST_P(FullWindow, SendThreadWaitsForTheSocketInsteadOfSpinning) {
  // Reads nothing more until the test is over.
  StalledForwarder forwarder(std::chrono::seconds(30));
  auto p = forwarderParams(forwarder.peer.port());
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(GetParam()));
  p->setSocketSendBufferSize(4096);
  p->setFlushTimeoutInterval(0.1f);
  // A best-effort connection too, as a federate has: its socket flushes fine while the reliable one is stuck.
  p->setInternalMsgReliableWhenUsingDorazad(0);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  ASSERT_NE(mgr->bestEffortConn(), nullptr);
  for (int i = 0; i < 20000; ++i) mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
  // Let the send thread write what the window takes and find the rest blocked.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  double const before = processCpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  double const used = processCpuSeconds() - before;
  // A spinning thread burns the whole second; a waiting one a few milliseconds.
  EXPECT_LT(used, 0.4) << "CPU seconds used in one idle second with the window full";
  forwarder.release();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, FullWindow, ::testing::Values(1, 3));

// A forwarder that stops reading for a while: the federate's sends wait once the send queue holds its byte limit
// (back-pressure, said once on the warning stream), so that the queue never holds more than that; once the
// forwarder reads again every message arrives, in the order sent.
TEST(AsyncConnectionMgr, AStoppedReaderHoldsTheSenderAtTheSendQueuesByteLimitAndNothingIsLost) {
  ScriptedPeer peer;
  peer.setReceiveBuffer(4096);
  constexpr unsigned long theCount = 20000;
  std::atomic<bool> reading{false};
  std::vector<unsigned long> sequence;
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 11)) return;
    QorTest::waitFor([&] { return reading.load(); }, std::chrono::seconds(30));
    while (sequence.size() < theCount) {
      std::vector<unsigned char> m = peer.readMessage();
      if (m.empty()) return;
      if (DtRtiMsg::msgKind(m.data()) == DtAliveMsgKind) sequence.push_back(DtRtiMsg::sequenceNumber(m.data()));
    }
  });
  auto p = forwarderParams(peer.port());
  p->setSocketSendBufferSize(4096);
  p->setEnablePacketBundling(true);
  // The waits a send may take (200 of them) outlast the stop.
  p->setIOPeriod(0.02f);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  constexpr std::size_t theLimit = 256 * 1024;
  mgr->setMaxSendQueueBytes(theLimit);
  CaptureNotify capture(QORRti::DtWarn, 1);
  std::atomic<unsigned long> sent{0};
  std::string failure;
  std::thread federate([&] {
    try {
      for (unsigned long i = 0; i < theCount; ++i, ++sent) mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
    } catch (rti1516e::Exception const& e) {
      std::wstring const what = e.what();
      failure.assign(what.begin(), what.end());
    }
  });
  std::size_t most = 0;
  auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) {
    most = std::max(most, mgr->sendQueueBytes());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_LT(sent.load(), theCount) << "the sends must wait for the stopped reader";
  EXPECT_LE(most, theLimit);
  EXPECT_TRUE(capture.contains("Send queue holds")) << capture.text();
  reading = true;
  federate.join();
  forwarder.join();
  EXPECT_EQ(failure, "");
  ASSERT_EQ(sequence.size(), theCount);
  for (size_t i = 1; i < sequence.size(); ++i) ASSERT_LT(sequence[i - 1], sequence[i]) << "at " << i;
  peer.closeClient();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
}

// A burst that begins after a pause while the send queue still holds a bundle (the forwarder reads nothing for a
// while): its first message, found lone, is queued, and the rest are gathered in bundles behind it, not queued one by
// one, so that a ring of few packets takes the whole burst without holding the federate back. Once the forwarder
// reads again every message arrives, in the order sent.
class GatherBehindQueued : public ::testing::TestWithParam<int> {};

TEST_P(GatherBehindQueued, ABurstBehindAQueuedBundleIsGatheredAndArrivesWholeAndInOrder) {
  ScriptedPeer peer;
  peer.setReceiveBuffer(4096);
  constexpr unsigned long theBurst = 20000;
  constexpr unsigned theRing = 256;
  std::atomic<bool> reading{false};
  std::atomic<unsigned long> expected{0};
  std::vector<unsigned long> sequence;
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 11)) return;
    QorTest::waitFor([&] { return reading.load(); }, std::chrono::seconds(60));
    while (sequence.size() < expected.load()) {
      std::vector<unsigned char> m = peer.readMessage();
      if (m.empty()) return;
      if (DtRtiMsg::msgKind(m.data()) == DtAliveMsgKind) sequence.push_back(DtRtiMsg::sequenceNumber(m.data()));
    }
  });
  auto p = forwarderParams(peer.port());
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(GetParam()));
  p->setSocketSendBufferSize(4096);
  p->setEnablePacketBundling(true);
  p->setMaxIOQueue(theRing);
  // The waits a send may take (200 of them) outlast the stop.
  p->setIOPeriod(0.02f);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  mgr->setMaxSendQueueBytes(std::size_t{64} << 20);
  CaptureNotify capture(QORRti::DtWarn, 1);
  // Until the connection holds back what the send thread writes: the bundle a flush queues then stays queued.
  unsigned long filled = 0;
  bool queued = false;
  for (int round = 0; round < 100 && !queued; ++round) {
    for (int i = 0; i < 200; ++i, ++filled) mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
    mgr->flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    queued = mgr->sendQueueBytes() != 0;
  }
  expected = filled + (queued ? theBurst : 0);
  if (!queued) {
    reading = true;
    forwarder.join();
    peer.closeClient();
    mgr->shutdown();
    FAIL() << "the stopped forwarder never held the send thread back";
  }
  std::atomic<unsigned long> sent{0};
  std::string failure;
  std::thread federate([&] {
    try {
      for (unsigned long i = 0; i < theBurst; ++i, ++sent) mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
    } catch (rti1516e::Exception const& e) {
      std::wstring const what = e.what();
      failure.assign(what.begin(), what.end());
    }
  });
  // Queued one by one, the burst would fill the ring and wait for the forwarder.
  EXPECT_TRUE(QorTest::waitFor([&] { return sent.load() == theBurst; }, std::chrono::seconds(3)))
      << sent.load() << " of " << theBurst << " taken while the forwarder read nothing (a ring of " << theRing << ")";
  reading = true;
  federate.join();
  forwarder.join();
  EXPECT_EQ(failure, "");
  EXPECT_FALSE(capture.contains("Send Queue overflowed")) << capture.text();
  ASSERT_EQ(sequence.size(), filled + theBurst);
  for (size_t i = 1; i < sequence.size(); ++i) ASSERT_LT(sequence[i - 1], sequence[i]) << "at " << i;
  peer.closeClient();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, GatherBehindQueued, ::testing::Values(1, 2, 3));

// A forwarder that stops reading, and a send queue too small to wait it out: a reliable message that cannot be
// queued is reported on the warning stream and to the caller, never dropped without a word.
TEST(AsyncConnectionMgr, AReliableMessageDroppedFromAFullSendQueueIsReportedAndRaisedToTheCaller) {
  StalledForwarder forwarder(std::chrono::seconds(60));
  auto p = forwarderParams(forwarder.peer.port());
  p->setSocketSendBufferSize(4096);
  p->setMaxIOQueue(4);
  p->setIOPeriod(0.001f);
  p->setFlushTimeoutInterval(0.1f);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  CaptureNotify capture(QORRti::DtWarn, 1);
  std::string raised;
  // Until the first drop: each send into the full queue waits out its retries first.
  for (int i = 0; i < 200000 && raised.empty() && !capture.contains("(1 so far)"); ++i) {
    try {
      mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
    } catch (rti1516e::RTIinternalError const& e) {
      std::wstring const what = e.what();
      raised.assign(what.begin(), what.end());
    }
  }
  EXPECT_NE(raised.find("message dropped after the send queue stayed full (1 so far)"), std::string::npos)
      << "the caller was not told: '" << raised << "'";
  EXPECT_NE(capture.text().find("Send Queue overflowed and messages will be dropped!\n"), std::string::npos);
  EXPECT_NE(capture.text().find(" message dropped after the send queue stayed full (1 so far)\n"),
            std::string::npos)
      << capture.text();
  forwarder.release();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
}

// The send queue's water lines as the sends move its level: a forwarder that reads nothing lets the queue pass its
// high line (the line then moves up by the step); once it reads again the queue drains, and the next message queued
// finds the level below the low line, which moves back down.
TEST(AsyncConnectionMgr, QueuedSendsMoveTheSendQueuesWaterLines) {
  ScriptedPeer peer;
  peer.setReceiveBuffer(4096);
  std::atomic<bool> reading{false}, done{false};
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 11)) return;
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done.load() && std::chrono::steady_clock::now() < until) {
      if (!reading.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      else if (peer.readMessage(1).empty())
        return;
    }
  });
  auto p = forwarderParams(peer.port());
  p->setSocketSendBufferSize(4096);
  p->setMaxIOQueue(40);
  p->setIOQueueIndicator(10);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  CaptureNotify capture(QORRti::DtWarn, 1);
  std::string const firstUp = "Send Queue above high water line 10 new low 0 new high 20\n";
  std::string const secondUp = "Send Queue above high water line 20 new low 10 new high 30\n";
  for (int i = 0; i < 100000 && !capture.contains(secondUp.c_str()); ++i)
    mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
  std::string const filled = capture.text();
  EXPECT_NE(filled.find(firstUp), std::string::npos) << filled;
  EXPECT_NE(filled.find(secondUp), std::string::npos) << filled;
  EXPECT_LT(filled.find(firstUp), filled.find(secondUp)) << "the lines move one step at a time";
  EXPECT_EQ(filled.find("overflowed"), std::string::npos) << "the queue never filled";
  reading = true;
  EXPECT_TRUE(QorTest::waitFor([&] { return mgr->sendPathEmpty(); }, std::chrono::seconds(20)));
  // The forwarder stops reading again: the first message queued then finds the drained queue below the low line.
  reading = false;
  std::string const down = "Send Queue below low water line 10 new low 0 new high 20\n";
  for (int i = 0; i < 100000 && !capture.contains(down.c_str()); ++i)
    mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
  EXPECT_TRUE(capture.contains(down.c_str())) << capture.text();
  reading = true;
  EXPECT_TRUE(QorTest::waitFor([&] { return mgr->sendPathEmpty(); }, std::chrono::seconds(20)));
  done = true;
  forwarder.join();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  peer.closeClient();
  mgr.reset();
}

// What the receive queue of a federate that does not evoke holds: the received copies sized to the messages, and
// a byte limit that holds the reliable connection back and drops (and counts) best-effort messages. The object
// pool is off under AddressSanitizer; these tests measure with it on.
namespace {

class ReceiveQueueMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    myWasEnabled = QORRti::DtMsgBufferPool::enabled();
    QORRti::DtMsgBufferPool::setEnabled(true);
  }
  void TearDown() override {
    QORRti::DtMsgBufferPool::setEnabled(myWasEnabled);
  }

  // Another federate's message: this one's own copies are not processed again.
  static void fromAnother(DtAliveMsg& m) { m.setFederateHandle(99); }
  // What one queued message counts beyond its bytes: the message object (a block of the object pool at least) and
  // the queue packet.
  static std::size_t overhead() {
    return std::max(sizeof(DtRtiMsg), QORRti::DtMsgObjectPool::theBlockSize) + sizeof(DtQueuePacket);
  }

  bool myWasEnabled = false;
};

// The drop counts reported since the capture began.
unsigned long reportedDrops(std::string const& text) {
  static std::string const key = "Receive Queue full: ";
  unsigned long total = 0;
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    total += std::stoul(text.substr(at + key.size()));
  }
  return total;
}

}  // namespace

TEST_F(ReceiveQueueMemory, SmallMessagesQueuedWithoutEvokingHoldAboutTheirSizeUntilDrained) {
  auto rxParams = asyncParams(1);
  auto rx = makeMgr(rxParams.get());
  ASSERT_NE(rx, nullptr);
  EXPECT_EQ(rx->maxReceiveQueueBytes(), 256u << 20) << "the default limit";
  auto txParams = asyncParams(0);
  txParams->setUdpPort(rx->bestEffortConn()->socket()->localEndpoint().port());
  std::unique_ptr<DtConnectionMgr> tx(DtConnectionMgr::create(txParams.get(), true, nullptr));
  constexpr unsigned long theCount = 300;
  DtAliveMsg alive;
  fromAnother(alive);
  std::size_t const size = static_cast<std::size_t>(alive.length());
  for (unsigned long i = 0; i < theCount; ++i) {
    tx->send(alive, QORRti::DtBestEffort, DtInetAddr());
    if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(QorTest::waitFor([&] { return rx->receiveQueueBytes() >= theCount * (overhead() + size); },
                               std::chrono::seconds(10)))
      << rx->receiveQueueBytes();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::size_t const buffers = rx->receiveQueueBytes() - theCount * overhead();
  EXPECT_LE(buffers, theCount * 2 * std::max<std::size_t>(size, 64)) << "a received copy is sized to its message";
  // Each copy's bytes are counted as the exact-size buffer that holds them.
  EXPECT_EQ(buffers, theCount * size);

  Seen seen;
  rx->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
  EXPECT_TRUE(QorTest::tickUntil(*rx, [&] { return seen.count >= static_cast<int>(theCount); }));
  EXPECT_EQ(rx->receiveQueueBytes(), 0u);
}

TEST_F(ReceiveQueueMemory, AtTheByteLimitBestEffortMessagesAreDroppedAndEveryDropIsReported) {
  auto rxParams = asyncParams(1);
  auto rx = makeMgr(rxParams.get());
  ASSERT_NE(rx, nullptr);
  DtAliveMsg alive;
  fromAnother(alive);
  std::size_t const each = overhead() + static_cast<std::size_t>(alive.length());
  rx->setMaxReceiveQueueBytes(10 * each);
  auto txParams = asyncParams(0);
  txParams->setUdpPort(rx->bestEffortConn()->socket()->localEndpoint().port());
  std::unique_ptr<DtConnectionMgr> tx(DtConnectionMgr::create(txParams.get(), true, nullptr));
  CaptureNotify capture(QORRti::DtWarn, 1);
  constexpr int theCount = 50;
  for (int i = 0; i < theCount; ++i) tx->send(alive, QORRti::DtBestEffort, DtInetAddr());
  ASSERT_TRUE(QorTest::waitFor([&] { return reportedDrops(capture.text()) > 0; }, std::chrono::seconds(10)));
  std::string text = capture.text();
  EXPECT_NE(text.find("Receive Queue holds"), std::string::npos) << text;
  EXPECT_EQ(text.find("Receive Queue holds"), text.rfind("Receive Queue holds")) << "warned once";
  EXPECT_LE(rx->receiveQueueBytes(), 10 * each);

  Seen seen;
  rx->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
  EXPECT_TRUE(QorTest::tickUntil(*rx, [&] { return seen.count >= 10; }));
  // With room again, the next message brings the report of the drops counted since the last one.
  tx->send(alive, QORRti::DtBestEffort, DtInetAddr());
  EXPECT_TRUE(QorTest::tickUntil(
      *rx, [&] { return static_cast<unsigned long>(seen.count) + reportedDrops(capture.text()) == theCount + 1u; }))
      << seen.count << " seen, " << reportedDrops(capture.text()) << " reported dropped\n"
      << capture.text();
}

TEST_F(ReceiveQueueMemory, AtTheByteLimitTheReliableConnectionIsHeldBackAndNothingIsLost) {
  ScriptedPeer peer;
  constexpr int theCount = 200;
  std::atomic<bool> sent{false};
  std::atomic<bool> go{false};
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 11)) return;
    // Once the limit is set.
    if (!QorTest::waitFor([&] { return go.load(); }, std::chrono::seconds(10))) return;
    DtAliveMsg alive;
    fromAnother(alive);
    for (int i = 0; i < theCount; ++i) {
      if (!peer.sendBytes(alive.bytes(), static_cast<std::size_t>(alive.length()))) return;
    }
    sent = true;
  });
  auto p = forwarderParams(peer.port());
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  DtAliveMsg alive;
  fromAnother(alive);
  std::size_t const each = overhead() + static_cast<std::size_t>(alive.length());
  mgr->setMaxReceiveQueueBytes(10 * each);
  CaptureNotify capture(QORRti::DtWarn, 1);
  go = true;
  forwarder.join();
  ASSERT_TRUE(sent);
  ASSERT_TRUE(QorTest::waitFor([&] { return capture.text().find("Receive Queue holds") != std::string::npos; },
                               std::chrono::seconds(10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_LE(mgr->receiveQueueBytes(), 10 * each) << "the rest waits in the connection";

  Seen seen;
  mgr->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
  EXPECT_TRUE(QorTest::tickUntil(*mgr, [&] { return seen.count >= theCount; })) << seen.count;
  EXPECT_EQ(seen.count, theCount);
  EXPECT_EQ(reportedDrops(capture.text()), 0u);
  peer.closeClient();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
}

// A federate's thread that evokes, finds nothing and then waits reads the connections itself (model 1): a message
// the forwarder sends right after that empty look, or while the wait sleeps, ends the wait at once and is delivered
// by the next evoke, round after round (the first rounds spin after a read, later ones may sleep). A wait that missed
// it would last its whole time-out.
TEST(AsyncConnectionMgr, AMessageRightAfterAnEmptyEvokeEndsTheWaitThatFollows) {
  struct Case {
    char const* name;
    int delayMs;  // after the empty evoke; -1: before the wait begins
  };
  Case const cases[] = {{"sent before the wait", -1}, {"sent while the wait spins", 0}, {"sent while it sleeps", 30}};
  constexpr int theRounds = 20;
  ScriptedPeer peer;
  std::atomic<bool> accepted{false};
  std::thread forwarder([&] { accepted = QorTest::acceptFederate(peer, 11); });
  auto p = forwarderParams(peer.port());
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  forwarder.join();
  ASSERT_TRUE(accepted.load());
  mgr->connectFederation(nullptr, DtString("fedex"), 1, 7);
  Seen seen;
  mgr->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
  DtAliveMsg alive;
  alive.setFedEx(DtString("fedex"));
  for (Case const& c : cases) {
    for (int round = 0; round < theRounds; ++round) {
      SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
      // Whatever else came (the forwarder's own messages) is taken first, so that the next evoke finds nothing.
      while (mgr->processConnections()) {
      }
      int const before = seen.count.load();
      EXPECT_FALSE(mgr->processConnections());
      std::thread late;
      if (c.delayMs < 0) {
        ASSERT_TRUE(peer.sendBytes(alive.bytes(), alive.length()));
      } else {
        late = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
          peer.sendBytes(alive.bytes(), alive.length());
        });
      }
      auto const started = std::chrono::steady_clock::now();
      bool woke = false;
      // A wait may end early for the forwarder's other messages; the message itself ends one well before 5 s.
      for (int i = 0; i < 10 && seen.count.load() == before; ++i) {
        woke = mgr->wait(5.0, false) || woke;
        while (mgr->processConnections()) {
        }
      }
      if (late.joinable()) late.join();
      EXPECT_TRUE(woke);
      EXPECT_EQ(seen.count.load(), before + 1);
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3))
          << "the wait lasted as long as its time-out";
    }
  }
  peer.closeClient();
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
}

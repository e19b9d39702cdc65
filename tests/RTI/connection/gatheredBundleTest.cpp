// The caller's thread gathers a burst into bundles that the send thread writes. With many bundles queued behind a slow
// connection, messages of every size up to the bundle size and beyond it, and bundles closed by filling up, by a send
// group's end and by a tick, every message arrives once, byte for byte, in the order sent: over the forwarder's TCP
// connection and over the best-effort connection, in every processing model with a send thread.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "asyConMgr.h"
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

std::unique_ptr<DtAsyncConnectionMgr> makeMgr(DtRIDParameters* p) {
  DtConnectionMgr::setCreatorFunction(&DtAsyncConnectionMgr::create);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(p, true, nullptr));
  DtConnectionMgr::setCreatorFunction(nullptr);
  return std::unique_ptr<DtAsyncConnectionMgr>(static_cast<DtAsyncConnectionMgr*>(mgr.release()));
}

std::unique_ptr<DtRIDParameters> baseParams(int model) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setNotifyLevel(1);
  // The channel field is process-wide; the message tests in this program expect it off.
  p->setDataDistMgmt(0);
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(model));
  p->setIOPeriod(0.005f);
  p->setEnablePacketBundling(true);
  p->setMaxIOQueue(100000);
  return p;
}

// A sweep holds one message of each value length from 1 to `longest`, in a mixed order (7919 is a prime beyond every
// `longest` here, so the steps visit every length once): neighbours differ widely, and bundles fill to every level.
unsigned long lengthOf(unsigned long i, unsigned long longest) { return 1 + (i * 7919) % longest; }
char byteOf(unsigned long i, unsigned long j) { return static_cast<char>((i * 131 + j * 7 + (j >> 8)) & 0xFF); }

// The updates of `sweeps` sweeps, numbered by their object handle, built before the burst so that nothing but the
// sends runs between them (the calls of a burst follow each other closely, as they gather).
std::vector<std::unique_ptr<DtRtiMsg>> burst(unsigned long sweeps, unsigned long longest) {
  std::vector<std::unique_ptr<DtRtiMsg>> messages;
  std::vector<char> value;
  for (unsigned long i = 0; i < sweeps * longest; ++i) {
    value.resize(lengthOf(i, longest));
    for (unsigned long j = 0; j < value.size(); ++j) value[j] = byteOf(i, j);
    DtMsgValueList values;
    values.add(1, value.data(), static_cast<unsigned long>(value.size()));
    messages.emplace_back(DtUpdateRoMsg::make(i, nullptr, 3, values, DtRtiMsg::theDefaultTag));
  }
  return messages;
}

// Checks one received update against the one sent as number `expected`; empty when it matches.
std::string mismatch(DtRtiMsg const& msg, unsigned long expected, unsigned long longest) {
  if (msg.msgKind() != DtUpdateRoMsg::kindNow()) return "not an update";
  auto const& update = static_cast<DtUpdateRoMsg const&>(msg);
  if (update.objHandle() != expected)
    return "update " + std::to_string(update.objHandle()) + " where " + std::to_string(expected) + " was due";
  DtMsgValueList values;
  update.getAttrs(values, true);
  if (values.size() != 1) return "update " + std::to_string(expected) + " holds " + std::to_string(values.size());
  unsigned long const length = lengthOf(expected, longest);
  if (values.getValueLength(0) != length)
    return "update " + std::to_string(expected) + " is " + std::to_string(values.getValueLength(0)) + " bytes long";
  char const* data = values.getValuePointer(0);
  for (unsigned long j = 0; j < length; ++j)
    if (data[j] != byteOf(expected, j)) return "update " + std::to_string(expected) + " byte " + std::to_string(j);
  return "";
}

// How the sender closes its bundles besides filling them: every `every` messages a tick.
enum class Close { WhenFull, Tick };

struct Case {
  int model;
  Close close;
};

// Sends the messages, closing bundles as the case says.
void sendAll(DtAsyncConnectionMgr& mgr, std::vector<std::unique_ptr<DtRtiMsg>>& messages, std::size_t from,
             std::size_t to, QORRti::DtTransportType transport, Close close) {
  constexpr std::size_t theEvery = 13;
  for (std::size_t i = from; i < to; ++i) {
    mgr.sendStampedAndDelete(messages[i].release(), transport, DtInetAddr());
    if (close == Close::Tick && i % theEvery == theEvery - 1) mgr.tick();
  }
}

std::string nameOf(::testing::TestParamInfo<Case> const& info) {
  char const* const closes[] = {"WhenFull", "AtTicks"};
  return "Model" + std::to_string(info.param.model) + "Closed" + closes[static_cast<int>(info.param.close)];
}

auto const theCases = ::testing::Values(Case{1, Close::WhenFull}, Case{2, Close::WhenFull}, Case{3, Close::WhenFull},
                                        Case{2, Close::Tick});

// Over TCP: a forwarder whose small window holds the send thread back, first not reading at all while the first sweep
// piles up in the send queue, then reading in spurts while the rest is sent, so that packets come back to the caller
// while others are still queued. The bundle is small, so that the longest messages do not fit one and go alone.
class ReliableGatheredBundles : public ::testing::TestWithParam<Case> {};

TEST_P(ReliableGatheredBundles, BundlesBehindASlowForwarderArriveWholeAndInOrder) {
  Case const c = GetParam();
  constexpr unsigned long theBundle = 4096;
  constexpr unsigned long theLongest = theBundle + 160;
  constexpr unsigned long theSweeps = 3;
  std::vector<std::unique_ptr<DtRtiMsg>> messages = burst(theSweeps, theLongest);
  unsigned long const total = static_cast<unsigned long>(messages.size());
  ScriptedPeer peer;
  peer.setReceiveBuffer(4096);
  std::atomic<bool> reading{false};
  std::atomic<unsigned long> received{0};
  std::string failure;
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 11)) return;
    QorTest::waitFor([&] { return reading.load(); }, std::chrono::seconds(30));
    DtDfltMsgFactory factory;
    while (received < total && failure.empty()) {
      std::vector<unsigned char> m = peer.readMessage();
      if (m.empty()) {
        failure = "the connection ended after " + std::to_string(received.load()) + " updates";
        return;
      }
      if (DtRtiMsg::msgKind(m.data()) != DtUpdateRoMsg::kindNow()) continue;
      std::unique_ptr<DtRtiMsg> msg = factory.decode(m.data(), m.size(), nullptr);
      failure = msg ? mismatch(*msg, received, theLongest) : "update " + std::to_string(received.load()) + " undecoded";
      ++received;
      // Slow: a pause now and then lets the send queue fill again.
      if (received % 200 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  auto p = baseParams(c.model);
  p->setUseDorAzad(true);
  p->setInternalMsgReliableWhenUsingDorazad(1);
  p->setTcpForwarderAddr(DtString("127.0.0.1"));
  p->setTcpPort(peer.port());
  p->setResponseInterval(1.0f);
  p->setReconnectEnabled(false);
  p->setDestAddrString(DtString("127.0.0.1"));
  p->setUdpPort(9);
  p->setTcpPacketBundlingSize(static_cast<int>(theBundle));
  p->setSocketSendBufferSize(4096);
  auto mgr = makeMgr(p.get());
  ASSERT_NE(mgr, nullptr);
  ASSERT_TRUE(mgr->sendThreadRunning());
  mgr->setMaxSendQueueBytes(std::size_t{256} << 20);
  sendAll(*mgr, messages, 0, total / theSweeps, QORRti::DtReliable, c.close);
  reading = true;
  sendAll(*mgr, messages, total / theSweeps, total, QORRti::DtReliable, c.close);
  mgr->flush();
  EXPECT_TRUE(QorTest::waitFor([&] { return received.load() == total || !failure.empty(); }, std::chrono::seconds(60)));
  peer.closeClient();
  forwarder.join();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(received.load(), total);
  mgr->shutdown();
  EXPECT_TRUE(mgr->waitForShutdown(10));
  mgr.reset();
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ReliableGatheredBundles, theCases, nameOf);

// Over the best-effort connection to a receiving process: the caller's bundles fill far faster than the send thread
// writes them, one datagram each, so that many are queued while earlier ones come back. The longest messages do not
// fit the datagram bundle and go alone.
class BestEffortGatheredBundles : public ::testing::TestWithParam<Case> {};

TEST_P(BestEffortGatheredBundles, BundlesOfABurstArriveWholeAndInOrder) {
  Case const c = GetParam();
  constexpr unsigned long theLongest = 1400 + 160;
  constexpr unsigned long theSweeps = 3;
  auto params = [&] {
    auto p = baseParams(c.model);
    p->setUseDorAzad(false);
    p->setDestAddrString(DtString("239.7.7.23"));
    p->setUdpPort(16152);
    p->setSocketReceiveBufferSize(8000000);
    return p;
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedSender sender;
    ASSERT_TRUE(sender.start(60, [&] {
      std::vector<std::unique_ptr<DtRtiMsg>> messages = burst(theSweeps, theLongest);
      if (!sender.awaitGo()) return 2;
      auto p = params();
      auto tx = makeMgr(p.get());
      if (!tx || !tx->sendThreadRunning()) return 3;
      tx->connectFederation(nullptr, DtString("fedex"), 2, 7);
      bool const held = tx->lockServiceCall();
      // In sweeps with a short rest between them, so that the receiver keeps up with what loopback delivers.
      std::size_t const sweep = messages.size() / theSweeps;
      for (std::size_t s = 0; s < theSweeps; ++s) {
        sendAll(*tx, messages, s * sweep, (s + 1) * sweep, QORRti::DtBestEffort, c.close);
        tx->flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (held) tx->unlockServiceCall();
      return QorTest::ForkedSender::drained(tx);
    }));
    auto p = params();
    auto rx = makeMgr(p.get());
    ASSERT_NE(rx, nullptr);
    rx->connectFederation(nullptr, DtString("fedex"), 1, 7);
    struct Check {
      std::mutex mutex;
      unsigned long next = 0;
      std::string failure;
      std::atomic<unsigned long> count{0};
      static void take(DtRtiMsg const& m, void* self) {
        auto* s = static_cast<Check*>(self);
        std::lock_guard<std::mutex> lock(s->mutex);
        if (s->failure.empty()) s->failure = mismatch(m, s->next, theLongest);
        ++s->next;
        ++s->count;
      }
    } check;
    rx->addMsgCallback(DtUpdateRoMsg::kindNow(), &Check::take, &check, false);
    sender.go();
    unsigned long const total = theSweeps * theLongest;
    QorTest::tickUntil(
        *rx, [&] { return check.count >= total; }, 40);
    sender.expectCleanExit();
    std::lock_guard<std::mutex> lock(check.mutex);
    EXPECT_EQ(check.failure, "");
    EXPECT_EQ(check.count.load(), total) << "every update arrives";
    rx.reset();
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, BestEffortGatheredBundles, theCases, nameOf);

}  // namespace

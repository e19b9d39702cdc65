// Messages for the best-effort connection, some written on the caller's thread (a lone message), the rest through
// the send thread (the messages of a burst): two sending threads, bursts and lone messages interleaved, reach a
// receiving process complete and in the order of the calls, in every processing model with a send thread.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "asyConMgr.h"
#include "forkedSender.h"
#include "privateNetns.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

std::unique_ptr<DtRIDParameters> params(int model) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDestAddrString(DtString("239.7.7.9"));
  p->setUdpPort(16140);
  p->setNotifyLevel(1);
  // The channel field is process-wide; the message tests in this program expect it off.
  p->setDataDistMgmt(0);
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(model));
  p->setIOPeriod(0.005f);
  return p;
}

std::unique_ptr<DtAsyncConnectionMgr> makeMgr(DtRIDParameters* p) {
  DtConnectionMgr::setCreatorFunction(&DtAsyncConnectionMgr::create);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(p, true, nullptr));
  DtConnectionMgr::setCreatorFunction(nullptr);
  return std::unique_ptr<DtAsyncConnectionMgr>(static_cast<DtAsyncConnectionMgr*>(mgr.release()));
}

struct Seen {
  std::mutex mutex;
  std::vector<unsigned long> sequence;
  std::atomic<unsigned long> count{0};
  static void take(DtRtiMsg const& m, void* self) {
    auto* s = static_cast<Seen*>(self);
    std::lock_guard<std::mutex> lock(s->mutex);
    s->sequence.push_back(m.sequenceNumber());
    ++s->count;
  }
};

struct Case {
  int model;
  QORRti::DtTransportType transport;  // reliable goes over the best-effort connection without the dorazad
  bool bundling;
};

constexpr int theThreads = 2;
constexpr int theRounds = 25;
constexpr int theBurst = 40;
constexpr unsigned long theTotal = theThreads * theRounds * (theBurst + 1);

class BestEffortSendOrder : public ::testing::TestWithParam<Case> {};

TEST_P(BestEffortSendOrder, BurstsFromTwoThreadsInterleavedWithLoneMessagesArriveCompleteAndInOrder) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedSender sender;
    ASSERT_TRUE(sender.start(30, [&] {
      if (!sender.awaitGo()) return 2;
      auto p = params(c.model);
      p->setEnablePacketBundling(c.bundling);
      auto tx = makeMgr(p.get());
      if (!tx || !tx->sendThreadRunning()) return 3;
      tx->connectFederation(nullptr, DtString("fedex"), 2, 7);
      // The callers of the engine send one at a time: under the service-call lock in models 2 and 3, from the
      // federate's thread alone in model 1. The lock here stands for that.
      std::mutex calls;
      auto sendOne = [&] {
        std::lock_guard<std::mutex> lock(calls);
        bool const held = tx->lockServiceCall();
        DtAliveMsg m;
        tx->sendStamped(m, c.transport, DtInetAddr());
        if (held) tx->unlockServiceCall();
      };
      std::vector<std::thread> threads;
      for (int t = 0; t < theThreads; ++t) {
        threads.emplace_back([&, t] {
          for (int r = 0; r < theRounds; ++r) {
            // A lone message after a pause (written at once), then a burst (mostly queued), the other thread's
            // messages in between.
            std::this_thread::sleep_for(std::chrono::microseconds(300 + 200 * t));
            sendOne();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            for (int i = 0; i < theBurst; ++i) sendOne();
          }
        });
      }
      for (auto& th : threads) th.join();
      return QorTest::ForkedSender::drained(tx);
    }));
    auto p = params(c.model);
    auto rx = makeMgr(p.get());
    ASSERT_NE(rx, nullptr);
    rx->connectFederation(nullptr, DtString("fedex"), 1, 7);
    Seen seen;
    rx->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
    sender.go();
    QorTest::tickUntil(
        *rx, [&] { return seen.count >= theTotal; }, 20);
    sender.expectCleanExit();
    std::lock_guard<std::mutex> lock(seen.mutex);
    ASSERT_EQ(seen.sequence.size(), theTotal) << "every message arrives";
    for (unsigned long i = 0; i < seen.sequence.size(); ++i)
      ASSERT_EQ(seen.sequence[i], i + 1) << "in the order of the calls, at " << i;
    rx.reset();
  });
}

INSTANTIATE_TEST_SUITE_P(
    ProcessingModels, BestEffortSendOrder,
    ::testing::Values(Case{1, QORRti::DtBestEffort, true}, Case{2, QORRti::DtBestEffort, true},
                      Case{3, QORRti::DtBestEffort, true}, Case{1, QORRti::DtReliable, true},
                      Case{3, QORRti::DtReliable, true}, Case{2, QORRti::DtBestEffort, false}),
    [](::testing::TestParamInfo<Case> const& info) {
      return "Model" + std::to_string(info.param.model) +
             (info.param.transport == QORRti::DtReliable ? "Reliable" : "BestEffort") +
             (info.param.bundling ? "Bundled" : "Unbundled");
    });

}  // namespace

// The message throttle over a stepped clock: the release tick, the rate's allowance and the two windows.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <memory>

#include "connectMgr.h"
#include "messageThrottle.h"
#include "rtiMsgs.h"

namespace {

// A throttle whose clock the test moves.
class SteppedThrottle : public DtMessageThrottle {
 public:
  using DtMessageThrottle::DtMessageThrottle;
  double time = 10.0;

 protected:
  double now() const override { return time; }
};

// Counts what the throttle hands to the manager instead of writing it.
class CountingMgr : public DtConnectionMgr {
 public:
  CountingMgr() : DtConnectionMgr(nullptr, true, nullptr) {}
  int send(DtRtiMsg const& m, QORRti::DtTransportType, QORRti::DtInetAddr const&) override {
    sent.push_back(m.sequenceNumber());
    return m.length();
  }
  std::vector<unsigned long> sent;
};

DtRtiMsg* numbered(unsigned long n) {
  auto* m = new DtAliveMsg;
  m->setSequenceNumber(n);
  return m;
}

// Offers a new message by pointer; one the throttle does not take goes back to the caller, who drops it.
bool offer(DtMessageThrottle& t, unsigned long n) {
  DtRtiMsg* m = numbered(n);
  bool taken = t.queueMessage(m, QORRti::DtBestEffort, QORRti::DtInetAddr());
  if (!taken) delete m;
  return taken;
}

}  // namespace

TEST(MessageThrottle, RateOnlyNeverHolds) {
  SteppedThrottle t(0, 5, 0);
  std::unique_ptr<DtRtiMsg> m(numbered(1));
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(t.queueMessage(*m, QORRti::DtBestEffort, QORRti::DtInetAddr()));
}

TEST(MessageThrottle, ReleaseTickSpreadsTheBurstOverLaterTicks) {
  // Rate 5 per second, one second between ticks: an allowance of 5 in every tick.
  SteppedThrottle t(0.5f, 5, 0);
  CountingMgr mgr;
  t.testTransmitDelay(&mgr);  // first tick
  t.activateTransmitDelay();
  t.time += 1;
  t.testTransmitDelay(&mgr);  // the window ends here: the release tick
  int direct = 0;
  for (unsigned long n = 1; n <= 8; ++n) {
    if (!offer(t, n)) ++direct;
  }
  EXPECT_EQ(direct, 5);
  EXPECT_EQ(t.queuedCount(), 3u);
  t.processQueuedMessages(&mgr);
  EXPECT_TRUE(mgr.sent.empty()) << "the closing pass of the release tick has no allowance left";

  t.time += 1;
  t.testTransmitDelay(&mgr);  // sends the held ones, up to the allowance
  EXPECT_EQ(mgr.sent, (std::vector<unsigned long>{6, 7, 8}));
  EXPECT_EQ(t.queuedCount(), 0u);
}

TEST(MessageThrottle, AllowanceIsAtLeastOneAndTheWindowCannotReopenInItsEndTick) {
  SteppedThrottle t(0.5f, 0.001f, 0);
  CountingMgr mgr;
  t.testTransmitDelay(&mgr);
  t.activateTransmitDelay();
  t.time += 1;
  t.testTransmitDelay(&mgr);
  EXPECT_FALSE(t.delayTransmit());
  t.activateTransmitDelay();
  EXPECT_FALSE(t.delayTransmit()) << "not in the tick in which the window ended";
  EXPECT_FALSE(offer(t, 1)) << "allowance raised to 1";
  EXPECT_TRUE(offer(t, 2));
  t.time += 0.01;
  t.testTransmitDelay(&mgr);
  EXPECT_EQ(mgr.sent, std::vector<unsigned long>{2});
  t.activateTransmitDelay();
  EXPECT_TRUE(t.delayTransmit());
}

TEST(MessageThrottle, AutoProvideWindowMovesWithEveryActivation) {
  SteppedThrottle t(0, 0, 2.0f);
  t.activateAutoProvideDelay();
  t.time += 1.5;
  t.activateAutoProvideDelay();  // ends 2 s from now
  t.time += 1.5;
  t.testAutoProvideDelay(nullptr);
  EXPECT_TRUE(t.delayAutoProvide());
  t.time += 1;
  t.testAutoProvideDelay(nullptr);
  EXPECT_FALSE(t.delayAutoProvide());
}

TEST(MessageThrottle, HeldCopiesAndDiscardedMessages) {
  SteppedThrottle t(0.5f, 1, 0);
  CountingMgr mgr;
  t.testTransmitDelay(&mgr);
  t.activateTransmitDelay();
  t.time += 1;
  t.testTransmitDelay(&mgr);
  DtAliveMsg caller;
  caller.setSequenceNumber(1);
  t.queueMessage(caller, QORRti::DtBestEffort, QORRti::DtInetAddr());  // the allowance
  ASSERT_TRUE(t.queueMessage(caller, QORRti::DtBestEffort, QORRti::DtInetAddr()));
  caller.setSequenceNumber(99);  // the queued copy is the caller's message as it was
  t.flush(&mgr);
  EXPECT_EQ(mgr.sent, std::vector<unsigned long>{1});
  EXPECT_FALSE(offer(t, 3)) << "an empty queue and allowance left";
  ASSERT_TRUE(offer(t, 4));
  t.clear();
  EXPECT_EQ(t.queuedCount(), 0u) << "destroyed unsent (ASan checks they are freed)";
}

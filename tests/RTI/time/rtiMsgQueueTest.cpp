// The time-ordered queue alone: what it takes and hands back, the order it keeps, and retraction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "captureNotify.h"
#include "timeTestUtil.h"

using namespace timetest;

namespace {

// Feeds hand-built messages into a queue that has no time manager around it and checks its
// answers, its order and its counts. The answer of queueMsg tells the caller who delivers: false
// means the caller must do it now, true means the queue has dealt with the message. That answer
// depends on state set beforehand (constrained, advancing, available, asynchronous, current time
// and GALT), so the tests set this state before they queue. The fixture starts constrained, since
// an unconstrained queue holds nothing. Messages taken out belong to the taker.
class QueueTest : public ::testing::Test {
 public:
  QueueTest()
      : factory(std::make_unique<rti1516e::HLAfloat64TimeFactory>(), "HLAfloat64Time"),
        connection(&params),
        queue(&factory, nullptr, nullptr) {
    queue.setTimeConstrained(true);
  }

  std::unique_ptr<DtDeleteTsoMsg> tso(double t, unsigned long serial, unsigned long federate = theOther) {
    std::unique_ptr<DtDeleteTsoMsg> m(static_cast<DtDeleteTsoMsg*>(connection.create(DtDeleteTsoMsgKind)));
    m->setTime(T(t));
    m->setSerialNumber(serial);
    m->setOrderType(1);
    m->setFederateHandle(federate);
    return m;
  }
  std::unique_ptr<DtRtiMsg> ro(unsigned long federate = theOther) {
    std::unique_ptr<DtRtiMsg> m(connection.create(DtDeleteRoMsgKind));
    m->setFederateHandle(federate);
    return m;
  }
  // Serial numbers of the time-stamp-ordered messages, front to back.
  std::vector<unsigned long> serials() const {
    std::vector<unsigned long> out;
    // Walks the links without removing anything, so a test can look at the order and go on using
    // the queue.
    for (DtSortedListItem* i = queue.first(); i; i = i->next())
      out.push_back(static_cast<DtMessageItem*>(i)->msg()->serialNumber());
    return out;
  }

  // The order of these members matters: the connection is given the address of the parameters and
  // the queue that of the factory, so both must be built first and destroyed last.
  DtRIDParameters params;
  DtLogicalTimeFactory factory;
  RecordingConnMgr connection;
  DtRtiMsgQueue queue;
};

}  // namespace

TEST_F(QueueTest, EqualTimesKeepTheirOrderOfArrival) {
  std::vector<double> const times = {5, 3, 5, 7, 1, 3, 9, 1, 5};
  // Each message is a temporary that dies at the end of the statement, so the queue has to keep a
  // copy of its own. The serial number is the index into times, which the sort below relies on.
  for (unsigned long i = 0; i < times.size(); ++i) ASSERT_TRUE(queue.queueMsg(*tso(times[i], i)));
  std::vector<unsigned long> expected(times.size());
  for (unsigned long i = 0; i < times.size(); ++i) expected[i] = i;
  // A stable sort is the independent model of the rule: equal times keep their index order, giving
  // 4, 7, 1, 5, 0, 2, 8, 3, 6.
  std::stable_sort(expected.begin(), expected.end(),
                   [&](unsigned long a, unsigned long b) { return times[a] < times[b]; });
  EXPECT_EQ(expected, serials());
  std::vector<unsigned long> taken;
  while (std::unique_ptr<DtRtiMsg> m{queue.nextTsoMsg(T(5))}) taken.push_back(m->serialNumber());
  EXPECT_EQ((std::vector<unsigned long>{4, 7, 1, 5, 0, 2, 8}), taken) << "a constrained queue stops after 5";
  // Serial 3 at 7 and serial 6 at 9 lie beyond the bound and stay queued.
  EXPECT_EQ(2u, queue.count());
}

// What the queue does with a constrained message, by its state: queued (true and held), handed back for
// delivery now (false), or taken and dropped (true, nothing held).
TEST_F(QueueTest, WhatIsQueuedHandedBackOrDropped) {
  struct Case {
    char const* name;
    double time;
    bool available;
    bool advancing;
    double galt;
    bool answer;
    bool held;
  };
  // The queue stands at 10. A message at exactly 10 is kept only in the available form, where more
  // events at the granted time may still come; otherwise that time is over. While advancing, a
  // message at GALT (12) can go out at once, but one at 13 must wait because earlier ones may
  // still arrive.
  for (Case const& c : {Case{"after the time", 11, false, false, 0, true, true},
                        Case{"at the time, not available", 10, false, false, 0, true, false},
                        Case{"at the time, available", 10, true, false, 0, true, true},
                        Case{"before the time", 9, true, false, 0, true, false},
                        Case{"advancing, at GALT", 12, true, true, 12, false, false},
                        Case{"advancing, above GALT", 13, true, true, 12, true, true}}) {
    SCOPED_TRACE(c.name);
    // A fresh queue for each case, so that the count is 0 or 1 by this message alone.
    DtRtiMsgQueue q(&factory, nullptr, nullptr);
    q.setTimeConstrained(true);
    q.setTimestamp(T(10));
    q.setTimeAvailable(c.available);
    q.setTimeAdvancing(c.advancing);
    q.setGalt(T(c.galt));
    // Both captures stand before the call so that what it prints falls into them.
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    CaptureNotify warn(QORRti::DtWarn, 3);
    EXPECT_EQ(c.answer, q.queueMsg(*tso(c.time, 1)));
    EXPECT_EQ(c.held ? 1u : 0u, q.count());
    // Only a drop answers true with nothing held; a message handed back answers false and must
    // cause no warning.
    bool const dropped = c.answer && !c.held;
    EXPECT_EQ(dropped, warn.contains("dropped")) << "a dropped message is said so";
    std::string const text = verbose.text();
    EXPECT_EQ(dropped, text.find("{.................................................\n"
                                 "Message received in the past of current logical time ") != std::string::npos)
        << text;
    // The block prints the available flag as T or F, so a drop at 10 without it shows (F) and the
    // one at 9 shows (T).
    EXPECT_EQ(dropped, text.find(std::string("(") + (c.available ? 'T' : 'F') + ")\n") != std::string::npos);
    EXPECT_EQ(dropped, text.find(".................................................}\n") != std::string::npos);
  }
}

TEST_F(QueueTest, AQueueThatIsNotConstrainedTakesNothing) {
  queue.setTimeConstrained(false);
  // False for both kinds: with no constraint nothing has to wait, and delivery is left to the
  // caller.
  EXPECT_FALSE(queue.queueMsg(*tso(4, 1)));
  EXPECT_FALSE(queue.queueMsg(*ro()));
  EXPECT_EQ(0u, queue.count());
}

TEST_F(QueueTest, ReceiveOrderedMessagesNeverOvertakeHeldOnes) {
  EXPECT_TRUE(queue.queueMsg(*ro())) << "idle and synchronous: held";
  queue.setTimeAdvancing(true);
  // If advancing alone decided, this message would be handed back and delivered ahead of the one
  // still held.
  EXPECT_TRUE(queue.queueMsg(*ro())) << "advancing, but one is held";
  EXPECT_EQ(2, queue.roQueueLength());
  queue.queueMsg(*tso(3, 9));
  std::vector<DtRtiMsgKind> kinds;
  while (std::unique_ptr<DtRtiMsg> m{queue.nextMsg(T(5))}) kinds.push_back(m->msgKind());
  EXPECT_EQ((std::vector<DtRtiMsgKind>{DtDeleteRoMsgKind, DtDeleteRoMsgKind, DtDeleteTsoMsgKind}), kinds)
      << "receive-ordered ones first";
  // Depends on the loop above having emptied the queue; with a message still held the answer would
  // be true.
  EXPECT_FALSE(queue.queueMsg(*ro())) << "advancing and none held: handed back";
  // Switched off so that asynchronous delivery alone accounts for the next answer.
  queue.setTimeAdvancing(false);
  queue.setAsynchronous(true);
  EXPECT_FALSE(queue.queueMsg(*ro())) << "asynchronous delivery: handed back";
}

TEST_F(QueueTest, AnUnconstrainedQueueHandsOutAnyTime) {
  // Queued while still constrained, because afterwards the queue would refuse it.
  queue.queueMsg(*tso(50, 1));
  EXPECT_EQ(nullptr, queue.nextTsoMsg(T(10)));
  // Lifting the constraint makes the bound of 10 meaningless, so the message at 50 comes out.
  queue.setTimeConstrained(false);
  std::unique_ptr<DtRtiMsg> m(queue.nextTsoMsg(T(10)));
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(1u, m->serialNumber());
}

TEST_F(QueueTest, RetractionFindsTheSendersMessageOnly) {
  queue.queueMsg(*tso(5, 7, 2));
  queue.queueMsg(*tso(6, 7, 3));
  queue.queueMsg(*tso(7, 8, 2));
  queue.queueMsg(*ro(2));
  // Serial numbers are unique only within one sender, so a match needs both parts of the handle.
  EXPECT_EQ(nullptr, queue.removeMsg({7, 4})) << "same serial number, another federate";
  std::unique_ptr<DtRtiMsg> taken(queue.removeMsg({7, 3}));
  ASSERT_NE(nullptr, taken);
  EXPECT_EQ(3u, taken->federateHandle());
  EXPECT_FALSE(queue.deleteMsg({7, 3}));
  EXPECT_TRUE(queue.deleteMsg({8, 2}));
  queue.queueMsg(*tso(9, 10, 2));
  // Takes every time-stamped message left from federate 2: serial 7 at 5 and serial 10 at 9.
  queue.deleteMsgs(2);
  // count() covers time-stamped messages only: it is 0 here although a receive-ordered one is
  // still held.
  EXPECT_EQ(0u, queue.count());
  EXPECT_EQ(1, queue.roQueueLength()) << "receive-ordered messages cannot be retracted";
  queue.deleteAll();
  EXPECT_EQ(0, queue.roQueueLength());
}

TEST_F(QueueTest, DirtyOnlyWhileTimeStampedMessagesArrivedAndRemain) {
  EXPECT_FALSE(queue.isDirty());
  queue.queueMsg(*ro());
  EXPECT_FALSE(queue.isDirty());
  queue.queueMsg(*tso(3, 1));
  EXPECT_TRUE(queue.isDirty());
  // Cleaning resets the mark but leaves the message at 3 in the queue, so two removals are needed
  // below.
  queue.clean();
  EXPECT_FALSE(queue.isDirty());
  queue.queueMsg(*tso(4, 2));
  // Takes the front message without any time bound and passes ownership to the caller, hence the
  // delete.
  delete queue.removeNextTsoMsg();
  delete queue.removeNextTsoMsg();
  EXPECT_FALSE(queue.isDirty()) << "nothing left";
}

TEST_F(QueueTest, AMessageWhoseTimeIsNotANumberIsDroppedAndTheOrderHolds) {
  queue.queueMsg(*tso(2, 1));
  queue.queueMsg(*tso(8, 2));
  auto bad = tso(50, 3);
  // The encoded time is searched for in the message's bytes and overwritten with 0xFF, which as a
  // float64 is a NaN. A NaN compares false with every number, so once in the list it would have no
  // defined place and could spoil later insertions.
  rti1516e::VariableLengthData const encoded = T(50).encode();
  for (int i = 0; i + 8 <= bad->length(); ++i)
    if (std::memcmp(bad->bytes() + i, encoded.data(), 8) == 0) std::memset(bad->bytes() + i, 0xFF, 8);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  CaptureNotify warn(QORRti::DtWarn, 3);
  EXPECT_TRUE(queue.queueMsg(*bad));
  EXPECT_TRUE(warn.contains("no usable time stamp"));
  EXPECT_TRUE(verbose.contains("Message received in the past of current logical time "));
  // The time 5 must land between 2 and 8, which shows that the bad message left no trace in the
  // order.
  queue.queueMsg(*tso(5, 4));
  EXPECT_EQ((std::vector<unsigned long>{1, 4, 2}), serials());
}

TEST_F(QueueTest, RestoredMessagesGoBackWhereTheyBelong) {
  // Restored latest first on purpose: the queue must sort them by time and not append them.
  queue.restoreMsg(*tso(9, 1));
  queue.restoreMsg(*tso(4, 2));
  queue.restoreMsg(*ro());
  EXPECT_EQ((std::vector<unsigned long>{2, 1}), serials());
  EXPECT_EQ(1, queue.roQueueLength());
  EXPECT_FALSE(queue.isDirty()) << "restoring is no arrival";
  // Peeking leaves the message in the queue's ownership, so nothing is deleted here.
  ASSERT_NE(nullptr, queue.peekNextTsoMsg());
  EXPECT_EQ(2u, queue.peekNextTsoMsg()->serialNumber());
}

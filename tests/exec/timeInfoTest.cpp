/*
 * Exercises the time record of a federate and the sorted lists of such records directly, with no
 * federation running. A record derives its bounds from time and lookahead; a list orders records
 * by the key given at its construction. The lists hold plain pointers to records the tests own,
 * and a time changed through adjustTime() can move the record within its list.
 */
#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <memory>

#include "fedTimeFactory.h"
#include "timeInfo.h"

namespace {

class TimeInfoTest : public ::testing::Test {
 protected:
  std::unique_ptr<DtTimeInfo> record(unsigned long handle, double time, double lookahead) {
    return std::make_unique<DtTimeInfo>(handle, rti1516e::HLAfloat64Time(time), rti1516e::HLAfloat64Interval(lookahead),
                                        factory);
  }
  DtLogicalTimeFactory factory{rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time"),
                               "HLAfloat64Time"};
};

// The cast is valid for float64 times only; the integer record further down is checked with
// isFinal() and == instead.
double valueOf(rti1516e::LogicalTime const& t) { return static_cast<rti1516e::HLAfloat64Time const&>(t).getTime(); }

}  // namespace

TEST_F(TimeInfoTest, NewRecordKeepsLbtsAsTimePlusLookahead) {
  auto r = record(1, 10, 2);
  EXPECT_EQ(valueOf(r->lbts()), 12);
  EXPECT_EQ(valueOf(r->nerLbts()), 12);
  EXPECT_TRUE(r->isTimeAvailable());
  r->setLookahead(rti1516e::HLAfloat64Interval(5));
  EXPECT_EQ(valueOf(r->lbts()), 15);
  EXPECT_EQ(valueOf(r->nerLbts()), 12) << "the NER bound moves only with the NER values";
  // Copied before the time is changed, so the 10 below shows that the copy has a time of its own.
  DtTimeInfo copy(*r);
  r->setTime(rti1516e::HLAfloat64Time(0));
  EXPECT_EQ(valueOf(copy.time()), 10);
}

TEST_F(TimeInfoTest, ListsOrderByTheirKeyAndKeepArrivalOrderOnTies) {
  DtTimeInfoList list(DtSortByLbts);
  EXPECT_EQ(list.minInfo(0), nullptr);
  EXPECT_EQ(list.secondInfo(), nullptr);
  // The bounds are 12, 12 and 5: a and b tie, and c sorts first although it is added last.
  auto a = record(1, 10, 2), b = record(2, 11, 1), c = record(3, 5, 0);
  list.add(a.get());
  // The argument is a handle to leave out: without federate 1 the list has nothing to offer, while
  // 0 matches none of these records.
  EXPECT_EQ(list.minInfo(1), nullptr);
  EXPECT_EQ(list.minInfo(0), a.get());
  list.add(b.get());
  list.add(c.get());
  EXPECT_EQ(list.firstTimeItem()->timeInfo(), c.get());
  EXPECT_EQ(list.secondInfo(), a.get()) << "equal LBTS: arrival order";
  EXPECT_EQ(list.minInfo(3), a.get());
  EXPECT_EQ(list.maxInfo(0), b.get());
  // The bound of c becomes 20 + 0, past the two at 12, so it moves from first to last.
  list.adjustTime(3, rti1516e::HLAfloat64Time(20));
  EXPECT_EQ(list.lastTimeItem()->timeInfo(), c.get());
  list.add(c.get());  // again: still one entry
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.removeByHandle(3), c.get());
  EXPECT_EQ(list.lookupByHandle(3), nullptr);
  EXPECT_EQ(list.count(), 2);
}

TEST_F(TimeInfoTest, LookaheadListDoesNotMoveOnATimeChange) {
  DtTimeInfoList list(DtSortByLookahead);
  auto a = record(1, 0, 1), b = record(2, 0, 2);
  list.add(a.get());
  list.add(b.get());
  // The bound of a rises to 100 + 1, far above b's 2, but this list compares lookaheads, and 1
  // still precedes 2.
  list.adjustTime(1, rti1516e::HLAfloat64Time(100));
  EXPECT_EQ(list.firstTimeItem()->timeInfo(), a.get());
  EXPECT_EQ(valueOf(a->lbts()), 101);
}

TEST_F(TimeInfoTest, NerOrderPutsConstrainedAndWaitingFederatesFirst) {
  DtTimeInfoList list(DtSortByNerLbts);
  auto a = record(1, 5, 0), b = record(2, 5, 0), c = record(3, 5, 0);
  // All three bounds are 5, so only these flags can decide. Arrival order would give a, b, c, the
  // reverse of what is expected.
  b->setIsConstrained(true);
  c->setIsConstrained(true);
  c->setIsTimeAvailable(false);
  list.add(a.get());
  list.add(b.get());
  list.add(c.get());
  EXPECT_EQ(list.firstTimeItem()->timeInfo(), c.get());
  EXPECT_EQ(list.secondInfo(), b.get());
  EXPECT_EQ(list.lastTimeItem()->timeInfo(), a.get());
}

TEST(TimeInfoBounds, LbtsBeyondTheLargestTimeIsTheFinalTime) {
  DtLogicalTimeFactory integer{rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAinteger64Time"),
                               "HLAinteger64Time"};
  // The final integer time plus even a zero lookahead is no time; a huge float sum is none either.
  DtTimeInfo r(1, integer.final(), integer.zero(), integer);
  EXPECT_TRUE(r.lbts().isFinal());
  EXPECT_TRUE(r.nerLbts().isFinal());
  r.setTime(integer.initial());
  EXPECT_TRUE(r.lbts() == integer.initial()) << "a later value computes afresh";

  DtLogicalTimeFactory floating{rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time"),
                                "HLAfloat64Time"};
  // The sum 2e308 exceeds the largest double, about 1.8e308.
  DtTimeInfo f(2, rti1516e::HLAfloat64Time(1e308), rti1516e::HLAfloat64Interval(1e308), floating);
  EXPECT_TRUE(f.lbts().isFinal());
  f.setLookahead(rti1516e::HLAfloat64Interval(1));
  // Doubles near 1e308 lie about 2e292 apart, so plain addition of 1 would give 1e308 back; the
  // bound must still come out strictly later than the time.
  EXPECT_GT(valueOf(f.lbts()), 1e308);
  EXPECT_FALSE(f.lbts().isFinal());
}

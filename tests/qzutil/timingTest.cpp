#include <QOR/qzutil/qzTimeStatistic.h>
#include <QOR/qzutil/qzTimedSection.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using QORRti::DtPerformanceStats;
using QORRti::DtTimedLappingSection;
using QORRti::DtTimedSection;
using QORRti::DtTimeStatistic;

namespace {
void shortSleep() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
}  // namespace

TEST(DtTimedSectionTest, MeasuresFromStartToStop) {
  DtTimedSection section;
  EXPECT_EQ(section.duration(), 0.0);
  section.start();
  shortSleep();
  section.stop();
  EXPECT_GT(section.duration(), 0.0);
  EXPECT_LT(section.duration(), 30.0);
}

TEST(DtTimedSectionTest, LapsAreMeasuredFromStart) {
  DtTimedLappingSection section;
  EXPECT_EQ(section.getCurrentLap(), 0u);
  EXPECT_EQ(section.durationSegment(0), -1.0);
  section.start();
  shortSleep();
  section.lap();
  shortSleep();
  section.lap();
  EXPECT_EQ(section.getCurrentLap(), 2u);
  double const first = section.durationSegment(0);
  double const second = section.durationSegment(1);
  EXPECT_GT(first, 0.0);
  EXPECT_GT(second, first);  // not the gap since the previous lap
  EXPECT_LT(second, 30.0);
  EXPECT_EQ(section.durationSegment(2), -1.0);
}

TEST(DtTimeStatisticTest, NewStatisticIsZero) {
  DtTimeStatistic s;
  EXPECT_EQ(s.myLast, 0.0);
  EXPECT_EQ(s.myMin, 0.0);
  EXPECT_EQ(s.myMax, 0.0);
  EXPECT_EQ(s.myWindowTotal, 0.0);
  EXPECT_EQ(s.myCompletedWindowTotal, 0.0);
  EXPECT_EQ(s.myWindowCount, 0);
  EXPECT_EQ(s.myCompletedWindowSize, 0);
}

TEST(DtTimeStatisticTest, MinMaxLastSpanAllSamples) {
  DtTimeStatistic s;
  for (double t : {5.0, 2.0, 9.0, 4.0}) s.addTime(t);
  EXPECT_EQ(s.myMin, 2.0);
  EXPECT_EQ(s.myMax, 9.0);
  EXPECT_EQ(s.myLast, 4.0);
  EXPECT_EQ(s.myWindowTotal, 20.0);
  EXPECT_EQ(s.myWindowCount, 4);
  s.reset();
  s.addTime(-1.0);  // the first sample after a reset sets both bounds
  EXPECT_EQ(s.myMin, -1.0);
  EXPECT_EQ(s.myMax, -1.0);
}

TEST(DtTimeStatisticTest, WindowsOfAThousandBlendHalfAndHalf) {
  DtTimeStatistic s;
  for (int i = 0; i < 1000; ++i) s.addTime(1.0);
  EXPECT_EQ(s.myWindowCount, 1000);
  EXPECT_EQ(s.myCompletedWindowSize, 0);
  s.addTime(1.0);
  EXPECT_EQ(s.myCompletedWindowTotal, 1000.0);
  EXPECT_EQ(s.myCompletedWindowSize, 1000);
  EXPECT_EQ(s.myWindowCount, 1);
  EXPECT_EQ(s.myWindowTotal, 1.0);
  for (int i = 0; i < 2000; ++i) s.addTime(1.0);
  EXPECT_EQ(s.myCompletedWindowTotal, 1000.0);

  // A window of 3.0 samples blends with the previous total.
  DtTimeStatistic b;
  for (int i = 0; i < 1000; ++i) b.addTime(1.0);
  for (int i = 0; i < 1000; ++i) b.addTime(3.0);  // the first of these opens the second window
  b.addTime(3.0);
  EXPECT_EQ(b.myCompletedWindowTotal, (1000.0 + (999.0 * 3.0 + 3.0)) / 2.0);
  EXPECT_EQ(b.myMin, 1.0);
  EXPECT_EQ(b.myMax, 3.0);
}

TEST(DtPerformanceStatsTest, StatGrowsToIndex) {
  DtPerformanceStats stats;
  EXPECT_TRUE(stats.stats().empty());
  DtTimeStatistic& five = stats.stat(5);
  EXPECT_EQ(stats.stats().size(), 6u);
  for (auto const& s : stats.stats()) {
    EXPECT_EQ(s.myWindowCount, 0);
    EXPECT_EQ(s.myMax, 0.0);
  }
  five.addTime(2.0);
  stats.stat(2).addTime(7.0);
  EXPECT_EQ(stats.stats().size(), 6u);
  EXPECT_EQ(stats.stat(5).myLast, 2.0);

  DtPerformanceStats const& view = stats;
  EXPECT_EQ(view.stat(2).myLast, 7.0);
  EXPECT_EQ(view.stat(8).myWindowCount, 0);  // the const form grows too
  EXPECT_EQ(view.stats().size(), 9u);

  stats.resetAllStats();
  for (auto const& s : stats.stats()) EXPECT_EQ(s.myWindowCount, 0);
  EXPECT_EQ(stats.stat(5).myLast, 0.0);
}

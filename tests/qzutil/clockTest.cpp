/*
 * Checks a clock that keeps simulation time beside real time, first as a DtClock object and then
 * through the process-wide functions. Real time is measured from an origin, simulation time is
 * what setSimTime last stored, and an approximate elapsed time is refreshed by setSimTime and init
 * and stays still in between. Asking whether simulation time is set prints a reminder while it is
 * not, so ClockTest captures that output for the whole test.
 */
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "captureNotify.h"

using QORRti::DtClock;

namespace {

// Captures the info stream at a level where it prints.
class ClockTest : public ::testing::Test {
 protected:
  std::string captured() { return myCapture.text(); }

  CaptureNotify myCapture{QORRti::DtInfo, 2};
};

char const kReminder[] =
    "User error: DtSetSimTime was never called.\n         You must call DtSetSimTime once per frame\n";

void shortSleep() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

}  // namespace

TEST_F(ClockTest, NewClockHasNoSimTimeAndGrowingRealTime) {
  DtClock clock;
  EXPECT_EQ(clock.simTime(), 0.0);
  EXPECT_EQ(clock.approximateElapsedRealTime(), clock.approximateElapsedRealTime());
  EXPECT_FALSE(clock.useSimTimeForApproxRealTime());
  EXPECT_FALSE(clock.isSimTimeSet());
  EXPECT_EQ(captured(), kReminder);
  EXPECT_FALSE(clock.isSimTimeSet());  // reminds every time
  EXPECT_EQ(captured(), std::string(kReminder) + kReminder);

  double const first = clock.elapsedRealTime();
  EXPECT_GE(first, 0.0);
  // A small upper bound shows that time counts from the clock's creation and not from the system
  // epoch.
  EXPECT_LT(first, 10.0);
  shortSleep();
  EXPECT_GT(clock.elapsedRealTime(), first);
}

TEST_F(ClockTest, SetSimTimeLatchesAndInitClears) {
  DtClock clock;
  clock.setSimTime(4.25);
  EXPECT_EQ(clock.simTime(), 4.25);
  EXPECT_TRUE(clock.isSimTimeSet());
  EXPECT_EQ(captured(), "");
  clock.init();
  EXPECT_EQ(clock.simTime(), 0.0);
  EXPECT_FALSE(clock.isSimTimeSet());
}

TEST_F(ClockTest, InitTakesTheOriginAndTheApproximateTimeFromOneReading) {
  // A clock whose system time is set by hand and counts how often it is read.
  class HandClock : public DtClock {
   public:
    // Virtual calls made while DtClock is being constructed don't reach this override, so init has
    // to run before the origin is on the hand-set scale.
    double absRealTime() const override {
      ++reads;
      return now;
    }
    double now = 1000.0;
    mutable int reads = 0;
  };
  for (bool useSimTime : {false, true}) {
    SCOPED_TRACE(useSimTime ? "approximate time from the simulation time" : "approximate time from real time");
    HandClock clock;
    if (useSimTime) clock.setUseSimTimeForApproxRealTime();
    clock.setSimTime(7.0);
    // init must take 1012.5 as the new origin; the later reading of 1014.0 then gives 1.5. These
    // values are exact in binary, so plain equality holds.
    clock.now = 1012.5;
    clock.reads = 0;
    clock.init();
    EXPECT_EQ(1, clock.reads) << "a restart reads the system time once";
    EXPECT_EQ(0.0, clock.simTime());
    EXPECT_EQ(0.0, clock.approximateElapsedRealTime());
    EXPECT_FALSE(clock.isSimTimeSet());
    clock.now = 1014.0;
    EXPECT_EQ(1.5, clock.elapsedRealTime()) << "measured from the new origin";
    EXPECT_EQ(useSimTime, clock.useSimTimeForApproxRealTime());
  }
  // One reminder for each of the two passes, from the isSimTimeSet call after init.
  EXPECT_EQ(captured(), std::string(kReminder) + kReminder);
}

TEST_F(ClockTest, ApproximateTimeFollowsSimTimeWhenAsked) {
  DtClock clock;
  clock.setUseSimTimeForApproxRealTime();
  EXPECT_TRUE(clock.useSimTimeForApproxRealTime());
  clock.setSimTime(12.5);
  EXPECT_EQ(clock.approximateElapsedRealTime(), 12.5);
  clock.clearUseSimTimeForApproxRealTime();
  EXPECT_EQ(clock.approximateElapsedRealTime(), 12.5);  // the flag acts at the next setSimTime

  // Real time moves on during the call, so the stored value can only be held between a reading
  // before and one after.
  double const before = clock.elapsedRealTime();
  clock.setSimTime(99.0);
  double const after = clock.elapsedRealTime();
  double const approx = clock.approximateElapsedRealTime();
  EXPECT_GE(approx, before);
  EXPECT_LE(approx, after);
  shortSleep();
  EXPECT_EQ(clock.approximateElapsedRealTime(), approx);  // frame-stable until the next setSimTime
}

TEST_F(ClockTest, CopyKeepsOrigin) {
  DtClock source;
  shortSleep();
  DtClock copy(source);
  // Created after the sleep, this clock is at least 20 ms younger than the origin the copy took
  // from source.
  DtClock fresh;
  EXPECT_GT(copy.elapsedRealTime(), fresh.elapsedRealTime());
  source.setSimTime(3.0);
  DtClock assigned;
  assigned = source;
  EXPECT_EQ(assigned.simTime(), 3.0);
  EXPECT_TRUE(assigned.isSimTimeSet());
}

TEST_F(ClockTest, AbsoluteTimeIsTimeOfDay) {
  double const now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  DtClock clock;
  EXPECT_NEAR(clock.absRealTime(), now, 5.0);
  EXPECT_NEAR(QORRti::DtAbsRealTime(), now, 5.0);
  EXPECT_EQ(DtClock::hour2sec, 3600.0);
  EXPECT_DOUBLE_EQ(DtClock::sec2hour * DtClock::hour2sec, 1.0);
}

// The process-wide clock may already exist when other tests ran first: check in a child that starts from none.
TEST(GlobalClockTest, FunctionsBeforeAndAfterInit) {
  // This style starts the test program anew for the child instead of just forking, so no clock
  // made by earlier tests comes along.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto check = [] {
    QORRti::DtObsoleteGlobalClock = nullptr;
    // Without a clock the getters answer 0 or false, while absolute time still works.
    bool ok = QORRti::DtGetSimTime() == 0.0 && !QORRti::DtIsSimTimeSet() && QORRti::DtGetElapsedRealTime() == 0.0 &&
              QORRti::DtGetApproximateElapsedRealTime() == 0.0 && QORRti::DtAbsRealTime() > 0.0;
    QORRti::DtSetSimTime(5.0);  // nothing without a clock
    ok = ok && QORRti::DtObsoleteGlobalClock == nullptr;
    QORRti::DtTimeInit();
    DtClock* const created = QORRti::DtObsoleteGlobalClock;
    QORRti::DtTimeInit();
    ok = ok && created != nullptr && QORRti::DtObsoleteGlobalClock == created;
    QORRti::DtSetSimTime(5.0);
    ok = ok && QORRti::DtGetSimTime() == 5.0 && QORRti::DtIsSimTimeSet() && QORRti::DtGetElapsedRealTime() >= 0.0 &&
         QORRti::DtGetApproximateElapsedRealTime() >= 0.0 && QORRti::DtGetApproximateElapsedRealTime() < 10.0;
    // Leaves at once, without exit handlers or static destructors, and hands the result over as
    // the exit status that EXPECT_EXIT checks.
    _exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

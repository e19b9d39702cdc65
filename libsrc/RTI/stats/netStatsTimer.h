#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

// The clock of the statistics' stopwatches. Where the kernel itself keeps time with the processor's time-stamp
// counter (then constant in rate and the same on every core), a stopwatch reads the counter, about a third of the
// price of a monotonic clock read, and converts the ticks with a rate measured once per process against the
// monotonic clock over at least theBaseline. Until the rate is known, and where there is no such counter, the
// stopwatches read the monotonic clock.
class DtNetStatsClock {
 public:
  using Steady = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds theBaseline{20};

  // True once the counter's rate is known: a stopwatch started then reads the counter.
  static bool counting() { return theState.load(std::memory_order_acquire) == Counting; }
  static std::uint64_t ticks() {
#if defined(__x86_64__)
    return __rdtsc();
#else
    return 0;
#endif
  }
  static double seconds(std::uint64_t start, std::uint64_t end) {
    // A counter read a little out of order with the start on another core: no time, never a negative one.
    return end > start ? static_cast<double>(end - start) * theSecondsPerTick.load(std::memory_order_relaxed) : 0.0;
  }
  // Called with a monotonic clock read while the rate is not known: anchors the measurement at the first call and
  // ends it at the first after theBaseline. Cheap once settled either way.
  static void calibrate(Steady::time_point now) {
    int const state = theState.load(std::memory_order_relaxed);
    if (state == Counting || state == Unavailable) return;
    calibrateSlow(now);
  }
  // The monotonic clock only from now on (where the counter's readings cannot be trusted, or to compare).
  static void useSteadyClock() { theState.store(Unavailable, std::memory_order_release); }
  static double secondsPerTick() { return theSecondsPerTick.load(std::memory_order_relaxed); }

 private:
  enum State { Unknown, Anchored, Counting, Unavailable };
  static void calibrateSlow(Steady::time_point now);

  static std::atomic<int> theState;
  static std::atomic<double> theSecondsPerTick;
};

// The statistics' stopwatch for a service, callback or message: one clock read to start and one to read.
class DtNetStatsTimer {
 public:
  enum Unstarted { unstarted };
  DtNetStatsTimer() { init(); }
  // Started later by init(), or never (no clock read where nothing is timed).
  explicit DtNetStatsTimer(Unstarted) {}
  // Started only when something will be recorded: no clock read otherwise.
  static DtNetStatsTimer startedIf(bool on) { return on ? DtNetStatsTimer() : DtNetStatsTimer(unstarted); }
  bool started() const { return myStarted; }
  void init() {
    myStarted = true;
    myCounting = DtNetStatsClock::counting();
    if (myCounting)
      myTicks = DtNetStatsClock::ticks();
    else
      myStart = DtNetStatsClock::Steady::now();
  }
  double elapsedRealTime() const {
    if (myCounting) return DtNetStatsClock::seconds(myTicks, DtNetStatsClock::ticks());
    DtNetStatsClock::Steady::time_point const now = DtNetStatsClock::Steady::now();
    DtNetStatsClock::calibrate(now);
    return std::chrono::duration<double>(now - myStart).count();
  }

 private:
  bool myStarted = false;
  bool myCounting = false;
  std::uint64_t myTicks = 0;
  DtNetStatsClock::Steady::time_point myStart;
};

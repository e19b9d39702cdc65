#include "netStatsTimer.h"

#include <fstream>
#include <mutex>
#include <string>

std::atomic<int> DtNetStatsClock::theState{DtNetStatsClock::Unknown};
std::atomic<double> DtNetStatsClock::theSecondsPerTick{0.0};

namespace {

// Below 100 MHz or above 20 GHz the counter is not the time-stamp counter of a processor that keeps time with it.
constexpr double theSlowestTick = 1.0 / 100e6;
constexpr double theFastestTick = 1.0 / 20e9;
// The brackets of the two samples together may spoil the rate by this much at most, or the measurement restarts.
constexpr double theRateTolerance = 1e-4;

// The counter is trusted as a clock only where the kernel trusts it: its own clock source is then the TSC.
bool kernelKeepsTimeWithCounter() {
#if defined(__x86_64__)
  std::ifstream source("/sys/devices/system/clocksource/clocksource0/current_clocksource");
  std::string name;
  return static_cast<bool>(source >> name) && name == "tsc";
#else
  return false;
#endif
}

// One sample of both clocks: the monotonic clock read between two counter reads, and the width of that bracket.
struct Sample {
  DtNetStatsClock::Steady::time_point time;
  std::uint64_t ticks = 0;
  std::uint64_t width = 0;
};

// The narrowest of a few: one the thread was preempted or the machine interrupted in is wider.
Sample sample() {
  Sample best;
  best.width = ~std::uint64_t(0);
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::uint64_t const before = DtNetStatsClock::ticks();
    DtNetStatsClock::Steady::time_point const time = DtNetStatsClock::Steady::now();
    std::uint64_t const after = DtNetStatsClock::ticks();
    if (after < before) continue;
    if (after - before < best.width) best = Sample{time, before + (after - before) / 2, after - before};
  }
  return best;
}

std::mutex theMutex;
Sample theAnchor;

}  // namespace

void DtNetStatsClock::calibrateSlow(Steady::time_point now) {
  // A stopwatch never waits here for another thread's measurement.
  std::unique_lock<std::mutex> lock(theMutex, std::try_to_lock);
  if (!lock.owns_lock()) return;
  int const state = theState.load(std::memory_order_relaxed);
  if (state == Unknown) {
    if (!kernelKeepsTimeWithCounter()) {
      theState.store(Unavailable, std::memory_order_release);
      return;
    }
    theAnchor = sample();
    theState.store(Anchored, std::memory_order_relaxed);
    return;
  }
  if (state != Anchored || now - theAnchor.time < theBaseline) return;
  Sample const end = sample();
  if (end.ticks <= theAnchor.ticks) {
    theState.store(Unavailable, std::memory_order_release);
    return;
  }
  double const ticks = static_cast<double>(end.ticks - theAnchor.ticks);
  // Preempted inside a bracket: measure again from here.
  if (static_cast<double>(theAnchor.width) + static_cast<double>(end.width) > ticks * theRateTolerance) {
    theAnchor = end;
    return;
  }
  double const rate = std::chrono::duration<double>(end.time - theAnchor.time).count() / ticks;
  if (rate > theSlowestTick || rate < theFastestTick) {
    theState.store(Unavailable, std::memory_order_release);
    return;
  }
  theSecondsPerTick.store(rate, std::memory_order_relaxed);
  theState.store(Counting, std::memory_order_release);
}

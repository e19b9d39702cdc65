#pragma once

#include <chrono>

// The statistics' stopwatch for a service, callback or message: one monotonic clock read to start and one to
// read, on every call the statistics time (a wall-clock timer read the clock three times and jumped with it).
class DtNetStatsTimer {
 public:
  void init() { myStart = std::chrono::steady_clock::now(); }
  double elapsedRealTime() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - myStart).count();
  }

 private:
  std::chrono::steady_clock::time_point myStart = std::chrono::steady_clock::now();
};

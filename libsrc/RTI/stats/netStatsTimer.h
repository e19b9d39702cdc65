#pragma once

#include <QOR/qzutil/qzClock.h>

#include <optional>

// The stopwatch of one timed service or message: a QORRti::DtClock (wall-clock seconds) of its own, so that a
// service called from a callback inside an evoke, or from another thread, leaves the outer call's start alone.
// Unstarted, it reads no clock until init().
class DtNetStatsTimer {
 public:
  enum Unstarted { unstarted };
  DtNetStatsTimer() { init(); }
  explicit DtNetStatsTimer(Unstarted) {}
  // Started only when something will be recorded: no clock read otherwise.
  static DtNetStatsTimer startedIf(bool on) { return on ? DtNetStatsTimer() : DtNetStatsTimer(unstarted); }
  bool started() const { return myClock.has_value(); }
  void init() {
    if (myClock)
      myClock->init();
    else
      myClock.emplace();
  }
  // 0 while unstarted.
  double elapsedRealTime() const { return myClock ? myClock->elapsedRealTime() : 0.0; }

 private:
  std::optional<QORRti::DtClock> myClock;
};

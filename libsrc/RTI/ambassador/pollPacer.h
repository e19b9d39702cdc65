#pragma once

#include <algorithm>
#include <chrono>

// Paces a federate that polls for callbacks without a minimum (evokeMultipleCallbacks(0, max), evokeCallback(0),
// tick()) in a loop with nothing between the polls. Such a poll that finds nothing returns at once, so the loop
// keeps a processor busy; with more processes than processors it takes that processor from the hubrelay and the
// dorazad whose answers it waits for. After a run of empty polls close together, an empty poll waits a little on
// the connection manager's wake before its last look, so that a callback that arrives ends the wait at once; the
// wait grows from microseconds while the polls stay empty and is never longer than the poll's maximum. A caller
// that works between its polls is not spinning and never waits.
class DtPollPacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();

  explicit DtPollPacer(Now now = &Clock::now) : myNow(now) {}

  // Empty polls in a row, each close after the last, before one waits.
  static constexpr unsigned theEmptyRun = 32;
  // A poll later than this after the end of the last one follows the caller's own work: not a spin.
  static constexpr double theCallerGap = 50e-6;
  static constexpr double theFirstWait = 2e-6;
  static constexpr double theLongestWait = 1e-3;

  // A poll that delivered nothing so far: the seconds it should wait before its last look, 0 for none, at most
  // `limit`.
  double emptyPoll(double limit) {
    if (++myEmpty < theEmptyRun || limit <= 0) return 0;
    Clock::time_point const now = myNow();
    bool const close = myEmpty > theEmptyRun && now - myLastEnd <= std::chrono::duration<double>(theCallerGap);
    myLastEnd = now;
    if (!close) {
      myWait = theFirstWait;
      return 0;
    }
    double const wait = std::min(myWait, limit);
    myWait = std::min(myWait * 2, theLongestWait);
    return wait;
  }
  // The poll ends without a callback: the next one's distance is counted from here.
  void emptyEnd() {
    if (myEmpty >= theEmptyRun) myLastEnd = myNow();
  }
  // A callback came: the caller's polls are answered, the run begins again.
  void delivered() {
    myEmpty = 0;
    myWait = theFirstWait;
  }
  // How a poll ended: a callback delivered begins the run again, an empty poll (one without a minimum) counts
  // the distance to the next from here; an evoke with a minimum is no poll.
  void ended(bool delivered, bool poll) {
    if (delivered)
      this->delivered();
    else if (poll)
      emptyEnd();
  }
  // An empty poll's last look: waits on `wait(seconds)` as long as emptyPoll(limit) says, then looks once more;
  // false when it did not wait or the look found nothing.
  template <class Wait, class Look>
  bool lastLook(double limit, Wait&& wait, Look&& look) {
    double const pause = emptyPoll(limit);
    if (pause <= 0) return false;
    wait(pause);
    return look();
  }

 private:
  Now myNow;
  unsigned myEmpty = 0;
  double myWait = theFirstWait;
  Clock::time_point myLastEnd{};
};

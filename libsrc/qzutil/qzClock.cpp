/*
 * Keeps simulation time, set by the caller, next to real time read with gettimeofday and measured
 * from an origin taken in init. The Dt functions forward to one shared clock that DtTimeInit
 * creates. Before that the getters answer 0.0 or false and DtSetSimTime has no effect, while
 * DtAbsRealTime works without a clock.
 */
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzPrint.h>
#include <sys/time.h>

#include <ostream>

namespace QORRti {

DtClock* DtObsoleteGlobalClock = nullptr;

namespace {

// Seconds since the Unix epoch: tv_sec 10 with tv_usec 500000 gives 10.5.
double timeOfDay() {
  timeval now{};
  if (gettimeofday(&now, nullptr) != 0) DtFatalPerror("Can't gettimeofday");
  return static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_usec);
}

}  // namespace

DtClock::DtClock()
    : myOrigin(0.0),
      mySimTime(0.0),
      myApproxElapsedRealTime(0.0),
      mySimTimeSet(false),
      myUseSimTimeForApproxRealTime(false) {
  DtClock::init();
}

DtClock::~DtClock() = default;

void DtClock::init() {
  // setSimTime(0.0) as of the origin's own instant: the elapsed real time it stores is the one of that reading, so
  // a restart reads the system time once, not twice; every statistics stopwatch restarts per call (issue 110).
  myOrigin = absRealTime();
  mySimTime = 0.0;
  myApproxElapsedRealTime = 0.0;
  // myUseSimTimeForApproxRealTime is left alone, so a restart keeps the chosen mode.
  mySimTimeSet = false;
}

double DtClock::simTime() const { return mySimTime; }

// Also renews the approximate real time, which therefore stands still between calls and costs no
// system call to read. In sim-time mode the system time is not read here at all.
void DtClock::setSimTime(double time) {
  mySimTimeSet = true;
  mySimTime = time;
  myApproxElapsedRealTime = myUseSimTimeForApproxRealTime ? time : elapsedRealTime();
}

bool DtClock::isSimTimeSet() const {
  if (mySimTimeSet) return true;
  DtInfo << "User error: DtSetSimTime was never called.\n         You must call DtSetSimTime once per frame\n";
  return false;
}

double DtClock::elapsedRealTime() const { return absRealTime() - myOrigin; }

double DtClock::approximateElapsedRealTime() const { return myApproxElapsedRealTime; }

bool DtClock::useSimTimeForApproxRealTime() const { return myUseSimTimeForApproxRealTime; }

// Takes effect at the next setSimTime; the value stored until then stays.
void DtClock::setUseSimTimeForApproxRealTime() { myUseSimTimeForApproxRealTime = true; }

void DtClock::clearUseSimTimeForApproxRealTime() { myUseSimTimeForApproxRealTime = false; }

double DtClock::absRealTime() const { return timeOfDay(); }

void DtTimeInit() {
  // A second call keeps the existing clock and its origin.
  if (DtObsoleteGlobalClock == nullptr) DtObsoleteGlobalClock = new DtClock();
}

double DtGetSimTime() { return DtObsoleteGlobalClock != nullptr ? DtObsoleteGlobalClock->simTime() : 0.0; }

void DtSetSimTime(double time) {
  if (DtObsoleteGlobalClock != nullptr) DtObsoleteGlobalClock->setSimTime(time);
}

bool DtIsSimTimeSet() { return DtObsoleteGlobalClock != nullptr && DtObsoleteGlobalClock->isSimTimeSet(); }

double DtGetElapsedRealTime() {
  return DtObsoleteGlobalClock != nullptr ? DtObsoleteGlobalClock->elapsedRealTime() : 0.0;
}

double DtGetApproximateElapsedRealTime() {
  return DtObsoleteGlobalClock != nullptr ? DtObsoleteGlobalClock->approximateElapsedRealTime() : 0.0;
}

double DtAbsRealTime() { return timeOfDay(); }

}  // namespace QORRti

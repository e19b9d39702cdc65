#pragma once

namespace QORRti {

// Real time measured from the clock's origin, plus a simulation time set once per frame and an approximate
// elapsed real time refreshed only then, so that code within one frame reads a cheap, frame-stable time.
// Not locked: one thread at a time.
class DtClock {
 public:
  static constexpr double hour2sec = 3600.0;
  static constexpr double sec2hour = 1.0 / 3600.0;

  DtClock();
  DtClock(DtClock const&) = default;
  DtClock& operator=(DtClock const&) = default;
  virtual ~DtClock();

  // Takes a new origin and forgets any simulation time.
  virtual void init();
  virtual double simTime() const;
  virtual void setSimTime(double time);
  // False, with a reminder on the info stream, until setSimTime was called.
  virtual bool isSimTimeSet() const;
  virtual double elapsedRealTime() const;
  virtual double approximateElapsedRealTime() const;
  virtual bool useSimTimeForApproxRealTime() const;
  // Takes effect at the next setSimTime.
  virtual void setUseSimTimeForApproxRealTime();
  virtual void clearUseSimTimeForApproxRealTime();
  // Seconds since the epoch.
  virtual double absRealTime() const;

 private:
  double myOrigin;
  double mySimTime;
  double myApproxElapsedRealTime;
  bool mySimTimeSet;
  bool myUseSimTimeForApproxRealTime;
};

// The process-wide clock: null until DtTimeInit(), then kept to the end of the process. Create it before
// several threads use the functions below.
extern DtClock* DtObsoleteGlobalClock;

void DtTimeInit();
double DtGetSimTime();
void DtSetSimTime(double time);
bool DtIsSimTimeSet();
double DtGetElapsedRealTime();
double DtGetApproximateElapsedRealTime();
// The time of day in seconds since the epoch; independent of the process-wide clock.
double DtAbsRealTime();

}  // namespace QORRti

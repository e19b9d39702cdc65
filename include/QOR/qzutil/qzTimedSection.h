#pragma once

#include <sys/time.h>

#include <vector>

namespace QORRti {

// A stop-watch on the time of day.
class DtTimedSection {
 public:
  DtTimedSection();
  // Virtual: a lapping section deleted through this base would otherwise leak its laps.
  virtual ~DtTimedSection();

  virtual void start();
  virtual void stop();
  // Seconds from start() to stop().
  virtual double duration() const;

 protected:
  struct timezone myTimezone;
  timeval myStart;
  timeval myStop;
};

// A stop-watch that also records laps, each measured from start().
class DtTimedLappingSection : public DtTimedSection {
 public:
  DtTimedLappingSection();
  ~DtTimedLappingSection() override;

  virtual void lap();
  // Lap i (from 0) minus the start time, in seconds; -1.0 for a lap not recorded.
  virtual double durationSegment(unsigned int const& lap) const;
  virtual unsigned int getCurrentLap() const;

 private:
  std::vector<timeval> myLaps;
  unsigned int myCurrentLap;
};

}  // namespace QORRti

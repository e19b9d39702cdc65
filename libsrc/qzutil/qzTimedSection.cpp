/*
 * Takes wall-clock readings with gettimeofday and reports the differences between them in seconds.
 * Durations only mean something once start has run, since stop and the laps are both measured
 * against that one reading.
 */
#include <QOR/qzutil/qzTimedSection.h>

namespace QORRti {

namespace {

double seconds(timeval const& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); }

}  // namespace

DtTimedSection::DtTimedSection() : myTimezone{}, myStart{}, myStop{} {}

DtTimedSection::~DtTimedSection() = default;

// Stop-watches keep the last reading when the time of day cannot be read.
void DtTimedSection::start() { gettimeofday(&myStart, &myTimezone); }

void DtTimedSection::stop() { gettimeofday(&myStop, &myTimezone); }

double DtTimedSection::duration() const { return seconds(myStop) - seconds(myStart); }

DtTimedLappingSection::DtTimedLappingSection() : myCurrentLap(0) {}

DtTimedLappingSection::~DtTimedLappingSection() = default;

void DtTimedLappingSection::lap() {
  timeval now{};
  gettimeofday(&now, &myTimezone);
  myLaps.push_back(now);
  ++myCurrentLap;
}

double DtTimedLappingSection::durationSegment(unsigned int const& lap) const {
  // An index with no recorded lap gives -1.0. Laps count from start, not from the lap before:
  // readings 2 s and 5 s after it give 2.0 and 5.0.
  if (lap >= myLaps.size()) return -1.0;
  return seconds(myLaps[lap]) - seconds(myStart);
}

unsigned int DtTimedLappingSection::getCurrentLap() const { return myCurrentLap; }

}  // namespace QORRti

/*
 * Keeps timing figures per index: each sample updates the last, lowest and highest values and a
 * window total, and a full window is folded into a smoothed total when the next sample arrives.
 */
#include <QOR/qzutil/qzTimeStatistic.h>

#include <cstddef>

namespace QORRti {

void DtTimeStatistic::reset() {
  myLast = 0.0;
  myMin = 0.0;
  myWindowTotal = 0.0;
  myCompletedWindowTotal = 0.0;
  myMax = 0.0;
  myWindowCount = 0;
  myCompletedWindowSize = 0;
}

void DtTimeStatistic::addTime(double sample) {
  if (myWindowCount == 0) {
    myMin = sample;
    myMax = sample;
  } else {
    if (sample < myMin) myMin = sample;
    if (sample > myMax) myMax = sample;
    // Rolling over before the sample is added leaves the count at 1 or more, so the extremes run
    // on across windows until reset().
    if (myWindowCount >= theWindowSize) {
      // Older windows lose half their weight each time: totals of 100, 200 and 400 give 100, 150,
      // then 275.
      myCompletedWindowTotal =
          myCompletedWindowSize == theWindowSize ? (myWindowTotal + myCompletedWindowTotal) / 2.0 : myWindowTotal;
      myCompletedWindowSize = theWindowSize;
      myWindowTotal = 0.0;
      myWindowCount = 0;
    }
  }
  myLast = sample;
  myWindowTotal += sample;
  ++myWindowCount;
}

DtTimeStatistic& DtPerformanceStats::grow(unsigned int index) const {
  // Growing can reallocate, which invalidates references handed out earlier.
  if (myStats.size() <= index) myStats.resize(static_cast<std::size_t>(index) + 1);
  return myStats[index];
}

DtTimeStatistic& DtPerformanceStats::stat(unsigned int index) { return grow(index); }

// Grows as the other does: asking for a statistic makes it exist.
DtTimeStatistic const& DtPerformanceStats::stat(unsigned int index) const { return grow(index); }

std::vector<DtTimeStatistic>& DtPerformanceStats::stats() { return myStats; }

std::vector<DtTimeStatistic> const& DtPerformanceStats::stats() const { return myStats; }

void DtPerformanceStats::resetAllStats() {
  for (auto& s : myStats) s.reset();
}

}  // namespace QORRti

#pragma once

#include <vector>

namespace QORRti {

// A running time statistic. Samples are summed in windows of 1000; each completed window's total is blended
// half-and-half into the completed-window total. Minimum and maximum span everything since the last reset.
struct DtTimeStatistic {
  static constexpr int theWindowSize = 1000;

  DtTimeStatistic() { reset(); }

  void reset();
  void addTime(double sample);

  double myLast;
  double myMin;
  double myWindowTotal;
  double myCompletedWindowTotal;
  double myMax;
  int myWindowCount;
  int myCompletedWindowSize;
};

// Statistics indexed by a caller-chosen number; asking for an index grows the set as needed.
class DtPerformanceStats {
 public:
  DtTimeStatistic& stat(unsigned int index);
  DtTimeStatistic const& stat(unsigned int index) const;
  std::vector<DtTimeStatistic>& stats();
  std::vector<DtTimeStatistic> const& stats() const;
  void resetAllStats();

 private:
  DtTimeStatistic& grow(unsigned int index) const;

  mutable std::vector<DtTimeStatistic> myStats;
};

}  // namespace QORRti

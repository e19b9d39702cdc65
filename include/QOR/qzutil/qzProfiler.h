#pragma once

namespace QORRti {

// Profiling switch; this build carries no profiler, so statistics are never collected.
class DtQzProfiler {
 public:
  static bool collectTracyStats();
  static void setCollectTracyStats(bool on);
};

}  // namespace QORRti

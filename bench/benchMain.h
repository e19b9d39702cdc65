#pragma once

#include <benchmark/benchmark.h>

// The benchmark program's main with a reporter of its own (one that adds its ratios to the table).
template <typename Reporter>
int runBenchmarksWith(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

#include <benchmark/benchmark.h>

#include <string>

static void BM_StdStringAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::string s("federation");
    s += "-execution";
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_StdStringAppend);

BENCHMARK_MAIN();

// The yardstick of the message build: memcpy of a value's bytes (100 as in the federation figures, and a few sizes
// around it) into a reused buffer.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void Memcpy(benchmark::State& state) {
  size_t const size = static_cast<size_t>(state.range(0));
  std::vector<char> from(size, 'v'), to(size);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), size);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(Memcpy)->Arg(8)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();

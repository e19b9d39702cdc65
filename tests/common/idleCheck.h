#pragma once

// The check that a process stays idle while nothing is sent.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "processCpu.h"

namespace QorTest {

// Watches the named processes for a second in which nothing is sent: a spin left running burns most of a core, a
// waiting process uses a few percent at most, also under the sanitizers.
inline void expectIdle(std::vector<std::pair<char const*, pid_t>> const& processes) {
  std::vector<double> before;
  for (auto const& process : processes) before.push_back(cpuSecondsOf(process.second));
  auto const start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  double const elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (std::size_t i = 0; i < processes.size(); ++i) {
    double const after = cpuSecondsOf(processes[i].second);
    ASSERT_GE(before[i], 0.0) << "no CPU time of the " << processes[i].first;
    ASSERT_GE(after, 0.0) << "no CPU time of the " << processes[i].first;
    EXPECT_LT((after - before[i]) / elapsed, 0.25)
        << "the " << processes[i].first << " used " << 100.0 * (after - before[i]) / elapsed
        << "% of a core in a second without traffic";
  }
}

}  // namespace QorTest

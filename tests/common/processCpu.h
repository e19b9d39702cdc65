#pragma once

// The CPU time a process has used, read from /proc, for tests that check that an idle process stays idle.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tempDir.h"

namespace QorTest {

// CPU seconds (user and system, all threads) the process has used; negative when it cannot be read.
inline double cpuSecondsOf(pid_t pid) {
  std::string const stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  std::size_t const nameEnd = stat.rfind(')');  // the name may hold blanks and parentheses
  if (nameEnd == std::string::npos) return -1.0;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  double ticks = 0.0;
  for (int at = 3; at <= 15 && fields >> field; ++at)  // utime and stime are fields 14 and 15
    if (at >= 14) ticks += std::atof(field.c_str());
  if (!fields) return -1.0;
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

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

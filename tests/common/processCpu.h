#pragma once

// The CPU time a process has used, read from /proc, for tests and benchmarks that check that an idle process stays
// idle.
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace QorTest {

// CPU seconds (user and system, all threads) the process has used; negative when it cannot be read.
inline double cpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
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

}  // namespace QorTest

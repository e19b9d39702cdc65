#pragma once

// What the tests of the programs share: a file's whole text, and the end of a hubrelay daemon.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace QorTest {

inline std::string readAll(std::string const& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The hubrelay runs as a daemon of its own: it is ended through its pid file, after the dorazad.
struct HubrelayReaper {
  std::string pidFile;
  ~HubrelayReaper() {
    std::ifstream in(pidFile);
    pid_t pid = 0;
    if (!(in >> pid) || pid <= 0) return;
    for (int i = 0; i < 50 && ::kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(pid, SIGKILL);
  }
};

}  // namespace QorTest

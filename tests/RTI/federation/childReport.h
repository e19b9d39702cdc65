#pragma once

// A forked federate's findings, sent to the test process when it ends: a length, then the text (empty means
// every check held). Reading waits a bounded time.
#include "testApi.h"
#include <RTI/Exception.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

namespace QorTest {

inline void report(int fd, std::string const& failures) {
  std::uint32_t const n = static_cast<std::uint32_t>(failures.size());
  (void)!::write(fd, &n, sizeof n);
  (void)!::write(fd, failures.data(), n);
}

inline std::string readReport(int fd, std::string const& who = "sender", int millis = 5000) {
  std::uint32_t n = 0;
  pollfd wait{fd, POLLIN, 0};
  if (::poll(&wait, 1, millis) != 1 || ::read(fd, &n, sizeof n) != sizeof n) return "no report from the " + who;
  std::string failures(n, '\0');
  std::size_t got = 0;
  while (got < n) {
    ssize_t const r = ::read(fd, &failures[got], n - got);
    if (r <= 0) return "truncated report from the " + who;
    got += static_cast<std::size_t>(r);
  }
  return failures;
}

// A check of a forked federate: each one that fails adds its text to the findings.
inline std::function<void(bool, std::string const&)> checkInto(std::string& failures) {
  return [&failures](bool ok, std::string const& what) {
    if (!ok) failures += what + "; ";
  };
}

// A federate in a forked child: its body gets the ends it writes to (up) and reads from (down) and returns
// its findings, which go back through the result pipe. The child ends itself after alarmSeconds.
struct ForkedFederate {
  int up[2] = {-1, -1}, down[2] = {-1, -1}, result[2] = {-1, -1};
  pid_t pid = -1;
};

inline bool startForked(ForkedFederate& f, unsigned alarmSeconds, std::function<std::string(int, int)> const& body) {
  if (::pipe(f.up) != 0 || ::pipe(f.down) != 0 || ::pipe(f.result) != 0) return false;
  f.pid = ::fork();
  if (f.pid != 0) return f.pid > 0;
  ::alarm(alarmSeconds);
  std::string failures;
  try {
    failures = body(f.up[1], f.down[0]);
  } catch (QorTestApi::Exception const& e) {
    std::wstring const what = e.what();
    failures = "exception: " + std::string(what.begin(), what.end());
  }
  report(f.result[1], failures);
  ::_exit(0);
}

// Ends the forked federates that are still running when it goes (a federate left waiting after a failed step
// ends with the test).
struct ForkedReaper {
  ForkedFederate& a;
  ForkedFederate& b;
  ~ForkedReaper() {
    for (pid_t pid : {a.pid, b.pid}) {
      int status = 0;
      if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
      }
    }
  }
};

}  // namespace QorTest

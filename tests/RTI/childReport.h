#pragma once

// A forked federate's findings, sent to the test process when it ends: a length, then the text (empty means
// every check held). Reading waits a bounded time.
#include <poll.h>
#include <unistd.h>

#include <cstdint>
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

}  // namespace QorTest

#pragma once

// Bounded polling for tests that wait on another thread or process.

#include <chrono>
#include <thread>

namespace QorTest {

// Waits until the condition holds, polling every millisecond; false when the limit passes first.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::seconds limit = std::chrono::seconds(30)) {
  auto const deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Calls f until it answers non-zero or about five seconds pass; its last answer.
template <typename F>
int poll(F f) {
  for (int i = 0; i < 5000; ++i) {
    int r = f();
    if (r != 0) return r;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}

}  // namespace QorTest

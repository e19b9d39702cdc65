#pragma once

// System V resources for shared-memory tests: a pool name of the test's own, a semaphore set owned by the
// test, and the removal of the set and of the pool's key file at the end, also when the test fails.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace QorTest {

// A pool name no other test or process uses.
inline std::string uniqueShmName(char const* stem) {
  static std::atomic<int> counter{0};
  return std::string("qortest-") + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// A private semaphore set of count semaphores, removed at destruction.
class SemaphoreSet {
 public:
  explicit SemaphoreSet(int count) : myId(::semget(IPC_PRIVATE, count, IPC_CREAT | 0600)) {}
  ~SemaphoreSet() {
    if (myId >= 0) ::semctl(myId, 0, IPC_RMID);
  }
  SemaphoreSet(SemaphoreSet const&) = delete;
  SemaphoreSet& operator=(SemaphoreSet const&) = delete;
  int id() const { return myId; }
  int value(int index) const { return ::semctl(myId, index, GETVAL); }

 private:
  int myId;
};

// Removes the key file of a pool name at the end of the scope.
class KeyFileRemover {
 public:
  explicit KeyFileRemover(std::string name) : myPath("/tmp/" + name + ".shared") {}
  ~KeyFileRemover() { ::unlink(myPath.c_str()); }
  std::string const& path() const { return myPath; }

 private:
  std::string myPath;
};

// Runs body in a forked child; its result is the exit code. Assertions inside are not seen by the parent.
inline pid_t startChild(std::function<int()> const& body) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int code = 97;
    try {
      code = body();
    } catch (...) {
      code = 98;
    }
    ::_exit(code);
  }
  return pid;
}

// The child's exit code, or -1 when it did not end in time (it is then killed) or died of a signal.
inline int finishChild(pid_t pid, double seconds) {
  if (pid <= 0) return -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  for (;;) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace QorTest

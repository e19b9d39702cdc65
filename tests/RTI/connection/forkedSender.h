#pragma once

// A connection manager that sends from a forked child while the test's process receives: the child waits for the
// test's go, has a watchdog, and tells by its exit status whether it sent everything and drained.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "connectMgr.h"

namespace QorTest {

class ForkedSender {
 public:
  // Forks the child, which runs `body` and exits with what it returns (0 when all went well); false in the test's
  // process when the child could not be made. The body calls awaitGo() where it must wait for the test.
  template <class Body>
  bool start(unsigned alarmSeconds, Body const& body) {
    if (::pipe(myGo) != 0) return false;
    myPid = ::fork();
    if (myPid < 0) return false;
    if (myPid == 0) {
      ::close(myGo[1]);
      ::alarm(alarmSeconds);
      ::_exit(body());
    }
    ::close(myGo[0]);
    return true;
  }
  // In the child: waits for the test's go; false when the test is gone.
  bool awaitGo() const {
    char g;
    return ::read(myGo[0], &g, 1) == 1;
  }
  // In the test: lets the child send.
  void go() const { ASSERT_EQ(::write(myGo[1], "g", 1), 1); }
  // In the test: waits for the child and expects it to have ended well.
  void expectCleanExit() {
    int status = 0;
    ::waitpid(myPid, &status, 0);
    ::close(myGo[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "sender status " << status;
  }

  // The child's end: shuts the manager down and waits for what it holds to leave; 0 when it drained, else 4.
  template <class Mgr>
  static int drained(std::unique_ptr<Mgr>& mgr) {
    mgr->shutdown();
    bool const done = mgr->waitForShutdown(10);
    mgr.reset();
    return done ? 0 : 4;
  }

 private:
  int myGo[2] = {-1, -1};
  pid_t myPid = -1;
};

// Drives a manager as a federate's evoke loop does until the condition holds; false when the seconds passed first.
template <class Cond>
bool tickUntil(DtConnectionMgr& mgr, Cond const& cond, double seconds = 10) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    while (mgr.tick()) {
    }
    mgr.wait(0.01, true);
  }
  return true;
}

}  // namespace QorTest

#pragma once

// Runs test code in a forked child, so that code which exits, aborts, crashes or changes process state
// never touches the test program. The child's standard output and error are collected; standard input can
// be fed from a pipe. Every wait is bounded and a child that overruns is killed.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "tempDir.h"

namespace QorTest {

struct ChildResult {
  bool exited = false;  // ended through exit
  int exitCode = -1;
  int signal = 0;  // the signal that ended it, if any
  bool timedOut = false;
  std::string output;  // standard output and error, interleaved
};

// Waits up to timeoutSeconds for a file to appear (written by a process that is not our child).
inline bool waitForFile(std::string const& path, double timeoutSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  struct stat st;
  while (::stat(path.c_str(), &st) != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Waits for one given child with a deadline; kills it when the deadline passes.
inline bool waitChild(pid_t pid, int& status, double timeoutSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  for (;;) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Forks a child that runs body and exits with its result, or with thrownCode when body throws; a child that
// hangs ends itself after alarmSeconds. Returns the child's id (negative when the fork failed).
inline pid_t forkChild(unsigned alarmSeconds, int thrownCode, std::function<int()> const& body) {
  pid_t const pid = ::fork();
  if (pid != 0) return pid;
  ::alarm(alarmSeconds);
  int code = thrownCode;
  try {
    code = body();
  } catch (...) {
  }
  ::_exit(code);
}

enum class Stdin { Inherit, Pipe, Empty };

// Runs body in a child whose result is its exit code (98 when it throws; exitCode stays -1 when the child is
// killed or times out). With Stdin::Pipe the text is waiting on standard
// input and the writing end stays open (more may come); with Stdin::Empty standard input is at its end.
inline ChildResult runInChild(std::function<int()> const& body, double timeoutSeconds = 20,
                              Stdin input = Stdin::Inherit, std::string const& inputText = std::string()) {
  ChildResult result;
  TempDir dir("qor-child");
  std::string const outName = dir.file("output");
  int inPipe[2] = {-1, -1};
  if (input != Stdin::Inherit && ::pipe(inPipe) != 0) return result;
  if (input != Stdin::Inherit && !inputText.empty()) {
    ssize_t n = ::write(inPipe[1], inputText.data(), inputText.size());
    (void)n;
  }
  if (input == Stdin::Empty) {
    ::close(inPipe[1]);
    inPipe[1] = -1;
  }
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);

  pid_t pid = ::fork();
  if (pid < 0) return result;
  if (pid == 0) {
    int out = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
      ::close(out);
    }
    if (input != Stdin::Inherit) {
      ::dup2(inPipe[0], STDIN_FILENO);
      ::close(inPipe[0]);
    }
    // Nothing may unwind out of the child into the test program's own code.
    int code = 98;
    try {
      code = body();
    } catch (...) {
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(code);
  }
  if (inPipe[0] >= 0) ::close(inPipe[0]);
  int status = 0;
  result.timedOut = !waitChild(pid, status, timeoutSeconds);
  if (inPipe[1] >= 0) ::close(inPipe[1]);
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  result.output = readFile(outName);
  return result;
}

}  // namespace QorTest

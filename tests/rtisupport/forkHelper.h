#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

// Runs body in a forked child and answers its exit code (-1 when it was killed or timed out). The body
// reports failure through its return value, since assertions in the child are not seen by the parent.
inline int runInChild(std::function<int()> const& body, int timeoutSeconds = 30) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
      code = 98;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  if (pid < 0) return -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A directory made for one test and removed with its plain files afterwards.
struct TempDir {
  std::string path;
  TempDir() {
    char name[] = "/tmp/rtisupportXXXXXX";
    char* made = ::mkdtemp(name);
    path = made ? made : "";
  }
  ~TempDir() {
    if (!path.empty()) {
      std::string cmd = "rm -rf '" + path + "'";
      int ignored = std::system(cmd.c_str());
      (void)ignored;
    }
  }
  std::string file(std::string const& name) const { return path + "/" + name; }
};

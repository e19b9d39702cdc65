#pragma once

// One program of build/test/bin run as a real process for a test: its own process group, its environment changed
// as asked (variables set or removed), standard output and standard error on separate pipes. Every wait is bounded;
// a process still running at the end of the scope is killed with its group.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace QorTest {

class ProgramRun {
 public:
  // The variables mapped to a value are set, those mapped to nullopt removed.
  using Environment = std::map<std::string, std::optional<std::string>>;

  // `beforeExec` runs in the child, after its output is redirected and before the program starts. The child of a
  // process with threads may only make async-signal-safe calls until it execs (a lock another thread held at the
  // fork, the allocator's for one, stays held there for good): `beforeExec` keeps to them, and everything the exec
  // needs is made before the fork.
  ProgramRun(std::string const& program, std::vector<std::string> const& args, Environment const& env = {},
             std::function<void()> const& beforeExec = {}, unsigned watchdogSeconds = 60) {
    std::string const path = std::string(QOR_BIN_DIR) + "/" + program;
    std::vector<std::string> const arguments = withPath(path, args);
    std::vector<std::string> const variables = environmentWith(env);
    std::vector<char*> const argv = pointersTo(arguments), envp = pointersTo(variables);
    int out[2], err[2];
    if (::pipe(out) != 0) return;
    if (::pipe(err) != 0) {
      ::close(out[0]);
      ::close(out[1]);
      return;
    }
    myStart = std::chrono::steady_clock::now();
    myPid = ::fork();
    if (myPid == 0) {
      ::setpgid(0, 0);
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err[1], STDERR_FILENO);
      ::close(out[0]);
      ::close(err[0]);
      ::alarm(watchdogSeconds);  // never outlives the test for long
      if (beforeExec) beforeExec();
      ::execve(path.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    myOut = out[0];
    myErr = err[0];
    ::fcntl(myOut, F_SETFL, O_NONBLOCK);
    ::fcntl(myErr, F_SETFL, O_NONBLOCK);
  }
  ~ProgramRun() {
    if (myPid > 0 && !myEnded) {
      ::kill(-myPid, SIGKILL);
      ::waitpid(myPid, nullptr, 0);
    }
    if (myOut >= 0) ::close(myOut);
    if (myErr >= 0) ::close(myErr);
  }
  ProgramRun(ProgramRun const&) = delete;
  ProgramRun& operator=(ProgramRun const&) = delete;

  bool started() const { return myPid > 0; }
  pid_t pid() const { return myPid; }

  // Waits (bounded) until standard output holds the text.
  bool waitForOutput(std::string const& text, double seconds = 10) {
    return waitUntil(seconds, [&] { return myOutput.find(text) != std::string::npos; });
  }

  // Waits up to `seconds` for the end, calling `meanwhile` about every millisecond (to drive the test's own
  // components); the exit status, or -1 when it was killed by a signal or did not end in time.
  int waitForExit(double seconds, std::function<void()> const& meanwhile = {}) {
    waitUntil(seconds, [&] {
      if (meanwhile) meanwhile();
      return poll();
    });
    drain();
    return myEnded && WIFEXITED(myStatus) ? WEXITSTATUS(myStatus) : -1;
  }
  // Sends the signal and waits for the end.
  int end(int signal, double seconds = 10) {
    if (myPid > 0 && !myEnded) ::kill(myPid, signal);
    return waitForExit(seconds);
  }

  bool ended() { return poll(); }
  std::string const& output() {
    drain();
    return myOutput;
  }
  std::string const& errors() {
    drain();
    return myErrors;
  }
  // Seconds from the start to the end (or to now while it runs).
  double seconds() const {
    auto to = myEnded ? myEnd : std::chrono::steady_clock::now();
    return std::chrono::duration<double>(to - myStart).count();
  }

 private:
  static std::vector<std::string> withPath(std::string const& path, std::vector<std::string> const& args) {
    std::vector<std::string> all{path};
    all.insert(all.end(), args.begin(), args.end());
    return all;
  }
  // This process's environment with the variables set or removed as asked.
  static std::vector<std::string> environmentWith(Environment const& env) {
    std::vector<std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
      std::string const variable(*entry);
      if (!env.count(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (auto const& [name, value] : env)
      if (value) variables.push_back(name + "=" + *value);
    return variables;
  }
  static std::vector<char*> pointersTo(std::vector<std::string> const& texts) {
    std::vector<char*> pointers;
    for (auto const& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
  }
  bool waitUntil(double seconds, std::function<bool()> const& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      drain();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    drain();
    return done();
  }
  bool poll() {
    if (myEnded) return true;
    if (myPid <= 0) return false;
    if (::waitpid(myPid, &myStatus, WNOHANG) == myPid) {
      myEnded = true;
      myEnd = std::chrono::steady_clock::now();
    }
    return myEnded;
  }
  void drain() {
    for (auto [fd, text] : {std::pair<int, std::string*>{myOut, &myOutput}, {myErr, &myErrors}}) {
      if (fd < 0) continue;
      char buf[512];
      ssize_t n;
      while ((n = ::read(fd, buf, sizeof buf)) > 0) text->append(buf, static_cast<std::size_t>(n));
    }
  }

  pid_t myPid = -1;
  int myOut = -1;
  int myErr = -1;
  int myStatus = 0;
  bool myEnded = false;
  std::chrono::steady_clock::time_point myStart, myEnd;
  std::string myOutput;
  std::string myErrors;
};

}  // namespace QorTest

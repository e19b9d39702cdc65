#pragma once

// Runs bin/hubrelay for the daemon tests and ends the daemon it leaves behind.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tempDir.h"

namespace QorTest {

// A dorazad's hand-shake request as the dorazad program sends it: its connection handle as source and destination.
inline std::vector<unsigned char> dorazadHandshakeRequest(unsigned connection) {
  std::string host = "exec-host";
  std::size_t size = 40 + host.size() + 1;
  std::vector<unsigned char> m(size, 0);
  auto u32 = [&m](std::size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) m[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
  };
  u32(0, static_cast<unsigned>(size));
  m[4] = 0xFF;
  m[5] = 85;  // the dorazad handshake
  m[13] = 15;  // protocol version
  u32(24, connection);
  u32(28, connection);
  u32(36, static_cast<unsigned>(host.size() + 1));
  std::copy(host.begin(), host.end(), m.begin() + 40);
  return m;
}

struct ProgramRun {
  int status = -1;
  std::string err;
  std::string out;
};

// Runs bin/hubrelay with its own process group, reads its standard error and output to their ends (bounded) and
// waits for the process that was started; the daemon it may leave is the caller's to end.
inline ProgramRun runHubrelay(std::vector<std::string> args, std::vector<std::string> env, int seconds = 10) {
  int errPipe[2], outPipe[2];
  if (::pipe(errPipe) != 0 || ::pipe(outPipe) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(errPipe[1], 2);
    ::dup2(outPipe[1], 1);
    ::close(errPipe[0]);
    ::close(outPipe[0]);
    ::close(errPipe[1]);
    ::close(outPipe[1]);
    for (auto& e : env) ::putenv(&e[0]);
    std::string prog = std::string(QOR_BIN_DIR) + "/hubrelay";
    std::vector<char*> argv{&prog[0]};
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    ::alarm(static_cast<unsigned>(seconds));
    ::execv(prog.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(errPipe[1]);
  ::close(outPipe[1]);
  ProgramRun r;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool errOpen = true, outOpen = true;
  while ((errOpen || outOpen) && std::chrono::steady_clock::now() < end) {
    pollfd p[2] = {{errOpen ? errPipe[0] : -1, POLLIN, 0}, {outOpen ? outPipe[0] : -1, POLLIN, 0}};
    if (::poll(p, 2, 100) <= 0) continue;
    char buf[512];
    if (p[0].revents) {
      ssize_t n = ::read(errPipe[0], buf, sizeof buf);
      if (n <= 0)
        errOpen = false;
      else
        r.err.append(buf, n);
    }
    if (p[1].revents) {
      ssize_t n = ::read(outPipe[0], buf, sizeof buf);
      if (n <= 0)
        outOpen = false;
      else
        r.out.append(buf, n);
    }
  }
  ::close(errPipe[0]);
  ::close(outPipe[0]);
  int st = 0;
  for (int i = 0; i < 100 && ::waitpid(pid, &st, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (::waitpid(pid, &st, WNOHANG) == 0) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &st, 0);
  }
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Ends the daemon named in the pid file (SIGTERM runs its shut-down, SIGKILL if it lingers).
inline bool endDaemon(std::string const& pidFile) {
  for (int i = 0; i < 50 && QorTest::readFile(pidFile).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::string text = QorTest::readFile(pidFile);
  if (text.empty()) return false;
  pid_t pid = std::stoi(text);
  // The daemon is not our child: once it exits it is gone or a zombie of whoever adopted it.
  auto alive = [pid] {
    std::string stat = QorTest::readFile("/proc/" + std::to_string(pid) + "/stat");
    return !stat.empty() && stat.find(") Z") == std::string::npos;
  };
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100 && alive(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!alive()) return true;
  ::kill(pid, SIGKILL);
  return false;
}

}  // namespace QorTest

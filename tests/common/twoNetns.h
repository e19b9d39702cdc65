#pragma once

// Runs two pieces of test code as two hosts: each in a forked process with a network namespace of its own, the two
// joined by a pair of virtual interfaces (host A 10.254.9.1/24 on qorhostA, host B 10.254.9.2/24 on qorhostB), both
// multicast-capable, with the multicast routes on that link. Nothing can leave through a real interface. Where no
// namespace can be made the test is skipped with the reason (see privateNetns.h).
//
//   TEST(Suite, Name) {
//     QOR_RUN_ON_TWO_HOSTS([&] { ...host A... }, [&] { ...host B... });
//   }

#include <sys/prctl.h>
#include <sys/wait.h>

#include "privateNetns.h"

namespace QorTest {

inline char const* const theHostAAddress = "10.254.9.1";
inline char const* const theHostBAddress = "10.254.9.2";

namespace detail {

inline bool waitByte(int fd, int seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  char c = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return c == '1';
    if (n == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

inline void sendByte(int fd, bool ok) {
  char c = ok ? '1' : '0';
  ssize_t ignored = ::write(fd, &c, 1);
  (void)ignored;
}

inline std::string configureHostLink(char const* device, char const* address) {
  // The link-local IPv6 address is usable at once, not after duplicate address detection.
  writeFile(("/proc/sys/net/ipv6/conf/" + std::string(device) + "/accept_dad").c_str(), "0");
  std::string withPrefix = std::string(address) + "/24";
  std::vector<std::vector<char const*>> const steps = {
      {"ip", "addr", "add", withPrefix.c_str(), "dev", device},
      {"ip", "link", "set", device, "up", "multicast", "on"},
      {"ip", "route", "replace", "224.0.0.0/4", "dev", device},
      {"ip", "-6", "route", "replace", "multicast", "ff00::/8", "dev", device, "table", "local"}};
  for (auto const& step : steps) {
    std::string why = runProgram(step);
    if (!why.empty()) return "cannot set up the link between the hosts: " + why;
  }
  return std::string();
}

// Runs a test body: 0 passed, 1 assertions failed, 2 an exception.
inline int runBody(std::function<void()> const& body) {
  try {
    body();
    return ::testing::Test::HasFailure() ? 1 : 0;
  } catch (std::exception const& e) {
    std::cerr << "exception in host process: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "unknown exception in host process" << std::endl;
  }
  return 2;
}

}  // namespace detail

// Host A runs in the child of runInPrivateNetns; host B in a grandchild that moves into a namespace of its own. The
// link comes up before either body starts; both bodies must end on their own within the time limit.
inline NetnsResult runOnTwoHosts(std::function<void()> const& hostA, std::function<void()> const& hostB,
                                 int timeoutSeconds = 60) {
  // The namespace child reports a set-up failure as "unavailable" through the exit code 77.
  std::string setupFailure;
  NetnsResult result = runInPrivateNetns(
      [&]() {
        int toB[2], toA[2];
        if (::pipe(toB) != 0 || ::pipe(toA) != 0) {
          std::cerr << "pipe failed" << std::endl;
          ::_exit(77);
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        pid_t b = ::fork();
        if (b < 0) ::_exit(77);
        if (b == 0) {
          // Host B never outlives host A, also when A is killed for running over its time.
          ::prctl(PR_SET_PDEATHSIG, SIGKILL);
          ::close(toB[1]);
          ::close(toA[0]);
          bool ok = ::unshare(CLONE_NEWNET) == 0 && detail::setUpLoopback().empty();
          detail::sendByte(toA[1], ok);
          if (!ok || !detail::waitByte(toB[0], 20)) ::_exit(77);
          std::string why = detail::configureHostLink("qorhostB", theHostBAddress);
          detail::sendByte(toA[1], why.empty());
          if (!why.empty()) {
            std::cerr << why << std::endl;
            ::_exit(77);
          }
          if (!detail::waitByte(toB[0], 20)) ::_exit(77);
          int code = detail::runBody(hostB);
          std::cout.flush();
          std::cerr.flush();
          std::fflush(nullptr);
          ::_exit(code);
        }
        ::close(toB[0]);
        ::close(toA[1]);
        auto giveUp = [&](std::string const& why) {
          std::cerr << why << std::endl;
          ::kill(b, SIGKILL);
          ::waitpid(b, nullptr, 0);
          ::_exit(77);
        };
        if (!detail::waitByte(toA[0], 20)) giveUp("the second host has no namespace");
        std::string pid = std::to_string(b);
        std::string why =
            detail::runProgram({"ip", "link", "add", "qorhostA", "type", "veth", "peer", "name", "qorhostB"});
        if (why.empty()) why = detail::runProgram({"ip", "link", "set", "qorhostB", "netns", pid.c_str()});
        if (why.empty()) why = detail::configureHostLink("qorhostA", theHostAAddress);
        detail::sendByte(toB[1], why.empty());
        if (!why.empty()) giveUp(why);
        if (!detail::waitByte(toA[0], 20)) giveUp("the second host's end of the link did not come up");
        detail::sendByte(toB[1], true);
        int codeA = detail::runBody(hostA);
        int status = 0;
        pid_t done = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while ((done = ::waitpid(b, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done == 0) {
          ::kill(b, SIGKILL);
          ::waitpid(b, &status, 0);
          ADD_FAILURE() << "host B did not end within " << timeoutSeconds << " s";
          return;
        }
        int codeB = WIFEXITED(status) ? WEXITSTATUS(status) : 3;
        if (codeA != 0) ADD_FAILURE() << "host A failed (code " << codeA << ")";
        if (codeB != 0) ADD_FAILURE() << "host B failed (code " << codeB << ")";
      },
      timeoutSeconds + 20);
  return result;
}

}  // namespace QorTest

// QOR_RUN_ON_TWO_HOSTS([&] { ...host A... }, [&] { ...host B... });
#define QOR_RUN_ON_TWO_HOSTS(...) QOR_NETNS_RESULT(::QorTest::runOnTwoHosts(__VA_ARGS__))

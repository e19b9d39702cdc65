#pragma once

// Runs test code in a forked child that lives in a network namespace of its own, with a loopback interface (and,
// when asked, a pair of virtual interfaces besides it) that is up, multicast-capable and routes 224.0.0.0/4 and
// ff00::/8. Multicast sent there can never leave through a real interface. Where no namespace can be made (no
// privilege, no user namespaces) the test is skipped with the reason.
//
//   TEST(Suite, Name) {
//     QOR_RUN_IN_PRIVATE_NETNS({ EXPECT_TRUE(...); });
//   }

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace QorTest {

enum class NetnsOutcome { Passed, Failed, Unavailable, TimedOut };

struct NetnsResult {
  NetnsOutcome outcome;
  std::string reason;
};

namespace detail {

inline bool writeFile(char const* path, std::string const& text) {
  int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// Enters a new network namespace; falls back to a user namespace when not privileged.
inline std::string enterNamespace() {
  uid_t uid = ::getuid();
  gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWNET) == 0) return std::string();
  int first = errno;
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
    return std::string("cannot create a network namespace: ") + std::strerror(first) +
           "; with a user namespace: " + std::strerror(errno);
  }
  writeFile("/proc/self/setgroups", "deny");
  if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return "cannot map ids into the user namespace";
  }
  return std::string();
}

inline std::string setUpLoopback() {
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return std::string("socket: ") + std::strerror(errno);
  ifreq req{};
  std::strncpy(req.ifr_name, "lo", IFNAMSIZ - 1);
  if (::ioctl(s, SIOCGIFFLAGS, &req) < 0) {
    ::close(s);
    return std::string("reading lo flags: ") + std::strerror(errno);
  }
  req.ifr_flags |= IFF_UP | IFF_MULTICAST;
  if (::ioctl(s, SIOCSIFFLAGS, &req) < 0) {
    ::close(s);
    return std::string("bringing lo up: ") + std::strerror(errno);
  }
  rtentry route{};
  sockaddr_in* dst = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
  dst->sin_family = AF_INET;
  dst->sin_addr.s_addr = htonl(0xE0000000u);
  sockaddr_in* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
  mask->sin_family = AF_INET;
  mask->sin_addr.s_addr = htonl(0xF0000000u);
  route.rt_flags = RTF_UP;
  char dev[] = "lo";
  route.rt_dev = dev;
  if (::ioctl(s, SIOCADDRT, &route) < 0 && errno != EEXIST) {
    ::close(s);
    return std::string("adding the IPv4 multicast route on lo: ") + std::strerror(errno);
  }
  ::close(s);
  // IPv6 is optional: tests that need it check for ::1 themselves.
  int s6 = ::socket(AF_INET6, SOCK_DGRAM, 0);
  if (s6 >= 0) {
    in6_rtmsg r6{};
    inet_pton(AF_INET6, "ff00::", &r6.rtmsg_dst);
    r6.rtmsg_dst_len = 8;
    r6.rtmsg_metric = 1;
    r6.rtmsg_flags = RTF_UP;
    r6.rtmsg_ifindex = static_cast<int>(if_nametoindex("lo"));
    ::ioctl(s6, SIOCADDRT, &r6);
    ::close(s6);
  }
  return std::string();
}

// Runs a program (no shell) and waits for it, at most five seconds: empty on success, else why not.
inline std::string runProgram(std::vector<char const*> argv) {
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return std::string("fork failed: ") + std::strerror(errno);
  if (pid == 0) {
    int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      ::dup2(devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
    }
    ::execvp(argv[0], const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (done == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::string();
  std::string command;
  for (char const* a : argv)
    if (a != nullptr) command += std::string(command.empty() ? "" : " ") + a;
  return "'" + command + "' failed";
}

// A pair of connected virtual interfaces inside the namespace, both up with an address of their own, so that
// loopback is not the only (and not the default) interface.
inline std::string addVethPair() {
  std::vector<std::vector<char const*>> const steps = {
      {"ip", "link", "add", "qortest0", "type", "veth", "peer", "name", "qortest1"},
      {"ip", "addr", "add", "10.254.0.1/24", "dev", "qortest0"},
      {"ip", "addr", "add", "10.254.1.1/24", "dev", "qortest1"},
      {"ip", "link", "set", "qortest0", "up", "multicast", "on"},
      {"ip", "link", "set", "qortest1", "up", "multicast", "on"}};
  for (auto const& step : steps) {
    std::string why = runProgram(step);
    if (!why.empty()) return "cannot add a second interface: " + why;
  }
  return std::string();
}

}  // namespace detail

enum class NetnsInterfaces { LoopbackOnly, WithVethPair };

inline NetnsResult runInPrivateNetns(std::function<void()> const& body, int timeoutSeconds = 120,
                                     NetnsInterfaces interfaces = NetnsInterfaces::LoopbackOnly) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {NetnsOutcome::Unavailable, "pipe failed"};
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return {NetnsOutcome::Unavailable, std::string("fork failed: ") + std::strerror(errno)};
  }
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string why = detail::enterNamespace();
    if (why.empty()) why = detail::setUpLoopback();
    if (why.empty() && interfaces == NetnsInterfaces::WithVethPair) why = detail::addVethPair();
    if (!why.empty()) {
      ssize_t ignored = ::write(pipeFds[1], why.data(), why.size());
      (void)ignored;
      ::_exit(77);
    }
    ::close(pipeFds[1]);
    int code = 0;
    try {
      body();
      code = ::testing::Test::HasFailure() ? 1 : 0;
    } catch (std::exception const& e) {
      std::cerr << "exception in namespace child: " << e.what() << std::endl;
      code = 2;
    } catch (...) {
      std::cerr << "unknown exception in namespace child" << std::endl;
      code = 2;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(pipeFds[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (done == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ::close(pipeFds[0]);
    return {NetnsOutcome::TimedOut, "namespace child timed out"};
  }
  std::string reason;
  char buf[512];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) reason.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    if (code == 0) return {NetnsOutcome::Passed, ""};
    if (code == 77) return {NetnsOutcome::Unavailable, reason};
    return {NetnsOutcome::Failed, code == 1 ? "assertions failed in namespace child (see above)"
                                            : "namespace child ended with code " + std::to_string(code)};
  }
  return {NetnsOutcome::Failed, "namespace child killed by signal " + std::to_string(WTERMSIG(status))};
}

// True when ::1 can be bound, i.e. the host (or namespace) has IPv6 loopback.
inline bool hasIpv6Loopback() {
  int s = ::socket(AF_INET6, SOCK_DGRAM, 0);
  if (s < 0) return false;
  sockaddr_in6 a{};
  a.sin6_family = AF_INET6;
  a.sin6_addr = in6addr_loopback;
  bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

}  // namespace QorTest

#define QOR_NETNS_RESULT(result)                                                                 \
  do {                                                                                           \
    ::QorTest::NetnsResult qorNetnsResult = (result);                                            \
    if (qorNetnsResult.outcome == ::QorTest::NetnsOutcome::Unavailable) {                        \
      GTEST_SKIP() << "no private network namespace: " << qorNetnsResult.reason;                 \
    }                                                                                            \
    ASSERT_EQ(qorNetnsResult.outcome, ::QorTest::NetnsOutcome::Passed) << qorNetnsResult.reason; \
  } while (0)

#define QOR_RUN_IN_PRIVATE_NETNS(...) QOR_NETNS_RESULT(::QorTest::runInPrivateNetns([&]() __VA_ARGS__))

// The same in a namespace that also has a pair of virtual interfaces besides loopback.
#define QOR_RUN_IN_PRIVATE_NETNS_WITH_VETH(...) \
  QOR_NETNS_RESULT(::QorTest::runInPrivateNetns([&]() __VA_ARGS__, 120, ::QorTest::NetnsInterfaces::WithVethPair))

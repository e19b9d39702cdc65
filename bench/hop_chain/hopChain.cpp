// The floor of a grant's path: four processes in a ring over loopback TCP (this one and three it forks), each
// spinning on its inbound socket and passing one small message on to the next at once (TCP_NODELAY). A grant of
// the lock-step pair through the dorazad takes four such hops (request to the dorazad, bound out, and the same for
// the other federate), so the rounds per second of this ring are the rate it can at best reach.
// Prints the figures, the last line in a form for scripts ("FIGURES name=value ..."). Every process ends within a
// minute whatever happens (alarm), the children also when their inbound side closes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int const theHops = 4;
size_t const theMessage = 32;

// Reads all of `size` bytes, spinning on a non-blocking receive; false on error or end of stream.
bool spinRead(int fd, char* data, size_t size) {
  while (size > 0) {
    ssize_t const n = ::recv(fd, data, size, MSG_DONTWAIT);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      return false;
    }
  }
  return true;
}

bool writeAll(int fd, char const* data, size_t size) {
  while (size > 0) {
    ssize_t const n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int listenLoopback(sockaddr_in& address) {
  int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
  address = sockaddr_in{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

int connectTo(sockaddr_in const& address) {
  int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr const*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// A member of the ring other than the first: passes every message on until its inbound side closes.
int relay(int in, int out) {
  char message[theMessage];
  while (spinRead(in, message, sizeof message)) {
    if (!writeAll(out, message, sizeof message)) return 1;
  }
  return 0;
}

double percentile(std::vector<double> const& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  size_t const at = std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())));
  return sorted[at];
}

int usage() {
  std::fprintf(stderr, "usage: bench-hop-chain [--rounds N (50000)]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long rounds = 50000;
  if (argc % 2 == 0) return usage();
  for (int i = 1; i + 1 < argc; i += 2) {
    long const value = std::strtol(argv[i + 1], nullptr, 10);
    if (std::string(argv[i]) != "--rounds" || value <= 0 || value > 10000000) return usage();
    rounds = value;
  }
  ::alarm(60);
  // Member k listens; member k-1 connects to it. Every listener is made before any fork, so that each child
  // inherits the one it accepts on.
  sockaddr_in addresses[theHops];
  int listeners[theHops];
  for (int k = 0; k < theHops; ++k) {
    listeners[k] = listenLoopback(addresses[k]);
    if (listeners[k] < 0) {
      std::perror("bench-hop-chain: listen");
      return 1;
    }
  }
  std::fflush(stdout);
  std::vector<pid_t> children;
  for (int k = 1; k < theHops; ++k) {
    pid_t const child = ::fork();
    if (child < 0) {
      std::perror("bench-hop-chain: fork");
      return 1;
    }
    if (child == 0) {
      ::alarm(60);  // a fork does not inherit the parent's
      int const in = ::accept(listeners[k], nullptr, nullptr);
      for (int j = 0; j < theHops; ++j) ::close(listeners[j]);
      int const out = in < 0 ? -1 : connectTo(addresses[(k + 1) % theHops]);
      int const status = out < 0 ? 1 : relay(in, out);
      ::_exit(status);
    }
    children.push_back(child);
  }
  int const out = connectTo(addresses[1]);
  int const in = ::accept(listeners[0], nullptr, nullptr);
  for (int k = 0; k < theHops; ++k) ::close(listeners[k]);
  bool ok = out >= 0 && in >= 0;
  std::vector<double> trips;
  trips.reserve(static_cast<size_t>(rounds));
  char message[theMessage] = {'r', 'o', 'u', 'n', 'd'};
  long const warmUp = std::min(1000L, rounds);
  Clock::time_point start = Clock::now();
  for (long i = 0; ok && i < rounds + warmUp; ++i) {
    if (i == warmUp) start = Clock::now();
    Clock::time_point const sent = Clock::now();
    ok = writeAll(out, message, sizeof message) && spinRead(in, message, sizeof message);
    if (ok && i >= warmUp) trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
  }
  double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (out >= 0) ::close(out);  // the ring unwinds: each member sees its inbound side close
  if (in >= 0) ::close(in);
  for (pid_t child : children) {
    int status = 0;
    ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  if (!ok || trips.empty() || seconds <= 0.0) {
    std::fprintf(stderr, "bench-hop-chain: the ring of %d processes failed\n", theHops);
    return 1;
  }
  std::sort(trips.begin(), trips.end());
  double const perSecond = static_cast<double>(trips.size()) / seconds;
  double const p50 = percentile(trips, 0.50), p99 = percentile(trips, 0.99);
  std::printf(
      "ring of %d spinning processes over loopback TCP, %zu-byte message: %.0f rounds/s over %zu rounds, round p50 "
      "%.1f us, p99 %.1f us\n",
      theHops, theMessage, perSecond, trips.size(), p50, p99);
  std::printf("FIGURES hop4_rounds_per_s=%.0f hop4_round_p50_us=%.1f hop4_round_p99_us=%.1f\n", perSecond, p50, p99);
  return 0;
}

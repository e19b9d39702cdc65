// Raw loopback TCP between two processes (this one and a child it forks), the yardstick of the federation figures:
//   - the round trip of a 4-byte message echoed at once (TCP_NODELAY on both ends): p50, p90, p99;
//   - stream throughput of 100-byte messages (Nagle on), one send call per message, and gathered into 64 KiB writes.
// Prints the figures, the last line in a form for scripts ("FIGURES name=value ..."). Both processes end within a
// minute whatever happens (alarm), the child also when the parent's side closes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long const theMessage = 100;
long const theWrite = 64 * 1024;

// Reads or writes all of `size` bytes; false on error or end of stream.
bool wholly(int fd, char* data, size_t size, bool write) {
  while (size > 0) {
    ssize_t const n = write ? ::send(fd, data, size, MSG_NOSIGNAL) : ::recv(fd, data, size, 0);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void noDelay(int fd, int on = 1) { ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on); }

// The child: echoes each 4-byte ping, then for each stream phase ("S" + count) swallows count messages and answers
// one byte.
int serve(int fd) {
  char word[4];
  for (;;) {
    if (!wholly(fd, word, sizeof word, false)) return 0;
    if (word[0] != 'S') {
      if (!wholly(fd, word, sizeof word, true)) return 1;
      continue;
    }
    long count = 0;
    if (!wholly(fd, reinterpret_cast<char*>(&count), sizeof count, false)) return 1;
    std::vector<char> buffer(static_cast<size_t>(theWrite));
    long left = count * theMessage;
    while (left > 0) {
      ssize_t const n = ::recv(fd, buffer.data(), static_cast<size_t>(std::min(left, theWrite)), 0);
      if (n <= 0) return 1;
      left -= n;
    }
    char done = 'D';
    if (!wholly(fd, &done, 1, true)) return 1;
  }
}

double percentile(std::vector<double> const& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  size_t const at = std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())));
  return sorted[at];
}

// Messages per second of one stream phase: `count` messages, each its own send call or gathered.
double stream(int fd, long count, bool gathered) {
  char header[4 + sizeof(long)] = {'S', 't', 'r', 'm'};
  std::memcpy(header + 4, &count, sizeof count);
  if (!wholly(fd, header, sizeof header, true)) return 0.0;
  std::vector<char> block(static_cast<size_t>(gathered ? (theWrite / theMessage) * theMessage : theMessage), 'm');
  long const perWrite = static_cast<long>(block.size()) / theMessage;
  Clock::time_point const start = Clock::now();
  for (long sent = 0; sent < count;) {
    long const n = std::min(perWrite, count - sent);
    if (!wholly(fd, block.data(), static_cast<size_t>(n * theMessage), true)) return 0.0;
    sent += n;
  }
  char done = 0;
  if (!wholly(fd, &done, 1, false) || done != 'D') return 0.0;
  return static_cast<double>(count) / secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  long pings = 20000, messages = 1000000;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string const name = argv[i];
    long const value = std::strtol(argv[i + 1], nullptr, 10);
    if (name == "--pings" && value > 0 && value <= 10000000) {
      pings = value;
    } else if (name == "--messages" && value > 0 && value <= 100000000) {
      messages = value;
    } else {
      std::fprintf(stderr, "usage: bench-raw-tcp [--pings N (20000)] [--messages N (1000000)]\n");
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: bench-raw-tcp [--pings N (20000)] [--messages N (1000000)]\n");
    return 2;
  }
  ::alarm(60);
  int const listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("bench-raw-tcp: listen");
    return 1;
  }
  std::fflush(stdout);
  pid_t const child = ::fork();
  if (child < 0) {
    std::perror("bench-raw-tcp: fork");
    return 1;
  }
  if (child == 0) {
    int const fd = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    if (fd < 0) ::_exit(1);
    noDelay(fd);
    int const status = serve(fd);
    ::close(fd);
    ::_exit(status);
  }
  ::close(listener);
  int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
  bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (ok) noDelay(fd);
  std::vector<double> trips;
  trips.reserve(static_cast<size_t>(pings));
  char word[4] = {'p', 'i', 'n', 'g'};
  for (long i = 0; ok && i < pings + 1000; ++i) {  // the first thousand warm up
    Clock::time_point const sent = Clock::now();
    ok = wholly(fd, word, sizeof word, true) && wholly(fd, word, sizeof word, false);
    if (ok && i >= 1000) trips.push_back(secondsSince(sent) * 1e6);
  }
  // The stream as a plain sender has it: Nagle's algorithm on, so that the kernel gathers the small writes.
  if (ok) noDelay(fd, 0);
  double const single = ok ? stream(fd, messages, false) : 0.0;
  double const gathered = ok ? stream(fd, messages, true) : 0.0;
  if (fd >= 0) {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ok = ok && single > 0.0 && gathered > 0.0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) {
    std::fprintf(stderr, "bench-raw-tcp: the loopback exchange failed\n");
    return 1;
  }
  std::sort(trips.begin(), trips.end());
  double const p50 = percentile(trips, 0.50), p90 = percentile(trips, 0.90), p99 = percentile(trips, 0.99);
  std::printf(
      "raw loopback TCP between two processes: round trip of 4 bytes over %zu pings: p50 %.1f us, p90 %.1f us, "
      "p99 %.1f us\n",
      trips.size(), p50, p90, p99);
  std::printf(
      "  stream of %ld messages of %ld bytes: %.0f messages/s one send each, %.0f messages/s in %ld KiB writes\n",
      messages, theMessage, single, gathered, theWrite / 1024);
  std::printf(
      "FIGURES tcp_rtt_p50_us=%.1f tcp_rtt_p90_us=%.1f tcp_rtt_p99_us=%.1f tcp_stream_msgs_per_s=%.0f "
      "tcp_stream_gathered_msgs_per_s=%.0f\n",
      p50, p90, p99, single, gathered);
  return 0;
}

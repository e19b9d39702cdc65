// A hostile client of the hubrelay for the attack benchmark: it holds many idle connections (each answers the hub's
// Connect and then says nothing), or floods the hub with 64 KB messages the hub relays to everyone, for a bounded
// time. It speaks the RTI framing raw (the 24-byte header with the total size first) and reads nothing it is sent.
//   bench-hubrelay-attacker --port P --idle N --seconds S
//   bench-hubrelay-attacker --port P --flood --seconds S
// It prints "FIGURES attack_connections=... attack_mb=..." at the end.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned char theAliveKind = 32;
constexpr unsigned char theConnectKind = 73;
constexpr unsigned char theConnectConfirmKind = 111;

void putU32(std::vector<unsigned char>& m, std::size_t at, unsigned long v) {
  for (int i = 0; i < 4; ++i) m[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

int connectTo(unsigned short port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads until the hub's Connect (whose handle is returned) or for at most a second; 0 when none came.
unsigned readConnect(int fd) {
  std::vector<unsigned char> buf;
  auto end = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    unsigned char chunk[4096];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return 0;
    buf.insert(buf.end(), chunk, chunk + n);
    while (buf.size() >= 24) {
      unsigned size = (unsigned(buf[0]) << 24) | (buf[1] << 16) | (buf[2] << 8) | buf[3];
      if (size < 24 || buf.size() < size) break;
      if (buf[5] == theConnectKind && size >= 28)
        return (unsigned(buf[24]) << 24) | (buf[25] << 16) | (buf[26] << 8) | buf[27];
      buf.erase(buf.begin(), buf.begin() + size);
    }
  }
  return 0;
}

int holdIdle(unsigned short port, int count, double seconds) {
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &files);
  std::vector<int> fds;
  int answered = 0;
  // In batches: the hub accepts all that wait on each pass, and the listen backlog takes a batch.
  for (int first = 0; first < count; first += 100) {
    std::size_t start = fds.size();
    for (int i = first; i < count && i < first + 100; ++i) {
      int fd = connectTo(port);
      if (fd >= 0) fds.push_back(fd);
    }
    for (std::size_t i = start; i < fds.size(); ++i) {
      unsigned handle = readConnect(fds[i]);
      if (handle == 0) continue;
      std::vector<unsigned char> confirm(51, 0);
      putU32(confirm, 0, confirm.size());
      confirm[5] = theConnectConfirmKind;
      putU32(confirm, 24, handle);
      putU32(confirm, 28, handle);
      putU32(confirm, 36, 50000);
      putU32(confirm, 40, 1400);
      confirm[50] = 1;
      if (::send(fds[i], confirm.data(), confirm.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(confirm.size()))
        ++answered;
    }
  }
  std::printf("READY %d\n", answered);
  std::fflush(stdout);
  // Idle: nothing more is sent; what the hub sends is left unread.
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) ::usleep(100000);
  for (int fd : fds) ::close(fd);
  std::printf("FIGURES attack_connections=%d attack_mb=0\n", answered);
  return 0;
}

int flood(unsigned short port, double seconds) {
  int fd = connectTo(port);
  if (fd < 0) {
    std::fprintf(stderr, "attacker: cannot connect to port %u\n", port);
    return 1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::printf("READY 1\n");
  std::fflush(stdout);
  std::vector<unsigned char> message(64 * 1024, 0);
  putU32(message, 0, message.size());
  message[5] = theAliveKind;
  unsigned long long sent = 0;
  std::size_t offset = 0;
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    ssize_t w = ::send(fd, message.data() + offset, message.size() - offset, MSG_NOSIGNAL);
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (w <= 0) break;  // the hub closed the connection
    sent += static_cast<unsigned long long>(w);
    offset = (offset + static_cast<std::size_t>(w)) % message.size();
  }
  ::close(fd);
  std::printf("FIGURES attack_connections=1 attack_mb=%llu\n", sent >> 20);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned short port = 0;
  int idle = 0;
  bool floods = false;
  double seconds = 30.0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--port" && i + 1 < argc)
      port = static_cast<unsigned short>(std::atoi(argv[++i]));
    else if (a == "--idle" && i + 1 < argc)
      idle = std::atoi(argv[++i]);
    else if (a == "--flood")
      floods = true;
    else if (a == "--seconds" && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else {
      std::fprintf(stderr, "usage: %s --port P (--idle N | --flood) [--seconds S]\n", argv[0]);
      return 2;
    }
  }
  if (port == 0 || (idle <= 0 && !floods) || seconds <= 0.0 || seconds > 600.0) {
    std::fprintf(stderr, "attacker: give a port, --idle N or --flood, and at most 600 seconds\n");
    return 2;
  }
  return floods ? flood(port, seconds) : holdIdle(port, idle, seconds);
}

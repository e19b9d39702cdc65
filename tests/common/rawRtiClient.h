#pragma once

// A loopback TCP client that speaks the RTI message framing raw: the 24-byte header with the total size first.
// Reads are bounded in time; poll() keeps it free of descriptor-set limits.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

class RawRtiClient {
 public:
  explicit RawRtiClient(unsigned short port) {
    myFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    ::setsockopt(myFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(myFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(myFd);
      myFd = -1;
    }
  }
  ~RawRtiClient() { close(); }
  RawRtiClient(RawRtiClient const&) = delete;
  RawRtiClient& operator=(RawRtiClient const&) = delete;

  bool ok() const { return myFd >= 0; }
  int fd() const { return myFd; }
  void close() {
    if (myFd >= 0) ::close(myFd);
    myFd = -1;
  }
  bool send(char const* data, std::size_t n) {
    while (n != 0) {
      ssize_t w = ::send(myFd, data, n, MSG_NOSIGNAL);
      if (w <= 0) return false;
      data += w;
      n -= static_cast<std::size_t>(w);
    }
    return true;
  }
  template <typename Bytes>
  bool send(Bytes const& b) {
    return send(reinterpret_cast<char const*>(b.data()), b.size());
  }
  // The next whole message, or empty after the time limit or at end of stream.
  std::vector<unsigned char> read(int millis = 3000) {
    std::vector<unsigned char> m(4);
    if (!readExactly(m.data(), 4, millis)) return {};
    std::uint32_t size = (std::uint32_t(m[0]) << 24) | (m[1] << 16) | (m[2] << 8) | m[3];
    if (size < 24 || size > (1u << 24)) return {};
    m.resize(size);
    if (!readExactly(m.data() + 4, size - 4, millis)) return {};
    return m;
  }
  // The next message of the kind, skipping others; empty when none arrives in time.
  std::vector<unsigned char> readKind(int kind, int millis = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < end) {
      auto m = read(millis);
      if (m.empty()) return {};
      if (m[5] == kind) return m;
    }
    return {};
  }
  // The next message of the kind whose 32-bit field at the offset holds the value (an answer addressed to one
  // connection among those every connection hears), skipping others; empty when none arrives in time.
  std::vector<unsigned char> readKindWith(int kind, std::size_t offset, std::uint32_t value, int millis = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < end) {
      auto m = readKind(kind, millis);
      if (m.empty()) return {};
      if (m.size() >= offset + 4 && u32At(m, offset) == value) return m;
    }
    return {};
  }
  // Whether the peer closed the connection within the time.
  bool closedWithin(int millis) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    char buf[4096];
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{myFd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::recv(myFd, buf, sizeof buf, 0);
      if (n <= 0) return true;
    }
    return false;
  }

  // A loopback port the kernel just handed out and took back: free for a server to listen on.
  static unsigned short freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
  }

  static unsigned u32At(std::vector<unsigned char> const& m, std::size_t at) {
    return (unsigned(m[at]) << 24) | (m[at + 1] << 16) | (m[at + 2] << 8) | m[at + 3];
  }

 private:
  bool readExactly(unsigned char* out, std::size_t n, int millis) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (n != 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      pollfd p{myFd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      ssize_t r = ::recv(myFd, out, n, 0);
      if (r <= 0) return false;
      out += r;
      n -= static_cast<std::size_t>(r);
    }
    return true;
  }
  int myFd = -1;
};

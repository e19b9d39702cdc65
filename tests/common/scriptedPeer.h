#pragma once

// A forwarder stand-in for connection tests: a loopback TCP listener that speaks raw 24-byte-header
// messages. Every wait is bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

class ScriptedPeer {
 public:
  ScriptedPeer() {
    myListener = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(myListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(myListener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(myListener, 4);
    socklen_t n = sizeof a;
    ::getsockname(myListener, reinterpret_cast<sockaddr*>(&a), &n);
    myPort = ntohs(a.sin_port);
  }
  ~ScriptedPeer() {
    closeClient();
    if (myListener >= 0) ::close(myListener);
  }
  ScriptedPeer(ScriptedPeer const&) = delete;
  ScriptedPeer& operator=(ScriptedPeer const&) = delete;

  int port() const { return myPort; }
  // Caps the kernel buffer of connections accepted from now on, so that a peer that stops reading fills
  // the sender's window soon.
  void setReceiveBuffer(int bytes) { ::setsockopt(myListener, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes); }

  // Waits for the next connection; false when none came in time.
  bool accept(int seconds = 10) {
    if (!readable(myListener, seconds)) return false;
    closeClient();
    myClient = ::accept(myListener, nullptr, nullptr);
    int on = 1;
    ::setsockopt(myClient, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return myClient >= 0;
  }
  // Ends the connection both ways without closing it: a thread reading or writing on it returns, and the
  // descriptor stays valid (and unused by anything else) until closeClient.
  void shutdownClient() {
    int const client = myClient.load();
    if (client >= 0) ::shutdown(client, SHUT_RDWR);
  }
  void closeClient() {
    int const client = myClient.exchange(-1);
    if (client >= 0) ::close(client);
  }
  bool sendBytes(char const* data, std::size_t n) {
    while (n > 0) {
      ssize_t w = ::send(myClient, data, n, MSG_NOSIGNAL);
      if (w <= 0) return false;
      data += w;
      n -= static_cast<std::size_t>(w);
    }
    return true;
  }
  // The next whole message, framed by the total length at offset 0; empty on time-out or close.
  std::vector<unsigned char> readMessage(int seconds = 10) {
    std::vector<unsigned char> msg(4);
    if (!readExactly(msg.data(), 4, seconds)) return {};
    std::uint32_t total = (std::uint32_t(msg[0]) << 24) | (msg[1] << 16) | (msg[2] << 8) | msg[3];
    if (total < 24 || total > (1u << 24)) return {};
    msg.resize(total);
    if (!readExactly(msg.data() + 4, total - 4, seconds)) return {};
    return msg;
  }
  // Skips messages until one of the kind arrives; empty when none did in time.
  std::vector<unsigned char> readKind(unsigned kind, int seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      auto m = readMessage(seconds);
      if (m.empty()) return m;
      if (m[5] == kind) return m;
    }
    return {};
  }

 private:
  static bool readable(int fd, int seconds) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, seconds * 1000) == 1;
  }
  bool readExactly(unsigned char* out, std::size_t n, int seconds) {
    while (n > 0) {
      if (!readable(myClient, seconds)) return false;
      ssize_t r = ::recv(myClient, out, n, 0);
      if (r <= 0) return false;
      out += r;
      n -= static_cast<std::size_t>(r);
    }
    return true;
  }

  int myListener = -1;
  std::atomic<int> myClient{-1};
  int myPort = 0;
};

#pragma once

// Test servers listen on loopback only. A server bound to a device needs a port of its own, so a free loopback port
// is picked first (the kernel's choice for a socket bound to port 0 there).

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace QorTest {

// A TCP port free on the loopback address of the family; 0 when none can be had.
inline unsigned short freeLoopbackPort(
    QORRti::DtInetUtils::DtInetAddrFamily family = QORRti::DtInetUtils::DtInetAddrIPv4) {
  bool v6 = family == QORRti::DtInetUtils::DtInetAddrIPv6;
  int s = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_storage a{};
  socklen_t len = v6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  if (v6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&a);
    in6->sin6_family = AF_INET6;
    in6->sin6_addr = in6addr_loopback;
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&a);
    in4->sin_family = AF_INET;
    in4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  unsigned short port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), len) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
    port = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&a)->sin6_port : reinterpret_cast<sockaddr_in*>(&a)->sin_port);
  }
  ::close(s);
  return port;
}

// An IPv4 loopback port bound but never listening while this lives: connections to it are refused, and no other
// socket of the machine can take it meanwhile (a port found free and let go may be taken by a parallel test).
class HeldLoopbackPort {
 public:
  HeldLoopbackPort() {
    myFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (myFd < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(myFd, reinterpret_cast<sockaddr*>(&a), len) == 0 &&
        ::getsockname(myFd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      myPort = ntohs(a.sin_port);
  }
  ~HeldLoopbackPort() {
    if (myFd >= 0) ::close(myFd);
  }
  HeldLoopbackPort(HeldLoopbackPort const&) = delete;
  HeldLoopbackPort& operator=(HeldLoopbackPort const&) = delete;
  unsigned short port() const { return myPort; }

 private:
  int myFd = -1;
  unsigned short myPort = 0;
};

// The IPv4 loopback address with the port.
inline sockaddr_in loopbackAddress(unsigned short port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A TCP socket listening on an IPv4 loopback port the kernel picks, that port in `port`; -1 when loopback is
// unusable.
inline int listenOnLoopback(int backlog, unsigned short& port) {
  port = 0;
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return -1;
  sockaddr_in a = loopbackAddress(0);
  socklen_t len = sizeof a;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, backlog) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(s);
    return -1;
  }
  port = ntohs(a.sin_port);
  return s;
}

// A TCP socket listening on the IPv4 loopback port given (reusing the address), with the backlog given; -1 when
// the port cannot be had.
inline int listenOnLoopbackPort(unsigned short port, int backlog) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return -1;
  int on = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a = loopbackAddress(port);
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, backlog) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

// The loopback interface, by its address of the family, to bind servers to.
inline std::unique_ptr<QORRti::DtInetDevice> loopbackDevice(
    QORRti::DtInetUtils::DtInetAddrFamily family = QORRti::DtInetUtils::DtInetAddrIPv4) {
  bool v6 = family == QORRti::DtInetUtils::DtInetAddrIPv6;
  return std::make_unique<QORRti::DtInetDevice>(QORRti::DtString(v6 ? "::1" : "127.0.0.1"), family);
}

}  // namespace QorTest

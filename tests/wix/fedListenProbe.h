#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace fomtest {

// A TCP listener on a free loopback port that tells whether anybody connected to it: a reader that
// fetched a URL pointing here would show up as a waiting connection.
class ListenProbe {
 public:
  ListenProbe() {
    myFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (myFd < 0 || ::bind(myFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(myFd, 8) != 0 ||
        ::getsockname(myFd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
      return;
    }
    ::fcntl(myFd, F_SETFL, O_NONBLOCK);
    myPort = ntohs(a.sin_port);
  }
  ~ListenProbe() {
    if (myFd >= 0) ::close(myFd);
  }
  ListenProbe(ListenProbe const&) = delete;
  ListenProbe& operator=(ListenProbe const&) = delete;

  bool ready() const { return myPort != 0; }
  std::string url(std::string const& file) const { return "http://127.0.0.1:" + std::to_string(myPort) + "/" + file; }
  bool contacted() const {
    int peer = ::accept(myFd, nullptr, nullptr);
    if (peer < 0) return false;
    ::close(peer);
    return true;
  }

 private:
  int myFd = -1;
  unsigned short myPort = 0;
};

}  // namespace fomtest

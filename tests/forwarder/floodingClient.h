#pragma once

// A hostile client's flood for the hubrelay tests: a thread sends one message over and over on a raw connection,
// as fast as the hub takes it and reading nothing, until the flood is ended (at the latest with the object). With
// a pause, a steady sender instead: the pause follows each whole message.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

class FloodingClient {
 public:
  FloodingClient(int fd, std::vector<unsigned char> message,
                 std::chrono::microseconds pause = std::chrono::microseconds(0))
      : myThread([this, fd, m = std::move(message), pause] {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      std::size_t offset = 0;
      while (!myStop) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t w = ::send(fd, m.data() + offset, m.size() - offset, MSG_NOSIGNAL);
        if (w <= 0) {
          if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
          break;  // the hub closed the connection
        }
        mySent += static_cast<unsigned long long>(w);
        offset = (offset + static_cast<std::size_t>(w)) % m.size();
        if (offset == 0 && pause.count() > 0) std::this_thread::sleep_for(pause);
      }
    }) {}
  ~FloodingClient() { end(); }
  FloodingClient(FloodingClient const&) = delete;
  FloodingClient& operator=(FloodingClient const&) = delete;

  void end() {
    myStop = true;
    if (myThread.joinable()) myThread.join();
  }
  unsigned long long sent() const { return mySent.load(); }

 private:
  std::atomic<bool> myStop{false};
  std::atomic<unsigned long long> mySent{0};
  std::thread myThread;
};

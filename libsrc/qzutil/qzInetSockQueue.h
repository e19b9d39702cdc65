#pragma once

#include <QOR/qzutil/qzMutex.h>

#include <algorithm>
#include <boost/asio/error.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace QORRti {

// The first error of a socket's background I/O, written by its service thread and read by the caller.
class DtInetStoredError {
 public:
  boost::system::error_code get() const {
    DtScopedLock lock(myMutex, true);
    return myError;
  }
  // Only the first error is kept: it is the cause, later ones follow from it.
  void set(boost::system::error_code const& error) {
    DtScopedLock lock(myMutex, true);
    if (!myError) myError = error;
  }
  // The result of taking from an empty receive queue: the stored error (-1), else nothing yet (0).
  int reportWhenEmpty(boost::system::error_code& error) const {
    if (boost::system::error_code e = get()) {
      error = e;
      return -1;
    }
    return 0;
  }

 private:
  mutable DtMutex myMutex;
  boost::system::error_code myError;
};

namespace inetSockQueue {

// Boost.Asio reports the peer's end of stream as its misc error 2; the category tells it from errno 2.
inline bool isEndOfStream(boost::system::error_code const& error) { return error == boost::asio::error::eof; }

// After a read completed with an error: would-block and try-again are no failure, so the read loop goes on (true);
// any other error is stored and ends the loop.
inline bool readLoopGoesOn(boost::system::error_code const& error, DtInetStoredError& stored) {
  if (error == boost::asio::error::would_block || error == boost::asio::error::try_again) return true;
  stored.set(error);
  return false;
}

// How long a close waits for queued sends to go out.
constexpr auto theDrainLimit = std::chrono::seconds(5);

// Waits, bounded by theDrainLimit, until drained() holds.
template <typename Drained>
void waitForDrain(Drained drained) {
  auto deadline = std::chrono::steady_clock::now() + theDrainLimit;
  while (!drained() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Copies a queued chunk into a caller's buffer: its size, or -4 when it does not fit (nothing copied).
inline int copyToBuffer(std::vector<char> const& chunk, char* buffer, unsigned long length) {
  if (chunk.size() > length) return -4;
  if (!chunk.empty()) std::memcpy(buffer, chunk.data(), chunk.size());
  return static_cast<int>(chunk.size());
}

// Scatters a queued chunk over a chain up to its first null part: the chunk's size, or -4 when the chain
// holds less (the parts then hold the chunk's start).
inline int copyToChain(std::vector<char> const& chunk, std::vector<std::vector<char>*>& chain) {
  int result = -4;
  size_t remaining = chunk.size();
  for (auto* part : chain) {
    if (result != -4 || part == nullptr) break;
    if (part->size() >= remaining) result = static_cast<int>(chunk.size());
    size_t n = std::min(remaining, part->size());
    if (n) std::memcpy(part->data(), chunk.data() + (chunk.size() - remaining), n);
    remaining -= n;
  }
  return result;
}

}  // namespace inetSockQueue
}  // namespace QORRti

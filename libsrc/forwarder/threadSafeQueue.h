#pragma once

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzThreadSafeQueue.h>

#include <deque>
#include <memory>
#include <vector>

// First-in first-out queue of byte buffers with a pool of spare ones: a buffer handed out comes back through
// releaseBuffer and is reused, so that the steady state allocates nothing. Every operation holds the lock.
template <class T>
class DtThreadSafeBufferQueue {
 public:
  using Buffer = std::vector<T>;

  DtThreadSafeBufferQueue(std::size_t capacity, std::size_t poolSize) {
    for (std::size_t i = 0; i < poolSize; ++i) {
      auto b = std::make_unique<Buffer>();
      b->reserve(capacity);
      myPool.push_back(std::move(b));
    }
  }
  virtual ~DtThreadSafeBufferQueue() = default;
  DtThreadSafeBufferQueue(DtThreadSafeBufferQueue const&) = delete;
  DtThreadSafeBufferQueue& operator=(DtThreadSafeBufferQueue const&) = delete;

  virtual void push(T const* bytes, unsigned length) {
    QORRti::DtScopedLock lock(myMutex);
    std::unique_ptr<Buffer> b;
    if (myPool.empty()) {
      b = std::make_unique<Buffer>();
    } else {
      b = std::move(myPool.front());
      myPool.pop_front();
    }
    b->assign(bytes, bytes + length);
    myQueue.push_back(std::move(b));
  }
  virtual void push(Buffer bytes) { push(bytes.data(), static_cast<unsigned>(bytes.size())); }
  // The oldest buffer, or null when the queue is empty.
  virtual std::unique_ptr<Buffer> pop() {
    QORRti::DtScopedLock lock(myMutex);
    if (myQueue.empty()) return nullptr;
    std::unique_ptr<Buffer> b = std::move(myQueue.front());
    myQueue.pop_front();
    return b;
  }
  virtual void releaseBuffer(std::unique_ptr<Buffer> buffer) {
    if (!buffer) return;
    buffer->clear();
    QORRti::DtScopedLock lock(myMutex);
    myPool.push_back(std::move(buffer));
  }
  virtual std::size_t size() const {
    QORRti::DtScopedLock lock(myMutex);
    return myQueue.size();
  }
  std::size_t poolSize() const {
    QORRti::DtScopedLock lock(myMutex);
    return myPool.size();
  }

 private:
  std::deque<std::unique_ptr<Buffer>> myQueue;
  std::deque<std::unique_ptr<Buffer>> myPool;
  mutable QORRti::DtMutex myMutex;
};

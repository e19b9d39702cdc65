#pragma once

#include <cstddef>
#include <memory>

namespace QORRti {

// Hidden so that Boost.Lockfree stays out of every includer.
struct DtSpscRing;
struct DtMpmcList;

// Bounded single-producer single-consumer ring of pointers; never owns what the pointers point to.
class DtLockfreeQueueImpl {
 public:
  explicit DtLockfreeQueueImpl(unsigned long capacity);
  DtLockfreeQueueImpl(DtLockfreeQueueImpl const&) = delete;
  DtLockfreeQueueImpl& operator=(DtLockfreeQueueImpl const&) = delete;
  virtual ~DtLockfreeQueueImpl();

  // False when the ring is full; nothing is stored then.
  bool _push(void* const& item);
  // False when empty; the argument is left untouched then.
  bool _pop(void*& item);
  bool _empty();
  // The capacity, not the number of entries.
  size_t _size() const;
  size_t _write_available() const;
  size_t _read_available() const;

 private:
  std::unique_ptr<DtSpscRing> myRing;
  size_t myCapacity;
};

// Unbounded multi-producer multi-consumer queue of pointers; never owns what the pointers point to.
class DtLockfreeMpmcQueueImpl {
 public:
  explicit DtLockfreeMpmcQueueImpl(unsigned int preallocatedNodes);
  DtLockfreeMpmcQueueImpl(DtLockfreeMpmcQueueImpl const&) = delete;
  DtLockfreeMpmcQueueImpl& operator=(DtLockfreeMpmcQueueImpl const&) = delete;
  virtual ~DtLockfreeMpmcQueueImpl();

  // Grows when its free list is exhausted; false only when no node can be obtained.
  bool _push(void* const& item);
  bool _pop(void*& item);
  // Only a snapshot while other threads work on the queue.
  bool _empty();

 private:
  std::unique_ptr<DtMpmcList> myQueue;
};

template <typename T>
class DtLockfreeQueue : public DtLockfreeQueueImpl {
 public:
  explicit DtLockfreeQueue(unsigned long capacity) : DtLockfreeQueueImpl(capacity) {}
  ~DtLockfreeQueue() override {}

  bool push(T const& item) {
    void* const p = static_cast<void*>(item);
    return _push(p);
  }
  bool pop(T& item) {
    void* p = nullptr;
    if (!_pop(p)) return false;
    item = static_cast<T>(p);
    return true;
  }
  bool empty() { return _empty(); }
  size_t size() const { return _size(); }
  size_t writeAvailableForProduction() const { return _write_available(); }
  // Entries waiting, as seen from the producer's side.
  size_t writtenAvailableForConsumption() const { return size() - writeAvailableForProduction(); }
};

template <typename T>
class DtLockfreeMpmcQueue : public DtLockfreeMpmcQueueImpl {
 public:
  explicit DtLockfreeMpmcQueue(unsigned int preallocatedNodes = 0) : DtLockfreeMpmcQueueImpl(preallocatedNodes) {}
  ~DtLockfreeMpmcQueue() override {}

  bool push(T const& item) {
    void* const p = static_cast<void*>(item);
    return _push(p);
  }
  bool pop(T& item) {
    void* p = nullptr;
    if (!_pop(p)) return false;
    item = static_cast<T>(p);
    return true;
  }
  bool empty() { return _empty(); }
};

}  // namespace QORRti

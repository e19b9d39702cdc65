/*
 * Wraps two Boost lock-free queues of raw pointers behind small classes: a ring of fixed capacity
 * for one producer and one consumer thread, and a linked queue for several of each. A push or pop
 * reports by its result whether it succeeded, and none waits for room or data. The queues do not
 * delete the objects whose pointers they hold.
 */
#include <QOR/qzutil/qzLockfreeQueue.h>

#include <boost/lockfree/queue.hpp>
#include <boost/lockfree/spsc_queue.hpp>
#include <new>

namespace QORRti {

struct DtSpscRing {
  explicit DtSpscRing(size_t capacity) : myRing(capacity) {}
  boost::lockfree::spsc_queue<void*> myRing;
};

struct DtMpmcList {
  explicit DtMpmcList(unsigned int nodes) : myQueue(nodes) {}
  boost::lockfree::queue<void*, boost::lockfree::fixed_sized<false>> myQueue;
};

DtLockfreeQueueImpl::DtLockfreeQueueImpl(unsigned long capacity)
    : myRing(std::make_unique<DtSpscRing>(capacity)), myCapacity(capacity) {}

DtLockfreeQueueImpl::~DtLockfreeQueueImpl() = default;

bool DtLockfreeQueueImpl::_push(void* const& item) { return myRing->myRing.push(item); }

bool DtLockfreeQueueImpl::_pop(void*& item) { return myRing->myRing.pop(item); }

// Uses the consumer's count, so it belongs on the popping thread.
bool DtLockfreeQueueImpl::_empty() { return myRing->myRing.read_available() == 0; }

// The capacity given at construction, not the number of queued items.
size_t DtLockfreeQueueImpl::_size() const { return myCapacity; }

size_t DtLockfreeQueueImpl::_write_available() const { return myRing->myRing.write_available(); }

size_t DtLockfreeQueueImpl::_read_available() const { return myRing->myRing.read_available(); }

DtLockfreeMpmcQueueImpl::DtLockfreeMpmcQueueImpl(unsigned int preallocatedNodes)
    : myQueue(std::make_unique<DtMpmcList>(preallocatedNodes)) {}

DtLockfreeMpmcQueueImpl::~DtLockfreeMpmcQueueImpl() = default;

// The queue may allocate a node once the preallocated ones are used up; running out of memory is
// reported as a failed push.
bool DtLockfreeMpmcQueueImpl::_push(void* const& item) {
  try {
    return myQueue->myQueue.push(item);
  } catch (std::bad_alloc const&) {
    return false;
  }
}

bool DtLockfreeMpmcQueueImpl::_pop(void*& item) { return myQueue->myQueue.pop(item); }

bool DtLockfreeMpmcQueueImpl::_empty() { return myQueue->myQueue.empty(); }

}  // namespace QORRti

#include <QOR/qzutil/qzMsgBufferPool.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace QORRti {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDefaultEnabled = false;
#else
constexpr bool kDefaultEnabled = true;
#endif

std::atomic<bool>& gEnabled = DtMsgObjectPool::theEnabled;

}  // namespace

std::atomic<bool> DtMsgObjectPool::theEnabled{kDefaultEnabled};
__thread DtMsgObjectPool::Cache DtMsgObjectPool::theCache __attribute__((tls_model("initial-exec")));

void DtMsgBufferPool::setEnabled(bool enabled) { gEnabled.store(enabled, std::memory_order_relaxed); }

bool DtMsgBufferPool::enabled() { return gEnabled.load(std::memory_order_relaxed); }

}  // namespace QORRti

namespace QORRti {

namespace {

// Per-thread blocks before half go to the shared stock (DtMsgObjectPool::theLocalMax); shared blocks before
// the rest are freed. Idle memory stays below (threads * 64 + 4096) blocks of 512 bytes.
constexpr unsigned kObjectLocalMax = DtMsgObjectPool::theLocalMax;
constexpr std::size_t kObjectSharedMax = 4096;

using ObjectNode = DtMsgObjectPool::Node;
using ObjectCache = DtMsgObjectPool::Cache;

struct ObjectShared {
  std::mutex lock;
  ObjectNode* head = nullptr;
  std::size_t count = 0;
};

ObjectShared& objectShared() {
  static ObjectShared* s = new ObjectShared;  // never destroyed, as the buffer pool's stock
  return *s;
}

void freeObjectBlock(void* block) { ::operator delete(block); }

// Moves up to keep blocks of the cache to the shared stock (the rest of what is over its bound is freed).
void spillObjects(ObjectCache& c, unsigned keep) {
  ObjectShared& s = objectShared();
  ObjectNode* spill = nullptr;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    while (c.count > keep) {
      ObjectNode* n = c.head;
      c.head = n->next;
      --c.count;
      if (s.count < kObjectSharedMax) {
        n->next = s.head;
        s.head = n;
        ++s.count;
      } else {
        n->next = spill;
        spill = n;
      }
    }
  }
  while (spill) {
    ObjectNode* n = spill;
    spill = n->next;
    freeObjectBlock(n);
  }
}

}  // namespace

// Hands the cache on when the thread ends.
struct DtMsgObjectPoolFlusher {
  ~DtMsgObjectPoolFlusher() {
    ObjectCache& c = DtMsgObjectPool::theCache;
    c.gone = true;
    c.ready = false;
    spillObjects(c, 0);
  }
  void arm() {}
};

namespace {
thread_local DtMsgObjectPoolFlusher tObjectFlusher;

// Arms the flusher once per thread (its destructor hands the cache on when the thread ends).
void armObjects(ObjectCache& c) {
  if (c.ready || c.gone) return;
  tObjectFlusher.arm();
  c.ready = true;
}
}  // namespace

void* DtMsgObjectPool::allocateSlow(std::size_t size) {
  if (size > theBlockSize) return ::operator new(size);
  ObjectCache& c = theCache;
  if (!c.head && !c.gone && gEnabled.load(std::memory_order_relaxed)) {
    // A batch from the stock, so that the lock is paid once per several messages; a thread that only takes
    // (a receive thread) hands what it holds back when it ends, too.
    armObjects(c);
    ObjectShared& s = objectShared();
    std::lock_guard<std::mutex> guard(s.lock);
    for (unsigned i = 0; i < kObjectLocalMax / 2 && s.head; ++i) {
      ObjectNode* n = s.head;
      s.head = n->next;
      --s.count;
      n->next = c.head;
      c.head = n;
      ++c.count;
    }
  }
  if (ObjectNode* n = c.head) {
    c.head = n->next;
    --c.count;
    return n;
  }
  // Always the whole block: a block taken while reuse is off may be kept when it is back on.
  return ::operator new(theBlockSize);
}

void DtMsgObjectPool::releaseSlow(void* block, std::size_t size) noexcept {
  if (!block) return;
  ObjectCache& c = theCache;
  if (size > theBlockSize || c.gone || !gEnabled.load(std::memory_order_relaxed)) {
    freeObjectBlock(block);
    return;
  }
  armObjects(c);
  auto* n = static_cast<ObjectNode*>(block);
  n->next = c.head;
  c.head = n;
  if (++c.count > kObjectLocalMax) spillObjects(c, kObjectLocalMax / 2);
}

std::size_t DtMsgObjectPool::idleBlocks() {
  ObjectShared& s = objectShared();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.count + theCache.count;
}

}  // namespace QORRti

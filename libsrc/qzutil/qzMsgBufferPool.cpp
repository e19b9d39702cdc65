#include <QOR/qzutil/qzMsgBufferPool.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace QORRti {

namespace {

// Size classes 64 B .. 64 KiB, powers of two: a received copy holds at most twice its bytes (a small update
// must not take a page), while a message built for sending with its metadata room takes a 4 KiB block.
constexpr std::size_t kSmallest = 64;
constexpr int kClasses = 11;
// Per-thread blocks per class before half go back to the shared stock; shared blocks per class before the
// rest are freed. Bounds the memory held idle at (threads * 32 + 1024) blocks per class.
constexpr std::size_t kLocalMax = 32;
constexpr std::size_t kSharedMax = 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDefaultEnabled = false;
#else
constexpr bool kDefaultEnabled = true;
#endif

std::atomic<bool>& gEnabled = DtMsgObjectPool::theEnabled;
// Bytes in idle blocks (per-thread caches and the shared stock) and the most kept: a block released beyond
// it is freed, so that the memory of a drained backlog goes back to the system.
std::atomic<std::size_t> gIdleBytes{0};
std::atomic<std::size_t> gIdleLimit{DtMsgBufferPool::theDefaultIdleLimit};

// Counts the block as idle when it fits under the limit.
bool keepIdle(std::size_t capacity) {
  std::size_t held = gIdleBytes.load(std::memory_order_relaxed);
  do {
    if (held + capacity > gIdleLimit.load(std::memory_order_relaxed)) return false;
  } while (!gIdleBytes.compare_exchange_weak(held, held + capacity, std::memory_order_relaxed));
  return true;
}

void leaveIdle(std::size_t capacity) { gIdleBytes.fetch_sub(capacity, std::memory_order_relaxed); }

int classOf(std::size_t capacity) {
  std::size_t c = kSmallest;
  for (int i = 0; i < kClasses; ++i, c <<= 1) {
    if (capacity == c) return i;
  }
  return -1;
}

struct Shared {
  std::mutex lock;
  std::vector<void*> blocks[kClasses];
};

// Never destroyed: threads may return blocks while static objects are being torn down.
Shared& shared() {
  static Shared* s = new Shared;
  return *s;
}

// Set once this thread's cache is gone, so that a buffer freed later in the thread's exit goes to free().
thread_local bool tLocalGone = false;

struct Local {
  std::vector<void*> blocks[kClasses];
  ~Local() {
    tLocalGone = true;
    Shared& s = shared();
    std::lock_guard<std::mutex> guard(s.lock);
    for (int i = 0; i < kClasses; ++i) {
      for (void* b : blocks[i]) {
        if (s.blocks[i].size() < kSharedMax) {
          s.blocks[i].push_back(b);
        } else {
          leaveIdle(kSmallest << i);
          std::free(b);
        }
      }
    }
  }
};

Local& local() {
  thread_local Local l;
  return l;
}

}  // namespace

std::atomic<bool> DtMsgObjectPool::theEnabled{kDefaultEnabled};
__thread DtMsgObjectPool::Cache DtMsgObjectPool::theCache __attribute__((tls_model("initial-exec")));

void DtMsgBufferPool::setEnabled(bool enabled) { gEnabled.store(enabled, std::memory_order_relaxed); }

bool DtMsgBufferPool::enabled() { return gEnabled.load(std::memory_order_relaxed); }

void* DtMsgBufferPool::allocate(std::size_t size, std::size_t& capacity) {
  if (size == 0) size = 1;
  if (enabled() && !tLocalGone) {
    std::size_t c = kSmallest;
    for (int i = 0; i < kClasses; ++i, c <<= 1) {
      if (size > c) continue;
      capacity = c;
      std::vector<void*>& mine = local().blocks[i];
      if (mine.empty()) {
        Shared& s = shared();
        std::lock_guard<std::mutex> guard(s.lock);
        std::vector<void*>& stock = s.blocks[i];
        // Take a batch so that the lock is paid once per several messages.
        std::size_t n = stock.size() < kLocalMax / 2 ? stock.size() : kLocalMax / 2;
        mine.insert(mine.end(), stock.end() - static_cast<std::ptrdiff_t>(n), stock.end());
        stock.resize(stock.size() - n);
      }
      if (!mine.empty()) {
        void* b = mine.back();
        mine.pop_back();
        leaveIdle(c);
        return b;
      }
      void* b = std::malloc(c);
      if (!b) throw std::bad_alloc();
      return b;
    }
  }
  void* b = std::malloc(size);
  if (!b) throw std::bad_alloc();
  capacity = size;
  return b;
}

void DtMsgBufferPool::release(void* block, std::size_t capacity) noexcept {
  if (!block) return;
  int const i = classOf(capacity);
  if (i < 0 || !enabled() || tLocalGone || !keepIdle(capacity)) {
    std::free(block);
    return;
  }
  try {
    std::vector<void*>& mine = local().blocks[i];
    if (mine.size() >= kLocalMax) {
      Shared& s = shared();
      std::lock_guard<std::mutex> guard(s.lock);
      std::vector<void*>& stock = s.blocks[i];
      while (mine.size() > kLocalMax / 2) {
        if (stock.size() < kSharedMax) {
          stock.push_back(mine.back());
        } else {
          leaveIdle(capacity);
          std::free(mine.back());
        }
        mine.pop_back();
      }
    }
    mine.push_back(block);
  } catch (...) {
    leaveIdle(capacity);
    std::free(block);
  }
}

std::size_t DtMsgBufferPool::blockSize(std::size_t size) {
  if (size == 0) size = 1;
  if (enabled() && !tLocalGone) {
    std::size_t c = kSmallest;
    for (int i = 0; i < kClasses; ++i, c <<= 1) {
      if (size <= c) return c;
    }
  }
  return size;
}

std::size_t DtMsgBufferPool::idleBytes() { return gIdleBytes.load(std::memory_order_relaxed); }

void DtMsgBufferPool::setIdleLimit(std::size_t bytes) { gIdleLimit.store(bytes, std::memory_order_relaxed); }

std::size_t DtMsgBufferPool::idleLimit() { return gIdleLimit.load(std::memory_order_relaxed); }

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

#include <QOR/qzutil/qzMsgBufferPool.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace QORRti {

namespace {

// Size classes 4 KiB .. 64 KiB: a message of up to 2 KiB with its metadata room fits the first.
constexpr std::size_t kSmallest = 4096;
constexpr int kClasses = 5;
// Per-thread blocks per class before half go back to the shared stock; shared blocks per class before the
// rest are freed. Bounds the memory held idle at (threads * 32 + 1024) blocks per class.
constexpr std::size_t kLocalMax = 32;
constexpr std::size_t kSharedMax = 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDefaultEnabled = false;
#else
constexpr bool kDefaultEnabled = true;
#endif

std::atomic<bool> gEnabled{kDefaultEnabled};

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
  if (i < 0 || !enabled() || tLocalGone) {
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
          std::free(mine.back());
        }
        mine.pop_back();
      }
    }
    mine.push_back(block);
  } catch (...) {
    std::free(block);
  }
}

}  // namespace QORRti

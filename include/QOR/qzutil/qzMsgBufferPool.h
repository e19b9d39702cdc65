#pragma once

#include <atomic>
#include <cstddef>

namespace QORRti {

// The reuse switch of the message object pool below. Under AddressSanitizer reuse is off by default so that a use
// after free is still caught.
class DtMsgBufferPool {
 public:
  // Turns reuse on or off for blocks allocated from now on (blocks already out are released correctly
  // either way).
  static void setEnabled(bool enabled);
  static bool enabled();
};

}  // namespace QORRti

namespace QORRti {

// Storage for the message objects of the main road (updates and interactions): every block is
// theBlockSize bytes, the object with its bytes inside, so that one block per message is taken and given
// back. A message is built on the federate's thread and usually freed there once its send is done; the
// blocks freed on another thread (the send or receive thread) gather in that thread's cache and move to a
// shared stock in batches. The hot path takes no lock and no atomic. Reuse follows DtMsgBufferPool's
// switch (off under AddressSanitizer unless turned on), and a block is only reused after it was released:
// whoever owns a message frees it when the message is no longer queued nor referenced. Issue 33 asked for
// message objects reused per thread on this road.
class DtMsgObjectPool {
 public:
  static constexpr std::size_t theBlockSize = 512;
  // Blocks a thread's cache holds before half of them go to the shared stock.
  static constexpr unsigned theLocalMax = 64;
  // A block for an object of size bytes (at most theBlockSize; larger ones come from operator new). A hit
  // in this thread's cache is taken here, inline: a message is made for every update.
  static void* allocate(std::size_t size) {
    Cache& c = theCache;
    if (size <= theBlockSize && c.head) {
      Node* n = c.head;
      c.head = n->next;
      --c.count;
      return n;
    }
    return allocateSlow(size);
  }
  // A block from allocate, with the size it was asked for.
  static void release(void* block, std::size_t size) noexcept {
    Cache& c = theCache;
    if (block && size <= theBlockSize && c.ready && c.count < theLocalMax &&
        theEnabled.load(std::memory_order_relaxed)) {
      Node* n = static_cast<Node*>(block);
      n->next = c.head;
      c.head = n;
      ++c.count;
      return;
    }
    releaseSlow(block, size);
  }
  // Blocks held idle in the shared stock and this thread's cache.
  static std::size_t idleBlocks();

  struct Node {
    Node* next;
  };
  // This thread's cache: plain data, so that reaching it takes no initialisation guard, in the static TLS
  // block (the library is loaded with the program), so that it is one load and no call.
  struct Cache {
    Node* head;
    unsigned count;
    bool ready;  // armed for the thread's end and not yet past it: released blocks may stay
    bool gone;   // the thread is ending: blocks go straight to free()
  };

 private:
  static void* allocateSlow(std::size_t size);
  static void releaseSlow(void* block, std::size_t size) noexcept;
  static __thread Cache theCache __attribute__((tls_model("initial-exec")));
  friend struct DtMsgObjectPoolFlusher;

 public:
  // The reuse switch of both pools (DtMsgBufferPool::setEnabled).
  static std::atomic<bool> theEnabled;
};

}  // namespace QORRti

#pragma once

#include <cstddef>

namespace QORRti {

// Storage for message buffers. Every RTI message owns a buffer of a few KiB (its bytes plus room for the
// metadata trailer); such blocks are beyond the allocator's per-thread caches, and a message is usually made
// on one thread and freed on another, so plain malloc/free serialise the sender and receiver threads on the
// allocator's locks. The pool keeps freed blocks of a few size classes in per-thread caches backed by a
// bounded shared stock; larger sizes go to malloc. Under AddressSanitizer the pool is off by default so that
// a use after free is still caught.
class DtMsgBufferPool {
 public:
  // At least size bytes (one at least); capacity receives the usable size of the block.
  static void* allocate(std::size_t size, std::size_t& capacity);
  // A block from allocate, with the capacity it reported.
  static void release(void* block, std::size_t capacity) noexcept;

  // Turns reuse on or off for blocks allocated from now on (blocks already out are released correctly
  // either way).
  static void setEnabled(bool enabled);
  static bool enabled();
};

}  // namespace QORRti

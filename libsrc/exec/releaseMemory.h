#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <chrono>

// Reading a large object model frees far more than it keeps (the document tree, the records of modules once
// merged); the allocator would hold all of it for the life of the dorazad. It goes back to the system instead, once
// the dorazad's loop is idle: a trim in the middle of a request's work delays its answer, and a trim between the
// steps of a federate's create, join, resign and destroy hands back pages the next step faults in again.
inline std::atomic<long long>& DtFreedMemoryDueSince() {
  static std::atomic<long long> theDueSince{0};
  return theDueSince;
}

inline long long DtFreedMemoryClock() {
  // Never 0: that stands for nothing due.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
             .count() +
         1;
}

// Freed memory to go back to the system at the loop's next idle wait (DtReleaseFreedMemoryIfDue).
inline void DtReleaseFreedMemory() {
  long long expected = 0;
  DtFreedMemoryDueSince().compare_exchange_strong(expected, DtFreedMemoryClock());
}

// Gives freed memory back when some fell due and the loop is idle (a wait found nothing to do), or when it has been
// due for a second while the loop stays busy.
inline void DtReleaseFreedMemoryIfDue(bool idle) {
  long long const since = DtFreedMemoryDueSince().load();
  if (since == 0 || (!idle && DtFreedMemoryClock() - since < 1000)) return;
  DtFreedMemoryDueSince().store(0);
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

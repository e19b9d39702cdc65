#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Reading a large object model frees far more than it keeps (the document tree, the records of modules once
// merged); the allocator would hold all of it for the life of the dorazad. It goes back to the system instead.
inline void DtReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

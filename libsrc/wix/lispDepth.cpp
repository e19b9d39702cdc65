/*
 * Bounds native recursion per thread by counting live guards and by comparing the current frame
 * address with a floor near the end of the stack.
 */
#include "lispDepth.h"

#include <QOR/wix/dtlLists.h>
#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace QORRti {

namespace {

thread_local int tDepth = 0;
thread_local std::uintptr_t tStackFloor = 0;

// The lowest address this thread's recursion may reach, leaving room for the error path itself.
std::uintptr_t stackFloor() {
  if (tStackFloor == 0) {
    pthread_attr_t attr;
    void* base = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      pthread_attr_getstack(&attr, &base, &size);
      pthread_attr_destroy(&attr);
    }
    if (base == nullptr || size == 0) {
      // A floor of 1 leaves only the depth count in force and, not being 0, stops the query from
      // being repeated.
      tStackFloor = 1;
    } else {
      // An 8 MB stack keeps 1 MB free, a 256 KB stack 64 KB.
      std::size_t margin = std::min<std::size_t>(size / 4, 1024 * 1024);
      tStackFloor = reinterpret_cast<std::uintptr_t>(base) + margin;
    }
  }
  return tStackFloor;
}

}  // namespace

DtlDepthGuard::DtlDepthGuard() {
  ++tDepth;
  std::uintptr_t here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (tDepth > theMaxDepth || here < stackFloor()) {
    // Undone by hand, as the destructor does not run when a constructor is left by an exception.
    --tDepth;
    DtcHaltAndCatchFire("Expression nested too deeply (limit 1000 levels)");
  }
}

DtlDepthGuard::~DtlDepthGuard() { --tDepth; }

}  // namespace QORRti

#pragma once

// Asked for by issue 4 (deep recursion must never overflow the stack; bound the depth and say so): bounds the
// native recursion of the reader, evaluator, printer and comparisons so that deeply nested input gives a Lisp
// error instead of a crash.

namespace QORRti {

class DtlDepthGuard {
 public:
  // Nested activations allowed on one thread; the remaining stack is checked as well.
  static const int theMaxDepth = 1000;

  DtlDepthGuard();
  ~DtlDepthGuard();
  DtlDepthGuard(const DtlDepthGuard&) = delete;
  DtlDepthGuard& operator=(const DtlDepthGuard&) = delete;
};

}  // namespace QORRti

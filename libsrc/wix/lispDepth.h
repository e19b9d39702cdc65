#pragma once

// Bounds the native recursion of the reader, evaluator, printer and comparisons so that deeply nested
// input gives a Lisp error instead of exhausting the stack.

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

#pragma once

// Accounting for restricted evaluation: the bytes Lisp objects hold on this thread, and the budget of steps and
// bytes one evaluation of text from another process may use.

#include <cstddef>
#include <unordered_set>

namespace QORRti {

class DtlObj;
struct DtlRestrictedBudget;
struct DtlFileLoadBounds;

namespace lispBudget {

struct State {
  long stepsLeft;
  long stepLimit;
  std::ptrdiff_t byteLimit;
  std::ptrdiff_t baseline;
  // Frames made while the budget runs, so that cycles through them can be cut when the evaluation ends.
  std::unordered_set<DtlObj*>* frames;
  // A component's own file rather than text from another process: told apart in the messages.
  bool localFile;
  bool endingRefused;
  bool effectsRefused;
};

extern thread_local State* tActive;
extern thread_local std::ptrdiff_t tLiveBytes;

[[noreturn]] void exceeded(const State& state, bool steps);

// Counting never throws: it runs in constructors and destructors. The limits are checked at the safe points.
inline void addBytes(std::size_t n) { tLiveBytes += static_cast<std::ptrdiff_t>(n); }
inline void freeBytes(std::size_t n) { tLiveBytes -= static_cast<std::ptrdiff_t>(n); }

inline bool active() { return tActive != nullptr; }
// Whether exit and abort, or system, popen and putenv, refuse under the running bounds.
inline bool endingRefused() { return tActive != nullptr && tActive->endingRefused; }
inline bool effectsRefused() { return tActive != nullptr && tActive->effectsRefused; }

// A safe point: n evaluation steps or list elements walked. Each step may at most double what the evaluation
// holds, so checking the bytes here bounds them too.
inline void spend(long n = 1) {
  State* s = tActive;
  if (s == nullptr) return;
  s->stepsLeft -= n;
  if (s->stepsLeft < 0) exceeded(*s, true);
  if (tLiveBytes - s->baseline > s->byteLimit) exceeded(*s, false);
}

// Work over n bytes of text (comparing, converting, printing) counts one step per 64 bytes.
inline void spendBytes(std::size_t n) {
  if (tActive != nullptr) spend(1 + static_cast<long>(n / 64));
}

// Before a native temporary of n bytes is built (string-append).
inline void reserve(std::size_t n) {
  State* s = tActive;
  if (s == nullptr) return;
  if (tLiveBytes - s->baseline + static_cast<std::ptrdiff_t>(n) > s->byteLimit) exceeded(*s, false);
}

void frameMade(DtlObj* frame);
void frameGone(DtlObj* frame);

// Installs a budget on this thread unless one is already running; the outer one then keeps counting.
class Scope {
 public:
  explicit Scope(const DtlRestrictedBudget& budget, bool trackFrames = false);
  explicit Scope(const DtlFileLoadBounds& bounds);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // Empties every frame made under this budget that is still alive, which frees what only cycles held.
  void cutFrames();

 private:
  State myState;
  std::unordered_set<DtlObj*> myFrames;
  bool myInstalled;
};

}  // namespace lispBudget
}  // namespace QORRti

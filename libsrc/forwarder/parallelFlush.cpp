#include "parallelFlush.h"

#include <QOR/qzutil/qzPrint.h>

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// In a running federation the next pass with messages for several federates follows within tens of microseconds:
// less than the helper's sleep and wake-up.
constexpr std::chrono::microseconds theSpinAfterShare{200};
// A yield that kept the helper off the processor this long gave it to other work: on a busy machine the spin only
// takes time from the threads it waits for, so it ends there.
constexpr std::chrono::microseconds theYieldTaken{50};

// Looks at the state this many times, a pause between looks (about a microsecond in all), before a spin yields.
constexpr int theLooksPerYield = 64;

// Waits a little for the state to leave the value, without a system call; false when it has not.
bool looksAway(std::atomic<int> const& state, int value) {
  for (int i = 0; i < theLooksPerYield; ++i) {
    if (state.load(std::memory_order_acquire) != value) return true;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  return false;
}

// This process's id without a system call on every pass (the C library no longer keeps it): read once, and again in
// a forked child, where the fork handler sets it before the child's code runs.
std::atomic<pid_t> theProcessId{0};

void noteForkedChild() { theProcessId.store(::getpid(), std::memory_order_relaxed); }

pid_t processId() {
  static bool const registered = [] {
    theProcessId.store(::getpid(), std::memory_order_relaxed);
    return ::pthread_atfork(nullptr, nullptr, noteForkedChild) == 0;
  }();
  return registered ? theProcessId.load(std::memory_order_relaxed) : ::getpid();
}

void flushAll(std::vector<DtTcpMsgSocket*> const& sockets, std::size_t first, std::size_t step) {
  for (std::size_t i = first; i < sockets.size(); i += step) sockets[i]->flush();
}

}  // namespace

DtParallelFlush::~DtParallelFlush() {
  // A forked child has the records of the thread, its lock and its condition, but not the thread: it leaves all
  // three alone (the lock may be held and the condition may name a waiter for good).
  if (myThread && myOwner != processId()) {
    static_cast<void>(myThread.release());
    static_cast<void>(mySleep.release());
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mySleep->myMutex);
    mySleep->myStop = true;
  }
  mySleep->myWake.notify_one();
  if (myThread) myThread->join();
}

void DtParallelFlush::flush(std::vector<DtTcpMsgSocket*> const& sockets) {
  // A forked child has no helper thread, whatever the state it inherited says.
  bool const helper = sockets.size() >= 2 && myOwner == processId();
  if (!helper || myState.load(std::memory_order_acquire) != theSpinning) {
    flushAll(sockets, 0, 1);
    if (sockets.size() >= 2) wakeHelper();
    return;
  }
  myShare.clear();
  for (std::size_t i = 1; i < sockets.size(); i += 2) myShare.push_back(sockets[i]);
  int spinning = theSpinning;
  if (!myState.compare_exchange_strong(spinning, theGiven, std::memory_order_acq_rel)) {
    // The helper has just gone to sleep: this pass is flushed here.
    flushAll(sockets, 0, 1);
    wakeHelper();
    return;
  }
  std::exception_ptr failure;
  try {
    flushAll(sockets, 0, 2);
  } catch (...) {
    failure = std::current_exception();
  }
  int given = theGiven;
  if (myState.compare_exchange_strong(given, theSpinning, std::memory_order_acq_rel)) {
    // The helper has not begun its share in all the time this one took: it is off the processor, and waiting for
    // it would hold the pass behind whatever runs there instead.
    myTakenBack.fetch_add(1, std::memory_order_relaxed);
    try {
      flushAll(myShare, 0, 1);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    return;
  }
  // The helper's connections are its own until it says it is done: nothing else of the pass runs before.
  while (myState.load(std::memory_order_acquire) != theDone)
    if (!looksAway(myState, theWorking)) std::this_thread::yield();
  std::exception_ptr helperFailure = std::exchange(myFailure, nullptr);
  myState.store(theSpinning, std::memory_order_release);
  if (failure) std::rethrow_exception(failure);
  if (helperFailure) std::rethrow_exception(helperFailure);
}

void DtParallelFlush::wakeHelper() {
  if (myState.load(std::memory_order_acquire) != theAsleep || myNoHelper) return;
  if (myThread && myOwner != processId()) return;  // a forked child (see the destructor)
  {
    std::lock_guard<std::mutex> lock(mySleep->myMutex);
    if (mySleep->myStop) return;
    if (!myThread) {
      try {
        myThread = std::make_unique<std::thread>([this] { run(); });
        myOwner = processId();
      } catch (std::system_error const& e) {
        // Without a second thread every flush stays on the caller's, as before.
        myNoHelper = true;
        QORRti::DtWarn << "hubrelay: no thread for parallel sends (" << e.what() << "); sending on one thread.\n";
        return;
      }
    }
    int asleep = theAsleep;
    myState.compare_exchange_strong(asleep, theSpinning, std::memory_order_acq_rel);
  }
  mySleep->myWake.notify_one();
}

void DtParallelFlush::run() {
  Clock::time_point last = Clock::now();
  for (;;) {
    int const state = myState.load(std::memory_order_acquire);
    if (state == theGiven) {
      int given = theGiven;
      // Unless the caller has taken it back meanwhile.
      if (!myState.compare_exchange_strong(given, theWorking, std::memory_order_acq_rel)) continue;
      try {
        flushAll(myShare, 0, 1);
      } catch (...) {
        myFailure = std::current_exception();
      }
      myShares.fetch_add(1, std::memory_order_relaxed);
      myState.store(theDone, std::memory_order_release);
      last = Clock::now();
      continue;
    }
    if (state == theDone) {
      // The caller takes the share back at once.
      std::this_thread::yield();
      continue;
    }
    if (state == theSpinning) {
      Clock::time_point const before = Clock::now();
      if (before - last < theSpinAfterShare) {
        if (looksAway(myState, theSpinning)) continue;
        std::this_thread::yield();
        if (Clock::now() - before < theYieldTaken) continue;
      }
      int spinning = theSpinning;
      if (!myState.compare_exchange_strong(spinning, theAsleep, std::memory_order_acq_rel)) continue;
    }
    std::unique_lock<std::mutex> lock(mySleep->myMutex);
    mySleep->myWake.wait(
        lock, [this] { return mySleep->myStop || myState.load(std::memory_order_acquire) != theAsleep; });
    if (mySleep->myStop) return;
    last = Clock::now();
  }
}

#pragma once

#include <QOR/rtisupport/tcpMsgSocket.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/types.h>
#include <vector>

// Flushes the connections of one pass on two threads. A send over loopback carries the receiver's side of the stack
// too, so a message for every federate (a time bound) costs the hub one long send per connection, one after the
// other; with a second thread two of them go at once. The helper thread takes every other connection of a pass while
// it is awake, the caller the rest, and the caller returns only when both are done, so no connection is ever used by
// two threads at once. A share the helper has not begun by the time the caller is through its own (the helper is off
// the processor, on a busy machine) the caller takes back and flushes itself: a pass never waits for a thread that
// is not running. The helper waits for work spinning for a short while after each share, then sleeps: a hub
// without traffic keeps no processor busy, and the first pass after a pause does all its flushes itself while it
// wakes the helper for the next.
class DtParallelFlush {
 public:
  DtParallelFlush() = default;
  ~DtParallelFlush();
  DtParallelFlush(DtParallelFlush const&) = delete;
  DtParallelFlush& operator=(DtParallelFlush const&) = delete;

  // Flushes every connection given, in the given order on each thread; returns when all are flushed. An exception
  // from a flush on the helper thread is thrown here.
  void flush(std::vector<DtTcpMsgSocket*> const& sockets);
  // The shares the helper thread took so far (for tests).
  unsigned long sharesTaken() const { return myShares.load(std::memory_order_relaxed); }
  // The shares the caller took back because the helper had not begun them (for tests).
  unsigned long sharesTakenBack() const { return myTakenBack.load(std::memory_order_relaxed); }
  // Whether the helper thread sleeps (or has not started): an idle hub keeps no processor busy.
  bool helperAsleep() const { return myState.load(std::memory_order_acquire) == theAsleep; }

 private:
  // The helper's states. Asleep and spinning are left by one compare-and-swap on either side, so that a share is
  // never given to a helper that has just gone to sleep; a given share is begun by the helper or taken back by the
  // caller, again by one compare-and-swap each, so that exactly one of them flushes it.
  static constexpr int theAsleep = 0;    // blocked on the condition (or not started)
  static constexpr int theSpinning = 1;  // waiting for a share
  static constexpr int theGiven = 2;     // a share is in myShare
  static constexpr int theDone = 3;      // the share is flushed
  static constexpr int theWorking = 4;   // the helper flushes the share
  void run();
  void wakeHelper();

  // The helper thread, and the lock and condition of its sleep: kept apart, so that a forked child can leave them
  // all (the lock may be held there, and a condition that names a waiter cannot even be destroyed).
  struct Sleep {
    std::mutex myMutex;
    std::condition_variable myWake;
    bool myStop = false;  // under myMutex
  };
  std::unique_ptr<Sleep> mySleep = std::make_unique<Sleep>();
  std::unique_ptr<std::thread> myThread;
  std::atomic<int> myState{theAsleep};
  std::vector<DtTcpMsgSocket*> myShare;
  std::exception_ptr myFailure;
  std::atomic<unsigned long> myShares{0};
  std::atomic<unsigned long> myTakenBack{0};
  pid_t myOwner = 0;        // the process that started the helper
  bool myNoHelper = false;  // no thread could be started: every flush stays on the caller's thread
};

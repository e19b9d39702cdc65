#pragma once

#include <pthread.h>

namespace QORRti {

// A recursive mutex: the owning thread may lock it again and must unlock it as often as it locked it.
// Copies never share state; a copy is a fresh, unlocked mutex.
class DtMutex {
 public:
  DtMutex();
  DtMutex(DtMutex const& other);
  DtMutex& operator=(DtMutex const& other);
  virtual ~DtMutex();

  virtual void lock();
  // True when acquired; never blocks.
  virtual bool tryLock();
  // Releases one lock level.
  virtual void unlock();

 private:
  pthread_mutex_t myMutex;
};

// Stack guard of a DtMutex; holds at most one lock level at a time.
class DtScopedLock {
 public:
  explicit DtScopedLock(DtMutex& mutex, bool lockNow = true);
  DtScopedLock(DtScopedLock const&) = delete;
  DtScopedLock& operator=(DtScopedLock const&) = delete;
  ~DtScopedLock();

  void lock();
  void unlock();
  bool locked() const { return myLocked; }
  // Lets a guard be tested in a condition: non-null exactly while locked.
  operator const void*() const { return myLocked ? this : nullptr; }

 private:
  DtMutex& myMutex;
  bool myLocked;
};

// Guard driven by caller-supplied lock and unlock functions; every copy holds its own acquisition.
class DtScopedSequenceLock {
 public:
  DtScopedSequenceLock(void* data, void (*lockFunction)(void*), void (*unlockFunction)(void*));
  DtScopedSequenceLock(DtScopedSequenceLock const& other);
  DtScopedSequenceLock& operator=(DtScopedSequenceLock const&) = delete;
  virtual ~DtScopedSequenceLock();

 private:
  void (*myLockFunction)(void*);
  void (*myUnlockFunction)(void*);
  void* myData;
};

}  // namespace QORRti

/*
 * Wraps a recursive pthread mutex and adds two scope guards, one for that mutex and one for a
 * caller's pair of lock and unlock functions. The owning thread may lock the mutex again, and must
 * unlock it as many times.
 */
#include <QOR/qzutil/qzMutex.h>

namespace QORRti {

namespace {

void initRecursive(pthread_mutex_t* mutex) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(mutex, &attr);
  pthread_mutexattr_destroy(&attr);
}

}  // namespace

DtMutex::DtMutex() { initRecursive(&myMutex); }

// A pthread mutex must not be copied, so a copy starts with its own unlocked one, and assignment
// leaves the target's mutex alone.
DtMutex::DtMutex(DtMutex const&) { initRecursive(&myMutex); }

DtMutex& DtMutex::operator=(DtMutex const&) { return *this; }

DtMutex::~DtMutex() { pthread_mutex_destroy(&myMutex); }

void DtMutex::lock() { pthread_mutex_lock(&myMutex); }

bool DtMutex::tryLock() { return pthread_mutex_trylock(&myMutex) == 0; }

void DtMutex::unlock() { pthread_mutex_unlock(&myMutex); }

DtScopedLock::DtScopedLock(DtMutex& mutex, bool lockNow) : myMutex(mutex), myLocked(false) {
  if (lockNow) lock();
}

DtScopedLock::~DtScopedLock() { unlock(); }

void DtScopedLock::lock() {
  // The flag records this guard's own hold, so repeated calls lock once and the destructor
  // releases only what is held.
  if (myLocked) return;
  myMutex.lock();
  myLocked = true;
}

void DtScopedLock::unlock() {
  if (!myLocked) return;
  myMutex.unlock();
  myLocked = false;
}

DtScopedSequenceLock::DtScopedSequenceLock(void* data, void (*lockFunction)(void*), void (*unlockFunction)(void*))
    : myLockFunction(lockFunction), myUnlockFunction(unlockFunction), myData(data) {
  if (myLockFunction != nullptr) myLockFunction(myData);
}

// The copy locks once more, because its destructor will also unlock.
DtScopedSequenceLock::DtScopedSequenceLock(DtScopedSequenceLock const& other)
    : myLockFunction(other.myLockFunction), myUnlockFunction(other.myUnlockFunction), myData(other.myData) {
  if (myLockFunction != nullptr) myLockFunction(myData);
}

DtScopedSequenceLock::~DtScopedSequenceLock() {
  if (myUnlockFunction != nullptr) myUnlockFunction(myData);
}

}  // namespace QORRti

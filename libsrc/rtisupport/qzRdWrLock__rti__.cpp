/*
 * Wraps a pthread mutex and a pthread read-write lock, whose methods hand pthread error codes back
 * to the caller. The mutex is usable once constructed, while the read-write lock needs init()
 * first; before that, and after destroy(), its calls return EINVAL.
 */
#include <QOR/rtisupport/qzRdWrLock__rti__.h>

#include <cerrno>

namespace QORRti {

DtMutex__rti__::DtMutex__rti__() : myDestroyed(false) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // Recursive: a thread holding the mutex may lock it again, and must unlock it as many times.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&myMutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

DtMutex__rti__::~DtMutex__rti__() { destroy(); }

int DtMutex__rti__::destroy() {
  if (myDestroyed) return 0;
  myDestroyed = true;
  return pthread_mutex_destroy(&myMutex);
}

int DtMutex__rti__::lock() { return pthread_mutex_lock(&myMutex); }
int DtMutex__rti__::unlock() { return pthread_mutex_unlock(&myMutex); }

DtRdWrLock__rti__::DtRdWrLock__rti__() : myLock(nullptr) {}

DtRdWrLock__rti__::~DtRdWrLock__rti__() {
  if (myLock == &myOwnLock) pthread_rwlock_destroy(&myOwnLock);
}

int DtRdWrLock__rti__::init() {
  if (myLock == &myOwnLock) return 0;
  myLock = &myOwnLock;
  return pthread_rwlock_init(myLock, nullptr);
}

int DtRdWrLock__rti__::destroy() {
  if (!myLock) return EINVAL;
  pthread_rwlock_t* lock = myLock;
  // Cleared so that the destructor does not destroy the same lock twice.
  myLock = nullptr;
  return pthread_rwlock_destroy(lock);
}

int DtRdWrLock__rti__::wrLock() { return myLock ? pthread_rwlock_wrlock(myLock) : EINVAL; }
int DtRdWrLock__rti__::rdLock() { return myLock ? pthread_rwlock_rdlock(myLock) : EINVAL; }
int DtRdWrLock__rti__::wrUnlock() { return myLock ? pthread_rwlock_unlock(myLock) : EINVAL; }
int DtRdWrLock__rti__::rdUnlock() { return myLock ? pthread_rwlock_unlock(myLock) : EINVAL; }

}  // namespace QORRti

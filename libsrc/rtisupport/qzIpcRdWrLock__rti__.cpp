/*
 * Wraps a mutex, a read-write lock and a condition variable that live in memory shared between
 * processes. The objects hold only pointers to them, and init marks each as process-shared. One
 * process should call init before the others use the primitive, since initialising one already in
 * use is undefined in POSIX. The destructors leave the shared primitives alone, as other processes
 * may still need them.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/qzIpcRdWrLock__rti__.h>

#include <cerrno>

namespace QORRti {

DtIpcMutex__rti__::DtIpcMutex__rti__(pthread_mutex_t* shared) : myShared(shared) {}

DtIpcMutex__rti__::~DtIpcMutex__rti__() {}

int DtIpcMutex__rti__::init() {
  if (!myShared) return EINVAL;
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  // A process that dies holding the lock must not stop every other process of the host.
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  int result = pthread_mutex_init(myShared, &attributes);
  pthread_mutexattr_destroy(&attributes);
  return result;
}

int DtIpcMutex__rti__::lock() {
  if (!myShared) return EINVAL;
  int result = pthread_mutex_lock(myShared);
  // The lock is already held here. Without marking it consistent, the next unlock would make the
  // mutex unusable for good. The caller sees 0, so it is not told that the previous owner died.
  if (result == EOWNERDEAD) result = pthread_mutex_consistent(myShared);
  return result;
}

int DtIpcMutex__rti__::unlock() { return myShared ? pthread_mutex_unlock(myShared) : EINVAL; }

DtIpcRdWrLock__rti__::DtIpcRdWrLock__rti__(pthread_rwlock_t* shared) { myLock = shared; }

DtIpcRdWrLock__rti__::~DtIpcRdWrLock__rti__() { myLock = nullptr; }

int DtIpcRdWrLock__rti__::init() {
  if (!myLock) return EINVAL;
  pthread_rwlockattr_t attributes;
  pthread_rwlockattr_init(&attributes);
  pthread_rwlockattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  int result = pthread_rwlock_init(myLock, &attributes);
  pthread_rwlockattr_destroy(&attributes);
  return result;
}

int DtIpcRdWrLock__rti__::destroy() { return myLock ? pthread_rwlock_destroy(myLock) : EINVAL; }

DtIpcCondVar__rti__::DtIpcCondVar__rti__(pthread_cond_t* shared, DtMutex__rti__* mutex) : DtCondVar__rti__(mutex) {
  // The base destructor destroys only its own condition, so this shared one survives unless
  // destroy is called.
  myCondition = shared;
}

DtIpcCondVar__rti__::~DtIpcCondVar__rti__() { myCondition = nullptr; }

int DtIpcCondVar__rti__::init() {
  if (!myMutex) {
    throw DtException("DtException: DtIpcCondVar:: Required mutex not supplied to ctor ", "DtIpcCondVar__rti__::init",
                      "qzIpcCondVar__rti__", __LINE__);
  }
  if (!myCondition) return EINVAL;
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  int result = pthread_cond_init(myCondition, &attributes);
  pthread_condattr_destroy(&attributes);
  return result;
}

}  // namespace QORRti

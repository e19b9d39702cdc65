#pragma once

#include <QOR/qzutil/qzClock.h>
#include <pthread.h>

namespace QORRti {

// A recursive mutex of this process. Copies are not allowed: a lock is one object.
class DtMutex__rti__ {
 public:
  DtMutex__rti__();
  DtMutex__rti__(DtMutex__rti__ const&) = delete;
  DtMutex__rti__& operator=(DtMutex__rti__ const&) = delete;
  virtual ~DtMutex__rti__();

  virtual int destroy();
  virtual int lock();
  virtual int unlock();
  // The mutex the object locks; condition variables wait on it.
  virtual pthread_mutex_t* mutex() { return &myMutex; }

 private:
  pthread_mutex_t myMutex;
  bool myDestroyed;
};

// A reader-writer lock of this process, usable after init().
class DtRdWrLock__rti__ {
 public:
  DtRdWrLock__rti__();
  DtRdWrLock__rti__(DtRdWrLock__rti__ const&) = delete;
  DtRdWrLock__rti__& operator=(DtRdWrLock__rti__ const&) = delete;
  virtual ~DtRdWrLock__rti__();

  virtual int init();
  virtual int destroy();
  // Each answers the POSIX result, EINVAL before init().
  virtual int wrLock();
  virtual int rdLock();
  virtual int wrUnlock();
  virtual int rdUnlock();

 protected:
  pthread_rwlock_t* myLock;
  pthread_rwlock_t myOwnLock;
};

// A condition of this process bound to a mutex the caller holds while waiting.
class DtCondVar__rti__ {
 public:
  explicit DtCondVar__rti__(DtMutex__rti__* mutex);
  DtCondVar__rti__(DtCondVar__rti__ const&) = delete;
  DtCondVar__rti__& operator=(DtCondVar__rti__ const&) = delete;
  virtual ~DtCondVar__rti__();

  // Throws DtException without a mutex.
  virtual int init();
  virtual int destroy();
  virtual int signal();
  virtual int broadcast();
  // 0 when woken (or interrupted), 1 when the time ran out, -1 on another error; seconds of 0 or less wait
  // without a limit.
  virtual int wait(double seconds);

 protected:
  DtClock myClock;
  pthread_cond_t myOwnCondition;
  pthread_cond_t* myCondition;
  DtMutex__rti__* myMutex;
  bool myOwnInitialised;
};

}  // namespace QORRti

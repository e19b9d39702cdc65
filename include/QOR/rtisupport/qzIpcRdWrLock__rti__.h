#pragma once

#include <QOR/rtisupport/qzRdWrLock__rti__.h>

namespace QORRti {

// A mutex placed in shared memory by someone else. Exactly one process, the one that made the segment,
// calls init(); the others only construct over the same words. The object never destroys the shared mutex.
class DtIpcMutex__rti__ : public DtMutex__rti__ {
 public:
  explicit DtIpcMutex__rti__(pthread_mutex_t* shared);
  ~DtIpcMutex__rti__() override;

  int lock() override;
  int unlock() override;
  // Initialises the shared words as a process-shared mutex that a dead owner does not leave locked forever.
  virtual int init();
  pthread_mutex_t* mutex() override { return myShared; }

 private:
  pthread_mutex_t* myShared;
};

// A reader-writer lock in shared memory; init() once by the segment's creator, destroy() by it at the end.
class DtIpcRdWrLock__rti__ : public DtRdWrLock__rti__ {
 public:
  explicit DtIpcRdWrLock__rti__(pthread_rwlock_t* shared);
  ~DtIpcRdWrLock__rti__() override;

  int init() override;
  int destroy() override;
};

// A condition in shared memory, waited on with a shared mutex.
class DtIpcCondVar__rti__ : public DtCondVar__rti__ {
 public:
  DtIpcCondVar__rti__(pthread_cond_t* shared, DtMutex__rti__* mutex);
  ~DtIpcCondVar__rti__() override;

  int init() override;
};

}  // namespace QORRti

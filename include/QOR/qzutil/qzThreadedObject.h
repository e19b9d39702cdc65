#pragma once

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzRunnable.h>
#include <QOR/qzutil/qzThread.h>

#include <memory>

namespace QORRti {

// Owner of a body that runs on a fresh DtThread per start. The running flag describes the object: it stays set
// when the body returns by itself, until stop() or join().
class DtThreadedObject {
 public:
  DtThreadedObject();
  explicit DtThreadedObject(DtRunnableSP runnable);
  DtThreadedObject(DtThreadedObject const&) = delete;
  DtThreadedObject& operator=(DtThreadedObject const&) = delete;
  virtual ~DtThreadedObject();

  // Throws DtInvalidInput without a body, DtThreadAlreadyRunning while running, DtThreadCreationError when the
  // thread cannot be started.
  void start();
  // Throws DtThreadNotStarted when no thread was ever started. Waiting holds the object's lock until the
  // thread has ended, so a body must not call this object once a stop was requested.
  void stop(bool wait);
  void join();

  bool running() const;
  void setRunning(bool running);

  void setRunnableObject(DtRunnableSP runnable);
  DtRunnableSP runnableObject() const;

 private:
  bool myRunning;
  DtRunnableSP myRunnable;
  std::unique_ptr<DtThread> myThread;
  mutable DtMutex myMutex;
};

}  // namespace QORRti

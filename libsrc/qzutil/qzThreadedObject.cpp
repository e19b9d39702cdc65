#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzThreadedObject.h>

#include <exception>
#include <utility>

namespace QORRti {

DtThreadedObject::DtThreadedObject() : myRunning(false) {}

DtThreadedObject::DtThreadedObject(DtRunnableSP runnable) : myRunning(false), myRunnable(std::move(runnable)) {}

DtThreadedObject::~DtThreadedObject() {
  try {
    if (running() && myThread) stop(true);
  } catch (...) {
    try {
      join();
    } catch (...) {
    }
  }
  // A thread left by a stop without waiting still uses the body: wait for it before the body goes.
  myThread.reset();
}

void DtThreadedObject::start() {
  DtScopedLock lock(myMutex, true);
  if (!myRunnable) DT_THROW(DtInvalidInput, "Runnable pointer may not be null.");
  if (running()) DT_THROW(DtThreadAlreadyRunning, "Thread already running.");
  setRunning(true);
  // Waits for a thread left by an earlier stop without waiting.
  myThread.reset();

  bool started = false;
  std::unique_ptr<DtException> cause;
  try {
    auto threadStart = std::make_shared<DtThreadStart>(myRunnable.get());
    myThread = std::make_unique<DtThread>(threadStart);
    started = myThread->start() == 0;
  } catch (DtException const& e) {
    cause = std::make_unique<DtException>(e);
  } catch (std::exception const&) {
  }
  if (!started) {
    setRunning(false);
    myThread.reset();
    DT_THROW_CAUSE(DtThreadCreationError, "Failed to start.", cause.get());
  }
}

void DtThreadedObject::stop(bool wait) {
  DtScopedLock lock(myMutex, true);
  if (!myThread) DT_THROW(DtThreadNotStarted, "Thread must be started to be stopped.");
  if (running()) {
    if (wait) {
      myThread.reset();  // sets the stop flag, tells the body and joins
    } else {
      myThread->stop(false);
    }
  }
  setRunning(false);
}

void DtThreadedObject::join() {
  DtScopedLock lock(myMutex, true);
  if (!myThread) return;
  if (running()) {
    myThread->join();
    setRunning(false);
  }
}

bool DtThreadedObject::running() const {
  DtScopedLock lock(myMutex, true);
  return myRunning;
}

void DtThreadedObject::setRunning(bool running) {
  DtScopedLock lock(myMutex, true);
  myRunning = running;
}

void DtThreadedObject::setRunnableObject(DtRunnableSP runnable) {
  DtScopedLock lock(myMutex, true);
  if (running()) DT_THROW(DtThreadAlreadyRunning, "Thread already running.");
  if (!runnable) DT_THROW(DtInvalidInput, "Input may not be null.");
  // A thread left by a stop without waiting may still run the old body: it must end before that body is freed.
  myThread.reset();
  myRunnable = std::move(runnable);
}

DtRunnableSP DtThreadedObject::runnableObject() const {
  DtScopedLock lock(myMutex, true);
  return myRunnable;
}

}  // namespace QORRti

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzThread.h>
#include <pthread.h>

#include <exception>
#include <ostream>
#include <type_traits>
#include <utility>

namespace QORRti {

static_assert(sizeof(pthread_t) == sizeof(unsigned long) && std::is_integral<pthread_t>::value,
              "thread ids are carried as unsigned long");

namespace {

// Clears the running flag however the body ends.
class RunningGuard {
 public:
  RunningGuard(DtMutex& mutex, bool& running) : myMutex(mutex), myRunning(running) {
    DtScopedLock lock(myMutex, true);
    myRunning = true;
  }
  ~RunningGuard() {
    DtScopedLock lock(myMutex, true);
    myRunning = false;
  }

 private:
  DtMutex& myMutex;
  bool& myRunning;
};

// A failure to report is dropped; a cancellation arriving while reporting goes on.
template <typename Report>
void reportEscaped(Report report) {
  try {
    report();
  } catch (...) {
    if (!std::current_exception()) throw;
  }
}

char const kEscaped[] = "DtThread: exception escaped the thread body: ";

// An exception leaving a body must not end the process (one worker's failure crashed the whole program; issue 2):
// it is reported and the thread ends normally, so that joining it returns. Cancellation unwinds through here as a
// foreign exception (one the C++ runtime cannot capture) and must be let go.
void* threadRunHelper(void* arg) {
  DtThread* thread = static_cast<DtThread*>(arg);
  try {
    thread->run();
  } catch (DtException const& e) {
    reportEscaped([&] { DtWarn << kEscaped << e << std::flush; });  // one line per exception of the chain
  } catch (std::exception const& e) {
    reportEscaped([&] { DtWarn << kEscaped << e.what() << std::endl; });
  } catch (...) {
    if (!std::current_exception()) throw;
    reportEscaped([&] { DtWarn << kEscaped << "unknown exception" << std::endl; });
  }
  DtThreadExit(nullptr);
}

}  // namespace

DtThreadStart::DtThreadStart(DtRunnable* body) : myBody(body), myFunction(nullptr), myUserData(nullptr) {}

DtThreadStart::DtThreadStart(void (*function)(void*, bool volatile*), void* userData)
    : myBody(nullptr), myFunction(function), myUserData(userData) {}

void DtThreadStart::execute(bool volatile* stopFlag) {
  if (myFunction != nullptr) {
    myFunction(myUserData, stopFlag);
  } else if (myBody != nullptr) {
    myBody->execute(stopFlag);
  }
}

void DtThreadStart::stop() {
  if (myFunction == nullptr && myBody != nullptr) myBody->stop();
}

DtThread::DtThread(std::shared_ptr<DtThreadStart> start)
    : myThreadId(0), myStopFlag(true), myRunning(false), myStart(std::move(start)) {}

DtThread::~DtThread() {
  if (hasStarted()) stop(true);
}

int DtThread::start() {
  // The new thread's body waits on the lock until its id is recorded.
  DtScopedLock lock(myMutex, true);
  // A second thread on this object would never be joined and could still run the body after the object is gone.
  if (myThreadId != 0) return 1;
  myStopFlag = false;
  unsigned long id = 0;
  if (DtThreadCreate(threadRunHelper, this, &id) == nullptr) return 1;
  myThreadId = id;
  return 0;
}

bool DtThread::hasStarted() const {
  DtScopedLock lock(myMutex, true);
  return myThreadId != 0;
}

int DtThread::startInCurrentThread() {
  {
    DtScopedLock lock(myMutex, true);
    myStopFlag = false;
  }
  run();
  return 0;
}

void DtThread::run() {
  RunningGuard running(myMutex, myRunning);
  if (myStart) myStart->execute(&myStopFlag);
}

void DtThread::stop(bool wait) {
  if (!hasStarted()) return;
  {
    DtScopedLock lock(myMutex, true);
    if (!myStopFlag) {
      // The body polls the flag without the lock.
      __atomic_store_n(&myStopFlag, true, __ATOMIC_RELEASE);
      if (myStart) myStart->stop();
    }
  }
  if (wait && join() != 0) {
    // The thread cannot be joined (it is the caller, or already gone): it no longer counts as started.
    DtScopedLock lock(myMutex, true);
    myThreadId = 0;
  }
}

bool DtThread::stopped() {
  DtScopedLock lock(myMutex, true);
  return myStopFlag;
}

bool DtThread::isRunning() const {
  DtScopedLock lock(myMutex, true);
  return myRunning;
}

int DtThread::join() const {
  unsigned long id = 0;
  {
    DtScopedLock lock(myMutex, true);
    id = myThreadId;
  }
  // Joining waits for the body, which takes the lock as it ends: the lock is not held meanwhile.
  int const result = DtThreadJoin(id);
  if (result == 0) {
    DtScopedLock lock(myMutex, true);
    if (myThreadId == id) myThreadId = 0;
  }
  return result;
}

unsigned long DtThread::GetCurrentThreadHandle() { return DtGetThreadId(); }

void* DtThreadCreate(void* (*function)(void*), void* arg, unsigned long* id) {
  pthread_t thread;
  if (function == nullptr || pthread_create(&thread, nullptr, function, arg) != 0) {
    if (id != nullptr) *id = 0;
    return nullptr;
  }
  if (id != nullptr) *id = static_cast<unsigned long>(thread);
  return reinterpret_cast<void*>(static_cast<unsigned long>(thread));
}

void DtThreadExit(void* value) { pthread_exit(value); }

unsigned long DtGetThreadId() { return static_cast<unsigned long>(pthread_self()); }

int DtThreadJoin(unsigned long id) {
  // 0 is never a live thread; handing it to the system would crash instead of failing.
  if (id == 0) return 2;
  return pthread_join(static_cast<pthread_t>(id), nullptr) == 0 ? 0 : 2;
}

int DtThreadStop(unsigned long id) {
  if (id == 0) return 1;
  return pthread_cancel(static_cast<pthread_t>(id)) == 0 ? 0 : 1;
}

void DtThreadCleanUp(unsigned long) {}

}  // namespace QORRti

/*
 * Wraps a pthread condition variable used with a mutex supplied by the caller. init must come
 * before signal, broadcast or wait, which report an error while myCondition is null. A derived
 * class may point myCondition at a condition stored elsewhere.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/qzRdWrLock__rti__.h>

#include <cerrno>
#include <cmath>

namespace QORRti {

DtCondVar__rti__::DtCondVar__rti__(DtMutex__rti__* mutex)
    : myCondition(nullptr), myMutex(mutex), myOwnInitialised(false) {
  myClock.init();
}

DtCondVar__rti__::~DtCondVar__rti__() {
  if (myOwnInitialised) pthread_cond_destroy(&myOwnCondition);
}

int DtCondVar__rti__::init() {
  if (!myMutex) {
    throw DtException("DtException: DtCondVar:: Required mutex not supplied to ctor ", "DtCondVar__rti__::init",
                      "qzCondVar__rti__", __LINE__);
  }
  if (myOwnInitialised) return 0;
  myCondition = &myOwnCondition;
  myOwnInitialised = true;
  return pthread_cond_init(myCondition, nullptr);
}

int DtCondVar__rti__::destroy() {
  if (!myCondition) return EINVAL;
  pthread_cond_t* condition = myCondition;
  myCondition = nullptr;
  // Clearing the flag keeps the destructor from destroying the condition a second time, and lets
  // init make it anew.
  if (condition == &myOwnCondition) myOwnInitialised = false;
  return pthread_cond_destroy(condition);
}

int DtCondVar__rti__::signal() { return myCondition ? pthread_cond_signal(myCondition) : EINVAL; }
int DtCondVar__rti__::broadcast() { return myCondition ? pthread_cond_broadcast(myCondition) : EINVAL; }

// The caller must hold the mutex. Returns 0 when woken, 1 on timeout and -1 on error; zero or
// negative seconds wait without limit. A wake-up can be spurious, so the awaited state must be
// checked again.
int DtCondVar__rti__::wait(double seconds) {
  if (!myCondition || !myMutex) return -1;
  int result;
  if (seconds > 0) {
    // pthread_cond_timedwait takes an absolute time: a deadline of 100.25 becomes 100 s and
    // 250000000 ns.
    double deadline = myClock.absRealTime() + seconds;
    struct timespec until;
    double whole = std::floor(deadline);
    until.tv_sec = static_cast<time_t>(whole);
    until.tv_nsec = static_cast<long>(1000000000.0 * (deadline - whole));
    if (until.tv_nsec >= 1000000000L) until.tv_nsec = 999999999L;
    result = pthread_cond_timedwait(myCondition, myMutex->mutex(), &until);
  } else {
    result = pthread_cond_wait(myCondition, myMutex->mutex());
  }
  if (result == ETIMEDOUT) return 1;
  if (result == 0 || result == EINTR) return 0;
  // A shared mutex whose owner died: it is ours now, and the waiter goes on.
  if (result == EOWNERDEAD) {
    pthread_mutex_consistent(myMutex->mutex());
    return 0;
  }
  return -1;
}

}  // namespace QORRti

#pragma once

#include <memory>

namespace QORRti {

// A thread body. run() polls timeToStop() and returns soon after it turns true.
class DtRunnable {
 public:
  DtRunnable() : myStopFlag(nullptr) {}
  DtRunnable(DtRunnable const&) = delete;
  DtRunnable& operator=(DtRunnable const&) = delete;
  virtual ~DtRunnable() {}

  virtual void run() = 0;
  // Called on the stopping thread when a stop is requested; bodies that block override it to wake themselves.
  virtual void stop() {}

  // Attaches the running thread's stop flag, then runs the body.
  void execute(bool volatile* stopFlag) {
    myStopFlag = stopFlag;
    run();
  }
  // Only meaningful from within run(). The flag is set by the stopping thread: an atomic read, not a plain one.
  bool timeToStop() { return myStopFlag != nullptr && __atomic_load_n(myStopFlag, __ATOMIC_ACQUIRE); }

 protected:
  // From within run(): the body asks its own thread to stop (nothing when not run on a thread).
  void setTimeToStop() {
    if (myStopFlag != nullptr) __atomic_store_n(myStopFlag, true, __ATOMIC_RELEASE);
  }

 private:
  bool volatile* myStopFlag;
};

using DtRunnableSP = std::shared_ptr<DtRunnable>;

}  // namespace QORRti

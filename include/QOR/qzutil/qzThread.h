#pragma once

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzRunnable.h>

#include <memory>

namespace QORRti {

// What a DtThread runs: a plain function with user data when one is given, else a body.
class DtThreadStart {
 public:
  explicit DtThreadStart(DtRunnable* body);
  DtThreadStart(void (*function)(void*, bool volatile*), void* userData);

  void execute(bool volatile* stopFlag);
  // A function must watch the flag itself; only a body is told.
  void stop();

 private:
  DtRunnable* myBody;
  void (*myFunction)(void*, bool volatile*);
  void* myUserData;
};

// One body on one POSIX thread, with a stop flag that the body polls.
class DtThread {
 public:
  explicit DtThread(std::shared_ptr<DtThreadStart> start);
  DtThread(DtThread const&) = delete;
  DtThread& operator=(DtThread const&) = delete;
  virtual ~DtThread();

  // 0 when the thread was created, 1 when it could not be (or is already started and not yet joined).
  virtual int start();
  int startInCurrentThread();
  void run();
  // Sets the stop flag and tells the body; with wait, joins the thread.
  void stop(bool wait);

  bool hasStarted() const;
  bool stopped();
  bool isRunning() const;
  // Joins the thread; after a successful join the thread counts as not started.
  int join() const;

  static unsigned long GetCurrentThreadHandle();

 private:
  // Read and written under myMutex only; cleared by a successful join, which a const join() performs too.
  mutable unsigned long myThreadId;
  bool volatile myStopFlag;
  bool myRunning;
  std::shared_ptr<DtThreadStart> myStart;
  mutable DtMutex myMutex;
};

// Direct access to POSIX threads.
// Returns the new id as a pointer-sized value (also written through id), null on failure.
void* DtThreadCreate(void* (*function)(void*), void* arg, unsigned long* id);
[[noreturn]] void DtThreadExit(void* value);
unsigned long DtGetThreadId();
// 0, or 2 when the join fails.
int DtThreadJoin(unsigned long id);
// Requests cancellation: 0, or 1 when the request fails.
int DtThreadStop(unsigned long id);
void DtThreadCleanUp(unsigned long id);

}  // namespace QORRti

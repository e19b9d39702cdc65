/*
 * Tests the lock wrappers first within one process and then between a parent and forked children.
 * The process-shared tests place the raw pthread objects in a SharedMapping, build wrappers over
 * them on both sides, and initialise them once, in the parent before the fork. Children report
 * their progress through step, and their result through the exit status that finishChild returns.
 * A wait gives 0 when signalled and 1 when its time runs out.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/qzIpcRdWrLock__rti__.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "shmFixture.h"

using namespace QORRti;

namespace {

// Words shared with forked children, as a segment of shared memory would be.
struct SharedWords {
  pthread_mutex_t mutex;
  pthread_rwlock_t lock;
  pthread_cond_t condition;
  // Atomic because the parent polls it without holding a lock.
  std::atomic<int> step;
  // A plain int: the tests access it while holding the lock or mutex under test, so a wrong value
  // reveals a failed exclusion.
  int woken;
};

// Owns an anonymous shared mapping. It must exist before the fork, since children reach the same
// memory by inheriting it; there is no name to attach to later.
class SharedMapping {
 public:
  SharedMapping()
      : myWords(static_cast<SharedWords*>(
            ::mmap(nullptr, sizeof(SharedWords), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
    new (&myWords->step) std::atomic<int>(0);
    myWords->woken = 0;
  }
  ~SharedMapping() { ::munmap(myWords, sizeof(SharedWords)); }
  SharedWords* operator->() const { return myWords; }

 private:
  SharedWords* myWords;
};

// Polls every millisecond and gives up after 20 seconds, so a child that fails early makes the
// test fail instead of hang.
bool waitForStep(SharedWords* words, int step) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (words->step.load() < step) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(ProcessLocalLocksTest, MutexIsRecursiveAndLocksWork) {
  DtMutex__rti__ mutex;
  EXPECT_EQ(mutex.lock(), 0);
  EXPECT_EQ(mutex.lock(), 0);
  EXPECT_EQ(mutex.unlock(), 0);
  EXPECT_EQ(mutex.unlock(), 0);
  DtRdWrLock__rti__ lock;
  EXPECT_NE(lock.rdLock(), 0);  // not initialised yet
  EXPECT_EQ(lock.init(), 0);
  EXPECT_EQ(lock.rdLock(), 0);
  // A second read lock is granted while the first is held, and each needs its own unlock before
  // the writer below can enter.
  EXPECT_EQ(lock.rdLock(), 0);
  EXPECT_EQ(lock.rdUnlock(), 0);
  EXPECT_EQ(lock.rdUnlock(), 0);
  EXPECT_EQ(lock.wrLock(), 0);
  EXPECT_EQ(lock.wrUnlock(), 0);
}

TEST(ProcessLocalLocksTest, ConditionNeedsAMutex) {
  // Stays uninitialised, because init is expected to throw over the missing mutex.
  pthread_cond_t shared;
  DtCondVar__rti__ local(nullptr);
  DtIpcCondVar__rti__ ipc(&shared, nullptr);
  struct Case {
    DtCondVar__rti__* condition;
    char const* message;
    char const* source;
  } const cases[] = {
      {&local, "DtException: DtCondVar:: Required mutex not supplied to ctor ", "qzCondVar__rti__"},
      {&ipc, "DtException: DtIpcCondVar:: Required mutex not supplied to ctor ", "qzIpcCondVar__rti__"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      c.condition->init();
      ADD_FAILURE() << "no exception";
    } catch (DtException const& e) {
      EXPECT_STREQ(e.message(), c.message);
      EXPECT_NE(std::string(e.where().c_str()).find(c.source), std::string::npos) << e.where().c_str();
    }
  }
}

TEST(ProcessLocalLocksTest, TimedWaitRunsOutAndSignalWakes) {
  DtMutex__rti__ mutex;
  DtCondVar__rti__ condition(&mutex);
  ASSERT_EQ(condition.init(), 0);
  mutex.lock();
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(condition.wait(0.2), 1);
  // Asks for 150 ms although the wait was 200 ms, which leaves room for clock differences.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
  mutex.unlock();
  std::atomic<bool> ready{false};
  std::thread waker([&] {
    while (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mutex.lock();
    condition.signal();
    mutex.unlock();
  });
  mutex.lock();
  // Set while this thread holds the mutex. The waker cannot take the mutex until wait gives it up,
  // so its signal cannot come too early and be lost.
  ready = true;
  EXPECT_EQ(condition.wait(10), 0);
  mutex.unlock();
  waker.join();
}

TEST(ProcessSharedLocksTest, WritersOfTwoProcessesExcludeEachOther) {
  SharedMapping words;
  DtIpcRdWrLock__rti__ lock(&words->lock);
  ASSERT_EQ(lock.init(), 0);
  SharedWords* w = &*words.operator->();
  pid_t child = QorTest::startChild([w] {
    DtIpcRdWrLock__rti__ mine(&w->lock);  // constructed over the words, not initialised again
    if (mine.wrLock() != 0) return 2;
    w->step = 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Written at the end of the 200 ms hold: the parent reads 42 only if its own wrLock really
    // waited for this writer.
    w->woken = 42;
    mine.wrUnlock();
    return 0;
  });
  ASSERT_TRUE(waitForStep(w, 1));
  EXPECT_EQ(lock.wrLock(), 0);  // waits for the child's writer
  EXPECT_EQ(w->woken, 42);
  lock.wrUnlock();
  EXPECT_EQ(QorTest::finishChild(child, 20), 0);
  EXPECT_EQ(lock.destroy(), 0);
}

TEST(ProcessSharedLocksTest, SharedConditionWakesAWaiterInAnotherProcess) {
  SharedMapping words;
  SharedWords* w = &*words.operator->();
  DtIpcMutex__rti__ mutex(&w->mutex);
  ASSERT_EQ(mutex.init(), 0);
  DtIpcCondVar__rti__ condition(&w->condition, &mutex);
  ASSERT_EQ(condition.init(), 0);
  pid_t child = QorTest::startChild([w] {
    DtIpcMutex__rti__ m(&w->mutex);
    DtIpcCondVar__rti__ c(&w->condition, &m);
    m.lock();
    // Announced with the mutex held, so the parent's lock succeeds only after wait has released
    // it.
    w->step = 1;
    // Starts as neither success nor error. The loop repeats after a timeout or an early wakeup
    // while woken is 0, and stops at -1.
    int result = 1;
    while (w->woken == 0 && result != -1) result = c.wait(10);
    m.unlock();
    return result == 0 ? 0 : 3;
  });
  ASSERT_TRUE(waitForStep(w, 1));
  mutex.lock();  // the child waits on the condition and has given the mutex up
  // Changed under the mutex and before the signal, so the woken child finds its loop condition
  // fulfilled.
  w->woken = 1;
  EXPECT_EQ(condition.signal(), 0);
  mutex.unlock();
  EXPECT_EQ(QorTest::finishChild(child, 20), 0);
  // Without a signal the wait runs out.
  mutex.lock();
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(condition.wait(0.5), 1);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400));
  mutex.unlock();
  condition.destroy();
}

// A process that dies holding the shared mutex does not leave the others waiting for ever.
TEST(ProcessSharedLocksTest, MutexOfADeadOwnerCanBeTakenAgain) {
  SharedMapping words;
  SharedWords* w = &*words.operator->();
  DtIpcMutex__rti__ mutex(&w->mutex);
  ASSERT_EQ(mutex.init(), 0);
  pid_t child = QorTest::startChild([w] {
    DtIpcMutex__rti__ m(&w->mutex);
    // _exit runs no destructors, so nothing in the child releases the mutex.
    m.lock();
    ::_exit(0);
    return 0;
  });
  // The owner must have ended before the parent tries the lock; otherwise this would test an
  // ordinary wait.
  EXPECT_EQ(QorTest::finishChild(child, 20), 0);
  EXPECT_EQ(mutex.lock(), 0);
  EXPECT_EQ(mutex.unlock(), 0);
}

}  // namespace

/*
 * Checks a recursive mutex, the scoped guard that takes it, and a second guard that calls a pair
 * of plain functions. The mutex lets its owner in again, so a test cannot learn from its own
 * thread whether it is free; a helper asks from a second thread. A counting subclass and a plain
 * int that goes up and down show how often the guards lock and unlock.
 */
#include <QOR/qzutil/qzMutex.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using QORRti::DtMutex;
using QORRti::DtScopedLock;
using QORRti::DtScopedSequenceLock;

namespace {

// Asks from another thread whether the mutex is free; releases it again when it was.
bool otherThreadCanLock(DtMutex& m) {
  // A plain bool is enough: join() makes the thread's write visible before it is read here.
  bool got = false;
  std::thread t([&] {
    got = m.tryLock();
    if (got) m.unlock();
  });
  t.join();
  return got;
}

// A mutex that counts the calls a guard makes on it.
class CountingMutex : public DtMutex {
 public:
  // Only lock and unlock are counted. A successful probe by otherThreadCanLock enters through
  // tryLock, so it adds an unlock without a lock.
  void lock() override {
    ++myLocks;
    DtMutex::lock();
  }
  void unlock() override {
    ++myUnlocks;
    DtMutex::unlock();
  }
  int myLocks = 0;
  int myUnlocks = 0;
};

}  // namespace

TEST(DtMutexTest, RecursiveLockNeedsAsManyUnlocks) {
  DtMutex m;
  m.lock();
  m.lock();
  EXPECT_TRUE(m.tryLock());  // third level, same thread
  EXPECT_FALSE(otherThreadCanLock(m));
  m.unlock();
  m.unlock();
  // Three levels were taken and two given back, so one still keeps other threads out.
  EXPECT_FALSE(otherThreadCanLock(m));
  m.unlock();
  EXPECT_TRUE(otherThreadCanLock(m));
}

TEST(DtMutexTest, CopyIsIndependentAndUnlocked) {
  DtMutex source;
  source.lock();
  DtMutex copy(source);
  EXPECT_TRUE(otherThreadCanLock(copy));
  EXPECT_FALSE(otherThreadCanLock(source));

  DtMutex target;
  target = source;  // changes nothing: target stays free
  EXPECT_TRUE(otherThreadCanLock(target));
  source.unlock();
}

TEST(DtMutexTest, ExcludesOtherThreads) {
  DtMutex m;
  // Deliberately not atomic: without mutual exclusion, lost updates could leave the total below
  // 20000.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        DtScopedLock guard(m, true);
        ++counter;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 4 * 5000);
}

TEST(DtScopedLockTest, UnlockedGuardNeverTouchesMutex) {
  CountingMutex m;
  { DtScopedLock guard(m, false); }
  EXPECT_EQ(m.myLocks, 0);
  EXPECT_EQ(m.myUnlocks, 0);
}

TEST(DtScopedLockTest, HoldsAtMostOneLevel) {
  CountingMutex m;
  {
    DtScopedLock guard(m, false);
    guard.lock();
    guard.lock();
    EXPECT_EQ(m.myLocks, 1);
    guard.unlock();
    guard.unlock();
    EXPECT_EQ(m.myUnlocks, 1);
    EXPECT_TRUE(otherThreadCanLock(m));  // fully released
  }
  EXPECT_EQ(m.myLocks, 1);
  EXPECT_EQ(m.myUnlocks, 2);  // the probe's own unlock; the destructor of an unlocked guard adds none
}

TEST(DtScopedLockTest, ConditionFollowsLockedFlag) {
  DtMutex m;
  DtScopedLock guard(m, true);
  EXPECT_TRUE(guard.locked());
  EXPECT_TRUE(guard ? true : false);
  // The guard converts to a pointer, its own address while locked and null otherwise, which is
  // what the conditions around this line test.
  EXPECT_EQ(static_cast<const void*>(guard), static_cast<const void*>(&guard));
  guard.unlock();
  EXPECT_FALSE(guard.locked());
  EXPECT_FALSE(guard ? true : false);
  EXPECT_TRUE(otherThreadCanLock(m));
}

TEST(DtScopedLockTest, DestructorReleases) {
  DtMutex m;
  {
    DtScopedLock guard(m, true);
    EXPECT_FALSE(otherThreadCanLock(m));
  }
  EXPECT_TRUE(otherThreadCanLock(m));
}

namespace {
void countUp(void* data) { ++*static_cast<int*>(data); }
void countDown(void* data) { --*static_cast<int*>(data); }
}  // namespace

TEST(DtScopedSequenceLockTest, EachCopyHoldsOneAcquisition) {
  int held = 0;
  {
    DtScopedSequenceLock first(&held, countUp, countDown);
    EXPECT_EQ(held, 1);
    {
      // Copying calls the lock function again, and each destructor calls the unlock function once,
      // so the count returns to 1 and then 0.
      DtScopedSequenceLock second(first);
      EXPECT_EQ(held, 2);
    }
    EXPECT_EQ(held, 1);
  }
  EXPECT_EQ(held, 0);
}

TEST(DtScopedSequenceLockTest, NullFunctionsAreSkipped) {
  int held = 0;
  { DtScopedSequenceLock onlyUnlock(&held, nullptr, countDown); }
  // Only countDown ran. The next block starts from -1, and its lone countUp brings the count back
  // to 0.
  EXPECT_EQ(held, -1);
  { DtScopedSequenceLock onlyLock(&held, countUp, nullptr); }
  EXPECT_EQ(held, 0);
  { DtScopedSequenceLock none(&held, nullptr, nullptr); }
  EXPECT_EQ(held, 0);
}

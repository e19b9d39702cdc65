#include <QOR/qzutil/qzThreadSafe.h>
#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

using QORRti::DtThreadSafe;

TEST(DtThreadSafeTest, ValueConversionAndAssignment) {
  DtThreadSafe<bool> flag = false;
  EXPECT_FALSE(static_cast<bool>(flag));
  flag = true;
  EXPECT_TRUE(static_cast<bool>(flag));

  DtThreadSafe<std::deque<int>> queue(std::deque<int>{1, 2});
  std::deque<int> copy = queue;
  EXPECT_EQ(copy, (std::deque<int>{1, 2}));
  DtThreadSafe<std::deque<int>> other(queue);
  other->push_back(3);
  EXPECT_EQ(queue->size(), 2u);
  EXPECT_EQ(other->size(), 3u);
}

TEST(DtThreadSafeTest, NestedAccessInOneExpressionDoesNotDeadlock) {
  DtThreadSafe<std::deque<int>> queue;
  queue->push_back(7);
  queue->push_back(queue->front());
  EXPECT_EQ(static_cast<std::deque<int>>(queue), (std::deque<int>{7, 7}));
}

TEST(DtThreadSafeTest, NamedProxyHoldsLockForBlock) {
  DtThreadSafe<std::deque<int>> queue;
  // Several steps under one lock: another thread's push must not land between them.
  std::thread writer;
  {
    DtThreadSafe<std::deque<int>>::LockedProxy locked = queue.operator->();
    locked->push_back(1);
    writer = std::thread([&] { queue->push_back(99); });
    for (int i = 2; i <= 50; ++i) {
      locked->push_back(i);
      std::this_thread::yield();
    }
  }
  writer.join();
  std::deque<int> result = queue;
  ASSERT_EQ(result.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(result[i], i + 1);
  EXPECT_EQ(result.back(), 99);
}

TEST(DtThreadSafeTest, ConcurrentPushesAllArrive) {
  DtThreadSafe<std::deque<int>> queue;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) queue->push_back(t * kPerThread + i);
    });
  }
  for (auto& t : threads) t.join();
  std::deque<int> all = queue;
  ASSERT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
  std::vector<bool> seen(all.size(), false);
  for (int v : all) {
    ASSERT_FALSE(seen[v]);
    seen[v] = true;
  }
}

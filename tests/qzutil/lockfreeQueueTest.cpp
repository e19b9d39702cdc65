/*
 * Checks two queues of pointers: one with a fixed capacity that refuses a push when full, and one
 * that grows from zero nodes. Each is first driven by a single thread, where order and content can
 * be checked exactly, and then by several. The queues hold only pointers, so the items live in
 * arrays or vectors of the test that outlast the queue's use of them. In the threaded tests a
 * deadline turns a lost item into a failed check where the loops would otherwise spin forever.
 */
#include <QOR/qzutil/qzLockfreeQueue.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using QORRti::DtLockfreeMpmcQueue;
using QORRti::DtLockfreeQueue;

namespace {
struct Item {
  int value;
};
}  // namespace

TEST(DtLockfreeQueueTest, CapacityFourRefusesFifth) {
  Item items[6] = {{0}, {1}, {2}, {3}, {4}, {5}};
  DtLockfreeQueue<Item*> q(4);
  EXPECT_TRUE(q.empty());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(q.push(&items[i]));
    EXPECT_EQ(q.writtenAvailableForConsumption(), static_cast<size_t>(i + 1));
    // size() gives the capacity: it is 4 after the first push already, while the count of waiting
    // items climbs from 1 to 4.
    EXPECT_EQ(q.size(), 4u);
  }
  EXPECT_EQ(q.writeAvailableForProduction(), 0u);
  EXPECT_FALSE(q.push(&items[4]));
  EXPECT_EQ(q._read_available(), 4u);

  Item* out = nullptr;
  ASSERT_TRUE(q.pop(out));
  EXPECT_EQ(out, &items[0]);
  EXPECT_EQ(q.writtenAvailableForConsumption(), 3u);
  // One pop frees one slot, so this push fits and the next is refused again.
  EXPECT_TRUE(q.push(&items[5]));
  EXPECT_FALSE(q.push(&items[4]));
  EXPECT_EQ(q.size(), 4u);

  // 0 has been popped and 4 was refused each time, so 5 follows 3.
  for (int expected : {1, 2, 3, 5}) {
    ASSERT_TRUE(q.pop(out));
    EXPECT_EQ(out->value, expected);
  }
  // Preset to a known pointer to show that a failed pop leaves its argument alone.
  Item* untouched = &items[0];
  EXPECT_FALSE(q.pop(untouched));
  EXPECT_EQ(untouched, &items[0]);
  EXPECT_TRUE(q.empty());
}

TEST(DtLockfreeQueueTest, DestroyingNonEmptyQueueLeavesItemsAlone) {
  std::vector<Item> items(3, Item{42});
  {
    DtLockfreeQueue<Item*> q(8);
    for (auto& i : items) ASSERT_TRUE(q.push(&i));
  }
  for (auto& i : items) EXPECT_EQ(i.value, 42);
}

TEST(DtLockfreeQueueTest, ProducerAndConsumerThreadsKeepOrder) {
  constexpr int kCount = 20000;
  std::vector<Item> items(kCount);
  for (int i = 0; i < kCount; ++i) items[i].value = i;
  // With 16 slots for 20000 items the producer is likely to meet a full queue often, which
  // exercises the retry path.
  DtLockfreeQueue<Item*> q(16);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);

  std::thread producer([&] {
    int next = 0;
    while (next < kCount && std::chrono::steady_clock::now() < deadline) {
      if (q.push(&items[next])) {
        ++next;
      } else {
        std::this_thread::yield();
      }
    }
  });
  std::vector<int> received;
  received.reserve(kCount);
  while (static_cast<int>(received.size()) < kCount && std::chrono::steady_clock::now() < deadline) {
    Item* out = nullptr;
    if (q.pop(out)) {
      received.push_back(out->value);
    } else {
      std::this_thread::yield();
    }
  }
  // Join before the first ASSERT: a failing one returns from the test, and destroying a thread
  // that is still joinable ends the process.
  producer.join();
  ASSERT_EQ(received.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(received[i], i);
}

TEST(DtLockfreeMpmcQueueTest, GrowsFromZeroNodes) {
  constexpr int kCount = 5000;
  std::vector<Item> items(kCount);
  DtLockfreeMpmcQueue<Item*> q(0);
  EXPECT_TRUE(q.empty());
  for (auto& i : items) ASSERT_TRUE(q.push(&i));
  EXPECT_FALSE(q.empty());
  Item* out = nullptr;
  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(q.pop(out));
    EXPECT_EQ(out, &items[i]);
  }
  EXPECT_FALSE(q.pop(out));
  EXPECT_TRUE(q.empty());
}

TEST(DtLockfreeMpmcQueueTest, EveryItemDeliveredExactlyOnceUnderContention) {
  constexpr int kProducers = 4;
  constexpr int kConsumers = 4;
  constexpr int kPerProducer = 5000;
  constexpr int kTotal = kProducers * kPerProducer;
  std::vector<Item> items(kTotal);
  for (int i = 0; i < kTotal; ++i) items[i].value = i;
  // Counts per item, indexed by value: a lost item stays at 0 and one delivered twice reaches 2.
  // Atomic, because several consumers could hit the same entry if the queue delivered twice.
  std::vector<std::atomic<int>> deliveries(kTotal);
  for (auto& d : deliveries) d = 0;

  DtLockfreeMpmcQueue<Item*> q(0);
  std::atomic<int> consumed{0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::vector<std::thread> threads;
  for (int p = 0; p < kProducers; ++p) {
    // p is captured by value because the loop changes it while the thread runs. Producer 2 pushes
    // items 10000 to 14999, so the ranges never overlap.
    threads.emplace_back([&, p] {
      for (int i = 0; i < kPerProducer; ++i) {
        while (!q.push(&items[p * kPerProducer + i]) && std::chrono::steady_clock::now() < deadline) {
        }
      }
    });
  }
  for (int c = 0; c < kConsumers; ++c) {
    threads.emplace_back([&] {
      // Stops on the shared total, not on an empty queue, which may only mean that the producers
      // are behind.
      while (consumed.load() < kTotal && std::chrono::steady_clock::now() < deadline) {
        Item* out = nullptr;
        if (q.pop(out)) {
          deliveries[out->value].fetch_add(1);
          consumed.fetch_add(1);
        } else {
          std::this_thread::yield();
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(consumed.load(), kTotal);
  for (int i = 0; i < kTotal; ++i) ASSERT_EQ(deliveries[i].load(), 1) << "item " << i;
  EXPECT_TRUE(q.empty());
}

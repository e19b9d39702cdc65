#include <QOR/qzutil/qzCliServer.h>
#include <QOR/qzutil/qzMsgBufferPool.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

using QORRti::DtMsgBufferPool;

namespace {

struct PoolOn {
  bool const was = DtMsgBufferPool::enabled();
  PoolOn() { DtMsgBufferPool::setEnabled(true); }
  ~PoolOn() { DtMsgBufferPool::setEnabled(was); }
};

TEST(MsgBufferPool, SizeClassesAndLargeBlocks) {
  PoolOn on;
  struct Case {
    std::size_t request, capacity;
  } const cases[] = {{0, 64},       {1, 64},       {64, 64},       {65, 128},       {100, 128},
                     {4096, 4096}, {4097, 8192}, {2100, 4096}, {65536, 65536}, {65537, 65537}};
  for (auto const& c : cases) {
    std::size_t got = 0;
    void* b = DtMsgBufferPool::allocate(c.request, got);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(got, c.capacity) << c.request;
    EXPECT_EQ(DtMsgBufferPool::blockSize(c.request), c.capacity) << c.request;
    std::memset(b, 0xA5, got);  // the whole capacity is usable
    DtMsgBufferPool::release(b, got);
  }
}

TEST(MsgBufferPool, ReusesReleasedBlocksOfTheSameClass) {
  PoolOn on;
  std::size_t cap = 0;
  void* a = DtMsgBufferPool::allocate(3000, cap);
  DtMsgBufferPool::release(a, cap);
  std::size_t again = 0;
  void* b = DtMsgBufferPool::allocate(2100, again);
  EXPECT_EQ(b, a);
  EXPECT_EQ(again, cap);
  DtMsgBufferPool::release(b, again);
}

// Released blocks are kept idle only up to the limit; beyond it they are freed, so a drained backlog does not
// stay with the process.
TEST(MsgBufferPool, KeepsIdleBlocksOnlyUpToTheLimit) {
  PoolOn on;
  std::size_t const wasLimit = DtMsgBufferPool::idleLimit();
  EXPECT_EQ(wasLimit, DtMsgBufferPool::theDefaultIdleLimit);
  for (std::size_t limit : {std::size_t(0), std::size_t(1) << 30}) {
    DtMsgBufferPool::setIdleLimit(limit);
    std::vector<void*> out;
    std::size_t cap = 0;
    for (int i = 0; i < 5; ++i) out.push_back(DtMsgBufferPool::allocate(3000, cap));
    std::size_t const before = DtMsgBufferPool::idleBytes();
    for (void* b : out) DtMsgBufferPool::release(b, cap);
    EXPECT_EQ(DtMsgBufferPool::idleBytes(), limit == 0 ? before : before + 5 * cap) << limit;
  }
  DtMsgBufferPool::setIdleLimit(wasLimit);
}

// Blocks made on one thread and freed on another (the sender/receiver pattern) stay distinct while out and
// are all returned; nothing is handed out twice.
TEST(MsgBufferPool, CrossThreadReleaseNeverHandsOutABlockTwice) {
  PoolOn on;
  std::vector<void*> out;
  std::size_t cap = 0;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 200; ++i) out.push_back(DtMsgBufferPool::allocate(2500, cap));
    std::set<void*> distinct(out.begin(), out.end());
    ASSERT_EQ(distinct.size(), out.size());
    std::thread other([&] {
      for (void* b : out) DtMsgBufferPool::release(b, cap);
    });
    other.join();
    out.clear();
  }
}

// A block taken while the pool was off may be returned while it is on, and the other way round.
TEST(MsgBufferPool, SwitchingWhileBlocksAreOut) {
  PoolOn restoreAfterwards;
  std::size_t capOff = 0, capOn = 0;
  DtMsgBufferPool::setEnabled(false);
  void* off = DtMsgBufferPool::allocate(5000, capOff);
  EXPECT_EQ(capOff, 5000u);
  DtMsgBufferPool::setEnabled(true);
  void* on = DtMsgBufferPool::allocate(5000, capOn);
  EXPECT_EQ(capOn, 8192u);
  DtMsgBufferPool::release(off, capOff);
  DtMsgBufferPool::setEnabled(false);
  DtMsgBufferPool::release(on, capOn);
}

// Message object blocks: a thread that ends hands its cached blocks back to the shared stock, whether it released
// blocks (a send thread) or only took them (a receive thread, whose messages another thread frees).
TEST(MsgObjectPool, AnEndingThreadHandsItsCachedBlocksBack) {
  PoolOn on;
  using QORRti::DtMsgObjectPool;
  std::vector<void*> blocks;
  for (int i = 0; i < 200; ++i) blocks.push_back(DtMsgObjectPool::allocate(300));
  std::thread releasing([&] {
    for (void* b : blocks) DtMsgObjectPool::release(b, 300);
  });
  releasing.join();
  std::size_t const idle = DtMsgObjectPool::idleBlocks();
  EXPECT_GE(idle, 200u) << "the releasing thread's cache went to the stock when it ended";
  void* taken = nullptr;
  std::thread taking([&] { taken = DtMsgObjectPool::allocate(300); });  // fills its cache with a batch
  taking.join();
  EXPECT_EQ(DtMsgObjectPool::idleBlocks(), idle - 1) << "only the block still out is missing";
  DtMsgObjectPool::release(taken, 300);
  EXPECT_EQ(DtMsgObjectPool::idleBlocks(), idle);
  // Larger objects are plain allocations.
  void* large = DtMsgObjectPool::allocate(DtMsgObjectPool::theBlockSize + 1);
  std::memset(large, 0, DtMsgObjectPool::theBlockSize + 1);
  DtMsgObjectPool::release(large, DtMsgObjectPool::theBlockSize + 1);
  EXPECT_EQ(DtMsgObjectPool::idleBlocks(), idle);
}

}  // namespace

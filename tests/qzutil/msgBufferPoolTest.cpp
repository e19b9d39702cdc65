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

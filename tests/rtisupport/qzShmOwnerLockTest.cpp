// The lock word of the shared-memory queue: processes that share it exclude each other, a holder that has died is
// taken over, and whatever value another process wrote into the word ends each wait within its bound.
#include <QOR/rtisupport/qzShmOwnerLock__rti__.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "shmFixture.h"

namespace {

using Lock = QORRti::DtShmOwnerLock__rti__;
using Result = Lock::Result;

// Words shared with forked children, gone with the test's process.
struct Shared {
  Shared() {
    void* p = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    words = p == MAP_FAILED ? nullptr : static_cast<std::uint32_t*>(p);
  }
  ~Shared() {
    if (words) ::munmap(words, 4096);
  }
  std::uint32_t* words;
};

TEST(ShmOwnerLock, ProcessesSharingTheWordExcludeEachOther) {
  Shared shared;
  ASSERT_NE(shared.words, nullptr);
  Lock lock(&shared.words[0]);
  lock.init();
  std::uint32_t* counter = &shared.words[1];
  int const rounds = 20000;
  auto body = [&] {
    Lock mine(&shared.words[0]);
    for (int i = 0; i < rounds; ++i) {
      if (mine.lock(10.0) != Result::theTaken) return 2;
      // A plain read and write: only the lock keeps them apart.
      std::uint32_t const seen = *static_cast<std::uint32_t volatile*>(counter);
      *static_cast<std::uint32_t volatile*>(counter) = seen + 1;
      if (!mine.unlock()) return 3;
    }
    return 0;
  };
  pid_t const a = QorTest::startChild(body);
  pid_t const b = QorTest::startChild(body);
  EXPECT_EQ(QorTest::finishChild(a, 60.0), 0);
  EXPECT_EQ(QorTest::finishChild(b, 60.0), 0);
  EXPECT_EQ(*counter, static_cast<std::uint32_t>(2 * rounds));
  EXPECT_EQ(lock.holder(), 0u);
}

TEST(ShmOwnerLock, AHolderThatDiedIsTakenOver) {
  Shared shared;
  ASSERT_NE(shared.words, nullptr);
  Lock lock(&shared.words[0]);
  lock.init();
  pid_t const holder = QorTest::startChild([&] {
    Lock theirs(&shared.words[0]);
    return theirs.lock(1.0) == Result::theTaken ? 0 : 1;  // ends holding it
  });
  ASSERT_EQ(QorTest::finishChild(holder, 10.0), 0);
  EXPECT_EQ(lock.holder(), static_cast<std::uint32_t>(holder));
  EXPECT_EQ(lock.lock(5.0), Result::theTakenOver);
  EXPECT_EQ(lock.holder(), Lock::callerId());
  EXPECT_TRUE(lock.unlock());
}

struct WordCase {
  char const* name;
  std::uint32_t value;
  Result expected;
};

class ShmOwnerLockWord : public ::testing::TestWithParam<WordCase> {};

// Values another process may have written: each lock attempt ends within its bound with a result that says so.
TEST_P(ShmOwnerLockWord, AnyValueEndsTheWaitWithinItsBound) {
  WordCase const c = GetParam();
  Shared shared;
  ASSERT_NE(shared.words, nullptr);
  std::uint32_t const value = c.value == 0 ? Lock::callerId() : c.value == 1 ? static_cast<std::uint32_t>(::getppid())
                                                                            : c.value;
  shared.words[0] = value;
  Lock lock(&shared.words[0]);
  auto const start = std::chrono::steady_clock::now();
  EXPECT_EQ(lock.lock(0.2), c.expected);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the wait was not bounded";
  if (c.expected == Result::theTaken || c.expected == Result::theTakenOver) {
    EXPECT_TRUE(lock.unlock());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShmOwnerLockWord,
    ::testing::Values(WordCase{"ThisThread", 0, Result::theNamesCaller},
                      WordCase{"ALiveProcess", 1, Result::theTimedOut},
                      WordCase{"NoSuchThread", 0x3ffffff0u, Result::theTakenOver},
                      WordCase{"NoSuchThreadWithWaiters", 0xbffffff0u, Result::theTakenOver},
                      WordCase{"OnlyTheWaitersBit", 0x80000000u, Result::theTaken},
                      WordCase{"AllBits", 0xffffffffu, Result::theTakenOver}),
    [](::testing::TestParamInfo<WordCase> const& info) { return info.param.name; });

}  // namespace

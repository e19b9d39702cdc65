/*
 * Checks who owns the bytes in a VariableLengthData: setData and the sized constructor copy them,
 * setDataPointer borrows the caller's buffer, and takeDataPointer hands a buffer over together
 * with the function that frees it. Copies and assignments made from any of these get bytes of
 * their own. Releases are seen through a counting delete function that writes two globals shared
 * by the tests, so a test that reads the counter sets it to 0 first. The remaining tests reuse a
 * holder's own bytes as its input and make holders on several threads at once.
 */
#include <RTI/VariableLengthData.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

using rti1516e::VariableLengthData;

namespace {
int theDeleteCount = 0;
void* theDeleted = nullptr;
// Frees with array delete on char, so a buffer given along with this function must come from new
// char[].
void countingDelete(void* p) {
  ++theDeleteCount;
  theDeleted = p;
  delete[] static_cast<char*>(p);
}
}  // namespace

TEST(VariableLengthData, EmptyStates) {
  VariableLengthData empty;
  EXPECT_EQ(nullptr, empty.data());
  EXPECT_EQ(0u, empty.size());
  VariableLengthData copy(empty);
  EXPECT_EQ(0u, copy.size());

  char bytes[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(0u, VariableLengthData(bytes, 0).size());
  // The size 5 is dropped together with the null pointer, so a loop up to size() does not read
  // through null.
  VariableLengthData nullFive(nullptr, 5);
  EXPECT_EQ(nullptr, nullFive.data());
  EXPECT_EQ(0u, nullFive.size());

  // A null pointer never comes with a size, whichever way it was given.
  VariableLengthData borrowed;
  borrowed.setDataPointer(nullptr, 5);
  EXPECT_EQ(0u, borrowed.size());
  borrowed.takeDataPointer(nullptr, 5, &countingDelete);
  EXPECT_EQ(0u, borrowed.size());
}

TEST(VariableLengthData, OwnedBorrowedAndTaken) {
  char callers[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  {
    VariableLengthData borrowed;
    borrowed.setDataPointer(callers, 10);
    EXPECT_EQ(callers, borrowed.data());
    VariableLengthData copy(borrowed);
    EXPECT_NE(callers, copy.data());
    EXPECT_EQ(0, std::memcmp(callers, copy.data(), 10));
    VariableLengthData assigned;
    assigned = borrowed;
    EXPECT_NE(callers, assigned.data());
  }
  // The holder that borrowed this stack array is gone by now, and the array must be untouched.
  EXPECT_EQ(9, callers[9]);

  theDeleteCount = 0;
  char* taken = new char[4]{1, 2, 3, 4};
  {
    VariableLengthData holder;
    holder.takeDataPointer(taken, 4, &countingDelete);
    VariableLengthData copy(holder);
    EXPECT_NE(taken, copy.data());
    // Replacing taken bytes frees them at once, through the function they came with and with the
    // same pointer. The copy made before has its own bytes, so its end does not raise the count,
    // which is still 1 after the scope.
    holder.setData("ab", 2);
    EXPECT_EQ(1, theDeleteCount);
    EXPECT_EQ(taken, theDeleted);
  }
  EXPECT_EQ(1, theDeleteCount);

  {
    VariableLengthData holder;
    holder.takeDataPointer(new char[3], 3);  // released with array delete
    // The delete function that comes with a null pointer is not called, neither here nor when the
    // holder ends, so the count stays at 1.
    holder.takeDataPointer(nullptr, 0, &countingDelete);
  }
  EXPECT_EQ(1, theDeleteCount);
}

// Borrowing over every earlier state: a borrowed record is reset in place, an owned one releases its bytes
// once, and a null pointer never keeps a size.
TEST(VariableLengthData, BorrowingOverEveryState) {
  enum class Before { none, borrowed, copied, taken };
  struct Case {
    char const* name;
    Before before;
    bool nullPointer;
    // Counts calls of countingDelete only. Copied bytes are not freed through it, so the copied
    // rows expect 0 just like the borrowed ones.
    int released;
  };
  Case const cases[] = {
      {"no record, buffer", Before::none, false, 0},    {"no record, null", Before::none, true, 0},
      {"borrowed, buffer", Before::borrowed, false, 0}, {"borrowed, null", Before::borrowed, true, 0},
      {"copied, buffer", Before::copied, false, 0},     {"copied, null", Before::copied, true, 0},
      {"taken, buffer", Before::taken, false, 1},       {"taken, null", Before::taken, true, 1},
  };
  char earlier[3] = {7, 8, 9};
  char buffer[6] = {1, 2, 3, 4, 5, 6};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    theDeleteCount = 0;
    {
      VariableLengthData data;
      if (c.before == Before::borrowed) data.setDataPointer(earlier, 3);
      if (c.before == Before::copied) data.setData(earlier, 3);
      if (c.before == Before::taken) data.takeDataPointer(new char[3]{1, 2, 3}, 3, &countingDelete);
      data.setDataPointer(c.nullPointer ? nullptr : buffer, 6);
      EXPECT_EQ(c.released, theDeleteCount);
      EXPECT_EQ(c.nullPointer ? nullptr : static_cast<void const*>(buffer), data.data());
      EXPECT_EQ(c.nullPointer ? 0u : 6u, data.size());
      // Borrowed again, as a reflect's kept map does for every update.
      data.setDataPointer(earlier, 2);
      EXPECT_EQ(static_cast<void const*>(earlier), data.data());
      EXPECT_EQ(2u, data.size());
      data.setDataPointer(nullptr, 4);
      EXPECT_EQ(0u, data.size());
    }
    // Borrowed bytes are never released with the record.
    EXPECT_EQ(c.released, theDeleteCount);
  }
  EXPECT_EQ(9, earlier[2]);
  EXPECT_EQ(6, buffer[5]);
}

TEST(VariableLengthData, SelfReferencesAreSafe) {
  VariableLengthData data("hello", 5);
  // The source is the holder's own buffer. Freeing the old bytes before copying the new ones would
  // read freed memory.
  data.setData(data.data(), data.size());
  EXPECT_EQ(0, std::memcmp("hello", data.data(), 5));
  data = data;
  EXPECT_EQ(5u, data.size());
  // The holder is given the pointer it already holds, so it must not free the old bytes as it
  // takes the new ones.
  data.takeDataPointer(const_cast<void*>(data.data()), 5);
  EXPECT_EQ(0, std::memcmp("hello", data.data(), 5));
  // Borrowing a prefix of its own bytes shrinks the size from 5 to 4, and the bytes must stay
  // readable afterwards.
  data.setDataPointer(const_cast<void*>(data.data()), 4);
  EXPECT_EQ(4u, data.size());
  EXPECT_EQ(0, std::memcmp("hell", data.data(), 4));

  VariableLengthData none;
  data = none;
  EXPECT_EQ(nullptr, data.data());
}

TEST(VariableLengthData, RecordsComeFromASharedPool) {
  std::vector<std::thread> threads;
  // Four threads make two holders in each of 2000 rounds, 16000 in all, so creation and release
  // overlap between threads.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 2000; ++i) {
        VariableLengthData a("x", 1);
        VariableLengthData b(a);
        EXPECT_EQ(1u, b.size());
      }
    });
  for (std::thread& t : threads) t.join();
}

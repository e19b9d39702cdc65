#pragma once

// The shared-memory rings' index and subscriber-count setters, checked alike on each queue that has them.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace QorTest {

// An index setter given bucket stores it and gives after, the bucket that follows it.
struct IndexSetterCase {
  unsigned int bucket, after;
};

template <class Queue>
void expectIndexSettersGiveTheNext(Queue& queue, unsigned int id, std::vector<IndexSetterCase> const& cases) {
  for (IndexSetterCase const& c : cases) {
    EXPECT_EQ(queue.updateFront(id, c.bucket), c.after) << c.bucket;
    EXPECT_EQ(queue.queueFront(id), c.bucket);
    EXPECT_EQ(queue.updateBack(c.bucket), c.after) << c.bucket;
    EXPECT_EQ(queue.queueBack(), c.bucket);
    EXPECT_EQ(queue.updateBackstop(c.bucket), c.after) << c.bucket;
    EXPECT_EQ(queue.queueBackstop(), c.bucket);
  }
}

// A count setter's step: what it gives and what the queue then holds, read back by the test's own reader.
struct CountSetterStep {
  char const* step;
  std::function<unsigned int()> run;
  unsigned int count;
};

inline void expectCountSetters(std::vector<CountSetterStep> const& steps, std::function<unsigned int()> const& held) {
  for (CountSetterStep const& c : steps) {
    EXPECT_EQ(c.run(), c.count) << c.step;
    EXPECT_EQ(held(), c.count) << c.step;
  }
}

}  // namespace QorTest

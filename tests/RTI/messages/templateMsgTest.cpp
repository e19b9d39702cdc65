// Template messages: parameters laid back to back after the header, arrays counted by a size parameter that
// later parameters move with, the refusal of more elements than the count, iteration and the trace.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "rtiTemplateMsg.h"

namespace {

// A count, the array it counts and a scalar behind the array.
class CountedValuesMsg : public DtRtiTemplateMsg {
 public:
  CountedValuesMsg() : DtRtiTemplateMsg(DtNewFomClassesMsgKind) {
    count = new DtRtiU32SizeParam("Count");
    // The comma operator runs addParameter() first and reads minSize() after it, so each recorded
    // size already includes the parameter just added.
    sizeAfterCount = (addParameter(count), minSize());
    values = new DtRtiU32ArrayParam("Values", count);
    sizeAfterArray = (addParameter(values), minSize());
    tail = new DtRtiU32Param("Tail");
    addParameter(tail);
    // This comes after the last addParameter(), so minSize() covers all three parameters and the
    // empty message starts at 32 bytes.
    initDtRtiMsg(minSize(), DtNewFomClassesMsgKind, nullptr);
  }
  // The flag is ignored and nothing is copied: the result is a new, empty message with a count of
  // zero.
  DtRtiMsg* clone(bool) const override { return new CountedValuesMsg; }
  // Room for n elements at the array's end, as a message class grows its arrays.
  void grow(unsigned int n) {
    // Bytes go in before the count is raised because the array's end follows the count. Growing an
    // empty array by 3 inserts 12 bytes at offset 28 and pushes the tail from 28 to 40; with the
    // count raised first, the end would already lie past the tail.
    insertBytes(static_cast<int>(values->endOffset()), static_cast<int>(count->bytesNeeded(n)));
    count->setParam(count->param() + n);
  }
  // The pointer must lie in this message's current buffer, so callers fetch paramPtr() again after
  // grow().
  long offsetOf(char const* p) const { return static_cast<long>(p - bytes()); }

  DtRtiU32SizeParam* count;
  DtRtiU32ArrayParam* values;
  DtRtiU32Param* tail;
  // Both sizes are snapshots from the constructor and do not follow a later grow().
  int sizeAfterCount;
  int sizeAfterArray;
};

TEST(TemplateMsg, ParametersFollowOneAnotherFromTheHeader) {
  CountedValuesMsg msg;
  EXPECT_EQ(msg.sizeAfterCount, 28);
  EXPECT_EQ(msg.sizeAfterArray, 28);  // an empty array takes nothing
  EXPECT_EQ(msg.minSize(), 32);
  EXPECT_EQ(msg.length(), 32);
  EXPECT_EQ(msg.offsetOf(msg.count->paramPtr()), 24);
  EXPECT_EQ(msg.offsetOf(msg.values->paramPtr()), 28);
  EXPECT_EQ(msg.offsetOf(msg.tail->paramPtr()), 28);
  EXPECT_EQ(msg.count->octetBoundary(), 4u);
  EXPECT_EQ(msg.values->octetBoundary(), 4u);
  EXPECT_EQ(msg.tail->octetBoundary(), 0u);  // (4 + 4) modulo 8

  // Set before the array grows, so the later check on the tail proves that its value moved along
  // with the inserted bytes.
  msg.tail->setParam(0xA1B2C3D4u);
  msg.grow(3);
  EXPECT_EQ(msg.length(), 44);
  EXPECT_EQ(msg.offsetOf(msg.tail->paramPtr()), 40);  // right after the last element
  EXPECT_TRUE(msg.values->setParams(std::vector<unsigned int>{7, 8, 9}));
  EXPECT_EQ(msg.tail->param(), 0xA1B2C3D4u);
  unsigned char const* b = reinterpret_cast<unsigned char const*>(msg.bytes());
  // Bytes 24 to 27 hold the count, 28 to 39 the three elements and 40 to 43 the tail, each with
  // its most significant byte first. Reading through unsigned char keeps 0xA1 at 161 instead of a
  // negative number where char is signed.
  EXPECT_EQ(std::vector<int>(b + 24, b + 44),
            (std::vector<int>{0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9, 0xA1, 0xB2, 0xC3, 0xD4}));
}

TEST(TemplateMsg, MoreElementsThanTheCountAreRefused) {
  CountedValuesMsg msg;
  msg.grow(2);
  struct Case {
    char const* what;
    std::vector<unsigned int> given;
    bool accepted;
    std::vector<unsigned int> stored;
  };
  // The cases share one message, so their order matters. The refused call leaves the zeros from
  // grow() untouched, the second stores 4 and 5, and the third replaces just the first element,
  // which leaves 6 and 5.
  Case const cases[] = {
      {"three on a count of two", {1, 2, 3}, false, {0, 0}},
      {"two on a count of two", {4, 5}, true, {4, 5}},
      {"one on a count of two", {6}, true, {6, 5}},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(msg.values->setParams(c.given), c.accepted) << c.what;
    std::vector<unsigned int> out;
    msg.values->getParams(out);
    EXPECT_EQ(out, c.stored) << c.what;
  }
  unsigned int plain[] = {10, 11, 12};
  EXPECT_FALSE(msg.values->setParams(plain, 3));
  EXPECT_TRUE(msg.values->setParams(plain, 2));
  std::set<unsigned int> asSet;
  msg.values->getParams(asSet);
  EXPECT_EQ(asSet, (std::set<unsigned int>{10, 11}));
  std::list<unsigned int> asList{99};
  msg.values->getParams(asList);  // appends
  EXPECT_EQ(asList, (std::list<unsigned int>{99, 10, 11}));
}

TEST(TemplateMsg, IterationGivesTheElementsInOrder) {
  CountedValuesMsg msg;
  unsigned int v = 0;
  // With a count of zero there is no first element, so the call reports false.
  EXPECT_FALSE(msg.values->getFirstParam(v));
  msg.grow(3);
  ASSERT_TRUE(msg.values->setParams(std::vector<unsigned int>{4, 5, 6}));
  std::vector<unsigned int> seen;
  for (bool more = msg.values->getFirstParam(v); more; more = msg.values->getNextParam(v)) seen.push_back(v);
  EXPECT_EQ(seen, (std::vector<unsigned int>{4, 5, 6}));
  EXPECT_FALSE(msg.values->getNextParam(v));
  EXPECT_TRUE(msg.values->getFirstParam(v));  // starts over
  EXPECT_EQ(v, 4u);
}

TEST(TemplateMsg, TracePrintsEachParameterInOrder) {
  struct Case {
    char const* what;
    unsigned int elements;
    std::string trace;
  };
  // The elements are never set after grow(), so they print as 0, one to a line.
  Case const cases[] = {
      {"empty array", 0, "Count: 0\nValues: \n   Empty\nTail: 9\n"},
      {"two elements", 2, "Count: 2\nValues: \n   0\n   0\nTail: 9\n"},
  };
  for (Case const& c : cases) {
    CountedValuesMsg msg;
    msg.tail->setParam(9);
    if (c.elements) msg.grow(c.elements);
    // The capture must exist before printData() runs; the message is filled earlier, and the whole
    // captured text is compared.
    CaptureNotify capture(QORRti::DtVerbose, 3);
    msg.printData(nullptr);
    EXPECT_EQ(capture.text(), c.trace) << c.what;
  }
}

}  // namespace

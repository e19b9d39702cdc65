// The update writer's kept message, rewritten in place for the next update of the same shape, reads as that
// update: a tag or time a reader cached from the update before is not handed out again.

#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ahvps.h"
#include "fedTimeFactory.h"
#include "updateWriter.h"

namespace {

// The two read flags decide which values are cached from the first update before the message is
// rewritten. A case with readTime also needs timed, because the test then demands a time that is
// not null.
struct Case {
  char const* label;
  bool timed;
  bool readTag;   // the reader of the first update asks for its tag
  bool readTime;  // and for its time
};

// GoogleTest finds this overload by argument lookup and prints the label for a parameter instead
// of its raw bytes.
void PrintTo(Case const& c, std::ostream* os) { *os << c.label; }

// The explicit size means the data needs no terminator and keeps embedded zeros.
std::string bytesOf(QORApi::VariableLengthData const& data) {
  return std::string(static_cast<char const*>(data.data()), data.size());
}

class UpdateWriterCache : public ::testing::TestWithParam<Case> {};

TEST_P(UpdateWriterCache, ARewrittenKeptMessageReadsAsTheNewUpdate) {
  Case const& c = GetParam();
  DtLogicalTimeFactory factory(std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory),
                               "HLAfloat64Time");
  // Both updates carry 100 bytes under handle 7, so their shape matches and the value differs just
  // in content.
  std::vector<char> first(100, 'a'), second(100, 'b');
  unsigned length = 100;
  DtAhvpList one(1), two(1);
  one.addPointer(7, first.data(), length);
  two.addPointer(7, second.data(), length);
  rti1516e::VariableLengthData const tagA("tagA", 4), tagB("tagB", 4);
  rti1516e::HLAfloat64Time const timeA(1.5), timeB(2.5);

  DtUpdateWriter writer;
  DtAhvpBase const& setOne = one;
  DtAhvpBase const& setTwo = two;
  // The fifth argument and the time pointer change together: 1 with a time, 0 with null.
  DtUpdateMsg* m = writer.build(setOne, 11, nullptr, 3, c.timed ? 1 : 0, c.timed ? &timeA : nullptr, tagA, 5);
  // Stops here if the message was not kept, since the later pointer comparison relies on reuse.
  ASSERT_TRUE(writer.kept(m));
  if (c.readTag) {
    EXPECT_EQ(bytesOf(m->tag()), "tagA");
  }
  if (c.readTime) {
    ASSERT_NE(m->time(&factory), nullptr);
    EXPECT_TRUE(*m->time(&factory) == timeA);
  }
  // The first message is handed back before the second build, which can then rewrite it; from here
  // on m serves just for comparing addresses.
  writer.done(m);

  // Handle, tag, value and last argument all differ from the first build, and so does the time
  // when there is one, so a stale value would show.
  DtUpdateMsg* again = writer.build(setTwo, 12, nullptr, 3, c.timed ? 1 : 0, c.timed ? &timeB : nullptr, tagB, 6);
  ASSERT_EQ(again, m) << "the same shape rewrites the kept message";
  EXPECT_EQ(again->objHandle(), 12u);
  EXPECT_EQ(bytesOf(again->tag()), "tagB");
  if (c.timed) {
    ASSERT_NE(again->time(&factory), nullptr);
    EXPECT_TRUE(*again->time(&factory) == timeB);
  } else {
    EXPECT_EQ(again->time(&factory), nullptr);
  }
  std::vector<DtMsgValueRef> refs;
  // The references are read before done(again) gives the message back.
  ASSERT_TRUE(again->values(refs));
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(std::string(refs[0].data, refs[0].length), std::string(second.begin(), second.end()));
  writer.done(again);
}

// NothingRead is the baseline with no earlier reads, and ReceiveOrderTagRead is the one case
// without a time. The labels become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Updates, UpdateWriterCache,
                         ::testing::Values(Case{"ReceiveOrderTagRead", false, true, false},
                                           Case{"TimeStampedTagRead", true, true, false},
                                           Case{"TimeStampedTimeRead", true, false, true},
                                           Case{"TimeStampedBothRead", true, true, true},
                                           Case{"NothingRead", true, false, false}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.label); });

}  // namespace

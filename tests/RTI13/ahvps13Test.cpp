// The HLA 1.3 attribute value set (the library's own, behind RTI::AttributeSetFactory) as a federate and the
// engine use it: fixed capacity, index access with the
// API's exceptions, removal that fills the hole with the last pair, moving between sets and the trace dumps.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cstring>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "valueSets13.h"

namespace {

// Gives handles 5, 7 and 9 at the indexes 0, 1 and 2. The middle pair has a null value of length
// 0, and the capacity of 8 leaves room, so a test that wants a full set makes its own.
std::unique_ptr<DtAhvps13> filledSet() {
  auto set = std::make_unique<DtAhvps13>(8, 0);
  set->add(5, "ab", 2);
  set->add(7, nullptr, 0);
  set->add(9, "xyz", 3);
  return set;
}

}  // namespace

TEST(Ahvps13, RemovalMovesTheLastPairIntoTheHole) {
  auto set = filledSet();
  // Pair 9 moves from index 2 to the freed index 0, while 7 stays at index 1. An index kept across
  // a removal can therefore name another pair.
  set->remove(5);
  ASSERT_EQ(set->size(), 2u);
  EXPECT_EQ(set->getHandle(0), 9u);
  EXPECT_EQ(set->getHandle(1), 7u);
  // Starts at 99 so that the 0 expected below proves that the call wrote it.
  RTI::ULong length = 99;
  EXPECT_EQ(set->getValuePointer(1, length), nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(set->getValueLength(1), 0u);
  char buffer[8] = {};
  // The length is output only: it is 0 on entry and three bytes still arrive. The buffer's size is
  // not passed, so the caller must provide enough room.
  set->getValue(0, buffer, length);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(std::string(buffer, length), "xyz");
  // An absent handle changes nothing.
  set->remove(42);
  EXPECT_EQ(set->size(), 2u);
}

TEST(Ahvps13, RemoveTakesTheLowestIndexOfARepeatedHandle) {
  DtAhvps13 set(4, 0);
  set.add(3, "a", 1);
  set.add(3, "b", 1);
  set.add(4, "c", 1);
  set.remove(3);
  ASSERT_EQ(set.size(), 2u);
  RTI::ULong length = 0;
  // The first pair of handle 3 went; the last pair took its place, the second 3 stays.
  EXPECT_EQ(set.getHandle(0), 4u);
  EXPECT_EQ(set.getHandle(1), 3u);
  EXPECT_EQ(*set.getValuePointer(1, length), 'b');
}

TEST(Ahvps13, CapacityIsFixedAndAFullSetIsLeftUnchanged) {
  // Capacity 0 is allowed and makes a set that is full from the start, so its first add already
  // throws.
  struct Case {
    RTI::ULong capacity;
  } const cases[] = {{0}, {1}, {3}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.capacity);
    DtAhvps13 set(c.capacity, 0);
    for (RTI::ULong i = 0; i < c.capacity; ++i) set.add(i, "v", 1);
    // Copying and referring adds share the one limit, and neither may leave a partly added pair
    // behind, as the size check below shows.
    EXPECT_THROW(set.add(100, "w", 1), RTI::ValueCountExceeded);
    EXPECT_THROW(set.addPointer(100, "w", 1), RTI::ValueCountExceeded);
    EXPECT_EQ(set.size(), c.capacity);
    // Emptying keeps the capacity: the set fills to the same count again.
    set.empty();
    EXPECT_EQ(set.size(), 0u);
    for (RTI::ULong i = 0; i < c.capacity; ++i) set.add(i, "v", 1);
    EXPECT_EQ(set.size(), c.capacity);
  }
}

TEST(Ahvps13, EveryIndexedReadRefusesTheIndexAtTheSize) {
  auto set = filledSet();
  // The size is 3 and the valid indexes are 0 to 2, so this is the first index past the end.
  RTI::ULong const end = set->size();
  RTI::ULong length = 0;
  char buffer[8];
  EXPECT_THROW(set->getHandle(end), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->getValueLength(end), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->getValue(end, buffer, length), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->getValuePointer(end, length), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->getTransportType(end), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->getOrderType(end), RTI::ArrayIndexOutOfBounds);
  // Caught a second time to read the exception itself: its reason is an empty text, not a null
  // pointer.
  try {
    set->getHandle(end);
  } catch (RTI::ArrayIndexOutOfBounds const& e) {
    EXPECT_STREQ(e._reason, "");
  }
  EXPECT_FALSE(set->valid(end));
  EXPECT_TRUE(set->valid(end - 1));
  // No region: null whatever the index.
  EXPECT_EQ(set->getRegion(1000), nullptr);
}

TEST(Ahvps13, OneTransportAndOrderTypeStandForEveryPair) {
  auto set = filledSet();
  EXPECT_EQ(set->getTransportType(0), 0u);
  // The setters take no index: the type belongs to the set, and the index given to a getter picks
  // no value of its own.
  set->setTransportType(1);
  set->setOrderType(1);
  EXPECT_EQ(set->getTransportType(0), set->getTransportType(set->size() - 1));
  EXPECT_EQ(set->getOrderType(0), 1u);
  EXPECT_EQ(set->getOrderType(2), 1u);
}

TEST(Ahvps13, IterationFollowsStartValidNext) {
  auto set = filledSet();
  std::string seen;
  // Nothing was removed, so the walk gives the handles in the order they were added. After a
  // removal it would follow the changed indexes.
  for (RTI::ULong i = set->start(); set->valid(i); i = set->next(i)) seen += std::to_string(set->getHandle(i)) + " ";
  EXPECT_EQ(seen, "5 7 9 ");
}

TEST(Ahvps13, AddCopiesTheBytesAndAddPointerFollowsThem) {
  char bytes[] = "abc";
  DtAhvps13 set(2, 0);
  set.add(1, bytes, 3);
  // The pair refers to the caller's buffer, so later writes show through it and the buffer must
  // live as long as the pair is read.
  set.addPointer(2, bytes, 3);
  bytes[0] = 'z';
  RTI::ULong length = 0;
  EXPECT_EQ(set.getValuePointer(0, length)[0], 'a');
  EXPECT_EQ(set.getValuePointer(1, length)[0], 'z');
}

TEST(Ahvps13, MoveFromKeepsTheIndexAndDrainsTheSource) {
  auto source = filledSet();
  DtAhvps13 target(8, 0);
  RTI::ULong index = 0;
  while (source->size() > 0) {
    // The index stays 0 although it is passed by reference, because the source's last pair fills
    // the hole there. A loop that raised the index after each move would skip that pair.
    target.moveFrom(*source, index);
    EXPECT_EQ(index, 0u);
  }
  ASSERT_EQ(target.size(), 3u);
  EXPECT_EQ(target.getHandle(0), 5u);
  // After 5 went, 9 took index 0 of the source, then 7.
  EXPECT_EQ(target.getHandle(1), 9u);
  EXPECT_EQ(target.getHandle(2), 7u);
  RTI::ULong length = 0;
  char const* value = target.getValuePointer(1, length);
  EXPECT_EQ(std::string(value, length), "xyz");
  // Past the source's end: neither set changes.
  EXPECT_THROW(target.moveFrom(*source, index), RTI::ArrayIndexOutOfBounds);
  EXPECT_EQ(target.size(), 3u);
}

TEST(Ahvps13, MoveFromIntoAFullSetLeavesTheSourceWhole) {
  auto source = filledSet();
  DtAhvps13 target(0, 0);
  // Index 1 is valid in the source, so the exception can only come from the target's lack of room.
  // The pair must not leave the source before the target has taken it, or it would be lost.
  RTI::ULong index = 1;
  EXPECT_THROW(target.moveFrom(*source, index), RTI::ValueCountExceeded);
  EXPECT_EQ(source->size(), 3u);
  EXPECT_EQ(source->getHandle(1), 7u);
}

TEST(Ahvps13, AMoveCopiesBytesThatTheSourceOnlyReferred) {
  char bytes[] = "qr";
  DtAhvps13 source(1, 0), target(1, 0);
  source.addPointer(4, bytes, 2);
  RTI::ULong index = 0;
  // The target gets its own copy of the bytes, although the source only pointed at them. The
  // change to the buffer below therefore does not reach it.
  target.moveFrom(source, index);
  bytes[0] = 'x';
  RTI::ULong length = 0;
  char const* value = target.getValuePointer(0, length);
  EXPECT_EQ(std::string(value, length), "qr");
}

TEST(Ahvps13, MinimumOffsetKeepsTheSmallerNonZero) {
  DtAhvps13 set(1, 0);
  struct Step {
    RTI::ULong offered, kept;
  } const steps[] = {{7, 7}, {9, 7}, {3, 3}};
  for (auto const& step : steps) {
    set.setMinOffset(step.offered);
    EXPECT_EQ(set.offset(), step.kept) << step.offered;
  }
}

TEST(Ahvps13, NewSetsTakeTheChannelGiven) {
  DtAhvps13 set(1, 6);
  EXPECT_EQ(set.channel(), 6u);
  set.setChannel(2);
  EXPECT_EQ(set.channel(), 2u);
}

TEST(Ahvps13, TheFactoryMakesSetsOnTheDefaultChannel) {
  unsigned int const saved = DtAhvps13::defaultChannel();
  DtAhvps13::setDefaultChannel(6);
  std::unique_ptr<RTI::AttributeHandleValuePairSet> made(RTI::AttributeSetFactory::create(2));
  // Restored right after the factory call and before the checks, so that a failing assertion
  // cannot leave the changed default to later tests.
  DtAhvps13::setDefaultChannel(saved);
  auto* set = dynamic_cast<DtAhvps13*>(made.get());
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->channel(), 6u);
  set->add(1, "a", 1);
  set->add(2, "b", 1);
  EXPECT_THROW(set->add(3, "c", 1), RTI::ValueCountExceeded);
}

TEST(Ahvps13, TheDumpShowsPairsFromLevelThreeAndBytesFromLevelFour) {
  auto set = filledSet();
  {
    // The same set is dumped at levels 2, 3 and 4: nothing, then the count with handle and length
    // of each pair, then the bytes as well.
    CaptureNotify quiet({&QORRti::DtVerbose, &QORRti::DtDebug}, 2);
    set->print();
    EXPECT_EQ(quiet.text(), "");
  }
  {
    CaptureNotify verbose({&QORRti::DtVerbose, &QORRti::DtDebug}, 3);
    set->print();
    EXPECT_EQ(verbose.text(), "NumValues:           3\n(5, 2) (7, 0) (9, 3) \n");
  }
  DtAhvps13 big(1, 0);
  char bytes[33];
  // Each byte equals its own offset, and 33 bytes are one more than a row of 32 holds. The second
  // row holds only 0x20, and its label 00032 shows that offsets are printed in decimal.
  for (int i = 0; i < 33; ++i) bytes[i] = static_cast<char>(i);
  big.add(1, bytes, 33);
  CaptureNotify debug({&QORRti::DtVerbose, &QORRti::DtDebug}, 4);
  big.print();
  std::string const text = debug.text();
  EXPECT_NE(text.find("\n00000: 00010203"), std::string::npos) << text;
  EXPECT_NE(text.find("1c1d1e1f\n00032: 20\n"), std::string::npos) << text;
  // An empty value shows its first label and nothing after it.
  {
    CaptureNotify empty({&QORRti::DtVerbose, &QORRti::DtDebug}, 4);
    set->print();
    EXPECT_NE(empty.text().find("(7, 0) \n00000:(9, 3) \n00000: "), std::string::npos) << empty.text();
  }
}

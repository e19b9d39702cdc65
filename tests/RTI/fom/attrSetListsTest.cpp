#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>

#include <vector>

#include "attrSetLists.h"

namespace {

char const theBytes[] = "abcdefgh";

struct Value {
  std::uint64_t handle;
  unsigned transport, order;
  std::uint64_t channel;
  std::uint32_t offset;
};

void addAll(DtAttrSetLists& lists, std::vector<Value> const& values) {
  for (Value const& v : values) lists.add(v.handle, theBytes + v.handle, 1, v.transport, v.order, v.channel, v.offset);
}

std::vector<std::uint64_t> handlesOf(DtAhvpList const& list) {
  std::vector<std::uint64_t> handles;
  for (unsigned i = 0; i < list.size(); ++i) handles.push_back(list.getHandle(i));
  return handles;
}

// Values are grouped per transport, order and channel; lists come in creation order and keep the order of add.
TEST(AttrSetListsTest, GroupsByTransportOrderAndChannelInCreationOrder) {
  DtAttrSetLists lists(6);
  addAll(lists, {{1, 1, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 1, 0, 0, 0}, {4, 0, 0, 7, 0}, {5, 0, 0, 9, 0}, {6, 0, 0, 7, 0}});
  auto const& all = lists.attributeLists();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(handlesOf(*all[0]), (std::vector<std::uint64_t>{1, 3}));
  EXPECT_EQ(handlesOf(*all[1]), (std::vector<std::uint64_t>{2}));
  EXPECT_EQ(handlesOf(*all[2]), (std::vector<std::uint64_t>{4, 6}));
  EXPECT_EQ(handlesOf(*all[3]), (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(all[0]->transportType(), 1u);
  EXPECT_EQ(all[2]->channel(), 7u);
  EXPECT_EQ(all[3]->channel(), 9u);
  // The values are referred to, never copied.
  unsigned length = 0;
  EXPECT_EQ(all[1]->getValuePointer(0, length), theBytes + 2);
  EXPECT_EQ(length, 1u);
}

TEST(AttrSetListsTest, LooksUpListsByCombination) {
  DtAttrSetLists lists(4);
  addAll(lists, {{1, 0, 1, 0, 0}, {2, 1, 1, 7, 0}, {3, 1, 1, 9, 0}});
  auto const& all = lists.attributeLists();
  EXPECT_EQ(lists.attributeList(0, 1, 0), all[0].get());
  EXPECT_EQ(lists.attributeList(1, 1, 7), all[1].get());  // found in the channel table, not as the last list
  EXPECT_EQ(lists.attributeList(1, 1, 9), all[2].get());  // the last list
  EXPECT_EQ(lists.attributeList(1, 1, 8), nullptr);
  EXPECT_EQ(lists.attributeList(0, 0, 0), nullptr);
  EXPECT_EQ(lists.attributeList(0, 1, 7), nullptr);
}

// The list's offset is the smallest offset given once a non-zero one is held; a zero one is replaced.
TEST(AttrSetListsTest, KeepsSmallestRateOffset) {
  struct Case {
    std::vector<std::uint32_t> offsets;
    std::uint32_t expected;
  };
  for (Case const& c : std::vector<Case>{{{0, 3, 2}, 2}, {{3, 0}, 0}, {{5}, 5}, {{4, 6, 9}, 4}}) {
    DtAttrSetLists lists(static_cast<unsigned>(c.offsets.size()));
    std::uint64_t handle = 1;
    for (std::uint32_t offset : c.offsets) lists.add(handle++, theBytes, 1, 0, 0, 3, offset);
    ASSERT_EQ(lists.attributeLists().size(), 1u);
    EXPECT_EQ(lists.attributeLists()[0]->offset(), c.expected) << "offsets starting " << c.offsets[0];
  }
}

TEST(AttrSetListsTest, IndexesCombinationsAndRefusesOthers) {
  DtAttrSetLists lists(1);
  EXPECT_EQ(lists.index(0, 0), 0u);
  EXPECT_EQ(lists.index(0, 1), 1u);
  EXPECT_EQ(lists.index(1, 0), 2u);
  EXPECT_EQ(lists.index(1, 1), 3u);
  EXPECT_THROW(lists.add(1, theBytes, 1, 2, 0, 0, 0), QORRti::DtException);
  EXPECT_EQ(lists.attributeList(2, 0, 0), nullptr);
  EXPECT_TRUE(lists.attributeLists().empty());
}

}  // namespace

// A table refers to one update's value bytes: a copy or an assignment ends the process with the fatal text.
TEST(AttrSetListsDeathTest, CopyingOrAssigningATableIsFatal) {
  DtAttrSetLists table(2), other(2);
  for (bool assign : {false, true}) {
    EXPECT_DEATH(
        {
          QORRti::DtFatal.attachPrinter(&QORRti::DtStandardErrorConsole);
          if (assign) {
            other = table;
          } else {
            DtAttrSetLists copy(table);
          }
        },
        "DtAttrSetLists copy constructor not implemented")
        << (assign ? "assignment" : "copy");
  }
}

/*
 * Checks the synchronization point record and the label-ordered list that owns such records, with
 * no federation running. One test follows tag and federate set through their setters, the other
 * covers adding, copying and removing list entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "syncPoint.h"

namespace {

std::string tagOf(DtSyncPt const& p) {
  return p.tag() ? std::string(static_cast<char const*>(p.tag()->data()), p.tag()->size()) : "<none>";
}

}  // namespace

TEST(SyncPointRecord, TagAndFederateSetFollowTheirSetters) {
  rti1516e::VariableLengthData tag("abc", 3);
  DtSyncPt whole("P", &tag, false);
  EXPECT_EQ(tagOf(whole), "abc");
  EXPECT_EQ(whole.federates(), nullptr);
  // Without a set the point concerns even handle 7, which nobody named. A null set and an empty
  // one therefore differ: the emptied set at the end of this test no longer concerns handle 5.
  EXPECT_TRUE(whole.concerns(7));
  whole.setFederates(nullptr);
  EXPECT_EQ(whole.federates(), nullptr) << "no set stays without one";
  whole.setTag(nullptr);
  EXPECT_EQ(tagOf(whole), "<none>");

  DtFederateHandleSet set;
  set.add(1);
  set.add(5);
  DtSyncPt few("S", nullptr, false, &set);
  EXPECT_TRUE(few.concerns(5));
  EXPECT_FALSE(few.concerns(2));
  few.setFederates(few.federates());  // its own set: unchanged
  EXPECT_EQ(few.federates()->size(), 2u);
  few.setFederates(nullptr);
  ASSERT_NE(few.federates(), nullptr) << "an existing set is emptied and kept";
  EXPECT_EQ(few.federates()->size(), 0u);
  EXPECT_FALSE(few.concerns(5));
}

TEST(SyncPointRecord, ListKeepsTheFirstPointAndCopiesDeeply) {
  DtSyncHashlist list;
  rti1516e::VariableLengthData first("1", 1), second("2", 1);
  EXPECT_TRUE(list.addSyncPoint("P", new DtSyncPt("P", &first, false)));
  EXPECT_FALSE(list.addSyncPoint("P", new DtSyncPt("P", &second, false)));  // deleted, not leaked
  EXPECT_EQ(tagOf(*list.lookupSyncPoint("P")), "1");
  list.addSyncPoint("A", new DtSyncPt("A", nullptr, false));
  EXPECT_EQ(list.list().begin()->first, QORRti::DtString("A")) << "label order";

  DtSyncHashlist copy(list);
  // Changed after the copy was made, so a record shared by both lists would show up as achieved in
  // the copy.
  list.lookupSyncPoint("P")->setAchieved(true);
  EXPECT_FALSE(copy.lookupSyncPoint("P")->achieved());
  EXPECT_NE(copy.lookupSyncPoint("P"), list.lookupSyncPoint("P"));
  copy = copy;
  EXPECT_EQ(copy.list().size(), 2u);
  copy = list;
  EXPECT_TRUE(copy.lookupSyncPoint("P")->achieved());

  // remove() hands the record back to the caller, who must delete it; a label no longer listed
  // gives null.
  std::unique_ptr<DtSyncPt> taken(list.remove("P"));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(list.lookupSyncPoint("P"), nullptr);
  EXPECT_EQ(list.remove("P"), nullptr);
}

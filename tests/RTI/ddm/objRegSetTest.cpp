// Object region sets: attribute associations by class and object, overlaps and matches kept on both sides.
#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>

#include <memory>

#include "attrInfo.h"
#include "locRegSet.h"
#include "objectClassInfo.h"
#include "regionRealization.h"

namespace {

// A local set whose pair rule is: matched while the remaining attributes are not empty.
class TestLocalSet : public DtLocalRegionSet {
 public:
  // The set's own bookkeeping is what the tests exercise. The hooks that move attributes do
  // nothing, and the rules below decide only whether a pair still matches.
  explicit TestLocalSet(std::uint64_t handle) : DtLocalRegionSet(handle, nullptr) {}
  void moveAttrToOverlap(DtObjectRegionSet&) override {}
  void moveAttrToMatching(DtObjectRegionSet&) override {}
  bool evaluateMatchingAfterLocalAdd(DtObjectRegionSet const&, DtObjectClassInfo const&,
                                     DtAttributeHandleSet const&) const override {
    return true;
  }
  bool evaluateMatchingAfterRemoteAdd(DtObjectRegionSet const&, DtObjectClassInfo const&,
                                      DtAttributeHandleSet const&) const override {
    return true;
  }
  using DtLocalRegionSet::evaluateMatchingAfterLocalRemove;
  using DtLocalRegionSet::evaluateMatchingAfterRemoteRemove;
  // Declaring these overloads would hide the base class's overloads of the same name, which take a
  // list for the sets that no longer match; the using declarations above keep them callable.
  bool evaluateMatchingAfterLocalRemove(DtObjectRegionSet const&, DtObjectClassInfo const&, DtAttributeHandleSet const&,
                                        DtAttributeHandleSet const& remaining) const override {
    // The remaining attributes are those left after the removal, so a match lasts as long as one
    // attribute does.
    return !remaining.isEmpty();
  }
  bool evaluateMatchingAfterRemoteRemove(DtObjectRegionSet const&, DtObjectClassInfo const&,
                                         DtAttributeHandleSet const&,
                                         DtAttributeHandleSet const& remaining) const override {
    return !remaining.isEmpty();
  }
};

DtAttributeHandleSet attrs(std::initializer_list<unsigned long> handles) {
  DtAttributeHandleSet set;
  for (unsigned long h : handles) set.add(h);
  return set;
}

class ObjectSets : public ::testing::Test {
 protected:
  ObjectSets()
      : base("HLAobjectRoot", nullptr, 0, QORRti::DtSharingPublishSubscribe, ""),
        derived("HLAobjectRoot.Car", &base, 1, QORRti::DtSharingPublishSubscribe, "") {}
  // The order of these two matters: derived is constructed with a pointer to base, so base has to
  // come first. Their class handles are 0 and 1, which the tests use as plain numbers.
  DtObjectClassInfo base;
  DtObjectClassInfo derived;
};

}  // namespace

TEST_F(ObjectSets, AssociationsByClassAndObjectAndWhatTheyMakeInUse) {
  TestLocalSet set(300002);
  EXPECT_FALSE(set.inUse());
  set.addAttributes(7, "car7", &derived, attrs({2, 3}));
  EXPECT_TRUE(set.inUse()) << "an object association makes the class association too";
  EXPECT_TRUE(set.isMemberAttributes(1, 3));
  EXPECT_TRUE(set.isMemberObject(7));
  // Removing the object's attributes undoes the class association made along with it, because no
  // other object of class 1 holds them.
  set.removeAttributes(7, &derived, attrs({2, 3}));
  EXPECT_FALSE(set.isMemberObject(7));
  EXPECT_EQ(nullptr, set.attributes(1)) << "the class association goes with its last attribute";
  EXPECT_FALSE(set.inUse());
  set.addUnownedAttribute(7, 4);
  EXPECT_TRUE(set.inUse()) << "unowned associations count";
  set.emptyAttrs();
  EXPECT_NE(nullptr, set.objectUnownedAttributes(7)) << "emptyAttrs keeps the unowned associations";
}

TEST_F(ObjectSets, InheritedAttributesAreSeenFromBothEnds) {
  TestLocalSet set(300003);
  set.addAttribute(&base, 1);
  set.addAttribute(&derived, 2);
  DtAttributeHandleSet out;
  ASSERT_TRUE(set.attributesOf(0, out));
  EXPECT_TRUE(out.isMember(1) && out.isMember(2)) << "the base class sees its subclass's associations";
  // The variable still holds attribute 1 from the call before, so the check below also shows that
  // the query replaces the contents and does not add to them. The same goes for the second
  // attributesMatching call.
  ASSERT_TRUE(set.attributesOf(1, out));
  EXPECT_FALSE(out.isMember(1));
  ASSERT_TRUE(set.attributesMatching(derived, out));
  EXPECT_TRUE(out.isMember(1) && out.isMember(2)) << "the subclass matches its base class's associations";
  ASSERT_TRUE(set.attributesMatching(base, out));
  EXPECT_FALSE(out.isMember(2));
}

TEST_F(ObjectSets, MatchesAreCountedPerClassAndRemovedOnBothSides) {
  // On the heap so that it can be destroyed before the two sets that refer to it.
  auto local = std::make_unique<TestLocalSet>(300004);
  TestLocalSet remote(400002), other(500002);
  local->addMatch(&remote, 0);
  // Adding the same class again does not count twice: one removal of class 0 below is enough to
  // end it.
  local->addMatch(&remote, 0);
  local->addMatch(&remote, 1);
  remote.addMatch(local.get(), 0);
  remote.addMatch(local.get(), 1);
  local->addMatchOverlap(&remote);
  local->removeMatch(400002, 1);
  EXPECT_TRUE(local->isMatch(400002)) << "class 0 still matches";
  local->removeMatch(400002, 0);
  EXPECT_FALSE(local->isMatch(400002));
  // The match overlap goes together with the last match.
  EXPECT_FALSE(local->isMatchOverlap(400002));
  local->addMatch(&remote, 0);
  local->addOverlap(&other);
  other.addOverlap(local.get());
  local.reset();
  EXPECT_FALSE(remote.isMatch(300004)) << "a destroyed set leaves the matches of others";
  EXPECT_FALSE(other.isOverlap(300004)) << "and their overlaps";
}

TEST_F(ObjectSets, LosingTheLastAttributeOfAClassEndsTheMatch) {
  TestLocalSet local(300005), remote(400005);
  local.addAttributes(&derived, attrs({2, 3}));
  local.addMatch(&remote, 1);
  remote.addMatch(&local, 1);
  TestLocalSet second(400006);
  local.addMatch(&second, 1);
  second.addMatch(&local, 1);
  QORRti::DtList unmatched;
  // Attributes are removed first and the matches evaluated afterwards, since the evaluation looks
  // at what is left. After {2} goes, {3} remains and the rule keeps both matches; after {3} goes
  // nothing remains, and both sets are listed as unmatched.
  local.removeAttributes(1, attrs({2}));
  local.evaluateMatchingAfterLocalRemove(derived, attrs({2}), unmatched);
  EXPECT_EQ(0, unmatched.count()) << "attribute 3 remains";
  local.removeAttributes(1, attrs({3}));
  local.evaluateMatchingAfterLocalRemove(derived, attrs({3}), unmatched);
  // Both sets leave the match list while it is walked, in the list's order.
  ASSERT_EQ(2, unmatched.count());
  EXPECT_EQ(&remote, unmatched.first()->data());
  EXPECT_EQ(&second, unmatched.last()->data());
  // The match is also gone from the other side, so neither set keeps a reference to one that no
  // longer matches it.
  EXPECT_FALSE(remote.isMatch(300005));
  EXPECT_FALSE(second.isMatch(300005));
  EXPECT_EQ(0u, local.matchCount());
}

TEST_F(ObjectSets, EmptyingTheOverlapsListsTheSetsLeftAndKeepsTheMatchOverlaps) {
  TestLocalSet first(400007), second(400008), local(300007);
  for (TestLocalSet* other : {&first, &second}) {
    local.addOverlap(other);
    other->addOverlap(&local);
  }
  local.addMatchOverlap(&first);
  QORRti::DtList overlapped;
  // Fills the list with each set that was left and removes this set from their overlaps too.
  local.emptyOverlaps(&overlapped);
  ASSERT_EQ(2, overlapped.count());
  EXPECT_EQ(&first, overlapped.first()->data());
  EXPECT_EQ(&second, overlapped.last()->data());
  EXPECT_FALSE(first.isOverlap(300007));
  EXPECT_FALSE(second.isOverlap(300007));
  EXPECT_EQ(0u, local.overlapCount());
  EXPECT_TRUE(local.isMatchOverlap(400007)) << "the set's own match overlaps stay";
}

TEST_F(ObjectSets, AnObjectLeavesWhicheverClassItWasAssociatedUnder) {
  // A remote object associated before its discovery is filed under the registered class and removed under
  // the class it was discovered as.
  TestLocalSet set(300008);
  set.addAttributes(7, "car7", &derived, attrs({2}));
  set.addAttributes(8, "car8", &derived, attrs({2}));
  // Object 7 is filed under class 1, but the call names class 0. The object has to be found by its
  // own handle, and class 1 keeps attribute 2 because object 8 still holds it.
  set.removeAttribute(7, &base, 2);
  EXPECT_FALSE(set.isMemberObject(7));
  EXPECT_TRUE(set.isMemberAttributes(1, 2)) << "the other object of the class keeps the attribute";
  set.removeAttribute(8, &base, 2);
  EXPECT_EQ(nullptr, set.attributes(1)) << "the last object's leaving empties the class association";
  EXPECT_FALSE(set.inUse());
}

TEST(RegionSetDeathTest, CopyingOrAssigningASetIsFatal) {
  // Overriding inUse is enough to make the abstract base usable, so the copy and the assignment
  // reach the base class's own operations.
  struct PlainSet : DtRegionSet {
    bool inUse() const override { return false; }
  };
  PlainSet set, other;
  // The fatal text goes to the fatal stream's printer: the standard error, where the death test reads it.
  EXPECT_DEATH(
      {
        QORRti::DtFatal.attachPrinter(&QORRti::DtStandardErrorConsole);
        PlainSet copy(set);
      },
      "DtRegionSet copy constructor not implemented");
  // Each death statement runs in a child process, so the printer attached above is not there in
  // this one and has to be attached again.
  EXPECT_DEATH(
      {
        QORRti::DtFatal.attachPrinter(&QORRti::DtStandardErrorConsole);
        other = set;
      },
      "DtRegionSet assignment operator not implemented");
}

// The set without objects is added first, so the lookup has to go on past it to find object 7 in
// the second. The sets are declared before the realization, which gets only pointers to them and
// is destroyed first.
TEST_F(ObjectSets, ARealizationKnowsTheObjectsOfItsPublicationSetsOnly) {
  TestLocalSet empty(300002), holding(300003), subscribing(300004);
  holding.addAttributes(7, "car7", &derived, attrs({2}));
  subscribing.addAttributes(8, "car8", &derived, attrs({2}));
  DtRegionRealization realization;
  EXPECT_FALSE(realization.isMemberObjPub(7)) << "no set yet";
  realization.addObjPubRegSet(&empty);
  realization.addObjPubRegSet(&holding);
  realization.addObjSubRegSet(&subscribing);
  EXPECT_TRUE(realization.isMemberObjPub(7)) << "the second publication set holds it";
  EXPECT_FALSE(realization.isMemberObjPub(8)) << "a subscription set does not count";
  realization.removeObjPubRegSet(&holding);
  EXPECT_FALSE(realization.isMemberObjPub(7));
}

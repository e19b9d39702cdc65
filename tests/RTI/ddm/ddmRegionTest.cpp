// Distributed regions, realizations, entry lists, region sets and region-set lists.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "distributedRegion.h"
#include "regMatchList.h"
#include "regionRealization.h"
#include "regionSet.h"
#include "regionSetList.h"
#include "spaceInfo.h"

namespace {

// The global space with dimensions 0 "X" (upper bound 100) and 1 "Y" (upper bound 50), default range [0, 10).
std::unique_ptr<DtSpaceInfo> makeSpace(std::int64_t handle = 1) {
  // Spaces made here differ in their handle alone. IntersectionHonoursSpaces passes 5 to get a
  // second space with the same dimensions whose regions must not meet those of space 1.
  auto space = std::make_unique<DtSpaceInfo>("HlaGlobalSpace", handle);
  space->addDim("X", false, false, false, "", 100, 0, 10, false);
  space->addDim("Y", false, false, false, "", 50, 0, 10, false);
  return space;
}

// Runs f and folds the type and the text of what it throws into one string, so a single EXPECT_EQ
// checks both. "caught " means E or a type derived from it, "other " means some other rti1516e
// exception, whose text then shows up in the failed expectation. Anything outside that hierarchy
// passes through to gtest.
template <typename E, typename F>
std::wstring failure(F const& f) {
  // Nested, so that E may be rti1516e::Exception itself.
  try {
    try {
      f();
    } catch (E const& e) {
      return std::wstring(L"caught ") + e.what();
    }
  } catch (rti1516e::Exception const& e) {
    return std::wstring(L"other ") + e.what();
  }
  return L"no exception";
}

// A plain region set for the list searches.
class TestSet : public DtRegionSet {
 public:
  // The set is filled with raw pointers. The realizations belong to the fixture, so a set must not
  // be used once the fixture is gone.
  TestSet(std::uint64_t handle, std::vector<DtRegionRealization*> const& regions) : DtRegionSet(handle, nullptr) {
    for (DtRegionRealization* r : regions) addRegion(r);
  }
  bool inUse() const override { return false; }
};

class Regions : public ::testing::Test {
 protected:
  void SetUp() override {
    space = makeSpace();
    x = space->dimHandle("X");
    y = space->dimHandle("Y");
  }
  // A committed region of extent [x0,x1) x [y0,y1).
  std::unique_ptr<DtDistributedRegion> region(std::uint64_t handle, std::uint64_t x0, std::uint64_t x1,
                                              std::uint64_t y0, std::uint64_t y1) {
    // The region starts with one extent, at index 0. The set type is spelled out because
    // make_unique cannot deduce a type from a bare braced list.
    auto r = std::make_unique<DtDistributedRegion>(handle, space.get(), std::set<unsigned long>{x, y}, 1ul);
    r->setDimensionExtent(0, x, x0, x1);
    r->setDimensionExtent(0, y, y0, y1);
    // Both dimensions need bounds before this call, since a commit with one still unset throws
    // InvalidRegion. Until the commit, reads do not see the new bounds.
    r->commitModifications();
    return r;
  }
  // Regions are built on the raw pointer to this space. Regions local to a test body, and members
  // of derived fixtures, are destroyed before it.
  std::unique_ptr<DtSpaceInfo> space;
  unsigned long x = 0, y = 0;
};

}  // namespace

TEST_F(Regions, WritesAreCheckedAgainstTheDimensionAndOnlyCommitsShow) {
  DtDistributedRegion r(300001, space.get(), {x, y}, 1);
  struct Case {
    unsigned long extent, dimension;
    std::uint64_t lower, upper;
    char const* expected;
  } const refused[] = {
      {0, y, 10, 51, "InvalidRangeBound"},  // above the upper bound
      {0, y, 20, 20, "InvalidRangeBound"},  // empty
      {0, y, 30, 20, "InvalidRangeBound"},  // lower above upper
      {1, y, 0, 1, "RegionDoesNotContainSpecifiedDimension"},
      {0, 7, 0, 1, "RegionDoesNotContainSpecifiedDimension"},
  };
  // The cases catch the base class, as the expected exception name is searched for anywhere in the
  // text. The name is plain ASCII, so widening it character by character is enough.
  for (Case const& c : refused) {
    std::wstring const what =
        failure<rti1516e::Exception>([&] { r.setDimensionExtent(c.extent, c.dimension, c.lower, c.upper); });
    EXPECT_NE(std::wstring::npos, what.find(std::wstring(c.expected, c.expected + std::strlen(c.expected))))
        << c.lower << "," << c.upper;
  }
  // Upper bounds are exclusive, so 50 is accepted for Y, whose upper bound is 50, while 51 was
  // refused above.
  r.setDimensionExtent(0, y, 10, 50);
  EXPECT_EQ(L"caught InvalidRegion  InvalidExtents", failure<rti1516e::InvalidRegion>([&] { r.commitModifications(); }))
      << "x has no bounds yet";
  EXPECT_FALSE(r.wasCommited());
  r.setDimensionExtent(0, x, 5, 6);
  // The 5 just written sits in the working extents. The read still gives 0, and gives 5 after the
  // commit below.
  EXPECT_EQ(0u, r.getRangeLowerBound(0, x)) << "reads see the committed extent";
  r.commitModifications();
  EXPECT_TRUE(r.wasCommited());
  EXPECT_EQ(5u, r.getRangeLowerBound(0, x));
  EXPECT_EQ(50u, r.getRangeUpperBound(0, y));
  // addExtent returns the index of the new extent: 1, because extent 0 was there from
  // construction.
  EXPECT_EQ(1u, r.addExtent());
  EXPECT_EQ(5u, r.getRangeLowerBound(0, x)) << "extent 0 unchanged";
}

TEST_F(Regions, ARegionNeverWrittenCannotBeCommittedAndAnotherFederatesNever) {
  DtDistributedRegion fresh(1, space.get(), {x}, 1);
  EXPECT_EQ(L"caught InvalidRegion  InvalidExtents",
            failure<rti1516e::InvalidRegion>([&] { fresh.commitModifications(); }));
  DtRegionExtent extent;
  extent.addDimension(x);
  extent.setRangeBound(x, 0, 1);
  DtDistributedRegion remote(2, space.get(), &extent, 1);
  // Even with working extents to write to, a region built from a ready extent refuses to commit.
  remote.createWorkingExtents();
  EXPECT_EQ(L"caught InvalidRegion  InvalidExtents",
            failure<rti1516e::InvalidRegion>([&] { remote.commitModifications(); }));
  // A null space is rejected in the constructor, so no region without a space comes into being.
  EXPECT_EQ(L"caught RTIinternalError  Error constructing region",
            failure<rti1516e::RTIinternalError>([&] { DtDistributedRegion(3, nullptr, {x}, 1); }));
}

TEST_F(Regions, IntersectionHonoursSpaces) {
  // In x, a covers [0,10) and b covers [9,20), so they share 9, and b's y range [5,6) lies inside
  // a's [0,10). c starts at 10, exactly where a ends, and half-open ranges that touch share
  // nothing.
  auto a = region(1, 0, 10, 0, 10), b = region(2, 9, 20, 5, 6), c = region(3, 10, 20, 0, 10);
  EXPECT_TRUE(a->intersect(*b));
  EXPECT_FALSE(a->intersect(*c)) << "touching in x";
  auto other = makeSpace(5);
  DtDistributedRegion elsewhere(4, other.get(), {x, y}, 1);
  EXPECT_FALSE(a->intersect(elsewhere)) << "different spaces";
  DtSpaceInfo defaultSpace("HlaDefaultSpace", 0);
  // A region of the default space has no dimensions to compare and meets any region of another
  // space, whichever side the call is made on.
  DtDistributedRegion everywhere(0, &defaultSpace, 0ul);
  EXPECT_TRUE(everywhere.intersect(*c));
  EXPECT_TRUE(c->intersect(everywhere));
}

TEST_F(Regions, RealizationsIntersectThroughRegionsAndDefaultRanges) {
  auto a = region(1, 0, 20, 0, 50);
  // A region over Y only; its realization adds X at X's default range [0, 10).
  DtDistributedRegion yOnly(2, space.get(), {y}, 1);
  yOnly.setDimensionExtent(0, y, 0, 5);
  yOnly.commitModifications();
  std::set<unsigned long> const defaultX{x};
  // ra takes both ranges from its region. rb takes y from yOnly and x from the default set, so
  // they meet in x on [0,20) and [0,10), and in y on [0,50) and [0,5).
  DtRegionRealization ra(11, a.get(), nullptr), rb(12, &yOnly, &defaultX);
  // The flag chooses whether the dimensions filled in by default are counted along with the
  // region's own.
  EXPECT_EQ((std::set<unsigned long>{x, y}), rb.dimensionHandles(true));
  EXPECT_EQ((std::set<unsigned long>{y}), rb.dimensionHandles(false));
  EXPECT_TRUE(ra.intersect(rb));
  EXPECT_TRUE(rb.intersect(ra));
  // Moving a out of X's default range ends the intersection.
  a->setDimensionExtent(0, x, 30, 40);
  // The realizations are not rebuilt. ra reads its region's committed extent at the time of the
  // call, so x is now [30,40) against [0,10).
  a->commitModifications();
  EXPECT_FALSE(ra.intersect(rb));
  EXPECT_FALSE(rb.intersect(ra));
  EXPECT_EQ(10u, rb.getDimensionExtent(0, x).getUpperBound()) << "the default range";
  EXPECT_EQ(5u, rb.getDimensionExtent(0, y).getUpperBound()) << "the region's range";
  // A realization enters itself in its region under its own handle, here 12, not the region's
  // handle 2.
  EXPECT_EQ(1u, yOnly.realizations().count(12));
  EXPECT_EQ(L"caught RTIinternalError  Error constructing region realization",
            failure<rti1516e::RTIinternalError>([&] { DtRegionRealization(13, nullptr, nullptr); }));
}

// The region lists its realizations, so one that did not take itself out on destruction would
// leave a stale entry behind.
TEST_F(Regions, ARealizationLeavesItsRegionWhenDestroyed) {
  auto a = region(1, 0, 20, 0, 50);
  { DtRegionRealization r(11, a.get(), nullptr); }
  EXPECT_TRUE(a->realizations().empty());
}

// Six realizations with handles 1 to 6, each over its own region with the same extent [0,1) x
// [0,1). Lookups must therefore tell them apart by handle, as their ranges are identical.
class RegionSets : public Regions {
 protected:
  void SetUp() override {
    Regions::SetUp();
    for (std::uint64_t h = 1; h <= 6; ++h) {
      regions.push_back(region(h, 0, 1, 0, 1));
      realizations.push_back(std::make_unique<DtRegionRealization>(h, regions.back().get(), nullptr));
    }
  }
  // The realizations with these handles (1 to 6).
  std::vector<DtRegionRealization*> of(std::vector<int> const& handles) {
    std::vector<DtRegionRealization*> out;
    // Handles start at 1 and the vector at 0. The index is not checked, so a handle outside 1 to 6
    // would read beyond the vector.
    for (int h : handles) out.push_back(realizations[h - 1].get());
    return out;
  }
  // Creates a set and puts it in the fixture's list under the same handle. The set is left to the
  // list, so tests must not delete the returned pointer.
  TestSet* listed(std::uint64_t handle, std::vector<int> const& handles) {
    auto* set = new TestSet(handle, of(handles));
    list.add(handle, set);
    return set;
  }
  std::vector<std::unique_ptr<DtDistributedRegion>> regions;
  // Declared after regions and so destroyed before them, which lets each realization leave a
  // region that still exists.
  std::vector<std::unique_ptr<DtRegionRealization>> realizations;
  // Declared last and so destroyed first, while the realizations its sets point to are still
  // alive.
  DtRegionSetList list{true};
};

TEST_F(RegionSets, EntryListEqualsABaseListPlusHandlesOrAList) {
  // Hides the fixture's list member within this test. It builds a bare entry list from realization
  // handles.
  auto list = [this](std::vector<int> const& keys) {
    DtRegionEntryList l;
    for (DtRegionRealization* r : of(keys)) l.addRegion(r);
    return l;
  };
  DtRegionEntryList const b12 = list({1, 2}), b23 = list({2, 3});
  // The base {1,2} plus {2,3} is {1,2,3}: the shared 2 counts once. An extra 4 or a missing 3
  // breaks equality, and a null base below stands for an empty one.
  EXPECT_TRUE(list({1, 2, 3}).equal(&b12, b23));
  EXPECT_FALSE(list({1, 2, 3, 4}).equal(&b12, b23));
  EXPECT_FALSE(list({1, 2}).equal(&b12, b23));
  EXPECT_TRUE(list({6}).equal(nullptr, 6));
  EXPECT_FALSE(list({5, 6}).equal(nullptr, 6));
  EXPECT_TRUE(list({1, 2, 5}).equal(&b12, 5));
  EXPECT_FALSE(list({1, 2, 5, 6}).equal(&b12, 5));
  EXPECT_EQ(1u, list({1, 2, 3}).commonRegions(list({3, 4})));
  EXPECT_TRUE(list({1, 2, 3}).contains(b23));
  EXPECT_FALSE(b23.contains(list({1, 2, 3})));
}

TEST_F(RegionSets, FindTheExistingSetForAnAddedOrRemovedRealization) {
  TestSet* s1256 = listed(10, {1, 2, 5, 6});
  TestSet* s125 = listed(11, {1, 2, 5});
  TestSet* s14 = listed(12, {1, 4});
  TestSet* s1 = listed(13, {1});
  // These two sets are starting points for the searches and are not in the list themselves.
  TestSet s12(20, of({1, 2})), s123(21, of({1, 2, 3}));
  EXPECT_EQ(s125, list.getRegionSetAddHandle(5, &s12)) << "{1,2}+5 is {1,2,5}, not {1,2,5,6}";
  // When the change has no effect, the set passed in comes back, although the list does not hold
  // it.
  EXPECT_EQ(&s12, list.getRegionSetAddHandle(2, &s12)) << "already there";
  EXPECT_EQ(s1, list.getRegionSetAddHandle(1, nullptr));
  EXPECT_EQ(nullptr, list.getRegionSetSubHandle(1, s1)) << "nothing would remain";
  EXPECT_EQ(&s12, list.getRegionSetSubHandle(6, &s12)) << "not a member";
  EXPECT_EQ(s125, list.getRegionSetSubHandle(6, s1256));
  DtRegionEntryList minus;
  // Indexes 1 and 2 hold the realizations with handles 2 and 3.
  minus.addRegion(realizations[1].get());
  minus.addRegion(realizations[2].get());
  EXPECT_EQ(s1, list.getRegionSetSubHandleList(minus, &s123)) << "{1,2,3}-{2,3} is {1}, not {1,4}";
  EXPECT_NE(s14, list.getRegionSetSubHandleList(minus, &s123));
  EXPECT_EQ(s1256, list.getRegionSetAddHandleList(s1256->regionList(), &s12));
  EXPECT_EQ(s14, list.getRegionSet(s14->regionList()));
}

TEST_F(RegionSets, HandlesEqualInTheirLow32BitsStayApart) {
  // high is 4295267298, whose low 32 bits are again 300002. A key cut to 32 bits would merge the
  // two entries, and the lookups and the count of 2 would fail.
  std::uint64_t const low = 300002, high = low + (std::uint64_t(1) << 32);
  TestSet* a = listed(low, {1});
  TestSet* b = listed(high, {2});
  EXPECT_EQ(a, list.lookup(low));
  EXPECT_EQ(b, list.lookup(high));
  EXPECT_EQ(2u, list.count());
}

TEST_F(RegionSets, ByClassListsOwnTheirClassListsAndKeepEmptiedOnesOnRequest) {
  DtRegionSetListByClass byClass(false);
  TestSet s(30, of({1}));
  byClass.add(7, &s);
  EXPECT_EQ(&s, byClass.lookup(7)->lookup(30));
  // remove hands the set back. Its last argument decides whether a class list that has become
  // empty is dropped too: false keeps it, true removes it.
  EXPECT_EQ(&s, byClass.remove(7, 30, false));
  ASSERT_NE(nullptr, byClass.lookup(7)) << "an emptied list stays";
  byClass.add(7, &s);
  EXPECT_EQ(&s, byClass.remove(7, 30, true));
  EXPECT_EQ(nullptr, byClass.lookup(7));
}

TEST_F(RegionSets, ASetGathersItsRealizationsDimensionsAndFillsRegionSlots) {
  TestSet s(40, of({3, 1}));
  EXPECT_EQ((std::set<unsigned long>{x, y}), s.dimensionHandles());
  // The dimensions are not recomputed when a member leaves; emptyRegions below is what clears
  // them.
  s.removeRegion(1);
  EXPECT_TRUE(s.hasDimensions()) << "removal keeps the dimensions";
  s.addRegionHdl(9);
  EXPECT_FALSE(s.isMemberRegion(9)) << "a bare handle is no member";
  s.emptyRegions();
  EXPECT_FALSE(s.hasDimensions());
  // Both regions cover [0,1) in x and y, so neither lower bound is greater than the other, and the
  // overlap test must accept that.
  TestSet a(41, of({1})), b(42, of({2}));
  EXPECT_TRUE(a.intersect(b)) << "equal lower bounds";
}

TEST_F(RegionSets, MatchRecordsGoWithTheirLastMatch) {
  TestSet pub(50, of({1})), subA(51, of({2})), subB(52, of({3}));
  DtRegionMatchList owning(true);
  // The first match creates the record, filed under the publisher's handle 50. Adding subB twice
  // counts once, so the total is 2 and one removal of subB is enough later.
  owning.addMatch(subA, pub);
  owning.addMatch(subB, pub);
  owning.addMatch(subB, pub);
  ASSERT_NE(nullptr, owning.lookup(50));
  EXPECT_EQ(2u, owning.lookup(50)->count());
  EXPECT_EQ(&pub, owning.lookup(50)->regionSet());
  owning.removeMatch(subA, pub);
  EXPECT_TRUE(owning.lookup(50)->isMember(52));
  owning.removeMatch(subB, pub);
  EXPECT_EQ(nullptr, owning.lookup(50)) << "the last match removes the record";

  // A list that does not own its records leaves a dropped one to whoever holds it.
  DtRegionMatches held(&pub);
  held.addMatch(&subA);
  DtRegionMatchListByClass byClass(false);
  byClass.add(9, &held);
  // Removing the last match takes the record out of the list without deleting it, which matters
  // because held lives on the stack.
  byClass.removeMatch(9, subA, pub);
  EXPECT_EQ(nullptr, byClass.lookup(9)->lookup(50));
  EXPECT_TRUE(held.empty()) << "still alive, now without matches";
  byClass.addMatch(9, subB, pub);
  EXPECT_TRUE(byClass.lookup(9)->lookup(50)->isMember(52));
  // The addMatch above created this record itself, and the list does not own it, so the test takes
  // it out and deletes it.
  delete byClass.lookup(9)->remove(50);
}

// The sets an HLA 1.3 federate gets from the API factories of liblrc13, the region wrapper, the concurrent-access
// guard, and the 32-bit handle and text-tag forms of the engine's values.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <RTI/Exception.h>
#include <fedtime.hh>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QOR/qzutil/qzExceptions.h>

#include <functional>
#include <stdexcept>

#include "apiValues13.h"
#include "exceptions13.h"
#include "fedTimeFactory13.h"
#include "handleHelper.h"
#include "distributedRegion.h"
#include "region.h"
#include "regionRealization.h"
#include "spaceInfo.h"
#include "valueSets13.h"

namespace {

// Walks the set with its own iteration calls, so the tests below check start, valid and next along
// with the order of the pairs. An empty set gives an empty list.
std::vector<RTI::Handle> handlesOf(RTI::AttributeHandleValuePairSet const& set) {
  std::vector<RTI::Handle> handles;
  for (RTI::ULong i = set.start(); set.valid(i); i = set.next(i)) handles.push_back(set.getHandle(i));
  return handles;
}
std::vector<RTI::Handle> handlesOf(RTI::ParameterHandleValuePairSet const& set) {
  std::vector<RTI::Handle> handles;
  for (RTI::ULong i = set.start(); set.valid(i); i = set.next(i)) handles.push_back(set.getHandle(i));
  return handles;
}

// The two pair sets behave alike through their factories.
template <typename Set>
struct PairSets;
template <>
struct PairSets<RTI::AttributeHandleValuePairSet> {
  // The factory hands over a raw pointer that the caller must delete. Holding it in a unique_ptr
  // frees the set even when an assertion leaves the test early.
  static std::unique_ptr<RTI::AttributeHandleValuePairSet> make(RTI::ULong n) {
    return std::unique_ptr<RTI::AttributeHandleValuePairSet>(RTI::AttributeSetFactory::create(n));
  }
};
template <>
struct PairSets<RTI::ParameterHandleValuePairSet> {
  static std::unique_ptr<RTI::ParameterHandleValuePairSet> make(RTI::ULong n) {
    return std::unique_ptr<RTI::ParameterHandleValuePairSet>(RTI::ParameterSetFactory::create(n));
  }
};

// The fixture is empty; its type parameter makes each typed test below run once for the attribute
// set and once for the parameter set.
template <typename Set>
class PairSet13 : public ::testing::Test {};
using PairSetKinds = ::testing::Types<RTI::AttributeHandleValuePairSet, RTI::ParameterHandleValuePairSet>;
// The type list has to be bound to the fixture before the first TYPED_TEST that uses it.
TYPED_TEST_SUITE(PairSet13, PairSetKinds);

}  // namespace

// Slots start as 5, 7, 9. Removing 5 frees slot 0 and the last pair fills it, which gives 9, 7:
// indexes after a removal are not stable, and a caller that removes while iterating has to allow
// for that.
TYPED_TEST(PairSet13, RemovalMovesTheLastPairIntoTheFreedSlot) {
  auto set = PairSets<TypeParam>::make(3);
  set->add(5, "five", 4);
  set->add(7, nullptr, 4);  // a null value is an empty pair
  set->add(9, "nine!", 5);
  set->remove(5);
  EXPECT_EQ(handlesOf(*set), (std::vector<RTI::Handle>{9, 7}));
  // Starts at 99 so that the 0 read below shows that the call wrote it. The pair was added with
  // length 4, but its null value makes the stored length 0.
  RTI::ULong length = 99;
  EXPECT_EQ(set->getValuePointer(1, length), nullptr);
  EXPECT_EQ(length, 0u);
  char buffer[8] = {};
  set->getValue(0, buffer, length);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(std::string(buffer, length), "nine!");
  set->remove(42);  // absent: nothing happens
  EXPECT_EQ(set->size(), 2u);

  // A handle added twice stands twice; remove takes the one in the lower slot.
  set->empty();
  set->add(5, "a", 1);
  set->add(6, "b", 1);
  set->add(5, "c", 1);
  set->remove(5);
  ASSERT_EQ(handlesOf(*set), (std::vector<RTI::Handle>{5, 6}));
  // The value tells which pair went. Slots were 5=a, 6=b, 5=c; removing slot 0 moves 5=c there,
  // while removing slot 2 would leave the same handles with 5=a in front.
  EXPECT_EQ(*set->getValuePointer(0, length), 'c');
}

TYPED_TEST(PairSet13, TheCapacityIsFixedAndEveryIndexIsChecked) {
  // Capacity 0 is a legal set that refuses its first pair. In each row the capacity equals the
  // number of pairs accepted, so the factory's argument is an exact limit and not a hint for
  // growth.
  struct Case {
    RTI::ULong capacity;
    int accepted;
  } const cases[] = {{0, 0}, {1, 1}, {2, 2}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.capacity);
    auto set = PairSets<TypeParam>::make(c.capacity);
    for (int i = 0; i < c.accepted; ++i) set->add(i, "x", 1);
    EXPECT_THROW(set->add(99, "x", 1), RTI::ValueCountExceeded);
    // The refused add must not change the count, so a caller can catch the exception and go on
    // with the pairs already stored.
    EXPECT_EQ(set->size(), static_cast<RTI::ULong>(c.accepted));
    // empty() keeps the capacity: the set fills again to the same count.
    set->empty();
    for (int i = 0; i < c.accepted; ++i) set->add(i, "y", 1);
    EXPECT_THROW(set->add(99, "y", 1), RTI::ValueCountExceeded);
  }

  auto set = PairSets<TypeParam>::make(4);
  set->add(1, "one", 3);
  RTI::ULong length = 0;
  char buffer[4];
  // One pair in a set with room for four: index 1 lies within the capacity but past the pairs
  // held. The checks must go by the count, or they would let a caller read a slot that was not
  // filled.
  RTI::ULong const size = set->size();
  EXPECT_THROW(set->getHandle(size), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->getValueLength(size), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->getValue(size, buffer, length), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->getValuePointer(size, length), RTI::ArrayIndexOutOfBounds);
  EXPECT_EQ(set->getValueLength(0), 3u);
}

TYPED_TEST(PairSet13, MoveFromCopiesThePairAndLeavesBothSetsWhenItCannot) {
  auto source = PairSets<TypeParam>::make(3);
  auto target = PairSets<TypeParam>::make(1);
  source->add(1, "one", 3);
  source->add(2, "two", 3);
  source->add(3, "three", 5);
  RTI::ULong index = 0;
  target->moveFrom(*source, index);
  // The index is still 0 after the move, yet it now names another pair: removing handle 1 brought
  // handle 3 into slot 0, hence the order 3, 2 in the source.
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(handlesOf(*target), (std::vector<RTI::Handle>{1}));
  EXPECT_EQ(handlesOf(*source), (std::vector<RTI::Handle>{3, 2}));
  RTI::ULong length = 0;
  char const* moved = target->getValuePointer(0, length);
  EXPECT_EQ(std::string(moved, length), "one");
  // Full target: the source keeps its pair.
  EXPECT_THROW(target->moveFrom(*source, index), RTI::ValueCountExceeded);
  // The target has room for one pair and holds it, so the second move fails while adding. The
  // source must still have both pairs, because the removal comes after a successful add.
  EXPECT_EQ(source->size(), 2u);
  // The source is down to two pairs, so 2 is the first index past its end. The target has room
  // here, which leaves the index as the sole reason for the refusal.
  index = 2;
  auto other = PairSets<TypeParam>::make(3);
  EXPECT_THROW(other->moveFrom(*source, index), RTI::ArrayIndexOutOfBounds);
  EXPECT_EQ(source->size(), 2u);
  // The index must be checked before anything is added, or the target would hold a pair that the
  // source never gave up.
  EXPECT_EQ(other->size(), 0u);
}

// A set moving a pair into itself follows the same two steps: the copy is added (a full set refuses it), then the
// first pair of that handle is removed and the copy takes its slot.
TYPED_TEST(PairSet13, MoveFromTheSetItselfAddsTheCopyThenRemovesTheFirstPairOfTheHandle) {
  // Each row states its outcome as one string, so order, duplicates, empty values and the refusal
  // are compared together, and a failure prints the whole set.
  struct Case {
    char const* name;
    unsigned capacity;
    std::vector<std::pair<RTI::Handle, std::string>> pairs;
    RTI::ULong index;
    std::string after;  // "handle=value" in index order, or the refusal
  } const cases[] = {
      {"full", 3, {{5, "ab"}, {7, ""}, {9, "xyz"}}, 1, "ValueCountExceeded 5=ab 7= 9=xyz"},
      {"one pair of the handle", 4, {{5, "ab"}, {7, ""}, {9, "xyz"}}, 2, "5=ab 7= 9=xyz"},
      {"the later of two pairs of the handle", 4, {{5, "ab"}, {5, "cd"}, {9, "xyz"}}, 1, "5=cd 5=cd 9=xyz"},
  };
  // In the last row the copy of 5=cd goes to slot 3, then the first pair of handle 5, 5=ab in slot
  // 0, is removed and the copy moves there: 5=cd 5=cd 9=xyz. The pair that was asked to move stays
  // and the earlier one is lost. With a single pair of the handle, the copy lands where its
  // original stood and the set looks unchanged.
  for (auto const& c : cases) {
    auto set = PairSets<TypeParam>::make(c.capacity);
    for (auto const& pair : c.pairs)
      set->add(pair.first, pair.second.data(), static_cast<RTI::ULong>(pair.second.size()));
    RTI::ULong index = c.index;
    std::string after;
    try {
      set->moveFrom(*set, index);
    } catch (RTI::ValueCountExceeded const&) {
      // The pairs are still appended after this word, so the full set is shown to keep its
      // contents when it refuses the copy.
      after = "ValueCountExceeded ";
    }
    EXPECT_EQ(index, c.index) << c.name;
    for (RTI::ULong i = 0; i < set->size(); ++i) {
      RTI::ULong length = 0;
      char const* value = set->getValuePointer(i, length);
      // An empty pair can come back as a null pointer, so it is turned into an empty text before a
      // string is built from it.
      after += (i == 0 ? "" : " ") + std::to_string(set->getHandle(i)) + "=" + std::string(value ? value : "", length);
    }
    EXPECT_EQ(after, c.after) << c.name;
  }
}

TEST(PairSet13Engine, PairsInPlaceAndTheSetsRegionTransportAndOffset) {
  DtAhvps13 set(2, 4);
  EXPECT_EQ(set.channel(), 4u);
  char bytes[] = "abc";
  // The pair refers to the caller's bytes, so these have to outlive the set's use of them, unlike
  // the bytes given to add.
  set.addPointer(3, bytes, 3);
  RTI::ULong length = 0;
  EXPECT_EQ(set.getValuePointer(0, length), bytes);  // the caller's bytes, not a copy
  // Transport and order are set once for the whole set and read per pair. Index 1 still throws,
  // because the set holds one pair.
  set.setTransportType(1);
  set.setOrderType(1);
  EXPECT_EQ(set.getTransportType(0), 1u);
  EXPECT_EQ(set.getOrderType(0), 1u);
  EXPECT_THROW(set.getTransportType(1), RTI::ArrayIndexOutOfBounds);
  EXPECT_EQ(set.getRegion(0), nullptr);
  // A region with fixed answers, there to give DtRegion's pure functions a body. The checks below
  // use nothing but its address.
  struct NoRegion : DtRegion {
    std::uint64_t getRangeLowerBound(unsigned long, unsigned long) const override { return 0; }
    void setRangeLowerBound(unsigned long, unsigned long, std::uint64_t) override {}
    std::uint64_t getRangeUpperBound(unsigned long, unsigned long) const override { return 0; }
    void setRangeUpperBound(unsigned long, unsigned long, std::uint64_t) override {}
    std::uint64_t handle() const override { return 1; }
    std::uint64_t getSpaceHandle() const override { return 0; }
    unsigned long addExtent() override { return 0; }
    unsigned long getNumberOfExtents() const override { return 0; }
    void commitModifications() override {}
    std::set<unsigned long> const& dimensionHandles() const override { return myDims; }
    bool inUse() const override { return false; }
    bool wasCommited() const override { return true; }
    std::set<unsigned long> myDims;
  } region;
  set.setRegion(&region);
  // The region belongs to the set as a whole: index 7 is far past the single pair and still
  // returns it, whereas getTransportType refused index 1.
  ASSERT_NE(set.getRegion(7), nullptr);
  EXPECT_EQ(DtRegion13::of(*set.getRegion(7)).regionImpl(), &region);

  DtPhvps13 parameters(1, 0);
  EXPECT_EQ(parameters.getRegion(), nullptr);
  parameters.setRegion(&region);
  EXPECT_NE(parameters.getRegion(), nullptr);
  // setMinOffset lowers an offset but does not raise it: 8 with 5 gives 5, and 3 with 5 stays 3.
  // An offset of 0 counts as not yet set, so 0 with 5 gives 5 and not 0.
  struct Offset {
    unsigned int first, next, kept;
  } const offsets[] = {{0, 5, 5}, {8, 5, 5}, {3, 5, 3}};
  for (Offset const& o : offsets) {
    // Overwrites whatever the row before left, so the rows do not depend on each other.
    parameters.setOffset(o.first);
    parameters.setMinOffset(o.next);
    EXPECT_EQ(parameters.offset(), o.kept);
  }
}

TEST(AttributeHandleSet13, MembersInAscendingOrderWithinTheMask) {
  // The count given to this factory is no limit on the members: the set made for 3 takes a fourth
  // below. The pair sets and the federate set refuse in that situation.
  std::unique_ptr<RTI::AttributeHandleSet> set(RTI::AttributeHandleSetFactory::create(3));
  set->add(7);
  set->add(3);
  set->add(100);
  set->add(7);
  ASSERT_EQ(set->size(), 3u);
  // Added as 7, 3, 100 and 7 again, read as 3, 7, 100: an index follows the value of the handles,
  // not the order of adding, and a repeated handle counts once. Adding a low handle therefore
  // shifts the indexes of the higher ones.
  EXPECT_EQ(set->getHandle(0), 3u);
  EXPECT_EQ(set->getHandle(1), 7u);
  EXPECT_EQ(set->getHandle(2), 100u);
  EXPECT_THROW(set->getHandle(3), RTI::ArrayIndexOutOfBounds);
  // The mask covers handles 0 to 319. 319 is the last that fits, and 320 is dropped without an
  // exception, so a caller learns of it just by asking isMember.
  set->add(319);
  EXPECT_EQ(set->getHandle(3), 319u);
  set->add(320);  // beyond the mask: never a member
  EXPECT_EQ(set->size(), 4u);
  EXPECT_FALSE(set->isMember(320));
  set->remove(7);
  // Removing a handle that is no longer a member changes nothing and does not throw.
  set->remove(7);
  EXPECT_EQ(set->size(), 3u);
  EXPECT_FALSE(set->isMember(7));
  set->empty();
  EXPECT_TRUE(set->isEmpty());

  // 320 is the number of distinct handles the mask can hold, so it is the largest count the
  // factory accepts and 321 is refused. The set is deleted at once, since the caller owns it.
  delete RTI::AttributeHandleSetFactory::create(320);
  EXPECT_THROW(RTI::AttributeHandleSetFactory::create(321), RTI::ValueCountExceeded);
}

TEST(AttributeHandleSet13, TheWireFormRoundTripsAndShortOrInconsistentBytesAreRefused) {
  DtAttributeHandleSet13 set;
  // These handles lie at both ends of the mask and on both sides of a 32-bit boundary, where a
  // wrong shift or word index would show.
  for (RTI::AttributeHandle h : {0u, 31u, 32u, 319u}) set.add(h);
  char bytes[DtAttributeHandleSet13::theEncodedLength];
  set.encode(bytes);
  EXPECT_EQ(bytes[3], 4);
  std::unique_ptr<DtAttributeHandleSet13> back = DtAttributeHandleSet13::decode(bytes, sizeof bytes);
  EXPECT_EQ(back->size(), 4u);
  EXPECT_EQ(back->getHandle(3), 319u);
  // One byte less than the full form must be refused before the missing byte is read.
  EXPECT_THROW(DtAttributeHandleSet13::decode(bytes, sizeof bytes - 1), RTI::RTIinternalError);
  // The encoded form carries the count beside the mask, so the two can disagree. Here the mask
  // still has four members and the count says five.
  bytes[3] = 5;  // a count that the mask does not hold
  EXPECT_THROW(DtAttributeHandleSet13::decode(bytes, sizeof bytes), RTI::RTIinternalError);

  DtAttributeHandleSet13 other;
  other.add(31);
  other.add(5);
  // The three operations return a result and leave the set alone. The set {0, 31, 32, 319} with
  // {5, 31} gives a union of 5, an intersection of 1, which is 31, and a difference of 3. Had the
  // union changed the set, 5 would be a member too and the intersection would have 2.
  EXPECT_EQ(set.setUnion(other).size(), 5u);
  EXPECT_EQ(set.setIntersection(other).size(), 1u);
  EXPECT_EQ(set.removeSetIntersection(other).size(), 3u);
}

TEST(FederateHandleSet13, DistinctHandlesInTheOrderAddedUpToTheCapacity) {
  std::unique_ptr<RTI::FederateHandleSet> set(RTI::FederateHandleSetFactory::create(3));
  for (RTI::FederateHandle h : {9u, 2u, 9u, 4u}) set->add(h);  // adding a member again changes nothing
  ASSERT_EQ(set->size(), 3u);
  // The handles 9, 2, 9, 4 are kept as 9, 2, 4. Unlike the attribute set, this one is not sorted.
  EXPECT_EQ(set->getHandle(0), 9u);
  EXPECT_EQ(set->getHandle(2), 4u);
  EXPECT_THROW(set->getHandle(3), RTI::ArrayIndexOutOfBounds);
  EXPECT_THROW(set->add(5), RTI::ValueCountExceeded);  // the factory's set is fixed
  // Removal closes the gap and keeps the order, so 9, 2, 4 becomes 9, 4 and the next handle added
  // goes to index 2. It also frees room in the fixed set: the handle 5, refused when the set was
  // full, is taken afterwards.
  set->remove(2);
  set->remove(77);  // not a member: nothing
  EXPECT_FALSE(set->isMember(2));
  EXPECT_EQ(set->getHandle(1), 4u);  // insertion order stays after removals
  set->add(5);
  EXPECT_EQ(set->getHandle(2), 5u);
  // The same class made with growth allowed starts at capacity 0 and still takes 40 handles, so
  // the limit seen above comes from how the factory makes its set.
  DtFederateHandleSet13 growable(0, true);
  for (RTI::FederateHandle h = 1; h <= 40; ++h) growable.add(h);
  EXPECT_EQ(growable.size(), 40u);
}

TEST(Region13, ForwardsToTheEngineRegionWithTheHlaErrors) {
  // The space has the handle 2, which the wrapper must give back. X ends at 1000 and Wide at 2 to
  // the power 40, so one dimension fits the 32-bit API and the other does not.
  DtSpaceInfo space("Space", 2);
  space.addDim("X", false, false, false, "", 1000, 0, 10, false);
  space.addDim("Wide", false, false, false, "", std::uint64_t(1) << 40, 0, 10, false);
  unsigned long const x = space.dimHandle("X");
  unsigned long const wide = space.dimHandle("Wide");
  DtDistributedRegion engine(1, &space, std::set<unsigned long>{x, wide}, 1ul);
  engine.setDimensionExtent(0, x, 10, 20);
  engine.setDimensionExtent(0, wide, 0, std::uint64_t(1) << 40);
  // The wrapper reads committed bounds, so the extents set above have to be committed before the
  // first read below.
  engine.commitModifications();

  DtRegion13 region(&engine);
  EXPECT_EQ(region.getRangeLowerBound(0, x), 10u);
  EXPECT_EQ(region.getRangeUpperBoundNotificationLimit(0, x), 20u);
  EXPECT_EQ(region.getNumberOfExtents(), 1u);
  EXPECT_EQ(region.getSpaceHandle(), 2);
  // Each row has one wrong index: extent 1 where the region has just extent 0, and dimension 77,
  // which it does not hold. Either must be refused for reads and writes alike.
  struct Index {
    RTI::ExtentIndex extent;
    RTI::DimensionHandle dimension;
  } const outside[] = {{1, static_cast<RTI::DimensionHandle>(x)}, {0, 77}};
  for (Index const& i : outside) {
    EXPECT_THROW(region.getRangeLowerBound(i.extent, i.dimension), RTI::ArrayIndexOutOfBounds);
    EXPECT_THROW(region.getRangeUpperBound(i.extent, i.dimension), RTI::ArrayIndexOutOfBounds);
    EXPECT_THROW(region.setRangeUpperBound(i.extent, i.dimension, 1), RTI::ArrayIndexOutOfBounds);
  }
  try {
    // Both indexes are valid and just the value is wrong, 1001 where X ends at 1000, so the
    // failure is an internal error and not an index error.
    region.setRangeUpperBound(0, x, 1001);
    ADD_FAILURE() << "a bound beyond the dimension was taken";
  } catch (RTI::RTIinternalError const& e) {
    EXPECT_STREQ(e._reason, "Error accessing region");
  }
  // A bound within the dimension goes into the working extents until the region is committed.
  region.setRangeUpperBound(0, x, 30);
  // The read still gives the committed 20, and 30 appears only after the engine region commits.
  // The wrapper has no bounds of its own that could run ahead of the engine.
  EXPECT_EQ(region.getRangeUpperBound(0, x), 20u);
  engine.commitModifications();
  EXPECT_EQ(region.getRangeUpperBound(0, x), 30u);
  // An engine bound wider than the API's 32 bits reads as the largest bound.
  EXPECT_EQ(region.getRangeUpperBound(0, wide), 4294967295u);

  // A space handle that does not fit is refused, not truncated into another space's.
  DtSpaceInfo far("Far", std::int64_t(1) << 32);
  // The handle of this space is 2 to the power 32, whose low 32 bits are all zero. Cut to 32 bits
  // it would read as space 0.
  far.addDim("X", false, false, false, "", 1000, 0, 10, false);
  DtDistributedRegion farRegion(2, &far, std::set<unsigned long>{far.dimHandle("X")}, 1ul);
  EXPECT_THROW(DtRegion13(&farRegion).getSpaceHandle(), RTI::RTIinternalError);

  // A region object the RTI did not make, or a wrapper without an engine region, is not known.
  struct Foreign : RTI::Region {
    // These overrides make the class complete and are not what is tested: of() has to turn the
    // object down because of its type, before using it as a wrapper.
    RTI::ULong getRangeLowerBound(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
    RTI::ULong getRangeUpperBound(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
    void setRangeLowerBound(RTI::ExtentIndex, RTI::DimensionHandle, RTI::ULong) override {}
    void setRangeUpperBound(RTI::ExtentIndex, RTI::DimensionHandle, RTI::ULong) override {}
    RTI::SpaceHandle getSpaceHandle() const override { return 0; }
    RTI::ULong getNumberOfExtents() const override { return 0; }
    RTI::ULong getRangeLowerBoundNotificationLimit(RTI::ExtentIndex, RTI::DimensionHandle) const override {
      return 0;
    }
    RTI::ULong getRangeUpperBoundNotificationLimit(RTI::ExtentIndex, RTI::DimensionHandle) const override {
      return 0;
    }
  } foreign;
  EXPECT_THROW(DtRegion13::of(foreign), RTI::RegionNotKnown);
  // This object has the right type but wraps nothing, so the type test alone is not enough: of()
  // and the forwarding calls each have to notice the missing engine region.
  DtRegion13 empty;
  EXPECT_THROW(DtRegion13::of(empty), RTI::RegionNotKnown);
  EXPECT_THROW(empty.getNumberOfExtents(), RTI::RegionNotKnown);
  // of() returns the wrapper it was given, not a copy, so changes made through the result reach
  // the same engine region.
  EXPECT_EQ(&DtRegion13::of(region), &region);
}

// An HLA 1.3 extent is a closed range: equal bounds make a point; bounds the wrong way round or beyond the
// dimension are invalid extents. A region needs a space.
TEST(DistributedRegion13, ClosedRangesAndARegionWithoutSpace) {
  DtSpaceInfo space("Space", 1);
  space.addDim("X", false, false, false, "", 1000, 0, 10, false);
  unsigned long const x = space.dimHandle("X");
  DtDistributedRegion engine(1, &space, std::set<unsigned long>{x}, 1ul);
  // The rows run on one region, so a valid pair of bounds comes first and the invalid ones follow.
  // 1001 is one past the end of X, and 6..5 lies within the dimension but is reversed.
  struct Case {
    std::uint64_t lower, upper;
    char const* expected;
  } const cases[] = {{5, 5, "5..5"}, {5, 6, "5..6"}, {6, 5, "InvalidExtents"}, {0, 1001, "InvalidExtents"}};
  for (Case const& c : cases) {
    std::string got;
    // Setting and committing share one try block, so the row does not depend on which of the two
    // steps finds the extent invalid.
    try {
      engine.setDimensionExtent(0, x, c.lower, c.upper);
      engine.commitModifications();
      DtDimBounds const b = engine.getDimensionExtent(0, x);
      got = std::to_string(b.getLowerBound()) + ".." + std::to_string(b.getUpperBound());
    } catch (RTI::InvalidExtents const&) {
      got = "InvalidExtents";
    }
    EXPECT_EQ(c.expected, got) << c.lower << ".." << c.upper;
  }
  // One pass for each way to construct a region: from a set of dimensions with a number of
  // extents, from a number of extents alone, and from an array of extents. Each must notice the
  // null space before using it.
  for (int form = 0; form < 3; ++form) {
    try {
      if (form == 0) DtDistributedRegion(2, nullptr, std::set<unsigned long>{x}, 1ul);
      if (form == 1) DtDistributedRegion(2, nullptr, 1ul);
      // The cast gives the null pointer the type of an extent array, which selects that
      // constructor. With no extents to copy, the missing space is the one thing left to refuse.
      if (form == 2) DtDistributedRegion(2, nullptr, static_cast<DtRegionExtent const*>(nullptr), 0ul);
      ADD_FAILURE() << "a region without space was made, form " << form;
    } catch (RTI::RTIinternalError const& e) {
      EXPECT_STREQ("Attempt to construct region with null space.", e._reason) << form;
    }
  }
}

// A realization gives its region's committed range where the region holds the dimension, else the range of its
// default extent; a dimension neither holds is an HLA 1.3 index out of bounds, not a made-up full range.
TEST(RegionRealization13, TheRegionsBoundsTheDefaultRangeOrArrayIndexOutOfBounds) {
  DtSpaceInfo space("Space", 1);
  space.addDim("Range", false, false, false, "", 100, 0, 10, false);
  space.addDim("Height", false, false, false, "", 50, 5, 20, false);
  // Depth has a range of its own in the space, 0 to 30, but is put neither in the region nor in
  // the defaults below. It must still be refused, so the space alone does not supply a bound.
  space.addDim("Depth", false, false, false, "", 30, 0, 30, false);
  unsigned long const range = space.dimHandle("Range");
  unsigned long const height = space.dimHandle("Height");
  unsigned long const depth = space.dimHandle("Depth");
  DtDistributedRegion engine(7, &space, std::set<unsigned long>{range}, 1ul);
  engine.setDimensionExtent(0, range, 40, 60);
  engine.commitModifications();
  std::set<unsigned long> const defaults{height};
  DtRegionRealization realization(3, &engine, &defaults);
  DtRegionRealization empty;
  // Turns bounds and refusals into text, so that both kinds of outcome fit one table. The refusal
  // keeps its reason in quotes, which makes an empty reason visible and distinct from a null one.
  auto const bounds = [](DtRegionRealization const& r, unsigned long extent, unsigned long dimension) {
    try {
      DtDimBounds const b = r.getDimensionExtent(extent, dimension);
      return std::to_string(b.getLowerBound()) + ".." + std::to_string(b.getUpperBound());
    } catch (RTI::ArrayIndexOutOfBounds const& e) {
      return std::string("ArrayIndexOutOfBounds '") + (e._reason ? e._reason : "(null)") + "'";
    }
  };
  // The row with extent 4 shows that a default dimension answers for an extent the region does not
  // have: the region was made with one extent, and the default range is the same for all of them.
  // The empty realization has neither source to ask.
  struct Case {
    char const* what;
    DtRegionRealization const* realization;
    unsigned long extent, dimension;
    std::string expected;
  } const cases[] = {
      {"the region's dimension", &realization, 0, range, "40..60"},
      {"a default dimension", &realization, 0, height, "5..20"},
      {"a default dimension, any extent", &realization, 4, height, "5..20"},
      {"a dimension of neither", &realization, 0, depth, "ArrayIndexOutOfBounds ''"},
      {"no region and no defaults", &empty, 0, range, "ArrayIndexOutOfBounds ''"},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, bounds(*c.realization, c.extent, c.dimension)) << c.what;
}

TEST(ConcurrentAccessCheck13, ASecondEntryFailsOnlyWithTheCheckOnAndTheFlagEndsClear) {
  // The switch is static and outlives the test. Resetting it in a destructor covers an early
  // return and an exception too, so later tests in the same process start with the check off.
  struct Restore {
    ~Restore() { DtConcurrentAccessCheck::checkForConcurrentAccess(false); }
  } restore;
  for (bool required : {true, false}) {
    SCOPED_TRACE(required);
    DtConcurrentAccessCheck::checkForConcurrentAccess(required);
    bool inService = false;
    {
      DtConcurrentAccessCheck outer(&inService);
      // With the check off the guard does not touch the flag, so nested entries go through unseen.
      // With it on, the flag is true for as long as the outer guard lives.
      EXPECT_EQ(inService, required);
      if (required) {
        try {
          // The constructor throws, so no inner object exists and its destructor does not run.
          // That is why the flag of the outer call is still set afterwards.
          DtConcurrentAccessCheck inner(&inService);
          ADD_FAILURE() << "a second entry passed";
        } catch (RTI::ConcurrentAccessAttempted const& e) {
          EXPECT_STREQ(e._reason, "Concurrent RTIambassador access attempted.");
        }
        EXPECT_TRUE(inService);  // the first call keeps its flag
      } else {
        DtConcurrentAccessCheck inner(&inService);
      }
    }
    EXPECT_FALSE(inService);
    // A service that throws leaves through the guard and clears the flag.
    try {
      // Unwinding destroys the guard before the handler runs. Without that, one failed service
      // would leave the flag set and each later call would be taken for a concurrent one.
      DtConcurrentAccessCheck guard(&inService);
      throw RTI::RTIinternalError("service failed");
    } catch (RTI::RTIinternalError const&) {
    }
    EXPECT_FALSE(inService);
    // A second proof that the flag is clear: with the check on, this constructor would throw if
    // anything had been left set.
    DtConcurrentAccessCheck next(&inService);
  }
}

TEST(ApiValues13, HandlesThatDoNotFit32BitsAreRefusedNotTruncated) {
  // The largest 32-bit value is still a valid handle, so the limit lies between 4294967295 and
  // 4294967296.
  EXPECT_EQ(DtHandle13(4294967295u, "object"), 4294967295u);
  try {
    // The value is 4294967296 + 7. Cut to 32 bits it would be 7, a plausible handle of another
    // object, which is why the conversion throws.
    DtHandle13(std::uint64_t(1) << 32 | 7, "object instance");
    ADD_FAILURE() << "a 33-bit handle was taken";
  } catch (RTI::RTIinternalError const& e) {
    // The message has to give the kind of handle passed in and the full value, so that a reader
    // can tell which conversion failed.
    EXPECT_NE(std::strstr(e._reason, "object instance handle 4294967303"), nullptr) << e._reason;
  }
  // Space handles are signed in this API, so their limit is half as high: 2147483647 passes, and
  // one more would turn negative.
  EXPECT_EQ(DtSpaceHandle13(2147483647u), 2147483647);
  EXPECT_THROW(DtSpaceHandle13(2147483648u), RTI::RTIinternalError);
}

TEST(ApiValues13, TagsTravelAsTextWithTheirNulAndAreReadWithinTheirFieldTheNullTagAsTheEmptyText) {
  // A null tag becomes zero bytes, whereas a text carries its NUL and so has at least one byte:
  // "abc" travels as 4.
  EXPECT_EQ(DtTagToEngine13(nullptr).size(), 0u);
  rti1516e::VariableLengthData const tag = DtTagToEngine13("abc");
  ASSERT_EQ(tag.size(), 4u);
  EXPECT_EQ(static_cast<char const*>(tag.data())[3], '\0');
  // The bytes are kept in std::string with explicit lengths, because a plain C string could not
  // hold the row with a NUL in the middle or tell the empty field from a lone NUL.
  struct Case {
    std::string bytes;
    char const* read;
  } const cases[] = {
      {std::string(), ""},                      // the null tag
      {std::string("abc", 4), "abc"},           // text with its NUL
      {std::string("abc", 3), "abc"},           // a sender that gave no NUL: terminated here
      {std::string("ab\0cd", 5), "ab"},         // text ends at its first NUL
      {std::string("\0", 1), ""},               // the empty text
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.bytes);
    DtTagFromEngine13 read(c.bytes.data(), c.bytes.size());
    // Even a field of zero bytes must give a pointer to an empty text, so the federate's callback
    // can read its tag without testing for null.
    ASSERT_NE(read.tag(), nullptr);
    EXPECT_STREQ(read.tag(), c.read);
  }
}

// The engine's failures reach an HLA 1.3 federate as the RTI:: classes that name them.
TEST(Exceptions13, EngineFailuresBecomeTheHlaClassesThatNameThem) {
  // DtRethrow13 works on the exception being handled, so it has to be called from inside a catch
  // block. The outer handler sees the class it became and records name and reason as one string; a
  // raise that throws nothing gives "nothing".
  auto caught = [](auto const& raise) -> std::string {
    try {
      try {
        raise();
      } catch (...) {
        DtRethrow13();
      }
    } catch (RTI::Exception const& e) {
      return std::string(e._name) + ":" + e._reason;
    }
    return "nothing";
  };
  // The rows fall into three groups: engine classes with an HLA 1.3 counterpart, sometimes under
  // another name, such as ErrorReadingFDD; failures without one, which end as RTIinternalError;
  // and an RTI exception, which stays as it is. For AlreadyConnected the class name goes into the
  // reason, since the resulting class no longer tells it.
  struct Case {
    std::function<void()> raise;
    char const* expected;
  } const cases[] = {
      {[] { throw rti1516e::NameNotFound(L"Vehicle"); }, "NameNotFound:Vehicle"},
      {[] { throw rti1516e::ObjectInstanceNotKnown(L"7"); }, "ObjectNotKnown:7"},
      {[] { throw rti1516e::ErrorReadingFDD(L"bad.fed"); }, "ErrorReadingFED:bad.fed"},
      {[] { throw rti1516e::InvalidLogicalTime(L""); }, "InvalidFederationTime:"},
      {[] { throw rti1516e::InvalidRegion(L""); }, "RegionNotKnown:"},
      {[] { throw rti1516e::FederateHandleNotKnown(L"Federate Handle Not Known."); },
       "RTIinternalError:Federate Handle Not Known."},
      {[] { throw rti1516e::AlreadyConnected(L"twice"); }, "RTIinternalError:AlreadyConnected  twice"},
      {[] { throw QORRti::DtException("engine"); }, "RTIinternalError:engine"},
      {[] { throw std::runtime_error("other"); }, "RTIinternalError:other"},
      {[] { throw RTI::ObjectNotKnown(4, "as is"); }, "ObjectNotKnown:as is"},
  };
  for (Case const& c : cases) EXPECT_EQ(caught(c.raise), c.expected);
  try {
    try {
      throw RTI::EventNotKnown(9, "kept");
    } catch (...) {
      DtRethrow13();
    }
  } catch (RTI::EventNotKnown const& e) {
    // The serial is a field the string comparison above cannot see. Rebuilding the exception from
    // its name and reason alone would lose the 9.
    EXPECT_EQ(e._serial, 9u);  // an RTI:: exception passes unchanged
  }
}

// A federate's sets and times reach the engine as the engine's values.
TEST(ApiValues13, TheFederatesSetsAndTimesBecomeTheEnginesValues) {
  std::unique_ptr<RTI::AttributeHandleSet> attributes(RTI::AttributeHandleSetFactory::create(2));
  attributes->add(4);
  attributes->add(1);
  rti1516e::AttributeHandleSet const engineSet = DtEngineAttributes13(*attributes);
  EXPECT_EQ(engineSet.size(), 2u);
  // The engine's set is looked up with the engine's own handle type, so the check covers the
  // conversion of the value and not just the number of members.
  EXPECT_EQ(engineSet.count(QORApi::makeAttributeHandle(4)), 1u);

  std::unique_ptr<RTI::AttributeHandleValuePairSet> values(RTI::AttributeSetFactory::create(3));
  values->add(2, "old", 3);
  values->add(5, nullptr, 0);
  values->add(2, "new", 3);  // the same attribute again: its last value counts
  rti1516e::AttributeHandleValueMap const map = DtEngineValues13(*values);
  // Three pairs become two entries, as a map holds one value per attribute. Pairs are taken in
  // index order, and the later "new" replaces "old".
  ASSERT_EQ(map.size(), 2u);
  rti1516e::VariableLengthData const& two = map.at(QORApi::makeAttributeHandle(2));
  EXPECT_EQ(std::string(static_cast<char const*>(two.data()), two.size()), "new");
  // The pair without a value must still appear in the map, with zero bytes: the attribute was
  // named by the federate and may not drop out.
  EXPECT_EQ(map.at(QORApi::makeAttributeHandle(5)).size(), 0u);

  std::unique_ptr<RTI::ParameterHandleValuePairSet> parameters(RTI::ParameterSetFactory::create(1));
  parameters->add(8, "p", 1);
  EXPECT_EQ(DtEngineValues13(*parameters).count(QORApi::makeParameterHandle(8)), 1u);

  RTIfedTime const time(6.25);
  // The engine's time carries the federate's own time class inside, which is why it can be
  // unwrapped and cast back to RTIfedTime.
  std::unique_ptr<rti1516e::LogicalTime> engineTime = DtEngineTime13(time);
  EXPECT_EQ(dynamic_cast<RTIfedTime const&>(DtFedTimeOf13(*engineTime)).getTime(), 6.25);
  std::unique_ptr<rti1516e::LogicalTimeInterval> lookahead = DtEngineInterval13(RTIfedTime(0.5));
  *engineTime += *lookahead;
  // 6.25 + 0.5 = 6.75, all exact in binary, so the comparison needs no tolerance. The interval is
  // built from the same time class, so the addition ends up in the federate's arithmetic.
  EXPECT_EQ(dynamic_cast<RTIfedTime const&>(DtFedTimeOf13(*engineTime)).getTime(), 6.75);
  EXPECT_EQ(time.getTime(), 6.25);  // the federate's time is the federate's
}

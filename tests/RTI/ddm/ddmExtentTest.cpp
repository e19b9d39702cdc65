// Ranges, extents and their overlap, the extent wire form and 128-bit address steps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dimRangeBounds.h"

namespace {

// Sixty-four one bits: the value an upper or maximum bound reads as until it is set, so the cases
// below use it for an unbounded range.
std::uint64_t const kAll = DtRangeBounds::theAllOnes;

// Each inner vector must hold three values, {dimension, lower, upper}, since they are indexed
// unchecked. The dimension is added before its bounds because a bound written to an absent
// dimension is dropped.
DtRegionExtent extentOf(std::vector<std::vector<std::uint64_t>> const& dims) {
  DtRegionExtent extent;
  for (auto const& d : dims) {
    extent.addDimension(d[0]);
    extent.setRangeBound(d[0], d[1], d[2]);
  }
  return extent;
}

}  // namespace

// The plain half-open test (a0 < b1 and b0 < a1) is not enough: for [5,5) against [5,9) it gives 5
// < 5, false, yet equal lower bounds must meet. [7,7) inside [0,100) passes it unaided.
TEST(RangeBounds, OverlapIsHalfOpenAndEqualLowerBoundsAlwaysMeet) {
  struct Case {
    std::uint64_t a0, a1, b0, b1;
    bool overlap;
  } const cases[] = {
      {5, 5, 5, 9, true},               // zero width, equal lower bounds
      {3, 5, 5, 9, false},              // touching
      {0, 10, 9, 20, true},             // one value shared
      {5, 10, 10, 20, false},           // touching the other way round
      {0, 10, 20, 30, false},           // disjoint
      {0, 100, 20, 30, true},           // contained
      {20, 30, 0, 100, true},           // containing
      {7, 7, 0, 100, true},             // zero width inside a range
      {0, kAll, kAll - 1, kAll, true},  // unbounded
  };
  for (Case const& c : cases) {
    DtRangeBounds a(c.a0, c.a1, kAll), b(c.b0, c.b1, kAll);
    EXPECT_EQ(c.overlap, a.overlap(b)) << "[" << c.a0 << "," << c.a1 << ") vs [" << c.b0 << "," << c.b1 << ")";
    EXPECT_EQ(c.overlap, b.overlap(a)) << "symmetric";
  }
}

// The check is a bit mask: 1 for the lower end, 2 for the upper, nothing for the maximum. It tells
// a set bound from a default, which the getters cannot.
TEST(RangeBounds, BoundsCheckRecordsWhichEndsWereSet) {
  DtRangeBounds r;
  EXPECT_EQ(0, r.boundsCheck());
  EXPECT_EQ(0u, r.getLowerBound());
  EXPECT_EQ(kAll, r.getUpperBound());
  EXPECT_EQ(kAll, r.getMaxBound());
  r.setUpperBound(4);
  EXPECT_EQ(2, r.boundsCheck());
  r.setMaxBound(9);
  EXPECT_EQ(2, r.boundsCheck());
  r.setLowerBound(1);
  EXPECT_EQ(3, r.boundsCheck());
  EXPECT_EQ(3, DtRangeBounds(1, 2, 3).boundsCheck());
}

// Only shared dimensions count: {1, 2} against {2, 3} is decided by 2 alone, so [0,5) meets [4,8)
// but not [5,8). With none shared the answer is false, not vacuously true.
TEST(RegionExtent, OverlapNeedsACommonDimensionAndEveryCommonOneToOverlap) {
  struct Case {
    char const* what;
    DtRegionExtent a, b;
    bool overlap;
  } const cases[] = {
      {"empty extents", DtRegionExtent(), DtRegionExtent(), false},
      {"no common dimension", extentOf({{1, 0, 10}}), extentOf({{2, 0, 10}}), false},
      {"common dimension overlaps, others ignored", extentOf({{1, 0, 10}, {2, 0, 5}}),
       extentOf({{2, 4, 8}, {3, 50, 60}}), true},
      {"common dimension disjoint", extentOf({{1, 0, 10}, {2, 0, 5}}), extentOf({{2, 5, 8}, {3, 0, 60}}), false},
      {"one of two common dimensions disjoint", extentOf({{1, 0, 10}, {2, 0, 5}}), extentOf({{1, 0, 10}, {2, 6, 8}}),
       false},
      {"contained in both dimensions", extentOf({{1, 0, 100}, {2, 0, 100}}), extentOf({{1, 10, 20}, {2, 30, 40}}),
       true},
      {"zero width at the same lower bound", extentOf({{1, 5, 5}}), extentOf({{1, 5, 9}}), true},
      {"unbounded dimension", extentOf({{1, 0, kAll}}), extentOf({{1, 123456789, 123456790}}), true},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.overlap, c.a.overlap(c.b)) << c.what;
    EXPECT_EQ(c.overlap, c.b.overlap(c.a)) << c.what << " (other side)";
  }
}

TEST(RegionExtent, AbsentDimensionsReadAsInvalidAndIgnoreWrites) {
  DtRegionExtent extent;
  extent.setLowerBound(4, 3);
  EXPECT_FALSE(extent.hasDimension(4));
  EXPECT_EQ(0u, extent.getLowerBound(4));
  EXPECT_EQ(kAll, extent.getUpperBound(4));
  DtDimBounds const invalid = extent.getRangeBound(4);
  // Dimension 0 with unbounded limits is what a lookup of an absent dimension returns.
  EXPECT_EQ(0u, invalid.getDimension());
  EXPECT_EQ(kAll, invalid.getMaxBound());
  EXPECT_TRUE(extent.validExtents()) << "an empty extent is valid";
  extent.addDimension(4);
  EXPECT_FALSE(extent.validExtents()) << "a fresh dimension has neither end set";
  extent.setUpperBound(4, 9);
  // Still invalid with the upper end set, so the lower bound written before the dimension existed
  // was not remembered.
  EXPECT_FALSE(extent.validExtents());
  extent.setLowerBound(4, 1);
  EXPECT_TRUE(extent.validExtents());
  EXPECT_EQ(4u, extent.getRangeBound(4).getDimension());
}

TEST(RegionExtent, EncodesTwelveBytesPerDimensionInAscendingOrderAndDecodesBack) {
  // Dimension 7 goes in first, so the expected bytes show ordering by handle, not by insertion.
  // The upper bound 2^32 + 20 keeps only its low 32 bits, 20.
  DtRegionExtent extent = extentOf({{7, 1, 2}, {3, 10, (1ull << 32) + 20}});
  ASSERT_EQ(24u, extent.encodedLength());
  std::vector<unsigned char> wire(extent.encodedLength());
  extent.encode(wire.data(), wire.size());
  unsigned char const expected[24] = {0, 0, 0, 3, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 2};
  EXPECT_EQ(0, std::memcmp(expected, wire.data(), 24)) << "dimension 3 first, bounds cut to 32 bits";
  // Starts with an unrelated dimension to show that decoding replaces the contents instead of
  // merging.
  DtRegionExtent back = extentOf({{99, 0, 1}});
  // The second argument counts dimensions, not bytes: 2 for the 24 bytes.
  back.decode(wire.data(), 2);
  std::set<unsigned long> dims;
  back.getDimensionHandles(dims);
  EXPECT_EQ((std::set<unsigned long>{3, 7}), dims);
  EXPECT_EQ(20u, back.getUpperBound(3));
  EXPECT_EQ(1u, back.getLowerBound(7));
  // The maximum is not in the twelve bytes (dimension, lower, upper), so it reads as unbounded
  // after decoding.
  EXPECT_EQ(kAll, back.getMaxBound(7));
  EXPECT_TRUE(back.validExtents());
}

TEST(U128, AdditionCarriesAndOrderIsUnsigned128Bit) {
  // The low word wraps from all ones to 0 and carries 1 into the high word.
  QORRti::DtU128 const sum = QORRti::DtU128(0, kAll) + QORRti::DtU128(1);
  EXPECT_EQ(1u, sum.myHigh);
  EXPECT_EQ(0u, sum.myLow);
  EXPECT_TRUE(QORRti::DtU128(1, 0) > QORRti::DtU128(0, kAll));
  EXPECT_TRUE(QORRti::DtU128(0, kAll) < QORRti::DtU128(1, 0));
  EXPECT_FALSE(QORRti::DtU128(1, 5) < QORRti::DtU128(1, 5));
}

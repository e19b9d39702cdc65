#pragma once

#include <cstdint>

#include "lrcGeneration.h"

// One half-open range [lower, upper) of a fixed-grid region.
class DtFixedGridRangeBounds {
 public:
  // The default upper bound: HLA 1.3 bounds are 32-bit.
#if defined(QOR_LRC_13)
  static constexpr std::uint64_t theDefaultUpper = 4294967295u;
#else
  static constexpr std::uint64_t theDefaultUpper = ~std::uint64_t(0);
#endif
  DtFixedGridRangeBounds() = default;
  DtFixedGridRangeBounds(std::uint64_t lower, std::uint64_t upper) : myLower(lower), myUpper(upper) {}
  DtFixedGridRangeBounds(DtFixedGridRangeBounds const&) = default;
  DtFixedGridRangeBounds& operator=(DtFixedGridRangeBounds const&) = default;

  std::uint64_t getLowerBound() const { return myLower; }
  std::uint64_t getUpperBound() const { return myUpper; }
  void setLowerBound(std::uint64_t value) { myLower = value; }
  void setUpperBound(std::uint64_t value) { myUpper = value; }
  // Equal lower bounds always overlap.
  bool overlap(DtFixedGridRangeBounds const& other) const {
    if (myLower == other.myLower) return true;
    if (myLower >= other.myUpper) return false;
    return other.myLower < myUpper;
  }

 private:
  std::uint64_t myLower = 0;
  std::uint64_t myUpper = theDefaultUpper;
};

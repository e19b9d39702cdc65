#pragma once

// The value types regions are built from: one range, a range tagged with its dimension, and an extent
// (one range per dimension) with the overlap test and the 12-bytes-per-dimension wire form.

#include <QOR/qzutil/qzNetTypes.h>

#include <cstdint>
#include <map>
#include <set>

#include "lrcGeneration.h"

// One half-open range [lower, upper) with the largest upper bound its dimension allows.
class DtRangeBounds {
 public:
  static constexpr std::uint64_t theAllOnes = ~std::uint64_t(0);
  // The upper and maximum bound of a range nobody has set: HLA 1.3 extents range over 32 bits.
#if defined(QOR_LRC_13)
  static constexpr std::uint64_t theDefaultUpper = 4294967295u;
#else
  static constexpr std::uint64_t theDefaultUpper = theAllOnes;
#endif
  // Bits of boundsCheck(): which ends were set.
  static constexpr int theLowerSet = 1;
  static constexpr int theUpperSet = 2;

  DtRangeBounds() = default;
  DtRangeBounds(std::uint64_t lower, std::uint64_t upper, std::uint64_t maximum)
      : myLower(lower), myUpper(upper), myMax(maximum), myBoundsCheck(theLowerSet | theUpperSet) {}
  DtRangeBounds(DtRangeBounds const&) = default;
  DtRangeBounds& operator=(DtRangeBounds const&) = default;
  virtual ~DtRangeBounds() = default;

  std::uint64_t getLowerBound() const { return myLower; }
  std::uint64_t getUpperBound() const { return myUpper; }
  std::uint64_t getMaxBound() const { return myMax; }
  int boundsCheck() const { return myBoundsCheck; }
  void setLowerBound(std::uint64_t value) {
    myLower = value;
    myBoundsCheck |= theLowerSet;
  }
  void setUpperBound(std::uint64_t value) {
    myUpper = value;
    myBoundsCheck |= theUpperSet;
  }
  void setMaxBound(std::uint64_t value) { myMax = value; }
  // Equal lower bounds always overlap, even when a range is empty.
  bool overlap(DtRangeBounds const& other) const;

 private:
  std::uint64_t myLower = 0;
  std::uint64_t myUpper = theDefaultUpper;
  std::uint64_t myMax = theDefaultUpper;
  int myBoundsCheck = 0;
};

// A range of one dimension.
class DtDimBounds : public DtRangeBounds {
 public:
  DtDimBounds() = default;
  DtDimBounds(std::uint64_t lower, std::uint64_t upper, std::uint64_t maximum) : DtRangeBounds(lower, upper, maximum) {}
  DtDimBounds(DtDimBounds const&) = default;
  DtDimBounds& operator=(DtDimBounds const&) = default;

  void setDimension(std::uint64_t dimension) { myDimension = dimension; }
  std::uint64_t getDimension() const { return myDimension; }
  // The maximum and the bounds check are not compared.
  bool operator==(DtDimBounds const& o) const {
    return myDimension == o.myDimension && getLowerBound() == o.getLowerBound() && getUpperBound() == o.getUpperBound();
  }
  bool operator!=(DtDimBounds const& o) const { return !(*this == o); }

 private:
  std::uint64_t myDimension = 0;
};

// One extent of a region: a range per dimension, in ascending dimension order.
class DtRegionExtent {
 public:
  // What a dimension the extent does not hold reads as.
  static DtDimBounds const theInvalidExtent;
  // Bytes one dimension takes on the wire.
  static constexpr unsigned long theRecordSize = 12;

  void addDimension(std::uint64_t dimension);
  void removeDimension(std::uint64_t dimension) { myBounds.erase(dimension); }
  bool hasDimension(std::uint64_t dimension) const { return myBounds.count(dimension) != 0; }
  unsigned long getNumberDimensions() const { return myBounds.size(); }
  void getDimensionHandles(std::set<unsigned long>& out) const;

  std::uint64_t getLowerBound(std::uint64_t dimension) const;
  std::uint64_t getUpperBound(std::uint64_t dimension) const;
  std::uint64_t getMaxBound(std::uint64_t dimension) const;
  // Writes to an absent dimension do nothing.
  void setLowerBound(std::uint64_t dimension, std::uint64_t value);
  void setUpperBound(std::uint64_t dimension, std::uint64_t value);
  void setMaxBound(std::uint64_t dimension, std::uint64_t value);
  void setRangeBound(std::uint64_t dimension, std::uint64_t lower, std::uint64_t upper);
  void setRangeBound(std::uint64_t dimension, DtRangeBounds const& bounds);
  void setRangeBound(DtDimBounds const& bounds) { setRangeBound(bounds.getDimension(), bounds); }
  DtDimBounds getRangeBound(std::uint64_t dimension) const;

  // True when at least one dimension is common and every common dimension overlaps.
  bool overlap(DtRegionExtent const& other) const;
  // Every dimension has both bounds set; true for an empty extent.
  bool validExtents() const;

  unsigned long encodedLength() const { return theRecordSize * myBounds.size(); }
  // Writes encodedLength() bytes: dimension, lower, upper (low 32 bits each) per dimension.
  void encode(void* buffer, unsigned long size) const;
  // Replaces the contents from `count` records; the caller has checked that the bytes are there.
  void decode(void const* buffer, unsigned long count);

  std::map<std::uint64_t, DtDimBounds> const& bounds() const { return myBounds; }
  bool operator==(DtRegionExtent const& o) const { return myBounds == o.myBounds; }

 private:
  std::map<std::uint64_t, DtDimBounds> myBounds;
};

namespace QORRti {

// 128-bit arithmetic for stepping multicast addresses.
inline DtU128 operator+(DtU128 const& a, DtU128 const& b) {
  DtU128 sum(a.myHigh + b.myHigh, a.myLow + b.myLow);
  if (sum.myLow < a.myLow) ++sum.myHigh;
  return sum;
}
inline bool operator<(DtU128 const& a, DtU128 const& b) {
  return a.myHigh < b.myHigh || (a.myHigh == b.myHigh && a.myLow < b.myLow);
}
inline bool operator>(DtU128 const& a, DtU128 const& b) { return b < a; }

}  // namespace QORRti

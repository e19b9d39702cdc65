#pragma once

// The face of a region that the DDM services use, whatever the DDM mode: extents of ranges over
// dimensions, written in working form and made visible by a commit.

#include <cstdint>
#include <set>

class DtRegion {
 public:
  virtual ~DtRegion() = default;
  virtual std::uint64_t getRangeLowerBound(unsigned long extent, unsigned long dimension) const = 0;
  virtual void setRangeLowerBound(unsigned long extent, unsigned long dimension, std::uint64_t value) = 0;
  virtual std::uint64_t getRangeUpperBound(unsigned long extent, unsigned long dimension) const = 0;
  virtual void setRangeUpperBound(unsigned long extent, unsigned long dimension, std::uint64_t value) = 0;
  virtual std::uint64_t handle() const = 0;
  virtual std::uint64_t getSpaceHandle() const = 0;
  // Returns the new extent's index.
  virtual unsigned long addExtent() = 0;
  virtual unsigned long getNumberOfExtents() const = 0;
  virtual void commitModifications() = 0;
  virtual std::set<unsigned long> const& dimensionHandles() const = 0;
  virtual bool inUse() const = 0;
  virtual bool wasCommited() const = 0;
};

#pragma once

#include <cstdint>

// A region set as the class records, the objects and the managers below the DDM see it: they hold the sets the
// DDM gives them and ask only this of them. The DDM's region sets implement it, and only the DDM stores them in a
// record or an object, so that the DDM may take a set it finds there back as its own kind.
class DtRegionSetFace {
 public:
  virtual std::uint64_t regionSetHandle() const = 0;
  // Whether the union of its regions' dimensions is not empty.
  virtual bool hasDimensions() const = 0;
  // Whether updates through this publication set reach the subscription set of that handle; a set that keeps no
  // matches reaches every subscriber.
  virtual bool reachesSubscription(std::uint64_t subscription) const = 0;

 protected:
  ~DtRegionSetFace() = default;
};

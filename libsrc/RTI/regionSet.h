#pragma once

// The face of a region set that the class records read; the data distribution manager's region sets
// derive from it.

class DtRegionSet {
 public:
  virtual ~DtRegionSet() {}
  // The region set has at least one dimension handle.
  virtual bool hasDimensions() const = 0;
  virtual unsigned long regionSetHandle() const = 0;
};

class DtSubRegionSet : public DtRegionSet {};
class DtInteractionRegionSet : public DtRegionSet {};

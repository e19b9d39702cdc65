#pragma once

#include <map>
#include <memory>
#include <vector>

#include "dimRangeBounds.h"
#include "region.h"

class DtSpaceInfo;
class DtRegionRealization;
class DtFomClassMgr;
class DtRtiSaveFile;

// A region of the distributed DDM: one made by this federate, the default region, one rebuilt from another
// federate's notification, or a bounding or conveyed region. It keeps its extents twice: the committed
// ones that others see and overlap is evaluated against, and the working ones every write goes to until
// commitModifications copies them over.
class DtDistributedRegion : public DtRegion {
 public:
  // Restore target and bounding region: no handle, space, dimensions or extents.
  DtDistributedRegion();
  // A region of this federate (or a conveyed one) over the given dimensions with `extents` extents.
  DtDistributedRegion(std::uint64_t handle, DtSpaceInfo const* space, std::set<unsigned long> const& dimensions,
                      unsigned long extents);
  // The default region.
  DtDistributedRegion(std::uint64_t handle, DtSpaceInfo const* space, unsigned long extents);
  // Another federate's region, from its committed extents; never valid for service.
  DtDistributedRegion(std::uint64_t handle, DtSpaceInfo const* space, DtRegionExtent const* extents,
                      unsigned long count);
  DtDistributedRegion(DtDistributedRegion const&) = delete;
  DtDistributedRegion& operator=(DtDistributedRegion const&) = delete;
  ~DtDistributedRegion() override;

  std::uint64_t getRangeLowerBound(unsigned long extent, unsigned long dimension) const override;
  void setRangeLowerBound(unsigned long extent, unsigned long dimension, std::uint64_t value) override;
  std::uint64_t getRangeUpperBound(unsigned long extent, unsigned long dimension) const override;
  void setRangeUpperBound(unsigned long extent, unsigned long dimension, std::uint64_t value) override;
  std::uint64_t handle() const override { return myHandle; }
  std::uint64_t getSpaceHandle() const override;
  unsigned long addExtent() override;
  unsigned long getNumberOfExtents() const override { return myExtents.size(); }
  // InvalidRegion "InvalidExtents" unless valid for service with every bound of every working extent set.
  void commitModifications() override;
  std::set<unsigned long> const& dimensionHandles() const override { return myDimensions; }
  bool inUse() const override;
  bool wasCommited() const override { return myWasCommitted; }

  virtual void setHandle(std::uint64_t handle) { myHandle = handle; }
  virtual DtSpaceInfo const* space() const { return mySpace; }
  virtual void setSpace(DtSpaceInfo const* space) { mySpace = space; }
  virtual bool hasDimension(unsigned long dimension) const;
  virtual void addRealization(DtRegionRealization* realization);
  virtual void removeRealization(std::uint64_t handle);
  virtual bool validForService() const { return myValidForService; }
  virtual bool validExtents() const;
  virtual void setExtents(DtRegionExtent const* extents, unsigned long count);
  virtual void setExtents(std::vector<DtRegionExtent const*> const& extents);
  virtual std::vector<DtRegionExtent> const& getExtents() const { return myExtents; }
  virtual void addExtents(DtRegionExtent const* extents, unsigned long count);
  // Working bounds; RegionDoesNotContainSpecifiedDimension or InvalidRangeBound leave both arrays as they were.
  virtual void setDimensionExtent(unsigned long extent, unsigned long dimension, std::uint64_t lower,
                                  std::uint64_t upper);
  virtual void setDimensionExtent(unsigned long extent, DtDimBounds const& bounds);
  // Committed bounds.
  virtual DtDimBounds getDimensionExtent(unsigned long extent, unsigned long dimension) const;
  // Regions without a space, or in the default space, intersect every region.
  virtual bool intersect(DtDistributedRegion const& other) const;
  virtual bool intersect(DtRegionExtent const& extent) const;
  virtual void createWorkingExtents();
  virtual DtRegionExtent const& extent(unsigned long index) const;

  std::map<std::uint64_t, DtRegionRealization*> const& realizations() const { return myRealizations; }

  // The save packet (kind 12); federate: the owner, 0 for this federate's regions.
  virtual bool save(DtRtiSaveFile& file, unsigned long federate) const;
  virtual bool restore(DtRtiSaveFile& file, unsigned long& federate, DtFomClassMgr* fom);
  // From a packet already read; false, the region unchanged, for a damaged one or an unknown space.
  bool restoreFrom(unsigned char const* packet, unsigned long& federate, DtFomClassMgr const* fom);
  bool hasWorkingExtents() const { return myWorking != nullptr; }

 private:
  // Committed extent i holding d, or RegionDoesNotContainSpecifiedDimension "Error accessing region".
  DtRegionExtent const& committedWith(unsigned long extent, unsigned long dimension) const;
  void checkExtentBounds(unsigned long extent, unsigned long dimension, std::uint64_t lower, std::uint64_t upper) const;
  std::vector<DtRegionExtent>& working();
  // The dimensions of the set that the space knows, with their maxima.
  DtRegionExtent emptyExtent() const;

  std::uint64_t myHandle = 0;
  DtSpaceInfo const* mySpace = nullptr;
  std::set<unsigned long> myDimensions;
  std::vector<DtRegionExtent> myExtents;
  std::unique_ptr<std::vector<DtRegionExtent>> myWorking;
  bool myWasCommitted = false;
  bool myValidForService = false;
  std::map<std::uint64_t, DtRegionRealization*> myRealizations;
};

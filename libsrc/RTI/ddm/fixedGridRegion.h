#pragma once

#include <QOR/qzutil/qzInetAddr.h>

#include <cstdint>
#include <set>
#include <vector>

#include "fixedGridRangeBounds.h"
#include "region.h"

class DtFixedGrid;
class DtSpaceInfo;

// A region of the fixed-grid DDM: extents of one range per grid dimension, pending and committed, with the
// classes subscribed and the objects associated with it and the address sends with it go to.
class DtFixedGridRegion : public DtRegion {
 public:
  // Every range starts at the space's default range of its dimension, (0, 0) where the space lacks it.
  DtFixedGridRegion(std::uint64_t handle, DtSpaceInfo const* space, DtFixedGrid const* grid, int extents);

  // Committed bounds; a dimension outside the grid reads as [0, the default upper bound). Extents beyond the last
  // read the same.
  std::uint64_t getRangeLowerBound(unsigned long extent, unsigned long dimension) const override;
  std::uint64_t getRangeUpperBound(unsigned long extent, unsigned long dimension) const override;
  // Pending bounds; a dimension outside the grid, or an extent beyond the last, is ignored.
  void setRangeLowerBound(unsigned long extent, unsigned long dimension, std::uint64_t value) override;
  void setRangeUpperBound(unsigned long extent, unsigned long dimension, std::uint64_t value) override;
  std::uint64_t handle() const override { return myHandle; }
  std::uint64_t getSpaceHandle() const override;
  unsigned long addExtent() override;
  unsigned long getNumberOfExtents() const override { return myCommitted.size(); }
  void commitModifications() override;
  std::set<unsigned long> const& dimensionHandles() const override;
  bool inUse() const override;
  bool wasCommited() const override { return myWasCommitted; }

  virtual unsigned long numberDimensions() const;
  virtual void setSendAddress(QORRti::DtInetAddr const& address) { mySendAddress = address; }
  virtual QORRti::DtInetAddr sendAddress() const { return mySendAddress; }
  virtual void subscribeObjectClass(std::uint64_t c) { myObjectClasses.insert(c); }
  virtual void unsubscribeObjectClass(std::uint64_t c) { myObjectClasses.erase(c); }
  virtual bool isSubscribedObjectClass(std::uint64_t c) const { return myObjectClasses.count(c) != 0; }
  virtual bool isSubscribedObjectClass() const { return !myObjectClasses.empty(); }
  virtual void subscribeInteractionClass(std::uint64_t c) { myInteractionClasses.insert(c); }
  virtual void unsubscribeInteractionClass(std::uint64_t c) { myInteractionClasses.erase(c); }
  virtual bool isSubscribedInteractionClass(std::uint64_t c) const { return myInteractionClasses.count(c) != 0; }
  virtual bool isSubscribedInteractionClass() const { return !myInteractionClasses.empty(); }
  virtual void associateWithObject(std::uint64_t o) { myObjects.insert(o); }
  virtual void unassociateFromObject(std::uint64_t o) { myObjects.erase(o); }
  virtual bool isAssociatedWithObject(std::uint64_t o) const { return myObjects.count(o) != 0; }
  virtual bool isAssociatedWithObject() const { return !myObjects.empty(); }

 private:
  std::vector<DtFixedGridRangeBounds> defaultExtent() const;
  DtFixedGridRangeBounds* pending(unsigned long extent, unsigned long dimension);

  std::uint64_t myHandle;
  std::vector<std::vector<DtFixedGridRangeBounds>> myCommitted;
  std::vector<std::vector<DtFixedGridRangeBounds>> myPending;
  DtSpaceInfo const* mySpace;
  DtFixedGrid const* myGrid;
  bool myWasCommitted = false;
  std::set<std::uint64_t> myObjectClasses, myInteractionClasses, myObjects;
  QORRti::DtInetAddr mySendAddress;
  std::set<unsigned long> myDimensions;
};

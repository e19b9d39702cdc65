/*
 * Holds the extents of a grid region in two copies: setters write the pending one, getters read
 * the committed one, and commitModifications carries the first over to the second. Ranges are
 * stored by position in the grid's ordered dimensions, so a dimension handle goes through the
 * grid's dimensionIndex before it reaches a range. Both copies keep the same number of extents,
 * which lets one extent index serve either.
 */
#include "fixedGridRegion.h"

#include "fixedGrid.h"
#include "spaceInfo.h"

DtFixedGridRegion::DtFixedGridRegion(std::uint64_t handle, DtSpaceInfo const* space, DtFixedGrid const* grid,
                                     int extents)
    : myHandle(handle),
      mySpace(space),
      myGrid(grid),
      mySendAddress(QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4)) {
  if (myGrid)
    for (std::uint64_t d : myGrid->dimensionHandles()) myDimensions.insert(d);
  // Pending starts as a copy of the committed extents, so committing before a bound was set
  // changes no range.
  for (int i = 0; i < extents; ++i) myCommitted.push_back(defaultExtent());
  myPending = myCommitted;
}

// Builds one range per dimension in the order dimensionIndex counts them; without a grid the
// extent has no ranges at all.
std::vector<DtFixedGridRangeBounds> DtFixedGridRegion::defaultExtent() const {
  std::vector<DtFixedGridRangeBounds> extent;
  if (!myGrid) return extent;
  for (std::uint64_t d : myGrid->orderedDimensions()) {
    DtDimInfo const* info = mySpace ? mySpace->dimByHandle(d) : nullptr;
    extent.emplace_back(info ? info->lowerBound() : 0, info ? info->upperBound() : 0);
  }
  return extent;
}

std::uint64_t DtFixedGridRegion::getSpaceHandle() const {
  return mySpace ? static_cast<std::uint64_t>(mySpace->handle()) : 0;
}

std::uint64_t DtFixedGridRegion::getRangeLowerBound(unsigned long extent, unsigned long dimension) const {
  int const i = myGrid ? myGrid->dimensionIndex(dimension) : -1;
  if (i < 0 || extent >= myCommitted.size()) return 0;
  return myCommitted[extent][i].getLowerBound();
}

std::uint64_t DtFixedGridRegion::getRangeUpperBound(unsigned long extent, unsigned long dimension) const {
  int const i = myGrid ? myGrid->dimensionIndex(dimension) : -1;
  if (i < 0 || extent >= myCommitted.size()) return DtFixedGridRangeBounds::theDefaultUpper;
  return myCommitted[extent][i].getUpperBound();
}

// Null tells the setters to drop the write.
DtFixedGridRangeBounds* DtFixedGridRegion::pending(unsigned long extent, unsigned long dimension) {
  int const i = myGrid ? myGrid->dimensionIndex(dimension) : -1;
  if (i < 0 || extent >= myPending.size()) return nullptr;
  return &myPending[extent][i];
}

void DtFixedGridRegion::setRangeLowerBound(unsigned long extent, unsigned long dimension, std::uint64_t value) {
  if (DtFixedGridRangeBounds* range = pending(extent, dimension)) range->setLowerBound(value);
}

void DtFixedGridRegion::setRangeUpperBound(unsigned long extent, unsigned long dimension, std::uint64_t value) {
  if (DtFixedGridRangeBounds* range = pending(extent, dimension)) range->setUpperBound(value);
}

// The extent enters both copies at once, so its index can be read and set before the next commit.
// With two extents present the call returns 2.
unsigned long DtFixedGridRegion::addExtent() {
  unsigned long const index = myCommitted.size();
  myCommitted.push_back(defaultExtent());
  myPending.push_back(defaultExtent());
  return index;
}

void DtFixedGridRegion::commitModifications() {
  myCommitted = myPending;
  myWasCommitted = true;
}

std::set<unsigned long> const& DtFixedGridRegion::dimensionHandles() const { return myDimensions; }

unsigned long DtFixedGridRegion::numberDimensions() const { return myGrid ? myGrid->dimensionHandles().size() : 0; }

bool DtFixedGridRegion::inUse() const {
  return isSubscribedObjectClass() || isSubscribedInteractionClass() || isAssociatedWithObject();
}

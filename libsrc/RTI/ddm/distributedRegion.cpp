/*
 * Keeps a region's extents in two arrays and moves changes from one to the other. Queries and
 * overlap tests read the committed array, while the bound setters check their arguments against it
 * and then write to the working copy, which the first write creates. commitModifications takes the
 * working values over once every working extent passes its own check. Realizations are tracked
 * only as plain pointers, to answer whether the region is in use.
 */
#include "distributedRegion.h"

#include <RTI/Exception.h>

#include "lrcGeneration.h"
#if defined(QOR_LRC_13)
#include <RTIexcept.hh>
#endif

#include "regionRealization.h"
#include "spaceInfo.h"

namespace {

// An extent index or dimension the region has not.
[[noreturn]] void throwAccessError() {
#if defined(QOR_LRC_13)
  throw RTI::ArrayIndexOutOfBounds("");
#else
  throw QORApi::RegionDoesNotContainSpecifiedDimension(L"Error accessing region");
#endif
}

// A bound above the dimension's maximum.
[[noreturn]] void throwBeyondMaximum() {
#if defined(QOR_LRC_13)
  throw RTI::RTIinternalError("Error accessing region");
#else
  throw QORApi::InvalidRangeBound(L"Error accessing region");
#endif
}

// Being noreturn, this lets the constructors go on to use the space without a second null check.
[[noreturn]] void throwNoSpace() {
#if defined(QOR_LRC_13)
  throw RTI::RTIinternalError("Attempt to construct region with null space.");
#else
  throw QORApi::RTIinternalError(L"Error constructing region");
#endif
}

}  // namespace

DtDistributedRegion::DtDistributedRegion() = default;

DtDistributedRegion::DtDistributedRegion(std::uint64_t handle, DtSpaceInfo const* space,
                                         std::set<unsigned long> const& dimensions, unsigned long extents)
    : myHandle(handle), mySpace(space), myDimensions(dimensions), myValidForService(true) {
  if (!space) throwNoSpace();
  if (extents == 0) return;
  myExtents.assign(extents, emptyExtent());
  // With no dimensions no bound setter can succeed, so none would ever create the working copy,
  // and commitModifications refuses a region without one. It is therefore made here.
  if (myDimensions.empty()) createWorkingExtents();
}

DtDistributedRegion::DtDistributedRegion(std::uint64_t handle, DtSpaceInfo const* space, unsigned long extents)
    : myHandle(handle), mySpace(space), myValidForService(true) {
  if (!space) throwNoSpace();
  if (extents == 0) {
    // Without extents there is nothing to read the dimensions from, so they come from the space
    // itself.
    for (std::uint64_t d : space->dimensions()) myDimensions.insert(d);
    return;
  }
  DtRegionExtent extent;
  // Here the handles are taken to be 0 to dimensionCount() - 1: a space with 3 dimensions gives
  // each extent 0, 1 and 2.
  for (unsigned long d = 0; d < space->dimensionCount(); ++d) extent.addDimension(d);
  myExtents.assign(extents, extent);
  extent.getDimensionHandles(myDimensions);
}

// myValidForService keeps its default of false here, so commitModifications throws for such a
// region whatever its bounds are.
DtDistributedRegion::DtDistributedRegion(std::uint64_t handle, DtSpaceInfo const* space, DtRegionExtent const* extents,
                                         unsigned long count)
    : myHandle(handle), mySpace(space) {
  if (!space) throwNoSpace();
  if (count == 0 || !extents) {
    for (std::uint64_t d : space->dimensions()) myDimensions.insert(d);
    return;
  }
  myExtents.assign(extents, extents + count);
  // The first extent speaks for all: the dimension set is read from it alone, so the extents
  // passed in are expected to share the same dimensions.
  myExtents.front().getDimensionHandles(myDimensions);
}

DtDistributedRegion::~DtDistributedRegion() = default;

DtRegionExtent DtDistributedRegion::emptyExtent() const {
  DtRegionExtent extent;
  if (!mySpace) return extent;
  for (unsigned long d : myDimensions) {
    DtDimInfo const* info = mySpace->dimByHandle(d);
    // A handle the space does not know stays in myDimensions but gets no place in the extent, so
    // hasDimension answers false for it.
    if (!info) continue;
    extent.addDimension(info->handle());
    extent.setMaxBound(info->handle(), info->maxBound());
  }
  return extent;
}

std::uint64_t DtDistributedRegion::getSpaceHandle() const {
  // A region without a space reports 0, the value intersect treats as overlapping everything.
  return mySpace ? static_cast<std::uint64_t>(mySpace->handle()) : 0;
}

DtRegionExtent const& DtDistributedRegion::committedWith(unsigned long extent, unsigned long dimension) const {
  if (extent >= myExtents.size() || !myExtents[extent].hasDimension(dimension)) throwAccessError();
  return myExtents[extent];
}

std::uint64_t DtDistributedRegion::getRangeLowerBound(unsigned long extent, unsigned long dimension) const {
  return committedWith(extent, dimension).getLowerBound(dimension);
}

std::uint64_t DtDistributedRegion::getRangeUpperBound(unsigned long extent, unsigned long dimension) const {
  return committedWith(extent, dimension).getUpperBound(dimension);
}

std::vector<DtRegionExtent>& DtDistributedRegion::working() {
  // The copy starts from the committed bounds, so a caller that changes one bound keeps the
  // others. Later writes add to the same copy, also after a commit.
  if (!myWorking) myWorking = std::make_unique<std::vector<DtRegionExtent>>(myExtents);
  return *myWorking;
}

void DtDistributedRegion::setRangeLowerBound(unsigned long extent, unsigned long dimension, std::uint64_t value) {
  // The maximum itself is allowed: with a maximum of 100, 100 passes and 101 throws. Lower and
  // upper are not compared here, so the two can be set one after the other in either order. The
  // getters return the old value until the commit.
  if (value > committedWith(extent, dimension).getMaxBound(dimension)) throwBeyondMaximum();
  working()[extent].setLowerBound(dimension, value);
}

void DtDistributedRegion::setRangeUpperBound(unsigned long extent, unsigned long dimension, std::uint64_t value) {
  if (value > committedWith(extent, dimension).getMaxBound(dimension)) throwBeyondMaximum();
  working()[extent].setUpperBound(dimension, value);
}

void DtDistributedRegion::checkExtentBounds(unsigned long extent, unsigned long dimension, std::uint64_t lower,
                                            std::uint64_t upper) const {
  if (extent >= myExtents.size() || !hasDimension(dimension)) throwAccessError();
#if defined(QOR_LRC_13)
  // An HLA 1.3 extent is a closed range: a lower bound equal to the upper one is a point.
  if (upper < lower || upper > myExtents[extent].getMaxBound(dimension)) throw RTI::InvalidExtents("");
#else
  // Here the range excludes its upper bound, so 5 to 5 is empty and throws, while 5 to 6 holds one
  // value. The upper bound may equal the maximum.
  if (lower >= upper || upper > myExtents[extent].getMaxBound(dimension)) throw QORApi::InvalidRangeBound(L"");
#endif
}

void DtDistributedRegion::setDimensionExtent(unsigned long extent, unsigned long dimension, std::uint64_t lower,
                                             std::uint64_t upper) {
  // The check comes before working(), so a rejected call does not even create the working copy.
  checkExtentBounds(extent, dimension, lower, upper);
  working()[extent].setRangeBound(dimension, lower, upper);
}

void DtDistributedRegion::setDimensionExtent(unsigned long extent, DtDimBounds const& bounds) {
  checkExtentBounds(extent, bounds.getDimension(), bounds.getLowerBound(), bounds.getUpperBound());
  working()[extent].setRangeBound(bounds);
}

DtDimBounds DtDistributedRegion::getDimensionExtent(unsigned long extent, unsigned long dimension) const {
  if (extent >= myExtents.size() || !hasDimension(dimension)) throwAccessError();
  return myExtents[extent].getRangeBound(dimension);
}

unsigned long DtDistributedRegion::addExtent() {
  // The old size is the new extent's index: the first one added to an empty region gets 0.
  unsigned long const index = myExtents.size();
  DtRegionExtent const fresh = emptyExtent();
  myExtents.push_back(fresh);
  // Both arrays must grow together, or the returned index would not exist in the working copy. The
  // committed count rises at once, without a commit.
  if (myWorking) myWorking->push_back(fresh);
  return index;
}

void DtDistributedRegion::commitModifications() {
  // validExtents is false when there is no working copy, so this test also guards the dereference
  // of myWorking in the copy loop. Nothing has been copied yet when it throws.
  if (!myValidForService || !validExtents()) {
#if defined(QOR_LRC_13)
    throw RTI::InvalidExtents("InvalidExtents");
#else
    throw QORApi::InvalidRegion(L"InvalidExtents");
#endif
  }
  myWasCommitted = true;
  for (std::size_t i = 0; i < myExtents.size() && i < myWorking->size(); ++i) myExtents[i] = (*myWorking)[i];
}

bool DtDistributedRegion::validExtents() const {
  if (!myWorking) return false;
  for (DtRegionExtent const& extent : *myWorking)
    if (!extent.validExtents()) return false;
  return true;
}

bool DtDistributedRegion::hasDimension(unsigned long dimension) const {
  // Only the first extent is asked, so a region without extents has no dimension here even if
  // myDimensions is filled.
  return !myExtents.empty() && myExtents.front().hasDimension(dimension);
}

bool DtDistributedRegion::inUse() const {
  for (auto const& entry : myRealizations)
    if (entry.second && entry.second->inUse()) return true;
  return false;
}

void DtDistributedRegion::addRealization(DtRegionRealization* realization) {
  // A second realization with the same handle replaces the first in the map. The pointer is not
  // owned: nothing here deletes it.
  if (realization) myRealizations[realization->handle()] = realization;
}

// Must be called before the realization is destroyed, because inUse dereferences every pointer
// still in the map.
void DtDistributedRegion::removeRealization(std::uint64_t handle) { myRealizations.erase(handle); }

void DtDistributedRegion::setExtents(DtRegionExtent const* extents, unsigned long count) {
  // A different count discards all committed extents for blank ones. With an equal count the old
  // ones stay until overwritten, so a null array then changes nothing.
  if (myExtents.empty() || myExtents.size() != count) myExtents.assign(count, DtRegionExtent());
  for (unsigned long i = 0; i < count && extents; ++i) myExtents[i] = extents[i];
}

void DtDistributedRegion::setExtents(std::vector<DtRegionExtent const*> const& extents) {
  if (myExtents.empty() || myExtents.size() != extents.size()) myExtents.assign(extents.size(), DtRegionExtent());
  for (std::size_t i = 0; i < extents.size(); ++i)
    if (extents[i]) myExtents[i] = *extents[i];
}

void DtDistributedRegion::addExtents(DtRegionExtent const* extents, unsigned long count) {
  if (count == 0 || !extents) return;
  myExtents.insert(myExtents.end(), extents, extents + count);
}

bool DtDistributedRegion::intersect(DtDistributedRegion const& other) const {
  if (getSpaceHandle() == 0 || other.getSpaceHandle() == 0) return true;
  if (getSpaceHandle() != other.getSpaceHandle()) return false;
  // One overlapping pair of committed extents is enough. Within a shared space, a region without
  // extents overlaps nothing.
  for (DtRegionExtent const& extent : myExtents)
    if (other.intersect(extent)) return true;
  return false;
}

bool DtDistributedRegion::intersect(DtRegionExtent const& extent) const {
  for (DtRegionExtent const& mine : myExtents)
    if (extent.overlap(mine)) return true;
  return false;
}

void DtDistributedRegion::createWorkingExtents() {
  if (myExtents.empty() || !mySpace) return;
  // Unlike working(), this replaces an existing working copy, so bounds not yet committed are
  // lost.
  myWorking = std::make_unique<std::vector<DtRegionExtent>>(myExtents);
}

DtRegionExtent const& DtDistributedRegion::extent(unsigned long index) const {
  if (index >= myExtents.size()) {
#if defined(QOR_LRC_13)
    throw RTI::ArrayIndexOutOfBounds("");
#else
    throw QORApi::RTIinternalError(L"Error accessing region");
#endif
  }
  // The reference points into the committed vector, so adding or replacing extents can invalidate
  // it.
  return myExtents[index];
}

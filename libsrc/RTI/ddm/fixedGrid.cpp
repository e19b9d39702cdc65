/*
 * Turns the ranges of a region into addresses by numbering the grid's cells consecutively from a
 * base address. Construction resolves the configured names to dimension handles and then lays out
 * one block of cells for each partition of the configuration; after that the grid is only read.
 * Both lookups choose a block and recurse through the dimensions in the same order, with the last
 * dimension varying fastest. One collects all cells a region covers, the other computes a single
 * cell. If construction stops early, no blocks exist and the lookups yield no cell.
 */
#include "fixedGrid.h"

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>

#include <cmath>

#include "dimRangeBounds.h"
#include "fixedGridRegion.h"
#include "fomClassMgr.h"
#include "managerHost.h"
#include "spaceInfo.h"

using QORRti::DtInetAddr;
using QORRti::DtU128;

namespace {

// Serves both as the base address until the parameters supply one and as the answer for a region
// without a cell.
DtInetAddr anyAddr() { return DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// The cell of a value in one partitioned dimension. A value at or beyond the last cell falls into the last
// one; so does every value of a dimension whose cells have no width (an upper bound of 0), rather than a
// division by zero deciding.
std::uint32_t cellOf(std::uint64_t value, DtFixedGrid::Partition const& partition) {
  // The count must be at least 1 or this would wrap. buildPartitions raises a count of 0 to 1, and
  // the subspace lookup runs only when there are rows.
  std::uint32_t const last = partition.first - 1;
  if (!(partition.second > 0.0) || !std::isfinite(partition.second)) return last;
  double const quotient = static_cast<double>(value) / partition.second;
  // The comparison comes before the cast, since converting a double too large for the integer type
  // is undefined. With 4 cells of width 25, 30 gives 1.2 and so cell 1, while 100 gives 4.0 and so
  // the last cell, 3.
  if (!(quotient < static_cast<double>(partition.first))) return last;
  return static_cast<std::uint32_t>(quotient);
}

}  // namespace

DtFixedGrid::DtFixedGrid(DtManagerHost* federateMgr) : myBaseAddress(anyAddr()) {
  DtRIDParameters* params = federateMgr ? federateMgr->params() : nullptr;
  // Without parameters the grid stays empty, which the lookups handle.
  if (!params) return;
  myBaseAddress = params->minChannel();
  DtFixedGridConfiguration const* configuration = params->fixedGridConfiguration();
  DtSpaceInfo const* space = nullptr;
  if (configuration && !configuration->routingSpaceName().isEmpty() && federateMgr->fom())
    space = federateMgr->fom()->spaceByName(configuration->routingSpaceName().c_str());
  build(configuration, space);
}

DtFixedGrid::DtFixedGrid(DtFixedGridConfiguration const* configuration, DtSpaceInfo const* space,
                         DtInetAddr const& baseAddress)
    : myBaseAddress(baseAddress) {
  build(configuration, space);
}

void DtFixedGrid::build(DtFixedGridConfiguration const* configuration, DtSpaceInfo const* space) {
  if (!configuration) return;
  myRoutingSpaceName = configuration->routingSpaceName();
  if (myRoutingSpaceName.isEmpty() || !space) {
    QORRti::DtWarn << "Failed to get routing space " << configuration->routingSpaceName()
                   << " to initialize fixed grid\n";
    return;
  }
  // A missing name does not stop the loop, so each one gets its own warning. The flag then keeps
  // buildPartitions from running, because the partition columns would no longer line up with the
  // maxima.
  bool failed = false;
  std::uint64_t subspaceMax = DtRangeBounds::theAllOnes;
  if (!configuration->subspaceDimensionName().isEmpty()) {
    mySubspaceDimensionName = configuration->subspaceDimensionName();
    DtDimInfo const* dimension = space->dimByName(mySubspaceDimensionName.c_str());
    if (!dimension) {
      QORRti::DtWarn << "Failed to get handle for subspace dimension " << mySubspaceDimensionName << "\n";
      failed = true;
    } else {
      mySubspaceDimension = dimension->handle();
      subspaceMax = dimension->maxBound();
      // The subspace dimension must go in first: the lookups start at index 1 when it is in use.
      // Its maximum stays out of maxima, which therefore matches the partition columns from 0.
      myOrderedDimensions.push_back(mySubspaceDimension);
    }
  }
  std::vector<std::uint64_t> maxima;
  for (QORRti::DtString const& name : configuration->dimensions()) {
    DtDimInfo const* dimension = space->dimByName(name.c_str());
    if (!dimension) {
      QORRti::DtWarn << "Failed to get dimension handle for " << name << " from space " << space->name() << "\n";
      failed = true;
      continue;
    }
    myOrderedDimensions.push_back(dimension->handle());
    maxima.push_back(dimension->maxBound());
  }
  for (std::size_t i = 0; i < myOrderedDimensions.size(); ++i) {
    myDimensionSet.insert(myOrderedDimensions[i]);
    // If a handle is configured twice, the later position wins here, while the ordered list keeps
    // both.
    myDimensionIndex[myOrderedDimensions[i]] = static_cast<int>(i);
  }
  if (!failed) buildPartitions(*configuration, maxima, subspaceMax);
}

void DtFixedGrid::buildPartitions(DtFixedGridConfiguration const& configuration,
                                  std::vector<std::uint64_t> const& maxima, std::uint64_t subspaceMax) {
  auto const& partitions = configuration.gridPartition();
  // Without a partition there are no cells: every region maps to no address.
  if (partitions.empty()) return;
  // The subspace dimension is cut into equal parts, one for each partition: a maximum of 100 and 4
  // partitions give a width of 25.
  mySubspaceWidth = static_cast<double>(subspaceMax) / static_cast<double>(partitions.size());
  QORRti::DtDebug << "\nFixed Grid Initialization\n\n";
  if (usingSubspacePartition())
    QORRti::DtDebug("Subspace Dimension: %s(%lu), partition width: %lf\n\n", mySubspaceDimensionName.c_str(),
                    static_cast<unsigned long>(mySubspaceDimension), mySubspaceWidth);
  if (QORRti::DtNotifyLevel > 3) {
    // Each configured dimension with its place in the configuration; with a subspace its handle comes first.
    std::size_t const first = usingSubspacePartition() ? 1 : 0;
    auto const& names = configuration.dimensions();
    QORRti::DtDebug << "DimensionIndex(DimensionHandle, DimensionName)\n";
    for (std::size_t i = 0; i < names.size() && first + i < myOrderedDimensions.size(); ++i)
      QORRti::DtDebug("%3d(%3lu, %-s)\n", static_cast<int>(i),
                      static_cast<unsigned long>(myOrderedDimensions[first + i]), names[i].c_str());
    QORRti::DtDebug << "\n";
  }
  QORRti::DtDebug << "Index Name BaseAddress\n    in order of dimensions: NumberPartitions(PartitionWidth)\n\n";
  // Blocks follow each other without gaps. Partitions of 2 by 3 and 4 by 1 cells have 6 and 4
  // cells, so their offsets are 0 and 6.
  std::uint32_t runningBase = 0;
  for (std::size_t k = 0; k < partitions.size(); ++k) {
    myBaseOffsets.push_back(runningBase);
    DtInetAddr const first = addressAt(myBaseAddress.toU128() + DtU128(runningBase));
    QORRti::DtDebug("%3d %-32s %-16s\n    ", static_cast<int>(k), partitions[k].myName.c_str(),
                    first.toDtString(false).c_str());
    std::vector<Partition> row;
    std::uint32_t cells = 1;
    // Stops at the shorter list, so a column without a dimension, or a dimension without a column,
    // is left out of the row.
    for (std::size_t l = 0; l < partitions[k].myPartitions.size() && l < maxima.size(); ++l) {
      std::uint32_t count = partitions[k].myPartitions[l];
      if (count == 0) {
        QORRti::DtWarn("Dimension %s has unexpected partition of 0.\n Setting it to 1\n",
                       configuration.dimensions()[l].c_str());
        // A count of 0 would divide by zero in the width and make the block's cell count 0.
        count = 1;
      }
      double const width = static_cast<double>(maxima[l]) / static_cast<double>(count);
      QORRti::DtDebug("%3lu(%10.0f) ", static_cast<unsigned long>(count), width);
      row.emplace_back(count, width);
      cells *= count;
    }
    QORRti::DtDebug << "\n";
    // Rows, cell counts and base offsets each get one entry per pass, so the same index selects a
    // partition in all three.
    myRows.push_back(row);
    myCellCounts.push_back(cells);
    runningBase += cells;
  }
}

int DtFixedGrid::dimensionIndex(std::uint64_t dimension) const {
  // With a subspace dimension, that one is at position 0 and the first configured grid dimension
  // at 1.
  auto it = myDimensionIndex.find(dimension);
  return it == myDimensionIndex.end() ? -1 : it->second;
}

DtInetAddr DtFixedGrid::addressAt(DtU128 const& value) const {
  auto const family = static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(myBaseAddress.family());
  // IPv4 addresses wrap within 32 bits.
  if (family == QORRti::DtInetUtils::DtInetAddrIPv4)
    return DtInetAddr(DtU128(0, value.myLow & 0xFFFFFFFFul), family, 0);
  return DtInetAddr(value, family, 0);
}

long DtFixedGrid::subspaceOf(std::uint64_t value, bool clamp) const {
  std::uint32_t const count = subspaceCount();
  Partition const subspace(count, mySubspaceWidth);
  // Also catches a width of zero, before cellOf sees it. With 4 partitions of width 25, 99 lies in
  // partition 3; 100 gives 3 with clamp and -1 without.
  if (!(mySubspaceWidth > 0.0) || !(static_cast<double>(value) / mySubspaceWidth < static_cast<double>(count)))
    return clamp ? static_cast<long>(count) - 1 : -1;
  return cellOf(value, subspace);
}

void DtFixedGrid::getOverlapAddressSet(DtFixedGridRegion const& region, std::set<DtInetAddr>& out) const {
  // The results merge in one set, so a cell shared by several extents appears once.
  for (unsigned long e = 0; e < region.getNumberOfExtents(); ++e)
    getOverlapAddressSet(region, out, static_cast<std::uint32_t>(e));
}

void DtFixedGrid::getOverlapAddressSet(DtFixedGridRegion const& region, std::set<DtInetAddr>& out,
                                       std::uint32_t extent) const {
  unsigned long n = region.numberDimensions();
  if (n == 0 || myRows.empty()) return;
  // Without a subspace dimension, partition 0 serves every region.
  std::size_t k = 0, first = 0;
  DtU128 address = myBaseAddress.toU128();
  if (usingSubspacePartition()) {
    k = static_cast<std::size_t>(subspaceOf(region.getRangeLowerBound(extent, mySubspaceDimension), true));
    address = address + DtU128(myBaseOffsets[k]);
    // The rows have no column for the subspace dimension, so it must not count in the comparison
    // with the row length.
    --n;
    first = 1;
  }
  if (n > myRows[0].size()) {
    QORRti::DtWarn << "Number of region dimension exceeds fixed grid dimensions\n";
    return;
  }
  // The stride starts as the cell count of the whole block, and each level divides it by its own
  // number of cells. Passing first as the index as well makes the recursion begin at column 0.
  getAddressSet(region, extent, address, myCellCounts[k], first, first, myRows[k], out);
}

void DtFixedGrid::getAddressSet(DtFixedGridRegion const& region, std::uint32_t extent, DtU128 address,
                                std::uint32_t stride, std::size_t index, std::size_t first,
                                std::vector<Partition> const& row, std::set<DtInetAddr>& out) const {
  // index counts positions in myOrderedDimensions and j columns in the row; they differ by one
  // when a subspace dimension comes first.
  std::size_t const j = index - first;
  if (j >= row.size() || index >= myOrderedDimensions.size()) return;
  std::uint64_t const dimension = myOrderedDimensions[index];
  std::uint64_t const lower = region.getRangeLowerBound(extent, dimension);
  std::uint64_t const upper = region.getRangeUpperBound(extent, dimension);
  // An empty range covers no cell; so does a reversed one.
  if (lower >= upper) return;
  // The upper bound is excluded, hence upper - 1: with width 25, the range 25 to 50 covers only
  // cell 1, as 49 still falls into it. The subtraction cannot wrap, because upper is greater than
  // lower here.
  std::uint32_t const firstCell = cellOf(lower, row[j]), lastCell = cellOf(upper - 1, row[j]);
  if (j + 1 == row.size()) {
    // The counter is wider than the cell numbers, so the loop ends even if lastCell is the largest
    // 32-bit value.
    for (std::uint64_t c = firstCell; c <= lastCell; ++c) out.insert(addressAt(address + DtU128(c)));
    return;
  }
  // The stride becomes the number of addresses between neighbouring cells of this dimension. In a
  // block of 2 by 3 cells it is 6 / 2 = 3, so cell 1 of the first dimension with cells 0 to 2 of
  // the second gives offsets 3, 4 and 5.
  stride /= row[j].first;
  address = address + DtU128(static_cast<std::uint64_t>(firstCell) * stride);
  for (std::uint64_t c = firstCell; c <= lastCell; ++c) {
    getAddressSet(region, extent, address, stride, index + 1, first, row, out);
    address = address + DtU128(stride);
  }
}

DtInetAddr DtFixedGrid::getOverlapAddress(DtFixedGridRegion const& region) const {
  unsigned long n = region.numberDimensions();
  if (n == 0 || myRows.empty()) return anyAddr();
  std::size_t k = 0, first = 0;
  if (usingSubspacePartition()) {
    // Without clamping, a lower bound beyond the last partition gives -1 and the region gets no
    // address; getOverlapAddressSet would use the last partition instead.
    long const subspace = subspaceOf(region.getRangeLowerBound(0, mySubspaceDimension), false);
    if (subspace < 0) {
      QORRti::DtWarn << "Translation from region range lower bound to subspace index exceeds maximum\n";
      return anyAddr();
    }
    k = static_cast<std::size_t>(subspace);
    --n;
    first = 1;
  }
  if (n > myRows[0].size()) {
    QORRti::DtWarn << "Number of region dimension exceeds fixed grid dimensions\n";
    return anyAddr();
  }
  // Only extent 0 is looked at, and the offset is relative to the start of partition k, so the
  // partition's base offset is added separately.
  std::uint64_t const offset = getAddressOffset(region, myCellCounts[k], first, first, myRows[k]);
  return addressAt(myBaseAddress.toU128() + DtU128(myBaseOffsets[k]) + DtU128(offset));
}

std::uint64_t DtFixedGrid::getAddressOffset(DtFixedGridRegion const& region, std::uint32_t stride, std::size_t index,
                                            std::size_t first, std::vector<Partition> const& row) const {
  std::size_t const j = index - first;
  if (j >= row.size() || index >= myOrderedDimensions.size()) return 0;
  std::uint64_t const dimension = myOrderedDimensions[index];
  std::uint64_t const lower = region.getRangeLowerBound(0, dimension);
  // Equal bounds end the recursion, so this dimension and those after it add nothing to the
  // offset.
  if (lower == region.getRangeUpperBound(0, dimension)) return 0;
  std::uint64_t const cell = cellOf(lower, row[j]);
  if (j + 1 == row.size()) return cell;
  stride /= row[j].first;
  // Same numbering as in getAddressSet: cells 1 and 2 of a 2 by 3 block give 1 * 3 + 2 = 5, the
  // last of its six addresses.
  return cell * stride + getAddressOffset(region, stride, index + 1, first, row);
}

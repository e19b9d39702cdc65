#pragma once

// The fixed grid of the fixed-grid DDM: one routing space cut into cells, each cell a multicast group.
// A subscriber joins the groups of every cell its region overlaps; a sender sends to the cell of its
// region's lower corner. Sender and subscriber meet because both compute the same addresses.

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class DtManagerHost;
class DtFixedGridConfiguration;
class DtFixedGridRegion;
class DtSpaceInfo;

class DtFixedGrid {
 public:
  // One partitioned dimension of a subspace partition: the number of cells and their width.
  using Partition = std::pair<std::uint32_t, double>;
  static constexpr std::uint64_t theNoSubspace = 0xFFFFFFFFu;

  // From the federate manager's RID parameters (configuration, RTI_minChannelAddr) and FOM; the federate manager
  // is reached through the DtManagerHost it implements (issue 76).
  explicit DtFixedGrid(DtManagerHost* federateMgr);
  // From a configuration, the routing space it names (null when the FOM has none) and the base address.
  DtFixedGrid(DtFixedGridConfiguration const* configuration, DtSpaceInfo const* space,
              QORRti::DtInetAddr const& baseAddress);
  DtFixedGrid(DtFixedGrid const&) = delete;
  DtFixedGrid& operator=(DtFixedGrid const&) = delete;
  virtual ~DtFixedGrid() = default;

  // Adds the address of every cell any extent of the region overlaps.
  virtual void getOverlapAddressSet(DtFixedGridRegion const& region, std::set<QORRti::DtInetAddr>& out) const;
  virtual void getOverlapAddressSet(DtFixedGridRegion const& region, std::set<QORRti::DtInetAddr>& out,
                                    std::uint32_t extent) const;
  // The cell of extent 0's lower corner; the IPv4 any-address when there is none.
  virtual QORRti::DtInetAddr getOverlapAddress(DtFixedGridRegion const& region) const;
  virtual QORRti::DtString const& routingSpaceName() const { return myRoutingSpaceName; }
  virtual std::set<std::uint64_t> const& dimensionHandles() const { return myDimensionSet; }
  virtual std::vector<std::uint64_t> const& orderedDimensions() const { return myOrderedDimensions; }
  // -1 for a handle that is not a grid dimension.
  virtual int dimensionIndex(std::uint64_t dimension) const;
  virtual bool usingSubspacePartition() const { return mySubspaceDimension != theNoSubspace; }

  QORRti::DtInetAddr const& baseAddress() const { return myBaseAddress; }
  std::uint32_t subspaceCount() const { return static_cast<std::uint32_t>(myRows.size()); }
  std::uint32_t baseOffset(std::uint32_t subspace) const { return myBaseOffsets.at(subspace); }
  std::uint32_t cellCount(std::uint32_t subspace) const { return myCellCounts.at(subspace); }

 protected:
  // The recursive steps of the overlap set and the send address.
  virtual void getAddressSet(DtFixedGridRegion const& region, std::uint32_t extent, QORRti::DtU128 address,
                             std::uint32_t stride, std::size_t index, std::size_t first,
                             std::vector<Partition> const& row, std::set<QORRti::DtInetAddr>& out) const;
  virtual std::uint64_t getAddressOffset(DtFixedGridRegion const& region, std::uint32_t stride, std::size_t index,
                                         std::size_t first, std::vector<Partition> const& row) const;

 private:
  void build(DtFixedGridConfiguration const* configuration, DtSpaceInfo const* space);
  void buildPartitions(DtFixedGridConfiguration const& configuration, std::vector<std::uint64_t> const& maxima,
                       std::uint64_t subspaceMax);
  QORRti::DtInetAddr addressAt(QORRti::DtU128 const& value) const;
  // The subspace partition of a value; `clamp` false gives -1 beyond the last one.
  long subspaceOf(std::uint64_t value, bool clamp) const;

  std::vector<std::uint32_t> myBaseOffsets;
  std::vector<std::uint32_t> myCellCounts;
  std::vector<std::vector<Partition>> myRows;
  double mySubspaceWidth = 1.0;
  QORRti::DtInetAddr myBaseAddress;
  std::map<std::uint64_t, int> myDimensionIndex;
  std::vector<std::uint64_t> myOrderedDimensions;
  std::set<std::uint64_t> myDimensionSet;
  std::uint64_t mySubspaceDimension = theNoSubspace;
  QORRti::DtString mySubspaceDimensionName;
  QORRti::DtString myRoutingSpaceName;
};

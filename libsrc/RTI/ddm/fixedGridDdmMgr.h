#pragma once

#include <QOR/qzutil/qzInetAddr.h>

#include <map>
#include <memory>
#include <set>

#include "ddmMgr.h"
#include "fixedGrid.h"
#include "fixedGridRegion.h"
#include "lrcGeneration.h"

// The DDM manager of the fixed grid: this federate's regions, purely local, and the multicast groups of
// the grid cells that its subscribed regions overlap. No region message is ever sent.
class DtFixedGridDataDistMgr : public DtDataDistMgr {
 public:
  static DtDataDistMgr* create(DtManagerHost* federateMgr);

  explicit DtFixedGridDataDistMgr(DtManagerHost* federateMgr);
  // With a grid of the caller's.
  DtFixedGridDataDistMgr(DtManagerHost* federateMgr, std::unique_ptr<DtFixedGrid> grid);
  // Leaves every group joined for regions.
  ~DtFixedGridDataDistMgr() override;

  DtRegion* localRegion(unsigned long handle) override { return localFixedGridRegion(handle); }
  bool isMemberLocalRegions(unsigned long handle) override { return myRegions.count(handle) != 0; }
  virtual void addLocalRegion(std::unique_ptr<DtFixedGridRegion> region);
  virtual void removeLocalRegion(unsigned long handle);
  DtRegion* remoteRegion(unsigned long) override { return nullptr; }
  bool isMemberRemoteRegions(unsigned long) override { return false; }
  // Every region spans all grid dimensions, whatever is asked for.
  unsigned long createRegion(std::set<unsigned long> const& dimensions) override;
#if defined(QOR_LRC_13)
  unsigned long createRegion(std::int64_t space, unsigned long extentCount) override;
#endif
  void deleteRegion(DtRegion* region) override;
  void deleteRegion(unsigned long handle) override;
  // Commits and moves the region's groups from its old cells to its new ones.
  void notifyAboutRegionModification(DtRegion* region) override;
  void notifyAboutRegionModification(unsigned long handle) override;
  void setRangeBounds(unsigned long region, unsigned long extent, unsigned long dimension, std::uint64_t lower,
                      std::uint64_t upper) override;
  void setRangeBounds(unsigned long region, unsigned long extent, DtDimBounds const& bounds) override;
  DtDimBounds getRangeBounds(unsigned long region, unsigned long extent, unsigned long dimension) override;
  bool getDimensionHandleSet(unsigned long region, std::set<QORApi::DimensionHandle>& out) const override;

  virtual void clearRegions();
  virtual void getOverlapAddressSet(DtFixedGridRegion const& region, std::set<QORRti::DtInetAddr>& out) const;
  // The cells a send with the region goes to: every cell it overlaps within the channel range; none for a
  // region never committed.
  virtual void getSendAddressSet(DtFixedGridRegion const& region, std::set<QORRti::DtInetAddr>& out) const;
  virtual void subscribeObjectClass(std::uint64_t objectClass, DtFixedGridRegion* region);
  virtual void unsubscribeObjectClass(std::uint64_t objectClass, DtFixedGridRegion* region);
  virtual void subscribeInteractionClass(std::uint64_t interactionClass, DtFixedGridRegion* region);
  virtual void unsubscribeInteractionClass(std::uint64_t interactionClass, DtFixedGridRegion* region);
  virtual DtFixedGridRegion* localFixedGridRegion(std::uint64_t handle) const;
#if defined(QOR_LRC_1516)
  // The region an API handle names; null for one this manager does not hold, the invalid handle too.
  virtual DtFixedGridRegion* localFixedGridRegion(rti1516::RegionHandle handle) const;
#endif
  // The local region a handle of a call names; InvalidRegion "Region unknown." when there is none (or no manager).
  static DtFixedGridRegion* knownRegion(DtFixedGridDataDistMgr const* ddm, QORApi::RegionHandle const& handle);
  virtual std::uint64_t maxUpperBound(std::int64_t space, std::uint64_t dimension) const;
  virtual std::uint64_t uniqueRegionHandle() { return myNextRegionHandle++; }

  DtFixedGrid const& grid() const { return *myGrid; }

  // The number a copy names its cell by in its channel (DtFixedGridCopies): 1 for the grid's base address and
  // up; 0 for an address too far from the base to be named in 16 bits.
  std::uint32_t cellNumber(QORRti::DtInetAddr const& address) const;
  // Whether a region of this federate subscribed for objects (interactions) overlaps the cell a copy names; a
  // copy that names no cell is taken.
  bool listensForObjects(std::uint32_t cell) const { return cell == 0 || listens(myObjectTable, cell); }
  bool listensForInteractions(std::uint32_t cell) const { return cell == 0 || listens(myInteractionTable, cell); }

 private:
  using Table = std::map<QORRti::DtInetAddr, std::set<DtFixedGridRegion*>>;

  DtFixedGridRegion* stored(DtRegion* region) const;
  // Files the region under each address, joining the groups no table held yet.
  void enter(Table& table, DtFixedGridRegion* region, std::set<QORRti::DtInetAddr> const& addresses);
  // Takes it out again, leaving the groups no table holds any more.
  void leave(Table& table, DtFixedGridRegion* region, std::set<QORRti::DtInetAddr> const& addresses);
  bool held(QORRti::DtInetAddr const& address) const;
  bool listens(Table const& table, std::uint32_t cell) const;
  // The cells listened to for objects have changed: the object manager evaluates the scope of what it knows.
  void objectCellsChanged();
  void subscribe(Table& table, DtFixedGridRegion* region, bool wasSubscribed);
  void unsubscribe(Table& table, DtFixedGridRegion* region, bool stillSubscribed);

  std::map<unsigned long, std::unique_ptr<DtFixedGridRegion>> myRegions;
  std::uint64_t myNextRegionHandle = 1;
  std::unique_ptr<DtFixedGrid> myGrid;
  Table myObjectTable;
  Table myInteractionTable;
};

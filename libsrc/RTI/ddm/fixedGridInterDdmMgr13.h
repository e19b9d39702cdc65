#pragma once

#include "lrcGeneration.h"

// The HLA 1.3 interaction manager of the fixed grid: one region per call; a class stays subscribed while it has
// a region, and an interaction sent with a region goes to the cells that region overlaps.
#include "fixedGridInterDdmMgr.h"

class DtFixedGridInterDataDistMgr13 : public DtFixedGridInterDataDistMgr {
 public:
  static DtInteractionMgr* create(DtManagerHost* federateMgr);
  explicit DtFixedGridInterDataDistMgr13(DtManagerHost* federateMgr) : DtFixedGridInterDataDistMgr(federateMgr) {}

  void subscribeInteractionClassWithRegion(unsigned long classHandle, DtRegion& region, bool active) override;
  void unsubscribeInteractionClassWithRegion(unsigned long classHandle, DtRegion& region) override;
  using DtInteractionMgr::send;
  unsigned long send(unsigned long classHandle, DtPhvps const& values, QORApi::LogicalTime const* time,
                     QORApi::VariableLengthData const& tag, DtRegion const& region, bool internal) override;

 private:
  // The DDM manager's own region of that handle when it is this one; RTI::RegionNotKnown otherwise.
  DtFixedGridRegion* localRegion(DtRegion const& region) const;
};

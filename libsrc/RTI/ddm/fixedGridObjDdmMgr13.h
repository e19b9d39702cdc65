#pragma once

#include "lrcGeneration.h"

// The HLA 1.3 object manager of the fixed grid: one region per call, an object goes with one region (the first
// one given), a class subscribes any number of regions and stays subscribed while it has one.
#include "fixedGridObjDdmMgr.h"

class DtRegion13;

class DtFixedGridObjectDataDistMgr13 : public DtFixedGridObjectDataDistMgr {
 public:
  static DtObjectMgr* create(DtManagerHost* manager);
  explicit DtFixedGridObjectDataDistMgr13(DtManagerHost* manager) : DtFixedGridObjectDataDistMgr(manager) {}

  std::uint64_t registerObjectInstanceWithRegion(unsigned int classHandle, unsigned int* attributes,
                                                 DtRegion13** regions, unsigned long count, char const* name) override;
  void associateRegionForUpdates(DtRegion& region, unsigned int object, DtAttributeHandleSet const& set) override;
  void unassociateRegionForUpdates(DtRegion& region, unsigned int object) override;
  void subscribeObjectClassAttributesWithRegion(unsigned int classHandle, DtRegion& region,
                                                DtAttributeHandleSet const& set, bool active) override;
  void unsubscribeObjectClassWithRegion(unsigned int classHandle, DtRegion& region) override;
  void requestClassAttributeValueUpdateWithRegion(unsigned int classHandle, DtAttributeHandleSet const& set,
                                                  DtRegion const& region) override;

 private:
  // The DDM manager's own region of that handle when it is this one; RTI::RegionNotKnown otherwise.
  DtFixedGridRegion* localRegion(DtRegion const& region) const;
};

#pragma once

#include "lrcGeneration.h"

// The HLA 1.3 object manager of the distributed DDM: one region per call (one per attribute when registering).
// Each service works on a single region realization and, where the HLA 1.3 service replaces an earlier
// association or subscription, takes the region away from the attributes the call no longer names.
#include "objDdmMgr.h"

namespace QORRti {
class DtList;
}
class DtRegion13;
class DtRegionRealization;
class DtRegionEntryListWithAttributes;

class DtObjectDataDistMgr13 : public DtObjectDataDistMgr {
 public:
  static DtObjectMgr* create(DtManagerHost* federateMgr);
  explicit DtObjectDataDistMgr13(DtManagerHost* federateMgr) : DtObjectDataDistMgr(federateMgr) {}
  ~DtObjectDataDistMgr13() override;

  void subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) override;
  void unsubscribeClass(std::uint64_t classHandle) override;
  std::uint64_t registerObjectInstanceWithRegion(unsigned int classHandle, unsigned int* attributes,
                                                 DtRegion13** regions, unsigned long count, char const* name) override;
  void associateRegionForUpdates(DtRegion& region, unsigned int object, DtAttributeHandleSet const& set) override;
  void unassociateRegionForUpdates(DtRegion& region, unsigned int object) override;
  void subscribeObjectClassAttributesWithRegion(unsigned int classHandle, DtRegion& region,
                                                DtAttributeHandleSet const& set, bool active) override;
  void unsubscribeObjectClassWithRegion(unsigned int classHandle, DtRegion& region) override;
  void requestClassAttributeValueUpdateWithRegion(unsigned int classHandle, DtAttributeHandleSet const& set,
                                                  DtRegion const& region) override;

  virtual bool isValidRegionContext(DtObjectClassInfo const& cls, unsigned int attribute,
                                    DtDistributedRegion const& region) const;
  // The entry list of `list` holding exactly the regions of `base` (none when null) plus the realization, made
  // and appended when there is none.
  virtual DtRegionEntryListWithAttributes* getRegionList(QORRti::DtList& list, DtRegionEntryListWithAttributes* base,
                                                         DtRegionRealization* realization);
  // Groups the published attributes of a registration by their set of regions; those named nowhere are
  // unassigned.
  virtual void collectRegionLists(DtRtiObject* object, unsigned int* attributes, DtRegion13** regions,
                                  unsigned long count, QORRti::DtList& list, DtAttributeHandleSet& unassigned);
  virtual DtAttributeHandleSet pubAttributesToRemove(DtRegionRealization& realization, DtRtiObject& object,
                                                     DtAttributeHandleSet const& set);
  virtual DtAttributeHandleSet subAttributesToRemove(DtRegionRealization& realization, DtObjectClassInfo& cls,
                                                     DtAttributeHandleSet const& set);
  virtual void associateRegionToAttributes(DtRegionRealization& realization, DtRtiObject* object,
                                           DtAttributeHandleSet const& set);
  virtual void unassociateRegionFromAttributes(DtRegionRealization& realization, DtRtiObject& object,
                                               DtAttributeHandleSet const& set);
  virtual void unsubscribeObjectClassAttributesFromRegion(DtObjectClassInfo& cls, DtRegionRealization& realization,
                                                          DtAttributeHandleSet const& set);

  void subscribeObjectClassAttributesWithRegionActive(DtObjectClassInfo* cls, DtRegionRealization* realization,
                                                      DtAttributeHandleSet const& set);
  void subscribeObjectClassAttributesWithRegionPassive(DtObjectClassInfo* cls, DtRegionRealization* realization,
                                                       DtAttributeHandleSet const& set);

 private:
  // The realization of one of this federate's regions, found or made; none for any other region.
  DtRegionRealization* realizationOf(DtRegion const& region);
  // The DDM manager announces the realization to the federation.
  void announce(DtRegionRealization& realization);
  // Whether a region the engine keeps in the global space stands for the attribute's routing space.
  bool inSpaceOf(std::int64_t attributeSpace, DtRegion const& region) const;
  // The default region sets are made once the DDM manager is there.
  void prepare();
};

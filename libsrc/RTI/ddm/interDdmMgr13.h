#pragma once

#include "lrcGeneration.h"

// The HLA 1.3 interaction manager of the distributed DDM: one region per call, routing-space contexts, and the
// active and passive subscriptions held in the class's subscription and passive region sets beside the default
// region.
#include "interDdmMgr.h"

class DtRegionRealization;

class DtInterDataDistMgr13 : public DtInterDataDistMgr {
 public:
  static DtInteractionMgr* create(DtManagerHost* federateMgr);
  explicit DtInterDataDistMgr13(DtManagerHost* federateMgr) : DtInterDataDistMgr(federateMgr) {}

  void subscribe(unsigned long classHandle, bool active) override;
  void unsubscribe(unsigned long classHandle) override;
  void subscribeInteractionClassWithRegion(unsigned long classHandle, DtRegion& region, bool active) override;
  void unsubscribeInteractionClassWithRegion(unsigned long classHandle, DtRegion& region) override;
  using DtInteractionMgr::send;
  // The serial number given to the interaction, 0 when nothing was sent.
  unsigned long send(unsigned long classHandle, DtPhvps const& values, QORApi::LogicalTime const* time,
                     QORApi::VariableLengthData const& tag, DtRegion const& region, bool internal) override;

  virtual bool isValidRegionContext(DtInteractionClassInfo const& classInfo, DtRegion const& region) const;
  virtual void subscribeInteractionClassWithRegionActive(DtInteractionClassInfo* classInfo,
                                                         DtRegionRealization* realization);
  virtual void subscribeInteractionClassWithRegionPassive(DtInteractionClassInfo* classInfo,
                                                          DtRegionRealization* realization);
  virtual DtInteractionRegionSet* associateRegionForInteractions(DtRegionRealization* realization,
                                                                 DtInteractionClassInfo& classInfo, bool internal);

 private:
  // The realization of one of this federate's regions, made and announced when there is none yet; a region
  // that is not one of them is RTI::RegionNotKnown, before anything changes.
  DtRegionRealization* realizationOf(DtRegion const& region);
  // Each realization of the class's current set names it, so that a modified region finds it.
  static void link(DtInteractionRegionSet* set, bool passive);
  // Local overlap of the remote publications filed under the class against the set.
  void evaluateWithLocalLists(DtInteractionClassInfo const& classInfo, DtInteractionRegionSet* set);
};

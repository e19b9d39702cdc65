#pragma once

#include <set>

#include "interDdmMgr.h"
#include "lrcGeneration.h"

// The interaction manager a 1516-2010 federate gets with the distributed DDM: subscribe, unsubscribe and
// send with regions, and the plain subscribe and unsubscribe in the form of the default region.
class DtInterDataDistMgr1516e : public DtInterDataDistMgr {
 public:
  static DtInteractionMgr* create(DtManagerHost* federateMgr);

  explicit DtInterDataDistMgr1516e(DtManagerHost* federateMgr);

  void subscribe(unsigned long classHandle, bool active) override;
  void unsubscribe(unsigned long classHandle) override;
  void subscribeInteractionClassWithRegions(unsigned long classHandle, std::set<QORApi::RegionHandle> const& regions,
                                            bool active) override;
  void unsubscribeInteractionClassWithRegions(unsigned long classHandle,
                                              std::set<QORApi::RegionHandle> const& regions) override;
  using DtInteractionMgr::send;
  unsigned long send(unsigned long classHandle, DtPhvps const& values, std::set<QORApi::RegionHandle> const& regions,
                     QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                     bool rtiOriginated) override;

  // The realizations of the regions for the class; InvalidRegion, InvalidRegionContext or
  // RegionNotCreatedByThisFederate at the first region that cannot be used.
  virtual void collectRegions(DtInteractionClassInfo const& record, std::set<QORApi::RegionHandle> const& regions,
                              DtRegionEntryList& list);
  virtual void subscribeInteractionClassWithRegionActive(DtInteractionClassInfo* record, DtRegionEntryList const& list);
  virtual void subscribeInteractionClassWithRegionPassive(DtInteractionClassInfo* record,
                                                          DtRegionEntryList const& list);
  virtual DtInteractionRegionSet* associateRegionForInteractions(DtRegionEntryList const& list,
                                                                 DtInteractionClassInfo& record, bool rtiOriginated);

 private:
#if defined(QOR_LRC_13)
  void narrowToHeldRegion(DtInteractionClassInfo* record, DtRegionEntryList const& list, bool active);
#endif
  // Installs a replacement set of a class's active (passive) side, announcing it when it has dimensions.
  void installActive(DtInteractionClassInfo* record, DtInteractionRegionSet* old, DtInteractionRegionSet* fresh);
  void installPassive(DtInteractionClassInfo* record, DtInteractionRegionSet* old, DtInteractionRegionSet* fresh);
  void evaluateFresh(DtInteractionClassInfo* record, DtInteractionClassInfo* first, bool withRegion,
                     DtInteractionRegionSet& fresh);
  void evaluateWithRemotes(DtInteractionClassInfo* record, DtInteractionRegionSet* set);
  void registerWithRealizations(DtInteractionRegionSet* set, bool passive);
};

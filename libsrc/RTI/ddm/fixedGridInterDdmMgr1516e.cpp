// The 1516-2010 region services of the fixed-grid interaction manager: subscriptions with regions join the
// cells of each region, a send with regions goes out through the first region of the set.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include "fixedGridDdmMgr.h"
#include "fixedGridInterDdmMgr.h"
#include "fixedGridRegion.h"
#include "handleHelper.h"
#include "interactionGate.h"
#include "managerHost.h"

DtInteractionMgr* DtFixedGridInterDataDistMgr1516e::create(DtManagerHost* federateMgr) {
  return new DtFixedGridInterDataDistMgr1516e(federateMgr);
}

DtFixedGridInterDataDistMgr1516e::DtFixedGridInterDataDistMgr1516e(DtManagerHost* federateMgr)
    : DtFixedGridInterDataDistMgr(federateMgr) {}

void DtFixedGridInterDataDistMgr1516e::validateAndAddRegionSet(std::set<DtFixedGridRegion*>& out,
                                                               std::set<QORApi::RegionHandle> const& regions) {
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  for (QORApi::RegionHandle const& handle : regions) out.insert(DtFixedGridDataDistMgr::knownRegion(ddm, handle));
}

DtFixedGridRegion* DtFixedGridInterDataDistMgr1516e::getRegionAndValidateRegionSet(
    std::set<QORApi::RegionHandle> const& regions) {
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  DtFixedGridRegion* first = nullptr;
  bool mixed = false;
  for (QORApi::RegionHandle const& handle : regions) {
    DtFixedGridRegion* region = DtFixedGridDataDistMgr::knownRegion(ddm, handle);
    if (!first)
      first = region;
    else if (region != first)
      mixed = true;
  }
  if (mixed) QORRti::DtVerbose << "Region set(s) not homogeneous\n";
  return first;
}

void DtFixedGridInterDataDistMgr1516e::subscribeInteractionClassWithRegions(
    unsigned long classHandle, std::set<QORApi::RegionHandle> const& regions, bool active) {
  // The class, and the MOM's say on it, come before any group is joined: groups joined for a refused call would
  // never be left.
  DtInteractionClassInfo* record = recordOf(classHandle);
  if (DtInteractionGate const* mom = federateMgr() ? federateMgr()->interactionGate() : nullptr)
    mom->prepareForSubscribe(record);
  std::set<DtFixedGridRegion*> found;
  validateAndAddRegionSet(found, regions);
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  for (DtFixedGridRegion* region : found) {
    // A region subscribed again joins its cells once: one unsubscription must leave them.
    if (!myClassRegions[classHandle].insert(region).second) continue;
    if (ddm) ddm->subscribeInteractionClass(classHandle, region);
  }
  subscribe(classHandle, active);
}

void DtFixedGridInterDataDistMgr1516e::unsubscribeInteractionClassWithRegions(
    unsigned long classHandle, std::set<QORApi::RegionHandle> const& regions) {
  std::set<DtFixedGridRegion*> found;
  validateAndAddRegionSet(found, regions);
  // The class is checked after the regions, as the unsubscription that ends the last region would check it.
  recordOf(classHandle);
  // A class never subscribed with regions keeps its plain subscription: dropping it would lose its interactions.
  auto it = myClassRegions.find(classHandle);
  if (it == myClassRegions.end()) return;
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  for (DtFixedGridRegion* region : found) {
    // A region the class is not subscribed with leaves no cell: it would take a membership another region holds.
    if (!it->second.erase(region)) continue;
    if (ddm) ddm->unsubscribeInteractionClass(classHandle, region);
  }
  if (!it->second.empty()) return;
  myClassRegions.erase(it);
  unsubscribe(classHandle);
}

unsigned long DtFixedGridInterDataDistMgr1516e::send(unsigned long classHandle, DtPhvps const& values,
                                                     std::set<QORApi::RegionHandle> const& regions,
                                                     QORApi::LogicalTime const* time,
                                                     QORApi::VariableLengthData const& tag, bool rtiOriginated) {
  if (regions.empty()) {
    QORRti::DtVerbose << "Send interaction with region aborted because region set is empty\n";
    return 0;
  }
  if (rtiOriginated)
    recordOf(classHandle);
  else
    publishedRecordOf(classHandle);
  myCurrentSendRegion = getRegionAndValidateRegionSet(regions);
  return DtInteractionMgr::send(classHandle, values, time, tag, myCurrentSendRegion->handle(), rtiOriginated);
}

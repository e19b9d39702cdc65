/*
 * Turns interaction calls that name one region into cell-group membership plus the base manager's
 * plain subscription or send. Each call resolves its region through localRegion, so a foreign
 * region ends in an exception. Subscribing records the region in myClassRegions, which
 * unsubscribing reads to tell when a class has lost its last one.
 */
#include "fixedGridInterDdmMgr13.h"

#include <RTIexcept.hh>

#include "fixedGridDdmMgr.h"
#include "fixedGridRegion.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "interactionGate.h"
#include "managerHost.h"

DtInteractionMgr* DtFixedGridInterDataDistMgr13::create(DtManagerHost* federateMgr) {
  return new DtFixedGridInterDataDistMgr13(federateMgr);
}

DtFixedGridRegion* DtFixedGridInterDataDistMgr13::localRegion(DtRegion const& region) const {
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  // The match is by handle and then by address: another region object carrying the same handle is
  // refused, and so is any region when there is no fixed-grid manager.
  DtFixedGridRegion* mine = ddm ? ddm->localFixedGridRegion(region.handle()) : nullptr;
  if (!mine || mine != &region) throw RTI::RegionNotKnown("");
  return mine;
}

void DtFixedGridInterDataDistMgr13::subscribeInteractionClassWithRegion(unsigned long classHandle, DtRegion& region,
                                                                        bool active) {
  DtFixedGridRegion* mine = localRegion(region);
  // The class is checked before any group is joined: groups joined for a refused call would never be left.
  DtInteractionClassInfo* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  if (!record) throw RTI::InteractionClassNotDefined("");
  if (DtInteractionGate const* mom = federateMgr() ? federateMgr()->interactionGate() : nullptr)
    mom->prepareForSubscribe(record);
  myClassRegions[classHandle].insert(mine);
  if (DtFixedGridDataDistMgr* ddm = ddmMgr()) ddm->subscribeInteractionClass(classHandle, mine);
  subscribe(classHandle, active);
}

void DtFixedGridInterDataDistMgr13::unsubscribeInteractionClassWithRegion(unsigned long classHandle, DtRegion& region) {
  DtFixedGridRegion* mine = localRegion(region);
  if (DtFixedGridDataDistMgr* ddm = ddmMgr()) ddm->unsubscribeInteractionClass(classHandle, mine);
  auto it = myClassRegions.find(classHandle);
  if (it != myClassRegions.end()) {
    it->second.erase(mine);
    // With regions A and B recorded, unsubscribing A leaves B and returns here; unsubscribing B
    // then empties the set, and only that call drops the entry and the plain subscription.
    if (!it->second.empty()) return;
    myClassRegions.erase(it);
  }
  unsubscribe(classHandle);
}

unsigned long DtFixedGridInterDataDistMgr13::send(unsigned long classHandle, DtPhvps const& values,
                                                  QORApi::LogicalTime const* time,
                                                  QORApi::VariableLengthData const& tag, DtRegion const& region,
                                                  bool internal) {
  DtInteractionClassInfo const* record = fom() ? fom()->interactionByHandle(classHandle) : nullptr;
  if (!record) throw RTI::InteractionClassNotDefined("");
  // Internal sends skip the publication check but still need a defined class.
  if (!internal && !record->published()) throw RTI::InteractionClassNotPublished("");
  // The cells come from the region: one that is not this federate's own is refused rather than read.
  myCurrentSendRegion = localRegion(region);
  // The base send is handed only the handle, so the region itself is stored beforehand.
  return DtInteractionMgr::send(classHandle, values, time, tag, region.handle(), internal);
}

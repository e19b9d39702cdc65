#include "fixedGridInterDdmMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include "connectMgr.h"
#include "fixedGridDdmMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "rtiMsg.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

DtFixedGridInterDataDistMgr::DtFixedGridInterDataDistMgr(DtManagerHost* federateMgr) : DtInteractionMgr(federateMgr) {}

DtFixedGridDataDistMgr* DtFixedGridInterDataDistMgr::ddmMgr() const {
  return dynamic_cast<DtFixedGridDataDistMgr*>(federateMgr()->ddmMgr());
}

std::set<DtFixedGridRegion*> const* DtFixedGridInterDataDistMgr::classRegions(std::uint64_t classHandle) const {
  auto it = myClassRegions.find(classHandle);
  return it == myClassRegions.end() ? nullptr : &it->second;
}

void DtFixedGridInterDataDistMgr::subscribe(unsigned long classHandle, bool active) {
  recordOf(classHandle)->subscribe(active);
}

void DtFixedGridInterDataDistMgr::unsubscribe(unsigned long classHandle) { recordOf(classHandle)->unsubscribe(); }

void DtFixedGridInterDataDistMgr::deleteRegion(DtRegion& region) {
  for (auto it = myClassRegions.begin(); it != myClassRegions.end();) {
    it->second.erase(static_cast<DtFixedGridRegion*>(&region));
    it = it->second.empty() ? myClassRegions.erase(it) : std::next(it);
  }
  if (myCurrentSendRegion == &region) myCurrentSendRegion = nullptr;
}

void DtFixedGridInterDataDistMgr::sendInteractionMsg(unsigned long classHandle, DtPhvps const& values,
                                                     QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                                     QORApi::LogicalTime const* time,
                                                     QORApi::VariableLengthData const& tag, unsigned long serial,
                                                     unsigned long channel, bool rtiOriginated) {
  if (channel == 0 || !myCurrentSendRegion) {
    DtInteractionMgr::sendInteractionMsg(classHandle, values, transport, order, time, tag, serial, 0, rtiOriginated);
    return;
  }
  std::set<QORRti::DtInetAddr> cells;
  if (DtFixedGridDataDistMgr* ddm = ddmMgr()) ddm->getSendAddressSet(*myCurrentSendRegion, cells);
  // A region never committed, or one outside the grid, has no cell: nothing is sent.
  if (cells.empty()) return;
  mySendCells.swap(cells);
  DtInteractionMgr::sendInteractionMsg(classHandle, values, transport, order, time, tag, serial, myCopies.nextNumber(),
                                       rtiOriginated);
  mySendCells.clear();
}

void DtFixedGridInterDataDistMgr::transmitInteraction(DtRtiMsg* message, unsigned long classHandle,
                                                      unsigned long channel, QORRti::DtTransportType transport,
                                                      bool rtiOriginated) {
  if (mySendCells.empty()) {
    DtInteractionMgr::transmitInteraction(message, classHandle, channel, transport, rtiOriginated);
    return;
  }
  // Each copy names its cell: a reliable one reaches every federate, which keeps it only where it listens.
  DtFixedGridDataDistMgr const* ddm = ddmMgr();
  auto* interaction = static_cast<DtInteractionMsg*>(message);
  std::uint32_t const number = static_cast<std::uint32_t>(channel);
  DtFixedGridCopies::send(*connectMgr(), message, transport, mySendCells, rtiOriginated,
                          [&](QORRti::DtInetAddr const& cell) {
                            if (DtInteractionMsg::channelIncluded() && ddm)
                              interaction->setChannel(DtFixedGridCopies::channelOf(number, ddm->cellNumber(cell)));
                          });
  if (!rtiOriginated) fastIncrementSentTally(classHandle, transport);
}

bool DtFixedGridInterDataDistMgr::acceptInteraction(DtInteractionMsg const& message) {
  if (!DtInteractionMgr::acceptInteraction(message)) return false;
  std::uint32_t const channel = static_cast<std::uint32_t>(message.channel());
  DtFixedGridDataDistMgr const* ddm = ddmMgr();
  if (ddm && !ddm->listensForInteractions(DtFixedGridCopies::cellOf(channel))) return false;
  return myCopies.firstCopy(message.federateHandle(), DtFixedGridCopies::numberOf(channel));
}

void DtFixedGridInterDataDistMgr::processResign(DtResignMsg const& message) {
  DtInteractionMgr::processResign(message);
  myCopies.forget(message.federateHandle());
}

// ---- the 1516-2010 services ------------------------------------------------------------------------------------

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
  // The class is checked before any group is joined: groups joined for a refused call would never be left.
  recordOf(classHandle);
  std::set<DtFixedGridRegion*> found;
  validateAndAddRegionSet(found, regions);
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  for (DtFixedGridRegion* region : found) {
    if (!myClassRegions[classHandle].insert(region).second) continue;
    if (ddm) ddm->subscribeInteractionClass(classHandle, region);
  }
  subscribe(classHandle, active);
}

void DtFixedGridInterDataDistMgr1516e::unsubscribeInteractionClassWithRegions(
    unsigned long classHandle, std::set<QORApi::RegionHandle> const& regions) {
  recordOf(classHandle);
  std::set<DtFixedGridRegion*> found;
  validateAndAddRegionSet(found, regions);
  // A class never subscribed with regions keeps its plain subscription: dropping it would lose its interactions.
  auto it = myClassRegions.find(classHandle);
  if (it == myClassRegions.end()) return;
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  for (DtFixedGridRegion* region : found) {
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

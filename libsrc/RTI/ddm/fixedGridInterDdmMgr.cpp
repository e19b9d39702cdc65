#include "fixedGridInterDdmMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include "connectMgr.h"
#include "fixedGridDdmMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "interactionGate.h"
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
  DtInteractionClassInfo* record = recordOf(classHandle);
  if (DtInteractionGate const* mom = federateMgr() ? federateMgr()->interactionGate() : nullptr)
    mom->prepareForSubscribe(record);
  record->subscribe(active);
}

// The ordinary unsubscription would leave the class groups, which this manager never joins: it would take a
// membership that another holder of the group still counts on.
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
  // Every cell the region overlaps gets a copy, not only the cell of its lower corner: a subscriber whose region
  // overlaps the sender's elsewhere would otherwise never receive the interaction.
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

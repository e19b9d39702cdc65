#include "fixedGridObjDdmMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "connectMgr.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridRegion.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "managerHost.h"
#include "objectClassInfo.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "valueMsgs.h"

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

}  // namespace

DtFixedGridDataDistMgr* DtFixedGridObjectDataDistMgr::ddmMgr() const {
  return federateMgr() ? dynamic_cast<DtFixedGridDataDistMgr*>(federateMgr()->ddmMgr()) : nullptr;
}

void DtFixedGridObjectDataDistMgr::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw QORApi::ObjectClassNotDefined(L"");
  if (params()->errorChecking())
    for (unsigned long i = 0; i < set.size(); ++i)
      if (!cls->attrByHandle(set.getHandle(i))) throw QORApi::AttributeNotDefined(L"");
#if defined(QOR_LRC_13)
  // Only the local record: the cell groups are the subscription. HLA 1.3 replaces it, also with an empty set: the
  // HLA 1.3 interface has a subscription replace the earlier one and an empty set end it, where an empty set
  // passed over would leave the class subscribed.
  cls->subscribe(set, !active, true);
#else
  if (set.isEmpty()) return;
  // Only the local record: the cell groups are the subscription.
  cls->subscribe(set, !active, false);
#endif
}

void DtFixedGridObjectDataDistMgr::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active,
                                             QORRti::DtString const&) {
  subscribe(classHandle, set, active);
}

void DtFixedGridObjectDataDistMgr::associateRegionWithObject(std::uint64_t object, DtFixedGridRegion* region) {
  if (!region) return;
  // An object has one region: the one it leaves no longer counts it. Still counting it would keep that region
  // in use for good, and deleting it would be refused although nothing updates through it any longer.
  DtFixedGridRegion*& current = myObjectRegions[object];
  if (current && current != region) current->unassociateFromObject(object);
  current = region;
  region->associateWithObject(object);
}

void DtFixedGridObjectDataDistMgr::unassociateRegionFromObject(std::uint64_t object, DtFixedGridRegion* region) {
  auto it = myObjectRegions.find(object);
  if (it == myObjectRegions.end() || it->second != region) return;
  myObjectRegions.erase(it);
  region->unassociateFromObject(object);
}

DtFixedGridRegion* DtFixedGridObjectDataDistMgr::regionAssociatedWithObject(std::uint64_t object) const {
  auto it = myObjectRegions.find(object);
  return it == myObjectRegions.end() ? nullptr : it->second;
}

void DtFixedGridObjectDataDistMgr::deleteRegion(DtRegion& region) {
  for (auto it = myObjectRegions.begin(); it != myObjectRegions.end();)
    it = it->second->handle() == region.handle() ? myObjectRegions.erase(it) : std::next(it);
  for (auto it = myClassRegions.begin(); it != myClassRegions.end();) {
    for (auto r = it->second.begin(); r != it->second.end();)
      r = (*r)->handle() == region.handle() ? it->second.erase(r) : std::next(r);
    it = it->second.empty() ? myClassRegions.erase(it) : std::next(it);
  }
}

void DtFixedGridObjectDataDistMgr::deleteObj(DtRtiObject* object, bool keepName) {
  myHeardCells.erase(object->objHandle());
  if (DtFixedGridRegion* region = regionAssociatedWithObject(object->objHandle()))
    unassociateRegionFromObject(object->objHandle(), region);
  DtObjectMgr::deleteObj(object, keepName);
}

void DtFixedGridObjectDataDistMgr::registerAssociateRegionForUpdates(DtRtiObject& object, DtAttributeHandleSet const&,
                                                                     DtRegion* region) {
  myPendingRegion = region ? dynamic_cast<DtFixedGridRegion*>(region) : nullptr;
  sendRegisterMsg(&object, nullptr);
  if (myPendingRegion)
    associateRegionWithObject(object.objHandle(), myPendingRegion);
  else
    QORRti::DtWarn << "No set contained a region; object not associated with a region\n";
  myPendingRegion = nullptr;
}

std::set<QORRti::DtInetAddr> DtFixedGridObjectDataDistMgr::cellsOf(DtFixedGridRegion& region) const {
  std::set<QORRti::DtInetAddr> cells;
  if (DtFixedGridDataDistMgr* ddm = ddmMgr()) ddm->getSendAddressSet(region, cells);
  return cells;
}

void DtFixedGridObjectDataDistMgr::sendToCells(DtRtiMsg* message, QORRti::DtTransportType transport,
                                               std::set<QORRti::DtInetAddr> const& cells, bool anonymous, bool update) {
  DtFixedGridDataDistMgr const* ddm = ddmMgr();
  std::uint32_t const number = myCopies.nextNumber();
  // Only updates carry a channel; a registration's copies are told apart by the object they name.
  DtFixedGridCopies::send(*connectMgr(), message, transport, cells, anonymous, [&](QORRti::DtInetAddr const& cell) {
    if (update && DtUpdateMsg::channelIncluded() && ddm)
      static_cast<DtUpdateMsg*>(message)->setChannel(DtFixedGridCopies::channelOf(number, ddm->cellNumber(cell)));
  });
}

void DtFixedGridObjectDataDistMgr::sendUpdateMessage(DtUpdateMsg* message, DtObjectClassInfo* cls, unsigned updateType,
                                                     unsigned transport, unsigned count,
                                                     QORRti::DtInetAddr const& address, unsigned) {
  // The federation object's updates are handled here as the plain manager does.
  if (updateType == DtUpdateMomFederation)
    return DtObjectMgr::sendUpdateMessage(message, cls, updateType, transport, count, address, 0);
  DtConnectionMgr* cm = connectMgr();
  auto const type = static_cast<QORRti::DtTransportType>(transport);
  bool const anonymous = updateType == DtUpdateMomFederate;
  std::set<QORRti::DtInetAddr> cells;
  // Reliable updates too go per cell: through the dorazad every federate gets every copy, and the cell each one
  // names lets the receiver keep only what its regions overlap. Without the cell in the message (no channel
  // field) a reliable update cannot be filtered and goes once, to everyone.
  if (transport == 0 || DtUpdateMsg::channelIncluded()) {
    if (DtFixedGridRegion* region = regionAssociatedWithObject(message->objHandle())) {
      cells = cellsOf(*region);
      // A region without a cell (never committed, or outside the grid or the channel range) swallows its updates.
      if (cells.empty()) {
        delete message;
        return;
      }
    }
  }
  if (cells.empty()) {
    QORRti::DtInetAddr const& to = transport == 0 && address.isAnyAddr() && cls ? cls->destinationAddress() : address;
    if (DtUpdateMsg::channelIncluded()) message->setChannel(0);
    if (anonymous)
      cm->sendStampedAnonymousAndDelete(message, type, to);
    else
      cm->sendStampedAndDelete(message, type, to);
  } else {
    sendToCells(message, type, cells, anonymous, true);
  }
  if (!anonymous && cls) incrementSentAttributesTally(cls->handle(), transport, count);
}

void DtFixedGridObjectDataDistMgr::sendRegisterMsg(DtRtiObject* object, DtBitMask*) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = static_cast<DtRegObjMsg*>(cm->create(DtRegObjMsgKind));
  if (!message) return;
  message->setObjHandle(object->objHandle());
  message->setObjName(object->objName() ? object->objName() : "");
  message->setClassHandle(object->actualClassHandle());
  message->setAttrHandles(object->rtiOwnedAttrs().setUnion(object->ownedAttrs()));
  if (object->updateType() != DtUpdateObject) return DtObjectMgr::sendRegisterMsg(message, object, nullptr);
  DtFixedGridRegion* region = myPendingRegion ? myPendingRegion : regionAssociatedWithObject(object->objHandle());
  QORRti::DtTransportType transport = cm->internalTransportType();
  if (!region) {
    cm->sendStampedAndDelete(message, transport, anyAddr());
    return;
  }
  std::set<QORRti::DtInetAddr> cells = cellsOf(*region);
  if (cells.empty()) {
    delete message;
    return;
  }
  // A registration names no cell, and a reliable one would reach every federate whatever its address: it goes
  // best effort to each cell, so that only subscribers overlapping the region discover the object. A lost copy
  // costs little: the object's updates carry its name, and the first one a subscriber keeps discovers it. Only a
  // federate without a best-effort transport sends it reliably, once, to everyone. A second copy of a
  // registration changes nothing at a receiver that knows the object already.
  if (transport == QORRti::DtReliable) {
    if (cm->hasTransport(QORRti::DtBestEffort))
      transport = QORRti::DtBestEffort;
    else
      cells.erase(std::next(cells.begin()), cells.end());
  }
  sendToCells(message, transport, cells, false, false);
}

bool DtFixedGridObjectDataDistMgr::acceptObjectCopy(DtUpdateMsg const& message) {
  std::uint32_t const channel = DtUpdateMsg::channelIncluded() ? static_cast<std::uint32_t>(message.channel()) : 0;
  std::uint32_t const number = DtFixedGridCopies::numberOf(channel);
  std::uint32_t const cell = DtFixedGridCopies::cellOf(channel);
  std::uint64_t const handle = message.objHandle();
  DtFixedGridDataDistMgr const* ddm = ddmMgr();
  bool const listened = !ddm || ddm->listensForObjects(cell);
  DtRtiObject* object = knownObj(handle);
  // What the latest message of the object was sent to: every copy counts, kept or not. Objects this federate
  // does not know are remembered only from a copy it keeps (which may discover them).
  if (cell == 0) {
    // Sent without a region: it reaches every subscriber and is always in scope.
    myHeardCells.erase(handle);
  } else if (object || listened) {
    HeardCells& heard = myHeardCells[handle];
    if (heard.number != number) heard = HeardCells{number, {}};
    heard.cells.insert(cell);
  }
  if (!listened) return false;
  if (!myCopies.firstCopy(message.federateHandle(), number)) return false;
  if (object && !ownedObj(handle) && !object->inScope()) bringIntoScope(*object);
  return true;
}

void DtFixedGridObjectDataDistMgr::bringIntoScope(DtRtiObject& object) {
  DtObjectClassInfo* cls = object.knownClass();
  if (!cls) return;
  DtAttributeHandleSet const in = cls->subscribedAttrs().removeSetIntersection(object.inScopeAttrs());
  if (in.isEmpty()) return;
  object.addToScope(in);
  QORApi::FederateAmbassador* ambassador = connectMgr() ? connectMgr()->fedAmb() : nullptr;
  if (!attributeScopeSwitch() || !ambassador || federateMgr()->restoreBegun()) return;
  std::set<QORApi::AttributeHandle> handles;
  in.fillHandleSet(handles);
  ambassador->attributesInScope(QORApi::makeObjectInstanceHandle(object.objHandle()), handles);
}

void DtFixedGridObjectDataDistMgr::evaluateScope() {
  DtFixedGridDataDistMgr const* ddm = ddmMgr();
  if (!ddm) return;
  // The advisories may call back into the manager: the objects to change are chosen first.
  std::vector<std::uint64_t> in, out;
  for (auto const& [handle, heard] : myHeardCells) {
    DtRtiObject* object = knownObj(handle);
    if (!object || ownedObj(handle)) continue;
    bool const listened = std::any_of(heard.cells.begin(), heard.cells.end(),
                                      [&](std::uint32_t cell) { return ddm->listensForObjects(cell); });
    if (listened && !object->inScope()) in.push_back(handle);
    if (!listened && object->inScope()) out.push_back(handle);
  }
  for (std::uint64_t handle : in)
    if (DtRtiObject* object = knownObj(handle)) bringIntoScope(*object);
  for (std::uint64_t handle : out) {
    DtRtiObject* object = knownObj(handle);
    if (!object) continue;
    DtAttributeHandleSet const gone = object->inScopeAttrs();
    object->removeFromScope(gone);
    QORApi::FederateAmbassador* ambassador = connectMgr() ? connectMgr()->fedAmb() : nullptr;
    if (!attributeScopeSwitch() || !ambassador || federateMgr()->restoreBegun()) continue;
    std::set<QORApi::AttributeHandle> handles;
    gone.fillHandleSet(handles);
    ambassador->attributesOutOfScope(QORApi::makeObjectInstanceHandle(handle), handles);
  }
}

void DtFixedGridObjectDataDistMgr::processResign(DtResignMsg const& message) {
  DtObjectMgr::processResign(message);
  myCopies.forget(message.federateHandle());
  // What was heard of objects never discovered (or gone with the federate) is no longer needed.
  for (auto it = myHeardCells.begin(); it != myHeardCells.end();)
    it = knownObj(it->first) ? std::next(it) : myHeardCells.erase(it);
}

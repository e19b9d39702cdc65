#include "fixedGridObjDdmMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <iterator>

#include "connectMgr.h"
#include "fedMgr.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridRegion.h"
#include "fomClassMgr.h"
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
  if (set.isEmpty()) return;
  // Only the local record: the cell groups are the subscription.
  cls->subscribe(set, !active, false);
}

void DtFixedGridObjectDataDistMgr::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active,
                                             QORRti::DtString const&) {
  subscribe(classHandle, set, active);
}

void DtFixedGridObjectDataDistMgr::associateRegionWithObject(std::uint64_t object, DtFixedGridRegion* region) {
  if (!region) return;
  myObjectRegions[object] = region;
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

void DtFixedGridObjectDataDistMgr::sendUpdateMessage(DtUpdateMsg* message, DtObjectClassInfo* cls, unsigned updateType,
                                                     unsigned transport, unsigned count, QORRti::DtInetAddr address,
                                                     unsigned) {
  // The federation object's updates are handled here as the plain manager does.
  if (updateType == DtUpdateMomFederation)
    return DtObjectMgr::sendUpdateMessage(message, cls, updateType, transport, count, address, 0);
  DtConnectionMgr* cm = connectMgr();
  auto const type = static_cast<QORRti::DtTransportType>(transport);
  bool const anonymous = updateType == DtUpdateMomFederate;
  std::set<QORRti::DtInetAddr> cells;
  if (transport == 0) {
    if (DtFixedGridRegion* region = regionAssociatedWithObject(message->objHandle())) {
      cells = cellsOf(*region);
      // A region without a cell (never committed, or outside the grid or the channel range) swallows its updates.
      if (cells.empty()) {
        delete message;
        return;
      }
    }
    if (cells.empty() && address.isAnyAddr() && cls) address = cls->destinationAddress();
  }
  if (cells.empty()) {
    if (DtUpdateMsg::channelIncluded()) message->setChannel(0);
    if (anonymous)
      cm->sendStampedAnonymousAndDelete(message, type, address);
    else
      cm->sendStampedAndDelete(message, type, address);
  } else {
    // Every cell the region overlaps gets a copy; a subscriber in several of them keeps one by the number.
    if (DtUpdateMsg::channelIncluded()) message->setChannel(myCopies.nextNumber());
    DtFixedGridCopies::send(*cm, message, type, cells, anonymous);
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
  QORRti::DtTransportType const transport = cm->internalTransportType();
  if (!region) {
    cm->sendStampedAndDelete(message, transport, anyAddr());
    return;
  }
  std::set<QORRti::DtInetAddr> cells = cellsOf(*region);
  if (cells.empty()) {
    delete message;
    return;
  }
  // A reliable registration reaches every federate whatever its address; a best-effort one goes to each cell,
  // so that subscribers anywhere in the region discover the object. A second copy of a registration changes
  // nothing at a receiver that knows the object already.
  if (transport == QORRti::DtReliable) cells.erase(std::next(cells.begin()), cells.end());
  DtFixedGridCopies::send(*cm, message, transport, cells, false);
}

bool DtFixedGridObjectDataDistMgr::acceptObjectCopy(DtUpdateMsg const& message) {
  std::uint32_t const number = DtUpdateMsg::channelIncluded() ? static_cast<std::uint32_t>(message.channel()) : 0;
  return myCopies.firstCopy(message.federateHandle(), number);
}

void DtFixedGridObjectDataDistMgr::processResign(DtResignMsg const& message) {
  DtObjectMgr::processResign(message);
  myCopies.forget(message.federateHandle());
}

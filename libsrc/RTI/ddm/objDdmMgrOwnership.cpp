// The object DDM manager when attributes change hands: divested attributes leave their publication sets,
// acquired ones join the sets the object already has for them and stop being another federate's.
#include <map>

#include "distributedDdmMgr.h"
#include "objDdmMgr.h"
#include "objectClassInfo.h"
#include "rtiObject.h"

void DtObjectDataDistMgr::unassociateRegionForDivested(DtRtiObject& object, DtAttributeHandleSet const& set,
                                                       bool toOtherFederate) {
  DtObjectClassInfo* cls = object.knownClass();
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    auto* publication = static_cast<DtPubRegionSet*>(object.regionSet(a));
    if (publication) {
      publication->removeAttribute(object.id(), cls, a);
      addPendingAssocPubRegRemove(*publication, object, a);
    } else {
      publication = myDefaultPubRegionSet;
    }
    // Attributes that stay here without an owner are announced as no longer updated through the set.
    if (!toOtherFederate && publication) addPendingUnassocPubReg(*publication, object, a);
    object.setRegionSet(a, nullptr);
  }
  processPendingAssocPubReg();
}

void DtObjectDataDistMgr::acquireAssociateRegionForUpdates(std::uint64_t o, DtAttributeHandleSet const& set) {
  DtRtiObject* object = allObj(o);
  if (!object) return;
  DtObjectClassInfo* cls = object->knownClass();
  QORRti::DtString const name = object->objName() ? object->objName() : "";
  std::vector<DtRemoteRegionSetAttributes> previous;
  DtAttributeHandleSet unregioned;
  bool local = false;
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    auto* publication = static_cast<DtPubRegionSet*>(object->regionSet(a));
    DtRemoteRegionSet* remote = attrPubRegionSet(o, a);
    if (publication) {
      local = true;
      publication->addAttribute(o, name, cls, a);
      addPendingAssocPubRegAdd(*publication, *object, a);
    } else {
      unregioned.add(a);
    }
    if (remote && remote->regionSetHandle() != 0) {
      regionSetAttributes(previous, remote).attributes.add(a);
      remote->removeAttribute(o, cls, a);
    }
    // No longer another federate's attribute.
    setAttrPubRegionSet(o, a, nullptr);
  }
  if (!unregioned.isEmpty() && cls)
    sendAssocPublishRegionMsg(0, object->id(), name.c_str(), cls->handle(), false, unregioned, DtDdmUpdateDirected,
                              nullptr);
  object->removeFromScope(set);
  if (!object->inScope()) removeObjectDefaultByClass(object);
  if (local) processPendingAssocPubReg();
  // The new owner learns which other federates subscribe the object's attributes with regions.
  for (auto const& entry : myRemoteSubRegionSets) {
    auto const* subscription = rem(entry.second);
    std::uint64_t const federate = subscription->federateHandle();
    if (!object->isDiscovered(federate)) continue;
    if (DtAttributeHandleSet const* b = subscription->attributes(object->discoveredClass(federate)))
      object->remoteSubscribeRegion(federate, subscription->regionSetHandle(), *b);
  }
  for (DtRemoteRegionSetAttributes& entry : previous) {
    DtRemoteRegionSet& remote = *entry.regionSet;
    std::uint64_t const h = remote.regionSetHandle();
    bool const accepted = acceptObjectChannel(h);
    if (cls) evaluateMatchingRemotePubAfterRemove(remote, *cls, entry.attributes);
    if (accepted && !acceptObjectChannel(h) && ddmMgr()) ddmMgr()->dropObjectRegionSet(remote.address(), h);
  }
}

/*
 * Checks object calls that name regions and hands them to the fixed-grid base class, which keeps
 * one region per object and sends through its cells. Registration passes its region along in
 * myPendingRegion, because the object has no association until its handle exists. Class
 * subscriptions are kept per region in myClassRegions, while the subscribed attributes are kept
 * per class. Regions and handles are checked before associations or subscriptions change.
 */
#include "fixedGridObjDdmMgr13.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <RTIexcept.hh>
#include <string>

#include "attrInfo.h"
#include "attributeHandleSet.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridRegion.h"
#include "fomClassMgr.h"
#include "objectClassInfo.h"
#include "rtiMsg.h"
#include "rtiObject.h"
#include "valueSets13.h"

DtObjectMgr* DtFixedGridObjectDataDistMgr13::create(DtManagerHost* manager) {
  return new DtFixedGridObjectDataDistMgr13(manager);
}

DtFixedGridRegion* DtFixedGridObjectDataDistMgr13::localRegion(DtRegion const& region) const {
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  // Finding the handle is not enough: the caller's object must be the very one the manager holds,
  // since the pointer returned here is stored in maps and compared by address later.
  DtFixedGridRegion* mine = ddm ? ddm->localFixedGridRegion(region.handle()) : nullptr;
  if (!mine || mine != &region) throw RTI::RegionNotKnown("");
  return mine;
}

std::uint64_t DtFixedGridObjectDataDistMgr13::registerObjectInstanceWithRegion(unsigned int classHandle,
                                                                               unsigned int* attributes,
                                                                               DtRegion13** regions,
                                                                               unsigned long count, char const* name) {
  // Cleared before the checks, so that a call refused by one of them leaves no region pending.
  myPendingRegion = nullptr;
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw RTI::ObjectClassNotDefined("");
  if (!cls->published()) throw RTI::ObjectClassNotPublished("");
  if (name && knownObj(name)) throw RTI::ObjectAlreadyRegistered("");
  // The attribute checks depend on the error checking parameter; the class, publication and name
  // checks above always run.
  if (params()->errorChecking())
    for (unsigned long i = 0; i < count; ++i) {
      if (!cls->allAttrs().isMember(attributes[i])) throw RTI::AttributeNotDefined("");
      if (!cls->publishedAttrs().isMember(attributes[i])) throw RTI::AttributeNotPublished("");
    }
  DtFixedGridRegion* chosen = nullptr;
  for (unsigned long i = 0; i < count; ++i) {
    // Null entries are passed over, but every other one must be a known local region, even if it
    // is not used. For example, the entries null, A, A, B choose A, and B only causes the verbose
    // message.
    if (!regions[i]) continue;
    DtRegion* engine = regions[i]->regionImpl();
    if (!engine) throw RTI::RegionNotKnown("");
    DtFixedGridRegion* region = localRegion(*engine);
    if (!chosen) {
      chosen = region;
    } else if (region != chosen) {
      QORRti::DtVerbose << "Register object with region using set with multiple regions\n"
                        << "Only first region used\n";
    }
  }
  // The registration goes to the chosen region's cells: it is pending while it is sent.
  myPendingRegion = chosen;
  std::uint64_t handle = 0;
  // sendRegisterMsg prefers the pending region to an object's own association, so one left behind
  // by a failed registration would steer the next object's registration to the wrong cells.
  try {
    handle = name ? registerObj(classHandle, std::string(name)) : registerObj(classHandle);
  } catch (...) {
    myPendingRegion = nullptr;
    throw;
  }
  if (chosen)
    associateRegionWithObject(handle, chosen);
  else
    QORRti::DtVerbose << "No regions supplied; object not associated with a region\n";
  // From here on the association made above supplies the region, also when the object is
  // registered again through sendRegisterMsg.
  myPendingRegion = nullptr;
  return handle;
}

void DtFixedGridObjectDataDistMgr13::associateRegionForUpdates(DtRegion& region, unsigned int object,
                                                               DtAttributeHandleSet const& set) {
  DtRtiObject* known = knownObj(object);
  if (!known) throw RTI::ObjectNotKnown("");
  DtFixedGridRegion* mine = localRegion(region);
  if (params()->errorChecking())
    if (DtObjectClassInfo const* cls = known->knownClass())
      for (unsigned long i = 0; i < set.size(); ++i)
        if (!cls->attrByHandle(set.getHandle(i))) throw RTI::AttributeNotDefined("");
  // An earlier association is no error: associateRegionWithObject makes the old region release the
  // object before the new one takes it.
  if (regionAssociatedWithObject(object))
    QORRti::DtVerbose << "Associate region for update with object already having region association\n"
                      << "Association is replaced\n";
  // The region goes with the whole object: the attributes only served the check.
  associateRegionWithObject(object, mine);
}

void DtFixedGridObjectDataDistMgr13::unassociateRegionForUpdates(DtRegion& region, unsigned int object) {
  if (!knownObj(object)) throw RTI::ObjectNotKnown("");
  DtFixedGridRegion* mine = localRegion(region);
  DtFixedGridRegion* current = regionAssociatedWithObject(object);
  // Only the region currently associated can be removed. If the object uses A and the call names
  // B, A stays in place and the call returns normally after the verbose messages.
  if (current == mine) {
    unassociateRegionFromObject(object, mine);
    return;
  }
  if (current)
    QORRti::DtVerbose << "Unassociate region for update using set with different region\n";
  else
    QORRti::DtVerbose << "Unassociate region for update with object having no region association\n";
  QORRti::DtVerbose << "No change to associations made\n";
}

void DtFixedGridObjectDataDistMgr13::subscribeObjectClassAttributesWithRegion(unsigned int classHandle,
                                                                              DtRegion& region,
                                                                              DtAttributeHandleSet const& set,
                                                                              bool active) {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw RTI::ObjectClassNotDefined("");
  DtFixedGridRegion* mine = localRegion(region);
  // The new attributes are joined with those already subscribed because the HLA 1.3 subscribe
  // replaces the class's record. With 1 and 2 subscribed, a call for 2 and 3 passes on 1, 2 and 3;
  // passing only the new set would lose attribute 1.
  DtAttributeHandleSet const all = set.setUnion(cls->subscribedAttrs());
  // The checks of the subscription come first, so that a refused call joins no group.
  if (params()->errorChecking())
    for (unsigned long i = 0; i < all.size(); ++i)
      if (!cls->attrByHandle(all.getHandle(i))) throw RTI::AttributeNotDefined("");
  myClassRegions[classHandle].insert(mine);
  // The cells are joined before the local record changes in subscribe, which sends no subscription
  // of its own.
  if (DtFixedGridDataDistMgr* ddm = ddmMgr()) ddm->subscribeObjectClass(classHandle, mine);
  subscribe(classHandle, all, active);
}

void DtFixedGridObjectDataDistMgr13::unsubscribeObjectClassWithRegion(unsigned int classHandle, DtRegion& region) {
  DtFixedGridRegion* mine = localRegion(region);
  if (DtFixedGridDataDistMgr* ddm = ddmMgr()) ddm->unsubscribeObjectClass(classHandle, mine);
  auto it = myClassRegions.find(classHandle);
  if (it != myClassRegions.end()) {
    it->second.erase(mine);
    // While another region remains, the class keeps its whole attribute record, including
    // attributes that were named only with the region now removed.
    if (!it->second.empty()) return;
    myClassRegions.erase(it);
  }
  unsubscribeClass(classHandle);
}

void DtFixedGridObjectDataDistMgr13::requestClassAttributeValueUpdateWithRegion(unsigned int classHandle,
                                                                                DtAttributeHandleSet const& set,
                                                                                DtRegion const& region) {
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  DtFixedGridRegion* mine = ddm ? ddm->localFixedGridRegion(region.handle()) : nullptr;
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw RTI::ObjectClassNotDefined("");
  if (!mine) throw RTI::RegionNotKnown("");
  // These checks run whatever the error checking parameter says, and one failing attribute refuses
  // the whole request before anything is sent.
  for (unsigned long i = 0; i < set.size(); ++i) {
    DtAttrInfo const* attribute = cls->attrByHandle(set.getHandle(i));
    if (!attribute) throw RTI::AttributeNotDefined("");
    // A negative space is tested before the cast, which would turn -1 into a huge unsigned number.
    // An attribute in space 2 is likewise refused with a region of space 3.
    if (attribute->space() < 0 || static_cast<std::uint64_t>(attribute->space()) != mine->getSpaceHandle())
      throw RTI::RegionNotKnown("Region's space not associated with attribute");
  }
  requestClassUpdate(classHandle, set, DtRtiMsg::theDefaultTag, mine->handle());
}

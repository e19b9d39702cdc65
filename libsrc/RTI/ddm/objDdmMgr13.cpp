#include "objDdmMgr13.h"

#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <RTIexcept.hh>

#include "attrInfo.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "distributedDdmMgr.h"
#include "distributedRegion.h"
#include "fomClassMgr.h"
#include "objectClassInfo.h"
#include "regionContext13.h"
#include "regionRealization.h"
#include "rtiMsg.h"
#include "rtiObject.h"
#include "spaceInfo.h"
#include "valueSets13.h"

DtObjectMgr* DtObjectDataDistMgr13::create(DtManagerHost* federateMgr) {
  return new DtObjectDataDistMgr13(federateMgr);
}

DtObjectDataDistMgr13::~DtObjectDataDistMgr13() = default;

void DtObjectDataDistMgr13::prepare() {
  if (!defaultPubRegionSet() && ddmMgr()) resetDdm();
}

DtRegionRealization* DtObjectDataDistMgr13::realizationOf(DtRegion const& region) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!ddm) return nullptr;
  prepare();
  if (&region == ddm->defaultRegion()) return ddm->defaultRegionRealization();
  DtDistributedRegion* mine = ddm->localDistributedRegion(static_cast<unsigned long>(region.handle()));
  if (!mine || static_cast<DtRegion const*>(mine) != &region) return nullptr;
  DtCommitOnFirstUse13(*ddm, *mine);
  return ddm->getRegionRealization(mine, nullptr);
}

void DtObjectDataDistMgr13::announce(DtRegionRealization& realization) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!ddm) return;
  // An entry list rather than a temporary region set: a set of handle 0, once destroyed, would take the default
  // publication set (handle 0 too) out of the realization's records.
  DtRegionEntryList announced;
  announced.addRegion(&realization);
  ddm->addPendingNotifyRegion(announced);
  ddm->sendPendingNotifyRegion(false);
  announced.removeAll();
}

bool DtObjectDataDistMgr13::isValidRegionContext(DtObjectClassInfo const& cls, unsigned int attribute,
                                                 DtDistributedRegion const& region) const {
  return DtValidRegionContext13(fom(), params()->extend13and1516interop() != 0, cls.attrSpace(attribute), region);
}

// ---- registration ------------------------------------------------------------------------------------------

DtRegionEntryListWithAttributes* DtObjectDataDistMgr13::getRegionList(QORRti::DtList& list,
                                                                      DtRegionEntryListWithAttributes* base,
                                                                      DtRegionRealization* realization) {
  for (QORRti::DtListItem* item = list.first(); item; item = item->next()) {
    auto* entry = static_cast<DtRegionEntryListWithAttributes*>(item->data());
    if (entry->equal(base, realization)) return entry;
  }
  auto* made = new DtRegionEntryListWithAttributes;
  if (base)
    for (auto const& e : base->map())
      if (e.second) made->addRegion(e.second);
  made->addRegion(realization);
  list.add(made);
  return made;
}

void DtObjectDataDistMgr13::collectRegionLists(DtRtiObject* object, unsigned int* attributes, DtRegion13** regions,
                                               unsigned long count, QORRti::DtList& list,
                                               DtAttributeHandleSet& unassigned) {
  DtAttributeHandleSet const published = object->actualClass()->publishedAttrs();
  for (unsigned long p = 0; p < published.size(); ++p) {
    unsigned long const a = published.getHandle(p);
    DtRegionEntryListWithAttributes* current = nullptr;
    for (unsigned long i = 0; i < count; ++i) {
      if (attributes[i] != a) continue;
      DtRegionRealization* realization = realizationOf(*regions[i]->regionImpl());
      if (!realization) continue;
      if (current && current->lookup(realization->handle())) continue;
      DtRegionEntryListWithAttributes* next = getRegionList(list, current, realization);
      if (current) current->removeAttribute(a);
      next->addAttribute(a);
      current = next;
    }
    if (!current) unassigned.add(a);
  }
  for (QORRti::DtListItem* item = list.first(); item;) {
    QORRti::DtListItem* next = item->next();
    auto* entry = static_cast<DtRegionEntryListWithAttributes*>(item->data());
    if (entry->attributes().isEmpty()) {
      list.remove(item);
      entry->removeAll();
      delete entry;
    }
    item = next;
  }
}

std::uint64_t DtObjectDataDistMgr13::registerObjectInstanceWithRegion(unsigned int classHandle,
                                                                      unsigned int* attributes, DtRegion13** regions,
                                                                      unsigned long count, char const* name) {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw RTI::ObjectClassNotDefined("");
  if (!cls->published()) throw RTI::ObjectClassNotPublished("");
  if (name && knownObj(name)) throw RTI::ObjectAlreadyRegistered("");
  for (unsigned long i = 0; i < count; ++i) {
    if (!cls->allAttrs().isMember(attributes[i])) throw RTI::AttributeNotDefined("");
    if (!cls->publishedAttrs().isMember(attributes[i])) throw RTI::AttributeNotPublished("");
  }
  DtDistributedDataDistMgr* ddm = ddmMgr();
  for (unsigned long i = 0; i < count; ++i) {
    DtRegion* engine = regions[i] ? regions[i]->regionImpl() : nullptr;
    if (!engine) throw RTI::RegionNotKnown("");
    if (!ddm || !ddm->isMemberLocalRegions(static_cast<unsigned long>(engine->handle()))) throw RTI::RegionNotKnown("");
    DtDistributedRegion* region = ddm->localDistributedRegion(static_cast<unsigned long>(engine->handle()));
    // Another federate's region object of the same handle is not this one's region.
    if (!region || static_cast<DtRegion*>(region) != engine) throw RTI::RegionNotKnown("");
    if (!isValidRegionContext(*cls, attributes[i], *region)) throw RTI::InvalidRegionContext("");
  }
  prepare();
  std::uint64_t const handle = uniqueHandle();
  QORRti::DtString generated;
  if (!name) getUniqueName(handle, generated);
  DtRtiObject* object =
      DtRtiObject::createRegisteredObject(handle, name ? name : generated.c_str(), cls, DtUpdateObject);
  // The owner is set as for any registration: with none, the object would be left out of a save and its
  // discoveries would name no owner.
  object->setOwnerHandle(connectMgr()->fedHandle());
  addAllObj(object);
  addKnownObj(object);
  addOwnedObj(object);
  QORRti::DtList list;
  DtAttributeHandleSet unassigned;
  collectRegionLists(object, attributes, regions, count, list, unassigned);
  if (!unassigned.isEmpty() && ddm) associateRegionToAttributes(*ddm->defaultRegionRealization(), object, unassigned);
  for (QORRti::DtListItem* item = list.first(); item; item = item->next()) {
    auto* entry = static_cast<DtRegionEntryListWithAttributes*>(item->data());
    registerAssociateRegionForUpdates(*entry, object);
    entry->removeAll();
    delete entry;
  }
  list.removeAll();
  return handle;
}

// ---- update regions ----------------------------------------------------------------------------------------

DtAttributeHandleSet DtObjectDataDistMgr13::pubAttributesToRemove(DtRegionRealization& realization, DtRtiObject& object,
                                                                  DtAttributeHandleSet const& set) {
  DtAttributeHandleSet const others = object.knownClass()->allAttrs().removeSetIntersection(set);
  DtAttributeHandleSet result;
  for (unsigned long i = 0; i < others.size(); ++i) {
    unsigned long const a = others.getHandle(i);
    auto* pubSet = static_cast<DtPubRegionSet*>(object.regionSet(a));
    if (pubSet && pubSet->isMemberRegion(realization.handle())) result.add(a);
  }
  return result;
}

DtAttributeHandleSet DtObjectDataDistMgr13::subAttributesToRemove(DtRegionRealization& realization,
                                                                  DtObjectClassInfo& cls,
                                                                  DtAttributeHandleSet const& set) {
  DtAttributeHandleSet const others = cls.allAttrs().removeSetIntersection(set);
  DtAttributeHandleSet result;
  for (unsigned long i = 0; i < others.size(); ++i) {
    unsigned long const a = others.getHandle(i);
    DtAttrInfo* info = cls.attrByHandle(a);
    if (!info) continue;
    DtSubRegionSet* active = subSetOf(info->subRegionSet());
    DtSubRegionSet* passive = subSetOf(info->pasRegionSet());
    if ((active && active->isMemberRegion(realization.handle())) ||
        (passive && passive->isMemberRegion(realization.handle())))
      result.add(a);
  }
  return result;
}

void DtObjectDataDistMgr13::associateRegionToAttributes(DtRegionRealization& realization, DtRtiObject* object,
                                                        DtAttributeHandleSet const& set) {
  announce(realization);
  std::uint64_t const o = object->objHandle();
  DtObjectClassInfo* cls = object->knownClass();
  QORRti::DtString const name = object->objName() ? object->objName() : "";
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    auto* old = static_cast<DtPubRegionSet*>(object->regionSet(a));
    DtPubRegionSet* now = addPubRegion(realization, old);
    object->setRegionSet(a, now);
    if (now == old) continue;
    bool const owned = object->owned(a);
    if (old) {
      if (owned) {
        old->removeAttribute(o, cls, a);
        addPendingAssocPubRegRemove(*old, *object, a);
      } else {
        old->removeUnownedAttribute(o, a);
      }
    }
    if (now) {
      if (owned) {
        now->addAttribute(o, name, cls, a);
        addPendingAssocPubRegAdd(*now, *object, a);
      } else {
        now->addUnownedAttribute(o, a);
      }
    } else {
      QORRti::DtWarn("Could not create a region set when adding %ld\n", static_cast<long>(realization.handle()));
    }
  }
  processPendingAssocPubReg();
  DtAttributeHandleSet const left = pubAttributesToRemove(realization, *object, set);
  if (!left.isEmpty()) unassociateRegionFromAttributes(realization, *object, left);
}

void DtObjectDataDistMgr13::unassociateRegionFromAttributes(DtRegionRealization& realization, DtRtiObject& object,
                                                            DtAttributeHandleSet const& set) {
  std::uint64_t const o = object.objHandle();
  DtObjectClassInfo* cls = object.knownClass();
  QORRti::DtString const name = object.objName() ? object.objName() : "";
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    auto* old = static_cast<DtPubRegionSet*>(object.regionSet(a));
    if (!old || !old->isMemberRegion(realization.handle())) continue;
    DtPubRegionSet* now = removePubRegion(realization, old);
    object.setRegionSet(a, now);
    if (now == old) continue;
    bool const owned = object.owned(a);
    if (owned) {
      old->removeAttribute(o, cls, a);
      addPendingAssocPubRegRemove(*old, object, a);
    } else {
      old->removeUnownedAttribute(o, a);
    }
    if (now) {
      if (owned) {
        now->addAttribute(o, name, cls, a);
        addPendingAssocPubRegAdd(*now, object, a);
      } else {
        now->addUnownedAttribute(o, a);
      }
    } else if (owned) {
      addPendingUnassocPubReg(*old, object, a);
    }
  }
  processPendingAssocPubReg();
}

void DtObjectDataDistMgr13::associateRegionForUpdates(DtRegion& region, unsigned int o,
                                                      DtAttributeHandleSet const& set) {
  DtRtiObject* object = knownObj(o);
  if (!object) throw RTI::ObjectNotKnown("");
  DtDistributedDataDistMgr* ddm = ddmMgr();
  DtDistributedRegion* local = ddm && ddm->isMemberLocalRegions(static_cast<unsigned long>(region.handle()))
                                   ? ddm->localDistributedRegion(static_cast<unsigned long>(region.handle()))
                                   : nullptr;
  // Another federate's region object of the same handle is not this one's region.
  if (!local || static_cast<DtRegion*>(local) != &region) throw RTI::RegionNotKnown("");
  DtObjectClassInfo* cls = object->knownClass();
  if (params()->errorChecking() && cls)
    for (unsigned long i = 0; i < set.size(); ++i) {
      unsigned long const a = set.getHandle(i);
      if (!cls->attrByHandle(a)) throw RTI::AttributeNotDefined("");
      if (!isValidRegionContext(*cls, static_cast<unsigned int>(a), *local)) throw RTI::InvalidRegionContext("");
    }
  // Unchecked, an attribute the class has not is left out: it has no record to hold the region, and the region
  // set would be made and filed for an attribute that does not exist.
  DtAttributeHandleSet defined;
  for (unsigned long i = 0; i < set.size(); ++i)
    if (cls && cls->attrByHandle(set.getHandle(i))) defined.add(set.getHandle(i));
  DtRegionRealization* realization = realizationOf(region);
  if (!realization) throw RTI::RTIinternalError("associateRegionForUpdates: Failed to create region realization\n");
  associateRegionToAttributes(*realization, object, defined);
}

void DtObjectDataDistMgr13::unassociateRegionForUpdates(DtRegion& region, unsigned int o) {
  DtRtiObject* object = knownObj(o);
  if (!object) throw RTI::ObjectNotKnown("");
  DtRegionRealization* realization = realizationOf(region);
  if (!realization) throw RTI::RTIinternalError("unassociateRegionForUpdates: Failed to create region realization\n");
  if (!realization->isMemberObjPub(o)) throw RTI::InvalidRegionContext("");
  unassociateRegionFromAttributes(*realization, *object, object->knownClass()->allAttrs());
}

// ---- subscriptions -----------------------------------------------------------------------------------------

void DtObjectDataDistMgr13::subscribeObjectClassAttributesWithRegionActive(DtObjectClassInfo* cls,
                                                                           DtRegionRealization* realization,
                                                                           DtAttributeHandleSet const& set) {
  announce(*realization);
  std::uint64_t const c = cls->handle();
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    DtAttrInfo* info = cls->attrByHandle(a);
    if (!info) continue;
    DtSubRegionSet* old = subSetOf(info->subRegionSet());
    DtSubRegionSet* now = addSubRegion(*realization, old, true);
    info->setSubRegionSet(now);
    if (now != old) {
      if (old) {
        old->removeAttribute(c, a);
        addPendingAssocSubRegRemove(*old, *cls, a);
      }
      if (!now) {
        QORRti::DtWarn("Could not create a region set when adding %ld\n", static_cast<long>(realization->handle()));
      } else if (!now->isMemberAttributes(c, a)) {
        now->addAttribute(cls, a);
        addPendingAssocSubRegAdd(*now, *cls, a);
      }
    }
    if (DtSubRegionSet* passive = subSetOf(info->pasRegionSet())) {
      DtSubRegionSet* rest = removeSubRegion(*realization, passive, false);
      info->setPasRegionSet(rest);
      if (rest != passive) {
        passive->removeAttribute(c, a);
        addPendingAssocPasRegRemove(*passive, *cls, a);
        if (rest) {
          rest->addAttribute(cls, a);
          addPendingAssocPasRegAdd(*rest, *cls, a);
        } else {
          addPendingUnassocPasReg(*passive, *cls, a, nullptr);
        }
      }
    }
  }
  processPendingSubRegAssoc();
  processPendingPasRegAssoc();
}

void DtObjectDataDistMgr13::subscribeObjectClassAttributesWithRegionPassive(DtObjectClassInfo* cls,
                                                                            DtRegionRealization* realization,
                                                                            DtAttributeHandleSet const& set) {
  std::uint64_t const c = cls->handle();
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    DtAttrInfo* info = cls->attrByHandle(a);
    if (!info) continue;
    DtSubRegionSet* old = subSetOf(info->pasRegionSet());
    DtSubRegionSet* now = addSubRegion(*realization, old, false);
    info->setPasRegionSet(now);
    if (now != old) {
      if (old) {
        old->removeAttribute(c, a);
        addPendingAssocPasRegRemove(*old, *cls, a);
      }
      if (!now) {
        QORRti::DtWarn("Could not create a region set when adding %ld\n", static_cast<long>(realization->handle()));
      } else if (!now->isMemberAttributes(c, a)) {
        now->addAttribute(cls, a);
        addPendingAssocPasRegAdd(*now, *cls, a);
      }
    }
    if (DtSubRegionSet* active = subSetOf(info->subRegionSet())) {
      DtSubRegionSet* rest = removeSubRegion(*realization, active, true);
      info->setSubRegionSet(rest);
      if (rest != active) {
        active->removeAttribute(c, a);
        addPendingAssocSubRegRemove(*active, *cls, a);
        if (rest) {
          rest->addAttribute(cls, a);
          addPendingAssocSubRegAdd(*rest, *cls, a);
        } else {
          addPendingUnassocSubReg(*active, *cls, a, nullptr);
        }
      }
    }
  }
  processPendingPasRegAssoc();
  processPendingSubRegAssoc();
}

void DtObjectDataDistMgr13::unsubscribeObjectClassAttributesFromRegion(DtObjectClassInfo& cls,
                                                                       DtRegionRealization& realization,
                                                                       DtAttributeHandleSet const& set) {
  bool none = true;
  std::uint64_t const c = cls.handle();
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    DtAttrInfo* info = cls.attrByHandle(a);
    if (!info) continue;
    DtSubRegionSet* active = subSetOf(info->subRegionSet());
    DtSubRegionSet* passive = subSetOf(info->pasRegionSet());
    if (active && active->isMemberRegion(realization.handle())) {
      none = false;
      DtSubRegionSet* rest = removeSubRegion(realization, active, true);
      info->setSubRegionSet(rest);
      if (rest == active) continue;
      active->removeAttribute(c, a);
      addPendingAssocSubRegRemove(*active, cls, a);
      if (rest) {
        rest->addAttribute(&cls, a);
        addPendingAssocSubRegAdd(*rest, cls, a);
      } else {
        addPendingUnassocSubReg(*active, cls, a, nullptr);
      }
    } else if (passive && passive->isMemberRegion(realization.handle())) {
      none = false;
      DtSubRegionSet* rest = removeSubRegion(realization, passive, false);
      info->setPasRegionSet(rest);
      if (rest == passive) continue;
      passive->removeAttribute(c, a);
      addPendingAssocPasRegRemove(*passive, cls, a);
      if (rest) {
        rest->addAttribute(&cls, a);
        addPendingAssocPasRegAdd(*rest, cls, a);
      } else {
        addPendingUnassocPasReg(*passive, cls, a, nullptr);
      }
    }
  }
  if (none) throw RTI::ObjectClassNotSubscribed("");
  processPendingSubRegAssoc();
  processPendingPasRegAssoc();
}

void DtObjectDataDistMgr13::subscribeObjectClassAttributesWithRegion(unsigned int classHandle, DtRegion& region,
                                                                     DtAttributeHandleSet const& set, bool active) {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw RTI::ObjectClassNotDefined("");
  // Every region of the distributed DDM is a distributed one.
  auto const* distributed = dynamic_cast<DtDistributedRegion const*>(&region);
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (!cls->attrByHandle(a)) throw RTI::AttributeNotDefined("");
    if (!distributed || !isValidRegionContext(*cls, static_cast<unsigned int>(a), *distributed))
      throw RTI::InvalidRegionContext("");
  }
  DtRegionRealization* realization = realizationOf(region);
  if (!realization)
    throw RTI::RTIinternalError("subscribeObjectClassAttributesWithRegion: Failed to create region realization\n");
  if (active)
    subscribeObjectClassAttributesWithRegionActive(cls, realization, set);
  else
    subscribeObjectClassAttributesWithRegionPassive(cls, realization, set);
  DtAttributeHandleSet const left = subAttributesToRemove(*realization, *cls, set);
  if (!left.isEmpty()) unsubscribeObjectClassAttributesFromRegion(*cls, *realization, left);
}

void DtObjectDataDistMgr13::unsubscribeObjectClassWithRegion(unsigned int classHandle, DtRegion& region) {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw RTI::ObjectClassNotDefined("");
  DtRegionRealization* realization = realizationOf(region);
  if (!realization)
    throw RTI::RTIinternalError("unsubscribeObjectClassWithRegion: Failed to create region realization\n");
  unsubscribeObjectClassAttributesFromRegion(*cls, *realization, cls->allAttrs());
}

bool DtObjectDataDistMgr13::inSpaceOf(std::int64_t attributeSpace, DtRegion const& region) const {
  DtSpaceInfo const* own =
      attributeSpace >= 0 ? fom()->spaceByHandle(static_cast<unsigned long>(attributeSpace)) : nullptr;
  DtSpaceInfo const* theirs = fom()->spaceByHandle(static_cast<unsigned long>(region.getSpaceHandle()));
  if (!own || !theirs || own->dimensionCount() != region.dimensionHandles().size()) return false;
  for (unsigned long d = 0; d < own->dimensionCount(); ++d) {
    char const* name = own->dimName(d);
    if (!name || !region.dimensionHandles().count(theirs->dimHandle(name))) return false;
  }
  return true;
}

void DtObjectDataDistMgr13::requestClassAttributeValueUpdateWithRegion(unsigned int classHandle,
                                                                       DtAttributeHandleSet const& set,
                                                                       DtRegion const& region) {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw RTI::ObjectClassNotDefined("");
  std::uint64_t const space = region.getSpaceHandle();
  bool const interop = params()->extend13and1516interop() != 0;
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (!cls->attrByHandle(a)) throw RTI::AttributeNotDefined("");
    std::int64_t const own = cls->attrSpace(a);
    // With the 1.3/1516 interoperability switch the engine region lives in the global space, whose handle is no
    // attribute's routing space: compared by handle, every request with a region would be refused. The region's
    // dimensions then tell its routing space: exactly the dimensions of the attribute's space, by name.
    if (interop && space != 0) {
      if (!inSpaceOf(own, region)) throw RTI::RegionNotKnown("");
      continue;
    }
    if (space != 0 && (own < 0 || static_cast<std::uint64_t>(own) != space)) throw RTI::RegionNotKnown("");
  }
  DtRegionRealization* realization = realizationOf(region);
  if (!realization)
    throw RTI::RTIinternalError("requestClassAttributeValueUpdateWithRegion: Failed to create region realization\n");
  announce(*realization);
  DtSubRegionSet* regionSet = addSubRegion(*realization, nullptr, true);
  if (!regionSet) throw RTI::RTIinternalError("Region realization region set creation failed.");
  requestClassUpdate(classHandle, set, DtRtiMsg::theDefaultTag, regionSet->regionSetHandle());
}

// ---- the plain declarations go through the default region --------------------------------------------------

void DtObjectDataDistMgr13::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) {
  DtObjectMgr::subscribe(classHandle, set, active);
  if (DtDistributedDataDistMgr* ddm = ddmMgr())
    subscribeObjectClassAttributesWithRegion(static_cast<unsigned int>(classHandle), *ddm->defaultRegion(), set,
                                             active);
}

void DtObjectDataDistMgr13::unsubscribeClass(std::uint64_t classHandle) {
  DtObjectMgr::unsubscribeClass(classHandle);
  if (DtDistributedDataDistMgr* ddm = ddmMgr())
    unsubscribeObjectClassWithRegion(static_cast<unsigned int>(classHandle), *ddm->defaultRegion());
}

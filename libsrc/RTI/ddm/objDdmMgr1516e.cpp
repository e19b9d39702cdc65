#include "objDdmMgr1516e.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include "attrInfo.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "objectClassInfo.h"
#if defined(QOR_LRC_13)
#include <QOR/rtisupport/RIDparams.h>

#include <RTIexcept.hh>

#include "regionContext13.h"
#endif
#include "rtiObject.h"
#include "spaceInfo.h"

DtObjectMgr* DtObjectDataDistMgr1516e::create(DtManagerHost* manager) { return new DtObjectDataDistMgr1516e(manager); }

DtObjectClassInfo* DtObjectDataDistMgr1516e::definedClass(std::uint64_t classHandle) const {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw QORApi::ObjectClassNotDefined(L"");
  if (!defaultPubRegionSet() && ddmMgr()) const_cast<DtObjectDataDistMgr1516e*>(this)->resetDdm();
  if (!defaultPubRegionSet()) throw QORApi::RTIinternalError(L"The DDM manager is not ready");
  return cls;
}

void DtObjectDataDistMgr1516e::announce(DtRegionEntryList const& entry) {
  ddmMgr()->addPendingNotifyRegion(entry);
  ddmMgr()->sendPendingNotifyRegion(false);
}

DtRegionEntryListWithAttributes* DtObjectDataDistMgr1516e::getRegionList(EntryList& list,
                                                                         DtRegionEntryListWithAttributes* current,
                                                                         DtRegionEntryList const& added) {
  for (auto const& entry : list)
    if (entry->equal(current, added)) return entry.get();
  auto made = std::make_unique<DtRegionEntryListWithAttributes>();
  if (current)
    for (auto const& e : current->map())
      if (e.second) made->addRegion(e.second);
  made->addRegions(added);
  list.push_back(std::move(made));
  return list.back().get();
}

void DtObjectDataDistMgr1516e::collectRegionListsForAssociation(DtObjectClassInfo* cls, Pairs const& pairs,
                                                                EntryList& list, bool checkPublished) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  DtAttributeHandleSet remaining = cls->publishedAttrs();
  DtSpaceInfo const* global = fom()->spaceByHandle(1);
  std::map<unsigned long, DtRegionEntryListWithAttributes*> index;
  for (auto const& pair : pairs) {
    for (QORApi::AttributeHandle const& handle : pair.first) {
      unsigned long const a = QORApi::makeAttributeHandleImpl(handle);
      DtAttrInfo const* info = cls->attrByHandle(a);
      if (!info) throw QORApi::AttributeNotDefined(L"");
      if (checkPublished && !cls->publishedAttrs().isMember(a)) throw QORApi::AttributeNotPublished(L"");
#if !defined(QOR_LRC_13)
      std::set<unsigned long> const& available = info->dimensions();
#endif
      DtRegionEntryList scratch;
      for (QORApi::RegionHandle const& r : pair.second) {
        unsigned long const rh = QORApi::makeRegionHandleImpl(r);
        DtDistributedRegion* region = ddm->localDistributedRegion(rh);
        if (!region) {
          if (ddm->remoteRegionRealization(rh)) throw QORApi::RegionNotCreatedByThisFederate(L"");
          throw QORApi::InvalidRegion(L"Region unknown.");
        }
#if defined(QOR_LRC_13)
        DtCommitOnFirstUse13(*ddm, *region);
#endif
        if (region->handle() != 0 && !region->wasCommited()) throw QORApi::InvalidRegion(L"Region Not Committed");
#if defined(QOR_LRC_13)
        // An HLA 1.3 region covers all of its routing space; the space decides, and no dimension is defaulted.
        if (myCheckRegionContext &&
            !DtValidRegionContext13(fom(), params()->extend13and1516interop() != 0, info->space(), *region))
          throw QORApi::InvalidRegionContext(L"");
        std::set<unsigned long> defaults;
#else
        std::set<unsigned long> defaults = available;
        for (unsigned long d : region->dimensionHandles()) {
          if (!available.count(d))
            throw QORApi::InvalidRegionContext(L"Region dimensions must be subset of available dimensions");
          defaults.erase(d);
        }
#endif
        for (auto it = defaults.begin(); it != defaults.end();) {
          DtDimInfo const* dim = global ? global->dimByHandle(*it) : nullptr;
          it = (!dim || dim->excluded()) ? defaults.erase(it) : std::next(it);
        }
        scratch.addRegion(ddm->getRegionRealization(region, defaults.empty() ? nullptr : &defaults));
      }
      auto found = index.find(a);
      DtRegionEntryListWithAttributes* current = found == index.end() ? nullptr : found->second;
      if (scratch.size() != 0 && (!current || !current->contains(scratch))) {
        DtRegionEntryListWithAttributes* target = getRegionList(list, current, scratch);
        if (current) current->removeAttribute(a);
        target->addAttribute(a);
        index[a] = target;
      }
    }
  }
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->attributes().isEmpty()) {
      it = list.erase(it);
      continue;
    }
    remaining = remaining.removeSetIntersection((*it)->attributes());
    ++it;
  }
  if (checkPublished && !remaining.isEmpty()) {
    DtRegionEntryList defaults;
    defaults.addRegion(ddm->defaultRegionRealization());
    getRegionList(list, nullptr, defaults)->addAttributeSet(remaining);
  }
}

// ---- registration and update regions -----------------------------------------------------------------------

void DtObjectDataDistMgr1516e::sendRegister(DtRtiObject* object) {
  // Registration with regions announces the object through its region sets once they are chosen.
  if (!myRegisteringWithRegions) DtObjectDataDistMgr::sendRegister(object);
}

std::uint64_t DtObjectDataDistMgr1516e::registerObjectInstanceWithRegions(std::uint64_t classHandle, Pairs const& pairs,
                                                                          char const* name) {
#if !defined(QOR_LRC_13)
  // The name is refused before the class, as the 1516 registrations order their refusals (HLA 1.3 keeps the
  // plain registration's rules and order).
  if (name) {
    if (params()->enableNameReservation()) {
      if (isUsedName(name)) throw QORApi::ObjectInstanceNameInUse(L"");
      if (!isReservedName(name)) throw QORApi::ObjectInstanceNameNotReserved(L"");
    } else if (allObj(name)) {
      throw QORApi::ObjectInstanceNameInUse(L"");
    }
  }
#endif
  DtObjectClassInfo* cls = definedClass(classHandle);
  if (!cls->published()) throw QORApi::ObjectClassNotPublished(L"");
  EntryList list;
  collectRegionListsForAssociation(cls, pairs, list, true);
  // The sets still to be made must have handles before anything is registered, so that a refusal leaves no
  // object behind.
  std::size_t missing = 0;
  for (auto const& entry : list)
    if (!pubRegionSets().getRegionSet(*entry)) ++missing;
  requireRegionSetHandles(missing);
  // The plain registration checks the name, makes the record and enters it in the lists; nothing has changed
  // when it refuses.
  std::uint64_t handle = 0;
  myRegisteringWithRegions = true;
  try {
    handle = name ? registerObj(classHandle, std::string(name)) : registerObj(classHandle);
  } catch (...) {
    myRegisteringWithRegions = false;
    throw;
  }
  myRegisteringWithRegions = false;
  DtRtiObject* object = ownedObj(handle);
  for (auto const& entry : list) {
    announce(*entry);
    registerAssociateRegionForUpdates(*entry, object);
  }
  return handle;
}

DtRtiObject* DtObjectDataDistMgr1516e::associationTarget(std::uint64_t o, Pairs const& pairs, EntryList& list) {
  DtRtiObject* object = knownObj(o);
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  DtObjectClassInfo* cls = object->actualClass();
  if (!cls) throw QORApi::ObjectInstanceNotKnown(L"");
  definedClass(cls->handle());
  collectRegionListsForAssociation(cls, pairs, list, false);
  return object;
}

void DtObjectDataDistMgr1516e::associateRegionsForUpdates(std::uint64_t o, Pairs const& pairs) {
  EntryList list;
#if defined(QOR_LRC_13)
  // HLA 1.3 checks the contexts of an association only under RTI_checkFlag.
  myCheckRegionContext = params()->errorChecking() != 0;
  DtRtiObject* object = nullptr;
  try {
    object = associationTarget(o, pairs, list);
  } catch (...) {
    myCheckRegionContext = true;
    throw;
  }
  myCheckRegionContext = true;
#else
  DtRtiObject* object = associationTarget(o, pairs, list);
#endif
  DtObjectClassInfo* cls = object->actualClass();
  QORRti::DtString const name = object->objName() ? object->objName() : "";
  for (auto const& entry : list) {
    announce(*entry);
    DtAttributeHandleSet const attributes = entry->attributes();
    for (unsigned long i = 0; i < attributes.size(); ++i) {
      unsigned long const a = attributes.getHandle(i);
      auto* old = static_cast<DtPubRegionSet*>(object->regionSet(a));
      DtPubRegionSet* now = addPubRegionList(*entry, old);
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
      if (!now) {
        QORRti::DtWarn << "Could not create a region set when adding\n";
      } else if (owned) {
        now->addAttribute(o, name, cls, a);
        addPendingAssocPubRegAdd(*now, *object, a);
      } else {
        now->addUnownedAttribute(o, a);
      }
    }
  }
#if defined(QOR_LRC_13)
  // An HLA 1.3 association replaces: the attributes it leaves out lose the region, also when it names none.
  DtAttributeHandleSet named;
  for (auto const& entry : list) named = named.setUnion(entry->attributes());
  DtRegionEntryListWithAttributes left;
  for (auto const& pair : pairs)
    for (QORApi::RegionHandle const& r : pair.second)
      if (DtDistributedRegion* region = ddmMgr()->localDistributedRegion(QORApi::makeRegionHandleImpl(r)))
        left.addRegion(ddmMgr()->getRegionRealization(region, nullptr));
  left.addAttributeSet(cls->allAttrs().removeSetIntersection(named));
  unassociateEntry(*object, left);
#endif
  processPendingAssocPubReg();
}

void DtObjectDataDistMgr1516e::unassociateRegionsForUpdates(std::uint64_t o, Pairs const& pairs) {
  EntryList list;
  DtRtiObject* object = associationTarget(o, pairs, list);
#if defined(QOR_LRC_13)
  // HLA 1.3 refuses to take away a region the object's attributes are not published with.
  bool held = false;
  for (auto const& entry : list) {
    DtAttributeHandleSet const attributes = entry->attributes();
    for (unsigned long i = 0; i < attributes.size() && !held; ++i) {
      auto* set = static_cast<DtPubRegionSet*>(object->regionSet(attributes.getHandle(i)));
      held = set && set->commonRegions(*entry) != 0;
    }
  }
  if (!held) throw QORApi::InvalidRegionContext(L"");
#endif
  for (auto const& entry : list) unassociateEntry(*object, *entry);
  processPendingAssocPubReg();
}

void DtObjectDataDistMgr1516e::unassociateEntry(DtRtiObject& object, DtRegionEntryListWithAttributes const& entry) {
  std::uint64_t const o = object.objHandle();
  DtObjectClassInfo* cls = object.actualClass();
  QORRti::DtString const name = object.objName() ? object.objName() : "";
  DtAttributeHandleSet const attributes = entry.attributes();
  for (unsigned long i = 0; i < attributes.size(); ++i) {
    unsigned long const a = attributes.getHandle(i);
    auto* old = static_cast<DtPubRegionSet*>(object.regionSet(a));
    if (!old || old->commonRegions(entry) == 0) continue;
    DtPubRegionSet* now = removePubRegionList(entry, old);
    object.setRegionSet(a, now);
    if (now == old) continue;
    bool const owned = object.owned(a);
    if (owned) {
      old->removeAttribute(o, cls, a);
      addPendingAssocPubRegRemove(*old, object, a);
    } else {
      old->removeUnownedAttribute(o, a);
    }
    if (now && owned) {
      now->addAttribute(o, name, cls, a);
      addPendingAssocPubRegAdd(*now, object, a);
    } else if (now) {
      now->addUnownedAttribute(o, a);
    } else if (owned) {
      addPendingUnassocPubReg(*old, object, a);
    }
  }
}

// ---- subscriptions ---------------------------------------------------------------------------------------------

void DtObjectDataDistMgr1516e::subscribeObjectClassAttributesWithRegionActive(
    DtObjectClassInfo& cls, DtRegionEntryListWithAttributes const& entry) {
  announce(entry);
  subscribeWithRegion(cls, entry, true);
}

void DtObjectDataDistMgr1516e::subscribeObjectClassAttributesWithRegionPassive(
    DtObjectClassInfo& cls, DtRegionEntryListWithAttributes const& entry) {
  subscribeWithRegion(cls, entry, false);
}

// Adds the regions to each attribute's active or passive set, and takes them out of its set of the other kind.
void DtObjectDataDistMgr1516e::subscribeWithRegion(DtObjectClassInfo& cls, DtRegionEntryListWithAttributes const& entry,
                                                   bool active) {
  auto setOf = [](DtAttrInfo& info, bool ofActive) {
    return subSetOf(ofActive ? info.subRegionSet() : info.pasRegionSet());
  };
  auto setSet = [](DtAttrInfo& info, bool ofActive, DtSubRegionSet* set) {
    if (ofActive)
      info.setSubRegionSet(set);
    else
      info.setPasRegionSet(set);
  };
  DtAttributeHandleSet const attributes = entry.attributes();
  for (unsigned long i = 0; i < attributes.size(); ++i) {
    unsigned long const a = attributes.getHandle(i);
    DtAttrInfo* info = cls.attrByHandle(a);
    if (!info) continue;
    DtSubRegionSet* old = setOf(*info, active);
    DtSubRegionSet* now = active ? addSubRegionList(entry, old, true) : addPasRegion(entry, old);
    setSet(*info, active, now);
    if (now != old) {
      if (old) {
        old->removeAttribute(cls.handle(), a);
        active ? addPendingAssocSubRegRemove(*old, cls, a) : addPendingAssocPasRegRemove(*old, cls, a);
      }
      if (!now) {
        QORRti::DtWarn << "Could not create a region set when adding\n";
      } else if (!now->isMemberAttributes(cls.handle(), a)) {
        now->addAttribute(&cls, a);
        active ? addPendingAssocSubRegAdd(*now, cls, a) : addPendingAssocPasRegAdd(*now, cls, a);
      }
    }
    if (DtSubRegionSet* other = setOf(*info, !active)) {
      DtSubRegionSet* left = active ? removePasRegion(entry, other) : removeSubRegion(entry, other, true);
      setSet(*info, !active, left);
      if (left != other) {
        other->removeAttribute(cls.handle(), a);
        active ? addPendingAssocPasRegRemove(*other, cls, a) : addPendingAssocSubRegRemove(*other, cls, a);
        if (left) {
          left->addAttribute(&cls, a);
          active ? addPendingAssocPasRegAdd(*left, cls, a) : addPendingAssocSubRegAdd(*left, cls, a);
        } else {
          active ? addPendingUnassocPasReg(*other, cls, a, now) : addPendingUnassocSubReg(*other, cls, a, now);
        }
      }
    }
  }
}

void DtObjectDataDistMgr1516e::unsubscribeObjectClassAttributesFromRegion(
    DtObjectClassInfo& cls, DtRegionEntryListWithAttributes const& entry) {
  DtAttributeHandleSet const attributes = entry.attributes();
  for (unsigned long i = 0; i < attributes.size(); ++i) {
    unsigned long const a = attributes.getHandle(i);
    DtAttrInfo* info = cls.attrByHandle(a);
    if (!info) continue;
    DtSubRegionSet* active = subSetOf(info->subRegionSet());
    DtSubRegionSet* passive = subSetOf(info->pasRegionSet());
    bool const fromActive = active && active->commonRegions(entry) != 0;
    if (!fromActive && !(passive && passive->commonRegions(entry) != 0)) continue;
    DtSubRegionSet* old = fromActive ? active : passive;
    DtSubRegionSet* now = fromActive ? removeSubRegion(entry, old, true) : removePasRegion(entry, old);
    if (fromActive)
      info->setSubRegionSet(now);
    else
      info->setPasRegionSet(now);
    if (now == old) continue;
    old->removeAttribute(cls.handle(), a);
    fromActive ? addPendingAssocSubRegRemove(*old, cls, a) : addPendingAssocPasRegRemove(*old, cls, a);
    if (now) {
      now->addAttribute(&cls, a);
      fromActive ? addPendingAssocSubRegAdd(*now, cls, a) : addPendingAssocPasRegAdd(*now, cls, a);
    } else {
      if (fromActive)
        addPendingUnassocSubReg(*old, cls, a, passive);
      else
        addPendingUnassocPasReg(*old, cls, a, active);
    }
  }
}

void DtObjectDataDistMgr1516e::flushSubscriptions(bool active) {
  if (active) {
    processPendingSubRegAssoc();
    processPendingPasRegAssoc();
  } else {
    processPendingPasRegAssoc();
    processPendingSubRegAssoc();
  }
}

#if defined(QOR_LRC_1516)
void DtObjectDataDistMgr1516e::subscribeObjectClassAttributesWithRegions(std::uint64_t classHandle, Pairs const& pairs,
                                                                         bool active) {
  DtObjectClassInfo* cls = definedClass(classHandle);
#else
void DtObjectDataDistMgr1516e::subscribeObjectClassAttributesWithRegions(std::uint64_t classHandle, Pairs const& pairs,
                                                                         bool active,
                                                                         QORRti::DtString const& rateName) {
  DtObjectClassInfo* cls = definedClass(classHandle);
  cls->setSubscribedRate(fom()->updateRateByName(rateName.c_str()), rateName, true);
#endif
  EntryList list;
  collectRegionListsForAssociation(cls, pairs, list, false);
  for (auto const& entry : list) {
    if (entry->size() == 0) continue;
    if (active)
      subscribeObjectClassAttributesWithRegionActive(*cls, *entry);
    else
      subscribeObjectClassAttributesWithRegionPassive(*cls, *entry);
  }
#if defined(QOR_LRC_13)
  // An HLA 1.3 subscription with a region replaces the attributes subscribed with that region.
  DtAttributeHandleSet named;
  for (auto const& entry : list) named = named.setUnion(entry->attributes());
  for (auto const& entry : list) dropFromRegions(*cls, *entry, named);
#endif
  flushSubscriptions(active);
  for (auto const& e : knownObjects())
    if (e.second->knownClassHandle() == classHandle)
      evaluateScopeUpdates(*e.second, DtAttributeHandleSet(), true, active);
}

void DtObjectDataDistMgr1516e::unsubscribeObjectClassAttributesWithRegions(std::uint64_t classHandle,
                                                                           Pairs const& pairs) {
  DtObjectClassInfo* cls = definedClass(classHandle);
  EntryList list;
  collectRegionListsForAssociation(cls, pairs, list, false);
#if defined(QOR_LRC_13)
  // HLA 1.3 refuses to end a subscription with a region that no attribute of the class holds.
  bool held = false;
  for (auto const& entry : list) {
    DtAttributeHandleSet const attributes = entry->attributes();
    for (unsigned long i = 0; i < attributes.size() && !held; ++i) {
      DtAttrInfo* info = cls->attrByHandle(attributes.getHandle(i));
      DtSubRegionSet* active = info ? subSetOf(info->subRegionSet()) : nullptr;
      DtSubRegionSet* passive = info ? subSetOf(info->pasRegionSet()) : nullptr;
      held = (active && active->commonRegions(*entry) != 0) || (passive && passive->commonRegions(*entry) != 0);
    }
  }
  if (!held) throw RTI::ObjectClassNotSubscribed("");
#endif
  for (auto const& entry : list) unsubscribeObjectClassAttributesFromRegion(*cls, *entry);
  flushSubscriptions(true);
  for (auto const& e : knownObjects())
    if (e.second->knownClassHandle() == classHandle)
      evaluateScopeUpdates(*e.second, DtAttributeHandleSet(), false, false);
}

void DtObjectDataDistMgr1516e::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) {
  subscribe(classHandle, set, active, QORRti::DtString());
}

void DtObjectDataDistMgr1516e::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active,
                                         QORRti::DtString const& rateName) {
  // The plain form without a rate would come back here through the rate-less override.
  if (rateName.isEmpty())
    DtObjectMgr::subscribe(classHandle, set, active);
  else
    DtObjectMgr::subscribe(classHandle, set, active, rateName);
  DtObjectClassInfo* cls = definedClass(classHandle);
  DtRegionEntryListWithAttributes entry;
  entry.addRegion(ddmMgr()->defaultRegionRealization());
  entry.addAttributeSet(set);
  cls->setSubscribedRate(fom()->updateRateByName(rateName.c_str()), rateName, true);
  if (active)
    subscribeObjectClassAttributesWithRegionActive(*cls, entry);
  else
    subscribeObjectClassAttributesWithRegionPassive(*cls, entry);
#if defined(QOR_LRC_13)
  // The plain HLA 1.3 subscription replaces: what it leaves out leaves the default region too.
  dropFromRegions(*cls, entry, set);
#endif
  flushSubscriptions(active);
}

#if defined(QOR_LRC_13)
void DtObjectDataDistMgr1516e::dropFromRegions(DtObjectClassInfo& cls, DtRegionEntryList const& regions,
                                               DtAttributeHandleSet const& kept) {
  DtRegionEntryListWithAttributes left;
  left.addRegions(regions);
  left.addAttributeSet(cls.allAttrs().removeSetIntersection(kept));
  if (!left.attributes().isEmpty()) unsubscribeObjectClassAttributesFromRegion(cls, left);
}
#endif

void DtObjectDataDistMgr1516e::unsubscribeAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  DtObjectMgr::unsubscribeAttributes(classHandle, set);
  DtObjectClassInfo* cls = definedClass(classHandle);
  DtRegionEntryListWithAttributes entry;
  entry.addRegion(ddmMgr()->defaultRegionRealization());
  entry.addAttributeSet(set);
  unsubscribeObjectClassAttributesFromRegion(*cls, entry);
  flushSubscriptions(true);
  for (auto const& e : knownObjects()) {
    if (e.second->knownClassHandle() != classHandle) continue;
    DtAttributeHandleSet left;
    for (unsigned long i = 0; i < set.size(); ++i) {
      unsigned long const a = set.getHandle(i);
      DtRemoteRegionSet* pubSet = attrPubRegionSet(e.first, a);
      if (!(pubSet && cls->isActiveSubscribed(a, static_cast<unsigned long>(pubSet->regionSetHandle())))) left.add(a);
    }
    evaluateScopeUpdates(*e.second, left, true, true);
  }
}

void DtObjectDataDistMgr1516e::unsubscribeClass(std::uint64_t classHandle) {
  DtObjectMgr::unsubscribeClass(classHandle);
  DtObjectClassInfo* cls = definedClass(classHandle);
  DtRegionEntryListWithAttributes entry;
  entry.addRegion(ddmMgr()->defaultRegionRealization());
  entry.addAttributeSet(cls->allAttrs());
  unsubscribeObjectClassAttributesFromRegion(*cls, entry);
  flushSubscriptions(true);
}

void DtObjectDataDistMgr1516e::requestAttributeValueUpdateWithRegions(std::uint64_t classHandle, Pairs const& pairs,
                                                                      QORApi::VariableLengthData const& tag) {
  DtObjectClassInfo* cls = definedClass(classHandle);
  EntryList list;
#if defined(QOR_LRC_13)
  // An HLA 1.3 request names a region of another space as one it does not know.
  try {
    collectRegionListsForAssociation(cls, pairs, list, false);
  } catch (QORApi::InvalidRegionContext const&) {
    throw RTI::RegionNotKnown("");
  }
#else
  collectRegionListsForAssociation(cls, pairs, list, false);
#endif
  for (auto const& entry : list) {
    announce(*entry);
    DtSubRegionSet* set = addSubRegionList(*entry, nullptr, true);
    if (!set) throw QORApi::RTIinternalError(L"Region realization region set creation failed.");
    requestClassUpdate(classHandle, entry->attributes(), tag, set->regionSetHandle());
  }
}

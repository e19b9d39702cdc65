// The object DDM manager in the federate's save file: after the object manager's packets, one record per
// region set (its handle, channel, region keys and attribute associations), local sets before remote ones,
// then a bare end record. A restore reads and checks every record before it rebuilds a single set, so a
// damaged file leaves no half-restored table behind.
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>

#include <algorithm>
#include <vector>

#include "attrInfo.h"
#include "connectMgr.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "interDdmMgr.h"
#include "managerHost.h"
#include "objDdmMgr.h"
#include "objectClassInfo.h"
#include "rtiObject.h"
#include "rtiSaveFile.h"
#include "savePacket.h"

namespace {

constexpr unsigned theRecordKind = 13;
constexpr std::size_t theHeadLength = 52;
constexpr std::size_t theEntryLength = 48;

bool refuse() {
  QORRti::DtWarn << "DDMObjMgr received an incorrect save packet, restore aborted\n";
  return false;
}

unsigned u32(std::uint64_t value) { return static_cast<unsigned>(value); }

}  // namespace

struct DtObjectDataDistMgr::SavedSet {
  struct Entry {
    std::uint64_t key;
    DtAttributeHandleSet attributes;
  };
  unsigned type = DtSaveRegSetEnd;
  std::uint64_t handle = 0;
  std::uint64_t federate = 0;
  QORRti::DtInetAddr address;
  std::vector<std::uint64_t> regions;
  std::vector<Entry> associations;
  std::vector<Entry> unowned;
};

// ---- save ------------------------------------------------------------------------------------------------------

bool DtObjectDataDistMgr::save(DtRtiSaveFile& file) {
  if (!DtObjectMgr::save(file)) return false;
  struct Group {
    unsigned type;
    DtObjectRegionSet const* first;
    DtRegionSetList const* list;
  };
  Group const groups[] = {
      {DtSaveRegSetLocalPub, nullptr, &myPubRegionSets},
      {DtSaveRegSetLocalSub, nullptr, &mySubRegionSets},
      {DtSaveRegSetPassive, nullptr, &myPasRegionSets},
      {DtSaveRegSetRemotePub, myDefaultRemotePubRegionSet.get(), &myRemotePubRegionSets},
      {DtSaveRegSetRemoteSub, myDefaultRemoteSubRegionSet.get(), &myRemoteSubRegionSets},
  };
  for (Group const& group : groups) {
    if (group.first && !writeRegionSet(group.type, file, *group.first)) return false;
    for (auto const& entry : *group.list)
      if (entry.second && !writeRegionSet(group.type, file, *static_cast<DtObjectRegionSet const*>(entry.second)))
        return false;
  }
  DtSavePacketWriter end(theRecordKind);
  end.putZeros(theHeadLength - 8);
  return end.writeTo(file);
}

bool DtObjectDataDistMgr::writeRegionSet(unsigned type, DtRtiSaveFile& file, DtObjectRegionSet const& set) {
  bool const publication = type == DtSaveRegSetLocalPub || type == DtSaveRegSetRemotePub;
  DtSavePacketWriter out(theRecordKind);
  out.putU32(type);
  out.putU32(u32(set.regionSetHandle()));
  out.putU32(u32(set.federateHandle()));
  int const family = set.address().family();
  out.putU32(family == 4 || family == 6 ? u32(family) : 0);
  out.putU128(set.address().toU128());
  std::size_t const a = publication ? set.objectAssociations().size() : set.attributeAssociations().size();
  out.putU32(u32(set.regionCount()));
  out.putU32(u32(a));
  out.putU32(u32(set.objectUnownedAssociations().size()));
  for (auto const& entry : set.regionList().map()) out.putU32(u32(entry.first));
  if (publication) {
    for (auto const& entry : set.objectAssociations()) {
      out.putU32(u32(entry.first));
      putHandleSet(out, entry.second->attributes());
    }
  } else {
    for (auto const& entry : set.attributeAssociations()) {
      DtObjectClassInfo const* cls = entry.second->classDesc();
      out.putU32(u32(cls ? cls->handle() : entry.first));
      putHandleSet(out, entry.second->attributes());
    }
  }
  for (auto const& entry : set.objectUnownedAssociations()) {
    out.putU32(u32(entry.first));
    putHandleSet(out, *entry.second);
  }
  return out.writeTo(file);
}

// ---- restore ---------------------------------------------------------------------------------------------------

void DtObjectDataDistMgr::prepareToRestore() {
  destroyRegionLists();
  // The objects still point at the sets just deleted until the object manager's restore replaces them; a
  // restore that fails before then must not leave them pointing there.
  for (auto const& entry : allObjects())
    for (unsigned long a = 0; a < entry.second->numAttributes(); ++a) entry.second->setRegionSet(a, nullptr);
  DtObjectMgr::prepareToRestore();
}

bool DtObjectDataDistMgr::readRegionSets(DtRtiSaveFile& file, std::vector<SavedSet>& out) {
  out.clear();
  for (;;) {
    unsigned char const* packet = file.readNextPacket();
    DtSavePacketReader in(packet);
    if (!in.ok() || in.kind() != theRecordKind) return refuse();
    SavedSet saved;
    saved.type = in.getU32();
    saved.handle = in.getU32();
    saved.federate = in.getU32();
    unsigned const family = in.getU32();
    QORRti::DtU128 const value = in.getU128();
    std::uint64_t const n = in.getU32(), a = in.getU32(), u = in.getU32();
    if (!in.ok()) return refuse();
    if (saved.type == DtSaveRegSetEnd) return in.atEnd() || refuse();
    // A set kind this manager does not write is a damaged file, not an end.
    if (saved.type > DtSaveRegSetRemoteSub) return refuse();
    // The counts must account for every byte of the record, no more and no less.
    if (in.remaining() != 4 * n + theEntryLength * (a + u)) return refuse();
    if (family == 4 || family == 6)
      saved.address = QORRti::DtInetAddr(value, static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(family), 0);
    else
      saved.address = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
    for (std::uint64_t i = 0; i < n; ++i) saved.regions.push_back(in.getU32());
    bool const byClass =
        saved.type == DtSaveRegSetLocalSub || saved.type == DtSaveRegSetPassive || saved.type == DtSaveRegSetRemoteSub;
    for (std::uint64_t i = 0; i < a + u; ++i) {
      SavedSet::Entry entry{in.getU32(), DtAttributeHandleSet()};
      if (!getHandleSet(in, entry.attributes)) return refuse();
      if (i < a && byClass) {
        // A class or attribute the object model does not define is refused, never used.
        DtObjectClassInfo* cls = fom() ? fom()->classByHandle(static_cast<unsigned long>(entry.key)) : nullptr;
        if (!cls) {
          QORRti::DtWarn("Saved object region set %lu names class %lu, which the object model does not define\n",
                         static_cast<unsigned long>(saved.handle), static_cast<unsigned long>(entry.key));
          return refuse();
        }
        for (unsigned long k = 0; k < entry.attributes.size(); ++k)
          if (!cls->attrByHandle(entry.attributes.getHandle(k))) {
            QORRti::DtWarn("Saved object region set %lu names attribute %lu, which class %lu does not define\n",
                           static_cast<unsigned long>(saved.handle), entry.attributes.getHandle(k),
                           static_cast<unsigned long>(entry.key));
            return refuse();
          }
      }
      (i < a ? saved.associations : saved.unowned).push_back(std::move(entry));
    }
    if (!in.atEnd()) return refuse();
    out.push_back(std::move(saved));
  }
}

bool DtObjectDataDistMgr::restore(DtRtiSaveFile& file) {
  std::vector<SavedSet> records;
  bool const ok = DtObjectMgr::restore(file) && readRegionSets(file, records);
  // A failed restore still leaves the manager its default sets, never none; the sets it had stay when they
  // were not torn down first.
  if (!ok) {
    if (!myDefaultPubRegionSet && ddmMgr()) resetDdm();
    return false;
  }
  // Without a DDM manager there are no realizations for sets to use, so none can be restored.
  if (!ddmMgr()) return records.empty();
  resetDdm();

  struct Target {
    DtRegionSetList* list;
    char const* duplicate;  // the line for a set restored twice
  };
  std::uint64_t const federate = fedHandle();
  std::uint64_t const blockStart = federate * theRegionSetsPerFederate;
  for (SavedSet const& saved : records) {
    Target const targets[] = {
        {nullptr, ""},
        {&myPubRegionSets, "Restore DT_LOCAL_PUBLISH discarding duplicate region set %lu\n"},
        {&myRemotePubRegionSets, "Restore DT_REMOTE_PUBLISH discarding duplicate region set %lu\n"},
        {&mySubRegionSets, "Restore DT_LOCAL_SUBSCRIBE discarding duplicate region set %lu\n"},
        {&myPasRegionSets, "Restore DT_PASSIVE_SUBSCRIBE discarding duplicate region set %lu\n"},
        {&myRemoteSubRegionSets, "Restore DT_REMOTE_SUBSCRIBE discarding duplicate region set %lu\n"}};
    Target const& target = targets[saved.type];
    std::uint64_t const h = saved.handle;
    bool const remote = saved.type == DtSaveRegSetRemotePub || saved.type == DtSaveRegSetRemoteSub;
    DtObjectRegionSet* deflt = nullptr;
    switch (saved.type) {
      case DtSaveRegSetLocalPub:
        deflt = h == 0 ? myDefaultPubRegionSet : nullptr;
        break;
      case DtSaveRegSetLocalSub:
        deflt = h == 0 ? myDefaultSubRegionSet : nullptr;
        break;
      case DtSaveRegSetPassive:
        deflt = h == 1 ? myDefaultPasRegionSet : nullptr;
        break;
      case DtSaveRegSetRemotePub:
        deflt = h == 0 ? myDefaultRemotePubRegionSet.get() : nullptr;
        break;
      default:
        deflt = h == 0 ? myDefaultRemoteSubRegionSet.get() : nullptr;
    }
    if (deflt) {
      if (remote)
        restoreRemoteRegSet(saved, *static_cast<DtRemoteRegionSet*>(deflt), true);
      else
        restoreLocalRegSet(saved, *static_cast<DtLocalRegionSet*>(deflt), true);
      continue;
    }
    if (target.list->contains(h)) {
      QORRti::DtInfo(target.duplicate, static_cast<unsigned long>(h));
      continue;
    }
    if (remote) {
      auto* set = new DtRemoteRegionSet();
      target.list->add(h, set);
      restoreRemoteRegSet(saved, *set, false);
      continue;
    }
    DtLocalRegionSet* set = nullptr;
    if (saved.type == DtSaveRegSetLocalPub)
      set = new DtPubRegionSet();
    else
      set = new DtSubRegionSet();
    set->setFederateHandle(federate);
    target.list->add(h, set);
    restoreLocalRegSet(saved, *set, false);
    // New sets must not take a handle a restored one already has.
    if (h >= blockStart + 2 && h <= blockStart + theRegionSetsPerFederate + 1)
      nextRegionSetNumber = std::max(nextRegionSetNumber, h - blockStart + 1);
  }
  return true;
}

void DtObjectDataDistMgr::restoreLocalRegSet(SavedSet const& saved, DtLocalRegionSet& set, bool isDefault) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  unsigned const t = saved.type;
  if (!isDefault) {
    set.setRegionSetHandle(saved.handle);
    set.setAddress(saved.address);
    if (t == DtSaveRegSetLocalPub) addrMap().addLocalAddrMap(static_cast<long>(saved.handle), saved.address);
    for (std::uint64_t r : saved.regions) {
      DtRegionRealization* realization = !ddm ? nullptr
                                              : (r == 0 ? ddm->defaultRegionRealization()
                                                        : ddm->localRegionRealization(static_cast<unsigned long>(r)));
      if (!realization) {
        QORRti::DtWarn << "Error restoring region realization " << static_cast<unsigned long>(r) << "\n";
        continue;
      }
      set.addRegion(realization);
      if (t == DtSaveRegSetLocalPub)
        realization->addObjPubRegSet(&set);
      else if (t == DtSaveRegSetLocalSub)
        realization->addObjSubRegSet(&set);
      else
        realization->addObjPasRegSet(&set);
    }
  }
  for (SavedSet::Entry const& entry : saved.associations) {
    if (t == DtSaveRegSetLocalPub) {
      DtRtiObject* object = allObj(entry.key);
      if (!object) continue;
      QORRti::DtString const name = object->objName() ? object->objName() : "";
      for (unsigned long i = 0; i < entry.attributes.size(); ++i) {
        unsigned long const x = entry.attributes.getHandle(i);
        object->setRegionSet(x, &set);
        set.addAttribute(entry.key, name, object->knownClass(), x);
      }
      continue;
    }
    // Checked when the record was read.
    DtObjectClassInfo* cls = fom()->classByHandle(static_cast<unsigned long>(entry.key));
    auto& subscription = static_cast<DtSubRegionSet&>(set);
    for (unsigned long i = 0; i < entry.attributes.size(); ++i) {
      unsigned long const x = entry.attributes.getHandle(i);
      if (DtAttrInfo* info = cls->attrByHandle(x)) info->setSubRegionSet(&subscription);
      set.addAttribute(cls, x);
    }
    if (!entry.attributes.isEmpty()) cls->subscribeByRegion(subscription, entry.attributes, t == DtSaveRegSetLocalSub);
  }
  for (SavedSet::Entry const& entry : saved.unowned) {
    DtRtiObject* object = allObj(entry.key);
    if (!object) continue;
    for (unsigned long i = 0; i < entry.attributes.size(); ++i) {
      unsigned long const x = entry.attributes.getHandle(i);
      object->setRegionSet(x, &set);
      set.addUnownedAttribute(entry.key, x);
    }
  }
}

void DtObjectDataDistMgr::restoreRemoteRegSet(SavedSet const& saved, DtRemoteRegionSet& set, bool isDefault) {
  unsigned const t = saved.type;
  std::uint64_t const h = saved.handle;
  if (!isDefault) {
    set.setRegionSetHandle(h);
    set.setAddress(saved.address);
    set.setFederateHandle(saved.federate);
    if (t == DtSaveRegSetRemotePub) addrMap().addRemoteAddrMap(static_cast<long>(h), saved.address);
    for (std::uint64_t r : saved.regions) {
      if (DtRegionRealization* realization = realizationFor(r)) {
        set.addRegion(realization);
        if (t == DtSaveRegSetRemotePub)
          realization->addObjPubRegSet(&set);
        else
          realization->addObjSubRegSet(&set);
      } else {
        QORRti::DtVerbose << "Could not find remote region " << static_cast<unsigned long>(r) << "\n";
        set.addRegionHdl(r);
      }
    }
    if (t == DtSaveRegSetRemoteSub) {
      evaluateRegionSetOverlap(myPubRegionSets, pubOverlaps, pubMatchOverlaps, set, false, nullptr, nullptr);
    } else {
      evaluateRegionSetOverlap(mySubRegionSets, subOverlaps, subMatchOverlaps, set, false, nullptr, nullptr);
      evaluateRegionSetOverlap(myPasRegionSets, subOverlaps, subMatchOverlaps, set, false, nullptr, nullptr);
      if (acceptObjectChannel(h) && ddmMgr()) ddmMgr()->joinObjectRegionSet(set.address(), h);
    }
  }
  for (SavedSet::Entry const& entry : saved.associations) {
    if (t == DtSaveRegSetRemoteSub) {
      // Checked when the record was read.
      DtObjectClassInfo* cls = fom()->classByHandle(static_cast<unsigned long>(entry.key));
      processAssocSubReg(set, *cls, entry.attributes, saved.federate);
      continue;
    }
    DtRtiObject* object = allObj(entry.key);
    if (!object) continue;
    processAssocPubReg(saved.federate, set, entry.key, object->objName(), object->knownClassHandle(), entry.attributes,
                       false);
  }
}

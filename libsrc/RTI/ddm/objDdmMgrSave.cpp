// The object DDM manager in the federate's save file: after the object manager's packets, one record per
// region set (its handle, channel, region keys and attribute associations), local sets before remote ones,
// then a bare end record. A restore checks each record within its bytes and rebuilds its set as it comes.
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

// Written into each region-set packet and demanded again by checkedRegionSet(), so a packet of
// another kind ends the restore as damaged.
constexpr unsigned theRecordKind = 13;
// A 4-byte key plus one encoded handle set, which has a fixed size. The length check of a restore
// counts entries with this, so it must keep to what writeRegionSet() puts out per association.
constexpr std::size_t theEntryLength = 4 + DtAttributeHandleSet::theEncodedLength;

// Returns false so that a caller can log and fail in one statement, as in "return refuse()".
bool refuse() {
  QORRti::DtWarn << "DDMObjMgr received an incorrect save packet, restore aborted\n";
  return false;
}

// Keeps the low 32 bits. Handles and counts above that range would come back from the file as
// different values.
unsigned u32(std::uint64_t value) { return static_cast<unsigned>(value); }

// True for the kinds whose associations are keyed by class handle. Those of the publication kinds
// are keyed by object handle, so the same 4 bytes must be looked up differently.
bool byClass(unsigned type) {
  return type == DtSaveRegSetLocalSub || type == DtSaveRegSetPassive || type == DtSaveRegSetRemoteSub;
}

// writeRegionSet() stores family 0 for an address that is neither IPv4 nor IPv6. Such a record
// comes back as the IPv4 any-address, and its address bytes are ignored.
QORRti::DtInetAddr addressOf(DtObjRegionSetPacket const& record) {
  unsigned const family = record.family;
  if (family == 4 || family == 6)
    return QORRti::DtInetAddr(record.address, static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(family), 0);
  return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
}

// The record's entries after its region keys, read from the packet that holds it.
class DtRegionSetEntries {
 public:
  // Reading is strictly sequential: the region keys, then the associations, then the unowned
  // entries. A user that needs no region keys must still read past them to reach the entries.
  explicit DtRegionSetEntries(DtObjRegionSetPacket const* record)
      : myIn(reinterpret_cast<unsigned char const*>(record)) {
    // The reader starts behind the packet header, so only the rest of the fixed part has to be
    // skipped.
    myIn.skip(sizeof(DtObjRegionSetPacket) - sizeof(DtSaveDataHeader));
  }
  // Reports no failure, so call it at most numRegions times, on a record whose length has been
  // checked.
  std::uint64_t regionKey() { return myIn.getU32(); }
  // False means the handle set could not be decoded. The key has been overwritten by then, so
  // neither output should be used.
  bool entry(std::uint64_t& key, DtAttributeHandleSet& attributes) {
    key = myIn.getU32();
    return getHandleSet(myIn, attributes);
  }

 private:
  DtSavePacketReader myIn;
};

}  // namespace

// A packet as constructed is already the end record: type 0, no counts, and a length covering just
// the fixed part. save() relies on this and writes one unchanged as its last packet.
DtObjRegionSetPacket::DtObjRegionSetPacket() {
  header.length = static_cast<unsigned>(sizeof *this);
  header.kind = theRecordKind;
  type = 0u;
  handle = 0u;
  federate = 0u;
  family = 0u;
  address = QORRti::DtU128();
  numRegions = 0u;
  numAssociations = 0u;
  numUnowned = 0u;
}

// ---- save ------------------------------------------------------------------------------------------------------

// A record the file did not take fails the save: reported as saved, the federation would later restore a file
// that lacks the sets.
bool DtObjectDataDistMgr::save(DtRtiSaveFile& file) {
  // The object manager's packets must come first, because the publication records name objects
  // that a restore has to find already rebuilt.
  if (!DtObjectMgr::save(file)) return false;
  struct Group {
    unsigned type;
    // A set held outside the list and written ahead of it. Here that is the default remote set,
    // which may be absent; for the local groups it is null.
    DtObjectRegionSet const* first;
    DtRegionSetList const* list;
  };
  // The order matters to a restore. Each remote set is compared with the local sets as it is read,
  // and nothing in the restore repeats that comparison, so a local set arriving later would miss
  // its overlaps.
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
  // Without this packet the restore loop would run on into whatever follows and refuse the file,
  // even though every set had been read.
  DtObjRegionSetPacket const end;
  return file.writePacket(&end, sizeof end);
}

// Writes one set as one packet: fixed part, region keys, associations, unowned entries. The
// restore reads by position alone, so a change of order here needs the same change in
// checkedRegionSet() and both restore methods.
bool DtObjectDataDistMgr::writeRegionSet(unsigned type, DtRtiSaveFile& file, DtObjectRegionSet const& set) {
  bool const publication = type == DtSaveRegSetLocalPub || type == DtSaveRegSetRemotePub;
  std::size_t const n = set.regionCount();
  // A publication set is saved per object and a subscription set per class. The counts must come
  // from the same maps that are walked below, or the reader would take unowned entries for
  // associations.
  std::size_t const a = publication ? set.objectAssociations().size() : set.attributeAssociations().size();
  std::size_t const u = set.objectUnownedAssociations().size();
  DtObjRegionSetPacket record;
  record.header.length = u32(sizeof record + 4 * n + theEntryLength * (a + u));
  record.type = type;
  record.handle = u32(set.regionSetHandle());
  record.federate = u32(set.federateHandle());
  // Any other family is stored as 0, the value addressOf() answers with the IPv4 any-address.
  int const family = set.address().family();
  record.family = family == 4 || family == 6 ? u32(family) : 0u;
  record.address = set.address().toU128();
  record.numRegions = u32(n);
  record.numAssociations = u32(a);
  record.numUnowned = u32(u);
  DtSavePacketWriter out(theRecordKind);
  // The writer was given the packet kind and supplies the header, so the record is copied from
  // just behind its own.
  out.putBytes(reinterpret_cast<unsigned char const*>(&record) + sizeof(DtSaveDataHeader),
               sizeof record - sizeof(DtSaveDataHeader));
  // Only the keys are saved. A restore looks up the region realizations again from them, so these
  // must exist by then.
  for (auto const& entry : set.regionList().map()) out.putU32(u32(entry.first));
  if (publication) {
    for (auto const& entry : set.objectAssociations()) {
      out.putU32(u32(entry.first));
      putHandleSet(out, entry.second->attributes());
    }
  } else {
    for (auto const& entry : set.attributeAssociations()) {
      DtObjectClassInfo const* cls = entry.second->classDesc();
      // The handle comes from the class description where there is one. The map key stands in for
      // it otherwise.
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

// Returns null for a packet that must not be used, otherwise a pointer into the packet's own
// bytes, not a copy. The restore methods depend on the checks here: they dereference the class
// found for a subscription entry without testing it.
DtObjRegionSetPacket const* DtObjectDataDistMgr::checkedRegionSet(unsigned char const* packet) const {
  // A read that yields no packet is treated like a damaged one, so a file that stops before its
  // end record fails the restore.
  if (!packet || DtRtiSaveFile::packetKind(packet) != theRecordKind) return nullptr;
  std::uint64_t const length = DtRtiSaveFile::packetLength(packet);
  // This must precede any look at the record's fields, which a shorter packet would not contain.
  if (length < sizeof(DtObjRegionSetPacket)) return nullptr;
  auto const* record = reinterpret_cast<DtObjRegionSetPacket const*>(packet);
  unsigned const type = record->type;
  // The end record is accepted before its counts are looked at, since it carries no entries.
  if (type == DtSaveRegSetEnd) return record;
  // A set kind this manager does not write is a damaged file: taken as the end, it would drop the sets that
  // follow and report the restore as done.
  if (type > DtSaveRegSetRemoteSub) return nullptr;
  // The counts are believed only as far as the record's bytes go.
  std::uint64_t const n = record->numRegions, a = record->numAssociations, u = record->numUnowned;
  // With 2 regions, 1 association and 1 unowned entry, at least 8 + 2 * theEntryLength bytes must
  // follow the fixed part. The counts are widened to 64 bits first, so a huge count cannot wrap
  // round to a small sum. Surplus bytes are tolerated.
  if (length - sizeof(DtObjRegionSetPacket) < 4 * n + theEntryLength * (a + u)) return nullptr;
  DtRegionSetEntries entries(record);
  // The keys are passed over, not judged: a region that cannot be found does not condemn the
  // record, and the restore methods deal with it.
  for (std::uint64_t i = 0; i < n; ++i) entries.regionKey();
  for (std::uint64_t i = 0; i < a + u; ++i) {
    std::uint64_t key = 0;
    DtAttributeHandleSet attributes;
    if (!entries.entry(key, attributes)) return nullptr;
    // Unowned entries follow the first a entries and are keyed by object, as are the associations
    // of a publication. There is no class to check for them, and an unknown object is skipped
    // during the restore.
    if (i >= a || !byClass(type)) continue;
    // A class or attribute the object model does not define is refused, never used.
    DtObjectClassInfo* cls = fom() ? fom()->classByHandle(static_cast<unsigned long>(key)) : nullptr;
    if (!cls) {
      QORRti::DtWarn("Saved object region set %lu names class %lu, which the object model does not define\n",
                     static_cast<unsigned long>(record->handle), static_cast<unsigned long>(key));
      return nullptr;
    }
    // One undefined attribute refuses the whole record, so a set is not restored with part of a
    // class's attributes.
    for (unsigned long k = 0; k < attributes.size(); ++k)
      if (!cls->attrByHandle(attributes.getHandle(k))) {
        QORRti::DtWarn("Saved object region set %lu names attribute %lu, which class %lu does not define\n",
                       static_cast<unsigned long>(record->handle), attributes.getHandle(k),
                       static_cast<unsigned long>(key));
        return nullptr;
      }
  }
  return record;
}

bool DtObjectDataDistMgr::restore(DtRtiSaveFile& file) {
  // The objects have to be back before any region-set record is read, because allObj() must find
  // them when attributes are tied to their sets.
  if (!DtObjectMgr::restore(file)) {
    // The manager keeps its default sets, never none: the services reach them without a check.
    if (!myDefaultPubRegionSet && ddmMgr()) resetDdm();
    return false;
  }
  // Without a DDM manager there are no realizations for sets to use: only the end record can be taken.
  if (!ddmMgr()) {
    DtObjRegionSetPacket const* record = checkedRegionSet(file.readNextPacket());
    return record && static_cast<unsigned>(record->type) == DtSaveRegSetEnd ? true : refuse();
  }
  // Puts the default sets in place, which the records with default handles then fill instead of
  // creating sets of their own.
  resetDdm();

  struct Target {
    DtRegionSetList* list;
    char const* duplicate;  // the line for a set restored twice
  };
  // Indexed by the record type, so the rows must stay in the numeric order of the save kinds. Row
  // 0 belongs to the end record, which leaves the loop before the lookup, and checkedRegionSet()
  // has refused types beyond the last row.
  Target const targets[] = {
      {nullptr, ""},
      {&myPubRegionSets, "Restore DT_LOCAL_PUBLISH discarding duplicate region set %lu\n"},
      {&myRemotePubRegionSets, "Restore DT_REMOTE_PUBLISH discarding duplicate region set %lu\n"},
      {&mySubRegionSets, "Restore DT_LOCAL_SUBSCRIBE discarding duplicate region set %lu\n"},
      {&myPasRegionSets, "Restore DT_PASSIVE_SUBSCRIBE discarding duplicate region set %lu\n"},
      {&myRemoteSubRegionSets, "Restore DT_REMOTE_SUBSCRIBE discarding duplicate region set %lu\n"}};
  std::uint64_t const federate = fedHandle();
  // Restored local handles are measured from here to move the numbering on. A set with handle
  // blockStart + 5 raises nextRegionSetNumber to at least 6, while a handle outside this
  // federate's block leaves it alone.
  std::uint64_t const blockStart = federate * theRegionSetsPerFederate;
  // Records are restored as they come; a damaged one ends the restore with the sets restored so far in place.
  for (;;) {
    DtObjRegionSetPacket const* record = checkedRegionSet(file.readNextPacket());
    if (!record) return refuse();
    unsigned const type = record->type;
    if (type == DtSaveRegSetEnd) return true;
    Target const& target = targets[type];
    std::uint64_t const h = static_cast<unsigned>(record->handle);
    bool const remote = type == DtSaveRegSetRemotePub || type == DtSaveRegSetRemoteSub;
    // Default sets are recognised by handle: 1 for the passive subscription, 0 for the other
    // kinds. The type must be considered too, since handle 0 occurs under several of them.
    DtObjectRegionSet* deflt = nullptr;
    switch (type) {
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
        restoreRemoteRegSet(record, *static_cast<DtRemoteRegionSet*>(deflt), true);
      else
        restoreLocalRegSet(record, *static_cast<DtLocalRegionSet*>(deflt), true);
      continue;
    }
    // The first record for a handle wins. Each record is a packet of its own, so dropping a later
    // one leaves nothing to skip in the file.
    if (target.list->contains(h)) {
      QORRti::DtInfo(target.duplicate, static_cast<unsigned long>(h));
      continue;
    }
    if (remote) {
      auto* set = new DtRemoteRegionSet();
      target.list->add(h, set);
      restoreRemoteRegSet(record, *set, false);
      continue;
    }
    DtLocalRegionSet* set = nullptr;
    // Active and passive subscriptions share one class. restoreLocalRegSet() casts to
    // DtSubRegionSet for both, so any other type here would break that cast.
    if (type == DtSaveRegSetLocalPub)
      set = new DtPubRegionSet();
    else
      set = new DtSubRegionSet();
    // A local set belongs to this federate under its present handle, so the federate stored in the
    // record is not used.
    set->setFederateHandle(federate);
    target.list->add(h, set);
    restoreLocalRegSet(record, *set, false);
    // New sets must not take a handle a restored one already has: two sets would answer to one handle.
    if (h >= blockStart + 2 && h <= blockStart + theRegionSetsPerFederate + 1)
      nextRegionSetNumber = std::max(nextRegionSetNumber, h - blockStart + 1);
  }
}

void DtObjectDataDistMgr::restoreLocalRegSet(DtObjRegionSetPacket const* record, DtLocalRegionSet& set,
                                             bool isDefault) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  unsigned const t = record->type;
  std::uint64_t const h = static_cast<unsigned>(record->handle);
  std::uint64_t const n = record->numRegions, a = record->numAssociations, u = record->numUnowned;
  DtRegionSetEntries entries(record);
  if (isDefault) {
    // A default set keeps the regions, handle and address it already has, but its keys must be
    // read to bring the reader to the entries.
    for (std::uint64_t i = 0; i < n; ++i) entries.regionKey();
  } else {
    QORRti::DtInetAddr const address = addressOf(*record);
    set.setRegionSetHandle(h);
    set.setAddress(address);
    if (t == DtSaveRegSetLocalPub) addrMap().addLocalAddrMap(static_cast<long>(h), address);
    for (std::uint64_t i = 0; i < n; ++i) {
      std::uint64_t const r = entries.regionKey();
      // Key 0 names the default region; other keys are looked up among this federate's own
      // regions.
      DtRegionRealization* realization = !ddm ? nullptr
                                              : (r == 0 ? ddm->defaultRegionRealization()
                                                        : ddm->localRegionRealization(static_cast<unsigned long>(r)));
      // A missing region costs the set that region alone. The set and its attributes are still
      // restored.
      if (!realization) {
        QORRti::DtWarn << "Error restoring region realization " << static_cast<unsigned long>(r) << "\n";
        continue;
      }
      // The link is made in both directions. The region set's destructor takes itself off the
      // realizations it lists, so one that knew the set without being listed would keep a dangling
      // pointer.
      set.addRegion(realization);
      if (t == DtSaveRegSetLocalPub)
        realization->addObjPubRegSet(&set);
      else if (t == DtSaveRegSetLocalSub)
        realization->addObjSubRegSet(&set);
      else
        realization->addObjPasRegSet(&set);
    }
  }
  // The entries were checked when the record was.
  std::uint64_t key = 0;
  DtAttributeHandleSet attributes;
  // Each entry is read in the loop condition, so a "continue" for an unknown object still leaves
  // the reader at the next entry.
  for (std::uint64_t e = 0; e < a && entries.entry(key, attributes); ++e) {
    if (t == DtSaveRegSetLocalPub) {
      DtRtiObject* object = allObj(key);
      if (!object) continue;
      QORRti::DtString const name = object->objName() ? object->objName() : "";
      for (unsigned long i = 0; i < attributes.size(); ++i) {
        unsigned long const x = attributes.getHandle(i);
        // The object's attribute and the set must name each other: updates start from the object,
        // while the set decides from its associations whether it is in use.
        object->setRegionSet(x, &set);
        set.addAttribute(key, name, object->knownClass(), x);
      }
      continue;
    }
    DtObjectClassInfo* cls = fom()->classByHandle(static_cast<unsigned long>(key));
    auto& subscription = static_cast<DtSubRegionSet&>(set);
    for (unsigned long i = 0; i < attributes.size(); ++i) {
      unsigned long const x = attributes.getHandle(i);
      if (DtAttrInfo* info = cls->attrByHandle(x)) info->setSubRegionSet(&subscription);
      set.addAttribute(cls, x);
    }
    // The last argument is true for an active subscription and false for a passive one. An entry
    // without attributes subscribes to nothing.
    if (!attributes.isEmpty()) cls->subscribeByRegion(subscription, attributes, t == DtSaveRegSetLocalSub);
  }
  // These entries lie directly behind the associations, so this loop must come second. The
  // attributes point at the set as owned ones do, but the set records them apart.
  for (std::uint64_t e = 0; e < u && entries.entry(key, attributes); ++e) {
    DtRtiObject* object = allObj(key);
    if (!object) continue;
    for (unsigned long i = 0; i < attributes.size(); ++i) {
      unsigned long const x = attributes.getHandle(i);
      object->setRegionSet(x, &set);
      set.addUnownedAttribute(key, x);
    }
  }
}

void DtObjectDataDistMgr::restoreRemoteRegSet(DtObjRegionSetPacket const* record, DtRemoteRegionSet& set,
                                              bool isDefault) {
  unsigned const t = record->type;
  std::uint64_t const h = static_cast<unsigned>(record->handle);
  // Unlike a local set, a remote one takes its federate from the record, and the associations
  // below are processed in that federate's name.
  std::uint64_t const f = static_cast<unsigned>(record->federate);
  std::uint64_t const n = record->numRegions, a = record->numAssociations;
  DtRegionSetEntries entries(record);
  if (isDefault) {
    // As with a local default set, the keys are read only to get past them. The overlap evaluation
    // and the channel join are left out as well.
    for (std::uint64_t i = 0; i < n; ++i) entries.regionKey();
  } else {
    QORRti::DtInetAddr const address = addressOf(*record);
    set.setRegionSetHandle(h);
    set.setAddress(address);
    set.setFederateHandle(f);
    if (t == DtSaveRegSetRemotePub) addrMap().addRemoteAddrMap(static_cast<long>(h), address);
    for (std::uint64_t i = 0; i < n; ++i) {
      std::uint64_t const r = entries.regionKey();
      if (DtRegionRealization* realization = realizationFor(r)) {
        set.addRegion(realization);
        if (t == DtSaveRegSetRemotePub)
          realization->addObjPubRegSet(&set);
        else
          realization->addObjSubRegSet(&set);
      } else {
        QORRti::DtVerbose << "Could not find remote region " << static_cast<unsigned long>(r) << "\n";
        // The handle of a region not found is kept in the set, whereas a local set drops such a
        // region with a warning.
        set.addRegionHdl(r);
      }
    }
    // The regions must be in the set by now, as they are what is compared. A remote subscription
    // is held against the local publications, a remote publication against both the active and the
    // passive local subscriptions.
    if (t == DtSaveRegSetRemoteSub) {
      evaluateRegionSetOverlap(myPubRegionSets, pubOverlaps, pubMatchOverlaps, set, false, nullptr, nullptr);
    } else {
      evaluateRegionSetOverlap(mySubRegionSets, subOverlaps, subMatchOverlaps, set, false, nullptr, nullptr);
      evaluateRegionSetOverlap(myPasRegionSets, subOverlaps, subMatchOverlaps, set, false, nullptr, nullptr);
      if (acceptObjectChannel(h) && ddmMgr()) ddmMgr()->joinObjectRegionSet(set.address(), h);
    }
  }
  // The entries were checked when the record was; the unowned entries of a remote set are not read.
  std::uint64_t key = 0;
  DtAttributeHandleSet attributes;
  // Associations are processed after the overlaps have been evaluated, through the same reader
  // that has just passed the region keys.
  for (std::uint64_t e = 0; e < a && entries.entry(key, attributes); ++e) {
    if (t == DtSaveRegSetRemoteSub) {
      DtObjectClassInfo* cls = fom()->classByHandle(static_cast<unsigned long>(key));
      processAssocSubReg(set, *cls, attributes, f);
      continue;
    }
    DtRtiObject* object = allObj(key);
    if (!object) continue;
    processAssocPubReg(f, set, key, object->objName(), object->knownClassHandle(), attributes, false);
  }
}

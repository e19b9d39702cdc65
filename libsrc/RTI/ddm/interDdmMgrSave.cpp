// The interaction DDM manager in the federate's save file: after the interaction manager's packets a
// 20-byte header with the two handle counters, one packet per region set, and a 48-byte end packet.
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstring>
#include <vector>

#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "interDdmMgr.h"
#include "interactionClassInfo.h"
#include "rtiSaveFile.h"

using QORRti::DtInetAddr;
using QORRti::DtNetU128;
using QORRti::DtNetU32;

namespace {

// The header struct takes 8 bytes and the three counters 4 bytes each, which gives the 20 asserted
// below. restoreRegionSets takes the two handle counters back from it before it reads any region
// set.
struct DtIntDataDistMgrPacket {
  DtSaveDataHeader header;
  DtNetU32 numInteractions;
  DtNetU32 nextPub;
  DtNetU32 nextSub;
};
static_assert(sizeof(DtIntDataDistMgrPacket) == 20, "interaction DDM header packet is 20 bytes");

// Followed by the n region realization handles.
struct DtInterRegionSetPacket {
  // The header is 8 bytes, the address 16 and the six other fields 4 each: 8 + 16 + 24 = 48.
  // Region handles follow directly at 4 bytes apiece, so a set of three regions makes a packet of
  // 60 bytes.
  DtSaveDataHeader header;
  DtNetU32 kind;
  DtNetU32 handle;
  DtNetU128 address;
  // 4 or 6, or 0 when the set's address has neither family. The 128-bit address field has the same
  // size for both, so the reader needs this to know how to interpret it.
  DtNetU32 family;
  DtNetU32 federate;
  DtNetU32 classHandle;
  DtNetU32 count;
};
// Both writer and reader lay this struct straight over the packet's bytes and look for the first
// region right behind it. Padding or a new field would move the region handles and break the files
// already saved.
static_assert(sizeof(DtInterRegionSetPacket) == 48, "interaction region-set packet is 48 bytes before its regions");

void warnIncorrect() { QORRti::DtWarn << "DDMIntMgr received an incorrect save packet, restore aborted\n"; }

// Handles and sizes are wider in memory than in the file, so a value comes back from a restore
// unchanged as long as it is below 2^32.
unsigned u32(std::uint64_t value) { return static_cast<unsigned>(value); }

// False, said on the notify stream, for a packet naming a class the object model lacks: it ends the restore.
bool knownClass(DtInteractionClassInfo const* record, DtSavedInterRegionSet const& packet) {
  if (record) return true;
  QORRti::DtWarn("Saved interaction region set %lu names class %lu, which the object model does not define\n",
                 static_cast<unsigned long>(packet.handle), static_cast<unsigned long>(packet.classHandle));
  return false;
}

}  // namespace

// Writes one set as a single packet. A null set gives a bare 48-byte packet in which just the
// length and the two kinds are filled in, which is how saveRegionSets makes its end packet.
bool DtInterDataDistMgr::writeRegionSet(DtRtiSaveFile& file, DtInteractionRegionSet const* set, unsigned kind) {
  std::size_t const n = set ? set->regionCount() : 0;
  // Filled with zeros, so for a null set the handle, address, federate, class and count all read
  // back as 0. The size is settled here and not changed again, which keeps the pointers into the
  // buffer valid.
  std::vector<unsigned char> bytes(sizeof(DtInterRegionSetPacket) + 4 * n, 0);
  auto* packet = reinterpret_cast<DtInterRegionSetPacket*>(bytes.data());
  packet->header.length = u32(bytes.size());
  packet->header.kind = theRegionSetPacketType;
  packet->kind = kind;
  if (set) {
    packet->handle = u32(set->regionSetHandle());
    packet->address = set->address().toU128();
    // Any family but 4 and 6 is stored as 0, and readRegionSetPacket turns that into the IPv4
    // any-address.
    int const family = set->address().family();
    packet->family = u32(family == 4 || family == 6 ? family : 0);
    packet->federate = u32(set->federateHandle());
    packet->classHandle = u32(set->classDesc() ? set->classDesc()->handle() : 0);
    packet->count = u32(n);
    auto* regions = reinterpret_cast<DtNetU32*>(bytes.data() + sizeof(DtInterRegionSetPacket));
    std::size_t i = 0;
    // The keys are written, not the realizations, so a region whose realization is still unknown
    // keeps its place in the file. regionCount() has to equal the number of map entries, as the
    // buffer was sized from it and the loop does not check.
    for (auto const& entry : set->regionList().map()) regions[i++] = u32(entry.first);
  }
  return file.writePacket(bytes.data(), bytes.size());
}

bool DtInterDataDistMgr::writeRegionSetListByClass(DtRtiSaveFile& file, DtRegionSetListByClass const& registry,
                                                   unsigned kind) {
  // Null entries are passed over, and the first failed write ends the walk, so a false result
  // means the file holds part of the registry.
  for (auto const& cls : registry)
    for (auto const& entry : *cls.second)
      if (entry.second && !writeRegionSet(file, static_cast<DtInteractionRegionSet const*>(entry.second), kind))
        return false;
  return true;
}

// restore() reads in this same order, the interaction manager's packets and then the region sets,
// so neither can be reordered alone.
bool DtInterDataDistMgr::save(DtRtiSaveFile& file) { return DtInteractionMgr::save(file) && saveRegionSets(file); }

bool DtInterDataDistMgr::saveRegionSets(DtRtiSaveFile& file) {
  DtIntDataDistMgrPacket header;
  header.header.length = u32(sizeof header);
  header.header.kind = theHeaderPacketType;
  header.numInteractions = u32(fom() ? fom()->numInteractions() : 0);
  // The counters go with the sets so that handles given out after a restore carry on from where
  // the saved federate stopped.
  header.nextPub = u32(myNextPubRegSetId);
  header.nextSub = u32(myNextSubRegSetId);
  if (!file.writePacket(&header, sizeof header)) return false;
  if (!writeRegionSetListByClass(file, myLocalPubRegSets, DtSaveRegSetLocalPub)) return false;
  // Class handles are taken to run from 0 to numInteractions() - 1. Without an object model the
  // count is 0, and no local subscription or passive set is written.
  std::uint64_t const classes = fom() ? fom()->numInteractions() : 0;
  for (std::uint64_t i = 0; i < classes; ++i)
    if (DtInteractionRegionSet* set = localSubRegSet(i))
      if (!writeRegionSet(file, set, DtSaveRegSetLocalSub)) return false;
  for (std::uint64_t i = 0; i < classes; ++i)
    if (DtInteractionRegionSet* set = passiveRegSet(i))
      if (!writeRegionSet(file, set, DtSaveRegSetPassive)) return false;
  if (!writeRegionSetListByClass(file, myRemotePubRegSets, DtSaveRegSetRemotePub)) return false;
  // The outer key is the federate and the inner one the class, so there is at most one
  // subscription set per federate and class. restoreRemoteRegSet looks for duplicates by the same
  // pair.
  for (auto const& federate : myRemoteSubRegSets)
    for (auto const& entry : federate.second)
      if (!writeRegionSet(file, entry.second, DtSaveRegSetRemoteSub)) return false;
  // The restore loop succeeds on this packet alone. A file that stops short of it is reported as
  // incorrect even if every set in it was read.
  return writeRegionSet(file, nullptr, DtSaveRegSetEnd);
}

void DtInterDataDistMgr::prepareToRestore() {
  // The region sets go first because destroyRegionLists still reaches into the class records
  // through classDesc() to clear their pointers; the base class gets its turn after that.
  destroyRegionLists();
  DtInteractionMgr::prepareToRestore();
}

bool DtInterDataDistMgr::readRegionSetPacket(unsigned char const* packet, std::size_t length,
                                             DtSavedInterRegionSet& out) {
  // This test has to come before the cast and before the subtraction below, where a length under
  // 48 would wrap round to a huge unsigned number and let any count pass.
  if (!packet || length < sizeof(DtInterRegionSetPacket)) return false;
  auto const* fixed = reinterpret_cast<DtInterRegionSetPacket const*>(packet);
  if (static_cast<unsigned>(fixed->header.kind) != theRegionSetPacketType) return false;
  // For a packet of 60 bytes the room is (60 - 48) / 4 = 3 regions, so a count of 4 is refused. A
  // count below the room is accepted and the bytes left over are ignored.
  std::uint64_t const n = static_cast<unsigned>(fixed->count);
  // The count is believed only as far as the packet's own bytes go.
  if (n > (length - sizeof(DtInterRegionSetPacket)) / 4) return false;
  // The kind is copied without a range check; restoreRegionSets makes that check. Nothing in out
  // has been touched when this function returns false.
  out.kind = fixed->kind;
  out.handle = static_cast<unsigned>(fixed->handle);
  out.federate = static_cast<unsigned>(fixed->federate);
  out.classHandle = static_cast<unsigned>(fixed->classHandle);
  unsigned const family = fixed->family;
  QORRti::DtU128 const value = fixed->address;
  // The cast to the family enumeration is made for 4 and 6 alone, so a different number in the
  // file never becomes an address family.
  if (family == 4 || family == 6)
    out.address = DtInetAddr(value, static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(family), 0);
  else
    out.address = DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  out.regions.clear();
  auto const* regions = reinterpret_cast<DtNetU32 const*>(packet + sizeof(DtInterRegionSetPacket));
  for (std::uint64_t i = 0; i < n; ++i) out.regions.push_back(static_cast<unsigned>(regions[i]));
  return true;
}

bool DtInterDataDistMgr::restore(DtRtiSaveFile& file) {
  return DtInteractionMgr::restore(file) && restoreRegionSets(file);
}

bool DtInterDataDistMgr::restoreRegionSets(DtRtiSaveFile& file) {
  unsigned char const* packet = file.readNextPacket();
  // A header longer than 20 bytes is accepted and its tail ignored; a shorter one, another kind or
  // the end of the file stops the restore before any counter is changed.
  if (!packet || DtRtiSaveFile::packetKind(packet) != theHeaderPacketType ||
      DtRtiSaveFile::packetLength(packet) < sizeof(DtIntDataDistMgrPacket)) {
    warnIncorrect();
    return false;
  }
  auto const* header = reinterpret_cast<DtIntDataDistMgrPacket const*>(packet);
  // Set before any set is rebuilt, and kept even if a later packet turns out damaged.
  myNextPubRegSetId = static_cast<unsigned>(header->nextPub);
  myNextSubRegSetId = static_cast<unsigned>(header->nextSub);
  bool ok = true;
  for (;;) {
    packet = file.readNextPacket();
    DtSavedInterRegionSet saved;
    // The range check comes before the test for the end packet, so DtSaveRegSetRemoteSub must stay
    // the highest kind, DtSaveRegSetEnd included. A kind added above it would be refused here.
    if (!packet || !readRegionSetPacket(packet, DtRtiSaveFile::packetLength(packet), saved) ||
        saved.kind > DtSaveRegSetRemoteSub) {
      ok = false;
      break;
    }
    if (saved.kind == DtSaveRegSetEnd) break;
    bool const remote = saved.kind == DtSaveRegSetRemotePub || saved.kind == DtSaveRegSetRemoteSub;
    if (!(remote ? restoreRemoteRegSet(saved) : restoreLocalRegSet(saved))) {
      ok = false;
      break;
    }
  }
  // The sets restored up to a damaged packet stay, and their channels with them.
  syncChannels();
  if (!ok) warnIncorrect();
  return ok;
}

// Restores a set of this federate's own: a publication set into the registry, a subscription or
// passive set into both the registry and the class record, which have to name the same set.
bool DtInterDataDistMgr::restoreLocalRegSet(DtSavedInterRegionSet const& packet) {
  DtInteractionClassInfo* record = classRecord(packet.classHandle);
  if (!knownClass(record, packet)) return false;
  bool const subscription = packet.kind == DtSaveRegSetLocalSub || packet.kind == DtSaveRegSetPassive;
  // A second packet for a place already filled would orphan the first set: the first one stays.
  bool const taken = packet.kind == DtSaveRegSetLocalPub ? localPubRegSet(packet.classHandle, packet.handle) != nullptr
                     : packet.kind == DtSaveRegSetLocalSub ? localSubRegSet(packet.classHandle) != nullptr
                                                           : passiveRegSet(packet.classHandle) != nullptr;
  if (taken) {
    // A duplicate counts as success, so the restore goes on with the next packet. Publication sets
    // clash by class and handle, the other two by class alone, since a class has one active and
    // one passive set.
    QORRti::DtInfo("Restore discarding duplicate interaction region set %lu of class %lu\n",
                   static_cast<unsigned long>(packet.handle), static_cast<unsigned long>(packet.classHandle));
    return true;
  }
  DtInteractionRegionSet* set = nullptr;
  // In the subscription handles, 0 stands for the class's default subscription set and 1 for its
  // default passive set. Those belong to the default tables, so the existing set is used and the
  // packet's region list is not consulted. If the default cannot be made, the set is rebuilt like
  // an ordinary one.
  if (subscription && packet.handle == 0) set = defaultSubRegionSet(packet.classHandle);
  if (subscription && packet.handle == 1) set = defaultPasRegionSet(packet.classHandle);
  if (!set) {
    set = rebuildRegionSet(packet, *record, false);
    // Recorded even when none of its regions is found any more: a later set must not take the handle of one that
    // is registered again here.
    (packet.kind == DtSaveRegSetLocalPub ? myPubRegSetHandles : mySubRegSetHandles).insert(packet.handle);
  }
  switch (packet.kind) {
    case DtSaveRegSetLocalPub:
      addLocalPubRegSet(packet.classHandle, set);
      break;
    case DtSaveRegSetLocalSub:
      addLocalSubRegSet(packet.classHandle, set);
      record->setSubRegionSet(set);
      break;
    default:
      addPassiveRegSet(packet.classHandle, set);
      record->setPasRegionSet(set);
      break;
  }
  return true;
}

DtInteractionRegionSet* DtInterDataDistMgr::rebuildRegionSet(DtSavedInterRegionSet const& packet,
                                                             DtInteractionClassInfo& record, bool remote) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  // The caller receives a set that is in no registry yet and has to place it. Its handle and
  // federate come from the packet, not from the pools, so that other federates' references to it
  // still fit.
  auto* set = new DtInteractionRegionSet(&record);
  set->setRegionSetHandle(packet.handle);
  set->setFederateHandle(packet.federate);
  set->setAddress(packet.address);
  for (std::uint64_t r : packet.regions) {
    // Key 0 is the default region on both sides. Other handles are looked up among the remote or
    // the local realizations, as the same number may stand for different regions there.
    DtRegionRealization* realization = !ddm     ? nullptr
                                       : r == 0 ? ddm->defaultRegionRealization()
                                       : remote ? ddm->remoteRegionRealization(r)
                                                : ddm->localRegionRealization(r);
    if (!realization) {
      QORRti::DtWarn("Could not restore region %lu for region set %lu\n", static_cast<unsigned long>(r),
                     static_cast<unsigned long>(packet.handle));
      // The set is still made, with the regions that were found, so it can end up smaller than
      // saved or even empty.
      continue;
    }
    // The link goes both ways: the set lists its regions, and each realization lists the sets
    // using it. deleteRegion and processNotifyRegion find the sets through the realization, so a
    // missing back link would leave the set out of them.
    set->addRegion(realization);
    if (packet.kind == DtSaveRegSetLocalPub || packet.kind == DtSaveRegSetRemotePub)
      realization->addInterPubRegSet(set);
    else if (packet.kind == DtSaveRegSetPassive)
      realization->addInterPasRegSet(set);
    else
      realization->addInterSubRegSet(set);
  }
  return set;
}

bool DtInterDataDistMgr::restoreRemoteRegSet(DtSavedInterRegionSet const& packet) {
  DtInteractionClassInfo* record = classRecord(packet.classHandle);
  if (!knownClass(record, packet)) return false;
  bool const publication = packet.kind == DtSaveRegSetRemotePub;
  // A set already known under the same key is not made twice.
  if (publication ? remotePubRegSet(packet.classHandle, packet.handle) != nullptr
                  : remoteSubRegSet(packet.federate, packet.classHandle) != nullptr)
    return true;
  // The set goes through the functions for remote sets and is not entered in a registry here. No
  // pointer to it is kept, so they take it over.
  DtInteractionRegionSet* set = rebuildRegionSet(packet, *record, true);
  if (publication)
    processPubRegionSet(set, *record);
  else
    processSubRegionSet(set, *record);
  return true;
}

// Takes all region sets down so a restore starts empty. Channels and pending references go first,
// then the overlaps, then the sets, and the default sets last, because registries and class
// records may still point at them until then.
void DtInterDataDistMgr::destroyRegionLists() {
  dropAllChannels();
  myPendingPubRegionRefs.clear();
  myPendingSubRegionRefs.clear();
  myPendingPubRegSets.clear();
  myPendingSubRegSets.clear();
  myAddrMapDelays.clear();
  myLocalAddrMap.clear();
  myRemoteAddrMap.clear();
  // Overlaps point both ways: cut them before either side goes.
  for (auto const& cls : myRemotePubRegSets)
    for (auto const& entry : *cls.second)
      if (entry.second) removeRemoteOverlap(*asInter(entry.second));
  myAcceptedChannels.destroyAll();
  myMatchRegSets.destroyAll();
  myLocalPubRegSets.destroyAll();
  myRemotePubRegSets.destroyAll();
  myPubRegSetHandles.clear();
  mySubRegSetHandles.clear();
  // Swapped into locals, so the member maps are already empty when the first set is deleted and
  // cannot lead to a freed one.
  std::map<std::uint64_t, DtInteractionRegionSet*> subs, passives;
  subs.swap(myLocalSubRegSets);
  passives.swap(myPassiveRegSets);
  for (auto const& entry : subs) {
    if (DtInteractionClassInfo* record = entry.second->classDesc())
      if (record->subRegionSet() == entry.second) record->setSubRegionSet(nullptr);
    // The set with handle 0 is the default, owned by a unique_ptr in myDefaultSubRegSets; deleting
    // it here would free it twice. Handle 1 plays the same part among the passive sets below.
    if (entry.second->regionSetHandle() != 0) delete entry.second;
  }
  for (auto const& entry : passives) {
    if (DtInteractionClassInfo* record = entry.second->classDesc())
      if (record->pasRegionSet() == entry.second) record->setPasRegionSet(nullptr);
    if (entry.second->regionSetHandle() != 1) delete entry.second;
  }
  std::map<std::uint64_t, std::map<std::uint64_t, DtInteractionRegionSet*>> remoteSubs;
  remoteSubs.swap(myRemoteSubRegSets);
  // Every remote subscription set was made with new and none is a default set, so no handle is
  // spared here.
  for (auto const& federate : remoteSubs)
    for (auto const& entry : federate.second) delete entry.second;
  // A class record can name a default set that was not in the registry just emptied, so the
  // records are checked against the default tables too before clear() frees those sets.
  for (auto const& entry : myDefaultSubRegSets)
    if (DtInteractionClassInfo* record = entry.second->classDesc())
      if (record->subRegionSet() == entry.second.get()) record->setSubRegionSet(nullptr);
  for (auto const& entry : myDefaultPasRegSets)
    if (DtInteractionClassInfo* record = entry.second->classDesc())
      if (record->pasRegionSet() == entry.second.get()) record->setPasRegionSet(nullptr);
  myDefaultSubRegSets.clear();
  myDefaultPasRegSets.clear();
}

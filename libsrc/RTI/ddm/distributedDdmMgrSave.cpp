// The distributed DDM manager's share of the save file: its counters and current channel, the channels it
// listens to for other federates' region sets, then every region and realization, local ones first. A restore
// reads the packets in that order and enters each as it comes; a region or realization that does not read is
// dropped and the rest go on.

#include <QOR/qzutil/qzPrint.h>

#include <cstring>
#include <memory>
#include <vector>

#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "rtiSaveFile.h"
#include "savePacket.h"
#include "spaceInfo.h"

namespace {
constexpr unsigned int theMgrKind = 10;
constexpr unsigned int theChannelKind = 11;
constexpr unsigned int theRegionKind = 12;
constexpr unsigned int theRealizationKind = 17;
constexpr std::size_t theMgrLength = 64;
constexpr std::size_t theChannelHead = 36;
constexpr std::size_t theRegionHead = 28;
constexpr std::size_t theRealizationHead = 24;
constexpr std::size_t theBoundRecord = 12;

bool refuse() {
  QORRti::DtWarn << "DataDistMgr received an incorrect save packet, restore aborted\n";
  return false;
}

unsigned int familyOf(QORRti::DtInetAddr const& address) {
  int const family = address.family();
  return family == 4 || family == 6 ? static_cast<unsigned int>(family) : 0u;
}

QORRti::DtInetAddr addressFrom(QORRti::DtU128 const& value, unsigned int family) {
  return QORRti::DtInetAddr(value,
                            family == 6 ? QORRti::DtInetUtils::DtInetAddrIPv6 : QORRti::DtInetUtils::DtInetAddrIPv4, 0);
}

void putBounds(DtSavePacketWriter& out, DtRegionExtent const& extent, std::set<unsigned long> const& dimensions) {
  for (unsigned long d : dimensions) {
    out.putU32(static_cast<unsigned int>(d));
    out.putU32(static_cast<unsigned int>(extent.getLowerBound(d)));
    out.putU32(static_cast<unsigned int>(extent.getUpperBound(d)));
  }
}

// d records into the extent; dimensions the space does not know are passed over.
void getBounds(DtSavePacketReader& in, DtRegionExtent& extent, unsigned int d, DtSpaceInfo const& space) {
  for (unsigned int i = 0; i < d; ++i) {
    unsigned long const dimension = in.getU32();
    std::uint64_t const lower = in.getU32();
    std::uint64_t const upper = in.getU32();
    DtDimInfo const* info = space.dimByHandle(dimension);
    if (!info) continue;
    extent.addDimension(dimension);
    extent.setMaxBound(dimension, info->maxBound());
    extent.setUpperBound(dimension, upper);
    extent.setLowerBound(dimension, lower);
  }
}

}  // namespace

// ---- regions and realizations -------------------------------------------------------------------------------

bool DtDistributedRegion::save(DtRtiSaveFile& file, unsigned long federate) const {
  std::set<unsigned long> dimensions;
  if (!myExtents.empty()) myExtents.front().getDimensionHandles(dimensions);
  DtSavePacketWriter out(theRegionKind);
  out.putBool(myWasCommitted);
  out.putBool(myValidForService);
  out.putU16(static_cast<unsigned int>(myExtents.size()));
  out.putU16(static_cast<unsigned int>(dimensions.size()));
  out.putBool(myWorking != nullptr);
  out.putU8(0);
  out.putU32(static_cast<unsigned int>(federate));
  out.putU32(static_cast<unsigned int>(myHandle));
  out.putU32(static_cast<unsigned int>(getSpaceHandle()));
  for (DtRegionExtent const& extent : myExtents) putBounds(out, extent, dimensions);
  if (myWorking && myWorking->size() == myExtents.size()) {
    for (DtRegionExtent const& extent : *myWorking) putBounds(out, extent, dimensions);
  } else {
    out.putZeros(theBoundRecord * myExtents.size() * dimensions.size());
  }
  return out.writeTo(file);
}

bool DtDistributedRegion::restore(DtRtiSaveFile& file, unsigned long& federate, DtFomClassMgr* fom) {
  if (restoreFrom(file.readNextPacket(), federate, fom)) return true;
  return refuse();
}

bool DtDistributedRegion::restoreFrom(unsigned char const* packet, unsigned long& federate, DtFomClassMgr const* fom) {
  DtSavePacketReader in(packet);
  if (!in.ok() || in.kind() != theRegionKind) return false;
  bool const committed = in.getBool();
  bool const valid = in.getBool();
  unsigned int const n = in.getU16();
  unsigned int const d = in.getU16();
  bool const working = in.getBool();
  in.skip(1);
  unsigned long const owner = in.getU32();
  std::uint64_t const handle = in.getU32();
  unsigned long const spaceHandle = in.getU32();
  DtSpaceInfo const* space = fom ? fom->spaceByHandle(spaceHandle) : nullptr;
  if (!in.ok() || !space || in.remaining() != 2 * theBoundRecord * n * d) return false;
  std::vector<DtRegionExtent> extents(n), workingExtents(working ? n : 0);
  for (DtRegionExtent& extent : extents) getBounds(in, extent, d, *space);
  for (DtRegionExtent& extent : workingExtents) getBounds(in, extent, d, *space);
  if (!in.ok()) return false;

  federate = owner;
  myHandle = handle;
  mySpace = space;
  myWasCommitted = committed;
  myValidForService = valid;
  myExtents = std::move(extents);
  myDimensions.clear();
  if (myExtents.empty())
    myDimensions = space->dimensions();
  else
    myExtents.front().getDimensionHandles(myDimensions);
  myWorking.reset(working ? new std::vector<DtRegionExtent>(std::move(workingExtents)) : nullptr);
  return true;
}

bool DtRegionRealization::save(DtRtiSaveFile& file, unsigned long owner) const {
  DtSavePacketWriter out(theRealizationKind);
  out.putU32(static_cast<unsigned int>(owner));
  out.putU32(static_cast<unsigned int>(myHandle));
  out.putU32(static_cast<unsigned int>(regionHandle()));
  out.putU16(0);
  std::set<unsigned long> dimensions;
  if (myDefaultExtent) myDefaultExtent->getDimensionHandles(dimensions);
  out.putU16(static_cast<unsigned int>(dimensions.size()));
  if (myDefaultExtent) putBounds(out, *myDefaultExtent, dimensions);
  return out.writeTo(file);
}

bool DtRegionRealization::restore(DtRtiSaveFile& file, unsigned long& owner) {
  if (restoreFrom(file.readNextPacket(), owner)) return true;
  return refuse();
}

bool DtRegionRealization::restoreFrom(unsigned char const* packet, unsigned long& owner) {
  DtSavePacketReader in(packet);
  if (!in.ok() || in.kind() != theRealizationKind) return false;
  unsigned long const savedOwner = in.getU32();
  std::uint64_t const handle = in.getU32();
  std::uint64_t const regionHandle = in.getU32();
  in.skip(2);
  unsigned int const n = in.getU16();
  if (!in.ok() || in.remaining() != theBoundRecord * n) return false;
  auto extent = std::make_unique<DtRegionExtent>();
  std::set<unsigned long> dimensions;
  for (unsigned int i = 0; i < n; ++i) {
    unsigned long const d = in.getU32();
    std::uint64_t const lower = in.getU32();
    std::uint64_t const upper = in.getU32();
    extent->addDimension(d);
    extent->setUpperBound(d, upper);
    extent->setLowerBound(d, lower);
    dimensions.insert(d);
  }
  owner = savedOwner;
  myHandle = handle;
  myRegionHandle = regionHandle;
  // The default dimensions are those of the saved extent, so that the restored realization meets others as
  // the saved one did.
  myDefaultDimensions = dimensions;
  if (n == 0)
    myDefaultExtent.reset();
  else
    myDefaultExtent = std::move(extent);
  return true;
}

// ---- the manager --------------------------------------------------------------------------------------------

namespace {

// The manager's packet: its counters, current channel and the number of each kind of packet that follows.
struct DtDataDistMgrPacket {
  DtSaveDataHeader header;
  QORRti::DtNetU32 nextRegionNumber;
  QORRti::DtNetU32 nextRealizationNumber;
  QORRti::DtNetU128 currentChannel;
  QORRti::DtNetU32 currentChannelFamily;
  QORRti::DtNetU32 numLocalRegions;
  QORRti::DtNetU32 numRemoteRegions;
  QORRti::DtNetU32 numLocalRealizations;
  QORRti::DtNetU32 numRemoteRealizations;
  QORRti::DtNetU32 numInteractionChannels;
  QORRti::DtNetU32 numObjectChannels;
  QORRti::DtNetU32 reserved{0u};
};
static_assert(sizeof(DtDataDistMgrPacket) == theMgrLength, "the DDM manager's packet is 64 bytes");

// The record at the head of a packet that readNextPacket gave; false when the packet is shorter than it.
template <class Record>
bool copyRecord(unsigned char const* packet, Record& out) {
  if (!packet || DtRtiSaveFile::packetLength(packet) < sizeof(Record)) return false;
  std::memcpy(static_cast<void*>(&out), packet, sizeof(Record));
  return true;
}

}  // namespace

bool DtDistributedDataDistMgr::save(DtRtiSaveFile& file) {
  std::size_t interactionChannels = 0;
  for (auto const& address : myInteractionChannels) interactionChannels += address.second.size();
  std::size_t remoteRegions = 0, remoteRealizations = 0;
  for (auto const& e : myRemoteRegionsByFederate) remoteRegions += e.second.size();
  for (auto const& e : myRemoteRealizationsByFederate) remoteRealizations += e.second.size();

  DtDataDistMgrPacket head;
  head.header.length = static_cast<unsigned int>(sizeof head);
  head.header.kind = theMgrKind;
  head.nextRegionNumber = static_cast<unsigned int>(myNextRegionNumber);
  head.nextRealizationNumber = static_cast<unsigned int>(myNextRealizationNumber);
  head.currentChannel = myCurrentChannel.toU128();
  head.currentChannelFamily = familyOf(myCurrentChannel);
  head.numLocalRegions = static_cast<unsigned int>(myLocalRegions.size() - myLocalRegions.count(0));
  head.numRemoteRegions = static_cast<unsigned int>(remoteRegions);
  head.numLocalRealizations = static_cast<unsigned int>(myLocalRealizations.size());
  head.numRemoteRealizations = static_cast<unsigned int>(remoteRealizations);
  head.numInteractionChannels = static_cast<unsigned int>(interactionChannels);
  head.numObjectChannels = static_cast<unsigned int>(myObjectChannels.size());
  // A packet that could not be written fails the save: a file missing it would restore another state.
  if (!file.writePacket(&head, sizeof head)) return false;

  auto writeChannel = [&file](QORRti::DtInetAddr const& address, unsigned long cls, RegionSetHandles const& sets) {
    DtSavePacketWriter out(theChannelKind);
    out.putU32(static_cast<unsigned int>(cls));
    out.putU32(static_cast<unsigned int>(sets.size()));
    out.putU128(address.toU128());
    out.putU32(familyOf(address));
    for (unsigned long set : sets) out.putU32(static_cast<unsigned int>(set));
    return out.writeTo(file);
  };
  for (auto const& address : myInteractionChannels)
    for (auto const& cls : address.second)
      if (!writeChannel(address.first, cls.first, cls.second)) return false;
  for (auto const& address : myObjectChannels)
    if (!writeChannel(address.first, 0, address.second)) return false;
  for (auto const& e : myLocalRegions)
    if (e.first != 0 && !e.second->save(file, 0)) return false;
  for (auto const& e : myRemoteRegionsByFederate)
    for (DtDistributedRegion const* region : e.second)
      if (!region->save(file, e.first)) return false;
  for (auto const& e : myLocalRealizations)
    if (!e.second->save(file, 0)) return false;
  for (auto const& e : myRemoteRealizationsByFederate)
    for (DtRegionRealization const* realization : e.second)
      if (!realization->save(file, e.first)) return false;
  return true;
}

void DtDistributedDataDistMgr::prepareToRestore() {
  // The channel groups are left before the records go: left joined, each would keep a membership that the
  // restore's joins add to, and the connection manager would never leave the group.
  auto const objectChannels = myObjectChannels;
  for (auto const& address : objectChannels)
    for (unsigned long set : address.second) dropObjectRegionSet(address.first, set);
  auto const interactionChannels = myInteractionChannels;
  for (auto const& address : interactionChannels)
    for (auto const& cls : address.second)
      for (unsigned long set : cls.second) dropInteractionRegionSet(address.first, cls.first, set);
  destroyLists();
  // The default region and realization stay.
  addLocalRegion(myDefaultRegion.get());
  addLocalRegionRealization(myDefaultRegionRealization.get());
}

bool DtDistributedDataDistMgr::restore(DtRtiSaveFile& file) {
  DtDataDistMgrPacket head;
  if (!copyRecord(file.readNextPacket(), head) || head.header.kind != theMgrKind) return refuse();
  myCurrentChannel = addressFrom(head.currentChannel, head.currentChannelFamily);
  myNextRegionNumber = head.nextRegionNumber;
  myNextRealizationNumber = head.nextRealizationNumber;

  unsigned int const interactionChannels = head.numInteractionChannels;
  for (std::uint64_t i = 0, total = std::uint64_t(interactionChannels) + head.numObjectChannels; i < total; ++i) {
    DtSavePacketReader in(file.readNextPacket());
    if (!in.ok() || in.kind() != theChannelKind) return refuse();
    unsigned long const cls = in.getU32();
    unsigned int const n = in.getU32();
    QORRti::DtU128 const value = in.getU128();
    unsigned int const family = in.getU32();
    // The handles are read only as far as the packet holds them.
    if (!in.ok() || !in.canHold(n, 4)) return refuse();
    QORRti::DtInetAddr const address = addressFrom(value, family);
    for (unsigned int k = 0; k < n; ++k) {
      unsigned long const set = in.getU32();
      if (i < interactionChannels)
        joinInteractionRegionSet(address, cls, set);
      else
        joinObjectRegionSet(address, set);
    }
  }

  unsigned int const localRegions = head.numLocalRegions;
  for (std::uint64_t i = 0, total = std::uint64_t(localRegions) + head.numRemoteRegions; i < total; ++i) {
    // A file that ends before its counts do ends the restore: the counts are not walked through without packets.
    unsigned char const* packet = file.readNextPacket();
    if (!packet) return refuse();
    auto region = std::make_unique<DtDistributedRegion>();
    unsigned long federate = 0;
    if (!region->restoreFrom(packet, federate, fom())) {
      refuse();
      continue;
    }
    bool const local = i < localRegions;
    // A handle given twice, or the default region's, keeps the region entered first: the table owns one
    // region per handle, and the other would be lost without being freed.
    if (region->handle() == 0 || (local ? myLocalRegions : myRemoteRegions).count(region->handle())) continue;
    if (local)
      addLocalRegion(region.release());
    else
      addRemoteRegion(region.release(), federate);
  }
  addLocalRegion(myDefaultRegion.get());

  unsigned int const localRealizations = head.numLocalRealizations;
  for (std::uint64_t i = 0, total = std::uint64_t(localRealizations) + head.numRemoteRealizations; i < total; ++i) {
    unsigned char const* packet = file.readNextPacket();
    if (!packet) return refuse();
    auto realization = std::make_unique<DtRegionRealization>();
    unsigned long federate = 0;
    if (!realization->restoreFrom(packet, federate)) {
      refuse();
      continue;
    }
    bool const local = i < localRealizations;
    // The default realization stays the one the manager keeps and the region sets are given: a second one
    // in the table would split the default region's matches between two objects.
    if (local && realization->handle() == 0) continue;
    if ((local ? myLocalRealizations : myRemoteRealizations).count(realization->handle())) continue;
    DtDistributedRegion* region = local ? localDistributedRegion(realization->regionHandle())
                                        : remoteDistributedRegion(realization->regionHandle());
    // A realization whose region did not come back is dropped.
    if (!region) continue;
    realization->setRegion(region);
    if (local)
      addLocalRegionRealization(realization.release());
    else
      addRemoteRegionRealization(realization.release(), federate);
  }
  return true;
}

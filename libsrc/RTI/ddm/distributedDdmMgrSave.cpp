// The distributed DDM manager's share of the save file: its counters and current channel, the channels it
// listens to for other federates' region sets, then every region and realization, local ones first. A restore
// builds all of it anew and checks every packet before the current tables give way, so a damaged file leaves
// the regions, realizations and channel memberships as they were.

#include <QOR/qzutil/qzPrint.h>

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

struct Channel {
  QORRti::DtInetAddr address;
  unsigned long interactionClass;
  std::vector<unsigned long> regionSets;
};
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

bool DtDistributedDataDistMgr::save(DtRtiSaveFile& file) {
  std::size_t interactionChannels = 0;
  for (auto const& address : myInteractionChannels) interactionChannels += address.second.size();
  std::size_t remoteRegions = 0, remoteRealizations = 0;
  for (auto const& e : myRemoteRegionsByFederate) remoteRegions += e.second.size();
  for (auto const& e : myRemoteRealizationsByFederate) remoteRealizations += e.second.size();

  DtSavePacketWriter head(theMgrKind);
  head.putU32(static_cast<unsigned int>(myNextRegionNumber));
  head.putU32(static_cast<unsigned int>(myNextRealizationNumber));
  head.putU128(myCurrentChannel.toU128());
  head.putU32(familyOf(myCurrentChannel));
  head.putU32(static_cast<unsigned int>(myLocalRegions.size() - myLocalRegions.count(0)));
  head.putU32(static_cast<unsigned int>(remoteRegions));
  head.putU32(static_cast<unsigned int>(myLocalRealizations.size()));
  head.putU32(static_cast<unsigned int>(remoteRealizations));
  head.putU32(static_cast<unsigned int>(interactionChannels));
  head.putU32(static_cast<unsigned int>(myObjectChannels.size()));
  head.putU32(0);
  if (!head.writeTo(file)) return false;

  auto writeChannel = [&file](QORRti::DtInetAddr const& address, unsigned long cls,
                              std::set<unsigned long> const& sets) {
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

// Nothing is discarded here: restore replaces the tables once the whole file has been read and checked.
void DtDistributedDataDistMgr::prepareToRestore() {}

bool DtDistributedDataDistMgr::restore(DtRtiSaveFile& file) {
  DtSavePacketReader head(file.readNextPacket());
  if (!head.ok() || head.kind() != theMgrKind || head.length() != theMgrLength) return refuse();
  unsigned long const nextRegion = head.getU32();
  unsigned long const nextRealization = head.getU32();
  QORRti::DtU128 const channelValue = head.getU128();
  unsigned int const channelFamily = head.getU32();
  unsigned int const localRegions = head.getU32();
  unsigned int const remoteRegions = head.getU32();
  unsigned int const localRealizations = head.getU32();
  unsigned int const remoteRealizations = head.getU32();
  unsigned int const interactionChannels = head.getU32();
  unsigned int const objectChannels = head.getU32();

  // Every count is bounded by the packets that follow it: a damaged count runs into the end of the file.
  std::vector<Channel> channels;
  for (std::uint64_t i = 0, total = std::uint64_t(interactionChannels) + objectChannels; i < total; ++i) {
    DtSavePacketReader in(file.readNextPacket());
    if (!in.ok() || in.kind() != theChannelKind) return refuse();
    Channel channel;
    channel.interactionClass = in.getU32();
    unsigned int const n = in.getU32();
    QORRti::DtU128 const value = in.getU128();
    unsigned int const family = in.getU32();
    if (!in.ok() || (family != 4 && family != 6) || in.remaining() != 4ull * n) return refuse();
    channel.address = addressFrom(value, family);
    for (unsigned int k = 0; k < n; ++k) channel.regionSets.push_back(in.getU32());
    channels.push_back(std::move(channel));
  }

  struct Owned {
    unsigned long federate;
    std::unique_ptr<DtDistributedRegion> region;
  };
  std::vector<Owned> regions;
  for (std::uint64_t i = 0, total = std::uint64_t(localRegions) + remoteRegions; i < total; ++i) {
    Owned entry{0, std::make_unique<DtDistributedRegion>()};
    if (!entry.region->restoreFrom(file.readNextPacket(), entry.federate, fom())) return refuse();
    if (i < localRegions) entry.federate = 0;
    regions.push_back(std::move(entry));
  }
  struct OwnedRealization {
    unsigned long federate;
    bool local;
    std::unique_ptr<DtRegionRealization> realization;
  };
  std::vector<OwnedRealization> realizations;
  for (std::uint64_t i = 0, total = std::uint64_t(localRealizations) + remoteRealizations; i < total; ++i) {
    OwnedRealization entry{0, i < localRealizations, std::make_unique<DtRegionRealization>()};
    if (!entry.realization->restoreFrom(file.readNextPacket(), entry.federate)) return refuse();
    realizations.push_back(std::move(entry));
  }

  // The file is good: the saved tables replace the current ones. The channels are left first, so that the
  // connection manager's count of memberships per group stays that of the restored channels.
  auto const objectChannelsBefore = myObjectChannels;
  for (auto const& address : objectChannelsBefore)
    for (unsigned long set : address.second) dropObjectRegionSet(address.first, set);
  auto const interactionChannelsBefore = myInteractionChannels;
  for (auto const& address : interactionChannelsBefore)
    for (auto const& cls : address.second)
      for (unsigned long set : cls.second) dropInteractionRegionSet(address.first, cls.first, set);
  destroyLists();
  myCurrentChannel = addressFrom(channelValue, channelFamily);
  myNextRegionNumber = nextRegion;
  myNextRealizationNumber = nextRealization;
  for (Channel const& channel : channels) {
    bool const isObject = &channel - channels.data() >= static_cast<std::ptrdiff_t>(interactionChannels);
    for (unsigned long set : channel.regionSets) {
      if (isObject)
        joinObjectRegionSet(channel.address, set);
      else
        joinInteractionRegionSet(channel.address, channel.interactionClass, set);
    }
  }
  for (std::size_t i = 0; i < regions.size(); ++i) {
    DtDistributedRegion* region = regions[i].region.get();
    bool const local = i < localRegions;
    auto& table = local ? myLocalRegions : myRemoteRegions;
    // A handle given twice, or the default region's, keeps the first.
    if (region->handle() == 0 || table.count(region->handle())) continue;
    table[region->handle()] = regions[i].region.release();
    if (!local) {
      myRemoteRegionsByFederate[regions[i].federate].push_back(region);
      myRemoteRegionOwner[region->handle()] = regions[i].federate;
    }
  }
  myLocalRegions[0] = myDefaultRegion.get();
  myLocalRealizations[0] = myDefaultRegionRealization.get();
  myLocalRealizationsByRegion[0].push_back(myDefaultRegionRealization.get());
  for (OwnedRealization& entry : realizations) {
    DtRegionRealization* realization = entry.realization.get();
    // The default realization stays the one the manager keeps.
    if (entry.local && realization->handle() == 0) continue;
    auto& table = entry.local ? myLocalRealizations : myRemoteRealizations;
    if (table.count(realization->handle())) continue;
    DtDistributedRegion* region = entry.local ? localDistributedRegion(realization->regionHandle())
                                              : remoteDistributedRegion(realization->regionHandle());
    // A realization whose region did not come back is dropped.
    if (!region) continue;
    realization->setRegion(region);
    table[realization->handle()] = entry.realization.release();
    if (entry.local) {
      myLocalRealizationsByRegion[region->handle()].push_back(realization);
    } else {
      myRemoteRealizationsByFederate[entry.federate].push_back(realization);
      myRemoteRealizationOwner[realization->handle()] = entry.federate;
      myRemoteRealizationsByRegion[region->handle()].push_back(realization);
    }
  }
  return true;
}

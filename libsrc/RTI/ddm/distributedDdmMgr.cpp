/*
 * Keeps a federate's own regions and those other federates announce, together with their
 * realizations, each of which joins a region to a set of default dimensions. Local service calls
 * change the local tables and send notify, realization and delete messages; the callbacks
 * registered in the constructor bring such messages from other federates into the remote tables.
 * Both paths pass realizations on to the object and interaction managers. The tables hold raw
 * pointers that this manager frees, so a pointer must leave its tables when its object is deleted.
 * It also hands out multicast channels and records which region sets use them, to know when to
 * join or drop a group.
 */
#include "distributedDdmMgr.h"

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#if defined(QOR_LRC_13)
#include <RTIexcept.hh>
#endif

#include <algorithm>
#include <string>

#include "DtToWString.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interDdmMgr.h"
#include "managerHost.h"
#include "objDdmMgr.h"
#include "objectMgr.h"
#include "regionSet.h"
#include "rtiMsgs.h"
#include "spaceInfo.h"

namespace {

// The wildcard address stands for no particular group: the join and drop methods below keep their
// tables for it but ask the network for nothing.
QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// Removes the key as soon as its list is empty, so a missing key and an empty list mean the same
// to callers. That also destroys the list itself, so a loop that ends up here must walk a copy of
// it.
template <typename T>
void eraseFrom(std::map<unsigned long, std::vector<T*>>& table, unsigned long key, T* value) {
  auto it = table.find(key);
  if (it == table.end()) return;
  it->second.erase(std::remove(it->second.begin(), it->second.end(), value), it->second.end());
  if (it->second.empty()) table.erase(it);
}

// Answers null for an unknown key and, unlike operator[], adds no entry for it.
template <typename T>
T* find(std::map<unsigned long, T*> const& table, unsigned long key) {
  auto it = table.find(key);
  return it == table.end() ? nullptr : it->second;
}

// An extent keeps its index from the wire, so extent 1 means the same bounds to the sender and the
// receiver. A message without extents gives an empty vector.
std::vector<DtRegionExtent> extentsOf(DtNotifyRegMsg const& message) {
  std::vector<DtMsgExtent> wire;
  message.extents(wire);
  std::vector<DtRegionExtent> out(wire.size());
  for (std::size_t i = 0; i < wire.size(); ++i)
    for (DtMsgExtentBound const& b : wire[i]) {
      out[i].addDimension(b.dimension);
      out[i].setUpperBound(b.dimension, b.upper);
      out[i].setLowerBound(b.dimension, b.lower);
    }
  return out;
}

}  // namespace

DtDataDistMgr* DtDistributedDataDistMgr::create(DtManagerHost* federateMgr) {
  return new DtDistributedDataDistMgr(federateMgr);
}

// The cast gives null when there is no object manager or when it is of another kind, so callers
// test the result before using it. The same holds for the interaction manager below.
DtObjectDataDistMgr* DtDistributedDataDistMgr::objDdmMgr() { return dynamic_cast<DtObjectDataDistMgr*>(objMgr()); }

DtInterDataDistMgr* DtDistributedDataDistMgr::interDdmMgr() { return dynamic_cast<DtInterDataDistMgr*>(interMgr()); }

// Handle 0 is reserved for the default region and its realization. The callbacks are registered
// last, so when the default space is missing and the constructor throws, no callback is left with
// a pointer to an object that was never completed.
DtDistributedDataDistMgr::DtDistributedDataDistMgr(DtManagerHost* federateMgr)
    : DtDataDistMgr(federateMgr), myCurrentChannel(anyAddr()) {
  // The default region lives in space 0, while regions made from a set of dimensions use space 1.
  DtSpaceInfo const* defaultSpace = fom() ? fom()->spaceByHandle(0) : nullptr;
  if (!defaultSpace) throw QORApi::RTIinternalError(L"Error constructing region");
  myDefaultRegion = std::make_unique<DtDistributedRegion>(0, defaultSpace, 0ul);
  myDefaultRegionRealization = std::make_unique<DtRegionRealization>(0, myDefaultRegion.get(), nullptr);
  myDefaultRegionList.addRegion(myDefaultRegionRealization.get());
  // The tables only borrow these two objects, which the unique_ptr members own. That is why
  // destroyLists takes handle 0 out before it deletes what the local tables hold.
  myLocalRegions[0] = myDefaultRegion.get();
  myLocalRealizations[0] = myDefaultRegionRealization.get();
  myLocalRealizationsByRegion[0].push_back(myDefaultRegionRealization.get());
  if (DtConnectionMgr* cm = connectMgr()) {
    cm->addMsgCallback(DtNotifyRegMsgKind, &DtDistributedDataDistMgr::notifyRegionCallback, this, false);
    cm->addMsgCallback(DtDeleteRegMsgKind, &DtDistributedDataDistMgr::deleteRegionCallback, this, false);
    cm->addMsgCallback(DtRegionRealizationMsgKind, &DtDistributedDataDistMgr::regionRealizationCallback, this, false);
  }
}

// The lists go first because destroyLists still uses the default realization. That realization is
// then freed before its region, since a realization leaves its region when destroyed.
DtDistributedDataDistMgr::~DtDistributedDataDistMgr() {
  destroyLists();
  myDefaultRegionRealization.reset();
  myDefaultRegion.reset();
  DtDistributedDataDistMgr::retire();
}

// May be called ahead of the destructor, which calls it again: the flag turns the second call into
// nothing. Each removal repeats the kind, function and object pointer given at registration.
void DtDistributedDataDistMgr::retire() {
  if (myRetired) return;
  myRetired = true;
  if (DtConnectionMgr* cm = connectMgr()) {
    cm->removeMsgCallback(DtNotifyRegMsgKind, &DtDistributedDataDistMgr::notifyRegionCallback, this, false);
    cm->removeMsgCallback(DtDeleteRegMsgKind, &DtDistributedDataDistMgr::deleteRegionCallback, this, false);
    cm->removeMsgCallback(DtRegionRealizationMsgKind, &DtDistributedDataDistMgr::regionRealizationCallback, this,
                          false);
  }
}

// Frees the local and remote objects but spares the default region and realization, whose entries
// are erased before the loops run. Nothing is sent, so other federates do not learn of it from
// here.
void DtDistributedDataDistMgr::destroyLists() {
  destructConveyedRegions();
  myLocalRegions.erase(0);
  myLocalRealizations.erase(0);
  myLocalRealizationsByRegion.erase(0);
  // The default realization outlives this call, so it gives up its region sets here rather than
  // through its destructor.
  myDefaultRegionRealization->removeAllRegSets();
  // Realizations leave their regions when destroyed, so they go first.
  for (auto& entry : myLocalRealizations) delete entry.second;
  for (auto& entry : myLocalRegions) delete entry.second;
  for (auto& entry : myRemoteRealizations) delete entry.second;
  for (auto& entry : myRemoteRegions) delete entry.second;
  myLocalRealizations.clear();
  myLocalRealizationsByRegion.clear();
  myLocalRegions.clear();
  myRemoteRealizations.clear();
  myRemoteRealizationsByRegion.clear();
  myRemoteRealizationsByFederate.clear();
  myRemoteRegions.clear();
  myRemoteRegionsByFederate.clear();
  myRemoteRegionOwner.clear();
  myRemoteRealizationOwner.clear();
  // The groups stay joined: a restore enters its channels again.
  myObjectChannels.clear();
  myInteractionChannels.clear();
  myPendingNotifications.clear();
}

// ---- handles and tables ------------------------------------------------------------------------------------

namespace {

// Region and realization numbers run from 1 to 99999 within a federate's block of handles; one more would
// take a handle of the next federate.
unsigned long nextHandle(unsigned long& counter, unsigned long federate, char const* what) {
  // The limit is tested before the handle is formed: number 99999 is still given out, the next
  // request throws.
  if (counter >= DtDistributedDataDistMgr::theHandlesPerFederate)
    throw QORApi::RTIinternalError(
        QORRti::DtToWString((std::string("A federate can make at most 99999 ") + what).c_str()));
  // With 100000 handles to a block, number 7 of federate 3 becomes handle 300007, and no number of
  // federate 2 can reach it.
  unsigned long const handle = counter + DtDistributedDataDistMgr::theHandlesPerFederate * federate;
  // The region messages carry handles in 32 bits: a larger one would reach the others as another's handle.
  if (handle > DtRegionSet::theLargestWireHandle)
    throw QORApi::RTIinternalError(QORRti::DtToWString(
        (std::string("Handle ") + std::to_string(handle) + " of federate " + std::to_string(federate) + " for " + what +
         " exceeds " + std::to_string(DtRegionSet::theLargestWireHandle) +
         ", the largest handle the 32-bit region messages carry")
            .c_str()));
  // The counter moves only after both checks, so a refused request uses up no number.
  ++counter;
  return handle;
}

}  // namespace

// Regions and realizations are counted separately, so a region and a realization may carry the
// same handle. A number therefore means something only together with the table it is looked up in.
// Without a connection manager the federate number is taken as 0.
unsigned long DtDistributedDataDistMgr::uniqueRegionHandle() {
  return nextHandle(myNextRegionNumber, connectMgr() ? connectMgr()->fedHandle() : 0, "regions");
}

unsigned long DtDistributedDataDistMgr::uniqueRegionRealizationHandle() {
  return nextHandle(myNextRealizationNumber, connectMgr() ? connectMgr()->fedHandle() : 0, "region realizations");
}

// This and the three lookups after it answer null for an unknown handle. Handle 0 finds the
// default region or realization in the local tables only.
DtDistributedRegion* DtDistributedDataDistMgr::localDistributedRegion(unsigned long handle) const {
  return find(myLocalRegions, handle);
}
DtDistributedRegion* DtDistributedDataDistMgr::remoteDistributedRegion(unsigned long handle) const {
  return find(myRemoteRegions, handle);
}
DtRegionRealization* DtDistributedDataDistMgr::localRegionRealization(unsigned long handle) const {
  return find(myLocalRealizations, handle);
}
DtRegionRealization* DtDistributedDataDistMgr::remoteRegionRealization(unsigned long handle) const {
  return find(myRemoteRealizations, handle);
}

// Does not return, so callers use their pointer after it without another test. Outside HLA 1.3 a
// handle known as a remote realization, or with regionsToo as a remote region, is reported as
// another federate's; the rest are reported as invalid.
void DtDistributedDataDistMgr::refuseNotLocal(unsigned long handle, bool regionsToo) const {
#if defined(QOR_LRC_13)
  // HLA 1.3 knows only its own regions: another federate's is as unknown as one that is none.
  (void)handle;
  (void)regionsToo;
  throw RTI::RegionNotKnown("");
#else
  if (remoteRegionRealization(handle) || (regionsToo && remoteDistributedRegion(handle)))
    throw QORApi::RegionNotCreatedByThisFederate(L"");
  throw QORApi::InvalidRegion(L"Region unknown.");
#endif
}

// A region object that is not one of the local regions, or one that is in use, refused before it is deleted.
void DtDistributedDataDistMgr::refuseNotLocal() const {
#if defined(QOR_LRC_13)
  throw RTI::RegionNotKnown("");
#else
  throw QORApi::RegionNotCreatedByThisFederate(L"");
#endif
}

// ---- channels -------------------------------------------------------------------------------------------------

QORRti::DtInetAddr DtDistributedDataDistMgr::freeChannel() {
  DtRIDParameters* p = params();
  // The first channel is read from the parameters on the first call. Without parameters the
  // wildcard address stays in place and is the answer to each call.
  if (!myChannelInitialised) {
    myChannelInitialised = true;
    if (p) myCurrentChannel = p->minChannel();
  }
  // The current channel is handed out and the following one stored for the next call. With a range
  // of three channels A, B and C the calls give A, B, C, A and so on, so region sets may come to
  // share a channel once the range is used up.
  QORRti::DtInetAddr const result = myCurrentChannel;
  if (!myCurrentChannel.isAnyAddr() && p) {
    auto const family = static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(myCurrentChannel.family());
    // Adding one to the address as a 128-bit number works for both address families, but the
    // number does not tell which it came from, so the family is read beforehand and passed back
    // in.
    myCurrentChannel = QORRti::DtInetAddr(myCurrentChannel.toU128() + QORRti::DtU128(1), family, 0);
    // The upper end belongs to the range: the step back to the start happens only beyond it.
    if (myCurrentChannel.toU128() > p->maxChannel().toU128()) myCurrentChannel = p->minChannel();
  }
  return result;
}

namespace {

// A handle is kept once however often it is added, so a single drop undoes repeated joins of the
// same region set.
void appendOnce(std::vector<unsigned long>& handles, unsigned long handle) {
  if (std::find(handles.begin(), handles.end(), handle) == handles.end()) handles.push_back(handle);
}

void eraseFrom(std::vector<unsigned long>& handles, unsigned long handle) {
  handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
}

}  // namespace

void DtDistributedDataDistMgr::joinObjectRegionSet(QORRti::DtInetAddr const& address, unsigned long regionSet) {
  // Must be read before the next line, where operator[] creates the entry and the address would no
  // longer look new.
  bool const fresh = myObjectChannels.count(address) == 0;
  appendOnce(myObjectChannels[address], regionSet);
  // Objects and interactions share the network groups, so a group is joined only if neither table
  // had the address. If region set 5 joins for objects and then set 9 for interactions, the second
  // join asks the network for nothing.
  if (fresh && !address.isAnyAddr() && !myInteractionChannels.count(address) && connectMgr())
    connectMgr()->listenToMulticastGroup(address, anyAddr());
}

// Dropping an unknown address or region set changes nothing on the network. The address is still
// read after its entry is erased, so the caller must not pass a reference to the key inside the
// table.
void DtDistributedDataDistMgr::dropObjectRegionSet(QORRti::DtInetAddr const& address, unsigned long regionSet) {
  auto it = myObjectChannels.find(address);
  if (it == myObjectChannels.end()) return;
  eraseFrom(it->second, regionSet);
  if (!it->second.empty()) return;
  myObjectChannels.erase(it);
  // The group is left only when interactions do not use it either; otherwise they would stop
  // receiving on that channel.
  if (!address.isAnyAddr() && !myInteractionChannels.count(address) && connectMgr())
    connectMgr()->dropMulticastGroup(address, anyAddr());
}

// Region sets are kept per interaction class below each address. Only the first class on an
// address can cause a join; a second one finds the address already there.
void DtDistributedDataDistMgr::joinInteractionRegionSet(QORRti::DtInetAddr const& address,
                                                        unsigned long interactionClass, unsigned long regionSet) {
  bool const fresh = myInteractionChannels.count(address) == 0;
  appendOnce(myInteractionChannels[address][interactionClass], regionSet);
  if (fresh && !address.isAnyAddr() && !myObjectChannels.count(address) && connectMgr())
    connectMgr()->listenToMulticastGroup(address, anyAddr());
}

void DtDistributedDataDistMgr::dropInteractionRegionSet(QORRti::DtInetAddr const& address,
                                                        unsigned long interactionClass, unsigned long regionSet) {
  auto it = myInteractionChannels.find(address);
  if (it == myInteractionChannels.end()) return;
  auto cls = it->second.find(interactionClass);
  if (cls == it->second.end()) return;
  // The levels are emptied from the inside out: the class goes with its last region set, the
  // address with its last class. Leaving an empty level behind would make the address look used
  // and keep the group joined.
  eraseFrom(cls->second, regionSet);
  if (!cls->second.empty()) return;
  it->second.erase(cls);
  if (!it->second.empty()) return;
  myInteractionChannels.erase(it);
  if (!address.isAnyAddr() && !myObjectChannels.count(address) && connectMgr())
    connectMgr()->dropMulticastGroup(address, anyAddr());
}

// ---- tables (nothing here is sent) --------------------------------------------------------------------------

void DtDistributedDataDistMgr::addLocalRegion(DtDistributedRegion* region) {
  // From here on the table answers for the region: deleteDistributedRegion or destroyLists frees
  // it.
  myLocalRegions[region->handle()] = region;
}

// Only forgets the region; the caller still has to delete it.
void DtDistributedDataDistMgr::removeLocalRegion(unsigned long handle) { myLocalRegions.erase(handle); }

// The federate that announced a region or realization is kept with it: only that federate changes it later. A
// deletion taken from another federate would free the region while the announcer's list still holds it, and that
// federate's resign would then free it again.
void DtDistributedDataDistMgr::addRemoteRegion(DtDistributedRegion* region, unsigned long federate) {
  myRemoteRegions[region->handle()] = region;
  myRemoteRegionsByFederate[federate].push_back(region);
  myRemoteRegionOwner[region->handle()] = federate;
}

// Unlinks the region without freeing it. The federate must be the one that announced it, because
// only that federate's list is searched; with another number the pointer would stay in the
// announcer's list after the region is freed.
void DtDistributedDataDistMgr::removeRemoteRegion(unsigned long handle, unsigned long federate) {
  DtDistributedRegion* region = find(myRemoteRegions, handle);
  myRemoteRegions.erase(handle);
  myRemoteRegionOwner.erase(handle);
  if (region) eraseFrom(myRemoteRegionsByFederate, federate, region);
}

// The realization is listed by its own handle and by that of its region. Removal finds the second
// list through regionHandle(), so that handle must not change while the realization is in the
// tables.
void DtDistributedDataDistMgr::addLocalRegionRealization(DtRegionRealization* realization) {
  if (!realization) return;
  myLocalRealizations[realization->handle()] = realization;
  myLocalRealizationsByRegion[realization->regionHandle()].push_back(realization);
}

void DtDistributedDataDistMgr::removeLocalRegionRealization(unsigned long handle) {
  DtRegionRealization* realization = find(myLocalRealizations, handle);
  myLocalRealizations.erase(handle);
  if (realization) eraseFrom(myLocalRealizationsByRegion, realization->regionHandle(), realization);
}

void DtDistributedDataDistMgr::addRemoteRegionRealization(DtRegionRealization* realization, unsigned long federate) {
  if (!realization) return;
  myRemoteRealizations[realization->handle()] = realization;
  myRemoteRealizationsByFederate[federate].push_back(realization);
  myRemoteRealizationOwner[realization->handle()] = federate;
  myRemoteRealizationsByRegion[realization->regionHandle()].push_back(realization);
}

// Undoes all four entries made when the realization was added, but does not free it. As with
// regions, the federate must be the announcer.
void DtDistributedDataDistMgr::removeRemoteRegionRealization(unsigned long handle, unsigned long federate) {
  DtRegionRealization* realization = find(myRemoteRealizations, handle);
  myRemoteRealizations.erase(handle);
  myRemoteRealizationOwner.erase(handle);
  if (!realization) return;
  eraseFrom(myRemoteRealizationsByFederate, federate, realization);
  eraseFrom(myRemoteRealizationsByRegion, realization->regionHandle(), realization);
}

// ---- region services ---------------------------------------------------------------------------------------

unsigned long DtDistributedDataDistMgr::createRegion(std::set<unsigned long> const& dimensions) {
  DtSpaceInfo const* space = fom() ? fom()->spaceByHandle(1) : nullptr;
  if (!space) throw QORApi::RTIinternalError(L"Error constructing region");
  // The region starts with one extent and is known only locally. Nothing is sent until it gets a
  // realization or a modification is notified.
  auto region = std::make_unique<DtDistributedRegion>(uniqueRegionHandle(), space, dimensions, 1ul);
  unsigned long const handle = region->handle();
  addLocalRegion(region.release());
  return handle;
}

#if defined(QOR_LRC_13)
unsigned long DtDistributedDataDistMgr::createRegion(std::int64_t spaceHandle, unsigned long extentCount) {
  return createDistributedRegion(spaceHandle, extentCount)->handle();
}

// The region spans every dimension of its routing space over the full range.
DtDistributedRegion* DtDistributedDataDistMgr::createDistributedRegion(std::int64_t spaceHandle,
                                                                       unsigned long extentCount) {
  // A negative handle is ruled out before the cast, which would turn it into a large unsigned
  // number.
  DtSpaceInfo const* space =
      fom() && spaceHandle >= 0 ? fom()->spaceByHandle(static_cast<unsigned long>(spaceHandle)) : nullptr;
  if (!space) throw RTI::SpaceNotDefined("");
  if (extentCount == 0) throw RTI::InvalidExtents("");
  std::unique_ptr<DtDistributedRegion> region;
  DtRIDParameters const* p = params();
  DtSpaceInfo const* global = fom()->spaceByHandle(1);
  if (p && p->extend13and1516interop() != 0 && global) {
    // Federates of the 1516 generations know no routing spaces: the region lives in the global space, over the
    // handles that space gives the routing space's dimension names, so that both generations speak of the same
    // dimensions.
    constexpr unsigned long theNoDimension = 4294967295ul;  // what dimHandle answers for a name it lacks
    std::set<unsigned long> dimensions;
    // Names the global space lacks are left out. If it knows X as 4 and Y as 7 but has no Z, a
    // routing space of X, Y and Z gives a region over 4 and 7.
    for (unsigned long d = 0; d < space->dimensionCount(); ++d) {
      char const* name = space->dimName(d);
      if (!name) continue;
      unsigned long const handle = global->dimHandle(name);
      if (handle != theNoDimension) dimensions.insert(handle);
    }
    region = std::make_unique<DtDistributedRegion>(uniqueRegionHandle(), global, dimensions, extentCount);
  } else {
    region = std::make_unique<DtDistributedRegion>(uniqueRegionHandle(), space, extentCount);
  }
  DtDistributedRegion* const made = region.release();
  addLocalRegion(made);
  return made;
}
#endif

// Returns the region's realization for these default dimensions and makes and announces one if
// there is none yet. A null set counts as an empty one in the search. A region that is not in the
// local table gives null rather than an exception.
DtRegionRealization* DtDistributedDataDistMgr::getRegionRealization(DtDistributedRegion* region,
                                                                    std::set<unsigned long> const* dimensions) {
  if (!region || localDistributedRegion(region->handle()) != region) return nullptr;
  std::set<unsigned long> const none;
  std::set<unsigned long> const& wanted = dimensions ? *dimensions : none;
  auto known = myLocalRealizationsByRegion.find(region->handle());
  // Dimension sets must match exactly: a second request for {1, 2} gets the same realization,
  // while {1} gets one of its own.
  if (known != myLocalRealizationsByRegion.end())
    for (DtRegionRealization* r : known->second)
      if (r->defaultDimensionHandles() == wanted) return r;
  auto made = std::make_unique<DtRegionRealization>(uniqueRegionRealizationHandle(), region, dimensions);
  DtRegionRealization* realization = made.release();
  addLocalRegionRealization(realization);
  // The region must go out before the realization, because a receiver ignores a realization whose
  // region it does not know.
  sendNotifyRegionMsg(*region, false);
  sendRegionRealizationMsg(*realization, false);
  return realization;
}

void DtDistributedDataDistMgr::notifyAboutRegionModification(unsigned long handle) {
  DtDistributedRegion* region = localDistributedRegion(handle);
  if (!region) refuseNotLocal(handle, true);
  notifyAboutDistributedRegionModification(region);
}

// A null pointer or a region of another kind becomes null in the cast and is refused with an
// exception, whereas deleteRegion silently accepts both.
void DtDistributedDataDistMgr::notifyAboutRegionModification(DtRegion* region) {
  notifyAboutDistributedRegionModification(dynamic_cast<DtDistributedRegion*>(region));
}

// Tells the other federates first and then the local managers. A region without realizations is
// still committed and announced, but there is nothing to pass to the managers.
void DtDistributedDataDistMgr::notifyAboutDistributedRegionModification(DtDistributedRegion* region) {
  if (!region || localDistributedRegion(region->handle()) != region) refuseNotLocal();
  // Comes before the announcement, which reads the region's extents.
  region->commitModifications();
  sendNotifyRegionMsg(*region, false);
  auto realizations = myLocalRealizationsByRegion.find(region->handle());
  if (realizations == myLocalRealizationsByRegion.end()) return;
  // The loop walks a copy, so a realization added or removed by one of the managers cannot
  // invalidate it.
  std::vector<DtRegionRealization*> const changed = realizations->second;
  // Each realization reaches the object manager, then the interaction manager.
  for (DtRegionRealization* r : changed) {
    if (DtObjectDataDistMgr* objects = objDdmMgr()) objects->notifyAboutRegionModification(*r);
    if (DtInterDataDistMgr* inter = interDdmMgr()) inter->notifyAboutRegionModification(*r);
  }
}

void DtDistributedDataDistMgr::deleteRegion(unsigned long handle) {
  DtDistributedRegion* region = localDistributedRegion(handle);
  if (!region) refuseNotLocal(handle, false);
  deleteDistributedRegion(region);
}

void DtDistributedDataDistMgr::deleteRegion(DtRegion* region) {
  deleteDistributedRegion(dynamic_cast<DtDistributedRegion*>(region));
}

// The checks come before the first change, so a refused deletion leaves everything as it was.
// After them the realizations are freed, and the region goes last because they still refer to it.
void DtDistributedDataDistMgr::deleteDistributedRegion(DtDistributedRegion* region) {
  if (!region) return;
  // The default region is kept and freed by the manager itself: deleted here it would be freed twice.
  if (localDistributedRegion(region->handle()) != region || region == myDefaultRegion.get()) refuseNotLocal();
  if (region->inUse()) {
#if defined(QOR_LRC_13)
    throw RTI::RegionInUse("");
#else
    throw QORApi::RegionInUseForUpdateOrSubscription(L"");
#endif
  }
  unsigned long const handle = region->handle();
  auto list = myLocalRealizationsByRegion.find(handle);
  if (list != myLocalRealizationsByRegion.end()) {
    // A copy, because removeLocalRegionRealization shrinks the list in the table and erases it
    // with the last entry.
    std::vector<DtRegionRealization*> const realizations = list->second;
    for (DtRegionRealization* r : realizations) {
      // Both managers let go of the realization while it is still valid and listed; it is freed
      // only afterwards.
      if (DtObjectDataDistMgr* objects = objDdmMgr()) objects->deleteRegion(*r);
      if (DtInterDataDistMgr* inter = interDdmMgr()) inter->deleteRegion(*r);
      removeLocalRegionRealization(r->handle());
      delete r;
    }
    if (region->wasCommited()) sendDeleteRegionMsg(handle);
  }
  removeLocalRegion(handle);
  delete region;
}

// Changes the local region and sends nothing from here; the new bounds are announced through
// notifyAboutRegionModification.
void DtDistributedDataDistMgr::setRangeBounds(unsigned long region, unsigned long extent, unsigned long dimension,
                                              std::uint64_t lower, std::uint64_t upper) {
  DtDistributedRegion* local = localDistributedRegion(region);
  if (!local) refuseNotLocal(region, false);
  local->setDimensionExtent(extent, dimension, lower, upper);
}

void DtDistributedDataDistMgr::setRangeBounds(unsigned long region, unsigned long extent, DtDimBounds const& bounds) {
  DtDistributedRegion* local = localDistributedRegion(region);
  if (!local) refuseNotLocal(region, false);
  local->setDimensionExtent(extent, bounds);
}

// A handle is tried as a local region, then as a remote realization, then as a conveyed region.
// The handle of a remote region itself is not accepted, since other federates' regions are reached
// through their realizations.
DtDimBounds DtDistributedDataDistMgr::getRangeBounds(unsigned long region, unsigned long extent,
                                                     unsigned long dimension) {
  if (DtDistributedRegion* local = localDistributedRegion(region)) {
    // A local region has no bounds to report before its first commit, even if they were already
    // set.
    if (!local->validForService() || !local->wasCommited()) throw QORApi::InvalidRegion(L"");
    return local->getDimensionExtent(extent, dimension);
  }
  DtRegionRealization const* remote = remoteRegionRealization(region);
  // A conveyed handle is one this federate was just given with an interaction, and the standard lets a federate
  // ask for the bounds of the regions it is given so: refusing it would be another answer than the standard's.
  if (!remote) remote = conveyedRegion(region);
  if (!remote) throw QORApi::InvalidRegion(L"");
#if !defined(QOR_LRC_1516)
  // A dimension the realization lacks has no bounds to give: full-range bounds for it would be a wrong answer.
  // (The 1516-2000 realization refuses it itself.)
  if (!remote->hasDimension(dimension, true))
    throw QORApi::RegionDoesNotContainSpecifiedDimension(L"Error accessing region");
#endif
  return remote->getDimensionExtent(extent, dimension);
}

// Searches in the same order as getRangeBounds, but answers an unknown handle with false and
// leaves the output untouched instead of throwing. A local region needs no commit here.
bool DtDistributedDataDistMgr::getDimensionHandleSet(unsigned long region,
                                                     std::set<QORApi::DimensionHandle>& out) const {
  std::set<unsigned long> dimensions;
  if (DtDistributedRegion* local = localDistributedRegion(region))
    dimensions = local->dimensionHandles();
  else if (DtRegionRealization* remote = remoteRegionRealization(region))
    dimensions = remote->dimensionHandles(true);
  else if (DtRegionRealization* conveyed = conveyedRegion(region))
    dimensions = conveyed->dimensionHandles(true);
  else
    return false;
  QORApi::fillDimensionHandleSet(dimensions, out);
  return true;
}

// ---- announcements -----------------------------------------------------------------------------------------

void DtDistributedDataDistMgr::sendTwice(DtRtiMsg* message, bool dualTransmit) {
  // Not tested for null: the callers have already obtained the message from this connection
  // manager.
  DtConnectionMgr* cm = connectMgr();
  // The extra best-effort copy is left out when the internal transport is best effort itself, as
  // it would only repeat the same send. It has to come before the last call, which uses up the
  // message.
  if (dualTransmit && cm->internalTransportType() != QORRti::DtBestEffort)
    cm->sendStamped(*message, QORRti::DtBestEffort, anyAddr());
  // Deletes the message, so neither this method nor its callers may touch it afterwards.
  cm->sendStampedAndDelete(message, cm->internalTransportType(), anyAddr());
}

// Carries the complete extents, not just what changed, so a receiver can either build the region
// from the message or replace the extents it has. Without a connection manager or a message it
// does nothing.
void DtDistributedDataDistMgr::sendNotifyRegionMsg(DtDistributedRegion const& region, bool dualTransmit) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = cm ? static_cast<DtNotifyRegMsg*>(cm->create(DtNotifyRegMsgKind)) : nullptr;
  if (!message) return;
  message->setRegionHandle(region.handle());
  message->setSpaceHandle(region.getSpaceHandle());
  std::vector<DtMsgExtent> extents;
  for (DtRegionExtent const& extent : region.getExtents()) {
    DtMsgExtent wire;
    for (auto const& b : extent.bounds()) wire.push_back({b.first, b.second.getLowerBound(), b.second.getUpperBound()});
    extents.push_back(wire);
  }
  message->setExtents(extents);
  sendTwice(message, dualTransmit);
}

void DtDistributedDataDistMgr::sendRegionRealizationMsg(DtRegionRealization const& realization, bool dualTransmit) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = cm ? static_cast<DtRegionRealizationMsg*>(cm->create(DtRegionRealizationMsgKind)) : nullptr;
  if (!message) return;
  message->setRegionRealizationHandle(realization.handle());
  message->setRegionHandle(realization.regionHandle());
  // A realization made without dimensions sends an empty set, which the receiver turns back into a
  // null pointer for the constructor.
  message->setDimensionHandles(realization.defaultDimensionHandles());
  sendTwice(message, dualTransmit);
}

// One message per region is enough: the receiver removes the region's realizations along with it.
void DtDistributedDataDistMgr::sendDeleteRegionMsg(unsigned long handle) {
  DtConnectionMgr* cm = connectMgr();
  auto* message = cm ? static_cast<DtDeleteRegMsg*>(cm->create(DtDeleteRegMsgKind)) : nullptr;
  if (!message) return;
  message->setRegionHandle(handle);
  cm->sendStampedAndDelete(message, cm->internalTransportType(), anyAddr());
}

void DtDistributedDataDistMgr::addPendingNotifyRegion(DtRegionSet& regionSet) {
  addPendingNotifyRegion(regionSet.regionList());
}

// Queues realization handles, each at most once. Entries without a realization are skipped, as are
// handles already announced since the last postTick.
void DtDistributedDataDistMgr::addPendingNotifyRegion(DtRegionEntryList const& list) {
  for (auto const& entry : list.map())
    if (entry.second && !myNotifiedThisTick.count(entry.first)) myPendingNotifications.insert(entry.first);
}

void DtDistributedDataDistMgr::sendPendingNotifyRegion(bool dualTransmit) {
  // While transmission is held back the handles stay queued, and a later call sends them.
  if (!connectMgr() || connectMgr()->delayTransmit()) return;
  std::vector<DtDistributedRegion*> regions;
  std::vector<DtRegionRealization*> realizations;
  for (unsigned long handle : myPendingNotifications) {
    // The default realization is left out, since each manager makes its own under handle 0. A
    // realization deleted after it was queued is no longer found and is passed over.
    DtRegionRealization* r = handle == 0 ? nullptr : localRegionRealization(handle);
    if (!r) continue;
    // Realizations may share a region, which is then sent once: realizations 11 and 12 of region 5
    // make one region message and two realization messages.
    if (std::find(regions.begin(), regions.end(), r->region()) == regions.end()) regions.push_back(r->region());
    realizations.push_back(r);
    myNotifiedThisTick.insert(handle);
  }
  // All regions go out ahead of the realizations, so that receivers know the region each
  // realization names.
  for (DtDistributedRegion* region : regions) sendNotifyRegionMsg(*region, dualTransmit);
  for (DtRegionRealization* r : realizations) sendRegionRealizationMsg(*r, dualTransmit);
  myPendingNotifications.clear();
}

void DtDistributedDataDistMgr::postTick() {
  DtDataDistMgr::postTick();
  if (!myPendingNotifications.empty()) sendPendingNotifyRegion(false);
  // Ends the span in which a handle is announced only once; from the next tick on it can be queued
  // again.
  myNotifiedThisTick.clear();
}

// ---- received announcements --------------------------------------------------------------------------------

void DtDistributedDataDistMgr::notifyRegionCallback(DtRtiMsg const& message, void* self) {
  // The object pointer is the one given at registration. The message cast has no check of its own
  // and relies on each callback being registered for its own message kind alone.
  static_cast<DtDistributedDataDistMgr*>(self)->processNotifyRegion(static_cast<DtNotifyRegMsg const&>(message));
}
void DtDistributedDataDistMgr::deleteRegionCallback(DtRtiMsg const& message, void* self) {
  static_cast<DtDistributedDataDistMgr*>(self)->processDeleteRegion(static_cast<DtDeleteRegMsg const&>(message));
}
void DtDistributedDataDistMgr::regionRealizationCallback(DtRtiMsg const& message, void* self) {
  static_cast<DtDistributedDataDistMgr*>(self)->processRegionRealization(
      static_cast<DtRegionRealizationMsg const&>(message));
}

// Creates the remote region or updates the one already known, then passes its realizations to the
// managers. If the space is unknown the region is not kept, and realizations announced for it are
// then ignored too.
void DtDistributedDataDistMgr::processNotifyRegion(DtNotifyRegMsg const& message) {
  unsigned long const handle = message.regionHandle(), federate = message.federateHandle();
  std::vector<DtRegionExtent> const extents = extentsOf(message);
  DtDistributedRegion* region = remoteDistributedRegion(handle);
  bool const isNew = region == nullptr;
  if (region) {
    if (!fromOwner(handle, federate, "notification")) return;
    // The known region is changed in place, so the realizations that point to it stay valid.
    region->setExtents(extents.data(), extents.size());
  } else {
    DtSpaceInfo const* space = fom() ? fom()->spaceByHandle(message.spaceHandle()) : nullptr;
    if (!space) {
      QORRti::DtWarn("Received region %d from federate %dwith unknown space handle %d\n", static_cast<int>(handle),
                     static_cast<int>(federate), static_cast<int>(message.spaceHandle()));
      return;
    }
    region = new DtDistributedRegion(handle, space, extents.data(), extents.size());
    addRemoteRegion(region, federate);
  }
  auto list = myRemoteRealizationsByRegion.find(handle);
  if (list == myRemoteRealizationsByRegion.end()) return;
  std::vector<DtRegionRealization*> const realizations = list->second;
  // Each realization takes the region and reaches the interaction manager, then the object manager.
  for (DtRegionRealization* r : realizations) {
    r->setRegion(region);
    if (DtInterDataDistMgr* inter = interDdmMgr()) inter->processNotifyRegion(*r, isNew);
    if (DtObjectDataDistMgr* objects = objDdmMgr()) objects->processNotifyRegion(*r, isNew);
  }
}

void DtDistributedDataDistMgr::processRegionRealization(DtRegionRealizationMsg const& message) {
  unsigned long const handle = message.regionRealizationHandle(), federate = message.federateHandle();
  DtRegionRealization* realization = remoteRegionRealization(handle);
  bool const isNew = realization == nullptr;
  if (isNew) {
    DtDistributedRegion* region = remoteDistributedRegion(message.regionHandle());
    // The announcement is not kept for later: the realization is taken in only if it is announced
    // again once the region is known.
    if (!region) return;
    std::set<unsigned long> const dimensions = message.dimensionHandles();
    // The region's announcer is not compared with the sender, so a realization may name another
    // federate's region. processResign allows for this when it removes regions.
    realization = new DtRegionRealization(handle, region, dimensions.empty() ? nullptr : &dimensions);
    addRemoteRegionRealization(realization, federate);
  } else if (myRemoteRealizationOwner[handle] != federate) {
    QORRti::DtWarn("Region realization %lu from federate %lu, which federate %lu announced, ignored\n", handle,
                   federate, myRemoteRealizationOwner[handle]);
    return;
  }
  // A repeated announcement is passed on too: the managers test their overlaps again.
  if (DtInterDataDistMgr* inter = interDdmMgr()) inter->processNotifyRegion(*realization, isNew);
  if (DtObjectDataDistMgr* objects = objDdmMgr()) objects->processNotifyRegion(*realization, isNew);
}

// A region without a recorded owner passes. A message from a federate other than the announcer is
// reported with a warning and answered with false; the last word of the call only fills in that
// warning.
bool DtDistributedDataDistMgr::fromOwner(unsigned long region, unsigned long federate, char const* what) const {
  auto owner = myRemoteRegionOwner.find(region);
  if (owner == myRemoteRegionOwner.end() || owner->second == federate) return true;
  QORRti::DtWarn("Region %s about region %lu from federate %lu, which federate %lu announced, ignored\n", what, region,
                 federate, owner->second);
  return false;
}

void DtDistributedDataDistMgr::removeRemoteRealization(DtRegionRealization* realization) {
  // The object region sets that name the realization go with it, so that none keeps a dangling pointer; the
  // object manager hears of it first, then the interaction manager.
  if (DtObjectDataDistMgr* objects = objDdmMgr()) objects->processDeleteRegion(*realization);
  if (DtInterDataDistMgr* inter = interDdmMgr()) inter->processDeleteRegion(*realization);
  // The announcer is looked up here, so callers need not know it. It is passed by value and stays
  // correct although the call erases the entry it was read from.
  removeRemoteRegionRealization(realization->handle(), myRemoteRealizationOwner[realization->handle()]);
  delete realization;
}

void DtDistributedDataDistMgr::processDeleteRegion(DtDeleteRegMsg const& message) {
  unsigned long const handle = message.regionHandle(), federate = message.federateHandle();
  DtDistributedRegion* region = remoteDistributedRegion(handle);
  // A deletion for a region that is not known, such as one received a second time, is ignored
  // without a warning.
  if (!region || !fromOwner(handle, federate, "deletion")) return;
  auto list = myRemoteRealizationsByRegion.find(handle);
  if (list != myRemoteRealizationsByRegion.end()) {
    std::vector<DtRegionRealization*> const realizations = list->second;
    // The region's realizations go whichever federate announced them, and before the region they
    // point to is freed.
    for (DtRegionRealization* r : realizations) removeRemoteRealization(r);
  }
  removeRemoteRegion(handle, federate);
  delete region;
}

// Works in two passes. The first removes the federate's realizations, including those over other
// federates' regions; the second removes its regions. A federate that announced no regions is
// finished after the first pass.
void DtDistributedDataDistMgr::processResign(DtResignMsg const& message) {
  unsigned long const federate = message.federateHandle();
  auto realizations = myRemoteRealizationsByFederate.find(federate);
  if (realizations != myRemoteRealizationsByFederate.end()) {
    // A copy, because each removal takes an entry out of the federate's list and the last one
    // erases the list.
    std::vector<DtRegionRealization*> const list = realizations->second;
    for (DtRegionRealization* r : list) removeRemoteRealization(r);
  }
  auto regions = myRemoteRegionsByFederate.find(federate);
  if (regions == myRemoteRegionsByFederate.end()) return;
  std::vector<DtDistributedRegion*> const list = regions->second;
  // The whole list is taken out at once; removeRemoteRegion below then finds no list for this
  // federate and clears only the other tables.
  myRemoteRegionsByFederate.erase(regions);
  for (DtDistributedRegion* region : list) {
    // Realizations of other federates that named this region go with it: left, they would keep the freed region.
    auto named = myRemoteRealizationsByRegion.find(region->handle());
    if (named != myRemoteRealizationsByRegion.end()) {
      std::vector<DtRegionRealization*> const realizations = named->second;
      for (DtRegionRealization* r : realizations) removeRemoteRealization(r);
    }
    // Unlinked before it is freed, because the handle is still read from the region here.
    removeRemoteRegion(region->handle(), federate);
    delete region;
  }
}

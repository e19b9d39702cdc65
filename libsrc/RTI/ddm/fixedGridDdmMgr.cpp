/*
 * Keeps this federate's regions in a table that owns them, and keeps multicast membership in step
 * with the grid cells that its subscribed regions overlap. Two tables, one for objects and one for
 * interactions, map a cell's group address to the regions subscribed there; a group is joined when
 * an address enters the first of them and dropped when it has left both. Subscribing,
 * unsubscribing and committing new ranges all go through enter and leave, which rely on the tables
 * matching each subscribed region's committed ranges. Range changes therefore need
 * notifyAboutRegionModification before they move any group. Senders take their destination cells
 * from the same overlap computation, and receivers check a copy's cell number against the tables.
 */
#include "fixedGridDdmMgr.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#if defined(QOR_LRC_13)
#include <RTIexcept.hh>
#endif

#include "connectMgr.h"
#include "fixedGridInterDdmMgr.h"
#include "fixedGridObjDdmMgr.h"
#include "fixedGridRegion.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "objectMgr.h"
#include "spaceInfo.h"

using QORRti::DtInetAddr;

namespace {

DtInetAddr const& anyAddr() { return DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// Shared by the paths that are given a handle or region this manager does not hold; the exception
// type follows the API generation being built.
[[noreturn]] void notOurs() {
#if defined(QOR_LRC_13)
  throw RTI::RegionNotKnown("");
#else
  throw QORApi::RegionNotCreatedByThisFederate(L"");
#endif
}

}  // namespace

DtDataDistMgr* DtFixedGridDataDistMgr::create(DtManagerHost* federateMgr) {
  return new DtFixedGridDataDistMgr(federateMgr);
}

DtFixedGridDataDistMgr::DtFixedGridDataDistMgr(DtManagerHost* federateMgr)
    : DtFixedGridDataDistMgr(federateMgr, std::make_unique<DtFixedGrid>(federateMgr)) {}

DtFixedGridDataDistMgr::DtFixedGridDataDistMgr(DtManagerHost* federateMgr, std::unique_ptr<DtFixedGrid> grid)
    : DtDataDistMgr(federateMgr), myGrid(std::move(grid)) {}

// Regions are built with a raw pointer to the grid, and myGrid, declared after myRegions, would be
// destroyed before them. Clearing here destroys the regions while the grid still exists.
DtFixedGridDataDistMgr::~DtFixedGridDataDistMgr() { clearRegions(); }

DtFixedGridRegion* DtFixedGridDataDistMgr::localFixedGridRegion(std::uint64_t handle) const {
  auto it = myRegions.find(handle);
  return it == myRegions.end() ? nullptr : it->second.get();
}

#if defined(QOR_LRC_1516)
DtFixedGridRegion* DtFixedGridDataDistMgr::localFixedGridRegion(rti1516::RegionHandle handle) const {
  // The cast selects the integer overload, which does the lookup.
  return localFixedGridRegion(static_cast<std::uint64_t>(rti1516::makeRegionHandleImpl(handle)));
}
#endif

DtFixedGridRegion* DtFixedGridDataDistMgr::knownRegion(DtFixedGridDataDistMgr const* ddm,
                                                       QORApi::RegionHandle const& handle) {
#if defined(QOR_LRC_1516)
  DtFixedGridRegion* region = ddm ? ddm->localFixedGridRegion(handle) : nullptr;
#else
  DtFixedGridRegion* region = ddm ? ddm->localFixedGridRegion(QORApi::makeRegionHandleImpl(handle)) : nullptr;
#endif
  if (!region) throw QORApi::InvalidRegion(L"Region unknown.");
  return region;
}

DtFixedGridRegion* DtFixedGridDataDistMgr::stored(DtRegion* region) const {
  DtFixedGridRegion* mine = region ? localFixedGridRegion(region->handle()) : nullptr;
  // Comparing the pointer matters as well as finding the handle: each manager numbers its regions
  // from 1, so a region of another manager can carry a handle that exists here too.
  if (!mine || mine != region) notOurs();
  return mine;
}

// The requested dimensions are ignored: the region is made in the space with handle 1, with a
// single extent.
unsigned long DtFixedGridDataDistMgr::createRegion(std::set<unsigned long> const&) {
  DtSpaceInfo const* space = fom() ? fom()->spaceByHandle(1) : nullptr;
  if (!space) throw QORApi::RTIinternalError(L"Error constructing region: no routing space");
  std::uint64_t const handle = uniqueRegionHandle();
  addLocalRegion(std::make_unique<DtFixedGridRegion>(handle, space, myGrid.get(), 1));
  return handle;
}

#if defined(QOR_LRC_13)
// A region of the routing space with its extents.
unsigned long DtFixedGridDataDistMgr::createRegion(std::int64_t spaceHandle, unsigned long extentCount) {
  // A negative handle is turned away before the cast, which would make it a large unsigned number.
  DtSpaceInfo const* space =
      fom() && spaceHandle >= 0 ? fom()->spaceByHandle(static_cast<unsigned long>(spaceHandle)) : nullptr;
  if (!space) throw RTI::SpaceNotDefined("Error constructing region: no routing space");
  if (extentCount == 0) throw RTI::InvalidExtents("Error constructing region: no extents");
  std::uint64_t const handle = uniqueRegionHandle();
  addLocalRegion(std::make_unique<DtFixedGridRegion>(handle, space, myGrid.get(), static_cast<int>(extentCount)));
  return handle;
}
#endif

void DtFixedGridDataDistMgr::deleteRegion(DtRegion* region) {
  if (!region) return;
  DtFixedGridRegion* mine = stored(region);
  // Checked before anything is touched, so a refused deletion leaves the region and both managers
  // as they were.
  if (mine->inUse()) {
#if defined(QOR_LRC_13)
    throw RTI::RegionInUse("");
#else
    throw QORApi::RegionInUseForUpdateOrSubscription(L"");
#endif
  }
  // The fixed-grid object manager, then the interaction manager, drop their references to the region.
  if (DtObjectMgr* objects = objMgr()) objects->deleteRegion(*mine);
  if (auto* inter = dynamic_cast<DtFixedGridInterDataDistMgr*>(interMgr())) inter->deleteRegion(*mine);
  // This has to come last: it destroys the region, and until the calls above return, the managers
  // may still hold pointers to it.
  removeLocalRegion(mine->handle());
}

void DtFixedGridDataDistMgr::addLocalRegion(std::unique_ptr<DtFixedGridRegion> region) {
  unsigned long const handle = static_cast<unsigned long>(region->handle());
  // An entry already filed under the same handle is replaced, and its region destroyed.
  myRegions[handle] = std::move(region);
}

// The table owns its regions: the one taken out is deleted with the entry.
void DtFixedGridDataDistMgr::removeLocalRegion(unsigned long handle) { myRegions.erase(handle); }

void DtFixedGridDataDistMgr::deleteRegion(unsigned long handle) {
  DtFixedGridRegion* region = localFixedGridRegion(handle);
  // Unlike a null region pointer, which is ignored, an unknown handle throws.
  if (!region) notOurs();
  deleteRegion(static_cast<DtRegion*>(region));
}

std::uint64_t DtFixedGridDataDistMgr::maxUpperBound(std::int64_t space, std::uint64_t dimension) const {
  DtSpaceInfo const* info = fom() ? fom()->spaceByHandle(static_cast<unsigned long>(space)) : nullptr;
  DtDimInfo const* dim = info ? info->dimByHandle(dimension) : nullptr;
  // An unknown space or dimension sets no tighter limit than theAllOnes.
  return dim ? dim->maxBound() : DtRangeBounds::theAllOnes;
}

void DtFixedGridDataDistMgr::setRangeBounds(unsigned long handle, unsigned long extent, unsigned long dimension,
                                            std::uint64_t lower, std::uint64_t upper) {
  DtFixedGridRegion* region = localFixedGridRegion(handle);
  if (!region) notOurs();
  if (!region->dimensionHandles().count(dimension))
    throw QORApi::RegionDoesNotContainSpecifiedDimension(L"Error accessing region");
  // Both bounds are checked before either is stored, so a rejected call changes nothing. With a
  // maximum of 100, the range 0 to 100 passes, while 5 to 5 (empty) and 0 to 101 are refused.
  if (lower >= upper || upper > maxUpperBound(static_cast<std::int64_t>(region->getSpaceHandle()), dimension))
    throw QORApi::InvalidRangeBound(L"");
  region->setRangeLowerBound(extent, dimension, lower);
  region->setRangeUpperBound(extent, dimension, upper);
}

void DtFixedGridDataDistMgr::setRangeBounds(unsigned long handle, unsigned long extent, DtDimBounds const& bounds) {
  setRangeBounds(handle, extent, bounds.getDimension(), bounds.getLowerBound(), bounds.getUpperBound());
}

DtDimBounds DtFixedGridDataDistMgr::getRangeBounds(unsigned long handle, unsigned long extent,
                                                   unsigned long dimension) {
  DtFixedGridRegion* region = localFixedGridRegion(handle);
  if (!region) notOurs();
  DtDimBounds bounds(region->getRangeLowerBound(extent, dimension), region->getRangeUpperBound(extent, dimension),
                     DtRangeBounds::theAllOnes);
  bounds.setDimension(dimension);
  return bounds;
}

bool DtFixedGridDataDistMgr::getDimensionHandleSet(unsigned long handle, std::set<QORApi::DimensionHandle>& out) const {
  if (localFixedGridRegion(handle)) {
    // The grid supplies the answer because all regions share its dimensions; the handle only
    // decides whether there is a region to answer for.
    std::set<unsigned long> const dims(myGrid->dimensionHandles().begin(), myGrid->dimensionHandles().end());
    QORApi::fillDimensionHandleSet(dims, out);
  }
  return true;
}

void DtFixedGridDataDistMgr::getOverlapAddressSet(DtFixedGridRegion const& region, std::set<DtInetAddr>& out) const {
  myGrid->getOverlapAddressSet(region, out);
}

void DtFixedGridDataDistMgr::getSendAddressSet(DtFixedGridRegion const& region, std::set<DtInetAddr>& out) const {
  // Subscriptions do use the default ranges of an uncommitted region, but a send with one gets no
  // destination.
  if (!region.wasCommited()) return;
  getOverlapAddressSet(region, out);
  // The wildcard address is no group to send to, so it must not count as a cell.
  out.erase(anyAddr());
}

// ---- groups ---------------------------------------------------------------------------------------------------

std::uint32_t DtFixedGridDataDistMgr::cellNumber(DtInetAddr const& address) const {
  DtInetAddr const& base = myGrid->baseAddress();
  if (address.family() != base.family()) return 0;
  // For IPv4 the difference is taken modulo 2^32: base 0xFFFFFFF0 and address 0x00000010 give
  // offset 32, hence cell 33. An address just below the base wraps to a huge offset and ends up as
  // 0. For the other family nothing wraps, and the upper 64 bits must be equal.
  QORRti::DtU128 const a = address.toU128(), b = base.toU128();
  std::uint64_t offset = 0;
  if (address.family() == QORRti::DtInetUtils::DtInetAddrIPv4)
    offset = static_cast<std::uint32_t>(a.myLow - b.myLow);  // the grid's IPv4 addresses wrap at 2^32
  else if (a.myHigh == b.myHigh && a.myLow >= b.myLow)
    offset = a.myLow - b.myLow;
  else
    return 0;
  // Adding 1 keeps 0 free for "not named". The base itself is cell 1, offset 65534 is cell 65535,
  // and offset 65535 no longer fits in 16 bits and yields 0.
  return offset < 0xFFFFu ? static_cast<std::uint32_t>(offset + 1) : 0;
}

// Callers deal with cell 0 beforehand, so an entry too far from the base to be numbered cannot
// match here.
bool DtFixedGridDataDistMgr::listens(Table const& table, std::uint32_t cell) const {
  for (auto const& entry : table)
    if (cellNumber(entry.first) == cell) return true;
  return false;
}

void DtFixedGridDataDistMgr::objectCellsChanged() {
  // Does nothing when the object manager is absent or of another kind.
  if (auto* objects = dynamic_cast<DtFixedGridObjectDataDistMgr*>(objMgr())) objects->evaluateScope();
}

bool DtFixedGridDataDistMgr::held(DtInetAddr const& address) const {
  return myObjectTable.count(address) || myInteractionTable.count(address);
}

void DtFixedGridDataDistMgr::enter(Table& table, DtFixedGridRegion* region, std::set<DtInetAddr> const& addresses) {
  for (DtInetAddr const& address : addresses) {
    // Must be asked before the insertion below, which would make the address count as held and
    // suppress the join.
    if (!held(address) && connectMgr()) connectMgr()->listenToMulticastGroup(address, anyAddr());
    table[address].insert(region);
  }
}

void DtFixedGridDataDistMgr::leave(Table& table, DtFixedGridRegion* region, std::set<DtInetAddr> const& addresses) {
  for (DtInetAddr const& address : addresses) {
    auto it = table.find(address);
    if (it == table.end()) continue;
    it->second.erase(region);
    if (!it->second.empty()) continue;
    // Empty sets are not kept, because held looks only at whether an address has an entry. The
    // entry must be gone before held is asked, or the group would never be dropped.
    table.erase(it);
    if (!held(address) && connectMgr()) connectMgr()->dropMulticastGroup(address, anyAddr());
  }
}

// Only a region's first class of a kind joins groups, and only its last one leaves them.
void DtFixedGridDataDistMgr::subscribe(Table& table, DtFixedGridRegion* region, bool wasSubscribed) {
  if (wasSubscribed) return;
  std::set<DtInetAddr> addresses;
  getOverlapAddressSet(*region, addresses);
  enter(table, region, addresses);
}

void DtFixedGridDataDistMgr::unsubscribe(Table& table, DtFixedGridRegion* region, bool stillSubscribed) {
  if (stillSubscribed) return;
  std::set<DtInetAddr> addresses;
  // The cells are computed afresh rather than remembered. They match what was entered because a
  // commit on a subscribed region moves its table entries at once.
  getOverlapAddressSet(*region, addresses);
  leave(table, region, addresses);
}

void DtFixedGridDataDistMgr::subscribeObjectClass(std::uint64_t objectClass, DtFixedGridRegion* region) {
  DtFixedGridRegion* mine = stored(region);
  // The region's state is read before the class is added; afterwards it would already report a
  // subscription and its groups would never be joined.
  subscribe(myObjectTable, mine, mine->isSubscribedObjectClass());
  mine->subscribeObjectClass(objectClass);
  objectCellsChanged();
}

void DtFixedGridDataDistMgr::unsubscribeObjectClass(std::uint64_t objectClass, DtFixedGridRegion* region) {
  DtFixedGridRegion* mine = stored(region);
  // Here the class is removed first, so the check that follows tells whether another object class
  // still needs the groups.
  mine->unsubscribeObjectClass(objectClass);
  unsubscribe(myObjectTable, mine, mine->isSubscribedObjectClass());
  objectCellsChanged();
}

void DtFixedGridDataDistMgr::subscribeInteractionClass(std::uint64_t interactionClass, DtFixedGridRegion* region) {
  DtFixedGridRegion* mine = stored(region);
  // Objects and interactions are tracked apart: a region already subscribed for objects still
  // enters the interaction table, but groups held through the object table are not joined twice.
  subscribe(myInteractionTable, mine, mine->isSubscribedInteractionClass());
  mine->subscribeInteractionClass(interactionClass);
}

void DtFixedGridDataDistMgr::unsubscribeInteractionClass(std::uint64_t interactionClass, DtFixedGridRegion* region) {
  DtFixedGridRegion* mine = stored(region);
  mine->unsubscribeInteractionClass(interactionClass);
  unsubscribe(myInteractionTable, mine, mine->isSubscribedInteractionClass());
}

void DtFixedGridDataDistMgr::notifyAboutRegionModification(unsigned long handle) {
  DtFixedGridRegion* region = localFixedGridRegion(handle);
  if (!region) notOurs();
  notifyAboutRegionModification(static_cast<DtRegion*>(region));
}

void DtFixedGridDataDistMgr::notifyAboutRegionModification(DtRegion* region) {
  if (!region) notOurs();
  DtFixedGridRegion* mine = stored(region);
  bool const byObjects = mine->isSubscribedObjectClass(), byInteractions = mine->isSubscribedInteractionClass();
  // A subscribed region holds the groups of its committed ranges, the space's defaults before its first
  // commit included: those are the ones to move from. Counting them as none at the first commit would leave the
  // default cells joined after the last unsubscription, listing the region even once it is deleted, and the
  // federate would go on accepting updates and interactions of cells no subscribed region overlaps.
  std::set<DtInetAddr> before, after;
  if (byObjects || byInteractions) getOverlapAddressSet(*mine, before);
  mine->commitModifications();
  // Computed after the commit so that the address reflects the new ranges; unsubscribed regions
  // need it as well, hence its place before the early return.
  mine->setSendAddress(myGrid->getOverlapAddress(*mine));
  if (QORRti::DtNotifyLevel > 2) {
    QORRti::DtVerbose << "notifyAboutRegionModification " << mine->handle()
                      << " sendAddr: " << mine->sendAddress().toDtString(false) << "\n";
    // The committed bounds of every extent, by the names the grid's routing space gives its dimensions.
    DtSpaceInfo const* space = fom() ? fom()->spaceByName(myGrid->routingSpaceName().c_str()) : nullptr;
    if (space) {
      for (unsigned long extent = 0; extent < mine->getNumberOfExtents(); ++extent)
        for (std::uint64_t dimension : myGrid->dimensionHandles()) {
          char const* name = space->dimName(static_cast<unsigned long>(dimension));
          QORRti::DtVerbose << "\t" << (name ? name : "")
                            << " lower: " << mine->getRangeLowerBound(extent, static_cast<unsigned long>(dimension))
                            << " upper: " << mine->getRangeUpperBound(extent, static_cast<unsigned long>(dimension))
                            << "\n";
        }
    }
  }
  if (!byObjects && !byInteractions) return;
  getOverlapAddressSet(*mine, after);
  // Only the differences are moved. Going from cells A and B to B and C joins C and leaves A,
  // while membership of B is never interrupted.
  std::set<DtInetAddr> joined, left;
  for (DtInetAddr const& a : after)
    if (!before.count(a)) joined.insert(a);
  for (DtInetAddr const& a : before)
    if (!after.count(a)) left.insert(a);
  if (byInteractions) enter(myInteractionTable, mine, joined);
  if (byObjects) enter(myObjectTable, mine, joined);
  // When the region is subscribed for both kinds, this first call finds the address still held by
  // the object table and keeps the group; the object call then drops it, unless another region
  // holds it.
  if (byInteractions) leave(myInteractionTable, mine, left);
  if (byObjects) leave(myObjectTable, mine, left);
  // Runs once both tables are final, so scope is evaluated against the new cells.
  if (byObjects) objectCellsChanged();
}

void DtFixedGridDataDistMgr::clearRegions() {
  for (auto const& entry : myInteractionTable) {
    // A group in both tables was joined once, so it is taken out of the object table here to be
    // dropped only once.
    myObjectTable.erase(entry.first);
    if (connectMgr()) connectMgr()->dropMulticastGroup(entry.first, anyAddr());
  }
  myInteractionTable.clear();
  for (auto const& entry : myObjectTable)
    if (connectMgr()) connectMgr()->dropMulticastGroup(entry.first, anyAddr());
  myObjectTable.clear();
  // The regions go last, after both tables of raw pointers to them have been emptied.
  myRegions.clear();
}

/*
 * Keeps a group of realizations under one handle, with the union of their dimensions, and tests
 * groups for overlap. The base class holds the realizations and an optional bounding region, which
 * makeBoundingRegion creates; while it is null, the methods that update it do nothing. Interaction
 * sets can also be registered by class in their realizations, which hold plain pointers to them,
 * so unregister takes those entries back before a set is emptied or destroyed. Overlaps between
 * interaction sets are kept in a separate list by set handle.
 */
#include "regionSet.h"
#include "lrcGeneration.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <string>

#include "distributedRegion.h"
#include "interactionClassInfo.h"
#include "rtiMsgs.h"

void DtRegionSet::requireWireHandle(std::uint64_t handle, std::uint64_t federate) {
  // The limit itself passes: 4294967295 returns, while 4294967296 throws, since its low 32 bits
  // are 0 and would name a different set.
  if (handle <= theLargestWireHandle) return;
  throw QORApi::RTIinternalError(L"Region set handle " + std::to_wstring(handle) + L" of federate " +
                                   std::to_wstring(federate) + L" exceeds " + std::to_wstring(theLargestWireHandle) +
                                   L", the largest handle the 32-bit region set messages carry");
}

DtRegionSet::DtRegionSet() : myAddress(QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4)) {}

DtRegionSet::DtRegionSet(std::uint64_t handle, DtRegionRealization* realization) : DtRegionSet() {
  myHandle = handle;
  // The qualified call states what happens anyway: a derived override cannot run while the base is
  // being constructed, so no bounding region is filled from here.
  if (realization) DtRegionSet::addRegion(realization);
}

DtRegionSet::DtRegionSet(DtRegionSet const& other) : DtRegionSetFace(other) {
  QORRti::DtFatalError("DtRegionSet copy constructor not implemented\n");
}

DtRegionSet& DtRegionSet::operator=(DtRegionSet const&) {
  QORRti::DtFatalError("DtRegionSet assignment operator not implemented\n");
  return *this;
}

DtRegionSet::~DtRegionSet() = default;

void DtRegionSet::setRegionSetHandle(std::uint64_t handle) {
  myHandle = handle;
  if (myBoundingRegion) myBoundingRegion->setHandle(handle);
}

void DtRegionSet::addRegions(DtRegionEntryList const& list) {
  myRegions.addRegions(list);
  for (auto const& entry : list.map()) {
    // An entry made from a bare handle has no realization to ask, so it joins the list without
    // adding dimensions.
    if (!entry.second) continue;
    std::set<unsigned long> const dims = entry.second->dimensionHandles(true);
    myDimensions.insert(dims.begin(), dims.end());
  }
}

void DtRegionSet::addRegion(DtRegionRealization* realization) {
  if (!realization) return;
  myRegions.addRegion(realization);
  std::set<unsigned long> const dims = realization->dimensionHandles(true);
  myDimensions.insert(dims.begin(), dims.end());
}

void DtRegionSet::emptyRegions() {
  myRegions.removeAll();
  myDimensions.clear();
}

template <typename Message>
static void fillRegions(DtRegionEntryList const& regions, Message* message) {
  if (!message) return;
  message->reserveRegionSlots(regions.size());
  // The map keys are written, so entries without a realization are sent too, and the slots
  // reserved match the handles added.
  for (auto const& entry : regions.map()) message->addRegion(entry.first);
}

void DtRegionSet::fillInRegions(DtObjRegSetMsg* message) const { fillRegions(myRegions, message); }
void DtRegionSet::fillInRegions(DtInterRegSetMsg* message) const { fillRegions(myRegions, message); }

bool DtRegionSet::intersect(DtRegionRealization const& realization) const {
  for (auto const& entry : myRegions.map())
    if (entry.second && entry.second->intersect(realization)) return true;
  return false;
}

bool DtRegionSet::intersect(DtRegionSet const& other) const {
  for (auto const& entry : myRegions.map())
    if (entry.second && other.intersect(*entry.second)) return true;
  return false;
}

void DtRegionSet::makeBoundingRegion() {
  myBoundingRegion = std::make_unique<DtDistributedRegion>();
  myBoundingRegion->setHandle(myHandle);
}

void DtRegionSet::rebuildBoundingRegion() {
  if (!myBoundingRegion) return;
  // Collecting from the current members is what drops the extents of removed ones;
  // addToBoundingRegion can just add.
  std::vector<DtRegionExtent const*> extents;
  for (auto const& entry : regionList().map()) {
    if (!entry.second || !entry.second->region()) continue;
    for (DtRegionExtent const& extent : entry.second->region()->getExtents()) extents.push_back(&extent);
  }
  myBoundingRegion->setExtents(extents);
}

void DtRegionSet::addToBoundingRegion(DtRegionRealization const& realization) {
  if (!myBoundingRegion) return;
  DtDistributedRegion const* region = realization.region();
  myBoundingRegion->setSpace(region ? region->space() : nullptr);
  if (region && !region->getExtents().empty())
    myBoundingRegion->addExtents(region->getExtents().data(), region->getExtents().size());
}

// ---- interaction region sets ----------------------------------------------------------------------------------

DtInteractionRegionSet::DtInteractionRegionSet(DtInteractionClassInfo* classDesc) : myClass(classDesc) {
  makeBoundingRegion();
}

DtInteractionRegionSet::DtInteractionRegionSet(std::uint64_t handle, DtInteractionClassInfo* classDesc,
                                               DtRegionRealization* realization)
    : DtRegionSet(handle, nullptr), myClass(classDesc) {
  // The base constructor was given null so that the realization is added here, once the bounding
  // region exists; added by the base, it would reach the list and the dimensions but not the
  // bounding region.
  makeBoundingRegion();
  if (realization) addRegion(realization);
}

DtInteractionRegionSet::~DtInteractionRegionSet() {
  myBoundingRegion.reset();
  myOverlaps.clear();
  // Has to happen here, while the base's region list still exists. The realizations in it are
  // dereferenced, so they must still be alive.
  unregister();
}

void DtInteractionRegionSet::addRegion(DtRegionRealization* realization) {
  if (!realization) return;
  DtRegionSet::addRegion(realization);
  addToBoundingRegion(*realization);
}

void DtInteractionRegionSet::unregister() {
  std::uint64_t const cls = myClass ? static_cast<std::uint64_t>(myClass->handle()) : 0;
  for (auto const& entry : regionList().map()) {
    DtRegionRealization* r = entry.second;
    if (!r) continue;
    // The comparison with this matters because removal works by class: another set may have
    // replaced this one in the realization, and its entry has to stay.
    if (r->interSubRegSet(cls) == this) r->removeInterSubRegSet(this);
    if (r->interPasRegSet(cls) == this) r->removeInterPasRegSet(this);
    DtRegionSetList* pubs = r->interPubRegSetList(cls);
    if (pubs && pubs->contains(regionSetHandle())) r->removeInterPubRegSet(this);
  }
}

void DtInteractionRegionSet::emptyRegions() {
  // Unregistering walks the region list, so it has to come before the list is emptied.
  unregister();
  DtRegionSet::emptyRegions();
}

bool DtInteractionRegionSet::inUse() const {
  return myClass && static_cast<DtRegionSet const*>(myClass->subRegionSet()) == this;
}

void DtInteractionRegionSet::addPubRegions(DtInteractionRegionSet const& other) {
  for (auto const& entry : other.regionList().map()) {
    if (!entry.second) continue;
    addRegion(entry.second);
    entry.second->addInterPubRegSet(this);
  }
}

void DtInteractionRegionSet::addSubRegions(DtInteractionRegionSet const& other) {
  for (auto const& entry : other.regionList().map()) {
    if (!entry.second) continue;
    addRegion(entry.second);
    entry.second->addInterSubRegSet(this);
  }
}

void DtInteractionRegionSet::addOverlap(DtInteractionRegionSet* set) {
  if (set) myOverlaps.add(set->regionSetHandle(), set);
}

void DtInteractionRegionSet::emptyOverlaps() {
  // The other side drops this set first, then the entry here goes, so the list shrinks until first
  // gives null. The handles of both sets must be those the overlap was added under.
  while (DtRegionSet* first = myOverlaps.first()) {
    static_cast<DtInteractionRegionSet*>(first)->removeOverlap(regionSetHandle());
    myOverlaps.remove(first->regionSetHandle());
  }
}

void DtInteractionRegionSet::recalculateBoundingRegion() { rebuildBoundingRegion(); }

// Conveyed regions: a received interaction's sent regions narrowed to the dimensions of the class it is
// delivered as, under small handles that only this federate knows.
#include <QOR/qzutil/qzPrint.h>
#include "lrcGeneration.h"
#include <RTI/Exception.h>

#include <algorithm>
#include <iterator>

#include "distributedDdmMgr.h"
#include "fomClassMgr.h"

unsigned long DtDistributedDataDistMgr::constructConveyedRegion(DtRegionRealization const& source,
                                                                std::set<unsigned long> const& dimensions) {
  std::set<unsigned long> const own = source.dimensionHandles(true);
  std::set<unsigned long> shared;
  std::set_intersection(own.begin(), own.end(), dimensions.begin(), dimensions.end(),
                        std::inserter(shared, shared.end()));
  if (shared.empty()) return 0;
  DtSpaceInfo const* space = fom() ? fom()->spaceByHandle(1) : nullptr;
  if (!space) return 0;
  Conveyed* made = nullptr;
  unsigned long handle = 0;
  for (auto i = myConveyed.begin(); i != myConveyed.end();) {
    Conveyed& c = i->second;
    if (c.source == source.handle() && c.region->dimensionHandles() == shared) {
      made = &c;
      handle = i->first;
      break;
    }
    // A source that is gone can not come back under its handle: its narrowed copy goes too.
    if (!remoteRegionRealization(c.source) && c.source != source.handle()) {
      i = myConveyed.erase(i);
      continue;
    }
    ++i;
  }
  if (!made) {
    // The small numbers must stay below the first federate's handles.
    if (myNextConveyedNumber >= theHandlesPerFederate) destructConveyedRegions();
    handle = myNextConveyedNumber;
    Conveyed c;
    c.source = source.handle();
    c.region = std::make_unique<DtDistributedRegion>(handle, space, shared, 1);
    c.realization = std::make_unique<DtRegionRealization>(handle, c.region.get(), nullptr);
    made = &myConveyed.emplace(handle, std::move(c)).first->second;
    ++myNextConveyedNumber;
  }
  try {
    for (unsigned long d : shared) {
      DtDimBounds const bounds = source.getDimensionExtent(0, d);
      made->region->setDimensionExtent(0, d, bounds.getLowerBound(), bounds.getUpperBound());
    }
    // Committed, so that the federate's range-bound queries read what was written.
    made->region->commitModifications();
  } catch (QORApi::Exception const&) {
    QORRti::DtWarn(
        "QOR RTI: sent region %lu has bounds this federate's dimensions do not allow; it is not "
        "reported.\n",
        static_cast<unsigned long>(source.handle()));
    myConveyed.erase(handle);
    return 0;
  }
  return handle;
}

void DtDistributedDataDistMgr::destructConveyedRegions() {
  myNextConveyedNumber = 5;
  myConveyed.clear();
}

DtRegionRealization* DtDistributedDataDistMgr::conveyedRegion(unsigned long handle) const {
  auto i = myConveyed.find(handle);
  return i == myConveyed.end() ? nullptr : i->second.realization.get();
}

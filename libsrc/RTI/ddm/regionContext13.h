#pragma once

// Whether an HLA 1.3 region may be used with an attribute or interaction class of the given routing space: a
// region of the default space (0) goes with everything; otherwise the region must be of the class's space.
// With the 1.3/1516 interoperability switch the region lives in the global space: it then fits when it has,
// by name, every dimension of the class's space (or when the dimension counts differ, which says nothing).
#include <cstdint>

#include "distributedRegion.h"
#include "fomClassMgr.h"
#include "spaceInfo.h"

inline bool DtValidRegionContext13(DtFomClassMgr const* fom, bool interop, std::int64_t classSpace,
                                   DtRegion const& region) {
  std::uint64_t const regionSpace = region.getSpaceHandle();
  if (regionSpace == 0) return true;
  if (!interop) return classSpace >= 0 && static_cast<std::uint64_t>(classSpace) == regionSpace;
  DtSpaceInfo const* own = fom && classSpace >= 0 ? fom->spaceByHandle(static_cast<unsigned long>(classSpace)) : nullptr;
  DtSpaceInfo const* theirs = fom ? fom->spaceByHandle(static_cast<unsigned long>(regionSpace)) : nullptr;
  if (!own || !theirs) return false;
  if (own->dimensionCount() != region.dimensionHandles().size()) return true;
  for (unsigned long i = 0; i < own->dimensionCount(); ++i) {
    char const* name = own->dimName(i);
    unsigned long const handle = name ? theirs->dimHandle(name) : static_cast<unsigned long>(-1);
    if (!region.dimensionHandles().count(handle)) return false;
  }
  return true;
}

// An HLA 1.3 federate need not notify a region before its first use: a region of its own whose bounds are all
// set is committed, and announced, by the first service that uses it. One with a bound never set stays as it is.
// Mends a wrong result: without it that first service would match the region on extents other than those the
// federate has just set.
template <class Ddm>
inline void DtCommitOnFirstUse13(Ddm& ddm, DtDistributedRegion& region) {
  if (region.handle() == 0 || region.wasCommited() || !region.validForService() || !region.validExtents()) return;
  ddm.notifyAboutRegionModification(&region);
}

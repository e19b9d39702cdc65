#pragma once

// The geometry both plug-ins apply to their regions: the normalized box an instance needs around its position,
// whether an extent still holds it, and the extent a region is moved to (the box grown by the margin on each
// side). Free subscribe extents are handed out again last-freed-first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ddmNormalization.h"

struct DtImplicitDdmBox {
  DtNormalizedPoint lo;
  DtNormalizedPoint hi;
};

template <typename Normalization>
DtImplicitDdmBox DtImplicitDdmNeededBox(Normalization const& n, Dt3dVectorDbl const& location,
                                        Dt3dVectorDbl const& radius) {
  return {n.normalize(location - radius), n.normalize(location + radius)};
}

// The extent [low - d, high + d] with d = (high - low) * margin.
template <typename Normalization>
DtImplicitDdmBox DtImplicitDdmGrownBox(Normalization const& n, double margin, Dt3dVectorDbl const& low,
                                       Dt3dVectorDbl const& high) {
  Dt3dVectorDbl const d = (high - low) * margin;
  return {n.normalize(low - d), n.normalize(high + d)};
}

// bounds(i, lower, upper) gives the extent's committed bounds on the dimension of component i; corners equal
// to the bounds are inside.
template <typename Bounds>
bool DtImplicitDdmBoxOutside(DtImplicitDdmBox const& box, std::size_t dimensions, Bounds const& bounds) {
  for (std::size_t i = 0; i < dimensions && i < 3; ++i) {
    std::uint64_t lower = 0, upper = 0;
    bounds(i, lower, upper);
    if (box.lo[i] < lower || upper < box.hi[i]) return true;
  }
  return false;
}

// The subscribe extents given back by deleted instances; the one freed last is reused first.
class DtImplicitDdmFreeExtents {
 public:
  // A freed index, else the one addExtent() makes.
  template <typename AddExtent>
  unsigned long take(AddExtent const& addExtent) {
    if (myFree.empty()) return addExtent();
    unsigned long const extent = static_cast<unsigned long>(myFree.back());
    myFree.pop_back();
    return extent;
  }
  void give(unsigned long extent) { myFree.push_back(extent); }
  void clear() { myFree.clear(); }
  std::vector<std::uint64_t> const& indices() const { return myFree; }

 private:
  std::vector<std::uint64_t> myFree;
};

// The subscribe region's commits while no subscription of this federate names it (issue 60's goal: the sender's
// cost per update with the plug-in within 1.5 times without). Each commit sends the region whole, every extent,
// so committing it at every registration, deletion and re-centring costs a federate with N entities N extents a
// commit; while no subscription uses the region its extents route nothing to this federate, so those commits
// wait, and the first subscription with the region is preceded by one commit of them all. From then on every
// commit goes at once. While commits wait the committed bounds lag, so the extents are tested against the bounds
// last written on them, kept here.
class DtImplicitDdmIdleCommits {
 public:
  template <typename Commit>
  void commit(Commit const& send) {
    if (myInUse)
      send();
    else
      myPending = true;
  }
  template <typename Commit>
  void use(Commit const& send) {
    if (!myInUse && myPending) send();
    myInUse = true;
    myPending = false;
    myWritten.clear();
  }
  void reset() {
    myInUse = myPending = false;
    myWritten.clear();
  }
  // The bounds just written on an extent, component by component.
  void written(unsigned long extent, DtImplicitDdmBox const& box) {
    if (myInUse) return;
    if (extent >= myWritten.size()) myWritten.resize(extent + 1, box);
    myWritten[extent] = box;
  }
  // While commits wait, the bounds last written on the extent; else none (its committed bounds hold).
  DtImplicitDdmBox const* heldBounds(unsigned long extent) const {
    return !myInUse && extent < myWritten.size() ? &myWritten[extent] : nullptr;
  }

 private:
  bool myInUse = false;
  bool myPending = false;
  std::vector<DtImplicitDdmBox> myWritten;
};

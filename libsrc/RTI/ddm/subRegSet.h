#pragma once

#include "locRegSet.h"

// A local subscription region set, active or passive: what this federate subscribes through one combination
// of realizations. Its match records live on the subscribing class (the publication set's handle as key).
class DtSubRegionSet : public DtLocalRegionSet {
 public:
  DtSubRegionSet() = default;
  // The realization enters the region list only.
  DtSubRegionSet(std::uint64_t handle, DtRegionRealization* realization) : DtLocalRegionSet(handle, realization) {}

  // Registers this set with every listed realization as its active or passive subscription set.
  virtual void addRegions(DtRegionEntryList const& list, bool active);
  using DtRegionSet::addRegions;

  bool evaluateMatchingAfterLocalAdd(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                     DtAttributeHandleSet const& added) const override;
  bool evaluateMatchingAfterRemoteAdd(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                      DtAttributeHandleSet const& added) const override;
  using DtLocalRegionSet::evaluateMatchingAfterLocalRemove;
  using DtLocalRegionSet::evaluateMatchingAfterRemoteRemove;
  bool evaluateMatchingAfterLocalRemove(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                        DtAttributeHandleSet const& removed,
                                        DtAttributeHandleSet const& remaining) const override;
  bool evaluateMatchingAfterRemoteRemove(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                         DtAttributeHandleSet const& removed,
                                         DtAttributeHandleSet const& remaining) const override;
  // After the remote publication set's or this set's regions changed: true when some class matches it.
  virtual bool evaluateMatchingAfterRegionModification(DtObjectRegionSet const& remote) const;
  void moveAttrToOverlap(DtObjectRegionSet& set) override;
  void moveAttrToMatching(DtObjectRegionSet& set) override;
};

// The DDM's set behind the face an attribute record holds (only the DDM stores sets there).
inline DtSubRegionSet* subSetOf(DtRegionSetFace* face) { return static_cast<DtSubRegionSet*>(face); }
inline DtSubRegionSet const* subSetOf(DtRegionSetFace const* face) { return static_cast<DtSubRegionSet const*>(face); }

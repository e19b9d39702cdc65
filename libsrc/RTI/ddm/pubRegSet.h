#pragma once

#include "locRegSet.h"

// A local publication (update) region set: the objects and attributes this federate updates through one
// combination of realizations, on one multicast channel. Its match records live on the publishing class.
class DtPubRegionSet : public DtLocalRegionSet {
 public:
  DtPubRegionSet() = default;
  // The realization enters the region list only.
  DtPubRegionSet(std::uint64_t handle, DtRegionRealization* realization) : DtLocalRegionSet(handle, realization) {}
  // Takes every entry with a realization and registers with it.
  DtPubRegionSet(std::uint64_t handle, DtRegionEntryList const& list);

  void addRegions(DtRegionEntryList const& list) override;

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
  // Publication class P against subscription class S for the remote set h.
  virtual bool evaluateMatchingAfterAdd(std::uint64_t h, DtObjectClassInfo const& publisher,
                                        DtObjectClassInfo const& subscriber, DtAttributeHandleSet const& pubAttrs,
                                        DtAttributeHandleSet const& subAttrs) const;
  void moveAttrToOverlap(DtObjectRegionSet& set) override;
  void moveAttrToMatching(DtObjectRegionSet& set) override;
};

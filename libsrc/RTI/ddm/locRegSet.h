#pragma once

#include "objRegSet.h"

// A region set of this federate: how its matches with other federates' sets change when attributes come
// or go on either side. The publication and subscription sets give the rules.
class DtLocalRegionSet : public DtObjectRegionSet {
 public:
  using DtObjectRegionSet::DtObjectRegionSet;

  // True when something now matches.
  virtual bool evaluateMatchingAfterLocalAdd(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                             DtAttributeHandleSet const& added) const = 0;
  virtual bool evaluateMatchingAfterRemoteAdd(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                              DtAttributeHandleSet const& added) const = 0;
  // After this set lost attributes of the class: drops the class match with every set that no longer
  // matches for it, on both sides, and lists those no longer matched at all.
  virtual void evaluateMatchingAfterLocalRemove(DtObjectClassInfo const& classDesc, DtAttributeHandleSet const& removed,
                                                QORRti::DtList& unmatched);
  // After the remote set lost attributes of the class; true while the two still match.
  virtual bool evaluateMatchingAfterRemoteRemove(DtObjectRegionSet& remote, DtObjectClassInfo const& classDesc,
                                                 DtAttributeHandleSet const& removed);
  // True while the pair still matches for the class with the remaining attributes.
  virtual bool evaluateMatchingAfterLocalRemove(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                                DtAttributeHandleSet const& removed,
                                                DtAttributeHandleSet const& remaining) const = 0;
  virtual bool evaluateMatchingAfterRemoteRemove(DtObjectRegionSet const& remote, DtObjectClassInfo const& classDesc,
                                                 DtAttributeHandleSet const& removed,
                                                 DtAttributeHandleSet const& remaining) const = 0;
};

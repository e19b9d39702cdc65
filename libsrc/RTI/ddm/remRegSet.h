#pragma once

#include "objRegSet.h"

class DtObjectMgr;
class DtRtiObject;

// Another federate's publication or subscription region set as it announced it, with the associations it
// announced and a bounding region over its realizations. Its scope rules hand in-scope and out-of-scope
// changes of remote objects to the object manager.
class DtRemoteRegionSet : public DtObjectRegionSet {
 public:
  DtRemoteRegionSet();
  DtRemoteRegionSet(std::uint64_t handle, DtRegionRealization* realization);

  void addRegion(DtRegionRealization* realization) override;
  void moveAttrToOverlap(DtObjectRegionSet&) override {}
  void moveAttrToMatching(DtObjectRegionSet&) override {}
  virtual void recalculateBoundingRegion();
  // Discovers the associated objects the manager does not know yet.
  virtual void discoverObjects(DtObjectMgr& manager);
  virtual void evaluateScopeUpdates(DtObjectMgr& manager);
  virtual void evaluateScopeUpdates(DtRtiObject& object, DtObjectMgr& manager);
  // Extra attributes that this set no longer associates go out of scope.
  virtual void evaluateScopeUpdates(DtRtiObject& object, DtAttributeHandleSet const& extra, DtObjectMgr& manager);
  virtual void evaluateOutOfScopeUpdates(DtAttributeHandleSet const& set, DtObjectMgr& manager);
};

#pragma once

// A region set is the unit in which the distributed DDM publishes, subscribes, matches and assigns
// channels: realizations used together by one federate for one purpose, with a handle, the owning
// federate, the multicast address of its channel and the union of the realizations' dimensions.

#include <QOR/qzutil/qzInetAddr.h>

#include <cstdint>
#include <memory>
#include <set>

#include "regionRealization.h"
#include "regionSetFace.h"
#include "regionSetList.h"

class DtDistributedRegion;
class DtInteractionClassInfo;
class DtObjRegSetMsg;
class DtInterRegSetMsg;

class DtRegionSet : public DtRegionSetFace {
 public:
  // Region-set handles travel in 32-bit message fields; a larger one would arrive as another federate's set.
  static constexpr std::uint64_t theLargestWireHandle = 0xFFFFFFFFu;
  // RTIinternalError naming the limit unless the handle travels whole.
  static void requireWireHandle(std::uint64_t handle, std::uint64_t federate);

  DtRegionSet();
  // Adds the realization when it is not null.
  DtRegionSet(std::uint64_t handle, DtRegionRealization* realization);
  // Sets are shared by handle and referred to from realizations: a copy or an assignment is fatal.
  DtRegionSet(DtRegionSet const& other);
  DtRegionSet& operator=(DtRegionSet const& other);
  virtual ~DtRegionSet();

  // A bounding region takes the same handle.
  virtual void setRegionSetHandle(std::uint64_t handle);
  std::uint64_t regionSetHandle() const override { return myHandle; }
  virtual void setFederateHandle(std::uint64_t handle) { myFederateHandle = handle; }
  virtual std::uint64_t federateHandle() const { return myFederateHandle; }
  virtual void setAddress(QORRti::DtInetAddr const& address) { myAddress = address; }
  virtual QORRti::DtInetAddr const& address() const { return myAddress; }
  virtual void addRegions(DtRegionEntryList const& list);
  virtual void addRegionHdl(std::uint64_t handle) { myRegions.addRegionHdl(handle); }
  virtual void addRegion(DtRegionRealization* realization);
  // The dimensions are kept.
  virtual void removeRegion(std::uint64_t handle) { myRegions.remove(handle); }
  virtual void emptyRegions();
  // Reserves a slot per realization and writes the realization handles in ascending order.
  virtual void fillInRegions(DtObjRegSetMsg* message) const;
  virtual void fillInRegions(DtInterRegSetMsg* message) const;
  virtual DtRegionRealization* region(std::uint64_t handle) const { return myRegions.lookup(handle); }
  virtual DtDistributedRegion* boundingRegion() const { return myBoundingRegion.get(); }
  virtual bool inUse() const = 0;
  virtual bool isEmptyRegions() const { return myRegions.size() == 0; }
  virtual bool isMemberRegion(std::uint64_t handle) const { return myRegions.lookup(handle) != nullptr; }
  virtual bool isMemberRegion(DtRegionSet const& other) const { return myRegions.contains(other.myRegions); }
  virtual bool isMemberRegion(DtRegionSet const& other, std::uint64_t handle) const {
    return myRegions.contains(&other.myRegions, handle);
  }
  virtual bool isMemberRegions(DtRegionEntryList const& list) const { return myRegions.contains(list); }
  virtual unsigned long commonRegions(DtRegionSet const& other) const {
    return myRegions.commonRegions(other.myRegions);
  }
  virtual unsigned long commonRegions(DtRegionEntryList const& list) const { return myRegions.commonRegions(list); }
  virtual DtRegionEntryList const& regionList() const { return myRegions; }
  // Some realization here intersects the given one.
  virtual bool intersect(DtRegionRealization const& realization) const;
  virtual bool intersect(DtRegionSet const& other) const;
  bool hasDimensions() const override { return !myDimensions.empty(); }
  // Only object region sets keep matches.
  bool reachesSubscription(std::uint64_t) const override { return true; }
  virtual std::set<unsigned long> const& dimensionHandles() const { return myDimensions; }
  virtual unsigned long regionCount() const { return myRegions.size(); }

 protected:
  // Interaction and remote sets keep a bounding region: the union of their members' extents.
  void makeBoundingRegion();
  void addToBoundingRegion(DtRegionRealization const& realization);
  // The bounding region made anew from the members' extents.
  void rebuildBoundingRegion();
  std::unique_ptr<DtDistributedRegion> myBoundingRegion;

 private:
  std::uint64_t myHandle = 0;
  std::uint64_t myFederateHandle = 0;
  DtRegionEntryList myRegions;
  QORRti::DtInetAddr myAddress;
  std::set<unsigned long> myDimensions;
};

// The region set of one interaction class.
class DtInteractionRegionSet : public DtRegionSet {
 public:
  explicit DtInteractionRegionSet(DtInteractionClassInfo* classDesc);
  DtInteractionRegionSet(std::uint64_t handle, DtInteractionClassInfo* classDesc, DtRegionRealization* realization);
  // Unregisters from each realization where it is the registered set.
  ~DtInteractionRegionSet() override;

  void addRegion(DtRegionRealization* realization) override;
  // Unregisters, then empties; the bounding region keeps its extents until recalculated.
  void emptyRegions() override;
  // It is its class's active subscription set.
  bool inUse() const override;

  virtual DtInteractionClassInfo* classDesc() const { return myClass; }
  // The other set's realizations, registering this set as their publication (subscription) set.
  virtual void addPubRegions(DtInteractionRegionSet const& other);
  virtual void addSubRegions(DtInteractionRegionSet const& other);
  virtual void addOverlap(DtInteractionRegionSet* set);
  virtual void removeOverlap(std::uint64_t handle) { myOverlaps.remove(handle); }
  virtual DtRegionSetList const& overlaps() const { return myOverlaps; }
  virtual bool isOverlap(std::uint64_t handle) const { return myOverlaps.contains(handle); }
  virtual unsigned long overlapCount() const { return myOverlaps.count(); }
  // Removes the overlap on both sides.
  virtual void emptyOverlaps();
  virtual void recalculateBoundingRegion();

 private:
  void unregister();

  DtInteractionClassInfo* myClass;
  DtRegionSetList myOverlaps;
};

// The DDM's set behind the face an interaction class record holds (only the DDM stores sets there).
inline DtInteractionRegionSet* interactionSetOf(DtRegionSetFace* face) {
  return static_cast<DtInteractionRegionSet*>(face);
}
inline DtInteractionRegionSet const* interactionSetOf(DtRegionSetFace const* face) {
  return static_cast<DtInteractionRegionSet const*>(face);
}

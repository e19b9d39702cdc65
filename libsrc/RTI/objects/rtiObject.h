#pragma once

// The LRC's record of one object instance: classes, ownership sets and the embedded ownership request
// database, scope and update advisories, per-attribute transport, order and region set, the remote
// subscribers with the destination mask they make, the classes under which other federates discovered it,
// and the two halves of update-rate reduction (send tiers, receive thinning).

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/rtisupport/bitMask.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "attributeHandleSet.h"
#include "requestDb.h"

class DtAhvpBase;
class DtAhvps;
class DtFomClassMgr;
class DtObjectClassInfo;
class DtRegionSetFace;

// 0 the federate's own MOM federate object, 1 the MOM federation object, 2 an ordinary instance.
enum DtUpdateType { DtUpdateMomFederate = 0, DtUpdateMomFederation = 1, DtUpdateObject = 2 };

class DtRtiObject {
 public:
  using EmptyCreator = DtRtiObject* (*)();
  using RegisteredCreator = DtRtiObject* (*)(std::uint64_t, char const*, DtObjectClassInfo*, DtUpdateType);
  using DiscoveredCreator = DtRtiObject* (*)(std::uint64_t, char const*, DtObjectClassInfo*, DtObjectClassInfo*,
                                             DtUpdateType);

  // The records are made only through these, so that a plug-in's hook can substitute a subclass.
  static DtRtiObject* createEmptyObject();
  static DtRtiObject* createRegisteredObject(std::uint64_t handle, char const* name, DtObjectClassInfo* cls,
                                             DtUpdateType type);
  static DtRtiObject* createDiscoveredObject(std::uint64_t handle, char const* name, DtObjectClassInfo* actualClass,
                                             DtObjectClassInfo* knownClass, DtUpdateType type);
  static void setEmptyCreatorFunction(EmptyCreator fn) { theEmptyCreator = fn; }
  static void setRegisteredCreatorFunction(RegisteredCreator fn) { theRegisteredCreator = fn; }
  static void setDiscoveredCreatorFunction(DiscoveredCreator fn) { theDiscoveredCreator = fn; }
  static void setUseDiscoveredClass(bool on) { theUseDiscoveredClass = on; }
  static bool useDiscoveredClass() { return theUseDiscoveredClass; }

  DtRtiObject();
  DtRtiObject(std::uint64_t handle, char const* name, DtObjectClassInfo* cls, DtUpdateType type);
  DtRtiObject(std::uint64_t handle, char const* name, DtObjectClassInfo* actualClass, DtObjectClassInfo* knownClass,
              DtUpdateType type);
  // A copy takes the identity, ownership and per-attribute transport, order, region set and destinations; it
  // starts without requests, scope, update advisories, subscribers, discovered classes or rate tiers.
  DtRtiObject(DtRtiObject const& other);
  // Takes the identity, ownership, destination override and per-attribute settings; keeps its own owner handle,
  // update type, requests, scope, update advisories, discovered classes, destination timing and attribute owners.
  DtRtiObject& operator=(DtRtiObject const& other);
  virtual ~DtRtiObject();

  // Identity and class.
  virtual std::uint64_t objHandle() const { return myHandle; }
  virtual std::uint64_t id() const { return myHandle; }
  virtual void setObjHandle(std::uint64_t handle) { myHandle = handle; }
  // Null in an empty record.
  virtual char const* objName() const { return myHasName ? myName.c_str() : nullptr; }
  virtual void setObjName(char const* name);
  virtual std::uint64_t actualClassHandle() const { return myActualClassHandle; }
  virtual std::uint64_t knownClassHandle() const { return myKnownClassHandle; }
  virtual DtObjectClassInfo* actualClass() const { return myActualClass; }
  virtual DtObjectClassInfo* knownClass() const { return myKnownClass; }
  virtual void setKnownClass(DtObjectClassInfo* cls);
  virtual bool isOfActualClass(std::uint64_t classHandle) const;
  virtual bool isOfKnownClass(std::uint64_t classHandle) const;
  virtual DtUpdateType updateType() const { return myUpdateType; }
  virtual void setIsKnown(bool on) { myKnown = on; }
  virtual bool isKnown() const { return myKnown; }
  virtual void markAsUpdated() { myUpdated = true; }
  virtual bool hasBeenUpdated() const { return myUpdated; }
  virtual void markAsReflected() { myReflected = true; }
  virtual bool hasBeenReflected() const { return myReflected; }
  virtual void setOwnerHandle(std::uint64_t federate) { myOwnerHandle = federate; }
  virtual std::uint64_t ownerHandle() const { return myOwnerHandle; }
  virtual unsigned long numAttributes() const { return myAttrs.size(); }

  // Ownership sets; the references are valid until the next change.
  virtual DtAttributeHandleSet const& ownedAttrs() const { return myOwned; }
  virtual DtAttributeHandleSet const& lrcManagedAttrs() const { return myLrcManaged; }
  virtual DtAttributeHandleSet const& rtiOwnedAttrs() const { return myRtiOwned; }
  virtual DtAttributeHandleSet const& divestingAttrs() const { return myDivesting; }
  virtual DtAttributeHandleSet const& divestedAttrs() const { return myDivested; }
  virtual DtAttributeHandleSet const& uncondRequestedAttrs() const { return myUncondRequested; }
  virtual DtAttributeHandleSet const& ifAvailRequestedAttrs() const { return myIfAvailRequested; }
  virtual bool owned(std::uint64_t a) const { return myOwned.isMember(a); }
  virtual bool rtiOwned(std::uint64_t a) const { return myRtiOwned.isMember(a); }
  // The unowned set, not the LRC-managed one.
  virtual bool lrcManaged(std::uint64_t a) const { return myUnowned.isMember(a); }
  virtual bool pendingUncondRequest(std::uint64_t a) const { return myUncondRequested.isMember(a); }
  virtual bool pendingRequestIfAvail(std::uint64_t a) const { return myIfAvailRequested.isMember(a); }
  virtual bool ownPriviledgeToDelete() const { return owned(0); }
  // The owned part of the set, kept in one scratch set: valid until the next call.
  virtual DtAttributeHandleSet const& filterOwned(DtAttributeHandleSet const& set);
  virtual void releaseAttrs(DtAttributeHandleSet const& set);
  virtual void takeAttrs(DtAttributeHandleSet const& set);

  // Reflected values are filtered by this federate's subscriptions of the known class under the region-set
  // key an update carries (0: the class-wide subscription).
  virtual bool expecting(std::uint64_t attribute, unsigned long regionSet) const;
  virtual unsigned expectedCount(DtAhvps const& values, unsigned long regionSet) const;
  // out holds copies of the expected pairs that carry a value: an empty value is no value.
  virtual void selectExpected(DtAhvps& out, DtAhvps const& values, unsigned long regionSet) const;
  virtual void removeUnexpected(DtAhvps& values, unsigned long regionSet) const;
  virtual void giveToLrc(DtAttributeHandleSet const& set);
  virtual void divestToLrc(DtAttributeHandleSet const& set);
  virtual void giveToRti(DtAttributeHandleSet const& set);
  virtual void lrcUnmanage(DtAttributeHandleSet const& set);
  virtual void takeFromLrc(DtAttributeHandleSet const& set);
  virtual void addRequest(DtAttributeHandleSet const& set, bool ifAvailable);
  virtual void removeRequest(DtAttributeHandleSet const& set);
  virtual void addDivesting(DtAttributeHandleSet const& set);
  virtual void removeDivesting(DtAttributeHandleSet const& set);
  virtual void cancelDivest(DtAttributeHandleSet const& set);

  // The request database.
  virtual void addRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t f) {
    myRequests.addRemoteRequest(set, f);
  }
  virtual void removeRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t f) {
    myRequests.removeRemoteRequest(set, f);
  }
  virtual std::uint64_t pendingRemoteRequest(std::uint64_t a) const { return myRequests.pendingRemoteRequest(a); }
  virtual void addPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t f) {
    myRequests.addPendingConfirm(set, f);
  }
  virtual void removePendingConfirm(DtAttributeHandleSet const& set, std::uint64_t f) {
    myRequests.removePendingConfirm(set, f);
  }
  virtual void removePendingConfirm(DtAttributeHandleSet const& set) { myRequests.removePendingConfirm(set); }
  virtual void addSkipPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t f) {
    myRequests.addSkipPendingConfirm(set, f);
  }
  virtual void removeSkipPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t f) {
    myRequests.removeSkipPendingConfirm(set, f);
  }
  virtual void removePendingSkipConfirm(DtAttributeHandleSet const& set) { myRequests.removePendingSkipConfirm(set); }
  virtual std::uint64_t pendingConfirm(std::uint64_t a) const { return myRequests.pendingConfirm(a); }
  virtual std::uint64_t pendingSkipConfirm(std::uint64_t a) const { return myRequests.pendingSkipConfirm(a); }
  virtual DtAttributeHandleSet const& pendingSkipConfirmAttributes() const {
    return myRequests.pendingSkipConfirmAttributes();
  }
  virtual DtAttributeHandleSet pendingSkipConfirmByFed(std::uint64_t f) const {
    return myRequests.pendingSkipConfirmByFed(f);
  }
  virtual DtAttributeHandleSet requestedByFed(std::uint64_t f, bool confirmations) const {
    return myRequests.requestedByFed(f, confirmations);
  }
  virtual DtAttributeHandleSet pendingConfirmByFed(std::uint64_t f) const { return myRequests.pendingConfirmByFed(f); }
  virtual DtAttributeHandleSet canceledRequestSet() const { return myRequests.canceledRequestSet(); }
  virtual std::uint64_t unavailablePendingRequests(DtAttributeHandleSet* out) {
    return myRequests.unavailablePendingRequests(out);
  }
  virtual void cancelRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t f) {
    myRequests.cancelRemoteRequest(set, f);
  }
  virtual void cancelAllRemoteRequests(DtAttributeHandleSet const& set) { myRequests.cancelAllRemoteRequest(set); }
  virtual void removeCanceledRequests(DtAttributeHandleSet const& set) { myRequests.removeCanceledRequests(set); }
  virtual bool isRequestCanceled(std::uint64_t a) const { return myRequests.isRequestCanceled(a); }
  virtual unsigned long requestCount() const { return myRequests.requestCount(); }
  virtual unsigned long confirmCount() const { return myRequests.confirmCount(); }
  virtual DtAttributeHandleSet const& requestedAttributes() const { return myRequests.requestedAttributes(); }
  virtual DtAttributeHandleSet const& pendingConfirmAttributes() const { return myRequests.pendingConfirmAttributes(); }
  // The federate served first; then, unless keepPending, its attributes are released here.
  virtual std::uint64_t releaseRequested(DtAttributeHandleSet const& set, DtAttributeHandleSet* out, bool keepPending);
  virtual std::uint64_t releaseConfirm(DtAttributeHandleSet const& set, DtAttributeHandleSet* out);

  // Scope and update advisories.
  virtual bool inScope(std::uint64_t a) const { return myInScope.isMember(a); }
  virtual bool inScope() const { return !myInScope.isEmpty(); }
  virtual DtAttributeHandleSet const& inScopeAttrs() const { return myInScope; }
  virtual void addToScope(std::uint64_t a) { myInScope.add(a); }
  virtual void addToScope(DtAttributeHandleSet const& set) { myInScope = myInScope.setUnion(set); }
  virtual void removeFromScope(std::uint64_t a) { myInScope.remove(a); }
  virtual void removeFromScope(DtAttributeHandleSet const& set) { myInScope = myInScope.removeSetIntersection(set); }
  virtual bool isUpdateOn(std::uint64_t a) const { return myUpdateOn.isMember(a); }
  virtual bool isUpdateOn() const { return !myUpdateOn.isEmpty(); }
  virtual void turnUpdateOn(std::uint64_t a) { myUpdateOn.add(a); }
  virtual void turnUpdateOn(DtAttributeHandleSet const& set) { myUpdateOn = myUpdateOn.setUnion(set); }
  virtual void turnUpdateOff(std::uint64_t a) { myUpdateOn.remove(a); }
  virtual void turnUpdateOff(DtAttributeHandleSet const& set) { myUpdateOn = myUpdateOn.removeSetIntersection(set); }
  // Owned attributes whose updates are on, and owned ones whose updates are off.
  virtual DtAttributeHandleSet updateOnAttrs() const { return myOwned.setIntersection(myUpdateOn); }
  virtual DtAttributeHandleSet updateOffAttrs() const { return myOwned.removeSetIntersection(myUpdateOn); }

  // Per-attribute transport, order and region set; AttributeNotDefined for a handle beyond the class.
  virtual unsigned attrTransport(std::uint64_t a) const;
  virtual unsigned attrOrder(std::uint64_t a) const;
  virtual void setAttrTransport(std::uint64_t a, unsigned transport);
  virtual void setAttrOrder(std::uint64_t a, unsigned order);
  // The DDM's publication set of the attribute (the DDM's own kind behind the face).
  virtual void setRegionSet(std::uint64_t a, DtRegionSetFace* regionSet);
  virtual DtRegionSetFace* regionSet(std::uint64_t a) const;
  virtual std::uint64_t regionSetHandle(std::uint64_t a) const;
  // No region set, or one with dimensions.
  virtual bool attrHasDimensions(std::uint64_t a) const;

  // Remote subscribers and destinations.
  virtual void addRemoteSubscribe(std::uint64_t federate, std::uint64_t a);
  virtual void removeRemoteSubscribe(std::uint64_t federate, std::uint64_t a);
  virtual void remoteSubscribe(std::uint64_t federate, std::uint64_t a);
  virtual void remoteSubscribe(std::uint64_t federate, DtAttributeHandleSet const& set);
  virtual void remotePassiveSubscribe(std::uint64_t federate, std::uint64_t a);
  virtual void remotePassiveSubscribe(std::uint64_t federate, DtAttributeHandleSet const& set);
  virtual void remoteUnsubscribe(std::uint64_t federate, std::uint64_t a) { removeRemoteSubscribe(federate, a); }
  virtual void remoteUnsubscribe(std::uint64_t federate, DtAttributeHandleSet const& set);
  virtual void remoteUnsubscribe(std::uint64_t federate);
  // Federate f subscribes through its region set r: recorded, and updates turned on, unless the attribute's
  // publication set does not match-overlap r. Owned attributes only.
  virtual void remoteSubscribeRegion(std::uint64_t federate, std::uint64_t r, std::uint64_t a);
  virtual void remoteSubscribeRegion(std::uint64_t federate, std::uint64_t r, DtAttributeHandleSet const& set);
  virtual void remoteUnsubscribeRegion(std::uint64_t federate, std::uint64_t r, std::uint64_t a);
  virtual void remoteUnsubscribeRegion(std::uint64_t federate, std::uint64_t r, DtAttributeHandleSet const& set);
  // Every attribute.
  virtual void remoteUnsubscribeRegion(std::uint64_t federate, std::uint64_t r);
  virtual void divestRemoteSubscriptions(DtAttributeHandleSet const& set);
  virtual void acquireRemoteSubscriptions(DtAttributeHandleSet const& set, DtFomClassMgr* fom);
  virtual void setDiscoveredClass(std::uint64_t federate, DtObjectClassInfo const& cls);
  virtual void removeDiscoveredClass(std::uint64_t federate);
  virtual std::uint64_t discoveredClass(std::uint64_t federate) const;
  virtual bool isDiscovered(std::uint64_t federate) const;
  virtual std::unique_ptr<DtBitMask> getDestinations() const;
  virtual std::unique_ptr<DtBitMask> getDestinations(DtAttributeHandleSet const& set) const;
  virtual std::unique_ptr<DtBitMask> getDestinations(DtAhvpBase const& values) const;
  virtual void getBaseClassDestinations(DtBitMask& mask, DtAhvpBase const& values, DtObjectClassInfo* cls) const;
  virtual void overrideDestinations(DtBitMask const& mask);
  virtual void setAllDestinations();
  // The mask of the attribute owners (attribute 0's excepted) and of the object's owner; a new one for null.
  virtual DtBitMask* getAttributeOwnerDestinationMask(DtBitMask* mask) const;
  void setTimeToUseDestinations(double when) { myTimeToUseDestinations = when; }
  double timeToUseDestinations() const { return myTimeToUseDestinations; }
  void addAttributeOwner(std::uint64_t federate, DtAttributeHandleSet const& set);

  // Update-rate reduction. One series of rate tiers per attribute from the FOM's update rates, numbered from 1 in
  // their order (by name).
  void initUpdateRates(QORRti::DtFedTarget::UpdateRateSet const& rates);
  // The rate of the attribute's next due tier; AttributeNotDefined "Attribute Not Defined" without one.
  double getUpdateRate(std::uint64_t a) const;
  virtual std::uint32_t computeAttrOffset(std::uint64_t a);
  virtual bool okToReceive(std::uint64_t a, float tolerance);

  DtRtiObject* self() const { return const_cast<DtRtiObject*>(this); }

  // The instance's save packet (kind 5): classes, ownership sets, per-attribute order and transport, the
  // discovered classes and the first requester of each requested or confirmation-pending attribute.
  virtual std::uint32_t encodedLength() const;
  // Into a buffer of at least encodedLength() bytes.
  virtual void encode(char* buffer) const;
  // False, with the record unchanged, for a packet that is not a whole instance packet of this FOM.
  virtual bool decode(unsigned char const* packet, DtFomClassMgr* fom);

 private:
  struct DtObjectAttrInfo {
    // One rate tier: due 0 means not yet scheduled.
    struct tuple {
      tuple() = default;
      tuple(std::uint32_t n, float r, double d) : number(n), rate(r), due(d) {}
      std::uint32_t number;
      float rate;
      double due;
    };
    unsigned transport = 0;
    unsigned order = 0;
    DtRegionSetFace* regionSet = nullptr;
    std::set<std::uint64_t> subscribers;
    std::map<std::uint64_t, std::uint64_t> regionToFed;
    std::map<std::uint64_t, std::uint64_t> fedToRegion;
    std::unique_ptr<DtBitMask> destinations;
    double nextReceiveTime = 0.0;
    std::deque<tuple> tiers;
  };
  void makeEntries(DtObjectClassInfo* from);
  void copyEntries(DtRtiObject const& other);
  bool inRange(std::uint64_t a) const { return a < myAttrs.size(); }
  DtObjectAttrInfo const& entry(std::uint64_t a) const;
  void setFedBit(DtObjectAttrInfo& attr, std::uint64_t federate, bool on) const;
  void forgetSubscriptions(DtObjectAttrInfo& attr, std::uint64_t federate);
  std::unique_ptr<DtBitMask> startMask() const;

  std::uint64_t myHandle = 0;
  std::uint64_t myActualClassHandle = 0;
  std::uint64_t myKnownClassHandle = 0;
  std::string myName;
  bool myHasName = false;
  DtAttributeHandleSet myOwned;
  DtAttributeHandleSet myScratch;
  bool myKnown = false;
  std::uint64_t myOwnerHandle = 0;
  bool myUpdated = false;
  bool myReflected = false;
  DtUpdateType myUpdateType = DtUpdateObject;
  DtAttributeHandleSet myLrcManaged;
  DtAttributeHandleSet myUnowned;
  DtAttributeHandleSet myDivested;
  DtAttributeHandleSet myRtiOwned;
  DtAttributeHandleSet myUncondRequested;
  DtAttributeHandleSet myIfAvailRequested;
  DtAttributeHandleSet myDivesting;
  DtRequestDatabase myRequests;
  DtObjectClassInfo* myActualClass = nullptr;
  DtObjectClassInfo* myKnownClass = nullptr;
  DtAttributeHandleSet myInScope;
  DtAttributeHandleSet myUpdateOn;
  std::map<std::uint64_t, std::uint64_t> myDiscoveredClasses;
  std::vector<DtObjectAttrInfo> myAttrs;
  std::unique_ptr<DtBitMask> myOverride;
  double myTimeToUseDestinations = 0.0;
  std::map<std::uint64_t, std::uint64_t> myAttributeOwners;
  std::map<float, DtObjectAttrInfo::tuple> myDueTiers;

  static EmptyCreator theEmptyCreator;
  static RegisteredCreator theRegisteredCreator;
  static DiscoveredCreator theDiscoveredCreator;
  // Set by every object manager made, perhaps by ambassadors of one process at once.
  static std::atomic<bool> theUseDiscoveredClass;
  // Wall-clock time of the receive thinning and the rate tiers.
  static QORRti::DtClock aClock;
};

/*
 * Declares the per-attribute record that holds FOM properties beside local and remote declaration
 * state. Most access goes through small inline getters and setters that do no checking, so callers
 * are responsible for consistent values. The local subscription has three sources, a flag and two
 * region-set pointers, which subscribed() combines. Remote federates are tracked in a set for
 * plain subscriptions and a map for those with regions. The same... methods compare two records
 * property by property and ignore declaration state.
 */
#pragma once

// The record of one class attribute: its FOM properties and the declaration state of the local and the
// remote federates for it.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <map>
#include <set>

// A forward declaration is enough here because the record only stores and returns pointers to this
// type.
class DtRegionSetFace;

// Final, so that the engine's reads of a record bind directly (issue 110).
class DtAttrInfo final {
 public:
  static QORRti::DtString const thePrivilegeToDelete;
  static QORRti::DtString const thePrivilegeToDeleteObject;
  static QORRti::DtString const theHlaPrivilegeToDeleteObject;

  DtAttrInfo();
  // The handle is widened to 64 bits unsigned, so a negative int would become a very large number:
  // -1 turns into 2^64 - 1.
  DtAttrInfo(char const* name, int handle);
  // Region-set links, remote region subscriptions and the rate name are not carried.
  DtAttrInfo(DtAttrInfo const& other);
  DtAttrInfo& operator=(DtAttrInfo const& other);
  // Deletes neither region set, so whoever created them must release them.
  virtual ~DtAttrInfo();

  // Changing the type also changes how isName() compares, including which privilege names a record
  // with handle 0 accepts.
  virtual void setFomType(QORRti::DtFomType type) { myFomType = type; }
  virtual QORRti::DtFomType fomType() const { return myFomType; }
  // Publication is a flag and not a count: two calls to publish() are undone by one unpublish().
  virtual void publish() { myPublished = 1; }
  virtual void unpublish() { myPublished = 0; }
  virtual bool published() const { return myPublished != 0; }
  virtual void subscribe() { mySubscribed = 1; }
  // Clears the flag alone. While either region-set pointer is set, subscribed() still returns
  // true.
  virtual void unsubscribe() { mySubscribed = 0; }
  // Subscribed without regions, or through a local region subscription.
  virtual bool subscribed() const;
  // The subscription without regions alone, as the save file keeps it.
  bool subscribedWithoutRegion() const { return mySubscribed != 0; }
  // The reference points into the record, so it follows setName() and must not outlive the record.
  virtual QORRti::DtString const& name() const { return myName; }
  virtual void setName(QORRti::DtString const& name) { myName = name; }
  virtual std::uint64_t handle() const { return myHandle; }
  // Moving a handle to or from 0 switches isName() between the privilege names and the stored
  // name.
  virtual void setHandle(std::uint64_t handle) { myHandle = handle; }
  virtual bool isName(char const* name) const;

  // Adding a federate twice keeps one entry, and removing an absent one does nothing, so repeated
  // declarations do no harm to the count.
  virtual void addRemoteSubscription(unsigned long federate);
  virtual void deleteRemoteSubscription(unsigned long federate);
  virtual void emptyRemoteSubscription();
  // An existing entry of the federate keeps its region set.
  virtual void addRemoteSubscriptionWithRegion(unsigned long federate, unsigned long regionSet);
  virtual void deleteRemoteSubscriptionWithRegion(unsigned long federate);
  virtual void emptyRemoteSubscriptionWithRegion();
  virtual unsigned long remoteRegionSubscription(unsigned long federate) const;
  virtual bool remoteFederateIsSubscribed(unsigned long federate) const;
  // Returns the live set, not a snapshot. Adding or deleting subscriptions while iterating over it
  // can invalidate the iterator in use.
  virtual std::set<unsigned long> const& subscribedFederates() const { return myRemoteSubscribers; }
  virtual bool remoteFederateIsSubscribedWithRegion(unsigned long federate) const;

  virtual void setRelevant(bool value) { myRelevant = value; }
  virtual bool relevant() const { return myRelevant; }
  virtual QORRti::DtTransportType transport() const { return myTransport; }
  virtual void setTransport(QORRti::DtTransportType value) { myTransport = value; }
  virtual QORRti::DtOrderType order() const { return myOrder; }
  virtual void setOrder(QORRti::DtOrderType value) { myOrder = value; }
  virtual std::int64_t space() const { return mySpace; }
  virtual void setSpace(std::int64_t value) { mySpace = value; }
  virtual QORRti::DtFomUpdateType_enum updateType() const { return myUpdateType; }
  virtual void setUpdateType(QORRti::DtFomUpdateType_enum value) { myUpdateType = value; }
  virtual QORRti::DtString updateCondition() const { return myUpdateCondition; }
  virtual void setUpdateCondition(QORRti::DtString const& value) { myUpdateCondition = value; }
  virtual QORRti::DtOwnershipType_enum ownershipType() const { return myOwnership; }
  virtual void setOwnershipType(QORRti::DtOwnershipType_enum value) { myOwnership = value; }
  virtual QORRti::DtString semantics() const { return mySemantics; }
  virtual void setSemantics(QORRti::DtString const& value) { mySemantics = value; }
  virtual QORRti::DtString notes() const { return myNotes; }
  virtual void setNotes(QORRti::DtString const& value) { myNotes = value; }
  virtual QORRti::DtSharingType_enum sharingType() const { return mySharing; }
  virtual void setSharingType(QORRti::DtSharingType_enum value) { mySharing = value; }
  virtual std::set<unsigned long> const& dimensions() const { return myDimensions; }
  // Replaces the whole set, unlike addDimension(), which keeps the present members and ignores a
  // duplicate.
  virtual void setDimensions(std::set<unsigned long> const& dims) { myDimensions = dims; }
  virtual void addDimension(unsigned long dim) { myDimensions.insert(dim); }
  virtual void removeDimension(unsigned long dim) { myDimensions.erase(dim); }
  // The DDM's active and passive subscription sets of the attribute (the DDM's own kind behind the face).
  virtual DtRegionSetFace* subRegionSet() const { return mySubRegionSet; }
  // Stores the pointer without taking ownership. Any non-null set makes subscribed() true,
  // whatever it contains, so the link must be reset to null when the region subscription ends or
  // the set is destroyed.
  virtual void setSubRegionSet(DtRegionSetFace* set) { mySubRegionSet = set; }
  virtual DtRegionSetFace* pasRegionSet() const { return myPasRegionSet; }
  virtual void setPasRegionSet(DtRegionSetFace* set) { myPasRegionSet = set; }
  virtual float subscribedRate() const { return mySubscribedRate; }
  virtual QORRti::DtString const& subscribedRateName() const { return mySubscribedRateName; }
  // Sets the rate and its name together, so that the pair stays in step.
  virtual void setSubscribedRate(float rate, QORRti::DtString const& name);

  // Comparisons of two modules' definitions of one attribute.
  virtual bool sameDataTypes(DtAttrInfo const&) const { return true; }
  virtual bool sameUpdateType(DtAttrInfo const& o) const { return myUpdateType == o.myUpdateType; }
  virtual bool sameUpdateCondition(DtAttrInfo const& o) const { return myUpdateCondition == o.myUpdateCondition; }
  virtual bool sameSharing(DtAttrInfo const& o) const { return mySharing == o.mySharing; }
  // Every dimension of this record is among the other's.
  virtual bool sameDimensions(DtAttrInfo const& o) const;
  virtual bool sameTransportation(DtAttrInfo const& o) const { return myTransport == o.myTransport; }
  virtual bool sameOrder(DtAttrInfo const& o) const { return myOrder == o.myOrder; }
  virtual bool sameSemantics(DtAttrInfo const& o) const { return mySemantics == o.mySemantics; }
  virtual bool sameOwnership(DtAttrInfo const& o) const { return myOwnership == o.myOwnership; }
  virtual bool sameNotes(DtAttrInfo const& o) const { return myNotes == o.myNotes; }
  virtual void print() const;

  // Counts plain subscribers alone. A federate present in both containers is counted here and in
  // the region count, so adding the two can count it twice.
  std::size_t numRemoteFederatesSubscribed() const { return myRemoteSubscribers.size(); }
  std::size_t numRemoteFederatesSubscribedWithRegion() const { return myRemoteRegionSubscriptions.size(); }

  static bool nameIsPrivilegeToDelete(char const* name, QORRti::DtFomType type);
  static QORRti::DtString const& privilegeToDeleteName(QORRti::DtFomType type);

 private:
  QORRti::DtString myName;
  // The value 0 is reserved for the privilege to delete, as isName() relies on it.
  std::uint64_t myHandle;
  QORRti::DtFomType myFomType;
  // Holds 0 or 1 and is read as a test against 0.
  std::int32_t myPublished;
  std::int32_t mySubscribed;
  bool myRelevant;
  QORRti::DtTransportType myTransport;
  QORRti::DtOrderType myOrder;
  QORRti::DtFomUpdateType_enum myUpdateType;
  QORRti::DtString myUpdateCondition;
  QORRti::DtSharingType_enum mySharing;
  QORRti::DtOwnershipType_enum myOwnership;
  QORRti::DtString mySemantics;
  QORRti::DtString myNotes;
  std::int64_t mySpace;
  std::set<unsigned long> myDimensions;
  // Neither region-set pointer is owned, and null means no local region subscription of that kind.
  // Copies start with null so that two records do not share a link.
  DtRegionSetFace* mySubRegionSet;
  DtRegionSetFace* myPasRegionSet;
  std::set<unsigned long> myRemoteSubscribers;
  // Maps a federate to its region set, with at most one entry for each federate.
  std::map<unsigned long, unsigned long> myRemoteRegionSubscriptions;
  float mySubscribedRate;
  // Not carried by copying or assignment, although the rate beside it is.
  QORRti::DtString mySubscribedRateName;
};

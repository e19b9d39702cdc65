/*
 * Declares how an interaction class's state is held in memory and how it is laid out when saved.
 * DtInteractionClassInfo holds its DtParamInfo entries by value and links to other classes and to
 * region sets through plain pointers. The DtDeclarationSink is not stored but passed to each call
 * that may queue a notice. For saved state, readSaved turns a DtInteractionClassPacket into a
 * DtInteractionClassSaved, which applySaved takes, so reading a packet is kept apart from changing
 * a record.
 */
#pragma once

#include "lrcGeneration.h"

// The record of one interaction class and of its parameters: the class tree, the parameter list (inherited
// ones first), the local declarations, remote subscribers, relevance, smart-forwarding destinations,
// multicast destination and tallies.

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/bitMask.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "rtiSaveFile.h"

class DtDeclarationSink;
class DtRegionSetFace;
class DtRtiSaveFile;

// An interaction class's declaration state as read from its save packet (kind 8).
struct DtInteractionClassSaved {
  std::uint64_t handle = 0;
  std::uint32_t subscribed = 0, published = 0;
  QORRti::DtTransportType transport{};
  QORRti::DtOrderType order{};
  bool relevant = false;
  // These are as wide as the class's own counters, but the packet holds 32 bits of each, so a
  // tally of 4294967301 is saved as 5.
  std::uint64_t sentBestEffort = 0, sentReliable = 0, receivedBestEffort = 0, receivedReliable = 0;
  std::vector<unsigned long> subscribers;
};

// An interaction class's save packet (kind 8) before the handles of its remote subscribers; 32-bit words in
// network order, the handle and tallies their low 32 bits.
struct DtInteractionClassPacket {
  DtSaveDataHeader header;
  QORRti::DtNetU32 classHandle{0u};
  unsigned char subscribed = 0;
  unsigned char published = 0;
  unsigned char transport = 0;
  unsigned char order = 0;
  unsigned char relevant = 0;
  // Fills the five single bytes above up to eight, so the 32-bit words that follow stay aligned
  // without hidden padding.
  unsigned char reserved[3] = {0, 0, 0};
  QORRti::DtNetU32 sentTallyBestEffort{0u};
  QORRti::DtNetU32 sentTallyReliable{0u};
  QORRti::DtNetU32 receiveTallyBestEffort{0u};
  QORRti::DtNetU32 receiveTallyReliable{0u};
  QORRti::DtNetU32 count{0u};
};
// Behind the header come 4 + 8 + 20 = 32 bytes, which leaves 8 for DtSaveDataHeader. A new field
// or other padding would shift the subscriber handles behind the packet, and this stops the build
// instead.
static_assert(sizeof(DtInteractionClassPacket) == 40,
              "an interaction class save packet is 40 bytes before its subscribers");

// One parameter of an interaction class. The owning class sets handle and FOM type; the handle
// must match the entry's position in the owner's list, and the FOM type decides how isName
// compares.
class DtParamInfo {
 public:
  DtParamInfo();
  DtParamInfo(char const* name, std::uint64_t handle);
  // Copy construction does carry the FOM type, in contrast to the assignment below.
  DtParamInfo(DtParamInfo const& other) = default;
  // Everything but the FOM type, which stays with the target.
  DtParamInfo& operator=(DtParamInfo const& other);
  virtual ~DtParamInfo() {}

  virtual void setFomType(QORRti::DtFomType type) { myFomType = type; }
  virtual QORRti::DtFomType fomType() const { return myFomType; }
  virtual void subscribe() { mySubscribed = 1; }
  virtual void unsubscribe() { mySubscribed = 0; }
  virtual bool subscribed() const { return mySubscribed != 0; }
  virtual void publish() { myPublished = 1; }
  virtual void unpublish() { myPublished = 0; }
  virtual bool published() const { return myPublished != 0; }
  virtual QORRti::DtString const& name() const { return myName; }
  virtual void setName(QORRti::DtString const& name) { myName = name; }
  virtual QORRti::DtString const& semantics() const { return mySemantics; }
  virtual void setSemantics(QORRti::DtString const& value) { mySemantics = value; }
  virtual std::uint64_t handle() const { return myHandle; }
  // Changes the number alone. The owner finds parameters by position, so a handle set from
  // elsewhere would no longer lead back to this entry.
  virtual void setHandle(std::uint64_t handle) { myHandle = handle; }
  virtual bool isName(char const* text) const;
  // Accepts any pair here, and lists hold DtParamInfo by value, so sameParamsSorted in effect
  // compares names and semantics.
  virtual bool sameDataTypes(DtParamInfo const&) const { return true; }
  virtual bool sameSemantics(DtParamInfo const& o) const { return mySemantics == o.mySemantics; }
  virtual void print() const;

  bool operator==(DtParamInfo const& o) const;
  bool operator!=(DtParamInfo const& o) const { return !(*this == o); }

 private:
  QORRti::DtString myName;
  QORRti::DtString mySemantics;
  std::uint64_t myHandle;
  QORRti::DtFomType myFomType;
  std::uint32_t mySubscribed;
  std::uint32_t myPublished;
};

// Tree links and region sets are not owned, so their objects must outlive their use here. Callers
// should go through the remote subscribe and unsubscribe methods, which keep maps, masks and
// relevance in step.
class DtInteractionClassInfo {
 public:
  // Inherited parameters are included: a class that inherits 290 can add 10 more.
  static constexpr std::int32_t theMaxParams = 300;

  DtInteractionClassInfo(char const* name, DtInteractionClassInfo* baseClass, std::uint64_t handle,
                         QORRti::DtSharingType_enum sharing, QORRti::DtString const& semantics,
                         QORRti::DtTransportType transport, QORRti::DtOrderType order);
  // Deep copy without tree links, region sets or the unknown flag.
  DtInteractionClassInfo(DtInteractionClassInfo const& other);
  // With assignment deleted, duplicating a record goes through the copy constructor, and the
  // result has to be linked with setBaseClass.
  DtInteractionClassInfo& operator=(DtInteractionClassInfo const&) = delete;
  virtual ~DtInteractionClassInfo();

  // Parameters already in the list keep their own type, so this belongs before the first addParam.
  virtual void setFomType(QORRti::DtFomType type) { myFomType = type; }
  virtual QORRti::DtFomType fomType() const { return myFomType; }
  // QORApi::RTIinternalError for a second parameter of a name or beyond theMaxParams.
  virtual void addParam(char const* name, QORRti::DtString const& semantics, bool sorted);
  // Records one direction of the link and does not look for duplicates; the constructor and
  // setBaseClass call it while setting the other direction.
  virtual void addSubclass(DtInteractionClassInfo* subclass) { mySubclasses.push_back(subclass); }
  virtual std::set<unsigned long> const& dimensions() const { return myDimensions; }
  virtual void setDimensions(std::set<unsigned long> const& dims) { myDimensions = dims; }
  virtual void addDimension(unsigned long dim) { myDimensions.insert(dim); }
  virtual void removeDimension(unsigned long dim) { myDimensions.erase(dim); }
  virtual QORRti::DtString const& name() const { return myName; }
  virtual bool isName(char const* text) const;
  virtual bool isFullName(char const* text) const;
  // QORApi::NameNotFound / QORApi::InteractionParameterNotDefined when missing.
  virtual unsigned long paramHandle(char const* name) const;
  virtual QORRti::DtString const& paramName(unsigned long handle) const;
  virtual std::uint64_t handle() const { return myHandle; }
  virtual void setHandle(std::uint64_t handle) { myHandle = handle; }
  virtual std::uint64_t discoveredHandle() const { return myDiscoveredHandle; }
  virtual void setDiscoveredHandle(std::uint64_t handle) { myDiscoveredHandle = handle; }
  virtual DtInteractionClassInfo* baseClass() const { return myBaseClass; }
  virtual void setBaseClass(DtInteractionClassInfo* base);
  virtual std::vector<DtInteractionClassInfo*> const& subclasses() const { return mySubclasses; }
  virtual bool isOfClass(std::uint64_t classHandle) const;

  virtual void publish(DtDeclarationSink* mgr);
  // Clears just the flag: no stop notice is queued, and forced or preset destinations stay. The
  // next publish runs its full setup again.
  virtual void unpublish() { myPublished = 0; }
  virtual bool published() const { return myPublished != 0; }
  // The value is 1 for an active and 2 for a passive subscription, so a test for nonzero covers
  // both. A later call replaces the earlier mode.
  virtual void subscribe(bool active) { mySubscribed = active ? 1 : 2; }
  virtual void unsubscribe() { mySubscribed = 0; }
  virtual std::uint32_t subscribed() const { return mySubscribed; }
  virtual void remoteSubscribe(unsigned long federate, DtDeclarationSink* mgr);
  virtual void remotePassiveSubscribe(unsigned long federate, DtDeclarationSink* mgr);
  virtual void remoteUnsubscribe(unsigned long federate, DtDeclarationSink* mgr, bool forSmartForwarding);
  virtual bool remoteFederateIsSubscribed(unsigned long federate) const;
  // Active subscribers without regions plus region subscribers.
  virtual unsigned long numRemoteFederatesSubscribed() const;
  virtual std::vector<unsigned long> subscribedFederates() const;
  // The override wins over the computed state, which updateRelevance goes on maintaining in
  // myRelevant.
  virtual bool relevant() const { return myRelevanceOverride || myRelevant; }
  virtual DtParamInfo* paramByName(char const* name);
  virtual DtParamInfo const* paramByName(char const* name) const;
  virtual DtParamInfo* paramByHandle(unsigned long handle);
  virtual DtParamInfo const* paramByHandle(unsigned long handle) const;
  virtual QORRti::DtTransportType transport() const { return myTransport; }
  virtual void setTransport(QORRti::DtTransportType value) { myTransport = value; }
  virtual QORRti::DtOrderType order() const { return myOrder; }
  virtual void setOrder(QORRti::DtOrderType value) { myOrder = value; }
  virtual void setSpaceHandle(std::int64_t handle) { mySpaceHandle = handle; }
  virtual std::int64_t spaceHandle() const { return mySpaceHandle; }
  virtual QORRti::DtInetAddr destinationAddress() const { return myDestAddr; }
  virtual QORRti::DtInetAddr destinationDevice() const { return myDestDevice; }
  virtual void setDestination(QORRti::DtInetAddr const& newAddr, QORRti::DtInetAddr const& newDevice, bool recursive,
                              QORRti::DtInetAddr const& oldAddr, QORRti::DtInetAddr const& oldDevice);
  virtual bool subscribedWithRegion() const;
  virtual unsigned long numParameters() const { return myParams.size(); }
  virtual std::vector<DtParamInfo> const& params() const { return myParams; }
  // The smart-forwarding destinations, with those of the base classes when asked.
  virtual DtBitMask getDestinations(bool includeBase);
  virtual void forceDestinations(DtBitMask const& mask, double delay);
  virtual void overrideDestinations(DtBitMask const& mask);
  virtual void clearDestinationOverride();
  virtual unsigned long numRemoteFederatesSubscribedWithRegion() const { return myRegionSubscribers.size(); }
  virtual void remoteSubscribe(unsigned long federate, unsigned long regionSet, DtDeclarationSink* mgr);
  virtual bool remoteFederateIsSubscribedWithRegion(unsigned long federate) const;
  virtual bool remoteFederateIsSubscribedWithRegion(unsigned long federate, unsigned long regionSet) const;
  virtual void remoteUnsubscribeRegion(unsigned long federate, unsigned long regionSet, DtDeclarationSink* mgr);
  // The DDM's active and passive subscription sets of the class (the DDM's own kind behind the face).
  virtual DtRegionSetFace* subRegionSet() const { return mySubRegionSet; }
  // Only the pointer is stored. subscribedWithRegion follows it, so it must be set to null before
  // the region set is destroyed.
  virtual void setSubRegionSet(DtRegionSetFace* set) { mySubRegionSet = set; }
  virtual DtRegionSetFace* pasRegionSet() const { return myPasRegionSet; }
  virtual void setPasRegionSet(DtRegionSetFace* set) { myPasRegionSet = set; }
  // Transport 0 selects the best-effort tallies, any other value the reliable ones.
  virtual std::uint64_t sentTally(int transport) const;
  virtual void incrementSentTally(int transport);
  virtual void setSentTally(std::uint64_t value, int transport);
  virtual std::uint64_t receiveTally(int transport) const;
  virtual void incrementReceiveTally(int transport);
  virtual void setReceiveTally(std::uint64_t value, int transport);
  virtual void overrideRelevance() { myRelevanceOverride = true; }
  virtual void print() const;
  virtual bool sameAncestry(DtInteractionClassInfo const& other) const;
  // This and the four methods below change maps and masks but leave relevance alone, so a direct
  // caller has to call updateRelevance itself.
  virtual void addRemoteSubscription(unsigned long federate);
  virtual void addRemotePassiveSubscription(unsigned long federate);
  virtual void deleteRemoteSubscription(unsigned long federate, bool forSmartForwarding);
  virtual void addRemoteSubscription(unsigned long federate, unsigned long regionSet);
  // Differs from the overload for plain subscriptions only in the type of the second argument: a
  // bool selects that one, an unsigned long this one. A plain int such as 0 is ambiguous and does
  // not compile.
  virtual void deleteRemoteSubscription(unsigned long federate, unsigned long regionSet);
  virtual void updateRelevance(DtDeclarationSink* mgr);
  // The save packet (kind 8): declarations, relevance, tallies and the active remote subscribers.
  virtual bool save(DtRtiSaveFile& file) const;
  // False (nothing changed) for a packet that is not a whole kind-8 packet; the header's length bounds the reads.
  static bool readSaved(DtInteractionClassPacket const* packet, DtInteractionClassSaved& out);
  virtual void applySaved(DtInteractionClassSaved const& saved);
  virtual bool restore(DtInteractionClassPacket const* packet);

  QORRti::DtSharingType_enum sharing() const { return mySharing; }
  void setSharing(QORRti::DtSharingType_enum value) { mySharing = value; }
  QORRti::DtString const& semantics() const { return mySemantics; }
  void setSemantics(QORRti::DtString const& value) { mySemantics = value; }
  bool isScaffolding() const;
  bool isUnknown() const { return myUnknown; }
  void setIsUnknown(bool value) { myUnknown = value; }
  // Compares the definitions of two classes; subscribers, tallies and relevance have no influence.
  bool operator==(DtInteractionClassInfo const& o) const { return sameInteractionClass(*this, o); }
  bool operator!=(DtInteractionClassInfo const& o) const { return !sameInteractionClass(*this, o); }
  std::int32_t inheritedParamCount() const { return myInheritedParamCount; }

  static bool sameInteractionClass(DtInteractionClassInfo const& a, DtInteractionClassInfo const& b);
  static bool sameParamsSorted(std::vector<DtParamInfo> const& a, std::vector<DtParamInfo> const& b);
  static bool sameParamsUnsorted(std::vector<DtParamInfo> const& a, std::vector<DtParamInfo> const& b);

 private:
  void addParamSorted(char const* name, QORRti::DtString const& semantics);
  void addParamUnsorted(char const* name, QORRti::DtString const& semantics);
  void recomputeAllDestinations();

  QORRti::DtString myName;
  std::uint64_t myHandle;
  std::uint64_t myDiscoveredHandle;
  std::int64_t mySpaceHandle;
  std::set<unsigned long> myDimensions;
  QORRti::DtFomType myFomType;
  // Holds 0 for none, 1 for active and 2 for passive, unlike the plain flag in myPublished.
  std::uint32_t mySubscribed;
  std::uint32_t myPublished;
  DtInteractionClassInfo* myBaseClass;
  // Filled through addSubclass. updateRelevance and recursive setDestination calls walk down this
  // list.
  std::vector<DtInteractionClassInfo*> mySubclasses;
  QORRti::DtTransportType myTransport;
  QORRti::DtString mySemantics;
  QORRti::DtSharingType_enum mySharing;
  bool myRelevanceOverride;
  std::uint64_t mySentBestEffort;
  std::uint64_t myReceivedBestEffort;
  std::uint64_t mySentReliable;
  std::uint64_t myReceivedReliable;
  QORRti::DtOrderType myOrder;
  std::vector<DtParamInfo> myParams;
  // Set at construction and also the index of the first parameter of the class's own, where sorted
  // insertion starts.
  std::int32_t myInheritedParamCount;
  // Maps the low 32 bits of a federate handle to the full handle; passive subscribers are kept
  // apart in the next map because they do not count for relevance.
  std::map<std::uint32_t, unsigned long> myRemoteSubscribers;
  std::map<std::uint32_t, unsigned long> myRemotePassiveSubscribers;
  // One bit per destination for active and passive subscribers alike; region subscribers have
  // their own mask further down.
  DtBitMask myDestinations;
  // Null while nothing is forced; the deadline in myForcedUntil matters only when a mask is
  // present.
  std::unique_ptr<DtBitMask> myForcedDestinations;
  // Null means no override, which differs from an empty mask: that one would leave the class with
  // no destinations of its own.
  std::unique_ptr<DtBitMask> myDestinationOverride;
  // A point in time on myClock, or a negative value for a mask without expiry.
  double myForcedUntil;
  bool myRelevant;
  QORRti::DtInetAddr myDestAddr;
  QORRti::DtInetAddr myDestDevice;
  QORRti::DtClock myClock;
  // Maps the federate's 32-bit key to its region set, not to its handle as the two maps above do.
  std::map<std::uint32_t, unsigned long> myRegionSubscribers;
  DtBitMask myRegionDestinations;
  // Stored union of myDestinations and myRegionDestinations, refreshed by
  // recomputeAllDestinations.
  DtBitMask myAllDestinations;
  DtRegionSetFace* mySubRegionSet;
  DtRegionSetFace* myPasRegionSet;
  bool myUnknown;
};

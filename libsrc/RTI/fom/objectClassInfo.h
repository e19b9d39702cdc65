/*
 * Keeps the state of one object class in memory and answers look-ups on it, with a separate record
 * for reading that state back from a save file. An attribute's handle is its index in the
 * attribute vector, and the handle sets for declarations, relevance and regions refer to
 * attributes by that same number, so they hold good only while the vector's order stands. Queries
 * for region set 0 read a stored combined set, while other region sets go through the overlap
 * look-up. Restoring runs in two steps: the packets are first read into DtObjectClassSaved without
 * touching the class, then applied in one go.
 */
#pragma once

#include "lrcGeneration.h"

// The record of one object class: its attributes indexed by handle, its place in the class tree, and what
// the engine keeps per class at run time (local and remote declarations, relevance, region subscriptions,
// multicast and forced destinations, update rates, tallies).

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "attrInfo.h"
#include "attributeHandleSet.h"
#include "regionSetFace.h"
#include "rtiSaveFile.h"

// DtBitMask is only named here, yet DtObjectClassInfo holds one through a unique_ptr. Code that
// constructs or destroys the class therefore has to be compiled where DtBitMask is fully defined.
class DtBitMask;
class DtDeclarationSink;
class DtRtiSaveFile;
class DtRegionSetFace;

// An object class's declaration state as read from its save packets (class packet, attribute packets, end
// packet), checked whole before any of it is applied.
struct DtObjectClassSaved {
  // The state of one attribute within the record. The handle is stored explicitly, so an entry is
  // identified by that value and not by its position in the vector.
  struct Attribute {
    unsigned long handle = 0;
    bool published = false;
    bool subscribed = false;
    bool relevant = false;
    // These handles have the full width of unsigned long, while the class's own lists are keyed by
    // 32 bits, so they are narrowed when they become keys there.
    std::vector<unsigned long> subscribers;
  };
  std::uint64_t handle = 0;
  bool published = false, subscribed = false, passive = false;
  bool privilegePublishedExplicitly = false, privilegeUnpublishedExplicitly = false, registrationAdvised = false;
  std::uint64_t updateTally = 0, sentAttrsBestEffort = 0, sentAttrsReliable = 0;
  std::uint64_t reflectBestEffort = 0, reflectAttrsBestEffort = 0, reflectReliable = 0, reflectAttrsReliable = 0;
  // The same kinds of set that the class keeps at run time. They stand beside the per-attribute
  // flags below, so the record can describe an attribute both by set membership and by its own
  // entry.
  DtAttributeHandleSet subscribedAttrs, activeAttrs, passiveAttrs, publishedAttrs, relevantAttrs;
  std::vector<Attribute> attributes;
};

// The fixed part of an attribute's save packet (kind 7), followed by the handles of the attribute's remote
// subscribers; as kind 998 with no subscribers it ends a class's packets.
struct DtAttrInfoPacket {
  // The casts give the 16-bit fields an unsigned short argument instead of a plain int. With the
  // member initialisers below, the flags, reserved bytes and count all start at zero, so a new
  // packet carries no leftover memory in them.
  DtAttrInfoPacket()
      : attrHandle(static_cast<unsigned short>(0)), reserved2(static_cast<unsigned short>(0)), count(0u) {}
  DtSaveDataHeader header;
  QORRti::DtNetU16 attrHandle;
  unsigned char published = 0;
  unsigned char subscribed = 0;
  unsigned char relevant = 0;
  unsigned char reserved1 = 0;
  // Fills the gap before count. With two-byte and four-byte net fields, what follows the header
  // takes 2 + 4 + 2 + 4 = 12 bytes, which leaves 8 for the header and puts count at offset 16.
  QORRti::DtNetU16 reserved2;
  QORRti::DtNetU32 count;
};
// Stops the build if a field is added or if padding changes the size, since the subscriber handles
// start right after these 20 bytes. It does not notice two fields of equal size being swapped, so
// the order needs care by hand.
static_assert(sizeof(DtAttrInfoPacket) == 20, "an attribute save packet is 20 bytes before its subscribers");

// One local region subscription of a class.
class DtSubByRegionAttributes {
 public:
  // The dimension flag is handed over here and has no setter, so a region set whose dimensions
  // change later needs a new record for regionSetHasDimensions to follow.
  DtSubByRegionAttributes(unsigned long regionHandle, DtAttributeHandleSet const& attributes, bool hasDimensions);
  DtSubByRegionAttributes(DtSubByRegionAttributes const& other) = default;
  virtual ~DtSubByRegionAttributes() {}
  virtual unsigned long regionHandle() const { return myRegionHandle; }
  // Refers to the member itself, so a caller that keeps the reference sees later additions and
  // removals. Copy the set to keep a snapshot.
  virtual DtAttributeHandleSet const& attributes() const { return myAttributes; }
  // The union is a new set that replaces the old one, so attributes already present do no harm:
  // {1, 2} joined with {2, 3} gives {1, 2, 3}.
  virtual void addAttributes(DtAttributeHandleSet const& set) { myAttributes = myAttributes.setUnion(set); }
  // Handles in the argument that the record does not hold are ignored: taking {2, 5} from {1, 2,
  // 3} leaves {1, 3}. The record stays in existence even when its set becomes empty; dropping it
  // is up to the list that owns it.
  virtual void removeAttributes(DtAttributeHandleSet const& set) {
    myAttributes = myAttributes.removeSetIntersection(set);
  }
  virtual bool regionSetHasDimensions() const { return myHasDimensions; }

 private:
  unsigned long myRegionHandle;
  DtAttributeHandleSet myAttributes;
  bool myHasDimensions;
};

// Final, so that the engine's calls bind directly and the receive path's look-ups are inline (issue 110).
class DtObjectClassInfo final {
 public:
  // The name index stores handles in 16 bits, which is ample for this limit. Raising it beyond
  // 65536 would require wider index entries as well.
  static constexpr std::int32_t theMaxAttrs = 320;
  // Lives as long as the program, so a function that returns a set by reference can hand it out
  // when it has no set of its own to refer to.
  static DtAttributeHandleSet const theEmptySet;

  // Hash lists of the class keep only the low 32 bits of federate and region set handles.
  typedef std::map<std::uint32_t, std::unique_ptr<DtAttributeHandleSet>> SetList;
  // Owns its records, so erasing an entry destroys the record and ends every pointer to it. Keys
  // are cut to 32 bits: where unsigned long has 64, the handles 5 and 4294967301 share one entry.
  typedef std::map<std::uint32_t, std::unique_ptr<DtSubByRegionAttributes>> RegionList;

  DtObjectClassInfo(char const* name, DtObjectClassInfo* baseClass, std::uint64_t handle,
                    QORRti::DtSharingType_enum sharing, QORRti::DtString const& semantics);
  // Deep copy without tree links; the FOM class manager relinks the copies.
  DtObjectClassInfo(DtObjectClassInfo const& other);
  // Copies are made by construction only. The unique_ptr members rule out a member-wise
  // assignment, and assigning over a class already in the tree would also have to settle its links
  // to base and subclasses.
  DtObjectClassInfo& operator=(DtObjectClassInfo const&) = delete;
  // Defined out of line because destroying the forced destinations needs the full definition of
  // DtBitMask.
  virtual ~DtObjectClassInfo();

  // The type also decides whether the name index applies, as that is kept for the case-sensitive
  // FOM types.
  virtual void setFomType(QORRti::DtFomType type) { myFomType = type; }
  virtual QORRti::DtFomType fomType() const { return myFomType; }
  virtual DtAttrInfo* addAttr(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                              QORRti::DtSharingType_enum sharing, QORRti::DtFomUpdateType_enum updateType,
                              QORRti::DtString const& updateCondition, QORRti::DtOwnershipType_enum ownership,
                              QORRti::DtString const& semantics, bool sorted);
  // Adds a space to the arguments of the overload above. In both, the returned pointer leads into
  // the attribute vector, so the next addition may invalidate it. A sorted insertion ahead of
  // existing entries also moves them up by one: inserting at index 2 of five turns the old handles
  // 2 to 4 into 3 to 5. Handle sets built earlier would then name the wrong attributes, so add
  // attributes before taking handles.
  virtual DtAttrInfo* addAttr(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                              std::int64_t space, QORRti::DtSharingType_enum sharing,
                              QORRti::DtFomUpdateType_enum updateType, QORRti::DtString const& updateCondition,
                              QORRti::DtOwnershipType_enum ownership, QORRti::DtString const& semantics, bool sorted);
  virtual QORRti::DtString const& name() const { return myName; }
  virtual QORRti::DtSharingType_enum sharing() const { return mySharing; }
  virtual void setSharing(QORRti::DtSharingType_enum value) { mySharing = value; }
  virtual QORRti::DtString const& semantics() const { return mySemantics; }
  virtual void setSemantics(QORRti::DtString const& value) { mySemantics = value; }
  // The full name, or the name below the root in either root spelling.
  virtual bool isName(char const* name) const;
  virtual bool isFullName(char const* name) const;
  virtual std::uint64_t handle() const { return myHandle; }
  virtual void setHandle(std::uint64_t handle) { myHandle = handle; }
  virtual std::uint64_t discoveredHandle() const { return myDiscoveredHandle; }
  virtual void setDiscoveredHandle(std::uint64_t handle) { myDiscoveredHandle = handle; }
  virtual DtObjectClassInfo* baseClass() const { return myBaseClass; }
  virtual void setBaseClass(DtObjectClassInfo* base);
  virtual bool isOfClass(std::uint64_t classHandle) const;
  virtual std::vector<DtObjectClassInfo*> const& subclasses() const { return mySubclasses; }
  // Makes only the downward half of the link; the subclass's own base pointer is left alone and
  // has to be set through setBaseClass. Duplicates are not checked, so adding a class twice lists
  // it twice.
  virtual void addSubclass(DtObjectClassInfo* subclass) { mySubclasses.push_back(subclass); }

  virtual DtAttrInfo* attrByName(char const* name);
  // The handle is used directly as an index, which makes the look-up constant in time. With five
  // attributes, handles 0 to 4 are valid and 5 gives null. As the type is unsigned, a negative
  // number converted to it becomes very large and gives null too.
  virtual DtAttrInfo* attrByHandle(unsigned long handle) {
    return handle < myAttrs.size() ? &myAttrs[handle] : nullptr;
  }
  virtual DtAttrInfo const* attrByName(char const* name) const;
  virtual DtAttrInfo const* attrByHandle(unsigned long handle) const {
    return handle < myAttrs.size() ? &myAttrs[handle] : nullptr;
  }
  // QORApi::NameNotFound for an unknown name.
  virtual unsigned long attrHandle(char const* name) const;
  // QORApi::AttributeNotDefined for an unknown handle.
  virtual QORRti::DtString const& attrName(unsigned long handle) const;
  virtual QORRti::DtTransportType attrTransport(unsigned long handle) const;
  virtual QORRti::DtOrderType attrOrder(unsigned long handle) const;
  virtual std::int64_t attrSpace(unsigned long handle) const;
  // Gives access to the vector itself. Changing an entry in place is fine, but adding, removing or
  // reordering entries here would bypass allAttrs and the validity flag of the name index, so use
  // addAttr for that.
  virtual std::vector<DtAttrInfo>& attrs() { return myAttrs; }
  virtual std::vector<DtAttrInfo> const& attrs() const { return myAttrs; }
  virtual unsigned long numAttributes() const { return myAttrs.size(); }
  virtual DtAttributeHandleSet const& allAttrs() const { return myAllAttrs; }

  // Local declarations.
  virtual void publish(DtAttributeHandleSet const& set, DtDeclarationSink* mgr, bool replace, bool keepPrivilege);
  virtual void unpublishAttributes(DtAttributeHandleSet const& set, bool wholeClass, DtDeclarationSink* mgr);
  virtual bool published() const { return myPublished; }
  virtual void subscribe(DtAttributeHandleSet const& set, bool passive, bool replace);
  virtual void unsubscribeClass();
  virtual void unsubscribeAttributes(DtAttributeHandleSet const& set);
  virtual bool subscribed() const { return mySubscribed; }
  virtual bool isPassive() const { return myPassive; }
  // True when the class defines the attribute, the subscription set for this region set contains
  // it, and no region set attached to the attribute lacks dimensions. For region set 0 the
  // combined set is consulted.
  virtual bool isSubscribed(unsigned long attribute, unsigned long regionSet) const {
    DtAttrInfo const* a = attrByHandle(attribute);
    // The null test has to come first, because the lines below dereference the attribute. A handle
    // beyond the last attribute is thus answered with false and not with an exception.
    if (!a || !subscribedAttrs(regionSet).isMember(attribute)) return false;
    // An attribute without a region set passes this test; only one that is present but has no
    // dimensions turns the answer to false.
    if (a->subRegionSet() && !a->subRegionSet()->hasDimensions()) return false;
    // Checked independently of the line above, so a single region set without dimensions is enough
    // to refuse, even if the other one has some.
    if (a->pasRegionSet() && !a->pasRegionSet()->hasDimensions()) return false;
    return true;
  }
  virtual bool isActiveSubscribed(unsigned long attribute, unsigned long regionSet) const;
  // Not the same as subscribedAttrs(0): this returns mySubscribedAttrs, the other returns the
  // combined set.
  virtual DtAttributeHandleSet const& subscribedAttrs() const { return mySubscribedAttrs; }
  virtual DtAttributeHandleSet const& subscribedActiveAttrs() const { return myActiveAttrs; }
  virtual DtAttributeHandleSet const& subscribedPassiveAttrs() const { return myPassiveAttrs; }
  // Both branches return references, so nothing is copied on the receive path. The result may
  // change with the next declaration, so a caller that goes on to alter subscriptions should copy
  // it first.
  virtual DtAttributeHandleSet const& subscribedAttrs(unsigned long regionSet) const {
    return regionSet == 0 ? myCombinedSubscribedAttrs : overlapSubscribedAttrs(regionSet);
  }
  virtual DtAttributeHandleSet const& subscribedActiveAttrs(unsigned long regionSet) const;
  virtual DtAttributeHandleSet const& publishedAttrs() const { return myPublishedAttrs; }
  virtual DtAttributeHandleSet const& relevantAttrs() const { return myRelevantAttrs; }

  // Remote subscriptions.
  virtual void remoteSubscribe(DtAttributeHandleSet const& set, unsigned long federate, bool replace,
                               DtDeclarationSink* mgr);
  virtual void remotePassiveSubscribe(DtAttributeHandleSet const& set, unsigned long federate, bool replace,
                                      DtDeclarationSink* mgr);
  virtual void remoteUnsubscribeAttributes(unsigned long federate, DtAttributeHandleSet const& set,
                                           DtDeclarationSink* mgr);
  virtual void removeSubscriptions(unsigned long federate, DtDeclarationSink* mgr, bool noRegister);
  // Counts entries in the map, one for each 32-bit federate key, whatever number of attributes the
  // federate subscribes to.
  virtual unsigned long numRemoteFederatesSubscribed() const { return myRemoteSubscriptions.size(); }
  virtual bool remoteFederateIsSubscribed(unsigned long federate) const;
  virtual DtAttributeHandleSet const* remoteSubscription(unsigned long federate) const;
  virtual SetList const& subscribedFederates() const { return myRemoteSubscriptions; }
  // Worked out from the relevant attributes on each call and not stored, so it cannot disagree
  // with them: one relevant attribute makes the class relevant, and removing the last one ends
  // that.
  virtual bool relevant() const { return !myRelevantAttrs.isEmpty(); }
  virtual bool relevant(unsigned long attribute) const;

  // Destinations.
  virtual QORRti::DtInetAddr const& destinationAddress() const { return myDestAddr; }
  virtual QORRti::DtInetAddr const& destinationDevice() const { return myDestDevice; }
  virtual void setDestination(QORRti::DtInetAddr const& newAddr, QORRti::DtInetAddr const& newDevice, bool recursive,
                              QORRti::DtInetAddr const& oldAddr, QORRti::DtInetAddr const& oldDevice);
  // A negative delay never expires.
  virtual void setForcedDestinations(DtBitMask const& mask, double delay);
  virtual bool getForcedDestinations(DtBitMask& mask);

  // Update rates.
  virtual void setSubscribedRate(float rate, QORRti::DtString const& rateName, bool recursive);
  virtual float maxSubscribedRate() const;
  virtual QORRti::DtString maxSubscribedRateName() const;

  // Region subscriptions.
  virtual void remoteSubscribeWithRegion(DtAttributeHandleSet const& set, unsigned long federate,
                                         unsigned long regionSet, DtDeclarationSink* mgr);
  virtual unsigned long remoteRegionSubscription(unsigned long federate, unsigned long attribute) const;
  virtual void addMatchingPub(unsigned long key, DtAttributeHandleSet const& set);
  virtual void removeMatchingPub(unsigned long key, DtAttributeHandleSet const& set);
  virtual void moveToOverlapPub(unsigned long key, DtAttributeHandleSet const& set);
  virtual void moveToMatchingPub(unsigned long key, DtAttributeHandleSet const& set);
  virtual void addOverlapPub(unsigned long key, DtAttributeHandleSet const& set);
  virtual void addMatchingSub(unsigned long key, DtAttributeHandleSet const& set);
  virtual void removeMatchingSub(unsigned long key, DtAttributeHandleSet const& set);
  // Takes only a key, as does the shorter moveSet overload, whereas the publication counterpart
  // also names the attributes to move.
  virtual void moveToOverlapSub(unsigned long key);
  virtual void moveToMatchingSub(unsigned long key, DtAttributeHandleSet const& set);
  virtual void addOverlapSub(unsigned long key, DtAttributeHandleSet const& set);
  // Takes the region set itself and not just its handle, since a DtSubByRegionAttributes record
  // also needs to know whether the set has dimensions. Unsubscribing needs only the handle.
  virtual void subscribeByRegion(DtRegionSetFace const& regionSet, DtAttributeHandleSet const& set, bool active);
  virtual void unsubscribeByRegion(unsigned long regionSet, DtAttributeHandleSet const& set);
  virtual DtAttributeHandleSet const* getSubscribeByRegion(unsigned long regionSet) const;
  virtual void getSubscribeByRegionList(std::set<unsigned long>& regions) const;
  virtual bool subscribeOverlaps(unsigned long regionSet) const;
  virtual unsigned long subscribedWithRegions() const { return mySubsByRegion.size(); }

  // Tallies; transport 1 selects the reliable ones.
  virtual void incrementUpdateTally() { ++myUpdateTally; }
  virtual void setUpdateTally(std::uint64_t value) { myUpdateTally = value; }
  virtual std::uint64_t updateTally() const { return myUpdateTally; }
  virtual void incrementSentAttributesTally(int transport, std::uint64_t n);
  virtual void setSentAttributesTally(int transport, std::uint64_t value);
  virtual std::uint64_t sentAttributesTally(int transport) const;
  virtual void incrementReflectTally(int transport, std::uint64_t n);
  virtual void setReflectTally(int transport, std::uint64_t value);
  virtual std::uint64_t reflectTally(int transport) const;
  virtual void setReflectAttributesTally(int transport, std::uint64_t value);
  virtual std::uint64_t reflectAttributesTally(int transport) const;

  virtual void print() const;
  virtual bool sameAncestry(DtObjectClassInfo const& other) const;
  // The output vector holds DtAttrInfo objects by value, so the caller gets copies: changing them
  // does not alter the class, and later changes to the class do not show in them.
  virtual void getAttrInfoForAttrHandleSet(DtAttributeHandleSet set, std::vector<DtAttrInfo>& out) const;
  // QORApi::AttributeNotDefined for a member the class does not define.
  virtual void throwIfNotDefined(DtAttributeHandleSet const& set) const;
  virtual void addRemoteSubscription(unsigned long federate, DtAttributeHandleSet const& set, bool replace);
  virtual void deleteRemoteSubscription(unsigned long federate, DtAttributeHandleSet const& set);
  virtual void addRemoteSubscription(unsigned long federate, unsigned long attribute);
  virtual void updateRelevance(DtAttributeHandleSet const& set, unsigned long federate, DtDeclarationSink* mgr,
                               bool noRegister);
  // These helpers take the list as an argument, so one implementation can serve any SetList of the
  // class. The key arrives as unsigned long but is stored in 32 bits, so a look-up has to narrow
  // it in the same way.
  virtual void addSet(SetList& list, unsigned long key, DtAttributeHandleSet const& set);
  virtual void removeSet(SetList& list, unsigned long key, DtAttributeHandleSet const& set);
  virtual void moveSet(SetList& from, SetList& to, unsigned long key);
  virtual void moveSet(SetList& from, SetList& to, unsigned long key, DtAttributeHandleSet const& set);
  // subscribedAttrs(0) returns the combined set as stored, without rebuilding it. After a change
  // to plain or region subscriptions the combined result therefore has to be brought up to date
  // before the next query.
  virtual void collectSubscribedAttributes();
  virtual DtAttrInfo* addAttrSorted(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                    QORRti::DtSharingType_enum sharing, QORRti::DtFomUpdateType_enum updateType,
                                    QORRti::DtString const& updateCondition, QORRti::DtOwnershipType_enum ownership,
                                    QORRti::DtString const& semantics);
  virtual DtAttrInfo* addAttrUnsorted(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                      QORRti::DtSharingType_enum sharing, QORRti::DtFomUpdateType_enum updateType,
                                      QORRti::DtString const& updateCondition, QORRti::DtOwnershipType_enum ownership,
                                      QORRti::DtString const& semantics);
  virtual DtAttrInfo* addAttrUnsorted(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                      std::int64_t space, QORRti::DtSharingType_enum sharing,
                                      QORRti::DtFomUpdateType_enum updateType, QORRti::DtString const& updateCondition,
                                      QORRti::DtOwnershipType_enum ownership, QORRti::DtString const& semantics);
  virtual DtAttrInfo* addAttrSorted(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                    std::int64_t space, QORRti::DtSharingType_enum sharing,
                                    QORRti::DtFomUpdateType_enum updateType, QORRti::DtString const& updateCondition,
                                    QORRti::DtOwnershipType_enum ownership, QORRti::DtString const& semantics);
  virtual bool intersectPublished(DtObjectClassInfo const* objectClass, DtAttributeHandleSet const& set) const;

  // Save packets: the class packet (kind 6), one per attribute (kind 7) and the end packet (kind 998).
  virtual bool save(DtRtiSaveFile& file) const;
  // Reads the attribute and end packets that follow the class packet; false (with the warning) when a packet
  // is damaged, of another kind or names an attribute the class does not have. Nothing is changed.
  virtual bool readSaved(unsigned char const* classPacket, DtRtiSaveFile& file, DtObjectClassSaved& out) const;
  // Returns nothing and so cannot report a bad record; pass only one that readSaved has filled
  // successfully for this class. Keeping the checks there means a damaged packet is found before
  // any state has changed.
  virtual void applySaved(DtObjectClassSaved const& saved);
  // readSaved, then applySaved when it succeeded.
  virtual bool restore(unsigned char const* classPacket, DtRtiSaveFile& file);

  void emptyRegionLists();
  // The class declares no attribute of its own.
  bool isScaffolding() const;
  bool isUnknown() const { return myUnknown; }
  void setIsUnknown(bool value) { myUnknown = value; }
  DtObjectClassInfo* self() { return this; }
  // Both operators go through sameObjectClass, so they stay exact opposites; a change to what
  // counts as equal belongs in that function.
  bool operator==(DtObjectClassInfo const& other) const { return sameObjectClass(*this, other); }
  bool operator!=(DtObjectClassInfo const& other) const { return !sameObjectClass(*this, other); }
  std::int32_t inheritedAttrCount() const { return myInheritedAttrCount; }
  bool registrationAdvised() const { return myRegistrationAdvised; }

  static bool sameObjectClass(DtObjectClassInfo const& a, DtObjectClassInfo const& b);
  static bool sameAttrs(std::vector<DtAttrInfo> const& a, std::vector<DtAttrInfo> const& b);

 private:
  DtAttrInfo* storeAttr(std::size_t index, char const* name, QORRti::DtTransportType transport,
                        QORRti::DtOrderType order, std::int64_t space, QORRti::DtSharingType_enum sharing,
                        QORRti::DtFomUpdateType_enum updateType, QORRti::DtString const& updateCondition,
                        QORRti::DtOwnershipType_enum ownership, QORRti::DtString const& semantics);
  DtAttrInfo* insertSorted(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                           std::int64_t space, QORRti::DtSharingType_enum sharing,
                           QORRti::DtFomUpdateType_enum updateType, QORRti::DtString const& updateCondition,
                           QORRti::DtOwnershipType_enum ownership, QORRti::DtString const& semantics);
  void checkRoomFor(char const* name, bool exemptPrivilege) const;
  // The subscribed attributes of a region set other than 0: those of its overlapping publication, else none.
  DtAttributeHandleSet const& overlapSubscribedAttrs(unsigned long regionSet) const;
  void postRegistrationAdvisory(bool intersects, DtDeclarationSink* mgr);

  // Attribute handles by a hash of the name that isName compares, kept for the case-sensitive FOM types;
  // rebuilt on the first lookup after an insertion.
  void rebuildAttrIndex() const;
  // Each hash leads to a list of handles because different names can share a hash, so a
  // candidate's name must still be compared. The index is mutable because const look-ups may
  // rebuild it; threads that share a class must therefore not run that first look-up at the same
  // time.
  mutable std::unordered_map<std::size_t, std::vector<std::uint16_t>> myAttrIndex;
  // Starts false, so the first look-up builds the index. An insertion has to clear it: the new
  // name would be missing and, after a sorted insertion, the stored handles of later attributes
  // would be off by one.
  mutable bool myAttrIndexValid = false;

  QORRti::DtString myName;
  QORRti::DtSharingType_enum mySharing;
  QORRti::DtString mySemantics;
  std::uint64_t myHandle;
  std::uint64_t myDiscoveredHandle;
  QORRti::DtFomType myFomType;
  bool mySubscribed;
  bool myPublished;
  bool myPassive;
  // Two flags, so that the state in which neither was set explicitly can be told apart from an
  // explicit publish or unpublish.
  bool myPrivilegePublishedExplicitly;
  bool myPrivilegeUnpublishedExplicitly;
  DtObjectClassInfo* myBaseClass;
  std::vector<DtObjectClassInfo*> mySubclasses;
  SetList myRemoteSubscriptions;
  std::uint64_t myUpdateTally;
  std::uint64_t myReflectTallyBestEffort;
  std::uint64_t myReflectTallyReliable;
  std::uint64_t mySentAttrsTallyBestEffort;
  std::uint64_t myReflectAttrsTallyBestEffort;
  std::uint64_t mySentAttrsTallyReliable;
  std::uint64_t myReflectAttrsTallyReliable;
  bool myRegistrationAdvised;
  // The position in this vector is the attribute's handle. Growth may move the entries, which ends
  // pointers obtained earlier from attrByHandle or attrByName.
  std::vector<DtAttrInfo> myAttrs;
  std::int32_t myInheritedAttrCount;
  // Held apart from the vector and returned by reference from allAttrs, so it must gain a handle
  // whenever the vector gains an entry.
  DtAttributeHandleSet myAllAttrs;
  DtAttributeHandleSet myPublishedAttrs;
  DtAttributeHandleSet mySubscribedAttrs;
  DtAttributeHandleSet myActiveAttrs;
  DtAttributeHandleSet myPassiveAttrs;
  DtAttributeHandleSet myRelevantAttrs;
  QORRti::DtInetAddr myDestAddr;
  QORRti::DtInetAddr myDestDevice;
  std::unique_ptr<DtBitMask> myForcedDestinations;
  double myForcedExpiry;
  QORRti::DtClock myClock;
  // Owns the records of the local region subscriptions; its size is what subscribedWithRegions
  // reports.
  RegionList mySubsByRegion;
  SetList myMatchingPubs;
  SetList myOverlapPubs;
  SetList myMatchingSubs;
  SetList myOverlapSubs;
  // Read for region set 0 by subscribedAttrs and, through it, by isSubscribed, so a stale value
  // here directly affects those answers.
  DtAttributeHandleSet myCombinedSubscribedAttrs;
  // Holds plain pointers and does not delete what they point to. An entry has to be removed before
  // its record is destroyed, or it would be left dangling.
  std::map<std::uint32_t, DtSubByRegionAttributes*> myActiveSubsByRegion;
  DtAttributeHandleSet myCombinedActiveAttrs;
  bool myUnknown;
};

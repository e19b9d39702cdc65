#pragma once

#include "lrcGeneration.h"

// The object manager of a federate running the distributed DDM: the object manager plus region sets. Every
// federate keeps its own publication, active and passive subscription region sets and a copy of the other
// federates' publication and subscription sets, matches the two sides, listens to the channels of the remote
// publication sets that match and overlap its subscriptions, and announces its own sets (kind 29) and
// associations (kinds 27 and 28).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "objRegSet.h"
#include "objectMgr.h"
#include "pubRegSet.h"
#include "regMatchList.h"
#include "regionSetList.h"
#include "remRegSet.h"
#include "rtiSaveFile.h"
#include "subRegSet.h"

class DtDistributedDataDistMgr;
class DtDistributedRegion;
class DtAssocPubRegMsg;
class DtAssocSubRegMsg;
class DtBitMask;
class DtObjRegSetMsg;
class DtRegionEntryListWithAttributes;
class DtRtiSaveFile;

// The fixed head of a region-set record in the save file, followed by the region keys, the association entries
// and the unowned entries (a key and an encoded attribute set each). Alone, with type 0, it ends the records.
struct DtObjRegionSetPacket {
  // Every field 0 but the header: a bare end record.
  DtObjRegionSetPacket();
  DtSaveDataHeader header;
  QORRti::DtNetU32 type;
  QORRti::DtNetU32 handle;
  QORRti::DtNetU32 federate;
  QORRti::DtNetU32 family;
  QORRti::DtNetU128 address;
  QORRti::DtNetU32 numRegions;
  QORRti::DtNetU32 numAssociations;
  QORRti::DtNetU32 numUnowned;
};
static_assert(sizeof(DtObjRegionSetPacket) == 52, "the object region-set record's head is 52 bytes");

// How an internal DDM message is sent: to every federate, handled here only, or to the federates of a mask.
enum DtDdmUpdateType { DtDdmUpdateAll = 0, DtDdmUpdateLocal = 1, DtDdmUpdateDirected = 2 };
enum DtObjRegSetType { DtObjRegSetPublication = 0, DtObjRegSetSubscription = 1 };

class DtObjectDataDistMgr : public DtObjectMgr {
 public:
  // A federate's own region sets take counter values 2 to 100,001 in its block of handles.
  static constexpr std::uint64_t theRegionSetsPerFederate = 100000;
  using RemoteSets = std::vector<DtRemoteRegionSet*>;

  explicit DtObjectDataDistMgr(DtManagerHost* manager);
  ~DtObjectDataDistMgr() override;

  // ---- the object manager's hooks ----
  DtObjectMgr* postJoinInit() override;
  void sendRegister(DtRtiObject* object) override;
  void resendRegister(DtRtiObject* object, DtBitMask* mask) override;
  // The registrations others asked for go out as region sets and associations, which a subscriber with regions
  // needs to hear the objects' channels; plain registrations follow as at registration (see sendRegister).
  void sendPendingRegister() override;
  void postTick() override;
  void processResign(DtResignMsg const& message) override;
  DtObjectClassInfo* firstSubscribedClass(DtObjectClassInfo* cls, std::uint64_t channel) const override;
  void removeObjectAssociations(DtRtiObject* object) override;
  void removeRemoteObjectAssociations(DtRtiObject& object);
  void removeLocalObjectAssociations(DtRtiObject& object);
  void processRequest(DtRequestMsg const& message) override;
  using DtObjectMgr::provideAttrValueUpdate;
  // Only the owned attributes without a publication set or whose set overlaps the requester's set.
  virtual void provideAttrValueUpdate(DtRtiObject const* object, DtAttributeHandleSet const& set,
                                      QORApi::VariableLengthData const& tag, DtRemoteRegionSet const& remote);
  bool acceptObjectChannel(std::uint64_t handle) const override;
  // The realizations of the sender's publication set, when the object model conveys region designator sets.
  void calculateRegionSet(std::uint64_t regionSet, QORApi::RegionHandleSet& regions) override;
  // Ownership changes: divested attributes leave their publication sets; acquired ones take the object's.
  void unassociateRegionForDivested(DtRtiObject& object, DtAttributeHandleSet const& set,
                                    bool toOtherFederate) override;
  void acquireAssociateRegionForUpdates(std::uint64_t object, DtAttributeHandleSet const& set) override;
  bool acceptRequestChannel(std::uint64_t handle) const override;
  // The region sets follow the object manager's records in the save file: one record per set, local
  // sets before remote ones, then an end record.
  bool save(DtRtiSaveFile& file) override;
  void prepareToRestore() override;
  bool restore(DtRtiSaveFile& file) override;

  // ---- state and region-set creation ----
  virtual DtDistributedDataDistMgr* ddmMgr() const;
  // Makes the five default sets; needs the DDM manager's default realization.
  virtual void resetDdm();
  virtual std::uint64_t uniqueRegionSetHandle();
  // Throws as uniqueRegionSetHandle would when fewer than count more sets can be made; takes none.
  void requireRegionSetHandles(std::size_t count) const;
  virtual DtPubRegionSet* createPubRegionSet(DtRegionEntryList const& list, DtDdmUpdateType type);
  virtual DtPubRegionSet* createPubRegionSet(DtRegionRealization& r, DtPubRegionSet* old, bool add);
  virtual DtPubRegionSet* createPubRegionSet(DtRegionEntryList const& list, DtPubRegionSet* old, bool add);
  virtual DtSubRegionSet* createSubRegionSet(DtRegionRealization& r, DtSubRegionSet* old, bool add, bool active);
  virtual DtSubRegionSet* createSubRegionSet(DtRegionEntryList const& list, DtSubRegionSet* old, bool add, bool active);
  virtual DtPubRegionSet* addPubRegion(DtRegionRealization& r, DtPubRegionSet* old);
  virtual DtPubRegionSet* addPubRegionList(DtRegionEntryList const& list, DtPubRegionSet* old);
  virtual DtPubRegionSet* removePubRegion(DtRegionRealization& r, DtPubRegionSet* old);
  virtual DtPubRegionSet* removePubRegionList(DtRegionEntryList const& list, DtPubRegionSet* old);
  virtual DtSubRegionSet* addSubRegion(DtRegionRealization& r, DtSubRegionSet* old, bool active = true);
  virtual DtSubRegionSet* addSubRegionList(DtRegionEntryList const& list, DtSubRegionSet* old, bool active = true);
  virtual DtSubRegionSet* removeSubRegion(DtRegionRealization& r, DtSubRegionSet* old, bool active = true);
  virtual DtSubRegionSet* removeSubRegion(DtRegionEntryList const& list, DtSubRegionSet* old, bool active = true);
  DtSubRegionSet* addPasRegion(DtRegionEntryList const& list, DtSubRegionSet* old) {
    return addSubRegionList(list, old, false);
  }
  DtSubRegionSet* removePasRegion(DtRegionEntryList const& list, DtSubRegionSet* old) {
    return removeSubRegion(list, old, false);
  }
  DtPubRegionSet* getPubRegionSet(std::uint64_t h) const { return pub(myPubRegionSets.lookup(h)); }
  DtSubRegionSet* getSubRegionSet(std::uint64_t h) const { return sub(mySubRegionSets.lookup(h)); }
  DtSubRegionSet* getPasRegionSet(std::uint64_t h) const { return sub(myPasRegionSets.lookup(h)); }
  DtRemoteRegionSet* getRemotePubRegionSet(std::uint64_t h) const { return rem(myRemotePubRegionSets.lookup(h)); }
  DtRemoteRegionSet* getRemoteSubRegionSet(std::uint64_t h) const { return rem(myRemoteSubRegionSets.lookup(h)); }
  DtPubRegionSet* defaultPubRegionSet() const { return myDefaultPubRegionSet; }
  DtSubRegionSet* defaultSubRegionSet() const { return myDefaultSubRegionSet; }
  DtSubRegionSet* defaultPasRegionSet() const { return myDefaultPasRegionSet; }
  DtRemoteRegionSet* defaultRemotePubRegionSet() const { return myDefaultRemotePubRegionSet.get(); }
  DtRemoteRegionSet* defaultRemoteSubRegionSet() const { return myDefaultRemoteSubRegionSet.get(); }
  DtRegionSetList const& pubRegionSets() const { return myPubRegionSets; }
  DtRegionSetList const& subRegionSets() const { return mySubRegionSets; }
  DtRegionSetList const& pasRegionSets() const { return myPasRegionSets; }
  DtRegionSetList const& remotePubRegionSets() const { return myRemotePubRegionSets; }
  DtRegionSetList const& remoteSubRegionSets() const { return myRemoteSubRegionSets; }

  // ---- messages ----
  virtual void sendRegionSetMsg(DtObjRegSetType type, DtRegionSet& set, DtDdmUpdateType update, DtBitMask* mask);
  virtual void sendAssocPublishRegionMsg(std::uint64_t set, std::uint64_t object, char const* name,
                                         std::uint64_t classHandle, bool remove, DtAttributeHandleSet const& attributes,
                                         DtDdmUpdateType update, DtBitMask* mask);
  virtual void sendAssocSubscribeRegionMsg(std::uint64_t set, std::uint64_t classHandle,
                                           DtAttributeHandleSet const& attributes, DtBitMask* mask);

  // ---- registration with regions ----
  virtual void registerAssociateRegionForUpdates(DtRegionEntryListWithAttributes& list, DtRtiObject* object);
  // A region of another kind than the distributed one is an internal fault: std::bad_cast.
  void registerAssociateRegionForUpdates(DtRtiObject& object, DtAttributeHandleSet const& set,
                                         DtRegion& region) override;
  virtual void registerAssociateDistributedRegionForUpdates(DtRtiObject& object, DtAttributeHandleSet const& set,
                                                            DtDistributedRegion& region);

  // ---- pending association queues, processed once at the end of a service call ----
  void addPendingAssocPubRegAdd(DtPubRegionSet& set, DtRtiObject& object, unsigned long a);
  void addPendingAssocPubRegRemove(DtPubRegionSet& set, DtRtiObject& object, unsigned long a);
  void addPendingUnassocPubReg(DtPubRegionSet& set, DtRtiObject& object, unsigned long a);
  void addPendingAssocSubRegAdd(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a);
  void addPendingAssocSubRegRemove(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a);
  void addPendingUnassocSubReg(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a, DtSubRegionSet* cover);
  void addPendingAssocPasRegAdd(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a);
  void addPendingAssocPasRegRemove(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a);
  void addPendingUnassocPasReg(DtSubRegionSet& set, DtObjectClassInfo& cls, unsigned long a, DtSubRegionSet* cover);
  virtual void processPendingAssocPubReg();
  virtual void processPendingSubRegAssoc();
  virtual void processPendingPasRegAssoc();

  // ---- matching and overlap ----
  // 0 no new match overlap, 1 the pair already was one, 2 a new one.
  int evaluateMatchingAfterAdd(DtRegionMatchList& matches, DtRegionMatchList& matchOverlaps, DtLocalRegionSet& local,
                               DtRemoteRegionSet& remote, DtObjectClassInfo const& cls,
                               DtAttributeHandleSet const& attributes, bool localAdd);
  void evaluateMatchingLocalPubAfterAdd(DtPubRegionSet& set, DtObjectClassInfo const& cls,
                                        DtAttributeHandleSet const& attributes);
  void evaluateMatchingRemotePubAfterAdd(DtRegionSetList const& locals, DtRemoteRegionSet& remote,
                                         DtObjectClassInfo const& cls, DtAttributeHandleSet const& attributes);
  void evaluateMatchingLocalSubAfterAdd(DtSubRegionSet& set, DtObjectClassInfo const& cls,
                                        DtAttributeHandleSet const& attributes, RemoteSets& joins);
  void evaluateMatchingRemoteSubAfterAdd(DtRemoteRegionSet& remote, DtObjectClassInfo const& cls,
                                         DtAttributeHandleSet const& attributes);
  void evaluateMatchingAfterLocalRemove(DtRegionMatchList& matches, DtRegionMatchList& matchOverlaps,
                                        DtLocalRegionSet& local, DtObjectClassInfo const& cls,
                                        DtAttributeHandleSet const& attributes, RemoteSets* drops);
  void evaluateMatchingAfterRemoteRemove(DtRegionMatchList& matches, DtRegionMatchList& matchOverlaps,
                                         DtRemoteRegionSet& remote, DtObjectClassInfo const& cls,
                                         DtAttributeHandleSet const& attributes);
  // Each side's own match lists: local publication sets with pubMatches and pubMatchOverlaps, local
  // subscription sets with subMatches and subMatchOverlaps (only those give drops).
  void evaluateMatchingLocalPubAfterRemove(DtLocalRegionSet& set, DtObjectClassInfo const& cls,
                                           DtAttributeHandleSet const& attributes);
  void evaluateMatchingLocalSubAfterRemove(DtLocalRegionSet& set, DtObjectClassInfo const& cls,
                                           DtAttributeHandleSet const& attributes, RemoteSets* drops);
  void evaluateMatchingRemotePubAfterRemove(DtRemoteRegionSet& set, DtObjectClassInfo const& cls,
                                            DtAttributeHandleSet const& attributes);
  void evaluateMatchingRemoteSubAfterRemove(DtRemoteRegionSet& set, DtObjectClassInfo const& cls,
                                            DtAttributeHandleSet const& attributes);
  void evaluateRegionSetOverlap(DtRegionSetList const& partners, DtRegionMatchList& overlaps,
                                DtRegionMatchList& matchOverlaps, DtObjectRegionSet& set, bool isLocal,
                                RemoteSets* joins, RemoteSets* drops);
  // The same after one realization changed: a set holding only that one is tested against it alone.
  void evaluateRegionOverlap(DtRegionSetList const& partners, DtRegionMatchList& overlaps,
                             DtRegionMatchList& matchOverlaps, DtObjectRegionSet& set, bool isLocal, RemoteSets* joins,
                             RemoteSets* drops, DtRegionRealization const& changed);
  void discoverAssociatedObjects(RemoteSets sets);
  void evaluateMatchingRemotePubForRemove(DtRemoteRegionSet* set, std::uint64_t o, DtObjectClassInfo* cls,
                                          bool removeAll, DtAttributeHandleSet const& attributes);
  void evaluateMatchingRemoteSubForRemove(std::uint64_t federate, DtRemoteRegionSet* set, DtObjectClassInfo* cls,
                                          DtAttributeHandleSet const& attributes);
  // Joins before drops; a set in both is left as it is.
  void applyChannels(RemoteSets joins, RemoteSets drops);
  void joinRegionSetGroups(RemoteSets const& sets);
  void dropRegionSetGroups(RemoteSets const& sets);

  // ---- received messages ----
  virtual void processPubRegionSet(DtObjRegSetMsg const& message);
  virtual void processSubRegionSet(DtObjRegSetMsg const& message);
  virtual void processAssocPubReg(DtAssocPubRegMsg const& message);
  virtual void processAssocPubReg(std::uint64_t federate, DtRemoteRegionSet& remote, std::uint64_t object,
                                  char const* name, std::uint64_t classHandle, DtAttributeHandleSet const& attributes,
                                  bool remove);
  virtual void processAssocSubReg(DtAssocSubRegMsg const& message);
  virtual void processAssocSubReg(DtRemoteRegionSet& remote, DtObjectClassInfo& cls,
                                  DtAttributeHandleSet const& attributes, std::uint64_t federate);

  // ---- other federates' region subscriptions on owned objects ----
  // Federate F subscribes the attributes of class C through its set h: every owned object F discovered as C.
  virtual void remoteSubscribeRegion(std::uint64_t classHandle, DtAttributeHandleSet const& attributes,
                                     std::uint64_t federate, std::uint64_t h);
  // The advisories wait for processRemoteUnsubscribeRegion or the next remoteSubscribeRegion.
  virtual void removeRemoteSubscribeRegion(std::uint64_t classHandle, std::uint64_t federate, std::uint64_t h,
                                           DtAttributeHandleSet const& attributes);
  virtual void processRemoteUnsubscribeRegion();
  // A remote subscription set's regions changed: its subscriptions on the owned objects are tested again.
  virtual void processRemoteScopeChanges(DtRemoteRegionSet& set);
  void setDiscoveredClass(DtRtiObject& object, std::uint64_t federate, std::uint64_t classHandle) override;
  virtual void addRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set);
  virtual void addRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set,
                                        DtAttributeHandleSet const& within);
  virtual void removeRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set);
  virtual void removeRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set,
                                           DtAttributeHandleSet const& within);
  // The local publication set's overlaps changed: the remote subscribers of its objects follow.
  virtual void updateRemoteSubscribeRegion(DtPubRegionSet& set, RemoteSets added, RemoteSets removed);
  // The remote subscription set federate F last named for attribute a of class C; null when none.
  DtRemoteRegionSet* attrSubRegionSet(std::uint64_t federate, std::uint64_t classHandle, unsigned long a) const;
  void setAttrSubRegionSet(std::uint64_t federate, std::uint64_t classHandle, unsigned long a, DtRemoteRegionSet* set);
  void removeAttrSubRegionSet(std::uint64_t federate, std::uint64_t classHandle, unsigned long a);
  bool hasPendingRemoteUnsubscribe(std::uint64_t object) const { return pendingRemoteUnsubscribe.count(object) != 0; }

  // ---- regions ----
  virtual void notifyAboutRegionModification(DtRegionRealization& r);
  virtual void processNotifyRegion(DtRegionRealization& r, bool isNew);
  virtual void deleteRegion(DtRegionRealization& r);
  virtual void processDeleteRegion(DtRegionRealization& r);
  virtual void deleteSubRegionSet(DtSubRegionSet* set);

  // ---- default-region scope ----
  virtual void evaluateScopeUpdates(DtRtiObject& object, DtAttributeHandleSet const& set, bool notifyIn,
                                    bool notifyOut);
  virtual void evaluateOutOfScopeUpdates(DtRtiObject& object, DtAttributeHandleSet const& set, bool notify);
  DtRemoteRegionSet* attrPubRegionSet(std::uint64_t object, unsigned long a) const;
  void setAttrPubRegionSet(std::uint64_t object, unsigned long a, DtRemoteRegionSet* set);
  void removeAttrPubRegionSet(std::uint64_t object, unsigned long a);
  void removeAttrPubDefaultRegionSet(std::uint64_t object, unsigned long a);
  void removeAttrPubDefaultRegionSet(std::uint64_t object);
  void removeAttrPubAllRegionSet(std::uint64_t object, unsigned long a);
  void getDefaultPubRegionSetAttrList(std::uint64_t object, DtAttributeHandleSet& out) const;
  // Remote objects in scope through the default region, listed under their known class.
  void addObjectDefaultByClass(DtRtiObject* object);
  void removeObjectDefaultByClass(DtRtiObject* object);
  std::set<std::uint64_t> const* objectDefaultByClass(std::uint64_t classHandle) const;

  // ---- collected announcements, sent once the transmit delay is over ----
  void collectPendingPubRegSet(DtObjectRegionSet& set);
  void collectPendingSubRegSet(DtObjectRegionSet& set);
  void collectPendingAssocPubReg(DtPubRegionSet& set, DtRtiObject& object, DtAttributeHandleSet const& attributes);
  // The federate is the one that asked; under smart forwarding through the dorazad the flush goes to the
  // federates that asked for the class.
  void collectPendingAssocSubReg(DtSubRegionSet& set, DtObjectClassInfo& cls, DtAttributeHandleSet const& attributes,
                                 std::uint64_t federate);
  void insertSubRegMask(std::uint64_t classHandle, std::uint64_t federate);
  void collectPendingRegisterWithRegion(DtRtiObject& object);
  // Another federate publishes the class, which this federate subscribes with regions.
  void checkForRegionalSubscribe(DtObjectClassInfo& cls, std::uint64_t federate) override;
  void collectPendingSubscribeWithRegion(DtObjectClassInfo& cls, std::uint64_t federate);
  // The flushes keep everything while the connection manager delays transmission.
  void processCollectedPubRegSet(DtDdmUpdateType update);
  void processCollectedSubRegSet();
  void processCollectedAssocPubReg(DtDdmUpdateType update);
  void processCollectedAssocSubReg();
  bool collectedEmpty() const;
  // The federates that asked for the class's subscription announcements; null when none did.
  DtBitMask const* subRegMask(std::uint64_t classHandle) const;

 protected:
  DtAddrMap& addrMap() { return objectAddrMap(); }

 private:
  // This federate's handle, 0 before the connection is there.
  std::uint64_t fedHandle() const;
  // Whether the default sets are there, made first when the DDM manager is.
  bool ready();
  // Smart forwarding of the internal messages through the dorazad.
  bool smartInternal() const;
  // A message this federate sent and hears back.
  bool sentHere(DtRtiMsg const& message) const;
  // Appends the set unless it is null or already listed.
  static void addOnce(RemoteSets& sets, DtRemoteRegionSet* set);
  struct PubRecord {
    DtPubRegionSet* set;
    std::uint64_t handle;
    DtRtiObject* object;
    DtAttributeHandleSet attributes;
  };
  struct SubRecord {
    DtSubRegionSet* set;
    std::uint64_t handle;
    DtObjectClassInfo* cls;
    DtAttributeHandleSet attributes;
    // Attributes still subscribed through the other kind of set, by that set.
    std::map<DtSubRegionSet*, DtAttributeHandleSet> covering;
  };
  using PubQueue = std::vector<PubRecord>;
  using SubQueue = std::vector<SubRecord>;
  static PubRecord& queue(PubQueue& q, DtPubRegionSet& set, DtRtiObject& object);
  static SubRecord& queue(SubQueue& q, DtSubRegionSet& set, DtObjectClassInfo& cls);
  void evaluateOverlap(DtRegionSetList const& partners, DtRegionMatchList& overlaps, DtRegionMatchList& matchOverlaps,
                       DtObjectRegionSet& set, bool isLocal, RemoteSets* joins, RemoteSets* drops,
                       DtRegionRealization const* changed);
  void processPendingClassRegAssoc(bool active, SubQueue& pendingUnassoc, SubQueue& pendingRemove,
                                   SubQueue& pendingAdd);
  static DtPubRegionSet* pub(DtRegionSet* set) { return static_cast<DtPubRegionSet*>(set); }
  static DtSubRegionSet* sub(DtRegionSet* set) { return static_cast<DtSubRegionSet*>(set); }
  static DtRemoteRegionSet* rem(DtRegionSet* set) { return static_cast<DtRemoteRegionSet*>(set); }
  // An object's publication set, which this manager stored there.
  static DtPubRegionSet* pub(DtRegionSetFace* set) { return static_cast<DtPubRegionSet*>(set); }
  static void processRegionSet(DtRtiMsg const& message, void* self);
  static void assocPubCallback(DtRtiMsg const& message, void* self);
  static void assocSubCallback(DtRtiMsg const& message, void* self);
  void registerHandlers(bool add);
  // A set of this federate's under a fresh handle.
  template <class Set>
  Set* newOwnRegionSet();
  DtPubRegionSet* newPubRegionSet();
  // A fresh subscription set holding the regions of `old`, if any.
  DtSubRegionSet* newSubRegionSet(DtSubRegionSet* old, bool active);
  void enterSubRegionSet(DtSubRegionSet* set, bool active);
  void evaluateNewLocalSubSet(DtSubRegionSet& set);
  DtRegionRealization* realizationFor(std::uint64_t handle) const;
  void destroyRegionLists();
  // The attributes of the region subscription set that an object discovered by its federate (or, when not
  // discovered, of the classes the object is of) subscribes, within the given ones; false when none.
  bool subscribedThrough(DtRtiObject const& object, DtRemoteRegionSet const& set, DtAttributeHandleSet const* within,
                         DtAttributeHandleSet& out) const;
  void changeRemoteSubscribeRegion(DtRtiObject& object, DtRemoteRegionSet const& set,
                                   DtAttributeHandleSet const* within, bool add);
  // The owner hears which attributes went off and on against `before`; a callback may delete the object.
  void adviseUpdates(std::uint64_t object, DtAttributeHandleSet const& before, bool onFirst);
  bool writeRegionSet(unsigned type, DtRtiSaveFile& file, DtObjectRegionSet const& set);
  // The packet as a region-set record whose counts, entries and subscribed classes hold within its bytes and
  // the object model; null for anything else.
  DtObjRegionSetPacket const* checkedRegionSet(unsigned char const* packet) const;
  void restoreLocalRegSet(DtObjRegionSetPacket const* record, DtLocalRegionSet& set, bool isDefault);
  void restoreRemoteRegSet(DtObjRegionSetPacket const* record, DtRemoteRegionSet& set, bool isDefault);

  DtPubRegionSet* myDefaultPubRegionSet = nullptr;
  DtSubRegionSet* myDefaultSubRegionSet = nullptr;
  DtSubRegionSet* myDefaultPasRegionSet = nullptr;
  std::unique_ptr<DtRemoteRegionSet> myDefaultRemotePubRegionSet;
  std::unique_ptr<DtRemoteRegionSet> myDefaultRemoteSubRegionSet;
  DtRegionSetList myPubRegionSets{true};
  DtRegionSetList myRemotePubRegionSets{true};
  DtRegionMatchList subMatches{true}, subOverlaps{true}, subMatchOverlaps{true};
  DtRegionSetList mySubRegionSets{true};
  DtRegionSetList myPasRegionSets{true};
  DtRegionSetList myRemoteSubRegionSets{true};
  DtRegionMatchList pubMatches{true}, pubOverlaps{true}, pubMatchOverlaps{true};
  std::uint64_t nextRegionSetNumber = 2;
  PubQueue pendingAssocPubRegAdd, pendingAssocPubRegRemove, pendingUnassocPubReg;
  SubQueue pendingAssocSubRegAdd, pendingAssocSubRegRemove, pendingUnassocSubReg;
  SubQueue pendingAssocPasRegAdd, pendingAssocPasRegRemove, pendingUnassocPasReg;
  std::vector<std::uint64_t> collectedPubRegSets, collectedSubRegSets;
  std::map<std::uint64_t, std::map<std::uint64_t, PubRecord>> collectedAssocPubReg;
  std::map<std::uint64_t, std::map<std::uint64_t, SubRecord>> collectedAssocSubReg;
  // Per remote object, the remote publication set of each attribute; the default-set attributes apart.
  std::map<std::uint64_t, std::map<unsigned long, DtRemoteRegionSet*>> attrPubRegionSets;
  std::map<std::uint64_t, DtAttributeHandleSet> attrPubDefaultRegionSets;
  // Objects in scope through the default region, by known class.
  std::map<std::uint64_t, std::set<std::uint64_t>> defaultObjectsByClass;
  // Per remote federate, class and attribute: the remote subscription set it subscribes with.
  std::map<std::uint64_t, std::map<std::uint64_t, std::map<unsigned long, DtRemoteRegionSet*>>> attrSubRegionSets;
  bool myHandlersAdded = false;
  // Per class, the federates that asked for its subscription announcements.
  std::map<std::uint64_t, std::unique_ptr<DtBitMask>> subRegMasks;
  // Per owned object, the attributes whose updates were on before a remote region subscription was removed.
  std::map<std::uint64_t, DtAttributeHandleSet> pendingRemoteUnsubscribe;
};

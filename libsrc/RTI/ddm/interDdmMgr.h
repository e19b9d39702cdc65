#pragma once

#include "lrcGeneration.h"

// The interaction manager of the distributed DDM. Per interaction class it keeps this federate's
// publication region sets (each with its own channel), its current subscription and passive region sets,
// and the publication and subscription region sets the other federates announce (kind 30). From them it
// decides where an interaction sent with regions goes, whether one received on a channel is taken, and which
// channel groups this federate listens to.

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "interactionMgr.h"
#include "regionSet.h"
#include "regionSetList.h"

class DtDistributedDataDistMgr;
class DtInterRegSetMsg;
class DtRegionRealization;
class DtRegionEntryList;

// The kind of a region-set packet in the save file.
enum DtRtiSaveRegionSetTypes : unsigned {
  DtSaveRegSetEnd = 0,
  DtSaveRegSetLocalPub = 1,
  DtSaveRegSetRemotePub = 2,
  DtSaveRegSetLocalSub = 3,
  DtSaveRegSetPassive = 4,
  DtSaveRegSetRemoteSub = 5
};

// The type field of a kind-30 message.
enum DtInterRegSetType : unsigned { DtInterPubRegSet = 0, DtInterSubRegSet = 1 };

// One region-set packet of the save file, read back.
struct DtSavedInterRegionSet {
  unsigned kind = 0;
  std::uint64_t handle = 0;
  QORRti::DtInetAddr address;
  std::uint64_t federate = 0;
  std::uint64_t classHandle = 0;
  std::vector<std::uint64_t> regions;
};

class DtInterDataDistMgr : public DtInteractionMgr {
 public:
  // Local numbers of region-set handles run from here to theLastRegSetId; 0 and 1 name the default sets.
  static constexpr std::uint64_t theStartRegSetId = 2;
  static constexpr std::uint64_t theLastRegSetId = 99998;
  static constexpr std::uint64_t theHandlesPerFederate = 100000;
  // Packet types of the save file.
  static constexpr unsigned theHeaderPacketType = 3;
  static constexpr unsigned theRegionSetPacketType = 13;

  static DtInteractionMgr* create(DtManagerHost* federateMgr);

  explicit DtInterDataDistMgr(DtManagerHost* federateMgr);
  ~DtInterDataDistMgr() override;

  void postJoinInit() override;
  // The region sets go while the DDM manager, whose realizations they name, still lives.
  void retire() override;
  bool acceptInteraction(DtInteractionMsg const& message) override;
  void postTick() override;
  QORRti::DtInetAddr localAddrMap(unsigned long classHandle, unsigned long channel) override;
  void checkForRegionalSubscribe(DtInteractionClassInfo* record) override;
  void checkForRegionalPublish(DtInteractionClassInfo* record) override;
  bool save(DtRtiSaveFile& file) override;
  void prepareToRestore() override;
  bool restore(DtRtiSaveFile& file) override;
  void processResign(DtResignMsg const& message) override;

  virtual DtDistributedDataDistMgr* ddmMgr() const;
  virtual void resetDdm() {}

  // Handles n + F x 100000, n from 2 to 99998; RTIinternalError "Interaction region set handle pool exhausted".
  virtual std::uint64_t uniquePubRegSetHandle();
  virtual std::uint64_t uniqueSubRegSetHandle();
  // True when RTI_dataDistMgmt is 0, the channel is 0, or the channel is an accepted remote publication set.
  virtual bool acceptInteractionChannel(std::uint64_t classHandle, std::uint64_t channel) const;

  // Channel addresses of publication region sets; a local mapping waits RTI_addressDelay before use.
  virtual void addLocalAddrMap(std::uint64_t classHandle, std::uint64_t regionSet, QORRti::DtInetAddr const& address);
  virtual void removeLocalAddrMap(std::uint64_t classHandle, std::uint64_t regionSet);
  virtual void addRemoteAddrMap(std::uint64_t classHandle, std::uint64_t regionSet, QORRti::DtInetAddr const& address);
  virtual void removeRemoteAddrMap(std::uint64_t classHandle, std::uint64_t regionSet);
  virtual QORRti::DtInetAddr remoteAddrMap(std::uint64_t classHandle, std::uint64_t regionSet) const;
  virtual void addAddrMapDelay(std::uint64_t classHandle, std::uint64_t regionSet);
  virtual void removeAddrMapDelay(std::uint64_t classHandle, std::uint64_t regionSet);
  virtual bool addrMapDelayExpired(std::uint64_t classHandle, std::uint64_t regionSet);

  // Region-set construction; the caller installs, announces and deletes.
  virtual DtInteractionRegionSet* createPubRegionSet(DtRegionRealization* realization, DtInteractionClassInfo& record,
                                                     bool anonymous);
  virtual DtInteractionRegionSet* createPubRegionSet(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                     bool anonymous);
  virtual DtInteractionRegionSet* getPubRegionSet(DtRegionRealization* realization, DtInteractionClassInfo& record,
                                                  bool anonymous);
  virtual DtInteractionRegionSet* getPubRegionSet(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                  bool anonymous);
  virtual DtInteractionRegionSet* createSubRegionSet(DtRegionRealization* realization, DtInteractionClassInfo& record,
                                                     DtInteractionRegionSet const* base, bool add);
  virtual DtInteractionRegionSet* createSubRegionSet(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                     DtInteractionRegionSet const* base, bool add);
  virtual DtInteractionRegionSet* createPasRegionSet(DtRegionRealization* realization, DtInteractionClassInfo& record,
                                                     DtInteractionRegionSet const* base, bool add);
  virtual DtInteractionRegionSet* createPasRegionSet(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                     DtInteractionRegionSet const* base, bool add);
  virtual DtInteractionRegionSet* addSubRegion(DtRegionRealization* realization, DtInteractionClassInfo& record,
                                               DtInteractionRegionSet* current);
  virtual DtInteractionRegionSet* addSubRegionList(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                   DtInteractionRegionSet* current);
  virtual DtInteractionRegionSet* removeSubRegion(DtRegionRealization* realization, DtInteractionClassInfo& record,
                                                  DtInteractionRegionSet* current);
  virtual DtInteractionRegionSet* removeSubRegionList(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                      DtInteractionRegionSet* current);
  virtual DtInteractionRegionSet* addPasRegion(DtRegionRealization* realization, DtInteractionClassInfo& record,
                                               DtInteractionRegionSet* current);
  virtual DtInteractionRegionSet* addPasRegionList(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                   DtInteractionRegionSet* current);
  virtual DtInteractionRegionSet* removePasRegion(DtRegionRealization* realization, DtInteractionClassInfo& record,
                                                  DtInteractionRegionSet* current);
  virtual DtInteractionRegionSet* removePasRegionList(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                      DtInteractionRegionSet* current);
  // The class's default sets, made on first use; null for a class the FOM lacks.
  virtual DtInteractionRegionSet* defaultSubRegionSet(std::uint64_t classHandle);
  virtual DtInteractionRegionSet* defaultPasRegionSet(std::uint64_t classHandle);
  virtual DtInteractionRegionSet* defaultRemotePubRegionSet(std::uint64_t classHandle);

  // Region lifecycle, called by the distributed DDM manager.
  virtual void deleteRegion(DtRegionRealization& realization);
  virtual void processDeleteRegion(DtRegionRealization& realization);
  virtual void notifyAboutRegionModification(DtRegionRealization& realization);
  virtual void processNotifyRegion(DtRegionRealization& realization, bool newRealization);
  virtual void addPendingPubRegionReference(std::uint64_t realization, DtInteractionRegionSet* set);
  virtual void addPendingSubRegionReference(std::uint64_t realization, DtInteractionRegionSet* set);

  // Kind-30 messages; the first is the handler registered for the kind (user data: the manager).
  static void processRegionSet(DtInterRegSetMsg const& message, void* self);
  virtual void sendRegionSetMsg(unsigned type, DtInteractionRegionSet& set, std::uint64_t classHandle, bool anonymous,
                                bool dualTransmit);
  virtual void processPubRegionSet(DtInterRegSetMsg const& message);
  virtual void processPubRegionSet(DtInteractionRegionSet* set, DtInteractionClassInfo& record);
  virtual void processSubRegionSet(DtInterRegSetMsg const& message);
  virtual void processSubRegionSet(DtInteractionRegionSet* set, DtInteractionClassInfo& record);
  virtual void addPendingAssociatePubRegions(DtInteractionClassInfo* record);
  virtual void addPendingAssociateSubRegions(DtInteractionClassInfo* record);
  virtual void addPendingPubRegSet(DtInteractionRegionSet* set);
  virtual void addPendingSubRegSet(DtInteractionRegionSet* set);

  // Registries; none of them sends, none deletes unless said.
  virtual void addLocalPubRegSet(std::uint64_t classHandle, DtInteractionRegionSet* set);
  // Withdraws, announces when it keeps dimensions, and deletes (a handle-0 set only leaves the registry).
  virtual void deleteLocalPubRegSet(DtInteractionRegionSet* set);
  virtual DtInteractionRegionSet* localPubRegSet(std::uint64_t classHandle, std::uint64_t handle) const;
  virtual void addLocalSubRegSet(std::uint64_t classHandle, DtInteractionRegionSet* set);
  virtual void removeLocalSubRegSet(DtInteractionRegionSet* set);
  virtual DtInteractionRegionSet* localSubRegSet(std::uint64_t classHandle) const;
  virtual void addPassiveRegSet(std::uint64_t classHandle, DtInteractionRegionSet* set);
  virtual void removePassiveRegSet(DtInteractionRegionSet* set);
  virtual DtInteractionRegionSet* passiveRegSet(std::uint64_t classHandle) const;
  virtual void addRemotePubRegSet(std::uint64_t classHandle, DtInteractionRegionSet* set);
  virtual void removeRemotePubRegSet(std::uint64_t classHandle, std::uint64_t handle);
  virtual DtInteractionRegionSet* remotePubRegSet(std::uint64_t classHandle, std::uint64_t handle) const;
  virtual void addRemoteSubRegSet(DtInteractionRegionSet* set);
  virtual void removeRemoteSubRegSet(DtInteractionRegionSet* set, bool dropIfEmpty);
  virtual DtInteractionRegionSet* remoteSubRegSet(std::uint64_t federate, std::uint64_t classHandle) const;

  // Overlap between local subscription (or passive) sets and remote publication sets.
  virtual void evaluateOverlap(DtInteractionRegionSet& local, DtInteractionRegionSet& remote);
  virtual void evaluateLocalOverlap(DtRegionSetList const& list, DtInteractionRegionSet& local);
  virtual void evaluateLocalMatchOverlap(DtRegionSetList const& list, DtInteractionClassInfo* oldClass,
                                         DtInteractionClassInfo* record, DtInteractionRegionSet& local);
  virtual void evaluateLocalOverlapSubClasses(DtInteractionClassInfo* oldClass, DtInteractionClassInfo* record,
                                              DtInteractionRegionSet& local);
  virtual void evaluateRemoteOverlap(DtInteractionRegionSet& remote, DtInteractionClassInfo* record);
  virtual void removeLocalOverlap(DtInteractionRegionSet& local);
  virtual void removeRemoteOverlap(DtInteractionRegionSet& remote);

  // Save-file packets: this manager's own, after the interaction manager's.
  virtual bool saveRegionSets(DtRtiSaveFile& file);
  virtual bool restoreRegionSets(DtRtiSaveFile& file);
  virtual bool writeRegionSetListByClass(DtRtiSaveFile& file, DtRegionSetListByClass const& registry, unsigned kind);
  virtual bool writeRegionSet(DtRtiSaveFile& file, DtInteractionRegionSet const* set, unsigned kind);
  // False for a class the FOM lacks: the packet is refused.
  virtual bool restoreLocalRegSet(DtSavedInterRegionSet const& packet);
  virtual bool restoreRemoteRegSet(DtSavedInterRegionSet const& packet);
  // A region-set packet of 48 + 4 x n bytes; false for a packet shorter than it says or of another type.
  static bool readRegionSetPacket(unsigned char const* packet, std::size_t length, DtSavedInterRegionSet& out);
  virtual void destroyRegionLists();

  // For inspection.
  std::uint64_t nextPubRegSetId() const { return myNextPubRegSetId; }
  std::uint64_t nextSubRegSetId() const { return myNextSubRegSetId; }
  void setNextPubRegSetId(std::uint64_t value) { myNextPubRegSetId = value; }
  void setNextSubRegSetId(std::uint64_t value) { myNextSubRegSetId = value; }
  bool pubRegSetHandleInUse(std::uint64_t handle) const { return myPubRegSetHandles.count(handle) != 0; }
  bool subRegSetHandleInUse(std::uint64_t handle) const { return mySubRegSetHandles.count(handle) != 0; }
  DtRegionSetListByClass const& localPubRegSets() const { return myLocalPubRegSets; }
  DtRegionSetListByClass const& remotePubRegSets() const { return myRemotePubRegSets; }
  DtRegionSetListByClass const& acceptedChannels() const { return myAcceptedChannels; }
  DtRegionSetListByClass const& matchRegSets() const { return myMatchRegSets; }
  std::size_t pendingPubRegSets() const { return myPendingPubRegSets.size(); }
  std::size_t pendingSubRegSets() const { return myPendingSubRegSets.size(); }

 protected:
  // The handle of the set's class, 0 without one.
  static std::uint64_t classOf(DtInteractionRegionSet const& set);
  // The registries hold interaction sets only.
  static DtInteractionRegionSet* asInter(DtRegionSet* set) { return static_cast<DtInteractionRegionSet*>(set); }
  void calculateRegionSet(DtInteractionClassInfo const* sent, DtInteractionClassInfo const* delivered,
                          unsigned long channel, std::set<QORApi::RegionHandle>& regions) override;
  DtInteractionClassInfo* classRecord(std::uint64_t classHandle) const;
  std::uint64_t fedHandle() const;
  // Destroys a set replaced in a class's registry, sparing the default sets.
  void destroySubSet(DtInteractionRegionSet* set);
  void destroyPasSet(DtInteractionRegionSet* set);
  // Joins and leaves the channel groups so that exactly the accepted remote publication sets are listened to.
  void syncChannels();
  // Files a remote publication set for matching under another class.
  void moveMatch(std::uint64_t from, std::uint64_t to, DtInteractionRegionSet* set);

 private:
  std::uint64_t uniqueHandle(std::uint64_t& counter, std::set<std::uint64_t>& inUse);
  // Adds the named realizations of other federates; one not known yet joins the set when it is announced.
  void resolveRegions(std::vector<unsigned int> const& regions, DtInteractionRegionSet& set, bool publication);
  void dropAllChannels();
  // A set about to be deleted leaves the tables of realizations it waits for and the announcement queues.
  void forgetPendingReferences(DtInteractionRegionSet* set);
  // Takes a remote publication set out of every table and deletes it.
  void discardRemotePubRegSet(DtInteractionRegionSet* set);
  void forgetRealization(std::uint64_t handle);
  // A saved set made anew with the realizations it names that exist (local or other federates'), entered in
  // each realization's table for the packet's kind.
  DtInteractionRegionSet* rebuildRegionSet(DtSavedInterRegionSet const& packet, DtInteractionClassInfo& record,
                                           bool remote);
  using DefaultSets = std::map<std::uint64_t, std::unique_ptr<DtInteractionRegionSet>>;
  enum class DefaultRole { Subscription, Passive, RemotePublication };
  DtInteractionRegionSet* defaultSet(DefaultSets& table, std::uint64_t classHandle, std::uint64_t handle,
                                     DefaultRole role);
  DtInteractionRegionSet* withRegions(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                      DtInteractionRegionSet* current, bool passive);
  DtInteractionRegionSet* withoutRegions(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                         DtInteractionRegionSet* current, bool passive);
  DtInteractionRegionSet* deriveSet(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                    DtInteractionRegionSet const* base, bool add, bool passive);

  DtRegionSetListByClass myLocalPubRegSets{true};
  DtRegionSetListByClass myRemotePubRegSets{true};
  std::map<std::uint64_t, DtInteractionRegionSet*> myLocalSubRegSets;
  std::map<std::uint64_t, DtInteractionRegionSet*> myPassiveRegSets;
  // Federate -> class -> that federate's subscription region set (owned).
  std::map<std::uint64_t, std::map<std::uint64_t, DtInteractionRegionSet*>> myRemoteSubRegSets;
  DtRegionSetListByClass myAcceptedChannels{false};
  DtRegionSetListByClass myMatchRegSets{false};
  std::map<std::uint64_t, std::unique_ptr<DtInteractionRegionSet>> myDefaultSubRegSets;
  std::map<std::uint64_t, std::unique_ptr<DtInteractionRegionSet>> myDefaultPasRegSets;
  std::map<std::uint64_t, std::unique_ptr<DtInteractionRegionSet>> myDefaultRemotePubRegSets;
  std::uint64_t myNextPubRegSetId = theStartRegSetId;
  std::uint64_t myNextSubRegSetId = theStartRegSetId;
  std::set<std::uint64_t> myPubRegSetHandles;
  std::set<std::uint64_t> mySubRegSetHandles;
  std::map<std::uint64_t, std::map<std::uint64_t, QORRti::DtInetAddr>> myLocalAddrMap;
  std::map<std::uint64_t, std::map<std::uint64_t, QORRti::DtInetAddr>> myRemoteAddrMap;
  std::map<std::uint64_t, std::map<std::uint64_t, std::unique_ptr<QORRti::DtClock>>> myAddrMapDelays;
  std::map<std::uint64_t, std::vector<DtInteractionRegionSet*>> myPendingPubRegionRefs;
  std::map<std::uint64_t, std::vector<DtInteractionRegionSet*>> myPendingSubRegionRefs;
  std::vector<DtInteractionRegionSet*> myPendingPubRegSets;
  std::vector<DtInteractionRegionSet*> myPendingSubRegSets;
  // (class, region set) -> channel of each remote publication set whose group this federate joined.
  std::map<std::pair<std::uint64_t, std::uint64_t>, QORRti::DtInetAddr> myJoinedChannels;
  bool myCallbackAdded = false;
};

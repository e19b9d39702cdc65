#pragma once

#include "lrcGeneration.h"

// The object side of the engine for one joined federate: object-class declarations and the pending work they
// cause, registration with names and handles, sending and receiving updates, discovery, deletion, remote
// declarations and update requests, and the object share of resignation. It keeps every object record the
// federate knows, in four lists (all, known, owned, LRC-managed), each by handle and by name.

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzString.h>
#include <RTI/Enums.h>
#include <RTI/Typedefs.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MessageRetractionHandleImplementation.h"
#include "addrMap.h"
#include "attributeHandleSet.h"
#include "declarationSink.h"
#include "managerHost.h"
#include "rtiMsgKinds.h"
#include "timeOrderedObjects.h"

class DtRtiSaveFile;
struct DtMsgValueRef;
class DtAhvpBase;
class DtAhvps;
class DtBitMask;
class DtConnectionMgr;
class DtFomClassMgr;
class DtObjectClassInfo;
class DtRIDParameters;
class DtRegion;
class DtRegion13;
class DtUpdateWriter;
class DtRtiMsg;
class DtRtiObject;
class DtTimeMgr;
class DtUpdateMsg;
class DtReserveNameMsg;
class DtReserveMultiNameMsg;
class DtNameReservedMsg;
class DtMultiNameReservedMsg;
class DtRegObjMsg;
class DtMultiRegObjMsg;
class DtDiscObjMsg;
class DtReqDiscObjMsg;
class DtDeleteRoMsg;
class DtDeleteTsoMsg;
class DtRtiMsgQueue;
class DtLocDelMsg;
class DtPubObjMsg;
class DtUnpubObjMsg;
class DtSubObjMsg;
class DtUnsubObjMsg;
class DtRequestMsg;
class DtOwnershipMsg;
enum DtOwnerMsgKind : unsigned;
class DtQueryTransportMsg;
class DtQueryInterTransportMsg;
class DtResignMsg;
class DtClassTallySink;

// One class's multi-register message while resendMultiRegister batches that class's instances into it.
struct DtMultiRegisterMessageToSend {
  std::uint64_t count = 0;       // instances put into the message so far
  DtRtiObject* first = nullptr;  // the first of them, not owned
  DtRtiMsg* message = nullptr;   // the message being built
};

namespace QOR_API_NAMESPACE {
class FederateAmbassador;
class LogicalTime;
}  // namespace QOR_API_NAMESPACE

// Value maps and map nodes that earlier reflections of one manager left for later ones.
struct DtKeptValueMaps {
  std::vector<std::unique_ptr<QORApi::AttributeHandleValueMap>> maps;
  std::vector<QORApi::AttributeHandleValueMap::node_type> nodes;
};

class DtObjectMgr : public DtDeclarationSink, public DtTimeOrderedObjects {
 public:
  // This manager's state in the federate's save file, written and read back in the order of the save.
  virtual bool save(DtRtiSaveFile& file);
  virtual void prepareToRestore();
  virtual bool restore(DtRtiSaveFile& file);
  // The manager's own packet (kind 4), then one packet per instance record and the end packet (998).
  virtual std::uint32_t savePacketLength() const;
  virtual bool saveObjectList(DtRtiSaveFile& file);
  // Reads instance packets up to the end packet into new records; false, keeping none, when one is damaged.
  virtual bool restoreObjectList(DtRtiSaveFile& file, std::vector<std::unique_ptr<DtRtiObject>>& records);
  using Creator = DtObjectMgr* (*)(DtManagerHost*);
  using ObjectMap = std::map<std::uint64_t, DtRtiObject*>;

  // The user creator, else the internal one (the DDM variants), else a plain manager.
  static DtObjectMgr* create(DtManagerHost* manager);
  // Naming create itself would have it call itself without end: such a call changes nothing.
  static void setCreatorFunction(Creator creator) {
    if (creator != &DtObjectMgr::create) theCreator = creator;
  }
  static void setInternalCreatorFunction(Creator creator) {
    if (creator != &DtObjectMgr::create) theInternalCreator = creator;
  }

  explicit DtObjectMgr(DtManagerHost* manager);
  DtObjectMgr(DtObjectMgr const&) = delete;
  DtObjectMgr& operator=(DtObjectMgr const&) = delete;
  ~DtObjectMgr() override;

  virtual DtObjectMgr* postJoinInit();
  virtual bool isPostJoined() const { return myPostJoined; }
  virtual bool useHlaNamePrefix() const;
  // ObjectInstanceNotKnown (empty text) for an object this federate does not know.
  virtual std::uint64_t objectHandle(char const* name) const;
  virtual char const* objectName(std::uint64_t handle) const;
  virtual std::uint64_t objectClass(std::uint64_t handle) const;
  virtual bool subscribed(std::uint64_t classHandle) const;
  virtual bool published(std::uint64_t classHandle) const;

  // Declarations.
  virtual void publish(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void unpublishClass(std::uint64_t classHandle);
  virtual void unpublishAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void unpublishAttributes(DtObjectClassInfo& cls, DtAttributeHandleSet const& set, bool wholeClass);
  virtual void subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active);
  virtual void subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active,
                         QORRti::DtString const& rateName);
  virtual void unsubscribeClass(std::uint64_t classHandle);
  virtual void unsubscribeAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void unsubscribeAttributes(DtObjectClassInfo& cls, DtAttributeHandleSet const& set);

  // Names, registration and the object services.
  virtual void reserveMultipleObjectInstanceName(std::set<std::wstring> const& names);
  virtual void reserveObjectInstanceName(std::string const& name);
  // Whether the federation has granted this federate the name.
  bool isReservedName(std::string const& name) const { return myReservedNames.count(name) != 0; }
  // Whether one of this federate's registrations took the reserved name.
  bool isUsedName(std::string const& name) const { return myUsedNames.count(name) != 0; }
  // Whether the name takes the prefix that the RID keeps for the RTI's own names.
  bool hlaPrefixRefused(std::string const& name) const;
  // Whether a generated name is reserved, in use or an object's name here.
  bool generatedNameTaken(char const* name) const;
  virtual std::uint64_t registerObj(std::uint64_t classHandle, std::string const& name);
  virtual void releaseObjectInstanceName(std::string const& name);
  virtual void releaseMultipleObjectInstanceNames(std::set<std::wstring> const& names);
  virtual void queryAttributeTransportationType(std::uint64_t object, std::uint64_t attribute);
  // federate: the federate's number within its federation execution.
  virtual void queryInteractionTransportationType(unsigned long federate, unsigned long interactionClass);
  // Answers at once when this federate knows the owner, else asks the other federates.
  virtual void queryOwnership(std::uint64_t object, std::uint64_t attribute);
  virtual double getUpdateRateForAttribute(std::uint64_t object, std::uint64_t attribute);
  virtual std::uint64_t registerObj(std::uint64_t classHandle);
  // The serial number of the deletion message, 0 for none.
  virtual std::uint64_t deleteObj(std::uint64_t handle, QORApi::LogicalTime const* time,
                                  QORApi::VariableLengthData const& tag);
  virtual void localDeleteObj(std::uint64_t handle);
  // The object is known and this federate holds its privilege to delete (for the manager's users; it asks no one).
  bool holdsPrivilegeToDelete(std::uint64_t handle) const;
  // Whether the discovery of the object, made earlier and delivered only now, still names the closest class the
  // federate subscribes of the object's registered class; if not the object is forgotten as by a local delete, so
  // that its owner's announcement again discovers it as the subscriptions then stand.
  bool discoveryStillDue(std::uint64_t handle);
  // Processing model 2: the class an object its owner removed was known as, kept from the removal's capture until
  // it is delivered (null for any other object), so that reflections captured ahead of the removal still come, as
  // that class is subscribed when they are delivered.
  DtObjectClassInfo const* removedKnownClass(std::uint64_t handle) const;
  void removalDelivered(std::uint64_t handle) { myRemovedKnownAs.erase(handle); }
  virtual void requestObjectUpdate(std::uint64_t object, DtAttributeHandleSet const& set,
                                   QORApi::VariableLengthData const& tag);
  virtual void requestClassUpdate(std::uint64_t classHandle, DtAttributeHandleSet const& set,
                                  QORApi::VariableLengthData const& tag, std::uint64_t regionSet);
  // The serial number the update took, 0 for none.
  virtual std::uint64_t sendUpdate(std::uint64_t handle, DtAhvps const& values, QORApi::LogicalTime const* time,
                                   QORApi::VariableLengthData const& tag);
  virtual std::uint64_t sendUpdate(DtRtiObject* object, DtAhvps const& values, QORApi::LogicalTime const* time,
                                   QORApi::VariableLengthData const& tag);

  // Object lists; lookups answer null for unknown handles and names.
  virtual void addAllObj(DtRtiObject* object) { add(myAll, object); }
  virtual void removeAllObj(std::uint64_t handle) { remove(myAll, handle); }
  virtual ObjectMap const& allObjects() const { return myAll.byHandle; }
  virtual DtRtiObject* allObj(std::uint64_t handle) const { return find(myAll, handle); }
  virtual DtRtiObject* allObj(char const* name) const { return find(myAll, name); }
  virtual void addKnownObj(DtRtiObject* object);
  virtual void removeKnownObj(std::uint64_t handle);
  virtual ObjectMap const& knownObjects() const { return myKnown.byHandle; }
  virtual DtRtiObject* knownObj(std::uint64_t handle) const { return find(myKnown, handle); }
  virtual DtRtiObject* knownObj(char const* name) const { return find(myKnown, name); }
  virtual void addOwnedObj(DtRtiObject* object) { add(myOwned, object); }
  virtual void removeOwnedObj(std::uint64_t handle) { remove(myOwned, handle); }
  virtual ObjectMap const& ownedObjects() const { return myOwned.byHandle; }
  virtual DtRtiObject* ownedObj(std::uint64_t handle) const { return find(myOwned, handle); }
  virtual DtRtiObject* ownedObj(char const* name) const { return find(myOwned, name); }
  virtual void addLrcManagedObj(DtRtiObject* object) { add(myLrcManaged, object); }
  virtual void removeLrcManagedObj(std::uint64_t handle) { remove(myLrcManaged, handle); }
  virtual ObjectMap const& lrcManagedObjects() const { return myLrcManaged.byHandle; }
  virtual DtRtiObject* lrcManagedObj(std::uint64_t handle) const { return find(myLrcManaged, handle); }
  virtual DtRtiObject* lrcManagedObj(char const* name) const { return find(myLrcManaged, name); }
  virtual void removeFromAllLists(DtRtiObject* object);

  virtual bool isAcquistionPending() const;
  int evaluateSubscription(DtRtiMsg const& message) const override;
  // ---- time-stamp order ----
  virtual void setAttributeOrderType(std::uint64_t object, DtAttributeHandleSet const& set, QORRti::DtOrderType order);
  // Changes the owned attributes' transportation and confirms it to the federate at once.
  virtual void setAttributeTransportType(std::uint64_t object, DtAttributeHandleSet const& set,
                                         QORRti::DtTransportType transport);
  void checkPendingTsoRemoveObject() override;
  bool retractTsoRemoveObject(DtMessageRetractionHandle_s const& handle) override;
  // Whether a time-stamped deletion of this federate's object waits for GALT to reach its time.
  bool tsoDeletionPending(std::uint64_t object) const { return myPendingTsoDeletions.count(object) != 0; }
  virtual void autoProvideAttrValueUpdate();
  virtual void sendRegister(DtRtiObject* object);
  virtual void resendRegister(DtRtiObject* object, DtBitMask* mask);
  virtual void resendMultiRegister(std::uint64_t classHandle);
  virtual void sendRequestMsg(unsigned type, std::uint64_t handle, DtAttributeHandleSet const& set,
                              QORApi::VariableLengthData const& tag, bool anonymous, std::uint64_t regionSet,
                              std::uint64_t federate);

  // Pending work, flushed by postTick.
  virtual void addPendingStartUpdates(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void addPendingStopUpdates(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  void addPendingStartReg(unsigned long classHandle) override;
  void addPendingStopReg(unsigned long classHandle) override;
  void addPendingRegister(unsigned long classHandle, unsigned long federate) override;
  virtual void addPendingSubscription(std::uint64_t classHandle, std::uint64_t federate);
  virtual void addPendingRegisterForObject(std::uint64_t object);
  // The registrations waiting for the next flush, by object and by class; the federates that asked for a class's
  // registrations (smart forwarding through the dorazad only), null when none did.
  std::set<std::uint64_t> const& pendingObjectRegistrations() const { return myPendingObjectRegistrations; }
  std::set<std::uint64_t> const& pendingClassRegistrations() const { return myPendingClassRegistrations; }
  DtBitMask* registrationMask(std::uint64_t classHandle) const;
  void clearPendingRegistrations();
  void clearRegistrationMasks();
  // Forgets an object this federate deleted locally; whether it was one.
  bool forgetLocallyDeleted(std::uint64_t object) { return myLocallyDeleted.erase(object) != 0; }
  // Sets the federate's bit in the key's mask, made with room for every destination on first use; federate 0
  // sets every bit.
  void insertBitMask(std::map<std::uint64_t, std::unique_ptr<DtBitMask>>& masks, std::uint64_t key,
                     std::uint64_t federate);
  virtual void addPendingRemoval(std::uint64_t object);
  virtual void addPendingRequestAttrs(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void addPendingDivestNotification(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void addPendingDiscovery(std::uint64_t object, std::uint64_t classHandle, std::uint64_t federate,
                                   bool notDiscovered);
  // The interaction half of the class records' sink belongs to the interaction manager.
  void addPendingStartInters(unsigned long) override {}
  void addPendingStopInters(unsigned long) override {}
  int smartForwardingLevel() const override;
  bool routeToAllByDefault() const override;
  float forwardingDelay() const override;
  int dataDistMgmt() const override;

  // Another federate resigned.
  virtual void processResign(DtResignMsg const& message);
  virtual void preTick();
  virtual void postTick();
  virtual void setRestoreInProgress(bool on) { myRestoreInProgress = on; }
  virtual bool restoreInProgress() const { return myRestoreInProgress; }

  // Advisory switches; the queries read false during a restore.
  virtual void enableClassRelevanceSwitch();
  virtual void disableClassRelevanceSwitch();
  virtual void setClassRelevanceSwitch(bool on) { myClassRelevance = on; }
  virtual bool classRelevanceSwitch() const { return myClassRelevance && !restoreInProgress(); }
  virtual void enableAttributeRelevanceSwitch();
  virtual void disableAttributeRelevanceSwitch();
  virtual void setAttributeRelevanceSwitch(bool on) { myAttributeRelevance = on; }
  virtual bool attributeRelevanceSwitch() const { return myAttributeRelevance && !restoreInProgress(); }
  virtual void enableAttributeScopeSwitch();
  virtual void disableAttributeScopeSwitch();
  virtual void setAttributeScopeSwitch(bool on) { myAttributeScope = on; }
  virtual bool attributeScopeSwitch() const { return myAttributeScope && !restoreInProgress(); }

  virtual void turnUpdatesOn(DtRtiObject const& object, DtAttributeHandleSet const& before);
  virtual void turnUpdatesOff(DtRtiObject const& object, DtAttributeHandleSet const& before);
  virtual std::uint64_t uniqueHandle();
  virtual void getUniqueName(std::uint64_t handle, QORRti::DtString& out) const;
  virtual bool objectWasCreatedByFederate(DtRtiObject const& object, std::uint64_t federate) const;
  virtual DtRtiObject* processNewObj(std::uint64_t handle, std::uint64_t classHandle, char const* name,
                                     DtAttributeHandleSet const& set, std::uint64_t channel, std::uint64_t owner);
  virtual DtObjectClassInfo* firstSubscribedClass(DtObjectClassInfo* cls, std::uint64_t channel) const;
  // Owned objects whose privilege to delete this federate holds.
  virtual unsigned long numObjectsOwned() const;
  // Per registered class with a non-zero count, in ascending class handle: the owned objects whose privilege to
  // delete this federate holds, and the known objects with an owner that have been updated or reflected.
  virtual void getObjectsOwned(DtClassTallySink& list) const;
  virtual void getObjectsUpdated(DtClassTallySink& list) const;
  virtual void getObjectsReflected(DtClassTallySink& list) const;

  // Resignation.
  virtual void testResign(QORApi::ResignAction const& action);
  virtual void prepareToResign(QORApi::ResignAction const& action);
  virtual void ignoreNextUpdate(std::uint64_t object) { myIgnoreNextUpdate.insert(object); }

  // Remote declarations.
  virtual void provideAttrValueUpdate(DtRtiObject const* object, DtAttributeHandleSet const& set,
                                      QORApi::VariableLengthData const& tag);
  virtual void remoteSubscribe(DtObjectClassInfo& cls, DtAttributeHandleSet const& set, std::uint64_t federate,
                               bool replacement);
  virtual void remotePassiveSubscribe(DtObjectClassInfo& cls, DtAttributeHandleSet const& set, std::uint64_t federate,
                                      bool replacement);
  virtual void remoteUnsubscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void setDiscoveredClass(DtRtiObject& object, std::uint64_t federate, std::uint64_t classHandle);

  // Message handlers.
  virtual void processUpdate(DtUpdateMsg const& message);
  virtual void processReserveName(DtReserveNameMsg const& message);
  // Without a dorazad a multiple reservation is answered by its sender, as a single one is.
  virtual void processReserveMultiName(DtReserveMultiNameMsg const& message);
  virtual void processNameReserved(DtNameReservedMsg const& message);
  virtual void processMultiNameReserved(DtMultiNameReservedMsg const& message);
  virtual void processRegister(DtRegObjMsg const& message);
  virtual void processMultiRegister(DtMultiRegObjMsg const& message);
  virtual void processDiscover(DtDiscObjMsg const& message);
  virtual void processRequestDiscover(DtReqDiscObjMsg const& message);
  virtual void processDelete(DtDeleteRoMsg const& message);
  virtual void processDeleteTso(DtDeleteTsoMsg const& message);
  virtual void processLocDelete(DtLocDelMsg const& message);
  virtual void processPub(DtPubObjMsg const& message);
  // The publisher of the class or of a subclass must hear this federate's region subscriptions of it; without
  // data distribution there are none.
  virtual void checkForRegionalSubscribe(DtObjectClassInfo&, std::uint64_t) {}
  virtual void processUnpub(DtUnpubObjMsg const& message);
  virtual void processSub(DtSubObjMsg const& message);
  virtual void processUnsub(DtUnsubObjMsg const& message);
  virtual void processRequest(DtRequestMsg const& message);
  virtual void processOwnership(DtOwnershipMsg const& message);
  virtual void processQueryOwner(std::uint64_t object, std::uint64_t attribute, std::uint64_t federate);
  virtual void processQueryTransport(DtQueryTransportMsg const& message);
  virtual void processQueryInterTransport(DtQueryInterTransportMsg const& message);

  // Ownership transfer: the services (the implementor has checked join state and handles) and the protocol.
  enum DtDivestCondition { DtUnconditional = 0, DtNegotiated = 1, DtIfWanted = 2 };
  virtual void acquireAttrs(std::uint64_t object, DtAttributeHandleSet const& set, bool ifAvailable,
                            QORApi::VariableLengthData const& tag);
  virtual void cancelAcquire(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void divestOwnership(std::uint64_t object, DtAttributeHandleSet const& set, unsigned condition,
                               DtAttributeHandleSet& divested, QORApi::VariableLengthData const& tag);
  virtual void confirmDivestiture(std::uint64_t object, DtAttributeHandleSet const& set,
                                  QORApi::VariableLengthData const& tag);
  virtual void cancelDivest(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void releaseDenied(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void confirmPendingDivestitures(std::uint64_t object, DtAttributeHandleSet const& set,
                                          DtAttributeHandleSet& confirmed);
  virtual void cancelPendingConfirms(DtRtiObject* record, DtAttributeHandleSet const& set);
  virtual void processAcquire(std::uint64_t object, DtAttributeHandleSet const& set, std::uint64_t federate,
                              bool ifAvailable, QORApi::VariableLengthData const& tag);
  virtual void processCancelAcquire(std::uint64_t object, DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void processConfirmCancelAcquire(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void processDivest(std::uint64_t object, DtAttributeHandleSet const& set, std::uint64_t federate,
                             bool negotiated, QORApi::VariableLengthData const& tag);
  virtual void processNotifyAcquire(std::uint64_t object, DtAttributeHandleSet const& set,
                                    QORApi::VariableLengthData const& tag, bool momTransfer);
  virtual void processUnavailable(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void removeFromNotifiedDivestitures(std::uint64_t object, DtAttributeHandleSet const& set);
  // Unpublication: pending confirmations go first, then the rest to the first requesters or to this LRC.
  virtual void confirmAllInstancesPendingDivestitures(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void divestAllInstances(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  // Every owned attribute of every owned instance: to its first requester, the rest held by this LRC.
  virtual void divestAllInstances();
  // Deletes every instance whose privilege to delete this federate owns.
  virtual void deleteAllOwnedObjects();
  // The federate that gained the privilege to delete (kind 14) is the instance's owner.
  virtual void resetOwner(std::uint64_t federate, std::uint64_t object);
  virtual void releaseOwnership(DtRtiObject* record, DtAttributeHandleSet const& set);
  // The requested attributes of the set go to their first requesters; the attributes given away, never null.
  virtual std::unique_ptr<DtAttributeHandleSet> releaseResponse(std::uint64_t object, DtAttributeHandleSet const& set);
  // Resignation: what this LRC still owns or holds goes to another federate's LRC (the dorazad picks it).
  virtual void releaseAllAttributes(DtRtiObject* record);
  virtual void processGiveToLrc(std::uint64_t object, DtAttributeHandleSet const& set,
                                QORApi::VariableLengthData const& tag, std::uint64_t classHandle);
  virtual void processMomTransfer(std::uint64_t object, DtAttributeHandleSet const& set,
                                  QORApi::VariableLengthData const& tag, std::uint64_t sender);
  virtual void processNotifyAcquireForDirectedMessaging(std::uint64_t recipient, std::uint64_t object,
                                                        DtAttributeHandleSet const& set);
  // Another federate publishes: what this federate divested and nobody took is offered again.
  virtual void notifyDivestedAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void sendRequestDiscoverMsg(std::uint64_t object, std::uint64_t classHandle);
  virtual void acquireAssociateRegionForUpdates(std::uint64_t, DtAttributeHandleSet const&) {}
  // ---- DDM: empty here, the region-set managers act ----
  // An existing object registered with its attributes in a region (the MOM's own object in its MOM region).
  virtual void registerAssociateRegionForUpdates(DtRtiObject&, DtAttributeHandleSet const&, DtRegion&) {}
  // The 1516-2010 region services; registration answers object handle 0 here.
  virtual std::uint64_t registerObjectInstanceWithRegions(std::uint64_t,
                                                          QORApi::AttributeHandleSetRegionHandleSetPairVector const&,
                                                          char const*) {
    return 0;
  }
  virtual void associateRegionsForUpdates(std::uint64_t, QORApi::AttributeHandleSetRegionHandleSetPairVector const&) {}
  virtual void unassociateRegionsForUpdates(std::uint64_t, QORApi::AttributeHandleSetRegionHandleSetPairVector const&) {
  }
#if defined(QOR_LRC_1516)
  // The 1516-2000 region subscription has no update rate.
  virtual void subscribeObjectClassAttributesWithRegions(std::uint64_t,
                                                         QORApi::AttributeHandleSetRegionHandleSetPairVector const&,
                                                         bool) {}
#else
  virtual void subscribeObjectClassAttributesWithRegions(std::uint64_t,
                                                         QORApi::AttributeHandleSetRegionHandleSetPairVector const&,
                                                         bool, QORRti::DtString const&) {}
#endif
  virtual void unsubscribeObjectClassAttributesWithRegions(std::uint64_t,
                                                           QORApi::AttributeHandleSetRegionHandleSetPairVector const&) {
  }
  virtual void requestAttributeValueUpdateWithRegions(std::uint64_t,
                                                      QORApi::AttributeHandleSetRegionHandleSetPairVector const&,
                                                      QORApi::VariableLengthData const&) {}
#if defined(QOR_LRC_13)
  // The HLA 1.3 region services, one region per call (per attribute when registering); nothing without DDM.
  virtual std::uint64_t registerObjectInstanceWithRegion(unsigned int, unsigned int*, DtRegion13**, unsigned long,
                                                         char const*) {
    return 0;
  }
  virtual void associateRegionForUpdates(DtRegion&, unsigned int, DtAttributeHandleSet const&) {}
  virtual void unassociateRegionForUpdates(DtRegion&, unsigned int) {}
  virtual void subscribeObjectClassAttributesWithRegion(unsigned int, DtRegion&, DtAttributeHandleSet const&, bool) {}
  virtual void unsubscribeObjectClassWithRegion(unsigned int, DtRegion&) {}
  virtual void requestClassAttributeValueUpdateWithRegion(unsigned int, DtAttributeHandleSet const&, DtRegion const&) {}
#endif
  // A fixed-grid region is about to go.
  virtual void deleteRegion(DtRegion&) {}
  virtual void unassociateRegionForDivested(DtRtiObject&, DtAttributeHandleSet const&, bool) {}

  // Message senders.
  virtual void sendPublishMsg(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void sendUnpublishMsg(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void sendUnsubscribeMsg(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void sendSubscribeMsg(std::uint64_t classHandle, bool passive, bool replacement,
                                DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void sendSubscribeMsg(std::uint64_t classHandle, bool passive, bool replacement,
                                DtAttributeHandleSet const& set, DtBitMask* mask);
  virtual void sendRegisterMsg(DtRtiObject* object, DtBitMask* mask);
  virtual void sendRegisterMsg(DtRtiMsg* message, DtRtiObject* object, DtBitMask* mask);
  virtual void sendLocalDeleteMsg(std::uint64_t handle);
  virtual void sendDiscoverMsg(std::uint64_t handle, std::uint64_t classHandle, std::uint64_t owner);
  virtual void sendDiscoverMsg(std::uint64_t handle, std::uint64_t classHandle, std::uint64_t owner, DtBitMask* mask);
  virtual void sendRemoveDiscoverMsg(std::uint64_t handle, std::uint64_t classHandle, std::uint64_t federate);
  virtual void sendReserveNameMsg(std::string const& name);
  virtual void sendBestEffortUpdateMsg(DtRtiObject* object, DtAhvpBase const& set, unsigned order,
                                       QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                                       unsigned serial, QORRti::DtInetAddr const& address);
  virtual void sendReliableUpdateMsg(DtRtiObject* object, DtAhvpBase const& set, unsigned order,
                                     QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                                     unsigned serial);
  virtual std::uint64_t sendDeleteMsg(std::uint64_t handle, unsigned order, QORApi::LogicalTime const* time,
                                      QORApi::VariableLengthData const& tag);
  // The answers to transportation-type queries: the attribute's owner to the asking federate, and the federate
  // asked about for an interaction class.
  virtual void sendAttrQueryFoundMsg(std::uint64_t recipient, std::uint64_t object, unsigned long attribute,
                                     unsigned long transport);
  virtual void sendInterQueryMsg(std::uint64_t recipient, unsigned long interactionClass, std::uint64_t sender);
  virtual void sendInterQueryFoundMsg(std::uint64_t recipient, std::uint64_t object, unsigned long interactionClass,
                                      unsigned long transport);
  virtual void sendOwnershipMsg(DtOwnerMsgKind kind, std::uint64_t object, DtAttributeHandleSet const& set,
                                std::uint64_t federate, QORApi::VariableLengthData const& tag);

  // Flushes of the pending work.
  virtual void sendPendingStartUpdates();
  virtual void sendPendingStopUpdates();
  virtual void sendPendingStartReg();
  virtual void sendPendingStopReg();
  virtual void sendPendingRegister();
  virtual void sendPendingSubscription();
  virtual void sendPendingRemovals();
  virtual void sendPendingRequestAttributes();
  virtual void sendPendingDiscoveries();
  virtual void invokePendingDivestNotification();
  virtual void purgeDeletedObjects();

  virtual void resetNameReservation(std::string const& name);
  virtual void resetNameUsed(std::string const& name);
  virtual void throwIfAcquisitionPending(std::uint64_t classHandle, DtAttributeHandleSet const& set) const;

  // Sends the update and ends its use: a message of the update writer (updateWriter()) is sent in place and
  // handed back to it, any other is handed over. An override that keeps or deletes the message may do so with
  // either kind (the writer lays out a deleted one again).
  virtual void sendUpdateMessage(DtUpdateMsg* message, DtObjectClassInfo* cls, unsigned updateType, unsigned transport,
                                 unsigned count, QORRti::DtInetAddr const& address, unsigned offset);
  // Builds the updates this manager sends, in messages it keeps from update to update.
  DtUpdateWriter& updateWriter() { return *myUpdateWriter; }
  virtual void incrementUpdateTally(std::uint64_t classHandle);
  virtual void incrementSentAttributesTally(std::uint64_t classHandle, unsigned transport, unsigned count);
  virtual void incrementReceivedTally(std::uint64_t classHandle, unsigned transport, unsigned count);
  virtual void deleteObj(DtRtiObject* object, bool keepName);
  // A time-stamped deletion whose time GALT has not passed yet takes the object out of the lists but keeps it, with
  // a copy of the time, until GALT passes it: the deleted form for an own object, the removed form for another's.
  virtual void retainTsoDeletedObj(DtRtiObject* object, QORApi::LogicalTime const& time);
  virtual void retainTsoRemovedObj(DtRtiObject* object, QORApi::LogicalTime const& time);
  // While a removed object is retained its handle is not discovered again.
  virtual bool removedObjectIsRetained(std::uint64_t handle) const { return myRetainedRemoved.count(handle) != 0; }
  virtual void removeObjectAssociations(DtRtiObject*) {}
  virtual void collectRemoteSubscriptions(DtRtiObject& object);
  virtual std::uint64_t federateHandleSlotFromObjectHandle(std::uint64_t handle) const { return handle >> mySlotShift; }
  virtual std::uint64_t nextOffsetId();
  virtual std::uint64_t findReusableHandle();
  virtual DtRtiObject* registerObj(std::uint64_t classHandle, std::uint64_t handle, char const* name);
  virtual DtRtiObject* processNewObj(std::uint64_t handle, DtObjectClassInfo* registered, DtObjectClassInfo* discovered,
                                     char const* name, DtAhvps const& values, std::uint64_t channel,
                                     std::uint64_t federate);
  virtual DtRtiObject* discoverObject(std::uint64_t handle, char const* name, DtObjectClassInfo* registered,
                                      DtObjectClassInfo* discovered, DtAttributeHandleSet const& set,
                                      std::uint64_t owner, bool setOwner);
  // The model is the federate's object model, read by the caller for the update it reflects.
  virtual void invokeReflect(DtFomClassMgr const& model, std::uint64_t federate, std::uint64_t object,
                             QORApi::AttributeHandleValueMap& values, QORApi::TransportationType transport,
                             QORApi::OrderType sentOrder, QORApi::OrderType receivedOrder,
                             QORApi::VariableLengthData const& tag, QORApi::LogicalTime const* time,
                             std::uint64_t serial, QORApi::RegionHandleSet const* regions);
  virtual bool acceptObjectChannel(std::uint64_t) const { return true; }
  virtual bool acceptRequestChannel(std::uint64_t) const { return true; }
  // The channel a received update is filtered by, and whether it is the first copy of it to arrive: the fixed
  // grid carries the number of a message sent to several cells in the channel field.
  virtual std::uint64_t receivedObjectChannel(DtUpdateMsg const& message) const;
  virtual bool acceptObjectCopy(DtUpdateMsg const&) { return true; }
  // The regions a reflection reports as sent with, from the update's region-set handle: none here.
  virtual void calculateRegionSet(std::uint64_t, QORApi::RegionHandleSet& regions) { regions.clear(); }
  // Reflects one received update with the regions it was sent with (the supplemental information).
  void reflectWithSentRegions(DtFomClassMgr& model, DtRtiObject& object, std::uint64_t federate,
                              std::uint64_t regionSet, QORApi::AttributeHandleValueMap& values,
                              QORApi::TransportationType transport, QORApi::OrderType sentOrder,
                              QORApi::OrderType receivedOrder, QORApi::VariableLengthData const& tag,
                              QORApi::LogicalTime const* time, std::uint64_t serial);
  virtual void addClassMulticast(DtObjectClassInfo* cls, float rate);
  virtual void removeClassMulticast(DtObjectClassInfo* cls, float rate);
  virtual void destroyObjectLists();
  virtual void sendNotDiscoveredMsgForSmartForwarding(std::uint64_t handle, DtObjectClassInfo const& cls,
                                                      std::uint64_t federate, DtAttributeHandleSet const* set);
  // The same for the attributes of an update's values; no values considers every attribute of the class.
  virtual void sendNotDiscoveredMsgForSmartForwarding(std::uint64_t handle, DtObjectClassInfo const& cls,
                                                      std::uint64_t federate, DtAhvps const* values);

  // A federate may resign inside a callback: the manager is then retired (no more messages or callbacks) and
  // kept by its federate manager until the callback has returned.
  virtual void retire();
  bool retired() const { return myRetired; }
  bool inCallback() const { return myCallbackDepth > 0; }

  DtManagerHost* federateMgr() const { return myFederateMgr; }
  // Inline: each received update asks for them (issue 110).
  DtConnectionMgr* connectMgr() const { return myFederateMgr->connectMgr(); }
  DtRIDParameters* params() const;
  DtFomClassMgr* fom() const { return myFederateMgr->fom(); }
  DtTimeMgr* timeMgr() const { return myFederateMgr->timeMgr(); }
  std::uint32_t slotShift() const { return mySlotShift; }
  // The channels of this federate's publication region sets and of the remote ones.
  DtAddrMap& objectAddrMap() { return myAddrMap; }
  bool singleMessageUpdates() const { return mySingleMessageUpdates; }
  // The address value plus the offset, in the same family: the group of an update-rate tier.
  static QORRti::DtInetAddr offsetAddress(QORRti::DtInetAddr const& address, std::uint32_t offset);
  // This federate's slot in its object handles.
  std::uint64_t ownSlot() const;

 private:
  std::unique_ptr<DtUpdateWriter> myUpdateWriter;
  struct List {
    ObjectMap byHandle;
    std::map<QORRti::DtString, DtRtiObject*> byName;
  };
  static void add(List& list, DtRtiObject* object);
  static DtRtiObject* remove(List& list, std::uint64_t handle);
  static DtRtiObject* find(List const& list, std::uint64_t handle);
  static DtRtiObject* find(List const& list, char const* name);
  static Creator theCreator;
  static Creator theInternalCreator;
  // The two update callbacks and the others are taken back at different steps of the destruction.
  void registerCallbacks(bool add, bool updates = true, bool others = true);
  void insertRegBitMask(std::uint64_t classHandle, std::uint64_t federate);
  void insertSubBitMask(std::uint64_t classHandle, std::uint64_t federate);
  void insertDiscBitMask(std::uint64_t classHandle, std::uint64_t federate);
  void insertNonDiscBitMask(std::uint64_t classHandle, std::uint64_t federate);
  void sendSubscribeMsgTo(std::uint64_t classHandle, bool passive, bool replacement, DtAttributeHandleSet const& set,
                          std::uint64_t federate, DtBitMask* mask);
  void sendDiscoverMsgTo(std::uint64_t handle, std::uint64_t classHandle, std::uint64_t owner, std::uint64_t federate,
                         DtBitMask* mask, bool remove);
  std::uint64_t fullFederateHandle(std::uint64_t federate) const;
  // Forgets a known object as a local delete does, telling its owner; the reflections of it captured until now
  // are not delivered.
  void forgetKnownObj(DtRtiObject* object);
  // Before a removal by the object's owner is handed to the federate: see removedKnownClass.
  void noteRemovedKnown(std::uint64_t handle);
  void callRemove(std::uint64_t object, QORApi::VariableLengthData const& tag, std::uint64_t producer);
  void multicast(DtObjectClassInfo* cls, float rate, bool join);
  bool fromSelf(DtRtiMsg const& message) const;
  // The transfer kinds of an ownership message; false for the kinds handled elsewhere.
  bool processTransfer(DtOwnershipMsg const& message);
  // False when the federate deleted the object, or resigned, inside the notification.
  bool takeHeld(DtRtiObject& record, DtAttributeHandleSet const& set, QORApi::VariableLengthData const& tag);
  // The known record, null once the object is gone or the manager retired: callbacks may cause either.
  DtRtiObject* stillKnown(std::uint64_t object) const;
  void routeAfterAcquire(DtRtiObject& record);
  // Reliable whenever the dorazad's forwarder offers a reliable path.
  QORRti::DtTransportType ownershipTransport();
  // The federate's ambassador for one callback, counted while the call runs (to the end of the expression).
  class Delivery {
   public:
    explicit Delivery(DtObjectMgr& manager);
    ~Delivery() { --myManager.myCallbackDepth; }
    Delivery(Delivery const&) = delete;
    Delivery& operator=(Delivery const&) = delete;
    QORApi::FederateAmbassador* operator->() const { return myAmbassador; }

   private:
    DtObjectMgr& myManager;
    QORApi::FederateAmbassador* myAmbassador;
  };
  Delivery deliver() { return Delivery(*this); }
  // The class of another federate's declaration with its attributes; null for own messages and for classes this
  // model does not define (those are traced).
  template <class Msg>
  DtObjectClassInfo* remoteDeclaration(Msg const& message, std::uint64_t classHandle, char const* what,
                                       DtAttributeHandleSet& set);
  void warnSlotClash(std::uint64_t federate, std::uint64_t objectHandle);
  // Whether a deletion by another federate names an object whose privilege to delete this federate holds.
  bool refusesForeignDelete(DtRtiObject const& object, std::uint64_t federate) const;
  // Reports a refused update once per sender and reason.
  void refuseUpdate(std::uint64_t federate, std::uint64_t key, char const* format, unsigned long a, unsigned long b);

  DtManagerHost* myFederateMgr;
  std::set<std::string> myReservedNames;
  std::set<std::string> myUsedNames;
  std::set<std::string> myExtraNames;
  QORRti::DtString myNamePrefix;
  List myAll, myKnown, myOwned, myLrcManaged;
  DtAddrMap myAddrMap;
  std::map<std::uint64_t, double> myRecentlyDeleted;
  std::set<std::uint64_t> myPendingSubscriptions;
  std::map<std::uint64_t, std::unique_ptr<DtBitMask>> mySubscriptionMasks;
  std::set<std::uint64_t> myLocallyDeleted;
  std::map<std::uint64_t, std::uint64_t> myRemovedKnownAs;
  std::list<std::pair<std::uint64_t, DtAttributeHandleSet>> myPendingStartUpdates;
  std::list<std::pair<std::uint64_t, DtAttributeHandleSet>> myPendingStopUpdates;
  std::set<std::uint64_t> myPendingStartReg;
  std::set<std::uint64_t> myPendingStopReg;
  std::set<std::uint64_t> myPendingClassRegistrations;
  std::map<std::uint64_t, std::unique_ptr<DtBitMask>> myRegistrationMasks;
  std::set<std::uint64_t> myPendingObjectRegistrations;
  std::list<std::uint64_t> myPendingRemovals;
  std::map<std::uint64_t, DtAttributeHandleSet> myPendingRequests;
  std::map<std::uint64_t, DtAttributeHandleSet> myPendingDivestNotifications;
  std::uint64_t myNextObjectNumber = 1;
  bool myClassRelevance = false;
  bool myAttributeRelevance = false;
  bool myAttributeScope = false;
  bool myPostJoined = false;
  bool myRestoreInProgress = false;
  bool myHandlesExhausted = false;
  QORRti::DtClock myClock;
  using Notices = std::map<std::uint64_t, std::map<std::uint64_t, std::set<std::uint64_t>>>;
  Notices myPendingDiscoveries;
  std::map<std::uint64_t, std::unique_ptr<DtBitMask>> myDiscoveryMasks;
  Notices myPendingNonDiscoveries;
  std::map<std::uint64_t, std::unique_ptr<DtBitMask>> myNonDiscoveryMasks;
  double myNextNoticeTime = 0.0;
  std::set<std::uint64_t> myIgnoreNextUpdate;
  bool mySingleMessageUpdates = false;
  std::set<DtRtiMsgKind> myUpdateKinds;
  std::set<DtRtiMsgKind> myDeleteKinds;
  std::uint32_t mySlotShift = 23;
  std::set<std::uint64_t> mySlotClashesReported;
  bool myRetired = false;
  int myCallbackDepth = 0;
  std::set<std::pair<std::uint64_t, std::uint64_t>> myRefusalsReported;
  // The values of the update being received, its room kept from one update to the next.
  std::vector<DtMsgValueRef> myReceivedRefs;
  // The maps of the values reflected, kept from one update to the next.
  DtKeptValueMaps myKeptValueMaps;
  std::map<std::uint64_t, DtAttributeHandleSet> myNotifiedDivestitures;
  DtRtiMsgKind myRegisteredUpdateKinds[2] = {DtUpdateRoMsgKind, DtUpdateTsoMsgKind};
  // Time-stamped deletions: own ones waiting for GALT (object to time), and deletion messages whose time lies
  // beyond GALT, held in a private time-constrained queue made when the federate has joined.
  std::uint64_t deleteObjTso(DtRtiObject* object, QORApi::LogicalTime const& time,
                             QORApi::VariableLengthData const& tag);
  void removeTsoDeleted(DtRtiObject* object, DtDeleteTsoMsg const& message);
  void removeNow(DtRtiObject* object);
  DtRtiMsgQueue* removalQueue();
  std::map<std::uint64_t, std::unique_ptr<QORApi::LogicalTime>> myPendingTsoDeletions;
  std::unique_ptr<DtRtiMsgQueue> myRemovalQueue;
  // The retained deleted and removed objects by handle: each record, out of the lists and owned here, with its time.
  struct DtRetainedObject {
    DtRtiObject* object = nullptr;
    std::unique_ptr<QORApi::LogicalTime> time;
  };
  using RetainedMap = std::map<std::uint64_t, DtRetainedObject>;
  void retain(RetainedMap& into, DtRtiObject* object, QORApi::LogicalTime const& time);
  // Destroys the retained objects whose time lies before the given one, or all of them without one.
  void destroyRetained(QORApi::LogicalTime const* before);
  // Whether another federate's time-stamped deletion of the object still waits here for its time.
  bool deletionWaits(std::uint64_t object, std::uint64_t federate);
  RetainedMap myRetainedDeleted;
  RetainedMap myRetainedRemoved;
};

#pragma once

#include "lrcGeneration.h"

// The per-federate manager of interaction classes: this federate's publications and subscriptions (kept in
// the FOM's interaction class records and announced to the others), the other federates' subscriptions,
// sending and receiving interactions, and the interaction relevance advisories.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <RTI/Handle.h>
#include <RTI/VariableLengthData.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "declarationSink.h"
#include "rtiMsgKinds.h"

class DtRtiSaveFile;
class DtBitMask;
class DtConnectionMgr;
class DtManagerHost;
class DtFomClassMgr;
class DtInteractionClassInfo;
class DtInteractionMsg;
class DtPhvps;
class DtRegion;
class DtRIDParameters;
class DtRtiMsg;
class DtMessageClock;
class DtPubInterMsg;
class DtUnpubInterMsg;
class DtSubInterMsg;
class DtUnsubInterMsg;
class DtResignMsg;

namespace QOR_API_NAMESPACE {
class LogicalTime;
}  // namespace QOR_API_NAMESPACE

class DtInteractionMgr : public DtDeclarationSink {
 public:
  // This manager's state in the federate's save file, written and read back in the order of the save.
  virtual bool save(DtRtiSaveFile& file);
  virtual void prepareToRestore();
  virtual bool restore(DtRtiSaveFile& file);
  using Creator = DtInteractionMgr* (*)(DtManagerHost*);
  using PendingMasks = std::map<unsigned long, std::unique_ptr<DtBitMask>>;

  explicit DtInteractionMgr(DtManagerHost* federateMgr);
  DtInteractionMgr(DtInteractionMgr const&) = delete;
  DtInteractionMgr& operator=(DtInteractionMgr const&) = delete;
  ~DtInteractionMgr() override;

  // The user creator wins over the internal one (the data-distribution variants); else a plain manager.
  static DtInteractionMgr* create(DtManagerHost* federateMgr);
  // Passing create itself changes nothing.
  static void setCreatorFunction(Creator creator);
  static void setInternalCreatorFunction(Creator creator);

  virtual void postJoinInit() { myPostJoined = true; }
  virtual bool isPostJoined() const { return myPostJoined; }

  // This federate's declarations; a handle naming no class throws InteractionClassNotDefined first.
  virtual void publish(unsigned long classHandle);
  virtual void unpublish(unsigned long classHandle);
  virtual void subscribe(unsigned long classHandle, bool active);
  virtual void unsubscribe(unsigned long classHandle);
  // The serial number given to a time-stamp-ordered message, else 0.
  virtual unsigned long send(unsigned long classHandle, DtPhvps const& values, QORApi::LogicalTime const* time,
                             QORApi::VariableLengthData const& tag, unsigned long channel, bool rtiOriginated);
  virtual QORRti::DtTransportType getTransport(unsigned long classHandle);
  virtual void setTransport(unsigned long classHandle, QORRti::DtTransportType transport);
  virtual void requestInteractionTransportationTypeChange(unsigned long classHandle, QORRti::DtTransportType transport);
  virtual void setOrder(unsigned long classHandle, QORRti::DtOrderType order);
  // Region forms: nothing in this class; the data-distribution variants replace them.
  virtual void subscribeInteractionClassWithRegions(unsigned long classHandle,
                                                    std::set<QORApi::RegionHandle> const& regions, bool active);
  virtual void unsubscribeInteractionClassWithRegions(unsigned long classHandle,
                                                      std::set<QORApi::RegionHandle> const& regions);
  virtual unsigned long send(unsigned long classHandle, DtPhvps const& values,
                             std::set<QORApi::RegionHandle> const& regions, QORApi::LogicalTime const* time,
                             QORApi::VariableLengthData const& tag, bool rtiOriginated);
#if defined(QOR_LRC_13)
  // The HLA 1.3 forms, one region per call: nothing here either.
  virtual void subscribeInteractionClassWithRegion(unsigned long, DtRegion&, bool) {}
  virtual void unsubscribeInteractionClassWithRegion(unsigned long, DtRegion&) {}
  virtual unsigned long send(unsigned long, DtPhvps const&, QORApi::LogicalTime const*,
                             QORApi::VariableLengthData const&, DtRegion const&, bool) {
    return 0;
  }
#endif

  // False for what this federate sent itself.
  virtual bool acceptInteraction(DtInteractionMsg const& message);
  virtual bool subscribed(unsigned long classHandle);
  virtual bool published(unsigned long classHandle);
  virtual bool subscribed(DtInteractionClassInfo const* record);
  // -1 for a message that is no interaction, else 1 when this federate would deliver it, 0 when not.
  virtual int evaluateSubscription(DtRtiMsg const& message);

  virtual void sendSubscribeMsg(unsigned long classHandle, bool passive, unsigned long federate);
  virtual void sendSubscribeMsg(unsigned long classHandle, bool passive, DtBitMask* destinations);
  virtual void sendPublishMsg(unsigned long classHandle);
  virtual void sendUnsubscribeMsg(unsigned long classHandle, bool forSmartForwarding);
  virtual void sendUnpublishMsg(unsigned long classHandle);
  virtual void sendInteractionMsg(unsigned long classHandle, DtPhvps const& values, QORRti::DtTransportType transport,
                                  QORRti::DtOrderType order, QORApi::LogicalTime const* time,
                                  QORApi::VariableLengthData const& tag, unsigned long serial, unsigned long channel,
                                  bool rtiOriginated);

  // Deferred work, flushed by postTick.
  void addPendingStartInters(unsigned long classHandle) override;
  void addPendingStopInters(unsigned long classHandle) override;
  virtual void sendPendingStartInters();
  virtual void sendPendingStopInters();
  virtual void sendPendingSubscription();
  virtual void addPendingSubscription(unsigned long classHandle, bool passive, unsigned long federate);
  virtual void sendPendingUnsubscription();
  virtual void addPendingUnsubscription(unsigned long classHandle, bool forSmartForwarding);

  // Whether a callback to the federate is under way: a federate may resign inside it, and the manager must
  // then outlive the callback.
  bool inCallback() const { return myCallbackDepth > 0; }
  // Takes no more messages and gives no more callbacks; what is left is waiting to be deleted.
  virtual void retire();
  bool retired() const { return myRetired; }

  virtual void preTick() {}
  virtual void postTick();
  // Another federate resigned: it subscribes to nothing any more.
  virtual void processResign(DtResignMsg const& message);

  // The record itself when subscribed, else the nearest subscribed base class; null when none is.
  virtual DtInteractionClassInfo* firstSubscribedClass(DtInteractionClassInfo* record);
  virtual void enableRelevanceAdvisorySwitch();
  virtual void disableRelevanceAdvisorySwitch();
  virtual void setRelevanceAdvisorySwitch(bool on) { myRelevanceAdvisory = on; }
  virtual bool relevanceAdvisorySwitch() const { return myRelevanceAdvisory; }
  // Where the class's messages go: its multicast destination, or the IPv4 any-address for an unknown class.
  virtual QORRti::DtInetAddr localAddrMap(unsigned long classHandle, unsigned long channel);
  virtual void checkForRegionalSubscribe(DtInteractionClassInfo*) {}
  virtual void checkForRegionalPublish(DtInteractionClassInfo*) {}

  virtual DtManagerHost* federateMgr() const { return myFederateMgr; }
  virtual DtConnectionMgr* connectMgr() const;
  virtual DtRIDParameters* params() const;
  virtual DtFomClassMgr* fom() const;
  // The time manager as the clock of what is sent and delivered; null without time management.
  virtual DtMessageClock* clock() const;

  virtual void fastIncrementSentTally(unsigned long classHandle, QORRti::DtTransportType transport);
  virtual void fastIncrementReceivedTally(unsigned long classHandle, QORRti::DtTransportType transport);
  virtual void insertBitMask(PendingMasks& masks, unsigned long classHandle, unsigned long federate);

  virtual void processInteraction(DtInteractionMsg const& message);
  virtual void processPub(DtPubInterMsg const& message);
  virtual void processUnpub(DtUnpubInterMsg const&) {}
  virtual void processSub(DtSubInterMsg const& message);
  virtual void processUnsub(DtUnsubInterMsg const& message);

  // The interaction class records' view of the routing settings; the object-class work is not this
  // manager's.
  void addPendingStartReg(unsigned long) override {}
  void addPendingStopReg(unsigned long) override {}
  void addPendingRegister(unsigned long, unsigned long) override {}
  int smartForwardingLevel() const override;
  bool routeToAllByDefault() const override;
  float forwardingDelay() const override;
  int dataDistMgmt() const override;

  // What is waiting for the next post-tick (for inspection).
  std::size_t pendingStartInters() const { return myPendingStartInters.size(); }
  std::size_t pendingStopInters() const { return myPendingStopInters.size(); }
  std::set<unsigned long> const& pendingActiveSubscriptions() const { return myPendingActive; }
  std::set<unsigned long> const& pendingPassiveSubscriptions() const { return myPendingPassive; }
  std::set<unsigned long> const& pendingWithdrawals() const { return myPendingWithdrawals; }
  std::set<unsigned long> const& pendingFullWithdrawals() const { return myPendingFullWithdrawals; }

 protected:
  virtual void addClassMulticast(DtInteractionClassInfo* record);
  virtual void removeClassMulticast(DtInteractionClassInfo* record);
  virtual void incrementSentTally(unsigned long classHandle, QORRti::DtTransportType transport);
  virtual void incrementReceivedTally(unsigned long classHandle, QORRti::DtTransportType transport);
  virtual void calculateRegionSet(DtInteractionClassInfo const* sent, DtInteractionClassInfo const* delivered,
                                  unsigned long channel, std::set<QORApi::RegionHandle>& regions);
  virtual void destroyInteractionLists() {}
  // Sends a built interaction (taking it) where the class and channel say, and counts it.
  virtual void transmitInteraction(DtRtiMsg* message, unsigned long classHandle, unsigned long channel,
                                   QORRti::DtTransportType transport, bool rtiOriginated);
  // The record of the handle, or InteractionClassNotDefined.
  DtInteractionClassInfo* recordOf(unsigned long classHandle) const;
  // A published record, or InteractionClassNotDefined / InteractionClassNotPublished.
  DtInteractionClassInfo* publishedRecordOf(unsigned long classHandle) const;

 private:
  using Handler = void (*)(DtRtiMsg const&, void*);
  static void onInteraction(DtRtiMsg const& message, void* self);
  static void onPub(DtRtiMsg const& message, void* self);
  static void onUnpub(DtRtiMsg const& message, void* self);
  static void onSub(DtRtiMsg const& message, void* self);
  static void onUnsub(DtRtiMsg const& message, void* self);
  // The six message callbacks, by the kinds they are registered under.
  std::vector<std::pair<DtRtiMsgKind, Handler>> handlers() const;
  static Creator theCreator;
  static Creator theInternalCreator;

  // The record a declaration of another federate names; null for this federate's own and, with the verbose
  // line given (its format takes the class handle), for a class this FOM lacks.
  DtInteractionClassInfo* remoteRecord(DtRtiMsg const& message, unsigned long classHandle, char const* ignoring);
  // The line of an interaction whose class this FOM does not know.
  void reportUnknownClass(unsigned long classHandle);

  // Counts the callbacks to the federate under way while it lives.
  class CallbackScope {
   public:
    explicit CallbackScope(DtInteractionMgr& mgr) : myDepth(mgr.myCallbackDepth) { ++myDepth; }
    ~CallbackScope() { --myDepth; }
    CallbackScope(CallbackScope const&) = delete;
    CallbackScope& operator=(CallbackScope const&) = delete;

   private:
    int& myDepth;
  };

  DtManagerHost* myFederateMgr;
  bool myPostJoined = false;
  int myCallbackDepth = 0;
  bool myRetired = false;
  std::deque<unsigned long> myPendingStartInters;
  std::deque<unsigned long> myPendingStopInters;
  std::set<DtRtiMsgKind> myInteractionKinds;
  bool myRelevanceAdvisory = false;
  std::set<unsigned long> myPendingActive;
  PendingMasks myPendingDestinations;
  std::set<unsigned long> myPendingPassive;
  std::set<unsigned long> myPendingWithdrawals;
  std::set<unsigned long> myPendingFullWithdrawals;
  // The kinds the message callbacks were registered under, so that they are removed under the same.
  DtRtiMsgKind myRoKind;
  DtRtiMsgKind myTsoKind;
};

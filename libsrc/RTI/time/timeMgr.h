#pragma once

#include <QOR/qzutil/qzString.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "MessageRetractionHandleImplementation.h"
#include "lrcGeneration.h"
#include "messageClock.h"

class DtRtiSaveFile;
class DtManagerHost;
class DtConnectionMgr;
class DtAsyncConnectionMgr;
class DtRIDParameters;
class DtFomClassMgr;
class DtLogicalTimeFactory;
class DtRtiMsgQueue;
class DtRetractInfoList;
class DtRtiMsg;
class DtObjectMgr;
class DtTimeMgr;
template <class TimeMgr>
class DtTsoEventFedAmbOf;
// The time manager's link of the callback chain (callbacks/tsoFedAmb.h).
using DtTsoEventFedAmb = DtTsoEventFedAmbOf<DtTimeMgr>;
class DtFedAmbWrapper;
class DtCallbackCapture;
class DtRegulationEnabledMsg;
class DtConstrainedEnabledMsg;
class DtLbtsMsg;
class DtNerLbtsMsg;
class DtSyncConstrainedMsg;
class DtResumeConstrainedMsg;
class DtRetractMsg;
class DtSaveTimeMsg;
class DtSaveInitiateConstrainedMsg;
namespace QOR_API_NAMESPACE {
class FederateAmbassador;
}  // namespace QOR_API_NAMESPACE

// The federate's logical time: regulation and constraint, lookahead, advance requests and grants, the
// time-stamp-ordered queue of received messages and the list of retractable sent ones. One per joined
// federate, made and owned by the federate manager. It exchanges the time messages with the federation
// executive and decides each grant at the federate manager's post-tick or when a bound arrives.
//
// What the object and interaction managers use when they send with a time stamp:
// - acceptsTimedSend(t): whether t is a legal time stamp for a message sent now: for a federate that is not
//   regulating (regulation pending counts as not yet) any time from the initial time on, else
//   validTsoSendTime(t) (not below the send bound: LOTS, or the requested time plus lookahead while an advance
//   is open). Callers raise the standard's InvalidLogicalTime when it is false.
// - nextSerialNumber(): the serial number the message carries; (own federate handle, serial number) is its
//   retraction handle. stampTsoSend(t) does both: refuses an illegal time with InvalidLogicalTime and
//   returns the next serial number.
// - queueMsg(message): offers a received constrained message to the time-ordered queue, exactly as the
//   connection manager does; true when the queue took charge of it, false when the caller delivers it now.
// The connection manager records every time-stamp-ordered message it stamps in the retraction list itself.
//
// All of it runs on the thread that drives the federate manager, serialised with the receive thread by the
// connection manager's service-call lock; there is no lock here.
class DtTimeMgr : public DtMessageClock {
 public:
  // This manager's state in the federate's save file, written and read back in the order of the save.
  virtual bool save(DtRtiSaveFile& file);
  virtual void prepareToRestore();
  virtual bool restore(DtRtiSaveFile& file);
  // The variable part of the state packet: the ten time fields and the retraction records.
  std::uint32_t sizeNeededForVariant() const;

  // ---- timed saves ----
  // Throws when the time cannot be a save time: LogicalTimeAlreadyPassed for a regulating federate below its
  // send bound, FederateUnableToUseTime without GALT, InvalidLogicalTime at or below GALT.
  virtual void testSaveTime(QORApi::LogicalTime const& time);
  // False when no timed save is scheduled.
  virtual bool getSaveTime(QORApi::LogicalTime& time) const;
  // The federate's own request of a save at the time has gone to the executive: its grants stop there from now
  // on, until the executive announces the save it schedules or a save ends.
  void saveRequested(QORApi::LogicalTime const& time);
  virtual void setSaveTime(QORApi::LogicalTime const& time) { *mySaveTime = time; }
  // With true the scheduled save time becomes the last save time; the label and save time are cleared.
  virtual void resetSaveTime(bool completed);
  virtual bool getLastSaveTime(QORApi::LogicalTime& time) const;
  virtual void setLastSaveTime(QORApi::LogicalTime const& time);
  virtual void processSaveTime(DtSaveTimeMsg const& message);
  virtual void processSaveInitiateConstrained(DtSaveInitiateConstrainedMsg const& message);
  // The executive's save-initiate arrived.
  virtual void processSaveInitiate();
  // The executive's save-finished arrived: saveFinished before the federate is told, postSaveFinished after.
  virtual void saveFinished();
  virtual void postSaveFinished();
  virtual void sendInitiatedSaveMsg();
  // Kind 65, the header alone; this manager never sends it itself.
  virtual void sendSaveTimeAdvanceMsg();
  QORRti::DtString const& saveLabel() const { return mySaveLabel; }
  bool grantHeldForSave() const { return myGrantHeldForSave; }
  bool saveInitiateDeferred() const { return mySaveInitiateDeferred; }
  using Creator = DtTimeMgr* (*)(DtManagerHost*);

  // Kept in the time-available state; only 2, 3 and 5 are assigned here, a restored state may carry any
  // value from 0 to 255.
  enum DtTimeAvailableState : unsigned int {
    DtTimeNotAvailable = 2,
    DtTimeAvailableUntilGrant = 3,
    DtTimeAvailable = 5,
  };
  // The service a disable message names.
  enum DtTimeServiceType : unsigned long { DtTimeRegulationService = 0, DtTimeConstraintService = 1 };

  // time += interval, staying at the final time instead of overflowing past it.
  static void addInterval(QORApi::LogicalTime& time, QORApi::LogicalTimeInterval const& interval);

  static DtTimeMgr* create(DtManagerHost* manager);
  // create itself is ignored, so that it cannot call itself.
  static void setCreatorFunction(Creator creator);

  explicit DtTimeMgr(DtManagerHost* manager);
  DtTimeMgr(DtTimeMgr const&) = delete;
  DtTimeMgr& operator=(DtTimeMgr const&) = delete;
  virtual ~DtTimeMgr();

  // Whether one of its operations is on the stack (a callback it raised is running); the federate manager
  // then retires it instead of deleting it, since a federate may resign from inside a callback.
  bool active() const { return myActive > 0; }
  // Takes it out of the connection manager (handlers, wrapper, queue and retraction list) at once; the
  // operations on the stack stop at their next step. Deleting it afterwards is the owner's.
  void retire();
  bool retired() const { return myRetired; }

  virtual void preTick() {}
  virtual void postTick();
  virtual void postJoinInit() { myPostJoined = true; }
  virtual bool isPostJoined() const { return myPostJoined; }

  // ---- state ----
  virtual void setTime(QORApi::LogicalTime const& time);
  virtual QORApi::LogicalTime const& time() const { return *myFederateTime; }
  virtual void setLookahead(QORApi::LogicalTimeInterval const& lookahead);
  virtual QORApi::LogicalTimeInterval const& lookahead() const { return *myLookahead; }
  virtual void setLits(QORApi::LogicalTime const& time) { *myLits = time; }
  virtual QORApi::LogicalTime const& lits() const { return *myLits; }
  virtual QORApi::LogicalTime const& lots() const { return *myLots; }
  virtual bool galtIsValid() const { return myGaltIsValid; }
  virtual void setGalt(QORApi::LogicalTime const& time);
  virtual QORApi::LogicalTime const& galt() const { return *myGalt; }
  virtual void setFederationLbts(QORApi::LogicalTime const& time) { *myFederationLbts = time; }
  virtual QORApi::LogicalTime const& federationLbts() const { return *myFederationLbts; }
  virtual void setRequestedTime(QORApi::LogicalTime const& time) { *myRequestedTime = time; }
  virtual QORApi::LogicalTime const& requestedTime() const { return *myRequestedTime; }
  virtual void setRequestedLookahead(QORApi::LogicalTimeInterval const& lookahead) {
    *myRequestedLookahead = lookahead;
  }
  virtual QORApi::LogicalTimeInterval const& requestedLookahead() const { return *myRequestedLookahead; }
  virtual void setWorkingLookahead(QORApi::LogicalTimeInterval const& lookahead);
  // The lookahead in effect: the working one while a reduction is in progress.
  virtual QORApi::LogicalTimeInterval const& workingLookahead() const;
  virtual void setPendingGrant(QORApi::LogicalTime const& time);
  virtual QORApi::LogicalTime const& pendingGrant() const { return *myPendingGrantTime; }
  virtual void setEventTime(QORApi::LogicalTime const& time) { *myEventTime = time; }
  virtual QORApi::LogicalTime const& eventTime() const { return *myEventTime; }

  // ---- the federate's services ----
  virtual void enableTimeRegulation(QORApi::LogicalTimeInterval const& lookahead);
#if defined(QOR_LRC_13)
  // HLA 1.3 names the time at which regulation begins: not before the federate's time, and, while constrained,
  // that time itself.
  void enableTimeRegulation(QORApi::LogicalTime const& start, QORApi::LogicalTimeInterval const& lookahead);
#endif
  virtual void disableTimeRegulation();
  virtual void enableTimeConstrained();
  virtual void disableTimeConstrained();
  virtual void timeAdvanceRequest(QORApi::LogicalTime const& time);
  virtual void timeAdvanceRequestAvailable(QORApi::LogicalTime const& time);
  virtual void nextEventRequest(QORApi::LogicalTime const& time);
  virtual void nextEventRequestAvailable(QORApi::LogicalTime const& time);
  virtual void flushQueueRequest(QORApi::LogicalTime const& time);
  virtual void enableAsynchronousDelivery();
  virtual void disableAsynchronousDelivery();
  // Each assigns into the caller's object; the flag is not used.
  virtual bool queryLBTS(QORApi::LogicalTime& time, bool check);
  virtual bool queryFederateTime(QORApi::LogicalTime& time, bool check);
  virtual bool queryMinNextEventTime(QORApi::LogicalTime& time, bool check);
  virtual void modifyLookahead(QORApi::LogicalTimeInterval const& lookahead);
  // With check, TimeRegulationIsNotEnabled when not regulating; a zero lookahead shows as zero even while
  // epsilon stands in for it.
  virtual bool queryLookahead(QORApi::LogicalTimeInterval& lookahead, bool check);
  virtual void retract(DtMessageRetractionHandle_s handle);

  // ---- what the object and interaction managers use (see the class comment) ----
  unsigned long nextSerialNumber() override { return mySerialNumber++; }
  unsigned long stampTsoSend(QORApi::LogicalTime const& time);
  bool validTsoSendTime(QORApi::LogicalTime const& time);
  // Whether a message with this time stamp may be sent now: only a regulating federate is bound by its send
  // bound; the others' time-stamped messages go in receive order with any time of the federation from its
  // initial time on.
  bool acceptsTimedSend(QORApi::LogicalTime const& time);
  bool validRetractTime(QORApi::LogicalTime const& time);
  bool queueMsg(DtRtiMsg const& message);

  virtual bool timeAdvancing() const { return myAdvancingTime; }
  virtual void setTimeAdvancing(bool on);
  bool isTimeRegulating() const override { return myTimeRegulating; }
  bool isTimeConstrained() const override { return myTimeConstrained; }
  virtual bool tsoEventWasServiced() const { return myTsoEventWasServiced; }
  virtual void setTsoEventWasServiced(bool on) { myTsoEventWasServiced = on; }
  // True in the states 1 and 5.
  virtual bool timeAvailable() const;
  virtual void setTimeAvailableState(unsigned int state);
  virtual unsigned int timeAvailableState() const { return myTimeAvailableState; }
  bool enableTimeRegulationPending() const { return myEnableTimeRegulationPending; }
  bool enableTimeConstrainedPending() const { return myEnableTimeConstrainedPending; }
  bool checkGaltPending() const { return myCheckGalt; }
  bool pendingConstrainedSync() const { return myPendingConstrainedSync; }
  unsigned long nerCycle() const { return myNerCycle; }
  bool eventWasDelivered() const { return myEventWasDelivered; }

  virtual DtManagerHost* federateMgr() const { return myFederateMgr; }
  virtual DtConnectionMgr* connectMgr() const;
  virtual DtRIDParameters* params() const;
  virtual DtFomClassMgr* fom() const;
  DtRtiMsgQueue* msgQueue() const { return myMsgQueue.get(); }
  DtRetractInfoList* retractList() const { return myRetractList.get(); }
  DtLogicalTimeFactory* timeFactory() const { return myTimeFactory; }

  // ---- received from the federation executive ----
  virtual void processRegulationEnabled(DtRegulationEnabledMsg const& message);
  // A constrained federate enabled beyond what its bound lets it reach waits there; see the definition.
  void checkHeldRegulation();
  void completeRegulation(QORApi::LogicalTime const& time);
  virtual void processConstrainedEnabled(DtConstrainedEnabledMsg const& message);
  virtual void processLbts(DtLbtsMsg const& message);
  // endsHold: the bound ends the executive's hold and may lie below GALT (see the definition).
  void processLbts(unsigned long laggard, QORApi::LogicalTime const& lbts, QORApi::LogicalTime const& lagLbts,
                   bool fromNer, bool endsHold = false);
  virtual void processNerLbts(DtNerLbtsMsg const& message);
  virtual void processSyncConstrained(DtSyncConstrainedMsg const& message);
  virtual void processResumeConstrained(DtResumeConstrainedMsg const& message);
  virtual void processRetract(DtRetractMsg const& message);

  // ---- grants ----
  virtual bool canGrantImmediately(QORApi::LogicalTime const& time);
  bool canGrantImmediately(QORApi::LogicalTime const& time, QORApi::LogicalTime const& bound);
  bool canDeliverImmediately(QORApi::LogicalTime const& time, QORApi::LogicalTime const& bound);
  virtual void checkGalt(bool sendNer);

  // ---- sending ----
  virtual void sendEnableTimeRegulationMsg(QORApi::LogicalTime const& time,
                                           QORApi::LogicalTimeInterval const& lookahead);
  virtual void sendEnableTimeConstrainedMsg(QORApi::LogicalTime const& time,
                                            QORApi::LogicalTimeInterval const& lookahead);
  virtual void sendTimeAdvanceRequestMsg(QORApi::LogicalTime const& time, QORApi::LogicalTimeInterval const& lookahead);
  virtual void sendConstrainedSyncMsg(QORApi::LogicalTime const& time, QORApi::LogicalTimeInterval const& lookahead);
  virtual void sendNextEventRequestMsg(QORApi::LogicalTime const& time, QORApi::LogicalTimeInterval const& lookahead,
                                       bool waiting, bool available, unsigned long cycle);
  virtual void sendDisableMsg(DtTimeServiceType type);
  virtual void sendRetractMsg(unsigned long serial);
  virtual void sendNerMessage();

 protected:
  // ---- advancing ----
  virtual bool advanceTime(QORApi::LogicalTime const& time);
  virtual void invokeGrant(QORApi::LogicalTime const& time);
  virtual void adjustZeroLookahead(bool force);
  virtual void resetZeroLookahead();
  virtual bool timeForSave(QORApi::LogicalTime const& time);
  virtual void checkTimedSave();
  // Hooks of the grant checks: a deferred save start takes the check's place (true: return without
  // checking); a candidate that reaches the save time is held instead of granted (true: held).
  bool startDeferredSave();
  // The time the grants stop at: the scheduled save's, or the federate's own request's while the executive's
  // answer is on its way (the earlier when there are both). Null when there is none.
  QORApi::LogicalTime const* saveStopTime() const;
  // sendRequest: the form of the flush and the next-event request, which tells the executive the time it is held at.
  bool holdGrantForSave(QORApi::LogicalTime const& candidate, bool deliver, bool sendRequest = false);
  virtual bool checkMsgQueue(QORApi::LogicalTime const& time, QORApi::LogicalTime& firstEvent);
  virtual void checkMsgQueue(QORApi::LogicalTime const& time);
  // Delivers the receive-ordered messages only.
  void deliverReceiveOrdered();
  virtual void processNextTsoEvents(QORApi::LogicalTime const& bound, QORApi::LogicalTime& out,
                                    QORApi::LogicalTime const& galt);
  virtual void checkTimeAdvanceRequest();
  virtual void checkNextEventRequest();
  virtual void flushMsgQueue(QORApi::LogicalTime const& time);
  void reduceLookahead(QORApi::LogicalTime const& time);
  // Throws InvalidLookahead for a lookahead below zero, and, naming the federation's time implementation, for one
  // that cannot be compared with it.
  void checkLookahead(QORApi::LogicalTimeInterval const& lookahead) const;
  [[noreturn]] void throwForeignLookahead() const;
  void commitLookaheadModifcation();
  // Processes one message taken out of the queue; true once a time-stamped callback reached the federate
  // (or, in processing model 2, was captured for it) since the flag was last cleared.
  bool deliver(DtRtiMsg const& message);
  // The checks of every advance request, in the order of their exceptions.
  void checkAdvanceRequest(QORApi::LogicalTime const& time);

  // While deliveries run in processing model 2, the callbacks the callback queue holds are set aside in
  // order, so that those each message adds can be seen; they go back when the outermost batch ends.
  class DeliveryBatch {
   public:
    explicit DeliveryBatch(DtTimeMgr& manager);
    ~DeliveryBatch();
    DeliveryBatch(DeliveryBatch const&) = delete;
    DeliveryBatch& operator=(DeliveryBatch const&) = delete;

   private:
    DtTimeMgr& myManager;
  };

  virtual std::unique_ptr<QORApi::LogicalTime> getTempTime();
  virtual void putTempTime(std::unique_ptr<QORApi::LogicalTime> time);
  virtual void destroyTempTimePool() { myTempTimePool.clear(); }

 private:
  // Marks an operation on the stack for as long as it runs.
  class Active {
   public:
    explicit Active(DtTimeMgr& manager) : myManager(manager) { ++myManager.myActive; }
    ~Active() { --myManager.myActive; }
    Active(Active const&) = delete;
    Active& operator=(Active const&) = delete;

   private:
    DtTimeMgr& myManager;
  };

  // A scratch time from the pool, given back when it goes; its value is whatever it held.
  class TempTime {
   public:
    explicit TempTime(DtTimeMgr& manager) : myManager(manager), myTime(manager.getTempTime()) {}
    ~TempTime() { myManager.putTempTime(std::move(myTime)); }
    TempTime(TempTime const&) = delete;
    TempTime& operator=(TempTime const&) = delete;
    QORApi::LogicalTime& operator*() const { return *myTime; }
    QORApi::LogicalTime* operator->() const { return myTime.get(); }

   private:
    DtTimeMgr& myManager;
    std::unique_ptr<QORApi::LogicalTime> myTime;
  };

  void sendTimeMsg(DtRtiMsg* message);
  // A bound message taken in; endsHold as for processLbts.
  void takeLbts(DtLbtsMsg const& message, bool endsHold);
  // The bound up to which the queue hands a message at once to the advancing federate: GALT, but never beyond
  // limit (what the open request may be given), and nothing while the executive holds the constrained federates.
  void setQueueBound(QORApi::LogicalTime const& limit);
  // Tells the queue whether a message may be delivered as it arrives (see the definition).
  void followArrivalDelivery();
  // The state a save writes, on DtDebug; flags as 1 or 0.
  void dumpSaveState(char const* heading) const;
  void fillTimeLookahead(DtRtiMsg& message, QORApi::LogicalTime const& time,
                         QORApi::LogicalTimeInterval const& lookahead, bool waiting, bool available,
                         unsigned long cycle);
  // A time from the executive fit to compute a bound with: decoded, a number, not below the initial time; the
  // executive's "no bound" comes back as the factory's final time. Otherwise null, with a warning that names the
  // message.
  QORApi::LogicalTime const* wireTime(QORApi::LogicalTime const* time, DtRtiMsg const& message, char const* what);
  // The time a message's getter decodes, or null when decoding fails.
  template <typename Get>
  static QORApi::LogicalTime const* decoded(Get get) {
    try {
      return get();
    } catch (QORApi::Exception const&) {
      return nullptr;
    }
  }
  void sendBound(QORApi::LogicalTime& bound);
  // The callback chain's entry; warns when there is none, so that a lost callback is never silent.
  QORApi::FederateAmbassador* callbackEntry(char const* callback);
  // The queue that captures callbacks for the federate's thread now, or null.
  DtCallbackCapture* capturingQueue();
  char const* openRequestName() const;
  void registerHandlers(bool add);

  // ---- processing model 2 ----
 public:
  // The grant callback passed the time manager's link of the chain on its way to the federate. The HLA 1.3 queue
  // captures behind that link, so a grant passing while it captures is still on its way: its delivery tells.
  void grantReachedFederate() {
    if (!capturingQueue()) grantDelivered();
  }
  // The same for the callbacks that end a regulation or constraint request.
  void regulationReachedFederate() {
    if (!capturingQueue()) regulationDelivered();
  }
  void constrainedReachedFederate() {
    if (!capturingQueue()) constrainedDelivered();
  }
  // A captured time callback was delivered to the federate.
  void grantDelivered() {
    if (myGrantsInFlight > 0) --myGrantsInFlight;
  }
  void regulationDelivered() {
    if (myRegulationInFlight > 0) --myRegulationInFlight;
  }
  void constrainedDelivered() {
    if (myConstrainedInFlight > 0) --myConstrainedInFlight;
  }

 private:
  // True when this code runs on the federate's thread while the receive thread captures the callbacks for it:
  // a grant decided here would reach the federate ahead of callbacks captured before. The check is then left
  // to the receive thread, woken for it when one is due.
  bool leaveCheckToReceiveThread();
  // A request made a check due; in processing model 2 the receive thread makes it at once.
  void checkDue();
  // The connection manager whose receive thread makes the checks for this thread, or null.
  DtAsyncConnectionMgr* checkingReceiveThread();
  // The connection manager last looked at and its asynchronous form (null for another kind): the cast is made
  // once, not at every request and post-tick.
  DtConnectionMgr* myCastConnection = nullptr;
  DtAsyncConnectionMgr* myAsyncConnection = nullptr;
  // Until a grant captured for the federate's thread has reached the federate, the federate is still
  // advancing: its requests are refused as during the advance.
  bool advancingForFederate() const { return myAdvancingTime || myGrantsInFlight > 0; }
  int myGrantsInFlight = 0;
  // Likewise a regulation or constraint enabled by the receive thread stays pending for the federate until its
  // callback has reached it.
  bool regulationPendingForFederate() const { return myEnableTimeRegulationPending || myRegulationInFlight > 0; }
  bool constrainedPendingForFederate() const { return myEnableTimeConstrainedPending || myConstrainedInFlight > 0; }
  int myRegulationInFlight = 0;
  int myConstrainedInFlight = 0;

  static void regulationEnabledHandler(DtRegulationEnabledMsg const& message, void* self);
  static void constrainedEnabledHandler(DtConstrainedEnabledMsg const& message, void* self);
  static void lbtsHandler(DtLbtsMsg const& message, void* self);
  static void nerLbtsHandler(DtNerLbtsMsg const& message, void* self);
  static void syncConstrainedHandler(DtSyncConstrainedMsg const& message, void* self);
  static void resumeConstrainedHandler(DtResumeConstrainedMsg const& message, void* self);
  static void retractHandler(DtRetractMsg const& message, void* self);
  static void saveTimeHandler(DtSaveTimeMsg const& message, void* self);
  static void saveInitiateConstrainedHandler(DtSaveInitiateConstrainedMsg const& message, void* self);

  DtManagerHost* myFederateMgr;
  bool myPostJoined = false;
  std::unique_ptr<DtRtiMsgQueue> myMsgQueue;
  DtLogicalTimeFactory* myTimeFactory;
  bool myGaltIsValid = false;
  bool myLastSaveTimeValid = false;
  std::unique_ptr<QORApi::LogicalTime> myLits;
  std::unique_ptr<QORApi::LogicalTime> myLots;
  std::unique_ptr<QORApi::LogicalTime> myGalt;
  bool myLbtsFromNer = false;
  std::unique_ptr<QORApi::LogicalTime> myFederationLbts;
  std::unique_ptr<QORApi::LogicalTime> myFederateTime;
  std::unique_ptr<QORApi::LogicalTimeInterval> myLookahead;
  std::unique_ptr<QORApi::LogicalTime> myRequestedTime;
  std::unique_ptr<QORApi::LogicalTimeInterval> myRequestedLookahead;
  std::unique_ptr<QORApi::LogicalTime> myEventTime;
  std::unique_ptr<QORApi::LogicalTimeInterval> myWorkingLookahead;
  std::unique_ptr<QORApi::LogicalTime> myPendingGrantTime;
  std::unique_ptr<QORApi::LogicalTime> mySaveTime;
  // The executive's "no bound" as the federate's time library reads it, where that is not the library's own
  // final time (see wireTime); null otherwise.
  std::unique_ptr<QORApi::LogicalTime> myExecutiveFinal;
  bool myEventWasDelivered = false;
  unsigned long myNerCycle = 0;
  bool myPendingGrant = false;
  bool myInterruptedNextEvent = false;
  bool myTimeConstrained = false;
  bool myTimeRegulating = false;
  bool myEnableTimeRegulationPending = false;
  // The executive enabled regulation at myRegulationStart, beyond where this constrained federate may go yet.
  bool myRegulationHeld = false;
  std::unique_ptr<QORApi::LogicalTime> myRegulationStart;
  bool myEnableTimeConstrainedPending = false;
  bool myPendingConstrainedSync = false;
  bool myCheckGalt = false;
  bool myRequestingTimeAdvance = false;
  bool myRequestingNextEvent = false;
  bool myFlushQueue = false;
  bool myAdvancingTime = false;
  bool myTsoEventWasServiced = false;
  unsigned int myTimeAvailableState = DtTimeAvailable;
  bool myAdjustedLookahead = false;
  bool myAdjustedWorkingLookahead = false;
  bool myModifyingLookahead = false;
  bool myNeraRemovedLookaheadAdjustment = false;
  bool myNerDuringLookaheadModification = false;
  bool mySaveTimeSet = false;
  bool mySaveTimeRequested = false;
  std::unique_ptr<QORApi::LogicalTime> myRequestedSaveTime;
  bool mySaveInitiateDeferred = false;
  bool myGrantHeldForSave = false;
  bool mySaveInitiateConstrainedSeen = false;
  bool myDeferredSaveDone = false;
  bool myTimedSaveDone = false;
  QORRti::DtString mySaveLabel;
  std::unique_ptr<QORApi::LogicalTime> myLastSaveTime;
  unsigned long mySerialNumber = 1;
  std::unique_ptr<DtRetractInfoList> myRetractList;
  // Last in, first out: the pool settles at its deepest use and a grant then allocates nothing.
  std::vector<std::unique_ptr<QORApi::LogicalTime>> myTempTimePool;
  DtTsoEventFedAmb* myTsoWrapper = nullptr;
  int myActive = 0;
  bool myRetired = false;
  // The wrapper taken out of the chain at retirement: a callback may still be passing through it.
  std::unique_ptr<DtFedAmbWrapper> myRetiredWrapper;
  int myBatchDepth = 0;
  DtCallbackCapture* myHeldQueue = nullptr;
  std::vector<std::unique_ptr<DtRtiMsg>> myHeldCallbacks;

  static Creator theCreator;
};

// The printable narrow form of a time ("positiveInfinity" for the final time) or an interval; the text
// stays valid until the next call of either.
char const* fedTimeString(QORApi::LogicalTime const& time);
char const* fedIntervalString(QORApi::LogicalTimeInterval const& interval);
// The retractable times in order, each followed by ", "; "empty" for a null or empty list.
QORRti::DtString& retractionTimesToString(DtRetractInfoList const* list, QORRti::DtString& out);

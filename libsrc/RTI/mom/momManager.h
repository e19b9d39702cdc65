#pragma once

#include "lrcGeneration.h"

// The MOM manager of one joined federate: made by the federate manager when the RID asks for the MOM, it builds
// the MOM machinery once the join is confirmed (interaction factory and callbacks, inspector, the federate's MOM
// object publisher, the federate's MOM regions), listens to the engine messages that concern the MOM objects,
// decodes and dispatches the MOM interactions other federates send, ticks the publishers, saves and restores its
// state, and keeps what the MOM objects and reports read of its own: the federates known to be in the
// federation, the object counts of the federate's services and callbacks, and the wall-clock time the federate
// spends granted and waiting for time advances.
//
// Everything but the time tracking runs on the thread that ticks the LRC and handles received messages. The
// tracking is written where the federate's services and callbacks run and read where the MOM objects are ticked,
// which in the asynchronous processing models are different threads: it is kept under a lock held only for a
// few instructions.

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzString.h>
#include <RTI/Enums.h>
#include <RTI/Handle.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interactionGate.h"
#include "momArgument.h"
#include "momHandleList.h"
#include "momServiceList.h"
#if defined(QOR_LRC_13)
#include "momNetParam.h"
namespace RTI {
class Exception;
}
#endif

class DtAliveMsg;
class DtAssocSubRegMsg;
class DtConnectionMgr;
class DtManagerHost;
class DtFomClassMgr;
class DtInteractionClassInfo;
class DtInteractionMgr;
class DtInteractionMsg;
class DtJoinConfirmMsg;
class DtJoinResponseMsg;
class DtLocDelMsg;
class DtMomFederatePublisher;
class DtMomFederationPublisher;
class DtMomInspector;
class DtMomInteraction;
class DtMomInteractionFactory;
class DtMomInterCbMgr;
class DtMomObserver;
#if defined(QOR_LRC_13)
class DtMomMgr;
template <class Manager, class Calls>
class DtMomWrapperOf;
struct DtMomWrapperCalls13;
namespace QORHla13 {
class DtMomObserver;
using DtMomWrapper = DtMomWrapperOf<::DtMomMgr, DtMomWrapperCalls13>;
}  // namespace QORHla13
#endif
class DtMomWrapper;
class DtMomServices;
class DtModifyAttributeStateInteraction;
class DtSetExceptionLoggingInteraction;
class DtSetFederateSwitchesInteraction;
class DtSetFederationSwitchesInteraction;
class DtSetServiceReportingInteraction;
class DtSetTimingInteraction;
class DtObjectMgr;
class DtRequestMsg;
class DtRequestFederationFomModuleDataInteraction;
class DtRequestFomModuleDataInteraction;
class DtRequestInteractionsReceivedInteraction;
class DtRequestInteractionsSentInteraction;
class DtRequestMimDataInteraction;
class DtRequestObjectInformationInteraction;
class DtRequestObjectsOwnedInteraction;
class DtRequestObjectsReflectedInteraction;
class DtRequestObjectsUpdatedInteraction;
class DtRequestPublicationsInteraction;
class DtRequestReflectionsReceivedInteraction;
class DtRequestSubscriptionsInteraction;
class DtRequestSyncPointStatusInteraction;
class DtRequestSyncPointsInteraction;
class DtRequestUpdatesSentInteraction;
class DtResignMsg;
class DtRIDParameters;
class DtRtiAmbObserverList;
class DtRtiSaveFile;
class DtSaveTimeMsg;
class DtSubObjMsg;
class DtUnsubObjMsg;
DT_MOM_SERVICE_INTERACTIONS(DT_MOM_SERVICE_PERFORMED_CLASS, DT_MOM_SERVICE_CLASS)

namespace QOR_API_NAMESPACE {
class Exception;
class RTIambassador;
}  // namespace QOR_API_NAMESPACE

// The service group of a reported service or callback, numbered as the MIM's HLAnormalizedServiceGroup:
// 0 federation, 1 declaration, 2 object, 3 ownership, 4 time, 5 data distribution management, 6 support services.
using DtServiceGroup = int;

// A MOM class as the federate knows it: HLA 1.3 federates know the MOM by its HLA 1.3 names.
char const* DtMomShownName(char const* name);

class DtMomMgr : public DtInteractionGate {
 public:
  using Creator = DtMomMgr* (*)(DtManagerHost*);
  // The number of service groups, each with a MOM region of its own.
  static constexpr int theServiceGroupCount = 7;
  // The packet kind of the manager's record in the federate's save file, and its length.
  static constexpr unsigned int theSavePacketKind = 9;
  static constexpr unsigned int theSavePacketLength = 56;

  // The installed creator's manager, else a plain one.
  static DtMomMgr* create(DtManagerHost* federateMgr);
  // create itself is never taken as a creator, so that it cannot call itself.
  static void setCreatorFunction(Creator creator);

  explicit DtMomMgr(DtManagerHost* federateMgr);
  DtMomMgr(DtMomMgr const&) = delete;
  DtMomMgr& operator=(DtMomMgr const&) = delete;
  virtual ~DtMomMgr();

  // ---- life ----
  // After the join: builds the MOM machinery, registers the MOM objects and the handlers. RTIinternalError
  // "Failed to initialize MOM" when the managers it needs are not ready or a step fails; what it built up to
  // the failure is taken down again.
  virtual void postJoinInit();
  // The federate manager that works with the dorazad calls this once the join is confirmed.
  virtual void postJoinConfirmInit();
  // Takes down what post-join built; the federate manager deletes the manager right after.
  virtual void resign();
  virtual void preTick() {}
  // The publishers' updates, then a resignation a MOM interaction asked for.
  virtual void postTick();

  // ---- the engine, always through the federate manager ----
  DtManagerHost* federateMgr() { return myFederateMgr; }
  DtManagerHost const* federateMgr() const { return myFederateMgr; }
  DtRIDParameters* params();
  DtRIDParameters const* params() const;
  DtFomClassMgr* fom();
  DtFomClassMgr const* fom() const;
  QORApi::RTIambassador* rtiAmb();
  QORApi::RTIambassador const* rtiAmb() const;
  DtConnectionMgr* connectMgr();
  DtConnectionMgr const* connectMgr() const;
  DtObjectMgr* objMgr();
  DtObjectMgr const* objMgr() const;
  DtInteractionMgr* interMgr();
  DtInteractionMgr const* interMgr() const;

  // The report classes the MOM sends on the federate's behalf count as published.
  bool isMomPublishedInteraction(unsigned long classHandle) const override;
  // The MOM classes the federate itself may send while a save, respectively a restore, is under way.
  bool interactionAllowedDuringSave(unsigned long classHandle) const override;
  bool interactionAllowedDuringRestore(unsigned long classHandle) const override;
  virtual int verboseLevel() const { return myVerboseLevel; }
  virtual void setVerboseLevel(int level) { myVerboseLevel = level; }

  // Handles of the federates known to be in the federation, as Alive messages taught them.
  DtMomHandleList const& federateList() const { return myFederateList; }
  DtMomHandleList& federateList() { return myFederateList; }
  // Whether the handle is in the federate list.
  bool knowsFederate(unsigned long handle) const;

  // Objects this federate registered and deleted, as its service observer counts them, discovered and had
  // removed, as its callback wrapper counts them; 0 while there is none.
  unsigned long objectRegisterCount() const;
  unsigned long objectDeleteCount() const;
  unsigned long objectDiscoverCount() const;
  unsigned long objectRemoveCount() const;

  // Time tracking, in milliseconds of wall-clock time. A true reset drops both totals; a false one adds the
  // running period to its total. Both leave neither period running.
  virtual void resetTimeTrack(bool clearTotals);
  // The federate was granted / asked to advance: the other period ends and this one starts.
  virtual void switchToGrantedTime();
  virtual void switchToAdvancingTime();
  // Total including the running period.
  virtual std::uint64_t grantedTime() const;
  // The running granted period's length at the time given (seconds of the clock); 0 when none runs.
  virtual std::uint64_t deltaGrantedTime(double now) const;
  // The total drops to 0; a running period starts again now.
  virtual void resetGrantedTime();
  virtual std::uint64_t advancingTime() const;
  virtual std::uint64_t deltaAdvancingTime(double now) const;
  virtual void resetAdvancingTime();

  // ---- notifications of the engine: each has the federate publisher send the attribute at once ----
  virtual void updateTimeConstrained();
  virtual void updateTimeRegulating();
  virtual void updateAsynchronousDelivery();
  virtual void updateFederateState();
  virtual void updateTimeState();
  virtual void updateConveyRegion();
  virtual void updateConveyProducingFederate();
  // The federation publisher's notes.
  virtual void updateAutoProvide();
  virtual void updateNextSave();
  // Reads the switches and the update interval from the FOM and the RID again.
  virtual void updateFromRID();

  // ---- Alive, save and restore, regions ----
  virtual void sendAlive();
  // Three packets: the manager's record, then the federation and the federate publishers' objects.
  virtual bool save(DtRtiSaveFile& file);
  virtual void prepareToRestore() {}
  // False, with a warning, for a record that is not the manager's or a publisher packet of the wrong kind.
  virtual bool restore(DtRtiSaveFile& file);
  // Another federate resigned or was lost (the federate manager calls this after its own managers).
  virtual void processResign(DtResignMsg const& message);

  // The ambassador's service observer list, null without ambassador.
  virtual DtRtiAmbObserverList* observers();
  virtual DtMomInspector* inspector() { return myInspector.get(); }
  virtual DtMomFederatePublisher* federatePublisher() { return myFederatePublisher.get(); }
  virtual DtMomFederationPublisher* federationPublisher() { return myFederationPublisher.get(); }
  // The federate manager calls this when the federation executive designates this federate.
  virtual void designateFederationPublisher();
  virtual DtMomInteractionFactory* factory() { return myFactory.get(); }
  virtual DtMomInterCbMgr* interCbMgr() { return myInterCbMgr.get(); }
  // False when the FOM lacks the class (with a verbose line); else the class counts as a MOM sent one.
  virtual bool addPublishedInteraction(char const* className);

  // ---- engine message handlers ----
  virtual void processAlive(DtAliveMsg const& message);
  virtual void processJoinResp(DtJoinResponseMsg const& message);
  virtual void processJoin(DtJoinConfirmMsg const& message);
  virtual void processRequest(DtRequestMsg const& message);
  virtual void processSub(DtSubObjMsg const& message);
  virtual void processUnSub(DtUnsubObjMsg const& message);
  virtual void processLocDelete(DtLocDelMsg const& message);
  // A received interaction: decoded, checked and dispatched when it is a MOM interaction this federate acts on.
  virtual void processInteraction(DtInteractionMsg const& message);
  // An interaction this federate sent through its ambassador: a synchronization point request is answered here,
  // once, by a query to the federation executive (the forwarder never hands a federate its own messages back).
  virtual void interactionSent(unsigned long classHandle);
  virtual void processSaveTime(DtSaveTimeMsg const& message);
  virtual void processAssocSubReg(DtAssocSubRegMsg const& message);
  // A federate made itself known: a newcomer is added and answered with this federate's Alive.
  virtual void alive(unsigned long handle);

  static void processAlive(DtAliveMsg const& message, void* self);
  static void processJoinResp(DtJoinResponseMsg const& message, void* self);
  static void processJoin(DtJoinConfirmMsg const& message, void* self);
  static void processRequest(DtRequestMsg const& message, void* self);
  static void processSub(DtSubObjMsg const& message, void* self);
  static void processUnSub(DtUnsubObjMsg const& message, void* self);
  static void processLocDelete(DtLocDelMsg const& message, void* self);
  static void processInteraction(DtInteractionMsg const& message, void* self);
  static void processSaveTime(DtSaveTimeMsg const& message, void* self);
  static void processAssocSubReg(DtAssocSubRegMsg const& message, void* self);

  // Records the resignation a managing federate asked for; the next post-tick carries it out.
  static void processResignFederationExecutionInteraction(DtResignFederationExecutionInteraction const& interaction,
                                                          void* self);
  bool resignRequested() const { return myResignRequested; }

  // ---- the adjust and service interactions a managing federate steers this federate with ----
  // The service performer, made at post-join and deleted at resign.
  virtual DtMomServices* serviceManager() { return myServiceManager; }
  // HLAmodifyAttributeState addressed to this federate: takes one attribute over (refusals reported with
  // HLAreportMOMexception) or gives it to the LRC.
  virtual void processModifyAttributeStateInteraction(DtModifyAttributeStateInteraction const& interaction);
  // HLAsetExceptionReporting: exception logging and reporting together.
  virtual void processSetExceptionLoggingInteraction(DtSetExceptionLoggingInteraction const& interaction);
  // HLAsetTiming: the period of the federate object's periodic updates, 0 none.
  virtual void processSetTimingInteraction(DtSetTimingInteraction const& interaction);
  // HLAsetServiceReporting: refused while this federate subscribes to its own service reports.
  virtual void processSetServiceReportingInteraction(DtSetServiceReportingInteraction const& interaction);
  // The federation's HLAsetSwitches: the auto-provide switch.
  virtual void processSetFederationSwitchesInteraction(DtSetFederationSwitchesInteraction const& interaction);
  // The federate's HLAsetSwitches: the two convey switches.
  virtual void processSetFederateSwitchesInteraction(DtSetFederateSwitchesInteraction const& interaction);
  // Sends the interaction as this federate's, in its region; no caller in the engine.
  virtual void testInteraction(DtMomInteraction& interaction);

  static void processModifyAttributeStateInteraction(DtModifyAttributeStateInteraction const& interaction, void* usr);
  static void processSetExceptionLoggingInteraction(DtSetExceptionLoggingInteraction const& interaction, void* usr);
  static void processSetTimingInteraction(DtSetTimingInteraction const& interaction, void* usr);
  static void processSetServiceReportingInteraction(DtSetServiceReportingInteraction const& interaction, void* usr);
  static void processSetFederationSwitchesInteraction(DtSetFederationSwitchesInteraction const& interaction, void* usr);
  static void processSetFederateSwitchesInteraction(DtSetFederateSwitchesInteraction const& interaction, void* usr);
  // Each hands the interaction to the service performer's operation of the same name (the resignation's is above).
#define DT_MOM_SERVICE_HANDLER(Name, operation) \
  static void process##Name##Interaction(Dt##Name##Interaction const& interaction, void* usr);
  DT_MOM_SERVICE_INTERACTIONS(DT_MOM_SERVICE_HANDLER, DT_MOM_SERVICE_NONE)
#undef DT_MOM_SERVICE_HANDLER

  // ---- answers to the request interactions: each reads through the inspector and sends its report(s) from
  // this federate; nothing before post-join. The two synchronization point requests ask the federation
  // executive, which sends the reports.
  virtual void processRequestUpdatesSentInteraction(DtRequestUpdatesSentInteraction const& request);
  virtual void processRequestPublicationsInteraction(DtRequestPublicationsInteraction const& request);
  virtual void processRequestReflectionsReceivedInteraction(DtRequestReflectionsReceivedInteraction const& request);
  virtual void processRequestObjectsOwnedInteraction(DtRequestObjectsOwnedInteraction const& request);
  virtual void processRequestInteractionsSentInteraction(DtRequestInteractionsSentInteraction const& request);
  virtual void processRequestObjectsUpdatedInteraction(DtRequestObjectsUpdatedInteraction const& request);
  virtual void processRequestSubscriptionsInteraction(DtRequestSubscriptionsInteraction const& request);
  virtual void processRequestObjectInformationInteraction(DtRequestObjectInformationInteraction const& request);
  virtual void processRequestInteractionsReceivedInteraction(DtRequestInteractionsReceivedInteraction const& request);
  virtual void processRequestObjectsReflectedInteraction(DtRequestObjectsReflectedInteraction const& request);
  virtual void processRequestSyncPointStatusInteraction(DtRequestSyncPointStatusInteraction const& request);
  virtual void processRequestSyncPointsInteraction(DtRequestSyncPointsInteraction const& request);
#if !defined(QOR_LRC_1516)
  // The 1516-2000 MOM has no FOM modules and no MIM to report.
  virtual void processRequestFomModuleDataInteraction(DtRequestFomModuleDataInteraction const& request);
  virtual void processRequestFederationFomModuleDataInteraction(
      DtRequestFederationFomModuleDataInteraction const& request);
  virtual void processRequestMimDataInteraction(DtRequestMimDataInteraction const& request);
#endif

  // The callbacks registered with the interaction callback manager, the manager as user data.
  static void processRequestUpdatesSentInteraction(DtRequestUpdatesSentInteraction const& request, void* self);
  static void processRequestPublicationsInteraction(DtRequestPublicationsInteraction const& request, void* self);
  static void processRequestReflectionsReceivedInteraction(DtRequestReflectionsReceivedInteraction const& request,
                                                           void* self);
  static void processRequestObjectsOwnedInteraction(DtRequestObjectsOwnedInteraction const& request, void* self);
  static void processRequestInteractionsSentInteraction(DtRequestInteractionsSentInteraction const& request,
                                                        void* self);
  static void processRequestObjectsUpdatedInteraction(DtRequestObjectsUpdatedInteraction const& request, void* self);
  static void processRequestSubscriptionsInteraction(DtRequestSubscriptionsInteraction const& request, void* self);
  static void processRequestObjectInformationInteraction(DtRequestObjectInformationInteraction const& request,
                                                         void* self);
  static void processRequestInteractionsReceivedInteraction(DtRequestInteractionsReceivedInteraction const& request,
                                                            void* self);
  static void processRequestObjectsReflectedInteraction(DtRequestObjectsReflectedInteraction const& request,
                                                        void* self);
  static void processRequestSyncPointStatusInteraction(DtRequestSyncPointStatusInteraction const& request, void* self);
  static void processRequestSyncPointsInteraction(DtRequestSyncPointsInteraction const& request, void* self);
#if !defined(QOR_LRC_1516)
  static void processRequestFomModuleDataInteraction(DtRequestFomModuleDataInteraction const& request, void* self);
  static void processRequestFederationFomModuleDataInteraction(
      DtRequestFederationFomModuleDataInteraction const& request, void* self);
  static void processRequestMimDataInteraction(DtRequestMimDataInteraction const& request, void* self);
#endif
  bool processingMomInteraction() const { return myProcessingMomInteraction; }
  unsigned long serialNumber() const { return mySerialNumber; }
  unsigned long nextAlertId() const { return myNextAlertId; }

  // ---- reporting services, callbacks and exceptions into the MOM ----
  virtual bool isPostJoined() const { return postJoined; }
  // Whether service invocations are reported; the observer and wrapper ask it before they render anything.
  virtual bool needObserve() { return myServiceReporting; }
  // Sends HLAreportServiceInvocation in the region of the group while service reporting is on: the next serial
  // number, and the exception's text or, on success, the returned arguments when there are any.
  virtual void observe(char const* name, std::vector<DtMomArgument> const& supplied, DtServiceGroup group,
                       std::vector<DtMomArgument> const& returned, QORApi::Exception* exception);
  // Reports (HLAreportException) and/or logs the exception a service or callback ended with, as the switches
  // say; nothing before post-join or while a received MOM interaction is being carried out.
  virtual void processException(QORRti::DtString const& name, QORApi::Exception const& exception);
#if defined(QOR_LRC_13)
  // The HLA 1.3 service report (Manager.Federate.Report.ReportServiceInvocation) of a service or callback
  // whose arguments are already texts, while service reporting is on.
  virtual void observe13(char const* name, RTI::Exception const* exception, std::string const (&supplied)[5],
                         std::string const& returned, DtMomInitiatorOptions initiator);
  // An exception an HLA 1.3 service or callback ended with, reported as an alert and logged as the switches say.
  virtual void processException13(RTI::Exception const& exception);
  // A received MOM interaction that could not be carried out, as an alert.
  virtual void reportMomException13(std::wstring const& name, std::wstring const& text);
  // Manager.Federate.Report.Alert with the next alert identifier.
  void sendAlert13(std::string const& description, int severity);
  // The MOM-requested resignation through the federate's RTI::RTIambassador; the action holds the HLA 1.3
  // number (1 release attributes to 4 no action) as the HLA 1.3 values read it.
  void resign13(QORApi::ResignAction action);
  // Manager.Federate.Adjust.SetServiceReporting: a refusal is thrown as the RTI:: exception, which the dispatch
  // hands on while the MOM-processing mark is set.
  void setServiceReporting13(bool wanted);
#endif
  // Refuses, with FederateServiceInvocationsAreBeingReportedViaMOM, a subscription that would make this
  // federate receive its own service reports.
  void prepareForSubscribe(DtInteractionClassInfo* record) const override;
  // Encodes the interaction over the FOM and sends it as the RTI's own, in the regions when there are any. A
  // failed send is a warning; a failed encoding reaches the caller.
  virtual void sendInteraction(DtMomInteraction* interaction, std::set<QORApi::RegionHandle> const& regions);
  // HLAreportMOMexception from this federate, in its region.
  virtual void reportMomException(std::wstring const& service, std::wstring const& exception, bool parameterError);
  virtual std::set<QORApi::RegionHandle> const& federateRegion() const { return myFederateRegion; }
  // A group outside 0-6 gets an empty set of its own.
  virtual std::set<QORApi::RegionHandle> const& federateServiceRegion(DtServiceGroup group) const;
  // State notes the observer and the wrapper give when a service or callback changes what the federate and
  // federation objects publish; each has its publisher send the attribute at once.
  virtual void updateLastSave();
  DtMomObserver* observer() const { return myObserver; }
  DtMomWrapper* wrapper() const { return myWrapper; }

 protected:
  // Sends a report of the MOM's own; a failure is a warning and never reaches the service or callback reported.
  void sendOwnReport(DtMomInteraction& report, std::set<QORApi::RegionHandle> const& regions);
  // A MOM send that failed: each one is warned of (HLA 1.3: with the exception's class and reason).
  void failedSend(char const* className, std::string const& reason);

  // Set up by the post-join and changed by the adjust interactions; read on the threads of services and
  // callbacks without a lock, as plain switches.
  bool myServiceReporting = false;
  bool myExceptionLogging = false;
  bool myExceptionReporting = false;
  bool myProcessingMomInteraction = false;
  bool postJoined = false;
  // The next HLAserialNumber of a service invocation report.
  unsigned long mySerialNumber = 0;
  int myVerboseLevel = 0;
  std::set<QORApi::RegionHandle> myFederateRegion;
  std::array<std::set<QORApi::RegionHandle>, 7> federateServiceRegions;
  // Owned; made by the constructor, put into the ambassador's observer list and the callback chain at post-join.
  DtMomObserver* myObserver = nullptr;
  DtMomWrapper* myWrapper = nullptr;
#if defined(QOR_LRC_13)
  // The HLA 1.3 observer and wrapper in the federate's list and chain, which own them; null while not there.
  QORHla13::DtMomObserver* myObserver13 = nullptr;
  QORHla13::DtMomWrapper* myWrapper13 = nullptr;
#endif

  // Seconds of the tracking clock.
  virtual double now() const { return clock.absRealTime(); }

 private:
  static Creator& creator();
  static std::uint64_t millisSince(double start, double now);
  void buildMachinery();
  // The federation object, then the federate object, and the federate object's initial update.
  void registerObjects();
  // The wrapper into the callback chain and the observer into the ambassador's list, and out again; both stay
  // the manager's.
  void attach();
  void detach();
  void makeRegions();
  void addMessageHandlers();
  void removeMessageHandlers();
  void addInteractionHandlers();
  // The request answers into the interaction callback manager, which goes with them at resign.
  void addRequestHandlers();
  // The synchronization point query (kind 0 the points, 1 their status) to the federation executive.
  void querySyncPoints(char const* reportClass, unsigned int kind, char const* first, char const* second);
  void removeInteractionHandlers();
  void recordReportClasses();
  // The adjust and the service interaction handlers (registered with the callback manager, which takes them
  // along); the requests are registered between the two.
  void addControlHandlers();
  void addServiceHandlers();
  // HLAreportFederateLost for a federate the federation lost.
  void reportFederateLost(DtResignMsg const& message);
  unsigned long ownFederateHandle();
  // Takes down what post-join made (also after a failed post-join).
  void tearDown();
  // The region number a save record holds for the first region of the set, 0 for none.
  static std::uint32_t regionNumber(std::set<QORApi::RegionHandle> const& regions);
  static void setRegion(std::set<QORApi::RegionHandle>& regions, std::uint32_t number);

  DtManagerHost* myFederateMgr;
  std::unique_ptr<DtMomInspector> myInspector;
  std::unique_ptr<DtMomInteractionFactory> myFactory;
  std::unique_ptr<DtMomInterCbMgr> myInterCbMgr;
  // Owned; made after the callback manager and the inspector.
  DtMomServices* myServiceManager = nullptr;
  std::set<unsigned long> publishedInteractions;
  std::unique_ptr<DtMomFederatePublisher> myFederatePublisher;
  std::unique_ptr<DtMomFederationPublisher> myFederationPublisher;
  DtMomHandleList myFederateList;
  unsigned long myNextAlertId = 1;
  bool myResignRequested = false;
  bool myHandlersAdded = false;
  bool myObserverAttached = false, myWrapperAttached = false, myObserverLost = false;
  static constexpr unsigned long theNoClass = 0xffffffffUL;
  unsigned long saveBegunHandle = theNoClass;
  unsigned long saveCompleteHandle = theNoClass;
  unsigned long resignHandle = theNoClass;
  unsigned long restoreCompleteHandle = theNoClass;
  unsigned long syncPointsRequestHandle = theNoClass;
  unsigned long syncPointStatusRequestHandle = theNoClass;
  unsigned long modifyAttributeStateHandle = theNoClass;
  unsigned long objectInformationRequestHandle = theNoClass;
  QORApi::ResignAction myResignAction = QORApi::NO_ACTION;
  double advancingStartTime = -1.0;
  double grantedStartTime = -1.0;
  std::uint64_t grantedMillis = 0;
  std::uint64_t advancingMillis = 0;
  QORRti::DtClock clock;
  std::set<unsigned long> pendingJoiners;
};

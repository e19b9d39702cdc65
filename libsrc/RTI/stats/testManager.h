#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzMutex.h>

#include <atomic>
#include <list>
#include <memory>
#include <set>

#include "connectionClients.h"
#include "lrcGeneration.h"

class DtAssistantChangeLatencyTestModeMsg;
class DtAssistantMsg;
class DtConnectionMgr;
class DtManagerHost;
class DtInitiatorLatencyTest;
class DtLatencyTestInteraction;
class DtPhvps;
class DtRIDParameters;
class DtRecipientLatencyTest;
class DtRtiMsg;
class DtTestMgrFedAmbWrapper;
namespace QOR_API_NAMESPACE {
class RTIambassador;
}  // namespace QOR_API_NAMESPACE

// The federate's part of network latency testing: adds the test class to the FOM, knows the federates it can
// test against, queues and runs trials on request (from the executive, kind 113, or the local assistant, kind
// 13), answers other federates' test interactions, keeps test interactions from the federate, and reports
// results and its state. The connection managers reach it through four hooks on every message.
class DtTestManager : public DtConnectionProbe {
 public:
  enum DtInitiatorByType_e { DtInitiatorByFedExec = 0, DtInitiatorByAssistant = 1 };
  // Seconds a trial whose interactions are all sent waits for its last replies.
  static constexpr double theReplyTimeLimit = 5.0;

  struct DtTrialDetails {
    unsigned int trialId = 0;
    unsigned int target = 0;
    DtInitiatorByType_e requester = DtInitiatorByAssistant;
    unsigned int numInteractions = 0;
    unsigned int payloadBytes = 0;
    double period = 0.1;
    bool continuous = false;
  };

  DtTestManager(DtManagerHost* fedMgr, bool enabled);
  explicit DtTestManager(bool enabled);
  DtTestManager(DtTestManager const&) = delete;
  DtTestManager& operator=(DtTestManager const&) = delete;
  virtual ~DtTestManager();

  virtual DtConnectionMgr* connectMgr();
  virtual DtConnectionMgr const* connectMgr() const;
  virtual double time() const;
  virtual void postJoinInit();
  virtual void resign();
  virtual void tick(unsigned long tickCount);
  // Seconds per tick over the last 1000 to 2000 ticks; -1 while unknown.
  virtual float averageTickPeriod() const;
  virtual void enableNetworkTesting();
  virtual void disableNetworkTesting();
  virtual bool networkTestingEnabled() const { return myEnabled; }
  // True when the interaction was a test interaction (kept from the federate).
  virtual bool receiveInteraction(unsigned long classHandle, DtPhvps const& parameters);
  virtual bool testMgrCurrentlySending() const { return myCurrentlySending.load(); }
  // ---- hooks of the connection managers ----
  void queueMsgForSend(DtRtiMsg& message) override;
  virtual void setTestMgrCurrentlySending(bool sending, unsigned int testId);
  bool addSendTimeStampMetaDataIfNecessary(DtRtiMsg& message) override;
  bool addReceiveTimeStampIfNecessary(DtRtiMsg& message) override;
  void addAsyncQueueMsgOnRecieve(DtRtiMsg& message) override;
  virtual bool isTestInteractionClassHandle(unsigned long handle) const;
  virtual void sendStatusMessages();
  virtual void processSub(DtRtiMsg const& message);
  virtual void processUnsub(DtRtiMsg const& message);
  virtual void processChangeLatencyTestStatus(DtAssistantChangeLatencyTestModeMsg const& message);
  virtual void processChangeLatencyTestStatus(DtRtiMsg const& message);
  virtual void changeLatencyTestRequestByType(bool runTest, bool continuousUpdate, bool haltContinuous,
                                              bool observingResults, DtInitiatorByType_e requester,
                                              unsigned int periodMilliseconds, unsigned int numInteractions,
                                              unsigned int payloadBytes);
  virtual void initiateLatencyTest();
  virtual void processLatencyTest();
  virtual bool getTestIDFromMetaData(DtRtiMsg const& message, unsigned int& testId) const;
  virtual void addKnownFederate(unsigned long federate);
  virtual void removeKnownFederate(unsigned long federate);
  virtual bool atLeastOneKnownFederate() const { return !myKnownFederates.empty(); }
  virtual bool isKnownFederateHandle(unsigned long federate) const { return myKnownFederates.count(federate) != 0; }
  virtual void addSendInteractionTimeStamp(unsigned int testId);
  virtual void addNetSendTimeStamp(unsigned int testId, DtRtiMsg& message);
  virtual void addNetReceiveTimeStamp(unsigned int testId, DtRtiMsg const& message);
  virtual void addReceiveInteractionTimeStamp(unsigned int testId, double time);
  virtual void removeKnowledgeOfTestId(unsigned int testId);
  virtual void addAsyncQueueMsgTimeStamp(unsigned int& testId, DtRtiMsg const& message);
  virtual unsigned int lastSentTestID() const { return myLastSentTestId.load(); }
  virtual void setLastSentTestID(unsigned int testId) { myLastSentTestId = testId; }
  virtual bool sendSingleLatencyInteraction(unsigned int testId, unsigned long target,
                                            QORRti::DtTransportType transport, unsigned int payloadSize);
  virtual bool addMetadataIfNecessary(DtRtiMsg& message, unsigned int& testId);
  virtual bool shouldAddMetadataToMessage(DtRtiMsg const& message) const;
  virtual bool isInitiatorOfTestID(unsigned int testId) const;
  virtual void calculateTickTime(unsigned long tickCount);
  virtual bool sendInteraction(unsigned int testId, unsigned long classHandle, DtPhvps* parameters,
                               unsigned int payloadSize);

  DtManagerHost* fedMgr() const { return myFedMgr; }
  DtRIDParameters* params() const;
  QORApi::RTIambassador* rtiAmb() const;
  void processResign(DtRtiMsg const& message);

  // What tests and the status messages read.
  bool continuous() const { return myContinuous; }
  std::list<DtTrialDetails> const& trialQueue() const { return myQueue; }
  std::set<DtInitiatorByType_e> const& observers() const { return myObservers; }
  unsigned int testsInitiated() const { return myTestsInitiated; }
  unsigned int testReports() const { return myTestReports; }
  unsigned int currentTrialId() const { return myCurrentTrialId; }
  std::set<unsigned long> const& knownFederates() const { return myKnownFederates; }
  DtInitiatorLatencyTest* initiatorTest() const { return myInitiator.get(); }
  DtRecipientLatencyTest* recipientTest() const { return myRecipient.get(); }

  static void processSub(DtRtiMsg const& message, void* self);
  static void processUnsub(DtRtiMsg const& message, void* self);
  static void processChangeLatencyTestStatus(DtRtiMsg const& message, void* self);
  static void processAssistantChangeLatencyTestStatus(DtAssistantMsg const& message, void* self);

 private:
  // The callback wrapper into the chain, once, and out again; a link added later (the MOM's) stands ahead of it
  // and sees every callback before the test ones end here.
  void addCallbackWrapper();
  void removeCallbackWrapper();
  unsigned long ownHandle() const;
  unsigned long testClassHandle() const;
  void unregisterHandlers(bool all);
  // The steps of tick, initiateLatencyTest and getTestIDFromMetaData past their first looks: the due test
  // interaction sent, the test class subscribed again, the queue's front trial started, the test id read from the
  // metadata of an interaction message.
  void sendDueTestInteraction();
  void resubscribeTestClass();
  void startQueuedTrial();
  static bool carriedTestId(DtRtiMsg const& message, unsigned int& testId);
  // addReceiveTimeStampIfNecessary's stamp of a message with a test id, unless this federate sent it.
  bool stampReceived(DtRtiMsg& message, unsigned int testId);

  DtManagerHost* myFedMgr = nullptr;
  std::unique_ptr<DtInitiatorLatencyTest> myInitiator;
  std::unique_ptr<DtRecipientLatencyTest> myRecipient;
  std::unique_ptr<DtLatencyTestInteraction> myInteraction;
  QORRti::DtClock myClock;
  bool myContinuous = false;
  DtTrialDetails myContinuousTemplate;
  std::set<DtInitiatorByType_e> myObservers;
  std::atomic<bool> myCurrentlySending{false};
  std::atomic<unsigned int> myLastSentTestId{0};
  unsigned int myTrialCounter = 0;
  unsigned int myCurrentTrialId = 0;
  unsigned long myCurrentTarget = 0;
  bool myResubscribe = false;
  DtTestMgrFedAmbWrapper* myWrapper = nullptr;
  std::list<DtTrialDetails> myQueue;
  std::set<unsigned long> myKnownFederates;
  float myWindowStartTime = 0, myNextWindowStartTime = 0;
  unsigned long myWindowStartTick = 0, myNextWindowStartTick = 0;
  float myAverageTickPeriod = -1.0f;
  // When the current trial had sent everything, while its replies are awaited; -1 otherwise.
  double myAllSentTime = -1.0;
  bool myEnabled = false;
  unsigned int myTestsInitiated = 0;
  unsigned int myTestReports = 0;
  // Recursive: a reply's network send may happen inside the initiator lock in the synchronous model.
  mutable QORRti::DtMutex myInitiatorLock;
  mutable QORRti::DtMutex myRecipientLock;
  // Which handlers are registered, so that they are removed exactly once.
  bool mySubHandlers = false, myModeHandlers = false, myClassAdded = false;
};

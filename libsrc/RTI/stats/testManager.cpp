#include "testManager.h"

#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/assistant/assistantLatencyReportMsg.h>
#include <QOR/assistant/assistantTestMgrStatusMsg.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <RTI/Exception.h>
#include <RTI/VariableLengthData.h>

#include "DtToWString.h"
#include "connectMgr.h"
#include "fedWrapChain.h"
#include "fomClassMgr.h"
#include "initiatorLatencyTest.h"
#include "interactionClassInfo.h"
#include "interactionMgr.h"
#include "managerHost.h"
#include "metadataTestId.h"
#include "pHandValSet.h"
#include "recipientLatencyTest.h"
#include "rtiMsgs.h"
#include "testInteraction.h"
#include "testMgrFedAmbWrapper.h"

namespace {

// Holds a recursive mutex for a scope.
class Hold {
 public:
  explicit Hold(QORRti::DtMutex& mutex) : myMutex(mutex) { myMutex.lock(); }
  ~Hold() { myMutex.unlock(); }
  Hold(Hold const&) = delete;
  Hold& operator=(Hold const&) = delete;

 private:
  QORRti::DtMutex& myMutex;
};

char const theTag[] = "testLatency";
unsigned int const theTickWindow = 1000;

}  // namespace

DtTestManager::DtTestManager(DtManagerHost* fedMgr, bool enabled) : myFedMgr(fedMgr), myEnabled(enabled) {
  myClock.init();
  myWindowStartTime = myNextWindowStartTime = static_cast<float>(time());
  if (enabled)
    enableNetworkTesting();
  else
    disableNetworkTesting();
}

DtTestManager::DtTestManager(bool enabled) : myEnabled(enabled) {
  myClock.init();
  myWindowStartTime = myNextWindowStartTime = static_cast<float>(time());
}

DtTestManager::~DtTestManager() {
  unregisterHandlers(true);
  // Resign removes the link; a manager destroyed without a resign removes it here, else the callback chain would
  // keep a link into a deleted manager.
  removeCallbackWrapper();
  myInteraction.reset();
  myRecipient.reset();
  myInitiator.reset();
}

DtConnectionMgr* DtTestManager::connectMgr() { return myFedMgr ? myFedMgr->connectMgr() : nullptr; }
DtConnectionMgr const* DtTestManager::connectMgr() const { return myFedMgr ? myFedMgr->connectMgr() : nullptr; }
DtRIDParameters* DtTestManager::params() const { return myFedMgr ? myFedMgr->params() : nullptr; }
QORApi::RTIambassador* DtTestManager::rtiAmb() const { return myFedMgr ? myFedMgr->rtiAmb() : nullptr; }
double DtTestManager::time() const { return myClock.elapsedRealTime(); }

unsigned long DtTestManager::ownHandle() const {
  auto* mgr = const_cast<DtConnectionMgr*>(connectMgr());
  return mgr ? mgr->fedHandle() : 0;
}

unsigned long DtTestManager::testClassHandle() const { return myInteraction ? myInteraction->classHandle() : 0; }

void DtTestManager::unregisterHandlers(bool all) {
  DtConnectionMgr* mgr = connectMgr();
  if (!mgr) return;
  if (mySubHandlers) {
    mgr->removeMsgCallback(DtSubInterMsgKind, &DtTestManager::processSub, this, false);
    mgr->removeMsgCallback(DtUnsubInterMsgKind, &DtTestManager::processUnsub, this, false);
    mySubHandlers = false;
  }
  if (all && myModeHandlers) {
    mgr->removeMsgCallback(DtChangeLatencyTestModeMsgKind, &DtTestManager::processChangeLatencyTestStatus, this, false);
    if (DtStewardClient* client = myFedMgr->assistantClient())
      client->removeMsgCallback(DtAssistantChangeLatencyTestModeMsgKind,
                                &DtTestManager::processAssistantChangeLatencyTestStatus, this);
    myModeHandlers = false;
  }
}

#if defined(QOR_LRC_13)
// The HLA 1.3 federate's callbacks reach the MOM in the HLA 1.3 chain behind the value bridge: the wrapper is a
// link of that chain, behind the MOM's.
void DtTestManager::addCallbackWrapper() {
  if (!myWrapper) myWrapper = DtTestMgrAttachWrapper13(myFedMgr, true);
}

void DtTestManager::removeCallbackWrapper() {
  if (myWrapper) DtTestMgrAttachWrapper13(myFedMgr, false);
  myWrapper = nullptr;
}
#else
void DtTestManager::addCallbackWrapper() {
  DtConnectionMgr* mgr = connectMgr();
  if (!mgr || myWrapper) return;
  myWrapper = new DtTestMgrFedAmbWrapper(myFedMgr, mgr->fedAmb());
  mgr->addFedAmbWrapper(theTestMgrFedAmbWrapperName, myWrapper);
}

void DtTestManager::removeCallbackWrapper() {
  if (myWrapper && connectMgr()) delete connectMgr()->removeFedAmbWrapper(theTestMgrFedAmbWrapperName);
  myWrapper = nullptr;
}
#endif

void DtTestManager::postJoinInit() {
  DtConnectionMgr* mgr = connectMgr();
  if (!mgr || !myFedMgr->fom()) return;
  addCallbackWrapper();
  if (!mySubHandlers) {
    mgr->addMsgCallback(DtSubInterMsgKind, &DtTestManager::processSub, this, false);
    mgr->addMsgCallback(DtUnsubInterMsgKind, &DtTestManager::processUnsub, this, false);
    mySubHandlers = true;
  }
  if (!myModeHandlers) {
    mgr->addMsgCallback(DtChangeLatencyTestModeMsgKind, &DtTestManager::processChangeLatencyTestStatus, this, false);
    if (DtStewardClient* client = myFedMgr->assistantClient())
      client->addMsgCallback(DtAssistantChangeLatencyTestModeMsgKind,
                             &DtTestManager::processAssistantChangeLatencyTestStatus, this);
    myModeHandlers = true;
  }
  DtFomClassMgr* fom = myFedMgr->fom();
  // A federation whose executive merged the object model has the class already.
  bool added = fom->interactionByName(DtLatencyTestInteraction::theInteractionName.c_str()) != nullptr;
  if (!added) added = addTestToFom(*fom) && fom->interactionRootClass();
  if (!myInitiator) myInitiator = std::make_unique<DtInitiatorLatencyTest>(this);
  if (!myRecipient) myRecipient = std::make_unique<DtRecipientLatencyTest>(this);
  myInteraction = std::make_unique<DtLatencyTestInteraction>(fom);
  if (!added || myInteraction->classHandle() == 0) {
    QORRti::DtWarn << "DtException: the latency-test interaction class is missing from the FOM; this federate runs "
                      "and answers no latency tests\n";
    myInteraction.reset();
    myResubscribe = false;
    return;
  }
  DtInteractionMgr* inter = myFedMgr->interMgr();
  if (!inter) {
    myResubscribe = false;
    return;
  }
  // Runs inside the federate's join, which has already succeeded: a refusal of the RTI's own test class must not
  // report that join as failed to a federate that is in the federation.
  try {
    inter->publish(testClassHandle());
    inter->subscribe(testClassHandle(), true);
    myClassAdded = true;
  } catch (QORApi::Exception const& e) {
    QORRti::DtWarn << "DtException: the latency-test interaction class could not be declared: "
                   << QORRti::DtToString(e.what()).c_str() << "\n";
  }
  myResubscribe = false;
}

void DtTestManager::resign() {
  DtInteractionMgr* inter = myFedMgr ? myFedMgr->interMgr() : nullptr;
  if (inter && myClassAdded && testClassHandle() != 0) {
    try {
      inter->unsubscribe(testClassHandle());
      inter->unpublish(testClassHandle());
    } catch (QORApi::Exception const&) {
      // The federate is leaving: a declaration the manager no longer knows needs no undoing.
    }
  }
  myClassAdded = false;
  unregisterHandlers(false);
  myInteraction.reset();
  removeCallbackWrapper();
  myResubscribe = false;
}

void DtTestManager::calculateTickTime(unsigned long n) {
  double const now = time();
  if (n < myWindowStartTick || n < myNextWindowStartTick || n == 0) {
    myWindowStartTick = myNextWindowStartTick = 0;
    myWindowStartTime = myNextWindowStartTime = static_cast<float>(now);
    return;
  }
  myAverageTickPeriod = static_cast<float>((now - myWindowStartTime) / static_cast<double>(n - myWindowStartTick));
  if (n >= myNextWindowStartTick + theTickWindow) {
    myWindowStartTime = myNextWindowStartTime;
    myWindowStartTick = myNextWindowStartTick;
    myNextWindowStartTime = static_cast<float>(now);
    myNextWindowStartTick = n;
  }
}

float DtTestManager::averageTickPeriod() const { return myAverageTickPeriod > 0 ? myAverageTickPeriod : -1.0f; }

void DtTestManager::tick(unsigned long tickCount) {
  calculateTickTime(tickCount);
  // The initiator's pending trials change only in this tick and in initiateLatencyTest, which never run at once
  // (the send thread touches only its stamps): an initiator with none has nothing to send, and nearly every tick
  // is spared the lock (issue 110).
  if (myInitiator && !myInitiator->canInitiateTest()) sendDueTestInteraction();
  if (myCurrentTrialId == 0)
    initiateLatencyTest();
  else
    processLatencyTest();
  if (myResubscribe) resubscribeTestClass();
}

// The tick's rare steps are out of line, so that a tick without them keeps no frame for them (issue 110).
__attribute__((noinline)) void DtTestManager::sendDueTestInteraction() {
  bool send = false;
  unsigned int testId = 0;
  unsigned long target = 0;
  QORRti::DtTransportType transport = QORRti::DtBestEffort;
  unsigned int payload = 0;
  {
    Hold hold(myInitiatorLock);
    if (myInitiator && !testMgrCurrentlySending() && myInitiator->tick()) {
      myInitiator->getCurrentTestInfo(testId, target, transport, payload);
      send = true;
    }
  }
  if (send) sendSingleLatencyInteraction(testId, target, transport, payload);
}

__attribute__((noinline)) void DtTestManager::resubscribeTestClass() {
  myResubscribe = false;
  DtInteractionMgr* inter = myFedMgr ? myFedMgr->interMgr() : nullptr;
  if (inter && myClassAdded) {
    try {
      inter->subscribe(testClassHandle(), true);
    } catch (QORApi::Exception const&) {
      // A federate resigning in this tick has nothing left to tell.
    }
  }
}

void DtTestManager::enableNetworkTesting() {
  myEnabled = true;
  sendStatusMessages();
}

void DtTestManager::disableNetworkTesting() {
  myEnabled = false;
  myQueue.clear();
  myContinuous = false;
  sendStatusMessages();
}

bool DtTestManager::isTestInteractionClassHandle(unsigned long handle) const {
  return myInteraction && handle == myInteraction->classHandle();
}

bool DtTestManager::receiveInteraction(unsigned long classHandle, DtPhvps const& parameters) {
  if (!isTestInteractionClassHandle(classHandle)) return false;
  double const t = time();
  // Values missing or of the wrong length stay 0: such an interaction is addressed to another federate.
  DtLatencyTestInteraction received(myFedMgr->fom());
  received.setFromParameters(parameters);
  unsigned int const testId = received.testId();
  if (isInitiatorOfTestID(testId) || received.targetFederate() == myFedMgr->federateHandle()) {
    addReceiveInteractionTimeStamp(testId, t);
    Hold hold(myInitiatorLock);
    if (myInitiator && !myInitiator->testIsFinished(testId)) {
      QORRti::DtTransportType transport;
      {
        Hold recipientHold(myRecipientLock);
        transport = myRecipient ? myRecipient->transportTypeForTestID(testId) : QORRti::DtBestEffort;
      }
      received.setTransportType(transport);
      if (myInteraction) myInteraction->setTestId(testId);
      sendInteraction(testId, classHandle, received.parameters(), received.payloadSize());
    }
  } else {
    removeKnowledgeOfTestId(testId);
  }
  return true;
}

void DtTestManager::setTestMgrCurrentlySending(bool sending, unsigned int testId) {
  myCurrentlySending = sending;
  myLastSentTestId = sending ? testId : 0u;
}

bool DtTestManager::shouldAddMetadataToMessage(DtRtiMsg const& message) const {
  return testMgrCurrentlySending() && message.isInteractionMsgType();
}

bool DtTestManager::addMetadataIfNecessary(DtRtiMsg& message, unsigned int& testId) {
  if (!shouldAddMetadataToMessage(message)) return false;
  unsigned int carried = 0;
  DtRtiMtdTestId view(&message);
  if (!view.get(carried) || carried == 0) {
    testId = lastSentTestID();
    return view.set(testId);
  }
  testId = carried;
  return true;
}

void DtTestManager::queueMsgForSend(DtRtiMsg& message) {
  unsigned int ignored = 0;
  addMetadataIfNecessary(message, ignored);
}

bool DtTestManager::addSendTimeStampMetaDataIfNecessary(DtRtiMsg& message) {
  unsigned int testId = 0;
  if (!addMetadataIfNecessary(message, testId)) return false;
  addNetSendTimeStamp(testId, message);
  setTestMgrCurrentlySending(false, 0);
  return true;
}

bool DtTestManager::getTestIDFromMetaData(DtRtiMsg const& message, unsigned int& testId) const {
  // The header's flag is asked before the kind: it is one read, and nearly every message read carries no metadata
  // (issue 110).
  DtNetMsgHeader const* header = DtRtiMsg::netHeader(message.bytes());
  if (!header || !header->metadataInMessage()) return false;
  return carriedTestId(message, testId);
}

// Out of line: the metadata reader's frame is made only for a message with metadata (issue 110).
__attribute__((noinline)) bool DtTestManager::carriedTestId(DtRtiMsg const& message, unsigned int& testId) {
  if (!message.isInteractionMsgType()) return false;
  return DtRtiMtdTestId(const_cast<DtRtiMsg*>(&message)).get(testId);
}

bool DtTestManager::addReceiveTimeStampIfNecessary(DtRtiMsg& message) {
  if (!myFedMgr) return false;
  // Both conditions only read the message; the metadata, absent from nearly every message, is asked first and
  // spares the two handle reads (issue 110).
  unsigned int testId = 0;
  if (!getTestIDFromMetaData(message, testId)) return false;
  return stampReceived(message, testId);
}

// Out of line, for the few messages with a test id: the rest keep no frame for the sender's check (issue 110).
__attribute__((noinline)) bool DtTestManager::stampReceived(DtRtiMsg& message, unsigned int testId) {
  if (message.federateHandle() == myFedMgr->federateHandle()) return false;
  addNetReceiveTimeStamp(testId, message);
  return true;
}

void DtTestManager::addAsyncQueueMsgOnRecieve(DtRtiMsg& message) {
  unsigned int testId = 0;
  if (getTestIDFromMetaData(message, testId)) addAsyncQueueMsgTimeStamp(testId, message);
}

bool DtTestManager::isInitiatorOfTestID(unsigned int testId) const {
  DtRIDParameters* p = params();
  unsigned int const limit = p ? static_cast<unsigned int>(p->maxObjectsPerFederate()) : 0u;
  if (limit == 0) return false;
  // The ids of this federate start at its number times the limit, in 32-bit arithmetic: numbers whose product
  // wraps (federates without the dorazad have large numbers) must still recognise their own ids.
  unsigned int const first = static_cast<unsigned int>(ownHandle()) * limit;
  return testId - first < limit;
}

// ---- stamps, dispatched to the side that owns the test id ----

void DtTestManager::addSendInteractionTimeStamp(unsigned int testId) {
  if (isInitiatorOfTestID(testId)) {
    Hold hold(myInitiatorLock);
    if (myInitiator) myInitiator->addSendInteractionTimeStamp(testId);
  } else {
    Hold hold(myRecipientLock);
    if (myRecipient) myRecipient->addSendInteractionTimeStamp(testId);
  }
}

void DtTestManager::addNetSendTimeStamp(unsigned int testId, DtRtiMsg& message) {
  if (isInitiatorOfTestID(testId)) {
    Hold hold(myInitiatorLock);
    if (myInitiator) myInitiator->addNetSendTimeStamp(testId, message);
  } else {
    Hold hold(myRecipientLock);
    if (myRecipient) myRecipient->addNetSendTimeStamp(testId, message);
  }
}

void DtTestManager::addNetReceiveTimeStamp(unsigned int testId, DtRtiMsg const& message) {
  if (isInitiatorOfTestID(testId)) {
    Hold hold(myInitiatorLock);
    if (myInitiator) myInitiator->addNetReceiveTimeStamp(testId, message);
  } else {
    Hold hold(myRecipientLock);
    if (myRecipient) myRecipient->addNetReceiveTimeStamp(testId, message);
  }
}

void DtTestManager::addReceiveInteractionTimeStamp(unsigned int testId, double t) {
  if (isInitiatorOfTestID(testId)) {
    Hold hold(myInitiatorLock);
    if (myInitiator) myInitiator->addReceiveInteractionTimeStamp(testId, t);
  } else {
    Hold hold(myRecipientLock);
    if (myRecipient) myRecipient->addReceiveInteractionTimeStamp(testId, t);
  }
}

void DtTestManager::removeKnowledgeOfTestId(unsigned int testId) {
  if (isInitiatorOfTestID(testId)) {
    Hold hold(myInitiatorLock);
    if (myInitiator) myInitiator->removeKnowledgeOfTestId(testId);
  } else {
    Hold hold(myRecipientLock);
    if (myRecipient) myRecipient->removeKnowledgeOfTestId(testId);
  }
}

void DtTestManager::addAsyncQueueMsgTimeStamp(unsigned int& testId, DtRtiMsg const& message) {
  if (isInitiatorOfTestID(testId)) {
    Hold hold(myInitiatorLock);
    if (myInitiator) myInitiator->addAsyncQueueMsgTimeStamp(testId, message);
  } else {
    Hold hold(myRecipientLock);
    if (myRecipient) myRecipient->addAsyncQueueMsgTimeStamp(testId, message);
  }
}

// ---- sending ----

bool DtTestManager::sendSingleLatencyInteraction(unsigned int testId, unsigned long target,
                                                 QORRti::DtTransportType transport, unsigned int payloadSize) {
  if (!myFedMgr || !myFedMgr->isJoined() || !myInteraction) return false;
  myInteraction->setTestId(testId);
  myInteraction->setTargetFederate(target);
  myInteraction->setTransportType(transport);
  myInteraction->setPayloadSize(payloadSize);
  return sendInteraction(testId, myInteraction->classHandle(), myInteraction->parameters(), payloadSize);
}

bool DtTestManager::sendInteraction(unsigned int testId, unsigned long classHandle, DtPhvps* parameters, unsigned int) {
  DtInteractionMgr* inter = myFedMgr ? myFedMgr->interMgr() : nullptr;
  if (!inter || !parameters) return false;
  addSendInteractionTimeStamp(testId);
  setTestMgrCurrentlySending(true, testId);
  // Sent from inside the federate's tick or callback: a refusal must not come out of the federate's own service
  // call, nor leave the next message of the federate marked as a test interaction.
  try {
    inter->setTransport(classHandle, static_cast<QORRti::DtTransportType>(parameters->transportType()));
    QORApi::VariableLengthData const tag(theTag, sizeof theTag - 1);
    inter->send(classHandle, *parameters, nullptr, tag, 0, false);
  } catch (QORApi::Exception const& e) {
    setTestMgrCurrentlySending(false, 0);
    QORRti::DtWarn << "DtTestManager: latency-test interaction " << testId
                   << " not sent: " << QORRti::DtToString(e.what()).c_str() << "\n";
    return false;
  }
  return true;
}

// ---- known federates ----

void DtTestManager::processSub(DtRtiMsg const& message) {
  auto const& sub = static_cast<DtSubInterMsg const&>(message);
  unsigned long const sender = message.federateHandle();
  if (!myInteraction || sub.handle() != testClassHandle() || sender == ownHandle()) return;
  addKnownFederate(sender);
  if (myContinuous) {
    DtTrialDetails trial = myContinuousTemplate;
    trial.trialId = ++myTrialCounter;
    trial.target = static_cast<unsigned int>(sender);
    myQueue.push_back(trial);
  }
}

void DtTestManager::processUnsub(DtRtiMsg const& message) {
  auto const& unsub = static_cast<DtUnsubInterMsg const&>(message);
  unsigned long const sender = message.federateHandle();
  if (!myInteraction || unsub.handle() != testClassHandle() || sender == ownHandle()) return;
  removeKnownFederate(sender);
}

void DtTestManager::processResign(DtRtiMsg const& message) {
  unsigned long const sender = message.federateHandle();
  if (sender != ownHandle()) removeKnownFederate(sender);
}

void DtTestManager::addKnownFederate(unsigned long federate) {
  bool const wasEmpty = myKnownFederates.empty();
  if (!myKnownFederates.count(federate)) myResubscribe = true;
  myKnownFederates.insert(federate);
  if (wasEmpty && myKnownFederates.size() == 1) sendStatusMessages();
}

void DtTestManager::removeKnownFederate(unsigned long federate) {
  if (!myKnownFederates.erase(federate)) return;
  if (myKnownFederates.empty()) sendStatusMessages();
  myQueue.remove_if([federate](DtTrialDetails const& t) { return t.target == static_cast<unsigned int>(federate); });
}

// ---- requests ----

void DtTestManager::processChangeLatencyTestStatus(DtRtiMsg const& message) {
  auto const& mode = static_cast<DtChangeLatencyTestModeMsg const&>(message);
  if (!myFedMgr || mode.initiator() != (myFedMgr->federateHandle() & 0xFFFFul)) return;
  changeLatencyTestRequestByType(
      mode.runTest(), mode.continuousUpdate(), mode.shouldHaltContinuous(), mode.observingResults(),
      DtInitiatorByFedExec, static_cast<unsigned int>(mode.interactionPeriod()),
      static_cast<unsigned int>(mode.numInteractions()), static_cast<unsigned int>(mode.payloadBytes()));
}

void DtTestManager::processChangeLatencyTestStatus(DtAssistantChangeLatencyTestModeMsg const& m) {
  changeLatencyTestRequestByType(m.runTest(), m.continuousUpdate(), m.shouldHaltContinuous(), m.observingResults(),
                                 DtInitiatorByAssistant, m.interactionPeriod(), m.numInteractions(), m.payloadBytes());
}

void DtTestManager::changeLatencyTestRequestByType(bool runTest, bool continuousUpdate, bool haltContinuous,
                                                   bool observingResults, DtInitiatorByType_e requester,
                                                   unsigned int periodMilliseconds, unsigned int numInteractions,
                                                   unsigned int payloadBytes) {
  if (observingResults)
    myObservers.insert(requester);
  else
    myObservers.erase(requester);
  if (myObservers.empty()) {
    myContinuous = false;
    myQueue.clear();
  }
  double const period = periodMilliseconds / 1000.0;
  if (myEnabled) {
    if (continuousUpdate && !haltContinuous) {
      myContinuousTemplate = DtTrialDetails{0, 0, requester, numInteractions, payloadBytes, period, true};
      myContinuous = true;
    }
    if (runTest) {
      for (unsigned long federate : myKnownFederates)
        myQueue.push_back(DtTrialDetails{++myTrialCounter, static_cast<unsigned int>(federate), requester,
                                         numInteractions, payloadBytes, period, continuousUpdate});
      ++myTestsInitiated;
    }
  }
  if (continuousUpdate && haltContinuous) {
    myContinuous = false;
    myQueue.clear();
    return;
  }
  sendStatusMessages();
}

void DtTestManager::initiateLatencyTest() {
  // The known federates, the current trial and the queue are this manager's own, not guarded by the initiator
  // lock: asked first, they spare the lock in nearly every tick, which has no trial to start (issue 110).
  if (myKnownFederates.empty() || myCurrentTrialId != 0 || myCurrentTarget != 0 || myQueue.empty()) return;
  startQueuedTrial();
}

// Out of line, so that the ticks with no trial to start keep no frame for the lock (issue 110).
__attribute__((noinline)) void DtTestManager::startQueuedTrial() {
  Hold hold(myInitiatorLock);
  if (!myInitiator || !myInitiator->canInitiateTest()) return;
  DtTrialDetails const& front = myQueue.front();
  myCurrentTrialId = front.trialId;
  myCurrentTarget = front.target;
  myInitiator->initiateLatencyTest(front.trialId, front.numInteractions, front.payloadBytes, front.period,
                                   front.target);
}

void DtTestManager::processLatencyTest() {
  DtAveragedLatencyTestReport report;
  bool taken = false;
  {
    Hold hold(myInitiatorLock);
    if (!myInitiator) return;
    if (!myInitiator->trialIsFinished(myCurrentTrialId)) {
      // A reply that never comes (a lost message, a target that left or stopped) must not hold the trial, and
      // with it every later one, for good: once everything is sent, the replies get a time limit, after which
      // the trial is reported with what came back and the rest counted as dropped.
      if (!myInitiator->canInitiateTest()) {
        myAllSentTime = -1.0;
        return;
      }
      if (myAllSentTime < 0) myAllSentTime = time();
      if (time() - myAllSentTime < theReplyTimeLimit) return;
      QORRti::DtWarn << "DtTestManager: latency trial " << myCurrentTrialId << " ended after waiting "
                     << theReplyTimeLimit << " s for its replies\n";
      taken = myInitiator->takeCompletedTestReport(myCurrentTrialId, report);
      myInitiator->abandonStampsInProgress();
      setTestMgrCurrentlySending(false, 0);
    } else {
      taken = myInitiator->takeCompletedTestReport(myCurrentTrialId, report);
    }
    myAllSentTime = -1.0;
  }
  if (!myQueue.empty()) {
    DtTrialDetails const front = myQueue.front();
    if (myContinuous && front.continuous && myEnabled) {
      DtTrialDetails next = myContinuousTemplate;
      next.trialId = ++myTrialCounter;
      next.target = front.target;
      myQueue.push_back(next);
    }
    myQueue.pop_front();
  }
  if (taken) ++myTestReports;
  sendStatusMessages();
  myCurrentTrialId = 0;
  myCurrentTarget = 0;
  if (!taken || !myFedMgr) return;
  for (DtInitiatorByType_e observer : myObservers) {
    if (observer == DtInitiatorByFedExec) {
      DtLatencyReportMsg message(report);
      myFedMgr->reportLatencyTestResults(message);
    } else if (DtStewardClient* client = myFedMgr->assistantClient()) {
      DtAssistantLatencyReportMsg message(report);
      client->sendLatencyTestMsg(message);
    }
  }
}

void DtTestManager::sendStatusMessages() {
  if (!myFedMgr) return;
  DtTestMgrStatusMsg status(static_cast<int>(myFedMgr->fedExHandle()), static_cast<int>(myFedMgr->federateHandle()),
                            myEnabled, atLeastOneKnownFederate(), myContinuous, !myQueue.empty(),
                            static_cast<int>(myTestsInitiated), static_cast<int>(myTestReports));
  myFedMgr->reportLatencyTestStatus(status);
  if (DtStewardClient* client = myFedMgr->assistantClient()) {
    // The status takes int counts: a count past them goes as the largest, never as a negative one (issue 35).
    auto const count = [](unsigned int n) { return n > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(n); };
    DtAssistantTestMgrStatusMsg assistant(myEnabled, atLeastOneKnownFederate(), myContinuous, !myQueue.empty(),
                                          count(myTestsInitiated), count(myTestReports), 0, 0);
    client->sendLatencyTestStatusMsg(assistant);
  }
}

// ---- message handlers ----

void DtTestManager::processSub(DtRtiMsg const& message, void* self) {
  static_cast<DtTestManager*>(self)->processSub(message);
}

void DtTestManager::processUnsub(DtRtiMsg const& message, void* self) {
  static_cast<DtTestManager*>(self)->processUnsub(message);
}

void DtTestManager::processChangeLatencyTestStatus(DtRtiMsg const& message, void* self) {
  static_cast<DtTestManager*>(self)->processChangeLatencyTestStatus(message);
}

void DtTestManager::processAssistantChangeLatencyTestStatus(DtAssistantMsg const& message, void* self) {
  auto const* mode = dynamic_cast<DtAssistantChangeLatencyTestModeMsg const*>(&message);
  if (mode) static_cast<DtTestManager*>(self)->processChangeLatencyTestStatus(*mode);
}

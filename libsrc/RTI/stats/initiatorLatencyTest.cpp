/*
 * Runs the sending side of a latency test and turns its time stamps into averaged reports.
 * initiateLatencyTest queues a trial, and a tick that returns true has picked one test, whose
 * details getCurrentTestInfo hands out. addSendInteractionTimeStamp then opens the test's stamp
 * set in myStamps, the other add methods fill it, and addReceiveInteractionTimeStamp moves it to
 * myCompleted. Once trialIsFinished holds, takeCompletedTestReport averages the trial's tests and
 * forgets the trial. Stamps, targets and transports are keyed by test id, host information by
 * target handle.
 */
#include "initiatorLatencyTest.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>

#include "connectMgr.h"
#include "managerHost.h"
#include "metadataTimeStamp.h"
#include "rtiMsg.h"
#include "testManager.h"

namespace {

// Seconds as microseconds truncated toward zero; the low 32 bits keep a negative value's two's complement.
std::uint32_t usecs(double seconds) {
  // The step through a signed 64-bit integer matters: converting a negative double straight to an
  // unsigned type is undefined.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(seconds * 1000000.0));
}

bool needsQueueStamp(unsigned int model) {
  return DtAveragedLatencyTestReport::requiresQueueMsgStamp(
      static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(model));
}

DtRIDParameters::DtAsynchronousIOModeEnum asModel(unsigned int model) {
  // A peer's host information is outside data: a model this LRC does not know is reported as model 0, since
  // the report's own codec refuses unknown ones.
  return static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(model <= 3 ? model : 0);
}

}  // namespace

// Gives each federate its own block of ids, provided all use the same limit. With federate 3,
// limit 1000 and counter 7 the id is 3007, and federate 4 starts at 4000. A missing host or
// parameter set makes the product 0.
unsigned int DtInitiatorLatencyTest::currTestId() const {
  DtManagerHost* fedMgr = myOwner ? myOwner->fedMgr() : nullptr;
  unsigned int const federate =
      (fedMgr && fedMgr->connectMgr()) ? static_cast<unsigned int>(fedMgr->connectMgr()->fedHandle()) : 0u;
  unsigned int const limit =
      (fedMgr && fedMgr->params()) ? static_cast<unsigned int>(fedMgr->params()->maxObjectsPerFederate()) : 0u;
  return federate * limit + myTestIdCounter;
}

void DtInitiatorLatencyTest::consumeTestId() {
  DtManagerHost* fedMgr = myOwner ? myOwner->fedMgr() : nullptr;
  unsigned int const limit =
      (fedMgr && fedMgr->params()) ? static_cast<unsigned int>(fedMgr->params()->maxObjectsPerFederate()) : 0u;
  ++myTestIdCounter;
  // Keeps the counter below the limit so that ids stay inside this federate's block: with a limit
  // of 1000, 999 is followed by 0.
  if (myTestIdCounter >= limit) myTestIdCounter = 0;
}

void DtInitiatorLatencyTest::initiateLatencyTest(unsigned int trialId, unsigned int numInteractions,
                                                 unsigned int payloadBytes, double period, unsigned long target) {
  // tick compares with a strict greater-than, so the first test goes out once the clock has moved
  // past this moment.
  myNextSendTime = time();
  myNumInteractions = numInteractions == 0 ? 1 : numInteractions;
  myPeriod = period;
  myPayloadSize = payloadBytes;
  // A trial that is still pending keeps the runs it has; nothing is added to it.
  if (myPendingTrials.count(trialId)) return;
  auto& runs = myPendingTrials[trialId];
  // A run is stored under its target as the number of tests still to send and the transport to
  // send them on.
  runs.emplace(target, std::make_pair(myNumInteractions, QORRti::DtBestEffort));
  DtManagerHost* fedMgr = myOwner ? myOwner->fedMgr() : nullptr;
  DtRIDParameters const* params = fedMgr ? fedMgr->params() : nullptr;
  if (params && params->useDorAzad() && params->fomDataTransportTypeControl() != 1)
    runs.emplace(target, std::make_pair(myNumInteractions, QORRti::DtReliable));
}

// Returns true when a new test has been set up for the caller to send; nothing is sent here. At
// most one test is started per call, and the first pending trial is served until its runs are used
// up.
bool DtInitiatorLatencyTest::tick() {
  if (myPendingTrials.empty()) return false;
  double const now = time();
  if (!(now > myNextSendTime)) return false;
  myNextSendTime = now + myPeriod;
  auto trial = myPendingTrials.begin();
  auto& runs = trial->second;
  auto run = runs.begin();
  // A run whose count has reached 0 is removed by a later tick of its own, which returns false. A
  // single run of 2 tests thus takes three acting ticks: two that return true, then one that drops
  // the run and, with no run left, the trial.
  if (run == runs.end() || run->second.first == 0) {
    if (run != runs.end()) runs.erase(run);
    if (runs.empty()) myPendingTrials.erase(trial);
    return false;
  }
  // The id must be read before consumeTestId moves the counter on.
  unsigned int const testId = currTestId();
  consumeTestId();
  mySent.insert(testId);
  unsigned long const target = run->first;
  myTargets.emplace(testId, target);
  myCurrentTestId = testId;
  // Records the test under its trial, which is how takeCompletedTestReport later finds the tests
  // to average, including those that never got a reply.
  myTestsOfTrial[trial->first].insert(testId);
  unsigned int const remaining = run->second.first;
  QORRti::DtTransportType const transport = run->second.second;
  // Erasing invalidates the iterator, which is why target, count and transport were copied out
  // first. The run goes back under the same target with one test fewer.
  runs.erase(run);
  runs.emplace(target, std::make_pair(remaining - 1, transport));
  if (!myTransports.count(testId)) myTransports[testId] = transport;
  // Replaces the period after a run's last test, so the next acting tick comes more than half a
  // second later. As that tick is the earliest that can retire the trial, the last reply has at
  // least this long before trialIsFinished can hold.
  if (remaining == 1) myNextSendTime = now + 0.5;
  return true;
}

// Describes the test that the last successful tick chose. When the test has no recorded target or
// transport, that argument keeps the value the caller gave it, so callers should initialise both.
void DtInitiatorLatencyTest::getCurrentTestInfo(unsigned int& testId, unsigned long& target,
                                                QORRti::DtTransportType& transport, unsigned int& payloadSize) const {
  testId = myCurrentTestId;
  auto foundTarget = myTargets.find(myCurrentTestId);
  if (foundTarget != myTargets.end()) target = foundTarget->second;
  auto foundTransport = myTransports.find(myCurrentTestId);
  if (foundTransport != myTransports.end()) transport = foundTransport->second;
  payloadSize = myPayloadSize;
}

// A sent test counts as open while it has a stamp set in myStamps. One whose reply never arrives
// keeps its set and so stays unfinished, which the report counts as dropped.
bool DtInitiatorLatencyTest::testIsFinished(unsigned int testId) const {
  return mySent.count(testId) != 0 && myStamps.count(testId) == 0;
}

bool DtInitiatorLatencyTest::trialIsFinished(unsigned int trialId) const {
  // Only the most recent test is checked for an open stamp set, so an earlier test without a reply
  // does not hold the trial back.
  return myPendingTrials.count(trialId) == 0 && myStamps.count(myCurrentTestId) == 0;
}

void DtInitiatorLatencyTest::addSendInteractionTimeStamp(unsigned int testId) {
  // The one place that creates a stamp set. The later add methods only look it up and warn when it
  // is absent, so this must run before them for every test.
  myStamps[testId].emplace(DtMetadataSendInteraction, time());
}

void DtInitiatorLatencyTest::addNetSendTimeStamp(unsigned int testId, DtRtiMsg&) {
  auto found = myStamps.find(testId);
  if (found == myStamps.end()) {
    QORRti::DtWarn << "DtInitiatorLatencyTest::addNetSendTimeStamp : unknown testID " << testId << "\n";
    return;
  }
  found->second.emplace(DtMetadataNetworkSend, time());
}

// Collects what a reply brings back: the recipient's own stamps and host information from the
// message metadata, plus the local arrival time. Stamps from two clocks therefore sit side by side
// in one set.
void DtInitiatorLatencyTest::addNetReceiveTimeStamp(unsigned int testId, DtRtiMsg const& message) {
  DtManagerHost* fedMgr = myOwner ? myOwner->fedMgr() : nullptr;
  // A message that carries this federate's own handle is no reply and is passed over without a
  // warning.
  if (fedMgr && fedMgr->connectMgr() && message.federateHandle() == fedMgr->connectMgr()->fedHandle()) return;
  auto found = myStamps.find(testId);
  if (found == myStamps.end()) {
    QORRti::DtWarn << "DtInitiatorLatencyTest::addNetReceiveTimeStamp : unknown testID " << testId << "\n";
    return;
  }
  // The metadata readers are built from a non-const pointer; here they are used only to get
  // values.
  auto* msg = const_cast<DtRtiMsg*>(&message);
  double received = 0;
  // Without the recipient's receive stamp nothing from this message is recorded, not even its
  // arrival time.
  if (!DtRtiMtdTimeStamp(DtMetadataNetworkReceive, msg).get(received)) return;
  StampSet& stamps = found->second;
  stamps.emplace(DtMetadataNetworkReceive, received);
  stamps.emplace(DtMetadataReplyNetworkReceive, time());
  auto const transport = static_cast<QORRti::DtTransportType>(message.transportType());
  auto recorded = myTransports.find(testId);
  // The transport the reply arrived on is handed on when none is recorded or when it differs from
  // the recorded one.
  if (recorded == myTransports.end() || recorded->second != transport) addTransportTypeForTestID(testId, transport);
  HostInformation host;
  if (DtRtiMtdFederateHostInformation(msg).get(host)) {
    auto target = myTargets.find(testId);
    // Filed under the handle the test was sent to, since the reports look host information up by
    // target.
    if (target != myTargets.end()) myHostInfo.emplace(static_cast<unsigned int>(target->second), host);
    double queued = 0;
    if (host.myProcessingModel != 0 && host.myProcessingModel != 3 &&
        DtRtiMtdTimeStamp(DtMetadataAsyncQueue, msg).get(queued))
      stamps.emplace(DtMetadataAsyncQueue, queued);
  }
  // A stamp missing from the message is simply left out of the set; getCompletedReportByTestID
  // then refuses the test.
  for (DtMetadataTypes_e type : {DtMetadataReceiveInteraction, DtMetadataReplySend, DtMetadataReplyNetworkSend}) {
    double value = 0;
    if (DtRtiMtdTimeStamp(type, msg).get(value)) stamps.emplace(type, value);
  }
}

void DtInitiatorLatencyTest::addAsyncQueueMsgTimeStamp(unsigned int testId, DtRtiMsg const& message) {
  auto found = myStamps.find(testId);
  if (found == myStamps.end()) {
    QORRti::DtWarn << "DtInitiatorLatencyTest::addAsyncQueueMsgTimeStamp : unknown testID " << testId << "\n";
    return;
  }
  double ignored = 0;
  // Only the presence of the recipient's receive stamp counts here, as the mark of a reply; the
  // value recorded is the local time.
  if (DtRtiMtdTimeStamp(DtMetadataNetworkReceive, const_cast<DtRtiMsg*>(&message)).get(ignored))
    found->second.emplace(DtMetadataReplyAsyncQueue, time());
}

void DtInitiatorLatencyTest::addReceiveInteractionTimeStamp(unsigned int testId, double t) {
  auto found = myStamps.find(testId);
  if (found == myStamps.end()) {
    QORRti::DtWarn << "DtInitiatorLatencyTest::addReceiveInteractionTimeStamp : unknown testID " << testId << "\n";
    return;
  }
  // Works on a copy so that the set reaches myCompleted complete with its last stamp. Erasing the
  // open set afterwards is what makes testIsFinished true, and any later stamp for this id draws
  // the unknown-test warning.
  StampSet completed = found->second;
  completed.emplace(DtMetadataReplyReceive, t);
  myCompleted[testId] = std::move(completed);
  myStamps.erase(found);
}

bool DtInitiatorLatencyTest::getCompletedReportByTestID(unsigned int testId, DtLatencyTestReportStruct& out) const {
  auto found = myCompleted.find(testId);
  if (found == myCompleted.end()) return false;
  auto transport = myTransports.find(testId);
  if (transport == myTransports.end()) return false;
  StampSet const& s = found->second;
  // Filled separately and copied to out only at the end, so a refused test leaves the caller's
  // structure as it was.
  DtLatencyTestReportStruct r;
  // These eight stamps are all required, as the averages subtract them from one another; a single
  // gap refuses the test.
  if (!stamp(s, DtMetadataSendInteraction, r.sendInteraction) || !stamp(s, DtMetadataNetworkSend, r.networkSend) ||
      !stamp(s, DtMetadataNetworkReceive, r.networkReceive) ||
      !stamp(s, DtMetadataReceiveInteraction, r.receiveInteraction) || !stamp(s, DtMetadataReplySend, r.replySend) ||
      !stamp(s, DtMetadataReplyNetworkSend, r.replyNetworkSend) ||
      !stamp(s, DtMetadataReplyNetworkReceive, r.replyNetworkReceive) ||
      !stamp(s, DtMetadataReplyReceive, r.replyReceive))
    return false;
  r.reliable = transport->second == QORRti::DtReliable;
  r.testId = testId;
  r.payloadSize = myPayloadSize;
  auto target = myTargets.find(testId);
  // Host information is optional: without it the recipient fields keep the structure's defaults
  // and the test still counts.
  if (target != myTargets.end()) {
    auto host = myHostInfo.find(static_cast<unsigned int>(target->second));
    if (host != myHostInfo.end()) {
      r.recipientProcessingModel = host->second.myProcessingModel;
      r.recipientFederateType = host->second.myFederateType;
      r.recipientAverageTickPeriod = host->second.myAverageTickPeriod;
    }
  }
  // The queue stamp is looked up only for a model that needs one. Otherwise, or when the stamp is
  // absent, -1 marks it as not available and the test is still accepted.
  if (!(needsQueueStamp(r.recipientProcessingModel) && stamp(s, DtMetadataAsyncQueue, r.asyncQueue))) r.asyncQueue = -1;
  DtManagerHost* fedMgr = myOwner ? myOwner->fedMgr() : nullptr;
  r.initiatorProcessingModel =
      (fedMgr && fedMgr->params()) ? static_cast<unsigned int>(fedMgr->params()->processingModel()) : 0u;
  if (!(needsQueueStamp(r.initiatorProcessingModel) && stamp(s, DtMetadataReplyAsyncQueue, r.replyAsyncQueue)))
    r.replyAsyncQueue = -1;
  out = r;
  return true;
}

// Sorts the trial's tests into completed and dropped for each transport and has them averaged. The
// trial is erased at the end, so its report can be taken once and a second call returns false.
bool DtInitiatorLatencyTest::takeCompletedTestReport(unsigned int trialId, DtAveragedLatencyTestReport& report) {
  auto trial = myTestsOfTrial.find(trialId);
  if (trial == myTestsOfTrial.end()) return false;
  if (trial->second.empty()) {
    myTestsOfTrial.erase(trial);
    return false;
  }
  bool haveRecipient = false;
  unsigned long recipient = 0;
  std::vector<DtLatencyTestReportStruct> bestEffort, reliable;
  unsigned int droppedBestEffort = 0, droppedReliable = 0;
  for (unsigned int testId : trial->second) {
    auto target = myTargets.find(testId);
    // The first test with a known target names the recipient for the whole report.
    if (!haveRecipient && target != myTargets.end()) {
      recipient = target->second;
      haveRecipient = true;
    }
    auto transport = myTransports.find(testId);
    // A test without a transport cannot be assigned to either group, so it is counted neither as
    // completed nor as dropped.
    if (transport == myTransports.end()) {
      QORRti::DtWarn << "No corresponding transport type found for testID " << testId << "\n";
      continue;
    }
    bool const isReliable = transport->second == QORRti::DtReliable;
    DtLatencyTestReportStruct record;
    // Dropped covers both a missing reply and a finished test that lacks a required stamp. Of 10
    // best-effort tests with 1 unanswered and 1 short of a stamp, 8 are completed and 2 dropped.
    if (testIsFinished(testId) && getCompletedReportByTestID(testId, record))
      (isReliable ? reliable : bestEffort).push_back(record);
    else
      ++(isReliable ? droppedReliable : droppedBestEffort);
  }
  QORRti::DtString recipientType;
  unsigned int recipientModel = 1;
  auto host = myHostInfo.find(static_cast<unsigned int>(recipient));
  if (host != myHostInfo.end()) {
    recipientType = host->second.myFederateType;
    recipientModel = host->second.myProcessingModel;
  }
  DtManagerHost* fedMgr = myOwner ? myOwner->fedMgr() : nullptr;
  unsigned long const initiator = (fedMgr && fedMgr->connectMgr()) ? fedMgr->connectMgr()->fedHandle() : 0;
  QORRti::DtString const initiatorType = fedMgr ? fedMgr->fedType() : QORRti::DtString();
  unsigned int const initiatorModel =
      (fedMgr && fedMgr->params()) ? static_cast<unsigned int>(fedMgr->params()->processingModel()) : 0u;
  averageReports(bestEffort, reliable, recipient, initiator, recipientType, initiatorType, recipientModel,
                 initiatorModel, droppedBestEffort, droppedReliable, report);
  myTestsOfTrial.erase(trial);
  return true;
}

// Averages each stamp over the tests first and then subtracts the averages. Every difference pairs
// two stamps of the same side, so the clocks of the two hosts need not agree; for the same reason
// no one-way network time is reported.
void DtInitiatorLatencyTest::averageReports(std::vector<DtLatencyTestReportStruct> const& bestEffort,
                                            std::vector<DtLatencyTestReportStruct> const& reliable,
                                            unsigned long recipient, unsigned long initiator,
                                            QORRti::DtString const& recipientType,
                                            QORRti::DtString const& initiatorType, unsigned int recipientModel,
                                            unsigned int initiatorModel, unsigned int droppedBestEffort,
                                            unsigned int droppedReliable, DtAveragedLatencyTestReport& report) const {
  report.setFederationHandle(0);
  report.setRecipientFedHandle(static_cast<std::uint32_t>(recipient));
  report.setInitiatorFedHandle(static_cast<std::uint32_t>(initiator));
  report.setRecipientProcessingModel(asModel(recipientModel));
  report.setInitiatorProcessingModel(asModel(initiatorModel));
  report.setRecipientFedName(recipientType);
  report.setInitiatorFedName(initiatorType);
  report.setNumCompletedBestEffortInteractions(static_cast<std::uint32_t>(bestEffort.size()));
  report.setNumCompletedReliableInteractions(static_cast<std::uint32_t>(reliable.size()));
  report.setNumDroppedBestEffortInteractions(droppedBestEffort);
  report.setNumDroppedReliableInteractions(droppedReliable);
  // Without an owner the period is -1 second, that is -1000000, which the unsigned field then
  // holds as 4293967296.
  float const initiatorTick = (myOwner ? myOwner->averageTickPeriod() : -1.0f) * 1000000.0f;
  report.setAverageInitiatorTickTimeUsecs(static_cast<std::uint32_t>(static_cast<std::int64_t>(initiatorTick)));
  double recipientTick = 0;
  // Only best-effort tests contribute to the recipient's tick period; when none completed, it is
  // reported as 0.
  for (auto const& r : bestEffort) recipientTick += r.recipientAverageTickPeriod;
  if (!bestEffort.empty()) recipientTick /= static_cast<double>(static_cast<float>(bestEffort.size()));
  report.setAverageRecipientTickTimeUsecs(usecs(recipientTick));

  bool const recipientQueue = needsQueueStamp(recipientModel);
  bool const initiatorQueue = needsQueueStamp(initiatorModel);
  for (int pass = 0; pass < 2; ++pass) {
    auto const& list = pass == 0 ? bestEffort : reliable;
    // Slots 6 to 15 hold the ten stamps in the order the test passes through them; the lower slots
    // stay 0.
    double m[16] = {};
    double roundTrip = 0;
    for (auto const& r : list) {
      m[6] += r.sendInteraction;
      m[7] += r.networkSend;
      m[8] += r.networkReceive;
      if (recipientQueue) m[9] += r.asyncQueue;
      m[10] += r.receiveInteraction;
      m[11] += r.replySend;
      m[12] += r.replyNetworkSend;
      m[13] += r.replyNetworkReceive;
      if (initiatorQueue) m[14] += r.replyAsyncQueue;
      m[15] += r.replyReceive;
      roundTrip += r.replyReceive - r.sendInteraction;
    }
    // With no completed tests the sums stay 0, so the setters below report 0 instead of a division
    // by zero.
    if (!list.empty()) {
      double const n = static_cast<double>(static_cast<float>(list.size()));
      for (double& v : m) v /= n;
      roundTrip /= n;
    }
    // Turns the unsigned result back into a signed one: -0.5 seconds becomes 4294467296 in usecs
    // and -500000 here.
    auto asInt = [](double seconds) { return static_cast<int>(usecs(seconds)); };
    if (pass == 0) {
      report.setAverageBestEffortInitiatorSendInteractionUSecs(asInt(m[7] - m[6]));
      // Both this and the next figure end at m[10], so the time in the queue is part of the
      // receive time. Received at 10.0, queued at 10.25 and delivered at 10.5 gives 250000 queued
      // and 500000 for receiving.
      if (recipientQueue) report.setAverageBestEffortRecipientMsgQueuedUsecs(asInt(m[10] - m[9]));
      report.setAverageBestEffortRecipientReceiveInteractionUSecs(asInt(m[10] - m[8]));
      report.setAverageBestEffortRecipientEncodeDecodeInteractionUSecs(asInt(m[11] - m[10]));
      report.setAverageBestEffortRecipientSendInteractionUSecs(asInt(m[12] - m[11]));
      report.setAverageBestEffortInitiatorReceiveInteractionUSecs(asInt(m[15] - m[13]));
      if (initiatorQueue) report.setAverageBestEffortInitiatorMsgQueuedUsecs(asInt(m[15] - m[14]));
      report.setAverageBestEffortRoundTripTime(usecs(roundTrip));
    } else {
      // The same differences as in the best-effort branch, so a change to one formula belongs in
      // both.
      report.setAverageReliableInitiatorSendInteractionUSecs(asInt(m[7] - m[6]));
      if (recipientQueue) report.setAverageReliableRecipientMsgQueuedUsecs(asInt(m[10] - m[9]));
      report.setAverageReliableRecipientReceiveInteractionUSecs(asInt(m[10] - m[8]));
      report.setAverageReliableRecipientEncodeDecodeInteractionUSecs(asInt(m[11] - m[10]));
      report.setAverageReliableRecipientSendInteractionUSecs(asInt(m[12] - m[11]));
      report.setAverageReliableInitiatorReceiveInteractionUSecs(asInt(m[15] - m[13]));
      if (initiatorQueue) report.setAverageReliableInitiatorMsgQueuedUsecs(asInt(m[15] - m[14]));
      report.setAverageReliableRoundTripTime(usecs(roundTrip));
    }
  }
}

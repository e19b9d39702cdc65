// Latency tests between federate processes written to the standard API, without the dorazad over multicast and
// through a real dorazad and hubrelay, each in a private network namespace. The trial is asked for as the local
// assistant asks (kind 13, handed to the federate's assistant client) and its report leaves through the client,
// which here records what it is given: the assistant runtime that would carry it on is not part of this build.
// Test interactions never reach either federate's ambassador; a trial whose replies never come ends after its
// time limit.

#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/assistant/assistantLatencyReportMsg.h>
#include <QOR/assistant/assistantTestMgrStatusMsg.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "childReport.h"
#include "connectMgr.h"
#include "dorazadFederation.h"
#include "execFedMgr.h"
#include "federateSteps.h"
#include "fedMgr.h"
#include "privateNetns.h"
#include "recipientLatencyTest.h"
#include "initiatorLatencyTest.h"
#include "interactionClassInfo.h"
#include "fomClassMgr.h"
#include "pHandValSet.h"
#include <QOR/qzutil/qzNetTypes.h>
#include "rtiMsgs.h"
#include "runInChild.h"
#include "simpleFedMgr.h"
#include "tempDir.h"
#include "testManager.h"

namespace {

using namespace QorTest::steps;


// The federate's assistant client, recording the reports and states it is asked to send.
class RecordingClient : public DtStewardLrcClient {
 public:
  RecordingClient() : DtStewardLrcClient(0) {}
  bool sendMsg(DtAssistantMsg const& msg) override {
    if (auto const* report = dynamic_cast<DtAssistantLatencyReportMsg const*>(&msg)) {
      reports.emplace_back();
      report->get(reports.back());
    } else if (auto const* status = dynamic_cast<DtAssistantTestMgrStatusMsg const*>(&msg)) {
      statuses.push_back(status->testCapable());
    }
    return false;
  }
  // A message from the assistant, handed to the handlers as the client's reading would.
  void deliver(DtAssistantMsg const& msg) { dispatchMsg(msg); }
  std::vector<DtAveragedLatencyTestReport> reports;
  std::vector<bool> statuses;
};

// The federate manager and client of this process, made through the user creator.
DtFederateMgr* theMgr = nullptr;
std::shared_ptr<RecordingClient> theClient;

DtFederateMgr* makeRecorded(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                            std::shared_ptr<DtStewardLrcClient>) {
  theClient = std::make_shared<RecordingClient>();
  theMgr = params->useDorAzad() ? DtDorAzadFederateMgr::create(params, implementor, connectMgr, theClient)
                                : DtSimpleFederateMgr::create(params, implementor, connectMgr, theClient);
  return theMgr;
}

// Counts what reaches the federate's own ambassador.
class Federate : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++interactions;
  }
  void turnInteractionsOn(rti1516e::InteractionClassHandle) override { ++advisories; }
  void turnInteractionsOff(rti1516e::InteractionClassHandle) override { ++advisories; }
  int interactions = 0, advisories = 0;
};

// The assistant's request to run one trial of three interactions and report it.
void requestTrial() {
  DtAssistantChangeLatencyTestModeMsg request(false, false);
  request.setRunTest(true);
  request.setObservingResults(true);
  request.setNumInteractions(3);
  request.setInteractionPeriod(40);
  request.setPayloadBytes(24);
  theClient->deliver(request);
}

// Whether a byte waits on the descriptor, without reading it.
bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

struct Trial {
  std::wstring settings;
  bool throughDorazad;
};

// The recipient: joins, says so, and answers tests until told the trial is over; then checks what its own
// ambassador saw and the transport each of the initiator's test interactions came by, in test-id order.
std::string runRecipient(Trial const& setup, int up, int down) {
  std::string failures;
  auto check = QorTest::checkInto(failures);
  DtFederateMgr::setCreatorFunction(&makeRecorded);
  Federate federate;
  auto rti = daztest::connectedWith(federate, setup.settings);
  daztest::createIfMissing(*rti, L"Latency", daztest::theVehicles);
  rti->joinFederationExecution(L"Answerer", L"answerer", L"Latency");
  rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"Fire"));
  say(up, 'j');
  evokeUntil(*rti, [&] { return readable(down); }, 40);
  check(hear(down, 100) == 'd', "the initiator did not finish its trial");
  check(federate.interactions == 0, "test interactions reached the recipient's ambassador");
  check(federate.advisories == 0, "relevance advisories reached the recipient's ambassador");
  DtTestManager* tests = theMgr->testMgr();
  DtRecipientLatencyTest const* recipient = tests ? tests->recipientTest() : nullptr;
  check(recipient != nullptr, "the recipient has no latency tests");
  if (recipient) {
    // Through the dorazad the initiator is the third federate to join: it numbers its tests from 3 times the
    // per-federate limit. Without the dorazad its number is the one the recipient came to know.
    if (!setup.throughDorazad) check(tests->atLeastOneKnownFederate(), "the recipient never knew the initiator");
    unsigned long const initiator =
        setup.throughDorazad ? 3ul : tests->atLeastOneKnownFederate() ? *tests->knownFederates().begin() : 0;
    unsigned int const first = static_cast<unsigned int>(initiator) *
                               static_cast<unsigned int>(theMgr->params()->maxObjectsPerFederate());
    if (setup.throughDorazad) check(first == 25165821u, "the first test id is " + std::to_string(first));
    std::string transports;
    for (unsigned int id = first; id < first + 6; ++id)
      if (recipient->hasTransportTypeForTestID(id))
        transports += recipient->transportTypeForTestID(id) == QORRti::DtReliable ? "R," : "BE,";
    std::string const expected = setup.throughDorazad ? "BE,R,BE,R,BE,R," : "BE,BE,BE,";
    check(transports == expected, "the test ids came by " + transports + " rather than " + expected);
    // A test interaction whose target does not decode is addressed to federate 0, so to another federate: it is
    // kept from the federate, unanswered and without a warning, and the recipient forgets the test id it carries.
    DtInteractionClassInfo* record = theMgr->fom()->interactionByName("---testLatency");
    DtPhvps::Map map;
    DtPhvps malformed(&map);
    QORRti::DtNetU32 const id = first;
    malformed.add(record->paramHandle("HLAtestId"), &id, sizeof id);
    malformed.add(record->paramHandle("HLAtargetFederate"), "\0\0\1", 3);
    CaptureNotify warnings(QORRti::DtWarn, 1);
    check(tests->receiveInteraction(record->handle(), malformed), "a malformed test interaction was passed on");
    check(!recipient->hasTransportTypeForTestID(first), "the recipient still knows a test id addressed elsewhere");
    check(!warnings.contains("DtTestManager"), "a malformed test interaction was warned of: " + warnings.text());
  }
  say(up, 'r');
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  daztest::destroyOnceResigned(*rti, L"Latency");
  rti->disconnect();
  return failures;
}

// A federate that only takes a number in the federation, without latency tests, until told to leave.
std::string runBystander(Trial const& setup, int up, int down) {
  Federate federate;
  auto rti = daztest::connectedWith(federate, setup.settings + L" (setqb RTI_enableNetworkTesting 0)");
  daztest::createIfMissing(*rti, L"Latency", daztest::theVehicles);
  rti->joinFederationExecution(L"Bystander" + std::to_wstring(::getpid()), L"bystander", L"Latency");
  say(up, 'j');
  evokeUntil(*rti, [&] { return readable(down); }, 40);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return federate.interactions == 0 ? "" : "a test interaction reached a federate without latency tests";
}

// The initiator: runs one trial toward the recipient and checks the report its assistant client was handed.
std::string runInitiator(Trial const& setup, int up, int down) {
  std::string failures;
  auto check = QorTest::checkInto(failures);
  DtFederateMgr::setCreatorFunction(&makeRecorded);
  Federate federate;
  auto rti = daztest::connectedWith(federate, setup.settings);
  // Each federate knows the object model from its own creation; through the dorazad the first one makes it.
  daztest::createIfMissing(*rti, L"Latency", daztest::theVehicles);
  rti->joinFederationExecution(L"Asker", L"asker", L"Latency");
  say(up, 'j');
  check(rti->getInteractionClassHandle(L"---testLatency").isValid(), "the test class is not in the FOM");
  DtTestManager* tests = theMgr->testMgr();
  check(tests != nullptr, "the initiator has no test manager");
  if (!tests) return failures;
  // Through the dorazad the bystander answers too, and its answer may come first: the trial waits for both, so it
  // goes to the lowest handle known, the recipient's.
  std::size_t const known = setup.throughDorazad ? 2 : 1;
  check(evokeUntil(*rti, [&] { return tests->knownFederates().size() >= known; }, 15),
        "the recipient never became known");
  requestTrial();
  check(evokeUntil(*rti, [&] { return !theClient->reports.empty(); }, 20), "no report was handed to the client");
  if (!theClient->reports.empty()) {
    DtAveragedLatencyTestReport const& r = theClient->reports.front();
    unsigned const reliable = setup.throughDorazad ? 3u : 0u;
    check(r.numCompletedBestEffortInteractions() == 3,
          "best effort completed " + std::to_string(r.numCompletedBestEffortInteractions()));
    check(r.numDroppedBestEffortInteractions() == 0, "best effort dropped");
    check(r.numCompletedReliableInteractions() == reliable,
          "reliable completed " + std::to_string(r.numCompletedReliableInteractions()));
    check(r.numDroppedReliableInteractions() == 0, "reliable dropped");
    check(r.initiatorFedHandle() == theMgr->federateHandle(), "initiator handle");
    check(r.recipientFedHandle() == *tests->knownFederates().begin(), "recipient handle");
    check(r.averageBestEffortRoundTripTime() > 0 && r.averageBestEffortRoundTripTime() < 10000000,
          "round trip " + std::to_string(r.averageBestEffortRoundTripTime()));
    if (setup.throughDorazad)
      check(r.averageReliableRoundTripTime() > 0 && r.averageReliableRoundTripTime() < 10000000,
            "reliable round trip " + std::to_string(r.averageReliableRoundTripTime()));
    QORRti::DtString name;
    r.recipientFedName(name);
    check(name == "answerer", std::string("recipient type ") + name.c_str());
    check(r.averageInitiatorTickTimeUsecs() < 1000000, "the initiator's tick period is unknown after many ticks");
  }
  check(federate.interactions == 0, "the replies reached the initiator's ambassador");
  check(federate.advisories == 0, "relevance advisories of the test class reached the initiator");
  check(tests->testReports() == 1, "test reports " + std::to_string(tests->testReports()));
  say(up, 'd');
  // Stays until the recipient has looked at its records, which the resignation would take away.
  evokeUntil(*rti, [&] { return readable(down); }, 20);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return failures;
}

// A recipient that stops answering: it evokes until it knows the initiator, then not at all until told.
std::string runSilentRecipient(Trial const& setup, int up, int down) {
  DtFederateMgr::setCreatorFunction(&makeRecorded);
  Federate federate;
  auto rti = daztest::connectedWith(federate, setup.settings);
  daztest::createIfMissing(*rti, L"Latency", daztest::theVehicles);
  rti->joinFederationExecution(L"Silent", L"silent", L"Latency");
  say(up, 'j');
  DtTestManager* tests = theMgr->testMgr();
  bool const known = tests && evokeUntil(*rti, [&] { return tests->atLeastOneKnownFederate(); }, 20);
  // Its own subscription goes out again at the next tick: one more evoke, then silence.
  rti->evokeMultipleCallbacks(0.05, 0.1);
  say(up, 'k');
  pollfd wait{down, POLLIN, 0};
  ::poll(&wait, 1, 40000);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  daztest::destroyOnceResigned(*rti, L"Latency");
  rti->disconnect();
  return known ? "" : "the silent recipient never knew the initiator";
}

// An initiator whose target never answers: its trial ends after the time limit for replies, with every
// interaction counted as dropped, and the next trial can start.
std::string runAbandoningInitiator(Trial const& setup, int up, int down) {
  std::string failures;
  auto check = QorTest::checkInto(failures);
  DtFederateMgr::setCreatorFunction(&makeRecorded);
  Federate federate;
  auto rti = daztest::connectedWith(federate, setup.settings);
  daztest::createIfMissing(*rti, L"Latency", daztest::theVehicles);
  rti->joinFederationExecution(L"Asker", L"asker", L"Latency");
  DtTestManager* tests = theMgr->testMgr();
  check(tests && evokeUntil(*rti, [&] { return tests->atLeastOneKnownFederate(); }, 15),
        "the recipient never became known");
  if (!tests) return failures;
  check(hear(down, 's', 20000), "the recipient was not said to be silent");
  requestTrial();
  double const limit = DtTestManager::theReplyTimeLimit;
  check(evokeUntil(*rti, [&] { return !theClient->reports.empty(); }, limit + 10), "the trial never ended");
  if (!theClient->reports.empty()) {
    DtAveragedLatencyTestReport const& r = theClient->reports.front();
    check(r.numCompletedBestEffortInteractions() == 0, "an unanswered interaction completed");
    check(r.numDroppedBestEffortInteractions() == 3,
          "dropped " + std::to_string(r.numDroppedBestEffortInteractions()));
  }
  check(tests->currentTrialId() == 0, "the abandoned trial is still current");
  say(up, 'd');
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return failures;
}

// Ends a forked federate and returns its findings.
std::string finish(QorTest::ForkedFederate& f, std::string const& who) {
  std::string const findings = QorTest::readReport(f.result[0], who, 30000);
  int status = 0;
  if (!QorTest::waitChild(f.pid, status, 10)) {
    ::kill(f.pid, SIGKILL);
    QorTest::waitChild(f.pid, status, 5);
    return who + " did not end; " + findings;
  }
  return findings;
}

// What a federate hears of Fire: the class and target of each interaction it receives.
class FireListener : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    classes.push_back(theClass);
    targets.push_back(values.size() == 1 ? values.begin()->second.size() : 0);
  }
  std::vector<rti1516e::InteractionClassHandle> classes;
  std::vector<std::size_t> targets;
};

// Sends Fire with a 5-byte target until told to stop, with the given testing setting.
std::string runFireSender(std::wstring const& settings, int up, int down) {
  Federate federate;
  auto rti = daztest::connectedWith(federate, settings);
  daztest::createIfMissing(*rti, L"Numbering", daztest::theVehicles);
  rti->joinFederationExecution(L"Sender", L"sender", L"Numbering");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  rti->publishInteractionClass(fire);
  rti1516e::ParameterHandleValueMap values;
  values[rti->getParameterHandle(fire, L"target")] = rti1516e::VariableLengthData("tank1", 5);
  say(up, 'j');
  for (int round = 0; round < 200 && !readable(down); ++round) {
    rti->sendInteraction(fire, values, rti1516e::VariableLengthData());
    rti->evokeMultipleCallbacks(0.05, 0.05);
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return "";
}

// Subscribes Fire with the given testing setting and checks that what arrives is Fire with its target.
std::string runFireReceiver(std::wstring const& settings, int up, int) {
  std::string failures;
  auto check = QorTest::checkInto(failures);
  FireListener federate;
  auto rti = daztest::connectedWith(federate, settings);
  daztest::createIfMissing(*rti, L"Numbering", daztest::theVehicles);
  rti->joinFederationExecution(L"Receiver", L"receiver", L"Numbering");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  rti->subscribeInteractionClass(fire);
  say(up, 'j');
  check(evokeUntil(*rti, [&] { return !federate.classes.empty(); }, 20), "no interaction arrived");
  for (std::size_t i = 0; i < federate.classes.size(); ++i) {
    check(federate.classes[i] == fire, "an interaction arrived as another class than Fire");
    check(federate.targets[i] == 5, "an interaction arrived without its 5-byte target");
  }
  say(up, 'r');
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return failures;
}

}  // namespace

// The trials run in every processing model: the test manager answers and reports from whichever thread delivers.
class LatencyTrial : public ::testing::TestWithParam<int> {
 protected:
  std::wstring model() const { return L" (setqb RTI_processingModel " + std::to_wstring(GetParam()) + L")"; }
};

TEST_P(LatencyTrial, WithoutTheDorazadIsAnsweredAndReportedAndHiddenFromBothFederates) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Trial const setup{withoutDorazad(L"239.17.0.21", 27341) + model(), false};
    QorTest::ForkedFederate recipient, initiator;
    ASSERT_TRUE(QorTest::startForked(recipient, 60, [&](int up, int down) { return runRecipient(setup, up, down); }));
    ASSERT_TRUE(hear(recipient.up[0], 'j', 20000)) << "the recipient did not join";
    ASSERT_TRUE(QorTest::startForked(initiator, 60, [&](int up, int down) { return runInitiator(setup, up, down); }));
    EXPECT_TRUE(hear(initiator.up[0], 'j', 20000)) << "the initiator did not join";
    bool const done = hear(initiator.up[0], 'd', 40000);
    say(recipient.down[1], 'd');
    hear(recipient.up[0], 'r', 10000);
    say(initiator.down[1], 'g');
    EXPECT_TRUE(done) << "the initiator did not finish";
    EXPECT_EQ("", finish(recipient, "recipient"));
    EXPECT_EQ("", finish(initiator, "initiator"));
  });
}


TEST(LatencyFederation, ATrialWhoseRepliesNeverComeEndsAfterItsTimeLimitWithEveryInteractionDropped) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Trial const setup{withoutDorazad(L"239.17.0.22", 27343), false};
    QorTest::ForkedFederate recipient, initiator;
    ASSERT_TRUE(QorTest::startForked(recipient, 60, [&](int up, int down) { return runSilentRecipient(setup, up, down); }));
    ASSERT_TRUE(hear(recipient.up[0], 'j', 20000)) << "the recipient did not join";
    ASSERT_TRUE(QorTest::startForked(initiator, 60,
                                     [&](int up, int down) { return runAbandoningInitiator(setup, up, down); }));
    EXPECT_TRUE(hear(recipient.up[0], 'k', 25000)) << "the recipient never fell silent";
    say(initiator.down[1], 's');
    EXPECT_TRUE(hear(initiator.up[0], 'd', 40000)) << "the initiator did not finish";
    say(recipient.down[1], 'd');
    EXPECT_EQ("", finish(initiator, "initiator"));
    EXPECT_EQ("", finish(recipient, "recipient"));
  });
}

// Through the dorazad the initiator is the third federate to join, after the recipient and a bystander: it learns
// the recipient's subscription of the test class from the answer the recipient sends when the initiator joins. The
// dorazad's permission sets the bystander's testing switch too, so the bystander can be tested as well; the trial
// goes to the first federate known, the recipient.
TEST_P(LatencyTrial, ThroughTheDorazadAlternatesBestEffortAndReliableWithIdsOfFederateThree) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("latency-dorazad");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad or its hubrelay did not start";
    Trial const setup{daztest::federateSettings(false, "(setqb RTI_fomDataTransportTypeControl 0)\n") + model(), true};
    QorTest::ForkedFederate bystander, initiator, recipient;
    ASSERT_TRUE(QorTest::startForked(recipient, 60, [&](int up, int down) { return runRecipient(setup, up, down); }));
    ASSERT_TRUE(hear(recipient.up[0], 'j', 20000)) << "the recipient did not join\n" << dorazad.stop();
    ASSERT_TRUE(QorTest::startForked(bystander, 60, [&](int up, int down) { return runBystander(setup, up, down); }));
    ASSERT_TRUE(hear(bystander.up[0], 'j', 20000)) << "the bystander did not join\n" << dorazad.stop();
    ASSERT_TRUE(QorTest::startForked(initiator, 60, [&](int up, int down) { return runInitiator(setup, up, down); }));
    EXPECT_TRUE(hear(initiator.up[0], 'j', 20000)) << "the initiator did not join";
    bool const done = hear(initiator.up[0], 'd', 40000);
    say(recipient.down[1], 'd');
    hear(recipient.up[0], 'r', 10000);
    say(initiator.down[1], 'g');
    say(bystander.down[1], 'd');
    EXPECT_TRUE(done) << "the initiator did not finish";
    EXPECT_EQ("", finish(recipient, "recipient"));
    EXPECT_EQ("", finish(initiator, "initiator"));
    EXPECT_EQ("", finish(bystander, "bystander"));
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, LatencyTrial, ::testing::Values(0, 1, 2, 3));

// Members that differ in their testing setting number their interaction classes alike: an interaction sent by a
// federate with testing off arrives at one with testing on as the class it was sent as, with its parameters.
TEST(LatencyFederation, MembersWithAndWithoutTestingAgreeOnTheirClasses) {
  struct Order {
    char const* name;
    std::wstring sender, receiver;
  };
  std::wstring const off = L" (setqb RTI_enableNetworkTesting 0)";
  for (Order const& order : {Order{"sender without testing", off, L""}, Order{"receiver without testing", L"", off}}) {
    SCOPED_TRACE(order.name);
    QOR_RUN_IN_PRIVATE_NETNS({
      std::wstring const base = withoutDorazad(L"239.17.0.24", 27347);
      QorTest::ForkedFederate receiver, sender;
      QorTest::ForkedReaper reaper{receiver, sender};
      ASSERT_TRUE(QorTest::startForked(receiver, 60,
                                       [&](int up, int down) { return runFireReceiver(base + order.receiver, up, down); }));
      ASSERT_TRUE(hear(receiver.up[0], 'j', 20000)) << "the receiver did not join";
      ASSERT_TRUE(QorTest::startForked(sender, 60,
                                       [&](int up, int down) { return runFireSender(base + order.sender, up, down); }));
      EXPECT_TRUE(hear(sender.up[0], 'j', 20000)) << "the sender did not join";
      hear(receiver.up[0], 'r', 30000);
      say(sender.down[1], 's');
      EXPECT_EQ("", finish(receiver, "receiver"));
      EXPECT_EQ("", finish(sender, "sender"));
    });
  }
}

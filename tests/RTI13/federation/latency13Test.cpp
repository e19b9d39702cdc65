// Latency trials between HLA 1.3 federate processes on liblrc13, without the dorazad and through a real dorazad
// and hubrelay, each in a private network namespace, in processing models 0 to 3. The trial is asked for as the
// local assistant asks (handed to the federate's assistant client) and its report leaves through the client,
// which here records what it is given. The test interactions and their relevance advisories never reach either
// HLA 1.3 federate's ambassador.
#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/assistant/assistantLatencyReportMsg.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <RTI.hh>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "execFedMgr.h"
#include "fedMgr.h"
#include "federation13.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "momManager.h"
#include "privateNetns.h"
#include "recipientLatencyTest.h"
#include "simpleFedMgr.h"
#include "tempDir.h"
#include "testInteraction.h"
#include "testManager.h"

namespace {

using namespace fed13;

char const* const theFederation = "Latency13";

// The federate's assistant client, keeping the latency reports it is asked to send.
class RecordingClient : public DtStewardLrcClient {
 public:
  RecordingClient() : DtStewardLrcClient(0) {}
  bool sendMsg(DtAssistantMsg const& msg) override {
    if (auto const* report = dynamic_cast<DtAssistantLatencyReportMsg const*>(&msg)) {
      reports.emplace_back();
      report->get(reports.back());
    }
    return false;
  }
  void deliver(DtAssistantMsg const& msg) { dispatchMsg(msg); }
  std::vector<DtAveragedLatencyTestReport> reports;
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
class Federate : public NullFederateAmbassador {
 public:
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&, char const*) override {
    ++interactions;
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&, RTI::FedTime const&,
                          char const*, RTI::EventRetractionHandle) override {
    ++interactions;
  }
  void turnInteractionsOn(RTI::InteractionClassHandle) override { ++advisories; }
  void turnInteractionsOff(RTI::InteractionClassHandle) override { ++advisories; }
  int interactions = 0, advisories = 0;
};

struct Trial {
  int model;
  bool throughDorazad;
  int port;
  char const* group;
  // The federation's FED file; the vehicles' when none.
  char const* fed = nullptr;
};

std::string settingsFor(Trial const& t) {
  std::string const model = "(setqb RTI_processingModel " + std::to_string(t.model) + ")\n(setqb RTI_timeMgmt 0)\n";
  if (!t.throughDorazad) return withoutDorazad(t.group, t.port, model);
  daztest::Network net;
  net.port = t.port;
  net.group = t.group;
  std::wstring const settings =
      daztest::federateSettings(false,
                                "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb "
                                "RTI_fomDataTransportTypeControl 0)\n" +
                                    model,
                                net);
  return std::string(settings.begin(), settings.end());
}

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

// An ambassador joined to the federation, made again while the forwarder does not accept yet.
std::unique_ptr<RTI::RTIambassador> joinedAs(Trial const& t, char const* name, RTI::FederateAmbassador& federate) {
  return joinedTo(theFederation, name, federate, t.fed ? std::string(t.fed) : theVehicles);
}

// The recipient answers tests until told the trial is over; its own ambassador sees none of them.
std::string runRecipient(Trial const& t, QorTest::TempDir const& dir, int up, int down) {
  std::string failures;
  auto const check = checkInto(failures);
  useSettings(dir, "recipient.rid", settingsFor(t));
  DtFederateMgr::setCreatorFunction(&makeRecorded);
  Federate federate;
  auto rti = joinedAs(t, "answerer", federate);
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Fire"));
  say(up, 'j');
  tickUntil(
      *rti, [&] { return readable(down); }, 40);
  check(hear(down, 100) == 'd', "the initiator did not finish its trial");
  check(federate.interactions == 0, "test interactions reached the recipient's ambassador");
  check(federate.advisories == 0, "relevance advisories reached the recipient's ambassador");
  DtTestManager* tests = theMgr->testMgr();
  check(tests && tests->recipientTest(), "the recipient has no latency tests");
  say(up, 'r');
  rti->resignFederationExecution(RTI::NO_ACTION);
  return failures;
}

// The initiator runs one trial of three interactions toward the recipient and checks the report its client got.
std::string runInitiator(Trial const& t, QorTest::TempDir const& dir, int up, int down) {
  std::string failures;
  auto const check = checkInto(failures);
  useSettings(dir, "initiator.rid", settingsFor(t));
  DtFederateMgr::setCreatorFunction(&makeRecorded);
  Federate federate;
  auto rti = joinedAs(t, "asker", federate);
  say(up, 'j');
  DtTestManager* tests = theMgr->testMgr();
  check(tests != nullptr, "the initiator has no test manager");
  if (!tests) return failures;
  check(tickUntil(
            *rti, [&] { return tests->atLeastOneKnownFederate(); }, 15),
        "the recipient never became known");
  DtAssistantChangeLatencyTestModeMsg request(false, false);
  request.setRunTest(true);
  request.setObservingResults(true);
  request.setNumInteractions(3);
  request.setInteractionPeriod(40);
  request.setPayloadBytes(24);
  theClient->deliver(request);
  check(tickUntil(
            *rti, [&] { return !theClient->reports.empty(); }, 20),
        "no report was handed to the client");
  if (!theClient->reports.empty()) {
    DtAveragedLatencyTestReport const& r = theClient->reports.front();
    unsigned const reliable = t.throughDorazad ? 3u : 0u;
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
    QORRti::DtString name;
    r.recipientFedName(name);
    check(name == "answerer", std::string("recipient ") + name.c_str());
  }
  check(federate.interactions == 0, "the replies reached the initiator's ambassador");
  check(federate.advisories == 0, "relevance advisories of the test class reached the initiator");
  check(tests->testReports() == 1, "test reports " + std::to_string(tests->testReports()));
  say(up, 'd');
  // Stays until the recipient has looked at its records, which the resignation would take away.
  tickUntil(
      *rti, [&] { return readable(down); }, 20);
  rti->resignFederationExecution(RTI::NO_ACTION);
  return failures;
}

class LatencyTrial13 : public ::testing::TestWithParam<Trial> {};

TEST_P(LatencyTrial13, IsAnsweredAndReportedAndHiddenFromBothHla13Federates) {
  Trial const t = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("latency13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (t.throughDorazad) {
      daztest::Network net;
      net.port = t.port;
      net.group = t.group;
      dorazad = std::make_unique<daztest::DorazadRun>(dir, false, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    Forked recipient(60, [&](int up, int down) { return runRecipient(t, dir, up, down); });
    ASSERT_TRUE(recipient.started());
    ASSERT_EQ('j', recipient.hear(20000)) << recipient.report(5000);
    Forked initiator(60, [&](int up, int down) { return runInitiator(t, dir, up, down); });
    ASSERT_TRUE(initiator.started());
    EXPECT_EQ('j', initiator.hear(20000)) << "the initiator did not join";
    bool const done = initiator.hear(40000) == 'd';
    recipient.say('d');
    recipient.hear(10000);
    initiator.say('g');
    EXPECT_TRUE(done) << "the initiator did not finish";
    EXPECT_EQ("", recipient.report());
    EXPECT_EQ("", initiator.report());
  });
}

// The federate's MOM, with service reporting on: keeps the callbacks of the latency tests' class it is handed
// to report, as "name|class".
class TestClassMom : public DtMomMgr {
 public:
  explicit TestClassMom(DtManagerHost* federates) : DtMomMgr(federates) {}
  bool needObserve() override { return true; }
  void observe13(char const* name, RTI::Exception const*, std::string const (&supplied)[5], std::string const&,
                 DtMomInitiatorOptions) override {
    std::string const callback = name;
    if (callback == "turnInteractionsOn" || callback == "turnInteractionsOff" || callback == "receiveInteraction")
      reported.push_back(callback + "|" + supplied[0]);
  }
  static std::vector<std::string> reported;
};
std::vector<std::string> TestClassMom::reported;

// The trial's recipient with its MOM on: the MOM reports the test class coming into relevance, the test
// interactions received and the class leaving relevance when the initiator has resigned, though the federate's
// ambassador sees none of them.
std::string runWatched(Trial const& t, QorTest::TempDir const& dir, int up, int) {
  std::string failures;
  auto const check = checkInto(failures);
  useSettings(dir, "watched.rid", settingsFor(t) + "(setqb RTI_momServiceAvailable 1)\n");
  DtFederateMgr::setCreatorFunction(&makeRecorded);
  DtMomMgr::setCreatorFunction([](DtManagerHost* federates) -> DtMomMgr* { return new TestClassMom(federates); });
  Federate federate;
  auto rti = joinedAs(t, "answerer", federate);
  check(dynamic_cast<TestClassMom*>(theMgr->momMgr()) != nullptr, "the federate manager made no MOM");
  DtInteractionClassInfo const* testClass =
      theMgr->fom()->interactionByName(DtLatencyTestInteraction::theInteractionName.c_str());
  check(testClass != nullptr, "the test manager added no class");
  if (!failures.empty()) return failures;
  std::string const cls = std::to_string(testClass->handle());
  auto const reported = [&](std::string const& callback) {
    auto const& all = TestClassMom::reported;
    return std::find(all.begin(), all.end(), callback + "|" + cls) != all.end();
  };
  say(up, 'j');
  check(tickUntil(
            *rti, [&] { return reported("turnInteractionsOn"); }, 20),
        "the class came into relevance, unreported");
  check(tickUntil(
            *rti, [&] { return reported("receiveInteraction"); }, 20),
        "the test interactions were received, unreported");
  check(tickUntil(
            *rti, [&] { return reported("turnInteractionsOff"); }, 20),
        "the class went out of relevance, unreported");
  check(federate.interactions == 0, "test interactions reached the federate's ambassador");
  check(federate.advisories == 0, "relevance advisories of the test class reached the federate's ambassador");
  rti->resignFederationExecution(RTI::NO_ACTION);
  DtMomMgr::setCreatorFunction(nullptr);
  return failures;
}

TEST(LatencyTrialWatched13, TheFederatesMomReportsTheTestCallbacksTheFederateNeverSees) {
  // The MOM needs its classes in the object model.
  Trial const t{0, false, 27477, "239.17.0.77", QOR_TEST_DATA_DIR "/mom13.fed"};
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("latencywatched13");
    Forked watched(90, [&](int up, int down) { return runWatched(t, dir, up, down); });
    ASSERT_TRUE(watched.started());
    ASSERT_EQ('j', watched.hear(20000)) << watched.report(5000);
    Forked initiator(60, [&](int up, int down) { return runInitiator(t, dir, up, down); });
    ASSERT_TRUE(initiator.started());
    EXPECT_EQ('j', initiator.hear(20000)) << "the initiator did not join";
    EXPECT_EQ('d', initiator.hear(40000)) << "the initiator did not finish";
    // Its resignation takes the class out of the watched federate's relevance.
    initiator.say('g');
    EXPECT_EQ("", initiator.report());
    EXPECT_EQ("", watched.report(70000));
  });
}

INSTANTIATE_TEST_SUITE_P(Models, LatencyTrial13,
                         ::testing::Values(Trial{0, false, 27470, "239.17.0.70"}, Trial{1, false, 27471, "239.17.0.71"},
                                           Trial{2, false, 27472, "239.17.0.72"}, Trial{3, false, 27473, "239.17.0.73"},
                                           Trial{0, true, 27474, "239.17.0.74"}, Trial{2, true, 27476, "239.17.0.76"}),
                         [](::testing::TestParamInfo<Trial> const& info) {
                           return std::string(info.param.throughDorazad ? "ThroughTheDorazad" : "WithoutTheDorazad") +
                                  "Model" + std::to_string(info.param.model);
                         });

}  // namespace

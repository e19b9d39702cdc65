// The federate's side of the callback chain and the tick cycle through the dorazad program and its hubrelay, with
// federates written to the standard API in processes of their own inside a private network namespace: the
// exception catcher and the callback printer in every processing model, the receive thread standing in for the
// tick of a federate that never evokes, and a resignation the dorazad forces.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "runInChild.h"
#include "standardExceptionText.h"
#include "tempDir.h"
#include "dorazadFederation.h"

namespace {

using namespace daztest;
using Clock = std::chrono::steady_clock;

std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// How a federate takes its callbacks: processing models 0 to 2 are evoked, model 3 is immediate.
struct Model {
  int number;
  rti1516e::CallbackModel callbacks;
  std::string rid;
  bool evoked() const { return callbacks == rti1516e::HLA_EVOKED; }
};
std::vector<Model> const theModels = {
    {0, rti1516e::HLA_EVOKED, "(setqb RTI_processingModel 0)\n"},
    {1, rti1516e::HLA_EVOKED, "(setqb RTI_processingModel 1)\n"},
    {2, rti1516e::HLA_EVOKED, "(setqb RTI_processingModel 2)\n"},
    {3, rti1516e::HLA_IMMEDIATE, ""},
};

// A federate in a process of its own whose standard output and error (the notify streams) go to a log. Its
// result is the body's exit code, 128 + the signal that ended it, or -1 when it overran.
class LoggedFederate {
 public:
  LoggedFederate(std::string log, std::function<int()> const& body, unsigned lifeSeconds = 60) : myLog(std::move(log)) {
    myPid = ::fork();
    if (myPid != 0) return;
    ::alarm(lifeSeconds);
    std::FILE* out = std::freopen(myLog.c_str(), "w", stdout);
    if (out) ::dup2(::fileno(stdout), 2);
    int code = 1;
    try {
      code = body();
    } catch (rti1516e::Exception const& e) {
      std::printf("federate left with %s\n", narrow(e.what()).c_str());
      code = 3;
    } catch (...) {
      code = 4;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  ~LoggedFederate() {
    if (myPid > 0) finish(1.0);
  }
  LoggedFederate(LoggedFederate const&) = delete;
  LoggedFederate& operator=(LoggedFederate const&) = delete;

  int finish(double seconds = 30.0) {
    if (myPid <= 0) return myResult;
    int status = 0;
    bool const ended = QorTest::waitChild(myPid, status, seconds);
    myPid = -1;
    myResult = !ended ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return myResult;
  }
  std::string log() const { return QorTest::readFile(myLog); }

 private:
  std::string myLog;
  pid_t myPid = -1;
  int myResult = -1;
};

// Waits, evoking when the federate is evoked, until the condition holds; false when the time runs out.
bool awaitCallbacks(rti1516e::RTIambassador& rti, Model const& model, std::function<bool()> const& done,
                    double seconds = 10.0) {
  auto const deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    if (model.evoked())
      rti.evokeMultipleCallbacks(0.02, 0.1);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::size_t countOf(std::string const& text, std::string const& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Refuses every list of federations it is given: a standard exception first, anything else after.
class Refuser : public rti1516e::NullFederateAmbassador {
 public:
  void reportFederationExecutions(rti1516e::FederationExecutionInformationVector const&) override {
    if (++calls == 1) throw rti1516e::FederateInternalError(L"first list refused");
    throw std::runtime_error("second list refused");
  }
  std::atomic<int> calls{0};
};

// A callback that throws never ends the federate nor its evoke call, whatever the processing model (in model 3
// on the receive thread): the catcher absorbs it and says so on the warning stream.
TEST(CallbackChainFederation, ThrowingCallbacksAreCaughtAndReportedInEveryProcessingModel) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("callbacks-throw");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<LoggedFederate>> federates;
    for (Model const& model : theModels) {
      federates.push_back(
          std::make_unique<LoggedFederate>(dir.file("model" + std::to_string(model.number) + ".log"), [&model] {
            Refuser federate;
            auto rti = connectedWith(federate, federateSettings(false, model.rid), model.callbacks);
            for (int round = 1; round <= 2; ++round) {
              rti->listFederationExecutions();
              if (!awaitCallbacks(*rti, model, [&] { return federate.calls >= round; })) return 2;
            }
            rti->disconnect();
            return 0;
          }));
    }
    for (std::size_t i = 0; i < theModels.size(); ++i) {
      SCOPED_TRACE("processing model " + std::to_string(theModels[i].number));
      EXPECT_EQ(0, federates[i]->finish()) << federates[i]->log();
      std::string const log = federates[i]->log();
      EXPECT_EQ(1u, countOf(log, "Caught exception what(FederateInternalError")) << log;
      EXPECT_EQ(1u, countOf(log, "first list refused) in reportFederationExecutions\n")) << log;
      EXPECT_EQ(1u, countOf(log, "Caught unknown exception in reportFederationExecutions\n")) << log;
      EXPECT_EQ(std::string::npos, log.find("second list refused")) << "the text of a foreign exception is not told";
    }
  });
}

// The dumps' first lines: the printer pads the values' label to twenty columns (a message trace's is not padded).
std::string const theParameterDump = "NumValues:" + std::string(11, ' ');
std::string const theAttributeSetDump = "NumHandles";

// Whether every line that begins with the lead is followed by a line that begins with the dump's lead before the
// next callback line. The dump is printed by the callback's thread right after its line, but other threads (the
// receive thread tracing messages at this level) print whole lines of their own in between, as many as the
// scheduler lets them: the dump is looked for up to the next callback line, which only the callback's thread
// prints. False when no line begins with the lead.
bool everyLineIsFollowedBy(std::string const& log, std::string const& lead, std::string const& dump) {
  bool seen = false, inBlock = false, dumped = false;
  std::size_t at = 0;
  while (at < log.size()) {
    std::size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    std::string const line = log.substr(at, end - at);
    at = end + 1;
    if (line.rfind("FedAmb=>", 0) == 0) {
      if (inBlock && !dumped) return false;
      inBlock = line.rfind(lead, 0) == 0;
      seen = seen || inBlock;
      dumped = false;
    } else if (inBlock && line.rfind(dump, 0) == 0) {
      dumped = true;
    }
  }
  return seen && (!inBlock || dumped);
}

// The federate that prints: it owns a vehicle and hears Fire; the other asks for the vehicle's speed and fires.
// Above notify level 2 every callback it receives is told in one "FedAmb=>" line, the set of asked attributes and
// the values received after it; at level 2 there is no printer at all.
// In processing model 2 the callback queue stands ahead of the printer, so that a callback is printed once, when
// it is replayed on the federate's thread.
struct Printing {
  int level;
  int model;
};
class PrinterLevels : public ::testing::TestWithParam<Printing> {};

class Hearer : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++heard;
  }
  void provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const&,
                                   rti1516e::VariableLengthData const&) override {
    ++asked;
  }
  void reportFederationExecutions(rti1516e::FederationExecutionInformationVector const&) override { ++listed; }
  int heard = 0, asked = 0, listed = 0;
};

TEST_P(PrinterLevels, CallbacksArePrintedWithTheirSetsAndValuesAboveLevelTwo) {
  int const level = GetParam().level;
  int const model = GetParam().model;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("callbacks-print");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    int ready[2], done[2];
    ASSERT_EQ(0, ::pipe(ready));
    ASSERT_EQ(0, ::pipe(done));
    LoggedFederate printer(dir.file("printer.log"), [&] {
      Hearer federate;
      std::string const rid = "(setqb RTI_notifyLevel " + std::to_string(level) + ")\n(setqb RTI_processingModel " +
                              std::to_string(model) + ")\n";
      auto rti = connectedWith(federate, federateSettings(false, rid));
      rti->createFederationExecution(L"Printed", theVehicles);
      rti->joinFederationExecution(L"printer", L"Owner", L"Printed");
      auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
      auto const speed = rti->getAttributeHandle(vehicle, L"speed");
      rti->publishObjectClassAttributes(vehicle, {speed});
      rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"Fire"));
      rti->registerObjectInstance(vehicle);
      rti->listFederationExecutions();
      QorTest::steps::say(ready[1], 'j');
      Model const evoked{1, rti1516e::HLA_EVOKED, ""};
      if (!awaitCallbacks(
              *rti, evoked, [&] { return federate.heard > 0 && federate.asked > 0 && federate.listed > 0; }, 20.0))
        return 2;
      QorTest::steps::say(done[1], 'd');
      QorTest::steps::evokeFor(*rti, 0.3);
      rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
      rti->disconnect();
      return 0;
    });
    ASSERT_TRUE(QorTest::steps::hear(ready[0], 'j', 30000)) << printer.log();
    rti1516e::NullFederateAmbassador federate;
    auto rti = connected(federate);
    rti->joinFederationExecution(L"asker", L"Asker", L"Printed", {theVehicles});
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    auto const speed = rti->getAttributeHandle(vehicle, L"speed");
    auto const fire = rti->getInteractionClassHandle(L"Fire");
    auto const target = rti->getParameterHandle(fire, L"target");
    rti->publishInteractionClass(fire);
    bool answered = false;
    for (int i = 0; i < 100 && !answered; ++i) {
      rti->requestAttributeValueUpdate(vehicle, {speed}, QorTest::steps::data("now"));
      rti->sendInteraction(fire, {{target, QorTest::steps::data("tank")}}, QorTest::steps::data("go"));
      rti->evokeMultipleCallbacks(0.05, 0.1);
      answered = QorTest::steps::hear(done[0], 100) == 'd';
    }
    EXPECT_TRUE(answered) << "the printing federate did not get its callbacks";
    EXPECT_EQ(0, printer.finish()) << printer.log();
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    destroyOnceResigned(*rti, L"Printed");
    rti->disconnect();
    std::string const log = printer.log();
    if (level <= 2) {
      EXPECT_EQ(std::string::npos, log.find("FedAmb=>")) << log;
      return;
    }
    EXPECT_EQ(1u, countOf(log, "FedAmb=>reportFederationExecutions \n")) << "one list, one line\n" << log;
    EXPECT_NE(std::string::npos, log.find("FedAmb=>receiveInteraction(ipuots) ")) << log;
    EXPECT_TRUE(everyLineIsFollowedBy(log, "FedAmb=>receiveInteraction(ipuots) ", theParameterDump))
        << "the parameter values follow the line\n"
        << log;
    EXPECT_NE(std::string::npos, log.find("FedAmb=>provideAttributeValueUpdate ")) << log;
    EXPECT_TRUE(everyLineIsFollowedBy(log, "FedAmb=>provideAttributeValueUpdate ", theAttributeSetDump))
        << "the asked attribute set follows the line\n"
        << log;
  });
}

INSTANTIATE_TEST_SUITE_P(CallbackChainFederation, PrinterLevels,
                         ::testing::Values(Printing{2, 1}, Printing{3, 1}, Printing{3, 2}),
                         [](::testing::TestParamInfo<Printing> const& info) {
                           return "Level" + std::to_string(info.param.level) + "Model" +
                                  std::to_string(info.param.model);
                         });

// A federate with immediate callbacks that never evokes still beats its heart: the receive thread does the
// tick's work, so the dorazad keeps it well past several heartbeat periods and the federation's timeout.
TEST(CallbackChainFederation, ImmediateFederateThatNeverEvokesStaysJoined) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("callbacks-heartbeat");
    Network net;
    net.federateTimeout = "1.0";
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    int ready[2], go[2];
    ASSERT_EQ(0, ::pipe(ready));
    ASSERT_EQ(0, ::pipe(go));
    LoggedFederate quiet(dir.file("quiet.log"), [&] {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connectedWith(federate, federateSettings(false, std::string(), net), rti1516e::HLA_IMMEDIATE);
      rti->createFederationExecution(L"Quiet", theVehicles);
      rti->joinFederationExecution(L"quiet", L"Idler", L"Quiet");
      QorTest::steps::say(ready[1], 'j');
      if (!QorTest::steps::hear(go[0], 'g', 30000)) return 2;
      // Still a member: its own resignation goes through.
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });
    ASSERT_TRUE(QorTest::steps::hear(ready[0], 'j', 30000)) << quiet.log();
    rti1516e::NullFederateAmbassador federate;
    auto rti = connectedWith(federate, federateSettings(false, std::string(), net));
    rti->joinFederationExecution(L"watcher", L"Watcher", L"Quiet", {theVehicles});
    // Four timeouts of the federation, thirteen heartbeat periods.
    QorTest::steps::evokeFor(*rti, 4.0);
    EXPECT_EQ(L"no exception", QorTest::whatOf([&] { rti->getFederateHandle(L"quiet"); }))
        << "the dorazad resigned the quiet federate";
    QorTest::steps::say(go[1], 'g');
    EXPECT_EQ(0, quiet.finish()) << quiet.log();
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    destroyOnceResigned(*rti, L"Quiet");
    rti->disconnect();
    EXPECT_EQ(std::string::npos, dorazad.log().find("Lost contact with")) << dorazad.log();
  });
}

// A federate that sends no heartbeat is resigned by the dorazad, which keeps beating its own. The federate goes
// on living (in model 2 the resignation is handled on the receive thread); it learns of it from its evoke calls,
// which fail from then on, while the services of a joined federate say it is no longer a member.
class ForcedResignation : public ::testing::TestWithParam<int> {};

TEST_P(ForcedResignation, TheFederateLearnsItThroughItsCallsAndLivesOn) {
  Model const model = theModels[GetParam()];
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("callbacks-forced");
    Network net;
    net.federateTimeout = "1.0";
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    LoggedFederate silent(dir.file("silent.log"), [&] {
      // How the removal is told the standard way: as a lost connection.
      struct Federate : rti1516e::NullFederateAmbassador {
        void connectionLost(std::wstring const& fault) override {
          std::printf("lost: %s\n", narrow(fault).c_str());
          std::fflush(nullptr);
        }
      } federate;
      std::string const rid = model.rid + "(setqb RTI_enableFederateHeartbeat 0)\n";
      auto rti = connectedWith(federate, federateSettings(false, rid, net), model.callbacks);
      rti->createFederationExecution(L"Forced", theVehicles);
      rti->joinFederationExecution(L"silent", L"Mute", L"Forced");
      auto const fire = rti->getInteractionClassHandle(L"Fire");
      std::wstring first = L"no exception";
      auto const deadline = Clock::now() + std::chrono::seconds(15);
      while (first == L"no exception" && Clock::now() < deadline) {
        if (!model.evoked()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first = QorTest::whatOf([&] { rti->evokeMultipleCallbacks(0.05, 0.1); });
      }
      std::printf("first: %s\n", narrow(first).c_str());
      std::printf("again: %s\n", narrow(QorTest::whatOf([&] { rti->evokeCallback(0.0); })).c_str());
      std::printf("publish: %s\n", narrow(QorTest::whatOf([&] { rti->publishInteractionClass(fire); })).c_str());
      std::printf("resign: %s\n",
                  narrow(QorTest::whatOf([&] { rti->resignFederationExecution(rti1516e::NO_ACTION); })).c_str());
      std::fflush(nullptr);
      rti->disconnect();
      return 0;
    });
    EXPECT_EQ(0, silent.finish()) << silent.log();
    std::string const log = silent.log();
    // Who removed it and why, not an assistant that never acted.
    std::string const removed =
        "The dorazad removed this federate from federation \"Forced\": it sent no heartbeat within the federate "
        "time-out: its RID has RTI_enableFederateHeartbeat 0";
    // Later evokes, and in model 3 (whose removal was handled on the receive thread) the first, say the federate
    // was resigned, then who removed it and why.
    std::string const resigned = "Federate Resigned by dorazad. " + removed;
    EXPECT_NE(std::string::npos, log.find("first: RTIinternalError  " + (GetParam() == 3 ? resigned : removed)))
        << log;
    EXPECT_NE(std::string::npos, log.find("again: RTIinternalError  " + resigned)) << log;
    EXPECT_EQ(std::string::npos, log.find("Assistant")) << log;
    // Told once, before the first error (model 2 gets the notice its receive thread captured in its next evoke).
    EXPECT_NE(std::string::npos, log.find("lost: " + removed)) << log;
    EXPECT_LT(log.find("lost: " + removed), log.find("first: ")) << log;
    EXPECT_EQ(log.find("lost: "), log.rfind("lost: ")) << log;
    EXPECT_NE(std::string::npos, log.find("publish: FederateNotExecutionMember  ")) << log;
    EXPECT_NE(std::string::npos, log.find("resign: FederateNotExecutionMember  ")) << log;
    EXPECT_NE(std::string::npos, dorazad.log().find("Lost contact with")) << dorazad.log();
    // The dorazad no longer counts the federate: the federation can go.
    ListReports lister;
    auto rti = connectedWith(lister, federateSettings(false, std::string(), net));
    destroyOnceResigned(*rti, L"Forced");
    EXPECT_TRUE(startsWith(QorTest::whatOf([&] { rti->destroyFederationExecution(L"Forced"); }),
                           L"FederationExecutionDoesNotExist"));
    rti->disconnect();
  });
}

INSTANTIATE_TEST_SUITE_P(CallbackChainFederation, ForcedResignation, ::testing::Values(0, 1, 2, 3),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace

// Federation management on the shared-memory queue is answered as over the network: a federate on the queue that
// destroys a federation that does not exist, or one that still has members, gets the standard's exception at once,
// not an internal error after the response interval. On the queue alone (the dorazad on it) and bridged to the
// network by the queue manager.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;

// Widens one char at a time, which is right for ASCII text only. A path with multibyte characters
// would reach connect garbled.
std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// What a destroy got: 1 does not exist, 2 members joined, 3 destroyed, 4 an internal error, 5 anything else.
long long destroyed(rti1516e::RTIambassador& rti, std::wstring const& name) {
  // The outcome becomes a number because the call runs in a child federate, which reports plain
  // numbers to the test. rti1516e::Exception is the base of the three types before it, so its
  // handler has to stay last, or it would turn 1, 2 and 4 into 5.
  try {
    rti.destroyFederationExecution(name);
    return 3;
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    return 1;
  } catch (rti1516e::FederatesCurrentlyJoined const&) {
    return 2;
  } catch (rti1516e::RTIinternalError const&) {
    return 4;
  } catch (rti1516e::Exception const&) {
    return 5;
  }
}

// Mode 1 runs a ShmDorazad on the queue, mode 2 a DorazadRun on the network that must be ready
// before the federate starts. federateFirst belongs to mode 1 only: the later start of the
// ShmDorazad looks at this flag alone, so a mode 2 row that set it would get a second dorazad.
struct AnswerCase {
  int mode;
  int model;
  rti1516e::CallbackModel callbacks;
  // On the queue alone: the federate is the queue's first client and the dorazad comes after it.
  bool federateFirst;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase. Without it a failing case is shown as raw bytes.
void PrintTo(AnswerCase const& c, std::ostream* out) {
  *out << "shared memory mode " << c.mode << ", processing model " << c.model
       << (c.callbacks == rti1516e::HLA_IMMEDIATE ? ", immediate callbacks" : "")
       << (c.federateFirst ? ", the dorazad after the federate" : "");
}

class ShmAnswers : public ::testing::TestWithParam<AnswerCase> {};

// The child federate makes the calls and reports one number for each, while the test body starts
// the dorazad, reads the numbers in the same order and compares them. Reports and reads must stay
// in step: an extra report in the child shifts every later comparison.
TEST_P(ShmAnswers, DestroyingAMissingOrJoinedFederationIsAnsweredWithTheStandardsException) {
  int const mode = GetParam().mode;
  int const model = GetParam().model;
  rti1516e::CallbackModel const callbacks = GetParam().callbacks;
  bool const federateFirst = GetParam().federateFirst;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-answers");
    QueueGuard queue(QorTest::uniqueShmName("answers"));
    std::string const managerLog = dir.file("queueManager.log");
    std::unique_ptr<DorazadRun> network;
    std::string settingsText = sharedMemorySettings(queue.name(), mode) + "(setqb RTI_sharedMemExecLogFileName \"" +
                               managerLog + "\")\n(setqb RTI_processingModel " + std::to_string(model) + ")\n";
    if (mode == 2) {
      network = std::make_unique<DorazadRun>(dir);
      ASSERT_TRUE(network->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(network->ready()) << "the dorazad did not answer within the bound";
    }
    std::string const rid = dir.file("shm.rid", sharedRid(false, settingsText));
    std::wstring const onQueue = L"RTI_RID_FILE " + wide(rid);
    std::unique_ptr<ShmDorazad> onShm;
    auto startDorazad = [&](long clients) {
      // The count to wait for is the number of federates already connected plus two: 2 when the
      // dorazad comes first, 3 when the one federate is there before it.
      onShm = std::make_unique<ShmDorazad>(dir, rid);
      return waitFor([&] { return subscribersOf(queue.name()) >= clients; }, 30.0);
    };
    if (mode == 1 && !federateFirst) {
      ASSERT_TRUE(startDorazad(2)) << onShm->log();
    }
    {
      ChildFederate federate([&](ChildFederate& self) {
        // Declared before the RTI ambassador, so it is destroyed after it: connect takes it by
        // reference for the callbacks.
        rti1516e::NullFederateAmbassador ambassador;
        auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
        rti->connect(ambassador, callbacks, onQueue);
        if (federateFirst) {
          // Tells the test that connect has returned. The first destroy then waits for 'g', sent
          // once the dorazad is on the queue, so that the request has someone to answer it.
          self.report(0);
          if (self.awaitWord() != 'g') return 3;
        }
        // First of five answers, which must match the expected array by position: Nope before
        // joining gives 1, Nope while joined to Held 1, Held with its member 2, Held after the
        // resign 3, and Held once more 1.
        self.report(destroyed(*rti, L"Nope"));
        rti->createFederationExecution(L"Held", theVehicles);
        rti->joinFederationExecution(L"member", L"Driver", L"Held");
        self.report(destroyed(*rti, L"Nope"));
        self.report(destroyed(*rti, L"Held"));
        // NO_ACTION is enough, since this federate has registered no objects. The resign must come
        // before the next destroy, which would otherwise get 2 again instead of 3.
        rti->resignFederationExecution(rti1516e::NO_ACTION);
        self.report(destroyed(*rti, L"Held"));
        self.report(destroyed(*rti, L"Held"));
        rti->disconnect();
        return 0;
      });
      if (federateFirst) {
        // Takes the 0 reported after connect, which must be read here so that the loop below
        // starts with the first destroy's answer.
        long long connected = -1;
        ASSERT_TRUE(federate.read(connected, 40000)) << "the federate did not connect";
        ASSERT_TRUE(startDorazad(3)) << onShm->log();
        federate.say('g');
      }
      long long const expected[] = {1, 1, 2, 3, 1};
      char const* const what[] = {"a missing federation", "a missing one while joined elsewhere",
                                  "one with a member", "one without members", "the one just destroyed"};
      for (int i = 0; i < 5; ++i) {
        // Starts at 0, which is none of the codes 1 to 5, so a value left unset cannot pass for an
        // answer.
        long long got = 0;
        ASSERT_TRUE(federate.read(got, 40000)) << "no answer for " << what[i] << ":\n" << QorTest::readFile(managerLog);
        EXPECT_EQ(got, expected[i]) << "destroying " << what[i] << " (4: internal error)";
      }
      EXPECT_EQ(federate.finish(20.0), 0);
    }
    if (onShm) onShm->stop();
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there:\n" << QorTest::readFile(managerLog);
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, ShmAnswers,
                         ::testing::Values(AnswerCase{1, 0, rti1516e::HLA_EVOKED, false},
                                           AnswerCase{1, 0, rti1516e::HLA_EVOKED, true},
                                           AnswerCase{1, 1, rti1516e::HLA_EVOKED, false},
                                           AnswerCase{1, 2, rti1516e::HLA_EVOKED, true},
                                           AnswerCase{1, 3, rti1516e::HLA_IMMEDIATE, false},
                                           AnswerCase{2, 0, rti1516e::HLA_EVOKED, false},
                                           AnswerCase{2, 3, rti1516e::HLA_IMMEDIATE, false}),
                         [](::testing::TestParamInfo<AnswerCase> const& info) {
                           // Test names must be unique within the suite, and the callback model is
                           // not part of them: two rows that differ only in callbacks would clash.
                           // The suffix keeps the two rows of mode 1 with model 0 apart.
                           return "Mode" + std::to_string(info.param.mode) + "Model" + std::to_string(info.param.model) +
                                  (info.param.federateFirst ? "DorazadAfter" : "");
                         });

// Fresh processes, each destroying a missing federation as its very first call, all at once: the queue manager is
// started by whichever of them comes first (bridged to the network) or by the dorazad, or the dorazad comes on
// the queue after them all. Each is answered that the federation does not exist, the first time and the next.
struct FreshCase {
  // dorazadAfter is meant for mode 1: the start after the connects tests this flag alone, whatever
  // the mode.
  int mode;
  int model;
  rti1516e::CallbackModel callbacks;
  bool dorazadAfter;
  // Serves as the test's name suffix as well as its printed value, so it must be unique and hold
  // only letters, digits and underscores.
  char const* name;
};
void PrintTo(FreshCase const& c, std::ostream* out) { *out << c.name; }

class ShmFreshDestroysFederation : public ::testing::TestWithParam<FreshCase> {};

// Two words pace the children. 'c' goes out once all four exist, so their connects compete to be
// first on the queue; 'd' goes out once all have connected and the dorazad is there, so their
// first destroys overlap.
TEST_P(ShmFreshDestroysFederation, FreshProcessesDestroyingAtOnceAreEachAnswered) {
  FreshCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-fresh");
    QueueGuard queue(QorTest::uniqueShmName("fresh"));
    std::string const managerLog = dir.file("queueManager.log");
    std::unique_ptr<DorazadRun> network;
    if (c.mode == 2) {
      network = std::make_unique<DorazadRun>(dir);
      ASSERT_TRUE(network->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(network->ready()) << "the dorazad did not answer within the bound";
    }
    std::string const rid = dir.file(
        "shm.rid", sharedRid(false, sharedMemorySettings(queue.name(), c.mode) + "(setqb RTI_sharedMemExecLogFileName \"" +
                                        managerLog + "\")\n(setqb RTI_processingModel " + std::to_string(c.model) + ")\n"));
    std::wstring const onQueue = L"RTI_RID_FILE " + wide(rid);
    std::unique_ptr<ShmDorazad> onShm;
    if (c.mode == 1 && !c.dorazadAfter) {
      onShm = std::make_unique<ShmDorazad>(dir, rid);
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0)) << onShm->log();
    }
    constexpr int theProcesses = 4;
    std::vector<std::unique_ptr<ChildFederate>> federates;
    for (int i = 0; i < theProcesses; ++i)
      federates.push_back(std::make_unique<ChildFederate>([&](ChildFederate& self) {
        // Without this wait the first child could be connected before the last one is created. The
        // return codes 3 and 4 tell which of the two words was missed.
        if (self.awaitWord(40000) != 'c') return 3;
        rti1516e::NullFederateAmbassador ambassador;
        auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
        rti->connect(ambassador, c.callbacks, onQueue);
        self.report(0);
        if (self.awaitWord(40000) != 'd') return 4;
        self.report(destroyed(*rti, L"Nope"));
        self.report(destroyed(*rti, L"Nope"));
        rti->disconnect();
        return 0;
      }));
    for (auto& f : federates) f->say('c');
    for (int i = 0; i < theProcesses; ++i) {
      // Reading every child's 0 proves that all four are connected before a late dorazad starts,
      // and leaves only the two destroy answers to be read.
      long long connected = -1;
      ASSERT_TRUE(federates[i]->read(connected, 40000)) << "federate " << i << " did not connect:\n"
                                                        << QorTest::readFile(managerLog);
    }
    if (c.dorazadAfter) {
      onShm = std::make_unique<ShmDorazad>(dir, rid);
      // Four connected processes plus two makes 6 subscribers, the same rule as 2 when no federate
      // has connected yet.
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= theProcesses + 2; }, 30.0)) << onShm->log();
    }
    for (auto& f : federates) f->say('d');
    for (int i = 0; i < theProcesses; ++i)
      for (char const* which : {"first", "second"}) {
        // Answers are taken federate by federate, not as they arrive, so a quick one from the last
        // child is looked at only after those of the others.
        long long got = 0;
        ASSERT_TRUE(federates[i]->read(got, 40000)) << "federate " << i << ": no answer to its " << which
                                                    << " destroy:\n" << QorTest::readFile(managerLog);
        EXPECT_EQ(got, 1) << "federate " << i << ", its " << which << " destroy (4: internal error)";
      }
    for (int i = 0; i < theProcesses; ++i) EXPECT_EQ(federates[i]->finish(20.0), 0) << "federate " << i;
    if (onShm) onShm->stop();
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there:\n" << QorTest::readFile(managerLog);
  });
}

// Three bridged rows, then two with the dorazad on the queue first and two with it last. The
// immediate callback model is paired with processing model 3 only.
INSTANTIATE_TEST_SUITE_P(
    Starters, ShmFreshDestroysFederation,
    ::testing::Values(FreshCase{2, 0, rti1516e::HLA_EVOKED, false, "BridgedModel0"},
                      FreshCase{2, 1, rti1516e::HLA_EVOKED, false, "BridgedModel1"},
                      FreshCase{2, 3, rti1516e::HLA_IMMEDIATE, false, "BridgedModel3"},
                      FreshCase{1, 0, rti1516e::HLA_EVOKED, false, "DorazadFirstModel0"},
                      FreshCase{1, 2, rti1516e::HLA_EVOKED, false, "DorazadFirstModel2"},
                      FreshCase{1, 0, rti1516e::HLA_EVOKED, true, "DorazadAfterModel0"},
                      FreshCase{1, 3, rti1516e::HLA_IMMEDIATE, true, "DorazadAfterModel3"}),
    [](::testing::TestParamInfo<FreshCase> const& info) { return std::string(info.param.name); });

}  // namespace

// Federates on the shared-memory queue alone that create and join while the dorazad is still starting: with the
// README's settings (only the mode and the queue's name added to the common RID), the dorazad and eight federates
// start at once. A request written to the queue before the dorazad subscribed would be lost; each federate's
// create waits for the dorazad instead, and all of them join the one federation. Real processes through the
// standard API, in a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;

// The README's RID for the dorazad and its federates, on the queue of that name.
std::string readmeRid(std::string const& queue) {
  return "(setqb RTI_useDorAzad 1)\n(setqb RTI_configureConnectionWithRid 1)\n"
         "(setqb RTI_tcpForwarderAddr \"127.0.0.1\")\n(setqb RTI_tcpPort 4000)\n"
         "(setqb RTI_destAddrString \"239.64.17.2\")\n(setqb RTI_sharedMemoryMode 1)\n"
         "(setqb RTI_sharedMemoryName \"" +
         queue + "\")\n";
}

// What a federate got: 1 created, 2 found it created, then 3 joined; 5 and up an exception, named in its log.
long long createAndJoin(rti1516e::RTIambassador& rti, std::wstring const& name) {
  long long got = 0;
  try {
    rti.createFederationExecution(L"EarlyCreate", theVehicles);
    got = 1;
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    got = 2;
  } catch (rti1516e::Exception const& e) {
    std::wcout << L"create: " << e.what() << std::endl;
    return 5;
  }
  try {
    rti.joinFederationExecution(name, L"Driver", L"EarlyCreate");
  } catch (rti1516e::Exception const& e) {
    std::wcout << L"join: " << e.what() << std::endl;
    return 6;
  }
  return got == 1 ? 3 : 4;
}

}  // namespace

// How long after the dorazad's start the federates connect: with it, and in the two seconds after, while the
// dorazad is on its way to the queue.
class ShmEarlyCreate : public ::testing::TestWithParam<int> {};

TEST_P(ShmEarlyCreate, FederatesCreatingAsTheDorazadStartsAllJoin) {
  int const delayMillis = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    QorTest::TempDir dir("shm-early");
    QueueGuard queue(QorTest::uniqueShmName("early"));
    std::string const rid = dir.file("rid.wix", readmeRid(queue.name()));
    constexpr int theFederates = 8;
    std::vector<std::string> logs;
    for (int i = 0; i < theFederates; ++i) logs.push_back(dir.file("federate" + std::to_string(i) + ".log"));
    std::vector<std::unique_ptr<ChildFederate>> federates;
    for (int i = 0; i < theFederates; ++i)
      federates.push_back(std::make_unique<ChildFederate>([&, i](ChildFederate& self) {
        if (!std::freopen(logs[i].c_str(), "w", stdout)) return 7;
        ::dup2(::fileno(stdout), 2);
        if (self.awaitWord(40000) != 'c') return 8;
        rti1516e::NullFederateAmbassador ambassador;
        auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
        rti->connect(ambassador, rti1516e::HLA_EVOKED, L"RTI_RID_FILE " + std::wstring(rid.begin(), rid.end()));
        long long const got = createAndJoin(*rti, L"driver" + std::to_wstring(i));
        std::fflush(stdout);
        self.report(got);
        if (self.awaitWord(40000) != 'q') return 9;
        if (got == 3 || got == 4) rti->resignFederationExecution(rti1516e::NO_ACTION);
        rti->disconnect();
        std::fflush(stdout);
        return 0;
      }));
    ShmDorazad dorazad(dir, rid);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMillis));
    for (auto& f : federates) f->say('c');
    int created = 0;
    for (int i = 0; i < theFederates; ++i) {
      long long got = 0;
      ASSERT_TRUE(federates[i]->read(got, 60000)) << "federate " << i << " did not answer\n"
                                                  << QorTest::readFile(logs[i]) << dorazad.log();
      EXPECT_TRUE(got == 3 || got == 4) << "federate " << i << " got " << got << "\n" << QorTest::readFile(logs[i]);
      if (got == 3) ++created;
    }
    EXPECT_EQ(created, 1);
    for (auto& f : federates) f->say('q');
    for (int i = 0; i < theFederates; ++i)
      EXPECT_EQ(federates[i]->finish(30.0), 0) << "federate " << i << "\n" << QorTest::readFile(logs[i]);
    dorazad.stop();
    EXPECT_TRUE(queue.endedByItself(20.0)) << "the queue manager is still there";
  });
}

INSTANTIATE_TEST_SUITE_P(Delays, ShmEarlyCreate, ::testing::Values(0, 1000, 2000),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "After" + std::to_string(info.param) + "ms";
                         });

// With no dorazad coming at all, the create still fails, and the federate is told first that no dorazad is on the
// queue, rather than only that nothing answered.
TEST(ShmEarlyCreate, WithoutADorazadTheFederateIsToldNoneIsOnTheQueue) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    QorTest::TempDir dir("shm-early");
    QueueGuard queue(QorTest::uniqueShmName("nodaz"));
    std::string const rid =
        dir.file("rid.wix", readmeRid(queue.name()) + "(setqb RTI_responseInterval 0.5)\n");
    QorTest::ChildResult const run = QorTest::runInChild(
        [&] {
          rti1516e::NullFederateAmbassador ambassador;
          auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
          rti->connect(ambassador, rti1516e::HLA_EVOKED, L"RTI_RID_FILE " + std::wstring(rid.begin(), rid.end()));
          long long const got = createAndJoin(*rti, L"alone");
          rti->disconnect();
          return static_cast<int>(got);
        },
        90);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find("No dorazad is on the shared memory queue " + queue.name()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("no response from dorazad"), std::string::npos) << run.output;
    EXPECT_TRUE(queue.endedByItself(20.0)) << "the queue manager is still there";
  });
}

// The first client finds no queue, starts the queue manager once and subscribes on one of its later tries, a
// response interval and a second apart: the dorazad gets on the queue that way, and a federate then creates and
// joins through it.
TEST(ShmEarlyCreate, TheFirstClientStartsTheManagerAndSubscribesOnALaterTry) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    QorTest::TempDir dir("shm-start");
    QueueGuard queue(QorTest::uniqueShmName("start"));
    std::string const rid = dir.file("rid.wix", readmeRid(queue.name()) + "(setqb RTI_responseInterval 0.5)\n");
    ShmDorazad dorazad(dir, rid);
    ASSERT_TRUE(dorazad.awaitRunning(60.0)) << dorazad.log();
    std::string const log = dorazad.log();
    std::size_t const creating = log.find("Creating shared memory connection\n");
    EXPECT_NE(creating, std::string::npos) << log;
    EXPECT_NE(log.find("Connected to shared memory\n", creating), std::string::npos) << log;
    QorTest::ChildResult const run = QorTest::runInChild(
        [&] {
          rti1516e::NullFederateAmbassador ambassador;
          auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
          rti->connect(ambassador, rti1516e::HLA_EVOKED, L"RTI_RID_FILE " + std::wstring(rid.begin(), rid.end()));
          long long const got = createAndJoin(*rti, L"first");
          if (got == 3) rti->resignFederationExecution(rti1516e::NO_ACTION);
          if (got == 3) rti->destroyFederationExecution(L"EarlyCreate");
          rti->disconnect();
          return static_cast<int>(got);
        },
        90);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 3) << run.output;
    dorazad.stop();
    EXPECT_TRUE(queue.endedByItself(20.0)) << "the queue manager is still there";
  });
}

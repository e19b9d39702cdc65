// A federation on the host's shared-memory queue alone (the dorazad on it too) of a federate written to the
// HLA 1.3 API (this process, on liblrc13) and one written to the 1516-2010 API (the program
// rti1516_partner2010): the HLA 1.3 ambassador joins the queue as the 1516-2010 one does, and objects,
// interactions and time advance go between them as over the network. Whichever process comes first starts its
// own generation's queue manager, which serves both; at the end it has gone by itself and left no segment or
// key file.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <RTI.hh>
#include <chrono>
#include <climits>
#include <fedtime.hh>
#include <memory>
#include <ostream>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "partner2010Run13.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace fed13;
using namespace shmtest;

char const* const theFederation = "Shm13";

// The program a process runs, by the name of its file.
std::string programOf(pid_t pid) {
  char path[PATH_MAX] = {};
  ssize_t const length = ::readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), path, sizeof path - 1);
  if (length <= 0) return std::string();
  std::string const program(path, static_cast<std::size_t>(length));
  return program.substr(program.rfind('/') + 1);
}

struct QueueCase {
  char const* name;
  // The HLA 1.3 federate is made before the dorazad starts, so that it is the queue's first client.
  bool federateFirst;
  int model;
  // The queue manager that the first client starts.
  char const* manager;
};
void PrintTo(QueueCase const& c, std::ostream* out) { *out << c.name; }

class Shm13Federation : public testing::TestWithParam<QueueCase> {};

TEST_P(Shm13Federation, AnHla13AndA2010FederateOnTheQueueExchangeObjectsInteractionsAndTime) {
  QueueCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm13");
    QueueGuard queue(QorTest::uniqueShmName("fed13"));
    std::string const rid = dir.file(
        "shm.rid", daztest::sharedRid(true, sharedMemorySettings(queue.name(), 1) + theInterop +
                                                "(setqb RTI_processingModel " + std::to_string(c.model) +
                                                ")\n(setqb RTI_resignResponseEnabled 1)\n"
                                                "(setqb RTI_flushTimeoutInterval 0.2)\n(setqb RTI_timeMgmt 1)\n"
                                                "(setqb RTI_momServiceAvailable 0)\n"));
    ::setenv("RTI_RID_FILE", rid.c_str(), 1);
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    Recorder federate;
    std::unique_ptr<Partner2010> partnerRun;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      if (c.federateFirst) {
        rti = std::make_unique<RTI::RTIambassador>();
        EXPECT_EQ(subscribersOf(queue.name()), 2) << "the queue manager and the federate";
      }
      ShmDorazad dorazad(dir, rid);
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= (c.federateFirst ? 3 : 2); }, 30.0))
          << "the dorazad did not come up on the queue:\n"
          << dorazad.log();
      EXPECT_EQ(programOf(queueManagerOf(queue.name())), c.manager);
      if (!rti) rti = std::make_unique<RTI::RTIambassador>();
      rti->createFederationExecution(theFederation, theVehicles.c_str());
      rti->joinFederationExecution("Member13", theFederation, &federate);
      exchangeWithPartner(*rti, federate, partnerRun, "RTI_RID_FILE " + rid, theFederation, true);
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      for (int attempt = 0;; ++attempt) {
        try {
          rti->destroyFederationExecution(theFederation);
          break;
        } catch (RTI::FederatesCurrentlyJoined const&) {
          if (attempt >= 40) throw;
          ::usleep(100000);
        }
      }
      rti.reset();
      dorazad.stop();
      std::string const log = dorazad.log();
      EXPECT_EQ(log.find("broken"), std::string::npos) << log;
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "; partner: " << (partnerRun && partnerRun->run ? partnerRun->run->errors() : "");
    }
    // With the last subscriber gone the queue manager ends by itself and takes its segment and key file along.
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there";
  });
}

// The queue manager killed under a joined HLA 1.3 federate: its next ticks end in the HLA 1.3 broken-connection
// error, whose text names the queue manager, instead of waiting in silence.
TEST(Shm13FederationLoss, AKilledQueueManagerIsSeenAsABrokenConnection) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm13-loss");
    QueueGuard queue(QorTest::uniqueShmName("loss13"));
    std::string const rid = dir.file(
        "shm.rid",
        daztest::sharedRid(false, sharedMemorySettings(queue.name(), 1) +
                                      "(setqb RTI_resignResponseEnabled 1)\n(setqb RTI_momServiceAvailable 0)\n"));
    ::setenv("RTI_RID_FILE", rid.c_str(), 1);
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    ShmDorazad dorazad(dir, rid);
    ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0)) << dorazad.log();
    Forked member(60, [](int up, int down) -> std::string {
      Recorder federate;
      RTI::RTIambassador rti;
      rti.createFederationExecution("Lost13", theVehicles.c_str());
      rti.joinFederationExecution("Member13", "Lost13", &federate);
      say(up, 'j');
      if (hear(down, 30000) != 'k') return "never told the queue manager was killed";
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::chrono::steady_clock::now() < deadline) {
        try {
          rti.tick(0.05, 0.1);
        } catch (RTI::RTIinternalError const& e) {
          std::string const reason = e._reason ? e._reason : "";
          return reason ==
                         "RTI: connection to federation has been broken.             Perhaps the dorazad or Shared "
                         "Memory Manager is no longer running."
                     ? ""
                     : "another reason: " + reason;
        }
      }
      return "no error within 10 s";
    });
    ASSERT_TRUE(member.started());
    ASSERT_EQ(member.hear(40000), 'j') << member.report(1000);
    pid_t const manager = queueManagerOf(queue.name());
    ASSERT_GT(manager, 0);
    ::kill(manager, SIGKILL);
    member.say('k');
    EXPECT_EQ(member.report(30000), "");
    dorazad.stop();
  });
}

INSTANTIATE_TEST_SUITE_P(Starters, Shm13Federation,
                         testing::Values(QueueCase{"DorazadStartsTheQueue", false, 0, "shmqueued1516e"},
                                         QueueCase{"Hla13FederateStartsTheQueue", true, 1, "shmqueued"}),
                         [](testing::TestParamInfo<QueueCase> const& info) { return std::string(info.param.name); });

}  // namespace

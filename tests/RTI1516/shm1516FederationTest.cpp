// A federation on the host's shared-memory queue alone (the dorazad on it too) of a federate written to the
// 1516-2000 API (this process) and one written to the 1516-2010 API (the program rti1516_partner2010): the
// 1516-2000 ambassador joins the queue as the 1516-2010 one does, and objects, interactions and time advance go
// between them as over the network. Whichever process comes first starts its own generation's queue manager,
// which serves both; at the end it has gone by itself and left no segment or key file.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "dorazad1516.h"
#include "federation1516.h"
#include "partner2010Run.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace fed1516;
using namespace shmtest;

std::wstring const theFederation = L"Shm2000";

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
  // The 1516-2000 federate is made before the dorazad starts, so that it is the queue's first client.
  bool federateFirst;
  int model;
  // The queue manager that the first client starts.
  char const* manager;
};
void PrintTo(QueueCase const& c, std::ostream* out) { *out << c.name; }

class Shm1516Federation : public testing::TestWithParam<QueueCase> {};

TEST_P(Shm1516Federation, FederatesOfBothGenerationsOnTheQueueExchangeObjectsInteractionsAndTime) {
  QueueCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm2000");
    QueueGuard queue(QorTest::uniqueShmName("fed2000"));
    std::string const rid = dir.file(
        "shm.rid", daztest::sharedRid(false, sharedMemorySettings(queue.name(), 1) + "(setqb RTI_processingModel " +
                                                 std::to_string(c.model) +
                                                 ")\n(setqb RTI_resignResponseEnabled 1)\n"
                                                 "(setqb RTI_flushTimeoutInterval 0.2)\n(setqb RTI_timeMgmt 1)\n"));
    std::wstring const settings = L"RTI_RID_FILE " + std::wstring(rid.begin(), rid.end());
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    std::unique_ptr<rti1516::RTIambassador> rti;
    if (c.federateFirst) {
      rti = ambassador(settings);
      EXPECT_EQ(subscribersOf(queue.name()), 2) << "the queue manager and the federate";
    }
    {
      ShmDorazad dorazad(dir, rid);
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= (c.federateFirst ? 3 : 2); }, 30.0))
          << "the dorazad did not come up on the queue:\n"
          << dorazad.log();
      pid_t const manager = queueManagerOf(queue.name());
      EXPECT_EQ(programOf(manager), c.manager);
      if (!rti) rti = ambassador(settings);
      Recorder federate;
      rti->createFederationExecution(theFederation, theVehicles, L"HLAfloat64Time");
      rti->joinFederationExecution(L"Member2000", theFederation, federate);
      exchangeWithPartner(*rti, federate, settings, theFederation, true);
      rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
      destroyOnceResigned(*rti, theFederation);
      rti.reset();
      dorazad.stop();
      std::string const log = dorazad.log();
      EXPECT_EQ(log.find("broken"), std::string::npos) << log;
    }
    // With the last subscriber gone the queue manager ends by itself and takes its segment and key file along.
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there";
  });
}

INSTANTIATE_TEST_SUITE_P(Starters, Shm1516Federation,
                         testing::Values(QueueCase{"DorazadStartsTheQueue", false, 0, "shmqueued1516e"},
                                         QueueCase{"Federate2000StartsTheQueue", true, 1, "shmqueued1516"}),
                         [](testing::TestParamInfo<QueueCase> const& info) { return std::string(info.param.name); });

}  // namespace

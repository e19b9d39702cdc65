// A dorazad whose shared-memory queue is gone (its queue manager killed, the segment removed) while no federate
// uses it: nobody can reach it any more, so it says so once and ends as a failure, without a busy loop or a log
// that grows for as long as it runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;

std::size_t occurrences(std::string const& text, std::string const& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ShmQueueLost, AnIdleDorazadWhoseQueueIsGoneSaysSoOnceAndEnds) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-queue-lost");
    QueueGuard queue(QorTest::uniqueShmName("lost"));
    std::string const rid = dir.file("shm.rid", sharedRid(false, sharedMemorySettings(queue.name(), 1)));
    ShmDorazad dorazad(dir, rid);
    ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0)) << dorazad.log();
    ASSERT_TRUE(dorazad.awaitRunning(30.0)) << "the dorazad never got to its loop:\n" << dorazad.log();
    // The dorazad waits for traffic; the queue goes away under it.
    queue.cleanUp();
    int status = 0;
    ASSERT_TRUE(dorazad.endedByItself(20.0, status)) << "the dorazad goes on:\n" << dorazad.log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << dorazad.log();
    std::string const log = dorazad.log();
    EXPECT_EQ(occurrences(log, "dorazad: lost its shared memory queue \"" + queue.name() + "\""), 1u) << log;
    EXPECT_LE(occurrences(log, "failed"), 1u) << log;
    EXPECT_LT(log.size(), 16384u) << log;
  });
}

}  // namespace

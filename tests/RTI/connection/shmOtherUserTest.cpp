// A queue segment made by another user of the host is never attached: its owner could change the traffic under
// us. An unprivileged user (nobody) makes the segment under the queue's name in a child; the test's process, as
// root, then finds it through the same key file and must be refused by the pools, by the queue an LRC attaches
// to, and by the queue manager program in each of its creation modes, which also leaves the segment alone.
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzShmPool.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "privateNetns.h"
#include "programRun.h"
#include "runInChild.h"
#include "shmConnectRefused.h"
#include "shmFederation.h"
#include "smSubscribableMessageQueue.h"
#include "tempDir.h"

namespace {

using namespace shmtest;

constexpr uid_t theOtherUser = 65534;
constexpr gid_t theOtherGroup = 65534;

bool protectedRegularFiles() {
  std::ifstream in("/proc/sys/fs/protected_regular");
  int value = 0;
  return (in >> value) && value != 0;
}

// The queue's segment as the other user makes it, in a child that keeps it until the test lets go.
class OtherUsersQueue {
 public:
  explicit OtherUsersQueue(std::string const& name) : myName(name) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(release) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    std::fflush(nullptr);
    myChild = ::fork();
    if (myChild == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      ::alarm(60);
      char result = 'n';
      // The group first: once the user is nobody it may no longer change its group.
      if (::setgid(theOtherGroup) == 0 && ::setuid(theOtherUser) == 0 && ::geteuid() == theOtherUser) {
        try {
          QORRti::DtSharedMemoryPoolManager__rti__ pool(name.c_str(), DtRtiSubscribableMessageQueue::poolSize(64, 256),
                                                        QORRti::DtShmPoolExclusive);
          result = 'y';
          (void)!::write(ready[1], &result, 1);
          char ignored;
          (void)!::read(release[0], &ignored, 1);  // the test's end closes the pipe
          ::_exit(0);
        } catch (...) {
        }
      }
      (void)!::write(ready[1], &result, 1);
      ::_exit(1);
    }
    ::close(ready[1]);
    ::close(release[0]);
    myRelease = release[1];
    char answer = 0;
    myMade = myChild > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  ~OtherUsersQueue() {
    if (myRelease >= 0) ::close(myRelease);
    if (myChild > 0) {
      int status = 0;
      if (!QorTest::waitChild(myChild, status, 10.0)) ::kill(myChild, SIGKILL);
    }
    // The segment goes with its owner; the key file stays behind it and is removed here, as anything left over.
    int const id = segmentOf(myName);
    if (id >= 0) ::shmctl(id, IPC_RMID, nullptr);
    ::unlink(QORRti::DtShmKeyFileName(myName.c_str()).c_str());
  }
  OtherUsersQueue(OtherUsersQueue const&) = delete;
  OtherUsersQueue& operator=(OtherUsersQueue const&) = delete;
  bool made() const { return myMade; }
  pid_t owner() const { return myChild; }

 private:
  std::string myName;
  pid_t myChild = -1;
  int myRelease = -1;
  bool myMade = false;
};

class ShmOtherUser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    // With protected regular files even root may not open the other user's key file in /tmp: a refusal too, but
    // one before the segment's owner is looked at.
    if (protectedRegularFiles()) GTEST_SKIP() << "fs.protected_regular keeps root from the other user's key file";
    queue = std::make_unique<OtherUsersQueue>(name);
    ASSERT_TRUE(queue->made()) << "nobody could not make the segment";
    segment = segmentOf(name);
    ASSERT_GE(segment, 0);
    shmid_ds info{};
    ASSERT_EQ(::shmctl(segment, IPC_STAT, &info), 0);
    ASSERT_EQ(info.shm_perm.uid, theOtherUser);
  }
  void TearDown() override { queue.reset(); }

  // The segment is still the other user's, untouched by what the test did.
  void expectSegmentLeftAlone() {
    shmid_ds info{};
    ASSERT_EQ(segmentOf(name), segment) << "the other user's segment was replaced";
    ASSERT_EQ(::shmctl(segment, IPC_STAT, &info), 0);
    EXPECT_EQ(info.shm_perm.uid, theOtherUser);
    EXPECT_EQ(info.shm_nattch, 1u) << "someone besides its owner is attached";
  }

  std::string name = QorTest::uniqueShmName("otheruser");
  std::unique_ptr<OtherUsersQueue> queue;
  int segment = -1;
};

TEST_F(ShmOtherUser, EveryPoolAndTheQueueRefuseTheSegment) {
  using QORRti::DtShmPoolCreationMode_enum;
  auto queuePool = [&](DtShmPoolCreationMode_enum mode, unsigned long size) {
    return [this, mode, size] { QORRti::DtSharedMemoryPoolManager__rti__ m(name.c_str(), size, mode); };
  };
  // A manager asks for its own size: smaller than the segment (it would fit) or larger (it would not).
  unsigned long const smaller = 4096;
  unsigned long const larger = 1ul << 22;
  struct Case {
    char const* what;
    std::function<void()> open;
  } const cases[] = {
      {"pool client", [&] { QORRti::DtSharedMemoryPoolClient client(name.c_str()); }},
      {"pool manager, smaller", [&] { QORRti::DtSharedMemoryPoolManager manager(name.c_str(), smaller); }},
      {"pool manager, larger", [&] { QORRti::DtSharedMemoryPoolManager manager(name.c_str(), larger); }},
      {"queue pool client", [&] { QORRti::DtSharedMemoryPoolClient__rti__ client(name.c_str()); }},
      {"queue pool, create or attach, smaller", queuePool(QORRti::DtShmPoolCreateOrAttach, smaller)},
      {"queue pool, create or attach, larger", queuePool(QORRti::DtShmPoolCreateOrAttach, larger)},
      {"queue pool, exclusive", queuePool(QORRti::DtShmPoolExclusive, smaller)},
      {"queue pool, graceful takeover, smaller", queuePool(QORRti::DtShmPoolGracefulTakeover, smaller)},
      {"queue pool, graceful takeover, larger", queuePool(QORRti::DtShmPoolGracefulTakeover, larger)},
      {"queue pool, ruthless takeover", queuePool(QORRti::DtShmPoolRuthlessTakeover, larger)},
      // What an LRC's shared-memory socket attaches to; the pool's refusal is its cause.
      {"queue", [&] { DtRtiSubscribableMessageQueue q(name.c_str()); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream text;
    try {
      c.open();
      ADD_FAILURE() << "attached to the other user's segment";
    } catch (QORRti::DtException const& e) {
      text << e;
    }
    EXPECT_NE(text.str().find(name + " belongs to another user"), std::string::npos) << text.str();
    expectSegmentLeftAlone();
  }
}

TEST_F(ShmOtherUser, TheQueueManagerProgramRefusesItInEveryMode) {
  QorTest::TempDir dir{"shmotheruser"};
  std::string const rid =
      dir.file("queue.rid", "(setqb RTI_useDorAzad 1)\n(setqb RTI_notifyLevel 2)\n" + sharedMemorySettings(name, 1));
  QorTest::ProgramRun::Environment const environment{{"RTI_ASSISTANT_DISABLE", "1"}};
  struct Case {
    char const* mode;
    std::vector<std::string> args;
  } const cases[] = {
      {"exclusive", {"-D"}},
      {"graceful takeover", {"-D", "-t"}},
      {"ruthless takeover", {"-D", "-k"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.mode);
    std::string const log = dir.file(std::string("manager") + c.args.back() + ".log");
    std::vector<std::string> args = {"-l", log};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-R", rid});
    QorTest::ProgramRun manager("shmqueued1516e", args, environment);
    EXPECT_EQ(manager.waitForExit(10.0), 0) << manager.output() << manager.errors();
    EXPECT_TRUE(
        waitFor([&] { return QorTest::readFile(log).find("belongs to another user") != std::string::npos; }, 10.0))
        << QorTest::readFile(log) << manager.output() << manager.errors();
    // The daemon it started gave up: nobody but the owner made or holds a segment of the name.
    EXPECT_EQ(queueManagerOf(name), queue->owner());
    expectSegmentLeftAlone();
  }
}

// A federate configured for the queue starts the queue manager, which refuses too; connect then fails with a text
// that says why, rather than telling the user to start a queue manager.
TEST_F(ShmOtherUser, AFederateOnTheQueueFailsToConnectAndIsToldWhy) {
  QorTest::TempDir dir{"shmotheruser-fed"};
  std::string const rid = dir.file("fed.rid", daztest::sharedRid(false, sharedMemorySettings(name, 1)));
  expectConnectRefusedWith(rid, L"belongs to another user");
  EXPECT_EQ(queueManagerOf(name), queue->owner());
  expectSegmentLeftAlone();
}

}  // namespace

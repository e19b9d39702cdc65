// A segment that another process of the user writes into: a federate joined on the queue, with the dorazad and the
// queue manager on it too, while the test overwrites words of the queue's header. Whatever the words, no process
// crashes or spins; a queue that can no longer be used is reported once, the federate is told its connection is
// lost, the queue manager ends and takes the segment along, the dorazad says so once and ends; a lock word that
// names a thread which is gone is taken over and the federation goes on.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <sys/shm.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "idleCheck.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "smSubscribableMessageQueue.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;
using Queue = DtRtiSubscribableMessageQueue;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

std::size_t occurrences(std::string const& text, std::string const& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Writes the words into the queue's segment, as another process of the user could.
bool overwrite(std::string const& name, std::vector<std::pair<unsigned int, std::uint32_t>> const& words) {
  int const id = segmentOf(name);
  if (id < 0) return false;
  void* address = ::shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) return false;
  for (auto const& word : words) std::memcpy(static_cast<char*>(address) + word.first, &word.second, 4);
  ::shmdt(address);
  return true;
}

struct DamageCase {
  char const* name;
  std::vector<std::pair<unsigned int, std::uint32_t>> words;
  // The queue cannot be used any more: the federate is told, the queue manager ends.
  bool lost;
};
void PrintTo(DamageCase const& c, std::ostream* out) { *out << c.name; }

// The lock's 56 bytes filled as a damaged pthread object would be, naming as holder a thread id no process has.
std::vector<std::pair<unsigned int, std::uint32_t>> lockGarbage() {
  std::vector<std::pair<unsigned int, std::uint32_t>> words{{Queue::theRdWrLockOffset, 0x3ffffff0u}};
  for (unsigned int i = 1; i < 14; ++i) words.emplace_back(Queue::theRdWrLockOffset + 4 * i, 0xdeadbeefu * i);
  return words;
}

class ShmDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ShmDamage, NoWordOfTheSegmentMakesAProcessCrashOrSpin) {
  DamageCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-damage");
    QueueGuard queue(QorTest::uniqueShmName("damage"));
    std::string const managerLog = dir.file("queueManager.log");
    std::string const rid = dir.file(
        "shm.rid", sharedRid(false, sharedMemorySettings(queue.name(), 1) + "(setqb RTI_sharedMemExecLogFileName \"" +
                                        managerLog + "\")\n(setqb RTI_notifyLevel 2)\n"));
    std::wstring const settings = L"RTI_RID_FILE " + wide(rid);
    ShmDorazad dorazad(dir, rid);
    ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0)) << dorazad.log();
    pid_t const manager = queueManagerOf(queue.name());
    ChildFederate member([&](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connectedWith(federate, settings);
      createIfMissing(*rti, L"Damaged", theVehicles);
      rti->joinFederationExecution(L"member", L"Driver", L"Damaged");
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
      rti->publishObjectClassAttributes(vehicle, {position});
      rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
      rti1516e::VariableLengthData const value(std::string("12345678").data(), 8);
      self.report(1);
      if (self.awaitWord() != 'd') return 3;
      // Services keep writing to the queue while the test looks; a lost queue ends them with the broken connection.
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (std::chrono::steady_clock::now() < deadline) {
        try {
          rti->evokeMultipleCallbacks(0.05, 0.1);
          rti->updateAttributeValues(car, {{position, value}}, value);
          if (self.awaitWord(1) == 'q') {
            rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
            rti->destroyFederationExecution(L"Damaged");
            rti->disconnect();
            self.report(3);
            return 0;
          }
        } catch (rti1516e::RTIinternalError const& e) {
          std::wstring const text = e.what();
          self.report(text.find(L"connection to federation has been broken") != std::wstring::npos ? 2 : 5);
          return 0;
        }
      }
      self.report(4);
      return 0;
    });
    long long step = 0;
    ASSERT_TRUE(member.read(step, 40000)) << dorazad.log();
    ASSERT_EQ(step, 1);
    ASSERT_TRUE(overwrite(queue.name(), c.words));
    member.say('d');
    if (c.lost) {
      ASSERT_TRUE(member.read(step, 30000)) << "the federate did not hear of the damage";
      EXPECT_EQ(step, 2) << "4: still working after the damage, 5: another text";
      // The queue manager ends and takes the damaged segment along, having reported the damage at most once (the
      // others may all have left before it looked again).
      EXPECT_TRUE(queue.endedByItself(20.0)) << QorTest::readFile(managerLog);
      EXPECT_LE(occurrences(QorTest::readFile(managerLog), "is damaged"), 1u) << QorTest::readFile(managerLog);
    } else {
      // Taken over from the thread that is gone: the federation works on.
      std::this_thread::sleep_for(std::chrono::seconds(2));
      member.say('q');
      ASSERT_TRUE(member.read(step, 30000));
      EXPECT_EQ(step, 3) << "the federation did not go on after the lock was taken over";
      EXPECT_EQ(::kill(manager, 0), 0) << "the queue manager is gone:\n" << QorTest::readFile(managerLog);
    }
    EXPECT_EQ(member.finish(20.0), 0) << "the federate crashed";
    if (c.lost) {
      // The dorazad, which no federate can reach any more, says so once and ends as a failure.
      int status = 0;
      ASSERT_TRUE(dorazad.endedByItself(20.0, status)) << "the dorazad goes on:\n" << dorazad.log();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << dorazad.log();
      EXPECT_EQ(occurrences(dorazad.log(), "dorazad: lost its shared memory queue \"" + queue.name() + "\""), 1u)
          << dorazad.log();
      EXPECT_LT(dorazad.log().size(), 16384u) << dorazad.log();
    } else {
      // The dorazad neither crashed nor spins.
      ASSERT_EQ(::kill(dorazad.pid(), 0), 0) << "the dorazad is gone:\n" << dorazad.log();
      QorTest::expectIdle({{"dorazad", dorazad.pid()}});
      std::string const first = dorazad.log();
      std::this_thread::sleep_for(std::chrono::seconds(2));
      EXPECT_LT(dorazad.log().size() - first.size(), 4096u) << "the dorazad's log grows fast:\n" << dorazad.log();
    }
    EXPECT_LE(occurrences(dorazad.log(), "is damaged"), 1u) << dorazad.log();
    dorazad.stop();
    EXPECT_TRUE(queue.endedByItself(15.0)) << QorTest::readFile(managerLog);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Words, ShmDamage,
    ::testing::Values(DamageCase{"BackOutsideTheRing", {{Queue::theBackOffset, 0xfffffff0u}}, true},
                      DamageCase{"BucketCountChanged", {{Queue::theBucketCountOffset, 7u}}, true},
                      // The ready state another build's queue manager leaves: its words lie elsewhere.
                      DamageCase{"ReadyInAnotherLayout", {{Queue::theStateOffset, Queue::theReadyState}}, true},
                      DamageCase{"FrontsOutsideTheRing",
                                 {{Queue::frontOffset(Queue::theMaxSubscribers - 1), 0x7fffffffu},
                                  {Queue::frontOffset(Queue::theMaxSubscribers - 2), 0x7fffffffu},
                                  {Queue::frontOffset(0), 0x7fffffffu}},
                                 true},
                      DamageCase{"LockHeldByALiveProcess", {{Queue::theRdWrLockOffset, 1u}}, true},
                      DamageCase{"LockOfAThreadThatIsGone", lockGarbage(), false}),
    [](::testing::TestParamInfo<DamageCase> const& info) { return info.param.name; });

}  // namespace

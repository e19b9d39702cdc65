// Creating and destroying federation executions at the same moment, through the dorazad by ambassadors of one
// process and by federates of several, and without it: every answer is the one to its own request.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

// What a create or destroy answered.
enum Answer : long long { Ok = 0, Exists = 1, Missing = 2, Joined = 3, Other = 9 };

char const* nameOf(long long answer) {
  switch (answer) {
    case Ok:
      return "ok";
    case Exists:
      return "FederationExecutionAlreadyExists";
    case Missing:
      return "FederationExecutionDoesNotExist";
    case Joined:
      return "FederatesCurrentlyJoined";
    default:
      return "another exception";
  }
}

// Runs the service and names its answer; the text of an unexpected exception goes to *other.
Answer answerOf(std::function<void()> const& call, std::wstring* other = nullptr) {
  try {
    call();
    return Ok;
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    return Exists;
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    return Missing;
  } catch (rti1516e::FederatesCurrentlyJoined const&) {
    return Joined;
  } catch (rti1516e::Exception const& e) {
    if (other) *other = e.what();
    return Other;
  }
}

// Lets a fixed number of threads start each phase together; a wait gives up after the bound.
class Gate {
 public:
  explicit Gate(int parties) : myParties(parties) {}
  bool pass() {
    std::unique_lock<std::mutex> lock(myMutex);
    unsigned long const phase = myPhase;
    if (++myArrived == myParties) {
      myArrived = 0;
      ++myPhase;
      myWake.notify_all();
      return true;
    }
    return myWake.wait_for(lock, std::chrono::seconds(60), [&] { return myPhase != phase; });
  }

 private:
  std::mutex myMutex;
  std::condition_variable myWake;
  int const myParties;
  int myArrived = 0;
  unsigned long myPhase = 0;
};

// Answers that arrived for other ambassadors' requests wait unread in an idle ambassador's connection: its next
// destroy must hear its own answer, not one of those.
TEST(FederationLifecycleRace, AnIdleAmbassadorsDestroyHearsItsOwnAnswer) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("destroy-own-answer");
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    rti1516e::NullFederateAmbassador f0, f1, f2;
    auto a0 = connected(f0, true);
    auto a1 = connected(f1, true);
    auto a2 = connected(f2, true);
    a0->createFederationExecution(L"Own", theVehicles);
    a1->joinFederationExecution(L"one", L"Driver", L"Own");
    EXPECT_STREQ(nameOf(Joined), nameOf(answerOf([&] { a0->destroyFederationExecution(L"Own"); })));
    a1->resignFederationExecution(rti1516e::NO_ACTION);
    // a2 holds the refusal told to a0; the federation has no federate any more.
    EXPECT_STREQ(nameOf(Ok), nameOf(answerOf([&] { a2->destroyFederationExecution(L"Own"); })));
    EXPECT_STREQ(nameOf(Missing), nameOf(answerOf([&] { a0->destroyFederationExecution(L"Own"); })));
    EXPECT_STREQ(nameOf(Missing), nameOf(answerOf([&] { a0->destroyFederationExecution(L"Own"); })));
    EXPECT_STREQ(nameOf(Missing), nameOf(answerOf([&] { a1->destroyFederationExecution(L"Own"); })));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_STREQ(nameOf(Missing), nameOf(answerOf([&] { a2->destroyFederationExecution(L"Own"); })));
    a0->disconnect();
    a1->disconnect();
    a2->disconnect();
  });
}

// Ten ambassadors of one process create the same federation at once and then destroy it at once, round after
// round: one create and one destroy of each round succeed, every other is refused with its own reason.
TEST(FederationLifecycleRace, RacingAmbassadorsOfOneProcessHearTheirOwnAnswers) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("destroy-race-threads");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    int const threads = 10, rounds = 20;
    std::vector<rti1516e::NullFederateAmbassador> federates(threads);
    std::vector<std::unique_ptr<rti1516e::RTIambassador>> ambassadors;
    for (auto& federate : federates) ambassadors.push_back(connected(federate));
    // [round][thread]
    std::vector<std::vector<long long>> creates(rounds, std::vector<long long>(threads, Other));
    std::vector<std::vector<long long>> destroys(rounds, std::vector<long long>(threads, Other));
    std::vector<std::wstring> others(threads);
    Gate gate(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
      running.emplace_back([&, t] {
        rti1516e::RTIambassador& rti = *ambassadors[t];
        for (int r = 0; r < rounds; ++r) {
          if (!gate.pass()) return;
          creates[r][t] = answerOf([&] { rti.createFederationExecution(L"Race", theVehicles); }, &others[t]);
          if (!gate.pass()) return;
          destroys[r][t] = answerOf([&] { rti.destroyFederationExecution(L"Race"); }, &others[t]);
        }
      });
    }
    for (auto& thread : running) thread.join();
    for (int r = 0; r < rounds; ++r) {
      int createdOk = 0, exists = 0, destroyedOk = 0, missing = 0;
      for (int t = 0; t < threads; ++t) {
        createdOk += creates[r][t] == Ok;
        exists += creates[r][t] == Exists;
        destroyedOk += destroys[r][t] == Ok;
        missing += destroys[r][t] == Missing;
      }
      EXPECT_EQ(1, createdOk) << "round " << r;
      EXPECT_EQ(threads - 1, exists) << "round " << r;
      EXPECT_EQ(1, destroyedOk) << "round " << r;
      EXPECT_EQ(threads - 1, missing) << "round " << r;
    }
    for (auto const& other : others) EXPECT_TRUE(other.empty()) << std::string(other.begin(), other.end());
    for (auto& rti : ambassadors) rti->disconnect();
  });
}

// Two federate processes resign and destroy at the same moment: exactly one destroy succeeds; the other is
// told that the federation is gone, or that the other federate was still joined when it asked.
TEST(FederationLifecycleRace, FederatesOfTwoProcessesResigningAndDestroyingAtOnce) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("destroy-race-processes");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    int const rounds = 8;
    auto body = [](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connected(federate);
      for (int r = 0; r < rounds; ++r) {
        createIfMissing(*rti, L"Pair", theVehicles);
        rti->joinFederationExecution(L"Driver", L"Pair");
        self.report(-1);
        if (self.evokeUntilWord(*rti) != 'd') return 3;
        rti->resignFederationExecution(rti1516e::NO_ACTION);
        std::wstring other;
        self.report(answerOf([&] { rti->destroyFederationExecution(L"Pair"); }, &other));
        if (!other.empty()) std::fprintf(stderr, "destroy: %ls\n", other.c_str());
        if (self.awaitWord() != 'n') return 4;
      }
      rti->disconnect();
      return 0;
    };
    ChildFederate first(body, 120), second(body, 120);
    for (int r = 0; r < rounds; ++r) {
      long long joined = 0;
      ASSERT_TRUE(first.read(joined) && second.read(joined)) << "round " << r << ": a federate did not join";
      first.say('d');
      second.say('d');
      long long a = Other, b = Other;
      ASSERT_TRUE(first.read(a) && second.read(b)) << "round " << r << ": a destroy was not answered";
      EXPECT_EQ(1, (a == Ok) + (b == Ok)) << "round " << r << ": " << nameOf(a) << " and " << nameOf(b);
      for (long long answer : {a, b}) EXPECT_TRUE(answer == Ok || answer == Missing || answer == Joined) << r;
      first.say('n');
      second.say('n');
    }
    EXPECT_EQ(0, first.finish());
    EXPECT_EQ(0, second.finish());
  });
}

// Threads loop create, join, resign and destroy while the creator still hands its module out: a create that meets
// a destroy of the same federation is told at once that it created it or that it exists, never that the dorazad
// did not answer.
TEST(FederationLifecycleRace, ACreateRacingADestroyIsAnswered) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("create-destroy-race");
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    int const threads = 4, loops = 30;
    std::vector<rti1516e::NullFederateAmbassador> federates(threads);
    std::vector<std::unique_ptr<rti1516e::RTIambassador>> ambassadors;
    for (auto& federate : federates) ambassadors.push_back(connected(federate, true));
    std::vector<std::vector<std::wstring>> refused(threads);
    std::vector<int> created(threads, 0);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
      running.emplace_back([&, t] {
        rti1516e::RTIambassador& rti = *ambassadors[t];
        for (int i = 0; i < loops; ++i) {
          std::wstring other;
          Answer const create = answerOf([&] { rti.createFederationExecution(L"Loop", theVehicles); }, &other);
          if (create == Ok) ++created[t];
          if (create != Ok && create != Exists) refused[t].push_back(L"create: " + other);
          bool joined = false;
          try {
            rti.joinFederationExecution(L"Driver", L"Loop");
            joined = true;
          } catch (rti1516e::FederationExecutionDoesNotExist const&) {
          } catch (rti1516e::Exception const& e) {
            // A join that keeps meeting the other threads' creates gives up after the response interval with the
            // create's time-out, as it is made to: the claim here is about the creates.
            std::wstring const text = e.what();
            if (text.find(L"Timed out waiting for create to complete.") == std::wstring::npos)
              refused[t].push_back(L"join: " + text);
          }
          try {
            if (joined) rti.resignFederationExecution(rti1516e::NO_ACTION);
          } catch (rti1516e::Exception const& e) {
            refused[t].push_back(L"resign: " + std::wstring(e.what()));
          }
          other.clear();
          if (answerOf([&] { rti.destroyFederationExecution(L"Loop"); }, &other) == Other)
            refused[t].push_back(L"destroy: " + other);
        }
      });
    }
    for (auto& thread : running) thread.join();
    int total = 0;
    for (int t = 0; t < threads; ++t) {
      total += created[t];
      for (auto const& text : refused[t])
        ADD_FAILURE() << "thread " << t << ": " << std::string(text.begin(), text.end());
    }
    EXPECT_LT(0, total);
    for (auto& rti : ambassadors) rti->disconnect();
  });
}

// Without the dorazad a federate knows the federations it created or joined itself, and answers for those as
// the executive would.
TEST(FederationLifecycleRace, WithoutTheDorazadAFederateAnswersForWhatItCreatedOrJoined) {
  QOR_RUN_IN_PRIVATE_NETNS({
    rti1516e::NullFederateAmbassador federate;
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, QorTest::steps::withoutDorazad(L"239.17.0.61", 27461));
    EXPECT_STREQ(nameOf(Missing), nameOf(answerOf([&] { rti->destroyFederationExecution(L"Alone"); })));
    EXPECT_STREQ(nameOf(Ok), nameOf(answerOf([&] { rti->createFederationExecution(L"Alone", theVehicles); })));
    EXPECT_STREQ(nameOf(Exists), nameOf(answerOf([&] { rti->createFederationExecution(L"Alone", theVehicles); })));
    rti->joinFederationExecution(L"Driver", L"Alone");
    EXPECT_STREQ(nameOf(Joined), nameOf(answerOf([&] { rti->destroyFederationExecution(L"Alone"); })));
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    EXPECT_STREQ(nameOf(Ok), nameOf(answerOf([&] { rti->destroyFederationExecution(L"Alone"); })));
    EXPECT_STREQ(nameOf(Missing), nameOf(answerOf([&] { rti->destroyFederationExecution(L"Alone"); })));
    // Destroyed, it may be created again.
    EXPECT_STREQ(nameOf(Ok), nameOf(answerOf([&] { rti->createFederationExecution(L"Alone", theVehicles); })));
    EXPECT_STREQ(nameOf(Ok), nameOf(answerOf([&] { rti->destroyFederationExecution(L"Alone"); })));
    rti->disconnect();
  });
}

}  // namespace

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzThreadedObject.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "waitFor.h"

using QORRti::DtRunnable;
using QORRti::DtRunnableSP;
using QORRti::DtThreadedObject;

namespace {

using QorTest::waitFor;

// Counts its runs; polls the stop flag, or returns at once when told to.
class CountingBody : public DtRunnable {
 public:
  explicit CountingBody(bool returnAtOnce = false) : myReturnAtOnce(returnAtOnce) {}
  void run() override {
    int const run = ++myRuns;
    myActive = run;
    if (!myReturnAtOnce) {
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!timeToStop() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Linger so that a starter that did not wait would overlap with this run.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    mySawStop = timeToStop();
    myOverlap = myOverlap || myActive != run;
    myFinished = run;
  }
  bool const myReturnAtOnce;
  std::atomic<int> myRuns{0};
  std::atomic<int> myActive{0};
  std::atomic<int> myFinished{0};
  std::atomic<bool> mySawStop{false};
  std::atomic<bool> myOverlap{false};
};

// Runs the call and returns the message of the exception of type E it throws; fails when it throws none.
template <typename E>
std::string messageOf(std::function<void()> const& call) {
  try {
    call();
  } catch (E const& e) {
    return e.message();
  }
  ADD_FAILURE() << "expected exception not thrown";
  return std::string();
}

}  // namespace

TEST(DtThreadedObjectTest, StartStopWaitReturnsAfterBody) {
  auto body = std::make_shared<CountingBody>();
  DtThreadedObject object(body);
  EXPECT_FALSE(object.running());
  object.start();
  EXPECT_TRUE(object.running());
  ASSERT_TRUE(waitFor([&] { return body->myRuns.load() == 1; }));
  object.stop(true);
  EXPECT_EQ(body->myFinished, 1);
  EXPECT_TRUE(body->mySawStop);
  EXPECT_FALSE(object.running());
  EXPECT_EQ(object.runnableObject(), body);
}

TEST(DtThreadedObjectTest, RestartAfterStopWithoutWaitWaitsForOldThread) {
  auto body = std::make_shared<CountingBody>();
  DtThreadedObject object(body);
  object.start();
  ASSERT_TRUE(waitFor([&] { return body->myRuns.load() == 1; }));
  object.stop(false);
  EXPECT_FALSE(object.running());
  object.start();
  // The first run must have ended before the second began.
  EXPECT_EQ(body->myFinished.load() >= 1, true);
  ASSERT_TRUE(waitFor([&] { return body->myRuns.load() == 2; }));
  object.stop(true);
  EXPECT_EQ(body->myFinished, 2);
  EXPECT_FALSE(body->myOverlap);
}

TEST(DtThreadedObjectTest, JoinWaitsForBodyThatReturnsByItself) {
  auto body = std::make_shared<CountingBody>(true);
  DtThreadedObject object(body);
  object.start();
  object.join();
  EXPECT_EQ(body->myFinished, 1);
  EXPECT_FALSE(body->mySawStop);
  EXPECT_FALSE(object.running());
  object.join();  // nothing left to join
  object.start();
  object.join();
  EXPECT_EQ(body->myFinished, 2);
}

TEST(DtThreadedObjectTest, DestructorStopsRunningThread) {
  auto body = std::make_shared<CountingBody>();
  {
    DtThreadedObject object(body);
    object.start();
    ASSERT_TRUE(waitFor([&] { return body->myRuns.load() == 1; }));
  }
  EXPECT_EQ(body->myFinished, 1);
  EXPECT_TRUE(body->mySawStop);
}

TEST(DtThreadedObjectTest, DestructorWaitsForThreadLeftByStopWithoutWait) {
  auto body = std::make_shared<CountingBody>();
  {
    DtThreadedObject object(body);
    object.start();
    ASSERT_TRUE(waitFor([&] { return body->myRuns.load() == 1; }));
    object.stop(false);
  }
  EXPECT_EQ(body->myFinished, 1);
}

TEST(DtThreadedObjectTest, MisuseThrowsWithItsText) {
  DtThreadedObject empty;
  EXPECT_EQ(messageOf<QORRti::DtInvalidInput>([&] { empty.start(); }),
            "DtInvalidInput: Runnable pointer may not be null.");
  EXPECT_EQ(messageOf<QORRti::DtThreadNotStarted>([&] { empty.stop(false); }),
            "DtThreadNotStarted: Thread must be started to be stopped.");
  EXPECT_EQ(messageOf<QORRti::DtThreadNotStarted>([&] { empty.stop(true); }),
            "DtThreadNotStarted: Thread must be started to be stopped.");
  EXPECT_EQ(messageOf<QORRti::DtInvalidInput>([&] { empty.setRunnableObject(DtRunnableSP()); }),
            "DtInvalidInput: Input may not be null.");
  EXPECT_FALSE(empty.running());
  EXPECT_EQ(empty.runnableObject(), nullptr);
}

TEST(DtThreadedObjectTest, SecondStartThrowsEvenAfterBodyReturned) {
  auto body = std::make_shared<CountingBody>(true);
  DtThreadedObject object(body);
  object.start();
  ASSERT_TRUE(waitFor([&] { return body->myFinished.load() == 1; }));
  EXPECT_TRUE(object.running());
  EXPECT_EQ(messageOf<QORRti::DtThreadAlreadyRunning>([&] { object.start(); }),
            "DtThreadAlreadyRunning: Thread already running.");
  EXPECT_EQ(messageOf<QORRti::DtThreadAlreadyRunning>(
                [&] { object.setRunnableObject(std::make_shared<CountingBody>(true)); }),
            "DtThreadAlreadyRunning: Thread already running.");
  EXPECT_EQ(object.runnableObject(), body);
  EXPECT_EQ(body->myRuns, 1);
  object.stop(true);
}

TEST(DtThreadedObjectTest, ExceptionsCarryThrowingPlace) {
  DtThreadedObject empty;
  try {
    empty.start();
    FAIL() << "no exception";
  } catch (QORRti::DtException const& e) {
    std::string const where = e.where().c_str();
    EXPECT_NE(where.find("DtThreadedObject::start"), std::string::npos) << where;
    EXPECT_NE(where.find("qzThreadedObject.cpp"), std::string::npos) << where;
  }
}

TEST(DtThreadedObjectTest, ReplacingBodyWaitsForOldThread) {
  auto first = std::make_shared<CountingBody>();
  std::weak_ptr<CountingBody> firstAlive = first;
  DtThreadedObject object(first);
  object.start();
  ASSERT_TRUE(waitFor([&] { return first->myRuns.load() == 1; }));
  object.stop(false);
  first.reset();  // the object now holds the only reference
  auto second = std::make_shared<CountingBody>(true);
  object.setRunnableObject(second);
  EXPECT_TRUE(firstAlive.expired());
  object.start();
  object.join();
  EXPECT_EQ(second->myFinished, 1);
}

TEST(DtThreadedObjectTest, SetRunningAndRunnableObject) {
  DtThreadedObject object;
  object.setRunning(true);
  EXPECT_TRUE(object.running());
  object.setRunning(false);
  auto body = std::make_shared<CountingBody>(true);
  object.setRunnableObject(body);
  EXPECT_EQ(object.runnableObject(), body);
}

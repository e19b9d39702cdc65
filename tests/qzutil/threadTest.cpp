#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzThread.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "waitFor.h"

using QORRti::DtRunnable;
using QORRti::DtThread;
using QORRti::DtThreadStart;

namespace {

using QorTest::waitFor;

// Polls the stop flag until told to stop, or gives up after a bounded time.
class PollingBody : public DtRunnable {
 public:
  void run() override {
    myRunThread = DtThread::GetCurrentThreadHandle();
    myStarted = true;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!timeToStop() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mySawStop = timeToStop();
    myReturned = true;
  }
  void stop() override { ++myStopCalls; }

  std::atomic<bool> myStarted{false};
  std::atomic<bool> myReturned{false};
  std::atomic<bool> mySawStop{false};
  std::atomic<int> myStopCalls{0};
  std::atomic<unsigned long> myRunThread{0};
};

struct FunctionData {
  std::atomic<bool> called{false};
  std::atomic<bool> sawStop{false};
  bool volatile* flag = nullptr;
};

void pollingFunction(void* data, bool volatile* stopFlag) {
  auto* d = static_cast<FunctionData*>(data);
  d->flag = stopFlag;
  d->called = true;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!*stopFlag && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  d->sawStop = *stopFlag;
}

}  // namespace

TEST(DtThreadTest, StartStopWaitJoinsAfterBodyReturned) {
  PollingBody body;
  DtThread thread(std::make_shared<DtThreadStart>(&body));
  EXPECT_FALSE(thread.hasStarted());
  EXPECT_TRUE(thread.stopped());
  ASSERT_EQ(thread.start(), 0);
  EXPECT_TRUE(thread.hasStarted());
  EXPECT_FALSE(thread.stopped());
  ASSERT_TRUE(waitFor([&] { return body.myStarted.load(); }));
  EXPECT_TRUE(thread.isRunning());
  EXPECT_NE(body.myRunThread.load(), DtThread::GetCurrentThreadHandle());

  thread.stop(true);
  EXPECT_TRUE(body.myReturned);
  EXPECT_TRUE(body.mySawStop);
  EXPECT_EQ(body.myStopCalls, 1);
  EXPECT_TRUE(thread.stopped());
  EXPECT_FALSE(thread.isRunning());
  EXPECT_FALSE(thread.hasStarted());
}

TEST(DtThreadTest, StopWithoutWaitThenRestartAfterJoin) {
  PollingBody body;
  DtThread thread(std::make_shared<DtThreadStart>(&body));
  ASSERT_EQ(thread.start(), 0);
  ASSERT_TRUE(waitFor([&] { return body.myStarted.load(); }));
  thread.stop(false);
  thread.stop(false);  // a second request changes nothing
  EXPECT_EQ(body.myStopCalls, 1);
  EXPECT_TRUE(thread.hasStarted());
  EXPECT_EQ(thread.join(), 0);
  EXPECT_TRUE(body.myReturned);
  EXPECT_FALSE(thread.hasStarted());

  body.myStarted = false;
  body.myReturned = false;
  ASSERT_EQ(thread.start(), 0);
  ASSERT_TRUE(waitFor([&] { return body.myStarted.load(); }));
  thread.stop(true);
  EXPECT_TRUE(body.myReturned);
  EXPECT_EQ(body.myStopCalls, 2);
}

TEST(DtThreadTest, StartWhileStartedIsRefused) {
  PollingBody body;
  DtThread thread(std::make_shared<DtThreadStart>(&body));
  ASSERT_EQ(thread.start(), 0);
  EXPECT_EQ(thread.start(), 1);
  thread.stop(true);
}

TEST(DtThreadTest, StopOnUnstartedThreadDoesNothing) {
  PollingBody body;
  DtThread thread(std::make_shared<DtThreadStart>(&body));
  thread.stop(true);
  thread.stop(false);
  EXPECT_EQ(body.myStopCalls, 0);
  EXPECT_FALSE(thread.hasStarted());
}

TEST(DtThreadTest, DestructorStopsAndJoins) {
  PollingBody body;
  {
    DtThread thread(std::make_shared<DtThreadStart>(&body));
    ASSERT_EQ(thread.start(), 0);
    ASSERT_TRUE(waitFor([&] { return body.myStarted.load(); }));
  }
  EXPECT_TRUE(body.myReturned);
  EXPECT_TRUE(body.mySawStop);
}

TEST(DtThreadTest, FunctionGetsUserDataAndStopFlagOnly) {
  FunctionData data;
  DtThread thread(std::make_shared<DtThreadStart>(pollingFunction, &data));
  ASSERT_EQ(thread.start(), 0);
  ASSERT_TRUE(waitFor([&] { return data.called.load(); }));
  EXPECT_NE(data.flag, nullptr);
  EXPECT_FALSE(*data.flag);
  thread.stop(true);
  EXPECT_TRUE(data.sawStop);
}

TEST(DtThreadTest, StartInCurrentThreadRunsBodyHere) {
  struct HereBody : DtRunnable {
    void run() override {
      myThread = DtThread::GetCurrentThreadHandle();
      myStopFlagClear = !timeToStop();
    }
    unsigned long myThread = 0;
    bool myStopFlagClear = false;
  } body;
  DtThread thread(std::make_shared<DtThreadStart>(&body));
  EXPECT_EQ(thread.startInCurrentThread(), 0);
  EXPECT_EQ(body.myThread, DtThread::GetCurrentThreadHandle());
  EXPECT_TRUE(body.myStopFlagClear);
  EXPECT_FALSE(thread.hasStarted());
  EXPECT_FALSE(thread.isRunning());
}

TEST(DtThreadTest, StartInCurrentThreadPassesExceptionsToCaller) {
  struct ThrowingBody : DtRunnable {
    void run() override { throw std::runtime_error("boom"); }
  } body;
  DtThread thread(std::make_shared<DtThreadStart>(&body));
  EXPECT_THROW(thread.startInCurrentThread(), std::runtime_error);
  EXPECT_FALSE(thread.isRunning());
}

// An escaping exception ends only the thread: it is reported and the join returns.
TEST(DtThreadTest, EscapingExceptionIsReportedAndJoinReturns) {
  struct ThrowingBody : DtRunnable {
    void run() override {
      if (myKind == 0) throw std::runtime_error("body failed");
      if (myKind == 1) DT_THROW(QORRti::DtInvalidInput, "bad body input");
      throw 42;
    }
    int myKind = 0;
  };
  CaptureNotify capture(QORRti::DtWarn, 2);

  struct Case {
    int kind;
    char const* expected;
  } const cases[] = {{0, "body failed"}, {1, "DtInvalidInput: bad body input"}, {2, "unknown exception"}};
  for (auto const& c : cases) {
    ThrowingBody body;
    body.myKind = c.kind;
    DtThread thread(std::make_shared<DtThreadStart>(&body));
    ASSERT_EQ(thread.start(), 0);
    EXPECT_EQ(thread.join(), 0);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_NE(capture.text().find(c.expected), std::string::npos) << capture.text();
  }
}

TEST(DtThreadFunctionsTest, CreateJoinAndIds) {
  static std::atomic<unsigned long> seenId{0};
  auto entry = [](void* arg) -> void* {
    seenId = QORRti::DtGetThreadId();
    *static_cast<int*>(arg) = 7;
    return nullptr;
  };
  int value = 0;
  unsigned long id = 0;
  void* handle = QORRti::DtThreadCreate(entry, &value, &id);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(reinterpret_cast<unsigned long>(handle), id);
  EXPECT_EQ(QORRti::DtThreadJoin(id), 0);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(seenId.load(), id);
  QORRti::DtThreadCleanUp(id);
}

TEST(DtThreadFunctionsTest, UnjoinableIdsReturnTwo) {
  EXPECT_EQ(QORRti::DtThreadJoin(QORRti::DtGetThreadId()), 2);  // joining oneself
  EXPECT_EQ(QORRti::DtThreadJoin(0), 2);
  EXPECT_EQ(QORRti::DtThreadStop(0), 1);
}

TEST(DtThreadFunctionsTest, StopCancelsThreadAtCancellationPoint) {
  static std::atomic<bool> entered{false};
  auto entry = [](void*) -> void* {
    entered = true;
    for (int i = 0; i < 30000; ++i) usleep(1000);  // usleep is a cancellation point
    return nullptr;
  };
  unsigned long id = 0;
  ASSERT_NE(QORRti::DtThreadCreate(entry, nullptr, &id), nullptr);
  ASSERT_TRUE(waitFor([] { return entered.load(); }));
  EXPECT_EQ(QORRti::DtThreadStop(id), 0);
  EXPECT_EQ(QORRti::DtThreadJoin(id), 0);
}

TEST(DtThreadFunctionsTest, ExitEndsOnlyCallingThread) {
  static std::atomic<bool> afterExit{false};
  auto entry = [](void*) -> void* {
    QORRti::DtThreadExit(nullptr);
    afterExit = true;
    return nullptr;
  };
  unsigned long id = 0;
  ASSERT_NE(QORRti::DtThreadCreate(entry, nullptr, &id), nullptr);
  EXPECT_EQ(QORRti::DtThreadJoin(id), 0);
  EXPECT_FALSE(afterExit);
}

// Cancellation unwinds through the thread entry, which must let it pass rather than swallow it.
TEST(DtThreadTest, CancelledBodyEndsCleanly) {
  struct SleepingBody : DtRunnable {
    void run() override {
      myId = DtThread::GetCurrentThreadHandle();
      for (int i = 0; i < 30000 && !timeToStop(); ++i) usleep(1000);
    }
    std::atomic<unsigned long> myId{0};
  } body;
  DtThread thread(std::make_shared<DtThreadStart>(&body));
  ASSERT_EQ(thread.start(), 0);
  ASSERT_TRUE(waitFor([&] { return body.myId.load() != 0; }));
  EXPECT_EQ(QORRti::DtThreadStop(body.myId), 0);
  EXPECT_EQ(thread.join(), 0);
  EXPECT_FALSE(thread.isRunning());
  EXPECT_FALSE(thread.hasStarted());
}

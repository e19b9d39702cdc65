// Processing model 2: the receive thread processes messages itself, and the callbacks they raise reach the
// federate only on its own thread, inside its evoke loop.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "asyConMgr.h"
#include "fakeFederateMgr.h"
#include "modelTwoConnection.h"
#include "rtiMsgs.h"

namespace {

// Records the label of every sync-point announcement and the thread it arrived on.
class Federate : public rti1516e::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    std::lock_guard<std::mutex> lock(mutex);
    labels.push_back(label);
    threads.push_back(std::this_thread::get_id());
  }
  size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return labels.size();
  }
  std::mutex mutex;
  std::vector<std::wstring> labels;
  std::vector<std::thread::id> threads;
};

class ModelTwo : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr = QorTest::modelTwoConnection(params, 0.005f, nullptr, federateMgr, federate);
    ASSERT_NE(nullptr, mgr);
    mgr->addMsgCallback(DtAliveMsgKind, &ModelTwo::raise, this, false);
  }
  void TearDown() override {
    if (mgr) mgr->shutdown();
    if (mgr) mgr->waitForShutdown(5);
    mgr.reset();
  }

  // The handler of the engine: runs on the receive thread and raises one callback per message.
  static void raise(DtRtiMsg const&, void* self) {
    auto* test = static_cast<ModelTwo*>(self);
    test->raisedOn = std::this_thread::get_id();
    int n = test->raised + 1;
    test->mgr->fedAmb()->announceSynchronizationPoint(std::to_wstring(n), rti1516e::VariableLengthData());
    // Counted once the callback is captured, so a test that changes the federation on seeing the count never
    // races the capture.
    test->raised = n;
  }
  template <typename Cond>
  static bool within(double seconds, Cond cond) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // One bounded evoke loop of the federate's thread.
  template <typename Cond>
  bool evokeUntil(double seconds, Cond cond) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      while (mgr->tick()) {
      }
      mgr->wait(0.01, true);
    }
    return true;
  }

  DtRIDParameters params;
  FakeFederateMgr federateMgr;
  Federate federate;
  std::unique_ptr<DtAsyncConnectionMgr> mgr;
  std::atomic<int> raised{0};
  std::thread::id raisedOn;
};

}  // namespace

TEST_F(ModelTwo, CallbacksArriveOnlyInsideEvokeOnTheFederatesThreadInOrder) {
  for (int i = 0; i < 5; ++i) mgr->addPendingMsg(new DtAliveMsg);
  ASSERT_TRUE(within(5, [&] { return raised == 5; })) << "the receive thread processes the messages";
  EXPECT_NE(std::this_thread::get_id(), raisedOn);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(0u, federate.count()) << "nothing is delivered outside evoke";
  EXPECT_GT(federateMgr.postticks.load(), 0u) << "the receive thread runs the post-tick";

  ASSERT_TRUE(evokeUntil(5, [&] { return federate.count() == 5; }));
  std::lock_guard<std::mutex> lock(federate.mutex);
  EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5"}), federate.labels);
  for (auto id : federate.threads) EXPECT_EQ(std::this_thread::get_id(), id);
}

TEST_F(ModelTwo, CallbacksOfAStaleFederationAreDropped) {
  federateMgr.fedEx = 9;  // captured while the federate manager reports another federation execution
  mgr->addPendingMsg(new DtAliveMsg);
  ASSERT_TRUE(within(5, [&] { return raised == 1; }));
  federateMgr.fedEx = 7;
  mgr->addPendingMsg(new DtAliveMsg);
  ASSERT_TRUE(within(5, [&] { return raised == 2; }));
  ASSERT_TRUE(evokeUntil(5, [&] { return federate.count() == 1; }));
  evokeUntil(0.1, [] { return false; });
  std::lock_guard<std::mutex> lock(federate.mutex);
  EXPECT_EQ(std::vector<std::wstring>{L"2"}, federate.labels);
}

TEST_F(ModelTwo, AFullReceiveQueueHoldsTheReceiveSideInsteadOfDroppingCallbacks) {
  // Only a few packets fit; many more callbacks arise before the federate evokes.
  TearDown();
  params.setMaxIOQueue(4);
  SetUp();
  for (int i = 0; i < 40; ++i) mgr->addPendingMsg(new DtAliveMsg);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(evokeUntil(10, [&] { return federate.count() == 40; })) << federate.count();
  std::lock_guard<std::mutex> lock(federate.mutex);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(std::to_wstring(i + 1), federate.labels[i]);
}

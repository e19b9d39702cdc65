// Processing model 2 with the 1516-2000 chain, through the real asynchronous connection manager: callbacks
// raised on its receive thread are captured by the callback queue at the front of the chain and reach the
// federate only on the federate's own thread, inside evoke, first in first out, through the rest of the chain.
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "asyConMgr.h"
#include "callbackRecorder1516.h"
#include "callbackSamples1516.h"
#include "captureNotify.h"
#include "fakeFederateMgr.h"
#include "fedAmbCallbackQueue1516.h"
#include "fedAmbCatch1516.h"
#include "fedTimeFactory.h"
#include "rtiMsgs.h"

namespace {

// Records every callback with the thread it arrived on; throws from the one callback a test names.
class Federate : public CallbackRecorder1516 {
 public:
#define DT_WATCHED(name, params, args)         \
  void name params override {                  \
    std::lock_guard<std::mutex> lock(mutex);   \
    CallbackRecorder1516::name args;           \
    threads.push_back(std::this_thread::get_id()); \
    if (throwFrom == #name) throw rti1516::FederateInternalError(L"refused"); \
  }
  DT_FEDAMB_CALLBACKS_1516(DT_WATCHED)
#undef DT_WATCHED
  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return lines.size();
  }
  std::mutex mutex;
  std::vector<std::thread::id> threads;
  std::string throwFrom;
};

class ModelTwo1516 : public ::testing::Test {
 protected:
  ModelTwo1516() : factory(std::make_unique<TestTimeFactory1516>(), "TestTime1516") {}
  void SetUp() override {
    params.setUseDorAzad(false);
    params.setDestAddrString(QORRti::DtString("127.0.0.1"));
    params.setUdpPort(9);
    params.setEnablePacketBundling(false);
    params.setNotifyLevel(1);
    params.setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(2));
    params.setIOPeriod(0.005f);
    DtConnectionMgr::setCreatorFunction(&DtAsyncConnectionMgr::create);
    mgr.reset(static_cast<DtAsyncConnectionMgr*>(DtConnectionMgr::create(&params, true, nullptr)));
    DtConnectionMgr::setCreatorFunction(nullptr);
    ASSERT_NE(nullptr, mgr);
    mgr->connectFederation(&factory, QORRti::DtString("fedex"), 1, 7);
    federateMgr.manager = mgr.get();
    federateMgr.fedEx = 7;
    mgr->setFederateMgr(&federateMgr);
    mgr->setFederateAmbassador(&federate);
    mgr->addMsgCallback(DtAliveMsgKind, &ModelTwo1516::raise, this, false);
  }
  void TearDown() override {
    if (mgr) mgr->shutdown();
    if (mgr) mgr->waitForShutdown(5);
    mgr.reset();
  }

  // The engine's part: on the receive thread, each message raises the next three sample callbacks into the
  // chain's first link.
  static void raise(DtRtiMsg const&, void* self) {
    auto* test = static_cast<ModelTwo1516*>(self);
    test->raisedOn = std::this_thread::get_id();
    auto const entries = test->samples.all();
    for (int i = 0; i < 3; ++i) entries[(test->next++) % entries.size()].raise(test->mgr->fedAmb());
    ++test->raised;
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

  DtLogicalTimeFactory factory;
  DtRIDParameters params;
  FakeFederateMgr federateMgr;
  Federate federate;
  CallbackSamples1516 samples;
  std::unique_ptr<DtAsyncConnectionMgr> mgr;
  std::atomic<int> raised{0};
  std::atomic<std::size_t> next{0};
  std::thread::id raisedOn;
};

}  // namespace

TEST_F(ModelTwo1516, TheQueueIsTheChainsFrontLink) {
  auto* queue = dynamic_cast<DtCallbackQueue*>(mgr->fedAmb());
  ASSERT_NE(nullptr, queue);
  EXPECT_EQ("HLAcallbackQueue", std::string(queue->name().c_str()));
  // The receive thread may be inside its window at any one look: closed at some look is what shows it is not
  // left open.
  EXPECT_TRUE(within(10, [&] { return !queue->queueEnabled(); })) << "enabled only inside the receive thread's window";
}

// All 56 callbacks, raised on the receive thread in passes of three, arrive in the order raised, each as the
// overload and the arguments it was raised with, all on the federate's thread and none outside evoke.
TEST_F(ModelTwo1516, EveryCallbackArrivesOnTheFederatesThreadInTheOrderRaised) {
  CallbackRecorder1516 expected;
  for (auto const& entry : samples.all()) entry.raise(&expected);
  int const passes = 56 / 3 + 1;
  for (int i = 0; i < passes; ++i) mgr->addPendingMsg(new DtAliveMsg);
  ASSERT_TRUE(within(10, [&] { return raised == passes; })) << "the receive thread processes the messages";
  EXPECT_NE(std::this_thread::get_id(), raisedOn);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(0u, federate.count()) << "nothing is delivered outside evoke";

  ASSERT_TRUE(evokeUntil(10, [&] { return federate.count() >= std::size_t(passes * 3); }));
  std::lock_guard<std::mutex> lock(federate.mutex);
  ASSERT_EQ(std::size_t(passes * 3), federate.lines.size());
  for (std::size_t i = 0; i < federate.lines.size(); ++i)
    EXPECT_EQ(expected.lines[i % expected.lines.size()], federate.lines[i]) << i;
  for (auto id : federate.threads) EXPECT_EQ(std::this_thread::get_id(), id);
}

// The catcher behind the queue guards the replayed callbacks on the federate's thread: the federate's exception
// becomes the warning line, and the callbacks after it still arrive.
TEST_F(ModelTwo1516, TheCatcherGuardsReplayedCallbacks) {
  mgr->addFedAmbWrapper(QORRti::DtString("FedAmbCatch"), new DtFedAmbCatch(&federateMgr));
  federate.throwFrom = "announceSynchronizationPoint";
  std::string const what = QORRti::DtToString(rti1516::FederateInternalError(L"refused").what());
  mgr->addPendingMsg(new DtAliveMsg);  // kinds 0, 1, 2
  ASSERT_TRUE(within(10, [&] { return raised == 1; }));
  mgr->addPendingMsg(new DtAliveMsg);  // kinds 3, 4, 5
  ASSERT_TRUE(within(10, [&] { return raised == 2; }));
  CaptureNotify warn(QORRti::DtWarn, 1);
  ASSERT_TRUE(evokeUntil(10, [&] { return federate.count() >= 6; }));
  EXPECT_EQ("Caught exception what(" + what + ") in announceSynchronizationPoint\n", warn.text());
  std::lock_guard<std::mutex> lock(federate.mutex);
  ASSERT_EQ(6u, federate.lines.size());
  EXPECT_EQ(0u, federate.lines[3].find(L"federationSynchronized"));
  EXPECT_EQ(0u, federate.lines[5].find(L"initiateFederateSave/2"));
}

// Grants in processing model 2: the receive thread captures the callbacks for the federate's thread, so a grant
// decided on the federate's thread would overtake callbacks captured before it. The time manager leaves such a
// check to the receive thread, and a grant that is captured but not yet delivered keeps the federate advancing.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "standardExceptionText.h"
#include "waitFor.h"
#include "asyConMgr.h"
#include "fakeFederateMgr.h"
#include "fedTimeFactory.h"
#include "modelTwoConnection.h"
#include "rtiMsgs.h"
#include "timeMgr.h"

namespace {

class Federate : public rti1516e::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    add(L"announce " + label);
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { add(L"grant " + time.toString()); }
  std::vector<std::wstring> seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
  }

 private:
  void add(std::wstring const& event) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(event);
  }
  std::mutex mutex;
  std::vector<std::wstring> events;
};

// The federate manager's post-tick runs the time manager's, on whichever thread calls it.
class TimedFederateMgr : public FakeFederateMgr {
 public:
  DtTimeMgr* timeMgr() const override { return time; }
  DtMessageClock* messageClock() const override { return time; }
  void posttick() override {
    ++postticks;
    if (time) time->postTick();
  }
  DtTimeMgr* time = nullptr;
};

class ModelTwoGrants : public ::testing::Test {
 protected:
  ModelTwoGrants() : factory(std::make_unique<rti1516e::HLAfloat64TimeFactory>(), "HLAfloat64Time") {}
  void SetUp() override {
    // A long I/O period: only a wake-up makes the receive thread go round quickly.
    mgr = QorTest::modelTwoConnection(params, 0.5f, &factory, federateMgr, federate);
    ASSERT_NE(nullptr, mgr);
    mgr->addMsgCallback(DtAliveMsgKind, &ModelTwoGrants::raise, this, false);
    locked([&] {
      time = std::make_unique<DtTimeMgr>(&federateMgr);
      federateMgr.time = time.get();
    });
  }
  void TearDown() override {
    if (mgr) {
      locked([&] {
        federateMgr.time = nullptr;
        time.reset();
      });
      mgr->shutdown();
      mgr->waitForShutdown(5);
    }
    mgr.reset();
  }

  // Service calls hold the lock the receive thread takes for its work.
  template <typename Work>
  void locked(Work work) {
    mgr->lockServiceCall();
    work();
    mgr->unlockServiceCall();
  }
  // A handler of the engine on the receive thread: raises one callback per message, captured for the federate.
  static void raise(DtRtiMsg const&, void* self) {
    auto* test = static_cast<ModelTwoGrants*>(self);
    int const n = test->raised + 1;
    test->mgr->fedAmb()->announceSynchronizationPoint(std::to_wstring(n), rti1516e::VariableLengthData());
    test->raised = n;
  }
  // The federate's evoke loop, ending with the post-tick as the ambassador's does.
  template <typename Cond>
  bool evokeUntil(double seconds, Cond cond) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      locked([&] {
        while (mgr->tick()) {
        }
        federateMgr.posttick();
      });
      mgr->wait(0.005, false);
    }
    return true;
  }
  bool advancing() {
    bool on = false;
    locked([&] { on = time->timeAdvancing(); });
    return on;
  }

  DtLogicalTimeFactory factory;
  DtRIDParameters params;
  TimedFederateMgr federateMgr;
  Federate federate;
  std::unique_ptr<DtAsyncConnectionMgr> mgr;
  std::unique_ptr<DtTimeMgr> time;
  std::atomic<int> raised{0};
};

}  // namespace

TEST_F(ModelTwoGrants, AGrantNeverOvertakesACallbackCapturedBeforeIt) {
  mgr->addPendingMsg(new DtAliveMsg);
  ASSERT_TRUE(QorTest::waitFor([&] { return raised == 1; }, std::chrono::seconds(5)))
      << "the receive thread captures the callback";
  // The request, and the post-tick that ends the federate's evoke, both on this thread.
  locked([&] {
    time->timeAdvanceRequest(rti1516e::HLAfloat64Time(5));
    federateMgr.posttick();
  });
  ASSERT_TRUE(evokeUntil(5, [&] { return federate.seen().size() >= 2; })) << "no grant came";
  EXPECT_EQ((std::vector<std::wstring>{L"announce 1", L"grant 5"}), federate.seen());
}

TEST_F(ModelTwoGrants, AGrantNotYetDeliveredKeepsTheFederateAdvancing) {
  locked([&] { time->timeAdvanceRequest(rti1516e::HLAfloat64Time(5)); });
  ASSERT_TRUE(QorTest::waitFor([&] { return !advancing(); }, std::chrono::seconds(5)))
      << "the receive thread decides the grant soon";
  EXPECT_TRUE(federate.seen().empty()) << "nothing is delivered outside evoke";
  std::wstring refused;
  locked([&] { refused = QorTest::whatOf([&] { time->nextEventRequest(rti1516e::HLAfloat64Time(6)); }); });
  EXPECT_EQ(L"InTimeAdvancingState  ", refused) << "the federate has not had its grant";
  ASSERT_TRUE(evokeUntil(5, [&] { return !federate.seen().empty(); }));
  EXPECT_EQ(std::vector<std::wstring>{L"grant 5"}, federate.seen());
  std::wstring accepted;
  locked([&] { accepted = QorTest::whatOf([&] { time->nextEventRequest(rti1516e::HLAfloat64Time(6)); }); });
  EXPECT_EQ(L"no exception", accepted) << "once delivered, the next request is the federate's";
  ASSERT_TRUE(evokeUntil(5, [&] { return federate.seen().size() == 2; }));
  EXPECT_EQ(L"grant 6", federate.seen().back());
}

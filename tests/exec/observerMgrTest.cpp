/*
 * Exercises the link between an observer manager and an executive, using a fake connection in
 * place of a network. The fixture builds the executive and feeds it create, join and confirm
 * messages. Each test hands observers to a manager, calls setExec to start them, then compares the
 * recorded events and counters with what the executive did. Observers and executive are held by
 * shared pointers, so a manager can go away while both live on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captureNotify.h"
#include "execObserverMgr.h"
#include "execTestUtil.h"
#include "fedExec.h"

using namespace exectest;

namespace {

class RecordingObserver : public DtDorazadObserver {
 public:
  // Runs while this class's overrides are still in force; in the base destructor a virtual call
  // would no longer reach them.
  ~RecordingObserver() override { removeMgr(); }
  void addCallbacks() override {
    addTickCallback(tick, 5.0);
    addRtiMsgCallback(DtAliveMsgKind, message, false);
    addRtiMsgCallback(DtAliveMsgKind, message, true);  // the same kind, function and observer: once
  }
  void removeCallbacks() override {
    removeTickCallback(tick);
    // One removal answers the two identical registrations above, as they count as one.
    removeRtiMsgCallback(DtAliveMsgKind, message, false);
  }
  void startObservation() override { events.push_back("start"); }
  void processFedExCreatedEvent(DtFedExec* f) override { events.push_back("created " + std::string(f->fedExName())); }
  void processFedExDestroyedEvent(DtFedExec*) override { events.push_back("destroyed"); }
  void processFederateJoinedEvent(DtFedExec*, DtFederate* f) override {
    events.push_back("joined " + std::string(f->getName()));
  }
  void processFederateResignedEvent(DtFedExec*, DtFederate*) override { events.push_back("resigned"); }

  // Static because the callback is a plain function; the observer comes back through the untyped
  // data pointer.
  static void tick(void* data) { ++static_cast<RecordingObserver*>(data)->ticks; }
  static void message(DtRtiMsg const&, void* data) { ++static_cast<RecordingObserver*>(data)->messages; }

  std::vector<std::string> events;
  int ticks = 0;
  int messages = 0;
};

class ObserverMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The executive gets a raw pointer to these parameters, so they are made first, and the member
    // order below destroys them after it.
    params = ridFrom(dir, plainRid());
    exec = std::make_shared<DtDorAzad>(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
    conn = FakeConnMgr::last();
  }
  void create(char const* name) { sendCreate(*conn, name); }
  // The federation must already exist: its handle is looked up by name for the confirmation. The
  // federate is always named "A".
  void joinAndConfirm(char const* fed, unsigned long source) {
    sendJoin(*conn, fed, "A", source);
    sendConfirm(*conn, exec->fedExec(fed)->fedExHandle(), source);
  }

  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-obs"};
  std::unique_ptr<DtRIDParameters> params;
  std::shared_ptr<DtDorAzad> exec;
  FakeConnMgr* conn = nullptr;
};

}  // namespace

TEST_F(ObserverMgrTest, RegistrationsMadeBeforeTheExecutiveReachItAtSetExec) {
  auto observer = std::make_shared<RecordingObserver>();
  DtDorazadObserverMgr mgr;
  mgr.addObserver(observer);
  EXPECT_EQ(observer->connectionId(), 0u);
  EXPECT_TRUE(observer->events.empty()) << "adding does not start an observer";
  mgr.setExec(exec);
  EXPECT_EQ(observer->events, (std::vector<std::string>{"start"}));
  EXPECT_EQ(observer->connectionId(), 0x10001u);
  exec->tick(false);
  EXPECT_EQ(observer->ticks, 1);
  // One message must raise the counter by exactly 1, although addCallbacks registers the callback
  // twice.
  std::unique_ptr<DtRtiMsg> alive(conn->create(DtAliveMsgKind));
  conn->processMsg(*alive);
  EXPECT_EQ(observer->messages, 1);
  mgr.removeObserver(observer);
  conn->processMsg(*alive);
  EXPECT_EQ(observer->messages, 1);
  EXPECT_EQ(mgr.numObservers(), 0u);
}

TEST_F(ObserverMgrTest, FederationEventsReachEveryObserverEntry) {
  auto observer = std::make_shared<RecordingObserver>();
  DtDorazadObserverMgr mgr;
  mgr.addObserver(observer);
  // The same observer added twice makes two entries, so start, created and joined each arrive
  // twice, six events in all.
  mgr.addObserver(observer);
  mgr.setExec(exec);
  create("F");
  joinAndConfirm("F", 0x30002);
  EXPECT_EQ(observer->events,
            (std::vector<std::string>{"start", "start", "created F", "created F", "joined A", "joined A"}));
  exec->fedExec("F")->deleteFederate(1);
  exec->destroyFederationByName("F", false, false);
  EXPECT_EQ(mgr.numFederationRecords(), 0u);
  EXPECT_EQ(observer->events.back(), "destroyed");
}

TEST_F(ObserverMgrTest, DestroyedManagerWithdrawsFromLiveFederations) {
  auto observer = std::make_shared<RecordingObserver>();
  std::size_t withObserver = 0;
  {
    DtDorazadObserverMgr mgr;
    mgr.addObserver(observer);
    mgr.setExec(exec);
    create("F");
    // Counted while the manager still lives, as the baseline for the check after the scope closes.
    withObserver = exec->fedExec("F")->numCallbacks();
  }
  // The observer's eight callbacks go; the execution's own stay.
  ASSERT_GE(withObserver, 8u);
  // The assertion before this keeps the unsigned subtraction from wrapping: a count of 7 less 8
  // would become a huge number.
  EXPECT_EQ(exec->fedExec("F")->numCallbacks(), withObserver - 8u);
  // The observer outlives the manager here, so it must not keep a pointer to it.
  EXPECT_EQ(observer->mgr(), nullptr);
  // A federate joining now reaches no freed record.
  joinAndConfirm("F", 0x30002);
  EXPECT_EQ(exec->fedExec("F")->numFederates(), 1u);
}

// The executive serves its connection before the hosting program hands it over: a federation created and joined
// then is announced at setExec, and its later events reach the observers.
TEST_F(ObserverMgrTest, FederationsThatExistAtSetExecAreAnnouncedAndFollowed) {
  create("Early");
  joinAndConfirm("Early", 0x30002);
  auto observer = std::make_shared<RecordingObserver>();
  DtDorazadObserverMgr mgr;
  mgr.addObserver(observer);
  mgr.setExec(exec);
  EXPECT_EQ(observer->events, (std::vector<std::string>{"start", "created Early", "joined A"}));
  EXPECT_EQ(mgr.numFederationRecords(), 1u);
  // Given again: nothing is announced twice.
  mgr.setExec(exec);
  // Still the three events from the first call, so start is not repeated either.
  EXPECT_EQ(observer->events.size(), 3u);
  exec->fedExec("Early")->deleteFederate(1);
  EXPECT_EQ(observer->events.back(), "resigned");
  exec->destroyFederationByName("Early", false, false);
  EXPECT_EQ(observer->events.back(), "destroyed");
  EXPECT_EQ(mgr.numFederationRecords(), 0u);
}

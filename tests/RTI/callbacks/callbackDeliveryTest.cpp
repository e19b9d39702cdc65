/*
 * Exercises the path of a federate ambassador callback from capture to delivery: the queue that
 * turns it into a message while enabled, the message that replays it later, and the catcher that
 * keeps exceptions from getting out. The sweeping tests raise the shared samples on a plain
 * recorder to get the expected lines, raise them again through the object under test, and compare
 * the two recordings. In the queue tests a callback is held between enableQueue and disableQueue,
 * then popped as a message and replayed with evokeCallback.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <RTI/time/HLAinteger64TimeFactory.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "callbackRecorder.h"
#include "callbackSamples.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fedAmbCallback1516e.h"
#include "fedAmbCallbackMsg.h"
#include "fedAmbCallbackQueue1516e.h"
#include "fedAmbCatch1516e.h"
#include "fedTimeFactory.h"
#include "handleHelper.h"

namespace {

// Takes over the popped pointer, so the message is deleted with the returned unique_ptr. A
// dynamic_cast of null gives null, so popping an empty queue yields an empty pointer, which ends a
// draining loop.
std::unique_ptr<DtFedAmbCallbackMsg> asCallbackMsg(DtRtiMsg* message) {
  return std::unique_ptr<DtFedAmbCallbackMsg>(dynamic_cast<DtFedAmbCallbackMsg*>(message));
}

// A callback queue wired as the asynchronous manager wires it: a federate manager whose connection manager
// knows the current federation's time factory.
class CallbackQueueTest : public ::testing::Test {
 protected:
  CallbackQueueTest()
      : manager(nullptr, true, nullptr),
        factory(std::make_unique<rti1516e::HLAinteger64TimeFactory>(), "HLAinteger64Time") {
    // The time factory is reached from the queue through federateMgr and its manager. It is
    // registered under 0, the same key the missing-factory test removes.
    federateMgr.manager = &manager;
    manager.addLogicalTimeFactory(0, &factory);
    queue.setFedAmb(&direct);
  }

  // Members are built in this order and destroyed in reverse: federateMgr exists when queue takes
  // its address, and manager, factory and federateMgr outlive the queue.
  DtConnectionMgr manager;
  DtLogicalTimeFactory factory;
  FakeFederateMgr federateMgr;
  DtCallbackQueue queue{&federateMgr};
  CallbackRecorder direct;
  CallbackSamples samples;
};

}  // namespace

TEST(CallbackKindNames, NamesFollowTheKindsAndUnknownValuesHaveOne) {
  EXPECT_STREQ("connectionLost", callbackKindToString(DtFedAmbCall_connectionLost));
  EXPECT_STREQ("multipleObjectInstanceNameReservationSucceeded", callbackKindToString(DtFedAmbCallKind(24)));
  EXPECT_STREQ("multipleObjectInstanceNameReservationFailed", callbackKindToString(DtFedAmbCallKind(25)));
  EXPECT_STREQ("timeAdvanceGrant", callbackKindToString(DtFedAmbCallKind(58)));
  // 60 still has a name of its own while 61 already falls to the unknown text. The large and the
  // negative value check the lookup on both sides of its range.
  EXPECT_STREQ("invalid", callbackKindToString(DtFedAmbCallKind(60)));
  EXPECT_STREQ("UnknownCallbackKind", callbackKindToString(DtFedAmbCallKind(61)));
  EXPECT_STREQ("UnknownCallbackKind", callbackKindToString(DtFedAmbCallKind(100000)));
  EXPECT_STREQ("UnknownCallbackKind", callbackKindToString(DtFedAmbCallKind(-1)));
}

// Every callback, captured while the queue is enabled and replayed from its message on another ambassador,
// arrives as the same overload with the same arguments as when delivered directly.
TEST_F(CallbackQueueTest, EveryCallbackIsCapturedAndReplayedUnchanged) {
  for (auto const& entry : samples.all()) {
    SCOPED_TRACE(entry.name);
    CallbackRecorder expected;
    entry.raise(&expected);

    queue.enableQueue();
    entry.raise(&queue);
    queue.disableQueue();
    // This runs after disableQueue, so it also shows that disabling does not flush held callbacks
    // to the federate. The recorder is not cleared in this loop, so a stray delivery from an
    // earlier sample would show as well.
    EXPECT_TRUE(direct.lines.empty()) << "nothing reaches the federate while enabled";

    std::unique_ptr<DtFedAmbCallbackMsg> message = asCallbackMsg(queue.popMessage());
    // A second pop must find nothing: one callback makes exactly one message, and none is left
    // over for the next sample.
    EXPECT_EQ(nullptr, queue.popMessage());
    ASSERT_NE(nullptr, message);
    EXPECT_EQ(DtCallbackMsgKind, message->msgKind());
    CallbackRecorder replayed;
    message->evokeCallback(&replayed);
    if (entry.name == "initiateFederateRestore") {
      // The federate name is not kept by the record.
      ASSERT_EQ(1u, replayed.lines.size());
      // The label and the handle survive the capture, while the federate name comes back as an
      // empty string, so the general comparison below cannot be used here.
      EXPECT_EQ(L"initiateFederateRestore \"label-1\" \"\" " + samples.handle.toString(), replayed.lines[0]);
    } else {
      EXPECT_EQ(expected.lines, replayed.lines);
    }
  }
}

TEST_F(CallbackQueueTest, DisabledPassesEveryCallbackOnUnchanged) {
  for (auto const& entry : samples.all()) {
    SCOPED_TRACE(entry.name);
    CallbackRecorder expected;
    entry.raise(&expected);
    // The fixture's recorder is shared by the whole loop and must be emptied, or it would still
    // hold the previous sample's line.
    direct.lines.clear();
    entry.raise(&queue);
    EXPECT_EQ(expected.lines, direct.lines);
    EXPECT_TRUE(queue.isEmpty());
  }
}

TEST_F(CallbackQueueTest, HeldCallbacksLeaveInTheOrderTheyArose) {
  EXPECT_TRUE(queue.isEmpty());
  EXPECT_EQ(nullptr, queue.popMessage());
  queue.enableQueue();
  queue.federationSaved();
  // A timed callback stands between two untimed ones, so a queue that sorted or grouped by time
  // would break the expected order.
  queue.timeAdvanceGrant(rti1516e::HLAinteger64Time(5));
  queue.federationRestored();
  queue.disableQueue();
  std::vector<DtFedAmbCallKind> kinds;
  while (auto message = asCallbackMsg(queue.popMessage())) kinds.push_back(message->callback().callbackKind());
  // The extra parentheses keep the commas inside the braces from being read as separators of macro
  // arguments.
  EXPECT_EQ((std::vector<DtFedAmbCallKind>{DtFedAmbCall_federationSaved, DtFedAmbCall_timeAdvanceGrant,
                                           DtFedAmbCall_federationRestored}),
            kinds);
}

TEST_F(CallbackQueueTest, WithoutNextAmbassadorNothingIsQueuedOrDelivered) {
  // Without a next ambassador the queue drops callbacks in both states: enabled it holds none,
  // disabled it passes none on.
  queue.setFedAmb(nullptr);
  queue.enableQueue();
  for (auto const& entry : samples.all()) entry.raise(&queue);
  EXPECT_TRUE(queue.isEmpty());
  queue.disableQueue();
  for (auto const& entry : samples.all()) entry.raise(&queue);
  EXPECT_TRUE(direct.lines.empty());
}

TEST_F(CallbackQueueTest, QueuedTimeIsACopyOfTheCallersTime) {
  rti1516e::HLAinteger64Time time(40);
  queue.enableQueue();
  queue.timeAdvanceGrant(time);
  queue.disableQueue();
  // Changes the caller's object after the capture. A message that merely referred to it would
  // replay 99 instead of 40.
  time = rti1516e::HLAinteger64Time(99);
  auto message = asCallbackMsg(queue.popMessage());
  CallbackRecorder replayed;
  message->evokeCallback(&replayed);
  CallbackRecorder expected;
  expected.timeAdvanceGrant(rti1516e::HLAinteger64Time(40));
  EXPECT_EQ(expected.lines, replayed.lines);
}

TEST_F(CallbackQueueTest, TimedCallbackWithoutTimeFactoryFailsAtDelivery) {
  // The factory is gone before the capture, yet raising the callback does not throw. The missing
  // time shows up only when the message is evoked.
  manager.removeLogicalTimeFactory(0);
  queue.enableQueue();
  queue.timeConstrainedEnabled(rti1516e::HLAinteger64Time(1));
  queue.disableQueue();
  auto message = asCallbackMsg(queue.popMessage());
  ASSERT_NE(nullptr, message);
  CallbackRecorder replayed;
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    // With both the ambassador and the time missing, the call must return normally. An exception
    // here would mean the time was looked at first.
    message->evokeCallback(nullptr);  // the ambassador test comes first
  }
  try {
    message->evokeCallback(&replayed);
    FAIL() << "no exception";
  } catch (QORRti::DtException const& e) {
    // A search instead of an equality check lets the exception carry other text around this
    // sentence.
    EXPECT_NE(std::string::npos,
              std::string(e.message()).find("Error evoking callback timeConstrainedEnabled: time is NULL!"));
  }
  EXPECT_TRUE(replayed.lines.empty());
}

TEST_F(CallbackQueueTest, MessagesCarryTheJoinedFederationExceptTheFederationList) {
  federateMgr.fedEx = 7;
  queue.enableQueue();
  queue.federationSaved();
  queue.reportFederationExecutions(samples.theFederationExecutionInformationList);
  queue.disableQueue();
  // The messages leave in order: federationSaved answers 7, the federation list answers 0. The
  // temporary pointer deletes its message at the end of the statement, after the handle has been
  // read.
  EXPECT_EQ(7u, asCallbackMsg(queue.popMessage())->fedExHandle());
  EXPECT_EQ(0u, asCallbackMsg(queue.popMessage())->fedExHandle());
}

// The connection manager sees the queue and its messages only through the interfaces of its own folder: what it
// reads there (the link it puts in the chain, the window, the count of held ones, the object of a captured
// reflection) must be the queue's own state.
TEST_F(CallbackQueueTest, TheConnectionManagersViewIsTheQueuesOwnState) {
  // Calls below go through the base reference, while the callbacks are still raised on the queue
  // itself, so both views must meet in the same state.
  DtCallbackCapture& capture = queue;
  EXPECT_EQ(static_cast<DtFedAmbWrapper*>(&queue), capture.link());
  EXPECT_EQ(queue.name(), capture.name());
  EXPECT_FALSE(capture.queueEnabled());
  capture.enableQueue();
  EXPECT_TRUE(capture.queueEnabled());
  for (auto const& entry : samples.all()) entry.raise(&queue);
  capture.disableQueue();
  EXPECT_FALSE(capture.queueEnabled());
  std::size_t const held = capture.size();
  // Stops the test if nothing was held, since the loop below would then pass without checking
  // anything.
  ASSERT_GT(held, 0u);
  EXPECT_EQ(held, capture.captured());

  // Only reflections name an object; each names the one it reflects.
  std::size_t reflections = 0;
  // Counts down alongside the queue: with 60 held, the size must be 59 after the first pop and 0
  // after the last.
  for (std::size_t left = held; left > 0; --left) {
    std::unique_ptr<DtFedAmbCallbackMsg> message = asCallbackMsg(capture.popMessage());
    ASSERT_NE(nullptr, message);
    EXPECT_EQ(left - 1, capture.size());
    DtCapturedCallback const& captured = *message;
    std::uint64_t object = 0;
    // The record's type decides independently whether this is a reflection, and reflectionOf must
    // agree. The object number is compared only when it does name one.
    bool const reflection = dynamic_cast<DtCbReflectAttributeValues const*>(&message->callback()) != nullptr;
    EXPECT_EQ(reflection, captured.reflectionOf(object)) << callbackKindToString(message->callback().callbackKind());
    if (reflection) {
      EXPECT_EQ(rti1516e::makeObjectInstanceHandleImpl(samples.theObject), object);
      ++reflections;
    }
  }
  // Without at least one reflection, a reflectionOf that answered false throughout would pass the
  // loop.
  EXPECT_GT(reflections, 0u);
  EXPECT_TRUE(capture.isEmpty());
  EXPECT_EQ(nullptr, capture.popMessage());
  EXPECT_EQ(0u, capture.size());
}

TEST(CallbackMessage, HeaderOnlyMessageOfKind108AllowedDuringSave) {
  DtFedAmbCallbackMsg message(std::make_unique<DtFedAmbCallbackVoid<DtFedAmbCall_federationSaved>>());
  EXPECT_EQ(DtCallbackMsgKind, message.msgKind());
  EXPECT_EQ(108, int(message.internalDtRtiMsgKind()));
  EXPECT_EQ(24, message.length());
  EXPECT_TRUE(message.isAllowedDuringSave());
  // Cloning is refused for either value of the flag, so a message has to be handed on by moving
  // its ownership.
  EXPECT_THROW(message.clone(true), QORRti::DtException);
  EXPECT_THROW(message.clone(false), QORRti::DtException);
}

TEST(CallbackMessage, NullRecordIsRefused) {
  try {
    // The braces matter: with round brackets and an empty inner pair this line would declare a
    // function and construct nothing.
    DtFedAmbCallbackMsg message{std::unique_ptr<DtFedAmbCallback>()};
    FAIL() << "no exception";
  } catch (QORRti::DtException const& e) {
    EXPECT_NE(std::string::npos,
              std::string(e.message()).find("Error instantiating a message callback: callback parameters is NULL!"));
  }
}

TEST(CallbackMessage, NullAmbassadorWarnsThenARealOneGetsTheCallback) {
  DtFedAmbCallbackMsg message(std::make_unique<DtCallbackWithWString<DtFedAmbCall_initiateFederateSave>>(L"s1"));
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    // The null attempt warns but leaves the record in place, so the same message can still deliver
    // to a real ambassador afterwards.
    message.evokeCallback(nullptr);
    EXPECT_EQ("Error, could not evoke message callback: Federate Ambassador is null!", warn.text());
  }
  CallbackRecorder federate;
  message.evokeCallback(&federate);
  EXPECT_EQ(std::vector<std::wstring>{L"initiateFederateSave \"s1\""}, federate.lines);
}

TEST(CallbackMessage, PrintsTheRecordKind) {
  DtFedAmbCallbackMsg message(
      std::make_unique<DtCallbackWithWStringArray<DtFedAmbCall_multipleObjectInstanceNameReservationSucceeded>>(
          std::set<std::wstring>{L"a"}));
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  // The line is the kind's name followed by its number in brackets, here 24, and it reaches the
  // verbose stream although the argument is null.
  message.printData(nullptr);
  EXPECT_EQ("multipleObjectInstanceNameReservationSucceeded(24)\n", verbose.text());
}

namespace {

// Throws what the test asks from every callback.
class Thrower : public CallbackRecorder {
 public:
  // Left empty, the callback is recorded and returns normally.
  std::function<void()> toss;
// Expands to one override per callback of the list. Recording comes before the throw, so a test
// can compare the arguments even when the callback fails.
#define DT_THROWING(name, params, args) \
  void name params override {           \
    CallbackRecorder::name args;        \
    if (toss) toss();                   \
  }
  DT_FEDAMB_CALLBACKS_1516E(DT_THROWING)
#undef DT_THROWING
};

}  // namespace

TEST(ExceptionCatcher, PassesEveryCallbackOnAndAbsorbsWhatItThrows) {
  struct Case {
    char const* what;
    std::function<void()> toss;
    std::string expected;  // with %s for the callback's name
  };
  // An exception of the standard's own type is written with its text. An integer and a
  // std::runtime_error both count as unknown, so the text "not shown" must not appear.
  std::vector<Case> cases = {
      {"nothing", nullptr, ""},
      {"standard", [] { throw rti1516e::FederateInternalError(L"boom"); },
       "Caught exception what(FederateInternalError  boom) in %s\n"},
      {"integer", [] { throw 42; }, "Caught unknown exception in %s\n"},
      {"library", [] { throw std::runtime_error("not shown"); }, "Caught unknown exception in %s\n"},
  };
  CallbackSamples samples;
  for (auto const& c : cases) {
    Thrower federate;
    federate.toss = c.toss;
    FakeFederateMgr federateMgr;
    DtFedAmbCatch catcher(&federateMgr);
    catcher.setFedAmb(&federate);
    for (auto const& entry : samples.all()) {
      SCOPED_TRACE(std::string(c.what) + " " + entry.name);
      CallbackRecorder expected;
      entry.raise(&expected);
      federate.lines.clear();
      // A new capture for each sample keeps the comparison to the warning of this one callback.
      CaptureNotify warn(QORRti::DtWarn, 1);
      EXPECT_NO_THROW(entry.raise(&catcher));
      EXPECT_EQ(expected.lines, federate.lines);
      std::string text = c.expected;
      // Puts the callback's name into the pattern: for timeAdvanceGrant the integer case becomes
      // "Caught unknown exception in timeAdvanceGrant" and a line end. The case that throws
      // nothing has no placeholder and stays empty.
      if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, entry.name);
      EXPECT_EQ(text, warn.text());
    }
  }
}

TEST(ExceptionCatcher, WithoutNextAmbassadorNothingIsCalledOrWritten) {
  CallbackSamples samples;
  CaptureNotify warn(QORRti::DtWarn, 1);
  FakeFederateMgr federateMgr;
  DtFedAmbCatch catcher(&federateMgr);
  for (auto const& entry : samples.all()) entry.raise(&catcher);
  EXPECT_EQ("", warn.text());
}

TEST(ExceptionCatcher, NotifyLevelZeroStillAbsorbs) {
  Thrower federate;
  federate.toss = [] { throw 1; };
  FakeFederateMgr federateMgr;
  DtFedAmbCatch catcher(&federateMgr);
  catcher.setFedAmb(&federate);
  // Level 0 silences the warning but must not switch off the catching itself.
  CaptureNotify warn(QORRti::DtWarn, 0);
  EXPECT_NO_THROW(catcher.timeAdvanceGrant(rti1516e::HLAinteger64Time(3)));
  EXPECT_EQ("", warn.text());
}

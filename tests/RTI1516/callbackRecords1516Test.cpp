// The 1516-2000 callback records and the callback queue that captures them: every callback is captured as the
// record of its own kind and replayed on the overload it came through, with copies of its arguments.
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "callbackRecorder1516.h"
#include "callbackSamples1516.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fedAmbCallback1516.h"
#include "fedAmbCallbackMsg.h"
#include "fedAmbCallbackQueue1516.h"
#include "fedTimeFactory.h"

namespace {

std::unique_ptr<DtFedAmbCallbackMsg> asCallbackMsg(DtRtiMsg* message) {
  return std::unique_ptr<DtFedAmbCallbackMsg>(dynamic_cast<DtFedAmbCallbackMsg*>(message));
}

// A callback queue wired as the asynchronous manager wires it: a federate manager whose connection manager
// knows the current federation's time factory.
class CallbackQueue1516Test : public ::testing::Test {
 protected:
  CallbackQueue1516Test()
      : manager(nullptr, true, nullptr), factory(std::make_unique<TestTimeFactory1516>(), "TestTime1516") {
    federateMgr.manager = &manager;
    manager.addLogicalTimeFactory(0, &factory);
    queue.setFedAmb(&direct);
  }

  DtConnectionMgr manager;
  DtLogicalTimeFactory factory;
  FakeFederateMgr federateMgr;
  DtCallbackQueue queue{&federateMgr};
  CallbackRecorder1516 direct;
  CallbackSamples1516 samples;
};

}  // namespace

TEST(CallbackKinds1516, TextsFollowTheDeclarationOrder) {
  struct Case {
    int kind;
    char const* text;
  };
  std::vector<Case> const cases = {
      {0, "synchronizationPointRegistrationSucceeded"},
      {3, "federationSynchronized"},
      {5, "initiateFederateSaveWithTime"},
      {12, "initiateFederateRestore"},
      {22, "discoverObjectInstance"},
      {23, "reflectAttributeValues_hvuot"},
      {24, "reflectAttributeValues_hvuotr"},
      {27, "reflectAttributeValues_hvuotmoc"},
      {28, "reflectAttributeValues_hvuotmocr"},
      {29, "receiveInteraction_hvuot"},
      {34, "receiveInteraction_hvuotmocr"},
      {35, "removeObjectInstance_huo"},
      {37, "removeObjectInstance_huomoc"},
      {38, "attributesInScope"},
      {48, "confirmAttributeOwnershipAcquisitionCancellation"},
      {51, "attributeIsOwnedByRTI"},
      {54, "timeAdvanceGrant"},
      {55, "requestRetraction"},
      {56, "invalid"},
      {57, "UnknownCallbackKind"},
      {-1, "UnknownCallbackKind"},
      {100000, "UnknownCallbackKind"},
  };
  for (auto const& c : cases) EXPECT_STREQ(c.text, callbackKindToString(DtFedAmbCallKind(c.kind))) << c.kind;
}

// Every callback, captured while the queue is enabled, becomes a record of its overload's kind, and replayed on
// another ambassador arrives as the same overload with the same arguments as when delivered directly.
TEST_F(CallbackQueue1516Test, EveryCallbackIsCapturedAsItsKindAndReplayedOnItsOverload) {
  auto const entries = samples.all();
  ASSERT_EQ(56u, entries.size());
  for (auto const& entry : entries) {
    SCOPED_TRACE(entry.name + " " + std::to_string(entry.kind));
    CallbackRecorder1516 expected;
    entry.raise(&expected);

    queue.enableQueue();
    entry.raise(&queue);
    queue.disableQueue();
    EXPECT_TRUE(direct.lines.empty()) << "nothing reaches the next ambassador while enabled";

    std::unique_ptr<DtFedAmbCallbackMsg> message = asCallbackMsg(queue.popMessage());
    EXPECT_EQ(nullptr, queue.popMessage());
    ASSERT_NE(nullptr, message);
    EXPECT_EQ(entry.kind, int(message->callback().callbackKind()));
    CallbackRecorder1516 replayed;
    message->evokeCallback(&replayed);
    EXPECT_EQ(expected.lines, replayed.lines);
  }
}

TEST_F(CallbackQueue1516Test, DisabledPassesEveryCallbackOnAtOnce) {
  for (auto const& entry : samples.all()) {
    SCOPED_TRACE(entry.name);
    CallbackRecorder1516 expected;
    entry.raise(&expected);
    direct.lines.clear();
    entry.raise(&queue);
    EXPECT_EQ(expected.lines, direct.lines);
    EXPECT_TRUE(queue.isEmpty());
  }
}

TEST_F(CallbackQueue1516Test, WithoutNextAmbassadorNothingIsQueuedOrDelivered) {
  queue.setFedAmb(nullptr);
  queue.enableQueue();
  for (auto const& entry : samples.all()) entry.raise(&queue);
  EXPECT_TRUE(queue.isEmpty());
  queue.disableQueue();
  for (auto const& entry : samples.all()) entry.raise(&queue);
  EXPECT_TRUE(direct.lines.empty());
}

TEST_F(CallbackQueue1516Test, HeldCallbacksLeaveOldestFirstStampedWithTheirFederation) {
  EXPECT_TRUE(queue.isEmpty());
  EXPECT_EQ(nullptr, queue.popMessage());
  queue.enableQueue();
  federateMgr.fedEx = 7;
  queue.federationSaved();
  queue.timeAdvanceGrant(TestTime1516(5));
  federateMgr.fedEx = 8;
  queue.requestRetraction(samples.theHandle);
  queue.federationRestored();
  queue.disableQueue();
  std::vector<std::pair<DtFedAmbCallKind, unsigned>> held;
  while (auto message = asCallbackMsg(queue.popMessage()))
    held.emplace_back(message->callback().callbackKind(), message->fedExHandle());
  EXPECT_EQ((std::vector<std::pair<DtFedAmbCallKind, unsigned>>{{DtFedAmbCall_federationSaved, 7},
                                                                 {DtFedAmbCall_timeAdvanceGrant, 7},
                                                                 {DtFedAmbCall_requestRetraction, 8},
                                                                 {DtFedAmbCall_federationRestored, 8}}),
            held);
}

// The caller may change or destroy what it passed once the callback returns: the record holds its own copies,
// the time included.
TEST_F(CallbackQueue1516Test, CapturedArgumentsAreCopies) {
  auto values = std::make_unique<rti1516::AttributeHandleValueMap>(samples.theAttributeValues);
  auto tag = std::make_unique<rti1516::VariableLengthData>(samples.theUserSuppliedTag);
  auto regions = std::make_unique<rti1516::RegionHandleSet>(samples.theSentRegionHandleSet);
  auto time = std::make_unique<TestTime1516>(40);
  auto attributes = std::make_unique<rti1516::AttributeHandleSet>(samples.theAttributes);
  rti1516::MessageRetractionHandle retraction = samples.theHandle;

  CallbackRecorder1516 expected;
  expected.reflectAttributeValues(samples.theObject, *values, *tag, rti1516::TIMESTAMP, rti1516::RELIABLE, *time,
                                  rti1516::RECEIVE, retraction, *regions);
  expected.requestAttributeOwnershipRelease(samples.theObject, *attributes, *tag);

  queue.enableQueue();
  queue.reflectAttributeValues(samples.theObject, *values, *tag, rti1516::TIMESTAMP, rti1516::RELIABLE, *time,
                               rti1516::RECEIVE, retraction, *regions);
  queue.requestAttributeOwnershipRelease(samples.theObject, *attributes, *tag);
  queue.disableQueue();
  (*values)[rti1516::makeAttributeHandle(9)] = CallbackSamples1516::tagOf("zzz");
  time->value = 99;
  values.reset();
  tag.reset();
  regions.reset();
  time.reset();
  attributes.reset();

  CallbackRecorder1516 replayed;
  while (auto message = asCallbackMsg(queue.popMessage())) message->evokeCallback(&replayed);
  EXPECT_EQ(expected.lines, replayed.lines);
}

TEST_F(CallbackQueue1516Test, CapturedTimeIsANewObjectMadeByTheFactory) {
  // The record keeps its time apart from the caller's: replaying hands the federate another object.
  struct Grant : CallbackRecorder1516 {
    void timeAdvanceGrant(rti1516::LogicalTime const& time) override {
      seen = &time;
      value = TestTime1516::of(time);
    }
    rti1516::LogicalTime const* seen = nullptr;
    long long value = -1;
  } federate;
  TestTime1516 time(12);
  queue.enableQueue();
  queue.timeAdvanceGrant(time);
  queue.disableQueue();
  auto message = asCallbackMsg(queue.popMessage());
  ASSERT_NE(nullptr, message);
  message->evokeCallback(&federate);
  EXPECT_NE(&time, federate.seen);
  EXPECT_EQ(12, federate.value);
}

// Without a time factory the timed callbacks are still captured, and their replay fails with the kind's text
// before anything is called; a null ambassador makes every replay a no-op first.
TEST_F(CallbackQueue1516Test, TimedRecordWithoutTimeFailsAtReplayWithItsText) {
  manager.removeLogicalTimeFactory(0);
  TestTime1516 const t(3);
  rti1516::MessageRetractionHandle const m = samples.theHandle;
  auto const& s = samples;
  struct Case {
    std::function<void()> raise;
    char const* text;
  };
  std::vector<Case> const cases = {
      {[&] { queue.timeRegulationEnabled(t); }, "Error evoking callback timeRegulationEnabled: time is NULL!"},
      {[&] { queue.timeConstrainedEnabled(t); }, "Error evoking callback timeConstrainedEnabled: time is NULL!"},
      {[&] { queue.timeAdvanceGrant(t); }, "Error evoking callback timeAdvanceGrant: time is NULL!"},
      {[&] { queue.initiateFederateSave(s.label, t); }, "Error evoking callback initiateFederateSave: time is NULL!"},
      {[&] { queue.reflectAttributeValues(s.theObject, s.theAttributeValues, s.theUserSuppliedTag, s.sentOrder,
                                          s.theType, t, s.receivedOrder); },
       "Error evoking callback reflectAttributeValues: time is NULL!"},
      {[&] { queue.reflectAttributeValues(s.theObject, s.theAttributeValues, s.theUserSuppliedTag, s.sentOrder,
                                          s.theType, t, s.receivedOrder, m, s.theSentRegionHandleSet); },
       "Error evoking callback reflectAttributeValues: time is NULL!"},
      {[&] { queue.receiveInteraction(s.theInteraction, s.theParameterValues, s.theUserSuppliedTag, s.sentOrder,
                                      s.theType, t, s.receivedOrder, s.theSentRegionHandleSet); },
       "Error evoking callback receiveInteraction: time is NULL!"},
      {[&] { queue.receiveInteraction(s.theInteraction, s.theParameterValues, s.theUserSuppliedTag, s.sentOrder,
                                      s.theType, t, s.receivedOrder, m); },
       "Error evoking callback receiveInteraction: time is NULL!"},
      {[&] { queue.removeObjectInstance(s.theObject, s.theUserSuppliedTag, s.sentOrder, t, s.receivedOrder); },
       "Error evoking callback removeObjectInstance: time is NULL!"},
      {[&] { queue.removeObjectInstance(s.theObject, s.theUserSuppliedTag, s.sentOrder, t, s.receivedOrder, m); },
       "Error evoking callback removeObjectInstance: time is NULL!"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    queue.enableQueue();
    c.raise();
    queue.disableQueue();
    auto message = asCallbackMsg(queue.popMessage());
    ASSERT_NE(nullptr, message);
    EXPECT_NO_THROW(message->callback().evokeCallback(nullptr));
    CallbackRecorder1516 replayed;
    try {
      message->evokeCallback(&replayed);
      ADD_FAILURE() << "no exception";
    } catch (QORRti::DtException const& e) {
      EXPECT_NE(std::string::npos, std::string(e.message()).find(c.text)) << e.message();
    }
    EXPECT_TRUE(replayed.lines.empty());
  }
}

// The untimed forms need no time: their replay with an empty one goes through, the region-set form with an
// empty set through the region-set overload.
TEST(CallbackRecords1516, UntimedFormsNeedNoTimeAndKeepTheirOverload) {
  CallbackSamples1516 s;
  rti1516::RegionHandleSet const none;
  CallbackRecorder1516 expected;
  expected.reflectAttributeValues(s.theObject, s.theAttributeValues, s.theUserSuppliedTag, s.sentOrder, s.theType);
  expected.reflectAttributeValues(s.theObject, s.theAttributeValues, s.theUserSuppliedTag, s.sentOrder, s.theType,
                                  none);
  expected.receiveInteraction(s.theInteraction, s.theParameterValues, s.theUserSuppliedTag, s.sentOrder, s.theType,
                              none);
  expected.removeObjectInstance(s.theObject, s.theUserSuppliedTag, s.sentOrder);

  DtCbReflectAttributeValues plain(s.theObject, s.theAttributeValues, s.theUserSuppliedTag, s.sentOrder, s.theType);
  DtCbReflectAttributeValues regions(s.theObject, s.theAttributeValues, s.theUserSuppliedTag, s.sentOrder, s.theType,
                                     none);
  DtCbReceiveInteraction receive(s.theInteraction, s.theParameterValues, s.theUserSuppliedTag, s.sentOrder, s.theType,
                                 none);
  DtCbRemoveObjectInstance remove(s.theObject, s.theUserSuppliedTag, s.sentOrder);
  EXPECT_EQ(DtFedAmbCall_reflectAttributeValues_hvuot, plain.callbackKind());
  EXPECT_EQ(DtFedAmbCall_reflectAttributeValues_hvuotr, regions.callbackKind());
  EXPECT_EQ(DtFedAmbCall_receiveInteraction_hvuotr, receive.callbackKind());
  EXPECT_EQ(DtFedAmbCall_removeObjectInstance_huo, remove.callbackKind());

  CallbackRecorder1516 replayed;
  plain.evokeCallback(&replayed);
  regions.evokeCallback(&replayed);
  receive.evokeCallback(&replayed);
  remove.evokeCallback(&replayed);
  EXPECT_EQ(expected.lines, replayed.lines);

  DtCbReceiveInteraction timed(s.theInteraction, s.theParameterValues, s.theUserSuppliedTag, s.sentOrder, s.theType,
                               std::make_unique<TestTime1516>(4), s.receivedOrder, rti1516::MessageRetractionHandle());
  EXPECT_EQ(33, int(timed.callbackKind()));
}

TEST(CallbackRecords1516, StatusListsReplayWholeInOrder) {
  CallbackSamples1516 s;
  rti1516::FederateHandleSaveStatusPairVector const saves = s.theFederateStatusVector;
  rti1516::FederateHandleRestoreStatusPairVector const restores = s.theFederateStatusVector;
  CallbackRecorder1516 expected;
  expected.federationSaveStatusResponse(saves);
  expected.federationRestoreStatusResponse(restores);
  expected.federationSaveStatusResponse({});
  CallbackRecorder1516 replayed;
  DtCbFederationSaveStatusResponse(saves).evokeCallback(&replayed);
  DtCbFederationRestoreStatusResponse(restores).evokeCallback(&replayed);
  DtCbFederationSaveStatusResponse({}).evokeCallback(&replayed);
  EXPECT_EQ(expected.lines, replayed.lines);
  ASSERT_EQ(3u, saves.size());
}

TEST(CallbackRecords1516, InvalidKindCallsNothingAndWarns) {
  CallbackRecorder1516 federate;
  DtFedAmbCallbackVoid<DtFedAmbCall_invalid> record;
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    record.evokeCallback(nullptr);
    EXPECT_EQ("", warn.text());
  }
  CaptureNotify warn(QORRti::DtWarn, 1);
  record.evokeCallback(&federate);
  EXPECT_EQ("Invalid callback type: DtFedAmbCallbackVoid<DtFedAmbCall_invalid>::evokeCallback\n", warn.text());
  EXPECT_TRUE(federate.lines.empty());
}

TEST(CallbackRecords1516, QueuedMessagePrintsTheKindTextAndNumber) {
  DtFedAmbCallbackMsg message(std::make_unique<DtCallbackWithWString<DtFedAmbCall_federationSynchronized>>(L"x"));
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  message.printData(nullptr);
  EXPECT_EQ("federationSynchronized(3)\n", verbose.text());
}

TEST(CallbackRecords1516, FederateExceptionsPassThroughTheReplay) {
  struct Failing : CallbackRecorder1516 {
    void federationSynchronized(std::wstring const&) override { throw rti1516::FederateInternalError(L"sync"); }
  } federate;
  DtCallbackWithWString<DtFedAmbCall_federationSynchronized> record(L"p");
  EXPECT_THROW(record.evokeCallback(&federate), rti1516::FederateInternalError);
}

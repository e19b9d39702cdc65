// The HLA 1.3 callback queue of liblrc13: disabled it passes every callback on with the very arguments given;
// enabled it keeps each as a message of its own, first in first out, whose delivery gives the federate the same
// values from copies of its own; a time it could not copy ends the delivery in an error, not in a call.
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "callbackTable13.h"
#include "captureNotify.h"
#include "fedAmbCallbackMsg13.h"
#include "fedAmbCallbackQueue13.h"

namespace {

using hla13test::callbackRows;
using hla13test::Recorder;
using hla13test::Samples;

// Pops and delivers every queued message to the ambassador, oldest first.
std::size_t deliverAll(DtCallbackQueue13& queue, RTI::FederateAmbassador* ambassador) {
  std::size_t delivered = 0;
  while (std::unique_ptr<DtRtiMsg> message{queue.popMessage()}) {
    static_cast<DtFedAmbCallbackMsg13 const&>(*message).evokeCallback(ambassador);
    ++delivered;
  }
  return delivered;
}

TEST(CallbackQueue13, DisabledEveryCallbackPassesAtOnceWithTheArgumentsGiven) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  DtCallbackQueue13 queue(nullptr);
  EXPECT_EQ("CallbackQueue instantiated with NULL federate manager\n", warnings.all());
  EXPECT_EQ("HLAcallbackQueue", std::string(queue.name().c_str()));
  Recorder next;
  queue.setFedAmb(&next);
  for (auto const& row : callbackRows()) {
    Samples samples;
    Recorder direct;
    row.call(direct, samples);
    next.calls.clear();
    row.call(queue, samples);
    ASSERT_EQ(1u, next.calls.size()) << row.name;
    EXPECT_EQ(direct.calls.at(0), next.calls[0]) << row.name;
  }
  EXPECT_TRUE(queue.isEmpty());
  // A null tag stays null on the way through.
  next.calls.clear();
  queue.announceSynchronizationPoint("L", nullptr);
  EXPECT_EQ(std::vector<std::string>{"announceSynchronizationPoint('L', (null))"}, next.calls);
}

TEST(CallbackQueue13, EnabledCallbacksWaitInOrderAndArriveFromTheirOwnCopies) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  DtCallbackQueue13 queue(nullptr);
  Recorder next;
  queue.setFedAmb(&next);
  queue.enableQueue();
  std::vector<std::string> expected;
  for (auto const& row : callbackRows()) {
    // Without a federate manager no time can be copied: the timed ones are looked at below.
    bool const timed =
        row.kind == DtFedAmbCall13_reflectAttributeValuesT || row.kind == DtFedAmbCall13_receiveInteractionT ||
        row.kind == DtFedAmbCall13_removeObjectInstanceT ||
        (row.kind >= DtFedAmbCall13_timeRegulationEnabled && row.kind <= DtFedAmbCall13_timeAdvanceGrant);
    if (timed) continue;
    Samples samples;
    Recorder direct;
    row.call(direct, samples);
    expected.push_back(direct.calls.at(0));
    row.call(queue, samples);
    // The caller's sets change once the call returned.
    samples.values.pairs.clear();
    samples.parameters.pairs.clear();
    samples.attributes.handles.clear();
  }
  queue.informAttributeOwnership(5, 2, 9);
  expected.push_back("informAttributeOwnership(5, 2, 9)");
  queue.announceSynchronizationPoint("L", nullptr);
  expected.push_back("announceSynchronizationPoint('L', '')");
  EXPECT_TRUE(next.calls.empty()) << "a queued callback was passed on";
  queue.disableQueue();
  EXPECT_EQ(expected.size(), deliverAll(queue, &queue));
  EXPECT_EQ(expected, next.calls);
  EXPECT_TRUE(queue.isEmpty());
}

TEST(CallbackQueue13, WithoutANextAmbassadorNothingIsQueued) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  DtCallbackQueue13 queue(nullptr);
  queue.enableQueue();
  Samples samples;
  for (auto const& row : callbackRows()) row.call(queue, samples);
  EXPECT_TRUE(queue.isEmpty());
  EXPECT_EQ(nullptr, queue.popMessage());
}

// Without the current federation's time factory the copy is empty: the delivery throws the record's text and the
// federate is not called, for every timed callback.
TEST(CallbackQueue13, ATimedCallbackWhoseTimeCouldNotBeCopiedFailsAtDelivery) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  struct Case {
    DtFedAmbCallKind13 kind;
    char const* text;
  } const cases[] = {
      {DtFedAmbCall13_reflectAttributeValuesT, "Error evoking callback reflectAttributeValues: time is NULL!"},
      {DtFedAmbCall13_receiveInteractionT, "Error evoking callback receiveInteraction: time is NULL!"},
      {DtFedAmbCall13_removeObjectInstanceT, "Error evoking callback removeObjectInstance: time is NULL!"},
      {DtFedAmbCall13_timeRegulationEnabled, "Error evoking callback timeRegulationEnabled: time is NULL!"},
      {DtFedAmbCall13_timeConstrainedEnabled, "Error evoking callback timeConstrainedEnabled: time is NULL!"},
      {DtFedAmbCall13_timeAdvanceGrant, "Error evoking callback timeAdvanceGrant: time is NULL!"},
  };
  for (auto const& c : cases) {
    DtCallbackQueue13 queue(nullptr);
    Recorder next;
    queue.setFedAmb(&next);
    queue.enableQueue();
    Samples samples;
    for (auto const& row : callbackRows())
      if (row.kind == c.kind) row.call(queue, samples);
    queue.disableQueue();
    std::unique_ptr<DtRtiMsg> message{queue.popMessage()};
    ASSERT_NE(nullptr, message) << c.text;
    std::string thrown;
    try {
      static_cast<DtFedAmbCallbackMsg13 const&>(*message).evokeCallback(&queue);
    } catch (QORRti::DtException const& e) {
      thrown = e.what().c_str();
    }
    EXPECT_NE(std::string::npos, thrown.find(c.text)) << thrown;
    EXPECT_TRUE(next.calls.empty()) << c.text;
    EXPECT_TRUE(queue.isEmpty()) << c.text;
  }
}

}  // namespace

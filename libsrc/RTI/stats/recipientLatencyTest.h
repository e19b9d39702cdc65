#pragma once

#include "latencyTest.h"

// The side of the latency tests that answers other federates' test interactions: stamps them from network
// receive to the reply's network send and sends the stamps back on the reply.
class DtRecipientLatencyTest : public DtLatencyTest {
 public:
  explicit DtRecipientLatencyTest(DtTestManager* owner) : DtLatencyTest(owner) {}
  bool tick() override { return false; }
  void addSendInteractionTimeStamp(unsigned int testId) override;
  void addNetSendTimeStamp(unsigned int testId, DtRtiMsg& message) override;
  void addNetReceiveTimeStamp(unsigned int testId, DtRtiMsg const& message) override;
  void addReceiveInteractionTimeStamp(unsigned int testId, double time) override;
  void addAsyncQueueMsgTimeStamp(unsigned int testId, DtRtiMsg const& message) override;
};

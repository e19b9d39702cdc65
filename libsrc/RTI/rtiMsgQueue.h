#pragma once

class DtRtiMsg;

// The time-ordered queue of received constrained messages, as the connection manager uses it: it offers
// every constrained message of another federate and processes it at once when the queue refuses it. The
// queue keeps its own copy of what it takes.
class DtRtiMsgQueue {
 public:
  virtual ~DtRtiMsgQueue() = default;
  virtual bool queueMsg(DtRtiMsg const& message) = 0;
  // Messages held in all, and those of them in receive order.
  virtual unsigned long count() const = 0;
  virtual int roQueueLength() const = 0;
};

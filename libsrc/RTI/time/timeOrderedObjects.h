#pragma once

#include "MessageRetractionHandleImplementation.h"

class DtRtiMsg;

// What the time manager asks of the object manager, which implements it: whether a queued object message is wanted
// here, and the time-stamped deletions of objects held back until GALT reaches them or they are retracted.
class DtTimeOrderedObjects {
 public:
  // 1 keep, 0 drop, -1 not an object message: the time-stamp-ordered queue's admission test.
  virtual int evaluateSubscription(DtRtiMsg const& message) const = 0;
  // Carries out the time-stamped deletions that GALT has reached; the time manager calls it at every check of
  // GALT and when regulation ends.
  virtual void checkPendingTsoRemoveObject() = 0;
  // Withdraws a queued time-stamped deletion; true when one was found.
  virtual bool retractTsoRemoveObject(DtMessageRetractionHandle_s const& handle) = 0;

 protected:
  ~DtTimeOrderedObjects() = default;
};

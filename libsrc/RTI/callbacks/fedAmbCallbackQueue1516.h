#pragma once

#include <QOR/qzutil/qzString.h>

#include <deque>
#include <memory>

#include "DtFedAmbWrapper.h"
#include "callbackClients.h"
#include "connectionClients.h"
#include "fedAmbCallbackMsg.h"

// The chain's front wrapper in processing model 2. Enabled (only inside the receive thread's queue window)
// it captures each callback as a callback message instead of delivering it; disabled it passes callbacks on.
// The asynchronous connection manager drains the held messages into its receive queue, so the federate gets
// them on its own thread during evoke, in the order they arose.
class DtCallbackQueue : public DtFedAmbWrapper, public DtCallbackCapture {
 public:
  explicit DtCallbackQueue(DtCallbackOwner* federateMgr);
  ~DtCallbackQueue() override;

#define DT_DECLARE_QUEUED(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_1516(DT_DECLARE_QUEUED)
#undef DT_DECLARE_QUEUED

  DtFedAmbWrapper* link() override { return this; }
  void enableQueue() override { myQueueEnabled = true; }
  void disableQueue() override { myQueueEnabled = false; }
  // The oldest held message, or null; the caller owns it.
  DtRtiMsg* popMessage() override;
  bool isEmpty() override { return myCallbackMsgs.empty(); }
  // A copy made by the current federation's time factory; empty without one.
  virtual std::unique_ptr<rti1516::LogicalTime> copyTime(rti1516::LogicalTime const& time);
  // Takes ownership; stamping records the joined federation so a stale callback can be dropped at delivery.
  virtual void queueCallback(DtFedAmbCallbackMsg* message, bool stamp);

  QORRti::DtString const& name() const override { return myName; }
  // How many callbacks were captured so far. Each carries its number as its serial number, so that those
  // captured before an unsubscribe or a resign can be told apart at delivery.
  unsigned long captured() const override { return myCaptured; }
  void putBack(DtRtiMsg* message) override;

 private:
  // Queues the record when enabled; false when the callback is to be passed on.
  template <typename Record, typename... Args>
  bool capture(Args&&... args);

  DtCallbackOwner* myFederateMgr;
  std::deque<std::unique_ptr<DtRtiMsg>> myCallbackMsgs;
  unsigned long myCaptured = 0;
  QORRti::DtString myName;
};

#pragma once

#include <QOR/qzutil/qzString.h>

#include <deque>
#include <memory>

#include "DtFedAmbWrapper13.h"
#include "fedAmbCallbackMsg13.h"

class DtFederateMgr;

// A front wrapper for processing model 2 in HLA 1.3 values. Enabled (only inside the receive thread's queue
// window) it captures each callback as a callback message instead of delivering it; disabled it passes callbacks
// on. The asynchronous connection manager drains the held messages into its receive queue, so the federate gets
// them on its own thread inside tick, in the order they arose.
// liblrc13 does not put it on the path its callbacks take: its engine raises every callback in the engine's
// 1516-2010 values, and in model 2 the engine's own queue, at the front of the engine's chain, holds them back
// on the receive thread in those values. The federate's thread then hands each through the value bridge, which
// makes the HLA 1.3 forms once, on that thread, where the federate's time library is used. Queuing here, behind
// the bridge, would run the bridge and the federate's time library on the receive thread and copy every value
// twice, for the same order and the same one callback per message.
class DtCallbackQueue13 : public DtFedAmbWrapper13 {
 public:
  explicit DtCallbackQueue13(DtFederateMgr* federateMgr);
  ~DtCallbackQueue13() override;

#define DT_DECLARE_QUEUED(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_13(DT_DECLARE_QUEUED)
#undef DT_DECLARE_QUEUED

  virtual void enableQueue() { myQueueEnabled = true; }
  virtual void disableQueue() { myQueueEnabled = false; }
  // The oldest held message, or null; the caller owns it.
  virtual DtRtiMsg* popMessage();
  virtual bool isEmpty() { return myCallbackMsgs.empty(); }
  std::size_t size() const { return myCallbackMsgs.size(); }
  // A copy in the federate's own time class, made by the current federation's time factory; empty without one.
  virtual std::unique_ptr<RTI::FedTime> copyTime(RTI::FedTime const& time);
  // Takes ownership; stamping records the joined federation so a stale callback can be dropped at delivery.
  virtual void queueCallback(DtFedAmbCallbackMsg13* message, bool stamp);

  QORRti::DtString const& name() const { return myName; }
  bool queueEnabled() const { return myQueueEnabled; }

 private:
  // Queues the record when enabled; false when the callback is to be passed on.
  template <typename Record, typename... Args>
  bool capture(Args&&... args);

  DtFederateMgr* myFederateMgr;
  std::deque<std::unique_ptr<DtRtiMsg>> myCallbackMsgs;
  bool myQueueEnabled = false;
  QORRti::DtString myName;
};

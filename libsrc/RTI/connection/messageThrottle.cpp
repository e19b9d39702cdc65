/*
 * Delays and paces outgoing messages from a per-tick call. testTransmitDelay computes how many
 * messages the tick may send, closes the delay window when its time is up and releases queued
 * messages. Until the next test after that, queueMessage holds what exceeds the allowance. The
 * auto-provide window runs on the same clock but touches no queue.
 */
#include "messageThrottle.h"

#include "connectMgr.h"
#include "rtiMsg.h"

using QORRti::DtInetAddr;
using QORRti::DtTransportType;

DtDelayedMessage::DtDelayedMessage()
    : transport(QORRti::DtBestEffort), address(DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4)) {}

DtDelayedMessage::DtDelayedMessage(DtRtiMsg* m, DtTransportType t, DtInetAddr const& a)
    : message(m), transport(t), address(a) {}

// Defined here because the header only forward-declares DtRtiMsg, and unique_ptr needs the
// complete type to delete it.
DtDelayedMessage::~DtDelayedMessage() {}

// Negative values leave all three features off, since each is enabled by a value above zero.
DtMessageThrottle::DtMessageThrottle() : DtMessageThrottle(-1.0f, -1.0f, -1.0f) {}

DtMessageThrottle::DtMessageThrottle(float transmitDelay, float transmitRate, float autoProvideDelay)
    : myTransmitDelayEnd(-1),
      myLastTransmitTest(-1),
      myAutoProvideDelayEnd(-1),
      myTransmitDelay(transmitDelay),
      myAutoProvideDelay(autoProvideDelay),
      myTransmitRate(transmitRate),
      myAllowance(0),
      mySentCount(0),
      myRateEnabled(transmitRate > 0),
      myTransmitDelayEnabled(transmitDelay > 0),
      myTransmitDelayActive(false),
      myAutoProvideEnabled(autoProvideDelay > 0),
      myAutoProvideActive(false),
      myTransmitDelayEnded(false),
      myAutoProvideEnded(false) {}

DtMessageThrottle::~DtMessageThrottle() { clear(); }

void DtMessageThrottle::activateTransmitDelay() {
  if (!myTransmitDelayEnabled || myTransmitDelayEnded || myTransmitDelayActive) return;
  myTransmitDelayActive = true;
  myTransmitDelayEnd = now() + myTransmitDelay;
}

void DtMessageThrottle::testTransmitDelay(DtConnectionMgr* mgr) {
  if (!myTransmitDelayEnabled) return;
  double t = now();
  double elapsed = t - myLastTransmitTest;
  myLastTransmitTest = t;
  // At a rate of 50 per second, 0.25 seconds give 12.5, cut to 12. The minimum of 1 keeps the
  // queue draining when ticks are very short.
  double allowance = myTransmitRate * elapsed;
  myAllowance = allowance < 1 ? 1 : static_cast<unsigned long long>(allowance);
  if (myTransmitDelayActive && t > myTransmitDelayEnd) {
    // The flag lasts until the next call, which clears it again. takes() holds messages back
    // during that time alone, so a rate without a delay window queues nothing.
    myTransmitDelayEnded = true;
    myTransmitDelayActive = false;
    myTransmitDelayEnd = -1;
  } else {
    myTransmitDelayEnded = false;
  }
  mySentCount = 0;
  processQueuedMessages(mgr);
}

bool DtMessageThrottle::takes() {
  if (!myRateEnabled) return false;
  // A message is held behind a non-empty queue even when allowance is left, so that it does not
  // overtake those waiting.
  if (!myTransmitDelayEnded || (myQueue.empty() && mySentCount < myAllowance)) {
    ++mySentCount;
    return false;
  }
  return true;
}

bool DtMessageThrottle::queueMessage(DtRtiMsg const& message, DtTransportType transport, DtInetAddr const& address) {
  if (!takes()) return false;
  // Cloned after takes() has agreed, so a message the caller sends itself is not copied.
  myQueue.push_back(std::make_unique<DtDelayedMessage>(message.clone(true), transport, address));
  return true;
}

// Ownership passes to the queue when this returns true; on false the message still belongs to the
// caller.
bool DtMessageThrottle::queueMessage(DtRtiMsg* message, DtTransportType transport, DtInetAddr const& address) {
  if (!takes()) return false;
  myQueue.push_back(std::make_unique<DtDelayedMessage>(message, transport, address));
  return true;
}

void DtMessageThrottle::activateAutoProvideDelay() {
  // Unlike the transmit delay, a repeated call restarts a running window: with a delay of 2, calls
  // at 10 and 11 let it end after 13.
  if (!myAutoProvideEnabled || myAutoProvideEnded) return;
  myAutoProvideActive = true;
  myAutoProvideDelayEnd = now() + myAutoProvideDelay;
}

void DtMessageThrottle::testAutoProvideDelay(DtConnectionMgr*) {
  if (!myAutoProvideEnabled) return;
  if (myAutoProvideActive && now() > myAutoProvideDelayEnd) {
    myAutoProvideEnded = true;
    myAutoProvideActive = false;
    myAutoProvideDelayEnd = -1;
  } else {
    myAutoProvideEnded = false;
  }
}

// With a null mgr the message is removed and deleted unsent.
void DtMessageThrottle::sendOne(DtConnectionMgr* mgr) {
  std::unique_ptr<DtDelayedMessage> held = std::move(myQueue.front());
  myQueue.pop_front();
  // The held message is deleted whether or not the send succeeds; a failing send throws past it cleanly.
  if (mgr && held->message) mgr->send(*held->message, held->transport, held->address);
}

void DtMessageThrottle::processQueuedMessages(DtConnectionMgr* mgr) {
  if (!myRateEnabled) return;
  // Messages already sent directly use up the allowance: with 12 allowed and 4 sent, at most 8
  // leave the queue.
  for (unsigned long long sent = mySentCount; !myQueue.empty() && sent < myAllowance; ++sent) sendOne(mgr);
  mySentCount = 0;
}

// Empties the queue regardless of the allowance, whereas clear() discards the messages unsent.
void DtMessageThrottle::flush(DtConnectionMgr* mgr) {
  if (!myRateEnabled) return;
  while (!myQueue.empty()) sendOne(mgr);
  mySentCount = 0;
}

void DtMessageThrottle::clear() {
  if (!myRateEnabled) return;
  myQueue.clear();
  mySentCount = 0;
}

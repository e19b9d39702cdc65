#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <deque>
#include <memory>

class DtConnectionMgr;
class DtRtiMsg;

// One held message, owned, with the transport and address to send it with.
struct DtDelayedMessage {
  DtDelayedMessage();
  DtDelayedMessage(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  ~DtDelayedMessage();
  DtDelayedMessage(DtDelayedMessage const&) = delete;
  DtDelayedMessage& operator=(DtDelayedMessage const&) = delete;

  std::unique_ptr<DtRtiMsg> message;
  QORRti::DtTransportType transport;
  QORRti::DtInetAddr address;
};

// Holds outgoing traffic back: a transmit-delay window during which the object and DDM layers keep
// registrations and provided values back, a rate that spreads the burst released when the window ends over
// later ticks, and an auto-provide window for answers to attribute value requests. Driven once per tick.
class DtMessageThrottle {
 public:
  DtMessageThrottle();
  DtMessageThrottle(float transmitDelay, float transmitRate, float autoProvideDelay);
  DtMessageThrottle(DtMessageThrottle const&) = delete;
  DtMessageThrottle& operator=(DtMessageThrottle const&) = delete;
  virtual ~DtMessageThrottle();

  virtual void activateTransmitDelay();
  virtual bool delayTransmit() const { return myTransmitDelayActive; }
  // True when the throttle took the message and sends it later; false: the caller sends it now.
  virtual bool queueMessage(DtRtiMsg const& message, QORRti::DtTransportType transport,
                            QORRti::DtInetAddr const& address);
  virtual bool queueMessage(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  virtual void testTransmitDelay(DtConnectionMgr* mgr);
  virtual void activateAutoProvideDelay();
  virtual bool delayAutoProvide() const { return myAutoProvideActive; }
  virtual void testAutoProvideDelay(DtConnectionMgr* mgr);
  virtual void processQueuedMessages(DtConnectionMgr* mgr);
  virtual void flush(DtConnectionMgr* mgr);
  virtual void clear();

  std::size_t queuedCount() const { return myQueue.size(); }

 protected:
  // Seconds on the throttle's clock; tests replace it to step time.
  virtual double now() const { return myClock.elapsedRealTime(); }

 private:
  bool takes();
  void sendOne(DtConnectionMgr* mgr);

  QORRti::DtClock myClock;
  std::deque<std::unique_ptr<DtDelayedMessage>> myQueue;
  double myTransmitDelayEnd;
  double myLastTransmitTest;
  double myAutoProvideDelayEnd;
  float myTransmitDelay;
  float myAutoProvideDelay;
  float myTransmitRate;
  unsigned long long myAllowance;
  unsigned long long mySentCount;
  bool myRateEnabled;
  bool myTransmitDelayEnabled;
  bool myTransmitDelayActive;
  bool myAutoProvideEnabled;
  bool myAutoProvideActive;
  bool myTransmitDelayEnded;
  bool myAutoProvideEnded;
};

#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzRunnable.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class DtRIDParameters;
class DtRtiMsg;
class DtSmEnrollmentMsg;
class DtMcastConfigureMsg;
class DtDorAzadHandshakeMsg;
class DtDisconnectMsg;
class DtSmConnectionMgr;
class DtRtiShmQNetMgr;

// Owns the host's shared-memory queue and services it on a thread of its own: creates the pool, runs the
// shared-memory connection manager as subscriber 0 and, when the settings bridge the queue to the network, the
// network side. In shared-memory-only mode it answers the dorazad's handshake itself and loops anonymous
// messages back into the queue.
class DtSmRtiQueueMgr : public QORRti::DtRunnable {
 public:
  using Creator = DtSmRtiQueueMgr* (*)(DtRIDParameters*, QORRti::DtShmPoolCreationMode);
  static constexpr unsigned int theDefaultQueueLength = 2000;
  static constexpr unsigned int thePayloadSize = 200;

  static DtSmRtiQueueMgr* create(DtRIDParameters* params, QORRti::DtShmPoolCreationMode mode);
  static void setCreatorFunction(Creator creator) { theCreator = creator; }

  // Throws DtException when the pool or the network side cannot be made.
  DtSmRtiQueueMgr(DtRIDParameters* params, QORRti::DtShmPoolCreationMode mode);
  ~DtSmRtiQueueMgr() override;

  void run() override;
  void stop() override { myStopRequested = true; }
  virtual void requestCloseAllConnections();
  // Subscribers of the queue, the manager's own subscription included.
  virtual unsigned int countSubscribers();
  // Whether a process other than the manager has used the queue since it was made: subscribed while the manager
  // looked, or written a message. A federate whose whole stay is shorter than the program's look at the count
  // has been there all the same.
  bool clientSeen() const { return myClientSeen; }
  virtual void setStayAliveDuration(float seconds);
  virtual void preRunLoopEvent() {}
  virtual void runLoopEvent() {}
  virtual void postRunLoopEvent();
  virtual void closeAllConnectionsIfRequested();
  virtual void processSmEnrollment(DtSmEnrollmentMsg const& message);
  virtual void processMcastConfigure(DtMcastConfigureMsg const& message);
  virtual void loopbackAnonMsgs(DtRtiMsg const& message);
  virtual void passMsgToNetwork(DtRtiMsg const& message);
  virtual void processHandshakeMsg(DtDorAzadHandshakeMsg const& message);
  virtual void processDisconnect(DtDisconnectMsg const& message);

  // The forms registered as message callbacks: each passes the message to the operation of the manager given as
  // user data.
  static void processSmEnrollment(DtRtiMsg const& message, void* manager);
  static void processMcastConfigure(DtRtiMsg const& message, void* manager);
  static void loopbackAnonMsgs(DtRtiMsg const& message, void* manager);
  static void passMsgToNetwork(DtRtiMsg const& message, void* manager);
  static void processHandshakeMsg(DtRtiMsg const& message, void* manager);
  static void processDisconnect(DtRtiMsg const& message, void* manager);

  bool stopped() const { return myStopped; }
  QORRti::DtString const& poolName() const { return myPoolName; }

 private:
  bool timeToStop() const { return myStopRequested; }
  void sendAnswer(DtRtiMsg* message);
  // Subscriptions of processes that have gone, looked at about once a second: a process no longer running (or,
  // when the queue manager is the only process attached to the segment, every other) is released, since a killed
  // federate never unsubscribes and nobody may write to wrap the ring and run into it (issue 86).
  void releaseDeadSubscriptions();
  // A connection whose process went without leaving: the dorazad is told, to resign its federate (bridged, through
  // the hubrelay); when it is the dorazad's own, the queue ends and every federate hears its connection is lost.
  void reportGone(std::uint32_t connection);

  static Creator theCreator;

  QORRti::DtString myPoolName;
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<DtSmConnectionMgr> myConnMgr;
  // Guards myConnMgr itself (made and dropped on the queue thread, counted from the main thread).
  std::mutex myConnMgrLock;
  std::unique_ptr<DtRtiShmQNetMgr> myNetMgr;
  std::atomic<unsigned int> mySubscriberCount{0};
  float myStayAliveDuration = -1.0f;
  bool myStayAliveEnabled = false;
  QORRti::DtClock myClock;
  std::atomic<bool> myStopped{true};
  std::atomic<bool> myStopRequested{false};
  QORRti::DtShmPoolCreationMode myCreationMode;
  std::atomic<bool> myCloseAllRequested{false};
  std::atomic<bool> myClientSeen{false};
  DtRIDParameters* myParams;
  int mySharedMemMode;
  unsigned int myQueueLength;
  unsigned int myPayloadSize;
  double myMaxWait;
  double myNextDeadCheck = 0.0;
  bool myDorazadConnectSent = false;
  std::uint32_t myDorazadConnection = 0;
};

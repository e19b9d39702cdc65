#pragma once

#include <cstdint>
#include <memory>

// What the connection managers reach above them, each through an interface declared here and implemented by the
// layer that owns it: the transport names no manager. The federate manager registers itself (setFederateMgr), the
// time manager its queue and retraction list (setMsgQueue, setRetractList); the test manager is found through the
// federate manager.

class DtRtiMsg;
class DtRetractInfo;
class DtCallbackQueue;

// The network test's hooks on every message sent and received (the test manager).
class DtConnectionProbe {
 public:
  virtual void queueMsgForSend(DtRtiMsg& message) = 0;
  virtual bool addSendTimeStampMetaDataIfNecessary(DtRtiMsg& message) = 0;
  virtual bool addReceiveTimeStampIfNecessary(DtRtiMsg& message) = 0;
  virtual void addAsyncQueueMsgOnRecieve(DtRtiMsg& message) = 0;

 protected:
  ~DtConnectionProbe() = default;
};

// The federate the connection manager serves (the federate manager).
class DtConnectionOwner {
 public:
  virtual bool isJoined() const = 0;
  virtual unsigned long tickCount() const = 0;
  virtual bool isTicking() const = 0;
  // Callbacks held back for a later evoke: the receive thread of model 3 leaves them to it.
  virtual bool holdsCallbacks() const = 0;
  virtual void posttick() = 0;
  virtual DtConnectionProbe* testMgr() const = 0;
  // The class the object is known as here; false for an object not known (a cut of captured reflections goes by
  // the known class).
  virtual bool knownClassOf(std::uint64_t object, std::uint64_t& knownClass) const = 0;
  // The queue that captures the callbacks of processing model 2 for the federate's thread.
  virtual std::unique_ptr<DtCallbackQueue> makeCallbackQueue() = 0;

 protected:
  ~DtConnectionOwner() = default;
};

// The queue of other federates' constrained messages (the time manager's): the connection manager offers each one,
// and processes it at once when the queue refuses it.
class DtConstrainedMsgQueue {
 public:
  virtual bool queueMsg(DtRtiMsg const& message) = 0;
  virtual bool asynchronous() const = 0;
  // Held time-stamp-ordered messages, and held receive-ordered ones.
  virtual unsigned long count() const = 0;
  virtual int roQueueLength() const = 0;

 protected:
  ~DtConstrainedMsgQueue() = default;
};

// The record of sent time-stamp-ordered messages that may be retracted (the time manager's).
class DtRetractRecorder {
 public:
  virtual DtRetractInfo* add(DtRtiMsg const& message) = 0;

 protected:
  ~DtRetractRecorder() = default;
};

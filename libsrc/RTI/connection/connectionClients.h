#pragma once

#include "lrcGeneration.h"

#include <QOR/qzutil/qzString.h>
#include <RTI/FederateAmbassador.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// What the connection managers reach above them, each through an interface declared here and implemented by the
// layer that owns it: the transport names no manager. The federate manager registers itself (setFederateMgr), the
// time manager its queue and retraction list (setMsgQueue, setRetractList); the test manager is found through the
// federate manager. The callback chain, the callback queue and the captured callbacks are the callback layer's.

class DtRtiMsg;
class DtRetractInfo;
class DtFedAmbWrapper;

// The links every callback passes before it reaches the federate's ambassador (callbacks/fedWrapChain.h), one per
// connection manager, made by DtMakeCallbackChain. Where callbacks go first is read for every callback: it is kept
// here and read without a call.
class DtCallbackChain {
 public:
  virtual ~DtCallbackChain() = default;
  // Where callbacks are delivered first: a wrapper, the federate's ambassador, or null.
  QORApi::FederateAmbassador* first() const { return myEntry; }
  virtual void init(QORApi::FederateAmbassador* federateAmbassador) = 0;
  virtual void reset() = 0;
  virtual void addWrapper(QORRti::DtString const& name, DtFedAmbWrapper* wrapper) = 0;
  virtual DtFedAmbWrapper* removeWrapper(QORRti::DtString const& name) = 0;
  virtual bool addWrapperAtFront(QORRti::DtString const& name, DtFedAmbWrapper* wrapper) = 0;

 protected:
  QORApi::FederateAmbassador* myEntry = nullptr;
};

// The callback layer's chain (callbacks/fedWrapChain.cpp).
std::unique_ptr<DtCallbackChain> DtMakeCallbackChain();

// A callback captured on the receive thread and carried as a message (kind 108) to the federate's thread
// (callbacks/fedAmbCallbackMsg.h).
class DtCapturedCallback {
 public:
  // Warns and does nothing for a null ambassador; the record's and the federate's exceptions pass through.
  virtual void evokeCallback(QORApi::FederateAmbassador* ambassador) const = 0;
  // The object a captured reflection is of; false for every other callback.
  virtual bool reflectionOf(std::uint64_t& object) const = 0;
  // The object a captured discovery is of; false for every other callback.
  virtual bool discoveryOf(std::uint64_t& object) const = 0;
  // The object a captured removal is of; false for every other callback.
  virtual bool removalOf(std::uint64_t& object) const = 0;
  // Narrows a captured reflection to the attributes the predicate keeps; how many are left (0 for any other
  // callback). The record is the message's own and replayed once, so it may change before it is.
  virtual std::size_t keepReflected(std::function<bool(std::uint64_t)> const& keep) const = 0;
  // Whether it is a reflection, reception or removal with a logical time: one that tells a next-message request
  // an event arrived.
  virtual bool carriesTime() const = 0;

 protected:
  ~DtCapturedCallback() = default;
};

// The front link of the chain that captures callbacks in processing model 2 (callbacks/fedAmbCallbackQueue*.h).
class DtCallbackCapture {
 public:
  virtual ~DtCallbackCapture() = default;
  // The link as registered in the chain.
  virtual DtFedAmbWrapper* link() = 0;
  virtual QORRti::DtString const& name() const = 0;
  virtual void enableQueue() = 0;
  virtual void disableQueue() = 0;
  // The oldest held message, or null; the caller owns it.
  virtual DtRtiMsg* popMessage() = 0;
  virtual bool isEmpty() = 0;
  // How many callbacks were captured so far (each carries its number as its serial number).
  virtual unsigned long captured() const = 0;
  // Takes back a held message (ownership too) that was popped to be looked at, behind those it holds.
  virtual void putBack(DtRtiMsg* message) = 0;
  // Whether it captures now, and how many it holds: read for every message handled on the receive thread, hence
  // kept here.
  bool queueEnabled() const { return myQueueEnabled; }
  std::size_t size() const { return myHeld; }

 protected:
  bool myQueueEnabled = false;
  std::size_t myHeld = 0;
};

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
  // The class the object is known as here, or was known as while its owner's captured removal waits; false for an
  // object not known (a cut of captured reflections goes by the known class).
  virtual bool knownClassOf(std::uint64_t object, std::uint64_t& knownClass) const = 0;
  // Whether a discovery or reflection captured earlier still follows the subscriptions in force now (a reflection
  // is narrowed to the attributes subscribed now); every other callback is due.
  virtual bool stillDue(DtCapturedCallback const&) { return true; }
  // The queue that captures the callbacks of processing model 2 for the federate's thread.
  virtual std::unique_ptr<DtCallbackCapture> makeCallbackQueue() = 0;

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
  // The queue's logical time, whether time is available to it, and its GALT (for the trace of what it takes).
  virtual QORApi::LogicalTime const& timestamp() const = 0;
  virtual bool timeAvailable() const = 0;
  virtual QORApi::LogicalTime const& galt() const = 0;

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

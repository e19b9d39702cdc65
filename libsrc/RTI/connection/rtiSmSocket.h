#pragma once

#include <atomic>
#include <string>

#include "smSocket__rti__.h"
#include "smSubscribableMessageQueue.h"

// The socket the RTI uses on the host's shared-memory queue: reads into the socket's receive buffer, carries the
// transport flags and destination of each message, and drops anonymous messages that another client wrote.
// A socket whose queue was shut down, whose subscription was taken away, or whose queue manager is gone reports
// an unusable state, so that its connection manager reports the broken connection instead of waiting in silence.
class DtRtiSmSocket final : public QORRti::DtSmSocket__rti__ {
 public:
  static constexpr int theUsableState = 6;
  // How often the queue manager's process is looked for.
  static constexpr double theManagerCheckInterval = 1.0;

  DtRtiSmSocket(QORRti::DtString const& name, DtMsgHeaderReaderPtr const& reader);
  ~DtRtiSmSocket() override;

  int state() const override;
  // Subscribed, and the queue not shut down. A client looks at the state word once per theStateLookEvery asks: a
  // shutdown by another process while this one is subscribed is always a forced one, which clears the subscription
  // itself.
  static constexpr unsigned int theStateLookEvery = 64;
  // Asked after every read (state): in the header, so that the read's look at the state makes no call for it.
  bool isOpen() const override {
    if (!myRtiQueue) return false;
    int const id = myRtiQueue->subscriberId();
    if (id < 0 || !myRtiQueue->isSubscribed(static_cast<unsigned int>(id))) return false;
    // The count is shared by the threads that ask; a count that two of them lower at once only looks a little later.
    unsigned int const looks = myStateLooks.load(std::memory_order_relaxed);
    if (id != 0 && looks != 0 && !myRtiQueue->damaged()) {
      myStateLooks.store(looks - 1, std::memory_order_relaxed);
      return true;
    }
    myStateLooks.store(theStateLookEvery, std::memory_order_relaxed);
    return myRtiQueue->queueState() != DtRtiSubscribableMessageQueue::theShutDownState;
  }
  bool flush() override { return true; }
  int recv(char** msg, QORRti::DtInetEndpoint* source) override;
  // The connection's read, straight to recv (the datagram socket's own step does only that, through a virtual call).
  int recvMessage(char** msg) override { return recv(msg, nullptr); }
  bool initializeSmQueue(unsigned int id, bool ignoreFailure) override;
  QORRti::DtSmSubscribableMessageQueue__rti__* msgQueue() override { return myRtiQueue; }

  // The queue manager's creation of the queue, as subscriber id.
  virtual bool initializeSmQueue(unsigned int buckets, unsigned int payload, bool reliable, unsigned int id,
                                 bool takeover);
  // The length when the queue took the message, else 0.
  virtual long sendMessage(char* data, unsigned long length, bool, unsigned int flags,
                           QORRti::DtInetAddr const& destination);
  using QORRti::DtSmSocket__rti__::sendMessage;
  // How many of the messages the queue took, in order (0 when not subscribed any more).
  virtual unsigned int sendMessages(DtRtiSubscribableMessageQueue::DtOutgoing const* messages, unsigned int count);
  // The length of the next message (0 when none), with its destination and transport flags.
  virtual int getMsgTransportInfo(QORRti::DtInetAddr* destination, unsigned int* flags);
  // The destination and transport flags of the message the last recv returned.
  void takenMsgTransportInfo(QORRti::DtInetAddr* destination, unsigned int* flags) {
    if (myRtiQueue) myRtiQueue->takenTransportInfo(destination, flags);
  }
  virtual bool queueIsReliable();
  virtual int waitForMessages(double seconds);
  virtual int waitUntilFull(double seconds);
  // The queue's wait for half the ring to be free (0), or for the seconds (1).
  int waitForRoom(double seconds);
  virtual void setAnonFilter(bool on) { myAnonFilter = on; }
  // True when the message is to be dropped: anonymous (federate handle 0) and not from the queue manager.
  virtual bool filterAnonMsgs(char* message, unsigned int senderId);

  DtRtiSubscribableMessageQueue* rtiQueue() { return myRtiQueue; }
  // False once the process that made the segment (the queue manager) has gone or removed it. Inline up to the look
  // at the process: asked on every look at the state (issue 110).
  bool queueManagerAlive() const {
    // The sender's and the receiver's threads both ask: the time of the next look and the verdict are shared between
    // them, each on its own (relaxed: neither guards other data). Two threads that look at once look twice,
    // harmlessly.
    if (!myRtiQueue || myManagerGone.load(std::memory_order_relaxed))
      return !myManagerGone.load(std::memory_order_relaxed);
    // Asked on every pass of the owner's loop: a look once a second needs no finer clock than the coarse one.
    double const now = DtRtiSubscribableMessageQueue::coarseNow();
    if (now < myNextManagerCheck.load(std::memory_order_relaxed)) return true;
    return lookForManager(now);
  }
  // Why the last attach to the queue failed (the oldest cause's text); empty when it did not fail.
  QORRti::DtString const& attachFailure() const { return myAttachFailure; }
  // The socket gives up the queue, reported once: it shows itself unusable from here on.
  void markLost(std::string const& why);
  bool lost() const { return myLost || (myRtiQueue && myRtiQueue->damaged()); }
  // The longest message the queue can ever hold (0 without a queue).
  unsigned int largestMessage() const;

 private:
  // The look at the queue manager's process that queueManagerAlive makes once a theManagerCheckInterval.
  bool lookForManager(double now) const;
  DtRtiSubscribableMessageQueue* myRtiQueue;
  bool myAnonFilter;
  unsigned int myState;
  // Asked from the sending and the receiving thread at once.
  mutable std::atomic<double> myNextManagerCheck;
  mutable std::atomic<bool> myManagerGone;
  QORRti::DtString myAttachFailure;
  bool myLost = false;
  // The layout stays while subscribed: computed once.
  mutable unsigned int myLargest = 0;
  mutable std::atomic<unsigned int> myStateLooks{0};
};

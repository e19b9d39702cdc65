#include "rtiSmSocket.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <signal.h>
#include <sys/shm.h>

#include <algorithm>
#include <cerrno>

#include "rtiMsg.h"

using QORRti::DtVerbose;
using QORRti::DtWarn;

DtRtiSmSocket::DtRtiSmSocket(QORRti::DtString const& name, DtMsgHeaderReaderPtr const& reader)
    : QORRti::DtSmSocket__rti__(name, reader),
      myRtiQueue(nullptr),
      myAnonFilter(true),
      myState(0),
      myNextManagerCheck(0.0),
      myManagerGone(false) {}

DtRtiSmSocket::~DtRtiSmSocket() {
  myQueue.reset();
  myRtiQueue = nullptr;
}

bool DtRtiSmSocket::lookForManager(double now) const {
  myNextManagerCheck.store(now + theManagerCheckInterval, std::memory_order_relaxed);
  shmid_ds info{};
  bool gone = false;
  if (::shmctl(myRtiQueue->segmentId(), IPC_STAT, &info) != 0) {
    gone = true;
  } else if ((info.shm_perm.mode & SHM_DEST) != 0) {
    // The queue manager removed the segment when it ended.
    gone = true;
  } else if (info.shm_cpid > 0 && ::kill(info.shm_cpid, 0) != 0 && errno == ESRCH) {
    gone = true;
  }
  // Said once, by the thread that found it first.
  if (gone && !myManagerGone.exchange(true, std::memory_order_relaxed)) {
    DtWarn << "The shared memory queue manager of " << queueName() << " (process " << info.shm_cpid
           << ") is no longer running.\n";
  }
  return !gone;
}

void DtRtiSmSocket::markLost(std::string const& why) {
  if (myLost) return;
  myLost = true;
  DtWarn << "The shared memory queue " << queueName() << " is given up: " << why << "\n";
}

unsigned int DtRtiSmSocket::largestMessage() const {
  if (!myRtiQueue) return 0;
  // The layout stays while subscribed (a change is damage, which ends the use of the queue).
  if (myLargest != 0) return myLargest;
  unsigned long const buckets = myRtiQueue->numberOfBuckets();
  unsigned long const most = buckets > 1 ? (buckets - 1) * myRtiQueue->payloadSize() : 0;
  myLargest = static_cast<unsigned int>(std::min<unsigned long>(most, DtRtiSubscribableMessageQueue::theLengthMask));
  return myLargest;
}

int DtRtiSmSocket::state() const {
  if (myState != static_cast<unsigned int>(theUsableState) || !isOpen() || lost()) return 0;
  // The queue manager itself is subscriber 0 and made the segment.
  if (myRtiQueue->subscriberId() != 0 && !queueManagerAlive()) return 0;
  return theUsableState;
}

bool DtRtiSmSocket::initializeSmQueue(unsigned int id, bool ignoreFailure) {
  std::unique_ptr<DtRtiSubscribableMessageQueue> queue;
  try {
    queue = std::make_unique<DtRtiSubscribableMessageQueue>(queueName());
  } catch (QORRti::DtException const& e) {
    DtVerbose << "DtRtiSmSocket: caught exception connecting to shared message queue: " << e << "\n";
    myAttachFailure = e.initialException()->what();
    return false;
  }
  if (!queue->subscribe(id) && !ignoreFailure) {
    DtWarn << "DtRtiSmSocket() could not subscribe using ID 0 to " << queueName() << "\n";
    return false;
  }
  myRtiQueue = queue.get();
  myQueue = std::move(queue);
  // Skip own (64), not read all (128): a federate's own unread messages would hold the ring once its read-ahead
  // store is full, so a federate that sends more than that without ticking would wait on itself until its
  // connection is given up (lost data). Its own messages are done with as it writes them.
  myRtiQueue->setDefaultReadBehavior(DtRtiSubscribableMessageQueue::theSkipOwn);
  // A client reads and writes on one thread at a time (its connection manager's turns): its writes read what it
  // owes first, so that it is never the reader the ring waits for.
  myRtiQueue->setReadAheadOnWrite(true);
  myState = theUsableState;
  myLargest = 0;
  return true;
}

bool DtRtiSmSocket::initializeSmQueue(unsigned int buckets, unsigned int payload, bool reliable, unsigned int id,
                                      bool takeover) {
  if (!initializeSmQueue(id, takeover)) return false;
  myRtiQueue->resetQueue(buckets, payload);
  myRtiQueue->initSyncVars();
  if (myRtiQueue->numberOfBuckets() != buckets) {
    DtWarn << "DtRtiSmSocket() could not reset " << queueName() << " to " << buckets << " buckets of " << payload
           << " bytes\n";
    myQueue.reset();
    myRtiQueue = nullptr;
    myState = 0;
    return false;
  }
  myRtiQueue->setDefaultReadBehavior(DtRtiSubscribableMessageQueue::theSkipOwn);
  // The queue manager writes from its network side's thread while its loop reads: its writes never read.
  myRtiQueue->setReadAheadOnWrite(false);
  if (reliable) myRtiQueue->setEnqueueMode(1);
  myState = theUsableState;
  myLargest = 0;
  return true;
}

long DtRtiSmSocket::sendMessage(char* data, unsigned long length, bool, unsigned int flags,
                                QORRti::DtInetAddr const& destination) {
  if (!myRtiQueue || length > 0xFFFFFFFFul) return 0;
  try {
    return myRtiQueue->sendMessage(data, static_cast<unsigned int>(length), flags, destination)
               ? static_cast<long>(length)
               : 0;
  } catch (QORRti::DtException const& e) {
    // No longer subscribed: the socket is not open any more, and nothing was taken.
    DtVerbose << e << "\n";
    return 0;
  }
}

unsigned int DtRtiSmSocket::sendMessages(DtRtiSubscribableMessageQueue::DtOutgoing const* messages,
                                         unsigned int count) {
  if (!myRtiQueue) return 0;
  try {
    return myRtiQueue->sendMessages(messages, count);
  } catch (QORRti::DtException const& e) {
    DtVerbose << e << "\n";
    return 0;
  }
}

int DtRtiSmSocket::getMsgTransportInfo(QORRti::DtInetAddr* destination, unsigned int* flags) {
  if (!myRtiQueue) return 0;
  int pending = 0;
  if (myRtiQueue->isEmpty(&pending, 0)) return 0;
  myRtiQueue->getRcvMsgTransportInfo(destination, flags);
  return pending;
}

bool DtRtiSmSocket::filterAnonMsgs(char* message, unsigned int senderId) {
  if (senderId == 0 || !message) return false;
  return DtRtiMsg::federateHandle(message) == 0;
}

int DtRtiSmSocket::recv(char** msg, QORRti::DtInetEndpoint*) {
  *msg = nullptr;
  if (!myRtiQueue) return -1;
  try {
    int pending = 0;
    if (myRtiQueue->isEmpty(&pending, 0)) return 0;
    unsigned int length = 0;
    if (pending > 0 && static_cast<unsigned long>(pending) < myRecvBuffer.size()) {
      // The message read last is still being handled: this one goes to other storage.
      leaveHeldStorage(myRecvBuffer, myRecvBuffer.size(), 0, 0);
      if (!myRtiQueue->takeMessage(myRecvBuffer.data(), static_cast<unsigned int>(myRecvBuffer.size()), &length))
        return 0;
      // The sender is the one of the message just taken, without another look at the ring. A dropped message
      // reads as nothing; the next one is there for the next read.
      if (myAnonFilter && length >= 16 && filterAnonMsgs(myRecvBuffer.data(), myRtiQueue->takenSender())) return 0;
      *msg = myRecvBuffer.data();
      return static_cast<int>(length);
    }
    DtWarn << "DtSmSocket: Read error. Message too big for receive buffer. Dropping msg.\n";
    myRtiQueue->message(nullptr, &length);
    return 0;
  } catch (QORRti::DtException const& e) {
    // The subscription ended between the caller's look and this read (the queue manager released it, or ended
    // the queue): a read error, after which the connection is found closed and its loss reported to the federate.
    DtVerbose << e << "\n";
    return -1;
  }
}

bool DtRtiSmSocket::queueIsReliable() { return myRtiQueue && myRtiQueue->queueIsReliable(); }

int DtRtiSmSocket::waitForMessages(double seconds) { return myRtiQueue ? myRtiQueue->waitForMessages(seconds) : 1; }

int DtRtiSmSocket::waitForRoom(double seconds) { return myRtiQueue ? myRtiQueue->waitForRoom(seconds) : 1; }

int DtRtiSmSocket::waitUntilFull(double seconds) { return myRtiQueue ? myRtiQueue->waitUntilFull(seconds) : 1; }

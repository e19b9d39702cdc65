#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/qzIpcRdWrLock__rti__.h>
#include <QOR/rtisupport/qzShmSubscribableMessageQueue__rti__.h>

#include <cstdint>
#include <cstring>
#include <list>
#include <memory>

// A subscriber that a writer found in its way, identified by the exact message it has not got past.
struct DtStalledSubscriber {
  std::uint32_t bucket;
  std::uint32_t subscriber;
  std::uint32_t senderId;
  std::uint32_t sequence;
  double since;
};

// The host's shared-memory queue of RTI messages, as the LRCs, the dorazad and the queue manager share it: a
// header with room for 16384 subscribers, then buckets of a 32-byte header (with destination, priority and
// transport flags) and a fixed payload. All words are 32-bit in host order. Every index, count and length read
// from the segment is checked against the segment before use: another process may have damaged it.
class DtRtiSubscribableMessageQueue : public QORRti::DtSmSubscribableMessageQueue__rti__ {
 public:
  // Header layout (byte offsets).
  static constexpr unsigned int theStateOffset = 0;
  static constexpr unsigned int thePayloadOffset = 4;
  static constexpr unsigned int theBucketCountOffset = 8;
  static constexpr unsigned int theSubscriberCountOffset = 12;
  static constexpr unsigned int theFrontOffset = 16;
  static constexpr unsigned int theSubscribedOffset = 65552;
  static constexpr unsigned int theBackOffset = 131088;
  static constexpr unsigned int theBackstopOffset = 131092;
  static constexpr unsigned int theRdWrLockOffset = 131096;
  static constexpr unsigned int theNewMessageCondOffset = 131152;
  static constexpr unsigned int theNewMessageMutexOffset = 131200;
  static constexpr unsigned int theQueueFullCondOffset = 131240;
  static constexpr unsigned int theQueueFullMutexOffset = 131288;
  static constexpr unsigned int theOrcMutexOffset = 131328;
  static constexpr unsigned int theHeaderSize = 131368;
  static constexpr unsigned int theBucketHeaderSize = 32;
  static constexpr unsigned int theMaxSubscribers = 16384;
  // Header word 4.
  static constexpr std::uint32_t thePayloadMask = 0x00FFFFFFu;
  static constexpr std::uint32_t theReliableModeBit = 0x01000000u;
  // Bucket word 3.
  static constexpr std::uint32_t theLengthMask = 0x00FFFFFFu;
  static constexpr std::uint32_t thePriorityMask = 0x07000000u;
  static constexpr std::uint32_t theReliableBit = 0x08000000u;
  static constexpr std::uint32_t theBestEffortBit = 0x10000000u;
  static constexpr std::uint32_t theIpv6Bit = 0x20000000u;
  static constexpr std::uint32_t theLastBit = 0x40000000u;
  static constexpr std::uint32_t theFirstBit = 0x80000000u;
  // Transport flags of sendMessage and of the transport information of a received message.
  static constexpr unsigned int theFlagPriority = 0x07;
  static constexpr unsigned int theFlagReliable = 0x10;
  static constexpr unsigned int theFlagBestEffort = 0x20;
  // Read behaviour bits.
  static constexpr unsigned int theReadAll = 0x80;
  static constexpr unsigned int theSkipOwn = 0x40;
  static constexpr unsigned int theSkipBestEffort = 0x20;
  static constexpr unsigned int theSkipReliable = 0x10;

  // Attaches to the existing segment of the name; DtException when there is none or it cannot hold a header.
  explicit DtRtiSubscribableMessageQueue(QORRti::DtString const& name);
  ~DtRtiSubscribableMessageQueue() override;

  // n × (s + 32) + 131368; 0 (with a warning) for no buckets, a payload beyond 24 bits or a size past 4 GiB.
  static unsigned int poolSize(unsigned int buckets, unsigned int payload);

  bool sendMessage(void const* data, unsigned int length) override;
  void printDataToStream(std::ostream& out) const override;
  bool subscribe(unsigned int id) override;
  void unsubscribe(unsigned int id) override;
  bool isSubscribed(unsigned int id) const override;
  unsigned int subscriberCount() const override;
  bool isEmpty(int* pendingLength, unsigned int behavior) override;
  using QORRti::DtSmSubscribableMessageQueue__rti__::isEmpty;
  void resetQueue(unsigned int buckets, unsigned int payload) override;
  unsigned int queueState() const override;
  void initSyncVars() override;
  void clearSyncVars() override;
  unsigned int maxSubscribers() const override { return theMaxSubscribers; }
  unsigned int queueHeaderSize() const override { return theHeaderSize; }
  // 0 when the header announces buckets the segment does not hold.
  unsigned int numberOfBuckets() const override;
  unsigned int payloadSize() const override;
  unsigned int queueFront(unsigned int id) const override;
  unsigned int queueBack() const override;
  unsigned int queueBackstop() const override;
  void updateFront(unsigned int id, unsigned int bucket) override;
  void updateBack(unsigned int bucket) override;
  void updateBackstop(unsigned int bucket) override;
  void setSubscribed(unsigned int id, unsigned int flag) override;
  void setSubscriberCount(unsigned int count) override;
  void incrementSubscriberCount() override;
  void decrementSubscriberCount() override;
  void setState(unsigned int state) override;
  std::uint32_t* bucketHeader(unsigned int bucket) const override;
  char* payloadInBucket(unsigned int bucket) const override;
  unsigned int bucketHeaderSize() const override { return theBucketHeaderSize; }
  void decrementOutstandingReadCount(unsigned int bucket) override;
  // Readers take no lock: each reads only between its own front and the back.
  void lockForRead() override {}
  void unlockForRead() override {}
  // The write lock is a robust process-shared mutex in the lock's place: a writer killed inside a write must not
  // stop every other process of the host.
  void lockForWrite() override;
  void unlockForWrite() override;
  bool stalledSubscribers(unsigned int bucket, unsigned int count) override;
  void* rdWrLock() const override;
  void* orcMutex() const override;

  virtual void unsubscribeSelf();
  virtual bool queueIsReliable() const;
  // True when the message was written; false when the queue is full for now or cannot hold it.
  virtual bool sendMessage(void const* data, unsigned int length, unsigned int flags,
                           QORRti::DtInetAddr const& destination);
  virtual void getRcvMsgTransportInfo(QORRti::DtInetAddr* destination, unsigned int* flags);
  virtual void getRcvMsgSenderInfo(unsigned int* senderId, unsigned int* sequence);
  // 0 when a message is waiting for this subscriber; the wait is bounded (a negative time waits one second).
  virtual int waitForMessages(double seconds);
  virtual int waitUntilFull(double seconds);
  virtual void setEnqueueMode(unsigned int mode);
  virtual bool handleStall(unsigned int bucket, unsigned int subscriber);
  virtual QORRti::DtInetAddr bucketDestinationAddr(unsigned int bucket) const;
  virtual unsigned int bucketPriority(unsigned int bucket) const;
  virtual bool bucketIsReliable(unsigned int bucket) const;
  virtual bool bucketIsBestEffort(unsigned int bucket) const;
  virtual void setDestinationAddr(unsigned int bucket, QORRti::DtInetAddr const& address);
  virtual void setPriority(unsigned int bucket, unsigned int priority);
  virtual void setReliable(unsigned int bucket, bool on);
  virtual void setBestEffort(unsigned int bucket, bool on);
  virtual void* newMessageCond() const;
  virtual void* newMessageCondMutex() const;
  virtual void* queueFullCond() const;
  virtual void* queueFullCondMutex() const;

  void setStallTimeout(unsigned int seconds) { myStallTimeout = seconds; }
  std::list<DtStalledSubscriber> const& stalledList() const { return myStalled; }

 private:
  // Header words; the constructor made sure the segment holds the whole header.
  std::uint32_t word(unsigned int offset) const {
    std::uint32_t value;
    std::memcpy(&value, myBase + offset, sizeof value);
    return value;
  }
  void setWord(unsigned int offset, std::uint32_t value) { std::memcpy(myBase + offset, &value, sizeof value); }
  void setBucketBits(unsigned int bucket, std::uint32_t mask, bool on);
  bool skips(unsigned int bucket, unsigned int behavior, unsigned int own) const;
  bool frontIsBack(unsigned int own) const;
  // The subscriber's front moved to the back, with a report, when the segment holds an index outside the ring.
  bool checkIndices(unsigned int own);
  void releaseReads(unsigned int id);
  void makeWrappers();

  std::list<DtStalledSubscriber> myStalled;
  QORRti::DtClock myClock;
  std::unique_ptr<QORRti::DtIpcMutex__rti__> myWriteLock;
  std::unique_ptr<QORRti::DtIpcMutex__rti__> myNewMessageMutex;
  std::unique_ptr<QORRti::DtIpcMutex__rti__> myQueueFullMutex;
  unsigned int myMaxSubscribers;
  unsigned int myStallTimeout;
  // The segment's size, read once: it cannot change while attached.
  unsigned long mySegmentBytes = 0;
  // The segment's address in this process, kept: every access to the queue goes through it.
  char* myBase = nullptr;
  bool myWriteLockHeld = false;
  bool myHeaderReported = false;
};

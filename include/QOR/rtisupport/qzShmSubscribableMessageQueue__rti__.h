#pragma once

#include <QOR/qzutil/qzString.h>

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <memory>
#include <vector>

namespace QORRti {

class DtSharedMemoryPoolClient__rti__;
class DtIpcRdWrLock__rti__;
class DtIpcMutex__rti__;

// A queue of messages that any number of readers see.
class DtMessageQueue__rti__ {
 public:
  virtual ~DtMessageQueue__rti__() {}
  virtual bool isEmpty() = 0;
  virtual bool sendMessage(void const* data, unsigned int length) = 0;
  virtual void* message(unsigned int* length) = 0;
  virtual void printDataToStream(std::ostream& out) const = 0;
};

std::ostream& operator<<(std::ostream& out, DtMessageQueue__rti__ const& queue);

// A few reports a second at most, for what a damaged segment or a slow reader could otherwise make a process
// print in a tight loop; the reports held back meanwhile are counted in the next one let through.
class DtReportLimit {
 public:
  static constexpr unsigned int theReportsPerSecond = 20;
  bool allow();
  // " (N similar reports held back)" for the report allow() let through last; empty when none was.
  std::string heldBack() const;

 private:
  std::chrono::steady_clock::time_point myNext{};
  unsigned int myInWindow = 0;
  unsigned long myHeld = 0;
  unsigned long myTold = 0;
};

// The queue header at the start of the pool (host byte order; every process of the queue runs on one host).
struct DtQueueHeader {
  std::uint32_t state;
  std::uint32_t payloadSize;
  std::uint32_t numBuckets;
  std::uint32_t subscriberCount;
  std::uint32_t front[255];
  std::uint32_t subscribed[255];
  std::uint32_t back;
  std::uint32_t backstop;
  std::uint32_t rdWrLock[14];
  std::uint32_t orcMutex[10];
};
static_assert(sizeof(DtQueueHeader) == 2160, "the queue header is 540 words");

// Every message written is read by every subscriber at its own pace, in buckets of a fixed payload that
// follow the header. Indices, counts and lengths read from the pool are checked against the pool before use:
// a queue another process has damaged is reported on the warning stream, never followed out of the pool.
class DtSmSubscribableMessageQueue__rti__ : public DtMessageQueue__rti__ {
 public:
  static constexpr std::uint32_t theReadyState = 0xfad2fade;
  static constexpr std::uint32_t theShutDownState = 0xdeadbeef;
  // isEmpty behaviour that reports the own messages as pending instead of skipping them.
  static constexpr unsigned int theReportOwnMessages = 128;

  // Attaches to the pool of that name; throws DtException when there is none.
  explicit DtSmSubscribableMessageQueue__rti__(DtString const& name);
  ~DtSmSubscribableMessageQueue__rti__() override;
  DtSmSubscribableMessageQueue__rti__(DtSmSubscribableMessageQueue__rti__ const&) = delete;
  DtSmSubscribableMessageQueue__rti__& operator=(DtSmSubscribableMessageQueue__rti__ const&) = delete;

  // Bytes of a pool for buckets of that payload; 0 (with a warning) for no buckets or a size past 4 GiB.
  static unsigned int poolSize(unsigned int buckets, unsigned int payload);

  bool isEmpty() override { return isEmpty(nullptr, 0); }
  // Refuses (false, with a warning) a message longer than the whole ring.
  bool sendMessage(void const* data, unsigned int length) override;
  void* message(unsigned int* length) override { return message(nullptr, length); }
  void printDataToStream(std::ostream& out) const override;

  // 0xFFFFFFFF takes a free id.
  virtual bool subscribe(unsigned int id);
  virtual void unsubscribe(unsigned int id);
  virtual bool isSubscribed(unsigned int id) const;
  virtual int subscriberId() const { return mySubscriberId; }
  virtual unsigned int subscriberCount() const;
  virtual bool isEmpty(int* pendingLength, unsigned int behavior);
  virtual void setDefaultReadBehavior(unsigned int behavior) { myDefaultReadBehavior = behavior; }
  // The next message of another subscriber into buffer, or into the queue's own buffer when buffer is null.
  // A caller's buffer must hold numberOfBuckets() * payloadSize() bytes. Null when nothing complete is there.
  // Throws DtException once this subscriber has been unsubscribed.
  virtual void* message(void* buffer, unsigned int* length);
  // message() into a buffer of capacity bytes: a message longer than that is reported and skipped, whatever
  // length the segment announced before.
  void* messageInto(void* buffer, unsigned int capacity, unsigned int* length);
  virtual void resetQueue(unsigned int buckets, unsigned int payload);
  virtual bool sm_shutdown(bool force);
  virtual unsigned int queueState() const;
  virtual void initSyncVars();
  virtual void clearSyncVars();
  virtual int assignSubscriberId();
  virtual unsigned int maxSubscribers() const { return myMaxSubscribers; }
  virtual unsigned int queueHeaderSize() const { return sizeof(DtQueueHeader); }
  virtual unsigned int numberOfBuckets() const;
  virtual unsigned int payloadSize() const;
  virtual unsigned int queueFront(unsigned int id) const;
  virtual unsigned int queueBack() const;
  virtual unsigned int queueBackstop() const;
  // Each stores the bucket and gives the index after it (0 past the last bucket).
  virtual unsigned int updateFront(unsigned int id, unsigned int bucket);
  virtual unsigned int updateBack(unsigned int bucket);
  virtual unsigned int updateBackstop(unsigned int bucket);
  virtual void setSubscribed(unsigned int id, unsigned int flag);
  // Each gives the count afterwards.
  virtual unsigned int setSubscriberCount(unsigned int count);
  virtual unsigned int incrementSubscriberCount();
  virtual unsigned int decrementSubscriberCount();
  virtual void setState(unsigned int state);
  // Null for an index at or beyond the bucket count, or for buckets the pool does not hold.
  virtual char* payloadInBucket(unsigned int bucket) const;
  virtual std::uint32_t* bucketHeader(unsigned int bucket) const;
  virtual unsigned int bucketHeaderSize() const { return 16; }
  virtual unsigned int bucketSenderId(unsigned int bucket) const;
  virtual unsigned int bucketMsgSn(unsigned int bucket) const;
  virtual unsigned int bucketOutstandingReadCount(unsigned int bucket) const;
  virtual unsigned int bucketPayloadLen(unsigned int bucket) const;
  virtual bool bucketIsFirst(unsigned int bucket) const;
  virtual bool bucketIsLast(unsigned int bucket) const;
  virtual void setSenderId(unsigned int bucket, unsigned int id);
  virtual void setMsgSn(unsigned int bucket, unsigned int sn);
  virtual void setOutstandingReadCount(unsigned int bucket, unsigned int count);
  virtual void decrementOutstandingReadCount(unsigned int bucket);
  virtual void setPayloadLen(unsigned int bucket, unsigned int length);
  virtual void setFirst(unsigned int bucket, bool first);
  virtual void setLast(unsigned int bucket, bool last);
  virtual void lockForRead();
  virtual void unlockForRead();
  virtual void lockForWrite();
  virtual void unlockForWrite();
  virtual bool stalledSubscribers(unsigned int bucket, unsigned int count);
  virtual bool checkForStalls();
  virtual void* rdWrLock() const;
  virtual void* orcMutex() const;
  // The System V id of the segment the queue lies in.
  int segmentId() const;

 protected:
  DtQueueHeader* header() const;
  // The bucket after the given one, wrapping at the bucket count.
  unsigned int nextBucket(unsigned int bucket) const;
  // True when the pool holds the header and every bucket the header announces.
  bool layoutFits() const;
  bool validId(unsigned int id) const { return id < maxSubscribers(); }
  void reportCorrupt(char const* what, unsigned int expected, unsigned int found, char const* with = nullptr,
                     unsigned int expected2 = 0, unsigned int found2 = 0);
  // For a derived queue that lays the pool out its own way.
  DtString const& queueName() const { return myName; }
  char* poolAddress() const;
  unsigned long poolBytes() const;
  unsigned int defaultReadBehavior() const { return myDefaultReadBehavior; }
  // The sequence number of the next message this process writes; taking it moves it on.
  unsigned int takeSequenceNumber() { return myNextSn++; }
  void forgetSubscriberId() { mySubscriberId = -1; }
  DtIpcMutex__rti__* orcLock() const { return myOrcMutex.get(); }
  // The capacity messageInto gave for the message being read (0xFFFFFFFF outside it).
  unsigned int readCapacity() const { return myReadCapacity; }

 private:
  std::unique_ptr<DtSharedMemoryPoolClient__rti__> myPool;
  DtString myName;
  int mySubscriberId;
  unsigned int myNextSn;
  std::unique_ptr<DtIpcRdWrLock__rti__> myRdWrLock;
  std::unique_ptr<DtIpcMutex__rti__> myOrcMutex;
  std::vector<char> myReadBuffer;
  unsigned int myDefaultReadBehavior;
  unsigned int myMaxSubscribers;
  unsigned int myReadCapacity = 0xFFFFFFFFu;
};

}  // namespace QORRti
